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


# --- a tiny 5x7 font for the texts on our pictures -----------------------------
FONT = {
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "v": ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
}


def text_mask(text, scale):
    """Set of (x, y) pixels of the text at the given scale, origin top left."""
    pts = set()
    for i, ch in enumerate(text):
        rows = FONT[ch]
        for gy, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "1":
                    for sy in range(scale):
                        for sx in range(scale):
                            pts.add((i * 6 * scale + gx * scale + sx, gy * scale + sy))
    return pts, len(text) * 6 * scale - scale, 7 * scale


def cover_placeholder(w, h):
    pts, tw, th = text_mask("Cover", 3)
    ox, oy = (w - tw) // 2, (h - th) // 2
    def px(x, y):
        if x in (0, w - 1) or y in (0, h - 1):
            return (110, 110, 110, 255)
        if (x - ox, y - oy) in pts:
            return (70, 70, 70, 255)
        return (192, 192, 192, 255)
    return px


def stone_tile(w, h):
    """A seamless stone-like texture: sums of periodic waves."""
    def px(x, y):
        u, v = 2 * math.pi * x / w, 2 * math.pi * y / h
        n = (math.sin(u * 3 + math.sin(v * 2) * 1.5) + math.sin(v * 5 + math.cos(u * 2))
             + 0.5 * math.sin(u * 11 + v * 7) + 0.3 * math.cos(u * 17 - v * 13))
        g = int(196 + 12 * n)
        return (g, g - 4, g - 12, 255)
    return px


def fsk_icon(text, colour):
    pts, tw, th = text_mask(text, 2 if len(text) == 1 else 1)
    ox, oy = (32 - tw) // 2, (32 - th) // 2
    def px(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        if d > 15.5:
            return (0, 0, 0, 0)
        if d > 13.5:
            return (255, 255, 255, 255)
        if (x - ox, y - oy) in pts:
            return (0, 0, 0, 255) if colour != (0, 0, 0) else (255, 255, 255, 255)
        return colour + (255,)
    return px


def tree_picture(kind):
    """16x16 tree pictures on white (white is the image list's mask colour)."""
    W = (255, 255, 255)
    def px(x, y):
        c = W
        if kind == "box":
            if 2 <= x <= 13 and 3 <= y <= 13:
                c = (150, 90, 40) if x in (2, 13) or y in (3, 13) else (210, 160, 90)
                if y == 6:
                    c = (150, 90, 40)
        elif kind == "dvd":
            d = math.hypot(x - 7.5, y - 7.5)
            if d <= 7:
                c = W if d < 1.5 else ((40, 80, 170) if d < 4 else (180, 180, 190))
        elif kind == "film":
            if 1 <= x <= 14 and 3 <= y <= 12:
                c = (30, 30, 30)
                if y in (4, 11) and x % 3 == 0:
                    c = (230, 230, 230)
                if 6 <= y <= 9 and 3 <= x <= 12:
                    c = (90, 140, 200)
        elif kind == "leer":
            pass
        elif kind == "alias":
            if math.hypot(x - 7.5, y - 5) <= 3:
                c = (120, 120, 120)
            if 10 <= y <= 14 and abs(x - 7.5) <= (y - 8):
                c = (120, 120, 120)
        elif kind == "person":
            if math.hypot(x - 7.5, y - 5) <= 3:
                c = (230, 180, 140)
            if 10 <= y <= 14 and abs(x - 7.5) <= (y - 8):
                c = (40, 110, 60)
        elif kind.startswith("text"):
            if 3 <= x <= 12 and 1 <= y <= 14:
                c = (250, 250, 240) if not (x in (3, 12) or y in (1, 14)) else (90, 90, 90)
                if y % 3 == 0 and 5 <= x <= 10:
                    c = (40, 40, 40) if kind == "text1" else (170, 40, 40)
        else:
            colours = {"extra": (220, 170, 0), "format": (120, 60, 160), "bild": (0, 140, 140),
                       "genre": (200, 40, 40), "sprache": (40, 90, 200), "ton": (30, 150, 30),
                       "untertitel": (110, 110, 110)}
            col = colours[kind]
            if kind == "bild" and 1 <= x <= 14 and 4 <= y <= 11:
                c = col if x in (1, 14) or y in (4, 11) else (200, 235, 235)
            elif kind == "untertitel" and 1 <= x <= 14 and 4 <= y <= 12:
                c = (30, 30, 30) if not (9 <= y <= 10 and 3 <= x <= 12) else (250, 250, 120)
            elif kind == "sprache" and 2 <= x <= 13 and 2 <= y <= 10:
                c = col
                if y == 11:
                    c = W
            elif kind == "sprache" and 4 <= x <= 6 and 11 <= y <= 13:
                c = col
            elif kind == "ton" and ((3 <= x <= 6 and 6 <= y <= 9) or (7 <= x <= 10 and abs(y - 7.5) <= (x - 5))):
                c = col
            elif kind == "genre" and math.hypot(x - 7.5, y - 7.5) <= 6 and ((x + y) % 4 < 2):
                c = col
            elif kind == "extra" and abs(x - 7.5) + abs(y - 7.5) <= 7 and (abs(x - 7.5) < 2 or abs(y - 7.5) < 2 or abs(x - y) < 2 or abs(x + y - 15) < 2):
                c = col
            elif kind == "format" and 2 <= x <= 13 and 2 <= y <= 13 and (x in (2, 13) or y in (2, 13) or x == y):
                c = col
        return c + (255,)
    return px


def cursor(kind):
    """32x32 cursors: an arrow, for 149 with a small disc."""
    def px(x, y):
        if y < 20 and x <= y // 1 and x < 14 - (y > 16) * 0:
            edge = x == 0 or x == y or y == 19
            return (0, 0, 0, 255) if edge else (255, 255, 255, 255)
        if kind == 149 and math.hypot(x - 24, y - 24) <= 6:
            return (40, 80, 170, 255)
        return (0, 0, 0, 0)
    return px


def zeichne_hauptfenster():
    # the tree pictures: resource id -> drawing
    for rid, kind in ((130, "box"), (131, "film"), (134, "extra"), (135, "format"),
                      (136, "bild"), (137, "genre"), (138, "sprache"), (139, "untertitel"),
                      (140, "ton"), (141, "person"), (154, "leer"), (162, "alias"),
                      (191, "dvd"), (196, "text2"), (203, "text1")):
        png("BITMAP_%d.png" % rid, 16, 16, tree_picture(kind))
    # the age-rating icons
    for rid, text, colour in ((160, "0", (255, 255, 255)), (159, "6", (250, 220, 0)),
                              (158, "12", (40, 170, 60)), (157, "16", (40, 110, 220)),
                              (156, "18", (220, 30, 30)), (175, "?", (150, 150, 150))):
        png("ICON_%d.png" % rid, 32, 32, fsk_icon(text, colour))
    png("ICON_128.png", 32, 32, disc(32, 32))
    png("JPG_162.png", 100, 140, cover_placeholder(100, 140))
    png("JPG_172.png", 320, 240, stone_tile(320, 240))
    png("CURSOR_147.png", 32, 32, cursor(147))
    png("CURSOR_149.png", 32, 32, cursor(149))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    png("ICON_171.png", 32, 32, disc(32, 32))
    png("ICON_172.png", 16, 16, disc(16, 16))
    png("BITMAP_235.png", 400, 185, splash(400, 185))
    zeichne_hauptfenster()
    sys.exit(0)
