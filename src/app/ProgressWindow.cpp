/*
 * A modal progress dialog for a link exchange. begin shows it with its title, label and cancel
 * caption and resets it to 0%; SetProgressValue clamps each value to 0–100 and shows it on the bar
 * and as text; finish hides it. While it runs, the Cancel button, Escape (reject) and the close
 * box all go through requestCancel, which emits cancelRequested at most once per run and leaves
 * hiding the window to finish.
 */
#include "app/ProgressWindow.h"

#include "ui/Localisation.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kpt740 {

namespace {

constexpr int kLabelGapTwips = 10;
constexpr int kMinimumBarTwips = 4500;

} // namespace

// The hints ask for a title bar without the usual system buttons; a close that still arrives is
// caught by closeEvent.
ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_bar(new QProgressBar(this)), m_label(new QLabel(this)), m_percentage(new QLabel(this)),
      m_cancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmProgress"));
    KeepOnScreen(this);
    setWindowModality(Qt::ApplicationModal);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_label->setObjectName(QStringLiteral("LabelProgress"));
    m_percentage->setObjectName(QStringLiteral("LabelPercentage"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    // Without auto-default, Enter does not press Cancel by accident.
    m_cancel->setAutoDefault(false);
    m_bar->setRange(0, 100);
    // The percentage label shows the number, so the bar's own text is hidden.
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(TwipsToPixels(this, kMinimumBarTwips));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The label's right edge stays a fixed gap left of the percentage, whatever its length.
    auto* row = new QHBoxLayout;
    row->setSpacing(TwipsToPixels(this, kLabelGapTwips));
    row->addStretch();
    row->addWidget(m_label);
    row->addWidget(m_percentage);
    row->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addLayout(row);
    layout->addLayout(buttons);
    SetProgressValue(0);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::requestCancel);
}

void ProgressWindow::begin(const QString& title, const QString& label,
                           const QString& cancelCaption) {
    setWindowTitle(title);
    m_label->setText(label);
    m_cancel->setText(cancelCaption);
    m_cancel->setEnabled(true);
    SetProgressValue(0);
    m_running = true;
    // Together with re-enabling the button, this lets a new run be cancelled even if the last one
    // was.
    m_cancelRequested = false;
    adjustSize();
    show();
    raise();
    activateWindow();
}

void ProgressWindow::SetProgressValue(int percent) {
    // For example, 140 shows "100%" and -5 shows "0%".
    const int shown = std::clamp(percent, 0, 100);
    m_percentage->setText(QString::number(shown) + QLatin1Char('%'));
    m_bar->setValue(shown);
}

void ProgressWindow::finish() {
    m_running = false;
    hide();
}

int ProgressWindow::value() const {
    return m_bar->value();
}

QString ProgressWindow::percentageText() const {
    return m_percentage->text();
}

QString ProgressWindow::labelText() const {
    return m_label->text();
}

void ProgressWindow::requestCancel() {
    // A second click, or one after finish, emits nothing.
    if (!m_running || m_cancelRequested) {
        return;
    }
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    emit cancelRequested();
}

void ProgressWindow::reject() {
    // Escape during a run becomes a cancel request; the window stays until finish.
    if (m_running) {
        requestCancel();
        return;
    }
    QDialog::reject();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // The link closes the window once it has stopped.
        event->ignore();
        requestCancel();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace kpt740
