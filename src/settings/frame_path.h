// The frame-file path built at start-up.
#pragma once

namespace settings {

constexpr int frame_path_size = 256;
// Empty when no path could be built: the frame commands then do nothing.
extern char frame_path[frame_path_size];

void build_frame_path();
void reset_frame_path();

}  // namespace settings
