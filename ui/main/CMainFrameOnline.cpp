// The main frame's online commands: the web import with its import loop, the
// start address of the web import, and the update.
#include <wx/clipbrd.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "exchange/BoxDatei.h"
#include "exchange/BoxImport.h"
#include "exchange/Update.h"
#include "ui/exchange/CDlgImportInfo.h"
#include "ui/exchange/CDlgImportUrl.h"
#include "ui/exchange/CDlgWebImport.h"
#include "platform/Paths.h"
#include "platform/wx/Clipboard.h"
#include "platform/wx/DownloadWarten.h"
#include "platform/wx/KeyState.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Shell.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

// Same scheme as the table of the object commands: built once, then handed out by reference.
const std::vector<CMainFrame::Befehl>& CMainFrame::onlineBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_WEB_IMPORT, &CMainFrame::OnWebImport},
      {ID_IMPORT_URL, &CMainFrame::OnImportUrl},
      {ID_UPDATE_SUCHEN, &CMainFrame::OnUpdateSuchen},
  };
  return tabelle;
}

void CMainFrame::OnWebImport() {
  CDlgWebImport dlg;
  dlg.setFrame(this);
  if (dlg.DoModal() != plat::IDOK) return;
  std::vector<std::string>* dateien = nullptr;
  // The pointer leads to the dialog's own list, so dlg must stay alive for the whole loop; the
  // list is emptied at the end.
  dlg.getDateien(&dateien);
  size_t n = dateien->size();
  for (size_t i = 0; i < n; ++i) {
    const std::string& pfad = (*dateien)[i];
    if (pfad.empty()) continue;
    // The file is loaded once for the preview only. It is released before the import, which gets
    // the path and not the loaded data. The rejection message has to come before that release, as
    // it reads its reason from m_BoxDatei.
    loadBoxDatei(pfad);
    BoxDateiInfo info;
    bool vorschau = getBoxDateiInfo(&info);
    // a download that is no box file says why, as the import does
    if (!vorschau)
      plat::messageBox(BoxImport::hinweisText(pfad, BoxImport::ablehnungsGrund(m_BoxDatei), false),
                       "Import-Fehler", plat::MB_OK | plat::MB_ICONWARNING, this);
    freeBoxDatei();
    if (vorschau) {
      bool importieren = m_Optionen2.flag[OPT2_IMPORT_OHNE_INFO] != 0;
      if (!importieren) {
        CDlgImportInfo frage;
        frage.setDaten(&info);
        importieren = frage.DoModal() == plat::IDOK;
      }
      if (importieren) ImportiereBox(pfad);
      // Ctrl is looked at after each readable file, whether it was imported or declined. In a run
      // of five files with i = 1 the question names 2 done and 3 to go.
      if (plat::isCtrlDown() &&
          plat::messageBox(formatiere("Importierte Boxen: %d\nNoch weitere Boxen: %d\nImport "
                                      "wirklich abbrechen?",
                                      int(i + 1), int(n - i - 1)),
                           "Import abbrechen", plat::MB_YESNO | plat::MB_ICONQUESTION,
                           this) == plat::IDYES)
        break;
    }
    // Files that were rejected or declined are deleted too, as the downloads serve this one run
    // only.
    plat::deleteFile(pfad);
  }
  dateien->clear();
}

void CMainFrame::OnImportUrl() {
  CApplikation* app = dieApp();
  if (!app) return;
  std::string url;
  // A failed read may leave anything in url, so it is emptied and the dialog starts blank. The
  // address is stored only after OK.
  if (!app->getImportUrl(url)) url.clear();
  CDlgImportUrl dlg;
  dlg.setUrl(url);
  if (dlg.DoModal() != plat::IDOK) return;
  dlg.getUrl(url);
  app->setImportUrl(url);
}

namespace {

// Puts the text on the clipboard and hands it to a clipboard manager, so it
// outlives the program, which ends right after.
bool kopiereInZwischenablage(wxWindow* fenster, const std::string& text) {
  (void)fenster;
  bool ok = plat::putClipboardText(text);
  // The result tells only whether the text reached the clipboard; a failed Open or Flush does not
  // change it. Each successful Open needs its Close, or other programs stay locked out of the
  // clipboard.
  if (ok && wxTheClipboard->Open()) {
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
  }
  return ok;
}

// Gives the update code its messages, clipboard, document opening and waiting display, so that
// code needs no window of its own. warten() and fertig() take their callbacks from the same
// warten_ object, so this object has to exist until UpdateSuchen has returned.
class CUpdateFenster : public UpdateOberflaeche {
 public:
  explicit CUpdateFenster(wxWindow* f) : fenster_(f), warten_(f, "Update wird geladen...") {}
  int meldung(const std::string& text, const std::string& titel, unsigned stil) override {
    return plat::messageBox(text, titel, stil, fenster_);
  }
  bool zwischenablage(const std::string& text) override {
    return kopiereInZwischenablage(fenster_, text);
  }
  bool oeffneDokument(const std::string& pfad) override { return plat::openDocument(pfad); }
  std::function<bool()> warten() override { return warten_.funktion(); }
  std::function<void()> fertig() override { return warten_.ende(); }
  void downloadFehler(const std::string& text) override {
    plat::messageBox(text, "Quillor", plat::MB_OK | plat::MB_ICONERROR, fenster_);
  }

 private:
  wxWindow* fenster_;
  plat::DownloadWarten warten_;
};

}  // namespace

void CMainFrame::OnUpdateSuchen() {
  if (plat::messageBox(
          "Sie können nun nach neueren Versionen für dieses Programm suchen lassen.\nDafür müssen "
          "Sie allerdings mit dem Internet verbunden ('online') sein.\nEs wird dazu "
          "ausschließlich auf den Seiten der KAVEX gesucht.\nWenn es eine neuere Version gibt, "
          "können Sie diese herunter laden lassen.\nDieses Programm wird dann kurzzeitig beendet "
          "und das Update automatisch eingespielt.\n\nSoll jetzt auf den Seiten der KAVEX nach "
          "einem Update gesucht werden?",
          "Update suchen...", plat::MB_YESNO | plat::MB_ICONINFORMATION, this) != plat::IDYES)
    return;
  // Declared outside the block because it is needed after it: the busy cursor and the waiting
  // display are gone before the window is closed.
  bool gestartet;
  {
    wxBusyCursor warten;
    // The current folder holds for the whole program, so it is saved before the search moves to
    // the message folder and put back afterwards. Without an application object the search runs in
    // the present folder, and putting it back changes nothing.
    std::string vorher = plat::currentFolder();
    if (CApplikation* app = dieApp()) plat::changeFolder(app->getMeldungenPfad());
    CUpdateFenster fenster(this);
    UpdateInfo info;
    const UpdateEinstellungen& e = updateEinstellungen();
    gestartet = UpdateSuchen("quillor", fenster, e.listenName, e.homepage, &info);
    plat::changeFolder(vorher);
  }
  // Only a started update ends the program, since its files can't be replaced while it runs. With
  // true the close can't be vetoed by a handler.
  if (gestartet) Close(true);
}
