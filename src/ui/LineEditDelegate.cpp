/*
 * An item delegate that remembers the one FilteredLineEdit it has open and that editor's cell.
 * opened() records them when a subclass creates an editor, and destroyEditor() forgets them.
 * commitOpenEditor() writes that editor's text into the model through setModelData while the
 * editor stays open. Editors of any other type are left untouched by setEditorData and
 * setModelData.
 */
#include "ui/LineEditDelegate.h"

namespace kpt740 {

void LineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<FilteredLineEdit*>(editor)) {
        // The cell's value as it stands: what the editor would refuse from the user is still
        // kept unless the user edits it away.
        edit->showText(index.data(Qt::EditRole).toString());
        edit->selectAll();
    }
}

void LineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* edit = qobject_cast<FilteredLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
    }
}

void LineEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == m_editor) {
        m_editor = nullptr;
        // Forgetting both makes commitOpenEditor report that no editor is open once this one is
        // gone.
        m_index = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool LineEditDelegate::commitOpenEditor(QAbstractItemModel* model) const {
    // The QPointer also turns null if the editor is deleted some other way, and a persistent index
    // turns invalid when its row is removed; either ends the commit.
    if (m_editor == nullptr || !m_index.isValid()) {
        return false;
    }
    setModelData(m_editor, model, m_index);
    return true;
}

FilteredLineEdit* LineEditDelegate::opened(FilteredLineEdit* editor,
                                           const QModelIndex& index) const {
    editor->setAlignment(Qt::AlignCenter);
    editor->setEnterMovesFocus(false);
    m_editor = editor;
    m_index = index;
    emit editorShown(index.row() + 1, index.column());
    return editor;
}

} // namespace kpt740
