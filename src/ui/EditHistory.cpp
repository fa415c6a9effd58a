/*
 * Keeps the workspace's edit history as QUndoStack commands, each holding the whole state before
 * and after its edit. apply and applyDialog prepare an edit from a change; record keeps a change
 * that has already been made. Each pushes an EditCommand when something changed, and push runs
 * that command's first redo while m_applying is set, so only later undo and redo emit
 * configurationChanged. nameOf words each edit in the current language, and retranslate rewords
 * the kept edits after a language switch. The stack's index and availability signals are all
 * forwarded as historyChanged.
 */
#include "ui/EditHistory.h"

#include "core/ChannelCells.h"
#include "core/CsvNotes.h"
#include "files/Workspace.h"
#include "ui/BuiltInTexts.h"
#include "ui/ChannelBulkTexts.h"
#include "ui/Localisation.h"

#include <QUndoCommand>

namespace kpt740 {

// One kept edit. Its first redo is the edit itself: pushing it applies the prepared state.
class EditCommand final : public QUndoCommand {
public:
    // The name is worded once here, in the language of the moment; retranslate rewrites it later.
    EditCommand(EditHistory& history, Edit edit) : m_history(history), m_edit(std::move(edit)) {
        setText(m_history.nameOf(m_edit.name));
    }
    void redo() override { m_history.restore(m_edit.after); }
    // Undo restores the whole before-state rather than reversing the change step by step.
    void undo() override { m_history.restore(m_edit.before); }
    const EditName& name() const { return m_edit.name; }

private:
    EditHistory& m_history;
    Edit m_edit;
};

namespace {

const BuiltInText& FieldNameText(ChannelField field) {
    using namespace builtin;
    switch (field) {
    case ChannelField::Power:
        return kFieldPower;
    case ChannelField::Bandwidth:
        return kFieldBandwidth;
    case ChannelField::Step:
        return kFieldStep;
    case ChannelField::DecodeTone:
        return kFieldDecodeTone;
    case ChannelField::EncodeTone:
        return kFieldEncodeTone;
    case ChannelField::ScanSkip:
        return kFieldScanSkip;
    case ChannelField::Signalling:
        return kFieldSignalling;
    }
    // This line is reached only by a value outside the listed fields, which falls back to the
    // power name.
    return kFieldPower;
}

} // namespace

EditHistory::EditHistory(Workspace& workspace, const LanguageText& text, QObject* parent)
    : QObject(parent), m_workspace(workspace), m_text(text) {
    connect(&m_stack, &QUndoStack::indexChanged, this, &EditHistory::historyChanged);
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &EditHistory::historyChanged);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &EditHistory::historyChanged);
}

bool EditHistory::apply(EditName name, const std::function<void(EditState&)>& change) {
    std::optional<Edit> edit = PrepareEdit(m_workspace, name, change);
    // An empty result means nothing is kept, and the caller gets false.
    if (!edit) {
        return false;
    }
    // The caller redraws what its edit touched; undo and redo redraw everything.
    m_applying = true;
    // push calls redo at once, which restores the prepared after-state. m_applying must be set
    // around it, or that restore would emit configurationChanged and everything would be redrawn.
    m_stack.push(new EditCommand(*this, std::move(*edit)));
    m_applying = false;
    return true;
}

bool EditHistory::applyDialog(EditName name, const std::function<bool(Workspace& copy)>& run) {
    Workspace copy = m_workspace;
    const bool accepted = run(copy);
    // Where the book was last imported from or exported to is no part of the configuration: it
    // is remembered whether or not the dialog is accepted.
    m_workspace.BookFileName = copy.BookFileName;
    EditState after = CurrentEditState(copy);
    if (!accepted) {
        return false;
    }
    // The copy's whole state becomes the after-state; as with apply, an OK that changed nothing
    // returns false and keeps nothing.
    return apply(name, [&after](EditState& state) { state = std::move(after); });
}

void EditHistory::record(EditName name, EditState before) {
    Edit edit{name, std::move(before), CurrentEditState(m_workspace)};
    // The workspace already holds the change, so before is compared with its current state, and an
    // identical pair is dropped. Pushing then redoes onto the state the workspace already has.
    if (SameEditState(edit.before, edit.after)) {
        return;
    }
    m_applying = true;
    m_stack.push(new EditCommand(*this, std::move(edit)));
    m_applying = false;
}

void EditHistory::clear() {
    m_stack.clear();
    emit historyChanged();
}

void EditHistory::restore(const EditState& state) {
    RestoreEditState(m_workspace, state);
    // m_applying is set during the first redo of apply and record, when the caller draws its own
    // change.
    if (!m_applying) {
        emit configurationChanged();
    }
}

QString EditHistory::nameOf(const EditName& name) const {
    using namespace builtin;
    const auto text = [this](const BuiltInText& builtIn) { return BuiltIn(m_text, builtIn); };
    // The channel as the grid labels it: 0-199, PA, PB, VFO.
    const auto channel = [&name] { return QString::fromStdString(ChannelLabel(name.position)); };
    switch (name.kind) {
    case EditKind::EditChannel:
        return text(kEditChannelEdit).arg(channel());
    case EditKind::CutChannel:
        return text(kEditCutChannel).arg(channel());
    case EditKind::PasteChannel:
        return text(kEditPasteChannel).arg(channel());
    case EditKind::DeleteChannel:
        return text(kEditDeleteChannel).arg(channel());
    case EditKind::EditOption:
        return text(kEditOption);
    case EditKind::EditDtmf:
        return text(kEditDtmf);
    case EditKind::EditTwoTone:
        return text(kEditTwoTone);
    case EditKind::EditFiveTone:
        return text(kEditFiveTone);
    case EditKind::EditScan:
        return text(kEditScan);
    case EditKind::EditAlert:
        return text(kEditAlert);
    case EditKind::EditBook:
        return text(kEditBook);
    case EditKind::ImportBook:
        return text(kEditImportBook);
    case EditKind::ImportChannels:
        return text(kEditImportChannels);
    case EditKind::ChangeBand:
        return text(kEditChangeBand);
    case EditKind::ReadRadio:
        return text(kEditReadRadio);
    case EditKind::Repair:
        return text(kEditRepair);
    case EditKind::DeleteChannels:
        return text(kEditDeleteChannels).arg(name.count);
    case EditKind::MoveChannelsUp:
        return text(kEditMoveChannelsUp);
    case EditKind::MoveChannelsDown:
        return text(kEditMoveChannelsDown);
    case EditKind::InsertFreeSlot:
        return text(kEditInsertFreeSlot).arg(channel());
    case EditKind::SortChannelsByFrequency:
        return text(kEditSortByFrequency).arg(name.count);
    case EditKind::SortChannelsByName:
        return text(kEditSortByName).arg(name.count);
    case EditKind::SetChannelField:
        // The field name goes first and the count second; for example, power on 5 channels gives
        // "Set power on 5 channels".
        return text(kEditSetField).arg(text(FieldNameText(name.field))).arg(name.count);
    case EditKind::FillChannels:
        return text(kEditFillChannels).arg(name.count);
    }
    // This line is reached only for a kind outside the listed ones, and the edit then shows no
    // name.
    return {};
}

QString EditHistory::undoText() const {
    const QString word = BuiltIn(m_text, builtin::kUndo);
    // For example, this gives "&Undo Edit channel 12" when there is an edit to undo, and just
    // "&Undo" otherwise.
    return m_stack.canUndo() ? word + QLatin1Char(' ') + m_stack.undoText() : word;
}

QString EditHistory::redoText() const {
    const QString word = BuiltIn(m_text, builtin::kRedo);
    return m_stack.canRedo() ? word + QLatin1Char(' ') + m_stack.redoText() : word;
}

void EditHistory::retranslate() {
    for (int i = 0; i < m_stack.count(); ++i) {
        // The stack hands its commands out read-only; only their texts change here.
        auto* command = const_cast<QUndoCommand*>(m_stack.command(i));
        if (auto* edit = dynamic_cast<EditCommand*>(command)) {
            command->setText(nameOf(edit->name()));
        }
    }
    // historyChanged is emitted once after all renaming, so the undo and redo menu texts are
    // rebuilt.
    emit historyChanged();
}

} // namespace kpt740
