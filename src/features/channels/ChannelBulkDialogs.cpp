/*
 * Builds the two dialogs behind the channel grid's bulk edits. In the set-field dialog, the
 * position chosen in the field list selects both a page of value controls and the entry of kFields
 * that value() reports, and value() reads only that page's controls into a ChannelFieldValue. The
 * fill dialog opens with a first channel, a count of free rows, the band's lower receive limit and
 * a default step. Its OK checks the two numbers, then tries FillChannels on a copy of the working
 * configuration. A refusal leaves the dialog open with a warning and focus on the box at fault;
 * success stores the request for request() and accepts.
 */
#include "features/channels/ChannelBulkDialogs.h"

#include "core/ChannelCells.h"
#include "core/Encodings.h"
#include "features/dtmf/DtmfSettings.h"
#include "files/Workspace.h"
#include "text/LanguageText.h"
#include "ui/ChannelBulkTexts.h"
#include "ui/EncoderChecks.h"
#include "ui/FilteredLineEdit.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

// The fields in the order the field list offers them.
constexpr std::array<ChannelField, 7> kFields{ChannelField::Power,      ChannelField::Bandwidth,
                                              ChannelField::Step,       ChannelField::DecodeTone,
                                              ChannelField::EncodeTone, ChannelField::ScanSkip,
                                              ChannelField::Signalling};

// The longest start frequency text ("489.99500") with room for one more decimal.
constexpr int kFrequencyBoxLimit = 10;
constexpr int kNumberBoxLimit = 3;
constexpr const char* kDefaultFillStep = "12.5K";

// The length is passed explicitly, so the view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QComboBox* List(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    MoveFocusOnEnter(list);
    return list;
}

// A row of controls without margins, left-aligned.
QWidget* Strip(QWidget* parent, std::initializer_list<QWidget*> controls) {
    auto* strip = new QWidget(parent);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) {
        control->setParent(strip);
        layout->addWidget(control);
    }
    layout->addStretch();
    return strip;
}

// The buttons start without text, and SetOkCancelCaptions labels them in the user's language. Only
// Cancel is wired here: the set-field dialog connects OK straight to accept, and the fill dialog
// routes it through commandOk so its entries can be checked first.
void AddOkCancel(QDialog* dialog, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                 const LanguageText& text) {
    auto* buttons = new QDialogButtonBox(dialog);
    ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CommandOK"));
    ok->setDefault(true);
    cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    SetOkCancelCaptions(ok, cancel, text);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace

// ---- Set one field ------------------------------------------------------------------------

ChannelSetFieldDialog::ChannelSetFieldDialog(const LanguageText& text, const Workspace& workspace,
                                             int channelCount, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSetField"));
    // The title's placeholder takes the number of channels the edit will change.
    setWindowTitle(BuiltIn(text, builtin::kSetFieldTitle).arg(channelCount));
    const auto texts = [&text](QComboBox* list, std::initializer_list<int> ids) {
        for (const int id : ids) {
            list->addItem(OtherText(text, id));
        }
    };
    const auto items = [](QComboBox* list, std::initializer_list<const char*> entries) {
        for (const char* entry : entries) {
            list->addItem(QString::fromLatin1(entry));
        }
    };

    // The order of these items must match kFields and the order the pages are added below: value()
    // indexes kFields by this list's position, and fieldChosen shows the page with the same index.
    m_field = List(this, "FieldList");
    // The labels the channel dialog gives these controls.
    texts(m_field, {1109, 1106, 1104});
    // As in the channel dialog, each tone entry joins two language texts.
    m_field->addItem(OtherText(text, 1107) + OtherText(text, 1112));
    m_field->addItem(OtherText(text, 1107) + OtherText(text, 1113));
    texts(m_field, {1111, 1110});

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ValuePages"));

    // Each value list's position is the value value() reports; for example, the second power item
    // gives 1.
    m_power = List(m_pages, "PowerList");
    texts(m_power, {1204, 1221, 1205});
    m_bandwidth = List(m_pages, "BandwidthList");
    items(m_bandwidth, {"25KHz", "20KHz", "12.5KHz"});
    m_step = List(m_pages, "StepList");
    // The band's own step list, as in the channel dialog, so a position here means the same step
    // there.
    for (const std::string& step : StepList(workspace.identity.BandCode)) {
        m_step->addItem(Text(step));
    }

    // The tone controls are created on the dialog and moved into their page by Strip. The handler
    // captures a copy of the struct, which holds only pointers, so it shows and hides the same
    // widgets for the dialog's whole life.
    const auto toneControls = [&](const char* prefix) {
        const QString p = QString::fromLatin1(prefix);
        ToneControls tone;
        tone.type = List(this, (prefix + std::string("ToneTypeList")).c_str());
        tone.type->addItem(OtherText(text, 1206));
        items(tone.type, {"CTCSS", "DCS"});
        tone.ctcss = List(this, (prefix + std::string("CtcssList")).c_str());
        for (const std::string_view ctcss : CtcssTable()) {
            tone.ctcss->addItem(Text(ctcss));
        }
        tone.dcs = List(this, (prefix + std::string("DcsList")).c_str());
        // One item per DCS code index, so the list position is the code index.
        for (int code = 0; code < kDcsCodeCount; ++code) {
            tone.dcs->addItem(Text(DcsCodeText(code)));
        }
        tone.inverted = new QCheckBox(OtherText(text, 1301), this);
        tone.inverted->setObjectName(p + QStringLiteral("InvertedBox"));
        connect(tone.type, &QComboBox::currentIndexChanged, this,
                [this, tone] { toneTypeChosen(tone); });
        return tone;
    };
    m_decode = toneControls("Decode");
    m_encode = toneControls("Encode");

    m_scanSkip = new QCheckBox(OtherText(text, 1111), m_pages);
    m_scanSkip->setObjectName(QStringLiteral("ScanSkipBox"));

    m_signalling = List(this, "SignallingList");
    m_signalling->addItem(OtherText(text, 1206));
    items(m_signalling, {"DTMF", "2Tone", "5Tone"});
    m_dtmfCode = List(this, "DtmfCodeList");
    // Items read M1 up to the last code, so position 0 stands for M1.
    for (std::size_t code = 1; code <= kDtmfCodeCount; ++code) {
        m_dtmfCode->addItem(QStringLiteral("M%1").arg(code));
    }
    // Only the entries in use, as the channel dialog offers them.
    m_twoTone = List(this, "TwoToneEntryList");
    m_fiveTone = List(this, "FiveToneEntryList");
    const Configuration& configuration = workspace.working;
    // An item's text is the entry number and not its position, because unused entries are skipped;
    // value() therefore reads the text.
    for (std::size_t entry = 0; entry < configuration.TwoTone.codes.size(); ++entry) {
        if (TwoToneEntryInUse(configuration.TwoTone.codes[entry])) {
            m_twoTone->addItem(QString::number(entry));
        }
    }
    for (std::size_t entry = 0; entry < configuration.FiveTone.codes.size(); ++entry) {
        if (FiveToneCodeInUse(configuration.FiveTone.codes[entry])) {
            m_fiveTone->addItem(QString::number(entry));
        }
    }
    connect(m_signalling, &QComboBox::currentIndexChanged, this,
            &ChannelSetFieldDialog::signallingChosen);

    // One page per field, in the field list's order.
    m_pages->addWidget(Strip(m_pages, {m_power}));
    m_pages->addWidget(Strip(m_pages, {m_bandwidth}));
    m_pages->addWidget(Strip(m_pages, {m_step}));
    m_pages->addWidget(
        Strip(m_pages, {m_decode.type, m_decode.ctcss, m_decode.dcs, m_decode.inverted}));
    m_pages->addWidget(
        Strip(m_pages, {m_encode.type, m_encode.ctcss, m_encode.dcs, m_encode.inverted}));
    m_pages->addWidget(Strip(m_pages, {m_scanSkip}));
    m_pages->addWidget(Strip(m_pages, {m_signalling, m_dtmfCode, m_twoTone, m_fiveTone}));
    // fieldChosen's position is also the page index, which holds only while the pages follow the
    // field list's order.
    connect(m_field, &QComboBox::currentIndexChanged, this, &ChannelSetFieldDialog::fieldChosen);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(BuiltIn(text, builtin::kSetFieldField), m_field);
    form->addRow(BuiltIn(text, builtin::kSetFieldValue), m_pages);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancel(this, layout, m_ok, m_cancel, text);
    // No check is needed here, since every control can only hold one of the values it offers.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The language's font, as every window of the program has it.
    LocaliseForm(this, text);
    // The handlers run on a change only, and every list starts at its first item, so they are
    // called once here to set the first visibility and show the first field's page.
    toneTypeChosen(m_decode);
    toneTypeChosen(m_encode);
    signallingChosen();
    fieldChosen(0);
}

void ChannelSetFieldDialog::fieldChosen(int position) {
    // A position of -1 (no item chosen) falls back to the first page.
    m_pages->setCurrentIndex(std::max(position, 0));
}

void ChannelSetFieldDialog::toneTypeChosen(const ToneControls& tone) {
    // Position 0 is the list's first item, 1 is CTCSS and 2 is DCS. The inverted box belongs to
    // DCS, so it shows only with the DCS list.
    const int type = tone.type->currentIndex();
    tone.ctcss->setVisible(type == 1);
    tone.dcs->setVisible(type == 2);
    tone.inverted->setVisible(type == 2);
}

void ChannelSetFieldDialog::signallingChosen() {
    // Position 1 shows the DTMF codes, 2 the 2-Tone entries and 3 the 5-Tone entries; position 0
    // hides all three.
    const int system = m_signalling->currentIndex();
    m_dtmfCode->setVisible(system == 1);
    m_twoTone->setVisible(system == 2);
    m_fiveTone->setVisible(system == 3);
}

// Only the members for the chosen field are filled in, and the others keep ChannelFieldValue's
// defaults. A tone reads all four of its controls, hidden ones included; for example, field
// position 3 gives kFields[3], DecodeTone, taken from the decode controls.
ChannelFieldValue ChannelSetFieldDialog::value() const {
    ChannelFieldValue value;
    value.field = kFields[static_cast<std::size_t>(std::max(m_field->currentIndex(), 0))];
    const auto tone = [](const ToneControls& controls) {
        return ToneSetting{controls.type->currentIndex(), controls.ctcss->currentIndex(),
                           controls.dcs->currentIndex(), controls.inverted->isChecked()};
    };
    switch (value.field) {
    case ChannelField::Power:
        value.value = m_power->currentIndex();
        break;
    case ChannelField::Bandwidth:
        value.value = m_bandwidth->currentIndex();
        break;
    case ChannelField::Step:
        value.value = m_step->currentIndex();
        break;
    case ChannelField::DecodeTone:
        value.tone = tone(m_decode);
        break;
    case ChannelField::EncodeTone:
        value.tone = tone(m_encode);
        break;
    case ChannelField::ScanSkip:
        value.value = m_scanSkip->isChecked() ? 1 : 0;
        break;
    case ChannelField::Signalling:
        value.value = m_signalling->currentIndex();
        if (value.value == 1) {
            value.entry = m_dtmfCode->currentIndex();
        } else if (value.value == 2) {
            // The entry number comes from the item's text. For example, items "0", "3", "7" with
            // the second one chosen give 3, and an empty list gives an empty text, which toInt
            // turns into 0.
            value.entry = m_twoTone->currentText().toInt();
        } else if (value.value == 3) {
            value.entry = m_fiveTone->currentText().toInt();
        }
        break;
    }
    return value;
}

// ---- Fill ---------------------------------------------------------------------------------

ChannelFillDialog::ChannelFillDialog(const LanguageText& text, const Workspace& workspace,
                                     Prompter& prompter, int firstPosition, QWidget* parent)
    : QDialog(parent), m_text(text), m_workspace(workspace), m_prompter(prompter) {
    setObjectName(QStringLiteral("FrmFill"));
    setWindowTitle(BuiltIn(text, builtin::kFillTitle));

    // Each box keeps only the characters its filter admits, up to the given limit.
    const auto box = [this](const char* name, CharFilter filter, int limit) {
        auto* edit = new FilteredLineEdit(std::move(filter), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setLimit(limit);
        return edit;
    };
    m_first = box("FirstChannelBox", DigitsOnly, kNumberBoxLimit);
    m_count = box("CountBox", DigitsOnly, kNumberBoxLimit);
    m_start = box("StartFrequencyBox", ToneCharacters, kFrequencyBoxLimit);
    m_step = List(this, "StepList");
    const std::vector<std::string> steps = StepList(workspace.identity.BandCode);
    for (const std::string& step : steps) {
        m_step->addItem(Text(step));
    }
    // The default step is found by its text; the max keeps the index at 0 or above, whatever
    // ListIndexOf returns for a step the band does not offer.
    m_step->setCurrentIndex(std::max(0, ListIndexOf(steps, kDefaultFillStep, 0)));

    // The fill starts at the row it was asked on, with as many channels as fit there.
    const int first = firstPosition >= kFirstMemoryPosition && firstPosition <= kLastMemoryPosition
                          ? firstPosition
                          : kFirstMemoryPosition;
    // The box shows one less than the channel position, and commandOk adds the one back. For
    // example, position 5 shows "4", and entering 4 asks for position 5.
    m_first->showText(QString::number(first - 1));
    // At least 1, so the count box is never empty or 0 even when no free row follows.
    m_count->showText(
        QString::number(std::max(1, FreeMemoryRowsFrom(workspace.working.Channels, first))));
    m_start->showText(Text(FormatFixed(workspace.identity.Limits.RxLower, 3, 5)));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(BuiltIn(text, builtin::kFillFirstChannel), m_first);
    form->addRow(BuiltIn(text, builtin::kFillCount), m_count);
    form->addRow(BuiltIn(text, builtin::kFillStart), m_start);
    form->addRow(BuiltIn(text, builtin::kFillStep), m_step);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancel(this, layout, m_ok, m_cancel, text);
    connect(m_ok, &QPushButton::clicked, this, &ChannelFillDialog::commandOk);
    LocaliseForm(this, text);
}

void ChannelFillDialog::commandOk() {
    const auto refuse = [this](const QString& why, FilteredLineEdit* box) {
        m_prompter.tell(this, why, MessageIcon::Warning);
        box->setFocus();
    };
    // Empty or non-numeric text becomes -1, which the range check refuses; the allowed range is
    // shifted down by one to match the number the box shows.
    const int channel = NumberOrDefault(m_first->text().toStdString(), -1);
    if (channel < kFirstMemoryPosition - 1 || channel > kLastMemoryPosition - 1) {
        refuse(BuiltIn(m_text, builtin::kFillBadFirst).arg(m_first->text()), m_first);
        return;
    }
    // The default of 0 makes an empty count fail the check for at least one channel.
    const int count = NumberOrDefault(m_count->text().toStdString(), 0);
    if (count < 1 || count > kLastMemoryPosition) {
        refuse(
            BuiltIn(m_text, builtin::kFillBadCount).arg(m_count->text()).arg(kLastMemoryPosition),
            m_count);
        return;
    }
    FillRequest request{channel + 1, count, m_start->text().toStdString(), m_step->currentIndex()};
    // Tried on a copy: the fill is applied as one edit once the dialog is closed.
    Configuration trial = m_workspace.working;
    const BulkResult result = FillChannels(trial, m_workspace.identity, request);
    // A refusal keeps the dialog open. Not-a-frequency goes through the shared message with the
    // start caption, a start outside the band names the band's receive limits, and any other
    // refusal is told as no room at the first position, with focus on the first-channel box.
    if (result.refused()) {
        const BandLimits& limits = m_workspace.identity.Limits;
        switch (result.refusal) {
        case BulkRefusal::NotAFrequency: {
            TellNotAFrequency(m_prompter, m_text, this, BuiltIn(m_text, builtin::kFillStart),
                              m_start->text());
            m_start->setFocus();
            return;
        }
        case BulkRefusal::OutsideBand:
            refuse(BuiltIn(m_text, builtin::kFillOutsideBand)
                       .arg(m_start->text(), Text(FormatFixed(limits.RxLower, 3, 5)),
                            Text(FormatFixed(limits.RxUpper, 3, 5))),
                   m_start);
            return;
        default:
            refuse(BuiltIn(m_text, builtin::kFillNoRoom)
                       .arg(QString::fromStdString(ChannelLabel(request.firstPosition))),
                   m_first);
            return;
        }
    }
    // The request is stored only after the trial succeeds, so before an accepted OK, request()
    // holds a default FillRequest.
    m_request = request;
    accept();
}

} // namespace kpt740
