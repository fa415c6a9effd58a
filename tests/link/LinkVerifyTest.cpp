/*
 * Checks the link engine's optional read-back after a write, driving it against the fake radio and
 * scripted port from the harness. With verify off, a write session reads only 0x0040. With verify
 * on, the write's END is followed by a second session: handshake, identification, a read of
 * 0x0040, one read of every written block, then END. The VerifyTest fixture switches verify on,
 * can make the radio lose chosen bytes through its tamper hook, and finds where the write's frames
 * end so the read-back frames can be cut out and checked. Cases cover a match, reported
 * differences, a stop at each point, a retry and giving up.
 */
#include "LinkHarness.h"
#include "link/LinkMessages.h"
#include "text/LanguageText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kpt740::test {
namespace {

using namespace linktext;

// Pairs a built-in text with an icon, none by default, so an expected prompt fits in one
// expression.
Message Built(const BuiltInText& text, MessageIcon icon = MessageIcon::None) {
    return {text, icon};
}

std::size_t AddressOf(const Bytes& request) {
    // Reads the block address big-endian from bytes 1 and 2 of a data or read frame, so bytes 0x12
    // and 0x34 give 0x1234. Nothing checks that the frame is at least three bytes long.
    return (std::size_t{request[1]} << 8) | request[2];
}

bool IsWrite(const Bytes& request) {
    // Both the exact length and the leading mark must match; a read request is told apart by its
    // own length instead.
    return request.size() == frame::kDataFrameLength && request[0] == frame::kDataFrameMark;
}

std::vector<std::size_t> Addresses(std::size_t first, std::size_t last) {
    std::vector<std::size_t> out;
    // Inclusive and in steps of 16, one entry per block: Addresses(0x0100, 0x3FF0) gives 0x3EF0 /
    // 16 + 1 = 1008 addresses. If last is below first the list is empty.
    for (std::size_t a = first; a <= last; a += 16) {
        out.push_back(a);
    }
    return out;
}

// A write with verify switched on, against the fake radio.
class VerifyTest : public LinkTest {
protected:
    // Set in the constructor, so every test of this fixture has verify on before its first write
    // begins.
    VerifyTest() { engine.setVerifyAfterWrite(true); }

    // The radio's memory does not keep these bytes: each reads back inverted after its block
    // has been written.
    void SpoilStoredBytes(std::vector<std::size_t> addresses) {
        // Replaces any earlier hook. For each data frame, every listed address inside that frame's
        // 16-byte block is inverted in the radio's memory. Read requests pass untouched, and the
        // reply and timing arguments are never changed.
        radio.tamper = [this, addresses](const Bytes& request, std::size_t, std::optional<Bytes>&,
                                         long long&) {
            if (!IsWrite(request)) {
                return;
            }
            const std::size_t block = AddressOf(request);
            for (std::size_t address : addresses) {
                // A block covers [block, block + 16), so 0x20FF falls in block 0x20F0 and 0x2100
                // in block 0x2100. A run of spoiled bytes can therefore span two writes.
                if (address >= block && address < block + 16) {
                    radio.memory.set(address, static_cast<std::uint8_t>(~radio.memory.at(address)));
                }
            }
        };
    }

    // Index in the frames sent of the write's closing END.
    std::size_t WriteEnd() const {
        // Takes the first END, which with verify on is the write's END, not the read-back's. When
        // no END was sent it returns the size, so a slice starting there is empty.
        for (std::size_t i = 0; i < port.written.size(); ++i) {
            if (port.written[i] == frame::End()) {
                return i;
            }
        }
        return port.written.size();
    }
};

// Uses the plain fixture, where verify is off by default. The write sends one handshake, makes
// only the read of 0x0040, and shows the finished message with no verify note.
TEST_F(LinkTest, WriteReadsNothingBackUnlessAskedTo) {
    EXPECT_FALSE(engine.verifyAfterWrite());
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();
    EXPECT_EQ(radio.reads, std::vector<std::size_t>{0x0040});
    EXPECT_EQ(countSent(frame::Handshake()), 1u);
    EXPECT_EQ(prompts.shown(), std::vector<LinkMessage>{Message::FromText(kWriteFinished)});
}

TEST_F(VerifyTest, WriteReadsTheWrittenRangeBackInASessionOfItsOwnAndSaysItMatches) {
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();

    EXPECT_EQ(radio.writes, Addresses(0x0100, 0x3FF0));
    // After the write's END: a new handshake, identification, password, then every written
    // block read once, in order, and END.
    const std::vector<Bytes> after(port.written.begin() + static_cast<std::ptrdiff_t>(WriteEnd()),
                                   port.written.end());
    // At least five frames guarantees that indices 0 to 3 and the closing END are distinct frames.
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(after[0], frame::End());
    EXPECT_EQ(after[1], frame::Handshake());
    EXPECT_EQ(after[2], frame::Identify());
    EXPECT_EQ(after[3], frame::ReadRequest(0x0040));
    std::vector<std::size_t> readBack;
    // Stops one short of the end to leave the closing END out; every frame in between must be a
    // read request.
    for (std::size_t i = 4; i + 1 < after.size(); ++i) {
        ASSERT_EQ(after[i].size(), frame::kReadRequestLength) << i;
        readBack.push_back(AddressOf(after[i]));
    }
    EXPECT_EQ(readBack, Addresses(0x0100, 0x3FF0));
    EXPECT_EQ(after.back(), frame::End());

    EXPECT_EQ(engine.lastFailure(), LinkFailure::None);
    EXPECT_TRUE(engine.verifyDifferences().empty());
    // The verify result is a note added under the write-finished text, not a message of its own.
    EXPECT_EQ(prompts.shown(), std::vector<LinkMessage>{LinkMessage(
                                   Message::FromText(kWriteFinished), {{kVerifyPassed, {}}})});
    EXPECT_EQ(prompts.finished, (std::vector{std::pair(TransferMode::Write, true)}));
    // One window for both passes: the second retitles it and counts again from 0.
    EXPECT_EQ(prompts.progressTitles, (std::vector<BuiltInText>{kWriteTitle, kVerifyTitle}));
    EXPECT_EQ(prompts.progressCloses, 1);
    // Progress reaches 100 once per pass, first for the write and then for the read-back, in the
    // same window.
    EXPECT_EQ(std::count(prompts.progress.begin(), prompts.progress.end(), 100), 2);
    // The final block count is the read-back's: 1008 of the 1008 written blocks.
    EXPECT_EQ(prompts.blocks.back(), std::pair(std::size_t{1008}, std::size_t{1008}));
    EXPECT_FALSE(engine.isBusy());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(VerifyTest, BytesTheRadioDidNotKeepAreReportedWithTheirAddresses) {
    struct Case {
        const char* name;
        std::vector<std::size_t> spoiled;
        std::vector<AddressRange> ranges;
        std::string addresses; // as the message lists them
    };
    // The second case joins 0x20FE to 0x2100 into one range although it crosses a block boundary,
    // and it includes the first and last written bytes. The third case has ten bytes in nine
    // ranges; the message lists eight places and then an ellipsis, while the count stays 10.
    const std::vector<Case> cases = {
        {"one byte", {0x1234}, {{0x1234, 0x1234}}, "0x1234"},
        {"a run across two blocks, the first and the last byte",
         {0x0100, 0x20FE, 0x20FF, 0x2100, 0x3FFF},
         {{0x0100, 0x0100}, {0x20FE, 0x2100}, {0x3FFF, 0x3FFF}},
         "0x0100, 0x20FE-0x2100, 0x3FFF"},
        {"more places than the message lists",
         {0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x0800, 0x0900, 0x0A00, 0x0A01},
         {{0x0200, 0x0200},
          {0x0300, 0x0300},
          {0x0400, 0x0400},
          {0x0500, 0x0500},
          {0x0600, 0x0600},
          {0x0700, 0x0700},
          {0x0800, 0x0800},
          {0x0900, 0x0900},
          {0x0A00, 0x0A01}},
         "0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x0800, 0x0900, \u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh prompts, pattern memory without earlier inversions, and an
        // empty read log. The engine itself is kept between cases.
        prompts = RecordingPrompts{};
        radio.memory = PatternMemory();
        radio.reads.clear();
        SpoilStoredBytes(c.spoiled);
        ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
        run();

        EXPECT_EQ(engine.lastFailure(), LinkFailure::VerifyMismatch);
        EXPECT_EQ(engine.verifyDifferences(), c.ranges);
        // Counts bytes, not ranges, so the third case gives 10 against its 9 ranges.
        EXPECT_EQ(engine.verifyDifferentBytes(), c.spoiled.size());
        const LinkMessage expected(
            Built(kVerifyMismatch, MessageIcon::Warning),
            {{kVerifyDifferences, {std::to_string(c.spoiled.size()), c.addresses}},
             {kWriteAgainAdvice, {}}});
        EXPECT_EQ(prompts.shown(), std::vector<LinkMessage>{expected});
        EXPECT_EQ(prompts.finished, (std::vector{std::pair(TransferMode::Write, false)}));
        // A difference does not stop the reading back: every block is compared.
        EXPECT_EQ(std::count_if(radio.reads.begin(), radio.reads.end(),
                                [](std::size_t a) { return a >= 0x0100; }),
                  1008);
    }
    // Composes the third case's message in Simplified Chinese. The byte count 10 and the eight
    // addresses with the ellipsis are filled into the text, followed by the write-again advice.
    const LinkMessage shown = prompts.shown().back();
    EXPECT_EQ(shown.compose("", kSimplifiedChinese),
              "\n\n不一致的字节数：10，地址：0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, "
              "0x0800, 0x0900, \u2026。\n\n请重新向对讲机写入配置。如果相同地址再次不一致，"
              "对讲机的存储器可能有故障。");

    // The next write without verify forgets the differences.
    engine.setVerifyAfterWrite(false);
    // With the hook cleared, the radio keeps what is written.
    radio.tamper = nullptr;
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();
    // Differences from the last failed verify do not survive a new write.
    EXPECT_EQ(engine.lastFailure(), LinkFailure::None);
    EXPECT_TRUE(engine.verifyDifferences().empty());
}

// Each case steps events until a given frame goes out after a given number of ENDs, then stops the
// engine. Before the read-back's END, the result is Stopped with a written-but-not-verified
// warning. After it, the verify has finished and the result counts as success. Every case leaves
// the radio marked as partly written.
TEST_F(VerifyTest, StopWhileReadingBackLeavesTheRadioWrittenButNotVerified) {
    struct Case {
        const char* name;
        std::size_t endsSent; // stop once this many END frames have gone out ...
        Bytes stopAfter;      // ... and then this frame
        LinkFailure failure;
    };
    const LinkMessage notVerified(Built(kVerifyStopped, MessageIcon::Warning),
                                  {{kWrittenNotVerified, {}}});
    const LinkMessage verified(Message::FromText(kWriteFinished), {{kVerifyPassed, {}}});
    const std::vector<Case> cases = {
        {"at the write's END", 1, frame::End(), LinkFailure::Stopped},
        {"at the handshake of the read-back", 1, frame::Handshake(), LinkFailure::Stopped},
        {"in the middle of the read-back", 1, frame::ReadRequest(0x2000), LinkFailure::Stopped},
        {"at the read-back's END", 2, frame::End(), LinkFailure::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts = RecordingPrompts{};
        // Cleared so the END count starts from zero in each case.
        port.written.clear();
        ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
        for (int events = 0; events < 200000; ++events) {
            const auto ends = std::count(port.written.begin(), port.written.end(), frame::End());
            // The END count is compared first and endsSent is at least 1, so the log is never
            // empty when back() is read.
            if (static_cast<std::size_t>(ends) == c.endsSent &&
                port.written.back() == c.stopAfter) {
                break;
            }
            // If step() returns false, no event is left: the transfer ended without ever sending
            // the wanted frame.
            ASSERT_TRUE(step()) << "the frame was never sent";
        }
        // Kept to show that no frame goes out after the stop.
        const std::size_t sent = port.written.size();
        engine.Stop();

        EXPECT_FALSE(engine.isBusy());
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(engine.lastFailure(), c.failure);
        EXPECT_EQ(prompts.shown().back(), c.failure == LinkFailure::None ? verified : notVerified);
        EXPECT_EQ(prompts.finished,
                  (std::vector{std::pair(TransferMode::Write, c.failure == LinkFailure::None)}));
        EXPECT_TRUE(engine.radioPartlyWritten());
        run();
        EXPECT_EQ(port.written.size(), sent) << "nothing is sent after the stop";
    }
}

// After the single retry prompt is accepted, the read-back resumes at the silent block and no
// block is written again.
TEST_F(VerifyTest, RetryAfterASilentReadBackResumesReadingAndWritesNothingAgain) {
    // The read-back request for 0x2000 goes unanswered three times; then the radio answers.
    int silenced = 0;
    radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply, long long&) {
        if (request == frame::ReadRequest(0x2000) && silenced < 3) {
            ++silenced;
            reply.reset();
        }
    };
    prompts.retryAnswers = {true};
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();

    EXPECT_EQ(engine.lastFailure(), LinkFailure::None);
    ASSERT_EQ(prompts.retryPrompts.size(), 1u);
    EXPECT_EQ(prompts.retryNotes[0].front().text, kStoppedAnswering);
    EXPECT_EQ(radio.writes, Addresses(0x0100, 0x3FF0)) << "no block is written twice";
    std::vector<std::size_t> readBack;
    // 0x2000 is requested more than once, so consecutive repeats are collapsed. Reads below 0x0100
    // are identification reads and are left out.
    for (std::size_t a : radio.reads) {
        if (a >= 0x0100 && (readBack.empty() || readBack.back() != a)) {
            readBack.push_back(a);
        }
    }
    EXPECT_EQ(readBack, Addresses(0x0100, 0x3FF0));
    EXPECT_EQ(prompts.shown().back(),
              LinkMessage(Message::FromText(kWriteFinished), {{kVerifyPassed, {}}}));
}

// Every read request at 0x0800 or above goes unanswered, and the retry is declined. The note
// reports 112 of 1008 blocks read back: (0x0800 - 0x0100) / 16 = 112.
TEST_F(VerifyTest, GivingUpOnASilentReadBackSaysTheWriteWasNotChecked) {
    radio.tamper = [&](const Bytes& request, std::size_t, std::optional<Bytes>& reply, long long&) {
        if (request.size() == frame::kReadRequestLength && AddressOf(request) >= 0x0800) {
            reply.reset();
        }
    };
    prompts.retryAnswers = {false};
    ASSERT_EQ(engine.WriteToRadio(), StartResult::Started);
    run();

    // Giving up on the read-back is reported as NoAnswer, even though the write itself completed.
    EXPECT_EQ(engine.lastFailure(), LinkFailure::NoAnswer);
    const LinkMessage expected(Built(kVerifyNotFinished, MessageIcon::Warning),
                               {{kStoppedAnswering, {"COM3 \u2014 /dev/ttyFAKE3", "112", "1008"}},
                                {kWrittenNotVerified, {}}});
    EXPECT_EQ(prompts.shown().back(), expected);
    EXPECT_EQ(prompts.finished, (std::vector{std::pair(TransferMode::Write, false)}));
}

} // namespace
} // namespace kpt740::test
