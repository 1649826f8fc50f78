// The cached list of all boxes, the list sorts and the tree-item operations.
#include <cstdlib>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"

namespace {

// Takes the address as a number: the array it names is not filled yet.
void speicherSpur(const char* format, uintptr_t adresse) {
  if ((LOG_SPEICHER & logMaske) == LOG_SPEICHER)
    schreibeLog(LOG_SPEICHER, format, zeigerText(reinterpret_cast<void*>(adresse)).c_str());
}

// Walks pPrev back to the head, so a caller may hold a pointer to any element of a list. Null
// stays null. A list linked in a ring would never end here.
template <class E>
E* erstes(E* p) {
  if (!p) return nullptr;
  while (p->pPrev) p = p->pPrev;
  return p;
}

// Counts from p to the end only; elements before p are left out. Callers that need the whole list
// pass it through erstes first, as sortiere and getBoxAnzahl do.
template <class E>
int zaehle(E* p) {
  int n = 0;
  for (; p; p = p->pNext) ++n;
  return n;
}

// Sorts through a temporary array of pointers and relinks the elements in
// array order; no element is copied. Not stable.
template <class E>
E* sortiere(E* p, int (*vergleich)(const void*, const void*), const char* spurMalloc,
            const char* spurFree) {
  p = erstes(p);
  int n = zaehle(p);
  // An empty list ends here, before an array of zero bytes is requested and feld[0] is read.
  if (n == 0) return nullptr;
  auto** feld = static_cast<E**>(std::malloc(sizeof(E*) * static_cast<size_t>(n)));
  // Without memory for the array the list comes back unsorted but complete, rewound to its head.
  if (!feld) return p;
  speicherSpur(spurMalloc, reinterpret_cast<uintptr_t>(feld));
  int i = 0;
  // The array must hold every element before relinking starts, because the loop after the sort
  // overwrites the links this walk follows.
  for (E* e = p; e; e = e->pNext) feld[i++] = e;
  std::qsort(feld, static_cast<size_t>(n), sizeof(E*), vergleich);
  // Each element first becomes the tail, then its predecessor is pointed at it. For the sorted
  // array A, B, C the second round sets B.pPrev = A, B.pNext = null and A.pNext = B; C keeps its
  // null as the end of the list.
  for (i = 0; i < n; ++i) {
    feld[i]->pPrev = i ? feld[i - 1] : nullptr;
    feld[i]->pNext = nullptr;
    if (i) feld[i - 1]->pNext = feld[i];
  }
  E* ergebnis = feld[0];
  // Traced before the release, while the pointer still has a valid value.
  speicherSpur(spurFree, reinterpret_cast<uintptr_t>(feld));
  std::free(feld);
  return ergebnis;
}

// Lower case of the Windows-1252 letters; everything else stays.
unsigned char klein1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // 0xD7 lies in the middle of the capital letters but is the multiplication sign, so it keeps its
  // value. 0xC4 becomes 0xE4.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  // The small form of 0x9F is 0xFF, which neither fixed distance used above would reach.
  if (c == 0x9F) return 0xFF;
  return c;
}

// Tests the Windows-1252 bytes of the small and capital umlauts and of sharp s. The cast matters:
// where char is signed, these bytes are negative and would match no case label.
bool hatUmlaut(const std::string& s) {
  for (char c : s) {
    switch (static_cast<unsigned char>(c)) {
      case 0xE4:
      case 0xF6:
      case 0xFC:
      case 0xC4:
      case 0xD6:
      case 0xDC:
      case 0xDF: return true;
      default: break;
    }
  }
  return false;
}

}  // namespace

// Orders titles without regard to case. Both texts are taken by value, so the rewriting stays
// local, and the lengths are read only afterwards to fit the rewritten texts. If one text is the
// start of the other, the shorter comes first: "Alien" against "ALIENS" matches for five
// characters and gives -1.
int vergleicheTitel(std::string a, std::string b) {
  if (hatUmlaut(a)) a = CApplikation::ersetzeUmlaute(a);
  if (hatUmlaut(b)) b = CApplikation::ersetzeUmlaute(b);
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int x = klein1252(static_cast<unsigned char>(a[i]));
    int y = klein1252(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// qsort passes the addresses of array slots, and the slots hold pointers; hence the cast to a
// pointer to a pointer and the extra dereference.
int vergleicheBox(const void* a, const void* b) {
  const BoxElement* x = *static_cast<BoxElement* const*>(a);
  const BoxElement* y = *static_cast<BoxElement* const*>(b);
  return vergleicheTitel(x->cpText, y->cpText);
}

int vergleicheFkt(const void* a, const void* b) {
  const FktElement* x = *static_cast<FktElement* const*>(a);
  const FktElement* y = *static_cast<FktElement* const*>(b);
  return static_cast<int>(x->Pos) - static_cast<int>(y->Pos);
}

int vergleicheUrObjekt(const void* a, const void* b) {
  const ListenElement* x = *static_cast<ListenElement* const*>(a);
  const ListenElement* y = *static_cast<ListenElement* const*>(b);
  return static_cast<int>(x->Pos) - static_cast<int>(y->Pos);
}

// --- the cache ----------------------------------------------------------------------

CApplikation::BoxListeFreigabe::~BoxListeFreigabe() {
  FreeBoxListe(liste);
  liste = nullptr;
}

// The old list is released before the new one is fetched, so pointers to its boxes, discs or films
// must not be used after a reload.
BoxElement* CApplikation::ladeBoxListe() {
  if (pBoxListe) FreeBoxListe(pBoxListe);
  pBoxListe = datenbank.getBoxListe();
  return pBoxListe;
}

// Null stands both for "not loaded yet" and for an empty result, so with no boxes each call asks
// the database again.
BoxElement* CApplikation::getBoxListe() {
  if (!pBoxListe) ladeBoxListe();
  return pBoxListe;
}

BoxElement* CApplikation::ladeBoxListeSortiert() { return sortBoxListe(ladeBoxListe()); }

// Relinks the cached elements themselves but leaves pBoxListe on the element it named before,
// which may now sit in the middle. The lookups and delBox therefore rewind with erstes;
// sortGeladeneBoxListe stores the new head instead.
BoxElement* CApplikation::getBoxListeSortiert() { return sortBoxListe(getBoxListe()); }

void CApplikation::sortGeladeneBoxListe() { pBoxListe = sortBoxListe(pBoxListe); }

// The insertion may hand back any position through pBoxListe; sorting afterwards puts the box in
// its place and leaves the member at the head.
void CApplikation::addBox(BoxElement* box) {
  if (!box) return;
  datenbank.addBoxElement(box, &pBoxListe);
  pBoxListe = sortBoxListe(pBoxListe);
}

// Rewound first because a sort may have left pBoxListe inside the list; delBoxElement then gets
// the address of a variable that names the head.
void CApplikation::delBox(BoxElement* box) {
  pBoxListe = erstes(pBoxListe);
  delBoxElement(box, &pBoxListe);
}

void CApplikation::delDvd(BoxElement* box, DvdElement* dvd) {
  if (!box) return;
  box->pDvds = erstes(box->pDvds);
  delDvdElement(dvd, &box->pDvds);
}

void CApplikation::delFilm(DvdElement* dvd, FilmElement* film) {
  if (!dvd) return;
  dvd->pFilme = erstes(dvd->pFilme);
  delFilmElement(film, &dvd->pFilme);
}

// Counts what is loaded and never triggers a load, so it gives 0 before the first getBoxListe.
int CApplikation::getBoxAnzahl() { return zaehle(erstes(pBoxListe)); }

BoxElement* CApplikation::findeBox(int32_t id) {
  for (BoxElement* b = erstes(pBoxListe); b; b = b->pNext)
    if (b->id == id) return b;
  return nullptr;
}

// Searches only the loaded cache, box by box, and returns the first match. The disc lists are
// rewound too, since pDvds need not name a head. The result points into the cache and ends with
// it.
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

// These four fetches go straight to the database with each call; the result is not hung into
// pBoxListe.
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

ListenElement* CApplikation::sortUrObjektListe(ListenElement* p) {
  return sortiere(p, vergleicheUrObjekt, "[malloc] pArray = [%s] {CApplikation::sortUrObjektListe}",
                  "[free] pArray = [%s] {CApplikation::sortUrObjektListe}");
}

int CApplikation::zaehleBoxListe(BoxElement* p) { return zaehle(p); }
int CApplikation::zaehleFktListe(FktElement* p) { return zaehle(p); }
int CApplikation::zaehleUrObjektListe(ListenElement* p) { return zaehle(p); }

// Starts at p without rewinding, and passes over elements that carry no object.
ListenElement* CApplikation::findeListenElement(int32_t id, ListenElement* p) {
  for (; p; p = p->pNext)
    if (p->pObjekt && p->pObjekt->id == id) return p;
  return nullptr;
}

// More than a lookup: the matching entry is marked as used through bBenutzt. Only the first entry
// with this function number is marked.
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
  std::free(d);
  baum->setDaten(item, nullptr);
}

namespace {

// Post-order over the subtree of start (the whole tree for null), without
// recursion and without a list of items.
void laufeUnterbaum(BaumItem start, BaumSchnittstelle* baum, bool mitStart) {
  if (!baum) return;
  // With no start the walk begins at the first top-level item and also covers its later siblings,
  // ending when an item has neither a next sibling nor a parent.
  BaumItem item = start ? start : baum->getErstesItem();
  if (!item) return;
  auto absteigen = [&] {
    while (BaumItem k = baum->getErstesKind(item)) item = k;
  };
  absteigen();
  for (;;) {
    // Reached when start has no children. Leaving here keeps the walk from moving on to siblings
    // of start, which lie outside the subtree.
    if (item == start) {
      if (mitStart) CApplikation::freeItemDaten(baum, item);
      return;
    }
    CApplikation::freeItemDaten(baum, item);
    // Climbs until a sibling is found. For a root R with children A and B, where A has child C,
    // the order is C, A, B, R: a parent is released once its last child is done. Items stay
    // linked, so navigation still works after their data is gone.
    for (;;) {
      if (BaumItem n = baum->getNaechstes(item)) {
        item = n;
        absteigen();
        break;
      }
      BaumItem eltern = baum->getEltern(item);
      if (!eltern) return;
      if (eltern == start) {
        if (mitStart) CApplikation::freeItemDaten(baum, eltern);
        return;
      }
      CApplikation::freeItemDaten(baum, eltern);
      item = eltern;
    }
  }
}

}  // namespace

void CApplikation::freeBaumDaten(BaumItem start, BaumSchnittstelle* baum) {
  laufeUnterbaum(start, baum, true);
}

void CApplikation::freeUnterBaumDaten(BaumItem start, BaumSchnittstelle* baum) {
  laufeUnterbaum(start, baum, false);
}

bool CApplikation::getKinderFlag(BaumSchnittstelle* baum, BaumItem item) {
  return baum && item && baum->getKinderFlag(item);
}

void CApplikation::setKinderFlag(BaumSchnittstelle* baum, BaumItem item, bool flag) {
  if (baum && item) baum->setKinderFlag(item, flag);
}

// Exchanges text, data pointer and children flag, while both items keep their positions and their
// real child items. The values of a are saved first because the next three calls overwrite them.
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
