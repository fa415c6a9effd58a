#pragma once

#include "config/Configuration.h"
#include "core/ChannelRecord.h"
#include "core/Encodings.h"
#include "core/Messages.h"
#include "core/ShownRows.h"

#include <array>
#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

// The items of the channel dialog's lists. The step list follows the band; the 2-Tone and
// 5-Tone entry lists hold the numbers of the entries in use.
struct ChannelListTexts {
    TextList shift;
    TextList step;
    TextList bandwidth;
    TextList power;
    TextList relation;
    TextList signalling;
    TextList dtmfCode;
    TextList twoToneEntry;
    TextList fiveToneEntry;
    TextList toneType; // the decode and the encode tone type
    TextList ctcss;
    TextList dcs;
    TextList scrambler;
    TextList pttId; // the DTMF and the 5-Tone PTT ID
    TextList extraDisplay;
    TextList busyLock;
};
ChannelListTexts ChannelListItems(const LanguageText& text, const Configuration& configuration,
                                  int bandCode);

// Everything the channel dialog shows that does not depend on the channel: its labels, its
// check boxes' captions, the ON/OFF texts, its lists and the squelch-mode texts. Made once
// for a configuration, it serves every channel.
struct ChannelShownTexts {
    std::string rx;
    std::string tx;
    std::string offset;
    std::string name;
    std::string step;
    std::string bandwidth;
    std::string power;
    std::string relation;
    std::string signalling;
    std::string decodeTone;
    std::string encodeTone;
    std::string inverted;
    std::string scrambler;
    std::string squelchMode;
    std::string dtmfPttId;
    std::string fiveTonePttId;
    std::string extraDisplay;
    std::string busyLock;
    std::string txInhibit;
    std::string reverse;
    std::string talkaround;
    std::string compander;
    std::string scanSkip;
    std::string pttId;
    std::string pttIdDecode;
    std::string on;
    std::string off;
    std::vector<std::string> squelchModes; // the master items, texts 1784-1788
    ChannelListTexts lists;
};
ChannelShownTexts ChannelShownTextsOf(const LanguageText& text, const Configuration& configuration,
                                      int bandCode);

// What the channel dialog shows for a record (a blank record for an empty position), in its
// reading order: receive, transmit, offset with the shift, name, step, bandwidth, power,
// relation, the optional signalling with the code list of its system, the decode and encode
// tone with their tone or code and (for DCS) the inverted box, scrambler, squelch mode, the two
// PTT ID lists, extra display, busy lock, the check boxes, and the PTT ID code under the PTT ID
// caption. Controls that the dialog disables (no receive frequency) still show their texts;
// hidden ones are left out. `rxLower` is the band's lowest receive frequency; a frequency
// that is not a number is reported through `sink`, as the dialog reports it.
std::vector<ShownRow> ChannelShownRows(const ChannelRecord& record, const ChannelShownTexts& texts,
                                       double rxLower, MessageSink& sink);

} // namespace kpt740
