"""Screenshots read back (8-bit RGB or RGBA PNG, as the client writes them) and checked for real
content."""

import struct
import zlib
from dataclasses import dataclass
from pathlib import Path


@dataclass
class Image:
    width: int
    height: int
    channels: int
    rows: list          # one bytes object per row, unfiltered

    def pixel(self, x, y):
        row = self.rows[y]
        return tuple(row[x * self.channels:x * self.channels + 3])


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def load(path):
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            corner = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + left) & 0xFF
            elif f == 2:
                line[i] = (line[i] + up) & 0xFF
            elif f == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif f == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return Image(width, height, channels, rows)


def distinct_colours(img, step=2):
    """Colours (5 bits a channel) over every `step`-th pixel of every `step`-th row."""
    seen = set()
    for y in range(0, img.height, step):
        row = img.rows[y]
        for x in range(0, img.width, step):
            i = x * img.channels
            seen.add((row[i] >> 3, row[i + 1] >> 3, row[i + 2] >> 3))
    return len(seen)


def count(img, box, test, step=2):
    """Sampled pixels inside box (x0, y0, x1, y1) for which test((r, g, b)) holds, times step²."""
    x0, y0, x1, y1 = box
    n = 0
    for y in range(max(0, y0), min(img.height, y1), step):
        for x in range(max(0, x0), min(img.width, x1), step):
            if test(img.pixel(x, y)):
                n += 1
    return n * step * step


def dark(p):
    """The layouts' text ink and the board's outlines."""
    return p[0] < 90 and p[1] < 90 and p[2] < 110


def white(p):
    return p[0] > 235 and p[1] > 235 and p[2] > 235
