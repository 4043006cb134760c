#!/usr/bin/env python3
"""Draws the program's icon: a cut through a layered pavement under a wheel
load, as a 48 x 48 PNG, into res/icons/128.png (the main window's icon) and
res/desktop/layrix.png (the desktop entry's icon). Run it again after changing
the drawing below:  scripts/make-icon.py
"""
import os
import struct
import zlib

SIZE = 48
LAYERS = [  # (top row, colour) from the surface down
    (14, (40, 40, 40)),      # asphalt
    (22, (150, 120, 80)),    # base
    (30, (190, 160, 110)),   # subbase
    (38, (120, 90, 60)),     # subgrade
]
SKY = (0, 0, 0, 0)


def pixel(x, y):
    # The wheel load: a teal arrow pressing on the surface.
    if 21 <= x <= 26 and 2 <= y <= 9:
        return (0, 128, 128, 255)
    if 10 <= y <= 13 and abs(x - 23.5) <= 13 - y + 0.5:
        return (0, 128, 128, 255)
    colour = None
    for top, c in LAYERS:
        if y >= top:
            colour = c
    if colour is None:
        return SKY
    # A thin dark line between layers.
    if any(y == top for top, _ in LAYERS[1:]):
        return (20, 20, 20, 255)
    return colour + (255,)


def png(width, height, pixel_at):
    raw = b"".join(
        b"\0" + b"".join(bytes(pixel_at(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    data = png(SIZE, SIZE, pixel)
    for target in ("icons/128.png", "desktop/layrix.png"):
        path = os.path.normpath(os.path.join(root, target))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", path)


if __name__ == "__main__":
    main()
