#include "app/ProgramMainWindow.h"

#include "app/AppContext.h"
#include "app/ChannelExchange.h"
#include "app/FleetDialog.h"
#include "app/PasswordDialog.h"
#include "app/PortDialog.h"
#include "config/Configuration.h"
#include "features/alert/AlertDialog.h"
#include "features/channels/ChannelDialog.h"
#include "features/commbook/CommBookDialog.h"
#include "features/dtmf/DtmfDialog.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/option/OptionDialog.h"
#include "features/scan/ScanDialog.h"
#include "features/twotone/TwoToneDialog.h"
#include "files/DataFile.h"
#include "print/PrintItemDialog.h"
#include "ui/BuiltInTexts.h"
#include "ui/EditHistory.h"
#include "ui/FileErrorText.h"
#include "ui/Localisation.h"
#include "ui/RepairReport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStatusBar>
#include <filesystem>

namespace kpt740 {

namespace {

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
                ShowRadioRepairs(this, this->context(), this->context().workspace.lastRepairs);
            }
            m_exchangeFinished = true;
            setCommandsEnabled(true);
            if (m_quitExchangeLoop) {
                m_quitExchangeLoop();
            }
        },
        [this] { m_engine.Stop(); },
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
    runExchange(&LinkEngine::WriteToRadio);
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
