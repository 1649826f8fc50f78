// The overview settings dialog: its file choosers, saving and loading a
// settings file, a damaged file, the values handed back; a screenshot.
#include "ui/exchange/CDlgUebersicht.h"

#include <sys/stat.h>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"

using plat::DialogScript;
using plat::FileChooserScript;
using plat::MessageScript;

namespace {

// The dialog's buttons are pressed by real clicks
const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

// A click on a control of the dialog whose handler asks the file chooser.
void klickeMitWahl(CDlgUebersicht& d, int id) {
  // The last argument tells when the click has taken effect: here when the chooser has been asked,
  // for the buttons that close the dialog when it has ended.
  testhilfe::klickeImSkript(d.window(), testhilfe::kind(d.window(), id),
                            testhilfe::dateiWahlGefragt());
}

// Fixture for the settings dialog. It puts the scripted chooser in place for each test and insists
// at the end that the queued answers were used up.
class UebersichtDialogTest : public uitest::FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    FileChooserScript::install();
    dieApp()->setVerzeichnisse();
    // Read after setVerzeichnisse, so that the tests compare with the template folder that call
    // leaves in force.
    vorlagen = dieApp()->getVorlagenPfad();
  }
  void TearDown() override {
    // An answer left over means that an expected click never reached the chooser. The check has to
    // come before uninstall takes the script away.
    EXPECT_EQ(FileChooserScript::unanswered(), 0u);
    FileChooserScript::uninstall();
    FensterTest::TearDown();
  }
  std::string vorlagen;
};

TEST_F(UebersichtDialogTest, SettingsAreSavedLoadedAndHandedBack) {
  std::string ini = tmp() + "ein";
  // Answers are handed out in the order of the clicks below: template, target, background, save,
  // load, and load again with the damaged file. Moving a click means moving its answer.
  FileChooserScript::answer(vorlagen + "Sub/Liste.html");  // template: the name alone
  FileChooserScript::answer(tmp() + "seite");
  FileChooserScript::answer(tmp() + "Wand.png");
  FileChooserScript::answer(ini);  // "&Speichern" adds ".ini"
  FileChooserScript::answer(ini + ".ini");
  // This file has a Vorlage entry and nothing else, so loading it has to fail; the one message
  // answer queued below is for that error.
  testhilfe::schreibeDatei(tmp() + "kaputt.ini", "Vorlage=\"x\"\r\n");
  FileChooserScript::answer(tmp() + "kaputt.ini");
  MessageScript::answer(plat::IDOK);
  DialogScript::expect<CDlgUebersicht>([&](CDlgUebersicht& d) {
    EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_TITEL), "Alt");  // from setDaten
    klickeMitWahl(d, CDlgUebersicht::IDC_VORLAGE_WAHL);
    klickeMitWahl(d, CDlgUebersicht::IDC_ZIEL_WAHL);
    klickeMitWahl(d, CDlgUebersicht::IDC_HINTERGRUND_WAHL);
    EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_VORLAGE), "Liste.html");
    EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_ZIEL), tmp() + "seite.html");
    // Replaces the chooser's "seite.html" with a target without extension. The settings file then
    // has to hold "seite" as typed, while getDaten has to return "seite.html".
    d.SetDlgItemText(CDlgUebersicht::IDC_ZIEL, tmp() + "seite");
    d.SetDlgItemText(CDlgUebersicht::IDC_TITEL, "Meine Übersicht");
    d.SetDlgItemText(CDlgUebersicht::IDC_UEBERSCHRIFT, "Filme & mehr");
    klickeMitWahl(d, CDlgUebersicht::IDC_SPEICHERN);
    // The fields are emptied so that what they show after loading can only come from the file.
    for (int id : {CDlgUebersicht::IDC_VORLAGE, CDlgUebersicht::IDC_ZIEL, CDlgUebersicht::IDC_TITEL,
                   CDlgUebersicht::IDC_UEBERSCHRIFT, CDlgUebersicht::IDC_HINTERGRUND})
      d.SetDlgItemText(id, "");
    klickeMitWahl(d, CDlgUebersicht::IDC_LADEN);
    EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_TITEL), "Meine Übersicht");
    EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_HINTERGRUND), tmp() + "Wand.png");
    // The title now differs from the saved one, so a failed load that touched the field would
    // show. It is also the title expected from getDaten at the end.
    d.SetDlgItemText(CDlgUebersicht::IDC_TITEL, "Getippt");
    klickeMitWahl(d, CDlgUebersicht::IDC_LADEN);  // damaged: the controls keep what they show
    EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_TITEL), "Getippt");
    testhilfe::klickeImSkript(d.window(), "Erzeugen", [&d] { return d.ended(); });
  });
  CDlgUebersicht dlg;
  UebersichtDaten alt;
  alt.Titel = "Alt";
  dlg.setDaten(&alt);
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  UebersichtDaten d;
  dlg.getDaten(&d);
  EXPECT_EQ(d.Vorlage, "Liste.html");
  EXPECT_EQ(d.Ziel, tmp() + "seite.html");
  EXPECT_EQ(d.Titel, "Getippt");
  EXPECT_EQ(d.Ueberschrift, "Filme & mehr");
  EXPECT_EQ(d.Hintergrund, tmp() + "Wand.png");

  auto& fragen = FileChooserScript::requests();
  ASSERT_EQ(fragen.size(), 6u);
  EXPECT_EQ(fragen[0].title, "Bitte die Vorlagen-Datei auswählen");
  EXPECT_EQ(fragen[0].filter, "html Datei (*.html)|*.html||");
  EXPECT_EQ(fragen[1].title, "Bitte das Ziel-Verzeichnis auswählen");
  // The target chooser starts in the template folder with "Uebersicht.html", although the template
  // picked just before was "Sub/Liste.html".
  EXPECT_EQ(fragen[1].initialPath, vorlagen + "Uebersicht.html");
  EXPECT_EQ(fragen[2].title, "Bitte eine Hintergrund-Grafik auswählen");
  EXPECT_EQ(fragen[2].filter, "Alle Dateien (*.*)|*.*||");
  EXPECT_EQ(fragen[3].filter, "ini Datei (*.ini)|*.ini||");
  // the target is stored as typed, without the ".html" handed back
  EXPECT_NE(testhilfe::leseDatei(ini + ".ini").find("Ziel=\"" + tmp() + "seite\"\r\n"), std::string::npos);
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Die Datei ist fehlerhaft (Code = 2)");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Fehler...");
  EXPECT_EQ(MessageScript::shown()[0].style, plat::MB_OK | plat::MB_ICONERROR);
}

// "&Laden" of a file that cannot be read names it with the cause and leaves
// the fields as they are: a FIFO, a folder, a missing file, one above the
// limit of a settings file (whose values would be complete).
TEST_F(UebersichtDialogTest, LoadingAFileThatCannotBeReadSaysWhy) {
  const std::string fifo = tmp() + "fifo.ini", ordner = tmp() + "ordner.ini",
                    fehlt = tmp() + "fehlt.ini", gross = tmp() + "gross.ini";
  // Nobody writes to this FIFO, and a plain open for reading would wait for a writer. The load has
  // to recognise the file type instead of hanging.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  plat::makeFolder(ordner);
  // Complete settings for the oversized file: if the size limit did not hold, loading would
  // succeed and the title would turn into "Aus der Datei".
  UebersichtDaten voll;
  voll.Vorlage = "v.html";
  voll.Ziel = "z";
  voll.Titel = "Aus der Datei";
  voll.Ueberschrift = "u";
  voll.Hintergrund = "h";
  // The filler alone is as long as the limit, so with the settings and the "#" in front the file
  // is above it, however long the settings are.
  testhilfe::schreibeDatei(gross, plat::toCrLf(uebersicht::einstellungenText(voll)) + "#" +
                                      std::string(plat::kLimitSettings, 'g'));
  const std::vector<std::string> dateien = {fifo, ordner, fehlt, gross};
  // Each file needs two answers, one for the chooser and one for the error message, so four loads
  // use up eight.
  for (const std::string& d : dateien) {
    FileChooserScript::answer(d);
    MessageScript::answer(plat::IDOK);
  }
  DialogScript::expect<CDlgUebersicht>([&](CDlgUebersicht& d) {
    for (size_t i = 0; i < dateien.size(); ++i) {
      klickeMitWahl(d, CDlgUebersicht::IDC_LADEN);
      // Checked after each load, so a failure names the file that changed the title.
      EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_TITEL), "Alt") << dateien[i];
    }
    testhilfe::klickeImSkript(d.window(), "Abbrechen", [&d] { return d.ended(); });
  });
  CDlgUebersicht dlg;
  UebersichtDaten alt;
  alt.Titel = "Alt";
  dlg.setDaten(&alt);
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  // Begins with the quote that closes the file name: the expected text is the opening words, the
  // path, this piece and then the cause.
  const std::string lesen = "\" kann nicht gelesen werden.\n";
  std::vector<std::string> texte;
  for (const plat::ShownMessage& m : MessageScript::shown()) {
    texte.push_back(m.text);
    EXPECT_EQ(m.caption, "Fehler...");
    EXPECT_EQ(m.style, plat::MB_OK | plat::MB_ICONERROR);
  }
  // Comparing the whole list checks the number and the order of the messages too: one for each
  // file, in the order of the loads.
  EXPECT_EQ(texte, (std::vector<std::string>{
                       "Die Datei \"" + fifo + lesen + "Der Pfad bezeichnet keine gewöhnliche Datei.",
                       "Die Datei \"" + ordner + lesen + "Der Pfad bezeichnet einen Ordner.",
                       "Die Datei \"" + fehlt + lesen +
                           "Die Datei oder der Ordner wurde nicht gefunden.",
                       "Die Datei \"" + gross + lesen + "Die Datei ist zu groß (mehr als 4 MiB).",
                   }));
}

TEST_F(UebersichtDialogTest, ScreenshotOfTheSettings) {
  DialogScript::expect<CDlgUebersicht>([](CDlgUebersicht& d) {
    d.Show();
    // Gives the window time to be painted between Show and the picture.
    uitest::warte(20);
    EXPECT_TRUE(uitest::bildschirmfoto(&d, uitest::buildOrdner() + "uebersicht.png"));
    d.Hide();
    d.OnCancel();
  });
  // No chooser answer is queued because the script clicks nothing, which also satisfies the check
  // in TearDown.
  CDlgUebersicht dlg;
  UebersichtDaten d;
  d.Vorlage = "Uebersicht.html";
  d.Ziel = "/home/anna/Sammlung.html";
  d.Titel = "Meine DVD-Sammlung";
  d.Ueberschrift = "Alle Boxen";
  dlg.setDaten(&d);
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
}

}  // namespace
