// The web import and its dialogs under a display, against a server on
// 127.0.0.1: the search by title and by EAN imports the boxes into the
// collection; a stalled server is given up while the window stays alive; the
// choice and the start-address dialogs.
#include <wx/timer.h>

#include <filesystem>

#include "app/CApplikation.h"
#include "app/LaufwerkInfo.h"
#include "app/Optionen.h"
#include "exchange/BoxDatei.h"
#include "exchange/HttpDownload.h"
#include "exchange/Update.h"
#include "exchange/ZorContainer.h"
#include "ui/exchange/CDlgImportInfo.h"
#include "ui/exchange/CDlgImportUrl.h"
#include "ui/exchange/CDlgWebImport.h"
#include "ui/exchange/CDlgWebImportAuswahl.h"
#include "platform/OpticalDrive.h"
#include "platform/Paths.h"
#include "platform/wx/KeyState.h"
#include "platform/wx/Ui.h"
#include "tests/support/DiscImage.h"
#include "tests/support/TestServer.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/organise/CDlgSucheNach.h"

using plat::DialogScript;
using plat::MessageScript;

namespace {

// Builds the smallest box file these tests need: one box holding one disc with one film, closed by
// the end token. Disc and film titles are fixed, so two boxes differ just by title and EAN.
std::string boxDatei(const char* titel, const char* ean) {
  BoxDateiKoerper k;
  k.zahl(IMP_EXP_BOX, 1);
  k.text(IMP_EXP_BOX_TITEL, titel, 64);
  k.text(IMP_EXP_BOX_EAN, ean, 16);
  k.zahl(IMP_EXP_DVD, 1);
  k.text(IMP_EXP_DVD_TITEL, "Disc", 64);
  k.marker(IMP_EXP_FILM);
  k.text(IMP_EXP_FILM_TITEL, "Film", 64);
  k.marker(IMP_EXP_ENDE_TOKEN);
  return baueBoxDatei(BoxDateiKopf(), 0, "", k.bytes(), false, false);
}

// Gives each test a running main window and a server of its own. The start address leads to
// links.ini, that to the single site /s1/, and its database to four box files. A test bends one
// step of this chain by calling setze again for the same path before it runs the command.
class WebFensterTest : public uitest::FensterTest {
 protected:
  void SetUp() override {
    uitest::FensterTest::SetUp();
    frame = uitest::starte();
    ASSERT_TRUE(frame);
    reste = dieApp()->getRestePfad();
    plat::makeFolder(reste);
    // The slash at the end matters: the name links.ini is joined to the start address as it
    // stands.
    dieApp()->setImportUrl(server.url("/start/"));
    server.setze("/start/links.ini", "1;" + server.url("/s1/") + ";\r\n");
    // The columns are EAN, serial number, low and high byte count, and quoted title. "boot" is
    // part of the first two titles, so a title search hits two boxes; the tests reach the other
    // two by EAN or by disc.
    server.setze("/s1/ImpDB.zor", ZorPacken("4006680000017;1;2;0;\"Boot eins\";\r\n"
                                            "4006680000024;3;4;0;\"Das Boot zwei\";\r\n"
                                            "4006680000031;5;6;0;\"Haus\";\r\n"
                                            "4006680000048;7;8;0;\"Kaputt\";\r\n"));
    server.setze("/s1/4006680000017.box", boxDatei("Boot eins", "4006680000017"));
    server.setze("/s1/4006680000024.box", boxDatei("Das Boot zwei", "4006680000024"));
    server.setze("/s1/4006680000031.box", boxDatei("Haus", "4006680000031"));
    // The database lists this box and the download succeeds, so the failure comes only when the
    // file is read for the import.
    server.setze("/s1/4006680000048.box", "KAVEX4.0 das ist keine Box");
  }
  void TearDown() override {
    // The session settings are shared by the whole process. Resetting them here also covers a test
    // that an ASSERT ended early; otherwise a shortened time limit would reach the tests after it.
    httpStandard() = plat::HttpSession();
    plat::setCtrlDownOverride(nullptr);
    uitest::FensterTest::TearDown();
  }
  // The search prompt answering text.
  static void prompt(const std::string& text, const std::string& wort) {
    // This only queues the answer, so it has to run before the call that opens the prompt. Both
    // strings are captured by value because the handler runs after this function has returned.
    DialogScript::expect<CDlgSucheNach>([text, wort](CDlgSucheNach& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgSucheNach::IDC_WORT), wort);
      d.SetDlgItemText(CDlgSucheNach::IDC_TEXT, text);
      d.OnOK();
    });
  }
  // The web-import dialog searching by title (mode 0) or EAN (1).
  static void sucheMit(int modus, const std::string& text) {
    // The scripts are queued in the order in which the dialogs open: first the import dialog, then
    // the prompt that its button opens while the first handler is still running.
    DialogScript::expect<CDlgWebImport>([modus](CDlgWebImport& d) {
      if (modus == 0)
        d.OnManuellTitel();
      else
        d.OnManuellEan();
    });
    // The prompt's label depends on the mode, so the check in prompt() also proves that the right
    // button was used.
    prompt(text, CDlgSucheNach::getWort(modus));
  }
  // Selecting the rows is essential: OK without a selected row counts as cancel, and nothing would
  // be imported.
  static void waehleAlle() {
    DialogScript::expect<CDlgWebImportAuswahl>([](CDlgWebImportAuswahl& d) {
      d.getListCtrl()->waehleAlle();
      d.OnOK();
    });
  }
  // Looks for the three files of a search and the four box files of this fixture by name; a file
  // with another name in the folder goes unnoticed.
  bool resteLeer() {
    for (const char* f : {"links.ini", "ImpDB.zor", "ImpDB.ini", "4006680000017.box",
                          "4006680000024.box", "4006680000031.box", "4006680000048.box"})
      if (plat::isFile(reste + f)) return false;
    return true;
  }
  testhilfe::TestServer server;
  // File names are appended directly, so the path has to end with a separator.
  std::string reste;
};

}  // namespace

TEST_F(WebFensterTest, ImportByTitleAndByEan) {
  // Lower-case "boot" finds "Boot eins" and "Das Boot zwei", hence the two info dialogs queued
  // below, one for each chosen box.
  sucheMit(0, "boot");
  waehleAlle();
  // The info dialogs follow the order of the database, so the first one shows the first entry.
  DialogScript::expect<CDlgImportInfo>([](CDlgImportInfo& d) {
    EXPECT_EQ(d.GetDlgItemText(CDlgImportInfo::IDC_TITEL), "Boot eins");
    d.OnOK();
  });
  DialogScript::expect<CDlgImportInfo>([](CDlgImportInfo& d) { d.OnOK(); });
  frame->OnWebImport();
  EXPECT_EQ(dieApp()->getBoxAnzahl(), 2);
  EXPECT_TRUE(resteLeer());

  // With this option set the boxes are imported straight after the choice; that is why no info
  // dialog is queued from here on.
  frame->getOptionen2()->flag[OPT2_IMPORT_OHNE_INFO] = 1;
  sucheMit(1, "4006680000031");
  waehleAlle();
  frame->OnWebImport();
  // Two boxes from the title search and one from the EAN search.
  EXPECT_EQ(dieApp()->getBoxAnzahl(), 3);
  EXPECT_EQ(plat::fromUi(frame->GetTitle()), "Quillor {3 Boxen}");
  EXPECT_TRUE(resteLeer());

  // a damaged box file imports nothing, says why and is deleted
  EXPECT_TRUE(MessageScript::shown().empty());
  sucheMit(1, "4006680000048");
  waehleAlle();
  MessageScript::answer(plat::IDOK);
  frame->OnWebImport();
  EXPECT_EQ(dieApp()->getBoxAnzahl(), 3);
  EXPECT_TRUE(resteLeer());
  // Has to be an ASSERT, since the next lines read element 0.
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  const std::string& text = MessageScript::shown()[0].text;
  // The path between the two checked parts changes with the temporary folder, so only the
  // beginning and the end of the message are compared. rfind from position 0 tests for a prefix.
  EXPECT_EQ(text.rfind("Die Datei \"", 0), 0u) << text;
  EXPECT_NE(text.find(".box\" ist abgeschnitten (ihr Dateikopf ist unvollständig).\nDie Box wird "
                      "nicht importiert."),
            std::string::npos)
      << text;
  EXPECT_EQ(MessageScript::shown()[0].caption, "Import-Fehler");
}

TEST_F(WebFensterTest, DamagedDatabaseAndNoHitKeepTheDialogOpen) {
  std::string zor = ZorPacken("4006680000017;1;2;0;\"Boot eins\";\r\n");
  // The shortened container still downloads completely; it fails on unpacking, which gives the
  // read error of the database and not a link error.
  server.setze("/s1/ImpDB.zor", zor.substr(0, zor.size() - 5));
  // One answer for each of the two searches run in the dialog below.
  MessageScript::answer(plat::IDOK);
  MessageScript::answer(plat::IDOK);
  DialogScript::expect<CDlgWebImport>([](CDlgWebImport& d) {
    // The prompts are queued inside the handler because one opened dialog runs both searches, and
    // each prompt must be ready just before its button.
    prompt("boot", CDlgSucheNach::getWort(0));
    d.OnManuellTitel();
    EXPECT_FALSE(d.ended());
    // The EAN does not matter here: the database cannot be read, so the search stops before
    // anything is compared.
    prompt("0000", CDlgSucheNach::getWort(1));
    d.OnManuellEan();
    EXPECT_FALSE(d.ended());
    // "Abbrechen" carries OK
    d.OnOK();
  });
  frame->OnWebImport();
  ASSERT_EQ(MessageScript::shown().size(), 2u);
  EXPECT_EQ(MessageScript::shown()[0].text, "<Import-DB> <Lesefehler>");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Suche beendet");
  EXPECT_EQ(MessageScript::shown()[1].text, "<Import-DB> <Lesefehler>");
  EXPECT_EQ(dieApp()->getBoxAnzahl(), 0);
  EXPECT_TRUE(resteLeer());
  // Escape ends the dialog with cancel
  DialogScript::expect<CDlgWebImport>([](CDlgWebImport& d) {
    // The key is sent as the char-hook event that wxWidgets offers to a window before normal key
    // handling; ProcessEvent handles it before it returns.
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    d.GetEventHandler()->ProcessEvent(esc);
  });
  // Opened directly and not through the frame, because the value returned by DoModal is what is
  // checked.
  CDlgWebImport dlg;
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
}

TEST_F(WebFensterTest, StalledServerIsGivenUpWhileTheWindowLives) {
  // links.ini is still served normally, so the search gets as far as the database request and
  // stalls there.
  server.setze("/s1/ImpDB.zor", testhilfe::Antwort{200, "", "", -1, true});
  // Keeps the test short. It must be set before the search starts; TearDown restores the default.
  httpStandard().lowSpeedSeconds = 2;
  int ticks = 0;
  wxTimer uhr;
  // The counter can only rise if events are handled while OnWebImport is waiting, which makes it
  // the measure for a living window.
  uhr.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
  uhr.Start(50);
  MessageScript::answer(plat::IDOK);  // the transfer's reason
  MessageScript::answer(plat::IDOK);  // "Suche beendet"
  DialogScript::expect<CDlgWebImport>([](CDlgWebImport& d) {
    prompt("boot", CDlgSucheNach::getWort(0));
    d.OnManuellTitel();
    d.OnOK();
  });
  frame->OnWebImport();
  uhr.Stop();
  ASSERT_EQ(MessageScript::shown().size(), 2u);
  // Two messages in this order: the transfer names its reason, then the search reports result -3,
  // the same as for a database that is missing.
  EXPECT_EQ(MessageScript::shown()[0].text,
            "Das Zeitlimit für die Anforderung wurde überschritten.");
  EXPECT_EQ(MessageScript::shown()[1].text, "<Import-URL> <Delegation> <Fehlerhafter Link>");
  // Two seconds at 50 ms allow about 40 ticks. Asking for more than 10 leaves room for a slow
  // machine, yet fails if the window is blocked during the wait.
  EXPECT_GT(ticks, 10);
  EXPECT_TRUE(resteLeer());
}

TEST_F(WebFensterTest, ChoiceDialog) {
  ImpDbEintrag* liste = nullptr;
  // Points to the link that the next entry goes into. This appends at the end without a special
  // case for the first entry and keeps the order 100 to 109.
  ImpDbEintrag** ende = &liste;
  for (int i = 0; i < 10; ++i) {
    // Entry 5 becomes "105;0;0;0;;", which the parser turns into an entry without a title.
    std::string z = std::to_string(100 + i) + ";0;0;0;" +
                    (i == 5 ? "" : "\"Titel " + std::to_string(i) + "\"") + ";";
    *ende = parseImpDbZeile(z);
    ende = &(*ende)->pNext;
  }
  DialogScript::expect<CDlgWebImportAuswahl>([](CDlgWebImportAuswahl& d) {
    EXPECT_EQ(d.caption(), "Web-Import Auswahl (10)");
    d.OnOK();  // no row selected: as cancel
  });
  CDlgWebImportAuswahl a;
  // The dialog does not take over the list: the same entries are handed to the second dialog and
  // freed once at the end.
  a.setDaten(liste, 10);
  EXPECT_EQ(a.DoModal(), plat::IDCANCEL);

  DialogScript::expect<CDlgWebImportAuswahl>([](CDlgWebImportAuswahl& d) {
    CBerichtsListe* l = d.getListCtrl();
    ASSERT_EQ(l->GetItemCount(), 10);
    // Sorting by title separates row numbers from list order: row 0 is 105, and rows 1 to 3 are
    // 100, 101 and 102.
    l->sortiereNachSpalte(1);
    EXPECT_EQ(l->getText(0, 0), "105");  // the hit without a title sorts first
    EXPECT_EQ(l->getText(0, 1), "");
    l->waehle(0);
    // Adds row 3, which is EAN 102, to the selection without dropping row 0.
    l->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // a double click marks the selected rows
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, CDlgWebImportAuswahl::IDC_LISTE);
    e.SetEventObject(l);
    // No OnOK follows: the double click itself has to close the dialog with OK.
    l->GetEventHandler()->ProcessEvent(e);
  });
  CDlgWebImportAuswahl b;
  b.setDaten(liste, 10);
  EXPECT_EQ(b.DoModal(), plat::IDOK);
  std::vector<std::string> gewaehlt;
  // The choice comes back in the bGewaehlt flags of the entries. The walk follows the list, so 102
  // comes before 105 although 105 was the top row.
  for (ImpDbEintrag* e = liste; e; e = e->pNext)
    if (e->bGewaehlt) gewaehlt.push_back(e->cpEAN);
  EXPECT_EQ(gewaehlt, (std::vector<std::string>{"102", "105"}));
  freeImpDbListe(liste);
}

TEST_F(WebFensterTest, StartAddressDialog) {
  dieApp()->setImportUrl("http://alt.example/");
  DialogScript::expect<CDlgImportUrl>([](CDlgImportUrl& d) {
    EXPECT_EQ(d.GetDlgItemText(CDlgImportUrl::IDC_URL), "http://alt.example/");
    d.SetDlgItemText(CDlgImportUrl::IDC_URL, "kein url");
    d.OnOK();
    EXPECT_FALSE(d.ended());  // refused silently
    // The refused text leaves the dialog open, so the script has to end it. Cancelling keeps the
    // old address, as checked below.
    d.OnCancel();
  });
  frame->OnImportUrl();
  std::string url;
  dieApp()->getImportUrl(url);
  EXPECT_EQ(url, "http://alt.example/");
  DialogScript::expect<CDlgImportUrl>([](CDlgImportUrl& d) {
    // The dialog accepts an ftp address, but the search fetches its site list by http only and
    // therefore ends with -1.
    d.SetDlgItemText(CDlgImportUrl::IDC_URL, "ftp://server/import/");
    d.OnOK();
  });
  frame->OnImportUrl();
  dieApp()->getImportUrl(url);
  EXPECT_EQ(url, "ftp://server/import/");
  // every search then ends with -1
  MessageScript::answer(plat::IDOK);
  DialogScript::expect<CDlgWebImport>([](CDlgWebImport& d) {
    prompt("12", CDlgSucheNach::getWort(1));
    d.OnManuellEan();
    d.OnOK();
  });
  frame->OnWebImport();
  EXPECT_EQ(MessageScript::shown().back().text, "<Import-URL> <Fehlerhafter Link>");
}

TEST_F(WebFensterTest, UpdateCommandAsksFirstAndKeepsTheFolder) {
  const char* frage =
      "Sie können nun nach neueren Versionen für dieses Programm suchen lassen.\nDafür müssen "
      "Sie allerdings mit dem Internet verbunden ('online') sein.\nEs wird dazu ausschließlich "
      "auf den Seiten der KAVEX gesucht.\nWenn es eine neuere Version gibt, können Sie diese "
      "herunter laden lassen.\nDieses Programm wird dann kurzzeitig beendet und das Update "
      "automatisch eingespielt.\n\nSoll jetzt auf den Seiten der KAVEX nach einem Update gesucht "
      "werden?";
  MessageScript::answer(plat::IDNO);
  frame->OnUpdateSuchen();
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, frage);
  EXPECT_EQ(MessageScript::shown()[0].caption, "Update suchen...");
  EXPECT_EQ(server.anfragen().size(), 0u);

  // an unsigned list is no list
  updateEinstellungen().basisAdresse = server.url("/upd/");
  server.setze("/upd/_updates.txt", "quillor;9;0;0;0;\r\n");
  // Taken before the command so that a changed working folder shows up afterwards.
  std::string vorher = plat::currentFolder();
  // Yes to the question, then OK to the failure message that follows.
  MessageScript::answer(plat::IDYES);
  MessageScript::answer(plat::IDOK);
  frame->OnUpdateSuchen();
  // These settings are shared too. They are restored right after the call, before an ASSERT can
  // leave the test.
  updateEinstellungen() = standardUpdateEinstellungen();
  // The count includes the declined question from above: question, question, failure.
  ASSERT_EQ(MessageScript::shown().size(), 3u);
  EXPECT_EQ(MessageScript::shown()[2].caption, "Suche nach Updates...");
  EXPECT_EQ(MessageScript::shown()[2].text,
            "Der Update-Vorgang konnte nicht ausgeführt werden.\nBitte suchen Sie manuell auf "
            "den Seiten der KAVEX.");
  EXPECT_EQ(plat::currentFolder(), vorher);
  EXPECT_FALSE(plat::isFile(ordner() + "_updates.txt"));
}

TEST_F(WebFensterTest, AutomaticSearchByTheDiscInTheDrive) {
  namespace fs = std::filesystem;
  std::string geraete = tmp() + "dev/";
  fs::create_directories(geraete);
  // Device folder and mount table are both redirected into the temporary folder, so the drives of
  // the machine running the test play no part. The empty table means that nothing is mounted.
  plat::setOpticalDeviceFolder(geraete);
  testhilfe::schreibeDatei(tmp() + "mounts", "");
  plat::setMountsFile(tmp() + "mounts");
  CApplikation* app = dieApp();

  // Drive 0 stands for no drive chosen; the automatic search then shows a message and leaves the
  // dialog open.
  app->setLaufwerk(0);
  MessageScript::answer(plat::IDOK);
  DialogScript::expect<CDlgWebImport>([](CDlgWebImport& d) {
    d.OnAutomatisch();
    EXPECT_FALSE(d.ended());
    d.OnOK();
  });
  frame->OnWebImport();
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Es wurde noch kein Standard DVD-Laufwerk ausgewählt.");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Undefiniertes Laufwerk");

  std::string q = tmp() + "inhalt/";
  fs::create_directories(q + "VIDEO_TS");
  testhilfe::schreibeDatei(q + "VIDEO_TS/VIDEO_TS.IFO", testhilfe::ifoKopf(0xFE));
  testhilfe::schreibeDatei(q + "VIDEO_TS/VTS_01_1.VOB", std::string(40000, 'v'));
  // The image is written under a device name in the redirected folder, where drive D finds it.
  ASSERT_TRUE(testhilfe::erzeugeImage(q, geraete + "sr0", "HAUS"));
  app->setLaufwerk('D');
  LaufwerkInfo info{};
  // The numbers depend on the image just built, so they are read through the application and put
  // into the database below instead of being fixed here.
  ASSERT_EQ(app->getLaufwerkInfo(&info), LW_OK);
  // The serial number is written as a signed 32-bit value, the form in which the parser keeps it:
  // 4294967295 is read as -1.
  server.setze("/s1/ImpDB.zor", ZorPacken("4006680000017;1;2;0;\"Boot eins\";\r\n4006680000031;" +
                                          std::to_string(int32_t(info.lSeriennummer)) + ";" +
                                          std::to_string(info.lBytesLow) + ";" +
                                          std::to_string(info.lBytesHigh) + ";\"Haus\";\r\n"));
  frame->getOptionen2()->flag[OPT2_IMPORT_OHNE_INFO] = 1;
  // No prompt is queued: the criteria come from the disc.
  DialogScript::expect<CDlgWebImport>([](CDlgWebImport& d) {
    d.OnAutomatisch();
    EXPECT_TRUE(d.ended());
  });
  DialogScript::expect<CDlgWebImportAuswahl>([](CDlgWebImportAuswahl& d) {
    // Only the second entry carries the three numbers of the disc; the first, with 1, 2 and 0,
    // must not be offered.
    ASSERT_EQ(d.getListCtrl()->GetItemCount(), 1);
    EXPECT_EQ(d.getListCtrl()->getText(0, 1), "Haus");
    d.getListCtrl()->waehleAlle();
    d.OnOK();
  });
  frame->OnWebImport();
  EXPECT_EQ(app->getBoxAnzahl(), 1);
  EXPECT_TRUE(resteLeer());
  app->setLaufwerk(0);
  // The redirections are not tied to this test's objects and would stay in force for later tests.
  plat::setOpticalDeviceFolder("");
  plat::setMountsFile("");
}
