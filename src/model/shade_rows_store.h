// Shade rows derived for a chosen colour, stored into the settings.
#pragma once

#include "model/settings.h"
#include "shades/shade_rows.h"

namespace model {

// Writes the rows into the shade rows of `settings`, leaving a row alone while
// its skip option (opt_skip_shade_1, opt_skip_shade_2) is set.
void store_shade_rows(const shades::ShadeRows& rows, Settings& settings);

}  // namespace model
