/*
 * Exercises Workspace's file operations against a temporary folder: starting a new configuration
 * with or without an init file under Init, saving and opening a data file pair, and taking an
 * image read from the radio. Each test builds a Workspace from the temp folder and a factory flag,
 * calls one operation, then checks the working configuration, the file names, the band identity
 * and IsModified. The init-file tests need WriteInitFile to have written a file whose name ends in
 * a band code before NewConfiguration runs. The failing-save test passes FailingWrites through
 * writeHooks and compares whole-folder snapshots, so a save that fails partway must leave every
 * file byte-for-byte as it was.
 */
#include "files/Workspace.h"

#include "TempDir.h"
#include "WriteFaults.h"
#include "config/ConfigurationCodec.h"
#include "files/DataFile.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kpt740 {
namespace {

using WorkspaceFiles = test::TempDirTest;

// Starts from BlankChannel so every field the tests do not name keeps its blank value, then marks
// the record in use. The frequency stays a nine-digit text, as the configuration stores it.
ChannelRecord Channel(int position, const char* rx, const char* name) {
    ChannelRecord r = BlankChannel(position);
    r.InUse = 1;
    r.RxFrequency = rx;
    r.Name = name;
    return r;
}

// An initial file as a dealer would prepare it: channels 1-10, a VFO, and a recognisable
// decode time and band code.
void WriteInitFile(const std::filesystem::path& path, int bandCode) {
    const Identity identity;
    Configuration c = DefaultConfiguration(static_cast<std::int16_t>(bandCode), identity.Limits);
    // Dropping the default table's records leaves exactly ten INIT channels plus the VFO in the
    // file, 11 records, which is the count the tests expect when the whole table is taken.
    c.Channels.Count = 0;
    for (int p = 1; p <= 10; ++p) {
        c.Channels.append(Channel(p, "043000000", "INIT"));
    }
    c.Channels.append(Channel(kPositionVfo, "043300000", "VFOI"));
    c.decodeTime = 33;
    std::filesystem::create_directories(path.parent_path());
    // ASSERT_TRUE in a void helper only returns from the helper, so a failed write is reported but
    // the calling test still goes on.
    ASSERT_TRUE(WriteConfigurationFiles(path, c));
}

TEST_F(WorkspaceFiles, NewConfigurationWithoutInitFolder) {
    // No Init folder exists under dir(), so NewConfiguration can only use the built-in defaults: a
    // single VFO record at 044500000.
    Workspace w({dir(), 0});
    w.working.decodeTime = 99;
    w.ConfigFileName = "x.dat";
    w.IsUntitled = false;
    // Called on a titled workspace with a changed decodeTime, so the checks show that New replaces
    // the names, marks the file untitled and leaves nothing modified.
    w.NewConfiguration();
    EXPECT_EQ(w.working.Channels.Count, 1);
    EXPECT_EQ(w.working.Channels.Slots[0].RxFrequency.value(), "044500000");
    EXPECT_EQ(w.ConfigFileName, "new.dat");
    EXPECT_EQ(w.BookFileName, "new.cb");
    EXPECT_TRUE(w.IsUntitled);
    EXPECT_FALSE(w.IsModified());
}

TEST_F(WorkspaceFiles, InitFileSuppliesRecordsAndTheVfoOrTheWholeTable) {
    // The file name ends in _49, the identity's band, while 3 goes only to DefaultConfiguration
    // inside the file. The checks below expect 49 throughout, so the 3 never reaches the
    // workspace.
    WriteInitFile(dir() / "Init" / "VQ-351_49.dat", 3);
    struct Case {
        int factoryFres;
        bool initializing;
        int expectedCount;
    };
    // Factory flag 0 without initializing takes only the VFO from the file (count 1); flag 1, or
    // an Initialize, takes the whole table (11). decodeTime comes from the file in all three
    // cases.
    for (const auto& c : {Case{0, false, 1}, Case{1, false, 11}, Case{0, true, 11}}) {
        Workspace w({dir(), c.factoryFres});
        w.NewConfiguration(c.initializing);
        EXPECT_EQ(w.working.Channels.Count, c.expectedCount) << c.factoryFres << c.initializing;
        EXPECT_EQ(w.working.decodeTime, 33);
        EXPECT_EQ(w.working.BandCode, 49); // the band never changes here
        EXPECT_EQ(w.identity.BandCode, 49);
        EXPECT_TRUE(w.working.Channels.ChannelExists(kPositionVfo));
        EXPECT_FALSE(w.IsModified());
    }
    Workspace w({dir(), 0});
    w.NewConfiguration();
    // With flag 0 the single record is the file's own VFO, named VFOI, not the built-in default.
    EXPECT_EQ(w.working.Channels.Slots[0].Name.value(), "VFOI");
}

TEST_F(WorkspaceFiles, FallbackFileGivesItsRecordsButTheDefaultVfo) {
    // The only file present is _3 while the identity's band is set to 2 below.
    WriteInitFile(dir() / "Init" / "VQ-351_3.dat", 3);
    Workspace w({dir(), 1});
    SetBandFromFile(w.identity, 2);
    // The file's decodeTime (33) is taken, but its records are not: the one record is the built-in
    // VFO at 015500000, and the identity keeps band 2.
    w.NewConfiguration();
    EXPECT_EQ(w.working.decodeTime, 33);
    ASSERT_EQ(w.working.Channels.Count, 1);
    EXPECT_EQ(w.working.Channels.Slots[0].RxFrequency.value(), "015500000");
    EXPECT_EQ(w.identity.BandCode, 2);
    EXPECT_FALSE(w.IsModified());
}

TEST_F(WorkspaceFiles, UnreadableInitFileLeavesTheDefaults) {
    std::filesystem::create_directories(dir() / "Init");
    // Five bytes cannot hold a configuration, so the read fails and New keeps the built-in VFO at
    // 044500000, leaving nothing modified.
    std::ofstream(dir() / "Init" / "VQ-351_49.dat") << "short";
    Workspace w({dir(), 1});
    w.NewConfiguration();
    EXPECT_EQ(w.working.Channels.Count, 1);
    EXPECT_EQ(w.working.Channels.Slots[0].RxFrequency.value(), "044500000");
    EXPECT_FALSE(w.IsModified());
}

TEST_F(WorkspaceFiles, SaveThenOpenIsUnchanged) {
    Workspace w({dir(), 0});
    // Appending a channel is enough for IsModified, since it compares working against the saved
    // copy.
    w.working.Channels.append(Channel(5, "044012500", "FIVE"));
    EXPECT_TRUE(w.IsModified());
    w.ConfigFileName = (dir() / "site1.dat").string();
    // A successful save both titles the workspace and makes the saved copy equal to working.
    ASSERT_TRUE(w.SaveDataFile());
    EXPECT_FALSE(w.IsUntitled);
    EXPECT_FALSE(w.IsModified());

    Workspace other({dir(), 0});
    // Band 2 is set first so that band 49 after loading can only have come from the file.
    SetBandFromFile(other.identity, 2);
    other.ConfigFileName = w.ConfigFileName;
    ASSERT_TRUE(other.LoadDataFile());
    EXPECT_EQ(other.identity.BandCode, 49); // the file's band
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.working.Channels.find(5)->Name.value(), "FIVE");
}

TEST_F(WorkspaceFiles, FailedSaveKeepsTheConfigurationModified) {
    Workspace w({dir(), 0});
    w.working.Channels.append(Channel(5, "044012500", "FIVE"));
    // The parent folder does not exist and is not created, so the save fails with CannotCreate and
    // neither the modified nor the untitled flag changes.
    w.ConfigFileName = (dir() / "missing" / "site1.dat").string();
    EXPECT_EQ(w.SaveDataFile().fault, FileFault::CannotCreate);
    EXPECT_TRUE(w.IsModified());
    EXPECT_TRUE(w.IsUntitled);
}

// A save over an existing pair that fails anywhere keeps the pair, the configuration modified
// and the file untitled or titled as it was; the next save that can write, writes.
TEST_F(WorkspaceFiles, ASaveThatFailsMidwayKeepsThePairAndTheModifiedState) {
    Workspace w({dir(), 0});
    w.working.Channels.append(Channel(5, "044012500", "FIVE"));
    w.ConfigFileName = (dir() / "site1.dat").string();
    ASSERT_TRUE(w.SaveDataFile());
    // The pair on disk after the first save; every failed save below must leave exactly these
    // files and bytes, with no temporaries left over.
    const auto pair = test::Snapshot(dir());

    w.working.Channels.append(Channel(6, "044012500", "SIX"));
    // Three failure points: the write budget runs out after 100 bytes or after 400 bytes counted
    // over all files, or the rename with index 1 fails, so a first rename has already gone through
    // and the pair still has to match the snapshot.
    for (auto hooks : {test::FailingWrites::AfterBytes(100), test::FailingWrites::AfterBytes(400),
                       test::FailingWrites::AtRename(1)}) {
        // writeHooks points at the loop variable, so it is reset to nullptr after the loop, before
        // the next save uses it.
        w.writeHooks = &hooks;
        EXPECT_FALSE(w.SaveDataFile());
        EXPECT_TRUE(w.IsModified());
        EXPECT_FALSE(w.IsUntitled);
        EXPECT_EQ(test::Snapshot(dir()), pair);
    }
    w.writeHooks = nullptr;
    // With no hooks the save writes again, and the pair on disk now differs from the snapshot.
    ASSERT_TRUE(w.SaveDataFile());
    EXPECT_FALSE(w.IsModified());
    EXPECT_NE(test::Snapshot(dir()), pair);
}

TEST_F(WorkspaceFiles, NewKeepsTheScanWaitTimeAndResetsTheRestOfTheScan) {
    Workspace w({dir(), 0});
    // Three scan fields are changed: New keeps waitTime (7) and sets scanMode back to 0 and
    // lookBackTimeA to 5.
    w.working.Scan.waitTime = 7;
    w.working.Scan.scanMode = 2;
    w.working.Scan.lookBackTimeA = 30;
    w.NewConfiguration();
    EXPECT_EQ(w.working.Scan.waitTime, 7);
    EXPECT_EQ(w.working.Scan.scanMode, 0);
    EXPECT_EQ(w.working.Scan.lookBackTimeA, 5);
    EXPECT_FALSE(w.IsModified());
    // Initialize is a New too.
    w.working.Scan.waitTime = 200;
    w.NewConfiguration(true);
    EXPECT_EQ(w.working.Scan.waitTime, 200);
}

TEST_F(WorkspaceFiles, FailedOpenLeavesEverythingAsItWas) {
    Workspace w({dir(), 0});
    w.working.Channels.append(Channel(5, "044012500", "FIVE"));
    // The stored bytes of working before the open; a failed open must leave them equal, which also
    // shows nothing was half-read into working.
    const auto before = ToStoredBytes(w.working);
    std::ofstream(dir() / "bad.dat") << "too short";
    w.ConfigFileName = (dir() / "bad.dat").string();
    const FileStatus status = w.LoadDataFile();
    EXPECT_EQ(status.fault, FileFault::TooShort);
    EXPECT_EQ(status.path, dir() / "bad.dat");
    EXPECT_EQ(ToStoredBytes(w.working), before);
    EXPECT_TRUE(w.working.Channels.ChannelExists(5));
    EXPECT_TRUE(w.IsModified());
    // The open fails before anything is written, so no partner file appears next to the bad data
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir() / "bad.fre"));
}

TEST_F(WorkspaceFiles, AReadFromTheRadioIsUntitledAndUnchanged) {
    // The source workspace gives an image as the radio would hold it: band 2 defaults plus channel
    // 1, encoded with EncodeAll.
    Workspace source({dir(), 0});
    SetBandFromFile(source.identity, 2);
    source.NewConfiguration();
    source.working.Channels.append(Channel(1, "014512500", "RPT"));
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    EncodeContext context(sink);
    EncodeAll(source.working, image, context);
    ASSERT_TRUE(context.ok());

    Workspace w({dir(), 0});
    w.ConfigFileName = "old.dat";
    w.IsUntitled = false;
    // Taking the image with band 2 sets the identity's band, resets the name to new.dat and leaves
    // the result untitled and unmodified even though the workspace was titled before.
    w.TakeFromRadio(image, 2, BandTextOfCode(2));
    EXPECT_EQ(w.identity.BandCode, 2);
    EXPECT_EQ(w.ConfigFileName, "new.dat");
    EXPECT_TRUE(w.IsUntitled);
    EXPECT_FALSE(w.IsModified());
    // Two records: channel RPT at position 1 first, then the VFO, so the slots follow position
    // order with the VFO last.
    ASSERT_EQ(w.working.Channels.Count, 2);
    EXPECT_EQ(w.working.Channels.Slots[0].Name.value(), "RPT");
    EXPECT_EQ(w.working.Channels.Slots[1].Position, kPositionVfo);
}

} // namespace
} // namespace kpt740
