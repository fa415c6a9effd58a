/*
 * Checks the pure rules behind the scan settings: which memory channels a table offers, how a
 * stored channel reference is shown or repaired, which revert choices each priority mode allows,
 * which controls scan mode and priority enable, what the choice lists hold and where a stored
 * value lands in them, and how settings are repaired on load or rewritten for display. Tables come
 * from TableOf and list texts from FakeText, so expected values can be written as plain positions
 * and strings. Most tests run a table of cases and stream a label into each failure.
 */
#include "features/scan/ScanRules.h"

#include "core/ChannelReferences.h"
#include "core/ChannelTable.h"
#include "features/scan/ScanSettings.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kpt740 {
namespace {

// Builds a table with one in-use record per given position, appended in the order given, so slot
// order can differ from position order. Repeated positions are appended again. A refused append
// fails the test instead of quietly shrinking the table.
ChannelTable TableOf(std::initializer_list<int> positions) {
    ChannelTable table;
    for (int p : positions) {
        ChannelRecord record = BlankChannel(p);
        record.InUse = 1;
        EXPECT_TRUE(table.append(record));
    }
    return table;
}

std::string FakeText(int id) {
    // Stands in for the text lookup: the priority label id yields "P" and every other id yields
    // "T" plus the id. Expected strings such as "P1 + T2433" therefore show which ids a list asks
    // for and how it joins them.
    return id == scan_text::kPriorityLabel ? "P" : "T" + std::to_string(id);
}

TEST(ChannelReferences, ListsMemoryChannelNumbersOnceInAscendingOrder) {
    // Position p shows as number p − 1, sorted ascending: positions 12 and 3 give 2 and 11.
    // Positions 201 to 203 are left out, while 200 still counts and shows as 199.
    EXPECT_EQ(MemoryChannelNumbers(TableOf({12, 3, 201, 202, 203})), (std::vector<int>{2, 11}));
    EXPECT_EQ(MemoryChannelItems(TableOf({12, 3, 201})), (TextList{"2", "11"}));
    // Position 5 is listed twice but shows once as 4.
    EXPECT_EQ(MemoryChannelNumbers(TableOf({200, 5, 1, 5})), (std::vector<int>{0, 4, 199}));
    EXPECT_TRUE(MemoryChannelItems(TableOf({203})).empty());

    // Records past the count are not channels of the table.
    ChannelTable table = TableOf({7});
    // Slot 1 is written directly without raising the table's count, so position 9 must not show up
    // and only 7, shown as 6, remains.
    table.Slots[1] = BlankChannel(9);
    EXPECT_EQ(MemoryChannelNumbers(table), (std::vector<int>{6}));
}

TEST(ChannelReferences, ShownNumberFallsBackToTheLowestChannel) {
    // reference is a stored position, shown the number the list is expected to select, and
    // storedAtOk what that number turns back into when stored.
    struct Case {
        const char* what;
        ChannelTable table;
        int reference;
        std::optional<int> shown;
        std::uint8_t storedAtOk;
    };
    const std::vector<Case> cases{
        {"channel present", TableOf({12, 3, 201}), 12, 11, 12},
        {"channel deleted", TableOf({12, 3, 201}), 4, 2, 3},
        {"none shows the lowest channel", TableOf({12, 3, 201}), 0, 2, 3},
        {"PA is not a memory channel", TableOf({12, 3, 201}), 201, 2, 3},
        {"no memory channel", TableOf({203, 201}), 5, std::nullopt, 0},
        {"none without memory channels", TableOf({203}), 0, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        // In table {12, 3, 201}, reference 12 shows 11 and stores back as 12. The deleted 4, none
        // (0) and the non-memory 201 all fall back to the lowest channel, number 2, stored as 3.
        // Without memory channels nothing is shown and 0 is stored.
        const auto shown = ShownChannelNumber(c.table, c.reference);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(ChannelReferenceOf(shown), c.storedAtOk) << c.what;
    }
}

// Unlike the shown number, resolving keeps 0 as none and repairs a missing reference to the last
// memory channel in slot order: in {40, 3, 201, 12} that is 12, not the highest position 40.
TEST(ChannelReferences, ResolveKeepsNoneAndRepairsDeletedChannels) {
    struct Case {
        const char* what;
        ChannelTable table;
        std::uint8_t reference;
        std::uint8_t resolved;
    };
    const std::vector<Case> cases{
        {"present channel kept", TableOf({40, 3, 201, 12}), 3, 3},
        {"deleted channel becomes the last one in slot order", TableOf({40, 3, 201, 12}), 5, 12},
        {"a reference past the memory channels is repaired", TableOf({40, 3, 201, 12}), 255, 12},
        {"none stays none", TableOf({40, 3, 201, 12}), 0, 0},
        {"no memory channel left", TableOf({203, 202}), 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveChannelReference(c.table, c.reference), c.resolved) << c.what;
    }
}

TEST(ScanRules, RevertChoicesFollowThePriorityPosition) {
    using Positions = std::vector<std::uint8_t>;
    // Mode 0 allows 0, 1, 4 and 5; priority 1 adds 2 and 6, priority 2 adds 3 and 7, and mode 3
    // allows all eight. Modes outside 0 to 3 give an empty list.
    EXPECT_EQ(InitRevertList(0), (Positions{0, 1, 4, 5}));
    EXPECT_EQ(InitRevertList(1), (Positions{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(InitRevertList(2), (Positions{0, 1, 3, 4, 5, 7}));
    EXPECT_EQ(InitRevertList(3), (Positions{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(InitRevertList(-1).empty());
    EXPECT_TRUE(InitRevertList(4).empty());
}

TEST(ScanRules, RevertSelectionKeepsAllowedChoicesOnly) {
    struct Case {
        const char* what;
        int priority;
        int revert;
        // selection is an index into the priority's revert list, not the stored value.
        std::optional<std::size_t> selection;
        std::uint8_t stored;
    };
    const std::vector<Case> cases{
        {"priority 2 choice after switching to priority 1", 1, 3, 0, 0},
        {"allowed choice kept", 1, 6, 5, 6},
        {"every choice with both priorities", 3, 7, 7, 7},
        {"priority choice without priority sampling", 0, 2, 0, 0},
        {"last-used choice", 0, 5, 3, 5},
        {"value outside the full list", 2, 9, 0, 0},
        {"no priority selected", -1, 3, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        // With priority 1 the list is {0, 1, 2, 4, 5, 6}: revert 6 sits at index 5 and is kept,
        // while revert 3 is missing, so index 0 is selected and 0 stored. Priority −1 has no list,
        // giving no selection and a stored 0.
        EXPECT_EQ(RevertSelection(c.priority, c.revert), c.selection) << c.what;
        EXPECT_EQ(RevertChannelAfterPriority(c.priority, c.revert), c.stored) << c.what;
    }
}

TEST(ScanRules, EnablingFollowsScanModeAndPriority) {
    struct Case {
        int scanMode;
        int priority;
        // Scan mode 0 turns every flag off even with priority 3. With scanning on, the second flag
        // is set for priorities 1 and 3 and the third for 2 and 3; priority −1 leaves only the
        // first.
        ScanControlStates states;
    };
    const std::vector<Case> cases{
        {0, 3, {false, false, false}}, {1, 0, {true, false, false}}, {1, 1, {true, true, false}},
        {1, 2, {true, false, true}},   {1, 3, {true, true, true}},   {1, -1, {true, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScanEnabling(c.scanMode, c.priority), c.states)
            << "mode " << c.scanMode << " priority " << c.priority;
    }
}

TEST(ScanRules, ListContents) {
    EXPECT_EQ(ScanModeItems(FakeText), (TextList{"T2430", "T2431"}));
    // The first priority item reuses the first scan mode text, and the priority label is joined
    // with "1", "2" or both.
    EXPECT_EQ(PriorityItems(FakeText), (TextList{"T2430", "P1", "P2", "P1 + P2"}));
    EXPECT_EQ(FullRevertItems(FakeText), (TextList{"T2432", "T2432 + T2433", "P1", "P2", "T2434",
                                                   "T2435", "P1 + T2433", "P2 + T2433"}));
    EXPECT_EQ(ScanTypeItems(FakeText), (TextList{"T2436", "T2437", "T2438", "T2439"}));

    struct Numbers {
        TextList items;
        std::size_t size;
        const char* front;
        const char* back;
        int offset;
        int value; // a stored value and the item that shows it
        const char* item;
    };
    // The look-back list runs 0.5 to 5.0 in 46 steps of 0.1, so stored 23 must land at position
    // 18, the item 2.3. Resume delays run 0.1 to 5.0, where stored 10 shows 1.0. Wait times run 50
    // to 6375 in steps of 25, where stored 4 shows 100.
    const std::vector<Numbers> lists{
        {LookBackTimeItems(), 46, "0.5", "5.0", kLookBackTimeOffset, 23, "2.3"},
        {ResumeDelayItems(), 50, "0.1", "5.0", kResumeDelayOffset, 10, "1.0"},
        {WaitTimeItems(), 254, "50", "6375", kWaitTimeOffset, 4, "100"},
    };
    for (const auto& l : lists) {
        ASSERT_EQ(l.items.size(), l.size);
        EXPECT_EQ(l.items.front(), l.front);
        EXPECT_EQ(l.items.back(), l.back);
        const int position = ListPositionOf(l.value, l.offset, static_cast<int>(l.size));
        EXPECT_EQ(l.items[static_cast<std::size_t>(position)], l.item);
    }
}

TEST(ScanRules, ListPositionFallsBackToTheFirstItem) {
    // Stored 50 is the last look-back item, position 45. Stored 51 lies past the list and 4 below
    // its first item, so both fall back to position 0. Wait time 255 is the last item, 253.
    EXPECT_EQ(ListPositionOf(50, kLookBackTimeOffset, kLookBackTimeCount), 45);
    EXPECT_EQ(ListPositionOf(51, kLookBackTimeOffset, kLookBackTimeCount), 0);
    EXPECT_EQ(ListPositionOf(4, kLookBackTimeOffset, kLookBackTimeCount), 0);
    EXPECT_EQ(ListPositionOf(255, kWaitTimeOffset, kWaitTimeCount), 253);
}

TEST(ScanRules, LoadRepairOnlyTouchesTheEntryTone) {
    // Only tone 1 survives the repair; 0, 2 and 255 all become 0. The revert channel 200, outside
    // every revert list, is left alone.
    for (int tone : {0, 1, 2, 255}) {
        ScanSettings settings = DefaultScanSettings();
        settings.scanEntryTone = static_cast<std::uint8_t>(tone);
        settings.revertChannel = 200;
        RepairScanOnLoad(settings);
        EXPECT_EQ(settings.scanEntryTone, tone == 1 ? 1 : 0) << tone;
        EXPECT_EQ(settings.revertChannel, 200);
    }
}

// Each list value sits at an edge of its list (look-back A 50 last and B 5 first, delays 1 and 50,
// wait 255 last), revert 7 is allowed by priority 2, and priority channels 200 and 1 exist in the
// table used with it, so displaying these settings must change nothing.
ScanSettings InRange() {
    ScanSettings s;
    s.scanMode = 0; // scanning off still keeps every other setting
    s.priorityMode = 2;
    s.revertChannel = 7;
    s.lookBackTimeA = 50;
    s.lookBackTimeB = 5;
    s.rxResumeDelay = 1;
    s.txResumeDelay = 50;
    s.scanType = 3;
    s.scanEntryTone = 1;
    s.waitTime = 255;
    s.priority1Group = 0;
    s.priority1Channel = 200;
    s.priority2Group = 3;
    s.priority2Channel = 1;
    return s;
}

// Fields of the expected settings not set here keep ScanSettings' own initial values, so
// out-of-range mode, priority, revert, type and tone are expected to show as those values.
TEST(ScanRules, ShownSettingsReplaceWhatTheListsCannotShow) {
    struct Case {
        const char* what;
        ScanSettings stored;
        ChannelTable table;
        ScanSettings shown;
    };
    ScanSettings outside;
    outside.scanMode = 2;
    outside.priorityMode = 4;
    outside.revertChannel = 6;
    outside.lookBackTimeA = 4;
    outside.lookBackTimeB = 51;
    outside.rxResumeDelay = 0;
    outside.txResumeDelay = 51;
    outside.scanType = 4;
    outside.scanEntryTone = 2;
    outside.waitTime = 1;
    outside.priority1Group = 7;
    outside.priority1Channel = 0;
    outside.priority2Group = 9;
    outside.priority2Channel = 150;
    ScanSettings outsideShown;
    // Values below or past their lists fall back to the first item: look-back 5, delays 1, wait
    // time 2.
    outsideShown.lookBackTimeA = 5;
    outsideShown.lookBackTimeB = 5;
    outsideShown.rxResumeDelay = 1;
    outsideShown.txResumeDelay = 1;
    outsideShown.waitTime = 2;
    // Groups are kept as stored, but the missing priority channels 0 and 150 become position 3,
    // the lowest memory channel in {12, 3, 201}.
    outsideShown.priority1Group = 7;
    outsideShown.priority1Channel = 3;
    outsideShown.priority2Group = 9;
    outsideShown.priority2Channel = 3;

    // The defaults hold resume delays and a wait time below their lists.
    ScanSettings defaultsShown = DefaultScanSettings();
    defaultsShown.rxResumeDelay = 1;
    defaultsShown.txResumeDelay = 1;
    defaultsShown.waitTime = 2;

    ScanSettings otherPriority = InRange();
    otherPriority.priorityMode = 1;
    ScanSettings otherPriorityShown = otherPriority;
    // Revert 7 is not allowed with priority 1, so 0 is shown; the table {203} has no memory
    // channel, so both priority channels show 0.
    otherPriorityShown.revertChannel = 0;
    otherPriorityShown.priority1Channel = 0;
    otherPriorityShown.priority2Channel = 0;

    const std::vector<Case> cases{
        {"values inside their lists", InRange(), TableOf({50, 200, 1}), InRange()},
        {"every value outside its list", outside, TableOf({12, 3, 201}), outsideShown},
        {"defaults of a new configuration", DefaultScanSettings(), TableOf({203}), defaultsShown},
        {"revert choice the priority does not allow", otherPriority, TableOf({203}),
         otherPriorityShown},
    };
    for (const auto& c : cases) {
        // Comparing the stored byte form checks every field at once, including those the case
        // never sets.
        EXPECT_EQ(ToStoredBytes(ScanSettingsAsShown(c.stored, c.table)), ToStoredBytes(c.shown))
            << c.what;
    }
}

TEST(ScanRules, ResolvingRepairsOnlyThePriorityChannels) {
    ScanSettings settings = InRange();
    settings.priority1Channel = 40;
    settings.priority2Channel = 7;
    // Priority 1 channel 40 exists and is kept, while priority 2 channel 7 is gone and becomes 12,
    // the last memory channel in slot order. The revert channel and every other field stay as
    // InRange set them.
    ResolveScanChannelRefs(settings, TableOf({40, 3, 203, 12}));
    ScanSettings expected = InRange();
    expected.priority1Channel = 40;
    expected.priority2Channel = 12;
    EXPECT_EQ(ToStoredBytes(settings), ToStoredBytes(expected));

    settings.priority1Channel = 0;
    // With no memory channel left, none stays 0 and the previously repaired 12 also becomes 0.
    ResolveScanChannelRefs(settings, TableOf({203}));
    EXPECT_EQ(settings.priority1Channel, 0);
    EXPECT_EQ(settings.priority2Channel, 0);
}

} // namespace
} // namespace kpt740
