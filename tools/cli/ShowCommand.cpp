/*
 * Prints every shown part of a configuration file as plain text. CommandShowAll loads the language
 * and file through the report command's helpers and builds each part with ShownSectionOf, sending
 * faults to the error stream. Section writes a part's title, then its channel row groups, rows,
 * info-code table, panels, table and code list in that order. Parts and channel groups are
 * separated by blank lines, and tables are tab-separated.
 */
#include "CliOptions.h"
#include "config/ConfigurationShown.h"

#include <ostream>

namespace kpt740::cli {

namespace {

void Rows(const std::vector<ShownRow>& rows, std::ostream& out) {
    for (const ShownRow& row : rows) {
        // A control without a label of its own stands beside the one above it.
        if (row.label.empty()) {
            out << "  " << row.value << '\n';
        } else {
            out << row.label << ": " << row.value << '\n';
        }
    }
}

void TabSeparated(const std::vector<std::string>& cells, std::ostream& out) {
    // Tabs go only between cells, so a line never ends in a tab.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out << (i == 0 ? "" : "\t") << cells[i];
    }
    out << '\n';
}

void Table(const ShownTable& table, std::ostream& out) {
    // A table with neither headings nor rows prints nothing, not even its blank separating line.
    if (table.headings.empty() && table.rows.empty()) {
        return;
    }
    out << '\n';
    TabSeparated(table.headings, out);
    for (const auto& row : table.rows) {
        TabSeparated(row, out);
    }
}

void Section(const ShownSection& section, std::ostream& out) {
    out << "== " << section.title << " ==\n";
    for (std::size_t i = 0; i < section.channels.size(); ++i) {
        if (i > 0) {
            out << '\n';
        }
        Rows(section.channels[i], out);
    }
    Rows(section.rows, out);
    Table(section.infoCodes, out);
    for (const ShownPanel& panel : section.panels) {
        out << "\n-- " << panel.caption << " --\n";
        Rows(panel.rows, out);
    }
    Table(section.table, out);
    Table(section.codeList, out);
}

} // namespace

int CommandShowAll(const Options& options, std::ostream& out, std::ostream& err) {
    const LanguageText text = ShownLanguage(options);
    const Workspace workspace = ShownWorkspace(options, options.positional[1]);
    const ShownSources sources{workspace.working, workspace.identity, workspace.embedded, text};
    ErrorStreamSink sink(err, text);
    for (std::size_t i = 0; i < kShownParts.size(); ++i) {
        if (i > 0) {
            out << '\n';
        }
        Section(ShownSectionOf(kShownParts[i], sources, sink), out);
    }
    return 0;
}

} // namespace kpt740::cli
