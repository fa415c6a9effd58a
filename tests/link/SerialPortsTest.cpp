/*
 * Tests the serial-port helpers: "COMn" item texts and the numbers parsed back from them, listing
 * ports and choosing one of them, and the port map. The port map is a [ports] section of an INI
 * settings file that gives each device path a number, keeps it while the device is away, and hands
 * new devices the lowest free number. DiscoverMappedPorts does the same through a settings file,
 * so the numbers hold across separate calls.
 */
#include "link/SerialPorts.h"

#include "files/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace kpt740 {
namespace {

using ::testing::ElementsAre;

// Each entry gets number n and name "COMn"; its other two fields stay default.
std::vector<SerialPortEntry> Ports(std::initializer_list<int> numbers) {
    std::vector<SerialPortEntry> ports;
    for (int n : numbers) {
        ports.push_back({n, "COM" + std::to_string(n), {}, {}});
    }
    return ports;
}

TEST(SerialPorts, ItemTextsAndNumbers) {
    EXPECT_EQ(PortItemText(4), "COM4");
    EXPECT_EQ(PortNumberOfItem("COM123"), 123);
    EXPECT_EQ(PortNumberOfItem("COM7"), 7);
    // A missing or non-digit suffix gives 0, which the other helpers use as "no port".
    EXPECT_EQ(PortNumberOfItem("COM"), 0);
    EXPECT_EQ(PortNumberOfItem("COMx"), 0);
    EXPECT_EQ(ComNumberOfPortName("COM3"), 3);
    EXPECT_EQ(ComNumberOfPortName("COM255"), 255);
    // Trailing text after the digits is ignored: "COM12 " parses as 12.
    EXPECT_EQ(ComNumberOfPortName("COM12 "), 12);
    EXPECT_EQ(ComNumberOfPortName("COM1234"), 123); // at most three characters after "COM"
    EXPECT_EQ(ComNumberOfPortName("LPT"), 0);

    const auto fixed = FixedPortList();
    // The fixed list runs from COM1 to COM255, with no gaps.
    ASSERT_EQ(fixed.size(), 255U);
    EXPECT_EQ(fixed.front(), "COM1");
    EXPECT_EQ(fixed.back(), "COM255");
}

TEST(SerialPorts, ListExistsFirst) {
    std::vector<std::string> list{"stale"};
    // ListPorts replaces the old contents ("stale" is gone), keeps the given order and returns the
    // first entry's number, 4, not the count of three.
    EXPECT_EQ(ListPorts(Ports({4, 1, 123}), list), 4);
    EXPECT_THAT(list, ElementsAre("COM4", "COM1", "COM123"));
    EXPECT_EQ(ListPorts({}, list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(PortExists(Ports({1, 4}), 4));
    EXPECT_FALSE(PortExists(Ports({1, 4}), 2));
    // "First" means first in list order, not lowest: 9 comes before 2.
    EXPECT_EQ(FirstPort(Ports({9, 2})), 9);
    EXPECT_EQ(FirstPort({}), 0);
}

TEST(SerialPorts, RememberedPortIsReplacedByTheFirstWhenAbsentUnlessTheListIsFixed) {
    struct Case {
        int remembered;
        bool fixed;
        std::vector<SerialPortEntry> ports;
        int result;
    };
    // Cases: 7 is absent from {1,4}, so it becomes 1; 4 is present and kept; an empty list gives
    // 0; a remembered 0 takes the first port, 3; a fixed list keeps 7 with no ports at all.
    for (const Case& c : {Case{7, false, Ports({1, 4}), 1}, Case{4, false, Ports({1, 4}), 4},
                          Case{7, false, {}, 0}, Case{0, false, Ports({3}), 3},
                          Case{7, true, {}, 7}, Case{123, false, Ports({5, 123}), 123}}) {
        EXPECT_EQ(ValidateRememberedPort(c.remembered, c.fixed, c.ports), c.result) << c.remembered;
    }
}

TEST(SerialPorts, DialogSelectsTheCurrentPortOrTheFirst) {
    const std::vector<std::string> items{"COM1", "COM4"};
    EXPECT_EQ(SelectPortItem(items, 4), 1);
    EXPECT_EQ(SelectPortItem(items, 9), 0);
    // With no items there is nothing to select, so the index is -1.
    EXPECT_EQ(SelectPortItem({}, 1), -1);
}

TEST(PortMap, DevicesGetTheLowestFreeNumberAndKeepIt) {
    // The map already gives 2 to /dev/ttyS0; the non-numeric key "name" and the [language] section
    // must be left alone.
    IniFile settings("[language]\ncomPort=2\n[ports]\n2=/dev/ttyS0\nname=x\n");
    // Returns true because entries were written: ttyUSB0 takes the lowest free number 1, ttyS0
    // keeps 2 and ttyUSB1 skips to 3.
    EXPECT_TRUE(AssignPortNumbers(settings, {"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyUSB1"}));
    EXPECT_EQ(settings.value("ports", "1"), "/dev/ttyUSB0");
    EXPECT_EQ(settings.value("ports", "2"), "/dev/ttyS0");
    EXPECT_EQ(settings.value("ports", "3"), "/dev/ttyUSB1");
    EXPECT_EQ(settings.value("language", "comPort"), "2");
    // Seen again, in another order, nothing changes.
    EXPECT_FALSE(AssignPortNumbers(settings, {"/dev/ttyUSB1", "/dev/ttyUSB0"}));

    // An unplugged device keeps its number; a new one takes the lowest free one.
    settings.removeKey("ports", "1");
    // With key 1 removed, 1 is free again, so the new device takes it ahead of 4.
    EXPECT_TRUE(AssignPortNumbers(settings, {"/dev/ttyACM0"}));
    EXPECT_EQ(settings.value("ports", "1"), "/dev/ttyACM0");
    EXPECT_EQ(MappedDevicePath(settings, 3), "/dev/ttyUSB1");
    // Number 4 was never given out, so there is no path to map it to.
    EXPECT_FALSE(MappedDevicePath(settings, 4).has_value());
}

TEST(PortMap, ListsFoundDevicesInTheirOrderThenHandMadeEntriesWhoseDeviceExists) {
    IniFile settings("[ports]\n1=/dev/ttyUSB0\n2=/dev/ttyUSB1\n7=/dev/pts/5\n9=/dev/pts/9\n"
                     "300=/dev/pts/3\nabc=/dev/pts/4\n");
    const std::set<std::string> present{"/dev/pts/5", "/dev/pts/3", "/dev/pts/4"};
    const auto exists = [&](const std::string& path) { return present.contains(path); };
    // Found devices come first in their given order with their mapped numbers, then entry 7
    // because its path exists. Entry 9 is dropped because its path is absent; entry 300 and key
    // "abc" are left out although their paths exist.
    const auto ports = MappedPorts(settings, {"/dev/ttyUSB1", "/dev/ttyUSB0"}, exists);
    EXPECT_THAT(ports, ElementsAre(SerialPortEntry{2, "/dev/ttyUSB1", {}, {}},
                                   SerialPortEntry{1, "/dev/ttyUSB0", {}, {}},
                                   SerialPortEntry{7, "/dev/pts/5", {}, {}}));
}

using PortMapFile = test::TempDirTest;

TEST_F(PortMapFile, NumbersSurviveARestartThroughTheSettingsFile) {
    const auto file = dir() / "mysetup.ini";
    const auto none = [](const std::string&) { return false; };
    // The settings file does not exist yet; the first call numbers the two devices 1 and 2.
    auto first = DiscoverMappedPorts(file, {"/dev/ttyUSB0", "/dev/ttyUSB1"}, none);
    EXPECT_THAT(first, ElementsAre(SerialPortEntry{1, "/dev/ttyUSB0", {}, {}},
                                   SerialPortEntry{2, "/dev/ttyUSB1", {}, {}}));
    // After the "restart" only ttyUSB1 is found; it keeps 2, and ttyUSB0 keeps its mapping to 1
    // while unplugged.
    auto second = DiscoverMappedPorts(file, {"/dev/ttyUSB1"}, none);
    EXPECT_THAT(second, ElementsAre(SerialPortEntry{2, "/dev/ttyUSB1", {}, {}}));
    EXPECT_EQ(MappedDevicePath(file, 1), "/dev/ttyUSB0");
    EXPECT_FALSE(MappedDevicePath(dir() / "missing.ini", 1).has_value());

    // A hand-made entry for a path that exists is listed.
    ASSERT_TRUE(WriteProfileString(file, "ports", "5", file.string()));
    // Called without an existence check; the entry is listed because the settings file itself is a
    // path that exists.
    auto third = DiscoverMappedPorts(file, {});
    EXPECT_THAT(third, ElementsAre(SerialPortEntry{5, file.string(), {}, {}}));
}

} // namespace
} // namespace kpt740
