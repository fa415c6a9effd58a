/*
 * Runs several RadioJob instances side by side, each with its own fake radio, scripted port, reply
 * timer and pause timer, all driven by one manual clock. FleetMember wires a job to its port and
 * timers and stores a numbered serial in its radio's memory. Fleet starts the jobs; its step()
 * handles the earliest pending event of any member and moves the shared clock forward, and run()
 * and runUntil() loop that step. The tests check that parallel writes take the time of one, that a
 * failure stays with its own radio, verify reporting, the before-write and after-read hooks, and
 * stopping in each stage.
 */
#include "link/RadioJob.h"

#include "LinkHarness.h"
#include "config/ConfigurationCodec.h"
#include "core/ImageRegions.h"
#include "link/FleetTexts.h"

#include <gtest/gtest.h>
#include <memory>

namespace kpt740::test {
namespace {

// Sixteen bytes from this address hold the radio's serial padded with spaces, so radio 1 holds
// "SERIAL-1" followed by eight spaces.
constexpr std::size_t kSerialAddress = 32;

// One radio of the fleet: a scripted radio on its own port, with its own reply and pause
// timers on the fleet's one manual clock.
struct FleetMember {
    // Members are built in declaration order, so the port and both timers exist before the job
    // receives references to them. The job must stay declared after them.
    FleetMember(ManualClock& clock, const Workspace& workspace, RadioTask task,
                RadioJobOptions options, int number)
        : port(clock), reply(clock), pause(clock),
          job(port, reply, pause, workspace, task, std::move(options)) {
        radio.memory = PatternMemory();
        const std::string serial = "SERIAL-" + std::to_string(number);
        for (std::size_t i = 0; i < 16; ++i) {
            radio.memory.set(kSerialAddress + i,
                             static_cast<std::uint8_t>(i < serial.size() ? serial[i] : ' '));
        }
        // Every frame written to this port is answered by this member's radio. The lambda captures
        // this, so a member must never move; the fleet keeps members behind unique_ptr for that
        // reason.
        port.setResponder([this](const Bytes& written) { return radio.answer(written); });
        job.setPortNumber(number);
        // The job measures elapsed time on the fleet's shared clock, so the times of radios run
        // together can be compared directly.
        job.setClock([&clock] { return clock.now; });
    }

    FakeRadio radio;
    ScriptedPort port;
    ManualTimer reply;
    ManualTimer pause;
    RadioJob job;
};

// A radio that never answers.
void SilentRadio(const Bytes&, std::size_t, std::optional<Bytes>& reply, long long&) {
    // Drops every reply, so it can serve as a tamper hook for a radio that never answers.
    reply.reset();
}

// Radios side by side on one manual clock: the loop always handles the earliest event of any
// radio, as one event loop does.
struct Fleet {
    FleetMember& add(const Workspace& workspace, RadioTask task, RadioJobOptions options = {}) {
        // The port number is the member count before adding plus one, so the first member is 1 and
        // holds SERIAL-1.
        members.push_back(std::make_unique<FleetMember>(clock, workspace, task, std::move(options),
                                                        static_cast<int>(members.size()) + 1));
        return *members.back();
    }

    // Starts the jobs in the order they were added; no event is handled until run() or runUntil()
    // steps.
    void startAll() {
        for (auto& member : members) {
            member->job.start();
        }
    }

    void run() {
        // Returns once no event is pending. The cap turns a fleet that keeps scheduling work into
        // a test failure instead of a hang.
        for (int events = 0; events < 2'000'000; ++events) {
            if (!step()) {
                return;
            }
        }
        FAIL() << "the fleet never settled";
    }

    // Runs until `done` holds (checked before every event).
    void runUntil(const std::function<bool()>& done) {
        // If events run out before done holds, the loop breaks and the test fails.
        for (int events = 0; events < 2'000'000; ++events) {
            if (done()) {
                return;
            }
            if (!step()) {
                break;
            }
        }
        FAIL() << "the condition never held";
    }

    bool step() {
        // Bytes before timers at the same time; reply timers before pauses.
        enum Kind { Arrival, Reply, Pause };
        std::optional<std::pair<long long, int>> best;
        FleetMember* owner = nullptr;
        for (auto& member : members) {
            const std::optional<long long> times[] = {
                member->port.nextArrival(), member->reply.deadline(), member->pause.deadline()};
            for (int kind = Arrival; kind <= Pause; ++kind) {
                if (!times[kind]) {
                    continue;
                }
                const std::pair<long long, int> candidate{*times[kind], kind};
                if (!best || candidate < *best) {
                    best = candidate;
                    owner = member.get();
                }
            }
        }
        if (!best) {
            return false;
        }
        // The clock never moves back: an event whose deadline has already passed runs at the
        // current time.
        clock.now = std::max(clock.now, best->first);
        switch (best->second) {
        case Arrival:
            owner->port.arrive();
            break;
        case Reply:
            owner->reply.fire();
            break;
        default:
            owner->pause.fire();
            break;
        }
        return true;
    }

    ManualClock clock;
    std::vector<std::unique_ptr<FleetMember>> members;
};

class RadioJobTest : public ::testing::Test {
protected:
    FleetMember& add(RadioTask task, RadioJobOptions options = {}) {
        return fleet.add(workspace, task, std::move(options));
    }

    // Encodes a copy of the working configuration over a blank image, leaving the workspace
    // unchanged. The result is the image a healthy write should leave in each radio.
    RadioImage Encoded() {
        RadioImage image;
        BlankImage(image);
        Configuration copy = workspace.working;
        NullMessageSink sink;
        EncodeContext context(sink);
        EncodeAll(copy, image, context);
        EXPECT_TRUE(context.ok());
        return image;
    }

    static bool HoldsWriteRange(const RadioImage& memory, const RadioImage& expected) {
        // Compares only from kWriteTransfer.firstBlock to the end; the part below it is left out
        // of the comparison.
        const auto first = static_cast<long>(kWriteTransfer.firstBlock);
        return std::equal(memory.bytes().begin() + first, memory.bytes().end(),
                          expected.bytes().begin() + first);
    }

    static std::string ResultText(const RadioJob& job) { return RadioResultText(job, 1); }

    // The time one healthy radio alone takes for `task`.
    long long SoloTime(RadioTask task) {
        // A fresh fleet with its own clock and one healthy radio gives the reference time that the
        // fleet tests compare against.
        Fleet solo;
        solo.add(workspace, task);
        solo.startAll();
        solo.run();
        EXPECT_TRUE(solo.members[0]->job.result().success);
        return solo.members[0]->job.result().elapsedMs;
    }

    Workspace workspace;
    Fleet fleet;
    // Aliases into the fleet, so tests can reach its members and clock by shorter names.
    std::vector<std::unique_ptr<FleetMember>>& members = fleet.members;
    ManualClock& clock = fleet.clock;
};

// Four radios on one clock each report the solo time, and the clock ends at that time, because
// their waits for answers overlap instead of adding up.
TEST_F(RadioJobTest, EveryRadioIsWrittenAtOnceInTheTimeOfOne) {
    const long long solo = SoloTime(RadioTask::Write);
    EXPECT_GT(solo, 1008 * 5) << "every block waits for its answer";
    for (int i = 0; i < 4; ++i) {
        add(RadioTask::Write);
    }
    fleet.startAll();
    fleet.run();

    const RadioImage expected = Encoded();
    for (auto& member : members) {
        const RadioJob& job = member->job;
        SCOPED_TRACE(job.portNumber());
        EXPECT_TRUE(job.result().success);
        EXPECT_EQ(job.result().elapsedMs, solo);
        EXPECT_TRUE(HoldsWriteRange(member->radio.memory, expected));
        // The embedded information was read before the write: the serial number is known.
        EXPECT_EQ(job.serialNumber(), "SERIAL-" + std::to_string(job.portNumber()));
        EXPECT_EQ(ResultText(job), "written");
        EXPECT_FALSE(member->port.isOpen());
    }
    EXPECT_EQ(clock.now, solo);
}

// Ten radios with different faults run together. Each healthy one must still match the solo time
// and hold the full image, and each failed one must give its own reason.
TEST_F(RadioJobTest, RadiosThatFailOrRefuseLeaveTheOthersAsTheyWouldBeAlone) {
    const long long solo = SoloTime(RadioTask::Write);
    struct Case {
        const char* name;
        std::function<void(FleetMember&)> spoil; // none: a healthy radio
        std::string result;
        bool partlyWritten = false;
    };
    const std::vector<Case> cases = {
        {"healthy", {}, "written"},
        {"wrong password",
         [](FleetMember& m) {
             // Four '7' bytes replace the radio's stored programming password, which the job then
             // refuses.
             for (std::size_t i = 0; i < 4; ++i) {
                 m.radio.memory.set(region::ProgrammingPassword.first + i,
                                    static_cast<std::uint8_t>('7'));
             }
         },
         "wrong password"},
        {"healthy", {}, "written"},
        {"cable pulled during the write",
         [](FleetMember& m) {
             m.radio.tamper = [&m](const Bytes& request, std::size_t, std::optional<Bytes>& reply,
                                   long long&) {
                 // Once 300 blocks are recorded, the next data frame pulls the cable, makes
                 // reopening the port fail and drops the reply. The job therefore ends mid-write
                 // with part of the radio written.
                 if (m.radio.writes.size() == 300 && request[0] == frame::kDataFrameMark) {
                     m.port.pullCable();
                     m.port.setOpenFails(true, {PortFault::NotPresent, "gone", {}});
                     reply.reset();
                 }
             };
         },
         "connection lost, radio partly written", true},
        {"killed", [](FleetMember& m) { m.radio.killed = true; }, "radio killed"},
        {"wrong band", [](FleetMember& m) { m.radio.band = 2; },
         "wrong band (radio 2, configuration 49)"},
        {"wrong model", [](FleetMember& m) { m.radio.model = "XX-1"; }, "wrong model (XX-1)"},
        {"silent", [](FleetMember& m) { m.radio.tamper = SilentRadio; }, "no answer"},
        {"port absent",
         [](FleetMember& m) {
             m.port.setOpenFails(true, {PortFault::NotPresent, "gone", {}});
         },
         "port cannot be opened"},
        {"healthy", {}, "written"},
    };
    for (const Case& c : cases) {
        // Members are added in case order, so members[i] belongs to cases[i] and its port number
        // is i + 1.
        FleetMember& member = add(RadioTask::Write);
        if (c.spoil) {
            c.spoil(member);
        }
    }
    fleet.startAll();
    fleet.run();

    const RadioImage expected = Encoded();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const RadioJob& job = members[i]->job;
        ASSERT_TRUE(job.finished());
        EXPECT_EQ(ResultText(job), cases[i].result);
        EXPECT_EQ(job.result().partlyWritten, cases[i].partlyWritten);
        if (!cases[i].spoil) {
            EXPECT_TRUE(job.result().success);
            EXPECT_EQ(job.result().elapsedMs, solo);
            EXPECT_TRUE(HoldsWriteRange(members[i]->radio.memory, expected));
        } else {
            EXPECT_FALSE(job.result().success);
            EXPECT_FALSE(job.messages().empty()) << "a failed radio says why";
        }
    }
    // The refusals were noticed at identification: nothing was written to those radios.
    for (std::size_t i : {1U, 4U, 5U, 6U}) {
        EXPECT_TRUE(members[i]->radio.writes.empty()) << cases[i].name;
    }
}

TEST_F(RadioJobTest, VerifyReadsTheRadioBackAndNamesTheBytesItDoesNotHold) {
    RadioJobOptions verify;
    verify.verify = true;
    FleetMember& faithful = add(RadioTask::Write, verify);
    FleetMember& forgetful = add(RadioTask::Write, verify);
    // This radio acknowledges block 0x0200 but keeps two of its bytes as they were.
    forgetful.radio.tamper = [&forgetful](const Bytes& request, std::size_t, std::optional<Bytes>&,
                                          long long&) {
        // Taking the block's data to start at byte 4 of the frame, bytes 7 and 14 carry the values
        // for 0x0203 and 0x020A. Storing one inverted and the other with its low bit flipped makes
        // exactly these two bytes differ.
        if (request.size() == frame::kDataFrameLength && request[0] == frame::kDataFrameMark &&
            request[1] == 0x02 && request[2] == 0x00) {
            forgetful.radio.memory.set(0x0203, static_cast<std::uint8_t>(request[7] ^ 0xFF));
            forgetful.radio.memory.set(0x020A, static_cast<std::uint8_t>(request[14] ^ 0x01));
        }
    };
    fleet.startAll();
    fleet.run();

    EXPECT_TRUE(faithful.job.result().success);
    EXPECT_EQ(ResultText(faithful.job), "written and verified");
    const auto& reads = faithful.radio.reads;
    // Exactly one read of the last block means the read-back ran once and was not repeated.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), kWriteTransfer.lastBlock), 1)
        << "the whole radio was read back once";

    const RadioJobResult& bad = forgetful.job.result();
    EXPECT_FALSE(bad.success);
    EXPECT_EQ(bad.stage, RadioStage::Verify);
    EXPECT_EQ(bad.mismatchedBytes, 2U);
    // The first mismatch is the lower address, 0x0203, although 0x020A differs as well.
    EXPECT_EQ(bad.firstMismatch, 0x0203U);
    EXPECT_EQ(ResultText(forgetful.job), "verify failed: 2 bytes differ, the first at 0x0203");
}

TEST_F(RadioJobTest, HooksSeeTheRadioBeforeItsWriteAndAfterItsRead) {
    std::vector<std::string> seenBeforeWrite;
    RadioJobOptions refuse;
    // Returning false declines the write: nothing is written, and the result is marked declined
    // with the radio unchanged.
    refuse.beforeWrite = [&](const RadioJob& job) {
        seenBeforeWrite.push_back(job.serialNumber());
        return false;
    };
    RadioJobOptions allow;
    allow.beforeWrite = [&](const RadioJob& job) {
        seenBeforeWrite.push_back(job.serialNumber());
        return true;
    };
    std::vector<std::pair<std::string, std::uint8_t>> read;
    RadioJobOptions keep;
    keep.afterRead = [&](const RadioJob& job) {
        // afterRead sees the image read from the radio; its byte at 0x2000 is checked below
        // against the radio's own memory.
        read.emplace_back(job.serialNumber(), job.image().at(0x2000));
    };
    FleetMember& refused = add(RadioTask::Write, refuse);
    FleetMember& allowed = add(RadioTask::Write, allow);
    FleetMember& reader = add(RadioTask::Read, keep);
    fleet.startAll();
    fleet.run();

    // Both hooks run with the serial already read, and in member order, since step() breaks ties
    // in favour of the member added first.
    EXPECT_EQ(seenBeforeWrite, (std::vector<std::string>{"SERIAL-1", "SERIAL-2"}));
    EXPECT_TRUE(refused.radio.writes.empty());
    EXPECT_TRUE(refused.job.result().declined);
    EXPECT_EQ(ResultText(refused.job), "not written, radio unchanged");
    EXPECT_TRUE(allowed.job.result().success);
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::uint8_t>>{
                        {"SERIAL-3", reader.radio.memory.at(0x2000)}}));
    EXPECT_TRUE(reader.job.result().success);
    EXPECT_EQ(ResultText(reader.job), "read");
    // The read also fills the job's workspace, including the serial from the embedded information.
    EXPECT_EQ(reader.job.workspace().embedded.SerialNumber.value(), "SERIAL-3");
}

// In each case, one of two verifying writers is stopped either inside a stage or in the pause
// after it, and the fleet then runs out. Stopping during identification leaves the radio
// unchanged. Stopping during the write leaves it partly written. Stopping after the write has
// ended, including during the verify, leaves it written but not verified.
TEST_F(RadioJobTest, StopEndsEachStageAndStartsNoFurtherOne) {
    struct Case {
        RadioStage stopIn;
        bool afterItsEnd; // stopped between this stage and the next
        std::string result;
        bool anyWritten;
    };
    const Case cases[] = {
        {RadioStage::Identify, false, "stopped, radio unchanged", false},
        {RadioStage::Identify, true, "stopped, radio unchanged", false},
        {RadioStage::Write, false, "stopped, radio partly written", true},
        {RadioStage::Write, true, "stopped before the verify, radio written", true},
        {RadioStage::Verify, false, "stopped before the verify, radio written", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RadioStageText(c.stopIn).english);
        SCOPED_TRACE(c.afterItsEnd);
        // Destroys the previous case's members; the shared clock keeps its time.
        members.clear();
        RadioJobOptions options;
        options.verify = true;
        FleetMember& member = add(RadioTask::Write, options);
        FleetMember& other = add(RadioTask::Write, options);
        fleet.startAll();
        // A pending pause deadline marks the gap after a stage ends; more than three blocks done
        // marks a point inside the stage.
        fleet.runUntil([&] {
            const bool inStage = member.job.stage() == c.stopIn;
            return c.afterItsEnd ? inStage && member.pause.deadline().has_value()
                                 : inStage && member.job.blocksDone() > 3;
        });
        member.job.stop();
        fleet.run();
        EXPECT_TRUE(member.job.finished());
        EXPECT_EQ(member.job.result().failure, LinkFailure::Stopped);
        EXPECT_EQ(ResultText(member.job), c.result);
        EXPECT_EQ(!member.radio.writes.empty(), c.anyWritten);
        EXPECT_FALSE(member.port.isOpen());
        // Stopping one job leaves the other to run on to success.
        EXPECT_TRUE(other.job.result().success) << "the other radio goes on";
    }
    // A job stopped before it started ends at once.
    members.clear();
    // A job stopped before start() ends at once as Stopped, and a later start() sends nothing.
    FleetMember& idle = add(RadioTask::Read);
    idle.job.stop();
    EXPECT_TRUE(idle.job.finished());
    EXPECT_EQ(idle.job.result().failure, LinkFailure::Stopped);
    idle.job.start();
    EXPECT_TRUE(idle.port.written.empty());
}

} // namespace
} // namespace kpt740::test
