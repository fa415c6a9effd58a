#pragma once

#include "text/BuiltInText.h"

// The texts of the main window's desktop conveniences: the status bar and the recent files.
namespace kpt740::builtin {

inline constexpr BuiltInText kStatusModified{"Modified", "已修改", "已修改"};
inline constexpr BuiltInText kStatusUntitled{"Untitled", "未命名", "未命名"};
inline constexpr BuiltInText kStatusNoPort{"No port", "无串口", "無序列埠"};
inline constexpr BuiltInText kStatusPortTip{"The port Read and Write use", "读写使用的串口",
                                            "讀寫使用的序列埠"};
inline constexpr BuiltInText kRecentFiles{"Recent &Files", "最近的文件(&F)", "最近的檔案(&F)"};
inline constexpr BuiltInText kClearRecentFiles{"&Clear List", "清除列表(&C)", "清除清單(&C)"};
inline constexpr BuiltInText kNoRecentFiles{"(none)", "（无）", "（無）"};
inline constexpr BuiltInText kRecentFileGone{
    "This file no longer exists; it is taken off the list.", "该文件已不存在，已从列表中移除。",
    "該檔案已不存在，已從清單中移除。"};

// The About box and the System Information window.
inline constexpr BuiltInText kAboutTitle{"About KPT740", "关于 KPT740", "關於 KPT740"};
inline constexpr BuiltInText kSystemInfoButton{"&System Info…", "系统信息(&S)…", "系統資訊(&S)…"};
inline constexpr BuiltInText kSystemInfoTitle{"System Information", "系统信息", "系統資訊"};
inline constexpr BuiltInText kCopyButton{"&Copy", "复制(&C)", "複製(&C)"};

} // namespace kpt740::builtin
