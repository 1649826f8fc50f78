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
#include "ui/editors/CDlgEditBox.h"
#include "ui/editors/CDlgEditDvd.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/editors/CDlgSelObjPlus.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/editors/CDlgText.h"
#include "ui/editors/CDlgTitel.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"

namespace {

// Fixture that looks at the same collection from two sides. The tree items come from the running
// window, while the ids, positions and row counts come from table files read anew, so a command
// that updates just one of the two is noticed. The collection is generated, so tests search for a
// box or film that fits instead of relying on fixed ids.
class ObjektBefehlTest : public uitest::FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    // The order matters: folders first, then the collection, then the window, which must find the
    // finished tables when it starts. Five DVDs in three boxes leave at least one box with two
    // DVDs, provided that no DVD is without a box; boxMitDvds(2) depends on that.
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 3, .dvds = 5, .filme = 9, .personen = 6, .funktionen = 2});
    frame = uitest::starte();
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use frame
    // without checking it again.
    ASSERT_TRUE(frame);
  }
  CLeftView* baum() { return frame->getLeftView(); }
  // Collects the direct children whose type equals typ, in tree order, so [0] is the topmost and
  // back() the lowest of that kind. Objects have a positive type and folders the negative one:
  // I_GENRE finds genres, -I_GENRE their folder. Other children, such as an extras folder beside
  // the DVDs, are skipped.
  std::vector<wxTreeItemId> kinder(const wxTreeItemId& e, int typ) {
    std::vector<wxTreeItemId> v;
    frame->getItemTyp(e, nullptr, nullptr);  // loads the level
    // wxTreeCtrl keeps its place among the children in this cookie, so GetNextChild must get the
    // same variable that GetFirstChild filled.
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum()->GetFirstChild(e, c); k.IsOk(); k = baum()->GetNextChild(e, c))
      if (CMainFrame::getTyp(baum()->getBaumElement(k)) == typ) v.push_back(k);
    return v;
  }
  std::vector<wxTreeItemId> boxen() { return kinder(baum()->GetRootItem(), I_BOX); }
  // The result stays 0 when getItemTyp writes no id.
  int32_t idVon(const wxTreeItemId& i) {
    int32_t id = 0;
    frame->getItemTyp(i, &id, nullptr);
    return id;
  }
  // The menu commands work on the tree's selection, so a test selects first and sends the command
  // afterwards.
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
    // The list belongs to the caller. The ids are copied out before it is freed, so the result
    // does not point into it.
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
  // Returns the Pos values of the box's link rows, sorted. Compared with 1..n this shows a gap or
  // a duplicate, but not which DVD has which position; dvdsIn answers that by its order.
  std::vector<uint16_t> dvdPositionen(int32_t box) {
    Datenbank frisch;
    Datensatz7 b;
    // The record serves as a search key here, with the box id as the field that is filled in.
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
    // "Film" and "DVD" choose their own table, and a different name means the box table. The rows
    // are counted without a filter, so a film row that no DVD links to is counted too, which
    // filmeIn would not show.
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
    // Takes the first match in tree order. Without a match the result is an invalid item, which
    // callers must test with IsOk() before they use it.
    for (const wxTreeItemId& b : boxen())
      if (kinder(b, I_DVD).size() >= n) return b;
    return wxTreeItemId();
  }
};

TEST_F(ObjektBefehlTest, ADvdDeleteAsksRenumbersAndExpandAllOpensEveryLevel) {
  wxTreeItemId box = boxMitDvds(2);
  ASSERT_TRUE(box.IsOk());
  waehle(box);
  // The command goes to the box alone, yet the DVDs and films below it must open as well. An item
  // without children cannot be expanded, so the checks below accept it as it is.
  befehl(ID_AUFKLAPPEN);
  EXPECT_TRUE(baum()->IsExpanded(box));
  for (const wxTreeItemId& d : kinder(box, I_DVD)) {
    EXPECT_TRUE(!baum()->ItemHasChildren(d) || baum()->IsExpanded(d));
    for (const wxTreeItemId& f : kinder(d, I_FILM))
      EXPECT_TRUE(!baum()->ItemHasChildren(f) || baum()->IsExpanded(f));
  }
  int32_t boxId = idVon(box);
  // The ids are read before the delete, as the comparison afterwards needs the old order.
  std::vector<int32_t> vorher = dvdsIn(boxId);
  waehle(kinder(box, I_DVD)[0]);
  // The answer is laid down before the command is sent, because the question comes up while befehl
  // is still running.
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_DVD_LOESCHEN);
  // rfind with start position 0 can match at index 0 alone, so this tests that the text begins
  // with the given words.
  EXPECT_EQ(plat::MessageScript::shown().back().text.rfind("Dvd \"", 0), 0u);
  std::vector<int32_t> nachher = dvdsIn(boxId);
  // The topmost DVD was selected, so the rest must follow in unchanged order: {4, 7, 9} would
  // become {7, 9}.
  EXPECT_EQ(nachher, std::vector<int32_t>(vorher.begin() + 1, vorher.end()));
  EXPECT_EQ(kinder(box, I_DVD).size(), nachher.size());
  // the positions close up: 1..n
  std::vector<uint16_t> soll;
  // With three DVDs the delete takes position 1 and leaves 2 and 3, which must be rewritten to 1
  // and 2.
  for (size_t i = 1; i <= nachher.size(); ++i) soll.push_back(uint16_t(i));
  EXPECT_EQ(dvdPositionen(boxId), soll);
}

TEST_F(ObjektBefehlTest, APastedDvdLandsAtTheEndOfTheBoxAndTheModeStaysWithoutTheOption) {
  // With this option at 0 a paste leaves the copy mode on. The mode check after the paste depends
  // on it.
  frame->getOptionen()->flag[OPT_KOPIERMODUS_ENDE] = 0;
  wxTreeItemId quelleBox = boxMitDvds(1);
  ASSERT_TRUE(quelleBox.IsOk());
  wxTreeItemId quelle = kinder(quelleBox, I_DVD)[0];
  int32_t quellId = idVon(quelle);
  // The film count of the source is taken now, to be compared with that of the copy later.
  size_t quellFilme = filmeIn(quellId).size();
  waehle(quelle);
  befehl(ID_DVD_KOPIEREN);
  // The copy mode is 1 for a DVD as source, 2 for a film and 0 when it is off.
  EXPECT_EQ(frame->getKopierModus(), 1);
  // the target: a DVD of another box; the copy goes to that box's end
  wxTreeItemId ziel;
  // The loop does not stop at a match, so the last other box with a DVD supplies the target. A DVD
  // is chosen rather than the box itself, so the paste has to find the box through the parent
  // item.
  for (const wxTreeItemId& b : boxen())
    if (b != quelleBox && !kinder(b, I_DVD).empty()) ziel = kinder(b, I_DVD)[0];
  ASSERT_TRUE(ziel.IsOk());
  wxTreeItemId zielBox = baum()->GetItemParent(ziel);
  int32_t zielBoxId = idVon(zielBox);
  std::vector<int32_t> vorher = dvdsIn(zielBoxId);
  size_t items = kinder(zielBox, I_DVD).size();
  waehle(ziel);
  // The return value is false although the key is acted on; that the paste took place is proved by
  // the rows read below.
  EXPECT_TRUE(frame->bearbeiteTaste(WXK_INSERT) == false);  // the Insert key pastes
  uitest::warte();
  std::vector<int32_t> nachher = dvdsIn(zielBoxId);
  // This has to be a fatal check, because neu is taken from the end of the list and the later
  // comparisons depend on it.
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  int32_t neu = nachher.back();
  EXPECT_EQ(filmeIn(neu).size(), quellFilme);
  // The positions come sorted, so back() is the highest one. A box that had two DVDs must now end
  // with position 3, equal to its number of DVDs.
  EXPECT_EQ(dvdPositionen(zielBoxId).back(), nachher.size());
  // the tree shows it as the box's last DVD
  std::vector<wxTreeItemId> dvdItems = kinder(zielBox, I_DVD);
  // The tree is counted apart from the files, so a paste that writes the rows but adds no item
  // fails here.
  ASSERT_EQ(dvdItems.size(), items + 1);
  EXPECT_EQ(idVon(dvdItems.back()), neu);
  EXPECT_TRUE(baum()->IsExpanded(zielBox));
  EXPECT_EQ(frame->getKopierModus(), 1);
  // The context menu is built from the item type and the copy mode, and in mode 1 the first entry
  // for a box is the DVD paste.
  EXPECT_EQ(CMainFrame::kontextMenueEintraege(I_BOX, frame->getKopierModus())[0].text,
            "&Einfuegen DVD");
  // a film target does not fit a DVD source
  wxTreeItemId film =
      kinder(dvdItems.back(), I_FILM).empty() ? wxTreeItemId() : kinder(dvdItems.back(), I_FILM)[0];
  // This part runs if the pasted DVD has a film. The DVD table must then keep its row count, since
  // a film cannot take in a DVD.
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
  // With this option at 1 a successful paste switches the copy mode off.
  frame->getOptionen()->flag[OPT_KOPIERMODUS_ENDE] = 1;
  wxTreeItemId box = boxMitDvds(2);
  ASSERT_TRUE(box.IsOk());
  std::vector<wxTreeItemId> dvds = kinder(box, I_DVD);
  wxTreeItemId quellDvd;
  // Without a break the last DVD of the box that has films becomes the source.
  for (const wxTreeItemId& d : dvds)
    if (!kinder(d, I_FILM).empty()) quellDvd = d;
  ASSERT_TRUE(quellDvd.IsOk());
  wxTreeItemId quelle = kinder(quellDvd, I_FILM)[0];
  int32_t quellId = idVon(quelle);
  waehle(quelle);
  befehl(ID_FILM_KOPIEREN);
  // The target must differ from the source. If the source is dvds[0] the film goes to dvds[1],
  // otherwise to dvds[0]; boxMitDvds(2) made sure that both exist.
  wxTreeItemId zielDvd = dvds[0] == quellDvd ? dvds[1] : dvds[0];
  int32_t zielId = idVon(zielDvd);
  std::vector<int32_t> vorher = filmeIn(zielId);
  waehle(zielDvd);
  befehl(ID_EINFUEGEN);
  std::vector<int32_t> nachher = filmeIn(zielId);
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  // The mode was 2 while the film was the source and must be back at 0 after this one paste.
  EXPECT_EQ(frame->getKopierModus(), 0);
  std::vector<wxTreeItemId> filmItems = kinder(zielDvd, I_FILM);
  ASSERT_FALSE(filmItems.empty());
  // Tree and files must agree that the copy is the last film of the target DVD.
  EXPECT_EQ(idVon(filmItems.back()), nachher.back());

  // the source film deleted while it is the source: the question says so
  waehle(quelle);
  // The paste has ended the mode, so the film must be made the source again before its delete can
  // mention the copy mode.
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
  // The source was the topmost film of its DVD, so it must still be at the front after the answer
  // No.
  EXPECT_EQ(filmeIn(idVon(quellDvd)).front(), quellId);
  // the copy is deleted instead: the mode ends all the same
  waehle(filmItems.back());
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_FILM_LOESCHEN);
  EXPECT_EQ(plat::MessageScript::shown().back().text.rfind("Film \"", 0), 0u);
  EXPECT_EQ(frame->getKopierModus(), 0);
  // With the copy gone the target holds the ids it had before the paste, in the same order.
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
  // There is no place above the first DVD, so the order must stay as it was. Since the command
  // leaves the selection alone, the next one still acts on the same DVD.
  EXPECT_EQ(dvdsIn(boxId), vorher);
  befehl(ID_DVD_RUNTER);
  std::vector<int32_t> getauscht = vorher;
  // Moving the first DVD down exchanges the first two ids: {4, 7, 9} would become {7, 4, 9}.
  std::swap(getauscht[0], getauscht[1]);
  EXPECT_EQ(dvdsIn(boxId), getauscht);
  // Item handles stand for places in the tree, not for DVDs. After the move items[0] shows the DVD
  // that came up and items[1] the one that went down, so an id read earlier no longer fits its old
  // handle.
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
  // If no DVD of this box has two films there is nothing to exchange, and the test ends here
  // without a failure.
  if (!dvd.IsOk()) return;
  std::vector<int32_t> filme = filmeIn(idVon(dvd));
  waehle(kinder(dvd, I_FILM)[0]);
  befehl(ID_FILM_RUNTER);
  EXPECT_EQ(filmeIn(idVon(dvd))[1], filme[0]);
  // No item is selected between the two moves, so this works because the selection went down with
  // the film. From {a, b} the first move gives {b, a} with a selected, and the second restores {a,
  // b}. Had the selection stayed on the upper place, b could not move up and the order would
  // remain changed.
  befehl(ID_FILM_HOCH);
  EXPECT_EQ(filmeIn(idVon(dvd)), filme);
}

TEST_F(ObjektBefehlTest, DeletingTheBoxOfTheCopySourceEndsTheModeAndTheLastBoxEmptiesTheTitle) {
  wxTreeItemId box = boxMitDvds(1);
  ASSERT_TRUE(box.IsOk());
  int32_t boxId = idVon(box);
  // The copy source is a DVD inside the box that is deleted next, so the delete has to end a mode
  // whose source is not the selected item itself.
  waehle(kinder(box, I_DVD)[0]);
  befehl(ID_DVD_KOPIEREN);
  // A cover is found by the box id as its file name. The content "bild" lets the test recognise
  // the same file in the folder for removed files later.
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
  // The command is sent with the mode off and must add no DVD row, although a box is selected as a
  // possible target.
  befehl(ID_EINFUEGEN);
  EXPECT_EQ(zeilen("DVD"), dvds);

  // The boxes are read from the tree again for each pass, because the handle of a deleted item is
  // no longer valid. The loop ends only if each command really removes a box, and it needs one
  // answer per question.
  while (!boxen().empty()) {
    waehle(boxen()[0]);
    plat::MessageScript::answer(plat::IDYES);
    befehl(ID_BOX_LOESCHEN);
  }
  EXPECT_EQ(zeilen("Box"), 0);
  // Besides the empty table, the window title must show the count for no boxes.
  EXPECT_EQ(frame->GetTitle().utf8_string(), CMainFrame::formatiereTitel(0));
}

// Adds the search for a film with its DVD and a direct look at the main titles. Tests ask for the
// film anew when a command may have changed the items.
class FilmEditorTest : public ObjektBefehlTest {
 protected:
  // A DVD item with films.
  wxTreeItemId dvdMitFilmen() {
    for (const wxTreeItemId& b : boxen())
      for (const wxTreeItemId& d : kinder(b, I_DVD))
        if (!kinder(d, I_FILM).empty()) return d;
    return wxTreeItemId();
  }
  // The first film of that DVD.
  wxTreeItemId ersterFilm() {
    wxTreeItemId dvd = dvdMitFilmen();
    return dvd.IsOk() ? kinder(dvd, I_FILM)[0] : wxTreeItemId();
  }
  // Returns the main titles as a list rather than just the first. Comparing with a single entry
  // therefore also proves that an edit has replaced the old row and not added a second one.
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
  // The steps for the dialog are registered before the command, since befehl does not return until
  // the dialog has closed. A handler plays the user and has to end the dialog with OnCancel or
  // OnOK.
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm& d) {
    EXPECT_EQ(d.caption(), "Film");
    EXPECT_EQ(d.GetDlgItemText(CDlgEditFilm::IDC_TITEL), "<<<Neuer Film>>>");
    d.OnCancel();
  });
  befehl(ID_FILM_NEU);
  // Both checks are needed: the count finds a film row that lost its link to the DVD, and the list
  // finds a changed link or order.
  EXPECT_EQ(zeilen("Film"), filme);
  EXPECT_EQ(filmeIn(dvdId), vorher);

  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm& d) {
    d.SetDlgItemText(CDlgEditFilm::IDC_TITEL, "Ein neuer Film");
    d.SetDlgItemText(CDlgEditFilm::IDC_LAENGE, "101");
    d.OnFskBild();  // frei -> 6
    d.OnOK();
  });
  // The second run uses the other menu command for a new film, so both commands are covered with
  // the same DVD selected.
  befehl(ID_DVD_NEUER_FILM);
  std::vector<int32_t> nachher = filmeIn(dvdId);
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  int32_t neu = nachher.back();
  EXPECT_EQ(haupttitel(neu), std::vector<std::string>{"Ein neuer Film"});
  Datenbank frisch;
  FilmElement* f = frisch.getFilm(neu);
  ASSERT_TRUE(f);
  // Reading the film through a new database proves that the age rating and length were stored and
  // not just shown.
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
  wxTreeItemId film = ersterFilm();
  ASSERT_TRUE(film.IsOk());
  int32_t id = idVon(film);
  waehle(film);
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm& d) {
    // A selected film opens the editor on the picture format page, with the matching radio button
    // set.
    EXPECT_EQ(d.getGezeigt(), I_BILDFORMAT);
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgEditFilm::IDC_BILDFORMAT));
    // The window is shown for the two screenshots and hidden again before the edit continues.
    d.window()->Show();
    EXPECT_TRUE(
        uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "filmeditor_bildformate.png"));
    d.OnRadio(I_PERSON);
    EXPECT_EQ(d.getListe()->GetColumnCount(), 3);
    EXPECT_GT(d.getListe()->GetItemCount(), 0);
    EXPECT_TRUE(
        uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "filmeditor_personen.png"));
    d.window()->Hide();
    // An unchecked film shows the number 0 in the dialog together with the unknown icon, but is
    // stored as 99, as the row read after the save proves. The shown number must not be taken for
    // the stored one.
    d.OnUngeprueft();
    EXPECT_EQ(d.getFskBild(), IDI_FSK_UNBEKANNT);
    EXPECT_EQ(d.GetDlgItemText(CDlgEditFilm::IDC_FSK_ZAHL), "0");
    d.SetDlgItemText(CDlgEditFilm::IDC_TITEL, "Anders");
    d.OnOK();
  });
  befehl(ID_FILM_BEARBEITEN);
  EXPECT_EQ(haupttitel(id), std::vector<std::string>{"Anders"});
  // The old item handle is still used here, so the save has to change the text of the existing
  // item.
  EXPECT_EQ(baum()->GetItemText(film).utf8_string(), "Anders");
  Datenbank frisch;
  FilmElement* f = frisch.getFilm(id);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FSK, 99);
  FreeFilmListe(f);
}

// Each selected item opens the editor in its mode, whose picker comes at
// once; OK of the picker saves, its Cancel leaves everything.
TEST_F(FilmEditorTest, ASubObjectItemOpensItsPickerAtOnceAndItsOkRewritesTheRows) {
  wxTreeItemId film = ersterFilm();
  ASSERT_TRUE(film.IsOk());
  int32_t id = idVon(film);
  // Counts the genre rows through a new database on each call, so the same lambda serves before
  // and after a change.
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
  // Two dialogs are expected in the order in which they open: the editor and then its picker. The
  // editor's handler is empty because the result of the picker also ends the editor.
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
    // Row 0 of the chosen genres is selected and taken out. The picker's list shrinks at once,
    // while the table rows follow with the OK.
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

// What a new film's editor stores at once (texts, further titles) is its
// own film's, even while another film is selected, and goes when the new
// film is cancelled.
TEST_F(FilmEditorTest, ANewFilmsTextsAndTitlesAreItsOwnAndGoWithACancel) {
  wxTreeItemId anderer = ersterFilm();
  ASSERT_TRUE(anderer.IsOk());
  int32_t andererId = idVon(anderer);
  // Text and existence are noted separately, so a film without a text is told apart from one whose
  // text is empty.
  std::string andererText = dieApp()->getInhalt(andererId);
  bool andererHatText = dieApp()->existiertInhalt(andererId);
  waehle(anderer);
  int32_t neu = 0;
  // Used by both the cancelled and the stored run. It leaves the id of the new film in neu, which
  // the checks need after the dialog has gone.
  auto schreibeAlles = [&](CDlgEditFilm& d) {
    // This expectation is registered inside the editor's handler, just before the call that opens
    // the inner dialog.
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
    // A failing ASSERT leaves just this lambda, not the test, so the handler still goes on to
    // close the editor.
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
  // The text is looked up by the id of the cancelled film. If it stayed, a later film with the
  // same id would take it over.
  EXPECT_FALSE(dieApp()->existiertInhalt(neu));
  {
    Datenbank frisch;
    // Both title kinds are checked: the original title was stored by the inner dialog, and the
    // main title belongs to the film itself.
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
  // The first run left no row behind, so exactly one film is added compared with the count at the
  // start.
  EXPECT_EQ(zeilen("Film"), filme + 1);
  EXPECT_EQ(dieApp()->getInhalt(neu), "Neuer Inhalt");
  EXPECT_EQ(dieApp()->getInhalt(andererId), andererText);
}

class NeueObjekteTest : public ObjektBefehlTest {
 protected:
  // Row counts of the tables a new object touches, as the files hold them.
  std::vector<int> stand() {
    TabelleBox b;
    TabelleDVD d;
    TabelleFilm f;
    TabelleDVD_Box db;
    TabelleDVD_Film df;
    TabelleTitel t;
    TabelleBox_Extras be;
    std::vector<int> v;
    // The order of this list fixes the meaning of the numbers in the expected vectors: Box, DVD,
    // Film, DVD_Box, DVD_Film, Titel, Box_Extras. A change here must be made in those vectors too.
    for (Tabelle* x : std::initializer_list<Tabelle*>{&b, &d, &f, &db, &df, &t, &be}) {
      ListenElement* l = x->selectAll();
      int n = 0;
      for (ListenElement* p = l; p; p = p->pNext) ++n;
      Tabelle::delListe(l);
      v.push_back(n);
    }
    return v;
  }
};

TEST_F(NeueObjekteTest, ANewBoxWithItsDvdAndFilmOrNothingAfterACancel) {
  struct Fall {
    bool mitDvd;
    bool ok;
    std::vector<int> mehr;  // Box, DVD, Film, DVD_Box, DVD_Film, Titel, Box_Extras
  };
  // A box with its DVD and film adds six rows: one box, one DVD, one film, the two links between
  // them and the film's main title. The cancelled case has the option switched on, so the DVD and
  // film are covered by the cancel as well.
  for (const Fall& fall : std::initializer_list<Fall>{{true, false, {0, 0, 0, 0, 0, 0, 0}},
                                                      {false, true, {1, 0, 0, 0, 0, 0, 0}},
                                                      {true, true, {1, 1, 1, 1, 1, 1, 0}}}) {
    frame->getOptionen()->flag[OPT_NEUE_BOX_MIT_DVD] = fall.mitDvd;
    std::vector<int> vorher = stand();
    // Both titles are chosen to sort before the generated boxes. "AAA mit DVD" also sorts before
    // "AAA ohne" from the case before it, so boxen()[0] is the new box in both stored cases.
    std::string titel = fall.mitDvd ? "AAA mit DVD" : "AAA ohne";
    plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgEditBox::IDC_TITEL), "<<<Neue Box>>>");
      d.SetDlgItemText(CDlgEditBox::IDC_TITEL, titel);
      if (fall.ok)
        d.OnOK();
      else
        d.OnCancel();
    });
    befehl(ID_BOX_NEU);
    std::vector<int> nachher = stand();
    for (size_t i = 0; i < vorher.size(); ++i)
      EXPECT_EQ(nachher[i], vorher[i] + fall.mehr[i]) << titel << " table " << i;
    if (!fall.ok) continue;
    // the new box sorts first: its item is the first root item, selected
    wxTreeItemId box = boxen()[0];
    EXPECT_EQ(baum()->GetItemText(box).utf8_string(), titel);
    EXPECT_EQ(baum()->GetSelection(), box);
    if (fall.mitDvd) {
      std::vector<wxTreeItemId> dvds = kinder(box, I_DVD);
      ASSERT_EQ(dvds.size(), 1u);
      // The DVD and the film that come with the box take over its title.
      EXPECT_EQ(baum()->GetItemText(dvds[0]).utf8_string(), titel);
      std::vector<wxTreeItemId> filme = kinder(dvds[0], I_FILM);
      ASSERT_EQ(filme.size(), 1u);
      EXPECT_EQ(baum()->GetItemText(filme[0]).utf8_string(), titel);
      EXPECT_EQ(dvdsIn(idVon(box)).size(), 1u);
      EXPECT_EQ(filmeIn(idVon(dvds[0])), std::vector<int32_t>{idVon(filme[0])});
    }
  }
  // Three generated boxes and the two stored cases make five; the cancelled one must not be
  // counted.
  EXPECT_EQ(frame->GetTitle().utf8_string(), CMainFrame::formatiereTitel(5));
}

TEST_F(NeueObjekteTest, ANewDvdGoesToTheEndOfTheBoxOfTheSelection) {
  wxTreeItemId box = boxMitDvds(1);
  ASSERT_TRUE(box.IsOk());
  int32_t boxId = idVon(box);
  std::vector<int32_t> vorher = dvdsIn(boxId);
  std::vector<int> zeilenVorher = stand();
  waehle(kinder(box, I_DVD)[0]);  // a DVD selects its box
  plat::DialogScript::expect<CDlgEditDvd>([](CDlgEditDvd& d) { d.OnCancel(); });
  befehl(ID_DVD_NEU);
  // The comparison covers the seven tables, so a leftover link row would be found as well as a
  // leftover DVD.
  EXPECT_EQ(stand(), zeilenVorher);
  plat::DialogScript::expect<CDlgEditDvd>([](CDlgEditDvd& d) {
    EXPECT_EQ(d.GetDlgItemText(CDlgEditDvd::IDC_TITEL), "<<<Neue Dvd>>>");
    d.SetDlgItemText(CDlgEditDvd::IDC_TITEL, "Bonus");
    d.OnOK();
  });
  // The other menu command for a new DVD is used here, and it must also append to the box of the
  // selected DVD.
  befehl(ID_BOX_NEUE_DVD);
  std::vector<int32_t> nachher = dvdsIn(boxId);
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  std::vector<wxTreeItemId> items = kinder(box, I_DVD);
  EXPECT_EQ(idVon(items.back()), nachher.back());
  EXPECT_EQ(baum()->GetItemText(items.back()).utf8_string(), "Bonus");
}

// Every folder and leaf under a film opens its kind's picker at once: the
// object picker for genres, picture formats and subtitles, the pair picker
// for languages, persons and aliases. A cancelled picker changes no row.
TEST_F(FilmEditorTest, EveryModeOpensItsPickerAndACancelChangesNoRow) {
  wxTreeItemId film = ersterFilm();
  ASSERT_TRUE(film.IsOk());
  frame->getItemTyp(film, nullptr, nullptr);
  struct Fall {
    int ordner;
    bool paar;
  };
  // A generated film may lack some folders, and those kinds are skipped. The count makes sure that
  // the test cannot pass by skipping nearly everything.
  int geoeffnet = 0;
  for (const Fall& f : std::initializer_list<Fall>{{-I_BILDFORMAT, false},
                                                   {-I_GENRE, false},
                                                   {-I_SPRACHE, true},
                                                   {-I_UNTERTITEL, false},
                                                   {-I_PERSON, true}}) {
    std::vector<wxTreeItemId> ordner = kinder(film, f.ordner);
    if (ordner.empty()) continue;
    // The targets are the folder, its first entry and, for a person, the first alias below that
    // entry. A kind therefore gives one to three targets.
    std::vector<wxTreeItemId> ziele = {ordner[0]};
    wxTreeItemIdValue c;
    wxTreeItemId blatt = baum()->GetFirstChild(ordner[0], c);
    if (blatt.IsOk()) ziele.push_back(blatt);
    if (blatt.IsOk() && f.ordner == -I_PERSON) {
      wxTreeItemIdValue c2;
      wxTreeItemId alias = baum()->GetFirstChild(blatt, c2);
      if (alias.IsOk()) ziele.push_back(alias);
    }
    for (const wxTreeItemId& z : ziele) {
      waehle(z);
      plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm&) {});
      if (f.paar)
        plat::DialogScript::expect<CDlgSelObjPlus>([](CDlgSelObjPlus& d) { d.OnCancel(); });
      else
        plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& d) { d.OnCancel(); });
      befehl(ID_FILM_BEARBEITEN);
      // Nothing may be left waiting. A dialog that did not open would leave its handler behind for
      // the next target, which would then be tested with the wrong steps.
      EXPECT_EQ(plat::DialogScript::pending(), 0u) << f.ordner;
      ++geoeffnet;
      // the film's items survive a cancel
      film = ersterFilm();
    }
  }
  EXPECT_GE(geoeffnet, 4);
}

// The whole road: a new box with its DVD and film, the film edited, a DVD
// copied into it and a film into its DVD, a move, the deletes. After each
// step the rows of the table files are what the step must leave.
TEST_F(NeueObjekteTest, CreateEditCopyMoveAndDeleteLeaveTheRowsEachStepExpects) {
  frame->getOptionen()->flag[OPT_NEUE_BOX_MIT_DVD] = 1;
  // The mode ends with a paste, so steps 3 and 4 each start it with a copy command of their own.
  frame->getOptionen()->flag[OPT_KOPIERMODUS_ENDE] = 1;
  wxTreeItemId quellBox = boxMitDvds(1);
  ASSERT_TRUE(quellBox.IsOk());
  wxTreeItemId quellDvd = kinder(quellBox, I_DVD)[0];
  int32_t quellDvdId = idVon(quellDvd);
  size_t quellFilme = filmeIn(quellDvdId).size();
  // Counts the title rows that a copy of this film will have, not those of the film itself: at
  // most one main and one original title, and the full set of alternatives. A film with one main,
  // two original and one alternative title gives 3.
  auto titelZeilen = [](int32_t film) {
    Datenbank frisch;
    int n = 0;
    for (int typ : {TITEL_HAUPT, TITEL_ORIGINAL, TITEL_ALTERNATIV}) {
      TitelElement* t = frisch.getFilmTitel(film, typ);
      for (TitelElement* e = t; e; e = e->pNext) {
        ++n;
        if (typ != TITEL_ALTERNATIV) break;  // a copy takes the first one only
      }
      FreeTitelListe(t);
    }
    return n;
  };
  int quellTitel = 0;
  for (int32_t f : filmeIn(quellDvdId)) quellTitel += titelZeilen(f);
  // The last step compares with this state, so it must be taken before the first command.
  std::vector<int> anfang = stand();
  // Takes its vectors by value and returns the sum, so an earlier step's state can be used again
  // for a later expectation.
  auto plus = [](std::vector<int> v, std::vector<int> d) {
    for (size_t i = 0; i < v.size(); ++i) v[i] += d[i];
    return v;
  };

  // 1. a new box with its DVD and film
  plat::DialogScript::expect<CDlgEditBox>([](CDlgEditBox& d) {
    d.SetDlgItemText(CDlgEditBox::IDC_TITEL, "AAA Neu");
    d.OnOK();
  });
  befehl(ID_BOX_NEU);
  std::vector<int> schritt1 = plus(anfang, {1, 1, 1, 1, 1, 1, 0});
  ASSERT_EQ(stand(), schritt1);
  wxTreeItemId box = boxen()[0];
  wxTreeItemId dvd = kinder(box, I_DVD)[0];
  wxTreeItemId film = kinder(dvd, I_FILM)[0];

  // 2. its film edited: the main title row is replaced, not added
  waehle(film);
  plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm& d) {
    d.SetDlgItemText(CDlgEditFilm::IDC_TITEL, "Erster Film");
    d.OnOK();
  });
  befehl(ID_FILM_BEARBEITEN);
  EXPECT_EQ(stand(), schritt1);

  // 3. the source DVD pasted onto the new box
  waehle(quellDvd);
  befehl(ID_DVD_KOPIEREN);
  waehle(box);
  befehl(ID_EINFUEGEN);
  int q = int(quellFilme);
  // Pasting adds one DVD with its box link, q films with their links, and the titles counted
  // above. With q = 2 and three titles the difference is {0, 1, 2, 1, 2, 3, 0}.
  std::vector<int> schritt3 = plus(schritt1, {0, 1, q, 1, q, quellTitel, 0});
  EXPECT_EQ(stand(), schritt3);
  std::vector<wxTreeItemId> dvds = kinder(box, I_DVD);
  ASSERT_EQ(dvds.size(), 2u);

  // 4. the new film pasted onto the new DVD: it lands after the first
  waehle(film);
  befehl(ID_FILM_KOPIEREN);
  waehle(dvd);
  befehl(ID_EINFUEGEN);
  // The film was created with a single main title, so its copy adds one film, one link and one
  // title.
  std::vector<int> schritt4 = plus(schritt3, {0, 0, 1, 0, 1, 1, 0});
  EXPECT_EQ(stand(), schritt4);
  std::vector<int32_t> filme = filmeIn(idVon(dvd));
  ASSERT_EQ(filme.size(), 2u);

  // 5. the copy moved up: the order changes, no row count
  std::vector<wxTreeItemId> filmItems = kinder(dvd, I_FILM);
  ASSERT_EQ(filmItems.size(), 2u);
  waehle(filmItems[1]);
  befehl(ID_FILM_HOCH);
  EXPECT_EQ(stand(), schritt4);
  EXPECT_EQ(filmeIn(idVon(dvd)), (std::vector<int32_t>{filme[1], filme[0]}));

  // 6. the pasted DVD deleted: its films and titles go
  waehle(dvds[1]);
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_DVD_LOESCHEN);
  // The rows of step 3 drop out while those of step 4 stay, so the expectation starts from
  // schritt1 and adds the pasted film.
  EXPECT_EQ(stand(), plus(schritt1, {0, 0, 1, 0, 1, 1, 0}));

  // 7. the new box deleted: everything as at the start
  waehle(box);
  // The box still holds a DVD with two films, so one delete has to remove the rows of three
  // levels.
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_BOX_LOESCHEN);
  EXPECT_EQ(stand(), anfang);
}

TEST_F(FilmEditorTest, AnotherModeOpensThePictureFormatsAndACancelKeepsAnEarlierOk) {
  wxTreeItemId item = ersterFilm();
  ASSERT_TRUE(item.IsOk());
  BaumElement* d = nullptr;
  frame->getItemTyp(item, nullptr, &d);
  // This is the film element that the tree itself holds. Its lists must be loaded before the
  // dialogs get it, and both dialogs below work on the same element.
  auto* film = static_cast<FilmElement*>(d->pElement);
  frame->loadFilmObjekte(film, item);
  {
    CDlgEditFilm dlg;
    // With 13 as the second argument the picture format picker opens at once, and cancelling it
    // makes the editor return IDCANCEL as well. With 6, further down, no picker opens until the
    // test calls bearbeiteListe.
    dlg.setDaten(film, 13, 1, true, frame);
    plat::DialogScript::expect<CDlgEditFilm>([](CDlgEditFilm&) {});
    plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& s) {
      EXPECT_EQ(s.caption(), "Bildformate");
      s.OnCancel();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  }
  auto genres = [&] {
    Datenbank frisch;
    ObjektElement* l = frisch.getObjektListe(film->id, I_GENRE);
    size_t n = 0;
    for (ObjektElement* e = l; e; e = e->pNext) ++n;
    FreeObjektListe(l);
    return n;
  };
  size_t vorher = genres();
  ASSERT_GT(vorher, 0u);
  CDlgEditFilm dlg;
  dlg.setDaten(film, 6, 1, true, frame);
  plat::DialogScript::expect<CDlgEditFilm>([&](CDlgEditFilm& e) {
    e.OnRadio(I_GENRE);
    size_t zeilen = size_t(e.getListe()->GetItemCount());
    plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& s) {
      s.getGewaehlt()->waehle(0);
      s.OnWeg();
      s.OnOK();
    });
    EXPECT_EQ(e.bearbeiteListe(), plat::IDOK);
    EXPECT_EQ(size_t(e.getListe()->GetItemCount()), zeilen - 1);
    plat::DialogScript::expect<CDlgSelObjekte>([](CDlgSelObjekte& s) { s.OnCancel(); });
    // The second call is cancelled and must keep the result of the first: with two genres the list
    // goes from 2 to 1 and stays at 1.
    EXPECT_EQ(e.bearbeiteListe(), plat::IDCANCEL);
    EXPECT_EQ(size_t(e.getListe()->GetItemCount()), zeilen - 1);
    e.OnRadio(I_BILDFORMAT);  // switching pages keeps every copy
    e.OnRadio(I_GENRE);
    EXPECT_EQ(size_t(e.getListe()->GetItemCount()), zeilen - 1);
    e.OnOK();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IDOK);
  // The picker's OK changed just the editor's copy of the list; the row is removed by the editor's
  // own OK.
  EXPECT_EQ(genres(), vorher - 1);
}

}  // namespace
