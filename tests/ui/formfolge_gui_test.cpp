// The right pane follows every change of what it shows: the box statistics
// of the visible form are the collection's after a new DVD, a new film, a
// paste and a delete, each done with real keys and clicks.
#include <wx/treectrl.h>

#include <string>

#include "db/datenbank/Datenbank.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

class FormFolgeTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 2, .dvds = 3, .filme = 5, .personen = 2, .funktionen = 1});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
    baum = frame->getTreeCtrl();
    wxTreeItemIdValue c;
    boxItem = baum->GetFirstChild(baum->GetRootItem(), c);
    ASSERT_TRUE(boxItem.IsOk());
  }
  // The visible form.
  CFormBasis* form() const {
    for (CFormBasis* f : {static_cast<CFormBasis*>(frame->getBoxView()),
                          static_cast<CFormBasis*>(frame->getDvdView()),
                          static_cast<CFormBasis*>(frame->getFilmView())})
      if (f && f->IsShown()) return f;
    return nullptr;
  }
  // "DVDs/Filme" as the visible form shows them and as the collection has them.
  std::string gezeigt() const {
    CFormBasis* f = form();
    return f ? f->GetDlgItemText(CFormBasis::IDC_ANZAHL_DVDS) + "/" +
                   f->GetDlgItemText(CFormBasis::IDC_ANZAHL_DVDS + 1)
             : "kein Formular";
  }
  std::string wahr() const {
    BoxInfo i;
    datenbank.getBoxInfo(boxId, &i);
    return std::to_string(i.lDvds) + "/" + std::to_string(i.lFilme);
  }
  // The first DVD item under the box and its first film item.
  wxTreeItemId ersteDvd() const {
    wxTreeItemIdValue c;
    return baum->GetFirstChild(boxItem, c);
  }
  wxTreeItemId ersterFilm() const {
    wxTreeItemIdValue c;
    wxTreeItemId d = ersteDvd();
    return d.IsOk() ? baum->GetFirstChild(d, c) : wxTreeItemId();
  }
  testhilfe::Ablauf& waehle(testhilfe::Ablauf& a, const std::string& was,
                            std::function<wxTreeItemId()> item) {
    return a
        .tu("wähle " + was,
            [this, item] {
              wxTreeItemId i = item();
              if (i.IsOk()) baum->EnsureVisible(i);
            })
        .pause(100)
        .tu("klicke " + was,
            [this, item] {
              wxTreeItemId i = item();
              if (i.IsOk()) testhilfe::eingabe::klickBaum(baum, i);
            })
        .warteBis(was + " gewählt", [this, item] {
          wxTreeItemId i = item();
          return i.IsOk() && baum->GetSelection() == i;
        });
  }
  // The visible form shows what the collection holds (recorded per step).
  testhilfe::Ablauf& vergleiche(testhilfe::Ablauf& a, const std::string& nach) {
    return a.pause(200).tu("vergleiche " + nach, [this, nach] {
      EXPECT_EQ(gezeigt(), wahr()) << "nach " << nach;
      ++vergleiche_;
    });
  }
  wxTreeCtrl* baum = nullptr;
  wxTreeItemId boxItem;
  int32_t boxId = 0;
  int vergleiche_ = 0;
  std::string filmeVorher_;
};

TEST_F(FormFolgeTest, BoxStatisticsFollowNewDvdsFilmsPasteAndDelete) {
  testhilfe::Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
  waehle(a, "Box", [this] { return boxItem; });
  a.tu("Box-Id", [this] { frame->getSelektion(nullptr, &boxId, nullptr); });
  vergleiche(a, "Auswahl der Box");

  // a new DVD: the box stays selected
  a.taste("o", testhilfe::ALT).taste("b").taste("d").warteAufFenster("DVD");
  a.klick([] { return testhilfe::knopf(testhilfe::fenster("DVD"), "OK"); }).warteBisZu("DVD");
  vergleiche(a, "neuer DVD");

  // a new film on the first DVD: the DVD stays selected
  waehle(a, "DVD", [this] { return ersteDvd(); });
  vergleiche(a, "Auswahl der DVD");
  a.taste("o", testhilfe::ALT).taste("d").taste("f").warteAufFenster("Film");
  a.klick([] { return testhilfe::knopf(testhilfe::fenster("Film"), "OK"); }).warteBisZu("Film");
  vergleiche(a, "neuem Film");

  // the DVD copied and pasted into its own box with Insert
  a.taste("o", testhilfe::ALT).taste("d").taste("k");
  waehle(a, "Box", [this] { return boxItem; });
  a.taste("Insert");
  vergleiche(a, "Einfügen");

  // a film deleted with the Delete key
  waehle(a, "Film", [this] { return ersterFilm(); });
  a.tu("vorher", [this] { filmeVorher_ = wahr(); });
  // the question is the desktop's own message box: Return gives its default, Yes
  a.taste("Delete").pause(1500).taste("Return");
  a.warteBis("Film gelöscht", [this] { return wahr() != filmeVorher_ && frame->IsActive(); });
  vergleiche(a, "Löschen des Films");
  ASSERT_TRUE(a.laufe(40000)) << a.fehler();
  EXPECT_EQ(vergleiche_, 6);
  EXPECT_GT(boxId, 0);
}

}  // namespace
