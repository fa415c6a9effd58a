/*
 * Exercises a backup store that keeps radio images under a root folder, one folder per serial
 * number, each image beside an INI-style sidecar that describes the radio. The fixture hands every
 * store a clock that reads and advances the shared `now` member, so successive saves get
 * predictable, distinct time stamps and file names unless `ticking` is turned off. Tests save
 * through store(), then check the result two ways: on disk with FilesIn, ReadAll and Snapshot, and
 * through List, ListRadio, Latest and LoadImage. Failure cases use FailingWrites hooks or unusable
 * paths and check the FileFault and path that are reported.
 */
#include "files/BackupStore.h"

#include "TempDir.h"
#include "WriteFaults.h"
#include "files/FileFaultTexts.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kpt740::test {
namespace {

namespace fs = std::filesystem;

// An image whose every byte tells it apart from another made with a different seed.
RadioImage ImageWith(int seed) {
    RadioImage image;
    for (std::size_t a = 0; a < RadioImage::kSize; ++a) {
        // Byte a is (a * 13 + seed * 7) mod 256, so seed 1 puts 7 at address 0 and seed 2 puts 14.
        // Two seeds k apart differ by 7k mod 256 at every address, which is non-zero unless k is a
        // multiple of 256, so seeds 0 to 53 give images that differ at every byte.
        image.set(a,
                  static_cast<std::uint8_t>((a * 13 + static_cast<std::size_t>(seed) * 7) & 0xFF));
    }
    return image;
}

BackupRadio Radio(std::string serial) {
    // Only the serial number varies. Two Radio values are therefore equal exactly when their
    // serials are.
    return {std::move(serial), "VQ-351", 49, "Rx(400 - 480 MHz) Tx(400 - 480 MHz)", "2023-06-01"};
}

void WriteBytes(const fs::path& path, std::size_t count, char value = 'x') {
    std::ofstream out(path, std::ios::binary);
    out << std::string(count, value);
}

// A store whose clock moves on by one second at every backup (or stands still).
class BackupStoreTest : public TempDirTest {
protected:
    fs::path root() const { return dir() / "backups"; }
    // Each call builds a separate store over the same root. The clock lambda captures `this`, so
    // every store shares one clock and one set of files. The lambda returns the time first and
    // advances it afterwards: the first save is stamped second 7 and the next one second 8.
    // Seconds carry into the minute only.
    BackupStore store() {
        return BackupStore(root(), [this] {
            BackupTime time = now;
            if (ticking) {
                ++now.second;
                if (now.second == 60) {
                    now.second = 0;
                    ++now.minute;
                }
            }
            return time;
        });
    }
    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        // The listing is not recursive. It is sorted so that comparisons do not depend on the
        // order the directory yields its entries.
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // This is the stamp of the first save. The expected file names in the tests are built from it.
    BackupTime now{2024, 5, 1, 14, 3, 7};
    bool ticking = true;
};

TEST_F(BackupStoreTest, SavedImageAndSidecarAreListedWithTheirRadio) {
    const RadioImage image = ImageWith(1);
    const auto saved = store().Save(image, Radio("SN0001"));
    ASSERT_TRUE(saved) << FileErrorLine(saved.status());
    // The file name is the read time with dashes and an underscore. It goes in the folder named
    // for the serial number.
    EXPECT_EQ(saved->image, root() / "SN0001" / "2024-05-01_14-03-07.bin");
    EXPECT_EQ(saved->sidecar, root() / "SN0001" / "2024-05-01_14-03-07.ini");
    const auto bytes = ReadAll(saved->image);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.bytes().begin(), image.bytes().end()));

    const Bytes sidecarBytes = ReadAll(saved->sidecar);
    const std::string sidecar(sidecarBytes.begin(), sidecarBytes.end());
    // Each expected key=value line only has to appear somewhere in the sidecar. Line order and
    // extra lines are not checked.
    for (const char* line : {"[backup]", "serialNumber=SN0001", "model=VQ-351", "bandCode=49",
                             "band=Rx(400 - 480 MHz) Tx(400 - 480 MHz)", "radioDate=2023-06-01",
                             "readTime=2024-05-01 14:03:07", "image=2024-05-01_14-03-07.bin"}) {
        EXPECT_NE(sidecar.find(line), std::string::npos) << line << " in\n" << sidecar;
    }

    // A second store object finds the backup, so the listing comes from the files on disk. The
    // time stamp and the radio are read back unchanged, and `described` records that the sidecar
    // was understood.
    const auto listed = store().List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].radio, Radio("SN0001"));
    EXPECT_EQ(listed[0].readAt, (BackupTime{2024, 5, 1, 14, 3, 7}));
    EXPECT_EQ(listed[0].image, saved->image);
    EXPECT_TRUE(listed[0].described);
    const auto loaded = BackupStore::LoadImage(listed[0].image);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, image);
}

TEST_F(BackupStoreTest, RadioOfAnImageComesFromItsEmbeddedInformationAndItsIdentity) {
    RadioImage image = ImageWith(2);
    // Trailing blanks are expected to be trimmed from both fields.
    const std::string serial = "KP7400123       "; // bytes 32-47, blank padded
    const std::string date = "2023-06-01      ";   // bytes 48-63
    for (std::size_t i = 0; i < 16; ++i) {
        image.set(32 + i, static_cast<std::uint8_t>(serial[i]));
        image.set(48 + i, static_cast<std::uint8_t>(date[i]));
    }
    // The serial number and the date come from the image bytes. The model, the band code and the
    // band text come from the arguments.
    const BackupRadio radio = BackupRadioOf(image, "VQ-351", 2, "Rx(136 - 174 MHz)");
    EXPECT_EQ(radio, (BackupRadio{"KP7400123", "VQ-351", 2, "Rx(136 - 174 MHz)", "2023-06-01"}));
}

// The saves alternate between radios while the clock ticks, so B gets seconds 7 and 9 and A gets 8
// and 10. The list is sorted by serial and then by time, giving A8, A10, B7, B9. Latest("B-radio")
// is therefore the second-9 backup, which holds image 3.
TEST_F(BackupStoreTest, ListIsByRadioThenOldestFirstAndLatestIsTheNewestOfThatRadio) {
    const BackupStore backups = store();
    ASSERT_TRUE(backups.Save(ImageWith(1), Radio("B-radio")));
    ASSERT_TRUE(backups.Save(ImageWith(2), Radio("A-radio")));
    ASSERT_TRUE(backups.Save(ImageWith(3), Radio("B-radio")));
    ASSERT_TRUE(backups.Save(ImageWith(4), Radio("A-radio")));

    std::vector<std::pair<std::string, int>> order;
    for (const Backup& backup : backups.List()) {
        order.emplace_back(backup.radio.serialNumber, backup.readAt.second);
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"A-radio", 8}, {"A-radio", 10}, {"B-radio", 7}, {"B-radio", 9}};
    EXPECT_EQ(order, expected);

    const auto latest = backups.Latest("B-radio");
    ASSERT_TRUE(latest);
    EXPECT_EQ(*BackupStore::LoadImage(latest->image), ImageWith(3));
    EXPECT_EQ(backups.ListRadio("A-radio").size(), 2u);
    EXPECT_FALSE(backups.Latest("C-radio"));
    EXPECT_TRUE(backups.ListRadio("C-radio").empty());
}

TEST_F(BackupStoreTest, BackupsInTheSameSecondGetDistinctNamesAndKeepTheirOrder) {
    // With the clock stopped, all eleven saves share one second. The first name has no suffix; the
    // later ones get -2 up to -11, and -1 is never used. Listing keeps the order of the saves even
    // though -10 and -11 would sort before -2 as plain text.
    ticking = false;
    const BackupStore backups = store();
    for (int i = 1; i <= 11; ++i) {
        ASSERT_TRUE(backups.Save(ImageWith(i), Radio("SN1")));
    }
    const auto listed = backups.ListRadio("SN1");
    ASSERT_EQ(listed.size(), 11u);
    EXPECT_EQ(listed[0].image.filename(), "2024-05-01_14-03-07.bin");
    EXPECT_EQ(listed[1].image.filename(), "2024-05-01_14-03-07-2.bin");
    EXPECT_EQ(listed[10].image.filename(), "2024-05-01_14-03-07-11.bin");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(*BackupStore::LoadImage(listed[i].image), ImageWith(static_cast<int>(i) + 1))
            << listed[i].image;
    }
}

// The extra `notes.txt` sits in the radio's folder and must survive pruning.
TEST_F(BackupStoreTest, EachRadioKeepsItsNewestFiftyAndOtherFilesStay) {
    const BackupStore backups = store();
    ASSERT_TRUE(backups.Save(ImageWith(0), Radio("other")));
    fs::create_directories(root() / "SN1");
    WriteBytes(root() / "SN1" / "notes.txt", 3);
    // kKeptPerRadio + 3 saves leave the kept count. The expected first image, ImageWith(4), shows
    // that the oldest saves are the ones dropped.
    for (int i = 1; i <= static_cast<int>(BackupStore::kKeptPerRadio) + 3; ++i) {
        ASSERT_TRUE(backups.Save(ImageWith(i), Radio("SN1")));
    }
    const auto listed = backups.ListRadio("SN1");
    ASSERT_EQ(listed.size(), BackupStore::kKeptPerRadio);
    // The three oldest went, image and sidecar both.
    EXPECT_EQ(*BackupStore::LoadImage(listed.front().image), ImageWith(4));
    EXPECT_EQ(*BackupStore::LoadImage(listed.back().image), ImageWith(53));
    const auto names = FilesIn(root() / "SN1");
    // The folder holds one .bin and one .ini per kept backup, plus `notes.txt`. The backup of
    // "other" is untouched, so pruning works one folder at a time.
    EXPECT_EQ(names.size(), 2 * BackupStore::kKeptPerRadio + 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "notes.txt"), names.end());
    EXPECT_EQ(backups.ListRadio("other").size(), 1u);
}

struct FolderCase {
    std::string serial;
    std::string folder;
};

TEST_F(BackupStoreTest, EverySerialNumberGetsItsOwnFolderInsideTheRoot) {
    // Each serial maps to one folder name and back again. An empty serial becomes "%none", and a
    // literal '%' is escaped so that "%none" cannot clash with it. Dot names, path separators,
    // colons, a leading space, NUL and non-ASCII bytes are written as %XX with uppercase hex. For
    // device names such as CON and lpt1 only the first character is escaped, while CONSOLE is left
    // as it is.
    const std::vector<FolderCase> cases = {
        {"SN-0001_a", "SN-0001_a"}, {"", "%none"},
        {"%none", "%25none"},       {".", "%2E"},
        {"..", "%2E%2E"},           {"../../etc", "%2E%2E%2F%2E%2E%2Fetc"},
        {"a\\b:c", "a%5Cb%3Ac"},    {" lead", "%20lead"},
        {"CON", "%43ON"},           {"lpt1", "%6Cpt1"},
        {"CONSOLE", "CONSOLE"},     {std::string("\xC4\xE3\x00z", 4), "%C4%E3%00z"},
    };
    const BackupStore backups = store();
    for (const FolderCase& c : cases) {
        EXPECT_EQ(BackupStore::FolderName(c.serial), c.folder) << c.serial;
        EXPECT_EQ(BackupStore::SerialOfFolder(c.folder), c.serial) << c.folder;
        // The NUL case is only checked as a name mapping. No save is made for it.
        if (c.serial.find('\0') != std::string::npos) {
            continue; // the radio's text ends at a NUL: no image names it
        }
        const auto saved = backups.Save(ImageWith(1), Radio(c.serial));
        ASSERT_TRUE(saved) << FileErrorLine(saved.status());
        EXPECT_EQ(saved->image.parent_path(), root() / c.folder);
        const auto latest = backups.Latest(c.serial);
        ASSERT_TRUE(latest) << c.serial;
        EXPECT_EQ(latest->radio.serialNumber, c.serial);
    }
    // Nothing was made outside the root, and every radio has a folder of its own.
    EXPECT_EQ(FilesIn(dir()), std::vector<std::string>{"backups"});
    EXPECT_EQ(FilesIn(root()).size(), cases.size() - 1);
    EXPECT_EQ(backups.List().size(), cases.size() - 1);
    // Names no serial number gives are not radios' folders.
    for (const char* name : {"abc%2D", "%2e", "%4", "CON", "a b"}) {
        EXPECT_FALSE(BackupStore::SerialOfFolder(name)) << name;
    }
}

TEST_F(BackupStoreTest, OddTextsOfTheRadioSurviveTheSidecar) {
    // The serial has edge spaces, '%', CR LF, '=' and a high byte, and the band text has edge
    // spaces. 255 is the largest band code a byte holds. The sidecar must carry all of these back
    // unchanged.
    const BackupRadio radio{std::string(" A%B\r\n=\xFF "), "VQ-351", 255, " band ", "1/2/2023"};
    ASSERT_TRUE(store().Save(ImageWith(1), radio));
    const auto listed = store().List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].radio, radio);
}

TEST_F(BackupStoreTest, FilesThatAreNotBackupsAreIgnoredAndBackupsWithoutSidecarStillListed) {
    const BackupStore backups = store();
    // The '/' in the serial forces an escaped folder name. Both images are then listed by that
    // folder's decoded serial.
    const auto first = backups.Save(ImageWith(1), Radio("SN/1"));
    const auto second = backups.Save(ImageWith(2), Radio("SN/1"));
    ASSERT_TRUE(first && second);
    fs::remove(first->sidecar);
    // Both images lose their description: the first has no sidecar, the second has a sidecar
    // without a [backup] section. They are still listed, with the serial taken from the folder and
    // the model left empty.
    WriteBytes(second->sidecar, 10, '\n'); // no [backup] section
    const fs::path folder = first->image.parent_path();
    // Every stray file is the size of an image, so only its name keeps it out of the list. The
    // strays are: text after .bin, a one-digit minute, a -1 suffix, a zero-padded suffix, a name
    // with no time, and an .ini without its .bin.
    for (const char* stray : {"2024-05-01_14-03-09.bin.new-12345678", "2024-05-01_14-3-09.bin",
                              "2024-05-01_14-03-09-1.bin", "2024-05-01_14-03-09-02.bin",
                              "image.bin", "2024-05-01_14-03-09.ini"}) {
        WriteBytes(folder / stray, RadioImage::kSize);
    }
    // The folder name uses lowercase hex and an escaped '-', so it belongs to no serial. A .bin
    // lying directly in the root is not in any radio's folder.
    fs::create_directories(root() / "not%2a%2Dradio");
    WriteBytes(root() / "not%2a%2Dradio" / "2024-05-01_14-03-09.bin", RadioImage::kSize);
    WriteBytes(root() / "2024-05-01_14-03-09.bin", RadioImage::kSize);

    const auto listed = backups.List();
    ASSERT_EQ(listed.size(), 2u);
    for (const Backup& backup : listed) {
        EXPECT_FALSE(backup.described);
        EXPECT_EQ(backup.radio.serialNumber, "SN/1");
        EXPECT_TRUE(backup.radio.model.empty());
    }
    // Backups are listed by time, so the later save comes second.
    EXPECT_EQ(listed[1].image, second->image);
}

TEST_F(BackupStoreTest, FailedSaveLeavesNoFileBehind) {
    const BackupStore backups = store();
    ASSERT_TRUE(backups.Save(ImageWith(1), Radio("SN1")));
    const auto before = Snapshot(root());
    // The first two hooks fail part way through writing the image, and then 5 bytes into the
    // sidecar. The last two fail at the first rename and at the second. Each time the tree must
    // match the snapshot taken before, so no temporary file and no half-made pair is left behind.
    for (FailingWrites hooks :
         {FailingWrites::AfterBytes(100), FailingWrites::AfterBytes(RadioImage::kSize + 5),
          FailingWrites::AtRename(0), FailingWrites::AtRename(1)}) {
        // `hooks` is a copy made for each iteration, so the progress counted in one run does not
        // carry into the next.
        const auto saved = backups.Save(ImageWith(2), Radio("SN1"), &hooks);
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.status().fault, FileFault::None);
        EXPECT_EQ(Snapshot(root()), before);
    }
}

TEST_F(BackupStoreTest, RootThatCannotHoldFoldersRefusesTheSave) {
    // A file now sits where the root folder should be. The store reports that the serial's folder
    // could not be created, and List reads the unusable root as empty instead of failing.
    WriteBytes(root(), 4); // a file where the folder should be
    const auto saved = store().Save(ImageWith(1), Radio("SN1"));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.status().fault, FileFault::CannotCreate);
    EXPECT_EQ(saved.status().path, root() / "SN1");
    EXPECT_TRUE(store().List().empty());
}

TEST_F(BackupStoreTest, ImageThatIsNotExactlyOneRadioIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::size_t bytes; // 0: no file made
        FileFault fault;
        std::string reason;
    };
    fs::create_directories(dir() / "folder.bin");
    // Each case loads a file that is missing, a folder, or the wrong size. The expected reasons in
    // language 1 give the found and needed sizes, such as 16384 + 100 = 16484.
    const std::vector<Case> cases = {
        {"missing.bin", 0, FileFault::Missing, "The file does not exist."},
        {"folder.bin", 0, FileFault::NotAFile, "This is a folder, not a file."},
        {"empty.bin", 1, FileFault::TooShort, "The file is too short: 1 bytes, 16384 needed."},
        {"short.bin", RadioImage::kSize - 1, FileFault::TooShort,
         "The file is too short: 16383 bytes, 16384 needed."},
        {"long.bin", RadioImage::kSize + 100, FileFault::TooLong,
         "The file is too long: 16484 bytes, 16384 expected."},
    };
    for (const Case& c : cases) {
        if (c.bytes > 0) {
            WriteBytes(dir() / c.name, c.bytes);
        }
        const auto loaded = BackupStore::LoadImage(dir() / c.name);
        ASSERT_FALSE(loaded) << c.name;
        EXPECT_EQ(loaded.status().fault, c.fault) << c.name;
        EXPECT_EQ(loaded.status().path, dir() / c.name);
        EXPECT_EQ(FileFaultReason(loaded.status(), 1), c.reason);
    }
    // The same TooLong status is rendered in languages 2 and 3, with the same two sizes.
    const auto loaded = BackupStore::LoadImage(dir() / "long.bin");
    EXPECT_EQ(FileFaultReason(loaded.status(), 2), "文件太长：16484 字节，应为 16384 字节。");
    EXPECT_EQ(FileFaultReason(loaded.status(), 3), "檔案太長：16484 位元組，應為 16384 位元組。");
}

TEST_F(BackupStoreTest, UnreadableImageIsRefused) {
    WriteBytes(dir() / "locked.bin", RadioImage::kSize);
    // Removing every permission may not stop every user from reading the file. When the file still
    // opens, the test is skipped because the fault cannot be produced.
    fs::permissions(dir() / "locked.bin", fs::perms::none);
    if (std::ifstream(dir() / "locked.bin").is_open()) {
        GTEST_SKIP() << "this user reads any file";
    }
    const auto loaded = BackupStore::LoadImage(dir() / "locked.bin");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.status().fault, FileFault::Unreadable);
}

} // namespace
} // namespace kpt740::test
