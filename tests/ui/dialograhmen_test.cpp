// What the dialogs' report lists compute without a window: the column
// comparison, the sort state, the case-insensitive comparison and the row
// data that keeps empty column texts.
#include <gtest/gtest.h>

#include "app/CApplikation.h"
#include "ui_kern/Spaltensortierung.h"

namespace {
StringListe* zeile(std::initializer_list<const char*> texte) {
  StringListe* l = CApplikation::newStringListe();
  for (const char* t : texte) CApplikation::addSpalte(l, t);
  return l;
}
}  // namespace

TEST(Spaltenvergleich, BytesUnsignedCaseSensitivePrefixFirst) {
  struct Fall {
    const char *a, *b;
    int spalte;
    bool auf;
    int erwartet;
  } faelle[] = {
      {"", "a", 0, true, -1},     {"Z", "a", 0, true, -1},
      {"ab", "abc", 0, true, -1}, {"abc", "abc", 0, true, 0},
      {"ä", "z", 0, true, 1},  // 0xE4 after 'z' as unsigned bytes
      {"a", "b", 0, false, 1},    {"b", "a", 0, false, -1},
      {"a", "b", 1, true, 0},  // past the last column: equal
      {"a", "b", -1, true, 0},
  };
  for (const Fall& f : faelle) {
    StringListe* a = zeile({f.a});
    StringListe* b = zeile({f.b});
    EXPECT_EQ(vergleicheZeilen(a, b, f.spalte, 1, f.auf), f.erwartet) << f.a << " " << f.b;
    CApplikation::freeStringListe(&a);
    CApplikation::freeStringListe(&b);
  }
}

TEST(Spaltenvergleich, EmptyMiddleColumnKeepsTheColumnsInPlace) {
  // A row with an empty middle column must sort by its own third column.
  StringListe* a = zeile({"Alien", "", "1979"});
  StringListe* b = zeile({"Brazil", "Gilliam", "1985"});
  ASSERT_EQ(a->anzahl, 3);
  EXPECT_EQ(CApplikation::getString(a, 2), "1979");
  EXPECT_LT(vergleicheZeilen(a, b, 1, 3, true), 0);  // "" before "Gilliam"
  EXPECT_LT(vergleicheZeilen(a, b, 2, 3, true), 0);
  // addString still leaves an empty text out, for the callers that expect it
  StringListe* c = CApplikation::newStringListe();
  CApplikation::addString(c, "x");
  CApplikation::addString(c, "");
  CApplikation::addString(c, "y");
  EXPECT_EQ(c->anzahl, 2);
  EXPECT_EQ(CApplikation::getString(c, 1), "y");
  // a missing row or text reads as the empty text
  EXPECT_EQ(vergleicheZeilen(nullptr, b, 0, 3, true), -1);
  for (StringListe* l : {a, b, c}) CApplikation::freeStringListe(&l);
}

TEST(Spaltenvergleich, ClicksOnHeadersToggleOnlyTheSameColumn) {
  SortZustand s;
  EXPECT_EQ(s.nSpalte, -1);
  s.klick(1);
  EXPECT_TRUE(s.bAufsteigend);
  s.klick(1);
  EXPECT_FALSE(s.bAufsteigend);
  s.klick(2);
  EXPECT_TRUE(s.bAufsteigend);
  EXPECT_EQ(s.nSpalte, 2);
  s.klick(2);
  s.klick(2);
  EXPECT_TRUE(s.bAufsteigend);
}

TEST(Spaltenvergleich, CaseInsensitiveOverWindows1252Letters) {
  EXPECT_EQ(vergleicheOhneFall("ÄRGER", "ärger"), 0);
  EXPECT_EQ(vergleicheOhneFall("Alien", "aLIEN"), 0);
  EXPECT_LT(vergleicheOhneFall("abc", "ABD"), 0);
  EXPECT_LT(vergleicheOhneFall("ab", "AB "), 0);
  EXPECT_NE(vergleicheOhneFall("×", "÷"), 0);  // signs, not letters
}
