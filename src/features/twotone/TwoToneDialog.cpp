/*
 * Runs the modal 2-Tone editor over a copy of the working configuration's TwoTone record. The
 * constructor lays out two tab pages, fills them through showRecord and connects the format list,
 * OK and Cancel. The grid model writes cell edits straight into m_copy.codes. OK reads the other
 * controls into m_copy, commits any open grid editor, writes the copy back to the workspace it was
 * given and revalidates signalling references. OpenTwoToneDialog runs the dialog inside the edit
 * history's applyDialog, on the workspace copy that call passes in.
 */
#include "features/twotone/TwoToneDialog.h"

#include "config/Configuration.h"
#include "core/StoredRecord.h"
#include "features/twotone/TwoToneGrid.h"
#include "features/twotone/TwoToneRules.h"
#include "features/twotone/TwoToneTextIds.h"
#include "ui/EditHistory.h"
#include "ui/FilteredLineEdit.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/UiContext.h"
#include "ui/WindowFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

// Language-text keys for the button and tab captions, read through text.option like the shared
// keys.
constexpr int kOkKey = 60024;
constexpr int kCancelKey = 60025;
constexpr int kCallsPageKey = 60043;
constexpr int kCodePageKey = 60044;
// The most characters each tone box accepts.
constexpr int kToneBoxLength = 6;
// Sizes in twips, turned into pixels for the grid through TwipsToPixels.
constexpr int kNumberColumnTwips = 500;
constexpr int kHeaderRowTwips = 500;
constexpr int kGridMinimumTwips = 5000;
// The number of entry rows the grid's minimum height leaves room for below its header.
constexpr int kVisibleRows = 12;

} // namespace

// m_model keeps a reference to m_copy.codes, and m_grid uses m_model and m_delegate. This only
// works because those members are declared, and so built, after m_copy and before m_grid.
TwoToneDialog::TwoToneDialog(DialogContext context, Prompter& /*prompter*/, QWidget* parent)
    : QDialog(parent), m_context(context), m_copy(context.workspace.working.TwoTone),
      m_tabs(new QTabWidget(this)), m_time4(new QComboBox), m_interval(new QComboBox),
      m_sideTone(new QCheckBox), m_format(new QComboBox), m_response(new QComboBox),
      m_model(new TwoToneEntryModel(m_copy.codes, this)),
      m_delegate(new TwoToneEntryDelegate(this)), m_grid(new TwoToneEntryView(m_model, m_delegate)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this)) {
    const LanguageText& text = context.text;
    const auto option = [&text](int key) { return QString::fromStdString(text.option(key)); };
    // Every row added through this helper is also recorded in m_shownRows, so shownControls lists
    // the rows in the order they were built.
    const auto addRow = [this](QFormLayout* form, const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption);
        form->addRow(label, control);
        m_shownRows.emplace_back(label, control);
    };
    setObjectName(QStringLiteral("Frm2Tone"));
    KeepOnScreen(this);
    setWindowTitle(option(kCaptionKey));
    m_tabs->setObjectName(QStringLiteral("TabStrip"));
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_ok->setText(option(kOkKey));
    m_cancel->setText(option(kCancelKey));

    // Page 1: timing, side tone and the entry grid.
    auto* callsPage = new QWidget;
    callsPage->setObjectName(QStringLiteral("PageCalls"));
    auto* callsForm = new QFormLayout;
    callsForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The list is built once and the same items are loaded into all three time lists.
    const QStringList timeItems = ListItems(TwoToneTimeList());
    for (std::size_t i = 0; i < m_timeLists.size(); ++i) {
        m_timeLists[i] = new QComboBox;
        // Object names run Time1List to Time3List from i + 1.
        m_timeLists[i]->setObjectName(QStringLiteral("Time%1List").arg(i + 1));
        m_timeLists[i]->addItems(timeItems);
        addRow(callsForm, option(kTimeKeys[i]), m_timeLists[i]);
    }
    m_time4->setObjectName(QStringLiteral("Time4List"));
    m_time4->addItems(ListItems(TwoToneTime4List()));
    addRow(callsForm, option(kTime4Key), m_time4);
    m_interval->setObjectName(QStringLiteral("IntervalList"));
    m_interval->addItems(ListItems(TwoToneIntervalList()));
    addRow(callsForm, option(kIntervalKey), m_interval);
    m_sideTone->setObjectName(QStringLiteral("SideTone"));
    m_sideTone->setText(option(kSideToneKey));
    // The check box shows its own caption, so its form row has an empty label and its shown row a
    // null label.
    callsForm->addRow(QString(), m_sideTone);
    m_shownRows.emplace_back(nullptr, m_sideTone);

    m_grid->setObjectName(QStringLiteral("EntryGrid"));
    m_model->setHeaders({option(kHeaderKeys[0]), option(kHeaderKeys[1]), option(kHeaderKeys[2]),
                         option(kHeaderKeys[3])});
    m_grid->setColumnWidth(0, TwipsToPixels(m_grid, kNumberColumnTwips));
    m_grid->horizontalHeader()->setMinimumHeight(TwipsToPixels(m_grid, kHeaderRowTwips));
    // The tone and name columns share the spare width; column 0 keeps the fixed width set above.
    for (int column = kTone1Column; column <= kNameColumn; ++column) {
        m_grid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // Minimum height is the header height plus twelve default row heights, so twelve entries show
    // without scrolling.
    m_grid->setMinimumHeight(TwipsToPixels(m_grid, kHeaderRowTwips) +
                             kVisibleRows * m_grid->verticalHeader()->defaultSectionSize());
    m_grid->setMinimumWidth(TwipsToPixels(m_grid, kGridMinimumTwips));
    auto* callsLayout = new QHBoxLayout(callsPage);
    auto* callsLeft = new QVBoxLayout;
    callsLeft->addLayout(callsForm);
    callsLeft->addStretch();
    callsLayout->addLayout(callsLeft);
    // Stretch factor 1 gives the grid any extra width the page has.
    callsLayout->addWidget(m_grid, 1);

    // Page 2: the own code and the four tones.
    auto* codePage = new QWidget;
    codePage->setObjectName(QStringLiteral("PageCode"));
    auto* codeForm = new QFormLayout(codePage);
    codeForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_format->setObjectName(QStringLiteral("FormatList"));
    m_format->addItems(ListItems(TwoToneFormatList()));
    addRow(codeForm, option(kFormatKey), m_format);
    m_response->setObjectName(QStringLiteral("ResponseList"));
    // The response items follow kResponseKeys in order, so a response position is an index into
    // that array.
    for (const int key : kResponseKeys) {
        m_response->addItem(option(key));
    }
    addRow(codeForm, option(kResponseKey), m_response);
    for (std::size_t i = 0; i < m_toneBoxes.size(); ++i) {
        auto* box = new FilteredLineEdit(ToneCharacters);
        box->setObjectName(QStringLiteral("Tone%1").arg(QLatin1Char(kToneBoxNames[i])));
        box->setLimit(kToneBoxLength);
        // On leaving a box, its text is replaced by ToneBoxTextOnLeave's form of it, so typed text
        // is normalised when focus moves away rather than on each key.
        connect(box, &FilteredLineEdit::focusLeft, this, [box] {
            box->setText(QString::fromStdString(ToneBoxTextOnLeave(box->text().toStdString())));
        });
        m_toneBoxes[i] = box;
        // The label is the tone's letter followed by the hertz text.
        addRow(codeForm, QString(QLatin1Char(kToneBoxNames[i])) + option(kHertzKey), box);
    }

    m_tabs->addTab(callsPage, option(kCallsPageKey));
    m_tabs->addTab(codePage, option(kCodePageKey));
    // This search has to come after the pages are added as tabs. Before that the pages have no
    // parent, so their combo boxes are not yet descendants of the dialog and would be missed.
    for (QComboBox* list : findChildren<QComboBox*>()) {
        MoveFocusOnEnter(list);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    LocaliseForm(this, text);
    // showRecord sets the format index before its signal is connected below, so the tone boxes are
    // enabled by its direct call to enableToneBoxes rather than through the signal.
    showRecord();
    m_timeLists[0]->setFocus();

    connect(m_format, &QComboBox::currentIndexChanged, this, &TwoToneDialog::enableToneBoxes);
    connect(m_ok, &QPushButton::clicked, this, &TwoToneDialog::commandOk);
    // Cancel only rejects. The grid's edits went to m_copy alone, so the workspace is left as it
    // was.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TwoToneDialog::~TwoToneDialog() {
    // The boxes lose the focus while the base class destroys them; by then this dialog is
    // gone, so their focus handlers must not run.
    for (FilteredLineEdit* box : findChildren<FilteredLineEdit*>()) {
        box->disconnect(this);
    }
}

void TwoToneDialog::showRecord() {
    // ShowTwoToneControls turns the record into list positions, the check state and the tone box
    // texts.
    const TwoToneControls controls = ShowTwoToneControls(m_copy);
    m_timeLists[0]->setCurrentIndex(controls.time1Position);
    m_timeLists[1]->setCurrentIndex(controls.time2Position);
    m_timeLists[2]->setCurrentIndex(controls.time3Position);
    m_time4->setCurrentIndex(controls.time4Position);
    m_interval->setCurrentIndex(controls.intervalPosition);
    m_format->setCurrentIndex(controls.formatPosition);
    m_response->setCurrentIndex(controls.responsePosition);
    m_sideTone->setChecked(controls.sideTone);
    for (std::size_t i = 0; i < m_toneBoxes.size(); ++i) {
        m_toneBoxes[i]->showText(QString::fromStdString(controls.toneBoxes[i]));
    }
    enableToneBoxes(controls.formatPosition);
    // Resets the grid from m_copy.codes.
    m_model->showAll();
}

void TwoToneDialog::enableToneBoxes(int formatPosition) {
    // A tone box is enabled only when it is the format's first or second tone; the other boxes are
    // disabled but keep their text.
    const TwoToneFormat& format = TwoToneFormatAt(formatPosition);
    for (std::size_t i = 0; i < m_toneBoxes.size(); ++i) {
        // The cast takes box i as the ToneBox value i, so m_toneBoxes must stay in the same order
        // as that enum.
        const auto box = static_cast<ToneBox>(i);
        m_toneBoxes[i]->setEnabled(box == format.firstTone || box == format.secondTone);
    }
}

void TwoToneDialog::commandOk() {
    TwoToneControls controls;
    controls.time1Position = m_timeLists[0]->currentIndex();
    controls.time2Position = m_timeLists[1]->currentIndex();
    controls.time3Position = m_timeLists[2]->currentIndex();
    controls.time4Position = m_time4->currentIndex();
    controls.intervalPosition = m_interval->currentIndex();
    controls.formatPosition = m_format->currentIndex();
    controls.responsePosition = m_response->currentIndex();
    controls.sideTone = m_sideTone->isChecked();
    for (std::size_t i = 0; i < m_toneBoxes.size(); ++i) {
        controls.toneBoxes[i] = m_toneBoxes[i]->text().toStdString();
    }
    // StoreTwoToneControls writes the control values into m_copy.
    StoreTwoToneControls(controls, m_copy);
    for (std::size_t i = 0; i < m_toneBoxes.size(); ++i) {
        // The boxes are refilled from `controls` after the store, so they show the tone texts as
        // they stand after it.
        m_toneBoxes[i]->setText(QString::fromStdString(controls.toneBoxes[i]));
    }
    // The open grid editor is committed into m_copy.codes before the copy is written back;
    // otherwise the cell being edited would not be saved.
    m_delegate->commitOpenEditor(m_model);
    Configuration& configuration = m_context.workspace.working;
    // The whole TwoTone record of the workspace copy is replaced, and references are revalidated
    // against the new record.
    configuration.TwoTone = m_copy;
    RevalidateSignallingRefs(configuration);
    accept();
}

bool OpenTwoToneDialog(QWidget* parent, UiContext& context, Prompter& prompter) {
    // The dialog edits the Workspace copy that applyDialog passes in. The lambda's result tells
    // applyDialog whether OK was pressed.
    return context.history().applyDialog({EditKind::EditTwoTone}, [&](Workspace& copy) {
        TwoToneDialog dialog(DialogContext{context.text, copy}, prompter, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

} // namespace kpt740
