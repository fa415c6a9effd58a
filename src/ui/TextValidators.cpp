#include "ui/TextValidators.h"

#include <QLineEdit>
#include <algorithm>

namespace kpt740 {

namespace {

constexpr char16_t kFirstPrintable = 32;
constexpr char16_t kLastPrintable = 126;

} // namespace

QString DigitsOnly(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? QString(c) : QString();
}

QString ToneCharacters(QChar c) {
    return c == QLatin1Char('.') ? QString(c) : DigitsOnly(c);
}

QString AnyPrintable(QChar c) {
    return QString(c);
}

TextRuleValidator::TextRuleValidator(CharFilter filter, QLineEdit* box)
    : QValidator(box), m_filter(std::move(filter)) {
    remember(box->text());
    // textChanged comes once an edit has passed this validator: the text it leaves is the one
    // the next edit starts from.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { remember(text); });
}

void TextRuleValidator::remember(const QString& text) {
    m_previous = text;
    m_held.insert(text);
    m_result.clear();
}

QString TextRuleValidator::admit(QChar c) const {
    const char16_t code = c.unicode();
    if (code < kFirstPrintable || code > kLastPrintable) {
        return {};
    }
    return m_filter ? m_filter(c) : QString(c);
}

QValidator::State TextRuleValidator::validate(QString& input, int& pos) const {
    // A text the box held already (undo, redo, a stored value) and the text this validator has
    // just made of an edit pass as they are.
    if (m_passThrough || m_held.contains(input) || (!m_result.isNull() && input == m_result)) {
        return Acceptable;
    }
    // The edit replaced a middle part of the previous text (possibly empty) by input[start, end).
    const QString& before = m_previous;
    const qsizetype shorter = std::min(before.size(), input.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == input[start]) {
        ++start;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - start &&
           before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix]) {
        ++suffix;
    }
    const qsizetype end = input.size() - suffix;
    if (end <= start) {
        return Acceptable; // characters were only taken away
    }

    QString kept;
    qsizetype keptBeforeCursor = 0;
    for (qsizetype i = start; i < end; ++i) {
        const QString c = admit(input[i]);
        kept += c;
        if (i < pos) {
            keptBeforeCursor += c.size();
        }
    }
    const qsizetype others = input.size() - (end - start);
    if (m_limit > 0 && others + kept.size() > m_limit) {
        // A full box keeps what came first, as it would of a paste too long for it.
        const qsizetype room = std::max<qsizetype>(0, m_limit - others);
        kept.truncate(room);
        keptBeforeCursor = std::min(keptBeforeCursor, room);
    }
    if (kept.isEmpty()) {
        return Invalid;
    }
    if (kept == input.mid(start, end - start)) {
        return Acceptable;
    }
    const qsizetype cursor = pos <= start ? pos
                             : pos >= end ? pos - (end - start) + kept.size()
                                          : start + keptBeforeCursor;
    input = input.left(start) + kept + input.mid(end);
    pos = static_cast<int>(cursor);
    m_result = input;
    return Acceptable;
}

} // namespace kpt740
