/*
 * Looks up display titles, closes gaps in position numbers and appends tag texts. Both renumbering
 * functions fetch the link rows of one owner with a query record and hand them to a shared
 * template, which changes the positions inside the fetched rows and writes each row back. The
 * function that fetched a list also releases it.
 */
#include "ui_kern/Rahmenfunktionen.h"

#include <vector>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"

namespace rahmenkern {

std::string getObjektName(Datenbank& db, int art, int32_t id) {
  if (id < 1) return {};
  switch (art) {
    case ART_BOX: {
      Datensatz12 s;
      s.id = id;
      return db.reloadBox(&s) ? std::string(s.cpText) : std::string();
    }
    case ART_DVD: {
      Datensatz9 s;
      s.id = id;
      return db.reloadDvd(&s) ? std::string(s.cpText) : std::string();
    }
    case ART_FILM: {
      // A film's title is not read from the film record but searched in the title table by film id
      // and title type; the first hit counts.
      Datensatz4 bsp;
      bsp.Fremd_Id = id;
      bsp.Typ = TITEL_HAUPT;
      ListenElement* r = db.getTabelleTitel()->select(bsp);
      // The text is copied into a string before the list is released, since cpTitel lives in the
      // list's record.
      std::string text = r && r->pObjekt ? static_cast<Datensatz4*>(r->pObjekt)->cpTitel : "";
      Tabelle::delListe(r);
      return text;
    }
    default: return {};
  }
}

namespace {

// Renumbers the rows of one owner; Satz is the link record with its Pos.
template <class Satz, class Schreibe>
bool normalisiere(Datenbank& db, ListenElement* zeilen, Schreibe schreibe) {
  if (!zeilen) return false;
  int n = db.zaehleListe(zeilen);
  // A single row needs no ordering: it gets position 1 directly and is written only if it had
  // another.
  if (n == 1) {
    auto* s = static_cast<Satz*>(zeilen->pObjekt);
    if (s && s->Pos != 1) {
      s->Pos = 1;
      schreibe(*s);
    }
    return true;
  }
  std::vector<int32_t> pos;
  pos.reserve(static_cast<size_t>(n));
  // A node without a record adds a 0 as placeholder, so that index and node stay in step for the
  // second walk.
  for (ListenElement* p = zeilen; p; p = p->pNext)
    pos.push_back(p->pObjekt ? static_cast<Satz*>(p->pObjekt)->Pos : 0);
  if (!db.normalisierePositionen(n, pos.data())) return false;
  size_t i = 0;
  // The index advances even when a node is skipped, which keeps pos[i] with its own row.
  for (ListenElement* p = zeilen; p; p = p->pNext, ++i) {
    auto* s = static_cast<Satz*>(p->pObjekt);
    if (!s) continue;
    s->Pos = static_cast<uint16_t>(pos[i]);
    schreibe(*s);
  }
  return true;
}

}  // namespace

bool normalisiereDvdPositionen(Datenbank& db, int32_t boxId) {
  if (boxId < 1) return false;  // 0 would match every row
  Datensatz7 bsp;
  bsp.Box_Id = boxId;
  ListenElement* zeilen = db.getDvdBoxSaetze(bsp);
  bool ok = normalisiere<Datensatz7>(db, zeilen,
                                     [&db](const Datensatz7& s) { db.schreibeDvdBoxSatz(s); });
  db.FreeDvdBoxSaetze(zeilen);
  return ok;
}

bool normalisiereFilmPositionen(Datenbank& db, int32_t dvdId) {
  // As with the box, an id of 0 would match the rows of every DVD.
  if (dvdId < 1) return false;
  Datensatz2 bsp;
  bsp.DVD_Id = dvdId;
  ListenElement* zeilen = db.getDvdFilmSaetze(bsp);
  bool ok = normalisiere<Datensatz2>(db, zeilen,
                                     [&db](const Datensatz2& s) { db.schreibeDvdFilmSatz(s); });
  db.FreeDvdFilmSaetze(zeilen);
  return ok;
}

plat::ReadOutcome addStempelTags(const CApplikation& app, int art, int32_t id, int n,
                                 const std::vector<std::string>& texte) {
  // the lines there stay whole: a tag longer than a record's text is no
  // less a tag
  std::vector<std::string> tags;
  TagZeile* zeilen = nullptr;
  plat::ReadOutcome r = app.leseTagZeilen(art, id, zeilen);
  // Must leave before the write below, which would replace the unread file with the new texts
  // alone.
  if (plat::refused(r)) return r;
  for (TagZeile* z = zeilen; z; z = z->pNext) tags.emplace_back(z->text);
  CApplikation::freeTagZeilen(zeilen);
  // Bounded by n and by the list: n = 5 with three texts appends three, a negative n none.
  for (int i = 0; i < n && i < static_cast<int>(texte.size()); ++i)
    tags.push_back(texte[static_cast<size_t>(i)].substr(0, 128));
  app.schreibeTagTexte(art, id, tags);
  return r;
}

}  // namespace rahmenkern
