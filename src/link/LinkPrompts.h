#pragma once

#include "core/EmbeddedInfo.h"
#include "core/Messages.h"
#include "link/LinkFrames.h"
#include "link/LinkTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kpt740 {

// A line under a message of the link that says why, or what to do now: a built-in text in
// which %1, %2 ... stand for the arguments (port names, models, bands, counts).
struct LinkNote {
    BuiltInText text;
    std::vector<std::string> args;

    std::string resolve(int languageIndex) const {
        const std::string_view pattern = text.forLanguage(languageIndex);
        std::string out;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
            if (pattern[i] == '%' && next >= '1' && next <= '9') {
                const auto index = static_cast<std::size_t>(next - '1');
                out += index < args.size() ? args[index] : std::string();
                ++i;
            } else {
                out += pattern[i];
            }
        }
        return out;
    }
    bool operator==(const LinkNote&) const = default;
};

// A message of the link with the paragraphs that explain it; each follows after an empty line.
struct LinkMessage {
    LinkMessage(Message shown, std::vector<LinkNote> below = {}) // NOLINT: a plain message
        : message(std::move(shown)), notes(std::move(below)) {}

    Message message;
    std::vector<LinkNote> notes;

    // The whole text, given the message's own text in the user's language.
    std::string compose(std::string headline, int languageIndex) const {
        for (std::size_t i = 0; i < notes.size(); ++i) {
            headline += "\n\n";
            headline += notes[i].resolve(languageIndex);
        }
        return headline;
    }
    bool operator==(const LinkMessage&) const = default;
};

// Everything the link asks of the user or tells the windows: message boxes, questions, the
// password dialog, the progress window and the outcome. The GUI shows dialogs, the console
// program answers on its own, tests queue answers.
//
// Questions may be modal (run a nested event loop): the engine ignores bytes and timer events
// that arrive while one of its handlers waits for an answer. The notifications must not block.
class LinkPrompts {
public:
    virtual ~LinkPrompts() = default;

    // A plain message box (icon as given), the notes below the message.
    virtual void showMessage(const LinkMessage& message) = 0;
    // OK/Cancel with a question icon; true for OK.
    virtual bool confirm(const Message& question) = 0;
    // The question whether to save the modified configuration before a read.
    virtual YesNoCancel askSaveFirst(const Message& question) = 0;
    // Runs the Save command of the file layer (after Yes to askSaveFirst); false when the
    // configuration was not saved (the user cancelled the save or it failed).
    virtual bool saveConfiguration() = 0;
    // Retry/Cancel; true for Retry.
    virtual bool askRetry(const LinkMessage& message) = 0;
    // The password dialog, filled with the entered password; the new text on OK, none on Cancel.
    virtual std::optional<std::string> askPassword(std::string_view enteredPassword) = 0;
    // The embedded-information window, modal; returns when the user has closed it.
    virtual void showEmbeddedInfo(const EmbeddedInfo& info) = 0;

    // The progress window of a read or a write: opened before the handshake, closed at the end.
    virtual void progressOpened(TransferMode /*mode*/, const BuiltInText& /*title*/,
                                const BuiltInText& /*label*/) {}
    virtual void progressChanged(int /*percent*/) {}
    // Every block of a read or a write as it is requested or sent: `done` blocks of `total`
    // are through.
    virtual void blockProgress(std::size_t /*done*/, std::size_t /*total*/) {}
    virtual void progressClosed() {}
    // The progress window goes on for a second pass (a write reads back what it wrote): a new
    // title, and the progress and the blocks count again from 0.
    virtual void progressRetitled(const BuiltInText& /*title*/) {}
    // A radio has identified itself (the main window rebuilds its tree).
    virtual void radioIdentified(const RadioIdentity& /*radio*/) {}
    // A read replaced the configuration (grid and title are redrawn).
    virtual void configurationReplaced() {}
    // The exchange has ended and its outcome has been shown; the link is idle again.
    virtual void transferFinished(TransferMode /*mode*/, bool /*success*/) {}
};

} // namespace kpt740
