/*
 * Tests the channel edits made on a Configuration: cut, paste and delete at a position through a
 * ChannelClipboard, and the repair of scan-priority and alert-emergency references that name a
 * channel that no longer exists. WithChannels builds configurations with those references set. The
 * parameterised suite runs each removal case through all three ways of removing a channel. The
 * last test checks that EncodeAll writes a repaired reference into the image even when no edit
 * came first.
 */
#include "config/ChannelEdits.h"

#include "config/ConfigurationCodec.h"
#include "core/Identity.h"
#include "core/TestChannels.h"

#include <gtest/gtest.h>
#include <vector>

namespace kpt740 {
namespace {

// Memory channels at the given positions plus the VFO; scan priority 1 and 2 and the alert's
// emergency channel name `p1`, `p2` and `emergency`.
Configuration WithChannels(const std::vector<int>& positions, int p1, int p2, int emergency) {
    Configuration c;
    // Every configuration holds the VFO in addition to the listed memory channels.
    c.Channels.put(test::RichChannel(kPositionVfo));
    for (int position : positions) {
        c.Channels.put(test::RichChannel(position, position));
    }
    c.Scan.priority1Channel = static_cast<std::uint8_t>(p1);
    c.Scan.priority2Channel = static_cast<std::uint8_t>(p2);
    c.Alert.emergencyChannel = static_cast<std::uint8_t>(emergency);
    return c;
}

TEST(ChannelEditsTest, NoEditRemovesTheVfo) {
    Configuration c = WithChannels({5}, 0, 0, 0);
    ChannelClipboard empty;
    ChannelClipboard vfoCopy;
    vfoCopy.CopyChannel(c.Channels, kPositionVfo);

    // Cutting the VFO, deleting it, or pasting an empty clipboard over it all return false, and
    // the VFO row stays. Pasting a real channel over the VFO is allowed.
    EXPECT_FALSE(CutChannelAt(c, empty, kPositionVfo));
    EXPECT_FALSE(DeleteChannelAt(c, kPositionVfo));
    EXPECT_FALSE(PasteChannelAt(c, empty, kPositionVfo));
    EXPECT_TRUE(c.Channels.ChannelInUse(kPositionVfo));
    EXPECT_EQ(c.Channels.Count, 2);
    // A channel pasted over the VFO replaces it; the VFO row still holds a channel.
    ChannelClipboard memory;
    memory.CopyChannel(c.Channels, 5);
    EXPECT_TRUE(PasteChannelAt(c, memory, kPositionVfo));
    EXPECT_TRUE(c.Channels.ChannelInUse(kPositionVfo));
    EXPECT_TRUE(PasteChannelAt(c, vfoCopy, kPositionVfo));
}

struct RemovalCase {
    const char* name;
    int removed;
    std::vector<int> channels;
    int p1, p2, emergency;
    int wantP1, wantP2, wantEmergency;
};

class ChannelRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

// Every way a channel disappears leaves the scan and alert settings naming channels that exist.
TEST_P(ChannelRemovalTest, RepairsTheReferencesWhateverRemovedTheChannel) {
    // Each way starts from a fresh configuration. Pasting an empty clipboard counts as a removal.
    // A cut leaves the removed channel in the clipboard with its own position.
    const RemovalCase& k = GetParam();
    enum Way { Cut, PasteEmpty, Delete };
    for (Way way : {Cut, PasteEmpty, Delete}) {
        SCOPED_TRACE(way);
        Configuration c = WithChannels(k.channels, k.p1, k.p2, k.emergency);
        ChannelClipboard clipboard;
        bool changed = false;
        if (way == Cut) {
            changed = CutChannelAt(c, clipboard, k.removed);
            EXPECT_EQ(clipboard.buffer().Position, k.removed);
        } else if (way == PasteEmpty) {
            changed = PasteChannelAt(c, clipboard, k.removed);
        } else {
            changed = DeleteChannelAt(c, k.removed);
        }
        EXPECT_TRUE(changed);
        EXPECT_FALSE(c.Channels.ChannelExists(k.removed));
        EXPECT_EQ(c.Scan.priority1Channel, k.wantP1);
        EXPECT_EQ(c.Scan.priority2Channel, k.wantP2);
        EXPECT_EQ(c.Alert.emergencyChannel, k.wantEmergency);
    }
}

// A reference to the removed channel moves to the lowest remaining memory channel. In the first
// case 12 goes, leaving 30 and 7, so all three become 7. In the second case 7 goes, so priority 2
// becomes 12 while 30 stays. A reference of 0 stays 0. When the only other channel is kPositionPA,
// the references become 0, so PA is not chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelRemovalTest,
    ::testing::Values(RemovalCase{"AllThreeNameIt", 12, {30, 12, 7}, 12, 12, 12, 7, 7, 7},
                      RemovalCase{"OnlyOneNamesIt", 7, {30, 12, 7}, 30, 7, 0, 30, 12, 0},
                      RemovalCase{"NoneStaysNone", 7, {30, 7}, 0, 0, 0, 0, 0, 0},
                      RemovalCase{"LastMemoryChannel", 9, {9, kPositionPA}, 9, 0, 9, 0, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ChannelEditsTest, EmptyRowsAndCopiesChangeNothing) {
    // Row 77 is empty. Deleting it or pasting an empty clipboard there changes nothing and reports
    // false.
    Configuration c = WithChannels({4}, 4, 0, 4);
    ChannelClipboard empty;
    EXPECT_FALSE(DeleteChannelAt(c, 77));
    EXPECT_FALSE(PasteChannelAt(c, empty, 77));
    EXPECT_EQ(c.Channels.Count, 2);
    EXPECT_EQ(c.Scan.priority1Channel, 4);
}

TEST(ChannelEditsTest, RepairReportsWhatItChanged) {
    // Channels 3 and 40 exist. Priority 1 (41) moves to 3, and the emergency channel (250) also
    // changes, while priority 2 (0) is not reported. The repairs are listed with Priority1 before
    // Emergency.
    Configuration c = WithChannels({3, 40}, 41, 0, 250);
    const auto repairs = RepairChannelReferences(c);
    ASSERT_EQ(repairs.size(), 2u);
    EXPECT_EQ(repairs[0].reference, ChannelReference::Priority1);
    EXPECT_EQ(repairs[0].before, 41);
    EXPECT_EQ(repairs[0].after, 3);
    EXPECT_EQ(repairs[1].reference, ChannelReference::Emergency);
    EXPECT_EQ(repairs[1].before, 250);
    // A second run finds nothing left to repair.
    EXPECT_TRUE(RepairChannelReferences(c).empty());
}

// However the reference came to dangle (a file, an older program), the image never names a
// channel that it does not hold.
TEST(ChannelEditsTest, EncodingNeverSendsADanglingReference) {
    const Identity identity;
    Configuration c = DefaultConfiguration(identity.BandCode, identity.Limits);
    c.Channels.put(test::RichChannel(21, 3));
    c.Scan.priority1Channel = 100;
    c.Alert.emergencyChannel = 60;
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    EncodeContext context(sink);
    EncodeAll(c, image, context);
    ASSERT_TRUE(context.ok());
    Configuration decoded;
    EmbeddedInfo info;
    DecodeAll(image, decoded, info);
    // Both dangling references come back as 21, the channel this test added.
    EXPECT_EQ(decoded.Scan.priority1Channel, 21);
    EXPECT_EQ(decoded.Alert.emergencyChannel, 21);
}

} // namespace
} // namespace kpt740
