/*
 * Lets the user edit the communication book in a grid backed by m_book, a copy of the workspace's
 * book. The constructor builds the grid and buttons, fills m_book through GetBookData and shows
 * it. Import and Export read or write a .cb file, and OK commits any open cell editor before
 * SetBookData copies m_book back. Cancel only rejects, so SetBookData is never called.
 * OpenCommBookDialog runs the dialog on a workspace copy inside the edit history's applyDialog and
 * returns whether it was accepted.
 */
#include "features/commbook/CommBookDialog.h"

#include "features/commbook/BookFile.h"
#include "features/commbook/CommBookGrid.h"
#include "ui/BuiltInTexts.h"
#include "ui/EditHistory.h"
#include "ui/FileErrorText.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/RepairReport.h"
#include "ui/UiContext.h"
#include "ui/WindowFit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

constexpr int kCaptionText = 1800;
constexpr int kNameHeaderText = 1801;
constexpr int kImportText = 1802;
constexpr int kExportText = 1803;
constexpr int kNumberHeaderText = 3007;
// Column widths are in twips and are turned into pixels for the grid's screen.
constexpr std::array<int, CommBookModel::kColumns> kColumnTwips{500, 1000, 1500};

// The grid's minimum height fits the header plus this many rows.
constexpr int kVisibleRows = 12;

const QString kBookFilter = QStringLiteral("Communication Book (*.cb)");
const QString kBookSuffix = QStringLiteral("cb");

} // namespace

CommBookDialog::CommBookDialog(DialogContext context, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_context(context), m_prompter(prompter),
      m_model(new CommBookModel(m_book, this)), m_delegate(new CommBookDelegate(this)),
      m_grid(new QTableView(this)), m_import(new QPushButton(this)),
      m_export(new QPushButton(this)), m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)) {
    const LanguageText& text = context.text;
    setObjectName(QStringLiteral("FrmCommuBook"));
    KeepOnScreen(this);
    SetTextId(this, kCaptionText);
    m_grid->setObjectName(QStringLiteral("BookGrid"));
    m_import->setObjectName(QStringLiteral("CommandImport"));
    SetTextId(m_import, kImportText);
    m_export->setObjectName(QStringLiteral("CommandExport"));
    SetTextId(m_export, kExportText);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));

    m_model->setHeaders({OtherText(text, kNumberHeaderText), BuiltIn(text, builtin::kCallIdHeading),
                         OtherText(text, kNameHeaderText)});
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger opens an editor directly, so typing in a cell starts editing it.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setTabKeyNavigation(true);
    for (int column = 0; column < CommBookModel::kColumns; ++column) {
        m_grid->setColumnWidth(
            column, TwipsToPixels(m_grid, kColumnTwips[static_cast<std::size_t>(column)]));
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The delegate reports the cell whose editor opened, and it is kept in m_curRow and m_curCol.
    connect(m_delegate, &CommBookDelegate::editorShown, this, [this](int row, int column) {
        m_curRow = row;
        m_curCol = column;
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_import);
    buttons->addWidget(m_export);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    const int gridWidth =
        TwipsToPixels(m_grid, kColumnTwips[0] + kColumnTwips[1] + kColumnTwips[2]);
    // The minimum width adds the vertical scroll bar and the frame on both sides to the three
    // column widths, so all columns fit beside the bar.
    m_grid->setMinimumWidth(gridWidth + m_grid->verticalScrollBar()->sizeHint().width() +
                            2 * m_grid->frameWidth());

    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             kVisibleRows * m_grid->verticalHeader()->defaultSectionSize());

    LocaliseForm(this, text);
    SetOkCancelCaptions(m_ok, m_cancel, text);
    // GetBookData must run first, because the model shows m_book.
    GetBookData();
    ShowBookData();

    connect(m_import, &QPushButton::clicked, this, &CommBookDialog::commandImport);
    connect(m_export, &QPushButton::clicked, this, &CommBookDialog::commandExport);
    connect(m_ok, &QPushButton::clicked, this, &CommBookDialog::commandOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CommBookDialog::GetBookData() {
    m_book = m_context.workspace.working.Book;
}

void CommBookDialog::SetBookData() {
    m_context.workspace.working.Book = m_book;
}

void CommBookDialog::ShowBookData() {
    m_model->showAll();
}

bool CommBookDialog::FreLoadBookFile() {
    // Reading into a copy leaves m_book unchanged if the read fails or the user declines the
    // repairs.
    CommBook read = m_book;
    if (const FileStatus status = ReadBookFile(m_context.workspace.BookFileName, read); !status) {
        m_prompter.tell(this, FileErrorText(m_context.text, status));
        return false;
    }
    // A call ID that is not a number would silently empty the contact at the next write: the
    // user hears of each one and may keep the book as it was instead.
    if (!ConfirmFileRepairs(this, m_context.text, m_prompter, RepairCommBook(read))) {
        return false;
    }
    m_book = read;
    ShowBookData();
    return true;
}

bool CommBookDialog::FreSaveBookFile() {
    // The open editor is committed first so the file holds what the cell shows.
    commitEditedCell();
    if (const FileStatus status =
            WriteBookFile(m_context.workspace.BookFileName, m_book, m_context.workspace.writeHooks);
        !status) {
        m_prompter.tell(this, FileErrorText(m_context.text, status));
        return false;
    }
    return true;
}

void CommBookDialog::commitEditedCell() {
    m_delegate->commitOpenEditor(m_model);
}

void CommBookDialog::commandImport() {
    FileRequest request;
    request.save = false;
    request.title = OtherText(m_context.text, kImportText);
    // The file dialog starts from the current book file name.
    request.directory = QString::fromStdString(m_context.workspace.BookFileName);
    request.filter = kBookFilter;
    request.defaultSuffix = kBookSuffix;
    const QString path = m_prompter.fileName(this, request);
    if (path.isEmpty()) {
        return;
    }
    // The chosen path becomes the workspace's book file name before the load, so it stays even if
    // the load fails.
    m_context.workspace.BookFileName = path.toStdString();
    FreLoadBookFile();
}

void CommBookDialog::commandExport() {
    // The cell being edited goes into the file; read it before the file dialog takes focus.
    commitEditedCell();
    FileRequest request;
    request.save = true;
    request.title = OtherText(m_context.text, kExportText);
    request.directory = QString::fromStdString(m_context.workspace.BookFileName);
    request.filter = kBookFilter;
    request.defaultSuffix = kBookSuffix;
    const QString path = m_prompter.fileName(this, request);
    if (path.isEmpty()) {
        return;
    }
    m_context.workspace.BookFileName = path.toStdString();
    FreSaveBookFile();
}

void CommBookDialog::commandOk() {
    // Without this commit, text still in an open editor would not reach m_book before it is copied
    // back.
    commitEditedCell();
    SetBookData();
    accept();
}

bool OpenCommBookDialog(QWidget* parent, UiContext& context, Prompter& prompter) {
    // The dialog edits only the copy applyDialog gives it, and the lambda's return reports whether
    // OK closed it.
    return context.history().applyDialog({EditKind::EditBook}, [&](Workspace& copy) {
        CommBookDialog dialog(DialogContext{context.text, copy}, prompter, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

} // namespace kpt740
