/*
 * Text helpers the shown rows use to turn single-byte record texts into UTF-8 and to cut or trim
 * them the way the dialogs' controls would.
 */
#include "core/ShownRows.h"

namespace kpt740 {

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            text.push_back(c);
        } else {
            // Example: 0xE9 becomes 0xC3 0xA9. Each byte from 0x80 to 0xFF grows to two bytes, so
            // the reserve is only a lower bound.
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++end) {
        // A character starts at every byte that does not continue a multi-byte sequence.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            // Reaching the start of character count+1 ends the text there, so a multi-byte
            // character is never cut in half. "hé!" with count 2 keeps "hé", and count 0 gives an
            // empty text.
            if (characters == count) {
                break;
            }
            ++characters;
        }
    }
    return std::string(text.substr(0, end));
}

std::string WithoutTrailingBlanks(std::string_view text) {
    // Only spaces are removed; tabs and other blanks stay.
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

} // namespace kpt740
