// The status dialog under a real user: the validation run of a large
// collection, started from the menu by Alt and mnemonics, shows its text and
// progress while it runs and stops after the step under way when "Abbrechen"
// is clicked, Escape is pressed or the window manager closes the window. Every
// box the run reached is whole: all its DVD and film positions are
// renumbered; every other box is as it was. The export of all boxes, the
// other job of the dialog, stops the same way, each file it wrote whole.
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/CApplikation.h"
#include "exchange/BoxDatei.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "app/Log.h"
#include "db/tabellen/Tabellen.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgStatus.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

// Large enough that the run takes several seconds; positions are turned
// round before it, so that every box the run reaches gets rewritten.
constexpr int BOXEN = 4000;
constexpr uint16_t VERDREHT = 1000;

std::string logText() { return testhilfe::leseDatei(meldungenPfad + "db_validate.log"); }

// The boxes the run began, in the order of the message file ("Box %d [...").
std::vector<int32_t> begonneneBoxen(const std::string& log) {
  std::vector<int32_t> ids;
  for (size_t p = log.find("\r\nBox "); p != std::string::npos; p = log.find("\r\nBox ", p + 1))
    ids.push_back(std::atoi(log.c_str() + p + 6));
  return ids;
}

CDlgStatus* statusDialog() { return dynamic_cast<CDlgStatus*>(testhilfe::fenster("Status")); }
std::string statusText() {
  auto* t = dynamic_cast<wxTextCtrl*>(testhilfe::kind(statusDialog(), CDlgStatus::IDC_STATUSTEXT));
  return t ? plat::fromUi(t->GetValue()) : std::string();
}
int balken() {
  auto* g = dynamic_cast<wxGauge*>(testhilfe::kind(statusDialog(), CDlgStatus::IDC_PROGRESS));
  return g ? g->GetValue() : -1;
}

// Pos of every link row of a table, by row id.
template <class T, class S>
std::map<int32_t, S> zeilen() {
  T t;
  std::map<int32_t, S> m;
  ListenElement* l = t.selectAll();
  for (ListenElement* e = l; e; e = e->pNext) {
    auto* s = static_cast<S*>(e->pObjekt);
    m[s->id] = *s;
  }
  Tabelle::delListe(l);
  return m;
}

enum class Abbruch { KLICK, ESCAPE, SCHLIESSEN };

// Watches the cancel on its way to the dialog: the button's click (a click
// or Escape) and the close request; the handlers only look and pass it on.
void beobachteAbbruch(wxTopLevelWindow* status, std::function<void()> merke) {
  wxWindow* knopf = testhilfe::knopf(status, "Abbrechen");
  ASSERT_TRUE(knopf);
  // counted once the dialog's own handler has cleared the running flag
  knopf->Bind(wxEVT_BUTTON, [merke](wxCommandEvent& e) {
    wxTheApp->CallAfter(merke);
    e.Skip();
  });
  status->Bind(wxEVT_CLOSE_WINDOW, [merke](wxCloseEvent& e) {
    wxTheApp->CallAfter(merke);
    e.Skip();
  });
}

class GrosseSammlungTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung(
        {.boxen = BOXEN, .dvds = 2 * BOXEN, .filme = 4 * BOXEN, .personen = 20, .funktionen = 2});
    vorbereiten();
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  virtual void vorbereiten() {}
};

class StatusDialogTest : public GrosseSammlungTest, public ::testing::WithParamInterface<Abbruch> {
 protected:
  void vorbereiten() override { verdrehe(); }
  // Every position p becomes VERDREHT - p: the renumbering gives each owner's
  // rows 1..n again, in the reverse order.
  void verdrehe() {
    TabelleDVD_Box dvdBox;
    ListenElement* l = dvdBox.selectAll();
    for (ListenElement* e = l; e; e = e->pNext) {
      Datensatz7 s = *static_cast<Datensatz7*>(e->pObjekt);
      s.Pos = static_cast<uint16_t>(VERDREHT - s.Pos);
      ASSERT_TRUE(dvdBox.update(s));
    }
    Tabelle::delListe(l);
    TabelleDVD_Film dvdFilm;
    l = dvdFilm.selectAll();
    for (ListenElement* e = l; e; e = e->pNext) {
      Datensatz2 s = *static_cast<Datensatz2*>(e->pObjekt);
      s.Pos = static_cast<uint16_t>(VERDREHT - s.Pos);
      ASSERT_TRUE(dvdFilm.update(s));
    }
    Tabelle::delListe(l);
  }

  // Each box is wholly renumbered (it was reached) or wholly as it was.
  void pruefeGanzeSchritte(const std::set<int32_t>& erreicht) {
    auto boxZeilen = zeilen<TabelleDVD_Box, Datensatz7>();
    auto filmZeilen = zeilen<TabelleDVD_Film, Datensatz2>();
    std::map<int32_t, std::vector<const Datensatz7*>> jeBox;
    std::map<int32_t, int32_t> boxDerDvd;
    for (auto& [id, s] : boxZeilen) {
      jeBox[s.Box_Id].push_back(&s);
      boxDerDvd[s.DVD_Id] = s.Box_Id;
    }
    std::map<int32_t, std::vector<const Datensatz2*>> jeDvd;
    for (auto& [id, s] : filmZeilen) jeDvd[s.DVD_Id].push_back(&s);
    int falsch = 0;
    for (auto& [box, dvds] : jeBox) {
      bool neu = erreicht.count(box) != 0;
      // the generator numbered a box's DVDs 1..n in row order: renumbered
      // they run n..1
      for (size_t i = 0; i < dvds.size(); ++i) {
        uint16_t soll = neu ? static_cast<uint16_t>(dvds.size() - i)
                            : static_cast<uint16_t>(VERDREHT - (i + 1));
        if (dvds[i]->Pos != soll && falsch++ < 5)
          ADD_FAILURE() << "box " << box << (neu ? " reached" : " not reached") << ": DVD row "
                        << dvds[i]->id << " Pos " << dvds[i]->Pos << ", expected " << soll;
        const auto& filme = jeDvd[dvds[i]->DVD_Id];
        for (size_t j = 0; j < filme.size(); ++j) {
          uint16_t f = neu ? static_cast<uint16_t>(filme.size() - j)
                           : static_cast<uint16_t>(VERDREHT - (j + 1));
          if (filme[j]->Pos != f && falsch++ < 5)
            ADD_FAILURE() << "box " << box << (neu ? " reached" : " not reached")
                          << ": film row " << filme[j]->id << " Pos " << filme[j]->Pos
                          << ", expected " << f;
        }
      }
    }
    EXPECT_EQ(falsch, 0);
  }
};

TEST_P(StatusDialogTest, ValidationShowsItsProgressAndStopsAfterTheStepUnderWay) {
  // the boxes begun when the cancel reached the dialog; the observers only
  // look and hand the event on
  int beimAbbruch = -1;
  auto merke = [&beimAbbruch] {
    if (beimAbbruch < 0) beimAbbruch = static_cast<int>(begonneneBoxen(logText()).size());
  };
  std::string text1;
  int balken1 = -1;
  bool gemessen = false;

  testhilfe::Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
      .taste("b", testhilfe::ALT)  // "Daten&bank"
      .taste("v")                  // "&Validieren"
      .warteBis("Frage offen", [this] { return !frame->IsActive(); })
      .pause(300)
      .taste("Return")  // the question's default answer: begin
      .warteAufFenster("Status")
      .tu("Beobachter", [&] { beobachteAbbruch(testhilfe::fenster("Status"), merke); })
      .warteBis("Text und Balken zeigen den Lauf",
                [&] { return statusText().rfind("(1/3) Normalisiere Objekte von Box ", 0) == 0 &&
                             balken() > 0; })
      .tu("Stand 1",
          [&] {
            text1 = statusText();
            balken1 = balken();
          })
      .warteBis("Text und Balken laufen weiter",
                [&] { return statusText() != text1 && balken() > balken1; })
      .tu("gemessen", [&] { gemessen = true; });
  switch (GetParam()) {
    case Abbruch::KLICK:
      a.klick([] { return testhilfe::knopf(testhilfe::fenster("Status"), "Abbrechen"); });
      break;
    case Abbruch::ESCAPE:
      a.taste("Escape");
      break;
    case Abbruch::SCHLIESSEN:
      a.taste("F4", testhilfe::ALT);  // the window manager closes the window
      break;
  }
  a.warteBisZu("Status", 3000)
      .warteBis("Log beendet",
                [] {
                  std::string l = logText();
                  return l.size() >= 34 &&
                         l.substr(l.size() - 34) == "<= Datenbank-Validierung beendet\r\n";
                })
      .warteBis("Abschlussmeldung offen", [this] { return !frame->IsActive(); })
      .pause(300)
      .taste("Return")
      .warteBis("Hauptfenster wieder aktiv", [this] { return frame->IsActive(); });
  ASSERT_TRUE(a.laufe(120000)) << a.fehler();
  EXPECT_TRUE(gemessen);

  std::string log = logText();
  std::vector<int32_t> begonnen = begonneneBoxen(log);
  ASSERT_GE(beimAbbruch, 1) << "the cancel reached the dialog while it ran";
  // the step under way when the cancel came, and at most the one that had
  // just begun as it came
  EXPECT_GE(static_cast<int>(begonnen.size()), beimAbbruch);
  // the count is taken once the cancel cleared the flag: the box under way
  // ends, and one that passed the check just before may still begin
  EXPECT_LE(static_cast<int>(begonnen.size()), beimAbbruch + 2);
  EXPECT_LT(begonnen.size(), static_cast<size_t>(BOXEN) / 2) << "stopped mid-run";
  EXPECT_EQ(log.find("Normierung aller DVD- und Film-Positionen der Boxen abgeschlossen."),
            std::string::npos);
  pruefeGanzeSchritte(std::set<int32_t>(begonnen.begin(), begonnen.end()));
  EXPECT_FALSE(CDlgStatus::laeuftEiner());
  EXPECT_FALSE(dieApp()->istBeschaeftigt());
}

INSTANTIATE_TEST_SUITE_P(Abbruch, StatusDialogTest,
                         ::testing::Values(Abbruch::KLICK, Abbruch::ESCAPE, Abbruch::SCHLIESSEN),
                         [](const ::testing::TestParamInfo<Abbruch>& i) {
                           switch (i.param) {
                             case Abbruch::KLICK: return std::string("ClickOnAbbrechen");
                             case Abbruch::ESCAPE: return std::string("Escape");
                             default: return std::string("WindowManagerClose");
                           }
                         });

// --- the export of all boxes ---------------------------------------------------------

class AlleExportierenTest : public GrosseSammlungTest {
 protected:
  void SetUp() override {
    GrosseSammlungTest::SetUp();
    ziel = tmp() + "alle/";
    plat::makeFolder(ziel);
    plat::FileChooserScript::install();  // the toolkit's own chooser answers by script
    plat::FileChooserScript::answer(ziel + "alle exporte.box");
  }
  void TearDown() override {
    plat::FileChooserScript::uninstall();
    GrosseSammlungTest::TearDown();
  }
  // Every name in the folder, or only the finished box files.
  std::vector<std::string> dateien(bool alle = false) const {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ziel)) {
      std::string n = e.path().filename().string();
      if (alle || (n[0] != '.' && n.size() > 4 && n.substr(n.size() - 4) == ".box"))
        namen.push_back(n);
    }
    return namen;
  }
  std::string ziel;
};

TEST_F(AlleExportierenTest, ShowsItsProgressAndAClickOnAbbrechenStopsItAfterTheBoxUnderWay) {
  int beimAbbruch = -1;  // files written when the cancel reached the dialog
  auto merke = [&] {
    if (beimAbbruch < 0) beimAbbruch = static_cast<int>(dateien().size());
  };
  std::string text1;
  int balken1 = -1;
  testhilfe::Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
      .taste("d", testhilfe::ALT)  // "&Daten"
      .taste("x")                  // "Alle e&xportieren"
      .warteAufFenster("Art des Exports")
      .klick([] { return testhilfe::knopf(testhilfe::fenster("Art des Exports"), "OK"); })
      .warteAufFenster("Status")
      .tu("Beobachter", [&] { beobachteAbbruch(testhilfe::fenster("Status"), merke); })
      .warteBis("Text und Balken zeigen den Lauf",
                [&] { return statusText().rfind("Exportiere Box ", 0) == 0 && balken() > 0; })
      .tu("Stand 1",
          [&] {
            text1 = statusText();
            balken1 = balken();
          })
      .warteBis("Text und Balken laufen weiter",
                [&] { return statusText() != text1 && balken() > balken1; })
      .klick([] { return testhilfe::knopf(testhilfe::fenster("Status"), "Abbrechen"); })
      .warteBisZu("Status", 3000)
      .warteBis("Hauptfenster wieder aktiv", [this] { return frame->IsActive(); });
  ASSERT_TRUE(a.laufe(120000)) << a.fehler();
  EXPECT_EQ(plat::FileChooserScript::unanswered(), 0u);

  std::vector<std::string> namen = dateien();
  ASSERT_GE(beimAbbruch, 1) << "the cancel reached the dialog while it ran";
  EXPECT_GE(static_cast<int>(namen.size()), beimAbbruch);
  // the folder is listed once the cancel cleared the flag: the box under way
  // is written, and one that passed the check just before may still be
  EXPECT_LE(static_cast<int>(namen.size()), beimAbbruch + 2) << "at most the box under way";
  EXPECT_LT(namen.size(), static_cast<size_t>(BOXEN) / 2) << "stopped mid-run";
  EXPECT_EQ(dateien(true).size(), namen.size()) << "no temporary file left";
  for (const std::string& n : namen) {
    BoxDatei d;
    EXPECT_TRUE(d.loadBoxDatei(ziel + n)) << n << " is whole";
  }
  EXPECT_FALSE(CDlgStatus::laeuftEiner());
  EXPECT_FALSE(dieApp()->istBeschaeftigt());
}

}  // namespace
