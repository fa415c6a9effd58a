/*
 * Runs the radio simulator. It parses the command line, builds one memory image from a file or the
 * default, and gives each of count radios its own copy and, when needed, its own serial number.
 * Each ServedRadio ties a SimulatedRadio to its PtyServer and optionally to a save file, a link
 * path and a port registration, numbered per radio when several run. Stop signals make the
 * StopSignals pipe readable, and its read end is handed to RunServers. Once RunServers returns,
 * each radio saves unsaved memory and releases its registration.
 */
#include "PortRegistration.h"
#include "PtyServer.h"
#include "SimImage.h"
#include "SimOptions.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace kpt740;
using namespace kpt740::sim;

namespace {

// The write end of the pipe that wakes the server's poll when a signal asks it to stop.
volatile sig_atomic_t g_stopWriteFd = -1;

// Calls only write, which is allowed in a signal handler, and ignores its result; the write end is
// non-blocking, so a full pipe cannot stall the handler.
extern "C" void OnStopSignal(int) {
    const int fd = g_stopWriteFd;
    if (fd >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
    }
}

// A pipe whose read end becomes readable on SIGINT, SIGTERM or SIGHUP.
class StopSignals {
public:
    // The write end is published before the handlers are installed, so a signal arriving right
    // afterwards finds the pipe. SIGPIPE is ignored, so writing to a closed peer returns an error
    // instead of ending the process.
    StopSignals() {
        if (pipe(m_fds) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
        for (int fd : m_fds) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        g_stopWriteFd = m_fds[1];
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaction(signal, &action, nullptr);
        }
        std::signal(SIGPIPE, SIG_IGN);
    }
    // The global is cleared before closing, so a late signal does not write to a closed
    // descriptor.
    ~StopSignals() {
        g_stopWriteFd = -1;
        close(m_fds[0]);
        close(m_fds[1]);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int readFd() const { return m_fds[0]; }

private:
    int m_fds[2] = {-1, -1};
};

void Log(const std::string& text) {
    std::cerr << "kpt740-radio-sim: " << text << std::endl;
}

// FILE with "-N" before its extension: the file of radio N of several.
std::filesystem::path Numbered(const std::filesystem::path& path, int number) {
    // For example, /tmp/radio.img with number 2 gives /tmp/radio-2.img, and a name without an
    // extension simply gains "-2".
    std::filesystem::path numbered = path.parent_path();
    numbered /= path.stem().string() + "-" + std::to_string(number) + path.extension().string();
    return numbered;
}

// One radio with its terminal, its files and its entry in the port list.
class ServedRadio {
public:
    // m_server is built from m_radio, which is declared and therefore constructed before it. The
    // prefix reads "radio 2: " for index 1 when several radios run.
    ServedRadio(const SimOptions& options, RadioImage image, int index)
        : m_prefix(options.count > 1 ? "radio " + std::to_string(index + 1) + ": " : ""),
          m_radio(std::move(image), options.identity, options.faults),
          m_server(m_radio, {options.latency, options.wireTiming}) {
        auto numbered = [&](const std::filesystem::path& path) {
            return options.count > 1 ? Numbered(path, index + 1) : path;
        };
        if (options.saveFile) {
            m_saveFile = numbered(*options.saveFile);
        }
        if (options.verbose) {
            m_radio.setLogger([this](const std::string& text) { log(text); });
        }
        m_server.setLogger([this](const std::string& text) { log(text); });
        // Saves only while the radio holds unsaved writes; a successful save clears that state
        // through markSaved.
        m_server.setCheckpoint([this] {
            if (m_radio.modified()) {
                save();
            }
        });
        // Everything a caller may look at is in place before the path is printed: whoever
        // reads the paths can use the port entries and the saved memory at once.
        if (options.linkPath) {
            m_link =
                std::make_unique<DeviceLink>(numbered(*options.linkPath), m_server.devicePath());
            log("linked " + m_link->path().string() + " to " + m_server.devicePath());
        }
        const std::string programPath = m_link ? m_link->path().string() : m_server.devicePath();
        if (options.registerNumber) {
            // Ports are numbered from registerNumber upward, so 5 with three radios gives 5, 6 and
            // 7. settingsFile is dereferenced here whenever registerNumber is set.
            m_number = *options.registerNumber + index;
            m_settingsFile = *options.settingsFile;
            m_registration =
                std::make_unique<PortRegistration>(m_settingsFile, m_number, programPath);
            log("registered as port " + std::to_string(m_number) + " in " +
                m_settingsFile.string() +
                (m_registration->previous() ? " (replacing " + *m_registration->previous() + ")"
                                            : ""));
        }
        // Writes the starting image at once, so the file exists before the device path is printed.
        if (m_saveFile) {
            save();
        }
    }

    PtyServer& server() { return m_server; }

    // Called after RunServers returns: saves unsaved memory, then removes the port entry.
    void finish() {
        if (m_radio.modified()) {
            save();
        }
        if (m_registration && !m_registration->release()) {
            log("cannot remove port " + std::to_string(m_number) + " from " +
                m_settingsFile.string());
        }
        log("stopped after " + std::to_string(m_radio.stats().requests) + " requests");
    }

private:
    void log(const std::string& text) const { Log(m_prefix + text); }

    // Failures are logged rather than thrown, and markSaved runs only after a successful save, so
    // unsaved memory is tried again at the next checkpoint or in finish.
    void save() {
        if (!m_saveFile) {
            return;
        }
        try {
            SaveImageFile(*m_saveFile, m_radio.image());
            m_radio.markSaved();
            log("memory saved to " + m_saveFile->string());
        } catch (const std::exception& error) {
            log(error.what());
        }
    }

    std::string m_prefix;
    SimulatedRadio m_radio;
    PtyServer m_server;
    std::optional<std::filesystem::path> m_saveFile;
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<PortRegistration> m_registration;
    std::filesystem::path m_settingsFile;
    int m_number = 0;
};

// The password is set on the shared image before it is copied, so every radio has it. If no serial
// is given and the image has none, the default image's serial becomes the first one. Serials are
// rewritten only when one was given or several radios run, so a single radio otherwise keeps its
// image's serial.
int Serve(const SimOptions& options) {
    RadioImage image = options.imageFile ? LoadImageFile(*options.imageFile)
                                         : DefaultSimImage(options.identity.bandCode);
    if (options.password) {
        SetProgrammingPassword(image, *options.password);
    }
    // Each radio of several has a serial number of its own, counted up from the first.
    std::string firstSerial = options.serialNumber.value_or(SerialNumberOf(image));
    if (firstSerial.empty()) {
        firstSerial = SerialNumberOf(DefaultSimImage(options.identity.bandCode));
    }
    StopSignals stop;
    // Held by pointer because the loggers and the checkpoint capture this, so a ServedRadio must
    // not move when the vector grows.
    std::vector<std::unique_ptr<ServedRadio>> radios;
    for (int i = 0; i < options.count; ++i) {
        RadioImage own = image;
        if (options.serialNumber || options.count > 1) {
            SetSerialNumber(own, CountedSerialNumber(firstSerial, i));
        }
        radios.push_back(std::make_unique<ServedRadio>(options, own, i));
    }
    std::vector<PtyServer*> servers;
    for (auto& radio : radios) {
        std::cout << radio->server().devicePath() << '\n';
        servers.push_back(&radio->server());
    }
    // The paths are printed only after every radio is fully set up, then flushed so a reader sees
    // them before serving starts.
    std::cout << std::flush;

    RunServers(servers, stop.readFd());

    for (auto& radio : radios) {
        radio->finish();
    }
    return 0;
}

} // namespace

// Exit status is 2 for a usage error, 0 after help or a normal stop, and 1 when serving fails with
// an exception.
int main(int argc, char* argv[]) {
    SimOptions options;
    try {
        options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "kpt740-radio-sim: " << error.what() << "\nTry kpt740-radio-sim --help\n";
        return 2;
    }
    if (options.help) {
        std::cout << SimUsage();
        return 0;
    }
    try {
        return Serve(options);
    } catch (const std::exception& error) {
        Log(error.what());
        return 1;
    }
}
