#pragma once

#include "core/ShownRows.h"
#include "features/commbook/CommBook.h"

namespace kpt740 {

class LanguageText;

// The book dialog's grid: its headings (entry number, "Call ID", name) and one row per entry
// (its 0-based number, its call ID and its name as the grid shows them).
ShownTable CommBookShown(const CommBook& book, const LanguageText& text);

} // namespace kpt740
