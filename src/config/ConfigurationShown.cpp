/*
 * Builds what each part of a configuration shows, without changing anything. ShownSectionOf
 * switches on the part, takes the title from ShownPartTitle and fills only the members of that
 * part's kind from the feature row builders. 5-Tone is the one exception: FiveToneShownOf returns
 * its title together with its rows, tables and panels. Channel blocks are built here by walking
 * positions in order, and the only output besides the section is the messages the channel rows
 * send to the sink.
 */
#include "config/ConfigurationShown.h"

#include "config/ChannelShown.h"
#include "config/EmbeddedInfoShown.h"
#include "core/ChannelCells.h"
#include "features/alert/AlertShown.h"
#include "features/commbook/CommBookShown.h"
#include "features/dtmf/DtmfShown.h"
#include "features/fivetone/FiveToneShown.h"
#include "features/option/OptionShown.h"
#include "features/twotone/TwoToneShown.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

namespace kpt740 {

namespace {

constexpr int kChannelSectionText = 3009;
constexpr int kChannelColumnText = 3006;
constexpr std::size_t kBookItem = 7;
constexpr std::size_t kEmbeddedItem = 8;

// Every position from the first memory position up to VFO is looked up by number, so the blocks
// come out in position order whatever slot order the table holds. Positions with no record give no
// block. The texts are built once and shared by every channel, and the identity's receive lower
// limit is passed to each channel's rows.
std::vector<std::vector<ShownRow>> ChannelBlocks(const ShownSources& sources, MessageSink& sink) {
    const Configuration& configuration = sources.configuration;
    const ChannelShownTexts texts =
        ChannelShownTextsOf(sources.text, configuration, sources.identity.BandCode);
    const std::string channelLabel = sources.text.other(kChannelColumnText);
    std::vector<std::vector<ShownRow>> blocks;
    for (int position = kFirstMemoryPosition; position <= kPositionVfo; ++position) {
        const ChannelRecord* record = configuration.Channels.find(position);
        if (record == nullptr) {
            continue;
        }
        // Each block opens with the channel column row: the column label paired with this
        // position's label. The channel's own rows follow it.
        std::vector<ShownRow> block{{channelLabel, ChannelLabel(position)}};
        for (ShownRow& row :
             ChannelShownRows(*record, texts, sources.identity.Limits.RxLower, sink)) {
            block.push_back(std::move(row));
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

} // namespace

std::string ShownPartTitle(ShownPart part, const LanguageText& text) {
    switch (part) {
    case ShownPart::Channels:
        return text.other(kChannelSectionText);
    case ShownPart::Option:
        return OptionShownTitle(text);
    case ShownPart::Dtmf:
        return DtmfShownTitle();
    case ShownPart::TwoTone:
        return TwoToneShownTitle(text);
    case ShownPart::FiveTone:
        return FiveToneShownTitle(text);
    case ShownPart::Book:
        // The book and embedded message titles are entries of the built-in print item list, picked
        // by the indexes above, rather than dialog captions.
        return text.builtIn(builtin::kPrintItems[kBookItem]);
    case ShownPart::EmbeddedMessage:
        return text.builtIn(builtin::kPrintItems[kEmbeddedItem]);
    case ShownPart::Alert:
        return AlertShownTitle(text);
    }
    // Reached only when `part` holds a value outside the enumerators; the title is then empty.
    return {};
}

ShownSection ShownSectionOf(ShownPart part, const ShownSources& sources, MessageSink& sink) {
    const Configuration& c = sources.configuration;
    const LanguageText& text = sources.text;
    ShownSection section;
    section.part = part;
    switch (part) {
    case ShownPart::Channels:
        section.title = ShownPartTitle(part, text);
        section.channels = ChannelBlocks(sources, sink);
        break;
    case ShownPart::Option:
        section.title = ShownPartTitle(part, text);
        section.rows = OptionShownRows(c.Option, c.Channels, text);
        break;
    case ShownPart::Dtmf:
        section.title = ShownPartTitle(part, text);
        section.rows = DtmfShownRows(c.Dtmf, text);
        break;
    case ShownPart::TwoTone:
        section.title = ShownPartTitle(part, text);
        section.rows = TwoToneShownRows(c.TwoTone, text);
        section.table = TwoToneEntriesShown(c.TwoTone, text);
        break;
    // The braces scope `shown`. Its title replaces ShownPartTitle's, and its pieces are moved
    // rather than copied; the configuration's decode time goes in as well.
    case ShownPart::FiveTone: {
        FiveToneShown shown = FiveToneShownOf(c.FiveTone, c.decodeTime, text);
        section.title = std::move(shown.title);
        section.rows = std::move(shown.rows);
        section.infoCodes = std::move(shown.infoCodes);
        section.panels = std::move(shown.pttIdPanels);
        section.codeList = std::move(shown.codeList);
        break;
    }
    case ShownPart::Book:
        section.title = ShownPartTitle(part, text);
        section.table = CommBookShown(c.Book, text);
        break;
    case ShownPart::EmbeddedMessage:
        section.title = ShownPartTitle(part, text);
        // The only part whose rows come from `sources.embedded` and the identity's product name
        // rather than the configuration.
        section.rows = EmbeddedInfoShownRows(sources.embedded, sources.identity.ProductName, text);
        break;
    case ShownPart::Alert:
        section.title = ShownPartTitle(part, text);
        // The alert rows also read the channel, DTMF and 5-Tone records, so all four are passed.
        section.rows = AlertShownRows(c.Alert, c.Channels, c.Dtmf, c.FiveTone, text);
        break;
    }
    return section;
}

} // namespace kpt740
