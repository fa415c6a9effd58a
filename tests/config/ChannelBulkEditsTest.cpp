/*
 * Tests the bulk channel edits (delete, move up or down, insert a free slot, sort, set one field
 * and fill) on small tables from Table, where each channel's name records the row it started in,
 * so Names shows where every channel ended up. Each edit changes a Configuration in place and
 * returns a BulkResult whose count, refusal and created rows the tests check. A refused edit must
 * leave the table as it was. ExpectMoved compares a channel at its new row with its old record,
 * with only Position changed. Priority, emergency and power-on references are checked to follow
 * their channels through moves, inserts and sorts, and through PrepareEdit.
 */
#include "config/ChannelBulkEdits.h"

#include "core/Identity.h"
#include "core/StoredRecord.h"
#include "core/TestChannels.h"
#include "files/Edits.h"
#include "files/Workspace.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kpt740 {
namespace {

// Memory (and PA/PB) channels at `positions`, each named after its row ("R5"), plus the VFO.
Configuration Table(const std::vector<int>& positions) {
    const Identity identity;
    // The default configuration already holds the VFO record, with an empty name, as the expected
    // maps of the delete and sort tests show; Table({}) therefore has a Count of 1.
    Configuration c = DefaultConfiguration(identity.BandCode, identity.Limits);
    for (const int position : positions) {
        ChannelRecord record = test::RichChannel(position, position);
        // The name is set after the rich record is made, so the name alone tells which row a
        // channel came from once it has moved.
        record.Name = "R" + std::to_string(position);
        c.Channels.put(record);
    }
    return c;
}

// Row -> the name of the channel it holds, for every channel of the table.
std::map<int, std::string> Names(const Configuration& c) {
    std::map<int, std::string> names;
    for (const ChannelRecord& record : c.Channels.used()) {
        // Keyed by Position, so the map also lists the VFO and PA/PB rows under their own position
        // constants.
        names[record.Position] = record.Name.value();
    }
    return names;
}

// The channel now at `row` is the one that was at `from`, every setting kept.
void ExpectMoved(const Configuration& before, const Configuration& after, int from, int row) {
    // Tags every failure below with the pair being checked, because callers run this helper in
    // loops.
    SCOPED_TRACE("channel from " + std::to_string(from) + " at " + std::to_string(row));
    const ChannelRecord* was = before.Channels.find(from);
    const ChannelRecord* now = after.Channels.find(row);
    // ASSERT_NE returns only from this helper, so one missing row fails the check without ending
    // the whole test.
    ASSERT_NE(was, nullptr);
    ASSERT_NE(now, nullptr);
    // The old record is renumbered before the comparison, so SameMembers checks every other
    // member. A channel that kept its row is checked with from equal to row.
    ChannelRecord renumbered = *was;
    renumbered.Position = static_cast<std::int16_t>(row);
    EXPECT_TRUE(SameMembers(renumbered, *now));
}

// The band is set as a file would set it, so the tests run against that band's limits and step
// list, such as band 49's nine steps.
Identity Band(int code) {
    Identity identity;
    SetBandFromFile(identity, code);
    return identity;
}

// ---- Delete -------------------------------------------------------------------------------

TEST(ChannelBulkEditsTest, DeleteRemovesTheChannelsButNeverTheVfo) {
    Configuration c = Table({3, 5, 9, kPositionPA});
    // Both settings point at channels that exist, one of which (row 5) is about to be deleted.
    c.Scan.priority1Channel = 5;
    c.Alert.emergencyChannel = 9;
    const ChannelRecord vfo = *c.Channels.find(kPositionVfo);

    // Row 7 is free, the VFO is never deleted and row 5 is given twice, so only rows 5 and PA go:
    // count is 2, not 5. keptVfo reports that the VFO was asked for and kept.
    const BulkResult result = DeleteChannels(c, {5, 7, kPositionPA, kPositionVfo, 5});
    EXPECT_EQ(result.count, 2);
    EXPECT_TRUE(result.keptVfo);
    EXPECT_FALSE(result.refused());
    EXPECT_EQ(Names(c), (std::map<int, std::string>{{3, "R3"}, {9, "R9"}, {kPositionVfo, ""}}));
    EXPECT_TRUE(SameMembers(*c.Channels.find(kPositionVfo), vfo));
    // The settings that named a deleted channel name one that exists.
    EXPECT_EQ(c.Scan.priority1Channel, 3);
    EXPECT_EQ(c.Alert.emergencyChannel, 9);

    // A snapshot, so the refused call below can be shown to change neither the stored bytes nor
    // the channel count.
    const Configuration unchanged = c;
    // Once the VFO is set aside, the only row left is 100, which is free, so nothing remains to
    // delete and the whole call is refused.
    const BulkResult onlyVfo = DeleteChannels(c, {kPositionVfo, 100});
    EXPECT_TRUE(onlyVfo.refused());
    EXPECT_EQ(onlyVfo.refusal, BulkRefusal::NoChannels);
    EXPECT_EQ(ToStoredBytes(c), ToStoredBytes(unchanged));
    EXPECT_EQ(c.Channels.Count, unchanged.Channels.Count);
}

// ---- Move ---------------------------------------------------------------------------------

struct MoveCase {
    // Used both as the generated test name and by PrintTo.
    const char* name;
    std::vector<int> channels;
    std::vector<int> selection;
    // Up moves the selected rows one row towards row 1; Down moves them towards the last row.
    MoveDirection direction;
    // from -> to for every channel that changes rows; the others stay.
    std::map<int, int> moved;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const MoveCase& k, std::ostream* out) {
    *out << k.name;
}

class MoveChannelsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveChannelsTest, ChannelsKeepTheirSettingsAndTakeTheNewRows) {
    const MoveCase& k = GetParam();
    const Configuration before = Table(k.channels);
    Configuration c = before;
    // The table is copied first, so the record at each row before the move stays available to
    // ExpectMoved.
    const BulkResult result = MoveChannels(c, k.selection, k.direction);
    EXPECT_FALSE(result.refused());
    // count is the number of channels whose row changed. That includes channels pushed aside by
    // the block, such as channel 4 in BlockUpOverAChannel, which makes 3.
    EXPECT_EQ(result.count, static_cast<int>(k.moved.size()));
    // A move only swaps rows; it never adds or drops a channel.
    EXPECT_EQ(c.Channels.Count, before.Channels.Count);
    // Every channel of the table is checked, moved or not, so a move that disturbs an unselected
    // row fails.
    for (const ChannelRecord& record : before.Channels.used()) {
        const auto moved = k.moved.find(record.Position);
        ExpectMoved(before, c, record.Position,
                    moved != k.moved.end() ? moved->second : record.Position);
    }
}

// The selected block takes the rows one step over, and whatever sat just past the block drops into
// the row the block left. Examples: with 5 and 6 up, channel 4 goes to 6; with 2, 3 and 7 down,
// the runs 2–3 and 7 move separately and channels 4 and 8 go to 2 and 7; with the free row 4 and
// channel 5 up, channel 3 goes to 5 and row 3 ends free.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveChannelsTest,
    ::testing::Values(
        MoveCase{"BlockUpOverAChannel",
                 {4, 5, 6, 9},
                 {5, 6},
                 MoveDirection::Up,
                 {{5, 4}, {6, 5}, {4, 6}}},
        MoveCase{"UpIntoAnEmptyRow", {5, 9}, {5}, MoveDirection::Up, {{5, 4}}},
        MoveCase{
            "EmptyRowsMoveLikeChannels", {3, 5, 6}, {4, 5}, MoveDirection::Up, {{5, 4}, {3, 5}}},
        MoveCase{"TwoRunsDown",
                 {2, 3, 4, 7, 8, 9},
                 {2, 3, 7},
                 MoveDirection::Down,
                 {{2, 3}, {3, 4}, {4, 2}, {7, 8}, {8, 7}}},
        MoveCase{"LastRowsDown",
                 {198, 199, 200},
                 {198, 199},
                 MoveDirection::Down,
                 {{198, 199}, {199, 200}, {200, 198}}},
        MoveCase{"FirstRowUp", {1, 2}, {2}, MoveDirection::Up, {{2, 1}, {1, 2}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ChannelBulkEditsTest, MoveRefusesWhatCannotMove) {
    // Rows 1 and 200 are the first and last memory rows here, so each case below meets one edge.
    const Configuration before = Table({1, 2, 200, kPositionPA});
    struct Case {
        std::vector<int> selection;
        MoveDirection direction;
        BulkRefusal refusal;
    };
    // A selection holding PA or the VFO is refused as a whole, and row 2 does not move alone. Rows
    // 50 and 51 are free, so like the empty selection they leave nothing to move.
    const Case cases[] = {
        {{1, 2}, MoveDirection::Up, BulkRefusal::AtFirstChannel},
        {{200}, MoveDirection::Down, BulkRefusal::AtLastChannel},
        {{2, kPositionPA}, MoveDirection::Up, BulkRefusal::NotMemoryChannels},
        {{kPositionVfo}, MoveDirection::Down, BulkRefusal::NotMemoryChannels},
        {{50, 51}, MoveDirection::Up, BulkRefusal::NoChannels},
        {{}, MoveDirection::Up, BulkRefusal::NoChannels},
    };
    for (const Case& k : cases) {
        Configuration c = before;
        const BulkResult result = MoveChannels(c, k.selection, k.direction);
        EXPECT_TRUE(result.refused());
        EXPECT_EQ(result.refusal, k.refusal);
        // Names covers every row, so this shows that a refused move leaves every channel where it
        // was.
        EXPECT_EQ(Names(c), Names(before));
    }
}

// A priority, emergency or power-on channel names a channel: it follows that channel to its new
// row, while a setting naming none stays none.
TEST(ChannelBulkEditsTest, ReferencesFollowTheirChannels) {
    Configuration c = Table({4, 5, 6, 9});
    c.Scan.priority1Channel = 5;  // moves up to 4
    c.Scan.priority2Channel = 4;  // the row moved over: goes to 6
    c.Alert.emergencyChannel = 9; // not moved
    c.Option.channelIndex = 5;    // channel 5 = row 6: moves up to row 5
    // Moving 5 and 6 up leaves R5 at 4, R6 at 5, R4 at 6 and R9 at 9, which gives the values
    // checked below.
    ASSERT_FALSE(MoveChannels(c, {5, 6}, MoveDirection::Up).refused());
    EXPECT_EQ(c.Scan.priority1Channel, 4);
    EXPECT_EQ(c.Scan.priority2Channel, 6);
    EXPECT_EQ(c.Alert.emergencyChannel, 9);
    EXPECT_EQ(c.Option.channelIndex, 4);

    c.Scan.priority1Channel = 0;
    c.Option.channelIndex = kPositionPA - 1; // PA never moves
    // Rows 4, 5 and 6 are full, so inserting at 4 shifts them to 5, 6 and 7, the first free row.
    // Priority 2, on row 6, follows R4 to 7, and priority 1, which is 0, stays 0.
    ASSERT_FALSE(InsertFreeSlot(c, 4).refused());
    EXPECT_EQ(c.Scan.priority1Channel, 0);
    EXPECT_EQ(c.Scan.priority2Channel, 7);
    EXPECT_EQ(c.Option.channelIndex, kPositionPA - 1);

    c.Scan.priority1Channel = 10; // names a free row: no channel to follow
    c.Alert.emergencyChannel = 5;
    // At this point R5, R6 and R4 hold rows 5, 6 and 7, and row 10 is free. Sorting by name gives
    // R4, R5, R6, so the emergency channel follows R5 from 5 to 6 and priority 2 follows R4 from 7
    // to 5.
    ASSERT_FALSE(SortChannels(c, {5, 6, 7, 10}, SortKey::Name).refused());
    EXPECT_EQ(c.Scan.priority1Channel, 10);
    EXPECT_EQ(Names(c).at(c.Alert.emergencyChannel), "R5");
    EXPECT_EQ(Names(c).at(c.Scan.priority2Channel), "R4");
    EXPECT_EQ(c.Alert.emergencyChannel, 6);
}

// Through the one edit path a move keeps what the move re-pointed: the repair of channels that
// disappeared finds nothing to repair.
TEST(ChannelBulkEditsTest, TheEditPathKeepsTheFollowedReferences) {
    Workspace workspace;
    workspace.working = Table({5, 6});
    workspace.working.Scan.priority1Channel = 5;
    workspace.working.Alert.emergencyChannel = 6;
    // PrepareEdit runs the lambda on a copy of the workspace state and returns the edit, whose
    // after state holds the result.
    const std::optional<Edit> edit =
        PrepareEdit(workspace, {EditKind::MoveChannelsDown}, [](EditState& state) {
            MoveChannels(state.working, {5, 6}, MoveDirection::Down);
        });
    ASSERT_TRUE(edit.has_value());
    const Configuration& after = edit->after.working;
    // The move leaves row 5 free: R5 goes to 6 and R6 to 7, and both references follow (5 to 6,
    // and 6 to 7).
    EXPECT_FALSE(after.Channels.ChannelExists(5));
    EXPECT_EQ(after.Scan.priority1Channel, 6);
    EXPECT_EQ(after.Alert.emergencyChannel, 7);
}

// ---- Insert a free slot -------------------------------------------------------------------

TEST(ChannelBulkEditsTest, InsertShiftsDownToTheFirstFreeRow) {
    const Configuration before = Table({3, 4, 5, 7, kPositionPB});
    Configuration c = before;
    // Rows 3, 4 and 5 are full and row 6 is the first free one, so three channels shift down by
    // one. Channel 7, which lies past that gap, and PB stay.
    const BulkResult result = InsertFreeSlot(c, 3);
    EXPECT_EQ(result.count, 3);
    EXPECT_FALSE(c.Channels.ChannelExists(3));
    ExpectMoved(before, c, 3, 4);
    ExpectMoved(before, c, 4, 5);
    ExpectMoved(before, c, 5, 6);
    ExpectMoved(before, c, 7, 7);
    ExpectMoved(before, c, kPositionPB, kPositionPB);
    EXPECT_EQ(c.Channels.Count, before.Channels.Count);
}

TEST(ChannelBulkEditsTest, InsertRefusesAFullTailAFreeRowAndTheSpecialRows) {
    std::vector<int> tail;
    for (int row = 190; row <= 200; ++row) {
        tail.push_back(row);
    }
    // Row 10 stands alone, so rows 11 to 189 are free while 190 to 200 are full.
    tail.push_back(10);
    const Configuration before = Table(tail);
    struct Case {
        int row;
        BulkRefusal refusal;
    };
    // 195 and 200 have no free row at or after them, 11 is already free, and PA and the VFO are
    // not memory rows. Each refusal is checked against an untouched copy of the table.
    for (const Case& k :
         {Case{195, BulkRefusal::NoFreeSlot}, Case{200, BulkRefusal::NoFreeSlot},
          Case{11, BulkRefusal::SlotAlreadyFree}, Case{kPositionPA, BulkRefusal::NotMemoryChannels},
          Case{kPositionVfo, BulkRefusal::NotMemoryChannels}}) {
        Configuration c = before;
        const BulkResult result = InsertFreeSlot(c, k.row);
        EXPECT_EQ(result.refusal, k.refusal) << k.row;
        EXPECT_EQ(Names(c), Names(before)) << k.row;
    }
    // Row 189 is free, so a slot at 10 still fits: only channel 10 moves.
    Configuration c = before;
    // Only channel 10 shifts, into the free row 11, so count is 1.
    EXPECT_EQ(InsertFreeSlot(c, 10).count, 1);
    EXPECT_EQ(Names(c).at(11), "R10");
}

// ---- Sort ---------------------------------------------------------------------------------

TEST(ChannelBulkEditsTest, SortRearrangesTheChannelsAmongTheRowsTheyHold) {
    Configuration before = Table({2, 5, 8, 9, 12, kPositionPA});
    const auto set = [&](int row, const char* frequency, const char* name) {
        // find returns a pointer into the table, so the set lambda changes the records in place
        // before the copy c is taken.
        before.Channels.find(row)->RxFrequency = frequency;
        before.Channels.find(row)->Name = name;
    };
    set(2, "044500000", "bravo");
    set(5, "040000000", "");
    set(8, "0430", "Alpha"); // the short record form: 430 MHz
    set(9, "043000000", "charlie");
    set(12, "044500000", "alpha");
    set(kPositionPA, "040000000", "AAA");

    Configuration c = before;
    // Row 3 is empty and stays so; PA and the VFO are not sorted; row 12 is not selected.
    BulkResult result =
        SortChannels(c, {2, 3, 5, 8, 9, kPositionPA, kPositionVfo}, SortKey::RxFrequency);
    // Receive frequencies are compared by value: the short form "0430" equals 430 MHz. The four
    // channels in rows 2, 5, 8 and 9 (400, 430, 430 and 445 MHz) land in the ascending order, and
    // the tie keeps 8 before 9. Each of the four changed row, so count is 4.
    EXPECT_EQ(result.count, 4);
    ExpectMoved(before, c, 5, 2);
    ExpectMoved(before, c, 8, 5); // equal frequencies keep their order
    ExpectMoved(before, c, 9, 8);
    ExpectMoved(before, c, 2, 9);
    ExpectMoved(before, c, 12, 12);
    ExpectMoved(before, c, kPositionPA, kPositionPA);
    EXPECT_FALSE(c.Channels.ChannelExists(3));

    c = before;
    // All five selected channels take part, so count is 5 although charlie starts and ends at row
    // 9. In the frequency sort, count matched the channels that moved only because all of them
    // moved.
    result = SortChannels(c, {2, 5, 8, 9, 12}, SortKey::Name);
    EXPECT_EQ(result.count, 5);
    // Letters without case, equal names in their order, the empty name last.
    EXPECT_EQ(Names(c), (std::map<int, std::string>{{2, "Alpha"},
                                                    {5, "alpha"},
                                                    {8, "bravo"},
                                                    {9, "charlie"},
                                                    {12, ""},
                                                    {kPositionPA, "AAA"},
                                                    {kPositionVfo, ""}}));

    // Rows 3 and 4 are free and the VFO is never sorted, so no channel is left to sort.
    c = before;
    EXPECT_EQ(SortChannels(c, {3, 4, kPositionVfo}, SortKey::Name).refusal,
              BulkRefusal::NoChannels);
}

// ---- Set one field ------------------------------------------------------------------------

struct FieldCase {
    const char* name;
    // Only the members that field reads matter; Field leaves the others at their defaults.
    ChannelFieldValue value;
    // What the field must hold afterwards on every target.
    bool (*holds)(const ChannelRecord&);
};

void PrintTo(const FieldCase& k, std::ostream* out) {
    *out << k.name;
}

class SetFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SetFieldTest, SetsTheFieldOnEverySelectedChannelAndNothingElse) {
    const FieldCase& k = GetParam();
    const Configuration before = Table({3, 4, 6, kPositionPA});
    Configuration c = before;
    // Row 5 is free and must not be created; PA and the VFO are taken along with the memory rows.
    const std::vector<int> selection{3, 4, 5, kPositionPA, kPositionVfo};
    const BulkResult result = SetChannelField(c, Identity(), selection, k.value);
    ASSERT_FALSE(result.refused()) << static_cast<int>(result.refusal);
    const bool scanSkip = k.value.field == ChannelField::ScanSkip;
    // Rows 3, 4, PA and the VFO make 4; scan skip leaves the VFO out, which makes 3.
    EXPECT_EQ(result.count, scanSkip ? 3 : 4);
    for (const int row : {3, 4, kPositionPA}) {
        EXPECT_TRUE(k.holds(*c.Channels.find(row))) << row;
    }
    // Row 6 is outside the selection, so its whole record must be as before.
    EXPECT_TRUE(SameMembers(*c.Channels.find(6), *before.Channels.find(6)));
    // For scan skip the VFO's value is unchanged from the default configuration, so the predicate
    // must fail there; for every other field the VFO takes the value.
    EXPECT_EQ(k.holds(*c.Channels.find(kPositionVfo)), !scanSkip);
    EXPECT_FALSE(c.Channels.ChannelExists(5));
}

ToneSetting Tone(int type, int ctcss, int dcs, bool inverted) {
    return ToneSetting{type, ctcss, dcs, inverted};
}

// tone and entry default to empty and 0, so cases that set a plain value need pass only the field
// and value.
ChannelFieldValue Field(ChannelField field, int value, ToneSetting tone = {}, int entry = 0) {
    ChannelFieldValue out;
    out.field = field;
    out.value = value;
    out.tone = tone;
    out.entry = entry;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SetFieldTest,
    ::testing::Values(
        FieldCase{"Power", Field(ChannelField::Power, 1),
                  [](const ChannelRecord& r) { return r.TxPower == 1; }},
        FieldCase{"Bandwidth", Field(ChannelField::Bandwidth, 2),
                  [](const ChannelRecord& r) { return r.Bandwidth == 2; }},
        FieldCase{"Step", Field(ChannelField::Step, 8),
                  [](const ChannelRecord& r) { return r.StepIndex == 8; }},
        // The VFO's scan skip is 1 in a new configuration, and it stays 1.
        FieldCase{"ScanSkip", Field(ChannelField::ScanSkip, 0),
                  [](const ChannelRecord& r) { return r.ScanSkip == 0; }},
        FieldCase{"DecodeDcs", Field(ChannelField::DecodeTone, 0, Tone(2, 0, 0x1FF, true)),
                  [](const ChannelRecord& r) {
                      // The DCS code is checked as a whole; the inverted flag true from Tone is
                      // stored as 1.
                      return r.DecodeToneType == 2 && r.DecodeToneDcs == 0x1FF &&
                             r.DecodeToneInverted == 1;
                  }},
        FieldCase{"EncodeCtcss", Field(ChannelField::EncodeTone, 0, Tone(1, 50, 0, false)),
                  [](const ChannelRecord& r) {
                      return r.EncodeToneType == 1 && r.EncodeToneCtcss == 50;
                  }},
        FieldCase{"DtmfM16", Field(ChannelField::Signalling, 1, {}, 15),
                  [](const ChannelRecord& r) { return r.Signalling == 1 && r.DtmfCode == 15; }},
        FieldCase{"NoSignalling", Field(ChannelField::Signalling, 0),
                  [](const ChannelRecord& r) { return r.Signalling == 0; }}),
    [](const auto& param) { return std::string(param.param.name); });

// The dialog's rules hold afterwards: a squelch mode that the new tone or signalling no longer
// offers becomes the first mode, one still offered is kept; a tone set to "none" keeps the
// codes it does not show.
TEST(ChannelBulkEditsTest, SetFieldAppliesTheSquelchRule) {
    Configuration c = Table({3});
    // r refers into c's table, so each check reads what the SetChannelField call before it wrote
    // in place.
    ChannelRecord& r = *c.Channels.find(3);
    r.Reverse = 0;
    r.DecodeToneType = 1;
    r.DecodeToneCtcss = 7;
    r.Signalling = 1;
    r.SquelchMode = 4; // tone or signalling

    const ChannelFieldValue none = Field(ChannelField::Signalling, 0);
    // Setting signalling to none takes away mode 4, which needed tone or signalling, so the mode
    // falls to 0.
    ASSERT_FALSE(SetChannelField(c, Identity(), {3}, none).refused());
    EXPECT_EQ(r.SquelchMode, 0);

    r.SquelchMode = 1; // tone: still offered with CTCSS and no signalling
    const ChannelFieldValue dcs = Field(ChannelField::DecodeTone, 0, Tone(2, 0, 19, false));
    // Switching the decode tone from CTCSS to DCS still offers mode 1, so the mode is kept.
    ASSERT_FALSE(SetChannelField(c, Identity(), {3}, dcs).refused());
    EXPECT_EQ(r.SquelchMode, 1);

    const ChannelFieldValue noTone = Field(ChannelField::DecodeTone, 0, Tone(0, 0, 0, false));
    ASSERT_FALSE(SetChannelField(c, Identity(), {3}, noTone).refused());
    // With the decode tone type set to none, mode 1 is no longer offered and falls to 0. The
    // earlier CTCSS index 7 and DCS code 19 are still stored.
    EXPECT_EQ(r.SquelchMode, 0);
    EXPECT_EQ(r.DecodeToneType, 0);
    EXPECT_EQ(r.DecodeToneCtcss, 7);
    EXPECT_EQ(r.DecodeToneDcs, 19);
}

TEST(ChannelBulkEditsTest, SetFieldRefusesValuesTheListsDoNotOffer) {
    const Configuration before = Table({3});
    Configuration withEntries = before;
    // 2-Tone entry 4 alone is in use.
    for (TwoToneCode& code : withEntries.TwoTone.codes) {
        // Every 2-Tone entry is marked empty first, so entry 4 is the only one a channel may name.
        code.isEmpty = 1;
    }
    withEntries.TwoTone.codes[4].isEmpty = 0;
    struct Case {
        const char* name;
        ChannelFieldValue value;
        int bandCode;
    };
    // Each value lies outside what band 49 or the lists offer: power up to 2, no negative
    // bandwidth, step indices 0 to 8, scan skip 0 or 1, CTCSS indices below 51, DCS codes below
    // 512, tone types up to 2, DTMF entries up to 15, only 2-Tone entries in use, and signalling
    // up to 3.
    const Case refused[] = {
        {"power 3", Field(ChannelField::Power, 3), 49},
        {"bandwidth -1", Field(ChannelField::Bandwidth, -1), 49},
        {"step 9 outside band 49's nine steps", Field(ChannelField::Step, 9), 49},
        {"scan skip 2", Field(ChannelField::ScanSkip, 2), 49},
        {"CTCSS 51", Field(ChannelField::DecodeTone, 0, Tone(1, 51, 0, false)), 49},
        {"DCS 512", Field(ChannelField::EncodeTone, 0, Tone(2, 0, 512, false)), 49},
        {"tone type 3", Field(ChannelField::EncodeTone, 0, Tone(3, 0, 0, false)), 49},
        {"DTMF M17", Field(ChannelField::Signalling, 1, {}, 16), 49},
        {"2-Tone entry not in use", Field(ChannelField::Signalling, 2, {}, 5), 49},
        {"signalling 4", Field(ChannelField::Signalling, 4), 49},
    };
    for (const Case& k : refused) {
        Configuration c = withEntries;
        const BulkResult result = SetChannelField(c, Band(k.bandCode), {3}, k.value);
        EXPECT_EQ(result.refusal, BulkRefusal::ValueNotOffered) << k.name;
        // A refused value must leave the channel's whole record as it was.
        EXPECT_TRUE(SameMembers(*c.Channels.find(3), *withEntries.Channels.find(3))) << k.name;
    }
    // Band 3 offers ten steps; a 2-Tone entry in use is taken; with no 5-Tone entry in use the
    // empty list stores 0.
    Configuration c = withEntries;
    EXPECT_FALSE(SetChannelField(c, Band(3), {3}, Field(ChannelField::Step, 9)).refused());
    EXPECT_FALSE(
        SetChannelField(c, Band(49), {3}, Field(ChannelField::Signalling, 2, {}, 4)).refused());
    // The entry given with signalling 2 is stored as the channel's 2-Tone entry.
    EXPECT_EQ(c.Channels.find(3)->TwoToneEntry, 4);
    Configuration noFiveTone = before;
    // Every 5-Tone entry is empty, so signalling 3 accepts only entry 0 and refuses entry 2.
    for (FiveToneCode& code : noFiveTone.FiveTone.codes) {
        code.isEmpty = 1;
    }
    EXPECT_FALSE(
        SetChannelField(noFiveTone, Band(49), {3}, Field(ChannelField::Signalling, 3, {}, 0))
            .refused());
    EXPECT_EQ(SetChannelField(noFiveTone, Band(49), {3}, Field(ChannelField::Signalling, 3, {}, 2))
                  .refusal,
              BulkRefusal::ValueNotOffered);
    // Rows 7 and 8 are free, so no channel is selected.
    EXPECT_EQ(SetChannelField(c, Band(49), {7, 8}, Field(ChannelField::Power, 0)).refusal,
              BulkRefusal::NoChannels);
    // The VFO does not take scan skip, so a selection of the VFO alone leaves nothing to change.
    EXPECT_EQ(
        SetChannelField(c, Band(49), {kPositionVfo}, Field(ChannelField::ScanSkip, 0)).refusal,
        BulkRefusal::NoChannels);
}

// ---- Fill ---------------------------------------------------------------------------------

// Band 49: receive 400-489.995 MHz, 5 kHz raster; step list 5K 6.25K 8.33K 10K 12.5K 20K 25K
// 30K 50K.
constexpr int k12_5K = 4;
// Indices into that list, counted from 0: 12.5K is 4, 25K is 6 and 8.33K is 2.
constexpr int k25K = 6;
constexpr int k8_33K = 2;

std::vector<std::string> Frequencies(const Configuration& c, const std::vector<int>& rows) {
    std::vector<std::string> out;
    for (const int row : rows) {
        // find is dereferenced without a check, so every row passed in must hold a channel.
        out.push_back(c.Channels.find(row)->RxFrequency.value());
    }
    return out;
}

TEST(ChannelBulkEditsTest, FillMakesChannelsInTheFreeRowsOnly) {
    const Configuration before = Table({12});
    Configuration c = before;
    // The request reads start row 10, 5 channels, start frequency 400.0125 and the 12.5K step. Row
    // 12 is taken, so the channels go to 10, 11, 13, 14 and 15, and the frequencies step on from
    // row to row regardless of the skipped row.
    const BulkResult result = FillChannels(c, Band(49), {10, 5, "400.0125", k12_5K});
    EXPECT_FALSE(result.refused());
    // A fill that made all its channels reports no refusal at all.
    EXPECT_EQ(result.refusal, BulkRefusal::None);
    EXPECT_EQ(result.count, 5);
    EXPECT_EQ(result.created, (std::vector<int>{10, 11, 13, 14, 15}));
    // Stored as nine digits in 10 Hz units: 400.0125 MHz is 40001250, so "040001250".
    EXPECT_EQ(Frequencies(c, result.created),
              (std::vector<std::string>{"040001250", "040002500", "040003750", "040005000",
                                        "040006250"}));
    ExpectMoved(before, c, 12, 12);
    // A new channel starts from a blank record, with the request's step, no shift, a zero offset,
    // transmit allowed, an empty name and a zero PTT ID code.
    const ChannelRecord& made = *c.Channels.find(10);
    EXPECT_EQ(made.InUse, 1);
    EXPECT_EQ(made.StepIndex, k12_5K);
    EXPECT_EQ(made.ShiftDirection, 0);
    EXPECT_EQ(made.Offset.value(), "000000000");
    EXPECT_EQ(made.TxInhibit, 0);
    EXPECT_EQ(made.Name.value(), "");
    EXPECT_EQ(made.PttIdCode.value(), "00000");
}

TEST(ChannelBulkEditsTest, FillStopsAtTheBandEdgeAndAtTheLastRow) {
    Configuration c = Table({});
    // 489.95 and 489.975 fit, but the next step, 490.000, is above 489.995. The fill stops after 2
    // channels and reports BandEnd.
    BulkResult result = FillChannels(c, Band(49), {1, 10, "489.95", k25K});
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(result.refusal, BulkRefusal::BandEnd);
    EXPECT_EQ(Frequencies(c, result.created), (std::vector<std::string>{"048995000", "048997500"}));

    // The upper limit itself is a channel.
    c = Table({});
    // The next step after 489.995 is 490.0075, outside the band, so only one channel is made.
    result = FillChannels(c, Band(49), {1, 3, "489.995", k12_5K});
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(Frequencies(c, result.created), std::vector<std::string>{"048999500"});

    c = Table({199});
    // Row 199 is taken, so the channels land in 197, 198 and 200, and then no row is left.
    result = FillChannels(c, Band(49), {197, 5, "400", k12_5K});
    EXPECT_EQ(result.created, (std::vector<int>{197, 198, 200}));
    EXPECT_EQ(result.refusal, BulkRefusal::NoFreeSlot);
    // Some channels were made, so the result counts as not refused even though its refusal reports
    // why it stopped.
    EXPECT_FALSE(result.refused());
    // Now 197 to 200 are all taken, so even one channel finds no free row.
    EXPECT_EQ(FillChannels(c, Band(49), {197, 1, "400", k12_5K}).refusal, BulkRefusal::NoFreeSlot);
    // Rows 190 to 196 are free and 197 to 200 taken, which makes 7.
    EXPECT_EQ(FreeMemoryRowsFrom(c.Channels, 190), 7);
}

TEST(ChannelBulkEditsTest, FillRefusesWhatItCannotTake) {
    struct Case {
        const char* name;
        FillRequest request;
        BulkRefusal refusal;
    };
    // 399.995 and 490 lie just outside 400 to 489.995; a count of 0 or 201 is refused; step index
    // 9 is past band 49's nine steps; PA is not a memory row.
    const Case cases[] = {
        {"below the band", {1, 3, "399.995", k12_5K}, BulkRefusal::OutsideBand},
        {"above the band", {1, 3, "490", k12_5K}, BulkRefusal::OutsideBand},
        {"not a number", {1, 3, "400..5", k12_5K}, BulkRefusal::NotAFrequency},
        {"empty", {1, 3, "", k12_5K}, BulkRefusal::NotAFrequency},
        {"no channels", {1, 0, "400", k12_5K}, BulkRefusal::BadCount},
        {"more than 200", {1, 201, "400", k12_5K}, BulkRefusal::BadCount},
        {"no such step", {1, 3, "400", 9}, BulkRefusal::BadSpacing},
        {"PA", {kPositionPA, 3, "400", k12_5K}, BulkRefusal::NotMemoryChannels},
    };
    for (const Case& k : cases) {
        Configuration c = Table({});
        const BulkResult result = FillChannels(c, Band(49), k.request);
        EXPECT_TRUE(result.refused()) << k.name;
        EXPECT_EQ(result.refusal, k.refusal) << k.name;
        // Table({}) holds only the VFO, so a Count of 1 shows that a refused fill made no channel.
        EXPECT_EQ(c.Channels.Count, 1) << k.name;
    }
}

TEST(ChannelBulkEditsTest, FillFrequenciesLieOnTheRaster) {
    // 8.33 kHz steps land on the thirds of each 25 kHz block.
    Configuration c = Table({});
    BulkResult result = FillChannels(c, Band(49), {1, 5, "400", k8_33K});
    // Each stored value is cut to 10 Hz: 400.008333 MHz is stored as 040000833 and 400.016666 as
    // 040001666.
    EXPECT_EQ(Frequencies(c, result.created),
              (std::vector<std::string>{"040000000", "040000833", "040001666", "040002500",
                                        "040003333"}));
    // A start between raster points is snapped as the channel dialog snaps a typed one.
    c = Table({});
    result = FillChannels(c, Band(49), {1, 2, "400.0037", k12_5K});
    // 400.0037 becomes 400.0000, and the next channel lies 12.5 kHz on, at 400.0125.
    EXPECT_EQ(Frequencies(c, result.created), (std::vector<std::string>{"040000000", "040001250"}));
}

TEST(ChannelBulkEditsTest, FillMakesChannelsOutsideTheTransmitBandReceiveOnly) {
    // Band 2: receive 136-173.9975 MHz, transmit 144-145.9975 MHz; step list 2.5K first, so
    // 1 MHz steps are not offered: 50K (position 9) from 143.95.
    Configuration c = Table({});
    const BulkResult result = FillChannels(c, Band(2), {1, 3, "143.95", 9});
    ASSERT_EQ(result.count, 3);
    // 143.95 lies below the transmit band's 144 MHz start, so only that channel is receive-only;
    // 144.00 and 144.05 may transmit.
    EXPECT_EQ(c.Channels.find(1)->TxInhibit, 1);
    EXPECT_EQ(c.Channels.find(2)->TxInhibit, 0);
    EXPECT_EQ(c.Channels.find(3)->TxInhibit, 0);
    EXPECT_EQ(Frequencies(c, result.created),
              (std::vector<std::string>{"014395000", "014400000", "014405000"}));
}

} // namespace
} // namespace kpt740
