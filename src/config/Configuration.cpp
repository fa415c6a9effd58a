/*
 * Builds a new configuration's defaults and keeps settings that name channels or signalling
 * entries valid after edits. It also decides whether a working configuration differs from the
 * saved one. RevalidateSignallingRefs and RepairChannelReferences change the configuration in
 * place, and IsModified only reads it.
 */
#include "config/Configuration.h"

namespace kpt740 {

Configuration DefaultConfiguration(std::int16_t bandCode, const BandLimits& limits) {
    Configuration c;
    c.BandCode = bandCode;
    c.Dtmf = DefaultDtmfSettings();
    c.TwoTone = DefaultTwoToneSettings();
    c.FiveTone = DefaultFiveToneSettings();
    c.Option = DefaultOptionSettings();
    c.Scan = DefaultScanSettings();
    c.Alert = DefaultAlertSettings();
    c.Book = DefaultCommBook();
    c.decodeTime = kDefaultDecodeTime;
    // The new table holds only the VFO in slot 0; a Count of 1 makes used() cover exactly that
    // slot.
    c.Channels.Slots[0] = DefaultVfoRecord(limits);
    c.Channels.Count = 1;
    return c;
}

void RevalidateSignallingRefs(Configuration& configuration) {
    for (auto& channel : configuration.Channels.used()) {
        // Signalling 2 is 2-Tone and 3 is 5-Tone, the same positions the channel dialog's
        // signalling list uses. Channels with another system keep their entry numbers untouched.
        if (channel.Signalling == 2) {
            channel.TwoToneEntry = static_cast<std::int16_t>(FirstUsableEntry(
                configuration.TwoTone.codes, channel.TwoToneEntry, TwoToneEntryInUse));
        } else if (channel.Signalling == 3) {
            channel.FiveToneEntry = static_cast<std::int16_t>(FirstUsableEntry(
                configuration.FiveTone.codes, channel.FiveToneEntry, FiveToneCodeInUse));
        }
    }
}

std::vector<ChannelReferenceRepair> RepairChannelReferences(Configuration& configuration) {
    const ChannelTable& table = configuration.Channels;
    // Lowest stays 0 when no memory channel is in use, so every dangling reference becomes 0 (no
    // channel). For example, with channels 5 and 12 in use and priority 1 naming a deleted 7, it
    // becomes 5 and is recorded as Priority1, 7 to 5.
    int lowest = 0;
    for (const auto& record : table.used()) {
        if (record.InUse == 1 && record.Position >= kFirstMemoryPosition &&
            record.Position <= kLastMemoryPosition && (lowest == 0 || record.Position < lowest)) {
            lowest = record.Position;
        }
    }
    std::vector<ChannelReferenceRepair> repairs;
    const auto repair = [&](ChannelReference reference, std::uint8_t& position) {
        // 0 names no channel; anything else must be a memory channel in use.
        const bool dangling =
            position != 0 && (position > kLastMemoryPosition || !table.ChannelInUse(position));
        if (dangling) {
            repairs.push_back({reference, position, lowest});
            position = static_cast<std::uint8_t>(lowest);
        }
    };
    repair(ChannelReference::Priority1, configuration.Scan.priority1Channel);
    repair(ChannelReference::Priority2, configuration.Scan.priority2Channel);
    repair(ChannelReference::Emergency, configuration.Alert.emergencyChannel);
    return repairs;
}

bool IsModified(const Configuration& working, const Configuration& saved,
                std::int16_t currentBandCode) {
    // Working in another band than the saved one, a different channel count or a different decode
    // time is a change without looking further.
    if (currentBandCode != saved.BandCode || working.Channels.Count != saved.Channels.Count ||
        working.decodeTime != saved.decodeTime) {
        return true;
    }
    // With equal counts, each saved channel is looked up by position in the working table; a
    // missing one or any differing member is a change.
    for (const auto& savedChannel : saved.Channels.used()) {
        const ChannelRecord* channel = working.Channels.find(savedChannel.Position);
        if (channel == nullptr || !SameMembers(*channel, savedChannel)) {
            return true;
        }
    }
    // The feature records are compared last, only after all channels matched.
    return !(SameDtmfSettings(working.Dtmf, saved.Dtmf) &&
             SameTwoToneSettings(working.TwoTone, saved.TwoTone) &&
             SameFiveToneSettings(working.FiveTone, saved.FiveTone) &&
             SameOptionSettings(working.Option, saved.Option) &&
             SameCommBook(working.Book, saved.Book) && SameScanSettings(working.Scan, saved.Scan) &&
             SameAlertSettings(working.Alert, saved.Alert));
}

} // namespace kpt740
