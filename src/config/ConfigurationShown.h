#pragma once

#include "config/Configuration.h"
#include "core/EmbeddedInfo.h"
#include "core/Identity.h"
#include "core/Messages.h"
#include "core/ShownRows.h"

#include <array>
#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

// The records the program shows in dialogs, in the order the printed report prints them.
enum class ShownPart { Channels, Option, Dtmf, TwoTone, FiveTone, Book, EmbeddedMessage, Alert };
inline constexpr std::array<ShownPart, 8> kShownParts{
    ShownPart::Channels,        ShownPart::Option,   ShownPart::Dtmf,
    ShownPart::TwoTone,         ShownPart::FiveTone, ShownPart::Book,
    ShownPart::EmbeddedMessage, ShownPart::Alert};

// What one part shows. Only the members of the part's kind are filled:
// - channels: `channels`, one block per channel in ascending channel number, each starting
//   with the grid's channel column (the text of OTHER 3006 and "0"-"199", "PA", "PB", "VFO")
//   followed by what the channel dialog shows;
// - option, DTMF, embedded message, alert: `rows`;
// - 2-Tone: `rows` and `table` (the entry grid);
// - 5-Tone: `rows`, `infoCodes`, `panels` (PTT ID begin and end) and `codeList`;
// - communication book: `table`, the book grid (number, call ID, name; 128 rows).
struct ShownSection {
    ShownPart part = ShownPart::Channels;
    std::string title;
    std::vector<std::vector<ShownRow>> channels;
    std::vector<ShownRow> rows;
    ShownTable table;
    ShownTable infoCodes;
    std::vector<ShownPanel> panels;
    ShownTable codeList;
};

// Where the shown texts come from: the configuration, the program's identity (the band the
// step list and the frequency limits follow, the product name), the embedded information and
// the current language.
struct ShownSources {
    const Configuration& configuration;
    const Identity& identity;
    const EmbeddedInfo& embedded;
    const LanguageText& text;
};

// The section of one part; nothing is changed. Messages the channel dialog would show while
// loading a channel (a frequency that is no number) go to `sink`.
ShownSection ShownSectionOf(ShownPart part, const ShownSources& sources, MessageSink& sink);

// The section titles: the dialogs' captions, and the report's captions of the book and the
// embedded message.
std::string ShownPartTitle(ShownPart part, const LanguageText& text);

} // namespace kpt740
