/*
 * Carries out LinkPrompts with the program's windows. Questions and messages go through the
 * context's prompter, owned by the progress window while that is shown. Password and
 * embedded-information requests open modal dialogs. Progress drives a ProgressWindow made on first
 * use, and events that concern the main window are forwarded to the Callbacks it set.
 */
#include "app/GuiLinkPrompts.h"

#include "app/AppContext.h"
#include "app/EmbeddedInfoDialog.h"
#include "app/PasswordDialog.h"
#include "app/ProgressWindow.h"
#include "ui/Localisation.h"

#include <utility>

namespace kpt740 {

GuiLinkPrompts::GuiLinkPrompts(AppContext& context, QWidget* window)
    : m_context(context), m_window(window) {}

GuiLinkPrompts::~GuiLinkPrompts() {
    // m_progress is a QPointer, so if Qt has already deleted the window with its parent this
    // deletes null and does nothing.
    delete m_progress.data();
}

QString GuiLinkPrompts::textOf(const Message& message) const {
    return QString::fromStdString(m_context.text.resolve(message));
}

QString GuiLinkPrompts::textOf(const LinkMessage& message) const {
    return QString::fromStdString(
        message.compose(m_context.text.resolve(message.message), m_context.languageIndex()));
}

QWidget* GuiLinkPrompts::owner() const {
    // While the progress window is shown, boxes belong to it, so they open above it rather than
    // behind it under the main window.
    if (m_progress && m_progress->isVisible()) {
        return m_progress;
    }
    return m_window;
}

void GuiLinkPrompts::showMessage(const LinkMessage& message) {
    m_context.prompter().tell(owner(), textOf(message), message.message.icon);
}

bool GuiLinkPrompts::confirm(const Message& question) {
    PromptRequest request{kMessageTitle, textOf(question), PromptButtons::OkCancel,
                          MessageIcon::Question};
    // std::exchange hands the stored details to this request and empties them, so they go with
    // exactly one confirmation.
    request.detailsHeading = std::exchange(m_detailsHeading, {});
    request.details = std::exchange(m_details, {});
    return m_context.prompter().ask(owner(), request) == PromptAnswer::Ok;
}

YesNoCancel GuiLinkPrompts::askSaveFirst(const Message& question) {
    switch (m_context.prompter().question(owner(), textOf(question), PromptButtons::YesNoCancel,
                                          MessageIcon::Warning)) {
    case PromptAnswer::Yes:
        return YesNoCancel::Yes;
    case PromptAnswer::No:
        return YesNoCancel::No;
    // Any answer other than Yes or No, including closing the box, counts as Cancel.
    default:
        return YesNoCancel::Cancel;
    }
}

bool GuiLinkPrompts::saveConfiguration() {
    // With no saveConfiguration callback set, this reports that nothing was saved.
    return m_callbacks.saveConfiguration && m_callbacks.saveConfiguration();
}

bool GuiLinkPrompts::askRetry(const LinkMessage& message) {
    return m_context.prompter().question(owner(), textOf(message), PromptButtons::RetryCancel,
                                         message.message.icon) == PromptAnswer::Retry;
}

std::optional<std::string> GuiLinkPrompts::askPassword(std::string_view enteredPassword) {
    PasswordDialog dialog(enteredPassword, m_context.text, owner());
    // A cancelled dialog returns nullopt and leaves the stored password unchanged.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The entered password is the program's, kept for every later exchange.
    m_context.password = dialog.password();
    return m_context.password;
}

void GuiLinkPrompts::showEmbeddedInfo(const EmbeddedInfo& info) {
    EmbeddedInfoDialog dialog(info, m_context.workspace.identity.ProductName, m_context.text,
                              m_context.programFolder() / m_context.helpFile(), m_window);
    dialog.exec();
}

void GuiLinkPrompts::progressOpened(TransferMode, const BuiltInText& title,
                                    const BuiltInText& label) {
    // The window is made once and kept. The cancel connection is made only then, so it is never
    // connected twice; it reaches stopRequested only when that callback is set.
    if (!m_progress) {
        m_progress = new ProgressWindow(m_window);
        QObject::connect(m_progress, &ProgressWindow::cancelRequested, m_progress, [this] {
            if (m_callbacks.stopRequested) {
                m_callbacks.stopRequested();
            }
        });
    }
    const int language = m_context.languageIndex();
    const auto shown = [language](const BuiltInText& text) {
        return QString::fromStdString(std::string(text.forLanguage(language)));
    };
    // Title and label are taken in the current language each time, so a language change shows at
    // the next exchange.
    m_progress->begin(shown(title), shown(label), OtherText(m_context.text, 102));
}

void GuiLinkPrompts::progressChanged(int percent) {
    // Progress and close calls that come before the first progressOpened() do nothing.
    if (m_progress) {
        m_progress->SetProgressValue(percent);
    }
}

void GuiLinkPrompts::progressClosed() {
    if (m_progress) {
        m_progress->finish();
    }
}

void GuiLinkPrompts::radioIdentified(const RadioIdentity&) {
    // Like the other event forwards below, this does nothing when the main window has not set the
    // callback.
    if (m_callbacks.radioIdentified) {
        m_callbacks.radioIdentified();
    }
}

void GuiLinkPrompts::configurationReplaced() {
    if (m_callbacks.configurationReplaced) {
        m_callbacks.configurationReplaced();
    }
}

void GuiLinkPrompts::transferFinished(TransferMode mode, bool success) {
    if (m_callbacks.transferFinished) {
        m_callbacks.transferFinished(mode, success);
    }
}

} // namespace kpt740
