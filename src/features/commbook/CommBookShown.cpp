/*
 * Builds the text table that the book dialog's grid shows. It has three headings and one row per
 * book entry: the entry's 0-based index and its call ID and name, converted from Latin-1 bytes to
 * UTF-8.
 */
#include "features/commbook/CommBookShown.h"

#include "text/BuiltInText.h"
#include "text/LanguageText.h"

namespace kpt740 {

namespace {
constexpr int kNumberHeaderText = 3007;
constexpr int kNameHeaderText = 1801;
} // namespace

ShownTable CommBookShown(const CommBook& book, const LanguageText& text) {
    ShownTable table;
    // The call-ID heading comes from the built-in text for the current language index. The other
    // two headings come from the language's other texts.
    table.headings = {text.other(kNumberHeaderText),
                      std::string(builtin::kCallIdHeading.forLanguage(text.languageIndex())),
                      text.other(kNameHeaderText)};
    // The row count is reserved up front, so there is one push per entry and no reallocation.
    table.rows.reserve(book.size());
    for (std::size_t i = 0; i < book.size(); ++i) {
        // The grid reads the book's bytes as Latin-1.
        table.rows.push_back({std::to_string(i), Latin1ToUtf8(book[i].callId.value()),
                              Latin1ToUtf8(book[i].name.value())});
    }
    return table;
}

} // namespace kpt740
