/*
 * Reads and writes comma-separated text and turns fields into values. ReadCsv walks the bytes
 * once, keeping three flags (inside quotes, at field start, record open); a comma closes a field
 * and an unquoted line break closes a record. CsvField and CsvLine do the reverse quoting.
 * Utf8Character decodes one strict UTF-8 character and is used by both ShownFieldText and
 * RecordNameOfField. CsvHeader maps each known column name to a field index once, so data rows can
 * then be read by column.
 */
#include "core/Csv.h"

#include "core/FieldProblem.h"

#include <algorithm>
#include <charconv>

namespace kpt740 {

namespace {

// The UTF-8 encoding of U+FEFF.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code and length of the well-formed UTF-8 character at the start of `text`; none when the
// first byte does not start one.
std::optional<std::pair<unsigned, std::size_t>> Utf8Character(std::string_view text) {
    // front() needs non-empty text; both callers loop only while the field is non-empty.
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return std::pair{static_cast<unsigned>(lead), std::size_t{1}};
    }
    std::size_t length = 0;
    unsigned code = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would
    // exceed U+10FFFF, so none of them is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is not a character.
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // For "é" (C3 A9) the lead gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and codes beyond Unicode are not characters.
    const unsigned smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // For example, E0 80 80 decodes to 0, which is below 0x800 and is therefore refused.
    if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return std::nullopt;
    }
    return std::pair{code, length};
}

// Also true for an empty vector, but endRecord always pushes a final field first.
bool AllEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

} // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    // Lines are counted through line breaks inside quoted fields too, so each record's line is its
    // physical starting line in the file.
    int line = 1;
    bool quoted = false;     // inside a quoted field
    bool fieldStart = true;  // nothing of the current field read yet
    bool recordOpen = false; // the current line holds something (even an empty field)

    const auto endField = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        fieldStart = true;
    };
    const auto endRecord = [&] {
        if (recordOpen) {
            endField();
            // A line such as ",,," gives four empty fields and is dropped. A record with an
            // unclosed quote is kept even when it is empty, so the caller can report it.
            if (!AllEmpty(record.fields) || record.unclosedQuote) {
                records.push_back(std::move(record));
            }
        }
        // The record is reset even when it was never opened, which leaves no stale fields behind.
        record = CsvRecord{};
        recordOpen = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineBreak = c == '\n' || c == '\r';
        // CR LF is one line break.
        const auto skipPairedLineFeed = [&] {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        };
        // Line breaks before any content of a record only advance the line count. A CR LF pair
        // counts as one line.
        if (!recordOpen) {
            if (lineBreak) {
                skipPairedLineFeed();
                ++line;
                continue;
            }
            record.line = line;
            recordOpen = true;
        }
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one quote character.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    // Characters after the closing quote are appended to the same field, because
                    // fieldStart is already false.
                    quoted = false;
                }
            } else {
                if (lineBreak) {
                    skipPairedLineFeed();
                    ++line;
                    // Each line break inside quotes is stored as a single LF, whatever form the
                    // file used.
                    field.push_back('\n');
                } else {
                    field.push_back(c);
                }
            }
            continue;
        }
        // A quote opens quoting only at the start of a field. Anywhere else it falls through and
        // is kept as text.
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == ',') {
            endField();
        } else if (lineBreak) {
            skipPairedLineFeed();
            endRecord();
            ++line;
        } else {
            field.push_back(c);
            fieldStart = false;
        }
    }
    // The text read so far stays in the field. endRecord keeps the record because of this flag.
    if (quoted) {
        record.unclosedQuote = true;
    }
    endRecord();
    return records;
}

std::string CsvField(std::string_view field) {
    const bool needsQuotes = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                             (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!needsQuotes) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') {
            // Example: a"b is written as "a""b".
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line.push_back(',');
        }
        line += CsvField(fields[i]);
    }
    line += "\r\n";
    return line;
}

std::string ShownFieldText(std::string_view field, std::size_t limit) {
    std::string shown;
    std::size_t characters = 0;
    while (!field.empty()) {
        // The counter runs once per character, so with a limit of 40 the 41st character becomes
        // "..." when more text remains.
        if (characters++ == limit) {
            shown += "...";
            break;
        }
        const auto character = Utf8Character(field);
        // Control characters, DEL and bytes that do not start a valid character go through
        // ShownChar one byte at a time.
        if (!character || character->first < 0x20 || character->first == 0x7F) {
            shown += ShownChar(field.front());
            field.remove_prefix(1);
            continue;
        }
        shown.append(field.substr(0, character->second));
        field.remove_prefix(character->second);
    }
    return shown;
}

std::string_view TrimmedField(std::string_view field) {
    const auto first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot fail here, since a non-blank character was found.
    return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

std::optional<double> ParseDecimalField(std::string_view field) {
    field = TrimmedField(field);
    bool digit = false;
    bool point = false;
    for (const char c : field) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // This rejects a bare "." and empty text.
    if (!digit) {
        return std::nullopt;
    }
    // from_chars takes neither a leading nor a trailing point: give it digits on both sides.
    std::string digits(field);
    // ".5" becomes "0.5" and "5." becomes "5".
    if (digits.front() == '.') {
        digits.insert(0, "0");
    }
    if (digits.back() == '.') {
        digits.pop_back();
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> ParseWholeField(std::string_view field) {
    field = TrimmedField(field);
    // This refuses signs and empty text. A value too large for long long makes from_chars report
    // an error, which gives none.
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatUnits(long long value, long long unitsPerOne, int decimals, bool trimZeros) {
    const bool negative = value < 0;
    // The negation is done in unsigned arithmetic, so the most negative long long does not
    // overflow.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const auto per = static_cast<unsigned long long>(unitsPerOne);
    std::string text = std::to_string(magnitude / per);
    // The remainder has as many digits as unitsPerOne has zeros; show `decimals` of them.
    const std::size_t places = std::to_string(per).size() - 1;
    std::string fraction = places == 0 ? std::string{} : std::to_string(magnitude % per);
    // Example 446006250 with 1000000: 446 remainder 6250; six places pad it to "006250".
    fraction.insert(0, places - fraction.size(), '0');
    // Extra digits are cut off without rounding: with 3 decimals, "006250" becomes "006", giving
    // "446.006".
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    if (trimZeros) {
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
    }
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return negative ? "-" + text : text;
}

CsvHeader::CsvHeader(const CsvRecord& header, std::span<const std::string_view> columns)
    : m_fieldOfColumn(columns.size()) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // The first header field that matches wins. A column with no matching field stays unset,
        // so has() is false for it.
        for (std::size_t field = 0; field < header.fields.size(); ++field) {
            if (LowerCase(TrimmedField(header.fields[field])) == LowerCase(columns[column])) {
                m_fieldOfColumn[column] = field;
                break;
            }
        }
    }
}

bool CsvHeader::has(std::size_t column) const {
    return column < m_fieldOfColumn.size() && m_fieldOfColumn[column].has_value();
}

std::string_view CsvHeader::field(const CsvRecord& row, std::size_t column) const {
    // A row shorter than the header yields an empty field rather than an out-of-range read.
    if (!has(column) || *m_fieldOfColumn[column] >= row.fields.size()) {
        return {};
    }
    return row.fields[*m_fieldOfColumn[column]];
}

CsvName RecordNameOfField(std::string_view field, std::size_t size,
                          const std::function<char(unsigned code)>& byteOf) {
    CsvName name;
    while (!field.empty()) {
        const auto character = Utf8Character(field);
        // A byte that is not UTF-8 is passed on as its own code, so byte 0xE9 alone reaches byteOf
        // as 0xE9.
        const unsigned code =
            character ? character->first : static_cast<unsigned char>(field.front());
        field.remove_prefix(character ? character->second : 1);
        const char byte = byteOf(code);
        if (byte == '\0') {
            name.charactersLeftOut = true;
        } else {
            name.bytes.push_back(byte);
        }
    }
    // Trailing blanks are removed before the length check, so they never cause a cut; after a cut
    // the kept bytes may still end in a blank.
    while (!name.bytes.empty() && name.bytes.back() == ' ') {
        name.bytes.pop_back();
    }
    if (name.bytes.size() > size) {
        name.bytes.resize(size);
        name.cut = true;
    }
    return name;
}

} // namespace kpt740
