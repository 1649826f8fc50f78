// Filters: storing, building, copying, deleting and looking external names up.
#include "tests/db/KaskadenSammlung.h"

namespace {

using kaskade::SammlungTest;

// The helpers go through the engine's own calls, so a test states an entry as filter, type,
// internal id and external name. It reads entries back from the structure that getFilter or
// getFilterListe builds, which the test must release with FreeFilterListe.
class FilterTest : public SammlungTest {
 protected:
  // The type is cut to one byte before the engine sees it, so 9 arrives as 9 but 261 would arrive
  // as 5. The engine's own result is passed on, so refusals can be checked too. The record is
  // local: a test that needs the id the engine assigns must build its own.
  bool eintrag(int32_t filter, int typ, int32_t intern, const std::string& extern_) {
    Datensatz13 e;
    e.lFilterId = filter;
    e.Typ = static_cast<uint8_t>(typ);
    e.lIntern = intern;
    kaskade::setze(e.cpExtern, extern_);
    return db->speichereFilterEintrag(&e);
  }
  // A miss shows as "(keiner)", because pruefeFilter leaves the text alone when it finds nothing;
  // its result can therefore be dropped here. The null filter is allowed as well.
  std::string nachschlagen(FilterListe* f, int typ, int32_t intern) {
    std::string text = "(keiner)";
    db->pruefeFilter(f, typ, intern, text);
    return text;
  }
  // The external names of one filter type, in structure order.
  static std::vector<std::string> namen(FilterListe* f, int typ) {
    std::vector<std::string> n;
    // The walk goes on after a matching type node, so names under a second node of the same type
    // would be listed too and make a comparison fail. A null filter gives an empty list.
    for (FilterTyp* t = f ? f->pTypen : nullptr; t; t = t->pNext)
      if (t->nTyp == typ)
        for (FilterObjekt* o = t->pObjekte; o; o = o->pNext) n.push_back(o->pExtern ? o->pExtern : "");
    return n;
  }
  // A slot has 141 bytes: 4 for the id word, 4 for the filter id, 1 for the type, 4 for the
  // internal id and 128 for the text. Dividing the file size counts slots, so a freed slot that is
  // still in the file counts as well.
  int filterZeilen() { return static_cast<int>(testhilfe::leseDatei(app->datenPfad + "Filter.dat").size() / 141); }
};

TEST_F(FilterTest, EmptyFilterHasEightTypeNodes) {
  int32_t id = db->insertFilterName("Export");
  ASSERT_GT(id, 0);
  FilterListe* f = db->getFilter(id);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->lFilterId, id);
  EXPECT_STREQ(f->pName, "Export");
  EXPECT_EQ(f->pNext, nullptr);
  std::vector<int> codes;
  for (FilterTyp* t = f->pTypen; t; t = t->pNext) {
    codes.push_back(t->nTyp);
    EXPECT_EQ(t->pObjekte, nullptr);
  }
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The text starts with a value no lookup would produce, so the check after the call shows that a
  // miss neither clears nor overwrites it.
  std::string text = "unverändert";
  EXPECT_FALSE(db->pruefeFilter(f, 5, 1, text));
  EXPECT_EQ(text, "unverändert");
  EXPECT_EQ(FreeFilterListe(f), nullptr);
  EXPECT_EQ(db->getFilter(id + 1), nullptr);
  EXPECT_FALSE(db->pruefeFilter(nullptr, 5, 1, text));
}

TEST_F(FilterTest, EntriesRoundTripAndReplace) {
  int32_t a = db->insertFilterName("A");
  int32_t b = db->insertFilterName("B");
  EXPECT_TRUE(eintrag(a, 5, 3, "Crime"));
  EXPECT_TRUE(eintrag(a, 6, 3, "German"));
  EXPECT_TRUE(eintrag(b, 5, 3, "Polar"));
  // Filter, type and internal id together are the key: this call meets the entry "Crime" again,
  // while the entries of type 6 and of filter b differ in one part of the key and stay.
  EXPECT_TRUE(eintrag(a, 5, 3, "Thriller"));  // replaces
  FilterListe* alle = db->getFilterListe();
  ASSERT_NE(alle, nullptr);
  ASSERT_NE(alle->pNext, nullptr);
  EXPECT_EQ(alle->lFilterId, a);
  EXPECT_EQ(alle->pNext->lFilterId, b);
  EXPECT_EQ(nachschlagen(alle, 5, 3), "Thriller");
  EXPECT_EQ(nachschlagen(alle, 6, 3), "German");
  EXPECT_EQ(nachschlagen(alle, 7, 3), "(keiner)");  // same id, other type
  EXPECT_EQ(nachschlagen(alle, 5 + 256, 3), "Thriller");  // the low byte counts
  // Only the node given is looked at, not the filters after it.
  EXPECT_EQ(nachschlagen(alle->pNext, 6, 3), "(keiner)");
  EXPECT_EQ(nachschlagen(alle->pNext, 5, 3), "Polar");
  FreeFilterListe(alle);

  // An empty external name removes the entry.
  EXPECT_TRUE(eintrag(a, 6, 3, ""));
  // The structure is a snapshot, so it must be built again to show the removal; the list read
  // earlier was made before it.
  FilterListe* f = db->getFilter(a);
  EXPECT_EQ(nachschlagen(f, 6, 3), "(keiner)");
  FreeFilterListe(f);
}

TEST_F(FilterTest, FirstRowWinsAndRewritingLeavesOne) {
  int32_t a = db->insertFilterName("A");
  int32_t b = db->insertFilterName("B");
  int32_t c = db->insertFilterName("C");
  eintrag(a, 1, 7, "erste");
  eintrag(b, 1, 7, "zweite");
  // Copying adds rows without looking for equal keys, so c gets two rows for type 1, id 7. The
  // structure takes the first, "erste"; namen would list both if the second got a node too.
  EXPECT_TRUE(db->kopiereFilter(a, c));
  EXPECT_TRUE(db->kopiereFilter(b, c));
  FilterListe* f = db->getFilter(c);
  EXPECT_EQ(namen(f, 1), (std::vector<std::string>{"erste"}));
  FreeFilterListe(f);
  // Saving through the normal call must replace both copied rows. If "zweite" survived in front of
  // the new row, it would win the next lookup.
  eintrag(c, 1, 7, "dritte");
  f = db->getFilter(c);
  EXPECT_EQ(namen(f, 1), (std::vector<std::string>{"dritte"}));
  FreeFilterListe(f);
  // Built by hand instead of through eintrag, because the id that speichereFilterEintrag writes
  // back into the record is checked below.
  Datensatz13 e;
  e.lFilterId = c;
  e.Typ = 1;
  e.lIntern = 7;
  kaskade::setze(e.cpExtern, "vierte");
  EXPECT_TRUE(db->speichereFilterEintrag(&e));
  EXPECT_GT(e.id, 0);
  EXPECT_FALSE(db->speichereFilterEintrag(nullptr));
}

TEST_F(FilterTest, CopyDeleteAndReferences) {
  int32_t a = db->insertFilterName("A");
  eintrag(a, 6, 2, "Deutsch");
  eintrag(a, 7, 2, "DTS");
  int32_t kopie = db->insertFilterName("A");
  EXPECT_TRUE(db->kopiereFilter(a, kopie));
  FilterListe* f = db->getFilter(kopie);
  EXPECT_EQ(nachschlagen(f, 6, 2), "Deutsch");
  EXPECT_EQ(nachschlagen(f, 7, 2), "DTS");
  FreeFilterListe(f);
  // Two rows of a plus two copies. The copy has rows of its own, which is why deleting filter a
  // further down leaves its names readable.
  EXPECT_EQ(filterZeilen(), 4);

  // A deleted language loses its entries of type 6 in every filter.
  EXPECT_TRUE(db->delFilterReferenzen(6, 2));
  for (int32_t id : {a, kopie}) {
    f = db->getFilter(id);
    EXPECT_EQ(nachschlagen(f, 6, 2), "(keiner)");
    EXPECT_EQ(nachschlagen(f, 7, 2), "DTS");
    FreeFilterListe(f);
  }

  EXPECT_TRUE(db->delFilter(a));
  EXPECT_EQ(db->getFilter(a), nullptr);
  f = db->getFilter(kopie);
  EXPECT_EQ(nachschlagen(f, 7, 2), "DTS");
  FreeFilterListe(f);
}

TEST_F(FilterTest, KeysBelowOneChangeNothing) {
  int32_t a = db->insertFilterName("A");
  eintrag(a, 6, 2, "Deutsch");
  // The snapshot is taken after the one valid entry, so the comparison at the end covers just the
  // refused calls. For the two delFilterReferenzen calls, whose results are not checked, it is the
  // only test.
  auto vorher = stand();
  EXPECT_FALSE(db->delFilter(0));
  EXPECT_FALSE(db->delFilter(-1));
  db->delFilterReferenzen(6, 0);
  db->delFilterReferenzen(0, 2);
  EXPECT_FALSE(db->kopiereFilter(0, a));
  EXPECT_FALSE(db->kopiereFilter(a, -1));
  EXPECT_FALSE(eintrag(0, 6, 2, "x"));
  EXPECT_FALSE(eintrag(a, 0, 2, "x"));
  // Types run from 1 to 8, so 0 and 9 are the nearest values outside. The call after this one uses
  // an empty name, the form that removes an entry, and must be refused for internal id 0 just the
  // same.
  EXPECT_FALSE(eintrag(a, 9, 2, "x"));
  EXPECT_FALSE(eintrag(a, 6, 0, ""));
  erwarteNurGeloescht(vorher, {});
}

TEST_F(FilterTest, NamesTypesAndTables) {
  EXPECT_EQ(db->insertFilterName(""), 0);
  // The name field holds 128 characters; the other 72 are cut off without the insert failing.
  int32_t id = db->insertFilterName(std::string(200, 'x'));
  FilterListe* f = db->getFilter(id);
  EXPECT_EQ(std::string(f->pName), std::string(128, 'x'));
  FreeFilterListe(f);
  db->updateFilterName(id, "Neu");
  db->updateFilterName(id + 5, "Nichts");
  f = db->getFilter(id);
  EXPECT_STREQ(f->pName, "Neu");
  FreeFilterListe(f);

  // Indexed by type. The loop runs one step past each end: for 0 and 9 the text must become empty,
  // so "alt" may not survive there.
  const char* erwartet[] = {"", "Bildformate", "Extras", "Dvd-Formate", "Film-Funktionen",
                            "Genre", "Sprachen", "Tonformate", "Verpackungsarten", ""};
  for (int typ = 0; typ <= 9; ++typ) {
    std::string text = "alt";
    db->getFilterTypName(typ, text);
    EXPECT_EQ(text, erwartet[typ]) << typ;
  }

  int32_t genre = katalog(I_GENRE, "Western");
  std::string text = "alt";
  Tabelle1* t = db->getFilterTabelle(5, genre, text);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->strName, "Genre");
  EXPECT_EQ(text, "Western");
  text = "alt";
  t = db->getFilterTabelle(0, id, text);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->strName, "FilterName");
  EXPECT_EQ(text, "Neu");
  text = "alt";
  // A missing row still yields the table, and only the text stays as it was. An unknown type, as
  // in the two calls after this, yields no table at all.
  EXPECT_EQ(db->getFilterTabelle(5, genre + 1, text)->strName, "Genre");
  EXPECT_EQ(text, "alt");
  EXPECT_EQ(db->getFilterTabelle(9, 1, text), nullptr);
  EXPECT_EQ(db->getFilterTabelle(-1, 1, text), nullptr);
  const char* tabellen[] = {"FilterName", "Bildformate", "Extras",     "Formate",   "Funktion",
                            "Genre",      "Sprachen",    "Tonformate", "Verpackung"};
  for (int typ = 0; typ <= 8; ++typ)
    EXPECT_EQ(db->getFilterTabelle(typ, 0, text)->strName, tabellen[typ]);
}

TEST_F(FilterTest, NodesAndFinds) {
  FilterListe* l = nullptr;
  FilterListe* f = db->newFilterListe(3, "");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pName, nullptr);
  db->addFilterListe(f, &l);
  db->addFilterListe(db->newFilterListe(4, "B"), &l);
  db->addFilterListe(nullptr, &l);
  db->addFilterTyp(db->newFilterTyp(2), &f->pTypen);
  db->addFilterTyp(db->newFilterTyp(5), &f->pTypen);
  // 5 + 512 is 517, whose low byte is 5, so the node of type 5 is found. Type codes are compared
  // as single bytes here as in pruefeFilter.
  FilterTyp* t = db->findFilterTyp(5 + 512, f->pTypen);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(db->findFilterTyp(3, f->pTypen), nullptr);
  EXPECT_EQ(db->newFilterObjekt(1, nullptr), nullptr);
  db->addFilterObjekt(db->newFilterObjekt(8, "acht"), &t->pObjekte);
  db->addFilterObjekt(db->newFilterObjekt(9, "neun"), &t->pObjekte);
  ASSERT_NE(db->findFilterObjekt(9, t->pObjekte), nullptr);
  EXPECT_STREQ(db->findFilterObjekt(9, t->pObjekte)->pExtern, "neun");
  EXPECT_EQ(db->findFilterObjekt(7, t->pObjekte), nullptr);
  EXPECT_EQ(l->pNext->lFilterId, 4);
  std::string text;
  EXPECT_TRUE(db->pruefeFilter(f, 5, 8, text));
  EXPECT_EQ(text, "acht");
  // f is the first node of l and goes with it, together with its types and objects, so f and t
  // must not be used or released after this call.
  EXPECT_EQ(db->FreeFilterListe(l), nullptr);
  db->FreeFilterTypen(nullptr);
  db->FreeFilterObjekte(nullptr);
}

}  // namespace
