/*
 * Turns port numbers into list items and labels, reads numbers back out of item text, and keeps
 * the "ports" section of the settings file that maps numbers 1-255 to device paths.
 * DiscoverMappedPorts loads that file, lets AssignPortNumbers give each new device the lowest free
 * number, saves only when something changed, then builds the list with MappedPorts.
 * MappedDevicePath later turns a chosen number back into its path by reading the file again.
 * ReadPortMap is the one reader of the section: any key that is not a number in range, or has an
 * empty path, is ignored.
 */
#include "link/SerialPorts.h"

#include "core/FixedText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <system_error>

namespace kpt740 {
namespace {

constexpr std::size_t kItemPrefixLength = 3; // "COM"
// At most three digits are read after the prefix, enough for 255; "COM1234" reads as 123.
constexpr std::size_t kComNumberDigits = 3;

// Only spaces are stripped, not tabs; text of nothing but spaces gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A whole decimal number, nothing else.
std::optional<int> DecimalNumber(std::string_view text) {
    text = TrimBlanks(text);
    // Nine decimal digits always fit in an int, so longer text is refused before parsing.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading '-' but not '+', so "-5" is refused by the sign check and "+5"
    // by the parse; "12a" fails the end check, and "0" passes as 0.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The map's entries by number; keys that are not a port number are not the map's.
std::map<int, std::string> ReadPortMap(const IniFile& settings) {
    std::map<int, std::string> map;
    // Keys such as "7" and "07" both parse to 7; emplace keeps whichever comes first in key order.
    for (const auto& key : settings.keys(kPortMapSection)) {
        const auto number = DecimalNumber(key);
        const auto path = settings.value(kPortMapSection, key);
        if (number && *number >= 1 && *number <= kMaxPortNumber && path && !path->empty()) {
            map.emplace(*number, *path);
        }
    }
    return map;
}

// A linear search in ascending number order, so when two numbers share a path the lower number
// wins.
std::optional<int> NumberOfPath(const std::map<int, std::string>& map, const std::string& path) {
    for (const auto& [number, mapped] : map) {
        if (mapped == path) {
            return number;
        }
    }
    return std::nullopt;
}

} // namespace

// The error_code overload turns an unreadable path into false instead of an exception.
bool DevicePathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// No range check is made: 0 gives "COM0".
std::string PortItemText(int number) {
    return "COM" + std::to_string(number);
}

// The device is left out when it equals the COM name, as on Windows, where the resolver names
// "COM7" for 7.
std::string PortLabel(int number, std::string_view device) {
    std::string label = PortItemText(number);
    if (!device.empty() && device != label) {
        label += " \u2014 ";
        label += device;
    }
    return label;
}

std::string PortListText(const SerialPortEntry& port) {
    std::string text = PortLabel(port.number, port.devicePath);
    if (!port.description.empty()) {
        text += " \u2014 " + port.description;
    }
    if (!port.serialNumber.empty()) {
        text += " (S/N " + port.serialNumber + ")";
    }
    return text;
}

// The first three characters are skipped without checking them: "COM7" gives 7, and text of three
// characters or fewer gives 0.
int PortNumberOfItem(std::string_view itemText) {
    if (itemText.size() <= kItemPrefixLength) {
        return 0;
    }
    return DecimalNumber(itemText.substr(kItemPrefixLength)).value_or(0);
}

std::vector<std::string> FixedPortList() {
    std::vector<std::string> list;
    list.reserve(kMaxPortNumber);
    for (int n = 1; n <= kMaxPortNumber; ++n) {
        list.push_back(PortItemText(n));
    }
    return list;
}

// "COM3" gives 3 and "COM 12" gives 12 after trimming.
int ComNumberOfPortName(std::string_view portName) {
    if (portName.size() <= kItemPrefixLength) {
        return 0;
    }
    return DecimalNumber(portName.substr(kItemPrefixLength, kComNumberDigits)).value_or(0);
}

// The items line up index for index with `ports`.
int ListPorts(const std::vector<SerialPortEntry>& ports, std::vector<std::string>& list) {
    list.clear();
    for (const auto& port : ports) {
        list.push_back(PortItemText(port.number));
    }
    return FirstPort(ports);
}

bool PortExists(const std::vector<SerialPortEntry>& ports, int number) {
    return std::any_of(ports.begin(), ports.end(),
                       [number](const SerialPortEntry& p) { return p.number == number; });
}

int FirstPort(const std::vector<SerialPortEntry>& ports) {
    return ports.empty() ? 0 : ports.front().number;
}

// With a fixed list the remembered number is kept even if it is 0; otherwise an empty port list
// gives 0.
int ValidateRememberedPort(int remembered, bool fixedPortList,
                           const std::vector<SerialPortEntry>& ports) {
    if (fixedPortList || PortExists(ports, remembered)) {
        return remembered;
    }
    return FirstPort(ports);
}

// A number with no item selects index 0, not -1.
int SelectPortItem(const std::vector<std::string>& items, int portNumber) {
    if (items.empty()) {
        return -1;
    }
    const auto found = std::find(items.begin(), items.end(), PortItemText(portNumber));
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

// Numbers given in this loop go into the local map too, so later paths see them as taken and a
// path listed twice gets only one number. Example: with 1 and 3 taken, new paths c and d get 2 and
// 4.
bool AssignPortNumbers(IniFile& settings, const std::vector<std::string>& devicePaths) {
    auto map = ReadPortMap(settings);
    bool changed = false;
    for (const auto& path : devicePaths) {
        if (path.empty() || NumberOfPath(map, path)) {
            continue;
        }
        int number = 1;
        while (number <= kMaxPortNumber && map.contains(number)) {
            ++number;
        }
        if (number > kMaxPortNumber) {
            // The loop ends here, so every later device in the list also stays without a number.
            break; // every number is taken: the device stays unlisted
        }
        map.emplace(number, path);
        settings.setValue(kPortMapSection, std::to_string(number), path);
        changed = true;
    }
    return changed;
}

// Found devices with a number come first in found order, with `listed` dropping repeats; found
// devices without a number are left out. Then the remaining map entries follow in ascending number
// order, but only when pathExists confirms them. Description and serial number stay empty.
std::vector<SerialPortEntry> MappedPorts(const IniFile& settings,
                                         const std::vector<std::string>& devicePaths,
                                         const PathExists& pathExists) {
    const auto map = ReadPortMap(settings);
    std::vector<SerialPortEntry> ports;
    std::set<std::string> listed;
    for (const auto& path : devicePaths) {
        const auto number = NumberOfPath(map, path);
        if (number && listed.insert(path).second) {
            ports.push_back({*number, path, {}, {}});
        }
    }
    for (const auto& [number, path] : map) {
        if (!listed.contains(path) && pathExists(path)) {
            listed.insert(path);
            ports.push_back({number, path, {}, {}});
        }
    }
    return ports;
}

std::optional<std::string> MappedDevicePath(const IniFile& settings, int number) {
    const auto map = ReadPortMap(settings);
    const auto found = map.find(number);
    if (found == map.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<SerialPortEntry> DiscoverMappedPorts(const std::filesystem::path& settingsFile,
                                                 const std::vector<std::string>& devicePaths,
                                                 const PathExists& pathExists) {
    // A file that does not load counts as empty, so every device found is numbered from 1.
    IniFile settings = IniFile::Load(settingsFile).value_or(IniFile{});
    if (AssignPortNumbers(settings, devicePaths)) {
        // A settings file that cannot be written still gives this run's numbers.
        settings.Save(settingsFile);
    }
    return MappedPorts(settings, devicePaths, pathExists);
}

// Unlike discovery, a file that does not load gives no device, and nothing is written.
std::optional<std::string> MappedDevicePath(const std::filesystem::path& settingsFile, int number) {
    const auto settings = IniFile::Load(settingsFile);
    if (!settings) {
        return std::nullopt;
    }
    return MappedDevicePath(*settings, number);
}

} // namespace kpt740
