/*
 * Brings a configuration's values into what the encoders accept, records each change as a Repair,
 * and turns those records into report lines. RepairConfiguration runs a Repairer in a set order:
 * channels one record at a time, the password, then the option, 5-Tone and DTMF encoders, each run
 * on throwaway images until it accepts. DTMF digit counts are cut before the DTMF pass, and the
 * communication book comes last. Each refusal from an encoder names a record, a field and an
 * allowed range. The Repairer finds that member through a NumberRef or TextRef and either clamps
 * it or replaces bad characters, editing the configuration in place. RepairReportLines merges
 * repairs of consecutive entries into one line and caps the number of lines; DescribeRepair words
 * a single repair in one of three languages.
 */
#include "config/ConfigurationRepair.h"

#include "core/ChannelCodec.h"
#include "core/Encodings.h"
#include "features/dtmf/DtmfCodec.h"
#include "features/fivetone/FiveToneCodec.h"
#include "features/option/OptionCodec.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace kpt740 {

namespace {

// An encoder refuses one value at a time; no configuration holds more values than this, so a
// repair that keeps finding refusals beyond it has stopped making progress.
constexpr int kMaxRefusalsPerEncoder = 100000;
// Upper bound that fix applies to the 5-Tone own-ID length.
constexpr long kFiveToneOwnIdDigits = 5;

// A numeric member of either width.
struct NumberRef {
    // The Number overloads set exactly one pointer. A default NumberRef has neither pointer set
    // and stands for a member that cannot be repaired.
    std::int16_t* i16 = nullptr;
    std::uint8_t* u8 = nullptr;

    bool exists() const { return i16 != nullptr || u8 != nullptr; }
    // Valid only when exists() holds; reads through whichever pointer is set.
    long get() const { return i16 != nullptr ? *i16 : *u8; }
    // Narrows the value to the member's width by static_cast, so callers must keep it within the
    // member's range.
    void set(long value) {
        if (i16 != nullptr) {
            *i16 = static_cast<std::int16_t>(value);
        } else {
            *u8 = static_cast<std::uint8_t>(value);
        }
    }
};

NumberRef Number(std::int16_t& member) {
    return {&member, nullptr};
}

NumberRef Number(std::uint8_t& member) {
    return {nullptr, &member};
}

NumberRef ChannelNumber(ChannelRecord& r, FieldKind field) {
    switch (field) {
    case FieldKind::Step:
        return Number(r.StepIndex);
    case FieldKind::TxInhibit:
        return Number(r.TxInhibit);
    case FieldKind::Reverse:
        return Number(r.Reverse);
    case FieldKind::Bandwidth:
        return Number(r.Bandwidth);
    case FieldKind::EncodeToneInverted:
        return Number(r.EncodeToneInverted);
    case FieldKind::EncodeToneDcs:
        return Number(r.EncodeToneDcs);
    case FieldKind::PttIdDecode:
        return Number(r.PttIdDecode);
    case FieldKind::ShiftDirection:
        return Number(r.ShiftDirection);
    case FieldKind::TxPower:
        return Number(r.TxPower);
    case FieldKind::DecodeToneInverted:
        return Number(r.DecodeToneInverted);
    case FieldKind::DecodeToneDcs:
        return Number(r.DecodeToneDcs);
    case FieldKind::Compander:
        return Number(r.Compander);
    case FieldKind::Talkaround:
        return Number(r.Talkaround);
    case FieldKind::EncodeToneType:
        return Number(r.EncodeToneType);
    case FieldKind::DecodeToneType:
        return Number(r.DecodeToneType);
    case FieldKind::DtmfCodeNumber:
        return Number(r.DtmfCode);
    case FieldKind::EncodeToneCtcss:
        return Number(r.EncodeToneCtcss);
    case FieldKind::DecodeToneCtcss:
        return Number(r.DecodeToneCtcss);
    case FieldKind::Signalling:
        return Number(r.Signalling);
    case FieldKind::TwoToneEntry:
        return Number(r.TwoToneEntry);
    case FieldKind::FiveToneEntry:
        return Number(r.FiveToneEntry);
    case FieldKind::BusyLock:
        return Number(r.BusyLock);
    case FieldKind::SpareByte:
        return Number(r.SpareByte);
    case FieldKind::DtmfPttId:
        return Number(r.DtmfPttId);
    case FieldKind::FiveTonePttId:
        return Number(r.FiveTonePttId);
    case FieldKind::SquelchMode:
        return Number(r.SquelchMode);
    case FieldKind::Scrambler:
        return Number(r.Scrambler);
    default:
        return {};
    }
}

// Refusals under the Option record can also name the DTMF ANI and the digit time. Those resolve to
// members of the DTMF settings.
NumberRef OptionNumber(Configuration& c, FieldKind field) {
    OptionSettings& o = c.Option;
    switch (field) {
    case FieldKind::DisplayMode:
        return Number(o.setting1702);
    case FieldKind::FontSize:
        return Number(o.setting1703);
    case FieldKind::PowerOnChannel:
        return Number(o.channelIndex);
    case FieldKind::SquelchLevel:
        return Number(o.setting1705);
    case FieldKind::VoicePrompt:
        return Number(o.setting1707);
    case FieldKind::DisplayModeExtra:
        return Number(o.setting1702Extra);
    case FieldKind::BacklightTime:
        return Number(o.setting1709);
    case FieldKind::MicGain:
        return Number(o.setting1710);
    case FieldKind::ToneBurst:
        return Number(o.toneFrequency);
    case FieldKind::TimeOutTimer:
        return Number(o.setting1712);
    case FieldKind::BatterySave:
        return Number(o.setting1713);
    case FieldKind::KeyLock:
        return Number(o.setting1714);
    case FieldKind::PowerOnDisplay:
        return Number(o.setting1716);
    case FieldKind::TailToneElimination:
        return Number(o.tailToneElimination);
    case FieldKind::BusyMode:
        return Number(o.busyMode);
    case FieldKind::FunctionOperation:
        return Number(o.functionOperation);
    case FieldKind::InternalFunctionOperation:
        return Number(o.internalFunctionOperation);
    case FieldKind::InitializeKey:
        return Number(o.initKey);
    case FieldKind::CtcssPhase:
        return Number(o.setting1718);
    case FieldKind::SideKey:
        return Number(o.setting1719);
    case FieldKind::PowerOnPasswordEnabled:
        return Number(o.powerOnPasswordEnabled);
    case FieldKind::DtmfAni:
        return Number(c.Dtmf.ani);
    case FieldKind::DtmfDigitTime:
        return Number(c.Dtmf.sendTime);
    default:
        return {};
    }
}

// Covers the DTMF system timing and side-tone fields; any other field is not numeric here.
NumberRef DtmfSystemNumber(DtmfSettings& d, FieldKind field) {
    switch (field) {
    case FieldKind::DecodeResponse:
        return Number(d.decodeResponse);
    case FieldKind::FirstDigitDelay:
        return Number(d.firstDigitDelay);
    case FieldKind::PreSendDelay:
        return Number(d.preSendDelay);
    case FieldKind::ResetTime:
        return Number(d.resetTime);
    case FieldKind::PostSendDelay:
        return Number(d.postSendDelay);
    case FieldKind::PauseTime:
        return Number(d.pauseTime);
    case FieldKind::SideTone:
        return Number(d.sideTone);
    default:
        return {};
    }
}

NumberRef FiveToneSystemNumber(FiveToneSettings& s, FieldKind field) {
    switch (field) {
    case FieldKind::OwnIdLength:
        return Number(s.ownIdLength);
    case FieldKind::FirstDigitDelay:
        return Number(s.firstDigitDelay);
    case FieldKind::SideTone:
        return Number(s.sideTone);
    case FieldKind::AniSeparator:
        return Number(s.aniSeparator);
    case FieldKind::PauseDigit:
        return Number(s.pauseDigit);
    case FieldKind::PauseTime:
        return Number(s.pauseTime);
    default:
        return {};
    }
}

// The characters of a text member that go to the radio, for replacing the bad ones in place:
// the field's value, or for `rawLimit` above 0 its first rawLimit bytes as they stand.
struct TextRef {
    // Points straight into the field's storage, so edits made through it change the configuration.
    std::span<char> chars;
    bool dtmf = false; // shown with "*" and "#" for E and F
};

// Without rawLimit, the span covers the length of the current value. With rawLimit, it covers up
// to that many raw bytes, capped at N. Example: Text(record.Offset, 8) spans the first 8 bytes of
// Offset even where the value is shorter.
template <std::size_t N> TextRef Text(FixedText<N>& field, std::size_t rawLimit = 0) {
    const std::size_t size = rawLimit > 0 ? std::min(rawLimit, N) : field.value().size();
    return {std::span<char>(field.bytes().data(), size)};
}

// Within this file, the dtmf flag only changes how Shown prints the characters.
template <std::size_t N> TextRef DtmfText(FixedText<N>& field) {
    TextRef ref = Text(field);
    ref.dtmf = true;
    return ref;
}

template <class Code> NumberRef DtmfCount(Code& code) {
    return Number(code.length);
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Produces the before and after texts of a repair: the referenced bytes, converted for DTMF
// display when flagged, then quoted.
std::string Shown(const TextRef& ref) {
    const std::string text(ref.chars.begin(), ref.chars.end());
    return QuotedText(ref.dtmf ? DtmfToDisplay(text) : text);
}

// Finds records and members by the reference an encoder names, and replaces their values.
class Repairer {
public:
    explicit Repairer(Configuration& configuration) : m_c(configuration) {}

    // Repairs are recorded in this order. The option encoder also takes the DTMF settings, so the
    // DTMF ANI and digit time are repaired under Option before the DTMF pass. Digit counts are cut
    // before the DTMF encoder runs, so that encoder sees the cut values.
    std::vector<Repair> run() {
        repairChannels();
        repairPassword();
        untilAccepted([this](RadioImage& image, EncodeContext& context) {
            SetCommDataByOption(m_c.Option, m_c.Dtmf, image, context);
        });
        untilAccepted([this](RadioImage& image, EncodeContext& context) {
            SetCommDataBy5Tone(m_c.FiveTone, m_c.decodeTime, image, context);
        });
        repairDtmfCounts();
        untilAccepted([this](RadioImage& image, EncodeContext& context) {
            SetCommDataByDTMF(m_c.Dtmf, image, context);
        });
        repairBook(m_c.Book);
        return std::move(m_repairs);
    }

    // Runs only the book pass, on a book held outside the Repairer's configuration.
    std::vector<Repair> runOnBook(CommBook& book) {
        repairBook(book);
        return std::move(m_repairs);
    }

private:
    // Encodes on a scratch image and repairs what the encoder refuses, one value at a time,
    // until it accepts everything or names a value that cannot be repaired.
    template <class Encode> void untilAccepted(Encode encode) {
        // Each round starts on a fresh blank image and context. The loop ends when the encoder
        // accepts, when it fails without naming a value, or when the named value cannot be
        // changed. Because clamp reports no change for a value already in range, the same refusal
        // does not repeat until the cap.
        for (int round = 0; round < kMaxRefusalsPerEncoder; ++round) {
            RadioImage scratch;
            BlankImage(scratch);
            NullMessageSink sink;
            EncodeContext context(sink);
            encode(scratch, context);
            if (context.ok() || !context.refusal() || !fix(*context.refusal())) {
                return;
            }
        }
    }

    // Example: an own-ID length of 7, refused with a range up to 6, is clamped to min(6, 5) = 5,
    // while the recorded repair keeps the encoder's original problem.
    bool fix(const FieldProblem& problem) {
        if (problem.where == FieldRef{RecordKind::FiveToneSystem, 0, FieldKind::OwnIdLength}) {
            // The encoder would take a length of six, but the radio's own ID has five digits.
            FieldProblem fiveDigits = problem;
            fiveDigits.high = std::min<long>(problem.high, kFiveToneOwnIdDigits);
            return clamp(fiveDigits, problem, number(problem.where));
        }
        return fixMember(problem, number(problem.where), text(problem.where));
    }

    // Channel by channel, each encoded alone: a table of garbled records needs thousands of
    // repairs, and each one then costs the encoding of one record instead of all of them.
    void repairChannels() {
        ChannelTable& table = m_c.Channels;
        ChannelTable single;
        single.Count = 1;
        std::size_t slot = 0;
        int rounds = 0;
        // The slot index advances only when the record is accepted or cannot be repaired, so a
        // repaired record is encoded again. rounds counts every encoding across all slots.
        while (slot < table.used().size() && ++rounds < kMaxRefusalsPerEncoder) {
            // A reference into the real table, so member repairs change the configuration; the
            // one-record copy is refreshed from it each round.
            ChannelRecord& record = table.Slots[slot];
            single.Slots[0] = record;
            RadioImage scratch;
            BlankImage(scratch);
            NullMessageSink sink;
            EncodeContext context(sink);
            // The encoder sets derived members of what it encodes: it works on the copy.
            SetCommDataByFrequency(single, scratch, context);
            // A failure without a named value is left for the write to report.
            if (context.ok() || !context.refusal()) {
                ++slot;
                continue;
            }
            FieldProblem problem = *context.refusal();
            // The encoder names the slot of its one-record table, so the real index is put in
            // before the record is removed. slot then already points at the record that moved into
            // its place.
            if (problem.where.record == RecordKind::ChannelSlot) {
                problem.where.entry = static_cast<int>(slot);
                removeSlot(problem);
            } else if (!fixMember(problem, ChannelNumber(record, problem.where.field),
                                  channelText(record, problem.where.field))) {
                ++slot; // cannot be repaired; the encoder will say so at the write
            }
        }
    }

    // Range problems clamp the numeric member. Character problems replace every character failing
    // the check with '0': decimal for NotDecimalDigit, hex for the 5-Tone, DTMF and hex kinds. Any
    // other kind, or a missing member, is not repairable.
    bool fixMember(const FieldProblem& problem, NumberRef number, std::optional<TextRef> text) {
        switch (problem.kind) {
        case ProblemKind::OutOfRange:
        case ProblemKind::CountTooLarge:
        case ProblemKind::CountBeyondDigits:
            return number.exists() && clamp(problem, number);
        case ProblemKind::NotDecimalDigit:
            return text && replaceBadDigits(problem, *text, IsDecimalDigit);
        case ProblemKind::NotFiveToneDigit:
        case ProblemKind::NotDtmfDigit:
        case ProblemKind::NotHexDigit:
            return text && replaceBadDigits(problem, *text, IsHexDigitChar);
        default:
            return false;
        }
    }

    // Into the range of `limits`; the repair is reported as `problem`.
    bool clamp(const FieldProblem& limits, const FieldProblem& problem, NumberRef number) {
        const long before = number.get();
        const long after = std::clamp(before, limits.low, limits.high);
        if (after == before) {
            return false;
        }
        number.set(after);
        m_repairs.push_back({problem, std::to_string(before), std::to_string(after)});
        return true;
    }

    bool clamp(const FieldProblem& problem, NumberRef number) {
        return clamp(problem, problem, number);
    }

    template <class IsDigit>
    bool replaceBadDigits(const FieldProblem& problem, TextRef text, IsDigit isDigit) {
        const std::string before = Shown(text);
        bool changed = false;
        for (char& c : text.chars) {
            if (!isDigit(c)) {
                c = '0';
                changed = true;
            }
        }
        if (changed) {
            m_repairs.push_back({problem, before, Shown(text)});
        }
        return changed;
    }

    // Shifts every later used slot down by one and shrinks Count. The record keeps the problem's
    // value as before and an empty after.
    void removeSlot(const FieldProblem& problem) {
        ChannelTable& table = m_c.Channels;
        const auto slot = static_cast<std::size_t>(problem.where.entry);
        const std::size_t count = table.used().size();
        std::move(table.Slots.begin() + static_cast<std::ptrdiff_t>(slot) + 1,
                  table.Slots.begin() + static_cast<std::ptrdiff_t>(count),
                  table.Slots.begin() + static_cast<std::ptrdiff_t>(slot));
        table.Count = static_cast<std::int16_t>(count - 1);
        m_repairs.push_back({problem, problem.value, std::string()});
    }

    // Only these three channel fields can be repaired as text; all others give no reference.
    static std::optional<TextRef> channelText(ChannelRecord& record, FieldKind field) {
        switch (field) {
        case FieldKind::RxFrequency:
            return Text(record.RxFrequency);
        case FieldKind::Offset:
            // The offset goes to the radio as its first eight bytes, blanks included.
            return Text(record.Offset, 8);
        case FieldKind::PttIdCode:
            return Text(record.PttIdCode);
        default:
            return std::nullopt;
        }
    }

    // DTMF code entries are numbered from 1 and 5-Tone list codes from 0. An entry outside its
    // range, or any field of a code record other than the digit count, gives an empty reference.
    NumberRef number(const FieldRef& where) {
        DtmfSettings& d = m_c.Dtmf;
        FiveToneSettings& f = m_c.FiveTone;
        const bool count = where.field == FieldKind::DigitCount;
        switch (where.record) {
        case RecordKind::Option:
            return OptionNumber(m_c, where.field);
        case RecordKind::DtmfSystem:
            return DtmfSystemNumber(d, where.field);
        case RecordKind::DtmfCode:
            return count && inRange(where.entry, 1, kDtmfCodeCount)
                       ? DtmfCount(d.codes[static_cast<std::size_t>(where.entry - 1)])
                       : NumberRef{};
        case RecordKind::DtmfPttIdBegin:
            return count ? DtmfCount(d.pttIdBegin) : NumberRef{};
        case RecordKind::DtmfPttIdEnd:
            return count ? DtmfCount(d.pttIdEnd) : NumberRef{};
        case RecordKind::DtmfKillCode:
            return count ? DtmfCount(d.killCode) : NumberRef{};
        case RecordKind::DtmfStunCode:
            return count ? DtmfCount(d.stunCode) : NumberRef{};
        case RecordKind::FiveToneSystem:
            return FiveToneSystemNumber(f, where.field);
        case RecordKind::FiveTonePttIdBegin:
            return count ? Number(f.pttIdBegin.digitCount) : NumberRef{};
        case RecordKind::FiveTonePttIdEnd:
            return count ? Number(f.pttIdEnd.digitCount) : NumberRef{};
        case RecordKind::FiveToneListCode:
            return count && inRange(where.entry, 0, kFiveToneListCodeCount - 1)
                       ? Number(f.codes[static_cast<std::size_t>(where.entry)].digitCount)
                       : NumberRef{};
        default:
            return {};
        }
    }

    // Uses the same entry numbering as number(), with the 5-Tone info codes also numbered from 1.
    // For code records only the Digits field has text, and the DTMF ones are flagged for display.
    std::optional<TextRef> text(const FieldRef& where) {
        DtmfSettings& d = m_c.Dtmf;
        FiveToneSettings& f = m_c.FiveTone;
        const bool digits = where.field == FieldKind::Digits;
        switch (where.record) {
        case RecordKind::Option:
            if (where.field == FieldKind::PowerOnPassword) {
                return Text(m_c.Option.powerOnPassword);
            }
            return std::nullopt;
        case RecordKind::DtmfSystem:
            if (where.field == FieldKind::OwnId) {
                return Text(d.ownId);
            }
            return std::nullopt;
        case RecordKind::DtmfCode:
            if (digits && inRange(where.entry, 1, kDtmfCodeCount)) {
                return DtmfText(d.codes[static_cast<std::size_t>(where.entry - 1)].digits);
            }
            return std::nullopt;
        case RecordKind::DtmfPttIdBegin:
            return digits ? std::optional(DtmfText(d.pttIdBegin.digits)) : std::nullopt;
        case RecordKind::DtmfPttIdEnd:
            return digits ? std::optional(DtmfText(d.pttIdEnd.digits)) : std::nullopt;
        case RecordKind::DtmfKillCode:
            return digits ? std::optional(DtmfText(d.killCode.digits)) : std::nullopt;
        case RecordKind::DtmfStunCode:
            return digits ? std::optional(DtmfText(d.stunCode.digits)) : std::nullopt;
        case RecordKind::FiveToneSystem:
            if (where.field == FieldKind::OwnId) {
                return Text(f.ownId);
            }
            return std::nullopt;
        case RecordKind::FiveToneInfoCode:
            if (digits && inRange(where.entry, 1, kFiveToneInfoCodeCount)) {
                return Text(f.infoCodes[static_cast<std::size_t>(where.entry - 1)].digits);
            }
            return std::nullopt;
        case RecordKind::FiveTonePttIdBegin:
            return digits ? std::optional(Text(f.pttIdBegin.digits)) : std::nullopt;
        case RecordKind::FiveTonePttIdEnd:
            return digits ? std::optional(Text(f.pttIdEnd.digits)) : std::nullopt;
        case RecordKind::FiveToneListCode:
            if (digits && inRange(where.entry, 0, kFiveToneListCodeCount - 1)) {
                return Text(f.codes[static_cast<std::size_t>(where.entry)].digits);
            }
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    // Inclusive at both ends; the bounds are compared as int.
    static bool inRange(int value, std::size_t low, std::size_t high) {
        return value >= static_cast<int>(low) && value <= static_cast<int>(high);
    }

    // ---- Values the encoders accept but would not send as they stand ----------------------

    // The password box takes digits only; anything else in a password came from elsewhere.
    void repairPassword() {
        // The recorded problem names the first bad character, and every bad character is replaced.
        const FieldRef where{RecordKind::Option, 0, FieldKind::PowerOnPassword};
        TextRef password = Text(m_c.Option.powerOnPassword);
        const auto bad =
            std::find_if_not(password.chars.begin(), password.chars.end(), IsDecimalDigit);
        if (bad != password.chars.end()) {
            replaceBadDigits({where, ProblemKind::NotDecimalDigit, ShownChar(*bad), 0, 0}, password,
                             IsDecimalDigit);
        }
    }

    // A DTMF count beyond its field would be sent as an empty code; the digits are kept.
    void repairDtmfCounts() {
        DtmfSettings& d = m_c.Dtmf;
        // The list codes are recorded with entries from 1, the single codes with entry 0.
        for (std::size_t j = 0; j < d.codes.size(); ++j) {
            cutCount(d.codes[j], RecordKind::DtmfCode, static_cast<int>(j + 1));
        }
        cutCount(d.pttIdBegin, RecordKind::DtmfPttIdBegin, 0);
        cutCount(d.pttIdEnd, RecordKind::DtmfPttIdEnd, 0);
        cutCount(d.killCode, RecordKind::DtmfKillCode, 0);
        cutCount(d.stunCode, RecordKind::DtmfStunCode, 0);
    }

    template <std::size_t N> void cutCount(DtmfCodeText<N>& code, RecordKind record, int entry) {
        // Only an over-long count is cut, down to the field size N; for example, a count of 20 in
        // a 16-character code becomes 16. A negative count is left alone.
        if (code.length > static_cast<int>(N)) {
            clamp({{record, entry, FieldKind::DigitCount},
                   ProblemKind::CountTooLarge,
                   std::to_string(code.length),
                   0,
                   static_cast<long>(N)},
                  Number(code.length));
        }
    }

    // A call ID that is not a number would be sent as none: the contact is lost at the next
    // write unless the user hears of it.
    void repairBook(CommBook& book) {
        // The call ID is set to a single NUL character, and the report shows the new value as
        // empty quotes. An empty or numeric call ID is kept as it is.
        for (std::size_t n = 0; n < book.size(); ++n) {
            const std::string callId = book[n].callId.value();
            if (!callId.empty() && !IsNumeric(callId)) {
                book[n].callId = std::string(1, '\0');
                m_repairs.push_back(
                    {{{RecordKind::BookEntry, static_cast<int>(n), FieldKind::CallId},
                      ProblemKind::NotANumber,
                      QuotedText(callId),
                      0,
                      0},
                     QuotedText(callId),
                     QuotedText("")});
            }
        }
    }

    Configuration& m_c;
    std::vector<Repair> m_repairs;
};

// ---- Report texts -------------------------------------------------------------------------

struct ReportTexts {
    std::string_view english;
    std::string_view simplified;
    std::string_view traditional;
    // Index 2 picks the simplified text, 3 the traditional text, and any other index English.
    std::string_view in(int languageIndex) const {
        return languageIndex == 2 ? simplified : languageIndex == 3 ? traditional : english;
    }
};

constexpr ReportTexts kWasNow{"{where}: {problem}. Was {before}, now {after}.",
                              "{where}：{problem}。原为{before}，现为{after}。",
                              "{where}：{problem}。原為{before}，現為{after}。"};
constexpr ReportTexts kRemoved{"{where}: {problem}. The channel was removed.",
                               "{where}：{problem}。该信道已删除。",
                               "{where}：{problem}。該頻道已刪除。"};
constexpr ReportTexts kRepaired{"{where}: {problem}. Repaired.", "{where}：{problem}。已修复。",
                                "{where}：{problem}。已修復。"};
constexpr ReportTexts kMore{"... and {n} more.", "……另有{n}项。", "……另有{n}項。"};

// Replaces only the first occurrence of the key. A pattern without the key comes back unchanged,
// which is how kRemoved drops the before and after values.
std::string Fill(std::string_view pattern, std::string_view key, const std::string& value) {
    std::string out(pattern);
    const std::size_t at = out.find(key);
    if (at != std::string::npos) {
        out.replace(at, key.size(), value);
    }
    return out;
}

// Joins the record name and the field name, with a full-width comma for either Chinese text.
// lastEntry goes to RecordName for runs of entries.
std::string Where(const FieldRef& where, int languageIndex, int lastEntry) {
    const bool chinese = languageIndex == 2 || languageIndex == 3;
    return RecordName(where.record, where.entry, languageIndex, lastEntry) +
           (chinese ? "，" : ", ") + FieldName(where.field, languageIndex);
}

// Repairs of neighbouring entries of one table for the same reason.
bool SameLine(const Repair& a, const Repair& b) {
    const FieldProblem& x = a.problem;
    const FieldProblem& y = b.problem;
    // Entries must follow one another and share the same bounds and kind. Channel slot removals
    // each keep their own line.
    return x.where.record == y.where.record && x.where.field == y.where.field && x.kind == y.kind &&
           x.low == y.low && x.high == y.high && y.where.entry == x.where.entry + 1 &&
           x.where.record != RecordKind::ChannelSlot;
}

} // namespace

std::vector<Repair> RepairConfiguration(Configuration& configuration) {
    return Repairer(configuration).run();
}

std::vector<Repair> RepairCommBook(CommBook& book) {
    // runOnBook touches only the book it is given, so this configuration only serves the
    // Repairer's constructor.
    Configuration unused;
    return Repairer(unused).runOnBook(book);
}

std::string DescribeRepair(const Repair& repair, int languageIndex) {
    const FieldProblem& problem = repair.problem;
    // A NoSuchPosition problem is worded as a removed channel rather than as a before-and-after
    // change.
    const bool removed = problem.kind == ProblemKind::NoSuchPosition;
    std::string line = Fill((removed ? kRemoved : kWasNow).in(languageIndex), "{where}",
                            Where(problem.where, languageIndex, -1));
    line = Fill(line, "{problem}", ProblemText(problem, languageIndex));
    line = Fill(line, "{before}", repair.before);
    return Fill(line, "{after}", repair.after);
}

std::vector<std::string> RepairReportLines(const std::vector<Repair>& repairs, int languageIndex,
                                           std::size_t maxLines) {
    // Runs of repairs that share a line: [first, last] index pairs.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < repairs.size(); ++i) {
        // Compares each repair with the run's last repair, so entries 3, 4 and 5 of one table
        // chain into a single run.
        if (!runs.empty() && SameLine(repairs[runs.back().second], repairs[i])) {
            runs.back().second = i;
        } else {
            runs.emplace_back(i, i);
        }
    }
    // A maxLines of 0 shows every run. Otherwise the last shown line counts what is left: 5 runs
    // with maxLines 3 show 2 runs, plus one line giving the number of repairs, not runs, in runs 3
    // to 5.
    const bool cut = maxLines > 0 && runs.size() > maxLines;
    const std::size_t shownRuns = cut ? maxLines - 1 : runs.size();
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < shownRuns; ++r) {
        const auto [first, last] = runs[r];
        if (first == last) {
            lines.push_back(DescribeRepair(repairs[first], languageIndex));
            continue;
        }
        // A merged run is worded from the first repair's problem and the last repair's entry,
        // using the short Repaired pattern instead of before and after values.
        const FieldProblem& problem = repairs[first].problem;
        const std::string line =
            Fill(kRepaired.in(languageIndex), "{where}",
                 Where(problem.where, languageIndex, repairs[last].problem.where.entry));
        lines.push_back(Fill(line, "{problem}", ProblemText(problem, languageIndex, false)));
    }
    if (cut) {
        const std::size_t hidden = repairs.size() - runs[shownRuns].first;
        lines.push_back(Fill(kMore.in(languageIndex), "{n}", std::to_string(hidden)));
    }
    return lines;
}

} // namespace kpt740
