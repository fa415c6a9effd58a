/*
 * Tests the 1,792-byte communication book file: the default book's exact bytes, byte-for-byte
 * round trips of any content, how an existing longer or shorter file is overwritten, and the
 * faults reported for missing, short, folder and uncreatable paths. Each test gets its own empty
 * folder under the test temp directory, made in the constructor and removed in the destructor. A
 * failed read must leave the caller's book as it was. Write failures injected through write hooks
 * must leave the old file intact, with no other file beside it.
 */
#include "features/commbook/BookFile.h"

#include "core/StoredRecord.h"
#include "files/WriteFaults.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kpt740 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

class BookFileTest : public ::testing::Test {
protected:
    BookFileTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name joins the suite and test names so each test has its own folder; anything
        // left there by an earlier run is removed before the folder is made again.
        m_dir = fs::path(::testing::TempDir()) /
                (std::string("kpt740_book_") + info->test_suite_name() + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~BookFileTest() override { fs::remove_all(m_dir); }

    fs::path file(const char* name) const { return m_dir / name; }

    // Truncates, so the file holds exactly the given bytes; the tests use it to plant files of a
    // chosen size and content.
    static void WriteBytes(const fs::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static Bytes ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A book whose every stored byte differs from the defaults, to see it left untouched.
    static CommBook MarkedBook() {
        CommBook book = DefaultCommBook();
        for (auto& entry : book) {
            // Each field gets a value that no default entry has, so an entry a read failed to
            // overwrite stays visibly different.
            entry.index = 4242;
            entry.callId = "54321";
            entry.name = "MARKED!";
        }
        return book;
    }

private:
    fs::path m_dir;
};

TEST_F(BookFileTest, DefaultBookFileHoldsTheGoldenBytes) {
    ASSERT_TRUE(WriteBookFile(file("new.cb"), DefaultCommBook()));
    const Bytes bytes = ReadBytes(file("new.cb"));
    // 128 entries of 14 bytes each: 128 × 14 = 1792.
    ASSERT_EQ(bytes.size(), 1792u);
    for (std::size_t n = 0; n < 128; ++n) {
        SCOPED_TRACE(n);
        const Bytes expected = {static_cast<std::uint8_t>(n),
                                0x00,
                                0x00,
                                0x20,
                                0x20,
                                0x20,
                                0x20,
                                0x00,
                                0x20,
                                0x20,
                                0x20,
                                0x20,
                                0x20,
                                0x20};
        // Record n occupies bytes 14n to 14n+13; for example, entry 2 is bytes 28 to 41, and its
        // first byte is its own number.
        EXPECT_EQ(Bytes(bytes.begin() + 14 * n, bytes.begin() + 14 * n + 14), expected);
    }
}

TEST_F(BookFileTest, BookReadsBackExactlyAsWritten) {
    CommBook book = DefaultCommBook();
    book[0] = {-2, "12345", "ALPHA"};
    // These values lie outside the defaults: a negative index, an index too large for one byte, a
    // call ID with an embedded NUL and a name with byte 0xFF. All of them must survive the round
    // trip unchanged.
    book[127] = {300, std::string("7\0", 2), "ZULU\xFF"};
    ASSERT_TRUE(WriteBookFile(file("a.cb"), book));
    // Reading into a marked book shows that every entry was overwritten.
    CommBook read = MarkedBook();
    ASSERT_TRUE(ReadBookFile(file("a.cb"), read));
    EXPECT_EQ(ToStoredBytes(read), ToStoredBytes(book));
    EXPECT_EQ(read[127].index, 300);
}

TEST_F(BookFileTest, AnyBytesAreStoredAsRead) {
    Bytes bytes(1792);
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(1792);
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    WriteBytes(file("noise.cb"), bytes);
    CommBook book = DefaultCommBook();
    ASSERT_TRUE(ReadBookFile(file("noise.cb"), book));
    // The read must reproduce the raw file exactly, so reading changes no byte.
    EXPECT_EQ(ToStoredBytes(book), bytes);
}

TEST_F(BookFileTest, WritingOverALongerFileKeepsItsTail) {
    WriteBytes(file("long.cb"), Bytes(2000, 0xAB));
    ASSERT_TRUE(WriteBookFile(file("long.cb"), DefaultCommBook()));
    const Bytes bytes = ReadBytes(file("long.cb"));
    // Only the first 1,792 bytes are replaced; the last 208 bytes of the old 2,000-byte file keep
    // their 0xAB.
    ASSERT_EQ(bytes.size(), 2000u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 1792), ToStoredBytes(DefaultCommBook()));
    EXPECT_THAT(Bytes(bytes.begin() + 1792, bytes.end()), ::testing::Each(0xAB));

    // Reading such a file uses its first 1,792 bytes only.
    CommBook read = MarkedBook();
    ASSERT_TRUE(ReadBookFile(file("long.cb"), read));
    EXPECT_TRUE(SameCommBook(read, DefaultCommBook()));
}

TEST_F(BookFileTest, WritingOverAShorterFileGivesTheWholeBook) {
    WriteBytes(file("short.cb"), Bytes(100, 0xAB));
    ASSERT_TRUE(WriteBookFile(file("short.cb"), DefaultCommBook()));
    // After writing over a 100-byte file, the file is exactly the book's 1,792 bytes, and none of
    // the old content remains.
    EXPECT_EQ(ReadBytes(file("short.cb")), ToStoredBytes(DefaultCommBook()));
}

TEST_F(BookFileTest, FailedReadsGiveTheReasonAndLeaveTheBookAsItWas) {
    WriteBytes(file("short.cb"), Bytes(1791, 0x00));
    WriteBytes(file("empty.cb"), {});
    fs::create_directory(file("folder.cb"));
    struct Case {
        fs::path path;
        FileFault fault;
        std::intmax_t found;
    };
    // found is the size actually seen, and needed is 1792 only for TooShort; the 1,791-byte file
    // reports 1791 and 1792. A path inside a missing folder counts as Missing.
    const Case cases[] = {
        {file("missing.cb"), FileFault::Missing, 0},
        {file("short.cb"), FileFault::TooShort, 1791},
        {file("empty.cb"), FileFault::TooShort, 0},
        {file("folder.cb"), FileFault::NotAFile, 0},
        {file("no-such-dir") / "a.cb", FileFault::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        CommBook book = MarkedBook();
        const FileStatus status = ReadBookFile(c.path, book);
        EXPECT_EQ(status.fault, c.fault);
        EXPECT_EQ(status.path, c.path);
        EXPECT_EQ(status.found, c.found);
        EXPECT_EQ(status.needed, c.fault == FileFault::TooShort ? 1792 : 0);
        EXPECT_EQ(ToStoredBytes(book), ToStoredBytes(MarkedBook()));
    }
    // A failed read creates neither the file nor its folder.
    EXPECT_FALSE(fs::exists(file("missing.cb")));
    EXPECT_FALSE(fs::exists(file("no-such-dir")));
}

TEST_F(BookFileTest, FailedWritesAreReported) {
    fs::create_directory(file("folder.cb"));
    // Writing onto a folder gives NotAFile; the writer does not create a missing parent folder, so
    // that case gives CannotCreate.
    EXPECT_EQ(WriteBookFile(file("folder.cb"), DefaultCommBook()).fault, FileFault::NotAFile);
    EXPECT_EQ(WriteBookFile(file("no-such-dir") / "a.cb", DefaultCommBook()).fault,
              FileFault::CannotCreate);
}

// An export that fails anywhere (first byte, inside the book, between the book and the old
// file's tail, last byte, the rename) leaves the old file byte for byte and nothing beside it.
TEST_F(BookFileTest, AFailedExportLeavesTheOldFileAsItWas) {
    const Bytes old(2000, 0xAB);
    struct Case {
        const char* where;
        test::FailingWrites hooks;
        FileFault fault;
    };
    const auto after = [](std::size_t n) { return test::FailingWrites::AfterBytes(n); };
    // AfterBytes(n) fails the write once n bytes are out. 1792 is the end of the book and 1999 is
    // the last byte of the old 2,000-byte tail, so the tail is being written too. A failing rename
    // is reported as ReplaceFailed rather than WriteFailed.
    const Case cases[] = {
        {"before the first byte", after(0), FileFault::WriteFailed},
        {"inside the book", after(700), FileFault::WriteFailed},
        {"between the book and the tail", after(1792), FileFault::WriteFailed},
        {"at the last byte", after(1999), FileFault::WriteFailed},
        {"at the rename", test::FailingWrites::AtRename(0), FileFault::ReplaceFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        WriteBytes(file("a.cb"), old);
        // The writer takes a non-const pointer, so each case gets a fresh copy of the listed
        // hooks.
        test::FailingWrites hooks = c.hooks;
        const FileStatus status = WriteBookFile(file("a.cb"), DefaultCommBook(), &hooks);
        EXPECT_EQ(status.fault, c.fault);
        EXPECT_EQ(status.path, file("a.cb"));
        // The folder must hold only a.cb with its old bytes, and no other file.
        EXPECT_EQ(test::Snapshot(file("")), (std::map<std::string, Bytes>{{"a.cb", old}}));
    }
}

} // namespace
} // namespace kpt740
