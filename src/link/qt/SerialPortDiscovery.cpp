/*
 * Lists the serial ports Qt reports with their program numbers, the platform chosen at compile
 * time. On Windows the number comes from the port name; elsewhere all device paths go to the
 * settings-file port map, and each returned entry takes the description and serial number of the
 * Qt port at its device path. KnownSerialPort builds an entry from a number alone, without asking
 * Qt for the current ports.
 */
#include "link/qt/SerialPortDiscovery.h"

#include <QSerialPortInfo>

namespace kpt740 {

std::vector<SerialPortEntry> EnumerateSerialPorts(const std::filesystem::path& settingsFile) {
    const auto infos = QSerialPortInfo::availablePorts();
#ifdef Q_OS_WIN
    (void)settingsFile;
    std::vector<SerialPortEntry> ports;
    for (const auto& info : infos) {
        const int number = ComNumberOfPortName(info.portName().toStdString());
        // Ports whose name yields zero or less are left out.
        if (number > 0) {
            ports.push_back({number, info.portName().toStdString(),
                             info.description().toStdString(), info.serialNumber().toStdString()});
        }
    }
    return ports;
#else
    std::vector<std::string> paths;
    for (const auto& info : infos) {
        paths.push_back(info.systemLocation().toStdString());
    }
    auto ports = DiscoverMappedPorts(settingsFile, paths);
    for (auto& port : ports) {
        for (const auto& info : infos) {
            if (info.systemLocation().toStdString() == port.devicePath) {
                port.description = info.description().toStdString();
                port.serialNumber = info.serialNumber().toStdString();
            }
        }
    }
    return ports;
#endif
}

std::optional<SerialPortEntry> KnownSerialPort(const std::filesystem::path& settingsFile,
                                               int number) {
    // Numbers outside 1 to kMaxPortNumber give no entry before any lookup is made.
    if (number <= 0 || number > kMaxPortNumber) {
        return std::nullopt;
    }
#ifdef Q_OS_WIN
    (void)settingsFile;
    return SerialPortEntry{number, PortItemText(number), {}, {}};
#else
    const auto device = MappedDevicePath(settingsFile, number);
    if (!device) {
        return std::nullopt;
    }
    return SerialPortEntry{number, *device, {}, {}};
#endif
}

} // namespace kpt740
