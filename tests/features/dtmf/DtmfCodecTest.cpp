/*
 * Tests the DTMF codec in both directions. SetCommDataByDTMF writes a DtmfSettings record into a
 * RadioImage and reports any value it cannot encode through an EncodeContext and its message sink.
 * GetCommDataByDTMF reads the image back into a record. The encode fixture first fills the whole
 * image with a sentinel, so a test can tell the bytes the encoder writes from the ones it leaves
 * alone. The decode fixture starts from a blank image holding the default encoding and changes
 * single bytes; random images and a round trip then check that whatever is decoded encodes again
 * to the same bytes.
 */
#include "features/dtmf/DtmfCodec.h"

#include "ImageHelpers.h"
#include "MessageHelpers.h"
#include "core/ImageRegions.h"
#include "core/Messages.h"
#include "core/RadioImage.h"

#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace kpt740 {
namespace {

using test::Bytes;

using ::testing::ElementsAreArray;

// Differs from every byte the default encoding writes, so a byte still holding it was left alone.
constexpr std::uint8_t kSentinel = 0xAA;
constexpr int kUnwritten = -1; // in an expected byte list: the encoder leaves the byte alone

// The count follows the digits, so the encoder sees a code whose length matches its text.
template <std::size_t N> void SetCode(DtmfCodeText<N>& code, const std::string& digits) {
    code.digits = digits;
    code.length = static_cast<std::int16_t>(digits.size());
}

// What the encoder must leave in `count` bytes from `first`, given the image's prior fill.
std::vector<std::uint8_t> Expected(const std::vector<int>& pattern, std::uint8_t fill) {
    std::vector<std::uint8_t> out;
    // A kUnwritten entry becomes the prior fill; for example {14, -1} with fill 0xAA yields {14,
    // 0xAA}.
    for (int b : pattern) {
        out.push_back(b == kUnwritten ? fill : static_cast<std::uint8_t>(b));
    }
    return out;
}

class DtmfEncodeTest : public ::testing::Test {
protected:
    // The last argument is kSize - 1, so the fill reaches the image's final byte.
    DtmfEncodeTest() { image.fill(0, RadioImage::kSize - 1, kSentinel); }

    // All encodes in one test share this context and sink, so the default test can check at its
    // end that no call raised a message.
    void Encode(const DtmfSettings& record) { SetCommDataByDTMF(record, image, context); }

    RadioImage image;
    RecordingMessageSink sink;
    // Declared after sink, so sink already exists when the context binds to it.
    EncodeContext context{sink};
};

TEST_F(DtmfEncodeTest, DefaultsGiveTheGoldenBytesAndLeaveUnwrittenBytesAlone) {
    const int U = kUnwritten;
    // Sixteen setting bytes at 736-751, then the kill and stun codes: seven packed digit bytes
    // each plus a count byte.
    const std::vector<int> settings = {
        14, 10, 0, 20, 20, 0, U, 0, 0, 0, U, U, U, 0, 20, 10, // 736-751
        U,  U,  U, U,  U,  U, U, 0,                           // kill code, count at 759
        U,  U,  U, U,  U,  U, U, 0,                           // stun code, count at 767
    };
    // A long code takes 16 bytes: twelve bytes of digits (24 digits, two per byte), its count at
    // offset 12, and three bytes the encoder leaves alone.
    std::vector<int> codeSlot(16, U);
    codeSlot[12] = 0; // digit count of an empty code
    // The two long codes at 832 and 848, the PTT-ID begin and end codes.
    std::vector<int> longCodes = codeSlot;
    longCodes.insert(longCodes.end(), codeSlot.begin(), codeSlot.end());
    // Sixteen memory codes of 16 bytes each, filling 1024-1279.
    std::vector<int> encodeCodes;
    for (int j = 0; j < 16; ++j) {
        encodeCodes.insert(encodeCodes.end(), codeSlot.begin(), codeSlot.end());
    }

    // Two passes, one over the sentinel and one over a blanked image; in both, bytes outside the
    // encoded fields must still hold the pass's fill afterwards.
    for (std::uint8_t fill : {kSentinel, std::uint8_t{0x00}}) {
        SCOPED_TRACE(static_cast<int>(fill));
        image.fill(0, RadioImage::kSize - 1, fill);
        if (fill == 0x00) {
            BlankImage(image); // the image a write really starts from
        }
        Encode(DefaultDtmfSettings());

        EXPECT_THAT(Bytes(image, 736, 32), ElementsAreArray(Expected(settings, fill)));
        EXPECT_THAT(Bytes(image, 832, 32), ElementsAreArray(Expected(longCodes, fill)));
        EXPECT_THAT(Bytes(image, 1024, 256), ElementsAreArray(Expected(encodeCodes, fill)));
        // The two DTMF settings of the option block are the option encoder's business.
        EXPECT_EQ(image.at(560), fill);
        EXPECT_EQ(image.at(562), fill);
    }
    // Checked after both passes, so neither encode may have raised a message.
    EXPECT_TRUE(context.ok());
    EXPECT_TRUE(sink.messages().empty());
}

enum class Block { M1, M2, M16, Begin, End, Kill, Stun };

// length may differ from digits.size(), to test counts that are too large or smaller than the
// text; packed is what must precede the count byte, and count is the value that byte must hold.
struct CodeCase {
    const char* what;
    Block block;
    std::string digits;
    std::int16_t length;
    std::vector<std::uint8_t> packed;
    std::uint8_t count;
};

TEST_F(DtmfEncodeTest, CodeBlocksArePackedTwoDigitsPerByteWithTheirCount) {
    // Examples: "123" with count 3 packs to 0x12, 0x30, since the missing fourth digit becomes a
    // zero low nibble; a count of 25 in a long code, or of 15 in the kill code, writes no digits
    // and a count of 0.
    const std::vector<CodeCase> cases = {
        {"star and hash", Block::M1, "12EF", 4, {0x12, 0xEF}, 4},
        {"odd count pads a low nibble", Block::M16, "123", 3, {0x12, 0x30}, 3},
        {"empty", Block::Begin, "", 0, {}, 0},
        {"count above 24 sends nothing", Block::End, "1234", 25, {}, 0},
        {"count above 14 in kill", Block::Kill, "1234", 15, {}, 0},
        {"full short code",
         Block::Stun,
         "ABCDEF01234567",
         14,
         {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67},
         14},
        {"full long code",
         Block::M2,
         "0123456789ABCDEF01234567",
         24,
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67},
         24},
        {"long code filled with zeros to its count", Block::M2, "12", 5, {0x12, 0x00, 0x00}, 5},
        {"only counted digits are sent", Block::Begin, "123456", 2, {0x12}, 2},
        {"trailing blanks are not digits", Block::End, "12  ", 2, {0x12}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled each case, so bytes from an earlier case cannot pass for this one's.
        image.fill(0, RadioImage::kSize - 1, kSentinel);
        DtmfSettings record = DefaultDtmfSettings();
        std::size_t base = 0;
        std::size_t countOffset = 12;
        auto put = [&](auto& code, std::size_t at) {
            code.digits = c.digits;
            code.length = c.length;
            base = at;
            // A 24-digit code keeps its count at base + 12; a 14-digit short code keeps it at base
            // + 7.
            countOffset = std::remove_reference_t<decltype(code)>::kDigits / 2;
        };
        switch (c.block) {
        case Block::M1:
            put(record.codes[0], 1024);
            break;
        case Block::M2:
            put(record.codes[1], 1040);
            break;
        case Block::M16:
            // Memory codes sit 16 bytes apart from 1024, so the sixteenth is at 1024 + 15 * 16 =
            // 1264.
            put(record.codes[15], 1264);
            break;
        case Block::Begin:
            put(record.pttIdBegin, 832);
            break;
        case Block::End:
            put(record.pttIdEnd, 848);
            break;
        case Block::Kill:
            put(record.killCode, 752);
            break;
        case Block::Stun:
            put(record.stunCode, 760);
            break;
        }
        Encode(record);

        // Every case here is encodable, so the shared context must stay ok throughout.
        ASSERT_TRUE(context.ok());
        EXPECT_EQ(image.at(base + countOffset), c.count);
        std::vector<std::uint8_t> expected = c.packed;
        // Digit bytes beyond the packed ones must keep the sentinel; for example "12" with count 2
        // expects 0x12 followed by eleven 0xAA bytes.
        expected.resize(countOffset, kSentinel);
        EXPECT_THAT(Bytes(image, base, countOffset), ElementsAreArray(expected));
    }
}

struct FieldCase {
    const char* what;
    std::function<void(DtmfSettings&)> change;
    std::size_t address;
    std::vector<std::uint8_t> bytes;
};

TEST_F(DtmfEncodeTest, OutOfRangeFieldsAreReplacedBeforeWriting) {
    const std::vector<FieldCase> cases = {
        {"separator 9", [](DtmfSettings& s) { s.separator = 9; }, 736, {14}},
        {"separator 16", [](DtmfSettings& s) { s.separator = 16; }, 736, {14}},
        {"separator A", [](DtmfSettings& s) { s.separator = 10; }, 736, {10}},
        {"group off", [](DtmfSettings& s) { s.groupCode = 255; }, 737, {0xFF}},
        {"group 9", [](DtmfSettings& s) { s.groupCode = 9; }, 737, {0xFF}},
        {"group #", [](DtmfSettings& s) { s.groupCode = 15; }, 737, {15}},
        {"decode response 3", [](DtmfSettings& s) { s.decodeResponse = 3; }, 738, {0}},
        {"decode response 2", [](DtmfSettings& s) { s.decodeResponse = 2; }, 738, {2}},
        {"first delay 251", [](DtmfSettings& s) { s.firstDigitDelay = 251; }, 740, {0}},
        {"first delay 250", [](DtmfSettings& s) { s.firstDigitDelay = 250; }, 740, {250}},
        {"own ID 7", [](DtmfSettings& s) { s.ownId = "7"; }, 743, {7, 0, 0}},
        {"own ID 456", [](DtmfSettings& s) { s.ownId = "456"; }, 743, {4, 5, 6}},
        {"own ID not numeric", [](DtmfSettings& s) { s.ownId = "ab"; }, 743, {0, 0, 0}},
        {"own ID never assigned",
         [](DtmfSettings& s) { s.ownId = FixedText<3>{}; },
         743,
         {0, 0, 0}},
        {"timing bytes",
         [](DtmfSettings& s) {
             // Bytes 739-741 are the pre-send delay, the default first-digit delay of 20, and the
             // reset time; the other three fields land at 749-751, which the next case checks.
             s.preSendDelay = 250;
             s.resetTime = 7;
             s.sideTone = 1;
             s.postSendDelay = 1;
             s.pauseTime = 75;
         },
         739,
         {250, 20, 7}},
        {"timing bytes after the ID",
         [](DtmfSettings& s) {
             s.sideTone = 1;
             s.postSendDelay = 1;
             s.pauseTime = 75;
         },
         749,
         {1, 1, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The image is not refilled between cases, but each case checks only bytes that every
        // encode rewrites.
        DtmfSettings record = DefaultDtmfSettings();
        c.change(record);
        Encode(record);
        ASSERT_TRUE(context.ok());
        EXPECT_THAT(Bytes(image, c.address, c.bytes.size()), ElementsAreArray(c.bytes));
    }
}

TEST_F(DtmfEncodeTest, ValuesThatCannotBeEncodedStopTheEncoderWithItsMessage) {
    const std::vector<std::pair<const char*, std::function<void(DtmfSettings&)>>> cases = {
        {"pre-send delay 256", [](DtmfSettings& s) { s.preSendDelay = 256; }},
        {"pause time -1", [](DtmfSettings& s) { s.pauseTime = -1; }},
        {"decode response -1", [](DtmfSettings& s) { s.decodeResponse = -1; }},
        {"own ID with a point", [](DtmfSettings& s) { s.ownId = "1.5"; }},
        {"own ID with a sign", [](DtmfSettings& s) { s.ownId = "-5"; }},
        {"digit not hexadecimal", [](DtmfSettings& s) { SetCode(s.codes[3], "12G4"); }},
        {"negative digit count", [](DtmfSettings& s) { s.pttIdEnd.length = -1; }},
        {"short code without digits for its count",
         [](DtmfSettings& s) {
             s.killCode.digits = "12";
             s.killCode.length = 5;
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        // A fresh sink and context per case, so each case expects exactly one message and no
        // failure carries into the fixture's context.
        RecordingMessageSink caseSink;
        EncodeContext caseContext(caseSink);
        DtmfSettings record = DefaultDtmfSettings();
        change(record);
        SetCommDataByDTMF(record, image, caseContext);
        EXPECT_FALSE(caseContext.ok());
        ASSERT_EQ(caseSink.messages().size(), 1u);
        // The message's first line names the failing encoder, and its English text must mention
        // DTMF on a later line.
        EXPECT_EQ(test::FirstLine(caseSink.messages()[0]), "SetCommDataByDTMFError");
        EXPECT_THAT(test::EnglishText(caseSink.messages()[0]), ::testing::HasSubstr("\nDTMF"));
    }
}

// ---- Decoding ---------------------------------------------------------------------------

class DtmfDecodeTest : public ::testing::Test {
protected:
    DtmfDecodeTest() {
        // Each case then alters single bytes of a valid default encoding.
        BlankImage(image);
        SetCommDataByDTMF(DefaultDtmfSettings(), image, context);
    }

    DtmfSettings Decode() const {
        // Decoding starts from defaults because fields stored outside the DTMF block are kept, as
        // the test below on those fields checks.
        DtmfSettings record = DefaultDtmfSettings();
        GetCommDataByDTMF(image, record);
        return record;
    }

    RadioImage image;
    NullMessageSink sink;
    EncodeContext context{sink};
};

struct ByteCase {
    std::size_t address;
    std::uint8_t byte;
    // A pointer to member lets one table check different int16 fields of the record.
    std::int16_t DtmfSettings::*member;
    std::int16_t expected;
};

TEST_F(DtmfDecodeTest, SettingBytesAreReadWithOutOfRangeValuesReplaced) {
    const std::vector<ByteCase> cases = {
        {736, 9, &DtmfSettings::separator, 14},
        {736, 0x0F, &DtmfSettings::separator, 15},
        {736, 0xFF, &DtmfSettings::separator, 14},
        {737, 0xFF, &DtmfSettings::groupCode, 255},
        {737, 3, &DtmfSettings::groupCode, 10},
        {737, 12, &DtmfSettings::groupCode, 12},
        {738, 5, &DtmfSettings::decodeResponse, 0},
        {738, 2, &DtmfSettings::decodeResponse, 2},
        {739, 200, &DtmfSettings::preSendDelay, 200},
        {740, 251, &DtmfSettings::firstDigitDelay, 0},
        {740, 250, &DtmfSettings::firstDigitDelay, 250},
        {741, 0xFF, &DtmfSettings::resetTime, 255},
        {749, 3, &DtmfSettings::sideTone, 3},
        {750, 0, &DtmfSettings::postSendDelay, 0},
        {751, 99, &DtmfSettings::pauseTime, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::uint8_t before = image.at(c.address);
        image.set(c.address, c.byte);
        EXPECT_EQ(Decode().*c.member, c.expected);
        // Restoring the byte keeps each case independent of the ones before it.
        image.set(c.address, before);
    }
}

TEST_F(DtmfDecodeTest, OwnIdIsTheDigitBytesOrZerosWhenAnyIsNotADigit) {
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases = {
        {{4, 5, 6}, "456"}, {{7, 0, 0}, "700"}, {{4, 10, 6}, "000"}, {{0xFF, 0xFF, 0xFF}, "000"}};
    for (const auto& [bytes, id] : cases) {
        // Each case writes all three ID bytes, so no restore is needed.
        image.write(743, bytes);
        EXPECT_EQ(Decode().ownId.raw(), id);
    }
}

TEST_F(DtmfDecodeTest, CodeBlocksReadTheirCountedDigits) {
    struct Case {
        const char* what;
        std::size_t base;
        std::size_t countOffset;
        std::vector<std::uint8_t> packed;
        std::uint8_t count;
        // Exactly one of the two getters returns a non-null code for each case.
        std::function<const LongDtmfCode*(const DtmfSettings&)> longCode;
        std::function<const ShortDtmfCode*(const DtmfSettings&)> shortCode;
        std::string digits;
    };
    // m(j) builds a getter for memory code j.
    auto m = [](std::size_t j) { return [j](const DtmfSettings& s) { return &s.codes[j]; }; };
    auto none = [](const DtmfSettings&) -> const ShortDtmfCode* { return nullptr; };
    auto noLong = [](const DtmfSettings&) -> const LongDtmfCode* { return nullptr; };
    const std::vector<Case> cases = {
        {"odd count", 1024, 12, {0x12, 0x3F}, 3, m(0), none, "123"},
        {"star and hash", 1264, 12, {0x12, 0xEF}, 4, m(15), none, "12EF"},
        {"blank memory", 1040, 12, {0xFF, 0xFF}, 0xFF, m(1), none, ""},
        {"count 25",
         832,
         12,
         {0x12},
         25,
         [](const DtmfSettings& s) { return &s.pttIdBegin; },
         none,
         ""},
        {"full 24 digits",
         848,
         12,
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67},
         24,
         [](const DtmfSettings& s) { return &s.pttIdEnd; },
         none,
         "0123456789ABCDEF01234567"},
        {"kill count 15",
         752,
         7,
         {0x12},
         15,
         noLong,
         [](const DtmfSettings& s) { return &s.killCode; },
         ""},
        {"full 14-digit stun",
         760,
         7,
         {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67},
         14,
         noLong,
         [](const DtmfSettings& s) { return &s.stunCode; },
         "ABCDEF01234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the packed bytes and the count change; later digit bytes keep the default encoding.
        image.write(c.base, c.packed);
        image.set(c.base + c.countOffset, c.count);
        const DtmfSettings record = Decode();
        std::string value;
        // Starts at -1 so that a length left unset would fail the check below.
        std::int16_t length = -1;
        if (const auto* code = c.longCode(record)) {
            value = code->digits.value();
            length = code->length;
        } else {
            value = c.shortCode(record)->digits.value();
            length = c.shortCode(record)->length;
        }
        EXPECT_EQ(value, c.digits);
        EXPECT_EQ(length, static_cast<std::int16_t>(c.digits.size()));
    }
}

TEST_F(DtmfDecodeTest, ShortDigitsEndWithANulSoTheFieldReadsBackExactly) {
    // raw() exposes the stored text buffer; after "123" the next character must be '\0' so that
    // the field holds exactly the counted digits.
    image.write(1024, std::vector<std::uint8_t>{0x12, 0x30});
    image.set(1024 + 12, 3);
    const std::string raw = Decode().codes[0].digits.raw();
    EXPECT_EQ(raw.substr(0, 4), std::string("123\0", 4));
}

TEST_F(DtmfDecodeTest, FieldsKeptOutsideTheBlockKeepTheirValues) {
    DtmfSettings record = DefaultDtmfSettings();
    record.ani = 1;
    record.sendTime = 5;
    record.pttIdMode = 2;
    // ani, sendTime and pttIdMode are not stored in the DTMF block, so decoding must leave them as
    // they were.
    GetCommDataByDTMF(image, record);
    EXPECT_EQ(record.ani, 1);
    EXPECT_EQ(record.sendTime, 5);
    EXPECT_EQ(record.pttIdMode, 2);
}

TEST_F(DtmfDecodeTest, AnyImageDecodesToCodesWithinTheirFields) {
    // A fixed seed makes the fifty random images the same on every run.
    std::mt19937 random(740);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 50; ++round) {
        for (std::size_t a = 0; a < RadioImage::kSize; ++a) {
            image.set(a, static_cast<std::uint8_t>(byte(random)));
        }
        DtmfSettings record = DefaultDtmfSettings();
        ASSERT_NO_THROW(GetCommDataByDTMF(image, record));
        for (const auto& code : record.codes) {
            EXPECT_GE(code.length, 0);
            EXPECT_LE(code.length, 24);
            EXPECT_EQ(code.digits.value().size(), static_cast<std::size_t>(code.length));
        }
        EXPECT_LE(record.killCode.length, 14);
        EXPECT_GE(record.separator, 10);
        EXPECT_LE(record.separator, 15);
        // Whatever was read encodes again.
        RadioImage again;
        SetCommDataByDTMF(record, again, context);
        ASSERT_TRUE(context.ok());
    }
}

// ---- Round trip -------------------------------------------------------------------------

DtmfSettings RichSettings() {
    // Code j takes min(j + 9, 24) digits, stepping through the hex digits by 7; for j = 0 that
    // gives "07E5C3A18", and j = 15 gives the full 24.
    DtmfSettings s = DefaultDtmfSettings();
    const std::string digits = "0123456789ABCDEF";
    for (std::size_t j = 0; j < s.codes.size(); ++j) {
        std::string code;
        for (std::size_t i = 0; i <= j + 8 && i < 24; ++i) {
            code.push_back(digits[(i * 7 + j) % 16]);
        }
        SetCode(s.codes[j], code);
    }
    // One memory code is left empty so the round trip also covers an empty code.
    SetCode(s.codes[4], "");
    SetCode(s.pttIdBegin, "123E456");
    SetCode(s.pttIdEnd, "E456");
    SetCode(s.killCode, "13579BDF02468A");
    SetCode(s.stunCode, "97531");
    s.ownId = "456";
    // Several fields are set at their limits: separator 15, group off (255) and delays of 250.
    s.separator = 15;
    s.groupCode = 255;
    s.decodeResponse = 2;
    s.firstDigitDelay = 250;
    s.preSendDelay = 1;
    s.resetTime = 250;
    s.postSendDelay = 250;
    s.pauseTime = 75;
    s.sideTone = 1;
    return s;
}

TEST(DtmfRoundTripTest, EncodeDecodeEncodeGivesIdenticalBytes) {
    NullMessageSink sink;
    EncodeContext context(sink);
    const DtmfSettings rich = RichSettings();

    RadioImage first;
    BlankImage(first);
    SetCommDataByDTMF(rich, first, context);

    DtmfSettings decoded = DefaultDtmfSettings();
    GetCommDataByDTMF(first, decoded);
    EXPECT_TRUE(SameDtmfSettings(decoded, rich));

    RadioImage second;
    // Both images are blanked, so bytes the encoder never writes match as well.
    BlankImage(second);
    SetCommDataByDTMF(decoded, second, context);
    ASSERT_TRUE(context.ok());
    // The decoded record equals the original, and re-encoding it reproduces the image byte for
    // byte.
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace kpt740
