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
    QLineEdit::keyPressEvent(event);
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
