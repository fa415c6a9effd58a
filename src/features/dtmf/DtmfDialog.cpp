/*
 * The DTMF settings dialog: code boxes for M1–M16, PTT-ID begin and end, kill and stun, plus the
 * own ID and the timing and option lists. It edits m_record, taken from the Dtmf settings of the
 * workspace copy it is given. showRecord corrects and shows that record, and storeInto writes
 * control values back. OK checks kill against stun and then probes the encoder box by box to point
 * at a refused code; only if both pass does a single-shot timer store the record and accept.
 * Changing the separator or leaving the own ID rewrites the M and PTT-ID boxes through the
 * follow-up rules. Special drops a composed call into the last M or PTT-ID box entered.
 */
#include "features/dtmf/DtmfDialog.h"

#include "core/Encodings.h"
#include "features/dtmf/DtmfCallComposer.h"
#include "features/dtmf/DtmfCallRules.h"
#include "features/dtmf/DtmfCodec.h"
#include "features/dtmf/DtmfSettings.h"
#include "features/dtmf/DtmfShown.h"
#include "features/dtmf/DtmfTextIds.h"
#include "ui/BuiltInTexts.h"
#include "ui/EditHistory.h"
#include "ui/EncoderChecks.h"
#include "ui/FilteredLineEdit.h"
#include "ui/FormSizing.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/UiContext.h"
#include "ui/WindowFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

constexpr int kCodeFrameText = 1602;
constexpr int kHintText = 1603;
constexpr int kPttIdModeText = 1743;
constexpr int kSpecialText = 3003;
constexpr int kKillEqualsStunText = 3001;

// Pre-send and post-send delays are stored in steps of 10, e.g. a stored 5 is shown as "50".
constexpr int kDelayStep = 10;
// The group list starts with "off" at position 0, so its letters sit one place later.

// Code boxes take the sixteen DTMF digits; small letters become capitals.
QString DtmfCharacter(QChar c) {
    // e.g. 'b' becomes 'B', while 'e' and '-' are dropped.
    const char latin = c.toLatin1();
    if ((latin >= '0' && latin <= '9') || latin == '*' || latin == '#' ||
        (latin >= 'A' && latin <= 'D')) {
        return QString(c);
    }
    if (latin >= 'a' && latin <= 'd') {
        return QString(c.toUpper());
    }
    return {};
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The stored length is the number of characters in the box, e.g. "12A" gives length 3. The digits
// go through DtmfToStored.
template <std::size_t N> void StoreCode(const QString& box, DtmfCodeText<N>& code) {
    const std::string text = box.toStdString();
    code.length = static_cast<std::int16_t>(text.size());
    code.digits = DtmfToStored(text);
}

// A position outside the list, such as a stored delay beyond its last item, shows the first item
// instead.
int ClampedPosition(QComboBox* list, int position) {
    return position >= 0 && position < list->count() ? position : 0;
}

void ShowItem(QComboBox* list, const QString& text) {
    // If the text is not in the list, findText gives -1 and the first item is shown.
    list->setCurrentIndex(std::max(list->findText(text), 0));
}

} // namespace

DtmfDialog::DtmfDialog(DialogContext context, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_context(context), m_prompter(prompter),
      m_record(context.workspace.working.Dtmf), m_ownId(new FilteredLineEdit(DigitsOnly, this)),
      m_ani(new QComboBox(this)), m_sendTime(new QComboBox(this)), m_pttIdMode(new QComboBox(this)),
      m_separator(new QComboBox(this)), m_group(new QComboBox(this)),
      m_decodeResponse(new QComboBox(this)), m_firstDigitDelay(new QComboBox(this)),
      m_preSendDelay(new QComboBox(this)), m_resetTime(new QComboBox(this)),
      m_postSendDelay(new QComboBox(this)), m_pauseTime(new QComboBox(this)),
      m_sideTone(new QCheckBox(this)), m_special(new QPushButton(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this)), m_okTimer(new QTimer(this)) {
    const LanguageText& text = context.text;
    setObjectName(QStringLiteral("FrmDTMF"));
    setWindowTitle(QStringLiteral("DTMF"));

    auto* codeFrame = new QGroupBox(this);
    codeFrame->setObjectName(QStringLiteral("CodeFrame"));
    SetTextId(codeFrame, kCodeFrameText);
    auto* codeGrid = new QGridLayout(codeFrame);
    constexpr int kRowsPerColumn = 8;
    for (int i = 0; i < kCodeBoxCount; ++i) {
        // Boxes from kKillBox on take short codes and all others take long ones. M boxes sit in
        // the frame, the rest in the dialog.
        const auto maxLength = i >= kKillBox ? kShortDtmfDigits : kLongDtmfDigits;
        auto* box = new FilteredLineEdit(DtmfCharacter,
                                         i < kBeginBox ? static_cast<QWidget*>(codeFrame) : this);
        box->setLimit(static_cast<int>(maxLength));
        // The last box entered is the target for Special. putSpecialCall checks that it is an M or
        // PTT-ID box.
        connect(box, &FilteredLineEdit::focusEntered, this, [this, i] { m_curDtmfEditId = i; });
        m_codeBoxes[static_cast<std::size_t>(i)] = box;
        if (i < kBeginBox) {
            box->setObjectName(QStringLiteral("CodeM%1").arg(i + 1));
            auto* label = new QLabel(QStringLiteral("M%1").arg(i + 1), codeFrame);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Eight M boxes per column, each label beside its box, e.g. i = 10 (M11) goes to row
            // 2, columns 2 and 3.
            const int row = i % kRowsPerColumn;
            const int column = (i / kRowsPerColumn) * 2;
            codeGrid->addWidget(label, row, column);
            codeGrid->addWidget(box, row, column + 1);
            // m_shownRows pairs each label with its control. commandOk uses it to name a refused
            // box.
            m_shownRows.emplace_back(label, box);
        }
    }
    m_codeBoxes[kBeginBox]->setObjectName(QStringLiteral("PttIdBegin"));
    m_codeBoxes[kEndBox]->setObjectName(QStringLiteral("PttIdEnd"));
    m_codeBoxes[kKillBox]->setObjectName(QStringLiteral("KillCode"));
    m_codeBoxes[kStunBox]->setObjectName(QStringLiteral("StunCode"));

    auto* codeForm = new QFormLayout;
    codeForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const std::array<std::pair<int, int>, 4> namedBoxes{
        {{kBeginBox, kBeginKey}, {kEndBox, kEndKey}, {kKillBox, kKillKey}, {kStunBox, kStunKey}}};
    // The PTT-ID, kill and stun labels come from option texts rather than text IDs.
    for (const auto& [box, key] : namedBoxes) {
        auto* label = new QLabel(Q(text.option(key)), this);
        codeForm->addRow(label, m_codeBoxes[static_cast<std::size_t>(box)]);
        m_shownRows.emplace_back(label, m_codeBoxes[static_cast<std::size_t>(box)]);
    }
    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("Hint"));
    SetTextId(hint, kHintText);

    m_ownId->setObjectName(QStringLiteral("OwnId"));
    m_ownId->setLimit(static_cast<int>(kOwnIdDigits));
    m_ani->setObjectName(QStringLiteral("AniList"));
    m_sendTime->setObjectName(QStringLiteral("SendTimeList"));
    m_pttIdMode->setObjectName(QStringLiteral("PttIdModeList"));
    m_separator->setObjectName(QStringLiteral("SeparatorList"));
    m_group->setObjectName(QStringLiteral("GroupList"));
    m_decodeResponse->setObjectName(QStringLiteral("DecodeResponseList"));
    m_firstDigitDelay->setObjectName(QStringLiteral("FirstDigitDelayList"));
    m_preSendDelay->setObjectName(QStringLiteral("PreSendDelayList"));
    m_resetTime->setObjectName(QStringLiteral("ResetTimeList"));
    m_postSendDelay->setObjectName(QStringLiteral("PostSendDelayList"));
    m_pauseTime->setObjectName(QStringLiteral("PauseTimeList"));
    m_sideTone->setObjectName(QStringLiteral("SideTone"));
    SetTextId(m_sideTone, kSideToneText);
    m_special->setObjectName(QStringLiteral("CommandSpecial"));
    SetTextId(m_special, kSpecialText);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_okTimer->setObjectName(QStringLiteral("OkTimer"));
    // The timer fires once, kOkDelayMilliseconds after OK has passed its checks.
    m_okTimer->setSingleShot(true);
    m_okTimer->setInterval(kOkDelayMilliseconds);

    auto* listForm = new QFormLayout;
    listForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The lambda returns the label so that a caller can hide the row.
    const auto addRow = [&](int labelId, QWidget* control) {
        auto* label = new QLabel(this);
        SetTextId(label, labelId);
        listForm->addRow(label, control);
        m_shownRows.emplace_back(label, control);
        return label;
    };
    addRow(kAniText, m_ani);
    addRow(kSendTimeText, m_sendTime);
    // The PTT-ID mode travels with the record but is not offered.
    QLabel* pttIdLabel = addRow(kPttIdModeText, m_pttIdMode);
    // This hides both the label and the list. storeInto still writes the list's position into the
    // record.
    listForm->setRowVisible(pttIdLabel, false);
    addRow(kOwnIdText, m_ownId);
    addRow(kSeparatorText, m_separator);
    addRow(kGroupText, m_group);
    addRow(kDecodeResponseText, m_decodeResponse);
    addRow(kFirstDigitDelayText, m_firstDigitDelay);
    addRow(kPreSendDelayText, m_preSendDelay);
    addRow(kResetTimeText, m_resetTime);
    addRow(kPostSendDelayText, m_postSendDelay);
    addRow(kPauseTimeText, m_pauseTime);
    listForm->addRow(QString(), m_sideTone);
    // The side-tone row has no label. A null label lets the name lookup in commandOk skip it.
    m_shownRows.emplace_back(nullptr, m_sideTone);

    auto* left = new QVBoxLayout;
    left->addWidget(codeFrame);
    left->addLayout(codeForm);
    left->addWidget(hint);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(listForm, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_special);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The lists must be filled before showRecord, or setting their positions would find no items.
    buildLists();
    LocaliseForm(this, text);
    SetOkCancelCaptions(m_ok, m_cancel, text);
    // In the language's font: the own ID is as wide as its digits.
    SizeToCharacters(m_ownId, static_cast<int>(kOwnIdDigits) + 1);
    KeepOnScreen(this);
    // The record is shown before currentIndexChanged is connected, so loading the separator does
    // not set off the follow-up rewrite of the boxes.
    showRecord();

    connect(m_separator, &QComboBox::currentIndexChanged, this, &DtmfDialog::separatorChanged);
    connect(m_ownId, &FilteredLineEdit::focusLeft, this, &DtmfDialog::ownIdLeft);
    connect(m_special, &QPushButton::clicked, this, &DtmfDialog::commandSpecial);
    connect(m_ok, &QPushButton::clicked, this, &DtmfDialog::commandOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_okTimer, &QTimer::timeout, this, [this] {
        // The store happens only when the timer fires. m_stored marks that the record was written
        // before accept.
        m_okTimer->stop();
        storeInto(m_record);
        m_stored = true;
        accept();
    });
    // Tab goes through the code boxes first, then down the lists, as the dialog reads.
    std::vector<QWidget*> order(m_codeBoxes.begin(), m_codeBoxes.end());
    order.insert(order.end(), {m_ani, m_sendTime, m_ownId, m_separator, m_group, m_decodeResponse,
                               m_firstDigitDelay, m_preSendDelay, m_resetTime, m_postSendDelay,
                               m_pauseTime, m_sideTone, m_special, m_ok, m_cancel});
    // Each control is chained to the next, so Tab follows the vector's order.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    m_codeBoxes[0]->setFocus();
    // Starts Special's target at M1, the box given the focus.
    m_curDtmfEditId = 0;
}

void DtmfDialog::buildLists() {
    // Every combo box in the dialog, the hidden PTT-ID list included, moves the focus on Enter.
    for (QComboBox* list : findChildren<QComboBox*>()) {
        MoveFocusOnEnter(list);
    }
    // showRecord and storeInto map stored values to item positions, so they depend on the item
    // order set here.
    const DtmfListTexts lists = DtmfListItems(m_context.text);
    m_ani->addItems(ListItems(lists.ani));
    m_sendTime->addItems(ListItems(lists.sendTime));
    m_pttIdMode->addItems(ListItems(lists.pttIdMode));
    m_separator->addItems(ListItems(lists.separator));
    m_group->addItems(ListItems(lists.group));
    m_decodeResponse->addItems(ListItems(lists.decodeResponse));
    m_firstDigitDelay->addItems(ListItems(lists.firstDigitDelay));
    m_preSendDelay->addItems(ListItems(lists.preSendDelay));
    m_resetTime->addItems(ListItems(lists.resetTime));
    m_postSendDelay->addItems(ListItems(lists.postSendDelay));
    m_pauseTime->addItems(ListItems(lists.pauseTime));
}

// The record as the controls show it; out-of-range values are corrected in the record itself.
DtmfDialog::~DtmfDialog() {
    // The boxes lose the focus while the base class destroys them; by then this dialog is
    // gone, so their focus handlers must not run.
    for (FilteredLineEdit* box : findChildren<FilteredLineEdit*>()) {
        box->disconnect(this);
    }
}

void DtmfDialog::showRecord() {
    // The dialog works on the record itself: what it shows stays corrected in the record.
    DtmfSettings& r = m_record;
    // r is m_record, so these corrections stay in the record even if the dialog is cancelled.
    r = DtmfSettingsAsShown(r);
    m_ani->setCurrentIndex(r.ani);
    m_sendTime->setCurrentIndex(r.sendTime);
    m_pttIdMode->setCurrentIndex(r.pttIdMode);
    m_ownId->showText(Q(r.ownId.value()));
    // The separator's position is the letter minus the first DTMF letter, and the group's position
    // is the code minus kGroupListBase.
    m_separator->setCurrentIndex(r.separator - kFirstDtmfLetter);
    m_group->setCurrentIndex(r.groupCode - kGroupListBase);

    for (std::size_t j = 0; j < kDtmfCodeCount; ++j) {
        m_codeBoxes[j]->showText(Q(DtmfCodeShown(r.codes[j])));
    }
    m_codeBoxes[kBeginBox]->showText(Q(DtmfCodeShown(r.pttIdBegin)));
    m_codeBoxes[kEndBox]->showText(Q(DtmfCodeShown(r.pttIdEnd)));
    m_codeBoxes[kKillBox]->showText(Q(DtmfCodeShown(r.killCode)));
    m_codeBoxes[kStunBox]->showText(Q(DtmfCodeShown(r.stunCode)));

    m_decodeResponse->setCurrentIndex(r.decodeResponse);
    // Unlike the other positions, the first-digit delay is clamped into the list.
    m_firstDigitDelay->setCurrentIndex(ClampedPosition(m_firstDigitDelay, r.firstDigitDelay));
    // These are looked up by text, but storeInto writes position + 1, so the two agree only when
    // item i reads (i + 1)·10, e.g. a stored 3 shows "30" at position 2.
    ShowItem(m_preSendDelay, QString::number(kDelayStep * r.preSendDelay));
    // The reset time is looked up as its value divided by ten, e.g. 25 as 2.5. storeInto writes
    // back the plain position.
    ShowItem(m_resetTime, Q(FormatFixed(r.resetTime / 10.0, 1, 1)));
    ShowItem(m_postSendDelay, QString::number(kDelayStep * r.postSendDelay));
    // A pause of 0 shows the first item. Any other value is looked up by its number and stored
    // back as the chosen item's number.
    if (r.pauseTime > 0) {
        ShowItem(m_pauseTime, QString::number(r.pauseTime));
    } else {
        m_pauseTime->setCurrentIndex(0);
    }
    // Only the value 1 checks the box.
    m_sideTone->setChecked(r.sideTone == 1);
}

void DtmfDialog::storeInto(DtmfSettings& r) const {
    // These fields store the list position as it stands.
    r.ani = static_cast<std::int16_t>(m_ani->currentIndex());
    r.sendTime = static_cast<std::int16_t>(m_sendTime->currentIndex());
    r.pttIdMode = static_cast<std::int16_t>(m_pttIdMode->currentIndex());
    r.decodeResponse = static_cast<std::int16_t>(m_decodeResponse->currentIndex());
    r.firstDigitDelay = static_cast<std::int16_t>(m_firstDigitDelay->currentIndex());
    r.resetTime = static_cast<std::int16_t>(m_resetTime->currentIndex());
    r.preSendDelay = static_cast<std::int16_t>(m_preSendDelay->currentIndex() + 1);
    r.postSendDelay = static_cast<std::int16_t>(m_postSendDelay->currentIndex() + 1);
    r.separator = static_cast<std::int16_t>(m_separator->currentIndex() + kFirstDtmfLetter);
    const int group = m_group->currentIndex();
    // Position 0 means off, and each later position is offset by kGroupListBase.
    r.groupCode = group <= 0 ? kGroupCodeOff : static_cast<std::int16_t>(group + kGroupListBase);
    r.pauseTime = m_pauseTime->currentIndex() <= 0
                      ? std::int16_t{0}
                      : static_cast<std::int16_t>(m_pauseTime->currentText().toInt());
    r.sideTone = m_sideTone->isChecked() ? 1 : 0;
    // A short own ID is padded with zeros, so the record always holds kOwnIdDigits characters.
    r.ownId = PadWithZeros(m_ownId->text().toStdString(), kOwnIdDigits);
    for (std::size_t j = 0; j < kDtmfCodeCount; ++j) {
        StoreCode(m_codeBoxes[j]->text(), r.codes[j]);
    }
    StoreCode(m_codeBoxes[kBeginBox]->text(), r.pttIdBegin);
    StoreCode(m_codeBoxes[kEndBox]->text(), r.pttIdEnd);
    StoreCode(m_codeBoxes[kKillBox]->text(), r.killCode);
    StoreCode(m_codeBoxes[kStunBox]->text(), r.stunCode);
}

QChar DtmfDialog::currentSeparator() const {
    const QString item = m_separator->currentText();
    // The separator is the first character of the chosen item, and '*' when the item is empty.
    return item.isEmpty() ? QLatin1Char('*') : item.at(0);
}

QString DtmfDialog::ownIdText() const {
    return m_ownId->text();
}

void DtmfDialog::separatorChanged() {
    // The boxes are rewritten against the own ID as typed, not padded, and against the new
    // separator. Kill and stun are left alone.
    const std::string id = m_ownId->text().toStdString();
    const char separator = currentSeparator().toLatin1();
    for (int i = 0; i <= kEndBox; ++i) {
        FilteredLineEdit* box = m_codeBoxes[static_cast<std::size_t>(i)];
        box->setText(Q(SeparatorFollowUp(box->text().toStdString(), id, separator)));
    }
}

void DtmfDialog::ownIdLeft() {
    // The padded ID is written back into the box first and is then used for the follow-up rewrite.
    const std::string id = PadWithZeros(m_ownId->text().toStdString(), kOwnIdDigits);
    m_ownId->setText(Q(id));
    const char separator = currentSeparator().toLatin1();
    for (int i = 0; i <= kEndBox; ++i) {
        FilteredLineEdit* box = m_codeBoxes[static_cast<std::size_t>(i)];
        box->setText(Q(OwnIdFollowUp(box->text().toStdString(), id, separator)));
    }
}

void DtmfDialog::putSpecialCall(const QString& call) {
    // Only M and PTT-ID boxes take a composed call.
    if (m_curDtmfEditId >= 0 && m_curDtmfEditId <= kEndBox) {
        m_codeBoxes[static_cast<std::size_t>(m_curDtmfEditId)]->setText(call);
    }
}

void DtmfDialog::commandSpecial() {
    // If the last box entered was kill or stun, Special does nothing.
    if (m_curDtmfEditId > kEndBox) {
        return;
    }
    // The composer gets the separator shown now and the own ID as typed.
    DtmfCallComposer special(m_context.text, currentSeparator(), m_ownId->text(), this);
    if (special.exec() == QDialog::Accepted) {
        putSpecialCall(special.composedCall());
    }
}

// Each box is tried on its own, on the record as OK would store it with every other code
// emptied: the encoder then has nothing but that box's code to refuse.
int DtmfDialog::refusedCodeBox() const {
    // stored is a fresh copy each time, so probing never touches m_record.
    DtmfSettings stored = m_record;
    storeInto(stored);
    DtmfSettings empty = stored;
    for (LongDtmfCode& code : empty.codes) {
        code = {};
    }
    empty.pttIdBegin = {};
    empty.pttIdEnd = {};
    empty.killCode = {};
    empty.stunCode = {};
    const auto accepted = [](const DtmfSettings& record) {
        return EncoderAccepts([&record](RadioImage& image, EncodeContext& context) {
            SetCommDataByDTMF(record, image, context);
        });
    };
    // If the record with every code emptied is already refused, no single box is reported.
    if (!accepted(empty)) {
        return -1; // nothing a code box holds is at fault
    }
    // The boxes are probed in index order, each alone, and the first refused box is the one
    // reported.
    for (int box = 0; box < kCodeBoxCount; ++box) {
        DtmfSettings probe = empty;
        switch (box) {
        case kBeginBox:
            probe.pttIdBegin = stored.pttIdBegin;
            break;
        case kEndBox:
            probe.pttIdEnd = stored.pttIdEnd;
            break;
        case kKillBox:
            probe.killCode = stored.killCode;
            break;
        case kStunBox:
            probe.stunCode = stored.stunCode;
            break;
        default:
            // For M boxes, the box index equals the index into codes.
            probe.codes[static_cast<std::size_t>(box)] =
                stored.codes[static_cast<std::size_t>(box)];
            break;
        }
        if (!accepted(probe)) {
            return box;
        }
    }
    return -1;
}

void DtmfDialog::commandOk() {
    // Equal kill and stun codes are refused before any encoder probe.
    if (KillEqualsStun(m_codeBoxes[kKillBox]->text().toStdString(),
                       m_codeBoxes[kStunBox]->text().toStdString())) {
        m_prompter.tell(this, OtherText(m_context.text, kKillEqualsStunText));
        return;
    }
    if (const int box = refusedCodeBox(); box >= 0) {
        FilteredLineEdit* code = m_codeBoxes[static_cast<std::size_t>(box)];
        QString name;
        // name stays empty if no labelled row holds the box.
        for (const auto& [label, control] : m_shownRows) {
            if (control == code && label != nullptr) {
                name = label->text();
            }
        }
        TellRefusal(m_prompter, m_context.text, this,
                    {name, code->text(), builtin::kTakesDtmfDigits, code->limit()});
        // The focus moves to the refused box, and the OK timer is not started.
        code->setFocus();
        return;
    }
    m_okTimer->start();
}

bool OpenDtmfDialog(QWidget* parent, UiContext& context, Prompter& prompter) {
    // The lambda reports whether the dialog was accepted, working on the Workspace copy that
    // applyDialog hands in.
    return context.history().applyDialog({EditKind::EditDtmf}, [&](Workspace& copy) {
        DtmfDialog dialog(DialogContext{context.text, copy}, prompter, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

} // namespace kpt740
