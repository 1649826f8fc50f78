// The box export over a real data folder: the files it writes are compared
// with files built by hand from the layout.
#include <cstring>

#include "tests/exchange/BoxAustauschTest.h"

using namespace boxtest;

namespace {

// A token as hex: code, 1-byte length, text.
std::string token(uint8_t code, const std::string& text, bool lang = false) {
  std::string t(1, static_cast<char>(code));
  // The length is masked to its low byte; with lang set, the next byte carries the rest, so 300
  // characters become 2C 01. Without lang the text has to fit in 255 bytes, or length and text no
  // longer agree.
  t.push_back(static_cast<char>(text.size() & 0xFF));
  if (lang) t.push_back(static_cast<char>(text.size() >> 8));
  return t + text;
}

// The worked example's body with tokens put in after the given tokens.
std::string beispielMit(const std::string& nachExtras, const std::string& nachFormat,
                        const std::string& amFilmEnde) {
  std::string b = hex(BEISPIEL_BODY);
  std::string extras = hex("13 07 42 6F 6F 6B 6C 65 74");
  std::string format = hex("36 05 44 56 44 2D 39");
  std::string ende = hex("80 01 00");
  // The token 80 01 00 has to stay last, so the film's additions go in three bytes before the end.
  // The two searches below take the first match of a whole token including its length byte, and
  // the new text follows directly behind it.
  b.insert(b.size() - ende.size(), amFilmEnde);
  b.insert(b.find(format) + format.size(), nachFormat);
  b.insert(b.find(extras) + extras.size(), nachExtras);
  return b;
}

}  // namespace

TEST_F(BoxAustauschTest, PublicExportOfTheWorkedExampleIsByteExact) {
  beispiel();
  std::string datei = exportiere(1, false);
  // With no cover the body starts right behind the 64-byte header, so the flags are 0 and the
  // offset is 64.
  EXPECT_EQ(alsHex(datei), alsHex(kopf("20080324", "093015", 0, 64) + hex(BEISPIEL_BODY)));
}

TEST_F(BoxAustauschTest, PrivateFormAddsTagsAndCommentContentIsInBoth) {
  Ids i = beispiel();
  app->schreibeTagTexte(ART_BOX, i.box, {"Tag B", "Zweiter"});
  app->schreibeTagTexte(ART_DVD, i.dvd, {"Tag D"});
  app->schreibeTagTexte(ART_FILM, i.film, {"Tag F"});
  app->setInhalt(i.film, "Inhalt\r\nZeile 2");
  // 300 characters do not fit one length byte, so this comment makes the export use the second
  // one.
  app->setKommentar(i.film, std::string(300, 'k'));

  std::string inhalt = token(0x60, "Inhalt\r\nZeile 2", true);
  std::string privat = beispielMit(
      token(0x14, "Tag B", true) + token(0x14, "Zweiter", true), token(0x39, "Tag D", true),
      inhalt + token(0x61, std::string(300, 'k'), true) + token(0x62, "Tag F", true));
  EXPECT_EQ(alsHex(exportiere(i.box, true)), alsHex(kopf("20080324", "093015", 0, 64) + privat));
  // The public form keeps the content token 0x60 but drops the comment 0x61 and the tags 0x14,
  // 0x39 and 0x62.
  std::string oeffentlich = beispielMit("", "", inhalt);
  EXPECT_EQ(alsHex(exportiere(i.box, false)),
            alsHex(kopf("20080324", "093015", 0, 64) + oeffentlich));
  // Makes sure the expected bytes themselves hold the low byte first: 300 is 0x012C.
  EXPECT_NE(privat.find(hex("61 2C 01")), std::string::npos);
}

TEST_F(BoxAustauschTest, CoverAndPacking) {
  Ids i = beispiel();
  std::string cover = "GIF89a" + std::string(3000, 'g');
  // The upper-case extension has to be found like a lower-case one.
  testhilfe::schreibeDatei(app->getCoverPfad() + std::to_string(i.box) + ".GIF", cover);

  std::string plain = exportiere(i.box, false, false);
  // The cover has 6 + 3000 = 3006 bytes and lies between header and body, which moves the body to
  // 3070. A GIF cover sets the flag value 2.
  EXPECT_EQ(alsHex(plain.substr(0, 64)), alsHex(kopf("20080324", "093015", 2, 64 + 3006)));
  EXPECT_EQ(plain.substr(64, 3006), cover);
  EXPECT_EQ(plain.substr(64 + 3006), hex(BEISPIEL_BODY));

  // Packed: flag bits 6 and 7, offset 60 past the packed cover, and both
  // blocks inflate to the plain bytes. (zlib's own bytes are not compared.)
  std::string gepackt = exportiere(i.box, false, true);
  BoxDatei d;
  ASSERT_TRUE(d.ladeBytes(gepackt));
  // 0xC2 is the plain file's 2 plus 0x40 and 0x80, so packing leaves the cover's value alone.
  EXPECT_EQ(d.getKopf().flags, 0xC2);
  EXPECT_LT(d.getKopf().bodyStart, 64u + 3006u);
  // Each packed block opens with its unpacked size in four bytes: 3006 for the cover, 0xB3 = 179
  // for the body.
  EXPECT_EQ(gepackt.substr(64, 4), le32(3006));
  EXPECT_EQ(gepackt.substr(d.getKopf().bodyStart, 4), le32(0xB3));
  EXPECT_EQ(d.getCover(), cover);
  EXPECT_EQ(d.getBody(), hex(BEISPIEL_BODY));
}

TEST_F(BoxAustauschTest, CoversOfOtherTypesAndUnwritableFilesWriteNothing) {
  Ids i = beispiel();
  BoxElement* box = datenbank.getBox(i.box);
  ASSERT_NE(box, nullptr);
  BoxExport ex(nullptr, false, false);
  // Nothing can be written into a folder that does not exist.
  EXPECT_FALSE(ex.exportBox(box, ordner() + "fehlt/", 0, nullptr));
  EXPECT_EQ(ex.getFehler(), BoxExport::SCHREIBFEHLER);

  // The PNG is put there only after the first call, so that one can fail on the folder alone. The
  // same exporter is used again, and getFehler then gives the newer error.
  testhilfe::schreibeDatei(app->getCoverPfad() + std::to_string(i.box) + ".png", "PNG");
  EXPECT_FALSE(ex.exportBox(box, exportOrdner(), 0, nullptr));
  EXPECT_EQ(ex.getFehler(), BoxExport::COVER_TYP);
  EXPECT_FALSE(plat::isFile(exportOrdner() + "4006680012345.box"));
  FreeBoxListe(box);
}

TEST_F(BoxAustauschTest, FilterGivesExternalNamesOfCatalogueObjectsOnly) {
  Ids i = beispiel();
  FilterListe* f = datenbank.newFilterListe(1, "Fremd");
  FilterTyp* format = datenbank.newFilterTyp(FILTER_FORMAT);
  datenbank.addFilterObjekt(datenbank.newFilterObjekt(i.format, "D9"), &format->pObjekte);
  datenbank.addFilterTyp(format, &f->pTypen);
  FilterTyp* ton = datenbank.newFilterTyp(FILTER_TONFORMAT);
  datenbank.addFilterObjekt(datenbank.newFilterObjekt(i.dts, "dts"), &ton->pObjekte);
  // An empty external name counts as none: the expected body keeps the sound format's own name.
  datenbank.addFilterObjekt(datenbank.newFilterObjekt(i.dd51, ""), &ton->pObjekte);
  datenbank.addFilterTyp(ton, &f->pTypen);

  std::string erwartet = hex(BEISPIEL_BODY);
  auto ersetze = [&](const char* alt, const char* neu) {
    // Works on the first match. The assertion leaves only the lambda, but that is enough to keep
    // replace from being called with npos.
    size_t p = erwartet.find(hex(alt));
    ASSERT_NE(p, std::string::npos);
    erwartet.replace(p, hex(alt).size(), hex(neu));
  };
  // The length byte changes with the name: DVD-9 has 5 characters, D9 has 2. In the next pair only
  // the case differs.
  ersetze("36 05 44 56 44 2D 39", "36 02 44 39");
  ersetze("5A 03 44 54 53", "5A 03 64 74 73");
  EXPECT_EQ(alsHex(exportiere(i.box, false, false, f)),
            alsHex(kopf("20080324", "093015", 0, 64) + erwartet));
  datenbank.FreeFilterListe(f);
}

TEST_F(BoxAustauschTest, SmallBodies) {
  // A box without DVDs or packaging; a DVD without format name; a film
  // without title; a person in two functions with an alias on the second.
  Datensatz12 b;
  dbtest::text(b.cpEAN, "1");
  int32_t leer = tBox.insert(b);
  BoxExport ex(nullptr, false, false);
  BoxElement* box = datenbank.getBox(leer);
  // A count of 0 DVDs, an empty title, the EAN "1" and the end token: the empty title is written
  // with length 0, not left out.
  EXPECT_EQ(alsHex(ex.baueBody(box, 0)), "81 02 00 00 10 00 11 01 31 80 01 00");
  FreeBoxListe(box);

  Ids i = beispiel();
  int32_t dvd = neuDvd("");
  neuDvdBox(i.box, dvd, 2);
  int32_t film = neuFilm(0);
  neu2(tDvdFilm, dvd, film, 1);
  int32_t fremd = neu1(tFunktion, "Kamera");
  int32_t p2 = neuFilmPerson(film, i.person, 1, 1);
  int32_t p3 = neuFilmPerson(film, i.person, fremd, 2);  // function not in Film_Fkt
  neu10(tFilmFkt, film, 1, 1);
  neu2(tFilmAlias, p3, neu1(tAlias, "Zweit"), 1);
  (void)p2;
  box = datenbank.getBox(i.box);
  std::string body = ex.baueBody(box, 0);
  FreeBoxListe(box);
  // Only the second DVD is compared; its empty title, 30 00, sets it apart from the first.
  std::string zweite = body.substr(body.find(hex("83 02 01 00 30 00")));
  // The person stands once, as Muster, TAB, Max, TAB, 1 (12 bytes), though two rows point to it.
  // They follow as 1#1 and 1#-1: person 1 with the first listed function, then with one the film
  // does not list. The alias "2 TAB Zweit" counts these rows, not the persons, so 2 means the
  // second pair.
  EXPECT_EQ(alsHex(zweite),
            alsHex(hex("83 02 01 00 30 00 31 01 00 32 01 00 33 04 00 00 00 00 34 04 00 00 00 00"
                       "35 04 00 00 00 00 38 02 00 00 36 00"
                       "85 01 00 50 00 53 01 00 54 02 00 00 55 02 00 00"
                       "5C 0A 44 61 72 73 74 65 6C 6C 65 72"
                       "5D 0C 4D 75 73 74 65 72 09 4D 61 78 09 31"
                       "5E 03 31 23 31 5E 04 31 23 2D 31"
                       "5F 07 32 09 5A 77 65 69 74 80 01 00")));
}

TEST_F(BoxAustauschTest, ExportOfAllBoxes) {
  beispiel();
  // A second box with the same EAN and a third without one.
  Datensatz12 b;
  dbtest::text(b.cpText, "Zweite Box mit sehr langem Titel");
  dbtest::text(b.cpEAN, "4006680012345");
  int32_t zweite = tBox.insert(b);
  Datensatz12 c;
  dbtest::text(c.cpText, "Ohne EAN");
  int32_t dritte = tBox.insert(c);

  BoxExportDaten d;
  d.pBoxen = datenbank.getBoxListe();
  d.ordner = exportOrdner();
  d.lSchritte = 3;
  BoxExport ex(nullptr, false, false);
  ex.osMajor = ex.osMinor = ex.osBuild = 0;
  std::vector<std::string> texte;
  int schritte = 0;
  while (ex.GlobalerBoxExport(d, [&](const std::string& t) { texte.push_back(t); })) ++schritte;
  // Only calls that return true are counted; the last one returns false and ends the loop.
  EXPECT_EQ(schritte, 2);
  EXPECT_EQ(d.pBoxen, nullptr);
  // Both count as exported although they share one file name and only the later file remains.
  EXPECT_EQ(d.lExportiert, 2);
  EXPECT_EQ(d.lNichtExportiert, 1);
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_EQ(texte[0],
            "Exportiere Box 1 von 3\r\n4006680012345.box\r\n{Box A}\r\nNicht exportierte Boxen: 0");
  // The 32-character title is cut to 22 characters plus three dots for the display; the file keeps
  // it whole, as the check further down shows.
  EXPECT_EQ(texte[1],
            "Exportiere Box 2 von 3\r\n4006680012345.box\r\n{Zweite Box mit sehr la...}\r\n"
            "Nicht exportierte Boxen: 0");
  ASSERT_NE(d.pUebersprungen, nullptr);
  EXPECT_EQ(d.pUebersprungen->lWert, dritte);
  EXPECT_STREQ(d.pUebersprungen->pText, "Ohne EAN");
  EXPECT_EQ(d.pUebersprungen->pNext, nullptr);
  // The list of skipped boxes is left to the caller, who frees it.
  datenbank.FreeTextListe(&d.pUebersprungen);
  // The second box replaced the first one's file.
  BoxDatei datei;
  ASSERT_TRUE(datei.loadBoxDatei(exportOrdner() + "4006680012345.box"));
  BoxDateiInfo info;
  ASSERT_TRUE(datei.getBoxDateiInfo(&info));
  EXPECT_STREQ(info.cpTitel, "Zweite Box mit sehr langem Titel");
  (void)zweite;

  // Nothing to do: the first step ends at once.
  BoxExportDaten leer;
  // A null callback is enough here, since no text is reported for an empty list.
  EXPECT_FALSE(ex.GlobalerBoxExport(leer, nullptr));
}

TEST(BoxExportNamen, ShortTitlesAndFileNames) {
  // 25 characters still fit; at 26, 22 are kept and three dots added, which gives 25 again.
  EXPECT_EQ(BoxExport::kurzTitel(std::string(25, 'a')), std::string(25, 'a'));
  EXPECT_EQ(BoxExport::kurzTitel(std::string(26, 'a')), std::string(22, 'a') + "...");
  EXPECT_EQ(BoxExport::dateiNameVonEan("4006680012345"), "4006680012345.box");
  // Each dot and slash turns into an underscore, so the name stays a single path part.
  EXPECT_EQ(BoxExport::dateiNameVonEan("../x/y"), "___x_y.box");
  // the file system's names: UTF-8, so that the chooser and the import find them again
  EXPECT_EQ(BoxExport::dateiNameVonEan("Ärger & Spaß"), "\xC3\x84rger & Spa\xC3\x9F.box");
  EXPECT_EQ(BoxImport::meldungsDateiName("Ärger"), "import_\xC3\x84rger.log");
}
