/*
 * Reads and writes the communication book's fixed-size file. Reading checks the path, takes
 * exactly kBookFileSize bytes and decodes them into a copy, which replaces the caller's book only
 * on success. Writing hands the encoded bytes to ReplaceFile.
 */
#include "features/commbook/BookFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <span>
#include <system_error>

namespace kpt740 {

FileStatus ReadBookFile(const std::filesystem::path& path, CommBook& book) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined shows up as the error
    // checked below.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return {FileFault::Missing, path};
    }
    if (std::filesystem::is_directory(status)) {
        return {FileFault::NotAFile, path};
    }
    std::ifstream in(path, std::ios::binary);
    if (error || !in.is_open()) {
        return {FileFault::Unreadable, path};
    }
    std::array<std::uint8_t, kBookFileSize> buffer{};
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    if (in.bad()) {
        return {FileFault::Unreadable, path};
    }
    // A short file reports how many bytes it had against the size needed; bytes beyond the book's
    // size are never read.
    if (in.gcount() != static_cast<std::streamsize>(buffer.size())) {
        return {FileFault::TooShort, path, static_cast<std::intmax_t>(in.gcount()),
                static_cast<std::intmax_t>(kBookFileSize)};
    }
    // Read into a copy so that a failure cannot leave the caller's book half replaced.
    CommBook read = book;
    std::span<const std::uint8_t> bytes(buffer);
    // A decode failure is reported as TooShort, but without byte counts.
    if (!ReadStored(bytes, read)) {
        return {FileFault::TooShort, path};
    }
    book = read;
    return FileStatus::Ok();
}

FileStatus WriteBookFile(const std::filesystem::path& path, const CommBook& book,
                         WriteHooks* hooks) {
    return ReplaceFile({path, ToStoredBytes(book), true}, hooks);
}

} // namespace kpt740
