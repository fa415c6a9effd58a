/*
 * Drives the DTMF dialog and the call composer inside a started application context, changing the
 * working DTMF record directly or through child widgets found by object name. Showing the dialog
 * corrects invalid record values at once, so the corrections stay even when the user cancels. OK
 * checks every code, reports a refusal through the test prompter and moves focus to the refused
 * box; it stores only when an internal OK timer fires, which the tests wait for with stored().
 * Modal dialogs block the test thread, so AnswerModal answers them from a polling timer.
 */
#include "features/dtmf/DtmfDialog.h"

#include "app/AppTestSupport.h"
#include "app/StartUp.h"
#include "core/StoredRecord.h"
#include "features/dtmf/DtmfCallComposer.h"
#include "features/dtmf/DtmfSettings.h"
#include "ui/FilteredLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace kpt740 {
namespace {

// Runs `answer` on the next modal dialog of type T once it is open; a modal dialog of another
// type, or none within two seconds, is rejected so that a broken test cannot hang.
template <class T> void AnswerModal(std::function<void(T*)> answer) {
    // Created on the heap and freed with deleteLater on both exit paths; the try counter is shared
    // because the lambda is copied.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<T*>(modal)) {
            timer->stop();
            // deleteLater rather than delete, since the timer is still inside its own timeout
            // signal.
            timer->deleteLater();
            answer(dialog);
        } else if (++*tries > 200) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected dialog did not open";
            // Rejecting the wrong dialog lets its blocking exec return so the test can continue;
            // if no modal dialog is open, the timer just stops.
            if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            }
        }
    });
    timer->start(10);
}

class DtmfDialogTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // Real language files are needed because tests compare prompts with texts looked up
        // through the context.
        test::UseRealLanguageFiles(languageFolder());
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
    }
    void TearDown() override {
        // The context is released before the base fixture's teardown, the reverse of SetUp.
        context.reset();
        test::AppTest::TearDown();
    }

    // The working copy that the dialog reads from when built and stores into on OK.
    DtmfSettings& record() { return context->workspace.working.Dtmf; }

    template <class T> static T* child(const QWidget& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT so the missing name is reported, though the caller still
        // receives nullptr.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Shows the dialog as the active window, so focus moves as the user's would.
    static void showActive(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        // Focus-driven behaviour, such as padding the own ID when its box loses focus, needs a
        // really active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    static void clickOkAndWait(DtmfDialog& dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "CommandOK"), Qt::LeftButton);
        // Storing happens when the OK timer fires, so this processes events for up to 2000 ms
        // until stored() is true.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.stored(), 2000);
    }

    std::unique_ptr<AppContext> context;
};

TEST_F(DtmfDialogTest, ShowingCorrectionsStayEvenWhenCancelled) {
    DtmfSettings& r = record();
    r.ani = 5;
    r.sendTime = 9;
    r.pttIdMode = 7;
    r.ownId = "7";
    // Every value here is out of range: separator 9 shows as "*" and is stored as 14, own ID "7"
    // is padded to "700", and ani, sendTime and pttIdMode fall back to 0.
    r.separator = 9;
    r.groupCode = 3;
    r.decodeResponse = 4;
    r.firstDigitDelay = 300;
    r.pauseTime = 3;
    r.sideTone = 7;
    {
        DtmfDialog dialog(LiveDialogContext(*context), *prompter);
        EXPECT_EQ(child<QComboBox>(dialog, "SeparatorList")->currentText(), QStringLiteral("*"));
        EXPECT_EQ(child<QComboBox>(dialog, "GroupList")->currentIndex(), 0);
        EXPECT_EQ(child<FilteredLineEdit>(dialog, "OwnId")->text(), QStringLiteral("700"));
        EXPECT_EQ(child<QComboBox>(dialog, "PauseTimeList")->currentIndex(), 0);
        EXPECT_FALSE(child<QCheckBox>(dialog, "SideTone")->isChecked());
        QTest::mouseClick(child<QPushButton>(dialog, "CommandCancel"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // The corrections were written to the record while the dialog was being built, so Cancel does
    // not undo them.
    EXPECT_EQ(r.ani, 0);
    EXPECT_EQ(r.sendTime, 0);
    EXPECT_EQ(r.pttIdMode, 0);
    EXPECT_EQ(r.ownId.value(), "700");
    EXPECT_EQ(r.separator, 14);
    EXPECT_EQ(r.groupCode, 9);
    EXPECT_EQ(r.decodeResponse, 0);
    EXPECT_EQ(r.firstDigitDelay, 0);
    EXPECT_EQ(r.pauseTime, 0);
    EXPECT_EQ(r.sideTone, 0);
}

TEST_F(DtmfDialogTest, CancelAfterEditsLeavesAValidRecordUnchanged) {
    // Compared as stored bytes, so any field the edits or the cancel touched would show.
    const auto before = ToStoredBytes(record());
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    child<FilteredLineEdit>(dialog, "CodeM1")->setText(QStringLiteral("123"));
    child<QComboBox>(dialog, "GroupList")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(dialog, "CommandCancel"), Qt::LeftButton);
    EXPECT_EQ(ToStoredBytes(record()), before);
}

TEST_F(DtmfDialogTest, OkWithoutEditsKeepsEveryValidValue) {
    DtmfSettings& r = record();
    r.codes[0].digits = "12EF";
    r.codes[0].length = 4;
    r.codes[15].digits = "0123456789ABCDEF01234567";
    r.codes[15].length = 24;
    r.killCode.digits = "1";
    r.killCode.length = 1;
    r.ani = 1;
    r.sendTime = 3;
    r.pttIdMode = 2;
    r.ownId = "123";
    r.separator = 15;
    r.groupCode = 12;
    r.decodeResponse = 2;
    r.firstDigitDelay = 100;
    r.preSendDelay = 30;
    r.resetTime = 15;
    // Valid values are shown scaled: pre-send 30 as "300", reset 15 as "1.5", post-send 250 as
    // "2500", first-digit 100 as "1000", group 12 as "C", and digits E and F as "*" and "#".
    r.postSendDelay = 250;
    r.pauseTime = 20;
    r.sideTone = 1;
    // A copy taken before the dialog sees the record, to prove that OK without edits changes
    // nothing.
    const DtmfSettings before = r;
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(child<FilteredLineEdit>(dialog, "CodeM1")->text(), QStringLiteral("12*#"));
    EXPECT_EQ(child<QComboBox>(dialog, "PreSendDelayList")->currentText(), QStringLiteral("300"));
    EXPECT_EQ(child<QComboBox>(dialog, "ResetTimeList")->currentText(), QStringLiteral("1.5"));
    EXPECT_EQ(child<QComboBox>(dialog, "PostSendDelayList")->currentText(), QStringLiteral("2500"));
    EXPECT_EQ(child<QComboBox>(dialog, "PauseTimeList")->currentText(), QStringLiteral("20"));
    EXPECT_EQ(child<QComboBox>(dialog, "FirstDigitDelayList")->currentText(),
              QStringLiteral("1000"));
    EXPECT_EQ(child<QComboBox>(dialog, "GroupList")->currentText(), QStringLiteral("C"));
    EXPECT_FALSE(child<QComboBox>(dialog, "PttIdModeList")->isVisibleTo(&dialog));
    clickOkAndWait(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(SameDtmfSettings(r, before));
    EXPECT_EQ(r.codes[15].digits.value(), "0123456789ABCDEF01234567");
}

TEST_F(DtmfDialogTest, CodeBoxesStoreStarAndHashAsEAndF) {
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    FilteredLineEdit* box = child<FilteredLineEdit>(dialog, "CodeM2");
    box->setFocus();
    // The filter uppercases a and b and drops x and e, since E and F can only be entered as "*"
    // and "#".
    QTest::keyClicks(box, "12*#xab9e");
    EXPECT_EQ(box->text(), QStringLiteral("12*#AB9"));
    FilteredLineEdit* kill = child<FilteredLineEdit>(dialog, "KillCode");
    kill->setFocus();
    // The kill box accepts at most 14 characters, so 18 typed digits leave 14.
    QTest::keyClicks(kill, "123456789012345678");
    EXPECT_EQ(kill->text().size(), 14);
    clickOkAndWait(dialog);
    EXPECT_EQ(record().codes[1].digits.value(), "12EFAB9");
    EXPECT_EQ(record().codes[1].length, 7);
    EXPECT_EQ(record().killCode.length, 14);
}

TEST_F(DtmfDialogTest, GroupOffIsStoredAs255AndLettersAsTheirValues) {
    struct Case {
        int position;
        std::int16_t groupCode;
    };
    // Position 0 is off (255) and positions 1 to 6 are the letters A to F (10 to 15); reopening
    // must select the same position.
    for (const Case c : {Case{0, 255}, Case{1, 10}, Case{6, 15}}) {
        DtmfDialog dialog(LiveDialogContext(*context), *prompter);
        child<QComboBox>(dialog, "GroupList")->setCurrentIndex(c.position);
        clickOkAndWait(dialog);
        EXPECT_EQ(record().groupCode, c.groupCode) << c.position;
        DtmfDialog again(LiveDialogContext(*context), *prompter);
        EXPECT_EQ(child<QComboBox>(again, "GroupList")->currentIndex(), c.position);
    }
}

TEST_F(DtmfDialogTest, SeparatorAndOwnIdFollowUpInComposedCalls) {
    record().ownId = "456";
    record().separator = 14;
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    // Codes of the form called code, separator and own ID follow changes to the separator;
    // "123*789" ends in another ID, so it stays as typed.
    dialog.codeBox(0)->setText(QStringLiteral("123*456"));
    dialog.codeBox(1)->setText(QStringLiteral("*456"));
    dialog.codeBox(2)->setText(QStringLiteral("123*789"));
    dialog.codeBox(DtmfDialog::kKillBox)->setText(QStringLiteral("1*456"));
    child<QComboBox>(dialog, "SeparatorList")->setCurrentIndex(5); // "#"
    EXPECT_EQ(dialog.codeBox(0)->text(), QStringLiteral("123#456"));
    EXPECT_EQ(dialog.codeBox(1)->text(), QStringLiteral("#456"));
    EXPECT_EQ(dialog.codeBox(2)->text(), QStringLiteral("123*789"));

    FilteredLineEdit* id = child<FilteredLineEdit>(dialog, "OwnId");
    id->setFocus();
    // x is filtered out, leaving "7".
    QTest::keyClicks(id, "7x");
    dialog.codeBox(3)->setFocus(); // leaving the ID box pads it and follows up
    // The padded ID replaces the old one in each composed code, but only in codes that ended in
    // the old ID.
    EXPECT_EQ(id->text(), QStringLiteral("700"));
    EXPECT_EQ(dialog.codeBox(0)->text(), QStringLiteral("123#700"));
    EXPECT_EQ(dialog.codeBox(1)->text(), QStringLiteral("#700"));
    EXPECT_EQ(dialog.codeBox(2)->text(), QStringLiteral("123*789"));
}

TEST_F(DtmfDialogTest, ClosingWithTheFocusInTheIdBoxIsSafe) {
    {
        auto dialog = std::make_unique<DtmfDialog>(LiveDialogContext(*context), *prompter);
        showActive(*dialog);
        child<FilteredLineEdit>(*dialog, "OwnId")->setFocus();
        ASSERT_TRUE(child<FilteredLineEdit>(*dialog, "OwnId")->hasFocus());
    }
    {
        auto special = std::make_unique<DtmfCallComposer>(context->text, QLatin1Char('*'),
                                                          QStringLiteral("456"));
        showActive(*special);
        child<FilteredLineEdit>(*special, "CalledCode")->setFocus();
    }
    EXPECT_EQ(record().ownId.value(), "000");
}

TEST_F(DtmfDialogTest, KillEqualToStunIsRefusedWithMessage3001) {
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    dialog.codeBox(DtmfDialog::kKillBox)->setText(QStringLiteral("123"));
    dialog.codeBox(DtmfDialog::kStunBox)->setText(QStringLiteral("123"));
    QTest::mouseClick(child<QPushButton>(dialog, "CommandOK"), Qt::LeftButton);
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, QString::fromStdString(context->text.other(3001)));
    EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::Ok);
    // Whatever the OK timer would do once it fires, it does now.
    auto* okTimer = dialog.findChild<QTimer*>(QStringLiteral("OkTimer"));
    ASSERT_NE(okTimer, nullptr);
    if (okTimer->isActive()) {
        okTimer->stop();
        ASSERT_TRUE(QMetaObject::invokeMethod(okTimer, "timeout"));
    }
    // After the refusal nothing is stored, the dialog stays open and the kill code keeps its empty
    // default.
    EXPECT_FALSE(dialog.stored());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(record().killCode.length, 0);

    // Two empty boxes are no clash.
    dialog.codeBox(DtmfDialog::kKillBox)->clear();
    dialog.codeBox(DtmfDialog::kStunBox)->clear();
    clickOkAndWait(dialog);
    // Two empty boxes pass, so the prompt count stays at the single earlier refusal.
    EXPECT_EQ(prompter->asked().size(), 1u);
}

TEST_F(DtmfDialogTest, ACodeTheEncoderRefusesIsNamedAndNothingIsStored) {
    record().codes[2].digits = "12G";
    record().codes[2].length = 3;
    record().killCode.digits = "9Z";
    record().killCode.length = 2;
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    // Taken after construction, so it already holds whatever corrections showing the dialog made.
    const DtmfSettings before = record();
    // Shown as stored, then refused at OK box by box.
    EXPECT_EQ(dialog.codeBox(2)->text(), QStringLiteral("12G"));
    // Refusals come one per OK, in box order: memory box 2, labelled M3, before the kill box; each
    // names the box and its digit limit, 24 for memory codes and 14 for the kill code.
    const std::vector<std::pair<int, QString>> refusals{
        {2, QStringLiteral("M3: \"12G\" cannot be written to the radio.\nIt takes the DTMF "
                           "digits 0-9, A-D, * and #, at most 24 of them.")},
        {DtmfDialog::kKillBox,
         QString::fromStdString(context->text.option(60069)) +
             QStringLiteral(": \"9Z\" cannot be written to the radio.\nIt takes the DTMF "
                            "digits 0-9, A-D, * and #, at most 14 of them.")},
    };
    for (const auto& [box, message] : refusals) {
        prompter->clear();
        QTest::mouseClick(child<QPushButton>(dialog, "CommandOK"), Qt::LeftButton);
        ASSERT_EQ(prompter->asked().size(), 1u) << box;
        EXPECT_EQ(prompter->asked()[0].text, message);
        // A refused OK does not start the timer, moves focus to the refused box and leaves the
        // record unchanged.
        EXPECT_FALSE(child<QTimer>(dialog, "OkTimer")->isActive());
        EXPECT_TRUE(dialog.codeBox(box)->hasFocus());
        EXPECT_TRUE(SameDtmfSettings(record(), before));
        // Fixing the box lets the next OK reach the following refusal.
        dialog.codeBox(box)->setText(QStringLiteral("12"));
    }
    prompter->clear();
    clickOkAndWait(dialog);
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(record().codes[2].digits.value(), "12");
    EXPECT_EQ(record().killCode.digits.value(), "12");
}

TEST_F(DtmfDialogTest, OkStoresOnlyWhenTheTimerFires) {
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    dialog.codeBox(0)->setText(QStringLiteral("9"));
    QTest::mouseClick(child<QPushButton>(dialog, "CommandOK"), Qt::LeftButton);
    // Straight after the click nothing is stored yet; the code appears only once the timer has
    // fired.
    EXPECT_FALSE(dialog.stored());
    EXPECT_EQ(record().codes[0].length, 0);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.stored(), 2000);
    EXPECT_EQ(record().codes[0].length, 1);
    EXPECT_EQ(record().codes[0].digits.value(), "9");
}

TEST_F(DtmfDialogTest, SpecialCallGoesIntoTheBoxLastFocused) {
    record().ownId = "456";
    DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    // Box 0 counts as focused before the user has moved focus anywhere.
    EXPECT_EQ(dialog.CurDTMFEditID(), 0);
    dialog.codeBox(4)->setFocus();
    EXPECT_EQ(dialog.CurDTMFEditID(), 4);
    dialog.codeBox(DtmfDialog::kEndBox)->setFocus();
    EXPECT_EQ(dialog.CurDTMFEditID(), DtmfDialog::kEndBox);

    bool composerSeen = false;
    // Clicking Special runs the composer modally, so its answer must be queued before the click.
    AnswerModal<DtmfCallComposer>([&composerSeen](DtmfCallComposer* special) {
        composerSeen = true;
        auto* code = special->findChild<FilteredLineEdit*>(QStringLiteral("CalledCode"));
        code->setText(QStringLiteral("5"));
        QTest::mouseClick(special->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(dialog, "CommandSpecial"), Qt::LeftButton);
    EXPECT_TRUE(composerSeen);
    // The called code "5" is padded to "500", then followed by the separator and the own ID.
    EXPECT_EQ(dialog.codeBox(DtmfDialog::kEndBox)->text(), QStringLiteral("500*456"));

    // The kill box cannot take a composed call: Special does nothing there.
    showActive(dialog);
    dialog.codeBox(DtmfDialog::kKillBox)->setFocus();
    EXPECT_EQ(dialog.CurDTMFEditID(), DtmfDialog::kKillBox);
    bool opened = false;
    // If the composer did open, the guard rejects it after 300 ms so the click cannot block the
    // test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (auto* special = qobject_cast<DtmfCallComposer*>(QApplication::activeModalWidget())) {
            opened = true;
            special->reject();
        }
    });
    guard.start(300);
    QTest::mouseClick(child<QPushButton>(dialog, "CommandSpecial"), Qt::LeftButton);
    EXPECT_FALSE(opened);
}

TEST_F(DtmfDialogTest, ComposerBuildsAniAndPttIdCalls) {
    {
        DtmfCallComposer special(context->text, QLatin1Char('#'), QStringLiteral("456"));
        showActive(special);
        auto* code = child<FilteredLineEdit>(special, "CalledCode");
        EXPECT_EQ(code->text(), QStringLiteral("000"));
        EXPECT_TRUE(child<QGroupBox>(special, "CalledFrame")->isVisible());
        code->setFocus();
        // Only digits are kept, at most three, so "1a2x3456" becomes "123".
        QTest::keyClicks(code, "1a2x3456");
        EXPECT_EQ(code->text(), QStringLiteral("123"));
        QTest::mouseClick(child<QPushButton>(special, "CommandOK"), Qt::LeftButton);
        EXPECT_EQ(special.composedCall(), QStringLiteral("123#456"));
    }
    {
        DtmfCallComposer special(context->text, QLatin1Char('*'), QStringLiteral("456"));
        special.show();
        // The second call type hides the called-code frame and composes only the separator and the
        // own ID.
        child<QComboBox>(special, "CallTypeList")->setCurrentIndex(1);
        EXPECT_FALSE(child<QGroupBox>(special, "CalledFrame")->isVisible());
        QTest::mouseClick(child<QPushButton>(special, "CommandOK"), Qt::LeftButton);
        EXPECT_EQ(special.composedCall(), QStringLiteral("*456"));
    }
}

TEST_F(DtmfDialogTest, OpenDtmfDialogReportsWhetherOkChangedTheRecord) {
    AnswerModal<DtmfDialog>([](DtmfDialog* dialog) {
        dialog->codeBox(0)->setText(QStringLiteral("42"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
    });
    // OpenDtmfDialog runs the dialog modally and returns true because OK changed code M1.
    EXPECT_TRUE(OpenDtmfDialog(nullptr, *context, *prompter));
    EXPECT_EQ(record().codes[0].digits.value(), "42");

    AnswerModal<DtmfDialog>([](DtmfDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
    });
    // OK without edits leaves the record as it was, so the result is false.
    EXPECT_FALSE(OpenDtmfDialog(nullptr, *context, *prompter));
}

} // namespace
} // namespace kpt740
