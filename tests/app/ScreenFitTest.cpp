// Every dialog on a small screen (the screen of the run, see ScreenFitMain.cpp), in each
// language: it fits the screen's free area, and every button can be reached: the dialog's own
// buttons are in sight as it opens, a button inside a scrolling body comes into sight when the
// body scrolls to it.

#include "AppTestSupport.h"
#include "app/AboutDialog.h"
#include "app/EmbeddedInfoDialog.h"
#include "app/HelpWindow.h"
#include "app/LanguageDialog.h"
#include "app/ModelTypeDialog.h"
#include "app/PasswordDialog.h"
#include "app/PortDialog.h"
#include "app/ProgressWindow.h"
#include "app/StartUp.h"
#include "app/SystemInfoWindow.h"
#include "core/ChannelTable.h"
#include "features/alert/AlertDialog.h"
#include "features/channels/ChannelDialog.h"
#include "features/commbook/CommBookDialog.h"
#include "features/dtmf/DtmfCallComposer.h"
#include "features/dtmf/DtmfDialog.h"
#include "features/fivetone/FiveToneCallComposer.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/option/OptionDialog.h"
#include "features/scan/ScanDialog.h"
#include "features/twotone/TwoToneDialog.h"
#include "print/PrintItemDialog.h"
#include "ui/Localisation.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <functional>
#include <map>

namespace kpt740 {
namespace {

// Printing is not asked for here.
class NoPrintDialogs final : public PrintDialogs {
public:
    // Each call does nothing and returns false; of all the openers, only PrintItem receives this
    // object.
    bool setup(QPrinter&, QWidget*) override { return false; }
    bool print(QPrinter&, QWidget*) override { return false; }
    void preview(QPrinter&, QWidget*, const std::function<void(QPrinter&)>&) override {}
};

// A dialog, and the dialog it needs open behind it (the special-call dialog's host).
struct Opened {
    // Only FiveToneSpecialCall sets this; it is null for every other opener. It is declared before
    // dialog, and members are destroyed in reverse order, so the composer goes before the dialog
    // it was built from.
    std::unique_ptr<QDialog> host;
    std::unique_ptr<QDialog> dialog;
};

// Wraps a dialog that needs nothing open behind it, leaving host null.
Opened Alone(std::unique_ptr<QDialog> dialog) {
    return {nullptr, std::move(dialog)};
}

using Opener = std::function<Opened(AppContext&, Prompter&, PrintDialogs&)>;

// Built once, on the first call, as a function-local static. The keys are the names the test body
// looks up and, through DialogNames, the test names, so each must be a valid test name. std::map
// keeps the keys sorted, which fixes the order the tests are listed in. Each opener builds a fresh
// dialog from the context it is given, so a dialog lasts for only one pass of the language loop.
const std::map<std::string, Opener>& Openers() {
    static const std::map<std::string, Opener> openers{
        {"Channel",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             // Channel 12 is the one SetUp fills in, so every row of the dialog is laid out with a
             // value.
             return Alone(std::make_unique<ChannelDialog>(LiveDialogContext(c), p, 12));
         }},
        {"ChannelVfo",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             return Alone(std::make_unique<ChannelDialog>(LiveDialogContext(c), p, kPositionVfo));
         }},
        {"Dtmf",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             return Alone(std::make_unique<DtmfDialog>(LiveDialogContext(c), p));
         }},
        {"DtmfSpecialCall",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             // The composer is built on its own from the text table, with no DTMF dialog behind
             // it, unlike the five-tone composer below.
             return Alone(std::make_unique<DtmfCallComposer>(c.text, QLatin1Char('*'),
                                                             QStringLiteral("456")));
         }},
        {"TwoTone",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             return Alone(std::make_unique<TwoToneDialog>(LiveDialogContext(c), p));
         }},
        {"FiveTone",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             return Alone(std::make_unique<FiveToneDialog>(LiveDialogContext(c), p));
         }},
        {"FiveToneSpecialCall",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             // The host is constructed first and passed to the composer. Opened keeps both, but
             // only the composer is shown and measured.
             auto host = std::make_unique<FiveToneDialog>(LiveDialogContext(c), p);
             auto special =
                 std::make_unique<FiveToneCallComposer>(*host, kFiveToneSpecialCallList, c.text, p);
             return Opened{std::move(host), std::move(special)};
         }},
        {"Option",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             // w refers to the shared working configuration, so the dialog is measured with the
             // power-on password enabled. The flag also stays set for the later languages of this
             // test.
             Configuration& w = c.workspace.working;
             w.Option.powerOnPasswordEnabled = 1;
             return Alone(std::make_unique<OptionDialog>(w.Option, w.Channels, c.text));
         }},
        {"Scan",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             Configuration& w = c.workspace.working;
             return Alone(std::make_unique<ScanDialog>(w.Scan, w.Channels, c.text));
         }},
        {"Alert",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             const Configuration& w = c.workspace.working;
             return Alone(
                 std::make_unique<AlertDialog>(w.Alert, w.Channels, w.Dtmf, w.FiveTone, c.text));
         }},
        {"CommBook",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             return Alone(std::make_unique<CommBookDialog>(LiveDialogContext(c), p));
         }},
        {"PrintItem",
         [](AppContext& c, Prompter& p, PrintDialogs& d) {
             return Alone(std::make_unique<PrintItemDialog>(LiveDialogContext(c), p, d));
         }},
        {"Port", [](AppContext& c, Prompter&,
                    PrintDialogs&) { return Alone(std::make_unique<PortDialog>(c)); }},
        {"Password",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             return Alone(std::make_unique<PasswordDialog>("12", c.text));
         }},
        {"ModelType",
         [](AppContext& c, Prompter& p, PrintDialogs&) {
             return Alone(std::make_unique<ModelTypeDialog>(c.workspace, c.text, p));
         }},
        {"Language",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             return Alone(std::make_unique<LanguageDialog>(c.text, c.languageIndex()));
         }},
        {"About", [](AppContext& c, Prompter&,
                     PrintDialogs&) { return Alone(std::make_unique<AboutDialog>(c)); }},
        {"EmbeddedInfo",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             // Static, so it is built on the first call and reused for every language and every
             // later call.
             static const EmbeddedInfo info = DefaultEmbeddedInfo(StartDate{});
             return Alone(
                 std::make_unique<EmbeddedInfoDialog>(info, "KPT740", c.text, "help.html"));
         }},
        {"SystemInfo", [](AppContext& c, Prompter&,
                          PrintDialogs&) { return Alone(std::make_unique<SystemInfoWindow>(c)); }},
        {"Progress",
         [](AppContext& c, Prompter&, PrintDialogs&) {
             auto progress = std::make_unique<ProgressWindow>();
             // The texts are set before the window is shown, so it is measured with them filled
             // in.
             progress->begin(OtherText(c.text, 1804), OtherText(c.text, 1804),
                             OtherText(c.text, 102));
             return Alone(std::move(progress));
         }},
        {"Help", [](AppContext&, Prompter&,
                    PrintDialogs&) { return Alone(std::make_unique<HelpWindow>()); }},
    };
    return openers;
}

// The walk starts at the parent, not the widget itself, and stops before the dialog, so a scroll
// area counts only if it lies between the two.
bool InsideScrollingBody(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        if (qobject_cast<const QScrollArea*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

// Same walk as InsideScrollingBody. It returns the nearest enclosing scroll area, or null when the
// button sits directly in the dialog's own layout.
QScrollArea* ScrollingBodyOf(QWidget* widget, const QWidget* window) {
    for (QWidget* up = widget->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            return area;
        }
    }
    return nullptr;
}

// The whole of the button is on the dialog and not cut by anything it sits in.
::testing::AssertionResult InSight(const QWidget* button, const QWidget* dialog) {
    // The button's rectangle in the dialog's coordinates. For example, an 80x24 button at 300,460
    // in a 320x480 dialog reaches 379,483, past the right edge, and fails the containment check.
    const QRect where(button->mapTo(dialog, QPoint(0, 0)), button->size());
    if (!dialog->rect().contains(where)) {
        return ::testing::AssertionFailure()
               << "at " << where.x() << "," << where.y() << " " << where.width() << "x"
               << where.height() << " outside the dialog of " << dialog->width() << "x"
               << dialog->height();
    }
    // The visible region equals the whole rectangle only when nothing clips or covers the button.
    // A button half scrolled out of a viewport fails here even when its rectangle lies inside the
    // dialog.
    if (button->visibleRegion() != QRegion(button->rect())) {
        return ::testing::AssertionFailure() << "partly hidden";
    }
    return ::testing::AssertionSuccess();
}

class ScreenFitTest : public test::AppTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The order matters. The base fixture comes first, then the real language files before the
    // context is built, with one listed port. Start-up then leaves a configuration holding only
    // the VFO, so channel 12 is put in after it.
    void SetUp() override {
        test::AppTest::SetUp();
        test::UseRealLanguageFiles(languageFolder());
        context = std::make_unique<AppContext>(environment({{3, "/dev/ttyUSB0", "USB serial"}}));
        RunStartUpSequence(*context);
        // A channel in full: every row of the channel dialog is in use.
        ChannelRecord channel = BlankChannel(12);
        channel.InUse = 1;
        channel.RxFrequency = "043312500";
        channel.Name = "Depot 1";
        channel.DecodeToneType = 2;
        channel.EncodeToneType = 1;
        channel.Signalling = 1;
        context->workspace.working.Channels.put(channel);
    }
    void TearDown() override {
        // The context goes before the base fixture is torn down, while what the base set up still
        // exists.
        context.reset();
        test::AppTest::TearDown();
    }

    std::unique_ptr<AppContext> context;
    NoPrintDialogs printDialogs;
};

TEST_P(ScreenFitTest, FitsTheScreenWithEveryButtonWithinReach) {
    // availableGeometry leaves out what the desktop reserves, such as panels. room then takes off
    // the allowance for the window frame, which the dialog's own geometry does not include.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize room = free.size() - kWindowFrameAllowance;
    // Each language gets a newly opened dialog, so the texts of one language never size the next.
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        context->setLanguage(language);
        // at() cannot miss, since every parameter comes from this map's own keys.
        Opened opened = Openers().at(GetParam())(*context, *prompter, printDialogs);
        QDialog& dialog = *opened.dialog;
        dialog.show();
        // Lets the queued layout and resize events run, so the sizes and positions below are the
        // ones actually shown.
        QApplication::processEvents();

        // The smallest size the dialog can take in each direction: the larger of its layout's hint
        // and any fixed minimum.
        const QSize least = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
        EXPECT_LE(least.width(), room.width()) << "the dialog cannot get narrow enough";
        EXPECT_LE(least.height(), room.height()) << "the dialog cannot get low enough";
        // Fitting at its least size is not enough; the size the dialog actually opened at must fit
        // too.
        EXPECT_LE(dialog.width(), room.width());
        EXPECT_LE(dialog.height(), room.height());
        EXPECT_TRUE(free.contains(dialog.geometry()))
            << dialog.x() << "," << dialog.y() << " " << dialog.width() << "x" << dialog.height();

        int commands = 0;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            // isVisibleTo skips buttons that stay hidden while the dialog is open, such as those
            // on a tab page that is not in front.
            if (!button->isVisibleTo(&dialog)) {
                continue;
            }
            const QString name = button->objectName();
            SCOPED_TRACE(name.toStdString() + " \"" + button->text().toStdString() + "\"");
            // The dialog's own command buttons are found by object name. Each must sit outside any
            // scroll area, so it is in sight without scrolling.
            if (name == QStringLiteral("CommandOK") || name == QStringLiteral("CommandCancel") ||
                name == QStringLiteral("CommandClose")) {
                ++commands;
                EXPECT_FALSE(InsideScrollingBody(button, &dialog))
                    << "the dialog's own buttons stay in sight";
            }
            // The body is scrolled to the button before the check, so a button deep in a long body
            // passes once the body can show it. Each button is checked right after its own scroll.
            if (QScrollArea* body = ScrollingBodyOf(button, &dialog)) {
                body->ensureWidgetVisible(button);
                QApplication::processEvents();
            }
            EXPECT_TRUE(InSight(button, &dialog));
        }
        // The help window is the one dialog expected to have no OK, Cancel or Close button.
        if (GetParam() != "Help") {
            EXPECT_GT(commands, 0) << "no OK, Cancel or Close button";
        }
        // Hidden before the next language; the dialog itself is destroyed when opened goes out of
        // scope at the end of the pass.
        dialog.hide();
    }
}

// Returns the test names in the map's sorted key order.
std::vector<std::string> DialogNames() {
    std::vector<std::string> names;
    for (const auto& [name, opener] : Openers()) {
        names.push_back(name);
    }
    return names;
}

// Each test is named after its key, for example
// Dialogs/ScreenFitTest.FitsTheScreenWithEveryButtonWithinReach/Channel.
INSTANTIATE_TEST_SUITE_P(Dialogs, ScreenFitTest, ::testing::ValuesIn(DialogNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

} // namespace
} // namespace kpt740
