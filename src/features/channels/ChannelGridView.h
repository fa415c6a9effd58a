#pragma once

#include <QTableView>
#include <vector>

namespace kpt740 {

class FrozenColumnView;

// The view of a main-window grid: read-only, one current cell, whole rows selected (several
// with Shift and Ctrl), and the keyboard of the channel grid (Enter opens like a double-click;
// Ctrl+C, Ctrl+X, Ctrl+V with exactly Ctrl held copy, cut and paste whole channels, Delete
// deletes; the context menu is asked for with the row under the pointer made current). Rows
// are reported as grid rows (header row 0). The label column stays in place when the grid
// scrolls sideways.
class ChannelGridView final : public QTableView {
    Q_OBJECT
public:
    explicit ChannelGridView(QWidget* parent = nullptr);

    // Current cell as grid row and column; row 0 when there is none.
    int currentGridRow() const;
    int currentGridColumn() const;
    void setCurrentCell(int gridRow, int column);
    // Makes a cell of the row current, in the current column (at least column 1): a selection
    // the row belongs to stays as it is, otherwise the row alone is selected.
    void makeRowCurrent(int gridRow);
    // The selected rows, ascending; the current row when no row is selected.
    std::vector<int> selectedGridRows() const;
    // Selects exactly `gridRows`; the current cell moves to the first of them, its column kept.
    void selectGridRows(const std::vector<int>& gridRows);

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // A double-click or Enter on a cell.
    void cellActivated(int gridRow, int column);
    void copyRequested(int gridRow);
    void cutRequested(int gridRow);
    void pasteRequested(int gridRow);
    void deleteRequested(int gridRow);
    void contextMenuRequested(int gridRow, const QPoint& globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Makes the cell current; selects its row alone unless the row is selected already.
    void keepSelectionIfSelected(const QModelIndex& index);
    FrozenColumnView* m_frozen;
};

} // namespace kpt740
