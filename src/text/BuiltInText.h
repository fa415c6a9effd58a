#pragma once

#include "core/Messages.h"

#include <array>

// The built-in texts (English, Simplified Chinese, Traditional Chinese; see BuiltInText) that
// what the dialogs show and the printed report need beyond the language files. The texts of
// windows alone live with the windows (app/BuiltInTexts.h, which includes these).
namespace kpt740::builtin {

// The state of a check box as the report and the shown rows give it.
inline constexpr BuiltInText kOff{"OFF", "关", "關"};
inline constexpr BuiltInText kOn{"ON", "开", "開"};

// The channel dialog's PTT ID decode box, which has no text of its own in the language files.
inline constexpr BuiltInText kPttIdDecode{"PTT ID Decode", "PTT ID 解码", "PTT ID 解碼"};

// The book dialog's heading of the call IDs (the printed report keeps the one of its layout).
inline constexpr BuiltInText kCallIdHeading{"Call ID", "呼叫ID", "呼叫ID"};

// The embedded-message window.
inline constexpr BuiltInText kEmbeddedTitle{"Embedded Message", "嵌入信息", "嵌入訊息"};
inline constexpr BuiltInText kAreaCode{"Area Code", "销售区号", "銷售區號"};
inline constexpr BuiltInText kManufactureCode{"Manufacture Code", "生产批号", "生產批號"};
inline constexpr BuiltInText kUserCode{"User Code", "客户代码", "客戶代碼"};
inline constexpr BuiltInText kRadioType{"Radio Type", "机型", "機型"};
inline constexpr BuiltInText kFrequency{"Frequency", "频段", "頻段"};
inline constexpr BuiltInText kSerialNumber{"Serial Number", "序列号", "序號"};
inline constexpr BuiltInText kProductedDate{"Producted Date", "出厂日期", "出廠日期"};
inline constexpr BuiltInText kMaintainedDate{"Maintained Date", "维修日期", "維修日期"};
inline constexpr BuiltInText kVersion{"Version", "固件版本", "韌體版本"};
inline constexpr BuiltInText kMaintained{"Maintained", "维修原因", "維修原因"};
inline constexpr BuiltInText kDescription{"Description", "", ""};
inline constexpr BuiltInText kDealerInformation{"Dealer Information", "经销商信息", "經銷商資訊"};
inline constexpr BuiltInText kDealerCode{"Dealer Code", "经销商代码", "經銷商代碼"};
inline constexpr BuiltInText kStockDate{"Stock Date", "入库时间", "入庫時間"};
inline constexpr BuiltInText kSellDate{"Sell Date", "销售时间", "銷售時間"};
inline constexpr BuiltInText kSeller{"Seller", "经手人", "經手人"};

// Printing: the print items (item 9 is captioned by a language-file text) and the page header.
inline constexpr std::array<BuiltInText, 9> kPrintItems{{
    {"Channel Infomation", "信道信息", "頻道資訊"},
    {"VHF Channel Infomation", "VHF信道信息", "VHF頻道資訊"},
    {"Radio Channel Infomation", "Radio信道信息", "Radio頻道資訊"},
    {"Option", "功能设定", "功能設定"},
    {"DTMF", "DTMF", "DTMF"},
    {"2Tone", "2Tone", "2Tone"},
    {"5Tone", "5Tone", "5Tone"},
    {"Communication Book", "通信簿", "通訊錄"},
    {"Embedded Message", "嵌入信息", "嵌入訊息"},
}};
inline constexpr BuiltInText kReportTitle{"KPT740 Radio Programming Information",
                                          "KPT740 对讲机编程信息", "KPT740 對講機編程資訊"};
inline constexpr BuiltInText kReportModel{"Model Type", "机型类型", "機型類型"};
inline constexpr BuiltInText kReportBand{"Frequency", "频率", "頻率"};
inline constexpr BuiltInText kReportFile{"File Name", "文件名", "檔案名稱"};

} // namespace kpt740::builtin
