/*
 * Converts the communication book to and from CSV text. Export writes a header row and one line
 * for each entry that holds a name or a call ID, converting the stored Latin-1 text to UTF-8.
 * Import requires an Index column and checks the rows one by one. Each taken row starts from the
 * book's current entry and only the columns present in the file replace its values. Refusals and
 * warnings are collected with their line numbers, and the book changes only when ApplyBookImport
 * copies the taken entries into a new book.
 */
#include "features/commbook/CommBookCsv.h"

#include "core/Csv.h"
#include "core/ShownRows.h"
#include "features/commbook/CommBookEditing.h"

#include <map>

namespace kpt740 {

namespace {

enum Column : std::size_t { kIndex, kName, kCode };

CsvNote Note(int line, CsvNoteKind kind, std::vector<std::string> values) {
    return CsvNote{line, kind, std::move(values)};
}

// What the book grid's name editor makes of a character; 0 leaves it out.
char BookNameByte(unsigned code) {
    // Codes from 0x80 up are always dropped; lower codes go through BookNameKey, which decides
    // what the grid's editor keeps.
    return code < 0x80 ? BookNameKey(static_cast<char>(code)) : '\0';
}

} // namespace

std::string ExportBookCsv(const CommBook& book) {
    std::string csv =
        CsvLine(std::vector<std::string>(kBookCsvColumns.begin(), kBookCsvColumns.end()));
    for (std::size_t i = 0; i < book.size(); ++i) {
        const std::string name = book[i].name.value();
        const std::string code = book[i].callId.value();
        // Only used entries are written, so the Index column can skip numbers.
        if (name.empty() && code.empty()) {
            continue;
        }
        // The texts as the book grid shows them.
        csv += CsvLine({std::to_string(i), Latin1ToUtf8(name), Latin1ToUtf8(code)});
    }
    return csv;
}

BookImport ImportBookCsv(std::string_view text, const CommBook& into) {
    BookImport import;
    const std::vector<CsvRecord> records = ReadCsv(text);
    if (records.empty()) {
        import.refused.push_back(Note(0, CsvNoteKind::NoHeader, {}));
        return import;
    }
    const CsvHeader header(records.front(), kBookCsvColumns);
    if (!header.has(kIndex)) {
        import.refused.push_back(Note(records.front().line, CsvNoteKind::NoHeader, {}));
        return import;
    }
    std::map<int, int> lineOfIndex;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& row = records[r];
        // rows counts every data row, whether it is taken or refused.
        ++import.rows;
        if (row.unclosedQuote) {
            import.refused.push_back(Note(row.line, CsvNoteKind::UnclosedQuote, {}));
            continue;
        }
        const std::string_view indexText = TrimmedField(header.field(row, kIndex));
        const std::optional<long long> index = ParseWholeField(indexText);
        if (!index) {
            import.refused.push_back(
                Note(row.line, CsvNoteKind::NotANumber, {"Index", ShownFieldText(indexText)}));
            continue;
        }
        // Valid indexes run from 0 to kCommBookEntries - 1.
        if (*index < 0 || *index >= static_cast<long long>(kCommBookEntries)) {
            import.refused.push_back(
                Note(row.line, CsvNoteKind::IndexOutside, {ShownFieldText(indexText)}));
            continue;
        }
        const int number = static_cast<int>(*index);
        // Only taken rows enter lineOfIndex, so a row refused for another reason does not block a
        // later row with the same index.
        if (const auto first = lineOfIndex.find(number); first != lineOfIndex.end()) {
            import.refused.push_back(Note(row.line, CsvNoteKind::DuplicateIndex,
                                          {std::to_string(number), std::to_string(first->second)}));
            continue;
        }
        // Starting from the current entry keeps its value for any column the file lacks.
        CommBookEntry entry = into[static_cast<std::size_t>(number)];
        if (header.has(kCode)) {
            const std::string_view code = TrimmedField(header.field(row, kCode));
            // The code is checked before the name, so a refused code drops the whole row, name
            // included. An empty code passes the check and clears the entry's call ID.
            if (code.size() > kCallIdSize ||
                code.find_first_not_of("0123456789") != std::string_view::npos) {
                import.refused.push_back(
                    Note(row.line, CsvNoteKind::CallIdRefused, {ShownFieldText(code)}));
                continue;
            }
            CommitCallId(entry, code);
        }
        if (header.has(kName)) {
            const std::string_view field = header.field(row, kName);
            const CsvName name = RecordNameOfField(field, kBookNameSize, BookNameByte);
            // A name with dropped or cut characters is still taken; only a warning is recorded.
            if (name.charactersLeftOut) {
                import.warnings.push_back(Note(row.line, CsvNoteKind::NameCharactersLeft,
                                               {ShownFieldText(field), name.bytes}));
            }
            if (name.cut) {
                import.warnings.push_back(
                    Note(row.line, CsvNoteKind::NameCut,
                         {ShownFieldText(field), std::to_string(kBookNameSize), name.bytes}));
            }
            CommitBookName(entry, name.bytes);
        }
        lineOfIndex.emplace(number, row.line);
        import.entries.push_back({number, entry});
    }
    return import;
}

CommBook ApplyBookImport(const CommBook& book, const BookImport& import) {
    CommBook result = book;
    for (const BookCsvEntry& imported : import.entries) {
        // The index is checked again because the import may not come from ImportBookCsv.
        if (imported.index >= 0 && imported.index < static_cast<int>(result.size())) {
            result[static_cast<std::size_t>(imported.index)] = imported.entry;
        }
    }
    return result;
}

} // namespace kpt740
