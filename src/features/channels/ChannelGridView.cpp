/*
 * Adapts QTableView to the channel grid's conventions. Model rows are reported as 1-based grid
 * rows, so model row 0 is grid row 1. Enter, Ctrl+C/X/V and Delete are turned into signals that
 * act on whole channels instead of the view's own handling. m_frozen, a FrozenColumnView, is told
 * to follow each new model and to stay beside the index after each scroll. The selection helpers
 * work through the selection model so that a multi-row selection survives when the user acts on a
 * row inside it.
 */
#include "features/channels/ChannelGridView.h"

#include "ui/FrozenColumnView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

namespace kpt740 {

ChannelGridView::ChannelGridView(QWidget* parent)
    : QTableView(parent), m_frozen(new FrozenColumnView(this)) {
    // The grid is never edited in place; changes go through the signals this view emits.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are selected whole, so that the bulk edits act on the channels the user sees marked.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid instead of moving from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // Clicking a header selects nothing.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The double-clicked model row is turned into a grid row before it is emitted.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellActivated(index.row() + 1, index.column());
    });
}

void ChannelGridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    // m_frozen is told only after the base class has installed the model.
    m_frozen->follow();
}

void ChannelGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The sideways scroll position is taken before the base scroll, which may change it, and is
    // passed to keepBeside with the index.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    m_frozen->keepBeside(index, sideways);
}

int ChannelGridView::currentGridRow() const {
    // Row 0 stands for no current cell, which every caller tests with row > 0.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int ChannelGridView::currentGridColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void ChannelGridView::setCurrentCell(int gridRow, int column) {
    if (model() != nullptr) {
        setCurrentIndex(model()->index(gridRow - 1, column));
    }
}

void ChannelGridView::keepSelectionIfSelected(const QModelIndex& index) {
    // NoUpdate moves only the current index and leaves the selection as it is; otherwise
    // setCurrentIndex selects by the view's row behaviour.
    if (selectionModel()->isRowSelected(index.row(), QModelIndex())) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else {
        setCurrentIndex(index);
    }
}

void ChannelGridView::makeRowCurrent(int gridRow) {
    if (model() != nullptr) {
        // std::max keeps the current cell off label column 0, so a current column of 0 becomes
        // column 1.
        keepSelectionIfSelected(model()->index(gridRow - 1, std::max(1, currentGridColumn())));
    }
}

std::vector<int> ChannelGridView::selectedGridRows() const {
    std::vector<int> rows;
    if (selectionModel() != nullptr) {
        // selectedRows lists only rows whose every column is selected, which with SelectRows are
        // the rows the user marked.
        for (const QModelIndex& index : selectionModel()->selectedRows()) {
            rows.push_back(index.row() + 1);
        }
    }
    // The selection model reports rows in the order they were marked; callers get them ascending.
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && currentGridRow() > 0) {
        rows.push_back(currentGridRow());
    }
    return rows;
}

void ChannelGridView::selectGridRows(const std::vector<int>& gridRows) {
    if (model() == nullptr || selectionModel() == nullptr || gridRows.empty()) {
        return;
    }
    const int column = std::max(1, currentGridColumn());
    QItemSelection selection;
    for (const int row : gridRows) {
        // One index per row is enough, because the Rows flag below widens each to its whole row.
        const QModelIndex index = model()->index(row - 1, 0);
        selection.select(index, index);
    }
    // The current cell moves to the first row without selecting anything; the select call then
    // replaces the whole selection.
    selectionModel()->setCurrentIndex(model()->index(gridRows.front() - 1, column),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ChannelGridView::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is removed so keypad Enter, which carries it, matches the same test as
    // the main Enter key.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int row = currentGridRow();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        if (row > 0) {
            emit cellActivated(row, currentGridColumn());
        }
        // The key is accepted even without a current row, so the base class never acts on it.
        event->accept();
        return;
    }
    // Only Ctrl alone matches; Ctrl+Shift+C, for example, falls through to the base class.
    if (modifiers == Qt::ControlModifier &&
        (event->key() == Qt::Key_C || event->key() == Qt::Key_X || event->key() == Qt::Key_V)) {
        // The keys act on whole channels; the view's own copy of a cell's text would be wrong.
        if (row > 0) {
            if (event->key() == Qt::Key_C) {
                emit copyRequested(row);
            } else if (event->key() == Qt::Key_X) {
                emit cutRequested(row);
            } else {
                emit pasteRequested(row);
            }
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        if (row > 0) {
            emit deleteRequested(row);
        }
        event->accept();
        return;
    }
    // Every other key keeps the table's own navigation.
    QTableView::keyPressEvent(event);
}

void ChannelGridView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu acts on the row it was opened on; from the keyboard that is the current row.
    // A click inside the selection keeps it, so the menu's bulk commands act on all of it.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid()) {
            keepSelectionIfSelected(index);
        }
    }
    const int row = currentGridRow();
    if (row > 0) {
        // A menu opened from the keyboard appears at the centre of the current cell.
        const QPoint global = event->reason() == QContextMenuEvent::Mouse
                                  ? event->globalPos()
                                  : viewport()->mapToGlobal(visualRect(currentIndex()).center());
        emit contextMenuRequested(row, global);
    }
    event->accept();
}

} // namespace kpt740
