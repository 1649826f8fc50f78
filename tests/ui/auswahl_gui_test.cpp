// The object picker and the pair picker: adding, removing and moving rows,
// the catalogue and alias editing inside them with what it writes, and the
// lists they hand back.
#include <wx/choice.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "db/tabellen/TabelleAlias.h"
#include "db/tabellen/TabelleFilm_Alias.h"
#include "db/tabellen/TabelleGenre.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgAlias.h"
#include "ui/editors/CDlgObjekte.h"
#include "ui/editors/CDlgSelObjPlus.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/organise/CDlgFoundBoxTitel.h"
#include "ui/organise/CDlgSucheNach.h"

namespace {

// Rows come out in display order, so a comparison of the vector also checks the sorting and the
// moves.
std::vector<std::string> spalte(CBerichtsListe* l, int s = 0) {
  std::vector<std::string> v;
  for (int z = 0; z < l->GetItemCount(); ++z) v.push_back(l->getText(z, s));
  return v;
}

// Goes back to the first element, so a pointer into the middle of a list gives all names. The cast
// fits lists of Datensatz1; persons are Datensatz8 and go through personenText().
std::vector<std::string> namen(ListenElement* l) {
  std::vector<std::string> v;
  for (l = Tabelle::firstElement(l); l; l = l->pNext)
    v.push_back(static_cast<Datensatz1*>(l->pObjekt)->cpText);
  return v;
}

// Clears every row before it selects, so leftovers from an earlier step cannot take part in the
// next command. Focus and selection mark end on the last row given; the mark matters because
// commands such as OnBearbeiten() in the catalogue work from it.
void waehleNur(CBerichtsListe* l, std::initializer_list<int> zeilen) {
  for (int z = 0; z < l->GetItemCount(); ++z) l->SetItemState(z, 0, wxLIST_STATE_SELECTED);
  for (int z : zeilen) {
    l->SetItemState(z, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    l->setSelectionMark(z);
  }
}

class AuswahlTest : public uitest::FensterTest {
 protected:
  // The collection must be in the tables before the window starts. The sizes are small and fixed
  // because the tests name rows by id and by text, for example genre 3 as "Genre 3".
  void SetUp() override {
    FensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::SammlungGroesse g;
    g.boxen = 1;
    g.dvds = 1;
    g.filme = 1;
    g.genres = 5;      // "Genre 1".."Genre 5", ids 1..5
    g.sprachen = 3;    // "Sprache 1".."Sprache 3"
    g.tonformate = 2;  // "Tonformat 1", "Tonformat 2"
    g.personen = 3;    // NameN VornameN, instances 2, 3, 1
    g.funktionen = 1;  // 1 Darsteller, 2 Regie, 3 "Funktion 1"
    g.personenJeFilm = 0;
    testhilfe::erzeugeSammlung(g);
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
};

}  // namespace

// Follows the chosen list from 1, 2 to 1, 2, 3 by adding, to 3, 1, 2 by moving and to 3, 2 by
// removing; the list handed back has this last order.
TEST_F(AuswahlTest, ObjectPickerAddsRemovesMovesAndHandsBackTheOrder) {
  ListenElement* kopie = uitest::katalog({{1, "Genre 1"}, {2, "Genre 2"}});
  CDlgSelObjekte dlg;
  dlg.Init(7, kopie, "Zugewiesene Genre", "Alle Genre", "Genre", frame);
  plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& d) {
    CBerichtsListe* g = d.getGewaehlt();
    CBerichtsListe* a = d.getAlle();
    EXPECT_EQ(d.caption(), "Genre");
    EXPECT_EQ(d.window()->GetMinSize(), wxSize(496, 290));
    EXPECT_EQ(spalte(a),
              (std::vector<std::string>{"Genre 1", "Genre 2", "Genre 3", "Genre 4", "Genre 5"}));
    // an object already chosen is skipped; the new row is selected, the all list not
    waehleNur(a, {a->findeExakt("Genre 1"), a->findeExakt("Genre 3")});
    d.OnHinzu();
    EXPECT_EQ(spalte(g), (std::vector<std::string>{"Genre 1", "Genre 2", "Genre 3"}));
    // Row 2 is the added "Genre 3": of the two rows selected in the full list, "Genre 1" was there
    // already.
    EXPECT_EQ(g->getAuswahl(), std::vector<int>{2});
    EXPECT_EQ(a->GetSelectedItemCount(), 0);
    // two rows selected: no moving
    waehleNur(g, {0, 2});
    d.updateKnoepfe();
    EXPECT_FALSE(d.GetDlgItem(CDlgSelObjekte::IDC_HOCH)->IsEnabled());
    // Called although the button is disabled: the handler itself has to refuse two selected rows.
    d.OnHoch();
    EXPECT_EQ(g->getText(2, 0), "Genre 3");
    // one row: up and down; not past the ends
    waehleNur(g, {2});
    d.updateKnoepfe();
    EXPECT_TRUE(d.GetDlgItem(CDlgSelObjekte::IDC_RUNTER)->IsEnabled());
    d.OnRunter();
    EXPECT_EQ(g->getText(2, 0), "Genre 3");
    // Two steps bring row 2 to row 0; the third meets the top and changes nothing.
    d.OnHoch();
    d.OnHoch();
    d.OnHoch();
    EXPECT_EQ(spalte(g), (std::vector<std::string>{"Genre 3", "Genre 1", "Genre 2"}));
    EXPECT_EQ(g->getSelectionMark(), 0);
    EXPECT_EQ(g->getKey(0), 3);
    // removing selects the object in the all list
    waehleNur(g, {1});
    d.OnWeg();
    EXPECT_EQ(spalte(g), (std::vector<std::string>{"Genre 3", "Genre 2"}));
    EXPECT_EQ(a->getAuswahl(), std::vector<int>{a->findeExakt("Genre 1")});
    d.OnOK();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  ListenElement* neu = dlg.GetListe();
  EXPECT_EQ(namen(neu), (std::vector<std::string>{"Genre 3", "Genre 2"}));
  EXPECT_EQ(namen(kopie), (std::vector<std::string>{"Genre 1", "Genre 2"}));  // lent, untouched
  for (ListenElement* e = neu; e; e = e->pNext) EXPECT_EQ(e->nStatus, 0);
  datenbank.FreeUrListe(neu);
  datenbank.FreeUrListe(kopie);
}

// Two lifetimes meet here: what the catalogue dialog changes is stored when that dialog is
// confirmed, while the choice in the picker is dropped by its cancel.
TEST_F(AuswahlTest, ObjectPickerCatalogueEditIsSavedAndPatchedEvenOnCancel) {
  ListenElement* kopie = uitest::katalog({{1, "Genre 1"}, {2, "Genre 2"}});
  // The value 1 must survive the searches below, which ignore case in spite of it; it is read back
  // at the end.
  dieApp()->setGrossKlein(1);
  CDlgSelObjekte dlg;
  dlg.Init(7, kopie, "Zugewiesene Genre", "Alle Genre", "Genre", frame);
  plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& d) {
    CBerichtsListe* g = d.getGewaehlt();
    CBerichtsListe* a = d.getAlle();
    // Registered from inside the running script, because the catalogue dialog opens within
    // d.OnBearbeiten() while the picker is still open.
    plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& k) {
      CBerichtsListe* l = k.getListCtrl();
      l->setSelectionMark(l->findeExakt("Genre 1"));
      k.OnBearbeiten();
      k.SetDlgItemText(CDlgObjekte::ID_NAME, "Krimi");
      // Takes over the rename and leaves the dialog open for the next steps; the last call, with
      // no edit pending, closes it.
      k.OnBtnNewOk();
      k.SetDlgItemText(CDlgObjekte::ID_NAME, "Western");
      k.OnBtnobjplus();
      waehleNur(l, {l->findeExakt("Genre 2")});
      k.OnEntfernen();
      k.OnBtnNewOk();
    });
    d.OnBearbeiten();
    // "Genre 1" was renamed in place, "Genre 2" vanished with its catalogue entry, and the new
    // "Western" was also assigned without OnHinzu().
    EXPECT_EQ(spalte(g), (std::vector<std::string>{"Krimi", "Western"}));
    // a renamed row keeps its place, a new one is inserted in order
    EXPECT_EQ(spalte(a),
              (std::vector<std::string>{"Krimi", "Genre 3", "Genre 4", "Genre 5", "Western"}));
    // the search ignores case and matches inside names
    plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& s) {
      EXPECT_EQ(s.caption(), "Suche nach Objekt...");
      s.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "RIM");
      s.OnOK();
    });
    d.OnSuchen();
    EXPECT_EQ(a->getAuswahl(), std::vector<int>{a->findeExakt("Krimi")});
    // several hits: the found list in object mode
    plat::DialogScript::expect<CDlgSucheNach>([](CDlgSucheNach& s) {
      s.SetDlgItemText(CDlgSucheNach::IDC_TEXT, "genre");
      s.OnOK();
    });
    plat::DialogScript::expect<CDlgFoundBoxTitel>([](CDlgFoundBoxTitel& f) {
      // Three hits are left because "Genre 1" is now "Krimi" and "Genre 2" is removed.
      EXPECT_EQ(f.caption(), "Gefundene Objekte (3)");
      f.getListCtrl()->waehle(f.getListCtrl()->findeExakt("Genre 4"));
      f.OnOK();
    });
    d.OnSuchen();
    EXPECT_EQ(a->getAuswahl(), std::vector<int>{a->findeExakt("Genre 4")});
    EXPECT_EQ(g->GetSelectedItemCount(), 0);
    d.OnCancel();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  EXPECT_EQ(dieApp()->getGrossKlein(), 1);
  std::vector<std::string> gespeichert = namen(datenbank.getUrObjektListe(I_GENRE));
  std::sort(gespeichert.begin(), gespeichert.end());
  EXPECT_EQ(gespeichert,
            (std::vector<std::string>{"Genre 3", "Genre 4", "Genre 5", "Krimi", "Western"}));
  datenbank.FreeUrListe(kopie);
}

namespace {
// The rows of a pair list: first name, second name, position, aliases.
using Paar = std::tuple<std::string, std::string, int, std::vector<std::string>>;
// The flag must fit the list: person pairs hold their second half in pPerson, the others in
// pObjekt2. The walk starts at the given element and does not go back to the first as namen()
// does.
std::vector<Paar> paare(ObjektElement* l, bool personen) {
  std::vector<Paar> v;
  for (; l; l = l->pNext) {
    std::string zweiter = personen ? CDlgSelObjPlus::personenText(*l->pPerson, true)
                                   : std::string(l->pObjekt2->cpText);
    v.emplace_back(l->pObjekt1->cpText, zweiter, l->Pos, namen(l->pAlias));
  }
  return v;
}
}  // namespace

TEST_F(AuswahlTest, PairPickerLanguagesWithAudioFormatsAndTheirCatalogue) {
  // The picker is lent this pair, so the test builds it and frees it after the dialog; GetListe()
  // returns a separate list.
  auto* vorher = new ObjektElement;
  vorher->pObjekt1 = new Datensatz1;
  vorher->pObjekt1->id = 1;
  std::strcpy(vorher->pObjekt1->cpText, "Sprache 1");
  vorher->pObjekt2 = new Datensatz1;
  vorher->pObjekt2->id = 1;
  std::strcpy(vorher->pObjekt2->cpText, "Tonformat 1");
  CDlgSelObjPlus dlg;
  dlg.Init(9, 1, false, true, vorher, "Sprachen", "Tonformate", frame);
  plat::DialogScript::expect<CDlgSelObjPlus>([](CDlgSelObjPlus& d) {
    CBerichtsListe* g = d.getGewaehlt();
    CBerichtsListe* a = d.getAlle();
    EXPECT_EQ(d.caption(), "Sprachen");
    EXPECT_EQ(d.getAttribut()->GetSelection(), 0);  // the remembered index, 0 by default
    // Sprache 2 with Tonformat 2, twice: one row; with Tonformat 1 a second
    d.getAttribut()->SetSelection(1);
    waehleNur(a, {a->findeExakt("Sprache 2")});
    d.OnHinzu();
    waehleNur(a, {a->findeExakt("Sprache 2")});
    // Language and format together form the key: the repeat adds no row, while "Sprache 2" with
    // index 0 below does.
    d.OnHinzu();
    d.getAttribut()->SetSelection(0);
    waehleNur(a, {a->findeExakt("Sprache 2"), a->findeExakt("Sprache 3")});
    d.OnHinzu();
    EXPECT_EQ(spalte(g),
              (std::vector<std::string>{"Sprache 1", "Sprache 2", "Sprache 2", "Sprache 3"}));
    EXPECT_EQ(spalte(g, 1), (std::vector<std::string>{"Tonformat 1", "Tonformat 2", "Tonformat 1",
                                                      "Tonformat 1"}));
    // a double click removes a language pair
    waehleNur(g, {3});
    d.OnDoppelKlick();
    EXPECT_EQ(g->GetItemCount(), 3);
    // "&Setzen" remembers the index
    d.getAttribut()->SetSelection(1);
    d.OnSetzen();
    // the audio formats: rename the first, remove the second with its pair
    plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& k) {
      CBerichtsListe* l = k.getListCtrl();
      l->setSelectionMark(l->findeExakt("Tonformat 1"));
      k.OnBearbeiten();
      k.SetDlgItemText(CDlgObjekte::ID_NAME, "DD 5.1");
      k.OnBtnNewOk();
      waehleNur(l, {l->findeExakt("Tonformat 2")});
      k.OnEntfernen();
      k.OnBtnNewOk();
    });
    d.OnAttrBearbeiten();
    // The rows were 1/1, 2/2 and 2/1 as language/format. Removing format 2 takes the middle row
    // with it, and both others show the new name of format 1.
    EXPECT_EQ(spalte(g, 1), (std::vector<std::string>{"DD 5.1", "DD 5.1"}));
    EXPECT_EQ(d.getAttribut()->GetCount(), 1u);
    // The selected index 1 no longer exists, so the selection falls back to 0.
    EXPECT_EQ(d.getAttribut()->GetSelection(), 0);
    // a new language in the catalogue comes paired with the selected format
    plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& k) {
      k.SetDlgItemText(CDlgObjekte::ID_NAME, "Latein");
      k.OnBtnobjplus();
      k.OnBtnNewOk();
    });
    d.OnBtnedit1();
    EXPECT_EQ(a->findeExakt("Latein") >= 0, true);
    d.OnOK();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  ObjektElement* neu = dlg.GetListe();
  // Pos numbers the rows from 1 in their final order. "Latein" was not selected or added by hand;
  // it came in with the catalogue edit.
  EXPECT_EQ(paare(neu, false), (std::vector<Paar>{{"Sprache 1", "DD 5.1", 1, {}},
                                                  {"Sprache 2", "DD 5.1", 2, {}},
                                                  {"Latein", "DD 5.1", 3, {}}}));
  FreeObjektListe(neu);
  FreeObjektListe(vorher);
  // Starts at -1 so that an entry that is not there cannot look right. The 1 stored by OnSetzen()
  // stays although that format was removed and the dialog fell back to 0.
  int32_t index = -1;
  dieApp()->leseDword("TonFormat_Id", index);
  EXPECT_EQ(index, 1);
}

// Aliases and pairs are kept differently: the alias edit reaches the tables at once, while the
// pairs come back through GetListe().
TEST_F(AuswahlTest, PairPickerPersonsFunctionsAndAliasesWrittenAtOnce) {
  // a stored pair: person 3 as "Darsteller" with the alias "Alt" on link row 77
  TabelleAlias tAlias;
  Datensatz1 alt;
  std::strcpy(alt.cpText, "Alt");
  int32_t altId = tAlias.insert(alt);
  Datensatz2 link;
  // DVD_Id carries the pair's link id here, the same 77 as vorher->lLinkId; Pos 1 is the highest
  // position taken before the edit.
  link.DVD_Id = 77;
  link.Objekt1_Id = altId;
  link.Pos = 1;
  datenbank.insertFilmAlias(link);
  auto* vorher = new ObjektElement;
  vorher->pObjekt1 = new Datensatz1;
  vorher->pObjekt1->id = 1;
  std::strcpy(vorher->pObjekt1->cpText, "Darsteller");
  // A copy, so that vorher and the catalogue do not share one person object.
  vorher->pPerson =
      new Datensatz8(*static_cast<Datensatz8*>(datenbank.findUrObjekt(3, 12)->pObjekt));
  vorher->lLinkId = 77;
  auto* a1 = new Datensatz1(alt);
  a1->id = altId;
  vorher->pAlias = Tabelle::newElement(a1);

  CDlgSelObjPlus dlg;
  // The 2 is the id of "Regie", which the choice box shows as the preselected function.
  dlg.Init(12, 2, false, false, vorher, "Funktionen", "Personen", frame);
  plat::DialogScript::expect<CDlgSelObjPlus>([&](CDlgSelObjPlus& d) {
    CBerichtsListe* g = d.getGewaehlt();
    CBerichtsListe* a = d.getAlle();
    EXPECT_EQ(d.caption(), "Personen");
    EXPECT_EQ(plat::fromUi(d.getAttribut()->GetStringSelection()), "Regie");  // the preselection
    // Instance 1 is shown without a number, so person 3 has no bracket while instances 2 and 3 do.
    EXPECT_EQ(spalte(a), (std::vector<std::string>{"Vorname1 Name1 [2]", "Vorname2 Name2 [3]",
                                                   "Vorname3 Name3"}));
    EXPECT_EQ(g->getText(0, 2), "Alt");
    // the aliases of the stored pair: "Alt" out, two new ones in
    waehleNur(g, {0});
    d.updateKnoepfe();
    EXPECT_TRUE(d.GetDlgItem(CDlgSelObjPlus::IDC_ALIAS)->IsEnabled());
    plat::DialogScript::expect<CDlgAlias>([](CDlgAlias& k) {
      for (const char* n : {"Neu1", "Neu2"}) {
        k.SetDlgItemText(CDlgAlias::ID_ALIAS, n);
        k.OnHinzu();
      }
      waehleNur(k.getListCtrl(), {k.getListCtrl()->findeExakt("Alt")});
      k.OnEntfernen();
      k.OnOK();
    });
    EXPECT_EQ(d.bearbeiteAlias(), plat::IDOK);
    EXPECT_EQ(g->getText(0, 2), "Neu1");  // no marker after an edit
    // person 1 as "Regie" twice: one row; as "Darsteller" a second
    waehleNur(a, {0});
    d.OnHinzu();
    waehleNur(a, {0});
    d.OnHinzu();
    // The repeat above added nothing because the pair existed; with "Darsteller" selected the same
    // person gets a second row.
    d.getAttribut()->SetSelection(0);
    waehleNur(a, {0});
    d.OnHinzu();
    EXPECT_EQ(spalte(g), (std::vector<std::string>{"Darsteller", "Regie", "Darsteller"}));
    EXPECT_EQ(spalte(g, 1), (std::vector<std::string>{"Vorname3 Name3", "Vorname1 Name1 [2]",
                                                      "Vorname1 Name1 [2]"}));
    // a row added here has no aliases of its own: no alias command
    waehleNur(g, {1});
    d.updateKnoepfe();
    // Swaps "Regie" in row 1 with "Darsteller" in row 2, which is why they come back as positions
    // 3 and 2.
    d.OnRunter();
    d.OnOK();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  ObjektElement* neu = dlg.GetListe();
  EXPECT_EQ(paare(neu, true),
            (std::vector<Paar>{{"Darsteller", "Vorname3 Name3", 1, {"Neu1", "Neu2"}},
                               {"Darsteller", "Vorname1 Name1 [2]", 2, {}},
                               {"Regie", "Vorname1 Name1 [2]", 3, {}}}));
  FreeObjektListe(neu);
  FreeObjektListe(vorher);
  // written at once: the alias rows, and their links after the highest position held
  ListenElement* alle = tAlias.selectAll();
  EXPECT_EQ(namen(alle), (std::vector<std::string>{"Neu1", "Neu2"}));
  Tabelle::delListe(alle);
  Datensatz2 b;
  b.DVD_Id = 77;
  ListenElement* links = datenbank.getFilmAlias(b);
  std::vector<int> pos;
  for (ListenElement* e = links; e; e = e->pNext)
    pos.push_back(static_cast<Datensatz2*>(e->pObjekt)->Pos);
  // "Alt" held position 1, so the new links get 2 and 3; its place is not used again although it
  // was removed.
  EXPECT_EQ(pos, (std::vector<int>{2, 3}));
  Tabelle::delListe(links);
}

// The third argument of Init() switches to alias mode. The picker has ended before its script
// runs, and its result is that of the alias dialog.
TEST_F(AuswahlTest, PairPickerAliasModeEndsAtOnce) {
  auto* vorher = new ObjektElement;
  vorher->pObjekt1 = new Datensatz1;
  vorher->pObjekt1->id = 1;
  vorher->pPerson =
      new Datensatz8(*static_cast<Datensatz8*>(datenbank.findUrObjekt(1, 12)->pObjekt));
  vorher->lLinkId = 5;
  // One pair serves both runs, since the picker leaves it to the caller. Cancel gives no list and
  // OK gives one.
  for (bool ok : {false, true}) {
    CDlgSelObjPlus dlg;
    dlg.Init(12, 5, true, true, vorher, "Funktionen", "Personen", frame);
    // the picker itself is never shown for work: only the alias dialog
    plat::DialogScript::expect<CDlgSelObjPlus>([](CDlgSelObjPlus& d) { EXPECT_TRUE(d.ended()); });
    plat::DialogScript::expect<CDlgAlias>([&](CDlgAlias& k) {
      EXPECT_EQ(k.caption().find("Vorname1 Name1 [2]") != std::string::npos, true) << k.caption();
      if (ok)
        k.OnOK();
      else
        k.OnCancel();
    });
    EXPECT_EQ(dlg.DoModal(), ok ? plat::IDOK : plat::IDCANCEL);
    ObjektElement* neu = dlg.GetListe();
    EXPECT_EQ(neu != nullptr, ok);
    FreeObjektListe(neu);
  }
  FreeObjektListe(vorher);
}

// Starts with person 2 as the one chosen row, then hands the picker an edited person list and four
// film persons.
TEST_F(AuswahlTest, PairPickerFilmPersonsSkipDuplicatesAndRemovedPersons) {
  CDlgSelObjPlus dlg;
  dlg.Init(12, 1, false, false, nullptr, "Funktionen", "Personen", frame);
  plat::DialogScript::expect<CDlgSelObjPlus>([](CDlgSelObjPlus& d) {
    CBerichtsListe* g = d.getGewaehlt();
    CBerichtsListe* a = d.getAlle();
    waehleNur(a, {a->findeExakt("Vorname2 Name2 [3]")});
    d.OnHinzu();
    ASSERT_EQ(g->GetItemCount(), 1);
    // the edited person list: person 2 removed in this edit
    ListenElement* gecacht = datenbank.getUrPersonListe();
    // Status 2 stands for removed; the picker has to drop person 2 from both lists.
    for (ListenElement* e = gecacht; e; e = e->pNext)
      if (e->pObjekt->id == 2) e->nStatus = 2;
    // chosen for the film: person 1 twice (one with blanks and capitals), person 2, a stranger
    ListenElement* film = nullptr;
    // Builds one film person. No id is set, so the picker has to find the match by name, first
    // name and instance; lWert carries the function id.
    auto person = [&](const char* name, const char* vorname, int instanz, int32_t fkt) {
      auto* p = new Datensatz8;
      std::strcpy(p->cpName, name);
      std::strcpy(p->cpVorname, vorname);
      p->Instanz = uint16_t(instanz);
      ListenElement* e = Tabelle::newElement(p);
      e->lWert = fkt;
      datenbank.addListenElement(e, &film);
    };
    person("Name1", "Vorname1", 2, 2);
    person(" NAME1 ", "vorname1", 2, 0);
    person("Name2", "Vorname2", 3, 2);
    person("Fremd", "Hans", 1, 2);
    // Of the four, the first is taken as "Regie". " NAME1 " is the same person once blanks and
    // case are ignored, person 2 is marked removed, and "Fremd" is not in the catalogue. With the
    // old row of person 2 gone, one row is left.
    d.uebernehmeObjekte(gecacht, gecacht, film, 2);
    EXPECT_EQ(spalte(g), (std::vector<std::string>{"Regie"}));
    EXPECT_EQ(spalte(g, 1), (std::vector<std::string>{"Vorname1 Name1"}));
    EXPECT_EQ(spalte(a), (std::vector<std::string>{"Vorname1 Name1 [2]", "Vorname3 Name3"}));
    EXPECT_EQ(plat::fromUi(d.getAttribut()->GetStringSelection()), "Regie");
    d.OnCancel();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  // Cancelling the picker does not bring person 2 back.
  EXPECT_EQ(datenbank.findUrObjekt(2, 12), nullptr);
}

TEST_F(AuswahlTest, PickerScreenshots) {
  ListenElement* kopie = uitest::katalog({{1, "Genre 1"}, {3, "Genre 3"}});
  CDlgSelObjekte eins;
  eins.Init(7, kopie, "Zugewiesene Genre", "Alle Genre", "Genre", frame);
  plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& d) {
    // The script replaces the modal display, so the window is shown by hand for the picture.
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "objektauswahl.png"));
    d.OnCancel();
  });
  eins.DoModal();
  datenbank.FreeUrListe(kopie);
  CDlgSelObjPlus zwei;
  zwei.Init(12, 1, false, false, nullptr, "Funktionen", "Personen", frame);
  plat::DialogScript::expect<CDlgSelObjPlus>([](CDlgSelObjPlus& d) {
    waehleNur(d.getAlle(), {0, 2});
    d.OnHinzu();
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "paarauswahl.png"));
    d.OnCancel();
  });
  zwei.DoModal();
}
