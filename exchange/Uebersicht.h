// The HTML overview: a template from the templates folder run through the
// template engine into a page, with a loop file written once per object and
// the pictures copied into the folder "_<page>" beside the page. The main
// window runs it over all boxes, the watch-list content over its selected
// rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/UebersichtDaten.h"

class Datenbank;

namespace uebersicht {

// One object of the loop: the box that holds it (-1 none), its title and
// original title.
struct Objekt {
  int32_t boxId = -1;
  std::string titel;
  std::string origTitel;
};

struct Lauf {
  UebersichtDaten daten;        // program texts, as typed
  std::string vorlagenOrdner;  // a path, with "/"
  std::string coverOrdner;     // a path, with "/"
  // The page and the background picture as chosen in the file chooser when
  // the texts in daten are what the chooser's paths show (they may have no
  // Windows-1252 form); empty: the paths of the texts (plat::pathFromText).
  std::string zielPfad, hintergrundPfad;
  int32_t boxAnzahl = 0, dvdAnzahl = 0, filmAnzahl = 0;
  std::vector<Objekt> objekte;
  // The watch-list overview loads the first colour file the template names;
  // the overview of all boxes writes the name to the page.
  bool farbDateiLaden = false;
};

struct Ergebnis {
  bool ok = false;      // the page was written
  std::string seite;    // its path (the file system's bytes)
  std::string meldung;  // otherwise the message (caption FEHLER_TITEL)
};

constexpr const char* FEHLER_TITEL = "Fehler beim Erzeugen der Übersicht";

Ergebnis erzeuge(const Lauf& lauf);

// A name the template gives for a loop or colour file: a plain file name in
// the templates folder, nothing with a folder in it.
bool istEinfacherName(const std::string& name);

// The loop object of a watch-list entry (kind 1 box, 2 DVD, 3 film).
Objekt objektDaten(Datenbank& db, int art, int32_t id);

}  // namespace uebersicht
