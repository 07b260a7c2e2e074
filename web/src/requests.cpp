#include "requests.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture/mag_file.h"
#include "picture/png_io.h"

namespace web {

bool save_picture(machine::Machine& machine, const std::string& path) {
    // What the program shows, without its panel or any other mark.
    const picture::Picture shot = machine::picture_without_marks(machine);
    std::string error;
    const bool written = picture::is_mag_path(path)
                             ? picture::write_mag(path, shot, picture::MagComment{}, error)
                             : picture::write_png(path, shot, error);
    if (!written) std::fprintf(stderr, "smooth98: %s\n", error.c_str());
    return written;
}

bool request_open(machine::Machine& machine, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    in.close();
    std::remove(path.c_str());
    // The page's name of the file, for the program's messages.
    const size_t slash = path.rfind('/');
    machine.push_host_request(machine::open_bytes_request(
        slash == std::string::npos ? path : path.substr(slash + 1), std::move(bytes)));
    return true;
}

}  // namespace web

// The page is about to go (closed, reloaded, hidden): the state files are
// written back now, for the page to keep. Called by the page directly, while
// the program waits; it never waits itself.
extern "C" EMSCRIPTEN_KEEPALIVE void web_flush_state() {
    if (machine::is_booted()) machine::current().state().flush();
}
