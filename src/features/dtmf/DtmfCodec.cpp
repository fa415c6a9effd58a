/*
 * Moves the DTMF settings between the DtmfSettings record and the radio image. Encode writes the
 * single-byte settings, the own ID at one digit per byte, and every code block through EncodeCode
 * into the settings, long-code and encode-code regions. On the way it repairs some out-of-range
 * values and throws EncodeRefusal for values it cannot store. SetCommDataByDTMF wraps Encode and
 * reports any exception to the EncodeContext under a single encoder name. GetCommDataByDTMF reads
 * the same offsets back, replaces bytes outside each field's range with defaults, and unpacks each
 * code block with DecodeCode.
 */
#include "features/dtmf/DtmfCodec.h"

#include "core/Encodings.h"
#include "core/ImageRegions.h"
#include "features/dtmf/DtmfCallRules.h"

#include <stdexcept>
#include <string>

namespace kpt740 {

namespace {

// Offsets inside region::DtmfSettings.
constexpr std::size_t kSeparator = 0;
// The bytes from kOwnId hold one own-ID digit each, up to kSideTone. Kill and stun are code blocks
// inside this region.
constexpr std::size_t kGroupCode = 1;
constexpr std::size_t kDecodeResponse = 2;
constexpr std::size_t kPreSendDelay = 3;
constexpr std::size_t kFirstDigitDelay = 4;
constexpr std::size_t kResetTime = 5;
constexpr std::size_t kOwnId = 7;
constexpr std::size_t kSideTone = 13;
constexpr std::size_t kPostSendDelay = 14;
constexpr std::size_t kPauseTime = 15;
constexpr std::size_t kKillCode = 16;
constexpr std::size_t kStunCode = 24;

// Offsets inside region::DtmfLongCodes.
constexpr std::size_t kPttIdBegin = 0;
// The begin and end blocks each take 16 bytes: 12 packed bytes and a count byte for a 24-digit
// code.
constexpr std::size_t kPttIdEnd = 16;

// Each of M1-M16 has a 16-byte slot in region::DtmfEncodeCodes.
constexpr std::size_t kEncodeCodeSlot = 16;

// A group byte of kGroupOffByte means no group code. It is both written for "off" and read back as
// kGroupCodeOff.
constexpr std::uint8_t kGroupOffByte = 0xFF;
constexpr std::int16_t kMaxDecodeResponse = 2;
constexpr std::int16_t kMaxFirstDigitDelay = 250;
// Own-ID bytes above 9 are not decimal digits, and GetCommDataByDTMF discards the whole ID when it
// finds one.
constexpr std::uint8_t kMaxIdDigit = 9;

constexpr const char* kEncoderName = "SetCommDataByDTMF";

// The range is inclusive at both ends. The separator and the group code must lie in it to be kept.
bool IsDtmfLetter(int value) {
    return value >= kFirstDtmfLetter && value <= kLastDtmfLetter;
}

// Any refusal from RequireByte names the DTMF system record, entry 0 and the given field.
std::uint8_t ToByte(int value, FieldKind field) {
    return RequireByte(value, {RecordKind::DtmfSystem, 0, field});
}

// A code block: digits packed two per byte from `base`, the digit count right after the
// N / 2 packed bytes.
template <std::size_t N>
void EncodeCode(const DtmfCodeText<N>& code, std::size_t base, RadioImage& image, RecordKind record,
                int entry = 0) {
    // The count byte sits right after the packed digits, at base + N / 2.
    constexpr std::size_t kCount = N / 2;
    // Only the 24-digit codes are filled up with zeros to their count; a short code whose
    // digits do not reach its count has no digit to send and fails below.
    constexpr bool kFillToCount = N == kLongDtmfDigits;

    // A length above N is stored as a count of 0 digits, e.g. a length of 30 for a 24-digit code.
    int n = code.length > static_cast<int>(N) ? 0 : code.length;
    std::string text = code.digits.value();
    // e.g. a long code "123" with length 6 becomes "123000" before packing.
    if (kFillToCount) {
        while (static_cast<int>(text.size()) < n) {
            text.push_back('0');
        }
    }
    // An odd number of digits gets a trailing '0', so every byte has two nibbles.
    if (text.size() % 2 != 0) {
        text.push_back('0');
    }
    // The count written is the length before rounding, e.g. 5 digits store a count of 5 but pack 3
    // bytes.
    image.set(base + kCount, RequireByte(n, {record, entry, FieldKind::DigitCount}));
    // The count is rounded up so that the loop also packs the last odd digit together with its pad
    // nibble.
    if (n % 2 != 0) {
        ++n;
    }
    for (std::size_t p = 0; 2 * static_cast<int>(p) < n; ++p) {
        // For a short code of length 4 with digits "12", text stays "12": at p = 1, 2·1+1 = 3 ≥ 2,
        // so the code is refused, reporting the length and the number of stored digits.
        if (2 * p + 1 >= text.size()) {
            throw EncodeRefusal({{record, entry, FieldKind::DigitCount},
                                 ProblemKind::CountBeyondDigits,
                                 std::to_string(code.length),
                                 0,
                                 static_cast<long>(code.digits.value().size())});
        }
        // Each pair must be two hex digits. It is packed high nibble first, e.g. "47" becomes
        // 4·16+7 = 0x47.
        RequireHexDigits(std::string_view(text).substr(2 * p, 2),
                         {record, entry, FieldKind::Digits}, ProblemKind::NotDtmfDigit);
        image.set(base + p, static_cast<std::uint8_t>(HexDigitValue(text[2 * p]) * 16 +
                                                      HexDigitValue(text[2 * p + 1])));
    }
}

template <std::size_t N>
void DecodeCode(const RadioImage& image, std::size_t base, DtmfCodeText<N>& code) {
    constexpr std::size_t kCount = N / 2;
    // A count above N, such as 0xFF from blank memory, is read as 0 digits.
    std::size_t n = image.at(base + kCount);
    if (n > N) {
        n = 0;
    }
    std::string text;
    // (n + 1) / 2 bytes become two hex characters each. resize(n) then drops the pad nibble of an
    // odd count, e.g. n = 3 reads 2 bytes, gives 4 characters and keeps 3.
    for (std::size_t p = 0; p < (n + 1) / 2; ++p) {
        text += HexByteText(image.at(base + p));
    }
    text.resize(n);
    if (text.size() < N) {
        // Marks the end of the digits inside the blank-padded field.
        text.push_back('\0');
    }
    // The count comes from the image, not from the text, so length and digits stay consistent only
    // through the resize above.
    code.length = static_cast<std::int16_t>(n);
    code.digits = text;
}

// s is a copy, so the repairs below change what is written but never the caller's record.
void Encode(DtmfSettings s, RadioImage& image) {
    const std::size_t block = region::DtmfSettings.first;

    // A separator that is not a DTMF letter is written as kDefaultSeparator.
    if (!IsDtmfLetter(s.separator)) {
        s.separator = kDefaultSeparator;
    }
    image.set(block + kSeparator, static_cast<std::uint8_t>(s.separator));

    // A group code outside the letter range is written as the off byte.
    if (IsDtmfLetter(s.groupCode)) {
        image.set(block + kGroupCode, static_cast<std::uint8_t>(s.groupCode));
    } else {
        s.groupCode = kGroupCodeOff;
        image.set(block + kGroupCode, kGroupOffByte);
    }

    // A decode response above 2 or a first-digit delay above 250 becomes 0. Negative values still
    // go to ToByte, which decides whether they fit.
    if (s.decodeResponse > kMaxDecodeResponse) {
        s.decodeResponse = 0;
    }
    image.set(block + kDecodeResponse, ToByte(s.decodeResponse, FieldKind::DecodeResponse));
    image.set(block + kPreSendDelay, ToByte(s.preSendDelay, FieldKind::PreSendDelay));
    if (s.firstDigitDelay > kMaxFirstDigitDelay) {
        s.firstDigitDelay = 0;
    }
    image.set(block + kFirstDigitDelay, ToByte(s.firstDigitDelay, FieldKind::FirstDigitDelay));
    image.set(block + kResetTime, ToByte(s.resetTime, FieldKind::ResetTime));

    // The own ID is normalised first. Each character must then be '0'–'9' and is stored as its
    // numeric value, e.g. "123" writes the bytes 1, 2, 3 from kOwnId.
    s.ownId = NormalizedOwnId(s.ownId.value());
    const std::string id = s.ownId.value();
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') {
            throw EncodeRefusal({{RecordKind::DtmfSystem, 0, FieldKind::OwnId},
                                 ProblemKind::NotDecimalDigit,
                                 ShownChar(id[i]),
                                 0,
                                 0});
        }
        image.set(block + kOwnId + i, static_cast<std::uint8_t>(id[i] - '0'));
    }

    image.set(block + kSideTone, ToByte(s.sideTone, FieldKind::SideTone));
    image.set(block + kPostSendDelay, ToByte(s.postSendDelay, FieldKind::PostSendDelay));
    image.set(block + kPauseTime, ToByte(s.pauseTime, FieldKind::PauseTime));

    // The PTT-ID codes go to the long-code region, and the kill and stun codes go inside the
    // settings block.
    EncodeCode(s.pttIdBegin, region::DtmfLongCodes.first + kPttIdBegin, image,
               RecordKind::DtmfPttIdBegin);
    EncodeCode(s.pttIdEnd, region::DtmfLongCodes.first + kPttIdEnd, image,
               RecordKind::DtmfPttIdEnd);
    EncodeCode(s.killCode, block + kKillCode, image, RecordKind::DtmfKillCode);
    EncodeCode(s.stunCode, block + kStunCode, image, RecordKind::DtmfStunCode);
    // M1–M16 lie 16 bytes apart. The entry passed is 1-based, so a refusal names M1 as entry 1.
    for (std::size_t j = 0; j < kDtmfCodeCount; ++j) {
        EncodeCode(s.codes[j], region::DtmfEncodeCodes.first + kEncodeCodeSlot * j, image,
                   RecordKind::DtmfCode, static_cast<int>(j + 1));
    }
}

} // namespace

void SetCommDataByDTMF(const DtmfSettings& record, RadioImage& image, EncodeContext& context) {
    try {
        // Bytes written before a refusal stay in the image. The refusal is reported through the
        // context and does not propagate.
        Encode(record, image);
    } catch (const EncodeRefusal& refusal) {
        context.fail(kEncoderName, refusal.problem());
    } catch (const std::exception&) {
        context.fail(kEncoderName);
    }
}

void GetCommDataByDTMF(const RadioImage& image, DtmfSettings& record) {
    const std::size_t block = region::DtmfSettings.first;

    const std::uint8_t separator = image.at(block + kSeparator);
    record.separator = IsDtmfLetter(separator) ? separator : kDefaultSeparator;

    const std::uint8_t group = image.at(block + kGroupCode);
    // A letter is kept and the off byte means off. Any other byte falls back to the first DTMF
    // letter.
    record.groupCode = IsDtmfLetter(group)      ? group
                       : group == kGroupOffByte ? kGroupCodeOff
                                                : kFirstDtmfLetter;

    // The image keeps its out-of-range bytes: nothing reads the image after the decoders.
    const std::uint8_t response = image.at(block + kDecodeResponse);
    record.decodeResponse = response > kMaxDecodeResponse ? 0 : response;
    record.preSendDelay = image.at(block + kPreSendDelay);
    const std::uint8_t firstDelay = image.at(block + kFirstDigitDelay);
    record.firstDigitDelay = firstDelay > kMaxFirstDigitDelay ? 0 : firstDelay;
    record.resetTime = image.at(block + kResetTime);

    std::string id;
    // The own ID is always read as kOwnIdDigits bytes. The first byte above 9 replaces the whole
    // ID with "000".
    for (std::size_t i = 0; i < kOwnIdDigits; ++i) {
        const std::uint8_t digit = image.at(block + kOwnId + i);
        if (digit > kMaxIdDigit) {
            id = "000";
            break;
        }
        id += std::to_string(digit);
    }
    record.ownId = id;

    record.sideTone = image.at(block + kSideTone);
    record.postSendDelay = image.at(block + kPostSendDelay);
    record.pauseTime = image.at(block + kPauseTime);

    // The blocks are read at the same bases Encode writes, so an encode followed by a decode
    // brings back each code's length and digits.
    DecodeCode(image, region::DtmfLongCodes.first + kPttIdBegin, record.pttIdBegin);
    DecodeCode(image, region::DtmfLongCodes.first + kPttIdEnd, record.pttIdEnd);
    DecodeCode(image, block + kKillCode, record.killCode);
    DecodeCode(image, block + kStunCode, record.stunCode);
    for (std::size_t j = 0; j < kDtmfCodeCount; ++j) {
        DecodeCode(image, region::DtmfEncodeCodes.first + kEncodeCodeSlot * j, record.codes[j]);
    }
}

} // namespace kpt740
