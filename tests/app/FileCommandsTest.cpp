/*
 * Tests the File commands of ProgramMainWindow by triggering its actions by object name, with a
 * scripted prompter that hands back queued answers and file names and records every question and
 * file request in order. Each test starts a fresh context through the start-up sequence, builds a
 * window on it and makes a data folder in the user folder. modify puts a named channel at position
 * 8 and redraws the grid, which makes the workspace modified; saveAs uses it to leave a saved file
 * on disk. The checks cover the order of questions, the .dat and .fre pair on disk, the modified
 * and untitled flags, the window title, the status bar and the recent-files list.
 */
#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "app/ProgramMainWindow.h"
#include "app/StartUp.h"
#include "features/channels/ChannelGridModel.h"
#include "files/WriteFaults.h"
#include "ui/EditHistory.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <functional>

namespace kpt740 {
namespace {

// The English prompt texts the commands are expected to ask; each is compared exactly as written
// here.
const QString kClearAll = QStringLiteral("All data will be cleared.");
const QString kSaveQuestion = QStringLiteral("E9001");
const QString kModified = QStringLiteral("File has been modify,save it now?");
const QString kFileError = QStringLiteral("file error.");

// A blank record at the given position made in use, with a receive frequency, an offset and the
// given name.
ChannelRecord Channel(int position, const char* name) {
    ChannelRecord r = BlankChannel(position);
    r.InUse = 1;
    r.RxFrequency = "040012500";
    r.Offset = "000500000";
    r.Name = name;
    return r;
}

class FileCommandsTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        window = std::make_unique<ProgramMainWindow>(*context);
        std::filesystem::create_directories(dataFolder());
    }
    void TearDown() override {
        window.reset();
        context.reset();
        test::AppTest::TearDown();
    }

    std::filesystem::path dataFolder() const { return userFolder() / "data"; }
    QString dataPath(const char* name) const {
        return QString::fromStdString((dataFolder() / name).string());
    }
    Workspace& workspace() { return context->workspace; }
    void modify(const char* name = "EDIT") {
        // The name goes to position 8; that is where the tests look for what is in memory, and the
        // grid redraw makes it visible in row 8.
        workspace().working.Channels.put(Channel(8, name));
        window->ShowListByData();
    }
    void run(const char* actionName) { window->action(QString::fromLatin1(actionName))->trigger(); }
    QStringList askedTexts() const {
        QStringList texts;
        for (const PromptRequest& request : prompter->asked()) {
            texts << request.text;
        }
        return texts;
    }
    // A configuration with channel 7 named `name`, saved to `path` through Save As.
    void saveAs(const QString& path, const char* name) {
        // modify stores the name at position 8; the prompter is cleared afterwards so a test's
        // checks see only its own questions.
        modify(name);
        prompter->queueFileName(path);
        run("MnuSaveAs");
        prompter->clear();
    }

    std::unique_ptr<AppContext> context;
    std::unique_ptr<ProgramMainWindow> window;
};

TEST_F(FileCommandsTest, NewAsksInItsOrder) {
    struct Case {
        const char* name;
        bool modified;
        bool initialize;
        std::vector<PromptAnswer> answers;
        QStringList expectedQuestions;
        bool cleared;
    };
    // MnuNew always asks the clearing warning, after the save question when modified; initialize
    // asks only the save question, and nothing at all when unchanged.
    const std::vector<Case> cases{
        {"unchanged, OK", false, false, {PromptAnswer::Ok}, {kClearAll}, true},
        {"unchanged, Cancel", false, false, {PromptAnswer::Cancel}, {kClearAll}, false},
        {"modified, No, OK",
         true,
         false,
         {PromptAnswer::No, PromptAnswer::Ok},
         {kSaveQuestion, kClearAll},
         true},
        // Cancel to the save question ends the command: the edits stay.
        {"modified, Cancel", true, false, {PromptAnswer::Cancel}, {kSaveQuestion}, false},
        {"Initialize, unchanged", false, true, {}, {}, true},
        {"Initialize, modified", true, true, {PromptAnswer::No}, {kSaveQuestion}, true},
        {"Initialize, modified, Cancel",
         true,
         true,
         {PromptAnswer::Cancel},
         {kSaveQuestion},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new, unmodified configuration, so cases do not depend on one
        // another.
        workspace().NewConfiguration();
        if (c.modified) {
            modify();
        }
        prompter->clear();
        for (const PromptAnswer answer : c.answers) {
            prompter->queueAnswer(answer);
        }
        if (c.initialize) {
            window->initialize();
        } else {
            run("MnuNew");
        }
        EXPECT_EQ(askedTexts(), c.expectedQuestions);
        for (const PromptRequest& request : prompter->asked()) {
            EXPECT_EQ(request.icon, MessageIcon::Warning);
        }
        // Channel 8 is absent when the command cleared or when it was never added; "modified,
        // Cancel" and "Initialize, modified, Cancel" keep it.
        EXPECT_EQ(workspace().working.Channels.find(8) == nullptr, c.cleared || !c.modified);
        EXPECT_EQ(window->channelModel()->cellText(8, 1).isEmpty(), c.cleared || !c.modified);
        if (c.cleared) {
            EXPECT_FALSE(workspace().IsModified());
            EXPECT_EQ(workspace().ConfigFileName, "new.dat");
            EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":new.dat]")));
        }
    }
}

// Yes to the save question opens Save As, writes kept.dat, then goes on to the clearing warning
// answered Ok, and channel 8 is gone.
TEST_F(FileCommandsTest, YesToTheSaveQuestionOfNewSavesFirst) {
    modify("KEEP");
    prompter->queueAnswer(PromptAnswer::Yes);
    prompter->queueFileName(dataPath("kept.dat"));
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuNew");
    EXPECT_EQ(askedTexts(), (QStringList{kSaveQuestion, kClearAll}));
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    EXPECT_TRUE(prompter->fileRequests()[0].save);
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "kept.dat"));
    EXPECT_EQ(workspace().working.Channels.find(8), nullptr);
}

// An untitled configuration has no file to write, so Save asks no question and goes straight to
// the Save As dialog, which writes both site1.dat and site1.fre.
TEST_F(FileCommandsTest, SaveOfAnUntitledConfigurationGoesToSaveAs) {
    modify("SITE");
    prompter->queueFileName(dataPath("site1.dat"));
    run("MnuSave");
    EXPECT_TRUE(prompter->asked().empty()) << askedTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    const FileRequest& request = prompter->fileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, QStringLiteral("Data File (*.dat)"));
    // Offered under its name in the folder last used (the documents folder the first time).
    EXPECT_EQ(request.directory,
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(QStringLiteral("new.dat")));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "site1.dat"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "site1.fre"));
    EXPECT_FALSE(workspace().IsUntitled);
    EXPECT_FALSE(workspace().IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith(dataPath("site1.dat") + QLatin1Char(']')));

    // Cancel in the file dialog changes nothing.
    prompter->clear();
    // No file name is queued this time, so the Save As dialog returns nothing and the workspace
    // stays untitled and modified.
    workspace().NewConfiguration();
    modify();
    run("MnuSave");
    EXPECT_EQ(prompter->fileRequests().size(), 1u);
    EXPECT_TRUE(workspace().IsUntitled);
    EXPECT_TRUE(workspace().IsModified());
}

TEST_F(FileCommandsTest, SaveOfANamedFileAsksToOverwrite) {
    saveAs(dataPath("site1.dat"), "FIRST");
    // The channel file's size with one channel; after adding channel 9 a completed save must make
    // it larger.
    const auto size = std::filesystem::file_size(dataFolder() / "site1.fre");
    modify("SECOND");
    workspace().working.Channels.put(Channel(9, "THIRD"));

    // Cancel to the overwrite question stops before any file dialog and before writing, so the
    // file keeps its size.
    prompter->queueAnswer(PromptAnswer::Cancel);
    run("MnuSave");
    ASSERT_EQ(prompter->asked().size(), 1u);
    const PromptRequest& prompt = prompter->asked()[0];
    EXPECT_EQ(prompt.text, QStringLiteral("\"site1.dat\"file will be Overwrite,Continue?"));
    EXPECT_EQ(prompt.buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompt.icon, MessageIcon::Question);
    EXPECT_TRUE(prompter->fileRequests().empty());
    EXPECT_EQ(std::filesystem::file_size(dataFolder() / "site1.fre"), size);
    EXPECT_TRUE(workspace().IsModified());

    prompter->clear();
    // Ok writes over the same name without a file dialog and clears the modified flag.
    prompter->queueAnswer(PromptAnswer::Ok);
    run("MnuSave");
    EXPECT_EQ(prompter->asked().size(), 1u);
    EXPECT_GT(std::filesystem::file_size(dataFolder() / "site1.fre"), size);
    EXPECT_FALSE(workspace().IsModified());
}

TEST_F(FileCommandsTest, OpenAsksAboutChangesThenLoadsTheChosenFile) {
    // site1.dat on disk holds ONDISK at position 8, while memory is then given MEMORY there.
    saveAs(dataPath("site1.dat"), "ONDISK");
    workspace().NewConfiguration();
    window->ShowListByData();
    modify("MEMORY");

    // Cancel to the question ends the command before the file dialog.
    prompter->queueAnswer(PromptAnswer::Cancel);
    run("MnuOpen");
    EXPECT_EQ(askedTexts(), QStringList{kModified});
    EXPECT_TRUE(prompter->fileRequests().empty());

    // No goes on to the file dialog; cancelling it changes nothing.
    prompter->clear();
    // No discards the question and opens the file dialog; with no name queued it returns nothing
    // and memory keeps MEMORY.
    prompter->queueAnswer(PromptAnswer::No);
    run("MnuOpen");
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    EXPECT_FALSE(prompter->fileRequests()[0].save);
    EXPECT_EQ(prompter->fileRequests()[0].filter, QStringLiteral("Data File (*.dat)"));
    EXPECT_EQ(workspace().working.Channels.find(8)->Name.value(), "MEMORY");

    prompter->clear();
    prompter->queueAnswer(PromptAnswer::No);
    prompter->queueFileName(dataPath("site1.dat"));
    run("MnuOpen");
    EXPECT_EQ(askedTexts(), QStringList{kModified});
    EXPECT_EQ(workspace().working.Channels.find(8)->Name.value(), "ONDISK");
    EXPECT_EQ(window->channelModel()->cellText(8, 3), QStringLiteral("ONDISK"));
    EXPECT_FALSE(workspace().IsModified());
    EXPECT_FALSE(workspace().IsUntitled);
    EXPECT_TRUE(window->windowTitle().endsWith(dataPath("site1.dat") + QLatin1Char(']')));

    // An unchanged configuration opens without a question.
    prompter->clear();
    // After the load the configuration is unmodified, so Open asks nothing and goes straight to
    // the file dialog.
    prompter->queueFileName(dataPath("site1.dat"));
    run("MnuOpen");
    EXPECT_TRUE(prompter->asked().empty());
}

TEST_F(FileCommandsTest, AFileThatCannotBeReadSaysWhyAndKeepsWhatIsInMemory) {
    saveAs(dataPath("pair.dat"), "PAIR");
    std::filesystem::remove(dataFolder() / "pair.fre");
    test::WriteFile(dataFolder() / "short.dat", "too short");
    // junk.dat has the full 8586 bytes asked for by the short-file message, so it passes the size
    // check and fails on the channel count it reads instead.
    test::WriteFile(dataFolder() / "junk.dat", std::string(8586, '\x7F'));
    const auto path = [this](const char* name) {
        return QString::fromStdString((dataFolder() / name).string());
    };
    struct Case {
        const char* file;
        QString detail;
    };
    const Case cases[] = {
        {"short.dat", path("short.dat") + QStringLiteral("\nThe file is too short: 9 bytes, 8586 "
                                                         "needed.")},
        {"missing.dat", path("missing.dat") + QStringLiteral("\nThe file does not exist.")},
        {"pair.dat",
         path("pair.fre") + QStringLiteral("\nThe channel file of this configuration is missing.")},
        {"junk.dat", path("junk.dat") + QStringLiteral("\nThis is not a configuration file: it "
                                                       "lists 32639 channels, at most 203 are "
                                                       "possible.")},
    };
    // Each case first puts MEMORY in an untitled workspace, so a failed open must leave it there,
    // modified and still named new.dat.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        workspace().NewConfiguration();
        modify("MEMORY");
        prompter->clear();
        prompter->queueAnswer(PromptAnswer::No);
        prompter->queueFileName(path(c.file));
        run("MnuOpen");
        EXPECT_EQ(askedTexts(),
                  (QStringList{kModified, kFileError + QLatin1Char('\n') + c.detail}));
        EXPECT_EQ(prompter->asked().back().buttons, PromptButtons::Ok);
        ASSERT_NE(workspace().working.Channels.find(8), nullptr);
        EXPECT_EQ(workspace().working.Channels.find(8)->Name.value(), "MEMORY");
        EXPECT_TRUE(workspace().IsModified());
        EXPECT_EQ(workspace().ConfigFileName, "new.dat");
        EXPECT_TRUE(workspace().IsUntitled);
    }
}

TEST_F(FileCommandsTest, AFailedSaveReportsAndKeepsTheUnsavedState) {
    modify("MEMORY");
    // The folder does not exist; the message names x.fre, the first file written, and the
    // workspace keeps its untitled name.
    prompter->queueFileName(
        QString::fromStdString((dataFolder() / "no-such-folder" / "x.dat").string()));
    run("MnuSaveAs");
    EXPECT_EQ(
        askedTexts(),
        QStringList{kFileError + QLatin1Char('\n') +
                    QString::fromStdString((dataFolder() / "no-such-folder" / "x.fre").string()) +
                    QStringLiteral("\nNo file can be created in this folder (it is missing or "
                                   "read-only).\nYour changes have not been saved.")});
    EXPECT_TRUE(workspace().IsUntitled);
    EXPECT_TRUE(workspace().IsModified());
    EXPECT_EQ(workspace().ConfigFileName, "new.dat");
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":new.dat]")));
}

// Save over an existing pair failing at any byte or rename: the pair on disk stays byte for
// byte, the error names the file and says nothing was saved, the configuration stays modified.
TEST_F(FileCommandsTest, ASaveThatFailsMidwayKeepsThePreviousPair) {
    saveAs(dataPath("site1.dat"), "FIRST");
    // A snapshot of the folder's files after the first save; every failing case must leave it
    // equal.
    const auto pair = test::Snapshot(dataFolder());
    modify("SECOND");
    struct Case {
        test::FailingWrites hooks;
        const char* file;
        QString reason;
    };
    const QString writeFailed = QStringLiteral(
        "Writing the file failed (is the disk full?). The previous file is unchanged.");
    const QString replaceFailed = QStringLiteral("The new file could not take the place of the "
                                                 "previous one. The previous file is unchanged.");
    // The size of the channel file; a write budget of exactly this many bytes lets the .fre be
    // written and fails on the .dat written after it.
    const std::size_t channels = std::filesystem::file_size(dataFolder() / "site1.fre");
    // The file named in each case follows the write order: a budget of 0 fails on the .fre, a
    // budget of the .fre size on the .dat, and a failed rename step names the .dat.
    const Case cases[] = {
        {test::FailingWrites::AfterBytes(0), "site1.fre", writeFailed},
        {test::FailingWrites::AfterBytes(channels), "site1.dat", writeFailed},
        {test::FailingWrites::AtRename(1), "site1.dat", replaceFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::FailingWrites hooks = c.hooks;
        // The hooks are set only around the one Save and cleared before the checks, while the
        // local copy they point to is still alive.
        workspace().writeHooks = &hooks;
        prompter->clear();
        prompter->queueAnswer(PromptAnswer::Ok);
        run("MnuSave");
        workspace().writeHooks = nullptr;
        EXPECT_EQ(askedTexts().last(), kFileError + QLatin1Char('\n') + dataPath(c.file) +
                                           QLatin1Char('\n') + c.reason +
                                           QStringLiteral("\nYour changes have not been saved."));
        EXPECT_EQ(test::Snapshot(dataFolder()), pair);
        EXPECT_TRUE(workspace().IsModified());
        EXPECT_FALSE(workspace().IsUntitled);
    }
}

// The reasons come in the user's language, below the language's "file error.".
TEST_F(FileCommandsTest, TheErrorDetailIsInTheUsersLanguage) {
    // Language 2 gives the simplified Chinese texts for both "file error." and the reason.
    window->changeLanguage(2);
    prompter->queueFileName(dataPath("missing.dat"));
    run("MnuOpen");
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("文件错误。\n") + dataPath("missing.dat") +
                                        QStringLiteral("\n文件不存在。")});
}

// The channel file of a name ending in "fre" would be the data file itself: Save As refuses
// such a name before anything is written, and the configuration stays as it was.
TEST_F(FileCommandsTest, SaveAsRefusesANameWhoseChannelFileWouldBeItself) {
    modify("MEMORY");
    // A lowercase extension, an uppercase one, and a name with no dot that still ends in "fre" are
    // all refused before anything is written.
    for (const char* name : {"x.fre", "x.FRE", "xfre"}) {
        SCOPED_TRACE(name);
        prompter->clear();
        prompter->queueFileName(dataPath(name));
        run("MnuSaveAs");
        ASSERT_EQ(prompter->asked().size(), 1u);
        const PromptRequest& refusal = prompter->asked()[0];
        EXPECT_EQ(refusal.icon, MessageIcon::Warning);
        EXPECT_TRUE(refusal.text.startsWith(QLatin1Char('"') + QString::fromLatin1(name) +
                                            QStringLiteral("\"\nThe channel file is named after")))
            << refusal.text.toStdString();
        EXPECT_TRUE(refusal.text.contains(QStringLiteral("ending in \"fre\"")));
        // An empty snapshot means not even the .dat was written.
        EXPECT_TRUE(test::Snapshot(dataFolder()).empty());
        EXPECT_TRUE(workspace().IsModified());
        EXPECT_TRUE(workspace().IsUntitled);
        EXPECT_EQ(workspace().ConfigFileName, "new.dat");
    }
}

// New and Open share the rule of Exit: Cancel, or a Yes whose save is cancelled or fails,
// stops the command with the edits in memory; a Yes whose save succeeds goes on.
TEST_F(FileCommandsTest, ASaveQuestionThatIsNotSettledStopsNewAndOpen) {
    // other.dat is saved first so that Open, when it goes on, has a file to load.
    saveAs(dataPath("other.dat"), "OTHER");
    const QString unwritable =
        QString::fromStdString((dataFolder() / "no-such-folder" / "x.dat").string());
    struct Case {
        const char* what;
        std::vector<PromptAnswer> answers; // after the save question
        std::vector<QString> fileNames;    // the Save As dialog, then Open's
        bool goesOn;
    };
    // An empty file name stands for cancelling Save As; the path in a missing folder makes the
    // save fail.
    const std::vector<Case> cases{
        {"Cancel", {PromptAnswer::Cancel}, {}, false},
        {"Yes, Save As cancelled", {PromptAnswer::Yes}, {QString()}, false},
        {"Yes, save fails", {PromptAnswer::Yes}, {unwritable}, false},
        {"Yes, saved", {PromptAnswer::Yes}, {dataPath("kept.dat")}, true},
    };
    for (const char* command : {"MnuNew", "MnuOpen"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + ": " + c.what);
            workspace().NewConfiguration();
            modify("MEMORY");
            prompter->clear();
            for (const PromptAnswer answer : c.answers) {
                prompter->queueAnswer(answer);
            }
            for (const QString& name : c.fileNames) {
                prompter->queueFileName(name);
            }
            // Going on: New confirms the clearing, Open chooses its file.
            if (c.goesOn && QString::fromLatin1(command) == QStringLiteral("MnuNew")) {
                prompter->queueAnswer(PromptAnswer::Ok);
            }
            if (c.goesOn && QString::fromLatin1(command) == QStringLiteral("MnuOpen")) {
                prompter->queueFileName(dataPath("other.dat"));
            }
            run(command);
            const ChannelRecord* channel = workspace().working.Channels.find(8);
            if (c.goesOn) {
                EXPECT_TRUE(std::filesystem::exists(dataFolder() / "kept.dat"));
                // New leaves channel 8 empty, while Open loads other.dat, which holds OTHER there.
                EXPECT_TRUE(channel == nullptr || channel->Name.value() == "OTHER");
                EXPECT_FALSE(workspace().IsModified());
            } else {
                ASSERT_NE(channel, nullptr);
                EXPECT_EQ(channel->Name.value(), "MEMORY");
                EXPECT_TRUE(workspace().IsModified());
                // The command's own steps never came: no confirmation, no file dialog of Open.
                EXPECT_FALSE(askedTexts().contains(kClearAll));
                // Only the Save As dialogs queued in the case were asked for; Open's own file
                // dialog never came.
                EXPECT_EQ(prompter->fileRequests().size(), c.fileNames.size());
            }
            // Removed so the next case's check that kept.dat exists cannot be met by an earlier
            // case.
            std::filesystem::remove(dataFolder() / "kept.dat");
            std::filesystem::remove(dataFolder() / "kept.fre");
        }
    }
}

TEST_F(FileCommandsTest, TheSavePromptNamesOnlyTheFile) {
    // A Windows path keeps only what follows its last backslash.
    saveAs(dataPath("site1.dat"), "A");
    // A path with backslashes: the overwrite question shows only what follows the last one.
    workspace().ConfigFileName = "C:\\radio\\site2.dat";
    run("MnuSave");
    EXPECT_EQ(askedTexts(),
              QStringList{QStringLiteral("\"site2.dat\"file will be Overwrite,Continue?")});
}

} // namespace
} // namespace kpt740

namespace kpt740 {
namespace {

// Every tree node and the grid open the real dialog of their command.
TEST_F(FileCommandsTest, CommandsOpenTheirDialogs) {
    struct Case {
        const char* what;
        std::function<void()> command;
        const char* dialog;
    };
    // Each tree node and a double-click on grid row 5 must open the dialog whose object name is
    // given; each dialog is rejected so the workspace stays unmodified.
    const Case cases[] = {
        {"N4", [this] { window->treeNodeClicked(QStringLiteral("N4")); }, "FrmOption"},
        {"N5", [this] { window->treeNodeClicked(QStringLiteral("N5")); }, "FrmDTMF"},
        {"N6", [this] { window->treeNodeClicked(QStringLiteral("N6")); }, "Frm2Tone"},
        {"N7", [this] { window->treeNodeClicked(QStringLiteral("N7")); }, "Frm5Tone"},
        {"N8", [this] { window->treeNodeClicked(QStringLiteral("N8")); }, "FrmCommuBook"},
        {"N10", [this] { window->treeNodeClicked(QStringLiteral("N10")); }, "FrmScan"},
        {"grid row 5", [this] { window->activateCell(5, 1); }, "FrmCHEdit"},
    };
    for (const auto& c : cases) {
        QString opened;
        // The dialog runs modal: look at it from the event loop it runs, then cancel it.
        test::NextModal answer([&opened](QWidget* modal) {
            opened = modal->objectName();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        c.command();
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog)) << c.what;
    }
    EXPECT_FALSE(workspace().IsModified());
}

// Files saved and opened go to the top of File > Recent Files (each once, at most eight);
// Open starts in the folder last used; a file that has gone is said so and taken off the list.
TEST_F(FileCommandsTest, RecentFilesAndTheLastFolder) {
    // Nine saves into a list of eight: site9 is at the top and site1 has dropped off the end.
    for (int i = 1; i <= 9; ++i) {
        saveAs(dataPath(("site" + std::to_string(i) + ".dat").c_str()), "SITE");
    }
    QStringList recent = window->recentFiles();
    ASSERT_EQ(recent.size(), 8);
    EXPECT_EQ(recent.front(), dataPath("site9.dat"));
    EXPECT_EQ(recent.back(), dataPath("site2.dat"));

    // Opening one again moves it to the top without a second entry.
    prompter->queueFileName(dataPath("site5.dat"));
    run("MnuOpen");
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    // Open's file dialog starts in the folder of the last file saved, not the documents folder.
    EXPECT_EQ(prompter->fileRequests()[0].directory, QString::fromStdString(dataFolder().string()));
    recent = window->recentFiles();
    EXPECT_EQ(recent.size(), 8);
    EXPECT_EQ(recent.front(), dataPath("site5.dat"));
    EXPECT_EQ(recent.count(dataPath("site5.dat")), 1);

    // The menu lists them; choosing one opens it as Open does.
    QMenu* menu = window->findChild<QMenu*>(QStringLiteral("MenuRecent"));
    ASSERT_NE(menu, nullptr);
    // The signal is emitted by hand so the menu fills its entries as it would before showing.
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    ASSERT_GE(items.size(), 8);
    // site5 moved to the top when reopened, so the second item is site9.
    EXPECT_TRUE(items[1]->text().endsWith(QStringLiteral("site9.dat")))
        << items[1]->text().toStdString();
    items[1]->trigger();
    EXPECT_EQ(QString::fromStdString(workspace().ConfigFileName), dataPath("site9.dat"));
    EXPECT_EQ(window->recentFiles().front(), dataPath("site9.dat"));

    // A file that has gone: said so, taken off, the configuration kept.
    std::filesystem::remove(dataFolder() / "site8.dat");
    prompter->clear();
    // site8 was deleted: one message, its entry removed, and the configuration loaded from site9
    // kept.
    window->openRecentFile(dataPath("site8.dat"));
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_TRUE(prompter->asked()[0].text.contains(QStringLiteral("no longer exists")));
    EXPECT_FALSE(window->recentFiles().contains(dataPath("site8.dat")));
    EXPECT_EQ(QString::fromStdString(workspace().ConfigFileName), dataPath("site9.dat"));

    // The list is kept with the window placement, for the next run.
    ProgramMainWindow again(*context);
    EXPECT_EQ(again.recentFiles(), window->recentFiles());
}

// The status bar names the file, the band and the port, and says when the configuration is
// modified; undoing back to the saved state clears it.
TEST_F(FileCommandsTest, StatusBarShowsFileBandPortAndModified) {
    const auto label = [this](const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    // An untitled, unmodified workspace with no port open shows "Untitled", the band text, "No
    // port" and an empty modified label.
    EXPECT_EQ(label("StatusFile"), QStringLiteral("Untitled"));
    EXPECT_TRUE(
        label("StatusBand").contains(QString::fromStdString(workspace().identity.BandText)));
    EXPECT_EQ(label("StatusPort"), QStringLiteral("No port"));
    EXPECT_EQ(label("StatusModified"), QString());

    saveAs(dataPath("site1.dat"), "SITE");
    EXPECT_EQ(label("StatusFile"), QStringLiteral("site1.dat"));
    EXPECT_EQ(label("StatusModified"), QString());
    // An edit through the history marks the status as modified; undoing it returns to the saved
    // state and clears the label.
    context->history().apply({EditKind::DeleteChannel, 8},
                             [](EditState& state) { state.working.Channels.DeleteChannel(8); });
    EXPECT_EQ(label("StatusModified"), QStringLiteral("Modified"));
    context->history().undo();
    EXPECT_EQ(label("StatusModified"), QString());

    // reload re-texts the window after the language change, so the label shown after redo is the
    // Chinese one.
    context->setLanguage(kSimplifiedChinese);
    window->reload();
    context->history().redo();
    EXPECT_EQ(label("StatusModified"), QStringLiteral("已修改"));
}

} // namespace
} // namespace kpt740
