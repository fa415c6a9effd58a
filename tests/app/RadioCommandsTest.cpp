/*
 * Tests the radio link's dialogs and commands. The port dialog runs against a port lister whose
 * ports the test changes at will, alongside the password dialog and the embedded-information
 * dialog; when KPT740_RADIO_SIM is defined, whole reads and writes run through the main window
 * against the simulator on a pseudo-terminal. Questions go to the queued prompter wrapped by
 * HookedPrompter: tests queue the answers first and compare the asked texts afterwards. Modal
 * dialogs that the program opens itself are answered by timers that poll the active modal widget.
 * Fixtures build on one another: language files and start-up, then the main window, then the
 * simulator.
 */
#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "app/BackupsDialog.h"
#include "app/EmbeddedInfoDialog.h"
#include "app/PasswordDialog.h"
#include "app/PortDialog.h"
#include "app/ProgramMainWindow.h"
#include "app/ProgressWindow.h"
#include "app/StartUp.h"
#include "config/ConfigurationCodec.h"
#include "core/Identity.h"
#include "core/StoredRecord.h"
#include "features/channels/ChannelGridModel.h"
#include "features/fivetone/FiveToneCodeListModel.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/fivetone/FiveToneSettings.h"
#include "features/fivetone/FiveToneTextBox.h"
#include "link/LinkMessages.h"
#include "link/ReadBackup.h"
#include "text/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

namespace kpt740 {
namespace {

using test::TestText;

// Texts of the link and its dialogs, added to the test language files.
const std::vector<int> kLinkTextIds{1401, 1402, 2002, 2003, 2004, 2005,
                                    2006, 2007, 2008, 3100, 3101};

// A text in language 1, the language the tests start in.
QString E(int id) {
    return TestText(1, id);
}

// Spins the event loop in slices of at most 10 ms until `done` holds or the time runs out. The
// condition is checked once more at the end, so one met right at the limit still counts. With 0 ms
// and a false condition the loop never runs, and the result is just that final check.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// Ports that come and go while a dialog is open; `known` are the numbers the port map keeps
// for devices that may be absent.
class ChangingPortLister final : public PortLister {
public:
    // The ports present right now, exactly as the test last set them.
    std::vector<ListedPort> ports() const override { return current; }
    // Only numbers listed in `known` yield a port, with a path built from the number and no
    // description. For example, 6 gives /dev/ttyUSB6. The port dialog then lists such a port with
    // a "not connected" text instead of a description.
    std::optional<ListedPort> knownPort(int number) const override {
        if (std::find(known.begin(), known.end(), number) == known.end()) {
            return std::nullopt;
        }
        return ListedPort(number, "/dev/ttyUSB" + std::to_string(number));
    }
    std::vector<ListedPort> current;
    std::vector<int> known;
};

// Each number n becomes a port at /dev/ttyUSB<n> described as "USB serial". These are the parts
// that Item joins together.
std::vector<ListedPort> Ports(std::initializer_list<int> numbers) {
    std::vector<ListedPort> ports;
    for (const int number : numbers) {
        ports.push_back({number, "/dev/ttyUSB" + std::to_string(number), "USB serial"});
    }
    return ports;
}

// How the port dialog lists a port of Ports().
QString Item(int number) {
    // The same number fills both places. For example, 4 gives "COM4 — /dev/ttyUSB4 — USB serial".
    return QStringLiteral("COM%1 \u2014 /dev/ttyUSB%1 \u2014 USB serial").arg(number);
}

QStringList Items(std::initializer_list<int> numbers) {
    QStringList items;
    for (const int number : numbers) {
        items << Item(number);
    }
    return items;
}

// A line under a message of the link, in a language.
QString Note(const BuiltInText& text, std::vector<std::string> args = {}, int language = 1) {
    // The note is resolved in the given language, which is 1 unless stated.
    return QString::fromStdString(LinkNote{text, std::move(args)}.resolve(language));
}

// A message followed by its notes, as a message box shows it.
QString Composed(const QString& head, const QStringList& notes) {
    // For example, head "A" with notes {"b", "c"} gives "A\n\nb\n\nc". With no notes the head is
    // still followed by the blank line.
    return head + QStringLiteral("\n\n") + notes.join(QStringLiteral("\n\n"));
}

// The queued answers, with a look at each question before it is answered.
class HookedPrompter final : public Prompter {
public:
    explicit HookedPrompter(std::shared_ptr<QueuedPrompter> queued) : m_queued(std::move(queued)) {}
    // The hook runs before the queued answer is taken. A test can therefore change the world, such
    // as restarting the simulator, at the moment a question appears.
    PromptAnswer ask(QWidget* parent, const PromptRequest& request) override {
        if (beforeAnswer) {
            beforeAnswer(request);
        }
        return m_queued->ask(parent, request);
    }
    // File-name requests pass straight through, without the hook.
    QString fileName(QWidget* parent, const FileRequest& request) override {
        return m_queued->fileName(parent, request);
    }
    std::function<void(const PromptRequest&)> beforeAnswer;

private:
    std::shared_ptr<QueuedPrompter> m_queued;
};

class LinkDialogsTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // Every language file from 1 to 3 gets the link texts. Each id is written as "id=text" and
        // inserted just before the [MSG] header, so the lines become the last entries of the
        // section that precedes it.
        for (int language = 1; language <= 3; ++language) {
            std::string text = test::TestLanguageFile(language);
            std::string extra;
            for (const int id : kLinkTextIds) {
                extra += std::to_string(id) + "=" + TestText(language, id).toStdString() + "\n";
            }
            text.insert(text.find("[MSG]"), extra);
            test::WriteFile(languageFolder() / LanguageFileName(language), text);
        }
        // The changing port lister and the hooked prompter replace the environment's own before
        // the context is built. The hooked prompter wraps the fixture's `prompter`, so queued
        // answers and the record of asked questions still live there.
        ports = std::make_shared<ChangingPortLister>();
        hooked = std::make_shared<HookedPrompter>(prompter);
        AppEnvironment env = environment();
        env.ports = ports;
        env.prompter = hooked;
        context = std::make_unique<AppContext>(std::move(env));
        // Runs the start-up sequence once, so the context's values are the ones a normal start
        // would leave.
        RunStartUpSequence(*context);
    }
    void TearDown() override {
        // The context is destroyed before the base fixture's teardown runs.
        context.reset();
        test::AppTest::TearDown();
    }
    // The port number as stored on disk, read from the settings under section "language", key
    // "comPort".
    std::string settingsPort() const { return context->settings.read("language", "comPort"); }

    std::shared_ptr<ChangingPortLister> ports;
    std::shared_ptr<HookedPrompter> hooked;
    std::unique_ptr<AppContext> context;
};

TEST_F(LinkDialogsTest, PortDialogSelectsTheCurrentPortOrTheFirst) {
    struct Case {
        const char* name;
        std::vector<ListedPort> present;
        int current;
        QStringList items;
        int selected;
        int portId;
    };
    // For "current unknown", port 9 is not present, so the first port is selected: index 0, port
    // 1. With no port at all the index is -1 and PortID is 0. A serial number is appended as "(S/N
    // …)". A port without a description loses its last separator.
    const std::vector<Case> cases{
        {"current present", Ports({1, 4}), 4, Items({1, 4}), 1, 4},
        {"current unknown", Ports({1, 4}), 9, Items({1, 4}), 0, 1},
        {"three digits", Ports({2, 123}), 123, Items({2, 123}), 1, 123},
        {"no port", {}, 4, {}, -1, 0},
        {"adapter with serial number",
         {{3, "/dev/ttyUSB0", "FT232R USB UART", "A50285BI"}},
         3,
         {QStringLiteral("COM3 \u2014 /dev/ttyUSB0 \u2014 FT232R USB UART (S/N A50285BI)")},
         0,
         3},
        {"device without description",
         {{7, "/dev/pts/3"}},
         7,
         {QStringLiteral("COM7 \u2014 /dev/pts/3")},
         0,
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ports->current = c.present;
        context->values.comPort = c.current;
        PortDialog dialog(*context);
        EXPECT_EQ(dialog.windowTitle(), E(1401));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelPort"))->text(), E(1402));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CommandOK"))->text(), E(101));
        EXPECT_EQ(test::ItemTexts(dialog.portList()), c.items);
        EXPECT_EQ(dialog.portList()->currentIndex(), c.selected);
        EXPECT_EQ(dialog.PortID(), c.portId);
        // Outside the fixed list, a one-second refresh timer runs from construction on, before the
        // dialog is even shown.
        EXPECT_TRUE(dialog.refreshTimer()->isActive());
        EXPECT_EQ(dialog.refreshTimer()->interval(), 1000);
    }
}

TEST_F(LinkDialogsTest, PortDialogFollowsPortsThatComeAndGo) {
    ports->current = Ports({1, 4});
    context->values.comPort = 4;
    PortDialog dialog(*context);
    // open() shows the dialog without blocking, so the test can keep changing ports and calling
    // into it.
    dialog.open();

    // A port plugged in is listed at the next tick; the selection stays.
    ports->current = Ports({1, 4, 7});
    // The timer's tick, without waiting a second for it.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog.refreshTimer(), "timeout"));
    EXPECT_EQ(test::ItemTexts(dialog.portList()), Items({1, 4, 7}));
    EXPECT_EQ(dialog.PortID(), 4);

    // The selected port pulled out: the first remaining one is selected.
    ports->current = Ports({1, 7});
    dialog.refresh();
    // Port 4 is gone, so the selection falls back to the first remaining entry, COM1.
    EXPECT_EQ(dialog.portList()->currentText(), Item(1));
    EXPECT_EQ(dialog.PortID(), 1);

    // The user chooses COM7; it stays chosen while the list is refreshed.
    dialog.portList()->setCurrentIndex(1);
    EXPECT_EQ(dialog.PortID(), 7);
    // A refresh keeps the user's choice, not the choice made at construction.
    dialog.refresh();
    EXPECT_EQ(dialog.PortID(), 7);

    // Every port gone: nothing is selected.
    ports->current.clear();
    dialog.refresh();
    EXPECT_EQ(dialog.portList()->count(), 0);
    EXPECT_EQ(dialog.portList()->currentIndex(), -1);
    EXPECT_EQ(dialog.PortID(), 0);

    // OK with nothing selected: no current port, the settings file untouched.
    const std::string before = settingsPort();
    // OK with nothing selected stores port 0 in the context, leaves the settings file as it was,
    // and stops the refresh timer.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
    EXPECT_EQ(context->values.comPort, 0);
    EXPECT_EQ(settingsPort(), before);
    EXPECT_FALSE(dialog.refreshTimer()->isActive());
}

TEST_F(LinkDialogsTest, PortDialogOkWritesTheSettingsAndCancelChangesNothing) {
    ports->current = Ports({1, 4});
    // Port 9 is not present, so the dialog preselects COM1. Cancel must still leave 9 in place.
    context->values.comPort = 9;
    {
        PortDialog dialog(*context);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CommandCancel")),
                          Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.refreshTimer()->isActive());
        EXPECT_EQ(context->values.comPort, 9);
    }
    {
        PortDialog dialog(*context);
        // Index 1 is COM4. OK stores 4 in the context and in the settings.
        dialog.portList()->setCurrentIndex(1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
        EXPECT_EQ(context->values.comPort, 4);
        EXPECT_EQ(settingsPort(), "4");
        // Reading the file again through IniFile shows that the value reached the disk, not only
        // the settings object.
        const auto file = IniFile::Load(settingsFile());
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->value("language", "comPort").value_or(""), "4");
    }
}

TEST_F(LinkDialogsTest, FixedPortListHoldsEveryNumberAndNeverRefreshes) {
    // With the fixed list, the lister's port 3 is ignored. The dialog offers COM1 through COM255
    // in order, so COM200 sits at index 199, and no refresh timer runs.
    context->FixedPortList = true;
    ports->current = Ports({3});
    context->values.comPort = 200;
    PortDialog dialog(*context);
    EXPECT_EQ(dialog.portList()->count(), 255);
    EXPECT_EQ(dialog.portList()->itemText(254), QStringLiteral("COM255"));
    EXPECT_EQ(dialog.portList()->currentText(), QStringLiteral("COM200"));
    EXPECT_FALSE(dialog.refreshTimer()->isActive());
}

TEST_F(LinkDialogsTest, RememberedPortWhoseAdapterIsAwayIsKeptAndChosenWhenItReturns) {
    // At start: port 6 is remembered, known to the port map, but not plugged in.
    writeSettings("[language]\nIsFirstRun=0\ncomPort=6\nFactoryFres=0\n");
    ports->current = Ports({1, 4});
    ports->known = {1, 4, 6};
    RunStartUpSequence(*context);
    EXPECT_EQ(context->values.comPort, 6);
    EXPECT_EQ(settingsPort(), "6");

    // A number no device ever had is still replaced by the first port.
    writeSettings("[language]\nIsFirstRun=0\ncomPort=9\nFactoryFres=0\n");
    RunStartUpSequence(*context);
    EXPECT_EQ(context->values.comPort, 1);
    // Set directly, without another start-up, so each dialog below meets a remembered port that is
    // absent.
    context->values.comPort = 6;

    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        context->setLanguage(language);
        PortDialog dialog(*context);
        // The absent-port text is checked in the first two languages only.
        const QString absent =
            language == 1 ? QStringLiteral("not connected") : QStringLiteral("未连接");
        EXPECT_EQ(test::ItemTexts(dialog.portList()),
                  Items({1, 4}) << QStringLiteral("COM6 \u2014 /dev/ttyUSB6 \u2014 ") + absent);
        EXPECT_EQ(dialog.portList()->currentIndex(), 2);
        EXPECT_EQ(dialog.PortID(), 6);

        // Plugged back in: listed as any other port, and still the one chosen.
        ports->current = Ports({1, 6, 4});
        dialog.refresh();
        EXPECT_EQ(test::ItemTexts(dialog.portList()), Items({1, 6, 4}));
        EXPECT_EQ(dialog.portList()->currentText(), Item(6));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
        EXPECT_EQ(context->values.comPort, 6);
        // Restored so that the next language again starts with port 6 absent.
        ports->current = Ports({1, 4});
    }
}

TEST_F(LinkDialogsTest, PasswordDialogTakesFourCharactersShownAsStars) {
    // The dialog starts with "AB" in its box.
    PasswordDialog dialog("AB", context->text);
    EXPECT_EQ(dialog.windowTitle(), E(3100));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelPassword"))->text(), E(3101));
    QLineEdit* box = dialog.passwordBox();
    EXPECT_EQ(box->objectName(), QStringLiteral("TextPassword"));
    EXPECT_EQ(box->text(), QStringLiteral("AB"));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // The style's password character is checked to be a star, not just the password echo mode.
    EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), '*');
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    dialog.show();
    box->setFocus();
    box->selectAll();
    // Everything is selected first, so typing replaces "AB".
    QTest::keyClicks(box, QStringLiteral("wx"));
    // A character above code 127 and the clipboard keys are dropped.
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(box, &accented);
    // Only "wx" and "YZ" reach the box. The accented character is dropped, and "Q" would be a
    // fifth character, which the four-character limit refuses.
    QTest::keyClicks(box, QStringLiteral("YZQ"));
    EXPECT_EQ(box->text(), QStringLiteral("wxYZ"));
    EXPECT_EQ(dialog.password(), "wxYZ");

    box->setText(QStringLiteral("C  "));
    // password() drops the trailing blanks: "C  " gives "C".
    EXPECT_EQ(dialog.password(), "C");
}

class LinkCommandsTest : public LinkDialogsTest {
protected:
    void SetUp() override {
        LinkDialogsTest::SetUp();
        // The main window is built on the context that the parent fixture has already started up.
        window = std::make_unique<ProgramMainWindow>(*context);
    }
    void TearDown() override {
        window.reset();
        LinkDialogsTest::TearDown();
    }
    // Triggers a menu action by its object name. Modal dialogs and questions it raises run inside
    // this call.
    void run(const char* actionName) { window->action(QString::fromLatin1(actionName))->trigger(); }
    // The texts of the questions asked, in the order they were asked.
    QStringList askedTexts() const {
        QStringList texts;
        for (const PromptRequest& request : prompter->asked()) {
            texts << request.text;
        }
        return texts;
    }
    std::unique_ptr<ProgramMainWindow> window;
};

TEST_F(LinkCommandsTest, PasswordFromTheMenuIsKeptOnOkOnly) {
    context->password = "OLD";
    // Cancel is tried first, then OK. A NextModal guard in each pass fails the test if no password
    // dialog opens during that pass.
    for (const bool ok : {false, true}) {
        // Each pass checks that the dialog opens prefilled with the stored password and types a
        // new one with a trailing blank.
        test::NextModal answer([ok](QWidget* modal) {
            auto* dialog = qobject_cast<PasswordDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->passwordBox()->text(), QStringLiteral("OLD"));
            dialog->passwordBox()->setText(QStringLiteral("NEW "));
            QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? QStringLiteral("CommandOK")
                                                                 : QStringLiteral("CommandCancel")),
                              Qt::LeftButton);
        });
        // The dialog runs its own event loop inside this call. NextModal's zero-interval timer
        // answers it from there.
        run("MnuPassword");
        // Cancel keeps "OLD". OK stores "NEW" without its trailing blank.
        EXPECT_EQ(context->password, ok ? "NEW" : "OLD");
        if (ok) {
            break;
        }
    }
}

TEST_F(LinkCommandsTest, APortThatCannotBeOpenedEndsTheCommandAndSaysWhy) {
    // A modified configuration is offered for saving first; the port error then ends the read.
    context->workspace.working.Channels.put(BlankChannel(8));
    context->values.comPort = 99;
    prompter->queueAnswer(PromptAnswer::No);
    run("MnuRead");
    // Port 99 has no entry in the port map, so the note names only the number.
    const QString noDevice = QStringLiteral("COM99: no device is known for this port number.");
    EXPECT_EQ(askedTexts(), (QStringList{TestText(1, 9001), Composed(E(2002), {noDevice})}));
    EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::YesNoCancel);
    // The command ends before an exchange starts, so no progress window is ever created.
    EXPECT_EQ(window->linkPrompts().progressWindow(), nullptr);
    EXPECT_FALSE(window->link().isBusy());

    prompter->clear();
    context->setLanguage(2);
    // A write asks no save question. Its port error comes straight away, with the note in language
    // 2.
    run("MnuWrite");
    EXPECT_EQ(askedTexts(),
              QStringList{Composed(TestText(2, 2002),
                                   {QStringLiteral("COM99：此端口号没有对应的设备。")})});
    EXPECT_FALSE(window->serialPort().isOpen());

    // A device that is absent is named with its path.
    prompter->clear();
    context->setLanguage(1);
    // Maps port 98 to a path with no device behind it. The note then names the port together with
    // that path.
    ASSERT_TRUE(WriteProfileString(settingsFile(), "ports", "98", "/dev/kpt740-unplugged"));
    context->values.comPort = 98;
    run("MnuWrite");
    EXPECT_EQ(askedTexts(),
              QStringList{Composed(E(2002), {Note(linktext::kPortNotPresent,
                                                  {"COM98 \u2014 /dev/kpt740-unplugged"})})});
}

TEST_F(LinkCommandsTest, ReadStopsWhenTheSaveQuestionIsCancelledOrTheSaveDoesNotHappen) {
    context->workspace.working.Channels.put(BlankChannel(8));
    context->values.comPort = 99;
    ASSERT_TRUE(context->workspace.IsModified());
    // Yes, then the Save As dialog is cancelled (no file name queued).
    prompter->queueAnswer(PromptAnswer::Yes);
    run("MnuRead");
    EXPECT_EQ(askedTexts(), QStringList{TestText(1, 9001)});
    EXPECT_EQ(prompter->fileRequests().size(), 1U);
    // Cancel.
    prompter->clear();
    prompter->queueAnswer(PromptAnswer::Cancel);
    run("MnuRead");
    EXPECT_EQ(askedTexts(), QStringList{TestText(1, 9001)});
    // Neither opened the port: its error never came.
    EXPECT_TRUE(context->workspace.IsModified());
    EXPECT_FALSE(window->serialPort().isOpen());
}

#ifdef KPT740_RADIO_SIM

// A channel in use at a fixed frequency, which the grid shows as 400.12500, with the given name.
ChannelRecord Channel(int position, const char* name) {
    ChannelRecord r = BlankChannel(position);
    r.InUse = 1;
    r.RxFrequency = "040012500";
    r.Offset = "000500000";
    r.Name = name;
    return r;
}

// Reads exactly RadioImage::kSize bytes. A shorter file gives nullopt; bytes past that size are
// ignored.
std::optional<RadioImage> LoadImage(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes(RadioImage::kSize);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(RadioImage::kSize)) {
        return std::nullopt;
    }
    RadioImage image;
    for (std::size_t i = 0; i < RadioImage::kSize; ++i) {
        image.set(i, static_cast<std::uint8_t>(bytes[i]));
    }
    return image;
}

// What the progress window showed while an exchange ran: sampled from the event loop, and
// every value the bar took once the window was first seen.
struct ProgressWatch {
    // Polls every 5 ms, and records the window's look only the first time it is seen visible. It
    // then follows the bar through valueChanged, keeping the highest value and its percentage
    // text. The connection uses the timer as its context, so it ends when the watch does.
    explicit ProgressWatch(ProgramMainWindow& window) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, &window] {
            ProgressWindow* progress = window.linkPrompts().progressWindow();
            if (progress == nullptr || !progress->isVisible() || shown) {
                return;
            }
            shown = true;
            modal = progress->windowModality() == Qt::ApplicationModal;
            title = progress->windowTitle();
            label = progress->labelText();
            highest = progress->value();
            QObject::connect(progress->findChild<QProgressBar*>(QStringLiteral("ProgressBar")),
                             &QProgressBar::valueChanged, &timer, [this, progress](int value) {
                                 highest = std::max(highest, value);
                                 lastText = progress->percentageText();
                             });
            cancelCaption = progress->cancelButton()->text();
            cancelEnabled = progress->cancelButton()->isEnabled();
        });
        timer.start();
    }
    QTimer timer;
    bool shown = false;
    bool modal = false;
    bool cancelEnabled = false;
    QString cancelCaption;
    QString title;
    QString label;
    // -1 until the window has been seen.
    int highest = -1;
    QString lastText;
};

// kpt740-radio-sim on a pseudo-terminal, entered in the port map of the settings file as a
// port number the way a user would add it.
class SimulatedRadio {
public:
    // Starts the simulator and waits up to 5 s for it to start. It then waits up to about 5 s more
    // for its first output line, which names the terminal it serves. Without such a line the path
    // stays empty and the start counts as failed.
    bool start(QStringList arguments) {
        m_process.setProgram(QStringLiteral(KPT740_RADIO_SIM));
        m_process.setArguments(arguments);
        m_process.start();
        if (!m_process.waitForStarted(5000)) {
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < 5000) {
            m_process.waitForReadyRead(100);
        }
        m_path = m_process.canReadLine() ? m_process.readLine().trimmed().toStdString() : "";
        return !m_path.empty();
    }
    // Ends the simulator, as a cable pulled out ends the line.
    void stop() {
        // Asks the process to end and waits 5 s, then kills it and waits 2 s more. Once the
        // process has ended, further calls do nothing.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(2000);
            }
        }
    }
    ~SimulatedRadio() { stop(); }
    // The terminal it serves.
    const std::string& path() const { return m_path; }

private:
    QProcess m_process;
    std::string m_path;
};

// Runs `action` once, from the event loop, as soon as the progress window of an exchange shows
// `percent` or more.
class AtProgress {
public:
    // Polls every 2 ms and fires only while an exchange is running and the bar has reached
    // `percent`. m_done is set and the timer stopped before the action, so the action runs at most
    // once, even if it spins the event loop itself.
    AtProgress(ProgramMainWindow& window, int percent, std::function<void(ProgressWindow&)> action)
        : m_action(std::move(action)) {
        m_poll.setInterval(2);
        QObject::connect(&m_poll, &QTimer::timeout, [this, &window, percent] {
            ProgressWindow* progress = window.linkPrompts().progressWindow();
            if (m_done || progress == nullptr || !progress->running() ||
                progress->value() < percent) {
                return;
            }
            m_done = true;
            m_poll.stop();
            m_action(*progress);
        });
        m_poll.start();
    }
    bool done() const { return m_done; }

private:
    std::function<void(ProgressWindow&)> m_action;
    QTimer m_poll;
    bool m_done = false;
};

class GuiRadioTest : public LinkCommandsTest {
protected:
    // The simulator registers its terminal under this number in the settings' port map, through
    // --register.
    static constexpr int kSimPort = 7;

    // The file where the simulator saves its memory.
    std::filesystem::path memoryFile() const { return userFolder() / "radio.bin"; }

    // The radio's memory holds `config`.
    void writeRadioMemory(Configuration config) {
        // A blank image with `config` encoded into it becomes start.bin. radioArguments then
        // passes it to the simulator as its starting memory.
        RadioImage image;
        BlankImage(image);
        NullMessageSink sink;
        EncodeContext encode(sink);
        EncodeAll(config, image, encode);
        // A failed encoding ends this helper early and fails the test; start.bin is not written.
        ASSERT_TRUE(encode.ok());
        std::filesystem::create_directories(userFolder());
        std::ofstream file(userFolder() / "start.bin", std::ios::binary | std::ios::trunc);
        for (std::size_t i = 0; i < RadioImage::kSize; ++i) {
            file.put(static_cast<char>(image.at(i)));
        }
    }
    QStringList radioArguments() const {
        // Band code 49 here matches the band that radioConfiguration decodes with.
        QStringList arguments{
            QStringLiteral("--band"),     QStringLiteral("49"),
            QStringLiteral("--register"), QString::number(kSimPort),
            QStringLiteral("--settings"), QString::fromStdString(settingsFile().string()),
            QStringLiteral("--save"),     QString::fromStdString(memoryFile().string())};
        if (std::filesystem::exists(userFolder() / "start.bin")) {
            arguments << QStringLiteral("--image")
                      << QString::fromStdString((userFolder() / "start.bin").string());
        }
        return arguments;
    }
    void startRadio(QStringList extra = {}) {
        std::filesystem::create_directories(userFolder()); // where the radio saves its memory
        ASSERT_TRUE(radio.start(radioArguments() + extra));
        // The program now talks to the simulator's registered port number.
        context->values.comPort = kSimPort;
    }
    // How the messages name the simulator's port.
    QString simPort() const {
        // For example, with a terminal /dev/pts/5 this gives "COM7 — /dev/pts/5".
        return QStringLiteral("COM%1 \u2014 ").arg(kSimPort) + QString::fromStdString(radio.path());
    }
    // The configuration the radio's saved memory decodes to.
    Workspace radioConfiguration() const {
        // Stays empty if the memory file is missing or shorter than an image, as when the
        // simulator has not saved yet.
        Workspace decoded;
        if (const auto image = LoadImage(memoryFile())) {
            decoded.TakeFromRadio(*image, 49, BandTextOfCode(49));
        }
        return decoded;
    }
    // The simulator saves its memory while it runs: it ends before the test's folder goes.
    void TearDown() override {
        radio.stop();
        LinkCommandsTest::TearDown();
    }

    SimulatedRadio radio;
};

TEST_F(GuiRadioTest, ReadThenWriteThroughTheGui) {
    // The radio starts with the program's own configuration plus two named channels, 3 and 8.
    Configuration onRadio = context->workspace.working;
    onRadio.Channels.put(Channel(3, "RADIO3"));
    onRadio.Channels.put(Channel(8, "RADIO8"));
    writeRadioMemory(onRadio);
    startRadio();
    // Column 3 of the grid holds the channel name. Channel 3 has none before the read.
    EXPECT_TRUE(window->channelModel()->cellText(3, 3).isEmpty());

    {
        ProgressWatch watch(*window);
        prompter->queueAnswer(PromptAnswer::Ok);
        run("MnuRead");
        ASSERT_EQ(askedTexts(),
                  (QStringList{QStringLiteral("Read data from radio.\r\nDo you wish continue?"),
                               E(2004)}));
        EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::OkCancel);
        EXPECT_EQ(prompter->asked()[0].icon, MessageIcon::Question);
        EXPECT_TRUE(watch.shown);
        EXPECT_TRUE(watch.modal);
        EXPECT_TRUE(watch.cancelEnabled);
        EXPECT_EQ(watch.cancelCaption, E(102));
        EXPECT_EQ(watch.title, QStringLiteral("Read data from radio"));
        EXPECT_EQ(watch.label, QStringLiteral("Completion percentage:"));
        EXPECT_EQ(watch.highest, 100);
        EXPECT_EQ(watch.lastText, QStringLiteral("100%"));
    }
    // The exchange has finished by the time run returns: the progress window is hidden and the
    // link is idle.
    EXPECT_FALSE(window->linkPrompts().progressWindow()->isVisible());
    EXPECT_FALSE(window->link().isBusy());
    // The grid and the title show the configuration read.
    EXPECT_EQ(window->channelModel()->cellText(3, 3), QStringLiteral("RADIO3"));
    EXPECT_EQ(window->channelModel()->cellText(8, 3), QStringLiteral("RADIO8"));
    EXPECT_EQ(window->channelModel()->cellText(3, 1), QStringLiteral("400.12500"));
    // The configuration read becomes a new, untitled and unmodified one, shown in the title as
    // new.dat.
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":new.dat]")));
    EXPECT_TRUE(context->workspace.IsUntitled);
    EXPECT_FALSE(context->workspace.IsModified());

    // An edited channel goes back to the radio; the configuration keeps its unsaved state.
    context->workspace.working.Channels.put(Channel(8, "EDITED"));
    prompter->clear();
    {
        ProgressWatch watch(*window);
        prompter->queueAnswer(PromptAnswer::Ok);
        run("MnuWrite");
        ASSERT_EQ(askedTexts(),
                  (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"),
                               E(2005)}));
        EXPECT_TRUE(watch.shown);
        EXPECT_EQ(watch.title, QStringLiteral("Write data to radio"));
        EXPECT_EQ(watch.highest, 100);
    }
    // Writing to the radio does not count as saving, so the configuration stays modified.
    EXPECT_TRUE(context->workspace.IsModified());
    // The simulator saves its memory on its own, so the test waits up to 5 s for channel 8 to
    // appear there renamed.
    EXPECT_TRUE(WaitFor(
        [&] {
            const Workspace decoded = radioConfiguration();
            const ChannelRecord* channel = decoded.working.Channels.find(8);
            return channel != nullptr && channel->Name.value() == "EDITED";
        },
        5000));
    // Channel 3 survives the write.
    EXPECT_NE(radioConfiguration().working.Channels.find(3), nullptr);
}

// What the 5-Tone dialog stores travels to the radio and comes back unchanged.
TEST_F(GuiRadioTest, FiveToneEditsSurviveTheWayThroughTheRadio) {
    startRadio();
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to act like
    // a user's choice.
    const auto choose = [](QComboBox* list, int index) {
        ASSERT_NE(list, nullptr);
        ASSERT_LT(index, list->count());
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    {
        FiveToneDialog dialog(LiveDialogContext(*context), *prompter);
        dialog.show();
        auto* ownId = dialog.findChild<FiveToneTextBox*>(QStringLiteral("OwnIdBox"));
        ASSERT_NE(ownId, nullptr);
        ownId->clear();
        QTest::keyClicks(ownId, "13579");
        // Called as focus leaving the own-ID box would.
        dialog.ownIdLeft();
        choose(dialog.findChild<QComboBox*>(QStringLiteral("StandardList")), 6);
        choose(dialog.findChild<QComboBox*>(QStringLiteral("DecodeTimeList")), 3);
        dialog.findChild<QCheckBox*>(QStringLiteral("SideToneCheck"))->toggle();
        FiveToneTextBox& begin = dialog.pttIdCodeBox(0);
        begin.clear();
        // The keys "11fg2" are stored as "1EF2", as the check below shows.
        QTest::keyClicks(&begin, "11fg2");
        choose(dialog.findChild<QComboBox*>(QStringLiteral("PttIdEndStandard")), 9);

        FiveToneCodeListView& view = dialog.codeListView();
        FiveToneCodeListModel& model = dialog.codeList();
        // Opens the editor on row 4, column 2 of the code list. The typed "99123" is stored as
        // "9E123".
        view.setCurrentIndex(model.index(4, 2));
        ASSERT_NE(view.openEditor(), nullptr);
        QTest::keyClicks(view.openEditor(), "99123");
        view.commitOpenEditor();
        // OK puts the dialog's settings into the working configuration. The dialog is then
        // destroyed at the end of the block.
        dialog.commandOk();
    }
    // Copies are taken now, because the read below replaces the working values.
    const FiveToneSettings edited = context->workspace.working.FiveTone;
    const auto editedDecodeTime = context->workspace.working.decodeTime;
    ASSERT_EQ(edited.ownId.value(), "13579");
    ASSERT_EQ(edited.pttIdBegin.digits.value(), "1EF2");
    ASSERT_EQ(edited.codes[4].digits.value(), "9E123");

    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuWrite");
    ASSERT_EQ(askedTexts().back(), E(2005));
    EXPECT_TRUE(WaitFor(
        [&] {
            const Workspace onRadio = radioConfiguration();
            return SameFiveToneSettings(onRadio.working.FiveTone, edited) &&
                   onRadio.working.decodeTime == editedDecodeTime;
        },
        5000));

    // Read back through the GUI: the same settings, now as the radio holds them.
    context->workspace.working.FiveTone = DefaultFiveToneSettings();
    prompter->clear();
    prompter->queueAnswer(PromptAnswer::No); // do not save the changed configuration
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuRead");
    ASSERT_EQ(askedTexts().back(), E(2004));
    const FiveToneSettings& read = context->workspace.working.FiveTone;
    EXPECT_TRUE(SameFiveToneSettings(read, edited));
    EXPECT_EQ(read.ownId.value(), "13579");
    EXPECT_EQ(read.standard, edited.standard);
    EXPECT_EQ(read.sideTone, edited.sideTone);
    EXPECT_EQ(read.pttIdEnd.standard, 9);
    EXPECT_EQ(read.codes[4].digits.value(), "9E123");
    EXPECT_EQ(context->workspace.working.decodeTime, editedDecodeTime);
}

TEST_F(GuiRadioTest, ASilentRadioOffersRetryThenFails) {
    struct Case {
        const char* name;
        std::vector<PromptAnswer> answers;
        QStringList expected;
    };
    const QString confirm = QStringLiteral("Read data from radio.\r\nDo you wish continue?");
    // The simulator stays silent from the start, so the read gets no answer at all.
    startRadio({QStringLiteral("--silent-after"), QStringLiteral("0")});
    const QString silent = Note(linktext::kNoAnswerAtAll, {simPort().toStdString()});
    const QString question = Composed(E(2003), {silent});
    // The final failure carries the silence note plus a note that the configuration is unchanged.
    const QString failed = Composed(E(2006), {silent, Note(linktext::kReadUnchanged)});
    const std::vector<Case> cases{
        {"cancel", {PromptAnswer::Ok, PromptAnswer::Cancel}, {confirm, question, failed}},
        {"retry, cancel",
         {PromptAnswer::Ok, PromptAnswer::Retry, PromptAnswer::Cancel},
         {confirm, question, question, failed}},
    };
    // Taking a saved copy leaves the configuration unmodified. No save question comes before the
    // read, so the first queued answer goes to its confirmation.
    context->workspace.working.Channels.put(Channel(8, "KEEP"));
    context->workspace.TakeSavedCopy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter->clear();
        for (const PromptAnswer answer : c.answers) {
            prompter->queueAnswer(answer);
        }
        run("MnuRead");
        EXPECT_EQ(askedTexts(), c.expected);
        // The second question is always the retry question, with Retry and Cancel.
        EXPECT_EQ(prompter->asked()[1].buttons, PromptButtons::RetryCancel);
        EXPECT_FALSE(window->linkPrompts().progressWindow()->isVisible());
        // The failed read leaves channel 8 as it was.
        EXPECT_EQ(context->workspace.working.Channels.find(8)->Name.value(), "KEEP");
        EXPECT_FALSE(window->serialPort().isOpen());
    }
}

TEST_F(GuiRadioTest, AWrongPasswordBringsUpTheDialogAndTheRetryPasses) {
    // The simulator expects the password "AB".
    startRadio({QStringLiteral("--password"), QStringLiteral("AB")});
    struct Case {
        const char* typed; // nullptr: Cancel
        QString outcome;
        std::string password;
    };
    const QString mismatch =
        Composed(E(2006), {Note(linktext::kPasswordMismatch), Note(linktext::kPasswordCleared),
                           Note(linktext::kReadUnchanged)});
    // A wrong password is not kept for the next radio.
    const std::vector<Case> cases{
        {nullptr, mismatch, ""}, {"XY", mismatch, ""}, {"AB", E(2004), "AB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed == nullptr ? "cancel" : c.typed);
        prompter->clear();
        prompter->queueAnswer(PromptAnswer::Ok);
        int dialogs = 0;
        QString prefilled = QStringLiteral("?");
        QTimer answer;
        answer.setInterval(10);
        // Polls every 10 ms for a visible password dialog, counts it, records what it was
        // prefilled with, and then cancels it or types the case's password and presses OK.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            ++dialogs;
            prefilled = dialog->passwordBox()->text();
            if (c.typed == nullptr) {
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandCancel")),
                                  Qt::LeftButton);
                return;
            }
            dialog->passwordBox()->selectAll();
            QTest::keyClicks(dialog->passwordBox(), QString::fromLatin1(c.typed));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                              Qt::LeftButton);
        });
        answer.start();
        run("MnuRead");
        answer.stop();
        EXPECT_EQ(dialogs, 1);
        // The dialog is always empty: neither the starting state nor a rejected password prefills
        // it.
        EXPECT_EQ(prefilled, QString());
        ASSERT_FALSE(prompter->asked().empty());
        EXPECT_EQ(prompter->asked().back().text, c.outcome);
        EXPECT_EQ(context->password, c.password);
    }

    // The password entered now serves the next exchange without a dialog.
    prompter->clear();
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuRead");
    EXPECT_EQ(askedTexts().back(), E(2004));
}

TEST_F(GuiRadioTest, CancelDuringA9600BaudReadStopsAtOnceAndLeavesMemoryUntouched) {
    // The simulator runs with --wire-timing, and the cancel comes at 5 percent of the read.
    startRadio({QStringLiteral("--wire-timing")});
    Workspace& workspace = context->workspace;
    workspace.working.Channels.put(Channel(8, "KEEP"));
    // Named, saved and unmodified, so no save question comes first. The bytes, the file name and
    // the title are captured to show that the stopped read changes none of them.
    workspace.ConfigFileName = "mine.dat";
    workspace.IsUntitled = false;
    workspace.TakeSavedCopy();
    window->ShowListByData();
    const auto working = ToStoredBytes(workspace.working);
    const auto saved = ToStoredBytes(workspace.saved);
    const QString title = window->windowTitle();

    bool stoppedAtOnce = false;
    AtProgress cancel(*window, 5, [&](ProgressWindow& progress) {
        QTest::mouseClick(progress.cancelButton(), Qt::LeftButton);
        // The click itself stops the exchange: nothing waits for another block or a timer.
        stoppedAtOnce =
            !window->link().isBusy() && !window->serialPort().isOpen() && !progress.isVisible();
    });
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuRead");

    // The read must actually have reached 5 percent. Otherwise the cancel never ran and the checks
    // below would prove nothing.
    ASSERT_TRUE(cancel.done());
    EXPECT_TRUE(stoppedAtOnce);
    EXPECT_EQ(askedTexts(),
              (QStringList{QStringLiteral("Read data from radio.\r\nDo you wish continue?"),
                           Composed(QStringLiteral("Reading from the radio was stopped."),
                                    {Note(linktext::kReadUnchanged)})}));
    // The link reports the end as stopped by the user, not as a line failure.
    EXPECT_EQ(window->link().lastFailure(), LinkFailure::Stopped);
    EXPECT_EQ(ToStoredBytes(workspace.working), working);
    EXPECT_EQ(ToStoredBytes(workspace.saved), saved);
    EXPECT_EQ(workspace.ConfigFileName, "mine.dat");
    EXPECT_FALSE(workspace.IsUntitled);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->channelModel()->cellText(8, 3), QStringLiteral("KEEP"));
}

TEST_F(GuiRadioTest, EscapeDuringAWriteStopsItAndSaysTheRadioIsPartlyWritten) {
    startRadio({QStringLiteral("--wire-timing")});
    context->workspace.working.Channels.put(Channel(8, "EDITED"));
    // Escape on the progress window stops the write, just as its cancel button does.
    AtProgress escape(
        *window, 5, [&](ProgressWindow& progress) { QTest::keyClick(&progress, Qt::Key_Escape); });
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuWrite");
    ASSERT_TRUE(escape.done());
    EXPECT_EQ(askedTexts(),
              (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"),
                           Composed(QStringLiteral("Writing to the radio was stopped."),
                                    {Note(linktext::kPartlyWritten)})}));
    // The warning icon marks the radio as left partly written.
    EXPECT_EQ(prompter->asked().back().icon, MessageIcon::Warning);
    EXPECT_TRUE(window->link().radioPartlyWritten());
    EXPECT_FALSE(window->link().isBusy());
    // An interrupted write leaves the configuration modified.
    EXPECT_TRUE(context->workspace.IsModified());
}

TEST_F(GuiRadioTest, RetryAfterTheRadioWentAwayAndCameBackOnTheSamePathCompletesTheRead) {
    Configuration onRadio = context->workspace.working;
    // All 120 channels are named, so the blocks read after the break also hold data to compare.
    for (int position = 1; position <= 120; ++position) {
        onRadio.Channels.put(Channel(position, ("R" + std::to_string(position)).c_str()));
    }
    writeRadioMemory(onRadio);
    // With --link, the port map names a fixed link path. A restart keeps that path while the
    // terminal behind it changes, and the messages name the link.
    const QString link = QString::fromStdString((userFolder() / "radio-link").string());
    const QStringList onLink{QStringLiteral("--link"), link};
    startRadio(onLink);

    // A third into the read the line goes dead (the simulator ends); when the program asks,
    // the radio is back on the same path, under a new terminal.
    AtProgress pull(*window, 30, [&](ProgressWindow&) { radio.stop(); });
    int retryQuestions = 0;
    bool cameBack = false;
    hooked->beforeAnswer = [&](const PromptRequest& request) {
        // Restarts the simulator only at the first retry question. The post-increment compares the
        // count before it is raised.
        if (request.buttons == PromptButtons::RetryCancel && retryQuestions++ == 0) {
            cameBack = radio.start(radioArguments() + onLink);
        }
    };
    prompter->queueAnswer(PromptAnswer::Ok);
    // Ok confirms the read, and Retry answers the question about the lost port.
    prompter->queueAnswer(PromptAnswer::Retry);
    run("MnuRead");

    ASSERT_TRUE(pull.done());
    EXPECT_TRUE(cameBack);
    EXPECT_EQ(retryQuestions, 1);
    const QString port = QStringLiteral("COM%1 \u2014 ").arg(kSimPort) + link;
    EXPECT_EQ(askedTexts(),
              (QStringList{QStringLiteral("Read data from radio.\r\nDo you wish continue?"),
                           Composed(E(2003), {Note(linktext::kPortLost, {port.toStdString()}),
                                              Note(linktext::kRetryGoesOn)}),
                           E(2004)}));
    // Every byte as the radio holds it, the blocks after the break included.
    const auto expected = LoadImage(userFolder() / "start.bin");
    ASSERT_TRUE(expected.has_value());
    // The bytes from address 16 to the end must match the starting image, including the blocks
    // read after the break.
    const auto read = window->link().image().view(16, RadioImage::kSize - 16);
    const auto held = expected->view(16, RadioImage::kSize - 16);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), held.begin(), held.end()));
    // The last channel, read after the break, reaches the grid.
    EXPECT_EQ(window->channelModel()->cellText(120, 3), QStringLiteral("R120"));
}

// Memory the program could read but not write back: the read repairs it, says what it repaired
// after the read-finished message, and the repaired configuration goes back to the radio.
TEST_F(GuiRadioTest, AReadOfErasedMemoryTellsWhatItRepairedAndWritesBack) {
    {
        std::filesystem::create_directories(userFolder());
        std::ofstream file(userFolder() / "start.bin", std::ios::binary | std::ios::trunc);
        for (std::size_t i = 0; i < RadioImage::kSize; ++i) {
            // The first 256 bytes are 0x00 and every byte after them is 0xFF.
            file.put(static_cast<char>(i < 256 ? 0x00 : 0xFF));
        }
    }
    startRadio();
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuRead");
    const QStringList texts = askedTexts();
    // The texts are the confirmation, the finished message and, after it, the report of what was
    // repaired.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[1], E(2004));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral(
        "The radio's memory held values that cannot be written back. They were repaired:\n")));
    EXPECT_TRUE(texts[2].contains(
        QStringLiteral("Communication book, entries 0-127, Call ID: is not a number. Repaired.")));
    // The repair does not mark the configuration modified.
    EXPECT_FALSE(context->workspace.IsModified());

    prompter->clear();
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuWrite");
    // The repaired configuration writes with just the confirmation and the finished message, and
    // no other question.
    EXPECT_EQ(
        askedTexts(),
        (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"), E(2005)}));
}

TEST_F(GuiRadioTest, TheEmbeddedMessageIsReadAndShown) {
    startRadio();
    std::vector<EmbeddedInfoDialog::Row> rows;
    // Polls every 10 ms for the embedded-information dialog, copies its rows, and closes it.
    QTimer close;
    close.setInterval(10);
    QObject::connect(&close, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<EmbeddedInfoDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        rows = dialog->rows();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandClose")),
                          Qt::LeftButton);
    });
    close.start();
    // Clicking node N9 starts the read of the embedded message. It asks no confirmation and shows
    // no progress window.
    window->treeNodeClicked(QStringLiteral("N9"));
    // The command returns at once; the exchange runs on, with the other commands held back
    // and the window refusing to close.
    EXPECT_TRUE(window->link().isBusy());
    EXPECT_FALSE(window->menuBar()->isEnabled());
    EXPECT_FALSE(window->tree()->isEnabled());
    // close() returns false while the exchange runs, so the window stays open.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(WaitFor([&] { return !window->link().isBusy(); }, 10000));
    close.stop();
    EXPECT_TRUE(window->menuBar()->isEnabled());
    EXPECT_TRUE(window->tree()->isEnabled());
    // The whole exchange ran without a single question.
    EXPECT_TRUE(prompter->asked().empty());
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[3].value, QStringLiteral("KPT740"));
    EXPECT_EQ(rows[8].caption, QStringLiteral("Version"));
    EXPECT_EQ(rows[8].value, QStringLiteral("V1.00"));
    EXPECT_EQ(window->linkPrompts().progressWindow(), nullptr);
}

#endif

TEST_F(LinkDialogsTest, EmbeddedMessageWindowShowsTheValuesByLanguage) {
    // The block as a radio carries it: "05", 0xFF, 0x00 as the area code, a blank-padded
    // serial number, a dealer code, and nothing (0x00) elsewhere.
    RadioImage image;
    // Writes the bytes of `bytes` into the image, starting at `address`.
    const auto put = [&](std::size_t address, std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            image.set(address + i, static_cast<std::uint8_t>(bytes[i]));
        }
    };
    // The explicit length keeps the trailing 0x00 in the view.
    put(25, std::string_view("05\xFF\x00", 4));
    // The sixteen-character field shows as "ABC", with its trailing blanks trimmed.
    put(32, "ABC             ");
    put(96, "D-17");
    struct Case {
        int language;
        std::uint8_t bandCode;
        int bandPosition;
        QString title;
        QString frame;
        bool descriptionShown;
    };
    // Band code 49 picks list position 25, and code 0 the first band. The description label shows
    // in language 1 only.
    const std::vector<Case> cases{
        {1, 49, 25, QStringLiteral("Embedded Message"), QStringLiteral("Dealer Information"), true},
        {2, 0, 0, QStringLiteral("嵌入信息"), QStringLiteral("经销商信息"), false},
        // Beyond the list (position 135): the first band.
        {1, 0xFF, 0, QStringLiteral("Embedded Message"), QStringLiteral("Dealer Information"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        context->setLanguage(c.language);
        // Byte 23 holds the band code, and it is rewritten in each case before decoding.
        image.set(23, c.bandCode);
        EmbeddedInfo info = DefaultEmbeddedInfo(StartDate{});
        DecodeEmbeddedInfo(image, info);
        EmbeddedInfoDialog dialog(info, "KPT740", context->text, "help.html");
        EXPECT_EQ(dialog.windowTitle(), c.title);
        EXPECT_EQ(dialog.dealerFrameCaption(), c.frame);
        const auto rows = dialog.rows();
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows[0].value, QStringLiteral("05"));
        EXPECT_EQ(rows[3].value, QStringLiteral("KPT740"));
        const std::string_view band = BandPlanList()[static_cast<std::size_t>(c.bandPosition)];
        EXPECT_EQ(rows[4].value,
                  QString::fromUtf8(band.data(), static_cast<qsizetype>(band.size())));
        EXPECT_EQ(rows[5].value, QStringLiteral("ABC"));
        EXPECT_EQ(rows[8].value, QStringLiteral("V1.00"));
        EXPECT_EQ(rows[10].value, QStringLiteral("D-17"));
        // Row 11 stays empty for this block.
        EXPECT_EQ(rows[11].value, QString());
        EXPECT_EQ(
            dialog.findChild<QLabel*>(QStringLiteral("LabelDescription"))->isVisibleTo(&dialog),
            c.descriptionShown);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CommandClose"))->text(),
                  c.language == 1 ? QStringLiteral("&Close") : QStringLiteral("关闭(&C)"));
    }
}

// The safety nets around the radio commands: each read is kept, a write shows what it changes
// on the radio last read and reads back what it wrote, and a kept read goes back to the radio.
TEST_F(GuiRadioTest, BackupsDifferencesAndVerifyAroundReadAndWrite) {
    Configuration onRadio = context->workspace.working;
    onRadio.Channels.put(Channel(3, "RADIO3"));
    writeRadioMemory(onRadio);
    startRadio();
    // The first request asked with the write confirmation text. If there is none, a default-built
    // request comes back, whose details are empty.
    const auto writeQuestion = [this] {
        const auto asked = std::find_if(
            prompter->asked().begin(), prompter->asked().end(), [](const PromptRequest& request) {
                return request.text ==
                       QStringLiteral("Write data to radio.\r\nDo you wish continue?");
            });
        return asked == prompter->asked().end() ? PromptRequest{} : *asked;
    };
    // A channel that is absent from the radio's saved memory shows as "(none)".
    const auto radioChannel = [this](int number) {
        const Workspace decoded = radioConfiguration();
        const ChannelRecord* channel = decoded.working.Channels.find(number);
        return channel == nullptr ? std::string("(none)") : channel->Name.value();
    };

    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuRead");
    ASSERT_EQ(window->channelModel()->cellText(3, 3), QStringLiteral("RADIO3"));
    // Exactly one backup is kept after one read. The status bar names its image file.
    const BackupStore store(BackupRootIn(userFolder()));
    const std::vector<Backup> kept = store.List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(
        QString::fromStdString(kept[0].image.filename().string())));
    const QString serial = QString::fromStdString(kept[0].radio.serialNumber);

    // File > Backups lists the read.
    {
        // The dialog lists that backup with its serial number, read time, model and band text, and
        // is then closed.
        test::NextModal answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<BackupsDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("FrmBackups"));
            ASSERT_EQ(dialog->list()->topLevelItemCount(), 1);
            const QTreeWidgetItem* row = dialog->list()->topLevelItem(0);
            EXPECT_EQ(row->text(0), serial);
            EXPECT_EQ(row->text(1), QString::fromStdString(BackupTimeText(kept[0].readAt)));
            EXPECT_EQ(row->text(2), QString::fromStdString(kept[0].radio.model));
            EXPECT_EQ(row->text(3), QString::fromStdString(BandTextOfCode(49)));
            dialog->findChild<QPushButton*>(QStringLiteral("BackupClose"))->click();
        });
        run("MnuBackups");
    }

    // Verify after write is off until chosen, and remembered for the user.
    QAction* verify = window->action(QStringLiteral("MnuVerifyWrite"));
    ASSERT_TRUE(verify->isCheckable());
    EXPECT_FALSE(verify->isChecked());
    // Triggering the unchecked action turns verification on, and the choice is stored under
    // Link/VerifyAfterWrite.
    verify->trigger();
    EXPECT_TRUE(context->placementStore()->value(QStringLiteral("Link/VerifyAfterWrite")).toBool());

    // The write's question lists what it changes on the radio read: the edited channel only.
    context->workspace.working.Channels.put(Channel(8, "EDITED"));
    prompter->clear();
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuWrite");
    PromptRequest question = writeQuestion();
    // The heading of the write question names the radio by the serial number of the backup.
    EXPECT_TRUE(question.detailsHeading.contains(serial)) << question.detailsHeading.toStdString();
    // One line, the channel added (with its frequency and name); channel 3 is as it was.
    ASSERT_EQ(question.details.size(), 1) << question.details.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(question.details[0].contains(QStringLiteral("400.12500, ")) &&
                question.details[0].contains(QStringLiteral("EDITED")))
        << question.details[0].toStdString();
    EXPECT_TRUE(window->link().verifyAfterWrite());
    // Verification read the radio back and found no differences, so the verify-passed text appears
    // among the messages.
    EXPECT_TRUE(window->link().verifyDifferences().empty());
    EXPECT_TRUE(
        askedTexts()
            .join(QLatin1Char('\n'))
            .contains(QString::fromStdString(std::string(linktext::kVerifyPassed.forLanguage(1)))))
        << askedTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return radioChannel(8) == "EDITED"; }, 5000));

    // Written again unchanged: nothing to show, the plain question.
    prompter->clear();
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuWrite");
    // Nothing differs from the radio this time, so the question carries no details.
    question = writeQuestion();
    EXPECT_FALSE(question.text.isEmpty());
    EXPECT_TRUE(question.details.isEmpty())
        << question.details.join(QLatin1Char('|')).toStdString();

    // The backup written back: it replaces the unsaved configuration (the user declines to
    // save), and the write shows the channel it takes away again.
    ASSERT_TRUE(context->workspace.IsModified());
    prompter->clear();
    // Writing the backup replaces the modified configuration, which first raises the save
    // question. No answers it and Ok confirms the write; NextModal presses the backup dialog's
    // write button.
    prompter->queueAnswer(PromptAnswer::No); // save the changes first?
    prompter->queueAnswer(PromptAnswer::Ok); // write?
    {
        test::NextModal answer([](QWidget* modal) {
            ASSERT_NE(qobject_cast<BackupsDialog*>(modal), nullptr);
            modal->findChild<QPushButton*>(QStringLiteral("BackupWrite"))->click();
        });
        run("MnuBackups");
    }
    // The grid shows the backup: channel 8 is gone and channel 3 is back as read.
    EXPECT_TRUE(window->channelModel()->cellText(8, 3).isEmpty());
    EXPECT_EQ(window->channelModel()->cellText(3, 3), QStringLiteral("RADIO3"));
    question = writeQuestion();
    // The single difference line names the channel that the write takes away.
    ASSERT_EQ(question.details.size(), 1) << question.details.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(question.details[0].contains(QStringLiteral("EDITED")))
        << question.details[0].toStdString();
    // On the radio, channel 8 is gone while channel 3 stays.
    EXPECT_TRUE(WaitFor([&] { return radioChannel(8) == "(none)"; }, 5000));
    EXPECT_EQ(radioChannel(3), "RADIO3");
    // Undo gives back the configuration the backup replaced.
    run("MnuUndo");
    EXPECT_EQ(window->channelModel()->cellText(8, 3), QStringLiteral("EDITED"));
}

// A backup that cannot be kept leaves the read as it is and says so on the status bar.
TEST_F(GuiRadioTest, ReadWhoseBackupCannotBeKeptWarnsOnTheStatusBar) {
    startRadio();
    std::filesystem::create_directories(userFolder());
    // A file where the backup folder belongs, so the backup cannot be kept there.
    test::WriteFile(BackupRootIn(userFolder()), "not a folder");
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuRead");
    EXPECT_FALSE(window->link().isBusy());
    // The read itself succeeded, and only the backup failed.
    EXPECT_EQ(window->link().lastFailure(), LinkFailure::None);
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(
        QStringLiteral("The image read from the radio could not be kept as a backup. ")))
        << window->statusBar()->currentMessage().toStdString();
    // The file in the backup folder's place is left as it was.
    EXPECT_TRUE(std::filesystem::is_regular_file(BackupRootIn(userFolder())));
}

} // namespace
} // namespace kpt740
