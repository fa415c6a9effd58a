#pragma once

#include "core/RadioImage.h"
#include "files/FileStatus.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kpt740 {

class WriteHooks;

// The folder of the user's data folder that holds the backups.
inline constexpr std::string_view kBackupFolderName = "backups";

// A moment in the computer's local time, to the second.
struct BackupTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const BackupTime&) const = default;
};

// "2024-05-01 14:03:07".
std::string BackupTimeText(const BackupTime& time);

// Gives the time a backup is made at; tests give their own.
using BackupClock = std::function<BackupTime()>;
// The computer's clock, in local time.
BackupTime LocalTimeNow();

// The radio a backup comes from, as it told about itself.
struct BackupRadio {
    std::string serialNumber; // embedded information, trailing blanks removed
    std::string model;        // the identification's model text
    std::int16_t bandCode = 0;
    std::string bandText;
    std::string radioDate; // the factory date of the embedded information
    bool operator==(const BackupRadio&) const = default;
};

// The radio of an image just read: serial number and factory date from the image's embedded
// information, model and band as the radio identified itself.
BackupRadio BackupRadioOf(const RadioImage& image, std::string model, std::int16_t bandCode,
                          std::string bandText);

// One kept image.
struct Backup {
    BackupRadio radio;
    BackupTime readAt;
    std::filesystem::path image;   // the 16,384 bytes
    std::filesystem::path sidecar; // what is known about them (INI text)
    // False when the sidecar is missing or unreadable: then only the serial number (from the
    // folder name) and the time (from the file name) are known.
    bool described = true;
};

// The images read from radios, kept under a root folder: one folder per radio (named after its
// serial number), and in it `<date>_<time>.bin` with a `.ini` beside it that says which radio,
// model, band and factory date it holds. The newest 50 of each radio are kept.
class BackupStore {
public:
    static constexpr std::size_t kKeptPerRadio = 50;

    explicit BackupStore(std::filesystem::path root, BackupClock clock = LocalTimeNow);

    const std::filesystem::path& root() const { return m_root; }

    // Keeps an image read from `radio`, then removes the oldest of that radio beyond the
    // newest 50. The image and its sidecar are written together through temporaries: either
    // both are there afterwards or neither. Two saves in one second get distinct names.
    FileResult<Backup> Save(const RadioImage& image, const BackupRadio& radio,
                            WriteHooks* hooks = nullptr) const;

    // Every backup: by serial number, then oldest first. Files that are not backups are left
    // out (and left alone).
    std::vector<Backup> List() const;
    // The backups of one radio, oldest first.
    std::vector<Backup> ListRadio(std::string_view serialNumber) const;
    // The newest backup of a radio.
    std::optional<Backup> Latest(std::string_view serialNumber) const;

    // A kept image back: exactly 16,384 bytes, or the reason it cannot be used.
    static FileResult<RadioImage> LoadImage(const std::filesystem::path& path);

    // The folder name of a serial number: letters, digits, "-" and "_" stand for themselves,
    // every other byte is "%" and two hex digits, an empty serial number is "%none"; names the
    // system reserves ("CON", "NUL", ...) get their first letter encoded. Distinct serial
    // numbers always get distinct names, and no name leaves the root.
    static std::string FolderName(std::string_view serialNumber);
    // The serial number a folder name stands for; none for a name FolderName never gives.
    static std::optional<std::string> SerialOfFolder(std::string_view folderName);

private:
    std::vector<Backup> ListFolder(const std::filesystem::path& folder) const;
    void Prune(const std::filesystem::path& folder) const;

    std::filesystem::path m_root;
    BackupClock m_clock;
};

} // namespace kpt740
