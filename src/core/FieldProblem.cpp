/*
 * Turns a value that cannot go to the radio into text the user can find, in any of the three
 * languages, and gives encoders the checks that raise such values. Each record kind, member and
 * problem kind has a row in a fixed table of three-language templates. Find picks the row, Fill
 * puts the values in for "{n}", "{v}", "{lo}" and "{hi}", and DescribeProblem joins the record
 * name, member name and problem text with separators that follow the language. RequireByte and
 * RequireHexDigits throw EncodeRefusal at the first bad value. ShownChar and ShownText keep bytes
 * that are not printable ASCII out of every text built here.
 */
#include "core/FieldProblem.h"

#include "core/ChannelCells.h"
#include "core/ChannelRecord.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace kpt740 {

namespace {

// One text in the program's three languages.
struct Texts {
    std::string_view english;
    std::string_view simplified;
    std::string_view traditional;

    // Any index other than 2 or 3 falls back to English, including 0 or an unknown index.
    std::string_view in(int languageIndex) const {
        return languageIndex == 2 ? simplified : languageIndex == 3 ? traditional : english;
    }
};

// Replaces every "{key}" of the template by its value.
std::string Fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out(pattern);
    for (const auto& [key, value] : values) {
        // The search starts again just past the inserted value, so a value that itself holds the
        // key is not replaced again: key "{n}" with value "{n}x" yields "{n}x" once instead of
        // looping. Keys are handled one after another over the whole text, so a later key that
        // appears inside an earlier key's value is still replaced.
        for (std::size_t at = out.find(key); at != std::string::npos;
             at = out.find(key, at + value.size())) {
            out.replace(at, key.size(), value);
        }
    }
    return out;
}

// Pairs a record kind with its name for one entry and its name for a range, which RecordName fills
// as "first-last".
struct RecordTexts {
    RecordKind record;
    Texts one;   // "{n}" is the entry
    Texts range; // "{n}" is the first and last entry
};

// One row per RecordKind. A kind without a row would get this first row's texts from Find.
constexpr std::array<RecordTexts, 15> kRecords{{
    {RecordKind::Channel,
     {"Channel {n}", "信道 {n}", "頻道 {n}"},
     {"Channels {n}", "信道 {n}", "頻道 {n}"}},
    {RecordKind::ChannelSlot,
     {"Channel file, record {n}", "信道文件，第 {n} 条记录", "頻道檔案，第 {n} 筆記錄"},
     {"Channel file, records {n}", "信道文件，第 {n} 条记录", "頻道檔案，第 {n} 筆記錄"}},
    {RecordKind::Option,
     {"Optional features", "可选功能", "可選功能"},
     {"Optional features", "可选功能", "可選功能"}},
    {RecordKind::DtmfSystem, {"DTMF", "DTMF", "DTMF"}, {"DTMF", "DTMF", "DTMF"}},
    {RecordKind::DtmfCode,
     {"DTMF code {n}", "DTMF编码 {n}", "DTMF編碼 {n}"},
     {"DTMF codes {n}", "DTMF编码 {n}", "DTMF編碼 {n}"}},
    {RecordKind::DtmfPttIdBegin,
     {"DTMF PTT ID begin code", "DTMF PTT ID 起始码", "DTMF PTT ID 起始碼"},
     {"DTMF PTT ID begin code", "DTMF PTT ID 起始码", "DTMF PTT ID 起始碼"}},
    {RecordKind::DtmfPttIdEnd,
     {"DTMF PTT ID end code", "DTMF PTT ID 结束码", "DTMF PTT ID 結束碼"},
     {"DTMF PTT ID end code", "DTMF PTT ID 结束码", "DTMF PTT ID 結束碼"}},
    {RecordKind::DtmfKillCode,
     {"DTMF remote kill code", "DTMF遥毙码", "DTMF遙斃碼"},
     {"DTMF remote kill code", "DTMF遥毙码", "DTMF遙斃碼"}},
    {RecordKind::DtmfStunCode,
     {"DTMF remote stun code", "DTMF遥晕码", "DTMF遙暈碼"},
     {"DTMF remote stun code", "DTMF遥晕码", "DTMF遙暈碼"}},
    {RecordKind::FiveToneSystem, {"5-Tone", "五音", "五音"}, {"5-Tone", "五音", "五音"}},
    {RecordKind::FiveToneInfoCode,
     {"5-Tone info code {n}", "五音信息码 {n}", "五音資訊碼 {n}"},
     {"5-Tone info codes {n}", "五音信息码 {n}", "五音資訊碼 {n}"}},
    {RecordKind::FiveTonePttIdBegin,
     {"5-Tone PTT ID begin code", "五音 PTT ID 起始码", "五音 PTT ID 起始碼"},
     {"5-Tone PTT ID begin code", "五音 PTT ID 起始码", "五音 PTT ID 起始碼"}},
    {RecordKind::FiveTonePttIdEnd,
     {"5-Tone PTT ID end code", "五音 PTT ID 结束码", "五音 PTT ID 結束碼"},
     {"5-Tone PTT ID end code", "五音 PTT ID 结束码", "五音 PTT ID 結束碼"}},
    {RecordKind::FiveToneListCode,
     {"5-Tone code list, entry {n}", "五音编码列表，第 {n} 项", "五音編碼列表，第 {n} 項"},
     {"5-Tone code list, entries {n}", "五音编码列表，第 {n} 项", "五音編碼列表，第 {n} 項"}},
    {RecordKind::BookEntry,
     {"Communication book, entry {n}", "通信簿，第 {n} 项", "通訊錄，第 {n} 項"},
     {"Communication book, entries {n}", "通信簿，第 {n} 项", "通訊錄，第 {n} 項"}},
}};

struct FieldTexts {
    FieldKind field;
    Texts name;
};

// The display name of each member, one row per FieldKind, read by FieldName through Find.
constexpr std::array<FieldTexts, 69> kFields{{
    {FieldKind::Position, {"Position", "位置", "位置"}},
    {FieldKind::RxFrequency, {"RX Freq", "接收频率", "接收頻率"}},
    {FieldKind::Offset, {"Offset", "频差", "頻差"}},
    {FieldKind::Step, {"Step", "步进", "步進"}},
    {FieldKind::TxInhibit, {"TX Inhibit", "禁止发射", "禁止發射"}},
    {FieldKind::Reverse, {"Reverse", "反向", "反向"}},
    {FieldKind::Bandwidth, {"Bandwidth", "带宽", "頻寬"}},
    {FieldKind::EncodeToneInverted, {"Encode Tone Inverted", "编码亚音反相", "編碼亞音反相"}},
    {FieldKind::EncodeToneDcs, {"Encode DCS Code", "编码DCS码", "編碼DCS碼"}},
    {FieldKind::PttIdDecode, {"PTT ID Decode", "PTT ID 解码", "PTT ID 解碼"}},
    {FieldKind::ShiftDirection, {"Shift Direction", "频差方向", "頻差方向"}},
    {FieldKind::TxPower, {"TX Power", "发射功率", "發射功率"}},
    {FieldKind::DecodeToneInverted, {"Decode Tone Inverted", "解码亚音反相", "解碼亞音反相"}},
    {FieldKind::DecodeToneDcs, {"Decode DCS Code", "解码DCS码", "解碼DCS碼"}},
    {FieldKind::Compander, {"Compander", "压扩", "壓擴"}},
    {FieldKind::Talkaround, {"Talkaround", "脱网", "脫網"}},
    {FieldKind::EncodeToneType, {"Encode Tone Type", "编码亚音类型", "編碼亞音類型"}},
    {FieldKind::DecodeToneType, {"Decode Tone Type", "解码亚音类型", "解碼亞音類型"}},
    {FieldKind::DtmfCodeNumber, {"DTMF Code Number", "DTMF编码序号", "DTMF編碼序號"}},
    {FieldKind::EncodeToneCtcss, {"Encode CTCSS Tone", "编码CTCSS亚音", "編碼CTCSS亞音"}},
    {FieldKind::DecodeToneCtcss, {"Decode CTCSS Tone", "解码CTCSS亚音", "解碼CTCSS亞音"}},
    {FieldKind::Signalling, {"Signalling", "信令", "信令"}},
    {FieldKind::TwoToneEntry, {"2-Tone Entry", "两音条目", "兩音條目"}},
    {FieldKind::FiveToneEntry, {"5-Tone Entry", "五音条目", "五音條目"}},
    {FieldKind::BusyLock, {"Busy Lock", "繁忙锁定", "繁忙鎖定"}},
    {FieldKind::SpareByte, {"Spare Byte", "备用字节", "備用位元組"}},
    {FieldKind::DtmfPttId, {"DTMF PTT ID", "DTMF PTT ID", "DTMF PTT ID"}},
    {FieldKind::FiveTonePttId, {"5-Tone PTT ID", "五音 PTT ID", "五音 PTT ID"}},
    {FieldKind::SquelchMode, {"Squelch Mode", "静噪模式", "靜噪模式"}},
    {FieldKind::Scrambler, {"Scrambler", "扰频", "擾頻"}},
    {FieldKind::PttIdCode, {"PTT ID Code", "PTT ID 码", "PTT ID 碼"}},
    {FieldKind::DisplayMode, {"Display Mode", "显示模式", "顯示模式"}},
    {FieldKind::FontSize, {"Font Size", "字体大小", "字體大小"}},
    {FieldKind::PowerOnChannel, {"Power-on Channel", "开机信道", "開機頻道"}},
    {FieldKind::SquelchLevel, {"Squelch Level", "静噪等级", "靜噪等級"}},
    {FieldKind::VoicePrompt, {"Voice Prompt", "语音提示", "語音提示"}},
    {FieldKind::DisplayModeExtra, {"Display Mode (extra)", "显示模式(附加)", "顯示模式(附加)"}},
    {FieldKind::BacklightTime, {"Backlight Time", "背光时间", "背光時間"}},
    {FieldKind::MicGain, {"Mic Gain", "麦克风增益", "麥克風增益"}},
    {FieldKind::ToneBurst, {"Tone Burst", "单音频率", "單音頻率"}},
    {FieldKind::TimeOutTimer, {"Time-out Timer", "发射限时", "發射限時"}},
    {FieldKind::BatterySave, {"Battery Save", "省电模式", "省電模式"}},
    {FieldKind::KeyLock, {"Key Lock", "按键锁", "按鍵鎖"}},
    {FieldKind::PowerOnDisplay, {"Power-on Display", "开机显示", "開機顯示"}},
    {FieldKind::TailToneElimination, {"Tail Tone Elimination", "尾音消除", "尾音消除"}},
    {FieldKind::BusyMode, {"Busy Lock", "繁忙锁定", "繁忙鎖定"}},
    {FieldKind::FunctionOperation, {"Function Operation", "功能操作", "功能操作"}},
    {FieldKind::InternalFunctionOperation,
     {"Internal Function Operation", "内部功能操作", "內部功能操作"}},
    {FieldKind::InitializeKey, {"Initialize Key", "初始化按键", "初始化按鍵"}},
    {FieldKind::CtcssPhase, {"CTCSS Phase", "亚音相位", "亞音相位"}},
    {FieldKind::SideKey, {"Side Key", "侧键", "側鍵"}},
    {FieldKind::PowerOnPasswordEnabled,
     {"Enable Power-on Password", "启用开机密码", "啟用開機密碼"}},
    {FieldKind::PowerOnPassword, {"Power-on Password", "开机密码", "開機密碼"}},
    {FieldKind::DtmfAni, {"DTMF ANI", "DTMF ANI", "DTMF ANI"}},
    {FieldKind::DtmfDigitTime, {"DTMF Digit Time", "DTMF发送时间", "DTMF發送時間"}},
    {FieldKind::DecodeResponse, {"Decode Response", "解码应答", "解碼應答"}},
    {FieldKind::FirstDigitDelay, {"First Digit Delay", "首位延迟", "首位延遲"}},
    {FieldKind::PreSendDelay, {"Pre-send Delay", "发码前延时", "發碼前延時"}},
    {FieldKind::ResetTime, {"Reset Time", "复位时间", "復位時間"}},
    {FieldKind::PostSendDelay, {"Post-send Delay", "发码后延时", "發碼後延時"}},
    {FieldKind::PauseTime, {"Pause Time", "暂停时间", "暫停時間"}},
    {FieldKind::SideTone, {"Side Tone", "侧音", "側音"}},
    {FieldKind::OwnId, {"Own ID", "本机ID", "本機ID"}},
    {FieldKind::OwnIdLength, {"Own ID Length", "本机ID长度", "本機ID長度"}},
    {FieldKind::AniSeparator, {"ANI Separator", "ANI分隔符", "ANI分隔符"}},
    {FieldKind::PauseDigit, {"Pause Digit", "暂停码", "暫停碼"}},
    {FieldKind::Digits, {"Digits", "数字", "數字"}},
    {FieldKind::DigitCount, {"Digit Count", "位数", "位數"}},
    {FieldKind::CallId, {"Call ID", "呼叫ID", "呼叫ID"}},
}};

// Pairs a problem kind with its two wordings.
struct ProblemTexts {
    ProblemKind kind;
    Texts withValue; // "{v}" the value, "{lo}" / "{hi}" the limits
    Texts general;   // the same for a range of entries, without the value
};

// Each problem has two wordings: withValue quotes the single offending value, and general serves a
// message about several entries, where no one value stands for all of them. ProblemText always
// fills all three keys, so a template may use any of them or none.
constexpr std::array<ProblemTexts, 9> kProblems{{
    {ProblemKind::NotFiveToneDigit,
     {"'{v}' is not a 5-Tone digit", "“{v}”不是五音数字", "「{v}」不是五音數字"},
     {"holds characters that are not 5-Tone digits", "含有非五音数字的字符",
      "含有非五音數字的字元"}},
    {ProblemKind::NotDtmfDigit,
     {"'{v}' is not a DTMF digit", "“{v}”不是DTMF数字", "「{v}」不是DTMF數字"},
     {"holds characters that are not DTMF digits", "含有非DTMF数字的字符", "含有非DTMF數字的字元"}},
    {ProblemKind::NotHexDigit,
     {"'{v}' is not a digit 0-9 or A-F", "“{v}”不是0-9或A-F", "「{v}」不是0-9或A-F"},
     {"holds characters other than 0-9 and A-F", "含有0-9和A-F以外的字符",
      "含有0-9和A-F以外的字元"}},
    {ProblemKind::NotDecimalDigit,
     {"'{v}' is not a digit 0-9", "“{v}”不是0-9的数字", "「{v}」不是0-9的數字"},
     {"holds characters other than 0-9", "含有0-9以外的字符", "含有0-9以外的字元"}},
    {ProblemKind::OutOfRange,
     {"{v} is outside {lo}-{hi}", "{v}超出{lo}-{hi}的范围", "{v}超出{lo}-{hi}的範圍"},
     {"is outside {lo}-{hi}", "超出{lo}-{hi}的范围", "超出{lo}-{hi}的範圍"}},
    {ProblemKind::CountTooLarge,
     {"{v} digits are more than the {hi} the record holds", "{v}位超过记录可容纳的{hi}位",
      "{v}位超過記錄可容納的{hi}位"},
     {"is more digits than the record holds", "超过记录可容纳的位数", "超過記錄可容納的位數"}},
    {ProblemKind::CountBeyondDigits,
     {"{v} is more than the {hi} digits present", "{v}多于现有的{hi}位数字",
      "{v}多於現有的{hi}位數字"},
     {"is more than the digits present", "多于现有的数字位数", "多於現有的數字位數"}},
    {ProblemKind::NotANumber,
     {"{v} is not a number", "{v}不是数字", "{v}不是數字"},
     {"is not a number", "不是数字", "不是數字"}},
    {ProblemKind::NoSuchPosition,
     {"{v} is not a channel position (1-203)", "{v}不是有效的信道位置(1-203)",
      "{v}不是有效的頻道位置(1-203)"},
     {"is not a channel position (1-203)", "不是有效的信道位置(1-203)",
      "不是有效的頻道位置(1-203)"}},
}};

// A linear search shared by all three tables. The requires-expressions choose at compile time
// which key member the row type has: record, field or kind. When no row matches, the first row is
// returned, so a lookup always yields some row and then shows that first row's text.
template <class Table, class Key> const auto& Find(const Table& table, Key key) {
    for (const auto& row : table) {
        if constexpr (requires { row.record; }) {
            if (row.record == key) {
                return row;
            }
        } else if constexpr (requires { row.field; }) {
            if (row.field == key) {
                return row;
            }
        } else {
            if (row.kind == key) {
                return row;
            }
        }
    }
    return table.front();
}

// The entry as the user sees it: channel labels, "M" numbers, plain numbers.
std::string EntryLabel(RecordKind record, int entry) {
    switch (record) {
    case RecordKind::Channel:
        return ChannelLabel(entry);
    // Slots are kept as 0-202 and shown one higher, so slot 0 reads as record 1.
    case RecordKind::ChannelSlot:
        return std::to_string(entry + 1);
    // Code 5 reads "M5".
    case RecordKind::DtmfCode:
        return "M" + std::to_string(entry);
    default:
        return std::to_string(entry);
    }
}

// Languages 2 and 3 take the full-width Chinese comma and colon. Every other index takes the ASCII
// form followed by a space.
std::string_view FieldSeparator(int languageIndex) {
    return languageIndex == 2 || languageIndex == 3 ? "，" : ", ";
}

std::string_view ProblemSeparator(int languageIndex) {
    return languageIndex == 2 || languageIndex == 3 ? "：" : ": ";
}

} // namespace

// The base is initialised first, from the problem before it is moved, so the what() text is the
// English (language 1) description. The moved problem stays available through problem() for
// wording in other languages.
EncodeRefusal::EncodeRefusal(FieldProblem problem)
    : std::runtime_error(DescribeProblem(problem, 1)), m_problem(std::move(problem)) {}

// Bytes 0x20-0x7E pass unchanged. Every other byte, including each byte of a UTF-8 sequence,
// becomes four characters: 0x0A gives "\x0A" and 0xC3 gives "\xC3".
std::string ShownChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7F) {
        return std::string(1, c);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("\\x") + kHex[code >> 4] + kHex[code & 0x0F];
}

// Works byte by byte, so a two-byte UTF-8 character such as é appears as "\xC3\xA9".
std::string ShownText(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += ShownChar(c);
    }
    return out;
}

std::string QuotedText(std::string_view text) {
    return '"' + ShownText(text) + '"';
}

// A value of 300 throws OutOfRange with value "300", low 0 and high 255, which ProblemText words
// as "300 is outside 0-255". A value of -1 is refused the same way.
std::uint8_t RequireByte(long value, const FieldRef& where) {
    if (value < 0 || value > 255) {
        throw EncodeRefusal({where, ProblemKind::OutOfRange, std::to_string(value), 0, 255});
    }
    return static_cast<std::uint8_t>(value);
}

// Lowercase a-f is accepted as well as uppercase.
bool IsHexDigitChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Only the first offending character is reported, shown through ShownChar. Low and high stay 0
// because no range applies. An empty text passes.
void RequireHexDigits(std::string_view digits, const FieldRef& where, ProblemKind kind) {
    for (char c : digits) {
        if (!IsHexDigitChar(c)) {
            throw EncodeRefusal({where, kind, ShownChar(c), 0, 0});
        }
    }
}

// With the default lastEntry of -1, or any lastEntry not above entry, the single-entry text is
// used. Example: FiveToneListCode from 3 to 7 gives "5-Tone code list, entries 3-7". DtmfCode from
// 1 to 16 labels the ends "M1" and "M16"; the last is cut to "16" and joined as "DTMF codes
// M1-M16".
std::string RecordName(RecordKind record, int entry, int languageIndex, int lastEntry) {
    const RecordTexts& texts = Find(kRecords, record);
    if (lastEntry > entry) {
        std::string last = EntryLabel(record, lastEntry);
        if (record == RecordKind::DtmfCode) {
            last = last.substr(1); // "M1-16" reads as one range of M numbers
            return Fill(texts.range.in(languageIndex),
                        {{"{n}", EntryLabel(record, entry) + "-M" + last}});
        }
        return Fill(texts.range.in(languageIndex),
                    {{"{n}", EntryLabel(record, entry) + "-" + last}});
    }
    return Fill(texts.one.in(languageIndex), {{"{n}", EntryLabel(record, entry)}});
}

// Copies the table's view into an owned string.
std::string FieldName(FieldKind field, int languageIndex) {
    return std::string(Find(kFields, field).name.in(languageIndex));
}

// Low and high are written in decimal and filled in even when the chosen template does not show
// them.
std::string ProblemText(const FieldProblem& problem, int languageIndex, bool withValue) {
    const ProblemTexts& texts = Find(kProblems, problem.kind);
    return Fill(withValue ? texts.withValue.in(languageIndex) : texts.general.in(languageIndex),
                {{"{v}", problem.value},
                 {"{lo}", std::to_string(problem.low)},
                 {"{hi}", std::to_string(problem.high)}});
}

// Always names a single entry, never a range. Example in English: Option, entry 0, MicGain,
// OutOfRange with value "9" and limits 0-5 gives "Optional features, Mic Gain: 9 is outside 0-5".
// Languages 2 and 3 join the same parts with "，" and "：".
std::string DescribeProblem(const FieldProblem& problem, int languageIndex) {
    return RecordName(problem.where.record, problem.where.entry, languageIndex) +
           std::string(FieldSeparator(languageIndex)) +
           FieldName(problem.where.field, languageIndex) +
           std::string(ProblemSeparator(languageIndex)) + ProblemText(problem, languageIndex);
}

} // namespace kpt740
