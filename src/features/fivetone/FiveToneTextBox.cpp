#include "features/fivetone/FiveToneTextBox.h"

#include <QFocusEvent>

namespace kpt740 {

namespace {

CharFilter FilterOf(FiveToneKeyFilter filter) {
    return [filter](QChar c) {
        const std::optional<char> taken = filter(c.toLatin1());
        return taken ? QString(QLatin1Char(*taken)) : QString();
    };
}

} // namespace

FiveToneTextBox::FiveToneTextBox(FiveToneKeyFilter filter, int maxLength, QWidget* parent)
    : FilteredLineEdit(FilterOf(filter), parent) {
    setLimit(maxLength);
}

void FiveToneTextBox::focusOutEvent(QFocusEvent* event) {
    FilteredLineEdit::focusOutEvent(event);
    // Another window (a message box, a popup list) taking the focus is not leaving the box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit left();
    }
}

} // namespace kpt740
