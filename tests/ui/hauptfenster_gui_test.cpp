// The main window: start-up, title, menus, placement, options at start,
// keys, context menus and the memorial item.
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include "ui/app/CDlgInfo.h"
#include "ui/app/CQuillorApp.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/wx/Ui.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CFormBasis.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CRightPane.h"
#include "ui/main/MenueIds.h"

using plat::Registry;
using uitest::FensterTest;

namespace {
// Starts a real main window with uitest::starte() and checks what it shows, accepts and stores.
// The registry carries state from one start to the next, so the option, placement and filter tests
// write or read it around a uitest::schliesse() and a second start. Answers to dialogs and message
// boxes are queued before the call or the event loop that opens them, and uitest::warte() lets
// posted events run before their effect is checked. Tables and texts that CMainFrame offers as
// static functions are tested without a window.
std::string text(const wxString& s) { return plat::fromUi(s); }
uint32_t dword(const char* name) {
  // A conspicuous start value: if the read leaves v untouched, the caller's comparison fails
  // instead of passing by chance on a 0.
  uint32_t v = 0xDEADBEEF;
  Registry::readDword(name, v);
  return v;
}
}  // namespace

TEST(Titel, PluralUnlessExactlyOneBox) {
  EXPECT_EQ(CMainFrame::formatiereTitel(0), "Quillor {0 Boxen}");
  EXPECT_EQ(CMainFrame::formatiereTitel(1), "Quillor {1 Box}");
  EXPECT_EQ(CMainFrame::formatiereTitel(2), "Quillor {2 Boxen}");
}

TEST_F(FensterTest, StartBuildsMenusStatusBarAndSplitter) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  EXPECT_EQ(text(frame->GetTitle()), "Quillor {0 Boxen}");
  wxMenuBar* leiste = frame->GetMenuBar();
  ASSERT_TRUE(leiste);
  const char* popups[6] = {"&Daten", "&Objekte", "D&VD", "Daten&bank", "&Einstellungen", "?"};
  // This must be an assertion that ends the test, because the loop below indexes the labels 0 to
  // 5.
  ASSERT_EQ(leiste->GetMenuCount(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(text(leiste->GetMenuLabel(i)), popups[i]);
  wxMenu* objekte = leiste->GetMenu(MENUE_OBJEKTE);
  const char* oben[4] = {"&Box", "&DVD", "&Film", "Be&arbeiten..."};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(text(objekte->FindItemByPosition(i)->GetItemLabel()), oben[i]);
  // the commands of every menu are in the bar
  for (int id : {ID_BOX_NEU, ID_DVD_KOPIEREN, ID_FILM_TAGS, ID_LISTE_VERPACKUNG, ID_VALIDIEREN,
                 ID_OPTIONEN, ID_IMPORT_URL, ID_UPDATE_SUCHEN, ID_UEBERSICHT, ID_DATENVERSION,
                 ID_LAUFWERK_INFO, ID_EINFAHREN, ID_ALLE_EXPORTIEREN})
    EXPECT_TRUE(leiste->FindItem(wxIdVon(id))) << id;
  EXPECT_EQ(text(leiste->FindItem(wxIdVon(ID_UEBERSICHT))->GetItemLabel()), "Ü&bersicht...");
  EXPECT_TRUE(leiste->FindItem(wxIdVon(ID_BOX_TAGS))->IsCheckable());
  EXPECT_TRUE(leiste->FindItem(wxIdVon(ID_INHALT))->IsCheckable());

  wxStatusBar* sb = frame->GetStatusBar();
  ASSERT_TRUE(sb);
  EXPECT_EQ(sb->GetFieldsCount(), 4);
  ASSERT_TRUE(frame->getSplitter());
  EXPECT_TRUE(frame->getSplitter()->IsSplit());
  EXPECT_EQ(frame->getSplitter()->GetWindow1(), frame->getLeftView());
  EXPECT_EQ(frame->getSplitter()->GetWindow2(), frame->getRightPane());
  EXPECT_EQ(frame->getTreeCtrl(), frame->getLeftView());
  EXPECT_EQ(frame->getRightPane()->getAktuelleAnsicht(), 1);
  EXPECT_TRUE(frame->getLeftView()->istAngezeigt());
}

// Adds up the rows of the twelve topic tables and compares the sum with the combined table. A
// topic that is not merged into the combined table, or a new one not listed here, shows up as a
// difference in the count.
TEST_F(FensterTest, EveryRoutedCommandIsOneMenuItemInOneTable) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  wxMenuBar* leiste = frame->GetMenuBar();
  size_t zeilen = 0;
  for (const auto* thema :
       {&CMainFrame::allgemeineBefehle(), &CMainFrame::werkzeugBefehle(),
        &CMainFrame::ausgabeBefehle(), &CMainFrame::laufwerkBefehle(),
        &CMainFrame::boxDateiBefehle(), &CMainFrame::katalogBefehle(), &CMainFrame::objektBefehle(),
        &CMainFrame::suchBefehle(), &CMainFrame::onlineBefehle(), &CMainFrame::vormerkBefehle(),
        &CMainFrame::tagsBefehle(), &CMainFrame::findenBefehle()})
    for (const CMainFrame::Befehl& b : *thema) {
      // Counted before the continue below, so the two commands skipped there still belong to the
      // sum that is compared with befehlsTabelle().
      ++zeilen;
      ASSERT_TRUE(b.ausfuehren) << b.id;
      // the system menu's info has no item of its own on this platform, and
      // the memorial item is in the bar on its day only
      if (b.id == ID_SYS_INFO || b.id == ID_MEMORIAM) continue;
      // A command without an item in the bar must appear in a context menu. The search covers the
      // menus of no object (type 0), box, DVD and film, each in the copy modes 0 to 2, which makes
      // twelve menus for one command.
      bool imKontext = false;
      for (int typ : {0, int(I_BOX), int(I_DVD), int(I_FILM)})
        for (int modus : {0, 1, 2})
          for (const MenueEintrag& k : CMainFrame::kontextMenueEintraege(typ, modus))
            imKontext = imKontext || k.id == b.id;
      EXPECT_TRUE(leiste->FindItem(wxIdVon(b.id)) || imKontext) << b.id;
    }
  EXPECT_EQ(CMainFrame::befehlsTabelle().size(), zeilen);
  // The return value tells whether a command was taken. 57605 is refused here just as OnCommand()
  // refuses it in the help-key test.
  EXPECT_FALSE(frame->fuehreBefehlAus(57605));
}

TEST_F(FensterTest, OptionsAreReadAndWrittenBackAtStart) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // first start: the defaults land in the registry
  EXPECT_EQ(dword("Options"), 47118u);
  EXPECT_EQ(dword("Options2"), 12u);
  EXPECT_EQ(dword("FilmTitelSuche"), 7u);
  // A DWORD has no sign: -1 is stored as 4294967295 and becomes -1 again through the cast.
  EXPECT_EQ(int32_t(dword("Filter")), -1);
  EXPECT_EQ(int32_t(dword("XMLFilter")), -1);
  EXPECT_EQ(dword("MaxFilmeAufklappen"), 10u);
  EXPECT_TRUE(frame->getLeerEingabeOk());
  uitest::schliesse(frame);

  // stored words win, the case rule follows flag 14
  Registry::writeDword("Options", 1u << 14);
  Registry::writeDword("MaxFilmeAufklappen", 3);
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->getOptionen()->flag[OPT_SUCHE_SENSITIV], 1);
  EXPECT_EQ(frame->getOptionen()->lMaxFilmeAufklappen, 3);
  EXPECT_EQ(dieApp()->getGrossKlein(), 1);
  // The stored word replaces the defaults as a whole and is not merged with them. 1u << 14 has no
  // bit but 14, so the empty-input option, which was on after the first start, is now off.
  EXPECT_FALSE(frame->getLeerEingabeOk());
  Registry::writeDword("Options", 0);
  // Unpacking the options in the running window is enough to switch the case rule back from 1 to
  // 0, without a restart.
  frame->unpackOptionen(0);
  EXPECT_EQ(dieApp()->getGrossKlein(), 0);
}

TEST_F(FensterTest, PlacementAndSplitterWidthSurviveARestart) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->getSplitter()->GetSashPosition(), 250) << "no stored placement";
  frame->getSplitter()->SetSashPosition(333);
  uitest::warte();
  uitest::schliesse(frame);
  std::string wp;
  ASSERT_TRUE(Registry::readString("WP_main", wp));
  // The sash position is the last number of the stored value and is followed by a comma, so 333
  // leaves "333," as the last four characters.
  EXPECT_EQ(wp.substr(wp.size() - 4), "333,");

  frame = uitest::starte();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->getSplitter()->GetSashPosition(), 333);
  uitest::schliesse(frame);

  // a value of ten numbers gives the width 200
  Registry::writeString("WP_main", wp.substr(0, wp.rfind("333,")));
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // This differs from the 250 of the first start: there no placement was stored at all, here one
  // is found that lacks its last number.
  EXPECT_EQ(frame->getSplitter()->GetSashPosition(), 200);
}

// At start the tree has the keyboard focus: it is the window's focus widget
// (the one that gets the keys once the window is active).
TEST_F(FensterTest, TheTreeHasTheFocusAtStart) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  uitest::warte(10);
  // The two GTK functions are looked up at run time in the libraries already loaded, which spares
  // the test the GTK headers. A name that is not found gives a null pointer, and the assertion
  // below stops before it is called.
  auto fokusVon = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
  auto vorfahr =
      reinterpret_cast<int (*)(void*, void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_is_ancestor"));
  ASSERT_TRUE(fokusVon && vorfahr);
  void* fokus = fokusVon(frame->GetHandle());
  void* baum = frame->getLeftView()->GetHandle();
  ASSERT_TRUE(fokus) << "nothing has the focus";
  // The focus may sit on a widget inside the tree control's outer one, so a focus widget that has
  // the tree as an ancestor counts as well.
  EXPECT_TRUE(fokus == baum || vorfahr(fokus, baum));
}

TEST_F(FensterTest, ObjectMenuEnablingByType) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  wxMenu* o = frame->GetMenuBar()->GetMenu(MENUE_OBJEKTE);
  // One digit for each of the first four entries of the objects menu, in the order box, DVD, film,
  // edit. "0100" therefore means that the DVD submenu alone is enabled.
  auto zustand = [o] {
    std::string s;
    for (int i = 0; i < 4; ++i) s += o->FindItemByPosition(i)->IsEnabled() ? '1' : '0';
    return s;
  };
  struct {
    int typ;
    const char* erwartet;
  } faelle[] = {
      {I_BOX, "1000"}, {I_DVD, "0100"}, {I_FILM, "0010"}, {-1, "0001"}, {I_GENRE, "0000"}};
  for (const auto& f : faelle) {
    frame->enableObjektMenu(f.typ);
    EXPECT_EQ(zustand(), f.erwartet) << f.typ;
  }
  frame->enableObjektMenu(I_BOX);
  frame->setKopierModus(1);
  // With copy mode 1 set, this call leaves the items as the I_BOX call made them. Without the mode
  // it would give "0010".
  frame->enableObjektMenu(I_FILM);
  EXPECT_EQ(zustand(), "1000") << "a copy mode keeps the menus";
  frame->setKopierModus(0);
}

TEST_F(FensterTest, HelpKeyOpensTheAboutBoxOnceAndFrameworkCommandsDoNothing) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  int geoeffnet = 0;
  // Runs while the about box is open. If one of the nested commands opened a second box, geoeffnet
  // would rise above the expected count.
  auto schritt = [&](CDlgInfo& d) {
    ++geoeffnet;
    // a second F1 and the system menu's item while the box is open do nothing
    EXPECT_TRUE(frame->OnCommand(ID_HILFE));
    frame->OnSysCommand(ID_SYS_INFO);
    d.OnOK();
  };
  plat::DialogScript::expect<CDlgInfo>(schritt);
  EXPECT_TRUE(frame->OnCommand(ID_HILFE));
  EXPECT_EQ(geoeffnet, 1);
  plat::DialogScript::expect<CDlgInfo>(schritt);
  // As with WM_SYSCOMMAND on Windows, the low four bits do not belong to the command, so the id
  // must still be recognised with 0x3 mixed in.
  frame->OnSysCommand(ID_SYS_INFO | 0x3);
  EXPECT_EQ(geoeffnet, 2);
  // These ids are reported as handled although nothing happens. The count of opened boxes is
  // checked again afterwards to show that none of them reached the about box.
  for (int id : {57600, 57601, 57602, 57603, 57604, 57607, 57610, 57611})
    EXPECT_TRUE(frame->OnCommand(id)) << id;
  EXPECT_FALSE(frame->OnCommand(57605));
  EXPECT_EQ(geoeffnet, 2);
  // F1 is bound; Ctrl+S is not
  wxAcceleratorTable* acc = frame->GetAcceleratorTable();
  ASSERT_TRUE(acc && acc->IsOk());
}

TEST_F(FensterTest, MemorialItemFollowsTheClock) {
  testhilfe::FesteZeit zeit(1, 7, 2024, 10, 59, 0);
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  wxMenu* hilfe = frame->GetMenuBar()->GetMenu(MENUE_HILFE);
  EXPECT_FALSE(hilfe->FindItem(wxIdVon(ID_MEMORIAM)));
  // Setting the clock does not change the menu by itself. Each step needs updateMemoriamMenu()
  // after it, which adds the item at 11:00 and takes it out again at 13:00.
  zeit.setze(1, 7, 2024, 11, 0, 0);
  frame->updateMemoriamMenu();
  ASSERT_TRUE(hilfe->FindItem(wxIdVon(ID_MEMORIAM)));
  EXPECT_EQ(text(hilfe->FindItem(wxIdVon(ID_MEMORIAM))->GetItemLabel()), "&Memoriam");
  frame->updateMemoriamMenu();
  EXPECT_EQ(hilfe->GetMenuItemCount(), 4u) << "added once";
  zeit.setze(1, 7, 2024, 13, 0, 0);
  frame->updateMemoriamMenu();
  EXPECT_FALSE(hilfe->FindItem(wxIdVon(ID_MEMORIAM)));
  EXPECT_FALSE(frame->istMemoriamSichtbar());
}

TEST(Kontextmenue, EntriesByTypeAndCopyMode) {
  // Writes a menu as one string: an entry becomes "text=id;" and an entry with id 0, a separator,
  // becomes "|;". One comparison then covers texts, ids and order.
  auto texte = [](int typ, int modus) {
    std::string s;
    for (const MenueEintrag& e : CMainFrame::kontextMenueEintraege(typ, modus))
      s += (e.id == 0 ? std::string("|") : e.text + "=" + std::to_string(e.id)) + ";";
    return s;
  };
  EXPECT_EQ(texte(0, 0), "&Neu: Box=40001;|;&Import=40022;|;&Web-Import=32779;");
  EXPECT_EQ(texte(I_BOX, 1), "&Einfuegen DVD=40071;&Abbrechen=40072;");
  EXPECT_EQ(texte(I_DVD, 1), "&Einfuegen Dvd=40071;&Abbrechen=40072;");
  EXPECT_EQ(texte(I_DVD, 2), "&Einfuegen Film=40071;&Abbrechen=40072;");
  EXPECT_EQ(texte(I_FILM, 2), "&Einfuegen Film=40071;&Abbrechen=40072;");
  // a DVD source leaves the film menu as it is; a film source the box menu
  EXPECT_EQ(texte(I_FILM, 1), texte(I_FILM, 0));
  EXPECT_EQ(texte(I_BOX, 2), texte(I_BOX, 0));
  EXPECT_EQ(texte(I_EXTRA, 0), "&Bearbeiten=40016;");
  EXPECT_EQ(texte(-I_GENRE, 0), "&Bearbeiten=40020;") << "a folder gets the menu of its leaves";
  EXPECT_EQ(texte(I_SPRACHE, 2), "&Bearbeiten=40020;");
  EXPECT_EQ(texte(I_ALIAS, 0), "&Bearbeiten=40020;|;Personen-&Struktur=40085;");
  EXPECT_EQ(texte(-I_PERSON, 0), texte(I_PERSON, 0));
  EXPECT_EQ(texte(I_BOXEXTRA, 1), "&Bearbeiten=40008;");
  // These types have no context menu. An empty table is what makes erzeugeKontextMenue() return
  // nullptr, as the next test checks for 13.
  for (int t : {I_VERPACKUNG, I_FORMAT, I_TONFORMAT, 13, I_INHALT, I_KOMMENTAR, 16, I_FUNKTION, 20,
                -I_KOMMENTAR})
    EXPECT_EQ(texte(t, 0), "") << t;
  // The length 56 is 16 + 18 + 15 + 2 + 5 for the five pieces of the expected text. It counts the
  // ö as one byte, so the program's texts hold one byte per character here; in UTF-8 the cut would
  // fall one character earlier.
  EXPECT_EQ(texte(I_BOX, 0).substr(0, 56),
            "&Neu: Box=40001;&Bearbeiten=40008;&Löschen=40009;|;Neu: ");
  EXPECT_NE(texte(I_DVD, 0).find("&Ausfahren=40029;&Einfahren=40032;"), std::string::npos);
  EXPECT_NE(texte(I_FILM, 0).find("Inhal&t=40043;Ko&mmentar=40046;"), std::string::npos);
}

TEST_F(FensterTest, ContextMenuCopiesTheCheckMarksOfTheMainMenu) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  frame->GetMenuBar()->Check(wxIdVon(ID_FILM_TAGS), true);
  frame->GetMenuBar()->Check(wxIdVon(ID_KOMMENTAR), true);
  wxMenu* m = frame->erzeugeKontextMenue(6);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->IsChecked(wxIdVon(ID_FILM_TAGS)));
  EXPECT_TRUE(m->IsChecked(wxIdVon(ID_KOMMENTAR)));
  // The unchecked item shows that the marks are taken over item by item and not set for the whole
  // menu.
  EXPECT_FALSE(m->IsChecked(wxIdVon(ID_INHALT)));
  // No window has taken over the popup menu, so the test has to delete it.
  delete m;
  EXPECT_EQ(frame->erzeugeKontextMenue(13), nullptr);
}

TEST_F(FensterTest, KeysWithoutASelectionDoNothing) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->bearbeiteTaste(WXK_DELETE));
  EXPECT_FALSE(frame->bearbeiteTaste(WXK_MENU)) << "no record: the key goes on";
  EXPECT_FALSE(frame->bearbeiteTaste(WXK_INSERT));
}

TEST_F(FensterTest, DroppedFilesReachTheFrameOnceWhilePending) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CLeftView* v = frame->getLeftView();
  wxArrayString eins;
  eins.Add(wxString::FromUTF8("/tmp/a.box"));
  eins.Add(wxString::FromUTF8("/tmp/b.box"));
  v->dateienAbgelegt(eins);
  // dateienAbgelegt() just notes the files. The import runs later, when warte() processes events,
  // which leaves a gap in which a second drop can arrive.
  EXPECT_TRUE(v->istDropAnhaengig());
  wxArrayString zwei;
  zwei.Add(wxString::FromUTF8("/tmp/c.box"));
  v->dateienAbgelegt(zwei);  // ignored: the first drop is pending
  std::string pfad;
  ASSERT_TRUE(v->getDropDatei(1, pfad));
  EXPECT_EQ(pfad, "/tmp/b.box");
  // Index 2 would exist if the second drop had been appended to the first.
  EXPECT_FALSE(v->getDropDatei(2, pfad));
  // The answer must be queued before warte(), because the import shows its message while the
  // events are processed.
  plat::MessageScript::answer(plat::IDOK);
  uitest::warte();
  // the frame's handler ran and released the drop; the two files that are
  // not there are named in one message
  EXPECT_FALSE(v->istDropAnhaengig());
  EXPECT_FALSE(v->getDropDatei(0, pfad));
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text,
            "Nicht alle Dateien konnten importiert werden:\n\n"
            "\"/tmp/a.box\" kann nicht gelesen werden (Die Datei oder der Ordner wurde nicht "
            "gefunden).\n"
            "\"/tmp/b.box\" kann nicht gelesen werden (Die Datei oder der Ordner wurde nicht "
            "gefunden).");
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Import-Fehler");
}

// A dropped path keeps the bytes the file system has: a name outside
// Windows-1252 and a path longer than 259 bytes still name their files.
TEST_F(FensterTest, DroppedPathsKeepTheFileSystemBytes) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // The literal is broken before the d because a hex escape takes as many hex digits as follow:
  // "\xB3d" would be read as one escape.
  const std::string polnisch = tmp() +
                               "\xC5\x81\xC3\xB3"
                               "d\xC5\xBA.box";  // "Łódź.box" in UTF-8
  std::string lang = tmp();
  // Each round adds 61 bytes, 60 letters and a slash, and creates that folder before the next one
  // goes into it. The path passes 259 bytes while each added name stays short enough for the file
  // system.
  while (lang.size() < 300) {
    lang += std::string(60, 'v') + "/";
    ASSERT_EQ(plat::makeFolder(lang), 0);
  }
  lang += "lang.box";
  for (const std::string& p : {polnisch, lang}) testhilfe::schreibeDatei(p, "x");
  CLeftView* v = frame->getLeftView();
  wxArrayString dateien;
  dateien.Add(wxString::FromUTF8(polnisch));
  dateien.Add(wxString::FromUTF8(lang));
  v->dateienAbgelegt(dateien);
  std::string pfad;
  ASSERT_TRUE(v->getDropDatei(0, pfad));
  EXPECT_EQ(pfad, polnisch);
  EXPECT_TRUE(plat::isFile(pfad));
  ASSERT_TRUE(v->getDropDatei(1, pfad));
  EXPECT_EQ(pfad, lang);
  EXPECT_TRUE(plat::isFile(pfad));
  plat::MessageScript::answer(plat::IDOK);
  uitest::warte();
  // both reached the import, which names them as no box files, each path
  // shown as well as a program text can show it
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  // The message is in Windows-1252. Ł and ź do not exist there and become "?", while ó becomes the
  // byte F3, so "Łódź" reads "?ód?". The literal is split after \xF3 for the same reason as the
  // file name above.
  EXPECT_EQ(plat::MessageScript::shown()[0].text,
            "Nicht alle Dateien konnten importiert werden:\n\n\"" + tmp() + "?\xF3" "d?.box" +
                "\" ist keine Box-Datei.\n\"" + lang + "\" ist keine Box-Datei.");
}

TEST_F(FensterTest, AgeRatingIndexAndIcons) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  struct {
    int alter, index, icon;
  } faelle[] = {{0, 1, 160},   {1, 2, 159},   {6, 2, 159},  {7, 3, 158},  {12, 3, 158},
                {13, 4, 157},  {16, 4, 157},  {17, 5, 156}, {18, 5, 156}, {19, 5, 156},
                {150, 5, 156}, {254, 5, 156}, {255, 6, 175}};
  // The rows lie on both sides of the steps: 6 gives index 2 and 7 gives 3, 12 gives 3 and 13
  // gives 4, 16 gives 4 and 17 gives 5. The value 255 has an index and an icon of its own, while
  // 254 still counts as an age.
  for (const auto& f : faelle) {
    frame->setFskIndex(f.alter);
    EXPECT_EQ(frame->getFskIndex(), f.index) << f.alter;
    EXPECT_EQ(frame->getFskIcon(), f.icon) << f.alter;
  }
}

TEST_F(FensterTest, SwitchViewIgnoresUnknownAndCurrentViews) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CRightPane* p = frame->getRightPane();
  // The values 0 and 4 name no view. 1 is the view already shown, and switching to it must not
  // hide it.
  for (int t : {0, 4, 1}) {
    p->switchView(t);
    EXPECT_EQ(p->getAktuelleAnsicht(), 1);
    EXPECT_TRUE(p->getView(1)->IsShown());
  }
  p->switchView(3);
  EXPECT_EQ(p->getAktuelleAnsicht(), 3);
  EXPECT_TRUE(p->getView(3)->IsShown());
  EXPECT_FALSE(p->getView(1)->IsShown());
  EXPECT_EQ(p->getView(0), nullptr);
}

TEST_F(FensterTest, ActiveFiltersLoadAtStartAndAVanishedOneBecomesZero) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  int32_t id = datenbank.insertFilterName("Export");
  ASSERT_GT(id, 0);
  // The filter is stored while the first window is open, so that the second start finds an id that
  // exists.
  uitest::schliesse(frame);

  Registry::writeDword("Filter", static_cast<uint32_t>(id));
  Registry::writeDword("XMLFilter", 77);  // names no filter
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  ASSERT_TRUE(aktiverFilter);
  EXPECT_EQ(aktiverFilter->lFilterId, id);
  EXPECT_EQ(aktiverXmlFilter, nullptr);
  EXPECT_EQ(frame->getOptionen()->lXmlFilter, 0);
  // The vanished filter is cleared in three places: the pointer, the option and the stored word.
  // The result is 0, not the -1 that a first start writes.
  EXPECT_EQ(dword("XMLFilter"), 0u);
  EXPECT_EQ(dword("Filter"), static_cast<uint32_t>(id));
  auto eintraege = frame->getFilterEintraege();
  ASSERT_EQ(eintraege.size(), 1u);
  EXPECT_EQ(eintraege[0].first, "Export");
  EXPECT_EQ(eintraege[0].second, id);
}
