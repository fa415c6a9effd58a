/*
 * Holds the Qt-free rules behind the option dialog: the channel list's items and their mapping
 * back to indexes, the coupling of list 0 to list 1 and the extra list, and the password box's
 * visibility. It also holds the conversion of box texts into the record's fixed fields and the
 * per-key verdicts the dialog turns into character filters.
 */
#include "features/option/OptionRules.h"

#include "core/ChannelRecord.h"

namespace kpt740 {

namespace {

// Channel positions count from 1 and channel indexes from 0.
constexpr int kIndexPA = kPositionPA - 1;
constexpr int kIndexPB = kPositionPB - 1;
constexpr std::string_view kTextPA = "PA";
constexpr std::string_view kTextPB = "PB";

constexpr int kList0Items = 3;
constexpr int kList0Locking = 1; // list 1 locked to item 1, extra list shown
constexpr std::size_t kPasswordLength = 6;

constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;

bool IsPrintable(int code) {
    return code >= 32 && code <= 126;
}

bool IsClipboardKey(int code) {
    return code == kCtrlC || code == kCtrlV || code == kCtrlX;
}

List0State StateForItem(int item) {
    return item == kList0Locking ? List0State{false, true} : List0State{true, false};
}

} // namespace

bool PassWordVisible(int enabled) {
    return enabled == 1;
}

TextList OptionChannelList(const ChannelTable& table) {
    TextList items;
    // Each in-use position from the first memory position through PB gives the item text of index
    // position - 1.
    for (int position = kFirstMemoryPosition; position <= kPositionPB; ++position) {
        if (table.ChannelInUse(position)) {
            items.push_back(ChannelItemText(position - 1));
        }
    }
    // An empty table still gives one item, "0", so the list is never empty.
    if (items.empty()) {
        items.emplace_back("0");
    }
    return items;
}

std::string ChannelItemText(int channelIndex) {
    if (channelIndex == kIndexPA) {
        return std::string(kTextPA);
    }
    if (channelIndex == kIndexPB) {
        return std::string(kTextPB);
    }
    return std::to_string(channelIndex);
}

int ShownChannelItem(const TextList& channelList, int channelIndex) {
    return ListIndexOf(channelList, ChannelItemText(channelIndex), 0);
}

std::int16_t ChannelIndexOfItem(std::string_view item) {
    if (item == kTextPA) {
        return kIndexPA;
    }
    if (item == kTextPB) {
        return kIndexPB;
    }
    // Text that is not a number, or a number outside 0 to the PB index, maps to 0.
    const std::int32_t number = NumberOrDefault(item, 0);
    return number >= 0 && number <= kIndexPB ? static_cast<std::int16_t>(number) : 0;
}

List0State List0StateOnLoad(std::int16_t setting1702) {
    // Out-of-range values (anything but 0, 1 or 2) are treated as item 0.
    const int shown = setting1702 >= 0 && setting1702 < kList0Items ? setting1702 : 0;
    return StateForItem(shown);
}

List0State ChangeList0(OptionSettings& settings, int item) {
    // Example: item 1 sets setting1703 to 1 and keeps the extra value. Item 2 sets setting1703 to
    // 1 and item 0 sets it to 0, and both reset the extra value to 0.
    if (item == kList0Locking) {
        settings.setting1703 = 1;
    } else {
        settings.setting1703 = item == 2 ? 1 : 0;
        settings.setting1702Extra = 0;
    }
    settings.setting1702 = static_cast<std::int16_t>(item);
    return StateForItem(item);
}

std::string WelcomeBoxText(const FixedText<7>& welcomeText) {
    return welcomeText.value();
}

FixedText<7> WelcomeTextFromBox(std::string_view boxText) {
    return FixedText<7>(boxText.substr(0, 7));
}

FixedText<6> PasswordFromBox(std::string_view boxText) {
    // Example: "1234567" keeps "123456", while "12" becomes "12\0".
    if (boxText.size() >= kPasswordLength) {
        return FixedText<6>(boxText.substr(0, kPasswordLength));
    }
    std::string text(boxText);
    text.push_back('\0');
    return FixedText<6>(text);
}

BoxKeyVerdict WelcomeBoxKey(int code) {
    // Codes above 127 have no single-byte form the radio could show; they are kept out here
    // like in every other text box.
    if (code < 0 || code > 127 || IsClipboardKey(code) || code == '\\' || code == '~') {
        return BoxKeyVerdict::Swallow;
    }
    return BoxKeyVerdict::Pass;
}

BoxKeyVerdict PasswordBoxKey(int code) {
    if (code < 0 || code > 127 || IsClipboardKey(code)) {
        return BoxKeyVerdict::Swallow;
    }
    // Lets through digits, control codes below 32 other than Ctrl+C/V/X (such as backspace), and
    // 127.
    if (IsPrintable(code) && !(code >= '0' && code <= '9')) {
        return BoxKeyVerdict::Swallow;
    }
    return BoxKeyVerdict::Pass;
}

} // namespace kpt740
