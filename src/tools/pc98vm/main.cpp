#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "machine/environment.h"
#include "machine/state_store.h"
#include "picture/quoted.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

machine::Config config_for(const std::string& state_dir, machine::StateUse use) {
    machine::Config config;
    config.state_dir = state_dir.empty() ? machine::state_directory_from_environment() : state_dir;
    config.state_use = use;
    config.mouse = machine::MouseMode::none;
    config.echo_console = false;
    config.program_name = "pc98vm";
    return config;
}

namespace {

const char help_text[] =
    "Usage: pc98vm [--state DIR] COMMAND [ARGUMENT...]\n"
    "The rest of the software PC-98 that smooth98 runs on: pictures in and out of\n"
    "graphics memory, the resident palette program, and the machine's state.\n"
    "\n"
    "Commands:\n"
    "  import [--keep-palette] [--palette-from=PALETTE] FILE\n"
    "                                put a picture into graphics memory: a frame file\n"
    "                                (128000 bytes, planes B R G I), a 640x400 PNG or\n"
    "                                BMP (1, 4, 8 or 24 bits) of at most 16 colours, or\n"
    "                                a 16-colour MAG or Pi file (a 200-line one with\n"
    "                                each line twice), which also set the palette\n"
    "                                registers and the resident palette unless\n"
    "                                --keep-palette is given; --palette-from numbers\n"
    "                                the colours as PALETTE (a MAG, Pi, PNG or BMP file,\n"
    "                                or a 48-byte palette file) does, for a screenshot\n"
    "                                whose colour numbers were lost\n"
    "  export [--lines=200] FILE     write graphics memory to a frame file, to an\n"
    "                                indexed PNG when FILE ends in .png, to a MAG file\n"
    "                                (.mag) or a Pi file (.pi), with the comment of the\n"
    "                                MAG or Pi file the picture came from; --lines=200\n"
    "                                writes a 200-line MAG or Pi of the even lines\n"
    "  palette install [FILE]        install the resident palette program, with the\n"
    "                                table of FILE or the current palette registers\n"
    "  palette set FILE              change the resident table and the registers\n"
    "  palette remove                free the resident palette's memory block\n"
    "  palette show                  the palette registers and the resident table\n"
    "  clear [--force]               all planes to 0; --force first makes new state\n"
    "                                files in place of damaged ones and a new DOS\n"
    "                                memory (the resident palette removed)\n"
    "  info                          the state directory, the picture, the palette\n"
    "                                registers and the DOS memory blocks\n"
    "  demo [--force | --if-empty]   put the demo picture into graphics memory, with the\n"
    "                                built-in palette (also into the resident palette, if\n"
    "                                installed); refused while graphics memory holds a\n"
    "                                picture or the palette other colours, unless --force;\n"
    "                                --if-empty then does nothing instead\n"
    "  show                          the monitor alone: the picture in graphics memory\n"
    "                                with the palette registers, in a window until it\n"
    "                                is closed or Esc is pressed (F11 or Alt+Enter: full\n"
    "                                screen); what other programs change is shown as it\n"
    "                                comes; without a display it says so (status 1)\n"
    "  display                       whether a window can be opened here: status 0, or\n"
    "                                status 1 and one line saying why not; the state\n"
    "                                is not touched\n"
    "  edit [--output OUT] FILE      one's own picture in one command: keeps the picture\n"
    "                                graphics memory holds, with its palette, as\n"
    "                                before-edit.png in the state directory (and says\n"
    "                                so), imports FILE as import does, runs smooth98\n"
    "                                (the one beside pc98vm) and, when it ends with\n"
    "                                status 0, exports the picture to OUT as export does\n"
    "                                and prints OUT's path as the last line. OUT is by\n"
    "                                default FILE's name with -smoothed before its ending\n"
    "                                (picture.png: picture-smoothed.png; appended to a\n"
    "                                name without one; a BMP gives a PNG), beside FILE;\n"
    "                                FILE itself is written only when --output names\n"
    "                                it. When smooth98 ends with another status, OUT is\n"
    "                                not written, the picture stays in graphics memory\n"
    "                                and edit ends with status 1. It needs a window, or\n"
    "                                an input script (PC98_INPUT) in its place\n"
    "\n"
    "A palette FILE holds 48 bytes: green, red and blue of colours 0..15, each 0..15.\n"
    "While smooth98 runs, the commands that change the state are refused; export,\n"
    "info and palette show only look, and work beside it and on a state directory\n"
    "that may not be written.\n"
    "\n"
    "Options:\n"
    "  --state DIR   the machine state directory (default: $PC98_STATE, else\n"
    "                ${XDG_STATE_HOME:-$HOME/.local/state}/smooth98)\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Environment:\n"
    "  PC98_STATE    the machine state directory, when --state is not given\n"
    "  PC98_DISPLAY  none: no window for show, display and edit (default: a window\n"
    "                where DISPLAY or WAYLAND_DISPLAY is set)\n"
    "  PC98_INPUT    edit: the input script smooth98 runs from in place of a window\n"
    "  PC98_SCALE    show's window at N x N screen pixels a picture pixel (1..8;\n"
    "                default: the largest that fits the desktop); resized, the\n"
    "                picture takes the largest scale that fits\n"
    "  PC98_ASPECT   4:3 stretches the picture to 480 rows a scale step (default 16:10)\n"
    "\n"
    "Exit status: 0 done, 1 a file or the machine state could not be used, 2 bad usage.\n";

struct Invocation {
    // Empty means that --state was not given; config_for then asks the environment.
    std::string state_dir;
    Command command;
    // Recorded rather than acted on at once, so a bad option later on the line still fails:
    // "--help --bogus" ends with status 2 and no help.
    bool help = false;
    bool version = false;
};

// Arity of each command: fewest and most arguments.
struct Grammar {
    // Matched exactly and case-sensitively against the first plain word.
    const char* name;
    size_t fewest;
    size_t most;
};
constexpr Grammar grammar[] = {
    {"import", 1, 1}, {"export", 1, 1}, {"palette", 1, 2}, {"clear", 0, 0}, {"info", 0, 0},
    {"demo", 0, 0},   {"show", 0, 0},   {"display", 0, 0}, {"edit", 1, 1},
};

Invocation parse(int argc, char** argv) {
    Invocation invocation;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (!options_end && word == "--") {
            options_end = true;
        } else if (!options_end && word == "--help") {
            invocation.help = true;
        } else if (!options_end && word == "--version") {
            invocation.version = true;
        } else if (!options_end && (word == "--state" || word.rfind("--state=", 0) == 0)) {
            if (word == "--state") {
                if (++i >= argc) usage("--state needs a directory");
                invocation.state_dir = argv[i];
            } else {
                invocation.state_dir = word.substr(8);
            }
            if (invocation.state_dir.empty()) usage("--state needs a directory");
        } else if (!options_end && (word == "--output" || word.rfind("--output=", 0) == 0)) {
            if (word == "--output") {
                if (++i >= argc) usage("--output needs a file");
                invocation.command.output = argv[i];
            } else {
                invocation.command.output = word.substr(9);
            }
            if (invocation.command.output.empty()) usage("--output needs a file");
            invocation.command.has_output = true;
        } else if (!options_end && word == "--keep-palette") {
            invocation.command.keep_palette = true;
        } else if (!options_end && word == "--force") {
            invocation.command.force = true;
        } else if (!options_end && word == "--if-empty") {
            invocation.command.if_empty = true;
        } else if (!options_end && word.rfind("--palette-from=", 0) == 0) {
            invocation.command.palette_from = word.substr(15);
            if (invocation.command.palette_from.empty()) usage("--palette-from needs a file");
        } else if (!options_end && word.rfind("--lines=", 0) == 0) {
            if (word != "--lines=200" && word != "--lines=400")
                usage("--lines takes 200 or 400, not " + picture::quoted(word.substr(8)));
            invocation.command.two_hundred_lines = word == "--lines=200";
        } else if (!options_end && word.size() > 1 && word[0] == '-') {
            usage("unknown option " + picture::quoted(word));
        } else if (invocation.command.name.empty()) {
            invocation.command.name = word;
        } else {
            invocation.command.arguments.push_back(word);
        }
    }
    return invocation;
}

void check(const Command& command) {
    if (command.name.empty()) usage("no command given");
    const Grammar* found = nullptr;
    for (const Grammar& g : grammar) {
        if (command.name == g.name) found = &g;
    }
    if (!found) usage("unknown command " + picture::quoted(command.name));
    size_t count = command.arguments.size();
    if (count < found->fewest || count > found->most) {
        usage("wrong number of arguments for " + command.name);
    }
    if (command.keep_palette && command.name != "import") {
        usage("--keep-palette goes only with import");
    }
    if (command.force && command.name != "clear" && command.name != "demo") {
        usage("--force goes only with clear and demo");
    }
    if (command.if_empty && command.name != "demo") usage("--if-empty goes only with demo");
    if (command.has_output && command.name != "edit") usage("--output goes only with edit");
    if (!command.palette_from.empty() && command.name != "import")
        usage("--palette-from goes only with import");
    if (command.two_hundred_lines && command.name != "export")
        usage("--lines goes only with export");
    if (command.if_empty && command.force) usage("--force and --if-empty exclude each other");
}

// The commands that only read the state: they run beside a session and on a
// state directory they may not write.
bool only_looks(const Command& command) {
    // Reading arguments[0] relies on check, which demands at least one argument for palette. A
    // command not listed here is booted for change.
    return command.name == "info" || command.name == "export" || command.name == "show" ||
           (command.name == "palette" && command.arguments[0] == "show");
}

// clear --force: new files in place of damaged ones, and a new DOS memory
// whatever its state, since a broken chain inside a good file is damage too.
void renew_state(const std::string& state_dir) {
    // Works on the directory, not on a machine, so it can come before the boot below. It returns
    // the paths of the files it replaced.
    std::vector<std::string> renewed = machine::recreate_damaged_state(state_dir);
    machine::Machine& pc98 = machine::boot(config_for(state_dir, machine::StateUse::change));
    const std::string dosmem = pc98.state().path(machine::StateRegion::dosmem);
    // A dosmem file that was itself damaged is already new and already listed; renewing it again
    // would also report it twice. The test compares path strings, so both sides must spell the
    // directory alike.
    if (std::find(renewed.begin(), renewed.end(), dosmem) == renewed.end()) {
        renew_dos_memory(pc98);
        renewed.push_back(dosmem);
    }
    for (const std::string& path : renewed)
        std::printf("made a new %s\n", path.c_str());
}

void run(const Invocation& invocation) {
    const Command& command = invocation.command;
    if (command.name == "display") return check_display();
    if (command.name == "edit") return edit_picture(invocation.state_dir, command);
    machine::Config config =
        config_for(invocation.state_dir,
                   only_looks(command) ? machine::StateUse::look : machine::StateUse::change);
    if (command.name == "show") config = with_monitor(config);
    if (command.name == "clear" && command.force) renew_state(config.state_dir);
    machine::Machine& pc98 = machine::is_booted() ? machine::current() : machine::boot(config);
    if (command.name == "import") import_picture(pc98, command);
    if (command.name == "export") export_picture(pc98, command);
    if (command.name == "palette") palette_command(pc98, command);
    if (command.name == "clear") clear_planes(pc98);
    if (command.name == "info") show_info(pc98);
    if (command.name == "demo") put_demo_picture(pc98, command);
    if (command.name == "show") show_screen(pc98);
    machine::power_off();
}

}  // namespace

}  // namespace pc98vm

int main(int argc, char** argv) {
    using namespace pc98vm;
    // A write past a file-size limit fails as a write (and leaves nothing
    // behind) instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Invocation invocation = parse(argc, argv);
        if (invocation.help) {
            std::fputs(help_text, stdout);
            return exit_done;
        }
        if (invocation.version) {
            std::printf("pc98vm (smooth98) %s\n", SMOOTH98_VERSION);
            return exit_done;
        }
        check(invocation.command);
        run(invocation);
        return exit_done;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "pc98vm: %s\n", failure.what());
        if (failure.status == exit_usage) {
            std::fprintf(stderr, "Try 'pc98vm --help' for more information.\n");
        }
        return failure.status;
    } catch (const machine::MachineError& error) {
        std::fprintf(stderr, "pc98vm: %s\n", error.what());
        return exit_unusable;
    }
}
