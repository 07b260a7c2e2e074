// What keeping the picture without the marks costs: the copy of the planes
// a first mark makes in the state's marks file (a mapped file, as the
// interactive program has it), against the panel's own show and hide, which
// every command that changes the picture makes once each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/pc98.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "platform/mouse.h"
#include "platform/start_state.h"

namespace {

namespace fs = std::filesystem;

// A session's machine on a state directory of its own, removed at the end.
class SessionOnDisk {
  public:
    SessionOnDisk() {
        std::string pattern = (fs::temp_directory_path() / "smooth98-bench-XXXXXX").string();
        directory_ = mkdtemp(pattern.data());
        machine::Config config;
        config.state_dir = directory_;
        config.echo_console = false;
        machine::boot(config);
        platform::reset_platform_state();
        platform::mouse_present();
    }
    ~SessionOnDisk() {
        machine::power_off();
        fs::remove_all(directory_);
    }

  private:
    std::string directory_;
};

// One bracket: the copy made, and dropped.
void BM_MarksOpenedAndClosed(benchmark::State& state) {
    SessionOnDisk session;
    machine::Machine& pc98 = machine::current();
    for (auto _ : state) {
        pc98.open_marks();
        pc98.close_marks();
    }
}
BENCHMARK(BM_MarksOpenedAndClosed);

// The program's panel shown and hidden (save-under, drawing, restore), with
// its bracket: what every command that changes the picture adds.
void BM_PanelShownAndHidden(benchmark::State& state) {
    SessionOnDisk session;
    std::vector<uint8_t> buffers(4 * 8000);
    panel::set_save_under(panel::save_under_given, buffers.data(), buffers.data() + 8000,
                          buffers.data() + 16000, buffers.data() + 24000);
    for (auto _ : state) {
        panel::show_panel(0, 0, panel::program_panel);
        panel::hide_panel();
    }
    panel::reset_display();
}
BENCHMARK(BM_PanelShownAndHidden);

}  // namespace
