// The name of the picture file last put into graphics memory, kept in the
// state directory ("picturename") beside the planes, for the window's title:
// pc98vm's import writes it, its clear and demo remove it, as a PC-98 user
// would remember which file is on the screen. A machine without a state
// directory keeps none.
#pragma once

#include <string>

#include "machine/state_store.h"

namespace machine {

constexpr char picture_name_file[] = "picturename";

// The path of the file as given (made absolute), kept whole; false, with the
// reason in `error`, when it cannot be written.
bool keep_picture_name(const StateStore& state, const std::string& path, std::string& error);
// No name: the picture came from no file (cleared, the demo).
bool forget_picture_name(const StateStore& state, std::string& error);
// The kept path; empty when none is kept or it cannot be read.
std::string kept_picture_name(const StateStore& state);

}  // namespace machine
