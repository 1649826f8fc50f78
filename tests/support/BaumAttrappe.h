// A tree in memory behind the tree interface, for tests without a display.
// Handles of removed items are remembered: touching one fails the test.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/datenbank/BaumSchnittstelle.h"

namespace testhilfe {

class BaumAttrappe : public BaumSchnittstelle {
 public:
  BaumAttrappe() = default;
  ~BaumAttrappe() override;
  BaumAttrappe(const BaumAttrappe&) = delete;
  BaumAttrappe& operator=(const BaumAttrappe&) = delete;

  // Appends an item as the last child of eltern (null: a top-level item).
  BaumItem einfuegen(BaumItem eltern, const std::string& text, BaumElement* daten,
                     bool kinderFlag = false);
  // A record from the C heap, as the tree's users allocate them.
  static BaumElement* neuesElement(int32_t typ, void* element, BaumItem boxItem = nullptr,
                                   int32_t funktion = 0);

  bool lebt(BaumItem item) const { return lebende_.count(item) != 0; }
  size_t anzahl() const { return lebende_.size(); }
  std::vector<BaumItem> kinder(BaumItem eltern) const;
  // Frees every record still attached (what the window does when it closes).
  void freeAlleDaten();

  BaumItem getErstesItem() override;
  BaumItem getErstesKind(BaumItem item) override;
  BaumItem getNaechstes(BaumItem item) override;
  BaumItem getVorheriges(BaumItem item) override;
  BaumItem getEltern(BaumItem item) override;
  BaumElement* getDaten(BaumItem item) override;
  void setDaten(BaumItem item, BaumElement* daten) override;
  std::string getText(BaumItem item) override;
  void setText(BaumItem item, const std::string& text) override;
  bool getKinderFlag(BaumItem item) override;
  void setKinderFlag(BaumItem item, bool flag) override;
  void loescheItem(BaumItem item) override;

 private:
  struct Knoten {
    std::string text;
    BaumElement* daten = nullptr;
    bool kinderFlag = false;
    Knoten* eltern = nullptr;
    std::vector<Knoten*> kinder;
  };
  Knoten* knoten(BaumItem item) const;
  std::vector<Knoten*>& geschwister(Knoten* k);
  void entferne(Knoten* k);

  std::vector<Knoten*> wurzeln_;
  std::set<BaumItem> lebende_;
  std::vector<std::unique_ptr<Knoten>> alle_;  // removed ones stay, so stale handles stay unique
};

}  // namespace testhilfe
