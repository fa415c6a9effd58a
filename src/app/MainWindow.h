#pragma once

#include "ui/Prompter.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kpt740 {

class AppContext;
class ChannelBulkActions;
struct CommandDesign;
class ChannelGridModel;
class ChannelGridView;
class EmptyGridModel;
class HelpWindow;
class TreeSplitter;

// The program's home: menus, toolbar, the tree of configuration areas, the splitter, the three
// grid slots (grid 0 the channel grid) and the status bar. Commands whose dialogs belong to
// other parts of the program run through virtual hooks named after the command; until a
// dialog exists its hook does nothing.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppContext& context() { return m_context; }

    // Full redraw of the channel list with the title; one row of a grid (grid 0 only).
    void ShowListByData();
    void ReShowGrid(int grid, int row);
    // Rebuilds the tree and the file-dialog filter.
    void LoadShowTree();
    // After a language change: the window's texts, the tree, the channel list and the title.
    void reload();
    // The undo and redo items of the menu and the toolbar follow the history.
    void updateUndoActions();
    // What the language dialog's OK does with the chosen language.
    void changeLanguage(int languageIndex);

    QString titleText() const;
    // The file-dialog filter of the current language ("Data File (*.dat)").
    QString fileFilter() const { return m_fileFilter; }
    // True while the Initialize command runs New.
    bool initializing() const { return m_initializing; }

    // The one rule before a command that replaces the configuration (New, Open, Read) or ends
    // the program: a modified configuration is first put to the user with `question`
    // (Yes/No/Cancel); Yes saves. False when the command must stop: Cancel, or a Yes whose save
    // was cancelled or failed.
    bool settleUnsavedChanges(const QString& question);

    // Commands as the tree, the toolbar and the grid start them.
    void treeNodeClicked(const QString& key);
    void toolbarCommand(const QString& key);
    void activateCell(int gridRow, int column);
    void copyChannel(int gridRow);
    void cutChannel(int gridRow);
    void pasteChannel(int gridRow);
    // Deletes the channel of the row after the user confirmed; the VFO stays.
    void deleteChannel(int gridRow);
    // The grid's context menu for a row (Edit, Copy, Cut, Paste, Delete), owned by the caller;
    // the commands the row does not allow are disabled.
    QMenu* gridContextMenu(int gridRow, QWidget* parent);
    // The bulk edits of the rows selected in the channel grid (Edit menu and context menu).
    void deleteSelectedChannels();
    void moveSelectedChannelsUp();
    void moveSelectedChannelsDown();
    void insertFreeSlot();
    void sortSelectedChannelsByFrequency();
    void sortSelectedChannelsByName();
    void setFieldOnSelectedChannels();
    void fillChannels();
    ChannelBulkActions* bulkActions() const { return m_bulk; }
    void channelCommand();
    void editChannelRow(int gridRow);
    void openModelDialog();
    void openLanguageDialog();
    void initialize();
    void showHelpContents();
    // The help page of a window (F1): the page that explains it, beside it.
    void showHelpFor(QWidget* window);
    // Recent files (newest first) and the folder file dialogs start in: the folder last used,
    // the user's documents the first time.
    QStringList recentFiles() const;
    void rememberFile(const QString& path);
    QString lastFolder() const;
    void openRecentFile(const QString& path);
    // The status bar: the file, the band, the port and whether the configuration is modified.
    void updateStatusBar();
    void showAboutBox();
    void setToolbarShown(bool shown);
    void setStatusBarShown(bool shown);

    QTreeWidget* tree() const { return m_tree; }
    TreeSplitter* splitter() const { return m_splitter; }
    ChannelGridView* grid(int index) const { return m_grids[static_cast<std::size_t>(index)]; }
    ChannelGridModel* channelModel() const { return m_channelModel; }
    QStackedWidget* gridStack() const { return m_gridStack; }
    HelpWindow* helpWindow() const { return m_helpWindow; }
    QAction* action(const QString& objectName) const;
    QTreeWidgetItem* treeNode(const QString& key) const;

protected:
    // Hooks of the commands that later parts of the program fill in.
    virtual void newFile() {}
    virtual void openFile() {}
    // Opens the given data file as Open does after its file dialog.
    virtual void openFilePath(const QString& /*path*/) {}
    // True when the configuration was saved.
    virtual bool saveFile() { return false; }
    virtual void saveFileAs() {}
    virtual void printSelection() {}
    virtual void exportChannels() {}
    virtual void importChannels() {}
    virtual void openChannelDialog(int /*position*/) {}
    virtual void openOptionDialog() {}
    virtual void openDtmfDialog() {}
    virtual void openTwoToneDialog() {}
    virtual void openFiveToneDialog() {}
    virtual void openScanDialog() {}
    virtual void openAlertDialog() {}
    virtual void openCommBookDialog() {}
    virtual void readEmbeddedMessage() {}
    virtual void openPortDialog() {}
    virtual void readRadio() {}
    virtual void writeRadio() {}
    virtual void writeSeveralRadios() {}
    virtual void openPasswordDialog() {}
    virtual void openBackupsDialog() {}
    // Hides the grids' in-place editors before the tree acts.
    virtual void hideGridEditors() {}
    // True while a radio exchange runs: the window then refuses to close.
    virtual bool exchangeRunning() const { return false; }
    // Menus, toolbar, tree and grids: off while an exchange runs without a modal window.
    void setCommandsEnabled(bool enabled);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Every command of the window with the places it is offered in.
    static const std::vector<CommandDesign>& commands();
    void showChannelGrid();
    void saveCommand();
    void exitCommand();
    void undoCommand();
    void redoCommand();
    void buildMenus();
    void buildToolBar();
    void buildCentralArea();
    void setUpGrids();
    void loadPlacement();
    void savePlacement();
    // Moves and shrinks the window, frame included, into its screen's available area.
    void fitToScreen();
    void closeOwnedWindows();
    // After a grid edit: the row redrawn, or why nothing happened on the status bar.
    void afterGridEdit(int gridRow, bool changed);
    void refuseVfoRemoval();
    void localiseDesktopTexts();
    void fillRecentMenu();
    // Keeps the recent files (and the folder last used, when given) in the per-user store.
    void storeRecentFiles(const QStringList& files, const QString& lastFolder = {});
    QString portText() const;
    // Captions of the menu items the program names itself (no language-file id).
    void nameProgramItems();

    AppContext& m_context;
    std::unique_ptr<MessageSink> m_sink;
    QTreeWidget* m_tree = nullptr;
    TreeSplitter* m_splitter = nullptr;
    QStackedWidget* m_gridStack = nullptr;
    std::array<ChannelGridView*, 3> m_grids{};
    ChannelGridModel* m_channelModel = nullptr;
    ChannelBulkActions* m_bulk = nullptr;
    EmptyGridModel* m_grid1Model = nullptr;
    EmptyGridModel* m_grid2Model = nullptr;
    QToolBar* m_toolBar = nullptr;
    HelpWindow* m_helpWindow = nullptr;
    QMenu* m_recentMenu = nullptr;
    QLabel* m_statusFile = nullptr;
    QLabel* m_statusBand = nullptr;
    QLabel* m_statusPort = nullptr;
    QLabel* m_statusModified = nullptr;
    QString m_fileFilter;
    bool m_initializing = false;
    bool m_loaded = false;
    // The size the stored placement gave, until the window is first shown.
    std::optional<QSize> m_restoredSize;
};

} // namespace kpt740
