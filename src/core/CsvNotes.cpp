/*
 * Holds the built-in text of each CSV import note in English, simplified Chinese and traditional
 * Chinese, and fills in the note's values. CsvNoteText picks the text for a note kind,
 * FillPlaceholders puts the note's values in place of %1 to %9, and describe wraps the reason in a
 * line prefix when the note has a line number. The order of a note's values must match the
 * numbered placeholders of its text.
 */
#include "core/CsvNotes.h"

namespace kpt740 {

namespace {

// %1 is the line number and %2 is the already filled reason.
inline constexpr BuiltInText kLinePrefix{"Line %1: %2", "第 %1 行：%2", "第 %1 行：%2"};

// Column names and the radio's own words (FM, TSQL, High) stay as the file spells them.
constexpr BuiltInText kNoHeader{"The file holds no header row (Location,Name,Frequency,...).",
                                "文件中没有标题行（Location,Name,Frequency,...）。",
                                "檔案中沒有標題列（Location,Name,Frequency,...）。"};
// %1 is the missing column's name.
constexpr BuiltInText kMissingColumn{"The header row has no column \"%1\".", "标题行中没有“%1”列。",
                                     "標題列中沒有「%1」欄。"};
constexpr BuiltInText kUnclosedQuote{"A quoted field is not closed: the file ends inside it.",
                                     "引号中的字段没有结束：文件在其中结束。",
                                     "引號中的欄位沒有結束：檔案在其中結束。"};
// %1 names the column and %2 is the field's text.
constexpr BuiltInText kNotANumber{"%1: \"%2\" is not a number.", "%1：“%2”不是数字。",
                                  "%1：「%2」不是數字。"};
constexpr BuiltInText kLocationOutside{"Location %1 is outside 1-200.", "位置 %1 超出 1-200。",
                                       "位置 %1 超出 1-200。"};
// %1 is the location and %2 is the line that first gave it.
constexpr BuiltInText kDuplicateLocation{"Location %1 was already given on line %2.",
                                         "位置 %1 已在第 %2 行中给出。",
                                         "位置 %1 已在第 %2 行中給出。"};
// %1 is the frequency, and %2 and %3 are the low and high band edges, in that order.
constexpr BuiltInText kRxOutsideBand{"Frequency %1 MHz is outside the receive band %2-%3 MHz.",
                                     "频率 %1 MHz 超出接收频段 %2-%3 MHz。",
                                     "頻率 %1 MHz 超出接收頻段 %2-%3 MHz。"};
constexpr BuiltInText kTxOutsideBand{
    "The transmit frequency %1 MHz is outside the transmit band %2-%3 MHz.",
    "发射频率 %1 MHz 超出发射频段 %2-%3 MHz。", "發射頻率 %1 MHz 超出發射頻段 %2-%3 MHz。"};
// %1 names the column and %2 is the tone as given.
constexpr BuiltInText kNoSuchTone{"%1: the radio has no CTCSS tone %2 Hz.",
                                  "%1：对讲机没有 %2 Hz 的 CTCSS 亚音。",
                                  "%1：對講機沒有 %2 Hz 的 CTCSS 亞音。"};
constexpr BuiltInText kNoSuchDcsCode{"%1: \"%2\" is not a DCS code (octal 000-777).",
                                     "%1：“%2”不是 DCS 码（八进制 000-777）。",
                                     "%1：「%2」不是 DCS 碼（八進位 000-777）。"};
constexpr BuiltInText kUnknownToneMode{
    "Tone \"%1\" is not a tone mode of this radio (it takes Tone, TSQL, DTCS, Cross or nothing).",
    "Tone“%1”不是本对讲机的亚音模式（可用 Tone、TSQL、DTCS、Cross 或空）。",
    "Tone「%1」不是本對講機的亞音模式（可用 Tone、TSQL、DTCS、Cross 或空）。"};
constexpr BuiltInText kUnknownCrossMode{"CrossMode \"%1\" is not a cross mode of this radio.",
                                        "CrossMode“%1”不是本对讲机的交叉模式。",
                                        "CrossMode「%1」不是本對講機的交叉模式。"};
constexpr BuiltInText kUnknownDuplex{"Duplex \"%1\" is not one of +, -, split, off or nothing.",
                                     "Duplex“%1”不是 +、-、split、off 或空之一。",
                                     "Duplex「%1」不是 +、-、split、off 或空之一。"};
constexpr BuiltInText kBadPolarity{
    "DtcsPolarity \"%1\" is not two letters N or R (transmit, then receive).",
    "DtcsPolarity“%1”不是两个字母 N 或 R（先发射，后接收）。",
    "DtcsPolarity「%1」不是兩個字母 N 或 R（先發射，後接收）。"};
constexpr BuiltInText kIndexOutside{"Index %1 is outside 0-127.", "序号 %1 超出 0-127。",
                                    "序號 %1 超出 0-127。"};
constexpr BuiltInText kDuplicateIndex{"Index %1 was already given on line %2.",
                                      "序号 %1 已在第 %2 行中给出。",
                                      "序號 %1 已在第 %2 行中給出。"};
constexpr BuiltInText kCallIdRefused{"Code \"%1\" is not a call ID of at most 5 digits.",
                                     "Code“%1”不是最多 5 位数字的呼叫 ID。",
                                     "Code「%1」不是最多 5 位數字的呼叫 ID。"};
// %1 is the name as given, %2 the radio's length limit and %3 the stored result.
constexpr BuiltInText kNameCut{"Name \"%1\" is longer than the radio's %2 characters; \"%3\" "
                               "is taken.",
                               "名称“%1”超过对讲机的 %2 个字符；取“%3”。",
                               "名稱「%1」超過對講機的 %2 個字元；取「%3」。"};
// %1 is the name as given and %2 is what remains after the drop.
constexpr BuiltInText kNameCharactersLeft{
    "Name \"%1\": characters the radio cannot store were left out; \"%2\" is taken.",
    "名称“%1”：对讲机无法存储的字符已省略；取“%2”。",
    "名稱「%1」：對講機無法儲存的字元已省略；取「%2」。"};
constexpr BuiltInText kModeNoPlace{"Mode \"%1\" has no place in this radio; FM (25 kHz) is taken.",
                                   "Mode“%1”在本对讲机中不可用；取 FM（25 kHz）。",
                                   "Mode「%1」在本對講機中不可用；取 FM（25 kHz）。"};
// %1 is the requested step and %2 the step used instead.
constexpr BuiltInText kStepNoPlace{"TStep %1 kHz is not a step of this band; %2 kHz is taken.",
                                   "TStep %1 kHz 不是本频段的步进；取 %2 kHz。",
                                   "TStep %1 kHz 不是本頻段的步進；取 %2 kHz。"};
constexpr BuiltInText kPowerNoPlace{"Power \"%1\" is not one of High, Mid, Low; High is taken.",
                                    "Power“%1”不是 High、Mid、Low 之一；取 High。",
                                    "Power「%1」不是 High、Mid、Low 之一；取 High。"};
constexpr BuiltInText kSkipNoPlace{
    "Skip \"%1\" has no place in this radio (it takes S or nothing); the channel is scanned.",
    "Skip“%1”在本对讲机中不可用（可用 S 或空）；该信道参与扫描。",
    "Skip「%1」在本對講機中不可用（可用 S 或空）；該頻道參與掃描。"};
// %1 is the given frequency and %2 the raster frequency used instead.
constexpr BuiltInText kRxSnapped{"Frequency %1 MHz lies off the channel raster; %2 MHz is taken.",
                                 "频率 %1 MHz 不在信道间隔上；取 %2 MHz。",
                                 "頻率 %1 MHz 不在頻道間隔上；取 %2 MHz。"};
constexpr BuiltInText kTxSnapped{
    "The transmit frequency %1 MHz lies off the channel raster; %2 MHz is taken.",
    "发射频率 %1 MHz 不在信道间隔上；取 %2 MHz。", "發射頻率 %1 MHz 不在頻道間隔上；取 %2 MHz。"};

} // namespace

const BuiltInText& CsvNoteText(CsvNoteKind kind) {
    switch (kind) {
    case CsvNoteKind::NoHeader:
        return kNoHeader;
    case CsvNoteKind::MissingColumn:
        return kMissingColumn;
    case CsvNoteKind::UnclosedQuote:
        return kUnclosedQuote;
    case CsvNoteKind::NotANumber:
        return kNotANumber;
    case CsvNoteKind::LocationOutside:
        return kLocationOutside;
    case CsvNoteKind::DuplicateLocation:
        return kDuplicateLocation;
    case CsvNoteKind::RxOutsideBand:
        return kRxOutsideBand;
    case CsvNoteKind::TxOutsideBand:
        return kTxOutsideBand;
    case CsvNoteKind::NoSuchTone:
        return kNoSuchTone;
    case CsvNoteKind::NoSuchDcsCode:
        return kNoSuchDcsCode;
    case CsvNoteKind::UnknownToneMode:
        return kUnknownToneMode;
    case CsvNoteKind::UnknownCrossMode:
        return kUnknownCrossMode;
    case CsvNoteKind::UnknownDuplex:
        return kUnknownDuplex;
    case CsvNoteKind::BadPolarity:
        return kBadPolarity;
    case CsvNoteKind::IndexOutside:
        return kIndexOutside;
    case CsvNoteKind::DuplicateIndex:
        return kDuplicateIndex;
    case CsvNoteKind::CallIdRefused:
        return kCallIdRefused;
    case CsvNoteKind::NameCut:
        return kNameCut;
    case CsvNoteKind::NameCharactersLeft:
        return kNameCharactersLeft;
    case CsvNoteKind::ModeNoPlace:
        return kModeNoPlace;
    case CsvNoteKind::StepNoPlace:
        return kStepNoPlace;
    case CsvNoteKind::PowerNoPlace:
        return kPowerNoPlace;
    case CsvNoteKind::SkipNoPlace:
        return kSkipNoPlace;
    case CsvNoteKind::RxSnapped:
        return kRxSnapped;
    case CsvNoteKind::TxSnapped:
        return kTxSnapped;
    }
    // Reached only for a value outside the listed kinds. It falls back to the not-a-number text.
    return kNotANumber;
}

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
    // One pass, so that a value holding "%2" is not filled again.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read, so "%10" is filled as %1 followed by "0". A "%" before anything
        // else, or before a number with no value, is copied as it stands.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // '1' maps to the first value, index 0.
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < values.size()) {
                out += values[index];
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string CsvNote::reason(int languageIndex) const {
    // The kind picks the text and the language, then the values are filled in.
    return FillPlaceholders(CsvNoteText(kind).forLanguage(languageIndex), values);
}

std::string CsvNote::describe(int languageIndex) const {
    // A line of zero or less means the note belongs to no single line, so only the reason is
    // shown.
    if (line <= 0) {
        return reason(languageIndex);
    }
    return FillPlaceholders(kLinePrefix.forLanguage(languageIndex),
                            {std::to_string(line), reason(languageIndex)});
}

} // namespace kpt740
