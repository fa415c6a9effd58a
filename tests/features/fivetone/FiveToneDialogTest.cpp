/*
 * Drives FiveToneDialog through widgets found by object name, on a fixture AppContext whose 5-Tone
 * settings are the defaults with own ID 54321 and whose texts come from a small language file.
 * Tests edit widgets, the code-list model or a FiveToneCallComposer, then call commandOk or
 * Cancel. They then check the dialog's workingCopy, the settings left in
 * context->workspace.working, and the questions the prompter recorded. Refused or cancelled
 * dialogs must leave the stored settings equal to a copy taken beforehand. The last test requires
 * FiveToneShownOf, built from the settings alone, to give the same texts the dialog shows.
 */
#include "features/fivetone/FiveToneDialog.h"

#include "app/AppContext.h"
#include "app/AppTestSupport.h"
#include "features/alert/AlertRules.h"
#include "features/fivetone/FiveToneCallComposer.h"
#include "features/fivetone/FiveToneCodeStrings.h"
#include "features/fivetone/FiveToneShown.h"
#include "features/fivetone/FiveToneTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace kpt740 {
namespace {

// Texts the dialog looks up by section and key. The tests compare labels and prompts with them,
// such as "Off", "Kill needs wake-up" and "ID must have 5 digits".
constexpr char kLanguage[] = "[OTHER]\n3004=Standard\n3005=Info Code #\n1755=Off\n"
                             "[OPTION]\n60052=5-Tone\n60073=Data Call\n60084=MSG:\n"
                             "60300=Kill needs wake-up\n60301=Same digits\n"
                             "60057=Resp0\n60058=Resp1\n60059=Resp2\n60318=None\n60072=Own ID\n"
                             "60079=Code\n60097=Digits\n60302=PTT Begin\n"
                             "[MSG]\n900C=ID must have 5 digits\n";

// A working configuration with a 5-Tone record at its defaults and the own ID 54321.
class FiveToneDialogTest : public test::AppTest {
protected:
    // Writes the language file first, then builds the AppContext from the environment and loads
    // the defaults with own ID 54321 into the working settings the dialog reads.
    void SetUp() override {
        AppTest::SetUp();
        test::WriteFile(languageFolder() / "english.ini", kLanguage);
        context = std::make_unique<AppContext>(environment());
        FiveToneSettings& settings = fiveTone();
        settings = DefaultFiveToneSettings();
        settings.ownId = "54321";
        settings.ownIdLength = 5;
        // An info code that passes the kill/stun/wake-up test beside the empty ones.
        for (auto& info : settings.infoCodes) {
            // All eight info codes get decode function 1.
            info.decodeFunction = 1;
        }
        context->workspace.working.decodeTime = kDefaultDecodeTime;
    }

    // A reference into the context's working settings: changes made before a dialog is built are
    // what it shows, and what OK stores is read back here.
    FiveToneSettings& fiveTone() { return context->workspace.working.FiveTone; }

    // Looks a widget up by object name. A missing one fails the test with its name, and nullptr is
    // still returned.
    template <class T> static T* child(QWidget& parent, const char* name) {
        T* found = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Sends a focus-out event straight to the box, running its leave handling without moving real
    // focus.
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    // A list item chosen by the user.
    static void choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so it is emitted here by hand.
        emit list->activated(index);
    }

    static void setCode(FiveToneCode& code, const char* digits) {
        code.isEmpty = 0;
        code.digits = digits;
        code.digitCount = static_cast<std::uint8_t>(std::string_view(digits).size());
        code.toneDuration = 7;
    }

    std::unique_ptr<AppContext> context;
};

TEST_F(FiveToneDialogTest, StoredValuesWithoutItemsAreShownAndSavedAsTheFirstItems) {
    // None of these three values is an item of its list. Duration 0 shows as "70", and optionD 3
    // and pauseDigit 14 show as "Off". intervalC 5 and intervalA 20 are items, shown as "0.5" and
    // "200".
    fiveTone().toneDuration = 0;
    fiveTone().optionD = 3;
    fiveTone().pauseDigit = 14;
    fiveTone().intervalC = 5;
    fiveTone().intervalA = 20;
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(child<QComboBox>(dialog, "ToneDurationList")->currentText(), "70");
    EXPECT_EQ(child<QComboBox>(dialog, "OptionDList")->currentText(), "Off");
    EXPECT_EQ(child<QComboBox>(dialog, "PauseDigitList")->currentText(), "Off");
    // With the pause digit Off, the pause time list is disabled.
    EXPECT_FALSE(child<QComboBox>(dialog, "PauseTimeList")->isEnabled());
    EXPECT_EQ(child<QComboBox>(dialog, "IntervalCList")->currentText(), "0.5");
    EXPECT_EQ(child<QComboBox>(dialog, "IntervalAList")->currentText(), "200");
    EXPECT_EQ(child<QComboBox>(dialog, "DecodeTimeList")->currentText(), "20");

    // Picking a pause digit enables the pause time; picking Off again puts back the first item
    // before OK.
    choose(child<QComboBox>(dialog, "PauseDigitList"), 2);
    EXPECT_TRUE(child<QComboBox>(dialog, "PauseTimeList")->isEnabled());
    choose(child<QComboBox>(dialog, "PauseDigitList"), 0);

    dialog.commandOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Saved as the first items: duration 7, optionD 0 and pauseDigit 0. The decode time shown as
    // "20" saves as 2.
    EXPECT_EQ(fiveTone().toneDuration, 7);
    EXPECT_EQ(fiveTone().optionD, 0);
    EXPECT_EQ(fiveTone().pauseDigit, 0);
    EXPECT_EQ(fiveTone().intervalC, 5);
    EXPECT_EQ(fiveTone().intervalA, 20);
    EXPECT_EQ(context->workspace.working.decodeTime, 2);
}

TEST_F(FiveToneDialogTest, DecodeFunctionRulesOfTheInfoCodePanel) {
    // Code 0 opens with function 0, which disables the name box, and with its stored response 2
    // selected.
    fiveTone().infoCodes[0].decodeFunction = 0;
    fiveTone().infoCodes[0].decodeResponse = 2;
    fiveTone().infoCodes[0].name = "BOSS";
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    auto* function = child<QComboBox>(dialog, "DecodeFunctionList");
    auto* response = child<QComboBox>(dialog, "InfoResponseList");
    auto* name = child<FiveToneTextBox>(dialog, "InfoNameBox");
    EXPECT_EQ(child<QGroupBox>(dialog, "InfoCodeFrame")->title(), "Info Code #1");
    EXPECT_EQ(response->currentIndex(), 2);
    EXPECT_FALSE(name->isEnabled()); // function 0 shows no name

    // Function 1 offers two responses and resets the choice to the first.
    choose(function, 1);
    EXPECT_EQ(response->count(), 2);
    EXPECT_EQ(response->currentIndex(), 0);
    EXPECT_TRUE(response->isEnabled());

    // Function 3 offers three responses, forces the third and locks the list.
    choose(function, 3);
    EXPECT_EQ(response->count(), 3);
    EXPECT_EQ(response->currentIndex(), 2);
    EXPECT_FALSE(response->isEnabled());

    // A name typed under function 5 is cleared when function 6 is chosen, and the name box is
    // disabled.
    choose(function, 5);
    name->setText(QStringLiteral("WAKE"));
    choose(function, 6);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(name->text(), "");

    // The shown code is stored before another is shown.
    choose(function, 2);
    child<FiveToneTextBox>(dialog, "InfoDigitsBox")->setText(QStringLiteral("9A"));
    // Switching to code #2 first stores the panel into workingCopy: function 2 and the two digits
    // of "9A".
    child<QComboBox>(dialog, "InfoNumberList")->setCurrentIndex(1);
    EXPECT_EQ(dialog.workingCopy().infoCodes[0].decodeFunction, 2);
    EXPECT_EQ(dialog.workingCopy().infoCodes[0].digitCount, 2);
    EXPECT_EQ(child<QGroupBox>(dialog, "InfoCodeFrame")->title(), "Info Code #2");
}

TEST_F(FiveToneDialogTest, KillWithoutWakeUpIsRefusedAndTheDialogStaysOpen) {
    fiveTone().infoCodes[0].decodeFunction = 3;
    fiveTone().infoCodes[0].digits = "123";
    fiveTone().infoCodes[0].digitCount = 3;
    const FiveToneSettings before = fiveTone();
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    // OK shows the one prompt and is not accepted. The stored settings still equal the copy taken
    // before the dialog opened.
    dialog.commandOk();
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, "Kill needs wake-up");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(SameFiveToneSettings(fiveTone(), before));
}

TEST_F(FiveToneDialogTest, OkNamesEachCodeTheEncoderRefusesAndStoresNothing) {
    // Three codes the encoder cannot write: a Z in the PTT begin code, X and Y in info code #3,
    // and a G in list code 12.
    fiveTone().pttIdBegin.digits = "A1Z";
    fiveTone().pttIdBegin.digitCount = 3;
    fiveTone().infoCodes[2].digits = "XY";
    fiveTone().infoCodes[2].digitCount = 2;
    setCode(fiveTone().codes[12], "1G");
    const FiveToneSettings before = fiveTone();
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    dialog.show();
    // Each refusal names the code, quotes its digits and gives its limit: 24 for a PTT-ID, 12 for
    // an info code, 40 for a list code.
    const QString takes = QStringLiteral(" cannot be written to the radio.\nIt takes the digits "
                                         "0-9 and A-F, at most %1 of them.");
    auto* begin = child<FiveToneTextBox>(dialog, "PttIdBeginCode");
    auto* info = child<FiveToneTextBox>(dialog, "InfoDigitsBox");
    struct Refusal {
        QString message;
        std::function<void()> fix;
    };
    const std::vector<Refusal> refusals{
        {QStringLiteral("PTT Begin Code: \"A1Z\"") + takes.arg(24),
         [begin] { begin->setText(QStringLiteral("A1")); }},
        {QStringLiteral("Info Code #3 Digits: \"XY\"") + takes.arg(12),
         [info] { info->setText(QStringLiteral("AB")); }},
        {QStringLiteral("5-Tone code list, Code 12: \"1G\"") + takes.arg(40),
         [&dialog] {
             // The list code is fixed through the model's code column, as the table's editor
             // would.
             dialog.codeList().setData(dialog.codeList().index(12, kFiveToneCodeColumn),
                                       QStringLiteral("12"), Qt::EditRole);
         }},
    };
    // OK reports only the first refused code, in the order PTT-ID, info code, list code. Each fix
    // lets the next refusal show, and nothing is stored until all pass.
    for (const Refusal& refusal : refusals) {
        prompter->clear();
        dialog.commandOk();
        ASSERT_EQ(prompter->asked().size(), 1u) << refusal.message.toStdString();
        EXPECT_EQ(prompter->asked()[0].text, refusal.message);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(SameFiveToneSettings(fiveTone(), before));
        refusal.fix();
    }
    // The info panel now shows code #3, the code OK refused, which is why the fix typed into
    // InfoDigitsBox reached that code.
    EXPECT_EQ(dialog.curInfoCodeId(), 3);
    prompter->clear();
    dialog.commandOk();
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(fiveTone().pttIdBegin.digits.value(), "A1");
    EXPECT_EQ(fiveTone().infoCodes[2].digits.value(), "AB");
    EXPECT_EQ(fiveTone().codes[12].digits.value(), "12");
}

TEST_F(FiveToneDialogTest, OkWithAShortOwnIdAsksForFiveDigits) {
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    auto* ownId = child<FiveToneTextBox>(dialog, "OwnIdBox");
    ownId->setText(QStringLiteral("123"));
    // OK prompts once for the short ID, and leaving the box prompts again, so two identical
    // prompts are recorded.
    dialog.commandOk();
    leave(ownId);
    ASSERT_EQ(prompter->asked().size(), 2u);
    EXPECT_EQ(prompter->asked()[0].text, "ID must have 5 digits");
    EXPECT_EQ(prompter->asked()[1].text, "ID must have 5 digits");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(FiveToneDialogTest, OwnIdBoxTakesDigitsOnly) {
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    auto* ownId = child<FiveToneTextBox>(dialog, "OwnIdBox");
    ownId->clear();
    // Only digits are kept, at most five: the letter and dash are dropped, and the sixth digit
    // does not fit.
    QTest::keyClicks(ownId, "1a2-3456");
    EXPECT_EQ(ownId->text(), "12345");
    QTest::keyClick(ownId, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ownId, Qt::Key_X, Qt::ControlModifier); // cut is discarded
    EXPECT_EQ(ownId->text(), "12345");
}

TEST_F(FiveToneDialogTest, CancelKeepsOnlyTheDecodeTimeSavedWhenTheOwnIdWasAccepted) {
    const FiveToneSettings before = fiveTone();
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    child<QComboBox>(dialog, "DecodeTimeList")->setCurrentIndex(5);
    // Leaving the own ID box with its valid ID stores the decode time at once: index 5 saves as 5
    // before any OK.
    leave(child<FiveToneTextBox>(dialog, "OwnIdBox"));
    EXPECT_EQ(context->workspace.working.decodeTime, 5);

    // Later changes to the decode time and an interval are dropped on Cancel, and all other
    // settings equal those from before the dialog.
    child<QComboBox>(dialog, "DecodeTimeList")->setCurrentIndex(9);
    child<QComboBox>(dialog, "IntervalAList")->setCurrentIndex(0);
    child<QPushButton>(dialog, "CommandCancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(context->workspace.working.decodeTime, 5);
    EXPECT_TRUE(SameFiveToneSettings(fiveTone(), before));
}

TEST_F(FiveToneDialogTest, PttIdCodesAreShownCompletedAndSavedNormalized) {
    fiveTone().pttIdBegin.digits = "123";
    fiveTone().pttIdBegin.digitCount = 5;
    fiveTone().pttIdBegin.toneDuration = 10;
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    auto* begin = child<FiveToneTextBox>(dialog, "PttIdBeginCode");
    // Three digits with a count of 5 show padded with E as "123EE", and duration 10 shows as
    // "100".
    EXPECT_EQ(begin->text(), "123EE");
    EXPECT_EQ(child<QComboBox>(dialog, "PttIdBeginDuration")->currentText(), "100");

    begin->clear();
    // Typing upper-cases hex letters and drops the g. On leaving, the repeated 1 becomes E, giving
    // "1EF2".
    QTest::keyClicks(begin, "11fg2");
    EXPECT_EQ(begin->text(), "11F2");
    leave(begin);
    EXPECT_EQ(begin->text(), "1EF2");

    choose(child<QComboBox>(dialog, "PttIdEndStandard"), 9); // EEA: 40 ms
    EXPECT_EQ(child<QComboBox>(dialog, "PttIdEndDuration")->currentText(), "40");
    // The reference text starts with the chosen standard's name.
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, "ReferenceText")->toPlainText().startsWith("EEA\n"));

    dialog.commandOk();
    // OK saves the normalized digits with their count of 4, and the 40 ms duration as 4.
    EXPECT_EQ(fiveTone().pttIdBegin.digits.value(), "1EF2");
    EXPECT_EQ(fiveTone().pttIdBegin.digitCount, 4);
    EXPECT_EQ(fiveTone().pttIdEnd.standard, 9);
    EXPECT_EQ(fiveTone().pttIdEnd.toneDuration, 4);
}

TEST_F(FiveToneDialogTest, TypingACodeInTheListStoresItWithRepeatTones) {
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    dialog.show();
    FiveToneCodeListView& view = dialog.codeListView();
    FiveToneCodeListModel& model = dialog.codeList();
    // Columns: 2 is the code, 3 the standard, 4 the duration. An empty default row still shows
    // ZVEI1 and 70.
    EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole).toString(), "ZVEI1");
    EXPECT_EQ(model.data(model.index(0, 4), Qt::DisplayRole).toString(), "70");

    // Without a code, the other cells of the row open no editor.
    view.setCurrentIndex(model.index(0, 4));
    EXPECT_EQ(view.openEditor(), nullptr);

    view.setCurrentIndex(model.index(0, 2));
    ASSERT_NE(view.openEditor(), nullptr);
    // editRow counts from 1, so model row 0 is reported as 1.
    EXPECT_EQ(view.editRow(), 1);
    EXPECT_EQ(view.editColumn(), 2);
    // The x is dropped and the resulting "112" is stored as "1E2", the repeated 1 replaced by E;
    // the row then counts as in use.
    QTest::keyClicks(view.openEditor(), "1x12");
    // Enter in a code box with text goes on to the standard of the same row.
    QTest::keyClick(view.openEditor(), Qt::Key_Return);
    EXPECT_EQ(view.currentIndex(), model.index(0, 3));
    EXPECT_EQ(dialog.workingCopy().codes[0].digits.value(), "1E2");
    EXPECT_EQ(dialog.workingCopy().codes[0].digitCount, 3);
    EXPECT_EQ(dialog.workingCopy().codes[0].isEmpty, 0);
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "1E2");
    ASSERT_NE(view.openEditor(), nullptr);
    EXPECT_EQ(view.openEditor()->objectName(), "StandardEditor");

    // Choosing CCIR1 sets the row's duration to its 100 ms; Enter goes on to the duration.
    auto* standard = qobject_cast<QComboBox*>(view.openEditor());
    ASSERT_NE(standard, nullptr);
    // Index 6 is CCIR1. Activating it sets the row's duration to 100, stored as 10.
    standard->setCurrentIndex(6);
    emit standard->activated(6);
    EXPECT_EQ(model.data(model.index(0, 4), Qt::DisplayRole).toString(), "100");
    QTest::keyClick(standard, Qt::Key_Return);
    EXPECT_EQ(view.currentIndex(), model.index(0, 4));
    EXPECT_EQ(dialog.workingCopy().codes[0].standard, 6);
    EXPECT_EQ(dialog.workingCopy().codes[0].toneDuration, 10);

    // Emptying a code box stores an empty code.
    view.setCurrentIndex(model.index(1, 2));
    QTest::keyClicks(view.openEditor(), "5");
    // Moving the current index away commits the open code editor, so code 1 is in use before it is
    // emptied again.
    view.setCurrentIndex(model.index(1, 2 + 3));
    EXPECT_EQ(dialog.workingCopy().codes[1].isEmpty, 0);
    view.setCurrentIndex(model.index(1, 2));
    qobject_cast<QLineEdit*>(view.openEditor())->clear();
    // Committing an empty editor closes it and marks the code empty.
    view.commitOpenEditor();
    EXPECT_EQ(view.openEditor(), nullptr);
    EXPECT_EQ(dialog.workingCopy().codes[1].isEmpty, 1);

    dialog.commandOk();
    EXPECT_EQ(fiveTone().codes[0].digits.value(), "1E2");
    EXPECT_EQ(fiveTone().codes[0].standard, 6);
}

TEST_F(FiveToneDialogTest, DurationCellsAreSavedRoundedHalfToEven) {
    for (std::size_t i = 0; i < 4; ++i) {
        setCode(fiveTone().codes[i], "123");
    }
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    // Durations are typed in ms and saved in tens, rounding half to even: "75" gives 8 and "65"
    // gives 6. "300", out of range, and an empty cell both save as 7.
    const std::vector<std::pair<QString, int>> cases = {{"75", 8}, {"65", 6}, {"300", 7}, {"", 7}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        dialog.codeList().setDurationCell(static_cast<int>(i), cases[i].first);
    }
    dialog.commandOk();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first.toStdString());
        EXPECT_EQ(fiveTone().codes[i].toneDuration, cases[i].second);
    }
}

TEST_F(FiveToneDialogTest, SpecialCallsRowsShowDataCallsAniAndPttId) {
    setCode(fiveTone().codes[5], "1E2E354321"); // ANI from 11223 with the own ID
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    FiveToneCodeListModel& model = dialog.codeList();
    auto cell = [&](int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    };
    // The stored E's become repeats of the digit before them and the trailing own ID is dropped,
    // so the row shows "11223".
    EXPECT_EQ(cell(5, 1), "ANI");
    EXPECT_EQ(cell(5, 2), "11223");

    dialog.codeListView().setCurrentIndex(model.index(3, 5));
    {
        FiveToneCallComposer special(dialog, kFiveToneSpecialCallList, context->text, *prompter);
        // The composer opens on the list's current row, 3, with the target ID 12345 filled in.
        EXPECT_EQ(child<QComboBox>(special, "CodeNumberList")->currentText(), "3");
        EXPECT_EQ(child<FiveToneTextBox>(special, "DataIdBox")->text(), "12345");
        QTest::keyClicks(child<FiveToneTextBox>(special, "MessageBox"), "o k");
        special.commandOk();
        EXPECT_EQ(special.result(), QDialog::Accepted);
    }
    EXPECT_EQ(cell(3, 1), "Data Call");
    // The row shows the call as typed; its digits carry repeat tones.
    EXPECT_EQ(cell(3, 2), "12345 MSG:OK");
    EXPECT_EQ(dialog.workingCopy().codes[3].digits.value(), "E1E2345E4F4B");

    {
        FiveToneCallComposer special(dialog, kFiveToneSpecialCallList, context->text, *prompter);
        // Row 4 with call type 1 (ANI): only the ANI frame is visible, and the data frame is
        // hidden.
        child<QComboBox>(special, "CodeNumberList")->setCurrentIndex(4);
        child<QComboBox>(special, "CallTypeList")->setCurrentIndex(1);
        EXPECT_TRUE(child<QGroupBox>(special, "AniFrame")->isVisibleTo(&special));
        EXPECT_FALSE(child<QGroupBox>(special, "DataFrame")->isVisibleTo(&special));
        // The separator list opens on the stored separator D.
        EXPECT_EQ(child<QComboBox>(special, "SeparatorList")->currentText(), "D");
        // Separator index 1 is A, stored as aniSeparator 10. The row shows the ID and separator,
        // and the stored code appends the own ID.
        child<QComboBox>(special, "SeparatorList")->setCurrentIndex(1);
        special.commandOk();
    }
    EXPECT_EQ(cell(4, 1), "ANI");
    EXPECT_EQ(cell(4, 2), "12345A");
    EXPECT_EQ(dialog.workingCopy().aniSeparator, 10);

    {
        FiveToneCallComposer special(dialog, kFiveToneSpecialCallList, context->text, *prompter);
        child<QComboBox>(special, "CodeNumberList")->setCurrentIndex(6);
        // Row 6 with call type 2 (PTT-ID) and separator index 0. No code is shown, aniSeparator
        // becomes 0, and the stored digits are E6 followed by the own ID, seven in all.
        child<QComboBox>(special, "CallTypeList")->setCurrentIndex(2);
        child<QComboBox>(special, "SeparatorList")->setCurrentIndex(0);
        special.commandOk();
    }
    EXPECT_EQ(cell(6, 1), "PTTID");
    EXPECT_EQ(cell(6, 2), "");
    EXPECT_EQ(dialog.workingCopy().aniSeparator, 0);

    dialog.commandOk();
    EXPECT_EQ(fiveTone().codes[4].digits.value(), "12345A54321");
    EXPECT_EQ(fiveTone().codes[6].digits.value(), "E654321");
    EXPECT_EQ(fiveTone().codes[6].digitCount, 7);
    EXPECT_EQ(fiveTone().codes[3].digitCount, 12);

    // Shown again, the data call is summarised with the target ID as typed.
    FiveToneDialog again(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(again.codeList().row(3).kind, "Data Call");
    EXPECT_EQ(again.codeList().row(3).code, "12345        MSG:OK");
}

TEST_F(FiveToneDialogTest, SpecialCallIntoAPttIdBoxAndItsRefusals) {
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    {
        FiveToneCallComposer special(dialog, kFiveToneSpecialCallBegin, context->text, *prompter);
        // A composer opened for the PTT begin box has no code number to pick.
        EXPECT_FALSE(child<QComboBox>(special, "CodeNumberList")->isVisibleTo(&special));
        child<QComboBox>(special, "CallTypeList")->setCurrentIndex(1);
        child<QComboBox>(special, "SeparatorList")->setCurrentIndex(0);
        special.commandOk();
    }
    // The ID directly followed by the own ID, then normalized as every PTT-ID code.
    EXPECT_EQ(dialog.pttIdCodeBox(kFiveToneSpecialCallBegin).text().toStdString(),
              NormalizeCode("1234554321", "54321"));
    // Separator index 0 again stores aniSeparator 0.
    EXPECT_EQ(dialog.workingCopy().aniSeparator, 0);

    FiveToneCallComposer special(dialog, kFiveToneSpecialCallEnd, context->text, *prompter);
    auto* id = child<FiveToneTextBox>(special, "DataIdBox");
    // A two-digit target ID is refused with the same prompt as a short own ID.
    id->setText(QStringLiteral("12"));
    special.commandOk();
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, "ID must have 5 digits");

    id->setText(QStringLiteral("12345"));
    // Nine message characters with separator index 3 would exceed the 24 digits of a PTT record.
    // The refusal names 24 and writes neither the box nor aniSeparator.
    child<FiveToneTextBox>(special, "MessageBox")->setText(QStringLiteral("ABCDEFGHI"));
    child<QComboBox>(special, "SeparatorList")->setCurrentIndex(3);
    special.commandOk();
    ASSERT_EQ(prompter->asked().size(), 2u);
    EXPECT_TRUE(prompter->asked()[1].text.contains("24"));
    EXPECT_NE(special.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.pttIdCodeBox(kFiveToneSpecialCallEnd).text(), "");
    EXPECT_EQ(dialog.workingCopy().aniSeparator, 0); // nothing written on a refusal

    // Eight characters fit, filling the box with exactly 24 digits.
    child<FiveToneTextBox>(special, "MessageBox")->setText(QStringLiteral("ABCDEFGH"));
    special.commandOk();
    EXPECT_EQ(special.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.pttIdCodeBox(kFiveToneSpecialCallEnd).text().size(), 24);
}

TEST_F(FiveToneDialogTest, DoubleClickOnASpecialCallAsksBeforeResettingIt) {
    setCode(fiveTone().codes[0], "E654321");
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    dialog.show();
    FiveToneCodeListView& view = dialog.codeListView();
    FiveToneCodeListModel& model = dialog.codeList();
    const QModelIndex code = model.index(0, 2);
    view.setCurrentIndex(code);
    EXPECT_EQ(view.openEditor(), nullptr); // special calls are not edited in place

    // Cancel leaves the PTTID call in place.
    prompter->queueAnswer(PromptAnswer::Cancel);
    emit view.doubleClicked(code);
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, "Reset Special Call of this channel,OK or Not?");
    EXPECT_EQ(model.row(0).kind, "PTTID");

    // OK resets the row to an empty code, after which the code cell opens the plain CodeEditor.
    prompter->queueAnswer(PromptAnswer::Ok);
    emit view.doubleClicked(code);
    EXPECT_EQ(model.row(0).kind, "");
    EXPECT_EQ(dialog.workingCopy().codes[0].digitCount, 0);
    ASSERT_NE(view.openEditor(), nullptr);
    EXPECT_EQ(view.openEditor()->objectName(), "CodeEditor");
}

TEST_F(FiveToneDialogTest, ANewOwnIdRetargetsAniAndPttIdCalls) {
    setCode(fiveTone().codes[0], "12345A54321");
    setCode(fiveTone().codes[1], "E654321");
    setCode(fiveTone().pttIdBegin, "E654321");
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    auto* ownId = child<FiveToneTextBox>(dialog, "OwnIdBox");
    // Leaving the box with a new own ID rewrites the calls built on the old one. The ANI row still
    // shows its target "12345A", and the PTT begin box now ends in 11111.
    ownId->setText(QStringLiteral("11111"));
    leave(ownId);
    FiveToneCodeListModel& model = dialog.codeList();
    EXPECT_EQ(model.row(0).kind, "ANI");
    EXPECT_EQ(model.row(0).code, "12345A");
    EXPECT_EQ(model.row(1).kind, "PTTID");
    EXPECT_EQ(dialog.pttIdCodeBox(kFiveToneSpecialCallBegin).text(), "E611111");

    dialog.commandOk();
    EXPECT_EQ(fiveTone().ownId.value(), "11111");
    // Each stored code equals NormalizeCode of its retargeted digits under the new own ID.
    EXPECT_EQ(fiveTone().codes[0].digits.value(), NormalizeCode("12345A11111", "11111"));
    EXPECT_EQ(fiveTone().codes[1].digits.value(), NormalizeCode("E611111", "11111"));
    EXPECT_EQ(fiveTone().pttIdBegin.digits.value(), NormalizeCode("E611111", "11111"));
    EXPECT_EQ(fiveTone().pttIdBegin.digitCount, 7);
}

TEST_F(FiveToneDialogTest, OkRepointsTheAlertAtACodeInUse) {
    setCode(fiveTone().codes[3], "123");
    context->workspace.working.Alert.idCodeType = 2; // 5-Tone
    // Code 7 is empty, so OK points the alert at code 3, the only code in use here.
    context->workspace.working.Alert.idCodeNumber = 7;
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    dialog.commandOk();
    EXPECT_EQ(context->workspace.working.Alert.idCodeNumber, 3);
}

TEST_F(FiveToneDialogTest, ShownRowsGiveWhatTheDialogShowsWithoutIt) {
    setCode(fiveTone().codes[2], "E112345E4F4B");
    fiveTone().infoCodes[1].decodeFunction = 5;
    fiveTone().infoCodes[1].digits = "77";
    fiveTone().infoCodes[1].digitCount = 2;
    // Built from the settings alone, without a dialog: the rows start with the own ID, and the
    // tables hold 8 info rows and 100 list rows.
    const FiveToneShown shown =
        FiveToneShownOf(fiveTone(), context->workspace.working.decodeTime, context->text);
    ASSERT_FALSE(shown.rows.empty());
    EXPECT_EQ(shown.rows[0].label, "Own ID");
    EXPECT_EQ(shown.rows[0].value, "54321");
    ASSERT_EQ(shown.infoCodes.rows.size(), 8u);
    EXPECT_EQ(shown.infoCodes.rows[1][0], "2");
    EXPECT_EQ(shown.infoCodes.rows[1][2], "Resp2");
    EXPECT_EQ(shown.infoCodes.rows[1][3], "77");
    ASSERT_EQ(shown.codeList.rows.size(), 100u);
    EXPECT_EQ(shown.codeList.rows[2][0], "2");
    EXPECT_EQ(shown.codeList.rows[2][1], "Data Call");
    // The data call's summary pads the target ID before the message, as a reopened dialog shows
    // it.
    EXPECT_EQ(shown.codeList.rows[2][2], "12345        MSG:OK");

    // The dialog shows the same on its widgets.
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(child<QLineEdit>(dialog, "OwnIdBox")->text(), "54321");
    const QAbstractItemModel* codes = child<QTableView>(dialog, "CodeList")->model();
    EXPECT_EQ(codes->data(codes->index(2, 2)).toString(), "12345        MSG:OK");
    // Choosing info code #2 in the dialog shows the same response text as the shown rows.
    choose(child<QComboBox>(dialog, "InfoNumberList"), 1);
    EXPECT_EQ(child<QComboBox>(dialog, "InfoResponseList")->currentText(), "Resp2");
}

} // namespace
} // namespace kpt740
