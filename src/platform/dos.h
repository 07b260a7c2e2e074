// DOS services the system uses: conventional memory and its control-block
// chain, far allocations, the environment, files and the standard error stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

struct FarAddress {
    uint16_t segment = 0;
    uint16_t offset = 0;
};

// Interrupt 21h function 52h: the "list of lists" in ES:BX. The word at
// ES:(BX - 2) is the segment of the first memory control block.
FarAddress dos_list_of_lists();
// A pointer to segment:offset inside conventional memory, or nullptr when the
// address lies past its end. Valid for the whole run (memory is used in place).
uint8_t* dos_pointer(uint16_t segment, uint16_t offset);
// First segment past conventional memory.
uint16_t dos_memory_end_segment();

// Far allocations of the program's work blocks; nullptr when the memory the
// machine leaves free is used up. far_free(nullptr) does nothing.
uint8_t* far_alloc(uint32_t size_bytes);
void far_free(uint8_t* block);

// The environment; nullptr when the variable is not set.
const char* get_env(const char* name);

// Opens a file by its DOS path ('\' separators become '/') for reading in
// binary mode. nullptr when it cannot be opened, and for anything but a
// regular file (a directory, FIFO or device), which is never waited on.
std::FILE* open_for_reading(const char* dos_path);
// Writes a whole file beside its target and renames it over the target, so a
// crash never leaves a torn file; what is at the target is kept (a link is
// followed, the mode stays, hard links stay one file) and a target that is
// not a regular file or is read-only is left alone. False when it could not
// be written.
bool write_file_replacing(const char* dos_path, const uint8_t* bytes, size_t size);
// Why the last open_for_reading or write_file_replacing failed: one line
// naming the file.
const std::string& last_file_error();
// No failure remembered, as at start.
void reset_file_error();

// One line for the user about a failure the program goes on after: on the
// standard error stream, and in the window where there is one.
void tell_user(const std::string& line);

// Shift-JIS text to the standard error stream (shown in the locale's
// character set), followed by `english` as a line of its own where the
// locale's language is not Japanese.
void write_error(std::string_view sjis, std::string_view english = {});

// Ends the program through the runtime's exit with the given status.
[[noreturn]] void exit_program(int status);
// Ends a start the program refuses, as exit_program does; the host takes back
// what it made of the machine's lasting state for this start.
[[noreturn]] void refuse_start(int status);

}  // namespace platform
