#pragma once

#include <QTableView>

namespace kpt740 {

class FrozenColumnView;

// The view of a main-window grid: read-only, one current cell, and the keyboard of the channel
// grid (Enter opens like a double-click; Ctrl+C, Ctrl+X, Ctrl+V with exactly Ctrl held copy,
// cut and paste whole channels, Delete deletes one; the context menu is asked for with the
// row under the pointer made current). Rows are reported as grid rows (header row 0). The label
// column stays in place when the grid scrolls sideways.
class ChannelGridView final : public QTableView {
    Q_OBJECT
public:
    explicit ChannelGridView(QWidget* parent = nullptr);

    // Current cell as grid row and column; row 0 when there is none.
    int currentGridRow() const;
    int currentGridColumn() const;
    void setCurrentCell(int gridRow, int column);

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
    FrozenColumnView* m_frozen;
};

} // namespace kpt740
