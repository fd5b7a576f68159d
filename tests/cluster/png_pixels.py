#!/usr/bin/env python3
"""Compares PNG pictures pixel for pixel, whatever their compression or their text chunks.

    png_pixels.py A.png B.png     exit 0 when both hold the same pixels; 1 (and why) otherwise

Plain Python (zlib): reads the 8- and 16-bit grey, RGB, grey with alpha and RGBA pictures POV-Ray
writes, without interlacing."""

import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def pixels(path):
    """(width, height, colour type, bit depth, the unfiltered rows as one bytes object)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG picture")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if colour not in CHANNELS or interlace:
        raise ValueError(f"{path}: colour type {colour}, interlace {interlace} not read here")
    step = CHANNELS[colour] * depth // 8
    stride = width * step
    raw = zlib.decompress(b"".join(idat))
    rows, previous = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, corner)) & 255
        rows += row
        previous = row
    return width, height, colour, depth, bytes(rows)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: png_pixels.py A.png B.png")
    try:
        a, b = (pixels(path) for path in sys.argv[1:])
    except (OSError, ValueError, zlib.error, struct.error) as error:
        sys.exit(f"png_pixels: {error}")
    if a[:4] != b[:4]:
        print(f"{sys.argv[1]} is {a[0]}x{a[1]} (type {a[2]}, {a[3]} bits), {sys.argv[2]} {b[0]}x{b[1]} "
              f"(type {b[2]}, {b[3]} bits)")
        sys.exit(1)
    if a[4] != b[4]:
        differing = sum(1 for x, y in zip(a[4], b[4]) if x != y)
        print(f"{sys.argv[1]} and {sys.argv[2]} differ in {differing} of {len(a[4])} bytes of pixels")
        sys.exit(1)


if __name__ == "__main__":
    main()
