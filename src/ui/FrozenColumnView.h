#pragma once

#include <QTableView>

namespace kpt740 {

// A second view over the first column of a table, laid over that column, so the column stays
// in place when the table scrolls sideways. It shares the table's model and selection, follows
// its rows, row heights and vertical scrolling, and hands the context menu on to the table.
// The table calls follow() once it has a model and keepBeside() from its scrollTo.
class FrozenColumnView final : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumnView(QTableView* table);

    // Takes the table's model, selection, look and sizes.
    void follow();
    // After the table scrolled to `index`: scrolls it sideways so that cell is not hidden under
    // the frozen column, or, for a cell of the frozen column itself, back to where it stood
    // sideways before (`sidewaysBefore`).
    void keepBeside(const QModelIndex& index, int sidewaysBefore);
    // Lays the view over the table's first column.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeLook();

    QTableView* m_table;
    bool m_following = false;
};

} // namespace kpt740
