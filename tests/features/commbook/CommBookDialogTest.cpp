/*
 * Drives the communication book dialog through its widgets, after the full start-up sequence has
 * built an application context; a test prompter supplies file names and answers and records every
 * request. The dialog edits a working copy of the configuration's book, shown in a grid of 128
 * entries below a header row, and only OK copies it back. Cancel, a refused import and a failed
 * export leave the configuration as it was. Cell editors filter typed text, and leaving a cell,
 * Enter, OK or Export commits the open edit. Import and export go through the book file functions
 * and report problems through the prompter.
 */
#include "features/commbook/CommBookDialog.h"

#include "app/AppTestSupport.h"
#include "app/ModalDialogs.h"
#include "app/StartUp.h"
#include "core/RadioImage.h"
#include "features/commbook/BookFile.h"
#include "features/commbook/CommBookCodec.h"
#include "features/commbook/CommBookGrid.h"
#include "files/WriteFaults.h"
#include "ui/FilteredLineEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace kpt740 {
namespace {

using namespace std::string_literals;

class CommBookDialogTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        // With the real language files, header texts and messages can be compared against the
        // actual strings; the start-up sequence must run before any dialog is built.
        test::UseRealLanguageFiles(languageFolder());
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
    }
    void TearDown() override {
        // The context, built from the base fixture's environment, is released before the base
        // tears down.
        context.reset();
        test::AppTest::TearDown();
    }

    // This is the configuration's book: a new dialog starts from it, and OK writes back into it.
    CommBook& book() { return context->workspace.working.Book; }

    static void showActive(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        // An ASSERT inside this void helper only leaves the helper, so the calling test goes on
        // after a failure.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Enters a grid cell (grid row 1 = entry 0) and gives its editor.
    static FilteredLineEdit* enter(CommBookDialog& dialog, int gridRow, int column) {
        // Grid row 0 is the header, so the model row is gridRow - 1; for example, enter(dialog, 1,
        // 1) selects model row 0, column 1, which is entry 0's call ID.
        dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(gridRow - 1, column));
        // Several editors share the name BookEditor; the visible one is over the current cell.
        for (auto* editor : dialog.findChildren<FilteredLineEdit*>(QStringLiteral("BookEditor"))) {
            if (editor->isVisible()) {
                return editor;
            }
        }
        ADD_FAILURE() << "no editor over " << gridRow << "," << column;
        return nullptr;
    }

    static QString cell(const CommBookDialog& dialog, int gridRow, int column) {
        return dialog.grid()->model()->index(gridRow - 1, column).data().toString();
    }

    static QPushButton* button(const QDialog& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    std::filesystem::path bookPath(const char* name) const { return userFolder() / name; }

    std::unique_ptr<AppContext> context;
};

TEST_F(CommBookDialogTest, GridShowsTheBookBelowItsHeader) {
    book()[0].callId = "123";
    book()[0].name = "ALICE";
    book()[127].callId = std::string(5, '\xFF');
    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    const QAbstractItemModel* model = dialog.grid()->model();
    // The 128 entries plus the header row make 129 grid rows. The first and last headers come from
    // the language files, and the middle one is fixed text.
    EXPECT_EQ(model->rowCount() + 1, 129); // the header is grid row 0
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(),
              QString::fromStdString(context->text.other(3007)));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Call ID"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(),
              QString::fromStdString(context->text.other(1801)));
    EXPECT_EQ(cell(dialog, 1, 0), QStringLiteral("0"));
    EXPECT_EQ(cell(dialog, 1, 1), QStringLiteral("123"));
    EXPECT_EQ(cell(dialog, 1, 2), QStringLiteral("ALICE"));
    EXPECT_EQ(cell(dialog, 2, 1), QString());
    EXPECT_EQ(cell(dialog, 128, 0), QStringLiteral("127"));
    // Blank radio memory shows as five characters of code 0xFF.
    EXPECT_EQ(cell(dialog, 128, 1), QString(5, QChar(0xFF)));
    // The index column is not editable.
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // Before any cell is entered, the current edit position is grid row 0, column 0.
    EXPECT_EQ(dialog.CurBookEditRow(), 0);
    EXPECT_EQ(dialog.CurBookEditCol(), 0);
}

TEST_F(CommBookDialogTest, TypedCallIdIsHeldWithANulAndEncodedAsCharacters) {
    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    FilteredLineEdit* editor = enter(dialog, 1, 1);
    ASSERT_NE(editor, nullptr);
    // The current edit position is reported in grid rows, so entry 0 is row 1.
    EXPECT_EQ(dialog.CurBookEditRow(), 1);
    EXPECT_EQ(dialog.CurBookEditCol(), 1);
    editor->selectAll();
    QTest::keyClicks(editor, "1a2-");
    // Letters and the hyphen are dropped as they are typed: "1a2-" becomes "12".
    EXPECT_EQ(editor->text(), QStringLiteral("12"));
    FilteredLineEdit* second = enter(dialog, 2, 1); // leaving the cell commits it
    ASSERT_NE(second, nullptr);
    QTest::keyClicks(second, "1234567");
    // Call IDs stop at five digits.
    EXPECT_EQ(second->text(), QStringLiteral("12345"));
    enter(dialog, 3, 2);
    EXPECT_EQ(cell(dialog, 1, 1), QStringLiteral("12"));
    // A short call ID is held as its digits, a NUL and padding to five characters; a full
    // five-digit ID has no NUL.
    EXPECT_EQ(dialog.workingCopy()[0].callId.raw(), "12\0  "s);
    EXPECT_EQ(dialog.workingCopy()[1].callId.raw(), "12345");
    // Edits stay in the working copy until OK.
    EXPECT_EQ(book()[0].callId.value(), "") << "not before OK";

    QTest::mouseClick(button(dialog, "CommandOK"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    RadioImage image;
    NullMessageSink sink;
    EncodeContext encode(sink);
    SetCommDataByDTMFCommuBook(book(), image, encode);
    const auto callIds = image.view(0x1980, 5);
    const std::vector<std::uint8_t> bytes(callIds.begin(), callIds.end());
    // After OK, encoding the book writes entry 0's call ID at 0x1980 as digit characters; the NUL
    // and the padding become zero bytes.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x31, 0x32, 0x00, 0x00, 0x00}));
}

TEST_F(CommBookDialogTest, NamesAreTypedInCapitals) {
    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    FilteredLineEdit* editor = enter(dialog, 5, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ab\\~c.1 d-efgh");
    // Letters are raised, the backslash, tilde, dot and hyphen are dropped, the space is kept, and
    // typing stops at seven characters, so "fgh" is lost.
    EXPECT_EQ(editor->text(), QStringLiteral("ABC1 DE"));
    // Enter moves on as Tab does, committing the cell.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(cell(dialog, 5, 2), QStringLiteral("ABC1 DE"));
    EXPECT_EQ(dialog.workingCopy()[4].name.raw(), "ABC1 DE");
    // After Enter, the current cell is no longer row 4, column 2.
    EXPECT_NE(dialog.grid()->currentIndex(), dialog.grid()->model()->index(4, 2));

    FilteredLineEdit* short_ = enter(dialog, 6, 2);
    ASSERT_NE(short_, nullptr);
    QTest::keyClicks(short_, "ab");
    enter(dialog, 6, 1);
    // Two letters are held as "AB", a NUL and four padding characters, seven in all.
    EXPECT_EQ(dialog.workingCopy()[5].name.raw(), "AB\0    "s);
}

TEST_F(CommBookDialogTest, CancelDropsTheWorkingCopyAndOkWithoutEditsKeepsTheBook) {
    book()[3].callId = "555";
    const CommBook before = book();
    {
        CommBookDialog dialog(LiveDialogContext(*context), *prompter);
        showActive(dialog);
        // Moving to the next cell commits entry 3's edit to the working copy, so Cancel must drop
        // a committed change.
        QTest::keyClicks(enter(dialog, 4, 1), "9");
        enter(dialog, 4, 2);
        QTest::mouseClick(button(dialog, "CommandCancel"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(SameCommBook(book(), before));
    EXPECT_EQ(book()[3].callId.value(), "555");
    {
        CommBookDialog dialog(LiveDialogContext(*context), *prompter);
        // OK with no edits must leave the book unchanged as well.
        QTest::mouseClick(button(dialog, "CommandOK"), Qt::LeftButton);
    }
    EXPECT_TRUE(SameCommBook(book(), before));
}

TEST_F(CommBookDialogTest, OkCommitsTheCellBeingEdited) {
    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    FilteredLineEdit* editor = enter(dialog, 7, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "bob");
    // OK is clicked while the editor is still open, and its pending text must be committed.
    dialog.findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    EXPECT_EQ(book()[6].name.value(), "BOB");
}

TEST_F(CommBookDialogTest, ExportWritesTheWorkingCopyWithTheCellBeingEdited) {
    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    FilteredLineEdit* editor = enter(dialog, 2, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "77");
    const std::filesystem::path path = bookPath("out.cb");
    std::filesystem::create_directories(path.parent_path());
    // The prompter hands the queued name to the next file request.
    prompter->queueFileName(QString::fromStdString(path.string()));
    button(dialog, "CommandExport")->click();
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    EXPECT_TRUE(prompter->fileRequests()[0].save);
    // The save chooser starts at the workspace's book file name, which becomes the chosen path
    // after the export.
    EXPECT_EQ(prompter->fileRequests()[0].directory, QStringLiteral("new.cb"));
    EXPECT_EQ(context->workspace.BookFileName, path.string());
    CommBook written{};
    ASSERT_TRUE(ReadBookFile(path, written));
    // The uncommitted "77" from the open editor is in the file.
    EXPECT_EQ(written[1].callId.raw(), "77\0  "s);
    // A successful export asks nothing.
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(book()[1].callId.value(), "") << "the configuration waits for OK";
}

TEST_F(CommBookDialogTest, ImportReplacesTheWorkingCopyUntilOk) {
    CommBook onDisk = DefaultCommBook();
    onDisk[9].callId = "4321";
    onDisk[9].name = "CAROL";
    const std::filesystem::path path = bookPath("in.cb");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(WriteBookFile(path, onDisk));

    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    prompter->queueFileName(QString::fromStdString(path.string()));
    button(dialog, "CommandImport")->click();
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    EXPECT_FALSE(prompter->fileRequests()[0].save);
    // The import fills the grid and the working copy, but the configuration waits for OK.
    EXPECT_EQ(cell(dialog, 10, 1), QStringLiteral("4321"));
    EXPECT_EQ(cell(dialog, 10, 2), QStringLiteral("CAROL"));
    EXPECT_EQ(book()[9].callId.value(), "");
    button(dialog, "CommandOK")->click();
    EXPECT_EQ(book()[9].callId.value(), "4321");
    EXPECT_EQ(book()[9].name.value(), "CAROL");
}

// A book file whose call IDs are no numbers would empty those contacts at the next write: the
// import names them and repairs them only when the user agrees.
TEST_F(CommBookDialogTest, AGarbledBookIsNamedAndRepairedOnlyWhenTheUserAgrees) {
    CommBook onDisk = DefaultCommBook();
    onDisk[2].callId = "12";
    onDisk[2].name = "BOB";
    // "1A3" is not a number, and entries 10 to 12 hold five 0xFF bytes; entry 2 is valid.
    onDisk[5].callId = "1A3";
    for (std::size_t n = 10; n < 13; ++n) {
        onDisk[n].callId = std::string(5, '\xFF');
    }
    const std::filesystem::path path = bookPath("garbled.cb");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(WriteBookFile(path, onDisk));
    // The configuration's entry 2 differs from the file, so after Cancel it shows whether the
    // working copy was replaced.
    book()[2].callId = "999";

    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    prompter->queueFileName(QString::fromStdString(path.string()));
    prompter->queueAnswer(PromptAnswer::Cancel);
    button(dialog, "CommandImport")->click();
    ASSERT_EQ(prompter->asked().size(), 1u);
    const PromptRequest question = prompter->asked()[0];
    EXPECT_EQ(question.buttons, PromptButtons::OkCancel);
    // A single entry is named with its old and new values, while the same problem on consecutive
    // entries is grouped as a range, here entries 10-12.
    EXPECT_EQ(question.text,
              QStringLiteral("This file holds values that cannot be written to a radio:\n"
                             "Communication book, entry 5, Call ID: \"1A3\" is not a number. "
                             "Was \"1A3\", now \"\".\n"
                             "Communication book, entries 10-12, Call ID: is not a number. "
                             "Repaired.\n\n"
                             "Repair them? OK repairs them; Cancel leaves everything as it was."));
    // Cancel throws away the whole import, not only the bad entries.
    EXPECT_EQ(dialog.workingCopy()[2].callId.value(), "999") << "Cancel keeps the working copy";
    EXPECT_EQ(cell(dialog, 3, 1), QStringLiteral("999"));

    // Clearing the prompter makes the second round's requests count on their own.
    prompter->clear();
    prompter->queueFileName(QString::fromStdString(path.string()));
    prompter->queueAnswer(PromptAnswer::Ok);
    button(dialog, "CommandImport")->click();
    // After OK, the file is taken with its bad call IDs emptied and its valid ones as they are on
    // disk.
    EXPECT_EQ(dialog.workingCopy()[2].callId.value(), "12");
    EXPECT_EQ(dialog.workingCopy()[5].callId.value(), "");
    EXPECT_EQ(dialog.workingCopy()[10].callId.value(), "");
    EXPECT_EQ(cell(dialog, 6, 1), QString());
    button(dialog, "CommandOK")->click();
    EXPECT_EQ(book()[2].name.value(), "BOB");
    EXPECT_EQ(book()[5].callId.value(), "");
}

TEST_F(CommBookDialogTest, UnreadableBookFileShowsFileErrorAndKeepsTheWorkingCopy) {
    struct Case {
        const char* name;
        std::string content; // empty: no file at all
        QString reason;
    };
    for (const Case& c : {Case{"missing.cb", "", QStringLiteral("The file does not exist.")},
                          Case{"short.cb", std::string(100, 'x'),
                               QStringLiteral("The file is too short: 100 bytes, 1792 needed.")}}) {
        prompter->clear();
        // Empty content means no file is written, which is the missing case.
        if (!c.content.empty()) {
            test::WriteFile(bookPath(c.name), c.content);
        }
        book()[0].callId = "11";
        CommBookDialog dialog(LiveDialogContext(*context), *prompter);
        showActive(dialog);
        prompter->queueFileName(QString::fromStdString(bookPath(c.name).string()));
        button(dialog, "CommandImport")->click();
        ASSERT_EQ(prompter->asked().size(), 1u) << c.name;
        // The message is "file error.", then the path, then the reason; for a short file the
        // reason gives the size found and the size needed.
        EXPECT_EQ(prompter->asked()[0].text, QStringLiteral("file error.\n") +
                                                 QString::fromStdString(bookPath(c.name).string()) +
                                                 QLatin1Char('\n') + c.reason)
            << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_EQ(dialog.workingCopy()[0].callId.value(), "11") << c.name;
        EXPECT_EQ(cell(dialog, 1, 1), QStringLiteral("11")) << c.name;
        // A failed import does not create the missing file.
        EXPECT_FALSE(std::filesystem::exists(bookPath("missing.cb")));
    }
}

// An export that fails leaves the old book file as it was, says why, and keeps the dialog open
// with its working copy.
TEST_F(CommBookDialogTest, AFailedExportKeepsTheOldFileAndTheDialog) {
    const std::filesystem::path path = bookPath("export/out.cb");
    test::WriteFile(path, std::string(2000, 'x'));
    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    showActive(dialog);
    // The edit goes straight through the model's setData, without opening an editor.
    dialog.grid()->model()->setData(dialog.grid()->model()->index(0, 1), QStringLiteral("55"));
    test::FailingWrites hooks = test::FailingWrites::AfterBytes(1000);
    // The hooks make the export fail after 1,000 bytes. They are cleared right after the click so
    // the workspace keeps no pointer to this local.
    context->workspace.writeHooks = &hooks;
    prompter->queueFileName(QString::fromStdString(path.string()));
    button(dialog, "CommandExport")->click();
    context->workspace.writeHooks = nullptr;
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text,
              QStringLiteral("file error.\n") + QString::fromStdString(path.string()) +
                  QStringLiteral("\nWriting the file failed (is the disk full?). The previous "
                                 "file is unchanged."));
    EXPECT_EQ(test::ReadFile(path), std::string(2000, 'x'));
    // The folder still holds only the old file.
    EXPECT_EQ(test::Snapshot(path.parent_path()).size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.workingCopy()[0].callId.value(), "55");
}

TEST_F(CommBookDialogTest, CancelledFileDialogsReadAndWriteNothing) {
    CommBookDialog dialog(LiveDialogContext(*context), *prompter);
    // No file name is queued, so both choosers come back without one.
    button(dialog, "CommandImport")->click();
    button(dialog, "CommandExport")->click();
    EXPECT_EQ(prompter->fileRequests().size(), 2u);
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(context->workspace.BookFileName, "new.cb");
}

TEST_F(CommBookDialogTest, OpenCommBookDialogReportsAChange) {
    // The lambda runs on the next modal window, the dialog that OpenCommBookDialog opens; an
    // ASSERT inside it only leaves the lambda.
    test::NextModal answer1([](QWidget* modal) {
        auto* dialog = qobject_cast<CommBookDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->grid()->model()->setData(dialog->grid()->model()->index(0, 2), QStringLiteral("X"));
        dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });
    // The call returns true after OK with a changed book and false after Cancel.
    EXPECT_TRUE(OpenCommBookDialog(nullptr, *context, *prompter));
    EXPECT_EQ(book()[0].name.value(), "X");
    test::NextModal answer2([](QWidget* modal) {
        auto* dialog = qobject_cast<CommBookDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("CommandCancel"))->click();
    });
    EXPECT_FALSE(OpenCommBookDialog(nullptr, *context, *prompter));
}

} // namespace
} // namespace kpt740
