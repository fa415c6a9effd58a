#pragma once

#include "config/ChannelBulkEdits.h"
#include "config/Configuration.h"
#include "core/Identity.h"

#include <functional>
#include <optional>

namespace kpt740 {

class Workspace;

// What an edit of the working configuration did, as the undo history names it.
enum class EditKind {
    EditChannel,
    CutChannel,
    PasteChannel,
    DeleteChannel,
    EditOption,
    EditDtmf,
    EditTwoTone,
    EditFiveTone,
    EditScan,
    EditAlert,
    EditBook,
    ImportBook,
    ImportChannels,
    ChangeBand,
    ReadRadio,
    Repair,
    // Bulk edits of the channel grid's selection.
    DeleteChannels,
    MoveChannelsUp,
    MoveChannelsDown,
    InsertFreeSlot,
    SortChannelsByFrequency,
    SortChannelsByName,
    SetChannelField,
    FillChannels,
};

struct EditName {
    EditKind kind = EditKind::EditChannel;
    // The grid row (channel position) of a channel edit; 0 otherwise.
    int position = 0;
    // A bulk edit: how many channels it acted on, and the field it set.
    int count = 0;
    ChannelField field = ChannelField::Power;
};

// What an edit changes and its undo gives back: the configuration and the band it is for.
struct EditState {
    Configuration working;
    Identity identity;
};

// One named edit with the state before and after it.
struct Edit {
    EditName name;
    EditState before;
    EditState after;
};

EditState CurrentEditState(const Workspace& workspace);
void RestoreEditState(Workspace& workspace, const EditState& state);

// Byte for byte: the stored records, the used channel slots and the band.
bool SameEditState(const EditState& a, const EditState& b);

// The one way the working configuration changes. `change` runs on a copy of the current state;
// then the repairs that span records run once, whatever started the edit: channels that name
// a 2-Tone or 5-Tone entry no longer in use are re-pointed when either system changed, and
// scan and alert settings that name a channel no longer in use are re-pointed when channels
// disappeared. The workspace itself is not touched: the caller applies `after` (the undo
// history does so when it takes the edit). No value when nothing changed.
std::optional<Edit> PrepareEdit(const Workspace& workspace, EditName name,
                                const std::function<void(EditState&)>& change);

} // namespace kpt740
