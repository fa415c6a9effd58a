/*
 * Keeps a table's first column in place by laying a second view, a child of the table, over that
 * column, sharing the table's model and selection. The constructor wires the two together. Table
 * scrolling drives the overlay, and the overlay's own scrolling (the wheel over it) drives the
 * table back. Column 0 widths and row heights are copied as the table's headers resize them.
 * Geometry changes of the table and its parts call place(). follow() adopts the model and
 * selection, and place() copies the look through takeLook() before positioning and showing the
 * view. m_following is set around every scroll the overlay takes from the table, so its own
 * handler does not echo the value back.
 */
#include "ui/FrozenColumnView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>

namespace kpt740 {

// As a child of the table, the view is deleted with it, and its geometry is in the table's
// coordinates, the same ones as the table's viewport geometry used by place().
FrozenColumnView::FrozenColumnView(QTableView* table) : QTableView(table), m_table(table) {
    setObjectName(QStringLiteral("FrozenColumn"));
    // The table keeps the keyboard; a click here moves its current cell all the same, as the
    // two share one selection.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The overlay and the table's viewport are siblings under the table, so stacking the viewport
    // below keeps the frozen column painted over the scrolling cells.
    table->viewport()->stackUnder(this);
    // Whole-column steps would put the column beside the frozen one under it; pixels let the
    // table show every column next to it.
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view stays hidden until place() finds a model and a visible, non-empty first column.
    hide();

    // The table leads: the frozen column takes its scroll position, and passes its own (the
    // mouse wheel over it) back only while it is not just following.
    connect(table->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        m_following = true;
        verticalScrollBar()->setValue(value);
        m_following = false;
    });
    // A range change (rows added or resized) can move the table's value without the two views
    // agreeing, so the overlay takes it again.
    connect(table->verticalScrollBar(), &QAbstractSlider::rangeChanged, this, [this] {
        m_following = true;
        verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
        m_following = false;
    });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (!m_following) {
            m_table->verticalScrollBar()->setValue(value);
        }
    });
    // Only column 0 is shown here; its new width also changes the overlay's width, hence place().
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (column == 0) {
                    setColumnWidth(0, size);
                    place();
                }
            });
    connect(table->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { setRowHeight(row, size); });
    // Resize, move, show, hide and layout events of these four objects re-place the overlay in
    // eventFilter.
    for (QObject* watched : std::initializer_list<QObject*>{
             table, table->viewport(), table->horizontalHeader(), table->verticalHeader()}) {
        watched->installEventFilter(this);
    }
    // The overlay's own viewport is filtered only for the context menu.
    viewport()->installEventFilter(this);
}

void FrozenColumnView::follow() {
    if (m_table->model() == nullptr) {
        hide();
        return;
    }
    if (model() != m_table->model()) {
        setModel(m_table->model());
    }
    // setModel gives a view a fresh selection model, so the table's selection model must be set
    // after the model for both to share one selection.
    if (selectionModel() != m_table->selectionModel()) {
        setSelectionModel(m_table->selectionModel());
    }
    place();
}

// Copies the table's display settings so the overlay's cells look like the ones they cover. Row
// heights are set only where they differ. Every column but 0 is hidden again on each call, so
// columns the model has gained are hidden too.
void FrozenColumnView::takeLook() {
    setSelectionMode(m_table->selectionMode());
    setSelectionBehavior(m_table->selectionBehavior());
    setShowGrid(m_table->showGrid());
    setGridStyle(m_table->gridStyle());
    setWordWrap(m_table->wordWrap());
    setAlternatingRowColors(m_table->alternatingRowColors());
    setVerticalScrollMode(m_table->verticalScrollMode());
    const QHeaderView* rows = m_table->verticalHeader();
    verticalHeader()->setMinimumSectionSize(rows->minimumSectionSize());
    verticalHeader()->setDefaultSectionSize(rows->defaultSectionSize());
    const QHeaderView* header = m_table->horizontalHeader();
    horizontalHeader()->setHighlightSections(header->highlightSections());
    horizontalHeader()->setSectionsClickable(header->sectionsClickable());
    horizontalHeader()->setDefaultAlignment(header->defaultAlignment());
    // Header visibility is copied so the header height used in place() matches what the overlay
    // shows.
    horizontalHeader()->setVisible(header->isVisible());
    if (model() != nullptr) {
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (rowHeight(row) != m_table->rowHeight(row)) {
                setRowHeight(row, m_table->rowHeight(row));
            }
        }
        for (int column = 1; column < model()->columnCount(); ++column) {
            setColumnHidden(column, true);
        }
    }
    setColumnWidth(0, m_table->columnWidth(0));
}

// Hides when there is no model or the table's column 0 is hidden or has no width. Otherwise the
// view covers that column's cells and its header section. Example: viewport geometry at (30, 25)
// size 400x300, header height 25, column width 120 gives geometry (30, 0, 120, 325); with a column
// 500 wide, the width is cut to 400.
void FrozenColumnView::place() {
    if (model() == nullptr || m_table->isColumnHidden(0) || m_table->columnWidth(0) <= 0) {
        hide();
        return;
    }
    takeLook();
    const QHeaderView* header = m_table->horizontalHeader();
    const int headerHeight = header->isVisible() ? header->height() : 0;
    horizontalHeader()->setFixedHeight(headerHeight);
    const QRect cells = m_table->viewport()->geometry();
    // Never wider than the table shows, so the table's own scroll bar stays reachable.
    const int width = std::min(m_table->columnWidth(0), cells.width());
    setGeometry(cells.left(), cells.top() - headerHeight, width, cells.height() + headerHeight);
    // The overlay may have been hidden or resized while the table scrolled, so its vertical
    // position is synced once more without echoing back.
    m_following = true;
    verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
    m_following = false;
    show();
}

void FrozenColumnView::keepBeside(const QModelIndex& index, int sidewaysBefore) {
    QScrollBar* sideways = m_table->horizontalScrollBar();
    // With the overlay hidden nothing covers any cell, so the table's own scroll stands.
    if (!index.isValid() || isHidden()) {
        return;
    }
    if (index.column() == 0) {
        // The frozen column shows that cell wherever the table stands.
        sideways->setValue(sidewaysBefore);
        return;
    }
    // visualRect is in viewport coordinates, and the overlay starts at the viewport's left edge,
    // so its width is the covered span. Example: width 120, cell left at 80 gives covered 40; a
    // sideways value of 300 becomes 260.
    const int covered = width() - m_table->visualRect(index).left();
    if (covered > 0) {
        sideways->setValue(sideways->value() - covered);
    }
}

bool FrozenColumnView::eventFilter(QObject* watched, QEvent* event) {
    // The event is rebuilt with the pointer's position mapped into the table's viewport; returning
    // true keeps the overlay from showing a menu of its own.
    if (watched == viewport() && event->type() == QEvent::ContextMenu) {
        // The table answers the menu, for the row under the pointer.
        const auto* asked = static_cast<QContextMenuEvent*>(event);
        QContextMenuEvent handed(asked->reason(),
                                 m_table->viewport()->mapFromGlobal(asked->globalPos()),
                                 asked->globalPos(), asked->modifiers());
        QCoreApplication::sendEvent(m_table->viewport(), &handed);
        return true;
    }
    if (watched != viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
            if (model() != nullptr) {
                place();
            }
            break;
        default:
            break;
        }
    }
    // Every event, including the ones that re-placed the view, still reaches the base filter.
    return QTableView::eventFilter(watched, event);
}

} // namespace kpt740
