#pragma once

#include "files/FileStatus.h"

#include <QString>

namespace kpt740 {

class LanguageText;

// Why a file could not be read or written, as one sentence in the current language.
QString FileFaultText(const LanguageText& text, const FileStatus& status);

// The message of a failed file operation: "file error." on the first line, then the file's
// path and the reason, each on a line of its own. `notSaved` adds that the user's changes
// were not saved.
QString FileErrorText(const LanguageText& text, const FileStatus& status, bool notSaved = false);

} // namespace kpt740
