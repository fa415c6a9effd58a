/*
 * Runs a FleetSession against several fake radios on pseudo-terminals at once and checks each
 * radio's outcome separately. Healthy radios must end up holding the encoded image while others
 * refuse the password, lose their cable or are killed; reads must fill one workspace per radio;
 * and stop must end every job promptly. The fixture builds radios with distinct serial numbers and
 * adds one job per radio. It runs the session under a 30-second watchdog and derives the expected
 * image by encoding the workspace's configuration.
 */
#include "link/qt/FleetSession.h"

#include "PtyRadio.h"
#include "config/ConfigurationCodec.h"
#include "core/ImageRegions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace kpt740::test {
namespace {

// One QCoreApplication is built on first use and shared by all tests; argc and argv are static
// because Qt needs them to stay valid as long as the application exists.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "kpt740_link_qt_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Radios behind pseudo-terminals, each with a serial number of its own, and a fleet session
// that programs them at once; a watchdog stops the session should it ever hang.
class FleetOverPty : public ::testing::Test {
protected:
    PtyRadio& addRadio() {
        radios.push_back(std::make_unique<PtyRadio>());
        PtyRadio& pty = *radios.back();
        EXPECT_TRUE(pty.ok());
        pty.radio.memory = PatternMemory();
        pty.radio.latency = 0;
        // The serial number follows the radio's position, e.g. the third radio gets "PTY-3",
        // padded with spaces to 16 bytes at offset 32.
        const std::string serial = "PTY-" + std::to_string(radios.size());
        for (std::size_t i = 0; i < 16; ++i) {
            pty.radio.memory.set(32 + i,
                                 static_cast<std::uint8_t>(i < serial.size() ? serial[i] : ' '));
        }
        return pty;
    }

    RadioJob& addJob(PtyRadio& pty, RadioTask task, RadioJobOptions options = {}) {
        // A terminal that went away is never opened again: by then its path may belong to a
        // terminal of another test.
        options.retries = 0;
        return fleet.add({0, pty.path()}, workspace, task, std::move(options));
    }

    // Runs the session; false when the watchdog had to stop it.
    bool runFleet() {
        bool timedOut = false;
        // The watchdog only sets the flag and stops the fleet, so run() still returns and the test
        // can report the hang instead of blocking.
        QTimer::singleShot(30'000, [&] {
            timedOut = true;
            fleet.stop();
        });
        fleet.run();
        return !timedOut;
    }

    RadioImage Encoded() {
        RadioImage image;
        BlankImage(image);
        // Encoding works on a copy so the workspace's configuration stays as the jobs saw it.
        Configuration copy = workspace.working;
        NullMessageSink sink;
        EncodeContext context(sink);
        EncodeAll(copy, image, context);
        return image;
    }

    // Members are built in declaration order, so the application exists before any radio creates
    // its notifier.
    QCoreApplication& app = App(); // before the radios' socket notifiers
    std::vector<std::unique_ptr<PtyRadio>> radios;
    Workspace workspace;
    FleetSession fleet{FixedDeviceResolver("/dev/null")};
};

TEST_F(FleetOverPty, HealthyRadiosHoldTheImageWhateverHappensToTheOthers) {
    RadioJobOptions verify;
    verify.verify = true;
    PtyRadio& first = addRadio();
    PtyRadio& refusing = addRadio();
    PtyRadio& pulled = addRadio();
    PtyRadio& killed = addRadio();
    PtyRadio& last = addRadio();
    // A programming password of four '5' bytes makes this radio refuse the link, so it must report
    // "wrong password" and receive no writes.
    for (std::size_t i = 0; i < 4; ++i) {
        refusing.radio.memory.set(region::ProgrammingPassword.first + i, '5');
    }
    killed.radio.killed = true;
    // The cable comes out after 200 blocks of the write and stays out.
    pulled.radio.tamper = [&pulled](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                                    long long&) {
        // The 200th logged write's data frame gets no reply. The terminal is closed on a later
        // event-loop turn, not inside the radio's own request loop, which is still reading and
        // writing the descriptor.
        if (pulled.radio.writes.size() == 200 && request[0] == frame::kDataFrameMark) {
            reply.reset();
            QTimer::singleShot(0, [&pulled] { pulled.pull(); });
        }
    };
    for (PtyRadio* pty : {&first, &refusing, &pulled, &killed, &last}) {
        addJob(*pty, RadioTask::Write, verify);
    }
    ASSERT_TRUE(runFleet());

    const RadioImage expected = Encoded();
    // Bytes before the write transfer's first block are not compared.
    const auto first256 = static_cast<long>(kWriteTransfer.firstBlock);
    // Jobs 0 and 4 are the healthy first and last radios, one on each side of the failing ones.
    for (std::size_t i : {0U, 4U}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(fleet.job(i).result().success);
        EXPECT_EQ(RadioResultText(fleet.job(i), 1), "written and verified");
        EXPECT_EQ(fleet.job(i).serialNumber(), "PTY-" + std::to_string(i + 1));
        const auto memory = radios[i]->radio.memory.bytes();
        EXPECT_TRUE(std::equal(memory.begin() + first256, memory.end(),
                               expected.bytes().begin() + first256));
    }
    EXPECT_EQ(RadioResultText(fleet.job(1), 1), "wrong password");
    EXPECT_EQ(RadioResultText(fleet.job(2), 1), "connection lost, radio partly written");
    EXPECT_EQ(RadioResultText(fleet.job(3), 1), "radio killed");
    EXPECT_TRUE(refusing.radio.writes.empty());
    EXPECT_TRUE(killed.radio.writes.empty());
    EXPECT_FALSE(fleet.allSucceeded());
}

TEST_F(FleetOverPty, EachRadioIsReadIntoAConfigurationOfItsOwn) {
    // A distinct byte at 0x2000 in each radio (0x40, 0x41, 0x42) shows whether any job read
    // another radio's memory.
    for (int i = 0; i < 3; ++i) {
        PtyRadio& pty = addRadio();
        pty.radio.memory.set(0x2000, static_cast<std::uint8_t>(0x40 + i));
        addJob(pty, RadioTask::Read);
    }
    ASSERT_TRUE(runFleet());
    EXPECT_TRUE(fleet.allSucceeded());
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RadioJob& job = fleet.job(i);
        EXPECT_EQ(job.serialNumber(), "PTY-" + std::to_string(i + 1));
        const auto read = job.image().bytes();
        const auto held = radios[i]->radio.memory.bytes();
        EXPECT_TRUE(std::equal(read.begin() + 16, read.end(), held.begin() + 16));
        // Each job's own workspace must carry the serial number of the radio it read.
        EXPECT_EQ(job.workspace().embedded.SerialNumber.value(), job.serialNumber());
    }
}

TEST_F(FleetOverPty, StopEndsEveryRadioWithinABlockTime) {
    for (int i = 0; i < 3; ++i) {
        addJob(addRadio(), RadioTask::Write);
    }
    QElapsedTimer clock;
    qint64 stoppedAt = -1;
    // Stopped once every radio has written some blocks.
    std::function<void()> watch = [&] {
        const bool allWriting = std::all_of(radios.begin(), radios.end(), [](const auto& pty) {
            return pty->radio.writes.size() > 20;
        });
        if (allWriting) {
            stoppedAt = clock.elapsed();
            fleet.stop();
        } else {
            QTimer::singleShot(1, watch);
        }
    };
    clock.start();
    QTimer::singleShot(1, watch);
    ASSERT_TRUE(runFleet());
    ASSERT_GE(stoppedAt, 0);
    // Stop must finish all three jobs within a second of being called.
    EXPECT_LT(clock.elapsed() - stoppedAt, 1000);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(RadioResultText(fleet.job(i), 1), "stopped, radio partly written");
    }
}

} // namespace
} // namespace kpt740::test
