/*
 * Drives OptionDialog through Qt widgets found by object name. It checks the items, captions and
 * visibility the dialog builds from a LanguageText and a ChannelTable, and how edits reach the
 * OptionSettings copy returned by settings(). Each test sets the fixture's settings, channels and
 * text before open(), because all three are passed to the dialog's constructor. A generated
 * english.ini maps each text id to "E<id>", so expected strings are built with E(). Buttons are
 * pressed through test::ClickButton. OptionEntryTest answers the modal that OpenOptionDialog opens
 * through test::NextModal.
 */
#include "features/option/OptionDialog.h"

#include "app/AppTestSupport.h"
#include "app/ModalDialogs.h"
#include "features/option/OptionShown.h"
#include "print/ShownRowsSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

namespace kpt740 {
namespace {

// The option dialog's texts as "E<id>", except the ids a test leaves out.
std::string OptionLanguageFile(const std::set<int>& missing = {}) {
    // The ini text starts with an [OTHER] section holding a few fixed entries, including id 101,
    // which the OK button shows as E101.
    std::string text = "[OTHER]\n20=DejaVu Sans\n21=10\n101=E101\n102=E102\n";
    // Two id ranges are written: 1701 to 1799 for the dialog's captions and items, and 3010 to
    // 3011 for list 16's last two items.
    for (const auto& [first, last] : {std::pair{1701, 1799}, std::pair{3010, 3011}}) {
        for (int id = first; id <= last; ++id) {
            // Leaving an id out makes the dialog fall back to its built-in design caption for that
            // text, as DesignCaptionsStandWhereTheLanguageHasNoText checks.
            if (!missing.contains(id)) {
                text += std::to_string(id) + "=E" + std::to_string(id) + "\n";
            }
        }
    }
    return text;
}

// The text the test language gives an id; for example, E(1701) is "E1701".
QString E(int id) {
    return QStringLiteral("E%1").arg(id);
}

// A blank channel at the given position with InUse set to 1, the kind the option channel list
// offers.
ChannelRecord UsedChannel(int position) {
    ChannelRecord record = BlankChannel(position);
    record.InUse = 1;
    return record;
}

class OptionDialogTest : public test::AppTest {
protected:
    // Channels at positions 12, 3 and PA are put in use, so the channel list reads 2, 11, PA: each
    // item is position minus one, and items come out in position order whatever the insertion
    // order.
    void SetUp() override {
        test::AppTest::SetUp();
        writeLanguage();
        settings = DefaultOptionSettings();
        for (const int position : {12, 3, kPositionPA}) {
            channels.put(UsedChannel(position));
        }
        channels.put(BlankChannel(50)); // exists but not in use
    }
    // Rewrites english.ini and reloads text; tests call it before open() so the dialog is built
    // with the reduced texts.
    void writeLanguage(const std::set<int>& missing = {}) {
        test::WriteFile(languageFolder() / "english.ini", OptionLanguageFile(missing));
        text = LanguageText(languageFolder(), kEnglish);
    }
    // Builds a fresh dialog from the fixture's current settings, channels and text.
    std::unique_ptr<OptionDialog> open() {
        return std::make_unique<OptionDialog>(settings, channels, text);
    }
    // Uses EXPECT_NE rather than ASSERT_NE, because gtest ASSERT_ macros can only be used in
    // functions returning void.
    static QComboBox* list(QWidget& dialog, const QString& name) {
        auto* widget = dialog.findChild<QComboBox*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The numbered lists are named List0, List1 and so on, so list(dialog, 3) finds "List3".
    static QComboBox* list(QWidget& dialog, int i) {
        return list(dialog, QStringLiteral("List%1").arg(i));
    }
    // Keyboard tests need the dialog shown and active, since hasFocus() only holds for a widget in
    // the active window. A failed ASSERT here returns from this helper only, not from the calling
    // test.
    static void showActive(QWidget& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    LanguageText text;
    OptionSettings settings;
    ChannelTable channels;
};

// Checks the items each list is built with, and which list and label pairs the dialog hides from
// the start.
TEST_F(OptionDialogTest, ListsHoldTheirItemsAndOnlyTheDesignedOnesAreHidden) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), E(1701));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->text(), E(101));
    EXPECT_EQ(test::ItemTexts(list(*dialog, 0)), (QStringList{E(1750), E(1751), E(1752)}));
    EXPECT_EQ(list(*dialog, 3)->count(), 21);
    EXPECT_EQ(list(*dialog, 4)->count(), 26);
    EXPECT_EQ(test::ItemTexts(list(*dialog, 7)), (QStringList{"0s", "1s", "2s", "3s", "Always"}));
    EXPECT_EQ(list(*dialog, 8)->itemText(31), QStringLiteral("32"));
    EXPECT_EQ(test::ItemTexts(list(*dialog, 9)),
              (QStringList{"1750Hz", "2100Hz", "1000Hz", "1450Hz"}));
    ASSERT_EQ(list(*dialog, 10)->count(), 31);
    EXPECT_EQ(list(*dialog, 10)->itemText(0), E(1755));
    // The last item joins a number with a language text: index 30 reads "30" followed by E1782,
    // while index 0 is E1755.
    EXPECT_EQ(list(*dialog, 10)->itemText(30), QStringLiteral("30E1782"));
    EXPECT_EQ(test::ItemTexts(list(*dialog, 15)), (QStringList{E(1755), "Repeater", "Busy"}));
    EXPECT_EQ(test::ItemTexts(list(*dialog, 16)), (QStringList{E(1755), E(3010), E(3011)}));
    EXPECT_EQ(test::ItemTexts(list(*dialog, QStringLiteral("ExtraList"))),
              (QStringList{E(1796), E(1797)}));

    // Lists 4, 6, 7, 13 and 15 and their labels are built but hidden; every other list from 0 to
    // kListCount - 1 must be visible. Labels are named Label<1702 + i>, so list i's caption comes
    // from text id 1702 + i.
    const std::set<int> hidden{4, 6, 7, 13, 15};
    for (int i = 0; i < OptionDialog::kListCount; ++i) {
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(1702 + i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), E(1702 + i));
        EXPECT_EQ(list(*dialog, i)->isHidden(), hidden.contains(i)) << "list " << i;
        EXPECT_EQ(label->isHidden(), hidden.contains(i)) << "label " << i;
    }
    // The extra list is shown only while list 0 is at item 1, as List0DecidesList1AndTheExtraList
    // traces.
    EXPECT_TRUE(dialog->findChild<QComboBox*>(QStringLiteral("ExtraList"))->isHidden());
}

// Drops ids 1730, 1737, 1738 and 3010 from the language. The controls using them then show their
// built-in captions, while Check1 still takes E1731.
TEST_F(OptionDialogTest, DesignCaptionsStandWhereTheLanguageHasNoText) {
    writeLanguage({1730, 1737, 1738, 3010});
    // Enables the password so its otherwise hidden label is on screen.
    settings.powerOnPasswordEnabled = 1;
    auto dialog = open();
    EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("Check0"))->text(),
              QString::fromUtf8("功能操作"));
    EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("Check1"))->text(), E(1731));
    EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("EnableCheck"))->text(),
              QString::fromUtf8("启用开机密码"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label1738"))->text(),
              QString::fromUtf8("开机密码"));
    // List 16's item 1 is E3010 normally; without that text the design item stands.
    EXPECT_EQ(list(*dialog, 16)->itemText(1), QString::fromUtf8("120°"));
}

TEST_F(OptionDialogTest, ChannelListComesFromTheChannelsInUse) {
    // Channel index 200 is PA, so the list opens at PA.
    settings.channelIndex = 200;
    auto dialog = open();
    auto* channelList = list(*dialog, 2);
    EXPECT_EQ(test::ItemTexts(channelList), (QStringList{"2", "11", "PA"}));
    EXPECT_EQ(channelList->currentText(), QStringLiteral("PA"));

    // Picking an item writes its channel index into settings() at once, before OK: "11" gives 11
    // and "PA" gives 200.
    channelList->setCurrentIndex(1);
    EXPECT_EQ(dialog->settings().channelIndex, 11);
    channelList->setCurrentIndex(2);
    EXPECT_EQ(dialog->settings().channelIndex, 200);

    // With no channel in use, the list still holds a single item "0".
    ChannelTable empty;
    OptionDialog none(settings, empty, text);
    EXPECT_EQ(test::ItemTexts(list(none, 2)), QStringList{"0"});
}

TEST_F(OptionDialogTest, AChannelNotInUseShowsTheFirstItemAndIsKeptUntilChanged) {
    settings.channelIndex = 49; // channel 50 exists but is not in use
    auto dialog = open();
    // A stored index whose channel is not in the list shows the first item, but the stored value
    // is replaced only when the user picks an item; OK alone keeps 49.
    EXPECT_EQ(list(*dialog, 2)->currentText(), QStringLiteral("2"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->settings().channelIndex, 49);
}

// Raw values outside their lists are shown as item 0 and written back unchanged on OK. busyMode 2
// lies inside list 15's three items, so it shows at index 2.
TEST_F(OptionDialogTest, ValuesOutsideTheirListsShowTheFirstItemAndStayUnlessChanged) {
    settings.setting1705 = 40;
    settings.setting1706 = -3;
    settings.busyMode = 2;
    settings.setting1710 = 32;
    auto dialog = open();
    // loaded() is true even with values the lists cannot show.
    EXPECT_TRUE(dialog->loaded());
    EXPECT_EQ(list(*dialog, 3)->currentIndex(), 0);
    EXPECT_EQ(list(*dialog, 4)->currentIndex(), 0);
    EXPECT_EQ(list(*dialog, 15)->currentIndex(), 2);
    EXPECT_EQ(list(*dialog, 8)->currentIndex(), 0);
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().setting1705, 40);
    EXPECT_EQ(dialog->settings().setting1706, -3);
    EXPECT_EQ(dialog->settings().busyMode, 2);
    EXPECT_EQ(dialog->settings().setting1710, 32);

    // A second dialog on the same settings shows that picking an item does replace the raw value:
    // index 7 of list 3 stores 7.
    auto changed = open();
    list(*changed, 3)->setCurrentIndex(7);
    test::ClickButton(*changed, "CommandOK");
    EXPECT_EQ(changed->settings().setting1705, 7);
}

// Item 1 of list 0 forces list 1 to item 1, disables it and shows the extra list. Item 0 forces
// list 1 to 0, re-enables it and hides the extra list. Item 2 sets list 1 to 1 but leaves it
// enabled. Each step is checked in both the widgets and settings().
TEST_F(OptionDialogTest, List0DecidesList1AndTheExtraList) {
    auto dialog = open();
    auto* list0 = list(*dialog, 0);
    auto* list1 = list(*dialog, 1);
    auto* extra = list(*dialog, QStringLiteral("ExtraList"));

    list0->setCurrentIndex(1);
    EXPECT_EQ(list1->currentIndex(), 1);
    EXPECT_FALSE(list1->isEnabled());
    EXPECT_FALSE(extra->isHidden());
    extra->setCurrentIndex(1);
    EXPECT_EQ(dialog->settings().setting1702, 1);
    EXPECT_EQ(dialog->settings().setting1703, 1);
    EXPECT_EQ(dialog->settings().setting1702Extra, 1);

    list0->setCurrentIndex(0);
    EXPECT_EQ(list1->currentIndex(), 0);
    EXPECT_TRUE(list1->isEnabled());
    EXPECT_TRUE(extra->isHidden());
    // Hiding the extra list also resets it to item 0 and setting1702Extra to 0.
    EXPECT_EQ(extra->currentIndex(), 0);
    EXPECT_EQ(dialog->settings().setting1703, 0);
    EXPECT_EQ(dialog->settings().setting1702Extra, 0);

    list0->setCurrentIndex(2);
    EXPECT_EQ(list1->currentIndex(), 1);
    EXPECT_TRUE(list1->isEnabled());
    EXPECT_TRUE(extra->isHidden());
    EXPECT_EQ(dialog->settings().setting1702, 2);
    EXPECT_EQ(dialog->settings().setting1703, 1);
}

TEST_F(OptionDialogTest, ShowingTheRecordChangesNothing) {
    // List 0 at item 1 would force list 1 to item 1 if the handlers ran while loading.
    settings.setting1702 = 1;
    // setting1703 = 0 with list 0 at item 1 is a pair ChangeList0 would never leave, so a handler
    // run during loading would show up as list 1 at item 1.
    settings.setting1703 = 0;
    settings.setting1702Extra = 1;
    auto dialog = open();
    // The enabled and hidden states still follow list 0's stored item, as List0StateOnLoad gives,
    // while list 1 keeps its stored 0.
    EXPECT_FALSE(list(*dialog, 1)->isEnabled());
    EXPECT_FALSE(list(*dialog, QStringLiteral("ExtraList"))->isHidden());
    EXPECT_EQ(list(*dialog, 1)->currentIndex(), 0);
    EXPECT_TRUE(SameOptionSettings(dialog->settings(), settings));
}

// Each check box toggles one int16 member between 0 and 1 on the dialog's settings as soon as it
// is clicked.
TEST_F(OptionDialogTest, CheckBoxesSwitchTheirMembers) {
    // One member starts at 1, so both directions of the toggle are covered.
    settings.internalFunctionOperation = 1;
    auto dialog = open();
    struct Case {
        const char* name;
        // A pointer to an OptionSettings member, read through .* on the dialog's settings().
        std::int16_t OptionSettings::*field;
    };
    for (const Case c : {Case{"Check0", &OptionSettings::functionOperation},
                         Case{"Check1", &OptionSettings::internalFunctionOperation},
                         Case{"Check2", &OptionSettings::initKey},
                         Case{"Check3", &OptionSettings::tailToneElimination}}) {
        auto* box = dialog->findChild<QCheckBox*>(QString::fromLatin1(c.name));
        ASSERT_NE(box, nullptr);
        const int before = dialog->settings().*c.field;
        // A box starts checked exactly when its member is 1.
        EXPECT_EQ(box->isChecked(), before == 1) << c.name;
        box->click();
        EXPECT_EQ(dialog->settings().*c.field, before == 1 ? 0 : 1) << c.name;
    }
}

TEST_F(OptionDialogTest, TheWelcomeBoxTakesSevenWelcomeCharacters) {
    settings.welcomeText = "Hi";
    auto dialog = open();
    showActive(*dialog);
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("WelcomeText"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Hi"));

    // Focus selects the whole box, so typing replaces it.
    box->setFocus();
    EXPECT_EQ(box->selectedText(), QStringLiteral("Hi"));
    QTest::keyClicks(box, QStringLiteral("W"));
    EXPECT_EQ(box->text(), QStringLiteral("W"));
    // Backslash, tilde and Ctrl+V are swallowed by the box's key filter, so the text stays "W".
    QTest::keyClick(box, Qt::Key_Backslash, Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_AsciiTilde, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("W"));
    QTest::keyClicks(box, QStringLiteral("i! Z"));
    EXPECT_EQ(box->text(), QStringLiteral("Wi! Z"));
    EXPECT_TRUE(box->hasFocus());
    // Seven characters fill it.
    QTest::keyClicks(box, QStringLiteral("xyz"));
    EXPECT_EQ(box->text(), QStringLiteral("Wi! Zxy"));
    // Two backspaces remove "xy", leaving five characters for OK to pad to seven.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("Wi! Z"));

    test::ClickButton(*dialog, "CommandOK");
    // The blank inside stays a blank, the end is padded with blanks.
    EXPECT_EQ(dialog->settings().welcomeText.raw(), std::string("Wi! Z  "));
}

// The password box and its label follow the enable check box and EnablePassWord: they are shown
// for the value 1 and hidden for 2.
TEST_F(OptionDialogTest, PasswordBoxTakesSixDigitsAndFollowsTheEnableBox) {
    auto dialog = open();
    showActive(*dialog);
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("PasswordText"));
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label1738"));
    auto* enable = dialog->findChild<QCheckBox*>(QStringLiteral("EnableCheck"));
    EXPECT_TRUE(password->isHidden());
    EXPECT_TRUE(label->isHidden());

    enable->click();
    EXPECT_FALSE(password->isHidden());
    EXPECT_FALSE(label->isHidden());
    password->setFocus();
    // Only digits get through: "1a2-3" leaves "123", and Ctrl+C adds nothing.
    QTest::keyClicks(password, QStringLiteral("1a2-3"));
    QTest::keyClick(password, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(password->text(), QStringLiteral("123"));
    QTest::keyClick(password, Qt::Key_Backspace);
    EXPECT_EQ(password->text(), QStringLiteral("12"));

    // Hiding the box keeps its text, so "12" is still there when it is shown again and the typed 3
    // makes "123".
    dialog->EnablePassWord(2);
    EXPECT_TRUE(password->isHidden());
    dialog->EnablePassWord(1);
    EXPECT_FALSE(password->isHidden());

    QTest::keyClicks(password, QStringLiteral("3"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().powerOnPasswordEnabled, 1);
    // Three digits are followed by a NUL terminator and padded with blanks to the six-character
    // field.
    EXPECT_EQ(dialog->settings().powerOnPassword.raw(), std::string("123\0  ", 6));
}

TEST_F(OptionDialogTest, ASixDigitPasswordIsStoredWithoutTerminator) {
    settings.powerOnPasswordEnabled = 1;
    settings.powerOnPassword = "123456";
    auto dialog = open();
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("PasswordText"));
    EXPECT_FALSE(password->isHidden());
    EXPECT_EQ(password->text(), QStringLiteral("123456"));
    // Six digits fill the box.
    password->end(false);
    QTest::keyClicks(password, QStringLiteral("7"));
    EXPECT_EQ(password->text(), QStringLiteral("123456"));
    test::ClickButton(*dialog, "CommandOK");
    EXPECT_EQ(dialog->settings().powerOnPassword.raw(), std::string("123456"));
}

// Return on a list and Enter on the welcome box each move focus onward instead of accepting the
// dialog, which stays visible.
TEST_F(OptionDialogTest, EnterMovesToTheNextControlWithoutClosing) {
    auto dialog = open();
    showActive(*dialog);
    auto* list0 = list(*dialog, 0);
    list0->setFocus();
    QTest::keyClick(list0, Qt::Key_Return);
    EXPECT_FALSE(list0->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("WelcomeText"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
}

// The edited record has list 0 at item 2, channel 11, a welcome text with an inner blank and a
// NUL-terminated two-digit password. Both it and the default record must come back from OK
// unchanged.
TEST_F(OptionDialogTest, OkWithoutEditsKeepsTheRecord) {
    settings.setting1702 = 2;
    settings.setting1703 = 1;
    settings.channelIndex = 11;
    settings.toneFrequency = 3;
    settings.setting1712 = 30;
    settings.initKey = 1;
    settings.welcomeText = "A B";
    settings.powerOnPasswordEnabled = 1;
    settings.powerOnPassword = std::string("42\0", 3);
    for (const OptionSettings& record : {DefaultOptionSettings(), settings}) {
        OptionDialog dialog(record, channels, text);
        test::ClickButton(dialog, "CommandOK");
        EXPECT_TRUE(SameOptionSettings(dialog.settings(), record));
    }
}

// Compares the widgets as the dialog shows them with the rows OptionShownRows builds from the same
// record, using "ON" and "OFF" for check box states. The odd record has values outside their lists
// and a missing channel. listZero has list 0 at item 1 with the extra list, PA as channel, and the
// password turned off through the value 2.
TEST_F(OptionDialogTest, WidgetsShowTheModelRows) {
    OptionSettings odd = DefaultOptionSettings();
    odd.setting1702 = 2;
    odd.setting1703 = 7;
    odd.channelIndex = 150; // no such channel
    odd.setting1705 = -3;
    odd.setting1710 = 99;
    odd.welcomeText = " A  B";
    odd.powerOnPasswordEnabled = 1;
    odd.powerOnPassword = std::string("42\0", 3);
    OptionSettings listZero = DefaultOptionSettings();
    listZero.setting1702 = 1;
    listZero.setting1702Extra = 1;
    listZero.channelIndex = 200; // PA
    listZero.tailToneElimination = 1;
    listZero.powerOnPasswordEnabled = 2;
    for (const OptionSettings& record : {DefaultOptionSettings(), odd, listZero}) {
        settings = record;
        auto dialog = open();
        EXPECT_EQ(test::ShownOptionWidgets(*dialog, QStringLiteral("ON"), QStringLiteral("OFF")),
                  test::Pairs(OptionShownRows(settings, channels, text)));
    }
    // Design captions stand in for missing texts in both.
    writeLanguage({1730, 1738});
    // odd enables the password, so the label whose text 1738 is missing is among the compared
    // rows.
    settings = odd;
    auto dialog = open();
    EXPECT_EQ(test::ShownOptionWidgets(*dialog, QStringLiteral("ON"), QStringLiteral("OFF")),
              test::Pairs(OptionShownRows(settings, channels, text)));
}

// Checks OptionShownRows alone as (label, value) pairs. The extra list has an empty label, check
// boxes show ON or OFF, and rows for hidden widgets are left out.
TEST_F(OptionDialogTest, ShownRowsGiveTheVisibleLabelsAndTexts) {
    settings.setting1702 = 1;
    settings.functionOperation = 1;
    settings.welcomeText = "Hi";
    const test::ShownPairs shown = test::Pairs(OptionShownRows(settings, channels, text));
    auto has = [&shown](const QString& label, const QString& value) {
        return std::find(shown.begin(), shown.end(), std::pair{label, value}) != shown.end();
    };
    EXPECT_TRUE(has(E(1702), E(1751)));
    EXPECT_TRUE(has(QString(), E(1796))); // the extra list beside list 0
    EXPECT_TRUE(has(E(1704), QStringLiteral("2")));
    EXPECT_TRUE(has(E(1730), QStringLiteral("ON")));
    EXPECT_TRUE(has(E(1731), QStringLiteral("OFF")));
    // E1737 captions the password enable box, which is OFF in the default record.
    EXPECT_TRUE(has(E(1737), QStringLiteral("OFF")));
    EXPECT_TRUE(has(E(1739), QStringLiteral("Hi")));
    for (const auto& [label, value] : shown) {
        // Labels 1706 and 1717 belong to lists 4 and 15 (1702 + i), which the dialog hides, so
        // they have no row.
        EXPECT_NE(label, E(1706));
        EXPECT_NE(label, E(1717));
        EXPECT_NE(label, E(1738)); // password hidden
    }
}

// Runs the dialog through OpenOptionDialog on an AppContext whose working workspace holds the
// fixture's settings and channels.
class OptionEntryTest : public OptionDialogTest {
protected:
    void SetUp() override {
        OptionDialogTest::SetUp();
        context = std::make_unique<AppContext>(environment());
        context->workspace.working.Option = settings;
        context->workspace.working.Channels = channels;
    }
    // Answers the dialog once it is open: picks list 3 item 5, then presses `button`.
    [[nodiscard]] std::unique_ptr<test::NextModal> answerWith(const char* button) {
        // The callback runs when the next modal opens: it picks item 5 of List3 and presses the
        // named button, so the outcome shows in setting1705.
        return std::make_unique<test::NextModal>([button](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QComboBox*>(QStringLiteral("List3"))->setCurrentIndex(5);
            test::ClickButton(*dialog, button);
        });
    }
    std::unique_ptr<AppContext> context;
};

// Cancel returns false and leaves the working option record as it was. OK returns true, stores
// setting1705 = 5 and asks the prompter nothing.
TEST_F(OptionEntryTest, OkStoresTheCopyAndCancelDropsIt) {
    auto answer = answerWith("CommandCancel");
    EXPECT_FALSE(OpenOptionDialog(nullptr, *context, *prompter));
    EXPECT_TRUE(SameOptionSettings(context->workspace.working.Option, settings));

    answer = answerWith("CommandOK");
    EXPECT_TRUE(OpenOptionDialog(nullptr, *context, *prompter));
    EXPECT_EQ(context->workspace.working.Option.setting1705, 5);
    EXPECT_TRUE(prompter->asked().empty());
}

} // namespace
} // namespace kpt740
