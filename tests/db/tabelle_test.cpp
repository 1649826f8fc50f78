// The engine shared by every shape: file creation, free slots, updates and
// deletes at the edges, damaged files, locks, query by example, lists, traces.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <regex>

#include "db/tabellen/Tabelle10.h"
#include "db/tabellen/TabelleFilm_Genre.h"
#include "db/tabellen/TabelleGenre.h"
#include "tests/db/TabellenTest.h"

using namespace dbtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// 4 bytes of id word and 128 bytes of text. Slot n starts at byte (n-1) * G, which the substr
// calls below rely on.
constexpr size_t G = 132;  // slot of Tabelle1

std::string genreSlot(uint32_t id, const std::string& name) { return belegt(id) + text(name, 128); }

// A new row has id 0. In a query by example id 0 puts no condition on the id, and update treats it
// as an insert.
Datensatz1 genre(const std::string& name, int32_t id = 0) {
  Datensatz1 s;
  s.id = id;
  setze(s.cpText, name);
  return s;
}

// The cast holds for lists of Datensatz1 alone. The text is returned as a copy, so it outlives
// delListe.
std::string textVon(ListenElement* e) { return static_cast<Datensatz1*>(e->pObjekt)->cpText; }

class TabelleTest : public TabellenTest {
 protected:
  // Slots 1..n; the ids in freie are free slots, the others hold "G<i>".
  void baue(uint32_t n, std::vector<uint32_t> freie) {
    // The file is put together in memory and written past t, so t learns of these slots when init
    // next scans the file.
    std::string inhalt;
    for (uint32_t i = 1; i <= n; ++i) {
      bool istFrei = std::find(freie.begin(), freie.end(), i) != freie.end();
      inhalt += istFrei ? frei(i, G) : genreSlot(i, "G" + std::to_string(i));
    }
    schreibe("Genre", inhalt);
  }
  // Built anew for each test, so it starts with no free list read. The first insert of the object
  // runs init by itself.
  TabelleGenre t;
};

TEST_F(TabelleTest, CreateMakesAnEmptyFileOnceAndTheFirstInsertWritesSlotOne) {
  logMaske = LOG_TABELLE;
  ASSERT_TRUE(t.create());
  EXPECT_TRUE(plat::isFile(datei("Genre")));
  EXPECT_EQ(bytes("Genre"), "");
  // spur hands over the lines gathered since its last call, which is why the next check sees just
  // the line of the second create.
  EXPECT_THAT(spur(), ElementsAre("created " + datei("Genre")));

  ASSERT_TRUE(t.create());
  EXPECT_THAT(spur(), ElementsAre(app->datenPfad + "Genre.dat existiert bereits."));
  EXPECT_EQ(t.strFehler, "");

  EXPECT_EQ(t.insert(genre("Drama")), 1);
  EXPECT_EQ(hex(bytes("Genre")), hex(genreSlot(1, "Drama")));
  // Spelled out without the helpers: the id is stored low byte first, and the top bit of the word
  // marks a used slot. The length 4 is needed because the literal contains zero bytes.
  EXPECT_EQ(bytes("Genre").substr(0, 4), std::string("\x01\x00\x00\x80", 4));
  EXPECT_THAT(spur(), ElementsAre("init() \"Genre\"", "inserted cpText [Drama] into Genre"));

  // An existing file is never truncated by create.
  ASSERT_TRUE(t.create());
  EXPECT_EQ(bytes("Genre").size(), G);
}

TEST_F(TabelleTest, AMissingFolderFailsWithTheCauseAndCreatesNothing) {
  // The folder does not exist, so opening fails with ENOENT; the operations report it through
  // their return values: 0, null or false. A count of 0 alone cannot tell this from an empty
  // table.
  app->datenPfad = ordner() + "fehlt/";
  logMaske = LOG_TABELLE;
  EXPECT_FALSE(t.create());
  EXPECT_EQ(t.strFehler, std::to_string(ENOENT));
  EXPECT_THAT(spur(), ElementsAre("Error [" + std::to_string(ENOENT) + "]"));
  EXPECT_EQ(t.insert(genre("x")), 0);
  EXPECT_EQ(t.selectAll(), nullptr);
  EXPECT_EQ(t.select(1), nullptr);
  EXPECT_FALSE(t.del(1, false));
  EXPECT_FALSE(t.update(genre("x", 1)));
  EXPECT_EQ(t.count(), 0);
  EXPECT_FALSE(plat::isFolder(app->datenPfad));
}

TEST_F(TabelleTest, FreeSlotsAreTakenInFileOrderAndADeleteWaitsForInit) {
  baue(8, {3, 7});
  t.init();
  EXPECT_THAT(t.arrFreieIds, ElementsAre(3u, 7u));
  EXPECT_EQ(t.lAnzahl, 6);
  EXPECT_EQ(t.count(), 6);

  // The free slots 3 and 7 go first, lowest first; with the list used up the row is appended after
  // the eight slots, as 9.
  EXPECT_EQ(t.insert(genre("a")), 3);
  EXPECT_EQ(t.insert(genre("b")), 7);
  EXPECT_EQ(t.insert(genre("c")), 9);
  EXPECT_EQ(t.lAnzahl, 6) << "insert does not count";

  // Without re-init the freed slot is not offered.
  EXPECT_TRUE(t.del(5, false));
  // Slot 5 is free in the file but not in arrFreieIds, so the row goes to the end as slot 10.
  EXPECT_EQ(t.insert(genre("d")), 10);
  EXPECT_EQ(bytes("Genre").substr(4 * G, G), frei(5, G));

  // With re-init it is, after the lower free slot.
  EXPECT_TRUE(t.del(2, true));
  // The new scan finds slot 5, freed earlier, together with slot 2.
  EXPECT_THAT(t.arrFreieIds, ElementsAre(2u, 5u));
  EXPECT_EQ(t.insert(genre("e")), 2);
  EXPECT_EQ(t.insert(genre("f")), 5);
  EXPECT_EQ(t.insert(genre("g")), 11);
  EXPECT_EQ(bytes("Genre").size(), 11 * G);
  EXPECT_EQ(t.count(), 11);
}

TEST_F(TabelleTest, ManyDeletesLeaveTheBytesAndFreeSlotsOfOneDeletePerRow) {
  // Runs of adjacent slots, across the page boundaries inside slots 32 and
  // 63, a slot of the free list, ids below 1 and past the end.
  const std::vector<int32_t> ids = {-1, 0, 3, 4, 5, 6, 30, 31, 32, 33, 34, 62, 63, 64, 71, 72};
  baue(70, {5, 40});
  // Both ways of deleting must start from the same bytes, so the file is kept here and written
  // back before loescheMehrere.
  const std::string vorher = bytes("Genre");
  t.init();
  for (int32_t id : ids) t.del(id, false);
  t.init();
  const std::string einzeln = bytes("Genre");
  const std::deque<uint32_t> freiEinzeln = t.arrFreieIds;

  schreibe("Genre", vorher);
  t.init();
  // Of the 16 ids, -1 and 0 are below the first slot and 71 and 72 lie past the 70 slots, which
  // leaves 12. Slot 5 counts although it was free before, just as del returns true for a free
  // slot.
  EXPECT_EQ(t.loescheMehrere(ids), 12);
  t.init();
  EXPECT_EQ(bytes("Genre"), einzeln);
  EXPECT_EQ(t.arrFreieIds, freiEinzeln);
  EXPECT_EQ(t.loescheMehrere({}), 0);

  ASSERT_TRUE(plat::deleteFile(datei("Genre")));
  // -1 tells a file that cannot be opened from a call that had nothing to delete, which gives 0.
  EXPECT_EQ(t.loescheMehrere({7}), -1);
}

TEST_F(TabelleTest, UpdateAndDeleteAtTheEdges) {
  baue(3, {});
  t.init();
  ASSERT_TRUE(t.del(2, true));
  ASSERT_THAT(t.arrFreieIds, ElementsAre(2u));
  const std::string vorher = bytes("Genre");

  EXPECT_TRUE(t.del(2, false)) << "already free";
  EXPECT_FALSE(t.del(4, false)) << "past the end";
  EXPECT_FALSE(t.del(0, false));
  EXPECT_FALSE(t.del(-1, true));
  EXPECT_FALSE(t.update(genre("frei", 2))) << "in the free list";
  EXPECT_FALSE(t.update(genre("hinten", 4))) << "past the end";
  // None of the refused calls may write, not even by growing the file for id 4.
  EXPECT_EQ(bytes("Genre"), vorher);

  // A row deleted behind the free list's back stays deleted.
  ASSERT_TRUE(t.del(3, false));
  // Slot 3 is now free in the file while arrFreieIds still holds 2 alone. update therefore has to
  // look at the id word in the file; relying on the list would bring the deleted row back.
  const std::string geloescht = bytes("Genre");
  EXPECT_FALSE(t.update(genre("weg", 3)));
  EXPECT_EQ(bytes("Genre"), geloescht);
  EXPECT_EQ(t.select(3), nullptr);

  // An id below 1 inserts; the caller's record keeps its id. The first
  // insert of the object runs init, which now finds slot 3 free as well.
  Datensatz1 neu = genre("Neu", 0);
  EXPECT_TRUE(t.update(neu));
  EXPECT_EQ(neu.id, 0);
  EXPECT_EQ(bytes("Genre").substr(G, G), genreSlot(2, "Neu"));
  EXPECT_TRUE(t.update(genre("Minus", -1)));
  // Read to the end of the file, so it also shows that the row took slot 3 and nothing was
  // appended.
  EXPECT_EQ(bytes("Genre").substr(2 * G), genreSlot(3, "Minus"));

  // A used slot is rewritten whole, its id word kept.
  EXPECT_TRUE(t.update(genre("Eins", 1)));
  EXPECT_EQ(bytes("Genre").substr(0, G), genreSlot(1, "Eins"));
}

TEST_F(TabelleTest, DeletingAnIdOfTheFreeListWithReinitRebuildsTheList) {
  baue(4, {2});
  t.init();
  ASSERT_TRUE(t.del(3, false));
  ASSERT_THAT(t.arrFreieIds, ElementsAre(2u)) << "not offered yet";
  const std::string vorher = bytes("Genre");
  logMaske = LOG_TABELLE;
  // Throws away the lines so far, so that the check below sees the second delete alone.
  spur();
  EXPECT_TRUE(t.del(2, true));
  EXPECT_EQ(bytes("Genre"), vorher);
  // No "deleted" line, since slot 2 was free and nothing was written; the requested init still
  // runs and picks up slot 3.
  EXPECT_THAT(spur(), ElementsAre("init() \"Genre\""));
  EXPECT_THAT(t.arrFreieIds, ElementsAre(2u, 3u));
}

TEST_F(TabelleTest, ADamagedIdWordNeverSendsAnOperationToAnotherSlot) {
  // Slot 2 is all zeros (id word 0), slot 3 is used but claims id 9.
  schreibe("Genre", genreSlot(1, "A") + std::string(G, '\0') + genreSlot(9, "C"));
  logMaske = LOG_TABELLE;
  t.init();
  EXPECT_THAT(t.arrFreieIds, ElementsAre(2u));
  // The top bit decides: slot 2 lacks it and counts as free, slot 3 has it and counts as used,
  // whatever id the rest of the word claims.
  EXPECT_EQ(t.lAnzahl, 2);
  std::vector<std::string> s = spur();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1], "slot <2> holds id word [00000000] in Genre");
  EXPECT_EQ(s[2], "slot <3> holds id word [80000009] in Genre");

  // Ids come from the position in the file, so the third row is reported as 3 and not as 9.
  EXPECT_THAT(idsVon([&] { return t.selectAll(); }), ElementsAre(1, 3));
  ListenElement* e = t.select(3);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pObjekt->id, 3);
  Tabelle::delListe(e);

  // Keeps the insert from running init once more, so it works with the free list already read.
  t.bInitialisiert = true;
  EXPECT_EQ(t.insert(genre("B")), 2);
  EXPECT_EQ(bytes("Genre").substr(G, G), genreSlot(2, "B"));
  EXPECT_TRUE(t.del(3, false));
  // The delete writes the id word anew from the slot number, which replaces the wrong 9 by 3.
  EXPECT_EQ(bytes("Genre").substr(2 * G, G), frei(3, G));
  EXPECT_EQ(bytes("Genre").substr(0, G), genreSlot(1, "A"));
}

TEST_F(TabelleTest, ATruncatedTailIsIgnoredAndOverwrittenAtTheBoundary) {
  schreibe("Genre", genreSlot(1, "A") + genreSlot(2, "B") + std::string("\x03\x00\x00", 3));
  // 267 bytes hold two whole slots of 132; the 3 bytes left over are no row.
  EXPECT_EQ(t.count(), 2);
  EXPECT_THAT(t.arrFreieIds, IsEmpty());
  EXPECT_THAT(idsVon([&] { return t.selectAll(); }), ElementsAre(1, 2));
  EXPECT_EQ(t.select(3), nullptr);
  EXPECT_FALSE(t.del(3, false));
  // Written at byte 264, over the leftover bytes. Appending at byte 267 would put this row and
  // those after it off the slot grid.
  EXPECT_EQ(t.insert(genre("C")), 3);
  EXPECT_EQ(bytes("Genre"), genreSlot(1, "A") + genreSlot(2, "B") + genreSlot(3, "C"));
}

TEST_F(TabelleTest, AFileHeldByAnotherFailsEveryOperation) {
  baue(2, {});
  // flock belongs to the open file description, so a second open in the same process conflicts
  // just as one from another process would.
  int fd = ::open(datei("Genre").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const std::string vorher = bytes("Genre");
  const std::string ursache = std::to_string(EWOULDBLOCK);
  logMaske = LOG_TABELLE;

  EXPECT_EQ(t.insert(genre("x")), 0);
  EXPECT_EQ(t.strFehler, ursache);
  EXPECT_EQ(t.selectAll(), nullptr);
  EXPECT_EQ(t.select(1), nullptr);
  EXPECT_FALSE(t.update(genre("x", 1)));
  EXPECT_FALSE(t.del(1, false));
  EXPECT_FALSE(t.create()) << "held without sharing, it can be neither opened nor created";
  EXPECT_EQ(bytes("Genre"), vorher);
  std::vector<std::string> s = spur();
  // Six calls above fail, and each has to leave the cause at least once.
  EXPECT_GE(std::count(s.begin(), s.end(), "Error [" + ursache + "]"), 6);

  ::close(fd);
  // Closing the descriptor released the lock. The same object works again without being reset, and
  // the failed insert took no slot.
  EXPECT_EQ(t.insert(genre("x")), 3);
}

TEST_F(TabelleTest, QueryByExampleRules) {
  // Appends one slot per name and takes the id from the file size: an empty file gives 1, 132
  // bytes give 2. The names end up in slots 1 to 6.
  for (const char* n : {"Action", "Drama", "Mystery", "", "mystery", "Musical  "})
    schreibe("Genre",
             bytes("Genre") + genreSlot(static_cast<uint32_t>(bytes("Genre").size() / G + 1), n));
  // A free slot after the used ones; no query below may return 7.
  schreibe("Genre", bytes("Genre") + frei(7, G));

  struct Fall {
    const char* text;
    int32_t id;
    unsigned char grossKlein;
    std::vector<int32_t> erwartet;
  };
  // An empty text sets no condition, whereas blanks ask for an empty text and find slot 4. "M*"
  // matches Mystery in 3 and Musical in 6, and with case ignored also mystery in 5.
  const Fall faelle[] = {
      {"", 0, 1, {1, 2, 3, 4, 5, 6}},   // default example: every used row, slot order
      {"", 5, 1, {5}},                  // id above 0
      {"", -3, 1, {1, 2, 3, 4, 5, 6}},  // a negative id does not take part
      {"", 9, 1, {}},                   // past the end
      {"M*", 0, 1, {3, 6}},             // pattern, case told apart
      {"M*", 0, 0, {3, 5, 6}},          // case ignored
      {"  M*  ", 5, 0, {5}},            // pattern trimmed, with an id
      {"   ", 0, 1, {4}},               // blanks: only empty texts
      {"?rama", 0, 1, {2}},
      {"Musical", 0, 1, {6}},  // trailing blanks of the stored text ignored
      {"musical", 0, 1, {}},
  };
  for (const Fall& f : faelle) {
    app->setGrossKlein(f.grossKlein);
    EXPECT_EQ(idsVon([&] { return t.select(genre(f.text, f.id)); }), f.erwartet)
        << "\"" << f.text << "\" id " << f.id << " case " << int(f.grossKlein);
  }
}

TEST_F(TabelleTest, ResultCopiesAreWholeAndOnlyQueryByExampleSetsPos) {
  TabelleFilm_Genre l;
  ASSERT_TRUE(l.create());
  Datensatz10 r;
  r.Film_Id = 7, r.Objekt1_Id = 1, r.Pos = 2;
  EXPECT_EQ(l.insert(r), 1);
  // The same film and genre once more: insert does not look for duplicates, so this becomes a
  // second row.
  r.Objekt1_Id = 1, r.Pos = 1;  // differs only in Pos
  EXPECT_EQ(l.insert(r), 2);
  r.Film_Id = 8, r.Pos = 5;
  EXPECT_EQ(l.insert(r), 3);

  Datensatz10 b;
  b.Film_Id = 7;
  // No stored row has Pos 9, so the result would be empty if the field were compared.
  b.Pos = 9;  // never takes part
  ListenElement* e = l.select(b);
  ASSERT_THAT(ids(e), ElementsAre(1, 2));
  // The node takes Pos from its record. The rows come in slot order, here 2 before 1, and are not
  // sorted by Pos.
  EXPECT_EQ(e->Pos, 2);
  EXPECT_EQ(e->pNext->Pos, 1);
  EXPECT_EQ(e->nStatus, 0);
  EXPECT_EQ(e->lWert, 0);
  auto* k = static_cast<Datensatz10*>(e->pNext->pObjekt);
  EXPECT_EQ(k->Film_Id, 7);
  EXPECT_EQ(k->Objekt1_Id, 1);
  EXPECT_EQ(k->Pos, 1);
  Tabelle::delListe(e);

  e = l.select(1);
  ASSERT_NE(e, nullptr);
  // Selecting by id leaves the node's Pos at 0, although the record it carries holds 2.
  EXPECT_EQ(e->Pos, 0);
  EXPECT_EQ(static_cast<Datensatz10*>(e->pObjekt)->Pos, 2);
  EXPECT_EQ(e->pNext, nullptr);
  EXPECT_EQ(e->pPrev, nullptr);
  Tabelle::delListe(e);
  EXPECT_EQ(l.select(0), nullptr);
  EXPECT_EQ(l.select(4), nullptr);
}

TEST_F(TabelleTest, ListOperations) {
  EXPECT_EQ(Tabelle::firstElement(nullptr), nullptr);
  EXPECT_EQ(Tabelle::lastElement(nullptr), nullptr);
  Tabelle::delListe(nullptr);
  EXPECT_EQ(Tabelle::addElement(nullptr, nullptr), nullptr);

  // A null predecessor starts a list. The node takes over the record, which delListe later
  // releases together with it.
  ListenElement* a = Tabelle::addElement(new Datensatz1(genre("a")), nullptr);
  ListenElement* b = Tabelle::addElement(new Datensatz1(genre("b")), a);
  ListenElement* c = Tabelle::addElement(new Datensatz1(genre("c")), b);
  EXPECT_EQ(a->pNext, b);
  EXPECT_EQ(c->pPrev, b);
  EXPECT_EQ(Tabelle::firstElement(c), a);
  EXPECT_EQ(Tabelle::lastElement(a), c);
  EXPECT_EQ(textVon(Tabelle::lastElement(b)), "c");
  // Freed from the middle: the sanitizer build proves nothing is left.
  Tabelle::delListe(b);

  // Unlike addElement with two nulls, which returns null, newElement makes a node even without a
  // record.
  ListenElement* n = Tabelle::newElement(nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->pObjekt, nullptr);
  EXPECT_EQ(n->Pos, 0);
  Tabelle::delListe(n);

  // A query's list with a caller's node appended and a record put in place
  // of a query's own: delListe releases each exactly once.
  {
    TabelleGenre g;
    ASSERT_TRUE(g.create());
    g.insert(genre("x"));
    g.insert(genre("y"));
    ListenElement* l = g.selectAll();
    ASSERT_THAT(ids(l), ElementsAre(1, 2));
    l->pNext->pObjekt = new Datensatz1(genre("ersetzt", 2));
    ListenElement* neu = Tabelle::addElement(new Datensatz1(genre("neu", -1)), l->pNext);
    neu->nStatus = 4;
    EXPECT_EQ(textVon(Tabelle::lastElement(l)), "neu");
    EXPECT_EQ(textVon(l->pNext), "ersetzt");
    // Called with the last node; delListe has to find its way back to the first to release the
    // whole list.
    Tabelle::delListe(neu);
  }

  // A copied record is independent of its source.
  Datensatz1 x = genre("eins");
  Datensatz1 y = x;
  setze(y.cpText, "zwei");
  EXPECT_STREQ(x.cpText, "eins");
}

TEST_F(TabelleTest, TraceLinesOfTheFamily) {
  baue(3, {});
  logMaske = LOG_TABELLE | LOG_SPEICHER;
  // Addresses differ from run to run, so hex strings of 8 to 16 digits become # before the
  // comparison.
  const std::regex adresse("[0-9a-f]{8,16}");
  auto ersetze = [&](std::vector<std::string> v) {
    for (std::string& z : v) z = std::regex_replace(z, adresse, "#");
    return v;
  };

  ListenElement* e = t.select(genre("G2"));
  EXPECT_THAT(
      ersetze(spur()),
      ElementsAre("-> select <0, [G2]> from Genre",
                  "[malloc] pNew = [#] {Tabelle1::select(obj) [hint:[G2]]}",
                  "[malloc] p = [#] {Tabelle::newElement}", "<- selected <2, [G2]> from Genre"));
  Tabelle::delListe(e);
  EXPECT_THAT(ersetze(spur()), ElementsAre("[free] p->pObjekt = [#] {Tabelle::delListe}",
                                           "[free] p = [#] {Tabelle::delListe}"));

  e = t.select(3);
  // Selecting by id writes no "-> select" or "<- selected" lines, unlike the query by example
  // above.
  EXPECT_THAT(ersetze(spur()), ElementsAre("[malloc] pNew = [#] {Tabelle1::select(Id)}",
                                           "[malloc] p = [#] {Tabelle::newElement}"));
  Tabelle::delListe(e);
  spur();

  // Without LOG_SPEICHER the malloc and free lines drop out. selectAll shows two opening lines
  // because it runs a select with an empty example.
  logMaske = LOG_TABELLE;
  e = t.selectAll();
  Tabelle::delListe(e);
  EXPECT_THAT(spur(),
              ElementsAre("-> selectAll from Genre", "-> select <0, []> from Genre",
                          "<- selected <1, [G1]> from Genre", "<- selected <2, [G2]> from Genre",
                          "<- selected <3, [G3]> from Genre"));
  // Fills the 128 bytes of text completely, so the slot has no closing zero; the trace must still
  // show the text whole.
  const std::string lang(128, 'L');
  EXPECT_TRUE(t.update(genre(lang, 2)));
  EXPECT_TRUE(t.del(2, false));
  EXPECT_THAT(spur(), ElementsAre("updated <2, cpText [" + lang + "]> from Genre",
                                  "deleted <2> from Genre"));
}

}  // namespace
