#pragma once

#include "files/AtomicFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace kpt740::test {

// Makes a save fail: after a number of bytes in total over all its files, or at one of its
// renames (0 the first). Either way the save must leave the disk as it found it.
class FailingWrites final : public WriteHooks {
public:
    static FailingWrites AfterBytes(std::size_t bytes) {
        FailingWrites hooks;
        hooks.m_budget = bytes;
        return hooks;
    }
    static FailingWrites AtRename(int index) {
        FailingWrites hooks;
        hooks.m_failingRename = index;
        return hooks;
    }

    std::size_t write(const std::filesystem::path& /*target*/, std::size_t size) override {
        const std::size_t allowed = std::min(size, m_budget);
        m_budget -= allowed;
        m_written += allowed;
        return allowed;
    }
    bool rename(const std::filesystem::path& /*target*/) override {
        return m_renames++ != m_failingRename;
    }
    // The bytes that reached temporaries.
    std::size_t written() const { return m_written; }

private:
    std::size_t m_budget = std::numeric_limits<std::size_t>::max();
    std::size_t m_written = 0;
    int m_failingRename = -1;
    int m_renames = 0;
};

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of a folder (and below) with its bytes: two snapshots are equal when nothing was
// changed, added or left behind.
inline std::map<std::string, Bytes> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), folder).string()] = ReadAll(entry.path());
        }
    }
    return files;
}

} // namespace kpt740::test
