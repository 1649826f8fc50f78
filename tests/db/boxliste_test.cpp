// The application object's cached box list, the sorts and the tree-item
// operations (over the tree in memory).
#include <cstdlib>

#include "tests/db/DatenbankTest.h"
#include "tests/support/BaumAttrappe.h"

namespace {

using dbtest::DatenbankTest;
using testhilfe::BaumAttrappe;

// Reduces a comparison result to -1, 0 or 1, so the tests rest on its sign alone and not on how
// large a value vergleicheTitel returns.
int vorzeichen(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(VergleicheTitel, UmlautsExpandedThenLettersWithoutCase) {
  struct Fall {
    const char* a;
    const char* b;
    int erwartet;
  };
  // Umlauts compare as two letters: "Ärger" counts as "aerger" and so falls between "abend" and
  // "affe". "A_" before "Aa" pins folding to lower case: '_' (0x5F) lies below 'a' (0x61) but
  // above 'A' (0x41), so folding to upper case would turn the result round. É is matched without
  // case but not expanded, which leaves it behind 'z'. Digits compare as characters, hence "10"
  // before "9".
  const Fall faelle[] = {
      {"Abend", "Ärger", -1}, {"Ärger", "Affe", -1},
      {"Abend", "Affe", -1},  {"Straße", "STRASSE", 0},
      {"Öl", "oel", 0},       {"Über", "UEBER", 0},
      {"abc", "ABC", 0},      {"Ab", "Abc", -1},
      {"Abc", "Ab", 1},       {"A_", "Aa", -1},
      {"Zebra", "apfel", 1},  {"", "", 0},
      {"", "a", -1},          {"Élan", "élan", 0},
      {"Zorro", "Égal", -1},  {"10", "9", -1},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(vorzeichen(vergleicheTitel(f.a, f.b)), f.erwartet) << f.a << " / " << f.b;
}

class BoxListeTest : public DatenbankTest {
 protected:
  // Returns a loose element on the heap with no links set; the list it is added to takes it over,
  // and freeing that list releases it.
  BoxElement* box(int32_t id, const std::string& titel) {
    auto* b = new BoxElement();
    b->id = id;
    dbtest::text(b->cpText, titel);
    return b;
  }
  // A list in the given order; returns its first element.
  BoxElement* liste(const std::vector<std::string>& titel) {
    // The list starts from a null head, whose address is passed so that the first add can set it.
    // Ids count from 1 in the order of the titles, which lets tests name a box by its position.
    BoxElement* l = nullptr;
    int32_t id = 1;
    for (const std::string& t : titel) datenbank.addBoxElement(box(id++, t), &l);
    return l;
  }
  // Walks forward only: given an element in the middle it yields just the tail, so a full result
  // also proves that p was the first element. Null gives an empty vector.
  static std::vector<std::string> titel(BoxElement* p) {
    std::vector<std::string> v;
    for (; p; p = p->pNext) v.push_back(p->cpText);
    return v;
  }
  static void pruefeVerkettung(BoxElement* erstes) {
    // A failed ASSERT leaves this helper, not the calling test; it keeps the lines below from
    // following a null pointer.
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(erstes->pPrev, nullptr);
    for (BoxElement* p = erstes; p->pNext; p = p->pNext) EXPECT_EQ(p->pNext->pPrev, p);
  }
};

TEST_F(BoxListeTest, SortFromAnyElementRelinksBothWays) {
  BoxElement* l = liste({"Affe", "Ärger", "Abend", "zoo"});
  // The sort is entered at the third element, "Abend", so it has to go back to the start itself;
  // otherwise "Affe" and "Ärger" would be missing from the result.
  BoxElement* erstes = CApplikation::sortBoxListe(l->pNext->pNext);
  EXPECT_EQ(titel(erstes), std::vector<std::string>({"Abend", "Ärger", "Affe", "zoo"}));
  pruefeVerkettung(erstes);
  FreeBoxListe(erstes->pNext);

  BoxElement* eins = box(1, "Allein");
  // With one element there is nothing to relink: the same pointer comes back and both links stay
  // null.
  EXPECT_EQ(CApplikation::sortBoxListe(eins), eins);
  EXPECT_EQ(eins->pPrev, nullptr);
  EXPECT_EQ(eins->pNext, nullptr);
  FreeBoxListe(eins);
  EXPECT_EQ(CApplikation::sortBoxListe(nullptr), nullptr);
}

TEST_F(BoxListeTest, PositionSortsAreNumeric) {
  ListenElement* l = nullptr;
  // As text, 10 would sort before 2; the expected 1, 2, 10 shows that the values are compared as
  // numbers.
  for (uint16_t pos : {10, 1, 2}) {
    auto* s = new Datensatz1();
    s->id = pos;
    ListenElement* e = Tabelle::newElement(s);
    e->Pos = pos;
    datenbank.addListenElement(e, &l);
  }
  // Entered from the last element, so the sort must first run back to the head.
  l = CApplikation::sortUrObjektListe(Tabelle::lastElement(l));
  std::vector<int> pos;
  for (ListenElement* p = l; p; p = p->pNext) pos.push_back(p->Pos);
  EXPECT_EQ(pos, std::vector<int>({1, 2, 10}));
  // Counting starts at the element given and does not look back: from the second of three it gives
  // 2.
  EXPECT_EQ(CApplikation::zaehleUrObjektListe(l->pNext), 2);
  EXPECT_EQ(CApplikation::findeListenElement(10, l), l->pNext->pNext);
  EXPECT_EQ(CApplikation::findeListenElement(1, l->pNext), nullptr);  // forward only
  Tabelle::delListe(l);

  FktElement* f = nullptr;
  // 65535 is the largest uint16_t. Read as a signed 16-bit value it would be -1 and come first, so
  // its place at the end pins an unsigned comparison.
  for (uint16_t p : {300, 2, 65535, 1}) {
    auto* e = new FktElement();
    e->Pos = p;
    datenbank.addFktElement(e, &f);
  }
  f = CApplikation::sortFktListe(f->pNext);
  std::vector<int> fp;
  for (FktElement* p = f; p; p = p->pNext) fp.push_back(p->Pos);
  EXPECT_EQ(fp, std::vector<int>({1, 2, 300, 65535}));
  EXPECT_EQ(CApplikation::zaehleFktListe(f), 4);
  EXPECT_EQ(CApplikation::zaehleFktListe(nullptr), 0);
  FreeFktListe(f);
}

TEST_F(BoxListeTest, CacheInTheMiddleCoversTheWholeList) {
  BoxElement* l = liste({"A", "B", "C"});
  // With the cache pointer on "B", a walk that only went forward would count 2 and miss box 1.
  app->pBoxListe = l->pNext;  // as after a sort
  EXPECT_EQ(app->getBoxAnzahl(), 3);
  EXPECT_EQ(app->findeBox(1), l);
  EXPECT_EQ(app->findeBox(3), l->pNext->pNext);
  EXPECT_EQ(app->findeBox(4), nullptr);

  // Fetched before the delete, because l must not be used afterwards.
  BoxElement* zweite = l->pNext;
  app->delBox(l);  // the first
  EXPECT_EQ(app->pBoxListe, zweite);
  EXPECT_EQ(zweite->pPrev, nullptr);
  EXPECT_EQ(app->getBoxAnzahl(), 2);
  // The tail goes first, while zweite is still there to reach it; removing the last box then has
  // to leave the cache pointer null.
  app->delBox(zweite->pNext);
  app->delBox(zweite);
  EXPECT_EQ(app->pBoxListe, nullptr);
  EXPECT_EQ(app->getBoxAnzahl(), 0);
  app->delBox(nullptr);
}

TEST_F(BoxListeTest, TheCountFollowsEveryChangeBehindAnUnchangedHead) {
  erzeuge();
  neuBox("Zebra");
  neuBox("Affe");
  app->ladeBoxListe();
  EXPECT_EQ(app->getBoxAnzahl(), 2);
  BoxElement* kopf = app->pBoxListe;
  // each change below leaves the head where it was
  app->addBox(box(50, "Mitte"));
  // Puts the pointer back to the same head after the change. A count remembered for that pointer
  // alone would still say 2 here.
  app->pBoxListe = kopf;
  EXPECT_EQ(app->getBoxAnzahl(), 3);
  // The head may be the last element of the list, so the neighbour to remove is taken from
  // whichever side has one.
  BoxElement* andere = kopf->pNext ? kopf->pNext : kopf->pPrev;
  app->delBox(andere);
  app->pBoxListe = kopf;
  EXPECT_EQ(app->getBoxAnzahl(), 2);
  app->sortGeladeneBoxListe();
  EXPECT_EQ(app->getBoxAnzahl(), 2);
  // a new head set from outside is counted afresh
  BoxElement* l = liste({"A", "B", "C", "D"});
  // The loaded list is kept aside while l takes its place, and must be put back so that the next
  // load replaces it.
  BoxElement* alt = app->pBoxListe;
  app->pBoxListe = l;
  EXPECT_EQ(app->getBoxAnzahl(), 4);
  // From here until the next line app->pBoxListe points at freed elements, so nothing may read the
  // cache in between.
  FreeBoxListe(l);
  app->pBoxListe = alt;
  neuBox("Öl");
  app->ladeBoxListe();
  // The reload goes by the stored boxes: Zebra, Affe and Öl. "Mitte" was added to the list in
  // memory only and does not come back.
  EXPECT_EQ(app->getBoxAnzahl(), 3);
}

TEST_F(BoxListeTest, LoadSortAddAndFindLoadedSubLists) {
  erzeuge();
  int32_t zebra = neuBox("Zebra"), affe = neuBox("Affe"), oel = neuBox("Öl");
  int32_t dvd = neuDvd("D");
  neuDvdBox(affe, dvd, 1);
  int32_t film = neuFilm(0);
  neu2(tDvdFilm, dvd, film, 1);

  BoxElement* erstes = app->ladeBoxListeSortiert();
  // "Öl" sorts as "oel", between "affe" and "zebra". The return value is the head of the sorted
  // list, while the cache pointer may stand elsewhere in it.
  EXPECT_EQ(titel(erstes), std::vector<std::string>({"Affe", "Öl", "Zebra"}));
  EXPECT_EQ(app->pBoxListe->id, zebra);  // the cache stays where it was
  EXPECT_EQ(app->getBoxListe(), app->pBoxListe);
  EXPECT_EQ(app->getBoxAnzahl(), 3);

  // Sub-lists are found only once loaded.
  EXPECT_EQ(app->findeDvd(dvd), nullptr);
  BoxElement* b = app->findeBox(affe);
  ASSERT_NE(b, nullptr);
  // The caller hangs the loaded DVDs into the box; findeDvd searches what is attached and does not
  // load by itself. The films of a DVD work the same way.
  b->pDvds = app->getDvdListe(affe);
  ASSERT_NE(app->findeDvd(dvd), nullptr);
  EXPECT_EQ(app->findeFilm(film), nullptr);
  b->pDvds->pFilme = app->getFilmListe(dvd);
  EXPECT_NE(app->findeFilm(film), nullptr);
  EXPECT_EQ(datenbank.getDvdAnzahl(b), 1);
  EXPECT_EQ(datenbank.getFilmAnzahl(b->pDvds), 1);

  // Removing the only film must also clear the DVD's pFilme, or it would point at a deleted
  // element; delDvd does the same for the box's pDvds.
  app->delFilm(b->pDvds, app->findeFilm(film));
  EXPECT_EQ(b->pDvds->pFilme, nullptr);
  app->delDvd(b, b->pDvds);
  EXPECT_EQ(b->pDvds, nullptr);

  app->addBox(box(50, "Mitte"));
  // titel walks forward only, so this also shows that addBox moved the cache pointer from "Zebra"
  // to the head.
  EXPECT_EQ(titel(app->pBoxListe), std::vector<std::string>({"Affe", "Mitte", "Öl", "Zebra"}));
  app->addBox(nullptr);
  EXPECT_EQ(app->findeBox(oel)->pNext->id, zebra);

  // Reloading replaces the list (the old one freed).
  EXPECT_EQ(CApplikation::zaehleBoxListe(app->ladeBoxListe()), 3);
}

// Boxes added to the cached list one by one end up where appending them and
// sorting the whole list puts them, equal titles included (behind those
// already there): into a list whose order is known (sorted by the
// application, a box removed since), and into one set from outside and out
// of order.
TEST_F(BoxListeTest, AddedBoxesTakeThePlaceTheSortOfTheWholeListGivesThem) {
  struct Fall {
    std::vector<std::string> liste;
    bool sortiert;     // sorted by the application before the adds
    int32_t entfernt;  // id of a box removed before the adds, 0 for none
    std::vector<std::string> neu;
  };
  // Ids run from 1 to 6. Sorted they give 4, 2, 5, 3, 6, 1, since "affe"/"Affe" and "Öl"/"oel" are
  // equal and keep their order. "AFFE", added as 100, must then land behind 5: 4, 2, 5, 100, 3, 6,
  // 1.
  const std::vector<std::string> gemischt = {"Zebra", "affe", "Öl", "Abend", "Affe", "oel"};
  const Fall faelle[] = {
      {gemischt, true, 0, {"AFFE"}},
      {gemischt, true, 0, {"Oel", "öl", "OEL"}},
      {gemischt, true, 0, {"Ärger", "Aaa", "zz", "Abend", "Zebra", ""}},
      {gemischt, true, 4, {"Abend", "Affe"}},
      {gemischt, true, 6, {"Zebra"}},
      {gemischt, false, 0, {"Baum", "Affe"}},
      {{}, true, 0, {"Allein", "Anfang", "Allein"}},
      {{"Mitte"}, false, 0, {"Anfang", "Mitte"}},
  };
  erzeuge();  // an empty collection
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.neu.front());
    // as today: appended, then the whole list sorted
    BoxElement* erwartet = liste(f.liste);
    if (f.entfernt) {
      BoxElement* weg = erwartet;
      while (weg->id != f.entfernt) weg = weg->pNext;
      // Takes the address of the head, since the box removed may be the first one.
      delBoxElement(weg, &erwartet);
    }
    // New boxes count from 100, clear of the ids of the starting list. The second pass restarts at
    // 100, so both passes give the same box the same id.
    int32_t id = 100;
    for (const std::string& t : f.neu) datenbank.addBoxElement(box(id++, t), &erwartet);
    erwartet = CApplikation::sortBoxListe(erwartet);
    // Ids are compared instead of titles, because titles alone would not show two equal ones in
    // the wrong order.
    std::vector<int32_t> ids;
    for (BoxElement* p = erwartet; p; p = p->pNext) ids.push_back(p->id);
    FreeBoxListe(erwartet);

    app->pBoxListe = f.liste.empty() ? nullptr : liste(f.liste);
    if (f.sortiert) app->sortGeladeneBoxListe();
    if (f.entfernt) app->delBox(app->findeBox(f.entfernt));
    id = 100;
    for (const std::string& t : f.neu) {
      app->addBox(box(id++, t));
      // Checked after each add, as the next one builds on these links. It also requires the cache
      // pointer to stand on the first element.
      pruefeVerkettung(app->pBoxListe);
    }
    std::vector<int32_t> erhalten;
    for (BoxElement* p = app->pBoxListe; p; p = p->pNext) erhalten.push_back(p->id);
    EXPECT_EQ(erhalten, ids);
    EXPECT_EQ(app->getBoxAnzahl(), static_cast<int>(ids.size()));
    app->ladeBoxListe();  // the list goes, and with it what is known of its order
    ASSERT_EQ(app->pBoxListe, nullptr);
  }
}

TEST_F(BoxListeTest, FunctionTreeItemMarksOnlyTheFirstMatch) {
  FktElement* f = nullptr;
  int marke = 0;
  for (int32_t id : {3, 1, 1}) {
    auto* e = new FktElement();
    e->lFunktion = id;
    e->hItem = &marke + id + (f ? 10 : 0);
    datenbank.addFktElement(e, &f);
  }
  EXPECT_EQ(CApplikation::getFktBaumItem(f, 1), f->pNext->hItem);
  // Both entries with id 1 carry the same hItem, so the returned handle cannot tell which one
  // matched; bBenutzt can.
  EXPECT_EQ(f->pNext->bBenutzt, 1);
  EXPECT_EQ(f->pNext->pNext->bBenutzt, 0);
  EXPECT_EQ(f->bBenutzt, 0);
  EXPECT_EQ(CApplikation::getFktBaumItem(f, 9), nullptr);
  EXPECT_EQ(CApplikation::getFktBaumItem(nullptr, 1), nullptr);
  FreeFktListe(f);
}

class BaumItemTest : public ::testing::Test {
 protected:
  // a
  // +- a1
  // |  +- a11
  // +- a2
  // b
  void SetUp() override {
    // Only a is inserted with the last argument true; the swap test reads it back as the children
    // flag.
    a = baum.einfuegen(nullptr, "a", BaumAttrappe::neuesElement(I_BOX, nullptr), true);
    a1 = baum.einfuegen(a, "a1", BaumAttrappe::neuesElement(-I_GENRE, nullptr));
    a11 = baum.einfuegen(a1, "a11", BaumAttrappe::neuesElement(I_GENRE, nullptr));
    a2 = baum.einfuegen(a, "a2", BaumAttrappe::neuesElement(I_DVD, nullptr));
    b = baum.einfuegen(nullptr, "b", BaumAttrappe::neuesElement(I_BOX, nullptr));
  }
  void TearDown() override { baum.freeAlleDaten(); }
  // Lists the items that still hold a record, in the fixed order a, a1, a11, a2, b, which the
  // expected vectors must follow.
  std::vector<BaumItem> mitDaten() {
    std::vector<BaumItem> v;
    for (BaumItem i : {a, a1, a11, a2, b})
      if (baum.getDaten(i)) v.push_back(i);
    return v;
  }
  BaumAttrappe baum;
  BaumItem a, a1, a11, a2, b;
};

TEST_F(BaumItemTest, FreeingRecordsOfSubtrees) {
  // Frees what lies below a1, here a11, and leaves a1's own record.
  CApplikation::freeUnterBaumDaten(a1, &baum);
  EXPECT_EQ(mitDaten(), std::vector<BaumItem>({a, a1, a2, b}));
  CApplikation::freeUnterBaumDaten(a2, &baum);  // no children: nothing
  EXPECT_EQ(mitDaten(), std::vector<BaumItem>({a, a1, a2, b}));
  CApplikation::freeBaumDaten(a2, &baum);  // no children: itself
  EXPECT_EQ(mitDaten(), std::vector<BaumItem>({a, a1, b}));
  // Takes a and what is left below it; its sibling b is not touched.
  CApplikation::freeBaumDaten(a, &baum);
  EXPECT_EQ(mitDaten(), std::vector<BaumItem>({b}));
}

TEST_F(BaumItemTest, FreeingTheWholeTree) {
  // A null item stands for the whole tree, so the top-level items a and b lose their records too.
  CApplikation::freeUnterBaumDaten(nullptr, &baum);
  EXPECT_TRUE(mitDaten().empty());
  CApplikation::freeBaumDaten(nullptr, &baum);  // nothing left: harmless
  CApplikation::freeItemDaten(&baum, nullptr);
  CApplikation::freeItemDaten(nullptr, a);
  BaumAttrappe leer;
  CApplikation::freeBaumDaten(nullptr, &leer);
}

TEST_F(BaumItemTest, FreeBaumDatenOfTheWholeTreeFromNull) {
  CApplikation::freeBaumDaten(nullptr, &baum);
  EXPECT_TRUE(mitDaten().empty());
}

TEST_F(BaumItemTest, SwapExchangesTextDataAndFlagButNotChildren) {
  // Both records are fetched before the swap, to show that the pointers change places and are not
  // copied.
  BaumElement* da = baum.getDaten(a);
  BaumElement* db = baum.getDaten(b);
  CApplikation::tauscheBaumItems(&baum, a, b);
  EXPECT_EQ(baum.getText(a), "b");
  EXPECT_EQ(baum.getText(b), "a");
  EXPECT_EQ(baum.getDaten(a), db);
  EXPECT_EQ(baum.getDaten(b), da);
  EXPECT_FALSE(CApplikation::getKinderFlag(&baum, a));
  EXPECT_TRUE(CApplikation::getKinderFlag(&baum, b));
  // The flag moved to b but the children stayed with a, so flag and real children can disagree
  // after a swap.
  EXPECT_EQ(baum.kinder(a).size(), 2u);
  EXPECT_TRUE(baum.kinder(b).empty());
  CApplikation::tauscheBaumItems(nullptr, a, b);
  CApplikation::setKinderFlag(&baum, a2, true);
  EXPECT_TRUE(CApplikation::getKinderFlag(&baum, a2));
  // A null item has no flag and reads as false.
  EXPECT_FALSE(CApplikation::getKinderFlag(&baum, nullptr));
}

}  // namespace
