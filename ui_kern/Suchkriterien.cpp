// The criteria tables of the criteria search.
#include "ui_kern/Suchkriterien.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace suchkriterien {

namespace {

// code, name, all operators, catalogue type, limit, offered, list entry
const std::vector<KriteriumArt> BOX = {
    {1, "Bezeichnung", false, 0, 64, true, nullptr},
    {2, "EAN", false, 0, 16, true, nullptr},
    {3, "Verpackung", false, 2, 128, true, nullptr},
    {4, "Extras", false, 4, 128, true, nullptr},
};
// Codes start at 1 again for each kind, so a code means something only together with its kind: 2
// is the EAN of a box but the year of a DVD. The two byte criteria are not offered in the list,
// yet finde still returns them, so a criterion with code 6 or 7 keeps its text and operators.
const std::vector<KriteriumArt> DVD = {
    {1, "Bezeichnung", false, 0, 64, true, nullptr},
    {2, "Jahr", true, 0, 4, true, nullptr},
    {3, "Regionalcode", true, 0, 1, true, nullptr},
    {4, "Format", false, 5, 128, true, nullptr},
    {5, "Seriennummer", true, 0, 16, true, nullptr},
    {6, "Bytes (Low)", true, 0, 12, false, nullptr},
    {7, "Bytes (High)", true, 0, 12, false, nullptr},
    {8, "Extras", false, 4, 128, true, nullptr},
};
// Rows stand in code order; the order shown to the user is made in angeboten. Language and
// subtitle share catalogue type 9.
const std::vector<KriteriumArt> FILM = {
    {1, "Titel", false, 0, 64, true, nullptr},
    {2, "FSK", true, 0, 2, true, "99"},
    {3, "Länge", true, 0, 4, true, nullptr},
    {4, "Jahr", true, 0, 4, true, nullptr},
    {5, "Bildformat", false, 8, 128, true, nullptr},
    {6, "Genre", false, 7, 128, true, nullptr},
    {7, "Sprache", false, 9, 128, true, nullptr},
    {8, "Tonformat", false, 10, 128, true, nullptr},
    {9, "Untertitel", false, 9, 128, true, nullptr},
    {10, "Person", false, 0, 128, true, nullptr},
    {11, "Funktion", false, 17, 128, true, nullptr},
    {12, "Inhalt", false, 0, 64, true, nullptr},
    {13, "Kommentar", false, 0, 64, true, nullptr},
    {14, "Alias", false, 0, 128, true, nullptr},
};
// Gives kriterien something lasting to refer to for an unknown kind.
const std::vector<KriteriumArt> KEINE;

// One byte of the collation key; ß gives two.
void schluessel(unsigned char c, std::string& k) {
  // Upper and lower case of an umlaut give the same key letter. Other bytes above 0x7F stay
  // unchanged and so sort after "z".
  switch (c) {
    case 0xC4:
    case 0xE4: k += 'a'; return;  // Ä ä
    case 0xD6:
    case 0xF6: k += 'o'; return;  // Ö ö
    case 0xDC:
    case 0xFC: k += 'u'; return;   // Ü ü
    case 0xDF: k += "ss"; return;  // ß
    default: break;
  }
  // Only ASCII capitals are shifted to lower case, for example 'A' 65 to 97.
  k += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

std::string schluessel(const std::string& s) {
  std::string k;
  // Where char is signed, 0xC4 would arrive as a negative number and miss its case; the cast
  // prevents that.
  for (char c : s) schluessel(static_cast<unsigned char>(c), k);
  return k;
}

}  // namespace

// The tables live as long as the program and never change, so references and pointers into them
// stay valid and belong to no caller.
const std::vector<KriteriumArt>& kriterien(int32_t art) {
  switch (art) {
    case SK_BOX: return BOX;
    case SK_DVD: return DVD;
    case SK_FILM: return FILM;
    default: return KEINE;
  }
}

const KriteriumArt* finde(int32_t art, int32_t code) {
  for (const KriteriumArt& k : kriterien(art))
    if (k.code == code) return &k;
  return nullptr;
}

int vergleicheSortiert(const std::string& a, const std::string& b) {
  // The key decides first; texts with equal keys, such as "Film" and "film", are then ordered by
  // their bytes. The result is therefore 0 only for identical texts, and the order is fixed.
  int r = schluessel(a).compare(schluessel(b));
  if (r == 0) r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::vector<const KriteriumArt*> angeboten(int32_t art) {
  std::vector<const KriteriumArt*> v;
  for (const KriteriumArt& k : kriterien(art))
    if (k.angeboten) v.push_back(&k);
  // Sorts pointers, not the table. For films Alias (code 14) comes first, then Bildformat (5) and
  // FSK (2).
  std::stable_sort(v.begin(), v.end(), [](const KriteriumArt* a, const KriteriumArt* b) {
    return vergleicheSortiert(a->name, b->name) < 0;
  });
  return v;
}

std::vector<int32_t> operatoren(int32_t art, int32_t code) {
  const KriteriumArt* k = finde(art, code);
  if (!k) return {};
  // These numbers are the codes operatorText turns into signs, so the two must change together.
  if (k->alleOperatoren) return {1, 2, 3, 4, 5, 6};
  return {1, 2};
}

std::string objektText(int32_t art) {
  switch (art) {
    case SK_BOX: return "Box";
    case SK_DVD: return "Dvd";
    case SK_FILM: return "Film";
    default: return "";
  }
}

std::string kriteriumText(int32_t art, int32_t code) {
  const KriteriumArt* k = finde(art, code);
  return k ? k->name : "";
}

std::string operatorText(int32_t op) {
  static const char* const texte[] = {"=", "!=", ">", ">=", "<", "<="};
  // Codes start at 1, the array at 0: code 3 reads texte[2], ">". The range check comes first
  // because a code may come from a file.
  return op >= 1 && op <= 6 ? texte[op - 1] : "";
}

std::string verknuepfungText(int32_t verknuepfung) {
  switch (verknuepfung) {
    case SK_PAAR: return "<=>";
    case SK_UND: return "UND";
    case SK_ODER: return "ODER";
    default: return "";
  }
}

const std::vector<int32_t>& verknuepfungen() {
  static const std::vector<int32_t> v = {SK_UND, SK_ODER, SK_PAAR};
  return v;
}

ZeilenTexte zeilenTexte(const SuchKriterium& k) {
  return {kriteriumText(k.lObjekt, k.lKriterium), operatorText(k.lOperator),
          k.pDaten ? k.pDaten : "", verknuepfungText(k.lVerknuepfung)};
}

SuchKriterium* neu(int32_t art, int32_t code, int32_t op, int32_t verknuepfung, const char* daten) {
  // Zeroed memory leaves every field not set below at null, including pNext, which freiKette
  // follows. Because it comes from calloc, the node must go back through free, not delete.
  auto* k = static_cast<SuchKriterium*>(std::calloc(1, sizeof(SuchKriterium)));
  if (!k) return nullptr;
  k->lObjekt = art;
  k->lKriterium = code;
  k->lOperator = op;
  k->lVerknuepfung = verknuepfung;
  if (daten) {
    // The node owns its own copy of the text. If that copy fails the node is released too, so the
    // caller gets a complete record or null.
    k->pDaten = strdup(daten);
    if (!k->pDaten) {
      std::free(k);
      return nullptr;
    }
  }
  return k;
}

SuchKriterium* kopie(const SuchKriterium& k) {
  return neu(k.lObjekt, k.lKriterium, k.lOperator, k.lVerknuepfung, k.pDaten);
}

void setzeDaten(SuchKriterium& k, const char* daten) {
  // The new text is copied before the old one is freed, so daten may point into the criterion's
  // present text.
  char* neuer = daten ? strdup(daten) : nullptr;
  std::free(k.pDaten);
  k.pDaten = neuer;
}

void frei(SuchKriterium* k) {
  if (!k) return;
  std::free(k->pDaten);
  std::free(k);
}

void freiKette(SuchKriterium* k) {
  while (k) {
    // The successor must be read before frei, since the node is gone afterwards.
    SuchKriterium* n = k->pNext;
    frei(k);
    k = n;
  }
}

size_t laenge(const SuchKriterium* k) {
  size_t n = 0;
  for (; k; k = k->pNext) ++n;
  return n;
}

}  // namespace suchkriterien
