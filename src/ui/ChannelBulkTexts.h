/*
 * Holds the three-language texts of the channel grid's bulk edits: the menu captions, the delete
 * confirmation, the names in the undo history, the reasons an edit was refused, and the set-field
 * and fill dialogs. Each entry gives English, then Simplified Chinese, then Traditional Chinese.
 * The numbered %n markers are filled by QString::arg, as EditHistory::nameOf does with channel
 * counts and field names.
 */
#pragma once

#include "core/Messages.h"

// The built-in texts of the channel grid's bulk edits (see BuiltInTexts.h): the commands, their
// dialogs, the names the undo history gives them and why an edit was refused.
namespace kpt740::builtin {

// Commands of the grid's context menu and the Edit menu.
inline constexpr BuiltInText kBulkDeleteRows{"&Delete %1 Channels", "删除 %1 个信道(&D)",
                                             "刪除 %1 個頻道(&D)"};
// & marks each caption's access key, and the Chinese texts repeat the same letter in parentheses,
// so Move Down keeps W as its key in all three languages.
inline constexpr BuiltInText kBulkMoveUp{"Move &Up", "上移(&U)", "上移(&U)"};
inline constexpr BuiltInText kBulkMoveDown{"Move Do&wn", "下移(&W)", "下移(&W)"};
inline constexpr BuiltInText kBulkInsertSlot{"&Insert Free Slot", "插入空位(&I)", "插入空位(&I)"};
inline constexpr BuiltInText kBulkSortByFrequency{"Sort by &Frequency", "按频率排序(&F)",
                                                  "按頻率排序(&F)"};
inline constexpr BuiltInText kBulkSortByName{"Sort by &Name", "按名称排序(&N)", "按名稱排序(&N)"};
// The trailing ellipsis marks a command that opens a dialog before it acts, as Set Field and Fill
// both do.
inline constexpr BuiltInText kBulkSetField{"&Set Field...", "批量设置(&S)...", "批次設定(&S)..."};
inline constexpr BuiltInText kBulkFill{"Fi&ll Channels...", "填充信道(&L)...", "填入頻道(&L)..."};
inline constexpr BuiltInText kBulkDeleteSelected{"&Delete Selected Channels", "删除所选信道(&D)",
                                                 "刪除所選頻道(&D)"};
// %1 is the number of channels to delete; for example, 3 gives "Delete 3 channels?".
inline constexpr BuiltInText kBulkDeleteQuestion{"Delete %1 channels?", "删除 %1 个信道？",
                                                 "刪除 %1 個頻道？"};

// The names of the edits in the undo history.
inline constexpr BuiltInText kEditDeleteChannels{"Delete %1 channels", "删除 %1 个信道",
                                                 "刪除 %1 個頻道"};
// These have no placeholder: nameOf passes neither a channel nor a count for moves.
inline constexpr BuiltInText kEditMoveChannelsUp{"Move channels up", "上移信道", "上移頻道"};
inline constexpr BuiltInText kEditMoveChannelsDown{"Move channels down", "下移信道", "下移頻道"};
// %1 is the channel as ChannelLabel writes it, so it can read 0-199, PA, PB or VFO.
inline constexpr BuiltInText kEditInsertFreeSlot{"Insert free slot at channel %1",
                                                 "在信道 %1 处插入空位", "在頻道 %1 處插入空位"};
inline constexpr BuiltInText kEditSortByFrequency{"Sort %1 channels by frequency",
                                                  "按频率排序 %1 个信道", "按頻率排序 %1 個頻道"};
inline constexpr BuiltInText kEditSortByName{"Sort %1 channels by name", "按名称排序 %1 个信道",
                                             "按名稱排序 %1 個頻道"};
// %1 the field, %2 how many channels.
inline constexpr BuiltInText kEditSetField{"Set %1 on %2 channels", "设置 %2 个信道的%1",
                                           "設定 %2 個頻道的%1"};
// %1 is the number of channels the fill made.
inline constexpr BuiltInText kEditFillChannels{"Fill %1 channels", "填充 %1 个信道",
                                               "填入 %1 個頻道"};
// The fields as an edit's name gives them.
inline constexpr BuiltInText kFieldPower{"power", "发射功率", "發射功率"};
// Each field name fills %1 of kEditSetField through FieldNameText, and is lower case because it
// sits mid-sentence; for example, bandwidth on 4 channels gives "Set bandwidth on 4 channels". The
// Chinese texts put the count %2 first, and arg's numbering keeps both values in their places.
inline constexpr BuiltInText kFieldBandwidth{"bandwidth", "带宽", "頻寬"};
inline constexpr BuiltInText kFieldStep{"step", "步进", "步進"};
inline constexpr BuiltInText kFieldDecodeTone{"decode tone", "解码亚音", "解碼亞音"};
inline constexpr BuiltInText kFieldEncodeTone{"encode tone", "编码亚音", "編碼亞音"};
inline constexpr BuiltInText kFieldScanSkip{"scan skip", "扫描跳过", "掃描跳過"};
inline constexpr BuiltInText kFieldSignalling{"signalling", "信令", "信令"};

// Why a bulk edit did nothing.
inline constexpr BuiltInText kBulkNoChannels{"The selected rows hold no channel.",
                                             "所选行中没有信道。", "所選列中沒有頻道。"};
// The range 0-199 and the names PA, PB and VFO are written into these texts rather than taken from
// the channel model, so the texts must change if the model does.
inline constexpr BuiltInText kBulkNotMemory{
    "Only channels 0-199 can be moved; PA, PB and the VFO keep their rows.",
    "只能移动信道 0-199；PA、PB 和 VFO 保持原位。", "只能移動頻道 0-199；PA、PB 和 VFO 保持原位。"};
inline constexpr BuiltInText kBulkAtFirst{"The selection already starts at channel 0.",
                                          "所选内容已从信道 0 开始。", "所選內容已從頻道 0 開始。"};
inline constexpr BuiltInText kBulkAtLast{"The selection already ends at channel 199.",
                                         "所选内容已到信道 199 为止。",
                                         "所選內容已到頻道 199 為止。"};
// %1 is the channel label of the row that was asked to take a free slot.
inline constexpr BuiltInText kBulkSlotFree{"Channel %1 is free already.", "信道 %1 已经是空位。",
                                           "頻道 %1 已經是空位。"};
inline constexpr BuiltInText kBulkNoFreeSlot{
    "No free channel from %1 to 199: nothing can move down to make room.",
    "信道 %1 至 199 之间没有空位，无法下移腾出位置。",
    "頻道 %1 至 199 之間沒有空位，無法下移騰出位置。"};
inline constexpr BuiltInText kBulkValueNotOffered{"That value is not offered here.",
                                                  "此处不提供该数值。", "此處不提供該數值。"};
inline constexpr BuiltInText kBulkInOrder{"The channels are in that order already.",
                                          "信道已是该顺序。", "頻道已是該順序。"};
inline constexpr BuiltInText kBulkUnchanged{"The selected channels hold that value already.",
                                            "所选信道已是该值。", "所選頻道已是該值。"};

// The set-field dialog.
inline constexpr BuiltInText kSetFieldTitle{"Set Field on %1 Channels", "批量设置 %1 个信道",
                                            "批次設定 %1 個頻道"};
// These label the set-field dialog's two boxes: the field that is picked and the value given to
// every selected channel.
inline constexpr BuiltInText kSetFieldField{"Field", "项目", "項目"};
inline constexpr BuiltInText kSetFieldValue{"Value", "数值", "數值"};

// The fill dialog. %1 of the refusals is the start frequency, %2 and %3 the band's limits.
inline constexpr BuiltInText kFillTitle{"Fill Channels", "填充信道", "填入頻道"};
inline constexpr BuiltInText kFillFirstChannel{"First channel", "起始信道", "起始頻道"};
inline constexpr BuiltInText kFillCount{"Number of channels", "信道数量", "頻道數量"};
inline constexpr BuiltInText kFillStart{"Start frequency (MHz)", "起始频率(MHz)", "起始頻率(MHz)"};
inline constexpr BuiltInText kFillStep{"Spacing", "间隔", "間隔"};
inline constexpr BuiltInText kFillOutsideBand{
    "Start frequency: %1 MHz is outside the receive band %2-%3 MHz.",
    "起始频率：%1 MHz 超出接收频段 %2-%3 MHz。", "起始頻率：%1 MHz 超出接收頻段 %2-%3 MHz。"};
// %1 is the box's text as typed, in quotes, so an empty or garbled entry still shows.
inline constexpr BuiltInText kFillBadFirst{"First channel: \"%1\" is not a channel from 0 to 199.",
                                           "起始信道：“%1”不是 0 至 199 之间的信道。",
                                           "起始頻道：「%1」不是 0 至 199 之間的頻道。"};
// %1 the count the box holds, %2 the largest count the fill takes.
inline constexpr BuiltInText kFillBadCount{
    "Number of channels: \"%1\" is not a count from 1 to %2.",
    "信道数量：“%1”不是 1 至 %2 之间的数目。", "頻道數量：「%1」不是 1 至 %2 之間的數目。"};
// %1 is the first channel asked for; for example, 190 when channels 190-199 are all taken.
inline constexpr BuiltInText kFillNoRoom{"There is no free channel from channel %1 to 199.",
                                         "从信道 %1 到 199 没有空位。",
                                         "從頻道 %1 到 199 沒有空位。"};
// %1 made, %2 asked for; %3 the band's upper limit.
inline constexpr BuiltInText kFillBandEnd{
    "%1 of %2 channels were made: the receive band ends at %3 MHz.",
    "已建立 %2 个信道中的 %1 个：接收频段止于 %3 MHz。",
    "已建立 %2 個頻道中的 %1 個：接收頻段止於 %3 MHz。"};
// These report partial success: for example, asking for 10 channels with 4 free ones left gives "4
// of 10 channels were made". The Chinese texts put %2 before %1, and arg's numbering keeps each
// value in place.
inline constexpr BuiltInText kFillRowsEnd{
    "%1 of %2 channels were made: no free channel is left up to channel 199.",
    "已建立 %2 个信道中的 %1 个：到信道 199 为止已无空位。",
    "已建立 %2 個頻道中的 %1 個：到頻道 199 為止已無空位。"};

} // namespace kpt740::builtin
