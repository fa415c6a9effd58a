#pragma once

#include "features/commbook/CommBook.h"
#include "files/AtomicFile.h"
#include "files/FileStatus.h"

#include <cstddef>
#include <filesystem>

namespace kpt740 {

// The ".cb" book file: the 128 entries in stored form, 14 bytes each, no header.
inline constexpr std::size_t kBookFileSize = StoredSize<CommBook>();

// Reads the first 1,792 bytes of the file into `book`. A missing, unreadable or shorter file
// gives the reason and leaves `book` untouched; a missing file is never created.
FileStatus ReadBookFile(const std::filesystem::path& path, CommBook& book);

// Writes the book through a temporary renamed into place, so a failure leaves the old file as it
// was. Bytes of a longer existing file beyond the first 1,792 stay after the book.
FileStatus WriteBookFile(const std::filesystem::path& path, const CommBook& book,
                         WriteHooks* hooks = nullptr);

} // namespace kpt740
