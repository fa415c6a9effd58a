#pragma once

#include "link/RadioJob.h"
#include "link/qt/QtReplyTimer.h"
#include "link/qt/QtSerialPort.h"

#include <QEventLoop>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kpt740 {

// Several radios programmed side by side in the event loop of the calling thread, one job per
// radio with its own Qt port, reply timer and pause timer. No radio waits for another: a
// radio that fails, refuses or loses its cable ends on its own while the others go on.
class FleetSession final : private RadioJobObserver {
public:
    // Where a radio is: a port number (opened through the resolver) or, when `devicePath` is
    // not empty, that device whatever the number.
    struct Port {
        int number = 0;
        std::string devicePath;
    };

    // `resolver` gives the device of a port number (the port map).
    explicit FleetSession(QtSerialPort::DeviceResolver resolver);
    ~FleetSession() override;
    FleetSession(const FleetSession&) = delete;
    FleetSession& operator=(const FleetSession&) = delete;

    // A radio and its job; the workspace is copied (each radio has its own).
    RadioJob& add(const Port& port, const Workspace& workspace, RadioTask task,
                  RadioJobOptions options);
    // Hears every radio (progress, messages, ends).
    void setObserver(RadioJobObserver* observer) { m_observer = observer; }
    // Called once every job has ended.
    void setFinishedHandler(std::function<void()> handler) { m_finished = std::move(handler); }

    // Starts every job; they run from the event loop's events.
    void start();
    // start(), then runs a local event loop until every job has ended.
    void run();
    // Stops every job that still runs (each ends between two blocks).
    void stop();

    bool finished() const;
    // True when every job has ended well.
    bool allSucceeded() const;
    std::size_t size() const { return m_members.size(); }
    RadioJob& job(std::size_t index) { return m_members[index]->job; }
    const RadioJob& job(std::size_t index) const { return m_members[index]->job; }

private:
    struct Member {
        Member(QtSerialPort::DeviceResolver resolver, const Workspace& workspace, RadioTask task,
               RadioJobOptions options);
        QtSerialPort port;
        QtReplyTimer reply;
        QtReplyTimer pause;
        RadioJob job;
    };

    void stageStarted(const RadioJob& job, RadioStage stage) override;
    void blocksDone(const RadioJob& job, std::size_t done, std::size_t total) override;
    void messageShown(const RadioJob& job, const LinkMessage& message) override;
    void retrying(const RadioJob& job, const LinkMessage& why, bool retrying) override;
    void jobFinished(const RadioJob& job) override;
    void ReportIfFinished();

    QtSerialPort::DeviceResolver m_resolver;
    std::vector<std::unique_ptr<Member>> m_members;
    RadioJobObserver* m_observer = nullptr;
    std::function<void()> m_finished;
    QEventLoop* m_loop = nullptr;
    bool m_started = false;
    bool m_starting = false;
    bool m_reported = false;
};

} // namespace kpt740
