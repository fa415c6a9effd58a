/*
 * Moves the memory channels of the working configuration between the program and CSV files the
 * user picks through the context's prompter. Export turns the working channels into CSV text with
 * ExportChannelsCsv, writes it with ReplaceFile, and reports the channel count through the status
 * callback. Import reads the whole file and has ImportChannelsCsv sort it into channels, refused
 * rows and warnings. It asks before taking only part of a file, then applies the result as one
 * edit through the context's history. Failures and notes reach the user through the prompter, and
 * each list of notes is cut to kListedNotes lines.
 */
#include "app/ChannelExchange.h"

#include "app/AppContext.h"
#include "app/ExchangeTexts.h"
#include "config/ChannelCsv.h"
#include "core/Csv.h"
#include "files/AtomicFile.h"
#include "files/Edits.h"
#include "ui/EditHistory.h"
#include "ui/FileErrorText.h"
#include "ui/Localisation.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kpt740 {

namespace {

// A long list shows its first lines and how many more there are.
constexpr std::size_t kListedNotes = 20;

// The file dialog's filter is the localised caption followed by " (*.csv)", e.g. "CSV File
// (*.csv)".
QString CsvFilter(const LanguageText& text) {
    return BuiltIn(text, builtin::kCsvFile) + QStringLiteral(" (*.csv)");
}

// Paths in messages use the platform's own separators, so on Windows "C:/a/b.csv" shows as
// "C:\a\b.csv".
QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The notes, one a line, each with its line number.
QString NoteLines(const AppContext& context, const std::vector<CsvNote>& notes) {
    QStringList lines;
    // Lists at most kListedNotes notes. With 25 notes, the first 20 lines are followed by one
    // "more" line carrying 25 - 20 = 5.
    for (std::size_t i = 0; i < notes.size() && i < kListedNotes; ++i) {
        lines << QString::fromStdString(notes[i].describe(context.languageIndex()));
    }
    if (notes.size() > kListedNotes) {
        lines << BuiltIn(context.text, builtin::kMoreLines).arg(notes.size() - kListedNotes);
    }
    return lines.join(QLatin1Char('\n'));
}

// The whole file, or why it cannot be read.
FileResult<std::string> ReadTextFile(const std::filesystem::path& path) {
    // The error_code overload keeps a failed status query from throwing; the returned type then
    // picks the fault.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return FileStatus{FileFault::Missing, path};
    }
    if (std::filesystem::is_directory(status)) {
        return FileStatus{FileFault::NotAFile, path};
    }
    // Binary mode hands the bytes over unchanged, line ends included, so the CSV parser sees the
    // file exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return FileStatus{FileFault::Unreadable, path};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end sets eof and fail, which is normal; only bad() marks a real read failure.
    if (in.bad()) {
        return FileStatus{FileFault::Unreadable, path};
    }
    return text;
}

} // namespace

bool ExportChannelsToCsv(QWidget* parent, AppContext& context, const QString& folder,
                         const std::function<void(const QString&)>& status) {
    // The suggested name is the configuration file's name without its last suffix, plus ".csv",
    // inside the starting folder. For example, "site.dat" becomes "site.csv" and "a.b.dat" becomes
    // "a.b.csv".
    const QString name =
        QFileInfo(QString::fromStdString(context.workspace.ConfigFileName)).completeBaseName();
    const QString chosen = context.prompter().fileName(
        parent, FileRequest{true, BuiltIn(context.text, builtin::kExportChannelsTitle),
                            QDir(folder).filePath(name + QStringLiteral(".csv")),
                            CsvFilter(context.text), QStringLiteral("csv")});
    // An empty name ends the export with nothing written and false returned.
    if (chosen.isEmpty()) {
        return false;
    }
    const std::string csv = ExportChannelsCsv(context.workspace.working);
    const FileStatus written =
        ReplaceFile({chosen.toStdString(), std::vector<std::uint8_t>(csv.begin(), csv.end())});
    if (!written) {
        context.prompter().tell(parent, FileErrorText(context.text, written),
                                MessageIcon::Critical);
        return false;
    }
    // The count comes from parsing the exported text back and leaving out its first row as the
    // header. A header plus 16 lines reports 16.
    const std::size_t channels = ReadCsv(csv).size() - 1;
    status(BuiltIn(context.text, builtin::kChannelsExported).arg(channels).arg(Shown(chosen)));
    return true;
}

bool ImportChannelsFromCsv(QWidget* parent, AppContext& context, const QString& folder,
                           const std::function<void(const QString&)>& status) {
    const QString chosen = context.prompter().fileName(
        parent, FileRequest{false, BuiltIn(context.text, builtin::kImportChannelsTitle), folder,
                            CsvFilter(context.text), QStringLiteral("csv")});
    if (chosen.isEmpty()) {
        return false;
    }
    // The whole file is read before any parsing, so an unreadable file is reported with
    // FileErrorText and the configuration is left as it was.
    const FileResult<std::string> text = ReadTextFile(chosen.toStdString());
    if (!text) {
        context.prompter().tell(parent, FileErrorText(context.text, text.status()),
                                MessageIcon::Critical);
        return false;
    }
    // Rows are judged against the working configuration here without changing it; the change
    // happens only inside the history edit below.
    const ChannelImport import = ImportChannelsCsv(*text, context.workspace.working);
    const LanguageText& words = context.text;
    // With no channel to take, the user is warned and false is returned, whether or not any rows
    // were refused.
    if (import.channels.empty()) {
        // Nothing to take: the reasons, or an empty file.
        QString message = BuiltIn(words, builtin::kNothingToImport).arg(Shown(chosen));
        if (!import.refused.empty()) {
            message += QStringLiteral("\n\n") + NoteLines(context, import.refused);
        }
        context.prompter().tell(parent, message, MessageIcon::Warning);
        return false;
    }
    // When only some rows can be taken, the user must answer Yes; any other answer returns false
    // with nothing changed.
    if (!import.refused.empty()) {
        const QString question =
            BuiltIn(words, builtin::kRowsRefused)
                .arg(import.refused.size())
                .arg(import.rows)
                .arg(Shown(chosen)) +
            QStringLiteral("\n\n") + NoteLines(context, import.refused) + QStringLiteral("\n\n") +
            BuiltIn(words, builtin::kImportTheRest).arg(import.channels.size());
        if (context.prompter().question(parent, question, PromptButtons::YesNo,
                                        MessageIcon::Warning) != PromptAnswer::Yes) {
            return false;
        }
    }
    // The import becomes one undoable edit that replaces the working configuration with
    // ApplyChannelImport's result. The returned flag is what the caller gets back, so an import
    // that changes nothing returns false even after its messages.
    const bool changed =
        context.history().apply({EditKind::ImportChannels}, [&import](EditState& state) {
            state.working = ApplyChannelImport(state.working, import);
        });
    // Warnings about changed values need the user's attention, so they go to a dialog; a plain
    // success goes only to the status callback.
    if (!import.warnings.empty()) {
        context.prompter().tell(
            parent,
            BuiltIn(words, builtin::kImportedWithChanges).arg(import.channels.size()) +
                QStringLiteral("\n\n") + NoteLines(context, import.warnings),
            MessageIcon::Information);
    } else {
        status(BuiltIn(words, builtin::kChannelsImported).arg(import.channels.size()));
    }
    return changed;
}

} // namespace kpt740
