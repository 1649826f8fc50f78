#!/usr/bin/env python3
"""Draws the program's own animations (GIF) and its short sound (WAVE).

Run from the repository: python3 res/quellen/animationen.py
Writes res/dateien/AVI_153.gif (about box), AVI_245.gif (credits),
AVI_166.gif (memorial message) and WAVE_167.wav. Deterministic.
"""
import math
import os
import struct
import wave

ZIEL = os.path.join(os.path.dirname(__file__), "..", "dateien")


def gif(pfad, breite, hoehe, palette, bilder, verzoegerung):
    """An animated GIF, looping, index 0 transparent. The image data use
    7-bit codes sent as 8-bit literals with a clear code before the table
    would grow, so no compression is needed."""
    pal = list(palette) + [(0, 0, 0)] * (128 - len(palette))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", breite, hoehe, 0xF6, 0, 0)  # global table, 128 entries
    for r, g, b in pal:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for bild in bilder:
        out += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, verzoegerung, 0, 0)
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, breite, hoehe, 0)
        out += b"\x07"  # minimum code size
        codes = bytearray()
        for i, p in enumerate(bild):
            if i % 100 == 0:
                codes.append(128)  # clear
            codes.append(p)
        codes.append(129)  # end of information
        for k in range(0, len(codes), 255):
            teil = codes[k:k + 255]
            out += bytes((len(teil),)) + teil
        out += b"\x00"
    out += b"\x3B"
    with open(pfad, "wb") as f:
        f.write(out)


def scheibe(groesse, schritte, farbe, akzent):
    """A disc that turns: a ring with a bright sector moving round."""
    palette = [(0, 0, 0), farbe, akzent, (230, 230, 230), (40, 40, 40)]
    bilder = []
    m = (groesse - 1) / 2.0
    for s in range(schritte):
        winkel0 = 2 * math.pi * s / schritte
        bild = []
        for y in range(groesse):
            for x in range(groesse):
                dx, dy = x - m, y - m
                r = math.hypot(dx, dy)
                if r > m or r < groesse * 0.08:
                    bild.append(0)
                    continue
                if r < groesse * 0.16:
                    bild.append(4)
                    continue
                w = (math.atan2(dy, dx) - winkel0) % (2 * math.pi)
                if w < 0.7:
                    bild.append(3)
                elif w < 1.2:
                    bild.append(2)
                else:
                    bild.append(1)
        bilder.append(bild)
    return palette, bilder


def kerze(breite, hoehe, schritte):
    """A candle with a flickering flame."""
    palette = [(0, 0, 0), (240, 235, 210), (255, 200, 40), (255, 120, 0), (90, 60, 20)]
    bilder = []
    for s in range(schritte):
        neigung = math.sin(2 * math.pi * s / schritte) * 2.0
        hoch = 1.0 + 0.15 * math.cos(4 * math.pi * s / schritte)
        bild = []
        for y in range(hoehe):
            for x in range(breite):
                p = 0
                if hoehe * 0.45 <= y < hoehe - 2 and abs(x - breite / 2) < breite * 0.18:
                    p = 1
                if hoehe * 0.40 <= y < hoehe * 0.45 and abs(x - breite / 2) < 1:
                    p = 4
                fy = (y - hoehe * 0.28) / (hoehe * 0.13 * hoch)
                fx = (x - breite / 2 - neigung * (1 - fy) / 2) / (breite * 0.12)
                if fx * fx + fy * fy < 1.0 and y < hoehe * 0.40:
                    p = 2 if fx * fx + fy * fy < 0.35 else 3
                bild.append(p)
        bilder.append(bild)
    return palette, bilder


def ton(pfad):
    """Two soft tones, half a second, mono 8 kHz."""
    rate = 8000
    daten = bytearray()
    for i in range(rate // 2):
        t = i / rate
        f = 523.25 if t < 0.25 else 659.25
        huelle = min(1.0, i / 200.0) * min(1.0, (rate // 2 - i) / 400.0)
        wert = int(128 + 60 * huelle * math.sin(2 * math.pi * f * t))
        daten.append(max(0, min(255, wert)))
    with wave.open(pfad, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(daten))


def main():
    p, b = scheibe(64, 12, (30, 60, 160), (120, 170, 255))
    gif(os.path.join(ZIEL, "AVI_153.gif"), 64, 64, p, b, 8)
    p, b = scheibe(48, 12, (160, 120, 20), (255, 220, 90))
    gif(os.path.join(ZIEL, "AVI_245.gif"), 48, 48, p, b, 6)
    p, b = kerze(32, 48, 10)
    gif(os.path.join(ZIEL, "AVI_166.gif"), 32, 48, p, b, 10)
    ton(os.path.join(ZIEL, "WAVE_167.wav"))


if __name__ == "__main__":
    main()
