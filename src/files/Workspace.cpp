/*
 * Holds the program's working configuration next to a saved copy that changes are judged against.
 * TakeSavedCopy stamps the current band into working and copies it to saved. RestoreSavedCopy
 * copies saved back into working while keeping working's unused slots, then sets the band from the
 * saved copy. Saving, opening, starting a new configuration and taking a radio image each end by
 * bringing the two copies into line. Saving and opening go through the data-file reader and
 * writer. A new configuration is built from a per-band initial file, or failing that a fallback
 * one, in the program's Init folder.
 */
#include "files/Workspace.h"

#include "config/ConfigurationCodec.h"
#include "files/DataFile.h"

#include <system_error>

namespace kpt740 {

// TakeSavedCopy right away makes a fresh workspace count as unmodified.
Workspace::Workspace(WorkspaceOptions options) : m_options(std::move(options)) {
    working = DefaultConfiguration(identity.BandCode, identity.Limits);
    TakeSavedCopy();
}

void Workspace::TakeSavedCopy() {
    working.BandCode = identity.BandCode;
    saved = working;
}

void Workspace::RestoreSavedCopy() {
    // Only the used slots travel; the working slots beyond the count keep what they held.
    const ChannelTable previous = working.Channels;
    // Example: saved lists 3 used channels; slots 0-2 come from saved, and slots 3 onwards get
    // back what working held before.
    working = saved;
    for (std::size_t i = working.Channels.used().size(); i < previous.Slots.size(); ++i) {
        working.Channels.Slots[i] = previous.Slots[i];
    }
    // The identity follows the band of the copy just restored.
    SetBandFromFile(identity, saved.BandCode);
}

bool Workspace::IsModified() const {
    return kpt740::IsModified(working, saved, identity.BandCode);
}

FileStatus Workspace::SaveDataFile() {
    // TakeSavedCopy overwrites saved before the write, so the old copy is kept to put back if the
    // write fails, leaving IsModified as it was before the attempt.
    const Configuration previous = saved;
    TakeSavedCopy();
    FileStatus status = WriteConfigurationFiles(ConfigFileName, saved, writeHooks);
    if (!status) {
        saved = previous;
        return status;
    }
    // Only a successful write makes the workspace titled.
    IsUntitled = false;
    return status;
}

FileStatus Workspace::LoadDataFile() {
    // Nothing in the workspace is assigned until the read has succeeded.
    auto loaded = ReadConfigurationFiles(ConfigFileName);
    if (!loaded) {
        return loaded.status();
    }
    saved = std::move(*loaded);
    RestoreSavedCopy();
    // The repairs touch working only; saved keeps the values as read, so any repair shows up as a
    // change.
    lastRepairs = RepairConfiguration(working);
    IsUntitled = false;
    // A channel cut from the previous configuration is not pasted into this one.
    clipboardFilled = {};
    return FileStatus::Ok();
}

std::filesystem::path Workspace::InitFilePath() const {
    // Example: model text "M" and band code 2 give programFolder/Init/M_2.dat.
    return m_options.programFolder / "Init" /
           (identity.ModelText + "_" + std::to_string(identity.BandCode) + ".dat");
}

std::filesystem::path Workspace::FallbackInitFilePath() const {
    return m_options.programFolder / "Init" / kFallbackInitFile;
}

void Workspace::NewConfiguration(bool initializing) {
    clipboardFilled = {};
    radioKilled = false;
    radioStunned = false;
    ConfigFileName = kUntitledDataFile;
    BookFileName = kUntitledBookFile;
    IsUntitled = true;
    // The old scan settings are handed to DefaultScanSettings, which decides what carries over
    // into the new configuration.
    const ScanSettings previousScan = working.Scan;
    working = DefaultConfiguration(identity.BandCode, identity.Limits);
    working.Scan = DefaultScanSettings(previousScan);

    // The error_code overloads do not throw; a check that fails counts as no file, and the
    // defaults built above stay.
    std::error_code error;
    if (std::filesystem::exists(InitFilePath(), error)) {
        LoadDefaultFile(InitFilePath(), initializing);
    } else if (std::filesystem::exists(FallbackInitFilePath(), error)) {
        LoadFallbackDefaultFile(FallbackInitFilePath());
    }
    // Whatever was loaded, the new configuration counts as unmodified.
    TakeSavedCopy();
}

bool Workspace::LoadDefaultFile(const std::filesystem::path& path, bool initializing) {
    auto loaded = ReadConfigurationFiles(path);
    if (!loaded) {
        return false;
    }
    // The configuration carries the current band, whatever code the file holds.
    loaded->BandCode = identity.BandCode;
    // With factory frequencies off and outside Initialize, only the VFO record, if there is one,
    // is kept, moved to slot 0 with a count of 1; without it the table is empty. Slots beyond the
    // count are not cleared.
    if (m_options.factoryFres == 0 && !initializing) {
        ChannelTable& table = loaded->Channels;
        if (const ChannelRecord* vfo = table.find(kPositionVfo)) {
            table.Slots[0] = *vfo;
            table.Count = 1;
        } else {
            table.Count = 0;
        }
    }
    saved = std::move(*loaded);
    RestoreSavedCopy();
    return true;
}

bool Workspace::LoadFallbackDefaultFile(const std::filesystem::path& path) {
    auto loaded = ReadConfigurationFiles(path);
    if (!loaded) {
        return false;
    }
    loaded->BandCode = identity.BandCode;
    saved = std::move(*loaded);
    RestoreSavedCopy();
    // saved still holds the file's channel table here; NewConfiguration's TakeSavedCopy then
    // brings the two copies into line.
    working.Channels.Count = 1;
    working.Channels.Slots[0] = DefaultVfoRecord(identity.Limits);
    return true;
}

void Workspace::TakeFromRadio(const RadioImage& image, int bandCode, const std::string& bandText) {
    // The identity is set first, because NewConfiguration builds its defaults from the identity's
    // band and limits.
    SetBandFromRadio(identity, bandCode, bandText);
    NewConfiguration();
    // An empty channel table lets the decoders fill it from the image instead of adding to an
    // initial file's channels.
    working.Channels.Count = 0;
    DecodeAll(image, working, embedded);
    lastRepairs = RepairConfiguration(working);
    ConfigFileName = kUntitledDataFile;
    IsUntitled = true;
    // The decoded and repaired result becomes the saved copy, so it counts as unchanged.
    TakeSavedCopy();
}

} // namespace kpt740
