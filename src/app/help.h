// What smooth98 --help and --version answer, before the program starts.
#pragma once

namespace app {

inline constexpr char help_text[] =
    "Usage: smooth98\n"
    "       smooth98 --help | --version\n"
    "\n"
    "Smooths the stair-stepped edges of the 640x400, 16-colour picture in the\n"
    "software PC-98's graphics memory, on a panel shown over it: pick a target\n"
    "colour, select an area with the rectangle or the lasso, and it is smoothed.\n"
    "Esc or the panel's quit button ends it. The program takes no arguments;\n"
    "pictures go in and out with pc98vm (pc98vm import FILE, pc98vm export FILE).\n"
    "\n"
    "Environment:\n"
    "  MPSTMP, PSTTMP, TMP  the directory of the frame file, the first one set\n"
    "                       (none set: the current directory)\n"
    "  ZEPFRM               the frame file's name in it (default nmr.frm)\n"
    "  PC98_STATE           the machine state directory (default\n"
    "                       ${XDG_STATE_HOME:-$HOME/.local/state}/smooth98)\n"
    "  PC98_DISPLAY         window or none (default: a window where DISPLAY or\n"
    "                       WAYLAND_DISPLAY is set)\n"
    "  PC98_SCALE           the window at N x N screen pixels a picture pixel\n"
    "                       (1..8; default: the largest that fits the desktop)\n"
    "  PC98_PANEL_COLOURS   hardware: the panel in the palette registers' colours\n"
    "                       (default own: its chrome in the built-in colours)\n"
    "  PC98_ASPECT          4:3 stretches the picture to 480 rows a scale step\n"
    "  PC98_INPUT           an input script in place of mouse and keyboard\n"
    "  PC98_MOUSE           none, bits or words: the mouse driver\n"
    "  PC98_FREE_MEMORY     bytes free for the work memory (default 560000)\n"
    "  PC98_CLOCK           real or virtual (default: virtual when scripted)\n"
    "  PC98_REPORT          a file the machine writes a report to at exit\n"
    "  PC98_MONITOR_TRACE   a file the window writes its timeline to\n"
    "\n"
    "The settings file lies beside the program: its path with \"prm\" in place\n"
    "of its extension, or appended when it has none.\n"
    "\n"
    "Exit status: 0 ended by Esc, the quit button or the window closed; 1 a start\n"
    "refused (its message says why), a failed script line or the window lost;\n"
    "3 the input script used up while the program waited for the mouse.\n"
    "\n"
    "More: " SMOOTH98_README "\n";

}  // namespace app
