#include "app/ProgramMainWindow.h"

#include "app/AppContext.h"
#include "app/BackupsDialog.h"
#include "app/ChannelExchange.h"
#include "app/FleetDialog.h"
#include "app/PasswordDialog.h"
#include "app/PortDialog.h"
#include "app/SafetyTexts.h"
#include "config/Configuration.h"
#include "config/ConfigurationDiff.h"
#include "features/alert/AlertDialog.h"
#include "features/channels/ChannelDialog.h"
#include "features/commbook/CommBookDialog.h"
#include "features/dtmf/DtmfDialog.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/option/OptionDialog.h"
#include "features/scan/ScanDialog.h"
#include "features/twotone/TwoToneDialog.h"
#include "files/DataFile.h"
#include "files/FileFaultTexts.h"
#include "link/ReadBackup.h"
#include "print/PrintItemDialog.h"
#include "ui/BuiltInTexts.h"
#include "ui/EditHistory.h"
#include "ui/FileErrorText.h"
#include "ui/Localisation.h"
#include "ui/RepairReport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>
#include <filesystem>

namespace kpt740 {

namespace {

// Whether writes are read back and compared (per user; off unless chosen).
const QString kVerifyAfterWriteKey = QStringLiteral("Link/VerifyAfterWrite");

QString QuotedFileName(const std::string& path) {
    // The name is the text after the last separator; both kinds count, whatever the platform.
    const QString full = QString::fromStdString(path);
    const qsizetype cut =
        std::max(full.lastIndexOf(QLatin1Char('\\')), full.lastIndexOf(QLatin1Char('/')));
    return QLatin1Char('"') + full.mid(cut + 1) + QLatin1Char('"');
}

} // namespace

ProgramMainWindow::ProgramMainWindow(AppContext& context, QWidget* parent)
    : MainWindow(context, parent),
      // The settings file in use can move to the per-user copy while the program runs.
      m_port(
          [&context](int number) { return PortMapResolver(context.settings.fileInUse())(number); }),
      m_prompts(context, this), m_engine(m_port, m_timer, m_prompts, context.workspace) {
    // The link's reply timer stands still until an exchange starts.
    m_timer.stop();
    m_prompts.setCallbacks(GuiLinkPrompts::Callbacks{
        [this] { return saveFile(); },
        [this] { ShowListByData(); },
        [this] { LoadShowTree(); },
        [this](TransferMode mode, bool success) {
            this->context().password = m_engine.enteredPassword();
            if (mode == TransferMode::Read && success) {
                keepReadBackup();
                ShowRadioRepairs(this, this->context(), this->context().workspace.lastRepairs);
            }
            if (mode == TransferMode::Write && success && m_knownRadio && m_writing) {
                m_knownRadio->holds = ConfigurationAsRadioHolds(*m_writing);
                m_knownRadio->keptAt.reset();
            }
            m_writing.reset();
            m_exchangeFinished = true;
            setCommandsEnabled(true);
            if (m_quitExchangeLoop) {
                m_quitExchangeLoop();
            }
        },
        [this] { m_engine.Stop(); },
    });
    QAction* verify = action(QStringLiteral("MnuVerifyWrite"));
    verify->setCheckable(true);
    verify->setChecked(context.placementStore()->value(kVerifyAfterWriteKey, false).toBool());
    connect(verify, &QAction::toggled, this, [this](bool checked) {
        this->context().placementStore()->setValue(kVerifyAfterWriteKey, checked);
    });
}

ProgramMainWindow::~ProgramMainWindow() = default;

// ---- File commands ----------------------------------------------------------------------

void ProgramMainWindow::newFile() {
    AppContext& ctx = context();
    if (!settleUnsavedChanges(QString::fromStdString(ctx.text.msg(9001)))) {
        return;
    }
    if (!initializing() && ctx.prompter().question(this, BuiltIn(ctx.text, builtin::kClearAll),
                                                   PromptButtons::OkCancel,
                                                   MessageIcon::Warning) != PromptAnswer::Ok) {
        return;
    }
    ctx.workspace.NewConfiguration(initializing());
    ctx.history().clear();
    ShowListByData();
}

void ProgramMainWindow::openFile() {
    AppContext& ctx = context();
    if (!settleUnsavedChanges(BuiltIn(ctx.text, builtin::kFileModified))) {
        return;
    }
    const QString chosen = ctx.prompter().fileName(
        this, FileRequest{false, {}, lastFolder(), fileFilter(), QStringLiteral("dat")});
    if (!chosen.isEmpty()) {
        loadDataFile(chosen);
    }
}

void ProgramMainWindow::openFilePath(const QString& path) {
    if (settleUnsavedChanges(BuiltIn(context().text, builtin::kFileModified))) {
        loadDataFile(path);
    }
}

void ProgramMainWindow::loadDataFile(const QString& chosen) {
    AppContext& ctx = context();
    if (!ConfirmDataFileRepairs(this, ctx, chosen.toStdString())) {
        return;
    }
    // A file that cannot be read leaves the configuration and its file name as they were,
    // instead of ending the program with everything in memory lost.
    const std::string previous = ctx.workspace.ConfigFileName;
    ctx.workspace.ConfigFileName = chosen.toStdString();
    if (const FileStatus status = ctx.workspace.LoadDataFile(); !status) {
        ctx.workspace.ConfigFileName = previous;
        showFileError(status);
        return;
    }
    ctx.history().clear();
    rememberFile(chosen);
    ShowListByData();
}

bool ProgramMainWindow::saveFile() {
    AppContext& ctx = context();
    if (ctx.workspace.IsUntitled) {
        return saveAs();
    }
    const QString prompt =
        QuotedFileName(ctx.workspace.ConfigFileName) + BuiltIn(ctx.text, builtin::kOverwrite);
    if (ctx.prompter().question(this, prompt, PromptButtons::OkCancel, MessageIcon::Question) !=
        PromptAnswer::Ok) {
        return false;
    }
    return writeFiles();
}

void ProgramMainWindow::saveFileAs() {
    saveAs();
}

bool ProgramMainWindow::saveAs() {
    AppContext& ctx = context();
    // An untitled configuration is offered under its name in the folder last used.
    const QString current = QString::fromStdString(ctx.workspace.ConfigFileName);
    const QString start = ctx.workspace.IsUntitled
                              ? QDir(lastFolder()).filePath(QFileInfo(current).fileName())
                              : current;
    const QString chosen = ctx.prompter().fileName(
        this, FileRequest{true, {}, start, fileFilter(), QStringLiteral("dat")});
    if (chosen.isEmpty()) {
        return false;
    }
    // The channel file's name is the data file's with its last three characters replaced by
    // "fre": for such a name it would be the data file itself, and the pair could never be read.
    if (ChannelFileIsDataFile(chosen.toStdString())) {
        ctx.prompter().tell(this,
                            QuotedFileName(chosen.toStdString()) + QLatin1Char('\n') +
                                BuiltIn(ctx.text, builtin::kChannelFileClash),
                            MessageIcon::Warning);
        return false;
    }
    // Nothing reached the chosen file when the write fails: the name stays the old one.
    const std::string previous = ctx.workspace.ConfigFileName;
    ctx.workspace.ConfigFileName = chosen.toStdString();
    if (!writeFiles()) {
        ctx.workspace.ConfigFileName = previous;
        setWindowTitle(titleText());
        updateStatusBar();
        return false;
    }
    rememberFile(chosen);
    return true;
}

bool ProgramMainWindow::writeFiles() {
    const FileStatus status = context().workspace.SaveDataFile();
    setWindowTitle(titleText());
    updateStatusBar();
    if (!status) {
        showFileError(status, true);
    }
    return status.ok();
}

void ProgramMainWindow::showFileError(const FileStatus& status, bool notSaved) {
    context().prompter().tell(this, FileErrorText(context().text, status, notSaved));
}

void ProgramMainWindow::printSelection() {
    OpenPrintItemDialog(this, context(), context().prompter());
}

void ProgramMainWindow::exportChannels() {
    ExportChannelsToCsv(this, context(), lastFolder(),
                        [this](const QString& text) { statusBar()->showMessage(text, 5000); });
}

void ProgramMainWindow::importChannels() {
    if (ImportChannelsFromCsv(this, context(), lastFolder(), [this](const QString& text) {
            statusBar()->showMessage(text, 5000);
        })) {
        LoadShowTree();
        ShowListByData();
    }
}

// ---- Settings and password ----------------------------------------------------------------

void ProgramMainWindow::openPortDialog() {
    PortDialog dialog(context(), this);
    dialog.exec();
    updateStatusBar();
}

void ProgramMainWindow::openPasswordDialog() {
    PasswordDialog dialog(context().password, context().text, this);
    if (dialog.exec() == QDialog::Accepted) {
        context().password = dialog.password();
    }
}

// ---- Radio commands -----------------------------------------------------------------------

StartResult ProgramMainWindow::runExchange(StartResult (LinkEngine::*command)()) {
    if (m_engine.isBusy()) {
        return StartResult::Busy;
    }
    m_engine.setPortNumber(context().values.comPort);
    m_engine.setEnteredPassword(context().password);
    m_exchangeFinished = false;
    const StartResult result = (m_engine.*command)();
    if (result != StartResult::Started || m_exchangeFinished ||
        m_engine.transferMode() == TransferMode::EmbeddedMessage) {
        return result;
    }
    // The modal progress window blocks the other windows; the command itself waits here, on
    // the same thread, while the port's and the timer's events drive the exchange.
    QEventLoop loop;
    m_quitExchangeLoop = [&loop] { loop.quit(); };
    loop.exec();
    m_quitExchangeLoop = nullptr;
    return result;
}

void ProgramMainWindow::readRadio() {
    // The engine replaces the configuration when the read ends; the history keeps what was
    // there before, so Undo gives it back. A read that failed or was stopped changed nothing.
    const EditState before = CurrentEditState(context().workspace);
    runExchange(&LinkEngine::ReadFromRadio);
    context().history().record({EditKind::ReadRadio}, before);
}

void ProgramMainWindow::writeRadio() {
    if (m_engine.isBusy()) {
        return;
    }
    m_engine.setVerifyAfterWrite(action(QStringLiteral("MnuVerifyWrite"))->isChecked());
    prepareWriteDifferences();
    m_writing = context().workspace.working;
    runExchange(&LinkEngine::WriteToRadio);
    // A write that ended before its question leaves nothing for the next one.
    m_prompts.setConfirmDetails({}, {});
    if (!m_engine.isBusy()) {
        m_writing.reset();
    }
}

// ---- Backups and what a write changes -----------------------------------------------------

BackupStore ProgramMainWindow::backupStore() {
    return BackupStore(BackupRootIn(context().environment.userFolder));
}

void ProgramMainWindow::keepReadBackup() {
    AppContext& ctx = context();
    const RadioIdentity& radio = m_engine.radioIdentity();
    m_knownRadio =
        KnownRadio{BackupRadioOf(m_engine.image(), radio.ModelText, radio.BandCode, radio.BandText)
                       .serialNumber,
                   ConfigurationFromImage(m_engine.image(), radio.BandCode), std::nullopt};
    // The configuration read is there either way: a backup that cannot be kept is only noted.
    const FileResult<Backup> kept = KeepReadBackup(backupStore(), m_engine);
    if (!kept) {
        statusBar()->showMessage(
            BuiltIn(ctx.text, builtin::kBackupNotKept) + QLatin1Char(' ') +
            QString::fromStdString(FileFaultReason(kept.status(), ctx.languageIndex())) +
            QStringLiteral(" (") +
            QDir::toNativeSeparators(QString::fromStdString(kept.status().path.string())) +
            QLatin1Char(')'));
        return;
    }
    statusBar()->showMessage(
        BuiltIn(ctx.text, builtin::kBackupKept)
            .arg(QDir::toNativeSeparators(QString::fromStdString(kept->image.string()))),
        10000);
}

void ProgramMainWindow::prepareWriteDifferences() {
    if (!m_knownRadio) {
        return;
    }
    AppContext& ctx = context();
    const std::vector<DiffLine> lines = DiffConfigurations(
        m_knownRadio->holds, ConfigurationAsRadioHolds(ctx.workspace.working), ctx.text);
    if (lines.empty()) {
        return;
    }
    // A radio whose embedded information holds no serial number is named by a dash.
    const QString serial = m_knownRadio->serialNumber.empty()
                               ? QString(QChar(0x2014))
                               : QString::fromStdString(m_knownRadio->serialNumber);
    const QString source =
        m_knownRadio->keptAt
            ? BuiltIn(ctx.text, builtin::kLastBackup)
                  .arg(serial, QString::fromStdString(BackupTimeText(*m_knownRadio->keptAt)))
            : BuiltIn(ctx.text, builtin::kLastReadRadio).arg(serial);
    QStringList shown;
    for (const DiffLine& line : lines) {
        shown << QString::fromStdString(line.text);
    }
    m_prompts.setConfirmDetails(BuiltIn(ctx.text, builtin::kWriteChangesFrom).arg(source),
                                std::move(shown));
}

void ProgramMainWindow::openBackupsDialog() {
    if (m_engine.isBusy()) {
        return;
    }
    const BackupStore store = backupStore();
    BackupsDialog dialog(context(), store, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::optional<Backup> chosen = dialog.chosen();
    if (!chosen || !openBackup(*chosen)) {
        return;
    }
    if (dialog.choice() == BackupsDialog::Choice::Write) {
        writeRadio();
    }
}

bool ProgramMainWindow::openBackup(const Backup& backup) {
    AppContext& ctx = context();
    const QString name = QDir::toNativeSeparators(QString::fromStdString(backup.image.string()));
    const auto refuse = [&](const QString& reason) {
        ctx.prompter().tell(this, BuiltIn(ctx.text, builtin::kBackupUnreadable).arg(name, reason),
                            MessageIcon::Warning);
        return false;
    };
    if (!backup.described) {
        return refuse(BuiltIn(ctx.text, builtin::kBackupNoBand));
    }
    const FileResult<RadioImage> image = BackupStore::LoadImage(backup.image);
    if (!image) {
        return refuse(FileErrorText(ctx.text, image.status()));
    }
    if (!settleUnsavedChanges(BuiltIn(ctx.text, builtin::kFileModified))) {
        return false;
    }
    // As a read: the configuration is replaced, and Undo gives back what was there.
    const EditState before = CurrentEditState(ctx.workspace);
    ctx.workspace.TakeFromRadio(*image, backup.radio.bandCode, backup.radio.bandText);
    ctx.history().record({EditKind::ReadRadio}, before);
    LoadShowTree();
    ShowListByData();
    ShowRadioRepairs(this, ctx, ctx.workspace.lastRepairs);
    // A write from here is compared with what that radio is known to hold: what this session
    // read from it or wrote to it, else the newest image kept of it.
    const std::string& serial = backup.radio.serialNumber;
    if (m_knownRadio && !m_knownRadio->keptAt && m_knownRadio->serialNumber == serial) {
        return true;
    }
    const std::optional<Backup> latest = backupStore().Latest(serial);
    const Backup& compared = latest ? *latest : backup;
    const FileResult<RadioImage> comparedImage =
        latest ? BackupStore::LoadImage(latest->image) : image;
    if (comparedImage) {
        m_knownRadio =
            KnownRadio{serial, ConfigurationFromImage(*comparedImage, compared.radio.bandCode),
                       compared.readAt};
    }
    return true;
}

void ProgramMainWindow::writeSeveralRadios() {
    if (m_engine.isBusy()) {
        return;
    }
    // Modal without a loop of its own: the radios run from the program's event loop.
    auto* dialog = new FleetDialog(context(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
}

void ProgramMainWindow::readEmbeddedMessage() {
    // No progress window holds the other commands back during this short exchange.
    if (runExchange(&LinkEngine::ReadRMGDataFromRadio) == StartResult::Started &&
        m_engine.isBusy()) {
        setCommandsEnabled(false);
    }
}

void ProgramMainWindow::openChannelDialog(int position) {
    if (OpenChannelDialog(this, context(), context().prompter(), position)) {
        ReShowGrid(0, position);
    }
}

void ProgramMainWindow::openOptionDialog() {
    if (OpenOptionDialog(this, context(), context().prompter())) {
        LoadShowTree();
    }
}

void ProgramMainWindow::openDtmfDialog() {
    OpenDtmfDialog(this, context(), context().prompter());
}

// The 2-Tone and 5-Tone dialogs may re-point channels at other entries: the grid is redrawn.
void ProgramMainWindow::openTwoToneDialog() {
    if (OpenTwoToneDialog(this, context(), context().prompter())) {
        ShowListByData();
    }
}

void ProgramMainWindow::openFiveToneDialog() {
    if (OpenFiveToneDialog(this, context(), context().prompter())) {
        ShowListByData();
    }
}

void ProgramMainWindow::openScanDialog() {
    OpenScanDialog(this, context(), context().prompter());
}

void ProgramMainWindow::openAlertDialog() {
    OpenAlertDialog(this, context(), context().prompter());
}

void ProgramMainWindow::openCommBookDialog() {
    OpenCommBookDialog(this, context(), context().prompter());
}

} // namespace kpt740
