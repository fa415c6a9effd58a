/*
 * Runs several RadioJobs from the calling thread's event loop, each Member owning the port, reply
 * timer and pause timer its job is built on. Jobs are added, then started together; the session
 * observes every job, passes each event on to its own observer, and after each job end checks
 * whether all have ended. The all-ended report is made once: it quits the local loop of run() when
 * there is one, then calls the finished handler.
 */
#include "link/qt/FleetSession.h"

#include <algorithm>

namespace kpt740 {

// The port and both timers are declared before the job, so they already exist when the job is
// given references to them.
FleetSession::Member::Member(QtSerialPort::DeviceResolver resolver, const Workspace& workspace,
                             RadioTask task, RadioJobOptions options)
    : port(std::move(resolver)), job(port, reply, pause, workspace, task, std::move(options)) {}

FleetSession::FleetSession(QtSerialPort::DeviceResolver resolver)
    : m_resolver(std::move(resolver)) {}

FleetSession::~FleetSession() {
    // The jobs go first: each closes its own port.
    for (auto& member : m_members) {
        // With the observer cleared, no job calls back into this session while the members are
        // torn down.
        member->job.setObserver(nullptr);
    }
}

RadioJob& FleetSession::add(const Port& port, const Workspace& workspace, RadioTask task,
                            RadioJobOptions options) {
    // An empty path uses a copy of the session's resolver; a path gives a resolver returning that
    // path for any number.
    auto resolver = port.devicePath.empty() ? m_resolver : FixedDeviceResolver(port.devicePath);
    m_members.push_back(
        std::make_unique<Member>(std::move(resolver), workspace, task, std::move(options)));
    RadioJob& job = m_members.back()->job;
    // A device given by its path has no number of its own; the link needs one to open it.
    job.setPortNumber(port.devicePath.empty() ? port.number : 1);
    job.setObserver(this);
    return job;
}

void FleetSession::start() {
    // m_started keeps finished() false before start(), since all_of over no members is true; an
    // empty session reports at once here.
    m_started = true;
    m_starting = true;
    for (auto& member : m_members) {
        member->job.start();
    }
    m_starting = false;
    ReportIfFinished();
}

void FleetSession::ReportIfFinished() {
    // m_reported makes the quit and the handler happen at most once.
    if (m_starting || m_reported || !finished()) {
        return;
    }
    m_reported = true;
    if (m_loop != nullptr) {
        m_loop->quit();
    }
    if (m_finished) {
        m_finished();
    }
}

void FleetSession::run() {
    QEventLoop loop;
    m_loop = &loop;
    start();
    // When every job ended inside start(), no event would end the loop, so it is not entered.
    if (!finished()) {
        loop.exec();
    }
    // The loop lives on this stack frame, so the pointer must not outlive it.
    m_loop = nullptr;
}

void FleetSession::stop() {
    for (auto& member : m_members) {
        member->job.stop();
    }
}

bool FleetSession::finished() const {
    return m_started && std::all_of(m_members.begin(), m_members.end(),
                                    [](const auto& member) { return member->job.finished(); });
}

// Results are read only after every job has finished.
bool FleetSession::allSucceeded() const {
    return finished() && std::all_of(m_members.begin(), m_members.end(), [](const auto& member) {
               return member->job.result().success;
           });
}

void FleetSession::stageStarted(const RadioJob& job, RadioStage stage) {
    if (m_observer != nullptr) {
        m_observer->stageStarted(job, stage);
    }
}

void FleetSession::blocksDone(const RadioJob& job, std::size_t done, std::size_t total) {
    if (m_observer != nullptr) {
        m_observer->blocksDone(job, done, total);
    }
}

void FleetSession::messageShown(const RadioJob& job, const LinkMessage& message) {
    if (m_observer != nullptr) {
        m_observer->messageShown(job, message);
    }
}

void FleetSession::retrying(const RadioJob& job, const LinkMessage& why, bool retrying) {
    if (m_observer != nullptr) {
        m_observer->retrying(job, why, retrying);
    }
}

void FleetSession::jobFinished(const RadioJob& job) {
    if (m_observer != nullptr) {
        m_observer->jobFinished(job);
    }
    // Jobs that end inside start() are counted once start() has started them all.
    ReportIfFinished();
}

} // namespace kpt740
