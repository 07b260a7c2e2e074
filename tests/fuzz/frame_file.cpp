// A frame file of any bytes and any length: the picture library's reader
// (pc98vm import, smooth98-batch) takes exactly the bytes of a file up to
// 128000 and refuses a longer one, and names a file by its first bytes; the
// program's frame load fills the planes in file order as far as the file
// reaches (the rest of the picture as it was), takes no more than the four
// planes, writes nothing past them, and ends as a session always does.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/checks.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/program_run.h"
#include "machine/pc98.h"
#include "picture/frame_file.h"
#include "picture/picture.h"
#include "picture/picture_kind.h"

namespace {

constexpr size_t frame_bytes = picture::frame_bytes;
constexpr unsigned char png_signature[] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr char mag_signature[] = "MAKI02  ";

// The load button of a first start's panel at 0, 0 (column 12 of row 0).
constexpr const char* load_script = "click left 202 10\nidle 2\n";

// Whether the double word at `at` is the size of a BMP information header.
bool bmp_header_size(const uint8_t* at) {
    const uint32_t size =
        at[0] | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
    for (const uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        if (size == known) return true;
    }
    return false;
}

void check_library_reader(const std::string& path, const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes;
    std::string error;
    const bool read = picture::read_frame_file(path, bytes, error);
    FUZZ_CHECK(read == (size > 0 && size <= frame_bytes));
    if (read) FUZZ_CHECK(bytes == std::vector<uint8_t>(data, data + size));
    if (!read) FUZZ_CHECK(error.rfind(path + ": ", 0) == 0);
    picture::PictureKind expected = picture::PictureKind::frame;
    if (size >= sizeof png_signature && std::memcmp(data, png_signature, sizeof png_signature) == 0)
        expected = picture::PictureKind::png;
    else if (size >= 8 && std::memcmp(data, mag_signature, 8) == 0)
        expected = picture::PictureKind::mag;
    else if (size >= 2 && data[0] == 'P' && data[1] == 'i')
        expected = picture::PictureKind::pi;
    else if (size >= 18 && data[0] == 'B' && data[1] == 'M' && bmp_header_size(data + 14))
        expected = picture::PictureKind::bmp;
    FUZZ_CHECK(picture::picture_kind(path) == expected);
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    auto pattern = [](size_t size) {
        Input bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + i / 32000);
        return bytes;
    };
    std::vector<Input> inputs = {{},
                                 {0x55},
                                 pattern(31999),
                                 pattern(32000),
                                 pattern(64000),
                                 pattern(frame_bytes),
                                 pattern(frame_bytes + 1)};
    Input png(png_signature, png_signature + sizeof png_signature);
    png.resize(100, 0);
    inputs.push_back(png);
    Input mag(mag_signature, mag_signature + 8);
    mag.resize(100, 0x20);
    inputs.push_back(mag);
    return inputs;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& directory = fuzz::scratch_directory();
    const std::string frame = directory + "/nmr.frm";
    const std::string program = directory + "/frame_load";
    fuzz::write_file(frame, data, size);
    check_library_reader(frame, data, size);

    std::remove((program + "prm").c_str());
    setenv("MPSTMP", directory.c_str(), 1);
    unsetenv("ZEPFRM");
    fuzz::boot_machine(load_script);
    fuzz::paint_pattern(2);
    std::vector<uint8_t> expected = fuzz::shown_planes();
    std::copy_n(data, std::min(size, frame_bytes), expected.begin());
    const std::vector<uint8_t> padding = fuzz::window_padding();

    FUZZ_CHECK(fuzz::run_program(program) == 0);

    fuzz::check_session_invariants();
    FUZZ_CHECK(fuzz::shown_planes() == expected);
    FUZZ_CHECK(fuzz::window_padding() == padding);
    return 0;
}
