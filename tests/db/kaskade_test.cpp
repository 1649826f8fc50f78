// Record edits, link rows and the cascading deletes of boxes, DVDs and films.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/TextFile.h"
#include "tests/db/FremderProzess.h"
#include "tests/db/KaskadenSammlung.h"

using dbtest::Halter;

namespace {

using kaskade::SammlungTest;
using kaskade::Zeile;

// Two boxes: A with two DVDs (three films between them, extras, persons with
// aliases, languages, titles, watch-list entries) and B with one DVD and film.
class KaskadeTest : public SammlungTest {
 protected:
  // Everything is built once per test, and the ids go into the members below, so a test can name
  // an object without looking it up. Person, genre, languages and extras are shared between boxes
  // A and B on purpose: a cascade that followed a link too far would take rows of box B with it.
  void SetUp() override {
    SammlungTest::SetUp();
    genre = katalog(I_GENRE, "Krimi");
    bild = katalog(I_BILDFORMAT, "16:9");
    spr = katalog(I_SPRACHE, "Deutsch");
    ton = katalog(I_TONFORMAT, "DTS");
    ext = katalog(I_EXTRA, "Booklet");
    pers = person("Ada", "Lind");
    liste = vormerkListe("Merken");

    boxA = box("Box A", "4000000000001");
    extra(ART_BOX, boxA, ext);
    dvdA1 = dvd(boxA, "A1", 1);
    dvdA2 = dvd(boxA, "A2", 2);
    extra(ART_DVD, dvdA1, ext);
    filmA1 = film(dvdA1, "Film A1", 1);
    filmA2 = film(dvdA1, "Film A2", 2);
    filmA3 = film(dvdA2, "Film A3", 1);
    // FilmObjectsOfOneKind relies on this loop giving a film exactly one row in each of these link
    // tables.
    for (int32_t f : {filmA1, filmA2, filmA3}) {
      link10(f, I_GENRE, genre);
      link10(f, I_BILDFORMAT, bild);
      link10(f, I_UNTERTITEL, spr);
      link10(f, I_FUNKTION, 1);
      sprache(f, spr, ton);
      titel_(f, 2, "Original");
    }
    // Two aliases give film A1 five person rows: one Film_Person, two Film_Alias and two Alias.
    // FilmObjectsOfOneKind counts them, so a change here must be carried over there.
    mitwirkend(filmA1, pers, 1, {"Alias 1", "Alias 2"});
    mitwirkend(filmA3, pers, 2);

    boxB = box("Box B", "4000000000002");
    extra(ART_BOX, boxB, ext);
    dvdB1 = dvd(boxB, "B1", 1);
    filmB1 = film(dvdB1, "Film B1", 1);
    link10(filmB1, I_GENRE, genre);
    mitwirkend(filmB1, pers, 1, {"Alias B"});

    // The watch list points into box A at all three levels, so its delete has to clear entries for
    // the box, a DVD and a film, while the two entries for box B remain.
    vormerken(liste, ART_BOX, boxA);
    vormerken(liste, ART_DVD, dvdA2);
    vormerken(liste, ART_FILM, filmA1);
    vormerken(liste, ART_BOX, boxB);
    vormerken(liste, ART_FILM, filmB1);
  }

  // The rows and files of box A's whole tree.
  std::vector<std::string> baumA() const {
    // Keys are a letter for the kind (B box, D DVD, F film) followed by the id, the form zeilenVon
    // takes.
    return {"B" + std::to_string(boxA),   "D" + std::to_string(dvdA1), "D" + std::to_string(dvdA2),
            "F" + std::to_string(filmA1), "F" + std::to_string(filmA2), "F" + std::to_string(filmA3)};
  }
  // Works on its own copy of the set and takes out the files of the given objects. Each file must
  // have been in the set, otherwise a fixture that no longer wrote it would let the comparison
  // pass without proving anything.
  std::set<std::string> dateienOhne(std::set<std::string> alle,
                                    const std::vector<std::pair<int, int32_t>>& objekte) {
    for (auto& o : objekte)
      for (const std::string& d : dateienVon(o.first, o.second)) {
        EXPECT_TRUE(alle.count(d)) << d;
        alle.erase(d);
      }
    return alle;
  }

  int32_t genre = 0, bild = 0, spr = 0, ton = 0, ext = 0, pers = 0, liste = 0;
  int32_t boxA = 0, dvdA1 = 0, dvdA2 = 0, filmA1 = 0, filmA2 = 0, filmA3 = 0;
  int32_t boxB = 0, dvdB1 = 0, filmB1 = 0;
};

TEST_F(KaskadeTest, BoxDeleteRemovesItsTreeAndNothingElse) {
  // Both snapshots have to be taken before the delete, since the checks compare the state
  // afterwards with them.
  auto vorher = stand();
  auto dateien = objektDateien();
  db->delBoxRekursiv(boxA);
  erwarteNurGeloescht(vorher, zeilenVon(baumA()));
  EXPECT_EQ(objektDateien(), dateienOhne(dateien, {{ART_BOX, boxA},
                                                   {ART_DVD, dvdA1},
                                                   {ART_DVD, dvdA2},
                                                   {ART_FILM, filmA1},
                                                   {ART_FILM, filmA2},
                                                   {ART_FILM, filmA3}}));
  // The person and the catalogue stay; the free slots are offered again.
  EXPECT_EQ(db->insertBox(), boxA);
}

TEST_F(KaskadeTest, DvdDeleteKeepsTheOtherPositions) {
  // The third DVD puts A2 in the middle, so its delete leaves a gap between two neighbours.
  int32_t dvdA3 = dvd(boxA, "A3", 3);
  auto vorher = stand();
  auto dateien = objektDateien();
  db->delDvdRekursiv(dvdA2);
  // Film A3 is on DVD A2 alone, so it is expected to go with the DVD.
  erwarteNurGeloescht(vorher, zeilenVon({"D" + std::to_string(dvdA2), "F" + std::to_string(filmA3)}));
  EXPECT_EQ(objektDateien(), dateienOhne(dateien, {{ART_DVD, dvdA2}, {ART_FILM, filmA3}}));
  DvdElement* dvds = db->getDvdListe(boxA);
  ASSERT_NE(dvds, nullptr);
  ASSERT_NE(dvds->pNext, nullptr);
  EXPECT_EQ(dvds->id, dvdA1);
  EXPECT_EQ(dvds->pNext->id, dvdA3);
  FreeDvdListe(dvds);
  // Query by example: only Box_Id is filled in, so the link rows of box A come back whatever their
  // DVD.
  Datensatz7 b;
  b.Box_Id = boxA;
  ListenElement* links = db->getDvdBoxSaetze(b);
  std::vector<int> pos;
  for (ListenElement* p = links; p; p = p->pNext) pos.push_back(static_cast<Datensatz7*>(p->pObjekt)->Pos);
  db->FreeDvdBoxSaetze(links);
  // Deleting position 2 does not renumber: the links keep 1 and 3.
  EXPECT_EQ(pos, (std::vector<int>{1, 3}));
}

TEST_F(KaskadeTest, FilmOnTwoDvdsLosesBothLinks) {
  // The second link leads into box B. It is made before the snapshot, so its row counts among
  // those the delete must remove.
  aufDvd(dvdB1, filmA2, 2);
  auto vorher = stand();
  auto dateien = objektDateien();
  db->delFilmRekursiv(filmA2);
  erwarteNurGeloescht(vorher, zeilenVon({"F" + std::to_string(filmA2)}));
  EXPECT_EQ(objektDateien(), dateienOhne(dateien, {{ART_FILM, filmA2}}));
  // Film A1 still holds the lower slot, so the slot freed by A2 is the lowest free one and is
  // handed out next.
  EXPECT_EQ(db->insertFilm(), filmA2);
}

TEST_F(KaskadeTest, DvdSharedWithSecondBoxGoesFromBoth) {
  inDvdBox(boxB, dvdA1, 2);  // recorded under the DVD
  auto vorher = stand();
  db->delBoxRekursiv(boxA);
  // The link to box B is filed under DVD A1, which baumA names, so it is expected to go although
  // box B itself stays.
  erwarteNurGeloescht(vorher, zeilenVon(baumA()));
  DvdElement* rest = db->getDvdListe(boxB);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->id, dvdB1);
  EXPECT_EQ(rest->pNext, nullptr);
  FreeDvdListe(rest);
}

TEST_F(KaskadeTest, KeysBelowOneChangeNothing) {
  auto vorher = stand();
  auto dateien = objektDateien();
  // Slots count from 1, so neither value names a record; -1 is also what an unsaved record carries
  // in the catalogue tests.
  for (int32_t id : {0, -1}) {
    db->delFilmRekursiv(id);
    db->delDvdRekursiv(id);
    db->delBoxRekursiv(id);
    db->delBoxExtras(id);
    db->delDvdExtras(id);
    db->delFilmTitel(id, 1);
    // With a real film id the same call deletes that film's links of the kind, as
    // FilmObjectsOfOneKind shows, so the guard on the id is what is tested here.
    for (int typ : {7, 8, 9, 11, 12, 17}) db->speichereFilmObjekte(typ, id);
  }
  erwarteNurGeloescht(vorher, {});
  EXPECT_EQ(objektDateien(), dateien);
}

TEST_F(KaskadeTest, FilmObjectsOfOneKind) {
  // Persons: the link rows with their aliases go, the person stays.
  std::set<Zeile> personen;
  for (const Zeile& z : zeilenVon({"F" + std::to_string(filmA1)}))
    if (z.first == "Film_Person" || z.first == "Film_Alias" || z.first == "Alias") personen.insert(z);
  // One link, two alias links and two aliases. Without this check a wrong table name above would
  // only shrink the expected set.
  ASSERT_EQ(personen.size(), 5u);
  auto vorher = stand();
  // Called with no list of new objects, saving comes down to removing the old links.
  db->speichereFilmObjekte(I_PERSON, filmA1);
  erwarteNurGeloescht(vorher, personen);

  // Extras kinds have no film links; nothing happens.
  vorher = stand();
  db->speichereFilmObjekte(I_EXTRA, filmA1);
  db->loescheFilmObjekte(I_BOXEXTRA, filmA1);
  erwarteNurGeloescht(vorher, {});

  struct Fall {
    int typ;
    const char* tabelle;
  };
  // Film A2 is used because A1 has already lost its persons. Each type is paired with the table
  // its links live in.
  for (Fall f : {Fall{I_GENRE, "Film_Genre"}, Fall{I_BILDFORMAT, "Film_Bildformat"},
                 Fall{I_SPRACHE, "Film_Sprachen"}, Fall{I_UNTERTITEL, "Film_Untertitel"},
                 Fall{I_FUNKTION, "Film_Fkt"}}) {
    std::set<Zeile> erwartet;
    for (const Zeile& z : zeilenVon({"F" + std::to_string(filmA2)}))
      if (z.first == f.tabelle) erwartet.insert(z);
    ASSERT_EQ(erwartet.size(), 1u) << f.tabelle;
    // A fresh snapshot per kind, or the rows deleted in the previous pass would show up again as
    // unexpected losses.
    vorher = stand();
    db->loescheFilmObjekte(f.typ, filmA2);
    erwarteNurGeloescht(vorher, erwartet);
  }
}

TEST_F(KaskadeTest, TitlesOfOneTypeAndExtras) {
  std::set<Zeile> erwartet;
  // The original title of film A3 is its second Titel row.
  int32_t letzter = 0;
  // The type 2 title was written after the film's first title and so has the higher row id, which
  // makes the maximum the row to expect.
  for (const Zeile& z : zeilenVon({"F" + std::to_string(filmA3)}))
    if (z.first == "Titel") letzter = std::max(letzter, z.second);
  erwartet.insert({"Titel", letzter});
  auto vorher = stand();
  db->delFilmTitel(filmA3, 2);
  erwarteNurGeloescht(vorher, erwartet);

  erwartet.clear();
  // Box A and DVD A1 have one extra each, hence two rows. Box B uses the same catalogue entry and
  // must keep its link.
  for (const Zeile& z : zeilenVon({"B" + std::to_string(boxA), "D" + std::to_string(dvdA1)}))
    if (z.first == "Box_Extras" || z.first == "DVD_Extras") erwartet.insert(z);
  ASSERT_EQ(erwartet.size(), 2u);
  vorher = stand();
  db->delBoxExtras(boxA);
  db->delDvdExtras(dvdA1);
  erwarteNurGeloescht(vorher, erwartet);
}

TEST_F(KaskadeTest, FilesMadeAfterTheFoldersWereListedGoWithTheirObject) {
  // The first cascades list the folders; film A2's files are gone by then.
  for (const std::string& d : dateienVon(ART_FILM, filmA2))
    ASSERT_TRUE(plat::deleteFile(ordner() + d)) << d;
  // Film B1 and film A1 go first only to get the folders listed; what follows makes those listings
  // out of date.
  db->delFilmRekursiv(filmB1);
  db->delFilmRekursiv(filmA1);
  // Written anew: by this process, by another process, and into a folder
  // that replaced the listed one.
  app->setInhalt(filmA2, "neu");
  app->schreibeOcl(ART_FILM, filmA2, "neu.jpg");
  // The child writes one file and leaves through _exit, so it runs neither the test framework's
  // teardown nor the destructors of the objects it inherited from the parent.
  pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    testhilfe::schreibeDatei(app->kommentarPfad + std::to_string(filmA2) + ".txt", "neu");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  // The trailing slash is cut off so that the suffix names a sibling folder: "x/tags/" becomes
  // "x/tags.alt", not a name inside the folder.
  std::string tags = app->tagsPfad.substr(0, app->tagsPfad.size() - 1);
  // From here the old path leads to a new, empty folder, while film A3's tag file stays in the
  // renamed one.
  ASSERT_EQ(::rename(tags.c_str(), (tags + ".alt").c_str()), 0);
  ASSERT_EQ(plat::makeFolder(app->tagsPfad), 0);
  app->schreibeTagTexte(ART_FILM, filmA2, {"neu"});
  // All files must be there before the delete, otherwise finding them gone afterwards would mean
  // nothing.
  for (const std::string& d : dateienVon(ART_FILM, filmA2))
    ASSERT_TRUE(plat::isFile(ordner() + d)) << d;

  db->delFilmRekursiv(filmA2);
  for (const std::string& d : dateienVon(ART_FILM, filmA2))
    EXPECT_FALSE(plat::isFile(ordner() + d)) << d;
  // The folder that was renamed away keeps its files.
  EXPECT_TRUE(plat::isFile(tags + ".alt/" + std::to_string(ART_FILM) + "_" +
                           std::to_string(filmA3) + ".txt"));
}

TEST_F(KaskadeTest, ATableAnotherProcessHoldsIsLeftAloneAndSaysSoOnce) {
  std::set<Zeile> erwartet;
  // The Titel rows are left out of the expected losses because that table is locked during the
  // cascade; the rows of the other tables must still go.
  for (const Zeile& z : zeilenVon(baumA()))
    if (z.first != "Titel") erwartet.insert(z);
  auto vorher = stand();
  logMaske = LOG_TABELLE;
  {
    // The holder lives only in this block, so its lock is gone before the tables are compared.
    Halter halter(app->datenPfad + "Titel.dat");
    ASSERT_TRUE(halter.gesperrt);
    db->delBoxRekursiv(boxA);
  }
  logMaske = 0;
  erwarteNurGeloescht(vorher, erwartet);
  std::vector<std::string> zeilen;
  plat::readLines(logDatei, zeilen);
  int fehler = 0;
  // Each log line adds 0 or 1. Box A has three films with titles, yet the blocked table may be
  // reported only once for the whole cascade.
  for (const std::string& z : zeilen) fehler += z.find("Error [") != std::string::npos;
  EXPECT_EQ(fehler, 1);
  // The cascade's locks are gone with it: another process takes each one.
  for (const auto& t : kaskade::tabellen()) {
    // One holder per pass, released at the end of the pass, so a refusal can only come from a lock
    // this process kept.
    Halter danach(app->datenPfad + t.first + ".dat");
    EXPECT_TRUE(danach.gesperrt) << t.first;
  }
}

// Uses the collection without the boxes of KaskadeTest, so slot numbers start at 1.
class EditTest : public SammlungTest {};

TEST_F(EditTest, NewRecordsTakeTheLowestFreeSlot) {
  EXPECT_EQ(db->insertBox(), 1);
  db->delBox(1);
  EXPECT_EQ(db->insertBox(), 1);
  EXPECT_EQ(db->insertBox(), 2);
  EXPECT_EQ(db->insertDvd(), 1);
  EXPECT_EQ(db->insertFilm(), 1);
  db->delDvd(1);
  db->delFilm(1);
  EXPECT_EQ(db->insertDvd(), 1);
  EXPECT_EQ(db->insertFilm(), 1);

  // Link rows: written as given, Sammelbox_Id 0, rewritten in place.
  int32_t link = db->insertDvdBox(2, 1, 4);
  Datensatz7 b;
  b.id = link;
  ListenElement* l = db->getDvdBoxSaetze(b);
  ASSERT_NE(l, nullptr);
  // The record is copied out because it belongs to the list, which is freed on the next line.
  Datensatz7 s = *static_cast<Datensatz7*>(l->pObjekt);
  db->FreeDvdBoxSaetze(l);
  EXPECT_EQ(s.Box_Id, 2);
  EXPECT_EQ(s.DVD_Id, 1);
  EXPECT_EQ(s.Sammelbox_Id, 0);
  EXPECT_EQ(s.Pos, 4);
  s.Pos = 1;
  EXPECT_TRUE(db->updateDvdBox(s));
  l = db->getDvdBoxSaetze(b);
  EXPECT_EQ(static_cast<Datensatz7*>(l->pObjekt)->Pos, 1);
  db->FreeDvdBoxSaetze(l);

  int32_t df = db->insertDvdFilm(1, 1, 3);
  Datensatz2 e;
  e.id = df;
  l = db->getDvdFilmSaetze(e);
  ASSERT_NE(l, nullptr);
  Datensatz2 f = *static_cast<Datensatz2*>(l->pObjekt);
  db->FreeDvdFilmSaetze(l);
  EXPECT_EQ(f.DVD_Id, 1);
  EXPECT_EQ(f.Objekt1_Id, 1);
  f.Pos = 2;
  EXPECT_TRUE(db->schreibeDvdFilmSatz(f));
  // An update of a free slot fails.
  db->delBox(2);
  Datensatz12 frei;
  frei.id = 2;
  EXPECT_FALSE(db->updateBox(frei));
}

}  // namespace
