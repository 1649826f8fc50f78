// The watch-list manager in both roles, its name prompt and exchange file,
// the content dialog with its modes and commands, and the main window's
// commands that open them; with screenshots of both dialogs.
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Popup.h"
#include "platform/wx/Ui.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgVormerkListe.h"
#include "ui/organise/CDlgVormerkListeName.h"
#include "ui/organise/CDlgVormerkNamen.h"
#include "ui/exchange/CDlgUebersicht.h"
#include "platform/wx/Shell.h"
#include "ui/main/CLeftView.h"
#include "tests/exchange/HtmlPruefung.h"

using plat::DialogScript;
using plat::MessageScript;

namespace {

// The manager's "Import", "Export" and "Beenden" and the overview's target
// chooser and "Erzeugen" are pressed by real clicks
const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

// A click on the button of the dialog, whose handler asks the file chooser.
void klickeMitWahl(plat::ModalWindow& d, const std::string& knopf) {
  // Goes on once the file chooser has been asked. The chooser's answer must therefore be queued
  // before the dialog runs, as the tests do with FileChooserScript::answer.
  testhilfe::klickeImSkript(d.window(), knopf, testhilfe::dateiWahlGefragt());
}

// The manager over every watch list, run by the dialog script; what it
// hands back is freed.
void verwalteListen() {
  CDlgVormerkNamen dlg;
  dlg.setDaten(nullptr, datenbank.getVormerkNamenListe(), true);
  dlg.DoModal();
  // The list is taken back from the dialog instead of keeping the pointer passed in, because
  // creating, deleting and importing change it while the dialog is open.
  datenbank.FreeVormerkNamenListe(dlg.getListen());
}

// A click on "Beenden": the dialog ends.
void beende(plat::ModalWindow& d) {
  testhilfe::klickeImSkript(d.window(), "Beenden", [&d] { return d.ended(); });
}

using uitest::text;

// The common data: box "Alien" with a DVD that carries the film "Der Weg", box "Brazil" without a
// DVD, a DVD in no box, and three empty watch lists. Dialogs, popups and file choosers are
// answered by scripts queued before the code that opens them.
class VormerkGuiTest : public uitest::FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    plat::PopupScript::install();
    plat::FileChooserScript::install();
    dieApp()->setVerzeichnisse();
    datenbank.erzeugen();
    alien = box("Alien", "4001");
    brazil = box("Brazil", "4002");
    disc = dvd(alien, "Alien Disc");
    lose = dvd(0, "Lose");
    weg = film(disc, "Der Weg");
    // The lists are created in an order that differs from the alphabet: the table gives Kino,
    // Aktuell, Zuhause, the sorted dialog Aktuell, Kino, Zuhause. The expectations below tell from
    // this which of the two orders a function uses.
    kino = liste("Kino");
    aktuell = liste("Aktuell");
    zuhause = liste("Zuhause");
  }
  // The scripts are checked before they are uninstalled: a popup error or a file chooser answer
  // that nobody asked for fails the test, even if its own expectations held.
  void TearDown() override {
    EXPECT_TRUE(plat::PopupScript::errors().empty());
    EXPECT_EQ(plat::FileChooserScript::unanswered(), 0u);
    plat::FileChooserScript::uninstall();
    plat::PopupScript::uninstall();
    FensterTest::TearDown();
  }
  // Inserting only yields the id; title and EAN are written by the update that follows. The EAN
  // has to differ between boxes, since the exchange file names an object by the EAN of its box.
  int32_t box(const std::string& titel, const std::string& ean) {
    Datensatz12 s;
    s.id = datenbank.insertBox();
    text(s.cpText, titel);
    text(s.cpEAN, ean);
    EXPECT_TRUE(datenbank.updateBox(s));
    return s.id;
  }
  int32_t dvd(int32_t boxId, const std::string& titel) {
    Datensatz9 s;
    s.id = datenbank.insertDvd();
    text(s.cpText, titel);
    EXPECT_TRUE(datenbank.updateDvd(s));
    // With box id 0 the DVD is linked to no box. The content dialog then shows "@@@" in its box
    // column.
    if (boxId > 0) datenbank.insertDvdBox(boxId, s.id, 1);
    return s.id;
  }
  // The title is not part of the film record: it is a row of its own, added as main title once the
  // film has its id.
  int32_t film(int32_t dvdId, const std::string& titel) {
    Datensatz5 s;
    s.id = datenbank.insertFilm();
    EXPECT_TRUE(datenbank.updateFilm(s));
    datenbank.insertDvdFilm(dvdId, s.id, 1);
    datenbank.insertTitel(s.id, TITEL_HAUPT, 1, titel.c_str());
    return s.id;
  }
  int32_t liste(const std::string& name) {
    Datensatz1 s;
    text(s.cpText, name);
    return datenbank.insertVormerkName(s);
  }
  // Pos is not set here. Entries stored one after the other read back in the order of the calls,
  // which the expected contents below rely on.
  int32_t eintrag(int32_t l, int art, int32_t id) {
    Datensatz15 s;
    s.Vormerk_Id = l;
    s.Objekt_Typ = art;
    s.Objekt_Id = id;
    return datenbank.speichereVormerkEintrag(s);
  }
  // (kind, object) of a list in position order.
  std::vector<std::pair<int, int32_t>> inhalt(int32_t l) {
    Datensatz15 b;
    b.Vormerk_Id = l;
    // Sorting relinks the list, so its new head is what is walked and freed.
    ListenElement* e = CApplikation::sortUrObjektListe(datenbank.getVormerkEintraege(b));
    std::vector<std::pair<int, int32_t>> r;
    for (ListenElement* p = e; p; p = p->pNext) {
      auto* s = static_cast<Datensatz15*>(p->pObjekt);
      r.emplace_back(s->Objekt_Typ, s->Objekt_Id);
    }
    datenbank.FreeVormerkListe(e);
    return r;
  }
  // Reads the names from the database in table order. It shows what was really stored, independent
  // of the rows or the list an open dialog holds.
  std::vector<std::string> namen() {
    std::vector<std::string> r;
    ListenElement* l = datenbank.getVormerkNamenListe();
    for (ListenElement* p = l; p; p = p->pNext) r.push_back(static_cast<Datensatz1*>(p->pObjekt)->cpText);
    datenbank.FreeVormerkNamenListe(l);
    return r;
  }
  static std::vector<std::string> spalte(CBerichtsListe* l, int s) {
    std::vector<std::string> t;
    for (int i = 0; i < l->GetItemCount(); ++i) t.push_back(l->getText(i, s));
    return t;
  }
  // Replaces the selection instead of adding to it and sets the selection mark to the first row
  // named. With no rows the selection is only cleared and the mark stays where it was.
  static void waehle(CBerichtsListe* l, std::initializer_list<int> zeilen) {
    l->waehleKeine();
    for (int z : zeilen) l->SetItemState(z, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (zeilen.size()) l->setSelectionMark(*zeilen.begin());
  }
  // The chosen lists' ids after the names dialog closed.
  static std::vector<int32_t> gewaehlt(ListenElement* l) {
    // The dialog hands back its whole list and marks the chosen elements with nStatus 1, so the
    // ids come out in list order and not in the order of the rows on screen.
    std::vector<int32_t> r;
    for (ListenElement* p = l; p; p = p->pNext)
      if (p->nStatus == 1) r.push_back(p->pObjekt->id);
    return r;
  }
  // The entries of the lists, run after run, as the main window collects them.
  static ListenElement* eintraege(std::initializer_list<int32_t> listen) {
    ListenElement* alle = nullptr;
    for (int32_t l : listen) {
      Datensatz15 b;
      b.Vormerk_Id = l;
      // A list without entries gives null and is skipped. If this holds for all of them the result
      // is null too.
      if (ListenElement* e = datenbank.getVormerkEintraege(b)) datenbank.addListenElement(e, &alle);
    }
    return alle;
  }
  int32_t alien = 0, brazil = 0, disc = 0, lose = 0, weg = 0, kino = 0, aktuell = 0, zuhause = 0;
};

// Asks the menu bar, while knopf asks the push button of the same id. A command that has both must
// be enabled or greyed in both places.
bool aktiv(CDlgVormerkNamen& d, int id) { return d.GetMenuBar()->IsEnabled(id); }
bool knopf(CDlgVormerkNamen& d, int id) { return d.GetDlgItem(id)->IsEnabled(); }

// Runs the dialog once as manager and once as chooser. The two differ in the set operations, which
// only the manager offers, and in how the script closes the dialog.
TEST_F(VormerkGuiTest, ManagerEnablesItsCommandsBySelectionAndRole) {
  for (bool verwalten : {true, false}) {
    DialogScript::expect<CDlgVormerkNamen>([verwalten](CDlgVormerkNamen& d) {
      EXPECT_EQ(plat::fromUi(d.GetTitle()), "Vormerklisten");
      EXPECT_EQ(d.GetMinSize(), wxSize(600, 360));
      CBerichtsListe* l = d.getListe();
      // sorted by name; the first row selected
      EXPECT_EQ(spalte(l, 0), (std::vector<std::string>{"Aktuell", "Kino", "Zuhause"}));
      EXPECT_EQ(l->getAuswahl(), std::vector<int>{0});
      // The rule as a table. Without a selection, only the commands that need no list stay
      // enabled. Renaming and the complement need exactly one row, union and intersection are
      // tried with two, and deleting and exporting work with one or more. The set operations also
      // depend on the role.
      struct Fall {
        std::initializer_list<int> zeilen;
        bool auswahl, aendern, loeschen, exp, vereinigen, komplement;
      } faelle[] = {{{}, false, false, false, false, false, false},
                    {{1}, true, true, true, true, false, verwalten},
                    {{0, 2}, true, false, true, true, verwalten, false}};
      for (const Fall& f : faelle) {
        waehle(l, f.zeilen);
        d.pruefeAuswahl();
        // The three cases have 0, 1 and 2 rows, so the row count in a failure message names the
        // case.
        SCOPED_TRACE(f.zeilen.size());
        EXPECT_EQ(knopf(d, plat::IDOK), f.auswahl);
        EXPECT_TRUE(knopf(d, CDlgVormerkNamen::ID_NEU) && aktiv(d, CDlgVormerkNamen::ID_NEU));
        EXPECT_EQ(knopf(d, CDlgVormerkNamen::ID_AENDERN), f.aendern);
        EXPECT_EQ(aktiv(d, CDlgVormerkNamen::ID_AENDERN), f.aendern);
        EXPECT_EQ(aktiv(d, CDlgVormerkNamen::ID_LOESCHEN), f.loeschen);
        EXPECT_TRUE(aktiv(d, CDlgVormerkNamen::ID_IMPORT));
        EXPECT_EQ(aktiv(d, CDlgVormerkNamen::ID_EXPORT), f.exp);
        EXPECT_EQ(aktiv(d, CDlgVormerkNamen::ID_VEREINIGEN), f.vereinigen);
        EXPECT_EQ(aktiv(d, CDlgVormerkNamen::ID_SCHNEIDEN), f.vereinigen);
        EXPECT_EQ(aktiv(d, CDlgVormerkNamen::ID_KOMPLEMENT), f.komplement);
        EXPECT_TRUE(knopf(d, plat::IDCANCEL));
      }
      // The context menu: the same items and rules.
      waehle(l, {0, 1});
      plat::PopupScript::answer(CDlgVormerkNamen::ID_KOMPLEMENT);  // grey: nothing happens
      d.OnKontextMenue();
      ASSERT_EQ(plat::PopupScript::shown().size(), 1u);
      std::vector<std::string> texte;
      for (const plat::PopupItem& i : plat::PopupScript::shown()[0]) texte.push_back(i.text);
      EXPECT_EQ(texte, (std::vector<std::string>{"&Neu", "Än&dern", "&Löschen", "", "&Import",
                                                 "&Export", "", "&Vereinigen", "&Schneiden",
                                                 "&Komplement"}));
      // Index 7 is "&Vereinigen", as separators count as items. Two rows are selected, so the role
      // alone decides here.
      EXPECT_EQ(plat::PopupScript::shown()[0][7].enabled, verwalten);
      // Emptied so that the menu opened next, and the second round of the loop, don't disturb the
      // count of one checked above.
      plat::PopupScript::shown().clear();
      EXPECT_FALSE(d.ended());
      // A set operation of the manager closes with its mode.
      if (verwalten) plat::PopupScript::answer(CDlgVormerkNamen::ID_SCHNEIDEN);
      if (verwalten) d.OnKontextMenue();
      if (!verwalten) beende(d);
    });
    CDlgVormerkNamen dlg;
    dlg.setDaten(nullptr, datenbank.getVormerkNamenListe(), verwalten);
    int r = dlg.DoModal();
    ListenElement* l = dlg.getListen();
    if (verwalten) {
      EXPECT_EQ(r, plat::IDOK);
      EXPECT_EQ(dlg.getModus(), CDlgVormerkNamen::MODUS_SCHNITT);
      // Rows 0 and 1 on screen are Aktuell and Kino, yet the ids come back as Kino, Aktuell: the
      // dialog sorts its rows, while the list handed back keeps the table order.
      EXPECT_EQ(gewaehlt(l), (std::vector<int32_t>{kino, aktuell}));
    } else {
      EXPECT_EQ(r, plat::IDCANCEL);
      EXPECT_EQ(dlg.getModus(), CDlgVormerkNamen::MODUS_ZEIGEN);
    }
    datenbank.FreeVormerkNamenListe(l);
    plat::PopupScript::shown().clear();
  }
}

// The entries in Kino and Zuhause are there to show that deleting a list also deletes what it
// holds. Aktuell has none, so the entry table must be empty at the end.
TEST_F(VormerkGuiTest, NewRenameAndDeleteWriteAtOnce) {
  eintrag(kino, ART_BOX, alien);
  eintrag(zuhause, ART_FILM, weg);
  eintrag(kino, ART_DVD, disc);
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    CBerichtsListe* l = d.getListe();
    // These three calls use up the first three name prompts queued below, in that order. Only the
    // last adds a row: a cancelled prompt and an empty name create nothing, whereas a name of
    // spaces is accepted.
    d.befehl(CDlgVormerkNamen::ID_NEU);  // "Neu", cancelled
    d.befehl(CDlgVormerkNamen::ID_NEU);  // "Neu" with an empty name
    d.befehl(CDlgVormerkNamen::ID_NEU);  // "Neu" with a name of spaces
    EXPECT_EQ(l->GetItemCount(), 4);
    EXPECT_EQ(l->getText(3, 0), "  ");
    // The new row is appended behind the sorted ones and becomes the selection; it is not sorted
    // in.
    EXPECT_EQ(l->getAuswahl(), std::vector<int>{3});
    EXPECT_FALSE(d.ended());  // not the chooser
    waehle(l, {1});  // "Kino"
    d.befehl(CDlgVormerkNamen::ID_AENDERN);
    EXPECT_EQ(l->getText(1, 0), "Kinoabend");
    waehle(l, {1, 2});  // "Kinoabend", "Zuhause": no question
    wxListEvent taste(wxEVT_LIST_KEY_DOWN, l->GetId());
    // The Delete key is sent to the list as an event, so the key handler is tested and not only
    // the menu command. Both selected lists go without a question, which the empty message list at
    // the end confirms.
    taste.SetKeyCode(WXK_DELETE);
    l->GetEventHandler()->ProcessEvent(taste);
    EXPECT_EQ(spalte(l, 0), (std::vector<std::string>{"Aktuell", "  "}));
    beende(d);
  });
  DialogScript::expect<CDlgVormerkListeName>([](CDlgVormerkListeName& d) {
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Name der Vormerkliste");
    // A name is entered before cancelling; if the prompt stored it in spite of that, a fifth row
    // would appear.
    d.SetDlgItemText(CDlgVormerkListeName::IDC_NAME, "Neu");
    d.OnCancel();
  });
  DialogScript::expect<CDlgVormerkListeName>([](CDlgVormerkListeName& d) { d.OnOK(); });
  DialogScript::expect<CDlgVormerkListeName>([](CDlgVormerkListeName& d) {
    d.SetDlgItemText(CDlgVormerkListeName::IDC_NAME, "  ");
    d.OnOK();
  });
  DialogScript::expect<CDlgVormerkListeName>([](CDlgVormerkListeName& d) {
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Neuer Name der Vormerkliste");
    EXPECT_EQ(d.GetDlgItemText(CDlgVormerkListeName::IDC_NAME), "Kino");
    d.SetDlgItemText(CDlgVormerkListeName::IDC_NAME, "Kinoabend");
    d.OnOK();
  });
  CDlgVormerkNamen dlg;
  dlg.setDaten(nullptr, datenbank.getVormerkNamenListe(), true);
  // The dialog ends with IDCANCEL, and still the new, renamed and deleted lists stand as they are:
  // closing does not take back what was written.
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  ListenElement* l = dlg.getListen();
  std::vector<std::string> imDialog;
  for (ListenElement* p = l; p; p = p->pNext) imDialog.push_back(static_cast<Datensatz1*>(p->pObjekt)->cpText);
  datenbank.FreeVormerkNamenListe(l);
  EXPECT_EQ(imDialog, (std::vector<std::string>{"Aktuell", "  "}));
  EXPECT_EQ(namen(), (std::vector<std::string>{"Aktuell", "  "}));
  // The table of entries is read across all lists, so entries left behind by a deleted list would
  // turn up here.
  ListenElement* rest = datenbank.getAlleVormerkEintraege();
  EXPECT_EQ(rest, nullptr);
  datenbank.FreeVormerkListe(rest);
  EXPECT_TRUE(MessageScript::shown().empty());
}

// Kino already holds the box, so from the box and the film only the film is added there, while the
// empty Aktuell receives both.
TEST_F(VormerkGuiTest, ChooserPutsObjectsOnceIntoTheChosenAndTheNewList) {
  eintrag(kino, ART_BOX, alien);
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    waehle(d.getListe(), {0, 1});  // "Aktuell", "Kino"
    d.OnOK();
  });
  EXPECT_TRUE(CDlgVormerkNamen::vormerken(nullptr, {{ART_BOX, alien}, {ART_FILM, weg}}));
  EXPECT_EQ(inhalt(kino), (std::vector<std::pair<int, int32_t>>{{ART_BOX, alien}, {ART_FILM, weg}}));
  EXPECT_EQ(inhalt(aktuell), (std::vector<std::pair<int, int32_t>>{{ART_BOX, alien}, {ART_FILM, weg}}));
  // "Neu" in the chooser closes it with only the new list chosen.
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    // All three lists are selected before "Neu". The counts below stay at 2 for Kino and 0 for
    // Zuhause, so the earlier selection has been dropped in favour of the new list.
    waehle(d.getListe(), {0, 1, 2});
    d.OnNeu();
    EXPECT_TRUE(d.ended());
  });
  DialogScript::expect<CDlgVormerkListeName>([](CDlgVormerkListeName& d) {
    d.SetDlgItemText(CDlgVormerkListeName::IDC_NAME, "Neu");
    d.OnOK();
  });
  EXPECT_TRUE(CDlgVormerkNamen::vormerken(nullptr, {{ART_DVD, disc}}));
  EXPECT_EQ(namen().back(), "Neu");
  EXPECT_EQ(inhalt(kino).size(), 2u);
  EXPECT_EQ(inhalt(zuhause).size(), 0u);
  // cancelled: nothing stored
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) { beende(d); });
  EXPECT_FALSE(CDlgVormerkNamen::vormerken(nullptr, {{ART_DVD, lose}}));
}

// Three forms of one name are involved: the list name itself, the proposed path, where quotes and
// angle brackets become "_" but "&" stays, and the file's text.
TEST_F(VormerkGuiTest, ExportProposesANameTheChooserTakesForAListNameOutsideAscii) {
  int32_t spass = liste("Kino \"Spaß\" & <Tipp> – €");
  eintrag(spass, ART_BOX, brazil);
  std::string vorlagen = dieApp()->getVorlagenPfad();
  plat::FileChooserScript::answer(tmp() + "Kino Spa\xC3\x9F.vml");  // as GTK gives it
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    std::vector<std::string> namen = spalte(d.getListe(), 0);
    // The row is looked up by its name, so the test doesn't depend on where the sorting puts it.
    auto it = std::find(namen.begin(), namen.end(), std::string("Kino \"Spaß\" & <Tipp> – €"));
    ASSERT_NE(it, namen.end());
    waehle(d.getListe(), {int(it - namen.begin())});
    klickeMitWahl(d, "Export");
    beende(d);
  });
  verwalteListen();
  auto& fragen = plat::FileChooserScript::requests();
  ASSERT_EQ(fragen.size(), 1u);
  // the proposal in UTF-8, the file system's (and the chooser's) names
  EXPECT_EQ(fragen[0].initialPath,
            vorlagen + "Kino _Spa\xC3\x9F_ & _Tipp_ \xE2\x80\x93 \xE2\x82\xAC.vml");
  // wxString comes out empty when the bytes can't be converted with the file name encoding, so
  // this catches a proposal that is not valid for the chooser.
  EXPECT_FALSE(wxString(fragen[0].initialPath.c_str(), *wxConvFileName).empty());
  std::string datei = testhilfe::leseDatei(tmp() + "Kino Spa\xC3\x9F.vml");
  // Inside the file the name keeps its quotes and brackets and is written in Windows-1252: ß is
  // DF, the dash 96 and the euro sign 80, one byte each.
  EXPECT_NE(datei.find("N=Kino \"Spa\xDF\" & <Tipp> \x96 \x80\r\n"), std::string::npos) << datei;
}

TEST_F(VormerkGuiTest, ExportProposesTheListNameAndImportReportsItsFailures) {
  // The slash in the name would split the path into a folder and a file, so the proposal must turn
  // it into "a_b.vml".
  int32_t schraeg = liste("a/b");
  eintrag(schraeg, ART_BOX, brazil);
  eintrag(schraeg, ART_FILM, weg);
  std::string vorlagen = dieApp()->getVorlagenPfad();
  // Both exports aim at the same file: "aus" is completed to "aus.vml", which then exists when the
  // second export names it in full. That is what triggers the question answered with no.
  plat::FileChooserScript::answer(tmp() + "aus");  // the extension is added
  plat::FileChooserScript::answer(tmp() + "aus.vml");
  MessageScript::answer(plat::IDNO);  // exists: not overwritten
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    waehle(d.getListe(), {3});  // "a/b", after the capitals
    klickeMitWahl(d, "Export");
    klickeMitWahl(d, "Export");
    beende(d);
  });
  verwalteListen();
  // This is a reference to the script's own record, so the import's request further down appears
  // in it as the third element.
  auto& fragen = plat::FileChooserScript::requests();
  ASSERT_EQ(fragen.size(), 2u);
  EXPECT_EQ(fragen[0].initialPath, vorlagen + "a_b.vml");
  EXPECT_TRUE(fragen[0].save);
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Die Datei existiert bereits.\nÜberschreiben?");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Warnung");
  std::string exportOrdner;
  // The export remembers the chosen file's folder, not the file, under this key.
  EXPECT_TRUE(plat::Registry::readString("Export", exportOrdner));
  EXPECT_EQ(exportOrdner, tmp());
  std::string datei = testhilfe::leseDatei(tmp() + "aus.vml");
  // Each entry is a line of kind, box EAN and title. The film has no EAN of its own and is written
  // with 4001, that of the box its DVD lies in.
  EXPECT_EQ(datei, "@V1.1\r\n# N=<Bezeichner>\r\n# <Typ>\t<Box-EAN>\t<Titel>\r\nN=a/b\r\n"
                   "1\t4002\tBrazil\r\n3\t4001\tDer Weg\r\n");

  // Import: one entry is unknown, then the version is wrong.
  plat::writeText(tmp() + "ein.vml", "N=Neu\n1\t4002\tBrazil\n1\t9\tFremd\n@V2.0\nN=Nie\n");
  plat::FileChooserScript::answer(tmp() + "ein.vml");
  // Two messages are expected: the version error, then the note about the entry that could not be
  // matched. They are the second and third shown in this test, after the overwrite question.
  MessageScript::answer(plat::IDOK);
  MessageScript::answer(plat::IDOK);
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    klickeMitWahl(d, "Import");
    // refilled in table order
    EXPECT_EQ(spalte(d.getListe(), 0),
              (std::vector<std::string>{"Kino", "Aktuell", "Zuhause", "a/b", "Neu"}));
    beende(d);
  });
  verwalteListen();
  EXPECT_EQ(fragen[2].title, "Bitte das Verzeichnis auswählen");
  EXPECT_EQ(fragen[2].filter, "vml Datei (*.vml)|*.vml||");
  ASSERT_EQ(MessageScript::shown().size(), 3u);
  EXPECT_EQ(MessageScript::shown()[1].caption, "Versionsfehler");
  EXPECT_EQ(MessageScript::shown()[1].text, "IST-Version:\tV2.0\n\rSOLL-Version:\tV1.1");
  EXPECT_EQ(MessageScript::shown()[2].caption, "Hinweis...");
  EXPECT_EQ(MessageScript::shown()[2].style, plat::MB_OK | plat::MB_ICONWARNING);
  EXPECT_NE(testhilfe::leseDatei(ordner() + "Meldungen/vormerklisten_import_error.log").find("Titel<Fremd>"),
            std::string::npos);
}

// A file that holds no list, or that is no file that can be read (or is
// larger than a list file may be), says so and changes nothing; a FIFO is
// refused without waiting for a writer.
TEST_F(VormerkGuiTest, ImportOfNothingOrOfNoFileSaysWhy) {
  // Two groups of files: the empty one and the one with only a header can be read but hold no
  // list, while the other four can't be read at all, each for a reason of its own.
  const std::string leer = tmp() + "leer.vml", kopf = tmp() + "kopf.vml",
                    fifo = tmp() + "fifo.vml", ordner_ = tmp() + "ordner.vml",
                    fehlt = tmp() + "fehlt.vml", gross = tmp() + "gross.vml";
  testhilfe::schreibeDatei(leer, "");
  // a list above the limit of a list file: not read, though it holds a list
  testhilfe::schreibeDatei(gross, "@V1.1\r\nN=Gross\r\n#" + std::string(plat::kLimitList, 'x'));
  // The "N=" in this header stands in a comment line and must not be taken for the name of a list.
  plat::writeText(kopf, "@V1.1\n# N=<Bezeichner>\n# <Typ>\t<Box-EAN>\t<Titel>\n");
  // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing does
  // so here, so an import that opened it plainly would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  plat::makeFolder(ordner_);
  const std::vector<std::string> dateien = {leer, kopf, fifo, ordner_, fehlt, gross};
  // Each file takes one answer from the chooser and one for its error message; the loop in the
  // dialog uses them up in the same order.
  for (const std::string& d : dateien) {
    plat::FileChooserScript::answer(d);
    MessageScript::answer(plat::IDOK);
  }
  // The lists are counted beforehand, so the row count after six failed imports shows that none of
  // them added or removed anything.
  ListenElement* vorher = datenbank.getVormerkNamenListe();
  size_t anzahl = 0;
  for (ListenElement* p = vorher; p; p = p->pNext) ++anzahl;
  datenbank.FreeVormerkNamenListe(vorher);
  DialogScript::expect<CDlgVormerkNamen>([&](CDlgVormerkNamen& d) {
    for (size_t i = 0; i < dateien.size(); ++i) klickeMitWahl(d, "Import");
    EXPECT_EQ(d.getListe()->GetItemCount(), int(anzahl));
    beende(d);
  });
  verwalteListen();
  std::vector<std::string> texte;
  for (const plat::ShownMessage& m : MessageScript::shown()) {
    texte.push_back(m.text);
    EXPECT_EQ(m.caption, "Import-Fehler");
  }
  const std::string lesen = "\" kann nicht gelesen werden.\n";
  EXPECT_EQ(texte, (std::vector<std::string>{
                       "Die Datei \"" + leer + "\" enthält keine Vormerkliste.",
                       "Die Datei \"" + kopf + "\" enthält keine Vormerkliste.",
                       "Die Datei \"" + fifo + lesen + "Der Pfad bezeichnet keine gewöhnliche Datei.",
                       "Die Datei \"" + ordner_ + lesen + "Der Pfad bezeichnet einen Ordner.",
                       "Die Datei \"" + fehlt + lesen +
                           "Die Datei oder der Ordner wurde nicht gefunden.",
                       "Die Datei \"" + gross + lesen + "Die Datei ist zu groß.",
                   }));
}

using Zeilen = std::vector<std::vector<std::string>>;
// The four columns are the list's name (or the set operation's), the kind, the box title and the
// object's own title.
Zeilen zeilen(CBerichtsListe* l) {
  Zeilen z;
  for (int i = 0; i < l->GetItemCount(); ++i)
    z.push_back({l->getText(i, 0), l->getText(i, 1), l->getText(i, 2), l->getText(i, 3)});
  return z;
}

// The film is in all three lists, the box in Kino and Zuhause, the disc only in Kino and the loose
// DVD only in Aktuell. So the union of the seven entries has four rows, the intersection one, and
// Kino without Zuhause one.
class VormerkInhaltTest : public VormerkGuiTest {
 protected:
  void SetUp() override {
    VormerkGuiTest::SetUp();
    eintrag(kino, ART_BOX, alien);
    eintrag(kino, ART_FILM, weg);
    eintrag(kino, ART_DVD, disc);
    eintrag(aktuell, ART_FILM, weg);
    eintrag(aktuell, ART_DVD, lose);
    eintrag(zuhause, ART_FILM, weg);
    eintrag(zuhause, ART_BOX, alien);
  }
  // Runs the content dialog over the lists in the mode; the step sees it.
  // innen queues the dialogs the content dialog opens.
  void zeige(std::initializer_list<int32_t> listen, int modus,
             std::function<void(CDlgVormerkListe&)> schritt, std::function<void()> innen = {}) {
    // Everything is queued before DoModal, since the scripts must be waiting when the dialogs
    // open. Mode 1 shows the entries as they are, 2 is the union, 3 the intersection and 4 the
    // complement, which opens a names dialog for the second list before schritt sees the rows.
    DialogScript::expect<CDlgVormerkListe>(schritt);
    if (innen) innen();
    CDlgVormerkListe dlg;
    dlg.setDaten(nullptr, eintraege(listen), modus);
    dlg.DoModal();
    datenbank.FreeVormerkListe(dlg.getEintraege());
  }
  using Inhalt = std::vector<std::pair<int, int32_t>>;
};

TEST_F(VormerkInhaltTest, ShowOrdersByPositionAcrossListsAndOkRenumbers) {
  zeige({kino, aktuell}, 1, [&](CDlgVormerkListe& d) {
    EXPECT_EQ(d.GetMinSize(), wxSize(538, 360));
    CBerichtsListe* l = d.getListe();
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Inhalt der Vormerkliste(n) [5 Elemente]");
    Zeilen z = zeilen(l);
    ASSERT_EQ(z.size(), 5u);
    // Equal positions of different lists stand in no defined order.
    std::sort(z.begin(), z.begin() + 2);
    std::sort(z.begin() + 2, z.begin() + 4);
    EXPECT_EQ(z, (Zeilen{{"Aktuell", "Film", "Alien", "Der Weg"},
                         {"Kino", "Box", "Alien", "Alien"},
                         {"Aktuell", "Dvd", "@@@", "Lose"},
                         {"Kino", "Film", "Alien", "Der Weg"},
                         {"Kino", "Dvd", "Alien", "Alien Disc"}}));
    // The last row up twice; "Runter" on the last row, "Hoch" on the first
    // and either with two rows selected do nothing.
    waehle(l, {4});
    // Two steps up take the disc from row 4 to row 2, and the selection goes along with it, which
    // is why the second command needs no new selection.
    d.befehl(CDlgVormerkListe::ID_HOCH);
    d.befehl(CDlgVormerkListe::ID_HOCH);
    EXPECT_EQ(l->getText(2, 3), "Alien Disc");
    EXPECT_EQ(l->getAuswahl(), std::vector<int>{2});
    Zeilen vorher = zeilen(l);
    waehle(l, {4});
    d.befehl(CDlgVormerkListe::ID_RUNTER);
    waehle(l, {0});
    d.befehl(CDlgVormerkListe::ID_HOCH);
    waehle(l, {1, 2});
    d.befehl(CDlgVormerkListe::ID_RUNTER);
    d.befehl(CDlgVormerkListe::ID_HOCH);
    EXPECT_EQ(zeilen(l), vorher);
    d.OnOK();
  });
  // The disc now stands before the film of its own list as well, so Kino reads box, disc, film
  // once OK has stored the order.
  Inhalt k = inhalt(kino);
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[1], (std::pair<int, int32_t>{ART_DVD, disc}));
  std::vector<int> pos;
  Datensatz15 b;
  b.Vormerk_Id = kino;
  ListenElement* e = datenbank.getVormerkEintraege(b);
  for (ListenElement* p = e; p; p = p->pNext) pos.push_back(static_cast<Datensatz15*>(p->pObjekt)->Pos);
  datenbank.FreeVormerkListe(e);
  std::sort(pos.begin(), pos.end());
  // Each list is numbered on its own. Numbers taken from the five mixed rows would leave gaps in
  // Kino, for example a 3 for the disc, which is the second of its list.
  EXPECT_EQ(pos, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(inhalt(aktuell).size(), 2u);
}

TEST_F(VormerkInhaltTest, UnionIntersectionAndComplementRows) {
  zeige({kino, aktuell, zuhause}, 2, [&](CDlgVormerkListe& d) {
    CBerichtsListe* l = d.getListe();
    // An object in several lists gets one row, placed where it first occurs going through the
    // lists in the order given. The list column names the operation instead of a list.
    EXPECT_EQ(zeilen(l), (Zeilen{{"Vereinigung", "Box", "Alien", "Alien"},
                                 {"Vereinigung", "Film", "Alien", "Der Weg"},
                                 {"Vereinigung", "Dvd", "Alien", "Alien Disc"},
                                 {"Vereinigung", "Dvd", "@@@", "Lose"}}));
    // The film's row stands for the first list's entry: only that goes.
    waehle(l, {1});
    d.befehl(CDlgVormerkListe::ID_LOESCHEN);
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Inhalt der Vormerkliste(n) [3 Elemente]");
    d.OnOK();
  });
  EXPECT_EQ(inhalt(kino), (Inhalt{{ART_BOX, alien}, {ART_DVD, disc}}));
  EXPECT_EQ(inhalt(aktuell).size(), 2u);
  EXPECT_EQ(inhalt(zuhause).size(), 2u);

  // The film was deleted from Kino above. Without putting it back no object would be in all three
  // lists and the intersection would be empty.
  eintrag(kino, ART_FILM, weg);
  zeige({kino, aktuell, zuhause}, 3, [&](CDlgVormerkListe& d) {
    EXPECT_EQ(zeilen(d.getListe()), (Zeilen{{"Schnitt", "Film", "Alien", "Der Weg"}}));
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Inhalt der Vormerkliste(n) [1 Element]");
    d.OnCancel();
  });

  zeige(
      {kino}, 4,
      [&](CDlgVormerkListe& d) {
        // Kino holds box, disc and film; Zuhause holds film and box. Only the disc is left.
        EXPECT_EQ(zeilen(d.getListe()), (Zeilen{{"Komplement", "Dvd", "Alien", "Alien Disc"}}));
        d.OnCancel();
      },
      [] {
        DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
          EXPECT_EQ(plat::fromUi(d.GetTitle()), "Bitte die zweite Liste auswählen...");
          // The complement takes exactly one second list, so the names dialog allows a single row
          // only.
          EXPECT_TRUE(d.getListe()->HasFlag(wxLC_SINGLE_SEL));
          EXPECT_FALSE(d.GetMenuBar()->IsEnabled(CDlgVormerkNamen::ID_KOMPLEMENT));
          waehle(d.getListe(), {2});  // "Zuhause"
          d.OnOK();
        });
      });
  zeige(
      {kino}, 4,
      [&](CDlgVormerkListe& d) {
        // Cancelling the choice of the second list leaves the dialog empty; it does not fall back
        // to showing the whole of Kino.
        EXPECT_EQ(d.getListe()->GetItemCount(), 0);
        EXPECT_EQ(plat::fromUi(d.GetTitle()), "Inhalt der Vormerkliste(n) [0 Elemente]");
        d.OnCancel();
      },
      [] { DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) { d.OnCancel(); }); });
}

TEST_F(VormerkInhaltTest, CopyMoveAndRowText) {
  zeige({kino, zuhause}, 1, [&](CDlgVormerkListe& d) {
    CBerichtsListe* l = d.getListe();
    // Box and film of the two lists share positions, so their rows aren't fixed and are searched
    // for by content. The only DVD shown is the one from Kino.
    int box = -1, dvd = -1;
    for (int i = 0; i < l->GetItemCount(); ++i) {
      if (l->getText(i, 0) == "Kino" && l->getText(i, 1) == "Box") box = i;
      if (l->getText(i, 1) == "Dvd") dvd = i;
    }
    // waehle makes the first row named the selection mark, so the rows are passed in ascending
    // order whichever comes first.
    waehle(l, {std::min(box, dvd), std::max(box, dvd)});
    std::string t = d.getAuswahlText();
    EXPECT_NE(t.find("[Box]:\tAlien\t{Kino}\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("[Dvd]:\tAlien Disc\t{Kino}\r\n"), std::string::npos) << t;
    // Copied into a list that is shown: appended there, no new row.
    d.kopiereEintraege(false);
    // The two copies are stored in Zuhause, but the rows on screen stay at five although that list
    // is one of those shown.
    EXPECT_EQ(l->GetItemCount(), 5);
    // Moved with no list chosen: nothing changes.
    d.kopiereEintraege(true);
    EXPECT_EQ(l->GetItemCount(), 5);
    // Moved into "Aktuell": the rows and their entries go.
    d.kopiereEintraege(true);
    // Two of the five rows go because Aktuell, their new list, isn't shown. The dialog is then
    // cancelled, yet the contents checked below have changed: copying and moving don't wait for
    // OK.
    EXPECT_EQ(l->GetItemCount(), 3);
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Inhalt der Vormerkliste(n) [3 Elemente]");
    d.OnCancel();
  }, [] {
    DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
      waehle(d.getListe(), {2});  // "Zuhause"
      d.OnOK();
    });
    // EndDialog reports IDOK directly, without the step in which OnOK marks the selected rows as
    // chosen. This gives the case of a confirmed dialog with no list.
    DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) { d.EndDialog(plat::IDOK); });
    DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
      waehle(d.getListe(), {0});  // "Aktuell"
      d.OnOK();
    });
  });
  EXPECT_EQ(inhalt(kino), (Inhalt{{ART_FILM, weg}}));
  // The box is in Zuhause twice now. Copying entries doesn't skip objects the target already
  // holds, unlike vormerken.
  EXPECT_EQ(inhalt(zuhause),
            (Inhalt{{ART_FILM, weg}, {ART_BOX, alien}, {ART_BOX, alien}, {ART_DVD, disc}}));
  EXPECT_EQ(inhalt(aktuell),
            (Inhalt{{ART_FILM, weg}, {ART_DVD, lose}, {ART_BOX, alien}, {ART_DVD, disc}}));
}

// Only Kino is shown, so positions are distinct and row 0 is sure to be the box whose tags are
// written first.
TEST_F(VormerkInhaltTest, ContextMenuOffersTagsOnlyForOneRow) {
  dieApp()->schreibeTagTexte(ART_BOX, alien, {"Lieblingsfilm"});
  zeige({kino}, 1, [&](CDlgVormerkListe& d) {
    CBerichtsListe* l = d.getListe();
    waehle(l, {0, 1});
    // The answer 0 closes the menu without a command; only the items offered for two rows matter.
    plat::PopupScript::answer(0);
    d.OnKontextMenue();
    waehle(l, {0});
    plat::PopupScript::answer(CDlgVormerkListe::ID_RUNTER);
    d.OnKontextMenue();
    // The menu's command was carried out: the box has moved from row 0 to row 1.
    EXPECT_EQ(l->getText(1, 1), "Box");
    d.OnCancel();
  });
  auto& menues = plat::PopupScript::shown();
  ASSERT_EQ(menues.size(), 2u);
  std::vector<std::string> texte;
  for (const auto& i : menues[0]) texte.push_back(i.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"Kopieren", "Verschieben"}));
  texte.clear();
  for (const auto& i : menues[1]) texte.push_back(i.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"Kopieren", "Verschieben", "", "Tags",
                                             "&Stempeltags...", "", "Hoch", "Runter"}));
  // Index 3 is "Tags", counting the separator before it.
  EXPECT_TRUE(menues[1][3].checked);  // the box has a tag file
}

TEST_F(VormerkInhaltTest, ScreenshotsOfManagerAndContent) {
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    d.SetSize(640, 400);
    // The scripted dialog is shown explicitly and given time to paint before the picture is taken,
    // then hidden again before it is closed.
    d.Show();
    uitest::warte(20);
    EXPECT_TRUE(uitest::bildschirmfoto(&d, uitest::buildOrdner() + "vormerklisten.png"));
    d.Hide();
    d.OnCancel();
  });
  verwalteListen();
  zeige({kino, aktuell}, 1, [](CDlgVormerkListe& d) {
    d.SetSize(640, 400);
    d.Show();
    uitest::warte(20);
    EXPECT_TRUE(uitest::bildschirmfoto(&d, uitest::buildOrdner() + "vormerkliste.png"));
    d.Hide();
    d.OnCancel();
  });
}

// Adds the main window to the data of the base class, for commands that start in its menu or act
// on its tree.
class VormerkFensterTest : public VormerkInhaltTest {
 protected:
  void SetUp() override {
    VormerkInhaltTest::SetUp();
    // The shell script records what would be opened in another program. It is installed before the
    // window starts, and the window starts after the base has stored its records, so the tree can
    // show them.
    plat::ShellScript::install();
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  void TearDown() override {
    plat::ShellScript::uninstall();
    VormerkInhaltTest::TearDown();
  }
  // The tree item of the box with this title.
  wxTreeItemId boxItem(const std::string& titel) {
    // Looks only at the root's direct children and compares by substring, as the item text may
    // hold more than the title. Without a match the item returned is invalid, so the caller has to
    // check IsOk.
    CLeftView* b = frame->getLeftView();
    wxTreeItemIdValue c;
    for (wxTreeItemId i = b->GetFirstChild(b->GetRootItem(), c); i.IsOk(); i = b->GetNextChild(b->GetRootItem(), c))
      if (plat::fromUi(b->GetItemText(i)).find(titel) != std::string::npos) return i;
    return wxTreeItemId();
  }
};

TEST_F(VormerkFensterTest, WatchListsOpenTheContentOfTheChosenListsInTheirMode) {
  // Counts the rounds of the content dialog, to prove that its expectations ran exactly once.
  int runden = 0;
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    waehle(d.getListe(), {0, 1});  // "Aktuell", "Kino"
    d.befehl(CDlgVormerkNamen::ID_VEREINIGEN);
  });
  DialogScript::expect<CDlgVormerkListe>([&](CDlgVormerkListe& d) {
    ++runden;
    EXPECT_EQ(d.getModus(), CDlgVormerkNamen::MODUS_VEREINIGUNG);
    // the lists in table order: Kino's entries first
    EXPECT_EQ(spalte(d.getListe(), 3),
              (std::vector<std::string>{"Alien", "Der Weg", "Alien Disc", "Lose"}));
    // XML of a box and a film row, with the frame's writer
    waehle(d.getListe(), {0, 1});
    // The command opens CDlgInfos from within this script, so that dialog's step, queued next,
    // runs before OnOK below.
    d.befehl(CDlgVormerkListe::ID_XML);
    d.OnOK();
  });
  DialogScript::expect<CDlgInfos>([](CDlgInfos& d) {
    // rfind with position 0 matches only at the beginning, so this tests for a prefix; the rest of
    // the title is left open.
    EXPECT_EQ(d.getTitel().rfind("XML-Ausgabe [", 0), 0u) << d.getTitel();
    EXPECT_EQ(d.getExtension(), "xml");
    std::string t = d.getText();
    EXPECT_EQ(t.rfind("<?xml", 0), 0u) << t;
    EXPECT_NE(t.find("Alien"), std::string::npos);
    EXPECT_NE(t.find("Der Weg"), std::string::npos);
    d.OnOK();
  });
  befehl(ID_VORMERKLISTEN);
  EXPECT_EQ(runden, 1);
  // A chosen list without entries opens no content.
  int32_t leer = liste("Leer");
  // Only the names dialog is scripted here, as no content dialog may follow. "Leer" sorts between
  // Kino and Zuhause, hence row 2.
  DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
    waehle(d.getListe(), {2});  // "Leer"
    d.OnOK();
  });
  befehl(ID_VORMERKLISTEN);
  EXPECT_EQ(inhalt(leer).size(), 0u);
}

TEST_F(VormerkFensterTest, ADoubleClickSelectsTheRowsObjectInTheTree) {
  CDlgVormerkListe dlg;
  DialogScript::expect<CDlgVormerkListe>([&](CDlgVormerkListe& d) {
    CBerichtsListe* l = d.getListe();
    // The event built below carries no row number, so the row has to be selected beforehand.
    waehle(l, {1});  // the film "Der Weg", on the box's DVD
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, l->GetId());
    e.SetEventObject(l);
    l->GetEventHandler()->ProcessEvent(e);
    d.OnCancel();
  });
  // The frame is passed as parent here, unlike in zeige, because the double click has to reach its
  // tree.
  dlg.setDaten(frame, eintraege({kino}), 1);
  dlg.DoModal();
  datenbank.FreeVormerkListe(dlg.getEintraege());
  BaumElement* daten = nullptr;
  int32_t id = 0;
  // Kind and id are both checked: the tree must have selected the film itself, not the box or the
  // DVD above it.
  EXPECT_EQ(frame->getSelektion(nullptr, &id, &daten), I_FILM);
  EXPECT_EQ(id, weg);
}

TEST_F(VormerkFensterTest, TheSelectedBoxGoesOnAWatchListOnce) {
  wxTreeItemId b = boxItem("Brazil");
  ASSERT_TRUE(b.IsOk());
  frame->getLeftView()->SelectItem(b);
  uitest::warte();
  // Two dialogs are queued for three commands. The second finds the box already in Kino and adds
  // nothing, and the film command must open no dialog at all, since a box is selected.
  for (int i = 0; i < 2; ++i)
    DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& d) {
      waehle(d.getListe(), {1});  // "Kino"
      d.OnOK();
    });
  befehl(ID_BOX_VORMERKEN);
  befehl(ID_BOX_VORMERKEN);
  befehl(ID_FILM_VORMERKEN);  // a box is selected: nothing
  EXPECT_EQ(inhalt(kino), (Inhalt{{ART_BOX, alien}, {ART_FILM, weg}, {ART_DVD, disc}, {ART_BOX, brazil}}));
}

TEST_F(VormerkFensterTest, OverviewTargetFromTheChooserIsWrittenUnderItsOwnName) {
  std::string vorlagen = dieApp()->getVorlagenPfad();
  plat::writeText(vorlagen + "t.html", "<html><body><table>\n%LOOP=z.html%\n</table></body></html>\n");
  plat::writeText(vorlagen + "z.html", "<tr><td>%BOXTITEL%</td><td><img src=\"%BOXCOVER%\"></td></tr>\n");
  // "öl" in UTF-8 from the chooser, and a folder name without a Windows-1252 form
  plat::makeFolder(tmp() + "\xC5\x81\xC3\xB3" "d\xC5\xBA/");
  // The literal is split before the "d" because a hex escape runs on as long as hex digits follow;
  // in one piece the "d" would become part of the escape.
  const std::string gewaehlt = tmp() + "\xC5\x81\xC3\xB3" "d\xC5\xBA/\xC3\xB6l";
  plat::FileChooserScript::answer(gewaehlt);
  std::string gezeigt;
  DialogScript::expect<CDlgUebersicht>([&](CDlgUebersicht& d) {
    d.SetDlgItemText(CDlgUebersicht::IDC_VORLAGE, "t.html");
    testhilfe::klickeImSkript(d.window(), testhilfe::kind(d.window(), CDlgUebersicht::IDC_ZIEL_WAHL),
                              testhilfe::dateiWahlGefragt());
    gezeigt = d.GetDlgItemText(CDlgUebersicht::IDC_ZIEL);
    testhilfe::klickeImSkript(d.window(), "Erzeugen", [&d] { return d.ended(); });
  });
  // "&Daten", "Ü&bersicht..."
  testhilfe::menueImSkript(frame, {"d", "b"}, [] { return DialogScript::pending() == 0; });
  // The field holds Windows-1252 text: two letters of the folder have no form there and appear as
  // "?", while ó and ö fit in one byte each. The missing extension has been added.
  EXPECT_EQ(gezeigt, tmp() + "?\xF3" "d?/\xF6l.html");  // shown as well as it can be
  // The file is written under the chooser's exact path, not under the text in the field, whose "?"
  // would name another folder.
  ASSERT_EQ(plat::ShellScript::opened(), std::vector<std::string>{gewaehlt + ".html"});
  // "öl" takes three bytes in UTF-8, so cutting three leaves the folder. Beside the page lies a
  // folder named after it with "_" in front.
  EXPECT_TRUE(plat::isFolder(gewaehlt.substr(0, gewaehlt.size() - 3) + "_\xC3\xB6l/"));
}

TEST_F(VormerkFensterTest, OverviewOfAllBoxesAndOfTheSelectedRows) {
  std::string vorlagen = dieApp()->getVorlagenPfad();
  plat::writeText(vorlagen + "t.html", "<html><body><p>%BOXANZAHL% %DVDANZAHL% %FILMANZAHL%</p><table>\n%LOOP=z.html%\n</table></body></html>\n");
  // This row template is repeated for each object through the %LOOP% line of t.html; the counts
  // stand outside it and appear once.
  plat::writeText(vorlagen + "z.html", "<tr><td>%BOXLFDNR%</td><td>%BOXTITEL%</td><td>%BOXORIGTITEL%</td></tr>\n");
  std::string ziel = tmp() + "alle";
  DialogScript::expect<CDlgUebersicht>([&](CDlgUebersicht& d) {
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Gesamtübersicht generieren...");
    EXPECT_EQ(d.GetDlgItemText(CDlgUebersicht::IDC_VORLAGE), "");
    d.SetDlgItemText(CDlgUebersicht::IDC_VORLAGE, "t.html");
    d.SetDlgItemText(CDlgUebersicht::IDC_ZIEL, ziel);
    d.OnOK();
  });
  befehl(ID_UEBERSICHT);
  ASSERT_EQ(plat::ShellScript::opened(), std::vector<std::string>{ziel + ".html"});
  bool ok = false;
  EXPECT_EQ(htmlpruefung::zellen(ziel + ".html", ok), "1\nAlien\nAlien\n2\nBrazil\nBrazil\n");
  EXPECT_TRUE(ok);
  // Two boxes, two DVDs and one film: the DVD in no box is counted as well, although it has no row
  // of its own.
  EXPECT_NE(testhilfe::leseDatei(ziel + ".html").find("<p>2 2 1</p>"), std::string::npos);

  // The watch list's overview: the selected rows, the count of all rows.
  plat::ShellScript::opened().clear();
  // For the second overview, whose template doesn't exist; its error message must find an answer
  // waiting.
  MessageScript::answer(plat::IDOK);
  zeige({kino}, 1, [&](CDlgVormerkListe& d) {
    CBerichtsListe* l = d.getListe();
    l->waehleKeine();
    // Only two overview dialogs are queued for three commands. If this one opened a dialog, it
    // would use up the script meant for the next.
    d.befehl(CDlgVormerkListe::ID_UEBERSICHT);  // nothing selected: nothing
    waehle(l, {1, 2});
    d.befehl(CDlgVormerkListe::ID_UEBERSICHT);
    d.befehl(CDlgVormerkListe::ID_UEBERSICHT);
    d.OnCancel();
  }, [&] {
    DialogScript::expect<CDlgUebersicht>([&](CDlgUebersicht& d) {
      d.SetDlgItemText(CDlgUebersicht::IDC_VORLAGE, "t.html");
      // The extension is accepted in capitals and kept as entered; ".html" is not appended a
      // second time.
      d.SetDlgItemText(CDlgUebersicht::IDC_ZIEL, tmp() + "liste.HTML");
      d.OnOK();
    });
    DialogScript::expect<CDlgUebersicht>([&](CDlgUebersicht& d) {
      d.SetDlgItemText(CDlgUebersicht::IDC_VORLAGE, "fehlt.html");
      d.SetDlgItemText(CDlgUebersicht::IDC_ZIEL, tmp() + "liste.HTML");
      d.OnOK();
    });
  });
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Die Vorlagendatei (" + vorlagen + "fehlt.html) ist nicht lesbar");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Fehler beim Erzeugen der Übersicht");
  EXPECT_EQ(MessageScript::shown()[0].style, plat::MB_OK | plat::MB_ICONERROR);
  // Only one page has been opened: the run with the unreadable template ended with its message.
  ASSERT_EQ(plat::ShellScript::opened(), std::vector<std::string>{tmp() + "liste.HTML"});
  // For a film or DVD row %BOXTITEL% gives the object's own title, not that of its box. The
  // numbering counts the selected rows from 1.
  EXPECT_EQ(htmlpruefung::zellen(tmp() + "liste.HTML", ok), "1\nDer Weg\n2\nAlien Disc\n");
  // The first count is 3, all rows of the dialog, although only two were selected; the DVD and
  // film counts are 0 here.
  EXPECT_NE(testhilfe::leseDatei(tmp() + "liste.HTML").find("<p>3 0 0</p>"), std::string::npos);
}

}  // namespace
