// The frame-file path from the environment: the temporary directory, its
// separator, and the file name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "settings/frame_path.h"
#include "settings/settings_fixture.h"

namespace {

// Checks how environment variables become the string in shell::frame_path. Each case sets its
// variables through the fixture, calls build_frame_path once and compares the whole result, so
// directory choice, separator and file name are tested together. The last test calls
// build_frame_path twice in one process, because the path is global state that an earlier call has
// already filled.
struct Variable {
    const char* name;
    const char* value;
};

struct FramePathCase {
    const char* name;
    std::vector<Variable> environment;
    std::string path;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const FramePathCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePathTest : public settingstest::SettingsTest,
                      public ::testing::WithParamInterface<FramePathCase> {};

TEST_P(FramePathTest, BuildsThePathFromTheEnvironment) {
    for (const Variable& v : GetParam().environment) {
        set_env(v.name, v.value);
    }
    settings::build_frame_path();
    EXPECT_EQ(std::string(settings::frame_path), GetParam().path);
}

// The cases keep only the c_str() pointers of these two strings, so both must outlive the whole
// test run; a temporary string would leave the pointers dangling.
const std::string long_dir(250, 'd');
const std::string far_too_long_name(600, 'z');

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePathTest,
    ::testing::Values(
        FramePathCase{"nothing_set", {}, "nmr.frm"},
        FramePathCase{"tmp", {{"TMP", "C:\\TEMP"}}, "C:\\TEMP\\nmr.frm"},
        FramePathCase{"pstmp", {{"PSTTMP", "D:\\P"}}, "D:\\P\\nmr.frm"},
        FramePathCase{"mpstmp", {{"MPSTMP", "E:\\M"}}, "E:\\M\\nmr.frm"},
        FramePathCase{"mpstmp_wins",
                      {{"TMP", "C:\\T"}, {"PSTTMP", "D:\\P"}, {"MPSTMP", "E:\\M"}},
                      "E:\\M\\nmr.frm"},
        FramePathCase{
            "pstmp_wins_over_tmp", {{"TMP", "C:\\T"}, {"PSTTMP", "D:\\P"}}, "D:\\P\\nmr.frm"},
        // Set but empty still counts as set, and hides the later variables.
        FramePathCase{"empty_mpstmp_hides_tmp", {{"TMP", "C:\\T"}, {"MPSTMP", ""}}, "nmr.frm"},
        FramePathCase{"bare_drive", {{"TMP", "A:"}}, "A:nmr.frm"},
        FramePathCase{"ends_in_backslash", {{"TMP", "C:\\TEMP\\"}}, "C:\\TEMP\\nmr.frm"},
        FramePathCase{"unix_directory", {{"TMP", "/tmp"}}, "/tmp\\nmr.frm"},
        FramePathCase{"ends_in_slash", {{"TMP", "/tmp/"}}, "/tmp/\\nmr.frm"},
        FramePathCase{
            "zepfrm_with_directory", {{"TMP", "C:\\T"}, {"ZEPFRM", "PIC.FRM"}}, "C:\\T\\PIC.FRM"},
        FramePathCase{"zepfrm_alone", {{"ZEPFRM", "PIC.FRM"}}, "PIC.FRM"},
        FramePathCase{"zepfrm_empty", {{"TMP", "C:\\T"}, {"ZEPFRM", ""}}, "C:\\T\\"},
        FramePathCase{"zepfrm_with_drive", {{"TMP", "B:"}, {"ZEPFRM", "X.FRM"}}, "B:X.FRM"},
        // 250 + 1 + 4 = 255 characters: the longest that fits.
        FramePathCase{"longest_that_fits",
                      {{"TMP", long_dir.c_str()}, {"ZEPFRM", "abcd"}},
                      long_dir + "\\abcd"},
        // 256 characters would leave no room for the zero: no path at all.
        FramePathCase{"one_too_long", {{"TMP", long_dir.c_str()}, {"ZEPFRM", "abcde"}}, ""},
        FramePathCase{"far_too_long", {{"ZEPFRM", far_too_long_name.c_str()}}, ""}),
    [](const ::testing::TestParamInfo<FramePathCase>& test) {
        // GoogleTest needs unique names made of letters, digits and underscores here, which limits
        // what a case may be called.
        return std::string(test.param.name);
    });

class FramePathStartTest : public settingstest::SettingsTest {};

TEST_F(FramePathStartTest, TooLongPathLeavesNoOldPathBehind) {
    set_env("TMP", "C:\\T");
    settings::build_frame_path();
    ASSERT_EQ(std::string(settings::frame_path), "C:\\T\\nmr.frm");
    set_env("ZEPFRM", std::string(300, 'z').c_str());
    settings::build_frame_path();
    EXPECT_EQ(std::string(settings::frame_path), "");
}

}  // namespace
