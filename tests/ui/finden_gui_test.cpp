// The search prompt, the found list and the main window's finders of a box
// by EAN and by title.
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/Tabelle15.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/Textsuche.h"
#include "ui/organise/CDlgFoundBoxTitel.h"
#include "ui/organise/CDlgSucheNach.h"
#include "ui/organise/CDlgVormerkListe.h"
#include "ui/organise/CDlgVormerkNamen.h"

namespace {

// Runs the search dialogs against a database of three generated boxes, first alone and then
// through the main window's menu commands. Modal dialogs are driven by scripts: a handler is
// queued with DialogScript::expect before the call that opens the dialog, and a handler for an
// inner dialog is queued inside the outer one. Record lists pass through setDaten into a dialog
// and stay with the test, which frees them after DoModal has returned.
class FindenTest : public uitest::FensterTest {
 protected:
  // The main window is not started here: the prompt test works without one, and the other tests
  // call uitest::starte() themselves once the boxes exist.
  void SetUp() override {
    FensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    // boxes "Box 07919 B", "Box 15838 C", "Box 23757 D"; EAN "40" + 11 digits
    testhilfe::erzeugeSammlung({.boxen = 3, .dvds = 3, .filme = 3, .personen = 3, .funktionen = 1});
  }
  // Gives the text of the item selected in the left tree, or an empty string when nothing is
  // selected, so a test can compare it with a box title directly.
  std::string gewaehlt() {
    wxTreeItemId i = frame->getLeftView()->GetSelection();
    return i.IsOk() ? plat::fromUi(frame->getLeftView()->GetItemText(i)) : std::string();
  }
  // A found list of box records, owned by the test.
  static ListenElement* boxen(std::initializer_list<std::pair<const char*, const char*>> zeilen) {
    ListenElement* liste = nullptr;
    // Ids count up from 1 in the order of the arguments. The copies stop at 16 and 64 characters,
    // the same limits the prompt has for an EAN and a title.
    int32_t id = 1;
    for (auto [ean, titel] : zeilen) {
      auto* s = new Datensatz12;
      s->id = id++;
      std::strncpy(s->cpEAN, ean, 16);
      std::strncpy(s->cpText, titel, 64);
      ListenElement* e = Tabelle::newElement(s);
      // The address of the head is passed because the first element has to replace the null
      // pointer. Later ones go to the end, so the list keeps the order of the arguments.
      datenbank.addListenElement(e, &liste);
    }
    return liste;
  }
};

}  // namespace

TEST_F(FindenTest, PromptNeedsTwoCharactersBesideWildcards) {
  // Only characters other than * and ? count towards the two: "a*" has one and "?*?*" none, so
  // both are refused, while "*ab*" has two and passes.
  struct Fall {
    int modus;
    const char* eingabe;
    bool ok;
  } faelle[] = {{0, "a*", false}, {0, "?*?*", false}, {0, "ab", true}, {0, "*ab*", true},
                {2, "x", false},  {2, "Krimi", true}, {1, "12", true}};
  for (const Fall& f : faelle) {
    CDlgSucheNach dlg;
    dlg.SetModus(f.modus);
    plat::DialogScript::expect<CDlgSucheNach>([&](CDlgSucheNach& d) {
      d.SetDlgItemText(CDlgSucheNach::IDC_TEXT, f.eingabe);
      d.OnOK();
      EXPECT_EQ(d.ended(), f.ok) << f.eingabe;
      // A refused OK leaves the dialog open, so the script has to cancel it; that is why DoModal
      // is expected to return IDCANCEL for these cases.
      if (!d.ended()) d.OnCancel();
    });
    EXPECT_EQ(dlg.DoModal(), f.ok ? plat::IDOK : plat::IDCANCEL) << f.eingabe;
    if (f.ok) {
      // The text comes back as typed, wildcards included: "*ab*" is not reduced to "ab".
      EXPECT_EQ(dlg.GetText(), f.eingabe);
    }
  }
  // the words, limits and the digits-only field by mode; 7 acts as EAN
  struct Wort {
    int modus;
    const char* caption;
    int laenge;
  } woerter[] = {{0, "Suche nach Box-Titel...", 64},
                 {1, "Suche nach EAN...", 16},
                 {2, "Suche nach Objekt...", 128},
                 {7, "Suche nach EAN...", 16}};
  for (const Wort& w : woerter) {
    CDlgSucheNach dlg;
    dlg.SetModus(w.modus);
    plat::DialogScript::expect<CDlgSucheNach>([&](CDlgSucheNach& d) {
      EXPECT_EQ(d.caption(), w.caption);
      auto* feld = static_cast<wxTextCtrl*>(d.GetDlgItem(CDlgSucheNach::IDC_TEXT));
      feld->ChangeValue(wxString());
      // Fills the field exactly to its limit with a character that the digits-only modes take too.
      // In mode 1 that is 16 ones, and the seventeenth written next must be dropped.
      feld->WriteText(wxString(wxT('1'), w.laenge));
      feld->WriteText(wxT("1"));  // typing stops at the limit
      EXPECT_EQ(int(feld->GetValue().size()), w.laenge);
      // The validator marks the digits-only field. It is expected just where the limit is 16, that
      // is in modes 1 and 7.
      EXPECT_EQ(feld->GetValidator() != nullptr, w.laenge == 16);
      d.OnCancel();
    });
    dlg.DoModal();
  }
}

TEST_F(FindenTest, FoundListChoosesPrintsInListOrderAndSorts) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  ListenElement* liste = boxen({{"400", "Zebra"}, {"", "Affe"}, {"100", "Mond"}});
  // The text is built from the list alone, without a dialog. An empty EAN keeps its brackets, and
  // the last line ends in a line break like the others.
  EXPECT_EQ(CDlgFoundBoxTitel::getText(0, liste), "[400] Zebra\r\n[] Affe\r\n[100] Mond\r\n");
  // OK without a selection ends as cancelled
  {
    CDlgFoundBoxTitel dlg;
    dlg.setDaten(frame, liste);
    plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& d) {
      EXPECT_EQ(d.caption(), "Gefundene Box-Titel (3)");
      EXPECT_EQ(d.window()->GetMinSize(), wxSize(310, 300));
      d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(dlg.getListe(), nullptr);
  }
  // sorting the display changes neither the chosen node nor the copy order
  {
    CDlgFoundBoxTitel dlg;
    dlg.setDaten(frame, liste);
    plat::DialogScript::expect<CDlgFoundBoxTitel>([&](CDlgFoundBoxTitel& d) {
      CBerichtsListe* l = d.getListCtrl();
      ASSERT_EQ(l->GetItemCount(), 3);
      // Ascending by EAN gives "", "100", "400", so "Affe" moves from the second row to the first.
      l->sortiereNachSpalte(0);
      EXPECT_EQ(l->getText(0, 1), "Affe");  // the empty EAN first
      l->sortiereNachSpalte(1);
      l->sortiereNachSpalte(1);  // descending
      EXPECT_EQ(l->getText(0, 1), "Zebra");
      // Descending by title the rows are Zebra, Mond, Affe. In the unsorted list index 2 would be
      // "Mond", so this fails if the row number is used as a position in the list instead of
      // leading to the row's own node.
      l->waehle(2);  // "Affe"
      d.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    ASSERT_NE(dlg.getListe(), nullptr);
    EXPECT_STREQ(static_cast<Datensatz12*>(dlg.getListe()->pObjekt)->cpText, "Affe");
  }
  // Freed only now, because getListe() of the dialog above points to a node inside this list.
  Tabelle::delListe(liste);

  // objects and persons: their captions, columns and lines; no watch lists, no XML
  auto* o = new Datensatz1;
  std::strcpy(o->cpText, "Krimi");
  ListenElement* objekte = Tabelle::newElement(o);
  EXPECT_EQ(CDlgFoundBoxTitel::getText(1, objekte), "Krimi\r\n");
  auto* p = new Datensatz8;
  std::strcpy(p->cpName, "Müller");
  std::strcpy(p->cpVorname, "Hans");
  ListenElement* personen = Tabelle::newElement(p);
  EXPECT_EQ(CDlgFoundBoxTitel::getText(2, personen), "Müller, Hans\r\n");
  // Mode 1 shows objects in one column, mode 2 persons in two, name and first name. The caption is
  // the same for both.
  for (int modus : {1, 2}) {
    CDlgFoundBoxTitel dlg;
    dlg.setDaten(frame, modus == 1 ? objekte : personen);
    dlg.setModus(modus);
    plat::DialogScript::expect<CDlgFoundBoxTitel>([&](CDlgFoundBoxTitel& d) {
      EXPECT_EQ(d.caption(), "Gefundene Objekte (1)");
      EXPECT_EQ(d.getListCtrl()->GetColumnCount(), modus == 1 ? 1 : 2);
      // The command counts as handled although no window opens; accordingly no script for
      // CDlgInfos is queued.
      EXPECT_TRUE(d.runCommand(wxIdVon(CDlgFoundBoxTitel::ID_XML)));  // shows nothing
      d.runCommand(wxIdVon(CDlgFoundBoxTitel::ID_VORMERKEN));
      d.getListCtrl()->waehle(0);
      d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
  }
  Tabelle::delListe(objekte);
  Tabelle::delListe(personen);
}

TEST_F(FindenTest, FoundListXmlWritesTheCachedBoxes) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  ListenElement* liste = datenbank.getTabelleBox()->selectAll();
  auto* fremd = new Datensatz12;
  fremd->id = 999;  // not in the cached box list: skipped
  // Hung into the same list, so the one delListe at the end frees it too. The dialog gets four
  // records and the XML must hold three boxes.
  datenbank.addListenElement(Tabelle::newElement(fremd), &liste);
  CDlgFoundBoxTitel dlg;
  dlg.setDaten(frame, liste);
  plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& d) {
    plat::DialogScript::expect<CDlgInfos>([](CDlgInfos& x) {
      EXPECT_EQ(x.getTitel().substr(0, 13), "XML-Ausgabe [");
      const std::string& t = x.getText();
      size_t n = 0;
      // "<Box" alone would also match longer tag names that begin the same way, so a hit counts
      // only if ">" or a space follows.
      for (size_t p = t.find("<Box"); p != std::string::npos; p = t.find("<Box", p + 1))
        if (t.compare(p, 5, "<Box>") == 0 || t.compare(p, 5, "<Box ") == 0) ++n;
      EXPECT_EQ(n, 3u) << t;
      x.OnOK();
    });
    d.runCommand(wxIdVon(CDlgFoundBoxTitel::ID_XML));
    d.OnCancel();
  });
  dlg.DoModal();
  Tabelle::delListe(liste);
}

TEST_F(FindenTest, WatchListsGetEachFoundBoxOnce) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  Datensatz1 n;
  std::strcpy(n.cpText, "Liste A");
  int32_t a = datenbank.insertVormerkName(n);
  std::strcpy(n.cpText, "Liste B");
  int32_t b = datenbank.insertVormerkName(n);
  // This entry makes box 2 a duplicate for list A, while list B starts empty.
  Datensatz15 e;
  e.Vormerk_Id = a;
  e.Objekt_Typ = 1;
  e.Objekt_Id = 2;
  datenbank.speichereVormerkEintrag(e);  // box 2 is on list A already
  ListenElement* treffer = datenbank.getTabelleBox()->selectAll();
  CDlgFoundBoxTitel dlg;
  dlg.setDaten(frame, treffer);
  plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& d) {
    plat::DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& v) {
      v.getListe()->waehleAlle();
      v.OnOK();
    });
    d.runCommand(wxIdVon(CDlgFoundBoxTitel::ID_VORMERKEN));
    d.OnCancel();
  });
  dlg.DoModal();
  Tabelle::delListe(treffer);
  // List A began with box 2 and must gain only 1 and 3, not a second 2; list B gains all three.
  // The ids are sorted first because their stored order does not matter here.
  for (int32_t liste : {a, b}) {
    Datensatz15 bsp;
    bsp.Vormerk_Id = liste;
    ListenElement* r = datenbank.getVormerkEintraege(bsp);
    std::vector<int32_t> boxen;
    for (ListenElement* x = r; x; x = x->pNext)
      boxen.push_back(static_cast<Datensatz15*>(x->pObjekt)->Objekt_Id);
    std::sort(boxen.begin(), boxen.end());
    EXPECT_EQ(boxen, (std::vector<int32_t>{1, 2, 3})) << liste;
    datenbank.FreeVormerkListe(r);
  }
}

TEST_F(FindenTest, EanFinderSelectsOneHitAndListsSeveral) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& d) {
    EXPECT_EQ(d.caption(), "Suche nach EAN...");
    // Part of an EAN is enough, without wildcards. These ten digits fit only the end of
    // 4000000000002, whereas "4000" below begins all three EANs.
    d.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "0000000002");
    d.OnOK();
  });
  befehl(ID_EAN_FINDEN);
  EXPECT_EQ(gewaehlt(), "Box 15838 C");
  // several: the list; Cancel selects nothing new
  plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& d) {
    d.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "4000");
    d.OnOK();
  });
  // Both scripts are queued before the command, since one call of befehl opens the prompt and then
  // the list.
  plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& d) {
    EXPECT_EQ(d.caption(), "Gefundene Box-Titel (3)");
    d.OnCancel();
  });
  befehl(ID_EAN_FINDEN);
  EXPECT_EQ(gewaehlt(), "Box 15838 C");
  plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& d) {
    d.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "4000");
    d.OnOK();
  });
  plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& d) {
    // The row is looked up by its EAN, the first column in box mode.
    d.getListCtrl()->waehle(d.getListCtrl()->findeExakt("4000000000003"));
    d.OnOK();
  });
  befehl(ID_EAN_FINDEN);
  EXPECT_EQ(gewaehlt(), "Box 23757 D");
  // a 16-digit EAN still finds its box (the pattern is longer than the field)
  Datensatz12 voll;
  std::strcpy(voll.cpEAN, "1234567890123456");
  std::strcpy(voll.cpText, "Lang");
  datenbank.getTabelleBox()->insert(voll);
  ListenElement* alle = datenbank.getTabelleBox()->selectAll();
  std::string muster = textsuche::muster("1234567890123456");
  // Calls the matching directly, without the finder's dialogs. From here on only the returned
  // chain is used and freed, no longer alle.
  ListenElement* t = textsuche::behalte(alle, [&](const Datensatz* d) {
    return textsuche::passt(static_cast<const Datensatz12*>(d)->cpEAN, muster);
  });
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pNext, nullptr);
  Tabelle::delListe(t);
}

TEST_F(FindenTest, TitleFinderIgnoresCaseAndRestoresTheFlag) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // The flag is set to 1 beforehand so that two things show: "box 07919" still finds "Box 07919
  // B", and the value is 1 again afterwards.
  dieApp()->setGrossKlein(1);
  plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& d) {
    EXPECT_EQ(d.caption(), "Suche nach Box-Titel...");
    d.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "box 07919");
    d.OnOK();
  });
  befehl(ID_BOX_TITEL_FINDEN);
  EXPECT_EQ(gewaehlt(), "Box 07919 B");
  EXPECT_EQ(dieApp()->getGrossKlein(), 1);
  // no hit: nothing happens, no list
  plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& d) {
    d.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "Keine");
    d.OnOK();
  });
  // Only the prompt has a script, as no found list may open; the earlier selection in the tree
  // stays.
  befehl(ID_BOX_TITEL_FINDEN);
  EXPECT_EQ(gewaehlt(), "Box 07919 B");
}

TEST_F(FindenTest, FoundListScreenshot) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  ListenElement* liste = datenbank.getTabelleBox()->selectAll();
  CDlgFoundBoxTitel dlg;
  dlg.setDaten(frame, liste);
  plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& d) {
    d.window()->Show();
    d.getListCtrl()->waehle(1);
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "gefundene_boxen.png"));
    d.OnCancel();
  });
  dlg.DoModal();
  Tabelle::delListe(liste);
}

TEST_F(FindenTest, WatchListContentSearchSelectsTheRowFound) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  Datensatz1 n;
  std::strcpy(n.cpText, "Kino");
  int32_t kino = datenbank.insertVormerkName(n);
  for (int32_t box : {1, 2, 3}) {
    Datensatz15 e;
    e.Vormerk_Id = kino;
    e.Objekt_Typ = 1;
    e.Objekt_Id = box;
    datenbank.speichereVormerkEintrag(e);
  }
  Datensatz15 bsp;
  bsp.Vormerk_Id = kino;
  dieApp()->setGrossKlein(1);
  CDlgVormerkListe dlg;
  // The test keeps no pointer of its own to the entries. It fetches them from the dialog with
  // getEintraege() after DoModal and frees them then.
  dlg.setDaten(frame, datenbank.getVormerkEintraege(bsp), 1);
  plat::DialogScript::expect<CDlgVormerkListe>([](CDlgVormerkListe& d) {
    CBerichtsListe* l = d.getListe();
    // one hit, found in small letters: selected at once
    plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& s) {
      EXPECT_EQ(s.caption(), "Suche nach Objekt...");
      s.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "box 15838");
      s.OnOK();
    });
    d.befehl(CDlgVormerkListe::ID_SUCHEN);
    ASSERT_EQ(l->getAuswahl().size(), 1u);
    EXPECT_EQ(l->getText(l->getAuswahl()[0], CDlgVormerkListe::SPALTE_TITEL), "Box 15838 C");
    // several: the found list in object mode picks one
    plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& s) {
      s.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "Box");
      s.OnOK();
    });
    plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& f) {
      EXPECT_EQ(f.caption(), "Gefundene Objekte (3)");
      // In object mode the first column holds the title, so the lookup uses the title here and not
      // an EAN.
      f.getListCtrl()->waehle(f.getListCtrl()->findeExakt("Box 23757 D"));
      f.OnOK();
    });
    d.befehl(CDlgVormerkListe::ID_SUCHEN);
    ASSERT_EQ(l->getAuswahl().size(), 1u);
    EXPECT_EQ(l->getText(l->getAuswahl()[0], CDlgVormerkListe::SPALTE_TITEL), "Box 23757 D");
    // no hit: nothing selected
    plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& s) {
      s.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "Keiner");
      s.OnOK();
    });
    d.befehl(CDlgVormerkListe::ID_SUCHEN);
    // Unlike the tree of the main window, which keeps its selection after a failed search, this
    // list drops the row chosen before.
    EXPECT_TRUE(l->getAuswahl().empty());
    d.OnCancel();
  });
  dlg.DoModal();
  datenbank.FreeVormerkListe(dlg.getEintraege());
  EXPECT_EQ(dieApp()->getGrossKlein(), 1);
}
