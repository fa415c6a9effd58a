#pragma once

#include "core/Messages.h"

#include <string>

namespace kpt740::test {

// The English text of a message as the user reads it.
inline std::string EnglishText(const Message& message) {
    if (const auto* localized = std::get_if<LocalizedText>(&message.text)) {
        return localized->english;
    }
    if (const auto* builtIn = std::get_if<BuiltInText>(&message.text)) {
        return std::string(builtIn->english);
    }
    if (const auto* literal = std::get_if<std::string>(&message.text)) {
        return *literal;
    }
    return {};
}

// The first line: an encoder's "<name>Error" above the detail of what it refused.
inline std::string FirstLine(const Message& message) {
    const std::string text = EnglishText(message);
    return text.substr(0, text.find('\n'));
}

} // namespace kpt740::test
