#pragma once

#include "core/Messages.h"
#include "files/FileFaultTexts.h"
#include "text/BuiltInText.h"

// The texts the program carries itself, in English, Simplified Chinese and Traditional Chinese,
// chosen by the language index each time they are shown (the language files hold the rest).
namespace kpt740::builtin {

// Button captions of the dialogs that do not take them from the language files.
inline constexpr BuiltInText kCloseButton{"&Close", "关闭(&C)", "關閉(&C)"};
inline constexpr BuiltInText kPrintButton{"&Print", "打印(&P)", "列印(&P)"};
inline constexpr BuiltInText kHelpButton{"&Help", "帮助(&H)", "說明(&H)"};

// Model Type dialog: changing the band.
inline constexpr BuiltInText kBandChangeWarning{"Frequency data will be cleared.",
                                                "频率数据将被清除。", "頻率資料將被清除。"};
inline constexpr BuiltInText kWarningCaption{"Warning", "警告", "警告"};

// (The messages of the radio link live with the link, in link/LinkMessages.h; the embedded
// message's captions, the check-box states and the report's captions in text/BuiltInText.h.)

// Files.
inline constexpr BuiltInText kClearAll{"All data will be cleared.", "所有数据将被清空。",
                                       "所有資料將被清空。"};
inline constexpr BuiltInText kOverwrite{"file will be Overwrite,Continue?",
                                        "文件将被覆盖，是否继续？", "檔案將被覆蓋，是否繼續？"};
inline constexpr BuiltInText kFileModified{"File has been modify,save it now?",
                                           "当前文件已被修改，是否现在保存？",
                                           "目前檔案已被修改，是否現在儲存？"};
inline constexpr BuiltInText kDataFile{"Data File", "数据文件", "資料檔案"};

// Printing: the print-item dialog.
inline constexpr BuiltInText kSelectAll{"Select &All", "选择所有(&A)", "選擇所有(&A)"};
inline constexpr BuiltInText kClearAllItems{"&Clear All", "清除所有(&C)", "清除所有(&C)"};
inline constexpr BuiltInText kPrinterSetup{"&Set", "设置(&S)", "設定(&S)"};
inline constexpr BuiltInText kPrintOk{"&OK", "确定(&O)", "確定(&O)"};
inline constexpr BuiltInText kPrintCancel{"&Cancel", "取消(&C)", "取消(&C)"};
inline constexpr BuiltInText kSelectPrintItems{"Please select printing items.", "请选择打印项目。",
                                               "請選擇列印項目。"};

// The channel grid's context menu and its refusals.
inline constexpr BuiltInText kGridEdit{"&Edit...", "编辑(&E)...", "編輯(&E)..."};
inline constexpr BuiltInText kGridCopy{"&Copy", "复制(&C)", "複製(&C)"};
inline constexpr BuiltInText kGridCut{"Cu&t", "剪切(&T)", "剪下(&T)"};
inline constexpr BuiltInText kGridPaste{"&Paste", "粘贴(&P)", "貼上(&P)"};
inline constexpr BuiltInText kGridDelete{"&Delete", "删除(&D)", "刪除(&D)"};
inline constexpr BuiltInText kDeleteChannelQuestion{"Delete channel %1?", "删除信道 %1？",
                                                    "刪除頻道 %1？"};
inline constexpr BuiltInText kVfoStays{"The VFO cannot be cut or deleted.",
                                       "VFO 不能被剪切或删除。", "VFO 不能被剪下或刪除。"};

// The undo history: the menu words and the names of the edits.
inline constexpr BuiltInText kUndo{"&Undo", "撤销(&U)", "復原(&U)"};
inline constexpr BuiltInText kRedo{"&Redo", "重做(&R)", "重做(&R)"};
inline constexpr BuiltInText kEditChannelEdit{"Edit channel %1", "编辑信道 %1", "編輯頻道 %1"};
inline constexpr BuiltInText kEditCutChannel{"Cut channel %1", "剪切信道 %1", "剪下頻道 %1"};
inline constexpr BuiltInText kEditPasteChannel{"Paste channel %1", "粘贴信道 %1", "貼上頻道 %1"};
inline constexpr BuiltInText kEditDeleteChannel{"Delete channel %1", "删除信道 %1", "刪除頻道 %1"};
inline constexpr BuiltInText kEditOption{"Edit optional features", "编辑可选功能", "編輯可選功能"};
inline constexpr BuiltInText kEditDtmf{"Edit DTMF", "编辑 DTMF", "編輯 DTMF"};
inline constexpr BuiltInText kEditTwoTone{"Edit 2-Tone", "编辑两音", "編輯兩音"};
inline constexpr BuiltInText kEditFiveTone{"Edit 5-Tone", "编辑五音", "編輯五音"};
inline constexpr BuiltInText kEditScan{"Edit scan", "编辑扫描", "編輯掃描"};
inline constexpr BuiltInText kEditAlert{"Edit alert", "编辑报警", "編輯警報"};
inline constexpr BuiltInText kEditBook{"Edit communication book", "编辑通讯录", "編輯通訊錄"};
inline constexpr BuiltInText kEditImportBook{"Import communication book", "导入通讯录",
                                             "匯入通訊錄"};
inline constexpr BuiltInText kEditChangeBand{"Change band", "更改频段", "變更頻段"};
inline constexpr BuiltInText kEditReadRadio{"Read from radio", "从电台读取", "從電台讀取"};
inline constexpr BuiltInText kEditRepair{"Repair values", "修复数值", "修復數值"};
// Start-up: one language only by design.
inline constexpr const char* kUnknownSystem = "Unknown SYSTEM!";

// ---- Text boxes: what OK refuses (appended together; keep new texts below this line) ----
// %1 names the box (its label, or the grid column and entry), %2 is what it holds.
inline constexpr BuiltInText kNotAFrequency{
    "%1: \"%2\" is not a frequency.", "%1：“%2”不是有效的频率。", "%1：「%2」不是有效的頻率。"};
// %3 names the characters the box takes, %4 how many it holds.
inline constexpr BuiltInText kBoxValueRefused{
    "%1: \"%2\" cannot be written to the radio.\nIt takes %3, at most %4 of them.",
    "%1：“%2”无法写入对讲机。\n只能填写%3，最多 %4 个。",
    "%1：「%2」無法寫入對講機。\n只能填寫%3，最多 %4 個。"};
inline constexpr BuiltInText kTakesDigits{"the digits 0-9", "数字 0-9", "數字 0-9"};
inline constexpr BuiltInText kTakesDtmfDigits{"the DTMF digits 0-9, A-D, * and #",
                                              "DTMF 数字 0-9、A-D、* 和 #",
                                              "DTMF 數字 0-9、A-D、* 和 #"};
inline constexpr BuiltInText kTakesHexDigits{"the digits 0-9 and A-F", "数字 0-9 和 A-F",
                                             "數字 0-9 和 A-F"};
// The 5-Tone code list in a refusal: %1 the column, %2 the entry number.
inline constexpr BuiltInText kCodeListCell{"5-Tone code list, %1 %2", "5Tone 编码表，%1 %2",
                                           "5Tone 編碼表，%1 %2"};
// Repairs of what a read, an open or a book import brought in (app/RepairReport).
inline constexpr BuiltInText kRadioRepaired{
    "The radio's memory held values that cannot be written back. They were repaired:",
    "对讲机存储器中有无法写回的数值，已修复：", "對講機記憶體中有無法寫回的數值，已修復："};
inline constexpr BuiltInText kFileNeedsRepair{"This file holds values that cannot be written to a "
                                              "radio:",
                                              "此文件中有无法写入对讲机的数值：",
                                              "此檔案中有無法寫入對講機的數值："};
inline constexpr BuiltInText kRepairQuestion{
    "Repair them? OK repairs them; Cancel leaves everything as it was.",
    "是否修复？“确定”修复，“取消”保持原状。", "是否修復？「確定」修復，「取消」保持原狀。"};

} // namespace kpt740::builtin
