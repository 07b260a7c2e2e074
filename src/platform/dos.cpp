// DOS services on the machine: its memory, the far-memory budget, the
// environment, files by DOS path and the standard error stream.
#include "platform/dos.h"

#include <cstdlib>
#include <string>

#include "machine/pc98.h"
#include "picture/file_access.h"

namespace platform {

namespace {

// Both file operations share this one string, so a caller that needs the text for longer must copy
// it before the next call.
std::string file_error;

// Only the separators change: "A:\DATA\X.BIN" becomes "A:/DATA/X.BIN", with the drive letter and
// the case of the name passed on as given. dos_path must not be null.
std::string host_path(const char* dos_path) {
    std::string path(dos_path);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

}  // namespace

// The answer is a real-mode pair, not a host pointer; dos_pointer turns it into one.
FarAddress dos_list_of_lists() {
    machine::FarPointer answer = machine::current().dos_list_of_lists();
    return {answer.segment, answer.offset};
}

uint8_t* dos_pointer(uint16_t segment, uint16_t offset) {
    return machine::current().dos_memory().pointer(segment, offset);
}

uint16_t dos_memory_end_segment() {
    return machine::dos_memory_end_segment;
}

// The block belongs to the machine's far heap, so it goes back through far_free, not through
// free() or delete.
uint8_t* far_alloc(uint32_t size_bytes) {
    return machine::current().far_heap().allocate(size_bytes);
}

void far_free(uint8_t* block) {
    machine::current().far_heap().release(block);
}

// Reads the host process's environment; the string belongs to the C runtime and must not be freed.
const char* get_env(const char* name) {
    return std::getenv(name);
}

std::FILE* open_for_reading(const char* dos_path) {
    return picture::open_for_reading(host_path(dos_path), file_error);
}

bool write_file_replacing(const char* dos_path, const uint8_t* bytes, size_t size) {
    return picture::write_file_replacing(host_path(dos_path), bytes, size, file_error);
}

const std::string& last_file_error() {
    return file_error;
}

void reset_file_error() {
    file_error.clear();
}

void tell_user(const std::string& line) {
    machine::current().post_notice(line);
}

void write_error(std::string_view sjis, std::string_view english) {
    machine::current().console_error(sjis, english);
}

void exit_program(int status) {
    machine::exit_program(status);
}

void refuse_start(int status) {
    machine::forget_new_state();
    machine::exit_program(status);
}

}  // namespace platform
