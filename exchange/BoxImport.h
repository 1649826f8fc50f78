// The box import: a box file becomes a new box with its DVDs and films. The
// body is parsed whole first, then every catalogue name is resolved, and only
// then is anything created. Plain C++; what needs a person or the tree goes
// through ImportOberflaeche, which the main window implements.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Optionen.h"
#include "db/datenbank/Elemente.h"
#include "exchange/BoxDatei.h"

// Results of the confirmation dialogs.
constexpr int IMPORT_DLG_OK = 1;
constexpr int IMPORT_DLG_ABBRUCH = 2;  // "Beenden", Escape, close box
constexpr int IMPORT_DLG_NICHT = 5;

// Answers of questions.
constexpr int IMPORT_JA = 6;
constexpr int IMPORT_NEIN = 7;

class ImportOberflaeche {
 public:
  virtual ~ImportOberflaeche() = default;
  // Message styles: 0 exclamation with OK, 1 question with Yes/No.
  virtual int meldung(const std::string& text, const std::string& titel, int art) {
    (void)text, (void)titel, (void)art;
    return IMPORT_JA;
  }
  // The confirmation dialogs; name and person may be changed by the user.
  virtual int neuesObjekt(int typ, std::string& name, ListenElement* liste, bool& alleOk) {
    (void)typ, (void)name, (void)liste;
    alleOk = false;
    return IMPORT_DLG_OK;
  }
  virtual int neuePerson(Datensatz8& person, ListenElement* liste, bool& alleOk) {
    (void)person, (void)liste;
    alleOk = false;
    return IMPORT_DLG_OK;
  }
  // The tree: a new box (already in the cached box list), DVD or film; the
  // element's hItem is set here. vorDvd/vorFilm make sure the children of the
  // box/DVD are in the tree before one is added.
  virtual void boxEingefuegt(BoxElement* box) { (void)box; }
  virtual void vorDvd(BoxElement* box) { (void)box; }
  virtual void dvdEingefuegt(BoxElement* box, DvdElement* dvd) { (void)box, (void)dvd; }
  virtual void vorFilm(DvdElement* dvd) { (void)dvd; }
  virtual void filmEingefuegt(DvdElement* dvd, FilmElement* film) { (void)dvd, (void)film; }
  // The box's extras changed: rebuild its extras folder.
  virtual void boxExtrasNeu(BoxElement* box) { (void)box; }
  virtual void checkTagsMenu(int art, int32_t id) { (void)art, (void)id; }
  // A file the import could not take (teilweise: a cut file whose part before
  // the cut was taken); grund completes "Die Datei ..." (see BoxImport).
  // Shown at once unless the caller collects them.
  virtual void dateiHinweis(const std::string& pfad, const std::string& grund, bool teilweise);
  virtual void showBox(BoxElement* box) { (void)box; }
};

// One entry of a film's numbered name lists.
struct ImportName {
  int32_t nummer = 0;
  int32_t id = 0;  // resolved catalogue id; 0 when none
  std::string text;
};

struct ImportFilm {
  Datensatz5 satz;
  std::vector<std::pair<int, std::string>> titel;  // type, text (64)
  std::vector<Datensatz1> bildformate, genres, untertitel;
  std::vector<ImportName> sprachen, tonformate, funktionen, personen, alias;
  std::vector<std::pair<int32_t, int32_t>> sprachPaare, personPaare;
  std::string inhalt, kommentar;
  std::vector<std::string> tags;
};

struct ImportDvd {
  Datensatz9 satz;
  Datensatz1 format;
  std::vector<Datensatz1> extras;
  std::vector<std::string> tags;
  int32_t anzahlFilme = 0;
  std::vector<ImportFilm> filme;
};

struct ImportBox {
  Datensatz12 satz;
  Datensatz1 verpackung;
  std::vector<Datensatz1> extras;
  std::vector<std::string> tags;
  int32_t anzahlDvds = 0;
  std::vector<ImportDvd> dvds;
};

// Parses the loaded body until the end token or its end (a body without the
// end token ends with its last byte); a token running past the end stops it
// there, and what stood before is taken (datei.istAbgeschnitten() tells).
// False when the body brings more entries than any box has: then nothing of
// it is taken.
bool parseBoxKoerper(BoxDatei& datei, ImportBox& box);

// The person record of a person text "name TAB first name TAB instance";
// false when the text lacks either TAB.
bool parsePerson(const std::string& text, Datensatz8& person);

class BoxImport {
 public:
  // The option records are the main window's: bytes 7 and 9 change for one
  // box and are restored.
  BoxImport(Optionen& optionen, Optionen2& optionen2, ImportOberflaeche& oberflaeche);

  // -1 when the box was refused as a duplicate or declined, else 0.
  int ImportiereBox(const std::string& pfad);
  // The box created by the last import, or none. It belongs to the cached
  // box list.
  BoxElement* getNeueBox() const { return neueBox; }

  bool importiereObjekte(ImportBox& box);
  bool importObj1(int typ, Datensatz1& satz);
  bool importObj8(Datensatz8& person);

  BoxElement* NeueBox(const Datensatz12& satz);
  DvdElement* NeueDvd(const Datensatz9& satz, BoxElement* box);
  FilmElement* NeuerFilm(const Datensatz5& satz, DvdElement* dvd, const std::string& titel);

  // The stamp tags of a new object (kind 1, 2, 3) as its tag file.
  static bool setAutoStempelTags(int art, int32_t id, ListenElement* stempel);
  // The name of the import's message file for an EAN, as the file system has
  // it; never leaves its folder.
  static std::string meldungsDateiName(const std::string& ean);
  // A stored box with exactly this EAN, or none (its EAN and title).
  static bool findeBoxMitEan(const std::string& ean, Datensatz12& gefunden);

  BoxDatei& getDatei() { return datei; }

  // Why the loaded file gives no box, as the end of "Die Datei "..." ": the
  // load's failure, a length past the body's end, or no complete box.
  static std::string ablehnungsGrund(const BoxDatei& datei);
  // The message for one file the import could not take, or took in part.
  static std::string hinweisText(const std::string& pfad, const std::string& grund,
                                 bool teilweise);
  // One line of the list of several files: "\"path\" reason."
  static std::string hinweisZeile(const std::string& pfad, const std::string& grund,
                                  bool teilweise);

 private:
  void erzeugeBox(ImportBox& box);
  void erzeugeFilm(ImportFilm& f, DvdElement* dvd);

  Optionen& optionen;
  Optionen2& optionen2;
  ImportOberflaeche& ui;
  BoxDatei datei;
  BoxElement* neueBox = nullptr;
  ListenElement* stempel = nullptr;
};
