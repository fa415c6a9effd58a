/*
 * Tests the channel grid of the main window: how ChannelGridModel lays out and formats the working
 * configuration's channels, and how ChannelGridView's keys, mouse, context menu and frozen label
 * column act on them. Most tests edit the ChannelTable directly through put(), which then redraws
 * the grid with ShowListByData, and read the shown text back through cellText. RecordingMainWindow
 * records channel dialog requests in channelDialogs, where each test checks them. The test
 * prompter records the messages shown and gives back queued answers. Grid rows are numbered by
 * channel position, and row 0 of cellText gives the header texts.
 */
#include "AppTestSupport.h"
#include "app/StartUp.h"
#include "features/channels/ChannelGridModel.h"
#include "features/channels/ChannelGridView.h"
#include "ui/Localisation.h"

#include <QAction>
#include <QBrush>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <memory>

namespace kpt740 {
namespace {

// An in-use channel whose receive value 040012500 the grid shows as 400.12500; its offset moves
// the transmit frequency by 5 MHz either way in CellRules.
ChannelRecord Channel(int position) {
    ChannelRecord r = BlankChannel(position);
    r.InUse = 1;
    r.RxFrequency = "040012500";
    r.Offset = "000500000";
    r.Name = "HOME";
    return r;
}

class ChannelGridTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        m_context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*m_context);
        // The model and grid pointers belong to the window, so they are valid only until TearDown
        // resets it.
        window = std::make_unique<test::RecordingMainWindow>(*m_context);
        model = window->channelModel();
        grid = window->grid(0);
    }
    void TearDown() override {
        window.reset();
        m_context.reset();
        test::AppTest::TearDown();
    }
    ChannelTable& table() { return m_context->workspace.working.Channels; }
    // Edits go straight to the table, so the grid shows them only after the full redraw that
    // follows.
    void put(const ChannelRecord& record) {
        table().put(record);
        window->ShowListByData();
    }
    QString cell(int row, int column) const { return model->cellText(row, column); }
    // Makes column 1 of the row current before the key, since the clipboard keys act on the
    // current row; Control alone is the default modifier.
    void key(int row, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        grid->setCurrentCell(row, 1);
        QTest::keyClick(grid, k, modifiers);
    }

    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<test::RecordingMainWindow> window;
    ChannelGridModel* model = nullptr;
    ChannelGridView* grid = nullptr;
};

TEST_F(ChannelGridTest, ANewConfigurationShowsOnlyTheVfoRow) {
    // 203 rows and 12 columns: rows 1 to 202 are blank in a new configuration, and row 203, the
    // VFO row, is filled from the start.
    EXPECT_EQ(model->rowCount(), 203);
    EXPECT_EQ(model->columnCount(), 12);
    for (int row = 1; row <= 202; ++row) {
        for (int column = 1; column <= 11; ++column) {
            ASSERT_EQ(cell(row, column), QString()) << row << "," << column;
        }
    }
    EXPECT_EQ(cell(203, 0), QStringLiteral("VFO"));
    EXPECT_EQ(cell(203, 1), QStringLiteral("445.00000"));
    EXPECT_EQ(cell(203, 2), QStringLiteral("445.00000"));
    EXPECT_EQ(cell(203, 5), QStringLiteral("25K"));
    EXPECT_EQ(cell(203, 7), QStringLiteral("E1204"));
    EXPECT_EQ(cell(203, 8), QStringLiteral("E1206"));
    EXPECT_EQ(cell(203, 9), QStringLiteral("E1206"));
    EXPECT_EQ(cell(203, 10), QStringLiteral("E1206"));
}

TEST_F(ChannelGridTest, HeadersLabelsAndLook) {
    // Row 0 of cellText gives header texts; a two-line header is joined by a newline, and column
    // 11 has none.
    EXPECT_EQ(cell(0, 0), QStringLiteral("E3006"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("E1101"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("E1140"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("E1108"));
    EXPECT_EQ(cell(0, 8), QStringLiteral("E1107\nE1112"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("E1107\nE1113"));
    EXPECT_EQ(cell(0, 11), QString());
    // headerData gives the same header text as row 0 of cellText.
    EXPECT_EQ(model->headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("E1110"));

    // Labels count from 0, so row 1 is labelled 0 and row 200 is 199; rows 201 to 203 carry fixed
    // names.
    const std::vector<std::pair<int, QString>> labels{{1, "0"},    {2, "1"},    {200, "199"},
                                                      {201, "PA"}, {202, "PB"}, {203, "VFO"}};
    for (const auto& [row, label] : labels) {
        EXPECT_EQ(cell(row, 0), label) << row;
    }

    auto color = [&](int row, int column, int role) {
        return model->data(model->indexAt(row, column), role).value<QBrush>().color();
    };
    // Row 2 has a tinted background from column 1 to column 11, while its label cell and row 3
    // return no background role at all.
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 155));
    EXPECT_EQ(color(1, 0, Qt::ForegroundRole), QColor(0, 0, 255));
    EXPECT_EQ(color(2, 1, Qt::BackgroundRole), QColor(250, 250, 240));
    EXPECT_EQ(color(2, 11, Qt::BackgroundRole), QColor(250, 250, 240));
    EXPECT_FALSE(model->data(model->indexAt(2, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->data(model->indexAt(3, 1), Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->data(model->indexAt(5, 4), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);

    // Widths are given in twips and converted for the grid's screen; column 6 is hidden.
    EXPECT_EQ(grid->columnWidth(0), TwipsToPixels(grid, 600));
    EXPECT_EQ(grid->columnWidth(5), TwipsToPixels(grid, 1500));
    EXPECT_EQ(grid->columnWidth(7), TwipsToPixels(grid, 1200));
    EXPECT_EQ(grid->columnWidth(8), TwipsToPixels(grid, 1400));
    EXPECT_TRUE(grid->isColumnHidden(6));
    EXPECT_EQ(grid->horizontalHeader()->height(), TwipsToPixels(grid, 500));

    // Grids 1 and 2 are formatted alike but hold nothing; grid 2 has its own header.
    const QAbstractItemModel* grid1 = window->grid(1)->model();
    const QAbstractItemModel* grid2 = window->grid(2)->model();
    // Grids 1 and 2 have their own models of fixed size, 129 by 3 and 100 by 2.
    EXPECT_EQ(grid1->rowCount(), 129);
    EXPECT_EQ(grid1->columnCount(), 3);
    EXPECT_EQ(grid2->rowCount(), 100);
    EXPECT_EQ(grid2->columnCount(), 2);
    EXPECT_EQ(grid2->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    EXPECT_EQ(grid2->headerData(1, Qt::Horizontal).toString(), QStringLiteral("E1101"));
    EXPECT_EQ(grid2->data(grid2->index(1, 1), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(250, 250, 240));
    // Grid 0 is the one shown at start.
    EXPECT_EQ(window->gridStack()->currentWidget(), grid);
}

TEST_F(ChannelGridTest, CellRules) {
    struct Case {
        const char* what;
        void (*set)(ChannelRecord&);
        int column;
        const char* shown;
    };
    // Each case changes one field of channel 5 and checks one column; e.g. ShiftDirection 1 takes
    // 400.12500 less the 5 MHz offset to 395.12500, and 2 adds it to give 405.12500. Out-of-range
    // indices such as step 40, bandwidth 5, CTCSS 51 and DCS 600 show the texts listed.
    const Case cases[] = {
        {"receive", [](ChannelRecord&) {}, 1, "400.12500"},
        {"no shift", [](ChannelRecord&) {}, 2, "400.12500"},
        {"minus shift", [](ChannelRecord& r) { r.ShiftDirection = 1; }, 2, "395.12500"},
        {"plus shift", [](ChannelRecord& r) { r.ShiftDirection = 2; }, 2, "405.12500"},
        {"name", [](ChannelRecord&) {}, 3, "HOME"},
        {"step", [](ChannelRecord& r) { r.StepIndex = 1; }, 4, "6.25K"},
        {"step outside the list", [](ChannelRecord& r) { r.StepIndex = 40; }, 4, ""},
        {"bandwidth 12.5K", [](ChannelRecord& r) { r.Bandwidth = 2; }, 5, "12.5K"},
        {"bandwidth above 2", [](ChannelRecord& r) { r.Bandwidth = 5; }, 5, "20K"},
        {"relation 1", [](ChannelRecord& r) { r.SignallingRelation = 1; }, 6, "E1203"},
        {"relation above 1", [](ChannelRecord& r) { r.SignallingRelation = 4; }, 6, "E1202"},
        {"power 1", [](ChannelRecord& r) { r.TxPower = 1; }, 7, "E1221"},
        {"power above 2", [](ChannelRecord& r) { r.TxPower = 3; }, 7, "E1204"},
        {"CTCSS decode",
         [](ChannelRecord& r) {
             r.DecodeToneType = 1;
             r.DecodeToneCtcss = 0;
         },
         8, "62.5"},
        {"CTCSS index above 50",
         [](ChannelRecord& r) {
             r.DecodeToneType = 1;
             r.DecodeToneCtcss = 51;
         },
         8, "62.5"},
        {"D023I",
         [](ChannelRecord& r) {
             r.DecodeToneType = 2;
             r.DecodeToneDcs = 19;
             r.DecodeToneInverted = 1;
         },
         8, "D023I"},
        {"DCS code above 511",
         [](ChannelRecord& r) {
             r.EncodeToneType = 2;
             r.EncodeToneDcs = 600;
         },
         9, "D000N"},
        {"no tone", [](ChannelRecord& r) { r.EncodeToneType = 7; }, 9, "E1206"},
        {"DTMF M1",
         [](ChannelRecord& r) {
             r.Signalling = 1;
             r.DtmfCode = 0;
         },
         10, "DTMF M1"},
        {"2tone 3",
         [](ChannelRecord& r) {
             r.Signalling = 2;
             r.TwoToneEntry = 3;
         },
         10, "2tone 3"},
        {"5tone 12",
         [](ChannelRecord& r) {
             r.Signalling = 3;
             r.FiveToneEntry = 12;
         },
         10, "5tone 12"},
        {"no signalling", [](ChannelRecord& r) { r.Signalling = 9; }, 10, "E1206"},
    };
    // Each pass builds channel 5 afresh and replaces it, so no case keeps a field another case
    // set.
    for (const Case& c : cases) {
        ChannelRecord record = Channel(5);
        c.set(record);
        put(record);
        EXPECT_EQ(cell(5, c.column), QString::fromLatin1(c.shown)) << c.what;
        // Clamping changes only what is shown.
        EXPECT_TRUE(SameMembers(*table().find(5), record)) << c.what;
    }
    // Position 5 is labelled 4, and column 11 stays empty.
    EXPECT_EQ(cell(5, 0), QStringLiteral("4"));
    EXPECT_EQ(cell(5, 11), QString());
}

TEST_F(ChannelGridTest, RedrawsAreAModelResetOrOneRow) {
    put(Channel(10));
    // The spies are attached after the first put, so they count only the redraws below; a full
    // redraw is one reset and no dataChanged.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    window->ShowListByData();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(changes.count(), 0);

    // A rename in the table alone leaves the cell's text as it was until the row is redrawn.
    table().find(10)->Name = "AWAY";
    EXPECT_EQ(cell(10, 3), QStringLiteral("HOME"));
    window->ReShowGrid(1, 10); // other grids are not redrawn
    EXPECT_EQ(cell(10, 3), QStringLiteral("HOME"));
    window->ReShowGrid(0, 10);
    EXPECT_EQ(cell(10, 3), QStringLiteral("AWAY"));
    // A one-row redraw sends a single dataChanged over columns 1 to 10 of that row, leaving out
    // the label and column 11.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model->indexAt(10, 1));
    EXPECT_EQ(changes[0][1].toModelIndex(), model->indexAt(10, 10));

    // Once the channel is deleted, the row redraw blanks its cells but keeps the label 9 for
    // position 10.
    table().DeleteChannel(10);
    window->ReShowGrid(0, 10);
    EXPECT_EQ(cell(10, 1), QString());
    EXPECT_EQ(cell(10, 0), QStringLiteral("9"));
}

TEST_F(ChannelGridTest, ABadFrequencyIsReportedAfterTheRedraw) {
    // With an X in the frequency the redraw shows one message, and the cell shows 400.
    ChannelRecord record = Channel(3);
    record.RxFrequency = "04X012500";
    put(record);
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, QStringLiteral("Not IsNumeric"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("400"));
}

TEST_F(ChannelGridTest, ClipboardKeys) {
    put(Channel(2));
    ChannelRecord other = Channel(4);
    other.Name = "FOUR";
    put(other);

    // Ctrl+V before any copy does nothing.
    key(6, Qt::Key_V);
    EXPECT_FALSE(table().ChannelExists(6));
    EXPECT_EQ(cell(6, 3), QString());

    // Other modifier combinations are not the channel keys.
    key(2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    key(2, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    // Index 0 of clipboardFilled is the flag these keys set; neither combination set it or removed
    // channel 2.
    EXPECT_FALSE(m_context->workspace.clipboardFilled[0]);
    EXPECT_TRUE(table().ChannelExists(2));

    // Copy, then paste into an empty row.
    key(2, Qt::Key_C);
    EXPECT_TRUE(m_context->workspace.clipboardFilled[0]);
    // Pasting into empty row 6 creates a channel at position 6, labelled 5, with channel 2's data,
    // keeps channel 2, and marks the workspace modified.
    key(6, Qt::Key_V);
    EXPECT_TRUE(table().ChannelExists(2));
    ASSERT_TRUE(table().ChannelExists(6));
    EXPECT_EQ(cell(6, 3), QStringLiteral("HOME"));
    EXPECT_EQ(cell(6, 0), QStringLiteral("5"));
    EXPECT_TRUE(m_context->workspace.IsModified());

    // Cut empties the row at once.
    key(4, Qt::Key_X);
    EXPECT_FALSE(table().ChannelExists(4));
    EXPECT_EQ(cell(4, 1), QString());
    // The cut channel stays in the clipboard, so it can be pasted at position 8.
    key(8, Qt::Key_V);
    EXPECT_EQ(cell(8, 3), QStringLiteral("FOUR"));

    // Cutting an empty row and pasting it on a channel deletes that channel.
    key(50, Qt::Key_X);
    key(2, Qt::Key_V);
    EXPECT_FALSE(table().ChannelExists(2));
    EXPECT_EQ(cell(2, 1), QString());

    // A new configuration clears the flag.
    key(6, Qt::Key_C);
    // NewConfiguration clears the flag, so the paste after it creates nothing although a copy was
    // made.
    m_context->workspace.NewConfiguration();
    window->ShowListByData();
    key(9, Qt::Key_V);
    EXPECT_FALSE(table().ChannelExists(9));
}

TEST_F(ChannelGridTest, TheVfoRowCannotBeCutDeletedOrPastedEmpty) {
    // A copy of the VFO record, so the check below can prove no attempt changed any member.
    const ChannelRecord vfo = *table().find(kPositionVfo);
    // Cut on the VFO row leaves the clipboard empty, Delete does nothing and asks nothing, and
    // pasting an empty entry is refused; the refusals go to the status bar, not to a message box.
    key(kPositionVfo, Qt::Key_X);
    EXPECT_FALSE(m_context->workspace.clipboardFilled[0]);
    key(kPositionVfo, Qt::Key_Delete, Qt::NoModifier);
    key(50, Qt::Key_X); // an empty clipboard
    key(kPositionVfo, Qt::Key_V);
    ASSERT_TRUE(table().ChannelInUse(kPositionVfo));
    EXPECT_TRUE(SameMembers(*table().find(kPositionVfo), vfo));
    EXPECT_EQ(cell(kPositionVfo, 1), QStringLiteral("445.00000"));
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_FALSE(window->statusBar()->currentMessage().isEmpty());
}

TEST_F(ChannelGridTest, RemovingAChannelRepairsScanAndAlertReferences) {
    put(Channel(3));
    put(Channel(8));
    put(Channel(12));
    auto& working = m_context->workspace.working;
    // Scan and alert settings refer to channels by position, so removals must repair them.
    working.Scan.priority1Channel = 8;
    working.Scan.priority2Channel = 12;
    working.Alert.emergencyChannel = 8;

    key(8, Qt::Key_X);
    // After 8 is cut, both references to it point at 3, a channel still in use, and the reference
    // to 12 is kept.
    EXPECT_EQ(working.Scan.priority1Channel, 3);
    EXPECT_EQ(working.Alert.emergencyChannel, 3);
    EXPECT_EQ(working.Scan.priority2Channel, 12);

    // Pasting the copied empty row over 12 removes that channel and moves its reference to 3 as
    // well.
    key(60, Qt::Key_C); // copies an empty row
    key(12, Qt::Key_V);
    EXPECT_FALSE(table().ChannelExists(12));
    EXPECT_EQ(working.Scan.priority2Channel, 3);

    // Delete asks first: Cancel keeps channel 3, Ok removes it, and with 3 gone in this setup the
    // references to it become 0.
    prompter->queueAnswer(PromptAnswer::Cancel);
    key(3, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(table().ChannelExists(3));
    prompter->queueAnswer(PromptAnswer::Ok);
    key(3, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_FALSE(table().ChannelExists(3));
    EXPECT_EQ(working.Scan.priority1Channel, 0);
    EXPECT_EQ(working.Alert.emergencyChannel, 0);
    ASSERT_EQ(prompter->asked().size(), 2u);
    // The question names the channel by its label, so position 3 is asked about as channel 2.
    EXPECT_EQ(prompter->asked()[1].text, QStringLiteral("Delete channel 2?"));
}

TEST_F(ChannelGridTest, ContextMenuOffersWhatTheRowAllows) {
    put(Channel(5));
    // Menu actions are found by object name among the menu's children.
    const auto actionOf = [](QMenu* menu, const char* name) {
        return menu->findChild<QAction*>(QString::fromLatin1(name));
    };
    const auto enabled = [&](int row) {
        // The test owns each menu through unique_ptr, which deletes it after each check.
        std::unique_ptr<QMenu> menu(window->gridContextMenu(row, nullptr));
        QStringList on;
        for (const char* name : {"GridEdit", "GridCopy", "GridCut", "GridPaste", "GridDelete"}) {
            QAction* item = actionOf(menu.get(), name);
            if (item == nullptr) {
                ADD_FAILURE() << "no " << name;
            } else if (item->isEnabled()) {
                on << QString::fromLatin1(name);
            }
        }
        return on.join(QLatin1Char(' '));
    };
    // With the clipboard empty, a channel row allows everything but Paste, the VFO row allows only
    // Edit and Copy, and an empty row allows Edit, Copy and Cut but not Delete.
    EXPECT_EQ(enabled(5), QStringLiteral("GridEdit GridCopy GridCut GridDelete"));
    EXPECT_EQ(enabled(kPositionVfo), QStringLiteral("GridEdit GridCopy"));
    EXPECT_EQ(enabled(7), QStringLiteral("GridEdit GridCopy GridCut"));

    // The menu's commands act on its row.
    std::unique_ptr<QMenu> menu(window->gridContextMenu(5, nullptr));
    // Copy from row 5's menu, then Paste from row 7's, puts channel 5's data on row 7; with the
    // clipboard now filled, the VFO menu enables Paste too.
    actionOf(menu.get(), "GridCopy")->trigger();
    menu.reset(window->gridContextMenu(7, nullptr));
    actionOf(menu.get(), "GridPaste")->trigger();
    EXPECT_EQ(cell(7, 3), QStringLiteral("HOME"));
    EXPECT_EQ(enabled(kPositionVfo), QStringLiteral("GridEdit GridCopy GridPaste"));
    menu.reset(window->gridContextMenu(7, nullptr));
    // Edit asks for the channel dialog of its own row, which RecordingMainWindow records.
    actionOf(menu.get(), "GridEdit")->trigger();
    EXPECT_EQ(window->channelDialogs, std::vector<int>{7});

    // The menu opens on the row under the pointer.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy asked(grid, &ChannelGridView::contextMenuRequested);
    const QRect row5 = grid->visualRect(model->indexAt(5, 2));
    // A mouse context-menu event at row 5's centre goes to the viewport, which reports row 5
    // through the signal and makes it the current row.
    QContextMenuEvent event(QContextMenuEvent::Mouse, row5.center(),
                            grid->viewport()->mapToGlobal(row5.center()));
    QCoreApplication::sendEvent(grid->viewport(), &event);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toInt(), 5);
    EXPECT_EQ(grid->currentGridRow(), 5);
    // The menu opened by the event is found by its object name and closed before the window is
    // hidden.
    for (QMenu* shown : window->findChildren<QMenu*>(QStringLiteral("GridContextMenu"))) {
        shown->close();
    }
    window->hide();
}

TEST_F(ChannelGridTest, OpeningAConfigurationEmptiesTheClipboard) {
    put(Channel(2));
    key(2, Qt::Key_C);
    // Saving and then loading the data file clears the flag set by the copy, so pasting at 9
    // afterwards creates nothing.
    std::filesystem::create_directories(userFolder());
    const auto file = userFolder() / "site.dat";
    m_context->workspace.ConfigFileName = file.string();
    ASSERT_TRUE(m_context->workspace.SaveDataFile());
    ASSERT_TRUE(m_context->workspace.LoadDataFile());
    window->ShowListByData();
    key(9, Qt::Key_V);
    EXPECT_FALSE(table().ChannelExists(9));
}

TEST_F(ChannelGridTest, DoubleClickAndEnterOpenTheChannelOfTheRow) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QModelIndex row5 = model->indexAt(5, 1);
    // The row is scrolled into view so that its rect lies inside the viewport.
    grid->scrollTo(row5);
    // A real double-click starts with a press, which the item view needs to see.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row5).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row5).center());
    ASSERT_EQ(window->channelDialogs, std::vector<int>{5});
    // The double-click also stores its row and column as the selected cell.
    EXPECT_EQ(m_context->selectedRow, 5);
    EXPECT_EQ(m_context->selectedColumn, 1);
    EXPECT_EQ(cell(5, 0), QStringLiteral("4"));

    // The label column does nothing.
    const QModelIndex label = model->indexAt(6, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(label).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(label).center());
    EXPECT_EQ(window->channelDialogs.size(), 1u);

    // Return and keypad Enter open the current row's channel except on the label column: row 12 at
    // column 0 adds nothing, and selectedColumn keeps 2 from the last cell opened.
    grid->setCurrentCell(7, 3);
    QTest::keyClick(grid, Qt::Key_Return);
    grid->setCurrentCell(9, 2);
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    grid->setCurrentCell(12, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(window->channelDialogs, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(m_context->selectedColumn, 2);

    // Edit > Channel acts like a double-click on the current cell.
    grid->setCurrentCell(201, 4);
    window->action(QStringLiteral("MnuChannel"))->trigger();
    EXPECT_EQ(window->channelDialogs.back(), 201);
    window->hide();
}

// The label column is a second view laid over the grid's first column: it stays when the grid
// scrolls sideways, follows it up and down, and shares its current cell and context menu.
TEST_F(ChannelGridTest, TheLabelColumnStaysWhenTheGridScrollsSideways) {
    // Channel 46 gives a row far enough down to need vertical scrolling, and the small window
    // makes the columns wider than the grid.
    put(Channel(46));
    window->resize(520, 360);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The frozen view is a child named FrozenColumn that shares the grid's model and selection
    // model, shows only column 0, and matches the grid's width, row heights and header height.
    auto* frozen = grid->findChild<QTableView*>(QStringLiteral("FrozenColumn"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->model(), grid->model());
    EXPECT_EQ(frozen->selectionModel(), grid->selectionModel());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    for (int column = 1; column < model->columnCount(); ++column) {
        EXPECT_TRUE(frozen->isColumnHidden(column)) << column;
    }
    EXPECT_EQ(frozen->width(), grid->columnWidth(0));
    EXPECT_EQ(frozen->rowHeight(45), grid->rowHeight(45));
    EXPECT_EQ(frozen->horizontalHeader()->height(), grid->horizontalHeader()->height());

    QScrollBar* sideways = grid->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the grid must be narrower than its columns";
    sideways->setValue(sideways->maximum());
    // The grid's own label column has scrolled away; the frozen one stands at the cells' left.
    EXPECT_LT(grid->columnViewportPosition(0) + grid->columnWidth(0), 0);
    EXPECT_EQ(frozen->geometry().left(), grid->viewport()->geometry().left());
    EXPECT_EQ(frozen->geometry().bottom(), grid->viewport()->geometry().bottom());

    // Up and down, both ways round, row for row.
    grid->verticalScrollBar()->setValue(100);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 100);
    EXPECT_EQ(frozen->rowAt(0), grid->rowAt(0));
    frozen->verticalScrollBar()->setValue(30);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 30);
    const QModelIndex label46 = model->indexAt(46, 0);
    EXPECT_EQ(frozen->visualRect(label46).top(), grid->visualRect(model->indexAt(46, 3)).top());

    // A click on a label makes that cell the grid's current one, where the grid stands.
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(label46).center());
    // The click makes column 0 of row 46 current without moving the sideways scroll.
    EXPECT_EQ(grid->currentGridRow(), 46);
    EXPECT_EQ(grid->currentGridColumn(), 0);
    EXPECT_EQ(sideways->value(), sideways->maximum());

    // A cell beside the label column comes out from under it.
    grid->setCurrentCell(46, 1);
    EXPECT_GE(grid->visualRect(model->indexAt(46, 1)).left(), frozen->width());
    sideways->setValue(sideways->maximum());
    grid->setCurrentCell(46, 3);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->currentGridColumn(), 1);
    EXPECT_GE(grid->visualRect(model->indexAt(46, 1)).left(), frozen->width());

    // The context menu of a label is the grid's, for that row.
    QSignalSpy asked(grid, &ChannelGridView::contextMenuRequested);
    // A context menu over a label in the frozen view comes out through the grid's signal, with
    // that label's row.
    const QModelIndex label40 = model->indexAt(40, 0);
    const QPoint at = frozen->visualRect(label40).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, frozen->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(frozen->viewport(), &event);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toInt(), 40);
    for (QMenu* shown : window->findChildren<QMenu*>(QStringLiteral("GridContextMenu"))) {
        shown->close();
    }
    window->hide();
}

} // namespace
} // namespace kpt740
