// Binds the actions of the program's Panel that live above the panel toolkit.
#pragma once

namespace shell {

// Writes the frame, undo, canvas, colour, number and preset actions into their
// records of the program's Panel. The toolkit's own actions are in the table
// from the start.
void install_program_actions();

}  // namespace shell
