#pragma once

#include "core/ChannelTable.h"
#include "core/Encodings.h"
#include "core/ShownRows.h"
#include "features/option/OptionSettings.h"

#include <array>
#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

inline constexpr int kOptionListCount = 18;

// The items of the optional-features dialog's lists in their design order (the hidden ones
// too), and of the unlabelled list beside list 0.
struct OptionListTexts {
    std::array<TextList, kOptionListCount> lists;
    TextList extra;
};
OptionListTexts OptionListItems(const LanguageText& text, const ChannelTable& channels);

// The lists the dialog never shows.
bool OptionListHidden(int list);

// The dialog's caption.
std::string OptionShownTitle(const LanguageText& text);

// What the dialog shows for a record, in its order: every list it shows with its label (the
// list beside list 0, when shown, with an empty label), the four check boxes and the password
// check box, the welcome text of the seven boxes (without its trailing blanks) and, when shown,
// the password.
std::vector<ShownRow> OptionShownRows(const OptionSettings& settings, const ChannelTable& channels,
                                      const LanguageText& text);

} // namespace kpt740
