/*
 * Turns one channel record into the text rows the channel dialog would show, in the current
 * language. ChannelListItems builds every list's items from language texts, the band's step list
 * and the 2-Tone and 5-Tone entries in use. ChannelShownTextsOf adds the captions and the ON/OFF
 * texts, built once per configuration. ChannelShownRows then looks up each stored member in those
 * lists. It follows the dialog's rules for which code list, tone list, PTT ID list and squelch
 * mode appear, so the rows depend on ChannelListItems keeping each list's item order.
 */
#include "config/ChannelShown.h"

#include "features/channels/ChannelEditRules.h"
#include "features/fivetone/FiveToneSettings.h"
#include "features/twotone/TwoToneSettings.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

namespace kpt740 {

namespace {

// Positions in the signalling list as ChannelListItems fills it: 0 is the none item, then DTMF,
// 2Tone and 5Tone. The tone kinds below are positions in the tone-type list in the same way.
constexpr int kDtmfSystem = 1;
constexpr int kTwoToneSystem = 2;
constexpr int kFiveToneSystem = 3;
constexpr int kCtcssTone = 1;
constexpr int kDcsTone = 2;

// The n-th id becomes the item at position n, so a stored value indexes the list directly.
TextList Texts(const LanguageText& text, std::initializer_list<int> ids) {
    TextList items;
    for (const int id : ids) {
        items.push_back(text.other(id));
    }
    return items;
}

// The item at a stored position, the first item for a position outside the list.
std::string At(const TextList& list, int value) {
    return ListItemAt(list, value);
}

// A list control's rows join the texts of its visible controls with a blank, trimmed.
std::string Trimmed(std::string text) {
    // These are the six C-locale white-space characters; for example "  25KHz \r" becomes "25KHz",
    // and an all-blank text becomes empty.
    const char* const blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // The length runs from the first to the last non-blank character inclusive; for " ab " that is
    // first 1 and last 2, giving length 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// When either part is empty, the joining blank lands at an edge and is trimmed away; for example
// "600" and "" give "600".
std::string Joined(const std::string& first, const std::string& second) {
    return Trimmed(first + " " + second);
}

} // namespace

ChannelListTexts ChannelListItems(const LanguageText& text, const Configuration& configuration,
                                  int bandCode) {
    ChannelListTexts lists;
    // ShiftDirection indexes this list: 0 is the language's no-shift text, 1 is "-" and 2 is "+".
    lists.shift = {text.other(1210), "-", "+"};
    lists.step = StepList(bandCode);
    lists.bandwidth = {"25KHz", "20KHz", "12.5KHz"};
    lists.power = Texts(text, {1204, 1221, 1205});
    lists.relation = Texts(text, {1202, 1203});
    lists.signalling = {text.other(1206), "DTMF", "2Tone", "5Tone"};
    // Codes are listed as M1 up to M followed by kDtmfCodeCount, so a DtmfCode of 0 shows as "M1".
    for (std::size_t code = 1; code <= kDtmfCodeCount; ++code) {
        lists.dtmfCode.push_back("M" + std::to_string(code));
    }
    // Only entries in use are listed, each by its index as decimal text. A record's entry is
    // therefore found by matching its text, not its position.
    for (std::size_t entry = 0; entry < configuration.TwoTone.codes.size(); ++entry) {
        if (TwoToneEntryInUse(configuration.TwoTone.codes[entry])) {
            lists.twoToneEntry.push_back(std::to_string(entry));
        }
    }
    for (std::size_t entry = 0; entry < configuration.FiveTone.codes.size(); ++entry) {
        if (FiveToneCodeInUse(configuration.FiveTone.codes[entry])) {
            lists.fiveToneEntry.push_back(std::to_string(entry));
        }
    }
    lists.toneType = {text.other(1206), "CTCSS", "DCS"};
    for (const std::string_view tone : CtcssTable()) {
        lists.ctcss.emplace_back(tone);
    }
    for (int code = 0; code < kDcsCodeCount; ++code) {
        lists.dcs.push_back(DcsCodeText(code));
    }
    lists.scrambler = Texts(text, {1755, 1756});
    lists.pttId = Texts(text, {1755, 1765, 1766, 1767});
    lists.extraDisplay = Texts(text, {1210, 1211, 1212, 1214, 1215, 1216, 1217, 1218, 1219, 1220});
    lists.busyLock = {text.other(1755), "Repeater", "Busy"};
    return lists;
}

ChannelShownTexts ChannelShownTextsOf(const LanguageText& text, const Configuration& configuration,
                                      int bandCode) {
    ChannelShownTexts t;
    t.rx = text.other(1101);
    t.tx = text.other(1140);
    t.offset = text.other(1102);
    t.name = text.other(1103);
    t.step = text.other(1104);
    t.bandwidth = text.other(1106);
    t.power = text.other(1109);
    t.relation = text.other(1108);
    t.signalling = text.other(1110);
    // Caption and suffix are concatenated with no blank between them.
    t.decodeTone = text.other(1107) + text.other(1112);
    t.encodeTone = text.other(1107) + text.other(1113);
    t.inverted = text.other(1301);
    t.scrambler = text.other(1742);
    t.squelchMode = text.other(1745);
    t.dtmfPttId = text.other(1743);
    t.fiveTonePttId = text.other(1744);
    t.extraDisplay = text.other(1116);
    t.busyLock = text.other(1717);
    t.txInhibit = text.other(1105);
    t.reverse = text.other(1207);
    t.talkaround = text.other(1114);
    t.compander = text.other(1746);
    t.scanSkip = text.other(1111);
    // "PTT ID" is the radio's own term in every language; the decode box's caption is built in.
    t.pttId = "PTT ID";
    t.pttIdDecode = text.builtIn(builtin::kPttIdDecode);
    t.on = text.builtIn(builtin::kOn);
    t.off = text.builtIn(builtin::kOff);
    // One text per squelch master value, taken from consecutive ids starting at
    // kFirstSquelchModeText and indexed by the master value.
    for (int master = 0; master < kSquelchModeCount; ++master) {
        t.squelchModes.push_back(text.other(kFirstSquelchModeText + master));
    }
    t.lists = ChannelListItems(text, configuration, bandCode);
    return t;
}

std::vector<ShownRow> ChannelShownRows(const ChannelRecord& record, const ChannelShownTexts& t,
                                       double rxLower, MessageSink& sink) {
    const ChannelListTexts& lists = t.lists;
    // An empty list yields -1. Otherwise the stored value passes through PositionOrFirst with the
    // list's size, so the signalling and tone-type tests below compare the position the list would
    // show.
    const auto position = [](const TextList& list, int value) {
        return list.empty() ? -1 : PositionOrFirst(value, static_cast<int>(list.size()));
    };
    // Any nonzero member shows the ON text and zero shows OFF.
    const auto check = [&t](const std::string& caption, std::int16_t member) {
        return ShownRow{caption, member != 0 ? t.on : t.off};
    };
    // A tone type's row shows the type and, for CTCSS or DCS, the tone or code list beside it;
    // only a DCS code has its inverted box.
    const auto tone = [&](const std::string& label, int type, int ctcss, int dcs,
                          std::int16_t inverted, std::vector<ShownRow>& rows) {
        // A CTCSS type adds one row and a DCS type adds two, its code and then the inverted box.
        // So the number of rows depends on the record's tone types.
        const std::string typeText = At(lists.toneType, type);
        if (type == kCtcssTone) {
            rows.push_back({label, Joined(typeText, At(lists.ctcss, ctcss))});
        } else if (type == kDcsTone) {
            rows.push_back({label, Joined(typeText, At(lists.dcs, dcs))});
            rows.push_back(check(t.inverted, inverted));
        } else {
            rows.push_back({label, Trimmed(typeText)});
        }
    };

    // The receive text is made once and reused: the transmit row is derived from it together with
    // the offset and the shift.
    const std::string rx = FrequencyToDisplay(record.RxFrequency.value(), rxLower, sink);
    const std::string offset = OffsetToDisplay(record.Offset.value(), sink);
    const int signalling = position(lists.signalling, record.Signalling);
    const int decodeType = position(lists.toneType, record.DecodeToneType);
    const int encodeType = position(lists.toneType, record.EncodeToneType);
    // At most one PTT ID list is active: a 5-Tone PTT ID, set after the DTMF one, resets it.
    const int fiveTonePttId = position(lists.pttId, record.FiveTonePttId);
    // For example, a 5-Tone PTT ID at position 2 and a DTMF one at position 1 show as 2 and 0. The
    // DTMF value shows only while the 5-Tone one is at position 0.
    const int dtmfPttId = fiveTonePttId > 0 ? 0 : position(lists.pttId, record.DtmfPttId);
    // The squelch list offers what the tones and the signalling allow; a stored mode it does
    // not offer shows its first item.
    const std::vector<int> offered =
        OfferedSquelchModes(decodeType, encodeType, record.Reverse != 0, signalling);
    // The first offered mode stands unless the stored mode is offered. For example, with modes 0
    // and 2 offered and 1 stored, mode 0 is shown.
    int squelch = offered.front();
    for (const int master : offered) {
        if (master == record.SquelchMode) {
            squelch = master;
        }
    }

    std::vector<ShownRow> rows;
    rows.push_back({t.rx, Trimmed(rx)});
    rows.push_back({t.tx, Trimmed(TransmitTextOf(rx, offset, record.ShiftDirection))});
    rows.push_back({t.offset, Joined(offset, At(lists.shift, record.ShiftDirection))});
    // The name as the seven boxes spell it, without the blanks at its end.
    rows.push_back({t.name, Latin1ToUtf8(WithoutTrailingBlanks(record.Name.value()))});
    rows.push_back({t.step, Trimmed(At(lists.step, record.StepIndex))});
    rows.push_back({t.bandwidth, Trimmed(At(lists.bandwidth, record.Bandwidth))});
    rows.push_back({t.power, Trimmed(At(lists.power, record.TxPower))});
    rows.push_back({t.relation, Trimmed(At(lists.relation, record.SignallingRelation))});
    // Choosing a system shows its code list only.
    std::string code;
    if (signalling == kDtmfSystem) {
        code = At(lists.dtmfCode, record.DtmfCode);
    } else if (signalling == kTwoToneSystem) {
        code = ListItemMatching(lists.twoToneEntry, std::to_string(record.TwoToneEntry));
    } else if (signalling == kFiveToneSystem) {
        code = ListItemMatching(lists.fiveToneEntry, std::to_string(record.FiveToneEntry));
    }
    rows.push_back({t.signalling, Joined(At(lists.signalling, signalling), code)});
    tone(t.decodeTone, decodeType, record.DecodeToneCtcss, record.DecodeToneDcs,
         record.DecodeToneInverted, rows);
    tone(t.encodeTone, encodeType, record.EncodeToneCtcss, record.EncodeToneDcs,
         record.EncodeToneInverted, rows);
    rows.push_back({t.scrambler, Trimmed(At(lists.scrambler, record.Scrambler))});
    // The squelch row indexes the mode texts by master value directly rather than through At.
    rows.push_back({t.squelchMode, Trimmed(t.squelchModes.at(static_cast<std::size_t>(squelch)))});
    rows.push_back({t.dtmfPttId, Trimmed(At(lists.pttId, dtmfPttId))});
    rows.push_back({t.fiveTonePttId, Trimmed(At(lists.pttId, fiveTonePttId))});
    // ExtraDisplay is first mapped to a list position; the other lists take the stored value as
    // the position.
    rows.push_back({t.extraDisplay,
                    Trimmed(At(lists.extraDisplay, ExtraDisplayPosition(record.ExtraDisplay)))});
    rows.push_back({t.busyLock, Trimmed(At(lists.busyLock, record.BusyLock))});
    // These five check boxes follow the dialog's order.
    rows.push_back(check(t.txInhibit, record.TxInhibit));
    rows.push_back(check(t.reverse, record.Reverse));
    rows.push_back(check(t.talkaround, record.Talkaround));
    rows.push_back(check(t.compander, record.Compander));
    rows.push_back(check(t.scanSkip, record.ScanSkip));
    // The PTT ID box is hidden whenever the signalling list is set, which loading always does;
    // its caption labels the code box beside it.
    rows.push_back(check(t.pttIdDecode, record.PttIdDecode));
    // The PTT ID code is trimmed at both ends, while the name above loses only its trailing
    // blanks.
    rows.push_back({t.pttId, Trimmed(Latin1ToUtf8(record.PttIdCode.value()))});
    return rows;
}

} // namespace kpt740
