#pragma once

#include "core/Messages.h"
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
inline constexpr BuiltInText kFileError{"file error.", "文件错误。", "檔案錯誤。"};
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

// Start-up: one language only by design.
inline constexpr const char* kUnknownSystem = "Unknown SYSTEM!";

} // namespace kpt740::builtin
