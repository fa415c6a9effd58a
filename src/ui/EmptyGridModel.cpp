/*
 * Serves an empty table with the channel grid's look: cells give no text, only the gridlook
 * styles, and the header shows the captions that setHeaders stores.
 */
#include "ui/EmptyGridModel.h"

#include "ui/GridLook.h"

namespace kpt740 {

// rows counts the header row, so 10 gives 9 data rows.
EmptyGridModel::EmptyGridModel(int rows, int columns, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows - 1), m_columns(columns) {}

void EmptyGridModel::setHeaders(const QStringList& headers) {
    m_headers = headers;
    if (m_columns > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    }
}

int EmptyGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int EmptyGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant EmptyGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role == Qt::DisplayRole) {
        return {};
    }
    // row + 1 numbers the row as the grid does, header first, so data row 0 is styled as grid row
    // 1.
    return gridlook::CellStyle(index.row() + 1, index.column(), role);
}

QVariant EmptyGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_headers.value(section);
    }
    return gridlook::HeaderStyle(role);
}

} // namespace kpt740
