// What the start tells the user about a data folder it cannot use: one that
// cannot be written, a damaged version file, table files that cannot be opened.
#include <sys/stat.h>

#include <filesystem>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "tests/ui/UiTestHilfe.h"

namespace {

// Each test prepares the data folder on disk first and only then starts the program, since the
// start is what inspects it. A start that must fail goes through beendeterStart(); one that must
// go on despite a warning uses uitest::starte() and keeps its window in frame.
class StartPruefungTest : public uitest::FensterTest {
 protected:
  // Ends in a slash so that a file name can be appended directly; the expected messages contain
  // the path with that slash too.
  std::string daten() const { return ordner() + "Daten/"; }
  // A start that must end: false, code 1, no window shown; the one message.
  plat::ShownMessage beendeterStart() {
    // Queued before erzeuge(), because the message comes up inside that call and nobody is there
    // to press a button.
    plat::MessageScript::answer(plat::IDOK);
    auto* f = new CMainFrame();
    EXPECT_FALSE(f->erzeuge());
    EXPECT_EQ(f->getEndeCode(), 1);
    EXPECT_FALSE(f->IsShown());
    // wxWidgets deletes a top-level window later, from its event handling, so the frame is given
    // up with Destroy() and not with delete.
    f->Destroy();
    uitest::warte();
    EXPECT_EQ(plat::MessageScript::shown().size(), 1u);
    // EXPECT_EQ does not end the function, so an empty list is caught here; the caller then
    // compares against an empty message instead of reading past the end.
    return plat::MessageScript::shown().empty() ? plat::ShownMessage{}
                                                : plat::MessageScript::shown()[0];
  }
};

}  // namespace

TEST_F(StartPruefungTest, DataFolderThatIsAFileIsNamedNotTakenForAWrongVersion) {
  // A plain file takes the folder's name, here without the slash; a path that leads through it
  // cannot be resolved.
  testhilfe::schreibeDatei(ordner() + "Daten", "");
  plat::ShownMessage m = beendeterStart();
  EXPECT_EQ(m.caption, "Datenordner");
  EXPECT_EQ(m.text, "Der Datenordner\n" + daten() +
                        "\nkann nicht beschrieben werden:\nDer Verzeichnisname ist ungültig.");
  EXPECT_EQ(m.style, plat::MB_OK | plat::MB_ICONERROR);
  std::string bericht = testhilfe::leseDatei(meldungenPfad + "datenversion.log");
  EXPECT_NE(bericht.find("kann nicht beschrieben werden: Der Verzeichnisname"), std::string::npos)
      << bericht;
  EXPECT_EQ(bericht.find("Falsche Datenversion"), std::string::npos) << bericht;
}

TEST_F(StartPruefungTest, DamagedVersionFileIsReportedAndLeftAlone) {
  plat::makeFolder(daten());
  // The message must report this length, 27, and the last check compares the file byte for byte.
  const std::string kaputt(27, '\x01');
  testhilfe::schreibeDatei(daten() + "DatenVersion.dat", kaputt);
  plat::ShownMessage m = beendeterStart();
  EXPECT_EQ(m.caption, "Datenordner");
  EXPECT_EQ(m.text, "Die Datei der Datenversion\n" + daten() +
                        "DatenVersion.dat\nist beschädigt (27 Bytes) und wird nicht verändert.");
  EXPECT_EQ(testhilfe::leseDatei(daten() + "DatenVersion.dat"), kaputt);
}

TEST_F(StartPruefungTest, TableFilesThatCannotBeOpenedAreNamedOnceAndTheStartGoesOn) {
  plat::makeFolder(daten());
  plat::makeFolder(daten() + "Genre.dat");
  // The target is relative to the link's own folder, so Box.dat points to itself and opening it
  // fails after too many links. Unlike missing permissions, this also fails for root.
  std::filesystem::create_symlink("Box.dat", daten() + "Box.dat");
  plat::MessageScript::answer(plat::IDOK);
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // Two unusable files share one message, with Box.dat listed first although Genre.dat was made
  // first.
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  const plat::ShownMessage& m = plat::MessageScript::shown()[0];
  EXPECT_EQ(m.caption, "Warnung");
  EXPECT_EQ(m.text, "Diese Dateien im Datenordner\n" + daten() +
                        "\nkönnen nicht geöffnet werden:\n\n"
                        "Box.dat: Zu viele Ebenen symbolischer Verknüpfungen.\n"
                        "Genre.dat: Der Pfad bezeichnet einen Ordner.\n\n"
                        "Ihr Inhalt fehlt in der Anzeige, bis die Ursache behoben ist.");
  EXPECT_EQ(m.style, plat::MB_OK | plat::MB_ICONWARNING);
}

TEST_F(StartPruefungTest, DamagedTablesAreNamedBeforeAnythingIsWrittenToThem) {
  plat::makeFolder(daten());
  ::mkfifo((daten() + "Genre.dat").c_str(), 0644);
  // the fixed functions are missing: only a cut first slot is there
  const std::string funktion = std::string("\x01\x00\x00\x80", 4) + "Kamera";
  // The file has 4 + 6 = 10 bytes, less than one record of 132. The explicit length 4 keeps the
  // zero bytes, at which a plain literal would end.
  testhilfe::schreibeDatei(daten() + "Funktion.dat", funktion);
  plat::MessageScript::answer(plat::IDOK);
  // Genre.dat is a pipe without a writer: an ordinary blocking open for reading would hang the
  // start here.
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  const plat::ShownMessage& m = plat::MessageScript::shown()[0];
  EXPECT_EQ(m.caption, "Warnung");
  // Both kinds of trouble go into one message: first the files that cannot be opened, then the
  // damaged ones.
  EXPECT_EQ(m.text, "Diese Dateien im Datenordner\n" + daten() +
                        "\nkönnen nicht geöffnet werden:\n\n"
                        "Genre.dat: Der Pfad bezeichnet keine gewöhnliche Datei (etwa eine Pipe "
                        "oder ein Gerät).\n\n"
                        "Ihr Inhalt fehlt in der Anzeige, bis die Ursache behoben ist.\n\n"
                        "Diese Dateien im Datenordner\n" + daten() +
                        "\nsind beschädigt oder schreibgeschützt:\n\n"
                        "Funktion.dat: Die Länge (10 Bytes) ist kein Vielfaches der Satzlänge "
                        "(132 Bytes), der letzte Satz ist abgeschnitten.\n\n"
                        "Sichern Sie die Dateien, bevor Sie Daten ändern.");
  // the start wrote its fixed functions only after the message: not at all
  EXPECT_EQ(testhilfe::leseDatei(daten() + "Funktion.dat"), funktion);
}

TEST_F(StartPruefungTest, ReadableFolderStartsWithoutAWord) {
  // No answer is queued, since an intact folder must not raise a message.
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(plat::MessageScript::shown().empty());
}
