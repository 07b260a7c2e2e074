// The demo picture in the tool: a whole-screen run with the settings of a
// first run and white as the target changes pixels along every kind of edge
// the picture shows, and undo gives the picture back exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "demo/demo_picture.h"
#include "model/settings.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "picture/picture.h"
#include "selection/smoothing_run.h"
#include "selection/start_state.h"
#include "settings/palette.h"
#include "settings/settings_file.h"
#include "shades/shade_rows.h"
#include "support/machine_fixture.h"
#include "support/work_blocks.h"
#include "workspace/select_area.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace {

class DemoRunTest : public test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        selection::reset_selection_state();
        test::take_work_blocks();
        demo_.resize(picture::frame_bytes);
        demo::draw_demo_picture(demo_.data());
        for (int p = 0; p < 4; ++p) {
            std::memcpy(plane(p), demo_.data() + p * picture::plane_bytes, picture::plane_bytes);
        }
    }
    void TearDown() override {
        selection::reset_selection_state();
        MachineTest::TearDown();
    }

    // A first run's settings, then a press on the palette cell of `colour`:
    // it becomes the only target and the shade rows are derived for it.
    static void first_run_with_target(int colour) {
        model::install_first_run(model::program_settings);
        for (int c = 0; c < 16; ++c)
            model::program_settings.options[model::target_colours + c] = c == colour ? 1 : 0;
        const shades::ShadeRows rows =
            shades::derive_shade_rows(static_cast<uint8_t>(colour), settings::default_palette);
        for (int c = 0; c < 16; ++c) {
            panel::paint_cell(static_cast<int16_t>(panel::shade_row_1 + c), rows.row_1[c]);
            panel::paint_cell(static_cast<int16_t>(panel::shade_row_2 + c), rows.row_2[c]);
        }
    }

    std::vector<uint8_t> screen() {
        std::vector<uint8_t> planes(picture::frame_bytes);
        for (int p = 0; p < 4; ++p)
            std::memcpy(planes.data() + p * picture::plane_bytes, plane(p), picture::plane_bytes);
        return planes;
    }

    std::vector<uint8_t> demo_;
};

int changed_in(const demo::Box& box, const std::vector<uint8_t>& before,
               const std::vector<uint8_t>& after) {
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (picture::pixel_of(before.data(), x, y) != picture::pixel_of(after.data(), x, y))
                ++changed;
        }
    }
    return changed;
}

TEST_F(DemoRunTest, AWholeScreenRunOnWhiteSoftensEveryKindOfEdgeAndUndoGivesThePictureBack) {
    first_run_with_target(demo::demo_edge_colour);
    workspace::select_whole_screen();
    selection::run_smoothing();
    const std::vector<uint8_t> after_run = screen();

    ASSERT_EQ(demo::demo_features().size(), 8u);
    for (const demo::Feature& feature : demo::demo_features()) {
        EXPECT_GT(changed_in(feature.box, demo_, after_run), 0) << feature.name;
    }
    // Only shades beside white change: a pixel that changed touches white.
    for (int y = 0; y < picture::height; ++y) {
        for (int x = 0; x < picture::width; ++x) {
            if (picture::pixel_of(demo_.data(), x, y) == picture::pixel_of(after_run.data(), x, y))
                continue;
            bool beside_white = false;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= picture::width || ny >= picture::height) continue;
                    beside_white |= picture::pixel_of(demo_.data(), nx, ny) == 15;
                }
            }
            ASSERT_TRUE(beside_white) << "pixel " << x << "," << y;
        }
    }

    workspace::swap_undo();
    EXPECT_TRUE(screen() == demo_) << "undo did not give the demo picture back";
}

}  // namespace
