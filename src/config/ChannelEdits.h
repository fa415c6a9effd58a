#pragma once

#include "config/Configuration.h"

namespace kpt740 {

// The grid's whole-channel edits on a configuration. Each keeps the VFO (the radio cannot work
// without it) and, when a channel disappears, repairs the settings that named it. True when
// the configuration changed.
bool CutChannelAt(Configuration& configuration, ChannelClipboard& clipboard, int position);
bool PasteChannelAt(Configuration& configuration, const ChannelClipboard& clipboard, int position);
bool DeleteChannelAt(Configuration& configuration, int position);

// Whether the edit would remove the VFO: cutting or deleting it, or pasting an empty clipboard
// over it.
bool RemovesVfo(int position, bool pastingEmpty = true);

} // namespace kpt740
