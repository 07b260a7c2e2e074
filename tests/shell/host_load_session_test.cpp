// A picture handed over by the host (a file dropped onto the window) through
// the whole program: loaded at its first wait with its colours, taken back by
// undo with them, and a file that cannot be read refused with nothing
// changed.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine/host_request.h"
#include "panel/program_panel.h"
#include "picture/png_io.h"
#include "shell/shell_fixture.h"

namespace {

using Palette = std::array<uint8_t, 48>;

constexpr uint16_t resident_block = 0x2000;

class HostLoadSessionTest : public shelltest::ShellTest {
  protected:
    // The program's machine with `script`, a resident palette and a start
    // picture in the start colours (registers and resident table).
    void start_with(const std::string& script) {
        machine::Config config = default_config();
        config.input_script_text = script;
        reboot(config);
        write_chain(resident_block, {{'Z', 8, 64, true}});
        std::mt19937 random(11);
        for (int p = 0; p < 4; ++p) {
            for (int i = 0; i < 32000; ++i)
                plane(p)[i] = static_cast<uint8_t>(random());
        }
        start_planes_ = planes_now();
        show_colours(start_colours);
    }
    void show_colours(const Palette& grb) {
        pc98().palette().set_all(grb.data());
        std::memcpy(resident_table(), grb.data(), grb.size());
    }
    uint8_t* resident_table() { return block_data(resident_block) + 16; }
    Palette registers() {
        Palette grb;
        std::memcpy(grb.data(), palette_registers(), grb.size());
        return grb;
    }
    Palette table() {
        Palette grb;
        std::memcpy(grb.data(), resident_table(), grb.size());
        return grb;
    }
    // "click left X Y" on record `index` of the program's Panel, its frame
    // where a first run puts it.
    static std::string click_on(int index) {
        const panel::Button& undo = panel::program_panel[panel::undo_button];
        const panel::Button& b = panel::program_panel[index];
        return "click left " + std::to_string(214 + b.x - undo.x) + " " +
               std::to_string(8 + b.y - undo.y) + "\nidle 3\n";
    }

    static inline const Palette start_colours = {
        0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 14, 13, 12, 11, 10,
        9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  15};
    std::vector<uint8_t> start_planes_;
};

picture::Picture loaded_picture() {
    std::mt19937 random(12);
    picture::Picture p;
    for (uint8_t& byte : p.planes)
        byte = static_cast<uint8_t>(random());
    for (size_t i = 0; i < p.palette.size(); ++i)
        p.palette[i] = static_cast<uint8_t>((i * 5 + 3) % 16);
    return p;
}

TEST_F(HostLoadSessionTest, ADroppedPictureIsLoadedWithItsColoursAndUndoTakesBothBack) {
    const picture::Picture dropped = loaded_picture();
    Palette dropped_colours;
    std::copy(dropped.palette.begin(), dropped.palette.end(), dropped_colours.begin());
    const std::string png = directory() + "/dropped.png";
    std::string error;
    ASSERT_TRUE(picture::write_png(png, dropped, error)) << error;
    const std::string undo = click_on(panel::undo_button);
    const std::string exec = click_on(panel::whole_screen_button);

    const struct {
        const char* name;
        std::string script;
        bool dropped_picture;  // the picture at the end: the dropped one, or the start one
        bool dropped_palette;
    } cases[] = {
        {"loaded", "idle 3\n", true, true},
        {"undone", "idle 3\n" + undo, false, false},
        {"redone", "idle 3\n" + undo + undo, true, true},
        // A smoothing run's undo copy keeps no colours: its undo leaves them.
        {"run_undone", "idle 3\n" + exec + undo, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_with(c.script);
        pc98().push_host_request(machine::open_file_request(png));
        shelltest::ExitState exit = run_main();
        ASSERT_EQ(exit.status, 0);
        EXPECT_EQ(exit.console, "");
        EXPECT_TRUE(exit.planes == (c.dropped_picture ? dropped.planes : start_planes_));
        const Palette& colours = c.dropped_palette ? dropped_colours : start_colours;
        EXPECT_EQ(registers(), colours);
        EXPECT_EQ(table(), colours) << "the resident palette follows the registers";
        EXPECT_EQ(pc98().tally().cursor_visible_writes, 0u);
    }
}

TEST_F(HostLoadSessionTest, AFrameFileDroppedLeavesTheColoursAndFillsAsFarAsItReaches) {
    const picture::Picture dropped = loaded_picture();
    const std::vector<uint8_t> half(dropped.planes.begin(), dropped.planes.begin() + 64000);
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "undone" : "loaded");
        start_with("idle 3\n" + (undone ? click_on(panel::undo_button) : ""));
        pc98().push_host_request(machine::open_bytes_request("half.frm", half));
        shelltest::ExitState exit = run_main();
        ASSERT_EQ(exit.status, 0);
        std::vector<uint8_t> expected = start_planes_;
        if (!undone) std::copy(half.begin(), half.end(), expected.begin());
        EXPECT_TRUE(exit.planes == expected);
        EXPECT_EQ(registers(), start_colours);
        EXPECT_EQ(table(), start_colours);
    }
}

// The refused file comes after a good one: the undo copy still holds the
// picture from before the good one, so the refusal took no undo copy either.
TEST_F(HostLoadSessionTest, AFileThatCannotBeReadChangesNothing) {
    const picture::Picture dropped = loaded_picture();
    const std::string png = directory() + "/dropped.png";
    const std::string missing = directory() + "/missing.png";
    std::string error;
    ASSERT_TRUE(picture::write_png(png, dropped, error)) << error;
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "undone" : "loaded");
        start_with("idle 3\n" + (undone ? click_on(panel::undo_button) : ""));
        pc98().push_host_request(machine::open_file_request(png));
        pc98().push_host_request(machine::open_file_request(missing));
        testing::internal::CaptureStderr();
        shelltest::ExitState exit = run_main();
        const std::string stderr_text = testing::internal::GetCapturedStderr();
        ASSERT_EQ(exit.status, 0);
        EXPECT_EQ(stderr_text, "pc98: cannot load " + missing + ": No such file or directory\n");
        EXPECT_TRUE(exit.planes == (undone ? start_planes_ : dropped.planes));
        Palette colours = start_colours;
        if (!undone) std::copy(dropped.palette.begin(), dropped.palette.end(), colours.begin());
        EXPECT_EQ(registers(), colours);
        EXPECT_EQ(table(), colours);
    }
}

}  // namespace
