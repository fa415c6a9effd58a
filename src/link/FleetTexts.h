#pragma once

#include "core/Messages.h"

// Texts of programming several radios at once: what each radio is doing and how it ended, as
// the progress lines and the summary show them.
namespace kpt740::fleettext {

// What a radio is doing.
inline constexpr BuiltInText kWaiting{"waiting", "等待中", "等待中"};
inline constexpr BuiltInText kIdentifying{"identifying", "识别中", "識別中"};
inline constexpr BuiltInText kReading{"reading", "读取中", "讀取中"};
inline constexpr BuiltInText kWriting{"writing", "写入中", "寫入中"};
inline constexpr BuiltInText kVerifying{"verifying", "校验中", "校驗中"};
inline constexpr BuiltInText kFinished{"finished", "已结束", "已結束"};

// How a radio's job ended; %1, %2 ... are filled in.
inline constexpr BuiltInText kRead{"read", "已读取", "已讀取"};
inline constexpr BuiltInText kWritten{"written", "已写入", "已寫入"};
inline constexpr BuiltInText kWrittenVerified{"written and verified", "已写入并校验",
                                              "已寫入並校驗"};
inline constexpr BuiltInText kStoppedUnchanged{"stopped, radio unchanged", "已停止，对讲机未改动",
                                               "已停止，對講機未改動"};
inline constexpr BuiltInText kStoppedPartly{"stopped, radio partly written",
                                            "已停止，对讲机只写入了一部分",
                                            "已停止，對講機只寫入了一部分"};
inline constexpr BuiltInText kStoppedAfterWrite{"stopped before the verify, radio written",
                                                "校验前已停止，对讲机已写入",
                                                "校驗前已停止，對講機已寫入"};
inline constexpr BuiltInText kStopped{"stopped", "已停止", "已停止"};
inline constexpr BuiltInText kWrongPassword{"wrong password", "密码错误", "密碼錯誤"};
// %1 the model the radio reported.
inline constexpr BuiltInText kWrongModel{"wrong model (%1)", "机型错误（%1）", "機型錯誤（%1）"};
// %1 the version the radio reported.
inline constexpr BuiltInText kWrongVersion{"wrong firmware version (%1)", "固件版本错误（%1）",
                                           "韌體版本錯誤（%1）"};
// %1 the radio's band, %2 the configuration's.
inline constexpr BuiltInText kWrongBand{"wrong band (radio %1, configuration %2)",
                                        "频段错误（对讲机 %1，配置 %2）",
                                        "頻段錯誤（對講機 %1，配置 %2）"};
inline constexpr BuiltInText kKilled{"radio killed", "对讲机已被遥毙", "對講機已被遙斃"};
inline constexpr BuiltInText kStunned{"radio stunned", "对讲机已被遥晕", "對講機已被遙暈"};
inline constexpr BuiltInText kNoAnswer{"no answer", "无应答", "無應答"};
inline constexpr BuiltInText kCablePulled{"connection lost", "连接已断开", "連線已中斷"};
inline constexpr BuiltInText kPortUnavailable{"port cannot be opened", "无法打开端口",
                                              "無法開啟連接埠"};
inline constexpr BuiltInText kNotEncodable{"configuration cannot be encoded", "配置无法编码",
                                           "配置無法編碼"};
inline constexpr BuiltInText kDeclined{"not written, radio unchanged", "未写入，对讲机未改动",
                                       "未寫入，對講機未改動"};
// %1 the number of bytes, %2 the first address (hexadecimal).
inline constexpr BuiltInText kVerifyFailed{"verify failed: %1 bytes differ, the first at 0x%2",
                                           "校验失败：%1 字节不同，第一个位于 0x%2",
                                           "校驗失敗：%1 位元組不同，第一個位於 0x%2"};
// Added after a failed write that had sent data.
inline constexpr BuiltInText kPartlyWritten{", radio partly written", "，对讲机只写入了一部分",
                                            "，對講機只寫入了一部分"};

// The summary's columns.
inline constexpr BuiltInText kPortColumn{"Port", "端口", "連接埠"};
inline constexpr BuiltInText kDeviceColumn{"Device", "设备", "裝置"};
inline constexpr BuiltInText kSerialColumn{"Serial number", "序列号", "序號"};
inline constexpr BuiltInText kResultColumn{"Result", "结果", "結果"};
inline constexpr BuiltInText kTimeColumn{"Time", "用时", "用時"};

} // namespace kpt740::fleettext
