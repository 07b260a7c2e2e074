#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/console.h"
#include "machine/environment.h"
#include "machine/machine.h"

namespace {

const char* const variables[] = {
    "PC98_STATE",     "PC98_DISPLAY", "PC98_INPUT",  "PC98_MOUSE",         "PC98_FREE_MEMORY",
    "PC98_CLOCK",     "PC98_SCALE",   "PC98_ASPECT", "PC98_PANEL_COLOURS", "PC98_REPORT",
    "XDG_STATE_HOME", "HOME",         "DISPLAY",     "WAYLAND_DISPLAY",    "LC_ALL",
    "LC_CTYPE",       "LANG",         "LC_MESSAGES", "XDG_DATA_HOME",      "XDG_DATA_DIRS"};

// Runs each test with only the variables it sets, and puts the rest back.
class EnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : variables) {
            const char* value = std::getenv(name);
            // nullopt marks a variable that was not set at all, which is not the same as one set
            // to an empty value; TearDown unsets the first and sets the second again.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        // With neither HOME nor XDG_STATE_HOME the state directory cannot be worked out and the
        // call throws, so tests about other variables need this one.
        setenv("HOME", "/home/user", 1);
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(variables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(variables[i]);
            }
        }
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(EnvironmentTest, DefaultsOfAnInteractiveRunWithADisplay) {
    setenv("DISPLAY", ":0", 1);
    machine::Config config = machine::config_from_environment();
    EXPECT_EQ(config.state_dir, "/home/user/.local/state/smooth98");
    EXPECT_EQ(config.display, machine::Config::Display::window);
    EXPECT_EQ(config.mouse, machine::MouseMode::bits);
    EXPECT_EQ(config.clock, machine::ClockKind::real);
    EXPECT_EQ(config.free_memory_bytes, 560000u);
    EXPECT_FALSE(config.has_input_script);
    EXPECT_EQ(config.report_path, "");
    EXPECT_EQ(config.monitor_scale, 0);  // the largest that fits the desktop
    EXPECT_FALSE(config.monitor_aspect_4_3);
    EXPECT_FALSE(config.panel_in_hardware_colours);
}

TEST_F(EnvironmentTest, HeadlessWithoutAScriptHasNoMouseDriver) {
    // Neither DISPLAY nor WAYLAND_DISPLAY is set at this point, so there is no window and no mouse
    // either.
    machine::Config config = machine::config_from_environment();
    EXPECT_EQ(config.display, machine::Config::Display::none);
    EXPECT_EQ(config.mouse, machine::MouseMode::none);
    setenv("PC98_INPUT", "session.txt", 1);
    setenv("PC98_MOUSE", "words", 1);
    // The first configuration is a snapshot; the variables set since then take effect only through
    // a new call. PC98_CLOCK is still unset, so it is the input script that moves the clock from
    // real to virtual.
    config = machine::config_from_environment();
    EXPECT_EQ(config.mouse, machine::MouseMode::words);
    EXPECT_TRUE(config.has_input_script);
    EXPECT_EQ(config.input_script_path, "session.txt");
    EXPECT_EQ(config.clock, machine::ClockKind::virtual_clock);
}

TEST_F(EnvironmentTest, EveryVariableIsRead) {
    setenv("PC98_STATE", "/srv/pc98", 1);
    setenv("PC98_DISPLAY", "window", 1);
    setenv("PC98_MOUSE", "none", 1);
    setenv("PC98_FREE_MEMORY", "160000", 1);
    setenv("PC98_CLOCK", "virtual", 1);
    setenv("PC98_SCALE", "3", 1);
    setenv("PC98_ASPECT", "4:3", 1);
    setenv("PC98_PANEL_COLOURS", "hardware", 1);
    setenv("PC98_REPORT", "/tmp/report.txt", 1);
    machine::Config config = machine::config_from_environment();
    EXPECT_EQ(config.state_dir, "/srv/pc98");
    EXPECT_EQ(config.display, machine::Config::Display::window);
    EXPECT_EQ(config.mouse, machine::MouseMode::none);
    EXPECT_EQ(config.free_memory_bytes, 160000u);
    EXPECT_EQ(config.clock, machine::ClockKind::virtual_clock);
    EXPECT_EQ(config.monitor_scale, 3);
    EXPECT_TRUE(config.monitor_aspect_4_3);
    EXPECT_TRUE(config.panel_in_hardware_colours);
    EXPECT_EQ(config.report_path, "/tmp/report.txt");
}

TEST_F(EnvironmentTest, TheStateDirectoryFollowsXdgStateHome) {
    setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(machine::state_directory_from_environment(), "/var/state/smooth98");
    // HOME is the fallback for XDG_STATE_HOME, so both have to go before the call has nothing to
    // build a path from.
    unsetenv("XDG_STATE_HOME");
    unsetenv("HOME");
    EXPECT_THROW(machine::state_directory_from_environment(), machine::MachineError);
}

TEST_F(EnvironmentTest, BadValuesAreRefusedWithTheReason) {
    const struct {
        const char* name;
        const char* value;
        const char* message;
    } cases[] = {
        {"PC98_DISPLAY", "x11", "PC98_DISPLAY=x11: expected window or none"},
        {"PC98_MOUSE", "serial", "PC98_MOUSE=serial: expected none, bits or words"},
        {"PC98_FREE_MEMORY", "lots", "PC98_FREE_MEMORY=lots: not a number"},
        {"PC98_FREE_MEMORY", "-1", "PC98_FREE_MEMORY=-1: outside 0..655360"},
        {"PC98_FREE_MEMORY", "655361", "PC98_FREE_MEMORY=655361: outside 0..655360"},
        {"PC98_FREE_MEMORY", "64k", "PC98_FREE_MEMORY=64k: not a number"},
        {"PC98_FREE_MEMORY", "99999999999999999999",
         "PC98_FREE_MEMORY=99999999999999999999: outside 0..655360"},
        {"PC98_CLOCK", "real\x1b]0;x\x07",
         "PC98_CLOCK=real\\x1B]0;x\\x07: expected real or virtual"},
        {"PC98_CLOCK", "fast", "PC98_CLOCK=fast: expected real or virtual"},
        {"PC98_SCALE", "0", "PC98_SCALE=0: outside 1..8"},
        {"PC98_ASPECT", "16:9", "PC98_ASPECT=16:9: expected 16:10 or 4:3"},
        {"PC98_PANEL_COLOURS", "grey", "PC98_PANEL_COLOURS=grey: expected own or hardware"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setenv(c.name, c.value, 1);
        try {
            machine::config_from_environment();
            ADD_FAILURE() << "accepted " << c.value;
        } catch (const machine::MachineError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        unsetenv(c.name);
    }
}

// The console's bytes: Shift-JIS only where the locale's character set is
// Shift-JIS (LC_ALL before LC_CTYPE before LANG), else UTF-8, the C locale
// included; a locale this machine does not have (xx_YY) is judged by the
// character set its name gives. English lines wherever the language of
// messages (LC_ALL before LC_MESSAGES before LANG) is not Japanese.
TEST_F(EnvironmentTest, TheConsoleFollowsTheLocalesCharacterSetAndLanguage) {
    const struct {
        const char* lc_all;
        const char* lc_ctype;
        const char* lc_messages;
        const char* lang;
        bool shift_jis;
        bool japanese;
    } cases[] = {
        {"", "", "", "", false, false},
        {"C", "", "", "", false, false},
        {"POSIX", "", "", "ja_JP.SJIS", false, false},
        {"", "", "", "C.UTF-8", false, false},
        {"", "", "", "xx_YY.SJIS", true, false},
        {"", "", "", "xx_YY.Shift_JIS", true, false},
        {"", "xx_YY.CP932", "", "C", true, false},
        {"", "C", "", "xx_YY.SJIS", false, false},
        {"", "", "", "xx_YY.eucJP", false, false},
        {"", "", "", "ja_JP.SJIS", true, true},
        {"", "", "", "ja_JP.UTF-8", false, true},
        {"", "", "", "ja", false, true},
        {"", "", "ja_JP.UTF-8", "C", false, true},
        {"", "", "C", "ja_JP.UTF-8", false, false},
        {"ja_JP.UTF-8", "", "C", "C", false, true},
        {"", "", "", "jv_ID.UTF-8", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << c.lc_all << " LC_CTYPE=" << c.lc_ctype
                                        << " LC_MESSAGES=" << c.lc_messages << " LANG=" << c.lang);
        setenv("LC_ALL", c.lc_all, 1);
        setenv("LC_CTYPE", c.lc_ctype, 1);
        setenv("LC_MESSAGES", c.lc_messages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(machine::locale_is_shift_jis(), c.shift_jis);
        EXPECT_EQ(machine::locale_is_japanese(), c.japanese);
        const machine::Config config = machine::config_from_environment();
        EXPECT_EQ(config.shift_jis_console, c.shift_jis);
        EXPECT_EQ(config.english_lines, !c.japanese);
    }
}

// The character generator's font: the first unifont/unifont_jp.hex of the
// user's data folder, the system's data folders and the install prefix's
// share/; none found, the folders looked in are named.
TEST_F(EnvironmentTest, TheFontIsTheFirstFoundInTheDataFoldersThenThePrefix) {
    const std::string root = testing::TempDir() + "font_search/";
    // The unifont folders are made without a font in them, so the first search shows that a folder
    // alone is no match.
    for (const char* dir : {"home", "one", "two", "prefix/share", "prefix/bin"})
        std::filesystem::create_directories(root + dir + "/unifont");
    // The stream is a temporary that closes at the end of the statement, so the font is on disk
    // before the next search.
    auto put_font = [&](const std::string& dir) {
        std::ofstream(root + dir + "/unifont/unifont_jp.hex")
            << "0041:00000000000000000000000000000000\n";
    };
    setenv("XDG_DATA_HOME", (root + "home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root + "one:" + root + "two").c_str(), 1);
    // The search is given the program's bin folder and goes from there to the share folder beside
    // it, so prefix/bin is answered with prefix/share.
    const std::string bin = root + "prefix/bin";
    std::string searched;

    EXPECT_EQ(machine::find_font_file(bin, searched), "");
    EXPECT_EQ(searched, root + "home/unifont, " + root + "one/unifont, " + root +
                            "two/unifont or " + root + "prefix/share/unifont");
    // Fonts are added from the last place searched to the first, so each new one has to win over
    // those already there. Folder one stays empty throughout, which shows that the search passes
    // on to two.
    put_font("prefix/share");
    EXPECT_EQ(machine::find_font_file(bin, searched), root + "prefix/share/unifont/unifont_jp.hex");
    put_font("two");
    EXPECT_EQ(machine::find_font_file(bin, searched), root + "two/unifont/unifont_jp.hex");
    put_font("home");
    EXPECT_EQ(machine::find_font_file(bin, searched), root + "home/unifont/unifont_jp.hex");

    // Without the variables: ~/.local/share, then /usr/local/share and /usr/share.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    setenv("HOME", (root + "nobody").c_str(), 1);
    // Emptied so that the list compared below can come only from this call.
    searched.clear();
    const std::string found = machine::find_font_file("/opt/s98/bin", searched);
    // The machine running the test may have the font installed system-wide, so both outcomes are
    // accepted: the full list of folders, or a hit in one of the two system folders.
    if (found.empty()) {
        EXPECT_EQ(searched, root +
                                "nobody/.local/share/unifont, /usr/local/share/unifont, "
                                "/usr/share/unifont or /opt/s98/share/unifont");
    } else {
        EXPECT_TRUE(found == "/usr/local/share/unifont/unifont_jp.hex" ||
                    found == "/usr/share/unifont/unifont_jp.hex")
            << found;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
