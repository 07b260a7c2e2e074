#!/usr/bin/env bash
# bench/png_codec on the two kinds of picture bench/batch_many.sh times, 32 of
# each: the busy test picture of seeds 1..32 as smooth98-batch writes it
# (indexed PNG) and as ImageMagick writes it in 8-bit RGB.
# Usage: bench/png_codec.sh BUILD_DIR [benchmark flags]   (needs convert)
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR [benchmark flags]}" && pwd)"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for n in $(seq 1 32); do
    "$build/busy_picture" "$n" "$work/busy$n.frm" 120
    "$build/src/smooth98-batch" --repeat=0 "$work/busy$n.frm" "$work/i$n.png"
    convert "$work/i$n.png" -define png:color-type=2 "$work/r$n.png"
done
"$build/bench/png_codec" "$work" "$@"
