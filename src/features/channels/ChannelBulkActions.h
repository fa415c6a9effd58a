#pragma once

#include "config/ChannelBulkEdits.h"
#include "files/Edits.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace kpt740 {

class ChannelGridModel;
class ChannelGridView;
class Prompter;
class UiContext;

// The channel grid's bulk edits. Each acts on the grid's selected rows, asks what it needs (a
// confirmation, the set-field or the fill dialog), becomes one named edit of the history, and
// leaves the grid redrawn with the channels it acted on selected. What it could not do is told
// through `refused` (the main window puts it on the status bar).
class ChannelBulkActions final : public QObject {
    Q_OBJECT
public:
    ChannelBulkActions(UiContext& context, Prompter& prompter, ChannelGridView& grid,
                       ChannelGridModel& model, QWidget* window);

    // True when the configuration changed.
    bool deleteRows();
    bool moveRows(MoveDirection direction);
    bool insertFreeSlot();
    bool sortRows(SortKey key);
    bool setField();
    bool fill();

    // Whether a command would do anything on the rows selected now, for enabling menu items.
    int deletableChannels() const;
    bool canMove(MoveDirection direction) const;
    bool canInsertFreeSlot() const;
    bool canSort() const;
    bool canSetField() const;
    bool canFill() const;

    // Why a bulk edit did nothing, in the user's language; `row` names the row it was asked on.
    QString refusalText(BulkRefusal refusal, int row) const;

signals:
    void refused(const QString& why);

private:
    using Change = std::function<BulkResult(Configuration&)>;
    // Runs `change` on a copy first (for the edit's name and a refusal), then applies the copy
    // as one edit and selects `select(result)` in the redrawn grid.
    bool run(EditName name, const Change& change,
             const std::function<std::vector<int>(const BulkResult&)>& select);
    BulkResult trial(const Change& change) const;
    std::vector<int> rows() const;
    int currentRow() const;

    UiContext& m_context;
    Prompter& m_prompter;
    ChannelGridView& m_grid;
    ChannelGridModel& m_model;
    QWidget* m_window;
};

} // namespace kpt740
