// The box import over real data folders: round trips from folder A into an
// empty folder B, the message file, the name resolution with scripted
// answers, refused and damaged files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "tests/exchange/BoxAustauschTest.h"

using namespace boxtest;

namespace {

BoxDateiKopf festerKopf() {
  BoxDateiKopf k;
  k.versionHoch = 0x00040000;
  k.versionNieder = 0x00010000;
  // Date and time are copied without a terminating zero: eight and six characters, as they stand
  // in the file.
  std::memcpy(k.datum, "20080324", 8);
  std::memcpy(k.zeit, "093015", 6);
  return k;
}

// A box file around a body: box "Box T", EAN "111", one DVD and one film,
// whose film tokens the caller writes.
template <class F>
std::string boxDatei(F film, const char* ean = "111") {
  // The order of the tokens matters: a DVD title belongs to the DVD begun before it, and film
  // tokens need a film marker in front. The callback therefore runs after the film's title and
  // before the end token.
  BoxDateiKoerper k;
  k.zahl(IMP_EXP_BOX, 1);
  k.text(IMP_EXP_BOX_TITEL, "Box T", 64);
  k.text(IMP_EXP_BOX_EAN, ean, 16);
  k.zahl(IMP_EXP_DVD, 1);
  k.text(IMP_EXP_DVD_TITEL, "D", 64);
  k.marker(IMP_EXP_FILM);
  k.text(IMP_EXP_FILM_TITEL, "F", 64);
  film(k);
  k.marker(IMP_EXP_ENDE_TOKEN);
  // No cover and no packing, so the body starts at byte 64 and the file ends with the three bytes
  // of the end token. The tests that cut or repack such a file count on both.
  return baueBoxDatei(festerKopf(), 0, "", k.bytes(), false, false);
}

// Splits at CR LF and returns the lines from index erste on. Blank lines inside the text count, so
// 8 skips the seven heading lines of a message file and the blank line after them.
std::vector<std::string> zeilenAb(const std::string& text, size_t erste) {
  std::vector<std::string> z;
  size_t a = 0;
  while (a < text.size()) {
    size_t e = text.find("\r\n", a);
    // A last line without CR LF is kept; a closing CR LF adds no empty line, because the loop then
    // ends.
    if (e == std::string::npos) e = text.size();
    z.push_back(text.substr(a, e - a));
    a = e + 2;
  }
  // With too few lines the result is empty; the comparison also keeps begin() + erste inside the
  // vector.
  return erste < z.size() ? std::vector<std::string>(z.begin() + static_cast<long>(erste), z.end())
                          : std::vector<std::string>();
}

template <class T>
std::vector<T> zeilenVon(Tabelle& t) {
  // The rows are copied before the list is freed, so the result outlives it. T has to be the
  // table's own row type, since the cast is not checked.
  std::vector<T> v;
  ListenElement* l = t.selectAll();
  for (ListenElement* p = l; p; p = p->pNext) v.push_back(*static_cast<T*>(p->pObjekt));
  Tabelle::delListe(l);
  return v;
}

}  // namespace

TEST_F(BoxAustauschTest, RoundTripIntoAnEmptyFolder) {
  Ids i = beispiel();
  // More of everything than the worked example.
  int32_t genre = neu1(tGenre, "Thriller");
  neu10(tFilmGenre, i.film, genre, 1);
  neu10(tFilmGenre, i.film, neu1(tGenre, "Noir"), 2);
  neu10(tFilmBildformat, i.film, neu1(tBildformate, "16:9"), 1);
  neu10(tFilmUntertitel, i.film, i.deutsch, 1);
  neuTitel(i.film, 2, "Original");
  neuTitel(i.film, 3, "Alternativ");
  neu2(tDvdExtras, i.dvd, neu1(tExtras, "Making-of"), 1);
  neu2(tFilmAlias, i.filmPerson, neu1(tAlias, "Maxi"), 2);  // the same alias name twice
  int32_t film2 = neuFilm(16);
  neu2(tDvdFilm, i.dvd, film2, 2);
  neuTitel(film2, 1, "Zweiter Film");
  neuFilmPerson(film2, neuPerson("Cher", ""), 1, 1);  // one name only
  neu10(tFilmFkt, film2, 1, 1);
  // A second DVD with a third film: two DVDs, three films in all.
  int32_t dvd2 = neuDvd("Disc 2", i.format);
  neuDvdBox(i.box, dvd2, 2);
  int32_t film3 = neuFilm(6);
  neu2(tDvdFilm, dvd2, film3, 1);
  neuTitel(film3, 1, "Dritter Film");
  // The genre of the first film is used again, so the import has to link one genre row to two
  // films.
  neu10(tFilmGenre, film3, genre, 1);
  app->schreibeTagTexte(ART_DVD, dvd2, {"Tag D2"});
  app->schreibeTagTexte(ART_BOX, i.box, {"Tag B"});
  app->schreibeTagTexte(ART_FILM, i.film, {"Tag F"});
  app->setInhalt(i.film, "Inhalt\r\nZeile 2");
  app->setKommentar(i.film, "Kommentar");
  std::string cover = "GIF89a" + std::string(500, 'g');
  testhilfe::schreibeDatei(app->getCoverPfad() + std::to_string(i.box) + ".gif", cover);

  // Four passes, each into its own folder: Bk1, Bk0, Bp1 and Bp0. The last is packed and public,
  // and the row checks after the loop rely on that.
  for (bool packe : {false, true}) {
    for (bool privat : {true, false}) {
      SCOPED_TRACE(std::string(packe ? "packed " : "plain ") + (privat ? "private" : "public"));
      // The pass before left the target folder open, so the source has to be opened again before
      // exporting.
      wechsle("A");
      // The plain export is the reference in the packed passes too, so zlib's output never enters
      // the comparison.
      std::string klar = exportiere(i.box, privat, false);
      std::string datei = exportiere(i.box, privat, packe);
      wechsle(std::string("B") + (packe ? "p" : "k") + (privat ? "1" : "0"));
      Optionen o = stilleOptionen();
      Optionen2 o2;
      Skript s;
      BoxElement* neu = nullptr;
      EXPECT_EQ(importiere(datei, o, o2, s, &neu), 0);
      // The new box is dereferenced below, so the test has to stop here if there is none.
      ASSERT_NE(neu, nullptr);
      EXPECT_TRUE(s.meldungen.empty());
      ASSERT_EQ(s.gezeigt.size(), 1u);
      EXPECT_EQ(s.gezeigt[0], neu);
      // The new collection exports to the same bytes.
      EXPECT_EQ(alsHex(exportiere(neu->id, privat, false)), alsHex(klar));
      // The cover has to be stored under the new box's id, which need not be the id it had in
      // folder A.
      EXPECT_EQ(testhilfe::leseDatei(app->getCoverPfad() + std::to_string(neu->id) + ".gif"),
                cover);
    }
  }

  // Rows of the last import (public, packed), table by table.
  auto genres = zeilenVon<Datensatz10>(tFilmGenre);
  // Thriller and Noir for the first film and Thriller again for the third. Positions count from 1
  // within a film.
  ASSERT_EQ(genres.size(), 3u);
  EXPECT_EQ(genres[0].Pos, 1);
  EXPECT_EQ(genres[1].Pos, 2);
  auto sprachen = zeilenVon<Datensatz6>(tFilmSprachen);
  ASSERT_EQ(sprachen.size(), 2u);
  // One language with two sound formats gives two rows that differ in the sound format and the
  // position.
  EXPECT_EQ(sprachen[0].Sprachen_Id, sprachen[1].Sprachen_Id);
  EXPECT_NE(sprachen[0].Tonformat_Id, sprachen[1].Tonformat_Id);
  EXPECT_EQ(sprachen[1].Pos, 2);
  EXPECT_EQ(zeilenVon<Datensatz1>(tAlias).size(), 2u);  // two rows for the two "Maxi"
  auto filmAlias = zeilenVon<Datensatz2>(tFilmAlias);
  ASSERT_EQ(filmAlias.size(), 2u);
  EXPECT_EQ(filmAlias[0].Pos, 1);
  EXPECT_EQ(filmAlias[1].Pos, 2);
  auto personen = zeilenVon<Datensatz8>(tPerson);
  // Muster and Cher; the one-part name comes second because its film follows the first one.
  ASSERT_EQ(personen.size(), 2u);
  EXPECT_STREQ(personen[1].cpName, "Cher");
  EXPECT_EQ(zeilenVon<Datensatz3>(tFilmPerson).size(), 2u);
  auto titel = zeilenVon<Datensatz4>(tTitel);
  // Three titles of the first film and one each for the other two. Index 2 is therefore the first
  // film's third title.
  ASSERT_EQ(titel.size(), 5u);
  EXPECT_EQ(titel[2].Typ, 3);
  EXPECT_EQ(titel[2].Pos, 3);
  // Public file: the content came, comment and tags did not.
  EXPECT_EQ(app->getInhalt(1), "Inhalt\r\nZeile 2");
  EXPECT_FALSE(app->existiertKommentar(1));
  EXPECT_TRUE(app->leseTagTexte(ART_BOX, 1).empty());
}

TEST_F(BoxAustauschTest, MessageFileAndDuplicates) {
  Ids i = beispiel();
  std::string datei = exportiere(i.box, false);
  Optionen o = stilleOptionen();
  Optionen2 o2;
  Skript s;
  // Into the same collection: the EAN exists, nothing changes.
  EXPECT_EQ(importiere(datei, o, o2, s), -1);
  ASSERT_EQ(s.meldungen.size(), 1u);
  EXPECT_EQ(s.meldungen[0].text,
            "Eine Box mit dieser EAN [4006680012345]\nexistiert bereits im System.\n{\"Box A\"}");
  EXPECT_EQ(s.meldungen[0].titel, "Import-Fehler");
  EXPECT_EQ(zeilen(tBox), 1);
  EXPECT_FALSE(plat::isFile(app->getMeldungenPfad() + "import_4006680012345.log"));
  o2.flag[1] = 1;  // the message can be switched off
  // The box is still refused with -1; only the message is missing, so the count stays at 1.
  EXPECT_EQ(importiere(datei, o, o2, s), -1);
  EXPECT_EQ(s.meldungen.size(), 1u);

  wechsle("B");
  // The import date in the message file comes from this clock, the export date from the file's
  // header. 5, 1, 2010 appears as 05.01.2010.
  uhr->setze(5, 1, 2010, 18, 4, 9);
  neu1(tTonformate, "dts");  // found without regard to case
  EXPECT_EQ(importiere(datei, o, o2, s), 0);
  // "Neu" marks names that were inserted, "Alt" those already there. The sound format is logged as
  // DTS, the file's spelling, although the row found is "dts". The function Regie is "Alt" because
  // a new folder already has it.
  EXPECT_EQ(meldungsDatei("import_4006680012345.log"),
            "Import-Infos:\r\n"
            "Import-Datum: 05.01.2010\r\n"
            "Import-Zeit : 18:04:09\r\n"
            "Titel       : Box A\r\n"
            "EAN         : 4006680012345\r\n"
            "Export-Datum: 24.03.2008\r\n"
            "Export-Zeit : 09:30:15\r\n"
            "\r\n"
            "Neu / Verpackung <Amaray>\r\n"
            "Neu / Extra <Booklet>\r\n"
            "Neu / Format <DVD-9>\r\n"
            "Neu / Sprache <Deutsch>\r\n"
            "Neu / Tonformat <DD 5.1>\r\n"
            "Alt / Tonformat <DTS>\r\n"
            "Alt / Funktion <Regie>\r\n"
            "Neu / Person <Muster, Max (1)>\r\n");
}

TEST_F(BoxAustauschTest, ConfirmationDeclinedWritesNothing) {
  std::string d = boxDatei([](BoxDateiKoerper&) {});
  Optionen o = stilleOptionen();
  // With this option the import asks before it writes, so a refusal must leave neither a box nor a
  // message file.
  o.flag[OPT_IMPORT_BOX] = 1;
  Optionen2 o2;
  Skript s;
  s.antworten = {IMPORT_NEIN};
  EXPECT_EQ(importiere(d, o, o2, s), -1);
  ASSERT_EQ(s.meldungen.size(), 1u);
  EXPECT_EQ(s.meldungen[0].text,
            "Soll die folgende Box importiert werden:\n{\"Box T\"}\nAnzahl DVDs: 1\nEAN: 111\n");
  EXPECT_EQ(s.meldungen[0].titel, "Box importieren ?");
  EXPECT_EQ(zeilen(tBox), 0);
  EXPECT_FALSE(plat::isFile(app->getMeldungenPfad() + "import_111.log"));
  // The same file is then accepted, which shows that only the answer kept it out before.
  s.antworten = {IMPORT_JA};
  EXPECT_EQ(importiere(d, o, o2, s), 0);
  EXPECT_EQ(zeilen(tBox), 1);
}

TEST_F(BoxAustauschTest, ResolutionOfCatalogueNames) {
  neu1(tGenre, "Thriller");
  Optionen o = stilleOptionen();
  // Makes the import ask about each catalogue name it does not find.
  o.flag[OPT_IMPORT_OBJEKTE] = 1;
  Optionen2 o2;
  Skript s;
  // Builds a file whose only film carries the given genres in order. The names are captured by
  // copy, so the inner lambda has its own list.
  auto genres = [](std::vector<const char*> namen, const char* ean) {
    return boxDatei(
        [namen](BoxDateiKoerper& k) {
          for (const char* n : namen) k.text(IMP_EXP_FILM_GENRE, n, 128);
        },
        ean);
  };
  // Known names are not asked about; "Nicht" leaves one out; an edit to an
  // existing name uses it; OK inserts.
  s.objekte = {{IMPORT_DLG_NICHT, "", false},
               {IMPORT_DLG_OK, "thriller", false},
               {IMPORT_DLG_OK, "", false}};
  EXPECT_EQ(importiere(genres({"thriller", "Weg", "Krimi", "Noir", "Noir"}, "1"), o, o2, s), 0);
  EXPECT_EQ(s.gefragt, (std::vector<std::string>{"Weg", "Krimi", "Noir"}));
  std::vector<std::string> z = zeilenAb(meldungsDatei("import_1.log"), 8);
  // The edited name is logged, not the file's: Krimi shows up as the second "Alt / Genre
  // <thriller>".
  EXPECT_EQ(z, (std::vector<std::string>{"Alt / Genre <thriller>", "Ignorieren / Genre <Weg>",
                                         "Alt / Genre <thriller>", "Neu / Genre <Noir>",
                                         "Alt / Genre <Noir>"}));
  EXPECT_EQ(zeilen(tGenre), 2);
  EXPECT_EQ(zeilen(tFilmGenre), 2);  // Thriller once, Noir once

  // "Alle OK" silences the questions for the rest of this box only.
  s.gefragt.clear();
  // The third field stands for "Alle OK": Eins is asked about, Zwei goes in without a question.
  s.objekte = {{IMPORT_DLG_OK, "", true}};
  EXPECT_EQ(importiere(genres({"Eins", "Zwei"}, "2"), o, o2, s), 0);
  EXPECT_EQ(s.gefragt, (std::vector<std::string>{"Eins"}));
  // The caller's option has to be on again after the import, or the next box would not be asked
  // about either.
  EXPECT_EQ(o.flag[OPT_IMPORT_OBJEKTE], 1);
  s.gefragt.clear();
  EXPECT_EQ(importiere(genres({"Drei"}, "3"), o, o2, s), 0);
  EXPECT_EQ(s.gefragt, (std::vector<std::string>{"Drei"}));

  // "Beenden": no box; what was inserted before stays.
  s.objekte = {{IMPORT_DLG_OK, "", false}, {IMPORT_DLG_ABBRUCH, "", false}};
  int boxen = zeilen(tBox);
  // Ending the import in the dialog still returns 0, unlike a refused confirmation, so only the
  // unchanged box count shows that no box came in.
  EXPECT_EQ(importiere(genres({"Vier", "Fünf", "Sechs"}, "4"), o, o2, s), 0);
  EXPECT_EQ(zeilen(tBox), boxen);
  z = zeilenAb(meldungsDatei("import_4.log"), 8);
  // The log ends at the name where the user stopped; Sechs is neither asked about nor logged.
  EXPECT_EQ(z, (std::vector<std::string>{"Neu / Genre <Vier>", "Abbruch / Genre <Fünf>"}));
  EXPECT_EQ(o.flag[OPT_IMPORT_OBJEKTE], 1);
}

TEST_F(BoxAustauschTest, PersonsAndAliases) {
  Optionen o = stilleOptionen();
  Optionen2 o2;
  Skript s;
  // Persons are numbered in file order, and one that is left out keeps its number. So Cher is 1,
  // "Nur Ein" is 2 and Weit is 3, and of the three pairs below only 1#1 ends up as a row. If the
  // gap were closed, the pair 2#1 would link Weit by mistake.
  std::string d = boxDatei([](BoxDateiKoerper& k) {
    k.text(IMP_EXP_FILM_FUNKTION, "Regie", 128);
    k.person("Cher", "", 1);                                // one name: kept
    k.text(IMP_EXP_FILM_PERSON, "Nur\tEin", 128);           // no second TAB: left out
    k.text(IMP_EXP_FILM_PERSON, "Weit\tÜber\t70000", 128);  // instance clamped
    k.paar(IMP_EXP_FILM_PERSON_FUNKTION, 1, 1);
    k.paar(IMP_EXP_FILM_PERSON_FUNKTION, 2, 1);
    k.paar(IMP_EXP_FILM_PERSON_FUNKTION, 3, -1);      // function not listed: not linked
    k.text(IMP_EXP_FILM_PERSON_FUNKTION, "#1", 128);  // no number before '#': ignored
    // An alias names the pair it belongs to by its place in the file. Place 1 is Cher's row, place
    // 3 was not linked, place 9 does not exist, and the last alias has no number at all, so one
    // alias is stored.
    k.alias(1, "Die Eine");
    k.alias(3, "Ohne Zeile");  // its person has no row in this film: no alias row
    k.alias(9, "Ins Leere");
    k.text(IMP_EXP_FILM_PERSON_ALIAS, "\tX", 128);
  });
  EXPECT_EQ(importiere(d, o, o2, s), 0);
  std::vector<std::string> z = zeilenAb(meldungsDatei("import_111.log"), 8);
  // The clamped instance appears here: 70000 becomes 65535. The person without a second TAB leaves
  // no line.
  EXPECT_EQ(z, (std::vector<std::string>{"Alt / Funktion <Regie>", "Neu / Person <Cher (1)>",
                                         "Neu / Person <Weit, Über (65535)>"}));
  auto fp = zeilenVon<Datensatz3>(tFilmPerson);
  ASSERT_EQ(fp.size(), 1u);
  // The file counts functions from 1 within the film; the row holds the catalogue's id instead.
  // Regie is number 1 in the file and id 2 here.
  EXPECT_EQ(fp[0].Funktion, 2);
  auto alias = zeilenVon<Datensatz1>(tAlias);
  ASSERT_EQ(alias.size(), 1u);
  EXPECT_STREQ(alias[0].cpText, "Die Eine");
  auto fa = zeilenVon<Datensatz2>(tFilmAlias);
  ASSERT_EQ(fa.size(), 1u);
  // In this table the field DVD_Id holds the id of the film-person row, so the alias belongs to a
  // person's part in one film and not to the person.
  EXPECT_EQ(fa[0].DVD_Id, fp[0].id);
}

TEST_F(BoxAustauschTest, PersonDialog) {
  neuPerson("Muster", "Max");  // instance 0 here, so the file's instance 1 is new
  Optionen o = stilleOptionen();
  o.flag[OPT_IMPORT_PERSONEN] = 1;
  Optionen2 o2;
  Skript s;
  // The text of a person answer replaces the first name, so Max becomes Moritz while the last name
  // and the instance stay.
  s.personen = {{IMPORT_DLG_OK, "Moritz", false}, {IMPORT_DLG_NICHT, "", false}};
  std::string d = boxDatei([](BoxDateiKoerper& k) {
    k.person("Muster", "Max", 1);
    k.person("Zweite", "Person", 1);
  });
  EXPECT_EQ(importiere(d, o, o2, s), 0);
  // The script notes the last names; both persons were unknown, so both were asked about.
  EXPECT_EQ(s.gefragt, (std::vector<std::string>{"Muster", "Zweite"}));
  std::vector<std::string> z = zeilenAb(meldungsDatei("import_111.log"), 8);
  EXPECT_EQ(z, (std::vector<std::string>{"Neu / Person <Muster, Moritz (1)>",
                                         "Ignorieren / Person <Zweite, Person (1)>"}));
}

TEST_F(BoxAustauschTest, NamesInCapitalsFindTheirRowsUmlautsToo) {
  // Created with instance 0, which the file has to repeat below: a person matches by both names
  // and the instance.
  int32_t anna = neuPerson("Müller", "Anna");
  neu1(tGenre, "Ärger");
  Optionen o = stilleOptionen();
  o.flag[OPT_IMPORT_PERSONEN] = 1;  // an unknown person would be asked about
  o.flag[OPT_IMPORT_OBJEKTE] = 1;   // and so would an unknown genre
  Optionen2 o2;
  Skript s;
  std::string d = boxDatei([](BoxDateiKoerper& k) {
    k.text(IMP_EXP_FILM_GENRE, "ÄRGER", 128);
    k.text(IMP_EXP_FILM_FUNKTION, "Regie", 128);
    k.person("MÜLLER", "ANNA", 0);
    k.paar(IMP_EXP_FILM_PERSON_FUNKTION, 1, 1);
  });
  EXPECT_EQ(importiere(d, o, o2, s), 0);
  // A question here would mean that Ä or Ü was compared without regard to its lower-case form.
  EXPECT_TRUE(s.gefragt.empty()) << s.gefragt.size();
  auto personen = zeilenVon<Datensatz8>(tPerson);
  ASSERT_EQ(personen.size(), 1u);
  // The stored spelling stays; the capitals of the file do not overwrite it.
  EXPECT_STREQ(personen[0].cpName, "Müller");
  EXPECT_EQ(zeilen(tGenre), 1);
  auto fp = zeilenVon<Datensatz3>(tFilmPerson);
  ASSERT_EQ(fp.size(), 1u);
  // The link has to point to the row that was there before the import.
  EXPECT_EQ(fp[0].Person_Id, anna);
}

TEST_F(BoxAustauschTest, PrivateFileWithoutTakingTagsAndComments) {
  Ids i = beispiel();
  app->schreibeTagTexte(ART_FILM, i.film, {"Tag F"});
  app->setInhalt(i.film, "Inhalt");
  app->setKommentar(i.film, "Kommentar");
  Datensatz11 st;
  st.Typ = 4;  // new films
  dbtest::text(st.cpText, "Stempel");
  std::string d = exportiere(i.box, true);
  wechsle("B");
  // The stamp is set after the switch, because it has to exist in the folder that receives the
  // film.
  datenbank.insertStempelTag(st);
  Optionen o = stilleOptionen();
  // Switches off taking the private parts. The content is not one of them, so it still arrives,
  // while the comment does not.
  o.flag[OPT_PRIVATER_EXPORT] = 0;
  Optionen2 o2;
  Skript s;
  BoxElement* neu = nullptr;
  EXPECT_EQ(importiere(d, o, o2, s, &neu), 0);
  ASSERT_NE(neu, nullptr);
  EXPECT_EQ(app->getInhalt(1), "Inhalt");
  EXPECT_FALSE(app->existiertKommentar(1));
  // The stamp tag of new films stays, the file's tags are not taken.
  EXPECT_EQ(app->leseTagTexte(ART_FILM, 1), (std::vector<std::string>{"Stempel"}));
  EXPECT_EQ(neu->info.bVeraltet, 1);  // counted again when shown
}

TEST_F(BoxAustauschTest, FilmTokensBeforeTheDvdsFirstFilmAreDropped) {
  BoxDateiKoerper k;
  k.zahl(IMP_EXP_BOX, 2);
  k.text(IMP_EXP_BOX_TITEL, "B", 64);
  k.text(IMP_EXP_BOX_EAN, "5", 16);
  // There is no DVD yet that could take this title. It must not be kept for the next one, whose
  // title is checked to be empty below.
  k.text(IMP_EXP_DVD_TITEL, "vor jeder DVD", 64);
  k.zahl(IMP_EXP_DVD, 1);
  k.marker(IMP_EXP_FILM);
  k.text(IMP_EXP_FILM_GENRE, "Eins", 128);
  k.zahl(IMP_EXP_DVD, 1);
  // The second DVD has begun but has no film yet. Without the rule this genre would end up on the
  // first DVD's film, the last one seen.
  k.text(IMP_EXP_FILM_GENRE, "Verloren", 128);
  k.marker(IMP_EXP_FILM);
  k.text(IMP_EXP_FILM_GENRE, "Zwei", 128);
  k.marker(IMP_EXP_ENDE_TOKEN);
  Optionen o = stilleOptionen();
  Optionen2 o2;
  Skript s;
  EXPECT_EQ(importiere(baueBoxDatei(festerKopf(), 0, "", k.bytes(), false, false), o, o2, s), 0);
  auto g = zeilenVon<Datensatz1>(tGenre);
  // The dropped genre is not even added to the catalogue, so two rows remain.
  ASSERT_EQ(g.size(), 2u);
  EXPECT_STREQ(g[0].cpText, "Eins");
  EXPECT_STREQ(g[1].cpText, "Zwei");
  auto dvds = zeilenVon<Datensatz9>(tDvd);
  ASSERT_EQ(dvds.size(), 2u);
  EXPECT_STREQ(dvds[0].cpText, "");
  EXPECT_EQ(zeilen(tFilmGenre), 2);
}

// Every file the import cannot take says why, naming the file; a body
// without its end token is taken whole, a cut body up to the cut, and then
// the cut is said.
TEST_F(BoxAustauschTest, EveryRefusedFileSaysWhyAndACutFileIsTakenUpToTheCut) {
  std::string gut = boxDatei([](BoxDateiKoerper& k) { k.text(IMP_EXP_FILM_GENRE, "G", 128); });
  // Takes off exactly the end token, 80 01 00.
  std::string ohneEnde = gut.substr(0, gut.size() - 3);
  std::string zweite = boxDatei([](BoxDateiKoerper& k) { k.text(IMP_EXP_FILM_GENRE, "H", 128); },
                               "222");
  // Five bytes take away the end token and the last two bytes of the genre token. Box 222 is
  // complete by then and is imported, but its genre H is not.
  std::string abgeschnitten = zweite.substr(0, zweite.size() - 5);
  std::string versetzt = gut;
  // Bytes 60 to 63 of the header hold the body's offset; 1064 lies behind the end of this small
  // file.
  versetzt.replace(60, 4, le32(64 + 1000));
  std::string gepackt = baueBoxDatei(festerKopf(), 0, "", gut.substr(64), false, true);
  // A packed block that lacks its last four bytes is refused as a whole, unlike a plain body, of
  // which the part before the cut is used.
  std::string packKaputt = gepackt.substr(0, gepackt.size() - 4);
  std::string falsch = gut;
  falsch[0] = 'X';
  // the title's length runs past the body's end before the EAN was seen
  BoxDateiKoerper titelLang;
  titelLang.zahl(IMP_EXP_BOX, 1);
  // The title claims 0xC8 = 200 bytes but only three follow. The literal is split before "Box"
  // because B would otherwise be read as another hex digit.
  std::string titelUeberEnde =
      baueBoxDatei(festerKopf(), 0, "", titelLang.bytes() + "\x10\xC8" "Box", false, false);
  const std::string pfad = ordner() + "import.box";
  const std::string fifo = ordner() + "fifo.box", riesig = ordner() + "riesig.box";
  // Opening a FIFO for reading normally waits for a writer, so the import has to recognise it
  // instead of hanging.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    int fd = ::open(riesig.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // One byte more than the largest size the import accepts.
    ASSERT_EQ(::ftruncate(fd, off_t(BOXDATEI_MAX) + 1), 0);  // sparse: costs no space
    ::close(fd);
  }
  const std::string nicht = ".\nDie Box wird nicht importiert.";
  // The cases run in this order on one collection, so the counts add up: the first brings box 111
  // and genre G, the second box 222, and after that nothing may change. A case put in between has
  // to fit these totals.
  struct Fall {
    const char* name;
    std::string bytes;  // written to pfad, unless datei is given
    std::string datei;
    std::string meldung;  // after "Die Datei "<path>" "; empty: none
    int boxen, genres;    // in the tables after it
  } faelle[] = {
      {"no end token", ohneEnde, "", "", 1, 1},
      {"cut token", abgeschnitten, "", "ist abgeschnitten (ein Eintrag reicht über ihr Ende "
                                      "hinaus).\nImportiert wurde nur, was vor dieser Stelle steht.",
       2, 1},
      {"body offset", versetzt, "", "ist beschädigt" + nicht, 2, 1},
      {"packed body cut", packKaputt, "", "ist beschädigt" + nicht, 2, 1},
      {"not a box file", falsch, "", "ist keine Box-Datei" + nicht, 2, 1},
      {"empty file", "", "", "ist keine Box-Datei" + nicht, 2, 1},
      {"cut header", gut.substr(0, 30), "",
       "ist abgeschnitten (ihr Dateikopf ist unvollständig)" + nicht, 2, 1},
      {"header only", gut.substr(0, 64), "",
       "enthält keine vollständige Box (Titel, EAN und Anzahl der DVDs)" + nicht, 2, 1},
      {"title past the end", titelUeberEnde, "",
       "ist abgeschnitten (ein Eintrag reicht über ihr Ende hinaus)" + nicht, 2, 1},
      {"empty EAN", boxDatei([](BoxDateiKoerper&) {}, ""), "", "enthält keine EAN" + nicht, 2, 1},
      {"missing", "", ordner() + "fehlt.box",
       "kann nicht gelesen werden (Die Datei oder der Ordner wurde nicht gefunden)" + nicht, 2, 1},
      {"FIFO", "", fifo,
       "kann nicht gelesen werden (Der Pfad bezeichnet keine gewöhnliche Datei)" + nicht, 2, 1},
      {"too large", "", riesig, "ist zu groß für eine Box-Datei" + nicht, 2, 1},
  };
  int boxenVorher = 0;
  for (const Fall& f : faelle) {
    std::string datei = f.datei.empty() ? pfad : f.datei;
    // The same path is written anew for each case; the cases with their own path leave it alone.
    if (f.datei.empty()) testhilfe::schreibeDatei(pfad, f.bytes);
    Optionen o = stilleOptionen();
    Optionen2 o2;
    // A new script for each case, so that messages and shown boxes of the one before are not
    // counted again.
    Skript s;
    BoxImport imp(o, o2, s);
    // The result is 0 even for a refused file. What happened can be seen only in the message, the
    // tables and the box that is shown.
    EXPECT_EQ(imp.ImportiereBox(datei), 0) << f.name;
    std::vector<std::string> texte;
    for (const Skript::Meldung& m : s.meldungen) {
      texte.push_back(m.text);
      EXPECT_EQ(m.titel, "Import-Fehler") << f.name;
    }
    EXPECT_EQ(texte, f.meldung.empty() ? std::vector<std::string>()
                                       : std::vector<std::string>{"Die Datei \"" + datei + "\" " +
                                                                  f.meldung})
        << f.name;
    EXPECT_EQ(zeilen(tBox), f.boxen) << f.name;
    EXPECT_EQ(zeilen(tGenre), f.genres) << f.name;
    ASSERT_EQ(s.gezeigt.size(), 1u) << f.name;
    // The display is called once in every case, with null when no box was added. A higher box
    // count than before tells which of the two is right.
    EXPECT_EQ(s.gezeigt[0] != nullptr, f.boxen > boxenVorher) << f.name;
    boxenVorher = f.boxen;
  }
  // The same body packed whole is taken.
  std::string dritte = boxDatei([](BoxDateiKoerper&) {}, "333");
  // The counterpart to the cut packed body: packing alone is no reason to refuse a file.
  gepackt = baueBoxDatei(festerKopf(), 0, "", dritte.substr(64), false, true);
  Optionen o = stilleOptionen();
  Optionen2 o2;
  Skript s;
  EXPECT_EQ(importiere(gepackt, o, o2, s), 0);
  EXPECT_EQ(zeilen(tBox), 3);
  EXPECT_TRUE(s.meldungen.empty());
}

// The list line of a file among several dropped ones.
TEST(BoxImportHinweis, ListLines) {
  // The path is put in quotes and the line ends with a full stop. With the last argument true, a
  // note is added that the part before the cut was imported.
  EXPECT_EQ(BoxImport::hinweisZeile("/a/b.box", "ist keine Box-Datei", false),
            "\"/a/b.box\" ist keine Box-Datei.");
  EXPECT_EQ(BoxImport::hinweisZeile("/a/c.box", "ist abgeschnitten", true),
            "\"/a/c.box\" ist abgeschnitten; nur der Teil davor wurde importiert.");
}

TEST_F(BoxAustauschTest, EanInTheMessageFileNameStaysInTheFolder) {
  Optionen o = stilleOptionen();
  Optionen2 o2;
  Skript s;
  // The six characters of ../../ become six underscores and the slash between x and y one more, so
  // the log is looked for directly in the message folder.
  EXPECT_EQ(importiere(boxDatei([](BoxDateiKoerper&) {}, "../../x/y"), o, o2, s), 0);
  EXPECT_TRUE(plat::isFile(app->getMeldungenPfad() + std::string("import_") + "______x_y.log"));
  EXPECT_EQ(BoxImport::meldungsDateiName("4006680012345"), "import_4006680012345.log");
  // A wildcard EAN is no duplicate of every box.
  EXPECT_EQ(importiere(boxDatei([](BoxDateiKoerper&) {}, "*"), o, o2, s), 0);
  // One box for each of the two imports: "*" was compared as plain text and did not match the
  // first box.
  EXPECT_EQ(zeilen(tBox), 2);
  EXPECT_TRUE(s.meldungen.empty());
}
