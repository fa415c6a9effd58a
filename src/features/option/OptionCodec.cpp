/*
 * Moves the option record, plus the DTMF ANI switch and send time, between
 * OptionSettings/DtmfSettings and the option bytes of the radio image. Encoding walks kByteLayout
 * and checks that each value fits a byte. It then zeroes three bytes, packs six 0/1 switches into
 * two bytes and writes the send time and the two fixed texts. Encode writes straight into the
 * image, so bytes written before a refusal stay there; SetCommDataByOption turns the refusal or
 * any other exception into a context.fail report. Decoding reads the same table back without range
 * checks, except that setting1702Extra above 1 becomes 0, and it unpacks each switch as 0 or 1.
 */
#include "features/option/OptionCodec.h"

#include "core/ImageRegions.h"

#include <array>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

namespace kpt740 {

namespace {

// Every address below is an offset from the start of the option region. The static_assert checks
// that the highest offset used, 24, still falls inside that region.
constexpr std::size_t kBase = region::OptionBytes.first;
constexpr std::size_t kSwitchByte = kBase + 16;   // 560: setting1716, tail tone, DTMF ANI
constexpr std::size_t kSendTimeByte = kBase + 18; // 562: DTMF send time
constexpr std::size_t kFunctionByte = kBase + 19; // 563: function switches
// Written as 0x00 on each encode and never read back into the settings.
constexpr std::array<std::size_t, 3> kZeroBytes{kBase + 9, kBase + 10, kBase + 13};

constexpr std::uint8_t kSetting1716Bit = 0x01;
constexpr std::uint8_t kTailToneBit = 0x02;
constexpr std::uint8_t kAniBit = 0x04;
constexpr std::uint8_t kFunctionOperationBit = 0x01;
constexpr std::uint8_t kInternalFunctionBit = 0x02;
constexpr std::uint8_t kInitKeyBit = 0x08;

// One byte-sized member of the record: where it lives in the image, which OptionSettings member
// holds it, and the field named in a refusal.
struct OptionByte {
    std::size_t address;
    std::int16_t OptionSettings::*member;
    FieldKind field;
};

// In the order the encoder writes them.
constexpr std::array<OptionByte, 16> kByteLayout{{
    {kBase + 0, &OptionSettings::setting1702, FieldKind::DisplayMode},
    {kBase + 1, &OptionSettings::setting1703, FieldKind::FontSize},
    {kBase + 2, &OptionSettings::channelIndex, FieldKind::PowerOnChannel},
    {kBase + 3, &OptionSettings::setting1705, FieldKind::SquelchLevel},
    {kBase + 5, &OptionSettings::setting1707, FieldKind::VoicePrompt},
    {kBase + 6, &OptionSettings::setting1702Extra, FieldKind::DisplayModeExtra},
    {kBase + 7, &OptionSettings::setting1709, FieldKind::BacklightTime},
    {kBase + 8, &OptionSettings::setting1710, FieldKind::MicGain},
    {kBase + 11, &OptionSettings::toneFrequency, FieldKind::ToneBurst},
    {kBase + 12, &OptionSettings::setting1712, FieldKind::TimeOutTimer},
    {kBase + 14, &OptionSettings::setting1713, FieldKind::BatterySave},
    {kBase + 15, &OptionSettings::setting1714, FieldKind::KeyLock},
    {kBase + 17, &OptionSettings::busyMode, FieldKind::BusyMode},
    {kBase + 20, &OptionSettings::setting1718, FieldKind::CtcssPhase},
    {kBase + 21, &OptionSettings::setting1719, FieldKind::SideKey},
    {kBase + 24, &OptionSettings::powerOnPasswordEnabled, FieldKind::PowerOnPasswordEnabled},
}};

static_assert(kBase + 24 <= region::OptionBytes.last());

// RequireByte judges whether the value fits a byte. The reported location is the option record,
// index 0, at this field.
std::uint8_t CheckedByte(std::int16_t value, FieldKind field) {
    return RequireByte(value, {RecordKind::Option, 0, field});
}

// A switch outside 0/1 would spill into the neighbouring bits of its byte.
std::uint8_t CheckedBit(std::int16_t value, std::uint8_t mask, FieldKind field) {
    if (value != 0 && value != 1) {
        throw EncodeRefusal(
            {{RecordKind::Option, 0, field}, ProblemKind::OutOfRange, std::to_string(value), 0, 1});
    }
    // Example: tailToneElimination = 1 gives kTailToneBit, 0x02, and 0 gives 0x00, so the callers
    // can OR the results together.
    return value == 1 ? mask : std::uint8_t{0};
}

std::int16_t BitOf(std::uint8_t byte, std::uint8_t mask) {
    return (byte & mask) != 0 ? 1 : 0;
}

// Writes exactly N bytes: the text's bytes, then 0x00 padding. Example: "AB" in a 6-byte field
// writes 'A','B',0,0,0,0.
template <std::size_t N>
void EncodeText(const FixedText<N>& field, RadioImage& image, std::size_t address) {
    const std::string text = field.value();
    for (std::size_t i = 0; i < N; ++i) {
        image.set(address + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0x00);
    }
}

// A 0x00 or 0xFF byte ends the text and leaves one NUL behind it in the field.
template <std::size_t N> FixedText<N> DecodeText(const RadioImage& image, std::size_t address) {
    // Example: bytes '1','2',0xFF in a 6-byte field give "12\0". A field with no 0x00 or 0xFF
    // keeps all N bytes and adds no NUL.
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        const std::uint8_t byte = image.at(address + i);
        if (byte == 0x00 || byte == 0xFF) {
            text.push_back('\0');
            break;
        }
        text.push_back(static_cast<char>(byte));
    }
    return FixedText<N>(text);
}

void Encode(const OptionSettings& s, const DtmfSettings& dtmf, RadioImage& image) {
    for (const auto& field : kByteLayout) {
        image.set(field.address, CheckedByte(s.*field.member, field.field));
    }
    for (std::size_t address : kZeroBytes) {
        image.set(address, 0x00);
    }
    // Example: setting1716 = 1, tail tone = 0, ANI = 1 gives 0x01 | 0x04 = 0x05. The ANI bit comes
    // from the DTMF record, not the option record.
    image.set(kSwitchByte,
              static_cast<std::uint8_t>(
                  CheckedBit(s.setting1716, kSetting1716Bit, FieldKind::PowerOnDisplay) |
                  CheckedBit(s.tailToneElimination, kTailToneBit, FieldKind::TailToneElimination) |
                  CheckedBit(dtmf.ani, kAniBit, FieldKind::DtmfAni)));
    // Example: function operation = 1, internal = 0, init key = 1 gives 0x01 | 0x08 = 0x09. The
    // bits in between are written as 0.
    image.set(kFunctionByte, static_cast<std::uint8_t>(
                                 CheckedBit(s.functionOperation, kFunctionOperationBit,
                                            FieldKind::FunctionOperation) |
                                 CheckedBit(s.internalFunctionOperation, kInternalFunctionBit,
                                            FieldKind::InternalFunctionOperation) |
                                 CheckedBit(s.initKey, kInitKeyBit, FieldKind::InitializeKey)));
    image.set(kSendTimeByte, CheckedByte(dtmf.sendTime, FieldKind::DtmfDigitTime));
    EncodeText(s.welcomeText, image, region::OptionWelcomeText.first);
    EncodeText(s.powerOnPassword, image, region::PowerOnPassword.first);
}

} // namespace

void SetCommDataByOption(const OptionSettings& settings, const DtmfSettings& dtmf,
                         RadioImage& image, EncodeContext& context) {
    // EncodeRefusal is caught first so that its problem reaches the report. Any other
    // std::exception is reported with the function name alone.
    try {
        Encode(settings, dtmf, image);
    } catch (const EncodeRefusal& refusal) {
        context.fail("SetCommDataByOption", refusal.problem());
    } catch (const std::exception&) {
        context.fail("SetCommDataByOption");
    }
}

void GetCommDataByOption(const RadioImage& image, OptionSettings& settings, DtmfSettings& dtmf) {
    for (const auto& field : kByteLayout) {
        // Each raw byte, 0 to 255, is stored as it is. The list values are not range-checked here;
        // the dialog shows an out-of-range position as item 0.
        settings.*field.member = image.at(field.address);
    }
    // Only 0 and 1 are kept for the extra display value; for example, a stored 2 is read as 0.
    if (settings.setting1702Extra > 1) {
        settings.setting1702Extra = 0;
    }
    const std::uint8_t switches = image.at(kSwitchByte);
    settings.setting1716 = BitOf(switches, kSetting1716Bit);
    settings.tailToneElimination = BitOf(switches, kTailToneBit);
    dtmf.ani = BitOf(switches, kAniBit);
    const std::uint8_t functions = image.at(kFunctionByte);
    settings.functionOperation = BitOf(functions, kFunctionOperationBit);
    settings.internalFunctionOperation = BitOf(functions, kInternalFunctionBit);
    settings.initKey = BitOf(functions, kInitKeyBit);
    dtmf.sendTime = image.at(kSendTimeByte);
    // The password field is 6 bytes and the welcome text 7, matching the FixedText sizes the
    // encoder writes.
    settings.powerOnPassword = DecodeText<6>(image, region::PowerOnPassword.first);
    settings.welcomeText = DecodeText<7>(image, region::OptionWelcomeText.first);
}

} // namespace kpt740
