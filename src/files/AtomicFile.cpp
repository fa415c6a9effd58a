#include "files/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kpt740 {

namespace {

namespace fs = std::filesystem;

// Asks the system to put what was written to `path` (a file or a folder) on the disk before the
// save goes on. Without such a call on the platform, the stream's flush has to do.
bool SyncToDisk(const fs::path& path) {
#if defined(__unix__) || defined(__APPLE__)
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
#else
    (void)path;
    return true;
#endif
}

// The file a symbolic link points to is the one replaced, so the link itself stays a link.
fs::path ResolvedTarget(const fs::path& target) {
    std::error_code error;
    if (fs::is_symlink(target, error)) {
        fs::path resolved = fs::canonical(target, error);
        if (!error) {
            return resolved;
        }
    }
    return target;
}

// A name beside `target` that no file has yet: the target's name, `kind` and a random suffix.
fs::path FreeSiblingName(const fs::path& target, const char* kind, std::mt19937& random) {
    static constexpr char kDigits[] = "0123456789abcdef";
    fs::path candidate;
    std::error_code error;
    do {
        std::string suffix = std::string(".") + kind + "-";
        for (int i = 0; i < 8; ++i) {
            suffix += kDigits[random() % 16];
        }
        candidate = target;
        candidate += suffix;
    } while (fs::exists(fs::symlink_status(candidate, error)));
    return candidate;
}

// Refuses a target that is not a plain file (a folder, a device) before anything is written.
// Sets `exists` when there is a file to replace.
FileStatus CheckTarget(const fs::path& target, bool& exists) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    exists = false;
    if (status.type() == fs::file_type::not_found) {
        return FileStatus::Ok();
    }
    if (error) {
        return {FileFault::Unreadable, target};
    }
    if (!fs::is_regular_file(status)) {
        return {FileFault::NotAFile, target};
    }
    exists = true;
    return FileStatus::Ok();
}

// Appends the bytes of the existing file beyond the length of `content`.
FileStatus AppendOldTail(const fs::path& target, std::vector<std::uint8_t>& content) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(target, error);
    if (error) {
        return {FileFault::Unreadable, target};
    }
    if (size <= content.size()) {
        return FileStatus::Ok();
    }
    std::ifstream in(target, std::ios::binary);
    if (!in.is_open()) {
        return {FileFault::Unreadable, target};
    }
    const std::size_t kept = content.size();
    content.resize(static_cast<std::size_t>(size));
    in.seekg(static_cast<std::streamoff>(kept));
    in.read(reinterpret_cast<char*>(content.data() + kept),
            static_cast<std::streamsize>(content.size() - kept));
    if (in.gcount() != static_cast<std::streamsize>(content.size() - kept)) {
        return {FileFault::Unreadable, target};
    }
    return FileStatus::Ok();
}

FileStatus WriteTemporary(const fs::path& temporary, const fs::path& target,
                          const std::vector<std::uint8_t>& content, WriteHooks* hooks) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        return {FileFault::CannotCreate, target};
    }
    const std::size_t allowed = hooks != nullptr
                                    ? std::min(hooks->write(target, content.size()), content.size())
                                    : content.size();
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(allowed));
    out.flush();
    const bool written = allowed == content.size() && out.good();
    out.close();
    if (!written || out.fail() || !SyncToDisk(temporary)) {
        return {FileFault::WriteFailed, target};
    }
    return FileStatus::Ok();
}

// One file of a save on its way: where it goes, its temporary and, once it is replaced, the
// copy of its old content that puts it back when a later step fails.
struct Step {
    fs::path target;
    bool existed = false;
    std::vector<std::uint8_t> content;
    fs::path temporary;
    fs::path backup;
    bool replaced = false;
};

void Remove(const fs::path& path) {
    std::error_code error;
    if (!path.empty()) {
        fs::remove(path, error);
    }
}

// Puts back every target already replaced (the last first) and removes what the save left.
void RollBack(std::vector<Step>& steps) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->replaced) {
            std::error_code error;
            if (it->existed) {
                fs::rename(it->backup, it->target, error);
            } else {
                fs::remove(it->target, error);
            }
        }
        Remove(it->temporary);
        Remove(it->backup);
    }
}

} // namespace

FileStatus ReplaceFiles(std::span<const FileReplacement> files, WriteHooks* hooks) {
    std::vector<Step> steps;
    steps.reserve(files.size());
    for (const FileReplacement& file : files) {
        Step step;
        step.target = ResolvedTarget(file.target);
        if (FileStatus status = CheckTarget(step.target, step.existed); !status) {
            return status;
        }
        step.content = file.bytes;
        if (file.keepTail && step.existed) {
            if (FileStatus status = AppendOldTail(step.target, step.content); !status) {
                return status;
            }
        }
        steps.push_back(std::move(step));
    }

    std::mt19937 random(std::random_device{}());
    for (Step& step : steps) {
        step.temporary = FreeSiblingName(step.target, "tmp", random);
        if (FileStatus status = WriteTemporary(step.temporary, step.target, step.content, hooks);
            !status) {
            RollBack(steps);
            return status;
        }
        if (step.existed) {
            // The new file takes the old one's permissions; an error here leaves the defaults.
            std::error_code error;
            fs::permissions(step.temporary, fs::status(step.target, error).permissions(), error);
        }
    }

    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step& step = steps[i];
        std::error_code error;
        // The old content of every file but the last is kept aside until the last one is in
        // place: a link to it where the file system has links, a copy elsewhere.
        if (step.existed && i + 1 < steps.size()) {
            step.backup = FreeSiblingName(step.target, "old", random);
            fs::create_hard_link(step.target, step.backup, error);
            if (error) {
                error.clear();
                fs::copy_file(step.target, step.backup, error);
            }
            if (error) {
                RollBack(steps);
                return {FileFault::ReplaceFailed, step.target};
            }
        }
        if (hooks != nullptr && !hooks->rename(step.target)) {
            RollBack(steps);
            return {FileFault::ReplaceFailed, step.target};
        }
        fs::rename(step.temporary, step.target, error);
        if (error) {
            RollBack(steps);
            return {FileFault::ReplaceFailed, step.target};
        }
        step.temporary.clear();
        step.replaced = true;
    }

    for (Step& step : steps) {
        Remove(step.backup);
    }
    if (!steps.empty()) {
        const fs::path folder = steps.back().target.parent_path();
        SyncToDisk(folder.empty() ? fs::path(".") : folder);
    }
    return FileStatus::Ok();
}

FileStatus ReplaceFile(const FileReplacement& file, WriteHooks* hooks) {
    return ReplaceFiles(std::span<const FileReplacement>(&file, 1), hooks);
}

} // namespace kpt740
