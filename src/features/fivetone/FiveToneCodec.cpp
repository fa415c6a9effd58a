/*
 * Writes five-tone settings into the radio image and reads them back from it. The image holds 21
 * system bytes, two 16-byte PTT-ID records, info code records and 32-byte list code records, plus
 * a bitmap that marks list codes in use. SetCommDataBy5Tone runs Encode, whose helpers throw an
 * EncodeRefusal at the first field that cannot be stored. That refusal is reported once to the
 * encode context. GetCommDataBy5Tone accepts every byte value, keeps counts as read, and fills a
 * copy of the record that replaces the caller's record only at the end.
 */
#include "features/fivetone/FiveToneCodec.h"

#include "core/Encodings.h"
#include "core/ImageRegions.h"
#include "features/fivetone/FiveToneStandards.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kpt740 {

namespace {

// The name under which SetCommDataBy5Tone reports a refusal or any other exception to the encode
// context.
constexpr const char* kEncoderName = "SetCommDataBy5Tone";

// System bytes.
constexpr std::size_t kSystem = region::FiveToneSettings.first;
// The system bytes sit at offsets 0 to 20 of the settings region, and the static_assert ties the
// last one to the region's end, so adding or moving a byte must keep both in step.
constexpr std::size_t kSystemByte0 = kSystem + 0;
constexpr std::size_t kDecodeResponse = kSystem + 1;
constexpr std::size_t kStandard = kSystem + 2;
constexpr std::size_t kOwnIdLength = kSystem + 3;
constexpr std::size_t kToneDuration = kSystem + 4;
constexpr std::size_t kOwnId = kSystem + 5;
// The own ID takes five bytes at offsets 5 to 9, one decimal digit value (0 to 9) per byte; the
// text that holds it in memory is six characters.
constexpr std::size_t kOwnIdDigits = 5;
constexpr std::size_t kOwnIdTextSize = 6;
constexpr std::size_t kIntervalA = kSystem + 11;
constexpr std::size_t kIntervalB = kSystem + 12;
constexpr std::size_t kOptionD = kSystem + 13;
constexpr std::size_t kIntervalC = kSystem + 14;
constexpr std::size_t kFirstDigitDelay = kSystem + 15;
constexpr std::size_t kSideTone = kSystem + 16;
constexpr std::size_t kAniSeparator = kSystem + 17;
constexpr std::size_t kPauseDigit = kSystem + 18;
constexpr std::size_t kPauseTime = kSystem + 19;
constexpr std::size_t kDecodeTime = kSystem + 20;
static_assert(kDecodeTime == region::FiveToneSettings.last());

// The two PTT-ID codes: 16-byte packed records without a name.
constexpr std::size_t kPttIdRecordSize = 16;
// The begin code starts at the region start and the end code 16 bytes later; the assert checks
// that the two records fill the region exactly.
constexpr std::size_t kPttIdBegin = region::FiveToneFixedCodes.first;
constexpr std::size_t kPttIdEnd = kPttIdBegin + kPttIdRecordSize;
static_assert(kPttIdEnd + kPttIdRecordSize - 1 == region::FiveToneFixedCodes.last());

// Packed code record, relative offsets.
constexpr std::size_t kPackedStandard = 1;
// Byte 1 holds the standard, byte 2 the digit count and byte 3 the tone duration; digits follow
// two per byte from byte 4, 12 bytes (24 digits) in a PTT-ID record and 20 bytes (40 digits) in a
// list record, whose seven-byte name starts at byte 24.
constexpr std::size_t kPackedCount = 2;
constexpr std::size_t kPackedDuration = 3;
constexpr std::size_t kPackedDigits = 4;
constexpr std::size_t kPttIdDigitBytes = 12; // +4 ... +15
constexpr std::size_t kListDigitBytes = 20;  // +4 ... +23
constexpr std::size_t kListName = 24;
constexpr std::size_t kListRecordSize = 32;
static_assert(kListRecordSize * kFiveToneListCodeCount == region::FiveToneCodeEntries.size);

// Info code record, relative offsets.
constexpr std::size_t kInfoRecordSize = 32;
// An info record holds the function, response and count bytes, then up to 12 digits stored one per
// byte as their hex value ('A' becomes 0x0A), then the name from byte 16.
constexpr std::size_t kInfoFunction = 0;
constexpr std::size_t kInfoResponse = 1;
constexpr std::size_t kInfoCount = 2;
constexpr std::size_t kInfoDigits = 3;
constexpr std::size_t kInfoDigitBytes = 12; // +3 ... +14
constexpr std::size_t kInfoName = 16;
static_assert(kInfoRecordSize * kFiveToneInfoCodeCount == region::FiveToneInfoCodes.size);

// Names take seven bytes padded with spaces; 0xFF is read as zero or as a name end; 'E' fills
// missing digits and the low half of an odd last byte.
constexpr std::size_t kNameSize = 7;
constexpr std::uint8_t kNamePad = 0x20;
constexpr std::uint8_t kErased = 0xFF;
constexpr char kRepeatTone = 'E';

// ---- Encoding helpers: every failure throws and is reported once at the top --------------

constexpr FieldRef SystemField(FieldKind field) {
    // The system record has a single entry, so its index is always 0.
    return {RecordKind::FiveToneSystem, 0, field};
}

// Maps '0'..'9' to 0..9; any other character refuses the own ID and names that character through
// ShownChar.
std::uint8_t DecimalValue(char c) {
    if (c < '0' || c > '9') {
        throw EncodeRefusal(
            {SystemField(FieldKind::OwnId), ProblemKind::NotDecimalDigit, ShownChar(c), 0, 0});
    }
    return static_cast<std::uint8_t>(c - '0');
}

// The range check is left to RequireByte, with any refusal tagged with the given system field.
std::uint8_t WordToByte(std::int16_t value, FieldKind field) {
    return RequireByte(value, SystemField(field));
}

// The digits a count stands for: the text completed with repeat tones, then cut to the count.
std::string CountedDigits(const std::string& value, std::size_t count) {
    // For example, "123" with count 5 gives "123EE" and "1234567" with count 5 gives "12345"; a
    // count of 0 gives an empty string.
    std::string digits = value;
    if (digits.size() < count) {
        digits.append(count - digits.size(), kRepeatTone);
    }
    digits.resize(count);
    return digits;
}

// Two digits per byte, first digit high; an odd count ends on a repeat tone.
std::vector<std::uint8_t> PackDigits(const std::string& value, std::size_t count, RecordKind record,
                                     int entry) {
    // Count 3 on "12A" gives "12A", which is padded to "12AE" and packed as 0x12 0xAE; a non-hex
    // character refuses the whole code, with its record and entry, before anything is packed.
    std::string digits = CountedDigits(value, count);
    if (digits.size() % 2 != 0) {
        digits.push_back(kRepeatTone);
    }
    RequireHexDigits(digits, {record, entry, FieldKind::Digits}, ProblemKind::NotFiveToneDigit);
    std::vector<std::uint8_t> packed;
    packed.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        packed.push_back(static_cast<std::uint8_t>(HexDigitValue(digits[i]) << 4 |
                                                   HexDigitValue(digits[i + 1])));
    }
    return packed;
}

// An empty name writes seven 0x00 bytes; otherwise its characters are written and the rest padded
// with spaces, so "AB" becomes 'A', 'B' and five 0x20; characters beyond the seventh are dropped.
void WriteName(RadioImage& image, std::size_t address, const FixedText<kNameSize>& name) {
    const std::string value = name.value();
    for (std::size_t i = 0; i < kNameSize; ++i) {
        std::uint8_t byte = 0x00;
        if (!value.empty()) {
            byte = i < value.size() ? static_cast<std::uint8_t>(value[i]) : kNamePad;
        }
        image.set(address + i, byte);
    }
}

// Fills bytes 1 to 3 of a packed record; the tone duration passes through ValidToneDuration, as it
// does again when read.
void WriteCodeHeader(RadioImage& image, std::size_t address, const FiveToneCode& code) {
    image.set(address + kPackedStandard, code.standard);
    image.set(address + kPackedCount, code.digitCount);
    image.set(address + kPackedDuration, ValidToneDuration(code.toneDuration));
}

// A PTT-ID code has 12 digit bytes before the next record starts; a longer code (a data call
// placed into a PTT-ID) is refused rather than spilled into its neighbour.
void WritePttIdCode(RadioImage& image, std::size_t address, const FiveToneCode& code,
                    RecordKind record) {
    // The size check comes before the header is written, so a refused code leaves its 16 bytes as
    // they were; any count above 24 digits is refused, with 24 as the limit.
    const auto packed = PackDigits(code.digits.value(), code.digitCount, record, 0);
    if (packed.size() > kPttIdDigitBytes) {
        throw EncodeRefusal({{record, 0, FieldKind::DigitCount},
                             ProblemKind::CountTooLarge,
                             std::to_string(code.digitCount),
                             0,
                             static_cast<long>(2 * kPttIdDigitBytes)});
    }
    WriteCodeHeader(image, address, code);
    image.write(address + kPackedDigits, packed);
}

// The editors never store more than 40 digits in a list code; a larger count can only come
// from foreign bytes, so it is kept as it is and only the digits that have room are written.
void WriteListCode(RadioImage& image, std::size_t address, const FiveToneCode& code, int entry) {
    auto packed =
        PackDigits(code.digits.value(), code.digitCount, RecordKind::FiveToneListCode, entry);
    // Digits past the 40th are dropped so the name at byte 24 is not overwritten; the count byte
    // still carries the full count.
    if (packed.size() > kListDigitBytes) {
        packed.resize(kListDigitBytes);
    }
    WriteCodeHeader(image, address, code);
    image.write(address + kPackedDigits, packed);
    WriteName(image, address + kListName, code.name);
}

// Info digits take one byte each, at most 12; a larger count from foreign bytes is cut to them.
void WriteInfoCode(RadioImage& image, std::size_t address, const FiveToneInfoCode& info,
                   int number) {
    // The function, response and count bytes are copied as they are; the count may exceed 12.
    image.set(address + kInfoFunction, info.decodeFunction);
    image.set(address + kInfoResponse, info.decodeResponse);
    image.set(address + kInfoCount, info.digitCount);
    const std::string digits = CountedDigits(info.digits.value(), info.digitCount);
    // Only the first 12 digits are checked and written; for a count below 12, the digit bytes past
    // the count keep what the image held.
    RequireHexDigits(std::string_view(digits).substr(0, kInfoDigitBytes),
                     {RecordKind::FiveToneInfoCode, number, FieldKind::Digits},
                     ProblemKind::NotFiveToneDigit);
    for (std::size_t k = 0; k < digits.size() && k < kInfoDigitBytes; ++k) {
        image.set(address + kInfoDigits + k, HexDigitValue(digits[k]));
    }
    WriteName(image, address + kInfoName, info.name);
}

// A text one digit short of the length is completed with '0', so "1234" with length 5 writes
// 1,2,3,4,0; a text two or more short, such as "123", is refused with the length and the text
// size. Characters past the length are ignored, bytes from the length up to the fifth get 0, and
// only five bytes are written.
void WriteOwnId(RadioImage& image, const FiveToneSettings& s) {
    std::string id = s.ownId.value();
    const std::size_t length = s.ownIdLength;
    if (id.size() < length) {
        id.push_back('0');
    }
    if (id.size() < length) {
        throw EncodeRefusal({SystemField(FieldKind::OwnIdLength), ProblemKind::CountBeyondDigits,
                             std::to_string(length), 0, static_cast<long>(s.ownId.value().size())});
    }
    for (std::size_t k = 0; k < kOwnIdDigits; ++k) {
        image.set(kOwnId + k, k < length ? DecimalValue(id[k]) : std::uint8_t{0});
    }
}

// Clears bit j%8 of bitmap byte j/8 and keeps the other bits, so code 10 clears bit 2 of the
// second byte; a cleared bit means in use, a set bit empty.
void MarkInUse(RadioImage& image, std::size_t j) {
    const std::size_t address = region::FiveToneEntryBitmap.first + j / 8;
    image.set(address, static_cast<std::uint8_t>(image.at(address) & ~(1u << (j % 8))));
}

// Writes the system bytes, the own ID, both PTT-ID codes, the info codes numbered from 1 and the
// list codes numbered from 0. The first failing field throws, so nothing after it is written and
// only that one problem reaches the caller.
void Encode(const FiveToneSettings& s, std::uint8_t decodeTime, RadioImage& image) {
    image.set(kSystemByte0, s.systemByte0);
    image.set(kDecodeResponse, s.decodeResponse);
    image.set(kStandard, s.standard);
    image.set(kOwnIdLength, s.ownIdLength);
    image.set(kToneDuration, s.toneDuration);
    WriteOwnId(image, s);

    image.set(kIntervalA, s.intervalA);
    image.set(kIntervalB, s.intervalB);
    image.set(kOptionD, s.optionD);
    image.set(kIntervalC, s.intervalC);
    // Each of these word fields must fit a byte; the first that does not stops the encode.
    image.set(kFirstDigitDelay, WordToByte(s.firstDigitDelay, FieldKind::FirstDigitDelay));
    image.set(kSideTone, WordToByte(s.sideTone, FieldKind::SideTone));
    image.set(kAniSeparator, WordToByte(s.aniSeparator, FieldKind::AniSeparator));
    image.set(kPauseDigit, WordToByte(s.pauseDigit, FieldKind::PauseDigit));
    image.set(kPauseTime, WordToByte(s.pauseTime, FieldKind::PauseTime));
    // The decode time comes from its own argument, not from the settings.
    image.set(kDecodeTime, decodeTime);

    WritePttIdCode(image, kPttIdBegin, s.pttIdBegin, RecordKind::FiveTonePttIdBegin);
    WritePttIdCode(image, kPttIdEnd, s.pttIdEnd, RecordKind::FiveTonePttIdEnd);

    for (std::size_t i = 0; i < kFiveToneInfoCodeCount; ++i) {
        WriteInfoCode(image, region::FiveToneInfoCodes.first + kInfoRecordSize * i, s.infoCodes[i],
                      static_cast<int>(i + 1));
    }

    // Only a code in use clears its bit; any other word leaves the blank's 1 (empty).
    for (std::size_t j = 0; j < kFiveToneListCodeCount; ++j) {
        if (FiveToneCodeInUse(s.codes[j])) {
            MarkInUse(image, j);
        }
        WriteListCode(image, region::FiveToneCodeEntries.first + kListRecordSize * j, s.codes[j],
                      static_cast<int>(j));
    }
}

// ---- Decoding helpers: every byte value is accepted ---------------------------------------

std::string HexTextNoLeadingZero(std::uint8_t value) {
    // For a value below 0x10 the first character of its hex text is dropped, so 0x0A yields "A";
    // larger values keep both characters.
    const std::string text = HexByteText(value);
    return value < 0x10 ? text.substr(1) : text;
}

std::uint8_t ErasedAsZero(std::uint8_t value) {
    // 0xFF reads as 0; other values pass unchanged.
    return value == kErased ? std::uint8_t{0} : value;
}

// Stops at the first 0x00 or 0xFF, or after seven bytes; pad spaces are not stripped, so a name
// written as "AB" reads back as "AB" followed by five spaces.
FixedText<kNameSize> ReadName(const RadioImage& image, std::size_t address) {
    std::string name;
    for (std::size_t i = 0; i < kNameSize; ++i) {
        const std::uint8_t byte = image.at(address + i);
        if (byte == 0x00 || byte == kErased) {
            break;
        }
        name.push_back(static_cast<char>(byte));
    }
    return name;
}

// Reads no further than the record's own digit bytes: a count beyond them is kept as read and
// the editors complete the missing digits.
void ReadCode(const RadioImage& image, std::size_t address, std::size_t digitBytes,
              FiveToneCode& code) {
    // Unlike the info bytes, an 0xFF standard or count is kept as read.
    code.standard = image.at(address + kPackedStandard);
    code.digitCount = image.at(address + kPackedCount);
    code.toneDuration = ValidToneDuration(image.at(address + kPackedDuration));
    std::string digits;
    // Digits are read two per byte until the count is reached, so count 5 reads three bytes (six
    // characters) cut to five; a list count of 50 stops after 20 bytes, giving 40 digits with the
    // count left at 50.
    for (std::size_t i = 0; i < digitBytes && digits.size() < code.digitCount; ++i) {
        digits += HexByteText(image.at(address + kPackedDigits + i));
    }
    if (digits.size() > code.digitCount) {
        digits.resize(code.digitCount);
    }
    code.digits = digits;
}

void ReadInfoCode(const RadioImage& image, std::size_t address, FiveToneInfoCode& info) {
    // An erased function, response or count byte becomes 0, so an erased record reads as an empty
    // code.
    info.decodeFunction = ErasedAsZero(image.at(address + kInfoFunction));
    info.decodeResponse = ErasedAsZero(image.at(address + kInfoResponse));
    info.digitCount = ErasedAsZero(image.at(address + kInfoCount));
    std::string digits;
    for (std::size_t k = 0; k < kInfoDigitBytes && digits.size() < info.digitCount; ++k) {
        // A byte of 0x10 or more adds two characters; the cut below brings the text back to the
        // count.
        digits += HexTextNoLeadingZero(image.at(address + kInfoDigits + k));
    }
    if (digits.size() > info.digitCount) {
        digits.resize(info.digitCount);
    }
    info.digits = digits;
    info.name = ReadName(image, address + kInfoName);
}

// The decimal texts of the ID bytes joined, then a NUL; the field keeps six characters, so
// reading stops once they are filled.
FixedText<kOwnIdTextSize> ReadOwnId(const RadioImage& image, std::uint8_t length) {
    // Each byte adds its decimal text, so bytes 1,2,3,4,5 give "12345"; a length of 0 gives only
    // the NUL.
    std::string id;
    for (std::size_t k = 0; k < length && id.size() < kOwnIdTextSize; ++k) {
        id += std::to_string(image.at(kOwnId + k));
    }
    id.push_back('\0');
    return id;
}

bool BitmapSaysEmpty(const RadioImage& image, std::size_t j) {
    // A set bit marks the code empty, the reverse of what MarkInUse writes.
    return ((image.at(region::FiveToneEntryBitmap.first + j / 8) >> (j % 8)) & 1u) != 0;
}

} // namespace

void SetCommDataBy5Tone(const FiveToneSettings& record, std::uint8_t decodeTime, RadioImage& image,
                        EncodeContext& context) {
    // Refusals from the helpers are reported with their problem and any other standard exception
    // without one; neither leaves this function, so callers learn of a failure only through the
    // context.
    try {
        Encode(record, decodeTime, image);
    } catch (const EncodeRefusal& refusal) {
        context.fail(kEncoderName, refusal.problem());
    } catch (const std::exception&) {
        context.fail(kEncoderName);
    }
}

void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& record,
                        std::uint8_t& decodeTime) {
    // Works on a copy so that fields not read here keep their values from the record; record and
    // decodeTime are assigned only after everything has been read.
    FiveToneSettings s = record;
    s.systemByte0 = image.at(kSystemByte0);
    s.decodeResponse = image.at(kDecodeResponse);
    s.standard = image.at(kStandard);
    s.ownIdLength = image.at(kOwnIdLength);
    s.toneDuration = image.at(kToneDuration);
    s.ownId = ReadOwnId(image, s.ownIdLength);

    s.intervalC = image.at(kIntervalC);
    s.intervalA = image.at(kIntervalA);
    s.intervalB = image.at(kIntervalB);
    s.optionD = image.at(kOptionD);
    s.firstDigitDelay = image.at(kFirstDigitDelay);
    s.pauseTime = image.at(kPauseTime);
    s.pauseDigit = image.at(kPauseDigit);
    s.sideTone = image.at(kSideTone);
    s.aniSeparator = image.at(kAniSeparator);
    // The decode time is handed back through its own argument, as SetCommDataBy5Tone takes it.
    const std::uint8_t time = image.at(kDecodeTime);

    ReadCode(image, kPttIdBegin, kPttIdDigitBytes, s.pttIdBegin);
    ReadCode(image, kPttIdEnd, kPttIdDigitBytes, s.pttIdEnd);

    for (std::size_t i = 0; i < kFiveToneInfoCodeCount; ++i) {
        ReadInfoCode(image, region::FiveToneInfoCodes.first + kInfoRecordSize * i, s.infoCodes[i]);
    }

    for (std::size_t j = 0; j < kFiveToneListCodeCount; ++j) {
        const std::size_t address = region::FiveToneCodeEntries.first + kListRecordSize * j;
        FiveToneCode& code = s.codes[j];
        // Only list codes carry an empty flag, taken from the bitmap; their digits and name are
        // read even when the bit says empty.
        code.isEmpty = BitmapSaysEmpty(image, j) ? 1 : 0;
        ReadCode(image, address, kListDigitBytes, code);
        code.name = ReadName(image, address + kListName);
    }

    record = s;
    decodeTime = time;
}

} // namespace kpt740
