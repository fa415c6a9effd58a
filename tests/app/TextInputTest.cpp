// Every way text gets into a text box of the program, for the boxes of each dialog: what the box
// keeps must not depend on how the text came in.

#include "AppTestSupport.h"
#include "app/PasswordDialog.h"
#include "app/StartUp.h"
#include "config/Configuration.h"
#include "core/Identity.h"
#include "features/channels/ChannelDialog.h"
#include "features/commbook/CommBookDialog.h"
#include "features/dtmf/DtmfDialog.h"
#include "features/fivetone/FiveToneCodeListModel.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/option/OptionDialog.h"
#include "features/twotone/TwoToneDialog.h"
#include "features/twotone/TwoToneGrid.h"
#include "ui/FilteredLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

namespace kpt740 {
namespace {

// ---- The ways in --------------------------------------------------------------------------

enum class Path {
    Typing,            // one key event per character
    AltChord,          // the same with Alt held
    AltGrChord,        // the same with AltGr (Ctrl+Alt) held
    MultiCharacterKey, // one key event carrying the whole text
    InputMethod,       // a preedit, then the text as the input method's commit string
    Paste,             // the clipboard and Ctrl+V
    MiddleClick,       // the selection clipboard and the middle button
    Drop,              // a drop of text
};

// Gives each path a name for the test names and failure output; the names use only letters, as
// test names must.
const char* NameOf(Path path) {
    switch (path) {
    case Path::Typing:
        return "Typing";
    case Path::AltChord:
        return "AltChord";
    case Path::AltGrChord:
        return "AltGrChord";
    case Path::MultiCharacterKey:
        return "MultiCharacterKey";
    case Path::InputMethod:
        return "InputMethod";
    case Path::Paste:
        return "Paste";
    case Path::MiddleClick:
        return "MiddleClick";
    case Path::Drop:
        return "Drop";
    }
    return "";
}

// Lower-case letters map to the letter keys: 'c' gives Key_A plus 2, which is Key_C. Other
// printable ASCII uses its upper-cased code, so '5' gives Key_5 and '~' gives Key_AsciiTilde.
// Anything else, such as '中' or 'é', gives Key_unknown, and the event's text still carries the
// character.
Qt::Key KeyOf(QChar c) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
        return static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - u'a'));
    }
    if (c.unicode() >= 32 && c.unicode() < 127) {
        return static_cast<Qt::Key>(c.toUpper().unicode()); // Qt's keys are the ASCII codes
    }
    return Qt::Key_unknown;
}

// Sends a press and then a release, each delivered at once by sendEvent to the given target rather
// than through the focus lookup. The text argument carries the characters, whatever the key code.
void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Each character to whichever control has the focus when it comes, as a keyboard sends it.
void TypeIntoFocus(const QString& text, Qt::KeyboardModifiers modifiers) {
    // The focus widget is looked up again for every character, so the characters follow the focus
    // if it moves while typing.
    for (const QChar c : text) {
        SendKey(QApplication::focusWidget(), KeyOf(c), modifiers, QString(c));
    }
}

// ---- The boxes ----------------------------------------------------------------------------

// One box of an open dialog: where the text goes in and what it holds afterwards.
struct OpenBox {
    // Owns the dialog. box points at a child of it, and holds reads that child, so both are valid
    // only while the dialog lives.
    std::unique_ptr<QDialog> dialog;
    QLineEdit* box = nullptr;
    std::function<QString()> holds;
};

// A missing child is recorded as a failure, but null is still returned so the opener finishes. The
// ASSERT on open.box in the test then stops that case.
template <class T> T* Child(const QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

OpenBox Single(std::unique_ptr<QDialog> dialog, QLineEdit* box) {
    OpenBox open;
    open.dialog = std::move(dialog);
    open.box = box;
    open.holds = [box] { return box->text(); };
    return open;
}

// The editor of a grid cell, opened as entering the cell opens it.
QLineEdit* VisibleEditor(const QWidget& parent, const char* name) {
    // Several children can carry the same name; the visible one is the editor in use. The dialog
    // must be shown first, or none of them is visible.
    for (auto* editor : parent.findChildren<QLineEdit*>(QString::fromLatin1(name))) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    // A non-fatal failure; the ASSERT in the test stops the case on the null returned here.
    ADD_FAILURE() << "no open editor " << name;
    return nullptr;
}

using Opener = std::function<OpenBox(AppContext&, Prompter&)>;

// Built once, keyed by the names BoxTexts uses. Each opener makes a new dialog on the test's
// context and finds the box, opening a grid editor where the box is one.
const std::map<std::string, Opener>& Boxes() {
    static const std::map<std::string, Opener> boxes{
        {"ChannelReceive",
         [](AppContext& c, Prompter& p) {
             // Channel 7 is the one SetUp puts into the working configuration.
             auto d = std::make_unique<ChannelDialog>(LiveDialogContext(c), p, 7);
             QLineEdit* box = Child<QLineEdit>(*d, "RxFrequencyBox");
             return Single(std::move(d), box);
         }},
        {"ChannelName",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<ChannelDialog>(LiveDialogContext(c), p, 7);
             QLineEdit* box = Child<QLineEdit>(*d, "NameBox");
             return Single(std::move(d), box);
         }},
        {"ChannelPttIdCode",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<ChannelDialog>(LiveDialogContext(c), p, 7);
             QLineEdit* box = Child<QLineEdit>(*d, "PttIdCodeBox");
             return Single(std::move(d), box);
         }},
        {"DtmfCode",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<DtmfDialog>(LiveDialogContext(c), p);
             QLineEdit* box = d->codeBox(0);
             return Single(std::move(d), box);
         }},
        {"DtmfOwnId",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<DtmfDialog>(LiveDialogContext(c), p);
             QLineEdit* box = Child<QLineEdit>(*d, "OwnId");
             return Single(std::move(d), box);
         }},
        {"TwoToneTone",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<TwoToneDialog>(LiveDialogContext(c), p);
             // Brings the second page to the front, so the box is shown with the dialog and can
             // take focus. findChild would find the box on a hidden page too.
             d->findChild<QTabWidget*>()->setCurrentIndex(1);
             QLineEdit* box = Child<QLineEdit>(*d, "ToneA");
             return Single(std::move(d), box);
         }},
        {"TwoToneEntryName",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<TwoToneDialog>(LiveDialogContext(c), p);
             // Shown first, since VisibleEditor looks only for an editor that is visible.
             d->show();
             d->grid()->enterCell(1, 3);
             QLineEdit* box = VisibleEditor(*d, "NameEditor");
             return Single(std::move(d), box);
         }},
        {"FiveToneOwnId",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<FiveToneDialog>(LiveDialogContext(c), p);
             QLineEdit* box = Child<QLineEdit>(*d, "OwnIdBox");
             return Single(std::move(d), box);
         }},
        {"FiveToneListCode",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<FiveToneDialog>(LiveDialogContext(c), p);
             d->show();
             FiveToneCodeListView& view = d->codeListView();
             // Makes row 0 of the code column current before opening its editor. The cast gives
             // null when the editor is not a line edit, which the check below records.
             view.setCurrentIndex(d->codeList().index(0, kFiveToneCodeColumn));
             auto* box = qobject_cast<QLineEdit*>(view.openEditor());
             EXPECT_NE(box, nullptr);
             return Single(std::move(d), box);
         }},
        {"OptionWelcome",
         [](AppContext& c, Prompter&) {
             const Configuration& w = c.workspace.working;
             auto d = std::make_unique<OptionDialog>(w.Option, w.Channels, c.text);
             QLineEdit* box = Child<QLineEdit>(*d, "WelcomeText");
             return Single(std::move(d), box);
         }},
        {"OptionPassword",
         [](AppContext& c, Prompter&) {
             Configuration& w = c.workspace.working;
             // Enabled before the dialog is built from the option record, so the dialog opens with
             // the password on.
             w.Option.powerOnPasswordEnabled = 1;
             auto d = std::make_unique<OptionDialog>(w.Option, w.Channels, c.text);
             QLineEdit* box = Child<QLineEdit>(*d, "PasswordText");
             return Single(std::move(d), box);
         }},
        {"BookCallId",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<CommBookDialog>(LiveDialogContext(c), p);
             d->show();
             // Making column 1 of row 0 current opens its editor, which VisibleEditor then finds.
             // BookName uses column 2 the same way.
             d->grid()->setCurrentIndex(d->grid()->model()->index(0, 1));
             QLineEdit* box = VisibleEditor(*d, "BookEditor");
             return Single(std::move(d), box);
         }},
        {"BookName",
         [](AppContext& c, Prompter& p) {
             auto d = std::make_unique<CommBookDialog>(LiveDialogContext(c), p);
             d->show();
             d->grid()->setCurrentIndex(d->grid()->model()->index(0, 2));
             QLineEdit* box = VisibleEditor(*d, "BookEditor");
             return Single(std::move(d), box);
         }},
        {"RadioPassword",
         [](AppContext& c, Prompter&) {
             auto d = std::make_unique<PasswordDialog>("", c.text);
             QLineEdit* box = d->passwordBox();
             return Single(std::move(d), box);
         }},
    };
    return boxes;
}

// What each box keeps of one text with characters it takes, characters it refuses (among them
// Chinese and Latin-1 ones) and, where the box has a limit, more than it holds.
struct BoxText {
    const char* box;
    const char16_t* input;
    const char16_t* kept;
};

const std::vector<BoxText>& BoxTexts() {
    // For example, in ChannelReceive 'a', '中', 'é' and '!' are refused, leaving 430.5. DtmfCode
    // keeps 'a' and 'd' as A and D and refuses 'x'. In ChannelPttIdCode, OptionPassword and
    // BookCallId the last digit given lies past the limit the expected text implies (five, six and
    // five characters), so it is dropped.
    static const std::vector<BoxText> texts{
        {"ChannelReceive", u"4a3中0.5é!", u"430.5"},
        {"ChannelName", u"Rp~2\\中éX", u"Rp2X"},
        {"ChannelPttIdCode", u"1a2中3 4é56", u"12345"},
        {"DtmfCode", u"1a*中#dé5x", u"1A*#D5"},
        {"DtmfOwnId", u"9中8é7x6", u"987"},
        {"TwoToneTone", u"3a2中1.é7x", u"321.7"},
        {"TwoToneEntryName", u"Ab~c\\中dé!", u"Abcd!"},
        {"FiveToneOwnId", u"1x2中345é6", u"12345"},
        {"FiveToneListCode", u"1a中G2fé", u"1A2F"},
        {"OptionWelcome", u"Hi~\\中 5é!", u"Hi 5!"},
        {"OptionPassword", u"1a2中3456é7", u"123456"},
        {"BookCallId", u"1a2中3456", u"12345"},
        {"BookName", u"ab-1中cé", u"AB1C"},
        {"RadioPassword", u"a中b~é!c", u"ab~!"},
    };
    return texts;
}

struct InputCase {
    std::string box;
    Path path;
    QString input;
    QString kept;
};

// Google Test prints each case through this in failure messages, instead of dumping its bytes.
void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.box << " " << NameOf(c.path) << " \"" << c.input.toStdString() << "\"";
}

// Every path for one box of each dialog; the paths that bring several characters at once (and
// typing, for comparison) for the other boxes.
std::vector<InputCase> Cases() {
    // Seven boxes, one from each dialog, get all eight paths, and the other seven boxes get four,
    // so there are 7x8 + 7x4 = 84 cases.
    const std::vector<std::string> everyPath{"ChannelReceive",   "DtmfCode",       "TwoToneTone",
                                             "FiveToneListCode", "OptionPassword", "BookName",
                                             "RadioPassword"};
    const std::vector<Path> allPaths{
        Path::Typing,      Path::AltChord, Path::AltGrChord,  Path::MultiCharacterKey,
        Path::InputMethod, Path::Paste,    Path::MiddleClick, Path::Drop};
    const std::vector<Path> somePaths{Path::Typing, Path::InputMethod, Path::Paste, Path::Drop};
    std::vector<InputCase> cases;
    for (const BoxText& text : BoxTexts()) {
        // A box missing from everyPath gets only somePaths.
        const bool every =
            std::find(everyPath.begin(), everyPath.end(), text.box) != everyPath.end();
        for (const Path path : every ? allPaths : somePaths) {
            cases.push_back(
                {text.box, path, QString::fromUtf16(text.input), QString::fromUtf16(text.kept)});
        }
    }
    return cases;
}

class TextInputTest : public test::AppTest, public ::testing::WithParamInterface<InputCase> {
protected:
    // The band and the default configuration are set after start-up, which would otherwise replace
    // them. Channel 7 is put in after the configuration it belongs to.
    void SetUp() override {
        test::AppTest::SetUp();
        test::UseRealLanguageFiles(languageFolder());
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        Workspace& workspace = context->workspace;
        SetBandFromFile(workspace.identity, 49);
        workspace.working = DefaultConfiguration(49, workspace.identity.Limits);
        ChannelRecord channel = BlankChannel(7);
        channel.InUse = 1;
        channel.RxFrequency = "040012500";
        channel.Name = std::string("AB") + '\0';
        workspace.working.Channels.put(channel);
    }
    void TearDown() override {
        // Cleared so the text from a paste or middle-click case does not stay on the clipboard
        // after the test.
        QApplication::clipboard()->clear();
        context.reset();
        test::AppTest::TearDown();
    }

    std::unique_ptr<AppContext> context;
};

TEST_P(TextInputTest, TheBoxKeepsTheSameTextWhateverWayItCameIn) {
    const InputCase& c = GetParam();
    QClipboard* clipboard = QApplication::clipboard();
    // Checked before anything is opened, so a skipped case builds no dialog.
    if (c.path == Path::MiddleClick && !clipboard->supportsSelection()) {
        GTEST_SKIP() << "this platform has no selection clipboard, so the middle button pastes "
                        "nothing";
    }
    OpenBox open = Boxes().at(c.box)(*context, *prompter);
    ASSERT_NE(open.box, nullptr);
    open.dialog->show();
    // Waits until the window is active, since the focus, and the focus widget that TypeIntoFocus
    // uses, depend on it.
    open.dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(open.dialog.get()));
    open.box->setFocus();
    // Empties the box through the box itself, so whatever text the dialog loaded, such as channel
    // 7's frequency, does not mix with the input.
    open.box->selectAll();
    QTest::keyClick(open.box, Qt::Key_Delete);
    ASSERT_EQ(open.holds(), QString());

    switch (c.path) {
    case Path::Typing:
        TypeIntoFocus(c.input, Qt::NoModifier);
        break;
    case Path::AltChord:
        TypeIntoFocus(c.input, Qt::AltModifier);
        break;
    case Path::AltGrChord:
        TypeIntoFocus(c.input, Qt::ControlModifier | Qt::AltModifier);
        break;
    case Path::MultiCharacterKey:
        // Sent to the box rather than the focus widget, with all of the text in one event.
        SendKey(open.box, Qt::Key_unknown, Qt::NoModifier, c.input);
        break;
    case Path::InputMethod: {
        // The preedit comes first and the commit ends it. The box must keep only the filtered
        // commit string, with nothing of the preedit.
        QInputMethodEvent composing(QStringLiteral("zhong"), {});
        QApplication::sendEvent(open.box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(c.input);
        QApplication::sendEvent(open.box, &commit);
        break;
    }
    case Path::Paste:
        clipboard->setText(c.input);
        // Ctrl+V through QTest, delivered to the box itself.
        QTest::keyClick(open.box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::MiddleClick:
        clipboard->setText(c.input, QClipboard::Selection);
        QTest::mouseClick(open.box, Qt::MiddleButton);
        break;
    case Path::Drop: {
        // A drop reaches only the widget that took the drag when it entered.
        QMimeData data;
        data.setText(c.input);
        const QPoint at = open.box->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(open.box, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(open.box, &move);
        // A drop at the box's centre, carrying the same data as the enter and move events.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(open.box, &drop);
        break;
    }
    }
    EXPECT_EQ(open.holds(), c.kept);
    open.dialog->reject();
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextInputTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InputCase>& param) {
                             // For example ChannelReceive_Typing. Each box and path pair occurs
                             // once, so the names are unique.
                             return param.param.box + "_" + NameOf(param.param.path);
                         });

// ---- One box in detail ---------------------------------------------------------------------

class FilteredBoxTest : public ::testing::Test {
protected:
    // Sets a limit of five characters and shows the window so the box can take focus.
    void SetUp() override {
        box.setLimit(5);
        window.show();
        box.setFocus();
    }
    void TearDown() override { QApplication::clipboard()->clear(); }

    QWidget window;
    // Declared after window, so the window already exists to be the box's parent when the box is
    // built. As its Qt parent, the window deletes the box.
    FilteredLineEdit& box = *new FilteredLineEdit(DigitsOnly, &window);
};

TEST_F(FilteredBoxTest, AStoredValueStaysAsItIsUntilTheUserEditsItAway) {
    // showText stores the text as given, 'x' and all, although typing would refuse the 'x'.
    box.showText(QStringLiteral("1x2"));
    EXPECT_EQ(box.text(), QStringLiteral("1x2"));
    // Moves the cursor to the end without selecting; then '3' is taken and 'y' is refused.
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("3y"));
    EXPECT_EQ(box.text(), QStringLiteral("1x23"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("1x2"));
    // Undo goes back to a text the box held, stored characters and all.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("1x23"));
    // The cursor goes between 'x' and '2', so Delete removes the '2' and leaves the stored 'x' in
    // place.
    box.setCursorPosition(2);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("1x3"));
}

TEST_F(FilteredBoxTest, ARefusedCharacterTypedOverASelectionLeavesItSelected) {
    box.setText(QStringLiteral("123"));
    box.selectAll();
    // 'A' is not a digit, so nothing changes and the selection stays. The next key, '4', then
    // replaces all three digits.
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("123"));
    QTest::keyClick(&box, Qt::Key_4);
    EXPECT_EQ(box.text(), QStringLiteral("4"));
}

TEST_F(FilteredBoxTest, APasteKeepsItsFirstCharactersThatFitWhereTheCursorIs) {
    box.setText(QStringLiteral("12"));
    box.setCursorPosition(1);
    // Trace: the letters are dropped, leaving 3456. The box already holds 2 of its 5 characters,
    // so only 345 fits and goes in after the '1'. That gives 13452, with the cursor after the 5,
    // at position 4.
    QApplication::clipboard()->setText(QStringLiteral("a3b4c5d6"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("13452"));
    EXPECT_EQ(box.cursorPosition(), 4);
    // Nothing fits any more: the paste is refused as a whole.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("13452"));
}

TEST_F(FilteredBoxTest, CopyAndCutGiveNothingAway) {
    box.setText(QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("keep"));
    box.selectAll();
    // Ctrl+C and Ctrl+Insert copy, and Ctrl+X and Shift+Delete cut. None of them may change the
    // clipboard or remove the selected text.
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep"));
}

} // namespace
} // namespace kpt740
