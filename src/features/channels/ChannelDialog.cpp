/*
 * Edits one channel record in a modal dialog. The constructor builds the controls, lays them out,
 * localises them, fills the lists and sizes the fields; it then loads the stored record, or a
 * blank one, and only then connects the change handlers. Those handlers keep dependent controls in
 * step: a tone type shows its CTCSS or DCS list, a signalling choice shows that system's list, the
 * two PTT ID lists exclude each other, and the squelch list is rebuilt from the tones, the reverse
 * box and the signalling. Clearing the receive frequency disables the other fields. OK passes
 * entries() to ApplyChannelEntries against the workspace copy that OpenChannelDialog hands in
 * through the edit history.
 */
#include "features/channels/ChannelDialog.h"

#include "core/ChannelCells.h"
#include "core/ChannelTable.h"
#include "core/Encodings.h"
#include "core/FixedText.h"
#include "features/fivetone/FiveToneSettings.h"
#include "features/twotone/TwoToneSettings.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <array>

namespace kpt740 {

namespace {

// The gap between a caption and its field, and between controls grouped in one row, in twips;
// buildLayout converts it to pixels for this dialog.
constexpr int kLabelGapTwips = 100;
// A frequency box holds "433.12500" and a sign.
constexpr int kFrequencyCharacters = 10;
// Text 3006 heads the grid's label column ("CH").
constexpr int kLabelColumnHeader = 3006;

// A name box takes any printable character but the backslash and the tilde.
QString NameCharacter(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('~') ? QString() : QString(c);
}

// Record bytes map one-to-one to Latin-1 characters, whereas Text below is for strings the program
// formats itself, such as frequencies and steps.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Record texts are single bytes; the boxes admit codes up to 127 only, so Latin-1 keeps every
// byte a record already holds as it was.
std::string Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The channel as the grid's label column names it: "CH 12" for a memory channel, "PA", "PB" and
// "VFO" for the others.
QString ChannelTitleLabel(const LanguageText& text, int position) {
    const QString label = QString::fromStdString(ChannelLabel(position));
    return position <= kLastMemoryPosition
               ? OtherText(text, kLabelColumnHeader) + QLatin1Char(' ') + label
               : label;
}

// The blocker keeps connected handlers from running while a stored value is shown. PositionOrFirst
// picks the item from the stored value and the item count, and an empty list is left with no item
// (-1).
void SelectPosition(QComboBox* list, int value) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(list->count() == 0 ? -1 : PositionOrFirst(value, list->count()));
}

// For lists whose items are entry numbers: the item showing the number, else the first item.
void SelectNumber(QComboBox* list, int number) {
    const QSignalBlocker blocker(list);
    // For example, a stored entry 5 that is no longer in use is not in the list, so the first item
    // is chosen.
    const int found = list->findText(QString::number(number));
    list->setCurrentIndex(found >= 0 ? found : (list->count() == 0 ? -1 : 0));
}

// A nonzero record member checks the box; blocking stops the toggled handlers (the squelch rebuild
// for reverse and talkaround) from running.
void SetChecked(QCheckBox* box, std::int16_t member) {
    const QSignalBlocker blocker(box);
    box->setChecked(member != 0);
}

} // namespace

ChannelDialog::ChannelDialog(DialogContext context, Prompter& prompter, int position,
                             QWidget* parent)
    : QDialog(parent), m_context(context), m_prompter(prompter), m_position(position) {
    setObjectName(QStringLiteral("FrmCHEdit"));
    SetTextId(this, 1300);
    // LocaliseForm captions the controls, so they and their layout must exist first.
    buildControls();
    buildLayout();
    LocaliseForm(this, context.text);
    // These two labels join two texts each, which the form localisation cannot do.
    m_decodeLabel->setText(OtherText(context.text, 1107) + OtherText(context.text, 1112));
    m_encodeLabel->setText(OtherText(context.text, 1107) + OtherText(context.text, 1113));
    SetOkCancelCaptions(m_ok, m_cancel, context.text);
    // The title names the channel as the grid's label column does.
    setWindowTitle(windowTitle() + QStringLiteral(" \u2014 ") +
                   ChannelTitleLabel(context.text, position));
    // sizeFields measures the filled lists in the localised font, so it runs after both
    // LocaliseForm and fillLists.
    fillLists();
    sizeFields();
    KeepOnScreen(this);

    // A position with no record loads BlankChannel's values, so a new channel starts from those.
    const ChannelRecord* existing = context.workspace.working.Channels.find(position);
    load(existing != nullptr ? *existing : BlankChannel(position));

    // Connected after load, which calls these handlers itself in the order it needs.
    connect(m_decodeType, &QComboBox::currentIndexChanged, this,
            &ChannelDialog::decodeToneTypeChosen);
    connect(m_encodeType, &QComboBox::currentIndexChanged, this,
            &ChannelDialog::encodeToneTypeChosen);
    connect(m_signalling, &QComboBox::currentIndexChanged, this, &ChannelDialog::signallingChosen);
    connect(m_dtmfPttId, &QComboBox::currentIndexChanged, this, &ChannelDialog::dtmfPttIdChosen);
    connect(m_fiveTonePttId, &QComboBox::currentIndexChanged, this,
            &ChannelDialog::fiveTonePttIdChosen);
    connect(m_reverse, &QCheckBox::toggled, this, &ChannelDialog::rebuildSquelchModes);
    connect(m_talkaround, &QCheckBox::toggled, this, &ChannelDialog::rebuildSquelchModes);
    // Each edit of the receive box re-runs the enabling of every other field.
    connect(m_rx, &QLineEdit::textChanged, this, &ChannelDialog::receiveTextChanged);
    connect(m_ok, &QPushButton::clicked, this, &ChannelDialog::commandOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ChannelDialog::buildControls() {
    // Created in the order the focus walks through them.
    const auto box = [this](const char* name, CharFilter filter) {
        auto* edit = new FilteredLineEdit(std::move(filter), this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    const auto list = [this](const char* name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        watch(combo);
        return combo;
    };
    const auto check = [this](const char* name, int textId) {
        auto* checkBox = new QCheckBox(this);
        checkBox->setObjectName(QString::fromLatin1(name));
        if (textId > 0) {
            SetTextId(checkBox, textId);
        }
        watch(checkBox);
        return checkBox;
    };

    m_rx = box("RxFrequencyBox", ToneCharacters);
    m_tx = box("TxFrequencyBox", AnyPrintable);
    m_offset = box("OffsetBox", ToneCharacters);
    m_shift = list("ShiftList");
    m_name = box("NameBox", NameCharacter);
    // The name box takes at most the record's name length.
    m_name->setLimit(kChannelNameLength);
    m_step = list("StepList");
    m_bandwidth = list("BandwidthList");
    m_power = list("PowerList");
    m_relation = list("RelationList");
    m_signalling = list("SignallingList");
    m_dtmfCode = list("DtmfCodeList");
    m_twoTone = list("TwoToneEntryList");
    m_fiveTone = list("FiveToneEntryList");
    m_decodeType = list("DecodeToneTypeList");
    m_decodeCtcss = list("DecodeCtcssList");
    m_decodeDcs = list("DecodeDcsList");
    m_decodeInverted = check("DecodeInvertedBox", 1301);
    m_encodeType = list("EncodeToneTypeList");
    m_encodeCtcss = list("EncodeCtcssList");
    m_encodeDcs = list("EncodeDcsList");
    m_encodeInverted = check("EncodeInvertedBox", 1301);
    m_scrambler = list("ScramblerList");
    m_squelch = list("SquelchModeList");
    m_dtmfPttId = list("DtmfPttIdList");
    m_fiveTonePttId = list("FiveTonePttIdList");
    m_extraDisplay = list("ExtraDisplayList");
    m_busyLock = list("BusyLockList");
    m_txInhibit = check("TxInhibitBox", 1105);
    m_reverse = check("ReverseBox", 1207);
    m_talkaround = check("TalkaroundBox", 1114);
    m_compander = check("CompanderBox", 1746);
    m_scanSkip = check("ScanSkipBox", 1111);
    // No language text names these two: "PTT ID" is the radio's own term in every language, the
    // decode box's caption is one of the program's built-in texts.
    m_pttIdFlag = check("PttIdBox", 0);
    m_pttIdFlag->setText(QStringLiteral("PTT ID"));
    m_pttIdDecode = check("PttIdDecodeBox", 0);
    m_pttIdDecode->setText(BuiltIn(m_context.text, builtin::kPttIdDecode));
    m_pttIdCode = box("PttIdCodeBox", DigitsOnly);
    m_pttIdCode->setLimit(kPttIdCodeLength);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));

    // Every field but the receive box is listed here. receiveTextChanged enables these only while
    // the receive box holds text, and OK and Cancel are not among them.
    m_dependants = {m_tx,          m_offset,    m_shift,          m_step,
                    m_bandwidth,   m_power,     m_relation,       m_signalling,
                    m_dtmfCode,    m_twoTone,   m_fiveTone,       m_decodeType,
                    m_decodeCtcss, m_decodeDcs, m_decodeInverted, m_encodeType,
                    m_encodeCtcss, m_encodeDcs, m_encodeInverted, m_scrambler,
                    m_squelch,     m_dtmfPttId, m_fiveTonePttId,  m_extraDisplay,
                    m_busyLock,    m_txInhibit, m_reverse,        m_talkaround,
                    m_compander,   m_scanSkip,  m_pttIdFlag,      m_pttIdDecode,
                    m_pttIdCode,   m_name};
}

void ChannelDialog::buildLayout() {
    // One form: two columns of label and field, the fields of a column one width, and the rows
    // whose controls come in groups (offset, signalling, tones) spanning both columns.
    auto* grid = new QGridLayout;
    // The same gap in pixels separates the grid's columns and the controls inside each strip.
    const int gap = TwipsToPixels(this, kLabelGapTwips);
    grid->setHorizontalSpacing(gap);
    // Column 4 holds no widget; its stretch takes the spare width, so the four label and field
    // columns stay packed at the left.
    grid->setColumnStretch(4, 1);
    int row = 0;
    const auto label = [this](const char* name, int textId) {
        auto* caption = new QLabel(this);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (textId > 0) {
            SetTextId(caption, textId);
        }
        return caption;
    };
    const auto strip = [gap](std::initializer_list<QWidget*> widgets) {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(gap);
        for (QWidget* widget : widgets) {
            layout->addWidget(widget);
        }
        layout->addStretch();
        return layout;
    };
    // Each field keeps its own width: a text box that of what it holds, a list that of its
    // column's lists.
    const auto pair = [&](int column, QLabel* caption, QWidget* control) {
        // Form column 0 uses grid columns 0 and 1, and form column 1 uses grid columns 2 and 3.
        grid->addWidget(caption, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1, Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto wideRow = [&](QLabel* caption, QLayout* controls) {
        grid->addWidget(caption, row, 0);
        // A wide row's controls span grid columns 1 to 3.
        grid->addLayout(controls, row, 1, 1, 3);
    };

    pair(0, label("RxFrequencyLabel", 1101), m_rx);
    pair(1, label("TxFrequencyLabel", 1140), m_tx);
    ++row;
    grid->addWidget(label("OffsetLabel", 1102), row, 0);
    // Placed by hand rather than through pair, so the offset and shift strip fills only grid
    // column 1 and the name can share the row.
    grid->addLayout(strip({m_offset, m_shift}), row, 1);
    pair(1, label("NameLabel", 1103), m_name);
    ++row;
    pair(0, label("StepLabel", 1104), m_step);
    pair(1, label("BandwidthLabel", 1106), m_bandwidth);
    ++row;
    pair(0, label("PowerLabel", 1109), m_power);
    // Text 1114 also captions the talkaround box; the list takes the grid column's header text.
    pair(1, label("RelationLabel", 1108), m_relation);
    ++row;
    wideRow(label("SignallingLabel", 1110),
            strip({m_signalling, m_dtmfCode, m_twoTone, m_fiveTone}));
    ++row;
    m_decodeLabel = label("DecodeToneLabel", 0);
    wideRow(m_decodeLabel, strip({m_decodeType, m_decodeCtcss, m_decodeDcs, m_decodeInverted}));
    ++row;
    m_encodeLabel = label("EncodeToneLabel", 0);
    wideRow(m_encodeLabel, strip({m_encodeType, m_encodeCtcss, m_encodeDcs, m_encodeInverted}));
    ++row;
    pair(0, label("ScramblerLabel", 1742), m_scrambler);
    pair(1, label("SquelchModeLabel", 1745), m_squelch);
    ++row;
    pair(0, label("DtmfPttIdLabel", 1743), m_dtmfPttId);
    pair(1, label("FiveTonePttIdLabel", 1744), m_fiveTonePttId);
    ++row;
    pair(0, label("ExtraDisplayLabel", 1116), m_extraDisplay);
    pair(1, label("BusyLockLabel", 1717), m_busyLock);
    ++row;
    // The switches stand in the field columns, two to a row.
    const std::array<QCheckBox*, 6> switches{m_txInhibit, m_reverse,  m_talkaround,
                                             m_compander, m_scanSkip, m_pttIdDecode};
    for (std::size_t i = 0; i < switches.size(); ++i) {
        // Switch i goes to row i / 2, in grid column 1 when i is even and column 3 when odd; for
        // example, the sixth switch (i = 5) lands two rows down in column 3, and the row counter
        // then moves on by three.
        grid->addWidget(switches[i], row + static_cast<int>(i / 2), i % 2 == 0 ? 1 : 3);
    }
    row += static_cast<int>(switches.size() / 2);
    // The code box has no caption of its own: it holds the code of the PTT ID box.
    auto* pttIdLabel = label("PttIdCodeLabel", 0);
    // Copies the caption buildControls gave the PTT ID box, so buildControls must run before this.
    pttIdLabel->setText(m_pttIdFlag->text());
    wideRow(pttIdLabel, strip({m_pttIdFlag, m_pttIdCode}));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollingBody(grid, this));
    layout->addLayout(buttons);
}

void ChannelDialog::sizeFields() {
    // In the language's font and with the lists filled: each field as wide as what it holds.
    SizeToCharacters(m_rx, kFrequencyCharacters);
    SizeToCharacters(m_tx, kFrequencyCharacters);
    SizeToCharacters(m_offset, kFrequencyCharacters);
    // The name box is measured with a wide character, so a full-length name fits.
    SizeToCharacters(m_name, kChannelNameLength, QLatin1Char('W'));
    SizeToCharacters(m_pttIdCode, kPttIdCodeLength);
    for (QComboBox* list : findChildren<QComboBox*>()) {
        // Each list reports the width of its longest item; polishing applies the style and font
        // first, so the widths ShareWidth compares are final.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->ensurePolished();
    }
    // The lists of a column share one width (the longest squelch mode included, whichever
    // modes are offered later); the lists that follow a type list keep their own.
    ShareWidth({m_step, m_power, m_signalling, m_decodeType, m_encodeType, m_scrambler, m_dtmfPttId,
                m_extraDisplay});
    ShareWidth({m_bandwidth, m_relation, m_squelch, m_fiveTonePttId, m_busyLock});
}

void ChannelDialog::fillLists() {
    const LanguageText& text = m_context.text;
    const auto texts = [&](QComboBox* list, std::initializer_list<int> ids) {
        for (const int id : ids) {
            list->addItem(OtherText(text, id));
        }
    };
    const auto items = [](QComboBox* list, std::initializer_list<const char*> entries) {
        for (const char* entry : entries) {
            list->addItem(QString::fromLatin1(entry));
        }
    };

    // Positions 0, 1 and 2 are the first text, "-" and "+", and SelectPosition matches them to the
    // record's shift direction.
    m_shift->addItem(OtherText(text, 1210));
    items(m_shift, {"-", "+"});
    for (const std::string& step : StepList(m_context.workspace.identity.BandCode)) {
        m_step->addItem(Text(step));
    }
    items(m_bandwidth, {"25KHz", "20KHz", "12.5KHz"});
    texts(m_power, {1204, 1221, 1205});
    texts(m_relation, {1202, 1203});
    m_signalling->addItem(OtherText(text, 1206));
    items(m_signalling, {"DTMF", "2Tone", "5Tone"});
    for (std::size_t code = 1; code <= kDtmfCodeCount; ++code) {
        m_dtmfCode->addItem(QStringLiteral("M%1").arg(code));
    }
    const Configuration& configuration = m_context.workspace.working;
    // Only entries in use are listed, and each item's text is the entry number, which SelectNumber
    // and entries() both rely on.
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
    for (QComboBox* type : {m_decodeType, m_encodeType}) {
        type->addItem(OtherText(text, 1206));
        items(type, {"CTCSS", "DCS"});
    }
    for (QComboBox* ctcss : {m_decodeCtcss, m_encodeCtcss}) {
        for (const std::string_view tone : CtcssTable()) {
            ctcss->addItem(Text(tone));
        }
    }
    for (QComboBox* dcs : {m_decodeDcs, m_encodeDcs}) {
        for (int code = 0; code < kDcsCodeCount; ++code) {
            dcs->addItem(Text(DcsCodeText(code)));
        }
    }
    texts(m_scrambler, {1755, 1756});
    texts(m_dtmfPttId, {1755, 1765, 1766, 1767});
    texts(m_fiveTonePttId, {1755, 1765, 1766, 1767});
    texts(m_extraDisplay, {1210, 1211, 1212, 1214, 1215, 1216, 1217, 1218, 1219, 1220});
    m_busyLock->addItem(OtherText(text, 1755));
    items(m_busyLock, {"Repeater", "Busy"});
    // Every squelch mode for now, so the list is sized for the longest; loading offers the
    // modes that apply.
    for (int master = 0; master < kSquelchModeCount; ++master) {
        // Squelch mode texts are numbered consecutively from kFirstSquelchModeText, one per master
        // mode number.
        m_squelch->addItem(OtherText(text, kFirstSquelchModeText + master));
    }
}

void ChannelDialog::load(const ChannelRecord& record) {
    // The sink lets the conversions below report a problem with the stored values through the
    // prompter.
    PromptMessageSink sink(m_prompter, m_context.text, this);
    const double rxLower = m_context.workspace.identity.Limits.RxLower;
    const std::string rx = FrequencyToDisplay(record.RxFrequency.value(), rxLower, sink);
    const std::string offset = OffsetToDisplay(record.Offset.value(), sink);
    m_rx->showText(Text(rx));
    m_offset->showText(Text(offset));
    // The transmit text is derived from the displayed receive frequency, the offset and the shift
    // direction.
    m_tx->showText(Text(TransmitTextOf(rx, offset, record.ShiftDirection)));
    SelectPosition(m_shift, record.ShiftDirection);
    m_name->showText(Latin1(record.Name.value()));
    m_pttIdCode->showText(Latin1(record.PttIdCode.value()));

    // The type and signalling lists apply their rules as a user's choice would; the lists set
    // after them then show the record's own values.
    SelectPosition(m_step, record.StepIndex);
    SelectPosition(m_bandwidth, record.Bandwidth);
    SelectPosition(m_power, record.TxPower);
    SelectPosition(m_relation, record.SignallingRelation);
    SelectPosition(m_signalling, record.Signalling);
    signallingChosen(m_signalling->currentIndex());
    SelectPosition(m_decodeType, record.DecodeToneType);
    decodeToneTypeChosen(m_decodeType->currentIndex());
    SelectPosition(m_encodeType, record.EncodeToneType);
    encodeToneTypeChosen(m_encodeType->currentIndex());
    SelectPosition(m_scrambler, record.Scrambler);
    SelectPosition(m_dtmfPttId, record.DtmfPttId);
    dtmfPttIdChosen(m_dtmfPttId->currentIndex());
    SelectPosition(m_fiveTonePttId, record.FiveTonePttId);
    fiveTonePttIdChosen(m_fiveTonePttId->currentIndex());
    // Chosen against the list the handlers above built before the reverse box was set; it is
    // chosen again at the end.
    selectSquelchMode(record.SquelchMode);
    // The record's extra display value is mapped to its list position rather than used directly.
    SelectPosition(m_extraDisplay, ExtraDisplayPosition(record.ExtraDisplay));
    SelectPosition(m_busyLock, record.BusyLock);

    // Set after the handlers, because signallingChosen and toneTypeChosen reset these lists to
    // their first item and clear the inverted boxes.
    SelectPosition(m_dtmfCode, record.DtmfCode);
    SelectNumber(m_twoTone, record.TwoToneEntry);
    SelectNumber(m_fiveTone, record.FiveToneEntry);
    SelectPosition(m_decodeCtcss, record.DecodeToneCtcss);
    SelectPosition(m_encodeCtcss, record.EncodeToneCtcss);
    SelectPosition(m_decodeDcs, record.DecodeToneDcs);
    SelectPosition(m_encodeDcs, record.EncodeToneDcs);
    SetChecked(m_decodeInverted, record.DecodeToneInverted);
    SetChecked(m_encodeInverted, record.EncodeToneInverted);
    SetChecked(m_txInhibit, record.TxInhibit);
    SetChecked(m_reverse, record.Reverse);
    SetChecked(m_talkaround, record.Talkaround);
    SetChecked(m_compander, record.Compander);
    SetChecked(m_scanSkip, record.ScanSkip);
    SetChecked(m_pttIdFlag, record.PttIdFlag);
    SetChecked(m_pttIdDecode, record.PttIdDecode);

    // The reverse box decides which tone the squelch modes follow, and it is set last; the
    // stored mode is chosen once the list fits the whole record, so it is not lost to a list
    // built for the decode tone alone.
    rebuildSquelchModes();
    selectSquelchMode(record.SquelchMode);
    // textChanged is not yet connected during load, so the enabling for the loaded receive text is
    // applied by hand.
    receiveTextChanged();
}

void ChannelDialog::watch(QWidget* control) {
    control->installEventFilter(this);
}

bool ChannelDialog::eventFilter(QObject* watched, QEvent* event) {
    // The lists and check boxes; the text boxes move on by themselves.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Consuming the key keeps Enter in a list or check box from reaching the default OK
            // button and moves focus to the next control instead.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChannelDialog::decodeToneTypeChosen(int position) {
    toneTypeChosen(position, m_decodeCtcss, m_decodeDcs, m_decodeInverted);
}

void ChannelDialog::encodeToneTypeChosen(int position) {
    toneTypeChosen(position, m_encodeCtcss, m_encodeDcs, m_encodeInverted);
}

// Every type choice returns the lists to their first item and clears the inverted box, so a
// record's own tone values must be set after calling this. Position 1 shows CTCSS, and 2 shows DCS
// with its polarity box.
void ChannelDialog::toneTypeChosen(int position, QComboBox* ctcss, QComboBox* dcs,
                                   QCheckBox* inverted) {
    ctcss->setVisible(false);
    dcs->setVisible(false);
    inverted->setVisible(false);
    if (position == 1) {
        ctcss->setVisible(true);
        ctcss->setCurrentIndex(0);
    } else if (position == 2) {
        dcs->setVisible(true);
        dcs->setCurrentIndex(0);
        inverted->setVisible(true);
        inverted->setEnabled(true);
        const QSignalBlocker blocker(inverted);
        inverted->setChecked(false);
    }
    rebuildSquelchModes();
}

void ChannelDialog::signallingChosen(int position) {
    m_dtmfCode->setVisible(false);
    m_twoTone->setVisible(false);
    m_fiveTone->setVisible(false);
    m_pttIdFlag->setVisible(false);
    QComboBox* chosen = position == 1   ? m_dtmfCode
                        : position == 2 ? m_twoTone
                        : position == 3 ? m_fiveTone
                                        : nullptr;
    if (chosen != nullptr) {
        chosen->setVisible(true);
        chosen->setEnabled(true);
        // A list with no entries, such as 2-Tone when none is in use, is left with no item chosen.
        chosen->setCurrentIndex(chosen->count() > 0 ? 0 : -1);
    }
    // The offered squelch modes depend on whether any system is chosen, so the list follows
    // every change of the signalling, not only the change to none.
    rebuildSquelchModes();
}

void ChannelDialog::dtmfPttIdChosen(int position) {
    // Choosing a PTT ID in one list sets the other to its first item. That triggers the other
    // handler with position 0, which does nothing, so the two do not call each other endlessly.
    if (position > 0) {
        m_fiveTonePttId->setCurrentIndex(0);
    }
}

void ChannelDialog::fiveTonePttIdChosen(int position) {
    if (position > 0) {
        m_dtmfPttId->setCurrentIndex(0);
    }
}

// m_squelchOffered maps each list position to a master mode number. The mode shown now is kept
// across the rebuild when it is still offered; for example, offered {0, 2, 5} with index 2 keeps
// mode 5, and a new list {0, 5} selects index 1.
void ChannelDialog::rebuildSquelchModes() {
    const int current = m_squelch->currentIndex();
    const int previous = current >= 0 && static_cast<std::size_t>(current) < m_squelchOffered.size()
                             ? m_squelchOffered[static_cast<std::size_t>(current)]
                             : -1;
    m_squelchOffered =
        OfferedSquelchModes(m_decodeType->currentIndex(), m_encodeType->currentIndex(),
                            m_reverse->isChecked(), m_signalling->currentIndex());
    const QSignalBlocker blocker(m_squelch);
    m_squelch->clear();
    // Refilled under the blocker, so clearing and adding items emit no signals.
    for (const int master : m_squelchOffered) {
        m_squelch->addItem(OtherText(m_context.text, kFirstSquelchModeText + master));
    }
    selectSquelchMode(previous);
}

void ChannelDialog::selectSquelchMode(int masterPosition) {
    const QSignalBlocker blocker(m_squelch);
    int index = 0;
    // An offered list holding the mode more than once selects its last position; a mode not
    // offered selects the first item, and an empty list selects none.
    for (std::size_t i = 0; i < m_squelchOffered.size(); ++i) {
        if (m_squelchOffered[i] == masterPosition) {
            index = static_cast<int>(i);
        }
    }
    m_squelch->setCurrentIndex(m_squelch->count() > 0 ? index : -1);
}

void ChannelDialog::receiveTextChanged() {
    // Only the receive box decides; it stays enabled itself, so the user can type a frequency back
    // in.
    const bool enable = !m_rx->text().isEmpty();
    for (QWidget* control : m_dependants) {
        control->setEnabled(enable);
    }
}

ChannelEntries ChannelDialog::entries() const {
    ChannelEntries e;
    e.rxText = Bytes(m_rx->text());
    e.offsetText = Bytes(m_offset->text());
    e.txText = Bytes(m_tx->text());
    e.shiftPosition = m_shift->currentIndex();
    e.name = Bytes(m_name->text());
    e.stepPosition = m_step->currentIndex();
    e.bandwidthPosition = m_bandwidth->currentIndex();
    e.powerPosition = m_power->currentIndex();
    // The signalling is passed as its shown text, and the 2-Tone and 5-Tone choices as item texts,
    // which are entry numbers.
    e.signallingText = Bytes(m_signalling->currentText());
    e.decodeToneTypePosition = m_decodeType->currentIndex();
    e.encodeToneTypePosition = m_encodeType->currentIndex();
    e.decodeCtcssPosition = m_decodeCtcss->currentIndex();
    e.encodeCtcssPosition = m_encodeCtcss->currentIndex();
    e.decodeDcsPosition = m_decodeDcs->currentIndex();
    e.encodeDcsPosition = m_encodeDcs->currentIndex();
    e.scramblerPosition = m_scrambler->currentIndex();
    e.dtmfPttIdPosition = m_dtmfPttId->currentIndex();
    e.fiveTonePttIdPosition = m_fiveTonePttId->currentIndex();
    const int squelch = m_squelch->currentIndex();
    // The list position is mapped back to its master mode number, and 0 is used when no item is
    // chosen.
    e.squelchMode = squelch >= 0 && static_cast<std::size_t>(squelch) < m_squelchOffered.size()
                        ? m_squelchOffered[static_cast<std::size_t>(squelch)]
                        : 0;
    e.extraDisplayPosition = m_extraDisplay->currentIndex();
    e.busyLockPosition = m_busyLock->currentIndex();
    e.dtmfCodePosition = m_dtmfCode->currentIndex();
    e.twoToneItem = Bytes(m_twoTone->currentText());
    e.fiveToneItem = Bytes(m_fiveTone->currentText());
    e.txInhibit = m_txInhibit->isChecked();
    e.decodeToneInverted = m_decodeInverted->isChecked();
    e.encodeToneInverted = m_encodeInverted->isChecked();
    e.reverse = m_reverse->isChecked();
    e.talkaround = m_talkaround->isChecked();
    e.compander = m_compander->isChecked();
    e.scanSkip = m_scanSkip->isChecked();
    e.pttIdFlag = m_pttIdFlag->isChecked();
    e.pttIdDecode = m_pttIdDecode->isChecked();
    e.pttIdCode = Bytes(m_pttIdCode->text());
    return e;
}

// Returns caption and value pairs for what the dialog shows now. Hidden controls are skipped, a
// row whose controls are all hidden is left out, and check boxes are reported with the On or Off
// text.
std::vector<std::pair<QString, QString>> ChannelDialog::shownItems() const {
    std::vector<std::pair<QString, QString>> items;
    const auto caption = [this](const char* name) {
        // Labels are found by object name, and a missing label gives an empty caption.
        const auto* label = findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QString();
    };
    const auto row = [&items](const QString& label, std::initializer_list<QWidget*> controls) {
        QStringList shown;
        for (QWidget* control : controls) {
            if (control->isHidden()) {
                continue;
            }
            if (const auto* box = qobject_cast<QLineEdit*>(control)) {
                shown << box->text();
            } else if (const auto* list = qobject_cast<QComboBox*>(control)) {
                shown << list->currentText();
            }
        }
        if (!shown.isEmpty()) {
            items.emplace_back(label, shown.join(QLatin1Char(' ')).trimmed());
        }
    };
    const auto check = [&](const QCheckBox* box) {
        if (!box->isHidden()) {
            items.emplace_back(
                box->text(),
                BuiltIn(m_context.text, box->isChecked() ? builtin::kOn : builtin::kOff));
        }
    };

    row(caption("RxFrequencyLabel"), {m_rx});
    row(caption("TxFrequencyLabel"), {m_tx});
    row(caption("OffsetLabel"), {m_offset, m_shift});
    // The name as OK would store it, without the blanks that pad it.
    QString name = Latin1(StoredChannelName(entries().name));
    while (name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    items.emplace_back(caption("NameLabel"), name);
    row(caption("StepLabel"), {m_step});
    row(caption("BandwidthLabel"), {m_bandwidth});
    row(caption("PowerLabel"), {m_power});
    row(caption("RelationLabel"), {m_relation});
    row(caption("SignallingLabel"), {m_signalling, m_dtmfCode, m_twoTone, m_fiveTone});
    row(m_decodeLabel->text(), {m_decodeType, m_decodeCtcss, m_decodeDcs});
    check(m_decodeInverted);
    row(m_encodeLabel->text(), {m_encodeType, m_encodeCtcss, m_encodeDcs});
    check(m_encodeInverted);
    row(caption("ScramblerLabel"), {m_scrambler});
    row(caption("SquelchModeLabel"), {m_squelch});
    row(caption("DtmfPttIdLabel"), {m_dtmfPttId});
    row(caption("FiveTonePttIdLabel"), {m_fiveTonePttId});
    row(caption("ExtraDisplayLabel"), {m_extraDisplay});
    row(caption("BusyLockLabel"), {m_busyLock});
    for (const QCheckBox* box : {m_txInhibit, m_reverse, m_talkaround, m_compander, m_scanSkip,
                                 m_pttIdFlag, m_pttIdDecode}) {
        check(box);
    }
    // The code box has no label of its own; it holds the code of the PTT ID box's caption.
    row(m_pttIdFlag->text(), {m_pttIdCode});
    return items;
}

void ChannelDialog::commandOk() {
    ChannelEntries e = entries();
    PromptMessageSink sink(m_prompter, m_context.text, this);
    // ApplyChannelEntries may rewrite the entries it is given, and the boxes below show its
    // versions back.
    const ChannelOkOutcome outcome = ApplyChannelEntries(e, m_position, m_context.workspace.working,
                                                         m_context.workspace.identity, sink);
    m_pttIdCode->showText(Latin1(e.pttIdCode));
    // On these outcomes the dialog stays open with focus on the box at fault; the other outcomes
    // fall through and accept.
    switch (outcome) {
    case ChannelOkOutcome::VfoCannotBeEmpty:
        m_rx->setFocus();
        return;
    case ChannelOkOutcome::RxNotAFrequency: {
        const auto* label = findChild<QLabel*>(QStringLiteral("RxFrequencyLabel"));
        TellNotAFrequency(m_prompter, m_context.text, this, label->text(), m_rx->text());
        m_rx->setFocus();
        return;
    }
    case ChannelOkOutcome::PttIdCodeRefused:
        TellRefusal(
            m_prompter, m_context.text, this,
            {m_pttIdFlag->text(), m_pttIdCode->text(), builtin::kTakesDigits, kPttIdCodeLength});
        m_pttIdCode->setFocus();
        return;
    default:
        break;
    }
    {
        // Blocked so rewriting the receive box does not run receiveTextChanged.
        const QSignalBlocker blocker(m_rx);
        m_rx->showText(Latin1(e.rxText));
    }
    m_tx->showText(Latin1(e.txText));
    m_offset->showText(Latin1(e.offsetText));
    SelectPosition(m_shift, e.shiftPosition);
    // Only deleting, modifying or adding a channel counts as a change to the table; any other
    // accepted outcome reports none.
    m_tableChanged = outcome == ChannelOkOutcome::Deleted ||
                     outcome == ChannelOkOutcome::Modified || outcome == ChannelOkOutcome::Added;
    accept();
}

bool OpenChannelDialog(QWidget* parent, UiContext& context, Prompter& prompter, int position) {
    // The dialog edits the workspace copy applyDialog hands it and reports through tableChanged
    // whether the channel table changed. OpenChannelDialog returns applyDialog's result.
    return context.history().applyDialog({EditKind::EditChannel, position}, [&](Workspace& copy) {
        ChannelDialog dialog(DialogContext{context.text, copy}, prompter, position, parent);
        dialog.exec();
        return dialog.tableChanged();
    });
}

} // namespace kpt740
