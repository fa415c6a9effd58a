#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace kpt740 {

// Why a file could not be read or written.
enum class FileFault {
    None,
    Missing,           // the file does not exist
    CompanionMissing,  // the channel file beside a data file does not exist
    TooShort,          // fewer bytes than the content needs (`found` of `needed`)
    TooLong,           // more bytes than the content can have (`found` of `needed`)
    Unreadable,        // it exists but cannot be opened or read (no permission, a device)
    NotAFile,          // the path names a folder
    NotAConfiguration, // the data file's channel count (`found`) lies outside 0-203
    NameClash,         // the channel file would be the data file itself
    CannotCreate,      // no new file can be made in the folder (missing or read-only)
    WriteFailed,       // writing or flushing the new content failed (a full disk)
    ReplaceFailed,     // the new content could not take the old file's place
};

// The outcome of a file operation: what went wrong and with which file.
struct FileStatus {
    FileFault fault = FileFault::None;
    std::filesystem::path path;
    std::intmax_t found =
        0; // TooShort, TooLong: the bytes there; NotAConfiguration: the count read
    std::intmax_t needed = 0; // TooShort, TooLong: the bytes needed

    static FileStatus Ok() { return {}; }
    bool ok() const { return fault == FileFault::None; }
    explicit operator bool() const { return ok(); }
};

// A value read from a file, or the reason there is none.
template <class T> class FileResult {
public:
    FileResult(T value) : m_value(std::move(value)) {}
    FileResult(FileStatus status) : m_status(std::move(status)) {}

    explicit operator bool() const { return m_value.has_value(); }
    bool has_value() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    const FileStatus& status() const { return m_status; }

private:
    std::optional<T> m_value;
    FileStatus m_status;
};

} // namespace kpt740
