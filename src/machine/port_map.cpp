// Where the devices sit: the I/O ports and the memory ranges of the machine,
// in one table each.
#include <cstring>
#include <iterator>

#include "machine/pc98.h"
#include "machine/ports.h"

namespace machine {

namespace {

// Null in `in` or `out` marks a direction the port does not answer, so callers test the pointer
// before the call.
struct PortBinding {
    uint16_t port;
    uint8_t (*in)(Machine&);
    void (*out)(Machine&, uint8_t);
};

// The lambdas capture nothing and so convert to plain function pointers, which lets the table be
// built at compile time. A port needs a single entry with both directions in it, because the
// search stops at the first match.
constexpr PortBinding port_map[] = {
    {port_gdc_status, [](Machine& m) { return m.gdc().read_status(); }, nullptr},
    {port_display_mode, nullptr, [](Machine& m, uint8_t v) { m.gdc().write_mode(v); }},
    {port_grcg_mode, nullptr, [](Machine& m, uint8_t v) { m.grcg().write_mode(v); }},
    {port_grcg_tile, nullptr, [](Machine& m, uint8_t v) { m.grcg().write_tile(v); }},
    {port_cg_code_low, nullptr, [](Machine& m, uint8_t v) { m.cg_rom().write_code_low(v); }},
    {port_gdc_command, nullptr, [](Machine& m, uint8_t v) { m.gdc().write_command(v); }},
    {port_cg_code_high, nullptr, [](Machine& m, uint8_t v) { m.cg_rom().write_code_high(v); }},
    {port_palette_index, nullptr, [](Machine& m, uint8_t v) { m.palette().write_index(v); }},
    {port_palette_green, nullptr, [](Machine& m, uint8_t v) { m.palette().write_green(v); }},
    {port_palette_red, nullptr, [](Machine& m, uint8_t v) { m.palette().write_red(v); }},
    {port_palette_blue, nullptr, [](Machine& m, uint8_t v) { m.palette().write_blue(v); }},
};

// Null for a port that is not in the table; the callers treat that as a port nobody answers.
const PortBinding* binding_of(uint16_t port) {
    for (const PortBinding& binding : port_map) {
        if (binding.port == port) return &binding;
    }
    return nullptr;
}

// Memory above conventional memory, by linear address.
enum class Area : uint8_t { cg_window, plane };
struct MemoryBinding {
    uint32_t start;
    uint32_t size;
    Area area;
    int plane;
};

constexpr MemoryBinding memory_map[] = {
    {cg_window_address, cg_window_size, Area::cg_window, 0},
    {plane_addresses[0], plane_window_bytes, Area::plane, 0},
    {plane_addresses[1], plane_window_bytes, Area::plane, 1},
    {plane_addresses[2], plane_window_bytes, Area::plane, 2},
    {plane_addresses[3], plane_window_bytes, Area::plane, 3},
};

// Real-mode addressing: A800h:0010h gives A8000h + 10h = A8010h. The sum is kept in 32 bits and
// does not wrap at one megabyte: FFFFh:FFFFh gives 10FFEFh.
uint32_t linear(uint16_t segment, uint16_t offset) {
    return static_cast<uint32_t>(segment) * 16 + offset;
}

const MemoryBinding* area_of(uint32_t address) {
    for (const MemoryBinding& binding : memory_map) {
        // The first test keeps the unsigned subtraction from wrapping below the start. In the
        // character window A4FFFh is FFFh bytes in and belongs; A5000h is 1000h in, equal to the
        // size, and does not.
        if (address >= binding.start && address - binding.start < binding.size) return &binding;
    }
    return nullptr;
}

// What a read gives when no device or memory range answers it.
constexpr uint8_t open_bus = 0xff;

}  // namespace

uint8_t Machine::in_port(uint16_t port) {
    const PortBinding* binding = binding_of(port);
    if (!binding || !binding->in) return open_bus;
    uint8_t value = binding->in(*this);
    // The edge is asked for after the handler has read the status, so a program polling this port
    // is what drives the monitor's refresh. A machine without a monitor skips it.
    if (port == port_gdc_status && gdc_.retrace_edge() && monitor_) monitor_->refresh();
    return value;
}

void Machine::out_port(uint16_t port, uint8_t value) {
    const PortBinding* binding = binding_of(port);
    // Taken before the handler runs: the monitor is told of the change from off to on, not of a
    // command that finds the display already on.
    bool was_on = gdc_.display_on();
    if (binding && binding->out) binding->out(*this, value);
    if (!was_on && gdc_.display_on() && monitor_) monitor_->display_on();
    // The range takes in the index register and the unbound odd ports between, so the generation
    // can rise without a colour having changed.
    if (port >= port_palette_index && port <= port_palette_blue) ++screen_generation_;
}

uint8_t Machine::read_memory(uint16_t segment, uint16_t offset) {
    uint32_t address = linear(segment, offset);
    if (address < dos_memory_bytes) return dos_memory_.bytes()[address];
    const MemoryBinding* binding = area_of(address);
    if (!binding) return open_bus;
    auto at = static_cast<uint16_t>(address - binding->start);
    if (binding->area == Area::cg_window) return cg_rom_.read_window(at);
    // With the charger on, the read goes through it instead of coming straight from the plane's
    // bytes.
    if (grcg_.on()) return grcg_.read(vram_, binding->plane, at);
    return vram_.at(binding->plane, at);
}

void Machine::write_memory(uint16_t segment, uint16_t offset, uint8_t value) {
    uint32_t address = linear(segment, offset);
    if (address < dos_memory_bytes) {
        dos_memory_.bytes()[address] = value;
        return;
    }
    const MemoryBinding* binding = area_of(address);
    // Writes to the character window and to unmapped addresses are dropped without a trace, and do
    // not reach the count below.
    if (!binding || binding->area != Area::plane) return;
    auto at = static_cast<uint16_t>(address - binding->start);
    count_plane_write();
    if (grcg_.on()) {
        // No plane is passed: with the charger on, the address gives just the offset, and which
        // plane's window it fell in makes no difference.
        grcg_.write(vram_, at, value);
    } else {
        vram_.at(binding->plane, at) = value;
    }
}

namespace {

// The plane binding that holds all of address .. address + count - 1, if one does.
const MemoryBinding* plane_holding(uint32_t address, uint16_t count) {
    const MemoryBinding* binding = area_of(address);
    if (!binding || binding->area != Area::plane) return nullptr;
    // A range that runs past the plane's end is refused even if another plane follows it directly,
    // since one offset and one plane must serve the whole copy.
    if (address - binding->start + count > binding->size) return nullptr;
    return binding;
}

}  // namespace

// A block that lies wholly in one plane is copied at once. Conventional memory, the character
// window, unmapped addresses and ranges that leave a plane go through read_memory byte by byte,
// which finds the right source for each.
void Machine::read_memory_block(uint16_t segment, uint16_t offset, uint8_t* dest, uint16_t count) {
    uint32_t address = linear(segment, offset);
    const MemoryBinding* binding =
        address < dos_memory_bytes ? nullptr : plane_holding(address, count);
    if (!binding) {
        for (uint16_t i = 0; i < count; ++i) {
            // The cast wraps the offset within the segment: after FFFFh comes 0000h of the same
            // segment.
            dest[i] = read_memory(segment, static_cast<uint16_t>(offset + i));
        }
        return;
    }
    auto at = static_cast<uint16_t>(address - binding->start);
    if (grcg_.on()) {
        grcg_.read_block(vram_, binding->plane, at, dest, count);
    } else {
        std::memcpy(dest, vram_.window(binding->plane) + at, count);
    }
}

// Chooses between block copy and single bytes as read_memory_block does.
void Machine::write_memory_block(uint16_t segment, uint16_t offset, const uint8_t* src,
                                 uint16_t count) {
    uint32_t address = linear(segment, offset);
    const MemoryBinding* binding =
        address < dos_memory_bytes ? nullptr : plane_holding(address, count);
    if (!binding) {
        for (uint16_t i = 0; i < count; ++i) {
            write_memory(segment, static_cast<uint16_t>(offset + i), src[i]);
        }
        return;
    }
    auto at = static_cast<uint16_t>(address - binding->start);
    // One call counts the whole block; on the path above, write_memory counts the bytes that reach
    // a plane one at a time.
    count_plane_writes(count);
    if (grcg_.on()) {
        grcg_.write_block(vram_, at, src, count);
    } else {
        std::memcpy(vram_.window(binding->plane) + at, src, count);
    }
}

}  // namespace machine
