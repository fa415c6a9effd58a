/*
 * Edits the five-tone settings in a modal dialog that works on a copy of the workspace's settings
 * (m_work) until OK. The constructor builds the controls, fills the lists, sizes the fields and
 * runs showStep, which copies m_work into the controls; saveStep copies them back. The info code
 * is the exception: one set of boxes shows one code at a time, and infoNumberChosen stores it
 * before switching. OK stores every box, runs the info-code and encoder checks, and only then
 * writes the copy into the configuration and repoints the dependent alert setting.
 * OpenFiveToneDialog runs the dialog inside an edit-history step on a workspace copy.
 */
#include "features/fivetone/FiveToneDialog.h"

#include "config/Configuration.h"
#include "features/alert/AlertRules.h"
#include "features/fivetone/FiveToneCallComposer.h"
#include "features/fivetone/FiveToneCodeStrings.h"
#include "features/fivetone/FiveToneCodec.h"
#include "features/fivetone/FiveToneStandards.h"
#include "features/fivetone/FiveToneTextBox.h"
#include "ui/BuiltInTexts.h"
#include "ui/EditHistory.h"
#include "ui/EncoderChecks.h"
#include "ui/FormSizing.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/UiContext.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

// Character limits of the boxes; kOwnIdLength is also the length that ownIdLeft and commandOk
// require.
constexpr int kOwnIdLength = 5;
constexpr int kInfoDigitsLength = 12;
constexpr int kInfoNameLength = 7;
constexpr int kPttIdCodeLength = static_cast<int>(kFiveTonePttIdMaxDigits);
constexpr int kListCodeLength = 40;
// Text IDs of the decode function and response items; an item's position in its array is its list
// index.
constexpr std::array<int, kFiveToneDecodeFunctionCount> kFunctionIds = {60098, 60075, 60074, 60069,
                                                                        60093, 60082, 60099};
constexpr std::array<int, kFiveToneDecodeResponseCount> kResponseIds = {60057, 60058, 60059};
constexpr int kCaptionId = 60052;
constexpr int kOkId = 60024;
constexpr int kCancelId = 60025;
constexpr int kSpecialCallId = 60062;
constexpr int kNoneId = 1755;          // OTHER
constexpr int kStandardLabelId = 3004; // OTHER
constexpr int kInfoFrameId = 3005;     // OTHER
// Layout gaps and sizes in twips, passed to TwipsToPixels for the dialog.
constexpr int kLabelGapTwips = 100;
constexpr int kColumnGapTwips = 200;
constexpr int kReferenceMinimumTwips = 1800;
constexpr int kCodeListMinimumRows = 4;

// Codes, IDs and names are single bytes: a box shows each as its Latin-1 character and gives
// it back unchanged.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Bytes(const QString& text) {
    // The inverse of Latin1, so text shown through it comes back as the same bytes.
    return text.toLatin1().toStdString();
}

QString Q(std::string_view text) {
    // Used for texts built by the five-tone helpers, taken as UTF-8.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Fill(QComboBox* list, const std::vector<std::string>& items) {
    // Signals are blocked while the list is cleared and refilled, so handlers tied to
    // currentIndexChanged (info number, pause digit) do not run on the index moves this causes.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto& item : items) {
        list->addItem(QString::fromStdString(item));
    }
}

QComboBox* List(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    // Long lists (up to 256 items) stay usable.
    list->setMaxVisibleItems(20);
    return list;
}

QLabel* Label(QWidget* parent, const QString& text, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void Select(QComboBox* list, int index) {
    const QSignalBlocker blocker(list);
    // An index outside the list, such as the -1 that findText gives on a miss, selects the first
    // item; signals are blocked, so no handler runs.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

// A form grid: labels right of the label column, 100 twips before their fields.
QGridLayout* Grid(const QWidget* owner) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(TwipsToPixels(owner, kLabelGapTwips));
    return grid;
}

} // namespace

FiveToneDialog::FiveToneDialog(DialogContext context, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_context(context), m_prompter(prompter) {
    setObjectName(QStringLiteral("Frm5Tone"));
    // Loading step 1 and 2: state reset, captions and language-dependent items.
    m_curInfoCodeId = 0;
    m_loaded = false;
    // A copy: edits reach the workspace only in commandOk.
    m_work = context.workspace.working.FiveTone;
    buildControls();
    // Step 3: the numeric lists; step 4: the code list; step 5: the show step.
    fillLists();
    sizeFields();
    showStep();
    m_loaded = true;
}

void FiveToneDialog::sizeFields() {
    // The lists of a form column share one width, that of their longest item; the boxes are
    // as wide as the codes they hold.
    ShareWidth({m_standard, m_decodeResponse, m_toneDuration, m_intervalA, m_intervalC});
    ShareWidth(
        {m_intervalB, m_optionD, m_firstDigitDelay, m_pauseDigit, m_pauseTime, m_decodeTime});
    ShareWidth({m_infoNumber, m_decodeFunction, m_infoResponse});
    ShareWidth({m_pttStandard[0], m_pttDuration[0], m_pttStandard[1], m_pttDuration[1]});
    SizeToCharacters(m_ownId, kOwnIdLength);
    SizeToCharacters(m_infoDigits, kInfoDigitsLength);
    // The name box is measured in 'W' characters.
    SizeToCharacters(m_infoName, kInfoNameLength, QLatin1Char('W'));
}

const LanguageText& FiveToneDialog::text() const {
    return m_context.text;
}

QString FiveToneDialog::option(int id) const {
    return QString::fromStdString(m_context.text.option(id));
}

QString FiveToneDialog::other(int id) const {
    return OtherText(m_context.text, id);
}

void FiveToneDialog::buildControls() {
    setWindowTitle(option(kCaptionId));

    m_ownId = new FiveToneTextBox(&FiveToneOwnIdKey, kOwnIdLength, this);
    m_ownId->setObjectName(QStringLiteral("OwnIdBox"));
    m_standard = List(this, "StandardList");
    m_decodeResponse = List(this, "DecodeResponseList");
    m_toneDuration = List(this, "ToneDurationList");
    m_intervalA = List(this, "IntervalAList");
    m_intervalC = List(this, "IntervalCList");
    m_intervalB = List(this, "IntervalBList");
    m_optionD = List(this, "OptionDList");
    m_firstDigitDelay = List(this, "FirstDigitDelayList");
    m_pauseTime = List(this, "PauseTimeList");
    m_pauseDigit = List(this, "PauseDigitList");
    m_decodeTime = List(this, "DecodeTimeList");
    m_sideTone = new QCheckBox(option(60312), this);
    m_sideTone->setObjectName(QStringLiteral("SideToneCheck"));

    // The system panel is one form of two label-and-list columns.
    auto* system = new QGroupBox(this);
    system->setObjectName(QStringLiteral("SystemFrame"));
    auto* systemGrid = Grid(this);
    // Column c of the form uses grid column 2c for the label and 2c+1 for the field. The
    // right-hand labels therefore land in grid column 2, which also gets the column gap as its
    // minimum width, and column 4 takes the spare room.
    const auto systemRow = [&](int row, int column, QLabel* label, QWidget* field,
                               Qt::Alignment alignment = {}) {
        systemGrid->addWidget(label, row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
        systemGrid->addWidget(field, row, column * 2 + 1, alignment);
    };
    systemRow(0, 0, Label(this, option(60072), "OwnIdLabel"), m_ownId,
              Qt::AlignLeft | Qt::AlignVCenter);
    systemRow(1, 0, Label(this, other(kStandardLabelId), "StandardLabel"), m_standard);
    systemRow(2, 0, Label(this, option(60070), "DecodeResponseLabel"), m_decodeResponse);
    systemRow(3, 0, Label(this, option(60071), "ToneDurationLabel"), m_toneDuration);
    systemRow(4, 0, Label(this, option(60081), "IntervalALabel"), m_intervalA);
    systemRow(5, 0, Label(this, option(60307), "IntervalCLabel"), m_intervalC);
    systemRow(0, 1, Label(this, option(60308), "IntervalBLabel"), m_intervalB);
    systemRow(1, 1, Label(this, option(60309), "OptionDLabel"), m_optionD);
    systemRow(2, 1, Label(this, option(60310), "FirstDigitDelayLabel"), m_firstDigitDelay);
    systemRow(3, 1, Label(this, option(60314), "PauseDigitLabel"), m_pauseDigit);
    systemRow(4, 1, Label(this, option(60311), "PauseTimeLabel"), m_pauseTime);
    systemRow(5, 1, Label(this, option(60315), "DecodeTimeLabel"), m_decodeTime);
    // The side-tone check has no label and sits under the right-hand fields.
    systemGrid->addWidget(m_sideTone, 6, 3);
    systemGrid->setColumnMinimumWidth(2, TwipsToPixels(this, kColumnGapTwips));
    systemGrid->setColumnStretch(4, 1);
    system->setLayout(systemGrid);

    m_infoFrame = new QGroupBox(this);
    m_infoFrame->setObjectName(QStringLiteral("InfoCodeFrame"));
    m_infoNumber = List(m_infoFrame, "InfoNumberList");
    m_decodeFunction = List(m_infoFrame, "DecodeFunctionList");
    m_infoResponse = List(m_infoFrame, "InfoResponseList");
    m_infoDigits = new FiveToneTextBox(&FiveToneHexDigitKey, kInfoDigitsLength, m_infoFrame);
    m_infoDigits->setObjectName(QStringLiteral("InfoDigitsBox"));
    m_infoName = new FiveToneTextBox(&FiveToneAnyAsciiKey, kInfoNameLength, m_infoFrame);
    m_infoName->setObjectName(QStringLiteral("InfoNameBox"));
    auto* info = Grid(this);
    const auto infoRow = [info](int row, QLabel* label, QWidget* field) {
        info->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        info->addWidget(field, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    };
    infoRow(0, Label(m_infoFrame, option(60095), "InfoNumberLabel"), m_infoNumber);
    infoRow(1, Label(m_infoFrame, option(60096), "DecodeFunctionLabel"), m_decodeFunction);
    infoRow(2, Label(m_infoFrame, option(60070), "InfoResponseLabel"), m_infoResponse);
    infoRow(3, Label(m_infoFrame, option(60097), "InfoDigitsLabel"), m_infoDigits);
    infoRow(4, Label(m_infoFrame, option(60306), "InfoNameLabel"), m_infoName);
    info->setColumnStretch(2, 1);
    info->setRowStretch(5, 1);
    m_infoFrame->setLayout(info);

    auto* pttLayout = new QHBoxLayout;
    // Index 0 is the begin code and 1 the end code throughout; the standard and duration lists
    // have no labels, and only the code row has one.
    const std::array<const char*, 2> prefixes = {"PttIdBegin", "PttIdEnd"};
    const std::array<int, 2> frameIds = {60302, 60303};
    for (std::size_t p = 0; p < 2; ++p) {
        const QString prefix = QString::fromLatin1(prefixes[p]);
        m_pttFrame[p] = new QGroupBox(option(frameIds[p]), this);
        m_pttFrame[p]->setObjectName(prefix + QStringLiteral("Frame"));
        m_pttStandard[p] = List(m_pttFrame[p], "");
        m_pttStandard[p]->setObjectName(prefix + QStringLiteral("Standard"));
        m_pttDuration[p] = List(m_pttFrame[p], "");
        m_pttDuration[p]->setObjectName(prefix + QStringLiteral("Duration"));
        m_pttCode[p] = new FiveToneTextBox(&FiveToneHexDigitKey, kPttIdCodeLength, m_pttFrame[p]);
        m_pttCode[p]->setObjectName(prefix + QStringLiteral("Code"));
        m_pttSpecialCall[p] = new QPushButton(option(kSpecialCallId), m_pttFrame[p]);
        m_pttSpecialCall[p]->setObjectName(prefix + QStringLiteral("SpecialCall"));
        // Not auto-default, so Enter in a box does not press the button.
        m_pttSpecialCall[p]->setAutoDefault(false);
        auto* form = Grid(this);
        form->addWidget(m_pttStandard[p], 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
        form->addWidget(m_pttDuration[p], 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
        form->addWidget(Label(m_pttFrame[p], option(60079), ""), 2, 0,
                        Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(m_pttCode[p], 2, 1);
        form->addWidget(m_pttSpecialCall[p], 3, 1, Qt::AlignLeft | Qt::AlignVCenter);
        form->setColumnStretch(1, 1);
        form->setRowStretch(4, 1);
        m_pttFrame[p]->setLayout(form);
        pttLayout->addWidget(m_pttFrame[p]);
    }

    m_reference = new QPlainTextEdit(this);
    m_reference->setObjectName(QStringLiteral("ReferenceText"));
    m_reference->setReadOnly(true);
    m_reference->setMinimumWidth(TwipsToPixels(this, kReferenceMinimumTwips));

    QStringList headers;
    for (const int id : {60053, 60062, 60079, 60061, 60080, 60305}) {
        headers << option(id);
    }
    // The model is handed m_work, and the lambda gives it the own ID as currently typed in its box
    // rather than the stored one.
    m_codeModel = new FiveToneCodeListModel(
        m_work, [this] { return ownIdText().toStdString(); },
        FiveToneRowTexts{m_context.text.option(60073), m_context.text.option(60084)}, headers,
        this);
    m_codeView = new FiveToneCodeListView(this);
    m_codeView->setObjectName(QStringLiteral("CodeList"));
    m_codeView->setCodeModel(m_codeModel);
    // A few rows at least: on a low screen the panels above scroll before the list gets
    // shorter than that.
    m_codeView->setMinimumHeight(m_codeView->horizontalHeader()->height() +
                                 kCodeListMinimumRows *
                                     m_codeView->verticalHeader()->defaultSectionSize() +
                                 2 * m_codeView->frameWidth());
    m_codeSpecialCall = new QPushButton(option(kSpecialCallId), this);
    m_codeSpecialCall->setObjectName(QStringLiteral("CodeListSpecialCall"));
    m_codeSpecialCall->setAutoDefault(false);

    m_ok = new QPushButton(option(kOkId), this);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(option(kCancelId), this);
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_cancel->setAutoDefault(false);

    auto* upper = new QGridLayout;
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(system, 0, 0, 1, 2);
    upper->addWidget(m_reference, 0, 2, 2, 1);
    upper->addWidget(m_infoFrame, 1, 0);
    upper->addLayout(pttLayout, 1, 1);
    upper->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_codeSpecialCall);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // The panels scroll when the screen is low; the divider gives the room between them and
    // the code list to whichever the user needs.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("PanelsAndCodeList"));
    split->setChildrenCollapsible(false);
    split->addWidget(ScrollingBody(upper, this));
    split->addWidget(m_codeView);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    KeepOnScreen(this);

    // The standard, decode-function and PTT-ID standard lists react on activated, which fires only
    // on a user's choice, so selections made by showStep do not reset a duration. The pause-digit
    // and info-number lists react on currentIndexChanged, so setCurrentIndex from code also runs
    // their handlers.
    connect(m_ownId, &FiveToneTextBox::left, this, &FiveToneDialog::ownIdLeft);
    connect(m_standard, &QComboBox::activated, this, &FiveToneDialog::systemStandardChosen);
    connect(m_pauseDigit, &QComboBox::currentIndexChanged, this, &FiveToneDialog::pauseDigitChosen);
    connect(m_infoNumber, &QComboBox::currentIndexChanged, this, &FiveToneDialog::infoNumberChosen);
    connect(m_decodeFunction, &QComboBox::activated, this, &FiveToneDialog::decodeFunctionChosen);
    for (int p = 0; p < 2; ++p) {
        // Targets are p + 1; pttIdCodeBox and pttIdStandardChosen map kFiveToneSpecialCallEnd to
        // index 1 and any other target to index 0.
        const int target = p + 1;
        connect(m_pttStandard[static_cast<std::size_t>(p)], &QComboBox::activated, this,
                [this, target](int standard) { pttIdStandardChosen(target, standard); });
        connect(m_pttCode[static_cast<std::size_t>(p)], &FiveToneTextBox::left, this,
                [this, target] { pttIdCodeLeft(target); });
        connect(m_pttSpecialCall[static_cast<std::size_t>(p)], &QPushButton::clicked, this,
                [this, target] { openSpecialCall(target); });
    }
    connect(m_codeSpecialCall, &QPushButton::clicked, this,
            [this] { openSpecialCall(kFiveToneSpecialCallList); });
    connect(m_codeView->codeDelegate(), &FiveToneCodeDelegate::standardChosen, this,
            &FiveToneDialog::codeStandardChosen);
    connect(m_codeView, &QAbstractItemView::doubleClicked, this,
            &FiveToneDialog::codeListDoubleClicked);
    connect(m_ok, &QPushButton::clicked, this, &FiveToneDialog::commandOk);
    // Cancel only rejects, so m_work is dropped and nothing reaches the workspace.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FiveToneDialog::fillLists() {
    std::vector<std::string> standards;
    for (const std::string_view name : FiveToneStandardNames()) {
        standards.emplace_back(name);
    }
    std::vector<std::string> durations;
    for (const std::string_view item : FiveToneDurationItems()) {
        durations.emplace_back(item);
    }
    std::vector<std::string> responses;
    for (const int id : kResponseIds) {
        responses.push_back(m_context.text.option(id));
    }
    std::vector<std::string> functions;
    for (const int id : kFunctionIds) {
        functions.push_back(m_context.text.option(id));
    }
    const std::string none = m_context.text.other(kNoneId);
    Fill(m_standard, standards);
    Fill(m_decodeResponse, responses);
    Fill(m_decodeFunction, functions);
    Fill(m_infoResponse, responses);
    // The selected index plus one is the number of the info code shown.
    Fill(m_infoNumber, {"1", "2", "3", "4", "5", "6", "7", "8"});
    for (std::size_t p = 0; p < 2; ++p) {
        Fill(m_pttStandard[p], standards);
        Fill(m_pttDuration[p], durations);
    }
    Fill(m_toneDuration, durations);
    Fill(m_intervalC, FiveToneIntervalCItems());
    const std::vector<std::string> intervals = FiveToneIntervalItems();
    Fill(m_intervalA, intervals);
    Fill(m_intervalB, intervals);
    Fill(m_firstDigitDelay, intervals);
    Fill(m_pauseTime, FiveTonePauseTimeItems());
    Fill(m_optionD, FiveToneOptionDItems(none));
    Fill(m_pauseDigit, FiveTonePauseDigitItems(none));
    Fill(m_decodeTime, FiveToneDecodeTimeItems());
}

QString FiveToneDialog::ownIdText() const {
    return m_ownId->text();
}

FiveToneTextBox& FiveToneDialog::pttIdCodeBox(int target) {
    return *m_pttCode[target == kFiveToneSpecialCallEnd ? 1 : 0];
}

void FiveToneDialog::showStep() {
    {
        // The box's signals are blocked while its text is replaced.
        const QSignalBlocker blocker(m_ownId);
        m_ownId->showText(Latin1(m_work.ownId.value()));
    }
    // ShowFiveToneSystem turns the stored values into list indices; the decode time comes from the
    // workspace, not from m_work.
    const FiveToneSystemSelection shown =
        ShowFiveToneSystem(m_work, m_context.workspace.working.decodeTime);
    Select(m_standard, shown.standard);
    Select(m_decodeResponse, shown.decodeResponse);
    Select(m_toneDuration, shown.toneDuration);
    Select(m_intervalA, shown.intervalA);
    Select(m_intervalB, shown.intervalB);
    Select(m_firstDigitDelay, shown.firstDigitDelay);
    Select(m_pauseTime, shown.pauseTime);
    Select(m_intervalC, shown.intervalC);
    Select(m_optionD, shown.optionD);
    Select(m_pauseDigit, shown.pauseDigit);
    Select(m_decodeTime, shown.decodeTime);
    // Set here because Select blocks the signal that pauseDigitChosen listens to.
    m_pauseTime->setEnabled(shown.pauseTimeEnabled());
    m_sideTone->setChecked(shown.sideTone);

    // The first info code is shown (the code shown so far is stored first).
    if (m_infoNumber->currentIndex() == 0) {
        // setCurrentIndex emits nothing when the index is already 0, so the handler is called
        // directly.
        infoNumberChosen(0);
    } else {
        m_infoNumber->setCurrentIndex(0);
    }

    m_codeModel->showRows();

    for (std::size_t p = 0; p < 2; ++p) {
        FiveToneCode& code = p == 0 ? m_work.pttIdBegin : m_work.pttIdEnd;
        const PttIdView view = ShowPttId(code);
        m_pttCode[p]->showText(Latin1(view.code));
        Select(m_pttStandard[p], view.standard);
        Select(m_pttDuration[p], view.duration);
    }
    // The reference text follows the system standard, not a PTT-ID one.
    showReference(m_standard->currentIndex());
}

void FiveToneDialog::saveStep() {
    const std::string ownId = ownIdText().toStdString();
    m_work.ownId = ownId;
    // The length is the text's size, so an ID shorter than five characters is stored with a
    // shorter length; the shown info code is not stored here, but by infoNumberChosen and
    // commandOk.
    m_work.ownIdLength = static_cast<std::uint8_t>(ownId.size());
    FiveToneSystemSelection selection;
    selection.standard = m_standard->currentIndex();
    selection.decodeResponse = m_decodeResponse->currentIndex();
    selection.toneDuration = m_toneDuration->currentIndex();
    selection.intervalA = m_intervalA->currentIndex();
    selection.intervalC = m_intervalC->currentIndex();
    selection.intervalB = m_intervalB->currentIndex();
    selection.optionD = m_optionD->currentIndex();
    selection.firstDigitDelay = m_firstDigitDelay->currentIndex();
    selection.pauseDigit = m_pauseDigit->currentIndex();
    selection.pauseTime = m_pauseTime->currentIndex();
    selection.decodeTime = m_decodeTime->currentIndex();
    selection.sideTone = m_sideTone->isChecked();
    SaveFiveToneSystem(selection, m_work, m_context.workspace.working.decodeTime);
    for (std::size_t p = 0; p < 2; ++p) {
        PttIdView view;
        view.code = Bytes(m_pttCode[p]->text());
        view.standard = m_pttStandard[p]->currentIndex();
        view.duration = m_pttDuration[p]->currentIndex();
        SavePttId(view, ownId, p == 0 ? m_work.pttIdBegin : m_work.pttIdEnd);
    }
    m_codeModel->saveRows();
}

void FiveToneDialog::showReference(int standard) {
    const std::string frequency = m_context.text.option(60085);
    const std::string duration = m_context.text.option(60086);
    const std::string letterA = m_context.text.option(60087);
    const std::string letterE = m_context.text.option(60088);
    QString reference =
        Q(FiveToneReferenceText(FiveToneStandardName(standard),
                                FiveToneReferenceLabels{frequency, duration, letterA, letterE}));
    // The text box keeps lines by LF alone.
    reference.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text is built by FiveToneReferenceText for the named standard, with labels taken from
    // the language.
    m_reference->setPlainText(reference);
}

void FiveToneDialog::systemStandardChosen(int standard) {
    showReference(standard);
    // If the standard's default duration text is not in the duration list, findText gives -1 and
    // Select falls back to the first duration.
    if (const auto duration = FiveToneDefaultDurationText(FiveToneStandardName(standard))) {
        Select(m_toneDuration, m_toneDuration->findText(QString::fromStdString(*duration)));
    }
}

void FiveToneDialog::pttIdStandardChosen(int target, int standard) {
    QComboBox* duration = m_pttDuration[target == kFiveToneSpecialCallEnd ? 1 : 0];
    if (const auto text = FiveToneDefaultDurationText(FiveToneStandardName(standard))) {
        Select(duration, duration->findText(QString::fromStdString(*text)));
    }
    showReference(standard);
}

void FiveToneDialog::pauseDigitChosen(int item) {
    // Pause time is usable only when a pause digit other than the first item is chosen.
    m_pauseTime->setEnabled(item > 0);
}

void FiveToneDialog::infoNumberChosen(int item) {
    // The boxes are stored back into the code they were showing before they are refilled; choosing
    // item 2 then shows info code 3 and titles the frame with the number 3.
    if (m_curInfoCodeId > 0) {
        saveInfoCode(m_curInfoCodeId);
    }
    m_curInfoCodeId = item + 1;
    m_infoFrame->setTitle(other(kInfoFrameId) + QString::number(m_curInfoCodeId));
    showInfoCode();
}

void FiveToneDialog::saveInfoCode(int rID) {
    // A number outside 1 to kFiveToneInfoCodeCount stores nothing.
    if (rID < 1 || rID > static_cast<int>(kFiveToneInfoCodeCount)) {
        return;
    }
    InfoCodeView view;
    view.function = m_decodeFunction->currentIndex();
    view.response = m_infoResponse->currentIndex();
    view.digits = Bytes(m_infoDigits->text());
    view.name = Bytes(m_infoName->text());
    SaveInfoCode(view, m_work.infoCodes[static_cast<std::size_t>(rID - 1)]);
}

void FiveToneDialog::showInfoCode() {
    if (m_curInfoCodeId < 1) {
        return;
    }
    const InfoCodeView view =
        ShowInfoCode(m_work.infoCodes[static_cast<std::size_t>(m_curInfoCodeId - 1)],
                     m_infoResponse->currentIndex());
    Select(m_decodeFunction, view.function);
    // Applying the function rule refills the response list, so the response is selected only after
    // it.
    applyFunctionRule(view.rule);
    Select(m_infoResponse, view.response);
    m_infoDigits->showText(Latin1(view.digits));
    m_infoName->showText(Latin1(view.name));
}

void FiveToneDialog::decodeFunctionChosen(int function) {
    // The rule comes from the chosen function and the current response index, and is applied the
    // same way as for a shown code.
    applyFunctionRule(ApplyDecodeFunction(function, m_infoResponse->currentIndex()));
}

void FiveToneDialog::applyFunctionRule(const InfoFunctionRule& rule) {
    std::vector<std::string> responses;
    // Refills the response list with the first rule.responseItems response texts, which must not
    // exceed the three in kResponseIds, then selects rule.response (or the first item if it is out
    // of range).
    for (int i = 0; i < rule.responseItems; ++i) {
        responses.push_back(m_context.text.option(kResponseIds[static_cast<std::size_t>(i)]));
    }
    Fill(m_infoResponse, responses);
    Select(m_infoResponse, rule.response);
    m_infoResponse->setEnabled(rule.responseEnabled);
    m_infoName->setEnabled(rule.nameEnabled);
    if (!rule.nameEnabled) {
        // Emptying a disabled name box means saveInfoCode stores no name for that code.
        m_infoName->clear();
    }
}

void FiveToneDialog::pttIdCodeLeft(int target) {
    // Once the dialog is closing nothing is done; otherwise NormalizeCode rewrites the code
    // against the own ID as currently typed.
    if (m_closing) {
        return;
    }
    FiveToneTextBox& box = pttIdCodeBox(target);
    box.setText(Q(NormalizeCode(box.text().toStdString(), ownIdText().toStdString())));
}

void FiveToneDialog::codeStandardChosen(int row, int standard) {
    // Nothing happens unless the view reports an edit row of 1 or more; the default duration goes
    // into that row's duration cell rather than into a list.
    if (m_codeView->editRow() < 1) {
        return;
    }
    showReference(standard);
    if (const auto duration = FiveToneDefaultDurationText(FiveToneStandardName(standard))) {
        m_codeModel->setDurationCell(row, QString::fromStdString(*duration));
    }
}

void FiveToneDialog::codeListDoubleClicked(const QModelIndex& index) {
    // Only after loading, on the code column of a row whose kind is not empty; after an OK answer
    // the row's special call is reset and the cell editor is reopened on it.
    if (!m_loaded || !index.isValid() || index.column() != kFiveToneCodeColumn ||
        m_codeModel->row(index.row()).kind.empty()) {
        return;
    }
    const PromptAnswer answer =
        m_prompter.question(this, QStringLiteral("Reset Special Call of this channel,OK or Not?"),
                            PromptButtons::OkCancel, MessageIcon::Question);
    if (answer != PromptAnswer::Ok) {
        return;
    }
    m_codeModel->resetSpecialCall(index.row());
    m_codeView->enterCell(index);
}

bool FiveToneDialog::leavingForCancel() const {
    // True once closing has begun or while the Cancel button has the focus.
    return m_closing || QApplication::focusWidget() == m_cancel;
}

void FiveToneDialog::done(int result) {
    // Set before closing so that box-leaving handlers which fire during the close return early.
    m_closing = true;
    QDialog::done(result);
}

void FiveToneDialog::tellOption(int id) {
    m_prompter.tell(this, option(id), MessageIcon::Warning);
}

void FiveToneDialog::tellOwnIdTooShort() {
    m_prompter.tell(this, QString::fromStdString(m_context.text.msg("900C")), MessageIcon::Warning);
}

void FiveToneDialog::ownIdLeft() {
    // Cancel drops everything; asking for an ID on the way there would only be in the way.
    if (leavingForCancel()) {
        return;
    }
    // A short ID shows the message and keeps the focus in its box; a full one is applied to the
    // codes.
    if (m_ownId->text().size() < kOwnIdLength) {
        tellOwnIdTooShort();
        m_ownId->setFocus();
        return;
    }
    acceptOwnId();
}

void FiveToneDialog::acceptOwnId() {
    // The previous ID is taken before m_work changes, since ApplyNewOwnId gets both the old and
    // the new ID.
    const std::string previous = m_work.ownId.value();
    const std::string newId = ownIdText().toStdString();
    m_work.ownId = newId;
    // The open cell editor is committed and all boxes stored first, so the rewrite works on the
    // latest values; showStep then displays the rewritten codes.
    m_codeView->commitOpenEditor();
    saveStep();
    auto renew = [&](FiveToneCode& code) {
        const std::string before = code.digits.value();
        const std::string after = ApplyNewOwnId(before, previous, newId);
        if (after != before) {
            code.digits = after;
            // The count follows the digits, or the code would be shown cut or padded.
            code.digitCount = static_cast<std::uint8_t>(std::min<std::size_t>(after.size(), 40));
        }
    };
    // List codes and both PTT-ID codes are renewed; info codes are left as they are, and a
    // 45-digit result is stored with count 40.
    for (auto& code : m_work.codes) {
        renew(code);
    }
    renew(m_work.pttIdBegin);
    renew(m_work.pttIdEnd);
    showStep();
}

void FiveToneDialog::openSpecialCall(int target) {
    // A list editor that is still open is committed first, so the composer sees its value.
    if (target == kFiveToneSpecialCallList) {
        m_codeView->commitOpenEditor();
    }
    FiveToneCallComposer dialog(*this, target, m_context.text, m_prompter, this);
    dialog.exec();
}

void FiveToneDialog::commandOk() {
    // The own ID must have exactly five characters.
    if (m_ownId->text().size() != kOwnIdLength) {
        tellOwnIdTooShort();
        m_ownId->setFocus();
        return;
    }
    // The editor, the boxes and the shown info code are stored before any check, so the checks see
    // what is on screen.
    m_codeView->commitOpenEditor();
    saveStep();
    if (m_curInfoCodeId > 0) {
        saveInfoCode(m_curInfoCodeId);
    }
    // Each failed check has already told the user, and the dialog stays open.
    if (!IsInfoKillStunWakenOK(m_work.infoCodes, [this](int id) { tellOption(id); })) {
        return;
    }
    if (tellRefusedCode()) {
        return;
    }
    Configuration& configuration = m_context.workspace.working;
    // Only now does the edit reach the workspace; references are revalidated, and the alert's
    // five-tone ID code is repointed according to which list codes are in use.
    configuration.FiveTone = m_work;
    RevalidateSignallingRefs(configuration);
    std::array<bool, kFiveToneListCodeCount> inUse{};
    for (std::size_t code = 0; code < inUse.size(); ++code) {
        inUse[code] = FiveToneCodeInUse(m_work.codes[code]);
    }
    RepointFiveToneIdCode(configuration.Alert, inUse);
    accept();
}

// Each code is tried on its own, on the working copy with every other code emptied: the encoder
// then has nothing but that code to refuse.
bool FiveToneDialog::tellRefusedCode() {
    // The baseline empties every code and uses own ID "00000" of length 5; if even this is
    // refused, the cause lies outside what the probes vary, so no box is named and false lets OK
    // go on.
    FiveToneSettings empty = m_work;
    const auto clear = [](auto& code) {
        code.digits = "";
        code.digitCount = 0;
    };
    for (FiveToneCode& code : empty.codes) {
        clear(code);
    }
    for (FiveToneInfoCode& info : empty.infoCodes) {
        clear(info);
    }
    clear(empty.pttIdBegin);
    clear(empty.pttIdEnd);
    empty.ownId = std::string(kOwnIdLength, '0');
    empty.ownIdLength = kOwnIdLength;
    const std::uint8_t decodeTime = m_context.workspace.working.decodeTime;
    // Each probe runs the encoder through SetCommDataBy5Tone with the stored decode time.
    const auto accepted = [decodeTime](const FiveToneSettings& record) {
        return EncoderAccepts([&record, decodeTime](RadioImage& image, EncodeContext& context) {
            SetCommDataBy5Tone(record, decodeTime, image, context);
        });
    };
    if (!accepted(empty)) {
        return false; // nothing a box holds is at fault
    }
    const auto refuse = [this](const QString& name, const QString& value, const BuiltInText& takes,
                               int limit) {
        TellRefusal(m_prompter, m_context.text, this, {name, value, takes, limit});
    };

    // Probes run in the dialog's order: own ID, begin then end PTT-ID, info codes from the first,
    // list codes from row 0; the first refused one is named and focused, and true stops OK.
    FiveToneSettings probe = empty;
    probe.ownId = m_work.ownId;
    probe.ownIdLength = m_work.ownIdLength;
    if (!accepted(probe)) {
        refuse(option(60072), m_ownId->text(), builtin::kTakesDigits, kOwnIdLength);
        m_ownId->setFocus();
        return true;
    }
    for (std::size_t p = 0; p < 2; ++p) {
        probe = empty;
        (p == 0 ? probe.pttIdBegin : probe.pttIdEnd) = p == 0 ? m_work.pttIdBegin : m_work.pttIdEnd;
        if (!accepted(probe)) {
            refuse(m_pttFrame[p]->title() + QLatin1Char(' ') + option(60079), m_pttCode[p]->text(),
                   builtin::kTakesHexDigits, kPttIdCodeLength);
            m_pttCode[p]->setFocus();
            return true;
        }
    }
    for (std::size_t k = 0; k < m_work.infoCodes.size(); ++k) {
        probe = empty;
        probe.infoCodes[k] = m_work.infoCodes[k];
        if (!accepted(probe)) {
            // This emits currentIndexChanged, so infoNumberChosen stores the code on show and
            // retitles the frame before the title is used in the message.
            m_infoNumber->setCurrentIndex(static_cast<int>(k)); // shows the info code
            refuse(m_infoFrame->title() + QLatin1Char(' ') + option(60097), m_infoDigits->text(),
                   builtin::kTakesHexDigits, kInfoDigitsLength);
            m_infoDigits->setFocus();
            return true;
        }
    }
    for (std::size_t j = 0; j < m_work.codes.size(); ++j) {
        probe = empty;
        probe.codes[j] = m_work.codes[j];
        if (!accepted(probe)) {
            const int row = static_cast<int>(j);
            // The list cell is named by its 0-based row, and the value shown is the text of the
            // row's code cell.
            refuse(BuiltIn(m_context.text, builtin::kCodeListCell)
                       .arg(option(60079), QString::number(row)),
                   m_codeModel->index(row, kFiveToneCodeColumn).data().toString(),
                   builtin::kTakesHexDigits, kListCodeLength);
            m_codeView->setCurrentIndex(m_codeModel->index(row, kFiveToneCodeColumn));
            m_codeView->setFocus();
            return true;
        }
    }
    return false;
}

bool OpenFiveToneDialog(QWidget* parent, UiContext& context, Prompter& prompter) {
    // The dialog edits the workspace copy handed over by applyDialog, and the lambda reports
    // whether OK was pressed.
    return context.history().applyDialog({EditKind::EditFiveTone}, [&](Workspace& copy) {
        FiveToneDialog dialog(DialogContext{context.text, copy}, prompter, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

} // namespace kpt740
