// The criteria tables of the criteria search: what the lists offer, in which
// order, and the texts of codes, also of codes no table knows.
#include "ui_kern/Suchkriterien.h"

#include <gtest/gtest.h>

namespace sk = suchkriterien;

namespace {

// Copies the names in the order in which sk::angeboten returns them and does no sorting of its
// own, so the comparisons below check the order as well as the content. A kind without criteria
// gives an empty vector.
std::vector<std::string> namen(int32_t art) {
  std::vector<std::string> v;
  for (const KriteriumArt* k : sk::angeboten(art)) v.push_back(k->name);
  return v;
}

TEST(SuchkriterienTest, OfferedCriteriaAreSortedAlphabetically) {
  EXPECT_EQ(namen(1), (std::vector<std::string>{"Bezeichnung", "EAN", "Extras", "Verpackung"}));
  // the byte counts are not offered
  EXPECT_EQ(namen(2), (std::vector<std::string>{"Bezeichnung", "Extras", "Format", "Jahr",
                                                "Regionalcode", "Seriennummer"}));
  // "Länge" sorts with its base letter, not after the other names
  EXPECT_EQ(namen(3), (std::vector<std::string>{"Alias", "Bildformat", "FSK", "Funktion", "Genre",
                                                "Inhalt", "Jahr", "Kommentar", "Länge", "Person",
                                                "Sprache", "Titel", "Tonformat", "Untertitel"}));
  // Kinds 0 and 9 lie on either side of the kinds tested above; such a kind gives an empty list,
  // not an error.
  EXPECT_TRUE(namen(0).empty());
  EXPECT_TRUE(namen(9).empty());
}

TEST(SuchkriterienTest, OperatorsAndDataFieldsPerCriterion) {
  struct Fall {
    int32_t art, code;
    size_t operatoren;
    int katalog, grenze;
  };
  // Each row reads kind, code, number of operators, katalogTyp, grenze. So {2, 3, 6, 0, 1} wants
  // six operators, no catalogue and a limit of 1 for code 3 of kind 2. The rows with a catalogue
  // have two operators and a limit of 128.
  for (const Fall& f : std::vector<Fall>{
           {1, 1, 2, 0, 64},  {1, 2, 2, 0, 16},   {1, 3, 2, 2, 128},   {1, 4, 2, 4, 128},
           {2, 2, 6, 0, 4},   {2, 3, 6, 0, 1},    {2, 4, 2, 5, 128},   {2, 5, 6, 0, 16},
           {2, 6, 6, 0, 12},  {2, 8, 2, 4, 128},  {3, 2, 6, 0, 2},     {3, 3, 6, 0, 4},
           {3, 5, 2, 8, 128}, {3, 6, 2, 7, 128},  {3, 7, 2, 9, 128},   {3, 8, 2, 10, 128},
           {3, 9, 2, 9, 128}, {3, 10, 2, 0, 128}, {3, 11, 2, 17, 128}, {3, 12, 2, 0, 64},
           {3, 14, 2, 0, 128}}) {
    SCOPED_TRACE(testing::Message() << f.art << "/" << f.code);
    const KriteriumArt* k = sk::finde(f.art, f.code);
    // Ends the whole test on a missing criterion, because k is dereferenced below.
    ASSERT_TRUE(k);
    EXPECT_EQ(sk::operatoren(f.art, f.code).size(), f.operatoren);
    EXPECT_EQ(k->katalogTyp, f.katalog);
    EXPECT_EQ(k->grenze, f.grenze);
  }
  EXPECT_STREQ(sk::finde(3, 2)->eintrag, "99");
  // Codes 1 and 2 are "=" and "!=", as the operator texts in the next test show.
  EXPECT_EQ(sk::operatoren(1, 1), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(sk::operatoren(3, 15).empty());
}

// Kinds, codes, operators and links from a loaded file are not trusted.
TEST(SuchkriterienTest, CodesOutsideTheTablesHaveEmptyTexts) {
  // Codes 6 and 7 of kind 2 are missing from the offered names above, yet their texts must still
  // be found.
  EXPECT_EQ(sk::kriteriumText(2, 6), "Bytes (Low)");
  EXPECT_EQ(sk::kriteriumText(2, 7), "Bytes (High)");
  EXPECT_EQ(sk::kriteriumText(1, 5), "");
  EXPECT_EQ(sk::kriteriumText(3, 0), "");
  EXPECT_EQ(sk::kriteriumText(9, 1), "");
  EXPECT_EQ(sk::kriteriumText(-1, 1), "");
  EXPECT_EQ(sk::objektText(0), "");
  EXPECT_EQ(sk::objektText(3), "Film");
  std::vector<std::string> ops;
  // Runs one step past both ends of the valid range 1 to 6, so the first and last text must be
  // empty.
  for (int32_t o = 0; o <= 7; ++o) ops.push_back(sk::operatorText(o));
  EXPECT_EQ(ops, (std::vector<std::string>{"", "=", "!=", ">", ">=", "<", "<=", ""}));
  EXPECT_EQ(sk::verknuepfungText(0), "");
  EXPECT_EQ(sk::verknuepfungText(1), "<=>");
  EXPECT_EQ(sk::verknuepfungText(4), "");
  // The links are offered in the order 2, 3, 1, not by number.
  EXPECT_EQ(sk::verknuepfungen(), (std::vector<int32_t>{2, 3, 1}));

  // Values outside the tables and a null text still give an entry; the texts just stay empty.
  SuchKriterium* k = sk::neu(9, 99, 42, -3, nullptr);
  ASSERT_TRUE(k);
  sk::ZeilenTexte t = sk::zeilenTexte(*k);
  // The joined string is empty only if all four texts are empty.
  EXPECT_EQ(t.kriterium + t.op + t.daten + t.verknuepfung, "");
  sk::setzeDaten(*k, "Alien");
  EXPECT_EQ(sk::zeilenTexte(*k).daten, "Alien");
  SuchKriterium* c = sk::kopie(*k);
  ASSERT_TRUE(c);
  // The copy must hold the same text in a buffer of its own, so that the two entries do not share
  // pDaten.
  EXPECT_NE(c->pDaten, k->pDaten);
  EXPECT_STREQ(c->pDaten, "Alien");
  // Hangs the copy behind k, so the one freiKette call on the head covers both entries.
  k->pNext = c;
  EXPECT_EQ(sk::laenge(k), 2u);
  sk::freiKette(k);
}

}  // namespace
