// A fresh machine and a clean program for every start of it: the settings
// fixture's clean machine, directory and environment, with every module of
// the program back to its start state, and main run until it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings_fixture.h"

namespace shelltest {

using settingstest::Block;
using settingstest::file_exists;
using settingstest::read_bytes;
using settingstest::sjis;
using settingstest::write_bytes;

// What the machine held at the moment the program ended, taken before the
// machine powers off.
struct ExitState {
    int status = -1;
    std::string console;          // Shift-JIS bytes written to standard error
    std::vector<uint8_t> planes;  // the four planes, B R G I
    bool display_on = false;
    bool crt_bios_called = false;
    uint32_t far_bytes_in_use = 0;
    size_t far_blocks_in_use = 0;
};

// Puts every module of the program back to its start state.
void reset_modules();

class ShellTest : public settingstest::SettingsTest {
  protected:
    void SetUp() override;

    // Runs the program's main with the program path as the first word and
    // `arguments` after it, until it ends.
    ExitState run_main(const std::vector<std::string>& arguments = {});
};

}  // namespace shelltest
