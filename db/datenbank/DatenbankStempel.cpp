// Stamp tags and watch lists: thin passages to their tables, and the two
// lookups that the watch-list exchange file needs.
#include <cstring>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"

namespace {

// Cuts the text to breite bytes and always writes a terminator after them, so ziel must have room
// for breite + 1. With breite 64 a text of 70 bytes gives n = 64 and the zero goes to ziel[64].
void kopiere(char* ziel, const std::string& text, size_t breite) {
  size_t n = text.size() < breite ? text.size() : breite;
  std::memcpy(ziel, text.data(), n);
  ziel[n] = 0;
}

// Only blanks and tabs at the end go; leading ones stay and count in a comparison. The text must
// not be null.
std::string ohneEndLeer(const char* text) {
  std::string s(text);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Equal texts, trailing blanks ignored, case as the matcher's setting says.
bool gleicherText(const char* gespeichert, const std::string& gesucht) {
  std::string a = ohneEndLeer(gespeichert);
  // Going through c_str() ends the searched text at its first zero byte, just as the stored field
  // ends.
  std::string b = ohneEndLeer(gesucht.c_str());
  // The loop below indexes b by the length of a, so unequal lengths have to leave here.
  if (a.size() != b.size()) return false;
  CApplikation* app = dieApp();
  // Without an application object the setting falls back to 1.
  unsigned char gk = app ? app->getGrossKlein() : 1;
  for (size_t i = 0; i < a.size(); ++i)
    if (!CApplikation::gleichesZeichen(a[i], b[i], gk)) return false;
  return true;
}

}  // namespace

// --- stamp tags ---------------------------------------------------------------------

ListenElement* Datenbank::getStempelTagListe() { return tTagStempel.selectAll(); }
void Datenbank::FreeStempelTagListe(ListenElement* p) { Tabelle::delListe(p); }
int32_t Datenbank::insertStempelTag(Datensatz11 satz) { return tTagStempel.insert(satz); }
bool Datenbank::updateStempelTag(Datensatz11 satz) { return tTagStempel.update(satz); }
void Datenbank::delStempelTag(int32_t id) { tTagStempel.del(id, true); }

// --- watch lists ------------------------------------------------------------------------

ListenElement* Datenbank::getVormerkNamenListe() { return tVormerkName.selectAll(); }
void Datenbank::FreeVormerkNamenListe(ListenElement* p) { Tabelle::delListe(p); }
ListenElement* Datenbank::sucheVormerkName(Datensatz1 beispiel) {
  return tVormerkName.select(beispiel);
}
int32_t Datenbank::insertVormerkName(Datensatz1 satz) { return tVormerkName.insert(satz); }
bool Datenbank::updateVormerkName(Datensatz1 satz) { return tVormerkName.update(satz); }
void Datenbank::delVormerkName(int32_t id) { tVormerkName.del(id, true); }

ListenElement* Datenbank::getAlleVormerkEintraege() { return tVormerk2.selectAll(); }
ListenElement* Datenbank::getVormerkEintraege(Datensatz15 beispiel) {
  return tVormerk2.select(beispiel);
}
void Datenbank::FreeVormerkListe(ListenElement* p) { Tabelle::delListe(p); }

// Appends the entry to its list: Pos becomes the number of rows already there plus one, whatever
// the caller put in it. A list with three entries gives the new one Pos 4. An entry without a list
// id returns 0 and inserts nothing.
int32_t Datenbank::speichereVormerkEintrag(Datensatz15 eintrag) {
  // Without a list the count would be that of every entry of every list.
  if (eintrag.Vormerk_Id < 1) return 0;
  // Only the list id is set in the example, so the select is meant to return that list's rows
  // alone.
  Datensatz15 b;
  b.Vormerk_Id = eintrag.Vormerk_Id;
  ListenElement* zeilen = tVormerk2.select(b);
  eintrag.Pos = static_cast<uint16_t>(zaehleListe(zeilen) + 1);
  Tabelle::delListe(zeilen);
  return tVormerk2.insert(eintrag);
}

// The caller chooses bReinit here, while the deletes of stamp tags and list names pass true.
void Datenbank::delVormerkEintrag(int32_t id, bool bReinit) { tVormerk2.del(id, bReinit); }

// Returns the first node with this id, or null. The node still belongs to the given list, so it
// must not be freed on its own or used after the list is gone.
ListenElement* Datenbank::findListenElement(int32_t id, ListenElement* liste) {
  for (ListenElement* p = liste; p; p = p->pNext)
    if (p->pObjekt && p->pObjekt->id == id) return p;
  return nullptr;
}

// --- lookups of the exchange file -----------------------------------------------------

std::string Datenbank::getBoxEanVonObjekt(int32_t id, int art) {
  int32_t boxId = -1;
  switch (art) {
    case ART_BOX:
      boxId = id;
      break;
    case ART_DVD:
      boxId = getBoxIdVonDvd(id);
      break;
    case ART_FILM: {
      int32_t dvdId = getDvdIdVonFilm(id);
      if (dvdId > 0) boxId = getBoxIdVonDvd(dvdId);
      break;
    }
    default:
      return "";
  }
  if (boxId < 1) return "";
  BoxElement* box = getBox(boxId);
  // The EAN is copied into the string before the box that holds it is freed.
  std::string ean = box ? box->cpEAN : "";
  FreeBoxListe(box);
  return ean;
}

// Returns the id of the object matching the texts, or -1. A box is found by title, EAN or both; a
// DVD or film needs its own title and the EAN of the box it lies in.
int32_t Datenbank::findeObjektId(int art, const std::string& eanText,
                                 const std::string& titelText) {
  // The texts come from an outside file: the query by example only narrows
  // the rows down, the texts themselves must be equal.
  std::string titel = titelText.substr(0, 64);
  std::string ean = eanText.substr(0, 16);
  int32_t ergebnis = -1;
  // The box row read by id, its EAN compared byte for byte.
  auto boxHatEan = [&](int32_t boxId) {
    if (boxId < 1) return false;
    ListenElement* zeile = tBox.select(boxId);
    // A missing row counts as no match. Unlike gleicherText, this neither trims trailing blanks
    // nor follows the case setting.
    bool gleich = zeile && ean == static_cast<Datensatz12*>(zeile->pObjekt)->cpEAN;
    Tabelle::delListe(zeile);
    return gleich;
  };
  switch (art) {
    case ART_BOX: {
      // With both texts empty neither test in the loop would reject a row, and the first box
      // returned would pass as a hit.
      if (titel.empty() && ean.empty()) return -1;
      Datensatz12 b;
      kopiere(b.cpText, titel, 64);
      kopiere(b.cpEAN, ean, 16);
      ListenElement* zeilen = tBox.select(b);
      for (ListenElement* p = zeilen; p; p = p->pNext) {
        const auto* s = static_cast<const Datensatz12*>(p->pObjekt);
        // An empty text is not tested, so the other one decides alone; if both are given, both
        // must match.
        if (!titel.empty() && !gleicherText(s->cpText, titel)) continue;
        if (!ean.empty() && !gleicherText(s->cpEAN, ean)) continue;
        ergebnis = s->id;
        break;
      }
      Tabelle::delListe(zeilen);
      break;
    }
    case ART_DVD: {
      Datensatz9 b;
      kopiere(b.cpText, titel, 64);
      ListenElement* zeilen = tDvd.select(b);
      for (ListenElement* p = zeilen; p; p = p->pNext) {
        const auto* s = static_cast<const Datensatz9*>(p->pObjekt);
        if (!gleicherText(s->cpText, titel)) continue;
        // The loop goes on after a hit, so the last of several matching DVDs is returned, whereas
        // the box case stops at the first.
        if (boxHatEan(getBoxIdVonDvd(s->id))) ergebnis = s->id;
      }
      Tabelle::delListe(zeilen);
      break;
    }
    case ART_FILM: {
      Datensatz4 b;
      // Restricts the query to title rows of kind 1; the loop does not test the kind again.
      b.Typ = 1;
      kopiere(b.cpTitel, titel, 64);
      ListenElement* zeilen = tTitel.select(b);
      for (ListenElement* p = zeilen; p; p = p->pNext) {
        const auto* s = static_cast<const Datensatz4*>(p->pObjekt);
        if (!gleicherText(s->cpTitel, titel)) continue;
        // Fremd_Id of a title row is the film's id. It leads to the DVD and is also the result,
        // not the id of the title row.
        int32_t dvdId = getDvdIdVonFilm(s->Fremd_Id);
        if (dvdId < 1) continue;
        if (boxHatEan(getBoxIdVonDvd(dvdId))) ergebnis = s->Fremd_Id;
      }
      Tabelle::delListe(zeilen);
      break;
    }
    default:
      break;
  }
  return ergebnis;
}
