/*
 * Gives editor dialogs their shared window dressing: icons, a stored placement, list styles taken
 * from the options, the template font and the geometry of two button rows. The functions are free
 * rather than members, so the template CDlgRahmen can call them for either of its base classes.
 * They keep no state; the application object and the main frame supply it. Without a window they
 * do nothing or report false.
 */
#include "ui/editors/CDlgRahmen.h"

#include <wx/iconbndl.h>
#include <wx/toplevel.h>

#include "ui/app/CQuillorApp.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/WindowPlacement.h"
#include "res/resource.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"

namespace rahmen {

void setzeIcon(wxTopLevelWindow* w) {
  if (!w) return;
  wxIconBundle icons;
  auto* app = dynamic_cast<CQuillorApp*>(wxApp::GetInstance());
  if (app && app->hIcon1.IsOk()) icons.AddIcon(app->hIcon1);
  if (app && app->hIcon2.IsOk()) icons.AddIcon(app->hIcon2);
  if (icons.IsEmpty()) {
    // a test without the program's start-up
    wxIcon gross = plat::resourceIcon(IDI_APP_GROSS);
    wxIcon klein = plat::resourceIcon(IDI_APP_KLEIN);
    if (gross.IsOk()) icons.AddIcon(gross);
    if (klein.IsOk()) icons.AddIcon(klein);
  }
  if (!icons.IsEmpty()) w->SetIcons(icons);
}

bool ladePosition(const std::string& schluessel, wxTopLevelWindow* w) {
  auto* app = dynamic_cast<CQuillorApp*>(wxApp::GetInstance());
  if (!app || !w) return false;
  // A stored text with fewer than ten numbers counts as read but places
  // nothing: the window is then centred like one without a placement.
  struct Merker : plat::TopLevelPlacement {
    using plat::TopLevelPlacement::TopLevelPlacement;
    bool gesetzt = false;
    bool setPlacement(const plat::WindowPlacement& p) override {
      gesetzt = true;
      return plat::TopLevelPlacement::setPlacement(p);
    }
  } platz(w);
  // The left side must run first, because loading is what sets gesetzt. OnInitDialog takes true as
  // "already placed", so a text that was read but placed nothing has to give false. The
  // CApplikation:: prefix calls that class's own version, not an override in CQuillorApp.
  return app->CApplikation::ladeFensterPosition(schluessel, &platz, nullptr) && platz.gesetzt;
}

void speicherePosition(const std::string& schluessel, wxTopLevelWindow* w) {
  auto* app = dynamic_cast<CQuillorApp*>(wxApp::GetInstance());
  if (app && w) app->speichereFensterPosition(schluessel, w, nullptr);
}

void setzeListenStile(wxWindow* w, CMainFrame* frame) {
  if (!w || !frame) return;
  const Optionen* o = frame->getOptionen();
  // Lists may sit inside panels, so other children are searched recursively; child windows that
  // are top-level are left out.
  for (wxWindow* kind : w->GetChildren()) {
    if (auto* l = dynamic_cast<CBerichtsListe*>(kind))
      l->setStil(o->flag[OPT_GITTERLINIEN] != 0, o->flag[OPT_ZEILENAUSWAHL] != 0);
    else if (!kind->IsTopLevel())
      setzeListenStile(kind, frame);
  }
}

CMainFrame* hauptfenster(CMainFrame* gegeben) {
  if (gegeben) return gegeben;
  auto* app = dynamic_cast<CQuillorApp*>(wxApp::GetInstance());
  return app ? app->getHauptfenster() : nullptr;
}

void setzeVorlagenSchrift(wxWindow* w) {
  if (w) w->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
}

bool leerEingabeOk(CMainFrame* f) { return f && f->getLeerEingabeOk(); }

void ordneKnopfReihen(int mitteX, int hoehe, wxWindow* links, wxWindow* mitte, wxWindow* rechts,
                      wxWindow* untenLinks, wxWindow* untenRechts, int unten, int zeile) {
  if (!links || !mitte || !rechts || !untenLinks || !untenRechts) return;
  const wxSize l = links->GetSize(), m = mitte->GetSize(), r = rechts->GetSize();
  const int fuss1 = hoehe - unten, fuss2 = fuss1 + zeile;
  const int mLinks = mitteX - m.x / 2;
  // The gap beside mitte is the neighbour's width less a constant. With mitteX 200, mitte 80 wide
  // and the others 75, mLinks is 160, links spans 77 to 152 (gap 8) and rechts starts at 247 (gap
  // 7).
  const int lLinks = mLinks - 2 * l.x + 67;
  const int rLinks = mLinks + m.x + r.x - 68;
  mitte->Move(mLinks, fuss1 - m.y);
  links->Move(lLinks, fuss1 - l.y);
  rechts->Move(rLinks, fuss1 - r.y);
  untenLinks->Move(lLinks, fuss2 - untenLinks->GetSize().y);
  untenRechts->Move(rLinks, fuss2 - untenRechts->GetSize().y);
}

}  // namespace rahmen
