// Every dialog whose content the report prints, loaded on a rich configuration in each
// language: its widgets show exactly what the model's rows say it shows. The report and
// `kpt740-cli show --all` print those rows, so they cannot drift from the dialogs.

#include "app/AppTestSupport.h"
#include "app/EmbeddedInfoDialog.h"
#include "app/StartUp.h"
#include "config/ChannelShown.h"
#include "config/EmbeddedInfoShown.h"
#include "core/StoredRecord.h"
#include "features/alert/AlertDialog.h"
#include "features/alert/AlertShown.h"
#include "features/channels/ChannelDialog.h"
#include "features/commbook/CommBookDialog.h"
#include "features/commbook/CommBookShown.h"
#include "features/dtmf/DtmfDialog.h"
#include "features/dtmf/DtmfShown.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/fivetone/FiveToneShown.h"
#include "features/option/OptionDialog.h"
#include "features/option/OptionShown.h"
#include "features/twotone/TwoToneDialog.h"
#include "features/twotone/TwoToneGrid.h"
#include "features/twotone/TwoToneShown.h"
#include "print/RichConfiguration.h"
#include "print/ShownRowsSupport.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"

#include <QGroupBox>
#include <QTableView>
#include <memory>

namespace kpt740 {
namespace {

// A grid as its model shows it: the headings, then every row's cells.
ShownTable ModelTable(const QAbstractItemModel& model) {
    // Headings come from the horizontal header and cells from data() at its default display role,
    // so the table holds the texts a view would paint. A model with no rows gives headings and no
    // rows.
    ShownTable table;
    for (int column = 0; column < model.columnCount(); ++column) {
        table.headings.push_back(
            model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells.push_back(model.data(model.index(row, column)).toString().toStdString());
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// Each test runs once per language number from the instantiation at the end. The fixture's one
// context holds the rich configuration, so every dialog and every rows function in a test reads
// the same working copy.
class DialogRowsTest : public test::AppTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // The real language files are put in place before the context is made, so the dialogs and
        // the rows resolve the same texts in each language.
        test::UseRealLanguageFiles(languageFolder());
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        context->setLanguage(GetParam());
        // The rich configuration replaces the working copy only after start-up and the language
        // choice. The band is then set from its own band code, so the identity's band and limits
        // agree with the records; the channel test passes those limits to the rows.
        working() = test::RichConfiguration();
        SetBandFromFile(context->workspace.identity, working().BandCode);
    }
    void TearDown() override {
        // The context is dropped first, while the base fixture's setup is still in place.
        context.reset();
        test::AppTest::TearDown();
    }

    Configuration& working() { return context->workspace.working; }
    const LanguageText& text() const { return context->text; }
    // Check boxes are compared as the current language's built-in on and off words, the words the
    // rows give for a state.
    QString on() const { return BuiltIn(text(), builtin::kOn); }
    QString off() const { return BuiltIn(text(), builtin::kOff); }

    template <class T> static T* child(const QWidget& parent, const QString& name) {
        // A miss records a failure that names the widget. It cannot stop the test here, since an
        // ASSERT only works in a function returning void.
        T* found = parent.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // The channel dialog's widgets in its reading order: the controls beside one label give
    // their texts joined by a blank (hidden ones left out), the name boxes the name they
    // spell, a check box that is not hidden its caption and state.
    test::ShownPairs channelWidgets(const ChannelDialog& dialog) const {
        test::ShownPairs pairs;
        const auto label = [&](const char* name) {
            return child<QLabel>(dialog, QString::fromLatin1(name))->text();
        };
        // Gathers the texts of the controls beside one caption, skipping hidden ones. If every
        // control is hidden the caption adds no pair, so the rows must leave it out too.
        const auto row = [&](const QString& caption, std::initializer_list<const char*> names) {
            QStringList shown;
            for (const char* name : names) {
                const auto* control = child<QWidget>(dialog, QString::fromLatin1(name));
                if (!control->isHidden()) {
                    shown << test::ShownText(control);
                }
            }
            if (!shown.isEmpty()) {
                // Joining and then trimming drops the blank that an empty text leaves: texts ""
                // and "X" join to " X" and compare as "X".
                pairs.emplace_back(caption, shown.join(QLatin1Char(' ')).trimmed());
            }
        };
        // A hidden box adds nothing; a visible one pairs its own caption with the on or off word.
        const auto check = [&](const char* name) {
            const auto* box = child<QCheckBox>(dialog, QString::fromLatin1(name));
            if (!box->isHidden()) {
                pairs.emplace_back(box->text(), box->isChecked() ? on() : off());
            }
        };
        row(label("RxFrequencyLabel"), {"RxFrequencyBox"});
        row(label("TxFrequencyLabel"), {"TxFrequencyBox"});
        row(label("OffsetLabel"), {"OffsetBox", "ShiftList"});
        // The name is paired even when empty, unlike the rows above. Trailing blanks are chopped
        // one at a time, so "AB  " compares as "AB", while leading and inner blanks stay.
        QString name = child<QLineEdit>(dialog, QStringLiteral("NameBox"))->text();
        while (name.endsWith(QLatin1Char(' '))) {
            name.chop(1);
        }
        pairs.emplace_back(label("NameLabel"), name);
        row(label("StepLabel"), {"StepList"});
        row(label("BandwidthLabel"), {"BandwidthList"});
        row(label("PowerLabel"), {"PowerList"});
        row(label("RelationLabel"), {"RelationList"});
        // Signalling shows its type list joined with whichever code or entry list that type leaves
        // visible.
        row(label("SignallingLabel"),
            {"SignallingList", "DtmfCodeList", "TwoToneEntryList", "FiveToneEntryList"});
        row(label("DecodeToneLabel"), {"DecodeToneTypeList", "DecodeCtcssList", "DecodeDcsList"});
        check("DecodeInvertedBox");
        row(label("EncodeToneLabel"), {"EncodeToneTypeList", "EncodeCtcssList", "EncodeDcsList"});
        check("EncodeInvertedBox");
        row(label("ScramblerLabel"), {"ScramblerList"});
        row(label("SquelchModeLabel"), {"SquelchModeList"});
        row(label("DtmfPttIdLabel"), {"DtmfPttIdList"});
        row(label("FiveTonePttIdLabel"), {"FiveTonePttIdList"});
        row(label("ExtraDisplayLabel"), {"ExtraDisplayList"});
        row(label("BusyLockLabel"), {"BusyLockList"});
        // These check boxes follow in a fixed order, which the rows must keep.
        for (const char* box : {"TxInhibitBox", "ReverseBox", "TalkaroundBox", "CompanderBox",
                                "ScanSkipBox", "PttIdBox", "PttIdDecodeBox"}) {
            check(box);
        }
        // The code box has no label of its own; the PTT ID box's caption names it.
        row(child<QCheckBox>(dialog, QStringLiteral("PttIdBox"))->text(), {"PttIdCodeBox"});
        return pairs;
    }

    // Held by pointer so it is built in SetUp after the base fixture and destroyed in TearDown
    // before it.
    std::unique_ptr<AppContext> context;
};

TEST_P(DialogRowsTest, ChannelDialogShowsTheChannelRowsOfEveryPosition) {
    // A receive frequency that is no number: the dialog and the rows both report it.
    ChannelRecord odd = BlankChannel(150);
    // Position 150 is stored before the texts are taken, so its block is among those compared.
    odd.InUse = 1;
    odd.RxFrequency = "04X000000";
    working().Channels.put(odd);
    // The texts are worked out once from the whole configuration and band code, and the rows of
    // every position share them.
    const ChannelShownTexts texts =
        ChannelShownTextsOf(text(), working(), context->workspace.identity.BandCode);
    int channels = 0;
    // Every position from the first memory through the VFO is visited, and occupied ones are
    // counted for the check after the loop.
    for (int position = kFirstMemoryPosition; position <= kPositionVfo; ++position) {
        const ChannelRecord* record = working().Channels.find(position);
        channels += record != nullptr ? 1 : 0;
        // Some empty positions too: the dialog shows them as blank records.
        if (record == nullptr && position % 50 != 2) {
            // Empty positions are checked only where position % 50 is 2, such as 52 and 102. A few
            // blank records are thus compared without building a dialog for every empty slot.
            continue;
        }
        SCOPED_TRACE(position);
        // A fresh sink per position holds only the messages this record's rows raise.
        RecordingMessageSink sink;
        const auto rows = ChannelShownRows(record != nullptr ? *record : BlankChannel(position),
                                           texts, context->workspace.identity.Limits.RxLower, sink);
        // Cleared so that asked() holds only the prompts of the dialog built next.
        prompter->clear();
        const ChannelDialog dialog(LiveDialogContext(*context), *prompter, position);
        EXPECT_EQ(channelWidgets(dialog), test::Pairs(rows));
        // The dialog's prompts and the rows' messages must match one to one and in order. The
        // ASSERT also keeps the index loop below in range.
        ASSERT_EQ(prompter->asked().size(), sink.messages().size());
        for (std::size_t i = 0; i < sink.messages().size(); ++i) {
            // Each message is resolved in the current language before it is compared with the
            // prompt text.
            EXPECT_EQ(prompter->asked()[i].text.toStdString(), text().resolve(sink.messages()[i]));
        }
    }
    // The found count equals Count only if no stored channel lies outside the visited positions.
    EXPECT_EQ(channels, working().Channels.Count);
}

TEST_P(DialogRowsTest, OptionDialogShowsTheOptionRows) {
    // Built straight from the option record, the channels and the texts, not from the live
    // context.
    const OptionDialog dialog(working().Option, working().Channels, text());
    EXPECT_EQ(dialog.windowTitle().toStdString(), OptionShownTitle(text()));
    EXPECT_EQ(test::ShownOptionWidgets(dialog, on(), off()),
              test::Pairs(OptionShownRows(working().Option, working().Channels, text())));
}

// The DTMF dialog corrects the record it shows; the rows show the corrected record without
// correcting anything, by the same rule.
TEST_P(DialogRowsTest, DtmfDialogShowsTheDtmfRowsAndCorrectsByTheirRule) {
    // A copy is kept before the dialog corrects the working record, so the rows are computed from
    // the record as stored.
    const DtmfSettings stored = working().Dtmf;
    const auto rows = DtmfShownRows(stored, text());
    // Computing the rows must leave the record they read unchanged.
    EXPECT_TRUE(SameDtmfSettings(working().Dtmf, stored));
    const DtmfDialog dialog(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(dialog.windowTitle().toStdString(), DtmfShownTitle());
    EXPECT_EQ(test::WidgetPairs(dialog.shownControls(), on(), off()), test::Pairs(rows));
    // The dialog writes its corrections back to the working record. Comparing stored bytes
    // requires every byte to equal what the rows' rule makes of the stored copy.
    EXPECT_EQ(ToStoredBytes(working().Dtmf), ToStoredBytes(DtmfSettingsAsShown(stored)));
}

TEST_P(DialogRowsTest, TwoToneDialogShowsTheTwoToneRowsAndEntries) {
    const TwoToneDialog dialog(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(dialog.windowTitle().toStdString(), TwoToneShownTitle(text()));
    EXPECT_EQ(test::WidgetPairs(dialog.shownControls(), on(), off()),
              test::Pairs(TwoToneShownRows(working().TwoTone, text())));
    // Besides the controls, the entry grid's model must hold exactly the entries table.
    EXPECT_EQ(ModelTable(*dialog.gridModel()), TwoToneEntriesShown(working().TwoTone, text()));
}

TEST_P(DialogRowsTest, FiveToneDialogShowsTheFiveToneRowsCodesAndPanels) {
    // The decode time comes from the configuration itself, separate from the five-tone record, and
    // is passed in alongside it.
    const FiveToneShown shown = FiveToneShownOf(working().FiveTone, working().decodeTime, text());
    FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(dialog.windowTitle().toStdString(), shown.title);

    test::ShownPairs system;
    // Each name is a prefix: its label is <prefix>Label and its control <prefix>List, so IntervalA
    // gives IntervalALabel and IntervalAList. OwnId is the exception, with control OwnIdBox. The
    // order here is the order the rows must have.
    for (const char* name :
         {"OwnId", "Standard", "DecodeResponse", "ToneDuration", "IntervalA", "IntervalC",
          "IntervalB", "OptionD", "FirstDigitDelay", "PauseDigit", "PauseTime", "DecodeTime"}) {
        const QString prefix = QString::fromLatin1(name);
        const QString control =
            prefix +
            (prefix == QStringLiteral("OwnId") ? QStringLiteral("Box") : QStringLiteral("List"));
        system.emplace_back(child<QLabel>(dialog, prefix + QStringLiteral("Label"))->text(),
                            test::ShownText(child<QWidget>(dialog, control)));
    }
    // The side-tone box comes last, as its caption and the on or off word.
    const auto* sideTone = child<QCheckBox>(dialog, QStringLiteral("SideToneCheck"));
    system.emplace_back(sideTone->text(), sideTone->isChecked() ? on() : off());
    EXPECT_EQ(system, test::Pairs(shown.rows));

    for (std::size_t p = 0; p < shown.pttIdPanels.size(); ++p) {
        // Panel 0 is the begin panel and any later one is the end panel.
        const QString prefix = p == 0 ? QStringLiteral("PttIdBegin") : QStringLiteral("PttIdEnd");
        const ShownPanel& panel = shown.pttIdPanels[p];
        EXPECT_EQ(child<QGroupBox>(dialog, prefix + QStringLiteral("Frame"))->title().toStdString(),
                  panel.caption);
        // Each panel's three rows are code, standard and duration, in that order; the ASSERT keeps
        // the indexing below in range.
        ASSERT_EQ(panel.rows.size(), 3u);
        EXPECT_EQ(test::ShownText(child<QWidget>(dialog, prefix + QStringLiteral("Code"))),
                  QString::fromStdString(panel.rows[0].value));
        EXPECT_EQ(test::ShownText(child<QWidget>(dialog, prefix + QStringLiteral("Standard"))),
                  QString::fromStdString(panel.rows[1].value));
        EXPECT_EQ(test::ShownText(child<QWidget>(dialog, prefix + QStringLiteral("Duration"))),
                  QString::fromStdString(panel.rows[2].value));
    }

    // The code list is read through the table view's model, whichever model the dialog gives it.
    EXPECT_EQ(ModelTable(*child<QTableView>(dialog, QStringLiteral("CodeList"))->model()),
              shown.codeList);

    // The info-code panel shows one code at a time: each as its row says.
    std::vector<std::string> headings;
    for (const char* name : {"InfoNumberLabel", "DecodeFunctionLabel", "InfoResponseLabel",
                             "InfoDigitsLabel", "InfoNameLabel"}) {
        headings.push_back(child<QLabel>(dialog, QString::fromLatin1(name))->text().toStdString());
    }
    EXPECT_EQ(headings, shown.infoCodes.headings);
    // The number list drives the panel: choosing index i makes the five controls show code i, and
    // the list's own text is the first cell.
    auto* number = child<QComboBox>(dialog, QStringLiteral("InfoNumberList"));
    // There is one row per entry in the number list, so rows[i] exists for every index the loop
    // chooses.
    ASSERT_EQ(shown.infoCodes.rows.size(), static_cast<std::size_t>(number->count()));
    for (int i = 0; i < number->count(); ++i) {
        number->setCurrentIndex(i);
        std::vector<std::string> cells;
        for (const char* name : {"InfoNumberList", "DecodeFunctionList", "InfoResponseList",
                                 "InfoDigitsBox", "InfoNameBox"}) {
            cells.push_back(
                test::ShownText(child<QWidget>(dialog, QString::fromLatin1(name))).toStdString());
        }
        // Failures name the info code counted from 1.
        EXPECT_EQ(cells, shown.infoCodes.rows[static_cast<std::size_t>(i)])
            << "info code " << i + 1;
    }
}

TEST_P(DialogRowsTest, BookDialogShowsTheBookGrid) {
    const CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    EXPECT_EQ(ModelTable(*dialog.grid()->model()), CommBookShown(working().Book, text()));
}

TEST_P(DialogRowsTest, EmbeddedMessageWindowShowsTheEmbeddedRows) {
    // Built from the defaults for the environment's current day, then given a band code, a handler
    // and a repair reason so those rows carry content.
    EmbeddedInfo info = DefaultEmbeddedInfo(context->environment.today);
    info.RecordedBandCode = 0x31;
    info.Handler = "J\xE9r\xF4me"; // Latin-1 bytes
    info.RepairReason = "Display replaced";
    // The dialog and the rows get the same model text, so only their handling of the record can
    // differ.
    const EmbeddedInfoDialog dialog(info, "KPT740", text(), "help.html");
    EXPECT_EQ(dialog.windowTitle().toStdString(), EmbeddedInfoShownTitle(text()));
    test::ShownPairs shown;
    // The dialog's own row list is compared, not its widgets.
    for (const EmbeddedInfoDialog::Row& row : dialog.rows()) {
        shown.emplace_back(row.caption, row.value);
    }
    EXPECT_EQ(shown, test::Pairs(EmbeddedInfoShownRows(info, "KPT740", text())));
}

TEST_P(DialogRowsTest, AlertDialogShowsTheAlertRows) {
    const Configuration& c = working();
    // Built directly from the configuration's members, with the same arguments the rows get.
    const AlertDialog dialog(c.Alert, c.Channels, c.Dtmf, c.FiveTone, text());
    EXPECT_EQ(dialog.windowTitle().toStdString(), AlertShownTitle(text()));
    EXPECT_EQ(test::WidgetPairs(dialog.shownControls(), on(), off()),
              test::Pairs(AlertShownRows(c.Alert, c.Channels, c.Dtmf, c.FiveTone, text())));
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogRowsTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // Values 1, 2 and 3 are the language numbers. The generator turns
                             // them into readable test names, and any value other than 1 or 2
                             // takes the third name.
                             return param.param == 1   ? std::string("English")
                                    : param.param == 2 ? std::string("SimplifiedChinese")
                                                       : std::string("TraditionalChinese");
                         });

} // namespace
} // namespace kpt740
