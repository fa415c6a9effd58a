#pragma once

#include "ui/TextValidators.h"

#include <QLineEdit>
#include <QString>
#include <vector>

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

    // Makes `boxes` a row of one-character boxes that spell one text. An accepted character moves
    // the focus on to the next control; a text of several characters (a paste, a drop, an input
    // method) fills the box and those after it. With `typingReplaces` a typed character replaces
    // the box's character even when it is not selected.
    static void MakeCharacterRow(const std::vector<FilteredLineEdit*>& boxes, bool typingReplaces);

signals:
    void focusEntered();
    void focusLeft();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Runs one edit of the user's, then lets a character row pass on what it brought.
    template <class Edit> void userEdit(Edit&& edit);
    void moveFocusOn();

    TextRuleValidator* m_validator;
    bool m_enterMovesFocus = true;
    bool m_inCharacterRow = false;
    bool m_typingReplaces = false;
    FilteredLineEdit* m_nextInRow = nullptr;
};

// Enter in a pick list moves the focus to the next control.
void MoveFocusOnEnter(QComboBox* list);

} // namespace kpt740
