/*
 * Tests saving a configuration as a pair of files: a data file of 8586 bytes and a channel file of
 * 108-byte records, named by ChannelFilePath. Reads refuse a missing, short, misplaced or
 * implausible pair and report a FileStatus with the fault, the path and the found and needed
 * sizes, without creating anything. Writes go over the old files from offset 0 and keep any longer
 * old tail. Every save writes the channel file before the data file and renames them in that
 * order. A save that fails at any byte or rename leaves both files exactly as they were, which
 * FailingWrites hooks and Snapshot check.
 */
#include "files/DataFile.h"

#include "TempDir.h"
#include "WriteFaults.h"
#include "core/Identity.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace kpt740 {
namespace {

using DataFile = test::TempDirTest;

Configuration WithChannels(int count, const std::string& prefix = "N") {
    const Identity identity;
    Configuration c = DefaultConfiguration(identity.BandCode, identity.Limits);
    // Channels 1 to count are added on top of the default's VFO. So 10 channels make 11 records in
    // the channel file.
    for (int p = 1; p <= count; ++p) {
        ChannelRecord r = BlankChannel(p);
        r.InUse = 1;
        r.RxFrequency = "044000000";
        r.Name = prefix + std::to_string(p);
        c.Channels.append(r);
    }
    return c;
}

void WriteBytes(const std::filesystem::path& path, std::size_t size, char fill = 0) {
    std::ofstream(path, std::ios::binary)
        .write(std::string(size, fill).data(), static_cast<std::streamsize>(size));
}

TEST(ChannelFileName, LosesExactlyThreeCharacters) {
    // The last three characters become "fre". "a.cfg1" therefore loses "fg1", and "z.DAT" becomes
    // "z.fre".
    EXPECT_EQ(ChannelFilePath("site1.dat"), std::filesystem::path("site1.fre"));
    EXPECT_EQ(ChannelFilePath("a.cfg1"), std::filesystem::path("a.cfre"));
    EXPECT_EQ(ChannelFilePath("/x/y/z.DAT"), std::filesystem::path("/x/y/z.fre"));
}

TEST_F(DataFile, WriteThenReadGivesTheSameConfiguration) {
    const Configuration c = WithChannels(10);
    ASSERT_TRUE(WriteConfigurationFiles(dir() / "a.dat", c));
    EXPECT_EQ(std::filesystem::file_size(dir() / "a.dat"), 8586u);
    // 11 records × 108 bytes: the ten channels plus the VFO.
    EXPECT_EQ(std::filesystem::file_size(dir() / "a.fre"), 11u * 108u);
    const auto back = ReadConfigurationFiles(dir() / "a.dat");
    ASSERT_TRUE(back);
    EXPECT_EQ(ToStoredBytes(*back), ToStoredBytes(c));
    for (int slot = 0; slot < c.Channels.Count; ++slot) {
        EXPECT_EQ(ToStoredBytes(back->Channels.Slots[static_cast<std::size_t>(slot)]),
                  ToStoredBytes(c.Channels.Slots[static_cast<std::size_t>(slot)]));
    }
}

TEST_F(DataFile, ShorterContentLeavesTheOldTailAndReadsOnlyTheCount) {
    ASSERT_TRUE(WriteConfigurationFiles(dir() / "a.dat", WithChannels(10)));
    ASSERT_TRUE(WriteConfigurationFiles(dir() / "a.dat", WithChannels(3)));
    // The old channel file's 11 records stay, with the 4 new ones written over the first 4.
    // Reading takes Count (4) from the data file and ignores the stale tail, so slot 3 holds "N3".
    EXPECT_EQ(std::filesystem::file_size(dir() / "a.fre"), 11u * 108u);
    const auto back = ReadConfigurationFiles(dir() / "a.dat");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Channels.Count, 4);
    EXPECT_EQ(back->Channels.Slots[3].Name.value(), "N3");
}

TEST_F(DataFile, UnusableFilesAreRefusedWithTheReasonWithoutCreatingAnything) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& dir);
        FileFault fault;
        const char* file; // the file the reason names
        std::intmax_t found;
        std::intmax_t needed;
    };
    // found and needed carry sizes or the bad count. Two channels plus the VFO need 3 × 108 = 324
    // bytes, and the file has 323. Bytes of 0x7F give a count of 0x7F7F, beyond the table even
    // though 300 records are present. Bytes of 0xFF read as -1, so the count is read as a signed
    // value.
    const Case cases[] = {
        {"missing data file", [](const std::filesystem::path&) {}, FileFault::Missing, "a.dat", 0,
         0},
        {"data file one byte short",
         [](const std::filesystem::path& d) {
             WriteConfigurationFiles(d / "a.dat", WithChannels(2));
             std::filesystem::resize_file(d / "a.dat", 8585);
         },
         FileFault::TooShort, "a.dat", 8585, 8586},
        {"data file is a folder",
         [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "a.dat"); },
         FileFault::NotAFile, "a.dat", 0, 0},
        {"channel file missing",
         [](const std::filesystem::path& d) {
             WriteConfigurationFiles(d / "a.dat", WithChannels(2));
             std::filesystem::remove(d / "a.fre");
         },
         FileFault::CompanionMissing, "a.fre", 0, 0},
        {"fewer channel records than the count",
         [](const std::filesystem::path& d) {
             WriteConfigurationFiles(d / "a.dat", WithChannels(2));
             std::filesystem::resize_file(d / "a.fre", 2 * 108 + 107);
         },
         FileFault::TooShort, "a.fre", 2 * 108 + 107, 3 * 108},
        {"channel count beyond the table",
         [](const std::filesystem::path& d) {
             WriteBytes(d / "a.dat", 8586, '\x7F');
             WriteBytes(d / "a.fre", 300 * 108);
         },
         FileFault::NotAConfiguration, "a.dat", 0x7F7F, 0},
        {"negative channel count",
         [](const std::filesystem::path& d) {
             WriteBytes(d / "a.dat", 8586, '\xFF');
             WriteBytes(d / "a.fre", 10);
         },
         FileFault::NotAConfiguration, "a.dat", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder. Snapshot then shows that the failed read created
        // nothing.
        std::filesystem::remove_all(dir());
        std::filesystem::create_directories(dir());
        c.make(dir());
        const auto before = test::Snapshot(dir());
        const auto read = ReadConfigurationFiles(dir() / "a.dat");
        EXPECT_FALSE(read);
        EXPECT_EQ(read.status().fault, c.fault);
        EXPECT_EQ(read.status().path, dir() / c.file);
        EXPECT_EQ(read.status().found, c.found);
        EXPECT_EQ(read.status().needed, c.needed);
        EXPECT_EQ(test::Snapshot(dir()), before);
    }
}

TEST_F(DataFile, ALongerDataFileIsReadFromItsFirstRecord) {
    const Configuration c = WithChannels(1);
    ASSERT_TRUE(WriteConfigurationFiles(dir() / "a.dat", c));
    // Bytes after the first 8586 are ignored when reading.
    std::ofstream(dir() / "a.dat", std::ios::binary | std::ios::app) << "trailing junk";
    EXPECT_TRUE(ReadConfigurationFiles(dir() / "a.dat"));
}

TEST_F(DataFile, WriteFailsWhereNoFileCanBeMade) {
    const auto missing =
        WriteConfigurationFiles(dir() / "no-such-folder" / "a.dat", WithChannels(1));
    // The channel file is the first file attempted, so it is the path that gets reported.
    EXPECT_EQ(missing.fault, FileFault::CannotCreate);
    EXPECT_EQ(missing.path, dir() / "no-such-folder" / "a.fre");

    // The channel file cannot be written: the data file is not written either.
    std::filesystem::create_directories(dir() / "b.fre");
    const auto folder = WriteConfigurationFiles(dir() / "b.dat", WithChannels(1));
    EXPECT_EQ(folder.fault, FileFault::NotAFile);
    EXPECT_EQ(folder.path, dir() / "b.fre");
    // The channel file path is a folder, so the save stops before the data file is made.
    EXPECT_FALSE(std::filesystem::exists(dir() / "b.dat"));
}

TEST(ChannelFileName, ANameEndingInFreWouldBeItsOwnChannelFile) {
    // A name whose last three characters are "fre", in any case, would map to itself as its own
    // channel file. Only the end of the whole path counts, so "/x.fre/a.dat" is fine and "fr" is
    // too short to clash.
    for (const char* name : {"a.fre", "a.FRE", "a.Fre", "afre", "/x/site.fRe", "fre"}) {
        EXPECT_TRUE(ChannelFileIsDataFile(name)) << name;
    }
    for (const char* name : {"a.dat", "fre.dat", "a.fre1", "a.frex", "fr", "", "/x.fre/a.dat"}) {
        EXPECT_FALSE(ChannelFileIsDataFile(name)) << name;
    }
}

TEST_F(DataFile, ADataFileNameEndingInFreIsRefusedBeforeAnythingIsWritten) {
    for (const char* name : {"x.fre", "x.FRE"}) {
        const auto status = WriteConfigurationFiles(dir() / name, WithChannels(2));
        EXPECT_EQ(status.fault, FileFault::NameClash) << name;
        EXPECT_EQ(status.path, dir() / name);
    }
    // Both refusals leave the folder empty.
    EXPECT_TRUE(test::Snapshot(dir()).empty());
}

// The bytes the writer has always produced: the new content over the old file from offset 0,
// the old file's bytes beyond it kept.
test::Bytes InPlace(test::Bytes old, const test::Bytes& content) {
    // The old bytes grow to the longer of the two lengths, and the content is written from offset
    // 0. For example, 1188 old bytes with 432 new give 1188 bytes whose first 432 are new.
    old.resize(std::max(old.size(), content.size()));
    std::copy(content.begin(), content.end(), old.begin());
    return old;
}

test::Bytes ChannelBytes(const Configuration& c) {
    test::Bytes bytes;
    // These are the stored records of the used channels, in order: exactly what the channel file
    // should begin with.
    for (const auto& record : c.Channels.used()) {
        AppendStored(record, bytes);
    }
    return bytes;
}

TEST_F(DataFile, ASaveIsByteForByteTheInPlaceWriteOfOldWhetherLongerOrShorter) {
    // A data file with trailing bytes and a channel file of 11 records, then 4, then 15.
    ASSERT_TRUE(WriteConfigurationFiles(dir() / "a.dat", WithChannels(10)));
    std::ofstream(dir() / "a.dat", std::ios::binary | std::ios::app) << "trailing";
    // 3 channels give 4 records written over 11, and the tail is kept. 14 channels give 15
    // records, so the file grows. The data file keeps its appended "trailing" both times, and the
    // count of 2 files shows no temporary file was left.
    for (const int count : {3, 14}) {
        SCOPED_TRACE(count);
        const auto oldData = test::ReadAll(dir() / "a.dat");
        const auto oldChannels = test::ReadAll(dir() / "a.fre");
        Configuration c = WithChannels(count);
        c.decodeTime = static_cast<std::uint8_t>(count);
        ASSERT_TRUE(WriteConfigurationFiles(dir() / "a.dat", c));
        EXPECT_EQ(test::ReadAll(dir() / "a.dat"), InPlace(oldData, ToStoredBytes(c)));
        EXPECT_EQ(test::ReadAll(dir() / "a.fre"), InPlace(oldChannels, ChannelBytes(c)));
        EXPECT_EQ(test::Snapshot(dir()).size(), 2u);
    }
}

// Every place a save can fail: before the first byte, inside the new channel records, between
// them and the kept tail, at the end of the channel file, between the two files, inside the
// data file, at its last byte, and at each of the two renames. Each time both files stay
// exactly as they were (or stay absent) and nothing is left beside them.
TEST_F(DataFile, AFailedSaveLeavesThePreviousPairByteForByte) {
    const Configuration next = WithChannels(3, "NEW");
    // 3 new channels plus the VFO.
    const std::size_t records = 4 * 108; // the new channel records
    const std::size_t dataFile = 8586;
    struct Case {
        std::string where;
        test::FailingWrites hooks;
        FileFault fault;
        const char* file;
    };
    const auto after = [](std::size_t n) { return test::FailingWrites::AfterBytes(n); };
    for (const bool previousPair : {true, false}) {
        // An old channel file of 11 records keeps its tail after the 4 new ones.
        const std::size_t channelFile = previousPair ? 11 * 108 : records;
        const std::vector<Case> cases{
            {"before the first byte", after(0), FileFault::WriteFailed, "a.fre"},
            {"after one byte", after(1), FileFault::WriteFailed, "a.fre"},
            {"inside the new records", after(records - 1), FileFault::WriteFailed, "a.fre"},
            {"at the last byte of the channel file", after(channelFile - 1), FileFault::WriteFailed,
             "a.fre"},
            {"between the two files", after(channelFile), FileFault::WriteFailed, "a.dat"},
            {"inside the data file", after(channelFile + 1000), FileFault::WriteFailed, "a.dat"},
            {"at the last byte of the data file", after(channelFile + dataFile - 1),
             FileFault::WriteFailed, "a.dat"},
            {"renaming the channel file", test::FailingWrites::AtRename(0),
             FileFault::ReplaceFailed, "a.fre"},
            {"renaming the data file after the channel file", test::FailingWrites::AtRename(1),
             FileFault::ReplaceFailed, "a.dat"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.where + (previousPair ? "" : ", no previous pair"));
            std::filesystem::remove_all(dir());
            std::filesystem::create_directories(dir());
            if (previousPair) {
                ASSERT_TRUE(WriteConfigurationFiles(dir() / "a.dat", WithChannels(10)));
            }
            const auto before = test::Snapshot(dir());
            test::FailingWrites hooks = c.hooks;
            const FileStatus status = WriteConfigurationFiles(dir() / "a.dat", next, &hooks);
            EXPECT_EQ(status.fault, c.fault);
            EXPECT_EQ(status.path, dir() / c.file);
            EXPECT_EQ(test::Snapshot(dir()), before);
        }
        // With every byte and rename let through, the same save succeeds.
        test::FailingWrites none = after(channelFile + dataFile);
        EXPECT_TRUE(WriteConfigurationFiles(dir() / "a.dat", next, &none));
        EXPECT_EQ(none.written(), channelFile + dataFile);
    }
}

} // namespace
} // namespace kpt740
