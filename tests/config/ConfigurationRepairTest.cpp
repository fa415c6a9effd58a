/*
 * Checks that RepairConfiguration turns configurations the encoder refuses into ones it accepts,
 * and leaves acceptable ones alone. Helpers build a default configuration, encode it into a blank
 * radio image while recording messages, and collect the stored bytes of the data file and the used
 * channel records. Each test spoils, garbles or randomizes a configuration, repairs it and encodes
 * it again. It then checks that a second repair finds nothing and that the stored bytes stay the
 * same. A table pairs each refused value with the encoder's message and the repair's before and
 * after text, and the report tests check grouping, wording per language and the line limit.
 */
#include "config/ConfigurationRepair.h"

#include "config/ConfigurationCodec.h"
#include "core/Identity.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace kpt740 {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every test starts from the band code and limits of a default-constructed Identity, so each spoil
// or decode changes a known baseline.
Configuration Default49() {
    const Identity identity;
    return DefaultConfiguration(identity.BandCode, identity.Limits);
}

// A memory channel in use at a valid frequency.
ChannelRecord MemoryChannel(int position) {
    // Every member the repair checks is set to a valid value here. A case that spoils one member
    // of this channel must therefore produce exactly one repair, as the table test asserts.
    ChannelRecord record = BlankChannel(position);
    record.InUse = 1;
    // Nine decimal characters, the same shape RandomValidConfiguration gives its frequencies.
    record.RxFrequency = "445000000";
    record.Offset = "000000000";
    record.PttIdCode = "12345";
    return record;
}

// The outcome of one encode pass: whether the context stayed ok, every message the sink recorded,
// and the written image.
struct Encoded {
    bool ok = false;
    std::vector<Message> messages;
    RadioImage image;
};

Encoded Encode(const Configuration& configuration) {
    // EncodeAll receives a copy, so the caller's configuration stays exactly as given, whatever
    // the encoder does with its argument.
    Configuration copy = configuration;
    Encoded out;
    // The image starts from the blank fill, so bytes no encoder writes keep the same values in
    // every run.
    BlankImage(out.image);
    RecordingMessageSink sink;
    EncodeContext context(sink);
    EncodeAll(copy, out.image, context);
    out.ok = context.ok();
    out.messages = sink.messages();
    return out;
}

// A message holds a variant. Localized text gives its English part, a literal string is returned
// as it stands, and any other alternative yields an empty string.
std::string English(const Message& message) {
    if (const auto* localized = std::get_if<LocalizedText>(&message.text)) {
        return localized->english;
    }
    if (const auto* literal = std::get_if<std::string>(&message.text)) {
        return *literal;
    }
    return {};
}

// The data file and channel file bytes of a configuration: what "byte for byte" means.
std::vector<std::uint8_t> StoredBytes(const Configuration& configuration) {
    // The data file bytes come first, then each channel record in use, in list order. Unused slots
    // never reach the comparison.
    std::vector<std::uint8_t> bytes = ToStoredBytes(configuration);
    for (const ChannelRecord& record : configuration.Channels.used()) {
        AppendStored(record, bytes);
    }
    return bytes;
}

Configuration Decoded(const RadioImage& image) {
    Configuration c = Default49();
    // The channel count is cleared before decoding, so the default's channels do not stand in the
    // list ahead of what DecodeAll reads.
    c.Channels.Count = 0;
    EmbeddedInfo info;
    DecodeAll(image, c, info);
    return c;
}

// ---- One case per kind of refused value -------------------------------------------------

struct RepairCase {
    // Shown by SCOPED_TRACE, so a failure names the case it came from.
    const char* what;
    // Changes the default configuration in a single place, because the test requires exactly one
    // repair per case.
    std::function<void(Configuration&)> spoil;
    // The encoder that refuses the spoiled value; empty for values an encoder would take but
    // not send as they stand.
    const char* encoder;
    // The English detail of the refusal and of the repair.
    const char* detail;
    // The value as the Repair records it, before and after the repair: quoted for strings, bare
    // for numbers, and empty when the record is removed.
    const char* before;
    const char* after;
};

const std::vector<RepairCase>& RepairCases() {
    // Built once and shared. The wording test takes entry 0, so the 5-Tone letter case must stay
    // first.
    static const std::vector<RepairCase> cases = {
        {"5-Tone list code with a letter that is no digit",
         [](Configuration& c) {
             // Clearing isEmpty makes the entry count as filled, so its digits are checked at all.
             c.FiveTone.codes[12].isEmpty = 0;
             // Only the letter is replaced with 0: "1G3" becomes "103", and the digit count of 3
             // stays valid.
             c.FiveTone.codes[12].digits = "1G3";
             c.FiveTone.codes[12].digitCount = 3;
         },
         "SetCommDataBy5Tone", "5-Tone code list, entry 12, Digits: 'G' is not a 5-Tone digit",
         "\"1G3\"", "\"103\""},
        {"5-Tone PTT ID count over 24",
         [](Configuration& c) {
             c.FiveTone.pttIdBegin.digits = "123";
             // The count is clamped to the record's capacity, 30 to 24, rather than to the three
             // digits present.
             c.FiveTone.pttIdBegin.digitCount = 30;
         },
         "SetCommDataBy5Tone",
         "5-Tone PTT ID begin code, Digit Count: 30 digits are more than the 24 the record holds",
         "30", "24"},
        {"5-Tone own ID shorter than its length",
         [](Configuration& c) {
             c.FiveTone.ownId = "12";
             // Here the length exceeds the digits present, so the repair shortens it to the 2
             // digits of "12", not to a capacity.
             c.FiveTone.ownIdLength = 5;
         },
         "SetCommDataBy5Tone", "5-Tone, Own ID Length: 5 is more than the 2 digits present", "5",
         "2"},
        {"5-Tone own ID with a letter",
         [](Configuration& c) {
             c.FiveTone.ownId = "12A45";
             c.FiveTone.ownIdLength = 5;
         },
         "SetCommDataBy5Tone", "5-Tone, Own ID: 'A' is not a digit 0-9", "\"12A45\"", "\"12045\""},
        {"5-Tone pause time over a byte", [](Configuration& c) { c.FiveTone.pauseTime = 300; },
         "SetCommDataBy5Tone", "5-Tone, Pause Time: 300 is outside 0-255", "300", "255"},
        {"5-Tone info code with an erased byte",
         [](Configuration& c) {
             // The literal is split in two because a \x escape takes every hex digit after it;
             // "\xFF1" would be read as a single escape.
             c.FiveTone.infoCodes[2].digits = std::string("\xFF"
                                                          "1");
             c.FiveTone.infoCodes[2].digitCount = 2;
         },
         "SetCommDataBy5Tone", "5-Tone info code 3, Digits: '\\xFF' is not a 5-Tone digit",
         "\"\\xFF1\"", "\"01\""},
        {"DTMF code count over its field",
         [](Configuration& c) {
             c.Dtmf.codes[4].digits = "123";
             // The encoder column is empty, so Encode is expected to succeed even with this count.
             // Only the repair names the value.
             c.Dtmf.codes[4].length = 30;
         },
         "", "DTMF code M5, Digit Count: 30 digits are more than the 24 the record holds", "30",
         "24"},
        {"DTMF kill code counting more digits than it holds",
         [](Configuration& c) {
             c.Dtmf.killCode.digits = "12";
             // The same check as the 5-Tone own ID: a count of 10 with 2 digits present is cut to
             // 2.
             c.Dtmf.killCode.length = 10;
         },
         "SetCommDataByDTMF",
         "DTMF remote kill code, Digit Count: 10 is more than the 2 digits present", "10", "2"},
        {"DTMF code with a character that is no DTMF digit",
         [](Configuration& c) {
             c.Dtmf.pttIdEnd.digits = "1XE";
             // The expected before text shows the E of "1XE" as '*', and only the X is replaced:
             // "1X*" becomes "10*".
             c.Dtmf.pttIdEnd.length = 3;
         },
         "SetCommDataByDTMF", "DTMF PTT ID end code, Digits: 'X' is not a DTMF digit", "\"1X*\"",
         "\"10*\""},
        {"DTMF own ID with a decimal point", [](Configuration& c) { c.Dtmf.ownId = "1.5"; },
         "SetCommDataByDTMF", "DTMF, Own ID: '.' is not a digit 0-9", "\"1.5\"", "\"105\""},
        {"DTMF negative decode response", [](Configuration& c) { c.Dtmf.decodeResponse = -3; },
         "SetCommDataByDTMF", "DTMF, Decode Response: -3 is outside 0-255", "-3", "0"},
        {"DTMF negative digit count", [](Configuration& c) { c.Dtmf.stunCode.length = -1; },
         "SetCommDataByDTMF", "DTMF remote stun code, Digit Count: -1 is outside 0-255", "-1", "0"},
        {"option list over a byte", [](Configuration& c) { c.Option.setting1705 = 300; },
         "SetCommDataByOption", "Optional features, Squelch Level: 300 is outside 0-255", "300",
         "255"},
        {"option switch outside its bit", [](Configuration& c) { c.Option.initKey = 2; },
         "SetCommDataByOption", "Optional features, Initialize Key: 2 is outside 0-1", "2", "1"},
        {"DTMF ANI switch outside its bit", [](Configuration& c) { c.Dtmf.ani = -4; },
         "SetCommDataByOption", "Optional features, DTMF ANI: -4 is outside 0-1", "-4", "0"},
        {"power-on password with letters",
         [](Configuration& c) { c.Option.powerOnPassword = "12ab"; }, "",
         "Optional features, Power-on Password: 'a' is not a digit 0-9", "\"12ab\"", "\"1200\""},
        {"channel step over a byte", [](Configuration& c) { c.Channels.Slots[0].StepIndex = 999; },
         "SetCommDataByFrequency", "Channel VFO, Step: 999 is outside 0-255", "999", "255"},
        {"channel switch that spills over its byte",
         [](Configuration& c) {
             // The channel is appended at position 13 and reported as "Channel 12". Likewise
             // position 1 below is reported as "Channel 0" and slot 0 as "Channel VFO".
             c.Channels.append(MemoryChannel(13));
             // A switch that holds 0 or 1 is clamped to its top value: 5 becomes 1.
             c.Channels.find(13)->PttIdDecode = 5;
         },
         "SetCommDataByFrequency", "Channel 12, PTT ID Decode: 5 is outside 0-1", "5", "1"},
        {"channel DCS code below zero",
         [](Configuration& c) { c.Channels.Slots[0].EncodeToneDcs = -5; }, "SetCommDataByFrequency",
         "Channel VFO, Encode DCS Code: -5 is outside 0-511", "-5", "0"},
        {"channel frequency with a decimal point",
         [](Configuration& c) { c.Channels.Slots[0].RxFrequency = "445.5"; },
         "SetCommDataByFrequency", "Channel VFO, RX Freq: '.' is not a digit 0-9 or A-F",
         "\"445.5\"", "\"44505\""},
        {"channel offset of blanks", [](Configuration& c) { c.Channels.Slots[0].Offset = ""; },
         "SetCommDataByFrequency", "Channel VFO, Offset: ' ' is not a digit 0-9 or A-F",
         "\"        \"", "\"00000000\""},
        {"channel PTT ID code with a letter beyond F",
         [](Configuration& c) {
             // PTT ID codes allow the hex letters A-F, so only a letter past F is refused: "1Z"
             // becomes "10".
             c.Channels.append(MemoryChannel(1));
             c.Channels.find(1)->PttIdCode = "1Z";
         },
         "SetCommDataByFrequency", "Channel 0, PTT ID Code: 'Z' is not a digit 0-9 or A-F",
         "\"1Z\"", "\"10\""},
        {"channel record naming no position",
         [](Configuration& c) {
             // Position 250 lies outside 1-203. The record sits after slot 0 and is reported as
             // record 2, and its after text is empty because the channel is removed.
             ChannelRecord record = MemoryChannel(1);
             record.Position = 250;
             c.Channels.append(record);
         },
         "SetCommDataByFrequency",
         "Channel file, record 2, Position: 250 is not a channel position (1-203)", "250", ""},
        {"book call ID that is not a number", [](Configuration& c) { c.Book[7].callId = "12A"; },
         "", "Communication book, entry 7, Call ID: \"12A\" is not a number", "\"12A\"", "\"\""},
    };
    return cases;
}

TEST(ConfigurationRepair, EachRefusedValueIsNamedByItsEncoderAndRepaired) {
    // Each case starts again from a fresh default, so the cases do not affect one another.
    for (const RepairCase& c : RepairCases()) {
        SCOPED_TRACE(c.what);
        Configuration configuration = Default49();
        c.spoil(configuration);

        const Encoded before = Encode(configuration);
        // An empty encoder name marks a value the encoder accepts, so only the repair half of the
        // case applies.
        if (*c.encoder != '\0') {
            ASSERT_FALSE(before.ok);
            ASSERT_EQ(before.messages.size(), 1u);
            // The refusal reads as the encoder name with "Error" appended, a line break, then the
            // same detail the repair describes.
            EXPECT_EQ(English(before.messages[0]), std::string(c.encoder) + "Error\n" + c.detail);
        } else {
            EXPECT_TRUE(before.ok);
        }

        const std::vector<Repair> repairs = RepairConfiguration(configuration);
        ASSERT_EQ(repairs.size(), 1u);
        // Language 1 is English, the same number the report tests use for the English lines.
        EXPECT_EQ(DescribeProblem(repairs[0].problem, 1), c.detail);
        EXPECT_EQ(repairs[0].before, c.before);
        EXPECT_EQ(repairs[0].after, c.after);

        // After the repair the encoder must accept the configuration. Repairing again must change
        // nothing, and the stored bytes must stay exactly as they were after the first repair.
        EXPECT_TRUE(Encode(configuration).ok);
        const std::vector<std::uint8_t> repaired = StoredBytes(configuration);
        EXPECT_TRUE(RepairConfiguration(configuration).empty());
        EXPECT_EQ(StoredBytes(configuration), repaired);
    }
}

TEST(ConfigurationRepair, RefusalDetailIsWordedInEveryLanguageBelowTheEncoderName) {
    Configuration configuration = Default49();
    // Uses case 0, the 5-Tone letter, so every language's detail quotes 'G' and entry 12.
    RepairCases()[0].spoil(configuration);
    const Encoded encoded = Encode(configuration);
    ASSERT_EQ(encoded.messages.size(), 1u);
    // std::get throws if the message holds no LocalizedText, so a plain-string refusal fails this
    // test.
    const auto& text = std::get<LocalizedText>(encoded.messages[0].text);
    EXPECT_EQ(text.english,
              "SetCommDataBy5ToneError\n5-Tone code list, entry 12, Digits: 'G' is not a 5-Tone "
              "digit");
    EXPECT_EQ(text.simplified,
              "SetCommDataBy5ToneError\n五音编码列表，第 12 项，数字：“G”不是五音数字");
    EXPECT_EQ(text.traditional,
              "SetCommDataBy5ToneError\n五音編碼列表，第 12 項，數字：「G」不是五音數字");
}

// Two records share position 5, and only the second carries a bad step. Exactly one repair shows
// that records are checked one by one, not merged by position.
TEST(ConfigurationRepair, ChannelsWithTheSamePositionAreRepairedEachOnItsOwn) {
    Configuration configuration = Default49();
    ChannelRecord record = MemoryChannel(5);
    configuration.Channels.append(record);
    record.StepIndex = 400;
    configuration.Channels.append(record);
    const auto repairs = RepairConfiguration(configuration);
    ASSERT_EQ(repairs.size(), 1u);
    // The second copy sits in slot 2 after slot 0 and the first copy, and its step of 400 is
    // clamped to 255.
    EXPECT_EQ(configuration.Channels.Slots[2].StepIndex, 255);
    EXPECT_TRUE(Encode(configuration).ok);
}

// ---- Whole images and whole files ---------------------------------------------------------

// Decodes, repairs and encodes; a repaired configuration needs no second repair.
void ExpectWritableAfterRepair(const RadioImage& image, const std::string& what) {
    // Decoding goes through Decoded, so channels come only from the image.
    Configuration c = Decoded(image);
    RepairConfiguration(c);
    const Encoded encoded = Encode(c);
    ASSERT_TRUE(encoded.ok) << what << ": "
                            << (encoded.messages.empty() ? "" : English(encoded.messages[0]));
    // Taken after the first repair, so the second repair has to leave these bytes alone.
    const auto bytes = StoredBytes(c);
    EXPECT_TRUE(RepairConfiguration(c).empty()) << what;
    EXPECT_EQ(StoredBytes(c), bytes) << what;
}

// Memory is erased from address 256 onward, while the lower addresses keep the blank fill.
TEST(ConfigurationRepair, ErasedRadioMemoryIsRepairedAndWrites) {
    RadioImage image;
    BlankImage(image);
    image.fill(256, RadioImage::kSize - 1, 0xFF);
    Configuration c = Decoded(image);
    // Decoding erased memory alone yields values the encoder refuses.
    EXPECT_FALSE(Encode(c).ok); // what the program could not write back before
    const auto repairs = RepairConfiguration(c);
    EXPECT_FALSE(repairs.empty());
    EXPECT_TRUE(Encode(c).ok);

    // In the English report, all 128 book entries with the same fault share one line through range
    // grouping.
    const auto lines = RepairReportLines(repairs, 1);
    EXPECT_THAT(lines,
                ::testing::Contains(
                    "Communication book, entries 0-127, Call ID: is not a number. Repaired."));
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("5-Tone, Own ID Length: 255")));
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("5-Tone PTT ID begin code, Digit Count")));
    ExpectWritableAfterRepair(image, "erased memory");
}

TEST(ConfigurationRepair, RandomAndPatternedImagesAllWriteAfterRepair) {
    RadioImage patterned;
    for (std::size_t a = 0; a < RadioImage::kSize; ++a) {
        // Each byte is (a*7 + a/256) & 0xFF. For example, address 300 gives (2100 + 1) & 0xFF =
        // 53, so the values shift every 256 bytes.
        patterned.set(a, static_cast<std::uint8_t>((a * 7 + a / 256) & 0xFF));
    }
    ExpectWritableAfterRepair(patterned, "patterned image");

    // A fixed seed makes every round reproducible from its round number.
    std::mt19937 random(740);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 400; ++round) {
        RadioImage image;
        BlankImage(image);
        // The four fills take turns: fully random, small values, mostly erased, and blank with
        // scattered hits.
        const int kind = round % 4;
        // The first 16 bytes keep the blank fill in every round.
        for (std::size_t a = 16; a < RadioImage::kSize; ++a) {
            int value = byte(random);
            if (kind == 1) {
                value %= 16; // small values: many fields valid, some not
            } else if (kind == 2 && value < 128) {
                value = 0xFF; // mostly erased memory
            } else if (kind == 3) {
                // Draws below 200 keep the blank byte, so about 56 of every 256 draws change a
                // byte.
                value = value < 200 ? image.at(a) : value; // the blank fill with a few bytes hit
            }
            image.set(a, static_cast<std::uint8_t>(value));
        }
        ExpectWritableAfterRepair(image, "random image " + std::to_string(round));
        // An ASSERT in the helper only ends the helper, so this check stops the remaining rounds
        // after the first fatal failure.
        if (HasFatalFailure()) {
            return;
        }
    }
}

// A garbled data file and channel file: any bytes in every member.
Configuration GarbledConfiguration(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    // special 1 keeps values 0-3, special 2 writes 0xFF throughout, and 0 keeps any byte.
    auto fill = [&](std::vector<std::uint8_t>& bytes, int special) {
        for (auto& b : bytes) {
            const int value = byte(random);
            b = static_cast<std::uint8_t>(special == 1 ? value % 4 : special == 2 ? 0xFF : value);
        }
    };
    Configuration c = Default49();
    // The buffer is exactly the stored size, so ReadStored has precisely one configuration's bytes
    // to read.
    std::vector<std::uint8_t> bytes(StoredSize<Configuration>());
    // The mode is chosen once, so the data file and every channel record are garbled the same way.
    const int special = byte(random) % 3;
    fill(bytes, special);
    std::span<const std::uint8_t> in(bytes);
    EXPECT_TRUE(ReadStored(in, c));
    // The count runs from 0 to kChannelSlots inclusive, so an empty channel file is also tried.
    c.Channels.Count = static_cast<std::int16_t>(byte(random) % (kChannelSlots + 1));
    for (ChannelRecord& record : c.Channels.used()) {
        std::vector<std::uint8_t> channel(StoredSize<ChannelRecord>());
        fill(channel, special);
        std::span<const std::uint8_t> channelIn(channel);
        EXPECT_TRUE(ReadStored(channelIn, record));
        // About half the records get a position in 1..kChannelSlots; the rest keep whatever the
        // garbled bytes gave.
        if (byte(random) % 2 == 0) {
            record.Position = static_cast<std::int16_t>(1 + byte(random) % kChannelSlots);
        }
    }
    return c;
}

TEST(ConfigurationRepair, GarbledFilesAllWriteAfterRepair) {
    std::mt19937 random(8586);
    for (int round = 0; round < 150; ++round) {
        Configuration c = GarbledConfiguration(random);
        RepairConfiguration(c);
        const Encoded encoded = Encode(c);
        // ASSERT stops at the first round that still fails, naming the round and the first
        // message.
        ASSERT_TRUE(encoded.ok) << "round " << round << ": "
                                << (encoded.messages.empty() ? "" : English(encoded.messages[0]));
        const auto bytes = StoredBytes(c);
        ASSERT_TRUE(RepairConfiguration(c).empty()) << "round " << round;
        ASSERT_EQ(StoredBytes(c), bytes) << "round " << round;
    }
}

// ---- Valid configurations are left alone ---------------------------------------------------

// A configuration as the dialogs build it: every member within what its editor stores.
Configuration RandomValidConfiguration(std::mt19937& random) {
    // Both bounds are inclusive, as std::uniform_int_distribution takes them.
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Builds count characters drawn uniformly from the alphabet, so a count of 0 gives an empty
    // string.
    auto digits = [&](std::string_view alphabet, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text.push_back(
                alphabet[static_cast<std::size_t>(pick(0, static_cast<int>(alphabet.size()) - 1))]);
        }
        return text;
    };
    constexpr std::string_view kDecimal = "0123456789";
    constexpr std::string_view kHex = "0123456789ABCDEF";
    // Name characters, including a space and punctuation, so names with those characters are also
    // kept by the repair.
    constexpr std::string_view kPrintable = "ABCXYZ abc019-_.";
    auto i16 = [](int value) { return static_cast<std::int16_t>(value); };
    auto u8 = [](int value) { return static_cast<std::uint8_t>(value); };

    Configuration c = Default49();
    // Positions 1..kChannelSlots are shuffled and taken in order, so no two channels share a
    // position.
    std::vector<int> positions(kChannelSlots);
    std::iota(positions.begin(), positions.end(), 1);
    std::shuffle(positions.begin(), positions.end(), random);
    // At least one channel, up to every slot.
    c.Channels.Count = i16(pick(1, kChannelSlots));
    for (int i = 0; i < c.Channels.Count; ++i) {
        ChannelRecord& r = c.Channels.Slots[static_cast<std::size_t>(i)];
        r = BlankChannel(positions[static_cast<std::size_t>(i)]);
        r.InUse = 1;
        r.ScanSkip = i16(pick(0, 1));
        // Nine characters, ending in 0 or 5.
        r.RxFrequency = digits(kDecimal, 8) + (pick(0, 1) == 0 ? "0" : "5");
        r.Offset = digits(kDecimal, 9);
        r.Name = digits(kPrintable, pick(0, 7));
        r.StepIndex = i16(pick(0, 9));
        r.TxInhibit = i16(pick(0, 1));
        r.Bandwidth = i16(pick(0, 2));
        r.EncodeToneInverted = i16(pick(0, 1));
        r.ShiftDirection = i16(pick(0, 2));
        r.TxPower = i16(pick(0, 2));
        r.Talkaround = i16(pick(0, 1));
        r.DecodeToneInverted = i16(pick(0, 1));
        r.Compander = i16(pick(0, 1));
        r.EncodeToneType = i16(pick(0, 2));
        r.DecodeToneType = i16(pick(0, 2));
        r.EncodeToneCtcss = i16(pick(0, 50));
        r.DecodeToneCtcss = i16(pick(0, 50));
        r.EncodeToneDcs = i16(pick(0, 511));
        r.DecodeToneDcs = i16(pick(0, 511));
        r.Signalling = i16(pick(0, 3));
        r.TwoToneEntry = i16(pick(0, 31));
        r.FiveToneEntry = i16(pick(0, 99));
        r.Reverse = i16(pick(0, 1));
        r.Scrambler = i16(pick(0, 8));
        r.DtmfPttId = i16(pick(0, 3));
        r.FiveTonePttId = i16(pick(0, 3));
        r.SquelchMode = i16(pick(0, 2));
        r.DtmfCode = i16(pick(0, 15));
        r.BusyLock = i16(pick(0, 1));
        r.PttIdDecode = i16(pick(0, 1));
        r.PttIdCode = digits(kDecimal, 5);
    }

    OptionSettings& o = c.Option;
    // These option members are drawn from 0-20.
    for (std::int16_t* member : {&o.setting1702, &o.setting1703, &o.channelIndex, &o.setting1705,
                                 &o.setting1707, &o.setting1709, &o.setting1710, &o.setting1712,
                                 &o.setting1713, &o.setting1718, &o.setting1706}) {
        *member = i16(pick(0, 20));
    }
    // These option switches are drawn from 0-1, as their bits hold.
    for (std::int16_t* member :
         {&o.setting1702Extra, &o.setting1714, &o.setting1716, &o.tailToneElimination,
          &o.functionOperation, &o.internalFunctionOperation, &o.initKey, &o.setting1719,
          &o.powerOnPasswordEnabled, &o.setting1715}) {
        *member = i16(pick(0, 1));
    }
    o.welcomeText = digits(kPrintable, 7);
    const int passwordLength = pick(0, 6);
    // A password shorter than six digits is followed by one NUL character. A six-digit password
    // has none.
    o.powerOnPassword =
        digits(kDecimal, passwordLength) + std::string(passwordLength < 6 ? 1 : 0, '\0');

    DtmfSettings& d = c.Dtmf;
    auto dtmfCode = [&](auto& code) {
        // The longest code is the kDigits of the code's own type, and the length always equals the
        // digits drawn.
        const int n = pick(0, static_cast<int>(std::remove_cvref_t<decltype(code)>::kDigits));
        code.digits = digits(kHex, n);
        code.length = i16(n);
    };
    for (auto& code : d.codes) {
        dtmfCode(code);
    }
    dtmfCode(d.pttIdBegin);
    dtmfCode(d.pttIdEnd);
    dtmfCode(d.killCode);
    dtmfCode(d.stunCode);
    d.ani = i16(pick(0, 1));
    d.sendTime = i16(pick(0, 5));
    d.ownId = digits(kDecimal, 3);
    d.separator = i16(pick(10, 15));
    // The group code is either 9 or a value from 10-15.
    d.groupCode = pick(0, 1) == 0 ? i16(9) : i16(pick(10, 15));
    d.decodeResponse = i16(pick(0, 2));
    d.firstDigitDelay = i16(pick(0, 250));
    d.preSendDelay = i16(pick(1, 250));
    d.resetTime = i16(pick(0, 250));
    d.postSendDelay = i16(pick(1, 250));
    d.pauseTime = i16(pick(0, 75));
    d.sideTone = i16(pick(0, 1));

    FiveToneSettings& f = c.FiveTone;
    const bool hasOwnId = pick(0, 1) == 1;
    f.ownId = hasOwnId ? digits(kDecimal, 5) : std::string();
    // The length always matches the digits present: 5 with an own ID, 0 without. A mismatch would
    // be repaired, as the own ID case in the table shows.
    f.ownIdLength = hasOwnId ? 5 : 0;
    f.standard = u8(pick(0, 13));
    f.toneDuration = u8(pick(3, 10));
    f.firstDigitDelay = i16(pick(1, 255));
    f.pauseTime = i16(pick(0, 255));
    f.pauseDigit = i16(pick(0, 1) == 0 ? 0 : 11);
    f.sideTone = i16(pick(0, 1));
    f.aniSeparator = i16(pick(10, 15));
    for (auto& info : f.infoCodes) {
        const int n = pick(0, 12);
        info.digits = digits(kHex, n);
        info.digitCount = u8(n);
        info.decodeFunction = u8(pick(0, 6));
    }
    auto code = [&](FiveToneCode& entry, int maxDigits) {
        const int n = pick(0, maxDigits);
        entry.digits = digits(kHex, n);
        entry.digitCount = u8(n);
        // An entry with no digits is marked empty, and any other entry is not. This keeps the
        // digit check consistent with isEmpty.
        entry.isEmpty = i16(n == 0 ? 1 : 0);
        entry.toneDuration = u8(pick(3, 10));
        entry.name = digits(kPrintable, pick(0, 7));
    };
    // PTT ID codes stay within the 24 digits the record holds, while list entries may reach 40.
    code(f.pttIdBegin, 24);
    code(f.pttIdEnd, 24);
    for (auto& entry : f.codes) {
        code(entry, 40);
    }
    c.decodeTime = u8(pick(0, 200));

    for (auto& entry : c.Book) {
        const int n = pick(0, 5);
        // A call ID shorter than five digits ends in a NUL character. A five-digit one fills the
        // field with none.
        entry.callId = digits(kDecimal, n) + (n < 5 ? std::string(1, '\0') : "");
        entry.name = digits(kPrintable, pick(0, 7));
    }
    return c;
}

TEST(ConfigurationRepair, ValidConfigurationsAreLeftByteForByte) {
    std::mt19937 random(2024);
    for (int round = 0; round < 200; ++round) {
        Configuration c = RandomValidConfiguration(random);
        // A generated configuration must encode first, or the test would not be checking a valid
        // configuration.
        ASSERT_TRUE(Encode(c).ok) << "round " << round;
        const auto before = StoredBytes(c);
        ASSERT_TRUE(RepairConfiguration(c).empty()) << "round " << round;
        ASSERT_EQ(StoredBytes(c), before) << "round " << round;
    }
    // The default configuration alone must also need no repair.
    Configuration defaults = Default49();
    EXPECT_TRUE(RepairConfiguration(defaults).empty());
}

// ---- The report --------------------------------------------------------------------------

TEST(ConfigurationRepair, ReportGroupsNeighboursAndStopsAtItsLineLimit) {
    std::vector<Repair> repairs;
    for (int n = 3; n < 6; ++n) {
        // Entries 3, 4 and 5 carry the same fault on the same field, so the report merges them
        // into "entries 3-5".
        repairs.push_back({{{RecordKind::BookEntry, n, FieldKind::CallId},
                            ProblemKind::NotANumber,
                            "\"x\"",
                            0,
                            0},
                           "\"x\"",
                           "\"\""});
    }
    // A channel problem at position 203 is worded "Channel VFO".
    repairs.push_back(
        {{{RecordKind::Channel, 203, FieldKind::Step}, ProblemKind::OutOfRange, "300", 0, 255},
         "300",
         "255"});
    // Slot entry 4 is reported as "record 5". NoSuchPosition with an empty after text is worded as
    // the removal of the channel rather than as a before and after.
    repairs.push_back({{{RecordKind::ChannelSlot, 4, FieldKind::Position},
                        ProblemKind::NoSuchPosition,
                        "0",
                        1,
                        203},
                       "0",
                       ""});

    EXPECT_THAT(RepairReportLines(repairs, 1),
                ::testing::ElementsAre(
                    "Communication book, entries 3-5, Call ID: is not a number. Repaired.",
                    "Channel VFO, Step: 300 is outside 0-255. Was 300, now 255.",
                    "Channel file, record 5, Position: 0 is not a channel position (1-203). The "
                    "channel was removed."));
    // Language 2 gives the Simplified Chinese wording and language 3 the Traditional.
    EXPECT_THAT(RepairReportLines(repairs, 2),
                ::testing::ElementsAre("通信簿，第 3-5 项，呼叫ID：不是数字。已修复。",
                                       "信道 VFO，步进：300超出0-255的范围。原为300，现为255。",
                                       "信道文件，第 5 条记录，位置：0不是有效的信道位置(1-203)。"
                                       "该信道已删除。"));
    EXPECT_THAT(RepairReportLines(repairs, 3),
                ::testing::ElementsAre(StartsWith("通訊錄，第 3-5 項"), StartsWith("頻道 VFO"),
                                       HasSubstr("該頻道已刪除")));
    // With a limit of 2, the three lines become one kept line plus a summary counting the other 2,
    // so the summary is one of the 2 lines.
    EXPECT_THAT(RepairReportLines(repairs, 1, 2),
                ::testing::ElementsAre(StartsWith("Communication book"), "... and 2 more."));
}

TEST(ConfigurationRepair, EveryMemberHasItsOwnNameInEveryLanguage) {
    // Every FieldKind from 0 up to CallId is visited, in every language 1-3.
    for (int field = 0; field <= static_cast<int>(FieldKind::CallId); ++field) {
        for (int language = 1; language <= 3; ++language) {
            const std::string name = FieldName(static_cast<FieldKind>(field), language);
            EXPECT_FALSE(name.empty()) << field;
            // Field 0 is Position. Any other field whose name equals Position's is taken as having
            // no entry in the name table.
            const bool sameAsPosition =
                field != 0 && name == FieldName(FieldKind::Position, language);
            EXPECT_FALSE(sameAsPosition) << field << " has no entry in the name table";
        }
    }
}

TEST(ConfigurationRepair, BookFromAFileIsRepairedAlone) {
    // The book is repaired without a configuration, through RepairCommBook.
    CommBook book = DefaultCommBook();
    book[0].callId = "123";
    // A call ID of five erased bytes, and one with spaces between digits, are both refused, while
    // "123" is kept.
    book[1].callId = std::string(5, '\xFF');
    book[2].callId = " 4 5";
    const auto repairs = RepairCommBook(book);
    ASSERT_EQ(repairs.size(), 2u);
    // Repairs come in entry order and name only the two faulty entries. Each faulty call ID is
    // cleared to an empty string.
    EXPECT_EQ(repairs[0].problem.where.entry, 1);
    EXPECT_EQ(repairs[1].problem.where.entry, 2);
    EXPECT_EQ(book[0].callId.value(), "123");
    EXPECT_EQ(book[1].callId.value(), "");
    EXPECT_EQ(book[2].callId.value(), "");
    // A second pass finds nothing, just as RepairConfiguration does on its own output.
    EXPECT_TRUE(RepairCommBook(book).empty());
}

} // namespace
} // namespace kpt740
