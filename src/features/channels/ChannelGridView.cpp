#include "features/channels/ChannelGridView.h"

#include "ui/FrozenColumnView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace kpt740 {

ChannelGridView::ChannelGridView(QWidget* parent)
    : QTableView(parent), m_frozen(new FrozenColumnView(this)) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellActivated(index.row() + 1, index.column());
    });
}

void ChannelGridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    m_frozen->follow();
}

void ChannelGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    m_frozen->keepBeside(index, sideways);
}

int ChannelGridView::currentGridRow() const {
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

void ChannelGridView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int row = currentGridRow();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        if (row > 0) {
            emit cellActivated(row, currentGridColumn());
        }
        event->accept();
        return;
    }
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
    QTableView::keyPressEvent(event);
}

void ChannelGridView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu acts on the row it was opened on; from the keyboard that is the current row.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid()) {
            setCurrentIndex(index);
        }
    }
    const int row = currentGridRow();
    if (row > 0) {
        const QPoint global = event->reason() == QContextMenuEvent::Mouse
                                  ? event->globalPos()
                                  : viewport()->mapToGlobal(visualRect(currentIndex()).center());
        emit contextMenuRequested(row, global);
    }
    event->accept();
}

} // namespace kpt740
