// Comma-separated text as other programs and spreadsheets write it, and as this program writes
// it back: quoting, line ends, the byte order mark, and files that are not well formed.

#include "core/Csv.h"

#include <gtest/gtest.h>
#include <random>

namespace kpt740 {
namespace {

using Fields = std::vector<std::string>;

// One case: the input text and, for each expected record, the line it starts on (counted from 1)
// and its fields.
struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, Fields>> records; // line, fields
};

class ReadCsvTest : public ::testing::TestWithParam<ReadCase> {};

// Each case must give exactly the expected records, none of them flagged with an open quote.
TEST_P(ReadCsvTest, GivesTheRecordsWithTheirLines) {
    const ReadCase& c = GetParam();
    const std::vector<CsvRecord> records = ReadCsv(c.text);
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].line, c.records[i].first) << "record " << i;
        EXPECT_EQ(records[i].fields, c.records[i].second) << "record " << i;
        EXPECT_FALSE(records[i].unclosedQuote);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCsvTest,
    ::testing::Values(
        ReadCase{"Plain", "a,b,c\n1,2,3\n", {{1, {"a", "b", "c"}}, {2, {"1", "2", "3"}}}},
        ReadCase{"CrLf", "a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        ReadCase{"LoneCr", "a,b\r1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        ReadCase{"NoLastLineEnd", "a\n1", {{1, {"a"}}, {2, {"1"}}}},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBFLocation,Name\n", {{1, {"Location", "Name"}}}},
        ReadCase{"QuotedComma", "\"a,b\",c\n", {{1, {"a,b", "c"}}}},
        ReadCase{"DoubledQuotes", "\"say \"\"hi\"\"\",x\n", {{1, {"say \"hi\"", "x"}}}},
        ReadCase{"EmptyQuoted", "\"\",x\n", {{1, {"", "x"}}}},
        ReadCase{"EmptyFields", "a,,c,\n", {{1, {"a", "", "c", ""}}}},
        // A quoted line break joins two lines into one record; the next record starts on
        // the line after it.
        ReadCase{"QuotedLineBreak", "a,\"x\r\ny\"\n1,2\n", {{1, {"a", "x\ny"}}, {3, {"1", "2"}}}},
        ReadCase{"BlankLinesCountButAreSkipped", "a\n\n\r\n1\n", {{1, {"a"}}, {4, {"1"}}}},
        ReadCase{
            "RowsOfEmptyFieldsAreSkipped", "a,b\n,,\n1,2\n", {{1, {"a", "b"}}, {3, {"1", "2"}}}},
        ReadCase{"QuoteInsideUnquotedFieldIsKept", "ab\"c,d\n", {{1, {"ab\"c", "d"}}}},
        ReadCase{"TextAfterClosingQuoteIsKept", "\"ab\"c,d\n", {{1, {"abc", "d"}}}},
        ReadCase{"BlanksAreKept", " a , b \n", {{1, {" a ", " b "}}}}, ReadCase{"Empty", "", {}},
        ReadCase{"OnlyByteOrderMark", "\xEF\xBB\xBF", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReadCsvTest, AQuoteLeftOpenMarksItsRecord) {
    const std::vector<CsvRecord> records = ReadCsv("a,b\n1,\"open\n2,3\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].unclosedQuote);
    EXPECT_TRUE(records[1].unclosedQuote);
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[1].fields, (Fields{"1", "open\n2,3\n"}));
}

// Each line ends in CRLF. A field is quoted only if it holds a comma, a quote, a line break or a
// leading or trailing blank, and its quotes are doubled. An empty field is written bare.
TEST(CsvLineTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvLine({"1", "AB", ""}), "1,AB,\r\n");
    EXPECT_EQ(CsvLine({"a,b", "say \"hi\"", "x\ny", " lead", "trail "}),
              "\"a,b\",\"say \"\"hi\"\"\",\"x\ny\",\" lead\",\"trail \"\r\n");
}

// Whatever fields are written, reading the line gives them back; and any bytes at all are read
// without harm.
TEST(CsvLineTest, ReadingWhatWasWrittenGivesTheFieldsBack) {
    // A fixed seed so a failing round can be reproduced.
    std::mt19937 random(740);
    // The characters CsvLine must quote, a tab, the bytes of a two-byte UTF-8 character, a byte
    // that is not UTF-8, and NUL bytes.
    const std::string alphabet = std::string("ab ,\"\n\t\xC3\xA9\xFF", 11) + std::string(1, '\0');
    for (int round = 0; round < 2000; ++round) {
        Fields fields(1 + random() % 5);
        for (auto& field : fields) {
            const std::size_t length = random() % 6;
            for (std::size_t i = 0; i < length; ++i) {
                field.push_back(alphabet[random() % alphabet.size()]);
            }
        }
        fields.front() = "x" + fields.front(); // a row of empty fields is skipped by design
        const std::vector<CsvRecord> records = ReadCsv(CsvLine(fields));
        ASSERT_EQ(records.size(), 1u) << CsvLine(fields);
        EXPECT_EQ(records.front().fields, fields) << CsvLine(fields);

        std::string bytes(random() % 40, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() % 256);
        }
        for (const CsvRecord& record : ReadCsv(bytes)) {
            EXPECT_GE(record.line, 1);
        }
    }
}

// A decimal is digits with at most one point, either end may be bare, and blanks around it are
// allowed. A sign, an exponent, a decimal comma or a hex prefix gives no value. Whole numbers take
// only digits, and leading zeros are fine.
TEST(CsvValuesTest, NumbersAreReadStrictlyWithAPoint) {
    EXPECT_EQ(ParseDecimalField("446.00625"), 446.00625);
    EXPECT_EQ(ParseDecimalField(" 5 "), 5.0);
    EXPECT_EQ(ParseDecimalField(".5"), 0.5);
    EXPECT_EQ(ParseDecimalField("5."), 5.0);
    for (const char* bad : {"", " ", ".", "-5", "+5", "1e3", "4,5", "1.2.3", "12a", "0x10"}) {
        EXPECT_FALSE(ParseDecimalField(bad)) << bad;
    }
    EXPECT_EQ(ParseWholeField("007"), 7);
    EXPECT_FALSE(ParseWholeField("5.0"));
    EXPECT_FALSE(ParseWholeField("-1"));
    EXPECT_FALSE(ParseWholeField("99999999999999999999999")); // too large, not undefined
}

// The value is divided by the units per whole and shown with the given decimals: 446006250 /
// 1000000 gives 446.006250. With the fourth argument true, trailing zeros and a bare point are
// dropped: 489.99500 becomes 489.995 and 400.00000 becomes 400.
TEST(CsvValuesTest, UnitsAreFormattedWithoutRounding) {
    EXPECT_EQ(FormatUnits(446006250, 1000000, 6), "446.006250");
    EXPECT_EQ(FormatUnits(500000, 100000, 6), "5.000000");
    EXPECT_EQ(FormatUnits(48999500, 100000, 5, true), "489.995");
    EXPECT_EQ(FormatUnits(40000000, 100000, 5, true), "400");
    EXPECT_EQ(FormatUnits(-250, 100, 2), "-2.50");
    EXPECT_EQ(FormatUnits(7, 1, 0), "7");
}

// Well-formed UTF-8 is kept. Control bytes and bytes that are not UTF-8 become \xHH, and so does a
// multi-byte character cut short. The second argument limits the text to 40 characters followed by
// "...".
TEST(CsvValuesTest, FieldsInMessagesAreShownSafely) {
    EXPECT_EQ(ShownFieldText("CH1 \xC3\xA9\xE4\xB8\xAD"), "CH1 \xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(ShownFieldText(std::string("a\nb\0\xFF", 5)), "a\\x0Ab\\x00\\xFF");
    EXPECT_EQ(ShownFieldText("\xC3"), "\\xC3"); // a character cut short
    EXPECT_EQ(ShownFieldText(std::string(50, 'x'), 40), std::string(40, 'x') + "...");
}

// The function maps each character code to one byte, or to '\0' for a code it cannot hold. The
// latin1 lambda keeps printable ASCII and 0xA0 to 0xFF.
TEST(CsvValuesTest, NamesBecomeSingleByteTexts) {
    const auto latin1 = [](unsigned code) {
        return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF)
                   ? static_cast<char>(code)
                   : '\0';
    };
    CsvName name = RecordNameOfField("Caf\xC3\xA9", 7, latin1);
    EXPECT_EQ(name.bytes, "Caf\xE9");
    EXPECT_FALSE(name.cut || name.charactersLeftOut);
    // A byte that is no UTF-8 is taken as the Latin-1 character of its code.
    EXPECT_EQ(RecordNameOfField("Caf\xE9", 7, latin1).bytes, "Caf\xE9");
    // A three-byte UTF-8 character above 0xFF and the tab both map to '\0', so they are dropped
    // and charactersLeftOut is set.
    name = RecordNameOfField("A\xE4\xB8\xAD"
                             "B\tC",
                             7, latin1);
    EXPECT_EQ(name.bytes, "ABC");
    EXPECT_TRUE(name.charactersLeftOut);
    // Past the width of 7 the rest is cut and cut is set. Trailing blanks beyond the width (next
    // case) do not count as a cut.
    name = RecordNameOfField("ABCDEFGHI", 7, latin1);
    EXPECT_EQ(name.bytes, "ABCDEFG");
    EXPECT_TRUE(name.cut);
    name = RecordNameOfField("ABCDEFG   ", 7, latin1);
    EXPECT_EQ(name.bytes, "ABCDEFG");
    EXPECT_FALSE(name.cut);
}

// Header cells match column names ignoring case and surrounding blanks, and unknown headers such
// as Other are ignored. field takes the index into columns: Index is column 0, found in the second
// cell, hence "3". A missing column or a row too short gives "".
TEST(CsvHeaderTest, FindsColumnsByNameInAnyOrderAndCase) {
    constexpr std::array<std::string_view, 3> columns{"Index", "Name", "Code"};
    const std::vector<CsvRecord> records = ReadCsv(" code ,INDEX,Other\n12345,3\n");
    const CsvHeader header(records[0], columns);
    EXPECT_TRUE(header.has(0));
    EXPECT_FALSE(header.has(1));
    EXPECT_EQ(header.field(records[1], 0), "3");
    EXPECT_EQ(header.field(records[1], 2), "12345");
    EXPECT_EQ(header.field(records[1], 1), ""); // no such column
    const CsvRecord shortRow{3, {"1"}};
    EXPECT_EQ(header.field(shortRow, 0), ""); // the row ends before it
}

} // namespace
} // namespace kpt740
