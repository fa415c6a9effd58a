/*
 * Tests of the alert dialog. The dialog builds its lists from the language text, the channel table
 * and the DTMF and five-tone code sources. It shows stored values, or fallbacks for values out of
 * range, enables controls by alarm type, channel selection and lone worker, and stores the shown
 * choices on OK. The fixture writes a language file whose texts read "E" plus their id, so E(id)
 * gives what a label should show. It adds used channels 3, 12 and PA and marks every five-tone
 * code empty. AlertEntryTest runs OpenAlertDialog on an AppContext workspace and answers the modal
 * dialog by script.
 */
#include "features/alert/AlertDialog.h"

#include "app/AppTestSupport.h"
#include "app/ModalDialogs.h"
#include "features/alert/AlertShown.h"
#include "print/ShownRowsSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kpt740 {
namespace {

// Every text value is "E" followed by its id; the ids are 101, 102, 2436 and 2600 to 2636.
std::string AlertLanguageFile() {
    std::string text = "[OTHER]\n20=DejaVu Sans\n21=10\n101=E101\n102=E102\n2436=E2436\n";
    for (int id = 2600; id <= 2636; ++id) {
        text += std::to_string(id) + "=E" + std::to_string(id) + "\n";
    }
    return text;
}

QString E(int id) {
    return QStringLiteral("E%1").arg(id);
}

// A blank record at the position, marked in use.
ChannelRecord UsedChannel(int position) {
    ChannelRecord record = BlankChannel(position);
    record.InUse = 1;
    return record;
}

class AlertDialogTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        test::WriteFile(languageFolder() / "english.ini", AlertLanguageFile());
        text = LanguageText(languageFolder(), kEnglish);
        settings = DefaultAlertSettings();
        // The channels go in out of order. The emergency list shows each memory position less one
        // and leaves out PA, so 3 and 12 appear as "2" and "11".
        for (const int position : {12, 3, kPositionPA}) {
            channels.put(UsedChannel(position));
        }
        // With every code empty, only codes a test marks in use reach the five-tone list.
        for (auto& code : fiveTone.codes) {
            code.isEmpty = 1;
        }
    }
    // Codes with digits are the only ones the DTMF list shows, named M plus index + 1, so codes 1
    // and 6 show as M2 and M7.
    void giveDtmfDigits(std::initializer_list<int> codes) {
        for (const int i : codes) {
            dtmf.codes[static_cast<std::size_t>(i)].digits = "123";
            dtmf.codes[static_cast<std::size_t>(i)].length = 3;
        }
    }
    // Builds the dialog from the fixture's current values, so a test changes them before calling.
    std::unique_ptr<AlertDialog> open() {
        return std::make_unique<AlertDialog>(settings, channels, dtmf, fiveTone, text);
    }
    // A missing widget fails the test and returns null.
    static QComboBox* list(QWidget& dialog, const char* name) {
        auto* widget = dialog.findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    LanguageText text;
    AlertSettings settings;
    ChannelTable channels;
    DtmfSettings dtmf;
    FiveToneSettings fiveTone;
};

// Cycles has 256 items, from E(2636) at index 0 to "255" at index 255. Lone worker runs from 5 at
// index 0 to 255 at index 250. The emergency group list and its label are hidden, and the list is
// empty.
TEST_F(AlertDialogTest, ListsHoldTheirItems) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), E(2600));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label2610"))->text(), E(2610));
    EXPECT_EQ(dialog->findChild<QGroupBox*>(QStringLiteral("LoneWorkerFrame"))->title(), E(2612));
    EXPECT_EQ(test::ItemTexts(list(*dialog, "AlarmTypeList")),
              (QStringList{E(2630), E(2631), E(2632), E(2633)}));
    EXPECT_EQ(test::ItemTexts(list(*dialog, "IdCodeTypeList")),
              (QStringList{E(2436), "DTMF", "5Tone"}));
    EXPECT_EQ(test::ItemTexts(list(*dialog, "ChannelSelectionList")),
              (QStringList{E(2634), E(2635)}));
    EXPECT_EQ(test::ItemTexts(list(*dialog, "EmergencyChannelList")), (QStringList{"2", "11"}));
    EXPECT_EQ(list(*dialog, "AlarmTimeList")->count(), 255);
    auto* cycles = list(*dialog, "CyclesList");
    ASSERT_EQ(cycles->count(), 256);
    EXPECT_EQ(cycles->itemText(255), QStringLiteral("255"));
    auto* preAlert = list(*dialog, "PreAlertTimeList");
    EXPECT_EQ(preAlert->count(), 254);
    auto* loneWorker = list(*dialog, "LoneWorkerTimeList");
    EXPECT_EQ(loneWorker->itemText(0), QStringLiteral("5"));
    EXPECT_EQ(loneWorker->itemText(250), QStringLiteral("255"));
    auto* group = list(*dialog, "EmergencyGroupList");
    EXPECT_TRUE(group->isHidden());
    EXPECT_EQ(group->count(), 0);
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("Label2609"))->isHidden());
}

// Default cycles 0 shows E(2636). The pre-alert and lone worker lists start disabled because lone
// worker is off.
TEST_F(AlertDialogTest, DefaultsShowTheFirstItemsAndOkStoresThem) {
    auto dialog = open();
    EXPECT_EQ(list(*dialog, "AlarmTimeList")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list(*dialog, "TxTimeList")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list(*dialog, "RxTimeList")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list(*dialog, "CyclesList")->currentText(), E(2636));
    EXPECT_EQ(list(*dialog, "PreAlertTimeList")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list(*dialog, "LoneWorkerTimeList")->currentText(), QStringLiteral("5"));
    EXPECT_FALSE(list(*dialog, "PreAlertTimeList")->isEnabled());
    EXPECT_FALSE(list(*dialog, "LoneWorkerTimeList")->isEnabled());
    test::ClickButton(*dialog, "CommandOK");
    const AlertSettings& stored = dialog->settings();
    EXPECT_EQ(stored.alarmTime, 1);
    EXPECT_EQ(stored.txTime, 1);
    EXPECT_EQ(stored.rxTime, 1);
    EXPECT_EQ(stored.cycles, 0);
    EXPECT_EQ(stored.preAlertTime, 1);
    EXPECT_EQ(stored.loneWorkerTime, 5);
    EXPECT_EQ(stored.emergencyChannel, 3); // the lowest channel in the table
}

// A stored code that has digits is selected: 6 shows M7 and keeps 6. Code 3 has no digits, so the
// first code, M2, is shown, and OK stores its index 1.
TEST_F(AlertDialogTest, DtmfIdentityCodesAreTheCodesWithDigits) {
    giveDtmfDigits({1, 6});
    settings.idCodeType = kIdCodeDtmf;
    struct Case {
        std::uint8_t stored;
        QString shown;
        std::uint8_t afterOk;
    };
    for (const Case& c : {Case{6, "M7", 6}, Case{3, "M2", 1}, Case{1, "M2", 1}}) {
        settings.idCodeNumber = c.stored;
        auto dialog = open();
        auto* codes = list(*dialog, "IdCodeList");
        EXPECT_EQ(test::ItemTexts(codes), (QStringList{"M2", "M7"}));
        EXPECT_EQ(codes->currentText(), c.shown) << int{c.stored};
        test::ClickButton(*dialog, "CommandOK");
        EXPECT_EQ(dialog->settings().idCodeNumber, c.afterOk) << int{c.stored};
    }
}

// With no DTMF code holding digits the list is empty, and OK turns the stored 5 into 0.
TEST_F(AlertDialogTest, WithoutDtmfCodesTheListIsEmptyAndOkStoresZero) {
    settings.idCodeType = kIdCodeDtmf;
    settings.idCodeNumber = 5;
    auto dialog = open();
    EXPECT_EQ(list(*dialog, "IdCodeList")->count(), 0);
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().idCodeNumber, 0);
}

// With every code empty the list still holds "0", and OK stores 0. Once codes 4 and 42 are in use
// they are listed by index, and the stored 42 is selected.
TEST_F(AlertDialogTest, FiveToneIdentityCodesAreTheCodesInUse) {
    settings.idCodeType = kIdCodeFiveTone;
    settings.idCodeNumber = 42;
    {
        auto dialog = open();
        EXPECT_EQ(test::ItemTexts(list(*dialog, "IdCodeList")), QStringList{"0"});
        test::ClickButton(*dialog, "CommandOK");
        EXPECT_EQ(dialog->settings().idCodeNumber, 0);
    }
    fiveTone.codes[4].isEmpty = 0;
    fiveTone.codes[42].isEmpty = 0;
    auto dialog = open();
    EXPECT_EQ(test::ItemTexts(list(*dialog, "IdCodeList")), (QStringList{"4", "42"}));
    EXPECT_EQ(list(*dialog, "IdCodeList")->currentText(), QStringLiteral("42"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().idCodeNumber, 42);
}

// Each change of type rebuilds the code list. DTMF selects M10 because the stored number 9 has
// digits. Five-tone then lists only 7, so OK stores 7. Going back to none empties the list, and OK
// stores 0.
TEST_F(AlertDialogTest, PickingACodeTypeRebuildsTheCodeList) {
    giveDtmfDigits({0, 9});
    fiveTone.codes[7].isEmpty = 0;
    settings.alarmType = 1;
    settings.idCodeType = kIdCodeNone;
    settings.idCodeNumber = 9;
    auto dialog = open();
    auto* type = list(*dialog, "IdCodeTypeList");
    auto* codes = list(*dialog, "IdCodeList");
    EXPECT_EQ(codes->count(), 0);
    type->setCurrentIndex(1);
    EXPECT_EQ(test::ItemTexts(codes), (QStringList{"M1", "M10"}));
    EXPECT_EQ(codes->currentText(), QStringLiteral("M10"));
    type->setCurrentIndex(2);
    EXPECT_EQ(test::ItemTexts(codes), QStringList{"7"});
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().idCodeType, kIdCodeFiveTone);
    EXPECT_EQ(dialog->settings().idCodeNumber, 7);

    auto none = open();
    list(*none, "IdCodeTypeList")->setCurrentIndex(1);
    list(*none, "IdCodeTypeList")->setCurrentIndex(0);
    EXPECT_EQ(list(*none, "IdCodeList")->count(), 0);
    test::ClickButton(*none, "CommandOK");
    EXPECT_EQ(none->settings().idCodeNumber, 0);
}

// One dialog serves every case, so each control is toggled both ways. Alarm type 0 enables only
// the alarm time list, and any other type enables the identity and transmit and receive lists.
// Channel selection 0 enables the emergency channel, and the lone worker check enables its two
// time lists.
TEST_F(AlertDialogTest, EnablingFollowsAlarmTypeChannelSelectionAndLoneWorker) {
    struct Case {
        int alarmType;
        int channelSelection;
        bool loneWorker;
    };
    auto dialog = open();
    auto* check = dialog->findChild<QCheckBox*>(QStringLiteral("AutoDetectCheck"));
    for (const Case c :
         {Case{0, 0, false}, Case{1, 1, true}, Case{3, 0, true}, Case{0, 1, false}}) {
        list(*dialog, "AlarmTypeList")->setCurrentIndex(c.alarmType);
        list(*dialog, "ChannelSelectionList")->setCurrentIndex(c.channelSelection);
        check->setChecked(c.loneWorker);
        const bool local = c.alarmType == 0;
        EXPECT_EQ(list(*dialog, "AlarmTimeList")->isEnabled(), local);
        for (const char* name : {"IdCodeTypeList", "IdCodeList", "TxTimeList", "RxTimeList"}) {
            EXPECT_EQ(list(*dialog, name)->isEnabled(), !local) << name << c.alarmType;
        }
        EXPECT_EQ(list(*dialog, "EmergencyChannelList")->isEnabled(), c.channelSelection == 0);
        EXPECT_EQ(list(*dialog, "PreAlertTimeList")->isEnabled(), c.loneWorker);
        EXPECT_EQ(list(*dialog, "LoneWorkerTimeList")->isEnabled(), c.loneWorker);
    }
}

// Stored position 12 shows as "11" and survives OK. A table holding only PA leaves the list with
// no selection (-1), and OK stores 0.
TEST_F(AlertDialogTest, EmergencyChannelShowsTheStoredChannelOrTheLowest) {
    settings.emergencyChannel = 12;
    auto dialog = open();
    EXPECT_EQ(list(*dialog, "EmergencyChannelList")->currentText(), QStringLiteral("11"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().emergencyChannel, 12);

    ChannelTable noMemory;
    noMemory.put(UsedChannel(kPositionPA));
    AlertDialog empty(settings, noMemory, dtmf, fiveTone, text);
    EXPECT_EQ(list(empty, "EmergencyChannelList")->currentIndex(), -1);
    test::ClickButton(empty, "CommandOK");
    EXPECT_EQ(empty.settings().emergencyChannel, 0);
}

// Alarm type 9 shows index 0 and auto-detect mode 3 shows unchecked. Pre-alert 255 falls outside
// the 254 items and shows "1", and lone worker 2 is below 5 and shows "5". OK must store what
// AlertSettingsAsShown gives; its code sources are empty, like the fixture's.
TEST_F(AlertDialogTest, OutOfRangeValuesShowTheirFallbacks) {
    settings.alarmType = 9;
    settings.alarmTime = 0;
    settings.channelSelection = 4;
    settings.autoDetectMode = 3;
    settings.preAlertTime = 255;
    settings.loneWorkerTime = 2;
    auto dialog = open();
    EXPECT_EQ(list(*dialog, "AlarmTypeList")->currentIndex(), 0);
    EXPECT_FALSE(dialog->findChild<QCheckBox*>(QStringLiteral("AutoDetectCheck"))->isChecked());
    EXPECT_EQ(list(*dialog, "PreAlertTimeList")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list(*dialog, "LoneWorkerTimeList")->currentText(), QStringLiteral("5"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_TRUE(SameAlertSettings(dialog->settings(),
                                  AlertSettingsAsShown(settings, channels, IdentityCodeSources{})));
}

// Values all within their lists, with DTMF code 4 given digits, must pass through OK unchanged.
TEST_F(AlertDialogTest, OkWithoutEditsKeepsAValidRecord) {
    giveDtmfDigits({4});
    settings = AlertSettings{2, kIdCodeDtmf, 4, 30, 200, 255, 1, 3, 17, 1, 254, 255};
    auto dialog = open();
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_TRUE(SameAlertSettings(dialog->settings(), settings));
}

// For each case, including fallbacks, the dialog's shown controls, with check boxes as ON and OFF,
// must give the same label and value pairs as AlertShownRows. Row 7 shows the emergency channel as
// "2", position 3 less one.
TEST_F(AlertDialogTest, WidgetsShowTheModelRows) {
    giveDtmfDigits({2, 9});
    fiveTone.codes[4].isEmpty = 0;
    struct Case {
        const char* name;
        AlertSettings settings;
    };
    AlertSettings lone = DefaultAlertSettings();
    lone.autoDetectMode = 1;
    lone.alarmTime = 30;
    const std::vector<Case> cases{
        {"defaults", DefaultAlertSettings()},
        {"lone worker", lone},
        {"DTMF code, channel 11",
         AlertSettings{2, kIdCodeDtmf, 9, 30, 200, 255, 1, 12, 17, 1, 254, 255}},
        {"missing 5-Tone code, no such channel, times outside their lists",
         AlertSettings{9, 2, 50, 0, 0, 0, 7, 99, 255, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = c.settings;
        auto dialog = open();
        const auto rows = AlertShownRows(settings, channels, dtmf, fiveTone, text);
        EXPECT_EQ(
            test::WidgetPairs(dialog->shownControls(), QStringLiteral("ON"), QStringLiteral("OFF")),
            test::Pairs(rows));
    }
    // What the rows give, in the dialog's order; the hidden group list is left out.
    settings = lone;
    const auto rows = test::Pairs(AlertShownRows(settings, channels, dtmf, fiveTone, text));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], (std::pair{E(2602), E(2630)}));
    EXPECT_EQ(rows[3], (std::pair{E(2605), QStringLiteral("30")}));
    EXPECT_EQ(rows[7], (std::pair{E(2610), QStringLiteral("2")}));
    EXPECT_EQ(rows[9], (std::pair{E(2613), QStringLiteral("ON")}));
    EXPECT_EQ(rows[11], (std::pair{E(2615), QStringLiteral("5")}));
}

// Copies the fixture's channels, alert settings and five-tone codes into the working
// configuration; the DTMF codes are not copied.
class AlertEntryTest : public AlertDialogTest {
protected:
    void SetUp() override {
        AlertDialogTest::SetUp();
        context = std::make_unique<AppContext>(environment());
        context->workspace.working.Channels = channels;
        context->workspace.working.Alert = settings;
        context->workspace.working.FiveTone = fiveTone;
    }
    // When the next modal dialog opens, the handler picks cycles index 9 and clicks the button.
    // The result is nodiscard, and each test keeps it in a variable across the OpenAlertDialog
    // call.
    [[nodiscard]] std::unique_ptr<test::NextModal> answerWith(const char* button) {
        return std::make_unique<test::NextModal>([button](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QComboBox*>(QStringLiteral("CyclesList"))->setCurrentIndex(9);
            test::ClickButton(*dialog, button);
        });
    }
    std::unique_ptr<AppContext> context;
};

// Cancel returns false and leaves the working alert settings as they were. OK returns true and
// stores cycles 9, because cycles index i holds value i.
TEST_F(AlertEntryTest, OkStoresTheCopyAndCancelDropsIt) {
    auto answer = answerWith("CommandCancel");
    EXPECT_FALSE(OpenAlertDialog(nullptr, *context, *prompter));
    EXPECT_TRUE(SameAlertSettings(context->workspace.working.Alert, settings));

    answer = answerWith("CommandOK");
    EXPECT_TRUE(OpenAlertDialog(nullptr, *context, *prompter));
    EXPECT_EQ(context->workspace.working.Alert.cycles, 9);
}

} // namespace
} // namespace kpt740
