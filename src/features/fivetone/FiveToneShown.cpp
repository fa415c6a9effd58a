/*
 * Builds the read-only picture of the 5-Tone dialog after it loads a record: its caption, the
 * system panel rows, the info-code table, the code list and the two PTT-ID panels. It works on a
 * private copy of the settings. It runs the same show steps the dialog runs (ShowFiveToneSystem,
 * ShowInfoCode, ShowCodeRow, ShowPttId), so anything an earlier step writes into the copy is seen
 * by the later ones. Every text comes from a LanguageText lookup by id, and every stored list
 * position is turned into its item text with ListItemAt or OptionAt.
 */
#include "features/fivetone/FiveToneShown.h"

#include "core/Encodings.h"
#include "features/fivetone/FiveToneEditorRules.h"
#include "features/fivetone/FiveToneStandards.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

#include <array>
#include <span>

namespace kpt740 {

namespace {

// The boxes' character limits.
constexpr std::size_t kOwnIdLength = 5;
constexpr std::size_t kInfoDigitsLength = 12;
constexpr std::size_t kInfoNameLength = 7;
// Indexed by the stored decode-function value, so position k shows the text of kFunctionIds[k].
constexpr std::array<int, kFiveToneDecodeFunctionCount> kFunctionIds = {60098, 60075, 60074, 60069,
                                                                        60093, 60082, 60099};
// Serves twice: its texts build the system panel's response list, and by position it names each
// info code's decode response.
constexpr std::array<int, kFiveToneDecodeResponseCount> kResponseIds = {60057, 60058, 60059};
constexpr std::array<int, 5> kInfoLabelIds = {60095, 60096, 60070, 60097, 60306};
constexpr std::array<int, 6> kCodeHeadingIds = {60053, 60062, 60079, 60061, 60080, 60305};
constexpr std::array<int, 2> kPttIdFrameIds = {60302, 60303};
constexpr int kCaptionId = 60052;
constexpr int kNoneId = 1755;          // OTHER
constexpr int kStandardLabelId = 3004; // OTHER
constexpr int kCodeLabelId = 60079;
constexpr int kDurationLabelId = 60071;

// Copies a fixed table of item texts into a TextList so ListItemAt can index it.
template <std::size_t N> TextList Items(const std::array<std::string_view, N>& items) {
    return {items.begin(), items.end()};
}

// The texts of the list items at the given positions (the first item for a position beyond).
std::string OptionAt(const LanguageText& text, std::span<const int> ids, int position) {
    // Example: with three ids, position 2 gives index 2, while position 5 or -1 falls back to
    // index 0 and shows the first item.
    const auto index = position >= 0 && static_cast<std::size_t>(position) < ids.size()
                           ? static_cast<std::size_t>(position)
                           : 0;
    return text.option(ids[index]);
}

} // namespace

std::string FiveToneShownTitle(const LanguageText& text) {
    return text.option(kCaptionId);
}

FiveToneShown FiveToneShownOf(const FiveToneSettings& settings, std::uint8_t decodeTime,
                              const LanguageText& text) {
    // The show step corrects the dialog's copy in places; so does this one, on its own copy.
    FiveToneSettings work = settings;
    const TextList standards = Items(FiveToneStandardNames());
    const TextList durations = Items(FiveToneDurationItems());
    TextList responses;
    for (const int id : kResponseIds) {
        responses.push_back(text.option(id));
    }
    const TextList intervals = FiveToneIntervalItems();
    const std::string none = text.other(kNoneId);

    FiveToneShown shown;
    shown.title = FiveToneShownTitle(text);
    // The rest of the dialog works with the own ID its box holds.
    const std::string ownId = FirstCharacters(work.ownId.value(), kOwnIdLength);
    // Must run before the rows are built: the rows show the positions this selection returns, not
    // the raw stored values.
    const FiveToneSystemSelection system = ShowFiveToneSystem(work, decodeTime);
    shown.rows = {
        {text.option(60072), ownId},
        {text.other(kStandardLabelId), ListItemAt(standards, system.standard)},
        {text.option(60070), ListItemAt(responses, system.decodeResponse)},
        {text.option(60071), ListItemAt(durations, system.toneDuration)},
        {text.option(60081), ListItemAt(intervals, system.intervalA)},
        {text.option(60307), ListItemAt(FiveToneIntervalCItems(), system.intervalC)},
        {text.option(60308), ListItemAt(intervals, system.intervalB)},
        {text.option(60309), ListItemAt(FiveToneOptionDItems(none), system.optionD)},
        {text.option(60310), ListItemAt(intervals, system.firstDigitDelay)},
        {text.option(60314), ListItemAt(FiveTonePauseDigitItems(none), system.pauseDigit)},
        {text.option(60311), ListItemAt(FiveTonePauseTimeItems(), system.pauseTime)},
        {text.option(60315), ListItemAt(FiveToneDecodeTimeItems(), system.decodeTime)},
        {text.option(60312), text.builtIn(system.sideTone ? builtin::kOn : builtin::kOff)},
    };

    // The panel opens on info code 1 (its response list showing the first item); what its
    // boxes keep of that code is what the code then holds.
    for (const int id : kInfoLabelIds) {
        shown.infoCodes.headings.push_back(text.option(id));
    }
    // A second copy, so trimming info code 1 here does not touch work.infoCodes.
    auto infoCodes = work.infoCodes;
    // Only code 1 is trimmed to the box limits (12 digits, 7 name characters) and saved back.
    // Codes 2-8 are listed as ShowInfoCode gives them.
    InfoCodeView first = ShowInfoCode(infoCodes[0], 0);
    first.digits = FirstCharacters(first.digits, kInfoDigitsLength);
    first.name = FirstCharacters(first.name, kInfoNameLength);
    SaveInfoCode(first, infoCodes[0]);
    for (std::size_t i = 0; i < infoCodes.size(); ++i) {
        const InfoCodeView view = ShowInfoCode(infoCodes[i], 0);
        // Info codes are numbered from 1. The code list below numbers its rows from 0.
        shown.infoCodes.rows.push_back(
            {std::to_string(i + 1), OptionAt(text, kFunctionIds, view.function),
             OptionAt(text, kResponseIds, view.response), view.digits, view.name});
    }

    for (const int id : kCodeHeadingIds) {
        shown.codeList.headings.push_back(text.option(id));
    }
    const FiveToneRowTexts rowTexts{text.option(60073), text.option(60084)};
    // Each code row is shown against the clipped own ID and the two shared row texts.
    for (std::size_t i = 0; i < work.codes.size(); ++i) {
        const FiveToneCodeRow row = ShowCodeRow(work.codes[i], ownId, rowTexts);
        shown.codeList.rows.push_back(
            {std::to_string(i), row.kind, row.code, row.standard, row.duration, row.name});
    }

    // Position 0 is the begin panel and position 1 the end panel. The header text comes from
    // kPttIdFrameIds at the same position, and each code is clipped to kFiveTonePttIdMaxDigits.
    for (std::size_t p = 0; p < kPttIdFrameIds.size(); ++p) {
        const PttIdView view = ShowPttId(p == 0 ? work.pttIdBegin : work.pttIdEnd);
        shown.pttIdPanels.push_back(
            {text.option(kPttIdFrameIds[p]),
             {{text.option(kCodeLabelId), FirstCharacters(view.code, kFiveTonePttIdMaxDigits)},
              {text.other(kStandardLabelId), ListItemAt(standards, view.standard)},
              {text.option(kDurationLabelId), ListItemAt(durations, view.duration)}}});
    }
    return shown;
}

} // namespace kpt740
