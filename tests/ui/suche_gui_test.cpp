// The criteria search through the main window's command: criteria built in
// the dialog, saved, loaded into a new dialog and run on a small collection,
// the hits with their reasons in the hit list; the saved-search file's
// refusal, the rows' normalised texts and the criterion editor.
#include <sys/stat.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/TrefferElement.h"
#include "platform/Paths.h"
#include "platform/wx/Clipboard.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Popup.h"
#include "platform/wx/Ui.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgSuchEdit.h"
#include "ui/organise/CDlgSuche.h"
#include "ui/organise/CDlgTags.h"
#include "ui/organise/CDlgTreffer.h"
#include "ui/organise/CDlgVormerkNamen.h"
#include "ui/organise/ErgebnisMenue.h"
#include "ui/organise/SuchFelder.h"

using plat::DialogScript;
using plat::FileChooserScript;
using plat::MessageScript;

namespace {

// "Laden" and "Speichern" are pressed by real clicks
const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

// A click on the button of the dialog, whose handler asks the file chooser.
void klickeMitWahl(plat::ModalWindow& d, const std::string& knopf) {
  testhilfe::klickeImSkript(d.window(), knopf, testhilfe::dateiWahlGefragt());
}

using uitest::text;

class SucheTest : public uitest::DateiFensterTest {
 protected:
  void SetUp() override {
    DateiFensterTest::SetUp();
    plat::PopupScript::install();
    dieApp()->setVerzeichnisse();
    baueSammlung();
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  void TearDown() override {
    EXPECT_TRUE(plat::PopupScript::errors().empty());
    plat::PopupScript::uninstall();
    DateiFensterTest::TearDown();
  }

  // Three boxes; "Müller" plays in "Der Weg" and "Dritter Weg", directs
  // "Loser Weg" and plays in "Zweiter". The DVD of "Loser Weg" is in no box.
  void baueSammlung() {
    TabelleBox tBox;
    TabelleDVD tDvd;
    TabelleDVD_Box tDvdBox;
    TabelleDVD_Film tDvdFilm;
    TabelleFilm tFilm;
    TabelleTitel tTitel;
    TabellePerson tPerson;
    TabelleFilm_Person tFilmPerson;
    TabelleGenre tGenre;
    TabelleFilm_Genre tFilmGenre;
    auto box = [&](const char* titel, const char* ean) {
      Datensatz12 s;
      text(s.cpText, titel);
      text(s.cpEAN, ean);
      return tBox.insert(s);
    };
    auto dvd = [&](const char* titel, int32_t b) {
      Datensatz9 s;
      text(s.cpText, titel);
      s.Jahr = 2005;
      int32_t id = tDvd.insert(s);
      if (b > 0) {
        Datensatz7 l;
        l.Box_Id = b;
        l.DVD_Id = id;
        l.Pos = 1;
        tDvdBox.insert(l);
      }
      return id;
    };
    uint16_t pos = 0;
    auto film = [&](const char* titel, int32_t d) {
      Datensatz5 s;
      s.FSK = 12;
      int32_t id = tFilm.insert(s);
      Datensatz4 t;
      t.Fremd_Id = id;
      t.Typ = 1;
      text(t.cpTitel, titel);
      tTitel.insert(t);
      Datensatz2 l;
      l.DVD_Id = d;
      l.Objekt1_Id = id;
      l.Pos = ++pos;
      tDvdFilm.insert(l);
      return id;
    };
    auto person = [&](const char* name, const char* vorname) {
      Datensatz8 s;
      text(s.cpName, name);
      text(s.cpVorname, vorname);
      return tPerson.insert(s);
    };
    auto spielt = [&](int32_t f, int32_t p, int32_t fkt) {
      Datensatz3 s;
      s.Film_Id = f;
      s.Person_Id = p;
      s.Funktion = fkt;
      s.Pos = 1;
      tFilmPerson.insert(s);
    };
    int32_t alpha = box("Alpha Box", "111"), beta = box("Beta Box", "222");
    box("Gamma Box", "333");
    int32_t d1 = dvd("Alpha Disc", alpha), d2 = dvd("Beta Disc", beta), d3 = dvd("Lose Disc", 0);
    weg = film("Der Weg", d1);
    zweiter = film("Zweiter", d1);
    dritter = film("Dritter Weg", d2);
    loser = film("Loser Weg", d3);
    int32_t mueller = person("Müller", "Hans"), schmidt = person("Schmidt", "Eva");
    spielt(weg, mueller, 1);
    spielt(zweiter, mueller, 1);
    spielt(dritter, schmidt, 2);
    spielt(dritter, mueller, 1);
    spielt(loser, mueller, 2);
    Datensatz1 g;
    text(g.cpText, "Drama");
    int32_t drama = tGenre.insert(g);
    Datensatz10 fg;
    fg.Film_Id = weg;
    fg.Objekt1_Id = drama;
    fg.Pos = 1;
    tFilmGenre.insert(fg);
  }
  // One criterion through the fields, as a person enters it.
  static void gib(CDlgSuche& d, int32_t code, int32_t op, const std::string& daten, int32_t link) {
    ASSERT_TRUE(suchfelder::waehleCode(d.getKriteriumFeld(), code));
    d.OnKriteriumWechsel();
    ASSERT_TRUE(suchfelder::waehleCode(d.getOperatorFeld(), op));
    d.getDatenFeld()->SetValue(plat::toUi(daten));
    ASSERT_TRUE(suchfelder::waehleCode(d.getVerknuepfungFeld(), link));
    d.OnHinzufuegen();
  }
  static void waehleObjekt(CDlgSuche& d, int32_t art) {
    ASSERT_TRUE(suchfelder::waehleCode(d.getObjektFeld(), art));
    d.OnObjektWechsel();
  }
  static std::vector<std::vector<std::string>> zeilen(CBerichtsListe* l, int spalten) {
    std::vector<std::vector<std::string>> v;
    for (int z = 0; z < l->GetItemCount(); ++z) {
      std::vector<std::string> r;
      for (int s = 0; s < spalten; ++s) r.push_back(l->getText(z, s));
      v.push_back(r);
    }
    return v;
  }
  std::string baumAuswahl() {
    wxTreeItemId s = frame->getLeftView()->GetSelection();
    return s.IsOk() ? plat::fromUi(frame->getLeftView()->GetItemText(s)) : std::string();
  }
  std::string datei() { return dieApp()->getVorlagenPfad() + "Suche.asc"; }

  int32_t weg = 0, zweiter = 0, dritter = 0, loser = 0;
};

using Zeilen = std::vector<std::vector<std::string>>;

TEST_F(SucheTest, ThreeCriteriaSavedLoadedAndRunGiveTheExpectedHits) {
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    EXPECT_EQ(d.caption(), "Suchen");
    EXPECT_EQ(suchfelder::getText(d.getObjektFeld()), "Box");
    EXPECT_EQ(suchfelder::getText(d.getVerknuepfungFeld()), "UND");
    waehleObjekt(d, SK_FILM);
    gib(d, 1, 1, "*Weg*", SK_UND);
    gib(d, 10, 1, "*Müller", SK_UND);
    // the function's list is the catalogue's, sorted
    ASSERT_TRUE(suchfelder::waehleCode(d.getKriteriumFeld(), 11));
    d.OnKriteriumWechsel();
    EXPECT_EQ(plat::fromUi(d.getDatenFeld()->GetValue()), "Darsteller");
    gib(d, 11, 1, "Darsteller", SK_PAAR);
    EXPECT_EQ(zeilen(d.getListe(), 4), (Zeilen{{"Titel", "=", "*Weg*", "UND"},
                                               {"Person", "=", "*Müller", "UND"},
                                               {"Funktion", "=", "Darsteller", "<=>"}}));
    EXPECT_FALSE(d.getObjektFeld()->IsEnabled());
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "suche.png"));
    d.window()->Hide();
    FileChooserScript::answer(datei());
    klickeMitWahl(d, "Speichern");
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
  ASSERT_EQ(FileChooserScript::requests().size(), 1u);
  EXPECT_TRUE(FileChooserScript::requests()[0].save);
  EXPECT_EQ(FileChooserScript::requests()[0].initialPath, datei());
  EXPECT_EQ(testhilfe::leseDatei(datei()),
            "@V1.1\r\n# Suchobjekt\tKriterium\tOperator\tVerkn\xFCpfung\tSuchdaten\t\r\n"
            "3\t1\t1\t2\t*Weg*\t\r\n3\t10\t1\t2\t*M\xFCller\t\r\n3\t11\t1\t1\tDarsteller\t\r\n");

  // a new dialog loads it and runs it
  struct Treffer {
    std::string titel, box, grund;
  };
  const std::vector<Treffer> erwartet = {
      {"Der Weg", "Alpha Box",
       "Titel: <Der Weg> Person: <Hans Müller> <=> Funktion: <Darsteller> "},
      {"Dritter Weg", "Beta Box",
       "Titel: <Dritter Weg> Person: <Hans Müller> <=> Funktion: <Darsteller> "},
  };
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    FileChooserScript::answer(datei());
    klickeMitWahl(d, "Laden");
    EXPECT_EQ(d.getZeilenAnzahl(), 3u);
    EXPECT_EQ(suchfelder::getText(d.getObjektFeld()), "Film");
    EXPECT_FALSE(d.getObjektFeld()->IsEnabled());
    EXPECT_EQ(d.getListe()->getSelectionMark(), 0);
    DialogScript::expect<CDlgTreffer>([&](CDlgTreffer& t) {
      EXPECT_EQ(t.caption(), "Filme: 2 Treffer");
      Zeilen z = zeilen(t.getListe(), 3);
      ASSERT_EQ(z.size(), erwartet.size());
      for (size_t i = 0; i < z.size(); ++i)
        EXPECT_EQ(z[i], (std::vector<std::string>{erwartet[i].titel, erwartet[i].box,
                                                  erwartet[i].grund}));
      EXPECT_EQ(t.getTreffer(0)->lFilmId, weg);
      EXPECT_EQ(t.getTreffer(1)->lFilmId, dritter);
      t.window()->Show();
      EXPECT_TRUE(uitest::bildschirmfoto(t.window(), uitest::buildOrdner() + "treffer.png"));
      t.window()->Hide();
      // a double click selects the hit in the main tree and the list stays
      t.getListe()->waehle(1);
      t.OnDoppelklick();
      EXPECT_EQ(t.getAuswahl(), t.getTreffer(1));
      EXPECT_EQ(baumAuswahl(), "Dritter Weg");
      EXPECT_FALSE(t.ended());
      frame->selectObjekt(SK_BOX, 1);
      t.OnOK();
    });
    d.OnSuchen();
    EXPECT_EQ(baumAuswahl(), "Dritter Weg");  // once more after "OK"
    EXPECT_EQ(d.getFortschritt(), 0);         // reset at the end
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
  const plat::FileRequest& r = FileChooserScript::requests().back();
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Bitte das Verzeichnis auswählen");
  EXPECT_EQ(r.filter, "asc Datei (*.asc)|*.asc||");
  EXPECT_EQ(r.folder, dieApp()->getVorlagenPfad());
}

TEST_F(SucheTest, DamagedSavedSearchIsRefusedAndChangesNothing) {
  testhilfe::schreibeDatei(datei(), "@V1.0\r\n3\t1\t1\t2\tx\t\r\n");
  std::string nurSchrott = dieApp()->getVorlagenPfad() + "Schrott";  // no extension typed
  testhilfe::schreibeDatei(nurSchrott + ".asc", "\x01\x02\r\n3 1 1 2 x\r\n-1\t1\t1\t2\tx\t\r\n");
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    waehleObjekt(d, SK_DVD);
    gib(d, 2, 4, "2005", SK_UND);
    Zeilen vorher = zeilen(d.getListe(), 4);
    MessageScript::answer(plat::IDOK);
    FileChooserScript::answer(datei());
    klickeMitWahl(d, "Laden");
    ASSERT_EQ(MessageScript::shown().size(), 1u);
    EXPECT_EQ(MessageScript::shown()[0].text, "IST-Version:\tV1.0\n\rSOLL-Version:\tV1.1");
    EXPECT_EQ(MessageScript::shown()[0].caption, "Versionsfehler");
    EXPECT_EQ(MessageScript::shown()[0].style & plat::MB_ICONERROR, plat::MB_ICONERROR);
    // no criterion in it, no file, a FIFO, a folder: each says why
    const std::string fifo = dieApp()->getVorlagenPfad() + "fifo.asc";
    const std::string ordner = dieApp()->getVorlagenPfad() + "ordner.asc";
    const std::string fehlt = dieApp()->getVorlagenPfad() + "fehlt.asc";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    plat::makeFolder(ordner);
    for (const std::string& f : {nurSchrott, fifo, ordner, fehlt}) {
      MessageScript::answer(plat::IDOK);
      FileChooserScript::answer(f);
      klickeMitWahl(d, "Laden");
      EXPECT_EQ(zeilen(d.getListe(), 4), vorher) << f;
    }
    const std::string lesen = "\" kann nicht gelesen werden.\n";
    std::vector<std::string> texte;
    for (size_t i = 1; i < MessageScript::shown().size(); ++i) {
      texte.push_back(MessageScript::shown()[i].text);
      EXPECT_EQ(MessageScript::shown()[i].caption, "Fehler beim Laden");
    }
    EXPECT_EQ(texte,
              (std::vector<std::string>{
                  "Die Datei \"" + nurSchrott + ".asc\" enthält keine Suchkriterien.",
                  "Die Datei \"" + fifo + lesen + "Der Pfad bezeichnet keine gewöhnliche Datei.",
                  "Die Datei \"" + ordner + lesen + "Der Pfad bezeichnet einen Ordner.",
                  "Die Datei \"" + fehlt + lesen + "Die Datei oder der Ordner wurde nicht gefunden.",
              }));
    ASSERT_EQ(d.getZeilenAnzahl(), 1u);
    EXPECT_EQ(d.getZeilenKriterium(0)->lObjekt, SK_DVD);
    EXPECT_EQ(suchfelder::getText(d.getObjektFeld()), "Dvd");
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
}

// "&Suchen" shows the normalised texts while the rows keep what was entered;
// a search without hits opens no hit list.
TEST_F(SucheTest, RowsShowNormalisedTextsAndKeepWhatWasEntered) {
  testhilfe::schreibeDatei(datei(),
                           "@V1.1\r\n3\t1\t3\t1\tNirgends\t\r\n3\t6\t4\t1\tDrama\t\r\n"
                           "3\t7\t1\t2\tDeutsch\t\r\n3\t8\t1\t1\tDD*\t\r\n3\t14\t3\t2\tx\t\r\n"
                           "3\t4\t3\t2\t1900\t\r\n");
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    FileChooserScript::answer(datei());
    klickeMitWahl(d, "Laden");
    // loading normalises: the first row is "UND", text operators fold, a
    // genre does not pair, a language and an audio format do; the alias and
    // a number keep their operator
    Zeilen erwartet = {{"Titel", "!=", "Nirgends", "UND"}, {"Genre", "=", "Drama", "UND"},
                       {"Sprache", "=", "Deutsch", "UND"}, {"Tonformat", "=", "DD*", "<=>"},
                       {"Alias", ">", "x", "UND"},         {"Jahr", ">", "1900", "UND"}};
    EXPECT_EQ(zeilen(d.getListe(), 4), erwartet);
    d.OnSuchen();  // no hits: no hit list
    EXPECT_EQ(zeilen(d.getListe(), 4), erwartet);
    // a box "<=>" is shown as "UND" after "&Suchen", and kept as entered
    ASSERT_TRUE(suchfelder::waehleCode(d.getObjektFeld(), SK_BOX));
    MessageScript::answer(plat::IDYES);
    d.OnNeu();
    EXPECT_EQ(MessageScript::shown().back().text, "Aktuelle Suche verwerfen?");
    EXPECT_EQ(MessageScript::shown().back().caption, "Neue Suche...");
    EXPECT_TRUE(d.getObjektFeld()->IsEnabled());
    d.OnObjektWechsel();
    gib(d, 2, 1, "999", SK_PAAR);
    gib(d, 1, 2, "x", SK_PAAR);
    EXPECT_EQ(d.getListe()->getText(1, 3), "<=>");
    d.OnSuchen();
    EXPECT_EQ(zeilen(d.getListe(), 4),
              (Zeilen{{"EAN", "=", "999", "UND"}, {"Bezeichnung", "!=", "x", "UND"}}));
    EXPECT_EQ(d.getZeilenKriterium(1)->lVerknuepfung, SK_PAAR);
    // incomplete input adds nothing
    d.getDatenFeld()->SetValue(wxString());
    d.OnHinzufuegen();
    EXPECT_EQ(d.getZeilenAnzahl(), 2u);
    // removing down to the last row: no selection, the object field free again
    d.getListe()->waehle(0);
    d.OnEntfernen();
    EXPECT_EQ(d.getListe()->getSelectionMark(), 0);
    EXPECT_FALSE(d.getObjektFeld()->IsEnabled());
    d.OnEntfernen();
    EXPECT_EQ(d.getZeilenAnzahl(), 0u);
    EXPECT_EQ(d.getListe()->getSelectionMark(), -1);
    EXPECT_TRUE(d.getObjektFeld()->IsEnabled());
    d.OnNeu();  // nothing to discard: no question
    // the buttons reach their commands; "&Beenden" ends the dialog cancelled
    auto klick = [&](int id) {
      wxWindow* b = d.GetDlgItem(id);
      ASSERT_TRUE(b);
      wxCommandEvent e(wxEVT_BUTTON, id);
      e.SetEventObject(b);
      b->GetEventHandler()->ProcessEvent(e);
    };
    d.getDatenFeld()->SetValue(plat::toUi("4711"));
    klick(1006);  // "&Hinzufügen"
    EXPECT_EQ(d.getZeilenAnzahl(), 1u);
    klick(1008);  // "&Entfernen"
    EXPECT_EQ(d.getZeilenAnzahl(), 0u);
    EXPECT_FALSE(d.ended());
    klick(plat::IDCANCEL);
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(d.result(), plat::IDCANCEL);
  });
  befehl(ID_SUCHEN);
}

TEST_F(SucheTest, EditorSelectsByCodeWithFallback) {
  // kind 9 and a byte count: the rows show what the tables know
  testhilfe::schreibeDatei(datei(), "2\t6\t3\t2\t4000\t\r\n2\t1\t3\t2\tDisc\t\r\n");
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    FileChooserScript::answer(datei());
    klickeMitWahl(d, "Laden");
    EXPECT_EQ(zeilen(d.getListe(), 4),
              (Zeilen{{"Bytes (Low)", ">", "4000", "UND"}, {"Bezeichnung", "!=", "Disc", "UND"}}));
    // a code the list does not offer opens on the kind's first criterion
    DialogScript::expect<CDlgSuchEdit>([](CDlgSuchEdit& e) {
      EXPECT_EQ(e.caption(), "Suchkriterien editieren...");
      EXPECT_FALSE(e.getObjektFeld()->IsEnabled());
      EXPECT_EQ(suchfelder::getText(e.getObjektFeld()), "Dvd");
      EXPECT_EQ(suchfelder::getText(e.getKriteriumFeld()), "Bezeichnung");
      EXPECT_EQ(suchfelder::getText(e.getOperatorFeld()), "=");  // ">" not offered
      EXPECT_EQ(plat::fromUi(e.getDatenFeld()->GetValue()), "4000");
      e.window()->Show();
      EXPECT_TRUE(uitest::bildschirmfoto(e.window(), uitest::buildOrdner() + "suchedit.png"));
      e.window()->Hide();
      e.OnOK();
    });
    d.getListe()->waehle(0);
    d.OnAendern();
    EXPECT_EQ(zeilen(d.getListe(), 4)[0],
              (std::vector<std::string>{"Bezeichnung", "=", "4000", "UND"}));
    EXPECT_EQ(d.getZeilenKriterium(0)->lKriterium, 1);
    EXPECT_EQ(d.getZeilenKriterium(0)->lOperator, 1);
    // another criterion resets operator and data; an empty data is taken
    DialogScript::expect<CDlgSuchEdit>([](CDlgSuchEdit& e) {
      EXPECT_EQ(suchfelder::getText(e.getOperatorFeld()), "!=");
      ASSERT_TRUE(suchfelder::waehleCode(e.getKriteriumFeld(), 2));
      e.OnKriteriumWechsel();
      EXPECT_EQ(suchfelder::getText(e.getOperatorFeld()), "=");
      EXPECT_EQ(e.getOperatorFeld()->GetCount(), 6u);
      EXPECT_EQ(plat::fromUi(e.getDatenFeld()->GetValue()), "");
      e.OnOK();
    });
    d.getListe()->waehle(1);
    d.OnAendern();
    EXPECT_EQ(zeilen(d.getListe(), 4)[1], (std::vector<std::string>{"Jahr", "=", "", "UND"}));
    ASSERT_TRUE(d.getZeilenKriterium(1)->pDaten);
    EXPECT_STREQ(d.getZeilenKriterium(1)->pDaten, "");
    // cancelled: unchanged
    DialogScript::expect<CDlgSuchEdit>([](CDlgSuchEdit& e) {
      ASSERT_TRUE(suchfelder::waehleCode(e.getKriteriumFeld(), 5));
      e.OnCancel();
    });
    d.OnAendern();
    EXPECT_EQ(d.getZeilenKriterium(1)->lKriterium, 2);
    // saved, the row without data is a line that loading skips
    FileChooserScript::answer(datei());
    MessageScript::answer(plat::IDYES);  // overwrite
    klickeMitWahl(d, "Speichern");
    EXPECT_EQ(MessageScript::shown().back().text, "Die Datei existiert bereits.\nÜberschreiben?");
    EXPECT_EQ(MessageScript::shown().back().caption, "Warnung");
    FileChooserScript::answer(datei());
    klickeMitWahl(d, "Laden");
    EXPECT_EQ(d.getZeilenAnzahl(), 1u);
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
}

// A kind outside the tables: names empty, no hits, the object field unchanged.
TEST_F(SucheTest, UnknownKindFromAFile) {
  testhilfe::schreibeDatei(datei(), "9\t1\t1\t2\tx\t\r\n");
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    waehleObjekt(d, SK_DVD);
    FileChooserScript::answer(datei());
    klickeMitWahl(d, "Laden");
    EXPECT_EQ(zeilen(d.getListe(), 4), (Zeilen{{"", "=", "x", "UND"}}));
    EXPECT_EQ(suchfelder::getText(d.getObjektFeld()), "Dvd");
    d.OnSuchen();  // no hits, no hit list
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
}

}  // namespace

namespace {

// The hit list's rows, caption and text of print and clipboard: selected
// rows or all, in displayed order; a DVD in no box has an empty "Box".
TEST_F(SucheTest, HitListTextsForPrintAndClipboard) {
  frame->getOptionen2()->flag[OPT2_TREFFER_MARKIEREN] = 1;
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    waehleObjekt(d, SK_DVD);
    gib(d, 2, 4, "2005", SK_UND);
    DialogScript::expect<CDlgTreffer>([&](CDlgTreffer& t) {
      EXPECT_EQ(t.caption(), "Dvds: 3 Treffer");
      CBerichtsListe* l = t.getListe();
      EXPECT_EQ(l->getAuswahl().size(), 3u);  // the option selects every row
      EXPECT_EQ(
          zeilen(l, 2),
          (Zeilen{{"Alpha Disc", "Alpha Box"}, {"Beta Disc", "Beta Box"}, {"Lose Disc", ""}}));
      EXPECT_EQ(t.getText(" <=> "),
                "Alpha Disc <=> Alpha Box <=> Jahr: <2005> \r\n"
                "Beta Disc <=> Beta Box <=> Jahr: <2005> \r\n"
                "Lose Disc <=>  <=> Jahr: <2005> \r\n");
      // sorted by "Box" the empty text comes first; one row selected: only that one
      l->sortiereNachSpalte(1);
      EXPECT_EQ(l->getText(0, 0), "Lose Disc");
      l->waehleKeine();
      EXPECT_EQ(t.getText("\t"),
                "Lose Disc\t\tJahr: <2005> \r\nAlpha Disc\tAlpha Box\tJahr: <2005> \r\n"
                "Beta Disc\tBeta Box\tJahr: <2005> \r\n");
      l->waehle(2);
      EXPECT_EQ(t.getText("\t"), "Beta Disc\tBeta Box\tJahr: <2005> \r\n");
      MessageScript::answer(plat::IDOK);
      t.OnZwischenablage();
      EXPECT_EQ(MessageScript::shown().back().text, "Der Text wurde kopiert.");
      std::string ablage;
      EXPECT_TRUE(plat::getClipboardText(ablage));
      EXPECT_EQ(ablage, "Beta Disc\tBeta Box\tJahr: <2005> \r\n");
      t.OnCancel();  // closed otherwise: nothing is selected in the tree
    });
    d.OnSuchen();
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
  EXPECT_EQ(CDlgTreffer::formatiereTitel(nullptr, 0), "Objekte");
}

}  // namespace

namespace {

// "&Vormerken" enters the selected hits once into each chosen watch list;
// the right-click menu needs exactly one selected row.
TEST_F(SucheTest, HitsOntoWatchListsAndTheRowMenu) {
  Datensatz1 n;
  text(n.cpText, "Kino");
  int32_t kino = datenbank.insertVormerkName(n);
  auto inhalt = [&] {
    std::vector<int32_t> v;
    Datensatz15 b;
    b.Vormerk_Id = kino;
    ListenElement* l = datenbank.getVormerkEintraege(b);
    for (ListenElement* p = l; p; p = p->pNext)
      v.push_back(static_cast<Datensatz15*>(p->pObjekt)->Objekt_Id);
    datenbank.FreeVormerkListe(l);
    std::sort(v.begin(), v.end());
    return v;
  };
  auto waehleKino = [](CDlgVormerkNamen& v) {
    int z = v.getListe()->findeExakt("Kino");
    ASSERT_GE(z, 0);
    v.getListe()->waehleKeine();
    v.getListe()->waehle(z);
    v.OnOK();
  };
  testhilfe::schreibeDatei(dieApp()->getTagDatei(SK_FILM, weg), "Lieblingsfilm\r\n");
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    waehleObjekt(d, SK_FILM);
    gib(d, 1, 1, "*Weg*", SK_UND);
    DialogScript::expect<CDlgTreffer>([&](CDlgTreffer& t) {
      CBerichtsListe* l = t.getListe();
      ASSERT_EQ(zeilen(l, 1), (Zeilen{{"Der Weg"}, {"Dritter Weg"}, {"Loser Weg"}}));
      // nothing selected: the chooser opens, nothing is stored
      DialogScript::expect<CDlgVormerkNamen>(waehleKino);
      t.runCommand(wxIdVon(ergebnismenue::ID_VORMERKEN));
      EXPECT_TRUE(inhalt().empty());
      EXPECT_EQ(t.getAuswahl(), nullptr);
      l->waehle(1);
      l->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      DialogScript::expect<CDlgVormerkNamen>(waehleKino);
      t.OnVormerken();
      EXPECT_EQ(inhalt(), (std::vector<int32_t>{dritter, loser}));
      EXPECT_EQ(t.getAuswahl(), t.getTreffer(2));
      // cancelled: nothing; then the first two, of which one is in the list already
      DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& v) { v.OnCancel(); });
      t.OnVormerken();
      EXPECT_EQ(t.getAuswahl(), t.getTreffer(2));
      l->waehleKeine();
      l->waehle(0);
      l->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      DialogScript::expect<CDlgVormerkNamen>(waehleKino);
      t.OnVormerken();
      EXPECT_EQ(inhalt(), (std::vector<int32_t>{weg, dritter, loser}));
      EXPECT_EQ(t.getAuswahl(), t.getTreffer(1));
      l->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

      // the row menu: not with three rows selected
      t.OnKontextMenue();
      EXPECT_TRUE(plat::PopupScript::shown().empty());
      l->waehleKeine();
      l->waehle(0);
      plat::PopupScript::answer(wxIdVon(CDlgTreffer::ID_TAGS));
      DialogScript::expect<CDlgTags>([](CDlgTags& g) { g.OnCancel(); });
      t.OnKontextMenue();
      ASSERT_EQ(plat::PopupScript::shown().size(), 1u);
      const auto& items = plat::PopupScript::shown()[0];
      ASSERT_EQ(items.size(), 2u);
      EXPECT_EQ(items[0].text, "Tags");
      EXPECT_TRUE(items[0].checked);  // its tag file exists
      EXPECT_EQ(items[1].text, "&Stempeltags...");
      EXPECT_EQ(baumAuswahl(), "Der Weg");
      l->waehleKeine();
      l->waehle(1);
      plat::PopupScript::answer(0);  // dismissed
      t.OnKontextMenue();
      EXPECT_FALSE(plat::PopupScript::shown()[1][0].checked);
      t.OnOK();
    });
    d.OnSuchen();
    EXPECT_EQ(baumAuswahl(), "Dritter Weg");  // the last hit put on a list
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
}

}  // namespace

namespace {

// "XML..." writes the selected hits in displayed order inside one head; a
// hit whose box cannot be found is passed over.
TEST_F(SucheTest, HitListXmlOfSelectedDvds) {
  std::string xml;
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    waehleObjekt(d, SK_DVD);
    gib(d, 2, 1, "2005", SK_UND);
    DialogScript::expect<CDlgTreffer>([&](CDlgTreffer& t) {
      t.getListe()->waehleAlle();
      DialogScript::expect<CDlgInfos>([&](CDlgInfos& i) {
        xml = i.getText();
        i.OnOK();
      });
      t.runCommand(wxIdVon(ergebnismenue::ID_XML));
      t.OnOK();
    });
    d.OnSuchen();
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
  auto zahl = [&](const std::string& s) {
    size_t n = 0;
    for (size_t p = xml.find(s); p != std::string::npos; p = xml.find(s, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(zahl("<?xml"), 1u);
  EXPECT_EQ(zahl("</KAVEX_4>"), 1u);
  EXPECT_EQ(zahl("<Dvd "), 2u);
  EXPECT_LT(xml.find("Alpha Disc"), xml.find("Beta Disc"));
  EXPECT_EQ(xml.find("Lose Disc"), std::string::npos);
  EXPECT_LT(xml.find("</KAVEX_XML>"), xml.find("</KAVEX_4>"));
  EXPECT_GT(xml.find("</KAVEX_XML>"), xml.find("Beta Disc"));
}

}  // namespace
