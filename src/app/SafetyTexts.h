/*
 * Declares the built-in texts of the backup, compare and verify features; each holds the English,
 * Simplified Chinese and Traditional Chinese form, in that order, and %1 and %2 mark the places
 * filled in at run time.
 */
#pragma once

#include "text/BuiltInText.h"

// The texts of the program's safety nets: the backups of what was read, the differences shown
// before a write and the check after it.
namespace kpt740::builtin {

inline constexpr BuiltInText kBackupKept{"Backup kept: %1", "已保存备份：%1", "已儲存備份：%1"};
// The ampersand marks the mnemonic letter, and the Chinese forms repeat the same letter in
// brackets after the text, so the shortcut key is the same in every language.
inline constexpr BuiltInText kVerifyAfterWrite{"&Verify after Write", "写入后校验(&V)",
                                               "寫入後校驗(&V)"};
inline constexpr BuiltInText kBackupsCommand{"&Backups", "备份(&B)", "備份(&B)"};
// %1 names what the write is compared with and sits mid-sentence, which is why kLastReadRadio and
// kLastBackup start in lower case.
inline constexpr BuiltInText kWriteChangesFrom{
    "This write changes the radio as follows, compared with %1:",
    "与%1相比，本次写入将对电台作如下更改：", "與%1相比，本次寫入將對電台作如下更改："};
inline constexpr BuiltInText kWriteChangesNothing{"This write changes nothing, compared with %1.",
                                                  "与%1相比，本次写入不作任何更改。",
                                                  "與%1相比，本次寫入不作任何更改。"};
// Lower case and without a full stop so it reads inside another sentence; %1 is the serial number.
inline constexpr BuiltInText kLastReadRadio{"the radio read last (serial number %1)",
                                            "最近读取的电台（序列号 %1）",
                                            "最近讀取的電台（序號 %1）"};
// %1 is the radio and %2 when the backup was kept; the Chinese forms keep the same numbered places
// in their own word order.
inline constexpr BuiltInText kLastBackup{"the backup of radio %1 kept %2",
                                         "电台 %1 于 %2 保存的备份", "電台 %1 於 %2 儲存的備份"};
inline constexpr BuiltInText kBackupsTitle{"Backups", "备份", "備份"};
inline constexpr BuiltInText kBackupsWhere{
    "Backups of every read, kept in %1", "每次读取的备份，保存在 %1", "每次讀取的備份，儲存在 %1"};
inline constexpr BuiltInText kBackupRadioColumn{"Radio (serial number)", "电台（序列号）",
                                                "電台（序號）"};
inline constexpr BuiltInText kBackupDateColumn{"Read", "读取时间", "讀取時間"};
inline constexpr BuiltInText kBackupModelColumn{"Model", "型号", "型號"};
inline constexpr BuiltInText kBackupBandColumn{"Band", "频段", "頻段"};
inline constexpr BuiltInText kBackupOpen{"&Open", "打开(&O)", "開啟(&O)"};
inline constexpr BuiltInText kBackupWrite{"&Write to Radio", "写入电台(&W)", "寫入電台(&W)"};
inline constexpr BuiltInText kBackupClose{"Close", "关闭", "關閉"};
inline constexpr BuiltInText kBackupNone{"No backups yet: every read from a radio keeps one.",
                                         "尚无备份：每次从电台读取都会保存一份。",
                                         "尚無備份：每次從電台讀取都會儲存一份。"};
inline constexpr BuiltInText kBackupUnreadable{"The backup %1 cannot be opened: %2",
                                               "无法打开备份 %1：%2", "無法開啟備份 %1：%2"};
// A phrase rather than a sentence, lower case and without a full stop, in the form of a reason
// such as the %2 of kBackupUnreadable takes.
inline constexpr BuiltInText kBackupNoBand{
    "the file beside it that names the radio's band is missing or unreadable",
    "旁边记录电台频段的文件缺失或无法读取", "旁邊記錄電台頻段的檔案遺失或無法讀取"};

} // namespace kpt740::builtin
