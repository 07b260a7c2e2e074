# Shared by the benchmarks that run ImageMagick beside smooth98-batch
# (sourced, not a benchmark of its own).

# convert_palette FILE: the built-in palette as a PNG of 16 pixels for
# convert's -remap, level v shown as 17v.
convert_palette() {
    local swatches=()
    for c in 000000 000088 880000 880088 008800 008888 888800 888888 \
             000000 0000ff ff0000 ff00ff 00ff00 00ffff ffff00 ffffff; do
        swatches+=("xc:#$c")
    done
    convert "${swatches[@]}" +append "$1"
}
