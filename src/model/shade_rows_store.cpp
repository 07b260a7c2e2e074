#include "model/shade_rows_store.h"

namespace model {

void store_shade_rows(const shades::ShadeRows& rows, Settings& settings) {
    const bool keep_row_1 = settings.options[opt_skip_shade_1] != 0;
    const bool keep_row_2 = settings.options[opt_skip_shade_2] != 0;
    for (int i = 0; i < shade_row_length; ++i) {
        if (!keep_row_1) settings.shade_1[i] = rows.row_1[i];
        if (!keep_row_2) settings.shade_2[i] = rows.row_2[i];
    }
}

}  // namespace model
