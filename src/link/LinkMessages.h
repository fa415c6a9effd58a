/*
 * Holds the fixed texts the radio link shows, each a BuiltInText with an English, a simplified
 * Chinese and a traditional Chinese rendering, together with the numeric ids of texts taken from
 * the language files. Texts that contain %1, %2 or %3 are templates whose fields the link fills
 * in, such as the port, block counts or values the radio reports. Shown pairs one of these texts
 * with an icon to form a Message, and ProgressTitle picks the progress window's title for a
 * transfer mode. Nothing here holds state: every item is a constant or an inline function.
 */
#pragma once

#include "core/Messages.h"
#include "link/LinkTypes.h"

namespace kpt740::linktext {

// Radio check on identification.
inline constexpr BuiltInText kWrongModel{"Model type is wrong. ", "机型类型错误。",
                                         "機型類型錯誤。"};
inline constexpr BuiltInText kWrongVersion{"Version is wrong.", "版本错误。", "版本錯誤。"};
inline constexpr BuiltInText kWrongBand{"Frequencys is wrong!", "频段类型错误！", "頻段類型錯誤！"};
// This text and the next both refuse writing; the longer kKilledNote and kStunnedNote further down
// explain the same two radio states to the user.
inline constexpr BuiltInText kRadioKilled{"Radio is killed,can't be written!",
                                          "对讲机被遥毙，不能写入！", "對講機被遙斃，不能寫入！"};
inline constexpr BuiltInText kRadioStunned{"Radio is fainted,can't be written!",
                                           "对讲机被遥晕，不能写入！", "對講機被遙暈，不能寫入！"};

// Read and write commands.
inline constexpr BuiltInText kReadConfirmation{"Read data from radio.\r\nDo you wish continue?",
                                               "从对讲机读取数据。\r\n是否继续？",
                                               "從對講機讀取數據。\r\n是否繼續？"};
// Like the read confirmation, it uses a CR LF pair to put the question on a line of its own within
// one message.
inline constexpr BuiltInText kWriteConfirmation{"Write data to radio.\r\nDo you wish continue?",
                                                "向对讲机写入数据。\r\n是否继续？",
                                                "向對講機寫入數據。\r\n是否繼續？"};
inline constexpr BuiltInText kReadTitle{"Read data from radio", "从对讲机读取数据",
                                        "從對講機讀取數據"};
inline constexpr BuiltInText kWriteTitle{"Write data to radio", "向对讲机写入数据",
                                         "向對講機寫入數據"};
inline constexpr BuiltInText kProgressLabel{"Completion percentage:", "完成进度:", "完成進度:"};

// Language texts (section OTHER unless noted).
inline constexpr int kPortError = 2002;
// These ids run from 2002 to 2008 in section OTHER, with a separate failure text for each of the
// three commands: read, write and embedded message.
inline constexpr int kNoReply = 2003;
inline constexpr int kReadFinished = 2004;
inline constexpr int kWriteFinished = 2005;
inline constexpr int kReadFailed = 2006;
inline constexpr int kWriteFailed = 2007;
inline constexpr int kEmbeddedReadFailed = 2008;
inline constexpr int kSaveFirstQuestion = 9001; // section MSG

// ---- What went wrong, and what now --------------------------------------------------------
// Lines under the messages above; %1, %2 ... are filled in by the link.

// A stopped exchange.
inline constexpr BuiltInText kReadStopped{"Reading from the radio was stopped.",
                                          "已停止从对讲机读取数据。", "已停止從對講機讀取數據。"};
// There is one stopped text for each command, matching the three commands LinkEngine starts.
inline constexpr BuiltInText kWriteStopped{"Writing to the radio was stopped.",
                                           "已停止向对讲机写入数据。", "已停止向對講機寫入數據。"};
inline constexpr BuiltInText kEmbeddedStopped{"Reading the embedded message was stopped.",
                                              "已停止读取嵌入信息。", "已停止讀取嵌入訊息。"};

// What a read or a write that did not finish left behind.
inline constexpr BuiltInText kReadUnchanged{
    "Nothing was changed in the program: the configuration is as it was before the read.",
    "程序中的数据没有任何改变，仍是读频前的配置。", "程式中的資料沒有任何改變，仍是讀頻前的配置。"};
// Which of this text and kPartlyWritten applies depends on whether any data block was sent, the
// test LinkEngine::radioPartlyWritten makes (m_blocksWritten greater than zero).
inline constexpr BuiltInText kRadioUnchanged{"Nothing was written: the radio is unchanged.",
                                             "没有写入任何数据，对讲机未被改动。",
                                             "沒有寫入任何資料，對講機未被改動。"};
inline constexpr BuiltInText kPartlyWritten{
    "The radio now holds a partly written configuration. Write the configuration to the radio "
    "again before you use it.",
    "对讲机中现在是只写入了一部分的配置。使用对讲机之前，请重新完整写入配置。",
    "對講機中現在是只寫入了一部分的配置。使用對講機之前，請重新完整寫入配置。"};

// A radio that does not answer; %1 is the port ("COM7 — /dev/ttyUSB0").
inline constexpr BuiltInText kNoAnswerAtAll{
    "No answer from the radio on %1. Check that the radio is switched on and that the "
    "programming cable is plugged in firmly at both ends.",
    "端口 %1 上的对讲机没有应答。请检查对讲机是否已开机，写频线两端是否插牢。",
    "連接埠 %1 上的對講機沒有應答。請檢查對講機是否已開機，寫頻線兩端是否插牢。"};
// %2 and %3 are block counts, so a radio that went silent after 12 of 40 blocks gives "after 12 of
// 40 blocks"; these match blocksDone and blockCount.
inline constexpr BuiltInText kStoppedAnswering{
    "The radio on %1 stopped answering after %2 of %3 blocks.",
    "端口 %1 上的对讲机在传输 %2/%3 块后停止应答。",
    "連接埠 %1 上的對講機在傳輸 %2/%3 塊後停止應答。"};
// This is for a port that disappeared during the exchange, which kNoAnswerAtAll and
// kStoppedAnswering do not cover.
inline constexpr BuiltInText kPortLost{
    "The connection to %1 was lost: the cable or the adapter was pulled out.",
    "与 %1 的连接已断开：写频线或串口适配器被拔出。",
    "與 %1 的連線已中斷：寫頻線或序列埠轉接器被拔出。"};
// Tells the user that Retry continues from the point where the transfer stopped instead of
// starting it over.
inline constexpr BuiltInText kRetryGoesOn{
    "Plug it back in if need be, then choose Retry: the transfer goes on where it stopped.",
    "如有需要请重新插好，然后选择重试，传输将从中断处继续。",
    "如有需要請重新插好，然後選擇重試，傳輸將從中斷處繼續。"};

// A port that cannot be opened; %1 is the port.
inline constexpr BuiltInText kNoPortChosen{
    "No serial port is chosen. Choose the programming cable's port in the port dialog.",
    "尚未选择串口。请在串口设置中选择写频线所在的端口。",
    "尚未選擇序列埠。請在序列埠設定中選擇寫頻線所在的連接埠。"};
// %1 alone is filled, with the port text as in the no-answer messages, and it leads each
// port-opening text through kPortOtherFault.
inline constexpr BuiltInText kNoDeviceForPort{"%1: no device is known for this port number.",
                                              "%1：此端口号没有对应的设备。",
                                              "%1：此連接埠號碼沒有對應的裝置。"};
inline constexpr BuiltInText kPortNotPresent{
    "%1: the device is not present. Is the cable or the adapter plugged in?",
    "%1：设备不存在。写频线或串口适配器是否已插好？",
    "%1：裝置不存在。寫頻線或序列埠轉接器是否已插好？"};
inline constexpr BuiltInText kPortBusy{
    "%1: the port is in use by another program. Close that program, then try again.",
    "%1：端口正被其他程序占用。请关闭该程序后再试。",
    "%1：連接埠正被其他程式佔用。請關閉該程式後再試。"};
inline constexpr BuiltInText kPortNoPermission{"%1: you have no permission to use this device.",
                                               "%1：您没有使用此设备的权限。",
                                               "%1：您沒有使用此裝置的權限。"};
// %1 is the group that owns the device.
inline constexpr BuiltInText kPortGroup{
    "Serial ports belong to the group \"%1\": add your user to it (sudo usermod -aG %1 $USER), "
    "then log out and back in.",
    "串口设备属于用户组“%1”：请把您的用户加入该组（sudo usermod -aG %1 $USER），然后注销并重新"
    "登录。",
    "序列埠裝置屬於使用者群組「%1」：請把您的使用者加入該群組（sudo usermod -aG %1 $USER），"
    "然後登出並重新登入。"};
// %2 is the system's reason.
inline constexpr BuiltInText kPortOtherFault{"%1: %2", "%1：%2", "%1：%2"};

// The radio refused or is not the right one.
inline constexpr BuiltInText kModelReported{
    "The radio reports the model \"%1\"; this program programs the model \"%2\".",
    "对讲机报告的机型为“%1”；本程序只能编程机型“%2”。",
    "對講機報告的機型為「%1」；本程式只能編程機型「%2」。"};
// %1 is what the radio reported and %2 what the program expects, the same order as in
// kModelReported.
inline constexpr BuiltInText kVersionReported{
    "The radio reports the firmware version \"%1\"; this program knows the version \"%2\".",
    "对讲机报告的固件版本为“%1”；本程序支持的版本为“%2”。",
    "對講機報告的韌體版本為「%1」；本程式支援的版本為「%2」。"};
// %1 the radio's band, %2 the configuration's, each on a line of its own.
inline constexpr BuiltInText kBands{"Band of the radio:\n%1\nBand of the configuration:\n%2",
                                    "对讲机的频段：\n%1\n配置的频段：\n%2",
                                    "對講機的頻段：\n%1\n配置的頻段：\n%2"};
// This follows kBands and names the two ways to make the configuration's band agree with the
// radio's.
inline constexpr BuiltInText kBandAdvice{
    "Read the radio first, or choose its band under Model Type, then write again.",
    "请先读取对讲机，或在机型设置中选择对讲机的频段，然后再写入。",
    "請先讀取對講機，或在機型設定中選擇對講機的頻段，然後再寫入。"};
// Unlike the short kRadioKilled, this says the state lasts until the radio is revived, so a retry
// alone does not help.
inline constexpr BuiltInText kKilledNote{
    "The radio was disabled by a kill command over the air. It takes no programming until it "
    "has been revived.",
    "对讲机已被空中遥毙指令禁用，激活之前不能写频。",
    "對講機已被空中遙斃指令停用，啟用之前不能寫頻。"};
inline constexpr BuiltInText kStunnedNote{
    "The radio was disabled by a stun command over the air. It takes no programming until it "
    "has been revived.",
    "对讲机已被空中遥晕指令禁用，激活之前不能写频。",
    "對講機已被空中遙暈指令停用，啟用之前不能寫頻。"};
// This is followed by kPasswordCleared, which explains that the entered password was dropped after
// the mismatch.
inline constexpr BuiltInText kPasswordMismatch{
    "The radio is protected by a programming password, and the password entered does not match "
    "it.",
    "对讲机设有编程密码，输入的密码与之不符。", "對講機設有編程密碼，輸入的密碼與之不符。"};
// The entered password is the normalised text LinkEngine keeps in m_enteredPassword.
inline constexpr BuiltInText kPasswordCleared{
    "The password entered has been cleared, so that it is not offered to the next radio. Start "
    "again and enter this radio's password.",
    "输入的密码已被清除，不会用于下一台对讲机。请重新开始并输入这台对讲机的密码。",
    "輸入的密碼已被清除，不會用於下一台對講機。請重新開始並輸入這台對講機的密碼。"};

// Reading back after a write (verify).
inline constexpr BuiltInText kVerifyTitle{"Verify data in radio", "校验对讲机数据",
                                          "校驗對講機資料"};
// This is shown only when the read-back found no differing byte, that is, when verifyDifferences
// is empty.
inline constexpr BuiltInText kVerifyPassed{
    "Every written byte was read back from the radio and matches.",
    "已从对讲机读回全部写入的数据，逐字节校验一致。",
    "已從對講機讀回全部寫入的資料，逐位元組校驗一致。"};
// This is followed by kVerifyDifferences with the byte count and address ranges, then by
// kWriteAgainAdvice.
inline constexpr BuiltInText kVerifyMismatch{
    "Verify failed: the radio does not hold what was written.",
    "校验失败：对讲机中的数据与写入的数据不一致。", "校驗失敗：對講機中的資料與寫入的資料不一致。"};
// %1 the number of bytes, %2 their addresses ("0x0123, 0x0200-0x020F").
inline constexpr BuiltInText kVerifyDifferences{"Bytes that differ: %1, at %2.",
                                                "不一致的字节数：%1，地址：%2。",
                                                "不一致的位元組數：%1，位址：%2。"};
// The hint about faulty memory rests on the same addresses differing again after a fresh write.
inline constexpr BuiltInText kWriteAgainAdvice{
    "Write the configuration to the radio again. If the same addresses differ again, the radio's "
    "memory may be faulty.",
    "请重新向对讲机写入配置。如果相同地址再次不一致，对讲机的存储器可能有故障。",
    "請重新向對講機寫入配置。如果相同位址再次不一致，對講機的記憶體可能有故障。"};
// Each of the three verify texts that follows marks a different end to the read-back phase:
// stopped by the user, failed before any comparison was possible, or ended after every block had
// been written but before all were read back.
inline constexpr BuiltInText kVerifyStopped{"Reading back what was written was stopped.",
                                            "已停止读回校验写入的数据。",
                                            "已停止讀回校驗寫入的資料。"};
inline constexpr BuiltInText kVerifyNotFinished{
    "What was written could not be read back for checking.", "无法读回写入的数据进行校验。",
    "無法讀回寫入的資料進行校驗。"};
// This differs from kPartlyWritten in that every block was accepted (m_writeComplete), so only the
// check is missing, not data.
inline constexpr BuiltInText kWrittenNotVerified{
    "Every block was written, but not all of them were read back: whether the radio holds what "
    "was written is not known.",
    "所有数据块均已写入，但未能全部读回：无法确定对讲机中的数据是否与写入的一致。",
    "所有資料塊均已寫入，但未能全部讀回：無法確定對講機中的資料是否與寫入的一致。"};

// The port list: a remembered port whose device is not plugged in now.
inline constexpr BuiltInText kPortAbsent{"not connected", "未连接", "未連接"};

// With no icon argument the message carries MessageIcon::None; the text is kept as given, with its
// field markers still in place.
inline Message Shown(const BuiltInText& text, MessageIcon icon = MessageIcon::None) {
    return {text, icon};
}

// The title of the progress window for a mode (read or write).
inline const BuiltInText& ProgressTitle(TransferMode mode) {
    // Any mode other than Write gets the read title, including the embedded-message read and Idle.
    return mode == TransferMode::Write ? kWriteTitle : kReadTitle;
}

} // namespace kpt740::linktext
