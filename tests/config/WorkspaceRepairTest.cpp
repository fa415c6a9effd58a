/*
 * Tests that a Workspace repairs a configuration that would not encode, whether it comes from a
 * radio image or from a data file, and how each source sets the modified state. Encodes runs the
 * full encoder on a copy over a blank image, and a repaired configuration must pass it. A read
 * from the radio lists its repairs in lastRepairs but leaves the workspace unmodified. A loaded
 * file that needed repair keeps its old values in saved, so the workspace counts as modified until
 * it is saved.
 */
#include "config/ConfigurationCodec.h"
#include "files/DataFile.h"
#include "files/TempDir.h"
#include "files/Workspace.h"

#include <gtest/gtest.h>

namespace kpt740 {
namespace {

using WorkspaceRepair = test::TempDirTest;

// Encodes into a blank image with messages thrown away; the result is only whether the context saw
// no error.
bool Encodes(const Configuration& configuration) {
    Configuration copy = configuration;
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    EncodeContext context(sink);
    EncodeAll(copy, image, context);
    return context.ok();
}

// A blank image whose bytes from address 256 up to the last address are 0xFF, as erased memory
// reads.
RadioImage ErasedMemory() {
    RadioImage image;
    BlankImage(image);
    image.fill(256, RadioImage::kSize - 1, 0xFF);
    return image;
}

TEST_F(WorkspaceRepair, ReadOfErasedMemoryIsRepairedAndCountsAsRead) {
    Workspace w({dir(), 0});
    // The same code, 49, is the band code and also the source of its band text.
    w.TakeFromRadio(ErasedMemory(), 49, BandTextOfCode(49));
    EXPECT_FALSE(w.lastRepairs.empty());
    EXPECT_TRUE(Encodes(w.working));
    // What was read is what the user sees and writes: a read counts as unchanged.
    EXPECT_FALSE(w.IsModified());
}

TEST_F(WorkspaceRepair, ReadOfWritableMemoryRepairsNothing) {
    Workspace w({dir(), 0});
    RadioImage image;
    BlankImage(image);
    Configuration written = w.working;
    // Id and length are set together, so the image carries a five-tone id that must read back
    // unchanged.
    written.FiveTone.ownId = "12345";
    written.FiveTone.ownIdLength = 5;
    NullMessageSink sink;
    EncodeContext context(sink);
    EncodeAll(written, image, context);
    ASSERT_TRUE(context.ok());

    // A stale entry goes in first, so the test shows that TakeFromRadio clears lastRepairs rather
    // than just adding nothing.
    w.lastRepairs.push_back({});
    w.TakeFromRadio(image, 49, BandTextOfCode(49));
    EXPECT_TRUE(w.lastRepairs.empty());
    EXPECT_EQ(w.working.FiveTone.ownId.value(), "12345");
}

TEST_F(WorkspaceRepair, OpenedFileIsRepairedAndCountsAsModified) {
    Workspace w({dir(), 0});
    Configuration garbled = w.working;
    // Two values the encoder cannot take, so exactly two repairs are expected, pause time first
    // and then the book entry.
    garbled.FiveTone.pauseTime = 300;
    garbled.Book[3].callId = "A1";
    ASSERT_TRUE(WriteConfigurationFiles(dir() / "garbled.dat", garbled));

    w.ConfigFileName = (dir() / "garbled.dat").string();
    ASSERT_TRUE(w.LoadDataFile());
    ASSERT_EQ(w.lastRepairs.size(), 2u);
    EXPECT_EQ(w.lastRepairs[0].problem.where.field, FieldKind::PauseTime);
    EXPECT_EQ(w.lastRepairs[1].problem.where.record, RecordKind::BookEntry);
    // The out-of-range 300 is held at 255 in the working copy.
    EXPECT_EQ(w.working.FiveTone.pauseTime, 255);
    EXPECT_TRUE(Encodes(w.working));
    // The file still holds the old values: saving is what makes the repair permanent.
    EXPECT_EQ(w.saved.FiveTone.pauseTime, 300);
    EXPECT_TRUE(w.IsModified());
}

// A file written from the default working configuration needs no repair, so nothing is listed and
// nothing counts as changed.
TEST_F(WorkspaceRepair, OpenedValidFileIsTakenAsItIs) {
    Workspace w({dir(), 0});
    ASSERT_TRUE(WriteConfigurationFiles(dir() / "valid.dat", w.working));
    w.ConfigFileName = (dir() / "valid.dat").string();
    ASSERT_TRUE(w.LoadDataFile());
    EXPECT_TRUE(w.lastRepairs.empty());
    EXPECT_FALSE(w.IsModified());
}

} // namespace
} // namespace kpt740
