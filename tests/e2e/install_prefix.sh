#!/usr/bin/env bash
# cmake --install puts smooth98, pc98vm and smooth98-batch under a prefix and
# nothing else, and says in one line whether the character generator's font
# is where they look for it; installed, they run from there, and smooth98
# writes its settings file beside itself in the prefix's bin/.
source "$(dirname "$0")/session_lib.bash" "$1"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.out" || give_up "cmake --install: $(cat "$work/install.out")"
(cd "$prefix" && find . -type f | sort) >"$work/installed"
printf './bin/pc98vm\n./bin/smooth98\n./bin/smooth98-batch\n' | cmp -s - "$work/installed" ||
    give_up "installed files: $(cat "$work/installed")"
for program in smooth98 pc98vm smooth98-batch; do
    [ -x "$prefix/bin/$program" ] || give_up "$program is not executable"
done
grep -q "^-- The character generator's font" "$work/install.out" || give_up "install names no font: $(cat "$work/install.out")"

"$prefix/bin/pc98vm" --version | grep -qx 'pc98vm (smooth98) [0-9.]*' || give_up "installed pc98vm --version"
"$prefix/bin/smooth98-batch" --help | grep -q '^Usage: smooth98-batch' || give_up "installed smooth98-batch --help"

# run_installed NAME [VARIABLE=VALUE...]: the installed smooth98 on a script
# that quits at once, started from another directory.
printf 'idle 1\nkey esc\n' >"$work/quit.in"
run_installed() {
    local name=$1
    shift
    set +e
    (cd / && env PC98_INPUT="$work/quit.in" "$@" "$prefix/bin/smooth98" 2>"$work/$name.err")
    status=$?
    set -e
    [ "$status" = 0 ] || give_up "$name: exit status $status ($(cat "$work/$name.err"))"
}

# The settings file beside the installed program.
run_installed settings
[ -f "$prefix/bin/smooth98prm" ] || give_up "no settings file at $prefix/bin/smooth98prm"
[ "$(stat -c %s "$prefix/bin/smooth98prm")" = 339 ] || give_up "the settings file is not 339 bytes"
[ ! -e "$work/smooth98prm" ] || give_up "a settings file beside the copy in the scratch directory"

# Installing names the font the programs will find, or its absence, in one
# line: none in the data folders nor the prefix, then one in the prefix's
# share/unifont/ (where the installed programs look too).
mkdir -p "$work/data" "$work/home"
install_quietly() {
    XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$work/data" cmake --install "$build" --prefix "$prefix" |
        grep "font" >"$work/font.out" || true
}
install_quietly
printf '%s\n' "-- The character generator's font unifont_jp.hex (Debian package unifont) is not installed: the panel's characters show blank until it is" |
    cmp -s - "$work/font.out" || give_up "install without a font: $(cat "$work/font.out")"
mkdir -p "$prefix/share/unifont"
printf '0041:0000000018242442427E424242420000\n' >"$prefix/share/unifont/unifont_jp.hex"
install_quietly
printf '%s\n' "-- The character generator's font: $prefix/share/unifont/unifont_jp.hex" |
    cmp -s - "$work/font.out" || give_up "install with a font in the prefix: $(cat "$work/font.out")"
echo "ok"
