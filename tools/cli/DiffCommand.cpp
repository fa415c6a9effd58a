#include "CliOptions.h"
#include "config/ConfigurationDiff.h"
#include "core/Identity.h"
#include "files/DataFile.h"
#include "files/FileFaultTexts.h"

#include <fstream>
#include <ostream>
#include <system_error>

namespace kpt740::cli {

namespace {

// A file of exactly 16,384 bytes that is not named ".dat" is a radio image (as read writes it
// with --image-out, or encode); anything else a configuration file with its channel file.
bool IsImageFile(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return extension != ".dat" && !error && size == RadioImage::kSize;
}

RadioImage ReadImage(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes(RadioImage::kSize + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.is_open() || file.gcount() != static_cast<std::streamsize>(RadioImage::kSize)) {
        throw std::runtime_error(FileErrorLine({FileFault::Unreadable, path}));
    }
    RadioImage image;
    for (std::size_t i = 0; i < RadioImage::kSize; ++i) {
        image.set(i, static_cast<std::uint8_t>(bytes[i]));
    }
    return image;
}

Configuration ReadSide(const std::string& path, bool image, const Options& options) {
    if (image) {
        if (!options.band || *options.band < 0 || *options.band > 255) {
            throw UsageError(path + " is a radio image: diff needs --band CODE (0-255), the band "
                                    "the radio reports");
        }
        return ConfigurationFromImage(ReadImage(path), SanitizeRadioBandCode(*options.band));
    }
    auto configuration = ReadConfigurationFiles(path);
    if (!configuration) {
        throw std::runtime_error(FileErrorLine(configuration.status()));
    }
    return *configuration;
}

} // namespace

int CommandDiff(const Options& options, std::ostream& out) {
    if (options.positional.size() != 3) {
        throw UsageError("diff takes two files: configurations (FILE.dat) or radio images");
    }
    const LanguageText text = ShownLanguage(options);
    const std::string& pathA = options.positional[1];
    const std::string& pathB = options.positional[2];
    const bool imageA = IsImageFile(pathA);
    const bool imageB = IsImageFile(pathB);
    Configuration a = ReadSide(pathA, imageA, options);
    Configuration b = ReadSide(pathB, imageB, options);
    // A configuration against a radio's image: compare what the radio would hold after the
    // configuration was written to it, not what only the file keeps.
    if (imageA != imageB) {
        (imageA ? b : a) = ConfigurationAsRadioHolds(imageA ? b : a);
    }
    const std::vector<DiffLine> lines = DiffConfigurations(a, b, text);
    for (const DiffLine& line : lines) {
        out << line.text << '\n';
    }
    return lines.empty() ? 0 : 1;
}

} // namespace kpt740::cli
