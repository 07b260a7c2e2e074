# The one scratch machine of the scripts and the scripted tests (sourced;
# tests/e2e/session_lib.bash builds on it): a scratch directory, removed at
# exit, holding a copy of smooth98 (so its settings file lands there), a state
# directory and the temporary directory (so the frame file lands there too),
# and none of the caller's machine or frame-file variables, so the user's
# picture, palette and settings stay as they are.
#
#   source scripts/scratch_machine.bash BUILD_DIR
#
# Sets build (absolute), work, vm (the path of pc98vm) and the environment of
# a headless machine driven by input scripts.
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/src/smooth98" "$work/smooth98"
export PC98_STATE="$work/state" PC98_DISPLAY=none TMP="$work"
unset PC98_INPUT PC98_REPORT PC98_CLOCK PC98_MOUSE PC98_FREE_MEMORY PC98_SCALE PC98_ASPECT
unset MPSTMP PSTTMP ZEPFRM
vm="$build/src/pc98vm"

# scratch_session NAME: smooth98 on the input script $work/NAME.in, the panel
# where a first run puts it (0,0); its messages show only when it fails.
scratch_session() {
    if ! (cd "$work" && PC98_INPUT="$work/$1.in" ./smooth98 2>"$work/$1.err"); then
        echo "The $1 session failed:" >&2
        cat "$work/$1.err" >&2
        exit 1
    fi
}
