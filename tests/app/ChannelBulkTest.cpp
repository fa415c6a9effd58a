/*
 * Drives each bulk channel command — delete, move, insert, sort, set field and fill — through the
 * real main window's menus, keys and context menu over a fixed seven-channel table. The
 * ChannelBulkTest fixture starts the application, loads that table as the saved state and keeps
 * the first grid at hand; BulkCase rows then feed one parameterised test. That test checks that
 * each command makes exactly one named edit, leaves the expected selection, matches a freshly
 * drawn grid, and that undo and redo move between the exact before and after states. Further tests
 * cover refusals, the fill dialog's checks, edit names per language and which rows a right click
 * acts on.
 */
#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "app/StartUp.h"
#include "features/channels/ChannelBulkActions.h"
#include "features/channels/ChannelGridModel.h"
#include "features/channels/ChannelGridView.h"
#include "ui/EditHistory.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <memory>

namespace kpt740 {
namespace {

// Channels at rows 2-8 (shown 1-7) with their own names and frequencies, out of order, plus PA
// and the VFO; scan priority 1 names row 5 and the emergency channel row 7.
Configuration Channels() {
    const Identity identity;
    Configuration c = DefaultConfiguration(identity.BandCode, identity.Limits);
    // Row 2 gets names[0], row 8 names[6]; the fifth name is blank so sorting and moves carry an
    // empty name too.
    const char* names[] = {"KILO", "ECHO", "alpha", "", "DELTA", "bravo", "FOX"};
    const char* frequencies[] = {"044500000", "040012500", "043000000", "041000000",
                                 "040000000", "046012500", "043500000"};
    for (int i = 0; i < 7; ++i) {
        ChannelRecord r = BlankChannel(2 + i);
        r.InUse = 1;
        r.RxFrequency = frequencies[i];
        r.Offset = "000000000";
        r.Name = names[i];
        // Power cycles 0, 1, 2 by index: rows 2, 5 and 8 get 0, rows 3 and 6 get 1, rows 4 and 7
        // get 2.
        r.TxPower = static_cast<std::int16_t>(i % 3);
        r.DecodeToneType = 1;
        r.SquelchMode = 1;
        r.PttIdCode = "12345";
        c.Channels.put(r);
    }
    ChannelRecord pa = BlankChannel(kPositionPA);
    pa.InUse = 1;
    pa.RxFrequency = "040500000";
    pa.Name = "PA";
    c.Channels.put(pa);
    // Row 5 holds the blank name and row 7 "bravo"; the cases check both references as those
    // records move or vanish.
    c.Scan.priority1Channel = 5;
    c.Alert.emergencyChannel = 7;
    return c;
}

class ChannelBulkTest : public test::AppTest {
public:
    void SetUp() override {
        test::AppTest::SetUp();
        // The start-up sequence runs on the context before the window is built on it.
        m_context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*m_context);
        window = std::make_unique<test::RecordingMainWindow>(*m_context);
        // The table is loaded after the window exists, taken as the saved copy so undo can be
        // checked against an unmodified workspace, and then pushed to the grid.
        m_context->workspace.working = Channels();
        m_context->workspace.TakeSavedCopy();
        window->ShowListByData();
        grid = window->grid(0);
    }
    void TearDown() override {
        // The window goes first because it was built on the context.
        window.reset();
        m_context.reset();
        test::AppTest::TearDown();
    }

    Configuration& working() { return m_context->workspace.working; }
    EditHistory& history() { return m_context->history(); }
    std::shared_ptr<QueuedPrompter>& answers() { return prompter; }
    // The item of the context menu opened on `row` over the current selection.
    void triggerContext(int row, const char* item) {
        // Each call builds a new menu for the current selection and owns it until return, so
        // enabled states reflect the selection at that moment.
        std::unique_ptr<QMenu> menu(window->gridContextMenu(row, nullptr));
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        // A disabled item fails here instead of being triggered silently.
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    // An item that is missing counts as not enabled.
    bool contextEnabled(int row, const char* item) {
        std::unique_ptr<QMenu> menu(window->gridContextMenu(row, nullptr));
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
        return action != nullptr && action->isEnabled();
    }
    void triggerMenu(const char* item) {
        // Main window actions are looked up by name, so this reaches the Edit menu commands,
        // including undo and redo.
        QAction* action = window->action(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<test::RecordingMainWindow> window;
    ChannelGridView* grid = nullptr;
};

// One bulk command as the user gives it: the rows selected, then a menu item (and the answers
// to what it asks).
struct BulkCase {
    const char* name;
    // Grid rows selected before the command.
    std::vector<int> selection;
    std::function<void(ChannelBulkTest&)> command;
    // Expected edit name, without the "&Undo " prefix the undo text adds.
    const char* editName;
    std::function<void(const Configuration&)> check;
    // Grid rows expected to be selected after the command.
    std::vector<int> selectedAfter;
};

// gtest uses this to print a case in failure messages, so only the case name shows.
void PrintTo(const BulkCase& k, std::ostream* out) {
    *out << k.name;
}

class BulkCommandTest : public ChannelBulkTest, public ::testing::WithParamInterface<BulkCase> {};

// Every bulk command is one edit with its own name; undo gives back the configuration exactly
// (records, slots, references) and the saved state, redo the edit.
TEST_P(BulkCommandTest, IsOneNamedEditThatUndoTakesBack) {
    const BulkCase& k = GetParam();
    grid->selectGridRows(k.selection);
    // The selection is checked first, so a case never runs on a selection the grid did not take.
    ASSERT_EQ(grid->selectedGridRows(), k.selection);
    // Taken before the command to compare with after the edit and after undo.
    const EditState before = CurrentEditState(m_context->workspace);

    k.command(*this);

    // More than one history entry would mean the command was split into several edits.
    ASSERT_EQ(history().stack().count(), 1);
    EXPECT_EQ(history().undoText(), QStringLiteral("&Undo ") + QString::fromUtf8(k.editName));
    const EditState after = CurrentEditState(m_context->workspace);
    EXPECT_FALSE(SameEditState(after, before));
    k.check(working());
    EXPECT_EQ(grid->selectedGridRows(), k.selectedAfter);
    // The grid shows the edited table: every cell as a grid drawn afresh shows it.
    NullMessageSink sink;
    // A model built from the workspace alone shows what the table holds; the window's model must
    // match it cell for cell after the edit.
    ChannelGridModel fresh(m_context->workspace, m_context->text, sink);
    fresh.ShowListByData();
    for (int row = 1; row <= ChannelGridModel::kRows; ++row) {
        for (int column = 0; column < ChannelGridModel::kColumns; ++column) {
            ASSERT_EQ(window->channelModel()->cellText(row, column), fresh.cellText(row, column))
                << row << "," << column;
        }
    }

    // Undo goes through the menu action, as the user would run it.
    triggerMenu("MnuUndo");
    EXPECT_TRUE(SameEditState(CurrentEditState(m_context->workspace), before));
    // Undo back to the state SetUp saved leaves the workspace unmodified.
    EXPECT_FALSE(m_context->workspace.IsModified());
    triggerMenu("MnuRedo");
    EXPECT_TRUE(SameEditState(CurrentEditState(m_context->workspace), after));
}

// A position with no record reads "<free>", which tells it apart from a record with a blank name.
std::string NameAt(const Configuration& c, int row) {
    const ChannelRecord* record = c.Channels.find(row);
    return record != nullptr ? record->Name.value() : "<free>";
}

// The names rows 2-8 hold, in row order.
std::vector<std::string> Names(const Configuration& c) {
    std::vector<std::string> names;
    // Eight entries, rows 2 through 9, so a name moved or inserted into row 9 shows as well.
    for (int row = 2; row <= 9; ++row) {
        names.push_back(NameAt(c, row));
    }
    return names;
}

void SetCombo(QWidget* dialog, const char* name, int index) {
    // A missing list fails the test and returns from this helper before the index is set.
    auto* list = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_NE(list, nullptr) << name;
    list->setCurrentIndex(index);
}

void SetBox(QWidget* dialog, const char* name, const char* text) {
    auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    // Selecting all and typing replaces the text through key events, so the box's input rules
    // apply.
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
}

void Press(QWidget* dialog, const char* button) {
    test::ClickButton(*dialog, button);
}

// One test instance per case, each named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Commands, BulkCommandTest,
    ::testing::Values(
        BulkCase{"DeleteFromTheEditMenu",
                 {3, 4, 9, kPositionVfo},
                 [](ChannelBulkTest& fixture) {
                     // The delete asks first; the Ok answer is queued before the command so the
                     // question is answered at once.
                     fixture.answers()->queueAnswer(PromptAnswer::Ok);
                     fixture.triggerMenu("MnuDeleteChannels");
                 },
                 "Delete 2 channels",
                 [](const Configuration& c) {
                     EXPECT_FALSE(c.Channels.ChannelExists(3));
                     EXPECT_FALSE(c.Channels.ChannelExists(4));
                     // Of the four rows only 3 and 4 are deleted: 9 is free and the VFO is kept,
                     // hence "2 channels".
                     EXPECT_TRUE(c.Channels.ChannelInUse(kPositionVfo));
                 },
                 {3, 4, 9, kPositionVfo}},
        BulkCase{"DeleteKey",
                 {5, 6, 7},
                 [](ChannelBulkTest& fixture) {
                     fixture.answers()->queueAnswer(PromptAnswer::Ok);
                     // The Delete key on the grid reaches the same command as the menu item.
                     QTest::keyClick(fixture.window->grid(0), Qt::Key_Delete);
                 },
                 "Delete 3 channels",
                 [](const Configuration& c) {
                     // Rows 5, 6 and 7 (blank, DELTA, bravo) are deleted; FOX stays at row 8.
                     EXPECT_EQ(Names(c),
                               (std::vector<std::string>{"KILO", "ECHO", "alpha", "<free>",
                                                         "<free>", "<free>", "FOX", "<free>"}));
                     // The priority channel named a deleted channel; the emergency one did too.
                     EXPECT_EQ(c.Scan.priority1Channel, 2);
                     EXPECT_EQ(c.Alert.emergencyChannel, 2);
                 },
                 {5, 6, 7}},
        BulkCase{"MoveUpFromTheContextMenu",
                 {5, 6},
                 [](ChannelBulkTest& fixture) { fixture.triggerContext(6, "GridMoveUp"); },
                 "Move channels up",
                 [](const Configuration& c) {
                     // Blank and DELTA each move up one and alpha, from row 4, drops below them to
                     // row 6; the selection follows to rows 4 and 5.
                     EXPECT_EQ(Names(c),
                               (std::vector<std::string>{"KILO", "ECHO", "", "DELTA", "alpha",
                                                         "bravo", "FOX", "<free>"}));
                     // Priority 1 named row 5 (""), now at row 4; the emergency channel stays.
                     EXPECT_EQ(c.Scan.priority1Channel, 4);
                     EXPECT_EQ(c.Alert.emergencyChannel, 7);
                 },
                 {4, 5}},
        BulkCase{"MoveDownFromTheEditMenu",
                 {7, 8},
                 [](ChannelBulkTest& fixture) { fixture.triggerMenu("MnuMoveDown"); },
                 "Move channels down",
                 [](const Configuration& c) {
                     EXPECT_EQ(NameAt(c, 7), "<free>");
                     EXPECT_EQ(NameAt(c, 8), "bravo");
                     EXPECT_EQ(NameAt(c, 9), "FOX");
                     // The emergency channel was bravo at row 7 and follows it to row 8.
                     EXPECT_EQ(c.Alert.emergencyChannel, 8);
                 },
                 {8, 9}},
        BulkCase{"InsertFreeSlot",
                 {4},
                 [](ChannelBulkTest& fixture) { fixture.triggerContext(4, "GridInsertSlot"); },
                 "Insert free slot at channel 3",
                 [](const Configuration& c) {
                     // Rows 4 to 8 each shift down one to 5 to 9, so both references shift by one:
                     // priority 5 to 6, emergency 7 to 8.
                     EXPECT_EQ(Names(c),
                               (std::vector<std::string>{"KILO", "ECHO", "<free>", "alpha", "",
                                                         "DELTA", "bravo", "FOX"}));
                     EXPECT_EQ(c.Scan.priority1Channel, 6);
                     EXPECT_EQ(c.Alert.emergencyChannel, 8);
                 },
                 {4}},
        BulkCase{"SortByFrequency",
                 {2, 3, 4, 5, 6, 7, 8, kPositionPA},
                 [](ChannelBulkTest& fixture) { fixture.triggerMenu("MnuSortByFrequency"); },
                 "Sort 7 channels by frequency",
                 [](const Configuration& c) {
                     // Ascending: DELTA 400.000, ECHO 400.125, blank 410.000, alpha 430.000, FOX
                     // 435.000, KILO 445.000, bravo 460.125.
                     EXPECT_EQ(Names(c),
                               (std::vector<std::string>{"DELTA", "ECHO", "", "alpha", "FOX",
                                                         "KILO", "bravo", "<free>"}));
                     EXPECT_EQ(NameAt(c, kPositionPA), "PA");
                     // References are checked by name because both records moved: the blank name
                     // to row 4, bravo to row 8.
                     EXPECT_EQ(NameAt(c, c.Scan.priority1Channel), "");
                     EXPECT_EQ(NameAt(c, c.Alert.emergencyChannel), "bravo");
                 },
                 {2, 3, 4, 5, 6, 7, 8, kPositionPA}},
        BulkCase{"SortByNameFromTheContextMenu",
                 {2, 3, 4, 5},
                 [](ChannelBulkTest& fixture) { fixture.triggerContext(2, "GridSortByName"); },
                 "Sort 4 channels by name",
                 [](const Configuration& c) {
                     // KILO, ECHO, alpha and blank become alpha, ECHO, KILO, blank: letters
                     // compare regardless of case and the blank name ends last.
                     EXPECT_EQ(Names(c),
                               (std::vector<std::string>{"alpha", "ECHO", "KILO", "", "DELTA",
                                                         "bravo", "FOX", "<free>"}));
                 },
                 {2, 3, 4, 5}},
        BulkCase{"SetPower",
                 {2, 3, 4, 10},
                 [](ChannelBulkTest& fixture) {
                     // The handler given to NextModal drives the dialog the command opens: field 0
                     // with power item 2, then OK.
                     test::NextModal answer([](QWidget* dialog) {
                         SetCombo(dialog, "FieldList", 0);
                         SetCombo(dialog, "PowerList", 2);
                         Press(dialog, "CommandOK");
                     });
                     fixture.triggerMenu("MnuSetField");
                 },
                 "Set power on 3 channels",
                 [](const Configuration& c) {
                     // Rows 2, 3 and 4 held power 0, 1 and 2; all now hold 2. Row 10 is free and
                     // stays absent, so the edit counts 3 channels.
                     for (int row : {2, 3, 4}) {
                         EXPECT_EQ(c.Channels.find(row)->TxPower, 2) << row;
                     }
                     // Row 5 was not selected and keeps its power 0.
                     EXPECT_EQ(c.Channels.find(5)->TxPower, 0);
                     EXPECT_FALSE(c.Channels.ChannelExists(10));
                 },
                 {2, 3, 4, 10}},
        BulkCase{"SetDecodeToneDcs",
                 {6, 7},
                 [](ChannelBulkTest& fixture) {
                     test::NextModal answer([](QWidget* dialog) {
                         // Field item 3 with tone type 2 and DCS item 19, inverted.
                         SetCombo(dialog, "FieldList", 3);
                         SetCombo(dialog, "DecodeToneTypeList", 2);
                         SetCombo(dialog, "DecodeDcsList", 19);
                         dialog->findChild<QCheckBox*>(QStringLiteral("DecodeInvertedBox"))
                             ->setChecked(true);
                         Press(dialog, "CommandOK");
                     });
                     fixture.triggerContext(6, "GridSetField");
                 },
                 "Set decode tone on 2 channels",
                 [](const Configuration& c) {
                     for (int row : {6, 7}) {
                         const ChannelRecord& r = *c.Channels.find(row);
                         EXPECT_EQ(r.DecodeToneType, 2);
                         EXPECT_EQ(r.DecodeToneDcs, 19);
                         EXPECT_EQ(r.DecodeToneInverted, 1);
                         // The squelch mode each record had stays 1, untouched by the tone change.
                         EXPECT_EQ(r.SquelchMode, 1);
                     }
                 },
                 {6, 7}},
        BulkCase{"Fill",
                 {10},
                 [](ChannelBulkTest& fixture) {
                     test::NextModal answer([](QWidget* dialog) {
                         // Twenty channels from 446.00625 MHz with the 6.25 kHz step, starting at
                         // the selected row 10.
                         SetBox(dialog, "CountBox", "20");
                         SetBox(dialog, "StartFrequencyBox", "446.00625");
                         SetCombo(dialog, "StepList", 1); // 6.25K
                         Press(dialog, "CommandOK");
                     });
                     fixture.triggerMenu("MnuFillChannels");
                 },
                 "Fill 20 channels",
                 [](const Configuration& c) {
                     EXPECT_EQ(c.Channels.find(10)->RxFrequency.value(), "044600625");
                     // The last made, row 29, is 446.00625 + 19 × 0.00625 = 446.12500 MHz; row 30
                     // is not made.
                     EXPECT_EQ(c.Channels.find(29)->RxFrequency.value(), "044612500");
                     EXPECT_FALSE(c.Channels.ChannelExists(30));
                     EXPECT_EQ(c.Channels.find(29)->StepIndex, 1);
                 },
                 [] {
                     // The rows the fill made, 10 to 29, end up selected.
                     std::vector<int> rows;
                     for (int row = 10; row < 30; ++row) {
                         rows.push_back(row);
                     }
                     return rows;
                 }()}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChannelBulkTest, RefusalsChangeNothingAndSayWhy) {
    const EditState before = CurrentEditState(m_context->workspace);
    // Row 1 is channel 0, so the selection cannot move up; moving down stays allowed.
    grid->selectGridRows({1, 2});
    EXPECT_FALSE(contextEnabled(2, "GridMoveUp"));
    EXPECT_TRUE(contextEnabled(2, "GridMoveDown"));
    // The menu command still runs on a refused selection and says why in the status bar.
    triggerMenu("MnuMoveUp");
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("The selection already starts at channel 0."));

    // PA in the selection blocks moving down.
    grid->selectGridRows({8, kPositionPA});
    EXPECT_FALSE(contextEnabled(8, "GridMoveDown"));
    triggerMenu("MnuMoveDown");
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("Only channels 0-199 can be moved; PA, PB and the VFO keep their "
                             "rows."));

    // Row 20 (channel 19) is free: insert, set field and sort by name are disabled, and fill is
    // allowed.
    grid->selectGridRows({20});
    EXPECT_FALSE(contextEnabled(20, "GridInsertSlot"));
    EXPECT_FALSE(contextEnabled(20, "GridSetField"));
    EXPECT_FALSE(contextEnabled(20, "GridSortByName"));
    EXPECT_TRUE(contextEnabled(20, "GridFillChannels"));
    triggerMenu("MnuInsertSlot");
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Channel 19 is free already."));

    // Only the VFO selected: nothing to delete, and no question.
    grid->selectGridRows({kPositionVfo, 150});
    // With only the VFO and a free row there is nothing to delete, and the delete command asks
    // nothing.
    EXPECT_FALSE(contextEnabled(kPositionVfo, "GridDelete"));
    triggerMenu("MnuDeleteChannels");
    EXPECT_TRUE(prompter->asked().empty());

    // Already in order: nothing is kept.
    grid->selectGridRows({3, 4});
    // ECHO (400.125) at row 3 already comes before alpha (430.000) at row 4, so the sort keeps
    // nothing.
    triggerMenu("MnuSortByFrequency");
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("The channels are in that order already."));

    // A delete the user cancels.
    grid->selectGridRows({2, 3});
    // The queued Cancel answers the question, and the delete makes no edit.
    prompter->queueAnswer(PromptAnswer::Cancel);
    triggerMenu("MnuDeleteChannels");
    ASSERT_EQ(prompter->asked().size(), 1u);
    // The question counts only the two rows that hold channels.
    EXPECT_EQ(prompter->asked()[0].text, QStringLiteral("Delete 2 channels?"));

    // The dialogs' Cancel.
    {
        // Each dialog is closed with its own Cancel button.
        test::NextModal answer([](QWidget* dialog) { Press(dialog, "CommandCancel"); });
        triggerMenu("MnuSetField");
    }
    {
        test::NextModal answer([](QWidget* dialog) { Press(dialog, "CommandCancel"); });
        triggerMenu("MnuFillChannels");
    }
    // None of the refused or cancelled commands above left an edit or changed the configuration.
    EXPECT_EQ(history().stack().count(), 0);
    EXPECT_TRUE(SameEditState(CurrentEditState(m_context->workspace), before));
}

// The fill dialog keeps what does not make a fill to itself: it says why and stays open, and
// a fill that runs out of band says how many channels it made.
TEST_F(ChannelBulkTest, FillTellsWhatItCouldNotMake) {
    // Row 100 is channel 99, so the dialog starts from it and offers the 101 channels up to 199.
    grid->selectGridRows({100});
    {
        test::NextModal answer([this](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("FirstChannelBox"))->text(),
                      QStringLiteral("99"));
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("CountBox"))->text(),
                      QStringLiteral("101"));
            // Letters do not get into the number boxes.
            SetBox(dialog, "CountBox", "1x2");
            // The box drops the letter and keeps the digits "12".
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("CountBox"))->text(),
                      QStringLiteral("12"));
            // Channel 250 is refused; the dialog stays open for another try.
            SetBox(dialog, "FirstChannelBox", "250");
            Press(dialog, "CommandOK");
            ASSERT_TRUE(dialog->isVisible());
            SetBox(dialog, "FirstChannelBox", "99");
            // 395 MHz is below the band's 400 MHz start and refused the same way.
            SetBox(dialog, "StartFrequencyBox", "395");
            Press(dialog, "CommandOK");
            ASSERT_TRUE(dialog->isVisible());
            // From 489.98 MHz in 5 kHz steps the band allows 489.980, 489.985, 489.990 and
            // 489.995, so only 4 of the 12 channels are made.
            SetBox(dialog, "StartFrequencyBox", "489.98");
            SetCombo(dialog, "StepList", 0); // 5K
            Press(dialog, "CommandOK");
        });
        triggerMenu("MnuFillChannels");
    }
    // Both refusals and the shortened fill each asked the user once.
    const auto& asked = prompter->asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text,
              QStringLiteral("First channel: \"250\" is not a channel from 0 to 199."));
    EXPECT_EQ(asked[1].text, QStringLiteral("Start frequency: 395 MHz is outside the receive "
                                            "band 400.00000-489.99500 MHz."));
    EXPECT_EQ(asked[2].text, QStringLiteral("4 of 12 channels were made: the receive band ends "
                                            "at 489.99500 MHz."));
    EXPECT_EQ(history().undoText(), QStringLiteral("&Undo Fill 4 channels"));
    // The fourth channel, row 103, holds the band's top, 489.995 MHz.
    EXPECT_EQ(working().Channels.find(103)->RxFrequency.value(), "048999500");
}

// The edit names follow the language, like every other edit's.
TEST_F(ChannelBulkTest, EditNamesInEveryLanguage) {
    grid->selectGridRows({2, 3});
    {
        test::NextModal answer([](QWidget* dialog) {
            // Field item 5 sets scan skip on the two selected channels.
            SetCombo(dialog, "FieldList", 5);
            dialog->findChild<QCheckBox*>(QStringLiteral("ScanSkipBox"))->setChecked(true);
            Press(dialog, "CommandOK");
        });
        triggerMenu("MnuSetField");
    }
    EXPECT_EQ(window->action(QStringLiteral("MnuSetField"))->text(),
              QStringLiteral("&Set Field..."));
    // Switching language renames both the existing undo entry and the menu actions.
    window->changeLanguage(2);
    EXPECT_EQ(history().undoText(), QString::fromUtf8("撤销(&U) 设置 2 个信道的扫描跳过"));
    EXPECT_EQ(window->action(QStringLiteral("MnuSetField"))->text(),
              QString::fromUtf8("批量设置(&S)..."));
    window->changeLanguage(3);
    EXPECT_EQ(history().undoText(), QString::fromUtf8("復原(&U) 設定 2 個頻道的掃描跳過"));
}

// A right click inside the selection keeps it for the menu; outside it selects the row.
TEST_F(ChannelBulkTest, TheContextMenuActsOnTheSelection) {
    window->show();
    // Waiting for exposure makes the grid's cell rectangles valid before the clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    grid->selectGridRows({3, 4, 5});
    // A mouse context menu event at the centre of the cell's third column; every grid context menu
    // found afterwards is closed, so none is left open into the next click.
    const auto rightClick = [this](int row) {
        const QRect cell = grid->visualRect(window->channelModel()->indexAt(row, 2));
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                                grid->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(grid->viewport(), &event);
        for (QMenu* shown : window->findChildren<QMenu*>(QStringLiteral("GridContextMenu"))) {
            shown->close();
        }
    };
    // Row 4 lies inside the selection: the selection stays and row 4 becomes current.
    rightClick(4);
    EXPECT_EQ(grid->selectedGridRows(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(grid->currentGridRow(), 4);
    // The menu built for row 4 counts all three selected channels.
    std::unique_ptr<QMenu> menu(window->gridContextMenu(4, nullptr));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("GridDelete"))->text(),
              QStringLiteral("&Delete 3 Channels"));
    // Row 8 lies outside the selection, so it alone becomes selected.
    rightClick(8);
    EXPECT_EQ(grid->selectedGridRows(), std::vector<int>{8});
    window->hide();
}

} // namespace
} // namespace kpt740
