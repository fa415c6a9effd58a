#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kpt740 {

// One record of a comma-separated file: its fields and the line it starts on (1-based). A
// quoted field may run over several lines; the next record then starts further down.
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
    // The file ended inside a quoted field that starts on this record.
    bool unclosedQuote = false;
};

// Splits a comma-separated text into records. Takes any bytes: a UTF-8 byte order mark at
// the start is skipped; lines end with CR LF, LF or CR; a field in double quotes may hold
// commas, line breaks and doubled quotes ("" for one "). A quote inside an unquoted field, or
// text after a closing quote, is kept as it stands. Lines that are empty are left out, and so
// are records whose fields are all empty (the blank rows a spreadsheet leaves).
std::vector<CsvRecord> ReadCsv(std::string_view text);

// One field as a CSV file writes it: in double quotes (with its quotes doubled) when it holds
// a comma, a quote, a line break or a blank at either end; as it stands otherwise.
std::string CsvField(std::string_view field);

// The fields as one line of a CSV file, ended with CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// A field's text as a message quotes it: well-formed UTF-8 characters as they are, control
// characters and bytes that are not UTF-8 as "\xHH", and at most `limit` characters (then "...").
std::string ShownFieldText(std::string_view field, std::size_t limit = 40);

// ---- Values of fields ----------------------------------------------------------------------

// The field without the blanks and tabs around it.
std::string_view TrimmedField(std::string_view field);
// ASCII letters in lower case; every other byte as it is.
std::string LowerCase(std::string_view text);
// A decimal number with "." as the separator, whatever the user's locale: digits with at most
// one point, blanks around allowed, no sign, no exponent. None for any other text.
std::optional<double> ParseDecimalField(std::string_view field);
// A whole number of digits only (blanks around allowed); none for any other text. A number too
// large for the type is none as well.
std::optional<long long> ParseWholeField(std::string_view field);
// value / unitsPerOne with exactly `decimals` decimals ("446.006250" is 446006250, 1000000,
// 6); with `trimZeros` the zeros at the end of the decimals (and a bare point) are left out.
std::string FormatUnits(long long value, long long unitsPerOne, int decimals,
                        bool trimZeros = false);

// The columns of a header row: which field of a data row holds each column the program knows.
// Names are matched without regard to case or the blanks around them.
class CsvHeader {
public:
    CsvHeader(const CsvRecord& header, std::span<const std::string_view> columns);
    bool has(std::size_t column) const;
    // The row's field of a known column; empty when the header or the row lacks it.
    std::string_view field(const CsvRecord& row, std::size_t column) const;

private:
    std::vector<std::optional<std::size_t>> m_fieldOfColumn;
};

// A name field made into the single-byte text a record holds.
struct CsvName {
    std::string bytes;
    bool cut = false;               // longer than the record holds
    bool charactersLeftOut = false; // characters the record cannot hold were dropped
};
// Reads the field as UTF-8 (a byte that is not part of a well-formed UTF-8 character counts as
// the Latin-1 character of that code), gives each character's code to `byteOf` (0 drops the
// character), leaves out the blanks at the end and cuts the rest to `size` bytes.
CsvName RecordNameOfField(std::string_view field, std::size_t size,
                          const std::function<char(unsigned code)>& byteOf);

} // namespace kpt740
