// Free tags, the tag search with its found tags, and the tag commands of the
// main window, on a small generated collection.
#include <sys/stat.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/wx/Clipboard.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgText.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgStempel.h"
#include "ui/organise/CDlgSuchTags.h"
#include "ui/organise/CDlgTagTreffer.h"
#include "ui/organise/CDlgTags.h"
#include "ui/organise/CDlgVormerkListe.h"
#include "ui/organise/CDlgVormerkNamen.h"

namespace {

// Starts the main window on a fresh small collection for each test. A test registers a handler for
// the dialog it expects and then sends the menu command; the handler plays the user while the
// dialog is open, and the checks after the command see the result. A handler that opens a further
// dialog registers that one first, which is why the expectations are nested.
class TagsTest : public uitest::FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    // The collection has to be there before the window starts, since the tests take its boxes
    // straight from the tree.
    testhilfe::erzeugeSammlung({.boxen = 2, .dvds = 3, .filme = 5, .personen = 2, .funktionen = 1});
    frame = uitest::starte();
    // A fatal failure in SetUp skips the test body, so the tests may use frame without a check.
    ASSERT_TRUE(frame);
  }
  CLeftView* baum() { return frame->getLeftView(); }
  // The item of a box (by position) selected; it loads its next level.
  wxTreeItemId waehleBox(int n) {
    wxTreeItemIdValue c;
    // n counts from 0: n = 0 keeps this first box, n = 1 steps once to the second. A position past
    // the last box ends with an invalid item.
    wxTreeItemId b = baum()->GetFirstChild(baum()->GetRootItem(), c);
    while (n-- > 0 && b.IsOk()) b = baum()->GetNextChild(baum()->GetRootItem(), c);
    baum()->SelectItem(b);
    uitest::warte();
    return b;
  }
  int32_t idVon(const wxTreeItemId& item) {
    BaumElement* d = baum()->getBaumElement(item);
    if (!d || !d->pElement) return 0;
    // nTyp decides which element type pElement is cast to. These tree types 1, 3 and 6 for box,
    // DVD and film differ from the object kinds 1, 2 and 3 that tagDatei and the search take. An
    // item without data or of another type gives 0, which the tests treat as no id.
    switch (d->nTyp) {
      case 1: return static_cast<BoxElement*>(d->pElement)->id;
      case 3: return static_cast<DvdElement*>(d->pElement)->id;
      case 6: return static_cast<FilmElement*>(d->pElement)->id;
      default: return 0;
    }
  }
  std::string tagDatei(int art, int32_t id) { return dieApp()->getTagDatei(art, id); }
  bool menueHaken(int id) { return frame->GetMenuBar()->IsChecked(wxIdVon(id)); }
  // The text dialog's step: the text as the control gives it, then OK.
  static void texteingabe(const std::string& erwarteterTitel, const std::string& erwartet,
                          const std::string& neu) {
    // Captures by value, because the handler runs after this method has returned and its reference
    // parameters may be gone by then.
    plat::DialogScript::expect<CDlgText>([=](CDlgText& t) {
      EXPECT_EQ(t.caption(), erwarteterTitel);
      EXPECT_EQ(t.GetDlgItemText(CDlgText::IDC_TEXT), erwartet);
      t.SetDlgItemText(CDlgText::IDC_TEXT, neu);
      t.OnOK();
    });
  }
  static std::vector<std::string> zeilen(CBerichtsListe* l) {
    std::vector<std::string> z;
    // Column 0 holds the shortened display form, with "^" for a line break and "..." after 40
    // characters. Use getTags() for the full texts.
    for (int i = 0; i < l->GetItemCount(); ++i) z.push_back(plat::fromUi(l->GetItemText(i, 0)));
    return z;
  }
};

TEST_F(TagsTest, TwoFreeTagsAndThreeStampTagsReachTheFilesAndTheSearch) {
  wxTreeItemId box = waehleBox(0);
  int32_t boxId = idVon(box);
  ASSERT_GT(boxId, 0);
  // The check mark stands for an existing tag file, and this box has none yet.
  EXPECT_FALSE(menueHaken(ID_BOX_TAGS));
  // two free tags typed in the tags dialog, one on two lines
  plat::DialogScript::expect<CDlgTags>([&](CDlgTags& d) {
    EXPECT_EQ(d.caption(), "Tags für Box \"" + frame->getObjektName(1, boxId) + "\"");
    // Must come before OnNeu, which opens the text dialog this handler answers.
    texteingabe("Neuen Tag erstellen...", "", "Lieblingsbox");
    d.OnNeu();
    texteingabe("Neuen Tag erstellen...", "", "zwei\nZeilen");
    d.OnNeu();
    // An empty text adds no tag, so the list below still has two rows.
    texteingabe("Neuen Tag erstellen...", "", "");
    d.OnNeu();
    EXPECT_EQ(zeilen(d.getListe()), (std::vector<std::string>{"Lieblingsbox", "zwei^Zeilen"}));
    // The window is shown just for the screenshot and hidden again before the dialog goes on.
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "tags.png"));
    d.window()->Hide();
    d.OnOK();
  });
  befehl(ID_BOX_TAGS);
  EXPECT_TRUE(menueHaken(ID_BOX_TAGS));

  // three stamp tags for the box, its DVDs and their films
  for (const char* t : {"Stempel A", "Stempel B", "Stempel C"}) {
    // A new record for each text; the insert returns an id above 0 on success.
    Datensatz11 s;
    std::strcpy(s.cpText, t);
    ASSERT_GT(datenbank.insertStempelTag(s), 0);
  }
  baum()->SelectItem(box);
  uitest::warte();
  plat::DialogScript::expect<CDlgStempel>([](CDlgStempel& d) {
    // The test ticks just DVD and film here; the expected files below show that the selected box
    // gets the texts as well.
    d.CheckDlgButton(CDlgStempel::IDC_DVD, true);
    d.CheckDlgButton(CDlgStempel::IDC_FILM, true);
    d.getListe()->waehleAlle();
    d.OnOK();
  });
  befehl(ID_BOX_STEMPELTAGS);

  // One line per stamp text in the order of the list, each closed with CR LF. The texts are
  // appended behind tags that are already in a file.
  const std::string stempel = "Stempel A\r\nStempel B\r\nStempel C\r\n";
  struct Datei {
    int art;
    int32_t id;
    std::string bytes;
  };
  // The tag typed as "zwei\nZeilen" is stored with a tab in place of the break, because a line end
  // in the file would start a new tag.
  std::vector<Datei> erwartet = {{1, boxId, "Lieblingsbox\r\nzwei\tZeilen\r\n" + stempel}};
  std::vector<std::pair<int32_t, int32_t>> objekte = {{1, boxId}};
  BoxElement* b = dieApp()->findeBox(boxId);
  ASSERT_TRUE(b);
  // Collects the DVDs of the box and their films from the loaded lists, so the expectation follows
  // the generated data and needs no fixed ids.
  for (DvdElement* d = datenbank.firstDvdFilmElement(b->pDvds); d; d = d->pNext) {
    erwartet.push_back({2, d->id, stempel});
    objekte.emplace_back(2, d->id);
    for (FilmElement* f = datenbank.firstDvdFilmElement(d->pFilme); f; f = f->pNext) {
      erwartet.push_back({3, f->id, stempel});
      objekte.emplace_back(3, f->id);
    }
  }
  // Without at least two objects below the box, the checks that follow would say nothing about
  // DVDs and films.
  ASSERT_GT(erwartet.size(), 2u);
  for (const Datei& d : erwartet)
    EXPECT_EQ(testhilfe::leseDatei(tagDatei(d.art, d.id)), d.bytes) << d.art << "_" << d.id;
  size_t dateien = 0;
  // Tries ids 1 to 10 of all three kinds, more than the collection has of any. isFile adds 1 for
  // each existing file, so a tag file written for a foreign object makes the sum too large.
  for (int art = 1; art <= 3; ++art)
    for (int32_t id = 1; id <= 10; ++id) dateien += plat::isFile(tagDatei(art, id));
  EXPECT_EQ(dateien, erwartet.size()) << "no other object got a tag file";

  // the tag search finds them by pattern, each object once
  plat::DialogScript::expect<CDlgSuchTags>([&](CDlgSuchTags& s) {
    EXPECT_TRUE(s.IsDlgButtonChecked(CDlgSuchTags::IDC_ALLE));
    // "?" stands for one character, so the pattern fits all three stamp texts. Each object still
    // counts once, which makes the number of hits the number of objects.
    s.SetDlgItemText(CDlgSuchTags::IDC_TEXT, "Stempel ?");
    s.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(s.window(), uitest::buildOrdner() + "tagsuche.png"));
    s.window()->Hide();
    plat::DialogScript::expect<CDlgTagTreffer>([&](CDlgTagTreffer& t) {
      EXPECT_EQ(t.caption(), formatiere("Gefundene Tags: %d", static_cast<int>(objekte.size())));
      // A fatal assertion inside a handler leaves the handler, not the test; here it keeps the
      // cell checks below off an empty list.
      ASSERT_EQ(t.getListe()->GetItemCount(), static_cast<int>(objekte.size()));
      EXPECT_EQ(t.getListe()->getText(0, 0), "Box");
      EXPECT_EQ(t.getListe()->getText(0, 2), frame->getObjektName(1, boxId));
      t.window()->Show();
      EXPECT_TRUE(uitest::bildschirmfoto(t.window(), uitest::buildOrdner() + "tagtreffer.png"));
      t.window()->Hide();
      t.OnOK();
    });
    s.OnSuchen();
    EXPECT_FALSE(s.ended()) << "the search stays open";
    // only the box: the text of two lines
    s.SetDlgItemText(CDlgSuchTags::IDC_TEXT, "zwei\nZeilen");
    plat::DialogScript::expect<CDlgTagTreffer>([&](CDlgTagTreffer& t) {
      EXPECT_EQ(t.getListe()->GetItemCount(), 1);
      // A box line has the kind, a tab, the name and CR LF.
      std::string zeile = "[Box] \t" + frame->getObjektName(1, boxId) + "\r\n";
      EXPECT_EQ(t.getText(), zeile);
      // The copy command shows a message, so the answer has to be waiting before the command runs.
      plat::MessageScript::answer(plat::IDOK);
      EXPECT_TRUE(t.runCommand(wxIdVon(CDlgTagTreffer::ID_ZWISCHENABLAGE)));
      std::string ablage;
      EXPECT_TRUE(plat::getClipboardText(ablage));
      EXPECT_EQ(ablage, zeile);
      plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& x) {
        // rfind with start position 0 can match at the very beginning alone, which makes it a test
        // for a prefix.
        EXPECT_EQ(x.getText().rfind("<?xml", 0), 0u) << "the document head";
        EXPECT_NE(x.getText().find(frame->getObjektName(1, boxId)), std::string::npos);
        EXPECT_EQ(x.caption().rfind("XML-Ausgabe [", 0), 0u);
        x.OnOK();
      });
      EXPECT_TRUE(t.runCommand(wxIdVon(CDlgTagTreffer::ID_XML)));
      t.OnOK();
    });
    s.OnSuchen();
    // Limits the search to boxes, where "Lieblingsbox" is still found; the choice of films further
    // down then leaves nothing to find.
    s.CheckDlgButton(CDlgSuchTags::IDC_BOXEN, true);
    s.SetDlgItemText(CDlgSuchTags::IDC_TEXT, "Lieblingsbox");
    plat::DialogScript::expect<CDlgTagTreffer>([&](CDlgTagTreffer& t) { t.OnCancel(); });
    s.OnSuchen();
    s.CheckDlgButton(CDlgSuchTags::IDC_FILME, true);
    s.OnSuchen();  // no film has it: nothing shown
    // A search for an empty text does not search: it closes the dialog with OK.
    s.SetDlgItemText(CDlgSuchTags::IDC_TEXT, "");
    s.OnSuchen();
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(s.result(), plat::IDOK);
  });
  befehl(ID_TAGS_SUCHEN);
}

TEST_F(TagsTest, TagsDialogEditsRemovesAndKeepsTheFileOnCancelAndFailure) {
  wxTreeItemId box = waehleBox(1);
  int32_t id = idVon(box);
  std::string datei = tagDatei(1, id);
  // 1500 characters, so the tag has to be put together from several pieces when the file is read.
  std::string lang(1500, 'L');
  // an empty line, a line longer than a read piece, a last line without end
  std::string bytes = "erster\r\n\r\n" + lang + "\r\nletzter";
  testhilfe::schreibeDatei(datei, bytes);

  plat::DialogScript::expect<CDlgTags>([&](CDlgTags& d) {
    CBerichtsListe* l = d.getListe();
    // An empty line counts as a tag and so does a last line without a line end, which makes four.
    EXPECT_EQ(d.getTags(), (std::vector<std::string>{"erster", "", lang, "letzter"}));
    EXPECT_EQ(zeilen(l)[2], std::string(40, 'L') + "...");
    l->waehle(0);
    texteingabe("Tag bearbeiten...", "erster", "");
    // The dialog works on its own list: the row goes from 4 to 3 here while the file stays
    // untouched until OK.
    d.OnBearbeiten();  // emptied: removed
    EXPECT_EQ(l->GetItemCount(), 3);
    d.OnCancel();
  });
  befehl(ID_BOX_TAGS);
  EXPECT_EQ(testhilfe::leseDatei(datei), bytes) << "cancel leaves the file as it was";

  // the file cannot be replaced: the old one stays and the dialog says so
  std::string tmp = plat::replacementFile(datei);
  ASSERT_EQ(plat::makeFolder(tmp), 0);
  ASSERT_TRUE(plat::isFolder(tmp + "/"));
  // The file inside keeps the folder from being removed as an empty one.
  testhilfe::schreibeDatei(tmp + "/x", "");
  plat::DialogScript::expect<CDlgTags>([&](CDlgTags& d) {
    CBerichtsListe* l = d.getListe();
    // Row 2 is the long tag, since the empty line takes row 1. The list is complete again because
    // the removal before was cancelled.
    l->waehle(2);
    texteingabe("Tag bearbeiten...", lang, lang + "\nmehr");
    d.OnBearbeiten();
    plat::MessageScript::answer(plat::IDOK);
    d.OnOK();
    // After a failed save the dialog stays open with its edits, so the user can try again.
    EXPECT_FALSE(d.ended());
    ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
    EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Tags");
    EXPECT_EQ(testhilfe::leseDatei(datei), bytes);
    // The file must go first, because rmdir removes empty folders only.
    plat::deleteFile(tmp + "/x");
    ::rmdir(tmp.c_str());
    // a long tag is written whole and read back as one tag
    d.OnOK();
    // With the obstacle gone, the second OK saves the same edits and closes.
    EXPECT_TRUE(d.ended());
  });
  befehl(ID_BOX_TAGS);
  // The empty tag keeps its line, the added break becomes a tab, and the last tag now gets the CR
  // LF it lacked before.
  EXPECT_EQ(testhilfe::leseDatei(datei), "erster\r\n\r\n" + lang + "\tmehr\r\nletzter\r\n");
  EXPECT_TRUE(menueHaken(ID_BOX_TAGS));
  // a stamp text added later leaves the long tag whole
  frame->addStempelTags(1, id, 1, {"Stempel"});
  EXPECT_EQ(testhilfe::leseDatei(datei),
            "erster\r\n\r\n" + lang + "\tmehr\r\nletzter\r\nStempel\r\n");

  // every tag removed: no file, no mark
  plat::DialogScript::expect<CDlgTags>([&](CDlgTags& d) {
    // The five are "erster", the empty tag, the long one, "letzter" and the stamp text.
    ASSERT_EQ(d.getTags().size(), 5u);
    while (d.getListe()->GetItemCount() > 0) {
      // Takes row 0 each time, as the rows below move up after a removal, and selects it anew
      // before the next one.
      d.getListe()->waehle(0);
      d.OnEntfernen();
    }
    d.OnOK();
  });
  befehl(ID_BOX_TAGS);
  // An empty tag list deletes the file instead of leaving one of zero length, and the check mark
  // follows the file.
  EXPECT_FALSE(plat::isFile(datei));
  EXPECT_FALSE(menueHaken(ID_BOX_TAGS));
}

TEST_F(TagsTest, CopyOfATagFile) {
  dieApp()->schreibeTagTexte(2, 1, {"a", "b"});
  // Arguments are the kind, the source id and the target id: the tags of DVD 1 also go to DVD 7.
  EXPECT_TRUE(frame->copyTagsDatei(2, 1, 7));
  EXPECT_EQ(testhilfe::leseDatei(tagDatei(2, 7)), "a\r\nb\r\n");
  // A missing source counts as success, since there is nothing to copy, and must not leave an
  // empty target file.
  EXPECT_TRUE(frame->copyTagsDatei(2, 3, 8)) << "no source file";
  EXPECT_FALSE(plat::isFile(tagDatei(2, 8)));
}

TEST_F(TagsTest, HitSelectsItsObjectInTheTreeAndOpensItsTags) {
  // a film of the second box, whose items were never expanded
  int32_t film = 0;
  // The generated films have ids 1 to 5. Takes the first one whose DVD lies in box 2 and stops
  // there, because film is then no longer 0.
  for (int32_t f = 1; f <= 5 && !film; ++f) {
    int32_t dvd = datenbank.getDvdIdVonFilm(f);
    if (dvd > 0 && datenbank.getBoxIdVonDvd(dvd) == 2) film = f;
  }
  ASSERT_GT(film, 0);
  dieApp()->schreibeTagTexte(3, film, {"Gesucht"});
  // Tag files are searched without asking the collection, so a file for an unknown film gives a
  // hit too.
  dieApp()->schreibeTagTexte(3, 4711, {"Gesucht"});  // no such film
  plat::DialogScript::expect<CDlgSuchTags>([&](CDlgSuchTags& s) {
    s.SetDlgItemText(CDlgSuchTags::IDC_TEXT, "gesucht");
    plat::DialogScript::expect<CDlgTagTreffer>([&](CDlgTagTreffer& t) {
      CBerichtsListe* l = t.getListe();
      ASSERT_EQ(l->GetItemCount(), 2);
      // With no row selected there is nothing to act on and the menu is empty; a selected row
      // brings its three entries.
      EXPECT_TRUE(t.kontextMenue().empty());
      // The key is the number of the hit and does not depend on where the list shows it. With two
      // rows, 1 - z is the other one.
      int z = l->getKey(0) == 0 ? 0 : 1;  // the row of the first hit
      EXPECT_EQ(l->getText(1 - z, 1), "") << "a vanished object has no title";
      l->waehle(z);
      EXPECT_EQ(t.kontextMenue().size(), 3u);
      plat::DialogScript::expect<CDlgTags>([&](CDlgTags& d) {
        EXPECT_EQ(d.getTags(), std::vector<std::string>{"Gesucht"});
        d.OnCancel();
      });
      // Selects the film in the tree first and then opens the tags dialog expected above.
      t.OnTags();
      t.OnOK();
    });
    unsigned char vorher = dieApp()->getGrossKlein();
    // With 0 the case is ignored, so "gesucht" finds "Gesucht". The option belongs to the
    // application and is put back after the search.
    dieApp()->setGrossKlein(0);
    s.OnSuchen();
    dieApp()->setGrossKlein(vorher);
    s.OnCancel();
  });
  befehl(ID_TAGS_SUCHEN);
  wxTreeItemId sel = baum()->GetSelection();
  ASSERT_TRUE(sel.IsOk());
  // The selection outlives the dialogs: the tree has opened the path down to the film, type 6.
  EXPECT_EQ(CMainFrame::getTyp(baum()->getBaumElement(sel)), 6);
  EXPECT_EQ(idVon(sel), film);
}

TEST_F(TagsTest, StampTextBecomesTheSearchText) {
  // The first text has two lines in its stored form, parted by a tab.
  for (const char* t : {"eins\tzwei", "drei"}) {
    Datensatz11 s;
    std::strcpy(s.cpText, t);
    datenbank.insertStempelTag(s);
  }
  plat::DialogScript::expect<CDlgSuchTags>([&](CDlgSuchTags& s) {
    s.SetDlgItemText(CDlgSuchTags::IDC_TEXT, "vorher");
    plat::DialogScript::expect<CDlgStempel>([](CDlgStempel& p) {
      // Here the stamp dialog only picks a text, so the choice of target objects is disabled.
      EXPECT_FALSE(p.GetDlgItem(CDlgStempel::IDC_BOX)->IsEnabled());
      p.getListe()->waehleAlle();
      p.OnOK();
    });
    s.OnStempel();
    // The search field takes one text; with two selected, the old content stays.
    EXPECT_EQ(s.GetDlgItemText(CDlgSuchTags::IDC_TEXT), "vorher") << "two texts change nothing";
    plat::DialogScript::expect<CDlgStempel>([](CDlgStempel& p) {
      p.getListe()->waehle(0);
      p.OnOK();
    });
    s.OnStempel();
    // The tab of the stored form arrives in the field as a line break.
    EXPECT_EQ(s.GetDlgItemText(CDlgSuchTags::IDC_TEXT), "eins\nzwei");
    s.OnCancel();
  });
  befehl(ID_TAGS_SUCHEN);
}

TEST_F(TagsTest, WatchListRowsAndFoundTagsReachTagsStampsAndWatchLists) {
  // Gives box 2 a tag, so that the search has exactly this object to offer.
  dieApp()->schreibeTagTexte(1, 2, {"Vormerken"});
  Datensatz1 name;
  std::strcpy(name.cpText, "Kino");
  int32_t liste = datenbank.insertVormerkName(name);
  ASSERT_GT(liste, 0);
  // "&Vormerken" of the found tags: the selected hit once into the chosen list
  for (int runde = 0; runde < 2; ++runde) {
    plat::DialogScript::expect<CDlgSuchTags>([&](CDlgSuchTags& s) {
      s.SetDlgItemText(CDlgSuchTags::IDC_TEXT, "Vormerken");
      plat::DialogScript::expect<CDlgTagTreffer>([&](CDlgTagTreffer& t) {
        t.getListe()->waehle(0);
        // Registered before the command, which asks for the target list in this dialog.
        plat::DialogScript::expect<CDlgVormerkNamen>([](CDlgVormerkNamen& n) {
          n.getListe()->waehle(0);
          n.OnOK();
        });
        EXPECT_TRUE(t.runCommand(wxIdVon(CDlgTagTreffer::ID_VORMERKEN)));
        t.OnOK();
      });
      s.OnSuchen();
      s.OnCancel();
    });
    befehl(ID_TAGS_SUCHEN);
  }
  Datensatz15 b;
  b.Vormerk_Id = liste;
  ListenElement* eintraege = datenbank.getVormerkEintraege(b);
  // Makes sure of the one entry before it is dereferenced below.
  ASSERT_EQ(datenbank.zaehleListe(eintraege), 1);
  EXPECT_EQ(static_cast<Datensatz15*>(eintraege->pObjekt)->Objekt_Typ, 1);
  EXPECT_EQ(static_cast<Datensatz15*>(eintraege->pObjekt)->Objekt_Id, 2);

  // the content dialog's "Tags" and "&Stempeltags..." select the box and open its dialogs
  Datensatz11 st;
  std::strcpy(st.cpText, "vom Stempel");
  datenbank.insertStempelTag(st);
  plat::DialogScript::expect<CDlgVormerkListe>([&](CDlgVormerkListe& d) {
    d.getListe()->waehle(0);
    plat::DialogScript::expect<CDlgTags>([](CDlgTags& t) {
      EXPECT_EQ(t.getTags(), std::vector<std::string>{"Vormerken"});
      t.OnCancel();
    });
    // The command first selects box 2 in the main window and then opens its tags, so the handler
    // sees the tag of that box.
    EXPECT_TRUE(d.befehl(CDlgVormerkListe::ID_TAGS));
    plat::DialogScript::expect<CDlgStempel>([](CDlgStempel& p) {
      // Ticks the box itself as target, so the text goes into its own tag file.
      p.CheckDlgButton(CDlgStempel::IDC_BOX, true);
      p.getListe()->waehle(0);
      p.OnOK();
    });
    EXPECT_TRUE(d.befehl(CDlgVormerkListe::ID_STEMPELTAGS));
    d.OnOK();
  });
  CDlgVormerkListe dlg;
  dlg.setDaten(frame, eintraege, 1);
  dlg.DoModal();
  // Frees the list through the head the dialog holds. The local pointer eintraege names the same
  // entries and must not be used or freed after this.
  datenbank.FreeVormerkListe(dlg.getEintraege());
  // The stamp text stands behind the free tag, which is kept.
  EXPECT_EQ(testhilfe::leseDatei(tagDatei(1, 2)), "Vormerken\r\nvom Stempel\r\n");
  EXPECT_EQ(idVon(baum()->GetSelection()), 2);
}

}  // namespace
