/*
 * Simulates the radio's side of the programming cable. receive buffers incoming bytes one at a
 * time, and takeFrame cuts a whole handshake, identify, read, write or END frame from the buffer.
 * answer then applies the fault plan and replies, handing reads and writes to answerRead and
 * answerWrite. The handshake switches programming mode on and END switches it off; outside that
 * mode only the handshake is recognised. Reads are served from the image through BuildDataFrame,
 * and accepted writes change the image and set the flags that modified and takeWriteSessionEnded
 * report to the server. Each complete frame is counted in the stats, and log forwards a line to
 * the logger if one is set.
 */
#include "SimulatedRadio.h"

#include <algorithm>
#include <cstdio>

namespace kpt740::sim {

namespace {

// The radio's handshake answer: its short model mark and the acknowledgement.
constexpr std::uint8_t kHandshakeReply[] = {0x56, 0x51, kAck}; // "VQ" 0x06
// Layout of the 16-byte identification reply: mark at 0, model text at 1 to 7, band code at 8,
// version text at 9 to 12, feature byte at 13, status bits at 14, and the acknowledgement in the
// last byte.
constexpr std::uint8_t kIdentityMark = 0x49;                   // "I"
constexpr std::size_t kModelWidth = 7;
constexpr std::size_t kVersionWidth = 4;
constexpr std::size_t kModelOffset = 1;
constexpr std::size_t kBandOffset = 8;
constexpr std::size_t kVersionOffset = 9;
constexpr std::size_t kFeatureOffset = 13;
constexpr std::size_t kStatusOffset = 14;
constexpr std::uint8_t kStatusKilled = 0x01;
constexpr std::uint8_t kStatusStunned = 0x02;
// Unused text positions read as erased memory.
constexpr std::uint8_t kTextPad = 0xFF;

// Header of a read request or data frame: mark, address high, address low, length.
constexpr std::size_t kHeaderSize = 4;
// A data frame is its header, the data, the checksum and the closing 0x06.
constexpr std::size_t kDataFrameOverhead = kHeaderSize + 2;

// Partial means the buffered input is so far a prefix of the command, so more bytes may still
// complete it.
enum class Match { Complete, Partial, No };

// Compares only as many bytes as both hold: input "PRO" against "PROGRAM" is Partial, "PROX" is
// No, and "PROGRAMxy" is Complete because bytes beyond the text are not looked at.
Match MatchText(const std::vector<std::uint8_t>& input, std::string_view text) {
    const std::size_t n = std::min(input.size(), text.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (input[i] != static_cast<std::uint8_t>(text[i])) {
            return Match::No;
        }
    }
    return n == text.size() ? Match::Complete : Match::Partial;
}

// Big-endian address from header bytes 1 and 2, so 0x01 and 0x20 give 0x0120; the frame must hold
// at least three bytes.
std::size_t AddressOf(const std::vector<std::uint8_t>& frame) {
    return static_cast<std::size_t>(frame[1]) << 8 | frame[2];
}

// Zero-padded to at least four hex digits for log lines, so 288 becomes "0x0120".
std::string Hex(std::size_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04zX", value);
    return text;
}

} // namespace

// Sums in an unsigned and keeps the low byte, so 0xF0 plus 0x20 gives 0x10.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (std::uint8_t b : bytes) {
        sum += b;
    }
    return static_cast<std::uint8_t>(sum & 0xFF);
}

// The checksum covers the address, length and data bytes but not the "W" mark or the closing 0x06.
// For example, address 0x0120, length 2 and data 0x10 0x20 sum 0x01+0x20+0x02+0x10+0x20 = 0x53.
// The length goes out in one byte, and answerRead only passes lengths up to kMaxFrameData.
std::vector<std::uint8_t> BuildDataFrame(const RadioImage& image, std::size_t address,
                                         std::size_t length) {
    const auto data = image.view(address, length);
    std::vector<std::uint8_t> frame;
    frame.reserve(data.size() + 6);
    frame.push_back(kDataFrameMark);
    frame.push_back(static_cast<std::uint8_t>(address >> 8));
    frame.push_back(static_cast<std::uint8_t>(address & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(length));
    for (const std::uint8_t b : data) {
        frame.push_back(b);
    }
    frame.push_back(FrameChecksum(std::span(frame).subspan(1)));
    frame.push_back(kAck);
    return frame;
}

// The buffer starts filled with 0xFF, so model and version texts shorter than their fields leave
// erased bytes. Longer texts are cut at 7 and 4 characters. The status byte is 0x01 for killed,
// 0x02 for stunned and 0x03 for both.
std::vector<std::uint8_t> BuildIdentityReply(const RadioIdentity& identity) {
    std::vector<std::uint8_t> reply(kIdentityReplySize, kTextPad);
    reply[0] = kIdentityMark;
    for (std::size_t i = 0; i < kModelWidth && i < identity.model.size(); ++i) {
        reply[kModelOffset + i] = static_cast<std::uint8_t>(identity.model[i]);
    }
    reply[kBandOffset] = identity.bandCode;
    for (std::size_t i = 0; i < kVersionWidth && i < identity.version.size(); ++i) {
        reply[kVersionOffset + i] = static_cast<std::uint8_t>(identity.version[i]);
    }
    // The feature byte is sent as zero whatever the identity holds.
    reply[kFeatureOffset] = 0x00;
    reply[kStatusOffset] = static_cast<std::uint8_t>((identity.killed ? kStatusKilled : 0) |
                                                     (identity.stunned ? kStatusStunned : 0));
    reply[kIdentityReplySize - 1] = kAck;
    return reply;
}

SimulatedRadio::SimulatedRadio(RadioImage image, RadioIdentity identity, FaultPlan faults)
    : m_image(image), m_identity(std::move(identity)), m_faults(faults) {}

// Frames are cut at the exact byte that completes them, and the echo up to that byte goes out
// before the reply. For example, "PROGRAM" followed by 0x02 in one call yields Echo "PROGRAM", the
// handshake reply, Echo 0x02, then the identity reply, because the handshake has already switched
// programming mode on by the time 0x02 is examined.
std::vector<SimOutput> SimulatedRadio::receive(std::span<const std::uint8_t> bytes) {
    std::vector<SimOutput> out;
    std::size_t echoedUpTo = 0;
    // The cable echoes each byte as it goes out, so a reply follows the echo of the frame it
    // answers and comes before the echo of anything sent after that frame.
    auto echoUpTo = [&](std::size_t end) {
        // echoedUpTo advances even with echo switched off, so the later calls never emit bytes
        // twice.
        if (m_faults.echo && end > echoedUpTo) {
            out.push_back({SimOutput::Kind::Echo,
                           {bytes.begin() + static_cast<std::ptrdiff_t>(echoedUpTo),
                            bytes.begin() + static_cast<std::ptrdiff_t>(end)}});
        }
        echoedUpTo = end;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        m_input.push_back(bytes[i]);
        // Loops because skipping a bad byte while resynchronising can expose further complete
        // frames that are already buffered.
        while (auto frame = takeFrame()) {
            echoUpTo(i + 1);
            if (auto reply = answer(*frame)) {
                out.push_back({SimOutput::Kind::Reply, std::move(*reply)});
            }
        }
    }
    // Echoes the bytes after the last completed frame; they stay buffered as a partial frame.
    echoUpTo(bytes.size());
    return out;
}

void SimulatedRadio::discardPartialFrame() {
    if (!m_input.empty()) {
        log("discarded " + std::to_string(m_input.size()) + " bytes of an unfinished frame");
        m_input.clear();
    }
}

// Leaves m_writeSessionEnded and m_modified alone, so an END already seen and unsaved writes still
// reach the server after the port closes.
void SimulatedRadio::hangUp() {
    m_input.clear();
    m_programming = false;
    m_storedInSession = false;
}

// Reads and clears the flag, so a second call returns false until another END closes a session
// that stored data.
bool SimulatedRadio::takeWriteSessionEnded() {
    const bool ended = m_writeSessionEnded;
    m_writeSessionEnded = false;
    return ended;
}

// The first buffered byte picks the frame kind. The code then decides whether the buffer holds the
// whole frame, might hold it once more bytes arrive, or cannot hold one. In the last case it drops
// that single byte and retries from the next, which is how the stream resynchronises after noise.
// A returned frame's bytes are removed from the buffer.
std::optional<SimulatedRadio::Frame> SimulatedRadio::takeFrame() {
    while (!m_input.empty()) {
        const std::uint8_t first = m_input.front();
        std::optional<FrameKind> kind;
        std::size_t length = 0;
        Match match = Match::No;
        // A text command is Complete once its whole text matches, however many bytes follow it.
        auto text = [&](std::string_view expected, FrameKind textKind) {
            match = MatchText(m_input, expected);
            kind = textKind;
            length = expected.size();
        };
        // A fixed-size frame needs only enough bytes; its content after the first byte is not
        // checked here.
        auto fixed = [&](std::size_t size, FrameKind fixedKind) {
            kind = fixedKind;
            length = size;
            match = m_input.size() >= size ? Match::Complete : Match::Partial;
        };
        // Outside programming mode the radio listens for the handshake only.
        if (first == static_cast<std::uint8_t>(kHandshake.front())) {
            text(kHandshake, FrameKind::Handshake);
        } else if (!m_programming) {
            match = Match::No;
        } else if (first == kIdentifyCommand) {
            fixed(1, FrameKind::Identify);
        } else if (first == kReadCommand) {
            fixed(kHeaderSize, FrameKind::Read);
        } else if (first == kDataFrameMark) {
            // A data frame's size depends on its length byte at index 3, so with fewer than four
            // bytes it can only be Partial. A length of 0 or above kMaxFrameData leaves match at
            // No, and the "W" is skipped. A length of 16 needs 16 + 6 = 22 bytes.
            if (m_input.size() < kHeaderSize) {
                match = Match::Partial;
            } else if (const std::size_t n = m_input[3]; n > 0 && n <= kMaxFrameData) {
                fixed(n + kDataFrameOverhead, FrameKind::Write);
            }
        } else if (first == static_cast<std::uint8_t>(kEndCommand.front())) {
            text(kEndCommand, FrameKind::End);
        }

        if (match == Match::No) {
            m_input.erase(m_input.begin()); // not the start of a frame: resynchronise
            continue;
        }
        // A data frame still waiting for its length byte is Partial with no kind yet.
        if (match == Match::Partial || !kind) {
            return std::nullopt;
        }
        Frame frame{*kind,
                    {m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(length)}};
        m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(length));
        return frame;
    }
    return std::nullopt;
}

// The frame is counted before any fault check, so the request numbers used by silentAfter and
// dropEvery include silent, dropped and unanswered frames. Silence is checked before dropping.
// With dropEvery 3, the 3rd and 6th frames get no reply whatever their kind, and a dropped
// handshake leaves programming mode off.
std::optional<std::vector<std::uint8_t>> SimulatedRadio::answer(const Frame& frame) {
    const long request = ++m_stats.requests;
    if (m_faults.silentAfter && request > *m_faults.silentAfter) {
        ++m_stats.ignored;
        log("request " + std::to_string(request) + ": silent");
        return std::nullopt;
    }
    if (m_faults.dropEvery > 0 && request % m_faults.dropEvery == 0) {
        ++m_stats.dropped;
        log("request " + std::to_string(request) + ": dropped (fault)");
        return std::nullopt;
    }
    switch (frame.kind) {
    case FrameKind::Handshake:
        ++m_stats.handshakes;
        m_programming = true;
        log("handshake");
        return std::vector<std::uint8_t>(std::begin(kHandshakeReply), std::end(kHandshakeReply));
    case FrameKind::Identify:
        ++m_stats.identifications;
        log("identification");
        return BuildIdentityReply(m_identity);
    case FrameKind::Read:
        return answerRead(frame);
    case FrameKind::Write:
        return answerWrite(frame);
    // The write-session flag is raised only if a write was stored since the last END or hang-up.
    case FrameKind::End:
        ++m_stats.ends;
        m_programming = false;
        if (m_storedInSession) {
            m_writeSessionEnded = true;
            m_storedInSession = false;
        }
        log("END");
        return std::vector<std::uint8_t>{kAck};
    }
    return std::nullopt;
}

// A read outside these limits gets no reply at all rather than a NAK. Only answered reads are
// counted, so corruptEvery counts answered reads only.
std::optional<std::vector<std::uint8_t>> SimulatedRadio::answerRead(const Frame& frame) {
    const std::size_t address = AddressOf(frame.bytes);
    const std::size_t length = frame.bytes[3];
    if (length == 0 || length > kMaxFrameData || address + length > RadioImage::kSize) {
        ++m_stats.ignored;
        log("read " + Hex(address) + " length " + std::to_string(length) + ": not answered");
        return std::nullopt;
    }
    ++m_stats.reads;
    std::vector<std::uint8_t> reply = BuildDataFrame(m_image, address, length);
    if (m_faults.corruptEvery > 0 && m_stats.reads % m_faults.corruptEvery == 0) {
        // With length 16, the 1st corruption flips bit 0 of data byte 0 (index 4), the 2nd flips
        // the checksum (index 20), the 3rd flips data byte 1 (index 5), and the 4th flips the
        // checksum again.
        const long n = ++m_stats.corrupted;
        // Alternate between a data byte (so the sum no longer matches) and the checksum itself:
        // the program must reject both.
        const std::size_t at = n % 2 == 1 ? kHeaderSize + static_cast<std::size_t>(n / 2) % length
                                          : kHeaderSize + length;
        reply[at] ^= 0x01;
        log("read " + Hex(address) + ": reply corrupted (fault)");
    } else {
        log("read " + Hex(address));
    }
    return reply;
}

// takeFrame already sized this frame as length + 6 bytes, so the checksum and closing indexes lie
// inside it. The summed body is bytes 1 through 3 + length, the same span that BuildDataFrame
// sums.
std::optional<std::vector<std::uint8_t>> SimulatedRadio::answerWrite(const Frame& frame) {
    const std::size_t address = AddressOf(frame.bytes);
    const std::size_t length = frame.bytes[3];
    const auto body = std::span(frame.bytes).subspan(1, kHeaderSize - 1 + length);
    const std::uint8_t checksum = frame.bytes[kHeaderSize + length];
    const std::uint8_t closing = frame.bytes[kHeaderSize + length + 1];
    // Range is checked before the checksum, so such a frame gets no reply and does not count among
    // writes.
    if (address + length > RadioImage::kSize) {
        ++m_stats.ignored;
        log("write " + Hex(address) + ": outside the memory, not answered");
        return std::nullopt;
    }
    ++m_stats.writes;
    if (FrameChecksum(body) != checksum || closing != kAck) {
        ++m_stats.naks;
        log("write " + Hex(address) + ": bad checksum or ending, answered 0x0A");
        return std::vector<std::uint8_t>{kNak};
    }
    // m_stats.writes also counts frames refused for a bad checksum, so nakEvery counts those along
    // with good ones.
    if (m_faults.nakEvery > 0 && m_stats.writes % m_faults.nakEvery == 0) {
        ++m_stats.naks;
        log("write " + Hex(address) + ": answered 0x0A (fault)");
        return std::vector<std::uint8_t>{kNak};
    }
    m_image.write(address, std::span(frame.bytes).subspan(kHeaderSize, length));
    // Only when this frame covers the spoiled cell, the cell is inverted after the write while the
    // write is still acknowledged. For example, cell 0x0125 in a 16-byte write at 0x0120 holds
    // 0x00 where 0xFF was sent.
    if (const auto cell = m_faults.spoiledCell;
        cell && *cell >= address && *cell < address + length) {
        m_image.set(*cell, static_cast<std::uint8_t>(~m_image.at(*cell)));
        log("write " + Hex(address) + ": byte " + Hex(*cell) + " not kept (fault)");
    }
    // A stored write marks the image unsaved and the session as having stored data, which END
    // turns into the write-session-ended flag.
    ++m_stats.stored;
    m_modified = true;
    m_storedInSession = true;
    log("write " + Hex(address));
    return std::vector<std::uint8_t>{kAck};
}

// Without a logger set, messages are discarded.
void SimulatedRadio::log(const std::string& text) const {
    if (m_log) {
        m_log(text);
    }
}

} // namespace kpt740::sim
