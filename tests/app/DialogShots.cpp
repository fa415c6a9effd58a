// Saves pictures of the channel dialog and the 5-Tone dialog in the three languages (with "all",
// of every feature dialog), with their sizes, for looking at a layout change. Not a test: run
// it by hand, on a real display (for example under xvfb-run), with the folder the pictures go
// to:
//   kpt740_dialog_shots /tmp/shots [prefix [all]]

#include "app/AppContext.h"
#include "app/EmbeddedInfoDialog.h"
#include "app/ProgramFolder.h"
#include "app/StartUp.h"
#include "config/Configuration.h"
#include "core/Identity.h"
#include "features/alert/AlertDialog.h"
#include "features/channels/ChannelDialog.h"
#include "features/commbook/CommBookDialog.h"
#include "features/dtmf/DtmfDialog.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/option/OptionDialog.h"
#include "features/scan/ScanDialog.h"
#include "features/twotone/TwoToneDialog.h"
#include "print/PrintItemDialog.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <filesystem>
#include <memory>

namespace {

using namespace kpt740;

std::filesystem::path SourceLanguageFolder() {
    return std::filesystem::path(KPT740_SOURCE_DIR) / "resources" / "language";
}

void Save(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    window.grab().save(file);
    QTextStream(stdout) << file << ": " << window.width() << "x" << window.height() << " (hint "
                        << window.sizeHint().width() << "x" << window.sizeHint().height()
                        << ", minimum " << window.minimumSizeHint().width() << "x"
                        << window.minimumSizeHint().height() << ")\n";
    window.hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: kpt740_dialog_shots <folder> [prefix]\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool all = argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("all");
    QDir().mkpath(folder);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    QTextStream(stdout) << "screen " << screen.width() << "x" << screen.height() << "\n";

    QTemporaryDir root;
    const std::filesystem::path program = root.path().toStdString();
    std::filesystem::create_directories(program / "language");
    for (const char* name : {"english.ini", "chinese.ini", "tchinese.ini"}) {
        std::filesystem::copy_file(SourceLanguageFolder() / name, program / "language" / name);
    }
    {
        QSettings settings(QString::fromStdString((program / "language" / "mysetup.ini").string()),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("language/IsFirstRun"), 0);
    }

    AppEnvironment environment;
    environment.programFolder = program;
    environment.userFolder = program / "user";
    const QString placement = QString::fromStdString((program / "placement.ini").string());
    environment.placementStore = [placement] {
        return std::make_unique<QSettings>(placement, QSettings::IniFormat);
    };
    AppContext context(environment);
    RunStartUpSequence(context);
    Workspace& workspace = context.workspace;
    ChannelRecord channel = BlankChannel(12);
    channel.InUse = 1;
    channel.RxFrequency = "043312500";
    channel.Name = "Depot 1";
    workspace.working.Channels.put(channel);

    const char* languages[] = {"", "en", "zh", "tw"};
    for (int language = 1; language <= 3; ++language) {
        context.setLanguage(language);
        const QString tag = prefix + QString::fromLatin1(languages[language]);
        {
            ChannelDialog dialog(LiveDialogContext(context), context.prompter(), 12);
            Save(dialog, folder, tag + QStringLiteral("-channel"));
        }
        {
            FiveToneDialog dialog(LiveDialogContext(context), context.prompter());
            Save(dialog, folder, tag + QStringLiteral("-fivetone"));
        }
        if (!all) {
            continue;
        }
        Configuration& w = workspace.working;
        Prompter& prompter = context.prompter();
        {
            DtmfDialog dialog(LiveDialogContext(context), prompter);
            Save(dialog, folder, tag + QStringLiteral("-dtmf"));
        }
        {
            TwoToneDialog dialog(LiveDialogContext(context), prompter);
            Save(dialog, folder, tag + QStringLiteral("-twotone"));
        }
        {
            OptionDialog dialog(w.Option, w.Channels, context.text);
            Save(dialog, folder, tag + QStringLiteral("-option"));
        }
        {
            ScanDialog dialog(w.Scan, w.Channels, context.text);
            Save(dialog, folder, tag + QStringLiteral("-scan"));
        }
        {
            AlertDialog dialog(w.Alert, w.Channels, w.Dtmf, w.FiveTone, context.text);
            Save(dialog, folder, tag + QStringLiteral("-alert"));
        }
        {
            CommBookDialog dialog(LiveDialogContext(context), prompter);
            Save(dialog, folder, tag + QStringLiteral("-book"));
        }
        {
            SystemPrintDialogs printDialogs;
            PrintItemDialog dialog(LiveDialogContext(context), prompter, printDialogs);
            Save(dialog, folder, tag + QStringLiteral("-print"));
        }
        {
            const EmbeddedInfo info = DefaultEmbeddedInfo(StartDate{});
            EmbeddedInfoDialog dialog(info, "KPT740", context.text, "help.html");
            Save(dialog, folder, tag + QStringLiteral("-embedded"));
        }
    }
    return 0;
}
