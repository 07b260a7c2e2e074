#!/usr/bin/env bash
# What ./run sets up before it starts a program (scripts/run-environment.bash):
# the line naming where the programs are, and the frame file's directory:
# the machine state's when none of MPSTMP, PSTTMP and TMP is set (it was the
# checkout), else left as the variables say.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.bash"

# case NAME EXPECTED_TMP EXPECTED_FRAME_LINE -- env arguments: TMP after the
# set-up (or "unset"), and the line about the frame file ("" for none).
case_of() {
    local name="$1" expected_tmp="$2" expected_line="$3"
    shift 3
    local out
    out=$(env -u MPSTMP -u PSTTMP -u TMP -u PC98_STATE -u XDG_STATE_HOME -u ZEPFRM HOME="$work/home" "$@" \
        bash -c 'source "$1/scripts/run-environment.bash"; run_environment /checkout; echo "TMP=${TMP-unset}"' \
        _ "$here")
    [ "$(sed -n 1p <<<"$out")" = "The programs are in /checkout/build/src: smooth98, pc98vm, smooth98-batch." ] ||
        fail "$name: $(sed -n 1p <<<"$out")"
    [ "$(grep '^TMP=' <<<"$out")" = "TMP=$expected_tmp" ] || fail "$name: $(grep '^TMP=' <<<"$out")"
    [ "$(grep '^The frame file' <<<"$out" || true)" = "$expected_line" ] ||
        fail "$name: '$(grep '^The frame file' <<<"$out" || true)'"
    if [ "$expected_tmp" != unset ] && [ -n "$expected_line" ]; then
        [ -d "$expected_tmp" ] || fail "$name: $expected_tmp was not made"
    fi
}

none="(none of MPSTMP, PSTTMP and TMP is set)."
case_of "none set" "$work/home/.local/state/smooth98" \
    "The frame file is $work/home/.local/state/smooth98/nmr.frm $none"
case_of "PC98_STATE" "$work/state" "The frame file is $work/state/nmr.frm $none" PC98_STATE="$work/state"
case_of "XDG_STATE_HOME and ZEPFRM" "$work/xdg/smooth98" "The frame file is $work/xdg/smooth98/pic.frm $none" \
    XDG_STATE_HOME="$work/xdg" ZEPFRM=pic.frm
case_of "TMP set" "/elsewhere" "" TMP=/elsewhere
case_of "MPSTMP set" unset "" MPSTMP=/elsewhere
case_of "PSTTMP set, empty" unset "" PSTTMP=
end_checks
