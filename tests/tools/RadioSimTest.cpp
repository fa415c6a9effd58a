/*
 * Tests for the simulated radio: its serial protocol, the fault plans that bend it, its memory
 * images and serial numbers, its command line, and the program run as a child process on a
 * pseudo-terminal. The in-process tests feed byte runs to SimulatedRadio::receive and split the
 * returned outputs into echoes and replies with the helpers below. Frames are built by hand, and
 * read replies are checked with an independent checker, so the simulator's own frame code is not
 * trusted to check itself. The process tests spawn the built program, read the terminal path from
 * its first output line, and talk to that terminal as the programming software would.
 */
#include "PortRegistration.h"
#include "SimImage.h"
#include "SimOptions.h"
#include "SimulatedRadio.h"
#include "config/ConfigurationCodec.h"
#include "core/Identity.h"
#include "text/IniFile.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn so the simulator process inherits this process's environment.
extern char** environ;

namespace kpt740::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The raw characters of the text with no terminator, so that B("END") is three bytes.
Bytes B(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Joins the parts in order; used to send several frames in one receive call.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The handshake is the text itself. The radio answers with three bytes, and only after that answer
// does it accept identify, read, write and end requests.
const Bytes kHandshakeBytes = B("PROGRAM");
const Bytes kHandshakeAnswer = {0x56, 0x51, 0x06};
const Bytes kIdentify = {0x02};
const Bytes kEnd = B("END");

// A read request is opcode 0x52, the address high byte, the low byte, then length 16. For example,
// 0x1230 gives {0x52, 0x12, 0x30, 0x10}. Addresses above 0xFFFF lose their upper bits through the
// casts.
Bytes ReadRequest(std::size_t address) {
    return {0x52, static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
            0x10};
}

// A write frame as the program builds it, written out by hand rather than with the simulator's
// own frame builder.
Bytes WriteFrame(std::size_t address, std::uint8_t firstData) {
    Bytes frame = {0x57, static_cast<std::uint8_t>(address >> 8),
                   static_cast<std::uint8_t>(address), 0x10};
    // The checksum covers the address, the length and the data, but not the 0x57 opcode. For
    // example, WriteFrame(0x0100, 9) sums 0x01 + 0x00 + 0x10 = 17 plus data 9..24 = 264, giving
    // 281 mod 256 = 25.
    unsigned sum = frame[1] + frame[2] + frame[3];
    for (int i = 0; i < 16; ++i) {
        frame.push_back(static_cast<std::uint8_t>(firstData + i));
        sum += frame.back();
    }
    // Byte 20 is the checksum and byte 21 the closing 0x06, which makes 22 bytes in all, the same
    // shape as a read reply.
    frame.push_back(static_cast<std::uint8_t>(sum % 256));
    frame.push_back(0x06);
    return frame;
}

// A memory whose byte at address a is a mod 251, so every block differs from its neighbours.
RadioImage PatternImage() {
    RadioImage image;
    // Because 251 is prime and below 256, the values wrap at a different point than the 16-byte
    // blocks. Address 256, for instance, holds 5.
    for (std::size_t a = 0; a < RadioImage::kSize; ++a) {
        image.set(a, static_cast<std::uint8_t>(a % 251));
    }
    return image;
}

// Concatenates the bytes of every Reply output in order and drops the echoes, giving what the
// program would see after skipping its own echoed frame.
Bytes Replies(const std::vector<SimOutput>& outputs) {
    Bytes out;
    for (const SimOutput& output : outputs) {
        if (output.kind == SimOutput::Kind::Reply) {
            out.insert(out.end(), output.bytes.begin(), output.bytes.end());
        }
    }
    return out;
}

// The counterpart of Replies: only what the cable sends back of the bytes that went in.
Bytes Echoes(const std::vector<SimOutput>& outputs) {
    Bytes out;
    for (const SimOutput& output : outputs) {
        if (output.kind == SimOutput::Kind::Echo) {
            out.insert(out.end(), output.bytes.begin(), output.bytes.end());
        }
    }
    return out;
}

// The checks the program makes on a read reply, written independently of the simulator.
bool ValidDataFrame(const Bytes& frame, std::size_t address, const RadioImage& image) {
    // Byte 0 is not checked. The address bytes, the length 0x10 and the closing 0x06 must match,
    // and the size must be exactly 22, so an empty reply fails.
    if (frame.size() != 22 || frame[1] != (address >> 8) || frame[2] != (address & 0xFF) ||
        frame[3] != 0x10 || frame[21] != 0x06) {
        return false;
    }
    unsigned sum = 0;
    // Sums bytes 1 through 19, which are the address, the length and the 16 data bytes, matching
    // how WriteFrame builds its checksum.
    for (std::size_t i = 1; i <= 19; ++i) {
        sum += frame[i];
    }
    if (frame[20] != sum % 256) {
        return false;
    }
    // The data must equal the expected image at that address. Tests that corrupt memory pass the
    // radio's own image instead of the pattern.
    const auto data = image.view(address, 16);
    return std::equal(data.begin(), data.end(), frame.begin() + 4);
}

// ---- The protocol ----------------------------------------------------------------------

struct RadioFixture : ::testing::Test {
    // Each test gets a fresh radio over the pattern memory with the default identity, so no
    // programming mode or modified state leaks between tests.
    SimulatedRadio radio{PatternImage(), RadioIdentity{}};
    Bytes send(const Bytes& bytes) { return Replies(radio.receive(bytes)); }
    // Most fixture tests begin with this, because requests sent before the handshake get no reply.
    void handshake() { ASSERT_EQ(send(kHandshakeBytes), kHandshakeAnswer); }
};

TEST_F(RadioFixture, AnswersEachRequestAfterTheEchoOfItsFrame) {
    // Two frames in one piece: each reply comes between the echoes of the frames.
    const auto outputs = radio.receive(Concat({kHandshakeBytes, kIdentify}));
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[0], (SimOutput{SimOutput::Kind::Echo, kHandshakeBytes}));
    EXPECT_EQ(outputs[1], (SimOutput{SimOutput::Kind::Reply, kHandshakeAnswer}));
    EXPECT_EQ(outputs[2], (SimOutput{SimOutput::Kind::Echo, kIdentify}));
    EXPECT_EQ(outputs[3].kind, SimOutput::Kind::Reply);
    EXPECT_EQ(outputs[3].bytes.size(), 16u);
}

TEST_F(RadioFixture, RequestsAndTheirReplies) {
    const RadioImage pattern = PatternImage();
    struct Case {
        const char* name;
        Bytes sent;
        bool handshakeFirst;
        Bytes reply;
    };
    // Builds the expected reply for block 0x0040 by hand from the pattern values 64..79,
    // independently of WriteFrame and of the simulator. It starts with 0x57, the same opcode byte
    // the write frames carry.
    Bytes block40 = {0x57, 0x00, 0x40, 0x10};
    unsigned sum = 0x40 + 0x10;
    for (std::size_t a = 0x40; a < 0x50; ++a) {
        block40.push_back(static_cast<std::uint8_t>(a % 251));
        sum += block40.back();
    }
    block40.push_back(static_cast<std::uint8_t>(sum % 256));
    block40.push_back(0x06);
    ASSERT_EQ(block40[20], 0xC8); // (0x40 + 0x10 + 64 + 65 + ... + 79) mod 256 = 1224 mod 256

    const std::vector<Case> cases = {
        {"handshake", kHandshakeBytes, false, kHandshakeAnswer},
        {"handshake after noise", Concat({B("xPRPROGRA"), kHandshakeBytes}), false,
         kHandshakeAnswer},
        {"handshake again while programming", kHandshakeBytes, true, kHandshakeAnswer},
        {"identify needs the handshake first", kIdentify, false, {}},
        {"read needs the handshake first", ReadRequest(0x0040), false, {}},
        {"password block", ReadRequest(0x0040), true, block40},
        {"read beyond the memory is not answered", ReadRequest(0x3FF8), true, {}},
        {"read of length 0 is not answered", {0x52, 0x01, 0x00, 0x00}, true, {}},
        {"end", kEnd, true, {0x06}},
        {"unknown bytes are ignored", {0x00, 0x06, 0x0A, 0xFF}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new radio so a handshake or mode from an earlier case cannot
        // change its outcome.
        SimulatedRadio fresh{pattern, RadioIdentity{}};
        if (c.handshakeFirst) {
            ASSERT_EQ(Replies(fresh.receive(kHandshakeBytes)), kHandshakeAnswer);
        }
        const auto outputs = fresh.receive(c.sent);
        EXPECT_EQ(Replies(outputs), c.reply);
        // Even requests that get no reply, including noise and a zero-length read, are echoed byte
        // for byte.
        EXPECT_EQ(Echoes(outputs), c.sent); // the cable echoes whatever the radio makes of it
    }
}

TEST_F(RadioFixture, EveryReadBlockCarriesItsBytesAndChecksum) {
    handshake();
    const RadioImage pattern = PatternImage();
    // Reads every block from 0x0010 through 0x3FF0, which is (0x3FF0 − 0x0010) / 16 + 1 = 1023
    // requests, matching the reads counter. The handshake itself is not counted.
    for (std::size_t address = 0x0010; address <= 0x3FF0; address += 16) {
        ASSERT_TRUE(ValidDataFrame(send(ReadRequest(address)), address, pattern)) << address;
    }
    EXPECT_EQ(radio.stats().reads, 1023);
}

TEST_F(RadioFixture, FramesSplitIntoSinglyBytesAreStillUnderstood) {
    Bytes replies;
    // Feeds the handshake, a read and a write one byte at a time, so the radio must keep each
    // partial frame between receive calls.
    for (std::uint8_t b : Concat({kHandshakeBytes, ReadRequest(0x1230), WriteFrame(0x0100, 9)})) {
        const Bytes one = {b};
        const Bytes reply = send(one);
        replies.insert(replies.end(), reply.begin(), reply.end());
    }
    // Three bytes answer the handshake, 22 the read of 0x1230, and one the write acknowledgement,
    // all in that order.
    ASSERT_EQ(replies.size(), 3u + 22u + 1u);
    EXPECT_TRUE(
        ValidDataFrame(Bytes(replies.begin() + 3, replies.begin() + 25), 0x1230, PatternImage()));
    EXPECT_EQ(replies.back(), 0x06);
    // The write at 0x0100 with first data byte 9 replaces the pattern value 5 there.
    EXPECT_EQ(radio.image().at(0x0100), 9);
}

TEST_F(RadioFixture, WriteFramesAreStoredAndAcknowledged) {
    struct Case {
        const char* name;
        Bytes frame;
        Bytes reply;
        bool stored;
    };
    Bytes badSum = WriteFrame(0x0200, 0x40);
    // Flipping the low bit of the checksum byte leaves the data intact, so only the sum disagrees.
    badSum[20] ^= 0x01;
    Bytes badData = WriteFrame(0x0200, 0x40);
    // Byte 10 is data for address 0x0206. Flipping its top bit changes the sum by 128, so the
    // checksum no longer matches.
    badData[10] ^= 0x80;
    Bytes badEnding = WriteFrame(0x0200, 0x40);
    badEnding[21] = 0x00;
    // The last full block is 0x3FF0. A write at 0x3FF8 gets no reply at all rather than the 0x0A
    // refusal the damaged frames get.
    Bytes outside = WriteFrame(0x3FF8, 0x40); // would run past the last byte
    const std::vector<Case> cases = {
        {"valid", WriteFrame(0x0200, 0x40), {0x06}, true},
        {"last block", WriteFrame(0x3FF0, 0x40), {0x06}, true},
        {"checksum altered", badSum, {0x0A}, false},
        {"data altered", badData, {0x0A}, false},
        {"no closing 0x06", badEnding, {0x0A}, false},
        {"beyond the memory", outside, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRadio fresh{PatternImage(), RadioIdentity{}};
        ASSERT_EQ(Replies(fresh.receive(kHandshakeBytes)), kHandshakeAnswer);
        EXPECT_EQ(Replies(fresh.receive(c.frame)), c.reply);
        // Reads the address back out of the frame so every case, including the out-of-range one,
        // is checked the same way.
        const std::size_t address = static_cast<std::size_t>(c.frame[1]) << 8 | c.frame[2];
        // The bounds test comes first so that view is never asked for bytes past the end. At
        // 0x0200 the pattern holds 10..25, which differs from the written 0x40..0x4F, so refused
        // frames never look stored.
        const bool stored = address + 16 <= RadioImage::kSize &&
                            std::equal(c.frame.begin() + 4, c.frame.begin() + 20,
                                       fresh.image().view(address, 16).begin());
        EXPECT_EQ(stored, c.stored);
        // modified() must become true exactly when a block was stored, so refused or ignored
        // frames leave the radio unmodified.
        EXPECT_EQ(fresh.modified(), c.stored);
        // Nothing but the block itself changes.
        for (std::size_t a = 0; a < RadioImage::kSize; ++a) {
            // The block's own range is skipped because its content was checked above. Every other
            // address must still hold its pattern value.
            if (a < address || a >= address + 16) {
                ASSERT_EQ(fresh.image().at(a), a % 251) << a;
            }
        }
    }
}

TEST_F(RadioFixture, EndClosesTheSessionAndReportsAWriteSession) {
    handshake();
    EXPECT_EQ(send(WriteFrame(0x0100, 1)), Bytes{0x06});
    // A write alone does not report a finished write session; only the end request does.
    EXPECT_FALSE(radio.takeWriteSessionEnded());
    EXPECT_EQ(send(kEnd), Bytes{0x06});
    EXPECT_FALSE(radio.programming());
    EXPECT_TRUE(radio.takeWriteSessionEnded());
    // takeWriteSessionEnded clears the flag as it reports it, so a caller sees each session's end
    // once.
    EXPECT_FALSE(radio.takeWriteSessionEnded()); // reported once
    EXPECT_EQ(send(kIdentify), Bytes{});         // back outside programming mode

    // A session that only reads is not a write session.
    handshake();
    // This read-only session ends without reporting a write session. modified() is still true from
    // the earlier write, because only markSaved clears it.
    send(ReadRequest(0x0100));
    send(kEnd);
    EXPECT_FALSE(radio.takeWriteSessionEnded());
    EXPECT_TRUE(radio.modified());
    radio.markSaved();
    EXPECT_FALSE(radio.modified());
}

TEST_F(RadioFixture, APauseOrAHangUpForgetsAnUnfinishedFrame) {
    handshake();
    // Only the opcode and the address high byte arrive, so the radio holds an incomplete frame.
    send({0x52, 0x00}); // a read request cut short
    EXPECT_TRUE(radio.hasPartialFrame());
    // Without discarding, the next request's bytes would be read as the rest of the cut-short
    // frame.
    radio.discardPartialFrame();
    EXPECT_TRUE(ValidDataFrame(send(ReadRequest(0x0080)), 0x0080, PatternImage()));

    // An unfinished write frame. hangUp must drop it and also leave programming mode, so identify
    // goes unanswered until a new handshake.
    send({0x57, 0x01, 0x00, 0x10, 0x01});
    radio.hangUp();
    EXPECT_FALSE(radio.hasPartialFrame());
    EXPECT_FALSE(radio.programming());
    EXPECT_EQ(send(kIdentify), Bytes{});
    handshake();
    EXPECT_EQ(send(kIdentify).size(), 16u);
}

TEST(RadioIdentification, CarriesModelBandVersionAndStatus) {
    struct Case {
        RadioIdentity identity;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {{}, {0x49, 'V', 'Q', '-', '3', '5', '1', 0xFF, 49, 'V', '1', '0', '0', 0x00, 0x00, 0x06}},
        {{"VQ-351", 0x31, "V100", true, false},
         {0x49, 'V', 'Q', '-', '3', '5', '1', 0xFF, 49, 'V', '1', '0', '0', 0x00, 0x01, 0x06}},
        {{"VQ-351", 0x31, "V100", false, true},
         {0x49, 'V', 'Q', '-', '3', '5', '1', 0xFF, 49, 'V', '1', '0', '0', 0x00, 0x02, 0x06}},
        {{"VQ-351", 0x31, "V100", true, true},
         {0x49, 'V', 'Q', '-', '3', '5', '1', 0xFF, 49, 'V', '1', '0', '0', 0x00, 0x03, 0x06}},
        {{"AB", 0x3A, "V2", false, false},
         {0x49, 'A', 'B', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3A, 'V', '2', 0xFF, 0xFF, 0x00, 0x00,
          0x06}},
        {{"ABCDEFG", 2, "V999", false, false},
         {0x49, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 2, 'V', '9', '9', '9', 0x00, 0x00, 0x06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity.model + " " + c.identity.version);
        SimulatedRadio radio{RadioImage{}, c.identity};
        radio.receive(kHandshakeBytes);
        EXPECT_EQ(Replies(radio.receive(kIdentify)), c.expected);
    }
}

TEST(RadioPasswordBlock, HoldsThePasswordInItsLastFourDataBytes) {
    struct Case {
        std::string password;
        Bytes stored;
    };
    // The password fills data bytes 12..15 of block 0x0040, which are addresses 76..79, and is
    // padded with 0xFF. An empty password is all 0xFF.
    const std::vector<Case> cases = {
        {"AB", {'A', 'B', 0xFF, 0xFF}},
        {"1234", {'1', '2', '3', '4'}},
        {"", {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        RadioImage image = PatternImage();
        SetProgrammingPassword(image, c.password);
        SimulatedRadio radio{image, RadioIdentity{}};
        radio.receive(kHandshakeBytes);
        const Bytes reply = Replies(radio.receive(ReadRequest(0x0040)));
        ASSERT_TRUE(ValidDataFrame(reply, 0x0040, image));
        // Reply bytes 16..19 are data bytes 12..15, because the data starts after four header
        // bytes.
        EXPECT_EQ(Bytes(reply.begin() + 16, reply.begin() + 20), c.stored);
        EXPECT_EQ(image.at(75), 75); // the customer code before it is untouched
        EXPECT_EQ(image.at(80), 80);
    }
    RadioImage image;
    // Five characters are one more than the four bytes the block holds, so setting them throws.
    EXPECT_THROW(SetProgrammingPassword(image, "12345"), std::invalid_argument);
}

// ---- Faults ----------------------------------------------------------------------------

// The requests of one scripted session: handshake, identify, then reads of 0x0100.. and
// writes, each with whether it got an answer.
struct FaultCase {
    const char* name;
    FaultPlan faults;
    int reads;
    int writes;
    // The requests in order are the handshake, identify, the reads and then the writes. The
    // vector's size must equal that count, which the test asserts.
    std::vector<bool> answered; // per request, handshake first
};

TEST(RadioFaults, AnswerOrIgnoreRequestsAsPlanned) {
    FaultPlan drop3;
    drop3.dropEvery = 3;
    FaultPlan silent4;
    silent4.silentAfter = 4;
    FaultPlan silent0;
    silent0.silentAfter = 0;
    const std::vector<FaultCase> cases = {
        {"none", {}, 2, 2, {true, true, true, true, true, true}},
        {"drop every 3rd", drop3, 3, 2, {true, true, false, true, true, false, true}},
        {"silent after 4", silent4, 2, 2, {true, true, true, true, false, false}},
        {"silent from the start", silent0, 1, 0, {false, false, false}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The third constructor argument applies the case's fault plan to this radio.
        SimulatedRadio radio{PatternImage(), RadioIdentity{}, c.faults};
        std::vector<Bytes> requests = {kHandshakeBytes, kIdentify};
        for (int i = 0; i < c.reads; ++i) {
            requests.push_back(ReadRequest(0x0100 + 16 * static_cast<std::size_t>(i)));
        }
        for (int i = 0; i < c.writes; ++i) {
            requests.push_back(WriteFrame(0x0200 + 16 * static_cast<std::size_t>(i), 0x80));
        }
        ASSERT_EQ(requests.size(), c.answered.size());
        std::vector<bool> answered;
        for (const Bytes& request : requests) {
            const auto outputs = radio.receive(request);
            // Faults affect only replies; the echo still carries every request.
            EXPECT_EQ(Echoes(outputs), request); // the cable echoes even a silent radio
            answered.push_back(!Replies(outputs).empty());
        }
        EXPECT_EQ(answered, c.answered);
        // A dropped or unanswered write has no effect.
        for (int i = 0; i < c.writes; ++i) {
            // Write i is request 2 + reads + i, because the handshake and identify come first.
            const std::size_t request = 2 + static_cast<std::size_t>(c.reads + i);
            // At 0x0200 and 0x0210 the pattern holds 10 and 26, never 0x80, so 0x80 there means
            // the write was stored.
            EXPECT_EQ(radio.image().at(0x0200 + 16 * static_cast<std::size_t>(i)) == 0x80,
                      c.answered[request]);
        }
    }
}

TEST(RadioFaults, CorruptEveryNthReadByDataThenByChecksum) {
    FaultPlan faults;
    // Only read requests count toward corruptEvery, so the 2nd, 4th and 6th reads are damaged. The
    // identify before them does not shift the count.
    faults.corruptEvery = 2;
    SimulatedRadio radio{PatternImage(), RadioIdentity{}, faults};
    radio.receive(kHandshakeBytes);
    radio.receive(kIdentify); // not a read: not counted
    std::vector<bool> valid;
    std::vector<Bytes> replies;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::size_t address = 0x0300 + 16 * i;
        replies.push_back(Replies(radio.receive(ReadRequest(address))));
        valid.push_back(ValidDataFrame(replies.back(), address, PatternImage()));
    }
    EXPECT_THAT(valid, ElementsAre(true, false, true, false, true, false));
    EXPECT_EQ(radio.stats().corrupted, 3);
    // The 2nd reply has a data byte altered and the 4th its checksum; the frame keeps its size
    // and address, so only the checksum reveals it.
    const Bytes good2 = BuildDataFrame(PatternImage(), 0x0310, 16);
    const Bytes good4 = BuildDataFrame(PatternImage(), 0x0330, 16);
    int differences2 = 0;
    for (std::size_t i = 0; i < 22; ++i) {
        // The 2nd reply must differ in exactly one byte, and that byte is not the checksum at
        // index 20.
        differences2 += replies[1][i] != good2[i];
    }
    EXPECT_EQ(differences2, 1);
    EXPECT_EQ(replies[1][20], good2[20]);
    EXPECT_NE(replies[3][20], good4[20]);
    // The 4th reply keeps its header and data (bytes 0..19) and differs only in the checksum.
    EXPECT_TRUE(std::equal(good4.begin(), good4.begin() + 20, replies[3].begin()));
}

TEST(RadioFaults, NakEveryNthWriteWithoutStoringIt) {
    FaultPlan faults;
    // Every third write is refused with 0x0A and not stored; writes are counted on their own.
    faults.nakEvery = 3;
    SimulatedRadio radio{PatternImage(), RadioIdentity{}, faults};
    radio.receive(kHandshakeBytes);
    Bytes answers;
    for (std::size_t i = 0; i < 6; ++i) {
        const Bytes reply = Replies(radio.receive(WriteFrame(0x0400 + 16 * i, 0xA0)));
        ASSERT_EQ(reply.size(), 1u);
        answers.push_back(reply[0]);
    }
    EXPECT_THAT(answers, ElementsAre(0x06, 0x06, 0x0A, 0x06, 0x06, 0x0A));
    for (std::size_t i = 0; i < 6; ++i) {
        // The pattern at 0x0400 + 16 * i is never 0xA0 (at 0x0400 it is 20), so 0xA0 there shows
        // the write was stored.
        EXPECT_EQ(radio.image().at(0x0400 + 16 * i) == 0xA0, answers[i] == 0x06) << i;
    }
    // The program sends a refused frame again; the next count decides about it.
    EXPECT_EQ(Replies(radio.receive(WriteFrame(0x0420, 0xA0))), Bytes{0x06});
    EXPECT_EQ(radio.image().at(0x0420), 0xA0);
}

TEST(RadioFaults, SpoiledCellAcknowledgesTheWriteButKeepsTheBitsInverted) {
    FaultPlan faults;
    // Writes reaching 0x0405 are acknowledged, but the cell keeps the bitwise inverse of what was
    // written.
    faults.spoiledCell = 0x0405;
    SimulatedRadio radio{PatternImage(), RadioIdentity{}, faults};
    radio.receive(kHandshakeBytes);
    // The neighbouring blocks 0x03F0 and 0x0410 are written too, and they do not touch the spoiled
    // cell.
    for (std::size_t address : {0x03F0, 0x0400, 0x0410}) {
        EXPECT_EQ(Replies(radio.receive(WriteFrame(address, 0xA0))), Bytes{0x06});
    }
    const Bytes frame = WriteFrame(0x0400, 0xA0);
    for (std::size_t a = 0x0400; a < 0x0410; ++a) {
        const std::uint8_t written = frame[4 + a - 0x0400];
        // The byte written to 0x0405 is 0xA0 + 5 = 0xA5, so the cell holds 0x5A. Every other byte
        // holds exactly what was written.
        EXPECT_EQ(radio.image().at(a), a == 0x0405 ? static_cast<std::uint8_t>(~written) : written)
            << a;
    }
    // A read shows what the cell holds.
    EXPECT_TRUE(ValidDataFrame(Replies(radio.receive(ReadRequest(0x0400))), 0x0400, radio.image()));
}

TEST(RadioFaults, NoEchoLeavesOnlyTheReplies) {
    FaultPlan faults;
    // With echo off, receive returns only Reply outputs, so the two frames give exactly two
    // outputs.
    faults.echo = false;
    SimulatedRadio radio{PatternImage(), RadioIdentity{}, faults};
    const auto outputs = radio.receive(Concat({kHandshakeBytes, ReadRequest(0x0010)}));
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0], (SimOutput{SimOutput::Kind::Reply, kHandshakeAnswer}));
    EXPECT_EQ(outputs[1].kind, SimOutput::Kind::Reply);
    EXPECT_TRUE(ValidDataFrame(outputs[1].bytes, 0x0010, PatternImage()));
}

// ---- Memory files and the default memory -----------------------------------------------

struct TempDir : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // mkdtemp replaces the trailing X's in place, so the array must be writable and the result
        // is taken from it.
        char pattern[] = "/tmp/kpt740-radio-sim-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // Removes the directory and everything the test left in it, even after a failed assertion.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        // Reads the whole file as bytes, with no newline translation.
        return {std::istreambuf_iterator<char>(file), {}};
    }
    void write(const std::filesystem::path& path, const std::string& text) {
        // Opening in binary mode truncates the file, and the text replaces it exactly, including
        // any CR LF pairs.
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST(DefaultSimImage, IsANewRadioOfItsBand) {
    for (std::uint8_t band : {49, 2, 16}) {
        SCOPED_TRACE(static_cast<int>(band));
        const RadioImage image = DefaultSimImage(band);
        // Count is set to zero before decoding, so the later check for at least one channel shows
        // that DecodeAll filled it in.
        Configuration configuration =
            DefaultConfiguration(band, ParseBandText(BandTextOfCode(band)));
        configuration.Channels.Count = 0;
        EmbeddedInfo info;
        DecodeAll(image, configuration, info);
        EXPECT_EQ(info.RecordedBandCode, band);
        EXPECT_EQ(info.SalesAreaCode.value(), "0595");
        EXPECT_EQ(info.SerialNumber.value(), "SIM0000000000001");
        // In the default memory, address 76, the first password byte, holds 0x00.
        EXPECT_EQ(image.at(76), 0x00); // no programming password
        EXPECT_GE(configuration.Channels.Count, 1);

        // What a read of this radio decodes, a write encodes back to the same bytes.
        RadioImage rewritten;
        BlankImage(rewritten);
        RecordingMessageSink sink;
        EncodeContext context(sink);
        EncodeAll(configuration, rewritten, context);
        ASSERT_TRUE(context.ok());
        // The first 256 bytes are left out of the comparison. From address 256 to the end,
        // encoding the decoded configuration into a blank image must give the default memory back
        // byte for byte.
        EXPECT_TRUE(std::ranges::equal(rewritten.view(256, RadioImage::kSize - 256),
                                       image.view(256, RadioImage::kSize - 256)));
    }
}

TEST(SimSerialNumber, IsStoredBlankPaddedAndCountedUpPerRadio) {
    RadioImage image = DefaultSimImage(49);
    EXPECT_EQ(SerialNumberOf(image), "SIM0000000000001");
    SetSerialNumber(image, "K-12");
    // The serial occupies addresses 32..47. A shorter value is padded with spaces to the end of
    // that range.
    EXPECT_EQ(image.at(32), 'K');
    EXPECT_EQ(image.at(47), ' ');
    EXPECT_EQ(SerialNumberOf(image), "K-12");
    image.set(40, 0xFF);
    // A byte of 0xFF inside the field makes it read as no serial number at all, which returns an
    // empty string.
    EXPECT_EQ(SerialNumberOf(image), "") << "not a serial number";

    const struct {
        const char* first;
        int offset;
        const char* counted;
    } cases[] = {
        {"SIM0000000000001", 0, "SIM0000000000001"},
        {"SIM0000000000001", 7, "SIM0000000000008"},
        {"SIM0009", 2, "SIM0011"},
        {"99", 1, "100"},
        {"A", 2, "A3"},
        {"X999999999999999", 1, "1000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(CountedSerialNumber(c.first, c.offset), c.counted);
    }
}

TEST_F(TempDir, ImageFilesRoundTripAndWrongSizesAreRefused) {
    const RadioImage image = PatternImage();
    SaveImageFile(dir / "a.bin", image);
    EXPECT_EQ(LoadImageFile(dir / "a.bin"), image);
    // A successful save leaves no "a.bin.part" file next to the target.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bin.part"));

    // Files one byte short or one byte long are refused like a missing file, with runtime_error.
    write(dir / "short.bin", std::string(16383, 'x'));
    write(dir / "long.bin", std::string(16385, 'x'));
    for (const char* name : {"short.bin", "long.bin", "missing.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(LoadImageFile(dir / name), std::runtime_error);
    }
    // Saving into a directory that does not exist also throws rather than failing quietly.
    EXPECT_THROW(SaveImageFile(dir / "no-such-dir" / "a.bin", image), std::runtime_error);
}

// ---- Command line and port list ---------------------------------------------------------

TEST(SimOptions, ReadsEveryOption) {
    const SimOptions o = ParseSimOptions({"--model",
                                          "XY-1",
                                          "--band",
                                          "50",
                                          "--version",
                                          "V101",
                                          "--killed",
                                          "--stunned",
                                          "--password",
                                          "ab",
                                          "--image",
                                          "in.bin",
                                          "--save",
                                          "out.bin",
                                          "--register",
                                          "7",
                                          "--settings",
                                          "s.ini",
                                          "--link",
                                          "/tmp/radio",
                                          "--drop-every",
                                          "5",
                                          "--corrupt-every",
                                          "6",
                                          "--nak-every",
                                          "7",
                                          "--no-echo",
                                          "--silent-after",
                                          "0",
                                          "--latency",
                                          "40",
                                          "--wire-timing",
                                          "--verbose",
                                          "--serial",
                                          "AB-0007",
                                          "--count",
                                          "4"});
    EXPECT_EQ(o.identity.model, "XY-1");
    EXPECT_EQ(o.identity.bandCode, 50);
    EXPECT_EQ(o.identity.version, "V101");
    EXPECT_TRUE(o.identity.killed && o.identity.stunned);
    EXPECT_EQ(o.password, "ab");
    EXPECT_EQ(o.imageFile, "in.bin");
    EXPECT_EQ(o.saveFile, "out.bin");
    EXPECT_EQ(o.registerNumber, 7);
    EXPECT_EQ(o.settingsFile, "s.ini");
    EXPECT_EQ(o.linkPath, "/tmp/radio");
    EXPECT_EQ(o.faults.dropEvery, 5);
    EXPECT_EQ(o.faults.corruptEvery, 6);
    EXPECT_EQ(o.faults.nakEvery, 7);
    EXPECT_FALSE(o.faults.echo);
    EXPECT_EQ(o.faults.silentAfter, 0);
    EXPECT_EQ(o.latency, std::chrono::milliseconds(40));
    EXPECT_TRUE(o.wireTiming && o.verbose);
    EXPECT_EQ(o.serialNumber, "AB-0007");
    EXPECT_EQ(o.count, 4);

    const SimOptions defaults = ParseSimOptions({});
    EXPECT_EQ(defaults.identity.model, "VQ-351");
    EXPECT_EQ(defaults.identity.bandCode, 49);
    EXPECT_TRUE(defaults.faults.echo);
    EXPECT_FALSE(defaults.faults.spoiledCell.has_value());
    // The spoiled cell takes hexadecimal with 0x or decimal, up to 0x3FFF; 16384 and 0x4000 are
    // refused below.
    EXPECT_EQ(ParseSimOptions({"--test-spoil-cell", "0x3FFF"}).faults.spoiledCell, 0x3FFFu);
    EXPECT_EQ(ParseSimOptions({"--test-spoil-cell", "256"}).faults.spoiledCell, 256u);
    // With no --silent-after, silentAfter is empty, which is different from 0, the
    // silent-from-the-start setting.
    EXPECT_FALSE(defaults.faults.silentAfter.has_value());
    EXPECT_EQ(defaults.count, 1);
    EXPECT_FALSE(defaults.serialNumber.has_value());
}

TEST(SimOptions, RefusesWhatCannotBeRun) {
    const std::vector<std::vector<std::string>> lines = {
        {"--band", "256"},
        {"--band", "-1"},
        {"--band", "4x"},
        {"--model", "ABCDEFGH"},
        {"--model", ""},
        {"--version", "V1000"},
        {"--password", "12345"},
        {"--password", "a\tb"},
        {"--drop-every", "0"},
        {"--nak-every", ""},
        {"--latency", "60001"},
        {"--register", "0"},
        {"--register", "3"},
        {"--settings", "s.ini"},
        {"--latency"},
        {"--link"},
        {"--test-spoil-cell", "16384"},
        {"--test-spoil-cell", "0x4000"},
        {"--test-spoil-cell", "-1"},
        {"--test-spoil-cell", "0x"},
        {"--count", "0"},
        {"--count", "65"},
        {"--serial", ""},
        {"--serial", "12345678901234567"},
        {"--count", "7", "--register", "250", "--settings", "s.ini"},
        {"--bogus"},
        {"stray"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line));
        EXPECT_THROW(ParseSimOptions(line), UsageError);
    }
}

TEST_F(TempDir, RegistrationAddsThePortAndTakesItBackAlone) {
    const auto settings = dir / "mysetup.ini";
    // The settings use CR LF line endings, and the added port line keeps them.
    write(settings, "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n[ports]\r\n1=/dev/ttyUSB0\r\n");
    {
        PortRegistration registration(settings, 7, "/dev/pts/42");
        // Number 7 had no entry before, so there is nothing to restore and the release removes the
        // line.
        EXPECT_FALSE(registration.previous().has_value());
        EXPECT_EQ(read(settings), "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n[ports]\r\n"
                                  "1=/dev/ttyUSB0\r\n7=/dev/pts/42\r\n");
        // The software writes its own key meanwhile; that change survives the release.
        ASSERT_TRUE(WriteProfileString(settings, "language", "comPort", "7"));
    }
    EXPECT_EQ(read(settings),
              "[language]\r\nIsFirstRun=0\r\ncomPort=7\r\n[ports]\r\n1=/dev/ttyUSB0\r\n");

    {
        // A number already in use gets its old device back afterwards.
        PortRegistration registration(settings, 1, "/dev/pts/42");
        // previous() holds the device the number had, and the release writes it back.
        EXPECT_EQ(registration.previous(), "/dev/ttyUSB0");
        EXPECT_EQ(ReadProfileString(settings, "ports", "1"), "/dev/pts/42");
    }
    EXPECT_EQ(ReadProfileString(settings, "ports", "1"), "/dev/ttyUSB0");

    {
        // An entry someone else rewrote is theirs: it stays.
        PortRegistration registration(settings, 9, "/dev/pts/42");
        // The entry no longer holds the registered terminal when the registration ends, so the
        // release leaves it alone.
        ASSERT_TRUE(WriteProfileString(settings, "ports", "9", "/dev/ttyS9"));
    }
    EXPECT_EQ(ReadProfileString(settings, "ports", "9"), "/dev/ttyS9");

    const auto missing = dir / "new" / "mysetup.ini";
    // The settings file must already exist; a path under a missing directory throws from the
    // constructor.
    EXPECT_THROW(PortRegistration(missing, 2, "/dev/pts/1"), std::runtime_error);
}

TEST_F(TempDir, DeviceLinkPointsAtTheTerminalWhileItLives) {
    const auto link = dir / "radio";
    {
        DeviceLink first(link, "/dev/pts/41");
        EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/pts/41");
        // A second simulator on the same path takes the link over; the first leaves it alone.
        {
            // The second link replaces the first one's target. When the second is destroyed the
            // link is gone, and the first does not recreate it.
            DeviceLink second(link, "/dev/pts/42");
            EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/pts/42");
        }
        EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
        // A third link made while the first still lives. When both are destroyed at the end of the
        // scope, the directory must be empty.
        DeviceLink third(link, "/dev/pts/43");
    }
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 0);

    // Never replaces a file that is not a link.
    write(link, "keep");
    // A regular file at the link path is refused with runtime_error and keeps its content.
    EXPECT_THROW(DeviceLink(link, "/dev/pts/1"), std::runtime_error);
    EXPECT_EQ(read(link), "keep");
    EXPECT_THROW(DeviceLink(dir / "no-such-dir" / "radio", "/dev/pts/1"), std::runtime_error);
}

// ---- The program on a pseudo-terminal ----------------------------------------------------

using Clock = std::chrono::steady_clock;

// The simulator program run as a child process; the first line of its output is the terminal.
class SimProcess {
public:
    // Standard output goes to a pipe so that the terminal path can be read from the first line.
    // The arguments are prefixed with the program path from KPT740_RADIO_SIM.
    explicit SimProcess(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> all = {KPT740_RADIO_SIM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) {
            // argv points into the strings of all, which live until after posix_spawn has copied
            // them.
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, KPT740_RADIO_SIM, &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its copy of the write end, so that the pipe reports end of file once
        // the child closes its stdout.
        close(out[1]);
        m_stdout = out[0];
        // Waits up to ten seconds for the first line. When the program prints something else or
        // nothing, path() does not start with /dev/.
        m_path = readLine();
    }
    ~SimProcess() {
        // Stopping in the destructor means no child outlives its test, even when an assertion
        // returns early.
        stop();
        if (m_stdout >= 0) {
            close(m_stdout);
        }
    }
    const std::string& path() const { return m_path; }
    // The next line of the output (the next terminal, when it serves several radios).
    std::string nextLine() { return readLine(); }

    // SIGTERM (unless `terminate` is false), then the exit status; -1 when it had to be killed
    // or did not exit normally.
    int stop(bool terminate = true) {
        // When nothing was spawned, or the child was already collected, the status stays as it
        // was, starting at −1.
        if (m_pid <= 0) {
            return m_status;
        }
        if (terminate) {
            kill(m_pid, SIGTERM);
        }
        int status = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        // Polls every 10 ms for up to five seconds, then sends SIGKILL and waits for the child to
        // end.
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_pid = -1;
        // Only a normal exit gives its status. A death by signal, including the SIGKILL above,
        // gives −1.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_status;
    }

private:
    std::string readLine() {
        std::string line;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        char c = 0;
        while (Clock::now() < deadline) {
            pollfd fd{m_stdout, POLLIN, 0};
            // Polls in 100 ms steps so that the overall ten-second deadline is checked between
            // waits.
            if (poll(&fd, 1, 100) <= 0) {
                continue;
            }
            // Reads one byte at a time so that it never takes bytes belonging to the next line.
            // End of file or an error ends the line early.
            if (read(m_stdout, &c, 1) != 1 || c == '\n') {
                break;
            }
            line.push_back(c);
        }
        return line;
    }

    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_status = -1;
    std::string m_path;
};

// The program's end of the cable: the terminal opened in raw mode.
class PtyClient {
public:
    explicit PtyClient(const std::string& path) {
        // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
        m_fd = open(path.c_str(), O_RDWR | O_NOCTTY);
        if (m_fd < 0) {
            return;
        }
        termios settings{};
        tcgetattr(m_fd, &settings);
        // Raw mode stops the line discipline from changing, buffering or echoing bytes, so every
        // echo seen comes from the simulator.
        cfmakeraw(&settings);
        tcsetattr(m_fd, TCSANOW, &settings);
        // Discards anything already queued in either direction before the test sends its first
        // frame.
        tcflush(m_fd, TCIOFLUSH);
    }
    ~PtyClient() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    bool isOpen() const { return m_fd >= 0; }
    void send(const Bytes& bytes) {
        // A short write fails the test, because a partial frame would leave the radio waiting.
        ASSERT_EQ(write(m_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Waits for `count` bytes, as the program waits for its receive threshold; then takes a
    // little more time to catch anything extra that follows.
    Bytes receive(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
        Bytes out;
        const auto deadline = Clock::now() + limit;
        auto extraUntil = Clock::time_point::max();
        // Stops at the overall limit, or 30 ms after count bytes have arrived, so bytes beyond the
        // expected count still show up in the result.
        while (Clock::now() < std::min(deadline, extraUntil)) {
            pollfd fd{m_fd, POLLIN, 0};
            if (poll(&fd, 1, 5) <= 0) {
                continue;
            }
            std::uint8_t buffer[256];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            // End of file or an error, for instance when the other side has closed, ends the wait
            // early.
            if (n <= 0) {
                break;
            }
            out.insert(out.end(), buffer, buffer + n);
            if (out.size() >= count && extraUntil == Clock::time_point::max()) {
                extraUntil = Clock::now() + std::chrono::milliseconds(30);
            }
        }
        return out;
    }
    Bytes exchange(const Bytes& frame, std::size_t replySize) {
        send(frame);
        // The cable echoes the frame, so the expected size is the frame plus its reply. A
        // handshake waits for 7 + 3 = 10 bytes.
        return receive(frame.size() + replySize);
    }

private:
    int m_fd = -1;
};

TEST(RadioSimProgram, ServesHandshakeAndBlockReadsToOneSessionAfterAnother) {
    SimProcess sim({"--password", "AB"});
    // The first output line must be a /dev/ path, the pseudo-terminal the program serves.
    ASSERT_EQ(sim.path().rfind("/dev/", 0), 0u) << sim.path();
    const RadioImage expected = [] {
        RadioImage image = DefaultSimImage(49);
        SetProgrammingPassword(image, "AB");
        return image;
    }();
    // Two sessions on the same terminal one after another: the first client's close is a hang-up,
    // and the program must serve the next client afresh.
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        // Give the simulator time to see the previous session's hang-up, so that the second
        // session meets it waiting for a program rather than still serving the first.
        std::this_thread::sleep_for(std::chrono::milliseconds(session * 100));
        PtyClient client(sim.path());
        ASSERT_TRUE(client.isOpen());
        EXPECT_EQ(client.exchange(kHandshakeBytes, 3), Concat({kHandshakeBytes, kHandshakeAnswer}));
        const Bytes identity = client.exchange(kIdentify, 16);
        // The 17 bytes are the one echoed identify byte and the 16-byte reply. identity[1] is the
        // reply's first byte.
        ASSERT_EQ(identity.size(), 17u);
        EXPECT_EQ(identity[0], 0x02);
        EXPECT_EQ(identity[1], 0x49);
        EXPECT_EQ(identity[16], 0x06);
        const Bytes block = client.exchange(ReadRequest(0x0040), 22);
        ASSERT_EQ(block.size(), 26u);
        EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), ReadRequest(0x0040));
        EXPECT_TRUE(ValidDataFrame(Bytes(block.begin() + 4, block.end()), 0x0040, expected));
        // Bytes 20 and 21 are data bytes 12 and 13 of block 0x0040 after the four echoed bytes,
        // the first two password bytes.
        EXPECT_EQ(block[20], 'A');
        EXPECT_EQ(block[21], 'B');
        EXPECT_EQ(client.exchange(kEnd, 1), Concat({kEnd, {0x06}}));
    }
    // SIGTERM must end the program with status 0.
    EXPECT_EQ(sim.stop(), 0);
}

TEST_F(TempDir, RadioSimProgramRegistersSavesAndCleansUp) {
    const auto settings = dir / "mysetup.ini";
    const auto saved = dir / "radio.bin";
    write(settings, "[language]\ncomPort=1\n");
    SimProcess sim({"--register", "12", "--settings", settings.string(), "--save", saved.string(),
                    "--band", "50"});
    ASSERT_FALSE(sim.path().empty());
    EXPECT_EQ(ReadProfileString(settings, "ports", "12"), sim.path());
    // The save file is written before any client connects and holds the default memory for band
    // 50.
    EXPECT_EQ(LoadImageFile(saved), DefaultSimImage(50)); // saved from the start

    {
        PtyClient client(sim.path());
        ASSERT_TRUE(client.isOpen());
        client.exchange(kHandshakeBytes, 3);
        EXPECT_EQ(client.exchange(WriteFrame(0x0500, 0x11), 1).back(), 0x06);
        EXPECT_EQ(client.exchange(WriteFrame(0x0510, 0x22), 1).back(), 0x06);
        EXPECT_EQ(client.exchange(kEnd, 1).back(), 0x06);
        // Saved after END, while the port is still open.
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (LoadImageFile(saved).at(0x0510) != 0x22 && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const RadioImage image = LoadImageFile(saved);
        EXPECT_EQ(image.at(0x0500), 0x11);
        // The second write filled 0x0510..0x051F with 0x22..0x31, so the last byte is 0x22 + 15.
        EXPECT_EQ(image.at(0x051F), 0x22 + 15);
    }
    EXPECT_EQ(sim.stop(), 0);
    // After stopping, the port line is gone and only an empty [ports] header remains; the rest of
    // the file is unchanged.
    EXPECT_EQ(read(settings), "[language]\ncomPort=1\n[ports]\n");
}

TEST_F(TempDir, RadioSimProgramServesSeveralRadiosEachOnATerminalAndAPortOfItsOwn) {
    const auto settings = dir / "mysetup.ini";
    write(settings, "[language]\ncomPort=1\n");
    SimProcess sim({"--count", "3", "--register", "12", "--settings", settings.string(), "--save",
                    (dir / "radio.bin").string(), "--serial", "FLEET-08"});
    // With --count 3 the program prints one terminal path per line, and the radios take port
    // numbers 12, 13 and 14.
    const std::vector<std::string> paths = {sim.path(), sim.nextLine(), sim.nextLine()};
    const char* serials[] = {"FLEET-08", "FLEET-09", "FLEET-10"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(paths[i].rfind("/dev/", 0), 0u) << paths[i];
        EXPECT_EQ(ReadProfileString(settings, "ports", std::to_string(12 + i)), paths[i]);
        // With several radios, the save name gets a -1, -2, -3 suffix before its extension. The
        // serials are counted up from FLEET-08 with their width kept.
        const auto saved = dir / ("radio-" + std::to_string(i + 1) + ".bin");
        EXPECT_EQ(SerialNumberOf(LoadImageFile(saved)), serials[i]);
    }
    EXPECT_NE(paths[0], paths[1]);

    // All three open at once; a write to the second changes only its memory.
    std::vector<std::unique_ptr<PtyClient>> clients;
    for (const auto& path : paths) {
        clients.push_back(std::make_unique<PtyClient>(path));
        ASSERT_TRUE(clients.back()->isOpen());
        // All handshakes are sent before any reply is read, so the three radios must answer
        // independently.
        clients.back()->send(kHandshakeBytes);
    }
    for (auto& client : clients) {
        // Each client expects 7 echoed handshake bytes plus the 3-byte answer.
        EXPECT_EQ(client->receive(10), Concat({kHandshakeBytes, kHandshakeAnswer}));
    }
    EXPECT_EQ(clients[1]->exchange(WriteFrame(0x0500, 0x33), 1).back(), 0x06);
    for (auto& client : clients) {
        EXPECT_EQ(client->exchange(kEnd, 1).back(), 0x06);
    }
    // Closing all clients before stopping makes each radio see its hang-up.
    clients.clear();
    EXPECT_EQ(sim.stop(), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        const RadioImage image = LoadImageFile(dir / ("radio-" + std::to_string(i + 1) + ".bin"));
        // Only the second radio's memory holds 0x33 at 0x0500; the other two still hold their
        // defaults.
        EXPECT_EQ(image.at(0x0500) == 0x33, i == 1) << i;
    }
    EXPECT_EQ(read(settings), "[language]\ncomPort=1\n[ports]\n");
}

TEST_F(TempDir, RadioSimProgramStartedAgainIsFoundUnderTheSameLink) {
    const auto link = dir / "radio";
    const auto settings = dir / "mysetup.ini";
    write(settings, "[language]\ncomPort=7\n");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        SimProcess sim(
            {"--link", link.string(), "--register", "7", "--settings", settings.string()});
        ASSERT_FALSE(sim.path().empty());
        EXPECT_EQ(std::filesystem::read_symlink(link), sim.path());
        // The registered port is the link path, not the changing terminal, so the software finds
        // each run under the same name.
        EXPECT_EQ(ReadProfileString(settings, "ports", "7"), link.string());
        PtyClient client(link.string());
        ASSERT_TRUE(client.isOpen());
        EXPECT_EQ(client.exchange(kHandshakeBytes, 3), Concat({kHandshakeBytes, kHandshakeAnswer}));
        EXPECT_EQ(sim.stop(), 0);
        // Stopping removes the link, so the second run can create it again.
        EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    }
    EXPECT_EQ(read(settings), "[language]\ncomPort=7\n[ports]\n");
}

TEST(RadioSimProgram, DelaysRepliesAndPacesTheWire) {
    struct Case {
        std::vector<std::string> args;
        std::chrono::milliseconds atLeast;
    };
    // A read exchange is 4 echoed bytes and a 22-byte reply: 26 bytes of 10 bits at 9600 baud.
    const std::vector<Case> cases = {
        {{"--latency", "150"}, std::chrono::milliseconds(150)},
        {{"--wire-timing"}, std::chrono::milliseconds(27)},
        {{"--wire-timing", "--latency", "50"}, std::chrono::milliseconds(77)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        SimProcess sim(c.args);
        PtyClient client(sim.path());
        ASSERT_TRUE(client.isOpen());
        ASSERT_EQ(client.exchange(kHandshakeBytes, 3).size(), 10u);
        const auto start = Clock::now();
        // Timing starts just before the request is sent, so it covers pacing the echo and the
        // reply.
        client.send(ReadRequest(0x0010));
        const Bytes reply = client.receive(26);
        const auto elapsed = Clock::now() - start;
        EXPECT_EQ(reply.size(), 26u);
        EXPECT_GE(elapsed, c.atLeast);
        // The upper bound of one second keeps the delay from being far more than asked for.
        EXPECT_LT(elapsed, c.atLeast + std::chrono::seconds(1));
    }
}

TEST(RadioSimProgram, ExplainsItselfAndRefusesBadArguments) {
    // --help ends at once without a terminal path; a bad argument gives status 2.
    for (const auto& [args, status] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{"--help"}, 0}, {{"--band", "300"}, 2}, {{"--image", "/nonexistent"}, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        SimProcess sim(args);
        EXPECT_THAT(sim.path(), ::testing::Not(::testing::StartsWith("/dev/")));
        // The false argument skips SIGTERM, so the status is the one the program chose for itself.
        EXPECT_EQ(sim.stop(false), status);
    }
}

} // namespace
} // namespace kpt740::sim
