/*
 * Stores the option bytes and counters that buttons reach through their group, all starting at 0.
 */
#include "panel/options.h"

#include <algorithm>
#include <iterator>

namespace panel {

uint8_t OptionBytes[option_count] = {};
int16_t Counters[counter_count] = {};

void reset_options() {
    std::fill(std::begin(OptionBytes), std::end(OptionBytes), 0);
    std::fill(std::begin(Counters), std::end(Counters), 0);
}

}  // namespace panel
