// The tree of a generated collection: roots in title order, levels loaded on
// demand, forms filled from the selection, the film tabs in step with the
// tree; the data-version check at start.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/TabelleBox.h"
#include "db/tabellen/TabelleDatenVersion.h"
#include "platform/Paths.h"
#include "platform/wx/Ui.h"
#include "res/Ressourcen.h"
#include "tests/support/BaumAttrappe.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/CDlgText.h"
#include "ui/main/CBaumLader.h"
#include "ui/main/CDlgTabSeiten.h"
#include "ui/main/CFilmTabCtrl.h"
#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CRightPane.h"
#include "ui/main/MenueIds.h"

namespace {

class SammlungTest : public uitest::FensterTest {
 protected:
  // The window is not started here, so a test can still change the stored data first: one adds a
  // box, others overwrite the data version.
  void SetUp() override {
    FensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::SammlungGroesse g;
    g.boxen = 4;
    g.dvds = 6;
    g.filme = 10;
    g.personen = 12;
    g.funktionen = 3;
    g.genres = 5;
    g.sprachen = 4;
    g.extras = 6;
    testhilfe::erzeugeSammlung(g);
  }
  CLeftView* baum() { return frame->getLeftView(); }
  // Gives the direct children that are loaded so far; an empty vector can therefore also mean a
  // level not read yet.
  std::vector<wxTreeItemId> kinder(const wxTreeItemId& e) {
    std::vector<wxTreeItemId> v;
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum()->GetFirstChild(e, c); k.IsOk(); k = baum()->GetNextChild(e, c))
      v.push_back(k);
    return v;
  }
  std::string text(const wxTreeItemId& i) { return plat::fromUi(baum()->GetItemText(i)); }
  // Objects have positive types (1 box, 3 DVD, 6 film) and folders negative ones, such as -7 for
  // genres or -12 for a function's persons.
  int typ(const wxTreeItemId& i) { return CMainFrame::getTyp(baum()->getBaumElement(i)); }
  wxTreeItemId kindVomTyp(const wxTreeItemId& e, int t) {
    for (const wxTreeItemId& k : kinder(e))
      if (typ(k) == t) return k;
    return wxTreeItemId();
  }
};

}  // namespace

// Walks one branch from box to DVD to film. Each step relies on the one before, because a level is
// put into the tree when its parent is selected or expanded.
TEST_F(SammlungTest, RootsInTitleOrderAndLevelsLoadedOnSelection) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  EXPECT_EQ(plat::fromUi(frame->GetTitle()), "Quillor {4 Boxen}");
  std::vector<wxTreeItemId> wurzeln = kinder(baum()->GetRootItem());
  ASSERT_EQ(wurzeln.size(), 4u);
  for (size_t i = 1; i < wurzeln.size(); ++i)
    EXPECT_LT(vergleicheTitel(text(wurzeln[i - 1]), text(wurzeln[i])), 0);
  for (const auto& w : wurzeln) {
    EXPECT_EQ(typ(w), 1);
    // The expand button is there although no child is loaded, so the user can open a level that is
    // read at that moment.
    EXPECT_TRUE(baum()->ItemHasChildren(w));
    EXPECT_TRUE(kinder(w).empty()) << "nothing loaded before it is needed";
  }

  // selecting a box loads its DVDs and extras folder, collapsed, and fills the box form
  wxTreeItemId box = wurzeln[0];
  baum()->SelectItem(box);
  uitest::warte();
  auto* boxElem = static_cast<BoxElement*>(baum()->getBaumElement(box)->pElement);
  EXPECT_FALSE(baum()->IsExpanded(box));
  std::vector<wxTreeItemId> ebene = kinder(box);
  ASSERT_FALSE(ebene.empty());
  // -19 is the extras folder of a box and comes after the DVDs; a DVD's own extras folder is -4.
  EXPECT_EQ(typ(ebene.back()), -19);
  EXPECT_EQ(text(ebene.back()), "Extras");
  int dvds = 0;
  // Adds 1 for each DVD; the extras folder is a child too and must not be counted.
  for (const auto& k : ebene) dvds += typ(k) == 3;
  // Views go by number: 1 box, 2 DVD, 3 film, the same numbers getAktuelleAnsicht() reports. The
  // cast is unchecked, so number and class have to match.
  auto* bf = static_cast<CFormViewBox*>(frame->getRightPane()->getView(1));
  EXPECT_EQ(frame->getRightPane()->getAktuelleAnsicht(), 1);
  EXPECT_EQ(bf->GetDlgItemText(CFormViewBox::IDC_TITEL), boxElem->cpText);
  EXPECT_EQ(bf->GetDlgItemText(CFormViewBox::IDC_EAN), boxElem->cpEAN);
  EXPECT_EQ(bf->GetDlgItemText(CFormViewBox::IDC_VERPACKUNG).substr(0, 11), "Verpackung ");
  EXPECT_EQ(bf->GetDlgItemText(CFormViewBox::IDC_ANZAHL_DVDS), std::to_string(dvds));
  EXPECT_EQ(bf->getExtrasListe()->GetItemCount(), int(kinder(ebene.back()).size()));
  EXPECT_FALSE(bf->hatCover()) << "no cover file: the placeholder stands in";
  // The placeholder is 100 wide; the cover test tells pictures apart by their width.
  EXPECT_EQ(bf->getCoverBild().getBreite(), 100);
  wxMenu* objekte = frame->GetMenuBar()->GetMenu(1);
  EXPECT_TRUE(objekte->FindItemByPosition(0)->IsEnabled());
  EXPECT_FALSE(objekte->FindItemByPosition(2)->IsEnabled());

  // a DVD: its films and extras; the DVD form shows the box's counts
  wxTreeItemId dvd = ebene[0];
  ASSERT_EQ(typ(dvd), 3);
  baum()->Expand(dvd);
  baum()->SelectItem(dvd);
  uitest::warte();
  auto* dvdElem = static_cast<DvdElement*>(baum()->getBaumElement(dvd)->pElement);
  auto* df = static_cast<CFormViewDvd*>(frame->getRightPane()->getView(2));
  EXPECT_EQ(frame->getRightPane()->getAktuelleAnsicht(), 2);
  EXPECT_EQ(df->GetDlgItemText(CFormViewDvd::IDC_BEZEICHNUNG), dvdElem->cpText);
  EXPECT_EQ(df->GetDlgItemText(CFormViewDvd::IDC_JAHR), std::to_string(dvdElem->Jahr));
  EXPECT_EQ(df->GetDlgItemText(CFormViewDvd::IDC_SERIENNUMMER), std::to_string(dvdElem->SN));
  EXPECT_EQ(df->GetDlgItemText(CFormViewDvd::IDC_BYTES_LOW), std::to_string(dvdElem->BytesLow));
  EXPECT_EQ(df->GetDlgItemText(CFormViewDvd::IDC_FORMAT).substr(0, 7), "Format ");
  EXPECT_EQ(df->GetDlgItemText(CFormViewDvd::IDC_ANZAHL_DVDS), std::to_string(dvds));
  EXPECT_TRUE(df->istRegionAn(1));
  EXPECT_FALSE(df->istRegionAn(0));
  wxTreeItemId film = kindVomTyp(dvd, 6);
  ASSERT_TRUE(film.IsOk());
  EXPECT_EQ(typ(kinder(dvd).back()), -4);

  // a film: all folders appear, the film form and its pages are filled
  baum()->SelectItem(film);
  uitest::warte();
  auto* filmElem = static_cast<FilmElement*>(baum()->getBaumElement(film)->pElement);
  auto* ff = static_cast<CFormViewFilm*>(frame->getRightPane()->getView(3));
  EXPECT_EQ(frame->getRightPane()->getAktuelleAnsicht(), 3);
  EXPECT_EQ(ff->GetDlgItemText(CFormViewFilm::IDC_DAUER), std::to_string(filmElem->Laenge));
  EXPECT_EQ(ff->GetDlgItemText(CFormViewFilm::IDC_FSK), CFormViewFilm::fskText(filmElem->FSK));
  ASSERT_GE(ff->getTitelListe()->GetItemCount(), 1);
  EXPECT_EQ(plat::fromUi(ff->getTitelListe()->GetItemText(0)), filmElem->cpTitel);
  std::vector<int> ordner;
  for (const auto& k : kinder(film)) ordner.push_back(typ(k));
  ASSERT_GE(ordner.size(), 4u);
  // The order is fixed for the first four: picture formats, genres, languages, subtitles. What
  // follows is a -12 folder for each function in use, so their number can vary with the film.
  EXPECT_EQ((std::vector<int>(ordner.begin(), ordner.begin() + 4)),
            (std::vector<int>{-8, -7, -9, -11}));
  for (size_t i = 4; i < ordner.size(); ++i) EXPECT_EQ(ordner[i], -12);
  EXPECT_EQ(text(kindVomTyp(film, -9)), "Sprachen inkl. Tonformat");
  std::string sprache = text(kinder(kindVomTyp(film, -9))[0]);
  EXPECT_EQ(sprache.substr(0, 8), "Sprache ");
  EXPECT_NE(sprache.find(" / Tonformat "), std::string::npos) << sprache;
  // function folders hold persons; unused ones were removed again
  for (const auto& k : kinder(film)) {
    if (typ(k) == -12) {
      EXPECT_FALSE(kinder(k).empty()) << text(k);
    }
  }
  CFilmTabCtrl* tabs = ff->getTabCtrl();
  auto* genre = static_cast<CDlgTabObjekte*>(tabs->getSeite(1));
  EXPECT_EQ(genre->getListe()->GetItemCount(), int(kinder(kindVomTyp(film, -7)).size()));
  auto* personen = static_cast<CDlgTabPersonen*>(tabs->getSeite(4));
  EXPECT_GT(personen->getListe()->GetItemCount(), 0);
  std::string name = plat::fromUi(personen->getListe()->GetItemText(0, 1));
  EXPECT_EQ(name.substr(0, 4), "Name");
  EXPECT_NE(name.find(", Vorname"), std::string::npos) << name;

  // a tab click selects the film's folder; "Inhalt" selects nothing
  tabs->ChangeSelection(1);
  // ChangeSelection() sends no event in wx, so the handler is called by hand as a click would.
  tabs->OnSelchange();
  uitest::warte();
  EXPECT_EQ(typ(baum()->GetSelection()), -7);
  EXPECT_EQ(tabs->getSichtbar(), 1);
  tabs->ChangeSelection(5);
  tabs->OnSelchange();
  // Page 5 has no folder in the tree, so the genre folder stays selected.
  EXPECT_EQ(typ(baum()->GetSelection()), -7);
  // selecting a language leaf shows the film with page 2
  baum()->SelectItem(kinder(kindVomTyp(film, -9))[0]);
  uitest::warte();
  EXPECT_EQ(tabs->getSichtbar(), 2);
  EXPECT_EQ(tabs->GetSelection(), 2);

  // the text buttons follow the text files
  dieApp()->setInhalt(filmElem->id, "Ein Inhalt");
  // The selection was on a language leaf, so choosing the film again fills the form anew and picks
  // up the text just stored.
  baum()->SelectItem(film);
  uitest::warte();
  EXPECT_TRUE(ff->FindWindow(CFormViewFilm::IDC_INHALT)->IsEnabled());
  EXPECT_FALSE(ff->FindWindow(CFormViewFilm::IDC_KOMMENTAR)->IsEnabled());
  EXPECT_TRUE(frame->GetMenuBar()->IsChecked(wxIdVon(40043)));
  // the form shows the text read-only in the text dialog
  plat::DialogScript::expect<CDlgText>([](CDlgText& d) {
    EXPECT_EQ(d.caption(), "Film-Inhalt");
    EXPECT_EQ(d.GetDlgItemText(CDlgText::IDC_TEXT), "Ein Inhalt");
    EXPECT_FALSE(d.GetDlgItem(CDlgText::IDC_TEXT)->IsEnabled());
    d.OnCancel();
  });
  ff->OnBtnInhalt();

  // Ctrl+click on the cover opens the cover link, a plain click does nothing
  int links = 0;
  // Registered before both clicks: the count still at 0 after the first shows that the plain click
  // opened nothing.
  plat::DialogScript::expect<CDlgCoverLink>([&](CDlgCoverLink& d) {
    ++links;
    EXPECT_EQ(d.getArt(), 3);
    EXPECT_EQ(d.getId(), filmElem->id);
    d.OnCancel();
  });
  ff->OnCover(false);
  EXPECT_EQ(links, 0);
  ff->OnCover(true);
  EXPECT_EQ(links, 1);

  frame->SetSize(1100, 760);
  uitest::warte(10);
  EXPECT_TRUE(uitest::bildschirmfoto(frame, uitest::buildOrdner() + "hauptfenster_film.png"));
}

// The order of choice is: a linked picture that exists, then the cover of the box, then the
// placeholder. The width tells which one is shown: 32 for the icon, 320 for the JPEG, 100 for the
// placeholder.
TEST_F(SammlungTest, CoverRuleOfDvdAndFilm) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  wxTreeItemId box = kinder(baum()->GetRootItem())[0];
  baum()->SelectItem(box);
  uitest::warte();
  wxTreeItemId dvd = kindVomTyp(box, 3);
  auto* boxElem = static_cast<BoxElement*>(baum()->getBaumElement(box)->pElement);
  auto* dvdElem = static_cast<DvdElement*>(baum()->getBaumElement(dvd)->pElement);
  auto* df = static_cast<CFormViewDvd*>(frame->getRightPane()->getView(2));
  // the box cover stands in for the DVD
  const Ressource* r = findeRessource("JPG", 172);
  ASSERT_TRUE(r);
  std::string jpg(reinterpret_cast<const char*>(r->daten), r->groesse);
  // The bytes are JPEG under a .png name and the picture is still expected to load, so the format
  // cannot hang on the extension.
  testhilfe::schreibeDatei(dieApp()->getCoverPfad() + std::to_string(boxElem->id) + ".png", jpg);
  baum()->SelectItem(dvd);
  uitest::warte();
  EXPECT_EQ(df->getCoverBild().getBreite(), 320);
  // a link to a missing file also falls back to the box cover
  dieApp()->schreibeOcl(2, dvdElem->id, "/gibt/es/nicht.png");
  // The DVD stays selected, so no selection event would refill the form; the view is refreshed by
  // hand after each change.
  frame->updateAnsicht();
  EXPECT_EQ(df->getCoverBild().getBreite(), 320);
  // a link to an existing picture wins
  const Ressource* icon = findeRessource("ICON", 160);
  std::string ico(reinterpret_cast<const char*>(icon->daten), icon->groesse);
  testhilfe::schreibeDatei(tmp() + "link.png", ico);
  dieApp()->schreibeOcl(2, dvdElem->id, tmp() + "link.png");
  frame->updateAnsicht();
  EXPECT_EQ(df->getCoverBild().getBreite(), 32);
  // no box cover and no link: the placeholder
  dieApp()->schreibeOcl(2, dvdElem->id, "");
  plat::deleteFile(dieApp()->getCoverPfad() + std::to_string(boxElem->id) + ".png");
  frame->updateAnsicht();
  EXPECT_EQ(df->getCoverBild().getBreite(), 100);
  EXPECT_FALSE(df->hatCover());
}

TEST_F(SammlungTest, BoxFormWithoutABox) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  auto* bf = static_cast<CFormViewBox*>(frame->getRightPane()->getView(1));
  // Without a box the texts have to be empty and the counts "0", with nothing left over from an
  // earlier show.
  frame->showBox(nullptr);
  for (int id : {CFormViewBox::IDC_TITEL, CFormViewBox::IDC_EAN, CFormViewBox::IDC_VERPACKUNG})
    EXPECT_EQ(bf->GetDlgItemText(id), "") << id;
  // The four count fields have consecutive ids, starting with IDC_ANZAHL_DVDS.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(bf->GetDlgItemText(CFormViewBox::IDC_ANZAHL_DVDS + i), "0") << i;
  EXPECT_EQ(bf->getFskIconId(), 160);
  EXPECT_EQ(bf->getCoverBild().getHoehe(), 140);
}

TEST_F(SammlungTest, ASelectionPaintsItsFormsOnceTheLoopRunsOtherShowsPaintAtOnce) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  std::vector<wxTreeItemId> wurzeln = kinder(baum()->GetRootItem());
  baum()->SelectItem(wurzeln[0]);
  uitest::warte();
  auto* bf = static_cast<CFormViewBox*>(frame->getRightPane()->getView(1));
  ASSERT_TRUE(bf->IsShown());
  // the count outlives the test: the form may paint while the frame closes
  auto zaehler = std::make_shared<int>(0);
  int& malungen = *zaehler;
  // The handler owns a share of the counter. Skip() passes the event on, so the form still paints
  // itself.
  bf->Bind(wxEVT_PAINT, [zaehler](wxPaintEvent& e) {
    ++*zaehler;
    e.Skip();
  });
  // the selection fills the form and leaves the painting to the event loop
  baum()->SelectItem(wurzeln[1]);
  // SelectItem() has returned but the event loop has not run, so the form is filled and not yet
  // painted; Update() below paints the pending areas.
  EXPECT_EQ(malungen, 0);
  EXPECT_EQ(bf->GetDlgItemText(CFormViewBox::IDC_TITEL), text(wurzeln[1]));
  frame->Update();
  EXPECT_GE(malungen, 1);
  // the same after a refresh of the view, which fills the form anew
  uitest::warte();
  // Set to 0 after warte(), so paints still outstanding from the step before do not count.
  malungen = 0;
  frame->updateAnsicht();
  EXPECT_EQ(malungen, 0);
  frame->Update();
  EXPECT_GE(malungen, 1);
  // a form shown by itself still paints at once
  uitest::warte();
  malungen = 0;
  // No Update() follows: the form has to be painted by the time showBox() returns.
  frame->showBox(static_cast<BoxElement*>(baum()->getBaumElement(wurzeln[0])->pElement));
  EXPECT_GE(malungen, 1);
  EXPECT_EQ(bf->GetDlgItemText(CFormViewBox::IDC_TITEL), text(wurzeln[0]));
}

TEST_F(SammlungTest, ALevelLoadedBySelectionIsInTheScrollRangeOnceExpanded) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  frame->SetSize(600, 150);
  uitest::warte();
  // the last box, its level not loaded yet, selected and expanded in one go
  wxTreeItemId box = kinder(baum()->GetRootItem()).back();
  ASSERT_TRUE(kinder(box).empty());
  baum()->SelectItem(box);
  // Follows the selection without a pause for the event loop, so loading the level and opening it
  // fall into one turn.
  baum()->Expand(box);
  uitest::warte();
  std::vector<wxTreeItemId> ebene = kinder(box);
  ASSERT_FALSE(ebene.empty());
  wxRect zeile;
  ASSERT_TRUE(baum()->GetBoundingRect(ebene.back(), zeile));
  int x0 = 0, y0 = 0, xe = 0, ye = 0;
  baum()->GetViewStart(&x0, &y0);
  baum()->GetScrollPixelsPerUnit(&xe, &ye);
  // GetBoundingRect() counts from the visible top, so the scrolled part is added: a view start of
  // 3 units of 10 pixels moves the row down by 30.
  const int unten = zeile.GetBottom() + y0 * ye;
  // the tree is shorter than its rows, so the scroll range is what shows them
  ASSERT_GT(unten, baum()->GetClientSize().y);
  EXPECT_GE(baum()->GetVirtualSize().y, unten);
}

TEST_F(SammlungTest, ASelectionAndExpandAllLeaveEveryTableFileUnlocked) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // each table file can be locked through a descriptor of its own
  auto gesperrt = [] {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(dieApp()->getDatenPfad())) {
      if (!e.is_regular_file()) continue;
      int fd = ::open(e.path().c_str(), O_RDWR);
      // flock() locks belong to the opened file, not to the process, so a lock held by the program
      // through its own descriptor makes this one fail. LOCK_NB returns at once instead of
      // waiting, and close() gives the test's own lock back. A file that cannot be opened is
      // reported as well.
      if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) v.push_back(e.path().filename());
      if (fd >= 0) ::close(fd);
    }
    return v;
  };
  wxTreeItemId box = kinder(baum()->GetRootItem())[1];
  baum()->SelectItem(box);
  // Checked with no event loop in between: the locks have to be gone when SelectItem() returns.
  EXPECT_THAT(gesperrt(), ::testing::IsEmpty()) << "after the selection";
  frame->OnAufklappen();
  ASSERT_FALSE(kinder(box).empty());
  EXPECT_TRUE(baum()->IsExpanded(box));
  EXPECT_THAT(gesperrt(), ::testing::IsEmpty()) << "after expand all";
}

TEST_F(SammlungTest, SameLoadersRunOnTheTreeInMemory) {
  testhilfe::BaumAttrappe attrappe;
  // The loader works on the tree it is given and on this insert function, so no main window is
  // started; the fourth argument is not used.
  CBaumLader lader(&attrappe, [&](BaumItem e, const std::string& t, BaumElement* d, int, bool k) {
    return attrappe.einfuegen(e, t, d, k);
  });
  lader.fuelleWurzeln();
  std::vector<BaumItem> wurzeln = attrappe.kinder(nullptr);
  ASSERT_EQ(wurzeln.size(), 4u);
  BoxElement* b = datenbank.firstBoxElement(dieApp()->getBoxListe());
  for (BaumItem w : wurzeln) {
    ASSERT_TRUE(b);
    EXPECT_EQ(attrappe.getText(w), b->cpText);
    EXPECT_EQ(b->hItem, w);
    b = b->pNext;
  }
  int32_t id = 0;
  BaumElement* d = nullptr;
  // Asking for the type also loads the level below, as the count of children right after shows;
  // the two outputs may be null, as in the calls further down.
  EXPECT_EQ(lader.getItemTyp(wurzeln[0], &id, &d), I_BOX);
  EXPECT_EQ(id, static_cast<BoxElement*>(d->pElement)->id);
  size_t n = attrappe.kinder(wurzeln[0]).size();
  EXPECT_GT(n, 0u);
  lader.getItemTyp(wurzeln[0], nullptr, nullptr);
  EXPECT_EQ(attrappe.kinder(wurzeln[0]).size(), n) << "loaded once";
  BaumItem dvd = attrappe.kinder(wurzeln[0])[0];
  EXPECT_EQ(lader.getItemTyp(dvd, nullptr, nullptr), I_DVD);
  EXPECT_EQ(attrappe.getDaten(dvd)->hBoxItem, wurzeln[0]);
  BaumItem film = attrappe.kinder(dvd)[0];
  EXPECT_EQ(lader.getItemTyp(film, nullptr, nullptr), I_FILM);
  EXPECT_EQ(lader.getWurzelItem(film), wurzeln[0]);
  // hBoxItem holds the root for a film too, two levels down, so it is not the parent.
  EXPECT_EQ(attrappe.getDaten(film)->hBoxItem, wurzeln[0]);
  // The longest name below has 24 characters and needs 25 with its terminator.
  char puffer[32];
  // 4 and 19 share a name, for the extras of a DVD and of a box. 3 is an object type and no
  // folder, so it gives the text for unknown.
  const std::pair<int, const char*> namen[] = {
      {4, "Extras"},      {19, "Extras"},     {5, "Formate"},
      {7, "Genre"},       {8, "Bildformate"}, {9, "Sprachen inkl. Tonformat"},
      {11, "Untertitel"}, {12, "Personen"},   {3, "<unbekannt>"}};
  for (const auto& [t, name] : namen) {
    CBaumLader::getOrdnerName(t, puffer);
    EXPECT_STREQ(puffer, name);
  }
  CBaumLader::getOrdnerName(7, nullptr);
  // The items' data has to be freed while the attrappe that holds it still exists.
  CApplikation::freeBaumDaten(nullptr, &attrappe);
}

TEST_F(SammlungTest, InsertionsWriteTheTreeTraceLine) {
  // Set before the start, since the roots are inserted then, and cleared again so later insertions
  // add no lines.
  logMaske = LOG_BAUM;
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  logMaske = 0;
  std::string log = testhilfe::leseDatei(logDatei);
  size_t n = 0;
  for (size_t p = log.find("InsertItem ["); p != std::string::npos;
       p = log.find("InsertItem [", p + 1))
    ++n;
  // One line per box: the levels below are not loaded, so they write nothing.
  EXPECT_EQ(n, 4u) << log;
  EXPECT_NE(log.find("}] parent["), std::string::npos);
}

TEST_F(SammlungTest, MatchingDataVersionWritesTheReport) {
  // Day, month, year, hour, minute, second: the fixed time appears in the report as 03.04.2024,
  // 05:06:07.
  testhilfe::FesteZeit zeit(3, 4, 2024, 5, 6, 7);
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  std::string bericht = testhilfe::leseDatei(meldungenPfad + "datenversion.log");
  std::string soll = datenbank.getSollVersionText();
  EXPECT_EQ(bericht.substr(0, 42), "Daten-Version [03.04.2024, 05:06:07]:\r\nIst");
  EXPECT_EQ(std::count(bericht.begin(), bericht.end(), '\n'), 4) << bericht;
  EXPECT_EQ(bericht.find("###"), std::string::npos);
  EXPECT_TRUE(plat::MessageScript::shown().empty());
}

TEST_F(SammlungTest, DifferentDateTextStillPasses) {
  int32_t a, b, c, d;
  datenbank.getSollVersion(&a, &b, &c, &d, nullptr);
  TabelleDatenVersion t;
  // The four numbers are those expected and the date text alone differs, so a start that succeeds
  // shows that the text does not decide.
  ASSERT_TRUE(t.writeVersion(a, b, c, d, "01.01.99"));
  frame = uitest::starte();
  ASSERT_TRUE(frame);
}

TEST_F(SammlungTest, DataVersionMismatchEndsTheStart) {
  testhilfe::FesteZeit zeit(3, 4, 2024, 5, 6, 7);
  TabelleDatenVersion t;
  // Stored before the window exists, because the version is checked during erzeuge().
  ASSERT_TRUE(t.writeVersion(3, 9, 0, 0, "01.01.20"));
  plat::MessageScript::answer(plat::IDOK);
  // Created by hand so the failed frame can still be asked for its end code.
  auto* f = new CMainFrame();
  EXPECT_FALSE(f->erzeuge());
  EXPECT_EQ(f->getEndeCode(), 1);
  EXPECT_FALSE(f->IsShown());
  // wx deletes a top-level window later from its event loop, so warte() follows.
  f->Destroy();
  uitest::warte();
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  const auto& m = plat::MessageScript::shown()[0];
  EXPECT_EQ(m.caption, "### Falsche Datenversion ###");
  // The message breaks its lines with \r alone, while the report uses \r\n.
  EXPECT_EQ(m.text, "Die Datenversion ist inkompatibel\rIST\t: " + datenbank.getDatenVersionText() +
                        "\rSOLL\t: " + datenbank.getSollVersionText() +
                        "\rBitte schauen Sie bzgl. dieses Problems\rauf den Internetseiten der "
                        "KAVEX nach.");
  std::string bericht = testhilfe::leseDatei(meldungenPfad + "datenversion.log");
  EXPECT_NE(bericht.find("Ist  : 3.9.0.0 - 01.01.20\r\n"), std::string::npos) << bericht;
  EXPECT_NE(bericht.find("\r\n\r\n### Falsche Datenversion entdeckt ###\r\nBitte schauen Sie bzgl. "
                         "dieses Problems auf den Internetseiten der KAVEX nach.\r\n"),
            std::string::npos)
      << bericht;
}

TEST_F(SammlungTest, KeysRunTheCommandsOfTheSelectedTypeButNotInAnEditableField) {
  // a box without DVDs and extras loses its expand button when first loaded
  TabelleBox t;
  Datensatz12 leer;
  std::strcpy(leer.cpText, "Aaa leer");
  // Stored before the start: the new box is the fifth root, and its title sorts it to the top.
  ASSERT_GT(t.insert(leer), 0);
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  std::vector<wxTreeItemId> wurzeln = kinder(baum()->GetRootItem());
  ASSERT_EQ(wurzeln.size(), 5u);
  EXPECT_EQ(text(wurzeln[0]), "Aaa leer");
  baum()->SelectItem(wurzeln[0]);
  uitest::warte();
  EXPECT_FALSE(baum()->ItemHasChildren(wurzeln[0]));
  EXPECT_TRUE(kinder(wurzeln[0]).empty());
  // a second first-show does not fill the tree again
  baum()->ersteAnzeige();
  EXPECT_EQ(kinder(baum()->GetRootItem()).size(), 5u);

  std::vector<int> befehle;
  // The handler does not call Skip(), so commands are recorded and go no further; nothing is
  // deleted or pasted.
  frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { befehle.push_back(befehlVon(e.GetId())); });
  EXPECT_FALSE(frame->bearbeiteTaste(WXK_DELETE)) << "Delete goes on to the tree";
  EXPECT_FALSE(frame->bearbeiteTaste(WXK_INSERT));
  EXPECT_EQ(befehle, (std::vector<int>{ID_BOX_LOESCHEN, ID_EINFUEGEN}));
  wxTreeItemId dvd = kindVomTyp(wurzeln[1], 3);
  baum()->SelectItem(wurzeln[1]);
  uitest::warte();
  // Looked up here because the box's DVDs are in the tree only after its selection.
  dvd = kindVomTyp(wurzeln[1], 3);
  baum()->SelectItem(dvd);
  uitest::warte();
  befehle.clear();
  frame->bearbeiteTaste(WXK_DELETE);
  EXPECT_EQ(befehle, (std::vector<int>{ID_DVD_LOESCHEN}));

  // typing in an editable field never deletes or pastes
  auto* feld = new wxTextCtrl(frame->getRightPane(), wxID_ANY);
  feld->SetFocus();
  uitest::warte();
  // A window system may refuse the focus; the checks make sense when the field really has it.
  if (wxWindow::FindFocus() == feld) {
    befehle.clear();
    EXPECT_FALSE(frame->bearbeiteTaste(WXK_DELETE));
    EXPECT_FALSE(frame->bearbeiteTaste(WXK_INSERT));
    EXPECT_TRUE(befehle.empty());
  }
  feld->Destroy();
}

// A right click on an item's expand button is a click on that item, not on
// the empty space beside the items.
TEST_F(SammlungTest, HitTestCountsTheExpandButtonAsTheItem) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  uitest::warte(20);
  wxTreeItemId box = kinder(baum()->GetRootItem())[0];
  ASSERT_TRUE(baum()->ItemHasChildren(box));
  wxRect zeile;
  // With true the rectangle covers the label alone, so the expand button lies to the left of
  // zeile.x.
  ASSERT_TRUE(baum()->GetBoundingRect(box, zeile, true));
  int y = zeile.y + zeile.height / 2;
  wxPoint knopf(-1, y);
  // The button's place depends on indent and theme, so each pixel before the label is tried until
  // one hits it; -1 stays if none does.
  for (int x = 0; x < zeile.x && knopf.x < 0; ++x) {
    int flags = 0;
    if (baum()->HitTest(wxPoint(x, y), flags).IsOk() && (flags & wxTREE_HITTEST_ONITEMBUTTON))
      knopf.x = x;
  }
  ASSERT_GE(knopf.x, 0) << "no expand button before the label";
  EXPECT_EQ(baum()->trefferTest(knopf), box);
  EXPECT_EQ(baum()->trefferTest(wxPoint(zeile.x + 2, y)), box);
  // Four closed boxes leave the bottom of the tree free, so a point 3 pixels above the edge hits
  // no item.
  wxSize gross = baum()->GetClientSize();
  EXPECT_FALSE(baum()->trefferTest(wxPoint(gross.x / 2, gross.y - 3)).IsOk())
      << "below the last item is empty space";
}
