// The communication book as "Index,Name,Code" CSV: export, import with its refusals and
// warnings, and the round trip.

#include "features/commbook/CommBookCsv.h"

#include "print/RichConfiguration.h"

#include <gtest/gtest.h>

namespace kpt740 {
namespace {

TEST(BookCsvTest, ExportsTheEntriesInUseAsTheGridShowsThem) {
    CommBook book = DefaultCommBook();
    // A book with nothing in use exports only the header line, and every line ends in CRLF.
    EXPECT_EQ(ExportBookCsv(book), "Index,Name,Code\r\n");
    book[0].callId = "12345";
    book[0].name = "ALPHA";
    book[5].name = "NO ID";
    book[127].callId = "7";
    // Only entries with a call ID or a name are written. A missing value leaves its field empty:
    // entry 5 has no Code, and entry 127 has no Name.
    EXPECT_EQ(ExportBookCsv(book), "Index,Name,Code\r\n0,ALPHA,12345\r\n5,NO ID,\r\n127,,7\r\n");
}

TEST(BookCsvTest, ExportThenImportIntoAnEmptyBookGivesTheSameBook) {
    const CommBook rich = test::RichConfiguration().Book;
    const std::string csv = ExportBookCsv(rich);
    const BookImport import = ImportBookCsv(csv, DefaultCommBook());
    EXPECT_TRUE(import.refused.empty());
    EXPECT_TRUE(import.warnings.empty());
    // Because export writes only the entries in use, 64 rows mean the rich book fills 64 entries.
    EXPECT_EQ(import.entries.size(), 64u);
    const CommBook back = ApplyBookImport(DefaultCommBook(), import);
    EXPECT_TRUE(SameCommBook(back, rich));
    // Exporting the imported book gives back the same text, so the round trip is stable.
    EXPECT_EQ(ExportBookCsv(back), csv);
}

TEST(BookCsvTest, RowsThatCannotBeTakenAreRefused) {
    CommBook into = DefaultCommBook();
    into[3].callId = "111";
    into[3].name = "KEEP";
    const BookImport import = ImportBookCsv("\xEF\xBB\xBFindex,code,name\r\n"
                                            "1,\"00042\",ab c\r\n" // 2: taken
                                            "128,1,A\r\n"          // 3
                                            "-1,1,A\r\n"           // 4
                                            "x,1,A\r\n"            // 5
                                            "1,2,B\r\n"            // 6: given twice
                                            "2,12a,C\r\n"          // 7
                                            "2,123456,C\r\n"       // 8
                                            "3,,\r\n"              // 9: clears the entry
                                            "4,9,\"open\r\n",      // 10
                                            into);
    struct Expected {
        int line;
        CsvNoteKind kind;
    };
    const Expected expected[] = {{3, CsvNoteKind::IndexOutside},  {4, CsvNoteKind::NotANumber},
                                 {5, CsvNoteKind::NotANumber},    {6, CsvNoteKind::DuplicateIndex},
                                 {7, CsvNoteKind::CallIdRefused}, {8, CsvNoteKind::CallIdRefused},
                                 {10, CsvNoteKind::UnclosedQuote}};
    ASSERT_EQ(import.refused.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(import.refused[i].line, expected[i].line) << import.refused[i].describe(1);
        EXPECT_EQ(import.refused[i].kind, expected[i].kind) << import.refused[i].describe(1);
    }
    EXPECT_EQ(import.refused[5].describe(1),
              "Line 8: Code \"123456\" is not a call ID of at most 5 digits.");
    EXPECT_TRUE(import.warnings.empty());

    const CommBook book = ApplyBookImport(into, import);
    // The quotes keep the leading zeros of 00042.
    EXPECT_EQ(book[1].callId.value(), "00042");
    EXPECT_EQ(book[1].name.value(), "AB C"); // capitals, as the grid's editor makes them
    EXPECT_EQ(book[3].callId.value(), "");
    EXPECT_EQ(book[3].name.value(), "");
    EXPECT_EQ(book[2].callId.value(), ""); // refused rows change nothing
}

TEST(BookCsvTest, NamesKeepWhatTheBookTakes) {
    CommBook into = DefaultCommBook();
    into[9].name = "OLD";
    // Lines ending in a bare newline are accepted, and a file with no Code column still imports
    // its names.
    const BookImport import =
        ImportBookCsv("Index,Name\n7,A-B_c\xC3\xA9\n8,ABCDEFGHIJ\n9,NEW\n", into);
    ASSERT_TRUE(import.refused.empty());
    ASSERT_EQ(import.warnings.size(), 2u);
    // A name with characters the book cannot store is a warning, not a refusal: the hyphen, the
    // underscore and the two trailing bytes are dropped, and the lower-case c is raised.
    EXPECT_EQ(import.warnings[0].describe(1),
              "Line 2: Name \"A-B_c\xC3\xA9\": characters the radio cannot store were left out; "
              "\"ABC\" is taken.");
    EXPECT_EQ(import.warnings[1].kind, CsvNoteKind::NameCut);
    const CommBook book = ApplyBookImport(into, import);
    EXPECT_EQ(book[7].name.value(), "ABC");
    // Ten letters are cut to seven, which gives the NameCut warning.
    EXPECT_EQ(book[8].name.value(), "ABCDEFG");
    EXPECT_EQ(book[9].name.value(), "NEW");
    // Without a Code column the call IDs stay.
    EXPECT_EQ(book[9].callId.raw(), into[9].callId.raw());
}

TEST(BookCsvTest, AFileWithoutAnIndexColumnIsRefused) {
    // Empty text, a header without Index, and data with no header each give exactly one NoHeader
    // refusal and no entries.
    for (const char* text : {"", "Name,Code\nA,1\n", "0,A,1\n"}) {
        const BookImport import = ImportBookCsv(text, DefaultCommBook());
        ASSERT_EQ(import.refused.size(), 1u) << text;
        EXPECT_EQ(import.refused.front().kind, CsvNoteKind::NoHeader);
        EXPECT_TRUE(import.entries.empty());
    }
}

} // namespace
} // namespace kpt740
