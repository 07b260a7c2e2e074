#!/usr/bin/env bash
# The web page in a real browser (Debian's chromium driven by playwright-core,
# tests/web/page_test.mjs), against the native program of BUILD_DIR: the same
# session on the demo picture, the same download as smooth98-batch's output.
#
#   tests/web/browser_test.sh BUILD_DIR SITE_DIR [SCREENSHOT]
#
# SCREENSHOT: where to write the screenshot of the page (the README's).
# Skipped (77) where the browser, playwright-core or the site is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
site=$2
skip() {
    echo "SKIP: $* (./test installs and builds it)"
    exit 77
}
[ -x /usr/bin/chromium ] || skip "chromium is not installed"
[ -d "$here/node_modules/playwright-core" ] || skip "playwright-core is not installed in tests/web"
[ -f "$site/smooth98.wasm" ] || skip "the site $site is not built"
command -v convert >/dev/null || skip "ImageMagick's convert is not installed"
site=$(cd "$site" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The native program's session: white chosen, a rectangle over the whole
# screen (scripts/headless-demo.sh), and smooth98-batch on the same picture.
bash "$repo/scripts/headless-demo.sh" "$build" "$work/native" >/dev/null
"$build/src/smooth98-batch" --targets=15 "$work/native/before.png" "$work/batch.png"
for picture in native/before native/after; do
    convert "$work/$picture.png" -depth 8 "rgba:$work/${picture##*/}.rgba"
done

# Pictures for the file input: one of the demo's colours inverted, as 8-bit
# RGB (a palette of its own), one smoothed for blue (as smooth98 writes a
# PNG) with smooth98-batch's result for white on it; and a file that is no
# picture.
convert "$work/native/before.png" -negate -define png:color-type=2 -depth 8 "$work/inverted.png"
"$build/src/smooth98-batch" --targets=9 "$work/native/before.png" "$work/blue.png"
"$build/src/smooth98-batch" --targets=15 "$work/blue.png" "$work/blue-batch.png"
for picture in inverted blue; do
    convert "$work/$picture.png" -depth 8 "rgba:$work/$picture.rgba"
done
printf 'no picture at all\n' >"$work/broken.png"

export SMOOTH98_SITE="$site" SMOOTH98_WORK="$work" SMOOTH98_SCREENSHOT="${3:-}"
cd "$here"
exec node --test --test-concurrency=1 page_test.mjs
