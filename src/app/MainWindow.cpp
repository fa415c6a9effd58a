/*
 * The program's main window. One static command table drives the menus, toolbar and tree nodes,
 * each dispatched to a member function by pointer. The central area is a tree beside a stack of
 * grids, and grid 0 shows the channels. Channel edits go through the context's EditHistory, whose
 * signals redraw the tree, the list and the undo items. The window's placement and the recent
 * files live in the placement store. The constructor's call order matters: later steps look up
 * actions and widgets that earlier steps create.
 */
#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/AppContext.h"
#include "app/CommandTable.h"
#include "app/DesktopTexts.h"
#include "app/ExchangeTexts.h"
#include "app/HelpPages.h"
#include "app/HelpWindow.h"
#include "app/LanguageDialog.h"
#include "app/ModelTypeDialog.h"
#include "app/SafetyTexts.h"
#include "app/TreeSplitter.h"
#include "config/ChannelEdits.h"
#include "features/channels/ChannelBulkActions.h"
#include "features/channels/ChannelGridModel.h"
#include "features/channels/ChannelGridView.h"
#include "ui/BuiltInTexts.h"
#include "ui/ChannelBulkTexts.h"
#include "ui/EditHistory.h"
#include "ui/EmptyGridModel.h"
#include "ui/Localisation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace kpt740 {

namespace {

// Each tree item carries its command key ("N0", "N1", …) under this role, and treeNodeClicked
// matches it against the table's treeKey.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kInitialTreeTwips = 2900;
constexpr int kMinimumWindowTwips = 3000;
constexpr int kHeaderRowTwips = 500;
// Column widths of grid 0 in twips; column 6 (signalling relation) is hidden.
constexpr std::array<int, ChannelGridModel::kColumns> kColumnTwips{
    600, 1300, 1300, 1100, 800, 1500, 0, 1200, 1400, 1400, 1500, 600};

// Tree rows with room for glyphs that come from a fallback font (Chinese captions in a font
// face without Chinese characters would otherwise touch each other).
class TreeRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Rows are at least the font height plus 4 pixels, the same height the grids use.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
        return size;
    }
};

// The command's icon: the desktop theme's, else the program's own of that name, else the style's.
QIcon CommandIcon(const QWidget* widget, const CommandDesign& command) {
    // Table entries without a theme icon, such as the bulk edits, get no icon at all.
    if (command.themeIcon == nullptr) {
        return {};
    }
    const QString name = QString::fromLatin1(command.themeIcon);
    const QString bundled = QStringLiteral(":/icons/%1.svg").arg(name);
    // The bundled file is looked for under the theme name: "kpt740-scan" looks for
    // ":/icons/kpt740-scan.svg". The style's standard icon is used only when that file is absent.
    const QIcon fallback = QFile::exists(bundled)
                               ? QIcon(bundled)
                               : widget->style()->standardIcon(command.fallbackIcon);
    return QIcon::fromTheme(name, fallback);
}

// Shows a page in a help window and brings the window to the front.
void PresentHelp(HelpWindow* help, const std::filesystem::path& page) {
    // Show, raise and activate together bring an existing help window forward even when it is
    // hidden behind another window.
    help->showPage(page);
    help->show();
    help->raise();
    help->activateWindow();
}

// The recent list keeps the 8 most recently opened files.
constexpr int kRecentFilesKept = 8;
const QString kRecentFilesKey = QStringLiteral("Files/Recent");
const QString kLastFolderKey = QStringLiteral("Files/LastFolder");

} // namespace

// m_sink is made in the initialiser list because setUpGrids() passes it to the channel model.
MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context),
      m_sink(std::make_unique<PromptMessageSink>(context.prompter(), context.text, this)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QApplication::windowIcon());

    // Menus come first: the toolbar and the later steps look up actions by name and find them only
    // once the menus exist.
    buildMenus();
    buildToolBar();
    buildCentralArea();
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(status);
    // Each of the four members is set through its address, so one loop creates and adds all four
    // labels.
    for (QLabel** label : {&m_statusFile, &m_statusBand, &m_statusPort, &m_statusModified}) {
        *label = new QLabel(status);
        status->addPermanentWidget(*label);
    }
    m_statusFile->setObjectName(QStringLiteral("StatusFile"));
    m_statusBand->setObjectName(QStringLiteral("StatusBand"));
    m_statusPort->setObjectName(QStringLiteral("StatusPort"));
    m_statusModified->setObjectName(QStringLiteral("StatusModified"));
    // F1 anywhere: the help page of the window in front.
    qApp->installEventFilter(
        new HelpKeyFilter([this](QWidget* window) { showHelpFor(window); }, this));
    setMinimumWidth(TwipsToPixels(this, kMinimumWindowTwips));

    // Load, in its order: the signalling items are always there, the window is localised, the
    // bars are checked, the placement applies, the grids are set up, the tree and the list shown.
    LocaliseForm(this, m_context.text);
    nameProgramItems();
    localiseDesktopTexts();
    // The undo items have no text id, so they get their captions here from the history.
    updateUndoActions();
    action(QStringLiteral("MnuToolbar"))->setChecked(true);
    action(QStringLiteral("MnuStatusBar"))->setChecked(true);
    loadPlacement();
    setUpGrids();
    LoadShowTree();
    ShowListByData();
    m_splitter->setPosition(kInitialTreeTwips);
    // Until this point, activateCell and the channel and bulk commands ignore input from the grid.
    m_loaded = true;
}

MainWindow::~MainWindow() = default;

const std::vector<CommandDesign>& MainWindow::commands() {
    using W = MainWindow;
    using S = QStyle;
    // Built once and shared by every lookup. menu and menuItem place a menu entry, toolKey and
    // toolOrder a toolbar button, treeKey and treeOrder a tree node, and run is the member called.
    // A textId of 0 leaves the caption to the program. Entries without run get no connection in
    // buildMenus and are wired separately. Within a menu, items keep the table's order.
    static const std::vector<CommandDesign> table{
        // File
        {.menu = "MenuFile",
         .menuItem = "MnuNew",
         .textId = 1001,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_N),
         .toolKey = "TNewFile",
         .toolOrder = 1,
         .tipId = 1001,
         .themeIcon = "document-new",
         .fallbackIcon = S::SP_FileIcon,
         .run = &W::newFile},
        {.menu = "MenuFile",
         .menuItem = "MnuOpen",
         .textId = 1002,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O),
         .toolKey = "TOpenFile",
         .toolOrder = 2,
         .tipId = 1002,
         .themeIcon = "document-open",
         .fallbackIcon = S::SP_DialogOpenButton,
         .opensDialog = true,
         .run = &W::openFile},
        {.menu = "MenuFile",
         .menuItem = "MnuSave",
         .textId = 1003,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
         .toolKey = "TSaveFile",
         .toolOrder = 3,
         .tipId = 1003,
         .themeIcon = "document-save",
         .fallbackIcon = S::SP_DialogSaveButton,
         .run = &W::saveCommand},
        {.menu = "MenuFile",
         .menuItem = "MnuSaveAs",
         .textId = 1004,
         .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         .themeIcon = "document-save-as",
         .fallbackIcon = S::SP_DialogSaveButton,
         .opensDialog = true,
         .run = &W::saveFileAs},
        // Channels to and from CSV files
        {.menu = "MenuFile",
         .menuItem = "MnuExportChannels",
         .separatorBefore = true,
         .themeIcon = "document-export",
         .fallbackIcon = S::SP_DialogSaveButton,
         .opensDialog = true,
         .run = &W::exportChannels},
        {.menu = "MenuFile",
         .menuItem = "MnuImportChannels",
         .themeIcon = "document-import",
         .fallbackIcon = S::SP_DialogOpenButton,
         .opensDialog = true,
         .run = &W::importChannels},
        {.menu = "MenuFile",
         .menuItem = "MnuBackups",
         .themeIcon = "document-revert",
         .fallbackIcon = S::SP_DialogOpenButton,
         .opensDialog = true,
         .run = &W::openBackupsDialog},
        {.menu = "MenuFile",
         .menuItem = "MnuPrint",
         .textId = 1005,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P),
         .separatorBefore = true,
         .themeIcon = "document-print",
         .fallbackIcon = S::SP_FileDialogDetailedView,
         .opensDialog = true,
         .run = &W::printSelection},
        {.menu = "MenuFile",
         .menuItem = "MnuExit",
         .textId = 1006,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q),
         .separatorBefore = true,
         .themeIcon = "application-exit",
         .fallbackIcon = S::SP_DialogCloseButton,
         .run = &W::exitCommand},
        // Model
        {.menu = "MenuModel",
         .menuItem = "MnuModel",
         .textId = 1061,
         .themeIcon = "kpt740-model-info",
         .fallbackIcon = S::SP_FileDialogInfoView,
         .opensDialog = true,
         .run = &W::openModelDialog},
        // Edit: the undo history, then the configuration's areas
        {.menu = "MenuEdit",
         .menuItem = "MnuUndo",
         .shortcut = QKeySequence::Undo,
         .toolKey = "TUndo",
         .toolOrder = 11,
         .themeIcon = "edit-undo",
         .fallbackIcon = S::SP_ArrowBack,
         .run = &W::undoCommand},
        {.menu = "MenuEdit",
         .menuItem = "MnuRedo",
         .toolKey = "TRedo",
         .toolOrder = 12,
         .themeIcon = "edit-redo",
         .fallbackIcon = S::SP_ArrowForward,
         .run = &W::redoCommand},
        {.treeKey = "N1",
         .treeOrder = 1,
         .themeIcon = "kpt740-channels",
         .fallbackIcon = QStyle::SP_FileDialogDetailedView,
         .run = &W::showChannelGrid},
        {.menu = "MenuEdit",
         .menuItem = "MnuChannel",
         .textId = 1011,
         .separatorBefore = true,
         .themeIcon = "kpt740-channel-edit",
         .fallbackIcon = S::SP_FileDialogContentsView,
         .opensDialog = true,
         .run = &W::channelCommand},
        {.menu = "MenuEdit",
         .menuItem = "MnuOption",
         .textId = 1021,
         .treeKey = "N4",
         .treeOrder = 2,
         .treeTextId = 5021,
         .themeIcon = "preferences-system",
         .fallbackIcon = S::SP_FileDialogListView,
         .opensDialog = true,
         .run = &W::openOptionDialog},
        {.menu = "MenuEdit", .menuItem = "MnuHidden", .textId = 1022, .hidden = true},
        {.menu = "MenuEdit",
         .menuItem = "MnuDTMF",
         .textId = 1023,
         .treeKey = "N5",
         .treeOrder = 3,
         .treeTextId = 5023,
         .themeIcon = "kpt740-dtmf",
         .fallbackIcon = S::SP_FileDialogListView,
         .opensDialog = true,
         .run = &W::openDtmfDialog},
        {.menu = "MenuEdit",
         .menuItem = "Mnu2Tone",
         .textId = 1024,
         .treeKey = "N6",
         .treeOrder = 4,
         .treeTextId = 5024,
         .themeIcon = "kpt740-two-tone",
         .fallbackIcon = S::SP_FileDialogListView,
         .opensDialog = true,
         .run = &W::openTwoToneDialog},
        {.menu = "MenuEdit",
         .menuItem = "Mnu5Tone",
         .textId = 1025,
         .treeKey = "N7",
         .treeOrder = 5,
         .treeTextId = 5025,
         .themeIcon = "kpt740-five-tone",
         .fallbackIcon = S::SP_FileDialogListView,
         .opensDialog = true,
         .run = &W::openFiveToneDialog},
        {.menu = "MenuEdit",
         .menuItem = "MnuScan",
         .textId = 2401,
         .treeKey = "N10",
         .treeOrder = 6,
         .treeTextId = 2400,
         .themeIcon = "kpt740-scan",
         .fallbackIcon = S::SP_BrowserReload,
         .opensDialog = true,
         .run = &W::openScanDialog},
        // The main window does not offer the alert dialog.
        {.menu = "MenuEdit",
         .menuItem = "MnuAlert",
         .textId = 2601,
         .hidden = true,
         .themeIcon = "kpt740-alert",
         .fallbackIcon = S::SP_MessageBoxWarning,
         .opensDialog = true,
         .run = &W::openAlertDialog},
        {.menu = "MenuEdit",
         .menuItem = "MnuCommBook",
         .textId = 1804,
         .treeKey = "N8",
         .treeOrder = 7,
         .treeTextId = 5804,
         .themeIcon = "x-office-address-book",
         .fallbackIcon = S::SP_DirHomeIcon,
         .opensDialog = true,
         .run = &W::openCommBookDialog},
        {.menu = "MenuEdit",
         .menuItem = "MnuEMg",
         .textId = 1028,
         .treeKey = "N9",
         .treeOrder = 8,
         .treeTextId = 5028,
         .themeIcon = "kpt740-embedded-message",
         .fallbackIcon = S::SP_MessageBoxInformation,
         .run = &W::readEmbeddedMessage},
        // Edit: the bulk edits of the rows selected in the channel grid
        {.menu = "MenuEdit",
         .menuItem = "MnuDeleteChannels",
         .builtIn = &builtin::kBulkDeleteSelected,
         .separatorBefore = true,
         .run = &W::deleteSelectedChannels},
        {.menu = "MenuEdit",
         .menuItem = "MnuMoveUp",
         .builtIn = &builtin::kBulkMoveUp,
         .shortcut = QKeySequence(Qt::ALT | Qt::Key_Up),
         .run = &W::moveSelectedChannelsUp},
        {.menu = "MenuEdit",
         .menuItem = "MnuMoveDown",
         .builtIn = &builtin::kBulkMoveDown,
         .shortcut = QKeySequence(Qt::ALT | Qt::Key_Down),
         .run = &W::moveSelectedChannelsDown},
        {.menu = "MenuEdit",
         .menuItem = "MnuInsertSlot",
         .builtIn = &builtin::kBulkInsertSlot,
         .run = &W::insertFreeSlot},
        {.menu = "MenuEdit",
         .menuItem = "MnuSortByFrequency",
         .builtIn = &builtin::kBulkSortByFrequency,
         .run = &W::sortSelectedChannelsByFrequency},
        {.menu = "MenuEdit",
         .menuItem = "MnuSortByName",
         .builtIn = &builtin::kBulkSortByName,
         .run = &W::sortSelectedChannelsByName},
        {.menu = "MenuEdit",
         .menuItem = "MnuSetField",
         .builtIn = &builtin::kBulkSetField,
         .run = &W::setFieldOnSelectedChannels},
        {.menu = "MenuEdit",
         .menuItem = "MnuFillChannels",
         .builtIn = &builtin::kBulkFill,
         .run = &W::fillChannels},
        // Settings
        {.menu = "MenuSettings",
         .menuItem = "MnuPort",
         .textId = 1031,
         .toolKey = "TCommPort",
         .toolOrder = 22,
         .themeIcon = "kpt740-port",
         .fallbackIcon = S::SP_ComputerIcon,
         .opensDialog = true,
         .run = &W::openPortDialog},
        {.menu = "MenuSettings",
         .menuItem = "MnuLanguage",
         .textId = 1032,
         .themeIcon = "preferences-desktop-locale",
         .fallbackIcon = S::SP_DesktopIcon,
         .opensDialog = true,
         .run = &W::openLanguageDialog},
        {.menu = "MenuSettings",
         .menuItem = "MnuInitialize",
         .textId = 1033,
         .themeIcon = "kpt740-initialize",
         .fallbackIcon = S::SP_BrowserReload,
         .run = &W::initialize},
        // Program
        {.menu = "MenuProgram",
         .menuItem = "MnuRead",
         .textId = 1041,
         .toolKey = "TCommRead",
         .toolOrder = 21,
         .tipId = 1041,
         .themeIcon = "kpt740-read-radio",
         .fallbackIcon = S::SP_ArrowDown,
         .run = &W::readRadio},
        {.menu = "MenuProgram",
         .menuItem = "MnuWrite",
         .textId = 1042,
         .toolKey = "TCommWrite",
         .toolOrder = 23,
         .tipId = 1042,
         .themeIcon = "kpt740-write-radio",
         .fallbackIcon = S::SP_ArrowUp,
         .run = &W::writeRadio},
        // Checkable, connected where the window is built.
        {.menu = "MenuProgram", .menuItem = "MnuVerifyWrite"},
        {.menu = "MenuProgram",
         .menuItem = "MnuWriteFleet",
         .themeIcon = "go-up",
         .fallbackIcon = S::SP_ArrowUp,
         .opensDialog = true,
         .run = &W::writeSeveralRadios},
        {.menu = "MenuProgram",
         .menuItem = "MnuPassword",
         .textId = 1043,
         .themeIcon = "dialog-password",
         .fallbackIcon = S::SP_DialogYesButton,
         .opensDialog = true,
         .run = &W::openPasswordDialog},
        // View: check items, connected where the window is built
        {.menu = "MenuView", .menuItem = "MnuToolbar", .textId = 1026},
        {.menu = "MenuView", .menuItem = "MnuStatusBar", .textId = 1027},
        // Help
        {.menu = "MenuHelp",
         .menuItem = "MnuContents",
         .textId = 1051,
         .themeIcon = "help-contents",
         .fallbackIcon = S::SP_DialogHelpButton,
         .run = &W::showHelpContents},
        {.menu = "MenuHelp",
         .menuItem = "MnuAbout",
         .textId = 1052,
         .toolKey = "TAbout",
         .toolOrder = 31,
         .tipId = 1052,
         .themeIcon = "help-about",
         .fallbackIcon = S::SP_MessageBoxInformation,
         .run = &W::showAboutBox},
    };
    return table;
}

void MainWindow::buildMenus() {
    // Menus are added in this order; the number is the text id that localisation turns into the
    // caption.
    static const std::vector<MenuDesign> menus{
        {"MenuFile", 1000},    {"MenuModel", 1060}, {"MenuEdit", 1010}, {"MenuSettings", 1030},
        {"MenuProgram", 1040}, {"MenuView", 1020},  {"MenuHelp", 1050},
    };
    menuBar()->setObjectName(QStringLiteral("MenuBar"));
    for (const MenuDesign& design : menus) {
        // The design carries the text ids as captions; localisation moves them into the tags.
        QMenu* menu = menuBar()->addMenu(QString::number(design.textId));
        menu->setObjectName(QString::fromLatin1(design.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(design.name) +
                                          QStringLiteral("Action"));
        for (const CommandDesign& command : commands()) {
            // Only commands of this menu are added; tree-only entries have no menu and are
            // skipped.
            if (command.menu == nullptr || std::strcmp(command.menu, design.name) != 0) {
                continue;
            }
            if (command.separatorBefore) {
                menu->addSeparator();
            }
            // Items without a text id are named by the program (the undo history's items).
            QAction* entry =
                menu->addAction(command.textId != 0 ? QString::number(command.textId) : QString());
            entry->setObjectName(QString::fromLatin1(command.menuItem));
            entry->setShortcut(command.shortcut);
            // Hidden items are still created, so action() finds them and localisation can name
            // them.
            entry->setVisible(!command.hidden);
            entry->setIcon(CommandIcon(this, command));
            // The member pointer is captured by value, so each action keeps its own command after
            // the loop moves on.
            if (command.run != nullptr) {
                connect(entry, &QAction::triggered, this,
                        [this, run = command.run] { (this->*run)(); });
            }
        }
    }
    // Redo keeps two shortcuts, and this call replaces the single one set from the table.
    action(QStringLiteral("MnuRedo"))
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(&m_context.history(), &EditHistory::historyChanged, this,
            &MainWindow::updateUndoActions);
    // A configuration change from undo or redo rebuilds the tree and the grid, because the product
    // name and channels can both change.
    connect(&m_context.history(), &EditHistory::configurationChanged, this, [this] {
        LoadShowTree();
        ShowListByData();
    });

    // Recent files, between Open and Save; filled each time the menu opens.
    m_recentMenu = new QMenu(this);
    m_recentMenu->setObjectName(QStringLiteral("MenuRecent"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("MnuRecent"));
    m_recentMenu->setIcon(QIcon::fromTheme(QStringLiteral("document-open-recent")));
    // MnuSave must already exist: the submenu is inserted before it.
    findChild<QMenu*>(QStringLiteral("MenuFile"))
        ->insertMenu(action(QStringLiteral("MnuSave")), m_recentMenu);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);

    // The View items become checkable here. triggered passes the new checked state to the setters.
    QAction* toolbarItem = action(QStringLiteral("MnuToolbar"));
    toolbarItem->setCheckable(true);
    connect(toolbarItem, &QAction::triggered, this, &MainWindow::setToolbarShown);
    QAction* statusItem = action(QStringLiteral("MnuStatusBar"));
    statusItem->setCheckable(true);
    connect(statusItem, &QAction::triggered, this, &MainWindow::setStatusBarShown);
}

// Only commands with a toolKey get buttons, ordered by toolOrder rather than by the table's order.
void MainWindow::buildToolBar() {
    std::vector<const CommandDesign*> buttons;
    for (const CommandDesign& command : commands()) {
        if (command.toolKey != nullptr) {
            buttons.push_back(&command);
        }
    }
    std::sort(buttons.begin(), buttons.end(), [](const CommandDesign* a, const CommandDesign* b) {
        return a->toolOrder < b->toolOrder;
    });
    // The toolbar cannot be moved, floated or hidden from its own context menu; only the View menu
    // item shows or hides it.
    m_toolBar = addToolBar(QStringLiteral("ToolBar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->toggleViewAction()->setVisible(false);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const CommandDesign* button = buttons[i];
        // The buttons come in groups of ten, a separator between groups.
        if (i > 0 && button->toolOrder / 10 != buttons[i - 1]->toolOrder / 10) {
            m_toolBar->addSeparator();
        }
        // Toolbar buttons are separate actions from the menu items and have no triggered
        // connection of their own. They are dispatched through actionTriggered by their object
        // name.
        QAction* entry = m_toolBar->addAction(CommandIcon(this, *button), QString());
        entry->setObjectName(QString::fromLatin1(button->toolKey));
        // A button whose tipId is 0 (Undo, Redo) gets no tip here; updateUndoActions sets its tip
        // instead.
        if (button->tipId != 0) {
            SetTipId(entry, button->tipId);
        }
    }
    // A button is known by its key; keys not in the table do nothing.
    connect(m_toolBar, &QToolBar::actionTriggered, this,
            [this](QAction* entry) { toolbarCommand(entry->objectName()); });
}

void MainWindow::buildCentralArea() {
    m_splitter = new TreeSplitter(this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));

    m_tree = new QTreeWidget(m_splitter);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(TwipsToPixels(this, TreeSplitter::kMinimumTwips));
    m_tree->setRootIsDecorated(true);
    m_tree->setItemDelegate(new TreeRowDelegate(m_tree));
    // A click passes only the item's key on, so clicking and pressing Enter on a node lead to the
    // same command.
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { treeNodeClicked(item->data(0, kKeyRole).toString()); });
    // Enter and Space open the current node, as a click does.
    m_tree->installEventFilter(this);

    m_gridStack = new QStackedWidget(m_splitter);
    m_gridStack->setObjectName(QStringLiteral("GridStack"));
    m_gridStack->setMinimumWidth(0);
    // All grids share the stack. Only grid 0 is connected to the channel commands below.
    for (std::size_t i = 0; i < m_grids.size(); ++i) {
        m_grids[i] = new ChannelGridView(m_gridStack);
        m_grids[i]->setObjectName(QStringLiteral("Grid%1").arg(i));
        m_grids[i]->setMinimumWidth(0);
        m_gridStack->addWidget(m_grids[i]);
    }
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_gridStack);
    // The tree keeps its width when the window is resized, and the grid stack takes the change.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The handle's twips width is turned into pixels, with 3 pixels as the least.
    m_splitter->setHandleWidth(std::max(3, TwipsToPixels(this, 40)));
    setCentralWidget(m_splitter);

    ChannelGridView* grid0 = m_grids[0];
    connect(grid0, &ChannelGridView::cellActivated, this, &MainWindow::activateCell);
    connect(grid0, &ChannelGridView::copyRequested, this, &MainWindow::copyChannel);
    connect(grid0, &ChannelGridView::cutRequested, this, &MainWindow::cutChannel);
    connect(grid0, &ChannelGridView::pasteRequested, this, &MainWindow::pasteChannel);
    connect(grid0, &ChannelGridView::deleteRequested, this, &MainWindow::deleteChannel);
    // A new menu is built for every request, so its enabled states match the moment it opens.
    // WA_DeleteOnClose frees it after use.
    connect(grid0, &ChannelGridView::contextMenuRequested, this,
            [this](int gridRow, const QPoint& globalPosition) {
                QMenu* menu = gridContextMenu(gridRow, this);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(globalPosition);
            });
}

void MainWindow::setUpGrids() {
    // The models are created only here, after the placement is loaded, so the grids have no model
    // before this point.
    m_channelModel = new ChannelGridModel(m_context.workspace, m_context.text, *m_sink, this);
    m_grid1Model = new EmptyGridModel(130, 3, this);
    m_grid2Model = new EmptyGridModel(101, 2, this);
    m_grids[0]->setModel(m_channelModel);
    m_grids[1]->setModel(m_grid1Model);
    m_grids[2]->setModel(m_grid2Model);
    m_bulk =
        new ChannelBulkActions(m_context, m_context.prompter(), *m_grids[0], *m_channelModel, this);
    // A refusal from a bulk action shows in the status bar for 5 seconds instead of in a box.
    connect(m_bulk, &ChannelBulkActions::refused, this,
            [this](const QString& why) { statusBar()->showMessage(why, 5000); });

    const int headerHeight = TwipsToPixels(this, kHeaderRowTwips);
    // Rows use the font height plus 4, the same as the tree rows.
    const int rowHeight = fontMetrics().height() + 4;
    for (ChannelGridView* grid : m_grids) {
        grid->horizontalHeader()->setFixedHeight(headerHeight);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    }
    // Grid 0's widths come from kColumnTwips. The hidden column's width is 0 and it is hidden as
    // well.
    for (int column = 0; column < ChannelGridModel::kColumns; ++column) {
        const int twips = kColumnTwips[static_cast<std::size_t>(column)];
        m_grids[0]->setColumnWidth(column, TwipsToPixels(this, twips));
    }
    m_grids[0]->setColumnHidden(ChannelGridModel::kHiddenColumn, true);
    // The empty last column takes the room left over, so the grid reaches the window's edge.
    for (ChannelGridView* grid : m_grids) {
        grid->horizontalHeader()->setStretchLastSection(true);
    }
    // Grid 1's columns are each 1500 twips; grid 2's first column is 600 and the rest 1500.
    for (int column = 0; column < 3; ++column) {
        m_grids[1]->setColumnWidth(column, TwipsToPixels(this, 1500));
        m_grids[2]->setColumnWidth(column, TwipsToPixels(this, column == 0 ? 600 : 1500));
    }
    m_gridStack->setCurrentIndex(0);
}

// Finds an action by object name anywhere below the window, or null. Menu items ("MnuUndo") and
// toolbar buttons ("TUndo") have different names, so each lookup finds the one intended. Most
// callers dereference the result, so the name must exist.
QAction* MainWindow::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

// Collects every item through a recursive "*" wildcard search and compares stored keys. Returns
// null when no node has the key.
QTreeWidgetItem* MainWindow::treeNode(const QString& key) const {
    const auto found =
        m_tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : found) {
        if (item->data(0, kKeyRole).toString() == key) {
            return item;
        }
    }
    return nullptr;
}

// Formats "KPT740[product:band][label:file]"; product "X", band "UHF" and file "a.dat" give
// "KPT740[X:UHF][label:a.dat]" with the localised label.
QString MainWindow::titleText() const {
    const Workspace& workspace = m_context.workspace;
    return QStringLiteral("KPT740[%1:%2][%3:%4]")
        .arg(QString::fromStdString(workspace.identity.ProductName),
             QString::fromStdString(workspace.identity.BandText), OtherText(m_context.text, 2012),
             QString::fromStdString(workspace.ConfigFileName));
}

void MainWindow::ShowListByData() {
    setWindowTitle(titleText());
    updateStatusBar();
    // Grid 2's headers are set again on each refresh, so a language change reaches them.
    m_grid2Model->setHeaders({QStringLiteral("ID"), OtherText(m_context.text, 1101)});
    m_channelModel->ShowListByData();
}

// Only grid 0 redraws a single row; any other grid number is ignored.
void MainWindow::ReShowGrid(int grid, int row) {
    if (grid == 0) {
        m_channelModel->ReShowGrid(row);
    }
}

void MainWindow::LoadShowTree() {
    // The file-dialog filter is rebuilt with the tree, so it follows the current language.
    m_fileFilter = BuiltIn(m_context.text, builtin::kDataFile) + QStringLiteral(" (*.dat)");
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree);
    root->setText(0, QString::fromStdString(m_context.workspace.identity.ProductName));
    // The root's key "N0" matches no command, so clicking the root does nothing.
    root->setData(0, kKeyRole, QStringLiteral("N0"));
    std::vector<const CommandDesign*> nodes;
    for (const CommandDesign& command : commands()) {
        if (command.treeKey != nullptr) {
            nodes.push_back(&command);
        }
    }
    // Nodes follow treeOrder: the channels, then N4, N5, N6, N7, N10, N8, N9.
    std::sort(nodes.begin(), nodes.end(), [](const CommandDesign* a, const CommandDesign* b) {
        return a->treeOrder < b->treeOrder;
    });
    for (const CommandDesign* design : nodes) {
        auto* node = new QTreeWidgetItem(root);
        // A node without a treeTextId (the channel node) is captioned "CH".
        node->setText(0, design->treeTextId == 0 ? QStringLiteral("CH")
                                                 : OtherText(m_context.text, design->treeTextId));
        node->setData(0, kKeyRole, QString::fromLatin1(design->treeKey));
        node->setIcon(0, CommandIcon(this, *design));
    }
    root->setExpanded(true);
}

// Menu and toolbar items take their text and enabled state from the history. The tool tip drops
// '&' mnemonics, so "&Undo paste" becomes the tip "Undo paste".
void MainWindow::updateUndoActions() {
    updateStatusBar();
    EditHistory& history = m_context.history();
    const QString undo = history.undoText();
    const QString redo = history.redoText();
    for (const auto& [menuItem, button, text, enabled] :
         {std::tuple{"MnuUndo", "TUndo", undo, history.canUndo()},
          std::tuple{"MnuRedo", "TRedo", redo, history.canRedo()}}) {
        QAction* item = action(QString::fromLatin1(menuItem));
        item->setText(text);
        item->setEnabled(enabled);
        if (QAction* tool = action(QString::fromLatin1(button))) {
            tool->setToolTip(QString(text).remove(QLatin1Char('&')));
            tool->setEnabled(enabled);
        }
    }
}

// Items with a built-in caption are renamed after LocaliseForm, so its pass cannot leave them with
// another caption.
void MainWindow::nameProgramItems() {
    for (const CommandDesign& command : commands()) {
        if (command.builtIn != nullptr) {
            action(QString::fromLatin1(command.menuItem))
                ->setText(BuiltIn(m_context.text, *command.builtIn));
        }
    }
}

// The program's own captions are reapplied after LocaliseForm for the same reason as in the
// constructor. The history's texts are translated before the undo items read them again.
void MainWindow::reload() {
    LocaliseForm(this, m_context.text);
    nameProgramItems();
    localiseDesktopTexts();
    m_context.history().retranslate();
    LoadShowTree();
    ShowListByData();
}

void MainWindow::changeLanguage(int languageIndex) {
    m_context.setLanguage(languageIndex);
    reload();
}

void MainWindow::treeNodeClicked(const QString& key) {
    // Open grid editors are closed before any command runs, so an edit in progress does not
    // outlive the switch.
    hideGridEditors();
    for (const CommandDesign& command : commands()) {
        // The first command with a matching tree key runs. An unknown key, such as the root's,
        // does nothing.
        if (command.treeKey != nullptr && key == QLatin1String(command.treeKey)) {
            (this->*command.run)();
            return;
        }
    }
}

void MainWindow::toolbarCommand(const QString& key) {
    // A command that fails here is abandoned without a report, as the toolbar always did.
    try {
        // The button's object name is matched against the table's toolKey. A key with no command
        // does nothing.
        for (const CommandDesign& command : commands()) {
            if (command.toolKey != nullptr && key == QLatin1String(command.toolKey)) {
                (this->*command.run)();
                return;
            }
        }
    } catch (const std::exception&) {
    }
}

void MainWindow::showChannelGrid() {
    m_gridStack->setCurrentIndex(0);
}

void MainWindow::saveCommand() {
    saveFile();
}

void MainWindow::exitCommand() {
    close();
}

void MainWindow::undoCommand() {
    m_context.history().undo();
}

void MainWindow::redoCommand() {
    m_context.history().redo();
}

void MainWindow::activateCell(int gridRow, int column) {
    // Grid row 0 and grid column 0 never open the channel dialog, nor does anything before loading
    // ends.
    if (!m_loaded || gridRow <= 0 || column <= 0) {
        return;
    }
    // The context records the cell first, so the dialog opens on it.
    m_context.selectedRow = gridRow;
    m_context.selectedColumn = column;
    openChannelDialog(gridRow);
}

void MainWindow::editChannelRow(int gridRow) {
    // A current column of 0 is raised to 1, so Edit from the context menu still opens the row.
    activateCell(gridRow, std::max(1, m_grids[0]->currentGridColumn()));
}

void MainWindow::channelCommand() {
    // Unlike editChannelRow, the current column is used as it is, so a column of 0 makes the menu
    // command do nothing.
    activateCell(m_grids[0]->currentGridRow(), m_grids[0]->currentGridColumn());
}

void MainWindow::copyChannel(int gridRow) {
    if (!m_loaded) {
        return;
    }
    // Copying changes no channel, so it bypasses the edit history. The flag is what later lets
    // Paste act.
    m_context.workspace.clipboardFilled[0] = true;
    m_context.channelClipboard.CopyChannel(m_context.workspace.working.Channels, gridRow);
}

void MainWindow::cutChannel(int gridRow) {
    if (!m_loaded) {
        return;
    }
    // A cut that would remove the VFO is refused before the clipboard flag is set.
    if (RemovesVfo(gridRow)) {
        refuseVfoRemoval();
        return;
    }
    m_context.workspace.clipboardFilled[0] = true;
    // A cut of an empty row changes no channel (nothing is kept) but still empties the
    // clipboard.
    afterGridEdit(gridRow,
                  m_context.history().apply({EditKind::CutChannel, gridRow}, [&](EditState& state) {
                      CutChannelAt(state.working, m_context.channelClipboard, gridRow);
                  }));
}

void MainWindow::pasteChannel(int gridRow) {
    if (!m_loaded || !m_context.workspace.clipboardFilled[0]) {
        return;
    }
    // The second argument tells RemovesVfo whether the clipboard holds an empty buffer (the same
    // pasteEmpty test as the context menu), since pasting that could empty the row.
    if (RemovesVfo(gridRow, m_context.channelClipboard.buffer().InUse != 1)) {
        refuseVfoRemoval();
        return;
    }
    afterGridEdit(
        gridRow,
        m_context.history().apply({EditKind::PasteChannel, gridRow}, [&](EditState& state) {
            PasteChannelAt(state.working, m_context.channelClipboard, gridRow);
        }));
}

void MainWindow::deleteChannel(int gridRow) {
    // The Delete key and the menu's Delete act on every selected row when the row is one of them.
    const std::vector<int> selected = m_grids[0]->selectedGridRows();
    // With several rows selected and this row among them, the bulk delete handles the whole
    // selection.
    if (m_loaded && selected.size() > 1 &&
        std::find(selected.begin(), selected.end(), gridRow) != selected.end()) {
        m_bulk->deleteRows();
        return;
    }
    // A row without a channel has nothing to delete, and no question is asked.
    if (!m_loaded || !m_context.workspace.working.Channels.ChannelExists(gridRow)) {
        return;
    }
    if (RemovesVfo(gridRow)) {
        refuseVfoRemoval();
        return;
    }
    // The question names the row by its column 0 text. Only Ok goes ahead.
    const QString label = m_channelModel->cellText(gridRow, 0);
    const QString question = BuiltIn(m_context.text, builtin::kDeleteChannelQuestion).arg(label);
    if (m_context.prompter().question(this, question, PromptButtons::OkCancel,
                                      MessageIcon::Question) != PromptAnswer::Ok) {
        return;
    }
    afterGridEdit(gridRow, m_context.history().apply(
                               {EditKind::DeleteChannel, gridRow},
                               [&](EditState& state) { DeleteChannelAt(state.working, gridRow); }));
}

void MainWindow::afterGridEdit(int gridRow, bool changed) {
    if (changed) {
        // The repair of scan and alert references changes no row, so one row is redrawn.
        ReShowGrid(0, gridRow);
    }
}

void MainWindow::refuseVfoRemoval() {
    statusBar()->showMessage(BuiltIn(m_context.text, builtin::kVfoStays), 5000);
}

// Every enabled state is computed when the menu opens. Each row item makes the clicked row current
// before running, so the command and the view agree on the row.
QMenu* MainWindow::gridContextMenu(int gridRow, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("GridContextMenu"));
    const Workspace& workspace = m_context.workspace;
    const bool exists = workspace.working.Channels.ChannelExists(gridRow);
    // The clipboard buffer counts as empty when its InUse field is not 1; pasting it could then
    // remove the VFO.
    const bool pasteEmpty = m_context.channelClipboard.buffer().InUse != 1;
    const auto add = [&](const char* name, const BuiltInText& text, QKeySequence keys, bool enabled,
                         void (MainWindow::*command)(int)) {
        QAction* item = menu->addAction(BuiltIn(m_context.text, text));
        item->setObjectName(QString::fromLatin1(name));
        // Shown as a reminder of the grid's own keys; the grid handles the keys itself.
        item->setShortcut(keys);
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setEnabled(m_loaded && enabled);
        connect(item, &QAction::triggered, this, [this, command, gridRow] {
            m_grids[0]->makeRowCurrent(gridRow);
            (this->*command)(gridRow);
        });
        return item;
    };
    add("GridEdit", builtin::kGridEdit, QKeySequence(Qt::Key_Return), true,
        &MainWindow::editChannelRow);
    menu->addSeparator();
    add("GridCopy", builtin::kGridCopy, QKeySequence(Qt::CTRL | Qt::Key_C), true,
        &MainWindow::copyChannel);
    add("GridCut", builtin::kGridCut, QKeySequence(Qt::CTRL | Qt::Key_X), !RemovesVfo(gridRow),
        &MainWindow::cutChannel);
    add("GridPaste", builtin::kGridPaste, QKeySequence(Qt::CTRL | Qt::Key_V),
        workspace.clipboardFilled[0] && !RemovesVfo(gridRow, pasteEmpty),
        &MainWindow::pasteChannel);
    menu->addSeparator();
    QAction* remove = add("GridDelete", builtin::kGridDelete, QKeySequence(Qt::Key_Delete),
                          exists && !RemovesVfo(gridRow), &MainWindow::deleteChannel);
    // A selection of several rows, with the row among them: Delete removes all their channels.
    const std::vector<int> selected = m_grids[0]->selectedGridRows();
    // The Delete item becomes the bulk delete, captioned with the number of deletable channels and
    // disabled when there are none. It still runs deleteChannel, which redirects to the bulk
    // delete for such a selection.
    if (selected.size() > 1 &&
        std::find(selected.begin(), selected.end(), gridRow) != selected.end()) {
        const int deletable = m_bulk->deletableChannels();
        remove->setText(BuiltIn(m_context.text, builtin::kBulkDeleteRows).arg(deletable));
        remove->setEnabled(m_loaded && deletable > 0);
    }
    // The bulk commands act on the selection the menu was opened on (the view keeps it).
    const auto bulk = [&](const char* name, const BuiltInText& text, QKeySequence keys,
                          bool enabled, void (MainWindow::*command)()) {
        QAction* item = menu->addAction(BuiltIn(m_context.text, text));
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(keys);
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setEnabled(m_loaded && enabled);
        connect(item, &QAction::triggered, this, command);
    };
    menu->addSeparator();
    bulk("GridMoveUp", builtin::kBulkMoveUp, QKeySequence(Qt::ALT | Qt::Key_Up),
         m_bulk->canMove(MoveDirection::Up), &MainWindow::moveSelectedChannelsUp);
    bulk("GridMoveDown", builtin::kBulkMoveDown, QKeySequence(Qt::ALT | Qt::Key_Down),
         m_bulk->canMove(MoveDirection::Down), &MainWindow::moveSelectedChannelsDown);
    bulk("GridInsertSlot", builtin::kBulkInsertSlot, {}, m_bulk->canInsertFreeSlot(),
         &MainWindow::insertFreeSlot);
    menu->addSeparator();
    bulk("GridSortByFrequency", builtin::kBulkSortByFrequency, {}, m_bulk->canSort(),
         &MainWindow::sortSelectedChannelsByFrequency);
    bulk("GridSortByName", builtin::kBulkSortByName, {}, m_bulk->canSort(),
         &MainWindow::sortSelectedChannelsByName);
    menu->addSeparator();
    bulk("GridSetField", builtin::kBulkSetField, {}, m_bulk->canSetField(),
         &MainWindow::setFieldOnSelectedChannels);
    bulk("GridFillChannels", builtin::kBulkFill, {}, m_bulk->canFill(), &MainWindow::fillChannels);
    return menu;
}

// Like the other bulk wrappers below, this does nothing until loading ends, because the grid can
// signal earlier.
void MainWindow::deleteSelectedChannels() {
    if (m_loaded) {
        m_bulk->deleteRows();
    }
}

void MainWindow::moveSelectedChannelsUp() {
    if (m_loaded) {
        m_bulk->moveRows(MoveDirection::Up);
    }
}

void MainWindow::moveSelectedChannelsDown() {
    if (m_loaded) {
        m_bulk->moveRows(MoveDirection::Down);
    }
}

void MainWindow::insertFreeSlot() {
    if (m_loaded) {
        m_bulk->insertFreeSlot();
    }
}

void MainWindow::sortSelectedChannelsByFrequency() {
    if (m_loaded) {
        m_bulk->sortRows(SortKey::RxFrequency);
    }
}

void MainWindow::sortSelectedChannelsByName() {
    if (m_loaded) {
        m_bulk->sortRows(SortKey::Name);
    }
}

void MainWindow::setFieldOnSelectedChannels() {
    if (m_loaded) {
        m_bulk->setField();
    }
}

void MainWindow::fillChannels() {
    if (m_loaded) {
        m_bulk->fill();
    }
}

// The dialog runs whatever its result; only the band-change flag decides whether the history is
// cleared and the list redrawn.
void MainWindow::openModelDialog() {
    ModelTypeDialog dialog(m_context.workspace, m_context.text, m_context.prompter(), this);
    dialog.exec();
    if (dialog.bandChanged()) {
        // A band change starts a new configuration, and with it a new history.
        m_context.history().clear();
        ShowListByData();
    }
}

void MainWindow::openLanguageDialog() {
    LanguageDialog dialog(m_context.text, m_context.languageIndex(), this);
    // Only an accepted dialog changes the language; Cancel leaves the window untouched.
    if (dialog.exec() == QDialog::Accepted) {
        changeLanguage(dialog.chosenLanguage());
    }
}

void MainWindow::initialize() {
    // m_initializing is true only for the duration of newFile(), which tells Initialize apart from
    // New.
    m_initializing = true;
    newFile();
    m_initializing = false;
}

void MainWindow::showHelpContents() {
    // One main help window is made on first use and reused after that.
    if (m_helpWindow == nullptr) {
        m_helpWindow = new HelpWindow(this);
    }
    PresentHelp(m_helpWindow, m_context.programFolder() / m_context.helpFile());
}

void MainWindow::showHelpFor(QWidget* window) {
    // F1 inside a help window does nothing.
    if (window == nullptr || qobject_cast<HelpWindow*>(window) != nullptr) {
        return;
    }
    const std::filesystem::path folder =
        m_context.programFolder() / m_context.helpFile().parent_path();
    // The page is looked for beside the main help file: "FrmScan" gives scan.html in that folder.
    // If the file is not there, the main help file is shown instead.
    std::filesystem::path page = folder / HelpPageOf(window->objectName()).toStdString();
    if (!std::filesystem::exists(page)) {
        page = m_context.programFolder() / m_context.helpFile();
    }
    HelpWindow* help = m_helpWindow;
    if (window != this) {
        // A help window of the main window would be blocked by a modal dialog: the dialog's
        // help belongs to the dialog and goes with it.
        help = new HelpWindow(window);
        help->setAttribute(Qt::WA_DeleteOnClose);
    } else if (help == nullptr) {
        help = m_helpWindow = new HelpWindow(this);
    }
    PresentHelp(help, page);
}

// Sets the captions that come from built-in texts rather than text ids. It then marks every
// dialog-opening menu item with an ellipsis.
void MainWindow::localiseDesktopTexts() {
    using namespace builtin;
    for (const auto& [item, text] : {std::pair{"MnuExportChannels", &kMenuExportChannels},
                                     std::pair{"MnuImportChannels", &kMenuImportChannels},
                                     std::pair{"MnuWriteFleet", &kMenuWriteFleet}}) {
        action(QString::fromLatin1(item))->setText(BuiltIn(m_context.text, *text));
    }
    action(QStringLiteral("MnuBackups"))->setText(BuiltIn(m_context.text, kBackupsCommand));
    action(QStringLiteral("MnuVerifyWrite"))->setText(BuiltIn(m_context.text, kVerifyAfterWrite));
    // Commands that ask for more before they act end in "…".
    for (const CommandDesign& command : commands()) {
        if (!command.opensDialog || command.menuItem == nullptr) {
            continue;
        }
        QAction* item = action(QString::fromLatin1(command.menuItem));
        const QString text = item->text();
        // An item that already ends in "..." or "…" is left alone, so repeated reloads never
        // append a second ellipsis.
        if (!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026))) {
            item->setText(text + QChar(0x2026));
        }
    }
    m_recentMenu->setTitle(BuiltIn(m_context.text, kRecentFiles));
    m_statusPort->setToolTip(BuiltIn(m_context.text, kStatusPortTip));
    updateStatusBar();
}

// A port number of 0 or less gives the no-port text. Otherwise "COM3", with " (device)" added when
// the lister knows the port and has a device name for it.
QString MainWindow::portText() const {
    const int number = m_context.values.comPort;
    if (number <= 0) {
        return BuiltIn(m_context.text, builtin::kStatusNoPort);
    }
    QString text = QStringLiteral("COM%1").arg(number);
    if (const std::optional<ListedPort> port = m_context.ports().knownPort(number);
        port && !port->device.empty()) {
        text += QStringLiteral(" (%1)").arg(QString::fromStdString(port->device));
    }
    return text;
}

void MainWindow::updateStatusBar() {
    // Returns early until the constructor has created the status labels.
    if (m_statusFile == nullptr) {
        return;
    }
    const Workspace& workspace = m_context.workspace;
    const QString file = QString::fromStdString(workspace.ConfigFileName);
    // An untitled file shows the untitled text and no tip; a titled one shows its file name, with
    // the full native path as the tip.
    m_statusFile->setText(workspace.IsUntitled ? BuiltIn(m_context.text, builtin::kStatusUntitled)
                                               : QFileInfo(file).fileName());
    m_statusFile->setToolTip(workspace.IsUntitled ? QString() : QDir::toNativeSeparators(file));
    m_statusBand->setText(QString::fromStdString(workspace.identity.ProductName) +
                          QLatin1Char(' ') + QString::fromStdString(workspace.identity.BandText));
    m_statusPort->setText(portText());
    m_statusModified->setText(
        workspace.IsModified() ? BuiltIn(m_context.text, builtin::kStatusModified) : QString());
}

// Read fresh from the store on each call, and empty when nothing has been stored.
QStringList MainWindow::recentFiles() const {
    return m_context.placementStore()->value(kRecentFilesKey).toStringList();
}

void MainWindow::rememberFile(const QString& path) {
    // Paths are stored absolute, so one file reached through different relative paths appears
    // once. Remembering b in [a, b, c] gives [b, a, c], and the list is cut to 8 from the end.
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > kRecentFilesKept) {
        files.removeLast();
    }
    storeRecentFiles(files, QFileInfo(full).absolutePath());
}

void MainWindow::storeRecentFiles(const QStringList& files, const QString& lastFolder) {
    // Each call opens its own store. An empty lastFolder leaves the stored folder as it was.
    // sync() writes at once rather than at the store's destruction.
    const std::unique_ptr<QSettings> store = m_context.placementStore();
    store->setValue(kRecentFilesKey, files);
    if (!lastFolder.isEmpty()) {
        store->setValue(kLastFolderKey, lastFolder);
    }
    store->sync();
}

QString MainWindow::lastFolder() const {
    const QString folder = m_context.placementStore()->value(kLastFolderKey).toString();
    // A stored folder that is unset or no longer a directory falls back to the user's documents
    // folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void MainWindow::fillRecentMenu() {
    // The menu is rebuilt each time it opens, so it always shows the stored list. With no files it
    // holds one disabled entry.
    m_recentMenu->clear();
    const QStringList files = recentFiles();
    if (files.isEmpty()) {
        m_recentMenu->addAction(BuiltIn(m_context.text, builtin::kNoRecentFiles))
            ->setEnabled(false);
        return;
    }
    int number = 1;
    for (const QString& file : files) {
        // Entries are numbered "&1 path", "&2 path", and so on, so the digits act as mnemonics.
        QAction* item = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(number++).arg(QDir::toNativeSeparators(file)));
        // The path is captured by value, so each entry opens its own file after the loop ends.
        connect(item, &QAction::triggered, this, [this, file] { openRecentFile(file); });
    }
    m_recentMenu->addSeparator();
    QAction* clear = m_recentMenu->addAction(BuiltIn(m_context.text, builtin::kClearRecentFiles));
    clear->setObjectName(QStringLiteral("MnuClearRecent"));
    // Clearing stores an empty list and keeps the remembered folder.
    connect(clear, &QAction::triggered, this, [this] { storeRecentFiles({}); });
}

void MainWindow::openRecentFile(const QString& path) {
    // A file that no longer exists is reported and dropped from the list, not opened.
    if (!QFileInfo::exists(path)) {
        m_context.prompter().tell(this,
                                  QDir::toNativeSeparators(path) + QLatin1Char('\n') +
                                      BuiltIn(m_context.text, builtin::kRecentFileGone),
                                  MessageIcon::Warning);
        QStringList files = recentFiles();
        files.removeAll(path);
        storeRecentFiles(files);
        return;
    }
    openFilePath(path);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the tree are taken. Return, Enter or Space on a current node run its
    // command and are consumed.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            m_tree->currentItem() != nullptr) {
            treeNodeClicked(m_tree->currentItem()->data(0, kKeyRole).toString());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showAboutBox() {
    AboutDialog dialog(m_context, this);
    dialog.exec();
}

void MainWindow::setToolbarShown(bool shown) {
    // The item's check state is set too, so a call from code keeps the View menu in step with the
    // toolbar.
    action(QStringLiteral("MnuToolbar"))->setChecked(shown);
    m_toolBar->setVisible(shown);
}

void MainWindow::setStatusBarShown(bool shown) {
    action(QStringLiteral("MnuStatusBar"))->setChecked(shown);
    statusBar()->setVisible(shown);
}

// The placement store holds the window's outer left and top (its frame's corner, which is what
// move() places) and the size of the window itself, frame not included, in twips. Both are
// restored as what they were saved as, so a window keeps its size from run to run whatever
// frame the desktop draws around it.
void MainWindow::loadPlacement() {
    const std::unique_ptr<QSettings> store = m_context.placementStore();
    // Values are stored as twips strings under "Settings/...". A missing or non-numeric value
    // gives nullopt, so the default applies.
    const auto twips = [&](const char* key) -> std::optional<int> {
        bool ok = false;
        const int value = store->value(QStringLiteral("Settings/%1").arg(QLatin1String(key)))
                              .toString()
                              .toInt(&ok);
        return ok ? std::optional<int>(TwipsToPixels(this, value)) : std::nullopt;
    };
    const int left = twips("MainLeft").value_or(0);
    const int top = twips("MainTop").value_or(0);
    // Without a stored size the window takes the whole available area of its screen.
    const QScreen* screen = QGuiApplication::screenAt(QPoint(left, top));
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // With no screen at all, a 1024 by 768 area is assumed.
    const QSize available =
        screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
    const int width = twips("MainWidth").value_or(available.width());
    const int height = twips("MainHeight").value_or(available.height());
    move(left, top);
    // The width is at least the window's minimum width and the height at least 1 pixel.
    // fitToScreen then pulls the window onto its screen.
    resize(std::max(width, minimumWidth()), std::max(height, 1));
    fitToScreen();
    // The restored size is kept so showEvent can fit the window again once the frame size is
    // known.
    m_restoredSize = size();
}

void MainWindow::savePlacement() {
    const std::unique_ptr<QSettings> store = m_context.placementStore();
    // The frame's corner and the inner size are saved, matching what loadPlacement() restores with
    // move() and resize().
    const QPoint corner = frameGeometry().topLeft();
    store->beginGroup(QStringLiteral("Settings"));
    store->setValue(QStringLiteral("MainLeft"), QString::number(PixelsToTwips(this, corner.x())));
    store->setValue(QStringLiteral("MainTop"), QString::number(PixelsToTwips(this, corner.y())));
    store->setValue(QStringLiteral("MainWidth"), QString::number(PixelsToTwips(this, width())));
    store->setValue(QStringLiteral("MainHeight"), QString::number(PixelsToTwips(this, height())));
    store->endGroup();
    store->sync();
}

void MainWindow::fitToScreen() {
    // The screen is chosen by the frame's centre, then by its corner, then the primary screen;
    // with no screen at all nothing changes.
    const QRect frame = frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = QGuiApplication::screenAt(frame.topLeft());
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // The frame's own width and height, known once the window has a frame (zero before).
    const QSize frameExtra = frame.size() - size();
    // The frame is shrunk to the available area, and its corner is clamped so it fits. On a
    // 1920-wide area, a frame 800 wide at x=1500 moves to x=1120 (1920-800).
    const QSize fitted(std::min(frame.width(), area.width()),
                       std::min(frame.height(), area.height()));
    const QPoint corner(std::clamp(frame.x(), area.left(), area.right() + 1 - fitted.width()),
                        std::clamp(frame.y(), area.top(), area.bottom() + 1 - fitted.height()));
    if (fitted != frame.size()) {
        // resize() takes the inner size, so the frame's own border is taken off: a frame of 2000
        // on a 1920 area with 16 pixels of border resizes the window to 1904.
        resize(std::max(fitted.width() - frameExtra.width(), 1),
               std::max(fitted.height() - frameExtra.height(), 1));
    }
    if (corner != frame.topLeft()) {
        move(corner);
    }
}

void MainWindow::closeOwnedWindows() {
    // Goes through the children in reverse and closes only visible top-level ones, such as dialogs
    // and help windows, before the window itself closes.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QWidget* child = *it;
        if (child->isWindow() && child->isVisible()) {
            child->close();
        }
    }
}

void MainWindow::setCommandsEnabled(bool enabled) {
    // Menus, toolbar and central area are turned on and off together.
    menuBar()->setEnabled(enabled);
    m_toolBar->setEnabled(enabled);
    m_splitter->setEnabled(enabled);
}

bool MainWindow::settleUnsavedChanges(const QString& question) {
    // True means the caller may go on. An unmodified workspace goes on without a question.
    if (!m_context.workspace.IsModified()) {
        return true;
    }
    switch (m_context.prompter().question(this, question, PromptButtons::YesNoCancel,
                                          MessageIcon::Warning)) {
    case PromptAnswer::Yes:
        // A save that was cancelled or failed would lose the edits the user asked to keep.
        return saveFile();
    case PromptAnswer::No:
        return true;
    // Cancel, or closing the box, stops the caller's action.
    default:
        return false;
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame is known once the window is shown: the restored window, frame included, must
    // fit (a window sized otherwise before it is shown stays as it was sized).
    if (m_restoredSize && !event->spontaneous()) {
        if (size() == *m_restoredSize) {
            fitToScreen();
        }
        m_restoredSize.reset();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The link owns the port and the half-read image: it ends its exchange first.
    if (exchangeRunning()) {
        event->ignore();
        return;
    }
    // Closing used to drop every unsaved edit without a word: ask first, as Read and New do.
    if (!settleUnsavedChanges(QString::fromStdString(m_context.text.msg(9001)))) {
        event->ignore();
        return;
    }
    // Owned windows close before the placement is saved. A minimised window's placement is not
    // saved.
    closeOwnedWindows();
    if (!isMinimized()) {
        savePlacement();
    }
    // The separator is restored only when the close actually goes ahead.
    m_context.decimalSeparator.restore();
    event->accept();
}

} // namespace kpt740
