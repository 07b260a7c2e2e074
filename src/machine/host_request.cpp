#include "machine/host_request.h"

#include <utility>

#include "machine/pc98.h"
#include "machine/picture_name.h"
#include "picture/quoted.h"

namespace machine {

HostRequest open_file_request(std::string path) {
    HostRequest request;
    request.name = std::move(path);
    return request;
}

HostRequest open_bytes_request(std::string name, std::vector<uint8_t> bytes) {
    HostRequest request;
    request.name = std::move(name);
    request.has_bytes = true;
    request.bytes = std::move(bytes);
    return request;
}

bool read_requested_picture(const HostRequest& request, picture::PictureFile& file,
                            std::string& error) {
    if (!request.has_bytes) return picture::read_picture_file(request.name, file, error);
    return picture::decode_picture_file(request.name, request.bytes.data(), request.bytes.size(),
                                        file, error);
}

void Machine::push_host_request(HostRequest request) {
    if (end_) return;
    host_requests_.push_back(std::move(request));
    ++input_generation_;
}

bool Machine::take_host_picture(picture::PictureFile& file) {
    if (host_requests_.empty()) return false;
    const HostRequest request = std::move(host_requests_.front());
    host_requests_.pop_front();
    std::string error;
    if (read_requested_picture(request, file, error)) {
        // A file dropped by its path names the picture from now on, as an
        // import does (the window's title shows it); the name is only shown,
        // so a state that cannot keep it changes nothing else.
        if (!request.has_bytes) keep_picture_name(state(), request.name, error);
        return true;
    }
    // One line whatever the name holds (a file name may hold a newline), on
    // standard error and, for a user who dropped the file, in the window.
    post_notice("cannot load " + picture::escaped(error));
    return false;
}

}  // namespace machine
