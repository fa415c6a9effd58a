#pragma once

#include "config/ConfigurationRepair.h"
#include "core/Messages.h"
#include "files/Workspace.h"
#include "text/LanguageText.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kpt740 {
class LinkEngine;
}

namespace kpt740::cli {

// The parsed command line.
struct Options {
    std::vector<std::string> positional;
    std::optional<std::string> output;
    std::optional<int> band;
    std::filesystem::path programFolder;
    int factoryFres = 0;
    bool help = false;
    bool version = false;
    // Radio commands.
    std::optional<std::string> port; // a port number of the port map, or a device path
    // Several radios at once: every --port and --ports, in order; --ports was given; clone's
    // radio to read and radios to write.
    std::vector<std::string> ports;
    bool portList = false;
    std::optional<std::string> from;
    std::vector<std::string> to;
    bool verify = false; // read each written radio back and compare
    std::optional<std::string> password;
    std::optional<std::string> imageOut;
    std::optional<std::filesystem::path> settingsFile;
    int retries = 2;
    bool quiet = false;                // no progress bar
    bool noBackup = false;             // read keeps no backup of the image
    std::optional<std::string> serial; // backups of one radio only
    // The report and show --all.
    std::optional<std::string> items;
    std::optional<int> language;
    bool all = false;
    // CSV import: the configuration or book file the rows go into, and whether refused rows
    // are skipped instead of stopping the import.
    std::optional<std::string> into;
    bool skipBad = false;
};

// The settings file with the port map: --settings, else "language/mysetup.ini" of the program.
std::filesystem::path SettingsFileOf(const Options& options);

// A command line the program cannot run; reported as one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Tells on standard error, below the heading, what had to be repaired before the configuration
// could be written; nothing when nothing was repaired.
void ReportRepairs(const std::vector<Repair>& repairs, const std::string& heading,
                   std::ostream& err);

// The printed report as a PDF file.
int CommandReport(const Options& options, std::ostream& out, std::ostream& err);
// Every record of a configuration file as its dialog shows it (show --all).
int CommandShowAll(const Options& options, std::ostream& out, std::ostream& err);

// What the report and show --all share: the language chosen with --language (1-3, English by
// default) with its language file, which must exist; the configuration file `path` opened as
// the program opens it, with the embedded information of a radio made today; and the messages
// a dialog would show while loading, written to `err`.
LanguageText ShownLanguage(const Options& options);
Workspace ShownWorkspace(const Options& options, const std::string& path);
class ErrorStreamSink final : public MessageSink {
public:
    ErrorStreamSink(std::ostream& err, const LanguageText& text) : m_err(err), m_text(text) {}
    void show(const Message& message) override { m_err << m_text.resolve(message) << '\n'; }

private:
    std::ostream& m_err;
    const LanguageText& m_text;
};

// The comparison of two configurations or images: exit status 0 when they are the same, 1 when
// they differ, kDiffTroubleStatus when they cannot be compared.
inline constexpr int kDiffTroubleStatus = 2;
int CommandDiff(const Options& options, std::ostream& out);
// Channels and the communication book as CSV files.
int CommandCsvExport(const Options& options, std::ostream& out);
int CommandCsvImport(const Options& options, std::ostream& out, std::ostream& err);
int CommandBookCsvExport(const Options& options, std::ostream& out);
int CommandBookCsvImport(const Options& options, std::ostream& out, std::ostream& err);
// Several radios at once: read and write with more than one port (or --ports), and clone.
bool IsFleetCommand(const Options& options);
int CommandFleetRead(const Options& options, std::ostream& out, std::ostream& err);
int CommandFleetWrite(const Options& options, std::ostream& out, std::ostream& err);
int CommandClone(const Options& options, std::ostream& out, std::ostream& err);
// "3,5,6-9" as the port numbers 3, 5, 6, 7, 8, 9; throws UsageError for anything else.
std::vector<std::string> ExpandPortList(const std::string& list);

// The radio commands: read, write and info; and the list of serial ports.
int CommandPorts(const Options& options, std::ostream& out);
int CommandRead(const Options& options, std::ostream& out, std::ostream& err);
int CommandWrite(const Options& options, std::ostream& out, std::ostream& err);
int CommandInfo(const Options& options, std::ostream& out, std::ostream& err);

// The backups of the images read from radios: where they live (the GUI's data folder), keeping
// one after a read, and listing them.
std::filesystem::path BackupRoot();
void KeepBackupOfRead(const LinkEngine& engine, std::ostream& out, std::ostream& err);
int CommandBackups(const Options& options, std::ostream& out);

} // namespace kpt740::cli
