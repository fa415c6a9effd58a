/*
 * Works out, without widgets, the label and value the alert dialog shows for each row of a record.
 * It rebuilds the DTMF digit flags and 5-Tone in-use flags from their settings, then picks each
 * value from the same lists AlertRules builds, by position or by matching text. Labels come from
 * the language text, with design text when the language has none.
 */
#include "features/alert/AlertShown.h"

#include "core/ChannelReferences.h"
#include "features/alert/AlertRules.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

#include <array>

namespace kpt740 {

namespace {

std::string TextOr(const LanguageText& text, int id, const char* design) {
    // An empty language entry falls back to the design text.
    std::string value = text.other(id);
    return value.empty() ? std::string(design) : value;
}

// The item naming `number` in decimal, else the first item (none for an empty list).
std::string ItemNaming(const TextList& items, int number) {
    // Matches by text rather than position, for lists that do not start at 0.
    return ListItemMatching(items, std::to_string(number));
}

} // namespace

std::string AlertShownTitle(const LanguageText& text) {
    return text.other(alert_text::kCaption);
}

std::vector<ShownRow> AlertShownRows(const AlertSettings& settings, const ChannelTable& channels,
                                     const DtmfSettings& dtmf, const FiveToneSettings& fiveTone,
                                     const LanguageText& text) {
    // Flags start false, so codes beyond the source's list count as having no digits, and source
    // codes past the radio's count are ignored.
    std::array<bool, kAlertDtmfCodeCount> dtmfCodeHasDigits{};
    for (std::size_t i = 0; i < dtmfCodeHasDigits.size() && i < dtmf.codes.size(); ++i) {
        // A code counts as having digits when its length is above zero.
        dtmfCodeHasDigits[i] = dtmf.codes[i].length > 0;
    }
    std::array<bool, kAlertFiveToneCodeCount> fiveToneCodeInUse{};
    for (std::size_t j = 0; j < fiveToneCodeInUse.size() && j < fiveTone.codes.size(); ++j) {
        fiveToneCodeInUse[j] = FiveToneCodeInUse(fiveTone.codes[j]);
    }
    // Wraps text.other so the AlertRules list builders can take label texts by id.
    const AlertTextLookup lookup = [&text](int id) { return text.other(id); };
    // The list starts at kAlarmSecondsFirst, so a stored time sits at position time minus
    // kAlarmSecondsFirst.
    const TextList seconds = NumberItems(kAlarmSecondsFirst, kAlarmSecondsLast);
    // The identity codes follow the stored type even when the type list cannot show it.
    const TextList codes =
        IdentityCodeItems(settings.idCodeType, {dtmfCodeHasDigits, fiveToneCodeInUse});
    const auto code = IdentityCodeSelection(codes, settings.idCodeType, settings.idCodeNumber);
    const auto channel = ShownChannelNumber(channels, settings.emergencyChannel);
    const TextList channelItems = MemoryChannelItems(channels);
    // Empty when no channel is shown or the shown number is not one of the memory channel items,
    // compared as decimal text.
    const auto channelItem = [&]() -> std::string {
        if (channel) {
            for (const std::string& item : channelItems) {
                if (item == std::to_string(*channel)) {
                    return item;
                }
            }
        }
        return {};
    };

    using namespace alert_text;
    std::vector<ShownRow> rows;
    rows.push_back({TextOr(text, kAlarmTypeLabel, "紧急报警"),
                    ListItemAt(AlarmTypeItems(lookup), settings.alarmType)});
    rows.push_back({TextOr(text, kIdCodeTypeLabel, "紧急识别码类型选择"),
                    ListItemAt(IdCodeTypeItems(lookup), settings.idCodeType)});
    // Empty when no code list is offered, as for no identity code type.
    rows.push_back({TextOr(text, kIdCodeLabel, "紧急识别码组数"), code ? codes[*code] : ""});
    rows.push_back({TextOr(text, kAlarmTimeLabel, "报警时间(秒)"),
                    ListItemAt(seconds, settings.alarmTime - kAlarmSecondsFirst)});
    rows.push_back({TextOr(text, kTxTimeLabel, "发射时间(秒)"),
                    ListItemAt(seconds, settings.txTime - kAlarmSecondsFirst)});
    rows.push_back({TextOr(text, kRxTimeLabel, "接收时间(秒)"),
                    ListItemAt(seconds, settings.rxTime - kAlarmSecondsFirst)});
    rows.push_back({TextOr(text, kChannelSelectionLabel, "信道选择"),
                    ListItemAt(ChannelSelectionItems(lookup), settings.channelSelection)});
    rows.push_back({TextOr(text, kEmergencyChannelLabel, "紧急信道"), channelItem()});
    rows.push_back(
        {TextOr(text, kCyclesLabel, "周期"), ListItemAt(CyclesItems(lookup), settings.cycles)});
    rows.push_back({TextOr(text, kAutoDetectLabel, "自动检测模式"),
                    text.builtIn(settings.autoDetectMode == 1 ? builtin::kOn : builtin::kOff)});
    rows.push_back({TextOr(text, kPreAlertTimeLabel, "预提醒时间(秒)"),
                    ItemNaming(NumberItems(kPreAlertFirst, kPreAlertLast), settings.preAlertTime)});
    rows.push_back(
        {TextOr(text, kLoneWorkerTimeLabel, "单独工作有效时间(秒)"),
         ItemNaming(NumberItems(kLoneWorkerFirst, kLoneWorkerLast), settings.loneWorkerTime)});
    return rows;
}

} // namespace kpt740
