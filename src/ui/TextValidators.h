#pragma once

#include <QSet>
#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace kpt740 {

// What a box makes of a printable character (codes 32-126): the character it keeps (the same
// one, or its capital), or an empty text when the box refuses it. Characters outside 32-126
// never get that far: no box takes them.
using CharFilter = std::function<QString(QChar)>;

// The character filters several boxes share.
QString DigitsOnly(QChar c);
// Frequencies and tones: digits and ".".
QString ToneCharacters(QChar c);
// Any printable character.
QString AnyPrintable(QChar c);

// The validator behind every text box of the program. It sees each edit of its box, whatever
// brought the text in (a key, an input method, a paste, a drop), and applies the box's filter to
// the characters that edit brought: refused ones are dropped, the rest kept as the filter maps
// them, and what no longer fits the limit is cut from the end of what came in. An edit of which
// nothing is left is refused as a whole, so a refused key typed over a selection leaves the
// selected text alone. Characters the box held before the edit stay as they are: a stored value
// shown in the box (passThrough) is never changed behind the user's back.
class TextRuleValidator final : public QValidator {
public:
    TextRuleValidator(CharFilter filter, QLineEdit* box);

    // The most characters the box takes from an edit; 0 for no limit.
    void setLimit(int limit) { m_limit = limit; }
    int limit() const { return m_limit; }
    // While set, every text passes as it is: the box is showing a stored value.
    void setPassThrough(bool passThrough) { m_passThrough = passThrough; }

    State validate(QString& input, int& pos) const override;

private:
    QString admit(QChar c) const;
    void remember(const QString& text);

    CharFilter m_filter;
    int m_limit = 0;
    bool m_passThrough = false;
    // The box's text before the edit being validated, and every text it has held: undo and
    // redo only go back to those, so they pass even when they hold a stored value's characters.
    QString m_previous;
    QSet<QString> m_held;
    // The text validate last made of an edit; QLineEdit validates it once more on setting it.
    mutable QString m_result;
};

} // namespace kpt740
