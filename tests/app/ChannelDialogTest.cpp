/*
 * Covers the channel editor in three layers: the pure rules that map dialog entries to a
 * ChannelRecord, applying those entries to a configuration on OK, and the ChannelDialog widget
 * itself. The rule tests call OfferedSquelchModes, StoreChannelEntries and small converters
 * directly on a band of 400-489.995 MHz. ChannelOkTest runs ApplyChannelEntries on a small table
 * and checks each outcome, slot order, kept members and repaired references. ChannelDialogTest
 * rewrites the language files with the dialog's ids, starts the application, loads one rich
 * channel at position 7 and drives the dialog with real clicks and keys, checking what it shows,
 * what it refuses and what OK or Cancel leave in the table.
 */
#include "features/channels/ChannelDialog.h"

#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "app/StartUp.h"
#include "core/Encodings.h"
#include "core/Identity.h"
#include "core/StoredRecord.h"
#include "features/channels/ChannelEditRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kpt740 {
namespace {

using test::TestText;

// ---- The rules without widgets -----------------------------------------------------------

TEST(ChannelEditRules, SquelchModesFollowTheToneThatMattersAndTheSignalling) {
    // Decode and encode tone types, the reverse flag and the signalling system, with the squelch
    // mode items expected for them.
    struct Case {
        int decode;
        int encode;
        bool reverse;
        int signalling;
        std::vector<int> offered;
    };
    // Neither tone nor signalling gives {0}; signalling alone adds 2; a tone alone adds 1; both
    // offer all five. Type 1 and type 2 tones count alike.
    const std::vector<Case> cases{
        {0, 0, false, 0, {0}},
        {0, 0, false, 2, {0, 2}},
        {1, 0, false, 0, {0, 1}},
        {2, 0, false, 0, {0, 1}},
        {1, 0, false, 1, {0, 1, 2, 3, 4}},
        {2, 2, false, 3, {0, 1, 2, 3, 4}},
        // Reverse: the encode tone decides, the decode tone no longer counts.
        {1, 0, true, 0, {0}},
        {1, 0, true, 3, {0, 2}},
        {0, 1, true, 0, {0, 1}},
        {0, 2, true, 1, {0, 1, 2, 3, 4}},
        {0, 1, false, 0, {0}},
    };
    for (const Case& c : cases) {
        // The inputs are printed so a failing case can be told apart.
        EXPECT_EQ(OfferedSquelchModes(c.decode, c.encode, c.reverse, c.signalling), c.offered)
            << c.decode << " " << c.encode << " " << c.reverse << " " << c.signalling;
    }
}

TEST(ChannelEditRules, ExtraDisplaySkipsTheValueThree) {
    // Positions 0-9 hold the values 0-10 without 3, so position 3 is value 4 and position 9 is
    // value 10.
    const std::vector<int> values{0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int position = 0; position < kExtraDisplayItems; ++position) {
        EXPECT_EQ(ExtraDisplayValue(position), values[static_cast<std::size_t>(position)]);
        EXPECT_EQ(ExtraDisplayPosition(values[static_cast<std::size_t>(position)]), position);
    }
    // A value that is not in the list, 3 included, shows the first position.
    for (const int outside : {3, 11, -1, 300}) {
        EXPECT_EQ(ExtraDisplayPosition(outside), 0) << outside;
    }
}

TEST(ChannelEditRules, SmallConversions) {
    // Shift 2 adds the offset, 1 subtracts it; 0 or any other value gives the receive frequency
    // unchanged, and an empty receive text gives an empty result.
    EXPECT_EQ(TransmitTextOf("400.00000", "5.00000", 2), "405.00000");
    EXPECT_EQ(TransmitTextOf("400.00000", "5.00000", 1), "395.00000");
    EXPECT_EQ(TransmitTextOf("400.00000", "5.00000", 0), "400.00000");
    EXPECT_EQ(TransmitTextOf("400.00000", "5.00000", 7), "400.00000");
    EXPECT_EQ(TransmitTextOf("", "5.00000", 2), "");
    // The code is filled with zeros on the right to five digits.
    EXPECT_EQ(PaddedPttIdCode("12"), "12000");
    EXPECT_EQ(PaddedPttIdCode(""), "00000");
    EXPECT_EQ(PaddedPttIdCode("98765"), "98765");
    // Names are padded with blanks to seven characters or cut to seven; inner blanks stay.
    EXPECT_EQ(StoredChannelName("A B   z"), "A B   z");
    EXPECT_EQ(StoredChannelName("A B"), "A B    ");
    EXPECT_EQ(StoredChannelName(""), "       ");
    EXPECT_EQ(StoredChannelName("Too long"), "Too lon");
    // Signalling texts map to None 0, DTMF 1, 2Tone 2 and 5Tone 3.
    EXPECT_EQ(SignallingOfText("DTMF"), 1);
    EXPECT_EQ(SignallingOfText("2Tone"), 2);
    EXPECT_EQ(SignallingOfText("5Tone"), 3);
    EXPECT_EQ(SignallingOfText("None"), 0);
}

// A band 400-489.995 MHz on a 5 kHz raster, as band code 49.
Identity Band49() {
    // The band comes from the code alone, as if read from a file.
    Identity identity;
    SetBandFromFile(identity, 49);
    return identity;
}

// Entries with only the two frequency texts set and no signalling; every other member keeps its
// default.
ChannelEntries EntriesFor(std::string rx, std::string tx) {
    ChannelEntries e;
    e.rxText = std::move(rx);
    e.txText = std::move(tx);
    e.signallingText = "None";
    return e;
}

TEST(ChannelEditRules, ReceiveTransmitShiftAndOffsetAreStoredFromTheBoxes) {
    struct Case {
        std::string rx;
        std::string tx;
        int shiftBefore;
        std::string rxStored;
        std::string offsetStored;
        int shift;
        bool warned;
    };
    // Frequencies are stored as nine digits in units of 10 Hz: 400.125 MHz is "040012500". 400.123
    // is stored as 400.120; transmit 405 on receive 400 stores a 5 MHz offset with shift 2, and
    // 415 on 420 stores shift 1.
    const std::vector<Case> cases{
        {"400.123", "400.123", 0, "040012000", "000000000", 0, false},
        {"400", "405", 0, "040000000", "000500000", 2, false},
        {"420", "415", 2, "042000000", "000500000", 1, false},
        {"420", "420", 2, "042000000", "000000000", 0, false},
        // Outside the band: warned, replaced by the limit (limits are not snapped).
        {"500", "", 1, "048999500", "000000000", 1, true},
        {"399", "399", 0, "040000000", "000000000", 0, true},
        {"410", "600", 0, "041000000", "007999500", 2, true},
    };
    const Identity identity = Band49();
    // Each case starts from a blank record at position 9 with its own recording sink.
    for (const Case& c : cases) {
        ChannelEntries e = EntriesFor(c.rx, c.tx);
        // The shift chosen before counts where the transmit box is empty: 500 with no transmit
        // text keeps shift 1.
        e.shiftPosition = c.shiftBefore;
        ChannelRecord record = BlankChannel(9);
        RecordingMessageSink sink;
        StoreChannelEntries(e, record, identity, sink);
        EXPECT_EQ(record.RxFrequency.value(), c.rxStored) << c.rx << "/" << c.tx;
        EXPECT_EQ(record.Offset.value(), c.offsetStored) << c.rx << "/" << c.tx;
        EXPECT_EQ(record.ShiftDirection, c.shift) << c.rx << "/" << c.tx;
        EXPECT_EQ(sink.contains(OutOfBandMessage()), c.warned) << c.rx << "/" << c.tx;
        // After storing, the receive text is rewritten to the display form of the stored value, so
        // 500 shows as the band's top.
        EXPECT_EQ(e.rxText, FrequencyToDisplay(c.rxStored, 400, sink));
    }
}

TEST(ChannelEditRules, EveryControlLandsInItsMember) {
    // Every entry member is set to a value that differs from the blank record's, so a member
    // stored in the wrong place fails.
    ChannelEntries e = EntriesFor("400.125", "400.125");
    e.name = "CH 1";
    e.stepPosition = 3;
    e.bandwidthPosition = 2;
    e.powerPosition = 1;
    e.signallingText = "2Tone";
    e.decodeToneTypePosition = 1;
    e.encodeToneTypePosition = 2;
    e.decodeCtcssPosition = 12;
    // -1, a list with nothing chosen, stores 0.
    e.encodeCtcssPosition = -1;
    e.decodeDcsPosition = 511;
    e.encodeDcsPosition = 19;
    e.scramblerPosition = 1;
    e.dtmfPttIdPosition = 3;
    e.fiveTonePttIdPosition = 0;
    e.squelchMode = 4;
    // Extra display position 3 stores value 4, since the list skips 3.
    e.extraDisplayPosition = 3;
    e.busyLockPosition = 2;
    e.dtmfCodePosition = -1;
    e.twoToneItem = "17";
    e.fiveToneItem = "";
    e.txInhibit = true;
    e.encodeToneInverted = true;
    e.reverse = true;
    e.compander = true;
    e.scanSkip = true;
    e.pttIdFlag = true;
    e.pttIdDecode = true;
    e.pttIdCode = "54321";

    // These three members are set beforehand to show what storing keeps: talkaround comes back 0
    // while the other two stay.
    ChannelRecord record = BlankChannel(12);
    record.SignallingRelation = 1;
    record.SpareByte = 0x5A;
    record.Talkaround = 1;
    NullMessageSink sink;
    StoreChannelEntries(e, record, Band49(), sink);

    EXPECT_EQ(record.Position, 12);
    EXPECT_EQ(record.InUse, 1);
    EXPECT_EQ(record.Name.raw(), "CH 1   ");
    EXPECT_EQ(record.StepIndex, 3);
    EXPECT_EQ(record.Bandwidth, 2);
    EXPECT_EQ(record.TxPower, 1);
    EXPECT_EQ(record.Signalling, 2);
    EXPECT_EQ(record.DecodeToneType, 1);
    EXPECT_EQ(record.EncodeToneType, 2);
    EXPECT_EQ(record.DecodeToneCtcss, 12);
    // The encode CTCSS position -1 stored as 0.
    EXPECT_EQ(record.EncodeToneCtcss, 0);
    EXPECT_EQ(record.DecodeToneDcs, 511);
    EXPECT_EQ(record.EncodeToneDcs, 19);
    EXPECT_EQ(record.Scrambler, 1);
    EXPECT_EQ(record.DtmfPttId, 3);
    EXPECT_EQ(record.FiveTonePttId, 0);
    EXPECT_EQ(record.SquelchMode, 4);
    EXPECT_EQ(record.ExtraDisplay, 4);
    EXPECT_EQ(record.BusyLock, 2);
    // The DTMF code position -1 stored as 0, like the encode CTCSS one.
    EXPECT_EQ(record.DtmfCode, 0);
    EXPECT_EQ(record.TwoToneEntry, 17);
    // An empty 5-Tone item text stores entry 0.
    EXPECT_EQ(record.FiveToneEntry, 0);
    EXPECT_EQ(record.TxInhibit, 1);
    EXPECT_EQ(record.DecodeToneInverted, 0);
    EXPECT_EQ(record.EncodeToneInverted, 1);
    EXPECT_EQ(record.Reverse, 1);
    // No entry member sets talkaround, and storing writes 0 over the 1 set before.
    EXPECT_EQ(record.Talkaround, 0);
    EXPECT_EQ(record.Compander, 1);
    EXPECT_EQ(record.ScanSkip, 1);
    EXPECT_EQ(record.PttIdFlag, 1);
    EXPECT_EQ(record.PttIdDecode, 1);
    EXPECT_EQ(record.PttIdCode.value(), "54321");
    // No control edits these.
    EXPECT_EQ(record.SignallingRelation, 1);
    EXPECT_EQ(record.SpareByte, 0x5A);
}

// ---- OK on the configuration ---------------------------------------------------------------

class ChannelOkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table gets channels at positions 3, 8 and 40 with spare byte 7; with the one record
        // the default configuration already holds, Count starts at 4.
        configuration = DefaultConfiguration(49, identity.Limits);
        for (const int position : {3, 8, 40}) {
            ChannelRecord record = BlankChannel(position);
            record.InUse = 1;
            record.RxFrequency = "041000000";
            record.Offset = "000000000";
            record.SpareByte = 7;
            configuration.Channels.put(record);
        }
    }
    ChannelTable& table() { return configuration.Channels; }

    Identity identity = Band49();
    Configuration configuration;
    RecordingMessageSink sink;
};

TEST_F(ChannelOkTest, OnlyAnEmptyReceiveEntryDeletesTheChannel) {
    struct Case {
        int position;
        std::string rx;
        ChannelOkOutcome outcome;
        bool exists;
        int count;
    };
    // The cases run in order on one table: the first deletes position 8 and the rest refuse, so
    // every count after it is 3.
    const std::vector<Case> cases{
        {8, "", ChannelOkOutcome::Deleted, false, 3},
        // Not a frequency: refused, the channel stays as it was.
        {3, "4x0", ChannelOkOutcome::RxNotAFrequency, true, 3},
        {3, "145..5", ChannelOkOutcome::RxNotAFrequency, true, 3},
        {3, ".", ChannelOkOutcome::RxNotAFrequency, true, 3},
        {kPositionVfo, "abc", ChannelOkOutcome::RxNotAFrequency, true, 3},
        {77, "4x0", ChannelOkOutcome::RxNotAFrequency, false, 3},
        {77, "", ChannelOkOutcome::NothingToDelete, false, 3},
    };
    for (const Case& c : cases) {
        // A copy per case, so a refused case can be compared member by member with the record
        // before it.
        const ChannelTable before = table();
        ChannelEntries e = EntriesFor(c.rx, "");
        EXPECT_EQ(ApplyChannelEntries(e, c.position, configuration, identity, sink), c.outcome)
            << c.position << " " << c.rx;
        EXPECT_EQ(table().ChannelExists(c.position), c.exists) << c.position << " " << c.rx;
        EXPECT_EQ(table().Count, c.count) << c.position << " " << c.rx;
        if (c.exists) {
            EXPECT_TRUE(SameMembers(*table().find(c.position), *before.find(c.position)));
        }
    }
    // Refusals are only returned as outcomes; the sink gets no message in any case.
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ChannelOkTest, TheVfoCannotBeCleared) {
    const ChannelTable before = table();
    ChannelEntries e = EntriesFor("", "");
    e.pttIdCode = "1";
    EXPECT_EQ(ApplyChannelEntries(e, kPositionVfo, configuration, identity, sink),
              ChannelOkOutcome::VfoCannotBeEmpty);
    // The padding of the PTT ID code comes first.
    EXPECT_EQ(e.pttIdCode, "10000");
    // Here the refusal is also shown, unlike the other refusals.
    EXPECT_EQ(sink.messages(), (std::vector<Message>{VfoCannotBeEmptyMessage()}));
    EXPECT_EQ(table().Count, before.Count);
    EXPECT_TRUE(SameMembers(*table().find(kPositionVfo), *before.find(kPositionVfo)));
}

TEST_F(ChannelOkTest, APttIdCodeTheEncoderRefusesChangesNothing) {
    const ChannelTable before = table();
    // "12G" is refused both for the existing channel 8 and for the free position 150, which stays
    // free.
    for (const int position : {8, 150}) {
        ChannelEntries e = EntriesFor("430", "");
        e.pttIdCode = "12G";
        EXPECT_EQ(ApplyChannelEntries(e, position, configuration, identity, sink),
                  ChannelOkOutcome::PttIdCodeRefused)
            << position;
    }
    EXPECT_EQ(table().Count, before.Count);
    EXPECT_TRUE(SameMembers(*table().find(8), *before.find(8)));
    EXPECT_FALSE(table().ChannelExists(150));
    // The hexadecimal digits the encoder takes pass, and so does any code where none is sent.
    ChannelEntries hex = EntriesFor("430", "");
    hex.pttIdCode = "12AF";
    // The hexadecimal code "12AF" is accepted on channel 8.
    EXPECT_EQ(ApplyChannelEntries(hex, 8, configuration, identity, sink),
              ChannelOkOutcome::Modified);
    ChannelEntries vfo = EntriesFor("430", "");
    vfo.pttIdCode = "12G";
    // The VFO takes "12G" and is modified.
    EXPECT_EQ(ApplyChannelEntries(vfo, kPositionVfo, configuration, identity, sink),
              ChannelOkOutcome::Modified);
}

TEST_F(ChannelOkTest, AnExistingChannelIsChangedInPlaceAndANewOneAppended) {
    ChannelEntries change = EntriesFor("430", "430");
    change.pttIdCode = "12";
    EXPECT_EQ(ApplyChannelEntries(change, 8, configuration, identity, sink),
              ChannelOkOutcome::Modified);
    // The change keeps Count at 4 and channel 8 at slot 2, the slot it had.
    EXPECT_EQ(table().Count, 4);
    EXPECT_EQ(*table().FindChannel(8), 2);
    EXPECT_EQ(table().find(8)->RxFrequency.value(), "043000000");
    EXPECT_EQ(table().find(8)->PttIdCode.value(), "12000");
    // Members no control edits, such as the spare byte, stay with the record.
    EXPECT_EQ(table().find(8)->SpareByte, 7);

    // No transmit text, so the new channel is stored without offset.
    ChannelEntries add = EntriesFor("440.0125", "");
    EXPECT_EQ(ApplyChannelEntries(add, 150, configuration, identity, sink),
              ChannelOkOutcome::Added);
    EXPECT_EQ(table().Count, 5);
    // A new channel goes into the next slot, 4, and Count grows to 5.
    EXPECT_EQ(*table().FindChannel(150), 4);
    EXPECT_EQ(table().find(150)->RxFrequency.value(), "044001250");
    EXPECT_EQ(table().find(150)->PttIdCode.value(), "00000");
    // The new record starts blank, so its spare byte is 0 and its PTT ID code "00000".
    EXPECT_EQ(table().find(150)->SpareByte, 0);
    EXPECT_TRUE(sink.messages().empty());
}

// Deletes the channel when the range warning is shown, as if the table changed under the
// open dialog.
class DeletingSink final : public MessageSink {
public:
    // Holds the table and the position to delete when a message comes.
    DeletingSink(ChannelTable& table, int position) : m_table(table), m_position(position) {}
    void show(const Message& message) override {
        shown.push_back(message);
        // Every message shown deletes the channel, so a message shown during apply takes the
        // record away mid-check.
        m_table.DeleteChannel(m_position);
    }
    std::vector<Message> shown;

private:
    ChannelTable& m_table;
    int m_position;
};

TEST_F(ChannelOkTest, ARecordThatVanishedWhileCheckingIsNotSaved) {
    DeletingSink deleting(table(), 8);
    // 999 MHz is out of band, so the range warning fires and the sink deletes channel 8 while the
    // entries are being applied.
    ChannelEntries e = EntriesFor("999", "");
    EXPECT_EQ(ApplyChannelEntries(e, 8, configuration, identity, deleting),
              ChannelOkOutcome::NotFound);
    // After the warning, the missing record gives a second message and the outcome NotFound
    // instead of a save.
    EXPECT_EQ(deleting.shown, (std::vector<Message>{OutOfBandMessage(), NoFindDataMessage()}));
    EXPECT_FALSE(table().ChannelExists(8));
}

TEST_F(ChannelOkTest, ReferencesToADeletedChannelAreRepaired) {
    // Priority 1 and the emergency channel both name the channel about to be deleted; priority 2
    // names channel 3, which stays.
    configuration.Scan.priority1Channel = 8;
    configuration.Scan.priority2Channel = 3;
    configuration.Alert.emergencyChannel = 8;
    ChannelEntries e = EntriesFor("", "");
    ApplyChannelEntries(e, 8, configuration, identity, sink);
    // The last memory channel in slot order is position 40.
    EXPECT_EQ(configuration.Scan.priority1Channel, 40);
    EXPECT_EQ(configuration.Scan.priority2Channel, 3);
    EXPECT_EQ(configuration.Alert.emergencyChannel, 40);
}

// ---- The dialog --------------------------------------------------------------------------

// Text ids the channel dialog shows, besides those of the shell.
const std::vector<int>& DialogTextIds() {
    // These lines are added to each generated language file so the dialog's labels show marked
    // texts.
    static const std::vector<int> ids{1102, 1105, 1111, 1114, 1116, 1207, 1210, 1211, 1212,
                                      1214, 1215, 1216, 1217, 1218, 1219, 1220, 1300, 1301,
                                      1717, 1742, 1743, 1744, 1745, 1746, 1755, 1756, 1765,
                                      1766, 1767, 1784, 1785, 1786, 1787, 1788, 2001};
    return ids;
}

class ChannelDialogTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // Each language file is regenerated with the dialog ids added before the AppContext reads
        // it.
        for (int language = kEnglish; language <= 3; ++language) {
            std::string file = test::TestLanguageFile(language);
            std::string extra;
            for (const int id : DialogTextIds()) {
                extra += std::to_string(id) + "=" + TestText(language, id).toStdString() + "\n";
            }
            // Inserting before "[MSG]" puts the dialog ids in the same section as the shell ids.
            file.insert(file.find("[MSG]"), extra);
            test::WriteFile(languageFolder() / LanguageFileName(language), file);
        }

        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        Workspace& workspace = context->workspace;
        // Band 49 is set on the workspace identity and the configuration built for it.
        SetBandFromFile(workspace.identity, 49);
        workspace.working = DefaultConfiguration(49, workspace.identity.Limits);
        // All 2-Tone and 5-Tone entries are first marked empty; then only 2-Tone entries 4, 9 and
        // 30 are in use, so that list has three items and the 5-Tone list none.
        for (auto& entry : workspace.working.TwoTone.codes) {
            entry.isEmpty = 1;
        }
        for (auto& code : workspace.working.FiveTone.codes) {
            code.isEmpty = 1;
        }
        for (const int entry : {4, 9, 30}) {
            workspace.working.TwoTone.codes[static_cast<std::size_t>(entry)].isEmpty = 0;
        }
        // Channel 7 is added on top of the default configuration.
        workspace.working.Channels.put(Channel7());
    }
    void TearDown() override {
        context.reset();
        test::AppTest::TearDown();
    }

    // Position 7: 400.125 MHz, +5 MHz, "AB", 2-Tone entry 9, CTCSS decode, inverted DCS encode.
    static ChannelRecord Channel7() {
        ChannelRecord r = BlankChannel(7);
        r.InUse = 1;
        r.RxFrequency = "040012500";
        r.Offset = "000500000";
        r.ShiftDirection = 2;
        // The NUL after "AB" ends the name's value, so the box shows "AB".
        r.Name = std::string("AB") + '\0';
        r.StepIndex = 4;
        r.Bandwidth = 2;
        r.TxPower = 1;
        r.SignallingRelation = 1;
        r.Signalling = 2;
        r.TwoToneEntry = 9;
        r.DecodeToneType = 1;
        r.DecodeToneCtcss = 12;
        r.EncodeToneType = 2;
        r.EncodeToneDcs = 19;
        r.EncodeToneInverted = 1;
        r.Scrambler = 1;
        r.FiveTonePttId = 2;
        r.SquelchMode = 3;
        r.ExtraDisplay = 5;
        r.BusyLock = 2;
        r.Compander = 1;
        r.PttIdFlag = 1;
        r.PttIdCode = "12345";
        return r;
    }

    // Shown and activated, then waited on until active, so focus and key events reach its
    // controls.
    std::unique_ptr<ChannelDialog> open(int position) {
        auto dialog =
            std::make_unique<ChannelDialog>(LiveDialogContext(*context), *prompter, position);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    // A missing control is reported by name but does not stop the test.
    template <class T> static T* child(const ChannelDialog& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QLineEdit* box(const ChannelDialog& d, const char* name) {
        return child<QLineEdit>(d, name);
    }
    static QComboBox* list(const ChannelDialog& d, const char* name) {
        return child<QComboBox>(d, name);
    }
    static QCheckBox* check(const ChannelDialog& d, const char* name) {
        return child<QCheckBox>(d, name);
    }
    static void clickOk(const ChannelDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "CommandOK"), Qt::LeftButton);
    }
    // Focus, select all, Delete, then typed keys: the text passes through the box's input rules as
    // typed text would.
    static void setText(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Each character to whichever control has the focus when it is typed.
    static void typeIntoFocus(const QString& text) {
        // Focus is read again before each character, so keys follow when the focus moves mid-text.
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
    }
    ChannelTable& table() { return context->workspace.working.Channels; }

    std::unique_ptr<AppContext> context;
};

TEST_F(ChannelDialogTest, AnEmptyPositionShowsABlankRecordWithEverythingDisabled) {
    const ChannelTable before = table();
    // Position 20 has no record.
    auto dialog = open(20);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("FrmCHEdit"));
    // The title names the channel as the grid's label column does.
    EXPECT_EQ(dialog->windowTitle(), TestText(kEnglish, 1300) + QStringLiteral(" \u2014 ") +
                                         TestText(kEnglish, 3006) + QStringLiteral(" 19"));
    EXPECT_EQ(child<QPushButton>(*dialog, "CommandOK")->text(), TestText(kEnglish, 101));
    EXPECT_EQ(child<QPushButton>(*dialog, "CommandCancel")->text(), TestText(kEnglish, 102));
    EXPECT_EQ(child<QLabel>(*dialog, "DecodeToneLabel")->text(),
              TestText(kEnglish, 1107) + TestText(kEnglish, 1112));
    EXPECT_EQ(box(*dialog, "RxFrequencyBox")->text(), QString());
    EXPECT_EQ(box(*dialog, "OffsetBox")->text(), QStringLiteral("0.00000"));
    EXPECT_EQ(box(*dialog, "PttIdCodeBox")->text(), QStringLiteral("00000"));
    EXPECT_TRUE(box(*dialog, "RxFrequencyBox")->isEnabled());
    // Every edit box, list and check box except the receive box is disabled until a receive
    // frequency is typed.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QCheckBox*>(control)) {
            if (control->objectName() != QStringLiteral("RxFrequencyBox")) {
                EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
            }
        }
    }
    EXPECT_TRUE(child<QPushButton>(*dialog, "CommandOK")->isEnabled());

    // OK on an empty position with nothing typed accepts, changes no table and asks nothing.
    clickOk(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->tableChanged());
    EXPECT_EQ(table().Count, before.Count);
    EXPECT_TRUE(prompter->asked().empty());
}

TEST_F(ChannelDialogTest, AnExistingChannelIsShownMemberByMember) {
    auto dialog = open(7);
    const auto& d = *dialog;
    // 400.12500 plus the 5 MHz offset with shift 2 shows 405.12500 in the transmit box.
    EXPECT_EQ(box(d, "RxFrequencyBox")->text(), QStringLiteral("400.12500"));
    EXPECT_EQ(box(d, "OffsetBox")->text(), QStringLiteral("5.00000"));
    EXPECT_EQ(box(d, "TxFrequencyBox")->text(), QStringLiteral("405.12500"));
    EXPECT_EQ(list(d, "ShiftList")->currentIndex(), 2);
    EXPECT_EQ(box(d, "NameBox")->text(), QStringLiteral("AB"));
    QComboBox* step = list(d, "StepList");
    // The step list has 9 items; StepIndex 4 shows "12.5K".
    EXPECT_EQ(step->count(), 9);
    EXPECT_EQ(step->currentText(), QStringLiteral("12.5K"));
    EXPECT_EQ(list(d, "BandwidthList")->currentText(), QStringLiteral("12.5KHz"));
    EXPECT_EQ(list(d, "PowerList")->currentText(), TestText(kEnglish, 1221));
    EXPECT_EQ(list(d, "RelationList")->currentText(), TestText(kEnglish, 1203));
    EXPECT_EQ(list(d, "SignallingList")->currentText(), QStringLiteral("2Tone"));
    QComboBox* twoTone = list(d, "TwoToneEntryList");
    EXPECT_TRUE(twoTone->isVisibleTo(dialog.get()));
    // Three items, the 2-Tone entries in use (4, 9, 30), with entry 9 chosen.
    EXPECT_EQ(twoTone->count(), 3);
    EXPECT_EQ(twoTone->currentText(), QStringLiteral("9"));
    EXPECT_FALSE(list(d, "DtmfCodeList")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(list(d, "FiveToneEntryList")->isVisibleTo(dialog.get()));
    // The PTT ID box is hidden with 2-Tone signalling and keeps the stored flag.
    EXPECT_FALSE(check(d, "PttIdBox")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(check(d, "PttIdBox")->isChecked());

    EXPECT_TRUE(list(d, "DecodeCtcssList")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(list(d, "DecodeDcsList")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(check(d, "DecodeInvertedBox")->isVisibleTo(dialog.get()));
    EXPECT_EQ(list(d, "DecodeCtcssList")->currentText(), QStringLiteral("97.4"));
    // The DCS list always holds 512 codes, the last "777", though only the CTCSS list shows for a
    // type 1 decode tone.
    EXPECT_EQ(list(d, "DecodeDcsList")->count(), 512);
    EXPECT_EQ(list(d, "DecodeDcsList")->itemText(511), QStringLiteral("777"));
    EXPECT_FALSE(list(d, "EncodeCtcssList")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(list(d, "EncodeDcsList")->isVisibleTo(dialog.get()));
    EXPECT_EQ(list(d, "EncodeDcsList")->currentText(), QStringLiteral("023"));
    EXPECT_TRUE(check(d, "EncodeInvertedBox")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(check(d, "EncodeInvertedBox")->isChecked());

    EXPECT_EQ(list(d, "ScramblerList")->currentText(), TestText(kEnglish, 1756));
    EXPECT_EQ(list(d, "DtmfPttIdList")->currentIndex(), 0);
    EXPECT_EQ(list(d, "FiveTonePttIdList")->currentText(), TestText(kEnglish, 1766));
    QComboBox* squelch = list(d, "SquelchModeList");
    // CTCSS decode with 2-Tone signalling offers all five squelch modes; mode 3 shows the text of
    // id 1787.
    EXPECT_EQ(squelch->count(), 5);
    EXPECT_EQ(squelch->currentText(), TestText(kEnglish, 1787));
    EXPECT_EQ(list(d, "ExtraDisplayList")->currentText(), TestText(kEnglish, 1215));
    EXPECT_EQ(list(d, "BusyLockList")->currentText(), QStringLiteral("Busy"));
    EXPECT_TRUE(check(d, "CompanderBox")->isChecked());
    EXPECT_FALSE(check(d, "ReverseBox")->isChecked());
    EXPECT_EQ(box(d, "PttIdCodeBox")->text(), QStringLiteral("12345"));
    EXPECT_TRUE(list(d, "StepList")->isEnabled());
    EXPECT_TRUE(prompter->asked().empty());
}

// Each member is set to a value that matches no item of its list.
TEST_F(ChannelDialogTest, ValuesOutsideTheirListsShowTheFirstItem) {
    ChannelRecord r = Channel7();
    r.StepIndex = 40;
    r.Bandwidth = 7;
    r.Signalling = 2;
    r.TwoToneEntry = 5; // not in use
    r.DecodeToneCtcss = 99;
    r.ExtraDisplay = 3;
    r.SquelchMode = 9;
    table().put(r);
    auto dialog = open(7);
    EXPECT_EQ(list(*dialog, "StepList")->currentIndex(), 0);
    EXPECT_EQ(list(*dialog, "BandwidthList")->currentIndex(), 0);
    // Entry 5 is not in use, so the list shows its first item, entry 4.
    EXPECT_EQ(list(*dialog, "TwoToneEntryList")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(list(*dialog, "DecodeCtcssList")->currentIndex(), 0);
    EXPECT_EQ(list(*dialog, "ExtraDisplayList")->currentIndex(), 0);
    EXPECT_EQ(list(*dialog, "SquelchModeList")->currentIndex(), 0);
}

// Reverse with an encode tone and no signalling: the encode tone decides, so mode 1 is offered and
// kept.
TEST_F(ChannelDialogTest, ASquelchModeOfTheEncodeToneSurvivesLoadingWithReverse) {
    ChannelRecord r = Channel7();
    r.DecodeToneType = 0;
    r.EncodeToneType = 1;
    r.Signalling = 0;
    r.Reverse = 1;
    r.SquelchMode = 1;
    table().put(r);
    auto dialog = open(7);
    QComboBox* squelch = list(*dialog, "SquelchModeList");
    // Two items, mode 0 and mode 1, with mode 1 chosen as stored.
    EXPECT_EQ(squelch->count(), 2);
    EXPECT_EQ(squelch->currentText(), TestText(kEnglish, 1785));
}

TEST_F(ChannelDialogTest, ChoosingAToneTypeShowsItsListAtTheFirstItem) {
    auto dialog = open(7);
    const auto& d = *dialog;
    QComboBox* type = list(d, "DecodeToneTypeList");
    QComboBox* ctcss = list(d, "DecodeCtcssList");
    QComboBox* dcs = list(d, "DecodeDcsList");
    QCheckBox* inverted = check(d, "DecodeInvertedBox");
    // Inverted and a DCS item are set first to show that choosing the type resets them.
    inverted->setChecked(true);
    dcs->setCurrentIndex(100);

    type->setCurrentIndex(2);
    EXPECT_FALSE(ctcss->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dcs->isVisibleTo(dialog.get()));
    // Switching to type 2 shows the DCS list at its first item.
    EXPECT_EQ(dcs->currentIndex(), 0);
    EXPECT_TRUE(inverted->isVisibleTo(dialog.get()));
    EXPECT_TRUE(inverted->isEnabled());
    // The inverted box stays enabled but is cleared.
    EXPECT_FALSE(inverted->isChecked());

    type->setCurrentIndex(1);
    EXPECT_TRUE(ctcss->isVisibleTo(dialog.get()));
    EXPECT_EQ(ctcss->currentIndex(), 0);
    EXPECT_FALSE(dcs->isVisibleTo(dialog.get()));
    EXPECT_FALSE(inverted->isVisibleTo(dialog.get()));

    type->setCurrentIndex(0);
    EXPECT_FALSE(ctcss->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dcs->isVisibleTo(dialog.get()));
    // Decode none, signalling 2-Tone: carrier and signalling only.
    EXPECT_EQ(list(d, "SquelchModeList")->count(), 2);

    QComboBox* encode = list(d, "EncodeToneTypeList");
    encode->setCurrentIndex(1);
    EXPECT_TRUE(list(d, "EncodeCtcssList")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(list(d, "EncodeDcsList")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(check(d, "EncodeInvertedBox")->isVisibleTo(dialog.get()));
}

TEST_F(ChannelDialogTest, ChoosingASignallingSystemShowsItsList) {
    auto dialog = open(7);
    const auto& d = *dialog;
    struct Case {
        int position;
        const char* shown;
        int selected;
        int squelchItems;
    };
    // The decode tone is CTCSS: five squelch modes with any system, two without.
    const std::vector<Case> cases{
        {1, "DtmfCodeList", 0, 5},
        {3, "FiveToneEntryList", -1, 5}, // no 5-Tone code in use
        {2, "TwoToneEntryList", 0, 5},
        {0, nullptr, 0, 2},
    };
    // Exactly one of these three lists is visible for a system, none for None.
    const std::vector<const char*> lists{"DtmfCodeList", "TwoToneEntryList", "FiveToneEntryList"};
    for (const Case& c : cases) {
        list(d, "SignallingList")->setCurrentIndex(c.position);
        for (const char* name : lists) {
            const bool shown = c.shown != nullptr && std::string(name) == c.shown;
            EXPECT_EQ(list(d, name)->isVisibleTo(dialog.get()), shown) << c.position << name;
            if (shown) {
                EXPECT_EQ(list(d, name)->currentIndex(), c.selected) << name;
            }
        }
        EXPECT_FALSE(check(d, "PttIdBox")->isVisibleTo(dialog.get()));
        EXPECT_EQ(list(d, "SquelchModeList")->count(), c.squelchItems) << c.position;
    }
}

TEST_F(ChannelDialogTest, OnlyOnePttIdListIsActive) {
    auto dialog = open(7);
    QComboBox* dtmf = list(*dialog, "DtmfPttIdList");
    QComboBox* fiveTone = list(*dialog, "FiveTonePttIdList");
    // Channel 7 stores 5-Tone PTT ID 2.
    EXPECT_EQ(fiveTone->currentIndex(), 2);
    // Choosing a DTMF PTT ID resets the 5-Tone one to 0, and the other way round.
    dtmf->setCurrentIndex(1);
    EXPECT_EQ(fiveTone->currentIndex(), 0);
    fiveTone->setCurrentIndex(3);
    EXPECT_EQ(dtmf->currentIndex(), 0);
    // Choosing 0 in one list leaves the other at 0.
    fiveTone->setCurrentIndex(0);
    EXPECT_EQ(dtmf->currentIndex(), 0);
}

TEST_F(ChannelDialogTest, ReverseMakesTheEncodeToneDecideTheSquelchModes) {
    // Decode CTCSS, no encode tone and no signalling: without reverse the decode tone offers modes
    // 0 and 1.
    ChannelRecord r = Channel7();
    r.EncodeToneType = 0;
    r.Signalling = 0;
    r.SquelchMode = 1;
    table().put(r);
    auto dialog = open(7);
    QComboBox* squelch = list(*dialog, "SquelchModeList");
    EXPECT_EQ(squelch->count(), 2);
    EXPECT_EQ(squelch->currentIndex(), 1);
    // With reverse on, the missing encode tone leaves only mode 0.
    QTest::mouseClick(check(*dialog, "ReverseBox"), Qt::LeftButton);
    EXPECT_TRUE(check(*dialog, "ReverseBox")->isChecked());
    ASSERT_EQ(squelch->count(), 1);
    EXPECT_EQ(squelch->currentText(), TestText(kEnglish, 1784));
    QTest::mouseClick(check(*dialog, "ReverseBox"), Qt::LeftButton);
    // Turning reverse off again offers two items.
    EXPECT_EQ(squelch->count(), 2);
    // The mode chosen before is gone from the list; the first item stays chosen.
    EXPECT_EQ(squelch->currentIndex(), 0);
}

TEST_F(ChannelDialogTest, EmptyingTheReceiveBoxDisablesTheRest) {
    auto dialog = open(7);
    QLineEdit* rx = box(*dialog, "RxFrequencyBox");
    setText(rx, QString());
    EXPECT_FALSE(list(*dialog, "StepList")->isEnabled());
    EXPECT_FALSE(box(*dialog, "NameBox")->isEnabled());
    EXPECT_FALSE(check(*dialog, "ReverseBox")->isEnabled());
    // One receive digit re-enables the other controls.
    QTest::keyClick(rx, Qt::Key_4);
    EXPECT_TRUE(list(*dialog, "StepList")->isEnabled());
    EXPECT_TRUE(box(*dialog, "NameBox")->isEnabled());
    EXPECT_TRUE(check(*dialog, "ReverseBox")->isEnabled());
}

TEST_F(ChannelDialogTest, BoxesAdmitOnlyTheirCharacters) {
    auto dialog = open(7);
    struct Case {
        const char* box;
        QString typed;
        QString kept;
    };
    // The receive box keeps digits and one dot; the offset box drops the sign and letters; the PTT
    // ID box keeps digits only, at most five; the transmit box takes any text.
    const std::vector<Case> cases{
        {"RxFrequencyBox", QStringLiteral("4a0-0.1 2,5"), QStringLiteral("400.125")},
        {"OffsetBox", QStringLiteral("+5.x0"), QStringLiteral("5.0")},
        {"PttIdCodeBox", QStringLiteral("1a2*#34567"), QStringLiteral("12345")},
        {"TxFrequencyBox", QStringLiteral("abc 4"), QStringLiteral("abc 4")},
    };
    for (const Case& c : cases) {
        QLineEdit* edit = box(*dialog, c.box);
        setText(edit, c.typed);
        EXPECT_EQ(edit->text(), c.kept) << c.box;
    }
}

TEST_F(ChannelDialogTest, CutAndWideCharactersChangeNothing) {
    auto dialog = open(7);
    for (const char* name : {"RxFrequencyBox", "TxFrequencyBox", "PttIdCodeBox", "NameBox"}) {
        QLineEdit* edit = box(*dialog, name);
        const QString before = edit->text();
        edit->setFocus();
        edit->selectAll();
        // Ctrl+X on selected text would cut it; the text stays whole.
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        // A key whose text is a non-ASCII letter is sent directly and not taken.
        QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(edit, &wide);
        EXPECT_EQ(edit->text(), before) << name;
    }
}

TEST_F(ChannelDialogTest, AMalformedReceiveFrequencyIsRefusedInTheUsersLanguage) {
    const std::vector<std::pair<int, QString>> cases{
        {kEnglish, QStringLiteral("E1101: \"145..5\" is not a frequency.")},
        {2, QStringLiteral("简1101：“145..5”不是有效的频率。")},
        {3, QStringLiteral("繁1101：「145..5」不是有效的頻率。")},
    };
    const ChannelRecord before = *table().find(7);
    for (const auto& [language, message] : cases) {
        // Each round sets the language, clears the prompter and opens a fresh dialog on channel 7.
        context->text.setLanguageIndex(language);
        prompter->clear();
        auto dialog = open(7);
        setText(box(*dialog, "RxFrequencyBox"), QStringLiteral("145..5"));
        clickOk(*dialog);
        ASSERT_EQ(prompter->asked().size(), 1u) << language;
        EXPECT_EQ(prompter->asked()[0].text, message);
        // The refused OK keeps the dialog open and unaccepted, with focus back on the receive box.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->tableChanged());
        EXPECT_TRUE(box(*dialog, "RxFrequencyBox")->hasFocus());
        ASSERT_TRUE(table().ChannelExists(7));
        EXPECT_TRUE(SameMembers(*table().find(7), before));
    }
}

TEST_F(ChannelDialogTest, APttIdCodeTheEncoderRefusesIsNamedAndKeepsTheDialogOpen) {
    ChannelRecord stored = Channel7();
    stored.PttIdCode = "12G45";
    table().put(stored);
    auto dialog = open(7);
    QLineEdit* code = box(*dialog, "PttIdCodeBox");
    // A stored code the encoder refuses is still shown as stored.
    EXPECT_EQ(code->text(), QStringLiteral("12G45"));
    clickOk(*dialog);
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text,
              QStringLiteral("PTT ID: \"12G45\" cannot be written to the radio.\n"
                             "It takes the digits 0-9, at most 5 of them."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(code->hasFocus());
    EXPECT_TRUE(SameMembers(*table().find(7), stored));

    // With a digit-only code the same OK accepts and stores it.
    setText(code, QStringLiteral("12345"));
    clickOk(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(table().find(7)->PttIdCode.value(), "12345");
}

TEST_F(ChannelDialogTest, TheNameBoxTakesSevenNameCharacters) {
    auto dialog = open(20);
    setText(box(*dialog, "RxFrequencyBox"), QStringLiteral("410"));
    QLineEdit* name = box(*dialog, "NameBox");
    name->setFocus();
    // Backslash and tilde typed into the name box are not taken; the letter is.
    QTest::keyClicks(name, QStringLiteral("\\~A"));
    EXPECT_EQ(name->text(), QStringLiteral("A"));
    // Each character goes to the focused control, so focus staying on the name box is checked too.
    typeIntoFocus(QStringLiteral("b c"));
    EXPECT_EQ(name->text(), QStringLiteral("Ab c"));
    EXPECT_TRUE(name->hasFocus());
    // Seven characters fill it; more are not taken.
    QTest::keyClicks(name, QStringLiteral("  ZYX"));
    EXPECT_EQ(name->text(), QStringLiteral("Ab c  Z"));
    // Enter moves on to the control after it.
    QTest::keyClick(name, Qt::Key_Return);
    // Enter moved focus to the step list, the control after the name box.
    EXPECT_TRUE(list(*dialog, "StepList")->hasFocus());

    clickOk(*dialog);
    ASSERT_TRUE(table().ChannelExists(20));
    // The stored field is the seven typed characters, with no padding needed.
    EXPECT_EQ(table().find(20)->Name.raw(), "Ab c  Z");
}

// A stored name goes through the box and back as the seven-character field it was: the name
// padded with blanks (the field's value, so a NUL the radio left ends it), blanks inside it
// and every single-byte character kept.
TEST_F(ChannelDialogTest, StoredNamesComeBackByteForByte) {
    struct Case {
        std::string stored;
        std::string kept;
    };
    const std::vector<Case> cases{
        {"Depot 1", "Depot 1"},
        {"A B    ", "A B    "},
        {"  X  Y ", "  X  Y "},
        {"!#$%&'(", "!#$%&'("},
        {"\\~`{|}_", "\\~`{|}_"},
        {"       ", "       "},
        {std::string("AB\0CD  ", 7), "AB     "},
        {"\x01\x7f\xe9t\xe9  ", "\x01\x7f\xe9t\xe9  "},
    };
    // Each case stores the name on channel 7, opens the dialog and presses OK without typing.
    for (const Case& c : cases) {
        ChannelRecord stored = Channel7();
        stored.Name = c.stored;
        table().put(stored);
        auto dialog = open(7);
        clickOk(*dialog);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(table().find(7)->Name.raw(), c.kept) << c.stored;
    }
}

TEST_F(ChannelDialogTest, EnterMovesOnInsteadOfPressingOk) {
    auto dialog = open(7);
    QLineEdit* rx = box(*dialog, "RxFrequencyBox");
    rx->setFocus();
    QTest::keyClick(rx, Qt::Key_Return);
    EXPECT_TRUE(box(*dialog, "TxFrequencyBox")->hasFocus());
    QComboBox* step = list(*dialog, "StepList");
    step->setFocus();
    // Enter on a list moves on as Return does in a box.
    QTest::keyClick(step, Qt::Key_Enter);
    EXPECT_TRUE(list(*dialog, "BandwidthList")->hasFocus());
    QCheckBox* reverse = check(*dialog, "ReverseBox");
    reverse->setFocus();
    QTest::keyClick(reverse, Qt::Key_Return);
    EXPECT_TRUE(check(*dialog, "TalkaroundBox")->hasFocus());
    // None of the Enter or Return keys accepted the dialog.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ChannelDialogTest, EnteringABoxSelectsItsText) {
    auto dialog = open(7);
    QLineEdit* rx = box(*dialog, "RxFrequencyBox");
    box(*dialog, "TxFrequencyBox")->setFocus();
    rx->setFocus();
    // Pending events are handled before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(rx->selectedText(), QStringLiteral("400.12500"));
}

TEST_F(ChannelDialogTest, OkStoresTheEntriesSnappedToTheRaster) {
    struct Case {
        QString rx;
        QString tx;
        std::string rxStored;
        int direction;
        std::string offset;
        bool warned;
    };
    // 400.123 is stored as 400.120; 520 is above the band and stored as its top, 489.995 MHz, with
    // a warning.
    const std::vector<Case> cases{
        {"400.123", "400.123", "040012000", 0, "000000000", false},
        {"400", "405", "040000000", 2, "000500000", false},
        {"420", "415", "042000000", 1, "000500000", false},
        {"520", "520", "048999500", 0, "000000000", true},
    };
    for (const Case& c : cases) {
        prompter->clear();
        auto dialog = open(7);
        setText(box(*dialog, "RxFrequencyBox"), c.rx);
        setText(box(*dialog, "TxFrequencyBox"), c.tx);
        clickOk(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->tableChanged());
        const ChannelRecord* stored = table().find(7);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->RxFrequency.value(), c.rxStored) << c.rx.toStdString();
        EXPECT_EQ(stored->ShiftDirection, c.direction) << c.rx.toStdString();
        EXPECT_EQ(stored->Offset.value(), c.offset) << c.rx.toStdString();
        NullMessageSink sink;
        // After OK the receive box shows the stored value, not what was typed.
        EXPECT_EQ(box(*dialog, "RxFrequencyBox")->text(),
                  QString::fromStdString(FrequencyToDisplay(c.rxStored, 400, sink)));
        // The warning shows the text of id 2001 with the warning icon.
        if (c.warned) {
            ASSERT_GE(prompter->asked().size(), 1u);
            EXPECT_EQ(prompter->asked()[0].text, TestText(kEnglish, 2001));
            EXPECT_EQ(prompter->asked()[0].icon, MessageIcon::Warning);
        } else {
            EXPECT_TRUE(prompter->asked().empty());
        }
    }
}

TEST_F(ChannelDialogTest, OkWithoutChangesKeepsTheRecord) {
    const ChannelRecord before = *table().find(7);
    auto dialog = open(7);
    clickOk(*dialog);
    // OK with every control as loaded stores the record unchanged.
    EXPECT_TRUE(SameMembers(*table().find(7), before));
    EXPECT_TRUE(prompter->asked().empty());
}

TEST_F(ChannelDialogTest, AShortPttIdCodeIsPadded) {
    auto dialog = open(7);
    setText(box(*dialog, "PttIdCodeBox"), QStringLiteral("12"));
    clickOk(*dialog);
    // "12" is padded with zeros to "12000".
    EXPECT_EQ(table().find(7)->PttIdCode.value(), "12000");
}

TEST_F(ChannelDialogTest, ClearingTheReceiveFrequencyDeletesAndRepairsReferences) {
    context->workspace.working.Scan.priority1Channel = 7;
    ChannelRecord other = BlankChannel(30);
    other.InUse = 1;
    other.RxFrequency = "041000000";
    table().put(other);
    auto dialog = open(7);
    setText(box(*dialog, "RxFrequencyBox"), QString());
    clickOk(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->tableChanged());
    EXPECT_FALSE(table().ChannelExists(7));
    // Priority 1 named the deleted channel 7 and is moved to channel 30, the other memory channel
    // put here.
    EXPECT_EQ(context->workspace.working.Scan.priority1Channel, 30);
}

TEST_F(ChannelDialogTest, TheTitleNamesTheChannelAsTheGridDoes) {
    struct Case {
        int language;
        int position;
        QString label;
    };
    // Memory positions show as the channel one below (1 as 0, 200 as 199); PA, PB and the VFO show
    // by name in every language.
    const std::vector<Case> cases{
        {kEnglish, 1, TestText(kEnglish, 3006) + QStringLiteral(" 0")},
        {kEnglish, 200, TestText(kEnglish, 3006) + QStringLiteral(" 199")},
        {kEnglish, kPositionPA, QStringLiteral("PA")},
        {kEnglish, kPositionPB, QStringLiteral("PB")},
        {kEnglish, kPositionVfo, QStringLiteral("VFO")},
        {2, 13, TestText(2, 3006) + QStringLiteral(" 12")},
        {3, kPositionVfo, QStringLiteral("VFO")},
    };
    for (const Case& c : cases) {
        context->text.setLanguageIndex(c.language);
        // The dialog is built without being shown; the title is set on construction.
        ChannelDialog dialog(LiveDialogContext(*context), *prompter, c.position);
        EXPECT_EQ(dialog.windowTitle(),
                  TestText(c.language, 1300) + QStringLiteral(" \u2014 ") + c.label)
            << c.position;
    }
}

TEST_F(ChannelDialogTest, TheVfoRefusesAnEmptyReceiveFrequency) {
    const ChannelRecord before = *table().find(kPositionVfo);
    auto dialog = open(kPositionVfo);
    QLineEdit* rx = box(*dialog, "RxFrequencyBox");
    setText(rx, QString());
    // Focus is put elsewhere before OK to show the refusal returns it to the receive box.
    box(*dialog, "TxFrequencyBox")->setFocus();
    clickOk(*dialog);
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, QStringLiteral("VFO can't be null!"));
    // Only an Ok button is offered with this message.
    EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::Ok);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->tableChanged());
    EXPECT_TRUE(rx->hasFocus());
    EXPECT_TRUE(SameMembers(*table().find(kPositionVfo), before));
}

TEST_F(ChannelDialogTest, CancelChangesNothing) {
    const ChannelTable before = table();
    auto dialog = open(7);
    setText(box(*dialog, "RxFrequencyBox"), QStringLiteral("430"));
    list(*dialog, "SignallingList")->setCurrentIndex(1);
    check(*dialog, "ReverseBox")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(*dialog, "CommandCancel"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->tableChanged());
    ASSERT_EQ(table().Count, before.Count);
    // Slot by slot, so a record moved to another slot fails too.
    for (int slot = 0; slot < table().Count; ++slot) {
        EXPECT_TRUE(SameMembers(table().Slots[static_cast<std::size_t>(slot)],
                                before.Slots[static_cast<std::size_t>(slot)]));
    }
}

TEST_F(ChannelDialogTest, OpenChannelDialogReportsAChangedTable) {
    struct Case {
        int position;
        QString rx;
        bool changed;
    };
    // Position 7 with 430 MHz changes the table; position 25 holds no channel, so OK with an empty
    // receive box changes nothing.
    for (const Case& c : {Case{7, QStringLiteral("430"), true}, Case{25, QString(), false}}) {
        test::NextModal answer([this, c](QWidget* modal) {
            auto* dialog = qobject_cast<ChannelDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->position(), c.position);
            setText(box(*dialog, "RxFrequencyBox"), c.rx);
            clickOk(*dialog);
        });
        // The function's result reports whether the table changed.
        EXPECT_EQ(OpenChannelDialog(nullptr, *context, *prompter, c.position), c.changed);
    }
    // The change from the first case remains after both cases.
    EXPECT_EQ(table().find(7)->RxFrequency.value(), "043000000");
}

} // namespace
} // namespace kpt740
