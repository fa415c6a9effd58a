#pragma once

#include "link/LinkPrompts.h"
#include "text/LanguageText.h"

#include <QSocketNotifier>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>

namespace kpt740::cli {

// What the radio commands share on the console.

// A duration as "m:ss".
std::string Minutes(std::chrono::steady_clock::duration duration);

// A message of the link as one line: the message in the user's language, then the lines that
// explain it. Without windows, what a failed read leaves is a missing file.
std::string ConsoleLinkText(const LanguageText& text, const LinkMessage& message);

// Ctrl+C (SIGINT) and SIGTERM stop the running exchange: the handler only writes a byte to a
// pipe, and the event loop that drives the link reads it and asks the link to stop. The
// previous handlers come back when this goes.
class StopOnSignals {
public:
    explicit StopOnSignals(std::function<void()> stop);
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    bool signalled() const { return m_signalled; }

private:
    std::function<void()> m_stop;
    int m_fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
    bool m_signalled = false;
};

} // namespace kpt740::cli
