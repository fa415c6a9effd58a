/*
 * Tests the settings layer: how setting text reads as a boolean and a 16-bit number, port
 * validation against known ports, in-place key writes that keep every other line, the per-user
 * copy used when the program folder cannot be written, all-or-nothing replacement under injected
 * write failures, finding the program folder, and the help and splash files per language.
 */
#include "app/AppSettings.h"

#include "AppTestSupport.h"
#include "app/ProgramFolder.h"
#include "files/WriteFaults.h"

#include <gtest/gtest.h>

namespace kpt740 {
namespace {

TEST(SettingValues, BooleansAndNumbersAsTheSettingsFileHoldsThem) {
    struct Case {
        const char* text;
        bool asBool;
        int asInt;
    };
    // A number within the signed 16-bit range gives its value and is true unless 0, spaces around
    // it are ignored and "2.0" reads as 2; True/true and False/false give their boolean with the
    // number 0; text such as "yes" or "3x" is false and 0; "32768" and "-32769" still read true
    // but give 0.
    const Case cases[] = {
        {"1", true, 1},      {"0", false, 0},  {"True", true, 0},      {"true", true, 0},
        {"False", false, 0}, {" 1 ", true, 1}, {"", false, 0},         {"yes", false, 0},
        {"-1", true, -1},    {"7", true, 7},   {"32767", true, 32767}, {"32768", true, 0},
        {"-32769", true, 0}, {"3x", false, 0}, {"2.0", true, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingAsBool(c.text), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(SettingAsInt16(c.text), c.asInt) << '"' << c.text << '"';
    }
}

// A port not in the list, 7 here and also 0, gives the list's first port; a listed one stays, and
// an empty list gives 0.
TEST(SettingValues, PortValidation) {
    EXPECT_EQ(ValidatedPort(7, {1, 4}), 1);
    EXPECT_EQ(ValidatedPort(4, {1, 4}), 4);
    EXPECT_EQ(ValidatedPort(7, {}), 0);
    EXPECT_EQ(ValidatedPort(0, {3}), 3);
}

class SettingsStoreTest : public test::AppTest {};

TEST_F(SettingsStoreTest, WritesOneKeyInPlaceAndKeepsEveryOtherLine) {
    // A comment, spaces around '=', and a value holding ',', ';' and '\' show that the write
    // changes only comPort's line.
    writeSettings("; shipped settings\n[language]\nIsFirstRun = 1\ncomPort=7\nFactoryFres=2\n"
                  "Other=a,b;c\\d\n[ports]\n1=/dev/ttyUSB0\n");
    SettingsStore store(programFolder(), userFolder());
    EXPECT_EQ(store.readAppSettings(), (AppSettings{true, 7, 2}));
    store.write("language", "comPort", "3");
    EXPECT_EQ(test::ReadFile(settingsFile()),
              "; shipped settings\n[language]\nIsFirstRun = 1\ncomPort=3\nFactoryFres=2\n"
              "Other=a,b;c\\d\n[ports]\n1=/dev/ttyUSB0\n");
    EXPECT_EQ(store.read("language", "Other"), "a,b;c\\d");
    // A writable program folder is written directly, so no per-user file appears.
    EXPECT_FALSE(std::filesystem::exists(store.userFile()));
}

TEST_F(SettingsStoreTest, MissingFileOrKeysReadAsFalseAndZero) {
    std::filesystem::remove(settingsFile());
    SettingsStore store(programFolder(), userFolder());
    EXPECT_EQ(store.readAppSettings(), (AppSettings{false, 0, 0}));
    // A comPort that is not a number reads as 0, as an absent key does.
    writeSettings("[language]\ncomPort=COM3\n");
    EXPECT_EQ(store.readAppSettings(), (AppSettings{false, 0, 0}));
}

TEST_F(SettingsStoreTest, AReadOnlyProgramFolderMovesWritesToAPerUserCopy) {
    writeSettings("[language]\nIsFirstRun=1\ncomPort=2\nFactoryFres=1\n[ports]\n2=/dev/ttyS1\n");
    const std::string shipped = test::ReadFile(settingsFile());
    // The injected check reports the program folder as unwritable, yet reads stay on the shipped
    // file until the first write.
    SettingsStore store(programFolder(), userFolder(),
                        [](const std::filesystem::path&) { return false; });
    EXPECT_EQ(store.fileInUse(), store.programFile());

    // The first write copies the shipped file into the user folder and changes only the copy.
    store.write("language", "IsFirstRun", "0");
    EXPECT_EQ(test::ReadFile(settingsFile()), shipped);
    ASSERT_TRUE(std::filesystem::exists(store.userFile()));
    EXPECT_EQ(store.fileInUse(), store.userFile());
    // The copy starts from the shipped file, so the other keys carry over.
    EXPECT_EQ(store.readAppSettings(), (AppSettings{false, 2, 1}));
    EXPECT_EQ(store.read("ports", "2"), "/dev/ttyS1");

    // Later writes go to the copy too, leaving the shipped file untouched.
    store.write("language", "comPort", "5");
    EXPECT_EQ(store.readAppSettings().comPort, 5);
    EXPECT_EQ(test::ReadFile(settingsFile()), shipped);
}

// The settings file is replaced as a whole or not at all: a write that fails at any byte leaves
// the file exactly as it was, with no temporary beside it and no half-written per-user copy.
TEST_F(SettingsStoreTest, AFailedWriteLeavesTheSettingsFileAsItWas) {
    // CRLF line ends let the final check show that a successful rewrite keeps them on every line.
    const std::string shipped = "[language]\r\nIsFirstRun=1\r\ncomPort=2\r\nFactoryFres=0\r\n"
                                "[ports]\r\n2=/dev/ttyS1\r\n";
    writeSettings(shipped);
    const std::size_t length = shipped.size();
    // Failing at the first byte, partway through and at the last byte covers an empty, a partial
    // and an almost whole replacement.
    for (auto hooks : {test::FailingWrites::AfterBytes(0), test::FailingWrites::AfterBytes(10),
                       test::FailingWrites::AfterBytes(length - 1)}) {
        SettingsStore store(programFolder(), userFolder());
        store.setWriteHooks(&hooks);
        store.write("language", "IsFirstRun", "0");
        EXPECT_EQ(test::ReadFile(settingsFile()), shipped);
        EXPECT_EQ(test::Snapshot(languageFolder()).size(), 4u); // three languages + settings
        EXPECT_FALSE(std::filesystem::exists(store.userFile()));
    }
    // Without hooks the same write goes through and changes only IsFirstRun.
    SettingsStore store(programFolder(), userFolder());
    store.write("language", "IsFirstRun", "0");
    EXPECT_EQ(test::ReadFile(settingsFile()),
              "[language]\r\nIsFirstRun=0\r\ncomPort=2\r\nFactoryFres=0\r\n"
              "[ports]\r\n2=/dev/ttyS1\r\n");
}

TEST_F(SettingsStoreTest, ProgramFolderInTheBuildTreeAndInstalled) {
    // Build tree: the language folder lies beside the executable.
    EXPECT_EQ(LocateProgramFolder(programFolder(), "../share/kpt740"), programFolder());

    // Installed: bin/kpt740 finds share/kpt740.
    const auto prefix = programFolder().parent_path() / "prefix";
    test::WriteFile(prefix / "share" / "kpt740" / "language" / "english.ini", "[OTHER]\n");
    std::filesystem::create_directories(prefix / "bin");
    // With a language file under share/kpt740, the relative path from bin is followed and the
    // result comes back normalised, without its '..'.
    EXPECT_EQ(LocateProgramFolder(prefix / "bin", "../share/kpt740"),
              (prefix / "share" / "kpt740").lexically_normal());

    // Neither: the executable's folder.
    const auto bare = programFolder().parent_path() / "bare";
    std::filesystem::create_directories(bare);
    EXPECT_EQ(LocateProgramFolder(bare, "../share/kpt740"), bare);
}

TEST(ProgramFiles, HelpPagesAndSplashPicturesPerLanguage) {
    EXPECT_EQ(HelpFileFor(1), std::filesystem::path("help/english/index.html"));
    EXPECT_EQ(HelpFileFor(2), std::filesystem::path("help/chinese/index.html"));
    EXPECT_EQ(HelpFileFor(3), std::filesystem::path("help/tchinese/index.html"));
    // A language number with no help of its own gets the English page; language 3 has a help
    // folder but shares the English splash picture.
    EXPECT_EQ(HelpFileFor(9), std::filesystem::path("help/english/index.html"));
    EXPECT_EQ(SplashPictureFor(1), std::filesystem::path("StartE.jpg"));
    EXPECT_EQ(SplashPictureFor(2), std::filesystem::path("StartC.jpg"));
    EXPECT_EQ(SplashPictureFor(3), std::filesystem::path("StartE.jpg"));
}

} // namespace
} // namespace kpt740
