#include "CliOptions.h"
#include "app/ProgramFolder.h"
#include "files/BackupStore.h"
#include "files/FileFaultTexts.h"
#include "link/LinkEngine.h"
#include "link/ReadBackup.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <ostream>

namespace kpt740::cli {

namespace {

// A radio's text for a terminal line: control characters shown as "?".
std::string Printable(std::string text) {
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        c = code < 0x20 || code == 0x7F ? '?' : c;
    }
    return text;
}

} // namespace

std::filesystem::path BackupRoot() {
    // The programming software's own data folder: the command line takes the organisation and
    // application names of the GUI for the moment of the look-up, so that both keep their
    // backups in one place.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QString::fromLatin1(kDataOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(kDataApplication));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    return BackupRootIn(std::filesystem::path(folder.toStdU16String()));
}

void KeepBackupOfRead(const LinkEngine& engine, std::ostream& out, std::ostream& err) {
    const BackupStore store(BackupRoot());
    const auto kept = KeepReadBackup(store, engine);
    if (!kept) {
        // The read itself succeeded: its file is still written, with a warning.
        err << "kpt740-cli: warning: " << builtin::kBackupNotKept.english << ' '
            << FileErrorLine(kept.status()) << '\n';
        return;
    }
    out << "Backup kept as " << kept->image.string() << '\n';
}

int CommandBackups(const Options& options, std::ostream& out) {
    if (options.positional.size() != 1) {
        throw UsageError("backups takes no file argument");
    }
    const BackupStore store(BackupRoot());
    const std::vector<Backup> backups =
        options.serial ? store.ListRadio(*options.serial) : store.List();
    if (backups.empty()) {
        out << "No backups" << (options.serial ? " of radio " + *options.serial : "") << " in "
            << store.root().string() << '\n';
        return 0;
    }
    out << "Backups in " << store.root().string() << ":\n";
    out << "Serial number\tRead\tModel\tBand\tFactory date\tImage\n";
    for (const Backup& backup : backups) {
        const BackupRadio& radio = backup.radio;
        out << (radio.serialNumber.empty() ? "(none)" : Printable(radio.serialNumber)) << '\t'
            << BackupTimeText(backup.readAt) << '\t' << Printable(radio.model) << '\t';
        if (backup.described) {
            out << radio.bandCode << ' ' << Printable(radio.bandText);
        }
        out << '\t' << Printable(radio.radioDate) << '\t' << backup.image.string() << '\n';
    }
    return 0;
}

} // namespace kpt740::cli
