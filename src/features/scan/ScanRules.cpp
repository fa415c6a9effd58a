/*
 * Rules behind the scan dialog, kept free of widgets. They build the item texts of the dialog's
 * lists and map stored values to list positions, where a value is its position plus the list's
 * offset. They also decide which revert targets each priority position offers, which controls the
 * scan mode enables, and the load-time entry-tone repair. ScanSettingsAsShown applies these
 * fallbacks to a bare record, so the result matches what the dialog would select on load.
 */
#include "features/scan/ScanRules.h"

#include "core/ChannelReferences.h"

#include <algorithm>
#include <array>

namespace kpt740 {

namespace {

// Tenths of a second as the lists show them: "0.5" for 5, "5.0" for 50.
std::string TenthsText(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Full-list position 0, the fallback revert target.
constexpr std::uint8_t kRevertSelected = 0;

// Which full-list revert positions each priority position offers, in shown order: a priority
// channel can only be a revert target when that priority channel is sampled.
const std::array<std::vector<std::uint8_t>, kPriorityModeCount>& RevertChoicesByPriority() {
    // The index is the priority position: 0 off, 1 priority 1, 2 priority 2, 3 both. Positions 0,
    // 1, 4 and 5 are always offered; 2 and 6 need priority 1, and 3 and 7 need priority 2.
    static const std::array<std::vector<std::uint8_t>, kPriorityModeCount> choices{{
        {0, 1, 4, 5},
        {0, 1, 2, 4, 5, 6},
        {0, 1, 3, 4, 5, 7},
        {0, 1, 2, 3, 4, 5, 6, 7},
    }};
    return choices;
}

} // namespace

TextList ScanModeItems(const OtherTextLookup& text) {
    // Position 1 is the on item, which ScanEnabling treats as scanning on.
    return {text(scan_text::kOff), text(scan_text::kOn)};
}

TextList PriorityItems(const OtherTextLookup& text) {
    const std::string p = text(scan_text::kPriorityLabel);
    // With a label "P" the items read "P1", "P2" and "P1 + P2" after the off item; each item's
    // position is its priority mode value.
    return {text(scan_text::kOff), p + "1", p + "2", p + "1 + " + p + "2"};
}

TextList FullRevertItems(const OtherTextLookup& text) {
    const std::string p = text(scan_text::kPriorityLabel);
    const std::string selected = text(scan_text::kRevertSelected);
    const std::string talkback = text(scan_text::kRevertTalkback);
    // The item order is the full-list position stored in revertChannel, and
    // RevertChoicesByPriority indexes into it.
    return {selected,
            selected + " + " + talkback,
            p + "1",
            p + "2",
            text(scan_text::kRevertLastCalled),
            text(scan_text::kRevertLastUsed),
            p + "1 + " + talkback,
            p + "2 + " + talkback};
}

TextList ScanTypeItems(const OtherTextLookup& text) {
    TextList items;
    // Scan type texts have consecutive ids starting at kFirstScanType.
    for (int i = 0; i < kScanTypeCount; ++i) {
        items.push_back(text(scan_text::kFirstScanType + i));
    }
    return items;
}

TextList LookBackTimeItems() {
    TextList items;
    for (int k = 0; k < kLookBackTimeCount; ++k) {
        // Item k shows the value k plus the offset, in tenths of a second.
        items.push_back(TenthsText(k + kLookBackTimeOffset));
    }
    return items;
}

TextList ResumeDelayItems() {
    TextList items;
    for (int k = 0; k < kResumeDelayCount; ++k) {
        items.push_back(TenthsText(k + kResumeDelayOffset));
    }
    return items;
}

TextList WaitTimeItems() {
    // Item k stands for the stored value k plus kWaitTimeOffset and shows 25 ms per unit; a stored
    // value of 4 shows "100".
    constexpr int kMillisecondsPerUnit = 25;
    TextList items;
    for (int k = 0; k < kWaitTimeCount; ++k) {
        items.push_back(std::to_string((k + kWaitTimeOffset) * kMillisecondsPerUnit));
    }
    return items;
}

// With offset 5 and count 10, the value 7 gives 2, while 3 (which gives -2) and 15 (which gives
// 10) both fall back to 0.
int ListPositionOf(int value, int offset, int count) {
    const int position = value - offset;
    return position >= 0 && position < count ? position : 0;
}

// An unknown priority position gives an empty list, and the dialog then shows an empty revert
// list.
std::vector<std::uint8_t> InitRevertList(int priorityPosition) {
    if (priorityPosition < 0 || priorityPosition >= kPriorityModeCount) {
        return {};
    }
    return RevertChoicesByPriority()[static_cast<std::size_t>(priorityPosition)];
}

// A revertChannel outside the full list is first mapped to 0. A target the priority does not offer
// gives index 0. For example, priority 0 with revert 4 gives index 2, and with revert 2 it gives
// 0.
std::optional<std::size_t> RevertSelection(int priorityPosition, int revertChannel) {
    const auto shown = InitRevertList(priorityPosition);
    if (shown.empty()) {
        return std::nullopt;
    }
    const int wanted = ListPositionOf(revertChannel, 0, kRevertChoiceCount);
    const auto it = std::find(shown.begin(), shown.end(), wanted);
    return it == shown.end() ? 0 : static_cast<std::size_t>(it - shown.begin());
}

// Priority 2 keeps revert 7 but turns revert 6 into 0; an unknown priority gives 0.
std::uint8_t RevertChannelAfterPriority(int priorityPosition, int revertChannel) {
    const auto selection = RevertSelection(priorityPosition, revertChannel);
    if (!selection) {
        return kRevertSelected;
    }
    return InitRevertList(priorityPosition)[*selection];
}

// A scan mode position other than 1 returns a default-constructed state.
ScanControlStates ScanEnabling(int scanModePosition, int priorityPosition) {
    if (scanModePosition != 1) {
        return {};
    }
    // An unknown priority position samples no priority channel, so neither list is offered.
    return {true, priorityPosition == 1 || priorityPosition == 3,
            priorityPosition == 2 || priorityPosition == 3};
}

// Only 0 and 1 are kept; any larger value becomes 0.
void RepairScanOnLoad(ScanSettings& settings) {
    if (settings.scanEntryTone > 1) {
        settings.scanEntryTone = 0;
    }
}

ScanSettings ScanSettingsAsShown(const ScanSettings& stored, const ChannelTable& table) {
    auto shown = [](int value, int offset, int count) {
        return static_cast<std::uint8_t>(ListPositionOf(value, offset, count) + offset);
    };
    ScanSettings result = stored;
    RepairScanOnLoad(result);
    result.scanMode = shown(stored.scanMode, 0, kScanModeCount);
    result.priorityMode = shown(stored.priorityMode, 0, kPriorityModeCount);
    // Uses the already corrected priorityMode, so priorityMode must be set before this line.
    result.revertChannel = RevertChannelAfterPriority(result.priorityMode, stored.revertChannel);
    result.lookBackTimeA = shown(stored.lookBackTimeA, kLookBackTimeOffset, kLookBackTimeCount);
    result.lookBackTimeB = shown(stored.lookBackTimeB, kLookBackTimeOffset, kLookBackTimeCount);
    result.rxResumeDelay = shown(stored.rxResumeDelay, kResumeDelayOffset, kResumeDelayCount);
    result.txResumeDelay = shown(stored.txResumeDelay, kResumeDelayOffset, kResumeDelayCount);
    result.scanType = shown(stored.scanType, 0, kScanTypeCount);
    result.waitTime = shown(stored.waitTime, kWaitTimeOffset, kWaitTimeCount);
    // Each priority reference is rebuilt from the channel number the dialog would show for it.
    result.priority1Channel =
        ChannelReferenceOf(ShownChannelNumber(table, stored.priority1Channel));
    result.priority2Channel =
        ChannelReferenceOf(ShownChannelNumber(table, stored.priority2Channel));
    return result;
}

// Both priority references are replaced by what ResolveChannelReference gives for this table.
void ResolveScanChannelRefs(ScanSettings& settings, const ChannelTable& table) {
    settings.priority1Channel = ResolveChannelReference(table, settings.priority1Channel);
    settings.priority2Channel = ResolveChannelReference(table, settings.priority2Channel);
}

} // namespace kpt740
