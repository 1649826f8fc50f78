// The film editor's data without its window: the working copies of the five
// sub-lists that the pickers edit, the rating rules, and the OK action that
// writes the film's fields, its main title and the link rows of every
// edited sub-list, and removes that kind's items from the tree.
#pragma once
#include <cstdint>
#include <string>

#include "db/datenbank/BaumSchnittstelle.h"

class Datenbank;
struct FilmElement;
struct ListenElement;
struct ObjektElement;

// Indexes of the five kinds in the changed flags.
enum FilmKopieArt {
  KOPIE_BILDFORMAT,
  KOPIE_GENRE,
  KOPIE_UNTERTITEL,
  KOPIE_SPRACHEN,
  KOPIE_PERSONEN
};

struct FilmKopien {
  // 7, 8, 11: one element per object, owning a Datensatz1 copy; Pos 1..n.
  ListenElement* pGenre = nullptr;
  ListenElement* pBildformate = nullptr;
  ListenElement* pUntertitel = nullptr;
  // 9: pObjekt1 the language, pObjekt2 its audio format; Pos 0..n-1.
  ObjektElement* pSprachen = nullptr;
  // 12: pObjekt1 {function id, function name or "???"}, pPerson the person,
  // pAlias the aliases (at most 127 characters), lLinkId the Film_Person row;
  // Pos 0..n-1 over the persons, the aliases numbered on over all persons.
  ObjektElement* pPersonen = nullptr;
  bool bGeaendert[5] = {};

  FilmKopien() = default;
  FilmKopien(const FilmKopien&) = delete;
  FilmKopien& operator=(const FilmKopien&) = delete;
  ~FilmKopien() { freigeben(); }
  void freigeben();
  bool leer() const;
  // The copy of one kind (7, 8, 11); null for other kinds.
  ListenElement** liste(int typ);
  // Replaces the copy of a kind with a picker's result and marks it changed.
  void ersetze(int typ, ListenElement* neu);
  void ersetze2(int typ, ObjektElement* neu);
};

// The copies of the film's loaded sub-lists, in the order genres, picture
// formats, subtitles, languages, persons.
void kopiereFilmListen(Datenbank& db, const FilmElement& film, FilmKopien& kopien);
ListenElement* ListeKopieren(const ObjektElement* liste);
ObjektElement* Liste2Kopieren(Datenbank& db, const FilmElement& film, int typ);

// --- rating ---------------------------------------------------------------------
constexpr int FSK_UNGEPRUEFT = 99;
// The icon resource of a rating.
int fskIcon(int fsk);
// The next rating of an icon click: 0, 6, 12, 16, 18, 99, 0.
int naechsteFsk(int fsk);
// The combo entry of a rating (0..5), -1 for any other value, and back.
int fskEintrag(int fsk);
int fskVonEintrag(int eintrag);
// The stored rating: the record holds 8 bits, larger numbers become 255.
uint8_t fskSpeicherwert(int64_t fsk);

// --- the OK action ----------------------------------------------------------------
struct FilmFelder {
  std::string titel;  // more than 64 characters are cut
  int64_t fsk = 0;
  std::string laenge;  // kept when not a number
  std::string jahr;
};
// A number of at most 65535 given as digits only; false for anything else.
bool leseZahl16(const std::string& text, uint16_t& wert);

// Writes the fields into the element (the caller stores the Film row), the
// main title row, and for every changed kind its link rows; that kind's
// items leave the tree (baum may be null) and its sub-list is freed so the
// tree loads it anew. The catalogue caches of functions, persons and aliases
// are marked stale when the persons were written. The caller has collapsed
// the film's item.
void speichereFilm(Datenbank& db, FilmElement* film, const FilmFelder& felder,
                   const FilmKopien& kopien, BaumSchnittstelle* baum);
