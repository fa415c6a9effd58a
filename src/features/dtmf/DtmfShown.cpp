/*
 * Builds the texts of the DTMF dialog's lists and the rows the dialog shows for a stored record.
 * DtmfSettingsAsShown first pulls each checked member back into a value its list holds.
 * DtmfListItems builds every list from language texts and fixed tables. DtmfShownRows then pairs
 * each caption with the code text or list item for the corrected record, picking list items by
 * position for some rows and by matching text for others.
 */
#include "features/dtmf/DtmfShown.h"

#include "features/dtmf/DtmfCallRules.h"
#include "features/dtmf/DtmfTextIds.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

#include <array>

namespace kpt740 {

namespace {

constexpr int kOffText = 1755;
constexpr int kOnText = 1756;
constexpr int kMillisecondsText = 1780;

constexpr std::array<int, 3> kDecodeResponseItems{1650, 1651, 1653};
constexpr std::array<int, 3> kPttIdModeItems{1765, 1766, 1767};
// The unit text is appended to each time, giving six items, so a stored send time indexes 0-5,
// which kMostSendTime allows.
constexpr std::array<const char*, 6> kSendTimes{"30", "50", "100", "200", "300", "500"};
constexpr std::array<char, 6> kDtmfLetters{'A', 'B', 'C', 'D', '*', '#'};
constexpr int kDelayStep = 10;
constexpr int kLongestDelay = 2500;
constexpr int kLongestReset = 250;
constexpr int kShortestPause = 5;
constexpr int kLongestPause = 75;
constexpr int kMostSendTime = 5;
constexpr int kMostPttIdMode = 3;
constexpr int kMostDecodeResponse = 2;
constexpr int kMostFirstDigitDelay = 250;
// The group list starts with "off" at position 0, so its letters sit one place later.

std::string ResetTimeText(int tenths) {
    // Reset times are stored in tenths and divided by ten before formatting, so 25 gives 2.5. The
    // same function builds both the list items and the text matched for a stored value, so the two
    // agree.
    return FormatFixed(tenths / 10.0, 1, 1);
}

} // namespace

// The ANI, PTT-ID mode, group and pause lists share one first item, the same language text.
DtmfListTexts DtmfListItems(const LanguageText& text) {
    DtmfListTexts lists;
    const std::string off = text.other(kOffText);
    lists.ani = {off, text.other(kOnText)};
    const std::string unit = text.other(kMillisecondsText);
    for (const char* time : kSendTimes) {
        lists.sendTime.push_back(time + unit);
    }
    // PTT-ID mode gets that first item and three language texts, four items for indexes 0-3,
    // matching kMostPttIdMode.
    lists.pttIdMode.push_back(off);
    for (const int id : kPttIdModeItems) {
        lists.pttIdMode.push_back(text.other(id));
    }
    // The separator list gets the six letters, and the group list gets the first item plus the
    // same letters (seven items), so a group code maps to the index groupCode - kGroupListBase.
    lists.group.push_back(off);
    for (const char letter : kDtmfLetters) {
        lists.separator.emplace_back(1, letter);
        lists.group.emplace_back(1, letter);
    }
    for (const int id : kDecodeResponseItems) {
        lists.decodeResponse.push_back(text.other(id));
    }
    // Steps of 10 up to 2500. The first-digit delay list includes 0 (251 items, so index 250 is
    // "2500"), while the pre- and post-send lists start at 10 (250 items).
    for (int delay = 0; delay <= kLongestDelay; delay += kDelayStep) {
        lists.firstDigitDelay.push_back(std::to_string(delay));
        if (delay > 0) {
            lists.preSendDelay.push_back(std::to_string(delay));
            lists.postSendDelay.push_back(std::to_string(delay));
        }
    }
    // One item per tenth from 0 to 250, so 251 items.
    for (int tenth = 0; tenth <= kLongestReset; ++tenth) {
        lists.resetTime.push_back(ResetTimeText(tenth));
    }
    // The first item, then 5 to 75 in steps of one: 72 items in all.
    lists.pauseTime.push_back(off);
    for (int pause = kShortestPause; pause <= kLongestPause; ++pause) {
        lists.pauseTime.push_back(std::to_string(pause));
    }
    return lists;
}

DtmfSettings DtmfSettingsAsShown(const DtmfSettings& stored) {
    // The corrections work on a copy, so the stored record is left as it is here.
    DtmfSettings r = stored;
    if (r.ani > 1 || r.ani < 0) {
        r.ani = 0;
    }
    if (r.sendTime > kMostSendTime || r.sendTime < 0) {
        r.sendTime = 0;
    }
    if (r.pttIdMode > kMostPttIdMode || r.pttIdMode < 0) {
        r.pttIdMode = 0;
    }
    r.ownId = NormalizedOwnId(r.ownId.raw());
    // A separator outside the letter range takes kDefaultSeparator; its list index is separator -
    // kFirstDtmfLetter.
    if (r.separator < kFirstDtmfLetter || r.separator > kLastDtmfLetter) {
        r.separator = kDefaultSeparator;
    }
    if (r.groupCode < kFirstDtmfLetter || r.groupCode > kLastDtmfLetter) {
        // Out of range becomes kGroupListBase, which is index 0 of the group list.
        r.groupCode = kGroupListBase;
    }
    if (r.decodeResponse > kMostDecodeResponse || r.decodeResponse < 0) {
        r.decodeResponse = 0;
    }
    if (r.firstDigitDelay > kMostFirstDigitDelay || r.firstDigitDelay < 0) {
        r.firstDigitDelay = 0;
    }
    // Any pause below 5, negatives included, becomes 0 and is shown by the list's first item.
    if (r.pauseTime < kShortestPause) {
        r.pauseTime = 0;
    }
    if (r.sideTone != 0 && r.sideTone != 1) {
        r.sideTone = 0;
    }
    return r;
}

std::string DtmfShownTitle() {
    return "DTMF";
}

std::vector<ShownRow> DtmfShownRows(const DtmfSettings& stored, const LanguageText& text) {
    const DtmfSettings r = DtmfSettingsAsShown(stored);
    const DtmfListTexts lists = DtmfListItems(text);
    std::vector<ShownRow> rows;
    for (std::size_t j = 0; j < kDtmfCodeCount; ++j) {
        // Rows are labelled from one: code 0 is "M1".
        rows.push_back({"M" + std::to_string(j + 1), DtmfCodeShown(r.codes[j])});
    }
    rows.push_back({text.option(kBeginKey), DtmfCodeShown(r.pttIdBegin)});
    rows.push_back({text.option(kEndKey), DtmfCodeShown(r.pttIdEnd)});
    rows.push_back({text.option(kKillKey), DtmfCodeShown(r.killCode)});
    rows.push_back({text.option(kStunKey), DtmfCodeShown(r.stunCode)});
    // The lists without an item for their value show their first item.
    rows.push_back({text.other(kAniText), ListItemAt(lists.ani, r.ani)});
    rows.push_back({text.other(kSendTimeText), ListItemAt(lists.sendTime, r.sendTime)});
    rows.push_back({text.other(kOwnIdText), r.ownId.value()});
    rows.push_back(
        {text.other(kSeparatorText), ListItemAt(lists.separator, r.separator - kFirstDtmfLetter)});
    rows.push_back({text.other(kGroupText), ListItemAt(lists.group, r.groupCode - kGroupListBase)});
    rows.push_back(
        {text.other(kDecodeResponseText), ListItemAt(lists.decodeResponse, r.decodeResponse)});
    rows.push_back(
        {text.other(kFirstDigitDelayText), ListItemAt(lists.firstDigitDelay, r.firstDigitDelay)});
    // The pre-send delay is stored in units of 10 and found by text: 5 gives "50". By position it
    // would be off by one, because this list starts at 10.
    rows.push_back(
        {text.other(kPreSendDelayText),
         ListItemMatching(lists.preSendDelay, std::to_string(kDelayStep * r.preSendDelay))});
    rows.push_back({text.other(kResetTimeText),
                    ListItemMatching(lists.resetTime, ResetTimeText(r.resetTime))});
    rows.push_back(
        {text.other(kPostSendDelayText),
         ListItemMatching(lists.postSendDelay, std::to_string(kDelayStep * r.postSendDelay))});
    // Pauses are also found by text, since item 1 is "5"; for example, 12 matches "12".
    rows.push_back({text.other(kPauseTimeText),
                    r.pauseTime >= kShortestPause
                        ? ListItemMatching(lists.pauseTime, std::to_string(r.pauseTime))
                        : ListItemAt(lists.pauseTime, 0)});
    rows.push_back(
        {text.other(kSideToneText), text.builtIn(r.sideTone == 1 ? builtin::kOn : builtin::kOff)});
    return rows;
}

} // namespace kpt740
