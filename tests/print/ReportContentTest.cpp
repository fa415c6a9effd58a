/*
 * Checks what CollectReport gathers for a print selection, without printing anything. It covers
 * which sections come and in what order, their titles, each channel block's label and value pairs,
 * the book, two-tone and five-tone tables, and that collecting leaves the configuration untouched.
 * Every test starts from kBand's default configuration with only 2-Tone entry 9 in use and a saved
 * copy taken. Tests then change the working copy, maybe switch language, and collect through one
 * shared message sink. The helpers build selections and pick the values printed under one label.
 */
#include "print/ReportContent.h"

#include "app/AppTestSupport.h"
#include "app/StartUp.h"
#include "core/ChannelRecord.h"
#include "core/Encodings.h"
#include "core/Identity.h"
#include "core/StoredRecord.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace kpt740 {
namespace {

// One band code serves both the identity and the default configuration, so the two agree.
constexpr int kBand = 49;

PrintSelection Only(std::initializer_list<PrintItem> items) {
    // Value-initialised, so every flag starts false; listing an item twice sets the same flag.
    PrintSelection selection{};
    for (const PrintItem item : items) {
        selection[static_cast<std::size_t>(item)] = true;
    }
    return selection;
}

PrintSelection All() {
    PrintSelection selection{};
    // Sets every flag, including items 1 and 2, which yield no section.
    selection.fill(true);
    return selection;
}

std::vector<PrintItem> ItemsOf(const std::vector<ReportSection>& sections) {
    std::vector<PrintItem> items;
    for (const ReportSection& section : sections) {
        items.push_back(section.item);
    }
    return items;
}

// The values printed under `label`, in order.
std::vector<QString> ValuesOf(const std::vector<ReportPair>& pairs, const QString& label) {
    // Returns every match in order. A label printed twice gives two values, and one not printed
    // gives an empty list, which the tests read as hidden.
    std::vector<QString> values;
    for (const ReportPair& pair : pairs) {
        if (pair.label == label) {
            values.push_back(pair.value);
        }
    }
    return values;
}

class ReportContentTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        test::UseRealLanguageFiles(languageFolder());
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        SetBandFromFile(context->workspace.identity, kBand);
        freshConfiguration();
    }
    // The band's defaults with only 2-Tone entry 9 in use, saved.
    void freshConfiguration() {
        Workspace& workspace = context->workspace;
        workspace.working = DefaultConfiguration(kBand, workspace.identity.Limits);
        // Every 2-Tone entry is marked empty before entry 9 is put in use, so row 9 is the only
        // filled row in the two-tone table.
        for (auto& entry : workspace.working.TwoTone.codes) {
            entry.isEmpty = 1;
        }
        workspace.working.TwoTone.codes[9].isEmpty = 0;
        // Taking the saved copy makes this state the unmodified baseline.
        workspace.TakeSavedCopy();
    }
    void TearDown() override {
        context.reset();
        test::AppTest::TearDown();
    }

    // Looks up texts by id in the current language, so expectations follow a language switch.
    QString other(int id) const { return OtherText(context->text, id); }
    QString option(int id) const { return QString::fromStdString(context->text.option(id)); }
    Configuration& working() { return context->workspace.working; }

    std::vector<ReportSection> collect(const PrintSelection& selection) {
        // One sink is shared by every collect call, so messages pile up over a test.
        return CollectReport(context->workspace, context->text, sink, selection);
    }
    ReportSection only(PrintItem item) {
        // Uses EXPECT rather than ASSERT because the function returns a value. With no section it
        // returns an empty one, so the checks after it fail instead of reading past the end.
        std::vector<ReportSection> sections = collect(Only({item}));
        EXPECT_EQ(sections.size(), 1u);
        return sections.empty() ? ReportSection{} : sections.front();
    }

    // 400.125 MHz, +5 MHz, "AB", 2-Tone entry 9, CTCSS decode, inverted DCS encode, compander.
    static ChannelRecord FullChannel(int position) {
        ChannelRecord r = BlankChannel(position);
        r.InUse = 1;
        r.RxFrequency = "040012500";
        r.Offset = "000500000";
        r.ShiftDirection = 2;
        // The NUL ends the name, which prints as "AB".
        r.Name = std::string("AB") + '\0';
        r.StepIndex = 4;
        r.Signalling = 2;
        r.TwoToneEntry = 9;
        r.DecodeToneType = 1;
        r.DecodeToneCtcss = 12;
        r.EncodeToneType = 2;
        r.EncodeToneDcs = 19;
        r.EncodeToneInverted = 1;
        r.Compander = 1;
        r.PttIdFlag = 1;
        r.PttIdCode = "12345";
        return r;
    }
    static ChannelRecord PlainChannel(int position, const char* rx) {
        // Sets only in-use and a receive frequency. An empty frequency gives a channel whose
        // dialog controls are disabled.
        ChannelRecord r = BlankChannel(position);
        r.InUse = 1;
        r.RxFrequency = rx;
        return r;
    }

    std::unique_ptr<AppContext> context;
    RecordingMessageSink sink;
};

TEST_F(ReportContentTest, SectionsComeInPrintOrderAndItemsOneAndTwoGiveNone) {
    using P = PrintItem;
    struct Case {
        const char* name;
        PrintSelection selection;
        std::vector<PrintItem> expected;
    };
    // Print order is fixed and items 1 and 2 never give a section. Ticked out of order, Alert,
    // Book, item 1 and Option still yield Option, Book, Alert.
    const std::vector<Case> cases{
        {"all",
         All(),
         {P::Channels, P::Option, P::Dtmf, P::TwoTone, P::FiveTone, P::Book, P::EmbeddedMessage,
          P::Alert}},
        {"item 1 only", Only({P::VhfChannels}), {}},
        {"item 2 only", Only({P::RadioChannels}), {}},
        {"items 1 and 2", Only({P::VhfChannels, P::RadioChannels}), {}},
        {"ticked out of order",
         Only({P::Alert, P::Book, P::VhfChannels, P::Option}),
         {P::Option, P::Book, P::Alert}},
        {"nothing", PrintSelection{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemsOf(collect(c.selection)), c.expected) << c.name;
    }
}

TEST_F(ReportContentTest, SectionTitlesAreTheDialogCaptionsOrTheItemCaptions) {
    const std::vector<ReportSection> sections = collect(All());
    // All eight sections are present; their titles mix texts by id with fixed strings.
    ASSERT_EQ(sections.size(), 8u);
    const std::vector<QString> titles{other(3009),
                                      other(1701),
                                      QStringLiteral("DTMF"),
                                      option(60051),
                                      option(60052),
                                      QStringLiteral("Communication Book"),
                                      QStringLiteral("Embedded Message"),
                                      other(2600)};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].title, titles[i]) << i;
        EXPECT_FALSE(sections[i].title.isEmpty()) << i;
    }
    // Every section of pairs has them.
    for (const std::size_t i : {1u, 2u, 3u, 4u, 6u, 7u}) {
        // Sections 0 and 5, the channels and the book, carry blocks and a table instead of pairs.
        EXPECT_FALSE(sections[i].pairs.empty()) << i;
    }
}

TEST_F(ReportContentTest, ItemCaptionsAndHeaderFollowTheLanguage) {
    context->workspace.ConfigFileName = "fleet-7.dat";
    struct Case {
        int language;
        QString channels;
        QString book;
        QString title;
        QString modelLabel;
    };
    const std::vector<Case> cases{
        {1, QStringLiteral("Channel Infomation"), QStringLiteral("Communication Book"),
         QStringLiteral("KPT740 Radio Programming Information"), QStringLiteral("Model Type")},
        {2, QStringLiteral("信道信息"), QStringLiteral("通信簿"),
         QStringLiteral("KPT740 对讲机编程信息"), QStringLiteral("机型类型")},
    };
    for (const Case& c : cases) {
        // Each case switches the shared context's language before reading the captions and the
        // header.
        context->setLanguage(c.language);
        EXPECT_EQ(PrintItemCaption(context->text, PrintItem::Channels), c.channels) << c.language;
        EXPECT_EQ(PrintItemCaption(context->text, PrintItem::Book), c.book) << c.language;
        // The alert caption is the text under id 2600 in each language.
        EXPECT_EQ(PrintItemCaption(context->text, PrintItem::Alert), other(2600)) << c.language;
        const ReportHeader header = CollectReportHeader(context->workspace, context->text);
        EXPECT_EQ(header.title, c.title);
        EXPECT_EQ(header.modelLabel, c.modelLabel);
        // Model and band come straight from the identity; the file name is the workspace's, as set
        // above.
        EXPECT_EQ(header.model, QString::fromStdString(context->workspace.identity.ModelText));
        EXPECT_EQ(header.band, QString::fromStdString(context->workspace.identity.BandText));
        EXPECT_FALSE(header.band.isEmpty());
        EXPECT_EQ(header.fileName, QStringLiteral("fleet-7.dat"));
    }
    // The language is still 2 after the loop, so this checks that language's alert text.
    EXPECT_EQ(other(2600), QStringLiteral("紧急报警"));
}

TEST_F(ReportContentTest, ChineseReportShowsChineseCaptionsAndCheckBoxTexts) {
    working().Channels.put(FullChannel(12));
    context->setLanguage(2);
    // Print order puts five-tone before the book, so the sections are channels, five-tone and
    // book.
    const std::vector<ReportSection> sections =
        collect(Only({PrintItem::Channels, PrintItem::Book, PrintItem::FiveTone}));
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title, QStringLiteral("信道信息"));
    ASSERT_FALSE(sections[0].channelBlocks.empty());
    const std::vector<ReportPair>& block = sections[0].channelBlocks.front();
    // A channel block starts with its number label.
    EXPECT_EQ(block.front().label, QStringLiteral("信道"));
    EXPECT_EQ(ValuesOf(block, other(1746)), std::vector<QString>{QStringLiteral("开")});
    EXPECT_EQ(ValuesOf(block, other(1207)), std::vector<QString>{QStringLiteral("关")});
    // The five-tone section's last pair is its side tone, printed with the language's on or off
    // word.
    const ReportPair& sideTone = sections[1].pairs.back();
    EXPECT_TRUE(sideTone.value == QStringLiteral("开") || sideTone.value == QStringLiteral("关"))
        << sideTone.value.toStdString();
    EXPECT_EQ(sections[2].title, QStringLiteral("通信簿"));
    EXPECT_EQ(sections[2].table.headings.front(), QStringLiteral("序号"));
}

TEST_F(ReportContentTest, ChannelBlocksRunInChannelNumberOrderWithTheDialogTexts) {
    // Slot order: VFO (from the defaults), 12, PA, 3, 150 (no receive frequency).
    working().Channels.put(FullChannel(12));
    working().Channels.put(PlainChannel(kPositionPA, "040500000"));
    working().Channels.put(PlainChannel(3, "040100000"));
    ChannelRecord silent = PlainChannel(150, "");
    silent.Compander = 1;
    working().Channels.put(silent);
    const ReportSection section = only(PrintItem::Channels);
    ASSERT_EQ(section.channelBlocks.size(), 5u);
    // Blocks run by channel number. Positions 3, 12 and 150 print as 2, 11 and 149, the position
    // less one, with PA and VFO after them.
    const std::vector<QString> numbers{QStringLiteral("2"), QStringLiteral("11"),
                                       QStringLiteral("149"), QStringLiteral("PA"),
                                       QStringLiteral("VFO")};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_FALSE(section.channelBlocks[i].empty());
        EXPECT_EQ(section.channelBlocks[i].front().label, other(3006));
        EXPECT_EQ(section.channelBlocks[i].front().value, numbers[i]);
    }

    const std::vector<ReportPair>& block = section.channelBlocks[1];
    struct Expect {
        QString label;
        std::vector<QString> values;
    };
    // Looked up from the record's own indexes, CTCSS 12 and DCS 19, rather than written out.
    const QString ctcss = QString::fromStdString(std::string(CtcssTable()[12]));
    const QString dcs = QString::fromStdString(DcsCodeText(19));
    const std::vector<Expect> expected{
        {other(1101), {QStringLiteral("400.12500")}},
        {other(1140), {QStringLiteral("405.12500")}},
        {other(1103), {QStringLiteral("AB")}},
        {other(1110), {QStringLiteral("2Tone 9")}},
        {other(1107) + other(1112), {QStringLiteral("CTCSS ") + ctcss}},
        {other(1107) + other(1113), {QStringLiteral("DCS ") + dcs}},
        // Only the encode tone's inverted box is shown (the decode tone is CTCSS).
        {other(1301), {QStringLiteral("ON")}},
        {other(1746), {QStringLiteral("ON")}},
        {other(1207), {QStringLiteral("OFF")}},
        // The PTT ID box itself is hidden; the code box beside it prints its code.
        {QStringLiteral("PTT ID"), {QStringLiteral("12345")}},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(ValuesOf(block, e.label), e.values) << e.label.toStdString();
    }
    // The labels come in the dialog's reading order.
    const auto at = [&block](const QString& label) {
        return std::find_if(block.begin(), block.end(),
                            [&](const ReportPair& p) { return p.label == label; }) -
               block.begin();
    };
    EXPECT_LT(at(other(1101)), at(other(1140)));
    EXPECT_LT(at(other(1140)), at(other(1102)));
    EXPECT_LT(at(other(1102)), at(other(1103)));
    EXPECT_LT(at(other(1110)), at(other(1107) + other(1112)));
    EXPECT_LT(at(other(1105)), at(other(1111)));
    // The code box's pair closes the block.
    EXPECT_EQ(block.back().label, QStringLiteral("PTT ID"));

    // A plain channel: no code list, no tone list, no inverted box.
    const std::vector<ReportPair>& plain = section.channelBlocks[0];
    // For position 3, signalling prints the text under 1206 and no inverted box appears. The empty
    // name still gives its pair.
    EXPECT_EQ(ValuesOf(plain, other(1101)), std::vector<QString>{QStringLiteral("401.00000")});
    EXPECT_EQ(ValuesOf(plain, other(1110)), std::vector<QString>{other(1206)});
    EXPECT_TRUE(ValuesOf(plain, other(1301)).empty());
    EXPECT_EQ(ValuesOf(plain, other(1103)), std::vector<QString>{QString()});

    // Without a receive frequency the dialog disables its controls; they still print.
    const std::vector<ReportPair>& disabled = section.channelBlocks[2];
    // Position 150 has an empty frequency and prints it empty, yet its compander state and
    // bandwidth still print.
    EXPECT_EQ(ValuesOf(disabled, other(1101)), std::vector<QString>{QString()});
    EXPECT_EQ(ValuesOf(disabled, other(1746)), std::vector<QString>{QStringLiteral("ON")});
    EXPECT_EQ(ValuesOf(disabled, other(1106)), std::vector<QString>{QStringLiteral("25KHz")});
}

TEST_F(ReportContentTest, NoChannelGivesAChannelSectionWithoutBlocks) {
    // With Count set to 0 the section still comes, titled but without blocks.
    working().Channels.Count = 0;
    const ReportSection section = only(PrintItem::Channels);
    EXPECT_EQ(section.item, PrintItem::Channels);
    EXPECT_EQ(section.title, other(3009));
    EXPECT_TRUE(section.channelBlocks.empty());
}

TEST_F(ReportContentTest, BookRowsShowEntriesKAndKPlus50AndKPlus100) {
    CommBook& book = working().Book;
    book[0].callId = "12345";
    book[0].name = "ALPHA";
    book[50].callId = "2";
    book[50].name = "BRAVO  ";
    // Names are cut at a NUL and trailing blanks are dropped: "BRAVO  " prints BRAVO, "CH\0XYZ"
    // prints CH and "AB \0Q" prints AB.
    book[100].name = std::string("CH\0XYZ", 6);
    book[27].name = std::string("AB \0Q", 5);
    book[127].callId = "99999";
    book[127].name = "LAST";
    const ReportSection section = only(PrintItem::Book);

    EXPECT_EQ(section.title, QStringLiteral("Communication Book"));
    EXPECT_EQ(section.table.headings, (std::vector<QString>{other(3007), QStringLiteral("Call ID"),
                                                            QStringLiteral("Name")}));
    // Fifty rows of nine cells each: row k holds entries k, k+50 and k+100, each as number, call
    // ID and name.
    ASSERT_EQ(section.table.rows.size(), 50u);
    for (const auto& row : section.table.rows) {
        ASSERT_EQ(row.size(), 9u);
    }
    struct Case {
        int row;
        std::vector<QString> cells;
    };
    const QString e;
    // Rows 28 and 49 leave their third triple empty, number included, because entries past 127
    // print nothing.
    const std::vector<Case> cases{
        {0, {"0", "12345", "ALPHA", "50", "2", "BRAVO", "100", e, "CH"}},
        {27, {"27", e, "AB", "77", e, e, "127", "99999", "LAST"}},
        {28, {"28", e, e, "78", e, e, e, e, e}},
        {49, {"49", e, e, "99", e, e, e, e, e}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(section.table.rows[static_cast<std::size_t>(c.row)], c.cells) << c.row;
    }
}

TEST_F(ReportContentTest, FiveToneSectionHasItsTablesAndPanels) {
    const ReportSection section = only(PrintItem::FiveTone);
    ASSERT_FALSE(section.pairs.empty());
    // The system pairs start with the text under id 60072 and end with the side tone's on or off
    // word.
    EXPECT_EQ(section.pairs.front().label, option(60072));
    EXPECT_TRUE(section.pairs.back().value == QStringLiteral("ON") ||
                section.pairs.back().value == QStringLiteral("OFF"));
    EXPECT_EQ(section.infoCodes.headings,
              (std::vector<QString>{option(60095), option(60096), option(60070), option(60097),
                                    option(60306)}));
    // Eight info codes are numbered from 1, so the last row starts with 8.
    ASSERT_EQ(section.infoCodes.rows.size(), 8u);
    EXPECT_EQ(section.infoCodes.rows[7].front(), QStringLiteral("8"));
    // There are two PTT-ID panels, begin then end, each with three pairs led by the code.
    ASSERT_EQ(section.panels.size(), 2u);
    EXPECT_EQ(section.panels[0].caption, option(60302));
    EXPECT_EQ(section.panels[1].caption, option(60303));
    for (const ReportPanel& panel : section.panels) {
        ASSERT_EQ(panel.pairs.size(), 3u);
        EXPECT_EQ(panel.pairs[0].label, option(60079));
    }
    // The PTT-ID rows are in their panels, not among the system's pairs.
    EXPECT_TRUE(ValuesOf(section.pairs, option(60079)).empty());
    EXPECT_EQ(section.codeList.headings.size(), 6u);
    EXPECT_EQ(section.codeList.headings.front(), option(60053));
    // The code list has 100 rows under six headings.
    EXPECT_EQ(section.codeList.rows.size(), 100u);
}

TEST_F(ReportContentTest, TwoToneAndDtmfSectionsListWhatTheirDialogsShow) {
    // Entry 9's first divider gets a value so its second cell prints; entry 8 is empty and prints
    // none.
    working().TwoTone.codes[9].divider1High = 0x12;
    working().TwoTone.codes[9].divider1Low = 0x34;
    const std::vector<ReportSection> sections =
        collect(Only({PrintItem::Dtmf, PrintItem::TwoTone}));
    ASSERT_EQ(sections.size(), 2u);

    const ReportSection& dtmf = sections[0];
    ASSERT_GE(dtmf.pairs.size(), 20u);
    // The first sixteen DTMF pairs are the memories M1 to M16. After them come the panel caption
    // at 16 and another option label at 19.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(dtmf.pairs[static_cast<std::size_t>(i)].label, QStringLiteral("M%1").arg(i + 1));
    }
    EXPECT_EQ(dtmf.pairs[16].label, option(60302));
    EXPECT_EQ(dtmf.pairs[19].label, option(60093));
    // The PTT-ID mode list is hidden in the dialog.
    EXPECT_TRUE(ValuesOf(dtmf.pairs, other(1743)).empty());
    EXPECT_EQ(ValuesOf(dtmf.pairs, other(1612)).size(), 1u);

    const ReportSection& twoTone = sections[1];
    EXPECT_EQ(twoTone.table.headings,
              (std::vector<QString>{option(60053), option(60054), option(60055), option(60304)}));
    ASSERT_EQ(twoTone.table.rows.size(), 32u);
    EXPECT_EQ(twoTone.table.rows[9].front(), QStringLiteral("9"));
    EXPECT_FALSE(twoTone.table.rows[9][1].isEmpty());
    EXPECT_TRUE(twoTone.table.rows[8][1].isEmpty());
    EXPECT_EQ(ValuesOf(twoTone.pairs, option(60312)).size(), 1u);
    EXPECT_EQ(ValuesOf(twoTone.pairs, QStringLiteral("A") + option(60056)).size(), 1u);
}

// The DTMF dialog corrects out-of-range members of the record it loads; printing must not.
TEST_F(ReportContentTest, CollectingLeavesTheConfigurationAndItsSavedStateAsTheyWere) {
    const auto oddDtmf = [](DtmfSettings& d) {
        d.ani = 7;
        d.sendTime = 99;
        d.separator = 3;
        d.groupCode = 99;
        d.pauseTime = 2;
        d.sideTone = 5;
        d.decodeResponse = 9;
    };
    // Both orders are tried. Odd values set before the saved copy leave the workspace unmodified;
    // odd values set after it leave it modified.
    for (const bool modified : {false, true}) {
        freshConfiguration();
        working().Channels.put(FullChannel(12));
        working().Book[4].name = "NAME";
        if (modified) {
            context->workspace.TakeSavedCopy();
            oddDtmf(working().Dtmf);
        } else {
            oddDtmf(working().Dtmf);
            context->workspace.TakeSavedCopy();
        }
        ASSERT_EQ(context->workspace.IsModified(), modified);
        // The stored bytes of the whole configuration and of the channel slots are taken
        // separately, so a change to either shows.
        const std::vector<std::uint8_t> before = ToStoredBytes(working());
        const std::vector<std::uint8_t> channelsBefore = ToStoredBytes(working().Channels.Slots);

        const std::vector<ReportSection> sections = collect(All());
        EXPECT_EQ(sections.size(), 8u);
        // Collecting must change no byte, must not change the modified state and must leave the
        // raw ani value alone.
        EXPECT_EQ(ToStoredBytes(working()), before) << modified;
        EXPECT_EQ(ToStoredBytes(working().Channels.Slots), channelsBefore) << modified;
        EXPECT_EQ(context->workspace.IsModified(), modified);
        EXPECT_EQ(working().Dtmf.ani, 7);

        // The section shows what the dialog shows: the corrected values.
        ASSERT_GE(sections.size(), 3u);
        // Section 2 is DTMF in print order. Under label 1740 it prints the text under 1755, the
        // value the dialog would show, while the record stays as it was.
        EXPECT_EQ(ValuesOf(sections[2].pairs, other(1740)), std::vector<QString>{other(1755)});
    }
}

} // namespace
} // namespace kpt740
