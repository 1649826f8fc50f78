/*
 * Keeps a tree as nodes linked by plain pointers, where a handle is simply the node's address.
 * alle_ owns every node until the tree object dies, lebende_ holds the ones still in the tree, and
 * wurzeln_ and the child lists give the order of siblings. Handles that come in are resolved by
 * knoten(), which fails the test and yields null for one that is not live. Deleting an item only
 * unlinks it and takes its subtree out of lebende_; its memory stays, so a later item cannot get
 * the same address. Records hung on the items belong to the caller.
 */
#include "tests/support/BaumAttrappe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace testhilfe {

BaumAttrappe::~BaumAttrappe() = default;

BaumItem BaumAttrappe::einfuegen(BaumItem eltern, const std::string& text, BaumElement* daten,
                                 bool kinderFlag) {
  Knoten* e = eltern ? knoten(eltern) : nullptr;
  // A stale parent adds nothing; without this line the item would quietly become a top-level one.
  if (eltern && !e) return nullptr;
  alle_.push_back(std::make_unique<Knoten>());
  Knoten* k = alle_.back().get();
  k->text = text;
  k->daten = daten;
  k->kinderFlag = kinderFlag;
  k->eltern = e;
  (e ? e->kinder : wurzeln_).push_back(k);
  lebende_.insert(k);
  return k;
}

BaumElement* BaumAttrappe::neuesElement(int32_t typ, void* element, BaumItem boxItem,
                                        int32_t funktion) {
  // calloc sets the fields not assigned below to zero, and the record must go back through free,
  // as in freeAlleDaten.
  auto* d = static_cast<BaumElement*>(std::calloc(1, sizeof(BaumElement)));
  d->nTyp = typ;
  d->lFunktion = funktion;
  d->pElement = element;
  d->hBoxItem = boxItem;
  return d;
}

// The result is a copy, so a caller may delete items while walking through it.
std::vector<BaumItem> BaumAttrappe::kinder(BaumItem eltern) const {
  std::vector<BaumItem> v;
  Knoten* e = eltern ? knoten(eltern) : nullptr;
  for (Knoten* k : e ? e->kinder : wurzeln_) v.push_back(k);
  return v;
}

void BaumAttrappe::freeAlleDaten() {
  // Reaches live items only; a record on an item already removed is the business of whoever
  // removed it. Clearing the pointer lets a second call pass over it, as free accepts null.
  for (BaumItem i : lebende_) {
    Knoten* k = static_cast<Knoten*>(i);
    std::free(k->daten);
    k->daten = nullptr;
  }
}

BaumAttrappe::Knoten* BaumAttrappe::knoten(BaumItem item) const {
  if (!item) return nullptr;
  // The handle is looked up by its value before it is cast or read, so even a foreign pointer is
  // reported without being followed.
  if (!lebende_.count(item)) {
    ADD_FAILURE() << "tree item used after it was removed (or never existed)";
    return nullptr;
  }
  return static_cast<Knoten*>(item);
}

std::vector<BaumAttrappe::Knoten*>& BaumAttrappe::geschwister(Knoten* k) {
  return k->eltern ? k->eltern->kinder : wurzeln_;
}

BaumItem BaumAttrappe::getErstesItem() { return wurzeln_.empty() ? nullptr : wurzeln_.front(); }

BaumItem BaumAttrappe::getErstesKind(BaumItem item) {
  Knoten* k = knoten(item);
  return k && !k->kinder.empty() ? k->kinder.front() : nullptr;
}

BaumItem BaumAttrappe::getNaechstes(BaumItem item) {
  Knoten* k = knoten(item);
  if (!k) return nullptr;
  auto& g = geschwister(k);
  auto it = std::find(g.begin(), g.end(), k);
  // The last sibling has no successor and gives null.
  return it + 1 < g.end() ? *(it + 1) : nullptr;
}

BaumItem BaumAttrappe::getVorheriges(BaumItem item) {
  Knoten* k = knoten(item);
  if (!k) return nullptr;
  auto& g = geschwister(k);
  auto it = std::find(g.begin(), g.end(), k);
  return it != g.begin() ? *(it - 1) : nullptr;
}

BaumItem BaumAttrappe::getEltern(BaumItem item) {
  Knoten* k = knoten(item);
  return k ? k->eltern : nullptr;
}

BaumElement* BaumAttrappe::getDaten(BaumItem item) {
  Knoten* k = knoten(item);
  return k ? k->daten : nullptr;
}

void BaumAttrappe::setDaten(BaumItem item, BaumElement* daten) {
  if (Knoten* k = knoten(item)) k->daten = daten;
}

std::string BaumAttrappe::getText(BaumItem item) {
  Knoten* k = knoten(item);
  return k ? k->text : std::string();
}

void BaumAttrappe::setText(BaumItem item, const std::string& text) {
  if (Knoten* k = knoten(item)) k->text = text;
}

bool BaumAttrappe::getKinderFlag(BaumItem item) {
  Knoten* k = knoten(item);
  return k && k->kinderFlag;
}

void BaumAttrappe::setKinderFlag(BaumItem item, bool flag) {
  if (Knoten* k = knoten(item)) k->kinderFlag = flag;
}

void BaumAttrappe::entferne(Knoten* k) {
  // The children go first. entferne leaves k in its parent's list, so the list walked here does
  // not change during the recursion; the caller has to unlink the topmost item itself, as
  // loescheItem does.
  for (Knoten* kind : k->kinder) entferne(kind);
  k->kinder.clear();
  lebende_.erase(k);
}

void BaumAttrappe::loescheItem(BaumItem item) {
  Knoten* k = knoten(item);
  if (!k) return;
  auto& g = geschwister(k);
  g.erase(std::find(g.begin(), g.end(), k));
  entferne(k);
}

}  // namespace testhilfe
