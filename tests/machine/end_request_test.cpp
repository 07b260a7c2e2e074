// Every way the program is ended from outside it: the request ends every
// wait (keys answer Esc, the buttons come up and the right one toggles while
// the program polls without reading keys), and the program's own end then
// exits with the request's status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "machine/end_signals.h"
#include "machine/pc98.h"
#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace {

class EndRequestTest : public test::MachineTest {
  protected:
    void use_script_in(const std::string& text) {
        machine::Config config = default_config();
        config.has_input_script = true;
        config.input_script_text = text;
        config.start_dir = std::filesystem::temp_directory_path();
        reboot(config);
    }

    // The right button over `count` polls, '1' where it is down.
    std::string rights_over(int count) {
        std::string rights;
        for (int i = 0; i < count; ++i) {
            platform::poll_mouse();
            EXPECT_EQ(platform::mouse_state.left, 0);
            rights += platform::mouse_state.right ? '1' : '0';
        }
        return rights;
    }

    int status_of_exit(int status_given) {
        try {
            machine::exit_program(status_given);
        } catch (const machine::ProgramExit& exit) {
            return exit.status;
        }
        return -1;
    }
};

void poll_times(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i)
        platform::poll_mouse();
}

TEST_F(EndRequestTest, EveryRouteEndsEveryWaitAndGivesTheStatusOfTheEnd) {
    const struct {
        const char* route;
        const char* script;  // nullptr: no script, the monitor's input
        std::function<void()> request;
        int status;
        std::string message;
    } routes[] = {
        {"window closed", nullptr, [] { machine::current().input_closed(); }, 0, ""},
        {"window lost", nullptr, [] { machine::current().input_lost("the display went away"); }, 1,
         "pc98: the display went away\n"},
        {"script used up while the program polls", "down left\n",
         [] { poll_times(1 + machine::script_end_poll_limit); }, 3,
         "input script ended while the program was still waiting for the mouse\n"},
        // The lines after a snap that failed are not run: the mouse stays
        // where the script left it and the key never comes.
        {"snap that cannot be written", "down left\nmove 7 8\nsnap no/such/dir/x.frm\nkey 65\n",
         [] { poll_times(3); }, 1,
         "pc98: input script:3: snap: " + std::filesystem::temp_directory_path().string() +
             "/no/such/dir/x.frm: No such file or directory\n"},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        if (r.script) {
            use_script_in(r.script);
        } else {
            reboot(default_config());
            pc98().input_key(65);
            pc98().input_buttons(true, false);
        }
        platform::mouse_present();
        testing::internal::CaptureStderr();
        r.request();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.message);
        EXPECT_TRUE(pc98().end_requested());
        EXPECT_EQ(platform::read_key(), 27);
        // Three polls without a key read, then the right button toggles at
        // every poll; a key read starts the three again.
        EXPECT_EQ(rights_over(6), "000101");
        const int16_t x = platform::mouse_state.x;
        EXPECT_EQ(platform::read_key(), 27);
        EXPECT_EQ(rights_over(5), "11101");
        EXPECT_EQ(platform::mouse_state.x, x);
        // Input that comes after the request changes nothing.
        pc98().input_key(66);
        pc98().input_pointer(300, 300);
        EXPECT_EQ(platform::read_key(), 27);
        EXPECT_EQ(platform::mouse_state.x, x);
        EXPECT_EQ(status_of_exit(0), r.status);
    }
}

TEST_F(EndRequestTest, OnlyTheFirstRequestCounts) {
    pc98().input_closed();
    pc98().request_end(3);
    EXPECT_EQ(pc98().requested_status(), 0);
    EXPECT_EQ(status_of_exit(5), 0);
}

TEST_F(EndRequestTest, WithoutARequestTheProgramEndsWithItsOwnStatus) {
    EXPECT_FALSE(pc98().requested_status().has_value());
    EXPECT_EQ(status_of_exit(5), 5);
}

using EndRequestDeathTest = EndRequestTest;

// Polling on long after the request (a loop that right clicks do not end)
// stops the process with the status of the request, the report written.
TEST_F(EndRequestDeathTest, AProgramThatDoesNotEndWhenAskedIsStopped) {
    std::string report = std::filesystem::temp_directory_path() /
                         ("smooth98-abandon-" + std::to_string(getpid()) + ".txt");
    machine::Config config = default_config();
    config.has_input_script = true;
    config.input_script_text = "move 1 1\n";
    config.report_path = report;
    reboot(config);
    EXPECT_EXIT(
        {
            platform::mouse_present();
            for (;;)
                platform::poll_mouse();
        },
        testing::ExitedWithCode(3),
        "^input script ended while the program was still waiting for the mouse\n"
        "pc98: the program kept waiting for the mouse after it was asked to end\n$");
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // This process's machine would write its own report there at its end.
    machine::power_off();
    std::filesystem::remove(report);
    EXPECT_NE(text.find("exit_status: 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("polls: 200002\n"), std::string::npos) << text;
}

// The handler only notes the signal; the next poll makes the request, and the
// end of the program comes by the signal's own default action, after the
// report is written with the status a shell shows for it.
// Every asynchronous signal whose default would end the process (none of
// them but TERM, HUP and INT was caught before; each ended the program at
// once, its panel in the picture).
TEST_F(EndRequestDeathTest, AnEndSignalEndsTheProgramThroughItsNormalEnd) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                       SIGVTALRM, SIGPROF, SIGIO, SIGXCPU, SIGPWR, SIGRTMIN, SIGRTMAX}) {
        SCOPED_TRACE(signal);
        std::string report = std::filesystem::temp_directory_path() /
                             ("smooth98-signal-" + std::to_string(getpid()) + ".txt");
        machine::Config config = default_config();
        config.report_path = report;
        reboot(config);
        EXPECT_EXIT(
            {
                machine::set_exit_handler(nullptr);
                machine::catch_end_signals();
                platform::mouse_present();
                raise(signal);
                if (machine::pending_end_signal() != signal) _exit(10);
                if (machine::current().end_requested()) _exit(11);
                platform::poll_mouse();
                if (machine::current().requested_status() != 128 + signal) _exit(12);
                if (platform::read_key() != 27) _exit(13);
                machine::exit_program(0);
            },
            testing::KilledBySignal(signal), "");
        std::ifstream in(report);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        machine::power_off();
        std::filesystem::remove(report);
        EXPECT_NE(text.find("exit_status: " + std::to_string(128 + signal) + "\n"),
                  std::string::npos)
            << text;
    }
}

// nohup, or a background job of a shell without job control.
TEST_F(EndRequestDeathTest, ASignalIgnoredAtTheStartStaysIgnored) {
    for (int signal : machine::end_signals()) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                ::signal(signal, SIG_IGN);
                machine::catch_end_signals();
                raise(signal);
                _exit(machine::pending_end_signal() == 0 ? 7 : 8);
            },
            testing::ExitedWithCode(7), "");
    }
}

// The faults are not end signals: the program cannot go on after them.
TEST(EndSignalsTest, TheFaultsAndTheSignalsThatDoNotEndAProcessAreLeftAlone) {
    const std::vector<int> signals = machine::end_signals();
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGCHLD, SIGWINCH,
                       SIGURG, SIGCONT, SIGTSTP, SIGXFSZ}) {
        EXPECT_EQ(std::count(signals.begin(), signals.end(), signal), 0) << signal;
    }
}

// A write past the limit of a file's size fails as a write (EFBIG), where
// SIGXFSZ would end the program on the spot.
TEST_F(EndRequestDeathTest, AWritePastTheFileSizeLimitFailsAsAWrite) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("smooth98-file-limit-" + std::to_string(getpid()));
    EXPECT_EXIT(
        {
            machine::catch_end_signals();
            struct rlimit limit {};
            limit.rlim_cur = limit.rlim_max = 4096;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0) _exit(11);
            const std::vector<char> bytes(8192, 'x');
            // The bytes up to the limit, then the write that would pass it.
            const ssize_t first = write(fd, bytes.data(), bytes.size());
            const ssize_t second = write(fd, bytes.data(), bytes.size());
            const bool failed = second == -1 && errno == EFBIG;
            close(fd);
            std::remove(path.c_str());
            _exit(first == 4096 && failed && machine::pending_end_signal() == 0 ? 7 : 8);
        },
        testing::ExitedWithCode(7), "");
}

}  // namespace
