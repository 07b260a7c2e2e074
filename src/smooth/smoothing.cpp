#include "smooth/smoothing.h"

namespace smooth {

// Placeholder until the engine lands.
void run_smoothing() {}

}  // namespace smooth
