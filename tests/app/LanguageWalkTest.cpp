// Every window of the program, walked in English and in each Chinese language: a text that a
// Chinese window shows exactly as the English window shows it has not been translated, unless
// it is made only of names that stay the same in every language (model names, units,
// signalling standards).
#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "app/ProgramMainWindow.h"
#include "app/StartUp.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <map>
#include <set>

namespace kpt740 {
namespace {

using Texts = std::map<QString, QString>; // where -> text

// Words that are the same in every language of the program.
bool SameInEveryLanguage(const QString& text) {
    static const std::set<QString> names{
        "KPT740", "KPT",   "Rx",     "Tx",    "DTMF",  "CTCSS", "DCS",   "CH",   "VFO",
        "PA",     "PB",    "MHz",    "KHz",   "kHz",   "Hz",    "ms",    "dB",   "ID",
        "ANI",    "PTT",   "COM",    "ZVEI",  "ZVEI1", "ZVEI2", "ZVEI3", "CCIR", "EIA",
        "EEA",    "CCITT", "PZVEI",  "DZVEI", "N",     "I",     "K",     "S",    "MS",
        "ANI",    "PTTID", "DTMFID", "A",     "B",     "C",     "D",     "E",    "F",
        "X",      "Tone",  "Hi",     "Lo",    "OFF",   "ON"};
    // Signalling names, units and codes that the language files themselves keep in Latin
    // letters in every language; anything else with letters counts as English.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    // Every run of Latin letters must be one of the shared names. For example, "CTCSS/DCS" passes
    // and "Tx Power" fails on "Power". Text with no letters passes.
    for (auto it = word.globalMatch(text); it.hasNext();) {
        if (names.count(it.next().captured()) == 0) {
            return false;
        }
    }
    return true;
}

// Keys each text as window/objectName:kind, so the same widget lines up across languages. Labels,
// buttons and actions with no object name are skipped, because their keys would collide.
void Collect(QWidget* window, const QString& where, Texts& texts) {
    texts[where + QStringLiteral("/title")] = window->windowTitle();
    const auto path = [&](const QObject* object, const char* kind) {
        return where + QLatin1Char('/') + object->objectName() + QLatin1Char(':') +
               QLatin1String(kind);
    };
    // Labels and buttons count only when visible within the window, while group box titles count
    // whether shown or not.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty() && label->isVisibleTo(window)) {
            texts[path(label, "label")] = label->text();
        }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->objectName().isEmpty() && button->isVisibleTo(window)) {
            texts[path(button, "button")] = button->text();
        }
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        if (!box->objectName().isEmpty()) {
            texts[path(box, "group")] = box->title();
        }
    }
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            // Tabs are keyed by index, so each tab title is compared against the tab at the same
            // position in English.
            texts[path(tabs, "tab") + QString::number(i)] = tabs->tabText(i);
        }
    }
    for (QTableView* table : window->findChildren<QTableView*>()) {
        // A table with no model or no name cannot give its column headers a stable key, so it is
        // skipped.
        if (table->model() == nullptr || table->objectName().isEmpty()) {
            continue;
        }
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            texts[path(table, "column") + QString::number(c)] =
                table->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        // Separators and hidden actions are left out.
        if (!action->objectName().isEmpty() && !action->isSeparator() && action->isVisible()) {
            texts[path(action, "action")] = action->text();
        }
    }
}

class LanguageWalkTest : public test::AppTest {
protected:
    // The main window and every window its commands open, in one language.
    Texts walk(int language) {
        // Loads the real language files, so setLanguage below switches to actual translations.
        test::UseRealLanguageFiles(languageFolder());
        auto context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        context->setLanguage(language);
        Texts texts;
        {
            ProgramMainWindow window(*context);
            // Reloads and shows the window at a fixed size, so visibility checks see the same
            // layout in every language.
            window.reload();
            window.resize(1000, 700);
            window.show();
            Collect(&window, QStringLiteral("MainWindow"), texts);
            for (const char* command : {"MnuOption", "MnuDTMF", "Mnu2Tone", "Mnu5Tone", "MnuScan",
                                        "MnuAlert", "MnuCommBook", "MnuPort", "MnuLanguage",
                                        "MnuPassword", "MnuModel", "MnuAbout", "MnuPrint"}) {
                SCOPED_TRACE(command);
                // The handler receives the window the command opens, records its texts under the
                // command's name, then rejects or closes it so the walk can go on to the next
                // command.
                test::NextModal answer([&](QWidget* dialog) {
                    Collect(dialog, QString::fromLatin1(command), texts);
                    if (auto* asDialog = qobject_cast<QDialog*>(dialog)) {
                        asDialog->reject();
                    } else {
                        dialog->close();
                    }
                });
                window.action(QString::fromLatin1(command))->trigger();
            }
        }
        return texts;
    }
};

TEST_F(LanguageWalkTest, NoTextStaysEnglishInAChineseWindow) {
    const Texts english = walk(kEnglish);
    // Guards against a walk that collects almost nothing, which would let the comparison pass
    // without testing anything.
    ASSERT_GT(english.size(), 100u);
    for (const int language : {kSimplifiedChinese, kTraditionalChinese}) {
        const Texts chinese = walk(language);
        QStringList untranslated;
        // A text counts as untranslated only when the same key exists in English with identical
        // text that contains a Latin letter and is not made up only of shared names. Keys found
        // only in the Chinese walk are ignored.
        for (const auto& [where, text] : chinese) {
            const auto same = english.find(where);
            if (same != english.end() && same->second == text &&
                text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) &&
                !SameInEveryLanguage(text)) {
                untranslated << where + QStringLiteral(" = ") + text;
            }
        }
        // Reports every offending key = text for the language, one per line.
        EXPECT_TRUE(untranslated.isEmpty()) << "language " << language << ":\n"
                                            << untranslated.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
} // namespace kpt740
