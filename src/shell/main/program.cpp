/*
 * A main that ignores its arguments and exits with status 0.
 */
#include "shell/main/program.h"

#include <cstdlib>

namespace shell {

void main(int16_t, char**) { std::exit(0); }

}  // namespace shell
