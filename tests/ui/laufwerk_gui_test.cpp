// The DVD menu and the drive choice on disc images: the drive command, the
// information dialog, recognising the disc in a collection, the door.
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <filesystem>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/FileError.h"
#include "platform/OpticalDrive.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/wx/Ui.h"
#include "tests/support/DiscImage.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgDvdInfo.h"
#include "ui/main/CDlgLaufwerk.h"
#include "ui/main/CLeftView.h"

namespace fs = std::filesystem;
using testhilfe::schreibeDatei;

namespace {

// Drives the main window's DVD commands against files that stand in for optical drives. The
// fixture points the platform layer at a device folder under the test's temporary folder, and each
// test then creates, replaces or removes a device file and calls the command handler directly.
// Answers and dialog callbacks have to be queued before the handler is called, because the message
// or dialog comes up inside that call. Afterwards the test reads the drive letter, the stored
// setting, the tree selection and the list of messages, which grows throughout a test.
class LaufwerkFensterTest : public uitest::FensterTest {
 protected:
  // The base fixture goes first, then the folder and the mounts file are created before the
  // platform layer is told their paths. The tests start the main window themselves, so by then it
  // finds these devices and not those of the machine.
  void SetUp() override {
    FensterTest::SetUp();
    fs::create_directories(geraete());
    plat::setOpticalDeviceFolder(geraete());
    schreibeDatei(tmp() + "mounts", "");
    plat::setMountsFile(tmp() + "mounts");
  }
  // Both paths are set through free functions, so they would outlast this fixture; they are reset
  // once the base class has finished its own teardown.
  void TearDown() override {
    FensterTest::TearDown();
    plat::setOpticalDeviceFolder("");
    plat::setMountsFile("");
  }
  std::string geraete() const { return tmp() + "dev/"; }
  // The number decides the drive letter, counted from D: sr0 is D, sr1 is E and sr2 is F.
  std::string geraet(int n) const { return geraete() + "sr" + std::to_string(n); }
  // A DVD image whose region byte allows region 1 only.
  void dvdImage(int n, const std::string& label, const std::string& extra = "", bool udf = true) {
    // A second image for the same number takes the place of the disc in that drive. The content
    // folder is named after the label, so two labels do not mix their files.
    std::string q = tmp() + "inhalt_" + label + "/";
    fs::create_directories(q + "VIDEO_TS");
    // In 0xFE only the lowest bit is clear, and a clear bit permits its region, so bit 0 stands
    // for region 1.
    schreibeDatei(q + "VIDEO_TS/VIDEO_TS.IFO", testhilfe::ifoKopf(0xFE));
    // The extra text lengthens the video file and so changes the size of the disc: "x" makes it
    // 50001 bytes instead of 50000.
    schreibeDatei(q + "VIDEO_TS/VTS_01_1.VOB", std::string(50000, 'v') + extra);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(testhilfe::erzeugeImage(q, geraet(n), label, udf));
  }
  // Messages are never removed here, so the tests address them by a rising index, and an unchanged
  // count proves that a command stayed silent.
  std::vector<plat::ShownMessage>& meldungen() { return plat::MessageScript::shown(); }
  std::string text(CDlgDvdInfo& d, int id) { return d.GetDlgItemText(id); }
};

TEST_F(LaufwerkFensterTest, DriveCommandWithNoneOneAndSeveralDrives) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CApplikation* app = dieApp();

  plat::MessageScript::answer(plat::IDOK);
  frame->OnDvdLaufwerk();
  ASSERT_EQ(meldungen().size(), 1u);
  EXPECT_EQ(meldungen()[0].text, "Kein DVD-Laufwerk gefunden.");
  EXPECT_EQ(app->getLaufwerk(), 0);

  // An empty file is enough to count as a drive, since this command looks for devices and does not
  // need a readable disc.
  schreibeDatei(geraet(1), "");
  plat::MessageScript::answer(plat::IDOK);
  frame->OnDvdLaufwerk();
  ASSERT_EQ(meldungen().size(), 2u);
  EXPECT_EQ(meldungen()[1].text, "Laufwerk E:\\ wurde übernommen.");
  EXPECT_EQ(meldungen()[1].caption, "CD/DVD-Laufwerk gefunden");
  EXPECT_EQ(meldungen()[1].style, plat::MB_OK | plat::MB_ICONINFORMATION);
  EXPECT_EQ(app->getLaufwerk(), 'E');
  std::string wert;
  ASSERT_TRUE(app->leseString("DvdRom", wert));
  EXPECT_EQ(wert, "E");

  // D and F, F the standard drive: the list shows both, F selected; OK keeps F
  fs::remove(geraet(1));
  schreibeDatei(geraet(0), "");
  schreibeDatei(geraet(2), "");
  // E is still the standard drive from the step before, so F must be set for the preselection of
  // the second row to be tested.
  app->setLaufwerk('F');
  plat::DialogScript::expect<CDlgLaufwerk>([](CDlgLaufwerk& d) {
    EXPECT_EQ(d.caption(), "Auswahl des DVD-Laufwerks");
    wxListCtrl* l = d.getListe();
    ASSERT_EQ(l->GetItemCount(), 2);
    EXPECT_EQ(plat::fromUi(l->GetItemText(0)), "D:\\");
    EXPECT_EQ(plat::fromUi(l->GetItemText(1)), "F:\\");
    // The row data is the letter's distance from A: F gives 5.
    EXPECT_EQ(l->GetItemData(1), 5u);
    EXPECT_EQ(l->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    d.OnOK();
  });
  frame->OnDvdLaufwerk();
  EXPECT_EQ(app->getLaufwerk(), 'F');
  ASSERT_TRUE(app->leseString("DvdRom", wert));
  EXPECT_EQ(wert, "F");

  // another row chosen; then Cancel changes nothing
  plat::DialogScript::expect<CDlgLaufwerk>([](CDlgLaufwerk& d) {
    CApplikation::selectListItem(d.getListe(), 0);
    d.OnOK();
  });
  frame->OnDvdLaufwerk();
  EXPECT_EQ(app->getLaufwerk(), 'D');
  plat::DialogScript::expect<CDlgLaufwerk>([](CDlgLaufwerk& d) {
    // The row selected here differs from the current drive D; otherwise a Cancel that wrongly took
    // over the selection would go unnoticed.
    CApplikation::selectListItem(d.getListe(), 1);
    d.OnCancel();
  });
  frame->OnDvdLaufwerk();
  EXPECT_EQ(app->getLaufwerk(), 'D');
  EXPECT_EQ(meldungen().size(), 2u);

  // a double click on a row is OK
  plat::DialogScript::expect<CDlgLaufwerk>([](CDlgLaufwerk& d) {
    CApplikation::selectListItem(d.getListe(), 1);
    // The event is built by hand and carries no row index, so the row must be selected beforehand
    // for the dialog to know which drive is meant.
    wxListEvent doppel(wxEVT_LIST_ITEM_ACTIVATED, d.getListe()->GetId());
    doppel.SetEventObject(d.getListe());
    d.getListe()->GetEventHandler()->ProcessEvent(doppel);
    EXPECT_TRUE(d.ended());
  });
  frame->OnDvdLaufwerk();
  EXPECT_EQ(app->getLaufwerk(), 'F');

  // without drive flags the dialog ends at once
  plat::DialogScript::expect<CDlgLaufwerk>([](CDlgLaufwerk& d) {
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(d.result(), plat::IDCANCEL);
  });
  // Built directly rather than through the menu command, so no drives are handed over; the
  // callback already finds the dialog ended.
  CDlgLaufwerk ohne(frame);
  EXPECT_EQ(ohne.DoModal(), plat::IDCANCEL);
}

TEST_F(LaufwerkFensterTest, InformationDialogAndItsMessages) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CApplikation* app = dieApp();
  app->setLaufwerk(0);
  plat::MessageScript::answer(plat::IDOK);
  frame->OnLaufwerkInfo();
  ASSERT_EQ(meldungen().size(), 1u);
  EXPECT_EQ(meldungen()[0].text, "Es wurde noch kein Standard DVD-Laufwerk ausgewählt.");
  EXPECT_EQ(meldungen()[0].caption, "Undefiniertes Laufwerk");
  EXPECT_EQ(meldungen()[0].style, plat::MB_OK | plat::MB_ICONERROR);

  app->setLaufwerk('D');  // no device
  plat::MessageScript::answer(plat::IDOK);
  frame->OnLaufwerkInfo();
  ASSERT_EQ(meldungen().size(), 2u);
  EXPECT_EQ(meldungen()[1].text, plat::errorText(ENOENT));
  EXPECT_EQ(meldungen()[1].caption, "DVD-Info konnte nicht ermittelt werden");

  // Without UDF the disc can be read but is refused, and the message text names the file system
  // that was found.
  dvdImage(0, "DATEN", "", false);
  plat::MessageScript::answer(plat::IDOK);
  frame->OnLaufwerkInfo();
  ASSERT_EQ(meldungen().size(), 3u);
  EXPECT_EQ(meldungen()[2].text, "CDFS");
  EXPECT_EQ(meldungen()[2].caption, "Falsches Dateisystem");

  dvdImage(0, "FILM_2007");
  LaufwerkInfo info{};
  // Serial number and year depend on the generated image, so the expected values come from the
  // application's own reading of the same disc.
  ASSERT_EQ(app->getLaufwerkInfo(&info), LW_OK);
  plat::DialogScript::expect<CDlgDvdInfo>([&](CDlgDvdInfo& d) {
    EXPECT_EQ(d.caption(), "DVD-Informationen");
    EXPECT_EQ(text(d, 1022), "D:");
    EXPECT_EQ(text(d, 1023), "FILM_2007");
    EXPECT_EQ(text(d, 1024), "UDF");
    EXPECT_EQ(text(d, 1025), std::to_string(info.lSeriennummer));
    // The IFO file has 2048 bytes and the VOB file 50000, together 52048; divided by 1024 that is
    // 50.83, the size in KB expected below.
    EXPECT_EQ(text(d, 1013), std::to_string(2048 + 50000));
    EXPECT_EQ(text(d, 1014), "0");
    EXPECT_EQ(text(d, 1028), "50.83 KB");
    EXPECT_EQ(text(d, 1029), "DVD 5 oder DVD 10");
    EXPECT_EQ(text(d, 1012), std::to_string(info.nJahr));
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(d.IsDlgButtonChecked(CDlgDvdInfo::IDC_REGION_1 + k), k == 0) << k;
    EXPECT_FALSE(d.GetDlgItem(CDlgDvdInfo::IDC_REGION_1 + 6)->IsEnabled());
    EXPECT_FALSE(d.GetDlgItem(CDlgDvdInfo::IDC_MEHR)->IsEnabled());
    auto* label = dynamic_cast<wxTextCtrl*>(d.GetDlgItem(1025));
    ASSERT_TRUE(label);
    // The screenshot needs a window that has been shown and had time to paint. It is hidden again
    // before OK ends the dialog.
    d.Show();
    uitest::warte(10);
    const std::string pfad = uitest::buildOrdner() + "dvd_info.png";
    EXPECT_TRUE(uitest::bildschirmfoto(&d, pfad)) << pfad;
    d.Hide();
    d.OnOK();
  });
  frame->OnLaufwerkInfo();
  EXPECT_EQ(meldungen().size(), 3u);
}

TEST_F(LaufwerkFensterTest, RecognisingTheDiscInTheCollection) {
  dieApp()->setVerzeichnisse();
  testhilfe::SammlungGroesse g;
  g.boxen = 3;
  g.dvds = 4;
  g.filme = 4;
  g.personen = 4;
  g.funktionen = 1;
  g.genres = 2;
  g.sprachen = 2;
  g.extras = 2;
  // The collection must exist before the main window starts, as the tree is checked for its boxes
  // right after the start.
  testhilfe::erzeugeSammlung(g);
  dvdImage(0, "FILM_2007");
  CApplikation* app = dieApp();
  app->setLaufwerk('D');
  LaufwerkInfo info{};
  ASSERT_EQ(app->getLaufwerkInfo(&info), LW_OK);

  // DVD 2 is this disc
  DvdElement* gelesen = datenbank.getDvd(2);
  ASSERT_TRUE(gelesen);
  // The record is copied out because the element read from the database is freed on the next line.
  Datensatz9 satz = *gelesen;
  FreeDvdListe(gelesen);
  // Serial number and both halves of the size are taken from the disc, so that the stored DVD
  // matches what the drive reports.
  satz.SN = info.lSeriennummer;
  satz.BytesLow = info.lBytesLow;
  satz.BytesHigh = info.lBytesHigh;
  ASSERT_TRUE(datenbank.updateDvd(satz));
  const int32_t boxId = datenbank.getBoxIdVonDvd(2);
  ASSERT_GT(boxId, 0);

  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CLeftView* baum = frame->getLeftView();
  BoxElement* box = app->findeBox(boxId);
  ASSERT_TRUE(box && box->hItem);
  // The box starts collapsed, so finding it expanded later shows that the command opened the way
  // to the DVD.
  EXPECT_FALSE(baum->IsExpanded(CLeftView::zuId(box->hItem)));
  frame->OnDvdErkennen();
  uitest::warte();
  EXPECT_TRUE(meldungen().empty());
  wxTreeItemId auswahl = baum->GetSelection();
  ASSERT_TRUE(auswahl.IsOk());
  BaumElement* d = baum->getBaumElement(auswahl);
  // The type has to be checked before the cast below, which is valid only for a DVD item.
  ASSERT_EQ(CMainFrame::getTyp(d), 3);
  EXPECT_EQ(static_cast<DvdElement*>(d->pElement)->id, 2);
  EXPECT_TRUE(baum->IsExpanded(CLeftView::zuId(box->hItem)));

  // an unknown disc
  dvdImage(0, "ANDERE", "x");
  plat::MessageScript::answer(plat::IDOK);
  frame->OnDvdErkennen();
  ASSERT_EQ(meldungen().size(), 1u);
  EXPECT_EQ(meldungen()[0].text, "Diese DVD ist noch unbekannt.");
  EXPECT_EQ(meldungen()[0].caption, "Hinweis");
  EXPECT_EQ(meldungen()[0].style, plat::MB_OK | plat::MB_ICONINFORMATION);

  // known, but in no box
  LaufwerkInfo anderes{};
  ASSERT_EQ(app->getLaufwerkInfo(&anderes), LW_OK);
  Datensatz9 los;
  los.SN = anderes.lSeriennummer;
  los.BytesLow = anderes.lBytesLow;
  // Inserting only yields a new id; the update then stores the values under it. The record matches
  // the disc but has no box, hence no place in the tree to select, and the message is the same as
  // for an unknown disc.
  los.id = datenbank.insertDvd();
  ASSERT_GT(los.id, 0);
  ASSERT_TRUE(datenbank.updateDvd(los));
  plat::MessageScript::answer(plat::IDOK);
  frame->OnDvdErkennen();
  ASSERT_EQ(meldungen().size(), 2u);
  EXPECT_EQ(meldungen()[1].text, "Diese DVD ist noch unbekannt.");

  // no disc to read; the door commands say nothing either way
  fs::remove(geraet(0));
  plat::MessageScript::answer(plat::IDOK);
  frame->OnDvdErkennen();
  ASSERT_EQ(meldungen().size(), 3u);
  EXPECT_EQ(meldungen()[2].text, "Die DVD-Daten konnten nicht gelesen werden.");
  frame->OnAusfahren();
  frame->OnEinfahren();
  // The eject command is tried both with a drive whose device is gone and with no drive chosen at
  // all.
  app->setLaufwerk(0);
  frame->OnAusfahren();
  EXPECT_EQ(meldungen().size(), 3u);
}

// The label is the disc's data: format directives and markup in it are shown
// as they stand.
TEST_F(LaufwerkFensterTest, ALabelWithFormatAndMarkupIsShownAsItStands) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  dieApp()->setLaufwerk('D');
  const std::string label = "%s%n<b>&x";
  dvdImage(0, label);
  LaufwerkInfo info{};
  ASSERT_EQ(dieApp()->getLaufwerkInfo(&info), LW_OK);
  EXPECT_STREQ(info.cpVolume, label.c_str());
  // Set inside the callback, so the test cannot pass when the dialog never opens.
  bool gezeigt = false;
  plat::DialogScript::expect<CDlgDvdInfo>([&](CDlgDvdInfo& d) {
    EXPECT_EQ(text(d, 1023), label);
    gezeigt = true;
    d.OnOK();
  });
  frame->OnLaufwerkInfo();
  EXPECT_TRUE(gezeigt);
  EXPECT_TRUE(meldungen().empty());
}

}  // namespace
