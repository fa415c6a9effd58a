/*
 * Turns a list of repairs into a warning text and shows it. Repairs already made to a radio's data
 * are only told, while repairs a file needs are put as an OK/Cancel question. Each repair becomes
 * one line of RepairReportLines in the current language, and the lines go under a heading text. An
 * empty list shows nothing and counts as consent.
 */
#include "app/RepairReport.h"

#include "app/AppContext.h"
#include "app/BuiltInTexts.h"
#include "app/Localisation.h"
#include "app/Prompter.h"
#include "files/DataFile.h"

#include <QStringList>

namespace kpt740 {

namespace {

// Joins the report lines with newlines and adds no trailing newline, so the caller decides what
// follows the list.
QString RepairList(const AppContext& context, const std::vector<Repair>& repairs) {
    QStringList lines;
    for (const std::string& line : RepairReportLines(repairs, context.languageIndex())) {
        lines << QString::fromStdString(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ShowRadioRepairs(QWidget* parent, AppContext& context, const std::vector<Repair>& repairs) {
    if (repairs.empty()) {
        return;
    }
    context.prompter().tell(parent,
                            BuiltIn(context.text, builtin::kRadioRepaired) + QLatin1Char('\n') +
                                RepairList(context, repairs),
                            MessageIcon::Warning);
}

// Takes the prompter as a parameter, unlike ShowRadioRepairs, so the question can go through a
// prompter other than the context's own.
bool ConfirmFileRepairs(QWidget* parent, AppContext& context, Prompter& prompter,
                        const std::vector<Repair>& repairs) {
    if (repairs.empty()) {
        return true;
    }
    const QString question = BuiltIn(context.text, builtin::kFileNeedsRepair) + QLatin1Char('\n') +
                             RepairList(context, repairs) + QStringLiteral("\n\n") +
                             BuiltIn(context.text, builtin::kRepairQuestion);
    return prompter.question(parent, question, PromptButtons::OkCancel, MessageIcon::Warning) ==
           PromptAnswer::Ok;
}

// A path whose configuration files cannot be read asks nothing and returns true, the same as a
// configuration that needs no repair.
bool ConfirmDataFileRepairs(QWidget* parent, AppContext& context, const std::string& path) {
    auto configuration = ReadConfigurationFiles(path);
    if (!configuration) {
        return true;
    }
    return ConfirmFileRepairs(parent, context, context.prompter(),
                              RepairConfiguration(*configuration));
}

} // namespace kpt740
