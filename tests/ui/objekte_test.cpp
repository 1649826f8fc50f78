// What the object commands do to rows and files without a window: the deep
// copy of DVDs and films, the film editor's save, moves, the cover moved on a
// box delete and a cancelled new object removed. Rows are read back through
// a fresh database over the files, never through a cache.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Paths.h"
#include "res/resource.h"
#include "tests/support/BaumAttrappe.h"
#include "tests/support/KleineSammlung.h"
#include "ui_kern/FilmKopien.h"
#include "ui_kern/ObjektBefehle.h"
#include "ui_kern/ObjektKopie.h"

namespace {

// The element must carry a Datensatz1. strncpy fills the rest with zeros, so nothing of a longer
// old name remains, but it writes no terminator for a text of 128 characters or more. The tests
// pass short names.
void kopiereTextNach(ListenElement* e, const char* t) {
  std::strncpy(static_cast<Datensatz1*>(e->pObjekt)->cpText, t, 128);
}

struct TitelZeile {
  int typ;
  std::string text;
  bool operator==(const TitelZeile&) const = default;
};

// Builds on a small collection whose objects have known ids such as film, dvd and box. The helpers
// read whole tables and pick the rows of one object, so a test can compare the exact rows a
// command leaves behind.
class ObjekteTest : public testhilfe::KleineSammlung {
 protected:
  // The rows of a table as its files hold them.
  template <class S, class T, class F>
  std::vector<S> finde(T& t, F passt) {
    // S must be the row type of the table t, because the cast is not checked. Matching rows are
    // copied by value, which allows the list to be freed before the return.
    std::vector<S> v;
    ListenElement* l = t.selectAll();
    for (ListenElement* p = l; p; p = p->pNext)
      if (passt(*static_cast<S*>(p->pObjekt))) v.push_back(*static_cast<S*>(p->pObjekt));
    Tabelle::delListe(l);
    return v;
  }
  // Sorted by kind and then by text, so an expectation does not depend on the order in which the
  // rows were written.
  std::vector<TitelZeile> titel(int32_t f) {
    std::vector<TitelZeile> v;
    for (const Datensatz4& t :
         finde<Datensatz4>(tTitel, [&](const Datensatz4& s) { return s.Fremd_Id == f; }))
      v.push_back({t.Typ, t.cpTitel});
    std::sort(v.begin(), v.end(), [](const TitelZeile& a, const TitelZeile& b) {
      return a.typ != b.typ ? a.typ < b.typ : a.text < b.text;
    });
    return v;
  }
  // Serves the tables that link a film with one object: genres, picture formats, subtitles and
  // functions. The ids keep the order of the table.
  std::vector<int32_t> objekte10(Tabelle10& t, int32_t f) {
    std::vector<int32_t> v;
    for (const Datensatz10& s :
         finde<Datensatz10>(t, [&](const Datensatz10& s) { return s.Film_Id == f; }))
      v.push_back(s.Objekt1_Id);
    return v;
  }
  std::vector<Datensatz3> personen(int32_t f) {
    return finde<Datensatz3>(tFilmPerson, [&](const Datensatz3& s) { return s.Film_Id == f; });
  }
  // In this table the field DVD_Id holds the id of a person link row, not of a DVD. An alias thus
  // belongs to one person in one film.
  std::vector<Datensatz2> aliasLinks(int32_t link) {
    return finde<Datensatz2>(tFilmAlias, [&](const Datensatz2& s) { return s.DVD_Id == link; });
  }
  // An id without a row gives an empty text.
  std::string aliasName(int32_t id) {
    ListenElement* r = tAlias.select(id);
    std::string n = r ? static_cast<Datensatz1*>(r->pObjekt)->cpText : "";
    Tabelle::delListe(r);
    return n;
  }
  // Returns 0 unless exactly one row links the film, so a missing link and a double one both fail
  // a comparison with a real position.
  uint16_t dvdFilmPos(int32_t f) {
    auto v = finde<Datensatz2>(tDvdFilm, [&](const Datensatz2& s) { return s.Objekt1_Id == f; });
    return v.size() == 1 ? v[0].Pos : 0;
  }
  std::vector<std::string> dateien(const std::string& ordner) {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
      v.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(v.begin(), v.end());
    return v;
  }
  // Every row count of the tables a copy touches.
  std::vector<int> stand() {
    return {zeilen(tFilm),         zeilen(tDvd),
            zeilen(tDvdFilm),      zeilen(tDvdBox),
            zeilen(tDvdExtras),    zeilen(tTitel),
            zeilen(tFilmGenre),    zeilen(tFilmBildformat),
            zeilen(tFilmSprachen), zeilen(tFilmUntertitel),
            zeilen(tFilmFkt),      zeilen(tFilmPerson),
            zeilen(tFilmAlias),    zeilen(tAlias)};
  }
  // Stands in for the tag copying: it notes kind, source and target of the call and reports
  // success. It holds this, so it must not outlive the test object.
  TagsKopieren tagKopie() {
    return [this](int art, int32_t q, int32_t z) {
      kopierteTags.push_back({art, q, z});
      return true;
    };
  }
  std::vector<std::array<int32_t, 3>> kopierteTags;
};

TEST_F(ObjekteTest, AFilmCopyHasItsOwnRowsTitlesListsPersonsAliasesAndTexts) {
  // The copy goes into the DVD that already holds its source, so source and copy can be compared
  // side by side.
  int32_t neu = kopiereFilmZeilen(*db, *app, film, dvd, tagKopie());
  ASSERT_GT(neu, 0);
  ASSERT_NE(neu, film);
  std::vector<Datensatz5> f =
      finde<Datensatz5>(tFilm, [&](const Datensatz5& s) { return s.id == neu; });
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].FSK, 12);
  EXPECT_EQ(f[0].Jahr, 2003);
  EXPECT_EQ(f[0].Laenge, 95);
  EXPECT_EQ(dvdFilmPos(neu), 3);  // after the DVD's two films
  // the first main and original titles, every alternative one
  EXPECT_EQ(titel(neu), (std::vector<TitelZeile>{{1, "Der Weg"}, {2, "The Way"}, {3, "Weg, der"}}));
  EXPECT_EQ(objekte10(tFilmGenre, neu), (std::vector<int32_t>{drama, komoedie}));
  EXPECT_EQ(objekte10(tFilmBildformat, neu), std::vector<int32_t>{breit});
  EXPECT_EQ(objekte10(tFilmUntertitel, neu), std::vector<int32_t>{englisch});
  EXPECT_EQ(objekte10(tFilmFkt, neu).size(), 2u);
  auto sprachen =
      finde<Datensatz6>(tFilmSprachen, [&](const Datensatz6& s) { return s.Film_Id == neu; });
  ASSERT_EQ(sprachen.size(), 1u);
  EXPECT_EQ(sprachen[0].Sprachen_Id, deutsch);
  EXPECT_EQ(sprachen[0].Tonformat_Id, dd51);
  std::vector<Datensatz3> p = personen(neu);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Person_Id, mueller);
  EXPECT_EQ(p[0].Funktion, 2);
  EXPECT_EQ(p[1].Person_Id, obrien);
  // the alias is a row of its own, linked from the copy's person link
  std::vector<Datensatz2> a = aliasLinks(p[0].id);
  ASSERT_EQ(a.size(), 1u);
  // The name is the same but the id is not. With a shared alias row, renaming the alias of the
  // copy would rename it for the source too.
  EXPECT_NE(a[0].Objekt1_Id, haenschen);
  EXPECT_EQ(aliasName(a[0].Objekt1_Id), "Hänschen");
  EXPECT_EQ(a[0].Pos, 1);
  EXPECT_TRUE(aliasLinks(p[1].id).empty());
  EXPECT_EQ(app->getInhalt(neu), app->getInhalt(film));
  EXPECT_FALSE(app->existiertKommentar(neu));
  EXPECT_EQ(kopierteTags, (std::vector<std::array<int32_t, 3>>{{ART_FILM, film, neu}}));

  // the copy's persons edited and saved: no row of the source changes
  std::vector<Datensatz3> quellPersonen = personen(film);
  std::vector<Datensatz2> quellAliase = aliasLinks(quellPersonen[0].id);
  FilmElement* kopie = db->getFilm(neu);
  // The lists of the film element must be loaded before they are copied into k.
  ladeFilmUnterlisten(*db, kopie);
  FilmKopien k;
  kopiereFilmListen(*db, *kopie, k);
  ASSERT_TRUE(k.pPersonen && k.pPersonen->pAlias);
  kopiereTextNach(k.pPersonen->pAlias, "Hansi");
  // The save writes the kinds that are marked as changed, so without this flag the new alias name
  // would not reach the tables.
  k.bGeaendert[KOPIE_PERSONEN] = true;
  FilmFelder felder;
  felder.titel = kopie->cpTitel;
  // No tree is passed here; the rows are saved without one.
  speichereFilm(*db, kopie, felder, k, nullptr);
  FreeFilmListe(kopie);
  EXPECT_EQ(personen(film).size(), quellPersonen.size());
  EXPECT_EQ(aliasLinks(quellPersonen[0].id).size(), 1u);
  EXPECT_EQ(aliasLinks(quellPersonen[0].id)[0].Objekt1_Id, quellAliase[0].Objekt1_Id);
  // The alias of the source keeps its old name while that of the copy becomes "Hansi", which shows
  // that the two rows are independent.
  EXPECT_EQ(aliasName(haenschen), "Hänschen");
  std::vector<Datensatz3> neuePersonen = personen(neu);
  ASSERT_EQ(neuePersonen.size(), 2u);
  ASSERT_EQ(aliasLinks(neuePersonen[0].id).size(), 1u);
  EXPECT_EQ(aliasName(aliasLinks(neuePersonen[0].id)[0].Objekt1_Id), "Hansi");
}

TEST_F(ObjekteTest, ADvdCopyLandsAtTheEndOfTheBoxWithItsExtrasAndFilmsInOrder) {
  int32_t neu = kopiereDvdZeilen(*db, *app, dvd, leereBox, tagKopie());
  ASSERT_GT(neu, 0);
  std::vector<Datensatz9> d =
      finde<Datensatz9>(tDvd, [&](const Datensatz9& s) { return s.id == neu; });
  ASSERT_EQ(d.size(), 1u);
  EXPECT_STREQ(d[0].cpText, "Teil 1 'Anfang'");
  EXPECT_EQ(d[0].SN, 123456u);
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so a signed step on the way
  // would show up here.
  EXPECT_EQ(d[0].BytesLow, 4000000000u);
  EXPECT_EQ(d[0].BytesHigh, 1u);
  EXPECT_EQ(d[0].RC, 0x05);
  EXPECT_EQ(d[0].Formate_Id, dvd9);
  auto link = finde<Datensatz7>(tDvdBox, [&](const Datensatz7& s) { return s.DVD_Id == neu; });
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].Box_Id, leereBox);
  // The target box was empty, so the first DVD in it gets position 1.
  EXPECT_EQ(link[0].Pos, 1);
  auto extras = finde<Datensatz2>(tDvdExtras, [&](const Datensatz2& s) { return s.DVD_Id == neu; });
  ASSERT_EQ(extras.size(), 1u);
  EXPECT_EQ(extras[0].Objekt1_Id, trailer);
  FilmElement* filme = db->getFilmListe(neu);
  // Both pointers are checked before use, as the lines below read the first and the second film.
  ASSERT_TRUE(filme && filme->pNext);
  EXPECT_STREQ(filme->cpTitel, "Der Weg");
  EXPECT_STREQ(filme->pNext->cpTitel, "Zweiter");
  EXPECT_EQ(dvdFilmPos(filme->id), 1);
  EXPECT_EQ(dvdFilmPos(filme->pNext->id), 2);
  EXPECT_EQ(app->getKommentar(filme->pNext->id), "Gut.");
  // Two films and the DVD itself make three calls, with the DVD as the last one.
  ASSERT_EQ(kopierteTags.size(), 3u);
  EXPECT_EQ(kopierteTags.back(), (std::array<int32_t, 3>{ART_DVD, dvd, neu}));
  FreeFilmListe(filme);

  // a second paste onto the same box: a further, independent copy after it
  int32_t zweite = kopiereDvdZeilen(*db, *app, dvd, leereBox, nullptr);
  ASSERT_GT(zweite, 0);
  auto link2 = finde<Datensatz7>(tDvdBox, [&](const Datensatz7& s) { return s.DVD_Id == zweite; });
  ASSERT_EQ(link2.size(), 1u);
  EXPECT_EQ(link2[0].Pos, 2);
  // The two films of the source DVD and two more for each of the two copies make six.
  EXPECT_EQ(zeilen(tFilm), 6);
}

TEST_F(ObjekteTest, NothingIsCopiedFromAMissingSourceOrToAMissingTarget) {
  std::vector<int> vorher = stand();
  // 999 is an id without a row, and 0 and -1 are no valid targets. The result 0 means that nothing
  // was copied, and the counts prove that no part of a copy stayed behind.
  EXPECT_EQ(kopiereFilmZeilen(*db, *app, 999, dvd, nullptr), 0);
  EXPECT_EQ(kopiereFilmZeilen(*db, *app, film, 0, nullptr), 0);
  EXPECT_EQ(kopiereDvdZeilen(*db, *app, 999, box, nullptr), 0);
  EXPECT_EQ(kopiereDvdZeilen(*db, *app, dvd, -1, nullptr), 0);
  EXPECT_EQ(stand(), vorher);
}

TEST_F(ObjekteTest, ACopyThatFailsHalfWayIsRemovedWhole) {
  std::vector<int> vorher = stand();
  std::vector<std::string> texte = dateien(app->getInhaltPfad());
  // the content text of the first film's copy (the next free film id)
  // cannot be written, after its rows are made
  int32_t naechste = db->insertFilm();
  db->delFilm(naechste);
  std::string sperre = app->getInhaltPfad() + std::to_string(naechste) + ".txt";
  // A folder with the name of the text file makes writing that file fail.
  plat::makeFolder(sperre);
  EXPECT_EQ(kopiereDvdZeilen(*db, *app, dvd, leereBox, nullptr), 0);
  // The folder is removed before the file names are compared, otherwise it would count as a
  // leftover of the copy.
  std::filesystem::remove(sperre);
  // The DVD, its links and the film rows made before the failure must be gone again.
  EXPECT_EQ(stand(), vorher);
  EXPECT_EQ(dateien(app->getInhaltPfad()), texte);
}

TEST_F(ObjekteTest, MovesExchangeThePositionsOrChangeNothing) {
  int32_t dvd2 = neuDvd("Teil 2");
  neuDvdBox(box, dvd2, 2);
  ASSERT_TRUE(tauscheDvdPositionen(*db, dvd, dvd2));
  // As with the films, 0 stands for a DVD that does not have exactly one link row.
  auto pos = [&](int32_t d) {
    auto v = finde<Datensatz7>(tDvdBox, [&](const Datensatz7& s) { return s.DVD_Id == d; });
    return v.size() == 1 ? v[0].Pos : 0;
  };
  EXPECT_EQ(pos(dvd), 2);
  EXPECT_EQ(pos(dvd2), 1);
  // a DVD without its link row: no row changes
  int32_t lose = neuDvd("lose");
  // The exchange needs both link rows. With one of them absent it must not write the other, so dvd
  // keeps position 2.
  EXPECT_FALSE(tauscheDvdPositionen(*db, dvd, lose));
  EXPECT_EQ(pos(dvd), 2);
  // Exchanging a DVD with itself is refused and reported as false.
  EXPECT_FALSE(tauscheDvdPositionen(*db, dvd, dvd));
  ASSERT_TRUE(tauscheFilmPositionen(*db, film, film2));
  EXPECT_EQ(dvdFilmPos(film), 2);
  EXPECT_EQ(dvdFilmPos(film2), 1);
  EXPECT_FALSE(tauscheFilmPositionen(*db, film, 999));
  EXPECT_EQ(dvdFilmPos(film), 2);
}

TEST_F(ObjekteTest, TheCoverOfADeletedBoxGoesToTheRemovedFiles) {
  app->setRestePfad(ordner() + "Reste/");
  plat::makeFolder(app->getRestePfad());
  testhilfe::schreibeDatei(app->getCoverPfad() + std::to_string(box) + ".jpg", "neu");
  // The folder of removed files already has a cover with the same name. The moved one must replace
  // it, so "neu" is expected there afterwards.
  testhilfe::schreibeDatei(app->getRestePfad() + std::to_string(box) + ".jpg", "alt");
  EXPECT_TRUE(verschiebeCoverNachReste(*app, box));
  EXPECT_TRUE(dateien(app->getCoverPfad()).empty());
  EXPECT_EQ(testhilfe::leseDatei(app->getRestePfad() + std::to_string(box) + ".jpg"), "neu");
  EXPECT_TRUE(verschiebeCoverNachReste(*app, box));  // no cover: nothing happens

  // the folder of removed files is missing: the cover still leaves the id
  app->setRestePfad(ordner() + "fehlt/");
  // A cover with another file extension is used here, so the search must not be limited to jpg
  // files.
  testhilfe::schreibeDatei(app->getCoverPfad() + std::to_string(box) + ".png", "x");
  // The result reports that the move failed, yet the cover folder must be empty. A cover left
  // there would be shown for a later box with the same id.
  EXPECT_FALSE(verschiebeCoverNachReste(*app, box));
  EXPECT_TRUE(dateien(app->getCoverPfad()).empty());
}

TEST_F(ObjekteTest, ACancelledNewObjectLeavesNothingUnderItsId) {
  std::vector<int> vorher = stand();
  std::vector<std::string> texte = dateien(app->getInhaltPfad());
  // what a film editor writes at once: further titles, texts, a cover link
  int32_t f = db->insertFilm();
  db->insertTitel(f, TITEL_HAUPT, 1, "<<<Neuer Film>>>");
  db->insertTitel(f, TITEL_ORIGINAL, 1, "Original");
  db->insertTitel(f, TITEL_ALTERNATIV, 1, "Anders");
  app->setInhalt(f, "Inhalt");
  app->schreibeOcl(ART_FILM, f, "/tmp/bild.jpg");
  // Has to undo rows and files alike: the film, its three titles, the content text and the cover
  // link.
  entferneNeuenFilm(*db, f);
  EXPECT_EQ(stand(), vorher);
  EXPECT_EQ(dateien(app->getInhaltPfad()), texte);
  EXPECT_TRUE(dateien(app->getOclPfad()).empty());
  // the next new film gets the id back, with nothing of the cancelled one
  int32_t wieder = db->insertFilm();
  // The same id coming back is what makes a complete removal necessary, since leftovers would
  // attach themselves to the next film.
  EXPECT_EQ(wieder, f);
  EXPECT_TRUE(titel(wieder).empty());

  int32_t b = db->insertBox();
  // The extras of a box are stored with the box id in the field DVD_Id, which is also how the
  // check below finds them.
  neu2(tBoxExtras, b, booklet, 1);
  app->setRestePfad(ordner() + "Reste/");
  plat::makeFolder(app->getRestePfad());
  testhilfe::schreibeDatei(app->getCoverPfad() + std::to_string(b) + ".jpg", "c");
  // Besides the rows the cover has to leave its folder, so the folder for removed files is set up
  // first.
  entferneNeueBox(*db, *app, b);
  EXPECT_TRUE(
      finde<Datensatz2>(tBoxExtras, [&](const Datensatz2& s) { return s.DVD_Id == b; }).empty());
  EXPECT_TRUE(dateien(app->getCoverPfad()).empty());
}

TEST(FskTest, IconsCycleAndComboEntries) {
  struct Fall {
    int fsk, icon, naechste, eintrag;
  };
  // A value between two ratings takes the icon and the successor of the lower one: 7 shows the
  // icon of 6 and goes on to 12. It has no entry in the combo box, hence -1. Values above 18
  // behave like 18, except for 99, which stands for unknown.
  for (const Fall& f : std::initializer_list<Fall>{{0, IDI_FSK0, 6, 0},
                                                   {5, IDI_FSK0, 6, -1},
                                                   {6, IDI_FSK6, 12, 1},
                                                   {7, IDI_FSK6, 12, -1},
                                                   {12, IDI_FSK12, 16, 2},
                                                   {16, IDI_FSK16, 18, 3},
                                                   {17, IDI_FSK16, 18, -1},
                                                   {18, IDI_FSK18, 99, 4},
                                                   {50, IDI_FSK18, 99, -1},
                                                   {99, IDI_FSK_UNBEKANNT, 0, 5},
                                                   {300, IDI_FSK18, 99, -1}}) {
    EXPECT_EQ(fskIcon(f.fsk), f.icon) << f.fsk;
    EXPECT_EQ(naechsteFsk(f.fsk), f.naechste) << f.fsk;
    EXPECT_EQ(fskEintrag(f.fsk), f.eintrag) << f.fsk;
  }
  int r = 0;
  // Six steps close the circle: 0, 6, 12, 16, 18, 99 and back to 0.
  for (int i = 0; i < 6; ++i) r = naechsteFsk(r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(fskVonEintrag(5), 99);
  // No selection in the combo box gives -1, not a rating.
  EXPECT_EQ(fskVonEintrag(-1), -1);
  // stored in 8 bits without wrapping
  EXPECT_EQ(fskSpeicherwert(300), 255);
  EXPECT_EQ(fskSpeicherwert(255), 255);
  EXPECT_EQ(fskSpeicherwert(18), 18);
  uint16_t z = 7;
  EXPECT_FALSE(leseZahl16("", z));
  EXPECT_FALSE(leseZahl16("12a", z));
  // 65536 is one more than 16 bits can hold. An empty text and trailing letters are refused as
  // well, while leading zeros are accepted and read as decimal.
  EXPECT_FALSE(leseZahl16("65536", z));
  EXPECT_TRUE(leseZahl16("0095", z));
  EXPECT_EQ(z, 95);
}

class FilmSpeichernTest : public ObjekteTest {
 protected:
  void SetUp() override {
    // The base must run first, because db and the id film come from it.
    ObjekteTest::SetUp();
    f = db->getFilm(film);
    ladeFilmUnterlisten(*db, f);
  }
  void TearDown() override {
    FreeFilmListe(f);
    baum.freeAlleDaten();
    ObjekteTest::TearDown();
  }
  // The film's items as the tree loader makes them.
  void zeigeImBaum() {
    // Connects both directions: the tree items carry the list elements, and the elements remember
    // their items. A save that has to remove items depends on these handles.
    filmItem =
        baum.einfuegen(nullptr, f->cpTitel, testhilfe::BaumAttrappe::neuesElement(I_FILM, f));
    f->hItem = filmItem;
    // The list must not be empty, as its first element is used at once. That element's hItem gets
    // the folder. A language stores its own item in hItem2 and so keeps the folder handle, while
    // for a genre the loop overwrites it with the item of the entry.
    auto ordner = [&](ObjektElement* l, int typ) {
      BaumItem o =
          baum.einfuegen(filmItem, "O", testhilfe::BaumAttrappe::neuesElement(-typ, nullptr));
      l->hItem = o;
      for (ObjektElement* e = l; e; e = e->pNext) {
        BaumItem i = baum.einfuegen(o, "E", testhilfe::BaumAttrappe::neuesElement(typ, e));
        (typ == I_SPRACHE ? e->hItem2 : e->hItem) = i;
      }
    };
    ordner(f->pGenre, I_GENRE);
    ordner(f->pSprachen, I_SPRACHE);
    // Each function becomes a folder of its own. The persons are spread over these folders by
    // their function number, with their aliases below them.
    for (FktElement* k = f->pFunktionen; k; k = k->pNext) {
      k->hItem = baum.einfuegen(
          filmItem, k->cpText,
          testhilfe::BaumAttrappe::neuesElement(-I_PERSON, nullptr, nullptr, k->lFunktion));
      for (PersonenElement* p = f->pPersonen; p; p = p->pNext) {
        if (p->lFunktion != k->lFunktion) continue;
        p->hItem =
            baum.einfuegen(k->hItem, "P", testhilfe::BaumAttrappe::neuesElement(I_PERSON, p));
        for (ListenElement* a = p->pAlias; a; a = a->pNext)
          baum.einfuegen(p->hItem, "A", testhilfe::BaumAttrappe::neuesElement(I_ALIAS, nullptr));
      }
    }
  }
  // Starts from the film's present values, so a test changes just the fields it is about. Length
  // and year are texts, as typed into the editor.
  FilmFelder felder(const std::string& titel = "Der Weg") {
    FilmFelder x;
    x.titel = titel;
    x.fsk = f->FSK;
    x.laenge = std::to_string(f->Laenge);
    x.jahr = std::to_string(f->Jahr);
    return x;
  }
  // Owned by the fixture and freed in TearDown; a test may change it but must not free it.
  FilmElement* f = nullptr;
  testhilfe::BaumAttrappe baum;
  BaumItem filmItem = nullptr;
};

TEST_F(FilmSpeichernTest, CopiesHoldTheFilmsListsWithTheirNamesAndPositions) {
  FilmKopien k;
  kopiereFilmListen(*db, *f, k);
  ASSERT_TRUE(k.pGenre && k.pGenre->pNext);
  EXPECT_STREQ(static_cast<Datensatz1*>(k.pGenre->pObjekt)->cpText, "Drama");
  // Genres are numbered from 1 in the copy, while the single language has position 0.
  EXPECT_EQ(k.pGenre->Pos, 1);
  EXPECT_EQ(k.pGenre->pNext->Pos, 2);
  ASSERT_TRUE(k.pSprachen);
  EXPECT_EQ(k.pSprachen->pObjekt2->id, dd51);
  EXPECT_EQ(k.pSprachen->Pos, 0);
  ASSERT_TRUE(k.pPersonen && k.pPersonen->pNext);
  EXPECT_STREQ(k.pPersonen->pObjekt1->cpText, "Regie");
  EXPECT_EQ(k.pPersonen->pObjekt1->id, 2);
  EXPECT_EQ(k.pPersonen->pPerson->id, mueller);
  // The copied person keeps the id of its stored link row, which ties it to the rows in the table.
  EXPECT_GT(k.pPersonen->lLinkId, 0);
  ASSERT_TRUE(k.pPersonen->pAlias);
  EXPECT_STREQ(static_cast<Datensatz1*>(k.pPersonen->pAlias->pObjekt)->cpText, "Hänschen");
  EXPECT_EQ(k.pPersonen->pNext->Pos, 1);
  EXPECT_FALSE(k.leer());
}

TEST_F(FilmSpeichernTest, TheSaveWritesFieldsTitleAndOnlyTheChangedKinds) {
  zeigeImBaum();
  size_t items = baum.anzahl();
  FilmKopien k;
  kopiereFilmListen(*db, *f, k);
  // The title is empty, the rating too large and the length not a number, while the year is valid.
  // One save thus shows how each kind of input is treated.
  FilmFelder x = felder("");
  x.fsk = 300;
  x.laenge = "12x";
  x.jahr = "1999";
  // No kind is marked as changed in k, so the lists, their rows and the tree items must be left
  // alone.
  speichereFilm(*db, f, x, k, &baum);
  EXPECT_EQ(f->FSK, 255);
  EXPECT_EQ(f->Laenge, 95);  // not a number: kept
  EXPECT_EQ(f->Jahr, 1999);
  // an empty main title is stored as an empty row; the others are untouched
  EXPECT_EQ(titel(film),
            (std::vector<TitelZeile>{{1, ""}, {2, "The Way"}, {2, "The Way II"}, {3, "Weg, der"}}));
  EXPECT_EQ(baum.anzahl(), items);  // nothing changed: the tree stays
  EXPECT_TRUE(f->pGenre && f->pPersonen);
}

TEST_F(FilmSpeichernTest, EditedPersonsGetNewAliasRowsOneFunctionRowAndLeaveTheTree) {
  zeigeImBaum();
  db->getUrObjektListe(I_ALIAS);  // the cache holds the old aliases
  FilmKopien k;
  kopiereFilmListen(*db, *f, k);
  // both persons under "Darsteller"; the first with two aliases
  k.pPersonen->pObjekt1->id = 1;
  // The new element takes over the record, and through the alias list it then belongs to k.
  ListenElement* zweiter = Tabelle::newElement(new Datensatz1());
  kopiereTextNach(zweiter, "Hans M.");
  db->addListenElement(zweiter, &k.pPersonen->pAlias);
  k.bGeaendert[KOPIE_PERSONEN] = true;
  // genres emptied
  Tabelle::delListe(k.pGenre);
  // The freed list must not stay in k. Together with the flag below, the null pointer means that
  // the genres were emptied, not that they are unchanged.
  k.pGenre = nullptr;
  k.bGeaendert[KOPIE_GENRE] = true;
  speichereFilm(*db, f, felder(), k, &baum);

  EXPECT_TRUE(objekte10(tFilmGenre, film).empty());
  auto fkt = finde<Datensatz10>(tFilmFkt, [&](const Datensatz10& s) { return s.Film_Id == film; });
  // The film had two function rows. They are made anew from the persons, and as both persons now
  // have function 1, a single row at position 1 remains.
  ASSERT_EQ(fkt.size(), 1u);
  EXPECT_EQ(fkt[0].Objekt1_Id, 1);
  EXPECT_EQ(fkt[0].Pos, 1);
  std::vector<Datensatz3> p = personen(film);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Pos, 1);
  EXPECT_EQ(p[1].Pos, 2);
  std::vector<Datensatz2> a = aliasLinks(p[0].id);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(aliasName(a[0].Objekt1_Id), "Hänschen");
  EXPECT_EQ(aliasName(a[1].Objekt1_Id), "Hans M.");
  // The second alias gets the next position in the list of its person.
  EXPECT_EQ(a[1].Pos, 2);
  EXPECT_EQ(zeilen(tAlias), 2);  // the old alias row is gone
  // the alias cache shows the rows as stored now
  int imCache = 0;
  for (ListenElement* e = db->getUrObjektListe(I_ALIAS); e; e = e->pNext) {
    ++imCache;
    // An entry with the id of the removed alias would mean that the cache had not been renewed.
    EXPECT_TRUE(e->pObjekt->id == a[0].Objekt1_Id || e->pObjekt->id == a[1].Objekt1_Id);
  }
  EXPECT_EQ(imCache, 2);
  // the tree: genres and persons gone, languages stay; the lists load anew
  EXPECT_FALSE(f->pGenre);
  EXPECT_FALSE(f->pPersonen);
  EXPECT_FALSE(f->pFunktionen);
  ASSERT_TRUE(f->pSprachen);
  std::vector<BaumItem> kinder = baum.kinder(filmItem);
  // The folder of the languages is the one child that remains, since languages were not marked as
  // changed.
  ASSERT_EQ(kinder.size(), 1u);
  EXPECT_EQ(baum.getDaten(kinder[0])->nTyp, -I_SPRACHE);
  // The item has to stay expandable, because persons exist in the tables although their items are
  // gone.
  EXPECT_TRUE(baum.getKinderFlag(filmItem));
}

TEST_F(FilmSpeichernTest, AllListsEmptiedRemoveTheExpandMarkAndAnUnloadedFilmOnlyWrites) {
  zeigeImBaum();
  FilmKopien k;
  // The lists in k are null and the flags are set, which means that the user has emptied each of
  // them.
  for (bool& g : k.bGeaendert) g = true;
  speichereFilm(*db, f, felder(), k, &baum);
  EXPECT_TRUE(baum.kinder(filmItem).empty());
  EXPECT_FALSE(baum.getKinderFlag(filmItem));
  EXPECT_TRUE(personen(film).empty());
  // The alias rows go together with the persons they belong to.
  EXPECT_EQ(zeilen(tAlias), 0);

  // a film never expanded: rows written, no tree touched
  FilmElement* g = db->getFilm(film2);
  FilmKopien k2;
  auto* s = new Datensatz1();
  s->id = drama;
  ListenElement* genre = nullptr;
  db->addListenElement(Tabelle::newElement(s), &genre);
  // ersetze puts the new list into k2 and sets the flag for that kind, so a caller need not set
  // it.
  k2.ersetze(I_GENRE, genre);
  EXPECT_TRUE(k2.bGeaendert[KOPIE_GENRE]);
  FilmFelder x;
  x.titel = "Zweiter";
  // The tree is passed although this film has no item in it, so the save must cope with a film
  // element without an item handle.
  speichereFilm(*db, g, x, k2, &baum);
  EXPECT_EQ(objekte10(tFilmGenre, film2), std::vector<int32_t>{drama});
  FreeFilmListe(g);
}

}  // namespace
