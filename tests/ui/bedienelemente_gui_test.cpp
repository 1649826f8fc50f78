// Pictures, the drop edit, the option sheet, the forms and the film tabs.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/wx/CPicture.h"
#include "platform/wx/Ui.h"
#include "res/Ressourcen.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgTabSeiten.h"
#include "ui/main/CDropEdit.h"
#include "ui/main/CFilmTabCtrl.h"
#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"
#include "ui/main/CPSOptionen.h"
#include "ui/main/CRightPane.h"

using plat::Registry;
using uitest::FensterTest;

// --- CPicture ----------------------------------------------------------------------

TEST(Bild, HimetricToPixels) {
  // The expected values follow from 2540 units to the inch at 96 pixels per inch, rounded to the
  // nearest pixel. 13 * 96 / 2540 is about 0.49 and goes down to 0, while 14 gives about 0.53 and
  // goes up to 1, so these two inputs pin the rounding border.
  EXPECT_EQ(CPicture::himetricToPixel(2540), 96);
  EXPECT_EQ(CPicture::himetricToPixel(1270), 48);
  EXPECT_EQ(CPicture::himetricToPixel(0), 0);
  EXPECT_EQ(CPicture::himetricToPixel(13), 0);
  EXPECT_EQ(CPicture::himetricToPixel(14), 1);  // 1.06 rounds to 1
}

// The origins come row by row: entry i has column i % 3 and row i / 3. A 200 x 100 area needs
// partly covered tiles at the right and bottom, since 192 is still below 200 and 96 still below
// 100. That makes 3 x 3 = 9 origins.
TEST(Bild, TileOrigins) {
  auto p = CPicture::kachelPositionen(wxRect(0, 0, 200, 100), 96, 48);
  ASSERT_EQ(p.size(), 9u);
  const int xs[3] = {0, 96, 192}, ys[3] = {0, 48, 96};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(p[size_t(i)].x, xs[i % 3]);
    EXPECT_EQ(p[size_t(i)].y, ys[i / 3]);
  }
  // a zero step would never end the loop
  EXPECT_TRUE(CPicture::kachelPositionen(wxRect(0, 0, 200, 100), 0, 48).empty());
  EXPECT_TRUE(CPicture::kachelPositionen(wxRect(0, 0, 200, 100), 96, -1).empty());
}

// Adds nothing to its base. It gives the picture tests that need tmp() a suite name of their own,
// apart from the plain TEST cases above.
class BildDatei : public testhilfe::ProgrammOrdnerTest {};

// Takes one CPicture object through its whole life, so the order of the steps matters: each load
// has to replace or clear what the step before left behind.
TEST_F(BildDatei, LoadRenderTileAndRelease) {
  CPicture bild;
  wxBitmap ziel(200, 100);
  wxMemoryDC dc(ziel);
  EXPECT_FALSE(bild.render(&dc, wxRect(0, 0, 10, 10))) << "nothing loaded";
  EXPECT_FALSE(bild.tile(&dc, wxRect(0, 0, 10, 10)));

  ASSERT_TRUE(bild.loadResource(162, "JPG"));
  EXPECT_EQ(bild.getBreite(), 100);
  EXPECT_EQ(bild.getHoehe(), 140);
  EXPECT_GT(bild.getGroesse(), 0u);
  // A null target has to be refused while a picture is loaded. Before the load the call would
  // return false anyway and prove nothing about the pointer.
  EXPECT_FALSE(bild.render(nullptr, wxRect(0, 0, 10, 10)));
  EXPECT_TRUE(bild.render(&dc, wxRect(0, 0, 99, 139)));
  EXPECT_TRUE(bild.tile(&dc, wxRect(0, 0, 200, 100)));

  // a file that is no picture: false, and the old picture is gone
  std::string kaputt = tmp() + "kein.jpg";
  testhilfe::schreibeDatei(kaputt, "das ist kein Bild");
  // The failed load follows a successful one on purpose. Only then do the zero sizes show that the
  // old 100 x 140 picture was dropped and not merely left unset.
  EXPECT_FALSE(bild.loadFile(kaputt));
  EXPECT_EQ(bild.getBreite(), 0);
  EXPECT_EQ(bild.getHoehe(), 0);
  EXPECT_EQ(bild.getGroesse(), 0u);
  EXPECT_FALSE(bild.render(&dc, wxRect(0, 0, 99, 139)));
  EXPECT_FALSE(bild.loadFile(tmp() + "fehlt.png"));

  ASSERT_TRUE(bild.loadResource(172, "JPG"));
  EXPECT_EQ(bild.getBreite(), 320);
  EXPECT_EQ(bild.getHoehe(), 240);
  // the block is copied: the caller may release its own at once
  const Ressource* r = findeRessource("JPG", 162);
  ASSERT_TRUE(r);
  std::string kopie(reinterpret_cast<const char*>(r->daten), r->groesse);
  ASSERT_TRUE(bild.loadBuffer(kopie.data(), kopie.size()));
  // Overwrites the caller's bytes with zeros while the string stays alive. The render that follows
  // must therefore work from the picture's own data and not from a pointer into this buffer.
  kopie.assign(kopie.size(), '\0');
  EXPECT_TRUE(bild.render(&dc, wxRect(0, 0, 50, 70)));
  bild.freePicture();
  EXPECT_FALSE(bild.istGeladen());
  // Takes the bitmap out of the device context before either is destroyed, as wxWidgets expects
  // for a bitmap that was selected for drawing.
  dc.SelectObject(wxNullBitmap);
}

TEST(Bild, EveryTreePictureAndIconIsEmbedded) {
  // The checks in these loops are EXPECT and not ASSERT, so one missing resource does not hide the
  // others, and the streamed id tells which one failed.
  for (int id : {130, 131, 134, 135, 136, 137, 138, 139, 140, 141, 154, 162, 191, 196, 203}) {
    CPicture b;
    EXPECT_TRUE(b.loadResource(id, "BITMAP")) << id;
    EXPECT_EQ(b.getBreite(), 16) << id;
  }
  for (int id : {128, 156, 157, 158, 159, 160, 175}) {
    CPicture b;
    EXPECT_TRUE(b.loadResource(id, "ICON")) << id;
    EXPECT_EQ(b.getBreite(), 32) << id;
  }
  // Cursors are only checked for loading; no width is demanded of them as it is of the bitmaps
  // (16) and icons (32).
  for (int id : {147, 149}) {
    CPicture b;
    EXPECT_TRUE(b.loadResource(id, "CURSOR")) << id;
  }
}

// --- CDropEdit --------------------------------------------------------------------------

TEST(DropEdit, OnlyASingleFileIsTaken) {
  auto* f = new wxFrame(nullptr, wxID_ANY, wxString(L"t"));
  auto* e = new CDropEdit(f, 1042);
  int meldungen = 0;
  // The edit is handed the address of this stack object further down. It stays alive until the end
  // of the test, after the frame and its child edit have been told to go. The counter is declared
  // before it because the bound lambda refers to it.
  wxEvtHandler besitzer;
  besitzer.Bind(EVT_DATEI_ABGELEGT, [&](wxCommandEvent& ev) {
    ++meldungen;
    EXPECT_EQ(ev.GetId(), WM_APP_DROP);
  });
  wxArrayString zwei;
  zwei.Add(wxString::FromUTF8("/tmp/a.txt"));
  zwei.Add(wxString::FromUTF8("/tmp/b.txt"));
  e->dateienAbgelegt(zwei);
  EXPECT_EQ(e->getDropPfad(), "");
  wxArrayString eins;
  eins.Add(wxString::FromUTF8("/tmp/a.txt"));
  e->dateienAbgelegt(eins);  // no owner yet: stored, nobody told
  EXPECT_EQ(e->getDropPfad(), "/tmp/a.txt");
  EXPECT_EQ(meldungen, 0);
  e->setOwner(&besitzer);
  // A different path than before, so the check can tell a newly stored path from the one left by
  // the previous drop.
  eins[0] = wxString::FromUTF8("/tmp/c.txt");
  e->dateienAbgelegt(eins);
  EXPECT_EQ(e->getDropPfad(), "/tmp/c.txt");
  EXPECT_EQ(meldungen, 1);
  // A drop of two files is turned down without a message even when an owner is set and an earlier
  // path is stored.
  e->dateienAbgelegt(zwei);
  EXPECT_EQ(meldungen, 1);
  f->Destroy();
  uitest::warte();
}

TEST(DropEdit, APathOutsideWindows1252OrLongerThan259BytesIsKeptWhole) {
  auto* f = new wxFrame(nullptr, wxID_ANY, wxString(L"t"));
  auto* e = new CDropEdit(f, 1042);
  // The literal is split before the "d" because d is a hex digit: "\xB3d" in one piece would be
  // read as a single, too large escape. The first and last letters of the name have no place in
  // Windows-1252, so a detour through that code page would lose them.
  const std::string polnisch =
      "/tmp/\xC5\x81\xC3\xB3"
      "d\xC5\xBA.txt";  // "Łódź.txt" in UTF-8
  // 5 + 300 + 4 = 309 bytes, well past the 259 that a fixed path buffer of 260 characters can
  // hold.
  const std::string lang = "/tmp/" + std::string(300, 'l') + ".txt";
  for (const std::string& p : {polnisch, lang}) {
    wxArrayString eins;
    eins.Add(wxString::FromUTF8(p));
    e->dateienAbgelegt(eins);
    EXPECT_EQ(e->getDropPfad(), p);
  }
  f->Destroy();
  uitest::warte();
}

// --- the option sheet ----------------------------------------------------------------------

namespace {
// Reads one registry value. The result of the read is ignored, but the start value 0xDEADBEEF
// makes a value that was never filled in stand out in a failed comparison, where a 0 could pass
// for a real setting.
uint32_t dword(const char* name) {
  uint32_t v = 0xDEADBEEF;
  Registry::readDword(name, v);
  return v;
}
// Gives null when the id is not on the page or belongs to another kind of control. Callers use the
// result unchecked, and pages start only when first shown, so zeigeSeite has to come first for
// every page but page 0.
wxCheckBox* box(COptSeite* s, int id) { return dynamic_cast<wxCheckBox*>(s->FindWindow(id)); }
}  // namespace

TEST_F(FensterTest, OptionSheetApplyThenCancelKeepsMemoryNotRegistry) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->getOptionen()->flag[OPT_GITTERLINIEN], 1);
  // The script is only registered here and runs while OnOptionen has the sheet open. It must
  // therefore stand before that call, and the checks on memory and registry after it.
  plat::DialogScript::expect<CPSOptionen>([](CPSOptionen& s) {
    EXPECT_EQ(s.caption(), "Optionen");
    COptSeite* a = s.getSeite(0);
    EXPECT_TRUE(a->istGezeigt());
    EXPECT_FALSE(s.getSeite(1)->istGezeigt()) << "pages start when first shown";
    EXPECT_TRUE(box(a, CPPOptAllgemein::IDC_GITTERLINIEN)->GetValue());
    EXPECT_FALSE(s.istApplyAktiv());
    box(a, CPPOptAllgemein::IDC_GITTERLINIEN)->SetValue(false);
    // wxCheckBox::SetValue sends no event, so the page has to be marked as changed by hand, as a
    // click would do it. Without this the apply button would stay off.
    a->SetModified();
    EXPECT_TRUE(s.istApplyAktiv());
    s.OnApply();
    EXPECT_FALSE(s.istApplyAktiv());
    // the film-title combo writes at once, without apply
    s.zeigeSeite(2);
    auto* suchen = static_cast<CPPOptSuchen*>(s.getSeite(2));
    // The setting is the list index plus one: index 6 goes with the stored 7, and index 1 chosen
    // below ends up as 2 in memory.
    EXPECT_EQ(suchen->getTitelSuche()->GetSelection(), 6);
    EXPECT_EQ(plat::fromUi(suchen->getTitelSuche()->GetString(2)), "Haupt- und Original-Titel");
    suchen->getTitelSuche()->SetSelection(1);
    // SetSelection on a wxChoice sends no event either, so the handler is called directly.
    suchen->OnSelchangeTitelSuche();
    s.OnCancel();
  });
  frame->OnOptionen();
  EXPECT_EQ(frame->getOptionen()->flag[OPT_GITTERLINIEN], 0);
  EXPECT_EQ(frame->getOptionen()->lFilmTitelSuche, 2);
  EXPECT_EQ(dword("Options"), 47118u) << "the registry is written only after OK";
  EXPECT_EQ(dword("FilmTitelSuche"), 7u);
}

TEST_F(FensterTest, OptionSheetOkWritesEveryShownPage) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  plat::DialogScript::expect<CPSOptionen>([](CPSOptionen& s) {
    auto* a = s.getSeite(0);
    auto* feld = dynamic_cast<wxTextCtrl*>(a->FindWindow(CPPOptAllgemein::IDC_MAX_FILME));
    ASSERT_TRUE(feld);
    EXPECT_EQ(plat::fromUi(feld->GetValue()), "10");
    // The pages are changed here without SetModified, so this also shows that OnOK takes over the
    // values of shown pages that were not marked as changed.
    feld->ChangeValue(wxString::FromUTF8("999"));
    s.zeigeSeite(4);
    box(s.getSeite(4), CPPOptXML::IDC_MIT_COVER)->SetValue(false);
    s.zeigeSeite(2);
    box(s.getSeite(2), CPPOptSuchen::IDC_SUCHE_SENSITIV)->SetValue(true);
    // the page "Import / Export" was never shown: its apply does not run
    s.OnOK();
  });
  frame->OnOptionen();
  EXPECT_EQ(frame->getOptionen()->lMaxFilmeAufklappen, 999);
  EXPECT_EQ(dword("MaxFilmeAufklappen"), 999u);
  EXPECT_EQ(frame->getOptionen2()->flag[OPT2_XML_MIT_COVER], 0);
  EXPECT_EQ(dword("Options2"), 8u);
  // 47118 is 0xB80E, in which bit 14 is clear. Ticking the case-sensitive search sets just that
  // bit, giving 0xF80E or 63502; the other bits must come through unchanged.
  EXPECT_EQ(dword("Options"), 47118u | (1u << 14));
  EXPECT_EQ(dieApp()->getGrossKlein(), 1);

  // Opens the sheet a second time. The 999 saved before makes sure that the 0 expected below comes
  // from the unreadable text and is not a left-over start value.
  plat::DialogScript::expect<CPSOptionen>([](CPSOptionen& s) {
    auto* feld =
        dynamic_cast<wxTextCtrl*>(s.getSeite(0)->FindWindow(CPPOptAllgemein::IDC_MAX_FILME));
    feld->ChangeValue(wxString::FromUTF8("abc"));
    s.OnOK();
  });
  frame->OnOptionen();
  EXPECT_EQ(frame->getOptionen()->lMaxFilmeAufklappen, 0) << "no number reads as 0";
}

TEST(FilterAuswahl, EmptyEntryFirstThenByNameWithTheActiveOneSelected) {
  auto* f = new wxFrame(nullptr, wxID_ANY, wxString(L"t"));
  auto* c = new wxChoice(f, 1080);
  std::vector<int32_t> daten;
  // The entries are given in the wrong order and with mixed case. A plain byte comparison would
  // put "Zeta" before "alpha", since capitals have the lower codes, so the expected order also
  // proves that case is ignored.
  FilterEintraege filter = {{"Zeta", 7}, {"alpha", 3}};
  fuelleFilterAuswahl(c, daten, filter, 7);
  ASSERT_EQ(c->GetCount(), 3u);
  EXPECT_EQ(plat::fromUi(c->GetString(0)), "");
  EXPECT_EQ(plat::fromUi(c->GetString(1)), "alpha");
  EXPECT_EQ(plat::fromUi(c->GetString(2)), "Zeta");
  // The vector runs parallel to the list: the entry at index i has its filter number in daten[i],
  // and the empty entry has -1. Looking for filter 7 finds it at index 2, which becomes the
  // selection.
  EXPECT_EQ(daten, (std::vector<int32_t>{-1, 3, 7}));
  EXPECT_EQ(c->GetSelection(), 2);
  fuelleFilterAuswahl(c, daten, filter, 99);  // a filter that no longer exists
  EXPECT_EQ(c->GetSelection(), 0);
  f->Destroy();
  uitest::warte();
}

// --- forms and film tabs ----------------------------------------------------------------------

TEST_F(FensterTest, FormsAreLaidOutWithTheirControls) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CRightPane* p = frame->getRightPane();
  auto* box = static_cast<CFormViewBox*>(p->getView(1));
  for (int id : std::initializer_list<int>{
           CFormViewBox::IDC_COVER, CFormViewBox::IDC_FSK_BILD, CFormViewBox::IDC_ANZAHL_DVDS,
           CFormViewBox::IDC_ANZAHL_DVDS + 1, CFormViewBox::IDC_ANZAHL_DVDS + 2,
           CFormViewBox::IDC_ANZAHL_DVDS + 3, CFormViewBox::IDC_TITEL, CFormViewBox::IDC_EAN,
           CFormViewBox::IDC_VERPACKUNG, CFormViewBox::IDC_EXTRAS, CFormViewBox::IDC_BEARBEITEN})
    EXPECT_TRUE(box->FindWindow(id)) << id;
  EXPECT_EQ(box->GetDlgItemText(CFormViewBox::IDC_BEARBEITEN), "&Bearbeiten");
  EXPECT_EQ(box->getExtrasListe()->GetColumnCount(), 1);
  // the forms start after the options were read: grid lines are on by default
  EXPECT_TRUE(box->getExtrasListe()->HasFlag(wxLC_HRULES));
  EXPECT_TRUE(box->hatHintergrund()) << "the built-in tile";
  auto* dvd = static_cast<CFormViewDvd*>(p->getView(2));
  // The eight boxes have consecutive ids and the labels "1" to "8"; for i = 7 the label is '1' + 7
  // = '8'. They are disabled because the form only displays the codes.
  for (int i = 0; i < 8; ++i) {
    auto* c = dynamic_cast<wxCheckBox*>(dvd->FindWindow(CFormViewDvd::IDC_LAENDERCODE_1 + i));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->IsEnabled());
    EXPECT_EQ(plat::fromUi(c->GetLabel()), std::string(1, char('1' + i)));
  }
  EXPECT_EQ(dvd->GetDlgItemText(CFormViewDvd::IDC_LAENDERCODE_TEXT), "Ländercode (RC)");
  auto* film = static_cast<CFormViewFilm*>(p->getView(3));
  EXPECT_TRUE(film->getTitelListe()->HasFlag(wxLC_HRULES));
  for (int id : std::initializer_list<int>{
           CFormViewFilm::IDC_TITEL, CFormViewFilm::IDC_DAUER, CFormViewFilm::IDC_JAHR,
           CFormViewFilm::IDC_FSK, CFormViewFilm::IDC_FILM_FSK_BILD, CFormViewFilm::IDC_INHALT,
           CFormViewFilm::IDC_KOMMENTAR, CFormViewFilm::IDC_SEITEN, CFormViewFilm::IDC_BEARBEITEN})
    EXPECT_TRUE(film->FindWindow(id)) << id;
  CFilmTabCtrl* tabs = film->getTabCtrl();
  const char* texte[7] = {"Bildformate", "Genre",  "Sprachen", "Untertitel",
                          "Personen",    "Inhalt", "Kommentar"};
  ASSERT_EQ(tabs->GetPageCount(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(plat::fromUi(tabs->GetPageText(i)), texte[i]);
  auto* personen = static_cast<CDlgTabPersonen*>(tabs->getSeite(4));
  EXPECT_EQ(personen->getListe()->GetColumnCount(), 3);
  auto* sprachen = static_cast<CDlgTabSprachen*>(tabs->getSeite(2));
  EXPECT_EQ(sprachen->getListe()->GetColumnCount(), 2);
  EXPECT_EQ(tabs->getSichtbar(), 0);
  // Valid pages are 0 to 6. Indexes just outside at either end must be ignored and leave page 0
  // showing.
  tabs->selectTab(7);
  tabs->selectTab(-1);
  EXPECT_EQ(tabs->getSichtbar(), 0);
  tabs->selectTab(3);
  EXPECT_EQ(tabs->getSichtbar(), 3);
  // The control's own record of the visible page and the notebook's selection are separate values,
  // so both are checked after a change.
  EXPECT_EQ(tabs->GetSelection(), 3);
  const int ordner[7] = {-I_BILDFORMAT, -I_GENRE,  -I_SPRACHE,  -I_UNTERTITEL,
                         -I_PERSON,     -I_INHALT, -I_KOMMENTAR};
  // Each tab index maps to the negated folder constant, in the same order as the tab texts above.
  // Moving a tab means changing both tables.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CFilmTabCtrl::ordnerTyp(i), ordner[i]);
}

// The film pages' columns take the list's client width, its half or its
// third, once the page has its size and again when the window grows.
TEST_F(FensterTest, FilmPageColumnsShareTheListWidth) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // The film form has to be the visible view, because its pages get a real size only when they are
  // laid out.
  frame->getRightPane()->switchView(3);
  auto* film = static_cast<CFormViewFilm*>(frame->getRightPane()->getView(3));
  CFilmTabCtrl* tabs = film->getTabCtrl();
  // Used before and after the resize. It reads the client width afresh on each call, so the
  // columns are compared with the current size. The division is whole: a width of 500 with three
  // columns gives 166 each and leaves 2 pixels over.
  auto pruefe = [&](const char* wann) {
    for (int seite : {0, 2, 4}) {
      tabs->selectTab(seite);
      uitest::warte(10);
      wxListCtrl* l = static_cast<CDlgTabListe*>(tabs->getSeite(seite))->getListe();
      int w = l->GetClientSize().GetWidth();
      EXPECT_GT(w, 300) << wann << " page " << seite << " is laid out";
      int n = l->GetColumnCount();
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(l->GetColumnWidth(i), w / n) << wann << " page " << seite << " column " << i;
    }
  };
  pruefe("at start");
  // Only the width grows. Columns that were set once at the start and never again would pass the
  // first round and fail the second.
  frame->SetSize(frame->GetSize() + wxSize(200, 0));
  uitest::warte(10);
  pruefe("after a resize");
}

// The cover fills the cover field, which is laid out in dialog units (about
// 132 x 185 pixels with the default font), not a fixed 99 x 139 pixels.
TEST_F(FensterTest, CoverFillsTheCoverField) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  // A plain red picture makes any uncovered spot visible in the green channel too. It is saved as
  // PNG because that is lossless; JPEG could shift the colours and break the exact comparison with
  // 255 and 0.
  wxImage rot(50, 70);
  rot.SetRGB(wxRect(0, 0, 50, 70), 255, 0, 0);
  const std::string datei = tmp() + "rot.png";
  ASSERT_TRUE(rot.SaveFile(wxString::FromUTF8(datei), wxBITMAP_TYPE_PNG));
  for (int typ : {1, 2, 3}) {
    CFormBasis* form = frame->getRightPane()->getView(typ);
    ASSERT_TRUE(form->getCoverBild().loadFile(datei));
    auto* feld = dynamic_cast<CCoverFeld*>(form->FindWindow(CFormBasis::IDC_COVER));
    ASSERT_TRUE(feld);
    wxSize g = feld->GetClientSize();
    EXPECT_GT(g.x, 99) << "the field is wider than the old fixed picture";
    EXPECT_GT(g.y, 139);
    wxBitmap ziel(g);
    {
      // The inner block ends the device context's life before the bitmap is converted, so the
      // bitmap is no longer selected for drawing when its pixels are read. Calling zeichne
      // directly avoids waiting for a paint event.
      wxMemoryDC dc(ziel);
      feld->zeichne(dc);
    }
    wxImage bild = ziel.ConvertToImage();
    // The points lie just inside two opposite corners and at the middle of the bottom edge. In a
    // 132 x 185 field they are (1,1), (130,183) and (66,183); a picture drawn at 99 x 139 from the
    // top left would miss the last two.
    for (wxPoint p : {wxPoint(1, 1), wxPoint(g.x - 2, g.y - 2), wxPoint(g.x / 2, g.y - 2)}) {
      EXPECT_EQ(bild.GetRed(p.x, p.y), 255) << typ << " at " << p.x << "," << p.y;
      EXPECT_EQ(bild.GetGreen(p.x, p.y), 0) << typ << " at " << p.x << "," << p.y;
    }
  }
}

// Ratings up to 99 appear as they are and larger ones are capped at "99". 255 is the exception and
// reads as unknown, so 254 and 255 together mark where the cap ends.
TEST(FilmForm, AgeRatingText) {
  EXPECT_EQ(CFormViewFilm::fskText(0), "0");
  EXPECT_EQ(CFormViewFilm::fskText(17), "17");
  EXPECT_EQ(CFormViewFilm::fskText(99), "99");
  EXPECT_EQ(CFormViewFilm::fskText(100), "99");
  EXPECT_EQ(CFormViewFilm::fskText(150), "99");
  EXPECT_EQ(CFormViewFilm::fskText(254), "99");
  EXPECT_EQ(CFormViewFilm::fskText(255), "???");
}

// Checks only that a picture can be taken and the file exists, not what it shows. It is written to
// the folder from buildOrdner() and not to tmp().
TEST_F(FensterTest, ScreenshotOfTheMainWindow) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  frame->SetSize(1000, 700);
  // Gives the window time to lay itself out at the new size before it is captured.
  uitest::warte(10);
  std::string pfad = uitest::buildOrdner() + "hauptfenster.png";
  EXPECT_TRUE(uitest::bildschirmfoto(frame, pfad)) << pfad;
  EXPECT_TRUE(plat::isFile(pfad));
}
