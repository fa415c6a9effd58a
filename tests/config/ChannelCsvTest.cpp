// Channels to and from the CSV layout channel lists are exchanged in: the tone mapping both
// ways, the other columns, the rows an import refuses or changes, and the round trip.

#include "config/ChannelCsv.h"

#include "config/ConfigurationDiff.h"
#include "core/Csv.h"
#include "core/Identity.h"
#include "core/StoredRecord.h"
#include "print/RichConfiguration.h"
#include "text/LanguageText.h"

#include <gtest/gtest.h>
#include <set>

namespace kpt740 {
namespace {

// EmptyConfiguration uses this band unless a test passes another, as the refusal test does with
// band 2.
constexpr std::int16_t kBand = 49; // 400-489.995 MHz, 5 kHz raster

// The header line an export writes first, ending in CRLF, as every data row does; the export test
// compares whole text against it.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

Configuration EmptyConfiguration(std::int16_t band = kBand) {
    // The band's limits are parsed from the band's own text, so a configuration for band 2 carries
    // band 2's receive and transmit ranges.
    return DefaultConfiguration(band, ParseBandText(BandTextOfCode(band)));
}

ChannelRecord Channel(int position, const char* rx) {
    // A blank record marked in use, with the receive frequency in the stored nine-digit form.
    ChannelRecord r = BlankChannel(position);
    r.InUse = 1;
    r.RxFrequency = rx;
    return r;
}

// ---- Tones --------------------------------------------------------------------------------

// A channel's tone members: type, CTCSS index, DCS code and inverted flag, encode then decode.
struct Tones {
    int encodeType, encodeCtcss, encodeDcs, encodeInverted;
    int decodeType, decodeCtcss, decodeDcs, decodeInverted;
};

// Every tone member is set from t, so a case fixes all eight values the mapping may read or keep.
ChannelRecord WithTones(const Tones& t) {
    ChannelRecord r = Channel(1, "044600000");
    r.EncodeToneType = static_cast<std::int16_t>(t.encodeType);
    r.EncodeToneCtcss = static_cast<std::int16_t>(t.encodeCtcss);
    r.EncodeToneDcs = static_cast<std::int16_t>(t.encodeDcs);
    r.EncodeToneInverted = static_cast<std::int16_t>(t.encodeInverted);
    r.DecodeToneType = static_cast<std::int16_t>(t.decodeType);
    r.DecodeToneCtcss = static_cast<std::int16_t>(t.decodeCtcss);
    r.DecodeToneDcs = static_cast<std::int16_t>(t.decodeDcs);
    r.DecodeToneInverted = static_cast<std::int16_t>(t.decodeInverted);
    return r;
}

Tones TonesOf(const ChannelRecord& r) {
    return {r.EncodeToneType, r.EncodeToneCtcss, r.EncodeToneDcs, r.EncodeToneInverted,
            r.DecodeToneType, r.DecodeToneCtcss, r.DecodeToneDcs, r.DecodeToneInverted};
}

// Compares all eight members through std::tie. It is used with EXPECT_TRUE because Tones has no
// printer.
bool operator==(const Tones& a, const Tones& b) {
    return std::tie(a.encodeType, a.encodeCtcss, a.encodeDcs, a.encodeInverted, a.decodeType,
                    a.decodeCtcss, a.decodeDcs, a.decodeInverted) ==
           std::tie(b.encodeType, b.encodeCtcss, b.encodeDcs, b.encodeInverted, b.decodeType,
                    b.decodeCtcss, b.decodeDcs, b.decodeInverted);
}

struct ToneCase {
    const char* name;
    Tones tones;
    // The seven tone columns in order: Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity,
    // RxDtcsCode and CrossMode.
    CsvToneColumns columns;
};

// CTCSS index 9 is 88.5 Hz, 12 is 97.4, 20 is 127.3; DCS 19 is 023, 492 is 754.
class ToneMappingTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneMappingTest, ExportGivesTheColumns) {
    EXPECT_EQ(ToneColumnsOf(WithTones(GetParam().tones)), GetParam().columns);
}

// TakeToneColumns returns an empty note when it takes the columns; the 2 is the line number a note
// would carry.
TEST_P(ToneMappingTest, ImportGivesTheTonesBack) {
    ChannelRecord r = Channel(1, "044600000");
    ASSERT_FALSE(TakeToneColumns(GetParam().columns, 2, r));
    EXPECT_TRUE(TonesOf(r) == GetParam().tones);
    // The high-bit members must follow the DCS code: 492 / 256 is 1 and 19 / 256 is 0.
    EXPECT_EQ(r.EncodeToneHighBit, r.EncodeToneDcs / 256);
    EXPECT_EQ(r.DecodeToneHighBit, r.DecodeToneDcs / 256);
}

// Tone is empty when neither side is used, Tone for a transmit CTCSS alone, TSQL for the same
// CTCSS both ways and DTCS for the same DCS code both ways, whatever the polarities; every other
// pair is Cross, with CrossMode naming each side. The frequency and code columns always carry the
// stored members, used or not, and a CrossMode of Tone->Tone is written whenever the mode is not
// Cross.
INSTANTIATE_TEST_SUITE_P(
    Combinations, ToneMappingTest,
    ::testing::Values(ToneCase{"None",
                               {0, 9, 19, 0, 0, 12, 492, 1},
                               {"", "88.5", "97.4", "023", "NR", "754", "Tone->Tone"}},
                      ToneCase{"TransmitCtcss",
                               {1, 9, 19, 0, 0, 12, 19, 0},
                               {"Tone", "88.5", "97.4", "023", "NN", "023", "Tone->Tone"}},
                      ToneCase{"SameCtcssBothWays",
                               {1, 20, 19, 0, 1, 20, 19, 0},
                               {"TSQL", "127.3", "127.3", "023", "NN", "023", "Tone->Tone"}},
                      ToneCase{"SameDcsBothWays",
                               {2, 9, 492, 0, 2, 9, 492, 1},
                               {"DTCS", "88.5", "88.5", "754", "NR", "754", "Tone->Tone"}},
                      ToneCase{"DifferentCtcss",
                               {1, 9, 19, 0, 1, 12, 19, 0},
                               {"Cross", "88.5", "97.4", "023", "NN", "023", "Tone->Tone"}},
                      ToneCase{"CtcssToDcs",
                               {1, 9, 19, 0, 2, 12, 492, 1},
                               {"Cross", "88.5", "97.4", "023", "NR", "754", "Tone->DTCS"}},
                      ToneCase{"DcsToCtcss",
                               {2, 9, 492, 1, 1, 12, 19, 0},
                               {"Cross", "88.5", "97.4", "754", "RN", "023", "DTCS->Tone"}},
                      ToneCase{"ReceiveCtcssOnly",
                               {0, 9, 19, 0, 1, 12, 19, 0},
                               {"Cross", "88.5", "97.4", "023", "NN", "023", "->Tone"}},
                      ToneCase{"ReceiveDcsOnly",
                               {0, 9, 19, 0, 2, 12, 492, 0},
                               {"Cross", "88.5", "97.4", "023", "NN", "754", "->DTCS"}},
                      ToneCase{"TransmitDcsOnly",
                               {2, 9, 492, 1, 0, 12, 19, 0},
                               {"Cross", "88.5", "97.4", "754", "RN", "023", "DTCS->"}},
                      ToneCase{"DifferentDcs",
                               {2, 9, 19, 1, 2, 12, 492, 1},
                               {"Cross", "88.5", "97.4", "023", "RR", "754", "DTCS->DTCS"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ToneColumnsTest, ValuesOutsideTheListsExportAsTheDialogShowsThem) {
    // A type, tone or code outside its list shows the list's first item.
    EXPECT_EQ(ToneColumnsOf(WithTones({7, 99, 600, 0, 1, -3, -1, 0})),
              (CsvToneColumns{"Cross", "62.5", "62.5", "000", "NN", "000", "->Tone"}));
}

TEST(ToneColumnsTest, ImportReadsTheFormatsConventions) {
    ChannelRecord r = Channel(1, "044600000");
    // TSQL takes both tones from cToneFreq; DTCS both codes from DtcsCode; words in any case.
    ASSERT_FALSE(TakeToneColumns({"tsql", "67.0", " 88.50 ", "", "", "", ""}, 2, r));
    EXPECT_TRUE(TonesOf(r) == (Tones{1, 9, 0, 0, 1, 9, 0, 0}));
    // "23" is read like "023", giving code 19 on both sides.
    ASSERT_FALSE(TakeToneColumns({"DTCS", "", "", "23", "", "754", "Tone->Tone"}, 2, r));
    EXPECT_TRUE(TonesOf(r) == (Tones{2, 9, 19, 0, 2, 9, 19, 0})); // no polarity is NN
    // "Tone->" is the transmit tone alone; the columns the mode does not use keep their
    // members unless they hold a tone the radio has.
    ASSERT_FALSE(TakeToneColumns({"Cross", "97.4", "69.4", "bad", "x", "", "tone->"}, 2, r));
    // Encode becomes CTCSS index 12 and decode becomes none. cToneFreq 69.4 is not a radio tone,
    // so the decode CTCSS keeps index 9, and the unreadable DtcsCode keeps 19.
    EXPECT_TRUE(TonesOf(r) == (Tones{1, 12, 19, 0, 0, 9, 19, 0}));
}

TEST(ToneColumnsTest, ToneModesAndTonesTheRadioLacksRefuseTheRow) {
    struct Refusal {
        CsvToneColumns columns;
        CsvNoteKind kind;
        std::vector<std::string> values;
    };
    // An empty or bare -> CrossMode is unknown; an empty rToneFreq is not a number rather than a
    // default; a code such as 089 or 1000 is refused as a DCS code. The note's values name the
    // column and the text found there.
    const Refusal refusals[] = {
        {{"DTCS-R", "", "", "023", "NN", "023", ""}, CsvNoteKind::UnknownToneMode, {"DTCS-R"}},
        {{"Cross", "", "", "", "", "", "Tone->Foo"}, CsvNoteKind::UnknownCrossMode, {"Tone->Foo"}},
        {{"Cross", "", "", "", "", "", "->"}, CsvNoteKind::UnknownCrossMode, {"->"}},
        {{"Cross", "", "", "", "", "", ""}, CsvNoteKind::UnknownCrossMode, {""}},
        {{"Tone", "69.4", "", "", "", "", ""}, CsvNoteKind::NoSuchTone, {"rToneFreq", "69.4"}},
        {{"Tone", "", "", "", "", "", ""}, CsvNoteKind::NotANumber, {"rToneFreq", ""}},
        {{"TSQL", "88.5", "8 8", "", "", "", ""}, CsvNoteKind::NotANumber, {"cToneFreq", "8 8"}},
        {{"Cross", "", "", "", "NN", "089", "->DTCS"},
         CsvNoteKind::NoSuchDcsCode,
         {"RxDtcsCode", "089"}},
        {{"DTCS", "", "", "1000", "NN", "", ""}, CsvNoteKind::NoSuchDcsCode, {"DtcsCode", "1000"}},
        {{"DTCS", "", "", "023", "NX", "", ""}, CsvNoteKind::BadPolarity, {"NX"}},
    };
    for (const Refusal& refusal : refusals) {
        ChannelRecord r = WithTones({1, 9, 19, 0, 0, 12, 19, 0});
        const ChannelRecord before = r;
        // The 7 must come back as the note's line.
        const auto note = TakeToneColumns(refusal.columns, 7, r);
        ASSERT_TRUE(note) << refusal.columns.tone << " " << refusal.columns.crossMode;
        // describe's argument picks the language: 1 gives the English text, while 2 and 3 give the
        // two Chinese forms shown in the refusal test.
        EXPECT_EQ(note->kind, refusal.kind) << note->describe(1);
        EXPECT_EQ(note->values, refusal.values) << note->describe(1);
        EXPECT_EQ(note->line, 7);
        EXPECT_TRUE(SameMembers(r, before)) << "a refused row leaves the record as it was";
    }
}

// ---- Export ---------------------------------------------------------------------------------

TEST(ChannelCsvExportTest, WritesTheColumnsOfEachMemoryChannel) {
    Configuration c = EmptyConfiguration();
    // The name holds a comma and quotes, so the export must quote the field and double the inner
    // quotes.
    ChannelRecord a = Channel(1, "044600625");
    a.Name = "A,\"B\"";
    a.Offset = "000500000";
    a.ShiftDirection = 1;
    a.StepIndex = 1; // 6.25K in band 49
    a.Bandwidth = 2;
    a.TxPower = 2;
    a.ScanSkip = 1;
    a.EncodeToneType = 1;
    a.DecodeToneType = 1;
    a.EncodeToneCtcss = a.DecodeToneCtcss = 9;
    c.Channels.put(a);
    ChannelRecord b = Channel(200, "048999500");
    // The name's last character is stored as one byte, E9, and exported as the UTF-8 pair C3 A9.
    b.Name = "Caf\xE9";
    // Transmit is inhibited, so the duplex is written as off although a shift and an offset are
    // stored; the offset still goes out as 10.000000.
    b.TxInhibit = 1;
    b.ShiftDirection = 2;
    b.Offset = "001000000";
    b.Bandwidth = 1;
    b.StepIndex = 4; // 12.5K
    b.TxPower = 1;
    c.Channels.put(b);
    ChannelRecord plus = Channel(3, "043000000");
    plus.ShiftDirection = 2;
    plus.Offset = "000000000";
    c.Channels.put(plus);
    // A row with no receive frequency is not exported, and neither are PA and PB below: only rows
    // 1, 3 and 200 appear, in position order.
    c.Channels.put(Channel(2, "")); // no receive frequency: the radio holds no channel here
    c.Channels.put(Channel(kPositionPA, "043000000"));
    c.Channels.put(Channel(kPositionPB, "043000000"));

    // Shift 1 is written as -, shift 2 as +; bandwidth 2 as NFM and otherwise FM; power 0, 1 and 2
    // as High, Mid and Low; scan skip as S. The offset is written in MHz with six decimals, and
    // the step in kHz from the band's list. The Comment column and the four after it are written
    // empty.
    EXPECT_EQ(ExportChannelsCsv(c),
              kHeader +
                  "1,\"A,\"\"B\"\"\",446.006250,-,5.000000,TSQL,88.5,88.5,000,NN,000,"
                  "Tone->Tone,NFM,6.25,S,Low,,,,,\r\n"
                  "3,,430.000000,+,0.000000,,62.5,62.5,000,NN,000,Tone->Tone,FM,5.00,,High,,,,,"
                  "\r\n"
                  "200,Caf\xC3\xA9,489.995000,off,10.000000,,62.5,62.5,000,NN,000,Tone->Tone,FM,"
                  "12.50,,Mid,,,,,\r\n");
}

TEST(ChannelCsvExportTest, PowerNamesAreTheEnglishPowerList) {
    const LanguageText english(std::filesystem::path(KPT740_RESOURCES_DIR) / "language", kEnglish);
    // The three power words must equal these English texts, in index order, so export and import
    // agree with the radio's own list.
    EXPECT_EQ(kCsvPowerNames[0], english.other(1204));
    EXPECT_EQ(kCsvPowerNames[1], english.other(1221));
    EXPECT_EQ(kCsvPowerNames[2], english.other(1205));
}

// ---- Import ---------------------------------------------------------------------------------

TEST(ChannelCsvImportTest, ReadsByteOrderMarkQuotesAndColumnsInAnyOrder) {
    const Configuration into = EmptyConfiguration();
    const ChannelImport import =
        ImportChannelsCsv("\xEF\xBB\xBF"
                          "frequency, LOCATION ,Name,Power,Tone,cToneFreq,Comment\r\n"
                          "446.00625,5,\"A,\"\"B\"\"\",low,TSQL,88.5,\"any, thing\"\r\n"
                          "\r\n"
                          "430,7,,,,,\r\n",
                          into);
    // The streamed message runs only when the check fails, so front() is reached only when the
    // list is not empty.
    EXPECT_TRUE(import.refused.empty()) << import.refused.front().describe(1);
    EXPECT_TRUE(import.warnings.empty()) << import.warnings.front().describe(1);
    EXPECT_EQ(import.rows, 2u);
    ASSERT_EQ(import.channels.size(), 2u);
    const ChannelRecord& five = import.channels[0];
    EXPECT_EQ(five.Position, 5);
    EXPECT_EQ(five.InUse, 1);
    EXPECT_EQ(five.RxFrequency.value(), "044600625");
    EXPECT_EQ(five.Name.value(), "A,\"B\"");
    // "low" is matched without case, giving power index 2.
    EXPECT_EQ(five.TxPower, 2);
    // TSQL takes cToneFreq 88.5, index 9, for both sides.
    EXPECT_TRUE(TonesOf(five) == (Tones{1, 9, 0, 0, 1, 9, 0, 0}));
    EXPECT_EQ(import.channels[1].RxFrequency.value(), "043000000");
    // A new channel made from a row gets the blank record's zero PTT ID code.
    EXPECT_EQ(import.channels[1].PttIdCode.value(), "00000");

    // ApplyChannelImport returns a new configuration; into is not changed, so its VFO can be
    // compared with the result's.
    const Configuration after = ApplyChannelImport(into, import);
    // The VFO and the two imported channels make 3.
    EXPECT_EQ(after.Channels.Count, 3);
    EXPECT_TRUE(after.Channels.ChannelInUse(5));
    EXPECT_TRUE(after.Channels.ChannelInUse(7));
    EXPECT_TRUE(SameMembers(*after.Channels.find(kPositionVfo), *into.Channels.find(kPositionVfo)));
}

TEST(ChannelCsvImportTest, DuplexOffsetAndInhibit) {
    struct Case {
        const char* duplex;
        const char* offset;
        int shift;
        const char* storedOffset;
        int inhibit;
    };
    // With split, Offset holds the transmit frequency: 455 from 445 stores + with 10 MHz, 440
    // stores - with 5 MHz, and 445 stores no shift and zero. The empty duplex still stores the 0.6
    // offset, as 000060000.
    const Case cases[] = {
        {"", "", 0, "000000000", 0},
        {"", "0.6", 0, "000060000", 0}, // kept as the channel dialog keeps an unused offset
        {"+", "5", 2, "000500000", 0},
        {"-", "5.000000", 1, "000500000", 0},
        {"+", "0", 2, "000000000", 0},
        {"split", "455.000000", 2, "001000000", 0},
        {"split", "440", 1, "000500000", 0},
        {"SPLIT", "445", 0, "000000000", 0},
        {"off", "0", 0, "000000000", 1},
    };
    for (const Case& c : cases) {
        // Rows end in a bare LF here, so LF line ends are read as well as CRLF.
        const std::string csv = std::string("Location,Frequency,Duplex,Offset\n1,445,") + c.duplex +
                                "," + c.offset + "\n";
        const ChannelImport import = ImportChannelsCsv(csv, EmptyConfiguration());
        ASSERT_EQ(import.channels.size(), 1u) << csv << import.refused.front().describe(1);
        const ChannelRecord& r = import.channels.front();
        EXPECT_EQ(r.ShiftDirection, c.shift) << csv;
        EXPECT_EQ(r.Offset.value(), c.storedOffset) << csv;
        EXPECT_EQ(r.TxInhibit, c.inhibit) << csv;
    }
}

TEST(ChannelCsvImportTest, RefusedRowsAreListedWithLineAndReason) {
    // Band 2: receive 136-173.9975 MHz, transmit 144-145.9975 MHz.
    const std::string csv = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,TStep\n"
                            "1,145.000,,,,,\n"         // 2: taken
                            "0,145.000,,,,,\n"         // 3: location outside
                            "201,145.000,,,,,\n"       // 4
                            "x,145.000,,,,,\n"         // 5: not a number
                            "5.5,145.000,,,,,\n"       // 6
                            "1,146.000,,,,,\n"         // 7: given twice
                            "2,180.000,,,,,\n"         // 8: receive outside the band
                            "3,abc,,,,,\n"             // 9
                            "4,150.000,+,0.600,,,\n"   // 10: transmit outside the band
                            "5,145.000,+,x,,,\n"       // 11
                            "6,145.000,~,,,,\n"        // 12
                            "7,145.000,,,Tone,69.4,\n" // 13
                            "8,145.000,,,,,five\n"     // 14
                            "9,150.000,,,,,\n"         // 15: receive only, taken
                            "10,145.000,\"open\n";     // 16: the quote is never closed
    const ChannelImport import = ImportChannelsCsv(csv, EmptyConfiguration(2));
    struct Expected {
        int line;
        CsvNoteKind kind;
    };
    const Expected expected[] = {
        {3, CsvNoteKind::LocationOutside},   {4, CsvNoteKind::LocationOutside},
        {5, CsvNoteKind::NotANumber},        {6, CsvNoteKind::NotANumber},
        {7, CsvNoteKind::DuplicateLocation}, {8, CsvNoteKind::RxOutsideBand},
        {9, CsvNoteKind::NotANumber},        {10, CsvNoteKind::TxOutsideBand},
        {11, CsvNoteKind::NotANumber},       {12, CsvNoteKind::UnknownDuplex},
        {13, CsvNoteKind::NoSuchTone},       {14, CsvNoteKind::NotANumber},
        {16, CsvNoteKind::UnclosedQuote},
    };
    ASSERT_EQ(import.refused.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(import.refused[i].line, expected[i].line) << import.refused[i].describe(1);
        EXPECT_EQ(import.refused[i].kind, expected[i].kind) << import.refused[i].describe(1);
    }
    EXPECT_EQ(import.rows, 15u);
    ASSERT_EQ(import.channels.size(), 2u);
    EXPECT_EQ(import.channels[0].Position, 1);
    EXPECT_EQ(import.channels[1].Position, 9);

    // The reasons, as the user reads them.
    EXPECT_EQ(import.refused[5].describe(1),
              "Line 8: Frequency 180.000000 MHz is outside the receive band 136-173.9975 MHz.");
    // The duplicate note names the line that first gave the location.
    EXPECT_EQ(import.refused[4].describe(1), "Line 7: Location 1 was already given on line 2.");
    // The transmit frequency in the note is 150 + 0.6 = 150.6 MHz, against the 144 to 145.9975
    // transmit band.
    EXPECT_EQ(import.refused[7].describe(2),
              "第 10 行：发射频率 150.600000 MHz 超出发射频段 144-145.9975 MHz。");
    EXPECT_EQ(import.refused[10].describe(3),
              "第 13 行：rToneFreq：對講機沒有 69.4 Hz 的 CTCSS 亞音。");
}

TEST(ChannelCsvImportTest, AFileWithoutItsHeaderIsRefusedAsAWhole) {
    const Configuration into = EmptyConfiguration();
    // An empty text, a byte order mark with a blank line, and data rows with no header row each
    // give exactly one NoHeader note and no channels.
    for (const char* text : {"", "\xEF\xBB\xBF\r\n", "1,AB,446.0\n2,CD,447.0\n"}) {
        const ChannelImport import = ImportChannelsCsv(text, into);
        ASSERT_EQ(import.refused.size(), 1u) << text;
        EXPECT_EQ(import.refused.front().kind, CsvNoteKind::NoHeader);
        EXPECT_TRUE(import.channels.empty());
    }
    const ChannelImport noFrequency = ImportChannelsCsv("Location,Name\n1,AB\n", into);
    ASSERT_EQ(noFrequency.refused.size(), 1u);
    EXPECT_EQ(noFrequency.refused.front().describe(1),
              "Line 1: The header row has no column \"Frequency\".");
}

TEST(ChannelCsvImportTest, ValuesWithoutAPlaceAreReplacedWithAWarning) {
    // Row 2's name is too long, its frequency lies off the raster, and its mode, step, power and
    // skip have no match. Row 3 holds a character the radio cannot store and a DV mode, while MID
    // and s are matched without case.
    const std::string csv = "Location,Name,Frequency,Mode,TStep,Power,Skip\n"
                            "1,LONGNAME1,446.0031,AM,2.5,5W,P\n"
                            "2,A\xE4\xB8\xAD"
                            "B\xC3\xA9,446,DV,8.33,MID,s\n";
    const ChannelImport import = ImportChannelsCsv(csv, EmptyConfiguration());
    ASSERT_TRUE(import.refused.empty());
    ASSERT_EQ(import.channels.size(), 2u);
    const ChannelRecord& one = import.channels[0];
    // The name is cut to the radio's 7 characters.
    EXPECT_EQ(one.Name.value(), "LONGNAM");
    EXPECT_EQ(one.RxFrequency.value(), "044600000"); // moved down onto the 5 kHz raster
    EXPECT_EQ(one.Bandwidth, 0);
    EXPECT_EQ(one.StepIndex, 0);
    EXPECT_EQ(one.TxPower, 0);
    EXPECT_EQ(one.ScanSkip, 0);
    const ChannelRecord& two = import.channels[1];
    // The character that cannot be stored is dropped, and é is stored as the single byte E9.
    EXPECT_EQ(two.Name.value(), "AB\xE9");
    EXPECT_EQ(two.StepIndex, 2); // 8.33K
    EXPECT_EQ(two.TxPower, 1);
    EXPECT_EQ(two.ScanSkip, 1);

    std::vector<std::string> warnings;
    for (const CsvNote& note : import.warnings) {
        warnings.push_back(note.describe(1));
    }
    // Warnings come per row, in the order Name, Frequency, Mode, TStep, Skip, Power, which differs
    // from the header's column order, where Power comes before Skip.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Line 2: Name \"LONGNAME1\" is longer than the radio's 7 characters; "
                  "\"LONGNAM\" is taken.",
                  "Line 2: Frequency 446.003100 MHz lies off the channel raster; 446.000000 MHz "
                  "is taken.",
                  "Line 2: Mode \"AM\" has no place in this radio; FM (25 kHz) is taken.",
                  "Line 2: TStep 2.5 kHz is not a step of this band; 5.00 kHz is taken.",
                  "Line 2: Skip \"P\" has no place in this radio (it takes S or nothing); the "
                  "channel is scanned.",
                  "Line 2: Power \"5W\" is not one of High, Mid, Low; High is taken.",
                  "Line 3: Name \"A\xE4\xB8\xAD"
                  "B\xC3\xA9\": characters the radio cannot store "
                  "were left out; \"AB\xC3\xA9\" is taken.",
                  "Line 3: Mode \"DV\" has no place in this radio; FM (25 kHz) is taken.",
              }));
}

TEST(ChannelCsvImportTest, AnExistingChannelKeepsWhatTheFormatDoesNotCarry) {
    Configuration into = EmptyConfiguration();
    ChannelRecord existing = Channel(4, "044000000");
    existing.Bandwidth = 1; // 20K
    existing.Scrambler = 1;
    existing.Signalling = 1;
    existing.DtmfCode = 5;
    existing.Compander = 1;
    existing.PttIdCode = "12345";
    existing.StepIndex = 3;
    existing.TxPower = 1;
    existing.Name = "OLD";
    into.Channels.put(existing);

    // Row 4 already holds a channel in into, so the import starts from that record.
    const ChannelImport import =
        ImportChannelsCsv("Location,Name,Frequency,Mode,TStep,Power\n4,NEW,441,FM,,\n", into);
    ASSERT_EQ(import.channels.size(), 1u);
    const Configuration after = ApplyChannelImport(into, import);
    const ChannelRecord& r = *after.Channels.find(4);
    EXPECT_EQ(r.RxFrequency.value(), "044100000");
    EXPECT_EQ(r.Name.value(), "NEW");
    EXPECT_EQ(r.Bandwidth, 1); // FM stands for 20 kHz too
    EXPECT_EQ(r.StepIndex, 3); // empty columns keep the channel's values
    EXPECT_EQ(r.TxPower, 1);
    EXPECT_EQ(r.Scrambler, 1);
    EXPECT_EQ(r.Signalling, 1);
    EXPECT_EQ(r.DtmfCode, 5);
    EXPECT_EQ(r.Compander, 1);
    EXPECT_EQ(r.PttIdCode.value(), "12345");
    // The channel at row 4 is replaced, not added, so the count stays the same.
    EXPECT_EQ(after.Channels.Count, into.Channels.Count);
}

// ---- Round trip -------------------------------------------------------------------------

// What the format carries of a channel, as the channel dialog shows it.
struct Carried {
    int position;
    std::string rx, offset, name;
    int shift, inhibit, step, narrow, power, skip;
    Tones tones;
};

Carried CarriedOf(const ChannelRecord& r) {
    // Values outside their list count as the list's first item, as the dialog shows them, so an
    // odd stored value compares equal to what comes back.
    const auto inList = [](int value, int count) {
        return value >= 0 && value < count ? value : 0;
    };
    // Tone types other than CTCSS (1) and DCS (2) count as none.
    const auto type = [](int t) { return t == 1 || t == 2 ? t : 0; };
    return {r.Position,
            r.RxFrequency.value(),
            r.Offset.value(),
            r.Name.value(),
            // An inhibited channel is "off": its shift has no column of its own.
            r.TxInhibit != 0 ? 0 : r.ShiftDirection,
            r.TxInhibit != 0 ? 1 : 0,
            inList(r.StepIndex, static_cast<int>(StepList(kBand).size())),
            r.Bandwidth == 2 ? 1 : 0,
            inList(r.TxPower, 3),
            r.ScanSkip != 0 ? 1 : 0,
            {type(r.EncodeToneType), inList(r.EncodeToneCtcss, 51), inList(r.EncodeToneDcs, 512),
             r.EncodeToneInverted != 0 ? 1 : 0, type(r.DecodeToneType),
             inList(r.DecodeToneCtcss, 51), inList(r.DecodeToneDcs, 512),
             r.DecodeToneInverted != 0 ? 1 : 0}};
}

// The rich configuration's channel 8 sends 5 MHz below 400.3125 MHz, outside the band: an
// import refuses that row, as it refuses any frequency outside the band.
Configuration RichWithinTheBand() {
    Configuration rich = test::RichConfiguration();
    const ChannelImport refused = ImportChannelsCsv(ExportChannelsCsv(rich), EmptyConfiguration());
    EXPECT_EQ(refused.refused.size(), 1u);
    EXPECT_EQ(refused.refused.front().kind, CsvNoteKind::TxOutsideBand);
    EXPECT_EQ(refused.refused.front().line, 3);
    // Shift 2 is exported as +, so channel 8 now sends 5 MHz above 400.3125 MHz, at 405.3125,
    // inside the band.
    rich.Channels.find(8)->ShiftDirection = 2;
    return rich;
}

TEST(ChannelCsvRoundTripTest, ExportThenImportIntoAnEmptyConfigurationGivesTheSameChannels) {
    const Configuration rich = RichWithinTheBand();
    const std::string csv = ExportChannelsCsv(rich);
    const ChannelImport import = ImportChannelsCsv(csv, EmptyConfiguration());
    EXPECT_TRUE(import.refused.empty()) << import.refused.front().describe(1);
    EXPECT_TRUE(import.warnings.empty()) << import.warnings.front().describe(1);
    // Applied to a fresh empty configuration, so the rows compared below come only from the file.
    const Configuration imported = ApplyChannelImport(EmptyConfiguration(), import);

    int compared = 0;
    // Only memory rows are walked, because the export leaves out PA, PB and the VFO.
    for (int position = kFirstMemoryPosition; position <= kLastMemoryPosition; ++position) {
        const ChannelRecord* original = rich.Channels.find(position);
        // A row the export left out, having no record or no receive frequency, must not exist
        // after the import.
        if (original == nullptr || original->RxFrequency.value().empty()) {
            EXPECT_FALSE(imported.Channels.ChannelExists(position)) << position;
            continue;
        }
        const ChannelRecord* back = imported.Channels.find(position);
        ASSERT_NE(back, nullptr) << position;
        const Carried a = CarriedOf(*original);
        const Carried b = CarriedOf(*back);
        // Compared field by field through std::tie, so a failure prints both sets of values.
        EXPECT_EQ(std::tie(a.position, a.rx, a.offset, a.name, a.shift, a.inhibit, a.step, a.narrow,
                           a.power, a.skip),
                  std::tie(b.position, b.rx, b.offset, b.name, b.shift, b.inhibit, b.step, b.narrow,
                           b.power, b.skip))
            << "channel " << position;
        EXPECT_TRUE(a.tones == b.tones) << "channel " << position;
        ++compared;
    }
    EXPECT_EQ(compared, 25); // 24 channels of every kind and the one with odd values
    // The channels that came back export to the same text.
    EXPECT_EQ(ExportChannelsCsv(imported), csv);
}

TEST(ChannelCsvRoundTripTest, ReimportingItsOwnExportChangesOnlyWhatTheFormatCannotCarry) {
    const Configuration rich = RichWithinTheBand();
    // The import is read against rich itself, so each existing channel keeps the members the
    // format does not carry.
    const Configuration again =
        ApplyChannelImport(rich, ImportChannelsCsv(ExportChannelsCsv(rich), rich));
    const LanguageText english(std::filesystem::path(KPT740_RESOURCES_DIR) / "language", kEnglish);
    // Only the inhibited channels that also had a shift ("off" has no direction), and the
    // channel whose out-of-list values come back as the items its dialog showed.
    std::set<std::string> where;
    // Every difference is collected by its location; CH 179, the channel with out-of-list values,
    // may differ only in members its dialog does not show.
    for (const DiffLine& line : DiffConfigurations(rich, again, english)) {
        where.insert(line.where);
        if (line.where == "CH 179") {
            EXPECT_EQ(line.kind, DiffKind::Unshown) << line.text;
        }
    }
    // Exactly three channels differ: CH 70 and CH 119, inhibited with a shift, and CH 179.
    EXPECT_EQ(where, (std::set<std::string>{"CH 70", "CH 119", "CH 179"}));
}

} // namespace
} // namespace kpt740
