#pragma once

#include "core/ShownRows.h"
#include "features/twotone/TwoToneSettings.h"

#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

// The dialog's caption.
std::string TwoToneShownTitle(const LanguageText& text);

// What the 2-Tone dialog shows for a record, both pages in order: the timing lists and the
// side-tone box, then the format, the response and the tone boxes A-D (a tone box the format
// does not use is disabled but still shows its text).
std::vector<ShownRow> TwoToneShownRows(const TwoToneSettings& settings, const LanguageText& text);

// The entry grid: its headings and its 32 rows (number, first tone, second tone, name; the
// cells of an entry not in use are empty).
ShownTable TwoToneEntriesShown(const TwoToneSettings& settings, const LanguageText& text);

} // namespace kpt740
