/*
 * Runs web-import searches by disc, EAN or title and collects the downloaded files. The button
 * handlers fill a WebImportKriterien and give it to sucheUndMelde, which calls sucheImport and
 * then either closes the dialog or reports the result. WebImportSuche does the search itself and
 * turns to the user through CWebImportFenster. All searches of one dialog share m_Dateien, which
 * the caller reaches through getDateien.
 */
#include "ui/exchange/CDlgWebImport.h"

#include <wx/button.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/LaufwerkInfo.h"
#include "app/Optionen.h"
#include "ui/exchange/CDlgWebImportAuswahl.h"
#include "platform/FileError.h"
#include "platform/wx/DownloadWarten.h"
#include "platform/wx/KeyState.h"
#include "platform/wx/MessageBox.h"
#include "ui/main/CMainFrame.h"
#include "ui/organise/CDlgSucheNach.h"

namespace {

// The search's way to the user. The object must outlive the search, as it owns the DownloadWarten
// from which warten and fertig take their functions.
class CWebImportFenster : public WebImportOberflaeche {
 public:
  CWebImportFenster(wxWindow* fenster) : fenster_(fenster), warten_(fenster, "Web-Import...") {}

  // Ctrl is tested first, so without the key the answer is false at once and no question appears.
  bool sucheAbbrechen() override {
    return plat::isCtrlDown() &&
           plat::messageBox("Suche wirklich abbrechen?", "Web-Import",
                            plat::MB_YESNO | plat::MB_ICONQUESTION, fenster_) == plat::IDYES;
  }
  // The dialog marks the chosen entries directly in the list behind treffer, so a yes or no is
  // enough as the result.
  bool waehle(ImpDbEintrag* treffer, int anzahl) override {
    CDlgWebImportAuswahl dlg;
    dlg.setDaten(treffer, anzahl);
    return dlg.DoModal() == plat::IDOK;
  }
  std::function<bool()> warten() override { return warten_.funktion(); }
  std::function<void()> fertig() override { return warten_.ende(); }
  void downloadFehler(const std::string& text) override {
    plat::messageBox(text, "Quillor", plat::MB_OK | plat::MB_ICONERROR, fenster_);
  }
  // Without an application object nothing matches.
  bool passt(const std::string& text, const std::string& muster) override {
    CApplikation* app = dieApp();
    return app && app->passtMuster(text, muster, true);
  }

 private:
  wxWindow* fenster_;
  plat::DownloadWarten warten_;
};

}  // namespace

CDlgWebImport::CDlgWebImport() : CDlgBasis(nullptr, "Web-Import", "") { setVorlage(186, 92); }

void CDlgWebImport::createControls() {
  button(IDC_AUTO, "Automatische Suche (DVD-Lfw. notwendig)", 7, 7, 172, 14);
  button(IDC_EAN, "Manuelle Suche (EAN)", 7, 26, 172, 14);
  button(IDC_TITEL, "Manuelle Suche (Box-Titel)", 7, 45, 172, 14);
  button(plat::IDOK, "Abbrechen", 68, 71, 50, 14);
  // Command events travel from the buttons up to the dialog, so one handler serves all three. Skip
  // passes the other ids, "Abbrechen" among them, on to the normal handling.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case IDC_AUTO: OnAutomatisch(); break;
      case IDC_EAN: OnManuellEan(); break;
      case IDC_TITEL: OnManuellTitel(); break;
      default: e.Skip();
    }
  });
  // "Abbrechen" is OK: without this the toolkit would give Escape to it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      OnCancel();
    else
      e.Skip();
  });
}

// Gives -1 without an application object. A failed getImportUrl does not end the search: it goes
// on with an empty url. Without a main frame the exact option counts as off.
int CDlgWebImport::sucheImport(const WebImportKriterien& k) {
  wxBusyCursor warten;
  CApplikation* app = dieApp();
  CMainFrame* f = getFrame();
  if (!app) return -1;
  std::string url;
  if (!app->getImportUrl(url)) url.clear();
  bool exakt = f && f->getOptionen()->flag[OPT_WEBIMPORT_EXAKT];
  CWebImportFenster fenster(window());
  WebImportSuche suche(fenster, app->getRestePfad(), exakt);
  return suche.sucheImport(k, url, m_Dateien);
}

// One hit or more closes the dialog with OK. With 0 or a negative code the text for it is shown
// and the dialog stays open for another try.
void CDlgWebImport::sucheUndMelde(const WebImportKriterien& k) {
  int r = sucheImport(k);
  if (r >= 1) {
    EndDialog(plat::IDOK);
    return;
  }
  plat::messageBox(webImportErgebnisText(r), "Suche beendet", plat::MB_OK, window());
}

void CDlgWebImport::OnAutomatisch() {
  CApplikation* app = dieApp();
  if (!app) return;
  LaufwerkInfo info{};
  int ergebnis;
  {
    // The cursor is restored at the end of the block, before one of the messages below can open.
    wxBusyCursor warten;
    ergebnis = app->getLaufwerkInfo(&info);
  }
  switch (ergebnis) {
    // Only LW_OK leads on to the search; the other results show their message and leave the dialog
    // open.
    case LW_OK: break;
    case LW_KEIN_LAUFWERK:
      plat::messageBox("Es wurde noch kein Standard DVD-Laufwerk ausgewählt.",
                       "Undefiniertes Laufwerk", plat::MB_OK | plat::MB_ICONERROR, window());
      return;
    case LW_FALSCHES_DATEISYSTEM:
      plat::messageBox(info.cpDateiSystem, "Falsches Dateisystem", plat::MB_OK | plat::MB_ICONERROR,
                       window());
      return;
    default:
      plat::messageBox(plat::errorText(app->getLaufwerkFehler()),
                       "DVD-Info konnte nicht ermittelt werden", plat::MB_OK | plat::MB_ICONERROR,
                       window());
      return;
  }
  // Only the serial number and the two byte fields are set; ean and titel keep the record's
  // defaults.
  WebImportKriterien k;
  k.lSerienNr = info.lSeriennummer;
  k.lLow = info.lBytesLow;
  k.lHigh = info.lBytesHigh;
  sucheUndMelde(k);
}

// text is written only after OK, so a cancelled prompt leaves it unchanged.
bool CDlgWebImport::frageText(int modus, std::string& text) {
  CDlgSucheNach dlg(window());
  dlg.SetModus(modus);
  if (dlg.DoModal() != plat::IDOK) return false;
  text = dlg.GetText();
  return true;
}

// An empty entry confirmed with OK is not stopped here but goes to the search as it is.
void CDlgWebImport::OnManuellEan() {
  std::string text;
  if (!frageText(1, text)) return;
  WebImportKriterien k;
  k.ean = text;
  sucheUndMelde(k);
}

void CDlgWebImport::OnManuellTitel() {
  std::string text;
  if (!frageText(0, text)) return;
  WebImportKriterien k;
  k.titel = text;
  sucheUndMelde(k);
}
