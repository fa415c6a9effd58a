#include "ui/FilteredLineEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace kpt740 {

namespace {

// Copy and cut stay closed: the boxes give nothing away. Paste is an edit like typing and goes
// through the validator.
bool IsCopyOrCut(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        return true;
    }
    // Ctrl+C and Ctrl+X whatever the platform's own copy and cut keys are; an AltGr chord on
    // the same key (Ctrl+Alt) types a character instead.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::ShiftModifier;
    return modifiers == Qt::ControlModifier &&
           (event->key() == Qt::Key_C || event->key() == Qt::Key_X);
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key that types its text, as QLineEdit decides it: Ctrl alone (or with Shift) types nothing.
bool TypesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::ShiftModifier;
    return modifiers != Qt::ControlModifier;
}

// Moves the focus on from a pick list when Enter is pressed in it.
class EnterMovesFocusFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event))) {
            // Tab is what moves the focus on; the list itself has no public way to do it.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

FilteredLineEdit::FilteredLineEdit(CharFilter filter, QWidget* parent)
    : QLineEdit(parent), m_validator(new TextRuleValidator(std::move(filter), this)) {
    setValidator(m_validator);
    // The menu would offer copy and cut; dragging text out would be a cut.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(true);
}

void FilteredLineEdit::showText(const QString& text) {
    m_validator->setPassThrough(true);
    // A stored value keeps its characters, but the box shows no more than it holds.
    setText(limit() > 0 ? text.left(limit()) : text);
    m_validator->setPassThrough(false);
}

void FilteredLineEdit::MakeCharacterRow(const std::vector<FilteredLineEdit*>& boxes,
                                        bool typingReplaces) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        FilteredLineEdit* box = boxes[i];
        box->setLimit(1);
        box->m_inCharacterRow = true;
        box->m_typingReplaces = typingReplaces;
        box->m_nextInRow = i + 1 < boxes.size() ? boxes[i + 1] : nullptr;
    }
}

template <class Edit> void FilteredLineEdit::userEdit(Edit&& edit) {
    m_validator->clearNews();
    edit();
    const int admitted = m_validator->admitted();
    QString rest = m_validator->overflow();
    m_validator->clearNews();
    if (!m_inCharacterRow || admitted == 0) {
        return;
    }
    FilteredLineEdit* last = this;
    // One typed character that finds the box full is not carried over; several characters are
    // spelled on through the boxes of the row.
    if (admitted > 1) {
        while (!rest.isEmpty() && last->m_nextInRow != nullptr) {
            last = last->m_nextInRow;
            last->setText(rest.left(1));
            last->m_validator->clearNews();
            rest.remove(0, 1);
        }
    }
    last->moveFocusOn();
}

void FilteredLineEdit::moveFocusOn() {
    // The next control is found from the window's focus widget, so this box must hold it.
    setFocus(Qt::TabFocusReason);
    focusNextChild();
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event) {
    if (IsCopyOrCut(event)) {
        event->accept();
        return;
    }
    if (IsEnter(event)) {
        event->accept();
        emit enterPressed();
        if (m_enterMovesFocus) {
            focusNextChild();
        }
        return;
    }
    userEdit([this, event] {
        if (m_typingReplaces && TypesText(event)) {
            selectAll();
        }
        QLineEdit::keyPressEvent(event);
    });
}

void FilteredLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    userEdit([this, event] { QLineEdit::inputMethodEvent(event); });
}

void FilteredLineEdit::dropEvent(QDropEvent* event) {
    userEdit([this, event] { QLineEdit::dropEvent(event); });
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection where the platform has one.
    userEdit([this, event] { QLineEdit::mouseReleaseEvent(event); });
}

void FilteredLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click places the cursor after the focus event; select once it has.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            selectAll();
        }
    });
    selectAll();
    emit focusEntered();
}

void FilteredLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLeft();
}

void MoveFocusOnEnter(QComboBox* list) {
    list->installEventFilter(new EnterMovesFocusFilter(list));
}

} // namespace kpt740
