#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kpt740 {

// What a dialog shows, without the dialog: its labels with the texts their controls show. The
// dialogs, the printed report and the command line all read a record through these rows, so
// they cannot tell different stories. Texts are UTF-8, as the dialogs turn them into screen
// texts (record bytes the dialogs read as Latin-1 are converted; see Latin1ToUtf8).

// One line: a label and the text beside it. A check box gives its caption and the ON/OFF text
// of its state; a control without a label of its own gives an empty label.
struct ShownRow {
    std::string label;
    std::string value;
    bool operator==(const ShownRow&) const = default;
};

// A grid: its column headings and its rows of cells, as the grid shows them.
struct ShownTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    bool operator==(const ShownTable&) const = default;
};

// A framed group of controls: the frame's caption and its rows.
struct ShownPanel {
    std::string caption;
    std::vector<ShownRow> rows;
    bool operator==(const ShownPanel&) const = default;
};

// Single-byte record texts as the dialogs that read them as Latin-1 show them: codes 128-255
// become their Latin-1 characters in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// The first `count` characters of a UTF-8 text: what a text box limited to `count` characters
// keeps of it.
std::string FirstCharacters(std::string_view text, std::size_t count);

// The text without the blanks (spaces) at its end.
std::string WithoutTrailingBlanks(std::string_view text);

} // namespace kpt740
