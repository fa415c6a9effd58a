/*
 * Tests the main window end to end through GoogleTest and QTest. The fixture first builds an
 * AppContext and runs the start-up sequence. It then opens a RecordingMainWindow, which appends
 * the name of each command hook it reaches to `calls`, so tests can check what a click, key or
 * action led to. The tests cover the title, the tree, the menus, the toolbar, the splitter limits,
 * the bar toggles, the placement kept in the settings file, the close prompts, help, language
 * switching and the font. Every test shares the fixture's `context` and `window`, and the window
 * is always destroyed before the context it was built from.
 */
#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "app/HelpWindow.h"
#include "app/StartUp.h"
#include "app/TreeSplitter.h"
#include "features/channels/ChannelGridModel.h"
#include "features/channels/ChannelGridView.h"
#include "ui/Localisation.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <tuple>

namespace kpt740 {
namespace {

using test::TestText;

// Fixture that owns the application context and at most one main window at a time; each test
// starts from a context that has already run the start-up sequence.
class MainWindowTest : public test::AppTest {
protected:
    // The base setup comes first because the context is built from its environment(), and the
    // start-up sequence runs before any window exists, so every window is constructed from a
    // started context.
    void SetUp() override {
        test::AppTest::SetUp();
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
    }
    // The window goes before the context because it was constructed from *context; the base
    // teardown runs last, after both are gone.
    void TearDown() override {
        window.reset();
        context.reset();
        test::AppTest::TearDown();
    }
    // Replaces any earlier window, sizes it before showing, and waits until it is exposed so
    // geometry, mouse clicks and keys act on a laid-out window; the returned reference stays valid
    // until the next open() or teardown.
    test::RecordingMainWindow& open(QSize size = {1000, 700}) {
        window = std::make_unique<test::RecordingMainWindow>(*context);
        window->resize(size);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    // Flattens a menu into comparable text, with separators as "-"; for example New, separator,
    // Exit gives the list New, -, Exit.
    static QStringList captions(const QList<QAction*>& actions) {
        QStringList result;
        for (const QAction* action : actions) {
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return result;
    }
    // Runs `answer` on the next modal dialog that opens; the guard fails the test when none does.
    [[nodiscard]] static std::unique_ptr<test::NextModal>
    onNextDialog(std::function<void(QWidget*)> answer) {
        return std::make_unique<test::NextModal>(std::move(answer));
    }

    std::unique_ptr<AppContext> context;
    // Set by open() or directly by the placement tests, which need to construct a window without
    // showing it or recreate it several times.
    std::unique_ptr<test::RecordingMainWindow> window;
};

TEST_F(MainWindowTest, TitleShowsTypeBandAndFile) {
    auto& w = open();
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("KPT740[KPT740:Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)]"
                             "[E2012:new.dat]"));
    // Only the workspace value changes here; the title follows it once ShowListByData rebuilds the
    // display.
    context->workspace.ConfigFileName = "C:\\data\\site1.dat";
    w.ShowListByData();
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("[E2012:C:\\data\\site1.dat]")));
}

TEST_F(MainWindowTest, TreeNodesAndWhatEachOpens) {
    auto& w = open();
    QTreeWidget* tree = w.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("KPT740"));
    EXPECT_TRUE(root->isExpanded());

    // key is the node's lookup name, caption its expected text, hook the command the click should
    // record after hiding the grid editors; nullptr marks the channel node, which switches the
    // grid instead.
    struct Node {
        const char* key;
        QString caption;
        const char* hook;
    };
    const std::vector<Node> nodes{
        {"N1", "CH", nullptr},
        {"N4", TestText(1, 5021), "openOptionDialog"},
        {"N5", TestText(1, 5023), "openDtmfDialog"},
        {"N6", TestText(1, 5024), "openTwoToneDialog"},
        {"N7", TestText(1, 5025), "openFiveToneDialog"},
        {"N10", TestText(1, 2400), "openScanDialog"},
        {"N8", TestText(1, 5804), "openCommBookDialog"},
        {"N9", TestText(1, 5028), "readEmbeddedMessage"},
    };
    // Nodes are matched to children by position, so the vector order must equal the tree order.
    ASSERT_EQ(root->childCount(), static_cast<int>(nodes.size()));
    for (int i = 0; i < root->childCount(); ++i) {
        const Node& node = nodes[static_cast<std::size_t>(i)];
        QTreeWidgetItem* item = root->child(i);
        EXPECT_EQ(item, w.treeNode(QString::fromLatin1(node.key)));
        EXPECT_EQ(item->text(0), node.caption) << node.key;

        w.calls.clear();
        // Forcing page 2 before each click lets the check tell the two kinds of node apart: a
        // dialog node leaves the stack at 2, while the channel node brings it back to page 0.
        w.gridStack()->setCurrentIndex(2);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
        QStringList expected{QStringLiteral("hideGridEditors")};
        if (node.hook != nullptr) {
            expected << QString::fromLatin1(node.hook);
            EXPECT_EQ(w.gridStack()->currentIndex(), 2) << node.key;
        } else {
            EXPECT_EQ(w.gridStack()->currentIndex(), 0) << node.key;
        }
        EXPECT_EQ(w.calls, expected) << node.key;
    }
    w.calls.clear();
    // The root node itself opens nothing; its click only hides the grid editors.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
    EXPECT_EQ(w.calls, QStringList{QStringLiteral("hideGridEditors")});
}

TEST_F(MainWindowTest, MenusItemsShortcutsAndHiddenItems) {
    auto& w = open();
    QStringList titles;
    for (QAction* menu : w.menuBar()->actions()) {
        titles << menu->text();
    }
    // The menu bar order is fixed; each title comes from text table 1.
    EXPECT_EQ(titles, (QStringList{TestText(1, 1000), TestText(1, 1060), TestText(1, 1010),
                                   TestText(1, 1030), TestText(1, 1040), TestText(1, 1020),
                                   TestText(1, 1050)}));

    // Looks the menu up by object name and returns its captions with separators as "-".
    auto menu = [&](const char* name) {
        return captions(w.findChild<QMenu*>(QString::fromLatin1(name))->actions());
    };
    auto t = [](int id) { return TestText(1, id); };
    // Commands that open a dialog end in "…".
    auto d = [](int id) { return TestText(1, id) + QChar(0x2026); };
    // Ellipsis for captions that are literal strings rather than table texts.
    const QString more = QChar(0x2026);
    EXPECT_EQ(menu("MenuFile"),
              (QStringList{t(1001), d(1002), "Recent &Files", t(1003), d(1004), "-",
                           "&Export Channels" + more, "&Import Channels" + more,
                           QStringLiteral("&Backups\u2026"), "-", d(1005), "-", t(1006)}));
    EXPECT_EQ(menu("MenuModel"), QStringList{d(1061)});
    // The configuration's areas, then the bulk edits of the channel grid's selection.
    const QStringList bulkEdits{"-",
                                "&Delete Selected Channels",
                                "Move &Up",
                                "Move Do&wn",
                                "&Insert Free Slot",
                                "Sort by &Frequency",
                                "Sort by &Name",
                                "&Set Field...",
                                "Fi&ll Channels..."};
    EXPECT_EQ(menu("MenuEdit"),
              (QStringList{"&Undo", "&Redo", "-", d(1011), d(1021), t(1022), d(1023), d(1024),
                           d(1025), d(2401), d(2601), d(1804), t(1028)} +
               bulkEdits));
    EXPECT_EQ(menu("MenuSettings"), (QStringList{d(1031), d(1032), t(1033)}));
    EXPECT_EQ(menu("MenuProgram"), (QStringList{t(1041), t(1042), "&Verify after Write",
                                                "Write to &Several Radios" + more, d(1043)}));
    EXPECT_EQ(menu("MenuView"), (QStringList{t(1026), t(1027)}));
    EXPECT_EQ(menu("MenuHelp"), (QStringList{t(1051), t(1052)}));

    struct Item {
        const char* name;
        const char* hook;
    };
    // Each action must record exactly its one hook, so calls are cleared before each trigger.
    const std::vector<Item> items{
        {"MnuNew", "newFile"},
        {"MnuOpen", "openFile"},
        {"MnuSave", "saveFile"},
        {"MnuSaveAs", "saveFileAs"},
        {"MnuPrint", "printSelection"},
        {"MnuOption", "openOptionDialog"},
        {"MnuDTMF", "openDtmfDialog"},
        {"Mnu2Tone", "openTwoToneDialog"},
        {"Mnu5Tone", "openFiveToneDialog"},
        {"MnuScan", "openScanDialog"},
        {"MnuAlert", "openAlertDialog"},
        {"MnuCommBook", "openCommBookDialog"},
        {"MnuEMg", "readEmbeddedMessage"},
        {"MnuPort", "openPortDialog"},
        {"MnuRead", "readRadio"},
        {"MnuWrite", "writeRadio"},
        {"MnuWriteFleet", "writeSeveralRadios"},
        {"MnuExportChannels", "exportChannels"},
        {"MnuImportChannels", "importChannels"},
        {"MnuPassword", "openPasswordDialog"},
    };
    for (const Item& item : items) {
        w.calls.clear();
        QAction* action = w.action(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        action->trigger();
        EXPECT_EQ(w.calls, QStringList{QString::fromLatin1(item.hook)}) << item.name;
    }
    w.calls.clear();
    // The hidden item has no command behind it: triggering it records nothing.
    w.action(QStringLiteral("MnuHidden"))->trigger();
    EXPECT_TRUE(w.calls.isEmpty());

    const std::vector<std::pair<const char*, QKeySequence>> shortcuts{
        {"MnuNew", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"MnuOpen", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"MnuSave", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"MnuSaveAs", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"MnuPrint", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"MnuExit", QKeySequence(QStringLiteral("Ctrl+Q"))},
    };
    for (const auto& [name, keys] : shortcuts) {
        EXPECT_EQ(w.action(QString::fromLatin1(name))->shortcut(), keys) << name;
    }
    // Qt delivers window shortcuts only to the active window, so the key clicks below wait for
    // activation first.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.calls.clear();
    // Three shortcuts pressed in turn must record their hooks in the same order.
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.calls, (QStringList{"newFile", "openFile", "saveFile"}));

    // MnuAlert still runs openAlertDialog when triggered (checked above) but is not shown in the
    // menu.
    for (const char* hidden : {"MnuHidden", "MnuAlert"}) {
        EXPECT_FALSE(w.action(QString::fromLatin1(hidden))->isVisible()) << hidden;
    }
    for (const char* shown : {"MnuDTMF", "Mnu2Tone", "Mnu5Tone", "MnuScan", "MnuEMg"}) {
        EXPECT_TRUE(w.action(QString::fromLatin1(shown))->isVisible()) << shown;
    }
    // The View toggles start checked because the toolbar and status bar start visible.
    for (const char* checked : {"MnuToolbar", "MnuStatusBar"}) {
        EXPECT_TRUE(w.action(QString::fromLatin1(checked))->isCheckable()) << checked;
        EXPECT_TRUE(w.action(QString::fromLatin1(checked))->isChecked()) << checked;
    }
}

TEST_F(MainWindowTest, ToolbarKeysTooltipsAndIcons) {
    auto& w = open();
    QToolBar* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar"));
    ASSERT_NE(bar, nullptr);
    QStringList keys;
    QStringList tips;
    // Separators count only in the key list; tips and icons are collected for real buttons only,
    // so 12 keys pair with 9 tips.
    for (QAction* action : bar->actions()) {
        keys << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        if (!action->isSeparator()) {
            tips << action->toolTip();
            EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(keys, (QStringList{"TNewFile", "TOpenFile", "TSaveFile", "-", "TUndo", "TRedo", "-",
                                 "TCommRead", "TCommPort", "TCommWrite", "-", "TAbout"}));
    // The port button is the one button without a tooltip.
    EXPECT_EQ(tips,
              (QStringList{TestText(1, 1001), TestText(1, 1002), TestText(1, 1003), "Undo", "Redo",
                           TestText(1, 1041), QString(), TestText(1, 1042), TestText(1, 1052)}));

    // Undo, Redo and About are not triggered here; only the six buttons with recorded hooks are.
    const std::vector<std::pair<const char*, const char*>> commands{
        {"TNewFile", "newFile"},    {"TOpenFile", "openFile"},       {"TSaveFile", "saveFile"},
        {"TCommRead", "readRadio"}, {"TCommPort", "openPortDialog"}, {"TCommWrite", "writeRadio"},
    };
    for (const auto& [key, hook] : commands) {
        w.calls.clear();
        w.action(QString::fromLatin1(key))->trigger();
        EXPECT_EQ(w.calls, QStringList{QString::fromLatin1(hook)}) << key;
    }
    w.calls.clear();
    // An unknown key falls through: toolbarCommand records nothing.
    w.toolbarCommand(QStringLiteral("TUnknown"));
    EXPECT_TRUE(w.calls.isEmpty());
}

TEST_F(MainWindowTest, SplitterLimits) {
    auto& w = open({1000, 700});
    TreeSplitter* splitter = w.splitter();
    // The tree's narrowest width, 30 twips converted to pixels for this window.
    const int minimum = TwipsToPixels(&w, 30);
    auto treeWidth = [&] { return w.tree()->width(); };

    // Position 0 is clamped up to the minimum tree width.
    splitter->setPosition(0);
    QApplication::processEvents();
    EXPECT_EQ(treeWidth(), minimum);
    // Positions are in twips: setting 300 px worth gives a 300 px tree and reads back the same
    // twips.
    splitter->setPosition(PixelsToTwips(&w, 300));
    QApplication::processEvents();
    EXPECT_EQ(treeWidth(), 300);
    EXPECT_EQ(splitter->position(), PixelsToTwips(&w, 300));

    // Dragging stops at 30 twips and at half the window width.
    QSplitterHandle* handle = splitter->handle(1);
    // Presses at the handle's centre, then sends a MouseMove with the left button held to a point
    // toSplitterX pixels right of the start in splitter coordinates, then releases there; QTest
    // has no drag helper, so the move is sent by hand.
    auto drag = [&](int toSplitterX) {
        const QPoint start(handle->width() / 2, 10);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        const QPoint target(toSplitterX + start.x(), 10);
        QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(splitter->mapToGlobal(target)),
                         splitter->mapToGlobal(target), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {},
                            handle->mapFromGlobal(splitter->mapToGlobal(target)));
        QApplication::processEvents();
    };
    // On a 1000 px window a drag to 900 stops at half the width, 500.
    drag(900);
    EXPECT_EQ(treeWidth(), w.width() / 2);
    drag(-200);
    EXPECT_EQ(treeWidth(), minimum);
    drag(250);
    EXPECT_EQ(treeWidth(), 250);

    // A layout position never passes 30 twips short of the window's right edge.
    splitter->setPosition(100000);
    QApplication::processEvents();
    EXPECT_LE(treeWidth(), w.width() - minimum);
    EXPECT_GT(treeWidth(), w.width() / 2);

    // The window cannot be made narrower than 3,000 twips.
    EXPECT_EQ(w.minimumWidth(), TwipsToPixels(&w, 3000));
    // Asking for 50 px is clamped back to the minimum width.
    w.resize(50, 400);
    EXPECT_EQ(w.width(), TwipsToPixels(&w, 3000));
}

TEST_F(MainWindowTest, HidingTheBarsGivesTheTreeAndGridTheRoom) {
    auto& w = open();
    QWidget* central = w.centralWidget();
    QToolBar* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar"));
    const int menuBottom = w.menuBar()->geometry().bottom();
    // With the toolbar shown, the central widget starts below the row after the menu bar, and it
    // ends above the status bar.
    EXPECT_GT(central->geometry().top(), menuBottom + 1);
    EXPECT_LT(central->geometry().bottom(), w.statusBar()->geometry().top());

    // Triggering the checkable action flips both its check and the bar's visibility.
    w.action(QStringLiteral("MnuToolbar"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(w.action(QStringLiteral("MnuToolbar"))->isChecked());
    EXPECT_FALSE(bar->isVisible());
    // With the toolbar gone, the central widget starts on the row right after the menu bar.
    EXPECT_EQ(central->geometry().top(), menuBottom + 1);

    w.action(QStringLiteral("MnuStatusBar"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(w.action(QStringLiteral("MnuStatusBar"))->isChecked());
    EXPECT_FALSE(w.statusBar()->isVisible());
    // With the status bar gone, the central widget reaches the window's last row.
    EXPECT_EQ(central->geometry().bottom(), w.height() - 1);

    w.action(QStringLiteral("MnuToolbar"))->trigger();
    w.action(QStringLiteral("MnuStatusBar"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w.action(QStringLiteral("MnuToolbar"))->isChecked());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(w.statusBar()->isVisible());
    // Showing the status bar again leaves it with no message.
    EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());
}

TEST_F(MainWindowTest, PlacementIsRestoredAsSavedRunAfterRunUnlessMinimized) {
    {
        // The scope ends the QSettings object, which writes the values before the window reads
        // them.
        QSettings store(placementFile(), QSettings::IniFormat);
        // Values are strings of twips under the Settings group.
        store.setValue("Settings/MainLeft", "1500");
        store.setValue("Settings/MainTop", "750");
        store.setValue("Settings/MainWidth", "9000");
        store.setValue("Settings/MainHeight", "6000");
    }
    // Constructed but not shown: the stored twips are already applied as position and size.
    window = std::make_unique<test::RecordingMainWindow>(*context);
    const auto px = [this](int twips) { return TwipsToPixels(window.get(), twips); };
    EXPECT_EQ(window->pos(), QPoint(px(1500), px(750)));
    EXPECT_EQ(window->size(), QSize(px(9000), px(6000)));

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Moves and resizes so that closing has new values to store.
    window->move(150, 90);
    window->resize(540, 330);
    QApplication::processEvents();
    const QRect frame = window->frameGeometry();
    // Closing stores the placement in twips: the frame's corner and the client size.
    EXPECT_TRUE(window->close());
    // Opens the file afresh on each call so it reads what the last close wrote.
    const auto stored = [this] {
        QSettings store(placementFile(), QSettings::IniFormat);
        QStringList values;
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"}) {
            values << store.value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
        }
        return values;
    };
    const auto twips = [this](int pixels) {
        return QString::number(PixelsToTwips(window.get(), pixels));
    };
    // The frame's corner, which is where move() puts the window, and the window's own size.
    const QStringList saved{twips(frame.x()), twips(frame.y()), twips(540), twips(330)};
    EXPECT_EQ(stored(), saved);

    // Run after run the window comes back where and as large as it was: it never grows by its
    // frame.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // Each run reads the stored placement, reopens exactly there, and closing stores identical
        // values, so nothing drifts by the frame size.
        window = std::make_unique<test::RecordingMainWindow>(*context);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(window->frameGeometry().topLeft(), frame.topLeft());
        EXPECT_EQ(window->size(), QSize(540, 330));
        EXPECT_TRUE(window->close());
        EXPECT_EQ(stored(), saved);
    }

    // Closed while minimized: the stored values stay.
    window = std::make_unique<test::RecordingMainWindow>(*context);
    window->show();
    window->resize(500, 300);
    window->showMinimized();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(stored(), saved);
}

// The first start fills the screen's available area; a stored placement too large or off the
// screen is shrunk and moved into it, frame included.
TEST_F(MainWindowTest, PlacementFitsTheAvailableAreaOfTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // fillsArea marks cases whose window must exactly cover the available area; the others keep
    // their stored size.
    struct Case {
        const char* what;
        QStringList values; // MainLeft, MainTop, MainWidth, MainHeight; empty: none stored
        bool fillsArea;
    };
    const Case cases[] = {
        {"first start", {}, true},
        {"larger than the screen", {"0", "0", "60000", "60000"}, true},
        {"off to the left and below", {"-30000", "90000", "6000", "4500"}, false},
        {"hanging over the right edge", {"9000", "0", "9000", "4500"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QSettings store(placementFile(), QSettings::IniFormat);
            // Cleared so that keys from the previous case do not carry over, which the first-start
            // case depends on.
            store.clear();
            const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
            // Writes only as many keys as the case lists, in the order MainLeft, MainTop,
            // MainWidth, MainHeight.
            for (qsizetype i = 0; i < c.values.size(); ++i) {
                store.setValue(QStringLiteral("Settings/") + QLatin1String(keys[i]), c.values[i]);
            }
        }
        window = std::make_unique<test::RecordingMainWindow>(*context);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QRect frame = window->frameGeometry();
        // Every case, after moving or shrinking, must keep the frame inside the available area.
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (c.fillsArea) {
            EXPECT_EQ(frame, area);
        } else {
            // A placement that fits keeps its stored size, e.g. 6000 by 4500 twips converted to
            // pixels, and is only moved into the area.
            EXPECT_EQ(window->size(), QSize(TwipsToPixels(window.get(), c.values[2].toInt()),
                                            TwipsToPixels(window.get(), c.values[3].toInt())));
        }
        // Each case starts from a fresh window reading the newly written settings.
        window.reset();
    }
}

TEST_F(MainWindowTest, ClosingAModifiedConfigurationAsksFirst) {
    auto& w = open();
    // Deleting the VFO channel is enough to mark the workspace modified.
    context->workspace.working.Channels.DeleteChannel(kPositionVfo);
    ASSERT_TRUE(context->workspace.IsModified());

    struct Case {
        PromptAnswer answer;
        bool saveSucceeds;
        bool closes;
        bool saves;
    };
    // Yes with a failing save keeps the window open even though saving was tried; only a
    // successful save or No lets it close.
    const Case cases[] = {
        {PromptAnswer::Cancel, false, false, false},
        {PromptAnswer::Yes, false, false, true}, // the save failed or was cancelled
        {PromptAnswer::No, false, true, false},
        {PromptAnswer::Yes, true, true, true},
    };
    for (const Case& c : cases) {
        // A previous case may have closed the window, and close() only prompts for a visible
        // window under test.
        if (!w.isVisible()) {
            w.show();
        }
        // Cleared so asked() holds only the prompt raised by this close.
        prompter->clear();
        w.calls.clear();
        // Decides what the recording window's saveFile reports back to the close handler.
        w.saveSucceeds = c.saveSucceeds;
        prompter->queueAnswer(c.answer);
        EXPECT_EQ(w.close(), c.closes);
        EXPECT_EQ(w.isVisible(), !c.closes);
        // Each close asks exactly once, with text 9001 and Yes, No and Cancel buttons.
        ASSERT_EQ(prompter->asked().size(), 1u);
        EXPECT_EQ(prompter->asked()[0].text, TestText(1, 9001));
        EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(w.calls.contains(QStringLiteral("saveFile")), c.saves);
    }
}

TEST_F(MainWindowTest, ClosingAnUnchangedConfigurationClosesItsOwnWindows) {
    auto& w = open();
    // The contents page must exist for MnuContents to open the help window.
    test::WriteFile(programFolder() / "help" / "english" / "index.html",
                    "<html><head><title>Help EN</title></head><body>Welcome</body></html>");
    w.action(QStringLiteral("MnuContents"))->trigger();
    ASSERT_NE(w.helpWindow(), nullptr);
    EXPECT_TRUE(w.helpWindow()->isVisible());
    EXPECT_TRUE(w.close());
    // An unchanged configuration closes without any prompt, and the help window it opened is
    // hidden with it.
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_FALSE(w.helpWindow()->isVisible());
}

TEST_F(MainWindowTest, HelpShowsThePagesOfTheCurrentLanguage) {
    test::WriteFile(programFolder() / "help" / "english" / "index.html",
                    "<html><head><title>Help EN</title></head><body><a href=\"more.html\">"
                    "more</a></body></html>");
    test::WriteFile(programFolder() / "help" / "chinese" / "index.html",
                    "<html><head><title>帮助</title></head><body>欢迎</body></html>");
    auto& w = open();
    w.action(QStringLiteral("MnuContents"))->trigger();
    HelpWindow* help = w.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->browser()->source().toLocalFile(),
              QString::fromStdString((programFolder() / "help/english/index.html").string()));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Help EN"));

    // The language change alone does not reload help; opening contents again reuses the same
    // HelpWindow and shows the Chinese page.
    w.changeLanguage(kSimplifiedChinese);
    w.action(QStringLiteral("MnuContents"))->trigger();
    EXPECT_EQ(w.helpWindow(), help);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("帮助"));
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("欢迎")));
}

// F1 opens the page of the window in front: the main window's own, a dialog's beside it (a
// modal dialog would block a help window of the main window), the contents when a page is
// missing.
TEST_F(MainWindowTest, F1ShowsTheHelpOfTheWindowInFront) {
    // Only these three pages exist, so any window without its own page falls back to index.html.
    for (const char* page : {"index.html", "mainwindow.html", "dtmf.html"}) {
        test::WriteFile(programFolder() / "help" / "english" / page,
                        std::string("<html><head><title>") + page + "</title></head></html>");
    }
    auto& w = open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // F1 from a widget inside the main window opens the main window's own page.
    QTest::keyClick(w.tree(), Qt::Key_F1);
    ASSERT_NE(w.helpWindow(), nullptr);
    EXPECT_EQ(w.helpWindow()->windowTitle(), QStringLiteral("mainwindow.html"));

    struct Case {
        const char* window;
        QString title;
    };
    // FrmDTMF has its own page; no page was written for FrmScan, so it gets the contents.
    for (const Case& c : {Case{"FrmDTMF", "dtmf.html"}, Case{"FrmScan", "index.html"}}) {
        // The dialog lives only for this iteration; its help window is found among its children
        // and goes with it.
        QDialog dialog(&w);
        dialog.setObjectName(QString::fromLatin1(c.window));
        auto* box = new QLineEdit(&dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(box, Qt::Key_F1);
        const QList<HelpWindow*> helps = dialog.findChildren<HelpWindow*>();
        ASSERT_EQ(helps.size(), 1) << c.window;
        EXPECT_EQ(helps[0]->windowTitle(), c.title) << c.window;
        EXPECT_TRUE(helps[0]->isVisible());
        // F1 is handled as a command and types nothing into the focused line edit.
        EXPECT_EQ(box->text(), QString());
    }
}

// Enter and Space on a tree node open it, as a click does.
TEST_F(MainWindowTest, EnterAndSpaceOnATreeNodeOpenIt) {
    auto& w = open();
    QTreeWidgetItem* root = w.tree()->topLevelItem(0);
    // Child indices follow the tree order: 2 is N5, 1 is N4, 6 is N8. contains() is used because
    // hiding the grid editors may be recorded as well.
    for (const auto& [key, node, hook] : {std::tuple{Qt::Key_Return, 2, "openDtmfDialog"},
                                          std::tuple{Qt::Key_Space, 1, "openOptionDialog"},
                                          std::tuple{Qt::Key_Enter, 6, "openCommBookDialog"}}) {
        w.tree()->setCurrentItem(root->child(node));
        w.calls.clear();
        QTest::keyClick(w.tree(), key);
        EXPECT_TRUE(w.calls.contains(QString::fromLatin1(hook))) << hook;
    }
}

TEST_F(MainWindowTest, InitializeRunsNewWithItsFlag) {
    auto& w = open();
    // Initialize runs the New command with the flag set, and the flag is off again once New
    // returns.
    w.action(QStringLiteral("MnuInitialize"))->trigger();
    EXPECT_EQ(w.calls, QStringList{QStringLiteral("newFile")});
    EXPECT_TRUE(w.initializingDuringNew);
    EXPECT_FALSE(w.initializing());
    // A plain New leaves the flag cleared.
    w.action(QStringLiteral("MnuNew"))->trigger();
    EXPECT_FALSE(w.initializingDuringNew);
}

TEST_F(MainWindowTest, LanguageSwitchReCaptionsTheWindowButNotAnOpenDialog) {
    auto& w = open();
    // A dialog that is open while the language changes keeps its texts.
    auto* about = new QDialog(&w);
    auto* aboutLabel = new QLabel(about);
    aboutLabel->setObjectName(QStringLiteral("OpenDialogLabel"));
    SetTextId(aboutLabel, 2100);
    LocaliseForm(about, context->text);
    about->show();
    EXPECT_EQ(aboutLabel->text(), TestText(1, 2100));

    // Cancel changes nothing.
    auto answer = onNextDialog([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("LanguageList"))->setCurrentIndex(1);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandCancel")),
                          Qt::LeftButton);
    });
    w.action(QStringLiteral("MnuLanguage"))->trigger();
    EXPECT_EQ(context->languageIndex(), kEnglish);
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), TestText(1, 1000));

    QStringList dialogTexts;
    // Records the dialog's texts in English, then picks index 1 and confirms: the title and label
    // both use 1503, the list holds 1501, 1502 and 1504, and the selection starts at 0.
    answer = onNextDialog([&dialogTexts](QWidget* dialog) {
        auto* list = dialog->findChild<QComboBox*>(QStringLiteral("LanguageList"));
        dialogTexts << dialog->windowTitle()
                    << dialog->findChild<QLabel*>(QStringLiteral("LanguageLabel"))->text();
        for (int i = 0; i < list->count(); ++i) {
            dialogTexts << list->itemText(i);
        }
        dialogTexts << QString::number(list->currentIndex());
        dialogTexts << dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->text();
        list->setCurrentIndex(1);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
    });
    w.action(QStringLiteral("MnuLanguage"))->trigger();
    EXPECT_EQ(dialogTexts,
              (QStringList{TestText(1, 1503), TestText(1, 1503), TestText(1, 1501),
                           TestText(1, 1502), TestText(1, 1504), "0", TestText(1, 101)}));

    // One switch re-captions the menus, actions, tooltips, tree nodes, grid cells, title, file
    // filter and help path.
    EXPECT_EQ(context->languageIndex(), kSimplifiedChinese);
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), TestText(2, 1000));
    EXPECT_EQ(w.action(QStringLiteral("MnuRead"))->text(), TestText(2, 1041));
    EXPECT_EQ(w.action(QStringLiteral("TCommRead"))->toolTip(), TestText(2, 1041));
    // The port button's tooltip stays empty in every language.
    EXPECT_EQ(w.action(QStringLiteral("TCommPort"))->toolTip(), QString());
    EXPECT_EQ(w.treeNode(QStringLiteral("N4"))->text(0), TestText(2, 5021));
    // The channel node keeps its fixed caption, which comes from no text table.
    EXPECT_EQ(w.treeNode(QStringLiteral("N1"))->text(0), QStringLiteral("CH"));
    EXPECT_EQ(w.channelModel()->cellText(0, 1), TestText(2, 1101));
    EXPECT_EQ(w.channelModel()->cellText(203, 8), TestText(2, 1206));
    EXPECT_TRUE(w.windowTitle().endsWith(TestText(2, 2012) + QStringLiteral(":new.dat]")));
    EXPECT_EQ(w.fileFilter(), QStringLiteral("数据文件 (*.dat)"));
    EXPECT_EQ(context->helpFile(), std::filesystem::path("help/chinese/index.html"));
    EXPECT_EQ(aboutLabel->text(), TestText(1, 2100));

    // The language dialog opens on the current language.
    answer = onNextDialog([](QWidget* dialog) {
        auto* list = dialog->findChild<QComboBox*>(QStringLiteral("LanguageList"));
        EXPECT_EQ(list->currentIndex(), 1);
        EXPECT_EQ(dialog->windowTitle(), TestText(2, 1503));
        list->setCurrentIndex(2);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
    });
    w.action(QStringLiteral("MnuLanguage"))->trigger();
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("MenuHelp"))->title(), TestText(3, 1050));
    EXPECT_EQ(context->helpFile(), std::filesystem::path("help/tchinese/index.html"));

    // Index 7, which the dialog does not list, ends on English.
    w.changeLanguage(7);
    EXPECT_EQ(context->languageIndex(), kEnglish);
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("MenuHelp"))->title(), TestText(1, 1050));
}

TEST_F(MainWindowTest, FontComesFromTexts20And21) {
    auto& w = open();
    // The font family and size reach the window and carry through to the tree and menus.
    EXPECT_EQ(w.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(w.font().pointSize(), 10);
    EXPECT_EQ(w.tree()->font().pointSize(), 10);
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("MenuEdit"))->font().pointSize(), 10);
}

} // namespace
} // namespace kpt740
