#pragma once

#include "config/Configuration.h"
#include "core/FieldProblem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kpt740 {

// One value the repair replaced: what was wrong with it, what it held and what it holds now
// (both as a message shows them; `after` is empty for a channel that was removed).
struct Repair {
    FieldProblem problem;
    std::string before;
    std::string after;
    bool operator==(const Repair&) const = default;
};

// Makes a configuration writable: every value an encoder would refuse is replaced by the
// nearest value it takes (a number clamped into its range, a character that is not a digit
// made "0", a digit count cut to what the record or its digits hold, a record that names no
// channel position removed). So are the values an encoder would silently drop: a book call ID
// that is not a number (cleared), a DTMF digit count beyond its field (cut to the field) and a
// power-on password character that is not a digit (made "0"). Returns what it replaced, in
// the order the encoders meet the records; a configuration that needs nothing is left exactly
// as it was, byte for byte.
std::vector<Repair> RepairConfiguration(Configuration& configuration);

// The book alone, as a book file brings it.
std::vector<Repair> RepairCommBook(CommBook& book);

// "Channel 12, Step: 300 is outside 0-255. Was 300, now 255." in the language (1 English,
// 2 Simplified Chinese, 3 Traditional Chinese).
std::string DescribeRepair(const Repair& repair, int languageIndex);

// The repairs as lines for a message: one per repair, except that neighbouring entries of one
// table repaired for the same reason share a line ("Communication book, entries 0-127, Call ID:
// is not a number. Repaired."). At most `maxLines` lines; a last line then says how many more
// repairs there were.
std::vector<std::string> RepairReportLines(const std::vector<Repair>& repairs, int languageIndex,
                                           std::size_t maxLines = 30);

} // namespace kpt740
