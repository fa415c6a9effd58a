// The comparison of two configurations, line by line as their dialogs show them.

#include "config/ConfigurationDiff.h"

#include "config/ConfigurationCodec.h"
#include "config/ConfigurationRepair.h"
#include "core/Identity.h"
#include "print/RichConfiguration.h"
#include "text/LanguageText.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kpt740 {
namespace {

const std::filesystem::path kLanguageFolder =
    std::filesystem::path(KPT740_RESOURCES_DIR) / "language";

std::vector<std::string> Texts(const std::vector<DiffLine>& lines) {
    std::vector<std::string> texts;
    for (const DiffLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

class ConfigurationDiffTest : public ::testing::Test {
protected:
    std::vector<DiffLine> diff(const Configuration& a, const Configuration& b) const {
        return DiffConfigurations(a, b, english);
    }

    LanguageText english{kLanguageFolder, kEnglish};
    Configuration rich = test::RichConfiguration();
};

TEST_F(ConfigurationDiffTest, AConfigurationEqualsItself) {
    EXPECT_TRUE(diff(rich, rich).empty());
    const Configuration empty = DefaultConfiguration(2, ParseBandText(BandTextOfCode(2)));
    EXPECT_TRUE(diff(empty, empty).empty());
}

TEST_F(ConfigurationDiffTest, ChannelsChangedAddedAndRemovedInChannelOrder) {
    Configuration after = rich;
    after.Channels.find(1)->RxFrequency = "040100000";
    after.Channels.DeleteChannel(8);
    ChannelRecord added = BlankChannel(2);
    added.InUse = 1;
    added.RxFrequency = "043000000";
    added.Name = "NEW";
    after.Channels.put(added);

    const std::vector<DiffLine> lines = diff(rich, after);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{
                                "CH 0: RX Freq (MHz): 400.00000 \xE2\x86\x92 401.00000",
                                "CH 0: TX Freq (MHz): 400.00000 \xE2\x86\x92 401.00000",
                                "CH 1 added (RX Freq (MHz): 430.00000, Name: NEW)",
                                "CH 7 removed (RX Freq (MHz): 403.12500, Name: CH8)",
                            }));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].kind, DiffKind::Changed);
    EXPECT_EQ(lines[0].where, "CH 0");
    EXPECT_EQ(lines[0].label, "RX Freq (MHz)");
    EXPECT_EQ(lines[0].before, "400.00000");
    EXPECT_EQ(lines[0].after, "401.00000");
    EXPECT_EQ(lines[2].kind, DiffKind::ChannelAdded);
    EXPECT_EQ(lines[3].kind, DiffKind::ChannelRemoved);

    // The other way round, in Simplified Chinese.
    const LanguageText chinese(kLanguageFolder, kSimplifiedChinese);
    const std::vector<DiffLine> back = DiffConfigurations(after, rich, chinese);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[2].kind, DiffKind::ChannelRemoved);
    EXPECT_NE(back[2].text.find("删除"), std::string::npos) << back[2].text;
    EXPECT_NE(back[3].text.find("新增"), std::string::npos) << back[3].text;
}

// A control that only one side shows (the inverted box of a DCS tone) stands on a line of its
// own; the rows after it still pair with their own labels.
TEST_F(ConfigurationDiffTest, ControlsShownOnOneSideOnlyDoNotShiftTheOthers) {
    Configuration before = rich;
    ChannelRecord& channel = *before.Channels.find(1); // decode tone none, encode tone CTCSS
    channel.DecodeToneType = 0;
    channel.Reverse = 1; // the squelch modes follow the encode tone: they stay the same
    Configuration after = before;
    after.Channels.find(1)->DecodeToneType = 2;
    after.Channels.find(1)->DecodeToneDcs = 19;
    after.Channels.find(1)->DecodeToneInverted = 1;

    const std::string decodeLabel = english.other(1107) + english.other(1112);
    const std::string inverted = english.other(1301);
    EXPECT_EQ(Texts(diff(before, after)),
              (std::vector<std::string>{
                  "CH 0: " + decodeLabel + ": None \xE2\x86\x92 DCS 023",
                  "CH 0: " + inverted + ": \xE2\x80\x94 \xE2\x86\x92 ON",
              }));
}

TEST_F(ConfigurationDiffTest, FeatureSettingsByTheirDialogLabels) {
    Configuration after = rich;
    after.Option.setting1702 = 0;
    after.TwoTone.codes[3].name = "SHORT";
    after.Book[5].name = "XYZ";
    after.Scan.scanMode = 1;
    after.Alert.alarmType = 0;

    const std::vector<DiffLine> lines = diff(rich, after);
    const auto has = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const DiffLine& line) { return line.text == text; });
    };
    EXPECT_TRUE(has("Optional Features: Display Mode: Frequency \xE2\x86\x92 Channel No."));
    EXPECT_TRUE(has("2-Tone, No. 3: Name: LONG \xE2\x86\x92 SHORT"));
    EXPECT_TRUE(has("Communication Book, No. 5: Name: \xE2\x80\x94 \xE2\x86\x92 XYZ"));
    EXPECT_TRUE(has("Scan: Scan Mode: Off \xE2\x86\x92 On"));
    // Every line names its dialog first, in the report's order, scan last.
    std::vector<std::string> dialogs;
    for (const DiffLine& line : lines) {
        EXPECT_EQ(line.kind, DiffKind::Changed) << line.text;
        const std::string dialog = line.where.substr(0, line.where.find(','));
        if (dialogs.empty() || dialogs.back() != dialog) {
            dialogs.push_back(dialog);
        }
    }
    ASSERT_EQ(dialogs.size(), 5u);
    EXPECT_EQ(dialogs[0], "Optional Features");
    EXPECT_EQ(dialogs[4], "Scan");
}

TEST_F(ConfigurationDiffTest, StoredValuesNoDialogShowsGiveOneLine) {
    Configuration before = rich;
    before.Scan.waitTime = 10;
    before.Scan.scanType = 0;
    Configuration after = before;
    after.Channels.find(22)->PttIdFlag = 0; // kept in the file, shown nowhere
    after.Scan.waitTime = 11;               // a list the scan dialog keeps hidden
    after.Scan.scanType = 9;                // outside its list, so it shows the first item
    const std::vector<DiffLine> lines = diff(before, after);
    ASSERT_EQ(lines.size(), 2u) << Texts(lines).front();
    EXPECT_EQ(lines[0].kind, DiffKind::Unshown);
    EXPECT_EQ(lines[0].text, "CH 21: stored values differ that the dialog does not show");
    EXPECT_EQ(lines[1].text, "Scan: Wait Time (ms): 250 \xE2\x86\x92 275");
    after.Scan.waitTime = 10;
    EXPECT_EQ(Texts(diff(before, after)).back(),
              "Scan: stored values differ that the dialog does not show");

    // The DCS high bits follow from the codes: a record that differs only there is the same.
    Configuration written = rich;
    written.Channels.find(22)->DecodeToneHighBit =
        static_cast<std::int16_t>(written.Channels.find(22)->DecodeToneDcs / 256);
    written.Channels.find(22)->EncodeToneHighBit = 1;
    written.Channels.find(22)->EncodeToneDcs = 33;
    Configuration sameCode = rich;
    sameCode.Channels.find(22)->EncodeToneDcs = 33;
    EXPECT_TRUE(diff(sameCode, written).empty());
}

TEST_F(ConfigurationDiffTest, TheBandComesFirst) {
    Configuration after = rich;
    after.BandCode = 48;
    const std::vector<DiffLine> lines = diff(rich, after);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().kind, DiffKind::Band);
    EXPECT_EQ(lines.front().before, "49 " + BandTextOfCode(49));
    EXPECT_EQ(lines.front().after, "48 " + BandTextOfCode(48));
}

// A configuration and an image from a radio compare on what the radio holds.
TEST_F(ConfigurationDiffTest, WhatTheRadioHoldsLeavesOutWhatOnlyTheFileKeeps) {
    Configuration edited = rich;
    edited.Channels.find(1)->SignallingRelation = 1 - rich.Channels.find(1)->SignallingRelation;
    EXPECT_EQ(diff(rich, edited).size(), 1u); // the relation list of the channel dialog
    EXPECT_TRUE(diff(ConfigurationAsRadioHolds(rich), ConfigurationAsRadioHolds(edited)).empty());

    Configuration written = rich;
    RepairConfiguration(written); // the rich configuration holds values no encoder takes
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    EncodeContext context(sink);
    EncodeAll(written, image, context);
    ASSERT_TRUE(context.ok());
    EXPECT_TRUE(diff(ConfigurationFromImage(image, 49), ConfigurationAsRadioHolds(rich)).empty());
    EXPECT_TRUE(diff(ConfigurationFromImage(image, 49), ConfigurationAsRadioHolds(edited)).empty());
}

} // namespace
} // namespace kpt740
