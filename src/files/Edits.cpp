/*
 * Builds, checks and compares the before and after snapshots of edits to a workspace's
 * configuration. PrepareEdit copies the current configuration and identity twice and lets the
 * caller's change work on the second copy. It then runs the repairs that span records, but only
 * when the settings they depend on changed, and drops the edit when the two snapshots still
 * compare equal. Comparison serialises the stored records plus each used channel, so leftovers in
 * slots beyond the used count never make two states differ.
 */
#include "files/Edits.h"

#include "core/StoredRecord.h"
#include "files/Workspace.h"

namespace kpt740 {

namespace {

// Example: with three used channels, the bytes are the stored form of the configuration followed
// by those three records in order; the unused slots add nothing.
std::vector<std::uint8_t> StateBytes(const EditState& state) {
    std::vector<std::uint8_t> bytes = ToStoredBytes(state.working);
    for (const auto& record : state.working.Channels.used()) {
        AppendStored(record, bytes);
    }
    return bytes;
}

// Each old position is looked up afterwards, so a channel moved to another position also counts,
// since its old position is no longer in use.
bool ChannelsDisappeared(const ChannelTable& before, const ChannelTable& after) {
    for (const auto& record : before.used()) {
        if (record.InUse == 1 && !after.ChannelInUse(record.Position)) {
            return true;
        }
    }
    return false;
}

} // namespace

EditState CurrentEditState(const Workspace& workspace) {
    return EditState{workspace.working, workspace.identity};
}

void RestoreEditState(Workspace& workspace, const EditState& state) {
    workspace.working = state.working;
    workspace.identity = state.identity;
}

// The band fields are compared first; the two serialisations are built only when they agree.
bool SameEditState(const EditState& a, const EditState& b) {
    return a.identity.BandCode == b.identity.BandCode &&
           a.identity.BandText == b.identity.BandText &&
           a.identity.ModelText == b.identity.ModelText && StateBytes(a) == StateBytes(b);
}

std::optional<Edit> PrepareEdit(const Workspace& workspace, EditName name,
                                const std::function<void(EditState&)>& change) {
    // Both snapshots start as the same copy and only `after` is handed to `change`, so `before`
    // stays what undo gives back.
    Edit edit{name, CurrentEditState(workspace), CurrentEditState(workspace)};
    change(edit.after);
    Configuration& after = edit.after.working;
    const Configuration& before = edit.before.working;
    if (!SameTwoToneSettings(before.TwoTone, after.TwoTone) ||
        !SameFiveToneSettings(before.FiveTone, after.FiveTone)) {
        RevalidateSignallingRefs(after);
    }
    if (ChannelsDisappeared(before.Channels, after.Channels)) {
        RepairChannelReferences(after);
    }
    // The comparison comes after the repairs, so their effects count towards whether anything
    // changed.
    if (SameEditState(edit.before, edit.after)) {
        return std::nullopt;
    }
    return edit;
}

} // namespace kpt740
