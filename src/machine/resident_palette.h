// The resident palette program's block in DOS memory, as pc98vm installs it
// and the web page does on a first visit: the signature, and the table of 16
// colours (48 bytes G R B) 16 bytes in.
#pragma once

#include <cstdint>
#include <string>

#include "machine/pc98.h"

namespace machine {

constexpr char palette_signature[] = "pal98 grb";
constexpr uint16_t palette_block_paragraphs = 4;
constexpr uint16_t palette_table_offset = 16;

// Allocates the resident palette's block with the table `grb`; false, with
// the reason in `why`, when DOS memory has no room or its chain is broken.
bool install_resident_palette(Machine& pc98, const uint8_t* grb, std::string& why);

}  // namespace machine
