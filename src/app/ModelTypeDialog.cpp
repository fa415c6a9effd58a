/*
 * Lets the user pick a band plan for the one product model the identity names, and starts a new
 * configuration when the band really changes. The constructor builds a form with a disabled model
 * list and a band list preselected at the current band. OK hands the chosen position to
 * ApplyBandChoice, which asks for confirmation and then changes the band. The dialog closes with
 * accept whatever that returns, so callers read m_bandChanged to learn whether the workspace was
 * replaced; Cancel rejects and leaves the workspace untouched.
 */
#include "app/ModelTypeDialog.h"

#include "core/Identity.h"
#include "files/Workspace.h"
#include "text/LanguageText.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/WindowFit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kpt740 {

// Returns false without asking when the position is outside the band plan range (for example -1
// when nothing is selected) or names the band already set. Choosing the current band again
// therefore never discards the configuration.
bool ApplyBandChoice(Workspace& workspace, int position, const LanguageText& text,
                     Prompter& prompter, QWidget* parent) {
    if (position < 0 || position >= kBandPlanCount ||
        BandCodeOfPosition(position) == workspace.identity.BandCode) {
        return false;
    }
    const PromptAnswer answer = prompter.question(
        parent, BuiltIn(text, builtin::kBandChangeWarning), PromptButtons::OkCancel,
        MessageIcon::Warning, BuiltIn(text, builtin::kWarningCaption));
    // Cancel, or any other answer than Ok, leaves the identity and the configuration as they were.
    if (answer != PromptAnswer::Ok) {
        return false;
    }
    // The band is written into the identity first; only then is the workspace given a new
    // configuration.
    SetBandFromPosition(workspace.identity, position);
    workspace.NewConfiguration();
    return true;
}

ModelTypeDialog::ModelTypeDialog(Workspace& workspace, const LanguageText& text, Prompter& prompter,
                                 QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_text(text), m_prompter(prompter),
      m_model(new QComboBox(this)), m_band(new QComboBox(this)), m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmModel"));
    KeepOnScreen(this);
    SetTextId(this, 2300);
    m_model->setObjectName(QStringLiteral("ModelList"));
    m_band->setObjectName(QStringLiteral("BandList"));
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_ok->setDefault(true);

    auto* modelLabel = new QLabel(this);
    modelLabel->setObjectName(QStringLiteral("ModelLabel"));
    SetTextId(modelLabel, 2301);
    auto* bandLabel = new QLabel(this);
    bandLabel->setObjectName(QStringLiteral("BandLabel"));
    SetTextId(bandLabel, 2302);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(modelLabel, m_model);
    form->addRow(bandLabel, m_band);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The model list holds only the identity's product name and is disabled, so the band is the
    // only choice the dialog offers.
    m_model->addItem(QString::fromStdString(workspace.identity.ProductName));
    m_model->setCurrentIndex(0);
    m_model->setEnabled(false);
    for (const std::string_view plan : BandPlanList()) {
        m_band->addItem(QString::fromUtf8(plan.data(), static_cast<qsizetype>(plan.size())));
    }
    // Preselecting the current band means an OK with no change reaches ApplyBandChoice's same-band
    // test and returns false.
    m_band->setCurrentIndex(BandPositionOfCode(workspace.identity.BandCode));

    LocaliseForm(this, text);
    SetOkCancelCaptions(m_ok, m_cancel, text);
    connect(m_ok, &QPushButton::clicked, this, &ModelTypeDialog::commandOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ModelTypeDialog::commandOk() {
    // OK always accepts, even after the warning was cancelled; m_bandChanged records whether the
    // band and configuration were actually replaced.
    m_bandChanged = ApplyBandChoice(m_workspace, m_band->currentIndex(), m_text, m_prompter, this);
    accept();
}

} // namespace kpt740
