/*
 * Gathers facts about the system, Qt, the program's folders and the serial ports, formats them as
 * plain text and shows that text read-only in a dialog with Copy and Close buttons.
 * SystemInformationText works on a SystemFacts value alone, so it can format facts that were not
 * taken from a context.
 */
#include "app/SystemInfoWindow.h"

#include "app/AboutDialog.h"
#include "app/AppContext.h"
#include "app/DesktopTexts.h"
#include "text/LanguageText.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"
#include "ui/WindowFit.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace

SystemFacts CollectSystemFacts(const AppContext& context) {
    SystemFacts facts;
    facts.operatingSystem = QSysInfo::prettyProductName();
    facts.kernel = QSysInfo::kernelType() + QStringLiteral(" ") + QSysInfo::kernelVersion();
    facts.architecture = QSysInfo::currentCpuArchitecture();
    // qVersion is the Qt library loaded at run time and QT_VERSION_STR the one the program was
    // compiled against; the two can differ, which is why both are shown.
    facts.qtRuntime = QString::fromLatin1(qVersion());
    facts.qtBuild = QStringLiteral(QT_VERSION_STR);
    facts.programVersion = QString::fromLatin1(kProgramVersion);
    facts.programFolder = context.programFolder();
    facts.settingsFile = context.settings.fileInUse();
    facts.language = QString::fromStdString(LanguageFileName(context.languageIndex()));
    facts.ports = context.ports().ports();
    return facts;
}

// The lines are in English whatever the chosen language. Each port takes one indented line, e.g.
// port 3 on device /dev/ttyUSB0 described as "USB Serial" gives "  COM3  /dev/ttyUSB0  (USB
// Serial)", and a port with no description loses the bracket part.
QString SystemInformationText(const SystemFacts& facts) {
    QStringList lines;
    lines << QStringLiteral("KPT740 %1").arg(facts.programVersion);
    lines << QStringLiteral("Operating system: %1").arg(facts.operatingSystem);
    // The kernel type and version were already joined with a space in CollectSystemFacts; the
    // architecture follows in brackets.
    lines << QStringLiteral("Kernel: %1 (%2)").arg(facts.kernel, facts.architecture);
    lines << QStringLiteral("Qt: %1 (built with %2)").arg(facts.qtRuntime, facts.qtBuild);
    lines << QStringLiteral("Program folder: %1").arg(PathText(facts.programFolder));
    lines << QStringLiteral("Settings file: %1").arg(PathText(facts.settingsFile));
    lines << QStringLiteral("Language file: %1").arg(facts.language);
    if (facts.ports.empty()) {
        lines << QStringLiteral("Serial ports: none found");
    } else {
        lines << QStringLiteral("Serial ports:");
        for (const ListedPort& port : facts.ports) {
            // The arg calls are chained rather than given two arguments at once because
            // port.number is an int and the device a string.
            QString line = QStringLiteral("  COM%1  %2")
                               .arg(port.number)
                               .arg(QString::fromStdString(port.device));
            if (!port.description.empty()) {
                line += QStringLiteral("  (%1)").arg(QString::fromStdString(port.description));
            }
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

SystemInfoWindow::SystemInfoWindow(const AppContext& context, QWidget* parent)
    : QDialog(parent), m_view(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FrmSystemInfo"));
    KeepOnScreen(this);
    setWindowTitle(BuiltIn(context.text, builtin::kSystemInfoTitle));
    m_view->setObjectName(QStringLiteral("SystemInfoText"));
    m_view->setReadOnly(true);
    // The view is read-only but its text stays selectable; the fixed-width font keeps the
    // two-space gaps of the port lines even.
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_view->setPlainText(SystemInformationText(CollectSystemFacts(context)));

    auto* copy = new QPushButton(BuiltIn(context.text, builtin::kCopyButton), this);
    copy->setObjectName(QStringLiteral("CommandCopy"));
    auto* close = new QPushButton(BuiltIn(context.text, builtin::kCloseButton), this);
    close->setObjectName(QStringLiteral("CommandClose"));
    // Close is the default button, so Enter closes the dialog.
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    resize(560, 300);

    // Copy always takes the whole text, whatever part of it is selected.
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_view->toPlainText()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

// The same text the Copy button puts on the clipboard.
QString SystemInfoWindow::text() const {
    return m_view->toPlainText();
}

} // namespace kpt740
