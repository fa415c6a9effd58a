#pragma once

#include "core/Encodings.h"
#include "core/ShownRows.h"
#include "features/dtmf/DtmfSettings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

// The items of the DTMF dialog's lists.
struct DtmfListTexts {
    TextList ani;
    TextList sendTime;
    TextList pttIdMode;
    TextList separator;
    TextList group;
    TextList decodeResponse;
    TextList firstDigitDelay;
    TextList preSendDelay;
    TextList resetTime;
    TextList postSendDelay;
    TextList pauseTime;
};
DtmfListTexts DtmfListItems(const LanguageText& text);

// The record as the dialog shows it, which is also what the dialog leaves in the configuration
// once it has shown it: members outside their lists take the list's first item (the group
// code outside A-# shows "off", the separator "*"), a pause time below 5 shows "off" and
// becomes 0, a side tone other than 0 and 1 becomes 0, and the own ID is normalized.
DtmfSettings DtmfSettingsAsShown(const DtmfSettings& stored);

// A code as its box shows it: its digits for display, cut to its digit count.
template <std::size_t N> std::string DtmfCodeShown(const DtmfCodeText<N>& code) {
    const std::string display = DtmfToDisplay(code.digits.raw());
    const auto length = static_cast<std::size_t>(std::max<std::int16_t>(code.length, 0));
    return display.substr(0, std::min(length, display.size()));
}

// The dialog's caption.
std::string DtmfShownTitle();

// What the dialog shows for a record (after its corrections), in its order: the codes M1-M16,
// PTT-ID begin and end, kill and stun, then the lists it shows (the PTT-ID mode list is not
// offered) and the side-tone box.
std::vector<ShownRow> DtmfShownRows(const DtmfSettings& stored, const LanguageText& text);

} // namespace kpt740
