/*
 * Tests channel CSV export and import by firing the main window's menu actions, with the test
 * prompter answering the file dialogs and message boxes. SetUp builds an AppContext, runs the
 * start-up sequence on it, and builds a ProgramMainWindow over it. Each test queues a file name,
 * and an answer where one is asked, before it fires an action by its object name. Results are
 * compared as the CSV text from ExportChannelsCsv, and undo and redo are checked through the
 * context's edit history.
 */
#include "AppTestSupport.h"
#include "app/ProgramMainWindow.h"
#include "app/StartUp.h"
#include "config/ChannelCsv.h"
#include "core/StoredRecord.h"
#include "features/channels/ChannelGridModel.h"
#include "ui/EditHistory.h"

#include <QAction>
#include <filesystem>

namespace kpt740 {
namespace {

// Builds an in-use channel at the given position from BlankChannel, so fields not set here keep
// their blank values; every channel built here has the same offset.
ChannelRecord Channel(int position, const char* rx, const char* name) {
    ChannelRecord r = BlankChannel(position);
    r.InUse = 1;
    r.RxFrequency = rx;
    r.Offset = "000500000";
    r.Name = name;
    return r;
}

class ChannelExchangeTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // The context is built from the test environment and must go through the start-up sequence
        // before the window is created over it.
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        window = std::make_unique<ProgramMainWindow>(*context);
        // The user folder must exist before export writes list.csv there and before writeCsv
        // places import files in it.
        std::filesystem::create_directories(userFolder());
    }
    void TearDown() override {
        // The window is released before the context it was built on.
        window.reset();
        context.reset();
        test::AppTest::TearDown();
    }
    QString path(const char* name) const {
        return QString::fromStdString((userFolder() / name).string());
    }
    // Fires the window's action with this object name, as a menu click would.
    void run(const char* actionName) { window->action(QString::fromLatin1(actionName))->trigger(); }
    Configuration& working() { return context->workspace.working; }
    // The memory channels of the working configuration, as the CSV layout carries them.
    std::string channelsCsv() { return ExportChannelsCsv(working()); }
    void writeCsv(const char* name, const std::string& text) {
        test::WriteFile(userFolder() / name, text);
    }

    std::unique_ptr<AppContext> context;
    std::unique_ptr<ProgramMainWindow> window;
};

const std::string kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                            "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power\r\n";

TEST_F(ChannelExchangeTest, ExportedChannelsComeBackIntoAnEmptyConfiguration) {
    working().Channels.put(Channel(3, "040012500", "ALPHA"));
    working().Channels.put(Channel(17, "044600000", "BRAVO"));
    ChannelRecord toned = Channel(200, "043000000", "TONED");
    toned.EncodeToneType = 1;
    toned.EncodeToneCtcss = 9;
    toned.DecodeToneType = 2;
    toned.DecodeToneDcs = 19;
    toned.ScanSkip = 1;
    toned.TxPower = 2;
    working().Channels.put(toned);
    // The three channels in CSV form; the exported file must match this text exactly.
    const std::string before = channelsCsv();

    prompter->queueFileName(path("list.csv"));
    run("MnuExportChannels");
    // Export asks for exactly one file, to save with a csv suffix, and shows no message
    // afterwards.
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    EXPECT_TRUE(prompter->fileRequests()[0].save);
    EXPECT_EQ(prompter->fileRequests()[0].defaultSuffix, QStringLiteral("csv"));
    EXPECT_EQ(test::ReadFile(userFolder() / "list.csv"), before);
    EXPECT_TRUE(prompter->asked().empty());

    // Into an empty configuration: the same channels, as one undoable edit.
    context->workspace.NewConfiguration();
    // Clearing the history after NewConfiguration leaves the import as the only undoable step, so
    // one undo must return to the empty configuration.
    context->history().clear();
    ASSERT_NE(channelsCsv(), before);
    const std::string empty = channelsCsv();
    prompter->queueFileName(path("list.csv"));
    run("MnuImportChannels");
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(channelsCsv(), before);
    // Row 3, column 3 is the grid's name cell for position 3, so the grid has been redrawn after
    // the import.
    EXPECT_EQ(window->channelModel()->cellText(3, 3), QStringLiteral("ALPHA"));
    ASSERT_TRUE(context->history().canUndo());
    // The undo text is the edit's label behind the menu's "&Undo " prefix.
    EXPECT_EQ(context->history().undoText(), QStringLiteral("&Undo Import channels"));
    context->history().undo();
    EXPECT_EQ(channelsCsv(), empty);
    context->history().redo();
    EXPECT_EQ(channelsCsv(), before);
}

TEST_F(ChannelExchangeTest, RefusedRowsAreListedAndNoImportsNothing) {
    writeCsv("mixed.csv", kHeader + "5,GOOD,446.000000,,0.000000,,,,,,,,FM,12.50,,High\r\n" +
                              "6,FAR,999.000000,,0.000000,,,,,,,,FM,12.50,,High\r\n" +
                              "7,AVERYLONGNAME,440.000000,,0.000000,,,,,,,,FM,12.50,,High\r\n");
    const std::string before = channelsCsv();
    // Each pass clears the prompter and answers the refusal question differently; No runs first
    // and changes nothing, so the Yes pass starts from the same configuration.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "Yes" : "No");
        prompter->clear();
        prompter->queueFileName(path("mixed.csv"));
        prompter->queueAnswer(answer);
        run("MnuImportChannels");
        ASSERT_GE(prompter->asked().size(), 1u);
        const PromptRequest& question = prompter->asked()[0];
        EXPECT_EQ(question.buttons, PromptButtons::YesNo);
        // The question counts refused rows out of all data rows, 1 of 3 here, and offers to import
        // the other 2.
        EXPECT_TRUE(question.text.startsWith(QStringLiteral("1 of the 3 rows of ")))
            << question.text.toStdString();
        // The refused row by its line number and why.
        EXPECT_TRUE(question.text.contains(QStringLiteral("Line 3: ")))
            << question.text.toStdString();
        EXPECT_FALSE(question.text.contains(QStringLiteral("Line 2: ")));
        EXPECT_TRUE(question.text.endsWith(QStringLiteral("Import the other 2 rows?")));
        if (answer == PromptAnswer::No) {
            EXPECT_EQ(prompter->asked().size(), 1u);
            EXPECT_EQ(channelsCsv(), before);
            EXPECT_FALSE(context->history().canUndo());
            continue;
        }
        // The rest is taken; the cut name is shown afterwards.
        ASSERT_EQ(prompter->asked().size(), 2u);
        EXPECT_TRUE(prompter->asked()[1].text.startsWith(
            QStringLiteral("2 channels imported, with these changes:\n\nLine 4: ")))
            << prompter->asked()[1].text.toStdString();
        ASSERT_NE(working().Channels.find(5), nullptr);
        ASSERT_NE(working().Channels.find(7), nullptr);
        // Position 6 held the refused FAR row, so it stays empty.
        EXPECT_EQ(working().Channels.find(6), nullptr);
        EXPECT_EQ(working().Channels.find(5)->Name.value(), "GOOD");
        // One undo takes back the whole import, leaving the original channels.
        context->history().undo();
        EXPECT_EQ(channelsCsv(), before);
    }
}

TEST_F(ChannelExchangeTest, AFileWithNothingToTakeChangesNothing) {
    const std::string before = channelsCsv();
    // A file with no header row, then a file that does not exist: each gives one Ok message that
    // names the file, and neither makes an edit.
    writeCsv("noheader.csv", "1,A,446.000000\r\n");
    for (const char* name : {"noheader.csv", "missing.csv"}) {
        SCOPED_TRACE(name);
        prompter->clear();
        prompter->queueFileName(path(name));
        run("MnuImportChannels");
        ASSERT_EQ(prompter->asked().size(), 1u);
        EXPECT_EQ(prompter->asked()[0].buttons, PromptButtons::Ok);
        EXPECT_TRUE(prompter->asked()[0].text.contains(QString::fromLatin1(name)))
            << prompter->asked()[0].text.toStdString();
        EXPECT_EQ(channelsCsv(), before);
        EXPECT_FALSE(context->history().canUndo());
    }
    // Cancel in the file dialog: nothing asked, nothing written.
    prompter->clear();
    // No file name is queued, so the prompter returns none for either dialog.
    run("MnuExportChannels");
    run("MnuImportChannels");
    EXPECT_TRUE(prompter->asked().empty());
}

} // namespace
} // namespace kpt740
