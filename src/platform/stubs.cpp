// Placeholders until the software PC-98 lands.
#include <cstdlib>

#include "platform/dos.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace platform {

// These definitions carry the same names as those of the real platform sources, so a program can
// link one set or the other, not both.
uint8_t in_port(uint16_t) { return 0; }
void out_port(uint16_t, uint8_t) {}
uint8_t read_plane(Plane, uint16_t) { return 0; }
void write_plane(Plane, uint16_t, uint8_t) {}
// Leaves dest untouched, unlike read_plane, which answers 0: the caller's buffer keeps what it
// held.
void read_plane_block(Plane, uint16_t, uint8_t*, uint16_t) {}
void write_plane_block(Plane, uint16_t, const uint8_t*, uint16_t) {}
uint8_t read_cg_window(uint16_t) { return 0; }
void init_graphics() {}
void grcg_set(uint8_t) {}
void grcg_compare(uint8_t) {}
void grcg_off() {}
// Returns without polling, since in_port here answers 0 and a wait for the retrace bit to rise
// would never end.
void wait_vsync(int16_t) {}
bool in_vertical_retrace() { return false; }
void cg_select_double(uint8_t, uint8_t) {}
void cg_select_single(uint8_t) {}
void cg_read_glyph(uint8_t*) {}
MouseState mouse_state;
bool mouse_present() { return false; }
void mouse_cursor(int16_t) {}
void poll_mouse() {}
void wait_mouse_change() {}
void wait_click() {}
// A non-zero key on each call lets a loop that waits for a key finish.
uint8_t read_key() { return 27; }
MouseState decode_mouse(uint16_t, uint16_t, uint16_t, uint16_t) { return {}; }
void reset_mouse_state() {}
FarAddress dos_list_of_lists() { return {}; }
uint8_t* dos_pointer(uint16_t, uint16_t) { return nullptr; }
uint16_t dos_memory_end_segment() { return 0; }
// Fails just as used-up memory does, so callers take their out-of-memory path.
uint8_t* far_alloc(uint32_t) { return nullptr; }
void far_free(uint8_t*) {}
const char* get_env(const char*) { return nullptr; }
std::FILE* open_file(const char*, const char*) { return nullptr; }
bool write_file_replacing(const char*, const uint8_t*, size_t) { return false; }
void write_error(std::string_view) {}
// Declared [[noreturn]], so unlike its neighbours it has to do its work and end the process.
void exit_program(int status) { std::exit(status); }

}  // namespace platform
