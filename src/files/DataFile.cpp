/*
 * Reads and writes a configuration as a pair of files: the data file holds the fixed-size
 * Configuration record, and a companion named by replacing the last three characters with "fre"
 * holds one fixed-size record per used channel. Writing builds both byte images and hands them to
 * ReplaceFiles, so both files change or neither does. Reading loads the data file first, because
 * its channel count decides how many companion bytes are needed.
 */
#include "files/DataFile.h"

#include <array>
#include <fstream>
#include <system_error>
#include <vector>

namespace kpt740 {

// The build fails if a stored size drifts from its record constant, since the reads below take
// exactly these byte counts.
static_assert(StoredSize<Configuration>() == kDataFileRecordSize);
static_assert(StoredSize<ChannelRecord>() == kChannelFileRecordSize);

namespace {

// At most `limit` bytes from the start of the file, or why it cannot be read. `missing` is
// the fault a file that is not there gives.
FileResult<std::vector<std::uint8_t>> ReadPrefix(const std::filesystem::path& path,
                                                 std::size_t limit, FileFault missing) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        // Taking the fault as a parameter lets the companion report CompanionMissing while the
        // data file reports Missing.
        return FileStatus{missing, path};
    }
    if (std::filesystem::is_directory(status)) {
        return FileStatus{FileFault::NotAFile, path};
    }
    std::ifstream file(path, std::ios::binary);
    if (error || !file.is_open()) {
        return FileStatus{FileFault::Unreadable, path};
    }
    std::vector<std::uint8_t> bytes(limit);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    if (file.bad()) {
        return FileStatus{FileFault::Unreadable, path};
    }
    // A longer file is accepted, with only its first `limit` bytes used; a shorter one fails. A
    // limit of 0 gives an empty vector, as long as the file exists.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() < limit) {
        return FileStatus{FileFault::TooShort, path, static_cast<std::intmax_t>(bytes.size()),
                          static_cast<std::intmax_t>(limit)};
    }
    return bytes;
}

} // namespace

std::filesystem::path ChannelFilePath(const std::filesystem::path& dataFile) {
    auto text = dataFile.native();
    // Works on the native string, so "radio.dat" becomes "radio.fre"; a path shorter than three
    // characters becomes just "fre".
    text.resize(text.size() >= 3 ? text.size() - 3 : 0);
    return std::filesystem::path(text + std::filesystem::path("fre").native());
}

// When the data file's name already ends in "fre" in any case, ChannelFilePath gives the same
// name, or one that differs only in case, so both contents would land in one file; this is what
// NameClash guards against.
bool ChannelFileIsDataFile(const std::filesystem::path& dataFile) {
    const auto& text = dataFile.native();
    if (text.size() < 3) {
        return false;
    }
    const auto lower = [](auto c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    const auto end = text.size();
    return lower(text[end - 3]) == 'f' && lower(text[end - 2]) == 'r' &&
           lower(text[end - 1]) == 'e';
}

FileStatus WriteConfigurationFiles(const std::filesystem::path& dataFile,
                                   const Configuration& configuration, WriteHooks* hooks) {
    if (ChannelFileIsDataFile(dataFile)) {
        return {FileFault::NameClash, dataFile};
    }
    std::vector<std::uint8_t> channels;
    channels.reserve(kChannelFileRecordSize * configuration.Channels.used().size());
    for (const auto& record : configuration.Channels.used()) {
        AppendStored(record, channels);
    }
    // Both use keepTail, so bytes of a longer existing file past the new records stay in place;
    // the companion is replaced first, then the data file.
    const std::array<FileReplacement, 2> files{{
        {ChannelFilePath(dataFile), std::move(channels), true},
        {dataFile, ToStoredBytes(configuration), true},
    }};
    return ReplaceFiles(files, hooks);
}

FileResult<Configuration> ReadConfigurationFiles(const std::filesystem::path& dataFile) {
    const auto data = ReadPrefix(dataFile, kDataFileRecordSize, FileFault::Missing);
    if (!data) {
        return data.status();
    }
    Configuration configuration;
    std::span<const std::uint8_t> in(*data);
    if (!ReadStored(in, configuration)) {
        return FileStatus{FileFault::TooShort, dataFile, static_cast<std::intmax_t>(data->size()),
                          static_cast<std::intmax_t>(kDataFileRecordSize)};
    }
    const int count = configuration.Channels.Count;
    // A count outside 0 to kChannelSlots is rejected with the bad count before `wanted` is
    // computed from it.
    if (count < 0 || count > kChannelSlots) {
        return FileStatus{FileFault::NotAConfiguration, dataFile, count};
    }
    // For example, count 3 asks for 3 * kChannelFileRecordSize bytes; count 0 asks for none, but
    // the companion must still exist.
    const std::size_t wanted = kChannelFileRecordSize * static_cast<std::size_t>(count);
    const auto channels =
        ReadPrefix(ChannelFilePath(dataFile), wanted, FileFault::CompanionMissing);
    if (!channels) {
        return channels.status();
    }
    std::span<const std::uint8_t> records(*channels);
    // Records are filled in used() order, the same order WriteConfigurationFiles appended them.
    for (auto& record : configuration.Channels.used()) {
        ReadStored(records, record);
    }
    return configuration;
}

} // namespace kpt740
