#include "selection/run_fixture.h"

#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "support/work_blocks.h"
#include "workspace/start_state.h"

namespace test {

void RunTest::SetUp() {
    MachineTest::SetUp();
    workspace::reset_workspace_state();
    take_work_blocks();
}

void RunTest::TearDown() {
    workspace::reset_workspace_state();
    MachineTest::TearDown();
}

void RunTest::set_shade_rows(const std::function<int(int)>& row_1,
                             const std::function<int(int)>& row_2) {
    for (int c = 0; c < 16; ++c) {
        panel::paint_cell(static_cast<int16_t>(panel::shade_row_1 + c),
                          static_cast<uint8_t>(row_1(c)));
        panel::paint_cell(static_cast<int16_t>(panel::shade_row_2 + c),
                          static_cast<uint8_t>(row_2(c)));
    }
}

void RunTest::set_targets(std::initializer_list<int> colours) {
    for (int c = 0; c < 16; ++c)
        model::program_settings.options[model::target_colours + c] = 0;
    for (int c : colours)
        model::program_settings.options[model::target_colours + c] = 1;
}

void RunTest::set_weights(int16_t c1, int16_t c2, int16_t c3) {
    model::program_settings.counters[1] = c1;
    model::program_settings.counters[2] = c2;
    model::program_settings.counters[3] = c3;
}

void RunTest::set_option(int index, uint8_t value) {
    model::program_settings.options[index] = value;
}

}  // namespace test
