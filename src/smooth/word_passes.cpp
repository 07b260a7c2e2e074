#include "smooth/word_passes.h"

#include "smooth/edge_passes.h"

namespace smooth {

// Until the word-parallel forms land, the straightforward ones.
void word_row_pass() {
    row_pass();
}
void word_column_pass() {
    column_pass();
}
void word_up_right_pass() {
    up_right_pass();
}
void word_up_left_pass() {
    up_left_pass();
}

}  // namespace smooth
