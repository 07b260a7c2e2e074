/*
 * Finds a run's bounds by comparing group values, backwards for its start and forwards for its
 * length.
 */
#include "panel/group_run.h"

#include "panel/current_panel.h"

namespace panel {

int16_t run_start(int16_t index) {
    const int8_t group = current_panel[index].group;
    int16_t first = index;
    // Stopping at 0 makes the result at least 1, keeping the frame out.
    while (first > 0 && current_panel[first].group == group)
        --first;
    return static_cast<int16_t>(first + 1);
}

int16_t run_length(int16_t first) {
    const int8_t group = current_panel[first].group;
    int16_t count = 0;
    while (current_panel[first + count].width != 0 && current_panel[first + count].group == group) {
        ++count;
    }
    return count;
}

}  // namespace panel
