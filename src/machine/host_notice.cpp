#include "machine/host_notice.h"

#include <cstdio>

#include "machine/pc98.h"

namespace machine {

bool notice_shown_at(const HostNotice& notice, HostNotice::Clock::time_point now) {
    return notice.number != 0 && now - notice.posted < host_notice_shown_for;
}

void Machine::post_notice(const std::string& text) {
    machine_message(text);
    notice_.text = text;
    notice_.posted = HostNotice::Clock::now();
    ++notice_.number;
}

}  // namespace machine
