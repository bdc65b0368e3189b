#!/usr/bin/env python3
"""make_cursors.py - writes the layer's two split-bar cursors (hsplit.cur, vsplit.cur) beside this script.

Each is a 32 x 32 monochrome cursor: a black double bar with arrows, outlined in white, hot spot in the middle.
Run it again after changing the drawing; the .cur files are checked in."""
import os
import struct

SIZE = 32


def draw_hsplit():
    """A vertical double bar with arrows to the left and right (dragged sideways)."""
    black = set()
    for y in range(7, 25):
        black.add((14, y))
        black.add((17, y))
    for x in range(5, 27):
        if x not in (14, 17):
            black.add((x, 15))
            black.add((x, 16))
    for i in range(1, 4):  # arrow heads
        for y in range(15 - i, 17 + i):
            black.add((5 + i, y))
            black.add((26 - i, y))
    return black


def transpose(points):
    return {(y, x) for (x, y) in points}


def cursor_bytes(black, hot):
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in black and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                    white.add(p)
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # DIB rows run bottom-up
        xor_bits = and_bits = 0
        for x in range(SIZE):
            bit = 1 << (31 - x)
            if (x, y) in white:
                xor_bits |= bit
            elif (x, y) not in black:
                and_bits |= bit  # transparent
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    return icondir + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    hsplit = draw_hsplit()
    for name, points in (("hsplit.cur", hsplit), ("vsplit.cur", transpose(hsplit))):
        with open(os.path.join(here, name), "wb") as f:
            f.write(cursor_bytes(points, (15, 15)))


if __name__ == "__main__":
    main()
