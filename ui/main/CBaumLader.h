// Fills the main tree on demand: the root items of all boxes, and the next
// level of a box, DVD or film when it is first expanded or asked for its type.
// Works on the tree interface, so the same code runs on the window's tree
// and on a tree in memory.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "db/datenbank/BaumSchnittstelle.h"

struct BoxElement;
struct DvdElement;
struct FilmElement;
struct ObjektElement;
struct PersonenElement;
struct FktElement;

class CBaumLader {
 public:
  // Inserts one item as the last child (null parent: a root item) and writes
  // the insertion trace line; null when the tree refuses.
  using Einfuegen = std::function<BaumItem(BaumItem eltern, const std::string& text,
                                           BaumElement* daten, int bild, bool kinder)>;
  CBaumLader(BaumSchnittstelle* baum, Einfuegen einfuegen);

  void fuelleWurzeln();
  void loadBoxObjekte(BoxElement* box, BaumItem item);
  void loadDvdObjekte(DvdElement* dvd, BaumItem item);
  void loadFilmObjekte(FilmElement* film, BaumItem item);
  void loadSubObjekte(int32_t besitzer, ObjektElement** liste, int typ, BaumItem eltern);
  void loadPersonenObjekte(int32_t filmId, PersonenElement** liste, BaumItem filmItem,
                           FktElement* funktionen);
  // The type code of an item (0 without record); loads the next level of a
  // box, DVD or film.
  int getItemTyp(BaumItem item, int32_t* id, BaumElement** daten);
  BaumItem getWurzelItem(BaumItem item);
  static void getOrdnerName(int typ, char* ziel);
  static std::string ordnerName(int typ);
  // A zeroed item record with the memory trace line "[malloc] name = [...] {wo}";
  // null when no memory is left.
  static BaumElement* neuesElement(int32_t typ, int32_t funktion, void* element, BaumItem boxItem,
                                   const char* name, const char* wo);
  // The trace line of an item inserted under eltern.
  static void spurEinfuegen(BaumItem neu, const BaumElement* daten, BaumItem eltern);

 private:
  BaumSchnittstelle* m_pBaum;
  Einfuegen m_Einfuegen;
};
