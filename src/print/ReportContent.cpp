/*
 * Turns what the configuration's dialogs show into printable report sections and the page header
 * texts. CollectReport walks kPrintOrder and, for each ticked item, gets the item's shown section
 * from ShownSectionOf; SectionOf then converts every string to QString and copies titles, channel
 * blocks, pairs, panels and tables into a ReportSection. Only the communication book is reshaped,
 * by BookTable, into 50 rows of three entry groups; every other table is copied row by row.
 * Captions and header labels are looked up in the current language text.
 */
#include "print/ReportContent.h"

#include "config/ConfigurationShown.h"
#include "files/Workspace.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

namespace kpt740 {

namespace {

constexpr int kBookNumberText = 3007;
constexpr int kAlertItemText = 2600;
// Fifty rows of three groups hold 150 entry slots; slots past the grid's last row print blank.
constexpr int kBookRows = 50;
constexpr int kBookGroups = 3;

// The order in which ticked items print; items 1 and 2 have no section.
constexpr std::array<std::pair<PrintItem, ShownPart>, 8> kPrintOrder{{
    {PrintItem::Channels, ShownPart::Channels},
    {PrintItem::Option, ShownPart::Option},
    {PrintItem::Dtmf, ShownPart::Dtmf},
    {PrintItem::TwoTone, ShownPart::TwoTone},
    {PrintItem::FiveTone, ShownPart::FiveTone},
    {PrintItem::Book, ShownPart::Book},
    {PrintItem::EmbeddedMessage, ShownPart::EmbeddedMessage},
    {PrintItem::Alert, ShownPart::Alert},
}};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::vector<ReportPair> Pairs(const std::vector<ShownRow>& rows) {
    std::vector<ReportPair> pairs;
    pairs.reserve(rows.size());
    for (const ShownRow& row : rows) {
        pairs.push_back({Q(row.label), Q(row.value)});
    }
    return pairs;
}

std::vector<QString> Cells(const std::vector<std::string>& cells) {
    std::vector<QString> texts;
    texts.reserve(cells.size());
    for (const std::string& cell : cells) {
        texts.push_back(Q(cell));
    }
    return texts;
}

// Rows are copied as they are; no cell count is checked against the headings.
ReportTable Table(const ShownTable& shown) {
    ReportTable table;
    table.headings = Cells(shown.headings);
    table.rows.reserve(shown.rows.size());
    for (const auto& row : shown.rows) {
        table.rows.push_back(Cells(row));
    }
    return table;
}

// Row k shows entries k, k + 50 and k + 100 side by side, each text without the blanks that
// may stand at its end; the third group stays empty past the last entry. The headings are the
// report's own (the grid names its name column differently).
ReportTable BookTable(const ShownTable& grid, const LanguageText& text) {
    ReportTable table;
    // Three headings for nine cells a row: the printer repeats them across the three groups.
    table.headings = {Q(text.other(kBookNumberText)), QStringLiteral("Call ID"),
                      QStringLiteral("Name")};
    for (int k = 0; k < kBookRows; ++k) {
        std::vector<QString> cells;
        for (int group = 0; group < kBookGroups; ++group) {
            // For k = 30 with 128 grid rows: entries 30, 80 and 130, and as 130 ≥ 128 the third
            // group gets three empty cells.
            const auto entry = static_cast<std::size_t>(k + group * kBookRows);
            if (entry >= grid.rows.size()) {
                cells.insert(cells.end(), 3, QString());
                continue;
            }
            // Every cell of an entry is appended, so a group holds three cells only when the grid
            // row has three.
            for (const std::string& cell : grid.rows[entry]) {
                cells.push_back(Q(WithoutTrailingBlanks(cell)));
            }
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// Every part is copied whatever the item; parts the item's dialog does not fill arrive empty and
// stay empty.
ReportSection SectionOf(const ShownSection& shown, PrintItem item, const LanguageText& text) {
    ReportSection section;
    section.item = item;
    section.title = Q(shown.title);
    for (const auto& block : shown.channels) {
        section.channelBlocks.push_back(Pairs(block));
    }
    section.pairs = Pairs(shown.rows);
    section.infoCodes = Table(shown.infoCodes);
    for (const ShownPanel& panel : shown.panels) {
        section.panels.push_back({Q(panel.caption), Pairs(panel.rows)});
    }
    section.codeList = Table(shown.codeList);
    section.table = item == PrintItem::Book ? BookTable(shown.table, text) : Table(shown.table);
    return section;
}

} // namespace

QString PrintItemCaption(const LanguageText& text, PrintItem item) {
    const int index = static_cast<int>(item);
    // An index inside builtin::kPrintItems takes its built-in caption; any other falls back to the
    // other text kAlertItemText.
    if (index >= 0 && static_cast<std::size_t>(index) < builtin::kPrintItems.size()) {
        return Q(text.builtIn(builtin::kPrintItems[static_cast<std::size_t>(index)]));
    }
    return Q(text.other(kAlertItemText));
}

ReportHeader CollectReportHeader(const Workspace& workspace, const LanguageText& text) {
    ReportHeader header;
    header.title = Q(text.builtIn(builtin::kReportTitle));
    header.modelLabel = Q(text.builtIn(builtin::kReportModel));
    header.model = Q(workspace.identity.ModelText);
    header.bandLabel = Q(text.builtIn(builtin::kReportBand));
    header.band = Q(workspace.identity.BandText);
    header.fileLabel = Q(text.builtIn(builtin::kReportFile));
    header.fileName = Q(workspace.ConfigFileName);
    return header;
}

std::vector<ReportSection> CollectReport(const Workspace& workspace, const LanguageText& text,
                                         MessageSink& sink, const PrintSelection& selection) {
    // Built once and shared by every section lookup.
    const ShownSources sources{workspace.working, workspace.identity, workspace.embedded, text};
    std::vector<ReportSection> sections;
    for (const auto& [item, part] : kPrintOrder) {
        // The selection is indexed by PrintItem value, not by position in kPrintOrder, so items 1
        // and 2, absent from the order, give no section even when ticked.
        if (selection[static_cast<std::size_t>(item)]) {
            sections.push_back(SectionOf(ShownSectionOf(part, sources, sink), item, text));
        }
    }
    return sections;
}

} // namespace kpt740
