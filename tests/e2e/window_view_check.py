#!/usr/bin/env python3
"""Checks a window screenshot against the snap of the same picture and panel.

    window_view_check.py SNAP.png SHOT.rgb WIDTH HEIGHT MODE [own|hardware]

SNAP is a snap (an indexed PNG as the machine writes it: graphics memory and
the palette registers); SHOT the window's pixels as raw 8-bit RGB, WIDTH x
HEIGHT, showing the picture at scale 2 from its top-left corner. With MODE
"own" every pixel of the panel's chrome (the panel at 0, 0, 308 x 84, less
the faces of its 64 colour cells) must show the built-in colour of its
index, every other pixel the snap's own colour; with "hardware" every pixel
the snap's colour. The bottom-right corner, where the cursor is parked, is
left out. Prints the first pixel that differs and exits 1, or exits 0.
"""
import sys
from pathlib import Path

# The README pictures' reader of the machine's indexed PNGs (no bytecode
# left in the checkout).
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from readme_pictures import read_png  # noqa: E402

BUILT_IN = [(0, 0, 0), (0, 0, 8), (8, 0, 0), (8, 0, 8), (0, 8, 0), (0, 8, 8), (8, 8, 0),
            (8, 8, 8), (0, 0, 0), (0, 0, 15), (15, 0, 0), (15, 0, 15), (0, 15, 0), (0, 15, 15),
            (15, 15, 0), (15, 15, 15)]  # r, g, b levels


def in_cell_face(x, y):
    """The faces of the colour rows: 16 cells from column 18, rows 18..81."""
    if not (19 <= x < 18 + 16 * 16 and 18 <= y < 82):
        return False
    return 1 <= (x - 18) % 16 <= 14 and 1 <= (y - 18) % 16 <= 14


def main():
    snap, shot, width, height, mode = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    rows, palette = read_png(snap)
    pixels = open(shot, "rb").read()
    for y in range(400):
        for x in range(640):
            if x >= 600 and y >= 380:
                continue
            index = rows[y][x]
            chrome = mode == "own" and x < 308 and y < 84 and not in_cell_face(x, y)
            want = tuple(17 * v for v in BUILT_IN[index]) if chrome else palette[index]
            at = ((2 * y) * width + 2 * x) * 3
            got = tuple(pixels[at:at + 3])
            if got != want:
                print(f"pixel {x},{y} (colour {index}, {'chrome' if chrome else 'picture'}): "
                      f"window shows {got}, expected {want}")
                sys.exit(1)


if __name__ == "__main__":
    main()
