#pragma once

#include "core/Messages.h"
#include "files/FileStatus.h"

#include <string>

namespace kpt740::builtin {

inline constexpr BuiltInText kFileError{"file error.", "文件错误。", "檔案錯誤。"};
// ---- File errors: why a file could not be read or written (below "file error." and the
// file's path), and the refusal of a data-file name whose channel file would be itself.
inline constexpr BuiltInText kFileMissing{"The file does not exist.", "文件不存在。",
                                          "檔案不存在。"};
inline constexpr BuiltInText kChannelFileMissing{
    "The channel file of this configuration is missing.", "此配置的信道文件不存在。",
    "此設定的頻道檔案不存在。"};
inline constexpr BuiltInText kFileTooShort{"The file is too short: %1 bytes, %2 needed.",
                                           "文件太短：%1 字节，需要 %2 字节。",
                                           "檔案太短：%1 位元組，需要 %2 位元組。"};
inline constexpr BuiltInText kFileTooLong{"The file is too long: %1 bytes, %2 expected.",
                                          "文件太长：%1 字节，应为 %2 字节。",
                                          "檔案太長：%1 位元組，應為 %2 位元組。"};
inline constexpr BuiltInText kFileUnreadable{"The file cannot be read (no permission?).",
                                             "无法读取该文件（没有权限？）。",
                                             "無法讀取該檔案（沒有權限？）。"};
inline constexpr BuiltInText kNotAFile{"This is a folder, not a file.",
                                       "这是一个文件夹，不是文件。", "這是一個資料夾，不是檔案。"};
inline constexpr BuiltInText kNotAConfiguration{
    "This is not a configuration file: it lists %1 channels, at most 203 are possible.",
    "这不是配置文件：它列出了 %1 个信道，最多只能有 203 个。",
    "這不是設定檔：它列出了 %1 個頻道，最多只能有 203 個。"};
inline constexpr BuiltInText kChannelFileClash{
    "The channel file is named after the data file with its last three characters replaced by "
    "\"fre\", so a name ending in \"fre\" would make the channel file overwrite the data file. "
    "Please choose another name, for example one ending in \".dat\".",
    "信道文件的名称是把数据文件名的最后三个字符换成“fre”，因此以“fre”结尾的文件名会使信道文件覆盖数"
    "据文件。"
    "请选择其他名称，例如以“.dat”结尾的名称。",
    "頻道檔案的名稱是把資料檔案名稱的最後三個字元換成「fre」，因此以「fre」結尾的檔案名稱會使頻道檔"
    "案覆蓋資料檔案。"
    "請選擇其他名稱，例如以「.dat」結尾的名稱。"};
inline constexpr BuiltInText kCannotCreateFile{
    "No file can be created in this folder (it is missing or read-only).",
    "无法在此文件夹中创建文件（文件夹不存在或为只读）。",
    "無法在此資料夾中建立檔案（資料夾不存在或為唯讀）。"};
inline constexpr BuiltInText kWriteFailed{
    "Writing the file failed (is the disk full?). The previous file is unchanged.",
    "写入文件失败（磁盘已满？）。原有文件未被改动。",
    "寫入檔案失敗（磁碟已滿？）。原有檔案未被變更。"};
inline constexpr BuiltInText kReplaceFailed{
    "The new file could not take the place of the previous one. The previous file is unchanged.",
    "新文件无法替换原有文件。原有文件未被改动。", "新檔案無法取代原有檔案。原有檔案未被變更。"};
// Below the file error of a backup that could not be kept after a read.
inline constexpr BuiltInText kBackupNotKept{
    "The image read from the radio could not be kept as a backup.",
    "从对讲机读取的镜像无法保存为备份。", "從對講機讀取的映像無法儲存為備份。"};
inline constexpr BuiltInText kNotSaved{"Your changes have not been saved.", "您的修改尚未保存。",
                                       "您的修改尚未儲存。"};

} // namespace kpt740::builtin

namespace kpt740 {

// Why a file operation failed, in the language given (1 English, 2 Simplified, 3 Traditional
// Chinese); empty when it did not.
std::string FileFaultReason(const FileStatus& status, int languageIndex);

// The whole error as the command line gives it: "file error.", the file and the reason.
std::string FileErrorLine(const FileStatus& status);

} // namespace kpt740
