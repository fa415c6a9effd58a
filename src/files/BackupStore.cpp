/*
 * Keeps images read from radios under a root folder, with one subfolder per serial number and, in
 * it, an image file and an INI sidecar sharing a stem made from the read time. Save takes the
 * clock's time, picks the first stem free of both files, writes the pair through ReplaceFiles, and
 * only then calls Prune. Listing goes the other way: SerialOfFolder turns folder names back into
 * serial numbers, ParseStem turns file names back into times, and ReadSidecar turns sidecars back
 * into radios, with Unescape undoing the escaping used on both names and values. LoadImage reads
 * an image back on its own and checks its exact size.
 */
#include "files/BackupStore.h"

#include "core/EmbeddedInfo.h"
#include "files/AtomicFile.h"
#include "text/IniFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <tuple>

namespace kpt740 {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kImageExtension = ".bin";
constexpr std::string_view kSidecarExtension = ".ini";
constexpr std::string_view kSection = "backup";
// No escaped name can equal this, because FolderName escapes '%' itself and writes every '%'
// before two uppercase hex digits, and 'n' is not one; so it stands only for the empty serial
// number.
constexpr std::string_view kNoSerial = "%none";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Names a Windows system gives to devices: a folder cannot have them there.
constexpr std::array<std::string_view, 22> kReservedNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Only ASCII letters, digits, '-' and '_' are allowed, so '%', '.', and path separators are always
// escaped; this keeps the encoding reversible and stops any folder name from leaving the root.
bool IsSafeNameByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// Matches only whole names, without regard to case: "nul" and "Nul" match, "CON1" does not, since
// std::equal with two ranges also needs equal lengths.
bool IsReservedName(std::string_view name) {
    return std::any_of(kReservedNames.begin(), kReservedNames.end(), [name](auto reserved) {
        return std::equal(name.begin(), name.end(), reserved.begin(), reserved.end(),
                          [](char a, char b) {
                              // Subtracting 32 turns an ASCII lowercase letter into its uppercase
                              // form; the table's entries are already uppercase, so only `a` needs
                              // converting.
                              return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b;
                          });
    });
}

// The high four bits and then the low four bits each pick one uppercase hex digit; a space (0x20)
// becomes "%20".
void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0x0F];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "%XX" back to its byte; a "%" that starts no such pair stays as it is.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' needs two more characters after it; on "%41" at i = 0 with size 3, 2 < 3 holds and
        // the byte 4 * 16 + 1 = 65 is produced.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            // Lowercase hex digits are also decoded here, so SerialOfFolder's round-trip check is
            // what rejects names that use them.
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A sidecar value: the radio's texts are bytes of any value, but the sidecar stays plain
// ASCII on one line, and blanks at either end survive the INI reader's trimming.
std::string EscapeValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a space in the first or last position is escaped, so " AB " becomes "%20AB%20"
        // while interior spaces stay literal.
        const bool edgeBlank = c == ' ' && (i == 0 || i + 1 == text.size());
        // Control bytes, DEL and everything above it, and '%' itself are escaped, so Unescape gets
        // back exactly the original bytes.
        if (c < 0x20 || c >= 0x7F || c == '%' || edgeBlank) {
            AppendEscaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string TwoDigits(int value) {
    char text[16];
    // Pads to at least two digits, so 7 becomes "07"; the 16-byte buffer holds any int.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "2024-05-01_14-03-07", then "-2", "-3" ... for later backups in the same second.
std::string Stem(const BackupTime& time, int sequence) {
    std::string stem = std::to_string(time.year) + "-" + TwoDigits(time.month) + "-" +
                       TwoDigits(time.day) + "_" + TwoDigits(time.hour) + "-" +
                       TwoDigits(time.minute) + "-" + TwoDigits(time.second);
    // The first backup of a second has no suffix; the second one gets "-2".
    if (sequence > 1) {
        stem += "-" + std::to_string(sequence);
    }
    return stem;
}

bool Number(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12x" fails; empty text was rejected above because
    // from_chars would report an error anyway.
    return error == std::errc{} && end == text.data() + text.size();
}

// The time and sequence number of a stem Stem() gives; false for any other name.
bool ParseStem(std::string_view stem, BackupTime& time, int& sequence) {
    constexpr std::size_t kLength = 19; // "YYYY-MM-DD_HH-MM-SS"
    if (stem.size() < kLength) {
        return false;
    }
    const auto digits = [&](std::size_t at, std::size_t count) {
        return std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(at),
                           stem.begin() + static_cast<std::ptrdiff_t>(at + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // The fixed layout is checked before any digits are converted, so the six Number calls below
    // cannot fail and their results go unchecked; ranges such as month 1 to 12 are not checked.
    if (!digits(0, 4) || stem[4] != '-' || !digits(5, 2) || stem[7] != '-' || !digits(8, 2) ||
        stem[10] != '_' || !digits(11, 2) || stem[13] != '-' || !digits(14, 2) || stem[16] != '-' ||
        !digits(17, 2)) {
        return false;
    }
    Number(stem.substr(0, 4), time.year);
    Number(stem.substr(5, 2), time.month);
    Number(stem.substr(8, 2), time.day);
    Number(stem.substr(11, 2), time.hour);
    Number(stem.substr(14, 2), time.minute);
    Number(stem.substr(17, 2), time.second);
    sequence = 1;
    if (stem.size() == kLength) {
        return true;
    }
    // The suffix exactly as Stem() writes it: "-" and a number of 2 or more, no leading zero.
    const std::string_view suffix = stem.substr(kLength);
    // Requiring sequence >= 2 and rebuilding the stem rejects suffixes Stem never writes, such as
    // "-1", "-02" or "-2x".
    return suffix.size() >= 2 && suffix[0] == '-' && suffix[1] != '0' &&
           Number(suffix.substr(1), sequence) && sequence >= 2 && Stem(time, sequence) == stem;
}

// symlink_status does not follow links, so a link whose target is missing still counts as taken;
// an error gives a status that exists() treats as absent.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Only the image's file name is stored, not its folder; bandCode is written as a plain number and
// so needs no escaping.
std::string SidecarText(const BackupRadio& radio, const BackupTime& readAt, const fs::path& image) {
    IniFile ini;
    ini.setValue(kSection, "serialNumber", EscapeValue(radio.serialNumber));
    ini.setValue(kSection, "model", EscapeValue(radio.model));
    ini.setValue(kSection, "bandCode", std::to_string(radio.bandCode));
    ini.setValue(kSection, "band", EscapeValue(radio.bandText));
    ini.setValue(kSection, "radioDate", EscapeValue(radio.radioDate));
    ini.setValue(kSection, "readTime", BackupTimeText(readAt));
    ini.setValue(kSection, "image", EscapeValue(image.filename().string()));
    return ini.text();
}

// The radio a sidecar describes; none when it cannot be read or is not a sidecar.
std::optional<BackupRadio> ReadSidecar(const fs::path& path) {
    const auto ini = IniFile::Load(path);
    if (!ini) {
        return std::nullopt;
    }
    // A missing serialNumber key means the file is not taken as a sidecar at all; every other key
    // defaults to empty when absent.
    const auto serial = ini->value(kSection, "serialNumber");
    if (!serial) {
        return std::nullopt;
    }
    const auto text = [&](std::string_view key) {
        return Unescape(ini->value(kSection, key).value_or(""));
    };
    BackupRadio radio;
    radio.serialNumber = Unescape(*serial);
    radio.model = text("model");
    int band = 0;
    // A band code that does not parse or falls outside 0 to 255 leaves 0. The readTime and image
    // keys are not read back, because the time comes from the file name.
    if (Number(ini->value(kSection, "bandCode").value_or(""), band) && band >= 0 && band <= 255) {
        radio.bandCode = static_cast<std::int16_t>(band);
    }
    radio.bandText = text("band");
    radio.radioDate = text("radioDate");
    return radio;
}

} // namespace

std::string BackupTimeText(const BackupTime& time) {
    return std::to_string(time.year) + "-" + TwoDigits(time.month) + "-" + TwoDigits(time.day) +
           " " + TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}

BackupTime LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The Windows function takes its arguments in the reverse order from the POSIX one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted into calendar values.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

BackupRadio BackupRadioOf(const RadioImage& image, std::string model, std::int16_t bandCode,
                          std::string bandText) {
    EmbeddedInfo info;
    DecodeEmbeddedInfo(image, info);
    BackupRadio radio;
    radio.serialNumber = info.SerialNumber.value();
    radio.model = std::move(model);
    radio.bandCode = bandCode;
    radio.bandText = std::move(bandText);
    radio.radioDate = info.FactoryDate.value();
    return radio;
}

BackupStore::BackupStore(fs::path root, BackupClock clock)
    : m_root(std::move(root)), m_clock(std::move(clock)) {}

// For example, "AB 12" becomes "AB%2012", and an empty serial number becomes "%none".
std::string BackupStore::FolderName(std::string_view serialNumber) {
    if (serialNumber.empty()) {
        return std::string(kNoSerial);
    }
    std::string name;
    for (const char c : serialNumber) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsSafeNameByte(byte)) {
            name += c;
        } else {
            AppendEscaped(name, byte);
        }
    }
    if (IsReservedName(name)) {
        std::string encoded;
        // Every reserved name starts with a letter; encoding that letter puts a '%' into the name,
        // and no reserved name contains one. For example, "nul" becomes "%6Eul".
        AppendEscaped(encoded, static_cast<unsigned char>(name[0]));
        name = encoded + name.substr(1);
    }
    return name;
}

std::optional<std::string> BackupStore::SerialOfFolder(std::string_view folderName) {
    // Checked before unescaping: Unescape would leave "%none" unchanged, but FolderName of that
    // text is "%25none", so the round trip below would reject it.
    if (folderName == kNoSerial) {
        return std::string();
    }
    std::string serial = Unescape(folderName);
    // Only the one name FolderName gives stands for a serial number: anything else in the root
    // is not a radio's folder.
    if (serial.empty() || FolderName(serial) != folderName) {
        return std::nullopt;
    }
    return serial;
}

FileResult<Backup> BackupStore::Save(const RadioImage& image, const BackupRadio& radio,
                                     WriteHooks* hooks) const {
    // The clock is read once, so the file stem, the sidecar's readTime and the returned Backup all
    // carry the same time.
    const BackupTime now = m_clock();
    const fs::path folder = m_root / FolderName(radio.serialNumber);
    std::error_code error;
    fs::create_directories(folder, error);
    // A plain file already at the folder's name ends up here and is reported as CannotCreate.
    if (error || !fs::is_directory(folder, error)) {
        return FileStatus{FileFault::CannotCreate, folder};
    }
    fs::path imagePath;
    fs::path sidecarPath;
    // The loop has no upper bound and stops at the first stem where neither file exists. If
    // "..._14-03-07" and "..._14-03-07-2" are taken, it picks "-3". A lone leftover sidecar also
    // blocks its stem, so it is never overwritten.
    for (int sequence = 1;; ++sequence) {
        const std::string stem = Stem(now, sequence);
        imagePath = folder / (stem + std::string(kImageExtension));
        sidecarPath = folder / (stem + std::string(kSidecarExtension));
        if (!Exists(imagePath) && !Exists(sidecarPath)) {
            break;
        }
    }
    const auto bytes = image.bytes();
    const std::string sidecar = SidecarText(radio, now, imagePath);
    // keepTail stays false for both files, so each is written in full; the image goes first, then
    // the sidecar.
    const FileReplacement files[] = {
        {imagePath, {bytes.begin(), bytes.end()}},
        {sidecarPath, {sidecar.begin(), sidecar.end()}},
    };
    // On failure ReplaceFiles has put everything back, so nothing is pruned.
    if (FileStatus status = ReplaceFiles(files, hooks); !status) {
        return status;
    }
    // Pruning runs only once both new files are in place, and its own failures are ignored.
    Prune(folder);
    // described is true because the sidecar was just written.
    return Backup{radio, now, imagePath, sidecarPath, true};
}

std::vector<Backup> BackupStore::ListFolder(const fs::path& folder) const {
    // The sequence is kept beside the Backup, which has no field for it, so that "-2" sorts after
    // the plain stem of the same second.
    struct Found {
        Backup backup;
        int sequence = 1;
    };
    std::vector<Found> found;
    std::error_code error;
    const std::optional<std::string> folderSerial = SerialOfFolder(folder.filename().string());
    // Iteration stops at the first error, so a folder that cannot be opened lists as empty and a
    // later error returns what was found up to then.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // Only regular ".bin" files whose stem Stem could have written count as backups; every
        // other file is skipped and never touched, not even by Prune.
        if (path.extension() != kImageExtension || !it->is_regular_file(error)) {
            continue;
        }
        Found entry;
        if (!ParseStem(path.stem().string(), entry.backup.readAt, entry.sequence)) {
            continue;
        }
        entry.backup.image = path;
        entry.backup.sidecar = fs::path(path).replace_extension(kSidecarExtension);
        if (auto radio = ReadSidecar(entry.backup.sidecar)) {
            entry.backup.radio = std::move(*radio);
        } else {
            entry.backup.described = false;
            // The serial number is empty when the folder name is not one FolderName gives.
            entry.backup.radio.serialNumber = folderSerial.value_or("");
        }
        found.push_back(std::move(entry));
    }
    // Oldest first: by time, then by sequence within the same second.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.backup.readAt, a.sequence) < std::tie(b.backup.readAt, b.sequence);
    });
    std::vector<Backup> backups;
    backups.reserve(found.size());
    for (Found& entry : found) {
        backups.push_back(std::move(entry.backup));
    }
    return backups;
}

std::vector<Backup> BackupStore::List() const {
    std::vector<std::pair<std::string, fs::path>> folders;
    std::error_code error;
    // Only subfolders whose names SerialOfFolder accepts are kept; files and foreign folders in
    // the root are skipped.
    for (fs::directory_iterator it(m_root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_directory(error)) {
            continue;
        }
        if (auto serial = SerialOfFolder(it->path().filename().string())) {
            folders.emplace_back(std::move(*serial), it->path());
        }
    }
    // Pairs sort by serial number in byte order, so the "%none" folder, whose serial number is
    // empty, comes first.
    std::sort(folders.begin(), folders.end());
    std::vector<Backup> all;
    for (const auto& [serial, folder] : folders) {
        for (Backup& backup : ListFolder(folder)) {
            all.push_back(std::move(backup));
        }
    }
    return all;
}

std::vector<Backup> BackupStore::ListRadio(std::string_view serialNumber) const {
    const fs::path folder = m_root / FolderName(serialNumber);
    std::error_code error;
    // A radio without a folder simply has no backups, which is not an error.
    if (!fs::is_directory(folder, error)) {
        return {};
    }
    return ListFolder(folder);
}

std::optional<Backup> BackupStore::Latest(std::string_view serialNumber) const {
    std::vector<Backup> backups = ListRadio(serialNumber);
    if (backups.empty()) {
        return std::nullopt;
    }
    // The list is oldest first, so its last entry is the newest.
    return std::move(backups.back());
}

void BackupStore::Prune(const fs::path& folder) const {
    const std::vector<Backup> backups = ListFolder(folder);
    if (backups.size() <= kKeptPerRadio) {
        return;
    }
    // A file that cannot be removed stays: the backup just kept counts more than the limit.
    for (std::size_t i = 0; i + kKeptPerRadio < backups.size(); ++i) {
        std::error_code error;
        fs::remove(backups[i].image, error);
        fs::remove(backups[i].sidecar, error);
    }
}

FileResult<RadioImage> BackupStore::LoadImage(const fs::path& path) {
    std::error_code error;
    // fs::status follows links, so a link to an image loads that image.
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return FileStatus{FileFault::Missing, path};
    }
    if (fs::is_directory(status)) {
        return FileStatus{FileFault::NotAFile, path};
    }
    std::ifstream file(path, std::ios::binary);
    // Any status error other than not-found shows up here as Unreadable.
    if (error || !file.is_open()) {
        return FileStatus{FileFault::Unreadable, path};
    }
    // One byte more than an image tells a longer file from an image.
    std::vector<char> bytes(RadioImage::kSize + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) {
        return FileStatus{FileFault::Unreadable, path};
    }
    const auto count = static_cast<std::size_t>(file.gcount());
    constexpr auto kNeeded = static_cast<std::intmax_t>(RadioImage::kSize);
    if (count < RadioImage::kSize) {
        // The fault carries how many bytes were read and how many an image needs.
        return FileStatus{FileFault::TooShort, path, static_cast<std::intmax_t>(count), kNeeded};
    }
    if (count > RadioImage::kSize) {
        const std::uintmax_t size = fs::file_size(path, error);
        // The reported size is the file's real size, or kSize + 1 when the size cannot be found,
        // the least that the read has shown.
        return FileStatus{FileFault::TooLong, path,
                          error ? kNeeded + 1 : static_cast<std::intmax_t>(size), kNeeded};
    }
    RadioImage image;
    for (std::size_t i = 0; i < RadioImage::kSize; ++i) {
        image.set(i, static_cast<std::uint8_t>(bytes[i]));
    }
    return image;
}

} // namespace kpt740
