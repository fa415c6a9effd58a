/*
 * Formats durations, turns link messages into single console lines, and routes SIGINT and SIGTERM
 * into the Qt event loop through a pipe. The signal handler only writes one byte to the pipe's
 * write end, which it finds in a global. A QSocketNotifier on the read end empties the pipe and
 * calls the stop callback on the event loop's thread. The constructor installs the handlers and
 * saves the previous ones; the destructor restores them and then closes the pipe.
 */
#include "ConsoleLink.h"

#include "link/LinkMessages.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kpt740::cli {

namespace {

// The write end of the pipe that SIGINT and SIGTERM write to.
volatile std::sig_atomic_t g_stopWriteFd = -1;

// The fd is copied into a local before use, and only write() is called, which may run in a
// handler; because the pipe is non-blocking, a full pipe makes the write fail, and the byte
// already waiting is enough.
extern "C" void OnStopSignal(int) {
    const int fd = g_stopWriteFd;
    if (fd >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
    }
}

} // namespace

// Example: 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, so "2:05".
std::string Minutes(std::chrono::steady_clock::duration duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

std::string ConsoleLinkText(const LanguageText& language, const LinkMessage& message) {
    std::string text = language.resolve(message.message);
    // An unresolved TextRef still yields a line, such as "message 12", instead of nothing.
    if (text.empty()) {
        if (const auto* ref = std::get_if<TextRef>(&message.message.text)) {
            text = "message " + std::to_string(ref->id);
        }
    }
    for (const LinkNote& note : message.notes) {
        text += ' ';
        text += note.text == linktext::kReadUnchanged ? "No file was written."
                                                      : note.resolve(language.languageIndex());
    }
    // Line breaks inside the message or its notes become spaces, so the result stays one console
    // line.
    for (auto& c : text) {
        c = c == '\r' || c == '\n' ? ' ' : c;
    }
    return text;
}

StopOnSignals::StopOnSignals(std::function<void()> stop) : m_stop(std::move(stop)) {
    if (pipe(m_fds) != 0) {
        // m_notifier stays null in this case, which tells the destructor there is nothing to undo.
        return; // without the pipe, the signals keep their default effect
    }
    for (int fd : m_fds) {
        // Non-blocking keeps the handler from stalling and lets the drain loop end once the pipe
        // is empty; FD_CLOEXEC keeps the pipe out of any started program.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g_stopWriteFd = m_fds[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        // Reading every waiting byte means several quick signals lead to a single stop call, and
        // the notifier does not fire again for bytes already handled.
        while (read(m_fds[0], bytes, sizeof bytes) > 0) {
        }
        m_signalled = true;
        m_stop();
    });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_previousInt);
    sigaction(SIGTERM, &action, &m_previousTerm);
}

StopOnSignals::~StopOnSignals() {
    if (!m_notifier) {
        return;
    }
    // The old handlers come back before the fd is cleared and the pipe closed, so no late signal
    // can write to a closed descriptor.
    sigaction(SIGINT, &m_previousInt, nullptr);
    sigaction(SIGTERM, &m_previousTerm, nullptr);
    g_stopWriteFd = -1;
    m_notifier.reset();
    close(m_fds[0]);
    close(m_fds[1]);
}

} // namespace kpt740::cli
