/*
 * Gathers what the program takes from the machine and holds the state of the whole run. Production
 * names the organisation and application when these are unset, finds the program folder, takes the
 * per-user data folder, and wires a port lister to a settings store over those same folders.
 * AppContext moves the environment in and builds its settings store from it. setLanguage maps any
 * unknown index to English and switches Qt's own translations to match. placementStore uses the
 * store the environment gives, or the default per-user store.
 */
#include "app/AppContext.h"

#include "app/BuildInfo.h"
#include "app/ProgramFolder.h"
#include "app/QtTranslations.h"
#include "link/qt/SerialPortDiscovery.h"

#include <QCoreApplication>
#include <QDate>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace kpt740 {

namespace {

std::filesystem::path PathOf(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// When the platform reports no kernel type, there is no version.
std::optional<OsVersion> QueryOsVersion() {
    if (QSysInfo::kernelType().isEmpty()) {
        return std::nullopt;
    }
    OsVersion os;
    os.windowsNt = QSysInfo::kernelType() == QStringLiteral("winnt");
    // A kernel version such as "10.0.19045" gives major 10 and minor 0; a missing part reads as 0.
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    os.major = parts.value(0).toInt();
    os.minor = parts.value(1).toInt();
    return os;
}

// The serial ports of the machine, numbered through the port map of the settings file in use.
class SerialPortLister final : public PortLister {
public:
    explicit SerialPortLister(SettingsStore settings) : m_settings(std::move(settings)) {}
    std::vector<ListedPort> ports() const override {
        std::vector<ListedPort> listed;
        // Each call asks fileInUse again, so a per-user copy created later is used from then on;
        // the strings are moved out of the returned list.
        for (SerialPortEntry& port : EnumerateSerialPorts(m_settings.fileInUse())) {
            listed.emplace_back(port.number, std::move(port.devicePath),
                                std::move(port.description), std::move(port.serialNumber));
        }
        return listed;
    }
    std::optional<ListedPort> knownPort(int number) const override {
        const auto known = KnownSerialPort(m_settings.fileInUse(), number);
        if (!known) {
            return std::nullopt;
        }
        // A known port carries only its number and device path.
        return ListedPort(known->number, known->devicePath);
    }

private:
    SettingsStore m_settings;
};

// The date as numbers, plus its short text in the user's locale.
StartDate Today(const QLocale& userLocale) {
    const QDate date = QDate::currentDate();
    return StartDate{date.year(), date.month(), date.day(),
                     userLocale.toString(date, QLocale::ShortFormat).toStdString()};
}

} // namespace

AppEnvironment AppEnvironment::Production() {
    if (QCoreApplication::organizationName().isEmpty()) {
        QCoreApplication::setOrganizationName(QString::fromLatin1(kDataOrganisation));
    }
    // An empty application name, or exactly "kpt740", is replaced by kDataApplication.
    if (QCoreApplication::applicationName().isEmpty() ||
        QCoreApplication::applicationName() == QStringLiteral("kpt740")) {
        QCoreApplication::setApplicationName(QString::fromLatin1(kDataApplication));
    }
    AppEnvironment env;
    env.programFolder =
        LocateProgramFolder(PathOf(QCoreApplication::applicationDirPath()), KPT740_DATA_RELATIVE);
    env.userFolder = PathOf(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // canWrite is still empty here, so this store falls back to FileIsWritable, like the context's
    // own store built from the same environment.
    env.ports = std::make_shared<SerialPortLister>(
        SettingsStore(env.programFolder, env.userFolder, env.canWrite));
    env.os = QueryOsVersion();
    env.today = Today(env.userLocale);
    env.placementStore = [] {
        return std::make_unique<QSettings>(QString::fromLatin1(kDataOrganisation),
                                           QString::fromLatin1(kDataApplication));
    };
    bool ok = false;
    // A missing or non-integer variable leaves ok false, and the test language stays 0.
    const int language = qEnvironmentVariableIntValue("KPT740_TEST_LANGUAGE", &ok);
    env.testLanguage = ok ? language : 0;
    return env;
}

// The base is built from env before the move. settings reads the environment member, which is
// declared before it and so is already set; reordering these members would break that.
AppContext::AppContext(AppEnvironment env)
    : UiContext(env.programFolder), environment(std::move(env)),
      settings(environment.programFolder, environment.userFolder, environment.canWrite) {}

AppContext::~AppContext() = default;

void AppContext::setLanguage(int languageIndex) {
    const bool known = languageIndex == kEnglish || languageIndex == kSimplifiedChinese ||
                       languageIndex == kTraditionalChinese;
    // Only the three listed indices are kept; any other index becomes English.
    text.setLanguageIndex(known ? languageIndex : kEnglish);
    UseQtTranslations(text.languageIndex());
}

std::filesystem::path AppContext::helpFile() const {
    return HelpFileFor(languageIndex());
}

std::unique_ptr<QSettings> AppContext::placementStore() const {
    if (environment.placementStore) {
        return environment.placementStore();
    }
    // Used when the environment gives no placement store; it is the same store Production sets.
    return std::make_unique<QSettings>(QString::fromLatin1(kDataOrganisation),
                                       QString::fromLatin1(kDataApplication));
}

} // namespace kpt740
