#pragma once

#include "config/Configuration.h"
#include "files/AtomicFile.h"
#include "files/FileStatus.h"

#include <filesystem>

namespace kpt740 {

inline constexpr std::size_t kChannelFileRecordSize = 108;

// The channel file beside a data file: the data file's name with its last three characters
// replaced by "fre" (site1.dat -> site1.fre, a.cfg1 -> a.cfre).
std::filesystem::path ChannelFilePath(const std::filesystem::path& dataFile);

// True when the channel file of `dataFile` would be the data file itself: any name ending in
// "fre", whatever its case (a.fre, a.FRE, afre).
bool ChannelFileIsDataFile(const std::filesystem::path& dataFile);

// Writes the channel file (one 108-byte record per used slot) and the data file (one 8,586-byte
// record at offset 0), both through temporaries renamed into place, the channel file first and
// the data file last; a failure leaves both files as they were. The files of fixed-length
// records are never truncated: a longer old file keeps its tail, as the radio's programs always
// kept it. A data file whose channel file would be itself is refused (NameClash) before
// anything is written.
FileStatus WriteConfigurationFiles(const std::filesystem::path& dataFile,
                                   const Configuration& configuration, WriteHooks* hooks = nullptr);

// Reads a data file and its channel file. No value, with the reason, when either cannot be
// used: missing, unreadable, a data file shorter than one record, a channel count outside
// 0-203, or a channel file with fewer records than the count says. Nothing is created on the
// way.
FileResult<Configuration> ReadConfigurationFiles(const std::filesystem::path& dataFile);

} // namespace kpt740
