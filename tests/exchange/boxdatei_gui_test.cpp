// The windows of the box exchange under a display: the dialogs through the
// modal seam, the main window's import of dropped files and its exports.
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <cstring>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/BoxDatei.h"
#include "ui/exchange/CDlgExportArt.h"
#include "ui/exchange/CDlgImportInfo.h"
#include "ui/exchange/CDlgNeuesObjekt.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/KeyState.h"
#include "platform/wx/Ui.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CDlgStatus.h"
#include "ui/main/CLeftView.h"

using plat::DialogScript;
using plat::FileChooserScript;
using plat::MessageScript;

namespace {

// Fixture shared by the dialog and main window tests. boxDatei writes a small import file,
// lasseFallen hands paths to the tree as a drop would, and auswahlText reads back the label of the
// selected entry. The base class supplies frame, tmp() and ordner(); tests that need the main
// window first set frame with uitest::starte().
class BoxFensterTest : public uitest::DateiFensterTest {
 protected:
  void TearDown() override {
    // Reset before the base class tears down, so that a Ctrl state forced by one test cannot make
    // the drops of the next one ask questions.
    plat::setCtrlDownOverride(nullptr);
    DateiFensterTest::TearDown();
  }
  // A box file with one DVD and one film.
  std::string boxDatei(const char* titel, const char* ean) {
    // The tokens go from the outside in: box, DVD, film, end. The file is named after the EAN, so
    // "111" gives 111.box, and a second call with the same EAN in one test would overwrite the
    // first file.
    BoxDateiKoerper k;
    k.zahl(IMP_EXP_BOX, 1);
    k.text(IMP_EXP_BOX_TITEL, titel, 64);
    k.text(IMP_EXP_BOX_EAN, ean, 16);
    k.zahl(IMP_EXP_DVD, 1);
    k.text(IMP_EXP_DVD_TITEL, "Disc", 64);
    k.marker(IMP_EXP_FILM);
    k.text(IMP_EXP_FILM_TITEL, "Film", 64);
    k.text(IMP_EXP_FILM_GENRE, "Krimi", 128);
    k.marker(IMP_EXP_ENDE_TOKEN);
    std::string pfad = tmp() + ean + ".box";
    // Cover type 0 with an empty cover, and neither cover nor body packed.
    testhilfe::schreibeDatei(pfad, baueBoxDatei(BoxDateiKopf(), 0, "", k.bytes(), false, false));
    return pfad;
  }
  void lasseFallen(const std::vector<std::string>& pfade) {
    wxArrayString a;
    for (const std::string& p : pfade) a.Add(wxString::FromUTF8(p));
    frame->getLeftView()->dateienAbgelegt(a);
    // The callers check title, tree and messages as soon as this returns, so the wait sits here
    // instead of in each test.
    uitest::warte(10);
  }
  std::string auswahlText() {
    wxTreeItemId s = frame->getLeftView()->GetSelection();
    // Without a selection the item is invalid and must not be asked for its text; the empty string
    // stands for that case.
    return s.IsOk() ? plat::fromUi(frame->getLeftView()->GetItemText(s)) : std::string();
  }
};

// --- dialogs ------------------------------------------------------------------------------

TEST_F(BoxFensterTest, ExportFormDialog) {
  // The script has to be queued before DoModal, which runs it on the open dialog and returns once
  // the script has ended it.
  DialogScript::expect<CDlgExportArt>([](CDlgExportArt& d) {
    EXPECT_EQ(d.caption(), "Art des Exports");
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgExportArt::IDC_PRIVAT));
    d.CheckDlgButton(CDlgExportArt::IDC_OEFFENTLICH, true);
    d.OnOK();
  });
  CDlgExportArt art;
  // 1 is the private form and 0 the public one. The preset 1 appears as the checked IDC_PRIVAT in
  // the script, and checking IDC_OEFFENTLICH there turns the result into 0.
  art.setArt(1);
  EXPECT_EQ(art.DoModal(), plat::IDOK);
  EXPECT_EQ(art.getArt(), 0);
  // Escape cancels although there is no cancel button.
  DialogScript::expect<CDlgExportArt>([](CDlgExportArt& d) {
    // The key goes through the event handler as a real press would, so the dialog's own key
    // handling is tested and not just OnCancel.
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    d.GetEventHandler()->ProcessEvent(esc);
  });
  CDlgExportArt zwei;
  EXPECT_EQ(zwei.DoModal(), plat::IDCANCEL);
}

TEST_F(BoxFensterTest, ImportInfoDialog) {
  BoxDateiInfo info;
  // A single ampersand in a wx label marks the shortcut letter and is not drawn. The dialog
  // therefore has to double it, and the script expects "&&".
  std::strcpy(info.cpTitel, "Tom & Jerry");
  std::strcpy(info.cpEAN, "123");
  info.anzahlDvds = 2;
  // Month 3, hour 9 and the other small parts must come out with two digits: "24.03.2008, 09:30:15
  // Uhr".
  info.tag = 24, info.monat = 3, info.jahr = 2008, info.stunde = 9, info.minute = 30,
  info.sekunde = 15;
  DialogScript::expect<CDlgImportInfo>([](CDlgImportInfo& d) {
    EXPECT_EQ(d.GetDlgItemText(CDlgImportInfo::IDC_TITEL), "Tom && Jerry");
    EXPECT_EQ(d.GetDlgItemText(CDlgImportInfo::IDC_DVDS), "2");
    EXPECT_EQ(d.GetDlgItemText(CDlgImportInfo::IDC_DATUM), "24.03.2008, 09:30:15 Uhr");
    d.OnOK();
  });
  CDlgImportInfo dlg;
  dlg.setDaten(&info);
  EXPECT_EQ(dlg.DoModal(), plat::IDOK);
}

TEST_F(BoxFensterTest, UnknownObjectDialogModes) {
  // The list element just points at this record, so the record has to outlive the dialogs that are
  // given the element.
  Datensatz1 a;
  a.id = 7;
  std::strcpy(a.cpText, "Thriller");
  ListenElement kandidat;
  kandidat.pObjekt = &a;

  // "Edit", a changed name, "Abbruch" (only leaves the mode), then OK.
  DialogScript::expect<CDlgNeuesObjekt>([](CDlgNeuesObjekt& d) {
    EXPECT_EQ(d.GetDlgItemText(CDlgNeuBasis::IDC_ART), "Sprache / Untertitel");
    EXPECT_EQ(d.GetDlgItemText(CDlgNeuBasis::IDC_BEENDEN), "Beenden");
    auto* name = dynamic_cast<wxTextCtrl*>(d.GetDlgItem(CDlgNeuBasis::IDC_NAME));
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->IsEditable());
    EXPECT_EQ(plat::fromUi(name->GetValue()).size(), 128u);  // cut
    // Edit mode unlocks the name field, renames "Beenden" to "Abbruch" and disables "Nicht".
    d.OnEdit();
    EXPECT_TRUE(name->IsEditable());
    EXPECT_EQ(d.GetDlgItemText(CDlgNeuBasis::IDC_BEENDEN), "Abbruch");
    EXPECT_FALSE(d.GetDlgItem(CDlgNeuBasis::IDC_NICHT)->IsEnabled());
    d.SetDlgItemText(CDlgNeuBasis::IDC_NAME, "Geändert");
    // The same button has two meanings: in Edit mode it goes back to NORMAL and the dialog stays
    // open. The typed name survives this, which is why getName gives "Geändert" below.
    d.OnBeenden();
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(d.getModus(), ImportDialogModus::NORMAL);
    d.OnOK();
  });
  CDlgNeuesObjekt dlg;
  // 200 characters go in, and the name field shows the first 128.
  dlg.setDaten(I_UNTERTITEL, std::string(200, 'n'), &kandidat);
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  // Room for the longest name, 128 characters, and its NUL. getName is not told the size, so a
  // smaller buffer could be overrun.
  char puffer[129];
  dlg.getName(puffer);
  EXPECT_STREQ(puffer, "Geändert");
  EXPECT_FALSE(dlg.getAlleOk());

  // "Auswahl" takes the candidate; "Alle OK" ends with the flag.
  DialogScript::expect<CDlgNeuesObjekt>([](CDlgNeuesObjekt& d) {
    d.OnAuswahl();
    EXPECT_EQ(d.getModus(), ImportDialogModus::AUSWAHL);
    // In AUSWAHL mode OK copies the candidate's name into the field and leaves the dialog open.
    // OnAlleOk is what ends it.
    d.OnOK();
    EXPECT_EQ(d.GetDlgItemText(CDlgNeuBasis::IDC_NAME), "Thriller");
    d.OnAlleOk();
  });
  CDlgNeuesObjekt zwei;
  zwei.setDaten(I_GENRE, "thrille", &kandidat);
  ASSERT_EQ(zwei.DoModal(), plat::IDOK);
  EXPECT_EQ(zwei.getName(), "Thriller");
  // "OK" and "Alle OK" both return IDOK, so a caller can tell them apart by this flag alone.
  EXPECT_TRUE(zwei.getAlleOk());
  EXPECT_EQ(zwei.getArt(), "Genre");

  // Without candidates "Auswahl" does nothing; "Nicht" gives 5; Escape in
  // a mode gives cancel.
  DialogScript::expect<CDlgNeuesObjekt>([](CDlgNeuesObjekt& d) {
    d.OnAuswahl();
    EXPECT_EQ(d.getModus(), ImportDialogModus::NORMAL);
    d.OnNicht();
  });
  CDlgNeuesObjekt drei;
  drei.setDaten(I_GENRE, "X", nullptr);
  EXPECT_EQ(drei.DoModal(), CDlgNeuBasis::IDNICHT);
  DialogScript::expect<CDlgNeuesObjekt>([](CDlgNeuesObjekt& d) {
    // OnCancel ends the whole dialog even in Edit mode, unlike OnBeenden, which would just leave
    // the mode.
    d.OnEdit();
    d.OnCancel();
  });
  CDlgNeuesObjekt vier;
  vier.setDaten(I_GENRE, "X", nullptr);
  EXPECT_EQ(vier.DoModal(), plat::IDCANCEL);
}

TEST_F(BoxFensterTest, UnknownPersonDialog) {
  // Name, first name and instance all differ from the person passed in, so the result shows
  // whether the whole candidate was taken over.
  Datensatz8 kandidat;
  kandidat.id = 3;
  kandidat.Instanz = 2;
  std::strcpy(kandidat.cpName, "Muster");
  std::strcpy(kandidat.cpVorname, "Max");
  ListenElement e;
  e.pObjekt = &kandidat;
  Datensatz8 person;
  std::strcpy(person.cpName, "Mustr");
  person.Instanz = 1;
  // "Auswahl" and OK twice give the candidate.
  DialogScript::expect<CDlgNeuePerson>([](CDlgNeuePerson& d) {
    auto* box = dynamic_cast<wxComboBox*>(d.GetDlgItem(CDlgNeuBasis::IDC_KANDIDATEN));
    ASSERT_TRUE(box);
    // Candidates are listed as "name, first name [instance]"; the instance tells people of the
    // same name apart.
    EXPECT_EQ(plat::fromUi(box->GetString(0)), "Muster, Max [2]");
    d.OnAuswahl();
    // The first OK takes the candidate into the fields, the second one ends the dialog.
    d.OnOK();
    d.OnOK();
  });
  CDlgNeuePerson dlg;
  dlg.setDaten(&person, &e);
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  Datensatz8 aus;
  dlg.getPerson(&aus);
  EXPECT_STREQ(aus.cpName, "Muster");
  EXPECT_STREQ(aus.cpVorname, "Max");
  EXPECT_EQ(aus.Instanz, 2);

  // An instance beyond 16 bits is refused with a message (in the Edit mode
  // and at the end); the dialog stays.
  MessageScript::answer(plat::IDOK);
  // Two refusals are expected in the script below, and an answer for each message has to be queued
  // beforehand.
  MessageScript::answer(plat::IDOK);
  DialogScript::expect<CDlgNeuePerson>([](CDlgNeuePerson& d) {
    d.OnEdit();
    // Cut to 16 bits, 70000 would become 70000 - 65536 = 4464, a valid looking but wrong instance.
    // Hence a refusal and not a silent conversion.
    d.SetDlgItemText(CDlgNeuBasis::IDC_INSTANZ, "70000");
    d.OnOK();
    d.OnOK();
    EXPECT_FALSE(d.ended());
    // The largest value 16 bits can hold is still accepted, and the dialog can be finished
    // normally after the refusals.
    d.SetDlgItemText(CDlgNeuBasis::IDC_INSTANZ, "65535");
    d.OnOK();
  });
  CDlgNeuePerson zwei;
  Datensatz8 p2;
  zwei.setDaten(&p2, nullptr);
  ASSERT_EQ(zwei.DoModal(), plat::IDOK);
  zwei.getPerson(&aus);
  EXPECT_EQ(aus.Instanz, 65535);
  ASSERT_GE(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown().back().text, "Die Instanz muss eine Zahl von 0 bis 65535 sein.");
}

// --- the main window ----------------------------------------------------------------------

TEST_F(BoxFensterTest, DroppedFilesAreImportedAndSelected) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // Dropped against the sorted order, so "Erste" has to be inserted above the box that is already
  // in the tree.
  lasseFallen({boxDatei("Zweite", "222"), boxDatei("Erste", "111")});
  EXPECT_EQ(plat::fromUi(frame->GetTitle()), "Quillor {2 Boxen}");
  EXPECT_EQ(auswahlText(), "Erste");
  // The new box sits before the one that follows it in the sorted list.
  CLeftView* baum = frame->getLeftView();
  wxTreeItemIdValue c;
  wxTreeItemId erstes = baum->GetFirstChild(baum->GetRootItem(), c);
  EXPECT_EQ(plat::fromUi(baum->GetItemText(erstes)), "Erste");
  EXPECT_FALSE(baum->istDropAnhaengig());
  // The log is named after the EAN, not the title: box 111 gives import_111.log.
  EXPECT_TRUE(plat::isFile(dieApp()->getMeldungenPfad() + "import_111.log"));

  // Dropped again: the duplicate message, once per file.
  MessageScript::answer(plat::IDOK);
  // 111.box still lies in tmp() from the first drop, and its box is now in the database.
  lasseFallen({tmp() + "111.box"});
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].caption, "Import-Fehler");
}

TEST_F(BoxFensterTest, CtrlHeldAsksBeforeEachFile) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  plat::setCtrlDownOverride([] { return true; });
  // The question is whether to abort, so "No" means go on. "No" lets A in, then "Yes" before B
  // stops the run, and B and C stay out.
  MessageScript::answer(plat::IDNO);
  MessageScript::answer(plat::IDYES);
  lasseFallen({boxDatei("A", "1"), boxDatei("B", "2"), boxDatei("C", "3")});
  // Three files but two questions, because after the "Yes" nothing more is asked. The counts move
  // from 0 done and 3 left to 1 done and 2 left.
  ASSERT_EQ(MessageScript::shown().size(), 2u);
  EXPECT_EQ(MessageScript::shown()[0].text,
            "Importierte Boxen: 0\nNoch weitere Boxen: 3\nImport wirklich abbrechen?");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Import abbrechen");
  EXPECT_EQ(MessageScript::shown()[1].text,
            "Importierte Boxen: 1\nNoch weitere Boxen: 2\nImport wirklich abbrechen?");
  EXPECT_EQ(plat::fromUi(frame->GetTitle()), "Quillor {1 Box}");
}

TEST_F(BoxFensterTest, ImportCommandAndExportOfTheSelectedBox) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // "Importieren" opens in the program folder when "Export" is not set.
  FileChooserScript::answer(boxDatei("Box A", "4006680012345"));
  frame->OnImportieren();
  ASSERT_EQ(FileChooserScript::requests().size(), 1u);
  EXPECT_EQ(FileChooserScript::requests()[0].title, "Bitte das Import-Verzeichnis auswählen");
  EXPECT_EQ(FileChooserScript::requests()[0].initialPath, ordner() + "*.box");
  EXPECT_EQ(auswahlText(), "Box A");

  // Export: the form is stored even when the folder is not chosen.
  frame->getOptionen()->flag[OPT_PRIVATER_EXPORT] = 0;
  DialogScript::expect<CDlgExportArt>([](CDlgExportArt& d) {
    d.CheckDlgButton(CDlgExportArt::IDC_PRIVAT, true);
    d.OnOK();
  });
  // The form dialog comes before the file chooser, so cancelling here leaves a form that has
  // already been confirmed.
  FileChooserScript::cancel();
  frame->OnExportieren();
  // The flag was set to 0 above, so the 1 can come only from the dialog.
  EXPECT_EQ(frame->getOptionen()->flag[OPT_PRIVATER_EXPORT], 1);
  // The suggested file name is the EAN of the selected box.
  EXPECT_EQ(FileChooserScript::requests().back().initialPath, ordner() + "4006680012345.box");

  std::string ziel = tmp() + "aus/";
  plat::makeFolder(ziel);
  DialogScript::expect<CDlgExportArt>([](CDlgExportArt& d) { d.OnOK(); });
  // Chosen without an extension; the export adds it and writes meine.box.
  FileChooserScript::answer(ziel + "meine");
  frame->OnExportieren();
  std::string datei = testhilfe::leseDatei(ziel + "meine.box");
  // Reading the export back with the codec checks that it is a complete box file, not merely that
  // something was written.
  BoxDatei d;
  ASSERT_TRUE(d.ladeBytes(datei));
  BoxDateiInfo info;
  ASSERT_TRUE(d.getBoxDateiInfo(&info));
  EXPECT_STREQ(info.cpTitel, "Box A");
  std::string export_;
  // What is remembered is the folder with its trailing slash, without the file name. The variable
  // ends in an underscore because export is a C++ keyword.
  plat::Registry::readString("Export", export_);
  EXPECT_EQ(export_, ziel);

  // The file exists now: asked first, "No" keeps it.
  testhilfe::schreibeDatei(ziel + "meine.box", "alt");
  DialogScript::expect<CDlgExportArt>([](CDlgExportArt& d) { d.OnOK(); });
  FileChooserScript::answer(ziel + "meine.box");
  MessageScript::answer(plat::IDNO);
  frame->OnExportieren();
  EXPECT_EQ(MessageScript::shown().back().text,
            "Die Exportdatei existiert bereits.\nÜberschreiben?");
  // The old three bytes are still there, so the "No" came before the file was opened for writing.
  EXPECT_EQ(testhilfe::leseDatei(ziel + "meine.box"), "alt");
}

TEST_F(BoxFensterTest, ExportOfAllBoxesListsTheSkippedOnes) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  lasseFallen({boxDatei("Mit EAN", "77")});
  // A box without EAN, straight into the table.
  TabelleBox t;
  Datensatz12 ohne;
  std::strcpy(ohne.cpText, "Ohne EAN");
  t.insert(ohne);
  std::string ziel = tmp() + "alle/";
  plat::makeFolder(ziel);
  // The scripts follow the course of the export: form, file chooser, progress window, list of
  // skipped boxes.
  DialogScript::expect<CDlgExportArt>([](CDlgExportArt& d) { d.OnOK(); });
  // Of this answer only the folder counts. The box lands in 77.box, named after its EAN, and not
  // in "alle exporte.box".
  FileChooserScript::answer(ziel + "alle exporte.box");
  // Waits for the export to finish instead of closing the progress window early.
  DialogScript::expect<CDlgStatus>([](CDlgStatus& d) { d.warteAufEnde(); });
  DialogScript::expect<CDlgInfos>([](CDlgInfos& d) {
    EXPECT_EQ(d.getTitel(), "Nicht exportierte Boxen");
    // One line per skipped box: the title in quotes, ended by CR LF.
    EXPECT_EQ(d.getText(), "\"Ohne EAN\"\r\n");
    d.OnOK();
  });
  frame->OnAlleExportieren();
  EXPECT_TRUE(plat::isFile(ziel + "77.box"));
}

}  // namespace
