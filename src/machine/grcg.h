// The graphic charger: mode register (port 7Ch) and the four tile registers
// (port 7Eh, loaded B, R, G, I in turn; a mode write starts the sequence at B
// again).
//
// While the charger is on (mode bit 7), it owns every plane segment, as on the
// hardware: the plane an address falls in does not matter, only its offset.
//   - read-modify-write (bit 6 set): a write of d at offset o sets, on every
//     enabled plane, o to (old AND NOT d) OR (tile AND d); a read is a plain
//     read of the addressed plane.
//   - compare-read (bit 6 clear): a read at o has a bit set where every
//     enabled plane equals its tile; a write stores the tiles at o on every
//     enabled plane (the data byte is ignored).
// Mode bits 0..3 disable planes B, R, G, I (a set bit leaves that plane out).
#pragma once

#include <array>
#include <cstdint>

#include "machine/vram.h"

namespace machine {

class Grcg {
  public:
    static constexpr uint8_t mode_enable = 0x80;
    static constexpr uint8_t mode_rmw = 0x40;
    static constexpr uint8_t mode_plane_disable_mask = 0x0f;

    void write_mode(uint8_t mode);
    void write_tile(uint8_t tile);

    uint8_t mode() const { return mode_; }
    bool on() const { return (mode_ & mode_enable) != 0; }
    uint8_t tile(int plane) const { return tiles_[plane]; }
    // Which tile register the next write to port 7Eh loads (0 = B).
    int next_tile() const { return next_tile_; }

    // Accesses through the charger; only valid while on().
    uint8_t read(const Vram& vram, int addressed_plane, uint16_t offset) const;
    void write(Vram& vram, uint16_t offset, uint8_t data) const;
    // The same over count bytes from offset, all inside the plane windows.
    void read_block(const Vram& vram, int addressed_plane, uint16_t offset, uint8_t* dest,
                    uint16_t count) const;
    void write_block(Vram& vram, uint16_t offset, const uint8_t* src, uint16_t count) const;

    void reset();

  private:
    bool plane_enabled(int plane) const { return (mode_ & (1 << plane)) == 0; }

    uint8_t mode_ = 0;
    std::array<uint8_t, plane_count> tiles_{};
    int next_tile_ = 0;
};

}  // namespace machine
