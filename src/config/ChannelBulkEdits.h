#pragma once

#include "config/Configuration.h"

#include <string>
#include <vector>

namespace kpt740 {

struct Identity;

// Why a bulk edit of the channel table changed nothing (or, for a fill, why it made fewer
// channels than asked).
enum class BulkRefusal {
    None,
    // The selection holds no channel the edit could act on.
    NoChannels,
    // Moving and inserting act on memory channels 0-199 only; PA, PB and the VFO keep their rows.
    NotMemoryChannels,
    // The selection already starts at channel 0 (up) or ends at channel 199 (down).
    AtFirstChannel,
    AtLastChannel,
    // The row where a free slot was asked for is free already.
    SlotAlreadyFree,
    // No free memory slot from the asked row to channel 199: nothing can shift down.
    NoFreeSlot,
    // A value the field's list does not hold (a power of 7, a 2-Tone entry not in use).
    ValueNotOffered,
    // Fill: the start is no frequency, lies outside the receive band, the count or the spacing
    // is not one the fill takes.
    NotAFrequency,
    OutsideBand,
    BadCount,
    BadSpacing,
    // Fill: channels stopped at the end of the receive band.
    BandEnd,
};

// What a bulk edit did: how many channels it acted on, or the reason it did not.
struct BulkResult {
    BulkRefusal refusal = BulkRefusal::None;
    int count = 0;
    // Delete: the VFO was in the selection and stayed.
    bool keptVfo = false;
    // Fill: the positions of the new channels, ascending.
    std::vector<int> created;

    bool refused() const { return refusal != BulkRefusal::None && count == 0; }
};

// Deletes the channels at `positions` (rows without a channel are passed over). The VFO is
// never deleted. Settings that named a deleted channel are repaired (RepairChannelReferences).
BulkResult DeleteChannels(Configuration& configuration, const std::vector<int>& positions);

enum class MoveDirection { Up, Down };

// Moves the selected rows of memory channels one row up or down. Each run of neighbouring
// selected rows moves as a block, and the row it moves over takes the place the block left: the
// channels keep every setting and take the numbers of their new rows. Empty rows move like
// channels. The scan priority channels, the emergency channel and the power-on channel follow
// the channels they named.
BulkResult MoveChannels(Configuration& configuration, const std::vector<int>& positions,
                        MoveDirection direction);

// Frees memory row `position`: it and the channels below it, down to the first free row, move
// one row down (a free row further below is not touched). References follow their channels.
BulkResult InsertFreeSlot(Configuration& configuration, int position);

enum class SortKey { RxFrequency, Name };

// Sorts the memory channels of the selection among the rows they hold (empty rows stay empty,
// PA, PB and the VFO stay where they are): by receive frequency, or by name (letters compared
// without case, empty names last); equal keys keep their order. References follow their
// channels.
BulkResult SortChannels(Configuration& configuration, const std::vector<int>& positions,
                        SortKey key);

// The channel settings that can be set on many channels at once.
enum class ChannelField { Power, Bandwidth, Step, DecodeTone, EncodeTone, ScanSkip, Signalling };

// A tone as the channel dialog's three controls hold it: type 0 none, 1 CTCSS (index 0-50),
// 2 DCS (code 0-511 and its polarity). The members the type does not name are not written.
struct ToneSetting {
    int type = 0;
    int ctcss = 0;
    int dcs = 0;
    bool inverted = false;
};

// One field and the value it takes. `value` is the list position for power (0-2), bandwidth
// (0-2) and step (the step list of the band), 0/1 for scan skip and the system for signalling
// (0 none, 1 DTMF, 2 2-Tone, 3 5-Tone); `entry` is then the DTMF code 0-15 or the number of a
// 2-Tone or 5-Tone entry in use.
struct ChannelFieldValue {
    ChannelField field = ChannelField::Power;
    int value = 0;
    ToneSetting tone;
    int entry = 0;
};

// Sets the field on every channel of the selection, then applies the channel dialog's rules to
// each: a squelch mode the new tones or signalling no longer offer becomes the first offered
// one. The VFO has no scan-skip bit and keeps its scan skip.
BulkResult SetChannelField(Configuration& configuration, const Identity& identity,
                           const std::vector<int>& positions, const ChannelFieldValue& value);

// What a fill makes: `count` channels from `startFrequency` (MHz as typed, "." as the decimal
// separator), each `stepPosition` of the band's step list above the one before.
struct FillRequest {
    int firstPosition = 1;
    int count = 1;
    std::string startFrequency;
    int stepPosition = 0;
};

// Creates channels in the free memory rows from `firstPosition` on (rows holding a channel are
// passed over, never overwritten). Every frequency is snapped to the channel raster as the
// channel dialog stores a typed one; a start outside the receive band is refused, and the fill
// stops at the end of the band or at channel 199 (refusal then says why, count how many were
// made). New channels take the fill's step and the dialog's defaults for everything else; one
// the band does not let transmit on is made receive-only (transmit inhibited).
BulkResult FillChannels(Configuration& configuration, const Identity& identity,
                        const FillRequest& request);

// How many rows of the fill request could hold a channel: the free memory rows from
// `firstPosition` on.
int FreeMemoryRowsFrom(const ChannelTable& table, int firstPosition);

} // namespace kpt740
