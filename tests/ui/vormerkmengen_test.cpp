// Union, intersection and complement of watch lists over three fixture
// lists, as the content dialog shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/datenbank/Datenbank.h"
#include "ui_kern/VormerkMengen.h"

namespace {

using vormerk::Eintraege;

// Sets the four fields the set functions are tested with: the kind and Objekt_Id together name the
// object, Vormerk_Id tells which list holds it, and id tells in the expectations which entry
// survived.
Datensatz15 e(int32_t id, int32_t liste, int32_t typ, int32_t objekt) {
  Datensatz15 s;
  s.id = id;
  s.Vormerk_Id = liste;
  s.Objekt_Typ = typ;
  s.Objekt_Id = objekt;
  return s;
}

// List 1 holds film 10 twice, list 2 and 3 once each.
const Eintraege A = {e(1, 1, ART_FILM, 10), e(2, 1, ART_FILM, 11), e(3, 1, ART_BOX, 5),
                     e(4, 1, ART_FILM, 10)};
// The films stand in the opposite order to A and box 5 is missing, so the order of a result shows
// which list it was taken from.
const Eintraege B = {e(5, 2, ART_FILM, 11), e(6, 2, ART_FILM, 10), e(7, 2, ART_DVD, 7)};
// The same three objects as A without the duplicate, so intersecting C with A keeps all of 8, 9
// and 10.
const Eintraege C = {e(8, 3, ART_FILM, 10), e(9, 3, ART_BOX, 5), e(10, 3, ART_FILM, 11)};
// Same id as film 10, other kind: a different object.
const Eintraege D = {e(11, 4, ART_DVD, 10)};

// Joins the lists end to end in the given order, the flat form the set functions take. Boundaries
// show only where Vormerk_Id changes, so two neighbouring parts with the same list id would count
// as one run.
Eintraege plus(std::initializer_list<Eintraege> teile) {
  Eintraege alle;
  for (const Eintraege& t : teile) alle.insert(alle.end(), t.begin(), t.end());
  return alle;
}

std::vector<int32_t> ids(const Eintraege& l) {
  std::vector<int32_t> r;
  for (const Datensatz15& s : l) r.push_back(s.id);
  return r;
}

// The result is already computed when the table is built; the loop below only compares.
struct Fall {
  std::string name;
  Eintraege ergebnis;
  std::vector<int32_t> erwartet;
};

TEST(VormerkMengenTest, UnionIntersectionAndComplementOfThreeLists) {
  const std::vector<Fall> faelle = {
      {"union: first occurrence wins", vormerk::vereinigung(plus({A, B, C})), {1, 2, 3, 7}},
      {"union keeps kinds apart", vormerk::vereinigung(plus({B, D})), {5, 6, 7, 11}},
      {"union of one list drops its duplicate", vormerk::vereinigung(A), {1, 2, 3}},
      {"intersection of three lists", vormerk::schnitt(plus({A, B, C})), {1, 2, 4}},
      {"intersection order follows the first list", vormerk::schnitt(plus({C, A})), {8, 9, 10}},
      {"intersection with another kind", vormerk::schnitt(plus({A, D})), {}},
      {"intersection with no second run is the first list", vormerk::schnitt(A), {1, 2, 3, 4}},
      {"intersection skips runs of no list", vormerk::schnitt(plus({A, {e(12, 0, ART_DVD, 1)}})),
       {1, 2, 3, 4}},
      {"intersection of nothing", vormerk::schnitt({}), {}},
      {"complement cancels one entry each", vormerk::komplement(A, B), {3, 4}},
      {"complement of the same list is empty", vormerk::komplement(A, A), {}},
      {"complement: twice held minus once held leaves one",
       vormerk::komplement(A, {e(20, 2, ART_FILM, 10)}), {2, 3, 4}},
      {"complement with an empty second list", vormerk::komplement(A, {}), {1, 2, 3, 4}},
      {"complement uses the first runs only", vormerk::komplement(plus({C, A}), plus({B, C})),
       {9}},
      {"complement of nothing", vormerk::komplement({}, A), {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ids(f.ergebnis), f.erwartet) << f.name;
}

TEST(VormerkMengenTest, RunsAreConsecutiveEntriesOfOneList) {
  // pos carries the reading position from call to call and must start at 0. The calls yield ids 1
  // to 4, then 5 to 7, then 30.
  Eintraege alle = plus({A, B, {e(30, 1, ART_BOX, 1)}});
  size_t pos = 0;
  Eintraege g;
  EXPECT_EQ(vormerk::naechsteGruppe(alle, pos, g), 1);
  EXPECT_EQ(ids(g), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(vormerk::naechsteGruppe(alle, pos, g), 2);
  EXPECT_EQ(g.size(), 3u);
  // list 1 again after list 2: a run of its own
  EXPECT_EQ(vormerk::naechsteGruppe(alle, pos, g), 1);
  EXPECT_EQ(ids(g), (std::vector<int32_t>{30}));
  // At the end the group is emptied too, so entry 30 from the call before does not linger.
  EXPECT_EQ(vormerk::naechsteGruppe(alle, pos, g), -1);
  EXPECT_TRUE(g.empty());
}

}  // namespace
