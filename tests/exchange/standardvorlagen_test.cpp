// The default templates of "Vorlagen": each settings file loads, and each
// template gives a page that the HTML parser reads, for both overviews.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/Uebersicht.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "tests/exchange/HtmlPruefung.h"
#include "tests/support/TestUmgebung.h"

namespace {

// Each settings file is read into a run, the run is completed with a target, folders and two
// objects, and the page made from it is searched and parsed. Everything is written to a temporary
// folder, with the templates folder used as the source.
TEST(StandardVorlagenTest, EachTemplateGivesAPageTheParserReads) {
  testhilfe::TempOrdner tmp;
  plat::makeFolder(tmp.pfad() + "Cover");
  testhilfe::schreibeDatei(tmp.pfad() + "Cover/3.jpg", "JPEG");
  for (const char* ini : {"Uebersicht.ini", "Vormerkliste.ini"}) {
    std::string text;
    ASSERT_TRUE(plat::readText(std::string(QUILLOR_VORLAGEN) + ini, text)) << ini;
    uebersicht::Lauf lauf;
    ASSERT_EQ(uebersicht::leseEinstellungen(text, lauf.daten), 63) << ini;
    lauf.daten.Ziel = tmp.pfad() + "seite_" + ini + ".html";
    lauf.daten.Hintergrund = std::string(QUILLOR_VORLAGEN) + "Papier.png";
    lauf.vorlagenOrdner = QUILLOR_VORLAGEN;
    lauf.coverOrdner = tmp.pfad() + "Cover/";
    lauf.boxAnzahl = 2;
    // Only the run for Vormerkliste.ini loads its colours. Without that, a colour keyword would
    // leave its bare file name in the page, which the search for Farben.txt would find.
    lauf.farbDateiLaden = std::string(ini) == "Vormerkliste.ini";
    // Box 3 has the cover file 3.jpg, while -1 stands for no box. The & and < in the title must
    // come back unharmed from the parser.
    lauf.objekte = {{3, "Alien & <Co>", "Alien"}, {-1, "Lose", ""}};
    uebersicht::Ergebnis r = uebersicht::erzeuge(lauf);
    ASSERT_TRUE(r.ok) << r.meldung;
    std::string seite = testhilfe::leseDatei(r.seite);
    EXPECT_EQ(seite.find("%"), std::string::npos) << seite;  // every keyword replaced
    EXPECT_EQ(seite.find("Farben.txt"), std::string::npos);
    bool ok = false;
    std::string zellen = htmlpruefung::zellen(r.seite, ok);
    EXPECT_TRUE(ok) << zellen;
    EXPECT_NE(zellen.find("Alien & <Co>\n"), std::string::npos) << zellen;
    // The picture folder is the page's name with an underscore before it and just the last ending
    // removed: seite_Uebersicht.ini.html gives _seite_Uebersicht.ini.
    std::string bilder = tmp.pfad() + "_seite_" + ini + "/";
    EXPECT_TRUE(plat::isFile(bilder + "Papier.png"));
    EXPECT_TRUE(plat::isFile(bilder + "3.jpg"));
  }
}

}  // namespace
