#!/usr/bin/env python3
"""Makes the program's own bitmaps under res/bitmaps/ (run from anywhere).

362.bmp  the control panel's banner picture, 630 x 406, 16 colours
174.bmp  the same picture on pure red (255, 0, 0), the source of its mask
273.bmp  the product logo of the about box, 114 x 36, on the dialog grey

The banner is drawn through its mask with raster operations that keep the
form's own colour wherever the picture is white: white is the background, and
the picture itself uses light grey wherever it wants a light colour.
"""
import os
import struct

WIDTH, HEIGHT = 630, 406

PALETTE = [
    (0, 0, 0),        # 0 black
    (255, 255, 255),  # 1 white: background (shows the form through)
    (255, 0, 0),      # 2 pure red: the mask key of 174
    (64, 64, 64),     # 3 asphalt
    (104, 104, 104),  # 4 asphalt aggregate
    (206, 176, 120),  # 5 base
    (168, 128, 80),   # 6 subbase
    (122, 88, 52),    # 7 subgrade
    (0, 128, 128),    # 8 teal
    (0, 0, 128),      # 9 navy
    (226, 226, 226),  # 10 light grey: the picture's "white"
    (176, 176, 176),  # 11 stone
    (36, 36, 36),     # 12 tyre
    (180, 214, 214),  # 13 pale teal
    (230, 140, 40),   # 14 orange: stress lines
    (0, 92, 92),      # 15 dark teal
]
WHITE, RED = 1, 2

# The about box's logo: 76 x 22 dialog units. Its palette swaps the mask red
# (unused there) for the dialogs' grey (212, 208, 200).
LOGO_WIDTH, LOGO_HEIGHT = 114, 36
DIALOG_GREY = RED
LOGO_PALETTE = PALETTE[:RED] + [(212, 208, 200)] + PALETTE[RED + 1:]

# 5 x 7 capitals for the titles.
FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'G': ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    'I': ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    '-': ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ' ': ["00000"] * 7,
}


class Canvas:
    def __init__(self, width=WIDTH, height=HEIGHT, fill=WHITE):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def rect(self, l, t, r, b, c):
        for y in range(t, b):
            for x in range(l, r):
                self.put(x, y, c)

    def ellipse(self, l, t, r, b, c, outline=None):
        cx, cy, a, bb = (l + r - 1) / 2, (t + b - 1) / 2, (r - l) / 2, (b - t) / 2
        for y in range(t, b):
            for x in range(l, r):
                d = ((x - cx) / a) ** 2 + ((y - cy) / bb) ** 2
                if d <= 1:
                    self.put(x, y, outline if outline is not None and d > 0.82 else c)

    def arc(self, cx, cy, a, b, c, top, bottom):
        """Lower half of an ellipse, clipped to the band top..bottom."""
        steps = int(4 * (a + b))
        for i in range(steps + 1):
            import math
            t = math.pi * i / steps
            x, y = round(cx + a * math.cos(t)), round(cy + b * math.sin(t))
            if top <= y < bottom:
                self.put(x, y, c)
                self.put(x, y + 1, c)

    def text(self, x, y, s, scale, c, shadow=None):
        for ch in s:
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == '1':
                        if shadow is not None:
                            self.rect(x + gx * scale + 2, y + gy * scale + 2, x + (gx + 1) * scale + 2,
                                      y + (gy + 1) * scale + 2, shadow)
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                                  y + (gy + 1) * scale, c)
            x += 6 * scale


def banner():
    cv = Canvas()
    # Title block.
    cv.text(26, 26, "LAYRIX", 8, 9, shadow=13)
    cv.text(28, 98, "PAVEMENT DESIGN", 2, 8)
    cv.text(28, 118, "LAYERED ELASTIC ANALYSIS", 2, 15)
    # Cross-section of a pavement under a tyre, on the right.
    l, r = 350, 612
    cv.rect(l, 108, r, 126, 3)
    for i, x in enumerate(range(l + 3, r - 3, 9)):
        cv.rect(x, 112 + (i % 3) * 4, x + 3, 114 + (i % 3) * 4, 4)
    cv.rect(l, 126, r, 144, 5)
    for i, x in enumerate(range(l + 5, r - 5, 13)):
        cv.ellipse(x, 129 + (i % 2) * 6, x + 6, 133 + (i % 2) * 6, 11)
    cv.rect(l, 144, r, 160, 6)
    cv.rect(l, 160, r, 176, 7)
    for x0, y0 in ((l, 108), (r - 1, 108)):
        cv.rect(x0, y0, x0 + 1, 176, 0)
    cv.rect(l, 107, r, 108, 0)
    # The tyre and its load arrow.
    cv.ellipse(450, 44, 514, 108, 12)
    cv.ellipse(466, 60, 498, 92, 10, outline=11)
    cv.rect(480, 8, 484, 34, 14)
    for i in range(7):
        cv.rect(482 - i, 34 + i, 482 + i + 1, 35 + i, 14)
    # Stress spreading below the tyre.
    for a, b in ((24, 14), (44, 30), (66, 48), (92, 66)):
        cv.arc(482, 108, a, b, 14, 108, 176)
    # A rule under the picture.
    cv.rect(12, 186, 618, 189, 8)
    return cv.px


def logo():
    """The product name over a band of the pavement's layers, on the
    dialogs' grey so that it sits in the about box without a box of its own."""
    cv = Canvas(LOGO_WIDTH, LOGO_HEIGHT, fill=DIALOG_GREY)
    cv.text(4, 3, "LAYRIX", 3, 9, shadow=13)
    cv.rect(2, 27, 112, 29, 3)
    cv.rect(2, 29, 112, 31, 5)
    cv.rect(2, 31, 112, 33, 6)
    cv.rect(2, 33, 112, 35, 7)
    return cv.px


def write_bmp(path, pixels, palette=PALETTE):
    height, width = len(pixels), len(pixels[0])
    stride = ((width * 4 + 31) // 32) * 4
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(0, width, 2):
            hi = pixels[y][x]
            lo = pixels[y][x + 1] if x + 1 < width else 0
            row[x // 2] = (hi << 4) | lo
        rows += row
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(rows), 0, 0, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + table + rows)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "bitmaps")
    os.makedirs(out, exist_ok=True)
    picture = banner()
    write_bmp(os.path.join(out, "362.bmp"), picture)
    keyed = [[RED if c == WHITE else c for c in row] for row in picture]
    write_bmp(os.path.join(out, "174.bmp"), keyed)
    write_bmp(os.path.join(out, "273.bmp"), logo(), LOGO_PALETTE)


if __name__ == "__main__":
    main()
