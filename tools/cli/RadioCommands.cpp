/*
 * Runs the commands that talk to the radio over a serial link (read, write, info), plus the port
 * listing. Each radio command builds a RadioRun, which wires the language text, workspace, console
 * prompts and link session together and picks the port from --port. The command then starts one
 * session exchange, and finish turns its outcome into status 0 or an exception. ConsolePrompts
 * answers the link's questions without asking anyone. It keeps the last message and any embedded
 * info, which finish and the info command read back once the exchange has ended.
 */
#include "CliOptions.h"
#include "ConsoleLink.h"
#include "core/Encodings.h"
#include "files/DataFile.h"
#include "files/FileFaultTexts.h"
#include "files/Workspace.h"
#include "link/LinkMessages.h"
#include "link/LinkPrompts.h"
#include "link/SerialPorts.h"
#include "link/qt/LinkSession.h"
#include "link/qt/SerialPortDiscovery.h"
#include "text/IniFile.h"
#include "text/LanguageText.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace kpt740::cli {

namespace {

using Clock = std::chrono::steady_clock;

// Answers the link's questions without asking anybody: go ahead, retry a few times, never save
// first, no second password. Messages go to the error stream, each with the lines that explain
// it; on a terminal a progress bar shows the blocks, the time taken and the time left. The last
// message is the outcome the command reports.
class ConsolePrompts final : public LinkPrompts {
public:
    // retries is how many askRetry calls answer yes; showProgress gates both the bar and the
    // retitle lines.
    ConsolePrompts(const LanguageText& text, std::ostream& err, int retries, bool showProgress)
        : m_text(text), m_err(err), m_retriesLeft(retries), m_showProgress(showProgress) {}

    // Each message replaces m_last, so once the exchange ends last() holds the final one, which
    // finish uses as the failure text. An open bar is ended first so the message gets its own
    // line.
    void showMessage(const LinkMessage& message) override {
        m_last = Resolve(message);
        endProgressLine();
        m_err << m_last << '\n';
    }
    bool confirm(const Message&) override { return true; }
    YesNoCancel askSaveFirst(const Message&) override { return YesNoCancel::No; }
    bool saveConfiguration() override { return true; }
    // The post-decrement makes the printed word and the answer agree: with retries 2 the calls see
    // 2 and 1 and retry, and the third sees 0, prints "Giving up." and returns false.
    bool askRetry(const LinkMessage& message) override {
        endProgressLine();
        m_err << Resolve(message) << (m_retriesLeft > 0 ? " Retrying." : " Giving up.") << '\n';
        return m_retriesLeft-- > 0;
    }
    // The refusal is remembered so finish can replace a generic failure with a hint to pass
    // --password.
    std::optional<std::string> askPassword(std::string_view) override {
        m_passwordRefused = true;
        return std::nullopt;
    }
    void showEmbeddedInfo(const EmbeddedInfo& info) override { m_info = info; }
    // Restarts the clock for elapsed and left, and clears the last draw time so the new transfer's
    // throttle does not use the previous one's.
    void progressOpened(TransferMode, const BuiltInText&, const BuiltInText&) override {
        m_started = Clock::now();
        m_lastDrawn = {};
    }
    void blockProgress(std::size_t done, std::size_t total) override {
        // A zero total would divide by zero below.
        if (!m_showProgress || total == 0) {
            return;
        }
        const auto now = Clock::now();
        // A terminal line ten times a second is plenty; the last block always shows.
        if (done < total && now - m_lastDrawn < std::chrono::milliseconds(100)) {
            return;
        }
        m_lastDrawn = now;
        const int width = 30;
        // With 45 of 120 blocks: percent = 4500/120 = 37 and filled = 45*30/120 = 11, so 11 '#'
        // and 19 spaces.
        const auto percent = static_cast<int>(done * 100 / total);
        const auto filled = static_cast<std::size_t>(done * width / total);
        const auto elapsed = now - m_started;
        std::string left = "--:--";
        // The time left assumes the same pace: 45 blocks in 60 s of 120 gives 60*75/45 = 100 s.
        // Before the first block, "--:--" stands.
        if (done > 0) {
            left = Minutes(elapsed * static_cast<long long>(total - done) /
                           static_cast<long long>(done));
        }
        char figures[96];
        // snprintf cuts the figures at 95 characters rather than overrun the buffer.
        std::snprintf(figures, sizeof figures, "] %3d%%  %zu/%zu blocks  %s elapsed  %s left ",
                      percent, done, total, Minutes(elapsed).c_str(), left.c_str());
        // The leading '\r' redraws over the same terminal line; m_progressOpen makes the next
        // message or close end that line first.
        m_err << "\r[" << std::string(filled, '#') << std::string(width - filled, ' ') << figures
              << std::flush;
        m_progressOpen = true;
    }
    void progressClosed() override { endProgressLine(); }
    // A new title starts a new phase: the bar is ended, and the title is printed only when
    // progress is shown. Timing then restarts so elapsed and left cover the new phase alone.
    void progressRetitled(const BuiltInText& title) override {
        endProgressLine();
        if (m_showProgress) {
            m_err << m_text.resolve(linktext::Shown(title)) << '\n';
        }
        m_started = Clock::now();
        m_lastDrawn = {};
    }

    const std::string& last() const { return m_last; }
    bool passwordRefused() const { return m_passwordRefused; }
    const std::optional<EmbeddedInfo>& info() const { return m_info; }

    std::string Resolve(const LinkMessage& message) const {
        return ConsoleLinkText(m_text, message);
    }

private:
    // Ends an open bar line only once, so messages after a close add no blank lines.
    void endProgressLine() {
        if (m_progressOpen) {
            m_err << '\n';
            m_progressOpen = false;
        }
    }

    const LanguageText& m_text;
    std::ostream& m_err;
    int m_retriesLeft;
    bool m_showProgress;
    bool m_progressOpen = false;
    bool m_passwordRefused = false;
    Clock::time_point m_started{};
    Clock::time_point m_lastDrawn{};
    std::string m_last;
    std::optional<EmbeddedInfo> m_info;
};

// One radio command: the workspace, the prompts and the link, set up from the options.
struct RadioRun {
    // Members are built in declaration order, so text, workspace and prompts exist before session
    // takes them. The bar shows only without --quiet and when stderr is a terminal. stopOnSignals
    // gets a callback that calls session.stop().
    explicit RadioRun(const Options& options, std::ostream& err)
        : text(options.programFolder / "language"),
          workspace({options.programFolder, options.factoryFres}),
          prompts(text, err, options.retries, !options.quiet && isatty(STDERR_FILENO) == 1),
          session(workspace, prompts, PortMapResolver(SettingsFileOf(options))),
          stopOnSignals([this] { session.stop(); }) {
        // This check runs only after all members are built.
        if (!options.port) {
            throw UsageError("the radio commands need --port N or --port DEVICE");
        }
        const std::string& port = *options.port;
        // "3" becomes port number 3. A value that is not numeric or holds a dot, such as
        // "/dev/ttyUSB0", is used as a device path with port number 1. A numeric value that
        // NumberOrDefault cannot read becomes 0.
        if (IsNumeric(port) && port.find('.') == std::string::npos) {
            session.setPortNumber(NumberOrDefault(port, 0));
        } else {
            session.setPortNumber(1);
            session.setDevicePath(port);
        }
        if (options.password) {
            session.setEnteredPassword(*options.password);
        }
    }

    // Turns the outcome into the exit status; the outcome text is already on the error stream.
    int finish(const LinkSession::Outcome& outcome) {
        // finish returns only 0; each failure throws, so callers write nothing after a failed
        // exchange. Busy and EncodeFailed are checked before success.
        if (outcome.start == StartResult::Busy) {
            throw std::runtime_error("another exchange with the radio is running");
        }
        if (outcome.start == StartResult::EncodeFailed) {
            throw std::runtime_error("the configuration cannot be encoded: " + prompts.last());
        }
        if (!outcome.success) {
            std::string why =
                prompts.last().empty() ? "the exchange with the radio failed" : prompts.last();
            if (prompts.passwordRefused()) {
                why = "the radio's password does not match (give it with --password)";
            }
            throw std::runtime_error(why);
        }
        return 0;
    }

    LanguageText text;
    Workspace workspace;
    ConsolePrompts prompts;
    LinkSession session;
    StopOnSignals stopOnSignals;
};

// Prints twelve labelled rows; the band is turned to text from its code, and each other field is
// printed by its value.
void PrintInfo(const EmbeddedInfo& info, std::ostream& out) {
    const std::pair<const char*, std::string> rows[] = {
        {"Band at production", BandTextOfCode(info.RecordedBandCode)},
        {"Sales area", info.SalesAreaCode.value()},
        {"Serial number", info.SerialNumber.value()},
        {"Factory date", info.FactoryDate.value()},
        {"Batch", info.BatchNumber.value()},
        {"Customer code", info.CustomerCode.value()},
        {"Repair date", info.RepairDate.value()},
        {"Dealer code", info.DealerCode.value()},
        {"Stock-in date", info.StockInDate.value()},
        {"Sale date", info.SaleDate.value()},
        {"Handler", info.Handler.value()},
        {"Repair reason", info.RepairReason.value()},
    };
    for (const auto& [label, value] : rows) {
        out << label << ": " << value << '\n';
    }
}

} // namespace

// --settings wins; otherwise mysetup.ini in the program's language folder.
std::filesystem::path SettingsFileOf(const Options& options) {
    return options.settingsFile.value_or(options.programFolder / "language" / "mysetup.ini");
}

int CommandPorts(const Options& options, std::ostream& out) {
    // A single positional entry means no file was given.
    if (options.positional.size() != 1) {
        throw UsageError("ports takes no file argument");
    }
    const std::filesystem::path settingsFile = SettingsFileOf(options);
    const auto ports = EnumerateSerialPorts(settingsFile);
    for (const SerialPortEntry& port : ports) {
        out << PortListText(port) << '\n';
    }
    // The port the programming software remembers stays listed while its adapter is away.
    const auto settings = IniFile::Load(settingsFile);
    // A missing settings file or comPort key counts as port 0.
    const int remembered =
        settings ? NumberOrDefault(settings->value("language", "comPort").value_or("0"), 0) : 0;
    // When the remembered port is missing from the list but still known, it is printed as absent.
    // The early return then skips "No serial port found." even when the list is empty.
    if (!PortExists(ports, remembered)) {
        if (const auto known = KnownSerialPort(settingsFile, remembered)) {
            out << PortLabel(known->number, known->devicePath) << " \u2014 "
                << linktext::kPortAbsent.english << '\n';
            return 0;
        }
    }
    if (ports.empty()) {
        out << "No serial port found.\n";
    }
    return 0;
}

int CommandRead(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1 || !options.output) {
        throw UsageError("read takes no file argument and needs -o FILE.dat");
    }
    RadioRun run(options, err);
    // Order: exchange, backup unless --no-backup, repair report, configuration files, optional raw
    // image, summary; any throw stops the rest.
    run.finish(run.session.read());
    if (!options.noBackup) {
        KeepBackupOfRead(run.session.engine(), out, err);
    }
    ReportRepairs(
        run.workspace.lastRepairs,
        "the radio's memory held values that cannot be written back; repaired them:", err);
    if (const FileStatus status = WriteConfigurationFiles(*options.output, run.workspace.working);
        !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
    if (options.imageOut) {
        const auto bytes = run.session.image().bytes();
        // The raw image is written byte for byte, truncating any existing file.
        std::ofstream file(*options.imageOut, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file.good()) {
            throw std::runtime_error("cannot write " + *options.imageOut);
        }
    }
    out << "Read band " << run.workspace.identity.BandCode << " ("
        << run.workspace.identity.BandText << "), " << run.workspace.working.Channels.Count
        << " channels into " << *options.output << '\n';
    return 0;
}

int CommandWrite(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 2) {
        throw UsageError("write takes one configuration file");
    }
    RadioRun run(options, err);
    run.workspace.ConfigFileName = options.positional[1];
    // The file is loaded and its repairs reported before the link is opened for writing.
    if (const FileStatus status = run.workspace.LoadDataFile(); !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
    ReportRepairs(run.workspace.lastRepairs,
                  options.positional[1] +
                      " holds values a radio does not take; repaired them before writing:",
                  err);
    // Verify must be set on the engine before write starts; the summary mentions the read-back
    // only when it was asked for.
    run.session.engine().setVerifyAfterWrite(options.verify);
    run.finish(run.session.write());
    out << "Wrote " << options.positional[1] << " to the radio"
        << (options.verify ? " and read it back: every byte matches" : "") << '\n';
    return 0;
}

int CommandInfo(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1) {
        throw UsageError("info takes no file argument");
    }
    RadioRun run(options, err);
    run.finish(run.session.readEmbeddedInfo());
    // Info the radio sent through the prompts wins; otherwise the workspace's embedded info is
    // printed.
    PrintInfo(run.prompts.info().value_or(run.workspace.embedded), out);
    return 0;
}

} // namespace kpt740::cli
