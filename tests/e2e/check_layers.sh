#!/usr/bin/env bash
# scripts/check-layers.py on copies of this checkout's src/ and tests/ with one
# fault put in at a time: the copy as it is passes; an #include of another
# layer from the engine (smooth/), the lasso rasteriser (lasso/) or the shade
# derivation (shades/) fails naming the line, and so does a link of one of
# them to anything but the picture layer.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/checks.bash"

# fresh_copy: the tree to check, as this checkout has it.
fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$root/src" "$root/tests" "$root/scripts" "$work/tree/"
}

# check EXPECTED_STATUS EXPECTED_LINE WHAT: the check on the copy.
check() {
    local status=0
    python3 "$work/tree/scripts/check-layers.py" --root="$work/tree" >"$work/out.txt" || status=$?
    [ "$status" -eq "$1" ] || fail "$3: exit $status, expected $1 ($(cat "$work/out.txt"))"
    if [ -n "$2" ]; then
        grep -qxF -- "$2" "$work/out.txt" || fail "$3: no line '$2' in: $(cat "$work/out.txt")"
    fi
}

fresh_copy
check 0 "" "the checkout as it is"

# An include of the panel, the platform or the machine from a plain-data
# library, on a line of its own after the file's first line.
for case in "smooth/smoothing.cpp panel/program_panel.h" "smooth/word_region.cpp platform/screen.h" \
    "lasso/lasso_mask.cpp machine/machine.h" "shades/shade_rows.cpp settings/palette.h"; do
    read -r file header <<<"$case"
    fresh_copy
    sed -i "1a #include \"$header\"" "$work/tree/src/$file"
    library="smooth98_${file%%/*}"
    check 1 "src/$file:2: #include \"$header\": $library does not link ${header%/*}/" "$file"
done

# A link of a plain-data library to a layer above the picture layer.
for library in smooth lasso shades; do
    fresh_copy
    sed -i -E "s/^smooth98_library\(smooth98_$library ([a-z]+)( smooth98_picture)?\)/smooth98_library(smooth98_$library \1 smooth98_picture smooth98_platform)/" \
        "$work/tree/src/CMakeLists.txt"
    grep -q "smooth98_library(smooth98_$library .* smooth98_platform)" "$work/tree/src/CMakeLists.txt" ||
        fail "$library: the test could not put in the link"
    check 1 "src/CMakeLists.txt: smooth98_$library ($library/) links smooth98_machine: it may link only the picture layer" \
        "smooth98_$library linking the platform"
done

end_checks "check_layers: all passed"
