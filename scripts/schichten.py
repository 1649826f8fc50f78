#!/usr/bin/env python3
"""Lists every #include of the sources that reaches a higher layer than its own.

The layers are the libraries of the README's developer part. Header-only
includes leave no undefined symbol, so `nm -u` cannot show them; this can.
Prints one line per include that reaches upwards and exits 1 when there is one.
Run: python3 scripts/schichten.py [REPOSITORY]
"""
import os
import re
import sys

# folder prefix, layer (higher calls lower); the longest prefix decides
SCHICHTEN = [
    ("res/", 0),
    ("platform/", 1),
    ("platform/wx/", 2),
    ("app/", 2),
    ("db/tabellen/", 3),
    ("db/datenbank/", 4),
    ("app_daten/", 5),
    ("exchange/", 6),
    ("ui_kern/", 7),
    ("ui/", 8),
    ("programm/", 9),
]
ORDNER = ["res", "platform", "app", "db", "app_daten", "exchange", "ui_kern", "ui", "programm"]
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def schicht(pfad):
    treffer = [(len(p), s) for p, s in SCHICHTEN if pfad.startswith(p)]
    return max(treffer)[1] if treffer else None


def erlaubt(von, nach):
    a, b = schicht(von), schicht(nach)
    if a is None or b is None:
        return True
    # the toolkit's platform part sits beside the plain layers: it needs only the
    # platform and the resources, and only the windows use it
    if von.startswith("platform/wx/"):
        return nach.startswith(("platform/", "res/"))
    if nach.startswith("platform/wx/"):
        return a >= 8
    return b <= a


def main():
    wurzel = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    fehler = []
    for ordner in ORDNER:
        for verz, _, dateien in os.walk(os.path.join(wurzel, ordner)):
            for name in sorted(dateien):
                if not name.endswith((".h", ".cpp")):
                    continue
                datei = os.path.join(verz, name)
                von = os.path.relpath(datei, wurzel)
                with open(datei, encoding="utf-8", errors="replace") as f:
                    for nr, zeile in enumerate(f, 1):
                        m = INCLUDE.match(zeile)
                        if m and not erlaubt(von, m.group(1)):
                            fehler.append(f"{von}:{nr}: {m.group(1)}")
    print("\n".join(fehler))
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
