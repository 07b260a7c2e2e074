#!/usr/bin/env bash
# smooth98 where no display can be reached: asked for a window, it says why
# it cannot open one and ends with status 1 at once; left to choose, it runs
# headless as it does with PC98_DISPLAY=none, after one line saying so.
source "$(dirname "$0")/session_lib.bash" "$1"
unset PC98_DISPLAY DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
# What the system libraries under SDL keep to the end of the process.
suppressions="$(cd "$(dirname "$0")" && pwd)/system_libraries.lsan"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions:print_suppressions=0"
printf 'key esc\n' >"$work/quit.in"

# run NAME VARIABLE=VALUE...: smooth98 with the variables, held to a time
# limit so a wait for a window that never comes fails instead of hanging.
run() {
    local name=$1
    shift
    status=0
    (cd "$work" && env "$@" timeout 20 ./smooth98 >/dev/null 2>"$work/$name.err") || status=$?
}

run no_display PC98_DISPLAY=window PC98_INPUT="$work/quit.in"
expect_status 1 no_display
[ "$(cat "$work/no_display.err")" = "smooth98: cannot open a window: DISPLAY and WAYLAND_DISPLAY are not set" ] ||
    give_up "no_display: '$(cat "$work/no_display.err")'"

# A display named but not there: SDL's reason and the display it tried.
unused=":$((900 + RANDOM % 90))"
run dead_display PC98_DISPLAY=window DISPLAY="$unused" PC98_INPUT="$work/quit.in"
expect_status 1 dead_display
[ "$(wc -l <"$work/dead_display.err")" = 1 ] || give_up "dead_display: $(cat "$work/dead_display.err")"
grep -Eqx "smooth98: cannot open a window: .+ \(DISPLAY=$unused\)" "$work/dead_display.err" ||
    give_up "dead_display: '$(cat "$work/dead_display.err")'"

# Not asked: headless, the program's own run after the one line.
make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null
export_picture "$work/before.frm"
run default PC98_INPUT="$work/quit.in"
expect_status 0 default
[ "$(head -n 1 "$work/default.err")" = "smooth98: no display found (DISPLAY and WAYLAND_DISPLAY are not set); running headless" ] ||
    give_up "default: '$(head -n 1 "$work/default.err")'"
[ -f "$settings" ] || give_up "default: the headless run did not end normally"
expect_picture "$work/before.frm" default
run default_dead DISPLAY="$unused" PC98_INPUT="$work/quit.in"
expect_status 0 default_dead
grep -Eqx "smooth98: no display found \(.+ \(DISPLAY=$unused\)\); running headless" "$work/default_dead.err" ||
    give_up "default_dead: '$(head -n 1 "$work/default_dead.err")'"
# PC98_DISPLAY=none: headless without a word about displays.
run none PC98_DISPLAY=none PC98_INPUT="$work/quit.in"
expect_status 0 none
grep -q display "$work/none.err" && give_up "none: '$(cat "$work/none.err")'"
echo "ok"
