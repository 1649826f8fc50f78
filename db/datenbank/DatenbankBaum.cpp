// The tree refresh after a catalogue list was edited: renames the items that
// show an edited object and removes those of a deleted one.
#include <cstdlib>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/DatenbankIntern.h"

namespace {

// Applies renames and deletions in a catalogue list to the items of an open tree and to the
// element lists behind them. An allowed key starts a recursive walk that handles children before
// their parent and hands each item of the matching type to the update step. That step changes the
// text, or unlinks the element from its film or DVD, frees the item's record and raises a flag.
// The walk then deletes the flagged item itself, because it still needs the item to find the
// parent and see whether a folder was left empty.
BaumElement* datenVon(BaumSchnittstelle* baum, BaumItem item) {
  return item ? baum->getDaten(item) : nullptr;
}

// Frees the records of every item below item (not item's own).
void freeUnterDaten(BaumSchnittstelle* baum, BaumItem item) {
  for (BaumItem k = baum->getErstesKind(item); k; k = baum->getNaechstes(k)) {
    freeUnterDaten(baum, k);
    if (BaumElement* d = baum->getDaten(k)) {
      std::free(d);
      baum->setDaten(k, nullptr);
    }
  }
}

// The element list of a film or DVD that holds leaves of the type.
ObjektElement** listeVon(void* besitzer, int typ) {
  // The cast rests on typ alone: the owner must be a DvdElement for I_EXTRA and a FilmElement for
  // the other types.
  if (typ == I_EXTRA) return &static_cast<DvdElement*>(besitzer)->pExtras;
  auto* film = static_cast<FilmElement*>(besitzer);
  switch (typ) {
    case I_GENRE: return &film->pGenre;
    case I_BILDFORMAT: return &film->pBildformate;
    case I_UNTERTITEL: return &film->pUntertitel;
    case I_SPRACHE: return &film->pSprachen;
    default: return nullptr;
  }
}

// The values that stay the same for one whole walk, so the recursion passes on just the item. The
// pointers are borrowed and nothing here frees them.
struct Lauf {
  Datenbank* db;
  BaumSchnittstelle* baum;
  int schluessel;
  int modus;
  ListenElement* liste;
};

}  // namespace

// Frees the records while the items can still be walked, then deletes the first child until none
// is left. The item and its own record stay. Elements the records point to are not released, so
// callers unlink those first.
void Datenbank::loescheUnterItems(BaumSchnittstelle* baum, BaumItem item) {
  freeUnterDaten(baum, item);
  while (BaumItem k = baum->getErstesKind(item)) baum->loescheItem(k);
}

void Datenbank::aktualisiereItem(BaumSchnittstelle* baum, BaumItem item, BaumElement* daten,
                                 int schluessel, int modus, ListenElement* liste, bool& entfernen) {
  entfernen = false;
  auto gleich = [](ListenElement* n, const Datensatz* satz) {
    return n->pObjekt && satz && n->pObjekt->id == satz->id;
  };
  // After this daten is dangling, so each caller returns at once. The item stays in the tree until
  // laufe sees the flag.
  auto entferneDaten = [&] {
    std::free(daten);
    baum->setDaten(item, nullptr);
    entfernen = true;
  };

  switch (schluessel) {
    case I_EXTRA:
    case I_GENRE:
    case I_BILDFORMAT:
    case I_UNTERTITEL:
    case I_SPRACHE: {
      auto* e = static_cast<ObjektElement*>(daten->pElement);
      if (!e) return;
      for (ListenElement* n = Tabelle::firstElement(liste); n; n = n->pNext) {
        Datensatz1* objekt = e->pObjekt1;
        // A language element holds two objects, and modus picks the one compared: 0 takes
        // pObjekt1, any other value pObjekt2. The label is rebuilt from both, but a deletion of
        // the compared one removes the whole element.
        if (schluessel == I_SPRACHE && modus != 0) objekt = e->pObjekt2;
        if (!gleich(n, objekt)) continue;
        if (n->nStatus == 1) {
          dbintern::kopiereText(objekt->cpText, static_cast<Datensatz1*>(n->pObjekt)->cpText,
                                sizeof objekt->cpText);
          if (schluessel == I_SPRACHE)
            baum->setText(item, formatiere("%s / %s", e->pObjekt1 ? e->pObjekt1->cpText : "",
                                           e->pObjekt2 ? e->pObjekt2->cpText : ""));
          else
            baum->setText(item, objekt->cpText);
        } else if (n->nStatus == 2) {
          BaumItem eltern = baum->getEltern(item);
          // The owner sits two levels up: leaf, folder, then film or DVD. Without an owner element
          // the leaf is left as it is.
          BaumElement* gross = datenVon(baum, eltern ? baum->getEltern(eltern) : nullptr);
          if (!gross || !gross->pElement) continue;
          delObjektListenElement(e, listeVon(gross->pElement, schluessel));
          entferneDaten();
          return;  // the element is gone
        }
      }
      return;
    }
    case I_PERSON: {
      auto* e = static_cast<PersonenElement*>(daten->pElement);
      if (!e || !e->pPerson) return;
      for (ListenElement* n = Tabelle::firstElement(liste); n; n = n->pNext) {
        if (!gleich(n, e->pPerson)) continue;
        auto* satz = static_cast<Datensatz8*>(n->pObjekt);
        if (n->nStatus == 1) {
          dbintern::kopiereText(e->pPerson->cpName, satz->cpName, sizeof e->pPerson->cpName);
          dbintern::kopiereText(e->pPerson->cpVorname, satz->cpVorname,
                                sizeof e->pPerson->cpVorname);
          e->pPerson->Instanz = satz->Instanz;
          if (CApplikation* app = dieApp())
            baum->setText(item, app->getPersonenName(e->pPerson, 2));
        } else if (n->nStatus == 2) {
          BaumItem ordner = baum->getEltern(item);
          BaumElement* gross = datenVon(baum, ordner ? baum->getEltern(ordner) : nullptr);
          if (!gross || !gross->pElement) continue;
          auto* film = static_cast<FilmElement*>(gross->pElement);
          // Must be read while the item is still in the tree. If all three persons of a folder are
          // deleted, the first two still have a next sibling; the walk has removed both by the
          // time the third is reached, so that one counts as alone and takes the film's function
          // element with it.
          bool allein = !baum->getVorheriges(item) && !baum->getNaechstes(item);
          BaumElement* ordnerDaten = datenVon(baum, ordner);
          delPersonenListenElement(e, &film->pPersonen);
          loescheUnterItems(baum, item);
          entferneDaten();
          if (allein && ordnerDaten) {
            FktElement* f = findFktElement(ordnerDaten->lFunktion, film->pFunktionen);
            if (f) delFktElement(f, &film->pFunktionen);
          }
          return;
        }
      }
      return;
    }
    // The negative key means the folder above the persons. It is matched by the function id in its
    // record, not through pElement.
    case -I_PERSON: {
      for (ListenElement* n = Tabelle::firstElement(liste); n; n = n->pNext) {
        if (!n->pObjekt || n->pObjekt->id != daten->lFunktion) continue;
        if (n->nStatus == 1) {
          baum->setText(item, static_cast<Datensatz1*>(n->pObjekt)->cpText);
        } else if (n->nStatus == 2) {
          // The film is the direct parent here, one level nearer than for a person. A folder
          // without children is skipped and stays.
          BaumElement* film = datenVon(baum, baum->getEltern(item));
          if (!film || !film->pElement || !baum->getErstesKind(item)) continue;
          auto* f = static_cast<FilmElement*>(film->pElement);
          if (FktElement* fk = findFktElement(daten->lFunktion, f->pFunktionen))
            delFktElement(fk, &f->pFunktionen);
          // The person elements must leave the film's list before loescheUnterItems frees the
          // records, since those hold the pointers needed to find them.
          for (BaumItem k = baum->getErstesKind(item); k; k = baum->getNaechstes(k)) {
            BaumElement* kd = baum->getDaten(k);
            if (kd && kd->nTyp == I_PERSON && kd->pElement) {
              delPersonenListenElement(static_cast<PersonenElement*>(kd->pElement), &f->pPersonen);
              kd->pElement = nullptr;
            }
          }
          loescheUnterItems(baum, item);
          entferneDaten();
          return;
        }
      }
      return;
    }
    default: return;
  }
}

namespace {

// Walks item and its following siblings, each after the items below it.
// True when the walk removed the parent of these items (an emptied folder).
bool laufe(Lauf& l, BaumItem item,
           void (Datenbank::*update)(BaumSchnittstelle*, BaumItem, BaumElement*, int, int,
                                     ListenElement*, bool&)) {
  BaumSchnittstelle* baum = l.baum;
  while (item) {
    // Fetched first, because item may be deleted below, either here or by the walk of its
    // children.
    BaumItem naechstes = baum->getNaechstes(item);
    // On true the item itself was the emptied folder and is already gone, so it must not be
    // touched again.
    if (!laufe(l, baum->getErstesKind(item), update)) {
      BaumElement* d = baum->getDaten(item);
      bool entfernen = false;
      if (d && d->nTyp == l.schluessel)
        (l.db->*update)(baum, item, d, l.schluessel, l.modus, l.liste, entfernen);
      if (entfernen) {
        BaumItem eltern = baum->getEltern(item);
        baum->loescheItem(item);
        if (eltern && !baum->getErstesKind(eltern)) {
          BaumElement* ed = baum->getDaten(eltern);
          // A null pElement marks a plain folder. A film or DVD item has an element and stays even
          // when its last child goes.
          if (ed && !ed->pElement) {
            std::free(ed);
            baum->setDaten(eltern, nullptr);
            baum->loescheItem(eltern);
            // The parent had no children left, so no sibling remains to be visited. The level
            // above skips its own update for that folder, so the removal climbs one level at most.
            return true;
          }
        }
      }
    }
    item = naechstes;
  }
  return false;
}

}  // namespace

void Datenbank::aktualisiereBaum(BaumSchnittstelle* baum, BaumItem erstes, int schluessel,
                                 int modus, ListenElement* liste) {
  // The walk covers erstes and the siblings after it, not those before it.
  if (!baum || !erstes) return;
  switch (schluessel) {
    case I_EXTRA:
    case I_GENRE:
    case I_BILDFORMAT:
    case I_SPRACHE:
    case I_UNTERTITEL:
    case I_PERSON:
    case -I_PERSON: break;
    default: return;  // nothing to refresh, box extras included
  }
  Lauf l{this, baum, schluessel, modus, liste};
  // The result is dropped, as no outer level is left that could touch a removed parent.
  laufe(l, erstes, &Datenbank::aktualisiereItem);
}
