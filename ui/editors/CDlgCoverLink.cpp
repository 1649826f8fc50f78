/*
 * Lets the user pick or clear the path of a picture and shows a preview. Both actions change only
 * m_strLink and reload the preview through ladeBild; the link file is written in OnOK. If the
 * existing link file is refused on reading, a lock blocks picking, clearing and writing.
 */
#include "ui/editors/CDlgCoverLink.h"

#include <wx/button.h>

#include "app/CApplikation.h"
#include "platform/RegularFile.h"
#include "platform/wx/MessageBox.h"
#include "ui/editors/CoverWahl.h"
#include "ui/main/CFormBasis.h"

CDlgCoverLink::CDlgCoverLink(wxWindow* parent)
    : CDlgBasis(parent, "Cover-Link wählen...", "ocl", RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(133, 124);
}

CDlgCoverLink::~CDlgCoverLink() = default;

void CDlgCoverLink::setDaten(CMainFrame* frame, int32_t art, int32_t id) {
  setFrame(frame);
  m_nArt = art;
  m_lId = id;
}

void CDlgCoverLink::createControls() {
  // The field gets the address of m_Bild, so ladeBild can load into the same object and just
  // refresh.
  m_pCover = new CCoverFeld(client(), IDC_COVER, du(7, 7), wxSize(100, 140), &m_Bild);
  m_pCover->beiKlick = [this](bool) { OnAuswahl(); };
  const int x = 78;
  button(IDC_AUSWAHL, "Auswahl", x, 7, 50, 14);
  button(IDC_ENTFERNEN, "Entfernen", x, 25, 50, 14);
  button(plat::IDOK, "&OK", x, 85, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "&Abbrechen", x, 103, 50, 14);
  client()->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnAuswahl(); }, IDC_AUSWAHL);
  client()->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnEntfernen(); }, IDC_ENTFERNEN);
}

void CDlgCoverLink::ladeBild() {
  // A link whose picture does not load shows the placeholder but stays in m_strLink, so OK writes
  // it again unchanged.
  m_bBild = !m_strLink.empty() && m_Bild.loadFile(m_strLink);
  if (!m_bBild) coverwahl::ladePlatzhalter(m_Bild);
  if (m_pCover) m_pCover->Refresh();
}

bool CDlgCoverLink::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  CApplikation* app = dieApp();
  std::string link;
  plat::ReadOutcome r;
  if (app) r = app->leseOclDatei(m_nArt, m_lId, link);
  if (r.ok()) m_strLink = link;
  ladeBild();
  // A file that is there but could not be read is no empty link: OK must
  // neither delete nor overwrite it, so nothing here can change it.
  if (app && plat::refused(r)) {
    m_bGesperrt = true;
    for (int id : {IDC_AUSWAHL, IDC_ENTFERNEN})
      if (wxWindow* w = GetDlgItem(id)) w->Enable(false);
    plat::messageBox(plat::refusalMessage(app->getOclDatei(m_nArt, m_lId), r) +
                         "\nDer Cover-Link bleibt unverändert.",
                     "Cover-Link", plat::MB_OK | plat::MB_ICONWARNING, window());
  }
  setInitialisiert();
  return true;
}

void CDlgCoverLink::OnAuswahl() {
  // Disabling the buttons is not enough, since a click on the picture comes here too.
  if (m_bGesperrt) return;
  std::string pfad;
  if (!coverwahl::waehleDatei(window(), pfad)) return;
  std::string bild;
  // Read only to test the file against the size limit; the bytes are dropped and ladeBild loads
  // from the path.
  plat::ReadOutcome r = plat::readRegularFile(pfad, plat::kLimitPicture, bild);
  if (plat::refused(r)) {
    plat::messageBox(plat::refusalMessage(pfad, r), "Cover-Link",
                     plat::MB_OK | plat::MB_ICONWARNING, window());
    return;
  }
  // Other read failures end without a message, and the previous link stays.
  if (!r.ok()) return;
  // the link file holds one line of at most this length; a longer path
  // would come back cut and never open
  if (pfad.size() > coverwahl::MAX_PFAD) {
    plat::messageBox("Der Pfad der Grafikdatei ist zu lang (höchstens 259 Zeichen).", "Cover-Link",
                     plat::MB_OK | plat::MB_ICONWARNING, window());
    return;
  }
  m_strLink = pfad;
  ladeBild();
}

void CDlgCoverLink::OnEntfernen() {
  if (m_bGesperrt) return;
  // Nothing is deleted yet: the empty link takes effect in OnOK, so Cancel keeps the file.
  m_strLink.clear();
  ladeBild();
}

void CDlgCoverLink::OnOK() {
  CApplikation* app = dieApp();
  // When locked, the dialog still ends with IDOK but leaves the link file alone.
  if (app && !m_bGesperrt) app->schreibeOcl(m_nArt, m_lId, m_strLink);
  EndDialog(plat::IDOK);
}
