/*
 * Writes a padded serial number and date into the fake radio's memory, reads the radio through the
 * engine and keeps that read with KeepReadBackup in a store under a temporary folder. The test
 * then checks that the newest backup for the serial number records model, band, band text and
 * date, and that its image loads back equal to the engine's image.
 */
#include "link/ReadBackup.h"

#include "LinkHarness.h"

#include <gtest/gtest.h>

namespace kpt740::test {
namespace {

TEST_F(LinkTest, ReadIsKeptWithTheRadiosSerialNumberModelAndBand) {
    // Both fields take 16 bytes padded with spaces, at offsets 32 and 48; the stored record
    // expects them with the padding gone, e.g. "KP74-0042".
    const std::string serial = "KP74-0042       ";
    const std::string date = "2023-06-01      ";
    for (std::size_t i = 0; i < 16; ++i) {
        radio.memory.set(32 + i, static_cast<std::uint8_t>(serial[i]));
        radio.memory.set(48 + i, static_cast<std::uint8_t>(date[i]));
    }
    radio.band = 2;
    ASSERT_EQ(engine.ReadFromRadio(), StartResult::Started);
    run();
    ASSERT_EQ(engine.lastFailure(), LinkFailure::None);

    const auto root =
        BackupRootIn(std::filesystem::path(::testing::TempDir()) / "kpt740-ReadBackupTest");
    // Clears backups left by an earlier run so that Latest can only find the one made here.
    std::filesystem::remove_all(root);
    EXPECT_EQ(root.filename(), "backups");
    // A fixed clock gives the backup the same time on every run.
    const BackupStore store(root, [] { return BackupTime{2024, 1, 2, 3, 4, 5}; });
    const auto kept = KeepReadBackup(store, engine);
    ASSERT_TRUE(kept);

    const auto latest = store.Latest("KP74-0042");
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->radio, (BackupRadio{"KP74-0042", "VQ-351", 2, engine.radioIdentity().BandText,
                                          "2023-06-01"}));
    EXPECT_FALSE(latest->radio.bandText.empty());
    const auto image = BackupStore::LoadImage(latest->image);
    ASSERT_TRUE(image);
    EXPECT_EQ(*image, engine.image());
    EXPECT_TRUE(std::equal(image->bytes().begin() + 16, image->bytes().end(),
                           radio.memory.bytes().begin() + 16));
    // The root ends in "backups", so removing its parent deletes the whole folder made for this
    // test.
    std::filesystem::remove_all(root.parent_path());
}

} // namespace
} // namespace kpt740::test
