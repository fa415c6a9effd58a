#pragma once

#include "text/BuiltInText.h"

// The texts of exchanging channels with CSV files and of writing several radios at once.
namespace kpt740::builtin {

// The menu items.
inline constexpr BuiltInText kMenuExportChannels{"&Export Channels", "导出信道(&E)",
                                                 "匯出頻道(&E)"};
inline constexpr BuiltInText kMenuImportChannels{"&Import Channels", "导入信道(&I)",
                                                 "匯入頻道(&I)"};
inline constexpr BuiltInText kMenuWriteFleet{"Write to &Several Radios", "写入多台对讲机(&S)",
                                             "寫入多台對講機(&S)"};

// Channel CSV files.
inline constexpr BuiltInText kCsvFile{"CSV File", "CSV 文件", "CSV 檔案"};
inline constexpr BuiltInText kExportChannelsTitle{"Export Channels", "导出信道", "匯出頻道"};
inline constexpr BuiltInText kImportChannelsTitle{"Import Channels", "导入信道", "匯入頻道"};
// %1 the number of channels, %2 the file.
inline constexpr BuiltInText kChannelsExported{
    "%1 channels exported to %2.", "已导出 %1 个信道到 %2。", "已匯出 %1 個頻道到 %2。"};
// %1 the number of channels.
inline constexpr BuiltInText kChannelsImported{"%1 channels imported.", "已导入 %1 个信道。",
                                               "已匯入 %1 個頻道。"};
// %1 the file; the reasons follow, one a line.
inline constexpr BuiltInText kNothingToImport{
    "No channel of %1 can be imported:", "%1 中没有可导入的信道：", "%1 中沒有可匯入的頻道："};
// %1 the rows refused, %2 the rows read, %3 the file; the rows follow, one a line.
inline constexpr BuiltInText kRowsRefused{
    "%1 of the %2 rows of %3 cannot be imported:", "%3 的 %2 行中有 %1 行无法导入：",
    "%3 的 %2 列中有 %1 列無法匯入："};
// %1 the rows that can be imported.
inline constexpr BuiltInText kImportTheRest{"Import the other %1 rows?", "是否导入其余 %1 行？",
                                            "是否匯入其餘 %1 列？"};
// %1 the number of channels; the changes follow, one a line.
inline constexpr BuiltInText kImportedWithChanges{
    "%1 channels imported, with these changes:", "已导入 %1 个信道，有以下改动：",
    "已匯入 %1 個頻道，有以下變更："};
// After the first lines of a long list; %1 the lines left out.
inline constexpr BuiltInText kMoreLines{"... and %1 more", "……另有 %1 条", "……另有 %1 條"};

// The dialog that writes several radios.
inline constexpr BuiltInText kFleetTitle{"Write to Several Radios", "写入多台对讲机",
                                         "寫入多台對講機"};
inline constexpr BuiltInText kFleetIntro{
    "Tick the ports of the radios to write. Each radio gets the open configuration.",
    "勾选要写入的对讲机所在的端口。每台对讲机都写入当前打开的配置。",
    "勾選要寫入的對講機所在的連接埠。每台對講機都寫入目前開啟的配置。"};
inline constexpr BuiltInText kFleetNoPorts{"No port is listed.", "没有可用的端口。",
                                           "沒有可用的連接埠。"};
inline constexpr BuiltInText kFleetWrite{"&Write", "写入(&W)", "寫入(&W)"};
inline constexpr BuiltInText kFleetStop{"&Stop", "停止(&S)", "停止(&S)"};
inline constexpr BuiltInText kFleetRetry{"&Retry Failed", "重试失败的(&R)", "重試失敗的(&R)"};
inline constexpr BuiltInText kFleetCopy{"&Copy Summary", "复制摘要(&C)", "複製摘要(&C)"};
inline constexpr BuiltInText kFleetClose{"Close", "关闭", "關閉"};
// %1 radios that succeeded, %2 radios written in the last run.
inline constexpr BuiltInText kFleetTally{"%1 of %2 radios written.", "%2 台对讲机中已写入 %1 台。",
                                         "%2 台對講機中已寫入 %1 台。"};
inline constexpr BuiltInText kFleetNothingTicked{"Tick at least one port.", "请至少勾选一个端口。",
                                                 "請至少勾選一個連接埠。"};

} // namespace kpt740::builtin
