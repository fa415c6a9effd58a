/*
 * Builds the programming password dialog: a right-aligned label and a filtered input box in one
 * row, with OK and Cancel below it. The box starts with the password entered so far, masked and
 * centred, fully selected and focused, so the first keystroke replaces it. OK and Cancel only
 * accept or reject. The caller reads password(), which converts the box's text back to Latin-1
 * bytes and passes them through NormalisePassword.
 */
#include "app/PasswordDialog.h"

#include "link/RadioPassword.h"
#include "text/LanguageText.h"
#include "ui/Localisation.h"
#include "ui/WindowFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

// Gap between the label and the box in twips; TwipsToPixels converts it for this window's screen.
constexpr int kLabelGapTwips = 50;

} // namespace

PasswordDialog::PasswordDialog(std::string_view enteredPassword, const LanguageText& text,
                               QWidget* parent)
    : QDialog(parent), m_label(new QLabel(this)), m_box(new FilteredLineEdit(AnyPrintable, this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmPassword"));
    KeepOnScreen(this);
    SetTextId(this, 3100);
    m_label->setObjectName(QStringLiteral("LabelPassword"));
    SetTextId(m_label, 3101);
    m_box->setObjectName(QStringLiteral("TextPassword"));
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));

    // Any character up to code 127 (the box's validator holds every way in to that), at most
    // four; Enter moves on to the buttons.
    m_box->setLimit(kMaxLength);
    m_box->setEchoMode(QLineEdit::Password);
    // The password character is "*" whatever the style would draw.
    m_box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_box->setAlignment(Qt::AlignCenter);
    // The entered bytes are read as Latin-1, the same encoding password() uses to turn the box's
    // text back into bytes.
    m_box->showText(QString::fromLatin1(enteredPassword.data(),
                                        static_cast<qsizetype>(enteredPassword.size())));

    auto* row = new QHBoxLayout;
    row->setSpacing(TwipsToPixels(this, kLabelGapTwips));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_label);
    row->addWidget(m_box, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    LocaliseForm(this, text);
    SetOkCancelCaptions(m_ok, m_cancel, text);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Select all before focusing, so typing overwrites the shown password instead of appending to
    // it.
    m_box->selectAll();
    m_box->setFocus();
}

std::string PasswordDialog::password() const {
    // Converts with toLatin1 to match the constructor, then applies NormalisePassword to the
    // result.
    return NormalisePassword(m_box->text().toLatin1().toStdString());
}

} // namespace kpt740
