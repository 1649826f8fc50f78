#!/usr/bin/env python3
"""Draws the program's own pictures into res/dateien (PNG, no libraries needed).

Run it again after changing a drawing; the PNG files are committed."""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "res", "dateien")


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))
    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, path), "wb") as f:
        f.write(data)


def disc(w, h):
    """A video disc: silver ring, blue label, hole."""
    cx, cy, r = (w - 1) / 2, (h - 1) / 2, min(w, h) / 2 - 0.5
    def px(x, y):
        d = math.hypot(x - cx, y - cy) / r
        if d > 1.0:
            return (0, 0, 0, 0)
        if d < 0.14:
            return (0, 0, 0, 0)
        if d < 0.22:
            return (200, 200, 210, 255)
        if d < 0.55:
            return (30, 70, 160, 255)
        shade = int(180 + 60 * math.sin(math.atan2(y - cy, x - cx) * 3))
        return (shade, shade, min(255, shade + 15), 255)
    return px


def splash(w, h):
    def px(x, y):
        t = y / h
        base = (int(20 + 30 * t), int(30 + 40 * t), int(90 + 80 * t), 255)
        # a stripe of film frames along the bottom
        if h - 40 < y < h - 14:
            if (x // 6) % 4 == 0 and (h - 36 < y < h - 30 or h - 24 < y < h - 18):
                return (240, 240, 240, 255)
            return (15, 15, 15, 255)
        # three discs
        for i, (cx, cy, r) in enumerate(((90, 80, 55), (200, 80, 55), (310, 80, 55))):
            d = math.hypot(x - cx, y - cy) / r
            if d <= 1.0:
                if d < 0.15:
                    return base
                if d < 0.5:
                    return ((200, 60, 40, 255), (240, 190, 30, 255), (40, 160, 80, 255))[i]
                g = int(170 + 70 * math.sin(math.atan2(y - cy, x - cx) * 2 + i))
                return (g, g, g, 255)
        return base
    return px


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    png("ICON_171.png", 32, 32, disc(32, 32))
    png("ICON_172.png", 16, 16, disc(16, 16))
    png("BITMAP_235.png", 400, 185, splash(400, 185))
    sys.exit(0)
