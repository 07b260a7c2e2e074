// Host requests: what the host of the software PC-98 (its window, the web
// page) asks the program to do, beside mouse and keyboard. The machine holds
// them in order until the program serves them at its next wait; today there
// is one kind, a picture file to open, given by its path (a file dropped onto
// the window) or by its bytes and name (a file picked on the web page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_file.h"

namespace machine {

struct HostRequest {
    std::string name;  // the path, or the name the bytes came with
    bool has_bytes = false;
    std::vector<uint8_t> bytes;
};

HostRequest open_file_request(std::string path);
HostRequest open_bytes_request(std::string name, std::vector<uint8_t> bytes);

// The picture file the request names or carries, read whole; false with one
// line in `error` (the name, then why) when it cannot be read or is no
// picture of the screen.
bool read_requested_picture(const HostRequest& request, picture::PictureFile& file,
                            std::string& error);

}  // namespace machine
