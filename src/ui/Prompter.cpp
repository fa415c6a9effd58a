/*
 * Turns the program's prompt requests into Qt boxes and back into answers. WidgetPrompter shows a
 * QMessageBox, or a dialog with a read-only list when the request carries details, and a
 * QFileDialog for file names. QueuedPrompter records each request and replies from answers queued
 * beforehand. Both share one button mapping, so a box closed without a click and an empty queue
 * give the same escape answer. tell and question build a PromptRequest and route it through the
 * virtual ask, and PromptMessageSink resolves a model message in the current language before
 * handing it to tell.
 */
#include "ui/Prompter.h"

#include "text/LanguageText.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace kpt740 {

namespace {

// PromptButtons::Ok and any value not listed fall to a lone OK button.
QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

// The answer of a box closed without a button: OK for an OK-only box, No for Yes/No since it has
// no Cancel, and Cancel for every other set.
PromptAnswer EscapeAnswer(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

// Maps the clicked standard button back to an answer; any other value, such as the NoButton the
// details dialog keeps when it is closed without a click, gets the escape answer of the button
// set.
PromptAnswer AnswerOf(int button, PromptButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        return EscapeAnswer(buttons);
    }
}

// A question with its details in a list the user can read through before answering.
PromptAnswer AskWithDetails(QWidget* parent, const PromptRequest& request) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("QuestionWithDetails"));
    dialog.setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(request.text, &dialog);
    text->setObjectName(QStringLiteral("QuestionText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* heading = new QLabel(request.detailsHeading, &dialog);
    heading->setObjectName(QStringLiteral("DetailsHeading"));
    heading->setWordWrap(true);
    heading->setVisible(!request.detailsHeading.isEmpty());
    layout->addWidget(heading);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("DetailsList"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->addItems(request.details);
    list->setMinimumWidth(480);
    layout->addWidget(list);
    // QDialogButtonBox and QMessageBox standard button flags share their values, so the mask from
    // ButtonsOf converts through int.
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::StandardButtons(static_cast<int>(ButtonsOf(request.buttons))), &dialog);
    buttons->setObjectName(QStringLiteral("QuestionButtons"));
    layout->addWidget(buttons);
    // Stays NoButton unless a button is clicked, so Escape or closing the window gives the escape
    // answer.
    int clicked = QMessageBox::NoButton;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog,
                     [&dialog, buttons, &clicked](QAbstractButton* button) {
                         // Any button ends exec through accept; the answer comes from clicked, not
                         // from the dialog's result.
                         clicked = static_cast<int>(buttons->standardButton(button));
                         dialog.accept();
                     });
    dialog.exec();
    return AnswerOf(clicked, request.buttons);
}

} // namespace

void Prompter::tell(QWidget* parent, const QString& text, MessageIcon icon, const QString& title) {
    ask(parent, PromptRequest{title, text, PromptButtons::Ok, icon});
}

PromptAnswer Prompter::question(QWidget* parent, const QString& text, PromptButtons buttons,
                                MessageIcon icon, const QString& title) {
    return ask(parent, PromptRequest{title, text, buttons, icon});
}

PromptAnswer WidgetPrompter::ask(QWidget* parent, const PromptRequest& request) {
    // Only the details dialog has a list to show detail lines in, so any request with details goes
    // there.
    if (!request.details.isEmpty()) {
        return AskWithDetails(parent, request);
    }
    QMessageBox box(IconOf(request.icon), request.title, request.text, ButtonsOf(request.buttons),
                    parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    return AnswerOf(box.exec(), request.buttons);
}

QString WidgetPrompter::fileName(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title, request.directory, request.filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    }
    // A rejected dialog and an accepted one without a selection both give the empty name callers
    // treat as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

// The request is recorded before answering, so a test can see what was asked even after the queue
// runs dry.
PromptAnswer QueuedPrompter::ask(QWidget*, const PromptRequest& request) {
    m_asked.push_back(request);
    if (m_answers.empty()) {
        return EscapeAnswer(request.buttons);
    }
    // Answers are used in the order they were queued, one per ask, whatever buttons the request
    // has.
    const PromptAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString QueuedPrompter::fileName(QWidget*, const FileRequest& request) {
    m_fileRequests.push_back(request);
    if (m_fileNames.empty()) {
        return {};
    }
    QString name = m_fileNames.front();
    m_fileNames.pop_front();
    return name;
}

// Queues and records are reset together, so a test can start over with one call.
void QueuedPrompter::clear() {
    m_answers.clear();
    m_fileNames.clear();
    m_asked.clear();
    m_fileRequests.clear();
}

void PromptMessageSink::show(const Message& message) {
    // Shows the message under the default title, keeping the message's icon.
    m_prompter.tell(m_parent, QString::fromStdString(m_text.resolve(message)), message.icon);
}

} // namespace kpt740
