#!/usr/bin/env python3
"""Pi files and BMP screenshots for the tests, written from the formats'
descriptions alone, apart from smooth98's own code, so that each side checks
the other.

The Pi encoder differs from smooth98's writer on purpose: at each place it
takes the first position (in code order) that repeats at least one unit and
follows it as far as it goes, instead of the longest; it can leave the
palette out (mode 80h), put bytes between the comment's 1Ah and the 00h and
an extension area in the header, and it ends its bitstream at the next whole
byte with no padding.

Commands (pixels are frame files, planes B R G I, 32000 bytes each):
  pi_reference.py decode FILE.pi OUT.frm      the picture at the screen's origin
                                              (lines doubled for aspect 2:1)
  pi_reference.py encode IN.frm PALETTE OUT.pi [--width=W] [--height=H]
        [--no-palette] [--aspect=N:M] [--comment=TEXT] [--extension=N]
        [--dummy=N] [--even-lines]
  pi_reference.py bmp IN.frm PALETTE OUT.bmp --bits=1|4|8|24 [--top-down]
                                              (indexed: colours numbered in
                                              order of first appearance)
PALETTE is 48 bytes: G R B levels 0..15 of colours 0..15.
"""
import struct
import sys

WIDTH, HEIGHT = 640, 400


def read_frame(path):
    data = open(path, "rb").read().ljust(4 * 32000, b"\0")
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            byte, bit = y * 80 + x // 8, 7 - x % 8
            pixels.append(sum(((data[p * 32000 + byte] >> bit) & 1) << p for p in range(4)))
    return pixels


def write_frame(path, pixels):
    planes = [bytearray(32000) for _ in range(4)]
    for i, colour in enumerate(pixels):
        y, x = divmod(i, WIDTH)
        for p in range(4):
            if colour >> p & 1:
                planes[p][y * 80 + x // 8] |= 0x80 >> (x % 8)
    open(path, "wb").write(b"".join(planes))


def read_palette(path):
    grb = open(path, "rb").read()
    assert len(grb) == 48
    # (red, green, blue) levels
    return [(grb[3 * i + 1], grb[3 * i], grb[3 * i + 2]) for i in range(16)]


class Truncated(Exception):
    """The bitstream ended after `pixels` of the picture's `total` pixels."""

    def __init__(self, pixels, total):
        super().__init__(f"ends after {pixels} of {total} pixels")
        self.pixels, self.total = pixels, total


class Bits:
    def __init__(self, data):
        self.data, self.at = data, 0

    def bit(self):
        if self.at >= 8 * len(self.data):
            raise ValueError("bitstream ends early")
        value = self.data[self.at // 8] >> (7 - self.at % 8) & 1
        self.at += 1
        return value

    def bits(self, n):
        value = 0
        for _ in range(n):
            value = value << 1 | self.bit()
        return value


class Out:
    def __init__(self):
        self.bits = []

    def put(self, value, n):
        self.bits += [(value >> (n - 1 - i)) & 1 for i in range(n)]

    def bytes(self):
        padded = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, padded[i:i + 8])), 2) for i in range(0, len(padded), 8))


def new_lists():
    # For each colour on the left, the colours from the newest: c, c-1, ...
    return [[(c - k) % 16 for k in range(16)] for c in range(16)]


def read_colour(bits, lists, left):
    if bits.bit():
        k = bits.bit()
    elif not bits.bit():
        k = 2 + bits.bit()
    elif not bits.bit():
        k = 4 + bits.bits(2)
    else:
        k = 8 + bits.bits(3)
    colour = lists[left].pop(k)
    lists[left].insert(0, colour)
    return colour


def write_colour(out, lists, left, colour):
    k = lists[left].index(colour)
    if k < 2:
        out.put(2 | k, 2)
    elif k < 4:
        out.put(k - 2, 3)
    elif k < 8:
        out.put(8 | (k - 4), 5)
    else:
        out.put(24 | (k - 8), 6)
    lists[left].pop(k)
    lists[left].insert(0, colour)


def distance(position, width, stream, at):
    if position == 0:
        return 2 if stream[at - 1] == stream[at - 2] else 4
    return [None, width, 2 * width, width - 1, width + 1][position]


def decode(data):
    assert data[:2] == b"Pi", "no signature"
    end = data.index(0x1A, 2)
    comment = data[2:end]
    at = data.index(0, end + 1) + 1
    mode, n, m, planes = data[at:at + 4]
    assert planes == 4
    extension = struct.unpack(">H", data[at + 8:at + 10])[0]
    at += 10 + extension
    width, height = struct.unpack(">HH", data[at:at + 4])
    at += 4
    if mode & 0x80:
        palette = None
    else:
        palette = [(data[at + 3 * i] >> 4, data[at + 3 * i + 1] >> 4, data[at + 3 * i + 2] >> 4)
                   for i in range(16)]
        at += 48
    stream = Stream(Bits(data[at:]), width, height)
    try:
        stream.decode()
    except ValueError:
        raise Truncated(stream.p - stream.start, width * height)
    return {"comment": comment, "width": width, "height": height, "aspect": (n, m),
            "palette": palette, "pixels": stream.pixels[stream.start:]}


class Stream:
    """Two lines of the first two colours, then the picture; every code is
    read whole before it is used, so `p` is where a cut stream ends."""

    def __init__(self, bits, width, height):
        self.bits, self.lists, self.width = bits, new_lists(), width
        self.start = 2 * width
        self.total = self.start + width * height
        self.p = self.start

    def decode(self):
        bits, lists, width, total = self.bits, self.lists, self.width, self.total
        first = read_colour(bits, lists, 0)
        second = read_colour(bits, lists, first)
        stream = self.pixels = [first, second] * width + [0] * (width * (total // width - 2))
        previous = None
        while self.p < total:
            position = bits.bits(2)
            if position == 3:
                position += bits.bit()
            if position == previous:
                while True:
                    for _ in range(2):
                        if self.p < total:
                            stream[self.p] = read_colour(bits, lists, stream[self.p - 1])
                            self.p += 1
                    if self.p >= total or not bits.bit():
                        break
                previous = None
                continue
            ones = 0
            while bits.bit():
                ones += 1
                if ones > 24:
                    raise OverflowError("a length code of more than 24 leading 1 bits")
            length = (1 << ones) + bits.bits(ones)
            d = distance(position, width, stream, self.p)
            for _ in range(2 * length):
                if self.p >= total:
                    break
                stream[self.p] = stream[self.p - d]
                self.p += 1
            previous = position


def units_from(stream, at, total, d):
    count = 0
    while at + 2 * count < total:
        q = at + 2 * count
        if stream[q] != stream[q - d] or (q + 1 < total and stream[q + 1] != stream[q + 1 - d]):
            break
        count += 1
    return count


def first_copy(stream, at, total, width, excluded):
    for position in range(5):
        if position != excluded:
            units = units_from(stream, at, total, distance(position, width, stream, at))
            if units:
                return position, units
    return None, 0


def encode(pixels, width, height, palette, comment=b"", aspect=(0, 0), with_palette=True,
           dummy=0, extension=0):
    header = b"Pi" + comment + b"\x1a" + b"d" * dummy + b"\0"
    header += bytes([0 if with_palette else 0x80, aspect[0], aspect[1], 4]) + b"TEST"
    header += struct.pack(">H", extension) + bytes(range(extension))
    header += struct.pack(">HH", width, height)
    if with_palette:
        header += b"".join(bytes([r * 17, g * 17, b * 17]) for r, g, b in palette)
    start = 2 * width
    total = start + width * height
    stream = [pixels[0], pixels[1]] * width + list(pixels)
    out, lists = Out(), new_lists()
    write_colour(out, lists, 0, pixels[0])
    write_colour(out, lists, pixels[0], pixels[1])
    p, previous = start, None
    while p < total:
        position, units = first_copy(stream, p, total, width, previous)
        if units:
            out.put(position, 2) if position < 3 else out.put(6 | (position - 3), 3)
            ones = units.bit_length() - 1
            out.put((1 << (ones + 1)) - 2, ones + 1)
            out.put(units - (1 << ones), ones)
            p += 2 * units
            previous = position
            continue
        out.put(previous, 2) if previous < 3 else out.put(6 | (previous - 3), 3)
        while True:
            for _ in range(2):
                if p < total:
                    write_colour(out, lists, stream[p - 1], stream[p])
                    p += 1
            if p >= total:
                out.put(0, 1)
                break
            if first_copy(stream, p, total, width, None)[1]:
                out.put(0, 1)
                break
            out.put(1, 1)
        previous = None
    return header + out.bytes()


def bmp(pixels, palette, bits, top_down):
    """The picture as a BMP; an indexed one numbers its colours in order of
    first appearance, as emulators' screenshots do."""
    order = []
    for colour in pixels:
        if colour not in order:
            order.append(colour)
    rows = []
    for y in range(HEIGHT):
        line = pixels[y * WIDTH:(y + 1) * WIDTH]
        if bits == 24:
            row = b"".join(bytes([palette[c][2] * 17, palette[c][1] * 17, palette[c][0] * 17])
                           for c in line)
        else:
            indices = [order.index(c) for c in line]
            per_byte = 8 // bits
            row = bytes(sum(indices[i + j] << (8 - bits * (j + 1)) for j in range(per_byte))
                        for i in range(0, WIDTH, per_byte))
        rows.append(row + b"\0" * (-len(row) % 4))
    if not top_down:
        rows.reverse()
    table = b""
    if bits != 24:
        assert len(order) <= 1 << bits
        table = b"".join(bytes([palette[c][2] * 17, palette[c][1] * 17, palette[c][0] * 17, 0])
                         for c in order).ljust(4 << bits, b"\0")
    image = b"".join(rows)
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, -HEIGHT if top_down else HEIGHT, 1, bits, 0,
                       len(image), 2835, 2835, 0 if bits == 24 else 1 << bits, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(image), 0, 0, offset) + info + table + image


def options(words):
    found = {}
    for word in words:
        name, _, value = word[2:].partition("=")
        found[name] = value
    return found


def main(argv):
    if argv[1] == "decode":
        picture = decode(open(argv[2], "rb").read())
        repeat = 2 if picture["aspect"] == (2, 1) else 1
        screen = [0] * (WIDTH * HEIGHT)
        for y in range(picture["height"]):
            for x in range(picture["width"]):
                for r in range(repeat):
                    screen[(y * repeat + r) * WIDTH + x] = picture["pixels"][y * picture["width"] + x]
        write_frame(argv[3], screen)
        if picture["palette"] is not None:
            open(argv[3] + ".palette", "wb").write(
                bytes(v for r, g, b in picture["palette"] for v in (g, r, b)))
    elif argv[1] == "encode":
        pixels, palette = read_frame(argv[2]), read_palette(argv[3])
        o = options(argv[5:])
        width, height = int(o.get("width", WIDTH)), int(o.get("height", HEIGHT))
        step = 2 if "even-lines" in o else 1
        cut = [pixels[y * step * WIDTH + x] for y in range(height) for x in range(width)]
        n, m = (int(v) for v in o.get("aspect", "0:0").split(":"))
        data = encode(cut, width, height, palette, o.get("comment", "").encode(), (n, m),
                      "no-palette" not in o, int(o.get("dummy", 0)), int(o.get("extension", 0)))
        open(argv[4], "wb").write(data)
    elif argv[1] == "bmp":
        o = options(argv[5:])
        data = bmp(read_frame(argv[2]), read_palette(argv[3]), int(o["bits"]), "top-down" in o)
        open(argv[4], "wb").write(data)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
