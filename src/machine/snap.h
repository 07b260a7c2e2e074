// The picture the screen shows, as the machine's snaps take it.
#pragma once

#include <cstdint>

#include "picture/picture.h"

namespace machine {

class Machine;

// The planes (the shown bytes of each) and palette registers as they are.
picture::Picture shown_picture(Machine& machine);

}  // namespace machine
