// The stamp-tag manager with its exchange file, the stamp-tag picker and the
// stamp-tag command of the main window.
#include <sys/stat.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/StempelDatei.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgStempel.h"
#include "ui/organise/CDlgStempelTagEdit.h"
#include "ui/organise/CDlgStempelTags.h"

namespace {

// "Import" is pressed by real clicks
const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

// A click on the button of the dialog, whose handler asks the file chooser.
void klickeMitWahl(plat::ModalWindow& d, const std::string& knopf) {
  // The chooser's answer or cancel has to be queued before this call, because the click leads
  // straight into the chooser.
  testhilfe::klickeImSkript(d.window(), knopf, testhilfe::dateiWahlGefragt());
}

// The tests run the stamp-tag dialogs by scripts: an expected dialog is queued with its steps,
// then a command or handler opens it. What counts in the end is read back from the database with
// gespeichert(), not from the dialog. The stamp tags start out empty; tests that need some add
// them with neu().
class StempelTest : public uitest::DateiFensterTest {
 protected:
  // The folders are set and the collection is written before the main window starts, so that its
  // tree has the boxes when the tests look for them.
  void SetUp() override {
    DateiFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 2, .dvds = 3, .filme = 5, .personen = 2, .funktionen = 1});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  // Goes past the dialogs straight into the database. The copy neither checks the length nor adds
  // a terminator, so the text must fit cpText; the longest one used here has 128 bytes.
  int32_t neu(uint8_t typ, const std::string& text) {
    Datensatz11 s;
    s.Typ = typ;
    std::memcpy(s.cpText, text.data(), text.size());
    return datenbank.insertStempelTag(s);
  }
  // Fetches a fresh list each time, turns it into comparable values and gives the list back to the
  // database, so a caller has nothing to free.
  std::vector<StempelSatz> gespeichert() {
    ListenElement* l = datenbank.getStempelTagListe();
    std::vector<StempelSatz> s = stempelSaetze(l);
    datenbank.FreeStempelTagListe(l);
    return s;
  }
  // The edit dialog's step: a text typed as the control gives it (LF) and
  // the checked targets.
  static void tippe(CDlgStempelTagEdit& d, const std::string& text, bool b, bool dv, bool f) {
    d.SetDlgItemText(CDlgStempelTagEdit::IDC_TEXT, text);
    // All three targets are set every time, also to off, so the result does not depend on what the
    // dialog had checked beforehand.
    d.CheckDlgButton(CDlgStempelTagEdit::IDC_BOX, b);
    d.CheckDlgButton(CDlgStempelTagEdit::IDC_DVD, dv);
    d.CheckDlgButton(CDlgStempelTagEdit::IDC_FILM, f);
    d.OnOK();
  }
  // The two columns of a row: the target letters, then the text.
  static std::vector<std::string> zeile(CBerichtsListe* l, int z) {
    return {plat::fromUi(l->GetItemText(z, 0)), plat::fromUi(l->GetItemText(z, 1))};
  }
  wxTreeItemId ersteBox() {
    wxTreeItemIdValue c;
    return frame->getLeftView()->GetFirstChild(frame->getLeftView()->GetRootItem(), c);
  }
};

TEST_F(StempelTest, ManagerCreatesChangesAndDeletes) {
  std::string lang(130, 'x');
  // The script is only stored here and runs when befehl() below opens the manager. Inside it, each
  // edit dialog is likewise queued before the handler that opens it, because OnNeu() and
  // OnAendern() return only after that dialog has closed.
  plat::DialogScript::expect<CDlgStempelTags>([&](CDlgStempelTags& d) {
    EXPECT_EQ(d.caption(), "Stempel-Tags");
    CBerichtsListe* l = d.getListe();
    EXPECT_EQ(l->GetItemCount(), 0);
    plat::DialogScript::expect<CDlgStempelTagEdit>([](CDlgStempelTagEdit& e) {
      EXPECT_EQ(e.caption(), "Stempel Tag");
      e.window()->Show();
      EXPECT_TRUE(uitest::bildschirmfoto(e.window(), uitest::buildOrdner() + "stempeltag.png"));
      e.window()->Hide();
      EXPECT_FALSE(e.IsDlgButtonChecked(CDlgStempelTagEdit::IDC_BOX));
      tippe(e, "zwei\nZeilen", false, true, true);
    });
    d.OnNeu();
    ASSERT_EQ(l->GetItemCount(), 1);
    // The targets show as letters and the typed line break as ^.
    EXPECT_EQ(zeile(l, 0), (std::vector<std::string>{"DF", "zwei^Zeilen"}));
    plat::DialogScript::expect<CDlgStempelTagEdit>(
        [&](CDlgStempelTagEdit& e) { tippe(e, lang, true, false, false); });
    d.OnNeu();
    EXPECT_EQ(zeile(l, 1)[1], lang) << "a new row shows the whole text";
    // the second is changed: the edit dialog gets its flags and text
    l->waehle(1);
    plat::DialogScript::expect<CDlgStempelTagEdit>([&](CDlgStempelTagEdit& e) {
      EXPECT_TRUE(e.IsDlgButtonChecked(CDlgStempelTagEdit::IDC_BOX));
      EXPECT_EQ(e.GetDlgItemText(CDlgStempelTagEdit::IDC_TEXT), lang);
      tippe(e, "neu", true, false, true);
    });
    d.OnAendern();
    EXPECT_EQ(zeile(l, 1), (std::vector<std::string>{"BF", "neu"}));
    d.OnOK();
  });
  befehl(ID_STEMPELTAGS_VERWALTEN);
  // Box counts 1, DVD 2 and film 4, so DF is stored as 2 + 4 = 6 and BF as 1 + 4 = 5. The line
  // break, shown as ^ in the list, is a tab in the database.
  EXPECT_EQ(gespeichert(), (std::vector<StempelSatz>{{6, "zwei\tZeilen"}, {5, "neu"}}));

  // opened again: the preview; the first deleted with the Delete key's command
  neu(0, std::string(128, 'y'));
  plat::DialogScript::expect<CDlgStempelTags>([&](CDlgStempelTags& d) {
    CBerichtsListe* l = d.getListe();
    ASSERT_EQ(l->GetItemCount(), 3);
    // Without targets the first column is empty. A row loaded from the database shows the first 40
    // of its 128 characters and three dots, whereas the freshly entered row above showed all 130.
    EXPECT_EQ(zeile(l, 2), (std::vector<std::string>{"", std::string(40, 'y') + "..."}));
    l->waehle(0);
    d.OnLoeschen();
    EXPECT_EQ(l->GetItemCount(), 2);
    EXPECT_EQ(liste::zaehle(const_cast<ListenElement*>(d.getStempelListe())), 2);
    // Cancel does not undo the deletion: the check after the command finds the first stamp tag
    // gone from the database.
    d.OnCancel();
  });
  befehl(ID_STEMPELTAGS_VERWALTEN);
  EXPECT_EQ(gespeichert(), (std::vector<StempelSatz>{{5, "neu"}, {0, std::string(128, 'y')}}));
}

TEST_F(StempelTest, ManagerExportsAndImports) {
  std::string vorlagen = dieApp()->getVorlagenPfad();
  std::string datei = vorlagen + "Stempeltags.stg";
  // an empty manager exports nothing
  plat::DialogScript::expect<CDlgStempelTags>([&](CDlgStempelTags& d) {
    // No chooser answer is queued for this call; the count of three requests below, for four
    // exports, shows that it never asked.
    d.OnExport();
    plat::DialogScript::expect<CDlgStempelTagEdit>(
        [](CDlgStempelTagEdit& e) { tippe(e, "Neu\nangelegt", false, true, true); });
    d.OnNeu();
    plat::FileChooserScript::answer(datei);
    d.OnExport();
    // over an existing file: asked, and No keeps it
    testhilfe::schreibeDatei(datei, "alt");
    plat::FileChooserScript::answer(datei);
    plat::MessageScript::answer(plat::IDNO);
    d.OnExport();
    EXPECT_EQ(testhilfe::leseDatei(datei), "alt");
    plat::FileChooserScript::answer(datei);
    plat::MessageScript::answer(plat::IDYES);
    d.OnExport();
    d.OnOK();
  });
  befehl(ID_STEMPELTAGS_VERWALTEN);
  // The first export had no rows and asked for no file; the other three each asked once.
  ASSERT_EQ(plat::FileChooserScript::requests().size(), 3u);
  EXPECT_EQ(plat::FileChooserScript::requests()[0].initialPath,
            dieApp()->getProgrammPfad() + "Vorlagen/Stempeltags.stg");
  EXPECT_EQ(plat::FileChooserScript::requests()[0].filter, "stg Datei (*.stg)|*.stg||");
  // Only the two exports over the existing file ask; the one that created it did not.
  ASSERT_EQ(plat::MessageScript::shown().size(), 2u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text, "Die Datei existiert bereits.\nÜberschreiben?");
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Warnung");
  // The version line and the column line come first, then one line per stamp tag: letters, tab,
  // text. The text's own line break is written as a tab as well.
  EXPECT_EQ(testhilfe::leseDatei(datei), "@V1.1\r\n# Typ\tText\t\r\nDF\tNeu\tangelegt\r\n");
  std::string export_;
  ASSERT_TRUE(dieApp()->leseString("Export", export_));
  // The folder of the export is remembered in the settings, without the file name.
  EXPECT_EQ(export_, vorlagen);

  // a wrong version imports nothing; a good file replaces every stamp tag
  neu(1, "bleibt nicht");
  std::string alt = vorlagen + "alt.stg";
  testhilfe::schreibeDatei(alt, "@V1.0\r\nB\tx\r\n");
  std::string gut = vorlagen + "gut.stg";
  // Three rows follow the column line. In "FxB" the x is ignored and F and B give 4 + 1 = 5; the
  // line without a tab becomes a text without targets; the blank line becomes an empty stamp tag.
  testhilfe::schreibeDatei(gut, "@V1.1\r\n# Typ\tText\t\r\nFxB\tFilm und Box\r\nohne Tab\r\n\r\n");
  std::string leer = vorlagen + "leer.stg";
  testhilfe::schreibeDatei(leer, "@V1.1\r\n# Typ\tText\t\r\n");
  // files that are no stamp-tag file, or none at all: each says why and
  // replaces nothing
  std::string bild = vorlagen + "bild.stg";
  // The explicit length keeps the zero bytes, at which the string would otherwise end.
  testhilfe::schreibeDatei(bild, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  std::string nichts = vorlagen + "nichts.stg";
  testhilfe::schreibeDatei(nichts, "");
  std::string fifo = vorlagen + "fifo.stg";
  // Nobody writes to this pipe, so an import that simply opened it for reading would block the
  // test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string ordner = vorlagen + "ordner.stg";
  plat::makeFolder(ordner);
  std::string fehlt = vorlagen + "fehlt.stg";
  // Drops the two overwrite questions, so that the list compared below holds the messages of the
  // imports alone.
  plat::MessageScript::shown().clear();
  std::vector<StempelSatz> vorher = gespeichert();
  plat::DialogScript::expect<CDlgStempelTags>([&](CDlgStempelTags& d) {
    // All refused files go through the same open manager, and the database is compared after each
    // one, so a failure names the file that changed it.
    for (const std::string& datei : {alt, leer, bild, nichts, fifo, ordner, fehlt}) {
      plat::FileChooserScript::answer(datei);
      plat::MessageScript::answer(plat::IDOK);
      klickeMitWahl(d, "Import");
      EXPECT_EQ(gespeichert(), vorher) << datei;
    }
    // A cancelled chooser must stay silent: exactly seven messages are expected below, one for
    // each refused file.
    plat::FileChooserScript::cancel();
    klickeMitWahl(d, "Import");
    plat::FileChooserScript::answer(gut);
    klickeMitWahl(d, "Import");
    EXPECT_EQ(d.getListe()->GetItemCount(), 3);
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "stempeltags.png"));
    d.window()->Hide();
    d.OnOK();
  });
  befehl(ID_STEMPELTAGS_VERWALTEN);
  std::vector<std::pair<std::string, std::string>> meldungen;
  for (const plat::ShownMessage& m : plat::MessageScript::shown())
    meldungen.emplace_back(m.text, m.caption);
  const std::string lesen = "\" kann nicht gelesen werden.\n";
  // What stands before the first line end is taken for the version: "@V1.0" is reported without
  // its @, the picture's first four bytes as they are.
  EXPECT_EQ(meldungen,
            (std::vector<std::pair<std::string, std::string>>{
                {"IST-Version:\tV1.0\rSOLL-Version:\tV1.1", "Versionsfehler"},
                {"Die Datei \"" + leer + "\" enthält keine Stempeltags.", "Import-Fehler"},
                {"IST-Version:\t\x89PNG\rSOLL-Version:\tV1.1", "Versionsfehler"},
                {"Die Datei \"" + nichts + "\" enthält keine Stempeltags.", "Import-Fehler"},
                {"Die Datei \"" + fifo + lesen + "Der Pfad bezeichnet keine gewöhnliche Datei.",
                 "Import-Fehler"},
                {"Die Datei \"" + ordner + lesen + "Der Pfad bezeichnet einen Ordner.",
                 "Import-Fehler"},
                {"Die Datei \"" + fehlt + lesen + "Die Datei oder der Ordner wurde nicht gefunden.",
                 "Import-Fehler"},
            }));
  // Neither the exported stamp tag nor "bleibt nicht" is left: an import replaces the rows and
  // does not add to them.
  EXPECT_EQ(gespeichert(),
            (std::vector<StempelSatz>{{5, "Film und Box"}, {0, "ohne Tab"}, {0, ""}}));
  const plat::FileRequest& r = plat::FileChooserScript::requests().back();
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Bitte das Verzeichnis auswählen");
  EXPECT_EQ(r.initialPath, dieApp()->getProgrammPfad() + "Vorlagen/*.stg");
}

TEST_F(StempelTest, PickerFlagsByLevelAndCheckStates) {
  // All four are stored without targets, so the flags checked below can come only from the level
  // and the check boxes.
  neu(0, "eins");
  neu(0, "zwei");
  neu(0, "drei");
  neu(0, "");
  struct Fall {
    int typ;    // 0: no level
    int haken;  // -1: as preset, else the three boxes' states as bits
    int32_t flags;
  };
  // With -1 the preset follows the level: 1 gives box (1), 3 gives DVD (2), 6 gives film (4).
  // Otherwise the boxes decide: at level 6, box and DVD give 1 + 2 = 3. Without a level the flags
  // stay 0, even with all three boxes checked (7).
  for (Fall f : {Fall{1, -1, 1},
                 {1, 6, 6},
                 {3, -1, 2},
                 {3, 6, 6},
                 {6, -1, 4},
                 {6, 3, 3},
                 {1, 0, 0},
                 {0, -1, 0},
                 {0, 7, 0}}) {
    BaumElement ebene;
    ebene.nTyp = f.typ;
    ListenElement* stempel = datenbank.getStempelTagListe();
    // The entry already there shows that the dialog appends to the texts and does not replace
    // them.
    CStringArray texte{"vorher"};
    CDlgStempel dlg;
    dlg.Init(frame, stempel, f.typ ? &ebene : nullptr, &texte);
    plat::DialogScript::expect<CDlgStempel>([&](CDlgStempel& d) {
      // Level 1 leaves box and film open to choice, level 3 film but not box; at level 6 and
      // without a level both are disabled. The script can still set a disabled box.
      bool aktiv = f.typ == 1 || f.typ == 3;
      EXPECT_EQ(d.GetDlgItem(CDlgStempel::IDC_FUER)->IsEnabled(), aktiv) << f.typ;
      EXPECT_EQ(d.GetDlgItem(CDlgStempel::IDC_BOX)->IsEnabled(), f.typ == 1) << f.typ;
      EXPECT_EQ(d.GetDlgItem(CDlgStempel::IDC_FILM)->IsEnabled(), aktiv) << f.typ;
      if (f.haken >= 0) {
        d.CheckDlgButton(CDlgStempel::IDC_BOX, f.haken & 1);
        d.CheckDlgButton(CDlgStempel::IDC_DVD, f.haken & 2);
        d.CheckDlgButton(CDlgStempel::IDC_FILM, f.haken & 4);
      }
      CBerichtsListe* l = d.getListe();
      ASSERT_EQ(l->GetItemCount(), 4);
      // Selected out of order, 2 before 0, and with the empty row 3; the texts must still come out
      // as "eins", "drei".
      l->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      l->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      l->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(dlg.GetFlags(), f.flags) << f.typ << " " << f.haken;
    // in row order behind what was there; the empty stamp tag gives nothing
    EXPECT_EQ(texte, (CStringArray{"vorher", "eins", "drei"}));
    // Nothing was edited, so the dialog returns the very list it was given; it is freed once,
    // through the dialog's pointer.
    EXPECT_EQ(dlg.getStempelListe(), stempel);
    datenbank.FreeStempelTagListe(dlg.getStempelListe());
  }
}

TEST_F(StempelTest, PickerEditsThroughTheManagerAndHandsBackTheNewList) {
  neu(0, "alt");
  ListenElement* stempel = datenbank.getStempelTagListe();
  CStringArray texte;
  CDlgStempel dlg;
  dlg.Init(frame, stempel, nullptr, &texte);
  plat::DialogScript::expect<CDlgStempel>([&](CDlgStempel& d) {
    // Three dialogs are nested here: the picker opens the manager, and the manager opens the edit
    // dialog. Each script is queued inside the one that leads to it.
    plat::DialogScript::expect<CDlgStempelTags>([](CDlgStempelTags& m) {
      plat::DialogScript::expect<CDlgStempelTagEdit>(
          [](CDlgStempelTagEdit& e) { tippe(e, "neu", false, false, false); });
      m.OnNeu();
      m.OnOK();
    });
    // Sent as a command with the button's id, so the link from the id to the handler is tested
    // too; the second time the handler is called directly.
    EXPECT_TRUE(d.runCommand(wxIdVon(CDlgStempel::ID_BEARBEITEN)));
    EXPECT_EQ(d.getListe()->GetItemCount(), 2);
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "stempel.png"));
    d.window()->Hide();
    // a manager closed without "Fertig" leaves the rows
    plat::DialogScript::expect<CDlgStempelTags>([](CDlgStempelTags& m) { m.OnCancel(); });
    d.OnBearbeiten();
    d.getListe()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    d.OnCancel();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  // Cancelling the picker drops the selection but not the edit made in the manager: the list has
  // the old and the new stamp tag, while no text is handed over.
  EXPECT_EQ(datenbank.zaehleListe(dlg.getStempelListe()), 2);
  EXPECT_TRUE(texte.empty());
  // The list is taken from the dialog and not from stempel, because editing in the manager can put
  // a new list in place of the one passed in.
  datenbank.FreeStempelTagListe(dlg.getStempelListe());
}

TEST_F(StempelTest, WithoutTargetsTheSelectedObjectItselfReceivesTheTexts) {
  neu(0, "Stempel");
  wxTreeItemId box = ersteBox();
  frame->getLeftView()->SelectItem(box);
  uitest::warte();
  // The cast holds because ersteBox() returns a child of the root, which is a box.
  int32_t boxId = static_cast<BoxElement*>(frame->getLeftView()->getBaumElement(box)->pElement)->id;
  plat::DialogScript::expect<CDlgStempel>([](CDlgStempel& d) {
    // At a box the picker starts with the box target checked, so it has to be cleared to leave no
    // target at all.
    d.CheckDlgButton(CDlgStempel::IDC_BOX, false);
    d.getListe()->waehle(0);
    d.OnOK();
  });
  // the command of another menu: the id is still the box's
  befehl(ID_DVD_STEMPELTAGS);
  // Type 1 is the box's tag file, type 2 the DVD's. The DVD menu's command must not create a DVD
  // file under the box's number.
  EXPECT_EQ(testhilfe::leseDatei(dieApp()->getTagDatei(1, boxId)), "Stempel\r\n");
  EXPECT_FALSE(plat::isFile(dieApp()->getTagDatei(2, boxId)));
  // The check mark of the box's tags entry shows that the window has noticed the new file.
  EXPECT_TRUE(frame->GetMenuBar()->IsChecked(wxIdVon(ID_BOX_TAGS)));
}

}  // namespace
