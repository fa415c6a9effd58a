#pragma once

#include "link/SerialPorts.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace kpt740 {

// The serial ports of this machine with their program numbers: on Windows the COM numbers;
// elsewhere the numbers of the port map in the settings file, which is updated with every
// device seen for the first time. Hand-made map entries are listed while their device exists.
std::vector<SerialPortEntry> EnumerateSerialPorts(const std::filesystem::path& settingsFile);

// A port the program knows although its device may not be present now: the device the port
// map gives the number (on Windows the COM name itself). None for a number without a device.
std::optional<SerialPortEntry> KnownSerialPort(const std::filesystem::path& settingsFile,
                                               int number);

} // namespace kpt740
