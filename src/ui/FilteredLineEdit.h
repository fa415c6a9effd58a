#pragma once

#include "ui/TextValidators.h"

#include <QLineEdit>
#include <QString>

class QComboBox;

namespace kpt740 {

// A text box with the program's rules. Its validator (TextRuleValidator) holds every way text
// gets in to the box's filter and limit: typing, Alt and AltGr chords, multi-character key
// events, input methods, Ctrl+V, middle-click paste and drops. Ctrl+C and Ctrl+X do nothing and
// nothing can be dragged out. The whole text is selected on entry, and Enter moves the focus on
// (unless the owner takes Enter itself).
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FilteredLineEdit(CharFilter filter, QWidget* parent = nullptr);

    // The most characters the box takes (0: no limit). An edit that brings in more keeps the
    // characters that came first.
    void setLimit(int limit) { m_validator->setLimit(limit); }
    int limit() const { return m_validator->limit(); }
    // Shows a stored value exactly as it is, characters the box would not take included.
    void showText(const QString& text);

    void setEnterMovesFocus(bool moves) { m_enterMovesFocus = moves; }

signals:
    void focusEntered();
    void focusLeft();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TextRuleValidator* m_validator;
    bool m_enterMovesFocus = true;
};

// Enter in a pick list moves the focus to the next control.
void MoveFocusOnEnter(QComboBox* list);

} // namespace kpt740
