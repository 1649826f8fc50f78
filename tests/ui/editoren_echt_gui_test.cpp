// The editors and pickers as a user meets them: typed names and numbers,
// clicks on rows and buttons, double clicks, the catalogue editors opened
// from inside a picker, and what stays shown and stored afterwards. Every
// step is real input through the X server.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "app/Optionen.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "db/tabellen/TabelleBox_Extras.h"
#include "db/tabellen/TabelleDVD_Extras.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgEditBox.h"
#include "ui/editors/CDlgEditDvd.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/editors/CDlgObjekte.h"
#include "ui/editors/CDlgPersonen.h"
#include "ui/editors/CDlgSelObjPlus.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/main/CLeftView.h"
#include "ui/organise/CDlgPersonenStruktur.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

using testhilfe::Ablauf;

std::vector<std::string> spalte(CBerichtsListe* l, int s = 0) {
  std::vector<std::string> v;
  for (int z = 0; l && z < l->GetItemCount(); ++z) v.push_back(l->getText(z, s));
  return v;
}

// The active window that is none of the given ones (a dialog opened from
// inside another).
wxTopLevelWindow* aktivAusser(std::initializer_list<wxWindow*> andere) {
  wxTopLevelWindow* a = testhilfe::aktivesFenster();
  for (wxWindow* w : andere)
    if (a == w) return nullptr;
  return a;
}

class EditorenEchtTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::SammlungGroesse g;
    g.boxen = 1;
    g.dvds = 1;
    g.filme = 4;
    g.genres = 3;
    g.extras = 3;
    g.extrasJeBox = 2;
    g.extrasJeDvd = 1;
    g.personen = 3;  // NameN VornameN
    g.funktionen = 1;
    g.personenJeFilm = 3;  // one "Regie", two "Darsteller"
    testhilfe::erzeugeSammlung(g);
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }

  // Opens the dialog from the event loop, so that the run's steps go on
  // inside its modal loop, and waits until it has the keyboard.
  template <class Dialog>
  void oeffne(Ablauf& a, Dialog& d, int& rc) {
    a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
        .tu("öffnen", [&d, &rc] { wxTheApp->CallAfter([&d, &rc] { rc = d.DoModal(); }); })
        .warteBis("Dialog aktiv",
                  [&d] {
                    auto* t = dynamic_cast<wxTopLevelWindow*>(d.window());
                    return t && t->IsActive();
                  })
        .pause(100);
  }
  // The first box of the tree, its item expanded (which loads its extras
  // and DVDs).
  BoxElement* ersteBox() {
    CLeftView* b = frame->getLeftView();
    wxTreeItemIdValue c;
    wxTreeItemId i = b->GetFirstChild(b->GetRootItem(), c);
    if (!i.IsOk()) return nullptr;
    b->Expand(i);
    uitest::warte();
    return static_cast<BoxElement*>(b->getBaumElement(i)->pElement);
  }
  // Waits for the message box with the caption (a native window of the
  // toolkit: found on the display) and closes it with Return. Its text is
  // checked by the dialog seam tests.
  static void meldung(Ablauf& a, const std::string& titel) {
    a.warteBis("Meldung \"" + titel + "\"",
               [titel] { return testhilfe::eingabe::xFensterDa(titel); })
        .pause(200)
        .taste("Return")
        .warteBis("Meldung zu", [titel] { return !testhilfe::eingabe::xFensterDa(titel); })
        .pause(100);
  }
};

// "Name komplett": a last name longer than its field is cut to the field,
// not lost; the full name field has its "Name" label above it, and nothing
// at the top of the editor lies over anything else.
TEST_F(EditorenEchtTest, PersonEditorCutsALongSplitNameToItsFieldAndLabelsTheName) {
  frame->getOptionen()->flag[OPT_VOLLER_NAME] = 1;
  const std::string lang(65, 'x');
  CDlgPersonen d;
  d.setDaten(nullptr, false, 1);
  d.setFrame(frame);
  int rc = -1;
  Ablauf a;
  oeffne(a, d, rc);
  a.tu("Beschriftung",
       [&] {
         auto* l = dynamic_cast<wxStaticText*>(d.GetDlgItem(CDlgPersonen::ID_NAME_LABEL));
         ASSERT_TRUE(l);
         EXPECT_EQ(plat::fromUi(l->GetLabel()), "Name");
         wxRect name = d.GetDlgItem(CDlgPersonen::ID_NAME)->GetRect();
         EXPECT_LE(l->GetRect().GetBottom(), name.GetTop());
         std::vector<int> ids = {CDlgPersonen::ID_NAME_LABEL, CDlgPersonen::ID_NAME,
                                 CDlgPersonen::ID_ANZAHL,     CDlgPersonen::ID_KOMPLETT,
                                 CDlgPersonen::ID_GETRENNT,   CDlgPersonen::ID_NACHNAME};
         for (size_t i = 0; i < ids.size(); ++i)
           for (size_t j = i + 1; j < ids.size(); ++j)
             EXPECT_FALSE(
                 d.GetDlgItem(ids[i])->GetRect().Intersects(d.GetDlgItem(ids[j])->GetRect()))
                 << ids[i] << " über " << ids[j];
       })
      .klick([&] { return d.GetDlgItem(CDlgPersonen::ID_NAME); })
      .tippe("Anton " + lang)
      .taste("Tab")  // leaving the field splits the name
      .warteBis("geteilt", [&] { return d.GetDlgItemText(CDlgPersonen::ID_VORNAME) == "Anton"; })
      .tu("Felder",
          [&] { EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NACHNAME), lang.substr(0, 64)); })
      .klick([&] { return testhilfe::knopf(d.window(), "Hinzufügen"); })
      .warteBis(
          "Zeile", [&] { return d.getListCtrl()->GetItemCount() == 1; }, 3000)
      .tu("Zeile",
          [&] {
            EXPECT_EQ(d.getListCtrl()->getText(0, 0), lang.substr(0, 64));
            EXPECT_EQ(d.getListCtrl()->getText(0, 1), "Anton");
          })
      .klick([&] { return testhilfe::knopf(d.window(), "Übernehmen"); })
      .warteBis("zu", [&] { return rc != -1; });
  ASSERT_TRUE(a.laufe()) << a.fehler();
  EXPECT_EQ(rc, plat::IDOK);
  ListenElement* liste = d.getListe();
  ASSERT_TRUE(liste);
  auto* s = static_cast<Datensatz8*>(liste->pObjekt);
  EXPECT_EQ(std::string(s->cpName), lang.substr(0, 64));
  EXPECT_EQ(std::string(s->cpVorname), "Anton");
  datenbank.FreeUrListe(liste);
}

// Pair picker: removing a person and adding a new one for the film in the
// same edit. The new person may take the freed id; its pair and its row in
// the all list stay.
TEST_F(EditorenEchtTest, PairPickerKeepsTheNewPersonWhenAnotherWasRemovedInTheSameEdit) {
  frame->getOptionen()->flag[OPT_VOLLER_NAME] = 0;
  CDlgSelObjPlus d;
  d.Init(12, 1, false, false, nullptr, "Funktionen", "Personen", frame);
  wxWindow* editor = nullptr;
  auto feld = [&](int id) { return testhilfe::kind(editor, id); };
  auto personen = [&] { return dynamic_cast<CBerichtsListe*>(feld(CDlgPersonen::ID_LISTE)); };
  int rc = -1;
  Ablauf a;
  oeffne(a, d, rc);
  a.klick([&] { return d.GetDlgItem(CDlgSelObjPlus::IDC_BEARBEITEN); })
      .warteBis("Personen-Editor",
                [&] {
                  editor = aktivAusser({d.window(), frame});
                  return editor && personen();
                })
      .pause(100)
      .klick([&] { return personen(); })  // the list takes the focus
      .tu("Name3 wählen",
          [&] {
            CBerichtsListe* l = personen();
            testhilfe::eingabe::klickZeile(l, l->findeExakt("Name3"));
          })
      .pause(150)
      .klick([&] { return testhilfe::knopf(editor, "Entfernen"); })
      .warteBis(
          "entfernt", [&] { return personen()->findeExakt("Name3") < 0; }, 3000)
      .klick([&] { return feld(CDlgPersonen::ID_NACHNAME); })
      .tippe("Neu")
      .klick([&] { return feld(CDlgPersonen::ID_VORNAME); })
      .tippe("Nina")
      .klick([&] { return testhilfe::knopf(editor, "Hinzufügen"); })
      .warteBis(
          "hinzugefügt", [&] { return personen()->findeExakt("Neu") >= 0; }, 3000)
      .klick([&] { return testhilfe::knopf(editor, "Übernehmen"); })
      .warteBis("Editor zu", [&] { return testhilfe::aktivesFenster() == d.window(); })
      .tu("Listen",
          [&] {
            EXPECT_EQ(spalte(d.getGewaehlt(), 1), std::vector<std::string>{"Nina Neu"});
            EXPECT_EQ(spalte(d.getGewaehlt(), 0), std::vector<std::string>{"Darsteller"});
            std::vector<std::string> alle = spalte(d.getAlle());
            EXPECT_EQ(std::count(alle.begin(), alle.end(), "Nina Neu"), 1) << alle.size();
            EXPECT_EQ(std::count(alle.begin(), alle.end(), "Vorname3 Name3"), 0);
          })
      .klick([&] { return testhilfe::knopf(d.window(), "Abbrechen"); })
      .warteBis("zu", [&] { return rc != -1; });
  ASSERT_TRUE(a.laufe()) << a.fehler();
}

// Object picker: after a double click removed a row, a click on another row
// enables "H" and "R" again, and they move it.
TEST_F(EditorenEchtTest, ObjectPickerMovesAgainAfterADoubleClickRemovedARow) {
  ListenElement* kopie = uitest::katalog({{1, "Genre 1"}, {2, "Genre 2"}, {3, "Genre 3"}});
  CDlgSelObjekte d;
  d.Init(7, kopie, "Zugewiesene Genre", "Alle Genre", "Genre", frame);
  auto gewaehlt = [&] { return d.getGewaehlt(); };
  auto an = [&](int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsEnabled(); };
  int rc = -1;
  Ablauf a;
  oeffne(a, d, rc);
  a.tu("doppelt", [&] { testhilfe::eingabe::klickZeile(gewaehlt(), 0, false, true); })
      .warteBis(
          "entfernt", [&] { return gewaehlt()->GetItemCount() == 2; }, 3000)
      .pause(200)
      .tu("klick", [&] { testhilfe::eingabe::klickZeile(gewaehlt(), 1); })
      .warteBis(
          "H und R an",
          [&] { return an(CDlgSelObjekte::IDC_HOCH) && an(CDlgSelObjekte::IDC_RUNTER); }, 3000)
      .klick([&] { return d.GetDlgItem(CDlgSelObjekte::IDC_HOCH); })
      .warteBis(
          "hoch", [&] { return gewaehlt()->getText(0, 0) == "Genre 3"; }, 3000)
      .klick([&] { return d.GetDlgItem(CDlgSelObjekte::IDC_RUNTER); })
      .warteBis(
          "runter", [&] { return gewaehlt()->getText(1, 0) == "Genre 3"; }, 3000)
      .klick([&] { return testhilfe::knopf(d.window(), "Übernehmen"); })
      .warteBis("zu", [&] { return rc != -1; });
  ASSERT_TRUE(a.laufe()) << a.fehler();
  EXPECT_EQ(rc, plat::IDOK);
  ListenElement* neu = d.GetListe();
  std::vector<std::string> namen;
  for (ListenElement* e = Tabelle::firstElement(neu); e; e = e->pNext)
    namen.push_back(static_cast<Datensatz1*>(e->pObjekt)->cpText);
  EXPECT_EQ(namen, (std::vector<std::string>{"Genre 2", "Genre 3"}));
  datenbank.FreeUrListe(neu);
}

// Functions: "Entfernen" and a rename of "Regie" say why they are refused;
// the row stays as it was.
TEST_F(EditorenEchtTest, FixedFunctionsSayWhyTheyStay) {
  ListenElement* liste = uitest::katalog({{1, "Darsteller"}, {2, "Regie"}, {3, "Funktion 1"}});
  CDlgObjekte d;
  d.setDaten(I_FUNKTION, liste, frame);
  auto zeile = [&](const char* name) { return d.getListCtrl()->findeExakt(name); };
  int rc = -1;
  Ablauf a;
  oeffne(a, d, rc);
  a.tu("Regie wählen", [&] { testhilfe::eingabe::klickZeile(d.getListCtrl(), zeile("Regie")); })
      .pause(150)
      .klick([&] { return testhilfe::knopf(d.window(), "Entfernen"); });
  meldung(a, "Hinweis");
  a.tu("bleibt", [&] { EXPECT_GE(zeile("Regie"), 0); })
      .tu("doppelt",
          [&] { testhilfe::eingabe::klickZeile(d.getListCtrl(), zeile("Regie"), false, true); })
      .warteBis(
          "Zeilenedit", [&] { return d.istZeilenEdit(); }, 3000)
      .tippe("Chef")  // over the selected name
      .klick([&] { return testhilfe::knopf(d.window(), "Übernehmen"); });
  meldung(a, "Hinweis");
  a.tu("bleibt",
       [&] {
         EXPECT_GE(zeile("Regie"), 0);
         EXPECT_LT(zeile("Chef"), 0);
         EXPECT_FALSE(d.istZeilenEdit());
       })
      .klick([&] { return testhilfe::knopf(d.window(), "Abbrechen"); })
      .warteBis("zu", [&] { return rc != -1; });
  ASSERT_TRUE(a.laufe()) << a.fehler();
  datenbank.FreeUrListe(d.getListe());
}

// Person structure: a double click on a film below a person builds that
// film's level and shows it opened.
TEST_F(EditorenEchtTest, PersonStructureOpensTheLevelADoubleClickBuilt) {
  CDlgPersonenStruktur d;
  d.setDaten(frame, 1, 1);
  wxTreeItemId film;
  int rc = -1;
  Ablauf a;
  oeffne(a, d, rc);
  a.tu("Film suchen",
       [&] {
         wxTreeCtrl* b = d.getBaum();
         wxTreeItemIdValue c1, c2;
         for (auto p = b->GetFirstChild(b->GetRootItem(), c1); p.IsOk() && !film.IsOk();
              p = b->GetNextChild(b->GetRootItem(), c1))
           for (auto f = b->GetFirstChild(p, c2); f.IsOk() && !film.IsOk();
                f = b->GetNextChild(p, c2))
             film = f;
         ASSERT_TRUE(film.IsOk()) << "kein Film unter einer Person";
         b->EnsureVisible(film);
       })
      .pause(100)
      .tu("doppelt", [&] { testhilfe::eingabe::klickBaum(d.getBaum(), film, false, true); })
      .warteBis(
          "gebaut", [&] { return d.getBaum()->ItemHasChildren(film); }, 3000)
      .pause(200)
      .tu("offen", [&] { EXPECT_TRUE(d.getBaum()->IsExpanded(film)); })
      .taste("Escape")
      .warteBis("zu", [&] { return rc != -1; });
  ASSERT_TRUE(a.laufe()) << a.fehler();
}

// Box editor: an extra deleted in the catalogue inside the extras picker,
// then the picker cancelled: the editor no longer lists it, and OK stores
// what it lists.
TEST_F(EditorenEchtTest, BoxEditorShowsTheExtrasLeftAfterACancelledPickerDeletedOne) {
  BoxElement* box = ersteBox();
  ASSERT_TRUE(box);
  std::vector<std::string> vorher;
  for (ObjektElement* e = box->pExtras; e; e = e->pNext) vorher.push_back(e->pObjekt1->cpText);
  ASSERT_EQ(vorher.size(), 2u);
  const std::string weg = vorher[0];
  CDlgEditBox d;
  d.setDaten(box, 1, frame);
  wxWindow* picker = nullptr;
  wxWindow* katalogEditor = nullptr;
  auto extrasListe = [&] {
    return dynamic_cast<CBerichtsListe*>(d.GetDlgItem(CDlgEditBox::IDC_EXTRAS));
  };
  auto katalogListe = [&] {
    return dynamic_cast<CBerichtsListe*>(testhilfe::kind(katalogEditor, CDlgObjekte::ID_LISTE));
  };
  int rc = -1;
  Ablauf a;
  oeffne(a, d, rc);
  a.klick([&] { return d.GetDlgItem(CDlgEditBox::IDC_EXTRAS_BEARBEITEN); })
      .warteBis("Picker",
                [&] {
                  picker = aktivAusser({d.window(), frame});
                  return picker != nullptr;
                })
      .pause(100)
      .klick([&] { return testhilfe::kind(picker, CDlgSelObjekte::IDC_BEARBEITEN); })
      .warteBis("Katalog",
                [&] {
                  katalogEditor = aktivAusser({d.window(), frame, picker});
                  return katalogEditor && katalogListe();
                })
      .pause(100)
      .tu("Extra wählen",
          [&] { testhilfe::eingabe::klickZeile(katalogListe(), katalogListe()->findeExakt(weg)); })
      .pause(150)
      .klick([&] { return testhilfe::knopf(katalogEditor, "Entfernen"); })
      .warteBis(
          "entfernt", [&] { return katalogListe()->findeExakt(weg) < 0; }, 3000)
      .klick([&] { return testhilfe::knopf(katalogEditor, "Übernehmen"); })
      .warteBis("Katalog zu", [&] { return testhilfe::aktivesFenster() == picker; })
      .pause(100)
      .klick([&] { return testhilfe::knopf(picker, "Abbrechen"); })
      .warteBis("Picker zu", [&] { return testhilfe::aktivesFenster() == d.window(); })
      .pause(100)
      .tu("gezeigt", [&] { EXPECT_EQ(spalte(extrasListe()), std::vector<std::string>{vorher[1]}); })
      .klick([&] { return testhilfe::knopf(d.window(), "OK"); })
      .warteBis("zu", [&] { return rc != -1; });
  ASSERT_TRUE(a.laufe()) << a.fehler();
  EXPECT_EQ(rc, plat::IDOK);
  TabelleBox_Extras t;
  ListenElement* zeilen = t.selectAll();
  int n = 0;
  for (ListenElement* e = zeilen; e; e = e->pNext)
    n += static_cast<Datensatz2*>(e->pObjekt)->DVD_Id == box->id;
  Tabelle::delListe(zeilen);
  EXPECT_EQ(n, 1);
}

// DVD editor: a serial number that is no number is said before saving; the
// editor stays open and the stored number stays.
// A number field whose text cannot be stored says so at OK, keeps the dialog
// open with the field focused, and stores what is typed over it.
TEST_F(EditorenEchtTest, DvdEditorSaysANumberThatCannotBeStored) {
  struct Fall {
    int feld;
    const char* tippen;  // after the stored value
    const char* gezeigt;
    const char* ersetzt;
    uint32_t DvdElement::*wert;
    uint32_t erwartet;
  };
  const Fall faelle[] = {
      {CDlgEditDvd::IDC_SERIENNUMMER, "a", "7a", "78", &DvdElement::SN, 78u},
      {CDlgEditDvd::IDC_BYTES_LOW, "0000000000", "70000000000", "4294967295", &DvdElement::BytesLow,
       4294967295u},
      {CDlgEditDvd::IDC_BYTES_HIGH, "99999999999", "799999999999", "0", &DvdElement::BytesHigh, 0u},
  };
  BoxElement* box = ersteBox();
  ASSERT_TRUE(box);
  DvdElement* dvd = box->pDvds;
  ASSERT_TRUE(dvd);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gezeigt);
    dvd->SN = dvd->BytesLow = dvd->BytesHigh = 7;
    CDlgEditDvd d;
    d.setDaten(dvd, 3, frame);
    int rc = -1;
    Ablauf a;
    oeffne(a, d, rc);
    a.klick([&] { return d.GetDlgItem(f.feld); })
        .taste("End")
        .tippe(f.tippen)
        .klick([&] { return testhilfe::knopf(d.window(), "OK"); });
    meldung(a, "Warnung");
    a.tu("offen",
         [&] {
           EXPECT_EQ(rc, -1);
           EXPECT_EQ(d.GetDlgItemText(f.feld), f.gezeigt);
           EXPECT_EQ(dvd->*f.wert, 7u) << "nothing written yet";
         })
        .tippe(f.ersetzt)  // over the whole text: the field has the focus again
        .klick([&] { return testhilfe::knopf(d.window(), "OK"); })
        .warteBis("zu", [&] { return rc != -1; });
    ASSERT_TRUE(a.laufe()) << a.fehler();
    EXPECT_EQ(rc, plat::IDOK);
    EXPECT_EQ(dvd->*f.wert, f.erwartet);
  }
}

// DVD editor: a click on "Be&arbeiten" under its extras list opens the
// extras picker (the "B&earbeiten" of the format opens another editor);
// cancelled, the editor is active again and writes no extras rows.
TEST_F(EditorenEchtTest, DvdEditorExtrasButtonOpensTheExtrasPicker) {
  BoxElement* box = ersteBox();
  ASSERT_TRUE(box);
  DvdElement* dvd = box->pDvds;
  ASSERT_TRUE(dvd);
  auto zeilen = [&] {
    TabelleDVD_Extras t;
    ListenElement* alle = t.selectAll();
    int n = 0;
    for (ListenElement* e = alle; e; e = e->pNext)
      n += static_cast<Datensatz2*>(e->pObjekt)->DVD_Id == dvd->id;
    Tabelle::delListe(alle);
    return n;
  };
  const int vorher = zeilen();
  CDlgEditDvd d;
  d.setDaten(dvd, 3, frame);
  wxTopLevelWindow* picker = nullptr;
  int rc = -1;
  Ablauf a;
  oeffne(a, d, rc);
  a.klick([&] { return d.GetDlgItem(CDlgEditDvd::IDC_EXTRAS_BEARBEITEN); })
      .warteBis("Picker",
                [&] {
                  picker = aktivAusser({d.window(), frame});
                  return picker != nullptr;
                })
      .pause(100)
      .tu("Extras-Auswahl", [&] { EXPECT_EQ(plat::fromUi(picker->GetTitle()), "Extras"); })
      .klick([&] { return testhilfe::knopf(picker, "Abbrechen"); })
      .warteBis("Picker zu", [&] { return testhilfe::aktivesFenster() == d.window(); })
      .pause(100)
      .klick([&] { return testhilfe::knopf(d.window(), "OK"); })
      .warteBis("zu", [&] { return rc != -1; });
  ASSERT_TRUE(a.laufe()) << a.fehler();
  EXPECT_EQ(rc, plat::IDOK);
  EXPECT_EQ(zeilen(), vorher);
}

// The film editor opened from the main menu: Alt and "a" from the focus it
// opens with (the title field) press "Be&arbeiten", which opens the picker
// of the ticked kind, the picture formats; "&Abbrechen" shares the letter.
TEST_F(EditorenEchtTest, FilmEditorPressesBearbeitenByAltAndItsLetter) {
  CLeftView* b = frame->getLeftView();
  std::function<wxTreeItemId(wxTreeItemId)> ersterFilm = [&](wxTreeItemId i) -> wxTreeItemId {
    if (i != b->GetRootItem() && CMainFrame::getTyp(b->getBaumElement(i)) == I_FILM) return i;
    if (i != b->GetRootItem()) b->Expand(i);
    wxTreeItemIdValue c;
    for (wxTreeItemId k = b->GetFirstChild(i, c); k.IsOk(); k = b->GetNextChild(i, c))
      if (wxTreeItemId t = ersterFilm(k); t.IsOk()) return t;
    return wxTreeItemId();
  };
  wxTreeItemId film = ersterFilm(b->GetRootItem());
  ASSERT_TRUE(film.IsOk());
  Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
      .tu("sichtbar", [&] { b->EnsureVisible(film); })
      .pause(50)
      .tu("Klick auf den Film", [&] { testhilfe::eingabe::klickBaum(b, film); })
      .warteBis("gewählt", [&] { return b->GetSelection() == film; })
      .taste("o", testhilfe::ALT)
      .taste("f")
      .taste("b")
      .warteAufFenster("Film")
      .warteBis("Fokus im Titel",
                [] {
                  wxWindow* f = wxWindow::FindFocus();
                  return f && f->GetId() == CDlgEditFilm::IDC_TITEL;
                },
                2000)
      .taste("a", testhilfe::ALT)
      .warteAufFenster("Bildformate", 3000)
      .taste("Escape")
      .warteBisZu("Bildformate")
      .warteAufFenster("Film", 3000)
      .taste("Escape")
      .warteBisZu("Film");
  EXPECT_TRUE(a.laufe()) << a.fehler();
}

}  // namespace
