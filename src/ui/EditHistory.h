#pragma once

#include "files/Edits.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

namespace kpt740 {

class LanguageText;
class Workspace;

// The undo history of the working configuration: every edit goes through apply(), which
// prepares it in the model (repairs included) and keeps it on a QUndoStack whose commands
// restore the state before or after the edit. Whether the configuration counts as modified
// stays the comparison with its saved copy, so undoing back to a saved state needs no flag.
class EditHistory final : public QObject {
    Q_OBJECT
public:
    EditHistory(Workspace& workspace, const LanguageText& text, QObject* parent = nullptr);

    // Applies the named edit; false when it changed nothing (then nothing is kept).
    bool apply(EditName name, const std::function<void(EditState&)>& change);
    // Runs a dialog on its own copy of the workspace: what it changed in the copy becomes one
    // named edit when `run` reports OK. The working configuration is not touched while the
    // dialog is open, so Cancel leaves nothing behind (not even a correction the dialog made
    // while loading). True when the edit changed something.
    bool applyDialog(EditName name, const std::function<bool(Workspace& copy)>& run);
    // Keeps a change that was made before it could be prepared (a read from the radio, which
    // replaces the configuration when the transfer ends): undo gives back `before`.
    void record(EditName name, EditState before);
    // After New and Open: the history starts again.
    void clear();

    QUndoStack& stack() { return m_stack; }
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    void undo() { m_stack.undo(); }
    void redo() { m_stack.redo(); }

    // The edit's name in the current language ("Edit channel 12").
    QString nameOf(const EditName& name) const;
    // The menu texts ("Undo Edit channel 12"); the plain word when there is nothing to undo.
    QString undoText() const;
    QString redoText() const;
    // After a language change: the kept edits are named anew.
    void retranslate();

signals:
    // Undo or redo replaced the working configuration: redraw everything.
    void configurationChanged();
    // The menu texts or the undo/redo availability changed.
    void historyChanged();

private:
    friend class EditCommand;
    void restore(const EditState& state);

    Workspace& m_workspace;
    const LanguageText& m_text;
    QUndoStack m_stack;
    bool m_applying = false;
};

} // namespace kpt740
