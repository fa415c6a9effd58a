/*
 * Turns a configuration file into a PDF report, and holds the language and file loading that the
 * show command shares. CommandReport checks its arguments, then takes the language from
 * ShownLanguage, the item choice from SelectionOf and the file from ShownWorkspace. It collects
 * the report with faults sent to the error stream, prints the PDF and reports the page count.
 */
#include "CliOptions.h"
#include "files/FileFaultTexts.h"
#include "print/ReportJob.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace kpt740::cli {

namespace {

// Without --items every item is chosen. Otherwise "3,7" chooses items 3 and 7. An empty piece, as
// in "3,,4", a non-digit, more than two digits or an index out of range throws, and the two-digit
// cap keeps stoi from overflowing. An empty list yields no pieces and reaches the "at least one"
// error.
PrintSelection SelectionOf(const std::optional<std::string>& items) {
    PrintSelection selection{};
    if (!items) {
        selection.fill(true);
        return selection;
    }
    std::istringstream list(*items);
    std::string item;
    bool any = false;
    while (std::getline(list, item, ',')) {
        const bool number = !item.empty() && item.size() <= 2 &&
                            item.find_first_not_of("0123456789") == std::string::npos;
        const int index = number ? std::stoi(item) : -1;
        if (index < 0 || index >= kPrintItemCount) {
            throw UsageError("--items takes item numbers 0-9 separated by commas, not \"" + *items +
                             "\"");
        }
        selection[static_cast<std::size_t>(index)] = true;
        any = true;
    }
    if (!any) {
        throw UsageError("--items needs at least one item number");
    }
    return selection;
}

// The day as the program takes it at start-up: the date in the user's short format too.
StartDate Today() {
    const QDate date = QDate::currentDate();
    return StartDate{date.year(), date.month(), date.day(),
                     QLocale::system().toString(date, QLocale::ShortFormat).toStdString()};
}

} // namespace

// English is the default; other codes are rejected before any file is touched.
LanguageText ShownLanguage(const Options& options) {
    const int language = options.language.value_or(kEnglish);
    if (language != kEnglish && language != kSimplifiedChinese && language != kTraditionalChinese) {
        throw UsageError("--language takes 1 (English), 2 (Simplified Chinese) or 3 "
                         "(Traditional Chinese)");
    }
    LanguageText text(options.programFolder / "language", language);
    // Without its language file every label would be empty.
    const std::filesystem::path languageFile = text.folder() / LanguageFileName(language);
    // The error_code overload turns a failed stat into "not found" instead of a filesystem
    // exception.
    if (std::error_code error; !std::filesystem::is_regular_file(languageFile, error)) {
        throw std::runtime_error("cannot find the language file " + languageFile.string() +
                                 " (see --program-folder)");
    }
    return text;
}

Workspace ShownWorkspace(const Options& options, const std::string& path) {
    Workspace workspace({options.programFolder, options.factoryFres});
    // Embedded info starts from today's defaults before the file is loaded over it.
    workspace.embedded = DefaultEmbeddedInfo(Today());
    workspace.ConfigFileName = path;
    if (const FileStatus status = workspace.LoadDataFile(); !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
    // The report and show print the file as it stands, as its dialogs show it; a value that
    // would need repairing before a write is not changed by looking at it.
    workspace.RestoreSavedCopy();
    return workspace;
}

int CommandReport(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 2 || !options.output) {
        throw UsageError("report takes one configuration file and needs -o REPORT.pdf");
    }
    const LanguageText text = ShownLanguage(options);
    const PrintSelection selection = SelectionOf(options.items);
    const Workspace workspace = ShownWorkspace(options, options.positional[1]);

    ErrorStreamSink sink(err, text);
    const ReportDocument document = CollectReportDocument(workspace, text, sink, selection);
    const QString path = QString::fromStdString(*options.output);
    // nullopt means the PDF could not be written; zero pages means the chosen items printed
    // nothing.
    const std::optional<int> pages = PrintReportToPdf(ReportPrinter(), document, path);
    if (!pages) {
        throw std::runtime_error("cannot write " + *options.output);
    }
    if (*pages == 0) {
        throw std::runtime_error("the chosen items print no page (items 1 and 2 print "
                                 "nothing); no file written");
    }
    out << "Wrote " << *pages << (*pages == 1 ? " page" : " pages") << " to " << *options.output
        << '\n';
    return 0;
}

} // namespace kpt740::cli
