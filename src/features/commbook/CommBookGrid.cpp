/*
 * Presents the communication book as a Qt table model and supplies the in-place line editor for
 * its cells. CommBookModel keeps a reference to the book it is given, so every read in data and
 * every write in setData goes straight to that book. Texts cross between the book's byte strings
 * and Qt strings through the two Latin-1 helpers below. setData hands each edited text to
 * CommitCallId or CommitBookName, which apply the cell's commit rules, and then reports the
 * change. The delegate builds a filtered editor whose character filter and length limit depend on
 * the column, and it turns Enter into a commit followed by a move to the next cell.
 */
#include "features/commbook/CommBookGrid.h"

#include "core/FixedText.h"
#include "features/commbook/CommBookEditing.h"
#include "ui/FilteredLineEdit.h"
#include "ui/GridLook.h"

#include <QKeyEvent>

namespace kpt740 {

namespace {

// Book texts are single-byte characters; codes 128-255 (such as 0xFF from blank radio
// memory) show as their Latin-1 characters and go back unchanged.
QString BookText(const std::string& text) {
    // Each byte becomes one character. The size is passed explicitly, so a text of n bytes gives
    // exactly n characters, embedded zero bytes included.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// This is the reverse of BookText: each character becomes one byte again, so a byte read from the
// book comes back unchanged after an edit that did not touch it.
std::string BookBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

} // namespace

CommBookModel::CommBookModel(CommBook& book, QObject* parent)
    : QAbstractTableModel(parent), m_book(book) {}

void CommBookModel::setHeaders(std::array<QString, kColumns> headers) {
    m_headers = std::move(headers);
    // The headers are replaced as a whole, so all three columns are reported as changed.
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

// An empty reset makes attached views query every cell again. The model keeps no copy of its own
// to refresh, because data reads the book on each call.
void CommBookModel::showAll() {
    beginResetModel();
    endResetModel();
}

int CommBookModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, so the table is flat: one model row per book entry,
    // and model row 5 is book entry 5.
    return parent.isValid() ? 0 : static_cast<int>(kCommBookEntries);
}

int CommBookModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CommBookModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const CommBookEntry& entry = m_book[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
        case kNumberColumn:
            // The entry number is derived from the row and never stored, e.g. model row 7 shows
            // "7".
            return QString::number(index.row());
        case kCallIdColumn:
            return BookText(entry.callId.value());
        default:
            return BookText(entry.name.value());
        }
    }
    // The style helpers count the header as grid row 0, hence the +1: model row 0 is styled as
    // grid row 1.
    return gridlook::CellStyle(index.row() + 1, index.column(), role);
}

QVariant CommBookModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections 0 to 2 have headers. Vertical headers and out-of-range sections get
    // an empty variant.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_headers[static_cast<std::size_t>(section)];
    }
    return gridlook::HeaderStyle(role);
}

Qt::ItemFlags CommBookModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.column() == kNumberColumn) {
        // The number column is a fixed header: it cannot be entered.
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Refuses non-edit roles and the number column. It returns true once the commit rule has run,
// whatever part of the text that rule kept.
bool CommBookModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == kNumberColumn) {
        return false;
    }
    CommBookEntry& entry = m_book[static_cast<std::size_t>(index.row())];
    const std::string text = BookBytes(value.toString());
    if (index.column() == kCallIdColumn) {
        CommitCallId(entry, text);
    } else {
        CommitBookName(entry, text);
    }
    // The signal follows the commit, so the view reads the entry again as the rule left it.
    emit dataChanged(index, index);
    return true;
}

QWidget* CommBookDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& index) const {
    // The number column never gets here because flags makes it non-editable, so any column other
    // than call ID gets the name rules.
    const bool callId = index.column() == CommBookModel::kCallIdColumn;
    auto* editor = new FilteredLineEdit(
        [callId](QChar c) {
            // The column's key function maps one typed character to the character kept, or to '\0'
            // to drop it. A dropped key yields an empty string, so nothing is inserted.
            const char typed = c.toLatin1();
            const char kept = callId ? CallIdKey(typed) : BookNameKey(typed);
            return kept == '\0' ? QString() : QString(QLatin1Char(kept));
        },
        parent);
    editor->setObjectName(QStringLiteral("BookEditor"));
    // The limit is the byte size of the target field in the entry.
    editor->setLimit(static_cast<int>(callId ? kCallIdSize : kBookNameSize));
    return opened(editor, index);
}

bool CommBookDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter commit the text and close with EditNextItem, so the view moves on as it
        // does for Tab. Returning true keeps the key from reaching the editor or the view.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* editor = qobject_cast<QWidget*>(object)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
    }
    // All other events keep the base delegate's handling.
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace kpt740
