/*
 * Drives the fleet-write dialog of the main window against a radio simulator process that serves
 * ports 7 to 9, with port 10 listed but not served. The test ticks all four rows and clicks Write,
 * then pumps the event loop through WaitFor until the dialog stops running. It then checks each
 * row's outcome, the tally, the image each simulated radio saved against a locally encoded copy of
 * the working configuration, and the clipboard summary. A second simulator then serves port 10,
 * and Retry is expected to write only that radio. The fixture owns both simulators, the context
 * and the window, and TearDown releases them in a fixed order.
 */
#include "app/FleetDialog.h"

#include "AppTestSupport.h"
#include "app/ProgramMainWindow.h"
#include "app/StartUp.h"
#include "config/ConfigurationCodec.h"
#include "core/ImageRegions.h"
#include "core/StoredRecord.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#ifdef KPT740_RADIO_SIM

namespace kpt740 {
namespace {

// Polls done while pumping Qt events in slices of up to 10 ms, so work queued on the event loop
// (such as the dialog's write) keeps running. The last call re-checks done, so a condition that
// turns true on the final pass still returns true after the deadline.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// kpt740-radio-sim serving `count` radios, entered in the port map from port `first` on.
class Simulators {
public:
    // Launches the simulator and takes each trimmed line of its output as one radio's device path,
    // waiting for output in 100 ms steps. It stops once count paths have arrived or 5 s have
    // passed, and succeeds only when exactly count paths were read.
    bool start(const QStringList& arguments, int count) {
        m_process.setProgram(QStringLiteral(KPT740_RADIO_SIM));
        m_process.setArguments(arguments);
        m_process.start();
        if (!m_process.waitForStarted(5000)) {
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (static_cast<int>(m_paths.size()) < count && clock.elapsed() < 5000) {
            if (m_process.canReadLine()) {
                m_paths.push_back(m_process.readLine().trimmed().toStdString());
            } else {
                m_process.waitForReadyRead(100);
            }
        }
        return static_cast<int>(m_paths.size()) == count;
    }
    // Asks the process to terminate and kills it if it is still running after 5 s. A process that
    // is not running is left alone, so the call from TearDown followed by the one from the
    // destructor does no harm.
    void stop() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(2000);
            }
        }
    }
    ~Simulators() { stop(); }
    const std::vector<std::string>& paths() const { return m_paths; }

private:
    QProcess m_process;
    std::vector<std::string> m_paths;
};

class FleetDialogTest : public test::AppTest {
protected:
    // The window was built on *context, so it is destroyed first. Both simulators are stopped only
    // after the window and context are gone.
    void TearDown() override {
        window.reset();
        context.reset();
        late.stop();
        radios.stop();
        test::AppTest::TearDown();
    }
    // For example, arguments(7, 3, "mem.bin") gives --band 49 --count 3 --register 7 --settings
    // <settings file> --save <user folder>/mem.bin.
    QStringList arguments(int first, int count, const char* save) const {
        return {
            QStringLiteral("--band"),     QStringLiteral("49"),
            QStringLiteral("--count"),    QString::number(count),
            QStringLiteral("--register"), QString::number(first),
            QStringLiteral("--settings"), QString::fromStdString(settingsFile().string()),
            QStringLiteral("--save"),     QString::fromStdString((userFolder() / save).string())};
    }
    // The image radio `n` (1-3) of the first simulator keeps.
    std::filesystem::path memory(int n) const {
        // With --save mem.bin, radio 2's image is read from mem-2.bin.
        return userFolder() / ("mem-" + std::to_string(n) + ".bin");
    }
    std::vector<std::uint8_t> bytes(const std::filesystem::path& file) const {
        const std::string text = test::ReadFile(file);
        return {text.begin(), text.end()};
    }
    // Encodes a copy of the working configuration into a blank image, with messages discarded, to
    // give the bytes the dialog is expected to write.
    std::vector<std::uint8_t> encoded() {
        RadioImage image;
        BlankImage(image);
        Configuration copy = context->workspace.working;
        NullMessageSink sink;
        EncodeContext encode(sink);
        EncodeAll(copy, image, encode);
        const auto all = image.bytes();
        return {all.begin(), all.end()};
    }

    // radios serves ports 7 to 9 from the start; late serves port 10 and is started only just
    // before Retry.
    Simulators radios;
    Simulators late;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<ProgramMainWindow> window;
};

TEST_F(FleetDialogTest, WritesEveryTickedRadioAndRetriesOnlyTheFailedOne) {
    std::filesystem::create_directories(userFolder());
    ASSERT_TRUE(radios.start(arguments(7, 3, "mem.bin"), 3));
    // Port 10 is listed but not in the port map yet: it cannot be opened.
    std::vector<ListedPort> ports;
    // Ports 7, 8 and 9 map in order to the three device paths the simulator printed.
    for (int i = 0; i < 3; ++i) {
        ports.push_back({7 + i, radios.paths()[static_cast<std::size_t>(i)], "simulated"});
    }
    ports.push_back({10, "/dev/kpt740-not-there", "unplugged"});
    context = std::make_unique<AppContext>(environment(ports));
    RunStartUpSequence(*context);
    window = std::make_unique<ProgramMainWindow>(*context);
    // Puts a named, in-use channel into the working configuration, so the written image is more
    // than a blank one.
    ChannelRecord channel = BlankChannel(4);
    channel.InUse = 1;
    channel.RxFrequency = "044612500";
    channel.Name = "FLEET";
    context->workspace.working.Channels.put(channel);

    window->action(QStringLiteral("MnuWriteFleet"))->trigger();
    auto* dialog = window->findChild<FleetDialog*>(QStringLiteral("FrmFleet"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    // One row for each listed port, in listing order, including the port that cannot be opened.
    ASSERT_EQ(dialog->rowCount(), 4u);
    // Row text has the form "COM<port> — <device path> — <description>".
    EXPECT_EQ(dialog->portBox(0)->text(), QStringLiteral("COM7 \u2014 %1 \u2014 simulated")
                                              .arg(QString::fromStdString(radios.paths()[0])));
    auto* write = dialog->findChild<QPushButton*>(QStringLiteral("CommandWrite"));
    auto* retry = dialog->findChild<QPushButton*>(QStringLiteral("CommandRetry"));
    // Write stays disabled until at least one row is ticked.
    EXPECT_FALSE(write->isEnabled());
    for (std::size_t i = 0; i < 4; ++i) {
        dialog->portBox(i)->setChecked(true);
    }
    ASSERT_TRUE(write->isEnabled());
    // The expected image is computed after the channel edit, so it matches what the dialog writes.
    const std::vector<std::uint8_t> expected = encoded();

    QTest::mouseClick(write, Qt::LeftButton);
    // The write runs from the event loop: the click has returned while the radios are busy.
    EXPECT_TRUE(dialog->running());
    // Allows up to 60 s for all ticked radios to finish.
    ASSERT_TRUE(WaitFor([&] { return !dialog->running(); }, 60000));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog->outcomeLabel(i)->text(), QStringLiteral("written"));
        EXPECT_EQ(dialog->progressBar(i)->value(), dialog->progressBar(i)->maximum());
    }
    // Row 3 is port 10, which has no device behind its path.
    EXPECT_EQ(dialog->outcomeLabel(3)->text(), QStringLiteral("port cannot be opened"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("LabelTally"))->text(),
              QStringLiteral("3 of 4 radios written."));
    // Each radio holds the encoded configuration (the simulator saves it after the write).
    const auto first = static_cast<long>(kWriteTransfer.firstBlock);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Polled, because the simulator saves its image only after the write completes.
        EXPECT_TRUE(WaitFor(
            [&] {
                const auto held = bytes(memory(n));
                return held.size() == expected.size() &&
                       std::equal(held.begin() + first, held.end(), expected.begin() + first);
            },
            5000));
    }
    // This timestamp later shows that Retry did not write radio 1 again.
    const auto written = std::filesystem::last_write_time(memory(1));

    // The summary on the clipboard: a header and one line per radio.
    dialog->findChild<QPushButton*>(QStringLiteral("CommandCopy"))->click();
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five lines: one header plus one line for each of the four rows, with empty lines dropped by
    // SkipEmptyParts.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Port ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("COM7 ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("  written  ")));
    EXPECT_TRUE(lines[4].contains(QStringLiteral("port cannot be opened")));

    // The radio on port 10 is plugged in; Retry failed writes it alone.
    ASSERT_TRUE(late.start(arguments(10, 1, "late.bin"), 1));
    ASSERT_TRUE(retry->isEnabled());
    retry->click();
    // The retry run contains port 10 alone, not the three radios already written.
    EXPECT_EQ(dialog->lastRun(), std::vector<int>{10});
    ASSERT_TRUE(WaitFor([&] { return !dialog->running(); }, 60000));
    EXPECT_EQ(dialog->outcomeLabel(3)->text(), QStringLiteral("written"));
    // Rows that had already succeeded keep their earlier outcome.
    EXPECT_EQ(dialog->outcomeLabel(0)->text(), QStringLiteral("written"));
    // With no failed row left, Retry is disabled.
    EXPECT_FALSE(retry->isEnabled());
    // An unchanged file time shows that radio 1 received no second write.
    EXPECT_EQ(std::filesystem::last_write_time(memory(1)), written);
    EXPECT_TRUE(WaitFor(
        [&] {
            const auto held = bytes(userFolder() / "late.bin");
            return held.size() == expected.size() &&
                   std::equal(held.begin() + first, held.end(), expected.begin() + first);
        },
        5000));
    dialog->close();
}

} // namespace
} // namespace kpt740

#endif
