/*
 * Converts channel tables to and from a radio image. SetCommDataByFrequency writes each used slot
 * at the address of its record's position: single-member bytes, bytes packed from several members,
 * the in-use and scan-skip bitmaps for positions up to PB, and, for memory positions, a separate
 * PTT ID code area with one digit per byte. A value that does not fit throws EncodeRefusal. The
 * refusal is caught at the top and reported through the context, so encoding stops at the first
 * bad record while earlier records stay written. DecodeChannels reverses this, taking a position
 * only when its in-use bit is clear (or it has none) and its receive frequency decodes.
 */
#include "core/ChannelCodec.h"

#include "core/Encodings.h"
#include "core/ImageRegions.h"

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace kpt740 {

namespace {

// Offsets inside a channel's image record.
constexpr std::size_t kRx = 0;
constexpr std::size_t kOffset = 4;
constexpr std::size_t kStep = 8;
// Bytes 9, 10, 11 and 28 each hold several members at bit positions; every other offset holds one
// member, and the name takes bytes 19 to 25.
constexpr std::size_t kFlags9 = 9;
constexpr std::size_t kFlags10 = 10;
constexpr std::size_t kTones11 = 11;
constexpr std::size_t kEncodeCtcss = 12;
constexpr std::size_t kDecodeCtcss = 13;
constexpr std::size_t kEncodeDcsLow = 14;
constexpr std::size_t kDecodeDcsLow = 15;
constexpr std::size_t kSignalling = 16;
constexpr std::size_t kTwoToneEntry = 17;
constexpr std::size_t kFiveToneEntry = 18;
constexpr std::size_t kName = 19;
constexpr std::size_t kNameSize = 7;
constexpr std::size_t kBusyLock = 26;
constexpr std::size_t kSpareByte = 27;
constexpr std::size_t kPttIds = 28;
constexpr std::size_t kSquelchMode = 29;
constexpr std::size_t kScrambler = 30;

// Passed to `context.fail` so a failure names this encoder.
constexpr const char* kEncoderName = "SetCommDataByFrequency";
// Only these leading characters of the receive and offset texts are checked for hex digits, as
// they are the ones turned into BCD bytes.
constexpr std::size_t kBcdDigits = 8;

// A member that takes a whole image byte.
std::uint8_t ToByte(long value, int position, FieldKind field) {
    return RequireByte(value, {RecordKind::Channel, position, field});
}

// A member sharing an image byte with others, and the values it may take there.
struct Packed {
    long value;
    // The member's inclusive upper bound; the refusal reports its range as 0 to this value.
    long max;
    FieldKind field;
};

// A byte made of several members: when their sum does not fit, the refusal names the first
// member outside its own range (one always is, since members in range never overflow).
std::uint8_t PackedByte(long sum, std::initializer_list<Packed> members, int position) {
    // For example, Talkaround 2 gives 2 << 7 = 256. The scan passes the earlier members, which are
    // in range, and stops at Talkaround (2 > 1), so the refusal reads value "2", range 0-1.
    if (sum >= 0 && sum <= 255) {
        return static_cast<std::uint8_t>(sum);
    }
    // If no member is out of range, the refusal names the first member.
    const Packed* culprit = members.begin();
    for (const Packed& member : members) {
        if (member.value < 0 || member.value > member.max) {
            culprit = &member;
            break;
        }
    }
    throw EncodeRefusal({{RecordKind::Channel, position, culprit->field},
                         ProblemKind::OutOfRange,
                         std::to_string(culprit->value),
                         0,
                         culprit->max});
}

// The value is widened to long before shifting, so the sum compared against 0-255 in PackedByte is
// computed in long.
long Bit(std::int16_t value, int shift) {
    return static_cast<long>(value) << shift;
}

int BitOf(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

// The low byte of a DCS code; a negative code has none.
std::uint8_t DcsLowByte(std::int16_t code, int position, FieldKind field) {
    // C++ `%` keeps the dividend's sign, so a code of -5 gives -5 and is refused. A code of 300
    // gives low byte 44, and its high bit (300 / 256 = 1) goes into the flags byte.
    const long low = code % 256;
    if (low < 0) {
        throw EncodeRefusal({{RecordKind::Channel, position, field},
                             ProblemKind::OutOfRange,
                             std::to_string(code),
                             0,
                             kMaxDcsCode});
    }
    return static_cast<std::uint8_t>(low);
}

// Bit j lives in byte base + j / 8 at bit j % 8; for j = 10 that is byte base + 1, bit 2.
void ClearBit(RadioImage& image, std::size_t base, int j) {
    const auto address = base + static_cast<std::size_t>(j / 8);
    image.set(address, static_cast<std::uint8_t>(image.at(address) & ~(1u << (j % 8))));
}

// The record's direction 1 is stored as 2 and 2 as 3; anything else, such as 0, is stored
// unchanged. ShiftFromImage reads 0 as 0, 2 as 1 and 3 as 2; an image value of 1 reads as 0.
int ShiftToImage(std::int16_t direction) {
    return direction == 1 ? 2 : direction == 2 ? 3 : direction;
}

std::int16_t ShiftFromImage(int bits) {
    return static_cast<std::int16_t>(bits == 0 ? 0 : bits - 1);
}

void EncodeRecord(ChannelRecord& record, std::size_t slot, RadioImage& image,
                  EncodeContext& context) {
    // A position with no address refuses the slot, reporting the allowed range 1 to VFO.
    const auto address = ChannelAddress(record.Position);
    if (!address) {
        throw EncodeRefusal({{RecordKind::ChannelSlot, static_cast<int>(slot), FieldKind::Position},
                             ProblemKind::NoSuchPosition,
                             std::to_string(record.Position),
                             1,
                             kPositionVfo});
    }
    const std::size_t a = *address;
    // `j` is the zero-based bit and code index for the position, since positions start at 1.
    const int j = record.Position - 1;
    const int p = record.Position;

    // The bits start set (blank fill); a present, scanned channel clears them.
    if (j <= kPositionPB - 1) {
        if (record.InUse == 1) {
            ClearBit(image, region::ChannelInUseBitmap.first, j);
        }
        if (record.ScanSkip == 0) {
            ClearBit(image, region::ChannelScanSkipBitmap.first, j);
        }
    }

    RequireHexDigits(std::string_view(record.RxFrequency.value()).substr(0, kBcdDigits),
                     {RecordKind::Channel, p, FieldKind::RxFrequency}, ProblemKind::NotHexDigit);
    RequireHexDigits(std::string_view(record.Offset.raw()).substr(0, kBcdDigits),
                     {RecordKind::Channel, p, FieldKind::Offset}, ProblemKind::NotHexDigit);
    const BcdBytes rx = RxFrequencyToBcd(record.RxFrequency.raw());
    const BcdBytes offset = OffsetToBcd(record.Offset.raw());
    image.write(a + kRx, rx);
    image.write(a + kOffset, offset);

    // The high bits are derived from the DCS codes and written back into the record, so encoding
    // changes the record. A code of 300 gives 1, which lands in bit 5 of byte 9 or 10.
    record.EncodeToneHighBit = static_cast<std::int16_t>(record.EncodeToneDcs / 256);
    record.DecodeToneHighBit = static_cast<std::int16_t>(record.DecodeToneDcs / 256);

    image.set(a + kStep, ToByte(record.StepIndex, p, FieldKind::Step));
    // Byte 9: bit 0 transmit inhibit, bit 1 reverse, bits 2-3 bandwidth, bit 4 encode inverted,
    // bit 5 encode DCS high bit, bit 6 PTT ID decode. Bit 7 is left 0.
    image.set(a + kFlags9,
              PackedByte(Bit(record.TxInhibit, 0) + Bit(record.Reverse, 1) +
                             Bit(record.Bandwidth, 2) + Bit(record.EncodeToneInverted, 4) +
                             Bit(record.EncodeToneHighBit, 5) + Bit(record.PttIdDecode, 6),
                         {{record.TxInhibit, 1, FieldKind::TxInhibit},
                          {record.Reverse, 1, FieldKind::Reverse},
                          {record.Bandwidth, 3, FieldKind::Bandwidth},
                          {record.EncodeToneInverted, 1, FieldKind::EncodeToneInverted},
                          {record.EncodeToneDcs, kMaxDcsCode, FieldKind::EncodeToneDcs},
                          {record.PttIdDecode, 1, FieldKind::PttIdDecode}},
                         p));
    // Byte 10: bits 0-1 shift direction (mapped), bits 2-3 power, bit 4 decode inverted, bit 5
    // decode DCS high bit, bit 6 compander, bit 7 talkaround.
    image.set(a + kFlags10,
              PackedByte(ShiftToImage(record.ShiftDirection) + Bit(record.TxPower, 2) +
                             Bit(record.DecodeToneInverted, 4) + Bit(record.DecodeToneHighBit, 5) +
                             Bit(record.Compander, 6) + Bit(record.Talkaround, 7),
                         {{record.ShiftDirection, 2, FieldKind::ShiftDirection},
                          {record.TxPower, 2, FieldKind::TxPower},
                          {record.DecodeToneInverted, 1, FieldKind::DecodeToneInverted},
                          {record.DecodeToneDcs, kMaxDcsCode, FieldKind::DecodeToneDcs},
                          {record.Compander, 1, FieldKind::Compander},
                          {record.Talkaround, 1, FieldKind::Talkaround}},
                         p));
    // Byte 11: bits 0-1 encode tone type, bits 2-3 decode tone type, bits 4-7 DTMF code.
    image.set(a + kTones11, PackedByte(Bit(record.EncodeToneType, 0) +
                                           Bit(record.DecodeToneType, 2) + Bit(record.DtmfCode, 4),
                                       {{record.EncodeToneType, 3, FieldKind::EncodeToneType},
                                        {record.DecodeToneType, 3, FieldKind::DecodeToneType},
                                        {record.DtmfCode, 15, FieldKind::DtmfCodeNumber}},
                                       p));
    image.set(a + kEncodeCtcss, ToByte(record.EncodeToneCtcss, p, FieldKind::EncodeToneCtcss));
    image.set(a + kDecodeCtcss, ToByte(record.DecodeToneCtcss, p, FieldKind::DecodeToneCtcss));
    image.set(a + kEncodeDcsLow, DcsLowByte(record.EncodeToneDcs, p, FieldKind::EncodeToneDcs));
    image.set(a + kDecodeDcsLow, DcsLowByte(record.DecodeToneDcs, p, FieldKind::DecodeToneDcs));
    image.set(a + kSignalling, ToByte(record.Signalling, p, FieldKind::Signalling));
    image.set(a + kTwoToneEntry, ToByte(record.TwoToneEntry, p, FieldKind::TwoToneEntry));
    image.set(a + kFiveToneEntry, ToByte(record.FiveToneEntry, p, FieldKind::FiveToneEntry));

    // An over-long name is cut to 7 characters with a message instead of being refused. A shorter
    // name is padded with spaces, so "AB" becomes 'A', 'B' and five spaces, while an empty name
    // becomes seven zero bytes.
    std::string name = record.Name.value();
    if (name.size() > kNameSize) {
        name.resize(kNameSize);
        context.show(NameTooLongMessage());
    }
    for (std::size_t i = 0; i < kNameSize; ++i) {
        const std::uint8_t fill = name.empty() ? 0x00 : 0x20;
        image.set(a + kName + i, i < name.size() ? static_cast<std::uint8_t>(name[i]) : fill);
    }

    image.set(a + kBusyLock, ToByte(record.BusyLock, p, FieldKind::BusyLock));
    image.set(a + kSpareByte, ToByte(record.SpareByte, p, FieldKind::SpareByte));
    // Byte 28: the low nibble is the DTMF PTT ID and the high nibble the 5-Tone PTT ID.
    image.set(a + kPttIds, PackedByte(Bit(record.DtmfPttId, 0) + Bit(record.FiveTonePttId, 4),
                                      {{record.DtmfPttId, 15, FieldKind::DtmfPttId},
                                       {record.FiveTonePttId, 15, FieldKind::FiveTonePttId}},
                                      p));
    image.set(a + kSquelchMode, ToByte(record.SquelchMode, p, FieldKind::SquelchMode));
    image.set(a + kScrambler, ToByte(record.Scrambler, p, FieldKind::Scrambler));

    // Only memory positions have a PTT ID code. A short code is padded with '0' and a long one is
    // checked and written only up to the code size. Each digit is written as its value in its own
    // byte, at ChannelPttIdCodes plus the code size times `j`.
    if (record.Position >= kFirstMemoryPosition && record.Position <= kLastMemoryPosition) {
        std::string code = record.PttIdCode.value();
        if (code.size() < region::kPttIdCodeSize) {
            code.append(region::kPttIdCodeSize - code.size(), '0');
        }
        RequireHexDigits(std::string_view(code).substr(0, region::kPttIdCodeSize),
                         {RecordKind::Channel, p, FieldKind::PttIdCode}, ProblemKind::NotHexDigit);
        const std::size_t base =
            region::ChannelPttIdCodes.first + region::kPttIdCodeSize * static_cast<std::size_t>(j);
        for (std::size_t i = 0; i < region::kPttIdCodeSize; ++i) {
            image.set(base + i, HexDigitValue(code[i]));
        }
    }
}

// Unpacks the same layout EncodeRecord writes. A stored power of 3 reads as 2. The name's seven
// bytes go through TrimFixed, and a result shorter than seven gets a trailing NUL appended.
void DecodeRecord(const RadioImage& image, std::size_t a, ChannelRecord& record) {
    const std::uint8_t f9 = image.at(a + kFlags9);
    const std::uint8_t f10 = image.at(a + kFlags10);
    const std::uint8_t t11 = image.at(a + kTones11);
    auto i16 = [](int value) { return static_cast<std::int16_t>(value); };

    record.StepIndex = image.at(a + kStep);
    record.TxInhibit = i16(BitOf(f9, 0));
    record.Reverse = i16(BitOf(f9, 1));
    record.Bandwidth = i16((f9 >> 2) & 3);
    record.EncodeToneInverted = i16(BitOf(f9, 4));
    record.EncodeToneHighBit = i16(BitOf(f9, 5));
    record.PttIdDecode = i16(BitOf(f9, 6));

    record.ShiftDirection = ShiftFromImage(f10 & 3);
    const int power = (f10 >> 2) & 3;
    record.TxPower = i16(power == 3 ? 2 : power);
    record.DecodeToneInverted = i16(BitOf(f10, 4));
    record.DecodeToneHighBit = i16(BitOf(f10, 5));
    record.Compander = i16(BitOf(f10, 6));
    record.Talkaround = i16(BitOf(f10, 7));

    record.EncodeToneType = i16(t11 & 3);
    record.DecodeToneType = i16((t11 >> 2) & 3);
    record.DtmfCode = i16(t11 >> 4);
    record.EncodeToneCtcss = image.at(a + kEncodeCtcss);
    record.DecodeToneCtcss = image.at(a + kDecodeCtcss);
    // The DCS code is rebuilt as high bit * 256 + low byte; high bit 1 with low byte 44 gives 300.
    record.EncodeToneDcs = i16(record.EncodeToneHighBit * 256 + image.at(a + kEncodeDcsLow));
    record.DecodeToneDcs = i16(record.DecodeToneHighBit * 256 + image.at(a + kDecodeDcsLow));
    record.Signalling = image.at(a + kSignalling);
    record.TwoToneEntry = image.at(a + kTwoToneEntry);
    record.FiveToneEntry = image.at(a + kFiveToneEntry);

    std::string name;
    for (std::size_t i = 0; i < kNameSize; ++i) {
        name.push_back(static_cast<char>(image.at(a + kName + i)));
    }
    name = TrimFixed(name);
    if (name.size() < kNameSize) {
        name.push_back('\0');
    }
    record.Name = name;

    record.BusyLock = image.at(a + kBusyLock);
    record.SpareByte = image.at(a + kSpareByte);
    const std::uint8_t ptt = image.at(a + kPttIds);
    record.DtmfPttId = i16(ptt & 0x0F);
    record.FiveTonePttId = i16(ptt >> 4);
    record.SquelchMode = image.at(a + kSquelchMode);
    record.Scrambler = image.at(a + kScrambler);
}

} // namespace

// Memory positions are consecutive records, position n starting at MemoryChannels.first + record
// size * (n - 1). PA, PB and VFO have regions of their own, and any other position has no address.
std::optional<std::size_t> ChannelAddress(int position) {
    if (position >= kFirstMemoryPosition && position <= kLastMemoryPosition) {
        return region::MemoryChannels.first +
               region::kChannelRecordSize * static_cast<std::size_t>(position - 1);
    }
    switch (position) {
    case kPositionPA:
        return region::ChannelPA.first;
    case kPositionPB:
        return region::ChannelPB.first;
    case kPositionVfo:
        return region::ChannelVfo.first;
    default:
        return std::nullopt;
    }
}

// Used slots are encoded in slot order. An EncodeRefusal stops the loop and is reported with its
// problem; any other std::exception is reported without one.
void SetCommDataByFrequency(ChannelTable& table, RadioImage& image, EncodeContext& context) {
    try {
        const auto used = table.used();
        for (std::size_t slot = 0; slot < used.size(); ++slot) {
            EncodeRecord(used[slot], slot, image, context);
        }
    } catch (const EncodeRefusal& refusal) {
        context.fail(kEncoderName, refusal.problem());
    } catch (const std::exception&) {
        context.fail(kEncoderName);
    }
}

// Count is reset and decoded records fill Slots from 0 in position order, so the used slots stay
// packed. Records go into existing slots, so a member not set here keeps what that slot held.
void DecodeChannels(const RadioImage& image, ChannelTable& table) {
    table.Count = 0;
    for (int p = kFirstMemoryPosition; p <= kPositionVfo; ++p) {
        const int j = p - 1;
        const bool hasBits = p <= kPositionPB;
        const auto bitByte = static_cast<std::size_t>(j / 8);
        if (hasBits && BitOf(image.at(region::ChannelInUseBitmap.first + bitByte), j % 8) == 1) {
            continue;
        }
        const std::size_t a = *ChannelAddress(p);
        BcdBytes rxBytes{};
        BcdBytes offsetBytes{};
        // Each of the two BCD fields is four bytes.
        for (std::size_t i = 0; i < 4; ++i) {
            rxBytes[i] = image.at(a + kRx + i);
            offsetBytes[i] = image.at(a + kOffset + i);
        }
        const auto rx = BcdToRxFrequencyText(rxBytes);
        if (!rx) {
            // A position whose receive frequency does not decode is skipped even when its in-use
            // bit is clear.
            continue;
        }

        ChannelRecord& record = table.Slots[static_cast<std::size_t>(table.Count)];
        record.Position = static_cast<std::int16_t>(p);
        record.InUse = 1;
        if (hasBits) {
            record.ScanSkip = static_cast<std::int16_t>(
                BitOf(image.at(region::ChannelScanSkipBitmap.first + bitByte), j % 8));
        }
        record.RxFrequency = *rx;
        record.Offset = BcdToOffsetText(offsetBytes);
        DecodeRecord(image, a, record);

        if (p <= kLastMemoryPosition) {
            std::string code;
            const std::size_t base = region::ChannelPttIdCodes.first +
                                     region::kPttIdCodeSize * static_cast<std::size_t>(j);
            for (std::size_t i = 0; i < region::kPttIdCodeSize; ++i) {
                const std::uint8_t digit = image.at(base + i);
                // A digit above 15 reads as 0, as the radio would send it back after a write.
                code += HexByteText(digit > 15 ? 0 : digit).substr(1);
            }
            record.PttIdCode = code;
        }
        // Count rises only for positions that decoded, so it always points at the next free slot.
        ++table.Count;
    }
}

} // namespace kpt740
