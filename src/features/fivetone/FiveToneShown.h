#pragma once

#include "core/ShownRows.h"
#include "features/fivetone/FiveToneSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

// What the 5-Tone dialog shows once it has loaded a record.
struct FiveToneShown {
    std::string title;
    // The own ID, every list of the system panel with its label, the side-tone box.
    std::vector<ShownRow> rows;
    // The info codes 1-8 as the info-code panel shows each of them (number, decode function,
    // decode response, digits, name), headed by the panel's labels.
    ShownTable infoCodes;
    // The PTT-ID begin and end panels: code, standard, tone duration. Their lists stand
    // without labels; the system panel's labels for the same lists name them.
    std::vector<ShownPanel> pttIdPanels;
    // The code list: the grid's headings and its 100 rows (number, kind, code, standard,
    // duration, name).
    ShownTable codeList;
};

// The dialog's caption.
std::string FiveToneShownTitle(const LanguageText& text);

// `decodeTime` is the configuration's own byte, which the dialog shows among the system lists.
FiveToneShown FiveToneShownOf(const FiveToneSettings& settings, std::uint8_t decodeTime,
                              const LanguageText& text);

} // namespace kpt740
