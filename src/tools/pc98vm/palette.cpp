// palette install | set | remove | show: the resident palette program.
#include <array>
#include <cstdio>
#include <cstring>

#include "picture/palette_file.h"
#include "picture/picture.h"
#include "picture/quoted.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

// Throws when the file cannot be used, so a caller holds either a complete table or none. The
// result is a vector so that install can put it in place of the registers' copy.
std::vector<uint8_t> read_palette_file(const std::string& path) {
    std::array<uint8_t, 48> palette{};
    std::string error;
    if (!picture::read_palette_file(path, palette, error)) unusable(error);
    return {palette.begin(), palette.end()};
}

// The segment of the resident block; the callers take 0 as not installed.
uint16_t resident_block(machine::Machine& pc98) {
    return pc98.dos_memory().find_signature(palette_signature);
}

// Expects three bytes a colour in the order green, red, blue: colour 5 is at bytes 15 to 17.
void print_table(const char* title, const uint8_t* grb) {
    std::printf("%s\n", title);
    for (int colour = 0; colour < machine::palette_colours; ++colour) {
        const uint8_t* entry = grb + colour * 3;
        std::printf("  %2d  G %2d  R %2d  B %2d\n", colour, entry[0], entry[1], entry[2]);
    }
}

// Installed already (every import installs it), the one there takes the
// colours: a second install is not a second block.
void install(machine::Machine& pc98, const Command& command) {
    std::vector<uint8_t> table(pc98.palette().bytes(),
                               pc98.palette().bytes() + machine::palette_bytes);
    const bool from_file = command.arguments.size() == 2;
    if (from_file) table = read_palette_file(command.arguments[1]);
    machine::StateLock lock(pc98.state(), true);
    if (uint16_t block = resident_block(pc98)) {
        std::memcpy(pc98.dos_memory().pointer(block, palette_table_offset), table.data(),
                    table.size());
        pc98.palette().set_all(table.data());
        std::printf(
            "the resident palette was installed already (segment %04Xh); its table now "
            "holds %s\n",
            block, from_file ? "the colours of the file" : "the palette registers");
        return;
    }
    std::string why;
    if (!install_resident_palette(pc98, table.data(), why)) unusable(why);
    pc98.palette().set_all(table.data());
}

void set(machine::Machine& pc98, const Command& command) {
    // The grammar lets "palette set" through with one argument, because install may go without a
    // FILE, so the count is tested here.
    if (command.arguments.size() != 2) usage("palette set needs a FILE");
    std::vector<uint8_t> table = read_palette_file(command.arguments[1]);
    uint16_t block = resident_block(pc98);
    // Must precede the copy below, which would otherwise write through segment 0.
    if (!block) unusable("no resident palette is installed; 'palette install' installs one");
    machine::StateLock lock(pc98.state(), true);
    // The table's 48 bytes start at offset 16 and end at 64, exactly the end of the block's 4
    // paragraphs.
    std::memcpy(pc98.dos_memory().pointer(block, palette_table_offset), table.data(), table.size());
    pc98.palette().set_all(table.data());
}

// Frees the block alone; the palette registers stay as they are.
void remove(machine::Machine& pc98) {
    uint16_t block = resident_block(pc98);
    if (!block) unusable("no resident palette is installed");
    machine::StateLock lock(pc98.state(), true);
    pc98.dos_memory().free(block);
}

void show(machine::Machine& pc98) {
    print_table("palette registers:", pc98.palette().bytes());
    uint16_t block = resident_block(pc98);
    if (!block) {
        std::printf("resident palette: not installed\n");
        return;
    }
    // The finished title is 64 characters with the present signature; a much longer one would be
    // cut by snprintf.
    char title[80];
    std::snprintf(title, sizeof title,
                  "resident palette (\"%s\" at %04X:0000, table at %04X:%04X):", palette_signature,
                  block, block, palette_table_offset);
    print_table(title, pc98.dos_memory().pointer(block, palette_table_offset));
}

}  // namespace

void palette_command(machine::Machine& pc98, const Command& command) {
    const std::string& action = command.arguments[0];
    size_t count = command.arguments.size();
    if (action == "install") {
        install(pc98, command);
    } else if (action == "set") {
        set(pc98, command);
    } else if ((action == "remove" || action == "show") && count != 1) {
        usage("palette " + action + " takes no FILE");
    } else if (action == "remove") {
        remove(pc98);
    } else if (action == "show") {
        show(pc98);
    } else {
        usage("unknown palette action " + picture::quoted(action) +
              " (install, set, remove or show)");
    }
}

}  // namespace pc98vm
