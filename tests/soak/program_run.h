// Running one program of the soak: its environment, its directory, a time
// limit, and for the signal routes the signal sent once the program has
// written its marker snap (it then idles, with every command before it done).
#pragma once

#include <string>
#include <vector>

namespace soak {

struct Run {
    std::vector<std::string> arguments;    // the program first
    std::vector<std::string> environment;  // NAME=VALUE added to a clean environment
    std::string directory;
    std::string error_file;  // standard error goes here
    std::string marker;      // with signal: the file whose appearance says "now"
    int signal = 0;
    int seconds = 120;
};

struct Outcome {
    int status = -1;  // the exit status, or 128 + N for a program a signal ended
    bool timed_out = false;
    bool no_marker = false;  // the marker never appeared
};

Outcome run_program(const Run& run);

}  // namespace soak
