// The element lists that the database hands out: boxes, DVDs and films, and
// the sub-lists hanging from them. Hand-linked lists; an empty list is null.
// Every list has one owner and is released only by its free function below.
#pragma once
#include <cstdint>

#include "db/datenbank/BaumElement.h"
#include "db/tabellen/Tabelle.h"
#include "db/tabellen/Tabelle1.h"
#include "db/tabellen/Tabelle12.h"
#include "db/tabellen/Tabelle5.h"
#include "db/tabellen/Tabelle8.h"
#include "db/tabellen/Tabelle9.h"

struct DvdElement;
struct FilmElement;
struct PersonenElement;
struct FktElement;

// One catalogue object in a sub-list (extras, genres, languages ...).
struct ObjektElement {
  BaumItem hItem = nullptr;         // not used for a language (see hItem2)
  Datensatz1* pObjekt1 = nullptr;   // the object; in the film editor's person list the function
  BaumItem hItem2 = nullptr;        // item of a language with its audio format
  Datensatz1* pObjekt2 = nullptr;   // the audio format of a language
  Datensatz8* pPerson = nullptr;    // film editor's person list only
  ListenElement* pAlias = nullptr;  // film editor's person list only: Alias rows
  ObjektElement* pPrev = nullptr;
  ObjektElement* pNext = nullptr;
  uint8_t nStatus = 0;  // 0 unchanged, 1 changed, 2 removed, 4 new
  uint16_t Pos = 0;
  int32_t lLinkId = 0;  // the film editor keeps the Film_Person row id here; 0 when loaded
};

// One person of a film with its function and aliases.
struct PersonenElement {
  int32_t lLinkId = 0;  // Film_Person row
  BaumItem hItem = nullptr;
  int32_t lFunktion = 0;
  Datensatz8* pPerson = nullptr;
  ListenElement* pAlias = nullptr;  // copies of Alias rows
  PersonenElement* pPrev = nullptr;
  PersonenElement* pNext = nullptr;
  uint16_t Pos = 0;
};

// One person function of a film.
struct FktElement {
  int32_t lFunktion = 0;
  uint16_t Pos = 0;
  BaumItem hItem = nullptr;  // the function's folder
  uint8_t bBenutzt = 0;      // a person was hung under the folder
  char cpText[129] = {};
  FktElement* pNext = nullptr;
  FktElement* pPrev = nullptr;
};

// One title of a film: 1 main, 2 original, 3 alternative.
struct TitelElement {
  int32_t nTyp = 0;
  char cpTitel[65] = {};
  TitelElement* pPrev = nullptr;
  TitelElement* pNext = nullptr;
};

// Singly linked (number, text) pairs; the text is a heap copy.
struct TextElement {
  int32_t lWert = 0;
  char* pText = nullptr;
  TextElement* pNext = nullptr;
};

// The statistics of a box as the box form shows them.
struct BoxInfo {
  uint8_t bVeraltet = 1;  // must be computed before they are shown
  uint8_t nMaxFsk = 0;
  int32_t lDvds = 0;
  int32_t lFilme = 0;
  int32_t lMitInhalt = 0;
  int32_t lMitKommentar = 0;
};

// A box: its row, then the tree item, statistics and sub-lists.
struct BoxElement : Datensatz12 {
  BaumItem hItem = nullptr;
  BoxInfo info;
  ObjektElement* pExtras = nullptr;  // type 19
  DvdElement* pDvds = nullptr;       // loaded on first use
  BoxElement* pPrev = nullptr;
  BoxElement* pNext = nullptr;
};

struct DvdElement : Datensatz9 {
  BaumItem hItem = nullptr;
  FilmElement* pFilme = nullptr;     // loaded on first use
  ObjektElement* pExtras = nullptr;  // type 4
  DvdElement* pPrev = nullptr;
  DvdElement* pNext = nullptr;
  uint16_t nNummer = 0;  // 1..n within its box; 0 when loaded alone
};

struct FilmElement : Datensatz5 {
  BaumItem hItem = nullptr;
  char cpTitel[65] = {};                  // the main title, empty when there is none
  ObjektElement* pGenre = nullptr;        // 7
  ObjektElement* pBildformate = nullptr;  // 8
  ObjektElement* pUntertitel = nullptr;   // 11
  ObjektElement* pSprachen = nullptr;     // 9, each with its audio format
  PersonenElement* pPersonen = nullptr;
  FktElement* pFunktionen = nullptr;
  FilmElement* pPrev = nullptr;
  FilmElement* pNext = nullptr;
  uint16_t nNummer = 0;  // 1..n within its DVD; 0 when loaded alone
};

// Release. Each walks back to the first element, so any element will do.
void FreeBoxListe(BoxElement* p);
void FreeDvdListe(DvdElement* p);
void FreeFilmListe(FilmElement* p);
void FreeObjektListe(ObjektElement* p);
void FreeObjektListenElement(ObjektElement* p);
void FreePersonenListe(PersonenElement* p);
void FreePersonenListenElement(PersonenElement* p);
void FreeFktListe(FktElement* p);
void FreeTitelListe(TitelElement* p);

// Unlink one element (the head moves on when it was first) and release it.
void delBoxElement(BoxElement* p, BoxElement** ppListe);
void delDvdElement(DvdElement* p, DvdElement** ppListe);
void delFilmElement(FilmElement* p, FilmElement** ppListe);
void delObjektListenElement(ObjektElement* p, ObjektElement** ppListe);
void delPersonenListenElement(PersonenElement* p, PersonenElement** ppListe);
void delFktElement(FktElement* p, FktElement** ppListe);
void delListenElement(ListenElement* p, ListenElement** ppListe);
