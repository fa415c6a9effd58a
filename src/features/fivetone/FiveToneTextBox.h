#pragma once

#include "features/fivetone/FiveToneEditorRules.h"
#include "ui/FilteredLineEdit.h"

namespace kpt740 {

// A text box of the 5-Tone dialogs: a filtered text box whose characters follow one of the
// 5-Tone key rules. `left()` fires when the focus moves to another control of the same window.
class FiveToneTextBox : public FilteredLineEdit {
    Q_OBJECT
public:
    FiveToneTextBox(FiveToneKeyFilter filter, int maxLength, QWidget* parent = nullptr);

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace kpt740
