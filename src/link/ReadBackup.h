#pragma once

#include "files/BackupStore.h"
#include "files/FileStatus.h"

#include <filesystem>

namespace kpt740 {

class LinkEngine;

// The backup folder inside the user's data folder (the GUI's and the command line's
// QStandardPaths::AppDataLocation).
inline std::filesystem::path BackupRootIn(const std::filesystem::path& userDataFolder) {
    return userDataFolder / kBackupFolderName;
}

// Keeps the image of the read that has just succeeded on `engine` in `store`, with the
// radio's serial number and factory date from that image and the model and band it identified
// itself with. Call it once the read has finished successfully (transferFinished(Read, true)),
// before another exchange starts; nothing of the configuration is involved.
FileResult<Backup> KeepReadBackup(const BackupStore& store, const LinkEngine& engine);

} // namespace kpt740
