// The box export: one box into one box file, and the step of the export of
// all boxes. Plain C++ over the database and the application object; the
// commands and dialogs around it live in the window library.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "db/datenbank/FilterListe.h"
#include "exchange/BoxDatei.h"

struct BoxElement;
struct DvdElement;
struct FilmElement;
struct TextElement;

// What the export of all boxes carries from step to step.
struct BoxExportDaten {
  int32_t lExportiert = 0;
  int32_t lNichtExportiert = 0;
  BoxElement* pBoxen = nullptr;           // still to do, consumed from the front
  TextElement* pUebersprungen = nullptr;  // box id and title of each box not written
  std::string ordner;                     // with its trailing separator
  uint8_t privat = 0;
  int32_t lSchritte = 0;  // the status dialog's step count
};

class BoxExport {
 public:
  enum Fehler { KEIN_FEHLER = 0, COVER_TYP, SCHREIBFEHLER };

  // filter: the active import/export filter or none; the two flags are the
  // options that pack the cover and the body.
  BoxExport(FilterListe* filter, bool packeCover, bool packeBody);

  // Writes the box into ordner + dateiName, or ordner + EAN + ".box" when
  // dateiName is none. The box's extras and DVD lists are loaded when empty
  // and stay with it. False when nothing was written: a cover of another type
  // than bmp, jpg or gif, or a file that could not be written.
  bool exportBox(BoxElement* box, const std::string& ordner, uint8_t privat, const char* dateiName);
  Fehler getFehler() const { return fehler; }

  // The token body of a box (loads what is missing as exportBox does).
  std::string baueBody(BoxElement* box, uint8_t privat);

  // One step of the export of all boxes; false when nothing is left.
  // statusText receives the status dialog's text (called on the worker).
  bool GlobalerBoxExport(BoxExportDaten& daten,
                         const std::function<void(const std::string&)>& statusText);

  // The file name of an EAN, as the file system has it (plat::pathFromText);
  // never leaves its folder.
  static std::string dateiNameVonEan(const std::string& ean);
  // Titles over 25 characters as their first 22 and "...".
  static std::string kurzTitel(const std::string& titel);

  // The header's OS fields (from uname); tests set their own.
  uint32_t osPlattform = 0, osMajor = 0, osMinor = 0, osBuild = 0;

 private:
  std::string name(int filterTyp, int32_t id, const char* katalogName);
  void schreibeDvd(BoxDateiKoerper& k, DvdElement* dvd, uint8_t privat);
  void schreibeFilm(BoxDateiKoerper& k, FilmElement* film, uint8_t privat);
  void schreibeTags(BoxDateiKoerper& k, uint8_t code, int art, int32_t id);

  FilterListe* filter;
  bool packeCover;
  bool packeBody;
  Fehler fehler = KEIN_FEHLER;
};

