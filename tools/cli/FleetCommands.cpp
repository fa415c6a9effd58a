/*
 * Reads, writes and clones several radios at once from the console. FleetRun holds the language
 * texts, a FleetDisplay that observes every radio job, the Ctrl+C handling, and the sessions,
 * which it runs one after the other. session() makes a FleetSession for a list of ports and adds
 * one display row for each job. run() runs a session and finish() prints the summary table,
 * turning any failure into an exception. A read writes each radio's files after its session ends;
 * a clone reads one radio first and then writes that radio's workspace to the others.
 */
#include "CliOptions.h"
#include "ConsoleLink.h"
#include "core/Encodings.h"
#include "files/BackupStore.h"
#include "files/DataFile.h"
#include "files/FileFaultTexts.h"
#include "files/Workspace.h"
#include "link/FleetTexts.h"
#include "link/LinkMessages.h"
#include "link/SerialPorts.h"
#include "link/qt/FleetSession.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kpt740::cli {

namespace {

using Clock = std::chrono::steady_clock;

// "m:ss.t".
std::string Duration(long long milliseconds) {
    // Example: 125,340 ms gives ".3" for the tenths and "2:05" from Minutes, so "2:05.3".
    char tenths[8];
    std::snprintf(tenths, sizeof tenths, ".%lld", (milliseconds % 1000) / 100);
    return Minutes(std::chrono::milliseconds(milliseconds)) + tenths;
}

// A --port value: a number of the port map, or a device path.
FleetSession::Port PortOf(const std::string& text) {
    // Numeric text with no dot is a port map number; anything else, such as a device path, is
    // passed through as given, with number 0.
    if (IsNumeric(text) && text.find('.') == std::string::npos) {
        return {NumberOrDefault(text, 0), {}};
    }
    return {0, text};
}

// The port as the user named it: "COM3" for a number, else the device path.
std::string PortName(const std::string& text) {
    const FleetSession::Port port = PortOf(text);
    return port.devicePath.empty() ? PortItemText(port.number) : port.devicePath;
}

// Every port named once, each at most once.
void CheckPorts(const std::vector<std::string>& ports) {
    // Ports are compared by the name PortName gives them, not by the raw argument text.
    std::set<std::string> seen;
    for (const std::string& port : ports) {
        if (!seen.insert(PortName(port)).second) {
            throw UsageError("port " + PortName(port) + " is named twice");
        }
        const FleetSession::Port parsed = PortOf(port);
        // Only numbered ports are range checked here; device paths are used as they are.
        if (parsed.devicePath.empty() && (parsed.number < 1 || parsed.number > kMaxPortNumber)) {
            throw UsageError("port numbers are 1-" + std::to_string(kMaxPortNumber) + ", not " +
                             port);
        }
    }
}

// FILE.dat with "-TAG" before its extension: site.dat -> site-SIM0001.dat.
std::string TaggedPath(const std::string& path, const std::string& tag) {
    const std::filesystem::path p(path);
    std::filesystem::path tagged = p.parent_path();
    // Example: "/tmp/site.dat" with tag "SIM0001" gives "/tmp/site-SIM0001.dat"; a path with no
    // extension just gets "-SIM0001" added.
    tagged /= p.stem().string() + "-" + tag + p.extension().string();
    return tagged.string();
}

// A serial number or a port as part of a file name: characters other than letters, digits,
// "-", "_" and "." become "_".
std::string FileTag(const std::string& text) {
    std::string tag = text;
    for (char& c : tag) {
        // The cast to unsigned char keeps isalnum defined for bytes above 127; example:
        // "/dev/ttyUSB0" becomes "_dev_ttyUSB0".
        const bool keep =
            std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
        c = keep ? c : '_';
    }
    return tag;
}

int TerminalWidth() {
    winsize size{};
    // Uses the width of standard error's terminal; when that is unknown or 20 columns or fewer, 80
    // is used.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20) {
        return size.ws_col;
    }
    return 80;
}

// What the console shows of a fleet: on a terminal one line per radio, redrawn in place (what
// it does, a bar, blocks, time); elsewhere a plain line for each step of each radio. Messages
// go above the lines, each after the radio's port; the summary table comes at the end.
class FleetDisplay final : public RadioJobObserver {
public:
    // `terminal` chooses between redrawing lines in place and printing plain step lines; `quiet`
    // turns off both, but messages still go out through above().
    FleetDisplay(const LanguageText& text, std::ostream& err, bool terminal, bool quiet)
        : m_text(text), m_err(err), m_terminal(terminal), m_quiet(quiet) {}

    void add(const RadioJob& job, std::string port) {
        Row row;
        // The row holds only a pointer to the job, so each later observer call finds its row by
        // the job's address.
        row.job = &job;
        row.port = std::move(port);
        m_rows.push_back(std::move(row));
        draw(true);
    }

    // The summary says more than the job's result: where a read went.
    void appendResult(const RadioJob& job, const std::string& text) {
        // The job's own result text comes first and the extra text is added after it, for example
        // the arrow and the file that was written.
        rowOf(job).result = RadioResultText(job, m_text.languageIndex()) + text;
    }
    // What went wrong after the radio's job ended well (its file could not be written).
    void failResult(const RadioJob& job, std::string text) {
        Row& row = rowOf(job);
        row.result = std::move(text);
        // The failed flag makes the summary count this radio as failed even though its job itself
        // succeeded.
        row.failed = true;
    }

    // The lines are left as they stand (the summary follows).
    void close() {
        draw(true);
        // Setting m_drawn to zero keeps later output from moving the cursor back up over these
        // final lines.
        m_drawn = 0;
    }

    // The summary table; returns the number of radios that did not succeed.
    std::size_t summary(std::ostream& out) const {
        using namespace fleettext;
        std::vector<std::array<std::string, 5>> lines;
        const int language = m_text.languageIndex();
        // The first line of the table is the column headings in the chosen language.
        lines.push_back({std::string(kPortColumn.forLanguage(language)),
                         std::string(kDeviceColumn.forLanguage(language)),
                         std::string(kSerialColumn.forLanguage(language)),
                         std::string(kResultColumn.forLanguage(language)),
                         std::string(kTimeColumn.forLanguage(language))});
        std::size_t failed = 0;
        for (const Row& row : m_rows) {
            const RadioJob& job = *row.job;
            // A radio counts as failed when its job failed or when failResult marked it.
            failed += job.result().success && !row.failed ? 0 : 1;
            lines.push_back({row.port, job.device().empty() ? "-" : job.device(),
                             job.serialNumber().empty() ? "-" : job.serialNumber(),
                             row.result.empty() ? RadioResultText(job, language) : row.result,
                             Duration(job.result().elapsedMs)});
        }
        // Column widths are measured in terminal characters, so UTF-8 text lines up; each column
        // except the last is padded to its widest cell plus two spaces.
        std::array<std::size_t, 5> widths{};
        for (const auto& line : lines) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                widths[i] = std::max(widths[i], Width(line[i]));
            }
        }
        for (const auto& line : lines) {
            std::string text;
            for (std::size_t i = 0; i < line.size(); ++i) {
                text += line[i];
                if (i + 1 < line.size()) {
                    text += std::string(widths[i] - Width(line[i]) + 2, ' ');
                }
            }
            out << text << '\n';
        }
        return failed;
    }

    void stageStarted(const RadioJob& job, RadioStage stage) override {
        Row& row = rowOf(job);
        // Progress and the start time are reset at each stage, so the bar and the time estimate
        // cover only the current stage.
        row.done = 0;
        row.total = 0;
        row.stageStarted = Clock::now();
        if (m_terminal) {
            draw(true);
        } else if (!m_quiet) {
            // On a terminal the new stage shows up in the redrawn line; anywhere else it is
            // printed as its own line, unless --quiet is given.
            m_err << row.port << ": " << m_text.builtIn(RadioStageText(stage)) << '\n';
        }
    }
    void blocksDone(const RadioJob& job, std::size_t done, std::size_t total) override {
        Row& row = rowOf(job);
        row.done = done;
        row.total = total;
        // Block progress comes often, so this redraw is held to at most one every 100 ms.
        draw(false);
    }
    void messageShown(const RadioJob& job, const LinkMessage& message) override {
        // A finished exchange shows in its line and in the summary.
        if (const auto* ref = std::get_if<TextRef>(&message.message.text);
            ref != nullptr &&
            (ref->id == linktext::kReadFinished || ref->id == linktext::kWriteFinished)) {
            // Finished messages are not repeated here; the row's result and the summary already
            // show them.
            return;
        }
        above(rowOf(job).port + ": " + ConsoleLinkText(m_text, message));
    }
    void retrying(const RadioJob& job, const LinkMessage& why, bool retrying) override {
        // Says whether the link will try again after this failure or has given up on the radio.
        above(rowOf(job).port + ": " + ConsoleLinkText(m_text, why) +
              (retrying ? " Retrying." : " Giving up."));
    }
    void jobFinished(const RadioJob& job) override {
        if (m_terminal) {
            draw(true);
        } else if (!m_quiet) {
            m_err << rowOf(job).port << ": " << RadioResultText(job, m_text.languageIndex()) << " ("
                  << Duration(job.result().elapsedMs) << ")\n";
        }
    }

private:
    struct Row {
        const RadioJob* job = nullptr;
        std::string port;
        std::string result;
        bool failed = false;
        std::size_t done = 0;
        std::size_t total = 0;
        Clock::time_point stageStarted{};
    };

    // Characters as a terminal shows them (UTF-8 continuation bytes take no room).
    static std::size_t Width(const std::string& text) {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a character of
            // several bytes counts as one.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    }

    Row& rowOf(const RadioJob& job) {
        // The job must already have been added with add(); rows are found by comparing job
        // addresses.
        return *std::find_if(m_rows.begin(), m_rows.end(),
                             [&](const Row& row) { return row.job == &job; });
    }

    std::string line(const Row& row) const {
        const RadioJob& job = *row.job;
        const int language = m_text.languageIndex();
        std::string text = row.port;
        // The port is padded to the widest port and the serial number to 16 bytes, so the columns
        // line up across rows.
        text += std::string(m_portWidth > Width(text) ? m_portWidth - Width(text) : 0, ' ');
        const std::string serial = job.serialNumber();
        text += "  " + serial + std::string(serial.size() < 16 ? 16 - serial.size() : 0, ' ');
        if (job.finished()) {
            return text + "  " + RadioResultText(job, language) + "  " +
                   Duration(job.result().elapsedMs);
        }
        const std::string stage = m_text.builtIn(RadioStageText(job.stage()));
        text += "  " + stage + std::string(Width(stage) < 11 ? 11 - Width(stage) : 0, ' ');
        if (row.total == 0) {
            return text;
        }
        const int width = 20;
        // Example: 30 of 120 blocks with a 20-character bar fill 30*20/120 = 5 characters and show
        // 25%; the time left is elapsed*90/30, three times the time spent so far.
        const auto filled = static_cast<std::size_t>(row.done * width / row.total);
        const auto elapsed = Clock::now() - row.stageStarted;
        // Before the first block is done the rate is unknown, so "--:--" is shown instead of
        // dividing by zero.
        std::string left = "--:--";
        if (row.done > 0) {
            left = Minutes(elapsed * static_cast<long long>(row.total - row.done) /
                           static_cast<long long>(row.done));
        }
        char figures[96];
        std::snprintf(figures, sizeof figures, "] %3d%%  %zu/%zu  %s  %s left",
                      static_cast<int>(row.done * 100 / row.total), row.done, row.total,
                      Minutes(elapsed).c_str(), left.c_str());
        return text + " [" + std::string(filled, '#') + std::string(width - filled, '.') + figures;
    }

    // Redraws the radios' lines in place; unless `now`, at most ten times a second.
    void draw(bool now) {
        // Nothing is drawn when output is not a terminal or when --quiet is given.
        if (!m_terminal || m_quiet) {
            return;
        }
        const auto time = Clock::now();
        if (!now && time - m_lastDrawn < std::chrono::milliseconds(100)) {
            return;
        }
        m_lastDrawn = time;
        m_portWidth = 0;
        for (const Row& row : m_rows) {
            m_portWidth = std::max(m_portWidth, Width(row.port));
        }
        // A line longer than the terminal would wrap and spoil the count of lines to go up.
        const auto width = static_cast<std::size_t>(TerminalWidth() - 1);
        std::string text;
        if (m_drawn > 0) {
            // ESC[nF moves the cursor to the start of the line n lines up, back to the first row
            // drawn last time; ESC[2K clears each line before it is written again.
            text += "\x1b[" + std::to_string(m_drawn) + "F";
        }
        for (const Row& row : m_rows) {
            std::string shown = line(row);
            if (Width(shown) > width) {
                shown.resize(width);
            }
            text += "\x1b[2K" + shown + "\n";
        }
        // Remembers how many lines are on screen so the next redraw, or above(), knows how far to
        // go up.
        m_drawn = m_rows.size();
        m_err << text << std::flush;
    }

public:
    // A line above the radios' lines.
    void above(const std::string& text) {
        if (m_terminal && !m_quiet && m_drawn > 0) {
            // Goes up to the first row and clears to the end of the screen; the message takes that
            // place and the rows are drawn again below it.
            m_err << "\x1b[" << m_drawn << "F\x1b[J";
            m_drawn = 0;
        }
        m_err << text << '\n';
        draw(true);
    }

private:
    const LanguageText& m_text;
    std::ostream& m_err;
    bool m_terminal;
    bool m_quiet;
    std::vector<Row> m_rows;
    std::size_t m_drawn = 0;
    std::size_t m_portWidth = 0;
    Clock::time_point m_lastDrawn{};
};

// A fleet command: the language, the display, the sessions run one after the other (clone
// reads first, then writes), and Ctrl+C stopping whichever runs.
class FleetRun {
public:
    FleetRun(const Options& options, std::ostream& err)
        : m_options(options), m_text(options.programFolder / "language"),
          m_display(m_text, err, isatty(STDERR_FILENO) == 1, options.quiet), m_stop([this] {
              m_stopped = true;
              if (m_session) {
                  m_session->stop();
              }
          }) {}

    RadioJobOptions jobOptions() {
        RadioJobOptions job;
        // With no --password, an empty password is passed.
        job.password = m_options.password.value_or("");
        job.retries = m_options.retries;
        job.verify = m_options.verify;
        if (!m_options.noBackup) {
            // Every radio read is kept, as a single read keeps it.
            job.afterRead = [this](const RadioJob& radio) {
                const BackupStore store(BackupRoot());
                const auto kept = store.Save(
                    radio.image(), BackupRadioOf(radio.image(), radio.radio().ModelText,
                                                 radio.radio().BandCode, radio.radio().BandText));
                if (!kept) {
                    m_display.above("kpt740-cli: warning: " + radio.device() + ": " +
                                    std::string(builtin::kBackupNotKept.english) + " " +
                                    FileErrorLine(kept.status()));
                }
            };
        }
        return job;
    }

    // A session for these ports, each radio doing `task` with a copy of `workspace`.
    FleetSession& session(const std::vector<std::string>& ports, const Workspace& workspace,
                          RadioTask task) {
        // Sessions are kept in m_sessions until FleetRun goes away, so the display's pointers to
        // their jobs stay valid until finish() prints the summary.
        m_sessions.push_back(
            std::make_unique<FleetSession>(PortMapResolver(SettingsFileOf(m_options))));
        FleetSession& session = *m_sessions.back();
        session.setObserver(&m_display);
        for (const std::string& port : ports) {
            // Each port becomes one job with its own options, and its display row is named the way
            // the user named the port.
            m_display.add(session.add(PortOf(port), workspace, task, jobOptions()), PortName(port));
        }
        return session;
    }

    // Runs the session unless Ctrl+C came first.
    void run(FleetSession& session) {
        // m_session is set before the check, so a signal during run() reaches this session; a stop
        // that came earlier, before this session started, stops it at once.
        m_session = &session;
        if (m_stopped) {
            session.stop();
        }
        session.run();
        m_session = nullptr;
    }

    Workspace workspace() const {
        return Workspace({m_options.programFolder, m_options.factoryFres});
    }
    bool stopped() const { return m_stopped; }
    FleetDisplay& display() { return m_display; }

    // Ends the lines and prints the summary; 0 when every radio succeeded, otherwise an
    // exception with `failure`, or else with the count of radios that did not succeed.
    int finish(std::ostream& out, std::size_t radios, std::string failure = {}) {
        // The final lines are drawn and left in place, then the summary goes to `out`.
        m_display.close();
        const std::size_t failed = m_display.summary(out);
        if (failed == 0 && failure.empty()) {
            return 0;
        }
        if (failure.empty()) {
            // Example: 2 failures out of 5 radios give "2 of 5 radios did not succeed".
            failure = std::to_string(failed) + " of " + std::to_string(radios) +
                      (radios == 1 ? " radio" : " radios") + " did not succeed";
        }
        // Failure is reported by throwing, not by returning a status; " (stopped)" is added when
        // Ctrl+C ended the run.
        throw std::runtime_error(failure + (m_stopped ? " (stopped)" : ""));
    }

private:
    const Options& m_options;
    LanguageText m_text;
    FleetDisplay m_display;
    StopOnSignals m_stop;
    std::vector<std::unique_ptr<FleetSession>> m_sessions;
    FleetSession* m_session = nullptr;
    bool m_stopped = false;
};

// Writes each radio's configuration (and image) read into files named after its serial number;
// a radio without one, or sharing one with another radio, is named after its port as well.
void SaveReadRadios(const Options& options, FleetSession& session, FleetDisplay& display,
                    std::ostream& err) {
    // Serial numbers are counted over all jobs, failed ones and empty serials included, so a
    // shared serial is noticed even when only one of its radios succeeded.
    std::map<std::string, int> serials;
    for (std::size_t i = 0; i < session.size(); ++i) {
        ++serials[session.job(i).serialNumber()];
    }
    for (std::size_t i = 0; i < session.size(); ++i) {
        const RadioJob& job = session.job(i);
        if (!job.result().success) {
            continue;
        }
        const std::string serial = job.serialNumber();
        // Job i is paired with the i-th --port, which is the order session() added them in.
        const std::string port = PortName(options.ports[i]);
        std::string tag = FileTag(serial);
        // Example: two radios with serial "A1" on ports 3 and 4 are tagged "A1-COM3" and
        // "A1-COM4"; a radio with no serial is tagged with its port name alone.
        if (serial.empty() || serials[serial] > 1) {
            tag += (tag.empty() ? "" : "-") + FileTag(port);
        }
        // Any repairs are reported before the file is written.
        ReportRepairs(job.workspace().lastRepairs,
                      port + ": the radio's memory held values that cannot be written back; "
                             "repaired them:",
                      err);
        const std::string file = TaggedPath(*options.output, tag);
        if (const FileStatus status = WriteConfigurationFiles(file, job.workspace().working);
            !status) {
            // A file that cannot be written marks only this radio as failed; the other radios are
            // still saved.
            display.failResult(job, FileErrorLine(status));
            continue;
        }
        if (options.imageOut) {
            const std::string imageFile = TaggedPath(*options.imageOut, tag);
            const auto bytes = job.image().bytes();
            // The image is written straight to its file, truncating an existing one, not through a
            // temporary file.
            std::ofstream stream(imageFile, std::ios::binary | std::ios::trunc);
            stream.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
            if (!stream.good()) {
                display.failResult(job, "cannot write " + imageFile);
                continue;
            }
        }
        // The file written is added after an arrow to the radio's result in the summary.
        display.appendResult(job, " \u2192 " + file);
    }
}

Workspace LoadForWriting(const FleetRun& run, const std::string& path, std::ostream& err) {
    Workspace workspace = run.workspace();
    workspace.ConfigFileName = path;
    // The file is loaded into a workspace first, so an unreadable file stops the command before
    // any radio is contacted.
    if (const FileStatus status = workspace.LoadDataFile(); !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
    ReportRepairs(workspace.lastRepairs,
                  path + " holds values a radio does not take; repaired them before writing:", err);
    return workspace;
}

} // namespace

std::vector<std::string> ExpandPortList(const std::string& list) {
    auto number = [&list](std::string_view text) {
        int value = 0;
        // Rejects empty text, non-digits, trailing characters and numbers outside 1 to
        // kMaxPortNumber; the whole list is quoted in the error message.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1 ||
            value > kMaxPortNumber) {
            throw UsageError("--ports takes port numbers 1-" + std::to_string(kMaxPortNumber) +
                             " and ranges such as 3,5,6-9, not \"" + list + "\"");
        }
        return value;
    };
    std::vector<std::string> ports;
    std::string_view rest = list;
    // Example: "3,5,6-9" gives the items "3", "5" and "6-9", and so the ports 3, 5, 6, 7, 8, 9;
    // "6-" fails because its empty second number is rejected.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t dash = item.find('-');
        const int first = number(item.substr(0, dash));
        const int last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        // A range such as "9-6" is refused rather than read as empty.
        if (last < first) {
            throw UsageError("--ports: the range " + std::string(item) + " runs backwards");
        }
        for (int port = first; port <= last; ++port) {
            ports.push_back(std::to_string(port));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    return ports;
}

bool IsFleetCommand(const Options& options) {
    // Even a single number given with --ports makes this a fleet command.
    return options.ports.size() > 1 || options.portList;
}

int CommandFleetWrite(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 2) {
        throw UsageError("write takes one configuration file");
    }
    if (options.ports.empty()) {
        throw UsageError("write needs --port or --ports");
    }
    CheckPorts(options.ports);
    FleetRun run(options, err);
    // Loading and repairing happen before any session is made, so a bad file leaves every radio
    // untouched.
    const Workspace workspace = LoadForWriting(run, options.positional[1], err);
    FleetSession& session = run.session(options.ports, workspace, RadioTask::Write);
    run.run(session);
    return run.finish(out, session.size());
}

int CommandFleetRead(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1 || !options.output) {
        throw UsageError("read takes no file argument and needs -o FILE.dat");
    }
    if (options.verify) {
        throw UsageError("--verify goes with write and clone");
    }
    CheckPorts(options.ports);
    FleetRun run(options, err);
    FleetSession& session = run.session(options.ports, run.workspace(), RadioTask::Read);
    run.run(session);
    // The files are written after the whole session ends, when every job's serial number is known
    // for naming.
    SaveReadRadios(options, session, run.display(), err);
    return run.finish(out, session.size());
}

int CommandClone(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1) {
        throw UsageError("clone takes no file argument");
    }
    if (!options.from || options.to.empty() || !options.ports.empty()) {
        throw UsageError("clone needs --from PORT and one or more --to PORT (no --port)");
    }
    // The source and the targets are checked together, so one port cannot be both read and
    // written.
    std::vector<std::string> all = {*options.from};
    all.insert(all.end(), options.to.begin(), options.to.end());
    CheckPorts(all);
    FleetRun run(options, err);
    FleetSession& source = run.session({*options.from}, run.workspace(), RadioTask::Read);
    run.run(source);
    const RadioJob& read = source.job(0);
    // A failed or stopped read ends the clone with a failure text, so finish() throws and no
    // target is written; the count includes every target.
    if (!read.result().success || run.stopped()) {
        return run.finish(out, 1 + options.to.size(),
                          "the radio on " + PortName(*options.from) +
                              " was not read; no radio was written");
    }
    ReportRepairs(read.workspace().lastRepairs,
                  PortName(*options.from) +
                      ": the radio's memory held values that cannot be written back; repaired "
                      "them before writing:",
                  err);
    // With -o, the configuration that was read is also saved before any radio is written.
    if (options.output) {
        if (const FileStatus status =
                WriteConfigurationFiles(*options.output, read.workspace().working);
            !status) {
            throw std::runtime_error(FileErrorLine(status));
        }
    }
    // Every target gets the source radio's workspace, including any repairs made to it.
    FleetSession& targets = run.session(options.to, read.workspace(), RadioTask::Write);
    run.run(targets);
    return run.finish(out, 1 + options.to.size());
}

} // namespace kpt740::cli
