// The database object: the one way to the collection's data. It owns the 32
// table objects (no file stays open) and the cache of ten catalogue lists.
#pragma once
#include <cstdint>
#include <string>

#include "db/datenbank/BaumSchnittstelle.h"
#include "db/datenbank/Elemente.h"
#include "db/tabellen/Tabellen.h"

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
constexpr int I_FUNKTION = 17;
constexpr int I_ALIAS = 18;
constexpr int I_BOXEXTRA = 19;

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
  bool getDatenVersion(int32_t* a, int32_t* b, int32_t* c, int32_t* d, char* datum);
  std::string getDatenVersionText();
  bool getSollVersion(int32_t* a, int32_t* b, int32_t* c, int32_t* d, char* datum);
  std::string getSollVersionText();
  bool getObjektTypName(int typ, bool einzahl, char* ziel);
  bool getFunktionName(int32_t id, char* ziel);
  bool getTonformatName(int32_t id, char* ziel);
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

 private:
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
// application object (app/Globale.cpp).
extern Datenbank datenbank;
