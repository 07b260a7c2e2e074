#!/usr/bin/env bash
# The start-up messages of smooth98 on standard error: Shift-JIS bytes under
# LC_ALL=C, the same texts in UTF-8 under a UTF-8 locale. Also a whole start
# and end headless: the settings file appears beside the program.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The program runs from a directory of its own, so its settings file lands there.
cp "$build/src/smooth98" "$work/smooth98"
program="$work/smooth98"
: >"$work/empty.script"
export PC98_DISPLAY=none PC98_STATE="$work/state" PC98_INPUT="$work/empty.script"
unset MPSTMP PSTTMP TMP ZEPFRM PC98_MOUSE PC98_FREE_MEMORY || true

utf8_locale=""
for candidate in C.UTF-8 C.utf8 en_US.UTF-8; do
    if LC_ALL="$candidate" locale charmap 2>/dev/null | grep -qi 'utf-\?8'; then
        utf8_locale="$candidate"
        break
    fi
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

banner='なめらかちゃん un.004   By ZEP

'
# check NAME EXPECTED_UTF8_TEXT -- environment assignments and arguments
check() {
    local name="$1" expected="$2"
    shift 2
    local status
    # Shift-JIS bytes in the C locale.
    set +e
    env LC_ALL=C "$@" 2>"$work/err.sjis" >/dev/null
    status=$?
    set -e
    [ "$status" -eq 0 ] || fail "$name: exit status $status under LC_ALL=C"
    printf '%s' "$expected" | iconv -f UTF-8 -t CP932 >"$work/expected.sjis"
    cmp -s "$work/err.sjis" "$work/expected.sjis" ||
        fail "$name: Shift-JIS bytes differ: $(od -An -tx1 "$work/err.sjis" | head -3)"
    # The same text in UTF-8 under a UTF-8 locale.
    if [ -n "$utf8_locale" ]; then
        set +e
        env LC_ALL="$utf8_locale" "$@" 2>"$work/err.utf8" >/dev/null
        status=$?
        set -e
        [ "$status" -eq 0 ] || fail "$name: exit status $status under $utf8_locale"
        printf '%s' "$expected" >"$work/expected.utf8"
        cmp -s "$work/err.utf8" "$work/expected.utf8" ||
            fail "$name: UTF-8 text differs: $(cat "$work/err.utf8")"
    fi
}

# A first start makes the state directory: no resident palette there.
check "no resident palette" '常駐パレットがないですぅ。(;_;)
' "$program"
[ -f "$work/smooth98prm" ] || fail "no settings file beside the program"
size=$(stat -c %s "$work/smooth98prm" 2>/dev/null || echo 0)
[ "$size" -eq 339 ] || fail "settings file is $size bytes, not 339"

check "argument" "${banner}パラメータは要らないんですぅ。(;_;)
" "$program" extra
check "no mouse driver" "${banner}マウス・ドライバーが無いですぅ。(;_;)
" PC98_MOUSE=none "$program" extra
# The palette walk comes before the memory: its message is printed first.
check "no memory" "常駐パレットがないですぅ。(;_;)
${banner}メモリが足らないですぅ。(;_;)
" PC98_FREE_MEMORY=100000 "$program"
check "no undo memory" '常駐パレットがないですぅ。(;_;)
アンドゥのメモリが足らないですぅ。(;_;)
' PC98_FREE_MEMORY=200000 "$program"

# A broken chain: the type byte of the first control block (segment 100h,
# behind the 16-byte header of the dosmem file) is neither 'M' nor 'Z'.
cp "$work/state/dosmem" "$work/dosmem.good"
printf 'X' | dd of="$work/state/dosmem" bs=1 seek=$((16 + 0x1000)) conv=notrunc status=none
check "broken chain" "${banner}ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)
" "$program"
cp "$work/dosmem.good" "$work/state/dosmem"

if [ -z "$utf8_locale" ]; then
    echo "note: no UTF-8 locale on this system; only the Shift-JIS bytes were checked" >&2
fi
[ "$failures" -eq 0 ]
