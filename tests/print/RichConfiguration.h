/*
 * Builds one Configuration whose values reach every part of the printed report; the golden test
 * writes it to a data file and prints that file. It starts from the defaults for band 49 and
 * overwrites sections one after another: channels, DTMF, 2-Tone, 5-Tone, options, alert and book.
 * Channels pick 2-Tone entries 3 and 30 and 5-Tone entries 7 and 42, and those entries are filled
 * further down, so the links resolve. Any change here changes the report text, so the golden files
 * must be written anew and reviewed.
 */
#pragma once

#include "config/Configuration.h"
#include "core/ChannelRecord.h"
#include "core/Identity.h"
#include "features/fivetone/FiveToneCodeStrings.h"
#include "features/twotone/TwoToneRules.h"

#include <cstdio>
#include <string>

namespace kpt740::test {

// A configuration that gives every part of the report something to show: memory channels of
// every kind (tones, signalling systems, PTT IDs, squelch modes, an empty receive frequency),
// PA, PB and the VFO; DTMF codes with out-of-range members the dialog corrects while showing
// them; 2-Tone entries; 5-Tone codes of every kind, info codes and PTT-ID codes; the option
// record with its password; the alert; a half-filled book. Band 49 (400-470 MHz).
inline Configuration RichConfiguration() {
    constexpr std::int16_t kBand = 49;
    // The band's own text is parsed back, so the code and the parsed band given to the defaults
    // agree.
    Configuration c = DefaultConfiguration(kBand, ParseBandText(BandTextOfCode(kBand)));

    // ---- Channels ----------------------------------------------------------------------
    const auto channel = [](int position, const char* rx) {
        // Only InUse and RxFrequency are set here; every other member keeps what BlankChannel
        // gives it.
        ChannelRecord r = BlankChannel(position);
        r.InUse = 1;
        r.RxFrequency = rx;
        return r;
    };
    for (int i = 0; i < 24; ++i) {
        // Positions run 1, 8, 15 … 162 (1 + 23 × 7), so the channel list has gaps between used
        // positions.
        const int position = 1 + i * 7;
        char rx[16];
        // Nine zero-padded digits: i = 0 gives "040000000", i = 1 gives "040312500", i = 23 gives
        // "047187500".
        std::snprintf(rx, sizeof rx, "%09d", 40000000 + i * 312500);
        ChannelRecord r = channel(position, rx);
        r.Name = "CH" + std::to_string(position);
        // Every fourth channel (i = 0, 4, 8 …) has a zero offset.
        r.Offset = i % 4 == 0 ? "000000000" : "000500000";
        // Each member cycles with its own modulus, so the 24 channels mix the values instead of
        // repeating one pattern.
        r.ShiftDirection = static_cast<std::int16_t>(i % 3);
        r.StepIndex = static_cast<std::int16_t>(i % 9);
        r.Bandwidth = static_cast<std::int16_t>(i % 3);
        r.TxPower = static_cast<std::int16_t>(i % 3);
        r.SignallingRelation = static_cast<std::int16_t>(i % 2);
        r.Signalling = static_cast<std::int16_t>(i % 4);
        r.DtmfCode = static_cast<std::int16_t>(i % 16);
        // i = 0, 5, 10, 15 and 20 use entry 30 and the rest use entry 3; both are filled in the
        // 2-Tone section.
        r.TwoToneEntry = static_cast<std::int16_t>(i % 5 == 0 ? 30 : 3);
        r.FiveToneEntry = static_cast<std::int16_t>(i % 2 == 0 ? 7 : 42);
        r.DecodeToneType = static_cast<std::int16_t>(i % 3);
        // Taking the value modulo 51 keeps the index between 0 and 50. The DCS values below grow
        // without a modulus: up to 437 for decode (23 × 19) and 253 for encode.
        r.DecodeToneCtcss = static_cast<std::int16_t>((i * 5) % 51);
        r.DecodeToneDcs = static_cast<std::int16_t>(i * 19);
        r.DecodeToneInverted = static_cast<std::int16_t>(i % 2);
        r.EncodeToneType = static_cast<std::int16_t>((i + 1) % 3);
        r.EncodeToneCtcss = static_cast<std::int16_t>((i * 7) % 51);
        r.EncodeToneDcs = static_cast<std::int16_t>(i * 11);
        r.EncodeToneInverted = static_cast<std::int16_t>((i / 2) % 2);
        r.Scrambler = static_cast<std::int16_t>(i % 2);
        r.DtmfPttId = static_cast<std::int16_t>(i % 4);
        r.FiveTonePttId = static_cast<std::int16_t>(i % 5 == 1 ? 2 : 0);
        r.SquelchMode = static_cast<std::int16_t>(i % 5);
        r.ExtraDisplay = static_cast<std::int16_t>(i % 11);
        r.BusyLock = static_cast<std::int16_t>(i % 3);
        // These flags come from comparisons, so each is 0 or 1.
        r.TxInhibit = static_cast<std::int16_t>(i % 7 == 3);
        r.Reverse = static_cast<std::int16_t>(i % 6 == 2);
        r.Talkaround = static_cast<std::int16_t>(i % 5 == 4);
        r.Compander = static_cast<std::int16_t>(i % 2);
        r.ScanSkip = static_cast<std::int16_t>(i % 3 == 1);
        r.PttIdFlag = static_cast<std::int16_t>(i % 2);
        r.PttIdDecode = static_cast<std::int16_t>(i % 3 == 0);
        // The result has five digits for every i: 10000 up to 18533 (10000 + 23 × 371).
        r.PttIdCode = std::to_string(10000 + i * 371);
        c.Channels.put(r);
    }
    // Out-of-range list values show the first item; a name with a NUL ends there.
    ChannelRecord odd = channel(180, "046987500");
    // The explicit length keeps the NUL and "QQ" inside the string; a plain literal would end at
    // the NUL.
    odd.Name = std::string("Z9\0QQ", 5);
    odd.StepIndex = 40;
    odd.Bandwidth = 7;
    odd.TxPower = -1;
    odd.DecodeToneType = 1;
    odd.DecodeToneCtcss = 99;
    odd.ExtraDisplay = 3;
    odd.PttIdCode = "12";
    c.Channels.put(odd);
    // No receive frequency: the dialog disables its controls, they still show their texts.
    ChannelRecord silent = channel(199, "");
    silent.Compander = 1;
    c.Channels.put(silent);
    // PA and PB sit at their own named positions rather than in the numbered range.
    ChannelRecord pa = channel(kPositionPA, "043000000");
    pa.Name = "PA";
    pa.Signalling = 1;
    pa.DtmfCode = 15;
    c.Channels.put(pa);
    ChannelRecord pb = channel(kPositionPB, "044512500");
    pb.Name = "PB";
    pb.DecodeToneType = 2;
    pb.DecodeToneDcs = 511;
    pb.DecodeToneInverted = 1;
    c.Channels.put(pb);

    // ---- DTMF ---------------------------------------------------------------------------
    auto& d = c.Dtmf;
    // The last code has 20 digits, so the longest case is printed too.
    const char* const codes[] = {"123", "4567*", "#0A", "B1C2D3", "99999999999999999999"};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const std::string text = codes[i];
        // The length is taken from the text and the digits are converted separately, so the two
        // always describe the same code.
        d.codes[i].length = static_cast<std::int16_t>(text.size());
        d.codes[i].digits = DtmfToStored(text);
    }
    d.pttIdBegin.length = 4;
    d.pttIdBegin.digits = DtmfToStored("1234");
    d.pttIdEnd.length = 3;
    d.pttIdEnd.digits = DtmfToStored("#56");
    d.killCode.length = 5;
    d.killCode.digits = DtmfToStored("13579");
    d.stunCode.length = 5;
    d.stunCode.digits = DtmfToStored("24680");
    d.ownId = "1";
    // Members out of their lists: the dialog corrects these while it shows the record.
    d.ani = 7;
    d.sendTime = 99;
    d.separator = 3;
    d.groupCode = 12;
    d.decodeResponse = 9;
    d.firstDigitDelay = 300;
    d.preSendDelay = 25;
    d.resetTime = 42;
    d.postSendDelay = 400;
    d.pauseTime = 2;
    d.sideTone = 5;

    // ---- 2-Tone -------------------------------------------------------------------------
    const auto entry = [](double first, double second, const char* name) {
        // Each tone is stored as a divider and a tone value, and each of those is split into high
        // and low bytes.
        TwoToneCode e;
        e.isEmpty = 0;
        const WordBytes d1 = SplitWord(EntryDivider(first));
        const WordBytes t1 = SplitWord(ToneValue(first));
        e.divider1High = d1.high;
        e.divider1Low = d1.low;
        e.tone1High = t1.high;
        e.tone1Low = t1.low;
        // When there is no second tone its members keep their TwoToneCode{} values; "LONG" below
        // uses this.
        if (second > 0) {
            const WordBytes d2 = SplitWord(EntryDivider(second));
            const WordBytes t2 = SplitWord(ToneValue(second));
            e.divider2High = d2.high;
            e.divider2Low = d2.low;
            e.tone2High = t2.high;
            e.tone2Low = t2.low;
        }
        e.name = name;
        return e;
    };
    // Every entry is reset first, so only entries 0, 3, 17 and 30 hold codes.
    for (auto& e : c.TwoTone.codes) {
        e = TwoToneCode{};
    }
    c.TwoTone.codes[0] = entry(1000.0, 1500.0, "ALPHA");
    c.TwoTone.codes[3] = entry(697.5, 0, "LONG");
    // An entry with an empty name.
    c.TwoTone.codes[17] = entry(2100.0, 2400.0, "");
    c.TwoTone.codes[30] = entry(300.0, 3000.0, "OMEGA");
    c.TwoTone.format = 4;
    c.TwoTone.time1 = 12;
    c.TwoTone.time2 = 200;
    c.TwoTone.time4 = 7;
    c.TwoTone.decodeResponse = 2;
    c.TwoTone.sideTone = 1;

    // ---- 5-Tone -------------------------------------------------------------------------
    auto& f = c.FiveTone;
    f.ownId = "12345";
    f.ownIdLength = 5;
    f.standard = 3;
    f.decodeResponse = 1;
    f.toneDuration = 0; // shown as 70
    f.intervalA = 4;
    f.intervalB = 250;
    f.intervalC = 77;
    f.optionD = 2; // shown as "none"
    f.firstDigitDelay = 12;
    f.pauseDigit = 2;
    f.pauseTime = 30;
    f.sideTone = 1;
    c.decodeTime = 9;
    const auto listCode = [](const std::string& digits, std::uint8_t standard, const char* name) {
        FiveToneCode code;
        code.isEmpty = 0;
        code.digits = digits;
        // The digit count follows the text, so the special call codes below get their true
        // lengths.
        code.digitCount = static_cast<std::uint8_t>(digits.size());
        code.standard = standard;
        code.toneDuration = 7;
        code.name = name;
        return code;
    };
    // All codes are marked empty, so only entries 0, 7, 42, 43, 44 and 99 appear.
    for (auto& code : f.codes) {
        code = FiveToneCode{};
        code.isEmpty = 1;
    }
    f.codes[0] = listCode("11111", 0, "FIRST");
    f.codes[7] = listCode("54321", 5, "SEVEN");
    // These three use the helper builders, so their digit strings carry the forms those helpers
    // produce.
    f.codes[42] = listCode(DataCallListCode("67890", "HELLO"), 2, "DATA");
    f.codes[43] = listCode(PttIdCallCode("12345"), 1, "");
    f.codes[44] = listCode(AniCallCode("23456", 'B', "12345"), 0, "ANI");
    f.codes[99] = listCode("9E9E9", 13, "LAST");
    f.codes[99].toneDuration = 12; // shown as 70
    // infoCodes[4] is not set here and keeps the value it had in the default configuration.
    f.infoCodes[0] = {3, 2, 5, "13579", "KILL"};
    f.infoCodes[1] = {5, 0, 4, "2468", "WAKE"};
    f.infoCodes[2] = {1, 2, 3, "ABC", "TWO"};
    f.infoCodes[3] = {6, 1, 12, "0123456789AB", "NONAME"};
    f.infoCodes[5] = {9, 7, 2, "77", "ODD"};
    f.pttIdBegin = listCode("12345E", 4, "");
    f.pttIdBegin.toneDuration = 5;
    // A 28-digit code with a count of 28, the longest case in this section.
    f.pttIdEnd = listCode("1234567890123456789012345678", 20, "");
    f.pttIdEnd.toneDuration = 2;

    // ---- Option -------------------------------------------------------------------------
    auto& o = c.Option;
    o.setting1702 = 1;
    o.setting1703 = 1;
    o.setting1702Extra = 1;
    o.channelIndex = 21;
    o.setting1705 = 17;
    o.setting1707 = 2;
    o.setting1710 = 31;
    o.toneFrequency = 3;
    o.setting1712 = 30;
    o.setting1713 = 9; // outside its list
    o.busyMode = 2;
    o.setting1718 = 1;
    o.functionOperation = 1;
    o.initKey = 1;
    o.welcomeText = "HI  YOU";
    o.powerOnPasswordEnabled = 1;
    o.powerOnPassword = "246810";

    // ---- Alert --------------------------------------------------------------------------
    auto& a = c.Alert;
    a.alarmType = 2;
    a.idCodeType = 1;
    a.idCodeNumber = 3;
    a.alarmTime = 30;
    a.txTime = 200;
    a.rxTime = 0; // outside its list
    a.channelSelection = 1;
    a.emergencyChannel = 50; // channel 49
    a.cycles = 9;
    a.autoDetectMode = 1;
    a.preAlertTime = 17;
    a.loneWorkerTime = 2; // outside its list

    // ---- Book: every other entry of the first 128 / 2 -----------------------------------
    for (std::size_t i = 0; i < 64; ++i) {
        // For i divisible by 3 the odd index is used: i = 0 gives 1, i = 1 gives 2, i = 2 gives 4,
        // i = 3 gives 7, and i = 63 gives 127. Since k / 2 equals i, the 64 indexes are all
        // different and stay below 128.
        const std::size_t k = i * 2 + (i % 3 == 0 ? 1 : 0);
        // The values run from 10000 to 18631 (10000 + 63 × 137), always five digits, so substr
        // leaves them unchanged.
        c.Book[k].callId = std::to_string(10000 + i * 137).substr(0, 5);
        // Every fourth entry gets its own name (N0, N4 …), and the rest share "NAME".
        c.Book[k].name = i % 4 == 0 ? std::string("N") + std::to_string(i) : std::string("NAME");
    }
    return c;
}

} // namespace kpt740::test
