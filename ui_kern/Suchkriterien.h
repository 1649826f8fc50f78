// The criteria of the criteria search: per object kind the criteria with
// their operator sets and data fields, the texts of codes, the order of the
// criterion list, and the heap records of one criterion and of a chain.
// Codes from a loaded file are not trusted: a code outside the tables has
// no entry and an empty text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/datenbank/SuchKriterium.h"

struct KriteriumArt {
  int32_t code;
  const char* name;
  bool alleOperatoren;  // all six, else "=" and "!=" only
  int katalogTyp;       // catalogue list of the data field; 0: empty field
  int grenze;           // typing limit of the data field
  bool angeboten;       // offered in the criterion list
  const char* eintrag;  // the one list entry of an empty field, or null
};

namespace suchkriterien {

// The kind's criteria in code order; empty for a kind outside 1..3.
const std::vector<KriteriumArt>& kriterien(int32_t art);
// The criterion of a kind by code; null when there is none.
const KriteriumArt* finde(int32_t art, int32_t code);
// The offered criteria of a kind in the order of the sorted list.
std::vector<const KriteriumArt*> angeboten(int32_t art);
// The operator codes a criterion offers, in code order ("=" only pair for
// text criteria, all six otherwise; none for an unknown criterion).
std::vector<int32_t> operatoren(int32_t art, int32_t code);

// Texts of codes; the empty text outside the ranges.
std::string objektText(int32_t art);  // "Box", "Dvd", "Film"
std::string kriteriumText(int32_t art, int32_t code);
std::string operatorText(int32_t op);
std::string verknuepfungText(int32_t verknuepfung);
// The link list's codes in its order: "UND", "ODER", "<=>".
const std::vector<int32_t>& verknuepfungen();

// The collation of the sorted lists: without regard to case, umlauts with
// their base letter (<0, 0, >0).
int vergleicheSortiert(const std::string& a, const std::string& b);

// The four texts of a row: criterion, operator, data, link.
struct ZeilenTexte {
  std::string kriterium, op, daten, verknuepfung;
};
ZeilenTexte zeilenTexte(const SuchKriterium& k);

// Heap records as the search engine frees them: a zeroed node, its data a
// heap copy. neu gives null when no memory is left.
SuchKriterium* neu(int32_t art, int32_t code, int32_t op, int32_t verknuepfung, const char* daten);
SuchKriterium* kopie(const SuchKriterium& k);          // data copied; partner and next none
void setzeDaten(SuchKriterium& k, const char* daten);  // null frees the text
void frei(SuchKriterium* k);                           // one node with its text
void freiKette(SuchKriterium* k);                      // a chain, node by node
size_t laenge(const SuchKriterium* k);

}  // namespace suchkriterien
