// The database object: the one way to the collection's data. It owns the 32
// table objects (no file stays open) and the cache of ten catalogue lists.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/datenbank/BaumSchnittstelle.h"
#include "db/datenbank/Elemente.h"
#include "db/tabellen/Tabellen.h"
// record edits, filters, search, stamp tags and watch lists
#include "db/datenbank/FilterListe.h"
#include "db/datenbank/SuchFortschritt.h"
#include "db/datenbank/SuchKriterium.h"
#include "db/datenbank/TrefferElement.h"

// Object type codes; a folder item in the tree carries the negative code.
constexpr int I_BOX = 1;
constexpr int I_VERPACKUNG = 2;
constexpr int I_DVD = 3;
constexpr int I_EXTRA = 4;
constexpr int I_FORMAT = 5;
constexpr int I_FILM = 6;
constexpr int I_GENRE = 7;
constexpr int I_BILDFORMAT = 8;
constexpr int I_SPRACHE = 9;
constexpr int I_TONFORMAT = 10;
constexpr int I_UNTERTITEL = 11;
constexpr int I_PERSON = 12;
// Only as folder codes (negated): the content-text and comment-text pages of
// the film tab control.
constexpr int I_INHALT = 14;
constexpr int I_KOMMENTAR = 15;
constexpr int I_FUNKTION = 17;
constexpr int I_ALIAS = 18;
constexpr int I_BOXEXTRA = 19;

// Kinds of film titles.
constexpr int TITEL_HAUPT = 1;
constexpr int TITEL_ORIGINAL = 2;
constexpr int TITEL_ALTERNATIV = 3;

// Kinds of whole objects (watch lists, hits, per-object files).
constexpr int ART_BOX = 1;
constexpr int ART_DVD = 2;
constexpr int ART_FILM = 3;

class Datenbank {
 public:
  Datenbank();
  virtual ~Datenbank();
  Datenbank(const Datenbank&) = delete;
  Datenbank& operator=(const Datenbank&) = delete;

  // --- creation, version, type names -------------------------------------
  // Creates missing table files, migrates old data, adds the fixed rows.
  void erzeugen();
  void erzeugeTabellen();
  void migriereDaten();
  // The names come back in strings, so no caller's buffer can be too short;
  // on failure the output is left as it was.
  bool getDatenVersion(int32_t* a, int32_t* b, int32_t* c, int32_t* d, std::string* datum);
  std::string getDatenVersionText();
  bool getSollVersion(int32_t* a, int32_t* b, int32_t* c, int32_t* d, std::string* datum);
  std::string getSollVersionText();
  // After getDatenVersion failed: why, as the user's text (the data folder
  // that cannot be written, or the damaged version file); empty when the
  // version can be read.
  std::string getDatenVersionFehler();
  // The table files that cannot be opened, each with its cause (errno), in
  // the order they are created.
  std::vector<std::pair<std::string, int>> getUnlesbareTabellen();
  // The table files that can be opened but are damaged (a length that is
  // not a whole number of slots, id words that do not hold their slot's
  // number) or may only be read, each with the cause as the user's text, in
  // the order they are created. erzeugeTabellen refuses writes to the
  // damaged ones until gibTabellenFrei, which the start calls once the user
  // was told.
  std::vector<std::pair<std::string, std::string>> getTabellenSchaeden();
  void gibTabellenFrei();
  // The user's text of a cause from getUnlesbareTabellen.
  static std::string tabellenGrund(int fehler);
  bool getObjektTypName(int typ, bool einzahl, std::string& ziel);
  bool getFunktionName(int32_t id, std::string& ziel);
  bool getTonformatName(int32_t id, std::string& ziel);
  void FreeUrObjektCache();

  // --- boxes, DVDs and films -----------------------------------------------
  BoxElement* Obj2BoxListe(const Datensatz12& satz);
  DvdElement* Obj2DvdListe(const Datensatz9& satz);
  FilmElement* Obj2FilmListe(const Datensatz5& satz);
  BoxElement* getBox(int32_t id);
  DvdElement* getDvd(int32_t id);
  FilmElement* getFilm(int32_t id);
  BoxElement* getBoxListe();
  DvdElement* getDvdListe(int32_t boxId);
  FilmElement* getFilmListe(int32_t dvdId);
  // The record is the example; the first match is copied back into it.
  bool reloadBox(Datensatz12* satz);
  bool reloadDvd(Datensatz9* satz);
  bool reloadFilm(Datensatz5* satz);
  bool getDvdBox(Datensatz7* satz);
  bool getDvdFilm(Datensatz2* satz);
  int32_t getBoxIdVonDvd(int32_t dvdId);
  int32_t getDvdIdVonFilm(int32_t filmId);
  void getBoxInfo(int32_t boxId, BoxInfo* info);
  void initBoxElement(BoxElement* p);
  void addBoxElement(BoxElement* p, BoxElement** ppListe);
  void addDvdFilmElement(DvdElement* p, DvdElement** ppListe);
  void addDvdFilmElement(FilmElement* p, FilmElement** ppListe);
  BoxElement* lastBoxElement(BoxElement* p);
  BoxElement* firstBoxElement(BoxElement* p);
  DvdElement* lastDvdFilmElement(DvdElement* p);
  DvdElement* firstDvdFilmElement(DvdElement* p);
  FilmElement* lastDvdFilmElement(FilmElement* p);
  FilmElement* firstDvdFilmElement(FilmElement* p);
  void FreeDvdUnterListen(DvdElement* p);
  void FreeFilmUnterListen(FilmElement* p);

  // --- sub-lists -----------------------------------------------------------------
  ObjektElement* getObjektListe(int32_t besitzer, int typ);
  ObjektElement* subObjekt10(int32_t besitzer, Tabelle1& katalog, Tabelle10& link);
  ObjektElement* subObjekt2(int32_t besitzer, Tabelle1& katalog, Tabelle2& link);
  ObjektElement* getSprachenFormatListe(int32_t filmId);
  ObjektElement* getBoxExtrasListe(int32_t boxId);
  PersonenElement* getPersonenListe(int32_t filmId);
  FktElement* getFktListe(int32_t filmId);
  TitelElement* getFilmTitel(int32_t filmId, int typ);
  ListenElement* findUrObjekt(int32_t id, int typ);
  void addObjektElement(ObjektElement* p, ObjektElement** ppListe);
  void addPersonenElement(PersonenElement* p, PersonenElement** ppListe);
  void addFktElement(FktElement* p, FktElement** ppListe);
  void addTitelElement(TitelElement* p, TitelElement** ppListe);
  void addListenElement(ListenElement* p, ListenElement** ppListe);
  bool addTextElement(int32_t wert, const char* text, TextElement** ppListe);
  void FreeTextListe(TextElement** ppListe);
  ObjektElement* lastObjektElement(ObjektElement* p);
  ObjektElement* firstObjektElement(ObjektElement* p);
  PersonenElement* lastPersonenElement(PersonenElement* p);
  PersonenElement* firstPersonenElement(PersonenElement* p);
  FktElement* lastFktElement(FktElement* p);
  FktElement* firstFktElement(FktElement* p);
  TitelElement* lastTitelElement(TitelElement* p);
  TitelElement* firstTitelElement(TitelElement* p);
  ListenElement* lastListenElement(ListenElement* p);
  ListenElement* firstListenElement(ListenElement* p);

  // --- catalogue cache and catalogue lists ------------------------------------
  void getAnzahl(int* boxen, int* dvds, int* filme);
  int getDvdAnzahl(BoxElement* box);
  int getFilmAnzahl(DvdElement* dvd);
  // Cached lists stay the database's; callers never free them.
  ListenElement* getUrObjektListe(int typ);
  ListenElement* getUrPersonListe();
  ListenElement* getUrVerpackungListe();
  ListenElement* getUrFunktionListe();
  ListenElement* getUrFormateListe();
  ListenElement* getUrGenreListe();
  ListenElement* getUrSprachenListe();
  ListenElement* getUrExtrasListe();
  ListenElement* getUrBildformateListe();
  ListenElement* getUrTonformateListe();
  ListenElement* getUrAliasListe();
  void resetUrObjektListe(int typ);
  // Lookups through the tables' text indexes, whatever the collection's
  // size: the first catalogue object of the type (slot order) whose name
  // equals name ignoring case, the first person of the same name, first
  // name (both ignoring case) and instance, 0 when none; the first box whose
  // EAN is exactly ean, copied into gefunden.
  int32_t findeKatalogObjekt(int typ, const char* name);
  int32_t findePerson(const Datensatz8& person);
  bool findeBoxMitEan(const char* ean, Datensatz12& gefunden);
  std::string getVerpackungName(int32_t id);
  std::string getFormatName(int32_t id);
  void FreeUrListe(ListenElement* p);
  void saveObjektListe(ListenElement* liste, int typ);
  Tabelle1* getTabelle(int typ);
  Tabelle2* getTabelleBoxExtras();
  Tabelle2* getTabelleDvdExtras();
  Tabelle2* getTabelleFilmAlias();
  Tabelle3* getTabelleFilmPerson();
  Tabelle6* getTabelleFilmSprachen();
  Tabelle8* getTabellePerson();
  Tabelle4* getTabelleTitel();
  Tabelle12* getTabelleBox();
  Tabelle11* getTabelleTagStempel();
  Tabelle10* getFilmObjektTabelle(int typ);
  void delObjektReferenzen(int typ, int32_t id);
  int32_t insertTitel(int32_t filmId, uint8_t typ, uint16_t pos, const char* text);
  int zaehleListe(ListenElement* p);
  bool normalisierePositionen(int n, int32_t* positionen);
  void aktualisiereBaum(BaumSchnittstelle* baum, BaumItem erstes, int schluessel, int modus,
                        ListenElement* liste);
  FktElement* findFktElement(int32_t fktId, FktElement* liste);
  ListenElement* getFilmPerson(int32_t personId, int32_t fktId);
  ListenElement* copyAliasListe(ListenElement* p);
  ListenElement* getFilmAlias(Datensatz2 beispiel);
  BoxElement* getBoxVonDvdItem(DvdElement* dvd, BaumSchnittstelle* baum);
  DvdElement* getDvdVonFilmItem(FilmElement* film, BaumSchnittstelle* baum);
  BoxElement* getBoxVonFilmItem(FilmElement* film, BaumSchnittstelle* baum);

  // --- filters ------------------------------------------------------------------
  bool delFilterReferenzen(int filterTyp, int32_t intern);

  // === record edits, filters, search, stamp tags and watch lists ============
  // --- boxes, DVDs and films: records and link rows -----------------------------
  // New empty records; the caller fills them through the update.
  int32_t insertBox();
  int32_t insertDvd();
  int32_t insertFilm();
  bool updateBox(Datensatz12 satz);
  bool updateDvd(Datensatz9 satz);
  bool updateFilm(Datensatz5 satz);
  void delBox(int32_t id);  // the row only
  void delDvd(int32_t id);
  void delFilm(int32_t id);
  int32_t insertDvdBox(int32_t boxId, int32_t dvdId, uint16_t pos);
  bool updateDvdBox(Datensatz7 satz);
  int32_t insertDvdFilm(int32_t dvdId, int32_t filmId, uint16_t pos);
  bool updateDvdFilm(Datensatz2 satz);
  void delFilmTitel(int32_t filmId, uint8_t typ);
  // Deletes the film's link rows of one kind (12: persons with their aliases)
  // before the caller writes the new ones; loescheFilmObjekte is the same.
  void speichereFilmObjekte(int typ, int32_t filmId);
  void loescheFilmObjekte(int typ, int32_t filmId);
  void delBoxExtras(int32_t boxId);
  int32_t insertBoxExtras(Datensatz2 satz);
  void delDvdExtras(int32_t dvdId);
  int32_t insertDvdExtras(Datensatz2 satz);
  int32_t insertFilmGenre(Datensatz10 satz);
  int32_t insertFilmBildformat(Datensatz10 satz);
  int32_t insertFilmUntertitel(Datensatz10 satz);
  int32_t insertFilmFkt(Datensatz10 satz);
  int32_t insertFilmSprachen(Datensatz6 satz);
  int32_t insertFilmPerson(Datensatz3 satz);
  int32_t insertFilmAlias(Datensatz2 satz);
  // The object with everything below it and its per-object files.
  void delBoxRekursiv(int32_t boxId);
  void delDvdRekursiv(int32_t dvdId);
  void delFilmRekursiv(int32_t filmId);
  // Accessors of the validation run and the renumbering.
  ListenElement* getAlleBoxSaetze();
  void FreeBoxSaetze(ListenElement* p);
  ListenElement* getDvdBoxSaetze(Datensatz7 beispiel);
  void FreeDvdBoxSaetze(ListenElement* p);
  bool schreibeDvdBoxSatz(Datensatz7 satz);
  ListenElement* getDvdFilmSaetze(Datensatz2 beispiel);
  void FreeDvdFilmSaetze(ListenElement* p);
  bool schreibeDvdFilmSatz(Datensatz2 satz);
  ListenElement* getAlleFilmAliasSaetze();
  ListenElement* getFilmAliasSaetze(Datensatz2 beispiel);
  void FreeFilmAliasSaetze(ListenElement* p);
  void delFilmAliasSatz(int32_t id, bool bReinit);
  void initFilmAlias();
  ListenElement* getAlleAliasSaetze();
  void FreeAliasSaetze(ListenElement* p);
  void delAliasSatz(int32_t id, bool bReinit);
  void initAlias();

  // --- filter lists ---------------------------------------------------------------
  FilterListe* getFilter(int32_t id);
  FilterListe* getFilterListe();  // all or nothing
  FilterListe* FreeFilterListe(FilterListe* p);
  void FreeFilterTypen(FilterTyp* p);
  void FreeFilterObjekte(FilterObjekt* p);
  FilterListe* newFilterListe(int32_t id, const char* name);
  FilterTyp* newFilterTyp(int typ);
  FilterObjekt* newFilterObjekt(int32_t intern, const char* text);
  void addFilterListe(FilterListe* p, FilterListe** ppListe);
  void addFilterTyp(FilterTyp* p, FilterTyp** ppListe);
  void addFilterObjekt(FilterObjekt* p, FilterObjekt** ppListe);
  FilterTyp* findFilterTyp(int typ, FilterTyp* liste);
  FilterObjekt* findFilterObjekt(int32_t intern, FilterObjekt* liste);
  void getFilterTypName(int typ, std::string& text);
  Tabelle1* getFilterTabelle(int typ, int32_t id, std::string& text);
  int32_t insertFilterName(const std::string& name);
  void updateFilterName(int32_t id, const std::string& name);
  bool delFilter(int32_t id);
  bool speichereFilterEintrag(Datensatz13* eintrag);
  bool kopiereFilter(int32_t quelle, int32_t ziel);
  bool pruefeFilter(FilterListe* filter, int typ, int32_t intern, std::string& text);

  // --- the criteria search --------------------------------------------------------
  // Normalises the chain in place; returns its last criterion.
  SuchKriterium* pruefeKriterien(SuchKriterium* erstes);
  // filmTitelSuche: the title types a film-title criterion looks at
  // (bits 1 main, 2 original, 4 alternative).
  TrefferElement* suche(SuchKriterium* kriterien, SuchFortschritt* fortschritt,
                        int32_t filmTitelSuche);
  void ladeTreffer(TrefferElement* liste, SuchFortschritt* fortschritt);
  void FreeTrefferListe(TrefferElement* p);
  TrefferElement* newTrefferElement();
  void addTrefferElement(TrefferElement* p, TrefferElement** ppListe);
  int zaehleTrefferListe(TrefferElement* p);

  // --- stamp tags and watch lists -----------------------------------------------------
  ListenElement* getStempelTagListe();
  void FreeStempelTagListe(ListenElement* p);
  int32_t insertStempelTag(Datensatz11 satz);
  bool updateStempelTag(Datensatz11 satz);
  void delStempelTag(int32_t id);
  ListenElement* getVormerkNamenListe();
  void FreeVormerkNamenListe(ListenElement* p);
  ListenElement* sucheVormerkName(Datensatz1 beispiel);
  int32_t insertVormerkName(Datensatz1 satz);
  bool updateVormerkName(Datensatz1 satz);
  void delVormerkName(int32_t id);
  ListenElement* getAlleVormerkEintraege();
  ListenElement* getVormerkEintraege(Datensatz15 beispiel);
  void FreeVormerkListe(ListenElement* p);
  int32_t speichereVormerkEintrag(Datensatz15 eintrag);  // Pos = count + 1
  void delVormerkEintrag(int32_t id, bool bReinit);
  ListenElement* findListenElement(int32_t id, ListenElement* liste);
  std::string getBoxEanVonObjekt(int32_t id, int art);
  int32_t findeObjektId(int art, const std::string& ean, const std::string& titel);

 private:
  struct Kaskade;
  void loescheFilmPersonen(int32_t filmId);
  void loescheFilme(Kaskade& k, const std::vector<int32_t>& filme);
  void loescheDvds(Kaskade& k, const std::vector<int32_t>& dvds);
  void loescheBox(Kaskade& k, int32_t boxId);
  void beende(Kaskade& k);
  struct SuchDaten;
  struct SuchLauf;
  struct FilmPruefung;
  void pruefeBox(SuchLauf& l, const SuchKriterium* kriterien, const Datensatz12& box);
  void pruefeDvd(SuchLauf& l, const SuchKriterium* kriterien, const Datensatz9& dvd);
  void pruefeFilm(SuchLauf& l, const SuchKriterium* kriterien, const Datensatz5& film);

 public:
  // === end of record edits, filters, search, stamp tags and watch lists ======

  // Returns every table object and the catalogue cache to their state at
  // construction: the free-slot lists of a data folder belong to that
  // folder. The program keeps one data folder for its whole run; tests give
  // each case a new one.
  void vergissTabellenZustand();

 private:
  // The tables that have a file, in the order they are created.
  std::array<Tabelle*, 31> dateiTabellen();
  int64_t versionDateiLaenge();  // -1 when the file cannot be opened
  // One slot of the catalogue cache.
  struct Slot {
    bool* veraltet;
    ListenElement** liste;
    Tabelle* tabelle;
  };
  bool slot(int typ, Slot& s);
  ListenElement* ladeSlot(const Slot& s);
  void aktualisiereItem(BaumSchnittstelle* baum, BaumItem item, BaumElement* daten, int schluessel,
                        int modus, ListenElement* liste, bool& entfernen);
  void loescheUnterItems(BaumSchnittstelle* baum, BaumItem item);
  void holeHaupttitel(FilmElement* film);

  // Stale flags of the cache, then the cached lists.
  bool bVerpackungVeraltet = true;
  bool bFunktionVeraltet = true;
  bool bFormateVeraltet = true;
  bool bTonformateVeraltet = true;
  bool bBildformateVeraltet = true;
  bool bExtrasVeraltet = true;
  bool bSprachenVeraltet = true;
  bool bGenreVeraltet = true;
  bool bPersonVeraltet = true;
  bool bAliasVeraltet = true;
  ListenElement* pTonformate = nullptr;
  ListenElement* pBildformate = nullptr;
  ListenElement* pExtras = nullptr;
  ListenElement* pSprachen = nullptr;
  ListenElement* pGenre = nullptr;
  ListenElement* pFormate = nullptr;
  ListenElement* pFunktion = nullptr;
  ListenElement* pVerpackung = nullptr;
  ListenElement* pPerson = nullptr;
  ListenElement* pAlias = nullptr;

  // The tables, in the order of construction (destroyed in reverse).
  TabelleVormerkName tVormerkName;
  TabelleVormerk tVormerk;
  TabelleVormerk2 tVormerk2;
  TabelleTagStempel tTagStempel;
  TabelleFilterName tFilterName;
  TabelleFilter tFilter;
  TabelleBox_Extras tBoxExtras;
  TabelleVerpackung tVerpackung;
  TabelleTonformate tTonformate;
  TabelleTitel tTitel;
  TabelleSprachen tSprachen;
  TabellePerson tPerson;
  TabelleGenre tGenre;
  TabelleFunktion tFunktion;
  TabelleFormate tFormate;
  TabelleFilm_Fkt tFilmFkt;
  TabelleFilm_Untertitel tFilmUntertitel;
  TabelleFilm_Sprachen tFilmSprachen;
  TabelleFilm_Person tFilmPerson;
  TabelleFilm_Genre tFilmGenre;
  TabelleFilm_Bildformat tFilmBildformat;
  TabelleFilm tFilm;
  TabelleFilm_Alias tFilmAlias;
  TabelleExtras tExtras;
  TabelleDVD_Film tDvdFilm;
  TabelleDVD_Extras tDvdExtras;
  TabelleDVD tDvd;
  TabelleDVD_Box tDvdBox;
  TabelleBox tBox;
  TabelleBildformate tBildformate;
  TabelleAlias tAlias;
  TabelleDatenVersion tDatenVersion;
};

// The one instance, built during static initialisation before the
// application object.
extern Datenbank datenbank;

// Hands the table engine the data folder and the pattern comparison of the
// current application object; every database does so when it is built.
void verbindeTabellenMitApp();
