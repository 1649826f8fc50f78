// Result lists of the queries: their nodes and records come from blocks
// that are reused, so every byte of a record must be written by the
// decoder, and a block must live exactly as long as the last of its nodes,
// wherever the caller moved them. This program hands out memory full of
// trash (0xA5) to the engine, so a byte the decoder leaves alone shows.
#include <gmock/gmock.h>

#include <cstdlib>
#include <new>
#include <thread>

#include "app/Listen.h"
#include "db/tabellen/DateiCache.h"
#include "db/tabellen/Tabelle1.h"
#include "db/tabellen/Tabelle11.h"
#include "db/tabellen/Tabelle12.h"
#include "db/tabellen/Tabelle13.h"
#include "db/tabellen/Tabelle2.h"
#include "db/tabellen/Tabelle4.h"
#include "db/tabellen/Tabelle8.h"
#include "db/tabellen/Tabelle9.h"
#include "tests/db/TabellenTest.h"

// The engine takes its blocks through the nothrow form.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  void* p = nullptr;
  try {
    p = ::operator new(n);
  } catch (...) {
    return nullptr;
  }
  std::memset(p, 0xA5, n);
  return p;
}

using namespace dbtest;
using ::testing::ElementsAre;

namespace {

template <size_t N>
std::string ganz(const char (&feld)[N]) {
  return std::string(feld, N);
}

// Every field of the text shapes, texts with every byte of their arrays.
std::string alles(const Datensatz1& s) { return formatiere("%d|", s.id) + ganz(s.cpText); }
std::string alles(const Datensatz4& s) {
  return formatiere("%d|%d|%u|%u|", s.id, s.Fremd_Id, s.Typ, s.Pos) + ganz(s.cpTitel);
}
std::string alles(const Datensatz8& s) {
  return formatiere("%d|%u|", s.id, s.Instanz) + ganz(s.cpName) + ganz(s.cpVorname);
}
std::string alles(const Datensatz9& s) {
  return formatiere("%d|%u|%u|%u|%d|%u|%u|%u|%u|", s.id, s.Jahr, s.RC, s.Opt, s.Formate_Id, s.SN,
                    s.Laenge, s.BytesLow, s.BytesHigh) +
         ganz(s.cpText);
}
std::string alles(const Datensatz11& s) { return formatiere("%d|%u|", s.id, s.Typ) + ganz(s.cpText); }
std::string alles(const Datensatz12& s) {
  return formatiere("%d|%d|%d|", s.id, s.Verpackungs_Id, s.Zusatz_Id) + ganz(s.cpEAN) +
         ganz(s.cpText);
}
std::string alles(const Datensatz13& s) {
  return formatiere("%d|%d|%u|%d|", s.id, s.lFilterId, s.Typ, s.lIntern) + ganz(s.cpExtern);
}

// Each with the file cache and with every file read from disk.
class ErgebnislisteTest : public MitUndOhneCacheTest {
 protected:
  // Two rows with short texts (the second one's empty) and one free slot;
  // every query returns records equal to those made by the default
  // constructor and filled by the caller.
  template <class T, class S>
  void pruefe(S a, S b, S beispiel) {
    T t;
    t.strName = "Form" + std::to_string(++formen_);
    ASSERT_TRUE(t.create());
    ASSERT_EQ(t.insert(a), 1);
    ASSERT_EQ(t.insert(S()), 2);
    ASSERT_EQ(t.insert(b), 3);
    t.del(2, true);
    a.id = 1;
    b.id = 3;
    auto satz = [](ListenElement* e) { return alles(*static_cast<S*>(e->pObjekt)); };
    ListenElement* l = t.selectAll();
    ASSERT_THAT(ids(l), ElementsAre(1, 3));
    EXPECT_EQ(satz(l), alles(a));
    EXPECT_EQ(satz(l->pNext), alles(b));
    Tabelle::delListe(l);
    l = t.select(3);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(satz(l), alles(b));
    Tabelle::delListe(l);
    l = t.select(beispiel);
    ASSERT_THAT(ids(l), ElementsAre(1));
    EXPECT_EQ(satz(l), alles(a));
    Tabelle::delListe(l);
  }
  int formen_ = 0;
};

TEST(Datensatz, DefaultRecordsAreZeroInMemoryFullOfTrash) {
  alignas(16) unsigned char speicher[512];
  static_assert(sizeof(Datensatz8) <= sizeof speicher);
  auto nullen = [&]<class S>(S*) {
    std::memset(speicher, 0xA5, sizeof speicher);
    S* s = new (speicher) S();
    std::string ist = alles(*s);
    s->~S();
    return ist;
  };
  EXPECT_EQ(nullen(static_cast<Datensatz1*>(nullptr)), "0|" + std::string(129, '\0'));
  EXPECT_EQ(nullen(static_cast<Datensatz4*>(nullptr)), "0|0|0|0|" + std::string(65, '\0'));
  EXPECT_EQ(nullen(static_cast<Datensatz8*>(nullptr)), "0|0|" + std::string(130, '\0'));
  EXPECT_EQ(nullen(static_cast<Datensatz9*>(nullptr)),
            "0|0|0|0|0|0|0|0|0|" + std::string(65, '\0'));
  EXPECT_EQ(nullen(static_cast<Datensatz11*>(nullptr)), "0|0|" + std::string(129, '\0'));
  EXPECT_EQ(nullen(static_cast<Datensatz12*>(nullptr)), "0|0|0|" + std::string(82, '\0'));
  EXPECT_EQ(nullen(static_cast<Datensatz13*>(nullptr)), "0|0|0|0|" + std::string(129, '\0'));
}

TEST_P(ErgebnislisteTest, QueriesWriteEveryByteOfTheirRecordsTexts) {
  {
    SCOPED_TRACE("Tabelle1");
    Datensatz1 a, b, x;
    setze(a.cpText, "Drama");
    setze(b.cpText, "");
    setze(x.cpText, "Drama");
    pruefe<Tabelle1>(a, b, x);
  }
  {
    SCOPED_TRACE("Tabelle4");
    Datensatz4 a, b, x;
    a.Fremd_Id = 7, a.Typ = 2, a.Pos = 3;
    setze(a.cpTitel, "Titel");
    b.Fremd_Id = 8;
    x.Fremd_Id = 7;
    pruefe<Tabelle4>(a, b, x);
  }
  {
    SCOPED_TRACE("Tabelle8");
    Datensatz8 a, b, x;
    a.Instanz = 1;
    setze(a.cpName, "M\xFCller");
    setze(a.cpVorname, "Jo");
    setze(b.cpVorname, "Ute");
    setze(x.cpName, "M\xFCller");
    pruefe<Tabelle8>(a, b, x);
  }
  {
    SCOPED_TRACE("Tabelle9");
    Datensatz9 a, b, x;
    a.Jahr = 2001, a.RC = 2, a.Formate_Id = 4, a.SN = 99, a.BytesLow = 5;
    setze(a.cpText, "DVD");
    b.Jahr = 1999;
    x.SN = 99;
    pruefe<Tabelle9>(a, b, x);
  }
  {
    SCOPED_TRACE("Tabelle11");
    Datensatz11 a, b, x;
    a.Typ = 3;
    setze(a.cpText, "Stempel");
    b.Typ = 4;
    x.Typ = 3;
    pruefe<Tabelle11>(a, b, x);
  }
  {
    SCOPED_TRACE("Tabelle12");
    Datensatz12 a, b, x;
    a.Verpackungs_Id = 2, a.Zusatz_Id = 3;
    setze(a.cpEAN, "400");
    setze(a.cpText, "Box");
    setze(b.cpText, "Andere");
    x.Verpackungs_Id = 2;
    pruefe<Tabelle12>(a, b, x);
  }
  {
    SCOPED_TRACE("Tabelle13");
    Datensatz13 a, b, x;
    a.lFilterId = 5, a.Typ = 1, a.lIntern = 9;
    setze(a.cpExtern, "Aussen");
    b.lFilterId = 6;
    x.lFilterId = 5;
    pruefe<Tabelle13>(a, b, x);
  }
}

// Large results reuse the blocks of earlier ones, full of their texts.
TEST_P(ErgebnislisteTest, AReusedBlockKeepsNothingOfItsEarlierRecords) {
  Tabelle1 t;
  t.strName = "Genre";
  ASSERT_TRUE(t.create());
  const int n = 1000;
  Datensatz1 s;
  setze(s.cpText, std::string(128, 'x'));
  for (int i = 0; i < n; ++i) ASSERT_EQ(t.insert(s), i + 1);
  Tabelle::delListe(t.selectAll());
  for (int i = 1; i <= n; ++i) {
    Datensatz1 k;
    k.id = i;
    setze(k.cpText, "k" + std::to_string(i));
    ASSERT_TRUE(t.update(k));
  }
  ListenElement* l = t.selectAll();
  int i = 0;
  for (ListenElement* e = l; e; e = e->pNext) {
    ++i;
    Datensatz1 k;
    k.id = i;
    setze(k.cpText, "k" + std::to_string(i));
    ASSERT_EQ(alles(*static_cast<Datensatz1*>(e->pObjekt)), alles(k)) << i;
  }
  EXPECT_EQ(i, n);
  Tabelle::delListe(l);
}

// The sanitizer build proves each block is released once, after its last node.
TEST_P(ErgebnislisteTest, NodesMovedToAnotherListOutliveTheirQuerysList) {
  Tabelle2 t;
  t.strName = "DVD_Extras";
  ASSERT_TRUE(t.create());
  const int n = 3000;  // many blocks of each size
  for (int i = 1; i <= n; ++i) {
    Datensatz2 s;
    s.DVD_Id = i;
    s.Objekt1_Id = 2 * i;
    s.Pos = static_cast<uint16_t>(i % 7);
    ASSERT_EQ(t.insert(s), i);
  }
  for (int runde = 0; runde < 2; ++runde) {
    ListenElement* l = t.selectAll();
    ASSERT_EQ(liste::zaehle(l), n);
    // Every third node moves to a list of its own, every fifth of those
    // with a record of the caller's in place of the query's.
    ListenElement* kopf = nullptr;
    ListenElement* ende = nullptr;
    int k = 0;
    for (ListenElement* e = l; e;) {
      ListenElement* weiter = e->pNext;
      if (++k % 3 == 0) {
        liste::aushaengen(e, &l);
        liste::haengeAn(kopf, ende, e);
        if (k % 5 == 0) {
          auto* eigen = new Datensatz2(*static_cast<Datensatz2*>(e->pObjekt));
          eigen->Objekt1_Id = -1;
          e->pObjekt = eigen;
        }
      }
      e = weiter;
    }
    Tabelle::delListe(l);
    k = 0;
    for (ListenElement* e = kopf; e; e = e->pNext) {
      k += 3;
      auto* s = static_cast<Datensatz2*>(e->pObjekt);
      ASSERT_EQ(s->id, k);
      EXPECT_EQ(s->DVD_Id, k);
      EXPECT_EQ(s->Objekt1_Id, k % 5 == 0 ? -1 : 2 * k);
      EXPECT_EQ(e->Pos, k % 7);
    }
    EXPECT_EQ(k, n);
    Tabelle::delListe(kopf);
  }
}

// The sanitizer build proves a thread's kept blocks go with the thread.
TEST_P(ErgebnislisteTest, AListMadeInOneThreadIsFreedInAnother) {
  Tabelle2 t;
  t.strName = "DVD_Extras";
  ASSERT_TRUE(t.create());
  for (int i = 1; i <= 2000; ++i) {
    Datensatz2 s;
    s.DVD_Id = i;
    ASSERT_EQ(t.insert(s), i);
  }
  ListenElement* l = nullptr;
  std::thread([&] {
    Tabelle::delListe(t.selectAll());
    l = t.selectAll();
  }).join();
  EXPECT_EQ(liste::zaehle(l), 2000);
  Tabelle::delListe(l);
  std::thread([&] { Tabelle::delListe(t.selectAll()); }).join();
}

INSTANTIATE_TEST_SUITE_P(MitUndOhneCache, ErgebnislisteTest, ::testing::Bool());

}  // namespace
