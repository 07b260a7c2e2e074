// The engine's working memory, a value its caller owns: the four masks a run
// builds (the caller says where they lie: the interactive program keeps them
// in its work blocks, the batch tool in a ScratchBuffers) and the passes'
// working values.
#pragma once

#include <array>
#include <cstdint>

#include "smooth/plane_mask.h"
#include "smooth/word_passes.h"

namespace smooth {

struct Scratch {
    uint8_t* target_mask = nullptr;   // the region of the passes
    uint8_t* scratch_mask = nullptr;  // per-colour form: the pixels of a target colour at the start
    uint8_t* shade_mask_1 = nullptr;
    uint8_t* shade_mask_2 = nullptr;
    PassScratch passes;
};

// A Scratch with masks of its own.
struct ScratchBuffers {
    ScratchBuffers();
    ScratchBuffers(const ScratchBuffers&) = delete;
    ScratchBuffers& operator=(const ScratchBuffers&) = delete;

    // Not cleared here: a run writes each mask before it reads it, and a page
    // first touched costs a fault, which a mask a run does not use (the
    // per-colour form's scratch_mask) need not pay.
    std::array<uint8_t, 4 * mask_bytes> masks;
    Scratch scratch;
};

}  // namespace smooth
