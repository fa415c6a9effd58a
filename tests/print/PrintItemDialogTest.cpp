/*
 * Drives the print-item dialog as a user would: it ticks item check boxes by object name, clicks
 * buttons, and reads what the prompter recorded and what the printer dialogs wrote.
 * ScriptedPrintDialogs answers the printer's setup, print and preview dialogs, counts each call
 * and sends any printing to a PDF file in a temporary folder. The PDF helpers then read back page
 * counts, page text and footers. Each test makes a fresh context, runs start-up, builds the dialog
 * with a fixed clock and shows it, so visibility tells whether a command closed it.
 */
#include "print/PrintItemDialog.h"

#include "PdfText.h"
#include "app/AppTestSupport.h"
#include "app/ModalDialogs.h"
#include "app/ProgramMainWindow.h"
#include "app/StartUp.h"
#include "core/ChannelRecord.h"
#include "print/PrintTexts.h"
#include "ui/BuiltInTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace kpt740 {
namespace {

using test::PdfPageCount;
using test::PdfPages;

// The printer dialogs as a user would answer them; printing goes into a PDF file.
class ScriptedPrintDialogs final : public PrintDialogs {
public:
    // Counts the call and returns setupAnswer without touching the printer. The default false
    // behaves like a cancelled setup.
    bool setup(QPrinter&, QWidget*) override {
        ++setups;
        return setupAnswer;
    }
    bool print(QPrinter& printer, QWidget*) override {
        ++prints;
        // The printer is pointed at the PDF file before the answer is given. Whether a file
        // appears therefore depends only on the dialog painting after a true answer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        return printAnswer;
    }
    void preview(QPrinter& printer, QWidget*,
                 const std::function<void(QPrinter&)>& paint) override {
        ++previews;
        // Preview has no answer to give: it paints at once into its own file, as a user opening
        // the preview would see it.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(previewFile);
        paint(printer);
    }

    QString outputFile;
    QString previewFile;
    bool setupAnswer = false;
    bool printAnswer = true;
    int setups = 0;
    int prints = 0;
    int previews = 0;
};

class PrintItemDialogTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        test::UseRealLanguageFiles(languageFolder());
        context = std::make_unique<AppContext>(environment());
        RunStartUpSequence(*context);
        // Both output files live in the temporary folder and disappear with it.
        dialogs.outputFile = dir.filePath(QStringLiteral("printed.pdf"));
        dialogs.previewFile = dir.filePath(QStringLiteral("preview.pdf"));
        dialog = std::make_unique<PrintItemDialog>(LiveDialogContext(*context), *prompter, dialogs);
        // A fixed clock makes the printed time stamp predictable for the test that reads it back.
        dialog->setClock([] { return QDateTime(QDate(2024, 5, 17), QTime(9, 8, 7)); });
        // Shown so that isVisible tells whether a command closed the dialog.
        dialog->show();
    }
    void TearDown() override {
        dialog.reset();
        context.reset();
        test::AppTest::TearDown();
    }

    QCheckBox* item(int index) const {
        // Item check boxes are named PrintItem0 upward; an unknown index gives null.
        return dialog->findChild<QCheckBox*>(QStringLiteral("PrintItem%1").arg(index));
    }
    void click(const char* name) const {
        QPushButton* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    void tickOnly(std::initializer_list<int> items) const {
        // Every item is set, not only the listed ones: tickOnly({3, 9}) ticks 3 and 9 and unticks
        // all the others.
        for (int i = 0; i < kPrintItemCount; ++i) {
            item(i)->setChecked(std::find(items.begin(), items.end(), i) != items.end());
        }
    }
    QString selectItemsWarning() const {
        // The tests that prompt never change the language first, so they compare with the English
        // built-in text.
        return QString::fromUtf8(builtin::kSelectPrintItems.english.data());
    }

    // Declared first so it is destroyed last, after the dialog and context that write into it.
    QTemporaryDir dir;
    ScriptedPrintDialogs dialogs;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<PrintItemDialog> dialog;
};

TEST_F(PrintItemDialogTest, SelectAllAndClearAllSetEveryItem) {
    for (int i = 0; i < kPrintItemCount; ++i) {
        // Every item exists, starts unticked and carries its caption in the current language.
        ASSERT_NE(item(i), nullptr) << i;
        EXPECT_FALSE(item(i)->isChecked());
        EXPECT_EQ(item(i)->text(), PrintItemCaption(context->text, static_cast<PrintItem>(i)));
    }
    click("CommandSelectAll");
    for (int i = 0; i < kPrintItemCount; ++i) {
        EXPECT_TRUE(item(i)->isChecked()) << i;
    }
    click("CommandClearAll");
    for (int i = 0; i < kPrintItemCount; ++i) {
        EXPECT_FALSE(item(i)->isChecked()) << i;
    }
}

TEST_F(PrintItemDialogTest, ButtonsFollowTheLanguage) {
    struct Case {
        int language;
        const char* selectAll;
        const char* preview;
        const char* ok;
    };
    // For each language a new dialog is built after the switch. The & in each text marks the
    // button's mnemonic letter.
    for (const Case c : {Case{1, "Select &All", "Print Pre&view", "&OK"},
                         Case{2, "选择所有(&A)", "打印预览(&V)", "确定(&O)"},
                         Case{3, "選擇所有(&A)", "預覽列印(&V)", "確定(&O)"}}) {
        context->setLanguage(c.language);
        PrintItemDialog localised(LiveDialogContext(*context), *prompter, dialogs);
        EXPECT_EQ(localised.findChild<QPushButton*>(QStringLiteral("CommandSelectAll"))->text(),
                  QString::fromUtf8(c.selectAll));
        EXPECT_EQ(localised.findChild<QPushButton*>(QStringLiteral("CommandPreview"))->text(),
                  QString::fromUtf8(c.preview));
        EXPECT_EQ(localised.findChild<QPushButton*>(QStringLiteral("CommandOK"))->text(),
                  QString::fromUtf8(c.ok));
        EXPECT_EQ(localised.findChild<QCheckBox*>(QStringLiteral("PrintItem0"))->text(),
                  PrintItemCaption(context->text, PrintItem::Channels));
    }
}

TEST_F(PrintItemDialogTest, NothingTickedWarnsAndKeepsTheDialogOpen) {
    // Each command that needs a selection is tried with nothing ticked. Each must give one warning
    // and no file dialog, and the dialog must stay open.
    for (const char* button : {"CommandOK", "CommandPreview", "CommandExportPdf"}) {
        SCOPED_TRACE(button);
        prompter->clear();
        click(button);
        ASSERT_EQ(prompter->asked().size(), 1u);
        EXPECT_EQ(prompter->asked()[0].text, selectItemsWarning());
        EXPECT_EQ(prompter->asked()[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(prompter->fileRequests().empty());
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(dialogs.prints, 0);
    EXPECT_EQ(dialogs.previews, 0);
}

TEST_F(PrintItemDialogTest, CancelledPrintDialogKeepsTheDialogOpenAndPrintsNothing) {
    tickOnly({3, 9});
    // The print dialog is answered as cancelled.
    dialogs.printAnswer = false;
    click("CommandOK");
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(dialogs.outputFile));
    // The ticks stay, and the flags were taken.
    EXPECT_TRUE(item(3)->isChecked());
    // selection() holds the flags read when OK was clicked, even though nothing printed.
    EXPECT_TRUE(dialog->selection()[3]);
    EXPECT_TRUE(dialog->selection()[9]);
    EXPECT_FALSE(dialog->selection()[0]);
}

TEST_F(PrintItemDialogTest, OkPrintsTheTickedItemsAndCloses) {
    tickOnly({0, 3});
    click("CommandOK");
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The channels and item 3 need at least two pages. Footers are numbered from 1 on the first
    // page up to the page count on the last.
    const int pages = PdfPageCount(dialogs.outputFile);
    ASSERT_GE(pages, 2);
    const QStringList text = PdfPages(dialogs.outputFile);
    EXPECT_TRUE(text.front().contains(QStringLiteral("Channel Information")));
    EXPECT_TRUE(text.front().contains(test::FooterLine(1)));
    EXPECT_TRUE(text.back().contains(test::FooterLine(pages)));
    // The last page carries the fixed clock's time. \s+ accepts any run of white space the PDF
    // text puts between the date and the time.
    EXPECT_TRUE(text.back().contains(QRegularExpression(QStringLiteral("2024-05-17\\s+09:08:07"))));
}

TEST_F(PrintItemDialogTest, OnlyItemOneOrTwoPrintsNoPage) {
    // Items 1 and 2 give no section on their own. Export therefore asks for no file and tells the
    // user there is nothing to print.
    for (int only : {1, 2}) {
        SCOPED_TRACE(only);
        tickOnly({only});
        prompter->clear();
        click("CommandExportPdf");
        // No empty file is written, and the user hears why.
        EXPECT_TRUE(prompter->fileRequests().empty());
        ASSERT_EQ(prompter->asked().size(), 1u);
        EXPECT_EQ(prompter->asked()[0].text,
                  QString::fromUtf8(builtin::kNothingToPrint.english.data()));
    }
    // Printing such a selection runs to its end without a page.
    click("CommandOK");
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_FALSE(QFile::exists(dialogs.outputFile));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrintItemDialogTest, ExportAndPreviewRunTheSameJob) {
    tickOnly({9});
    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    // The prompter answers the next file request with this path.
    prompter->queueFileName(exported);
    click("CommandExportPdf");
    ASSERT_EQ(prompter->fileRequests().size(), 1u);
    // Export asks through a save dialog whose default suffix is pdf, and it keeps the print dialog
    // open.
    EXPECT_TRUE(prompter->fileRequests()[0].save);
    EXPECT_EQ(prompter->fileRequests()[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_EQ(PdfPageCount(exported), 1);
    EXPECT_TRUE(dialog->isVisible());

    click("CommandPreview");
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_EQ(PdfPageCount(dialogs.previewFile), 1);
    const QString alert = PrintItemCaption(context->text, PrintItem::Alert);
    // Both files come from the same job, so both carry the alert caption.
    EXPECT_TRUE(PdfPages(dialogs.previewFile).join(QString()).contains(alert));
    EXPECT_TRUE(PdfPages(exported).join(QString()).contains(alert));

    // A cancelled file dialog writes nothing; an unwritable file is reported.
    click("CommandExportPdf");
    // No name is queued now, so the file request comes back with none, as when the user cancels,
    // and nothing is reported.
    EXPECT_TRUE(prompter->asked().empty());
    // A file inside folders that do not exist cannot be written, which brings up the PDF failure
    // message.
    prompter->queueFileName(dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
    click("CommandExportPdf");
    ASSERT_EQ(prompter->asked().size(), 1u);
    EXPECT_EQ(prompter->asked()[0].text, QString::fromUtf8(builtin::kPdfFailed.english.data()));
}

// A well-filled configuration through the whole job: twelve channels on three pages, the 5-Tone
// code list on pages of its own, the book on one page.
TEST_F(PrintItemDialogTest, FullReportOfAFilledConfiguration) {
    Configuration& working = context->workspace.working;
    // Twelve channels, every seventh five-tone code and every book entry are filled with texts
    // that the page patterns below can find.
    for (int position = 1; position <= 12; ++position) {
        ChannelRecord channel = BlankChannel(position);
        channel.InUse = 1;
        channel.RxFrequency = "040012500";
        channel.Name = "CHAN" + std::to_string(position);
        channel.PttIdCode = "12345";
        working.Channels.put(channel);
    }
    for (std::size_t i = 0; i < working.FiveTone.codes.size(); i += 7) {
        working.FiveTone.codes[i].isEmpty = 0;
        working.FiveTone.codes[i].digits = "1234567";
        working.FiveTone.codes[i].digitCount = 7;
        working.FiveTone.codes[i].name = "FIVE" + std::to_string(i % 100);
    }
    for (std::size_t i = 0; i < working.Book.size(); ++i) {
        working.Book[i].callId = std::to_string(10000 + i);
        working.Book[i].name = "NAME" + std::to_string(i);
    }
    // The long path checks that every page still shows the file's last part, radio.dat, tested at
    // the end.
    context->workspace.ConfigFileName = "/dealer/fleet/" + std::string(120, 'f') + "/radio.dat";
    click("CommandSelectAll");
    const QString exported = dir.filePath(QStringLiteral("full.pdf"));
    prompter->queueFileName(exported);
    click("CommandExportPdf");
    EXPECT_TRUE(prompter->asked().empty());
    const QStringList pages = PdfPages(exported);
    ASSERT_EQ(static_cast<int>(pages.size()), PdfPageCount(exported));

    auto pagesWith = [&](const QRegularExpression& pattern) {
        std::vector<int> found;
        for (int page = 0; page < pages.size(); ++page) {
            if (pages[page].contains(pattern)) {
                found.push_back(page);
            }
        }
        return found;
    };
    const auto channelPages = pagesWith(QRegularExpression(QStringLiteral("\\bCHAN\\d+\\b")));
    // \b keeps CHAN from matching inside longer words. Twelve channels on pages 0 to 2, with
    // CHAN11 and CHAN12 alone on the last page, means five blocks a page: 1-5, 6-10 and 11-12.
    EXPECT_EQ(channelPages, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("CHAN12")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("CHAN11")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("CHAN10")));
    // 10127 is entry 127's call ID and must appear on a single page. That page holds it in the row
    // that also carries entries 27 and 77, each printed as number, call ID and name.
    const auto bookPages = pagesWith(QRegularExpression(QStringLiteral("\\b10127\\b")));
    ASSERT_EQ(bookPages.size(), 1u);
    EXPECT_TRUE(pages[bookPages[0]].contains(
        QRegularExpression(QStringLiteral("\\b27\\s+10027\\s+NAME27\\s+77\\s+10077\\s+NAME77"
                                          "\\s+127\\s+10127\\s+NAME127\\b"))));
    const auto codeListPages = pagesWith(QRegularExpression(QStringLiteral("\\bFIVE\\d+\\b")));
    EXPECT_GE(codeListPages.size(), 2u);
    for (const int page : codeListPages) {
        // MultilineOption makes ^ and $ match at each line, so every code-list page must have a
        // line holding only the section heading.
        EXPECT_TRUE(pages[page].contains(QRegularExpression(QStringLiteral("^\\s*5Tone\\s*$"),
                                                            QRegularExpression::MultilineOption)));
    }
    // Every page, including the code-list and book pages, carries its page number and the file
    // name.
    for (int page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(pages[page].contains(test::FooterLine(page + 1))) << page;
        EXPECT_TRUE(pages[page].contains(QStringLiteral("radio.dat"))) << page;
    }
}

TEST_F(PrintItemDialogTest, CancelledPrinterSetupIsNoError) {
    // The setup dialog keeps its default false answer.
    tickOnly({4});
    click("CommandSetup");
    EXPECT_EQ(dialogs.setups, 1);
    EXPECT_TRUE(prompter->asked().empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(item(4)->isChecked());
    // Cancel closes the dialog without printing.
    click("CommandCancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialogs.prints, 0);
}

TEST_F(PrintItemDialogTest, PrintCommandOfTheMainWindowOpensTheDialog) {
    ProgramMainWindow window(*context);
    QAction* print = window.findChild<QAction*>(QStringLiteral("MnuPrint"));
    ASSERT_NE(print, nullptr);
    QString opened;
    bool isModal = false;
    // NextModal hands the next modal widget to this callback. Rejecting ends that widget's event
    // loop so trigger() returns; a modal widget that is not the print dialog is passed over.
    test::NextModal answer([&](QWidget* modal) {
        auto* shown = qobject_cast<PrintItemDialog*>(modal);
        if (shown != nullptr) {
            opened = shown->objectName();
            isModal = shown->isModal();
            shown->reject();
        }
    });
    print->trigger();
    EXPECT_EQ(opened, QStringLiteral("FrmPrint"));
    EXPECT_TRUE(isModal);
}

} // namespace
} // namespace kpt740
