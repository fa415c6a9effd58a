/*
 * Turns a FileStatus into readable text. FileFaultReason picks the built-in text for the fault in
 * the requested language and fills its %1 and %2 marks from the numbers the status carries.
 * FileErrorLine puts the English "file error." head, the path and that reason together for the
 * command line.
 */
#include "files/FileFaultTexts.h"

namespace kpt740 {

namespace {

// The text with %1 and %2 replaced by the numbers the status carries.
std::string Filled(std::string_view text, std::intmax_t first, std::intmax_t second = 0) {
    std::string out(text);
    // Only the first occurrence of each mark is replaced; a text with no %2 leaves `second`
    // unused. Example: "The file is too short: %1 bytes, %2 needed." with found 100 and needed
    // 8586 gives "The file is too short: 100 bytes, 8586 needed."
    for (const auto& [mark, value] : {std::pair{"%1", first}, std::pair{"%2", second}}) {
        if (const auto at = out.find(mark); at != std::string::npos) {
            // Two characters are replaced: the length of "%1" or "%2".
            out.replace(at, 2, std::to_string(value));
        }
    }
    return out;
}

} // namespace

std::string FileFaultReason(const FileStatus& status, int languageIndex) {
    using namespace builtin;
    const auto text = [languageIndex](const BuiltInText& builtIn) {
        return std::string(builtIn.forLanguage(languageIndex));
    };
    switch (status.fault) {
    case FileFault::None:
        return {};
    case FileFault::Missing:
        return text(kFileMissing);
    case FileFault::CompanionMissing:
        return text(kChannelFileMissing);
    case FileFault::TooShort:
        return Filled(kFileTooShort.forLanguage(languageIndex), status.found, status.needed);
    case FileFault::TooLong:
        return Filled(kFileTooLong.forLanguage(languageIndex), status.found, status.needed);
    case FileFault::Unreadable:
        return text(kFileUnreadable);
    case FileFault::NotAFile:
        return text(kNotAFile);
    case FileFault::NotAConfiguration:
        // Only the count read is passed; `second` stays 0 and the text has no %2.
        return Filled(kNotAConfiguration.forLanguage(languageIndex), status.found);
    case FileFault::NameClash:
        return text(kChannelFileClash);
    case FileFault::CannotCreate:
        return text(kCannotCreateFile);
    case FileFault::WriteFailed:
        return text(kWriteFailed);
    case FileFault::ReplaceFailed:
        return text(kReplaceFailed);
    }
    // A value outside the listed faults gives an empty reason.
    return {};
}

std::string FileErrorLine(const FileStatus& status) {
    std::string line(builtin::kFileError.english);
    if (!status.path.empty()) {
        line += " " + status.path.string() + ":";
    }
    // Index 1 selects the English reason to match the English head. Example: Missing for a.dat
    // gives "file error. a.dat: The file does not exist."; with no fault, nothing follows the
    // path.
    if (const std::string reason = FileFaultReason(status, 1); !reason.empty()) {
        line += " " + reason;
    }
    return line;
}

} // namespace kpt740
