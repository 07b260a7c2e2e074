"""The one PNG reader of the scripts: an indexed, non-interlaced PNG (as the
machine and smooth98-batch write them) to its rows of palette indices, its
palette and the filter type of every row.

    from png_reader import read_indexed_png
    png = read_indexed_png(path)   # .width .height .depth .rows .palette .filters

A file of another form ends the script with a line saying which.
"""
import struct
import zlib
from types import SimpleNamespace


def read_indexed_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if colour_type != 3 or interlace != 0 or depth not in (1, 2, 4, 8):
                raise SystemExit(f"{path}: not an indexed, non-interlaced PNG")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, filters, previous = [], [], bytearray(stride)
    per_byte, mask = 8 // depth, (1 << depth) - 1
    for y in range(height):
        start = y * (stride + 1)
        line = bytearray(raw[start + 1:start + 1 + stride])
        filters.append(raw[start])
        unfilter(raw[start], line, previous, max(1, depth // 8))
        rows.append([(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask
                     for x in range(width)])
        previous = line
    return SimpleNamespace(width=width, height=height, depth=depth, rows=rows,
                           palette=palette, filters=filters)


def unfilter(kind, line, previous, bpp):
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        up = previous[i]
        corner = previous[i - bpp] if i >= bpp else 0
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
            line[i] = (line[i] + guess) & 255
