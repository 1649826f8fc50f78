// What the database and the application object need of the main tree. The
// window code implements it over its tree control; tests over a tree in memory.
#pragma once
#include <string>

#include "db/datenbank/BaumElement.h"

class BaumSchnittstelle {
 public:
  virtual ~BaumSchnittstelle() = default;

  // First top-level item; null for an empty tree.
  virtual BaumItem getErstesItem() = 0;
  virtual BaumItem getErstesKind(BaumItem item) = 0;
  virtual BaumItem getNaechstes(BaumItem item) = 0;   // next sibling
  virtual BaumItem getVorheriges(BaumItem item) = 0;  // previous sibling
  // Null for a top-level item (an invisible root is never handed out).
  virtual BaumItem getEltern(BaumItem item) = 0;

  // The item's record, null when it has none. The tree never frees it.
  virtual BaumElement* getDaten(BaumItem item) = 0;
  virtual void setDaten(BaumItem item, BaumElement* daten) = 0;

  virtual std::string getText(BaumItem item) = 0;  // Windows-1252
  virtual void setText(BaumItem item, const std::string& text) = 0;

  // The "has children" mark shown before children are loaded.
  virtual bool getKinderFlag(BaumItem item) = 0;
  virtual void setKinderFlag(BaumItem item, bool flag) = 0;

  // Removes the item with all items below it; their records are not freed.
  virtual void loescheItem(BaumItem item) = 0;
};
