/*
 * Tests the question asked when the main window's Open action loads a data file that holds values
 * no encoder takes, and the notice shown after a radio read that needed repairs. Each test builds
 * a fresh context, runs start-up and creates a main window. The prompter is given a file name and
 * an answer before the action is triggered, and the questions it recorded are then checked. Cancel
 * must leave the workspace as it was; OK loads the values clamped to 255 and marks the workspace
 * modified.
 */
#include "ui/RepairReport.h"

#include "AppTestSupport.h"
#include "app/ProgramMainWindow.h"
#include "app/StartUp.h"
#include "config/ConfigurationCodec.h"
#include "files/DataFile.h"

#include <QAction>

namespace kpt740 {
namespace {

// Opening a data file whose records hold values no encoder takes.
class OpenRepairTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // The context is built and started up before the window, which is constructed from it; the
        // user folder must exist before any file is written there.
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        window = std::make_unique<ProgramMainWindow>(*context);
        std::filesystem::create_directories(userFolder());
    }
    void TearDown() override {
        // The window goes first, the reverse of creation, since it was built from the context.
        window.reset();
        context.reset();
        test::AppTest::TearDown();
    }

    Workspace& workspace() { return context->workspace; }
    QString path(const char* name) const {
        return QString::fromStdString((userFolder() / name).string());
    }
    // A file pair as another program or a damaged disk could leave it.
    void writeGarbledFile(const char* name) {
        // Starts from the current working configuration and pushes two fields past 0-255: pause
        // time 300 and slot 0's step index 999. The write must still succeed so the open path
        // meets the values.
        Configuration garbled = workspace().working;
        garbled.FiveTone.pauseTime = 300;
        garbled.Channels.Slots[0].StepIndex = 999;
        ASSERT_TRUE(WriteConfigurationFiles(path(name).toStdString(), garbled));
    }
    void open(const char* name, PromptAnswer answer) {
        // Clearing makes asked() hold only this open's questions. The file name is queued for the
        // open dialog, then the answer for the repair question.
        prompter->clear();
        prompter->queueFileName(path(name));
        prompter->queueAnswer(answer);
        window->action(QStringLiteral("MnuOpen"))->trigger();
    }

    std::unique_ptr<AppContext> context;
    std::unique_ptr<ProgramMainWindow> window;
};

TEST_F(OpenRepairTest, CancelLeavesEverythingAsItWas) {
    writeGarbledFile("garbled.dat");
    // A byte snapshot lets the test prove that Cancel changed nothing in the working
    // configuration.
    const std::vector<std::uint8_t> before = ToStoredBytes(workspace().working);
    open("garbled.dat", PromptAnswer::Cancel);

    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompter->asked()[0].text,
              QStringLiteral("This file holds values that cannot be written to a radio:\n"
                             "Channel VFO, Step: 999 is outside 0-255. Was 999, now 255.\n"
                             "5-Tone, Pause Time: 300 is outside 0-255. Was 300, now 255.\n\n"
                             "Repair them? OK repairs them; Cancel leaves everything as it was."));
    EXPECT_EQ(ToStoredBytes(workspace().working), before);
    // The untitled workspace keeps its default name, so the refused file was never adopted.
    EXPECT_EQ(workspace().ConfigFileName, "new.dat");
    EXPECT_TRUE(workspace().IsUntitled);
    EXPECT_FALSE(workspace().IsModified());
}

TEST_F(OpenRepairTest, OkOpensTheRepairedConfigurationWhichThenCountsAsModified) {
    writeGarbledFile("garbled.dat");
    open("garbled.dat", PromptAnswer::Ok);

    EXPECT_EQ(workspace().ConfigFileName, path("garbled.dat").toStdString());
    EXPECT_EQ(workspace().working.Channels.Slots[0].StepIndex, 255);
    EXPECT_EQ(workspace().working.FiveTone.pauseTime, 255);
    // The repaired values differ from the file on disk, so saving is still needed.
    EXPECT_TRUE(workspace().IsModified()) << "the file still holds the refused values";
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    EncodeContext encode(sink);
    // Encoding into a blank image checks that the repair left every value encodable.
    EncodeAll(workspace().working, image, encode);
    EXPECT_TRUE(encode.ok());
}

TEST_F(OpenRepairTest, AValidFileOpensWithoutAQuestion) {
    ASSERT_TRUE(WriteConfigurationFiles(path("valid.dat").toStdString(), workspace().working));
    // The Cancel answer is queued but never used, because a valid file raises no question.
    open("valid.dat", PromptAnswer::Cancel);
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(workspace().ConfigFileName, path("valid.dat").toStdString());
}

TEST_F(OpenRepairTest, TheQuestionSpeaksTheUsersLanguage) {
    writeGarbledFile("garbled.dat");
    // Language 2 selects the Chinese texts expected below.
    context->setLanguage(2);
    open("garbled.dat", PromptAnswer::Cancel);
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text,
              QStringLiteral("此文件中有无法写入对讲机的数值：\n"
                             "信道 VFO，步进：999超出0-255的范围。原为999，现为255。\n"
                             "五音，暂停时间：300超出0-255的范围。原为300，现为255。\n\n"
                             "是否修复？“确定”修复，“取消”保持原状。"));
}

TEST_F(OpenRepairTest, NothingIsShownAfterAReadThatNeededNoRepair) {
    // An empty repair list shows nothing. The single entry names the field, the problem, the read
    // text and the 0-255 range, then the old and new values; it offers only OK since the repair
    // already happened.
    ShowRadioRepairs(window.get(), *context, {});
    EXPECT_TRUE(prompter->asked().empty());
    ShowRadioRepairs(window.get(), *context,
                     {{{{RecordKind::FiveToneSystem, 0, FieldKind::PauseTime},
                        ProblemKind::OutOfRange,
                        "300",
                        0,
                        255},
                       "300",
                       "255"}});
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(prompter->asked()[0].text,
              QStringLiteral("The radio's memory held values that cannot be written back. They "
                             "were repaired:\n"
                             "5-Tone, Pause Time: 300 is outside 0-255. Was 300, now 255."));
}

} // namespace
} // namespace kpt740
