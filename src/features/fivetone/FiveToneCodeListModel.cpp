/*
 * A table model over the five-tone codes of a working settings record, with a delegate and a view
 * for editing it in place. The model keeps shown cell texts in m_rows: showRows fills them from
 * the working codes, each setData commits one cell back into both the row and the stored code, and
 * saveRows writes all rows back. The delegate creates a text box or list per column and reports
 * Enter with the editor's row and column. The view tracks the open editor, commits it on scrolling
 * and moves the current cell on Enter, which opens the next editor.
 */
#include "features/fivetone/FiveToneCodeListModel.h"

#include "features/fivetone/FiveToneStandards.h"
#include "features/fivetone/FiveToneTextBox.h"
#include "ui/Localisation.h"

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace kpt740 {

namespace {

constexpr int kCodeCount = static_cast<int>(kFiveToneListCodeCount);
constexpr int kCodeBoxLength = 40;
constexpr int kNameBoxLength = 7;
// Column widths in twips, converted to pixels for the view in setCodeModel.
constexpr std::array<int, kFiveToneCodeListColumns> kColumnTwips = {400,  1200, 4300,
                                                                    1600, 1800, 1050};
constexpr int kHeaderTwips = 500;
// Property names that tag each editor with its cell, so eventFilter can report which cell got
// Enter.
constexpr char kRowProperty[] = "codeRow";
constexpr char kColumnProperty[] = "codeColumn";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Names are single bytes, shown as their Latin-1 characters and given back unchanged; the code
// cell of a special call holds a text of the language file.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Fills the caller's scratch string and returns it, so data() builds its QVariant while that local
// is still alive. Column 0 is answered by data() itself.
const QString& CellOf(const FiveToneCodeRow& row, int column, QString& scratch) {
    switch (column) {
    case 1:
        scratch = Q(row.kind);
        break;
    case kFiveToneCodeColumn:
        scratch = Q(row.code);
        break;
    case kFiveToneStandardColumn:
        scratch = Q(row.standard);
        break;
    case kFiveToneDurationColumn:
        scratch = Q(row.duration);
        break;
    case kFiveToneNameColumn:
        scratch = Latin1(row.name);
        break;
    default:
        scratch.clear();
        break;
    }
    return scratch;
}

} // namespace

FiveToneCodeListModel::FiveToneCodeListModel(FiveToneSettings& working,
                                             std::function<std::string()> ownId,
                                             FiveToneRowTexts texts, QStringList headers,
                                             QObject* parent)
    : QAbstractTableModel(parent), m_working(working), m_ownId(std::move(ownId)),
      m_texts(std::move(texts)), m_headers(std::move(headers)) {}

int FiveToneCodeListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: valid parents have no children.
    return parent.isValid() ? 0 : kCodeCount;
}

int FiveToneCodeListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFiveToneCodeListColumns;
}

QVariant FiveToneCodeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= kCodeCount) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (index.column() == 0) {
            // Column 0 shows the row number, counted from zero.
            return QString::number(index.row());
        }
        QString text;
        return CellOf(row(index.row()), index.column(), text);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == 0) {
            return QColor(0, 0, 255);
        }
        return {};
    default:
        return {};
    }
}

QVariant FiveToneCodeListModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
    case Qt::DisplayRole:
        return m_headers.at(section);
    case Qt::ForegroundRole:
        return QColor(0, 0, 155);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags FiveToneCodeListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // The number and kind columns are fixed, like a grid's fixed columns.
    if (index.column() < kFiveToneCodeColumn) {
        // Columns before the code column can be neither selected nor edited.
        return Qt::ItemIsEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell becomes editable only when CodeCellOpensEditor allows it for its row.
    if (CodeCellOpensEditor(row(index.row()), index.column())) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool FiveToneCodeListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() < kFiveToneCodeColumn) {
        return false;
    }
    const auto code = static_cast<std::size_t>(index.row());
    FiveToneCodeRow& cells = m_rows.at(code);
    FiveToneCode& stored = m_working.codes.at(code);
    // Names go through Latin-1 so each character stays one byte, matching how CellOf shows them;
    // other cells are taken as UTF-8.
    const std::string text = index.column() == kFiveToneNameColumn
                                 ? value.toString().toLatin1().toStdString()
                                 : value.toString().toStdString();
    switch (index.column()) {
    case kFiveToneCodeColumn:
        cells.code = CommitCodeCell(text, m_ownId(), stored);
        break;
    case kFiveToneStandardColumn:
        // The standard is committed by list index, which setModelData passes as an int.
        CommitStandardCell(value.toInt(), cells, stored);
        break;
    case kFiveToneDurationColumn:
        CommitDurationCell(text, cells, stored);
        break;
    default:
        // Any other column from the code column on is treated as the name.
        CommitNameCell(text, cells, stored);
        break;
    }
    // The whole row is reported because a commit gets the full row of cells, not just the edited
    // one.
    rowChanged(index.row());
    return true;
}

void FiveToneCodeListModel::showRows() {
    beginResetModel();
    // Reads the own ID once for all rows; the reset tells the view to reload everything.
    const std::string ownId = m_ownId();
    for (std::size_t code = 0; code < m_rows.size(); ++code) {
        m_rows[code] = ShowCodeRow(m_working.codes[code], ownId, m_texts);
    }
    endResetModel();
}

// Writes every shown row back into the working codes without emitting any signal.
void FiveToneCodeListModel::saveRows() {
    const std::string ownId = m_ownId();
    for (std::size_t code = 0; code < m_rows.size(); ++code) {
        SaveCodeRow(m_rows[code], ownId, m_working.codes[code]);
    }
}

void FiveToneCodeListModel::setDurationCell(int code, const QString& text) {
    if (code < 0 || code >= kCodeCount) {
        return;
    }
    m_rows[static_cast<std::size_t>(code)].duration = text.toStdString();
    // Only this cell: a wider range would reload the standard editor open on the same row.
    const QModelIndex cell = index(code, kFiveToneDurationColumn);
    emit dataChanged(cell, cell);
}

void FiveToneCodeListModel::resetSpecialCall(int code) {
    if (code < 0 || code >= kCodeCount) {
        return;
    }
    FiveToneCode& stored = m_working.codes[static_cast<std::size_t>(code)];
    // Clears the stored digits and the kind and code cells, leaving standard, duration and name as
    // they are.
    stored.digitCount = 0;
    stored.digits = "";
    FiveToneCodeRow& cells = m_rows[static_cast<std::size_t>(code)];
    cells.kind.clear();
    cells.code.clear();
    rowChanged(code);
}

void FiveToneCodeListModel::applySpecialCall(int code, FiveToneCallType type, const std::string& id,
                                             char separator, const std::string& message) {
    if (code < 0 || code >= kCodeCount) {
        return;
    }
    // Writes both the stored code and its shown row, then reports the row.
    ApplySpecialCallToCode(type, id, separator, message, m_ownId(), m_texts,
                           m_working.codes[static_cast<std::size_t>(code)],
                           m_rows[static_cast<std::size_t>(code)]);
    rowChanged(code);
}

std::vector<std::array<QString, kFiveToneCodeListColumns>>
FiveToneCodeListModel::shownRows() const {
    std::vector<std::array<QString, kFiveToneCodeListColumns>> rows;
    // Reads through data(), so column 0 holds the row number, just as the view shows it.
    for (int r = 0; r < kCodeCount; ++r) {
        std::array<QString, kFiveToneCodeListColumns> cells;
        for (int c = 0; c < kFiveToneCodeListColumns; ++c) {
            cells[static_cast<std::size_t>(c)] = data(index(r, c), Qt::DisplayRole).toString();
        }
        rows.push_back(cells);
    }
    return rows;
}

void FiveToneCodeListModel::rowChanged(int code) {
    emit dataChanged(index(code, 0), index(code, kFiveToneCodeListColumns - 1));
}

// ---- Delegate -------------------------------------------------------------------------------

QWidget* FiveToneCodeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    // Only the code, standard, duration and name columns get editors; any other column returns no
    // editor.
    QWidget* editor = nullptr;
    switch (index.column()) {
    case kFiveToneCodeColumn: {
        auto* box = new FiveToneTextBox(&FiveToneHexDigitKey, kCodeBoxLength, parent);
        // The box does not move the focus on Enter; the delegate's eventFilter reports Enter and
        // the view moves on.
        box->setEnterMovesFocus(false);
        box->setObjectName(QStringLiteral("CodeEditor"));
        editor = box;
        break;
    }
    case kFiveToneStandardColumn: {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("StandardEditor"));
        for (const std::string_view name : FiveToneStandardNames()) {
            list->addItem(Q(name));
        }
        const int row = index.row();
        // createEditor is const, but the choice is reported by this delegate's own signal.
        auto* self = const_cast<FiveToneCodeDelegate*>(this);
        connect(list, &QComboBox::activated, self,
                [self, row](int standard) { emit self->standardChosen(row, standard); });
        editor = list;
        break;
    }
    case kFiveToneDurationColumn: {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("DurationEditor"));
        for (const std::string_view item : FiveToneDurationItems()) {
            list->addItem(Q(item));
        }
        editor = list;
        break;
    }
    case kFiveToneNameColumn: {
        auto* box = new FiveToneTextBox(&FiveToneCodeNameKey, kNameBoxLength, parent);
        box->setEnterMovesFocus(false);
        box->setObjectName(QStringLiteral("NameEditor"));
        editor = box;
        break;
    }
    default:
        return nullptr;
    }
    // Read back by eventFilter to report the cell.
    editor->setProperty(kRowProperty, index.row());
    editor->setProperty(kColumnProperty, index.column());
    return editor;
}

void FiveToneCodeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // An empty or unknown cell opens the list on its first item.
        list->setCurrentIndex(std::max(0, list->findText(text)));
    } else if (auto* box = qobject_cast<FilteredLineEdit*>(editor)) {
        // The cell as it stands, even what the box would not take from the user.
        box->showText(text);
        // Selecting all means typing replaces the shown text.
        box->selectAll();
    }
}

void FiveToneCodeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (index.column() == kFiveToneStandardColumn) {
            // The standard column stores a list position; the duration stores the item's text.
            model->setData(index, list->currentIndex());
        } else {
            model->setData(index, list->currentText());
        }
    } else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, box->text());
    }
}

bool FiveToneCodeDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows Enter, so the base delegate does not commit and close the editor
        // itself. The flag is true only for an empty text box; lists always send false.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const auto* box = qobject_cast<QLineEdit*>(object);
            emit enterPressed(object->property(kRowProperty).toInt(),
                              object->property(kColumnProperty).toInt(),
                              box != nullptr && box->text().isEmpty());
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---- View -----------------------------------------------------------------------------------

FiveToneCodeListView::FiveToneCodeListView(QWidget* parent)
    : QTableView(parent), m_delegate(new FiveToneCodeDelegate(this)) {
    setItemDelegate(m_delegate);
    // CurrentChanged opens an editor whenever the current cell moves, which moveOnEnter relies on.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    connect(m_delegate, &FiveToneCodeDelegate::enterPressed, this,
            &FiveToneCodeListView::moveOnEnter);
    // Scrolling takes the editor away from its cell: commit it and hide it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FiveToneCodeListView::commitOpenEditor);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FiveToneCodeListView::commitOpenEditor);
}

void FiveToneCodeListView::setCodeModel(FiveToneCodeListModel* model) {
    setModel(model);
    for (int column = 0; column < kFiveToneCodeListColumns; ++column) {
        setColumnWidth(column, TwipsToPixels(this, kColumnTwips[static_cast<std::size_t>(column)]));
    }
    horizontalHeader()->setFixedHeight(TwipsToPixels(this, kHeaderTwips));
}

QWidget* FiveToneCodeListView::openEditor() const {
    // m_editIndex is kept only while the editor widget still exists.
    return m_editIndex.isValid() ? indexWidget(m_editIndex) : nullptr;
}

int FiveToneCodeListView::editRow() const {
    // Counted from one, so 0 means no editor is open: row 4 gives 5.
    return openEditor() != nullptr ? m_editIndex.row() + 1 : 0;
}

// Also 0 when none is open; column 0 never gets an editor anyway.
int FiveToneCodeListView::editColumn() const {
    return openEditor() != nullptr ? m_editIndex.column() : 0;
}

void FiveToneCodeListView::commitOpenEditor() {
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void FiveToneCodeListView::enterCell(const QModelIndex& index) {
    // Setting the current cell may already open an editor through CurrentChanged, so edit is
    // called only if none is open.
    if (currentIndex() != index) {
        setCurrentIndex(index);
    }
    if (openEditor() == nullptr) {
        edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    }
}

bool FiveToneCodeListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QTableView::edit(index, trigger, event);
    // Records the cell only when an editor widget really exists, and gives that widget the focus.
    if (editing && indexWidget(index) != nullptr) {
        m_editIndex = index;
        indexWidget(index)->setFocus();
    }
    return editing;
}

void FiveToneCodeListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Forgets the cell only when the open editor itself is closing.
    if (editor == openEditor()) {
        m_editIndex = QPersistentModelIndex();
    }
    QTableView::closeEditor(editor, hint);
}

void FiveToneCodeListView::moveOnEnter(int row, int column, bool emptyText) {
    // Wraps around: the last row goes on to row 0.
    const int nextRow = (row + 1) % static_cast<int>(kFiveToneListCodeCount);
    QModelIndex target;
    switch (column) {
    case kFiveToneCodeColumn:
        // An empty code goes on to the next row's code; otherwise it goes to the standard of the
        // same row.
        target = emptyText ? model()->index(nextRow, kFiveToneCodeColumn)
                           : model()->index(row, kFiveToneStandardColumn);
        break;
    case kFiveToneStandardColumn:
        target = model()->index(row, kFiveToneDurationColumn);
        break;
    default:
        // The duration and name editors go on to the code of the next row.
        target = model()->index(nextRow, kFiveToneCodeColumn);
        break;
    }
    // Moving the current cell makes the view commit and close the old editor, and the
    // CurrentChanged trigger opens one on the target.
    setCurrentIndex(target);
}

} // namespace kpt740
