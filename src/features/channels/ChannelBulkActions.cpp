/*
 * Runs the channel grid's bulk edits: delete, move, insert a free slot, sort, set one field and
 * fill. Each edit works on a copy of the working configuration. trial() throws the copy away,
 * answering the can...() queries, while run() hands a copy that changed to the edit history,
 * rebuilds the model and reselects rows. Refusals go out through the refused signal as language
 * text, and the selection is read from the grid each time it is needed.
 */
#include "features/channels/ChannelBulkActions.h"

#include "core/ChannelCells.h"
#include "core/Encodings.h"
#include "features/channels/ChannelBulkDialogs.h"
#include "features/channels/ChannelGridModel.h"
#include "features/channels/ChannelGridView.h"
#include "ui/BuiltInTexts.h"
#include "ui/ChannelBulkTexts.h"
#include "ui/EditHistory.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/UiContext.h"

#include <algorithm>

namespace kpt740 {

namespace {

QString Label(int row) {
    return QString::fromStdString(ChannelLabel(row));
}

// Moves each row number by the same step, as after moving the selection up (-1) or down (+1).
std::vector<int> Shifted(std::vector<int> rows, int by) {
    for (int& row : rows) {
        row += by;
    }
    return rows;
}

} // namespace

ChannelBulkActions::ChannelBulkActions(UiContext& context, Prompter& prompter,
                                       ChannelGridView& grid, ChannelGridModel& model,
                                       QWidget* window)
    : QObject(window), m_context(context), m_prompter(prompter), m_grid(grid), m_model(model),
      m_window(window) {}

std::vector<int> ChannelBulkActions::rows() const {
    return m_grid.selectedGridRows();
}

int ChannelBulkActions::currentRow() const {
    return m_grid.currentGridRow();
}

// The working configuration is never touched; only the result is kept, for enabling commands.
BulkResult ChannelBulkActions::trial(const Change& change) const {
    Configuration copy = m_context.workspace.working;
    return change(copy);
}

// Refused edits emit a message and return false; otherwise the history decides whether anything
// changed, and only a change rebuilds the model and sets the selection that select gives for the
// result.
bool ChannelBulkActions::run(EditName name, const Change& change,
                             const std::function<std::vector<int>(const BulkResult&)>& select) {
    Configuration copy = m_context.workspace.working;
    const BulkResult result = change(copy);
    if (result.refused()) {
        // The current row names the slot in the slot refusal messages.
        emit refused(refusalText(result.refusal, currentRow()));
        return false;
    }
    if (name.count == 0) {
        // A name given without a count takes the number of records the change reports.
        name.count = result.count;
    }
    // The copy is the edit: the history adds the repairs that span records and keeps it.
    const bool changed = m_context.history().apply(
        name, [&copy](EditState& state) { state.working = std::move(copy); });
    if (changed) {
        // The model is rebuilt before selecting, so the new selection lands on the rows as they
        // now stand.
        m_model.ShowListByData();
        m_grid.selectGridRows(select(result));
    }
    return changed;
}

QString ChannelBulkActions::refusalText(BulkRefusal refusal, int row) const {
    using namespace builtin;
    const LanguageText& text = m_context.text;
    switch (refusal) {
    case BulkRefusal::NotMemoryChannels:
        return BuiltIn(text, kBulkNotMemory);
    case BulkRefusal::AtFirstChannel:
        return BuiltIn(text, kBulkAtFirst);
    case BulkRefusal::AtLastChannel:
        return BuiltIn(text, kBulkAtLast);
    case BulkRefusal::SlotAlreadyFree:
        return BuiltIn(text, kBulkSlotFree).arg(Label(row));
    case BulkRefusal::NoFreeSlot:
        return BuiltIn(text, kBulkNoFreeSlot).arg(Label(row));
    case BulkRefusal::ValueNotOffered:
        return BuiltIn(text, kBulkValueNotOffered);
    // Every refusal not listed above, such as a band end, reads as no channels.
    default:
        return BuiltIn(text, kBulkNoChannels);
    }
}

// ---- Delete -------------------------------------------------------------------------------

int ChannelBulkActions::deletableChannels() const {
    // The number of channels DeleteChannels would remove for the current selection.
    return trial([this](Configuration& c) { return DeleteChannels(c, rows()); }).count;
}

bool ChannelBulkActions::deleteRows() {
    const std::vector<int> selected = rows();
    const ChannelTable& table = m_context.workspace.working.Channels;
    std::vector<int> channels;
    for (const int row : selected) {
        // The VFO row and empty rows are never deleted.
        if (row != kPositionVfo && table.ChannelExists(row)) {
            channels.push_back(row);
        }
    }
    if (channels.empty()) {
        // A selection holding only the VFO and empty rows says the VFO stays, rather than that no
        // channels are chosen.
        const bool vfo =
            std::find(selected.begin(), selected.end(), kPositionVfo) != selected.end();
        emit refused(vfo ? BuiltIn(m_context.text, builtin::kVfoStays)
                         : BuiltIn(m_context.text, builtin::kBulkNoChannels));
        return false;
    }
    // One channel is asked and named as the single delete asks and names it.
    const bool one = channels.size() == 1;
    const QString question =
        one ? BuiltIn(m_context.text, builtin::kDeleteChannelQuestion).arg(Label(channels[0]))
            : BuiltIn(m_context.text, builtin::kBulkDeleteQuestion)
                  .arg(static_cast<int>(channels.size()));
    // Any answer other than OK cancels the delete.
    if (m_prompter.question(m_window, question, PromptButtons::OkCancel, MessageIcon::Question) !=
        PromptAnswer::Ok) {
        return false;
    }
    const EditName name =
        one ? EditName{EditKind::DeleteChannel, channels[0]} : EditName{EditKind::DeleteChannels};
    return run(
        name, [&](Configuration& c) { return DeleteChannels(c, channels); },
        [&](const BulkResult&) { return selected; });
}

// ---- Move and insert ----------------------------------------------------------------------

bool ChannelBulkActions::canMove(MoveDirection direction) const {
    return !trial([&](Configuration& c) { return MoveChannels(c, rows(), direction); }).refused();
}

bool ChannelBulkActions::moveRows(MoveDirection direction) {
    const std::vector<int> selected = rows();
    const bool up = direction == MoveDirection::Up;
    // Rows move with the channels, so the selection is shifted one step the same way.
    return run(
        {up ? EditKind::MoveChannelsUp : EditKind::MoveChannelsDown},
        [&](Configuration& c) { return MoveChannels(c, selected, direction); },
        [&](const BulkResult&) { return Shifted(selected, up ? -1 : 1); });
}

bool ChannelBulkActions::canInsertFreeSlot() const {
    // Asked at the current row, which is also the row reselected after the insert.
    return !trial([this](Configuration& c) { return InsertFreeSlot(c, currentRow()); }).refused();
}

bool ChannelBulkActions::insertFreeSlot() {
    const int row = currentRow();
    return run(
        {EditKind::InsertFreeSlot, row}, [row](Configuration& c) { return InsertFreeSlot(c, row); },
        [row](const BulkResult&) { return std::vector<int>{row}; });
}

// ---- Sort ---------------------------------------------------------------------------------

bool ChannelBulkActions::canSort() const {
    // Tested with the frequency key whatever key is used later, and enabled only when more than
    // one channel would take part.
    return trial([this](Configuration& c) {
               return SortChannels(c, rows(), SortKey::RxFrequency);
           }).count > 1;
}

bool ChannelBulkActions::sortRows(SortKey key) {
    const std::vector<int> selected = rows();
    const EditKind kind = key == SortKey::RxFrequency ? EditKind::SortChannelsByFrequency
                                                      : EditKind::SortChannelsByName;
    const bool changed = run(
        {kind}, [&](Configuration& c) { return SortChannels(c, selected, key); },
        [&](const BulkResult&) { return selected; });
    // Not changed yet not refused means the channels were already in order, which is said; the
    // sort is tried a second time to tell the two apart.
    if (!changed &&
        !trial([&](Configuration& c) { return SortChannels(c, selected, key); }).refused()) {
        emit refused(BuiltIn(m_context.text, builtin::kBulkInOrder));
    }
    return changed;
}

// ---- Set one field ------------------------------------------------------------------------

bool ChannelBulkActions::canSetField() const {
    const ChannelTable& table = m_context.workspace.working.Channels;
    const std::vector<int> selected = rows();
    // Enabled when any selected row holds a channel.
    return std::any_of(selected.begin(), selected.end(),
                       [&table](int row) { return table.ChannelExists(row); });
}

bool ChannelBulkActions::setField() {
    const std::vector<int> selected = rows();
    const ChannelTable& table = m_context.workspace.working.Channels;
    // The number of selected channels is what the dialog is told it will change.
    const auto channels = static_cast<int>(std::count_if(
        selected.begin(), selected.end(), [&table](int row) { return table.ChannelExists(row); }));
    if (channels == 0) {
        emit refused(BuiltIn(m_context.text, builtin::kBulkNoChannels));
        return false;
    }
    ChannelSetFieldDialog dialog(m_context.text, m_context.workspace, channels, m_window);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const ChannelFieldValue value = dialog.value();
    const Identity& identity = m_context.workspace.identity;
    EditName name{EditKind::SetChannelField};
    // The chosen field is carried in the edit's name.
    name.field = value.field;
    const bool changed = run(
        name, [&](Configuration& c) { return SetChannelField(c, identity, selected, value); },
        [&](const BulkResult&) { return selected; });
    // As with sorting, an unchanged but unrefused result tells the user nothing changed.
    if (!changed && !trial([&](Configuration& c) {
                         return SetChannelField(c, identity, selected, value);
                     }).refused()) {
        emit refused(BuiltIn(m_context.text, builtin::kBulkUnchanged));
    }
    return changed;
}

// ---- Fill ---------------------------------------------------------------------------------

bool ChannelBulkActions::canFill() const {
    const std::vector<int> selected = rows();
    // An empty selection fills from the first memory position.
    const int first = selected.empty() ? kFirstMemoryPosition : selected.front();
    // Filling needs a memory start position and at least one free memory row from it on.
    return first <= kLastMemoryPosition &&
           FreeMemoryRowsFrom(m_context.workspace.working.Channels, first) > 0;
}

bool ChannelBulkActions::fill() {
    const std::vector<int> selected = rows();
    const int first = selected.empty() ? kFirstMemoryPosition : selected.front();
    ChannelFillDialog dialog(m_context.text, m_context.workspace, m_prompter, first, m_window);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const FillRequest request = dialog.request();
    const Identity& identity = m_context.workspace.identity;
    BulkResult made;
    const bool changed = run(
        {EditKind::FillChannels},
        [&](Configuration& c) {
            // The result is kept outside run() so the report below can read its count and refusal.
            made = FillChannels(c, identity, request);
            return made;
        },
        [](const BulkResult& result) { return result.created; });
    // Fewer channels than asked for: say how many, and why no more.
    if (changed && made.count < request.count) {
        // A band-end stop names the receive upper limit; any other shortfall is told as running
        // out of rows.
        QString why =
            made.refusal == BulkRefusal::BandEnd
                ? BuiltIn(m_context.text, builtin::kFillBandEnd)
                      .arg(made.count)
                      .arg(request.count)
                      .arg(QString::fromStdString(FormatFixed(identity.Limits.RxUpper, 3, 5)))
                : BuiltIn(m_context.text, builtin::kFillRowsEnd).arg(made.count).arg(request.count);
        m_prompter.tell(m_window, why, MessageIcon::Information);
    }
    return changed;
}

} // namespace kpt740
