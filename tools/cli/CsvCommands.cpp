/*
 * Converts channels and the communication book between configuration or book files and CSV files.
 * Each command first checks its arguments with ExpectCsvCommand, then reads its inputs, converts
 * them, and writes the output through the file layer. An import is worked out against the target
 * before anything is written. ReportNotes then decides whether the import goes on: when rows are
 * refused and --skip-bad is absent, the command returns 1 and writes no file. File problems are
 * thrown as runtime_error holding a FileErrorLine; a wrong command line is thrown as UsageError.
 */
#include "CliOptions.h"
#include "config/ChannelCsv.h"
#include "core/Csv.h"
#include "features/commbook/BookFile.h"
#include "features/commbook/CommBookCsv.h"
#include "files/AtomicFile.h"
#include "files/DataFile.h"
#include "files/FileFaultTexts.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

namespace kpt740::cli {

namespace {

// Only the three language constants are accepted; without --language the notes are in English.
int NotesLanguage(const Options& options) {
    const int language = options.language.value_or(kEnglish);
    if (language != kEnglish && language != kSimplifiedChinese && language != kTraditionalChinese) {
        throw UsageError("--language takes 1 (English), 2 (Simplified Chinese) or 3 "
                         "(Traditional Chinese)");
    }
    return language;
}

// The whole text file, or the reason it cannot be read.
std::string ReadTextFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // The error code is not checked: a missing path and a directory get their own messages, and
    // any other problem is caught below as Unreadable when the file is opened or read.
    if (status.type() == std::filesystem::file_type::not_found) {
        throw std::runtime_error(FileErrorLine({FileFault::Missing, path}));
    }
    if (std::filesystem::is_directory(status)) {
        throw std::runtime_error(FileErrorLine({FileFault::NotAFile, path}));
    }
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary mode; if the stream never opened, the text stays empty and
    // the check below reports the path as unreadable.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        throw std::runtime_error(FileErrorLine({FileFault::Unreadable, path}));
    }
    return text;
}

// Through a temporary renamed into place: a failure leaves an existing file as it was.
void WriteTextFile(const std::string& path, const std::string& text) {
    const FileStatus status =
        ReplaceFile({path, std::vector<std::uint8_t>(text.begin(), text.end())});
    if (!status) {
        throw std::runtime_error(FileErrorLine(status));
    }
}

// A ".cb" path is a book file; anything else is a configuration with its channel file.
bool IsBookFile(const std::string& path) {
    // The extension includes its dot, so a book file's extension is exactly three characters;
    // "x.CB" and "x.cb" match, while "x.cbx" and "x" do not.
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.size() == 3 && (extension[1] == 'c' || extension[1] == 'C') &&
           (extension[2] == 'b' || extension[2] == 'B');
}

Configuration ReadConfiguration(const std::string& path) {
    auto configuration = ReadConfigurationFiles(path);
    if (!configuration) {
        throw std::runtime_error(FileErrorLine(configuration.status()));
    }
    return *configuration;
}

CommBook ReadBook(const std::string& path) {
    if (!IsBookFile(path)) {
        // Any other path is read as a configuration, and only the book it holds is used.
        return ReadConfiguration(path).Book;
    }
    // ReadBookFile fills in a default book, so parts the file does not set keep their default
    // values.
    CommBook book = DefaultCommBook();
    if (const FileStatus status = ReadBookFile(path, book); !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
    return book;
}

// What an import says about the file: its warnings, and the refused rows under a heading.
// True when the import may go on.
bool ReportNotes(const std::string& csvPath, const std::vector<CsvNote>& refused,
                 const std::vector<CsvNote>& warnings, const Options& options, std::ostream& err) {
    const int language = NotesLanguage(options);
    for (const CsvNote& note : warnings) {
        err << "kpt740-cli: " << csvPath << ": warning: " << note.describe(language) << '\n';
    }
    if (refused.empty()) {
        return true;
    }
    // With --skip-bad the refused rows are listed and the import goes on without them; without it
    // the caller returns 1 before anything is written.
    const bool goOn = options.skipBad;
    err << "kpt740-cli: " << csvPath << ": " << refused.size()
        << (refused.size() == 1 ? " row" : " rows") << " cannot be taken"
        << (goOn ? ", skipped (--skip-bad):" : "; nothing written (--skip-bad takes the others):")
        << '\n';
    for (const CsvNote& note : refused) {
        err << "  " << note.describe(language) << '\n';
    }
    return goOn;
}

void ExpectCsvCommand(const Options& options, bool into) {
    // positional[0] is the command word and positional[1] the single input file; -o is always
    // required, and --into is required only for imports.
    const std::string& command = options.positional.front();
    if (options.positional.size() != 2 || !options.output || (into && !options.into)) {
        throw UsageError(command + (into ? " takes one CSV file and needs --into FILE and -o OUTPUT"
                                         : " takes one file and needs -o FILE.csv"));
    }
}

} // namespace

int CommandCsvExport(const Options& options, std::ostream& out) {
    ExpectCsvCommand(options, false);
    const Configuration configuration = ReadConfiguration(options.positional[1]);
    const std::string csv = ExportChannelsCsv(configuration);
    WriteTextFile(*options.output, csv);
    // The exported text is parsed again to count its rows, and one is taken off for the header;
    // example: a header and 3 channels give 4 rows, reported as "3 channels".
    const std::size_t rows = ReadCsv(csv).size() - 1;
    out << "Wrote " << rows << (rows == 1 ? " channel" : " channels") << " to " << *options.output
        << '\n';
    return 0;
}

int CommandCsvImport(const Options& options, std::ostream& out, std::ostream& err) {
    ExpectCsvCommand(options, true);
    const std::string& csvPath = options.positional[1];
    const std::string text = ReadTextFile(csvPath);
    const Configuration into = ReadConfiguration(*options.into);
    // Refused rows and warnings are found against the target configuration before the output is
    // touched.
    const ChannelImport import = ImportChannelsCsv(text, into);
    if (!ReportNotes(csvPath, import.refused, import.warnings, options, err)) {
        return 1;
    }
    // The new configuration is built only after ReportNotes allowed the import, so a stopped
    // import writes no file.
    const Configuration result = ApplyChannelImport(into, import);
    if (const FileStatus status = WriteConfigurationFiles(*options.output, result); !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
    out << "Imported " << import.channels.size()
        << (import.channels.size() == 1 ? " channel" : " channels") << " into " << *options.output
        << '\n';
    return 0;
}

int CommandBookCsvExport(const Options& options, std::ostream& out) {
    ExpectCsvCommand(options, false);
    const std::string csv = ExportBookCsv(ReadBook(options.positional[1]));
    WriteTextFile(*options.output, csv);
    const std::size_t rows = ReadCsv(csv).size() - 1;
    out << "Wrote " << rows << (rows == 1 ? " entry" : " entries") << " to " << *options.output
        << '\n';
    return 0;
}

int CommandBookCsvImport(const Options& options, std::ostream& out, std::ostream& err) {
    ExpectCsvCommand(options, true);
    // Book files and configurations are read and written by different functions, so the target and
    // the output must be the same kind.
    if (IsBookFile(*options.into) != IsBookFile(*options.output)) {
        throw UsageError("--into and -o must both be book files (.cb) or both configurations");
    }
    const std::string& csvPath = options.positional[1];
    const std::string text = ReadTextFile(csvPath);
    if (IsBookFile(*options.into)) {
        const CommBook into = ReadBook(*options.into);
        const BookImport import = ImportBookCsv(text, into);
        if (!ReportNotes(csvPath, import.refused, import.warnings, options, err)) {
            return 1;
        }
        if (const FileStatus status = WriteBookFile(*options.output, ApplyBookImport(into, import));
            !status) {
            throw std::runtime_error(FileErrorLine(status));
        }
        out << "Imported " << import.entries.size()
            << (import.entries.size() == 1 ? " entry" : " entries") << " into " << *options.output
            << '\n';
        return 0;
    }
    // For a configuration, only its Book member is replaced; the rest of the configuration is
    // written back as it was read.
    Configuration configuration = ReadConfiguration(*options.into);
    const BookImport import = ImportBookCsv(text, configuration.Book);
    if (!ReportNotes(csvPath, import.refused, import.warnings, options, err)) {
        return 1;
    }
    configuration.Book = ApplyBookImport(configuration.Book, import);
    if (const FileStatus status = WriteConfigurationFiles(*options.output, configuration);
        !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
    out << "Imported " << import.entries.size()
        << (import.entries.size() == 1 ? " entry" : " entries") << " into " << *options.output
        << '\n';
    return 0;
}

} // namespace kpt740::cli
