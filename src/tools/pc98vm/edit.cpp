// edit: one command for one's own picture file. The picture graphics memory
// holds is kept in the state directory, the file is imported with its
// palette, smooth98 (the one beside pc98vm) runs on it, and when it ends the
// picture is exported to the output file. The input file is never written
// unless --output names it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "machine/environment.h"
#include "picture/bmp.h"
#include "picture/file_access.h"
#include "picture/picture_file.h"
#include "picture/quoted.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

namespace fs = std::filesystem;

// What a command's state directory is: --state, else the environment's.
std::string state_directory(const std::string& state_dir) {
    return state_dir.empty() ? machine::state_directory_from_environment() : state_dir;
}

// The command `name` on one file, as edit runs import and export.
Command command_on(const std::string& name, const std::string& path) {
    Command command;
    command.name = name;
    command.arguments = {path};
    return command;
}

// smooth98 beside this program, as an install or a build puts them.
std::string smooth98_beside() {
    std::error_code failed;
    const fs::path self = fs::read_symlink("/proc/self/exe", failed);
    if (failed)
        unusable("cannot find smooth98: the path of pc98vm is unknown (" + failed.message() + ")");
    const fs::path program = self.parent_path() / "smooth98";
    if (::access(program.c_str(), X_OK) != 0) {
        unusable("cannot run " + program.string() + ": " + std::strerror(errno));
    }
    return program;
}

// A session needs a window, or an input script in its place; without either
// smooth98 would end at once (no mouse driver) and the output would be the
// input unchanged.
void check_session_input() {
    if (std::getenv("PC98_INPUT") != nullptr) return;
    const std::string why = why_no_window();
    if (!why.empty())
        unusable("no window to edit in (" + why + ") and no input script (PC98_INPUT)");
}

// Refuses an output of a kind that is only read (BMP), one that cannot be
// written (as the writers would refuse it: a missing folder or one that takes
// no new file, a directory, a read-only file), and one that is the input
// itself (the same name, or a link to it) unless --output named it.
void check_output(const Command& command, const std::string& input, const std::string& output) {
    check_written_kind(output);
    std::string why;
    if (!picture::can_replace(output, why)) unusable("cannot write " + why);
    std::error_code failed;
    if (!command.has_output && fs::equivalent(input, output, failed)) {
        unusable(output + " is " + input + " itself; name it with --output to write over it");
    }
}

// The state's picture and palette, as pc98vm export writes them, to the
// state directory; returns where.
std::string keep_previous_picture(machine::Machine& pc98) {
    const std::string kept = kept_picture_path(pc98.state().directory());
    export_picture(pc98, command_on("export", kept));
    return kept;
}

// Runs smooth98 on the state directory and waits for it; Ctrl-C and the quit
// key reach smooth98, which ends its session with them, and edit reports.
// Returns smooth98's exit status, or 128 + N when signal N ended it.
int run_smooth98(const std::string& program, const std::string& state_dir) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) unusable(std::string("cannot start smooth98: ") + std::strerror(errno));
    if (child == 0) {
        ::setenv("PC98_STATE", state_dir.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "pc98vm: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
        ::_exit(127);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction old_interrupt {};
    struct sigaction old_quit {};
    ::sigaction(SIGINT, &ignore, &old_interrupt);
    ::sigaction(SIGQUIT, &ignore, &old_quit);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGINT, &old_interrupt, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace

std::string kept_picture_path(const std::string& state_dir) {
    return (fs::path(state_dir) / "before-edit.png").string();
}

std::string smoothed_name(const std::string& input) {
    const fs::path path(input);
    fs::path name = path.stem();
    name += "-smoothed";
    name += picture::is_bmp_path(input) ? fs::path(".png") : path.extension();
    return (path.parent_path() / name).string();
}

void edit_picture(const std::string& state_dir_given, const Command& command) {
    const std::string input = command.arguments[0];
    const std::string output = command.has_output ? command.output : smoothed_name(input);
    const std::string state_dir = state_directory(state_dir_given);
    // The file is read whole first, so a file that cannot be imported
    // changes nothing, the kept picture included.
    picture::PictureFile file;
    std::string error;
    if (!picture::read_picture_file(input, file, error)) unusable(error);
    check_output(command, input, output);
    const std::string program = smooth98_beside();
    check_session_input();

    std::string kept;
    {
        machine::Machine& pc98 = machine::boot(config_for(state_dir, machine::StateUse::change));
        kept = keep_previous_picture(pc98);
        import_picture(pc98, command_on("import", input));
        machine::power_off();
    }
    std::printf("the picture graphics memory held is kept in %s (pc98vm import takes it back)\n",
                kept.c_str());

    const int status = run_smooth98(program, state_dir);
    if (status != 0) {
        unusable("smooth98 ended with status " + std::to_string(status) + ", so " +
                 picture::quoted(output) +
                 " is not written; the picture stays in graphics memory (pc98vm export "
                 "takes it out)");
    }
    machine::Machine& pc98 = machine::boot(config_for(state_dir, machine::StateUse::look));
    try {
        export_picture(pc98, command_on("export", output));
    } catch (const Failure& failure) {
        unusable(std::string(failure.what()) +
                 "; the picture stays in graphics memory (pc98vm export takes it out)");
    }
    machine::power_off();
    std::printf("%s\n", output.c_str());
}

}  // namespace pc98vm
