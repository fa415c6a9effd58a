/*
 * Keeps an initialisation file as its list of lines, so reads search the lines and writes change
 * single lines while leaving the rest untouched. The constructor splits the text, and text() joins
 * the lines again with one ending style; Save hands that text whole to ReplaceFile. Lookups walk
 * the lines in order, tracking whether the last "[name]" header matched the wanted section, and a
 * name may head more than one block. ReadProfileString and WriteProfileString each wrap one load
 * followed by a lookup, or by an edit and a save.
 */
#include "text/IniFile.h"

#include "files/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kpt740 {

namespace {

// Only spaces and tabs are removed; a line of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   // Folding is ASCII only: 'A' to 'Z' gain 32 to become lowercase, and any other
                   // byte, UTF-8 ones included, must match exactly.
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
               };
               return lower(x) == lower(y);
           });
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.size() >= 2 && line.front() == '[') {
        // Text after the first ']' is ignored, so "[Main] ; note" names Main; a '[' line with no
        // ']' is neither a section nor a key.
        const auto close = line.find(']');
        if (close != std::string_view::npos) {
            return Trim(line.substr(1, close - 1));
        }
    }
    return std::nullopt;
}

// The key of a "key=value" line (not a comment).
std::optional<std::string_view> KeyOf(std::string_view line) {
    const auto trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') {
        return std::nullopt;
    }
    // The key is what precedes the first '=', so "a=b=c" has the key "a" and the value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(0, equals));
}

} // namespace

IniFile::IniFile(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3); // a UTF-8 byte order mark is not part of the first line
    }
    // One "\r\n" anywhere makes every line be written back with "\r\n", so mixed endings come out
    // unified.
    m_crlf = text.find("\r\n") != std::string::npos;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // getline splits on '\n' only, so the '\r' of a CRLF pair stays on the line until it is
        // removed here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        m_lines.push_back(line);
    }
}

std::optional<IniFile> IniFile::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return IniFile(content.str());
}

bool IniFile::Save(const std::filesystem::path& path, WriteHooks* hooks) const {
    const std::string content = text();
    return ReplaceFile({path, std::vector<std::uint8_t>(content.begin(), content.end()), false},
                       hooks)
        .ok();
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& line : m_lines) {
        out += line;
        // Every line, the last included, gets an ending, so a last line that had none gains one;
        // the removed byte order mark is not written back.
        out += m_crlf ? "\r\n" : "\n";
    }
    return out;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const auto& line : m_lines) {
        if (auto name = SectionOf(line)) {
            // Each header resets the flag, so every block with the section's name is searched and
            // the first match in file order wins.
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (auto k = KeyOf(line); k && SameName(*k, key)) {
                return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
            }
        }
    }
    return std::nullopt;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    std::optional<std::size_t> sectionEnd;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (auto name = SectionOf(m_lines[i])) {
            // Only the first block with this name is considered, because the next header of any
            // name ends the search.
            if (inSection) {
                break;
            }
            inSection = SameName(*name, section);
            if (inSection) {
                sectionEnd = i + 1;
            }
        } else if (inSection) {
            if (auto k = KeyOf(m_lines[i]); k && SameName(*k, key)) {
                // The whole line is rewritten as key=value with the key spelled as the caller gave
                // it, dropping any blanks around '='.
                m_lines[i] = entry;
                return;
            }
            // sectionEnd follows the last non-blank line of the block, so a new key goes before
            // trailing blank lines: for "[A]", "x=1", "", "[B]" it is 2, and "y=2" lands between
            // "x=1" and the blank line.
            if (!Trim(m_lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (sectionEnd) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
        return;
    }
    m_lines.push_back("[" + std::string(section) + "]");
    m_lines.push_back(entry);
}

void IniFile::removeKey(std::string_view section, std::string_view key) {
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (auto name = SectionOf(m_lines[i])) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (auto k = KeyOf(m_lines[i]); k && SameName(*k, key)) {
                // Only the first matching line is erased; a repeated key keeps its later copies.
                m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    bool inSection = false;
    for (const auto& line : m_lines) {
        if (auto name = SectionOf(line)) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (auto k = KeyOf(line)) {
                out.emplace_back(*k);
            }
        }
    }
    return out;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    for (const auto& line : m_lines) {
        if (auto name = SectionOf(line)) {
            out.emplace_back(*name);
        }
    }
    return out;
}

std::string ReadProfileString(const std::filesystem::path& path, std::string_view section,
                              std::string_view key) {
    const auto file = IniFile::Load(path);
    // A missing file, a missing key and an empty value all give the same empty text.
    return file ? file->value(section, key).value_or(std::string{}) : std::string{};
}

bool WriteProfileString(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::string_view value, WriteHooks* hooks) {
    // A file that cannot be opened is taken as empty, so the saved file then holds only this
    // section and key.
    IniFile file = IniFile::Load(path).value_or(IniFile{});
    file.setValue(section, key, value);
    return file.Save(path, hooks);
}

} // namespace kpt740
