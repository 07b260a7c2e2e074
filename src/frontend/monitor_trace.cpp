/*
 * Writes timestamped lines to a file held open for the object's lifetime; without an open file,
 * note does nothing.
 */
#include "frontend/monitor_trace.h"

#include <chrono>
#include <cstdlib>

namespace frontend {

MonitorTrace::MonitorTrace() {
    const char* path = std::getenv("PC98_MONITOR_TRACE");
    if (path != nullptr && *path != '\0') file_ = std::fopen(path, "w");
}

MonitorTrace::~MonitorTrace() {
    if (file_ != nullptr) std::fclose(file_);
}

void MonitorTrace::note(const char* event, uint64_t polls) {
    if (file_ == nullptr) return;
    // A steady clock has no fixed epoch, so only differences between lines mean anything.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    std::fprintf(file_, "%lld %s %llu\n", us, event, static_cast<unsigned long long>(polls));
    // Flushed so each line reaches the file without waiting for the destructor.
    std::fflush(file_);
}

}  // namespace frontend
