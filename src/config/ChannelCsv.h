#pragma once

#include "config/Configuration.h"
#include "core/ChannelRecord.h"
#include "core/CsvNotes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Channels as comma-separated text, in the column layout radio programming tools use to
// exchange channel lists, so that a channel list can go to a spreadsheet or another program and
// come back.
namespace kpt740 {

// The columns, in the order they are written. Comment, URCALL, RPT1CALL, RPT2CALL and DVCODE
// stay empty on export and are ignored on import.
inline constexpr std::array<std::string_view, 21> kChannelCsvColumns{
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// The power list's names in English, which the format uses whatever the program's language.
inline constexpr std::array<std::string_view, 3> kCsvPowerNames{"High", "Mid", "Low"};

// The seven tone columns. The transmit tone is the channel's encode tone, the receive tone its
// decode tone. Tone: "" none; "Tone" transmit CTCSS rToneFreq; "TSQL" transmit and receive
// CTCSS cToneFreq; "DTCS" transmit and receive DCS DtcsCode; "Cross" with CrossMode
// "Tone->Tone", "Tone->DTCS", "DTCS->Tone", "->Tone", "->DTCS", "DTCS->" or "DTCS->DTCS"
// (transmit CTCSS rToneFreq or DCS DtcsCode, receive CTCSS cToneFreq or DCS RxDtcsCode).
// DtcsPolarity: transmit then receive, N normal or R inverted.
struct CsvToneColumns {
    std::string tone;
    std::string rToneFreq;
    std::string cToneFreq;
    std::string dtcsCode;
    std::string dtcsPolarity;
    std::string rxDtcsCode;
    std::string crossMode;
    bool operator==(const CsvToneColumns&) const = default;
};

// The columns of a channel's tones. The columns its tone mode does not use carry the values
// the channel keeps for them (as its dialog would show them), so that nothing is lost on the
// way back; CrossMode is "Tone->Tone" outside Cross, as the format writes it.
CsvToneColumns ToneColumnsOf(const ChannelRecord& record);

// Sets the tone members of `record` from the columns (line `line` of the file). Columns the
// mode does not use set their members when they hold a value the radio has, and leave them
// otherwise. A tone mode, cross mode, tone, code or polarity the radio does not have refuses
// the row: the note says why and `record` is left as it was.
std::optional<CsvNote> TakeToneColumns(const CsvToneColumns& columns, int line,
                                       ChannelRecord& record);

// The memory channels (1-200, in ascending order) that have a receive frequency, under a header
// row; lines end with CR LF. The VFO, PA and PB are not exported.
std::string ExportChannelsCsv(const Configuration& configuration);

// What a channel CSV file gives for a configuration.
struct ChannelImport {
    // The channels the taken rows name, in the order of the file; each is the configuration's
    // channel at that location (or a new one) with the members the format carries replaced.
    std::vector<ChannelRecord> channels;
    // The rows that cannot be taken (and what is wrong with the file as a whole), with why.
    std::vector<CsvNote> refused;
    // Values that were cut, moved or left out in rows that are taken.
    std::vector<CsvNote> warnings;
    // The data rows read (taken and refused).
    std::size_t rows = 0;
};

// Reads a channel CSV file for `into`: its band decides the frequencies, steps and raster the
// channels may have. Rows are found by the header's column names (in any order, any case);
// Location and Frequency must be there. A row is refused for a location outside 1-200 or given
// twice, a frequency outside the band (receive, or transmit when the row shifts it), a tone the
// radio does not have, a number that is not one. A name longer than the radio's is cut, a
// frequency off the channel raster is moved onto it, and a mode, step, power or skip the radio
// does not have is replaced, each with a warning.
ChannelImport ImportChannelsCsv(std::string_view text, const Configuration& into);

// The configuration with the imported channels added or replaced; nothing else changes. A GUI
// runs this inside one named edit (PrepareEdit), so one undo takes it back.
Configuration ApplyChannelImport(const Configuration& configuration, const ChannelImport& import);

} // namespace kpt740
