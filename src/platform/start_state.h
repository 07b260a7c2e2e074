// Every module of the platform layer put back to the state it starts in: for a
// process that runs the program's code more than once (tests, a batch worker).
// The machine itself is not touched.
#pragma once

namespace platform {

void reset_platform_state();

}  // namespace platform
