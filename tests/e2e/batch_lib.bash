# Shared by the smooth98-batch tests on many pictures (sourced, not a test of
# its own): a scratch directory, the failure count, and busy pictures made the
# same way every time.
#
#   source batch_lib.bash BUILD_DIR
set -euo pipefail

build="$(cd "$1" && pwd)"
batch="$build/src/smooth98-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.bash"
cd "$work"

# busy_frame SEED FILE: discs and slanted bars of all sixteen colours as a
# frame file, the same for the same seed.
busy_frame() {
    perl -e '
        srand($ARGV[0]);
        my @pixel = (0) x (640 * 400);
        for (1 .. 60) {
            my ($colour, $cx, $cy) = (int(rand(16)), int(rand(640)), int(rand(400)));
            if (rand() < 0.5) {
                my $r = 4 + int(rand(40));
                for my $y (($cy - $r < 0 ? 0 : $cy - $r) .. ($cy + $r > 399 ? 399 : $cy + $r)) {
                    my $w = int(sqrt($r * $r - ($y - $cy) ** 2));
                    for my $x (($cx - $w < 0 ? 0 : $cx - $w) .. ($cx + $w > 639 ? 639 : $cx + $w)) {
                        $pixel[$y * 640 + $x] = $colour;
                    }
                }
            } else {
                my ($w, $h, $slope) = (3 + int(rand(60)), 3 + int(rand(60)), rand(3) - 1.5);
                for my $y ($cy .. ($cy + $h > 399 ? 399 : $cy + $h - 1)) {
                    my $shift = int($slope * ($y - $cy));
                    for my $x ($cx + $shift .. $cx + $shift + $w - 1) {
                        $pixel[$y * 640 + $x] = $colour if $x >= 0 && $x < 640;
                    }
                }
            }
        }
        binmode STDOUT;
        for my $plane (0 .. 3) {
            my $bytes = "";
            for my $byte (0 .. 31999) {
                my $bits = 0;
                for my $i (0 .. 7) { $bits |= (($pixel[$byte * 8 + $i] >> $plane) & 1) << (7 - $i); }
                $bytes .= chr($bits);
            }
            print $bytes;
        }' "$1" >"$2"
}

# busy_pictures SEED NAME: NAME.frm, the same picture as an indexed PNG
# (NAME.png) and as an 8-bit RGB PNG (NAME_rgb.png).
busy_pictures() {
    busy_frame "$1" "$2.frm"
    "$batch" --repeat=0 "$2.frm" "$2.png"
    convert "$2.png" -define png:color-type=2 "$2_rgb.png"
}
