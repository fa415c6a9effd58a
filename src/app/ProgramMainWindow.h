#pragma once

#include "app/GuiLinkPrompts.h"
#include "app/MainWindow.h"
#include "config/Configuration.h"
#include "files/BackupStore.h"
#include "files/FileStatus.h"
#include "link/LinkEngine.h"
#include "link/qt/QtReplyTimer.h"
#include "link/qt/QtSerialPort.h"

#include <optional>
#include <string>

namespace kpt740 {

// The main window of the program with its file commands (New, Open, Save, Save As), the port
// and password dialogs and the radio commands (Read, Write, embedded message) over the one
// radio link it owns.
class ProgramMainWindow : public MainWindow {
    Q_OBJECT
public:
    explicit ProgramMainWindow(AppContext& context, QWidget* parent = nullptr);
    ~ProgramMainWindow() override;

    LinkEngine& link() { return m_engine; }
    QtSerialPort& serialPort() { return m_port; }
    GuiLinkPrompts& linkPrompts() { return m_prompts; }

protected:
    void newFile() override;
    void openFile() override;
    void openFilePath(const QString& path) override;
    bool saveFile() override;
    void saveFileAs() override;
    void printSelection() override;
    void exportChannels() override;
    void importChannels() override;
    void openPortDialog() override;
    void openPasswordDialog() override;
    void openBackupsDialog() override;
    void readRadio() override;
    void writeRadio() override;
    void writeSeveralRadios() override;
    void readEmbeddedMessage() override;
    void openChannelDialog(int position) override;
    void openOptionDialog() override;
    void openDtmfDialog() override;
    void openTwoToneDialog() override;
    void openFiveToneDialog() override;
    void openScanDialog() override;
    void openAlertDialog() override;
    void openCommBookDialog() override;
    bool exchangeRunning() const override { return m_engine.isBusy(); }

private:
    // Open after the file was chosen: the repair question, the load, the recent files.
    void loadDataFile(const QString& path);
    // Save As proper: true when the configuration was saved.
    bool saveAs();
    // Writes the files of ConfigFileName; "file error." with the reason when that fails.
    bool writeFiles();
    // "file error." with the file and the reason; `notSaved` adds that nothing was saved.
    void showFileError(const FileStatus& status, bool notSaved = false);
    // Starts a command of the link with the current port and password; a read or a write
    // returns once the exchange has ended, the embedded-message read at once.
    StartResult runExchange(StartResult (LinkEngine::*command)());

    // Where the images read from radios are kept (the user's data folder).
    BackupStore backupStore();
    // After a successful read: keeps its image as a backup and remembers what the radio holds.
    void keepReadBackup();
    // Hands the differences the coming write makes to the radio last known to the write's
    // confirmation.
    void prepareWriteDifferences();
    // Replaces the configuration with a backup's image as a read would; false when the user
    // kept the unsaved configuration or the backup cannot be used.
    bool openBackup(const Backup& backup);

    // What a radio was last known to hold: the radio read last (or whose backup was opened),
    // with what it held then, brought up to date by the writes since.
    struct KnownRadio {
        std::string serialNumber;
        Configuration holds;
        // The time of the backup it was taken from; none for a read of this session.
        std::optional<BackupTime> keptAt;
    };

    QtSerialPort m_port;
    QtReplyTimer m_timer;
    GuiLinkPrompts m_prompts;
    LinkEngine m_engine;
    bool m_exchangeFinished = false;
    std::function<void()> m_quitExchangeLoop;
    std::optional<KnownRadio> m_knownRadio;
    // The configuration the running write sends.
    std::optional<Configuration> m_writing;
};

} // namespace kpt740
