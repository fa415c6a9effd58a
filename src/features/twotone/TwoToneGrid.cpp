/*
 * Provides the model, delegate and view of the 2-Tone entry grid. Grid rows count from 1, with row
 * 0 the header, while model rows count from 0, so the code adds and subtracts one when it crosses
 * between them. The model keeps the display texts of each entry in m_cells and passes every edit
 * to CommitEntryCell on the entries it references. The delegate opens filtered line editors and
 * turns Enter into moveRequested, which the view answers by making that cell current. In
 * currentChanged the view may redirect a move to the cell CellToEnter picks.
 */
#include "features/twotone/TwoToneGrid.h"

#include "ui/GridLook.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace kpt740 {

namespace {

// The most characters the tone editor and the name editor accept.
constexpr int kToneEditorLength = 6;
constexpr int kNameEditorLength = 7;

// Each byte becomes the character with the same code, and the explicit size keeps any zero bytes
// inside the text.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Returning an empty string drops the typed character; a character ToneKey passes is kept.
QString ToneEditorCharacter(QChar c) {
    return ToneKey(c.unicode()) == KeyVerdict::Pass ? QString(c) : QString();
}

QString NameEditorCharacter(QChar c) {
    return EntryNameKey(c.unicode()) == KeyVerdict::Pass ? QString(c) : QString();
}

} // namespace

TwoToneEntryModel::TwoToneEntryModel(Entries& entries, QObject* parent)
    : QAbstractTableModel(parent), m_entries(entries) {}

// Signals every column's header as changed, so captions set after the view exists are redrawn.
void TwoToneEntryModel::setHeaders(std::array<QString, kColumns> headers) {
    m_headers = std::move(headers);
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

// All rows are refilled between beginResetModel and endResetModel, so attached views discard what
// they had and read every cell again.
void TwoToneEntryModel::showAll() {
    beginResetModel();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const auto texts = EntryRowTexts(m_entries[i]);
        for (std::size_t c = 0; c < texts.size(); ++c) {
            m_cells[i][c] = Latin1(texts[c]);
        }
    }
    endResetModel();
}

bool TwoToneEntryModel::column1Empty(int gridRow) const {
    return cellText(gridRow, kTone1Column).isEmpty();
}

// Row 0 (the header), rows outside the entry range and bad columns give empty text. Column 0 is
// computed, not stored: grid row 5 shows "4". m_cells leaves out that column, hence the column -
// 1.
QString TwoToneEntryModel::cellText(int gridRow, int column) const {
    if (gridRow < kEntryFirstRow || gridRow > kEntryLastRow || column < 0 || column >= kColumns) {
        return {};
    }
    if (column == 0) {
        return QString::number(gridRow - 1);
    }
    return m_cells[static_cast<std::size_t>(gridRow - 1)][static_cast<std::size_t>(column - 1)];
}

// A flat table: no index has children, and the top level has one row per entry.
int TwoToneEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTwoToneEntryCount;
}

int TwoToneEntryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant TwoToneEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return cellText(index.row() + 1, index.column());
    }
    // Every role other than display and edit goes to the shared grid styling, with the model row
    // turned into its grid row.
    return gridlook::CellStyle(index.row() + 1, index.column(), role);
}

QVariant TwoToneEntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_headers[static_cast<std::size_t>(section)];
    }
    return gridlook::HeaderStyle(role);
}

Qt::ItemFlags TwoToneEntryModel::flags(const QModelIndex& index) const {
    // The number column has no flags, so it can be neither selected nor edited.
    if (!index.isValid() || index.column() == 0) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Only edits in the tone and name columns are accepted. The typed text goes to CommitEntryCell as
// Latin-1 bytes, and the cell then shows the text the commit returns, which may differ from what
// was typed.
bool TwoToneEntryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0) {
        return false;
    }
    const auto row = static_cast<std::size_t>(index.row());
    const CellCommit commit =
        CommitEntryCell(m_entries[row], index.column(), value.toString().toLatin1().toStdString());
    m_cells[row][static_cast<std::size_t>(index.column() - 1)] = Latin1(commit.text);
    // When the commit clears the row, the second-tone and name texts are emptied as well. The
    // changed range then runs from the first tone to the name, so all three cells repaint.
    if (commit.rowCleared) {
        m_cells[row][kTone2Column - 1].clear();
        m_cells[row][kNameColumn - 1].clear();
        emit dataChanged(this->index(index.row(), kTone1Column),
                         this->index(index.row(), kNameColumn));
    } else {
        emit dataChanged(index, index);
    }
    return true;
}

QWidget* TwoToneEntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                            const QModelIndex& index) const {
    // The name column gets the name editor; every other editable column gets the tone editor.
    const bool name = index.column() == kNameColumn;
    auto* editor = new FilteredLineEdit(name ? NameEditorCharacter : ToneEditorCharacter, parent);
    editor->setObjectName(name ? QStringLiteral("NameEditor") : QStringLiteral("ToneEditor"));
    editor->setLimit(name ? kNameEditorLength : kToneEditorLength);
    return opened(editor, index);
}

// With no open editor, or no valid index for it, the default GridCell is returned. Otherwise the
// model row is turned into its grid row.
GridCell TwoToneEntryDelegate::openCell() const {
    const QModelIndex index = openIndex();
    if (openEditor() == nullptr || !index.isValid()) {
        return {};
    }
    return {index.row() + 1, index.column()};
}

bool TwoToneEntryDelegate::eventFilter(QObject* object, QEvent* event) {
    // Only key presses aimed at the open editor are handled here; Return and keypad Enter behave
    // the same.
    if (event->type() == QEvent::KeyPress && object == openEditor()) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const GridCell cell = openCell();
            // The next cell comes from the name rule or the tone rule; the tone rule also weighs
            // the text being typed.
            const GridCell next =
                cell.column == kNameColumn
                    ? CellAfterNameEditorEnter(cell)
                    : CellAfterToneEditorEnter(cell, openEditor()->text().toLatin1().toStdString());
            // Entering the next cell commits this one.
            emit moveRequested(next.row, next.column);
            // Returning true consumes the key, so the base delegate does not handle this Enter as
            // well.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

TwoToneEntryView::TwoToneEntryView(TwoToneEntryModel* model, TwoToneEntryDelegate* delegate,
                                   QWidget* parent)
    : QTableView(parent), m_model(model), m_delegate(delegate) {
    setModel(model);
    setItemDelegate(delegate);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens an editor whenever a cell becomes current, which is how enterCell and
    // moveRequested open the next cell.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    connect(delegate, &TwoToneEntryDelegate::moveRequested, this, &TwoToneEntryView::enterCell);
    // Any change of the vertical scroll position, by wheel or by bar, commits the open editor.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { m_delegate->commitOpenEditor(m_model); });
}

void TwoToneEntryView::enterCell(int gridRow, int column) {
    // Turns the grid row into a model row; the change then passes through currentChanged below,
    // which may redirect it.
    setCurrentIndex(m_model->index(gridRow - 1, column));
}

void TwoToneEntryView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!m_redirecting && current.isValid()) {
        const GridCell target{current.row() + 1, current.column()};
        const FilteredLineEdit* editor = m_delegate->openEditor();
        const std::string editorText =
            editor != nullptr ? editor->text().toLatin1().toStdString() : std::string();
        // CellToEnter decides from the target cell, whether the target row's first tone is empty,
        // the open editor's cell and that editor's text.
        const GridCell entered = CellToEnter(target, m_model->column1Empty(target.row),
                                             m_delegate->openCell(), editorText);
        if (entered != target) {
            // The cell left is still `previous`: its editor is committed on the way.
            m_redirecting = true;
            m_redirectFrom = previous;
            // The nested call reaches the base class with m_redirectFrom as its previous cell, so
            // the editor of the cell actually left is dealt with. The return then skips the base
            // call for the target that was never entered.
            selectionModel()->setCurrentIndex(m_model->index(entered.row - 1, entered.column),
                                              QItemSelectionModel::ClearAndSelect);
            m_redirecting = false;
            return;
        }
    }
    QTableView::currentChanged(current, m_redirecting ? QModelIndex(m_redirectFrom) : previous);
}

} // namespace kpt740
