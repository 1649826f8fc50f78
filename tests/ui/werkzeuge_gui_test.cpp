// The information and housekeeping commands of the main window: counts,
// background picture, data version, running-time totals, tag removal and
// collapsing all boxes, each reached through its menu command.
#include <wx/menu.h>
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "ui/app/CQuillorApp.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "res/Ressourcen.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgAnzahl.h"
#include "ui/main/CDlgHintergrund.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/Spieldauer.h"

namespace {

// Starts the main window on a small generated collection for each test. Tests queue their scripted
// answers before sending a command, because the dialogs and message boxes are answered while the
// command runs.
class WerkzeugTest : public uitest::DateiFensterTest {
 protected:
  void SetUp() override {
    DateiFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    // The collection is written before the window starts, so that the tree comes up with these
    // boxes. The counts 3, 5 and 12 are expected again in the count dialog.
    testhilfe::erzeugeSammlung(
        {.boxen = 3, .dvds = 5, .filme = 12, .personen = 6, .funktionen = 2});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  CLeftView* baum() { return frame->getLeftView(); }
  // The first child of the root; the cookie is dropped because no sibling is asked for.
  wxTreeItemId ersteBox() {
    wxTreeItemIdValue c;
    return baum()->GetFirstChild(baum()->GetRootItem(), c);
  }
  // Looks at direct children only, passing the same cookie on from GetFirstChild to GetNextChild.
  // Without a match it returns an invalid item, so callers check IsOk() before using it.
  wxTreeItemId kindVomTyp(const wxTreeItemId& e, int t) {
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum()->GetFirstChild(e, c); k.IsOk(); k = baum()->GetNextChild(e, c))
      if (CMainFrame::getTyp(baum()->getBaumElement(k)) == t) return k;
    return wxTreeItemId();
  }
  // The picture of the built-in background as a file of the user's.
  std::string bildDatei(const std::string& name) {
    const Ressource* r = findeRessource("JPG", 172);
    std::string pfad = tmp() + name;
    // The length is passed explicitly, as picture data can contain zero bytes that would cut a
    // plain C string short.
    testhilfe::schreibeDatei(pfad,
                             std::string(reinterpret_cast<const char*>(r->daten), r->groesse));
    return pfad;
  }
  // Lists the stored background files, so the tests can tell a replaced picture from an added or a
  // removed one.
  std::vector<std::string> hintergruende() {
    return plat::findFiles(dieApp()->getCoverPfad(), "Hintergrund");
  }
};

TEST_F(WerkzeugTest, CountsShowBoxesDvdsAndFilms) {
  plat::DialogScript::expect<CDlgAnzahl>([](CDlgAnzahl& d) {
    EXPECT_EQ(d.caption(), "Anzahl");
    EXPECT_EQ(d.GetDlgItemText(1120), "3");
    EXPECT_EQ(d.GetDlgItemText(1121), "5");
    EXPECT_EQ(d.GetDlgItemText(1122), "12");
    d.OnOK();
  });
  befehl(ID_ANZAHL);
}

TEST_F(WerkzeugTest, BackgroundDialogChoosesAFileAndBackToTheStandardPicture) {
  std::string bild = bildDatei("Bild.jpg");
  // no stored picture: "Standard" with the standard picture behind the controls
  plat::FileChooserScript::answer(bild);
  plat::DialogScript::expect<CDlgHintergrund>([&](CDlgHintergrund& d) {
    EXPECT_EQ(d.caption(), "Hintergrundbild");
    EXPECT_TRUE(d.IsDlgButtonChecked(1065));
    EXPECT_FALSE(d.IsDlgButtonChecked(1066));
    EXPECT_TRUE(d.istVorschauGeladen());
    // Choosing a file moves the selection from 1065 to 1066 without a click on either button.
    d.OnWahl();
    EXPECT_TRUE(d.IsDlgButtonChecked(1066));
    d.OnOK();
  });
  befehl(ID_HINTERGRUND);
  ASSERT_EQ(plat::FileChooserScript::requests().size(), 1u);
  const plat::FileRequest& r = plat::FileChooserScript::requests()[0];
  EXPECT_EQ(r.title, "Bitte die Grafikdatei für das Hintergrundbild auswählen");
  EXPECT_EQ(r.filter, "* Datei (*.*)|*.*||");
  EXPECT_FALSE(r.save);
  const char* home = std::getenv("HOME");
  EXPECT_EQ(r.folder, home ? home : "/");  // no "LastPicPath"
  // The chosen Bild.jpg is now stored in the cover folder under the name Hintergrund, keeping its
  // extension.
  ASSERT_EQ(hintergruende().size(), 1u);
  EXPECT_EQ(plat::splitPath(hintergruende()[0]).ext, ".jpg");
  EXPECT_TRUE(wxGetApp().HintergrundBild.istGeladen());

  // a stored picture opens with "Auswahl" and, untouched, stays
  plat::DialogScript::expect<CDlgHintergrund>([&](CDlgHintergrund& d) {
    EXPECT_TRUE(d.IsDlgButtonChecked(1066));
    std::string pfad;
    // False means there is nothing to change, yet the path is still filled with the stored
    // picture.
    EXPECT_FALSE(d.getErgebnis(pfad));
    EXPECT_EQ(pfad, dieApp()->getCoverPfad() + "Hintergrund.jpg");
    // The window is shown only for the screenshot and hidden again before the dialog is closed.
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "hintergrund.png"));
    d.window()->Hide();
    d.OnOK();
  });
  befehl(ID_HINTERGRUND);
  EXPECT_EQ(hintergruende().size(), 1u);

  // a file that is no picture falls back to the standard picture
  testhilfe::schreibeDatei(tmp() + "kein.png", "kein Bild");
  plat::FileChooserScript::answer(tmp() + "kein.png");
  plat::DialogScript::expect<CDlgHintergrund>([&](CDlgHintergrund& d) {
    d.OnWahl();
    std::string pfad;
    // True reports a change: after OK the stored Hintergrund.jpg is gone and the folder holds no
    // background.
    EXPECT_TRUE(d.getErgebnis(pfad));
    d.OnOK();
  });
  befehl(ID_HINTERGRUND);
  EXPECT_TRUE(hintergruende().empty());

  // cancelled: nothing changes; "LastPicPath" is where the chooser starts
  dieApp()->setLastPicPath(tmp());
  plat::DialogScript::expect<CDlgHintergrund>([&](CDlgHintergrund& d) { d.OnCancel(); });
  befehl(ID_HINTERGRUND);
  EXPECT_EQ(CDlgHintergrund::startOrdner(), tmp());
  // This test never creates the folder "weg/", so the start folder falls back to HOME, or to "/"
  // when HOME is unset.
  dieApp()->setLastPicPath(tmp() + "weg/");
  EXPECT_EQ(CDlgHintergrund::startOrdner(), home ? home : "/");
}

TEST_F(WerkzeugTest, RunningTimesOfTheSelectionAndZeroForAnotherKind) {
  wxTreeItemId box = ersteBox();
  // Both commands work on the selected item, so the box is selected before anything is sent.
  baum()->SelectItem(box);
  uitest::warte();
  auto* b = static_cast<BoxElement*>(baum()->getBaumElement(box)->pElement);
  // Adds up the expected total from the database, apart from the command's own result. Each film
  // list is freed inside the loop, but the DVD list only after it, since the loop still follows
  // its pNext.
  uint32_t t = 0;
  DvdElement* dvds = datenbank.getDvdListe(b->id);
  for (DvdElement* d = dvds; d; d = d->pNext) {
    FilmElement* f = datenbank.getFilmListe(d->id);
    for (FilmElement* p = f; p; p = p->pNext) t += p->Laenge;
    FreeFilmListe(f);
  }
  FreeDvdListe(dvds);
  // One answer for each of the two commands; both show a message, even the one that does not fit
  // the selection.
  plat::MessageScript::answer(plat::IDOK);
  plat::MessageScript::answer(plat::IDOK);
  befehl(ID_BOX_SPIELDAUER);
  befehl(ID_DVD_SPIELDAUER);  // a box is selected
  ASSERT_EQ(plat::MessageScript::shown().size(), 2u);
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Gesamtspieldauer");
  // With a total of 0 the comparison below could not tell a real sum from a missing one.
  ASSERT_GT(t, 0u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text, spieldauerText(ART_BOX, t));
  EXPECT_EQ(plat::MessageScript::shown()[0].style, plat::MB_OK | plat::MB_ICONINFORMATION);
  EXPECT_EQ(plat::MessageScript::shown()[1].text,
            "Alle Filme dieser DVD haben eine Gesamtspieldauer von 0 Minuten.");
}

TEST_F(WerkzeugTest, DataVersionIsShownWithItsCaption) {
  plat::MessageScript::answer(plat::IDOK);
  befehl(ID_DATENVERSION);
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  // The text is compared with the database's own, and then checked for not being empty, since two
  // empty texts would match as well.
  EXPECT_EQ(plat::MessageScript::shown()[0].text, datenbank.getDatenVersionText());
  EXPECT_FALSE(plat::MessageScript::shown()[0].text.empty());
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Aktuelle Datenversion");
}

TEST_F(WerkzeugTest, RemovingTheTagsOfADvdClearsOnlyTheDvdMenusMark) {
  wxTreeItemId box = ersteBox();
  baum()->SelectItem(box);
  uitest::warte();
  // Kind 3 picks a DVD among the box's children; without one the test stops before the item is
  // used.
  wxTreeItemId dvd = kindVomTyp(box, 3);
  ASSERT_TRUE(dvd.IsOk());
  auto* b = static_cast<BoxElement*>(baum()->getBaumElement(box)->pElement);
  auto* d = static_cast<DvdElement*>(baum()->getBaumElement(dvd)->pElement);
  // Box and DVD each get a tag file, so that the removal can be seen to stop at the DVD.
  dieApp()->schreibeTagTexte(ART_BOX, b->id, {"Box-Tag"});
  dieApp()->schreibeTagTexte(ART_DVD, d->id, {"DVD-Tag"});
  baum()->SelectItem(dvd);
  uitest::warte();
  wxMenuBar* m = frame->GetMenuBar();
  // Both marks are set by hand, so a cleared one can only come from the command.
  m->Check(wxIdVon(ID_BOX_TAGS), true);
  m->Check(wxIdVon(ID_DVD_TAGS), true);
  // "No" leaves everything
  plat::MessageScript::answer(plat::IDNO);
  befehl(ID_DVD_TAGS_ENTFERNEN);
  EXPECT_TRUE(plat::isFile(dieApp()->getTagDatei(ART_DVD, d->id)));
  plat::MessageScript::answer(plat::IDYES);
  befehl(ID_DVD_TAGS_ENTFERNEN);
  // The messages add up over both commands: index 0 is the question answered with No, index 1 the
  // one answered with Yes.
  ASSERT_EQ(plat::MessageScript::shown().size(), 2u);
  EXPECT_EQ(plat::MessageScript::shown()[1].text,
            "Sollen alle Tags dieser DVD und ihrer Filme entfernt werden?");
  EXPECT_EQ(plat::MessageScript::shown()[1].caption, "Alle Tags löschen...");
  EXPECT_EQ(plat::MessageScript::shown()[1].style, plat::MB_YESNO);
  EXPECT_FALSE(plat::isFile(dieApp()->getTagDatei(ART_DVD, d->id)));
  EXPECT_TRUE(plat::isFile(dieApp()->getTagDatei(ART_BOX, b->id)));
  EXPECT_FALSE(m->IsChecked(wxIdVon(ID_DVD_TAGS)));
  EXPECT_TRUE(m->IsChecked(wxIdVon(ID_BOX_TAGS)));
  // the film command with a DVD selected asks nothing
  befehl(ID_FILM_TAGS_ENTFERNEN);
  // The count is still 2, so the command ended without a question; no answer was queued for one.
  EXPECT_EQ(plat::MessageScript::shown().size(), 2u);
}

TEST_F(WerkzeugTest, CollapsingAllBoxesKeepsTheirItems) {
  wxTreeItemId box = ersteBox();
  baum()->Expand(box);
  uitest::warte();
  ASSERT_TRUE(baum()->IsExpanded(box));
  // Counts direct children only, without their descendants, and is taken while the box is open, to
  // be compared after collapsing.
  size_t kinder = baum()->GetChildrenCount(box, false);
  befehl(ID_BOXEN_ZUKLAPPEN);
  EXPECT_FALSE(baum()->IsExpanded(box));
  EXPECT_EQ(baum()->GetChildrenCount(box, false), kinder);
}

}  // namespace
