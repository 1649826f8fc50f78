// Speed of the real tree under a display: a generated collection of N boxes
// (2N DVDs, 5N films) in a temporary program folder, the main window shown,
// then
//  - "select and expand": each box of a sample selected and expanded, the
//    events handled after each step as the user's clicks would (the right pane
//    and the title follow the selection) and what the step left to paint
//    painted;
//  - "expand all": the expand-all command on each box of the sample (every
//    level of the box loaded and expanded);
//  - "collapse all": the collapse-all command over the whole tree;
//  - "first expand": right after the window opened, as after the program's
//    start (nothing of the tables in memory but what the window showed),
//    one box in the middle of the tree selected and expanded, then a second
//    box far from it ("next expand").
// Median of three passes, per box of the sample, with the tree's paints per
// box; N = 500 and 5,000 times the size factor (QUILLOR_BENCH_FAKTOR). The
// sample is spread over the tree.
#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "ui/app/CQuillorApp.h"
#include "bench/Faktor.h"
#include "db/tabellen/DateiCache.h"
#include "db/tabellen/TabellenDatei.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/TestUmgebung.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"

namespace {

using Uhr = std::chrono::steady_clock;

// The program folder of the test fixtures, used outside a test.
struct Ordner : testhilfe::ProgrammOrdnerTest {
  void TestBody() override {}
  void an() { SetUp(); }
  void ab() { TearDown(); }
};

void warte(int runden = 1) {
  for (int i = 0; i < runden; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

// The events handled, then what they left to paint painted, as the user sees
// the step done.
void fertig(wxWindow* fenster) {
  warte();
  fenster->Update();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::vector<wxTreeItemId> boxen(CLeftView* baum) {
  std::vector<wxTreeItemId> v;
  wxTreeItemIdValue c;
  const wxTreeItemId wurzel = baum->GetRootItem();
  for (wxTreeItemId i = baum->GetFirstChild(wurzel, c); i.IsOk(); i = baum->GetNextChild(wurzel, c))
    v.push_back(i);
  return v;
}

template <class F>
double ms(F&& f) {
  auto start = Uhr::now();
  f();
  return std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
}

void miss(int n, int probe) {
  Ordner o;
  o.an();
  dieApp()->setVerzeichnisse();
  testhilfe::SammlungGroesse g;
  g.boxen = n;
  g.dvds = 2 * n;
  g.filme = 5 * n;
  g.personen = std::max(50, n);
  testhilfe::erzeugeSammlung(g);
  // the program starts with nothing of the tables in memory
  TabellenDatei::schliesseAlle();
  DateiCache::leeren();

  auto* frame = new CMainFrame();
  bool ok = false;
  const double start = ms([&] {
    ok = frame->erzeuge();
    if (ok) {
      frame->Show();
      warte(5);
    }
  });
  if (!ok) {
    std::printf("%6d boxes: the main window did not open\n", n);
    frame->Destroy();
    o.ab();
    return;
  }
  CLeftView* baum = frame->getLeftView();
  // the tree's paints, counted before the control paints
  auto zaehler = std::make_shared<long>(0);
  long& malungen = *zaehler;
  baum->Bind(wxEVT_PAINT, [zaehler](wxPaintEvent& e) {
    ++*zaehler;
    e.Skip();
  });
  std::vector<wxTreeItemId> alle = boxen(baum);
  // Before anything else was expanded: one box, then another one.
  auto aufklappen = [&](const wxTreeItemId& b) {
    return ms([&] {
      baum->SelectItem(b);
      baum->Expand(b);
      fertig(frame);
    });
  };
  const double erstes = alle.empty() ? 0 : aufklappen(alle[alle.size() / 2]);
  const double naechstes = alle.empty() ? 0 : aufklappen(alle[alle.size() / 5]);
  std::vector<wxTreeItemId> stichprobe;
  size_t schritt = std::max<size_t>(1, alle.size() / static_cast<size_t>(probe));
  for (size_t i = 0; i < alle.size() && stichprobe.size() < static_cast<size_t>(probe);
       i += schritt)
    stichprobe.push_back(alle[i]);
  const double k = static_cast<double>(stichprobe.size());

  std::vector<double> einzeln, alles, zu, einzelnMalungen, allesMalungen;
  // From a collapsed tree, one step per box of the sample: time and tree
  // paints per box.
  auto proBox = [&](std::vector<double>& zeit, std::vector<double>& malen, auto&& schritt) {
    frame->OnBoxenZuklappen();
    warte(3);
    malungen = 0;
    zeit.push_back(ms([&] {
                     for (const wxTreeItemId& b : stichprobe) schritt(b);
                   }) /
                   k);
    malen.push_back(static_cast<double>(malungen) / k);
  };
  for (int lauf = 0; lauf < 3; ++lauf) {
    proBox(einzeln, einzelnMalungen, [&](const wxTreeItemId& b) {
      baum->SelectItem(b);
      baum->Expand(b);
      fertig(frame);
    });
    proBox(alles, allesMalungen, [&](const wxTreeItemId& b) {
      baum->SelectItem(b);
      fertig(frame);
      frame->OnAufklappen();
      fertig(frame);
    });
    zu.push_back(ms([&] {
      frame->OnBoxenZuklappen();
      fertig(frame);
    }));
  }
  std::printf("%6d boxes: first expand %.1f ms, next expand %.1f ms\n", n, erstes, naechstes);
  std::printf(
      "%6d boxes (%zu in the sample): window open %.0f ms; select and expand %.2f ms/box "
      "(%.1f tree paints); expand all %.2f ms/box (%.1f tree paints); collapse all %.1f ms\n",
      n, stichprobe.size(), start, median(einzeln), median(einzelnMalungen), median(alles),
      median(allesMalungen), median(zu));
  std::fflush(stdout);
  frame->Close(true);
  warte(5);
  wxTheApp->ProcessIdle();
  o.ab();
}

}  // namespace

int main(int argc, char** argv) {
  CQuillorApp::setTestBetrieb(true);
  wxApp::SetInstance(new CQuillorApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "the tree benchmark needs a display\n");
    return 1;
  }
  const int f = bench::faktor();
  std::printf("Tree under a display, size factor %d (QUILLOR_BENCH_FAKTOR)\n", f);
  for (int n : {500 * f, 5000 * f}) miss(n, 200);
  wxEntryCleanup();
  return 0;
}
