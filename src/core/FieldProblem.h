#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kpt740 {

// The records whose values an encoder can refuse or the repair can replace.
enum class RecordKind : std::uint8_t {
    Channel,     // entry: the channel's Position (1-203)
    ChannelSlot, // entry: the slot (0-202), for a record that names no channel at all
    Option,
    DtmfSystem,
    DtmfCode, // entry: 1-16 (M1-M16)
    DtmfPttIdBegin,
    DtmfPttIdEnd,
    DtmfKillCode,
    DtmfStunCode,
    FiveToneSystem,
    FiveToneInfoCode, // entry: 1-8
    FiveTonePttIdBegin,
    FiveTonePttIdEnd,
    FiveToneListCode, // entry: 0-99
    BookEntry,        // entry: 0-127
};

// The members those records hold, as the user knows them.
enum class FieldKind : std::uint8_t {
    // Channels
    Position,
    RxFrequency,
    Offset,
    Step,
    TxInhibit,
    Reverse,
    Bandwidth,
    EncodeToneInverted,
    EncodeToneDcs,
    PttIdDecode,
    ShiftDirection,
    TxPower,
    DecodeToneInverted,
    DecodeToneDcs,
    Compander,
    Talkaround,
    EncodeToneType,
    DecodeToneType,
    DtmfCodeNumber,
    EncodeToneCtcss,
    DecodeToneCtcss,
    Signalling,
    TwoToneEntry,
    FiveToneEntry,
    BusyLock,
    SpareByte,
    DtmfPttId,
    FiveTonePttId,
    SquelchMode,
    Scrambler,
    PttIdCode,
    // Optional features
    DisplayMode,
    FontSize,
    PowerOnChannel,
    SquelchLevel,
    VoicePrompt,
    DisplayModeExtra,
    BacklightTime,
    MicGain,
    ToneBurst,
    TimeOutTimer,
    BatterySave,
    KeyLock,
    PowerOnDisplay,
    TailToneElimination,
    BusyMode,
    FunctionOperation,
    InternalFunctionOperation,
    InitializeKey,
    CtcssPhase,
    SideKey,
    PowerOnPasswordEnabled,
    PowerOnPassword,
    DtmfAni,
    DtmfDigitTime,
    // DTMF and 5-Tone systems
    DecodeResponse,
    FirstDigitDelay,
    PreSendDelay,
    ResetTime,
    PostSendDelay,
    PauseTime,
    SideTone,
    OwnId,
    OwnIdLength,
    AniSeparator,
    PauseDigit,
    // Codes
    Digits,
    DigitCount,
    // Communication book
    CallId,
};

// What is wrong with a value.
enum class ProblemKind : std::uint8_t {
    NotFiveToneDigit,  // value: the character
    NotDtmfDigit,      // value: the character
    NotHexDigit,       // value: the character
    NotDecimalDigit,   // value: the character
    OutOfRange,        // value: the number, outside low-high
    CountTooLarge,     // value: the digit count, more than the `high` digits the record holds
    CountBeyondDigits, // value: the count, more than the `high` digits the text holds
    NotANumber,        // value: the text
    NoSuchPosition,    // value: the position
};

// A member of one record: which record, which entry of a table, which member.
struct FieldRef {
    RecordKind record = RecordKind::Option;
    int entry = 0;
    FieldKind field = FieldKind::Digits;
    bool operator==(const FieldRef&) const = default;
};

// One value that cannot go to the radio as it is, said so that the user finds it.
struct FieldProblem {
    FieldRef where;
    ProblemKind kind = ProblemKind::OutOfRange;
    std::string value; // the character, number or text, as ShownText gives it
    long low = 0;
    long high = 0;
    bool operator==(const FieldProblem&) const = default;
};

// Thrown by an encoder at the first value it cannot encode; the encoder reports it under its
// own name.
class EncodeRefusal : public std::runtime_error {
public:
    explicit EncodeRefusal(FieldProblem problem);
    const FieldProblem& problem() const { return m_problem; }

private:
    FieldProblem m_problem;
};

// A character or text as a message shows it: printable ASCII as it is, every other byte as
// "\xHH", so that a message never carries a byte that is not text.
std::string ShownChar(char c);
std::string ShownText(std::string_view text);
// The same in double quotes.
std::string QuotedText(std::string_view text);

// The value as a byte, or an EncodeRefusal (OutOfRange 0-255) for the member.
std::uint8_t RequireByte(long value, const FieldRef& where);
// An EncodeRefusal of the given kind for the first character of `digits` that is not a
// hexadecimal digit; `kind` says what the member holds (5-Tone, DTMF or plain hex digits).
void RequireHexDigits(std::string_view digits, const FieldRef& where, ProblemKind kind);
// Whether `c` is one of "0"-"9", "A"-"F", "a"-"f", as the encoders read hexadecimal digits.
bool IsHexDigitChar(char c);

// "5-Tone code list, entry 12", "Channel PA", "Optional features" in the language (1 English,
// 2 Simplified Chinese, 3 Traditional Chinese). `lastEntry` above `entry` names a range.
std::string RecordName(RecordKind record, int entry, int languageIndex, int lastEntry = -1);
std::string FieldName(FieldKind field, int languageIndex);
// What is wrong, with the value ("'G' is not a 5-Tone digit"), or without it for a range of
// entries ("holds characters that are not 5-Tone digits").
std::string ProblemText(const FieldProblem& problem, int languageIndex, bool withValue = true);
// "5-Tone code list, entry 12, Digits: 'G' is not a 5-Tone digit".
std::string DescribeProblem(const FieldProblem& problem, int languageIndex);

} // namespace kpt740
