/*
 * Carries out the bulk edits of the channel table: deleting, moving, inserting a free row,
 * sorting, setting one field on many channels and filling free rows with evenly spaced
 * frequencies. Rearrangements are built as a RowMoves map and applied by ApplyRowMoves, which
 * renumbers the channels and makes the scan, alert and power-on settings follow them. The edits
 * return a BulkResult holding a count of affected channels or a refusal. They refuse before
 * changing anything when their input does not fit, except that FillChannels keeps the channels it
 * made before stopping.
 */
#include "config/ChannelBulkEdits.h"

#include "core/Encodings.h"
#include "core/Identity.h"
#include "features/channels/ChannelEditRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <type_traits>

namespace kpt740 {

namespace {

// old position -> new position of every row a rearrangement touches; a permutation of those
// rows, so no two channels ever share a row.
using RowMoves = std::map<int, int>;

bool IsMemoryPosition(int position) {
    return position >= kFirstMemoryPosition && position <= kLastMemoryPosition;
}

// Sorts the positions and drops duplicates, so a row chosen twice is handled once and the edits
// walk rows in ascending order.
std::set<int> Rows(const std::vector<int>& positions) {
    return {positions.begin(), positions.end()};
}

// Renumbers the channels of the moved rows and lets every setting that names a memory channel
// follow its channel: a priority channel, the emergency channel or the power-on channel that
// pointed at channel 12 still points at it after channel 12 became channel 13. A setting that
// names an empty row names no channel to follow and is left alone.
int ApplyRowMoves(Configuration& configuration, const RowMoves& moves) {
    // Only moves whose old row holds a channel go into followed, so a reference to an empty row
    // stays as it is even when that row number appears in the moves.
    RowMoves followed;
    int renumbered = 0;
    for (ChannelRecord& record : configuration.Channels.used()) {
        if (const auto moved = moves.find(record.Position); moved != moves.end()) {
            // A move onto the same row is still followed but not counted, so rows already in order
            // count as nothing renumbered.
            if (moved->second != record.Position) {
                ++renumbered;
            }
            followed.insert(*moved);
            record.Position = static_cast<std::int16_t>(moved->second);
        }
    }
    // A generic lambda, so one helper serves reference fields of different integer types; base
    // turns the stored number into a position for the lookup and the new position back into a
    // stored number.
    const auto follow = [&followed](auto& reference, int base) {
        if (const auto moved = followed.find(reference + base); moved != followed.end()) {
            reference =
                static_cast<std::remove_reference_t<decltype(reference)>>(moved->second - base);
        }
    };
    follow(configuration.Scan.priority1Channel, 0);
    follow(configuration.Scan.priority2Channel, 0);
    follow(configuration.Alert.emergencyChannel, 0);
    // The power-on channel is held as the channel number (Position - 1).
    if (IsMemoryPosition(configuration.Option.channelIndex + 1)) {
        follow(configuration.Option.channelIndex, 1);
    }
    return renumbered;
}

BulkResult Refused(BulkRefusal refusal) {
    BulkResult result;
    result.refusal = refusal;
    return result;
}

BulkResult Done(int count) {
    BulkResult result;
    result.count = count;
    return result;
}

// The receive frequency in MHz, for sorting; a record without a number sorts last.
double SortFrequency(const ChannelRecord& record) {
    const std::string text = record.RxFrequency.value();
    // Infinity compares greater than every frequency, so with stable_sort records without a number
    // keep their relative order at the end.
    if (text.size() < 4 || !IsNumeric(text)) {
        return std::numeric_limits<double>::infinity();
    }
    // Four digits of MHz, then the fraction: "040012500" and its short form "0400" alike.
    return NumericValue(text.substr(0, 4) + "." + text.substr(4));
}

// Upper-cases byte by byte, so only single-byte letters change and names compare
// case-insensitively by byte value.
std::string SortName(const ChannelRecord& record) {
    std::string name = record.Name.value();
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return name;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// With at least one entry in use, the entry must be an index into the table whose own entry is in
// use; e.g. with codes 0 and 2 in use, 0 and 2 are accepted and 1 is refused.
template <class Entries, class InUse>
bool EntryOffered(const Entries& entries, int entry, InUse inUse) {
    const bool anyInUse = std::any_of(entries.begin(), entries.end(), inUse);
    if (!anyInUse) {
        // The dialog's list is empty and stores 0.
        return entry == 0;
    }
    return InRange(entry, 0, static_cast<int>(entries.size()) - 1) &&
           inUse(entries[static_cast<std::size_t>(entry)]);
}

bool ToneOffered(const ToneSetting& tone) {
    switch (tone.type) {
    case 0:
        return true;
    case 1:
        return InRange(tone.ctcss, 0, static_cast<int>(kCtcssCount) - 1);
    case 2:
        return InRange(tone.dcs, 0, kDcsCodeCount - 1);
    default:
        return false;
    }
}

// Checks only the part of the value that the chosen field and kind use: the step against the step
// list of the radio's band, a signalling entry against the table that kind draws on; a field not
// listed falls through to the final false.
bool ValueOffered(const Configuration& configuration, const Identity& identity,
                  const ChannelFieldValue& value) {
    switch (value.field) {
    case ChannelField::Power:
    case ChannelField::Bandwidth:
        return InRange(value.value, 0, 2);
    case ChannelField::Step:
        return InRange(value.value, 0, static_cast<int>(StepList(identity.BandCode).size()) - 1);
    case ChannelField::ScanSkip:
        return InRange(value.value, 0, 1);
    case ChannelField::DecodeTone:
    case ChannelField::EncodeTone:
        return ToneOffered(value.tone);
    case ChannelField::Signalling:
        switch (value.value) {
        case 0:
            return true;
        case 1:
            return InRange(value.entry, 0, static_cast<int>(kDtmfCodeCount) - 1);
        case 2:
            return EntryOffered(configuration.TwoTone.codes, value.entry, TwoToneEntryInUse);
        case 3:
            return EntryOffered(configuration.FiveTone.codes, value.entry, FiveToneCodeInUse);
        default:
            return false;
        }
    }
    return false;
}

// Only the code of the chosen type is written; the other code, and the inversion flag when the
// type is not DCS, keep their old values.
void SetTone(const ToneSetting& tone, std::int16_t& type, std::int16_t& ctcss, std::int16_t& dcs,
             std::int16_t& inverted) {
    type = static_cast<std::int16_t>(tone.type);
    if (tone.type == 1) {
        ctcss = static_cast<std::int16_t>(tone.ctcss);
    } else if (tone.type == 2) {
        dcs = static_cast<std::int16_t>(tone.dcs);
        inverted = tone.inverted ? 1 : 0;
    }
}

void SetField(ChannelRecord& r, const ChannelFieldValue& value) {
    const auto member = [](int v) { return static_cast<std::int16_t>(v); };
    switch (value.field) {
    case ChannelField::Power:
        r.TxPower = member(value.value);
        break;
    case ChannelField::Bandwidth:
        r.Bandwidth = member(value.value);
        break;
    case ChannelField::Step:
        r.StepIndex = member(value.value);
        break;
    case ChannelField::ScanSkip:
        r.ScanSkip = member(value.value);
        break;
    case ChannelField::DecodeTone:
        SetTone(value.tone, r.DecodeToneType, r.DecodeToneCtcss, r.DecodeToneDcs,
                r.DecodeToneInverted);
        break;
    case ChannelField::EncodeTone:
        SetTone(value.tone, r.EncodeToneType, r.EncodeToneCtcss, r.EncodeToneDcs,
                r.EncodeToneInverted);
        break;
    case ChannelField::Signalling:
        r.Signalling = member(value.value);
        // Only the entry of the chosen signalling kind is stored; the entries of the other kinds
        // keep their values.
        if (value.value == 1) {
            r.DtmfCode = member(value.entry);
        } else if (value.value == 2) {
            r.TwoToneEntry = member(value.entry);
        } else if (value.value == 3) {
            r.FiveToneEntry = member(value.entry);
        }
        break;
    }
    // As the dialog rebuilds its squelch list: a mode no longer offered becomes the first one.
    const std::vector<int> offered =
        OfferedSquelchModes(r.DecodeToneType, r.EncodeToneType, r.Reverse != 0, r.Signalling);
    if (std::find(offered.begin(), offered.end(), r.SquelchMode) == offered.end()) {
        r.SquelchMode = static_cast<std::int16_t>(offered.front());
    }
}

// 10-Hz units of a MHz value.
long long Units(double mhz) {
    return std::llround(mhz * 100000.0);
}

// The spacing of a step-list item in 10-Hz units after `n` steps: "12.5K" is 1250 per step;
// "8.33K" stands for a third of 25 kHz, which the raster places at 833, 1666 and 2500 units.
long long SpacingUnits(const std::string& step, int n) {
    // Multiplies before dividing so the thirds do not drift: n = 1 gives 833, n = 2 gives 1666 and
    // n = 3 exactly 2500.
    if (step == "8.33K") {
        return static_cast<long long>(n) * 2500 / 3;
    }
    // Other items are kHz with a one-letter suffix: "12.5K" loses its last character, 12.5 / 1000
    // gives 0.0125 MHz, and Units turns that into 1250 per step.
    return static_cast<long long>(n) * Units(NumericValue(step.substr(0, step.size() - 1)) / 1000);
}

} // namespace

// The VFO row is never deleted; keptVfo records whether a channel stood there. References are
// repaired once, after all deletions, and only when at least one channel went; a selection with no
// deletable channel is refused as NoChannels with keptVfo still set.
BulkResult DeleteChannels(Configuration& configuration, const std::vector<int>& positions) {
    BulkResult result;
    for (const int position : Rows(positions)) {
        if (position == kPositionVfo) {
            result.keptVfo = configuration.Channels.ChannelExists(position);
            continue;
        }
        if (configuration.Channels.ChannelExists(position)) {
            configuration.Channels.DeleteChannel(position);
            ++result.count;
        }
    }
    if (result.count == 0) {
        result.refusal = BulkRefusal::NoChannels;
        return result;
    }
    RepairChannelReferences(configuration);
    return result;
}

BulkResult MoveChannels(Configuration& configuration, const std::vector<int>& positions,
                        MoveDirection direction) {
    const std::set<int> rows = Rows(positions);
    if (rows.empty()) {
        return Refused(BulkRefusal::NoChannels);
    }
    // Refused as a whole if any selected row lies outside the memory rows.
    if (!std::all_of(rows.begin(), rows.end(), IsMemoryPosition)) {
        return Refused(BulkRefusal::NotMemoryChannels);
    }
    const bool up = direction == MoveDirection::Up;
    // A selection touching the first row cannot go up even if its other runs could; the whole move
    // is refused.
    if (up && *rows.begin() == kFirstMemoryPosition) {
        return Refused(BulkRefusal::AtFirstChannel);
    }
    if (!up && *rows.rbegin() == kLastMemoryPosition) {
        return Refused(BulkRefusal::AtLastChannel);
    }
    RowMoves moves;
    // Each run of neighbouring rows shifts by one; the row it moves over goes to its other end.
    for (auto it = rows.begin(); it != rows.end();) {
        const int first = *it;
        int last = first;
        while (++it != rows.end() && *it == last + 1) {
            ++last;
        }
        const int shift = up ? -1 : 1;
        for (int row = first; row <= last; ++row) {
            moves[row] = row + shift;
        }
        if (up) {
            moves[first - 1] = last;
        } else {
            moves[last + 1] = first;
        }
    }
    const int renumbered = ApplyRowMoves(configuration, moves);
    // Moves that touch only empty rows renumber nothing and are refused as NoChannels, e.g. a
    // selection of empty rows whose neighbours are empty too.
    return renumbered == 0 ? Refused(BulkRefusal::NoChannels) : Done(renumbered);
}

// Pushes the channel at position and every channel after it, up to the first free row, down by
// one, leaving position empty; e.g. channels at 10, 11 and 12 with 13 free give 10→11, 11→12 and
// 12→13.
BulkResult InsertFreeSlot(Configuration& configuration, int position) {
    if (!IsMemoryPosition(position)) {
        return Refused(BulkRefusal::NotMemoryChannels);
    }
    const ChannelTable& table = configuration.Channels;
    if (!table.ChannelExists(position)) {
        return Refused(BulkRefusal::SlotAlreadyFree);
    }
    int freeRow = position + 1;
    while (freeRow <= kLastMemoryPosition && table.ChannelExists(freeRow)) {
        ++freeRow;
    }
    if (freeRow > kLastMemoryPosition) {
        return Refused(BulkRefusal::NoFreeSlot);
    }
    RowMoves moves;
    for (int row = position; row < freeRow; ++row) {
        moves[row] = row + 1;
    }
    return Done(ApplyRowMoves(configuration, moves));
}

// Empty and non-memory rows are dropped, and the sorted channels go back into the same set of rows
// they came from, so gaps and unselected rows are untouched; e.g. held rows 3, 7 and 8 sorted as
// 8, 3, 7 give 8→3, 3→7 and 7→8.
BulkResult SortChannels(Configuration& configuration, const std::vector<int>& positions,
                        SortKey key) {
    const ChannelTable& table = configuration.Channels;
    std::vector<int> held;
    for (const int row : Rows(positions)) {
        if (IsMemoryPosition(row) && table.ChannelExists(row)) {
            held.push_back(row);
        }
    }
    if (held.empty()) {
        return Refused(BulkRefusal::NoChannels);
    }
    std::vector<int> order = held;
    const auto record = [&table](int row) -> const ChannelRecord& { return *table.find(row); };
    if (key == SortKey::RxFrequency) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return SortFrequency(record(a)) < SortFrequency(record(b));
        });
    } else {
        // Names compare upper-cased, and an empty name goes after every other.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const std::string x = SortName(record(a));
            const std::string y = SortName(record(b));
            if (x.empty() != y.empty()) {
                return y.empty();
            }
            return x < y;
        });
    }
    RowMoves moves;
    for (std::size_t i = 0; i < order.size(); ++i) {
        moves[order[i]] = held[i];
    }
    ApplyRowMoves(configuration, moves);
    // The count is every channel sorted, including those already in place.
    return Done(static_cast<int>(held.size()));
}

// Targets are collected before the value is checked, so a value not offered changes no channel,
// and rows without a channel are skipped; with no targets the refusal is NoChannels even when the
// value is also not offered.
BulkResult SetChannelField(Configuration& configuration, const Identity& identity,
                           const std::vector<int>& positions, const ChannelFieldValue& value) {
    std::vector<ChannelRecord*> targets;
    for (const int row : Rows(positions)) {
        ChannelRecord* record = configuration.Channels.find(row);
        // The VFO has no scan-skip bit in the radio.
        if (record != nullptr && !(value.field == ChannelField::ScanSkip && row == kPositionVfo)) {
            targets.push_back(record);
        }
    }
    if (targets.empty()) {
        return Refused(BulkRefusal::NoChannels);
    }
    if (!ValueOffered(configuration, identity, value)) {
        return Refused(BulkRefusal::ValueNotOffered);
    }
    for (ChannelRecord* record : targets) {
        SetField(*record, value);
    }
    return Done(static_cast<int>(targets.size()));
}

// Counts the empty memory rows from firstPosition to the last memory row; a start before the
// memory rows counts from the first of them.
int FreeMemoryRowsFrom(const ChannelTable& table, int firstPosition) {
    int free = 0;
    for (int row = std::max(firstPosition, kFirstMemoryPosition); row <= kLastMemoryPosition;
         ++row) {
        if (!table.ChannelExists(row)) {
            ++free;
        }
    }
    return free;
}

// Creates up to count channels in the free rows from firstPosition on, skipping taken rows, each
// one step spacing above the last. It stops early with NoFreeSlot or BandEnd and keeps the
// channels already made, which result.created lists by row.
BulkResult FillChannels(Configuration& configuration, const Identity& identity,
                        const FillRequest& request) {
    if (!IsMemoryPosition(request.firstPosition)) {
        return Refused(BulkRefusal::NotMemoryChannels);
    }
    if (!InRange(request.count, 1, kLastMemoryPosition)) {
        return Refused(BulkRefusal::BadCount);
    }
    const std::vector<std::string> steps = StepList(identity.BandCode);
    if (!InRange(request.stepPosition, 0, static_cast<int>(steps.size()) - 1)) {
        return Refused(BulkRefusal::BadSpacing);
    }
    if (request.startFrequency.empty() || !IsNumeric(request.startFrequency)) {
        return Refused(BulkRefusal::NotAFrequency);
    }
    const BandLimits& limits = identity.Limits;
    const double start = NumericValue(request.startFrequency);
    const long long rxLower = Units(limits.RxLower);
    const long long rxUpper = Units(limits.RxUpper);
    // Compared in 10-Hz units, so a start typed exactly at a band edge is not refused over a
    // floating-point difference.
    if (Units(start) < rxLower || Units(start) > rxUpper) {
        return Refused(BulkRefusal::OutsideBand);
    }
    const std::string& step = steps[static_cast<std::size_t>(request.stepPosition)];
    const int raster = RasterOfBand(identity.BandCode);
    // Counted from the snapped start, so that every channel lies on the raster the step names.
    const long long first = Units(SnapFrequency(start, limits.RxLower, raster));

    BulkResult result;
    ChannelTable& table = configuration.Channels;
    int row = request.firstPosition;
    for (int n = 0; n < request.count; ++n) {
        while (row <= kLastMemoryPosition && table.ChannelExists(row)) {
            ++row;
        }
        if (row > kLastMemoryPosition) {
            result.refusal = BulkRefusal::NoFreeSlot;
            break;
        }
        // Each frequency is the snapped start plus n whole spacings, computed afresh rather than
        // added to the previous one, so no rounding adds up; a 12.5K step gives first plus 0, 1250
        // and 2500 units before snapping.
        const double mhz = SnapFrequency(
            static_cast<double>(first + SpacingUnits(step, n)) / 100000.0, limits.RxLower, raster);
        // Only the upper edge is checked in the loop; the lower one was checked on the start.
        if (Units(mhz) > rxUpper) {
            result.refusal = BulkRefusal::BandEnd;
            break;
        }
        ChannelRecord record = BlankChannel(row);
        record.InUse = 1;
        record.RxFrequency = EntryToFrequencyText(FormatFixed(mhz, 3, 5));
        record.StepIndex = static_cast<std::int16_t>(request.stepPosition);
        // Transmit = receive; a receive frequency the band does not transmit on stays a
        // receive-only channel instead of getting a shift nobody asked for.
        const long long units = Units(mhz);
        record.TxInhibit = units < Units(limits.TxLower) || units > Units(limits.TxUpper) ? 1 : 0;
        table.append(record);
        result.created.push_back(row);
        ++result.count;
        // The row after the new channel is the first candidate for the next one, so channels fill
        // rows in ascending order.
        ++row;
    }
    return result;
}

} // namespace kpt740
