/*
 * Exercises ReplaceFile and ReplaceFiles in a temporary folder: new bytes with or without the old
 * file's tail past them, links followed to the file they point to, permissions carried over, and
 * targets refused before anything is written. After each call the folder snapshot must hold only
 * the expected entries, so no temporary file may remain.
 */
#include "files/AtomicFile.h"

#include "TempDir.h"
#include "WriteFaults.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kpt740 {
namespace {

namespace fs = std::filesystem;
using AtomicFile = test::TempDirTest;
using test::Bytes;

// Truncates first so each case starts from exactly the given bytes.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST_F(AtomicFile, ATailIsKeptOnlyWhenAsked) {
    struct Case {
        bool keepTail;
        Bytes old;
        Bytes expected;
    };
    // With keepTail the new bytes overwrite the start and old bytes past their length remain: five
    // 9s under 1, 2, 3 give 1, 2, 3, 9, 9. An old file no longer than the new bytes, or keepTail
    // false, leaves only the new bytes.
    const Case cases[] = {
        {true, {9, 9, 9, 9, 9}, {1, 2, 3, 9, 9}},
        {true, {9}, {1, 2, 3}},
        {true, {}, {1, 2, 3}},
        {false, {9, 9, 9, 9, 9}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        WriteBytes(dir() / "f", c.old);
        ASSERT_TRUE(ReplaceFile({dir() / "f", {1, 2, 3}, c.keepTail}));
        EXPECT_EQ(test::ReadAll(dir() / "f"), c.expected);
        EXPECT_EQ(test::Snapshot(dir()).size(), 1u);
    }
    // A file that did not exist is created.
    ASSERT_TRUE(ReplaceFile({dir() / "new", {7}, true}));
    EXPECT_EQ(test::ReadAll(dir() / "new"), Bytes{7});
}

TEST_F(AtomicFile, ALinkStaysALinkAndTheFileItPointsToIsReplaced) {
    fs::create_directories(dir() / "real");
    WriteBytes(dir() / "real" / "f", {9, 9, 9, 9});
    std::error_code error;
    // A relative link; where links cannot be created the test is skipped.
    fs::create_symlink(fs::path("real") / "f", dir() / "link", error);
    if (error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    ASSERT_TRUE(ReplaceFile({dir() / "link", {1, 2}, true}));
    EXPECT_TRUE(fs::is_symlink(dir() / "link"));
    // The tail is kept in the target reached through the link.
    EXPECT_EQ(test::ReadAll(dir() / "real" / "f"), (Bytes{1, 2, 9, 9}));
}

TEST_F(AtomicFile, TheNewFileKeepsTheOldOnesPermissions) {
    WriteBytes(dir() / "f", {9});
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir() / "f", mode);
    ASSERT_TRUE(ReplaceFile({dir() / "f", {1}, false}));
    // Masking leaves only permission bits in the comparison.
    EXPECT_EQ(fs::status(dir() / "f").permissions() & fs::perms::mask, mode);
}

TEST_F(AtomicFile, TargetsThatCannotBeReplacedAreRefusedBeforeAnythingIsWritten) {
    fs::create_directories(dir() / "folder");
    WriteBytes(dir() / "kept", {9, 9});
    const FileReplacement both[] = {{dir() / "kept", {1}, true}, {dir() / "folder", {1}, true}};
    // Every target is checked before writing: the folder is refused as NotAFile with its own path,
    // and "kept", though listed first, keeps its old bytes.
    const FileStatus status = ReplaceFiles(both);
    EXPECT_EQ(status.fault, FileFault::NotAFile);
    EXPECT_EQ(status.path, dir() / "folder");
    EXPECT_EQ(test::ReadAll(dir() / "kept"), (Bytes{9, 9}));
    EXPECT_EQ(test::Snapshot(dir()).size(), 1u);

    // A missing parent folder gives CannotCreate and is not created.
    const FileStatus missing = ReplaceFile({dir() / "no-such-folder" / "f", {1}, true});
    EXPECT_EQ(missing.fault, FileFault::CannotCreate);
    EXPECT_FALSE(fs::exists(dir() / "no-such-folder"));
}

TEST_F(AtomicFile, AReadOnlyFolderKeepsItsFileAsItWas) {
    fs::create_directories(dir() / "ro");
    WriteBytes(dir() / "ro" / "f", {9, 9});
    fs::permissions(dir() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    // If the probe file can still be created, this user can write despite the mode, so the folder
    // is restored and the test skipped.
    if (std::ofstream(dir() / "ro" / "probe").is_open()) {
        fs::remove(dir() / "ro" / "probe");
        fs::permissions(dir() / "ro", fs::perms::owner_all);
        GTEST_SKIP() << "this user can write to read-only folders";
    }
    const FileStatus status = ReplaceFile({dir() / "ro" / "f", {1}, true});
    // Write access is restored before the checks so the folder can still be removed if they fail.
    fs::permissions(dir() / "ro", fs::perms::owner_all);
    EXPECT_EQ(status.fault, FileFault::CannotCreate);
    EXPECT_EQ(test::ReadAll(dir() / "ro" / "f"), (Bytes{9, 9}));
    EXPECT_EQ(test::Snapshot(dir()).size(), 1u);
}

} // namespace
} // namespace kpt740
