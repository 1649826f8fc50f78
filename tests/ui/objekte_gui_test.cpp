// The box, DVD and film commands of the main window through their menu
// commands and keys: delete with its questions, moves, expand all, copy mode
// and paste. After each step a database of its own reads the table files.
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "res/resource.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/TestUmgebung.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/editors/CDlgSelObjPlus.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/editors/CDlgText.h"
#include "ui/editors/CDlgTitel.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"

namespace {

class ObjektBefehlTest : public uitest::FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::SammlungGroesse g;
    g.boxen = 3;
    g.dvds = 5;
    g.filme = 9;
    g.personen = 6;
    g.funktionen = 2;
    testhilfe::erzeugeSammlung(g);
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  void befehl(int id) {
    wxCommandEvent e(wxEVT_MENU, wxIdVon(id));
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
    uitest::warte();
  }
  CLeftView* baum() { return frame->getLeftView(); }
  std::vector<wxTreeItemId> kinder(const wxTreeItemId& e, int typ) {
    std::vector<wxTreeItemId> v;
    frame->getItemTyp(e, nullptr, nullptr);  // loads the level
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum()->GetFirstChild(e, c); k.IsOk(); k = baum()->GetNextChild(e, c))
      if (CMainFrame::getTyp(baum()->getBaumElement(k)) == typ) v.push_back(k);
    return v;
  }
  std::vector<wxTreeItemId> boxen() { return kinder(baum()->GetRootItem(), I_BOX); }
  int32_t idVon(const wxTreeItemId& i) {
    int32_t id = 0;
    frame->getItemTyp(i, &id, nullptr);
    return id;
  }
  void waehle(const wxTreeItemId& i) {
    baum()->SelectItem(i);
    uitest::warte();
  }
  // The DVDs of a box and the films of a DVD as the files hold them (ids in
  // position order).
  std::vector<int32_t> dvdsIn(int32_t box) {
    Datenbank frisch;
    std::vector<int32_t> v;
    DvdElement* l = frisch.getDvdListe(box);
    for (DvdElement* d = l; d; d = d->pNext) v.push_back(d->id);
    FreeDvdListe(l);
    return v;
  }
  std::vector<int32_t> filmeIn(int32_t dvd) {
    Datenbank frisch;
    std::vector<int32_t> v;
    FilmElement* l = frisch.getFilmListe(dvd);
    for (FilmElement* f = l; f; f = f->pNext) v.push_back(f->id);
    FreeFilmListe(l);
    return v;
  }
  std::vector<uint16_t> dvdPositionen(int32_t box) {
    Datenbank frisch;
    Datensatz7 b;
    b.Box_Id = box;
    std::vector<uint16_t> v;
    ListenElement* l = frisch.getDvdBoxSaetze(b);
    for (ListenElement* p = l; p; p = p->pNext)
      v.push_back(static_cast<Datensatz7*>(p->pObjekt)->Pos);
    frisch.FreeDvdBoxSaetze(l);
    std::sort(v.begin(), v.end());
    return v;
  }
  int zeilen(const char* tabelle) {
    Datenbank frisch;
    (void)frisch;
    TabelleFilm tf;
    TabelleDVD td;
    TabelleBox tb;
    Tabelle* t = std::string(tabelle) == "Film"  ? static_cast<Tabelle*>(&tf)
                 : std::string(tabelle) == "DVD" ? static_cast<Tabelle*>(&td)
                                                 : static_cast<Tabelle*>(&tb);
    ListenElement* l = t->selectAll();
    int n = 0;
    for (ListenElement* p = l; p; p = p->pNext) ++n;
    Tabelle::delListe(l);
    return n;
  }
  // A box with at least n DVDs.
  wxTreeItemId boxMitDvds(size_t n) {
    for (const wxTreeItemId& b : boxen())
      if (kinder(b, I_DVD).size() >= n) return b;
    return wxTreeItemId();
  }
};

TEST_F(ObjektBefehlTest, ADvdDeleteAsksRenumbersAndExpandAllOpensEveryLevel) {
  wxTreeItemId box = boxMitDvds(2);
  ASSERT_TRUE(box.IsOk());
  waehle(box);
  befehl(ID_AUFKLAPPEN);
  EXPECT_TRUE(baum()->IsExpanded(box));
  for (const wxTreeItemId& d : kinder(box, I_DVD)) {
    EXPECT_TRUE(!baum()->ItemHasChildren(d) || baum()->IsExpanded(d));
    for (const wxTreeItemId& f : kinder(d, I_FILM))
      EXPECT_TRUE(!baum()->ItemHasChildren(f) || baum()->IsExpanded(f));
  }
  int32_t boxId = idVon(box);
  std::vector<int32_t> vorher = dvdsIn(boxId);
  waehle(kinder(box, I_DVD)[0]);
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_DVD_LOESCHEN);
  EXPECT_EQ(plat::MessageScript::shown().back().text.rfind("Dvd \"", 0), 0u);
  std::vector<int32_t> nachher = dvdsIn(boxId);
  EXPECT_EQ(nachher, std::vector<int32_t>(vorher.begin() + 1, vorher.end()));
  EXPECT_EQ(kinder(box, I_DVD).size(), nachher.size());
  // the positions close up: 1..n
  std::vector<uint16_t> soll;
  for (size_t i = 1; i <= nachher.size(); ++i) soll.push_back(uint16_t(i));
  EXPECT_EQ(dvdPositionen(boxId), soll);
}

TEST_F(ObjektBefehlTest, APastedDvdLandsAtTheEndOfTheBoxAndTheModeStaysWithoutTheOption) {
  frame->getOptionen()->flag[OPT_KOPIERMODUS_ENDE] = 0;
  wxTreeItemId quelleBox = boxMitDvds(1);
  ASSERT_TRUE(quelleBox.IsOk());
  wxTreeItemId quelle = kinder(quelleBox, I_DVD)[0];
  int32_t quellId = idVon(quelle);
  size_t quellFilme = filmeIn(quellId).size();
  waehle(quelle);
  befehl(ID_DVD_KOPIEREN);
  EXPECT_EQ(frame->getKopierModus(), 1);
  // the target: a DVD of another box; the copy goes to that box's end
  wxTreeItemId ziel;
  for (const wxTreeItemId& b : boxen())
    if (b != quelleBox && !kinder(b, I_DVD).empty()) ziel = kinder(b, I_DVD)[0];
  ASSERT_TRUE(ziel.IsOk());
  wxTreeItemId zielBox = baum()->GetItemParent(ziel);
  int32_t zielBoxId = idVon(zielBox);
  std::vector<int32_t> vorher = dvdsIn(zielBoxId);
  size_t items = kinder(zielBox, I_DVD).size();
  waehle(ziel);
  EXPECT_TRUE(frame->bearbeiteTaste(WXK_INSERT) == false);  // the Insert key pastes
  uitest::warte();
  std::vector<int32_t> nachher = dvdsIn(zielBoxId);
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  int32_t neu = nachher.back();
  EXPECT_EQ(filmeIn(neu).size(), quellFilme);
  EXPECT_EQ(dvdPositionen(zielBoxId).back(), nachher.size());
  // the tree shows it as the box's last DVD
  std::vector<wxTreeItemId> dvdItems = kinder(zielBox, I_DVD);
  ASSERT_EQ(dvdItems.size(), items + 1);
  EXPECT_EQ(idVon(dvdItems.back()), neu);
  EXPECT_TRUE(baum()->IsExpanded(zielBox));
  EXPECT_EQ(frame->getKopierModus(), 1);
  EXPECT_EQ(CMainFrame::kontextMenueEintraege(I_BOX, frame->getKopierModus())[0].text,
            "&Einfuegen DVD");
  // a film target does not fit a DVD source
  wxTreeItemId film =
      kinder(dvdItems.back(), I_FILM).empty() ? wxTreeItemId() : kinder(dvdItems.back(), I_FILM)[0];
  if (film.IsOk()) {
    int dvds = zeilen("DVD");
    waehle(film);
    befehl(ID_EINFUEGEN);
    EXPECT_EQ(zeilen("DVD"), dvds);
  }
  befehl(ID_KOPIEREN_ABBRECHEN);
  EXPECT_EQ(frame->getKopierModus(), 0);
  // with the mode off the Insert key copies nothing
  int filme = zeilen("Film");
  waehle(zielBox);
  frame->bearbeiteTaste(WXK_INSERT);
  uitest::warte();
  EXPECT_EQ(zeilen("Film"), filme);
}

TEST_F(ObjektBefehlTest, AFilmPasteEndsTheModeWithTheOptionAndADeleteAsksAboutTheSource) {
  frame->getOptionen()->flag[OPT_KOPIERMODUS_ENDE] = 1;
  wxTreeItemId box = boxMitDvds(2);
  ASSERT_TRUE(box.IsOk());
  std::vector<wxTreeItemId> dvds = kinder(box, I_DVD);
  wxTreeItemId quellDvd;
  for (const wxTreeItemId& d : dvds)
    if (!kinder(d, I_FILM).empty()) quellDvd = d;
  ASSERT_TRUE(quellDvd.IsOk());
  wxTreeItemId quelle = kinder(quellDvd, I_FILM)[0];
  int32_t quellId = idVon(quelle);
  waehle(quelle);
  befehl(ID_FILM_KOPIEREN);
  wxTreeItemId zielDvd = dvds[0] == quellDvd ? dvds[1] : dvds[0];
  int32_t zielId = idVon(zielDvd);
  std::vector<int32_t> vorher = filmeIn(zielId);
  waehle(zielDvd);
  befehl(ID_EINFUEGEN);
  std::vector<int32_t> nachher = filmeIn(zielId);
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  EXPECT_EQ(frame->getKopierModus(), 0);
  std::vector<wxTreeItemId> filmItems = kinder(zielDvd, I_FILM);
  ASSERT_FALSE(filmItems.empty());
  EXPECT_EQ(idVon(filmItems.back()), nachher.back());

  // the source film deleted while it is the source: the question says so
  waehle(quelle);
  befehl(ID_FILM_KOPIEREN);
  waehle(quelle);
  plat::MessageScript::answer(plat::IDNO);
  befehl(ID_FILM_LOESCHEN);
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  const plat::ShownMessage& m = plat::MessageScript::shown()[0];
  EXPECT_EQ(m.caption, "Löschen");
  EXPECT_EQ(m.style, plat::MB_YESNO | plat::MB_ICONWARNING);
  EXPECT_NE(m.text.find("Dieser Film ist zur Zeit Quelle beim aktiven Kopiermodus."),
            std::string::npos);
  EXPECT_EQ(frame->getKopierModus(), 2);  // No: nothing happened
  EXPECT_EQ(filmeIn(idVon(quellDvd)).front(), quellId);
  // the copy is deleted instead: the mode ends all the same
  waehle(filmItems.back());
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_FILM_LOESCHEN);
  EXPECT_EQ(plat::MessageScript::shown().back().text.rfind("Film \"", 0), 0u);
  EXPECT_EQ(frame->getKopierModus(), 0);
  EXPECT_EQ(filmeIn(zielId), vorher);
  EXPECT_EQ(kinder(zielDvd, I_FILM).size(), vorher.size());
}

TEST_F(ObjektBefehlTest, MovesChangeRowsAndTreeTogetherAndStopAtTheEnds) {
  wxTreeItemId box = boxMitDvds(2);
  ASSERT_TRUE(box.IsOk());
  int32_t boxId = idVon(box);
  std::vector<int32_t> vorher = dvdsIn(boxId);
  std::vector<wxTreeItemId> items = kinder(box, I_DVD);
  // the first DVD does not move up
  waehle(items[0]);
  befehl(ID_DVD_HOCH);
  EXPECT_EQ(dvdsIn(boxId), vorher);
  befehl(ID_DVD_RUNTER);
  std::vector<int32_t> getauscht = vorher;
  std::swap(getauscht[0], getauscht[1]);
  EXPECT_EQ(dvdsIn(boxId), getauscht);
  EXPECT_EQ(idVon(items[0]), getauscht[0]);
  EXPECT_EQ(idVon(items[1]), getauscht[1]);
  EXPECT_EQ(baum()->GetSelection(), items[1]);  // the moved DVD stays selected
  // the last DVD does not move down past the extras folder
  waehle(kinder(box, I_DVD).back());
  befehl(ID_DVD_RUNTER);
  EXPECT_EQ(dvdsIn(boxId), getauscht);

  // a film moved down and back up
  wxTreeItemId dvd;
  for (const wxTreeItemId& d : kinder(box, I_DVD))
    if (kinder(d, I_FILM).size() >= 2) dvd = d;
  if (!dvd.IsOk()) return;
  std::vector<int32_t> filme = filmeIn(idVon(dvd));
  waehle(kinder(dvd, I_FILM)[0]);
  befehl(ID_FILM_RUNTER);
  EXPECT_EQ(filmeIn(idVon(dvd))[1], filme[0]);
  befehl(ID_FILM_HOCH);
  EXPECT_EQ(filmeIn(idVon(dvd)), filme);
}

TEST_F(ObjektBefehlTest, DeletingTheBoxOfTheCopySourceEndsTheModeAndTheLastBoxEmptiesTheTitle) {
  wxTreeItemId box = boxMitDvds(1);
  ASSERT_TRUE(box.IsOk());
  int32_t boxId = idVon(box);
  waehle(kinder(box, I_DVD)[0]);
  befehl(ID_DVD_KOPIEREN);
  testhilfe::schreibeDatei(dieApp()->getCoverPfad() + std::to_string(boxId) + ".jpg", "bild");
  waehle(box);
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_BOX_LOESCHEN);
  EXPECT_EQ(plat::MessageScript::shown().back().text.rfind("Box \"", 0), 0u);
  EXPECT_EQ(frame->getKopierModus(), 0);
  EXPECT_TRUE(dvdsIn(boxId).empty());
  EXPECT_FALSE(plat::isFile(dieApp()->getCoverPfad() + std::to_string(boxId) + ".jpg"));
  EXPECT_EQ(testhilfe::leseDatei(dieApp()->getRestePfad() + std::to_string(boxId) + ".jpg"),
            "bild");
  // a new DVD that gets the deleted DVD's id is not pasted by a stale mode
  int dvds = zeilen("DVD");
  waehle(boxen()[0]);
  befehl(ID_EINFUEGEN);
  EXPECT_EQ(zeilen("DVD"), dvds);

  while (!boxen().empty()) {
    waehle(boxen()[0]);
    plat::MessageScript::answer(plat::IDYES);
    befehl(ID_BOX_LOESCHEN);
  }
  EXPECT_EQ(zeilen("Box"), 0);
  EXPECT_EQ(frame->GetTitle().utf8_string(), CMainFrame::formatiereTitel(0));
}

}  // namespace

namespace {

class FilmEditorTest : public ObjektBefehlTest {
 protected:
  // A DVD item with films.
  wxTreeItemId dvdMitFilmen() {
    for (const wxTreeItemId& b : boxen())
      for (const wxTreeItemId& d : kinder(b, I_DVD))
        if (!kinder(d, I_FILM).empty()) return d;
    return wxTreeItemId();
  }
  std::vector<std::string> haupttitel(int32_t film) {
    Datenbank frisch;
    std::vector<std::string> v;
    TitelElement* t = frisch.getFilmTitel(film, TITEL_HAUPT);
    for (TitelElement* e = t; e; e = e->pNext) v.push_back(e->cpTitel);
    FreeTitelListe(t);
    return v;
  }
};

TEST_F(FilmEditorTest, ANewFilmIsStoredWithItsTitleAboveTheExtrasAndACancelLeavesNothing) {
  wxTreeItemId dvd = dvdMitFilmen();
  ASSERT_TRUE(dvd.IsOk());
  int32_t dvdId = idVon(dvd);
  std::vector<int32_t> vorher = filmeIn(dvdId);
  int filme = zeilen("Film");
  waehle(dvd);
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm& d) {
    EXPECT_EQ(d.caption(), "Film");
    EXPECT_EQ(d.GetDlgItemText(CDlgEditFilm::IDC_TITEL), "<<<Neuer Film>>>");
    d.OnCancel();
  });
  befehl(ID_FILM_NEU);
  EXPECT_EQ(zeilen("Film"), filme);
  EXPECT_EQ(filmeIn(dvdId), vorher);

  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm& d) {
    d.SetDlgItemText(CDlgEditFilm::IDC_TITEL, "Ein neuer Film");
    d.SetDlgItemText(CDlgEditFilm::IDC_LAENGE, "101");
    d.OnFskBild();  // frei -> 6
    d.OnOK();
  });
  befehl(ID_DVD_NEUER_FILM);
  std::vector<int32_t> nachher = filmeIn(dvdId);
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  int32_t neu = nachher.back();
  EXPECT_EQ(haupttitel(neu), std::vector<std::string>{"Ein neuer Film"});
  Datenbank frisch;
  FilmElement* f = frisch.getFilm(neu);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FSK, 6);
  EXPECT_EQ(f->Laenge, 101);
  FreeFilmListe(f);
  // the item: after the last film, before the extras folder when there is one
  std::vector<wxTreeItemId> items = kinder(dvd, I_FILM);
  ASSERT_EQ(items.size(), nachher.size());
  EXPECT_EQ(idVon(items.back()), neu);
  wxTreeItemId danach = baum()->GetNextSibling(items.back());
  EXPECT_TRUE(!danach.IsOk() || CMainFrame::getTyp(baum()->getBaumElement(danach)) == -I_EXTRA);
}

TEST_F(FilmEditorTest, EditingAFilmRewritesItsTitleAndShowsItsPages) {
  wxTreeItemId dvd = dvdMitFilmen();
  ASSERT_TRUE(dvd.IsOk());
  wxTreeItemId film = kinder(dvd, I_FILM)[0];
  int32_t id = idVon(film);
  waehle(film);
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm& d) {
    EXPECT_EQ(d.getGezeigt(), I_BILDFORMAT);
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgEditFilm::IDC_BILDFORMAT));
    d.window()->Show();
    EXPECT_TRUE(
        uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "filmeditor_bildformate.png"));
    d.OnRadio(I_PERSON);
    EXPECT_EQ(d.getListe()->GetColumnCount(), 3);
    EXPECT_GT(d.getListe()->GetItemCount(), 0);
    EXPECT_TRUE(
        uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "filmeditor_personen.png"));
    d.window()->Hide();
    d.OnUngeprueft();
    EXPECT_EQ(d.getFskBild(), IDI_FSK_UNBEKANNT);
    EXPECT_EQ(d.GetDlgItemText(CDlgEditFilm::IDC_FSK_ZAHL), "0");
    d.SetDlgItemText(CDlgEditFilm::IDC_TITEL, "Anders");
    d.OnOK();
  });
  befehl(ID_FILM_BEARBEITEN);
  EXPECT_EQ(haupttitel(id), std::vector<std::string>{"Anders"});
  EXPECT_EQ(baum()->GetItemText(film).utf8_string(), "Anders");
  Datenbank frisch;
  FilmElement* f = frisch.getFilm(id);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FSK, 99);
  FreeFilmListe(f);
}

}  // namespace

namespace {

// Each selected item opens the editor in its mode, whose picker comes at
// once; OK of the picker saves, its Cancel leaves everything.
TEST_F(FilmEditorTest, ASubObjectItemOpensItsPickerAtOnceAndItsOkRewritesTheRows) {
  wxTreeItemId dvd = dvdMitFilmen();
  ASSERT_TRUE(dvd.IsOk());
  wxTreeItemId film = kinder(dvd, I_FILM)[0];
  int32_t id = idVon(film);
  auto genres = [&] {
    Datenbank frisch;
    ObjektElement* l = frisch.getObjektListe(id, I_GENRE);
    size_t n = 0;
    for (ObjektElement* e = l; e; e = e->pNext) ++n;
    FreeObjektListe(l);
    return n;
  };
  size_t vorher = genres();
  ASSERT_GT(vorher, 0u);
  std::vector<wxTreeItemId> ordner = kinder(film, -I_GENRE);
  ASSERT_EQ(ordner.size(), 1u);
  // the genre folder: mode 7, the genre picker; Cancel changes nothing
  waehle(ordner[0]);
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm&) {});
  plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& d) {
    EXPECT_EQ(d.caption(), "Genre");
    d.OnCancel();
  });
  befehl(ID_FILM_BEARBEITEN);
  EXPECT_EQ(genres(), vorher);
  // a genre: the picker's OK after a removal writes the rows, no editor shown
  waehle(kinder(kinder(film, -I_GENRE)[0], I_GENRE)[0]);
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm&) {});
  plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& d) {
    int zeilen = d.getGewaehlt()->GetItemCount();
    d.getGewaehlt()->waehle(0);
    d.OnWeg();
    EXPECT_EQ(d.getGewaehlt()->GetItemCount(), zeilen - 1);
    d.OnOK();
  });
  befehl(ID_FILM_BEARBEITEN);
  EXPECT_EQ(genres(), vorher - 1);
  // a person: the pair picker with the persons; its Cancel leaves them
  std::vector<wxTreeItemId> fkt = kinder(film, -I_PERSON);
  ASSERT_FALSE(fkt.empty());
  waehle(fkt[0]);
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm&) {});
  plat::DialogScript::expect<CDlgSelObjPlus>([](CDlgSelObjPlus& d) { d.OnCancel(); });
  befehl(ID_FILM_BEARBEITEN);
}

}  // namespace

namespace {

// What a new film's editor stores at once (texts, further titles) is its
// own film's, even while another film is selected, and goes when the new
// film is cancelled.
TEST_F(FilmEditorTest, ANewFilmsTextsAndTitlesAreItsOwnAndGoWithACancel) {
  wxTreeItemId dvd = dvdMitFilmen();
  ASSERT_TRUE(dvd.IsOk());
  wxTreeItemId anderer = kinder(dvd, I_FILM)[0];
  int32_t andererId = idVon(anderer);
  std::string andererText = dieApp()->getInhalt(andererId);
  bool andererHatText = dieApp()->existiertInhalt(andererId);
  waehle(anderer);
  int32_t neu = 0;
  auto schreibeAlles = [&](CDlgEditFilm& d) {
    plat::DialogScript::expect<CDlgText>([](CDlgText& t) {
      t.SetDlgItemText(CDlgText::IDC_TEXT, "Neuer Inhalt");
      t.OnOK();
    });
    d.OnInhalt();
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgEditFilm::IDC_INHALT_DA));
    plat::DialogScript::expect<CDlgTitel>([](CDlgTitel& t) {
      t.SetDlgItemText(CDlgTitel::IDC_ORIGINAL, "Original");
      t.OnOK();
    });
    d.OnWeitereTitel();
    neu = d.getFilmId();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(dieApp()->getInhalt(neu), "Neuer Inhalt");
    Datenbank frisch;
    TitelElement* t = frisch.getFilmTitel(neu, TITEL_ORIGINAL);
    ASSERT_TRUE(t);
    EXPECT_STREQ(t->cpTitel, "Original");
    FreeTitelListe(t);
  };
  int filme = zeilen("Film");
  plat::DialogScript::expect<CDlgEditFilm>([&](CDlgEditFilm& d) {
    schreibeAlles(d);
    d.OnCancel();
  });
  befehl(ID_FILM_NEU);
  EXPECT_EQ(zeilen("Film"), filme);
  EXPECT_FALSE(dieApp()->existiertInhalt(neu));
  {
    Datenbank frisch;
    EXPECT_FALSE(frisch.getFilmTitel(neu, TITEL_ORIGINAL));
    EXPECT_FALSE(frisch.getFilmTitel(neu, TITEL_HAUPT));
  }
  EXPECT_EQ(dieApp()->existiertInhalt(andererId) != 0, andererHatText);
  EXPECT_EQ(dieApp()->getInhalt(andererId), andererText);

  plat::DialogScript::expect<CDlgEditFilm>([&](CDlgEditFilm& d) {
    schreibeAlles(d);
    d.OnOK();
  });
  befehl(ID_FILM_NEU);
  EXPECT_EQ(zeilen("Film"), filme + 1);
  EXPECT_EQ(dieApp()->getInhalt(neu), "Neuer Inhalt");
  EXPECT_EQ(dieApp()->getInhalt(andererId), andererText);
}

}  // namespace
