#pragma once

#include "core/ChannelTable.h"
#include "core/ShownRows.h"
#include "features/alert/AlertSettings.h"
#include "features/dtmf/DtmfSettings.h"
#include "features/fivetone/FiveToneSettings.h"

#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

// The dialog's caption.
std::string AlertShownTitle(const LanguageText& text);

// What the alert dialog shows for a record, in its order: every list it shows with its label
// (the hidden emergency group list is left out), the lone-worker check box and the lone-worker
// lists. The identity codes offered are the DTMF codes with digits or the 5-Tone codes in use.
std::vector<ShownRow> AlertShownRows(const AlertSettings& settings, const ChannelTable& channels,
                                     const DtmfSettings& dtmf, const FiveToneSettings& fiveTone,
                                     const LanguageText& text);

} // namespace kpt740
