// The rows of what each dialog shows, computed without the dialogs (the dialog tests check the
// widgets against them): the rules that decide which control shows which item.

#include "config/ChannelShown.h"
#include "config/ConfigurationShown.h"
#include "config/EmbeddedInfoShown.h"
#include "core/Identity.h"
#include "core/StoredRecord.h"
#include "features/dtmf/DtmfShown.h"
#include "features/fivetone/FiveToneShown.h"
#include "features/fivetone/FiveToneStandards.h"
#include "features/option/OptionRules.h"
#include "features/option/OptionShown.h"
#include "features/twotone/TwoToneShown.h"
#include "text/LanguageText.h"

#include <gtest/gtest.h>

namespace kpt740 {
namespace {

// Tests that the row builders turn stored records into the label and value pairs their dialogs
// display, with labels read from the language texts in the resources folder. Each builder is fed
// hand-made records, often with values outside their lists, and the test checks one chosen row or
// the whole row list. ChannelShownTest's fixture prepares a configuration with two 2-Tone entries
// in use and no 5-Tone code in use, so signalling rows have known fallbacks. The last test runs
// every shown part through ShownSectionOf and cross-checks the channel, book and 2-Tone sections.
const std::filesystem::path kLanguageFolder =
    std::filesystem::path(KPT740_RESOURCES_DIR) / "language";

// The value of the first row labelled `label`; none when no row has it.
std::optional<std::string> ValueOf(const std::vector<ShownRow>& rows, const std::string& label) {
    // The scan stops at the first match, so a later row with the same label is never seen;
    // returning nullopt lets tests assert that a row is absent, not just empty.
    for (const ShownRow& row : rows) {
        if (row.label == label) {
            return row.value;
        }
    }
    return std::nullopt;
}

// Order and duplicates are kept, so comparing with an expected vector checks both the reading
// order and the row count.
std::vector<std::string> LabelsOf(const std::vector<ShownRow>& rows) {
    std::vector<std::string> labels;
    for (const ShownRow& row : rows) {
        labels.push_back(row.label);
    }
    return labels;
}

TEST(ShownTextTest, RecordBytesBoxLimitsAndTrailingBlanks) {
    // Bytes up to 0x7F pass through unchanged, while each byte above it becomes a two-byte UTF-8
    // sequence, so four input bytes give six output bytes.
    EXPECT_EQ(Latin1ToUtf8("A\xE9\x7F\xFF"), "A\xC3\xA9\x7F\xC3\xBF");
    EXPECT_EQ(FirstCharacters("123456", 5), "12345");
    EXPECT_EQ(FirstCharacters("1234", 5), "1234");
    // FirstCharacters counts characters, not bytes: three 3-byte characters cut to 2 keep the
    // first 6 bytes.
    EXPECT_EQ(FirstCharacters("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 2),
              "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(FirstCharacters("abc", 0), "");
    EXPECT_EQ(WithoutTrailingBlanks(" A B  "), " A B");
    EXPECT_EQ(WithoutTrailingBlanks("   "), "");
}

// Every 2-Tone code is marked empty, then entries 3 and 7 are filled in again, and all 5-Tone
// codes are emptied, so signalling rows have exactly two 2-Tone entries to choose from and no
// 5-Tone code.
class ChannelShownTest : public ::testing::Test {
protected:
    ChannelShownTest() : text(kLanguageFolder, kEnglish) {
        configuration = DefaultConfiguration(kBand, limits());
        for (auto& entry : configuration.TwoTone.codes) {
            entry.isEmpty = 1;
        }
        configuration.TwoTone.codes[3].isEmpty = 0;
        configuration.TwoTone.codes[3].divider1Low = 1;
        configuration.TwoTone.codes[7].isEmpty = 0;
        configuration.TwoTone.codes[7].divider1Low = 1;
        for (auto& code : configuration.FiveTone.codes) {
            code.isEmpty = 1;
        }
    }
    static BandLimits limits() { return ParseBandText(BandTextOfCode(kBand)); }
    std::vector<ShownRow> rows(const ChannelRecord& record) {
        // The texts are built from the fixture's configuration on each call, so they use the
        // 2-Tone and 5-Tone entries set up in the constructor; the band's RxLower comes from the
        // parsed band text.
        const ChannelShownTexts texts = ChannelShownTextsOf(text, configuration, kBand);
        return ChannelShownRows(record, texts, limits().RxLower, sink);
    }
    std::string other(int id) const { return text.other(id); }
    // A channel at position 12, in use, receiving 400.12500: the nine stored digits read with five
    // decimal places.
    static ChannelRecord Channel() {
        ChannelRecord r = BlankChannel(12);
        r.InUse = 1;
        r.RxFrequency = "040012500";
        return r;
    }

    static constexpr std::int16_t kBand = 49;
    LanguageText text;
    Configuration configuration;
    // gtest builds a new fixture for each test, so the sink only collects messages from the rows
    // calls made inside one test.
    RecordingMessageSink sink;
};

TEST_F(ChannelShownTest, RowsComeInTheDialogsReadingOrder) {
    ChannelRecord r = Channel();
    r.DecodeToneType = 2; // DCS: its inverted box follows the decode row
    // The decode and encode tone labels are each built by joining two texts, and the inverted box
    // sits between them only because the decode tone is DCS; the last two labels are plain
    // English, not language texts.
    const std::vector<std::string> expected{other(1101), other(1140),
                                            other(1102), other(1103),
                                            other(1104), other(1106),
                                            other(1109), other(1108),
                                            other(1110), other(1107) + other(1112),
                                            other(1301), other(1107) + other(1113),
                                            other(1742), other(1745),
                                            other(1743), other(1744),
                                            other(1116), other(1717),
                                            other(1105), other(1207),
                                            other(1114), other(1746),
                                            other(1111), "PTT ID Decode",
                                            "PTT ID"};
    EXPECT_EQ(LabelsOf(rows(r)), expected);
    // A readable channel produces rows without reporting anything.
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ChannelShownTest, ListsShowTheItemOfTheStoredValueOrTheirFirstItem) {
    const std::string decode = other(1107) + other(1112);
    const std::string encode = other(1107) + other(1113);
    struct Case {
        const char* name;
        // Each captureless lambda converts to this function pointer and edits a fresh copy of
        // Channel().
        void (*edit)(ChannelRecord&);
        std::string label;
        std::string value;
    };
    const std::vector<Case> cases{
        {"step outside the band's list", [](ChannelRecord& r) { r.StepIndex = 40; }, other(1104),
         "5K"},
        {"bandwidth", [](ChannelRecord& r) { r.Bandwidth = 2; }, other(1106), "12.5KHz"},
        {"negative power", [](ChannelRecord& r) { r.TxPower = -1; }, other(1109), other(1204)},
        {"offset with its shift",
         [](ChannelRecord& r) {
             r.Offset = "000500000";
             r.ShiftDirection = 1;
         },
         other(1102), "5.00000 -"},
        {"transmit below receive",
         [](ChannelRecord& r) {
             // With a minus shift, transmit is 400.12500 − 5.00000 = 395.12500.
             r.Offset = "000500000";
             r.ShiftDirection = 1;
         },
         other(1140), "395.12500"},
        {"CTCSS tone beside its type",
         [](ChannelRecord& r) {
             r.DecodeToneType = 1;
             r.DecodeToneCtcss = 12;
         },
         decode, "CTCSS " + std::string(CtcssTable()[12])},
        {"CTCSS tone outside the table",
         [](ChannelRecord& r) {
             r.EncodeToneType = 1;
             // Index 99 is past the CTCSS table, so entry 0 of the table is shown.
             r.EncodeToneCtcss = 99;
         },
         encode, "CTCSS " + std::string(CtcssTable()[0])},
        {"DCS code",
         [](ChannelRecord& r) {
             r.EncodeToneType = 2;
             // 511 written in octal is 777, the code shown.
             r.EncodeToneDcs = 511;
         },
         encode, "DCS 777"},
        {"no tone", [](ChannelRecord& r) { r.DecodeToneType = 7; }, decode, other(1206)},
        {"DTMF code",
         [](ChannelRecord& r) {
             r.Signalling = 1;
             // Code index 15 shows as M16, matching the M1 to M16 memory labels in the DTMF rows.
             r.DtmfCode = 15;
         },
         other(1110), "DTMF M16"},
        {"2-Tone entry in use",
         [](ChannelRecord& r) {
             r.Signalling = 2;
             r.TwoToneEntry = 7;
         },
         other(1110), "2Tone 7"},
        {"2-Tone entry not in use: the first in use",
         [](ChannelRecord& r) {
             r.Signalling = 2;
             // Entry 5 is empty in the fixture, so the first entry in use, 3, is shown instead.
             r.TwoToneEntry = 5;
         },
         other(1110), "2Tone 3"},
        {"no 5-Tone code in use: the system alone",
         [](ChannelRecord& r) {
             r.Signalling = 3;
             // The fixture emptied every 5-Tone code, so no entry number follows the system name.
             r.FiveToneEntry = 4;
         },
         other(1110), "5Tone"},
        {"extra display value 3 is never offered", [](ChannelRecord& r) { r.ExtraDisplay = 3; },
         other(1116), other(1210)},
        {"extra display value 4", [](ChannelRecord& r) { r.ExtraDisplay = 4; }, other(1116),
         other(1214)},
        {"both PTT IDs: the 5-Tone one wins",
         [](ChannelRecord& r) {
             r.DtmfPttId = 2;
             // When both PTT IDs are set the 5-Tone text is shown; DTMF alone gives a different
             // text.
             r.FiveTonePttId = 1;
         },
         other(1743), other(1755)},
        {"DTMF PTT ID alone", [](ChannelRecord& r) { r.DtmfPttId = 2; }, other(1743), other(1766)},
        {"name cut at its NUL, without its blanks",
         [](ChannelRecord& r) { r.Name = std::string("AB \0Q", 5); }, other(1103), "AB"},
        {"name bytes read as Latin-1", [](ChannelRecord& r) { r.Name = "Caf\xE9"; }, other(1103),
         "Caf\xC3\xA9"},
        {"PTT ID code", [](ChannelRecord& r) { r.PttIdCode = "12"; }, "PTT ID", "12"},
        {"check box", [](ChannelRecord& r) { r.Compander = 5; }, other(1746), "ON"},
    };
    // Each case starts from a fresh channel, so the edits never combine.
    for (const Case& c : cases) {
        ChannelRecord r = Channel();
        c.edit(r);
        EXPECT_EQ(ValueOf(rows(r), c.label), c.value) << c.name;
    }
}

// The squelch list offers what the tone that matters (the decode tone, or the encode tone with
// reverse) and the signalling allow; a stored mode it does not offer shows its first item.
TEST_F(ChannelShownTest, SquelchModeFollowsTheOfferedItems) {
    struct Case {
        int decodeType;
        int encodeType;
        bool reverse;
        int signalling;
        int stored;
        int shownText;
    };
    // Traced cases: a CTCSS decode offers mode 1 but not stored mode 3, which falls back to the
    // first item 1784; with reverse the encode tone decides, so decode CTCSS plus encode none
    // gives 1784 while encode DCS gives 1785.
    const std::vector<Case> cases{
        {0, 0, false, 0, 1, 1784}, {1, 0, false, 0, 1, 1785}, {1, 0, false, 0, 3, 1784},
        {1, 0, false, 1, 3, 1787}, {0, 0, false, 2, 2, 1786}, {1, 0, true, 0, 1, 1784},
        {0, 2, true, 0, 1, 1785},  {2, 1, false, 3, 4, 1788},
    };
    for (const Case& c : cases) {
        ChannelRecord r = Channel();
        r.DecodeToneType = static_cast<std::int16_t>(c.decodeType);
        r.EncodeToneType = static_cast<std::int16_t>(c.encodeType);
        r.Reverse = c.reverse ? 1 : 0;
        r.Signalling = static_cast<std::int16_t>(c.signalling);
        r.SquelchMode = static_cast<std::int16_t>(c.stored);
        // The streamed fields name the failing case.
        EXPECT_EQ(ValueOf(rows(r), other(1745)), other(c.shownText))
            << c.decodeType << c.encodeType << c.reverse << c.signalling << c.stored;
    }
}

TEST_F(ChannelShownTest, OnlyADcsToneHasItsInvertedBox) {
    // Types 0 and 1 leave the inverted row out entirely, not just empty.
    for (const int type : {0, 1, 2}) {
        ChannelRecord r = Channel();
        r.DecodeToneType = static_cast<std::int16_t>(type);
        r.DecodeToneInverted = 1;
        EXPECT_EQ(ValueOf(rows(r), other(1301)),
                  type == 2 ? std::optional<std::string>("ON") : std::nullopt)
            << type;
    }
}

TEST_F(ChannelShownTest, EmptyAndUnreadableFrequencies) {
    // A blank channel shows empty frequencies and a zero offset followed by text 1210, without any
    // message.
    ChannelRecord empty = BlankChannel(5);
    const auto blank = rows(empty);
    EXPECT_EQ(ValueOf(blank, other(1101)), "");
    EXPECT_EQ(ValueOf(blank, other(1140)), "");
    EXPECT_EQ(ValueOf(blank, other(1102)), "0.00000 " + other(1210));
    EXPECT_TRUE(sink.messages().empty());

    ChannelRecord unreadable = Channel();
    // The X makes the frequency digits unreadable; the rows are still built, and exactly one
    // message is reported.
    unreadable.RxFrequency = "04X012500";
    rows(unreadable);
    EXPECT_EQ(sink.messages().size(), 1u);
}

class DtmfShownTest : public ::testing::Test {
protected:
    LanguageText text{kLanguageFolder, kEnglish};
};

TEST_F(DtmfShownTest, MembersOutsideTheirListsAreCorrectedAsTheDialogShowsThem) {
    // Each member is given a value outside its list; the corrected copy shows what the dialog
    // would pick, while preSendDelay stays as stored.
    DtmfSettings stored;
    stored.ani = 7;
    stored.sendTime = -1;
    stored.pttIdMode = 4;
    stored.separator = 3;
    stored.groupCode = kGroupCodeOff;
    stored.decodeResponse = 3;
    stored.firstDigitDelay = 251;
    stored.pauseTime = 4;
    stored.sideTone = 2;
    stored.preSendDelay = 999; // shown as the first item, but kept
    const DtmfSettings shown = DtmfSettingsAsShown(stored);
    EXPECT_EQ(shown.ani, 0);
    EXPECT_EQ(shown.sendTime, 0);
    EXPECT_EQ(shown.pttIdMode, 0);
    EXPECT_EQ(shown.separator, kDefaultSeparator);
    // An off group code is shown as the value one below the first DTMF letter.
    EXPECT_EQ(shown.groupCode, kFirstDtmfLetter - 1);
    EXPECT_EQ(shown.decodeResponse, 0);
    EXPECT_EQ(shown.firstDigitDelay, 0);
    EXPECT_EQ(shown.pauseTime, 0);
    EXPECT_EQ(shown.sideTone, 0);
    EXPECT_EQ(shown.preSendDelay, 999);
    // A record inside its lists stays as it is.
    EXPECT_EQ(ToStoredBytes(DtmfSettingsAsShown(shown)), ToStoredBytes(shown));
}

TEST_F(DtmfShownTest, RowsShowTheCorrectedRecord) {
    DtmfSettings stored;
    // Digits "12*#" with length 3 are shown as "12*": the length cuts the stored digits.
    stored.codes[0].digits = DtmfToStored("12*#");
    stored.codes[0].length = 3;
    stored.separator = 3;
    stored.groupCode = 12;
    stored.preSendDelay = 25;
    stored.postSendDelay = 400;
    stored.resetTime = 42;
    stored.pauseTime = 80;
    stored.sideTone = 5;
    const auto rows = DtmfShownRows(stored, text);
    // Rows 0 to 15 are the memories M1 to M16, followed by the setting rows.
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0], (ShownRow{"M1", "12*"}));
    EXPECT_EQ(rows[15], (ShownRow{"M16", ""}));
    EXPECT_FALSE(ValueOf(rows, text.other(1743))); // the PTT-ID mode is not offered
    // Separator 3 lies outside its list, so the default separator appears, as in the corrected
    // record.
    EXPECT_EQ(ValueOf(rows, text.other(1604)), "*");
    EXPECT_EQ(ValueOf(rows, text.other(1605)), "C");
    EXPECT_EQ(ValueOf(rows, text.other(1608)), "250");
    EXPECT_EQ(ValueOf(rows, text.other(1610)), "10");
    // The only field stored as 42 is resetTime, shown as 4.2.
    EXPECT_EQ(ValueOf(rows, text.other(1609)), "4.2");
    EXPECT_EQ(ValueOf(rows, text.other(1611)), text.other(1755));
    EXPECT_EQ(rows.back(), (ShownRow{text.other(1612), "OFF"}));
}

TEST(FiveToneShownTest, BoxesKeepWhatTheirLimitsAllow) {
    const LanguageText text(kLanguageFolder, kEnglish);
    FiveToneSettings settings = DefaultFiveToneSettings();
    // Six digits are cut to the five the own-ID box allows.
    settings.ownId = "123456";
    settings.pttIdEnd.digits = "1234567890123456789012345678";
    settings.pttIdEnd.digitCount = 28;
    // pttIdEnd's 28 digits are cut to 24, and its standard index falls back to the first standard
    // name.
    settings.pttIdEnd.standard = 14; // no such standard
    // Decode function 6 hides the info code's name, so the table cell is empty.
    settings.infoCodes[0].decodeFunction = 6;
    settings.infoCodes[0].name = "HIDDEN";
    const FiveToneShown shown = FiveToneShownOf(settings, kDefaultDecodeTime, text);
    EXPECT_EQ(shown.rows.front().value, "12345");
    ASSERT_EQ(shown.pttIdPanels.size(), 2u);
    EXPECT_EQ(shown.pttIdPanels[1].rows[0].value, "123456789012345678901234");
    EXPECT_EQ(shown.pttIdPanels[1].rows[1].value, std::string(FiveToneStandardNames()[0]));
    ASSERT_EQ(shown.infoCodes.rows.size(), kFiveToneInfoCodeCount);
    EXPECT_EQ(shown.infoCodes.rows[0][4], ""); // function 6 shows no name
    EXPECT_EQ(shown.codeList.rows.size(), kFiveToneListCodeCount);
    // The code list has six columns of headings.
    EXPECT_EQ(shown.codeList.headings.size(), 6u);
}

TEST(OptionShownTest, PasswordAndTheListBesideListZeroAppearAsTheDialogShowsThem) {
    const LanguageText text(kLanguageFolder, kEnglish);
    const ChannelTable channels;
    OptionSettings settings = DefaultOptionSettings();
    settings.welcomeText = " A  B";
    // The password row exists only when the enabled flag is exactly 1; both 0 and 2 leave it out.
    for (const int enabled : {0, 1, 2}) {
        settings.powerOnPasswordEnabled = static_cast<std::int16_t>(enabled);
        settings.powerOnPassword = "123456";
        EXPECT_EQ(ValueOf(OptionShownRows(settings, channels, text), text.other(1738)),
                  enabled == 1 ? std::optional<std::string>("123456") : std::nullopt);
    }
    const auto rows = OptionShownRows(settings, channels, text);
    // Blanks inside and before the welcome text are kept as stored.
    EXPECT_EQ(ValueOf(rows, text.other(1739)), " A  B");
    // The extra list beside list 0 has an empty label; whether it appears must match
    // List0StateOnLoad's extraVisible for the same stored value.
    for (const int list0 : {0, 1, 2}) {
        settings.setting1702 = static_cast<std::int16_t>(list0);
        EXPECT_EQ(ValueOf(OptionShownRows(settings, channels, text), "").has_value(),
                  List0StateOnLoad(settings.setting1702).extraVisible)
            << list0;
    }
}

TEST(EmbeddedInfoShownTest, BandBeyondTheListShowsTheFirstBand) {
    // Simplified Chinese texts are used, so labels such as row 3's come from that language file.
    const LanguageText text(kLanguageFolder, kSimplifiedChinese);
    EmbeddedInfo info = DefaultEmbeddedInfo(StartDate{2024, 5, 17, "2024/5/17"});
    // Band code 0xFF is beyond the band plan list, so the first band is shown.
    info.RecordedBandCode = 0xFF;
    // Dealer code bytes are read as Latin-1, so the byte above 0x7F becomes two UTF-8 bytes.
    info.DealerCode = "D\xFC";
    const auto rows = EmbeddedInfoShownRows(info, "KPT740", text);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[3], (ShownRow{"\xE6\x9C\xBA\xE5\x9E\x8B", "KPT740"})); // 机型
    EXPECT_EQ(rows[4].value, std::string(BandPlanList().front()));
    EXPECT_EQ(rows[8].value, "V1.00");
    EXPECT_EQ(rows[10].value, "D\xC3\xBC");
}

TEST(ConfigurationShownTest, SectionsOfEveryPart) {
    const LanguageText text(kLanguageFolder, kEnglish);
    Identity identity;
    Configuration configuration = DefaultConfiguration(identity.BandCode, identity.Limits);
    // Channels are stored at the PA position, 150 and 3 in that order, to check that the section
    // sorts them.
    for (const int position : {kPositionPA, 150, 3}) {
        ChannelRecord r = BlankChannel(position);
        r.InUse = 1;
        r.RxFrequency = "041000000";
        configuration.Channels.put(r);
    }
    configuration.Book[100].name = "LAST ";
    const EmbeddedInfo embedded = DefaultEmbeddedInfo(StartDate{});
    const ShownSources sources{configuration, identity, embedded, text};
    NullMessageSink sink;
    for (const ShownPart part : kShownParts) {
        const ShownSection section = ShownSectionOf(part, sources, sink);
        EXPECT_EQ(section.part, part);
        EXPECT_EQ(section.title, ShownPartTitle(part, text));
        EXPECT_FALSE(section.title.empty());
        // Only the Channels part fills channel blocks; every other part leaves them empty.
        EXPECT_TRUE(section.channels.empty() == (part != ShownPart::Channels));
    }
    const ShownSection channels = ShownSectionOf(ShownPart::Channels, sources, sink);
    std::vector<std::string> numbers;
    for (const auto& block : channels.channels) {
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(block.front().label, text.other(3006));
        numbers.push_back(block.front().value);
    }
    // Stored positions 3 and 150 show as 2 and 149, sorted, then PA, then a VFO block that the
    // test never stored.
    EXPECT_EQ(numbers, (std::vector<std::string>{"2", "149", "PA", "VFO"}));
    const ShownSection book = ShownSectionOf(ShownPart::Book, sources, sink);
    ASSERT_EQ(book.table.rows.size(), kCommBookEntries);
    // Entry 100 shows its index, an empty middle column and its name without the trailing blank.
    EXPECT_EQ(book.table.rows[100], (std::vector<std::string>{"100", "", "LAST"}));
    const ShownSection twoTone = ShownSectionOf(ShownPart::TwoTone, sources, sink);
    EXPECT_EQ(twoTone.table.rows.size(), static_cast<std::size_t>(kTwoToneEntryCount));
    // The 2-Tone section's table must match what TwoToneEntriesShown builds from the same
    // settings.
    EXPECT_EQ(twoTone.table, TwoToneEntriesShown(configuration.TwoTone, text));
}

} // namespace
} // namespace kpt740
