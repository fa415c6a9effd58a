/*
 * A small modal dialog that composes a DTMF special call of kind ANI or PTT-ID from a called code,
 * the separator and the caller's own ID. The constructor builds and localises the form and then
 * wires the kind list, the code box and the buttons. kindChanged shows the code frame only for
 * ANI. OK passes the choice to ComposeSpecialCall and keeps the result in m_composed before
 * accepting, so the caller reads it only after exec returns Accepted. Each time the code box loses
 * the focus, its text is widened with zeros to kOwnIdDigits.
 */
#include "features/dtmf/DtmfCallComposer.h"

#include "features/dtmf/DtmfCallRules.h"
#include "text/LanguageText.h"
#include "ui/FilteredLineEdit.h"
#include "ui/Localisation.h"
#include "ui/WindowFit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

// The ANI kind is the list's first item, matching the addItem order below.
constexpr int kAniPosition = 0;
constexpr int kCallTypeKey = 60064;
constexpr int kCalledCodeKey = 60076;

QString OptionText(const LanguageText& text, int key) {
    return QString::fromStdString(text.option(key));
}

} // namespace

DtmfCallComposer::DtmfCallComposer(const LanguageText& text, QChar separator, QString ownId,
                                   QWidget* parent)
    : QDialog(parent), m_separator(separator), m_ownId(std::move(ownId)),
      m_kind(new QComboBox(this)), m_frame(new QGroupBox(this)),
      m_code(new FilteredLineEdit(DigitsOnly, m_frame)), m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmDTMFSpecial"));
    KeepOnScreen(this);
    setWindowTitle(QStringLiteral("DTMF Special Call"));
    m_kind->setObjectName(QStringLiteral("CallTypeList"));
    m_frame->setObjectName(QStringLiteral("CalledFrame"));
    m_code->setObjectName(QStringLiteral("CalledCode"));
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_ok->setDefault(true);

    m_kind->addItem(QStringLiteral("ANI"));
    m_kind->addItem(QStringLiteral("PTTID"));
    // This is set before currentIndexChanged is connected, so kindChanged does not run here. The
    // frame starts visible, which is what ANI needs.
    m_kind->setCurrentIndex(kAniPosition);
    MoveFocusOnEnter(m_kind);
    // The called code holds at most as many digits as an own ID and starts as all zeros.
    m_code->setLimit(static_cast<int>(kOwnIdDigits));
    m_code->setText(QStringLiteral("000"));

    auto* kindLabel = new QLabel(OptionText(text, kCallTypeKey), this);
    kindLabel->setObjectName(QStringLiteral("CallTypeLabel"));
    auto* codeLabel = new QLabel(OptionText(text, kCalledCodeKey), m_frame);
    codeLabel->setObjectName(QStringLiteral("CalledCodeLabel"));

    auto* frameForm = new QFormLayout(m_frame);
    frameForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frameForm->addRow(codeLabel, m_code);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(kindLabel, m_kind);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);

    LocaliseForm(this, text);
    SetOkCancelCaptions(m_ok, m_cancel, text);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &DtmfCallComposer::kindChanged);
    // Leaving the box widens a short code with PadWithZeros to kOwnIdDigits, so OK always composes
    // a full-width code unless the focus never left the box.
    connect(m_code, &FilteredLineEdit::focusLeft, this, [this] {
        m_code->setText(
            QString::fromStdString(PadWithZeros(m_code->text().toStdString(), kOwnIdDigits)));
    });
    connect(m_ok, &QPushButton::clicked, this, &DtmfCallComposer::commandOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

DtmfCallComposer::~DtmfCallComposer() {
    // The code box may lose the focus while the base class destroys it.
    m_code->disconnect(this);
}

void DtmfCallComposer::kindChanged(int position) {
    // Only ANI uses the called code. For PTT-ID the frame is hidden, but the box keeps its text.
    m_frame->setVisible(position == kAniPosition);
}

void DtmfCallComposer::commandOk() {
    // Any position other than ANI counts as PTT-ID.
    const SpecialCallKind kind =
        m_kind->currentIndex() == kAniPosition ? SpecialCallKind::Ani : SpecialCallKind::PttId;
    // The separator is narrowed to a single Latin-1 byte. The code is passed for both kinds.
    m_composed = QString::fromStdString(
        ComposeSpecialCall(kind, m_code->text().toStdString(),
                           static_cast<char>(m_separator.toLatin1()), m_ownId.toStdString()));
    accept();
}

} // namespace kpt740
