#include "PortRegistration.h"

#include "text/IniFile.h"

#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace kpt740::sim {

namespace {

constexpr const char* kPortsSection = "ports";

} // namespace

PortRegistration::PortRegistration(std::filesystem::path settingsFile, int number,
                                   std::string devicePath)
    : m_settingsFile(std::move(settingsFile)), m_key(std::to_string(number)),
      m_devicePath(std::move(devicePath)) {
    // The file is read again right before each change: the software may have written it while
    // the simulator ran, and its other lines must survive.
    IniFile file = IniFile::Load(m_settingsFile).value_or(IniFile{});
    m_previous = file.value(kPortsSection, m_key);
    file.setValue(kPortsSection, m_key, m_devicePath);
    if (!file.Save(m_settingsFile)) {
        throw std::runtime_error("cannot write " + m_settingsFile.string());
    }
}

PortRegistration::~PortRegistration() {
    release();
}

bool PortRegistration::release() {
    if (m_released) {
        return true;
    }
    m_released = true;
    auto file = IniFile::Load(m_settingsFile);
    // An entry someone else has rewritten in the meantime is theirs now.
    if (!file || file->value(kPortsSection, m_key) != m_devicePath) {
        return true;
    }
    if (m_previous) {
        file->setValue(kPortsSection, m_key, *m_previous);
    } else {
        file->removeKey(kPortsSection, m_key);
    }
    return file->Save(m_settingsFile);
}

DeviceLink::DeviceLink(std::filesystem::path linkPath, std::string devicePath)
    : m_linkPath(std::move(linkPath)), m_devicePath(std::move(devicePath)) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(m_linkPath, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_symlink(status)) {
        throw std::runtime_error(m_linkPath.string() + " exists and is not a link");
    }
    // Made beside the final name and renamed over it, so that the path never points nowhere
    // while a program may be opening it.
    std::filesystem::path temporary = m_linkPath;
    temporary += ".new" + std::to_string(getpid());
    std::filesystem::remove(temporary, error);
    std::filesystem::create_symlink(m_devicePath, temporary, error);
    if (!error) {
        std::filesystem::rename(temporary, m_linkPath, error);
    }
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot make the link " + m_linkPath.string());
    }
}

DeviceLink::~DeviceLink() {
    // A link someone has pointed elsewhere meanwhile (another simulator) is theirs now.
    std::error_code error;
    if (std::filesystem::read_symlink(m_linkPath, error) == m_devicePath && !error) {
        std::filesystem::remove(m_linkPath, error);
    }
}

} // namespace kpt740::sim
