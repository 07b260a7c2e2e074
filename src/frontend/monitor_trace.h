// A timeline of what the window saw and did, for the latency benchmark:
// one "<microseconds> <event> <mouse polls so far>" line per button press
// that arrives, per transition handed to the machine and per present. Written
// only when PC98_MONITOR_TRACE names a file.
#pragma once

#include <cstdint>
#include <cstdio>

namespace frontend {

class MonitorTrace {
  public:
    // Opens the file PC98_MONITOR_TRACE names; no file, no trace.
    MonitorTrace();
    ~MonitorTrace();
    MonitorTrace(const MonitorTrace&) = delete;
    MonitorTrace& operator=(const MonitorTrace&) = delete;

    void note(const char* event, uint64_t polls);

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace frontend
