/*
 * Runs one radio's task as a chain of link exchanges on its own engine, and answers the engine's
 * prompts itself without asking anyone. start picks the first stage, StartStage issues the engine
 * command, and the engine reports back through transferFinished. Each move to the next stage goes
 * through a zero-length pause timer, so it runs after the engine's handler has returned. Continue
 * chooses between finishing and starting the next stage, and Finish fills the result once.
 * RadioResultText turns that result into a summary line.
 */
#include "link/RadioJob.h"

#include "core/ImageRegions.h"
#include "link/FleetTexts.h"

#include <chrono>
#include <cstdio>

namespace kpt740 {

// The engine gets this job as its prompts and a reference to m_workspace; m_workspace is declared
// before m_engine, so it is built first.
RadioJob::RadioJob(SerialPort& port, ReplyTimer& replyTimer, ReplyTimer& pauseTimer,
                   Workspace workspace, RadioTask task, RadioJobOptions options)
    : m_port(port), m_pause(pauseTimer), m_workspace(std::move(workspace)), m_task(task),
      m_options(std::move(options)), m_engine(port, replyTimer, *this, m_workspace) {
    // askPassword always answers none, so this is the only password the radio is ever offered.
    m_engine.setEnteredPassword(m_options.password);
    m_pause.setExpiredHandler([this] { Continue(); });
}

// The handler is cleared first, so a pause that expires after destruction cannot call Continue on
// a destroyed job.
RadioJob::~RadioJob() {
    m_pause.setExpiredHandler({});
    m_pause.stop();
}

long long RadioJob::Now() const {
    if (m_clock) {
        return m_clock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RadioJob::start() {
    if (m_stage != RadioStage::Waiting || m_result.finished) {
        return;
    }
    m_startedAt = Now();
    StartStage(NextStage());
}

void RadioJob::stop() {
    if (m_result.finished) {
        return;
    }
    m_stopRequested = true;
    // The job never started, so it finishes at once, and Finish reports 0 ms because the stage is
    // still Waiting.
    if (m_stage == RadioStage::Waiting) {
        m_result.failure = LinkFailure::Stopped;
        Finish(false);
    } else if (m_engine.isBusy()) {
        // The exchange ends as stopped; its end moves the job on, which then starts nothing.
        m_engine.Stop();
    }
    // Otherwise the job is between two exchanges: the pause's end sees the request.
}

// A Read task runs Waiting → Read → Done. A Write task with both options on runs Waiting →
// Identify → Write → Verify → Done; identifyFirst off skips Identify, and verify off ends after
// Write.
RadioStage RadioJob::NextStage() const {
    switch (m_stage) {
    case RadioStage::Waiting:
        if (m_task == RadioTask::Read) {
            return RadioStage::Read;
        }
        return m_options.identifyFirst ? RadioStage::Identify : RadioStage::Write;
    case RadioStage::Identify:
        return RadioStage::Write;
    case RadioStage::Write:
        return m_options.verify ? RadioStage::Verify : RadioStage::Done;
    case RadioStage::Read:
    case RadioStage::Verify:
    case RadioStage::Done:
        break;
    }
    return RadioStage::Done;
}

void RadioJob::StartStage(RadioStage stage) {
    m_stage = stage;
    // Per-stage state is reset here, so each exchange gets the full retries count and its own
    // port-lost flag.
    m_stageFailed = false;
    m_result.portLost = false;
    m_retriesLeft = m_options.retries;
    // A declined write still ends through the pause, so Continue calls Finish(false) and the
    // result names the Write stage.
    if (stage == RadioStage::Write && m_options.beforeWrite && !m_options.beforeWrite(*this)) {
        m_result.declined = true;
        m_result.start = StartResult::Declined;
        m_stageFailed = true;
        m_pause.start(0);
        return;
    }
    if (m_observer != nullptr) {
        m_observer->stageStarted(*this, stage);
    }
    StartResult started = StartResult::Busy;
    switch (stage) {
    case RadioStage::Identify:
        started = m_engine.ReadRMGDataFromRadio();
        break;
    case RadioStage::Write:
        started = m_engine.WriteToRadio();
        break;
    case RadioStage::Read:
    case RadioStage::Verify:
        started = m_engine.ReadFromRadio();
        break;
    case RadioStage::Waiting:
    case RadioStage::Done:
        break;
    }
    if (started != StartResult::Started) {
        // The engine has said why (the port, an encoder); the job ends from a clean stack.
        m_result.start = started;
        m_stageFailed = true;
        m_pause.start(0);
    }
}

// The engine calls this from inside its own handler at the end of each exchange; it only records
// the outcome and leaves the decision to Continue.
void RadioJob::transferFinished(TransferMode, bool success) {
    if (m_port.lost()) {
        m_result.portLost = true;
    }
    if (!success) {
        m_stageFailed = true;
        m_result.failure = m_engine.lastFailure();
        if (m_stage == RadioStage::Write) {
            m_result.partlyWritten = m_engine.radioPartlyWritten();
        }
    } else {
        m_serialKnown = true;
        if (m_stage == RadioStage::Write) {
            m_written = m_engine.image();
        } else if (m_stage == RadioStage::Verify) {
            CompareWritten();
        }
    }
    // The engine is still inside its own handler: the next exchange starts after it returns.
    m_pause.start(0);
}

// Counts every differing byte from the first block's start address up to the end of the last
// block. lastBlock is a start address, so adding kBlockSize takes in that block's bytes. Only the
// first difference's address is kept. Nothing is compared when no write was stored.
void RadioJob::CompareWritten() {
    if (!m_written) {
        return;
    }
    const std::size_t first = kWriteTransfer.firstBlock;
    const std::size_t end = kWriteTransfer.lastBlock + TransferRange::kBlockSize;
    const RadioImage& read = m_engine.image();
    for (std::size_t address = first; address < end; ++address) {
        if (read.at(address) != m_written->at(address)) {
            if (m_result.mismatchedBytes == 0) {
                m_result.firstMismatch = address;
            }
            ++m_result.mismatchedBytes;
        }
    }
    if (m_result.mismatchedBytes > 0) {
        m_stageFailed = true;
    }
}

void RadioJob::Continue() {
    if (m_result.finished) {
        return;
    }
    if (m_stageFailed) {
        Finish(false);
        return;
    }
    // afterRead runs only after a Read stage that succeeded and before Finish, so it sees the
    // decoded workspace and the read image.
    if (m_stage == RadioStage::Read && m_options.afterRead) {
        m_options.afterRead(*this);
    }
    const RadioStage next = NextStage();
    // A stop requested after the last exchange succeeded still ends as a success.
    if (next == RadioStage::Done) {
        Finish(true);
        return;
    }
    if (m_stopRequested) {
        // The result names the stage that would have run next, so a stop after a successful Write
        // reads as stopped at Verify.
        m_stage = next;
        m_result.failure = LinkFailure::Stopped;
        Finish(false);
        return;
    }
    StartStage(next);
}

// A failed result keeps the stage that failed. m_stage itself becomes Done either way, so start
// cannot run the job again.
void RadioJob::Finish(bool success) {
    m_pause.stop();
    m_result.finished = true;
    m_result.success = success;
    m_result.stage = success ? RadioStage::Done : m_stage;
    m_result.elapsedMs = m_stage == RadioStage::Waiting ? 0 : Now() - m_startedAt;
    m_stage = RadioStage::Done;
    if (m_observer != nullptr) {
        m_observer->jobFinished(*this);
    }
}

std::string RadioJob::serialNumber() const {
    return m_serialKnown ? m_workspace.embedded.SerialNumber.value() : std::string();
}

void RadioJob::showMessage(const LinkMessage& message) {
    m_messages.push_back(message);
    if (m_observer != nullptr) {
        m_observer->messageShown(*this, message);
    }
}

bool RadioJob::askRetry(const LinkMessage& message) {
    if (m_port.lost()) {
        m_result.portLost = true;
    }
    // The counter is post-decremented, so with retries 2 the answers are Retry, Retry, then give
    // up (2 → 1 → 0 → -1). A stop request makes every answer Cancel.
    const bool retry = m_retriesLeft-- > 0 && !m_stopRequested;
    if (m_observer != nullptr) {
        m_observer->retrying(*this, message, retry);
    }
    return retry;
}

void RadioJob::blockProgress(std::size_t done, std::size_t total) {
    if (m_observer != nullptr) {
        m_observer->blocksDone(*this, done, total);
    }
}

const BuiltInText& RadioStageText(RadioStage stage) {
    switch (stage) {
    case RadioStage::Waiting:
        return fleettext::kWaiting;
    case RadioStage::Identify:
        return fleettext::kIdentifying;
    case RadioStage::Read:
        return fleettext::kReading;
    case RadioStage::Write:
        return fleettext::kWriting;
    case RadioStage::Verify:
        return fleettext::kVerifying;
    case RadioStage::Done:
        break;
    }
    return fleettext::kFinished;
}

namespace {

// Picks the reason in a fixed order: the hook's refusal, then a verify mismatch, then a stage that
// never started, then the engine's failure.
LinkNote FailureNote(const RadioJob& job) {
    using namespace fleettext;
    const RadioJobResult& r = job.result();
    if (r.declined) {
        return {kDeclined, {}};
    }
    if (r.mismatchedBytes > 0) {
        char address[16];
        // Writes at least four upper-case hex digits, so address 0x1A3 gives "01A3". %1 is the
        // count and %2 the address.
        std::snprintf(address, sizeof address, "%04zX", r.firstMismatch);
        return {kVerifyFailed, {std::to_string(r.mismatchedBytes), address}};
    }
    if (r.start == StartResult::EncodeFailed) {
        return {kNotEncodable, {}};
    }
    // Busy and PortFailed both read as an unavailable port. Declined was caught above, because it
    // is always set together with declined.
    if (r.start != StartResult::Started) {
        return {kPortUnavailable, {}};
    }
    switch (r.failure) {
    case LinkFailure::Stopped:
        // Stage Verify here also covers a stop that came right after a successful Write, before
        // the read-back began.
        if (r.stage == RadioStage::Verify) {
            return {kStoppedAfterWrite, {}};
        }
        if (r.partlyWritten) {
            return {kStoppedPartly, {}};
        }
        return {job.task() == RadioTask::Write ? kStoppedUnchanged : kStopped, {}};
    case LinkFailure::PortUnavailable:
    case LinkFailure::NoAnswer:
        if (r.portLost) {
            return {kCablePulled, {}};
        }
        return {r.failure == LinkFailure::NoAnswer ? kNoAnswer : kPortUnavailable, {}};
    case LinkFailure::WrongModel:
        return {kWrongModel, {job.radio().ModelText}};
    case LinkFailure::WrongVersion:
        return {kWrongVersion, {job.radio().FirmwareVersion}};
    case LinkFailure::WrongBand:
        return {kWrongBand,
                {std::to_string(job.radio().BandCode),
                 std::to_string(job.workspace().identity.BandCode)}};
    case LinkFailure::RadioKilled:
        return {kKilled, {}};
    case LinkFailure::RadioStunned:
        return {kStunned, {}};
    case LinkFailure::WrongPassword:
        return {kWrongPassword, {}};
    case LinkFailure::VerifyMismatch:
        // The job compares what it reads back itself (above) and leaves the engine's own
        // read-back off; were it on, its mismatch is the same verdict without the figures.
        return {kVerifyFailed, {"-", "-"}};
    case LinkFailure::None:
        break;
    }
    return {kStopped, {}};
}

} // namespace

std::string RadioResultText(const RadioJob& job, int languageIndex) {
    using namespace fleettext;
    const RadioJobResult& r = job.result();
    if (!r.finished) {
        return std::string(RadioStageText(job.stage()).forLanguage(languageIndex));
    }
    if (r.success) {
        const BuiltInText& text = job.task() == RadioTask::Read ? kRead
                                  : job.options().verify        ? kWrittenVerified
                                                                : kWritten;
        return std::string(text.forLanguage(languageIndex));
    }
    std::string text = FailureNote(job).resolve(languageIndex);
    // A stop already picks its note from partlyWritten, so the suffix is added only for the other
    // failures.
    if (r.partlyWritten && r.failure != LinkFailure::Stopped) {
        text += kPartlyWritten.forLanguage(languageIndex);
    }
    return text;
}

} // namespace kpt740
