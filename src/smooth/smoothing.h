// One smoothing run on plain data: the stair-steps of the target colours'
// boundaries inside the area found, and the pixels beside them painted with
// the shade rows' colours, in the planes given.
#pragma once

#include "smooth/area.h"
#include "smooth/options.h"
#include "smooth/planes.h"
#include "smooth/scratch.h"

namespace smooth {

// The combined or the per-colour form, as the options say, on the planes.
// Only pixels of the area's mask change. With both shade levels skipped
// (options.skips_everything()) nothing is read or painted. The scratch's
// masks hold what the run left in them afterwards (the tests look at the
// shade masks); nothing else is kept from one run to the next but the
// lengths formed for the weights.
void smooth_planes(Planes planes, const Area& area, const Options& options, Scratch& scratch);

}  // namespace smooth
