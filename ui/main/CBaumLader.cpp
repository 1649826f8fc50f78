/*
 * Fills the tree step by step: fuelleWurzeln inserts the boxes, and getItemTyp loads the children
 * of a box, DVD or film when its item is asked for. The lists hang on their database elements, and
 * a list that is already there means its items were handled before, so repeated calls add nothing
 * twice. Each tree item carries a BaumElement from neuesElement; once m_Einfuegen succeeds it
 * belongs to the item, otherwise it is freed on the spot. Folders carry the negative type of their
 * contents.
 */
#include "ui/main/CBaumLader.h"

#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/TabellenDatei.h"

CBaumLader::CBaumLader(BaumSchnittstelle* baum, Einfuegen einfuegen)
    : m_pBaum(baum), m_Einfuegen(std::move(einfuegen)) {}

// calloc leaves the remaining fields zero, and the block must be released with std::free. boxItem
// is the root item above the new one, null for a box itself. The result is null when memory runs
// out, and the callers then skip the item.
BaumElement* CBaumLader::neuesElement(int32_t typ, int32_t funktion, void* element,
                                      BaumItem boxItem, const char* name, const char* wo) {
  auto* d = static_cast<BaumElement*>(std::calloc(1, sizeof(BaumElement)));
  if (!d) return nullptr;
  d->nTyp = typ;
  d->lFunktion = funktion;
  d->pElement = element;
  d->hBoxItem = boxItem;
  schreibeLog(LOG_SPEICHER, "[malloc] %s = [%s] {%s}", name, zeigerText(d).c_str(), wo);
  return d;
}

void CBaumLader::spurEinfuegen(BaumItem neu, const BaumElement* daten, BaumItem eltern) {
  schreibeLog(LOG_BAUM, "InsertItem [%s{%s}] parent[%s]", zeigerText(neu).c_str(),
              zeigerText(daten).c_str(), zeigerText(eltern).c_str());
}

std::string CBaumLader::ordnerName(int typ) {
  switch (typ) {
    case I_EXTRA:
    case I_BOXEXTRA: return "Extras";
    case I_FORMAT: return "Formate";
    case I_GENRE: return "Genre";
    case I_BILDFORMAT: return "Bildformate";
    case I_SPRACHE: return "Sprachen inkl. Tonformat";
    case I_UNTERTITEL: return "Untertitel";
    case I_PERSON: return "Personen";
    default: return "<unbekannt>";
  }
}

// ziel must have room for the longest name and its zero byte: "Sprachen inkl. Tonformat" needs 25
// bytes.
void CBaumLader::getOrdnerName(int typ, char* ziel) {
  if (!ziel) return;
  std::string t = ordnerName(typ);
  std::memcpy(ziel, t.c_str(), t.size() + 1);
}

// Climbs until there is no parent and returns the last item seen; a root returns itself, null
// returns null.
BaumItem CBaumLader::getWurzelItem(BaumItem item) {
  BaumItem letztes = item;
  while (item) {
    letztes = item;
    item = m_pBaum->getEltern(item);
  }
  return letztes;
}

void CBaumLader::fuelleWurzeln() {
  CApplikation* app = dieApp();
  if (!app) return;
  BoxElement* box = app->ladeBoxListeSortiert();
  box = datenbank.firstBoxElement(box);
  for (; box; box = box->pNext) {
    BaumElement* d = neuesElement(I_BOX, 0, box, nullptr, "pElem", "OnInitDialog");
    if (!d) continue;
    // The last argument is true for items that may have children. It is set here before any are
    // known; loadBoxObjekte corrects it later.
    BaumItem h = m_Einfuegen(nullptr, box->cpText, d, I_BOX, true);
    if (!h) {
      std::free(d);
      continue;
    }
    box->hItem = h;
  }
}

// Called again, it finds pDvds set and inserts no DVD twice. An empty result is not remembered, so
// a box without DVDs is queried again each time.
void CBaumLader::loadBoxObjekte(BoxElement* box, BaumItem item) {
  TabellenDatei::Buendel buendel;
  if (!box) return;
  CApplikation* app = dieApp();
  if (!box->pDvds && app) {
    box->pDvds = app->getDvdListe(box->id);
    if (box->pDvds) {
      for (DvdElement* dvd = datenbank.firstDvdFilmElement(box->pDvds); dvd; dvd = dvd->pNext) {
        BaumElement* d = neuesElement(I_DVD, 0, dvd, item, "pElem", "loadBoxObjekte");
        if (!d) continue;
        BaumItem h = m_Einfuegen(item, dvd->cpText, d, I_DVD, true);
        if (!h) {
          std::free(d);
          continue;
        }
        dvd->hItem = h;
      }
    } else {
      CApplikation::setKinderFlag(m_pBaum, item, false);
    }
  }
  loadSubObjekte(box->id, &box->pExtras, I_BOXEXTRA, item);
  // Must follow the DVD part: a box without DVDs has just lost its child flag and gets it back
  // here if it has extras.
  if (box->pExtras) CApplikation::setKinderFlag(m_pBaum, item, true);
}

// Works as loadBoxObjekte does, with films in place of DVDs. The films sit two levels below the
// box, so the box item is looked up with getWurzelItem.
void CBaumLader::loadDvdObjekte(DvdElement* dvd, BaumItem item) {
  TabellenDatei::Buendel buendel;
  if (!dvd) return;
  if (!dvd->pFilme) {
    dvd->pFilme = datenbank.getFilmListe(dvd->id);
    if (dvd->pFilme) {
      BaumItem wurzel = getWurzelItem(item);
      for (FilmElement* f = datenbank.firstDvdFilmElement(dvd->pFilme); f; f = f->pNext) {
        BaumElement* d = neuesElement(I_FILM, 0, f, wurzel, "pElem", "loadDvdObjekte");
        if (!d) continue;
        BaumItem h = m_Einfuegen(item, f->cpTitel, d, I_FILM, true);
        if (!h) {
          std::free(d);
          continue;
        }
        f->hItem = h;
      }
    } else {
      CApplikation::setKinderFlag(m_pBaum, item, false);
    }
  }
  loadSubObjekte(dvd->id, &dvd->pExtras, I_EXTRA, item);
  if (dvd->pExtras) CApplikation::setKinderFlag(m_pBaum, item, true);
}

void CBaumLader::loadFilmObjekte(FilmElement* film, BaumItem item) {
  TabellenDatei::Buendel buendel;
  if (film) {
    loadSubObjekte(film->id, &film->pBildformate, I_BILDFORMAT, item);
    loadSubObjekte(film->id, &film->pGenre, I_GENRE, item);
    loadSubObjekte(film->id, &film->pSprachen, I_SPRACHE, item);
    loadSubObjekte(film->id, &film->pUntertitel, I_UNTERTITEL, item);
    // The functions are needed before the persons, because they supply the folders into which
    // loadPersonenObjekte sorts them.
    if (!film->pFunktionen) {
      FktElement* f = datenbank.getFktListe(film->id);
      if (f) film->pFunktionen = CApplikation::sortFktListe(f);
    }
    loadPersonenObjekte(film->id, &film->pPersonen, item, film->pFunktionen);
  }
  // Checked last, when all folders had their chance: a film that still has no child loses its
  // child flag.
  if (item && !m_pBaum->getErstesKind(item)) CApplikation::setKinderFlag(m_pBaum, item, false);
}

// Loads one kind of object and puts it into a folder of its own below eltern. A list already
// present ends the call, and with an empty result no folder appears.
void CBaumLader::loadSubObjekte(int32_t besitzer, ObjektElement** liste, int typ, BaumItem eltern) {
  if (!liste || *liste) return;
  CApplikation* app = dieApp();
  if (!app) return;
  *liste = app->getObjektListe(besitzer, typ);
  if (!*liste) return;
  BaumItem wurzel = getWurzelItem(eltern);
  ObjektElement* erstes = datenbank.firstObjektElement(*liste);
  BaumElement* od = neuesElement(-typ, 0, nullptr, wurzel, "pElem2", "loadSubObjekte");
  if (!od) return;
  BaumItem ordner = m_Einfuegen(eltern, ordnerName(typ), od, typ, true);
  if (!ordner) {
    std::free(od);
    return;
  }
  // The first element keeps the folder's item. For I_SPRACHE it stays there, since the rows below
  // use hItem2.
  erstes->hItem = ordner;
  for (ObjektElement* e = erstes; e; e = e->pNext) {
    BaumElement* d = neuesElement(typ, 0, e, wurzel, "pElem", "loadSubObjekte");
    if (!d) continue;
    std::string text = e->pObjekt1 ? e->pObjekt1->cpText : "";
    // A language without an audio format still shows the separator: "Deutsch / ".
    if (typ == I_SPRACHE)
      text = formatiere("%s / %s", text.c_str(), e->pObjekt2 ? e->pObjekt2->cpText : "");
    BaumItem h = m_Einfuegen(ordner, text, d, typ, false);
    if (!h) {
      std::free(d);
      continue;
    }
    if (typ == I_SPRACHE)
      e->hItem2 = h;
    else
      e->hItem = h;
  }
}

// Works in three passes: a folder for each function, then the persons with their aliases into
// these folders, and at last the removal of folders that stayed unused.
void CBaumLader::loadPersonenObjekte(int32_t filmId, PersonenElement** liste, BaumItem filmItem,
                                     FktElement* funktionen) {
  if (!liste || *liste) return;
  *liste = datenbank.getPersonenListe(filmId);
  if (!*liste) return;
  BaumItem wurzel = getWurzelItem(filmItem);
  FktElement* fkt = datenbank.firstFktElement(funktionen);
  for (FktElement* f = fkt; f; f = f->pNext) {
    // The list may come from an earlier load, so both fields are reset; a folder that cannot be
    // inserted then keeps a null hItem and the last pass skips it.
    f->bBenutzt = 0;
    f->hItem = nullptr;
    BaumElement* d =
        neuesElement(-I_PERSON, f->lFunktion, nullptr, wurzel, "pElem2", "loadPersonenObjekte");
    if (!d) continue;
    BaumItem h = m_Einfuegen(filmItem, f->cpText, d, I_PERSON, true);
    if (!h) {
      std::free(d);
      continue;
    }
    f->hItem = h;
  }
  for (PersonenElement* p = datenbank.firstPersonenElement(*liste); p; p = p->pNext) {
    BaumItem ordner = CApplikation::getFktBaumItem(fkt, p->lFunktion);
    // a person whose function has no folder is not shown
    if (!ordner) continue;
    BaumElement* d = neuesElement(I_PERSON, 0, p, wurzel, "pElem", "loadPersonenObjekte");
    if (!d) continue;
    // Only a person with aliases is inserted as an item that may have children.
    BaumItem h = m_Einfuegen(ordner, CApplikation::getPersonenName(p->pPerson, 2), d, I_PERSON,
                             p->pAlias != nullptr);
    if (!h) {
      std::free(d);
      continue;
    }
    p->hItem = h;
    for (ListenElement* a = p->pAlias; a; a = a->pNext) {
      BaumElement* ad = neuesElement(I_ALIAS, 0, nullptr, wurzel, "pElem2", "loadPersonenObjekte");
      if (!ad) continue;
      auto* alias = static_cast<Datensatz1*>(a->pObjekt);
      // The alias item is not stored in the list; its BaumElement has a null pElement.
      if (!m_Einfuegen(h, alias ? alias->cpText : "", ad, I_ALIAS, false)) std::free(ad);
    }
  }
  for (FktElement* f = fkt; f; f = f->pNext) {
    if (f->bBenutzt || !f->hItem) continue;
    BaumElement* d = m_pBaum->getDaten(f->hItem);
    schreibeLog(LOG_SPEICHER, "[free] pElem2 = [%s] {loadPersonenObjekte}", zeigerText(d).c_str());
    std::free(d);
    // The pointer is taken off the item before it is deleted, so the deletion cannot come across
    // the freed block.
    m_pBaum->setDaten(f->hItem, nullptr);
    m_pBaum->loescheItem(f->hItem);
    f->hItem = nullptr;
  }
}

// More than a query: for a box, DVD or film it also loads the children. id is written only for
// these three and otherwise keeps its value, while daten is always set, to null if need be. The
// result is 0 without an item or data, and negative for a folder.
int CBaumLader::getItemTyp(BaumItem item, int32_t* id, BaumElement** daten) {
  if (daten) *daten = nullptr;
  if (!item) return 0;
  BaumElement* d = m_pBaum->getDaten(item);
  if (daten) *daten = d;
  if (!d) return 0;
  switch (d->nTyp) {
    case I_BOX: {
      auto* box = static_cast<BoxElement*>(d->pElement);
      if (box && id) *id = box->id;
      loadBoxObjekte(box, item);
      break;
    }
    case I_DVD: {
      auto* dvd = static_cast<DvdElement*>(d->pElement);
      if (dvd && id) *id = dvd->id;
      loadDvdObjekte(dvd, item);
      break;
    }
    case I_FILM: {
      auto* film = static_cast<FilmElement*>(d->pElement);
      if (film && id) *id = film->id;
      loadFilmObjekte(film, item);
      break;
    }
    default: break;
  }
  return d->nTyp;
}
