/*
 * Builds the texts the 2-Tone dialog shows for a record, with no widgets involved. It uses the
 * same ShowTwoToneControls conversion, lists and text keys as the dialog, so the rows match the
 * controls the dialog fills. The rows follow the dialog's reading order. The entry table follows
 * the grid: a number column, then each entry's texts turned from Latin-1 to UTF-8.
 */
#include "features/twotone/TwoToneShown.h"

#include "features/twotone/TwoToneRules.h"
#include "features/twotone/TwoToneTextIds.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

#include <array>

namespace kpt740 {

namespace {

// A tone box holds six characters.
constexpr std::size_t kToneBoxLength = 6;

} // namespace

std::string TwoToneShownTitle(const LanguageText& text) {
    return text.option(kCaptionKey);
}

std::vector<ShownRow> TwoToneShownRows(const TwoToneSettings& settings, const LanguageText& text) {
    // This is the same conversion the dialog's showRecord uses, so the positions and tone texts
    // are the ones its controls show.
    const TwoToneControls controls = ShowTwoToneControls(settings);
    const TextList times = TwoToneTimeList();
    TextList responses;
    // The responses are built in kResponseKeys order, as the dialog's list is, so the response
    // position picks the same item.
    for (const int key : kResponseKeys) {
        responses.push_back(text.option(key));
    }
    std::vector<ShownRow> rows;
    rows.push_back({text.option(kTimeKeys[0]), ListItemAt(times, controls.time1Position)});
    rows.push_back({text.option(kTimeKeys[1]), ListItemAt(times, controls.time2Position)});
    rows.push_back({text.option(kTimeKeys[2]), ListItemAt(times, controls.time3Position)});
    rows.push_back(
        {text.option(kTime4Key), ListItemAt(TwoToneTime4List(), controls.time4Position)});
    rows.push_back(
        {text.option(kIntervalKey), ListItemAt(TwoToneIntervalList(), controls.intervalPosition)});
    rows.push_back({text.option(kSideToneKey),
                    text.builtIn(controls.sideTone ? builtin::kOn : builtin::kOff)});
    rows.push_back(
        {text.option(kFormatKey), ListItemAt(TwoToneFormatList(), controls.formatPosition)});
    rows.push_back({text.option(kResponseKey), ListItemAt(responses, controls.responsePosition)});
    for (std::size_t i = 0; i < controls.toneBoxes.size(); ++i) {
        rows.push_back({std::string(1, kToneBoxNames[i]) + text.option(kHertzKey),
                        controls.toneBoxes[i].substr(0, kToneBoxLength)});
    }
    return rows;
}

ShownTable TwoToneEntriesShown(const TwoToneSettings& settings, const LanguageText& text) {
    ShownTable table;
    for (const int key : kHeaderKeys) {
        table.headings.push_back(text.option(key));
    }
    for (std::size_t i = 0; i < settings.codes.size(); ++i) {
        // Numbering starts at 0, as in the grid's number column, where grid row n shows n - 1.
        std::vector<std::string> cells{std::to_string(i)};
        for (const std::string& cell : EntryRowTexts(settings.codes[i])) {
            // The grid reads the entry's bytes as Latin-1.
            cells.push_back(Latin1ToUtf8(cell));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace kpt740
