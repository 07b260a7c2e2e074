#include "panel/current_panel.h"

namespace panel {

Panel current_panel = nullptr;

}  // namespace panel
