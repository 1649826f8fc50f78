// The 32 named tables and the data-version table.
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "db/tabellen/Tabellen.h"
#include "tests/db/TabellenTest.h"

using namespace dbtest;
using ::testing::ElementsAre;

namespace {

class BenannteTabellenTest : public TabellenTest {};

// One line of the expected list. The two functions hide the concrete class, so that tables of
// different types fit in one array and one loop can check them all.
struct Benannt {
  std::function<Tabelle*()> neu;
  const char* name;
  uint32_t groesse;
  std::function<bool(Tabelle*)> istForm;
};

// N is the named table and F the record shape it must derive from. Both are fixed in the lambdas
// at compile time. The cast yields null when the object is not an F, so a table built on the wrong
// shape fails even if its record size happens to match, as with the 14-byte Tabelle2 and
// Tabelle10.
template <class N, class F>
Benannt eintrag(const char* name, uint32_t groesse) {
  return {[] { return new N(); }, name, groesse,
          [](Tabelle* t) { return dynamic_cast<F*>(t) != nullptr; }};
}

TEST_F(BenannteTabellenTest, EveryTableHasItsNameShapeAndFile) {
  const Benannt alle[] = {
      eintrag<TabelleAlias, Tabelle1>("Alias", 132),
      eintrag<TabelleBildformate, Tabelle1>("Bildformate", 132),
      eintrag<TabelleBox, Tabelle12>("Box", 92),
      eintrag<TabelleBox_Extras, Tabelle2>("Box_Extras", 14),
      eintrag<TabelleDatenVersion, TabelleVersion>("DatenVersion", 28),
      eintrag<TabelleDVD, Tabelle9>("DVD", 90),
      eintrag<TabelleDVD_Box, Tabelle7>("DVD_Box", 18),
      eintrag<TabelleDVD_Extras, Tabelle2>("DVD_Extras", 14),
      eintrag<TabelleDVD_Film, Tabelle2>("DVD_Film", 14),
      eintrag<TabelleExtras, Tabelle1>("Extras", 132),
      eintrag<TabelleFilm, Tabelle5>("Film", 9),
      eintrag<TabelleFilm_Alias, Tabelle2>("Film_Alias", 14),
      eintrag<TabelleFilm_Bildformat, Tabelle10>("Film_Bildformat", 14),
      eintrag<TabelleFilm_Fkt, Tabelle10>("Film_Fkt", 14),
      eintrag<TabelleFilm_Genre, Tabelle10>("Film_Genre", 14),
      eintrag<TabelleFilm_Person, Tabelle3>("Film_Person", 18),
      eintrag<TabelleFilm_Sprachen, Tabelle6>("Film_Sprachen", 18),
      eintrag<TabelleFilm_Untertitel, Tabelle10>("Film_Untertitel", 14),
      eintrag<TabelleFilter, Tabelle13>("Filter", 141),
      eintrag<TabelleFilterName, Tabelle1>("FilterName", 132),
      eintrag<TabelleFormate, Tabelle1>("Formate", 132),
      eintrag<TabelleFunktion, Tabelle1>("Funktion", 132),
      eintrag<TabelleGenre, Tabelle1>("Genre", 132),
      eintrag<TabellePerson, Tabelle8>("Person", 134),
      eintrag<TabelleSprachen, Tabelle1>("Sprachen", 132),
      eintrag<TabelleTagStempel, Tabelle11>("TagStempel", 133),
      eintrag<TabelleTitel, Tabelle4>("Titel", 75),
      eintrag<TabelleTonformate, Tabelle1>("Tonformate", 132),
      eintrag<TabelleVerpackung, Tabelle1>("Verpackung", 132),
      eintrag<TabelleVormerk, Tabelle14>("Vormerk", 16),
      eintrag<TabelleVormerk2, Tabelle15>("Vormerk2", 18),
      eintrag<TabelleVormerkName, Tabelle1>("VormerkName", 132),
  };
  // Guards the list itself: a name entered twice would pass every check in the loop but leave only
  // 31 names in the set.
  std::set<std::string> namen;
  for (const Benannt& b : alle) {
    // neu hands over a raw pointer, so the loop takes ownership and frees each table before the
    // next.
    std::unique_ptr<Tabelle> t(b.neu());
    EXPECT_EQ(t->strName, b.name);
    EXPECT_EQ(t->recordSize(), b.groesse) << b.name;
    EXPECT_TRUE(b.istForm(t.get())) << b.name;
    EXPECT_TRUE(t->create()) << b.name;
    EXPECT_TRUE(plat::isFile(datei(b.name))) << b.name;
    namen.insert(b.name);
  }
  EXPECT_EQ(namen.size(), 32u);
}

// Box_Extras and DVD_Film both store Datensatz2, so anything held per shape instead of per table
// would show up here as one table changing the other.
TEST_F(BenannteTabellenTest, TablesOfOneShapeKeepTheirOwnFilesAndFreeLists) {
  TabelleBox_Extras extras;
  TabelleDVD_Film filme;
  ASSERT_TRUE(extras.create());
  ASSERT_TRUE(filme.create());
  Datensatz2 s;
  s.DVD_Id = 1, s.Objekt1_Id = 2;
  EXPECT_EQ(extras.insert(s), 1);
  EXPECT_EQ(extras.insert(s), 2);
  EXPECT_TRUE(extras.del(1, true));
  // Two inserts and a delete in Box_Extras have left the other file as create made it, with no
  // bytes.
  EXPECT_EQ(bytes("DVD_Film"), "");
  EXPECT_EQ(filme.insert(s), 1);
  // The returned id alone proves little, since a shared free list would also have offered the 1
  // just deleted. The two list sizes settle it: filme has nothing free, and extras still holds its
  // freed id.
  EXPECT_TRUE(filme.arrFreieIds.empty());
  EXPECT_EQ(extras.arrFreieIds.size(), 1u);
  EXPECT_EQ(bytes("DVD_Film").size(), 14u);
  // Two slots of 14 bytes: the deleted row keeps its place in the file.
  EXPECT_EQ(bytes("Box_Extras").size(), 28u);

  // A temporary box table finds what another object stored.
  TabelleBox box;
  ASSERT_TRUE(box.create());
  Datensatz12 b;
  setze(b.cpEAN, "4006680012345");
  setze(b.cpText, "Titel");
  ASSERT_EQ(box.insert(b), 1);
  // create is not called on this object. It finds the row through the file that belongs to its
  // class, so the row cannot live in the box object alone. The example sets just the EAN, which is
  // enough to match.
  TabelleBox temporaer;
  Datensatz12 beispiel;
  setze(beispiel.cpEAN, "4006680012345");
  EXPECT_THAT(idsVon([&] { return temporaer.select(beispiel); }), ElementsAre(1));
}

TEST_F(BenannteTabellenTest, DataVersionReadsNothingFromAShortOrFreeRecord) {
  TabelleDatenVersion v;
  // Start values that no failed read may touch. After all four attempts the sum must still be 4 *
  // 7 = 28 and the date still "alt".
  int32_t a = 7, b = 7, c = 7, d = 7;
  std::string datum = "alt";
  EXPECT_FALSE(v.readVersion(&a, &b, &c, &d, &datum)) << "no file";
  ASSERT_TRUE(v.create());
  EXPECT_FALSE(v.readVersion(&a, &b, &c, &d, &datum)) << "empty file";
  // One byte short of the 28-byte record, so the length alone must rule it out.
  schreibe("DatenVersion", std::string(27, '\x01'));
  EXPECT_FALSE(v.readVersion(&a, &b, &c, &d, &datum)) << "27 bytes";
  // Full length this time, five words and eight date characters, but the id word is a plain 1
  // without the top bit that marks a slot as in use.
  schreibe("DatenVersion", le32(1) + le32(4) + le32(0) + le32(0) + le32(1) + text("20070406", 8));
  EXPECT_FALSE(v.readVersion(&a, &b, &c, &d, &datum)) << "not in use";
  EXPECT_EQ(a + b + c + d, 28);
  EXPECT_EQ(datum, "alt");

  // The other operations are the base's.
  EXPECT_EQ(v.selectAll(), nullptr);
  EXPECT_EQ(v.select(1), nullptr);
  EXPECT_FALSE(v.del(1, true));
  EXPECT_EQ(v.count(), 0);
}

TEST_F(BenannteTabellenTest, DataVersionWritesSlotOneOnly) {
  TabelleDatenVersion v;
  EXPECT_FALSE(v.writeVersion(4, 0, 0, 1, "20070406")) << "never creates the file";
  EXPECT_FALSE(plat::isFile(datei("DatenVersion")));
  ASSERT_TRUE(v.create());
  // Leftover bytes of a broken record: the write must replace them all and bring the file to its
  // full 28 bytes.
  schreibe("DatenVersion", std::string(27, '\x01'));
  // Switches the table trace on just before the first successful write, so that spur returns that
  // line alone. spur also deletes the log, which is why the later check sees only the second
  // write.
  logMaske = LOG_TABELLE;
  ASSERT_TRUE(v.writeVersion(4, 0, 0, 1, "20070406"));
  const std::string satz = belegt(1) + le32(4) + le32(0) + le32(0) + le32(1) + "20070406";
  EXPECT_EQ(hex(bytes("DatenVersion")), hex(satz));
  EXPECT_THAT(spur(), ElementsAre("inserted [4.0.0.1:20070406] into DatenVersion"));
  int32_t a = 0, b = 0, c = 0, d = 0;
  std::string datum;
  ASSERT_TRUE(v.readVersion(&a, &b, &c, &d, &datum));
  EXPECT_EQ(formatiere("%d.%d.%d.%d %s", a, b, c, d, datum.c_str()), "4.0.0.1 20070406");

  // A longer date is cut to eight characters on disk, not in the trace;
  // bytes after the record stay.
  schreibe("DatenVersion", satz + "REST");
  // The extreme values check that the numbers are stored as signed 32-bit words: -1 becomes FF FF
  // FF FF and must be read back as -1. The file is 32 bytes long here and only the first 28 may
  // change.
  ASSERT_TRUE(v.writeVersion(-1, 2, 3, 0x7FFFFFFF, "2007040699"));
  EXPECT_EQ(hex(bytes("DatenVersion")), hex(belegt(1) + le32(0xFFFFFFFF) + le32(2) + le32(3) +
                                            le32(0x7FFFFFFF) + "20070406REST"));
  EXPECT_THAT(spur(), ElementsAre("inserted [-1.2.3.2147483647:2007040699] into DatenVersion"));
  ASSERT_TRUE(v.readVersion(&a, &b, &c, &d, &datum));
  EXPECT_EQ(a, -1);
  EXPECT_EQ(datum, "20070406");

  // A date shorter than the field is padded with zeros, which also wipes the "06" left by the
  // previous, longer date. The field starts at byte 20, behind five words of four bytes, and
  // reading stops at the first zero.
  ASSERT_TRUE(v.writeVersion(4, 0, 0, 0, "200704"));
  EXPECT_EQ(bytes("DatenVersion").substr(20, 8), text("200704", 8));
  ASSERT_TRUE(v.readVersion(&a, &b, &c, &d, &datum));
  EXPECT_EQ(datum, "200704");
}

}  // namespace
