/*
 * Builds the message for a failed file operation from a built-in heading plus only the lines that
 * have something to show, joined with newline characters.
 */
#include "ui/FileErrorText.h"

#include "text/LanguageText.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"

#include <QDir>
#include <QFileInfo>

namespace kpt740 {

QString FileFaultText(const LanguageText& text, const FileStatus& status) {
    return QString::fromStdString(FileFaultReason(status, text.languageIndex()));
}

QString FileErrorText(const LanguageText& text, const FileStatus& status, bool notSaved) {
    QStringList lines{BuiltIn(text, builtin::kFileError)};
    if (!status.path.empty()) {
        // The path is shown with the platform's own separators.
        lines << QDir::toNativeSeparators(QFileInfo(status.path).filePath());
    }
    // An empty reason adds no blank line.
    if (const QString reason = FileFaultText(text, status); !reason.isEmpty()) {
        lines << reason;
    }
    if (notSaved) {
        lines << BuiltIn(text, builtin::kNotSaved);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kpt740
