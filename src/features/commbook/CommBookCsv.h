#pragma once

#include "core/CsvNotes.h"
#include "features/commbook/CommBook.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The communication book as comma-separated text: one row per contact, "Index,Name,Code".
namespace kpt740 {

inline constexpr std::array<std::string_view, 3> kBookCsvColumns{"Index", "Name", "Code"};

// The entries that hold a call ID or a name, by their number 0-127 as the book grid shows it,
// under a header row; lines end with CR LF.
std::string ExportBookCsv(const CommBook& book);

// One entry a book CSV file gives.
struct BookCsvEntry {
    int index = 0;
    CommBookEntry entry;
};

// What a book CSV file gives for a book.
struct BookImport {
    // The entries the taken rows name, in file order: the book's entry with the columns the
    // file has replaced, as the book grid commits them.
    std::vector<BookCsvEntry> entries;
    std::vector<CsvNote> refused;
    std::vector<CsvNote> warnings;
    std::size_t rows = 0;
};

// Reads a book CSV file. The Index column must be there; Name and Code are taken when the
// header has them. A row is refused for an index outside 0-127 or given twice, or a code that
// is not a call ID of at most five digits (an empty code clears the entry's). Names keep the
// characters the book grid takes (letters, made capitals, digits and the blank); others are
// left out and a longer name is cut, each with a warning.
BookImport ImportBookCsv(std::string_view text, const CommBook& into);

// The book with the imported entries in place; a GUI runs this inside one named edit
// (EditKind::ImportBook).
CommBook ApplyBookImport(const CommBook& book, const BookImport& import);

} // namespace kpt740
