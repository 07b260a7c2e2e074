// The entry of smooth98: builds the software PC-98 from the environment and
// runs the system's main on it.
#include <cstdio>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "shell/main/program.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "smooth98: not built yet\n");
    return 1;
}
