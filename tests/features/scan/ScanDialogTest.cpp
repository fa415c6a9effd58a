/*
 * Drives ScanDialog through widgets found by object name, checking its lists, which of them are
 * enabled or hidden, and the ScanSettings returned by settings() after OK. Stored values differ
 * from list positions by fixed offsets, and the revert list's items depend on the priority mode,
 * so several tests trace a value through a list and back. Unlike the option dialog, a value no
 * item matches is stored as the first item on OK. ScanEntryTest covers OpenScanDialog with the
 * edit history, and the last test checks ScanShownRows against the dialog's shownItems().
 */
#include "features/scan/ScanDialog.h"

#include "app/AppTestSupport.h"
#include "app/ModalDialogs.h"
#include "features/scan/ScanRules.h"
#include "features/scan/ScanShown.h"
#include "ui/EditHistory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace kpt740 {
namespace {

// Ids 2400 to 2439 become "E<id>" after a few fixed entries.
std::string ScanLanguageFile() {
    std::string text = "[OTHER]\n20=DejaVu Sans\n21=10\n101=E101\n102=E102\n";
    for (int id = 2400; id <= 2439; ++id) {
        text += std::to_string(id) + "=E" + std::to_string(id) + "\n";
    }
    return text;
}

QString E(int id) {
    return QStringLiteral("E%1").arg(id);
}

ChannelRecord UsedChannel(int position) {
    ChannelRecord record = BlankChannel(position);
    record.InUse = 1;
    return record;
}

// The full revert list's texts with the test language.
const QStringList& FullRevert() {
    // Index i here is the stored revertChannel value i. The dialog shows only the positions the
    // priority mode allows, so its list indexes and stored values can differ.
    static const QStringList items{E(2432),
                                   E(2432) + " + " + E(2433),
                                   E(2403) + "1",
                                   E(2403) + "2",
                                   E(2434),
                                   E(2435),
                                   E(2403) + "1 + " + E(2433),
                                   E(2403) + "2 + " + E(2433)};
    return items;
}

class ScanDialogTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        test::WriteFile(languageFolder() / "english.ini", ScanLanguageFile());
        text = LanguageText(languageFolder(), kEnglish);
        settings = DefaultScanSettings();
        // These values lie inside their lists, unlike rxResumeDelay 0 or waitTime 1, so tests
        // expecting an unchanged record start from one the dialog can show exactly.
        settings.scanMode = 1;
        settings.waitTime = 2;
        settings.rxResumeDelay = 1;
        settings.txResumeDelay = 1;
        // Positions 12 and 3 are memory channels for the priority channel lists; PA is in use but
        // is not offered there.
        for (const int position : {12, 3, kPositionPA}) {
            channels.put(UsedChannel(position));
        }
    }
    std::unique_ptr<ScanDialog> open() {
        return std::make_unique<ScanDialog>(settings, channels, text);
    }
    static QComboBox* list(QWidget& dialog, const char* name) {
        auto* widget = dialog.findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    LanguageText text;
    ScanSettings settings;
    ChannelTable channels;
};

TEST_F(ScanDialogTest, ListsHoldTheirItems) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), E(2400));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label2406"))->text(), E(2406));
    EXPECT_EQ(test::ItemTexts(list(*dialog, "ScanModeList")), (QStringList{E(2430), E(2431)}));
    EXPECT_EQ(
        test::ItemTexts(list(*dialog, "PriorityList")),
        (QStringList{E(2430), E(2403) + "1", E(2403) + "2", E(2403) + "1 + " + E(2403) + "2"}));
    auto* lookBack = list(*dialog, "LookBackTimeAList");
    // Look back A has 46 items from "0.5" to "5.0"; the stored value is the index plus 5, so index
    // 45 stores 50.
    ASSERT_EQ(lookBack->count(), 46);
    EXPECT_EQ(lookBack->itemText(0), QStringLiteral("0.5"));
    EXPECT_EQ(lookBack->itemText(45), QStringLiteral("5.0"));
    auto* resume = list(*dialog, "TxResumeDelayList");
    ASSERT_EQ(resume->count(), 50);
    EXPECT_EQ(resume->itemText(0), QStringLiteral("0.1"));
    auto* wait = list(*dialog, "WaitTimeList");
    // The last of the 254 wait time items, index 253, reads "6375" and stores 255.
    ASSERT_EQ(wait->count(), 254);
    EXPECT_EQ(wait->itemText(253), QStringLiteral("6375"));
    EXPECT_TRUE(wait->isHidden());
    EXPECT_TRUE(list(*dialog, "ScanTypeList")->isHidden());
    EXPECT_EQ(list(*dialog, "ScanTypeList")->itemText(3), E(2439));
    // The priority group lists are hidden and empty, so their stored values are left as loaded.
    for (const char* group : {"PriorityGroup1List", "PriorityGroup2List"}) {
        EXPECT_TRUE(list(*dialog, group)->isHidden());
        EXPECT_EQ(list(*dialog, group)->count(), 0);
    }
}

// The priority channel lists hold the memory channels in use, ascending, shown as position minus
// one, but the stored value is the position itself: priority1Channel 12 shows "11". Position 77 is
// missing, so item "2" shows and OK stores its position, 3.
TEST_F(ScanDialogTest, PriorityChannelListsHoldTheMemoryChannelsAscending) {
    settings.priorityMode = 3;
    settings.priority1Channel = 12;
    settings.priority2Channel = 77; // no longer in the table
    auto dialog = open();
    auto* list1 = list(*dialog, "PriorityChannel1List");
    auto* list2 = list(*dialog, "PriorityChannel2List");
    EXPECT_EQ(test::ItemTexts(list1), (QStringList{"2", "11"}));
    EXPECT_EQ(test::ItemTexts(list2), test::ItemTexts(list1));
    EXPECT_EQ(list1->currentText(), QStringLiteral("11"));
    EXPECT_EQ(list2->currentText(), QStringLiteral("2"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().priority1Channel, 12);
    EXPECT_EQ(dialog->settings().priority2Channel, 3);

    // With no memory channel in use, both lists are empty with no current item, and OK stores 0.
    ChannelTable none;
    none.put(UsedChannel(kPositionPB));
    ScanDialog empty(settings, none, text);
    EXPECT_EQ(list(empty, "PriorityChannel1List")->count(), 0);
    EXPECT_EQ(list(empty, "PriorityChannel1List")->currentIndex(), -1);
    test::ClickButton(empty, "CommandOK");
    EXPECT_EQ(empty.settings().priority1Channel, 0);
    EXPECT_EQ(empty.settings().priority2Channel, 0);
}

// Stored revert values are full-list positions. Priority 0 offers 0, 1, 4 and 5; priority 1 adds 2
// and 6; priority 2 adds 3 and 7; priority 3 offers all eight.
TEST_F(ScanDialogTest, RevertListFollowsEachPriorityPosition) {
    struct Case {
        int priority;
        std::vector<int> shown; // full-list positions
    };
    const std::vector<Case> cases{{0, {0, 1, 4, 5}},
                                  {1, {0, 1, 2, 4, 5, 6}},
                                  {2, {0, 1, 3, 4, 5, 7}},
                                  {3, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        // Stored revert choice: the last one this priority allows.
        settings.priorityMode = static_cast<std::uint8_t>(c.priority);
        settings.revertChannel = static_cast<std::uint8_t>(c.shown.back());
        auto dialog = open();
        QStringList expected;
        for (const int position : c.shown) {
            expected << FullRevert()[position];
        }
        auto* revert = list(*dialog, "RevertList");
        EXPECT_EQ(test::ItemTexts(revert), expected) << "priority " << c.priority;
        // The last allowed position is shown and stored back even though its list index is
        // smaller; for example, position 5 sits at index 3 under priority 0.
        EXPECT_EQ(revert->currentText(), FullRevert()[c.shown.back()]) << c.priority;
        test::ClickButton(*dialog, "CommandOK");
        EXPECT_EQ(dialog->settings().revertChannel, c.shown.back()) << c.priority;
    }
}

// Position 2 is not offered with priority 0, so item 0 shows and OK stores position 0, not the raw
// 2.
TEST_F(ScanDialogTest, ARevertChoiceThePriorityDoesNotAllowShowsTheFirstChoice) {
    settings.priorityMode = 0;
    settings.revertChannel = 2;
    auto dialog = open();
    EXPECT_EQ(list(*dialog, "RevertList")->currentIndex(), 0);
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().revertChannel, 0);
}

// Changing priority rebuilds the revert list at once. Position 3 is not offered under priority 1,
// so the list drops to six items and both the choice and revertChannel reset to 0 before OK.
TEST_F(ScanDialogTest, PriorityThreeToOneResetsTheRevertChoice) {
    settings.priorityMode = 3;
    settings.revertChannel = 3;
    auto dialog = open();
    auto* revert = list(*dialog, "RevertList");
    EXPECT_EQ(revert->currentText(), FullRevert()[3]);
    list(*dialog, "PriorityList")->setCurrentIndex(1);
    EXPECT_EQ(revert->count(), 6);
    EXPECT_EQ(revert->currentIndex(), 0);
    EXPECT_EQ(dialog->settings().revertChannel, 0);
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().priorityMode, 1);
    EXPECT_EQ(dialog->settings().revertChannel, 0);
}

// Position 6 is offered by priorities 1 and 3, so it stays selected when the list is rebuilt;
// under priority 3, index 7 is position 7.
TEST_F(ScanDialogTest, AnAllowedRevertChoiceSurvivesAPriorityChange) {
    settings.priorityMode = 1;
    settings.revertChannel = 6;
    auto dialog = open();
    list(*dialog, "PriorityList")->setCurrentIndex(3);
    EXPECT_EQ(list(*dialog, "RevertList")->currentText(), FullRevert()[6]);
    list(*dialog, "RevertList")->setCurrentIndex(7);
    EXPECT_EQ(dialog->settings().revertChannel, 7);
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().revertChannel, 7);
}

// Scan mode 0 disables the other lists and the entry tone box. The priority channel and group
// lists for 1 are enabled with priority 1 or 3, and those for 2 with priority 2 or 3.
TEST_F(ScanDialogTest, EnablingFollowsScanModeAndPriority) {
    struct Case {
        int scanMode;
        int priority;
        bool settingsOn;
        bool channel1;
        bool channel2;
    };
    const std::vector<Case> cases{{0, 3, false, false, false},
                                  {1, 0, true, false, false},
                                  {1, 1, true, true, false},
                                  {1, 2, true, false, true},
                                  {1, 3, true, true, true}};
    auto dialog = open();
    const char* others[] = {"PriorityList",      "RevertList",        "LookBackTimeAList",
                            "LookBackTimeBList", "RxResumeDelayList", "TxResumeDelayList",
                            "ScanTypeList",      "WaitTimeList"};
    for (const Case& c : cases) {
        list(*dialog, "ScanModeList")->setCurrentIndex(c.scanMode);
        list(*dialog, "PriorityList")->setCurrentIndex(c.priority);
        for (const char* name : others) {
            EXPECT_EQ(list(*dialog, name)->isEnabled(), c.settingsOn) << name << " " << c.priority;
        }
        EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("ScanEntryToneCheck"))->isEnabled(),
                  c.settingsOn);
        EXPECT_EQ(list(*dialog, "PriorityChannel1List")->isEnabled(), c.channel1) << c.priority;
        EXPECT_EQ(list(*dialog, "PriorityGroup1List")->isEnabled(), c.channel1) << c.priority;
        EXPECT_EQ(list(*dialog, "PriorityChannel2List")->isEnabled(), c.channel2) << c.priority;
        EXPECT_EQ(list(*dialog, "PriorityGroup2List")->isEnabled(), c.channel2) << c.priority;
    }
    // Also right after loading, not only after a change.
    settings.scanMode = 1;
    settings.priorityMode = 2;
    auto loaded = open();
    EXPECT_FALSE(list(*loaded, "PriorityChannel1List")->isEnabled());
    EXPECT_TRUE(list(*loaded, "PriorityChannel2List")->isEnabled());
}

// Each list stores its index plus an offset: look back B 45 becomes 50, receive resume 4 becomes
// 5, transmit resume 49 becomes 50, and wait time 253 becomes 255. Lists left alone, such as
// lookBackTimeA 20 and scanType 2, keep their loaded values.
TEST_F(ScanDialogTest, OkStoresEveryPositionWithItsOffsetEvenWithScanningOff) {
    settings.scanMode = 0;
    settings.lookBackTimeA = 20;
    settings.scanType = 2;
    auto dialog = open();
    // Disabled lists keep their values; the test sets them as loading from a file would.
    list(*dialog, "LookBackTimeBList")->setCurrentIndex(45);
    list(*dialog, "RxResumeDelayList")->setCurrentIndex(4);
    list(*dialog, "TxResumeDelayList")->setCurrentIndex(49);
    list(*dialog, "WaitTimeList")->setCurrentIndex(253);
    dialog->findChild<QCheckBox*>(QStringLiteral("ScanEntryToneCheck"))->setChecked(true);
    test::ClickButton(*dialog, "CommandOK");
    const ScanSettings& stored = dialog->settings();
    EXPECT_EQ(stored.scanMode, 0);
    EXPECT_EQ(stored.lookBackTimeA, 20);
    EXPECT_EQ(stored.lookBackTimeB, 50);
    EXPECT_EQ(stored.rxResumeDelay, 5);
    EXPECT_EQ(stored.txResumeDelay, 50);
    EXPECT_EQ(stored.scanType, 2);
    EXPECT_EQ(stored.waitTime, 255);
    EXPECT_EQ(stored.scanEntryTone, 1);
}

// A value no item matches is replaced by the first item's value on OK: priority 9 becomes 0, look
// back A 3 becomes 5, receive resume 0 becomes 1, and wait time 1 becomes 2. ScanSettingsAsShown
// gives the same record without a dialog.
TEST_F(ScanDialogTest, ValuesOutsideTheirListsAreStoredAsTheFirstItem) {
    settings.priorityMode = 9;
    settings.lookBackTimeA = 3;
    settings.rxResumeDelay = 0;
    settings.waitTime = 1;
    settings.scanType = 7;
    auto dialog = open();
    EXPECT_EQ(list(*dialog, "LookBackTimeAList")->currentText(), QStringLiteral("0.5"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_TRUE(SameScanSettings(dialog->settings(), ScanSettingsAsShown(settings, channels)));
    EXPECT_EQ(dialog->settings().priorityMode, 0);
    EXPECT_EQ(dialog->settings().lookBackTimeA, 5);
    EXPECT_EQ(dialog->settings().rxResumeDelay, 1);
    EXPECT_EQ(dialog->settings().waitTime, 2);
}

// Each value here is one a list can show, so OK returns the record unchanged, including revert
// position 7 under priority 2 and the untouched priority1Group.
TEST_F(ScanDialogTest, OkWithoutEditsKeepsAValidRecord) {
    settings.priorityMode = 2;
    settings.revertChannel = 7;
    settings.lookBackTimeA = 33;
    settings.priority1Channel = 12;
    settings.priority2Channel = 3;
    settings.priority1Group = 4; // never edited
    settings.scanEntryTone = 1;
    auto dialog = open();
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_TRUE(SameScanSettings(dialog->settings(), settings));
}

// shownItems() gives ten (label, value) pairs; scan mode 1 shows E2431 and the checked entry tone
// box shows ON.
TEST_F(ScanDialogTest, ShownItemsGiveTheVisibleLabelsAndTexts) {
    settings.scanEntryTone = 1;
    auto dialog = open();
    const auto shown = dialog->shownItems();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], (std::pair{E(2402), E(2431)}));
    EXPECT_EQ(shown[2], (std::pair{E(2404), QStringLiteral("2")}));
    EXPECT_EQ(shown[9], (std::pair{E(2413), QStringLiteral("ON")}));
}

class ScanEntryTest : public ScanDialogTest {
protected:
    // Only the channels go into the working workspace here; each test stores its own scan record.
    void SetUp() override {
        ScanDialogTest::SetUp();
        context = std::make_unique<AppContext>(environment());
        context->workspace.working.Channels = channels;
    }
    [[nodiscard]] std::unique_ptr<test::NextModal> answerWith(const char* button) {
        return std::make_unique<test::NextModal>([button](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QComboBox*>(QStringLiteral("LookBackTimeAList"))->setCurrentIndex(3);
            test::ClickButton(*dialog, button);
        });
    }
    std::unique_ptr<AppContext> context;
};

// The dialog corrects the entry tone it shows on its copy: Cancel leaves the configuration
// exactly as it was, OK stores the corrected record as one undoable edit.
TEST_F(ScanEntryTest, CancelLeavesTheRecordAsItWasAndOkStoresTheCorrection) {
    // Entry tone 2 is corrected to 0 on the dialog's copy.
    settings.scanEntryTone = 2;
    context->workspace.working.Scan = settings;
    auto answer = answerWith("CommandCancel");
    EXPECT_FALSE(OpenScanDialog(nullptr, *context, *prompter));
    EXPECT_TRUE(SameScanSettings(context->workspace.working.Scan, settings));
    // Cancel adds nothing to the edit history.
    EXPECT_EQ(context->history().stack().count(), 0);

    answer = answerWith("CommandOK");
    EXPECT_TRUE(OpenScanDialog(nullptr, *context, *prompter));
    // Index 3 of the look back A list stores 3 + 5 = 8, and the corrected entry tone 0 is stored
    // with it.
    EXPECT_EQ(context->workspace.working.Scan.lookBackTimeA, 8);
    EXPECT_EQ(context->workspace.working.Scan.scanEntryTone, 0);
    // A single undo brings back the whole original record, so OK pushed one edit.
    context->history().undo();
    EXPECT_TRUE(SameScanSettings(context->workspace.working.Scan, settings));
}

// Revert position 5 is offered under each priority mode, so nothing in this record needs
// correcting.
TEST_F(ScanEntryTest, ACancelledDialogLeavesAValidRecordAlone) {
    settings.revertChannel = 5;
    context->workspace.working.Scan = settings;
    auto answer = answerWith("CommandCancel");
    EXPECT_FALSE(OpenScanDialog(nullptr, *context, *prompter));
    EXPECT_TRUE(SameScanSettings(context->workspace.working.Scan, settings));
}

// The model's rows of the scan dialog (which the comparison of configurations uses) say what
// the dialog shows, for records in and out of the lists; the model adds the two hidden lists.
TEST_F(ScanDialogTest, ModelRowsAreWhatTheDialogShows) {
    // Record 0 is the fixture's own. Record 1 uses both priority channels and revert position 6,
    // with one channel gone. Record 2 has values outside the lists. Record 3 has a revert position
    // that priority 1 does not offer.
    std::vector<ScanSettings> records(4, settings);
    records[1].priorityMode = 3;
    records[1].revertChannel = 6;
    records[1].priority1Channel = 12;
    records[1].priority2Channel = 99; // gone: the lowest channel shows
    records[1].scanEntryTone = 1;
    records[2].scanMode = 5;
    records[2].priorityMode = 9;
    records[2].lookBackTimeA = 200;
    records[2].rxResumeDelay = 0;
    records[2].scanEntryTone = 7;
    records[3].priorityMode = 1;
    records[3].revertChannel = 3; // not offered with priority 1
    for (const ScanSettings& record : records) {
        settings = record;
        auto dialog = open();
        const auto shown = dialog->shownItems();
        const std::vector<ShownRow> rows = ScanShownRows(record, channels, text);
        // The model has two rows beyond the dialog's shown ones, labelled E2411 and E2412, so only
        // the first shown.size() rows are compared pair by pair.
        ASSERT_EQ(rows.size(), shown.size() + 2);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(QString::fromStdString(rows[i].label), shown[i].first) << i;
            EXPECT_EQ(QString::fromStdString(rows[i].value), shown[i].second) << i;
        }
        EXPECT_EQ(rows[10].label, "E2411");
        EXPECT_EQ(rows[11].label, "E2412");
    }
}

} // namespace
} // namespace kpt740
