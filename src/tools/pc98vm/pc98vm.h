// pc98vm: the other programs of the PC-98 for the hosted machine. It puts
// pictures into graphics memory and takes them out, acts as the resident
// palette program, clears the planes and shows the machine's state.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "machine/pc98.h"
#include "machine/resident_palette.h"
#include "picture/mag_file.h"
#include "picture/pi.h"

namespace pc98vm {

constexpr int exit_done = 0;
constexpr int exit_unusable = 1;  // a file or the state could not be used
constexpr int exit_usage = 2;

// Ends the command with a message and an exit status.
struct Failure : std::runtime_error {
    Failure(int exit_status, const std::string& message)
        : std::runtime_error(message), status(exit_status) {}
    int status;
};

[[noreturn]] inline void unusable(const std::string& message) {
    throw Failure(exit_unusable, message);
}
[[noreturn]] inline void usage(const std::string& message) {
    throw Failure(exit_usage, message);
}

struct Command {
    std::string name;
    std::vector<std::string> arguments;
    bool keep_palette = false;
    bool force = false;
    bool if_empty = false;
    std::string output;  // edit's --output
    bool has_output = false;
    std::string palette_from;        // import: renumber to this file's palette
    bool two_hundred_lines = false;  // export: a MAG or Pi of the even lines
};

// The resident palette program's block (machine/resident_palette.h).
using machine::install_resident_palette;
using machine::palette_block_paragraphs;
using machine::palette_signature;
using machine::palette_table_offset;

// The machine every command boots: on `state_dir` (empty: the environment's),
// no mouse, no console echo, its messages under pc98vm's name.
machine::Config config_for(const std::string& state_dir, machine::StateUse use);

void import_picture(machine::Machine& pc98, const Command& command);
void export_picture(machine::Machine& pc98, const Command& command);
// Refuses (bad usage) an output path of a kind that is only read: a name
// ending in .bmp would otherwise get a frame file.
void check_written_kind(const std::string& path);
void palette_command(machine::Machine& pc98, const Command& command);
void clear_planes(machine::Machine& pc98);
// A fresh DOS memory: the system's blocks and one free block, so no resident palette.
void renew_dos_memory(machine::Machine& pc98);
void show_info(machine::Machine& pc98);
void put_demo_picture(machine::Machine& pc98, const Command& command);
// The machine's configuration with the monitor's settings of the environment
// (PC98_DISPLAY, PC98_SCALE, PC98_ASPECT); fails when there is no display.
machine::Config with_monitor(machine::Config config);
void show_screen(machine::Machine& pc98);
// edit: keeps the picture graphics memory holds, imports FILE, runs smooth98
// and exports the result to --output or smoothed_name(FILE). It boots the
// machine itself, on `state_dir` (empty: the environment's), around smooth98.
void edit_picture(const std::string& state_dir, const Command& command);
// Where edit keeps the picture graphics memory held before: one level, a PNG
// with its palette in the state directory.
std::string kept_picture_path(const std::string& state_dir);
// FILE's name with "-smoothed" before its ending ("a.png": "a-smoothed.png"),
// or after the name when it has none ("nmr": "nmr-smoothed"), beside FILE. A
// BMP, which is only read, gives a PNG ("shot.bmp": "shot-smoothed.png").
std::string smoothed_name(const std::string& input);
// display: says whether a window can be opened (status 0) or why not (status
// 1, the reason on stderr), touching no state.
void check_display();
// Why no window can be opened here (the environment asks for none, or the
// display cannot be reached); empty when one can.
std::string why_no_window();

// The user name and comment of the MAG file, or the comment of the Pi file,
// the picture in graphics memory was imported from, kept in the state
// directory for a later export to that kind. A failure to keep or forget them
// ends the command before the picture changes.
void keep_mag_comment(machine::Machine& pc98, const picture::MagComment& comment);
void keep_pi_comment(machine::Machine& pc98, const picture::PiComment& comment);
// For any other picture put in: an export then writes no comment.
void forget_mag_comment(machine::Machine& pc98);
picture::MagComment kept_mag_comment(machine::Machine& pc98);
picture::PiComment kept_pi_comment(machine::Machine& pc98);

// The name of the file the picture in graphics memory came from, for the
// window's title (machine/picture_name.h); a failure ends the command before
// the picture changes.
void keep_picture_name(machine::Machine& pc98, const std::string& path);
void forget_picture_name(machine::Machine& pc98);

}  // namespace pc98vm
