/*
 * Compares two configurations through what their dialogs would show, producing DiffLine records,
 * and builds the configurations to compare from radio images. DiffConfigurations drives one
 * Differ: a band line, then DiffChannels walks every memory position up to the VFO, then
 * DiffFeatures walks each feature dialog and scan. Rows pair up by label through AlignByLabel, and
 * grid tables by their first cell. When a part adds no line yet its stored records differ, one
 * Unshown line records that. ConfigurationFromImage decodes and repairs an image onto a uniform
 * starting table, and ConfigurationAsRadioHolds passes a configuration through repair, encoding
 * and that same decode, so both sides of a comparison travel one path.
 */
#include "config/ConfigurationDiff.h"

#include "config/ChannelShown.h"
#include "config/ConfigurationCodec.h"
#include "config/ConfigurationRepair.h"
#include "config/ConfigurationShown.h"
#include "core/ChannelCells.h"
#include "core/CsvNotes.h"
#include "core/Identity.h"
#include "core/StoredRecord.h"
#include "features/scan/ScanShown.h"
#include "text/LanguageText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace kpt740 {

namespace {

// Id of an other-text that DiffChannels looks up for the word placed before each channel label;
// when the lookup yields an empty string, the label stands alone.
constexpr int kChannelColumnText = 3006;
constexpr std::string_view kArrow = " \xE2\x86\x92 "; // " → "
constexpr std::string_view kNothing = "\xE2\x80\x94"; // "—", where a control is not shown

// The dialogs compared besides the channels, in the order of the printed report.
constexpr std::array<ShownPart, 6> kFeatureParts{ShownPart::Option,  ShownPart::Dtmf,
                                                 ShownPart::TwoTone, ShownPart::FiveTone,
                                                 ShownPart::Book,    ShownPart::Alert};

using Alignment = std::vector<std::pair<std::optional<std::size_t>, std::optional<std::size_t>>>;

// Pairs the rows of two shown lists by their labels, keeping their order (the longest common
// run of labels): a control that only one of them shows (the inverted box of a DCS tone, the
// code list of a signalling system) stands alone instead of shifting every row after it.
Alignment AlignByLabel(const std::vector<ShownRow>& a, const std::vector<ShownRow>& b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // common[i][j]: the longest common run of labels of a[i..] and b[j..].
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    // Filled from the end, so each cell reads only cells below or to the right of it, and row n
    // and column m stay 0. Example: labels a = [A, B, C] and b = [A, X, C] give common[0][0] = 2.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = a[i].label == b[j].label ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    Alignment pairs;
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both lists at once. On a mismatch it drops the side whose removal keeps the longer
    // common run, and drops a's row on a tie. Tracing the example gives (0,0), then B alone as
    // (1,-) because common[2][1] = common[1][2] = 1, then X alone as (-,1), then (2,2).
    while (i < n || j < m) {
        if (i < n && j < m && a[i].label == b[j].label) {
            pairs.emplace_back(i++, j++);
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            pairs.emplace_back(i++, std::nullopt);
        } else {
            pairs.emplace_back(std::nullopt, j++);
        }
    }
    return pairs;
}

// Collects the lines of one comparison in the language of the texts.
class Differ {
public:
    // Keeps a reference to the texts, so the LanguageText must outlive the Differ.
    explicit Differ(const LanguageText& text) : m_text(text) {}

    std::vector<DiffLine>& lines() { return m_lines; }

    // An empty before or after stays empty in the DiffLine but prints as the dash in its text. An
    // empty label is left out of the text.
    void changed(const std::string& where, const std::string& label, const std::string& before,
                 const std::string& after) {
        std::string line = where + ": ";
        if (!label.empty()) {
            line += label + ": ";
        }
        line += (before.empty() ? std::string(kNothing) : before) + std::string(kArrow) +
                (after.empty() ? std::string(kNothing) : after);
        m_lines.push_back({DiffKind::Changed, where, label, before, after, line});
    }

    // The summary goes into after for an added channel, and into before for a removed one,
    // matching the side that holds the channel.
    void added(const std::string& where, const std::string& summary) {
        m_lines.push_back({DiffKind::ChannelAdded,
                           where,
                           {},
                           {},
                           summary,
                           FillPlaceholders(builtIn(builtin::kDiffAdded), {where, summary})});
    }

    void removed(const std::string& where, const std::string& summary) {
        m_lines.push_back({DiffKind::ChannelRemoved,
                           where,
                           {},
                           summary,
                           {},
                           FillPlaceholders(builtIn(builtin::kDiffRemoved), {where, summary})});
    }

    void unshown(const std::string& where) {
        m_lines.push_back({DiffKind::Unshown,
                           where,
                           {},
                           {},
                           {},
                           FillPlaceholders(builtIn(builtin::kDiffUnshown), {where})});
    }

    // Each side prints as its band code followed by that code's band text.
    void band(int before, int after) {
        const std::string label = builtIn(builtin::kDiffBand);
        const std::string a = std::to_string(before) + " " + BandTextOfCode(before);
        const std::string b = std::to_string(after) + " " + BandTextOfCode(after);
        m_lines.push_back(
            {DiffKind::Band, {}, label, a, b, label + ": " + a + std::string(kArrow) + b});
    }

    // Lines come in alignment order. A row present on only one side always yields a line, even
    // when its value is empty, with the missing side left empty.
    void rows(const std::string& where, const std::vector<ShownRow>& a,
              const std::vector<ShownRow>& b) {
        for (const auto& [i, j] : AlignByLabel(a, b)) {
            const std::string before = i ? a[*i].value : std::string{};
            const std::string after = j ? b[*j].value : std::string{};
            if (i && j && before == after) {
                continue;
            }
            changed(where, i ? a[*i].label : b[*j].label, before, after);
        }
    }

    // Grid rows pair up by their first cell (the entry number), cells by their column.
    void table(const std::string& where, const ShownTable& a, const ShownTable& b) {
        // A column heading comes from a when a has that column, otherwise from b. A column missing
        // from both gives an empty heading.
        const auto heading = [&](std::size_t column) {
            const auto& headings = a.headings.size() > column ? a.headings : b.headings;
            return column < headings.size() ? headings[column] : std::string{};
        };
        const auto cell = [](const std::vector<std::string>* row, std::size_t column) {
            return row != nullptr && column < row->size() ? (*row)[column] : std::string{};
        };
        // Returns the first row whose first cell equals the key, so a key repeated within one
        // table compares only its first row.
        const auto rowOf = [](const ShownTable& table, const std::string& key) {
            for (const auto& row : table.rows) {
                if (!row.empty() && row.front() == key) {
                    return &row;
                }
            }
            return static_cast<const std::vector<std::string>*>(nullptr);
        };
        // Collects each key once, in first-seen order, a's rows before b's. Rows with no cells are
        // ignored.
        std::vector<std::string> keys;
        for (const ShownTable* table : {&a, &b}) {
            for (const auto& row : table->rows) {
                if (!row.empty() &&
                    std::find(keys.begin(), keys.end(), row.front()) == keys.end()) {
                    keys.push_back(row.front());
                }
            }
        }
        for (const std::string& key : keys) {
            const auto* rowA = rowOf(a, key);
            const auto* rowB = rowOf(b, key);
            const std::size_t columns = std::max(rowA ? rowA->size() : 0, rowB ? rowB->size() : 0);
            // Column 0 holds the key itself and is skipped. A row missing from one table compares
            // as all-empty cells, so each non-empty cell of the other side becomes a line.
            for (std::size_t column = 1; column < columns; ++column) {
                const std::string before = cell(rowA, column);
                const std::string after = cell(rowB, column);
                if (before != after) {
                    changed(where + ", " + Joined(heading(0), key), heading(column), before, after);
                }
            }
        }
    }

private:
    static std::string Joined(const std::string& first, const std::string& second) {
        return first.empty() ? second : first + " " + second;
    }
    std::string builtIn(const BuiltInText& text) const { return m_text.builtIn(text); }

    const LanguageText& m_text;
    std::vector<DiffLine> m_lines;
};

// Only the band is filled in, through SetBandFromFile. Callers read its limits and pass it to the
// shown sections.
Identity IdentityOf(const Configuration& configuration) {
    Identity identity;
    SetBandFromFile(identity, configuration.BandCode);
    return identity;
}

// "RX Freq (MHz): 400.12500, Name: CH1": what tells a channel apart at a glance.
std::string ChannelSummary(const std::vector<ShownRow>& rows, const ChannelShownTexts& texts) {
    // Only the receive-frequency and name rows that have values take part, joined by commas. A
    // channel that shows neither gives an empty summary.
    std::string summary;
    for (const ShownRow& row : rows) {
        if ((row.label == texts.rx || row.label == texts.name) && !row.value.empty()) {
            summary += (summary.empty() ? "" : ", ") + row.label + ": " + row.value;
        }
    }
    return summary;
}

// The DCS high bits follow from the codes (the encoder sets them on every write), so a record
// that was never written does not differ from one that was read in them.
bool SameStoredChannel(ChannelRecord a, ChannelRecord b) {
    // The records arrive by value so their high bits can be overwritten. Example: a DCS value of
    // 300 gives 300 / 256 = 1 on both sides before SameMembers compares every member.
    for (ChannelRecord* record : {&a, &b}) {
        record->EncodeToneHighBit = static_cast<std::int16_t>(record->EncodeToneDcs / 256);
        record->DecodeToneHighBit = static_cast<std::int16_t>(record->DecodeToneDcs / 256);
    }
    return SameMembers(a, b);
}

void DiffChannels(const Configuration& before, const Configuration& after, const LanguageText& text,
                  Differ& differ) {
    // Discards the messages raised while the shown rows are built.
    NullMessageSink sink;
    // Each side is shown with its own band's texts and lower receive limit, so a band change can
    // also alter the shown rows.
    const ChannelShownTexts textsA = ChannelShownTextsOf(text, before, before.BandCode);
    const ChannelShownTexts textsB = ChannelShownTextsOf(text, after, after.BandCode);
    const double lowerA = IdentityOf(before).Limits.RxLower;
    const double lowerB = IdentityOf(after).Limits.RxLower;
    const std::string channelWord = text.other(kChannelColumnText);
    // Covers every memory position up to and including the VFO position, in channel order.
    for (int position = kFirstMemoryPosition; position <= kPositionVfo; ++position) {
        const ChannelRecord* a = before.Channels.find(position);
        const ChannelRecord* b = after.Channels.find(position);
        if (a == nullptr && b == nullptr) {
            continue;
        }
        const std::string where = channelWord.empty() ? ChannelLabel(position)
                                                      : channelWord + " " + ChannelLabel(position);
        const std::vector<ShownRow> rowsA =
            a ? ChannelShownRows(*a, textsA, lowerA, sink) : std::vector<ShownRow>{};
        const std::vector<ShownRow> rowsB =
            b ? ChannelShownRows(*b, textsB, lowerB, sink) : std::vector<ShownRow>{};
        if (b == nullptr) {
            differ.removed(where, ChannelSummary(rowsA, textsA));
        } else if (a == nullptr) {
            differ.added(where, ChannelSummary(rowsB, textsB));
        } else {
            // Comparing the line count before and after rows tells whether the dialog showed any
            // difference. The stored-record check decides on an Unshown line only when the dialog
            // showed none.
            const std::size_t count = differ.lines().size();
            differ.rows(where, rowsA, rowsB);
            if (differ.lines().size() == count && !SameStoredChannel(*a, *b)) {
                differ.unshown(where);
            }
        }
    }
}

// Record-level equality for each feature part; the 5-Tone part also counts the decode time.
// Channels and the embedded message are not compared here and report as equal.
bool SamePart(ShownPart part, const Configuration& a, const Configuration& b) {
    switch (part) {
    case ShownPart::Option:
        return SameOptionSettings(a.Option, b.Option);
    case ShownPart::Dtmf:
        return SameDtmfSettings(a.Dtmf, b.Dtmf);
    case ShownPart::TwoTone:
        return SameTwoToneSettings(a.TwoTone, b.TwoTone);
    case ShownPart::FiveTone:
        return SameFiveToneSettings(a.FiveTone, b.FiveTone) && a.decodeTime == b.decodeTime;
    case ShownPart::Book:
        return SameCommBook(a.Book, b.Book);
    case ShownPart::Alert:
        return SameAlertSettings(a.Alert, b.Alert);
    case ShownPart::Channels:
    case ShownPart::EmbeddedMessage:
        break;
    }
    return true;
}

void DiffFeatures(const Configuration& before, const Configuration& after, const LanguageText& text,
                  Differ& differ) {
    NullMessageSink sink;
    const Identity identityA = IdentityOf(before);
    const Identity identityB = IdentityOf(after);
    // No dialog compared here shows the embedded information.
    const EmbeddedInfo embedded{};
    // Each part is shown for both sides. Its row, info-code, panel, grid and code-list lines all
    // count together toward the Unshown check.
    for (const ShownPart part : kFeatureParts) {
        const ShownSection a = ShownSectionOf(part, {before, identityA, embedded, text}, sink);
        const ShownSection b = ShownSectionOf(part, {after, identityB, embedded, text}, sink);
        const std::size_t count = differ.lines().size();
        // Lines for the part are placed under the section title of the first configuration.
        differ.rows(a.title, a.rows, b.rows);
        differ.table(a.title, a.infoCodes, b.infoCodes);
        // Panels pair by index. A panel that only one side has is compared against an empty panel,
        // and the caption comes from whichever side has one.
        for (std::size_t i = 0; i < std::max(a.panels.size(), b.panels.size()); ++i) {
            const ShownPanel empty;
            const ShownPanel& panelA = i < a.panels.size() ? a.panels[i] : empty;
            const ShownPanel& panelB = i < b.panels.size() ? b.panels[i] : empty;
            const std::string caption = panelA.caption.empty() ? panelB.caption : panelA.caption;
            differ.rows(a.title + ", " + caption, panelA.rows, panelB.rows);
        }
        differ.table(a.title, a.table, b.table);
        differ.table(a.title, a.codeList, b.codeList);
        if (differ.lines().size() == count && !SamePart(part, before, after)) {
            differ.unshown(a.title);
        }
    }
    // Scan is compared last, and each side's rows are built with its own channel table.
    const std::string scan = ScanShownTitle(text);
    const std::size_t count = differ.lines().size();
    differ.rows(scan, ScanShownRows(before.Scan, before.Channels, text),
                ScanShownRows(after.Scan, after.Channels, text));
    if (differ.lines().size() == count && !SameScanSettings(before.Scan, after.Scan)) {
        differ.unshown(scan);
    }
}

} // namespace

std::vector<DiffLine> DiffConfigurations(const Configuration& before, const Configuration& after,
                                         const LanguageText& text) {
    Differ differ(text);
    // The band line, when there is one, comes first.
    if (before.BandCode != after.BandCode) {
        differ.band(before.BandCode, after.BandCode);
    }
    DiffChannels(before, after, text, differ);
    DiffFeatures(before, after, text, differ);
    // Moves the collected lines out; the Differ is not used after this.
    return std::move(differ.lines());
}

Configuration ConfigurationFromImage(const RadioImage& image, int bandCode) {
    // Narrows the band code to 16 bits and parses its limits from the band's text before the
    // default configuration is built.
    const auto band = static_cast<std::int16_t>(bandCode);
    const BandLimits limits = ParseBandText(BandTextOfCode(bandCode));
    Configuration configuration = DefaultConfiguration(band, limits);
    // The decoder starts each channel from the record in the slot it fills, so what the radio
    // does not store (the VFO's scan skip, the PTT ID of PA and PB) would depend on how many
    // channels come before it. Every slot starts alike, so two images compare on their bytes.
    configuration.Channels.Slots.fill(DefaultVfoRecord(limits));
    // A count of zero leaves the decoder to fill the table from the image alone.
    configuration.Channels.Count = 0;
    EmbeddedInfo embedded{};
    DecodeAll(image, configuration, embedded);
    // Set after decoding, so the result carries the band that was asked for, whatever the decoders
    // stored.
    configuration.BandCode = band;
    // Applies the same repair a read does, so both sides of a comparison have passed through it.
    RepairConfiguration(configuration);
    return configuration;
}

Configuration ConfigurationAsRadioHolds(const Configuration& configuration) {
    // Works on a copy; the caller's configuration is left unchanged.
    Configuration written = configuration;
    RepairConfiguration(written);
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    // Messages go to a discarding sink, and the image is decoded back whatever the context
    // reports.
    EncodeContext context(sink);
    EncodeAll(written, image, context);
    return ConfigurationFromImage(image, configuration.BandCode);
}

} // namespace kpt740
