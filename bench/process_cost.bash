# Shared by the benchmarks that weigh a smooth98-batch process against the
# floor of any process (sourced, not a benchmark of its own).
#
#   build_process_tools BATCH: ./hello, a C++ hello-world linked the way
#   BATCH is (fully static when BATCH is, else with the C++ runtime linked
#   in), and ./cpu_time N COMMAND..., which runs COMMAND N times and prints
#   the processor time (user and system, from the system's accounting of each
#   ended process, at microsecond resolution) and the wall time of one run on
#   average, in microseconds: "CPU_US WALL_US"; a "{}" in an argument becomes
#   the number of the run, so that each run can write a file of its own. Both
#   in the current directory.

build_process_tools() {
    cat >hello.cpp <<'CODE'
#include <iostream>

int main() {
    std::cout << "hello, world\n";
}
CODE
    cat >cpu_time.cpp <<'CODE'
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// COMMAND with "{}" in its arguments replaced by `run`.
std::vector<std::string> command_of(char** words, long run) {
    std::vector<std::string> command;
    for (; *words; ++words) {
        std::string word = *words;
        const size_t at = word.find("{}");
        if (at != std::string::npos) word.replace(at, 2, std::to_string(run));
        command.push_back(word);
    }
    return command;
}

// The command's standard output goes to /dev/null.
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const long runs = std::atol(argv[1]);
    long long cpu_us = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long n = 0; n < runs; ++n) {
        std::vector<std::string> command = command_of(argv + 2, n);
        std::vector<char*> words;
        for (std::string& word : command)
            words.push_back(word.data());
        words.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            freopen("/dev/null", "w", stdout);
            execvp(words[0], words.data());
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "cpu_time: %s failed\n", argv[2]);
            return 1;
        }
        auto us = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
        cpu_us += us(usage.ru_utime) + us(usage.ru_stime);
    }
    const auto wall = std::chrono::steady_clock::now() - start;
    const auto wall_us = std::chrono::duration_cast<std::chrono::microseconds>(wall).count();
    std::printf("%.3f %.3f\n", double(cpu_us) / double(runs), double(wall_us) / double(runs));
}
CODE
    local linking=(-static-libstdc++ -static-libgcc)
    if file -L "$1" | grep -q 'statically linked'; then linking=(-static); fi
    c++ -O2 "${linking[@]}" -o hello hello.cpp
    c++ -O2 -o cpu_time cpu_time.cpp
    hello_linking="${linking[*]}"
}

# cpu_us RUNS COMMAND...: the processor time of one run, in microseconds.
cpu_us() { ./cpu_time "$@" | cut -d' ' -f1; }
# wall_of RUNS COMMAND...: the wall time of one run, in microseconds.
wall_of() { ./cpu_time "$@" | cut -d' ' -f2; }
