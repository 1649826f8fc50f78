// The box and DVD editors through the dialog seam: the fields, the extras
// rows, the cover files, the tree and the refusal of a duplicate EAN; the
// DVD read from a UDF image through the drive layer.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/CApplikation.h"
#include "app/LaufwerkInfo.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "db/tabellen/TabelleBox_Extras.h"
#include "db/tabellen/TabelleDVD_Extras.h"
#include "platform/OpticalDrive.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "res/Ressourcen.h"
#include "tests/support/DiscImage.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/CDlgEditBox.h"
#include "ui/editors/CDlgEditDvd.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/main/CDlgDvdInfo.h"
#include "ui/main/CFormViewBox.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"

namespace fs = std::filesystem;

namespace {

// the cover buttons are pressed by real clicks
const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

// Each test works against the running main window on a small generated collection. The helpers
// read the tree, the tables and the cover folders directly, so a test checks what an editor left
// behind and not just what its fields show.
class EditorTest : public uitest::FensterTest {
 protected:
  // The drive folder, the mounts file and the collection are all set up before uitest::starte(),
  // so the main window already starts with them. Tests later put disc images into dev/ under names
  // such as sr0.
  void SetUp() override {
    FensterTest::SetUp();
    plat::FileChooserScript::install();
    dieApp()->setVerzeichnisse();
    dieApp()->legeVerzeichnisseAn();
    fs::create_directories(tmp() + "dev/");
    plat::setOpticalDeviceFolder(tmp() + "dev/");
    testhilfe::schreibeDatei(tmp() + "mounts", "");
    plat::setMountsFile(tmp() + "mounts");
    // The tests rely on these small numbers: the row with id n carries the text "Extra n",
    // "Verpackung n" or "Format n", so picking "Extra 3" is later checked as id 3.
    testhilfe::SammlungGroesse g;
    g.boxen = 2;  // EANs 4000000000001 and 4000000000002
    g.dvds = 2;
    g.filme = 2;
    g.extras = 4;  // "Extra 1".."Extra 4"
    g.verpackungen = 3;
    g.formate = 3;
    g.personen = 2;
    g.funktionen = 1;
    testhilfe::erzeugeSammlung(g);
    // A fatal failure in SetUp() keeps googletest from running the test body, so the tests use
    // frame without checking it again.
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  // The chooser is asked for leftover answers before it is uninstalled: a test that queued a file
  // which no dialog asked for fails here. The drive settings are reset last, so the next test does
  // not inherit paths into this test's folder.
  void TearDown() override {
    EXPECT_EQ(plat::FileChooserScript::unanswered(), 0u);
    plat::FileChooserScript::uninstall();
    FensterTest::TearDown();
    plat::setOpticalDeviceFolder("");
    plat::setMountsFile("");
  }
  CLeftView* baum() { return frame->getLeftView(); }
  // The tree item of the box with the EAN, selected and expanded.
  wxTreeItemId boxItem(const char* ean) {
    // Returns an item whose IsOk() is false when no box has the EAN. Expanding matters as much as
    // selecting: the helpers that walk the children need them to be there, and uitest::warte()
    // lets the pending events run first.
    wxTreeItemIdValue c;
    for (wxTreeItemId i = baum()->GetFirstChild(baum()->GetRootItem(), c); i.IsOk();
         i = baum()->GetNextChild(baum()->GetRootItem(), c)) {
      // The tree keeps a wrapper for each item; pElement is the collection's own record behind it.
      // The EAN is turned into a std::string because comparing two char pointers would compare
      // addresses.
      auto* b = static_cast<BoxElement*>(baum()->getBaumElement(i)->pElement);
      if (std::string(b->cpEAN) != ean) continue;
      baum()->SelectItem(i);
      baum()->Expand(i);
      uitest::warte();
      return i;
    }
    return wxTreeItemId();
  }
  // Hands out the element the tree itself refers to, not a copy. That is why a test can hold the
  // pointer across DoModal() and then read the editor's changes through it.
  BoxElement* box(const wxTreeItemId& i) {
    return static_cast<BoxElement*>(baum()->getBaumElement(i)->pElement);
  }
  // Lists the types of the direct children only, in tree order. Folder items carry the negated
  // type of what they hold, for example -I_BOXEXTRA for the extras folder of a box.
  std::vector<int> kinderTypen(const wxTreeItemId& i) {
    std::vector<int> v;
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum()->GetFirstChild(i, c); k.IsOk(); k = baum()->GetNextChild(i, c))
      v.push_back(CMainFrame::getTyp(baum()->getBaumElement(k)));
    return v;
  }
  // (extra id, position) of the rows of an owner, in table order.
  template <class T>
  std::vector<std::pair<int32_t, int>> zeilen(int32_t besitzer) {
    // T is the link table to read, TabelleBox_Extras or TabelleDVD_Extras. The rows of both are
    // read as Datensatz2, so DVD_Id is the owner's column even when the owner is a box. A result
    // of {{3, 1}, {1, 2}} means extra 3 at position 1 and extra 1 at position 2.
    T t;
    std::vector<std::pair<int32_t, int>> v;
    ListenElement* alle = t.selectAll();
    for (ListenElement* e = alle; e; e = e->pNext) {
      auto* s = static_cast<Datensatz2*>(e->pObjekt);
      if (s->DVD_Id == besitzer) v.emplace_back(s->Objekt1_Id, s->Pos);
    }
    // The list from selectAll() has to be released here. The pairs in v are copies of the numbers,
    // so they stay valid afterwards.
    Tabelle::delListe(alle);
    return v;
  }
  std::string bild(const std::string& name) {
    const Ressource* r = findeRessource("JPG", 162);
    std::string pfad = tmp() + name;
    // The length is passed explicitly because picture data can contain zero bytes, at which a
    // string built from the pointer alone would end.
    testhilfe::schreibeDatei(pfad,
                             std::string(reinterpret_cast<const char*>(r->daten), r->groesse));
    return pfad;
  }
  // Marks the row without clearing other marks, so a caller who wants just this one clears the
  // selection first. The text has to be in the list, as the row number found is used unchecked.
  static void waehleText(CBerichtsListe* l, const char* text) {
    l->SetItemState(l->findeExakt(text), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // The extras picker: everything out, then the texts in in that order.
  static void extrasWahl(std::vector<const char*> texte, bool ok = true) {
    // This only queues the script; it runs when the picker opens, after this function has
    // returned. The lambda therefore holds copies of texts and ok. The texts are moved one at a
    // time, with the marks cleared in between, because the order of the moves decides the stored
    // positions: {"Extra 3", "Extra 1"} becomes 3 at position 1 and 1 at position 2.
    plat::DialogScript::expect<CDlgSelObjekte>([texte, ok](CDlgSelObjekte& p) {
      EXPECT_EQ(p.caption(), "Extras");
      p.getGewaehlt()->waehleAlle();
      p.OnWeg();
      for (const char* t : texte) {
        p.getAlle()->waehleKeine();
        waehleText(p.getAlle(), t);
        p.OnHinzu();
      }
      if (ok)
        p.OnOK();
      else
        p.OnCancel();
    });
  }
  // Searches by the id without an extension, so the result also tells which kind of file is there:
  // "2.jpg" or "2.png" for id 2. An empty string means that no cover was found.
  std::string cover(const std::string& ordner, int32_t id) {
    std::vector<std::string> v = plat::findFiles(ordner, std::to_string(id));
    return v.empty() ? std::string() : plat::splitPath(v[0]).name + plat::splitPath(v[0]).ext;
  }
};

}  // namespace

// The lambda given to expect() runs inside dlg.DoModal() and plays the user. Everything after
// DoModal() then checks the same edit in the element, the link table, the cover folder, the tree
// and finally the box form.
TEST_F(EditorTest, BoxEditorWritesFieldsExtrasCoverAndTree) {
  wxTreeItemId item = boxItem("4000000000001");
  BoxElement* b = box(item);
  // The extras must be loaded at the start, otherwise finding pExtras null after the edit would
  // prove nothing.
  ASSERT_TRUE(b->pExtras);
  EXPECT_NE(kinderTypen(item), std::vector<int>{});
  std::string jpg = bild("titel.jpg");
  CDlgEditBox dlg;
  // The second argument is the mode: 1 opens the editor for normal editing, while 19 goes straight
  // to the extras picker, as a later test shows.
  dlg.setDaten(b, 1, frame);
  plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
    EXPECT_EQ(d.caption(), "Box");
    // No cover exists yet, so the same question answered with true further down can only be due to
    // the file chosen in between.
    EXPECT_FALSE(d.istBildGeladen());
    EXPECT_EQ(d.GetDlgItemText(CDlgEditBox::IDC_EAN), "4000000000001");
    wxChoice* v = d.getVerpackung();
    // The first entry is a single blank. The test looks its packaging up by text and not by index,
    // and later compares the stored id.
    EXPECT_EQ(plat::fromUi(v->GetString(0)), " ");
    d.SetDlgItemText(CDlgEditBox::IDC_TITEL, "Neuer Titel");
    d.SetDlgItemText(CDlgEditBox::IDC_EAN, "4011111111111");
    v->SetSelection(v->FindString(wxT("Verpackung 2")));
    // The picker's script must be queued before OnExtras(), which opens the picker and returns
    // only when it is closed.
    extrasWahl({"Extra 3", "Extra 1"});
    d.OnExtras();
    EXPECT_EQ(d.getExtrasListe()->GetItemCount(), 2);
    plat::FileChooserScript::answer(jpg);
    d.OnCoverWaehlen();
    EXPECT_TRUE(d.istBildGeladen());
    // A scripted dialog is not on the screen by itself, so it has to be shown before a screenshot
    // can be taken.
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "boxeditor.png"));
    d.OnOK();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  EXPECT_STREQ(b->cpText, "Neuer Titel");
  EXPECT_STREQ(b->cpEAN, "4011111111111");
  EXPECT_EQ(b->Verpackungs_Id, 2);
  // The rows have the picked order, not the order of the ids: "Extra 3" was moved first and so has
  // position 1.
  EXPECT_EQ(zeilen<TabelleBox_Extras>(b->id),
            (std::vector<std::pair<int32_t, int>>{{3, 1}, {1, 2}}));
  // The cover is filed under the box's id with the extension of the chosen file; the name "titel"
  // is gone.
  EXPECT_EQ(cover(dieApp()->getCoverPfad(), b->id), std::to_string(b->id) + ".jpg");
  // the extras items went with their folder, the box is collapsed and
  // loads the new extras when it is opened again
  EXPECT_EQ(b->pExtras, nullptr);
  for (int t : kinderTypen(item)) EXPECT_NE(t, -I_BOXEXTRA);
  EXPECT_FALSE(baum()->IsExpanded(item));
  baum()->Expand(item);
  uitest::warte();
  ASSERT_TRUE(b->pExtras);
  // The head of the reloaded list is the extra at position 1, which is the one picked first.
  EXPECT_EQ(b->pExtras->pObjekt1->id, 3);
  // the caller stores the row and shows the box: the form shows the new values
  datenbank.updateBox(*b);
  frame->showBox(b);
  uitest::warte();
  EXPECT_EQ(frame->getBoxView()->GetDlgItemText(CFormViewBox::IDC_TITEL), "Neuer Titel");
  EXPECT_EQ(frame->getBoxView()->GetDlgItemText(CFormViewBox::IDC_EAN), "4011111111111");
}

TEST_F(EditorTest, BoxEditorRefusesAnEanAnotherBoxHasBeforeWriting) {
  wxTreeItemId item = boxItem("4000000000001");
  BoxElement* b = box(item);
  // Taken before the dialog opens, to be compared once the refused edit has been cancelled.
  auto vorher = zeilen<TabelleBox_Extras>(b->id);
  std::string titel = b->cpText;
  CDlgEditBox dlg;
  dlg.setDaten(b, 1, frame);
  plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
    // The extras are changed before the refused OK on purpose. The unchanged rows at the end show
    // that leaving the picker with OK writes nothing by itself; the new choice waits for the
    // editor's own OK.
    extrasWahl({"Extra 4"});
    d.OnExtras();
    d.SetDlgItemText(CDlgEditBox::IDC_TITEL, "Anders");
    d.SetDlgItemText(CDlgEditBox::IDC_EAN, "4000000000002");
    // The answer has to be waiting before OnOK(), because the message opens inside that call.
    plat::MessageScript::answer(plat::IDOK);
    d.OnOK();
    // A refusal leaves the dialog open, so the user can correct the EAN and try again.
    EXPECT_FALSE(d.ended());
    // a pattern character is just a character: "40*" is no other box's EAN
    d.SetDlgItemText(CDlgEditBox::IDC_EAN, "40*");
    d.OnCancel();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  const plat::ShownMessage& m = plat::MessageScript::shown()[0];
  // The message quotes the title of the box that already owns the EAN, so that box is looked up
  // for the expected text.
  BoxElement* andere = nullptr;
  for (BoxElement* x = dieApp()->getBoxListe(); x; x = x->pNext)
    if (std::string(x->cpEAN) == "4000000000002") andere = x;
  ASSERT_TRUE(andere);
  EXPECT_EQ(m.text, "Eine Box mit dieser EAN [4000000000002]\nexistiert bereits im System.\n{\"" +
                        std::string(andere->cpText) + "\"}");
  EXPECT_EQ(m.caption, "Import-Fehler");
  EXPECT_EQ(m.style, plat::MB_OK | plat::MB_ICONWARNING);
  EXPECT_EQ(std::string(b->cpText), titel);
  EXPECT_STREQ(b->cpEAN, "4000000000001");
  EXPECT_EQ(zeilen<TabelleBox_Extras>(b->id), vorher);
  // its own EAN, a wildcard text and an empty EAN pass
  for (const char* ean : {"4000000000001", "40*", ""}) {
    // Each round needs a new dialog, and b carries over: the second round starts with
    // "4000000000001" and the third with "40*", the value the round before stored.
    CDlgEditBox d2;
    d2.setDaten(b, 1, frame);
    plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
      d.SetDlgItemText(CDlgEditBox::IDC_EAN, ean);
      d.OnOK();
    });
    // No answer is queued for a message here; IDOK together with the stored value shows that the
    // EAN was accepted at once.
    EXPECT_EQ(d2.DoModal(), plat::IDOK) << ean;
    EXPECT_STREQ(b->cpEAN, ean);
  }
}

TEST_F(EditorTest, BoxEditorCoverFilesAreSafeAndTheOldOneIsKept) {
  wxTreeItemId item = boxItem("4000000000002");
  BoxElement* b = box(item);
  CApplikation* app = dieApp();
  std::string id = std::to_string(b->id);
  // The files hold the words "alt" and "neu" instead of pictures. Reading the content later shows
  // which file ended up where, even after it was renamed.
  testhilfe::schreibeDatei(app->getCoverPfad() + id + ".jpg", "alt");
  std::string png = tmp() + "neu.png";
  testhilfe::schreibeDatei(png, "neu");
  // a missing file: the old cover stays where it is
  // another extension: the new cover in place, the old one in the remainder folder, even on Cancel
  {
    CDlgEditBox dlg;
    dlg.setDaten(b, 1, frame);
    plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
      // The chooser returns a path at which no file exists. Both folders are checked before the
      // next choice, so the effect of this one is seen separately.
      plat::FileChooserScript::answer(tmp() + "fehlt.jpg");
      d.OnCoverWaehlen();
      EXPECT_EQ(cover(app->getCoverPfad(), b->id), id + ".jpg");
      EXPECT_EQ(cover(app->getRestePfad(), b->id), "");
      plat::FileChooserScript::answer(png);
      d.OnCoverWaehlen();
      // Choosing a cover acts on the files immediately, so Cancel does not bring the old one back.
      // Removing a cover behaves differently and waits for OK, as the last part of this test
      // shows.
      d.OnCancel();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  }
  EXPECT_EQ(cover(app->getCoverPfad(), b->id), id + ".png");
  EXPECT_EQ(testhilfe::leseDatei(app->getCoverPfad() + id + ".png"), "neu");
  EXPECT_EQ(testhilfe::leseDatei(app->getRestePfad() + id + ".jpg"), "alt");
  // choosing the box's own cover file changes nothing
  {
    CDlgEditBox dlg;
    dlg.setDaten(b, 1, frame);
    plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
      plat::FileChooserScript::answer(app->getCoverPfad() + id + ".png");
      d.OnCoverWaehlen();
      // The mark still names the box's id. The case matters because source and target are the same
      // file here: moving the old cover away first would take the source with it.
      EXPECT_EQ(d.getCoverMarke(), id);
      d.OnCancel();
    });
    dlg.DoModal();
  }
  EXPECT_EQ(testhilfe::leseDatei(app->getCoverPfad() + id + ".png"), "neu");
  // removing: kept on Cancel, moved on OK
  for (bool ok : {false, true}) {
    // The Cancel round has to come first, since it leaves the .png in place for the OK round to
    // move.
    CDlgEditBox dlg;
    dlg.setDaten(b, 1, frame);
    plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
      d.OnCoverEntfernen();
      // The mark is emptied at once in both rounds, while the file itself moves only when the
      // dialog ends with OK.
      EXPECT_EQ(d.getCoverMarke(), "");
      if (ok)
        d.OnOK();
      else
        d.OnCancel();
    });
    dlg.DoModal();
    EXPECT_EQ(cover(app->getCoverPfad(), b->id), ok ? "" : id + ".png");
  }
  EXPECT_EQ(testhilfe::leseDatei(app->getRestePfad() + id + ".png"), "neu");
}

// An old cover that cannot be put into "Reste" (no such folder, a folder in
// place of its name there) is never deleted: a new choice is not taken, a
// removal on OK leaves it, and a message names the file and the cause.
TEST_F(EditorTest, BoxEditorKeepsTheOldCoverWhenRemainderFolderRefusesIt) {
  wxTreeItemId item = boxItem("4000000000002");
  BoxElement* b = box(item);
  CApplikation* app = dieApp();
  const std::string id = std::to_string(b->id);
  const std::string alt = app->getCoverPfad() + id + ".jpg";
  const std::string reste = app->getRestePfad();
  std::string png = tmp() + "neu.png";
  testhilfe::schreibeDatei(png, "neu");
  // One way of blocking the remainder folder: sperre creates the obstacle and ursache is the
  // sentence the message must give as the cause. The lambdas refer to reste and id by reference,
  // which works because both outlive the loop.
  struct Fall {
    const char* name;
    std::function<void()> sperre;
    std::string ursache;
  } faelle[] = {
      {"kein Ordner Reste", [&] { fs::remove_all(reste); },
       "Die Datei oder der Ordner wurde nicht gefunden."},
      {"Ordner statt Datei", [&] { fs::create_directories(reste + id + ".jpg"); },
       "Der Pfad bezeichnet einen Ordner."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Start each case from an empty remainder folder and a fresh old cover, because the case
    // before has either deleted the folder or put a folder in the place of the file.
    fs::remove_all(reste);
    plat::makeFolder(reste);
    testhilfe::schreibeDatei(alt, "alt");
    f.sperre();
    for (bool waehlen : {true, false}) {
      // The list of shown messages keeps growing, so it is cleared to let the check for exactly
      // one message count this round alone.
      plat::MessageScript::shown().clear();
      CDlgEditBox dlg;
      dlg.setDaten(b, 1, frame);
      plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
        plat::MessageScript::answer(plat::IDOK);
        wxWindow* w = d.window();
        if (waehlen) {
          plat::FileChooserScript::answer(png);
          // klickeImSkript() also gets the condition the click should bring about: here that the
          // file chooser was asked, below that the dialog ended or the picture is gone.
          testhilfe::klickeImSkript(w, "Auswahl", testhilfe::dateiWahlGefragt());
          testhilfe::klickeImSkript(w, "Abbrechen", [&d] { return d.ended(); });
        } else {
          // Removing succeeds in the dialog and the picture disappears. The attempt to move the
          // file, and with it the message, belongs to the OK that follows.
          testhilfe::klickeImSkript(w, "Entfernen", [&d] { return !d.istBildGeladen(); });
          testhilfe::klickeImSkript(w, "OK", [&d] { return d.ended(); });
        }
      });
      dlg.DoModal();
      EXPECT_EQ(testhilfe::leseDatei(alt), "alt") << waehlen;
      EXPECT_EQ(cover(app->getCoverPfad(), b->id), id + ".jpg") << waehlen;
      // A refused choice must not leave a half-finished copy beside the covers under the name
      // ".<id>.neu".
      EXPECT_FALSE(plat::isFile(app->getCoverPfad() + "." + id + ".neu"));
      ASSERT_EQ(plat::MessageScript::shown().size(), 1u) << waehlen;
      // The first and last sentences come from the editor and the middle one from the case. Only
      // the choosing round adds that the new cover was not taken.
      const plat::ShownMessage& m = plat::MessageScript::shown()[0];
      EXPECT_EQ(m.text, "Das bisherige Cover \"" + alt +
                            "\" kann nicht in den Ordner \"Reste\" verschoben werden.\n" +
                            f.ursache + "\n" +
                            (waehlen ? "Es bleibt erhalten; das neue Cover wurde nicht übernommen."
                                     : "Es bleibt erhalten."));
      EXPECT_EQ(m.caption, "Cover");
      EXPECT_EQ(m.style, plat::MB_OK | plat::MB_ICONWARNING);
    }
  }
  // with "Reste" usable again the old cover goes there on the next choice
  fs::remove_all(reste);
  // An empty folder replaces the obstacle of the last case, so the same choice that was refused
  // before can now go through.
  plat::makeFolder(reste);
  plat::MessageScript::shown().clear();
  CDlgEditBox dlg;
  dlg.setDaten(b, 1, frame);
  plat::DialogScript::expect<CDlgEditBox>([&](CDlgEditBox& d) {
    plat::FileChooserScript::answer(png);
    testhilfe::klickeImSkript(d.window(), "Auswahl", testhilfe::dateiWahlGefragt());
    testhilfe::klickeImSkript(d.window(), "OK", [&d] { return d.ended(); });
  });
  dlg.DoModal();
  EXPECT_TRUE(plat::MessageScript::shown().empty());
  EXPECT_EQ(testhilfe::leseDatei(reste + id + ".jpg"), "alt");
  EXPECT_EQ(cover(app->getCoverPfad(), b->id), id + ".png");
}

TEST_F(EditorTest, BoxEditorModeNineteenRunsThePickerAndEnds) {
  wxTreeItemId item = boxItem("4000000000001");
  BoxElement* b = box(item);
  // The Cancel round runs first and is compared with these rows; the OK round then replaces them.
  auto vorher = zeilen<TabelleBox_Extras>(b->id);
  for (bool pickerOk : {false, true}) {
    CDlgEditBox dlg;
    dlg.setDaten(b, 19, frame);
    // the editor takes its entry first, the picker opens inside its opening
    plat::DialogScript::expect<CDlgEditBox>([](CDlgEditBox& d) { EXPECT_TRUE(d.ended()); });
    extrasWahl({"Extra 2"}, pickerOk);
    // The editor reports OK even when the picker was cancelled, so the result does not tell
    // whether the extras changed.
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    if (!pickerOk) {
      EXPECT_EQ(zeilen<TabelleBox_Extras>(b->id), vorher);
    }
  }
  // A single row at position 1 remains, because extrasWahl() first moves out whatever was chosen
  // before.
  EXPECT_EQ(zeilen<TabelleBox_Extras>(b->id), (std::vector<std::pair<int32_t, int>>{{2, 1}}));
}

namespace {
// The box must already be expanded, as boxItem() leaves it, or there are no children to search.
// The DVD found is expanded as well, and nullptr means that the box has none.
DvdElement* ersteDvd(CLeftView* baum, const wxTreeItemId& box) {
  wxTreeItemIdValue c;
  for (wxTreeItemId k = baum->GetFirstChild(box, c); k.IsOk(); k = baum->GetNextChild(box, c))
    if (CMainFrame::getTyp(baum->getBaumElement(k)) == I_DVD) {
      baum->Expand(k);
      return static_cast<DvdElement*>(baum->getBaumElement(k)->pElement);
    }
  return nullptr;
}
}  // namespace

TEST_F(EditorTest, DvdEditorReadsTheDiscAndStoresTheFields) {
  std::string q = tmp() + "inhalt/";
  fs::create_directories(q + "VIDEO_TS");
  // In this mask a set bit excludes a region. 0xFE is binary 11111110, so only bit 0 is free and
  // region 1 remains. The editor keeps the opposite form, in which a set bit allows the region,
  // hence 0x01 further down.
  testhilfe::schreibeDatei(q + "VIDEO_TS/VIDEO_TS.IFO", testhilfe::ifoKopf(0xFE));
  testhilfe::schreibeDatei(q + "VIDEO_TS/VTS_01_1.VOB", std::string(70000, 'v'));
  // The image appears as sr0 in the test's device folder, which is the drive 'D' selected next;
  // the test below uses sr1 as drive 'E' in the same way.
  ASSERT_TRUE(testhilfe::erzeugeImage(q, tmp() + "dev/sr0", "FILM_2007"));
  CApplikation* app = dieApp();
  app->setLaufwerk('D');
  // The expected values come from the drive layer itself, so the test needs no fixed serial number
  // or size and checks that the editor passes them on unchanged.
  LaufwerkInfo erwartet{};
  ASSERT_GE(app->getLaufwerkInfo(&erwartet), 0);

  wxTreeItemId item = boxItem("4000000000001");
  DvdElement* dvd = ersteDvd(baum(), item);
  ASSERT_TRUE(dvd);
  dvd->RC = 0x40;  // region 7 only: shown, not changeable
  CDlgEditDvd dlg;
  dlg.setDaten(dvd, 3, frame);
  plat::DialogScript::expect<CDlgEditDvd>([&](CDlgEditDvd& d) {
    // The ids of the region boxes follow one another, so IDC_REGION_1 + 6 is region 7, matching
    // bit 6 of 0x40.
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgDvdInfo::IDC_REGION_1 + 6));
    EXPECT_FALSE(d.GetDlgItem(CDlgDvdInfo::IDC_REGION_1 + 6)->IsEnabled());
    d.SetDlgItemText(CDlgEditDvd::IDC_TITEL, "Teil 1");
    d.getFormat()->SetSelection(d.getFormat()->FindString(wxT("Format 3")));
    d.OnAuslesen();
    EXPECT_EQ(d.GetDlgItemText(CDlgEditDvd::IDC_BYTES_LOW), std::to_string(erwartet.lBytesLow));
    EXPECT_EQ(d.GetDlgItemText(CDlgEditDvd::IDC_SERIENNUMMER),
              std::to_string(erwartet.lSeriennummer));
    EXPECT_EQ(d.GetDlgItemText(CDlgEditDvd::IDC_JAHR), std::to_string(erwartet.nJahr));
    EXPECT_EQ(d.getRegionCode(), 0x01);  // 0xFE excludes every region but 1
    extrasWahl({"Extra 4", "Extra 2"});
    d.OnExtras();
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "dvdeditor.png"));
    d.OnOK();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  EXPECT_STREQ(dvd->cpText, "Teil 1");
  EXPECT_EQ(dvd->Formate_Id, 3);
  EXPECT_EQ(dvd->BytesLow, erwartet.lBytesLow);
  // The .VOB alone has 70000 bytes and the .IFO adds to it, so the size must lie above that. It
  // fits into the low 32 bits, which is why the high part is 0.
  EXPECT_GT(dvd->BytesLow, 70000u);
  EXPECT_EQ(dvd->BytesHigh, 0u);
  EXPECT_EQ(dvd->SN, erwartet.lSeriennummer);
  EXPECT_EQ(dvd->Jahr, erwartet.nJahr);
  // Reading the disc replaced the old 0x40, although the user could not have changed that box by
  // hand.
  EXPECT_EQ(dvd->RC, 0x01);
  EXPECT_EQ(zeilen<TabelleDVD_Extras>(dvd->id),
            (std::vector<std::pair<int32_t, int>>{{4, 1}, {2, 2}}));
  EXPECT_EQ(dvd->pExtras, nullptr);
}

TEST_F(EditorTest, DvdEditorNumbersDriveErrorsAndModeFour) {
  wxTreeItemId item = boxItem("4000000000002");
  DvdElement* dvd = ersteDvd(baum(), item);
  ASSERT_TRUE(dvd);
  // Distinct small values, so that a field which should have kept its value can be told from one
  // that was overwritten.
  dvd->Jahr = 1999;
  dvd->SN = 7;
  dvd->BytesLow = 5;
  dvd->BytesHigh = 6;
  // 4294967295 is the largest value of 32 bits and is accepted; one more is refused. Signs,
  // blanks, letters and an empty text are refused too, where the usual C conversions would let
  // several of them pass.
  EXPECT_EQ(CDlgEditDvd::leseZahl("4294967295"), 4294967295u);
  for (const char* falsch : {"4294967296", "12a", "", "-1", "+3", " 4"})
    EXPECT_FALSE(CDlgEditDvd::leseZahl(falsch).has_value()) << falsch;
  CApplikation* app = dieApp();
  // With no drive selected the first read has to stop with a message before it touches a disc.
  app->setLaufwerk(0);
  std::string q = tmp() + "daten/";
  fs::create_directories(q);
  testhilfe::schreibeDatei(q + "a.txt", "x");
  ASSERT_TRUE(testhilfe::erzeugeImage(q, tmp() + "dev/sr1", "DATEN", false));
  CDlgEditDvd dlg;
  dlg.setDaten(dvd, 3, frame);
  plat::DialogScript::expect<CDlgEditDvd>([&](CDlgEditDvd& d) {
    // Each read gets its own answer directly before it, since each one ends in a message.
    plat::MessageScript::answer(plat::IDOK);
    d.OnAuslesen();
    app->setLaufwerk('E');  // an ISO 9660 disc
    plat::MessageScript::answer(plat::IDOK);
    d.OnAuslesen();
    EXPECT_EQ(d.GetDlgItemText(CDlgEditDvd::IDC_SERIENNUMMER), "7");  // no field changed
    d.SetDlgItemText(CDlgEditDvd::IDC_JAHR, "");
    // empty number fields keep the stored values (a number that cannot be
    // stored is refused at OK: the real-input editor tests)
    d.SetDlgItemText(CDlgEditDvd::IDC_BYTES_LOW, "");
    d.SetDlgItemText(CDlgEditDvd::IDC_BYTES_HIGH, "4294967295");
    d.SetDlgItemText(CDlgEditDvd::IDC_SERIENNUMMER, "");
    // a right double-click opens the DVD's cover link
    plat::DialogScript::expect<CDlgCoverLink>([&](CDlgCoverLink& k) {
      EXPECT_EQ(k.getArt(), 2);
      EXPECT_EQ(k.getId(), dvd->id);
      k.OnCancel();
    });
    wxMouseEvent rechts(wxEVT_RIGHT_DCLICK);
    d.clientWindow()->GetEventHandler()->ProcessEvent(rechts);
    EXPECT_EQ(plat::DialogScript::pending(), 0u);
    d.OnOK();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  // The two messages are in the order of the two reads: first no drive, then the wrong file
  // system.
  ASSERT_EQ(plat::MessageScript::shown().size(), 2u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text,
            "Es wurde noch kein Standard DVD-Laufwerk ausgewählt.");
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Undefiniertes Laufwerk");
  EXPECT_EQ(plat::MessageScript::shown()[0].style, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_EQ(plat::MessageScript::shown()[1].caption, "Falsches Dateisystem");
  // Year, low bytes and serial number were emptied and keep 1999, 5 and 7. Only the high bytes had
  // a number typed in and changed from 6.
  EXPECT_EQ(dvd->Jahr, 1999);
  EXPECT_EQ(dvd->BytesLow, 5u);
  EXPECT_EQ(dvd->BytesHigh, 4294967295u);
  EXPECT_EQ(dvd->SN, 7u);
  // mode 4: the picker, then OK whatever it returned
  auto vorher = zeilen<TabelleDVD_Extras>(dvd->id);
  CDlgEditDvd vier;
  vier.setDaten(dvd, 4, frame);
  plat::DialogScript::expect<CDlgEditDvd>([](CDlgEditDvd& d) { EXPECT_TRUE(d.ended()); });
  extrasWahl({"Extra 1"}, false);
  EXPECT_EQ(vier.DoModal(), plat::IDOK);
  EXPECT_EQ(zeilen<TabelleDVD_Extras>(dvd->id), vorher);
}

TEST_F(EditorTest, MainWindowEditCommandsStoreTheRowsAndRenameTheItems) {
  wxTreeItemId item = boxItem("4000000000002");
  BoxElement* b = box(item);
  // Sends a menu command to the main window as a menu choice would. The editor runs modally inside
  // ProcessWindowEvent(), so its scripts have to be queued before this is called.
  auto befehl = [this](int id) {
    wxCommandEvent e(wxEVT_MENU, wxIdVon(id));
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
    uitest::warte();
  };
  plat::DialogScript::expect<CDlgEditBox>([](CDlgEditBox& d) {
    d.SetDlgItemText(CDlgEditBox::IDC_TITEL, "AAA Erste");
    d.OnOK();
  });
  befehl(ID_BOX_BEARBEITEN);
  EXPECT_EQ(plat::fromUi(baum()->GetItemText(item)), "AAA Erste");
  wxTreeItemIdValue c;
  // The same item id is still valid after the rename and the sort; it has only moved to the front
  // and stayed selected.
  EXPECT_EQ(baum()->GetFirstChild(baum()->GetRootItem(), c), item);  // sorted to the top
  EXPECT_EQ(baum()->GetSelection(), item);
  Datensatz12 gespeichert;
  gespeichert.id = b->id;
  // Reads the row back from the database, because b alone would show the new title even if it had
  // never been stored. The list returned is released below.
  ListenElement* r = datenbank.getTabelleBox()->select(b->id);
  ASSERT_TRUE(r);
  EXPECT_STREQ(static_cast<Datensatz12*>(r->pObjekt)->cpText, "AAA Erste");
  Tabelle::delListe(r);
  // a DVD's extras folder: mode 4, the picker at once
  DvdElement* dvd = ersteDvd(baum(), item);
  ASSERT_TRUE(dvd);
  wxTreeItemId dvdItem = CLeftView::zuId(dvd->hItem);
  // The extras folder is a child of the DVD's item, so the DVD is expanded before the search.
  baum()->Expand(dvdItem);
  uitest::warte();
  wxTreeItemId ordner;
  for (wxTreeItemId k = baum()->GetFirstChild(dvdItem, c); k.IsOk();
       k = baum()->GetNextChild(dvdItem, c))
    if (CMainFrame::getTyp(baum()->getBaumElement(k)) == -I_EXTRA) ordner = k;
  ASSERT_TRUE(ordner.IsOk());
  // What the command does depends on the selection: with the extras folder selected, "edit DVD"
  // goes straight to the picker.
  baum()->SelectItem(ordner);
  uitest::warte();
  plat::DialogScript::expect<CDlgEditDvd>([](CDlgEditDvd& d) { EXPECT_TRUE(d.ended()); });
  // Queued after the editor's script, because the editor takes its entry first and opens the
  // picker from inside.
  extrasWahl({"Extra 3"});
  befehl(ID_DVD_BEARBEITEN);
  EXPECT_EQ(zeilen<TabelleDVD_Extras>(dvd->id), (std::vector<std::pair<int32_t, int>>{{3, 1}}));
  ASSERT_TRUE(dvd->pExtras);  // loaded again
  EXPECT_EQ(dvd->pExtras->pObjekt1->id, 3);
}
