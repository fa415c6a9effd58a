/*
 * Checks what RunStartUpSequence and Application do as the program starts. It covers the first-run
 * marker and the remembered port written back to the settings file, and the port chosen for each
 * system and port list. It also covers the reset to English with a fresh untitled configuration,
 * the dot as decimal separator, and the splash window handing over to the main window. Each case
 * writes a settings file, builds an AppEnvironment from the fixture and runs start-up on a new
 * AppContext. The fixture's prompter records every message start-up shows, so the tests also check
 * what was said.
 */
#include "app/StartUp.h"

#include "AppTestSupport.h"
#include "app/Application.h"
#include "app/SplashWindow.h"
#include "ui/BuiltInTexts.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <clocale>

namespace kpt740 {
namespace {

class StartUpTest : public test::AppTest {
protected:
    // Runs start-up on a fresh context and hands it back, so a test can check its values and the
    // settings it wrote.
    std::unique_ptr<AppContext> start(AppEnvironment env) {
        auto context = std::make_unique<AppContext>(std::move(env));
        RunStartUpSequence(*context);
        return context;
    }
    // Two listed ports, with port 1 first; a remembered port 7 is not among them.
    std::vector<ListedPort> com1AndCom4() const {
        return {{1, "/dev/ttyS0", ""}, {4, "/dev/ttyUSB0", "USB serial"}};
    }
};

TEST_F(StartUpTest, FirstRunIsClearedAndTheValidatedPortIsWrittenBack) {
    writeSettings("[language]\n; keep me\nIsFirstRun=1\ncomPort=7\nFactoryFres=0\n[ports]\n"
                  "4=/dev/ttyUSB0\n");
    auto context = start(environment(com1AndCom4()));
    // True here because this start found the marker set, although the file afterwards says 0.
    EXPECT_TRUE(context->values.IsFirstRun);
    // Port 7 is not listed, so start-up falls back to the first listed port, 1.
    EXPECT_EQ(context->values.comPort, 1);
    // Only the two values change; the comment line, the other key and the [ports] section come
    // back exactly as written.
    EXPECT_EQ(test::ReadFile(settingsFile()), "[language]\n; keep me\nIsFirstRun=0\ncomPort=1\n"
                                              "FactoryFres=0\n[ports]\n4=/dev/ttyUSB0\n");

    // Later starts read false and leave the marker alone; a listed port stays.
    writeSettings("[language]\nIsFirstRun=0\ncomPort=4\nFactoryFres=0\n");
    // The earlier context is destroyed on assignment.
    context = start(environment(com1AndCom4()));
    EXPECT_FALSE(context->values.IsFirstRun);
    EXPECT_EQ(context->values.comPort, 4);
    EXPECT_EQ(test::ReadFile(settingsFile()),
              "[language]\nIsFirstRun=0\ncomPort=4\nFactoryFres=0\n");
    // Neither start showed a message.
    EXPECT_TRUE(prompter->asked().empty());
}

TEST_F(StartUpTest, PortFallbacks) {
    // One start per case. An empty os stands for a failed version query. remembered is the comPort
    // in the settings, expected is the port start-up must choose and write back, and fixedList is
    // what FixedPortList must be.
    struct Case {
        const char* what;
        std::optional<OsVersion> os;
        std::vector<ListedPort> ports;
        int remembered;
        int expected;
        bool fixedList;
    };
    // For example, in "first listed port" port 5 is not listed, so 3, the first entry, is chosen.
    // On NT 6.0 the remembered 7 is kept although only COM1 is listed, and the list is marked
    // fixed.
    const Case cases[] = {
        {"no port found", OsVersion{false, 6, 1}, {}, 7, 0, false},
        {"first listed port",
         OsVersion{false, 6, 1},
         {{3, "/dev/a", ""}, {9, "/dev/b", ""}},
         5,
         3,
         false},
        {"NT 6.0 keeps the port", OsVersion{true, 6, 0}, {{1, "COM1", ""}}, 7, 7, true},
        {"NT 6.1 enumerates", OsVersion{true, 6, 1}, {{1, "COM1", ""}}, 7, 1, false},
        {"failed version query enumerates", std::nullopt, {{2, "/dev/c", ""}}, 7, 2, false},
    };
    // All cases share the fixture, and so its prompter. Messages therefore build up across the
    // cases and are checked once after the loop.
    for (const Case& c : cases) {
        writeSettings("[language]\ncomPort=" + std::to_string(c.remembered) + "\n");
        AppEnvironment env = environment(c.ports);
        env.os = c.os;
        auto context = start(std::move(env));
        EXPECT_EQ(context->values.comPort, c.expected) << c.what;
        EXPECT_EQ(context->FixedPortList, c.fixedList) << c.what;
        // The chosen port is also written back to the settings.
        EXPECT_EQ(context->settings.read("language", "comPort"), std::to_string(c.expected))
            << c.what;
    }
    // Only the failed version query says something.
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, QStringLiteral("Unknown SYSTEM!"));
    EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::Ok);
}

TEST_F(StartUpTest, StartsInEnglishWithAFreshUntitledConfiguration) {
    // FactoryFres=1 is the only setting given; it comes back through
    // workspace.options().factoryFres below.
    writeSettings("[language]\nFactoryFres=1\n");
    AppEnvironment env = environment();
    auto context = std::make_unique<AppContext>(env);
    // These values are set before start-up, and the start must reset each of them.
    context->setLanguage(kSimplifiedChinese);
    context->selectedRow = 12;
    context->workspace.identity.BandCode = 2;
    context->password = "1234";
    RunStartUpSequence(*context);

    EXPECT_EQ(context->languageIndex(), kEnglish);
    EXPECT_EQ(context->helpFile(), std::filesystem::path("help/english/index.html"));
    EXPECT_EQ(context->selectedRow, 0);
    EXPECT_EQ(context->password, "");
    EXPECT_EQ(context->workspace.identity.BandCode, 49);
    EXPECT_EQ(context->workspace.ConfigFileName, "new.dat");
    EXPECT_TRUE(context->workspace.IsUntitled);
    EXPECT_FALSE(context->workspace.IsModified());
    EXPECT_EQ(context->workspace.options().factoryFres, 1);
    EXPECT_EQ(context->workspace.options().programFolder, programFolder());
    EXPECT_EQ(context->workspace.embedded.SerialNumber.value(), "2024051700000001");
    // Only the VFO exists in a new configuration without initial files.
    ASSERT_EQ(context->workspace.working.Channels.Count, 1);
    EXPECT_EQ(context->workspace.working.Channels.Slots[0].Position, kPositionVfo);
}

// useDot swaps a locale that writes a comma for one that writes a dot, in the C numeric locale as
// well, and remembers the user's separator. restore brings back the default locale found before.
TEST_F(StartUpTest, DecimalSeparatorIsADotWhileTheProgramRuns) {
    const QLocale before = QLocale();
    {
        DecimalSeparator separator;
        separator.useDot(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_TRUE(separator.changed());
        EXPECT_EQ(separator.userSeparator(), QStringLiteral(","));
        EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1.5"));
        bool ok = false;
        EXPECT_DOUBLE_EQ(QLocale().toDouble(QStringLiteral("445.125"), &ok), 445.125);
        EXPECT_TRUE(ok);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        separator.restore();
        EXPECT_EQ(QLocale(), before);
    }
    {
        // A locale that already uses "." is left as it is.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        DecimalSeparator separator;
        separator.useDot(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_FALSE(separator.changed());
        EXPECT_EQ(QLocale(), QLocale(QLocale::English, QLocale::UnitedKingdom));
        separator.restore();
        // Put back by hand, since the test set this default itself above.
        QLocale::setDefault(before);
    }
}

class SplashTest : public test::AppTest {};

TEST_F(SplashTest, AClickBeforeTheTimeShowsTheMainWindowOnce) {
    AppEnvironment env = environment();
    // Long enough that the click comes before the timer fires.
    env.splashMilliseconds = 200;
    Application application(env);
    // Replaces the real main window with a recording one, which the dynamic_cast below checks for.
    application.setMainWindowFactory(
        [](AppContext& context) { return std::make_unique<test::RecordingMainWindow>(context); });
    application.start();
    SplashWindow* splash = application.splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->timer().isActive());
    EXPECT_EQ(application.mainWindow(), nullptr);

    // A click on the picture ends the splash at once: the splash hides, its timer stops and the
    // main window is shown.
    QTest::mouseClick(splash->findChild<QWidget*>(QStringLiteral("SplashPicture")), Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->timer().isActive());
    ASSERT_NE(application.mainWindow(), nullptr);
    EXPECT_TRUE(application.mainWindow()->isVisible());
    EXPECT_NE(dynamic_cast<test::RecordingMainWindow*>(application.mainWindow()), nullptr);
    EXPECT_EQ(application.mainWindowShowCount(), 1);

    // No timer is left to fire afterwards, and another click shows nothing more.
    QCoreApplication::processEvents();
    EXPECT_FALSE(splash->timer().isActive());
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_EQ(application.mainWindowShowCount(), 1);
    application.mainWindow()->close();
}

TEST_F(SplashTest, TheTimerAloneShowsTheMainWindow) {
    AppEnvironment env = environment();
    env.splashMilliseconds = 50;
    env.testLanguage = kSimplifiedChinese;
    Application application(env);
    // Counts each emission of mainWindowShown.
    QSignalSpy shown(&application, &Application::mainWindowShown);
    application.start();
    EXPECT_EQ(application.splash()->timer().interval(), 50);
    // The timer's timeout, fired here instead of waited for.
    ASSERT_TRUE(application.splash()->timer().isActive());
    // timeout is a signal, so invoking it emits it at once. The const_cast is needed because
    // timer() gives a const reference.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(const_cast<QTimer*>(&application.splash()->timer()), "timeout"));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(application.mainWindowShowCount(), 1);
    EXPECT_TRUE(application.splash()->isFinished());
    EXPECT_FALSE(application.splash()->isVisible());
    // The hidden test option switches the language as the language dialog would.
    EXPECT_EQ(application.context().languageIndex(), kSimplifiedChinese);
    EXPECT_TRUE(application.mainWindow()->windowTitle().contains(test::TestText(2, 2012)));
    // After the queued events run, the timer is still stopped and the signal count stays at one,
    // so the main window was shown only once.
    QCoreApplication::processEvents();
    EXPECT_FALSE(application.splash()->timer().isActive());
    EXPECT_EQ(shown.count(), 1);
    application.mainWindow()->close();
}

} // namespace
} // namespace kpt740
