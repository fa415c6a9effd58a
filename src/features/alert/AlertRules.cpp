/*
 * Builds the item lists the alert dialog offers and maps a stored alert record onto those lists
 * and back. Text-backed lists come through an AlertTextLookup, number lists from NumberItems, and
 * identity code lists from the DTMF and 5-Tone flags in IdentityCodeSources. AlertSettingsAsShown
 * runs each field through the list that shows it, chaining IdentityCodeItems,
 * IdentityCodeSelection and IdCodeNumberOf so the identity code survives the round trip through
 * its shown item. RepointFiveToneIdCode and ResolveAlertChannelRefs adjust a record to the current
 * 5-Tone codes and channel table.
 */
#include "features/alert/AlertRules.h"

#include "core/ChannelReferences.h"

#include <algorithm>

namespace kpt740 {

namespace {

constexpr int kFirstCycleCount = 1;
constexpr int kLastCycleCount = 255;

// The stored value when a list of first ... last holds it, else the list's first value.
std::uint8_t ValueOrFirst(int value, int first, int last) {
    // Example: ValueOrFirst(300, 1, 255) gives 1 and ValueOrFirst(7, 1, 255) gives 7.
    return static_cast<std::uint8_t>(value >= first && value <= last ? value : first);
}

// Code numbers are zero-based and the shown names one-based: number 0 is "M1", number 15 is "M16".
std::string DtmfCodeItem(int number) {
    return "M" + std::to_string(number + 1);
}

// The sources may be shorter than the radio's code counts; entries beyond them do not exist.
std::size_t UsableCount(std::span<const bool> entries, int radioCount) {
    // Example: 10 source entries against a radio count of 16 gives 10, so indexing stays inside
    // both.
    return std::min(entries.size(), static_cast<std::size_t>(radioCount));
}

} // namespace

// Items follow the text ids from kFirstAlarmType, so list position i is alarm type i.
TextList AlarmTypeItems(const AlertTextLookup& text) {
    TextList items;
    for (int i = 0; i < kAlarmTypeCount; ++i) {
        items.push_back(text(alert_text::kFirstAlarmType + i));
    }
    return items;
}

TextList IdCodeTypeItems(const AlertTextLookup& text) {
    // Position 0 means no identity code; AlertSettingsAsShown passes the stored type value as the
    // position IdCodeNumberOf compares with kIdCodeDtmf and kIdCodeFiveTone.
    return {text(alert_text::kNoIdCode), "DTMF", "5Tone"};
}

TextList ChannelSelectionItems(const AlertTextLookup& text) {
    TextList items;
    for (int i = 0; i < kChannelSelectionCount; ++i) {
        items.push_back(text(alert_text::kFirstChannelSelection + i));
    }
    return items;
}

TextList CyclesItems(const AlertTextLookup& text) {
    // Position 0 is the text item and positions 1 to 255 read "1" to "255", so position n is n
    // cycles for n of 1 or more.
    TextList items = NumberItems(kFirstCycleCount, kLastCycleCount);
    items.insert(items.begin(), text(alert_text::kFirstCyclesItem));
    return items;
}

// Inclusive at both ends; first greater than last gives an empty list.
TextList NumberItems(int first, int last) {
    TextList items;
    for (int n = first; n <= last; ++n) {
        items.push_back(std::to_string(n));
    }
    return items;
}

// DTMF offers only codes with digits, named "M1" onward; 5-Tone offers codes in use by zero-based
// index; any other type gives an empty list.
TextList IdentityCodeItems(int idCodeType, const IdentityCodeSources& sources) {
    TextList items;
    if (idCodeType == kIdCodeDtmf) {
        const auto count = UsableCount(sources.dtmfCodeHasDigits, kAlertDtmfCodeCount);
        for (std::size_t i = 0; i < count; ++i) {
            if (sources.dtmfCodeHasDigits[i]) {
                items.push_back(DtmfCodeItem(static_cast<int>(i)));
            }
        }
    } else if (idCodeType == kIdCodeFiveTone) {
        const auto count = UsableCount(sources.fiveToneCodeInUse, kAlertFiveToneCodeCount);
        for (std::size_t j = 0; j < count; ++j) {
            if (sources.fiveToneCodeInUse[j]) {
                items.push_back(std::to_string(j));
            }
        }
        // Keeps the 5-Tone list non-empty, so a record with no 5-Tone code in use still selects
        // and stores code 0.
        if (items.empty()) {
            items.push_back("0");
        }
    }
    return items;
}

// Empty only when no list is offered; a code that is not offered selects position 0. Example: DTMF
// items {"M2","M5"}, number 4 looks for "M5" and gives 1; number 0 looks for "M1" and gives 0.
std::optional<std::size_t> IdentityCodeSelection(const TextList& items, int idCodeType,
                                                 int idCodeNumber) {
    if (items.empty()) {
        return std::nullopt;
    }
    const std::string wanted =
        idCodeType == kIdCodeDtmf ? DtmfCodeItem(idCodeNumber) : std::to_string(idCodeNumber);
    const auto it = std::find(items.begin(), items.end(), wanted);
    return it == items.end() ? 0 : static_cast<std::size_t>(it - items.begin());
}

// Inverse of the item naming: "M5" gives 4 and "3" gives 3; no item or an empty one gives 0.
std::uint8_t IdCodeNumberOf(int codeTypePosition, const std::optional<std::string>& shownItem) {
    if (!shownItem || shownItem->empty()) {
        return 0;
    }
    std::int32_t number = -1;
    if (codeTypePosition == kIdCodeDtmf) {
        // substr(1) drops the leading "M"; an unreadable rest reads as 0 and so becomes -1, which
        // stores 0.
        number = NumberOrDefault(std::string_view(*shownItem).substr(1), 0) - 1;
    } else if (codeTypePosition == kIdCodeFiveTone) {
        number = NumberOrDefault(*shownItem, -1);
    }
    // The lists only hold valid code names; anything else stores the first code.
    return number >= 0 && number <= 255 ? static_cast<std::uint8_t>(number) : 0;
}

// Alarm time is enabled only at alarm type position 0, the identity code and times only away from
// it; the emergency channel only at channel selection position 0.
AlertControlStates AlertEnabling(int alarmTypePosition, int channelSelectionPosition,
                                 bool loneWorkerTicked) {
    AlertControlStates states;
    states.alarmTime = alarmTypePosition == 0;
    states.identityAndTimes = !states.alarmTime;
    states.emergencyChannel = channelSelectionPosition == 0;
    states.loneWorkerTimes = loneWorkerTicked;
    return states;
}

AlertSettings AlertSettingsAsShown(const AlertSettings& stored, const ChannelTable& table,
                                   const IdentityCodeSources& sources) {
    AlertSettings result = stored;
    result.alarmType = ValueOrFirst(stored.alarmType, 0, kAlarmTypeCount - 1);
    result.idCodeType = ValueOrFirst(stored.idCodeType, 0, kIdCodeTypeCount - 1);
    // The code list follows the stored type, the type list what it can show; an unknown type
    // shows position 0 and so stores no code.
    const TextList codes = IdentityCodeItems(stored.idCodeType, sources);
    const auto selection = IdentityCodeSelection(codes, stored.idCodeType, stored.idCodeNumber);
    result.idCodeNumber =
        IdCodeNumberOf(result.idCodeType,
                       selection ? std::optional<std::string>(codes[*selection]) : std::nullopt);
    result.alarmTime = ValueOrFirst(stored.alarmTime, kAlarmSecondsFirst, kAlarmSecondsLast);
    result.txTime = ValueOrFirst(stored.txTime, kAlarmSecondsFirst, kAlarmSecondsLast);
    result.rxTime = ValueOrFirst(stored.rxTime, kAlarmSecondsFirst, kAlarmSecondsLast);
    result.channelSelection = ValueOrFirst(stored.channelSelection, 0, kChannelSelectionCount - 1);
    // The emergency channel is rewritten as a reference to the channel number the list would show.
    result.emergencyChannel =
        ChannelReferenceOf(ShownChannelNumber(table, stored.emergencyChannel));
    // Any value other than 1 becomes 0.
    result.autoDetectMode = stored.autoDetectMode == 1 ? 1 : 0;
    result.preAlertTime = ValueOrFirst(stored.preAlertTime, kPreAlertFirst, kPreAlertLast);
    result.loneWorkerTime = ValueOrFirst(stored.loneWorkerTime, kLoneWorkerFirst, kLoneWorkerLast);
    return result;
}

// Records of any other identity code type are left as they are.
void RepointFiveToneIdCode(AlertSettings& settings, std::span<const bool> fiveToneCodeInUse) {
    if (settings.idCodeType != kIdCodeFiveTone) {
        return;
    }
    // The flags are cut to the radio's 5-Tone code count before FirstUsableEntry picks the code
    // from the stored number.
    const auto codes =
        fiveToneCodeInUse.first(UsableCount(fiveToneCodeInUse, kAlertFiveToneCodeCount));
    settings.idCodeNumber = static_cast<std::uint8_t>(
        FirstUsableEntry(codes, settings.idCodeNumber, [](bool inUse) { return inUse; }));
}

void ResolveAlertChannelRefs(AlertSettings& settings, const ChannelTable& table) {
    settings.emergencyChannel = ResolveChannelReference(table, settings.emergencyChannel);
}

} // namespace kpt740
