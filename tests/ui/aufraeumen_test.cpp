// Running-time totals and their text, removing all tags below an object, and
// the stored background picture.
#include "ui_kern/Aufraeumen.h"

#include "tests/support/KleineSammlung.h"
#include "ui_kern/Spieldauer.h"

namespace {

// The limit lies between 60 and 61: 60 still gives minutes alone, while 61 adds a second line with
// 1 hour and 1 minute. From there on both parts are written even when one is zero, as 120 shows
// with 2 hours and 0 minutes. The singular is used for exactly 1, in either part.
TEST(SpieldauerTest, TheTextCountsHoursOnlyAboveAnHour) {
  struct Fall {
    int art;
    uint32_t t;
    const char* text;
  } faelle[] = {
      {3, 0, "Der Film hat eine Spieldauer von 0 Minuten."},
      {3, 1, "Der Film hat eine Spieldauer von 1 Minute."},
      {1, 60, "Alle Filme dieser Box haben eine Gesamtspieldauer von 60 Minuten."},
      {1, 61,
       "Alle Filme dieser Box haben eine Gesamtspieldauer von 61 Minuten.\r\n(1 Stunde, 1 Minute)"},
      {2, 120,
       "Alle Filme dieser DVD haben eine Gesamtspieldauer von 120 Minuten.\r\n(2 Stunden, 0 "
       "Minuten)"},
      {2, 125,
       "Alle Filme dieser DVD haben eine Gesamtspieldauer von 125 Minuten.\r\n(2 Stunden, 5 "
       "Minuten)"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(spieldauerText(f.art, f.t), f.text) << f.t;
}

class AufraeumenTest : public testhilfe::KleineSammlung {
 protected:
  // Both paths end in a slash because file names are appended to them directly. The folders are
  // created here, so each test starts with them in place.
  void SetUp() override {
    KleineSammlung::SetUp();
    app->setTagsPfad(ordner() + "Tags/");
    app->setRestePfad(ordner() + "Reste/");
    plat::makeFolder(app->getTagsPfad());
    plat::makeFolder(app->getRestePfad());
  }
  // Names of the stored backgrounds with their extension, to compare case as well. The search
  // takes the whole base name: HintergrundX.jpg is not among them, as the last test relies on.
  std::vector<std::string> hintergruende() {
    std::vector<std::string> namen;
    for (const std::string& p : plat::findFiles(app->getCoverPfad(), "Hintergrund")) {
      plat::PathParts t = plat::splitPath(p);
      namen.push_back(t.name + t.ext);
    }
    return namen;
  }
};

// The box total equals that of its DVD. A box without films and the id 0 both give 0 rather than
// an error.
TEST_F(AufraeumenTest, TotalsAddTheFilmsReadFromTheTables) {
  EXPECT_EQ(dvdSpieldauer(*db, dvd), 95u);
  EXPECT_EQ(boxSpieldauer(*db, box), 95u);
  EXPECT_EQ(boxSpieldauer(*db, leereBox), 0u);
  EXPECT_EQ(boxSpieldauer(*db, 0), 0u);
}

TEST_F(AufraeumenTest, RemovingTheTagsOfADvdTakesItsFilmsButNotItsBox) {
  // All five tag files must exist first, otherwise a file missing later would prove nothing.
  for (auto [art, id] : {std::pair{ART_BOX, box},
                         {ART_DVD, dvd},
                         {ART_FILM, film},
                         {ART_FILM, film2},
                         {ART_BOX, leereBox}})
    ASSERT_TRUE(app->schreibeTagTexte(art, id, {"ein Tag"}));
  // Removal works downwards: the DVD and both films lose their tags, the box above keeps its own.
  // The later call for the box leaves the empty box alone, so it goes by id and not by kind.
  entferneAlleTags(*db, *app, ART_DVD, dvd);
  EXPECT_TRUE(plat::isFile(app->getTagDatei(ART_BOX, box)));
  EXPECT_FALSE(plat::isFile(app->getTagDatei(ART_DVD, dvd)));
  EXPECT_FALSE(plat::isFile(app->getTagDatei(ART_FILM, film)));
  EXPECT_FALSE(plat::isFile(app->getTagDatei(ART_FILM, film2)));
  entferneAlleTags(*db, *app, ART_BOX, box);
  EXPECT_FALSE(plat::isFile(app->getTagDatei(ART_BOX, box)));
  EXPECT_TRUE(plat::isFile(app->getTagDatei(ART_BOX, leereBox)));
  // a missing file is simply not there
  entferneAlleTags(*db, *app, ART_FILM, film);
}

TEST_F(AufraeumenTest, ANewPictureLeavesExactlyOneStoredBackground) {
  std::string cover = app->getCoverPfad();
  testhilfe::schreibeDatei(cover + "Hintergrund.png", "alt-png");
  testhilfe::schreibeDatei(cover + "Hintergrund.jpg", "alt-jpg");
  std::string neu = tmp() + "Bild.jpg";
  testhilfe::schreibeDatei(neu, "neu");
  // The new picture gets the fixed base name with the extension of its source, so Bild.jpg becomes
  // Hintergrund.jpg. Both old files must be in the remainder folder afterwards, the one with the
  // same name too, which has to move before the copy overwrites it.
  ASSERT_TRUE(setzeHintergrund(*app, neu));
  EXPECT_EQ(hintergruende(), std::vector<std::string>({"Hintergrund.jpg"}));
  EXPECT_EQ(testhilfe::leseDatei(cover + "Hintergrund.jpg"), "neu");
  EXPECT_EQ(testhilfe::leseDatei(app->getRestePfad() + "Hintergrund.png"), "alt-png");
  EXPECT_EQ(testhilfe::leseDatei(app->getRestePfad() + "Hintergrund.jpg"), "alt-jpg");

  // choosing the stored file itself copies nothing
  plat::deleteFile(app->getRestePfad() + "Hintergrund.jpg");
  // Source and target are the same file here; moving the old one away first would take the source
  // with it. The copy in the remainder folder was deleted beforehand so that a new one would show.
  ASSERT_TRUE(setzeHintergrund(*app, cover + "Hintergrund.jpg"));
  EXPECT_EQ(testhilfe::leseDatei(cover + "Hintergrund.jpg"), "neu");
  EXPECT_FALSE(plat::isFile(app->getRestePfad() + "Hintergrund.jpg"));

  // a name that differs only in case is another file here
  std::string gross = tmp() + "Hintergrund.JPG";
  testhilfe::schreibeDatei(gross, "gross");
  ASSERT_TRUE(setzeHintergrund(*app, gross));
  EXPECT_EQ(hintergruende(), std::vector<std::string>({"Hintergrund.JPG"}));
  EXPECT_EQ(testhilfe::leseDatei(cover + "Hintergrund.JPG"), "gross");

  // a copy that fails leaves none
  EXPECT_FALSE(setzeHintergrund(*app, tmp() + "fehlt.gif"));
  // The previous picture has already been moved away when the copy fails, so the cover folder ends
  // up without a background.
  EXPECT_TRUE(hintergruende().empty());
}

TEST_F(AufraeumenTest, AnOldBackgroundThatCannotGoToTheRemainderFolderStays) {
  std::string cover = app->getCoverPfad();
  testhilfe::schreibeDatei(cover + "Hintergrund.jpg", "alt");
  std::string neu = tmp() + "Bild.jpg";
  testhilfe::schreibeDatei(neu, "neu");
  // a folder where the copy in "Reste" would go
  ASSERT_EQ(plat::makeFolder(app->getRestePfad() + "Hintergrund.jpg"), 0);
  // The move fails because a folder occupies the target name. The call has to stop there, before
  // copying: Bild.jpg would land on the same Hintergrund.jpg and destroy the only copy of the old
  // picture.
  EXPECT_FALSE(setzeHintergrund(*app, neu));
  EXPECT_EQ(hintergruende(), std::vector<std::string>({"Hintergrund.jpg"}));
  EXPECT_EQ(testhilfe::leseDatei(cover + "Hintergrund.jpg"), "alt");
}

TEST_F(AufraeumenTest, TheStandardPictureDeletesEveryStoredBackground) {
  std::string cover = app->getCoverPfad();
  // Three names count as stored backgrounds: any extension, in either case, or none at all. The
  // fourth has a longer base name and must survive.
  for (const char* n : {"Hintergrund.png", "Hintergrund.JPG", "Hintergrund", "HintergrundX.jpg"})
    testhilfe::schreibeDatei(cover + n, "x");
  EXPECT_TRUE(loescheHintergrund(*app));
  EXPECT_TRUE(hintergruende().empty());
  EXPECT_TRUE(plat::isFile(cover + "HintergrundX.jpg"));
}

}  // namespace
