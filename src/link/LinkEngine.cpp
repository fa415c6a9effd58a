/*
 * Drives one serial exchange with the radio as an event-driven state machine. A command opens the
 * port and sends the handshake. Each reply (OnBytesReceived, then Classify) or timer expiry
 * (OnTimeout) then moves m_step through handshake, identify, password, the blocks and a closing
 * END. Every send restarts the reply timer and sets the receive threshold to the echoed frame plus
 * the expected reply. A write encodes the workspace into m_image and may read it back in a second
 * session to compare; a read fills m_image and hands it to the workspace. Exchanges end in
 * FinishTransfer. m_inHandler keeps modal questions from re-entering a handler, and a Stop
 * arriving meanwhile waits until the handler returns.
 */
#include "link/LinkEngine.h"

#include "config/ConfigurationCodec.h"
#include "core/EmbeddedInfo.h"
#include "core/Identity.h"
#include "core/ImageRegions.h"
#include "files/Workspace.h"
#include "link/LinkMessages.h"
#include "link/RadioPassword.h"
#include "link/SerialPorts.h"

#include <algorithm>
#include <cstdio>

namespace kpt740 {
namespace {

using namespace linktext;

// Marks the time a handler runs, so that events arriving during one of its questions (a modal
// box runs a nested event loop) are not handled inside it.
class HandlerScope {
public:
    // The flag stays set for the scope's lifetime and is cleared when the scope ends; copying is
    // deleted so one scope owns the flag.
    explicit HandlerScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~HandlerScope() { m_flag = false; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    bool& m_flag;
};

// Encoder messages of a write go to the user like every other message of the link.
class PromptSink final : public MessageSink {
public:
    explicit PromptSink(LinkPrompts& prompts) : m_prompts(prompts) {}
    void show(const Message& message) override { m_prompts.showMessage(message); }

private:
    LinkPrompts& m_prompts;
};

// Read, Idle and any other mode use the read range.
TransferRange RangeOf(TransferMode mode) {
    switch (mode) {
    case TransferMode::Write:
        return kWriteTransfer;
    case TransferMode::EmbeddedMessage:
        return kEmbeddedInfoTransfer;
    default:
        return kReadTransfer;
    }
}

// Both ranges' ends are given, so a reply of another length never counts as equal.
bool Equal(std::span<const std::uint8_t> a, const Bytes& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

int FailureTextOf(TransferMode mode) {
    return mode == TransferMode::Write             ? kWriteFailed
           : mode == TransferMode::EmbeddedMessage ? kEmbeddedReadFailed
                                                   : kReadFailed;
}

// "0x0123, 0x0200-0x020F": the first ranges, then an ellipsis when there are more.
std::string AddressList(const std::vector<AddressRange>& ranges) {
    // Example: ranges {0x0123,0x0123} and {0x0200,0x020F} give "0x0123, 0x0200-0x020F"; with nine
    // ranges, eight are listed and ", …" follows.
    constexpr std::size_t kShown = 8;
    const auto hex = [](std::size_t address) {
        char text[16];
        // At least four upper-case hexadecimal digits, zero-padded; 16 characters leave room for
        // longer addresses.
        std::snprintf(text, sizeof text, "0x%04zX", address);
        return std::string(text);
    };
    std::string list;
    for (std::size_t i = 0; i < ranges.size() && i < kShown; ++i) {
        list += i == 0 ? "" : ", ";
        list += hex(ranges[i].first);
        if (ranges[i].last != ranges[i].first) {
            list += "-" + hex(ranges[i].last);
        }
    }
    if (ranges.size() > kShown) {
        list += ", \u2026";
    }
    return list;
}

const BuiltInText& StoppedTextOf(TransferMode mode) {
    return mode == TransferMode::Write             ? kWriteStopped
           : mode == TransferMode::EmbeddedMessage ? kEmbeddedStopped
                                                   : kReadStopped;
}

} // namespace

LinkEngine::LinkEngine(SerialPort& port, ReplyTimer& timer, LinkPrompts& prompts,
                       Workspace& workspace)
    : m_port(port), m_timer(timer), m_prompts(prompts), m_workspace(workspace) {
    // Both handlers capture `this`; the destructor clears them.
    m_port.setReceiveHandler(
        [this](std::span<const std::uint8_t> bytes) { OnBytesReceived(bytes); });
    m_timer.setExpiredHandler([this] { OnReplyTimerExpired(); });
}

LinkEngine::~LinkEngine() {
    // The handlers are cleared before the port and timer are touched, so no event reaches this
    // object once its destruction has begun.
    m_port.setReceiveHandler({});
    m_timer.setExpiredHandler({});
    if (isBusy()) {
        m_timer.stop();
        m_port.close();
    }
}

void LinkEngine::setEnteredPassword(std::string_view password) {
    // The password is kept in normalised form, the form CheckPassword is given.
    m_enteredPassword = NormalisePassword(password);
}

// ---- Commands ---------------------------------------------------------------------------

StartResult LinkEngine::ReadFromRadio() {
    // A running exchange is never disturbed: every command refuses to start while one is busy.
    if (isBusy()) {
        return StartResult::Busy;
    }
    if (m_workspace.IsModified()) {
        const Message question{TextRef{TextSection::Msg, kSaveFirstQuestion}, MessageIcon::Warning};
        // Cancel stops the command, and so does a Yes whose save did not happen: reading now
        // would lose the edits the user just asked to keep.
        switch (m_prompts.askSaveFirst(question)) {
        case YesNoCancel::Cancel:
            return StartResult::Declined;
        case YesNoCancel::Yes:
            if (!m_prompts.saveConfiguration()) {
                return StartResult::Declined;
            }
            break;
        case YesNoCancel::No:
            break;
        }
        // The question may have let another exchange start meanwhile.
        if (isBusy()) {
            return StartResult::Busy;
        }
    }
    // The mode is set before OpenLink, because OpenLink's ResetRetries sizes the block retries
    // from RangeOf(m_mode).
    m_mode = TransferMode::Read;
    if (!OpenLink(m_mode)) {
        m_mode = TransferMode::Idle;
        return StartResult::PortFailed;
    }
    // The port is already open when the user is asked; m_step is still Idle, so Stop does nothing
    // until the handshake goes out.
    if (!m_prompts.confirm(Shown(kReadConfirmation, MessageIcon::Question))) {
        m_port.close();
        m_mode = TransferMode::Idle;
        return StartResult::Declined;
    }
    // A read starts from a blank image, not from the bytes of the previous exchange.
    BlankImage(m_image);
    m_progressShown = true;
    m_prompts.progressOpened(m_mode, ProgressTitle(m_mode), kProgressLabel);
    // From here on, replies and timeouts drive the exchange; this call only starts it.
    SendHandshake();
    return StartResult::Started;
}

StartResult LinkEngine::WriteToRadio() {
    if (isBusy()) {
        return StartResult::Busy;
    }
    m_mode = TransferMode::Write;
    if (!OpenLink(m_mode)) {
        m_mode = TransferMode::Idle;
        return StartResult::PortFailed;
    }
    if (!m_prompts.confirm(Shown(kWriteConfirmation, MessageIcon::Question))) {
        m_port.close();
        m_mode = TransferMode::Idle;
        return StartResult::Declined;
    }
    // The image is blanked before encoding, so parts the encoders do not write hold blank values.
    BlankImage(m_image);
    // The encoders may adjust derived members of the records they encode; a write must leave
    // the configuration and its saved state exactly as they were, so a copy is encoded.
    Configuration encoded = m_workspace.working;
    // The band the configuration is edited for (the current identity's).
    m_writeBandCode = m_workspace.identity.BandCode;
    // Messages the encoders raise reach the user through this sink as they occur.
    PromptSink sink(m_prompts);
    EncodeContext context(sink);
    EncodeAll(encoded, m_image, context);
    // The problems have already been shown through the sink; the port is closed and nothing has
    // been sent.
    if (!context.ok()) {
        m_port.close();
        m_mode = TransferMode::Idle;
        return StartResult::EncodeFailed;
    }
    m_progressShown = true;
    m_prompts.progressOpened(m_mode, ProgressTitle(m_mode), kProgressLabel);
    SendHandshake();
    return StartResult::Started;
}

StartResult LinkEngine::ReadRMGDataFromRadio() {
    if (isBusy()) {
        return StartResult::Busy;
    }
    // No save question, no confirmation and no progress window: m_progressShown stays false from
    // OpenLink, so progress is never reported.
    m_mode = TransferMode::EmbeddedMessage;
    if (!OpenLink(m_mode)) {
        m_mode = TransferMode::Idle;
        return StartResult::PortFailed;
    }
    BlankImage(m_image);
    SendHandshake();
    return StartResult::Started;
}

// ---- Opening, sending -------------------------------------------------------------------

bool LinkEngine::OpenLink(TransferMode mode) {
    const TransferRange range = RangeOf(mode);
    m_startAddress = range.firstBlock;
    m_endAddress = range.lastBlock;
    // Each next-block step adds one block before it sends. Example: start S and block size B give
    // S-B here, so the first data frame is for S.
    m_currentAddress = m_startAddress - TransferRange::kBlockSize;
    m_timer.stop();
    m_step = LinkStep::Idle;
    if (m_port.isOpen()) {
        m_port.close();
    }
    // The port is closed before configuring and again before opening, so it opens with the new
    // settings; the threshold of 1 holds until Send sets the real one.
    bool ok = m_port.configure(SerialSettings{});
    m_port.setReceiveThreshold(1);
    ResetRetries();
    if (m_port.isOpen()) {
        m_port.close();
    }
    // `ok` carries a failed configure through, so a port that opens after a failed configure still
    // counts as a failure.
    ok = ok && m_port.open(m_portNumber);
    // Every per-exchange field is reset, so nothing from the previous exchange reaches this one's
    // outcome message.
    m_lastPercent = 0;
    m_progressShown = false;
    m_stopRequested = false;
    m_endMayGoUnanswered = false;
    m_failure = LinkFailure::None;
    m_failedStep = LinkStep::Idle;
    m_blocksWritten = 0;
    m_writeComplete = false;
    m_verifying = false;
    m_differences.clear();
    m_differentBytes = 0;
    // The caller resets the mode; the user sees why the port could not be used.
    if (!ok) {
        m_port.close();
        Show(LinkMessage(Message::FromText(kPortError), PortProblemNotes()));
        return false;
    }
    return true;
}

bool LinkEngine::ReopenPort() {
    // Whatever happened to the line (a pulled cable, a device that came back under the same
    // path), the next attempt starts from a freshly opened port.
    m_timer.stop();
    // Only whether the port opened is returned; the configure result is not checked here.
    m_port.close();
    m_port.configure(SerialSettings{});
    m_port.setReceiveThreshold(1);
    return m_port.open(m_portNumber);
}

bool LinkEngine::Send(const Bytes& frame, std::size_t replyLength) {
    // The timer starts before the write. The threshold counts the echo of the frame as well as the
    // reply, because OnBytesReceived skips m_echoLength bytes.
    m_timer.start(kReplyTimeoutMs);
    m_echoLength = frame.size();
    m_port.setReceiveThreshold(m_echoLength + replyLength);
    // Stale bytes from an earlier reply are dropped, so they cannot fill the new threshold.
    m_port.discardBuffers();
    return m_port.write(frame);
}

void LinkEngine::SendHandshake() {
    // The port may be closed here after a failed reopen, so it is opened first.
    if (!m_port.isOpen() && !m_port.open(m_portNumber)) {
        // Without a port no timer would ever run again: end the exchange instead of leaving
        // the progress window waiting for ever.
        Show(LinkMessage(Message::FromText(kPortError), PortProblemNotes()));
        FinishTransfer(LinkFailure::PortUnavailable);
        return;
    }
    // A failed send still leaves the timer running, so the timeouts lead to resends and then the
    // Retry question.
    m_step = LinkStep::Handshake;
    m_lastPercent = 0;
    // A line that went away is not an error to show here: the repeats run out and the Retry
    // question says what happened.
    if (!Send(frame::Handshake(), frame::kHandshakeReplyLength) && !m_port.lost()) {
        Show(Message::FromText(kPortError));
    }
}

void LinkEngine::SendIdentify() {
    Send(frame::Identify(), frame::kIdentityReplyLength);
}

void LinkEngine::SendPasswordRequest() {
    Send(frame::ReadRequest(kPasswordCheckBlock), frame::kDataFrameLength);
}

void LinkEngine::SendEnd() {
    Send(frame::End(), frame::kAckReplyLength);
}

void LinkEngine::SendCurrentBlock() {
    if (m_mode == TransferMode::Write && !m_verifying) {
        // From the first data frame on, the radio's memory may no longer be what it was.
        ++m_blocksWritten;
        // The count grows on each send of a data frame, resends included; the outcome only asks
        // whether it is above zero.
        Send(frame::DataFrame(m_image, m_currentAddress), frame::kAckReplyLength);
    } else {
        // A read and the read-back of a verify both request blocks.
        Send(frame::ReadRequest(m_currentAddress), frame::kDataFrameLength);
    }
}

void LinkEngine::NextReadBlock() {
    m_currentAddress += TransferRange::kBlockSize;
    m_sendAgainReplies = 0;
    // The embedded-information read reports no progress.
    if (m_mode != TransferMode::EmbeddedMessage) {
        UpdateProgress();
    }
    // Once the address passes the last block, the exchange closes with END instead of a further
    // request.
    if (m_currentAddress > m_endAddress) {
        m_step = LinkStep::FinalEnd;
        SendEnd();
        return;
    }
    SendCurrentBlock();
}

void LinkEngine::NextWriteBlock() {
    m_currentAddress += TransferRange::kBlockSize;
    m_sendAgainReplies = 0;
    UpdateProgress();
    if (m_currentAddress > m_endAddress) {
        // Set when the last block is acknowledged, before END, so the outcome knows every block
        // went through even if END or the verify then fails.
        m_writeComplete = true;
        m_step = LinkStep::FinalEnd;
        SendEnd();
        return;
    }
    SendCurrentBlock();
}

bool LinkEngine::VerifyPending() const {
    // A write with read-back enabled whose verify session has not started yet.
    return m_mode == TransferMode::Write && m_verifyAfterWrite && !m_verifying;
}

LinkFailure LinkEngine::CompletedOutcome() const {
    // Only a verify that found differences fails; a plain write or a read completes with None.
    return m_verifying && m_differentBytes > 0 ? LinkFailure::VerifyMismatch : LinkFailure::None;
}

void LinkEngine::EndAnswered() {
    if (VerifyPending()) {
        StartVerify();
    } else {
        FinishTransfer(CompletedOutcome());
    }
}

void LinkEngine::StartVerify() {
    // The radio keeps what was written once END has closed the write; a session of its own
    // then reads back what the radio holds now, not what it may still have in a buffer.
    m_verifying = true;
    // The verify session starts again from the handshake, with the address one block before the
    // start. m_blocksWritten and m_writeComplete keep their write values for the outcome.
    m_currentAddress = m_startAddress - TransferRange::kBlockSize;
    ResetRetries();
    m_lastPercent = 0;
    if (m_progressShown) {
        m_prompts.progressRetitled(kVerifyTitle);
        m_prompts.progressChanged(0);
    }
    SendHandshake();
}

void LinkEngine::CompareBlock(std::span<const std::uint8_t> readBack) {
    // Consecutive differing addresses merge into one range, across block boundaries too. Example:
    // bytes at 0x10, 0x11 and 0x13 differ, giving 0x10-0x11 and 0x13 with a count of 3.
    for (std::size_t i = 0; i < readBack.size(); ++i) {
        const std::size_t address = m_currentAddress + i;
        if (readBack[i] == m_image.at(address)) {
            continue;
        }
        ++m_differentBytes;
        if (!m_differences.empty() && m_differences.back().last + 1 == address) {
            m_differences.back().last = address;
        } else {
            m_differences.push_back({address, address});
        }
    }
}

void LinkEngine::UpdateProgress() {
    const int percent = ProgressPercent(m_currentAddress, m_startAddress, m_endAddress);
    // The percentage only rises, so a block sent again after a restart never moves the bar back.
    if (percent > m_lastPercent) {
        m_lastPercent = percent;
        if (m_progressShown) {
            m_prompts.progressChanged(percent);
        }
    }
    if (m_progressShown) {
        m_prompts.blockProgress(blocksDone(), blockCount());
    }
}

std::size_t LinkEngine::blocksDone() const {
    if (m_currentAddress < m_startAddress) {
        return 0;
    }
    // Example: current address S+3B gives 3. After the last block the address lies one block past
    // the end, and the cap keeps the result at the block count.
    return std::min((m_currentAddress - m_startAddress) / TransferRange::kBlockSize,
                    m_blockRetries.size());
}

void LinkEngine::ResetRetries() {
    // Each request gets kSendsPerRequest sends. The blocks have one counter each, so a block's
    // resends do not use up the next block's.
    m_handshakeRetries = kSendsPerRequest;
    m_identifyRetries = kSendsPerRequest;
    m_passwordRetries = kSendsPerRequest;
    m_blockRetries.assign(RangeOf(m_mode).blockCount(), kSendsPerRequest);
    m_sendAgainReplies = 0;
}

std::int16_t* LinkEngine::BlockRetries() {
    // A null result, before the first block or beyond the range, makes OnTimeout treat the block
    // as failed.
    if (m_currentAddress < m_startAddress) {
        return nullptr;
    }
    const std::size_t index = (m_currentAddress - m_startAddress) / TransferRange::kBlockSize;
    return index < m_blockRetries.size() ? &m_blockRetries[index] : nullptr;
}

// ---- Steps ------------------------------------------------------------------------------

void LinkEngine::Advance() {
    // The expected reply has arrived; whichever send comes next starts the timer again.
    m_timer.stop();
    switch (m_step) {
    case LinkStep::Handshake:
        m_step = LinkStep::Identify;
        if (m_progressShown) {
            m_prompts.progressChanged(0);
        }
        SendIdentify();
        break;
    case LinkStep::Identify:
        m_step = LinkStep::Password;
        SendPasswordRequest();
        break;
    // An accepted password leads to the first block, and each acknowledged or received block to
    // the next.
    case LinkStep::Password:
    case LinkStep::Block:
        m_step = LinkStep::Block;
        if (m_mode == TransferMode::Write && !m_verifying) {
            NextWriteBlock();
        } else {
            NextReadBlock();
        }
        break;
    // The radio has answered the restart's END; the exchange starts over from the handshake, and
    // m_currentAddress keeps its place for the block loop.
    case LinkStep::EndBeforeRestart:
        SendHandshake();
        break;
    // The closing END is answered: a verify starts, or the exchange finishes.
    case LinkStep::FinalEnd:
        EndAnswered();
        break;
    case LinkStep::Idle:
        break;
    }
}

void LinkEngine::StepFailed() {
    m_failedStep = m_step;
    // The embedded-information read ends at once; it never asks to retry.
    if (m_mode == TransferMode::EmbeddedMessage) {
        FinishTransfer(LinkFailure::NoAnswer);
        return;
    }
    // Only a failed block resumes that block after a retry.
    RetryOrFinish(m_step == LinkStep::Block);
}

void LinkEngine::RetryOrFinish(bool resumeFailedBlock) {
    LinkMessage question(Message::FromText(kNoReply), NoAnswerNotes());
    // The "retry goes on" note appears when the line was lost or some blocks are already done.
    if (m_port.lost() || blocksDone() > 0) {
        question.notes.push_back({kRetryGoesOn, {}});
    }
    LinkFailure failure = LinkFailure::NoAnswer;
    // Each Yes tries to reopen the port. A reopen that fails turns the question into the port's
    // problem and the failure into PortUnavailable; No ends the exchange with the last failure.
    while (m_prompts.askRetry(question)) {
        if (ReopenPort()) {
            RestartLink(resumeFailedBlock, true);
            return;
        }
        // The device has not come back (yet): say why, and let the user try again.
        question = LinkMessage(Message::FromText(kNoReply), PortProblemNotes());
        failure = LinkFailure::PortUnavailable;
    }
    FinishTransfer(failure);
}

void LinkEngine::RestartLink(bool resumeFailedBlock, bool reopened) {
    ResetRetries();
    // The next-block step moves on by one block before it sends; stepping back here makes the
    // exchange continue with the block that failed instead of skipping it.
    if (resumeFailedBlock && m_currentAddress >= m_startAddress) {
        // Example: the block at S+2B failed; stepping back to S+B makes the next-block step send
        // S+2B again, with a full set of retries.
        m_currentAddress -= TransferRange::kBlockSize;
    }
    m_step = LinkStep::EndBeforeRestart;
    // END may go unanswered only after a reopen; the radio's session is closed with END before the
    // new handshake.
    m_endMayGoUnanswered = reopened;
    SendEnd();
}

void LinkEngine::Stop() {
    if (m_step == LinkStep::Idle) {
        return; // no exchange runs (or it has not sent its first frame yet)
    }
    // Inside a handler, possibly during a modal question, the stop waits; the event wrapper calls
    // StopNow once the handler returns.
    if (m_inHandler) {
        m_stopRequested = true;
        return;
    }
    StopNow();
}

void LinkEngine::StopNow() {
    m_stopRequested = false;
    if (m_step == LinkStep::Idle) {
        return;
    }
    m_timer.stop();
    // Once every block is through, only the closing END is outstanding, and its answer does
    // not matter: the transfer is complete, unless the write has yet to be read back.
    FinishTransfer(m_step == LinkStep::FinalEnd && !VerifyPending() ? CompletedOutcome()
                                                                    : LinkFailure::Stopped);
}

void LinkEngine::FinishTransfer(LinkFailure failure) {
    const bool success = failure == LinkFailure::None;
    m_failure = failure;
    // The progress window closes before any outcome message is shown.
    if (m_progressShown) {
        m_progressShown = false;
        m_prompts.progressClosed();
    }
    m_timer.stop();
    if (m_port.isOpen()) {
        m_port.close();
    }
    // The mode is copied because it is reset to Idle before the callbacks, which are given the
    // mode that ran.
    const TransferMode mode = m_mode;
    switch (mode) {
    case TransferMode::Read:
        // The configuration is replaced before "read finished" is shown.
        if (success) {
            ReadCompletion();
            Show(Message::FromText(kReadFinished));
        } else {
            Show(OutcomeMessage(failure));
        }
        break;
    case TransferMode::Write:
        if (success) {
            LinkMessage finished(Message::FromText(kWriteFinished));
            if (m_verifying) {
                finished.notes.push_back({kVerifyPassed, {}});
            }
            Show(finished);
        } else {
            Show(OutcomeMessage(failure));
        }
        break;
    case TransferMode::EmbeddedMessage:
        if (success) {
            // The decoded embedded information goes into the workspace and is shown in place of a
            // message.
            DecodeEmbeddedInfo(m_image, m_workspace.embedded);
            m_prompts.showEmbeddedInfo(m_workspace.embedded);
        } else {
            Show(OutcomeMessage(failure));
        }
        break;
    case TransferMode::Idle:
        break;
    }
    // The engine is back at Idle before the callbacks run, so they see it as finished.
    m_step = LinkStep::Idle;
    m_mode = TransferMode::Idle;
    m_prompts.transferFinished(mode, success);
    if (m_finished) {
        m_finished(mode, success);
    }
}

void LinkEngine::ReadCompletion() {
    // Model and firmware go into the identity first; TakeFromRadio sets the band from the code and
    // text the radio reported.
    m_workspace.identity.ModelText = m_radio.ModelText;
    m_workspace.identity.FirmwareVersion = m_radio.FirmwareVersion;
    m_workspace.TakeFromRadio(m_image, m_radio.BandCode, m_radio.BandText);
    // A new configuration clears the radio's status flags; they belong to the radio just read.
    m_workspace.radioKilled = m_radio.RadioKilled;
    m_workspace.radioStunned = m_radio.RadioStunned;
    m_prompts.configurationReplaced();
}

// ---- Events -----------------------------------------------------------------------------

void LinkEngine::OnBytesReceived(std::span<const std::uint8_t> received) {
    // Replies are ignored while a handler runs, while idle, and when fewer bytes than the engine's
    // own echo arrived; the echo is cut off before classifying.
    if (m_inHandler || m_step == LinkStep::Idle || received.size() < m_echoLength) {
        return;
    }
    {
        HandlerScope scope(m_inHandler);
        Classify(received.subspan(m_echoLength));
    }
    if (m_stopRequested) {
        StopNow();
    }
}

void LinkEngine::Classify(std::span<const std::uint8_t> reply) {
    // Each reply kind is judged only against the request it answers: a stray frame can never
    // pass over the identification or the password, and "send again" exists only for writes.
    const bool writing = m_mode == TransferMode::Write && !m_verifying;
    const bool oneByte = reply.size() == frame::kAckReplyLength;
    if (oneByte && reply[0] == frame::kAck &&
        ((m_step == LinkStep::Block && writing) || m_step == LinkStep::EndBeforeRestart ||
         m_step == LinkStep::FinalEnd)) {
        Advance();
        return;
    }
    // The "send again" count belongs to the current block and is reset by each next-block step;
    // reaching kMaxSendAgainReplies treats the block as failed.
    if (oneByte && reply[0] == frame::kSendAgain && m_step == LinkStep::Block && writing) {
        m_timer.stop();
        if (++m_sendAgainReplies >= kMaxSendAgainReplies) {
            StepFailed();
        } else {
            SendCurrentBlock();
        }
        return;
    }
    // The handshake reply has to match byte for byte.
    if (m_step == LinkStep::Handshake && Equal(reply, frame::HandshakeReply())) {
        Advance();
        return;
    }
    // An identity reply that does not parse is ignored; the running timer then leads to a resend.
    if (m_step == LinkStep::Identify) {
        if (const auto radio = ParseIdentityReply(reply)) {
            OnIdentity(*radio);
        }
        return;
    }
    if (m_step == LinkStep::Password) {
        if (const auto data = frame::DataOfFrame(reply, kPasswordCheckBlock)) {
            OnPasswordBlock(*data);
        }
        return;
    }
    // A data frame has to carry the current block's address; any other frame is ignored until the
    // timeout.
    if (m_step == LinkStep::Block && !writing) {
        if (const auto data = frame::DataOfFrame(reply, m_currentAddress)) {
            if (m_verifying) {
                CompareBlock(*data); // the image keeps what was written
            } else {
                m_image.write(m_currentAddress, *data);
            }
            Advance();
        }
    }
}

void LinkEngine::OnIdentity(const RadioIdentity& radio) {
    m_radio = radio;
    // The killed and stunned flags are recorded as soon as the radio identifies, even when its
    // check then fails.
    m_workspace.radioKilled = radio.RadioKilled;
    m_workspace.radioStunned = radio.RadioStunned;
    m_prompts.radioIdentified(m_radio);
    const LinkFailure failure = CheckRadio();
    if (failure == LinkFailure::None) {
        Advance();
    } else {
        m_timer.stop();
        FinishTransfer(failure);
    }
}

LinkFailure LinkEngine::CheckRadio() {
    LinkFailure failure = LinkFailure::None;
    // The model is checked before the firmware, so a wrong model hides a wrong version.
    if (m_radio.ModelText != kRadioModelText) {
        Show(LinkMessage(Shown(kWrongModel),
                         {{kModelReported, {m_radio.ModelText, std::string(kRadioModelText)}}}));
        failure = LinkFailure::WrongModel;
    } else if (m_radio.FirmwareVersion != kRadioFirmwareVersion) {
        Show(LinkMessage(
            Shown(kWrongVersion),
            {{kVersionReported, {m_radio.FirmwareVersion, std::string(kRadioFirmwareVersion)}}}));
        failure = LinkFailure::WrongVersion;
    }
    // The band, killed and stunned checks apply to writes only.
    if (m_mode != TransferMode::Write) {
        return failure;
    }
    // The band is reported as well as a model or version fault. Example: a write to a radio with
    // the wrong model and the wrong band shows both messages and returns WrongModel.
    if (m_radio.BandCode != m_writeBandCode) {
        Show(LinkMessage(
            Shown(kWrongBand, MessageIcon::Warning),
            {{kBands, {m_radio.BandText, BandTextOfCode(m_writeBandCode)}}, {kBandAdvice, {}}}));
        if (failure == LinkFailure::None) {
            failure = LinkFailure::WrongBand;
        }
    }
    if (failure != LinkFailure::None) {
        return failure;
    }
    // Killed and stunned are checked only once everything else has passed.
    if (m_radio.RadioKilled) {
        Show(LinkMessage(Shown(kRadioKilled), {{kKilledNote, {}}}));
        return LinkFailure::RadioKilled;
    }
    if (m_radio.RadioStunned) {
        Show(LinkMessage(Shown(kRadioStunned), {{kStunnedNote, {}}}));
        return LinkFailure::RadioStunned;
    }
    return LinkFailure::None;
}

void LinkEngine::OnPasswordBlock(std::span<const std::uint8_t> blockData) {
    if (CheckPassword(blockData, m_enteredPassword)) {
        Advance();
        return;
    }
    // The timer is stopped while the user is asked; if the question is cancelled, the previous
    // password is checked again.
    m_timer.stop();
    if (const auto entered = m_prompts.askPassword(m_enteredPassword)) {
        setEnteredPassword(*entered);
    }
    // The radio has waited during the question, so the link starts over from END and the
    // handshake; no block is resumed.
    if (CheckPassword(blockData, m_enteredPassword)) {
        RestartLink(false, false);
    } else {
        // A password that does not open this radio is not offered to the next one.
        m_enteredPassword.clear();
        FinishTransfer(LinkFailure::WrongPassword);
    }
}

void LinkEngine::OnReplyTimerExpired() {
    // The same guard and deferred stop as for received bytes.
    if (m_inHandler || m_step == LinkStep::Idle) {
        return;
    }
    {
        HandlerScope scope(m_inHandler);
        OnTimeout();
    }
    if (m_stopRequested) {
        StopNow();
    }
}

void LinkEngine::OnTimeout() {
    switch (m_step) {
    case LinkStep::Handshake:
        // The counter starts at kSendsPerRequest, N: the first send and N-1 resends, after which
        // the step fails; the block branch below gives the same N.
        if (m_handshakeRetries-- > 1) {
            SendHandshake();
        } else {
            StepFailed();
        }
        break;
    case LinkStep::Identify:
        if (m_identifyRetries-- > 1) {
            SendIdentify();
        } else {
            StepFailed();
        }
        break;
    case LinkStep::Password:
        if (m_passwordRetries-- > 1) {
            SendPasswordRequest();
        } else {
            StepFailed();
        }
        break;
    case LinkStep::Block: {
        std::int16_t* retries = BlockRetries();
        // A missing counter counts as exhausted.
        if (retries != nullptr && --*retries >= 1) {
            SendCurrentBlock();
        } else {
            StepFailed();
        }
        break;
    }
    case LinkStep::EndBeforeRestart:
        if (m_endMayGoUnanswered) {
            // The port was opened again: a radio that left programming mode when the line
            // went away does not answer END, but it answers the handshake.
            m_endMayGoUnanswered = false;
            SendHandshake();
        } else {
            // An END of a restart without a reopen that goes unanswered leads to the Retry
            // question; no block is resumed.
            m_failedStep = m_step;
            RetryOrFinish(false);
        }
        break;
    case LinkStep::FinalEnd:
        // A missing answer to the final END does not spoil a finished transfer.
        EndAnswered();
        break;
    case LinkStep::Idle:
        break;
    }
}

void LinkEngine::Show(const LinkMessage& message) const {
    m_prompts.showMessage(message);
}

std::string LinkEngine::PortText() const {
    return PortLabel(m_portNumber, m_port.device());
}

std::vector<LinkNote> LinkEngine::PortProblemNotes() const {
    // No port number means no port was chosen; the port itself is not asked.
    if (m_portNumber <= 0) {
        return {{kNoPortChosen, {}}};
    }
    // Each fault becomes one note naming the port; a permission problem adds the group when one is
    // known.
    const PortProblem problem = m_port.openProblem();
    const std::string port = PortText();
    switch (problem.fault) {
    case PortFault::NoPortChosen:
        return {{kNoPortChosen, {}}};
    case PortFault::NoDevice:
        return {{kNoDeviceForPort, {port}}};
    case PortFault::NotPresent:
        return {{kPortNotPresent, {port}}};
    case PortFault::Busy:
        return {{kPortBusy, {port}}};
    case PortFault::NoPermission: {
        std::vector<LinkNote> notes{{kPortNoPermission, {port}}};
        if (!problem.group.empty()) {
            notes.push_back({kPortGroup, {problem.group}});
        }
        return notes;
    }
    case PortFault::Other:
        return {{kPortOtherFault, {port, problem.reason}}};
    case PortFault::None:
        break;
    }
    return {};
}

std::vector<LinkNote> LinkEngine::NoAnswerNotes() const {
    const std::string port = PortText();
    // A lost line comes first, then progress already made, then a radio that never answered.
    if (m_port.lost()) {
        return {{kPortLost, {port}}};
    }
    if (blocksDone() > 0) {
        return {{kStoppedAnswering,
                 {port, std::to_string(blocksDone()), std::to_string(blockCount())}}};
    }
    return {{kNoAnswerAtAll, {port}}};
}

LinkMessage LinkEngine::OutcomeMessage(LinkFailure failure) const {
    LinkMessage message(failure == LinkFailure::Stopped ? Shown(StoppedTextOf(m_mode))
                                                        : Message::FromText(FailureTextOf(m_mode)));
    // Once every block of a write went through, the headline speaks of the read-back instead of
    // the write.
    if (m_mode == TransferMode::Write && m_writeComplete) {
        // Every block went through; what failed is the reading back.
        message.message = failure == LinkFailure::VerifyMismatch ? Shown(kVerifyMismatch)
                          : failure == LinkFailure::Stopped      ? Shown(kVerifyStopped)
                                                                 : Shown(kVerifyNotFinished);
    }
    switch (failure) {
    case LinkFailure::NoAnswer:
        message.notes = NoAnswerNotes();
        break;
    case LinkFailure::PortUnavailable:
        message.notes = PortProblemNotes();
        break;
    case LinkFailure::WrongPassword:
        message.notes = {{kPasswordMismatch, {}}, {kPasswordCleared, {}}};
        break;
    case LinkFailure::VerifyMismatch:
        message.notes = {
            {kVerifyDifferences, {std::to_string(m_differentBytes), AddressList(m_differences)}}};
        break;
    default:
        // A radio that failed its check has had its own message, with the reason.
        break;
    }
    // The last note tells what the read left or what state the radio is in.
    if (m_mode == TransferMode::Read) {
        message.notes.push_back({kReadUnchanged, {}});
    } else if (m_mode == TransferMode::Write) {
        // Example: a write stopped after some data frames, not complete, gets the write-stopped
        // headline and the partly-written note.
        message.notes.push_back({failure == LinkFailure::VerifyMismatch ? kWriteAgainAdvice
                                 : m_writeComplete                      ? kWrittenNotVerified
                                 : m_blocksWritten > 0                  ? kPartlyWritten
                                                                        : kRadioUnchanged,
                                 {}});
        // A radio that holds half a configuration must not go back into service unnoticed.
        if (m_blocksWritten > 0) {
            // Any write that sent a data frame ends with a warning icon, whatever the failure.
            message.message.icon = MessageIcon::Warning;
        }
    }
    return message;
}

} // namespace kpt740
