/*
 * Builds the text of grid 0 from the workspace's channel table. ShowListByData resets the whole
 * model: LoadShowList rebuilds the headers and the step list, then each used record whose position
 * lies in 1-203 fills its row. ReShowGrid rewrites a single row and reports its cells as changed.
 * Both derive cells through writeRow, which clears the row for a null record and otherwise stores
 * the ChannelRowCells output. Messages raised while deriving are held in a RecordingMessageSink
 * and passed to the real sink only after the model notifications end, and cellText answers both
 * data and headerData.
 */
#include "features/channels/ChannelGridModel.h"

#include "core/Encodings.h"
#include "files/Workspace.h"
#include "text/LanguageText.h"
#include "ui/GridLook.h"
#include "ui/Localisation.h"

#include <map>

namespace kpt740 {

namespace {

// Header text ids of columns 0-10; columns 8 and 9 add a second line.
constexpr std::array<int, 11> kHeaderIds{3006, 1101, 1140, 1103, 1104, 1106,
                                         1108, 1109, 1107, 1107, 1110};

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ChannelGridModel::ChannelGridModel(const Workspace& workspace, const LanguageText& text,
                                   MessageSink& sink, QObject* parent)
    : QAbstractTableModel(parent), m_workspace(workspace), m_text(text), m_sink(sink) {}

// Columns 8 and 9 both start from text 1107 and differ only by the second line added below. The
// step list depends on the band code, so it is reloaded on every full redraw, before any row is
// written with m_steps.
void ChannelGridModel::LoadShowList() {
    for (std::size_t column = 0; column < kHeaderIds.size(); ++column) {
        m_headers[column] = OtherText(m_text, kHeaderIds[column]);
    }
    m_headers[8] += QStringLiteral("\n") + OtherText(m_text, 1112);
    m_headers[9] += QStringLiteral("\n") + OtherText(m_text, 1113);
    // Column 11 never has a header, and it never has cell text.
    m_headers[11].clear();
    m_steps = StepList(m_workspace.identity.BandCode);
}

void ChannelGridModel::writeRow(int gridRow, const ChannelRecord* record,
                                const OtherTextLookup& lookup, MessageSink& sink) {
    // gridRow is 1-based and is not checked here, so callers must keep it within 1-kRows; both
    // callers do.
    Row& row = m_rows[static_cast<std::size_t>(gridRow - 1)];
    if (record == nullptr) {
        // An absent record makes the row unfilled, so cellText shows blanks in columns 1-11.
        row = Row{};
        return;
    }
    row.filled = true;
    row.cells =
        ChannelRowCells(*record, m_steps, m_workspace.identity.Limits.RxLower, lookup, sink);
}

void ChannelGridModel::ShowListByData() {
    // A full redraw looks up the same few texts two hundred times: ask the language file once.
    std::map<int, std::string> texts;
    const OtherTextLookup lookup = [&](int id) -> std::string {
        auto found = texts.find(id);
        if (found == texts.end()) {
            found = texts.emplace(id, m_text.other(id)).first;
        }
        return found->second;
    };
    // Messages wait until the views are consistent again: a message box runs an event loop.
    RecordingMessageSink pending;

    beginResetModel();
    LoadShowList();
    // Rows that no used record reaches stay empty, so a deleted channel's old cells disappear on a
    // full redraw.
    m_rows.fill(Row{});
    for (const ChannelRecord& record : m_workspace.working.Channels.used()) {
        // A record whose position is outside 1-203 is skipped instead of indexing past m_rows.
        if (record.Position >= 1 && record.Position <= kRows) {
            writeRow(record.Position, &record, lookup, pending);
        }
    }
    endResetModel();

    for (const Message& message : pending.messages()) {
        m_sink.show(message);
    }
}

void ChannelGridModel::ReShowGrid(int gridRow) {
    if (gridRow < 1 || gridRow > kRows) {
        return;
    }
    RecordingMessageSink pending;
    // One row needs few texts, so the language file is asked directly without the cache.
    writeRow(
        gridRow, m_workspace.working.Channels.find(gridRow),
        [this](int id) { return m_text.other(id); }, pending);
    // Only columns 1-10 can change: column 0 comes from the row number and column 11 is always
    // empty.
    emit dataChanged(indexAt(gridRow, 1), indexAt(gridRow, 10));
    for (const Message& message : pending.messages()) {
        m_sink.show(message);
    }
}

QString ChannelGridModel::cellText(int gridRow, int column) const {
    if (column < 0 || column >= kColumns) {
        return {};
    }
    if (gridRow == 0) {
        return m_headers[static_cast<std::size_t>(column)];
    }
    if (gridRow < 1 || gridRow > kRows) {
        return {};
    }
    if (column == 0) {
        return FromStd(ChannelLabel(gridRow));
    }
    const Row& row = m_rows[static_cast<std::size_t>(gridRow - 1)];
    // For a filled row, column c reads cells[c - 1]; for example column 3 shows cells[2].
    if (!row.filled || column > 10) {
        return {};
    }
    return FromStd(row.cells[static_cast<std::size_t>(column - 1)]);
}

int ChannelGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : kRows;
}

int ChannelGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ChannelGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return cellText(GridRow(index), index.column());
    }
    // Roles other than display, such as colours and fonts, come from gridlook by row and column.
    return gridlook::CellStyle(GridRow(index), index.column(), role);
}

QVariant ChannelGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return cellText(0, section);
    }
    return gridlook::HeaderStyle(role);
}

Qt::ItemFlags ChannelGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace kpt740
