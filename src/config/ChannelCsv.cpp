/*
 * Converts the memory channels of a configuration to and from CSV rows laid out as
 * kChannelCsvColumns. Export walks positions kFirstMemoryPosition to kLastMemoryPosition in
 * ascending order and writes one line per channel that has a shown receive frequency. Import reads
 * the header, then checks each data row against the target configuration's band (BandFacts) in
 * column order, through RowReader and TakeToneColumns. A refused row gives one note and drops its
 * warnings; an accepted row adds its record and warnings. ApplyChannelImport then writes the
 * accepted records into a copy of the configuration, so import and apply are separate steps.
 */
#include "config/ChannelCsv.h"

#include "core/Csv.h"
#include "core/Encodings.h"
#include "core/Identity.h"
#include "core/ShownRows.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kpt740 {

namespace {

// Tone types as EncodeToneType and DecodeToneType hold them, the same numbers as
// ToneSetting::type: 0 none, 1 CTCSS, 2 DCS.
constexpr int kNoTone = 0;
constexpr int kCtcssTone = 1;
constexpr int kDcsTone = 2;
constexpr int kNarrowBandwidth = 2; // "12.5K"
constexpr int kMiddleBandwidth = 1; // "20K", which FM also stands for
// Shift directions as ShiftDirection holds them; export maps 1 to "-" and 2 to "+", and anything
// else gives an empty Duplex column.
constexpr int kNoShift = 0;
constexpr int kShiftMinus = 1;
constexpr int kShiftPlus = 2;
// Exported MHz texts carry six decimals; the radio's frequencies have five (10 Hz).
constexpr int kMhzDecimals = 6;
// A FrequencyText holds nine digits of 10 Hz.
constexpr long long kLargestFrequencyUnits = 999999999;
// A longer imported name is cut to this many bytes and gets a NameCut warning.
constexpr std::size_t kNameSize = decltype(ChannelRecord::Name)::kSize;

// Both row[kX] on export and header.field(row, kX) on import index by these values, so each
// enumerator must equal its column's position in kChannelCsvColumns.
enum Column : std::size_t {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
};

// A stored type other than 1 or 2 is exported as no tone, so an unexpected byte gives an empty
// Tone column instead of a mode the format cannot state.
int ToneTypeShown(int type) {
    return type == kCtcssTone || type == kDcsTone ? type : kNoTone;
}

// An index outside the table becomes 0, so CtcssText never reads past the table.
int CtcssShown(int index) {
    return index >= 0 && index < static_cast<int>(kCtcssCount) ? index : 0;
}

// A code outside 0 to kDcsCodeCount-1 becomes 0 before DcsCodeText formats it.
int DcsShown(int code) {
    return code >= 0 && code < kDcsCodeCount ? code : 0;
}

std::string CtcssText(int index) {
    return std::string(CtcssTable()[static_cast<std::size_t>(CtcssShown(index))]);
}

// No tone gives an empty side, so transmit DCS with no receive tone exports as "DTCS->".
std::string ToneSideName(int type) {
    return type == kCtcssTone ? "Tone" : type == kDcsTone ? "DTCS" : "";
}

// The tone type a cross-mode side names; none for a word the format does not have.
std::optional<int> ToneSideOf(std::string_view side) {
    const std::string word = LowerCase(side);
    if (word.empty()) {
        return kNoTone;
    }
    if (word == "tone") {
        return kCtcssTone;
    }
    if (word == "dtcs") {
        return kDcsTone;
    }
    return std::nullopt;
}

// A value within 0.05 Hz of an entry's number matches; the first match in table order wins, and
// nothing matches otherwise.
std::optional<int> CtcssIndexOf(double hertz) {
    for (std::size_t i = 0; i < kCtcssCount; ++i) {
        if (std::fabs(NumericValue(CtcssTable()[i]) - hertz) < 0.05) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// One to three octal digits.
std::optional<int> DcsCodeOf(std::string_view text) {
    text = TrimmedField(text);
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    int code = 0;
    for (const char c : text) {
        if (c < '0' || c > '7') {
            return std::nullopt;
        }
        code = code * 8 + (c - '0');
    }
    return code;
}

// The two inverted flags of "NN", "NR", "RN" or "RR" (either case).
std::optional<std::pair<bool, bool>> PolarityOf(std::string_view text) {
    const std::string letters = LowerCase(TrimmedField(text));
    if (letters.size() != 2) {
        return std::nullopt;
    }
    const auto inverted = [](char c) -> std::optional<bool> {
        if (c == 'n') {
            return false;
        }
        if (c == 'r') {
            return true;
        }
        return std::nullopt;
    };
    const auto transmit = inverted(letters[0]);
    const auto receive = inverted(letters[1]);
    if (!transmit || !receive) {
        return std::nullopt;
    }
    return std::pair{*transmit, *receive};
}

// The byte a name character in Latin-1 is stored as: printable ASCII and the printable
// Latin-1 letters and signs, as the radio's names are read back.
char NameByte(unsigned code) {
    return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF) ? static_cast<char>(code)
                                                                           : '\0';
}

CsvNote Note(int line, CsvNoteKind kind, std::vector<std::string> values) {
    return CsvNote{line, kind, std::move(values)};
}

// The value of a CTCSS column into `member`: refused when the mode uses it and it is not a tone
// of the table; otherwise taken when it is one.
std::optional<CsvNote> TakeCtcss(std::string_view column, std::string_view text, bool used,
                                 int line, std::int16_t& member) {
    const std::optional<double> hertz = ParseDecimalField(text);
    const std::optional<int> index = hertz ? CtcssIndexOf(*hertz) : std::nullopt;
    if (index) {
        member = static_cast<std::int16_t>(*index);
        return std::nullopt;
    }
    if (!used) {
        return std::nullopt;
    }
    if (!hertz) {
        return Note(line, CsvNoteKind::NotANumber,
                    {std::string(column), ShownFieldText(TrimmedField(text))});
    }
    return Note(line, CsvNoteKind::NoSuchTone,
                {std::string(column), ShownFieldText(TrimmedField(text))});
}

// Same rule as TakeCtcss: a valid octal code is always stored, and an invalid one is refused only
// when the mode uses it.
std::optional<CsvNote> TakeDcs(std::string_view column, std::string_view text, bool used, int line,
                               std::int16_t& member) {
    if (const std::optional<int> code = DcsCodeOf(text)) {
        member = static_cast<std::int16_t>(*code);
        return std::nullopt;
    }
    if (!used) {
        return std::nullopt;
    }
    return Note(line, CsvNoteKind::NoSuchDcsCode,
                {std::string(column), ShownFieldText(TrimmedField(text))});
}

// "440.000000": a frequency in 10-Hz units as MHz with six decimals.
std::string MhzText(long long units) {
    return FormatUnits(units * 10, 1000000, kMhzDecimals);
}

// The frequency of a record text in 10-Hz units, as the dialog shows it.
long long FrequencyUnits(const std::string& shown) {
    return std::llround(NumericValue(shown) * 100000.0);
}

// Zero-pads on the left to nine digits: 14550000 gives "014550000". Longer numbers are not cut.
std::string NineDigits(long long units) {
    std::string digits = std::to_string(units);
    return std::string(digits.size() < 9 ? 9 - digits.size() : 0, '0') + digits;
}

// Everything one row needs to know about the band it is imported into.
struct BandFacts {
    BandLimits limits;
    int raster = 500;
    TextList steps;
    long long rxLower = 0;
    long long rxUpper = 0;
    long long txLower = 0;
    long long txUpper = 0;
};

// The MHz limits become 10-Hz units by *100000 and rounding, so the range checks compare whole
// numbers with the parsed frequencies.
BandFacts FactsOf(int bandCode) {
    BandFacts facts;
    facts.limits = ParseBandText(BandTextOfCode(bandCode));
    facts.raster = RasterOfBand(bandCode);
    facts.steps = StepList(bandCode);
    facts.rxLower = std::llround(facts.limits.RxLower * 100000.0);
    facts.rxUpper = std::llround(facts.limits.RxUpper * 100000.0);
    facts.txLower = std::llround(facts.limits.TxLower * 100000.0);
    facts.txUpper = std::llround(facts.limits.TxUpper * 100000.0);
    return facts;
}

// Limits shown with five decimals, the radio's resolution, in the out-of-band notes.
std::string LimitText(double mhz) {
    return FormatUnits(std::llround(mhz * 100000.0), 100000, 5, true);
}

// The frequency moved onto the band's channel raster, as the channel dialog moves it.
long long Snapped(long long units, double lowerMhz, int raster) {
    return std::llround(SnapFrequency(static_cast<double>(units) / 100000.0, lowerMhz, raster) *
                        100000.0);
}

// A frequency in MHz as 10-Hz units, none for a text that is not a number or a value no
// frequency text can hold.
std::optional<long long> FrequencyOfField(std::string_view text) {
    const std::optional<double> mhz = ParseDecimalField(text);
    if (!mhz || *mhz * 100000.0 > static_cast<double>(kLargestFrequencyUnits)) {
        return std::nullopt;
    }
    return std::llround(*mhz * 100000.0);
}

// The text of a step list item in kHz ("6.25K" gives 6.25).
double StepKhz(const std::string& item) {
    return NumericValue(std::string_view(item).substr(0, item.size() - 1));
}

std::string StepText(double khz) {
    return FormatFixed(khz, 1, 2);
}

// Reads one data row into `record` (which starts as the channel the location holds, or a new
// one); refused rows give their note.
class RowReader {
public:
    // Keeps references to the band facts and to the caller's warning list, so both must outlive
    // the reader. Refusals are returned; warnings are appended.
    RowReader(const BandFacts& band, int line, std::vector<CsvNote>& warnings)
        : m_band(band), m_line(line), m_warnings(warnings) {}

    // The Duplex column picks the transmit frequency: "+" is rx+offset, "-" is rx-offset, and
    // "split" makes the offset the transmit frequency itself. Example: rx 14550000, "-", offset
    // 60000 gives tx 14490000 and stored offset 60000. Record fields are written only after every
    // check passes.
    std::optional<CsvNote> frequencies(std::string_view rxField, std::string_view duplexField,
                                       std::string_view offsetField, ChannelRecord& record) {
        const std::optional<long long> rx = FrequencyOfField(rxField);
        if (!rx) {
            return Note(m_line, CsvNoteKind::NotANumber,
                        {"Frequency", ShownFieldText(TrimmedField(rxField))});
        }
        // The range check uses the value as typed, before snapping.
        if (*rx < m_band.rxLower || *rx > m_band.rxUpper) {
            return Note(
                m_line, CsvNoteKind::RxOutsideBand,
                {MhzText(*rx), LimitText(m_band.limits.RxLower), LimitText(m_band.limits.RxUpper)});
        }
        const long long rxSnapped = Snapped(*rx, m_band.limits.RxLower, m_band.raster);
        if (rxSnapped != *rx) {
            m_warnings.push_back(
                Note(m_line, CsvNoteKind::RxSnapped, {MhzText(*rx), MhzText(rxSnapped)}));
        }
        // A blank offset counts as 0. A non-blank one that is not a number refuses the row even
        // when Duplex is empty.
        std::optional<long long> offset = 0;
        if (!TrimmedField(offsetField).empty()) {
            offset = FrequencyOfField(offsetField);
        }
        if (!offset) {
            return Note(m_line, CsvNoteKind::NotANumber,
                        {"Offset", ShownFieldText(TrimmedField(offsetField))});
        }

        const std::string duplex = LowerCase(TrimmedField(duplexField));
        int shift = kNoShift;
        // With no duplex or "off", the offset is stored as read and is not checked against the
        // transmit band.
        long long storedOffset = *offset;
        bool inhibit = false;
        if (duplex == "+" || duplex == "-" || duplex == "split") {
            long long tx = duplex == "+"   ? rxSnapped + *offset
                           : duplex == "-" ? rxSnapped - *offset
                                           : *offset;
            // Transmit is checked against the transmit limits before it is snapped, and snapped on
            // the transmit lower edge.
            if (tx < m_band.txLower || tx > m_band.txUpper) {
                return Note(m_line, CsvNoteKind::TxOutsideBand,
                            {MhzText(tx), LimitText(m_band.limits.TxLower),
                             LimitText(m_band.limits.TxUpper)});
            }
            const long long txSnapped = Snapped(tx, m_band.limits.TxLower, m_band.raster);
            if (txSnapped != tx) {
                m_warnings.push_back(
                    Note(m_line, CsvNoteKind::TxSnapped, {MhzText(tx), MhzText(txSnapped)}));
            }
            tx = txSnapped;
            // A shift of nothing keeps its direction, as the channel dialog keeps it.
            if (duplex == "split") {
                // Split direction comes from the snapped frequencies: tx 14490000 below rx
                // 14550000 gives minus, and equal frequencies give no shift.
                shift = tx > rxSnapped ? kShiftPlus : tx < rxSnapped ? kShiftMinus : kNoShift;
            } else {
                shift = duplex == "+" ? kShiftPlus : kShiftMinus;
            }
            // The stored offset is always the distance between the snapped frequencies, never
            // negative.
            storedOffset = tx > rxSnapped ? tx - rxSnapped : rxSnapped - tx;
        } else if (duplex == "off") {
            // "off" inhibits transmit and leaves no shift.
            inhibit = true;
        } else if (!duplex.empty()) {
            return Note(m_line, CsvNoteKind::UnknownDuplex,
                        {ShownFieldText(TrimmedField(duplexField))});
        }
        record.RxFrequency = NineDigits(rxSnapped);
        record.Offset = NineDigits(storedOffset);
        record.ShiftDirection = static_cast<std::int16_t>(shift);
        record.TxInhibit = inhibit ? 1 : 0;
        return std::nullopt;
    }

    // Called only when the Name column exists, so without the column the channel keeps its name.
    // Each loss of characters or length gives its own warning showing the stored result.
    void name(std::string_view field, ChannelRecord& record) {
        const CsvName name = RecordNameOfField(field, kNameSize, NameByte);
        if (name.charactersLeftOut) {
            m_warnings.push_back(Note(m_line, CsvNoteKind::NameCharactersLeft,
                                      {ShownFieldText(field), Latin1ToUtf8(name.bytes)}));
        }
        if (name.cut) {
            m_warnings.push_back(
                Note(m_line, CsvNoteKind::NameCut,
                     {ShownFieldText(field), std::to_string(kNameSize), Latin1ToUtf8(name.bytes)}));
        }
        record.Name = name.bytes;
    }

    // An empty Mode keeps the channel's bandwidth. "NFM" gives narrow; an unknown word warns and
    // sets wide (0).
    void mode(std::string_view field, ChannelRecord& record) {
        const std::string mode = LowerCase(TrimmedField(field));
        if (mode.empty()) {
            return;
        }
        if (mode == "nfm") {
            record.Bandwidth = kNarrowBandwidth;
        } else if (mode == "fm") {
            // FM stands for both 25 and 20 kHz: a channel already at 20 kHz stays there.
            if (record.Bandwidth != kMiddleBandwidth) {
                record.Bandwidth = 0;
            }
        } else {
            m_warnings.push_back(
                Note(m_line, CsvNoteKind::ModeNoPlace, {ShownFieldText(TrimmedField(field))}));
            record.Bandwidth = 0;
        }
    }

    // An empty TStep keeps the step. A non-number refuses the row; a number is matched within
    // 0.005 kHz against the band's list ("6.25" matches "6.25K"). With no match it warns and falls
    // back to the list's first step.
    std::optional<CsvNote> step(std::string_view field, ChannelRecord& record) {
        if (TrimmedField(field).empty()) {
            return std::nullopt;
        }
        const std::optional<double> khz = ParseDecimalField(field);
        if (!khz) {
            return Note(m_line, CsvNoteKind::NotANumber,
                        {"TStep", ShownFieldText(TrimmedField(field))});
        }
        for (std::size_t i = 0; i < m_band.steps.size(); ++i) {
            if (std::fabs(StepKhz(m_band.steps[i]) - *khz) < 0.005) {
                record.StepIndex = static_cast<std::int16_t>(i);
                return std::nullopt;
            }
        }
        m_warnings.push_back(
            Note(m_line, CsvNoteKind::StepNoPlace,
                 {ShownFieldText(TrimmedField(field)), StepText(StepKhz(m_band.steps.front()))}));
        record.StepIndex = 0;
        return std::nullopt;
    }

    // Only "S" in either case sets scan skip; anything else clears it, and any non-empty other
    // text also warns.
    void skip(std::string_view field, ChannelRecord& record) {
        const std::string skip = LowerCase(TrimmedField(field));
        record.ScanSkip = skip == "s" ? 1 : 0;
        if (!skip.empty() && skip != "s") {
            m_warnings.push_back(
                Note(m_line, CsvNoteKind::SkipNoPlace, {ShownFieldText(TrimmedField(field))}));
        }
    }

    // The power name is matched without case against kCsvPowerNames, whose position is the stored
    // TxPower. Empty keeps the channel's power; an unknown name warns and sets 0.
    void power(std::string_view field, ChannelRecord& record) {
        const std::string power = LowerCase(TrimmedField(field));
        if (power.empty()) {
            return;
        }
        for (std::size_t i = 0; i < kCsvPowerNames.size(); ++i) {
            if (power == LowerCase(kCsvPowerNames[i])) {
                record.TxPower = static_cast<std::int16_t>(i);
                return;
            }
        }
        m_warnings.push_back(
            Note(m_line, CsvNoteKind::PowerNoPlace, {ShownFieldText(TrimmedField(field))}));
        record.TxPower = 0;
    }

private:
    const BandFacts& m_band;
    int m_line;
    std::vector<CsvNote>& m_warnings;
};

} // namespace

// Every value column is filled even when the mode does not use it, so an import keeps those
// values. Examples: CTCSS both ways with equal tones gives "TSQL"; DCS transmit and no receive
// tone gives "Cross" with "DTCS->"; DCS both ways with equal codes gives "DTCS", which holds even
// if polarities differ, since DtcsPolarity carries both.
CsvToneColumns ToneColumnsOf(const ChannelRecord& record) {
    const int transmit = ToneTypeShown(record.EncodeToneType);
    const int receive = ToneTypeShown(record.DecodeToneType);
    CsvToneColumns columns;
    columns.rToneFreq = CtcssText(record.EncodeToneCtcss);
    columns.cToneFreq = CtcssText(record.DecodeToneCtcss);
    columns.dtcsCode = DcsCodeText(DcsShown(record.EncodeToneDcs));
    columns.rxDtcsCode = DcsCodeText(DcsShown(record.DecodeToneDcs));
    columns.dtcsPolarity = std::string(1, record.EncodeToneInverted != 0 ? 'R' : 'N') +
                           (record.DecodeToneInverted != 0 ? 'R' : 'N');
    // The format's own default for rows that are not Cross.
    columns.crossMode = "Tone->Tone";
    // Compares the clamped values, so two out-of-range indices both count as 0 and as equal.
    const bool sameCtcss = CtcssShown(record.EncodeToneCtcss) == CtcssShown(record.DecodeToneCtcss);
    const bool sameDcs = DcsShown(record.EncodeToneDcs) == DcsShown(record.DecodeToneDcs);
    if (transmit == kNoTone && receive == kNoTone) {
        columns.tone = "";
    } else if (transmit == kCtcssTone && receive == kNoTone) {
        columns.tone = "Tone";
    } else if (transmit == kCtcssTone && receive == kCtcssTone && sameCtcss) {
        columns.tone = "TSQL";
    } else if (transmit == kDcsTone && receive == kDcsTone && sameDcs) {
        columns.tone = "DTCS";
    } else {
        columns.tone = "Cross";
        columns.crossMode = ToneSideName(transmit) + "->" + ToneSideName(receive);
    }
    return columns;
}

// Works on a copy and assigns `record` only at the end, so a refused row leaves the record
// unchanged.
std::optional<CsvNote> TakeToneColumns(const CsvToneColumns& columns, int line,
                                       ChannelRecord& record) {
    const std::string mode = LowerCase(TrimmedField(columns.tone));
    int transmit = kNoTone;
    int receive = kNoTone;
    if (mode == "tone") {
        transmit = kCtcssTone;
    } else if (mode == "tsql") {
        transmit = receive = kCtcssTone;
    } else if (mode == "dtcs") {
        transmit = receive = kDcsTone;
    } else if (mode == "cross") {
        const std::string_view cross = TrimmedField(columns.crossMode);
        const auto arrow = cross.find("->");
        const std::optional<int> from =
            arrow == std::string_view::npos ? std::nullopt : ToneSideOf(cross.substr(0, arrow));
        const std::optional<int> to =
            arrow == std::string_view::npos ? std::nullopt : ToneSideOf(cross.substr(arrow + 2));
        // A cross mode without "->", with an unknown side, or with no tone on both sides ("->") is
        // refused.
        if (!from || !to || (*from == kNoTone && *to == kNoTone)) {
            return Note(line, CsvNoteKind::UnknownCrossMode, {ShownFieldText(cross)});
        }
        transmit = *from;
        receive = *to;
    } else if (!mode.empty()) {
        return Note(line, CsvNoteKind::UnknownToneMode,
                    {ShownFieldText(TrimmedField(columns.tone))});
    }

    ChannelRecord taken = record;
    // TSQL takes both tones from cToneFreq and DTCS both codes from DtcsCode, as the format
    // defines them; the other column is then not read at all.
    const bool squelch = mode == "tsql";
    const bool digital = mode == "dtcs";
    // All four takes run before any note is checked, and the first note in array order is
    // returned: encode CTCSS, decode CTCSS, encode DCS, decode DCS.
    const std::optional<CsvNote> notes[] = {
        TakeCtcss(squelch ? "cToneFreq" : "rToneFreq",
                  squelch ? columns.cToneFreq : columns.rToneFreq, transmit == kCtcssTone, line,
                  taken.EncodeToneCtcss),
        TakeCtcss("cToneFreq", columns.cToneFreq, receive == kCtcssTone, line,
                  taken.DecodeToneCtcss),
        TakeDcs("DtcsCode", columns.dtcsCode, transmit == kDcsTone, line, taken.EncodeToneDcs),
        TakeDcs(digital ? "DtcsCode" : "RxDtcsCode",
                digital ? columns.dtcsCode : columns.rxDtcsCode, receive == kDcsTone, line,
                taken.DecodeToneDcs),
    };
    for (const auto& note : notes) {
        if (note) {
            return note;
        }
    }
    const bool dcsUsed = transmit == kDcsTone || receive == kDcsTone;
    const std::string_view polarityText = TrimmedField(columns.dtcsPolarity);
    // With DCS in use, a blank polarity means "NN". Without DCS, a bad or blank polarity leaves
    // the inverted flags as they were, while a valid one is still stored.
    const auto polarity = PolarityOf(dcsUsed && polarityText.empty() ? "NN" : polarityText);
    if (polarity) {
        taken.EncodeToneInverted = polarity->first ? 1 : 0;
        taken.DecodeToneInverted = polarity->second ? 1 : 0;
    } else if (dcsUsed) {
        return Note(line, CsvNoteKind::BadPolarity, {ShownFieldText(polarityText)});
    }
    taken.EncodeToneType = static_cast<std::int16_t>(transmit);
    taken.DecodeToneType = static_cast<std::int16_t>(receive);
    // The bits the channel encoder sets from the codes, set here so the record is as a read
    // would give it.
    taken.EncodeToneHighBit = static_cast<std::int16_t>(taken.EncodeToneDcs / 256);
    taken.DecodeToneHighBit = static_cast<std::int16_t>(taken.DecodeToneDcs / 256);
    record = taken;
    return std::nullopt;
}

std::string ExportChannelsCsv(const Configuration& configuration) {
    // The first line holds the column names; each channel then adds one line through CsvLine.
    const BandFacts band = FactsOf(configuration.BandCode);
    NullMessageSink sink;
    std::string csv =
        CsvLine(std::vector<std::string>(kChannelCsvColumns.begin(), kChannelCsvColumns.end()));
    for (int position = kFirstMemoryPosition; position <= kLastMemoryPosition; ++position) {
        const ChannelRecord* record = configuration.Channels.find(position);
        if (record == nullptr) {
            continue;
        }
        // The receive frequency and the offset as the channel dialog shows them.
        const std::string rx =
            FrequencyToDisplay(record->RxFrequency.raw(), band.limits.RxLower, sink);
        if (rx.empty()) {
            continue; // no frequency: the radio holds no channel here
        }
        const std::string offset = OffsetToDisplay(record->Offset.raw(), sink);
        std::vector<std::string> row(kChannelCsvColumns.size());
        row[kLocation] = std::to_string(position);
        row[kName] = Latin1ToUtf8(WithoutTrailingBlanks(record->Name.value()));
        // The shown text is parsed back to units and re-formatted, so every frequency has the same
        // six decimals.
        row[kFrequency] = MhzText(FrequencyUnits(rx));
        row[kOffset] = MhzText(FrequencyUnits(offset));
        if (record->TxInhibit != 0) {
            // Transmit inhibit wins over the shift direction; no shift leaves Duplex empty.
            row[kDuplex] = "off";
        } else if (record->ShiftDirection == kShiftMinus) {
            row[kDuplex] = "-";
        } else if (record->ShiftDirection == kShiftPlus) {
            row[kDuplex] = "+";
        }
        const CsvToneColumns tones = ToneColumnsOf(*record);
        row[kTone] = tones.tone;
        row[kRToneFreq] = tones.rToneFreq;
        row[kCToneFreq] = tones.cToneFreq;
        row[kDtcsCode] = tones.dtcsCode;
        row[kDtcsPolarity] = tones.dtcsPolarity;
        row[kRxDtcsCode] = tones.rxDtcsCode;
        row[kCrossMode] = tones.crossMode;
        // Every bandwidth but narrow exports as "FM"; importing "FM" keeps 20 kHz on a channel
        // that already has it.
        row[kMode] = record->Bandwidth == kNarrowBandwidth ? "NFM" : "FM";
        row[kTStep] = StepText(StepKhz(ListItemAt(band.steps, record->StepIndex)));
        row[kSkip] = record->ScanSkip != 0 ? "S" : "";
        // A power outside 0-2 is exported as the first name instead of reading past the list.
        const int power = record->TxPower >= 0 && record->TxPower < 3 ? record->TxPower : 0;
        row[kPower] = std::string(kCsvPowerNames[static_cast<std::size_t>(power)]);
        csv += CsvLine(row);
    }
    return csv;
}

ChannelImport ImportChannelsCsv(std::string_view text, const Configuration& into) {
    ChannelImport import;
    // The first record is the header row; the rest are data rows.
    const std::vector<CsvRecord> records = ReadCsv(text);
    if (records.empty()) {
        import.refused.push_back(Note(0, CsvNoteKind::NoHeader, {}));
        return import;
    }
    const CsvHeader header(records.front(), kChannelCsvColumns);
    // Location is needed to read any row at all, so its absence refuses the whole file.
    if (!header.has(kLocation)) {
        // Without the column names no row can be read.
        import.refused.push_back(Note(records.front().line, CsvNoteKind::NoHeader, {}));
        return import;
    }
    if (!header.has(kFrequency)) {
        import.refused.push_back(Note(records.front().line, CsvNoteKind::MissingColumn,
                                      {std::string(kChannelCsvColumns[kFrequency])}));
        return import;
    }

    const BandFacts band = FactsOf(into.BandCode);
    // Maps each accepted location to its line. Only accepted rows are entered, so a later row may
    // take a location whose first row was refused.
    std::map<int, int> lineOfLocation;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& row = records[r];
        // Every data row is counted, refused ones included.
        ++import.rows;
        const auto field = [&](Column column) { return header.field(row, column); };
        if (row.unclosedQuote) {
            import.refused.push_back(Note(row.line, CsvNoteKind::UnclosedQuote, {}));
            continue;
        }
        const std::string_view locationText = TrimmedField(field(kLocation));
        // A location must be a whole number between kFirstMemoryPosition and kLastMemoryPosition;
        // PA, PB and the VFO cannot be imported.
        const std::optional<long long> location = ParseWholeField(locationText);
        if (!location) {
            import.refused.push_back(Note(row.line, CsvNoteKind::NotANumber,
                                          {"Location", ShownFieldText(locationText)}));
            continue;
        }
        if (*location < kFirstMemoryPosition || *location > kLastMemoryPosition) {
            import.refused.push_back(
                Note(row.line, CsvNoteKind::LocationOutside, {ShownFieldText(locationText)}));
            continue;
        }
        const int position = static_cast<int>(*location);
        if (const auto first = lineOfLocation.find(position); first != lineOfLocation.end()) {
            import.refused.push_back(
                Note(row.line, CsvNoteKind::DuplicateLocation,
                     {std::to_string(position), std::to_string(first->second)}));
            continue;
        }

        // Members the format does not carry keep what the channel holds; a new channel starts
        // as the channel dialog starts one.
        ChannelRecord record = BlankChannel(position);
        if (const ChannelRecord* existing = into.Channels.find(position)) {
            record = *existing;
        }
        record.Position = static_cast<std::int16_t>(position);
        record.InUse = 1;

        // Warnings come in the order of the columns; a refused row drops its warnings.
        std::vector<CsvNote> warnings;
        RowReader reader(band, row.line, warnings);
        // Columns are read in order: name, frequencies, tones, then mode and step. Only
        // frequencies, tones and step can refuse, and a refusal stops the reading of later
        // columns.
        if (header.has(kName)) {
            reader.name(field(kName), record);
        }
        std::optional<CsvNote> refusal =
            reader.frequencies(field(kFrequency), field(kDuplex), field(kOffset), record);
        if (!refusal) {
            refusal =
                TakeToneColumns({std::string(field(kTone)), std::string(field(kRToneFreq)),
                                 std::string(field(kCToneFreq)), std::string(field(kDtcsCode)),
                                 std::string(field(kDtcsPolarity)), std::string(field(kRxDtcsCode)),
                                 std::string(field(kCrossMode))},
                                row.line, record);
        }
        if (!refusal) {
            reader.mode(field(kMode), record);
            refusal = reader.step(field(kTStep), record);
        }
        if (refusal) {
            import.refused.push_back(std::move(*refusal));
            continue;
        }
        // Without a Skip column the channel keeps its scan skip. Power cannot refuse and keeps the
        // channel's value on an empty field.
        if (header.has(kSkip)) {
            reader.skip(field(kSkip), record);
        }
        reader.power(field(kPower), record);

        // Recorded only now, so only accepted rows block later duplicates.
        lineOfLocation.emplace(position, row.line);
        import.channels.push_back(record);
        import.warnings.insert(import.warnings.end(), warnings.begin(), warnings.end());
    }
    return import;
}

Configuration ApplyChannelImport(const Configuration& configuration, const ChannelImport& import) {
    // Leaves the given configuration unchanged. Each location appears at most once in the import,
    // since ImportChannelsCsv refuses duplicates.
    Configuration result = configuration;
    for (const ChannelRecord& record : import.channels) {
        // Memory channels 1-200 and the three others never fill more than the 203 slots.
        result.Channels.put(record);
    }
    return result;
}

} // namespace kpt740
