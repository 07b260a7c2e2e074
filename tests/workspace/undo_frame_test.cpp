// Undo and the frame file on the software PC-98, with the panel shown over the
// picture as in the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "machine/host_request.h"
#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "picture/png_io.h"
#include "settings/frame_path.h"
#include "support/machine_fixture.h"
#include "support/work_blocks.h"
#include "workspace/frame_file.h"
#include "workspace/host_load.h"
#include "workspace/start_state.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace {

using Rows = std::vector<std::string>;

// Sixteen pixels by two rows, one digit per pixel and a dot in the place of colour 0. Each row
// holds all sixteen colours, so an error in a single plane shows up.
const Rows picture_a = {".123456789abcdef", "fedcba987654321."};
// 5 is binary 0101 and a is 1010, so between them the two rows set and clear bits in all four
// planes.
const Rows picture_b = {"5555555555555555", "aaaaaaaaaaaaaaaa"};

class WorkspaceTest : public test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        workspace::reset_workspace_state();
        test::take_work_blocks();
        hand_save_under_to_panel();
        path_ = ::testing::TempDir() + "smooth98_frame_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".frm";
        std::remove(path_.c_str());
        std::snprintf(settings::frame_path, settings::frame_path_size, "%s", path_.c_str());
    }
    void TearDown() override {
        std::remove(path_.c_str());
        workspace::reset_workspace_state();
        MachineTest::TearDown();
    }
    // A machine with memory for the three main blocks only, the blocks taken.
    void reboot_without_undo_memory() {
        machine::Config config = default_config();
        config.free_memory_bytes = 170000;
        reboot(config);
        workspace::reset_workspace_state();
        test::take_work_blocks();
        hand_save_under_to_panel();
    }
    void hand_save_under_to_panel() {
        uint8_t* base = workspace::work.shade_block;
        panel::set_save_under(2, base, base + 8000, base + 16000, base + 24000);
    }
    // The panel on screen over the top-left corner, as the event loop leaves it.
    void show_panel() { panel::show_panel(0, 0, panel::program_panel); }
    // The picture at (600, 380), clear of the panel.
    void put(const Rows& rows) { put_picture(600, 380, rows); }
    Rows got() { return get_picture(600, 380, 16, 2); }
    std::vector<uint8_t> screen() {
        std::vector<uint8_t> bytes;
        for (int p = 0; p < 4; ++p)
            bytes.insert(bytes.end(), plane(p), plane(p) + 32000);
        return bytes;
    }
    // The screen with the panel taken off (it puts back the picture under it).
    std::vector<uint8_t> picture_only() {
        panel::hide_panel();
        return screen();
    }
    std::vector<uint8_t> file_bytes() {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write_file(const std::vector<uint8_t>& bytes) {
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::string path_;
};

TEST_F(WorkspaceTest, UndoTwiceGivesBackThePictureOfBeforeTheFirst) {
    put(picture_a);
    workspace::save_undo();
    put(picture_b);
    show_panel();
    const std::vector<uint8_t> with_panel = screen();
    // Undo swaps the screen with the copy, so the second call works as a redo.
    workspace::undo_command(panel::undo_button, 1);
    EXPECT_EQ(got(), picture_a);
    workspace::undo_command(panel::undo_button, 1);
    EXPECT_EQ(got(), picture_b);
    EXPECT_EQ(screen(), with_panel) << "the panel is shown again where it was";
    EXPECT_EQ(cursor_visible_writes(), 0u);
}

TEST_F(WorkspaceTest, UndoBeforeAnyChangeShowsTheSamePicture) {
    put(picture_a);
    workspace::save_undo();
    show_panel();
    const std::vector<uint8_t> before = screen();
    workspace::undo_command(panel::undo_button, 1);
    EXPECT_EQ(screen(), before);
}

TEST_F(WorkspaceTest, WithoutUndoMemoryUndoDoesNothing) {
    reboot_without_undo_memory();
    ASSERT_EQ(workspace::work.undo_block_1, nullptr);
    put(picture_a);
    workspace::save_undo();
    put(picture_b);
    workspace::swap_undo();
    EXPECT_EQ(got(), picture_b);
}

TEST_F(WorkspaceTest, SavedFrameIsThePlanesWithoutThePanel) {
    put(picture_a);
    const std::vector<uint8_t> picture = screen();
    show_panel();
    const std::vector<uint8_t> with_panel = screen();
    // If the panel drew nothing, the file check below would pass even with the panel saved in the
    // frame.
    ASSERT_NE(with_panel, picture);
    workspace::save_frame(9, 1);
    EXPECT_EQ(file_bytes(), picture);
    EXPECT_EQ(screen(), with_panel) << "the panel is back";
}

TEST_F(WorkspaceTest, LoadingASavedFrameReproducesThePictureAndUndoBringsBackTheOldOne) {
    put(picture_a);
    show_panel();
    workspace::save_frame(9, 1);
    const std::vector<uint8_t> saved = picture_only();
    show_panel();
    put(picture_b);
    workspace::load_frame(10, 1);
    EXPECT_EQ(got(), picture_a);
    // Taking the panel off must uncover the loaded picture, not the one that was under it before
    // the load.
    EXPECT_EQ(picture_only(), saved);
    show_panel();
    // The test never calls save_undo, so the copy that brings back picture_b was made by
    // load_frame.
    workspace::undo_command(panel::undo_button, 1);
    EXPECT_EQ(got(), picture_b);
}

TEST_F(WorkspaceTest, MissingFrameFileChangesNeitherPictureNorUndoCopy) {
    put(picture_a);
    workspace::save_undo();
    show_panel();
    put(picture_b);
    workspace::load_frame(10, 1);
    EXPECT_EQ(got(), picture_b);
    // Had the failed load renewed the undo copy, this swap would give picture_b.
    workspace::swap_undo();
    EXPECT_EQ(got(), picture_a) << "the undo copy is still the earlier picture";
}

TEST_F(WorkspaceTest, ShortFrameFillsThePlanesAsFarAsItReaches) {
    fill_screen(15);
    const std::vector<uint8_t> before = screen();
    show_panel();
    // 64000 bytes: planes B and R only, B = 00h, R = 0Fh in every byte.
    std::vector<uint8_t> bytes(64000, 0x00);
    std::memset(bytes.data() + 32000, 0x0f, 32000);
    write_file(bytes);
    workspace::load_frame(10, 1);
    std::vector<uint8_t> expected = before;
    std::memcpy(expected.data(), bytes.data(), 64000);
    EXPECT_EQ(picture_only(), expected);
    // The high bit is the leftmost pixel. 0Fh leaves R clear in pixels 0 to 3, giving G + I = 4 +
    // 8 = 12, and sets it in pixels 4 to 7, giving 12 + 2 = 14.
    EXPECT_EQ(pixel(0, 0), 12) << "G and I kept, B cleared, R cleared in the left half";
    EXPECT_EQ(pixel(4, 0), 14);
}

TEST_F(WorkspaceTest, FramePartlyIntoAPlaneFillsThatPlaneToItsEnd) {
    fill_screen(0);
    show_panel();
    // One whole plane and 80 bytes more, which is one row of 640 pixels.
    write_file(std::vector<uint8_t>(32000 + 80, 0xff));
    workspace::load_frame(10, 1);
    panel::hide_panel();
    EXPECT_EQ(pixel(639, 399), 1);
    EXPECT_EQ(pixel(639, 0), 3) << "plane R's first row";
    // The row after those 80 bytes has only B set, so R stopped exactly where the file did.
    EXPECT_EQ(pixel(0, 1), 1);
}

TEST_F(WorkspaceTest, FrameCommandsDoNothingWithoutAPath) {
    put(picture_a);
    show_panel();
    settings::frame_path[0] = '\0';
    workspace::save_frame(9, 1);
    write_file(std::vector<uint8_t>(128000, 0));
    workspace::load_frame(10, 1);
    EXPECT_EQ(got(), picture_a);
}

TEST_F(WorkspaceTest, FrameThatCannotBeWrittenIsSaidNotSaved) {
    put(picture_a);
    show_panel();
    write_file(std::vector<uint8_t>(128000, 0x55));
    const std::string missing = ::testing::TempDir() + "no_such_directory/nmr.frm";
    std::snprintf(settings::frame_path, settings::frame_path_size, "%s", missing.c_str());
    workspace::save_frame(9, 1);
    EXPECT_EQ(got(), picture_a);
    EXPECT_EQ(file_bytes(), std::vector<uint8_t>(128000, 0x55)) << "the other file untouched";
    EXPECT_EQ(pc98().notice().number, 1u);
    EXPECT_EQ(pc98().notice().text, "frame not saved: " + missing + ": No such file or directory");
    EXPECT_TRUE(machine::notice_shown_at(pc98().notice(), pc98().notice().posted));
    EXPECT_FALSE(machine::notice_shown_at(pc98().notice(),
                                          pc98().notice().posted + machine::host_notice_shown_for));
}

// A picture the host hands over is loaded as the frame file is: under the
// panel, which shows again over the new picture, the cursor hidden meanwhile.
TEST_F(WorkspaceTest, AHostPictureIsLoadedUnderThePanel) {
    put(picture_a);
    show_panel();
    std::vector<uint8_t> bytes(128000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 80);
    pc98().push_host_request(machine::open_bytes_request("dropped.frm", bytes));
    workspace::serve_host_request();
    const std::vector<uint8_t> with_panel = screen();
    EXPECT_EQ(picture_only(), bytes);
    show_panel();
    EXPECT_EQ(screen(), with_panel) << "the panel is shown again where it was";
    EXPECT_EQ(cursor_visible_writes(), 0u);
    workspace::undo_command(panel::undo_button, 1);
    EXPECT_EQ(got(), picture_a);
}

// Without undo memory a host picture still loads, colours and all, and undo
// changes nothing.
TEST_F(WorkspaceTest, WithoutUndoMemoryAHostPictureLoadsAndUndoDoesNothing) {
    reboot_without_undo_memory();
    ASSERT_EQ(workspace::work.undo_block_1, nullptr);
    picture::Picture dropped;
    for (size_t i = 0; i < dropped.planes.size(); ++i)
        dropped.planes[i] = static_cast<uint8_t>(i % 251);
    for (size_t i = 0; i < dropped.palette.size(); ++i)
        dropped.palette[i] = static_cast<uint8_t>(15 - i % 16);
    const std::string png = path_ + ".png";
    std::string error;
    ASSERT_TRUE(picture::write_png(png, dropped, error)) << error;
    show_panel();
    pc98().push_host_request(machine::open_file_request(png));
    workspace::serve_host_request();
    std::remove(png.c_str());
    workspace::undo_command(panel::undo_button, 1);
    EXPECT_EQ(picture_only(), dropped.planes);
    EXPECT_TRUE(std::equal(dropped.palette.begin(), dropped.palette.end(), palette_registers()));
}

}  // namespace
