/*
 * Turns lists of configuration repairs into text and routes it through a Prompter. After a radio
 * read the repairs are only reported; before a file is opened the user is asked OK or Cancel. Each
 * message is a built-in heading followed by one line per repair in the current language.
 */
#include "ui/RepairReport.h"

#include "files/DataFile.h"
#include "text/LanguageText.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/UiContext.h"

#include <QStringList>

namespace kpt740 {

namespace {

// Joins the per-repair lines for the current language with newlines into one block under the
// heading.
QString RepairList(const LanguageText& text, const std::vector<Repair>& repairs) {
    QStringList lines;
    for (const std::string& line : RepairReportLines(repairs, text.languageIndex())) {
        lines << QString::fromStdString(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ShowRadioRepairs(QWidget* parent, UiContext& context, const std::vector<Repair>& repairs) {
    if (repairs.empty()) {
        return;
    }
    context.prompter().tell(parent,
                            BuiltIn(context.text, builtin::kRadioRepaired) + QLatin1Char('\n') +
                                RepairList(context.text, repairs),
                            MessageIcon::Warning);
}

bool ConfirmFileRepairs(QWidget* parent, const LanguageText& text, Prompter& prompter,
                        const std::vector<Repair>& repairs) {
    // With nothing to repair no question is asked and the caller may go ahead.
    if (repairs.empty()) {
        return true;
    }
    const QString question = BuiltIn(text, builtin::kFileNeedsRepair) + QLatin1Char('\n') +
                             RepairList(text, repairs) + QStringLiteral("\n\n") +
                             BuiltIn(text, builtin::kRepairQuestion);
    // Only OK confirms; Cancel and the escape answer both refuse.
    return prompter.question(parent, question, PromptButtons::OkCancel, MessageIcon::Warning) ==
           PromptAnswer::Ok;
}

bool ConfirmDataFileRepairs(QWidget* parent, UiContext& context, const std::string& path) {
    auto configuration = ReadConfigurationFiles(path);
    if (!configuration) {
        return true;
    }
    // The repairs are worked out from the configuration just read, so the question lists them
    // before the caller goes on.
    return ConfirmFileRepairs(parent, context.text, context.prompter(),
                              RepairConfiguration(*configuration));
}

} // namespace kpt740
