/*
 * Turns what the channel dialog's controls hold into a stored channel record and applies it to the
 * working channel table. ApplyChannelEntries is the entry point. It pads the PTT ID code and
 * refuses a receive text that is not a number. An empty receive text deletes the channel, except
 * at the VFO position. Otherwise it fills a copy of the existing record, or a blank one, through
 * StoreChannelEntries, trial-encodes it and then adds or replaces the channel. Helpers map list
 * positions to stored values and back, and after a delete, add or change the scan and alert
 * channel references are resolved against the table.
 */
#include "features/channels/ChannelEditRules.h"

#include "config/Configuration.h"
#include "core/ChannelCodec.h"
#include "core/ChannelTable.h"
#include "core/Encodings.h"
#include "core/Identity.h"
#include "core/RadioImage.h"
#include "features/alert/AlertRules.h"
#include "features/scan/ScanRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kpt740 {

namespace {

// Stored squelch mode values; OfferedSquelchModes returns them in this ascending order, so the
// list order matches the value order.
constexpr int kSquelchCarrier = 0;
constexpr int kSquelchTone = 1;
constexpr int kSquelchSignalling = 2;
constexpr int kSquelchToneAndSignalling = 3;
constexpr int kSquelchToneOrSignalling = 4;
// The extra display value the list never offers.
constexpr int kSkippedExtraDisplay = 3;

std::int16_t Member(int value) {
    return static_cast<std::int16_t>(value);
}

// A list that selects nothing (-1) stores 0.
std::int16_t PositionMember(int position) {
    // Negative positions are clamped to 0 before the narrowing cast to the record's 16-bit member.
    return Member(std::max(position, 0));
}

std::int16_t Flag(bool checked) {
    return checked ? 1 : 0;
}

// Frequencies are compared as rounded counts of 10 Hz units, not as doubles, so equal texts
// compare exactly; "145.5" gives 14550000.
long long TenHertzUnits(std::string_view mhzText) {
    return std::llround(NumericValue(mhzText) * 100000.0);
}

} // namespace

// With reverse set the encode tone type decides whether a tone is present, otherwise the decode
// tone type does; carrier is offered in every case. For example decode 0, encode 2, reverse true
// and signalling 0 give {0, 1}.
std::vector<int> OfferedSquelchModes(int decodeToneType, int encodeToneType, bool reverse,
                                     int signalling) {
    const bool tone = (reverse ? encodeToneType : decodeToneType) != 0;
    const bool system = signalling != 0;
    if (tone && system) {
        return {kSquelchCarrier, kSquelchTone, kSquelchSignalling, kSquelchToneAndSignalling,
                kSquelchToneOrSignalling};
    }
    if (tone) {
        return {kSquelchCarrier, kSquelchTone};
    }
    if (system) {
        return {kSquelchCarrier, kSquelchSignalling};
    }
    return {kSquelchCarrier};
}

// Positions 0 to 2 map to themselves, position 3 gives 4 and position 4 gives 5, so value 3 is
// never stored; a negative position gives 0.
int ExtraDisplayValue(int position) {
    return position >= kSkippedExtraDisplay ? position + 1 : std::max(position, 0);
}

// Inverse of ExtraDisplayValue: value 3, a negative value or anything above kExtraDisplayItems
// falls back to position 0.
int ExtraDisplayPosition(int value) {
    if (value >= 0 && value < kSkippedExtraDisplay) {
        return value;
    }
    if (value > kSkippedExtraDisplay && value <= kExtraDisplayItems) {
        return value - 1;
    }
    return 0;
}

// Any other text, including an empty one, gives 0.
int SignallingOfText(std::string_view text) {
    if (text == "DTMF") {
        return 1;
    }
    if (text == "2Tone") {
        return 2;
    }
    if (text == "5Tone") {
        return 3;
    }
    return 0;
}

int PositionOrFirst(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

// Shift 1 subtracts the offset and shift 2 adds it; any other shift, or an empty receive text,
// returns the receive text unchanged. For example 145.5 MHz with offset 0.6 and shift 1 gives
// 14550000 - 60000 = 14490000 units, shown as 144.9 MHz; a negative result keeps a leading minus
// sign.
std::string TransmitTextOf(std::string_view rxDisplay, std::string_view offsetDisplay,
                           int shiftDirection) {
    if (rxDisplay.empty() || (shiftDirection != 1 && shiftDirection != 2)) {
        return std::string(rxDisplay);
    }
    const long long rx = TenHertzUnits(rxDisplay);
    const long long offset = TenHertzUnits(offsetDisplay);
    const long long tx = shiftDirection == 1 ? rx - offset : rx + offset;
    const std::string text = FormatFixed(static_cast<double>(std::llabs(tx)) / 100000.0, 0, 5);
    return tx < 0 ? "-" + text : text;
}

// Shorter codes get trailing '0's up to kPttIdCodeLength; longer codes are returned as they are.
std::string PaddedPttIdCode(std::string_view code) {
    std::string padded(code);
    if (padded.size() < static_cast<std::size_t>(kPttIdCodeLength)) {
        padded.resize(static_cast<std::size_t>(kPttIdCodeLength), '0');
    }
    return padded;
}

// The result is always exactly kChannelNameLength characters: longer text is cut and shorter text
// is padded with blanks.
std::string StoredChannelName(std::string_view boxText) {
    std::string name(boxText.substr(0, kChannelNameLength));
    name.resize(kChannelNameLength, ' ');
    return name;
}

// Besides filling the record, this rewrites the entries' receive, transmit and offset texts and
// the shift position, so the caller sees the formatted values; formatting messages go to the sink.
void StoreChannelEntries(ChannelEntries& entries, ChannelRecord& record, const Identity& identity,
                         MessageSink& sink) {
    record.StepIndex = PositionMember(entries.stepPosition);
    record.InUse = 1;

    // The receive text is formatted first because the shift and offset derived below are measured
    // against it.
    entries.rxText = FormatRxEntry(entries.rxText, identity, sink);
    record.RxFrequency = EntryToFrequencyText(entries.rxText);

    record.Name = StoredChannelName(entries.name);

    // The transmit box is the master of shift and offset. An empty transmit box means "no
    // transmit frequency typed": it is not checked (which would put the transmit frequency at
    // the band's lower limit with a warning); the offset is then cleared.
    if (!entries.txText.empty()) {
        entries.txText = FormatTxEntry(entries.txText, identity, sink);
    }
    if (!entries.rxText.empty() && !entries.txText.empty()) {
        const long long rx = TenHertzUnits(entries.rxText);
        const long long tx = TenHertzUnits(entries.txText);
        // Equal frequencies give shift 0, transmit below receive gives 1 and above gives 2;
        // receive 145.5 with transmit 144.9 gives shift 1 and offset 0.6.
        entries.shiftPosition = rx == tx ? 0 : rx > tx ? 1 : 2;
        entries.offsetText = FormatFixed(static_cast<double>(std::llabs(tx - rx)) / 100000.0, 1, 5);
    } else {
        entries.offsetText.clear();
    }
    record.ShiftDirection = PositionMember(entries.shiftPosition);
    record.Offset = EntryToFrequencyText(OffsetFromEntries(entries.offsetText, entries.rxText,
                                                           entries.shiftPosition, identity, sink));

    record.Bandwidth = PositionMember(entries.bandwidthPosition);
    record.TxPower = PositionMember(entries.powerPosition);
    record.DecodeToneType = PositionMember(entries.decodeToneTypePosition);
    record.EncodeToneType = PositionMember(entries.encodeToneTypePosition);
    record.Scrambler = PositionMember(entries.scramblerPosition);
    record.DtmfPttId = PositionMember(entries.dtmfPttIdPosition);
    record.FiveTonePttId = PositionMember(entries.fiveTonePttIdPosition);
    record.BusyLock = PositionMember(entries.busyLockPosition);
    record.SquelchMode = PositionMember(entries.squelchMode);
    // Stored as a value rather than a list position, skipping value 3.
    record.ExtraDisplay = Member(ExtraDisplayValue(entries.extraDisplayPosition));

    record.Signalling = Member(SignallingOfText(entries.signallingText));

    record.DecodeToneCtcss = PositionMember(entries.decodeCtcssPosition);
    record.EncodeToneCtcss = PositionMember(entries.encodeCtcssPosition);
    record.DecodeToneDcs = PositionMember(entries.decodeDcsPosition);
    record.EncodeToneDcs = PositionMember(entries.encodeDcsPosition);
    record.DtmfCode = PositionMember(entries.dtmfCodePosition);
    // These two lists store the number their item text holds, with 0 as the default, not the list
    // position.
    record.TwoToneEntry = Member(NumberOrDefault(entries.twoToneItem, 0));
    record.FiveToneEntry = Member(NumberOrDefault(entries.fiveToneItem, 0));

    record.TxInhibit = Flag(entries.txInhibit);
    record.DecodeToneInverted = Flag(entries.decodeToneInverted);
    record.EncodeToneInverted = Flag(entries.encodeToneInverted);
    record.Reverse = Flag(entries.reverse);
    record.Talkaround = Flag(entries.talkaround);
    record.Compander = Flag(entries.compander);
    record.ScanSkip = Flag(entries.scanSkip);
    record.PttIdDecode = Flag(entries.pttIdDecode);
    // Stored on every save, not only for a new channel: what the dialog shows is what OK keeps.
    record.PttIdFlag = Flag(entries.pttIdFlag);

    record.PttIdCode = entries.pttIdCode;
}

namespace {

// Trial-encodes the record alone into a freshly blanked image with its messages discarded; the
// table and image are local, so the working configuration is untouched.
bool ChannelEncoderTakes(const ChannelRecord& record) {
    ChannelTable table;
    table.put(record);
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    EncodeContext context(sink);
    SetCommDataByFrequency(table, image, context);
    return context.ok();
}

} // namespace

// Returns false only when the record fails to encode but the same record with an all-zero code
// encodes; a failure with either code is not blamed on the code.
bool ChannelEncoderTakesPttIdCode(const ChannelRecord& record) {
    if (ChannelEncoderTakes(record)) {
        return true;
    }
    // Something the encoder refuses, but perhaps not the code: with a code of zeros the record
    // must then be taken, or the fault lies elsewhere.
    ChannelRecord zeros = record;
    zeros.PttIdCode = std::string(kPttIdCodeLength, '0');
    return !ChannelEncoderTakes(zeros);
}

ChannelOkOutcome ApplyChannelEntries(ChannelEntries& entries, int position,
                                     Configuration& configuration, const Identity& identity,
                                     MessageSink& sink) {
    // Padded first so that both the trial encoding and the stored record use a full-length code.
    entries.pttIdCode = PaddedPttIdCode(entries.pttIdCode);
    ChannelTable& table = configuration.Channels;

    ChannelOkOutcome outcome = ChannelOkOutcome::Deleted;
    if (!entries.rxText.empty() && !IsNumeric(entries.rxText)) {
        // "145..5" is a typing mistake to show, not a wish to delete the channel.
        return ChannelOkOutcome::RxNotAFrequency;
    }
    if (entries.rxText.empty()) {
        if (position == kPositionVfo) {
            sink.show(VfoCannotBeEmptyMessage());
            return ChannelOkOutcome::VfoCannotBeEmpty;
        }
        // An empty position reports NothingToDelete; DeleteChannel is still called either way.
        if (!table.ChannelExists(position)) {
            outcome = ChannelOkOutcome::NothingToDelete;
        }
        table.DeleteChannel(position);
    } else {
        const ChannelRecord* existing = table.find(position);
        const bool modify = existing != nullptr;
        // A change starts from a copy of the existing record, so members the entries do not set
        // keep their values.
        ChannelRecord record = modify ? *existing : BlankChannel(position);
        // The checks below may show messages; the table is looked up again afterwards.
        StoreChannelEntries(entries, record, identity, sink);
        // Returns before the table is touched, so a refused code leaves the channel as it was.
        if (!ChannelEncoderTakesPttIdCode(record)) {
            return ChannelOkOutcome::PttIdCodeRefused;
        }
        if (modify) {
            // If the channel is gone by now, NotFound is returned and nothing is written.
            ChannelRecord* target = table.find(position);
            if (target == nullptr) {
                sink.show(NoFindDataMessage());
                return ChannelOkOutcome::NotFound;
            }
            *target = record;
            outcome = ChannelOkOutcome::Modified;
        } else {
            if (!table.put(record)) {
                sink.show(NoFindDataMessage());
                return ChannelOkOutcome::NotFound;
            }
            outcome = ChannelOkOutcome::Added;
        }
    }
    // A deleted channel may still be named by the scan's priority channels and by the alert's
    // emergency channel; both would otherwise be written to the radio pointing at nothing.
    ResolveScanChannelRefs(configuration.Scan, table);
    ResolveAlertChannelRefs(configuration.Alert, table);
    return outcome;
}

} // namespace kpt740
