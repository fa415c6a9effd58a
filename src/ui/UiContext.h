#pragma once

#include "files/Workspace.h"
#include "text/LanguageText.h"

#include <filesystem>
#include <memory>

namespace kpt740 {

class EditHistory;
class Prompter;

// What every window below the main window may use: the texts of the chosen language, the one
// working configuration and the history through which it is edited. The program's context
// adds the settings, the machine and the start-up values on top of it.
class UiContext {
public:
    explicit UiContext(const std::filesystem::path& programFolder);
    virtual ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    LanguageText text;
    Workspace workspace;

    int languageIndex() const { return text.languageIndex(); }
    // The one way the working configuration is edited, with its undo history.
    EditHistory& history() { return *m_history; }
    virtual Prompter& prompter() = 0;

private:
    std::unique_ptr<EditHistory> m_history;
};

// What a dialog works on while it is open: the texts and its own copy of the workspace, which
// becomes one named edit only when the dialog is accepted.
struct DialogContext {
    const LanguageText& text;
    Workspace& workspace;
};

// A dialog on the workspace itself, for dialogs that only read it (printing) and for tests
// that drive a dialog directly and look at what it leaves behind.
inline DialogContext LiveDialogContext(UiContext& context) {
    return {context.text, context.workspace};
}

} // namespace kpt740
