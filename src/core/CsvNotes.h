#pragma once

#include "core/Messages.h"

#include <string>
#include <vector>

// What an import from a comma-separated file says about the rows it read: the rows it cannot
// take and the values it had to change, in the program's three languages.
namespace kpt740 {

enum class CsvNoteKind {
    // The file as a whole (line 0 or the header's line).
    NoHeader,      // the file holds no header row
    MissingColumn, // %1 the column
    UnclosedQuote, // the file ends inside a quoted field
    // Rows that are refused.
    NotANumber,        // %1 the column, %2 the text
    LocationOutside,   // %1 the location
    DuplicateLocation, // %1 the location, %2 the line that gave it first
    RxOutsideBand,     // %1 the frequency, %2-%3 the receive band
    TxOutsideBand,     // %1 the frequency, %2-%3 the transmit band
    NoSuchTone,        // %1 the column, %2 the tone
    NoSuchDcsCode,     // %1 the column, %2 the text
    UnknownToneMode,   // %1 the mode
    UnknownCrossMode,  // %1 the cross mode
    UnknownDuplex,     // %1 the text
    BadPolarity,       // %1 the text
    IndexOutside,      // %1 the index
    DuplicateIndex,    // %1 the index, %2 the line that gave it first
    CallIdRefused,     // %1 the text
    // Values that were changed or left out; the row is taken.
    NameCut,            // %1 the name, %2 the length the radio keeps, %3 what is kept
    NameCharactersLeft, // %1 the name, %2 what is kept
    ModeNoPlace,        // %1 the mode
    StepNoPlace,        // %1 the step, %2 the step taken
    PowerNoPlace,       // %1 the power
    SkipNoPlace,        // %1 the text
    RxSnapped,          // %1 the frequency, %2 the frequency taken
    TxSnapped,          // %1 the frequency, %2 the frequency taken
};

// One thing an import says about a line of the file.
struct CsvNote {
    int line = 0;
    CsvNoteKind kind = CsvNoteKind::NotANumber;
    std::vector<std::string> values;

    // The reason in the language (1 English, 2 Simplified Chinese, 3 Traditional Chinese).
    std::string reason(int languageIndex) const;
    // "Line 12: " and the reason; the reason alone for line 0.
    std::string describe(int languageIndex) const;
    bool operator==(const CsvNote&) const = default;
};

// The text a note kind fills in; %1, %2, ... stand for the note's values.
const BuiltInText& CsvNoteText(CsvNoteKind kind);

// The text with %1, %2, ... replaced by the values.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);

} // namespace kpt740

namespace kpt740::builtin {

// The name of the edit that takes channels from a CSV file, as the undo history shows it (a
// book CSV import is the existing "Import communication book" edit).
inline constexpr BuiltInText kEditImportChannels{"Import channels", "导入信道", "匯入頻道"};

} // namespace kpt740::builtin
