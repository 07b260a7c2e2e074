#include "machine/resident_palette.h"

#include <cstring>

namespace machine {

bool install_resident_palette(Machine& pc98, const uint8_t* grb, std::string& why) {
    uint16_t block = pc98.dos_memory().allocate(palette_block_paragraphs, "PAL98");
    if (!block) {
        bool broken = false;
        pc98.dos_memory().walk(&broken);
        why = broken ? "the DOS memory control block chain is broken; 'pc98vm info' shows "
                       "where (the resident palette is not installed)"
                     : "no DOS memory left for the resident palette";
        return false;
    }
    uint8_t* data = pc98.dos_memory().pointer(block, 0);
    std::memset(data, 0, palette_block_paragraphs * 16);
    std::memcpy(data, palette_signature, sizeof palette_signature);
    std::memcpy(data + palette_table_offset, grb, palette_bytes);
    return true;
}

}  // namespace machine
