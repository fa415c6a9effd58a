/*
 * Builds and stores the simulator's 16,384-byte radio memory. A new image starts from the blank
 * fill, gets the band's default configuration encoded into it, and then gets fixed production
 * texts laid over it. Helpers place a password or serial number at fixed addresses and read the
 * serial number back. CountedSerialNumber derives a serial number for each further radio. Image
 * files are loaded only at their exact size and saved through a temporary file that is renamed
 * into place.
 */
#include "SimImage.h"

#include "config/ConfigurationCodec.h"
#include "core/Identity.h"
#include "core/ImageRegions.h"

#include <cctype>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace kpt740::sim {

namespace {

// The serial number's fixed place is shared by the production table, SetSerialNumber and
// SerialNumberOf.
constexpr std::size_t kSerialNumberAddress = 32;
constexpr std::size_t kSerialNumberWidth = 16;

// Production data of the simulated radio. Fixed values rather than today's date, so that two
// runs hold the same memory.
struct ProductionText {
    std::size_t address;
    std::size_t width;
    std::string_view text;
};

// These texts are written after the encoded configuration and the band code, so they overwrite
// whatever the encoding put at the same addresses.
constexpr ProductionText kProductionTexts[] = {
    {region::EmbeddedSalesArea.first, region::EmbeddedSalesArea.size, "0595"},
    {kSerialNumberAddress, kSerialNumberWidth, "SIM0000000000001"},
    {48, 16, "2024-01-15"},  // factory date
    {64, 8, "01-1-E-1"},     // production batch
    {72, 4, "001A"},         // customer code
    {96, 16, "SIMULATOR"},   // dealer code
    {112, 16, "2024-02-01"}, // stock-in date
};

// A text longer than its field is cut at the width. Bytes of the field beyond a shorter text keep
// what they held before.
void WriteText(RadioImage& image, const ProductionText& field) {
    for (std::size_t i = 0; i < field.width && i < field.text.size(); ++i) {
        image.set(field.address + i, static_cast<std::uint8_t>(field.text[i]));
    }
}

} // namespace

RadioImage DefaultSimImage(std::uint8_t bandCode) {
    RadioImage image;
    BlankImage(image);
    Configuration configuration =
        DefaultConfiguration(bandCode, ParseBandText(BandTextOfCode(bandCode)));
    RecordingMessageSink sink;
    EncodeContext context(sink);
    EncodeAll(configuration, image, context);
    // The default configuration is expected to encode every time, so a failure is a logic error
    // rather than bad input.
    if (!context.ok()) {
        throw std::logic_error("the default configuration of band " + std::to_string(bandCode) +
                               " does not encode");
    }
    image.set(region::EmbeddedBandCode.first, bandCode);
    for (const ProductionText& field : kProductionTexts) {
        WriteText(image, field);
    }
    return image;
}

void SetProgrammingPassword(RadioImage& image, std::string_view password) {
    const region::Region area = region::ProgrammingPassword;
    if (password.size() > area.size) {
        throw std::invalid_argument("a programming password has at most 4 characters");
    }
    // Every byte of the area is written, so a shorter password also clears the tail of an older,
    // longer one.
    for (std::size_t i = 0; i < area.size; ++i) {
        image.set(area.first + i,
                  i < password.size() ? static_cast<std::uint8_t>(password[i]) : 0xFF);
    }
}

void SetSerialNumber(RadioImage& image, std::string_view serialNumber) {
    // Sixteen bytes are always written: characters past the 16th are dropped, and short text is
    // padded with blanks.
    for (std::size_t i = 0; i < kSerialNumberWidth; ++i) {
        image.set(kSerialNumberAddress + i,
                  i < serialNumber.size() ? static_cast<std::uint8_t>(serialNumber[i]) : ' ');
    }
}

std::string SerialNumberOf(const RadioImage& image) {
    std::string text;
    for (std::size_t i = 0; i < kSerialNumberWidth; ++i) {
        const std::uint8_t code = image.at(kSerialNumberAddress + i);
        // Any unprintable byte, such as 0xFF or 0x00, makes the whole field count as having no
        // serial number.
        if (code < 0x20 || code > 0x7E) {
            return {};
        }
        text += static_cast<char>(code);
    }
    // When all sixteen bytes are blanks, find_last_not_of returns npos, and npos + 1 wraps to 0,
    // which gives an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string CountedSerialNumber(const std::string& first, int offset) {
    std::size_t digits = first.size();
    // The digit run is found from the end: for "SIM0009", digits stops at 3, so the stem is "SIM"
    // and the number is "0009".
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(first[digits - 1])) != 0) {
        --digits;
    }
    const std::string stem = first.substr(0, digits);
    const std::string number = first.substr(digits);
    std::string counted;
    if (number.empty()) {
        counted = std::to_string(1 + offset);
    } else {
        // Digit by digit, so that a number of any width counts without overflow.
        counted = number;
        int carry = offset;
        // Tracing "0009" + 2: 9+2=11 writes '1' with carry 1, then 0+1 writes '1' with carry 0,
        // and the loop stops, giving "0011".
        for (std::size_t i = counted.size(); i-- > 0 && carry > 0;) {
            const int sum = (counted[i] - '0') + carry;
            counted[i] = static_cast<char>('0' + sum % 10);
            carry = sum / 10;
        }
        // A carry left over widens the number: "99" + 1 becomes "00" with carry 1, and then "100".
        if (carry > 0) {
            counted.insert(0, std::to_string(carry));
        }
    }
    std::string serial = stem + counted;
    // The front gives way, so only the last 16 characters are kept.
    return serial.size() > kSerialNumberWidth ? serial.substr(serial.size() - kSerialNumberWidth)
                                              : serial;
}

RadioImage LoadImageFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // Asking for one byte more than an image lets a longer file show up as gcount kSize + 1, which
    // the check below rejects just like a short file.
    std::vector<char> bytes(RadioImage::kSize + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(RadioImage::kSize)) {
        throw std::runtime_error(path.string() + " is not a radio image of exactly 16384 bytes");
    }
    RadioImage image;
    for (std::size_t i = 0; i < RadioImage::kSize; ++i) {
        image.set(i, static_cast<std::uint8_t>(bytes[i]));
    }
    return image;
}

void SaveImageFile(const std::filesystem::path& path, const RadioImage& image) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        const auto bytes = image.bytes();
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Closing before the test makes a failed flush show in the stream state along with a
        // failed write.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    // If the rename fails, the old file at path is left as it was, and only the partial file is
    // removed.
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot replace " + path.string());
    }
}

} // namespace kpt740::sim
