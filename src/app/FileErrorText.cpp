/*
 * Builds the text shown for a failed file operation. FileFaultText picks the localised sentence
 * for the FileStatus fault and fills in its counts. FileErrorText stacks a heading, the path, that
 * sentence and an optional not-saved line into one message.
 */
#include "app/FileErrorText.h"

#include "app/BuiltInTexts.h"
#include "app/Localisation.h"

#include <QDir>
#include <QFileInfo>

namespace kpt740 {

// A None fault gives an empty string, which FileErrorText reads as "no reason line". TooShort
// fills %1 with status.found and %2 with status.needed, so found 100 and needed 256 show in that
// order.
QString FileFaultText(const LanguageText& text, const FileStatus& status) {
    switch (status.fault) {
    case FileFault::None:
        return {};
    case FileFault::Missing:
        return BuiltIn(text, builtin::kFileMissing);
    case FileFault::CompanionMissing:
        return BuiltIn(text, builtin::kChannelFileMissing);
    case FileFault::TooShort:
        return BuiltIn(text, builtin::kFileTooShort)
            .arg(QString::number(status.found), QString::number(status.needed));
    case FileFault::Unreadable:
        return BuiltIn(text, builtin::kFileUnreadable);
    case FileFault::NotAFile:
        return BuiltIn(text, builtin::kNotAFile);
    case FileFault::NotAConfiguration:
        return BuiltIn(text, builtin::kNotAConfiguration).arg(QString::number(status.found));
    case FileFault::NameClash:
        return BuiltIn(text, builtin::kChannelFileClash);
    case FileFault::CannotCreate:
        return BuiltIn(text, builtin::kCannotCreateFile);
    case FileFault::WriteFailed:
        return BuiltIn(text, builtin::kWriteFailed);
    case FileFault::ReplaceFailed:
        return BuiltIn(text, builtin::kReplaceFailed);
    }
    return {};
}

// Lines are joined with '\n'. The path and the reason are each left out when empty, so a None
// fault with no path gives only the heading, followed by the not-saved line when notSaved is true.
QString FileErrorText(const LanguageText& text, const FileStatus& status, bool notSaved) {
    QStringList lines{BuiltIn(text, builtin::kFileError)};
    if (!status.path.empty()) {
        lines << QDir::toNativeSeparators(QFileInfo(status.path).filePath());
    }
    if (const QString reason = FileFaultText(text, status); !reason.isEmpty()) {
        lines << reason;
    }
    if (notSaved) {
        lines << BuiltIn(text, builtin::kNotSaved);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kpt740
