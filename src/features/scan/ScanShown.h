#pragma once

#include "core/ChannelTable.h"
#include "core/ShownRows.h"
#include "features/scan/ScanSettings.h"

#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

// The scan dialog's caption.
std::string ScanShownTitle(const LanguageText& text);

// What the scan dialog shows for a record, in its order: scan mode, priority, the two priority
// channels (empty when the table has no memory channel), the revert channel (empty when the
// priority allows none), the look-back times, the resume delays, the entry-tone check box,
// and the scan type and wait time it keeps hidden.
std::vector<ShownRow> ScanShownRows(const ScanSettings& settings, const ChannelTable& channels,
                                    const LanguageText& text);

} // namespace kpt740
