#!/usr/bin/env python3
"""Makes the README's pictures from what a session of the program left, and
the window's help (help.png: the numbered panel and the keys), which the
program builds in and shows on F1.

    readme_pictures.py BEFORE.png AFTER.png PANEL.png OUTPUT_DIR

BEFORE and AFTER are the demo picture before and after the headless demo's
session, PANEL a snap of the screen with the panel at 0,0 and white chosen.
Everything written depends on those files and the character font alone
(no dates, no names of the machine), so the same input gives the same bytes.
"""
import struct
import sys
import zlib

from png_reader import read_indexed_png

FONT = "/usr/share/unifont/unifont.hex"


def read_png(path):
    """An indexed PNG as written by the machine: rows of palette indices and
    the palette as (r, g, b)."""
    png = read_indexed_png(path)
    return png.rows, png.palette


def write_png(path, rows):
    """Rows of (r, g, b) as an 8-bit RGB PNG: no time, no text chunks."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def coloured(picture):
    rows, palette = picture
    return [[palette[i] for i in row] for row in rows]


def crop(rows, left, top, width, height):
    return [row[left:left + width] for row in rows[top:top + height]]


def scaled(rows, factor):
    """Nearest neighbour: every pixel becomes factor x factor."""
    out = []
    for row in rows:
        wide = [pixel for pixel in row for _ in range(factor)]
        out.extend(list(wide) for _ in range(factor))
    return out


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def paste(target, rows, left, top):
    for y, row in enumerate(rows):
        target[top + y][left:left + len(row)] = row


def fill(target, left, top, width, height, colour):
    for y in range(top, top + height):
        target[y][left:left + width] = [colour] * width


def load_font(path, wanted):
    glyphs = {}
    for line in open(path):
        code, bits = line.strip().split(":")
        if chr(int(code, 16)) in wanted and len(bits) == 32:
            glyphs[chr(int(code, 16))] = [int(bits[i:i + 2], 16) for i in range(0, 32, 2)]
    return glyphs


def text_width(text, size):
    return 8 * size * len(text)


def draw_text(target, glyphs, text, left, top, size, colour):
    """Text in the 8x16 glyphs of the character font, each bit size x size."""
    for n, char in enumerate(text):
        for y, bits in enumerate(glyphs[char]):
            for x in range(8):
                if bits & (0x80 >> x):
                    fill(target, left + (8 * n + x) * size, top + y * size, size, size, colour)


PAGE = (255, 255, 255)
INK = (48, 48, 48)
ZOOM = 4  # the before and after crops
PANEL_ZOOM = 3

# Stretches of the demo's edges, 80 pixels wide: (name, left, top, height).
CROPS = [
    ("the moon's rim", 504, 72, 44),
    ("the mountain's shoulder", 470, 112, 32),
    ("the lettering", 104, 326, 56),
]


def framed(rows, width, colour):
    """The picture with a frame of `width` pixels around it."""
    inner = len(rows[0])
    edge = [[colour] * (inner + 2 * width) for _ in range(width)]
    return edge + [[colour] * width + row + [colour] * width for row in rows] + [list(r) for r in edge]


def before_after(before, after, glyphs):
    """The crops, before on the left and after on the right, at 4x, each
    framed so that white reaching the crop's edge stays apart from the page."""
    frame, gap, margin, size = 2, 16, 8, 2
    width = 80 * ZOOM + 2 * frame
    heading = 16 * size + 8
    heights = [height * ZOOM + 2 * frame for _, _, _, height in CROPS]
    page = canvas(2 * width + gap + 2 * margin,
                  heading + sum(heights) + gap * (len(CROPS) - 1) + margin, PAGE)
    for n, label in enumerate(("before", "after")):
        left = margin + n * (width + gap) + (width - text_width(label, size)) // 2
        draw_text(page, glyphs, label, left, 4, size, INK)
    top = heading
    for (_, left, crop_top, height), shown in zip(CROPS, heights):
        for n, picture in enumerate((before, after)):
            zoomed = scaled(crop(picture, left, crop_top, 80, height), ZOOM)
            paste(page, framed(zoomed, frame, INK), margin + n * (width + gap), top)
        top += shown + gap
    return page


# Top row of the panel: the left edge and width of each element, in order.
TOP_ROW = [(2, 64)] + [(66 + 16 * i, 16) for i in range(11)] + [(242, 48), (290, 16)]
PANEL_WIDTH, PANEL_HEIGHT = 308, 84
ROW_TOPS = [18, 34, 50, 66]


def panel_labelled(screen, glyphs):
    """The panel at 3x with the numbers of its controls around it: 1..14
    above the top row, 15..18 left of rows 1..4, 19..22 right of them (the
    presets), 23 under the four colour rows, 24 under the weights' column."""
    z, size, side, tick = PANEL_ZOOM, 2, 48, 6
    top_margin = 16 * size + 2 * tick
    page = canvas(PANEL_WIDTH * z + 2 * side, PANEL_HEIGHT * z + 2 * top_margin, PAGE)
    panel_left, panel_top = side, top_margin
    paste(page, scaled(crop(screen, 0, 0, PANEL_WIDTH, PANEL_HEIGHT), z), panel_left, panel_top)

    def number(n, centre_x, top):
        text = str(n)
        draw_text(page, glyphs, text, centre_x - text_width(text, size) // 2, top, size, INK)

    for n, (x, width) in enumerate(TOP_ROW, start=1):
        centre = panel_left + (x + width // 2) * z
        number(n, centre, 0)
        fill(page, centre, panel_top - tick, 2, tick, INK)
    for n, y in enumerate(ROW_TOPS):
        middle = panel_top + (y + 8) * z
        number(15 + n, side // 2, middle - 8 * size)
        number(19 + n, panel_left + PANEL_WIDTH * z + side // 2, middle - 8 * size)
    below = panel_top + PANEL_HEIGHT * z
    for n, (x, width) in ((23, (18, 256)), (24, (274, 16))):
        fill(page, panel_left + x * z + 4, below + tick // 2, width * z - 8, 2, INK)
        number(n, panel_left + (x + width // 2) * z, below + 2 * tick)
    return page


# The window's keys, as the help lists them.
KEYS = [
    ("F1", "this help, on and off"),
    ("F2", "the loupe: the pixels at the pointer, 8x"),
    ("F11", "full screen, on and off (also Alt+Enter)"),
    ("Esc", "quit: the settings are kept"),
    ("left", "press a button, a corner of a selection"),
    ("right", "cancel; close a lasso; pick a shade's colour"),
]


def help_page(panel_page, glyphs):
    """The numbered panel with the keys under it, framed."""
    size, line, margin, key_width = 2, 40, 16, 6
    width = len(panel_page[0])
    page = canvas(width, len(panel_page) + len(KEYS) * line + margin, PAGE)
    paste(page, panel_page, 0, 0)
    for n, (key, meaning) in enumerate(KEYS):
        top = len(panel_page) + n * line
        draw_text(page, glyphs, key, side_margin(width, size), top, size, INK)
        draw_text(page, glyphs, meaning, side_margin(width, size) + text_width("x" * key_width, size),
                  top, size, INK)
    return framed(page, 2, INK)


def side_margin(width, size):
    """The keys' column: the longest line centred on the page."""
    longest = max(len(meaning) for _, meaning in KEYS) + 6
    return (width - text_width("x" * longest, size)) // 2


def main():
    if len(sys.argv) != 5:
        raise SystemExit("usage: readme_pictures.py BEFORE.png AFTER.png PANEL.png OUTPUT_DIR")
    before, after, screen = (coloured(read_png(path)) for path in sys.argv[1:4])
    output = sys.argv[4]
    glyphs = load_font(FONT, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ :;,.()+'")
    write_png(f"{output}/demo.png", before)
    write_png(f"{output}/before-after.png", before_after(before, after, glyphs))
    panel = panel_labelled(screen, glyphs)
    write_png(f"{output}/panel.png", panel)
    write_png(f"{output}/help.png", help_page(panel, glyphs))


if __name__ == "__main__":
    main()
