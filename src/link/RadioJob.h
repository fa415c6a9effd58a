#pragma once

#include "core/RadioImage.h"
#include "files/Workspace.h"
#include "link/LinkEngine.h"
#include "link/LinkPrompts.h"
#include "link/LinkTypes.h"
#include "link/ReplyTimer.h"
#include "link/SerialPort.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kpt740 {

// What one radio of a fleet is asked to do.
enum class RadioTask { Read, Write };

// The exchanges a radio's job goes through, in this order; a job skips the ones its task and
// options do not need.
enum class RadioStage {
    Waiting,  // not started yet
    Identify, // the embedded information, to learn the serial number before writing
    Read,
    Write,
    Verify, // the radio read back and compared with what was written
    Done,
};

class RadioJob;

// What each radio's job may do besides its exchanges; set per radio.
struct RadioJobOptions {
    // The programming password offered to the radio; a radio that wants another one is refused
    // (no question is asked in the middle of a fleet).
    std::string password;
    // "Retry" answers to a radio that stops answering, per exchange.
    int retries = 2;
    // Write: read the embedded information first, so that the serial number is known before
    // the first block is written (for the summary, and for whoever looks up this radio's last
    // image in beforeWrite).
    bool identifyFirst = true;
    // Write: read the radio back afterwards and compare the written range byte for byte.
    bool verify = false;
    // Read: called once the read has succeeded, with the job holding the radio's image and the
    // configuration decoded from it (a backup is kept here).
    std::function<void(const RadioJob&)> afterRead;
    // Write: called once the radio is known, before anything is written; false ends the job
    // as declined with the radio unchanged.
    std::function<bool(const RadioJob&)> beforeWrite;
};

// How a radio's job ended.
struct RadioJobResult {
    bool finished = false;
    bool success = false;
    // The stage that failed (or was stopped or declined); Done after a success.
    RadioStage stage = RadioStage::Waiting;
    // How that stage's command came out: a stage that never started says why here.
    StartResult start = StartResult::Started;
    LinkFailure failure = LinkFailure::None;
    // The before-write hook said no.
    bool declined = false;
    // Data blocks went to the radio, and the write did not complete: the radio holds a partly
    // written configuration.
    bool partlyWritten = false;
    // The line went away during the failed stage (a pulled cable, a radio switched off).
    bool portLost = false;
    // Verify: bytes of the written range the radio holds differently, and the first address.
    std::size_t mismatchedBytes = 0;
    std::size_t firstMismatch = 0;
    long long elapsedMs = 0;
};

// Hears what the radios of a fleet do; every call names the job.
class RadioJobObserver {
public:
    virtual ~RadioJobObserver() = default;
    virtual void stageStarted(const RadioJob& /*job*/, RadioStage /*stage*/) {}
    // `done` blocks of `total` of the running exchange are through.
    virtual void blocksDone(const RadioJob& /*job*/, std::size_t /*done*/, std::size_t /*total*/) {}
    // A message of the link about this radio (its outcome, why it failed).
    virtual void messageShown(const RadioJob& /*job*/, const LinkMessage& /*message*/) {}
    // The radio stopped answering; `retrying` tells whether the job tries again.
    virtual void retrying(const RadioJob& /*job*/, const LinkMessage& /*why*/, bool /*retrying*/) {}
    virtual void jobFinished(const RadioJob& /*job*/) {}
};

// One radio of a fleet: its own engine on its own port and reply timer, and the exchanges of
// its task run one after the other. Nothing blocks and nothing is asked, so radios side by side
// in one event loop never wait for each other. The pause timer moves the job from one exchange
// to the next (and to its end) outside the engine's handlers.
class RadioJob final : private LinkPrompts {
public:
    using Clock = std::function<long long()>; // milliseconds

    RadioJob(SerialPort& port, ReplyTimer& replyTimer, ReplyTimer& pauseTimer, Workspace workspace,
             RadioTask task, RadioJobOptions options);
    ~RadioJob() override;
    RadioJob(const RadioJob&) = delete;
    RadioJob& operator=(const RadioJob&) = delete;

    void setPortNumber(int number) { m_engine.setPortNumber(number); }
    int portNumber() const { return m_engine.portNumber(); }
    void setObserver(RadioJobObserver* observer) { m_observer = observer; }
    // The clock of the elapsed time (a steady clock unless set).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Starts the first exchange; the job then runs from the port's and the timers' events.
    void start();
    // Stops the job: the running exchange stops between two blocks, no further one starts.
    void stop();

    RadioTask task() const { return m_task; }
    RadioStage stage() const { return m_stage; }
    bool finished() const { return m_result.finished; }
    const RadioJobResult& result() const { return m_result; }
    const RadioJobOptions& options() const { return m_options; }

    // The radio's serial number, once an exchange has read it; empty before.
    std::string serialNumber() const;
    // The radio's identification, once it has identified itself.
    const RadioIdentity& radio() const { return m_engine.radioIdentity(); }
    // The device of the port (opened or tried).
    std::string device() const { return m_port.device(); }
    // The configuration: written from, or after a read decoded from the radio (with its
    // embedded information).
    const Workspace& workspace() const { return m_workspace; }
    // The image of the last exchange: what was read, or what was written.
    const RadioImage& image() const { return m_engine.image(); }
    // Every message of the link about this radio, in order.
    const std::vector<LinkMessage>& messages() const { return m_messages; }
    std::size_t blocksDone() const { return m_engine.blocksDone(); }
    std::size_t blockCount() const { return m_engine.blockCount(); }

private:
    // LinkPrompts: nobody is asked anything.
    void showMessage(const LinkMessage& message) override;
    bool confirm(const Message&) override { return true; }
    YesNoCancel askSaveFirst(const Message&) override { return YesNoCancel::No; }
    bool saveConfiguration() override { return true; }
    bool askRetry(const LinkMessage& message) override;
    std::optional<std::string> askPassword(std::string_view) override { return std::nullopt; }
    void showEmbeddedInfo(const EmbeddedInfo&) override {}
    void blockProgress(std::size_t done, std::size_t total) override;
    void transferFinished(TransferMode mode, bool success) override;

    RadioStage NextStage() const;
    void StartStage(RadioStage stage);
    void Continue();
    void Finish(bool success);
    void CompareWritten();
    long long Now() const;

    SerialPort& m_port;
    ReplyTimer& m_pause;
    Workspace m_workspace;
    RadioTask m_task;
    RadioJobOptions m_options;
    LinkEngine m_engine;
    RadioJobObserver* m_observer = nullptr;
    Clock m_clock;

    RadioStage m_stage = RadioStage::Waiting;
    bool m_stageFailed = false;
    bool m_stopRequested = false;
    bool m_serialKnown = false;
    int m_retriesLeft = 0;
    long long m_startedAt = 0;
    // What the write sent, for the verify.
    std::optional<RadioImage> m_written;
    std::vector<LinkMessage> m_messages;
    RadioJobResult m_result;
};

// The job's result in a few words for a summary line ("written and verified", "wrong password",
// "wrong band (radio 49, configuration 2)"); what it is doing while it runs.
std::string RadioResultText(const RadioJob& job, int languageIndex);

// What a stage does, in a word ("writing").
const BuiltInText& RadioStageText(RadioStage stage);

} // namespace kpt740
