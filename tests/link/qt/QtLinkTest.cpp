/*
 * Exercises the Qt link pieces against a fake radio on a pseudo-terminal. It covers QtSerialPort's
 * receive threshold, discard, writes, port-map lookup, open-failure classification and loss
 * detection, and QtReplyTimer. It also covers LinkSession reading, writing, reading embedded
 * information, timing out, failing to open and being stopped. Each test gets a fresh radio with
 * pattern memory and no latency, created after the shared application. Tests run without an
 * application event loop, so WaitFor drives events until a condition holds or the time runs out.
 */
#include "PtyRadio.h"
#include "link/LinkMessages.h"
#include "link/SerialPorts.h"
#include "link/qt/LinkSession.h"
#include "link/qt/QtReplyTimer.h"
#include "link/qt/QtSerialPort.h"
#include "link/qt/SerialPortDiscovery.h"
#include "text/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace kpt740::test {
namespace {

// Shared QCoreApplication built on first use; argc and argv are static because Qt needs them to
// stay valid as long as the application exists.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "kpt740_link_qt_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until `done` or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for at most 10 ms. WaitFor with a condition that is never true
    // serves as a pause that still delivers events.
    while (!done() && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Checks once more, so a condition met during the last pass still counts.
    return done();
}

class QtLink : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, which would otherwise use a terminal that
        // never opened.
        ASSERT_TRUE(pty.ok());
        pty.radio.memory = PatternMemory();
        pty.radio.latency = 0;
    }

    QCoreApplication& app = App(); // before the radio's socket notifier
    PtyRadio pty;
    RecordingPrompts prompts;
    Workspace workspace;
};

TEST_F(QtLink, PortHandsOverReceivedBytesOnlyOnceTheThresholdIsWaiting) {
    // The fixed resolver gives the terminal's path whatever the port number, so 7 works.
    QtSerialPort port(FixedDeviceResolver(pty.path()));
    std::vector<Bytes> received;
    port.setReceiveHandler([&](std::span<const std::uint8_t> bytes) {
        received.emplace_back(bytes.begin(), bytes.end());
    });
    ASSERT_TRUE(port.configure(SerialSettings{}));
    ASSERT_TRUE(port.open(7)) << port.lastError().toStdString();
    // With a threshold of 10, the first 4 bytes are held; the next 7 make 11, handed over as one
    // chunk.
    port.setReceiveThreshold(10);

    pty.send({1, 2, 3, 4});
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(received.empty());
    pty.send({5, 6, 7, 8, 9, 10, 11});
    ASSERT_TRUE(WaitFor([&] { return !received.empty(); }, 2000));
    EXPECT_EQ(received.front(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // Discarding drops what is waiting below the threshold.
    pty.send({1, 2, 3});
    WaitFor([] { return false; }, 100);
    // Drops the 3 waiting bytes, so the next delivery is exactly the 10 sent after them.
    EXPECT_TRUE(port.discardBuffers());
    pty.send({4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    ASSERT_TRUE(WaitFor([&] { return received.size() == 2; }, 2000));
    EXPECT_EQ(received.back(), (Bytes{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

    // Written bytes reach the other side (the fake radio logs an END it receives).
    ASSERT_TRUE(port.write(frame::End()));
    // The radio logs requests as it parses them, so waiting on the log confirms the bytes crossed
    // the terminal.
    ASSERT_TRUE(WaitFor([&] { return !pty.radio.requests.empty(); }, 2000));
    EXPECT_EQ(pty.radio.requests.front(), frame::End());
    port.close();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(QtLink, PortNumberOpensTheDeviceOfThePortMap) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "kpt740-qtlink-map";
    std::filesystem::create_directories(dir);
    const auto settings = dir / "mysetup.ini";
    std::filesystem::remove(settings);
    // Maps port 42 to the terminal in a fresh settings file; the old file is removed first so no
    // earlier mapping remains.
    ASSERT_TRUE(WriteProfileString(settings, "ports", "42", pty.path()));

    QtSerialPort port(PortMapResolver(settings));
    EXPECT_TRUE(port.open(42)) << port.lastError().toStdString();
    EXPECT_EQ(port.device(), pty.path());
    port.close();
    // 41 has no entry and 0 means no port chosen, so neither opens.
    EXPECT_FALSE(port.open(41));
    EXPECT_FALSE(port.open(0));

    // The hand-made entry is listed while its device exists.
    const auto ports = EnumerateSerialPorts(settings);
    const auto found = std::find_if(ports.begin(), ports.end(),
                                    [](const SerialPortEntry& p) { return p.number == 42; });
    ASSERT_NE(found, ports.end());
    EXPECT_EQ(found->devicePath, pty.path());
    std::filesystem::remove_all(dir);
}

TEST_F(QtLink, ReplyTimerFiresOnceUnlessStopped) {
    QtReplyTimer timer;
    int fired = 0;
    timer.setExpiredHandler([&] { ++fired; });
    timer.start(30);
    EXPECT_TRUE(WaitFor([&] { return fired == 1; }, 1000));
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(fired, 1);
    timer.start(30);
    timer.stop();
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(fired, 1);
}

TEST_F(QtLink, SessionReadsWritesAndReadsTheEmbeddedMessageOverAPseudoTerminal) {
    LinkSession session(workspace, prompts, FixedDeviceResolver(pty.path()));

    const auto read = session.read();
    EXPECT_EQ(read.start, StartResult::Started);
    EXPECT_TRUE(read.success);
    // Bytes 16 up to 16384 must match the radio; the first 16 bytes are left out of the
    // comparison.
    const auto image = session.image().view(16, 16368);
    const auto memory = pty.radio.memory.view(16, 16368);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
    EXPECT_EQ(prompts.messages.back(), Message::FromText(linktext::kReadFinished));

    // A fresh workspace makes the write send a default configuration.
    workspace = Workspace{};
    const auto write = session.write();
    EXPECT_TRUE(write.success);
    EXPECT_EQ(pty.radio.writes.size(), 1008U);
    EXPECT_EQ(prompts.messages.back(), Message::FromText(linktext::kWriteFinished));

    const auto info = session.readEmbeddedInfo();
    EXPECT_TRUE(info.success);
    EXPECT_EQ(prompts.embeddedShown.size(), 1U);
    // The session closes the port after each operation.
    EXPECT_FALSE(session.port().isOpen());
}

TEST_F(QtLink, SilentRadioFailsAfterThreeHandshakesAboutAReplyTimeoutApart) {
    // Every reply is dropped, so the radio stays silent.
    pty.radio.tamper = [](const Bytes&, std::size_t, std::optional<Bytes>& reply, long long&) {
        reply.reset();
    };
    LinkSession session(workspace, prompts, FixedDeviceResolver(pty.path()));
    QElapsedTimer clock;
    clock.start();
    const auto outcome = session.readEmbeddedInfo();
    const auto elapsed = clock.elapsed();
    EXPECT_EQ(outcome.start, StartResult::Started);
    EXPECT_FALSE(outcome.success);
    // Three handshakes, each given one reply timeout, make the elapsed time about three timeouts,
    // with 10 ms slack below and 500 ms above.
    EXPECT_EQ(pty.radio.requests.size(), 3U);
    EXPECT_GE(elapsed, 3 * kReplyTimeoutMs - 10);
    EXPECT_LT(elapsed, 3 * kReplyTimeoutMs + 500);
    EXPECT_EQ(prompts.messages.back(), Message::FromText(linktext::kEmbeddedReadFailed));
}

TEST_F(QtLink, MissingDeviceIsAPortError) {
    LinkSession session(workspace, prompts, FixedDeviceResolver("/dev/kpt740-no-such-port"));
    const auto outcome = session.read();
    // A device path that does not exist stops the read before it starts, with a port error instead
    // of a link failure.
    EXPECT_EQ(outcome.start, StartResult::PortFailed);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(prompts.messages.back(), Message::FromText(linktext::kPortError));
}

TEST_F(QtLink, PortThatCannotBeOpenedSaysWhy) {
    // Held by another program: the second opener is refused.
    QtSerialPort holder(FixedDeviceResolver(pty.path()));
    ASSERT_TRUE(holder.open(1)) << holder.lastError().toStdString();
    QtSerialPort second(FixedDeviceResolver(pty.path()));
    // While the first port holds the terminal, a second opener is refused as busy. After the
    // holder closes, it opens and the fault resets to None.
    EXPECT_FALSE(second.open(1));
    EXPECT_EQ(second.openProblem().fault, PortFault::Busy) << second.lastError().toStdString();
    EXPECT_EQ(second.device(), pty.path());
    holder.close();
    EXPECT_TRUE(second.open(1));
    EXPECT_EQ(second.openProblem().fault, PortFault::None);
    second.close();

    QtSerialPort missing(FixedDeviceResolver("/dev/kpt740-no-such-port"));
    EXPECT_FALSE(missing.open(3));
    EXPECT_EQ(missing.openProblem().fault, PortFault::NotPresent);

    QtSerialPort unmapped(PortMapResolver(std::filesystem::path(::testing::TempDir()) /
                                          "kpt740-no-such-settings.ini"));
    // The settings file does not exist, so port 5 has no device; port 0 is reported separately as
    // no port chosen.
    EXPECT_FALSE(unmapped.open(5));
    EXPECT_EQ(unmapped.openProblem().fault, PortFault::NoDevice);
    EXPECT_FALSE(unmapped.open(0));
    EXPECT_EQ(unmapped.openProblem().fault, PortFault::NoPortChosen);
}

TEST(OpenFailure, IsClassifiedFromWhatTheSystemKnows) {
    struct Case {
        const char* name;
        OpenFailureFacts facts;
        PortProblem expected;
    };
    // A first flag of false means NotPresent whatever the error. With both flags set, a permission
    // error means NoPermission, naming the known group or "dialout" when none is given. The second
    // flag false with a group means Busy. The message text passes through unchanged.
    const std::vector<Case> cases{
        {"gone",
         {false, false, {}, QSerialPort::PermissionError, "x"},
         {PortFault::NotPresent, "x", {}}},
        {"not found",
         {true, false, {}, QSerialPort::DeviceNotFoundError, "y"},
         {PortFault::NotPresent, "y", {}}},
        {"no access, group known",
         {true, true, "uucp", QSerialPort::PermissionError, "z"},
         {PortFault::NoPermission, "z", "uucp"}},
        {"no access, root's group",
         {true, true, {}, QSerialPort::PermissionError, "z"},
         {PortFault::NoPermission, "z", "dialout"}},
        {"locked by someone else",
         {true, false, "dialout", QSerialPort::PermissionError, "l"},
         {PortFault::Busy, "l", {}}},
        {"anything else",
         {true, false, {}, QSerialPort::OpenError, "o"},
         {PortFault::Other, "o", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyOpenFailure(c.facts), c.expected);
    }
}

TEST_F(QtLink, PortWhoseFarEndGoesAwayIsLostUntilOpenedAgain) {
    // A separate radio is used so the fixture's radio stays available for reopening.
    auto far = std::make_unique<PtyRadio>();
    ASSERT_TRUE(far->ok());
    QtSerialPort port(FixedDeviceResolver(far->path()));
    ASSERT_TRUE(port.open(1)) << port.lastError().toStdString();
    EXPECT_FALSE(port.lost());
    // Destroying the radio closes both ends of its terminal, which the open port must notice as
    // lost.
    far.reset(); // the cable pulled out
    EXPECT_TRUE(WaitFor([&] { return port.lost(); }, 2000));
    // The same port opened again on a device that is back is no longer lost.
    port.setResolver(FixedDeviceResolver(pty.path()));
    ASSERT_TRUE(port.open(1));
    EXPECT_FALSE(port.lost());
}

TEST_F(QtLink, StopEndsASessionAtOnceAndReportsIt) {
    // A 20 ms latency per answer keeps the read going past the stop at 200 ms.
    pty.radio.latency = 20;
    LinkSession session(workspace, prompts, FixedDeviceResolver(pty.path()));
    QTimer::singleShot(200, [&] { session.stop(); });
    const auto outcome = session.read();
    EXPECT_EQ(outcome.start, StartResult::Started);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.failure, LinkFailure::Stopped);
    EXPECT_EQ(prompts.messages.back(), Message(linktext::kReadStopped));
    EXPECT_FALSE(session.port().isOpen());
    // Stopping must not replace any prompt; only the stopped message is shown.
    EXPECT_EQ(prompts.replaced, 0);
}

} // namespace
} // namespace kpt740::test
