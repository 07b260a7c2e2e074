#!/usr/bin/env bash
# The windowed program on a virtual X server: how much of one core it uses
# while it waits with nothing happening, and how long it takes from a press
# on a toggle to the present that shows the redrawn button.
#
#   bench/window_idle.sh [--loupe] [BUILD_DIR] [SECONDS]
#
# BUILD_DIR defaults to build (./run builds it), SECONDS (the idle sample)
# to 5. --loupe measures with the loupe on (F2), which every present draws
# again around the pointer. Reports, does not judge: the numbers are for
# people to read.
set -euo pipefail

loupe=
if [ "${1:-}" = --loupe ]; then
    loupe=yes
    shift
fi
build=${1:-build}
seconds=${2:-5}
presses=50
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "window_idle: $tool is needed (xvfb, xdotool)" >&2; exit 1; }
done
[ -x "$build/src/smooth98" ] || { echo "window_idle: no $build/src/smooth98; build it first" >&2; exit 1; }

work=$(mktemp -d)
cp "$build/src/smooth98" "$work/smooth98"
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
program_pid=
trap '[ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

(cd "$work" && exec env PC98_STATE="$work/state" PC98_DISPLAY=window PC98_SCALE=2 \
    PC98_MONITOR_TRACE="$work/trace" ./smooth98 2>/dev/null) &
program_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^smooth98' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"

# The pointer rests over the picture, away from the panel (at 0, 0).
xdotool mousemove $((X + 800)) $((Y + 600))
if [ -n "$loupe" ]; then
    xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key F2
fi
sleep 1

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
after=$(cpu_ticks)
elapsed_ns=$(($(date +%s%N) - start_ns))
idle_permille=$(((after - before) * 1000000000000 / hz / elapsed_ns))
printf 'idle%s: %d.%d %% of one core over %d s\n' "${loupe:+ (loupe on)}" $((idle_permille / 10)) \
    $((idle_permille % 10)) "$seconds"

# Presses on the lasso toggle (panel record 2, picture 66..81 x 2..17), held
# for a tenth of a second as a hand would: each flips the toggle and redraws
# it. Latency: from the press reaching the window to the mouse poll that
# hands it to the program, and to the first present made at a later poll,
# after the program has dispatched the press and redrawn the button
# (presents come at most once per refresh of the host's display, and send
# only the window pixels that changed).
xdotool mousemove $((X + 2 * 72)) $((Y + 2 * 8))
sleep 0.5
for _ in $(seq "$presses"); do
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.1
done
awk '
    $2 == "press" { pressed = $1; waiting = 0; seeing = 1 }
    $2 == "transition" && seeing { s = $1 - pressed; seen += s; if (s > seen_max) seen_max = s; seeing = 0; taken = $3; waiting = 1 }
    $2 == "present" && waiting && $3 > taken { d = $1 - pressed; sum += d; n++; if (d > max) max = d; waiting = 0 }
    END {
        if (n == 0) { print "latency: no press was presented"; exit 1 }
        printf "press to the mouse poll that takes it: mean %.2f ms, max %.2f ms\n", seen / n / 1000, seen_max / 1000
        printf "press to the present of the redrawn button: mean %.1f ms, max %.1f ms over %d presses\n", sum / n / 1000, max / 1000, n
    }' "$work/trace"

xdotool key Escape
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
program_pid=
