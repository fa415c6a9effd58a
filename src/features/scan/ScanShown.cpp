/*
 * Builds the caption and value texts the scan dialog shows for a stored scan record, without
 * opening the dialog. The record is copied, given the load-time repair, and each stored value is
 * turned into a list position and then into that list's item text. Captions come from the language
 * text, and the built-in design caption is used wherever the lookup comes back empty. The revert
 * channel's text depends on the priority mode, so the priority position is worked out first.
 */
#include "features/scan/ScanShown.h"

#include "core/ChannelReferences.h"
#include "features/scan/ScanRules.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

namespace kpt740 {

namespace {

// Captions of the design, shown where the language file has no text.
std::string TextOr(const LanguageText& text, int id, const char* design) {
    // An empty result counts as no text, so the design caption passed in is returned instead.
    std::string value = text.other(id);
    return value.empty() ? std::string(design) : value;
}

std::string ChannelShown(const ChannelTable& channels, int reference) {
    // When ShownChannelNumber gives no number for the reference, the row's value is an empty
    // string.
    const std::optional<int> shown = ShownChannelNumber(channels, reference);
    return shown ? std::to_string(*shown) : std::string{};
}

} // namespace

std::string ScanShownTitle(const LanguageText& text) {
    return text.other(scan_text::kCaption);
}

std::vector<ShownRow> ScanShownRows(const ScanSettings& stored, const ChannelTable& channels,
                                    const LanguageText& text) {
    using namespace scan_text;
    const OtherTextLookup other = [&text](int id) { return text.other(id); };
    // What loading shows: the entry tone repaired, every list at its stored position or its
    // first item.
    ScanSettings settings = stored;
    // The repair runs on the local copy, so the caller's `stored` record is left unchanged.
    RepairScanOnLoad(settings);
    // The priority position is taken with offset 0 and bounded by kPriorityModeCount; it also
    // decides which revert items are offered.
    const int priority = ListPositionOf(settings.priorityMode, 0, kPriorityModeCount);
    std::string revert;
    // With no selection for this priority and stored channel, `revert` stays empty. Otherwise the
    // selection is a position in the offered list, and the offered value there indexes the full
    // list: selection 1 takes offered[1] and shows the full list's item at that index. `.at`
    // throws if the selection is beyond the offered list.
    if (const auto selection = RevertSelection(priority, settings.revertChannel)) {
        const TextList full = FullRevertItems(other);
        const std::vector<std::uint8_t> offered = InitRevertList(priority);
        revert = ListItemAt(full, offered.at(*selection));
    }
    // Each list row maps its stored value through ListPositionOf with the row's offset, bounded by
    // the list's own size, then reads the item at that position.
    const auto at = [](const TextList& list, int value, int offset) {
        return ListItemAt(list, ListPositionOf(value, offset, static_cast<int>(list.size())));
    };
    std::vector<ShownRow> rows;
    rows.push_back(
        {TextOr(text, kScanModeLabel, "扫描模式"), at(ScanModeItems(other), settings.scanMode, 0)});
    rows.push_back({TextOr(text, kPriorityLabel, "优先信道"),
                    at(PriorityItems(other), settings.priorityMode, 0)});
    rows.push_back({TextOr(text, kPriorityChannel1Label, "优先信道1 组/信道"),
                    ChannelShown(channels, settings.priority1Channel)});
    rows.push_back({TextOr(text, kPriorityChannel2Label, "优先信道2 组/信道"),
                    ChannelShown(channels, settings.priority2Channel)});
    rows.push_back({TextOr(text, kRevertLabel, "返回信道"), revert});
    rows.push_back({TextOr(text, kLookBackTimeALabel, "回扫时间A(秒)"),
                    at(LookBackTimeItems(), settings.lookBackTimeA, kLookBackTimeOffset)});
    rows.push_back({TextOr(text, kLookBackTimeBLabel, "回扫时间B(秒)"),
                    at(LookBackTimeItems(), settings.lookBackTimeB, kLookBackTimeOffset)});
    rows.push_back({TextOr(text, kRxResumeDelayLabel, "扫描接收恢复延迟时间(秒)"),
                    at(ResumeDelayItems(), settings.rxResumeDelay, kResumeDelayOffset)});
    rows.push_back({TextOr(text, kTxResumeDelayLabel, "扫描发射恢复延迟时间(秒)"),
                    at(ResumeDelayItems(), settings.txResumeDelay, kResumeDelayOffset)});
    // Only a stored value of exactly 1 shows the On text; every other value shows Off.
    rows.push_back({TextOr(text, kScanEntryToneLabel, "扫描进入提示音"),
                    text.builtIn(settings.scanEntryTone == 1 ? builtin::kOn : builtin::kOff)});
    rows.push_back(
        {TextOr(text, kScanTypeLabel, "扫描类型"), at(ScanTypeItems(other), settings.scanType, 0)});
    rows.push_back({TextOr(text, kWaitTimeLabel, "等待时间(毫秒)"),
                    at(WaitTimeItems(), settings.waitTime, kWaitTimeOffset)});
    return rows;
}

} // namespace kpt740
