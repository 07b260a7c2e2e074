// Pictures the host hands the program, loaded as the frame file is.
#pragma once

#include <cstdint>

namespace workspace {

// A picture the host handed over (platform/host_requests.h), loaded as
// load_frame loads the frame file, colours included; the event loop's host
// request handler.
void serve_host_request();

}  // namespace workspace
