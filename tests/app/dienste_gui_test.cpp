// The services that need the toolkit: clipboard, printing, list controls, the
// desktop shortcut and opening addresses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include "ui/app/CDruckAusgabe.h"
#include "ui/app/CQuillorApp.h"
#include "platform/Paths.h"
#include "platform/wx/Clipboard.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Printing.h"
#include "platform/wx/Shell.h"
#include "tests/support/TestUmgebung.h"

namespace {
// These tests drive the services that need the wx toolkit through the running application object,
// so wxWidgets must be started before they run. Message boxes, the print dialog, the desktop
// folder and the opening of addresses go through hooks in plat, which let a test script the answer
// and then look at what was shown, printed or opened. The hooks outlive a single test; TearDown
// therefore checks that the message script met no error and puts them back. Two further tests
// change environment variables and restore them before they check the results.
class DiensteTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::MessageScript::install(); }
  void TearDown() override {
    // Read before uninstall, while the script that gathered the errors is still in place.
    EXPECT_TRUE(plat::MessageScript::errors().empty());
    plat::MessageScript::uninstall();
    plat::setClipboardBlocked(false);
    plat::setPrintHandler(nullptr);
    plat::setDesktopFolder("");
    plat::ShellScript::uninstall();
  }
  CApplikation& app() { return wxGetApp(); }
};

// Counts the pixels of a page that are not white.
int dunklePunkte(const wxBitmap& bild) {
  wxImage img = bild.ConvertToImage();
  int n = 0;
  // Only a red value below 128 counts, so the pale edges of smoothed letters are left out and
  // black text is what is found.
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      if (img.GetRed(x, y) < 128) ++n;
  return n;
}
}  // namespace

TEST_F(DiensteTest, CopyTextWithAndWithoutMessage) {
  // One answer for the one box expected; the quiet copy further down must not ask for a second.
  plat::MessageScript::answer(plat::IDOK);
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows: "\xDFe" would be read as one character. The byte 80 is the euro sign in Windows-1252.
  ASSERT_TRUE(app().TextKopieren(nullptr,
                                 "Gr\xFC\xDF"
                                 "e\r\n\x80 5",
                                 false));
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text, "Der Text wurde kopiert.");
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Zwischenablage");
  EXPECT_EQ(plat::MessageScript::shown()[0].style, plat::MB_OK | plat::MB_ICONINFORMATION);
  std::string zurueck;
  ASSERT_TRUE(plat::getClipboardText(zurueck));
  // Searches for the parts on either side of the line end, so the test does not depend on how the
  // clipboard returns that line end.
  EXPECT_NE(zurueck.find("Gr\xFC\xDF"
                         "e"),
            std::string::npos);
  EXPECT_NE(zurueck.find("\x80 5"), std::string::npos);

  ASSERT_TRUE(app().TextKopieren(nullptr, "still", true));
  EXPECT_EQ(plat::MessageScript::shown().size(), 1u) << "quiet: no message";
  ASSERT_TRUE(plat::getClipboardText(zurueck));
  EXPECT_EQ(zurueck, "still");
}

TEST_F(DiensteTest, CopyTextWhileTheClipboardIsHeld) {
  plat::setClipboardBlocked(true);
  EXPECT_FALSE(app().TextKopieren(nullptr, "x", false));
  EXPECT_TRUE(plat::MessageScript::shown().empty()) << "no message, and no false success";
}

TEST_F(DiensteTest, PrintThroughThePrintDialog) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "Zeile " + std::to_string(i) + "\tmit Tab\r\n";
  int seiten = 0, geruft = 0;
  std::vector<int> dunkel;
  // Called where the dialog would appear; returning true stands for a confirmed print.
  plat::setPrintHandler([&](wxPrintout& ausgabe) {
    ++geruft;
    wxBitmap bild(600, 800, 24);
    wxMemoryDC dc(bild);
    seiten = plat::renderPrintout(ausgabe, dc, 600, 800, 96, [&](int) {
      // The bitmap is taken out of the device context before its pixels are read, as wxWidgets
      // asks. Afterwards it is selected again and cleared to white; otherwise the text of earlier
      // pages would be counted on an empty one.
      dc.SelectObject(wxNullBitmap);
      dunkel.push_back(dunklePunkte(bild));
      dc.SelectObject(bild);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
    });
    return true;
  });
  app().druckeText(text.c_str(), text.size());
  EXPECT_EQ(geruft, 1);
  EXPECT_GT(seiten, 3);
  ASSERT_EQ(static_cast<int>(dunkel.size()), seiten);
  for (int d : dunkel) EXPECT_GT(d, 0) << "every page carries text";

  // The layout of the printout covers the text.
  CDruckAusgabe ausgabe("Quillor", text);
  wxBitmap bild(600, 800, 24);
  wxMemoryDC dc(bild);
  plat::renderPrintout(ausgabe, dc, 600, 800, 96);
  ASSERT_FALSE(ausgabe.getSeiten().empty());
  // The last page must end at the last byte of the text, so nothing is lost after the final page
  // break.
  EXPECT_EQ(ausgabe.getSeiten().back().ende, text.size());
  int gesamt = 0;
  for (auto& s : ausgabe.getSeiten()) gesamt += static_cast<int>(s.zeilen.size());
  // Each of the 300 text lines takes one printed line, and the line end after the last one does
  // not add a 301st.
  EXPECT_EQ(gesamt, 300);
}

TEST_F(DiensteTest, CancelledPrintDialogPrintsNothing) {
  int geruft = 0;
  plat::setPrintHandler([&](wxPrintout&) {
    ++geruft;
    // False stands for a dialog that was cancelled. The counter tells the two calls apart: the
    // first reaches the dialog, the empty text does not.
    return false;
  });
  app().druckeText("Text", 4);
  EXPECT_EQ(geruft, 1);
  app().druckeText("", 0);
  EXPECT_EQ(geruft, 1) << "nothing to print, no dialog";
}

TEST_F(DiensteTest, ListSelection) {
  // Created with new, because wxWidgets windows delete themselves after Destroy; the list belongs
  // to the frame and goes with it.
  auto* rahmen = new wxFrame(nullptr, wxID_ANY, L"Liste");
  auto* liste = new wxListCtrl(rahmen, wxID_ANY, wxDefaultPosition, wxSize(200, 100), wxLC_REPORT);
  liste->InsertColumn(0, L"Name");
  for (int i = 0; i < 50; ++i) liste->InsertItem(i, wxString::Format(L"Zeile %d", i));
  rahmen->Show();

  CApplikation::selectListItem(liste, 40);
  // Both states are asked for in one mask, so the row must be selected and focused.
  EXPECT_EQ(liste->GetItemState(40, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED),
            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  EXPECT_EQ(liste->GetSelectedItemCount(), 1);
  // A row past the end and a null list are both ignored; the second call would crash if the
  // pointer were used unchecked.
  CApplikation::selectListItem(liste, 99);  // no such row: nothing
  CApplikation::selectListItem(nullptr, 0);

  CApplikation::selectAll(liste);
  EXPECT_EQ(liste->GetSelectedItemCount(), 50);
  EXPECT_EQ(liste->GetItemState(40, wxLIST_STATE_FOCUSED), wxLIST_STATE_FOCUSED)
      << "the focused row stays";

  CApplikation::deselectAll(liste);
  EXPECT_EQ(liste->GetSelectedItemCount(), 0);
  // Unlike selectAll, deselectAll also takes the focus away from the row.
  EXPECT_EQ(liste->GetItemState(40, wxLIST_STATE_FOCUSED), 0);
  rahmen->Destroy();
}

TEST_F(DiensteTest, DesktopShortcut) {
  testhilfe::TempOrdner tmp;
  plat::setDesktopFolder(tmp.pfad());
  // The caller passes a name ending in ".lnk"; the file is written with ".desktop" instead, and
  // the Name entry carries no ending.
  std::string datei = tmp.pfad() + "Please Visit.desktop";
  app().erzeugeVerknuepfung(nullptr, "https://www.tolvik.example/", "Please Visit.lnk",
                            "/opt/quillor/quillor.png", 0);
  std::string inhalt = testhilfe::leseDatei(datei);
  EXPECT_EQ(inhalt,
            "[Desktop Entry]\nType=Link\nName=Please Visit\nURL=https://www.tolvik.example/\n"
            "Icon=/opt/quillor/quillor.png\n");
  struct stat st;
  ASSERT_EQ(::stat(datei.c_str(), &st), 0);
  // The mask leaves only the permission bits, without the file type. 0755 makes the shortcut
  // executable for everyone and writable for its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  // An existing one is replaced whole.
  testhilfe::schreibeDatei(datei, std::string(5000, 'z'));
  // An empty icon path leaves out the Icon line, and the one-byte E4 of the address is written as
  // UTF-8, C3 A4.
  app().erzeugeVerknuepfung(nullptr, "https://anders.example/\xE4", "Please Visit.lnk", "", 0);
  EXPECT_EQ(testhilfe::leseDatei(datei),
            "[Desktop Entry]\nType=Link\nName=Please Visit\nURL=https://anders.example/\xC3\xA4\n");

  // No desktop folder: nothing is written anywhere.
  plat::setDesktopFolder(tmp.pfad() + "fehlt/");
  app().erzeugeVerknuepfung(nullptr, "https://x.example/", "Please Visit.lnk", "", 0);
  EXPECT_FALSE(plat::isFolder(tmp.pfad() + "fehlt"));
}

TEST_F(DiensteTest, OpeningAddresses) {
  plat::ShellScript::install(true);
  EXPECT_TRUE(plat::openAddress("https://www.tolvik.example/"));
  EXPECT_TRUE(plat::openAddress("HTTP://x.example/"));
  EXPECT_TRUE(plat::openAddress("mailto:info@tolvik.example"));
  for (const char* falsch : {"", "file:///etc/passwd", "/usr/bin/xterm", "https://",
                             "javascript:alert(1)", "http://x\n; rm -rf /", "ftp://x.example"})
    EXPECT_FALSE(plat::openAddress(falsch)) << falsch;
  // Only the three accepted addresses, in the order of the calls; a refused one must not reach the
  // shell at all.
  EXPECT_EQ(plat::ShellScript::opened(),
            (std::vector<std::string>{"https://www.tolvik.example/", "HTTP://x.example/",
                                      "mailto:info@tolvik.example"}));
}

// The desktop folder of the user's settings keeps the bytes of its name.
TEST_F(DiensteTest, DesktopFolderWithAnUmlautInItsName) {
  testhilfe::TempOrdner tmp;
  std::string ordner = tmp.pfad() + "Sch\xC3\xB6ner Tisch";  // UTF-8, as the system names it
  ASSERT_EQ(CApplikation::erzeugeVerzeichnis(ordner + "/"), 0);
  testhilfe::schreibeDatei(tmp.pfad() + "user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + ordner + "\"\n");
  std::string alt = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  ::setenv("XDG_CONFIG_HOME", tmp.pfad().c_str(), 1);
  // The result is kept and compared only after the variable has been restored, so the check cannot
  // leave the environment changed.
  std::string gefunden = plat::desktopFolder();
  if (alt.empty())
    ::unsetenv("XDG_CONFIG_HOME");
  else
    ::setenv("XDG_CONFIG_HOME", alt.c_str(), 1);
  EXPECT_EQ(gefunden, ordner + "/");
}

// The XDG rule for the desktop folder, with HOME and the configuration
// folder in a temporary folder: the user-dirs file when it names one, else
// ~/Desktop, none when it is the home folder itself.
TEST_F(DiensteTest, DesktopFolderByTheXdgRule) {
  testhilfe::TempOrdner tmp;
  const std::string home = tmp.pfad() + "heim";
  const std::string konfig = tmp.pfad() + "konfig";
  ASSERT_EQ(CApplikation::erzeugeVerzeichnis(home + "/"), 0);
  ASSERT_EQ(CApplikation::erzeugeVerzeichnis(konfig + "/"), 0);
  // The flag da tells a variable that was unset from one set to an empty value, so each is
  // restored as it was.
  struct Umgebung {
    std::string name, alt;
    bool da;
  } umgebung[] = {{"HOME", "", false}, {"XDG_CONFIG_HOME", "", false}};
  for (Umgebung& u : umgebung)
    if (const char* w = std::getenv(u.name.c_str())) u.alt = w, u.da = true;
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", konfig.c_str(), 1);
  const std::string dirs = konfig + "/user-dirs.dirs";
  // The last matching line wins, "\$HOME" at the start is replaced, and escaped quotes lose their
  // backslash. "$HOMEX" and a relative path are neither of the allowed forms and fall back to
  // ~/Desktop. That folder need not exist for desktopFolder to name it: it is made only further
  // down.
  struct Fall {
    const char* datei;  // nullptr: no user-dirs file
    std::string ordner;
  } faelle[] = {
      {nullptr, home + "/Desktop/"},
      {"# nur Kommentar\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n", home + "/Desktop/"},
      {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home + "/Schreibtisch/"},
      {"XDG_DESKTOP_DIR=\"/srv/tisch/\"\n", "/srv/tisch/"},
      {"XDG_DESKTOP_DIR=\"$HOME/Alt\"\nXDG_DESKTOP_DIR=\"$HOME/Neu\"\n", home + "/Neu/"},
      {"XDG_DESKTOP_DIR=\"$HOME/Mein \\\"Tisch\\\"\"\n", home + "/Mein \"Tisch\"/"},
      {"XDG_DESKTOP_DIR=\"$HOMEX\"\n", home + "/Desktop/"},      // neither form
      {"XDG_DESKTOP_DIR=\"relativ\"\n", home + "/Desktop/"},     // neither form
      {"XDG_DESKTOP_DIR=\"$HOME/\"\n", ""},                      // no desktop
      {"XDG_DESKTOP_DIR=\"$HOME\"\n", ""},
  };
  std::vector<std::string> gefunden;
  for (const Fall& f : faelle) {
    plat::deleteFile(dirs);
    if (f.datei) testhilfe::schreibeDatei(dirs, f.datei);
    // Collected here and compared after the environment has been put back.
    gefunden.push_back(plat::desktopFolder());
  }
  // Without the file and without ~/Desktop the shortcut goes nowhere, not
  // into the home folder.
  plat::deleteFile(dirs);
  // At this point ~/Desktop does not exist yet. The same call is repeated below once it does, and
  // only then may a file appear.
  app().erzeugeVerknuepfung(nullptr, "https://x.example/", "Please Visit.lnk", "", 0);
  bool imHeim = plat::isFile(home + "/Please Visit.desktop");
  ASSERT_EQ(CApplikation::erzeugeVerzeichnis(home + "/Desktop/"), 0);
  app().erzeugeVerknuepfung(nullptr, "https://x.example/", "Please Visit.lnk", "", 0);
  bool aufDemTisch = plat::isFile(home + "/Desktop/Please Visit.desktop");
  for (const Umgebung& u : umgebung)
    if (u.da)
      ::setenv(u.name.c_str(), u.alt.c_str(), 1);
    else
      ::unsetenv(u.name.c_str());
  for (size_t i = 0; i < std::size(faelle); ++i)
    EXPECT_EQ(gefunden[i], faelle[i].ordner) << (faelle[i].datei ? faelle[i].datei : "(keine Datei)");
  EXPECT_FALSE(imHeim);
  EXPECT_TRUE(aufDemTisch);
}
