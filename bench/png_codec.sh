#!/usr/bin/env bash
# bench/png_codec on the two kinds of picture bench/batch_many.sh times: the
# busy test picture as smooth98-batch writes it (indexed PNG) and as
# ImageMagick writes it in 8-bit RGB.
# Usage: bench/png_codec.sh BUILD_DIR [benchmark flags]   (needs convert)
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR [benchmark flags]}" && pwd)"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/busy_picture" 1 "$work/busy.frm" 120
"$build/src/smooth98-batch" --repeat=0 "$work/busy.frm" "$work/indexed.png"
convert "$work/indexed.png" -define png:color-type=2 "$work/rgb.png"
"$build/bench/png_codec" "$work/indexed.png" "$work/rgb.png" "$@"
