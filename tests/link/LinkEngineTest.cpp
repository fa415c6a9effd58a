/*
 * Drives LinkEngine through whole transfers with a scripted radio and a manual clock: the read,
 * the write and the embedded message read, with their start checks, timeouts and retries, replies
 * that must not count, the radio's identity check, the password step, stopping and a lost port. A
 * test starts a command, then run() moves the clock forward and delivers the radio's replies until
 * the engine is idle, or runUntilSent stops once a given frame has gone out so the test can act
 * mid-exchange. Results are read from the frames the port recorded and when they were sent, from
 * what the fake radio saw, and from what RecordingPrompts was asked and shown. Tests that loop
 * over cases reset the prompts, the recorded frames, and often the workspace and the radio,
 * because the fixture is built only once per test.
 */
#include "LinkHarness.h"
#include "MessageHelpers.h"
#include "config/ConfigurationCodec.h"
#include "core/ImageRegions.h"
#include "core/StoredRecord.h"
#include "link/LinkMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kpt740::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A message given by text id; the test compares it with messages the engine shows using that id.
Message Text(int id) {
    return Message::FromText(id);
}

// A built-in text with its icon. Equality includes the icon, so an expectation must name the same
// icon as the engine, for example Warning for a wrong band.
Message Built(const BuiltInText& text, MessageIcon icon = MessageIcon::None) {
    return {text, icon};
}

// Compares the whole request with the read frame for that address, so any other frame, or another
// block, does not match.
bool IsReadOf(const Bytes& request, std::size_t address) {
    return request == frame::ReadRequest(address);
}

// Matches any data frame whose bytes 1 and 2 give the address high byte first, whatever its
// payload; for 0x0200 these are 0x02 and 0x00. The check ignores the data and so matches every
// resend of that block.
bool IsWriteOf(const Bytes& request, std::size_t address) {
    return request.size() == frame::kDataFrameLength && request[0] == frame::kDataFrameMark &&
           ((std::size_t{request[1]} << 8) | request[2]) == address;
}

// Block start addresses 16 apart, both ends included: Addresses(0x0010, 0x3FF0) gives 1023
// addresses and Addresses(0x0100, 0x3FF0) gives 1008.
std::vector<std::size_t> Addresses(std::size_t first, std::size_t last) {
    std::vector<std::size_t> out;
    for (std::size_t a = first; a <= last; a += 16) {
        out.push_back(a);
    }
    return out;
}

// Both ends included, so the length is last - first + 1; Slice(image, 16, 255) is 240 bytes.
std::vector<std::uint8_t> Slice(const RadioImage& image, std::size_t first, std::size_t last) {
    const auto view = image.view(first, last - first + 1);
    return {view.begin(), view.end()};
}

// Every mode other than Write and EmbeddedMessage starts an ordinary read.
StartResult Start(LinkEngine& engine, TransferMode mode) {
    switch (mode) {
    case TransferMode::Write:
        return engine.WriteToRadio();
    case TransferMode::EmbeddedMessage:
        return engine.ReadRMGDataFromRadio();
    default:
        return engine.ReadFromRadio();
    }
}

// The final message each mode shows when its transfer fails.
int FailureText(TransferMode mode) {
    return mode == TransferMode::Write             ? linktext::kWriteFailed
           : mode == TransferMode::EmbeddedMessage ? linktext::kEmbeddedReadFailed
                                                   : linktext::kReadFailed;
}

// Idle means not busy, back at LinkStep::Idle, and the port closed again.
void ExpectIdle(const LinkEngine& engine, const ScriptedPort& port) {
    EXPECT_FALSE(engine.isBusy());
    EXPECT_EQ(engine.linkStep(), LinkStep::Idle);
    EXPECT_FALSE(port.isOpen());
}

// ---- Whole transfers --------------------------------------------------------------------

TEST_F(LinkTest, ReadTakesEveryBlockInOrderThenDecodesAsAnUnchangedNewFile) {
    // The radio reports band 33 while the workspace holds the default band; a read does not refuse
    // the other band but takes it over.
    radio.band = 33;
    workspace.ConfigFileName = "old.dat";
    workspace.IsUntitled = false;

    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();

    // The password block is read first, then every block from 0x0010 up; block 0x0000 is never
    // requested, which is why images are compared from byte 16.
    std::vector<std::size_t> expectedReads{kPasswordCheckBlock};
    for (std::size_t a : Addresses(0x0010, 0x3FF0)) {
        expectedReads.push_back(a);
    }
    EXPECT_EQ(radio.reads, expectedReads);
    EXPECT_EQ(port.written.front(), frame::Handshake());
    EXPECT_EQ(port.written[1], frame::Identify());
    EXPECT_EQ(port.written.back(), frame::End());
    EXPECT_EQ(Slice(engine.image(), 16, 16383), Slice(radio.memory, 16, 16383));

    // What was read decodes exactly like the radio's own memory.
    Workspace expected;
    expected.TakeFromRadio(radio.memory, 33, BandTextOfCode(33));
    EXPECT_EQ(ToStoredBytes(workspace.working), ToStoredBytes(expected.working));
    for (std::size_t i = 0; i < workspace.working.Channels.used().size(); ++i) {
        EXPECT_EQ(ToStoredBytes(workspace.working.Channels.Slots[i]),
                  ToStoredBytes(expected.working.Channels.Slots[i]));
    }
    EXPECT_EQ(workspace.identity.BandCode, 33);
    EXPECT_EQ(workspace.identity.BandText, BandTextOfCode(33));
    EXPECT_EQ(workspace.ConfigFileName, "new.dat");
    EXPECT_TRUE(workspace.IsUntitled);
    EXPECT_FALSE(workspace.IsModified());

    // One question, the read confirmation, and one message when done. The configuration was
    // replaced once, so a read that finishes counts as replacing what was open.
    EXPECT_THAT(prompts.messages, ElementsAre(Text(linktext::kReadFinished)));
    EXPECT_EQ(prompts.questions,
              std::vector<Message>{Built(linktext::kReadConfirmation, MessageIcon::Question)});
    EXPECT_EQ(prompts.replaced, 1);
    EXPECT_THAT(prompts.finished, ElementsAre(std::pair{TransferMode::Read, true}));
    ExpectIdle(engine, port);
}

TEST_F(LinkTest, ReadShowsProgressFromZeroToHundredOnceEach) {
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    ASSERT_EQ(prompts.progressTitles, std::vector<BuiltInText>{linktext::kReadTitle});
    // 101 progress values, each percent from 0 to 100 exactly once.
    ASSERT_EQ(prompts.progress.size(), 101U);
    for (int p = 0; p <= 100; ++p) {
        EXPECT_EQ(prompts.progress[static_cast<std::size_t>(p)], p);
    }
    EXPECT_EQ(prompts.progressCloses, 1);
    // Every block counted, from none to all 1,023.
    ASSERT_EQ(prompts.blocks.size(), 1024U);
    for (std::size_t i = 0; i < prompts.blocks.size(); ++i) {
        EXPECT_EQ(prompts.blocks[i], std::pair(i, std::size_t{1023}));
    }
}

TEST_F(LinkTest, WriteSendsTheEncodedImageAboveTheProtectedBlockAndChangesNothingAtHome) {
    const RadioImage before = radio.memory;
    // A change followed by TakeSavedCopy, so the workspace is not modified and no save question
    // comes before the write.
    workspace.working.decodeTime = 9;
    workspace.TakeSavedCopy();
    const auto working = ToStoredBytes(workspace.working);
    const auto saved = ToStoredBytes(workspace.saved);

    RadioImage expected;
    BlankImage(expected);
    Configuration copy = workspace.working;
    NullMessageSink sink;
    EncodeContext context(sink);
    // The expected image is encoded from a copy, so the test does not depend on whether encoding
    // changes the configuration it is given.
    EncodeAll(copy, expected, context);
    ASSERT_TRUE(context.ok());

    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();

    // Writes start at 0x0100: the first 256 bytes of the radio are never written and stay as they
    // were.
    EXPECT_EQ(radio.writes, Addresses(0x0100, 0x3FF0));
    EXPECT_EQ(Slice(radio.memory, 256, 16383), Slice(expected, 256, 16383));
    EXPECT_EQ(Slice(radio.memory, 0, 255), Slice(before, 0, 255));
    // A write changes neither working nor saved, and replaces nothing.
    EXPECT_EQ(ToStoredBytes(workspace.working), working);
    EXPECT_EQ(ToStoredBytes(workspace.saved), saved);
    EXPECT_THAT(prompts.messages, ElementsAre(Text(linktext::kWriteFinished)));
    EXPECT_EQ(prompts.progressTitles, std::vector<BuiltInText>{linktext::kWriteTitle});
    EXPECT_EQ(prompts.progress.back(), 100);
    EXPECT_EQ(prompts.replaced, 0);
    ExpectIdle(engine, port);
}

TEST_F(LinkTest, EmbeddedMessageReadsOnlyItsBlocksAndShowsTheWindowWithoutMessage) {
    // A serial of 16 characters padded with spaces, placed at byte 32; it is shown as ABC, without
    // the padding.
    const std::string serial = "ABC             ";
    for (std::size_t i = 0; i < serial.size(); ++i) {
        radio.memory.set(32 + i, static_cast<std::uint8_t>(serial[i]));
    }
    const auto working = ToStoredBytes(workspace.working);

    // The embedded message read asks no confirmation and shows no progress window.
    ASSERT_EQ(engine.ReadRMGDataFromRadio(), StartResult::Started);
    EXPECT_TRUE(prompts.questions.empty());
    run();

    // Only the password block and the blocks from 0x0010 to 0x00F0, 15 of them, are read; nothing
    // above byte 255 is requested.
    std::vector<std::size_t> expectedReads{kPasswordCheckBlock};
    for (std::size_t a : Addresses(0x0010, 0x00F0)) {
        expectedReads.push_back(a);
    }
    EXPECT_EQ(radio.reads, expectedReads);
    EXPECT_EQ(Slice(engine.image(), 16, 255), Slice(radio.memory, 16, 255));
    ASSERT_EQ(prompts.embeddedShown.size(), 1U);
    EXPECT_EQ(prompts.embeddedShown[0].SerialNumber.value(), "ABC");
    EXPECT_EQ(workspace.embedded.SerialNumber.value(), "ABC");
    // The result goes to showEmbeddedInfo and to workspace.embedded; no finished message is shown
    // and working is untouched.
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.progressTitles.empty());
    EXPECT_TRUE(prompts.progress.empty());
    EXPECT_EQ(ToStoredBytes(workspace.working), working);
    ExpectIdle(engine, port);
}

TEST_F(LinkTest, LinkOpensTheRememberedPortWithItsLineSettings) {
    ASSERT_EQ(engine.ReadRMGDataFromRadio(), StartResult::Started);
    // The port number comes from the fixture (3), and the line is set to 9600 baud, no parity, 8
    // data bits and 1 stop bit.
    EXPECT_EQ(port.openedNumber, 3);
    EXPECT_EQ(port.settings(), (SerialSettings{9600, 'N', 8, 1, true}));
    run();
}

// ---- Starting ---------------------------------------------------------------------------

TEST_F(LinkTest, PortThatCannotBeOpenedStopsEveryCommandWithItsMessage) {
    struct Case {
        TransferMode mode;
        bool openFails;
        int portNumber;
    };
    for (const Case& c :
         {Case{TransferMode::Read, true, 3}, Case{TransferMode::Write, true, 3},
          Case{TransferMode::EmbeddedMessage, true, 3}, Case{TransferMode::Read, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        prompts.messages.clear();
        prompts.questions.clear();
        port.setOpenFails(c.openFails);
        engine.setPortNumber(c.portNumber);
        // Refused before any question and before any byte is sent, with only the port error shown.
        EXPECT_EQ(Start(engine, c.mode), StartResult::PortFailed);
        EXPECT_THAT(prompts.messages, ElementsAre(Text(linktext::kPortError)));
        EXPECT_TRUE(prompts.questions.empty());
        EXPECT_TRUE(port.written.empty());
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, PortLostBeforeTheHandshakeEndsTheExchangeInsteadOfWaitingForEver) {
    // Closes the port and makes opening fail while the confirmation is open, so the engine finds
    // the port gone when the handshake is due.
    prompts.duringConfirm = [&] {
        port.close();
        port.setOpenFails(true);
    };
    EXPECT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    // The port error comes before the read failure, the progress window opened for the read is
    // closed once, and no frame was written.
    EXPECT_THAT(prompts.messages,
                ElementsAre(Text(linktext::kPortError), Text(linktext::kReadFailed)));
    EXPECT_THAT(prompts.finished, ElementsAre(std::pair{TransferMode::Read, false}));
    EXPECT_EQ(prompts.progressCloses, 1);
    EXPECT_TRUE(port.written.empty());
    ExpectIdle(engine, port);
}

TEST_F(LinkTest, DecliningTheConfirmationClosesThePortAndSendsNothing) {
    prompts.confirmAnswer = false;
    const auto working = ToStoredBytes(workspace.working);
    for (TransferMode mode : {TransferMode::Read, TransferMode::Write}) {
        // Declined after the port was opened for the question: each mode opens it once (2 opens in
        // all), closes it again and sends nothing.
        EXPECT_EQ(Start(engine, mode), StartResult::Declined);
        EXPECT_TRUE(port.written.empty());
        ExpectIdle(engine, port);
    }
    EXPECT_EQ(ToStoredBytes(workspace.working), working);
    EXPECT_EQ(port.opens, 2);
}

TEST_F(LinkTest, ModifiedConfigurationIsOfferedForSavingBeforeARead) {
    struct Case {
        const char* name;
        YesNoCancel answer;
        bool saveSucceeds;
        int saves;
        bool goesOn; // the read confirmation follows
    };
    // The save question is message 9001 of the Msg section, shown with a warning icon.
    const Message saveQuestion{TextRef{TextSection::Msg, 9001}, MessageIcon::Warning};
    // Cancel stops the command, and so does a Yes whose save did not happen.
    for (const Case& c : {Case{"yes, saved", YesNoCancel::Yes, true, 1, true},
                          Case{"yes, not saved", YesNoCancel::Yes, false, 1, false},
                          Case{"no", YesNoCancel::No, true, 0, true},
                          Case{"cancel", YesNoCancel::Cancel, true, 0, false}}) {
        SCOPED_TRACE(c.name);
        prompts.questions.clear();
        prompts.saves = 0;
        port.opens = 0;
        // The read confirmation is always declined, so every case ends with Declined; the cases
        // differ only in the questions asked and the saves made.
        prompts.confirmAnswer = false;
        prompts.saveAnswer = c.answer;
        prompts.saveSucceeds = c.saveSucceeds;
        // One more than the saved decodeTime makes the workspace modified, so the save question
        // comes first.
        workspace.working.decodeTime = static_cast<std::uint8_t>(workspace.saved.decodeTime + 1);
        ASSERT_TRUE(workspace.IsModified());
        const auto working = ToStoredBytes(workspace.working);
        EXPECT_EQ(engine.ReadFromRadio(), StartResult::Declined);
        EXPECT_EQ(prompts.saves, c.saves);
        if (c.goesOn) {
            EXPECT_THAT(prompts.questions,
                        ElementsAre(saveQuestion,
                                    Built(linktext::kReadConfirmation, MessageIcon::Question)));
        } else {
            // Cancel, or Yes whose save fails, stops before the port is opened (0 opens) and
            // before the read confirmation.
            EXPECT_THAT(prompts.questions, ElementsAre(saveQuestion));
            EXPECT_EQ(port.opens, 0);
        }
        EXPECT_TRUE(port.written.empty());
        EXPECT_EQ(ToStoredBytes(workspace.working), working);
        ExpectIdle(engine, port);
    }
    // A write never asks.
    prompts.questions.clear();
    EXPECT_EQ(engine.WriteToRadio(), StartResult::Declined);
    EXPECT_EQ(prompts.questions.size(), 1U);
}

// Puts a non-digit in the first slot's receive frequency so encoding the image fails.
TEST_F(LinkTest, WriteWhoseEncodingFailsSendsNothingAndLeavesThePortClosed) {
    ChannelRecord& channel = workspace.working.Channels.Slots[0];
    ASSERT_GE(workspace.working.Channels.Count, 1);
    channel.RxFrequency = "04X500000";
    // Encoding happens before the port is opened, so nothing is sent, no progress window opens and
    // only the encoder's message is shown.
    EXPECT_EQ(engine.WriteToRadio(), StartResult::EncodeFailed);
    EXPECT_TRUE(port.written.empty());
    ASSERT_EQ(prompts.messages.size(), 1U);
    EXPECT_EQ(test::EnglishText(prompts.messages[0]),
              "SetCommDataByFrequencyError\nChannel VFO, RX Freq: 'X' is not a digit 0-9 or A-F");
    EXPECT_TRUE(prompts.progressTitles.empty());
    ExpectIdle(engine, port);
}

TEST_F(LinkTest, SecondExchangeWhileOneRunsIsRefusedAndChangesNothing) {
    for (TransferMode running : {TransferMode::EmbeddedMessage, TransferMode::Read}) {
        SCOPED_TRACE(static_cast<int>(running));
        radio.reads.clear();
        ASSERT_EQ(Start(engine, running), StartResult::Started);
        // Stops when block 0x0030 has been requested, which lies inside both the embedded and the
        // full read, so the first exchange is in its block step.
        runUntilSent(frame::ReadRequest(0x0030));
        const auto sent = port.written.size();
        const auto questions = prompts.questions.size();
        for (TransferMode second :
             {TransferMode::Read, TransferMode::Write, TransferMode::EmbeddedMessage}) {
            // Every mode is refused as Busy while one runs, without writing a frame or asking a
            // question.
            EXPECT_EQ(Start(engine, second), StartResult::Busy);
        }
        EXPECT_EQ(port.written.size(), sent);
        EXPECT_EQ(prompts.questions.size(), questions);
        // The running exchange keeps its mode and address and then finishes normally.
        EXPECT_EQ(engine.transferMode(), running);
        EXPECT_EQ(engine.currentAddress(), 0x0030U);
        run();
        EXPECT_EQ(Slice(engine.image(), 16, 255), Slice(radio.memory, 16, 255));
        EXPECT_EQ(prompts.finished.back(), std::pair(running, true));
        ExpectIdle(engine, port);
    }
}

// ---- Timeouts and retries ---------------------------------------------------------------

TEST_F(LinkTest, UnansweredRequestIsSentThreeTimesThenFailsItsStep) {
    struct Case {
        const char* name;
        TransferMode mode;
        bool echo;
        std::function<bool(const Bytes&)> silenced;
        Bytes repeated;
    };
    // Builds a predicate that matches exactly one frame, for the radio to leave that request
    // unanswered.
    const auto is = [](Bytes frame) { return [frame](const Bytes& r) { return r == frame; }; };
    // With no echo the handshake is the first request and goes unanswered in every mode; the other
    // cases leave one step silent: handshake, identify, the password read, or a block.
    const std::vector<Case> cases{
        {"no echo", TransferMode::Read, false, nullptr, frame::Handshake()},
        {"no echo", TransferMode::Write, false, nullptr, frame::Handshake()},
        {"no echo", TransferMode::EmbeddedMessage, false, nullptr, frame::Handshake()},
        {"handshake", TransferMode::Read, true, is(frame::Handshake()), frame::Handshake()},
        {"identify", TransferMode::Read, true, is(frame::Identify()), frame::Identify()},
        {"password", TransferMode::Write, true, is(frame::ReadRequest(0x40)),
         frame::ReadRequest(0x40)},
        {"block", TransferMode::Read, true, is(frame::ReadRequest(0x1230)),
         frame::ReadRequest(0x1230)},
        {"handshake", TransferMode::EmbeddedMessage, true, is(frame::Handshake()),
         frame::Handshake()},
        {"identify", TransferMode::EmbeddedMessage, true, is(frame::Identify()), frame::Identify()},
        {"block", TransferMode::EmbeddedMessage, true, is(frame::ReadRequest(0x0080)),
         frame::ReadRequest(0x0080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(static_cast<int>(c.mode)));
        port.written.clear();
        port.writtenAt.clear();
        prompts = RecordingPrompts{};
        // Without the cable's echo the engine sees no reply at all to its first request.
        radio.echo = c.echo;
        // Leaves the reply empty for the silenced request, so the radio says nothing and the
        // engine must time out.
        radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                           long long&) {
            if (c.silenced && c.silenced(request)) {
                reply.reset();
            }
        };
        ASSERT_EQ(Start(engine, c.mode), StartResult::Started);
        run();

        // Three sends of the silent request, then the step fails.
        EXPECT_EQ(countSent(c.repeated), 3U);
        // Only Read and Write ask whether to retry; the embedded read fails at once. With no
        // queued answer, askRetry returns false.
        const bool prompted = c.mode != TransferMode::EmbeddedMessage;
        EXPECT_EQ(prompts.retryPrompts.size(), prompted ? 1U : 0U);
        if (prompted) {
            EXPECT_EQ(prompts.retryPrompts[0], Text(linktext::kNoReply));
        }
        EXPECT_EQ(prompts.messages.back(), Text(FailureText(c.mode)));
        EXPECT_EQ(prompts.finished.back(), std::pair(c.mode, false));
        // The repeats come one reply timeout apart.
        std::vector<long long> times;
        for (std::size_t i = 0; i < port.written.size(); ++i) {
            if (port.written[i] == c.repeated) {
                times.push_back(port.writtenAt[i]);
            }
        }
        ASSERT_EQ(times.size(), 3U);
        // Each repeat is sent exactly one reply timeout after the one before it.
        EXPECT_EQ(times[1] - times[0], kReplyTimeoutMs);
        EXPECT_EQ(times[2] - times[1], kReplyTimeoutMs);
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, RetryAfterAFailedReadBlockResumesWithThatBlock) {
    int dropped = 0;
    // Block 0x1230 goes unanswered for its first three requests only, so the retry that follows
    // succeeds.
    radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply, long long&) {
        if (IsReadOf(request, 0x1230) && dropped < 3) {
            ++dropped;
            reply.reset();
        }
    };
    // One Yes to the retry question after the third silent request.
    prompts.retryAnswers = {true};
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();

    EXPECT_EQ(prompts.retryPrompts.size(), 1U);
    EXPECT_THAT(prompts.messages, ElementsAre(Text(linktext::kReadFinished)));
    EXPECT_EQ(Slice(engine.image(), 16, 16383), Slice(radio.memory, 16, 16383));
    // After the third unanswered request: the restart, then the failed block, then the next.
    const auto third =
        std::find_if(port.written.begin(), port.written.end(), [&, n = 0](const Bytes& f) mutable {
            return IsReadOf(f, 0x1230) && ++n == 3;
        });
    ASSERT_NE(third, port.written.end());
    // The six frames after the third 0x1230 request: END, then handshake, identify and the
    // password read again, then 0x1230 once more and the block after it. The exchange resumes at
    // the failed block, not from the start.
    const std::vector<Bytes> after(third + 1, third + 7);
    EXPECT_THAT(after, ElementsAre(frame::End(), frame::Handshake(), frame::Identify(),
                                   frame::ReadRequest(0x40), frame::ReadRequest(0x1230),
                                   frame::ReadRequest(0x1240)));
}

TEST_F(LinkTest, SendAgainRepliesResendAtOnceWithoutUsingRetriesUpToSixteen) {
    struct Case {
        // Each sendAgain answer is 0x0A; the radio gives that many for block 0x0200 before it
        // acknowledges.
        int sendAgain;  // 0x0A answers to the block
        int dropsAfter; // then unanswered sends (each costs a retry)
        bool prompted;  // the step failed
        bool retry;     // answer to the prompt
    };
    // 1 send-again then success; 15 send-agains and then two silent sends, still within three
    // tries, so no prompt; 16 send-agains fail the step, followed by a No or a Yes.
    for (const Case& c : {Case{1, 0, false, false}, Case{15, 2, false, false},
                          Case{16, 0, true, false}, Case{16, 0, true, true}}) {
        SCOPED_TRACE(c.sendAgain);
        port.written.clear();
        port.writtenAt.clear();
        prompts = RecordingPrompts{};
        prompts.retryAnswers = {c.retry};
        radio.memory = PatternMemory();
        radio.writes.clear();
        radio.sendAgain = {{0x0200, c.sendAgain}};
        int drops = 0;
        radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                           long long&) {
            // Drops the acknowledge only after the send-again count for 0x0200 has run out, and
            // removes that write from the radio's record so the record shows only writes the
            // engine saw acknowledged.
            if (IsWriteOf(request, 0x0200) && radio.sendAgain[0x0200] == 0 &&
                reply == Bytes{frame::kAck} && drops < c.dropsAfter) {
                ++drops;
                reply.reset();
                radio.writes.pop_back();
            }
        };
        ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
        run();

        std::vector<long long> times;
        for (std::size_t i = 0; i < port.written.size(); ++i) {
            if (IsWriteOf(port.written[i], 0x0200)) {
                times.push_back(port.writtenAt[i]);
            }
        }
        // The sends answered with 0x0A, capped at 16, the number after which the step fails.
        const auto sendAgainSends = static_cast<std::size_t>(std::min(c.sendAgain, 16));
        ASSERT_GE(times.size(), sendAgainSends);
        // Each 0x0A answer brings the same frame back at once (reply latency only).
        for (std::size_t i = 1; i < sendAgainSends; ++i) {
            // A 0x0A answer brings the resend before any timeout, only the reply delay apart.
            EXPECT_LT(times[i] - times[i - 1], kReplyTimeoutMs);
        }
        EXPECT_EQ(prompts.retryPrompts.size(), c.prompted ? 1U : 0U);
        // The write succeeds unless the step failed and the retry was declined.
        const bool success = !c.prompted || c.retry;
        EXPECT_EQ(prompts.finished.back(), std::pair(TransferMode::Write, success));
        if (success) {
            // On success every block was written once, and block 0x0200 holds what the engine's
            // image holds.
            EXPECT_EQ(radio.writes, Addresses(0x0100, 0x3FF0));
            EXPECT_EQ(Slice(radio.memory, 0x0200, 0x020F), Slice(engine.image(), 0x200, 0x20F));
        }
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, RetryAfterSendAgainFailureWritesTheFailedBlockAgainInOrder) {
    radio.sendAgain = {{0x0200, 16}};
    prompts.retryAnswers = {true};
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();
    std::size_t sends = 0;
    for (const Bytes& f : port.written) {
        sends += IsWriteOf(f, 0x0200) ? 1 : 0;
    }
    // 16 sends answered with 0x0A, then, after the retry, one more send that is acknowledged: 17.
    EXPECT_EQ(sends, 17U);
    EXPECT_EQ(radio.writes, Addresses(0x0100, 0x3FF0));
    EXPECT_THAT(prompts.messages, ElementsAre(Text(linktext::kWriteFinished)));
}

TEST_F(LinkTest, UnansweredFinalEndStillSucceedsAfterOneTimeout) {
    for (TransferMode mode :
         {TransferMode::Read, TransferMode::Write, TransferMode::EmbeddedMessage}) {
        SCOPED_TRACE(static_cast<int>(mode));
        port.written.clear();
        port.writtenAt.clear();
        prompts = RecordingPrompts{};
        // Each mode starts from a fresh Workspace.
        workspace = Workspace{};
        radio.tamper = [](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                          long long&) {
            // Only END goes unanswered; every other request is answered as usual.
            if (request == frame::End()) {
                reply.reset();
            }
        };
        ASSERT_EQ(Start(engine, mode), StartResult::Started);
        run();
        // The closing END is sent once, not retried: after one timeout the transfer counts as a
        // success without a question.
        EXPECT_EQ(countSent(frame::End()), 1U);
        // The clock stops exactly one reply timeout after the last frame, the unanswered END.
        EXPECT_EQ(clock.now - port.writtenAt.back(), kReplyTimeoutMs);
        EXPECT_EQ(prompts.finished.back(), std::pair(mode, true));
        EXPECT_TRUE(prompts.retryPrompts.empty());
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, UnansweredEndBeforeARestartAsksInEveryModeAndRetryReopensThePort) {
    struct Case {
        TransferMode mode;
        int unansweredEnds;
        std::deque<bool> answers;
        bool success;
        std::size_t endsSent;
    };
    // After Retry the port is opened again, and the END sent on it may go unanswered (the radio
    // may have left programming mode): the handshake follows without a second question.
    for (const Case& c : {Case{TransferMode::EmbeddedMessage, 1, {false}, false, 1},
                          Case{TransferMode::Read, 1, {false}, false, 1},
                          Case{TransferMode::Read, 1, {true}, true, 3},
                          Case{TransferMode::Read, 2, {true}, true, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        port.written.clear();
        port.opens = 0;
        prompts = RecordingPrompts{};
        // A wrong password, corrected in the dialog, restarts the exchange with END.
        radio.memory.set(0x4C, 'Q');
        radio.memory.set(0x4D, 0xFF);
        prompts.passwordAnswers = {std::string("Q")};
        engine.setEnteredPassword("");
        prompts.retryAnswers = c.answers;
        int ends = 0;
        radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                           long long&) {
            // The first unansweredEnds END frames go unanswered; with 2 the END on the reopened
            // port is silent as well.
            if (request == frame::End() && ++ends <= c.unansweredEnds) {
                reply.reset();
            }
        };
        ASSERT_EQ(Start(engine, c.mode), StartResult::Started);
        run();
        // One retry question per queued answer: the END sent after Retry may go unanswered without
        // a second question.
        EXPECT_EQ(prompts.retryPrompts,
                  std::vector<Message>(c.answers.size(), Text(linktext::kNoReply)));
        EXPECT_EQ(prompts.finished.back(), std::pair(c.mode, c.success));
        EXPECT_EQ(countSent(frame::End()), c.endsSent);
        // One open for the command, one for each Retry.
        EXPECT_EQ(port.opens,
                  1 + static_cast<int>(std::count(c.answers.begin(), c.answers.end(), true)));
        if (!c.success) {
            EXPECT_EQ(prompts.messages.back(), Text(FailureText(c.mode)));
        }
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, LateReplyIsJudgedAgainstTheRequestNowOutstanding) {
    int late = 0;
    radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>&, long long& delay) {
        // Only the first request for 0x0500 gets a delayed reply, 350 ms late.
        if (IsReadOf(request, 0x0500) && late++ == 0) {
            delay = 350;
        }
    };
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    // The read still succeeds with every byte equal to the radio's, so the late reply was not
    // stored in a wrong block.
    EXPECT_EQ(prompts.finished.back(), std::pair(TransferMode::Read, true));
    EXPECT_EQ(Slice(engine.image(), 16, 16383), Slice(radio.memory, 16, 16383));
}

// ---- Replies that do not count --------------------------------------------------------

TEST_F(LinkTest, SpoiltDataFrameIsIgnoredAndAskedForAgainAfterTheTimeout) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
    };
    // Indices follow the data frame: the data starts at 4, the checksum is at 20 and the closing
    // acknowledge at 21. Each case spoils one reply in one way.
    const std::vector<Case> cases{
        {"data byte changed", [](Bytes& f) { f[4 + 3] ^= 0x01; }},
        {"checksum changed", [](Bytes& f) { f[20] ^= 0x80; }},
        {"other address",
         [](Bytes& f) {
             // Another address with the checksum computed again, so only the address check can
             // reject the frame.
             f[2] = 0x10;
             f[20] = frame::Checksum(f);
         }},
        {"length byte 15",
         [](Bytes& f) {
             // A length of 15 with a valid checksum, so only the length check can reject it.
             f[3] = 15;
             f[20] = frame::Checksum(f);
         }},
        {"no closing acknowledge", [](Bytes& f) { f[21] = 0x00; }},
        {"one byte too many", [](Bytes& f) { f.push_back(0x06); }},
        {"one byte short", [](Bytes& f) { f.pop_back(); }},
    };
    // The same spoilt replies for a block of a read and for the password block in an embedded
    // read.
    for (std::size_t blockAddress : {std::size_t{0x0500}, kPasswordCheckBlock}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(blockAddress));
            port.written.clear();
            port.writtenAt.clear();
            prompts = RecordingPrompts{};
            bool spoilt = false;
            radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                               long long&) {
                // Only the first reply to that block is spoilt; the request after the timeout gets
                // a good frame.
                if (IsReadOf(request, blockAddress) && !spoilt) {
                    spoilt = true;
                    c.spoil(*reply);
                }
            };
            ASSERT_EQ(Start(engine, blockAddress == kPasswordCheckBlock
                                        ? TransferMode::EmbeddedMessage
                                        : TransferMode::Read),
                      StartResult::Started);
            run();
            std::vector<long long> times;
            for (std::size_t i = 0; i < port.written.size(); ++i) {
                if (IsReadOf(port.written[i], blockAddress)) {
                    times.push_back(port.writtenAt[i]);
                }
            }
            ASSERT_GE(times.size(), 2U);
            // A spoilt frame counts as no answer: the request is repeated one timeout later,
            // without a retry question or a password dialog, and the exchange succeeds.
            EXPECT_EQ(times[1] - times[0], kReplyTimeoutMs);
            EXPECT_TRUE(prompts.retryPrompts.empty());
            EXPECT_TRUE(prompts.passwordPrefills.empty());
            EXPECT_TRUE(prompts.finished.back().second);
            EXPECT_EQ(Slice(engine.image(), 16, 255), Slice(radio.memory, 16, 255));
        }
    }
}

TEST_F(LinkTest, RepliesCountOnlyForTheRequestTheyAnswer) {
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    // Stops with block 0x0500 requested; the injected replies below are matched against that
    // request.
    runUntilSent(frame::ReadRequest(0x0500));
    const auto sent = port.written.size();
    // Outside the threshold, as a nested event loop could hand them over: a "send again" and an
    // acknowledge in a read, a handshake reply, an identification, a frame of another block.
    const Bytes echo = frame::ReadRequest(0x0500);
    auto withEcho = [&](Bytes reply) {
        Bytes b = echo;
        b.insert(b.end(), reply.begin(), reply.end());
        return b;
    };
    // Each reply is injected with the request's echo in front, as the line would carry it, and
    // delivered at once without the receive threshold.
    port.inject(withEcho({frame::kSendAgain}));
    port.inject(withEcho({frame::kAck}));
    port.inject(withEcho(frame::HandshakeReply()));
    port.inject(withEcho(IdentityReply("VQ-351", 49, "V100", false, false)));
    port.inject(withEcho(frame::DataFrame(radio.memory, 0x0510)));
    // None of them is taken: nothing new is sent and the engine still waits for block 0x0500.
    EXPECT_EQ(port.written.size(), sent);
    EXPECT_EQ(engine.linkStep(), LinkStep::Block);
    EXPECT_EQ(engine.currentAddress(), 0x0500U);
    run();
    EXPECT_EQ(prompts.finished.back(), std::pair(TransferMode::Read, true));
    for (const Bytes& f : port.written) {
        // 0xFF... the data frame mark is the first byte of a write frame; a read must never send
        // one.
        EXPECT_NE(f[0], frame::kDataFrameMark) << "a read never sends a write frame";
    }
}

TEST_F(LinkTest, FrameOfAnotherBlockNeverPassesThePasswordStep) {
    radio.memory.set(0x4C, 'A');
    radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply, long long&) {
        if (request == frame::ReadRequest(kPasswordCheckBlock)) {
            // Answers the password request with the frame of block 0x0000, a valid frame for
            // another address.
            reply = frame::DataFrame(radio.memory, 0x0000); // the read's current address
        }
    };
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    // The wrong block is never accepted as the password: three requests, no password dialog, one
    // retry question, which is declined.
    EXPECT_EQ(countSent(frame::ReadRequest(kPasswordCheckBlock)), 3U);
    EXPECT_TRUE(prompts.passwordPrefills.empty());
    EXPECT_EQ(prompts.retryPrompts.size(), 1U);
    EXPECT_TRUE(radio.reads.size() == 3U);
}

TEST_F(LinkTest, EventsArrivingWhileAQuestionIsOpenAreNotHandled) {
    radio.tamper = [](const Bytes& request, std::size_t, std::optional<Bytes>& reply, long long&) {
        if (request == frame::Handshake()) {
            reply.reset();
        }
    };
    // While the retry question is open, a handshake reply arrives; the engine must not act on it.
    prompts.duringRetry = [&] {
        Bytes line = frame::Handshake();
        line.push_back('V');
        line.push_back('Q');
        line.push_back(frame::kAck);
        port.inject(line);
    };
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    // Identify is never sent, and the declined retry ends the read as failed.
    EXPECT_EQ(countSent(frame::Identify()), 0U);
    EXPECT_EQ(prompts.messages.back(), Text(linktext::kReadFailed));
    ExpectIdle(engine, port);
}

// ---- Radio check ------------------------------------------------------------------------

TEST_F(LinkTest, RadioCheckShowsEachFailingMessageThenTheModesFailure) {
    struct Case {
        const char* name;
        TransferMode mode;
        std::string model;
        std::string version;
        std::uint8_t band;
        bool killed;
        bool stunned;
        std::vector<Message> messages;
    };
    using namespace linktext;
    const auto warning = MessageIcon::Warning;
    const std::vector<Case> cases{
        {"wrong model",
         TransferMode::Read,
         "VQ-352",
         "V100",
         49,
         false,
         false,
         {Built(kWrongModel), Text(kReadFailed)}},
        {"wrong version",
         TransferMode::Read,
         "VQ-351",
         "V101",
         49,
         false,
         false,
         {Built(kWrongVersion), Text(kReadFailed)}},
        {"model and version",
         TransferMode::EmbeddedMessage,
         "X",
         "V1",
         49,
         false,
         false,
         {Built(kWrongModel), Text(kEmbeddedReadFailed)}},
        {"other band, read",
         TransferMode::Read,
         "VQ-351",
         "V100",
         33,
         false,
         false,
         {Text(kReadFinished)}},
        {"other band, write",
         TransferMode::Write,
         "VQ-351",
         "V100",
         33,
         false,
         false,
         {Built(kWrongBand, warning), Text(kWriteFailed)}},
        {"band taken as 48",
         TransferMode::Write,
         "VQ-351",
         "V100",
         0x39,
         false,
         false,
         {Built(kWrongBand, warning), Text(kWriteFailed)}},
        {"model and band",
         TransferMode::Write,
         "VQ-999",
         "V100",
         33,
         false,
         false,
         {Built(kWrongModel), Built(kWrongBand, warning), Text(kWriteFailed)}},
        {"version and band",
         TransferMode::Write,
         "VQ-351",
         "V200",
         33,
         true,
         false,
         {Built(kWrongVersion), Built(kWrongBand, warning), Text(kWriteFailed)}},
        {"killed, write",
         TransferMode::Write,
         "VQ-351",
         "V100",
         49,
         true,
         true,
         {Built(kRadioKilled), Text(kWriteFailed)}},
        {"stunned, write",
         TransferMode::Write,
         "VQ-351",
         "V100",
         49,
         false,
         true,
         {Built(kRadioStunned), Text(kWriteFailed)}},
        {"killed and other band",
         TransferMode::Write,
         "VQ-351",
         "V100",
         33,
         true,
         false,
         {Built(kWrongBand, warning), Text(kWriteFailed)}},
        {"killed, read",
         TransferMode::Read,
         "VQ-351",
         "V100",
         49,
         true,
         true,
         {Text(kReadFinished)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts = RecordingPrompts{};
        port.written.clear();
        // A read before replaced the configuration with what the pattern memory decodes to.
        workspace = Workspace{};
        radio.model = c.model;
        radio.version = c.version;
        radio.band = c.band;
        radio.killed = c.killed;
        radio.stunned = c.stunned;
        ASSERT_EQ(Start(engine, c.mode), StartResult::Started);
        run();
        EXPECT_EQ(prompts.messages, c.messages);
        ASSERT_EQ(prompts.identified.size(), 1U);
        EXPECT_EQ(prompts.identified[0].ModelText, c.model);
        EXPECT_EQ(engine.radioIdentity().RadioKilled, c.killed);
        // On a failed check nothing is sent after identification, not even END.
        const bool failed = prompts.finished.back().second == false;
        if (failed) {
            // Nothing after the identification.
            EXPECT_EQ(port.written.back(), frame::Identify());
        }
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, ReadOfAKilledRadioKeepsItsStatus) {
    radio.killed = true;
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    // A read of a killed radio copies its killed status into the workspace and leaves stunned
    // unset.
    EXPECT_TRUE(workspace.radioKilled);
    EXPECT_FALSE(workspace.radioStunned);
}

// ---- Password ---------------------------------------------------------------------------

TEST_F(LinkTest, PasswordIsCheckedAndCorrectedEntryRestartsTheExchange) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> radioBytes;
        std::string entered;
        std::vector<std::optional<std::string>> answers;
        TransferMode mode;
        bool success;
        std::vector<std::string> prefills;
        std::string enteredAfter;
    };
    // 0xFF in the radio's four password bytes at 0x4C ends the password early.
    const std::uint8_t F = 0xFF;
    const std::vector<Case> cases{
        {"equal", {'A', 'B', F, F}, "AB", {}, TransferMode::Read, true, {}, "AB"},
        {"entered with blanks", {'A', 'B', F, F}, "AB  ", {}, TransferMode::Read, true, {}, "AB"},
        {"none, none", {F, 'A', 'B', 'C'}, "", {}, TransferMode::Read, true, {}, ""},
        {"one too many",
         {'A', 'B', F, F},
         "ABC",
         {std::nullopt},
         TransferMode::Read,
         false,
         {"ABC"},
         ""},
        {"corrected", {'A', 'B', F, F}, "", {"AB"}, TransferMode::Read, true, {""}, "AB"},
        {"case counts", {'A', 'B', F, F}, "", {"ab"}, TransferMode::Read, false, {""}, ""},
        {"cleared", {0x00, 'X', F, F}, "XY", {""}, TransferMode::Read, true, {"XY"}, ""},
        {"four characters",
         {'1', '2', '3', '4'},
         "",
         {"1234"},
         TransferMode::Write,
         true,
         {""},
         "1234"},
        {"cancel clears a wrong entry",
         {'A', 'B', F, F},
         "Z",
         {std::nullopt},
         TransferMode::Write,
         false,
         {"Z"},
         ""},
        {"embedded, still wrong",
         {'A', 'B', F, F},
         "",
         {"AC"},
         TransferMode::EmbeddedMessage,
         false,
         {""},
         ""},
        {"embedded, corrected",
         {'A', 'B', F, F},
         "",
         {"AB"},
         TransferMode::EmbeddedMessage,
         true,
         {""},
         "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts = RecordingPrompts{};
        port.written.clear();
        workspace = Workspace{};
        for (std::size_t i = 0; i < 4; ++i) {
            radio.memory.set(0x4C + i, c.radioBytes[i]);
        }
        engine.setEnteredPassword(c.entered);
        prompts.passwordAnswers = {c.answers.begin(), c.answers.end()};
        ASSERT_EQ(Start(engine, c.mode), StartResult::Started);
        run();
        EXPECT_EQ(prompts.passwordPrefills, c.prefills);
        EXPECT_EQ(engine.enteredPassword(), c.enteredAfter);
        EXPECT_EQ(prompts.finished.back(), std::pair(c.mode, c.success));
        // A success that needed the dialog restarts the exchange; a success without it does not.
        const bool restarted = c.success && !c.prefills.empty();
        // A restart is END, handshake, identification and password again before the blocks.
        EXPECT_EQ(countSent(frame::Handshake()), restarted ? 2U : 1U);
        // END is sent twice after a restart, once on a plain success, and never when the password
        // fails.
        EXPECT_EQ(countSent(frame::End()), restarted ? 2U : c.success ? 1U : 0U);
        if (!c.success) {
            EXPECT_EQ(prompts.messages.back(), Text(FailureText(c.mode)));
            ASSERT_FALSE(prompts.notes.back().empty());
            EXPECT_EQ(prompts.notes.back().front(), (LinkNote{linktext::kPasswordMismatch, {}}));
            // A failed password leaves the password request as the last frame sent, and the first
            // note under the failure says the password did not match.
            EXPECT_EQ(port.written.back(), frame::ReadRequest(kPasswordCheckBlock));
        }
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, PasswordEnteredBeforehandPassesWithoutDialog) {
    radio.memory.set(0x4C, 'K');
    radio.memory.set(0x4D, '7');
    // 0x00 after K7 ends the radio's password, so the entry K7 matches and no dialog is shown.
    radio.memory.set(0x4E, 0x00);
    engine.setEnteredPassword("K7");
    ASSERT_EQ(engine.ReadRMGDataFromRadio(), StartResult::Started);
    run();
    EXPECT_TRUE(prompts.passwordPrefills.empty());
    EXPECT_EQ(prompts.embeddedShown.size(), 1U);
}

// ---- Stopping ---------------------------------------------------------------------------

TEST_F(LinkTest, StopDuringEachStepSendsNothingMoreClosesThePortAndSaysWhatIsLeft) {
    using namespace linktext;
    struct Case {
        const char* name;
        TransferMode mode;
        // The frame after which Stop is called; for the write it only marks the first data block.
        Bytes stopAfter; // the program has just sent this frame
        bool restart;    // a corrected password restarts the exchange first
        LinkMessage outcome;
    };
    // Notes under the stop message: a read changes nothing, a write stopped before any block
    // leaves the radio unchanged, and a stop after a block sent says the radio is partly written.
    const LinkNote unchanged{kReadUnchanged, {}};
    const LinkNote radioUnchanged{kRadioUnchanged, {}};
    const LinkNote partly{kPartlyWritten, {}};
    const std::vector<Case> cases{
        {"read, handshake",
         TransferMode::Read,
         frame::Handshake(),
         false,
         {Built(kReadStopped), {unchanged}}},
        {"read, identification",
         TransferMode::Read,
         frame::Identify(),
         false,
         {Built(kReadStopped), {unchanged}}},
        {"read, password",
         TransferMode::Read,
         frame::ReadRequest(0x40),
         false,
         {Built(kReadStopped), {unchanged}}},
        {"read, END before a restart",
         TransferMode::Read,
         frame::End(),
         true,
         {Built(kReadStopped), {unchanged}}},
        {"read, block",
         TransferMode::Read,
         frame::ReadRequest(0x1230),
         false,
         {Built(kReadStopped), {unchanged}}},
        {"write, password",
         TransferMode::Write,
         frame::ReadRequest(0x40),
         false,
         {Built(kWriteStopped), {radioUnchanged}}},
        {"write, first block",
         TransferMode::Write,
         frame::DataFrame(PatternMemory(), 0x0100),
         false,
         {Built(kWriteStopped, MessageIcon::Warning), {partly}}},
        {"embedded message, block",
         TransferMode::EmbeddedMessage,
         frame::ReadRequest(0x0080),
         false,
         {Built(kEmbeddedStopped), {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.written.clear();
        prompts = RecordingPrompts{};
        workspace = Workspace{};
        workspace.ConfigFileName = "mine.dat";
        workspace.IsUntitled = false;
        const auto working = ToStoredBytes(workspace.working);
        radio.memory = PatternMemory();
        // The restart case gives the radio password Q ended by 0xFF and answers the dialog with Q,
        // so an END comes before the new handshake.
        if (c.restart) {
            radio.memory.set(0x4C, 'Q');
            radio.memory.set(0x4D, 0xFF);
        }
        engine.setEnteredPassword("");
        if (c.restart) {
            prompts.passwordAnswers = {std::string("Q")};
        }
        radio.tamper = nullptr;
        ASSERT_EQ(Start(engine, c.mode), StartResult::Started);
        if (c.mode == TransferMode::Write && c.stopAfter[0] == frame::kDataFrameMark) {
            // The first block of the encoded image, whatever it holds.
            runUntilSent(frame::DataFrame(engine.image(), 0x0100));
        } else {
            runUntilSent(c.stopAfter);
        }
        const std::size_t sent = port.written.size();

        // Stop acts at once: the engine is idle, the port closed and the outcome shown before any
        // further event.
        engine.Stop();
        // At once: no event has to come first.
        ExpectIdle(engine, port);
        EXPECT_EQ(engine.lastFailure(), LinkFailure::Stopped);
        EXPECT_EQ(prompts.shown().back(), c.outcome);
        EXPECT_EQ(prompts.finished.back(), std::pair(c.mode, false));
        // Only a stop after a data block was sent counts as a partly written radio.
        EXPECT_EQ(engine.radioPartlyWritten(), c.outcome.notes == std::vector{partly});
        // Pending replies and timers after the stop produce no frame and no second finished
        // report.
        run();
        EXPECT_EQ(port.written.size(), sent) << "nothing is sent after the stop";
        EXPECT_EQ(prompts.finished.size(), 1U);
        EXPECT_EQ(ToStoredBytes(workspace.working), working);
        EXPECT_EQ(workspace.ConfigFileName, "mine.dat");
        EXPECT_EQ(prompts.replaced, 0);
        EXPECT_TRUE(prompts.embeddedShown.empty());
        // The embedded read opens no progress window, so only the other modes count a close.
        if (c.mode != TransferMode::EmbeddedMessage) {
            EXPECT_EQ(prompts.progressCloses, 1);
        }
    }
    // Stopping an idle link does nothing.
    engine.Stop();
    // Still one finished report, from the last case.
    EXPECT_EQ(prompts.finished.size(), 1U);
}

TEST_F(LinkTest, StopAskedInsideAHandlerTakesEffectWhenItReturns) {
    // The progress window's Cancel may be handled while the engine itself reports progress.
    prompts.duringProgress = [&](int percent) {
        if (percent == 50) {
            engine.Stop();
            // Inside the handler the engine is still busy; the stop takes effect once the handler
            // returns.
            EXPECT_TRUE(engine.isBusy());
        }
    };
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    ExpectIdle(engine, port);
    EXPECT_EQ(prompts.messages.back(), Built(linktext::kReadStopped));
    // The block request that went out with the progress was the last frame.
    ASSERT_FALSE(port.written.empty());
    const Bytes& last = port.written.back();
    ASSERT_EQ(last.size(), frame::kReadRequestLength);
    // The block address sits in bytes 1 and 2 of the read request, high byte first.
    const std::size_t address = (std::size_t{last[1]} << 8) | last[2];
    // Converting that address back gives 50%, so no request went out after the one sent with that
    // progress value.
    EXPECT_EQ(ProgressPercent(address, 0x0010, 0x3FF0), 50);
    EXPECT_EQ(prompts.replaced, 0);
}

TEST_F(LinkTest, StopAfterTheLastBlockFinishesTheTransfer) {
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    // END has been sent, so every block is already written.
    runUntilSent(frame::End());
    engine.Stop();
    ExpectIdle(engine, port);
    // Stopping now ends as a finished write with no failure and the finished message.
    EXPECT_EQ(engine.lastFailure(), LinkFailure::None);
    EXPECT_THAT(prompts.messages, ElementsAre(Text(linktext::kWriteFinished)));
    EXPECT_EQ(radio.writes, Addresses(0x0100, 0x3FF0));
}

// ---- A lost port -------------------------------------------------------------------------

TEST_F(LinkTest, RetryAfterALostPortReopensItAndResumesAtTheFailedBlock) {
    using namespace linktext;
    // The port text combines the port number (3) with the device name ScriptedPort gives it.
    const std::string portText = "COM3 \u2014 /dev/ttyFAKE3";
    for (const bool deviceBackAtOnce : {true, false}) {
        SCOPED_TRACE(deviceBackAtOnce ? "back at once" : "back at the second Retry");
        port.written.clear();
        port.opens = 0;
        prompts = RecordingPrompts{};
        workspace = Workspace{};
        bool pulled = false;
        radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                           long long&) {
            if (IsReadOf(request, 0x1230) && !pulled) {
                // The cable is pulled at the first request for 0x1230, so the port reports itself
                // lost and that request gets no answer.
                pulled = true;
                port.pullCable();
                reply.reset();
            }
        };
        prompts.retryAnswers =
            deviceBackAtOnce ? std::deque<bool>{true} : std::deque<bool>{true, true};
        if (!deviceBackAtOnce) {
            prompts.duringRetry = [&] {
                // Still unplugged at the first Retry; plugged back in before the second.
                port.setOpenFails(prompts.retryPrompts.size() == 1,
                                  PortProblem{PortFault::NotPresent, "No such file", {}});
            };
        }
        ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
        run();

        ASSERT_GE(prompts.retryPrompts.size(), 1U);
        EXPECT_EQ(prompts.retryPrompts[0], Text(kNoReply));
        // The first question says the port was lost and that Retry goes on from where it stopped.
        EXPECT_EQ(prompts.retryNotes[0],
                  (std::vector<LinkNote>{{kPortLost, {portText}}, {kRetryGoesOn, {}}}));
        if (!deviceBackAtOnce) {
            ASSERT_EQ(prompts.retryNotes.size(), 2U);
            // The second question explains that the device was not present when reopened.
            EXPECT_EQ(prompts.retryNotes[1],
                      (std::vector<LinkNote>{{kPortNotPresent, {portText}}}));
        }
        // The command's open, then one per Retry.
        EXPECT_EQ(port.opens, deviceBackAtOnce ? 2 : 3);
        EXPECT_THAT(prompts.messages, ElementsAre(Text(kReadFinished)));
        EXPECT_EQ(Slice(engine.image(), 16, 16383), Slice(radio.memory, 16, 16383));
        // After the reopen: END, handshake, identification, password, then the failed block.
        const auto resumed = std::find(port.written.begin(), port.written.end(), frame::End());
        ASSERT_NE(resumed, port.written.end());
        EXPECT_THAT(std::vector<Bytes>(resumed, resumed + 5),
                    ElementsAre(frame::End(), frame::Handshake(), frame::Identify(),
                                frame::ReadRequest(0x40), frame::ReadRequest(0x1230)));
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, WriteCutOffByALostPortSaysTheRadioIsPartlyWritten) {
    using namespace linktext;
    radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply, long long&) {
        // The cable is pulled when block 0x0200 is written, after blocks from 0x0100 have already
        // reached the radio.
        if (IsWriteOf(request, 0x0200)) {
            port.pullCable();
            reply.reset();
        }
    };
    prompts.retryAnswers = {false};
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();
    const std::string portText = "COM3 \u2014 /dev/ttyFAKE3";
    // The failure is shown with a warning icon, and its notes say the port was lost and the radio
    // is partly written.
    EXPECT_EQ(prompts.shown().back(),
              LinkMessage(Message::FromText(kWriteFailed, MessageIcon::Warning),
                          {{kPortLost, {portText}}, {kPartlyWritten, {}}}));
    // A lost port counts as no answer.
    EXPECT_EQ(engine.lastFailure(), LinkFailure::NoAnswer);
    EXPECT_TRUE(engine.radioPartlyWritten());
    ExpectIdle(engine, port);
}

// ---- Why: each refusal with the lines under its message -------------------------------------

TEST_F(LinkTest, EachRefusalSaysWhyBelowItsMessage) {
    using namespace linktext;
    const std::string portText = "COM3 \u2014 /dev/ttyFAKE3";
    const LinkNote readUnchanged{kReadUnchanged, {}};
    const LinkNote radioUnchanged{kRadioUnchanged, {}};
    struct Case {
        const char* name;
        TransferMode mode;
        std::function<void()> arrange;
        std::vector<LinkMessage> shown;
        LinkFailure failure;
    };
    const std::vector<Case> cases{
        {"no port chosen",
         TransferMode::Read,
         [&] { engine.setPortNumber(0); },
         {{Text(kPortError), {{kNoPortChosen, {}}}}},
         LinkFailure::None},
        {"no device for the number",
         TransferMode::Read,
         [&] {
             port.setOpenFails(true, {PortFault::NoDevice, {}, {}});
         },
         {{Text(kPortError), {{kNoDeviceForPort, {portText}}}}},
         LinkFailure::None},
        {"device absent",
         TransferMode::Write,
         [&] {
             port.setOpenFails(true, {PortFault::NotPresent, "No such file", {}});
         },
         {{Text(kPortError), {{kPortNotPresent, {portText}}}}},
         LinkFailure::None},
        {"port busy",
         TransferMode::Read,
         [&] {
             port.setOpenFails(true, {PortFault::Busy, "Device or resource busy", {}});
         },
         {{Text(kPortError), {{kPortBusy, {portText}}}}},
         LinkFailure::None},
        {"no permission",
         TransferMode::EmbeddedMessage,
         [&] {
             // A missing permission also names the group the system reports, here dialout.
             port.setOpenFails(true, {PortFault::NoPermission, "Permission denied", "dialout"});
         },
         {{Text(kPortError), {{kPortNoPermission, {portText}}, {kPortGroup, {"dialout"}}}}},
         LinkFailure::None},
        {"other system reason",
         TransferMode::Read,
         [&] {
             port.setOpenFails(true, {PortFault::Other, "Input/output error", {}});
         },
         {{Text(kPortError), {{kPortOtherFault, {portText, "Input/output error"}}}}},
         LinkFailure::None},
        {"no answer at all",
         TransferMode::Read,
         [&] { radio.echo = false; },
         {{Text(kReadFailed), {{kNoAnswerAtAll, {portText}}, readUnchanged}}},
         LinkFailure::NoAnswer},
        {"no answer, write",
         TransferMode::Write,
         [&] { radio.echo = false; },
         {{Text(kWriteFailed), {{kNoAnswerAtAll, {portText}}, radioUnchanged}}},
         LinkFailure::NoAnswer},
        {"stopped answering",
         TransferMode::Read,
         [&] {
             radio.tamper = [](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                               long long&) {
                 if (IsReadOf(request, 0x1230)) {
                     reply.reset();
                 }
             };
         },
         {{Text(kReadFailed), {{kStoppedAnswering, {portText, "290", "1023"}}, readUnchanged}}},
         LinkFailure::NoAnswer},
        {"line lost at the handshake",
         TransferMode::Read,
         [&] {
             radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                                long long&) {
                 if (request == frame::Handshake()) {
                     port.pullCable();
                     reply.reset();
                 }
             };
         },
         {{Text(kReadFailed), {{kPortLost, {portText}}, readUnchanged}}},
         LinkFailure::NoAnswer},
        {"wrong model",
         TransferMode::Read,
         [&] { radio.model = "VQ-352"; },
         {{Built(kWrongModel), {{kModelReported, {"VQ-352", "VQ-351"}}}},
          {Text(kReadFailed), {readUnchanged}}},
         LinkFailure::WrongModel},
        {"wrong version",
         TransferMode::Write,
         [&] { radio.version = "V101"; },
         {{Built(kWrongVersion), {{kVersionReported, {"V101", "V100"}}}},
          {Text(kWriteFailed), {radioUnchanged}}},
         LinkFailure::WrongVersion},
        {"other band",
         TransferMode::Write,
         [&] { radio.band = 33; },
         {{Built(kWrongBand, MessageIcon::Warning),
           {{kBands, {BandTextOfCode(33), BandTextOfCode(49)}}, {kBandAdvice, {}}}},
          {Text(kWriteFailed), {radioUnchanged}}},
         LinkFailure::WrongBand},
        {"killed",
         TransferMode::Write,
         [&] { radio.killed = true; },
         {{Built(kRadioKilled), {{kKilledNote, {}}}}, {Text(kWriteFailed), {radioUnchanged}}},
         LinkFailure::RadioKilled},
        {"stunned",
         TransferMode::Write,
         [&] { radio.stunned = true; },
         {{Built(kRadioStunned), {{kStunnedNote, {}}}}, {Text(kWriteFailed), {radioUnchanged}}},
         LinkFailure::RadioStunned},
        {"wrong password",
         TransferMode::Read,
         [&] {
             radio.memory.set(0x4C, 'A');
             engine.setEnteredPassword("B");
             prompts.passwordAnswers = {std::string("C")};
         },
         {{Text(kReadFailed), {{kPasswordMismatch, {}}, {kPasswordCleared, {}}, readUnchanged}}},
         LinkFailure::WrongPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts = RecordingPrompts{};
        workspace = Workspace{};
        // Every case starts from a new FakeRadio with pattern memory, an open that works, port 3
        // and no entered password, so each case sets only what it needs.
        radio = FakeRadio{};
        radio.memory = PatternMemory();
        port.setOpenFails(false);
        engine.setPortNumber(3);
        engine.setEnteredPassword("");
        c.arrange();
        const auto started = Start(engine, c.mode);
        run();
        EXPECT_EQ(prompts.shown(), c.shown);
        // A command that started ends as a failed transfer with its LinkFailure; the others must
        // have failed at the port.
        if (started == StartResult::Started) {
            EXPECT_EQ(engine.lastFailure(), c.failure);
            EXPECT_EQ(prompts.finished.back(), std::pair(c.mode, false));
        } else {
            EXPECT_EQ(started, StartResult::PortFailed);
        }
        ExpectIdle(engine, port);
    }
}

TEST_F(LinkTest, TheRetryQuestionSaysWhichPortIsSilent) {
    using namespace linktext;
    radio.echo = false;
    // Retry once, then decline: two questions, both about the same silent port, and one more open
    // for the retry.
    prompts.retryAnswers = {true, false};
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    const std::vector<LinkNote> silent{{kNoAnswerAtAll, {"COM3 \u2014 /dev/ttyFAKE3"}}};
    EXPECT_EQ(prompts.retryNotes, (std::vector<std::vector<LinkNote>>{silent, silent}));
    EXPECT_EQ(port.opens, 2);
}

TEST(LinkNote, FillsItsPlaceholdersInTheUsersLanguage) {
    const LinkNote note{{"%1 of %2 (%3%)", "%2 中的 %1", "%2 中的 %1"}, {"7", "9"}};
    // Language 1 fills %1 and %2; %3 has no argument and is replaced with nothing, leaving (%).
    EXPECT_EQ(note.resolve(1), "7 of 9 (%)");
    // Language 2 puts the arguments in its own order.
    EXPECT_EQ(note.resolve(2), "9 中的 7");
    const LinkMessage message(Message::Literal("Head"), {note, {{"x", "y", "z"}, {}}});
    // compose puts a blank line between the head and each note and uses the language given, here
    // 3, so the second note gives z.
    EXPECT_EQ(message.compose("Head", 3), "Head\n\n9 中的 7\n\nz");
    // A message without notes composes to its head alone.
    EXPECT_EQ(LinkMessage(Message::Literal("H")).compose("H", 1), "H");
}

} // namespace
} // namespace kpt740::test
