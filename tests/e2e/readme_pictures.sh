#!/usr/bin/env bash
# The README's pictures are what scripts/readme-pictures.sh makes from the
# program as it is now: two runs give the same bytes, the same as the files
# in docs/images/, and every picture the README shows is one of them.
source "$(dirname "$0")/session_lib.bash" "$1"
need_tools python3
repo="$(cd "$(dirname "$0")/../.." && pwd)"
[ -r /usr/share/unifont/unifont.hex ] || {
    echo "SKIP: the unifont font is not installed (./test installs it)"
    exit 77
}

bash "$repo/scripts/readme-pictures.sh" "$build" "$work/one"
bash "$repo/scripts/readme-pictures.sh" "$build" "$work/two"
diff -r "$work/one" "$work/two" >/dev/null || give_up "two runs made different pictures"
[ "$(ls "$work/one")" = "$(ls "$repo/docs/images")" ] ||
    give_up "docs/images/ holds $(ls "$repo/docs/images" | tr '\n' ' ')but the script makes $(ls "$work/one" | tr '\n' ' ')"
for picture in "$work/one"/*; do
    cmp -s "$picture" "$repo/docs/images/${picture##*/}" ||
        give_up "docs/images/${picture##*/} is not what the program makes now: scripts/readme-pictures.sh BUILD_DIR makes it again"
done
shown=$(grep -o '](docs/images/[^)]*)' "$repo/README.md" | sed 's/^](docs\/images\///; s/)$//')
[ -n "$shown" ] || give_up "the README shows no picture of docs/images/"
for picture in $shown; do
    [ -f "$work/one/$picture" ] || give_up "the README shows docs/images/$picture, which the script does not make"
done
echo "ok"
