/*
 * Tests the codec that moves OptionSettings, plus the DTMF ani and send time, into and out of a
 * RadioImage, along with the 61-byte stored form and SameOptionSettings. Encode wraps
 * SetCommDataByOption with a recording sink, so each test can check the image, the ok flag and the
 * messages together; GetCommDataByOption is called directly to decode. The checked layout puts the
 * password at 528-533, one byte per member at 544-569 with switch bits packed into 560 and 563,
 * and the welcome text at 992-998.
 */
#include "features/option/OptionCodec.h"

#include "ImageHelpers.h"
#include "MessageHelpers.h"
#include "core/RadioImage.h"
#include "core/StoredRecord.h"
#include "features/dtmf/DtmfSettings.h"
#include "features/option/OptionSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kpt740 {
namespace {

using test::Blank;
using test::Bytes;
using test::Text;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Every member the image holds set to a value that shows where it lands.
OptionSettings RichOptions() {
    OptionSettings s = DefaultOptionSettings();
    s.setting1702 = 2;
    s.setting1703 = 1;
    s.channelIndex = 201;
    s.setting1705 = 20;
    s.setting1707 = 2;
    s.setting1702Extra = 1;
    s.setting1709 = 4;
    s.setting1710 = 31;
    s.toneFrequency = 3;
    s.setting1712 = 30;
    s.setting1713 = 3;
    s.setting1714 = 1;
    s.setting1716 = 1;
    s.tailToneElimination = 0;
    s.busyMode = 2;
    s.functionOperation = 0;
    s.internalFunctionOperation = 1;
    s.initKey = 1;
    s.setting1718 = 2;
    s.setting1719 = 1;
    s.setting1706 = 25;
    s.setting1708 = 2;
    s.setting1715 = 1;
    s.welcomeText = "Hi  You";
    s.powerOnPasswordEnabled = 1;
    s.powerOnPassword = "123456";
    return s;
}

// Result of one encode: the image after the call, the context's ok flag and every message the sink
// recorded.
struct Encoded {
    RadioImage image;
    bool ok;
    std::vector<Message> messages;
};

// Only the two DTMF members that the option block stores are set; the rest keep their defaults.
DtmfSettings DtmfWith(std::int16_t ani, std::int16_t sendTime) {
    DtmfSettings dtmf;
    dtmf.ani = ani;
    dtmf.sendTime = sendTime;
    return dtmf;
}

// The image is taken by value, so the caller's copy is unchanged. The defaults of ani 0 and send
// time 1 are what the defaults test expects at byte 562.
Encoded Encode(const OptionSettings& s, std::int16_t ani = 0, std::int16_t sendTime = 1,
               RadioImage image = Blank()) {
    RecordingMessageSink sink;
    EncodeContext context(sink);
    SetCommDataByOption(s, DtmfWith(ani, sendTime), image, context);
    return {image, context.ok(), sink.messages()};
}

TEST(OptionSettingsTest, StoredFormOfTheDefaults) {
    const auto bytes = ToStoredBytes(DefaultOptionSettings());
    ASSERT_EQ(bytes.size(), 61u);
    // Of the 61 stored bytes, the first 46 are the numeric members, all zero by default, followed
    // by the seven welcome characters at 46-52.
    const std::vector<std::uint8_t> numbers(bytes.begin(), bytes.begin() + 46);
    EXPECT_EQ(numbers, std::vector<std::uint8_t>(46, 0));
    EXPECT_EQ(std::string(bytes.begin() + 46, bytes.begin() + 53), "Welcome");
    const std::vector<std::uint8_t> tail(bytes.begin() + 53, bytes.end());
    EXPECT_THAT(tail, ElementsAre(0, 0, 0, ' ', ' ', ' ', ' ', ' '));
}

TEST(OptionCodec, DefaultsEncodeTheWelcomeTextAnEmptyPasswordAndZeroOptions) {
    const Encoded e = Encode(DefaultOptionSettings(), 0, 1);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.messages.empty());
    EXPECT_EQ(Text(e.image, 992, 7), "Welcome");
    // The default password counts as empty, so its six bytes are all zero.
    EXPECT_THAT(Bytes(e.image, 528, 6), ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_THAT(Bytes(e.image, 544, 26),
                ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            /* 562: the DTMF send time */ 1, 0, 0, 0, 0, 0, 0, 0));
}

TEST(OptionCodec, EveryMemberLandsOnItsByteAndBytesNotListedStayAlone) {
    RadioImage marked = Blank();
    // Every byte from 520 to 1010 is marked with 0xAB, so any byte still 0xAB afterward was not
    // written by the encoder, such as 548, 566, 567 and 569 inside the block.
    marked.fill(520, 1010, 0xAB);
    const Encoded e = Encode(RichOptions(), 1, 5, marked);
    ASSERT_TRUE(e.ok);
    // 0x05 at 560 is setting1716 in bit 0 plus ANI in bit 2, and 0x0A at 563 is
    // internalFunctionOperation in bit 1 plus initKey in bit 3. Bytes 553, 554 and 557 are written
    // as zero even though RichOptions sets nothing for them.
    EXPECT_THAT(Bytes(e.image, 544, 26),
                ElementsAre(2, 1, 201, 20, 0xAB, 2, 1, 4, 31, 0, 0, 3, 30, 0, 3, 1,
                            /* 560 */ 0x05, 2, /* 562 */ 5, /* 563 */ 0x0A, 2, 1, 0xAB, 0xAB,
                            /* 568 */ 1, 0xAB));
    EXPECT_EQ(Text(e.image, 528, 6), "123456");
    EXPECT_THAT(Bytes(e.image, 992, 7), ElementsAre('H', 'i', ' ', ' ', 'Y', 'o', 'u'));
    // These are the bytes just before and after the password, the option block and the welcome
    // text, plus the end of the marked range. All of them must keep the marker.
    for (std::size_t a : {520u, 527u, 534u, 543u, 570u, 991u, 999u, 1010u}) {
        EXPECT_EQ(e.image.at(a), 0xAB) << a;
    }
}

TEST(OptionCodec, SwitchBitsCombine) {
    struct Case {
        std::int16_t s1716, tail, ani, function, internal, initKey;
        std::uint8_t byte560, byte563;
    };
    // Byte 560 holds setting1716 in bit 0, tail-tone elimination in bit 1 and ANI in bit 2. Byte
    // 563 holds functionOperation in bit 0, internalFunctionOperation in bit 1 and initKey in bit
    // 3. The first row sets all six, giving 0x07 and 0x0B.
    const std::vector<Case> cases = {
        {1, 1, 1, 1, 1, 1, 0x07, 0x0B},
        {0, 0, 1, 0, 0, 1, 0x04, 0x08},
        {0, 1, 0, 1, 0, 0, 0x02, 0x01},
        {1, 0, 0, 0, 1, 0, 0x01, 0x02},
    };
    for (const auto& c : cases) {
        OptionSettings s = DefaultOptionSettings();
        s.setting1716 = c.s1716;
        s.tailToneElimination = c.tail;
        s.functionOperation = c.function;
        s.internalFunctionOperation = c.internal;
        s.initKey = c.initKey;
        const Encoded e = Encode(s, c.ani);
        EXPECT_EQ(e.image.at(560), c.byte560);
        EXPECT_EQ(e.image.at(563), c.byte563);

        OptionSettings back;
        // Starting the DTMF record at 9 shows that decoding overwrites ani with the bit read from
        // byte 560.
        DtmfSettings dtmf = DtmfWith(9, 9);
        GetCommDataByOption(e.image, back, dtmf);
        EXPECT_EQ(back.setting1716, c.s1716);
        EXPECT_EQ(back.tailToneElimination, c.tail);
        EXPECT_EQ(dtmf.ani, c.ani);
        EXPECT_EQ(back.functionOperation, c.function);
        EXPECT_EQ(back.internalFunctionOperation, c.internal);
        EXPECT_EQ(back.initKey, c.initKey);
    }
}

TEST(OptionCodec, TextsAreTrimmedAndZeroFilled) {
    struct Case {
        std::string welcome;
        std::vector<std::uint8_t> welcomeBytes;
        std::string password;
        std::vector<std::uint8_t> passwordBytes;
    };
    // Trailing blanks are dropped and the field is padded with zeros, so an all-blank welcome
    // becomes seven zeros. An embedded NUL ends the text, so "Hi\0 You" keeps only "Hi".
    const std::vector<Case> cases = {
        {"Ab     ", {'A', 'b', 0, 0, 0, 0, 0}, std::string("123\0", 4), {'1', '2', '3', 0, 0, 0}},
        {"A b    ", {'A', ' ', 'b', 0, 0, 0, 0}, "12", {'1', '2', 0, 0, 0, 0}},
        {"       ", {0, 0, 0, 0, 0, 0, 0}, std::string(6, '\0'), {0, 0, 0, 0, 0, 0}},
        {std::string("Hi\0 You", 7),
         {'H', 'i', 0, 0, 0, 0, 0},
         "654321",
         {'6', '5', '4', '3', '2', '1'}},
    };
    for (const auto& c : cases) {
        OptionSettings s = DefaultOptionSettings();
        s.welcomeText = c.welcome;
        s.powerOnPassword = c.password;
        const Encoded e = Encode(s);
        ASSERT_TRUE(e.ok);
        EXPECT_THAT(Bytes(e.image, 992, 7), ElementsAreArray(c.welcomeBytes));
        EXPECT_THAT(Bytes(e.image, 528, 6), ElementsAreArray(c.passwordBytes));
    }
}

TEST(OptionCodec, TextsAreReadUpToTheirTerminator) {
    struct Case {
        std::vector<std::uint8_t> passwordBytes;
        std::string password; // raw 6-character field
        std::vector<std::uint8_t> welcomeBytes;
        std::string welcome; // raw 7-character field
    };
    // A zero or 0xFF byte ends a field. The decoder keeps the characters before it, puts a NUL in
    // its place and fills the rest of the raw field with blanks. For example, "123" followed by
    // zeros reads back as "123\0" plus two blanks, and a field with no terminator is read whole.
    const std::vector<Case> cases = {
        {{'1', '2', '3', 0, 0, 0},
         std::string("123\0  ", 6),
         {'W', 'e', 'l', 'c', 'o', 'm', 'e'},
         "Welcome"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         std::string("\0     ", 6),
         {'H', 'i', 0xFF, 'x', 'x', 'x', 'x'},
         std::string("Hi\0    ", 7)},
        {{'9', '8', '7', '6', '5', '4'},
         "987654",
         {0, 'x', 'x', 'x', 'x', 'x', 'x'},
         std::string("\0      ", 7)},
    };
    for (const auto& c : cases) {
        RadioImage image = Blank();
        image.write(528, c.passwordBytes);
        image.write(992, c.welcomeBytes);
        image.set(534, '7'); // the byte after the password is no part of it
        OptionSettings s = DefaultOptionSettings();
        DtmfSettings dtmf;
        GetCommDataByOption(image, s, dtmf);
        EXPECT_EQ(s.powerOnPassword.raw(), c.password);
        EXPECT_EQ(s.welcomeText.raw(), c.welcome);
    }
}

TEST(OptionCodec, DecoderStoresBytesAsReadExceptTheExtraList) {
    RadioImage image = Blank();
    image.set(544, 200);
    image.set(546, 250);
    // 5 is out of range for setting1702Extra, and the decoder stores 0 for it. The other list
    // bytes, like 200 and 250 here, are taken as they are.
    image.set(550, 5);
    // 0xFF at 561 comes back as busyMode 255, so this member gets no range check on read.
    image.set(561, 0xFF);
    image.set(562, 77);
    image.set(568, 3);
    OptionSettings s = RichOptions();
    DtmfSettings dtmf = DtmfWith(1, 1);
    dtmf.pttIdMode = 3;
    dtmf.separator = 13;
    GetCommDataByOption(image, s, dtmf);
    EXPECT_EQ(s.setting1702, 200);
    EXPECT_EQ(s.channelIndex, 250);
    EXPECT_EQ(s.setting1702Extra, 0);
    EXPECT_EQ(s.busyMode, 255);
    EXPECT_EQ(dtmf.sendTime, 77);
    EXPECT_EQ(dtmf.ani, 0);
    EXPECT_EQ(s.powerOnPasswordEnabled, 3);
    // Members the radio does not hold here keep their values.
    EXPECT_EQ(s.setting1706, 25);
    EXPECT_EQ(s.setting1708, 2);
    EXPECT_EQ(s.setting1715, 1);
    EXPECT_EQ(dtmf.pttIdMode, 3);
    EXPECT_EQ(dtmf.separator, 13);

    // A stored 1 is kept, so the replacement applies to 5 but not to 1.
    image.set(550, 1);
    GetCommDataByOption(image, s, dtmf);
    EXPECT_EQ(s.setting1702Extra, 1);
}

TEST(OptionCodec, RichRecordSurvivesEncodeDecodeEncode) {
    const OptionSettings original = RichOptions();
    const Encoded first = Encode(original, 1, 4);
    ASSERT_TRUE(first.ok);

    // The image holds no setting1706, setting1708 or setting1715, yet SameOptionSettings compares
    // them. They are therefore copied from the original before decoding.
    OptionSettings decoded = DefaultOptionSettings();
    decoded.setting1706 = original.setting1706;
    decoded.setting1708 = original.setting1708;
    decoded.setting1715 = original.setting1715;
    DtmfSettings dtmf;
    GetCommDataByOption(first.image, decoded, dtmf);
    EXPECT_TRUE(SameOptionSettings(decoded, original));
    EXPECT_EQ(dtmf.ani, 1);
    EXPECT_EQ(dtmf.sendTime, 4);

    // Encoding what was decoded must reproduce the first image byte for byte.
    const Encoded second = Encode(decoded, dtmf.ani, dtmf.sendTime);
    EXPECT_EQ(second.image, first.image);
}

TEST(OptionCodec, AValueThatDoesNotFitStopsTheEncoder) {
    struct Case {
        const char* what;
        void (*change)(OptionSettings&);
        std::int16_t ani;
        std::int16_t sendTime;
    };
    // Each case breaks one range. List members, the enable switch and the send time must fit a
    // byte (0-255), while switch bits and ANI must be 0 or 1.
    const std::vector<Case> cases = {
        {"negative list", [](OptionSettings& s) { s.setting1702 = -1; }, 0, 1},
        {"list above a byte", [](OptionSettings& s) { s.setting1719 = 256; }, 0, 1},
        {"enable switch", [](OptionSettings& s) { s.powerOnPasswordEnabled = 300; }, 0, 1},
        {"switch bit", [](OptionSettings& s) { s.tailToneElimination = 2; }, 0, 1},
        {"function bit", [](OptionSettings& s) { s.initKey = -1; }, 0, 1},
        {"DTMF ANI bit", [](OptionSettings&) {}, 2, 1},
        {"DTMF send time", [](OptionSettings&) {}, 0, 256},
    };
    for (const auto& c : cases) {
        OptionSettings s = DefaultOptionSettings();
        c.change(s);
        const Encoded e = Encode(s, c.ani, c.sendTime);
        EXPECT_FALSE(e.ok) << c.what;
        // Each failure yields exactly one message, headed SetCommDataByOptionError, whose English
        // text names the option block.
        ASSERT_EQ(e.messages.size(), 1u) << c.what;
        EXPECT_EQ(test::FirstLine(e.messages[0]), "SetCommDataByOptionError") << c.what;
        EXPECT_THAT(test::EnglishText(e.messages[0]), ::testing::HasSubstr("\nOptional features, "))
            << c.what;
    }
}

TEST(OptionCodec, BytesWrittenBeforeAFailureStay) {
    OptionSettings s = RichOptions();
    s.setting1718 = 999; // written after the first fourteen byte members
    const Encoded e = Encode(s);
    EXPECT_FALSE(e.ok);
    // Bytes written before the failing member, such as 544 and 561, keep their new values. The
    // failing member at 564 and the later welcome text stay as the blank image had them.
    EXPECT_EQ(e.image.at(544), 2);
    EXPECT_EQ(e.image.at(561), 2);
    EXPECT_EQ(e.image.at(564), 0x00); // the failing member
    EXPECT_EQ(e.image.at(992), 0x00); // the welcome text comes later
}

TEST(OptionCodec, DecoderTakesAnyImage) {
    // A fixed seed keeps the 50 random images the same on every run.
    std::mt19937 random(7401);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 50; ++round) {
        RadioImage image;
        for (std::size_t a = 0; a < RadioImage::kSize; ++a) {
            image.set(a, static_cast<std::uint8_t>(byte(random)));
        }
        OptionSettings s = DefaultOptionSettings();
        DtmfSettings dtmf;
        GetCommDataByOption(image, s, dtmf);
        // Only these two fields are narrowed on read: the extra list to 0 or 1, and ANI to a
        // single bit.
        EXPECT_LE(s.setting1702Extra, 1);
        EXPECT_LE(dtmf.ani, 1);
        // Whatever was read can be written again.
        EXPECT_TRUE(Encode(s, dtmf.ani, dtmf.sendTime).ok);
    }
}

TEST(OptionSettingsTest, SameComparesTextsByTheirValue) {
    const OptionSettings base = RichOptions();
    OptionSettings other = base;
    // A string built with an explicit length and the same characters compares equal.
    other.welcomeText = std::string("Hi  You", 7);
    EXPECT_TRUE(SameOptionSettings(base, other));

    OptionSettings a = DefaultOptionSettings();
    OptionSettings b = a;
    b.powerOnPassword = "      ";
    EXPECT_TRUE(SameOptionSettings(a, b)); // a lone NUL and blanks are both empty
    // The embedded NUL ends the text, so "123\0" equals "123", while "1234" differs by one
    // character.
    a.powerOnPassword = std::string("123\0", 4);
    b.powerOnPassword = "123";
    EXPECT_TRUE(SameOptionSettings(a, b));
    b.powerOnPassword = "1234";
    EXPECT_FALSE(SameOptionSettings(a, b));

    other = base;
    other.setting1715 = 0; // kept only in the file, compared all the same
    EXPECT_FALSE(SameOptionSettings(base, other));
}

} // namespace
} // namespace kpt740
