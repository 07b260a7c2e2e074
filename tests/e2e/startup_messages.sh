#!/usr/bin/env bash
# The start-up messages of smooth98 on standard error, and how a start ends:
# UTF-8 under LC_ALL=C (each message followed by its English line), the same
# under a UTF-8 locale, Shift-JIS bytes only under a Shift-JIS locale, no
# English line where the language is Japanese. A refused start ends with
# status 1 and leaves no new state directory or file; --help and --version are
# answered before anything is made. Also a whole start and end headless: the
# settings file appears beside the program.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The program runs from a directory of its own, so its settings file lands there.
cp "$build/src/smooth98" "$work/smooth98"
program="$work/smooth98"
: >"$work/empty.script"
export PC98_DISPLAY=none PC98_STATE="$work/state" PC98_INPUT="$work/empty.script"
unset MPSTMP PSTTMP TMP ZEPFRM PC98_MOUSE PC98_FREE_MEMORY LANG LC_CTYPE LC_MESSAGES || true

source "$(dirname "$0")/checks.bash"

banner='なめらかちゃん un.004   By ZEP

'
palette='常駐パレットがないですぅ。(;_;)'
palette_en='There is no resident palette. (;_;)'

# check NAME STATUS EXPECTED_UTF8_TEXT ENGLISH_TEXT -- environment and arguments:
# the exit status, and standard error under each locale: the C locale and
# a UTF-8 one give the text in UTF-8 with the English lines, a Shift-JIS one
# the same as Shift-JIS bytes, a Japanese one the Japanese lines alone.
# ENGLISH_TEXT is the text with the English lines in it.
check() {
    local name="$1" expected_status="$2" japanese="$3" english="$4"
    shift 4
    local locale status charset expected
    for locale in C C.UTF-8 xx_YY.SJIS ja_JP.UTF-8; do
        case "$locale" in
        ja_*) expected="$japanese" charset=UTF-8 ;;
        *SJIS) expected="$english" charset=CP932 ;;
        *) expected="$english" charset=UTF-8 ;;
        esac
        set +e
        env LC_ALL="$locale" "$@" 2>"$work/err" >/dev/null
        status=$?
        set -e
        [ "$status" -eq "$expected_status" ] ||
            fail "$name: exit status $status under LC_ALL=$locale, not $expected_status"
        printf '%s' "$expected" | iconv -f UTF-8 -t "$charset" >"$work/expected"
        cmp -s "$work/err" "$work/expected" ||
            fail "$name under LC_ALL=$locale: $(od -An -c "$work/err" | head -4)"
    done
}

# A first start makes the state directory: no resident palette there.
check "no resident palette" 0 "$palette
" "$palette
$palette_en
" "$program"
[ -f "$work/smooth98prm" ] || fail "no settings file beside the program"
size=$(stat -c %s "$work/smooth98prm" 2>/dev/null || echo 0)
[ "$size" -eq 339 ] || fail "settings file is $size bytes, not 339"

# The refused starts, each on a state directory that is not there yet: status
# 1, and no directory left behind (nor the folder above it).
export PC98_STATE="$work/new/state"
check "argument" 1 "${banner}パラメータは要らないんですぅ。(;_;)
" "${banner}パラメータは要らないんですぅ。(;_;)
No parameters are needed. (;_;)
" "$program" extra
check "no mouse driver" 1 "${banner}マウス・ドライバーが無いですぅ。(;_;)
" "${banner}マウス・ドライバーが無いですぅ。(;_;)
There is no mouse driver. (;_;)
" PC98_MOUSE=none "$program" extra
# The palette walk comes before the memory: its message is printed first.
check "no memory" 1 "$palette
${banner}メモリが足らないですぅ。(;_;)
" "$palette
$palette_en
${banner}メモリが足らないですぅ。(;_;)
There is not enough memory. (;_;)
" PC98_FREE_MEMORY=100000 "$program"
[ ! -e "$work/new" ] || fail "a refused start left $(find "$work/new" | tr '\n' ' ')"
printf 'jump 1 2\n' >"$work/bad.script"
status=0
PC98_INPUT="$work/bad.script" "$program" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "bad input script: status $status"
[ "$(cat "$work/err")" = "smooth98: $work/bad.script:1: unknown input script line 'jump'" ] ||
    fail "bad input script: $(cat "$work/err")"
[ ! -e "$work/new" ] || fail "a bad input script left $(find "$work/new" | tr '\n' ' ')"
export PC98_STATE="$work/state"

check "no undo memory" 0 "$palette
アンドゥのメモリが足らないですぅ。(;_;)
" "$palette
$palette_en
アンドゥのメモリが足らないですぅ。(;_;)
There is not enough memory for undo. (;_;)
" PC98_FREE_MEMORY=200000 "$program"

# A broken chain: the type byte of the first control block (segment 100h,
# behind the 16-byte header of the dosmem file) is neither 'M' nor 'Z'. The
# state was there before: it stays, and nothing is added to it.
cp "$work/state/dosmem" "$work/dosmem.good"
printf 'X' | dd of="$work/state/dosmem" bs=1 seek=$((16 + 0x1000)) conv=notrunc status=none
ls -A "$work/state" >"$work/state.before"
check "broken chain" 1 "${banner}ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)
" "${banner}ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)
The memory control blocks seem to be broken. (;_;)
" "$program"
ls -A "$work/state" | cmp -s - "$work/state.before" || fail "broken chain: the state changed: $(ls -A "$work/state")"
cp "$work/dosmem.good" "$work/state/dosmem"

# --help and --version: status 0 on standard output, nothing on standard
# error, no state made, whatever the environment holds.
for word in --help --version; do
    status=0
    PC98_STATE="$work/new/state" PC98_SCALE=99 "$program" "$word" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "$word: status $status"
    [ ! -s "$work/err" ] || fail "$word: $(cat "$work/err")"
    [ ! -e "$work/new" ] || fail "$word made the state"
done
"$program" --version | grep -qx 'smooth98 [0-9.]*' || fail "--version: $("$program" --version)"
for part in 'Usage: smooth98' 'PC98_STATE' 'MPSTMP, PSTTMP, TMP' 'PC98_INPUT' 'Exit status:' \
    "More: .*/README.md"; do
    "$program" --help | grep -q "$part" || fail "--help does not say '$part'"
done
# Any other argument is the program's: refused.
status=0
"$program" --helpx 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "--helpx: status $status"

end_checks
