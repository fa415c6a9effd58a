/*
 * Tests the widget-free functions behind the option dialog. It covers the channel item list and
 * the mapping between items and channel indexes, and the list 0 rules for list 1 and the extra
 * list, both on change and on load. It also covers conversions between the fixed-length welcome
 * and password fields and their edit boxes, and the key filters of both boxes. TableWith builds
 * the ChannelTable inputs from position and in-use pairs.
 */
#include "features/option/OptionRules.h"

#include "core/ChannelTable.h"
#include "features/option/OptionSettings.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace kpt740 {
namespace {

// Appends one blank channel per (position, inUse) pair in the given order, and fails the test when
// append rejects one.
ChannelTable TableWith(std::initializer_list<std::pair<int, int>> positionsInUse) {
    ChannelTable table;
    for (auto [position, inUse] : positionsInUse) {
        ChannelRecord record = BlankChannel(position);
        record.InUse = static_cast<std::int16_t>(inUse);
        EXPECT_TRUE(table.append(record));
    }
    return table;
}

TEST(OptionChannelList, ListsChannelsInUseInPositionOrder) {
    const ChannelTable table =
        TableWith({{203, 1}, {202, 1}, {12, 1}, {1, 1}, {200, 1}, {5, 0}, {201, 1}});
    // Items are position minus one: 1 gives "0", 12 gives "11" and 200 gives "199", while 201 and
    // 202 give PA and PB. Position 203 and the channel at 5 that is not in use are left out, and
    // the items come out sorted though appended in reverse.
    EXPECT_EQ(OptionChannelList(table),
              (TextList{"0", "11", "199", "PA", "PB"})); // no VFO, nothing not in use
    // When no usable channel remains, the list still has the single item "0".
    EXPECT_EQ(OptionChannelList(TableWith({{203, 1}, {7, 0}})), TextList{"0"});
    EXPECT_EQ(OptionChannelList(ChannelTable{}), TextList{"0"});
}

TEST(OptionChannelList, ItemsAndChannelIndexesMapBothWays) {
    struct Case {
        int channelIndex;
        std::string item;
    };
    for (const Case& c : {Case{0, "0"}, Case{199, "199"}, Case{200, "PA"}, Case{201, "PB"}}) {
        EXPECT_EQ(ChannelItemText(c.channelIndex), c.item);
        EXPECT_EQ(ChannelIndexOfItem(c.item), c.channelIndex);
    }
    // Index 202 has no name and shows as plain digits; "x" and "99999" both map back to 0.
    EXPECT_EQ(ChannelItemText(202), "202");
    EXPECT_EQ(ChannelIndexOfItem("x"), 0);
    EXPECT_EQ(ChannelIndexOfItem("99999"), 0);
}

TEST(OptionChannelList, AChannelNotInTheListShowsTheFirstItem) {
    const TextList list = OptionChannelList(TableWith({{3, 1}, {10, 1}, {202, 1}}));
    // The list is {"2", "9", "PB"}, so index 9 is item 1 and PB (201) is item 2. Index 4, PA (200)
    // and -3 are not in it and fall back to item 0.
    EXPECT_EQ(ShownChannelItem(list, 9), 1);
    EXPECT_EQ(ShownChannelItem(list, 201), 2);
    EXPECT_EQ(ShownChannelItem(list, 4), 0); // channel 5 exists nowhere
    EXPECT_EQ(ShownChannelItem(list, 200), 0);
    EXPECT_EQ(ShownChannelItem(list, -3), 0);
}

TEST(OptionList0, PickingItemsDrivesListOneAndTheExtraList) {
    OptionSettings s = DefaultOptionSettings();
    s.setting1702Extra = 1;
    // ChangeList0 stores the new item in setting1702 and returns a List0State, list 1 enabled then
    // extra list shown, while adjusting setting1703 and setting1702Extra to match.
    EXPECT_EQ(ChangeList0(s, 1), (List0State{false, true}));
    EXPECT_EQ(s.setting1702, 1);
    EXPECT_EQ(s.setting1703, 1);
    EXPECT_EQ(s.setting1702Extra, 1); // the extra list keeps its choice while shown

    EXPECT_EQ(ChangeList0(s, 0), (List0State{true, false}));
    EXPECT_EQ(s.setting1702, 0);
    EXPECT_EQ(s.setting1703, 0);
    EXPECT_EQ(s.setting1702Extra, 0);

    s.setting1702Extra = 1;
    // Item 2 sets setting1703 to 1 but keeps list 1 enabled, and the hidden extra list is reset
    // even though it held 1.
    EXPECT_EQ(ChangeList0(s, 2), (List0State{true, false}));
    EXPECT_EQ(s.setting1702, 2);
    EXPECT_EQ(s.setting1703, 1);
    EXPECT_EQ(s.setting1702Extra, 0);
}

TEST(OptionList0, LoadingOnlyReadsTheStoredChoice) {
    // List0StateOnLoad reads only the stored item and changes no setting; 0, 2, 7 and -1 all give
    // the same state as item 0.
    EXPECT_EQ(List0StateOnLoad(1), (List0State{false, true}));
    EXPECT_EQ(List0StateOnLoad(0), (List0State{true, false}));
    EXPECT_EQ(List0StateOnLoad(2), (List0State{true, false}));
    EXPECT_EQ(List0StateOnLoad(7), (List0State{true, false})); // shown as the first item
    EXPECT_EQ(List0StateOnLoad(-1), (List0State{true, false}));
}

TEST(OptionTexts, WelcomeBoxRoundTrip) {
    EXPECT_EQ(WelcomeBoxText(FixedText<7>("Welcome")), "Welcome");
    EXPECT_EQ(WelcomeBoxText(FixedText<7>("A b")), "A b");
    EXPECT_EQ(WelcomeBoxText(FixedText<7>(std::string("Hi\0", 3))), "Hi");
    EXPECT_EQ(WelcomeBoxText(FixedText<7>{}), "");

    // Writing pads with blanks to seven characters and cuts longer text, so "Welcome!" keeps its
    // first seven; value() drops the padding again.
    const FixedText<7> joined = WelcomeTextFromBox("A b");
    EXPECT_EQ(joined.raw(), "A b    ");
    EXPECT_EQ(joined.value(), "A b");
    EXPECT_EQ(WelcomeTextFromBox("  x").raw(), "  x    ");
    EXPECT_EQ(WelcomeTextFromBox("Welcome").raw(), "Welcome");
    EXPECT_EQ(WelcomeTextFromBox("Welcome!").raw(), "Welcome");
    // Every stored text comes back as it went in, once read through the box.
    for (const std::string stored : {"Welcome", "A b    ", " x y   ", "!#$%&()", "       "}) {
        EXPECT_EQ(WelcomeTextFromBox(WelcomeBoxText(FixedText<7>(stored))).raw(), stored);
    }
}

TEST(OptionTexts, PasswordBoxGivesTheStoredField) {
    // PasswordFromBox keeps up to six characters. A shorter text is followed by a NUL and blanks,
    // so an empty box stores a NUL and five blanks.
    EXPECT_EQ(PasswordFromBox("123").raw(), std::string("123\0  ", 6));
    EXPECT_EQ(PasswordFromBox("").raw(), std::string("\0     ", 6));
    EXPECT_EQ(PasswordFromBox("123456").raw(), "123456");
    EXPECT_EQ(PasswordFromBox("1234567").raw(), "123456");
    // The value 1 shows the password box; 0 and 2 do not.
    EXPECT_TRUE(PassWordVisible(1));
    EXPECT_FALSE(PassWordVisible(0));
    EXPECT_FALSE(PassWordVisible(2));
}

TEST(OptionKeys, WelcomeAndPasswordBoxFilters) {
    // For the welcome box, letters, digits, blank and punctuation pass, as do codes 8, 13 and 127.
    // Backslash, tilde, the control codes 3, 22 and 24, and codes 128 and 233 are swallowed.
    for (int code : std::initializer_list<int>{'a', 'Z', ' ', '!', '0', '}', 8, 13, 127}) {
        EXPECT_EQ(WelcomeBoxKey(code), BoxKeyVerdict::Pass) << code;
    }
    for (int code : std::initializer_list<int>{'\\', '~', 3, 22, 24, 128, 233}) {
        EXPECT_EQ(WelcomeBoxKey(code), BoxKeyVerdict::Swallow) << code;
    }
    // For the password box, digits and 8 pass; letters, blank, dot, those control codes, 128 and
    // -1 are swallowed.
    for (int code : std::initializer_list<int>{'0', '9', 8}) {
        EXPECT_EQ(PasswordBoxKey(code), BoxKeyVerdict::Pass) << code;
    }
    for (int code : std::initializer_list<int>{'a', ' ', '.', 3, 22, 24, 128, -1}) {
        EXPECT_EQ(PasswordBoxKey(code), BoxKeyVerdict::Swallow) << code;
    }
}

} // namespace
} // namespace kpt740
