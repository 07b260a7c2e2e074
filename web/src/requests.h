// What the page asks of the program beside mouse and keyboard, served by the
// monitor when the program next waits: a picture file to open (picked or
// dropped on the page) and the picture to save.
#pragma once

#include <string>

#include "machine/pc98.h"

namespace web {

// The picture as a file at `path`: MAG by the ending .mag, else PNG. False,
// with the reason on standard error, when it cannot be written.
bool save_picture(machine::Machine& machine, const std::string& path);

// Hands the file at `path` (its bytes, under its own name) to the program,
// which opens it at its next wait as it opens a file dropped onto the desktop
// window, or refuses it with one line on standard error. The file is removed.
// False when it cannot be read.
bool request_open(machine::Machine& machine, const std::string& path);

}  // namespace web
