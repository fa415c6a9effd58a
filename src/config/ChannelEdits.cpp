/*
 * Applies cut, paste and delete to one channel position of a configuration. Each edit refuses to
 * leave the VFO position without a channel. After every change it calls RepairChannelReferences,
 * so that scan priority and emergency settings never name a channel that is gone.
 */
#include "config/ChannelEdits.h"

namespace kpt740 {

bool RemovesVfo(int position, bool pastingEmpty) {
    return position == kPositionVfo && pastingEmpty;
}

// Cutting an empty position still goes through the clipboard and the repair, but the result is
// false because nothing existed there.
bool CutChannelAt(Configuration& configuration, ChannelClipboard& clipboard, int position) {
    if (RemovesVfo(position)) {
        return false;
    }
    const bool existed = configuration.Channels.ChannelExists(position);
    clipboard.CutChannel(configuration.Channels, position);
    RepairChannelReferences(configuration);
    return existed;
}

bool PasteChannelAt(Configuration& configuration, const ChannelClipboard& clipboard, int position) {
    // A clipboard whose buffer is not marked in use pastes as an empty position, which acts as a
    // delete.
    const bool empty = clipboard.buffer().InUse != 1;
    if (RemovesVfo(position, empty)) {
        return false;
    }
    if (empty && !configuration.Channels.ChannelExists(position)) {
        return false;
    }
    clipboard.PasteChannel(configuration.Channels, position);
    RepairChannelReferences(configuration);
    return true;
}

bool DeleteChannelAt(Configuration& configuration, int position) {
    if (RemovesVfo(position) || !configuration.Channels.ChannelExists(position)) {
        return false;
    }
    configuration.Channels.DeleteChannel(position);
    RepairChannelReferences(configuration);
    return true;
}

} // namespace kpt740
