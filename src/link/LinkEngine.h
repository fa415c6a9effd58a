#pragma once

#include "core/RadioImage.h"
#include "link/LinkFrames.h"
#include "link/LinkPrompts.h"
#include "link/LinkTypes.h"
#include "link/ReplyTimer.h"
#include "link/SerialPort.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kpt740 {

class Workspace;

// Bytes of the radio's memory, first to last address inclusive.
struct AddressRange {
    std::size_t first = 0;
    std::size_t last = 0;
    bool operator==(const AddressRange&) const = default;
};

// The conversation with the radio and the three commands built on it (read, write, embedded
// message): a state machine driven by the port's receive event and the reply timer's expiry,
// with no I/O of its own. It owns the radio image and the link state; one exchange at a time.
class LinkEngine {
public:
    LinkEngine(SerialPort& port, ReplyTimer& timer, LinkPrompts& prompts, Workspace& workspace);
    ~LinkEngine();
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    // The Read command: save question, port, confirmation, blank fill, progress, exchange.
    StartResult ReadFromRadio();
    // The Write command: port, confirmation, blank fill, every encoder, progress, exchange.
    StartResult WriteToRadio();
    // The embedded-message command: port, blank fill, exchange; no question, no progress.
    StartResult ReadRMGDataFromRadio();
    // Stops the running exchange between two blocks: nothing more is sent, the port is closed
    // and the outcome is reported as stopped. Asked while one of the engine's own handlers
    // runs, it takes effect as soon as that handler returns. Does nothing when idle.
    void Stop();

    // The port the next exchange opens (comPort of the settings).
    int portNumber() const { return m_portNumber; }
    void setPortNumber(int number) { m_portNumber = number; }
    // The programming password the user entered; kept normalised (trimmed-text rule).
    const std::string& enteredPassword() const { return m_enteredPassword; }
    void setEnteredPassword(std::string_view password);

    // Whether a write reads the written range back afterwards and compares it byte for byte
    // (off unless set; it doubles the time a write takes).
    bool verifyAfterWrite() const { return m_verifyAfterWrite; }
    void setVerifyAfterWrite(bool verify) { m_verifyAfterWrite = verify; }
    // True while the running write reads back what it wrote.
    bool verifying() const { return m_verifying; }
    // The bytes the last read-back found different from those written, in address order
    // (empty when it found none, or when no write was read back).
    const std::vector<AddressRange>& verifyDifferences() const { return m_differences; }
    std::size_t verifyDifferentBytes() const { return m_differentBytes; }

    bool isBusy() const { return m_mode != TransferMode::Idle; }
    TransferMode transferMode() const { return m_mode; }
    LinkStep linkStep() const { return m_step; }
    std::size_t currentAddress() const { return m_currentAddress; }
    // The identity of the radio last identified.
    const RadioIdentity& radioIdentity() const { return m_radio; }
    // Why the last exchange failed; None after a success.
    LinkFailure lastFailure() const { return m_failure; }
    // True when the last (or running) write has sent at least one data block: the radio's
    // memory is no longer what it was.
    bool radioPartlyWritten() const { return m_blocksWritten > 0; }
    // Blocks of the running transfer requested or sent so far, and its number of blocks.
    std::size_t blocksDone() const;
    std::size_t blockCount() const { return m_blockRetries.size(); }
    const RadioImage& image() const { return m_image; }

    // Called after the outcome has been reported, in addition to the prompts' notification
    // (for a runner that waits for the end of an exchange).
    void setFinishedHandler(std::function<void(TransferMode, bool)> handler) {
        m_finished = std::move(handler);
    }

private:
    bool OpenLink(TransferMode mode);
    void SendHandshake();
    bool Send(const Bytes& frame, std::size_t replyLength);
    void SendIdentify();
    void SendPasswordRequest();
    void SendEnd();
    void SendCurrentBlock();
    void NextReadBlock();
    void NextWriteBlock();
    void EndAnswered();
    void StartVerify();
    void CompareBlock(std::span<const std::uint8_t> readBack);
    bool VerifyPending() const;
    LinkFailure CompletedOutcome() const;
    void Advance();
    void RestartLink(bool resumeFailedBlock, bool reopened);
    bool ReopenPort();
    void RetryOrFinish(bool resumeFailedBlock);
    void FinishTransfer(LinkFailure failure);
    void StopNow();
    void StepFailed();
    void UpdateProgress();
    void ResetRetries();

    void OnBytesReceived(std::span<const std::uint8_t> received);
    void OnReplyTimerExpired();
    void OnTimeout();
    void Classify(std::span<const std::uint8_t> reply);
    void OnIdentity(const RadioIdentity& radio);
    void OnPasswordBlock(std::span<const std::uint8_t> blockData);
    LinkFailure CheckRadio();
    std::int16_t* BlockRetries();
    void ReadCompletion();
    void Show(const LinkMessage& message) const;
    // The port as the user knows it: its number and device.
    std::string PortText() const;
    std::vector<LinkNote> PortProblemNotes() const;
    std::vector<LinkNote> NoAnswerNotes() const;
    LinkMessage OutcomeMessage(LinkFailure failure) const;

    SerialPort& m_port;
    ReplyTimer& m_timer;
    LinkPrompts& m_prompts;
    Workspace& m_workspace;

    TransferMode m_mode = TransferMode::Idle;
    LinkStep m_step = LinkStep::Idle;
    std::size_t m_startAddress = 0;
    std::size_t m_endAddress = 0;
    std::size_t m_currentAddress = 0;
    std::size_t m_echoLength = 0;
    std::int16_t m_handshakeRetries = kSendsPerRequest;
    std::int16_t m_identifyRetries = kSendsPerRequest;
    std::int16_t m_passwordRetries = kSendsPerRequest;
    std::vector<std::int16_t> m_blockRetries;
    int m_sendAgainReplies = 0;
    std::int16_t m_writeBandCode = 0;
    int m_lastPercent = 0;
    bool m_progressShown = false;
    bool m_inHandler = false;
    bool m_stopRequested = false;
    // The port was opened again for a restart: the END before the new handshake may go
    // unanswered (the radio may have left programming mode when the line went away).
    bool m_endMayGoUnanswered = false;
    LinkFailure m_failure = LinkFailure::None;
    // The step whose request went unanswered, for the message.
    LinkStep m_failedStep = LinkStep::Idle;
    std::size_t m_blocksWritten = 0;
    bool m_verifyAfterWrite = false;
    // The write's blocks have all been accepted; the exchange now reads them back.
    bool m_writeComplete = false;
    bool m_verifying = false;
    std::vector<AddressRange> m_differences;
    std::size_t m_differentBytes = 0;

    int m_portNumber = 0;
    std::string m_enteredPassword;
    RadioIdentity m_radio;
    RadioImage m_image;
    std::function<void(TransferMode, bool)> m_finished;
};

} // namespace kpt740
