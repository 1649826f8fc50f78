// The application object: the service object of the whole program. Folders,
// trace log, registry settings, placements, per-object files and utilities.
// Plain C++ without the toolkit; CQuillorApp adds the toolkit's side.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/LaufwerkInfo.h"
#include "app/Listen.h"
#include "app/Log.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/Placement.h"
#include "platform/RegularFile.h"

struct BoxElement;
struct ObjektElement;
struct DvdElement;
struct FilmElement;
struct FktElement;
struct ListenElement;
class BaumSchnittstelle;
using BaumItem = void*;
class wxWindow;
class wxListCtrl;
namespace plat {
class DiscFiles;
}

// --- small records of the utilities ------------------------------------------
// One line of a tag file.
struct TagZeile {
  int32_t art = 0;
  int32_t id = 0;
  char* text = nullptr;  // malloc'd copy, freed with the list
  TagZeile* pNext = nullptr;
};

// A growable list of texts; often the item data of a list row.
struct StringListe {
  int32_t key = 0;
  int32_t anzahl = 0;
  char** texte = nullptr;  // malloc'd array of malloc'd texts
};

// One colour of a colour file.
struct FarbElement {
  int32_t anzahl = 1;
  char farbe[8] = {};
  FarbElement* pNext = nullptr;
};

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
typedef int BOOL;

class CApplikation {
 public:
  CApplikation();
  virtual ~CApplikation();
  CApplikation(const CApplikation&) = delete;
  CApplikation& operator=(const CApplikation&) = delete;

  // --- start-up and exit ---------------------------------------------------
  // The whole start-up; ends the process when another instance runs.
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Steps up to the instance check; false when another instance runs.
  bool startVorRahmenwerk();
  // Steps after the framework's own initialisation, up to the splash.
  void startNachRahmenwerk();
  virtual void ladeIcons() {}

  int sucheOption(const std::string& name) const;
  std::string getOption(int index) const;
  const std::vector<std::string>& getOptionen() const { return optionen; }
  // The command-line text after the program name, as the options read it.
  void setKommandozeile(const std::string& text) { kommandozeile = text; }
  static std::string kommandozeileAus(int argc, char** argv);
  static std::vector<std::string> splitteKommandozeile(std::string text);
  void wendeOptionenAn();

  std::string getProgrammPfad() const;
  BOOL getVersion(uint32_t& least, uint32_t& most) const;
  BOOL getVersionInfo(std::string& fileVersion, std::string& productVersion, std::string& comments,
                      std::string& legal) const;
  BOOL istGedenktag() const;
  void setBeschaeftigt(bool flag) { beschaeftigt = flag; }
  bool istBeschaeftigt() const { return beschaeftigt; }

  // --- trace log and message files ----------------------------------------
  void setLogDatei(std::string pfad);
  void setMeldungenPfad(const std::string& pfad) { meldungenPfad = pfad; }
  std::string getMeldungenPfad() const { return meldungenPfad; }
  void setMeldungsDatei(const std::string& name) { meldungsDatei = name; }
  std::string getMeldungsDatei() const { return meldungsDatei; }
  std::string getZeit(char trenner) const;
  std::string getDatum(int reihenfolge, char trenner) const;

  // --- registry -------------------------------------------------------------
  void leseDword(const std::string& name, int32_t& wert);
  BOOL schreibeDword(const std::string& name, uint32_t wert);
  BOOL leseString(const std::string& name, std::string& wert);
  BOOL schreibeString(const std::string& name, const std::string& wert);
  BOOL getImportUrl(std::string& url);
  BOOL setImportUrl(const std::string& url);
  BOOL getLastPicPath(std::string& pfad);
  BOOL setLastPicPath(const std::string& pfad);
  BOOL getOptions(int32_t& wert);
  BOOL setOptions(int32_t wert);
  BOOL getOptions2(int32_t& wert);
  BOOL setOptions2(int32_t wert);
  BOOL getFilmTitelSuche(int32_t& wert);
  BOOL setFilmTitelSuche(int32_t wert);
  BOOL getFilter(int32_t& wert);
  BOOL setFilter(int32_t wert);
  BOOL getXMLFilter(int32_t& wert);
  BOOL setXMLFilter(int32_t wert);
  BOOL getMaxFilmeAufklappen(int32_t& wert);
  BOOL setMaxFilmeAufklappen(int32_t wert);
  BOOL ladeFensterPosition(const std::string& name, plat::PlaceableWindow* fenster, int* extra);
  BOOL speichereFensterPosition(const std::string& name, plat::PlaceableWindow* fenster,
                                const int* extra);
  void loescheFensterPosition();
  // The placement text of ten numbers (and the extra); parsing as the loader does:
  // the count of numbers, or -1 when one does not fit 32 bits.
  static std::string formatierePlatzierung(const plat::WindowPlacement& p, const int* extra);
  static int parsePlatzierung(const std::string& text, int32_t zahlen[11]);

  // --- program folders and per-object files --------------------------------
  static int erzeugeVerzeichnis(std::string pfad);
  static void addBackslash(std::string& pfad);
  // The eleven folders below the program folder; created, then back into the
  // program folder, then the database creates its missing tables
  // (app_daten).
  void setVerzeichnisse();
  // The same without the tables.
  void legeVerzeichnisseAn();
  std::string getDatenPfad() const { return datenPfad; }
  void setDatenPfad(std::string pfad) { datenPfad = std::move(pfad); }
  std::string getCoverPfad() const { return coverPfad; }
  void setCoverPfad(std::string pfad) { coverPfad = std::move(pfad); }
  std::string getKommentarPfad() const { return kommentarPfad; }
  void setKommentarPfad(std::string pfad) { kommentarPfad = std::move(pfad); }
  std::string getInhaltPfad() const { return inhaltPfad; }
  void setInhaltPfad(std::string pfad) { inhaltPfad = std::move(pfad); }
  std::string getRestePfad() const { return restePfad; }
  void setRestePfad(std::string pfad) { restePfad = std::move(pfad); }
  std::string getVorlagenPfad() const { return vorlagenPfad; }
  void setVorlagenPfad(std::string pfad) { vorlagenPfad = std::move(pfad); }
  std::string getTagsPfad() const { return tagsPfad; }
  void setTagsPfad(std::string pfad) { tagsPfad = std::move(pfad); }
  std::string getBackupsPfad() const { return backupsPfad; }
  void setBackupsPfad(std::string pfad) { backupsPfad = std::move(pfad); }
  std::string getUpdatesPfad() const { return updatesPfad; }
  void setUpdatesPfad(std::string pfad) { updatesPfad = std::move(pfad); }
  std::string getOclPfad() const { return oclPfad; }
  void setOclPfad(std::string pfad) { oclPfad = std::move(pfad); }
  // A regular file (a folder of that name does not count).
  static BOOL existiertDatei(const std::string& pfad);
  // Whether anything stands at the path (a file, a folder, a FIFO, a link
  // whose target is missing): what a save asks about before it overwrites.
  static BOOL existiertPfad(const std::string& pfad);
  static bool existiertVerzeichnis(const std::string& pfad);

  // Film texts: folder + "<id>.txt". Line ends are stored as CR CR LF; reading
  // also takes CR LF and LF from other editors as one line end. An id of 0 or
  // less touches no file. A file larger than plat::kLimitText or other than a
  // regular file is refused: the text is then empty.
  BOOL existiertText(const std::string& ordner, int32_t id) const;
  std::string getTextDatei(const std::string& ordner, int32_t id) const;
  std::string leseText(const std::string& ordner, int32_t id) const;
  // The same with how the read went; an editor shows nothing of a refused
  // file (plat::refused) and so never writes an empty text over it.
  plat::ReadOutcome leseText(const std::string& ordner, int32_t id, std::string& text) const;
  BOOL schreibeText(const std::string& ordner, int32_t id, const std::string& text) const;
  BOOL loescheText(const std::string& ordner, int32_t id) const;
  BOOL existiertInhalt(int32_t filmId) const { return existiertText(inhaltPfad, filmId); }
  std::string getInhalt(int32_t filmId) const { return leseText(inhaltPfad, filmId); }
  BOOL setInhalt(int32_t filmId, const std::string& text) const {
    return schreibeText(inhaltPfad, filmId, text);
  }
  BOOL loescheInhalt(int32_t filmId) const { return loescheText(inhaltPfad, filmId); }
  BOOL existiertKommentar(int32_t filmId) const { return existiertText(kommentarPfad, filmId); }
  std::string getKommentar(int32_t filmId) const { return leseText(kommentarPfad, filmId); }
  BOOL setKommentar(int32_t filmId, const std::string& text) const {
    return schreibeText(kommentarPfad, filmId, text);
  }
  BOOL loescheKommentar(int32_t filmId) const { return loescheText(kommentarPfad, filmId); }

  // Covers: the first file "name.*" (sorted, any case) in the cover folder,
  // as plat::findFiles finds it at the moment of the call (without reading
  // the whole folder again while it is unchanged); ext receives its
  // extension with the dot.
  BOOL getCoverDatei(int32_t boxId, std::string& pfad, std::string* ext = nullptr) const;
  BOOL sucheCoverDatei(const std::string& name, std::string& pfad,
                       std::string* ext = nullptr) const;

  // Free tags: Tags folder + "<kind>_<id>.txt", one tag per line.
  std::string getTagDatei(int art, int32_t id) const;
  // A tag file larger than plat::kLimitText or other than a regular file is
  // refused: no lines; the outcome says why, and one who writes the tags
  // back must not do so over a refused file.
  TagZeile* leseTagZeilen(int art, int32_t id) const;
  plat::ReadOutcome leseTagZeilen(int art, int32_t id, TagZeile*& zeilen) const;
  static void freeTagZeilen(TagZeile*& liste);
  // The tags as texts (each at most 128 characters) and back; an empty list
  // deletes the file.
  std::vector<std::string> leseTagTexte(int art, int32_t id) const;
  BOOL schreibeTagTexte(int art, int32_t id, const std::vector<std::string>& texte) const;
  // The same over an ObjektElement list whose pObjekt1 records hold the tags.
  // Elements and records are made with new (zeroed), as the database's lists.
  template <class Element = ObjektElement>
  Element* leseTags(int art, int32_t id) const;
  template <class Element>
  BOOL schreibeTags(int art, int32_t id, const Element* liste) const;
  BOOL loescheTags(int art, int32_t id) const;
  // One-line preview: tabs as "^", at most 40 characters and "...".
  static std::string kurzText(const std::string& text);

  // Cover links: Ocl folder + "<kind>_<id>.dat", one line without line end.
  // A file larger than plat::kLimitList or other than a regular file is
  // refused: no link.
  std::string getOclDatei(int art, int32_t id) const;
  BOOL leseOcl(int art, int32_t id, std::string& text) const;
  // The same with how the read went; text is the first line or empty (a
  // file without a line). Whoever writes the link back must not do so over
  // a refused file (plat::refused).
  plat::ReadOutcome leseOclDatei(int art, int32_t id, std::string& text) const;
  BOOL schreibeOcl(int art, int32_t id, const std::string& text) const;

  // --- text utilities --------------------------------------------------------
  // "*" any sequence, "?" one character; texts of any length.
  bool passtMuster(std::string text, std::string muster, bool trimmen) const;
  void setGrossKlein(unsigned char flag) { grossKlein = flag; }
  unsigned char getGrossKlein() const { return grossKlein; }
  static bool gleichesZeichen(char a, char b, unsigned char grossKlein);
  static char kleinbuchstabe(char c);
  static void entschluesseln(char* text);
  static void entschluesseln(std::string& text);

  // --- text conversions ---------------------------------------------------
  static void maskiereUnd(std::string& text);
  static void bereinigeDateiname(std::string& text);
  static std::string ersetzeUmlaute(const std::string& text);
  static void trimme(std::string& text);
  // An empty search text leaves the text as it is.
  static std::string ersetze(const std::string& text, const std::string& suche,
                             const std::string& ersatz);
  static std::string formatiereName(const std::string& vorname, const std::string& name, int modus);
  // Any person record with cpVorname and cpName.
  template <class Person>
  static std::string getPersonenName(const Person* person, int modus) {
    return person ? formatiereName(person->cpVorname, person->cpName, modus) : std::string();
  }
  static std::string getPersonenName(std::nullptr_t, int) { return {}; }
  template <class Person>
  static std::string getNameVorname(const Person* person) {
    return getPersonenName(person, 1);
  }
  template <class Person>
  static void getNameVorname(std::string& text, const Person* person) {
    text = getPersonenName(person, 1);
  }
  static void getObjektTypName(int typ, std::string& text);

  // --- lists of texts and colours -------------------------------------------
  static StringListe* newStringListe();
  static void addString(StringListe* liste, const std::string& text);
  // One column text of a row: an empty text is kept too, so the index of a
  // text stays its column.
  static void addSpalte(StringListe* liste, const std::string& text);
  static std::string getString(const StringListe* liste, int index);
  static void setString(StringListe* liste, int index, const std::string& text);
  static void freeStringListe(StringListe** liste);
  static FarbElement* leseFarbliste(const std::string& pfad);
  static void freeFarbliste(FarbElement** liste);

  // --- packing, Base64, time ------------------------------------------------
  // Block: 32-bit LE length of the data, then the zlib stream. Out blocks come
  // from malloc and belong to the caller; null on failure.
  static bool packe(const void* daten, uint32_t laenge, unsigned char*& block,
                    uint32_t& blockLaenge);
  static bool entpacke(const void* block, uint32_t laenge, unsigned char*& daten,
                       uint32_t& datenLaenge);
  // Largest unpacked length entpacke accepts.
  static constexpr uint32_t ENTPACKT_MAX = 256u * 1024u * 1024u;
  static void base64Gruppe(const unsigned char* ein, char* aus, int anzahl);
  // Base64 of the rest of the file as one line.
  static std::string base64Datei(FILE* datei);
  // The same into a buffer with its terminator; false (and an empty buffer)
  // when the capacity does not hold it.
  static bool base64Datei(FILE* datei, char* puffer, size_t kapazitaet);
  uint32_t stoppuhr(bool neuStarten);
  static std::string msZuZeit(uint32_t ms);

  // --- printing, clipboard, list controls, desktop (toolkit side) -----------
  // Defined in the toolkit's library (ui/app).
  BOOL TextKopieren(wxWindow* fenster, const std::string& text, bool still);
  void druckeText(const char* text, size_t laenge);
  static void selectListItem(wxListCtrl* liste, int zeile);
  static void deselectAll(wxListCtrl* liste);
  static void selectAll(wxListCtrl* liste);
  // On this desktop a link file "<name>.desktop"; a ".lnk" ending is replaced.
  void erzeugeVerknuepfung(wxWindow* besitzer, const std::string& ziel, const std::string& linkName,
                           const std::string& iconDatei, int iconIndex);

  // --- DVD drive (CApplikationLaufwerk.cpp) -----------------------------------
  // The standard drive: a letter "A" to "Z", 0 for none.
  void setLaufwerk(char buchstabe) { laufwerk = buchstabe; }
  char getLaufwerk() const { return laufwerk; }
  // LW_OK, LW_FEHLER_VOLUME (getLaufwerkFehler says why),
  // LW_FALSCHES_DATEISYSTEM (volume data filled) or LW_KEIN_LAUFWERK.
  int getLaufwerkInfo(LaufwerkInfo* info);
  int getLaufwerkFehler() const { return laufwerkFehler; }
  bool scanneLaufwerk(LaufwerkInfo* info);
  // pfad: a folder of the disc relative to its root, ending with "/".
  bool scanneVerzeichnis(const std::string& pfad, uint64_t* summe, LaufwerkInfo* info);
  // The first IFO_KOPF_LAENGE bytes of VIDEO_TS/VIDEO_TS.IFO (names in any case).
  bool leseLaufwerkIfo(unsigned char* puffer);
  int LaufwerkTuer(bool auf);
  // 0 or the error; a letter of 0 is the first drive.
  int mciTuer(bool auf, char buchstabe);
  // 26 flags A to Z; the number of drives.
  int sucheLaufwerke(int* flags);
  static int ersteLaufwerk(const int* flags);
  static std::string getEinheit(int index);
  int pruefeMedium(unsigned ereignis, unsigned long daten);
  static uint32_t getLaufwerkMaske(int index);
  // Bounds of a disc scan: an image or a bind mount may nest without end.
  static constexpr int SCAN_MAX_TIEFE = 64;
  static constexpr int SCAN_MAX_EINTRAEGE = 500000;

 protected:
  // The framework's own initialisation and the splash; the toolkit's
  // application overrides them.
  virtual bool rahmenwerkInit() { return true; }
  virtual void zeigeSplash(int32_t ms) { (void)ms; }
  // A message of the start-up, such as a settings file that cannot be read.
  virtual void zeigeStartMeldung(const std::string& text) { (void)text; }
  virtual void beendeProzess(int code);

 public:
  char laufwerk = 0;
  BoxElement* pBoxListe = nullptr;
  std::string coverPfad = "C:\\Cover\\";
  std::string datenPfad = "C:\\Daten\\";
  std::string kommentarPfad = "C:\\Kommentare\\";
  std::string inhaltPfad = "C:\\Inhalt\\";
  std::string restePfad = "C:\\Reste\\";
  std::string vorlagenPfad = "C:\\Vorlagen\\";
  std::string tagsPfad = "C:\\Tags\\";
  std::string backupsPfad = "C:\\Backups\\";
  std::string updatesPfad = "C:\\Updates\\";
  std::string oclPfad = "C:\\Ocl\\";

 protected:
  std::vector<std::string> optionen;
  std::string kommandozeile;
  unsigned char grossKlein = 1;
  std::atomic<bool> beschaeftigt{false};
  plat::InstanceLock mutex;
  int32_t splashZeit = 2000;
  uint32_t stoppuhrStart = 0;
  int laufwerkFehler = 0;
  plat::DiscFiles* scanQuelle = nullptr;  // only during a scan
  int scanTiefe = 0;
  int scanEintraege = 0;

  // --- cached box list, sorts and tree items (app_daten) --------------------
 public:
  // The cached list may designate any of its elements; walks start from the first.
  BoxElement* ladeBoxListe();
  BoxElement* getBoxListe();
  BoxElement* ladeBoxListeSortiert();
  BoxElement* getBoxListeSortiert();
  void sortGeladeneBoxListe();
  void addBox(BoxElement* box);
  void delBox(BoxElement* box);
  void delDvd(BoxElement* box, DvdElement* dvd);
  void delFilm(DvdElement* dvd, FilmElement* film);
  int getBoxAnzahl();
  BoxElement* findeBox(int32_t id);
  DvdElement* findeDvd(int32_t id);    // loaded DVD lists only
  FilmElement* findeFilm(int32_t id);  // loaded film lists only
  ObjektElement* getBoxExtrasListe(int32_t boxId);
  DvdElement* getDvdListe(int32_t boxId);
  FilmElement* getFilmListe(int32_t dvdId);
  ObjektElement* getObjektListe(int32_t besitzer, int typ);

  // Each sort takes any element and returns the first of the sorted list.
  static BoxElement* sortBoxListe(BoxElement* p);
  static FktElement* sortFktListe(FktElement* p);
  static ListenElement* sortUrObjektListe(ListenElement* p);
  static int zaehleBoxListe(BoxElement* p);
  static int zaehleFktListe(FktElement* p);
  static int zaehleUrObjektListe(ListenElement* p);
  static ListenElement* findeListenElement(int32_t id, ListenElement* p);
  static BaumItem getFktBaumItem(FktElement* p, int32_t fktId);

  static void freeItemDaten(BaumSchnittstelle* baum, BaumItem item);
  static void freeBaumDaten(BaumItem start, BaumSchnittstelle* baum);
  static void freeUnterBaumDaten(BaumItem start, BaumSchnittstelle* baum);
  static bool getKinderFlag(BaumSchnittstelle* baum, BaumItem item);
  static void setKinderFlag(BaumSchnittstelle* baum, BaumItem item, bool flag);
  static void tauscheBaumItems(BaumSchnittstelle* baum, BaumItem a, BaumItem b);

 private:
  // Frees the cached list with the application object, through the function
  // of the library that loaded it.
  struct BoxListeFreigabe {
    BoxElement*& liste;
    void (*freigabe)(BoxElement*&) = nullptr;
    ~BoxListeFreigabe() {
      if (liste && freigabe) freigabe(liste);
      liste = nullptr;
    }
  } boxListeFreigabe{pBoxListe};
  // The count of the cached list, valid while the list's head is the one it
  // was counted from and no box was added or removed since (-1: not counted).
  int boxAnzahl = -1;
  const BoxElement* boxAnzahlKopf = nullptr;
  // The cached list's elements in title order, as the last sort or addBox
  // left them, while the list's head is the one they left (empty: not
  // known). addBox puts a box into its place by them instead of sorting the
  // whole list again; whoever changes a cached box's title sorts the list
  // (sortGeladeneBoxListe), as the box editor does.
  std::vector<BoxElement*> boxOrdnung;
  const BoxElement* boxOrdnungKopf = nullptr;
  void merkeBoxOrdnung();
  // --- end of the cached box list ---------------------------------------------

  // The names of the cover folder as last read, for sucheCoverDatei: used
  // while one stat of the folder shows it unchanged (FolderIndex::current),
  // read again when the folder or coverPfad changed. The worker of the
  // status dialog looks up covers beside the window, hence the lock.
  mutable std::mutex coverIndexSperre;
  mutable std::optional<plat::FolderIndex> coverIndex;
};

// Comparisons of the sorts: two pointers to array slots.
int vergleicheBox(const void* a, const void* b);
int vergleicheFkt(const void* a, const void* b);
// The order of box titles: umlauts expanded, then letters without case.
int vergleicheTitel(std::string_view a, std::string_view b);
// Lower case of the Windows-1252 letters (A-Z, À-Þ but ×, Š Œ Ž Ÿ); every
// other byte stays (plat::foldCase, the fold of every comparison that
// ignores case, the matcher's kleinbuchstabe too).
unsigned char klein1252(unsigned char c);

// --- tag lists over the database's element records ---------------------------
template <class Element>
Element* CApplikation::leseTags(int art, int32_t id) const {
  Element* erster = nullptr;
  Element* letzter = nullptr;
  for (const std::string& tag : leseTagTexte(art, id)) {
    Element* e = new Element();
    e->pObjekt1 = new std::remove_pointer_t<decltype(e->pObjekt1)>();
    std::strncpy(e->pObjekt1->cpText, tag.c_str(), sizeof(e->pObjekt1->cpText) - 1);
    liste::haengeAn(erster, letzter, e);
  }
  return erster;
}

template <class Element>
BOOL CApplikation::schreibeTags(int art, int32_t id, const Element* liste) const {
  std::vector<std::string> texte;
  for (const Element* e = liste; e; e = e->pNext)
    texte.push_back(e->pObjekt1 ? e->pObjekt1->cpText : "");
  return schreibeTagTexte(art, id, texte);
}

// The one application object of the running program (or of a test).
CApplikation* dieApp();

// Name of the single-instance lock.
extern const char* const INSTANZ_NAME;
