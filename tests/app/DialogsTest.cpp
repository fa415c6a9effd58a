/*
 * Qt widget tests of the model and band dialog, the about box with its system-information window,
 * and the helpers that caption a form from numeric text ids. Each DialogsTest builds an AppContext
 * on the AppTest environment with one serial-port entry and runs the start-up sequence, so the
 * dialogs see a started program. The scripted prompter from AppTest records every question and
 * hands back answers queued before the action. A dialog opened modally from a menu command is
 * driven by test::NextModal, whose callback runs on that dialog while it is open. Expected
 * captions come from TestText(language, id) rather than literals, so they follow the test language
 * files.
 */
#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "app/AboutDialog.h"
#include "app/ModelTypeDialog.h"
#include "app/StartUp.h"
#include "app/SystemInfoWindow.h"
#include "features/channels/ChannelGridModel.h"
#include "ui/Localisation.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest-spi.h>

namespace kpt740 {
namespace {

using test::TestText;

class DialogsTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // This port entry reappears below in the system-information text as "COM3  /dev/ttyUSB0
        // (USB serial)".
        context = std::make_unique<AppContext>(environment({{3, "/dev/ttyUSB0", "USB serial"}}));
        RunStartUpSequence(*context);
    }
    // The context is dropped before the base TearDown, so it is gone before the environment it was
    // built on is taken down.
    void TearDown() override {
        context.reset();
        test::AppTest::TearDown();
    }
    std::unique_ptr<AppContext> context;
};

// The model list has a single disabled entry, so on this dialog only the band can be chosen; the
// band list offers 32 plans with entry 25 selected at start-up.
TEST_F(DialogsTest, ModelTypeDialogShowsTheModelAndTheBandPlans) {
    ModelTypeDialog dialog(context->workspace, context->text, *prompter);
    EXPECT_EQ(dialog.windowTitle(), TestText(1, 2300));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("ModelLabel"))->text(), TestText(1, 2301));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("BandLabel"))->text(), TestText(1, 2302));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CommandOK"))->text(),
              TestText(1, 101));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CommandCancel"))->text(),
              TestText(1, 102));
    auto* model = dialog.findChild<QComboBox*>(QStringLiteral("ModelList"));
    EXPECT_EQ(model->count(), 1);
    EXPECT_EQ(model->currentText(), QStringLiteral("KPT740"));
    EXPECT_FALSE(model->isEnabled());
    auto* band = dialog.findChild<QComboBox*>(QStringLiteral("BandList"));
    ASSERT_EQ(band->count(), 32);
    EXPECT_EQ(band->currentIndex(), 25);
    EXPECT_EQ(band->currentText(), QStringLiteral("Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"));
    EXPECT_EQ(band->itemText(2), QStringLiteral("Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)"));
}

TEST_F(DialogsTest, ModelTypeDialogOkWithTheSameBandChangesNothing) {
    // With the VFO channel removed the table is empty, so a Count of 0 after OK shows that OK with
    // an unchanged band built no new configuration and asked nothing.
    context->workspace.working.Channels.DeleteChannel(kPositionVfo);
    ModelTypeDialog dialog(context->workspace, context->text, *prompter);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.bandChanged());
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(context->workspace.working.Channels.Count, 0);
}

// Both answers to the clearing warning. Cancel keeps band code 49 and channel 7; Ok switches to
// list entry 2, which gives band code 2 with its text and limits, drops channel 7 and leaves the
// workspace unmodified. Either way the dialog closes after OK.
TEST_F(DialogsTest, ANewBandAsksAndBuildsANewConfiguration) {
    struct Case {
        PromptAnswer answer;
        bool changed;
    };
    // Each round puts channel 7 back and clears the prompter, so each case starts with one channel
    // and no recorded questions.
    for (const Case c : {Case{PromptAnswer::Cancel, false}, Case{PromptAnswer::Ok, true}}) {
        context->workspace.working.Channels.put(BlankChannel(7));
        prompter->clear();
        prompter->queueAnswer(c.answer);
        ModelTypeDialog dialog(context->workspace, context->text, *prompter);
        // Picking entry 2 differs from the current entry 25, which is what makes OK ask the
        // warning.
        dialog.findChild<QComboBox*>(QStringLiteral("BandList"))->setCurrentIndex(2);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.bandChanged(), c.changed);
        ASSERT_EQ(prompter->asked().size(), 1u);
        EXPECT_EQ(prompter->asked()[0].text, QStringLiteral("Frequency data will be cleared."));
        EXPECT_EQ(prompter->asked()[0].title, QStringLiteral("Warning"));
        EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::OkCancel);
        EXPECT_EQ(prompter->asked()[0].icon, MessageIcon::Warning);
        const Workspace& ws = context->workspace;
        if (!c.changed) {
            EXPECT_EQ(ws.identity.BandCode, 49);
            EXPECT_TRUE(ws.working.Channels.ChannelExists(7));
            continue;
        }
        EXPECT_EQ(ws.identity.BandCode, 2);
        EXPECT_EQ(ws.identity.BandText, "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)");
        EXPECT_DOUBLE_EQ(ws.identity.Limits.TxUpper, 145.9975);
        EXPECT_EQ(ws.working.BandCode, 2);
        EXPECT_FALSE(ws.working.Channels.ChannelExists(7));
        EXPECT_FALSE(ws.IsModified());
    }
}

TEST_F(DialogsTest, TheModelMenuRedrawsTheGridForTheNewBand) {
    test::RecordingMainWindow window(*context);
    // The language is switched before the menu opens, so the clearing warning checked below comes
    // in simplified Chinese.
    context->setLanguage(kSimplifiedChinese);
    prompter->queueAnswer(PromptAnswer::Ok);
    // The callback runs once the model dialog is modal: it picks band entry 24 and presses OK, and
    // the Ok queued above then answers the clearing warning that follows.
    test::NextModal answer([](QWidget* modal) {
        QWidget* dialog = modal;
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>(QStringLiteral("BandList"))->setCurrentIndex(24);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
    });
    window.action(QStringLiteral("MnuModel"))->trigger();
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, QStringLiteral("频率数据将被清除。"));
    EXPECT_EQ(prompter->asked()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(context->workspace.identity.BandCode, 48);
    // The window title and the channel grid are both redrawn for the new band, without any further
    // call from the test.
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Rx(400 - 469.9950 MHz)")));
    EXPECT_EQ(window.channelModel()->cellText(203, 1), QStringLiteral("435.00000"));
}

// The about box shows its fixed title, the version after the text of id 2200, and the disclaimer
// and description texts in the form's font.
TEST_F(DialogsTest, AboutBoxAndSystemInformation) {
    AboutDialog about(*context);
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("AboutTitle"))->text(),
              QStringLiteral("KPT740"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("AboutVersion"))->text(),
              TestText(1, 2200) + QStringLiteral(" 1.0.0"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("AboutDisclaimer"))->text(),
              TestText(1, 2100));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("AboutDescription"))->text(),
              TestText(1, 2101));
    EXPECT_EQ(about.font().family(), QStringLiteral("DejaVu Sans"));

    // The about box must be shown before the button is clicked, so the information window it opens
    // as its child can be found and seen visible.
    about.show();
    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("CommandSysInfo")),
                      Qt::LeftButton);
    auto* info = about.findChild<SystemInfoWindow*>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    const QString text = info->text();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Operating system: ") + QSysInfo::prettyProductName()));
    EXPECT_TRUE(text.contains(QStringLiteral("Qt: ") + QString::fromLatin1(qVersion())));
    // The port line is built from the entry given to the environment in SetUp.
    EXPECT_TRUE(text.contains(QStringLiteral("COM3  /dev/ttyUSB0  (USB serial)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Settings file: ") +
                              QString::fromStdString(settingsFile().string())));
    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);

    // A default SystemFacts carries no ports, which the text reports as "none found".
    SystemFacts none;
    EXPECT_TRUE(SystemInformationText(none).contains(QStringLiteral("Serial ports: none found")));
}

class LocalisationTest : public test::AppTest {};

// LocaliseForm captions every widget tagged with a text id and its tip id, sets tab captions from
// the page's ids, and reads a menu or action caption that is a bare number as an id. Untagged
// widgets, an id of 0, non-numeric captions and widgets inside a child QDialog keep their design
// text.
TEST_F(LocalisationTest, IdsInTagsCaptionsAndTooltips) {
    LanguageText text(languageFolder(), kEnglish);
    QMainWindow window;
    SetTextId(&window, 2300);
    auto* label = new QLabel(QStringLiteral("design"), &window);
    SetTextId(label, 2301);
    auto* untagged = new QLabel(QStringLiteral("kept"), &window);
    auto* button = new QPushButton(QStringLiteral("design"), &window);
    SetTextId(button, 101);
    SetTipId(button, 102);
    auto* zeroTag = new QPushButton(QStringLiteral("kept"), &window);
    SetTextId(zeroTag, 0);
    auto* group = new QGroupBox(QStringLiteral("design"), &window);
    SetTextId(group, 2302);
    auto* tabs = new QTabWidget(&window);
    auto* page = new QWidget;
    SetTextId(page, 1000);
    SetTipId(page, 1001);
    tabs->addTab(page, QStringLiteral("design"));
    // A menu title of digits only is taken as a text id, not shown as it stands.
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("1040"));
    QAction* numeric = menu->addAction(QStringLiteral("1041"));
    QAction* named = menu->addAction(QStringLiteral("Fixed caption"));
    QToolBar* bar = window.addToolBar(QStringLiteral("bar"));
    QAction* tipped = bar->addAction(QString());
    SetTipId(tipped, 1042);
    QAction* plain = bar->addAction(QString());
    // The child dialog's label is tagged, yet it must keep "child": localising a window leaves a
    // dialog parented to it alone.
    auto* child = new QDialog(&window);
    auto* childLabel = new QLabel(QStringLiteral("child"), child);
    SetTextId(childLabel, 2301);

    LocaliseForm(&window, text);
    EXPECT_EQ(window.windowTitle(), TestText(1, 2300));
    EXPECT_EQ(label->text(), TestText(1, 2301));
    EXPECT_EQ(untagged->text(), QStringLiteral("kept"));
    EXPECT_EQ(button->text(), TestText(1, 101));
    EXPECT_EQ(button->toolTip(), TestText(1, 102));
    EXPECT_EQ(zeroTag->text(), QStringLiteral("kept"));
    EXPECT_EQ(group->title(), TestText(1, 2302));
    EXPECT_EQ(tabs->tabText(0), TestText(1, 1000));
    EXPECT_EQ(tabs->tabToolTip(0), TestText(1, 1001));
    EXPECT_EQ(menu->title(), TestText(1, 1040));
    EXPECT_EQ(numeric->text(), TestText(1, 1041));
    // The numeric caption is moved into kTextIdProperty, so once the caption holds real text a
    // later pass still knows the id.
    EXPECT_EQ(numeric->property(kTextIdProperty).toInt(), 1041);
    EXPECT_EQ(named->text(), QStringLiteral("Fixed caption"));
    EXPECT_EQ(tipped->toolTip(), TestText(1, 1042));
    EXPECT_EQ(plain->toolTip(), QString());
    EXPECT_EQ(childLabel->text(), QStringLiteral("child"));
    EXPECT_EQ(window.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(window.font().pointSize(), 10);
    EXPECT_EQ(label->font().pointSize(), 10);
    EXPECT_EQ(menu->font().pointSize(), 10);

    // The ids survive in the tags: a second localisation in another language re-captions.
    text.setLanguageIndex(kTraditionalChinese);
    // Second pass in language 3: each caption taken from an id, tagged or read from a number,
    // changes again.
    LocaliseForm(&window, text);
    EXPECT_EQ(numeric->text(), TestText(3, 1041));
    EXPECT_EQ(menu->title(), TestText(3, 1040));
    EXPECT_EQ(tipped->toolTip(), TestText(3, 1042));
    EXPECT_EQ(label->text(), TestText(3, 2301));
}

TEST_F(LocalisationTest, FontTextsThatDoNotApplyAreSkipped) {
    // The English file is replaced by one holding only an empty key 20, the non-numeric value
    // "big" under key 21, and key 101 with padding around "Close".
    test::WriteFile(languageFolder() / "english.ini", "[OTHER]\n20=\n21=big\n101=  Close  \n");
    LanguageText text(languageFolder(), kEnglish);
    QDialog dialog;
    QFont font = dialog.font();
    font.setPointSize(13);
    dialog.setFont(font);
    auto* ok = new QPushButton(&dialog);
    auto* cancel = new QPushButton(QStringLiteral("design"), &dialog);
    LocaliseForm(&dialog, text);
    SetOkCancelCaptions(ok, cancel, text);
    // Neither key 20 nor key 21 changes the dialog's 13-point font or its family.
    EXPECT_EQ(dialog.font().pointSize(), 13);
    EXPECT_EQ(dialog.font().family(), font.family());
    // The padding around the caption in the file is trimmed; Cancel, with no entry in this file,
    // ends up empty instead of keeping "design".
    EXPECT_EQ(ok->text(), QStringLiteral("Close"));
    EXPECT_EQ(cancel->text(), QString());

    // Close and Help come from the program's own table, in every language.
    const std::vector<std::pair<int, QStringList>> captions{
        {kEnglish, {"&Close", "&Help"}},
        {kSimplifiedChinese, {"关闭(&C)", "帮助(&H)"}},
        {kTraditionalChinese, {"關閉(&C)", "說明(&H)"}},
    };
    // The replaced English file has no say here: each language gives its own Close and Help
    // captions.
    for (const auto& [language, expected] : captions) {
        text.setLanguageIndex(language);
        SetCloseHelpCaptions(ok, cancel, text);
        EXPECT_EQ((QStringList{ok->text(), cancel->text()}), expected) << language;
    }
}

} // namespace
} // namespace kpt740

namespace kpt740 {
namespace {

// The guard that answers modal dialogs fails a test whose dialog never opens, instead of
// leaving a timer behind that would answer some later dialog or hang the test.
TEST(NextModalTest, FailsWhenNoDialogOpens) {
    // EXPECT_NONFATAL_FAILURE checks that the guard, leaving its scope with no dialog opened,
    // reports a non-fatal failure with this message.
    EXPECT_NONFATAL_FAILURE({ test::NextModal guard([](QWidget*) {}); }, "no modal dialog opened");
}

} // namespace
} // namespace kpt740
