// The HTML overview of a fixture collection from a template, loop and colour
// file written in the test, compared with a hand-written page; its pictures,
// its messages, and templates that name files outside the templates folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "exchange/Uebersicht.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "tests/db/KaskadenSammlung.h"
#include "tests/exchange/HtmlPruefung.h"

namespace fs = std::filesystem;

namespace {

// A run description goes into uebersicht::erzeuge(), which fills the template, repeats the loop
// file for each object and copies the pictures into a folder beside the page. The fixture prepares
// a small database, the template files and a complete run; each test changes what it is about,
// makes the page and reads it back from disk. The run holds titles already looked up, so objects
// must be in the database before objektDaten() is called. Pages come out with CR LF line ends.
const char* VORLAGE =
    "<!DOCTYPE html>\n"
    "<html><head><title>%LISTENTITEL%</title></head>\n"
    "<body background=\"%HINTERGRUNDBILD%\">\n"
    "<h1>%LISTENUEBERSCHRIFT%</h1><p>%BOXANZAHL% Objekte, %DVDANZAHL% DVDs</p>\n"
    "%COLORFILE=farben.txt%\n"
    "<table>\n"
    "%LOOP=zeile.html%\n"
    "%LOOP=zeile.html%\n"
    "</table>\n"
    "<p>%COLORFILE=zwei.txt%</p>\n"
    "</body></html>\n";
// One row of the table. The template names this file twice, but the rows appear once: the second
// loop line leaves nothing. A second colour line is not loaded either and leaves its bare file
// name in place of the whole line, with the <p> around it gone.
const char* SCHLEIFE =
    "<tr style=\"color:#%COLOR%\"><td>%BOXLFDNR%</td><td>%BOXTITEL%</td><td>%BOXORIGTITEL%</td>"
    "<td><img src=\"%BOXCOVER%\" alt=\"\"></td></tr>\n";

// Holds the ids and the run that the tests start from. The target lies in the temporary folder
// "aus", with its pictures expected in "_Seite" beside it.
class UebersichtTest : public kaskade::SammlungTest {
 protected:
  void SetUp() override {
    SammlungTest::SetUp();
    app->setCoverPfad(ordner() + "Cover/");
    plat::makeFolder(app->getCoverPfad());
    vorlagen = ordner() + "Vorlagen/";
    plat::makeFolder(vorlagen);
    alien = box("Alien", "4001");
    disc = dvd(alien, "Alien Disc", 1);
    // The title holds both markup and a keyword: the markup must be escaped, and the keyword must
    // not be replaced in a second pass.
    weg = film(disc, "<script>%BOXTITEL%</script>", 1);
    titel_(weg, TITEL_ORIGINAL, "The Way");
    // The second original title must not show up; the page takes the first one.
    titel_(weg, TITEL_ORIGINAL, "The Way II");
    // This DVD lies in no box, so it has no cover to show.
    lose = db->insertDvd();
    Datensatz9 d;
    d.id = lose;
    kaskade::setze(d.cpText, "Lose");
    EXPECT_TRUE(db->updateDvd(d));
    // A cover file is found by the id of the box, not by the title.
    testhilfe::schreibeDatei(app->getCoverPfad() + std::to_string(alien) + ".jpg", "JPEG");
    testhilfe::schreibeDatei(tmp() + "Wand.png", "PNG");
    plat::writeText(vorlagen + "liste.html", VORLAGE);
    plat::writeText(vorlagen + "zeile.html", SCHLEIFE);
    // A colour may be followed by the number of rows it lasts: ff0000 colours rows 1 and 2, and
    // 00ff00 then takes row 3.
    plat::writeText(vorlagen + "farben.txt", "ff0000\t2\n00ff00\n");
    // The folder of the page must exist beforehand, because a run does not create it.
    plat::makeFolder(tmp() + "aus");

    lauf.vorlagenOrdner = vorlagen;
    lauf.coverOrdner = app->getCoverPfad();
    lauf.daten.Vorlage = "liste.html";
    lauf.daten.Ziel = tmp() + "aus/Seite.html";
    lauf.daten.Titel = "Meine Liste";
    lauf.daten.Ueberschrift = "Vorgemerkt";
    lauf.daten.Hintergrund = tmp() + "Wand.png";
    // The count is printed as given, not taken from the three objects below, so the page says 4.
    lauf.boxAnzahl = 4;
    lauf.farbDateiLaden = true;
    lauf.objekte = {uebersicht::objektDaten(*db, ART_BOX, alien),
                    uebersicht::objektDaten(*db, ART_FILM, weg),
                    uebersicht::objektDaten(*db, ART_DVD, lose)};
  }
  // Reads the path exactly as the run names it. Where the file's real name differs, as with a
  // relative target or one in Windows-1252, the tests use the result's `seite` instead.
  std::string seite() { return testhilfe::leseDatei(lauf.daten.Ziel); }
  std::string vorlagen;
  int32_t alien = 0, disc = 0, weg = 0, lose = 0;
  uebersicht::Lauf lauf;
};

TEST_F(UebersichtTest, PageEqualsTheHandWrittenOneAndItsPicturesAreCopied) {
  uebersicht::Ergebnis r = uebersicht::erzeuge(lauf);
  ASSERT_TRUE(r.ok) << r.meldung;
  EXPECT_EQ(r.seite, lauf.daten.Ziel);
  // The film lies on a disc in this box and so shows the box's cover. Both rows link to the same
  // copy.
  std::string cover = "_Seite/" + std::to_string(alien) + ".jpg";
  EXPECT_EQ(seite(),
            "<!DOCTYPE html>\r\n"
            "<html><head><title>Meine Liste</title></head>\r\n"
            "<body background=\"_Seite/Wand.png\">\r\n"
            "<h1>Vorgemerkt</h1><p>4 Objekte, 0 DVDs</p>\r\n"
            "<table>\r\n"
            "<tr style=\"color:#ff0000\"><td>1</td><td>Alien</td><td></td><td><img src=\"" +
                cover +
                "\" alt=\"\"></td></tr>\r\n"
                "<tr style=\"color:#ff0000\"><td>2</td><td>&lt;script&gt;%BOXTITEL%&lt;/"
                "script&gt;</td><td>The Way</td><td><img src=\"" +
                cover +
                "\" alt=\"\"></td></tr>\r\n"
                "<tr style=\"color:#00ff00\"><td>3</td><td>Lose</td><td></td><td><img "
                "src=\"_Seite/-1\" alt=\"\"></td></tr>\r\n"
                "</table>\r\n"
                "zwei.txt</body></html>\r\n");
  EXPECT_EQ(testhilfe::leseDatei(tmp() + "aus/_Seite/Wand.png"), "PNG");
  EXPECT_EQ(testhilfe::leseDatei(tmp() + "aus/_Seite/" + std::to_string(alien) + ".jpg"), "JPEG");
  // Two files, the background and the cover: the cover shared by two rows is there once, and the
  // "-1" of the loose DVD has no file.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp() + "aus/_Seite"), fs::directory_iterator()), 2);
  bool ok = false;
  // The parser gives the cell texts with entities decoded, one a line, and empty cells leave no
  // line.
  EXPECT_EQ(htmlpruefung::zellen(r.seite, ok),
            "1\nAlien\n2\n<script>%BOXTITEL%</script>\nThe Way\n3\nLose\n");
  EXPECT_TRUE(ok);
}

TEST_F(UebersichtTest, OverviewOfAllBoxesWritesTheColourFileNameBare) {
  lauf.farbDateiLaden = false;
  lauf.daten.Hintergrund.clear();
  lauf.objekte = {{alien, "Alien", "Alien"}};
  // The original title is replaced, %COLOR% stays because no colours are loaded, and %BOXTITEL%
  // after it on the same line stays as well.
  plat::writeText(vorlagen + "zeile.html", "<td>%BOXORIGTITEL%|%COLOR%|%BOXTITEL%</td>\n");
  ASSERT_TRUE(uebersicht::erzeuge(lauf).ok);
  std::string s = seite();
  // Without a background picture the keyword still gives a link, to none.jpg in the picture
  // folder.
  EXPECT_NE(s.find("<body background=\"_Seite/none.jpg\">\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("</p>\r\nfarben.txt<table>\r\n<td>Alien|%COLOR%|%BOXTITEL%</td>\r\n</table>"),
            std::string::npos)
      << s;
  EXPECT_FALSE(fs::exists(tmp() + "aus/_Seite/Wand.png"));
}

// The local links of a page (src and href), each as the browser resolves it
// beside the page: %-decoded as UTF-8; the missing ones, one a line.
std::string fehlendeVerweise(const std::string& seite) {
  testhilfe::TempOrdner t;
  std::string skript = t.pfad() + "v.py";
  // A backslash in a link counts as missing too, since a browser on another system would not find
  // a folder there. The count printed at the end shows that links were found at all: "3 Verweise"
  // alone means three links and none missing.
  testhilfe::schreibeDatei(skript, R"PY(import sys, os, re, urllib.parse
seite = sys.argv[1]
text = open(seite, encoding='cp1252').read()
n = 0
for v in re.findall(r'(?:src|href|background)="([^"]*)"', text):
    n += 1
    if '\\' in v or not os.path.exists(os.path.join(os.path.dirname(seite), urllib.parse.unquote(v))):
        print('fehlt', v)
print(n, 'Verweise')
)PY");
  std::string aus = t.pfad() + "aus.txt";
  // Error output goes into the same file, so a script that fails to run gives a text that differs
  // from the expected count.
  std::system(("/usr/bin/python3 " + skript + " '" + seite + "' >" + aus + " 2>&1").c_str());
  return testhilfe::leseDatei(aus);
}

TEST_F(UebersichtTest, NamesOutsideAsciiAreTheFileSystemsNamesAndEveryLinkResolves) {
  // "Übersicht" and "Wand & Spaß €.png": Windows-1252 texts, UTF-8 names
  testhilfe::schreibeDatei(tmp() + "Wand & Spa\xC3\x9F \xE2\x82\xAC.png", "PNG");
  // The literal is split after \xDC because the b and e that follow are hex digits and would be
  // read as part of the escape.
  lauf.daten.Ziel = tmp() + "aus/\xDC" "bersicht";
  lauf.daten.Hintergrund = tmp() + "Wand & Spa\xDF \x80.png";
  lauf.daten.Ziel = uebersicht::mitHtmlEndung(lauf.daten.Ziel);
  // The loose DVD is left out: its "-1" link leads to no file and would be listed as missing.
  lauf.objekte = {uebersicht::objektDaten(*db, ART_BOX, alien),
                  uebersicht::objektDaten(*db, ART_FILM, weg)};
  uebersicht::Ergebnis r = uebersicht::erzeuge(lauf);
  ASSERT_TRUE(r.ok) << r.meldung;
  const std::string ordnerUtf8 = tmp() + "aus/";
  EXPECT_EQ(r.seite, ordnerUtf8 + "\xC3\x9C" "bersicht.html");
  EXPECT_TRUE(fs::is_regular_file(ordnerUtf8 + "\xC3\x9C" "bersicht.html"));
  EXPECT_TRUE(fs::is_directory(ordnerUtf8 + "_\xC3\x9C" "bersicht"));
  EXPECT_EQ(testhilfe::leseDatei(ordnerUtf8 + "_\xC3\x9C" "bersicht/Wand & Spa\xC3\x9F \xE2\x82\xAC.png"),
            "PNG");
  std::string s = testhilfe::leseDatei(r.seite);
  // The link carries the UTF-8 bytes of the file name in percent form: a space is %20, the sharp s
  // %C3%9F and the euro sign %E2%82%AC.
  EXPECT_NE(s.find("background=\"_%C3%9Cbersicht/Wand%20%26%20Spa%C3%9F%20%E2%82%AC.png\""),
            std::string::npos)
      << s;
  // The three links are the background and one cover for each of the two objects.
  EXPECT_EQ(fehlendeVerweise(r.seite), "3 Verweise\n");

  // A target chosen in the file chooser that has no Windows-1252 form stays
  // the chooser's path; the field shows it as well as it can.
  lauf.zielPfad = tmp() + "aus/\xC5\x81\xC3\xB3" "d\xC5\xBA.html";  // Łódź
  // The field has question marks for the two letters that Windows-1252 lacks and \xF3 for the one
  // it has. As `zielPfad` is set, the page goes there and no file is made under the field's name.
  lauf.daten.Ziel = tmp() + "aus/?\xF3" "d?.html";
  r = uebersicht::erzeuge(lauf);
  ASSERT_TRUE(r.ok) << r.meldung;
  EXPECT_EQ(r.seite, lauf.zielPfad);
  EXPECT_TRUE(fs::is_directory(tmp() + "aus/_\xC5\x81\xC3\xB3" "d\xC5\xBA"));
  EXPECT_FALSE(fs::exists(tmp() + "aus/?\xC3\xB3" "d?.html"));
  EXPECT_EQ(fehlendeVerweise(r.seite), "3 Verweise\n");
}

TEST_F(UebersichtTest, MessagesOfMissingOrUnusableFiles) {
  struct Fall {
    std::string vorlage, ziel, meldung;
  } faelle[] = {
      {"", tmp() + "aus/x.html", "Fehlende Vorlage, Zielpfad oder Zieldatei."},
      {"liste.html", "", "Fehlende Vorlage, Zielpfad oder Zieldatei."},
      // an empty "Zieldatei" or one naming a folder, as the dialog hands them on
      {"liste.html", ".html", "Fehlende Vorlage, Zielpfad oder Zieldatei."},
      {"liste.html", tmp() + "aus/.html", "Fehlende Vorlage, Zielpfad oder Zieldatei."},
      {"fehlt.html", tmp() + "aus/x.html", "Die Vorlagendatei (" + vorlagen + "fehlt.html) ist nicht lesbar"},
      {"liste.html", tmp() + "nicht/da/x.html",
       "Die Zieldatei (" + tmp() + "nicht/da/x.html) kann nicht geschrieben werden"},
      // the page would replace the template or its loop file
      {"liste.html", vorlagen + "liste.html",
       "Die Zieldatei (" + vorlagen + "liste.html) kann nicht geschrieben werden"},
      {"liste.html", vorlagen + "zeile.html",
       "Die Zieldatei (" + vorlagen + "zeile.html) kann nicht geschrieben werden"},
  };
  // The rows share one run, so each sets both the template and the target again. The other values
  // stay as SetUp left them.
  for (const Fall& f : faelle) {
    lauf.daten.Vorlage = f.vorlage;
    lauf.daten.Ziel = f.ziel;
    uebersicht::Ergebnis r = uebersicht::erzeuge(lauf);
    EXPECT_FALSE(r.ok) << f.meldung;
    EXPECT_EQ(r.meldung, f.meldung);
  }
  // A target in a missing folder is refused without creating that folder.
  EXPECT_FALSE(fs::exists(tmp() + "nicht"));
  // writeText() stored the files with CR LF, so the constants are converted before comparing.
  // Equal bytes prove that the refused runs did not touch them.
  EXPECT_EQ(testhilfe::leseDatei(vorlagen + "liste.html"), plat::toCrLf(VORLAGE));
  EXPECT_EQ(testhilfe::leseDatei(vorlagen + "zeile.html"), plat::toCrLf(SCHLEIFE));
}

// A template, loop or colour file is read only as a regular file within the
// limit of its kind: a template that is not is named with the cause and no
// page is written; a loop or colour file above its limit counts as missing.
TEST_F(UebersichtTest, FilesAboveTheirLimitOrNoRegularFileAreNotRead) {
  // Opening a FIFO for reading would wait for a writer, and here there is none. The run must
  // notice this before it opens the path in that way.
  ASSERT_EQ(::mkfifo((vorlagen + "fifo.html").c_str(), 0644), 0);
  // The start is the valid template, so the size alone can be the reason for refusing: the file is
  // above the limit by the length of VORLAGE.
  testhilfe::schreibeDatei(vorlagen + "gross.html",
                           VORLAGE + std::string(plat::kLimitTemplate, ' '));
  struct Fall {
    std::string vorlage, ursache;
  } faelle[] = {
      {"fifo.html", "Der Pfad bezeichnet keine gewöhnliche Datei."},
      {"gross.html", "Die Datei ist zu groß (mehr als 4 MiB)."},
  };
  for (const Fall& f : faelle) {
    lauf.daten.Vorlage = f.vorlage;
    uebersicht::Ergebnis r = uebersicht::erzeuge(lauf);
    EXPECT_FALSE(r.ok) << f.vorlage;
    EXPECT_EQ(r.meldung,
              "Die Vorlagendatei (" + vorlagen + f.vorlage + ") ist nicht lesbar\n" + f.ursache);
    EXPECT_FALSE(fs::exists(lauf.daten.Ziel)) << f.vorlage;
  }
  lauf.daten.Vorlage = "liste.html";
  // the pages without the loop file and without the colour file
  auto seiteOhne = [&](const std::string& name) {
    // The file is moved away for one run and put back at once, so the following steps find the
    // folder complete.
    fs::rename(vorlagen + name, vorlagen + name + ".weg");
    EXPECT_TRUE(uebersicht::erzeuge(lauf).ok);
    fs::rename(vorlagen + name + ".weg", vorlagen + name);
    return seite();
  };
  const struct {
    std::string name;
    uint64_t grenze;
  } dateien[] = {{"zeile.html", plat::kLimitTemplate}, {"farben.txt", plat::kLimitList}};
  for (const auto& d : dateien) {
    const std::string ohne = seiteOhne(d.name);
    ASSERT_TRUE(uebersicht::erzeuge(lauf).ok);
    // The file must make a difference at first. Otherwise the equal pages below would prove
    // nothing.
    EXPECT_NE(seite(), ohne) << d.name;
    const std::string inhalt = testhilfe::leseDatei(vorlagen + d.name);
    // The old content stays in front, so a reader that cut the file at the limit would still find
    // valid lines and the page would differ from the one without the file.
    testhilfe::schreibeDatei(vorlagen + d.name, inhalt + std::string(d.grenze, ' '));
    ASSERT_TRUE(uebersicht::erzeuge(lauf).ok);
    EXPECT_TRUE(seite() == ohne) << d.name;
    // Restored so that the next round tests its own file alone.
    testhilfe::schreibeDatei(vorlagen + d.name, inhalt);
  }
}

TEST_F(UebersichtTest, ARefusedOrRelativeTargetLeavesTheWorkingFolderAlone) {
  const std::string arbeit = tmp() + "arbeit/";
  plat::makeFolder(arbeit);
  const std::string vorher = plat::currentFolder();
  // The working folder belongs to the whole process. It is changed back before the results are
  // checked, because a failed ASSERT leaves the test and later tests would then run in the wrong
  // place.
  ASSERT_TRUE(plat::changeFolder(arbeit));
  lauf.daten.Ziel = ".html";
  uebersicht::Ergebnis leer = uebersicht::erzeuge(lauf);
  lauf.daten.Ziel = "Neu.html";
  uebersicht::Ergebnis relativ = uebersicht::erzeuge(lauf);
  lauf.daten.Ziel = "unter/Neu.html";
  // Made in the templates folder, as a relative target is resolved there and its folder has to
  // exist.
  plat::makeFolder(vorlagen + "unter");
  uebersicht::Ergebnis tiefer = uebersicht::erzeuge(lauf);
  ASSERT_TRUE(plat::changeFolder(vorher));
  EXPECT_FALSE(leer.ok);
  EXPECT_EQ(leer.meldung, "Fehlende Vorlage, Zielpfad oder Zieldatei.");
  // relative to the templates folder, where the target's chooser starts
  ASSERT_TRUE(relativ.ok) << relativ.meldung;
  EXPECT_EQ(relativ.seite, vorlagen + "Neu.html");
  EXPECT_TRUE(plat::isFile(vorlagen + "Neu.html"));
  EXPECT_EQ(testhilfe::leseDatei(vorlagen + "_Neu/Wand.png"), "PNG");
  ASSERT_TRUE(tiefer.ok) << tiefer.meldung;
  EXPECT_EQ(tiefer.seite, vorlagen + "unter/Neu.html");
  EXPECT_TRUE(plat::isFolder(vorlagen + "unter/_Neu"));
  // Nothing was written to the working folder, neither a page nor a picture folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(arbeit), fs::directory_iterator()), 0);
}

TEST_F(UebersichtTest, TemplateNamesOutsideTheTemplatesFolderAreMissingFiles) {
  // Both files really exist outside the folder. If their content is not on the page, it is the
  // name that was refused, not a file that was absent.
  testhilfe::schreibeDatei(ordner() + "geheim.txt", "GEHEIM\n");
  plat::writeText(ordner() + "farben.txt", "123456\n");
  plat::writeText(vorlagen + "boese.html",
                  "%COLORFILE=../farben.txt%\n<p>%COLOR%</p>\n%LOOP=../geheim.txt%\n"
                  "%LOOP=" + ordner() + "geheim.txt%\n%LOOP=..%\n<p>Ende</p>\n");
  lauf.daten.Vorlage = "boese.html";
  ASSERT_TRUE(uebersicht::erzeuge(lauf).ok);
  // The refused lines leave nothing behind, and %COLOR% stays because no colour was loaded. The
  // last line shows that the run goes on after them.
  EXPECT_EQ(seite(), "<p>%COLOR%</p>\r\n<p>Ende</p>\r\n");
  // A plain name may hold spaces and may begin with dots, as "..a" does. Refused are the empty
  // name, "." and ".." themselves, and names with a slash or backslash.
  for (const char* n : {"a.html", "Farben 2.txt", "..a"}) EXPECT_TRUE(uebersicht::istEinfacherName(n)) << n;
  for (const char* n : {"", ".", "..", "../a", "a/b", "a\\b", "/etc/passwd"})
    EXPECT_FALSE(uebersicht::istEinfacherName(n)) << n;
}

TEST_F(UebersichtTest, LoopObjectsOfEachKind) {
  struct Fall {
    int art;
    int32_t id;
    int32_t boxId;
    std::string titel, orig;
  } faelle[] = {
      {ART_BOX, alien, alien, "Alien", ""},
      {ART_DVD, disc, alien, "Alien Disc", ""},
      {ART_DVD, lose, -1, "Lose", ""},
      {ART_FILM, weg, alien, "<script>%BOXTITEL%</script>", "The Way"},
      {ART_FILM, 999, -1, "", ""},
      {7, alien, -1, "", ""},
  };
  // A disc has the id of its box, and a film gets it through its disc; without a box the id is -1.
  // Of these rows just the film with a record has an original title. An id without a film and the
  // unknown kind 7 give -1 and empty texts instead of failing.
  for (const Fall& f : faelle) {
    uebersicht::Objekt o = uebersicht::objektDaten(*db, f.art, f.id);
    EXPECT_EQ(o.boxId, f.boxId) << f.art << "/" << f.id;
    EXPECT_EQ(o.titel, f.titel);
    EXPECT_EQ(o.origTitel, f.orig);
  }
}

}  // namespace
