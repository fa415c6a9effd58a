#pragma once

#include "core/ShownRows.h"
#include "features/option/OptionShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

// Readable failure messages for the comparisons below.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kpt740::test {

using ShownPairs = std::vector<std::pair<QString, QString>>;

// The rows of the model as the screen texts a dialog would show.
inline ShownPairs Pairs(const std::vector<ShownRow>& rows) {
    ShownPairs pairs;
    for (const ShownRow& row : rows) {
        pairs.emplace_back(QString::fromStdString(row.label), QString::fromStdString(row.value));
    }
    return pairs;
}

inline std::vector<QString> Cells(const std::vector<std::string>& cells) {
    std::vector<QString> texts;
    for (const std::string& cell : cells) {
        texts.push_back(QString::fromStdString(cell));
    }
    return texts;
}

// What a control shows: a list its current item, a box its text.
inline QString ShownText(const QWidget* control) {
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        return list->currentText();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    return {};
}

// The rows a dialog's labelled controls show, read from the widgets: every control not hidden
// gives its label's text and its text; a check box its caption and `on` or `off`.
inline ShownPairs WidgetPairs(const std::vector<std::pair<QLabel*, QWidget*>>& controls,
                              const QString& on, const QString& off) {
    ShownPairs pairs;
    for (const auto& [label, control] : controls) {
        if (control->isHidden()) {
            continue;
        }
        if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
            pairs.emplace_back(check->text(), check->isChecked() ? on : off);
        } else {
            pairs.emplace_back(label->text(), ShownText(control));
        }
    }
    return pairs;
}

// What the optional-features dialog's widgets show, in its order: the lists it shows (the one
// beside list 0 with an empty label), the check boxes, the welcome boxes joined, the password
// when shown. A check box gives its caption and `on` or `off`.
inline ShownPairs ShownOptionWidgets(const QWidget& dialog, const QString& on, const QString& off) {
    ShownPairs pairs;
    const auto child = [&dialog](const QString& name) {
        auto* widget = dialog.findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    };
    const auto labelText = [&](int id) {
        return qobject_cast<QLabel*>(child(QStringLiteral("Label%1").arg(id)))->text();
    };
    for (int i = 0; i < kOptionListCount; ++i) {
        const QWidget* list = child(QStringLiteral("List%1").arg(i));
        if (!list->isHidden()) {
            pairs.emplace_back(labelText(1702 + i), ShownText(list));
        }
        if (i == 0 && !child(QStringLiteral("ExtraList"))->isHidden()) {
            pairs.emplace_back(QString(), ShownText(child(QStringLiteral("ExtraList"))));
        }
    }
    QStringList checks;
    for (int i = 0; i < 4; ++i) {
        checks << QStringLiteral("Check%1").arg(i);
    }
    checks << QStringLiteral("EnableCheck");
    for (const QString& name : checks) {
        const auto* box = qobject_cast<QCheckBox*>(child(name));
        pairs.emplace_back(box->text(), box->isChecked() ? on : off);
    }
    QString welcome = ShownText(child(QStringLiteral("WelcomeText")));
    while (welcome.endsWith(QLatin1Char(' '))) {
        welcome.chop(1);
    }
    pairs.emplace_back(labelText(1739), welcome);
    if (!child(QStringLiteral("PasswordText"))->isHidden()) {
        pairs.emplace_back(labelText(1738), ShownText(child(QStringLiteral("PasswordText"))));
    }
    return pairs;
}

} // namespace kpt740::test
