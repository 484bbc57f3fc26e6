#!/usr/bin/env python3
"""Draws the page's icons (a magnifier over a case folder on the game's dark
purple) as PNG files: favicon-32, icon-192, icon-512 and a maskable 512 with
the picture inside the safe circle. Plain Python: no imaging library needed.

    draw_icons.py OUTPUT_FOLDER
"""
import math
import os
import struct
import sys
import zlib

BACK = (0x1D, 0x1A, 0x26)
PAPER = (0xF4, 0xEC, 0xD8)
GOLD = (0xE8, 0xB6, 0x4A)
RED = (0xC8, 0x4B, 0x3C)


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) / size, (y + 0.5) / size))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(bytes(rows), 9)))
        f.write(chunk(b'IEND', b''))


def picture(inset, rounded):
    def pixel(u, v):
        # Outside the rounded square: clear (the maskable one fills it all).
        if rounded:
            cx, cy = min(max(u, 0.18), 0.82), min(max(v, 0.18), 0.82)
            if math.hypot(u - cx, v - cy) > 0.18:
                return (0, 0, 0, 0)
        x = (u - 0.5) / inset + 0.5
        y = (v - 0.5) / inset + 0.5
        colour = BACK
        # Two cards: the pictures to compare.
        if 0.16 < x < 0.56 and 0.20 < y < 0.70:
            colour = PAPER
        if 0.44 < x < 0.84 and 0.30 < y < 0.80:
            colour = (0xDD, 0xD2, 0xB8)
        if math.hypot(x - 0.30, y - 0.36) < 0.06:
            colour = RED
        # The magnifier: a gold ring and handle.
        d = math.hypot(x - 0.58, y - 0.52)
        if 0.15 < d < 0.20:
            colour = GOLD
        along = ((x - 0.72) + (y - 0.66)) / math.sqrt(2)
        across = ((x - 0.72) - (y - 0.66)) / math.sqrt(2)
        if 0.0 < along < 0.22 and abs(across) < 0.045:
            colour = GOLD
        return colour + (255,)
    return pixel


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, 'favicon-32.png'), 32, picture(1.0, True))
    png(os.path.join(out, 'icon-192.png'), 192, picture(1.0, True))
    png(os.path.join(out, 'icon-512.png'), 512, picture(1.0, True))
    png(os.path.join(out, 'icon-maskable-512.png'), 512, picture(0.75, False))


if __name__ == '__main__':
    main()
