// The text, title and cover-link dialogs, and the main window's film-text
// commands with their check marks, driven through the dialog seam.
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/Charset.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "res/Ressourcen.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/CDlgText.h"
#include "ui/editors/CDlgTitel.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"

namespace {

// buttons are pressed by real clicks
const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

// Sets up the folders in which film texts and cover links are kept, but starts no window. Most
// tests build their dialog directly, hand it its data and let a registered handler act as the user
// during DoModal; a test that needs menus or options calls uitest::starte itself.
class TexteTest : public uitest::DateiFensterTest {
 protected:
  void SetUp() override {
    DateiFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    dieApp()->legeVerzeichnisseAn();
  }
  std::string bildDatei(const std::string& name) {
    const Ressource* r = findeRessource("JPG", 162);
    std::string pfad = tmp() + name;
    // Writes a picture from the built-in resources, so the dialogs get a file that really loads.
    // The length is passed along because picture data may contain zero bytes.
    testhilfe::schreibeDatei(pfad,
                             std::string(reinterpret_cast<const char*>(r->daten), r->groesse));
    return pfad;
  }
  // Builds a title list in the given order. The dialog receives it through setDaten, so a test
  // does not free it here.
  static TitelElement* titel(std::initializer_list<const char*> texte) {
    TitelElement* liste = nullptr;
    for (const char* t : texte) {
      auto* e = new TitelElement;
      e->nTyp = 3;
      // Cuts a text that is too long for cpTitel and ends it with a zero in any case.
      std::snprintf(e->cpTitel, sizeof e->cpTitel, "%s", t);
      // Takes the address of the head, because the first element becomes the head of the empty
      // list.
      datenbank.addTitelElement(e, &liste);
    }
    return liste;
  }
};

}  // namespace

TEST_F(TexteTest, TextDialogCutsTheTextAndKeepsItsLineEnds) {
  struct Fall {
    std::string ein, eingabe, erwartet;
    bool nurLesen;
  } faelle[] = {
      {"a\r\nb", "", "a\r\nb", true},             // read-only: as handed in
      {"", "eins\nzwei", "eins\r\nzwei", false},  // typed lines come back CR LF
      {"", "", "", false},
  };
  // 70,000 characters in lines (one line of that length takes the toolkit minutes)
  std::string lang, langCr;
  // 1000 lines of 70 characters with LF, or 71 with CR LF, so both forms are longer than the
  // limit.
  for (int i = 0; i < 1000; ++i) {
    lang += std::string(69, 'x') + "\n";
    langCr += std::string(69, 'x') + "\r\n";
  }
  // Fills the third row, which is left blank above because its texts are built first.
  faelle[2].eingabe = lang;
  faelle[2].erwartet = langCr.substr(0, 65536);
  for (const Fall& f : faelle) {
    CDlgText dlg;
    dlg.SetTexte("Film-Kommentar", f.ein);
    dlg.SetReadOnly(f.nurLesen);
    plat::DialogScript::expect<CDlgText>([&](CDlgText& d) {
      EXPECT_EQ(d.caption(), "Film-Kommentar");
      EXPECT_EQ(d.GetDlgItem(CDlgText::IDC_TEXT)->IsEnabled(), !f.nurLesen);
      // A disabled field is left alone, so the first row shows that the text passes through
      // unchanged.
      if (!f.nurLesen) d.SetDlgItemText(CDlgText::IDC_TEXT, f.eingabe);
      d.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(dlg.GetText(), f.erwartet);
  }
}

TEST_F(TexteTest, TextDialogLayoutAndMinimumSize) {
  // A window of 400 x 300 with two buttons of 75 x 25. The text takes the full width and 300 - 25
  // - 4 = 271 in height. The buttons are centred with 24 between them: 113 is free on the left,
  // and 400 - 212 - 75 = 113 on the right.
  CDlgText::Lage l = CDlgText::berechneLage(wxSize(400, 300), wxSize(75, 25), wxSize(75, 25));
  EXPECT_EQ(l.text, wxRect(0, 0, 400, 271));
  EXPECT_EQ(l.ok, wxRect(113, 272, 75, 25));
  EXPECT_EQ(l.abbrechen, wxRect(212, 272, 75, 25));
  EXPECT_EQ(l.abbrechen.x - l.ok.x, 99);
  CDlgText dlg;
  plat::DialogScript::expect<CDlgText>([](CDlgText& d) {
    EXPECT_EQ(d.window()->GetMinSize(), wxSize(305, 290));
    // Asks for less than the minimum; the window must not become narrower than 305.
    d.window()->SetSize(200, 200);
    uitest::warte();
    EXPECT_GE(d.window()->GetSize().x, 305);
    d.OnCancel();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
}

TEST_F(TexteTest, TextDialogSavesTheTextHandedIn) {
  std::string datei = tmp() + "ausgabe.txt";
  CDlgText dlg;
  dlg.SetTexte("Film-Inhalt", "Original\r\n");
  plat::DialogScript::expect<CDlgText>([&](CDlgText& d) {
    // Changes the field without OK. The save command must still write the text given to SetTexte,
    // as the file check below shows.
    d.SetDlgItemText(CDlgText::IDC_TEXT, "nicht bestätigt");
    // a new file: no question
    plat::FileChooserScript::answer(datei);
    EXPECT_TRUE(d.runCommand(wxIdVon(CDlgText::ID_SPEICHERN)));
    EXPECT_EQ(testhilfe::leseDatei(datei), "Original\r\n");
    EXPECT_EQ(plat::FileChooserScript::requests().back().initialPath,
              dieApp()->getProgrammPfad() + "Text.txt");
    // an existing one: No keeps it, Yes writes
    testhilfe::schreibeDatei(datei, "alt");
    plat::FileChooserScript::answer(datei);
    plat::MessageScript::answer(plat::IDNO);
    d.runCommand(wxIdVon(CDlgText::ID_SPEICHERN));
    EXPECT_EQ(testhilfe::leseDatei(datei), "alt");
    plat::FileChooserScript::answer(datei);
    plat::MessageScript::answer(plat::IDYES);
    d.runCommand(wxIdVon(CDlgText::ID_SPEICHERN));
    EXPECT_EQ(testhilfe::leseDatei(datei), "Original\r\n");
    // Three saves but two questions, as the first one created the file.
    ASSERT_EQ(plat::MessageScript::shown().size(), 2u);
    EXPECT_EQ(plat::MessageScript::shown()[0].text, "Die Datei existiert bereits.\nÜberschreiben?");
    EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Warnung");
    d.OnCancel();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
}

TEST_F(TexteTest, FilmTextCommandsWriteDeleteAndCheck) {
  // A single film is enough, as the texts are stored by film id.
  testhilfe::erzeugeSammlung({.boxen = 1, .dvds = 1, .filme = 1, .personen = 2, .funktionen = 1});
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CLeftView* baum = frame->getLeftView();
  wxTreeItemIdValue c;
  wxTreeItemId box = baum->GetFirstChild(baum->GetRootItem(), c);
  // on a box the commands do nothing (no dialog is expected)
  baum->SelectItem(box);
  uitest::warte();
  befehl(ID_INHALT);
  // Expanding loads the children, which are searched next.
  baum->Expand(box);
  wxTreeItemId dvd = baum->GetFirstChild(box, c);
  // Looks for tree type 3, a DVD, and below it for type 6, a film, since the first child need not
  // be of that type.
  while (dvd.IsOk() && CMainFrame::getTyp(baum->getBaumElement(dvd)) != 3)
    dvd = baum->GetNextChild(box, c);
  ASSERT_TRUE(dvd.IsOk());
  baum->Expand(dvd);
  wxTreeItemId film = baum->GetFirstChild(dvd, c);
  while (film.IsOk() && CMainFrame::getTyp(baum->getBaumElement(film)) != 6)
    film = baum->GetNextChild(dvd, c);
  ASSERT_TRUE(film.IsOk());
  baum->SelectItem(film);
  uitest::warte();
  // The cast fits because the loop above stopped at type 6. The film id names the text files
  // checked below.
  auto* fe = static_cast<FilmElement*>(baum->getBaumElement(film)->pElement);
  wxMenuBar* leiste = frame->GetMenuBar();
  // The check mark follows the text file, and a new film has none.
  EXPECT_FALSE(leiste->IsChecked(wxIdVon(ID_INHALT)));

  plat::DialogScript::expect<CDlgText>([](CDlgText& d) {
    EXPECT_EQ(d.caption(), "Film-Inhalt");
    EXPECT_EQ(d.GetDlgItemText(CDlgText::IDC_TEXT), "");
    d.SetDlgItemText(CDlgText::IDC_TEXT, "Ein Inhalt");
    d.OnOK();
  });
  befehl(ID_INHALT);
  EXPECT_EQ(dieApp()->getInhalt(fe->id), "Ein Inhalt");
  EXPECT_TRUE(leiste->IsChecked(wxIdVon(ID_INHALT)));
  EXPECT_FALSE(leiste->IsChecked(wxIdVon(ID_KOMMENTAR)));

  // cancel writes nothing; a comment gets its own file and check mark
  plat::DialogScript::expect<CDlgText>([](CDlgText& d) {
    d.SetDlgItemText(CDlgText::IDC_TEXT, "verworfen");
    d.OnCancel();
  });
  befehl(ID_INHALT);
  // The text written before must still be there after Cancel.
  EXPECT_EQ(dieApp()->getInhalt(fe->id), "Ein Inhalt");
  plat::DialogScript::expect<CDlgText>([](CDlgText& d) {
    EXPECT_EQ(d.caption(), "Film-Kommentar");
    d.SetDlgItemText(CDlgText::IDC_TEXT, "Gut");
    d.OnOK();
  });
  befehl(ID_KOMMENTAR);
  EXPECT_EQ(dieApp()->getKommentar(fe->id), "Gut");
  EXPECT_TRUE(leiste->IsChecked(wxIdVon(ID_KOMMENTAR)));

  // emptied: the file goes, and so does the check mark
  plat::DialogScript::expect<CDlgText>([](CDlgText& d) {
    EXPECT_EQ(d.GetDlgItemText(CDlgText::IDC_TEXT), "Ein Inhalt");
    d.SetDlgItemText(CDlgText::IDC_TEXT, "");
    d.OnOK();
  });
  befehl(ID_INHALT);
  // An empty text deletes the file of the contents alone; the comment and its mark stay.
  EXPECT_FALSE(dieApp()->existiertInhalt(fe->id));
  EXPECT_FALSE(leiste->IsChecked(wxIdVon(ID_INHALT)));
  EXPECT_TRUE(leiste->IsChecked(wxIdVon(ID_KOMMENTAR)));

  // A text file above the limit, or a FIFO in its place, is named with its
  // cause; no editor opens, so no empty text can be written over it.
  const std::string datei = dieApp()->getTextDatei(dieApp()->getInhaltPfad(), fe->id);
  // One byte above the limit, the smallest file that is refused for its size.
  const std::string gross(plat::kLimitText + 1, 'g');
  const struct {
    const char* name;
    bool fifo;
    const char* ursache;
  } faelle[] = {{"zu gross", false, "Die Datei ist zu groß (mehr als 4 MiB)."},
                {"FIFO", true, "Der Pfad bezeichnet keine gewöhnliche Datei."}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Clears the path for the next case; mkfifo would fail on an existing file.
    plat::deleteFile(datei);
    if (f.fifo)
      ASSERT_EQ(::mkfifo(datei.c_str(), 0600), 0);
    else
      testhilfe::schreibeDatei(datei, gross);
    // Drops the messages of earlier steps, so exactly one must be there afterwards.
    plat::MessageScript::shown().clear();
    plat::MessageScript::answer(plat::IDOK);
    // "&Objekte", "&Film", "Inh&alt..."
    testhilfe::menueImSkript(frame, {"o", "f", "a"},
                             [] { return !plat::MessageScript::shown().empty(); });
    ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
    EXPECT_EQ(plat::MessageScript::shown()[0].text,
              "Die Datei \"" + plat::textFromPath(datei) + "\" kann nicht gelesen werden.\n" +
                  f.ursache);
    EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Film-Inhalt");
    // The FIFO is left out, because reading it would wait for a writer.
    if (!f.fifo) EXPECT_EQ(testhilfe::leseDatei(datei), gross) << "the file stays as it was";
  }
  plat::deleteFile(datei);
}

TEST_F(TexteTest, TitleDialogAddsMovesAndHandsTheListOver) {
  CDlgTitel dlg;
  dlg.setDaten(nullptr, "Original", titel({"Eins", "Zwei"}));
  plat::DialogScript::expect<CDlgTitel>([](CDlgTitel& d) {
    CBerichtsListe* l = d.getListe();
    EXPECT_EQ(d.GetDlgItemText(CDlgTitel::IDC_ORIGINAL), "Original");
    ASSERT_EQ(l->GetItemCount(), 2);
    d.OnEntfernen();  // nothing selected yet: nothing happens
    EXPECT_EQ(l->GetItemCount(), 2);
    // Blanks around a title are cut off, so "Drei" is listed. The field with blanks alone gives an
    // entry with an empty title.
    d.SetDlgItemText(CDlgTitel::IDC_ALTERNATIV, "  Drei  ");
    d.OnHinzufuegen();
    d.SetDlgItemText(CDlgTitel::IDC_ALTERNATIV, "   ");
    d.OnHinzufuegen();
    // A title that is already in the list is taken a second time.
    d.SetDlgItemText(CDlgTitel::IDC_ALTERNATIV, "Eins");
    d.OnHinzufuegen();
    EXPECT_EQ(d.GetDlgItemText(CDlgTitel::IDC_ALTERNATIV), "");
    // Two titles handed in and three added, counting the empty one and the repeated one.
    ASSERT_EQ(l->GetItemCount(), 5);
    EXPECT_EQ(l->getText(2, 0), "Drei");
    EXPECT_EQ(l->getText(3, 0), "");
    // a double click moves the row into the field
    l->waehle(1);
    d.OnDoppelKlick();
    EXPECT_EQ(d.GetDlgItemText(CDlgTitel::IDC_ALTERNATIV), "Zwei");
    d.OnHinzufuegen();
    l->waehle(0);
    // A single click copies the title to the field and leaves the row where it is.
    d.OnKlick();
    EXPECT_EQ(d.GetDlgItemText(CDlgTitel::IDC_ALTERNATIV), "Eins");
    // Unlike the alternative titles, the original title keeps its blanks.
    d.SetDlgItemText(CDlgTitel::IDC_ORIGINAL, " Neu ");
    d.OnOK();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IDOK);
  std::string original;
  TitelElement* liste = nullptr;
  // Hands the list over to the caller, who has to free it with FreeTitelListe.
  dlg.getDaten(original, &liste);
  EXPECT_EQ(original, " Neu ");
  std::vector<std::string> texte;
  for (TitelElement* t = liste; t; t = t->pNext) {
    EXPECT_EQ(t->nTyp, 3);
    texte.push_back(t->cpTitel);
  }
  // "Zwei" stands last because it was taken out and added again; "Eins" from the single click was
  // not added.
  EXPECT_EQ(texte, (std::vector<std::string>{"Eins", "Drei", "", "Eins", "Zwei"}));
  FreeTitelListe(liste);
}

TEST_F(TexteTest, TitleDialogReturnOnAnEmptyFieldFollowsTheOption) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  for (bool option : {false, true}) {
    // The option belongs to the main window, so this test needs a frame and passes it to the
    // dialog.
    frame->getOptionen()->flag[OPT_LEER_EINGABE_OK] = option;
    CDlgTitel dlg;
    dlg.setDaten(frame, "", nullptr);
    plat::DialogScript::expect<CDlgTitel>([&](CDlgTitel& d) {
      // The field is empty, as after Return without a text. With the option on this ends the
      // dialog as OK; with it off nothing is added and the dialog stays open.
      d.OnHinzufuegen();
      EXPECT_EQ(d.ended(), option);
      EXPECT_EQ(d.getListe()->GetItemCount(), 0);
      // Without the option, the handler has to close the dialog itself.
      if (!d.ended()) d.OnCancel();
    });
    EXPECT_EQ(dlg.DoModal(), option ? plat::IDOK : plat::IDCANCEL);
  }
}

TEST_F(TexteTest, CoverLinkChoosesRemovesAndWritesOnlyOnOk) {
  CApplikation* app = dieApp();
  // The name contains a blank, which must survive writing and reading the link.
  std::string bild = bildDatei("mein cover.jpg");
  std::string link;
  // no link file: the placeholder; OK without a choice leaves no file
  {
    CDlgCoverLink dlg;
    // Kind 2 and id 7 name the link file that leseOcl reads below.
    dlg.setDaten(nullptr, 2, 7);
    plat::DialogScript::expect<CDlgCoverLink>([](CDlgCoverLink& d) {
      EXPECT_EQ(d.caption(), "Cover-Link wählen...");
      EXPECT_FALSE(d.istBildGeladen());
      d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_FALSE(app->leseOcl(2, 7, link));
  }
  // a chosen file becomes the link; a missing one changes nothing; cancel writes nothing
  {
    CDlgCoverLink dlg;
    dlg.setDaten(nullptr, 2, 7);
    plat::DialogScript::expect<CDlgCoverLink>([&](CDlgCoverLink& d) {
      // This file does not exist, so the choice must leave the link empty.
      plat::FileChooserScript::answer(tmp() + "fehlt.jpg");
      d.OnAuswahl();
      EXPECT_EQ(d.getLink(), "");
      plat::FileChooserScript::answer(bild);
      d.OnAuswahl();
      EXPECT_EQ(d.getLink(), bild);
      EXPECT_TRUE(d.istBildGeladen());
      d.OnCancel();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
    // The choice was held in the dialog alone; Cancel drops it.
    EXPECT_FALSE(app->leseOcl(2, 7, link));
    const plat::FileRequest& r = plat::FileChooserScript::requests().back();
    EXPECT_EQ(r.title, "Bitte die Grafikdatei für das Cover auswählen");
    EXPECT_EQ(r.filter, "* Datei (*.*)|*.*||");
    std::string letzter;
    // The folder of the chosen picture is remembered even though the dialog was cancelled, and the
    // next chooser starts there.
    ASSERT_TRUE(app->getLastPicPath(letzter));
    EXPECT_EQ(letzter, tmp());
  }
  {
    CDlgCoverLink dlg;
    dlg.setDaten(nullptr, 3, 7);
    plat::DialogScript::expect<CDlgCoverLink>([&](CDlgCoverLink& d) {
      // The requests add up over the dialogs: two came from the block before and none from opening
      // this dialog.
      EXPECT_EQ(plat::FileChooserScript::requests().size(), 2u);
      plat::FileChooserScript::answer(bild);
      d.OnAuswahl();
      EXPECT_EQ(plat::FileChooserScript::requests().back().folder, tmp());
      d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    ASSERT_TRUE(app->leseOcl(3, 7, link));
    EXPECT_EQ(link, bild);
  }
  // opening shows the linked picture; removing and cancelling keeps the file
  for (bool ok : {false, true}) {
    CDlgCoverLink dlg;
    dlg.setDaten(nullptr, 3, 7);
    plat::DialogScript::expect<CDlgCoverLink>([&](CDlgCoverLink& d) {
      EXPECT_TRUE(d.istBildGeladen());
      EXPECT_EQ(d.getLink(), bild);
      // Clears the picture in the dialog at once, while the file stays until OK.
      d.OnEntfernen();
      EXPECT_FALSE(d.istBildGeladen());
      if (ok)
        d.OnOK();
      else
        d.OnCancel();
    });
    dlg.DoModal();
    // The link can be read after Cancel and is gone after OK.
    EXPECT_EQ(app->leseOcl(3, 7, link) != 0, !ok);
  }
}

// A link file that is there but cannot be read is no empty link: the dialog
// names it with the cause, offers no change, and its OK neither deletes nor
// overwrites it.
TEST_F(TexteTest, CoverLinkLeavesALinkFileItCouldNotRead) {
  CApplikation* app = dieApp();
  const std::string datei = app->getOclPfad() + "2_11.dat";
  // Begins with the path of a real picture, so a read that stopped at the limit would still find a
  // usable link. The filler alone is as long as the limit, so the whole file lies above it.
  const std::string gross = bildDatei("gross.jpg") + "\r\n" + std::string(plat::kLimitList, 'g');
  struct Fall {
    const char* name;
    // Puts the obstacle of the case in the place of the link file.
    std::function<void()> lege;
    std::string ursache;
  } faelle[] = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(datei.c_str(), 0644), 0); },
       "Der Pfad bezeichnet keine gewöhnliche Datei."},
      {"Schleife", [&] { std::filesystem::create_symlink(datei, datei); },
       "Zu viele Ebenen symbolischer Verknüpfungen."},
      {"Ordner", [&] { std::filesystem::create_directory(datei); },
       "Der Pfad bezeichnet einen Ordner."},
      {"zu groß", [&] { testhilfe::schreibeDatei(datei, gross); },
       "Die Datei ist zu groß (mehr als 4 MiB)."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Removes whatever the case before left there, be it a FIFO, a link, a folder or a file.
    std::filesystem::remove_all(datei);
    f.lege();
    // symlink_status looks at the link itself; following it would end in an error for the loop.
    const auto art = std::filesystem::symlink_status(datei).type();
    plat::MessageScript::shown().clear();
    // The message appears as the dialog opens, so its answer must be ready before DoModal.
    plat::MessageScript::answer(plat::IDOK);
    CDlgCoverLink dlg;
    dlg.setDaten(nullptr, 2, 11);
    plat::DialogScript::expect<CDlgCoverLink>([&](CDlgCoverLink& d) {
      EXPECT_FALSE(d.istBildGeladen());
      EXPECT_EQ(d.getLink(), "");
      // no change is offered, so "Entfernen" cannot be pressed
      EXPECT_FALSE(d.GetDlgItem(CDlgCoverLink::IDC_AUSWAHL)->IsEnabled());
      EXPECT_FALSE(d.GetDlgItem(CDlgCoverLink::IDC_ENTFERNEN)->IsEnabled());
      // Clicks the real button and goes on once the dialog has ended.
      testhilfe::klickeImSkript(d.window(), "OK", [&d] { return d.ended(); });
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    // OK must leave the obstacle in place: the same type of entry is there as before.
    EXPECT_EQ(std::filesystem::symlink_status(datei).type(), art);
    // Compares inside EXPECT_TRUE, so a failure does not print the contents of more than 4 MiB.
    if (art == std::filesystem::file_type::regular) EXPECT_TRUE(testhilfe::leseDatei(datei) == gross);
    ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
    const plat::ShownMessage& m = plat::MessageScript::shown()[0];
    EXPECT_EQ(m.text, "Die Datei \"" + datei + "\" kann nicht gelesen werden.\n" + f.ursache +
                          "\nDer Cover-Link bleibt unverändert.");
    EXPECT_EQ(m.caption, "Cover-Link");
    EXPECT_EQ(m.style, plat::MB_OK | plat::MB_ICONWARNING);
  }
  std::filesystem::remove_all(datei);
}

TEST_F(TexteTest, CoverLinkRefusesAPathItCouldNotReadBack) {
  // Folder and file name each stay within the usual 255 bytes for a name, but together they come
  // to 200 + 1 + 74 = 275 characters, plus the temporary folder in front.
  std::string ordner = tmp() + std::string(200, 'o') + "/";
  plat::makeFolder(ordner);
  std::string lang = ordner + std::string(70, 'b') + ".jpg";
  // The file must exist, so that the choice is refused for its length and not because it is
  // missing.
  testhilfe::schreibeDatei(lang, "x");
  CDlgCoverLink dlg;
  dlg.setDaten(nullptr, 2, 9);
  plat::DialogScript::expect<CDlgCoverLink>([&](CDlgCoverLink& d) {
    plat::FileChooserScript::answer(lang);
    plat::MessageScript::answer(plat::IDOK);
    d.OnAuswahl();
    // The refused path does not enter the dialog, so the OK that follows has no link to write.
    EXPECT_EQ(d.getLink(), "");
    d.OnOK();
  });
  dlg.DoModal();
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  EXPECT_NE(plat::MessageScript::shown()[0].text.find("zu lang"), std::string::npos);
  std::string link;
  EXPECT_FALSE(dieApp()->leseOcl(2, 9, link));
}
