// Presents at most once per refresh of the host's display, and how long an
// idle poll may wait while one is held back.
#include <gtest/gtest.h>

#include "frontend/present_pacer.h"

namespace {

using frontend::PresentPacer;
using std::chrono::microseconds;
using std::chrono::nanoseconds;

TEST(PresentPacerTest, TheRefreshPeriodOfTheDisplayOr60HzWhenItDoesNotTell) {
    EXPECT_EQ(PresentPacer::refresh_period(60), nanoseconds(16666666));
    EXPECT_EQ(PresentPacer::refresh_period(144), nanoseconds(6944444));
    EXPECT_EQ(PresentPacer::refresh_period(0), nanoseconds(16666666));
    EXPECT_EQ(PresentPacer::refresh_period(-1), nanoseconds(16666666));
}

// The first present at once; each further one a whole period after the last.
TEST(PresentPacerTest, APresentWaitsOnePeriodAfterTheLastOne) {
    const auto t = PresentPacer::Clock::now();
    PresentPacer pacer(nanoseconds(16666666));
    EXPECT_TRUE(pacer.ready(t));
    EXPECT_EQ(pacer.until_ready(t), nanoseconds(0));
    pacer.presented(t);
    EXPECT_FALSE(pacer.ready(t));
    EXPECT_FALSE(pacer.ready(t + microseconds(16666)));
    EXPECT_EQ(pacer.until_ready(t + microseconds(10000)), nanoseconds(6666666));
    EXPECT_TRUE(pacer.ready(t + nanoseconds(16666666)));
    EXPECT_TRUE(pacer.ready(t + microseconds(500000)));
    EXPECT_EQ(pacer.until_ready(t + microseconds(500000)), nanoseconds(0));
    pacer.set_period(microseconds(5000));
    EXPECT_TRUE(pacer.ready(t + microseconds(5000)));
}

// An idle poll waits what the machine offers, except while pointer events are
// queued (no wait) or a change is held back (until it may be presented,
// rounded up to whole milliseconds, never past the offer).
TEST(PresentPacerTest, AnIdleWaitEndsWhenAHeldBackPresentCanBeMade) {
    const struct {
        const char* name;
        int offered;
        bool queued, pending;
        int64_t until_ready_us;
        int expected;
    } cases[] = {
        {"nothing to show", 16, false, false, 500, 16},
        {"pointer events queued", 16, true, false, 17000, 0},
        {"queued and pending", 16, true, true, 9000, 0},
        {"pending, ready in 9 ms", 16, false, true, 9000, 9},
        {"pending, ready in 8.2 ms", 16, false, true, 8200, 9},
        {"pending, ready in 0.1 ms", 16, false, true, 100, 1},
        {"pending, ready in 16.7 ms", 16, false, true, 16700, 16},
        {"no wait offered", 0, false, true, 9000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            frontend::idle_wait_ms(c.offered, c.queued, c.pending, microseconds(c.until_ready_us)),
            c.expected)
            << c.name;
    }
}

}  // namespace
