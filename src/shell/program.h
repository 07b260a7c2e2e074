// The whole life of the program: start-up checks, the event loop, shutdown.
#pragma once

#include <cstdint>

namespace shell {

// Start-up: the mouse driver and the command line checked (a missing driver
// or any argument ends the program with its fatal message), the palette
// found, the graphics screen on, the work memory taken (too little ends the
// program the same way), the settings read from beside argv[0], the frame
// path built, the handlers given to the panel, the buttons the settings set,
// and the picture on the screen kept as the first undo state.
void start_program(int16_t argc, char** argv);
// The event loop with the program's Panel at its stored position, until the
// user quits (or the program is asked to end).
void run_program();
// Shutdown: the settings written and the work memory given back. The process
// is not ended.
void end_program();

// start_program, run_program and end_program; argv[0] is the program's full
// path. Never returns: ends through exit_program(0).
[[noreturn]] void main(int16_t argc, char** argv);

}  // namespace shell
