// The members of the application object that need the database: the
// folders with their tables, the cached list of all boxes, the list sorts and
// the tree-item operations.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/CApplikation.h"
#include "app/Listen.h"
#include "db/datenbank/Datenbank.h"

using liste::erstes;
using liste::sortiere;
using liste::zaehle;

void CApplikation::setVerzeichnisse() {
  legeVerzeichnisseAn();
  datenbank.erzeugen();
}

namespace {
// The cached list is freed by the library that loaded it.
void freeBoxListe(BoxElement*& liste) { FreeBoxListe(liste); }
}  // namespace

// The sort hands over the addresses of array slots, and each slot holds an element pointer, hence
// the double indirection. addBox calls it the same way with the addresses of two pointers, so both
// agree on the order.
int vergleicheBox(const void* a, const void* b) {
  const BoxElement* x = *static_cast<BoxElement* const*>(a);
  const BoxElement* y = *static_cast<BoxElement* const*>(b);
  return vergleicheTitel(x->cpText, y->cpText);
}

int vergleicheFkt(const void* a, const void* b) {
  const FktElement* x = *static_cast<FktElement* const*>(a);
  const FktElement* y = *static_cast<FktElement* const*>(b);
  // Negative puts x first: Pos 3 against Pos 5 gives -2.
  return static_cast<int>(x->Pos) - static_cast<int>(y->Pos);
}

// --- the cache ----------------------------------------------------------------------

BoxElement* CApplikation::ladeBoxListe() {
  // Every pointer into the old list dies here, so callers must fetch their elements again after a
  // reload.
  if (pBoxListe) FreeBoxListe(pBoxListe);
  pBoxListe = datenbank.getBoxListe();
  // -1 means not counted yet; getBoxAnzahl counts at the next call.
  boxAnzahl = -1;
  // The remembered order holds pointers to the freed elements. Empty, it also sends the next
  // addBox through the full sort.
  boxOrdnung.clear();
  boxListeFreigabe.freigabe = freeBoxListe;
  return pBoxListe;
}

// A null head counts as not loaded, so while the list is empty each call asks the database again.
BoxElement* CApplikation::getBoxListe() {
  if (!pBoxListe) ladeBoxListe();
  return pBoxListe;
}

BoxElement* CApplikation::ladeBoxListeSortiert() {
  // The sorted head goes only to the caller. pBoxListe keeps the element it named, which may now
  // stand in the middle, so code here that walks the list starts at erstes(pBoxListe).
  BoxElement* erstes = sortBoxListe(ladeBoxListe());
  merkeBoxOrdnung();
  return erstes;
}

BoxElement* CApplikation::getBoxListeSortiert() {
  BoxElement* erstes = sortBoxListe(getBoxListe());
  merkeBoxOrdnung();
  return erstes;
}

void CApplikation::sortGeladeneBoxListe() {
  // Unlike the two methods above, this one also moves pBoxListe to the sorted head.
  pBoxListe = sortBoxListe(pBoxListe);
  merkeBoxOrdnung();
}

// Copies the list order into an array so that addBox can search it by halves. boxOrdnungKopf
// records which head the copy belongs to; once pBoxListe differs from it, addBox and delBox treat
// the copy as stale.
void CApplikation::merkeBoxOrdnung() {
  boxOrdnung.clear();
  for (BoxElement* b = erstes(pBoxListe); b; b = b->pNext) boxOrdnung.push_back(b);
  boxOrdnungKopf = pBoxListe;
}

void CApplikation::addBox(BoxElement* box) {
  if (!box) return;
  boxAnzahl = -1;
  boxListeFreigabe.freigabe = freeBoxListe;
  // Without a valid copy of the order the box is attached by the database object and the whole
  // list sorted once; later additions then take the short way below.
  if (boxOrdnung.empty() || pBoxListe != boxOrdnungKopf) {
    datenbank.addBoxElement(box, &pBoxListe);
    pBoxListe = sortBoxListe(pBoxListe);
    merkeBoxOrdnung();
    return;
  }
  // The list is in title order: the box goes where the sort of the whole
  // list would put it. That sort keeps the order of equal titles (qsort's
  // merge sort) and the new box came last, so it goes behind every title
  // that is not after its own.
  auto stelle =
      std::upper_bound(boxOrdnung.begin(), boxOrdnung.end(), box,
                       [](BoxElement* a, BoxElement* b) { return vergleicheBox(&a, &b) < 0; });
  // With titles A, B, B, D and a new B, stelle points to D: the new box gets the second B before
  // it and D behind it. At either end the missing neighbour is null.
  box->pPrev = stelle == boxOrdnung.begin() ? nullptr : *(stelle - 1);
  box->pNext = stelle == boxOrdnung.end() ? nullptr : *stelle;
  if (box->pPrev) box->pPrev->pNext = box;
  if (box->pNext) box->pNext->pPrev = box;
  // The insertion invalidates stelle, so the neighbours had to be read before it.
  boxOrdnung.insert(stelle, box);
  // The new box may have become the first one; both heads move together so that the copy stays
  // valid.
  boxOrdnungKopf = pBoxListe = boxOrdnung.front();
}

void CApplikation::delBox(BoxElement* box) {
  // Must be tested before the next line moves pBoxListe, or a valid copy could look stale.
  bool geordnet = !boxOrdnung.empty() && pBoxListe == boxOrdnungKopf;
  // delBoxElement gets the head by address, so it has to be the real first element and not one in
  // the middle.
  pBoxListe = erstes(pBoxListe);
  delBoxElement(box, &pBoxListe);
  boxAnzahl = -1;
  if (!geordnet) return;
  // Compares addresses only and does not read the box, which delBoxElement has already dealt with.
  boxOrdnung.erase(std::remove(boxOrdnung.begin(), boxOrdnung.end(), box), boxOrdnung.end());
  boxOrdnungKopf = pBoxListe;
}

void CApplikation::delDvd(BoxElement* box, DvdElement* dvd) {
  if (!box) return;
  // As in delBox, the pointer is set back to the first element before its address is passed on.
  box->pDvds = erstes(box->pDvds);
  delDvdElement(dvd, &box->pDvds);
}

void CApplikation::delFilm(DvdElement* dvd, FilmElement* film) {
  if (!dvd) return;
  dvd->pFilme = erstes(dvd->pFilme);
  delFilmElement(film, &dvd->pFilme);
}

int CApplikation::getBoxAnzahl() {
  // a sort keeps the count; a new head set from outside is counted afresh
  if (boxAnzahl < 0 || boxAnzahlKopf != pBoxListe) {
    boxAnzahl = zaehle(erstes(pBoxListe));
    boxAnzahlKopf = pBoxListe;
  }
  return boxAnzahl;
}

// Searches the loaded list only and does not load it; null also means that nothing is loaded yet.
BoxElement* CApplikation::findeBox(int32_t id) {
  for (BoxElement* b = erstes(pBoxListe); b; b = b->pNext)
    if (b->id == id) return b;
  return nullptr;
}

// Finds only DVDs that already hang on a loaded box; one that exists just in the database gives
// null. findeFilm works the same way one level deeper.
DvdElement* CApplikation::findeDvd(int32_t id) {
  for (BoxElement* b = erstes(pBoxListe); b; b = b->pNext)
    for (DvdElement* d = erstes(b->pDvds); d; d = d->pNext)
      if (d->id == id) return d;
  return nullptr;
}

FilmElement* CApplikation::findeFilm(int32_t id) {
  for (BoxElement* b = erstes(pBoxListe); b; b = b->pNext)
    for (DvdElement* d = erstes(b->pDvds); d; d = d->pNext)
      for (FilmElement* f = erstes(d->pFilme); f; f = f->pNext)
        if (f->id == id) return f;
  return nullptr;
}

// This and the next three ask the database at every call; nothing is cached here and nothing is
// hung into the box list.
ObjektElement* CApplikation::getBoxExtrasListe(int32_t boxId) {
  return datenbank.getBoxExtrasListe(boxId);
}
DvdElement* CApplikation::getDvdListe(int32_t boxId) { return datenbank.getDvdListe(boxId); }
FilmElement* CApplikation::getFilmListe(int32_t dvdId) { return datenbank.getFilmListe(dvdId); }
ObjektElement* CApplikation::getObjektListe(int32_t besitzer, int typ) {
  return datenbank.getObjektListe(besitzer, typ);
}

// --- sorts, counts, lookups ---------------------------------------------------------

BoxElement* CApplikation::sortBoxListe(BoxElement* p) {
  return sortiere(p, vergleicheBox, "[malloc] pArray = [%s] {CApplikation::sortBoxListe}",
                  "[free] pArray = [%s] {CApplikation::sortBoxListe}");
}

FktElement* CApplikation::sortFktListe(FktElement* p) {
  return sortiere(p, vergleicheFkt, "[malloc] pArray = [%s] {CApplikation::sortFktListe}",
                  "[free] pArray = [%s] {CApplikation::sortFktListe}");
}

ListenElement* CApplikation::sortUrObjektListe(ListenElement* p) { return Tabelle::sortNachPos(p); }

int CApplikation::zaehleBoxListe(BoxElement* p) { return zaehle(p); }
int CApplikation::zaehleFktListe(FktElement* p) { return zaehle(p); }
int CApplikation::zaehleUrObjektListe(ListenElement* p) { return zaehle(p); }

ListenElement* CApplikation::findeListenElement(int32_t id, ListenElement* p) {
  // Elements without an object are skipped.
  for (; p; p = p->pNext)
    if (p->pObjekt && p->pObjekt->id == id) return p;
  return nullptr;
}

// More than a lookup: the element found is marked as used through bBenutzt, so a call changes the
// list.
BaumItem CApplikation::getFktBaumItem(FktElement* p, int32_t fktId) {
  for (; p; p = p->pNext) {
    if (p->lFunktion == fktId) {
      p->bBenutzt = 1;
      return p->hItem;
    }
  }
  return nullptr;
}

// --- tree items ----------------------------------------------------------------------

void CApplikation::freeItemDaten(BaumSchnittstelle* baum, BaumItem item) {
  if (!baum || !item) return;
  BaumElement* d = baum->getDaten(item);
  if (!d) return;
  if ((LOG_SPEICHER & logMaske) == LOG_SPEICHER)
    schreibeLog(LOG_SPEICHER, "[free] pElem = [%s], hItem = [%s]", zeigerText(d).c_str(),
                zeigerText(item).c_str());
  // The data must come from the malloc family. The trace line above is written first, while the
  // address is still valid.
  std::free(d);
  // Without this the item would keep a dangling pointer, and a second pass over it would free it
  // twice.
  baum->setDaten(item, nullptr);
}

namespace {

// Post-order over the subtree of start (the whole tree for null), without
// recursion and without a list of items.
void laufeUnterbaum(BaumItem start, BaumSchnittstelle* baum, bool mitStart) {
  // Only the data is freed and the items stay, so siblings and parents can still be asked for
  // afterwards. For start S with children A (A1, A2) and B the order is A1, A2, A, B and, with
  // mitStart, S.
  if (!baum) return;
  BaumItem item = start ? start : baum->getErstesItem();
  if (!item) return;
  auto absteigen = [&] {
    while (BaumItem k = baum->getErstesKind(item)) item = k;
  };
  absteigen();
  for (;;) {
    // True only when start has no children, since the descent then did not move. A null start
    // never matches.
    if (item == start) {
      if (mitStart) CApplikation::freeItemDaten(baum, item);
      return;
    }
    CApplikation::freeItemDaten(baum, item);
    for (;;) {
      // A sibling may have a subtree of its own, whose deepest first child comes before it.
      if (BaumItem n = baum->getNaechstes(item)) {
        item = n;
        absteigen();
        break;
      }
      BaumItem eltern = baum->getEltern(item);
      // Reached for a null start, after the last top-level item.
      if (!eltern) return;
      // The climb ends here, before the siblings of start could be visited.
      if (eltern == start) {
        if (mitStart) CApplikation::freeItemDaten(baum, eltern);
        return;
      }
      // The last child is done, so the parent's turn has come; the loop then looks for the
      // parent's next sibling.
      CApplikation::freeItemDaten(baum, eltern);
      item = eltern;
    }
  }
}

}  // namespace

void CApplikation::freeBaumDaten(BaumItem start, BaumSchnittstelle* baum) {
  laufeUnterbaum(start, baum, true);
}

// Keeps the data of start itself. With a null start there is no item to spare and the whole tree
// is cleared, as in freeBaumDaten.
void CApplikation::freeUnterBaumDaten(BaumItem start, BaumSchnittstelle* baum) {
  laufeUnterbaum(start, baum, false);
}

bool CApplikation::getKinderFlag(BaumSchnittstelle* baum, BaumItem item) {
  return baum && item && baum->getKinderFlag(item);
}

void CApplikation::setKinderFlag(BaumSchnittstelle* baum, BaumItem item, bool flag) {
  if (baum && item) baum->setKinderFlag(item, flag);
}

// Exchanges text, data and child flag, not the items: each keeps its place and its children, and a
// stored item handle afterwards shows the other's content.
void CApplikation::tauscheBaumItems(BaumSchnittstelle* baum, BaumItem a, BaumItem b) {
  if (!baum || !a || !b) return;
  std::string textA = baum->getText(a);
  BaumElement* datenA = baum->getDaten(a);
  bool flagA = baum->getKinderFlag(a);
  baum->setText(a, baum->getText(b));
  baum->setDaten(a, baum->getDaten(b));
  baum->setKinderFlag(a, baum->getKinderFlag(b));
  baum->setText(b, textA);
  baum->setDaten(b, datenA);
  baum->setKinderFlag(b, flagA);
}
