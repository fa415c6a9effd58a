#pragma once

#include "files/FileStatus.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kpt740 {

// The points where a save can be made to fail, so that tests reach every failure path: each
// block of bytes on its way to a temporary file, and each rename of a temporary over its target.
// The default lets everything through.
class WriteHooks {
public:
    virtual ~WriteHooks() = default;
    // How many of the next `size` bytes meant for `target` reach the disk; fewer fails the save.
    virtual std::size_t write(const std::filesystem::path& /*target*/, std::size_t size) {
        return size;
    }
    // False fails the rename that would put the new content of `target` in place.
    virtual bool rename(const std::filesystem::path& /*target*/) { return true; }
};

// One file's new content.
struct FileReplacement {
    std::filesystem::path target;
    std::vector<std::uint8_t> bytes;
    // Files of fixed-length records are overwritten, never truncated: the bytes of a longer
    // existing file beyond the new content stay after it.
    bool keepTail = false;
};

// Replaces the targets with their new content, in the order given. Every content is written in
// full to a temporary file beside its target and flushed before any target changes; then each
// temporary is renamed over its target. A failure at any step leaves every target exactly as
// it was (targets already replaced are put back) and removes every temporary. A target that is
// a symbolic link has the file it points to replaced.
FileStatus ReplaceFiles(std::span<const FileReplacement> files, WriteHooks* hooks = nullptr);

// The same for a single file.
FileStatus ReplaceFile(const FileReplacement& file, WriteHooks* hooks = nullptr);

} // namespace kpt740
