#!/usr/bin/env python3
"""Draws the program's icon, a circle touched by a red line, as a 16 x 16
icon of 16 colours, and writes it to app/win/Kesto.ico (or the given path).
The picture is computed, so the file can always be made again from here."""
import math
import struct
import sys

SIZE = 16
# The 16 colours of the classic VGA palette, as (R, G, B).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, RED = 4, 9
CENTRE, RADIUS = (6.5, 9.0), 5.2
# Where the line touches the circle, measured from +x, counter-clockwise on the screen.
TOUCH_DEG = 50.0
HALF_PIXEL = 0.5


def picture():
    """Palette index per pixel, None where the icon is transparent."""
    a = math.radians(TOUCH_DEG)
    normal = (math.cos(a), -math.sin(a))
    touch = (CENTRE[0] + RADIUS * normal[0], CENTRE[1] + RADIUS * normal[1])
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            on_line = abs((px - touch[0]) * normal[0] + (py - touch[1]) * normal[1]) < HALF_PIXEL + 0.1
            on_circle = abs(math.hypot(px - CENTRE[0], py - CENTRE[1]) - RADIUS) < HALF_PIXEL + 0.15
            row.append(RED if on_line else NAVY if on_circle else None)
        rows.append(row)
    return rows


def ico(rows):
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor = b""
    mask = b""
    for row in reversed(rows):  # bitmaps are stored bottom-up
        nibbles = [0 if c is None else c for c in row]
        xor += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2))
        bits = 0
        for i, c in enumerate(row):
            if c is None:
                bits |= 1 << (SIZE - 1 - i)
        mask += struct.pack(">H", bits) + b"\0\0"  # rows padded to 4 bytes
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + colours + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "app/win/Kesto.ico"
    rows = picture()
    with open(path, "wb") as f:
        f.write(ico(rows))
    for row in rows:
        print("".join("." if c is None else "R" if c == RED else "o" for c in row))


if __name__ == "__main__":
    main()
