/*
 * Edits one box: title, EAN, packaging, cover and extras. The fields go into the lent box element
 * in OnOK, after the EAN has been checked against the other boxes. Covers are files named by the
 * box's id and take another path: choosing one swaps the files at once, while removing one only
 * empties m_strCover, which OnOK then acts on. Either way the old file goes to the remainder
 * folder through sichereAltesCover.
 */
#include "ui/editors/CDlgEditBox.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/Charset.h"
#include "platform/FileError.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CoverWahl.h"
#include "ui/editors/ExtrasKopie.h"
#include "ui/main/CFormBasis.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"

namespace {
// N comes from the array itself. At most N - 1 bytes are copied and the rest is zero, so the text
// is always terminated: "Alien" into char[5] becomes "Alie".
template <size_t N>
void setze(char (&feld)[N], const std::string& text) {
  std::memset(feld, 0, N);
  std::memcpy(feld, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// Moves the cover file alt to ziel in the remainder folder: renamed, or
// copied and then deleted. False with the error number when it is not safe
// there; alt is then untouched.
bool insReste(const std::string& alt, const std::string& ziel, int& fehler) {
  if (std::rename(alt.c_str(), ziel.c_str()) == 0) return true;
  // Saved at once, before another call can change errno.
  fehler = errno;
  // Cleared so that a value found after the copy belongs to the copy; if it sets none, the error
  // of the rename is reported.
  errno = 0;
  if (!plat::copyFile(alt, ziel)) {
    if (errno != 0) fehler = errno;
    return false;
  }
  // the copy is safe: a cover that cannot be deleted only stays beside it
  plat::deleteFile(alt);
  return true;
}
}  // namespace

// Names the target by id and old extension, such as 12.jpg for box 12. Application and box must
// exist, which both callers check. folge tells the user what the failure means for the running
// action; on false the caller must leave alt as the box's cover.
bool CDlgEditBox::sichereAltesCover(const std::string& alt, const std::string& ext,
                                    const char* folge) {
  CApplikation* app = dieApp();
  std::string ziel = formatiere("%s%d%s", app->getRestePfad().c_str(), m_pBox->id, ext.c_str());
  int fehler = 0;
  if (insReste(alt, ziel, fehler)) return true;
  schreibeLog(LOG_TABELLE, "cover [%s] not moved to [%s]", alt.c_str(), ziel.c_str());
  plat::messageBox("Das bisherige Cover \"" + plat::textFromPath(alt) +
                       "\" kann nicht in den Ordner \"Reste\" verschoben werden.\n" +
                       plat::errorText(fehler) + "\n" + folge,
                   "Cover", plat::MB_OK | plat::MB_ICONWARNING, window());
  return false;
}

CDlgEditBox::CDlgEditBox(wxWindow* parent)
    : CDlgExtrasEditor(parent, "Box", "box", "CDlgEditBox", IDC_EXTRAS, IDC_EXTRAS_BEARBEITEN) {
  setVorlage(250, 196);
}

void CDlgEditBox::setDaten(BoxElement* box, int32_t modus, CMainFrame* frame) {
  m_pBox = box;
  m_nModus = modus;
  setFrame(frame);
}

void CDlgEditBox::createControls() {
  label("Bezeichnung", 7, 9);
  field(IDC_TITEL, 50, 7, 193, 12);
  label("EAN", 7, 25);
  field(IDC_EAN, 50, 23, 90, 12);
  label("Verpackung", 7, 41);
  m_pVerpackung = choice(IDC_VERPACKUNG, du(50, 38), wxSize(duSize(90, 12).x, -1));
  button(IDC_VERP_BEARBEITEN, "Be&arbeiten", 145, 39, 45, 13);
  m_pCover = new CCoverFeld(client(), IDC_COVER, du(7, 58), wxSize(100, 140), &m_Bild);
  m_pCover->beiKlick = [this](bool) { OnCoverWaehlen(); };
  m_pCover->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
    wxMenu menue;
    menue.Append(ID_COVER_WAEHLEN, plat::toUi("Cover &wählen"));
    menue.Append(ID_COVER_ENTFERNEN, plat::toUi("&Cover entfernen"));
    int wahl = m_pCover->GetPopupMenuSelectionFromUser(menue);
    // A menu closed without a choice returns neither id, so nothing happens.
    if (wahl == ID_COVER_WAEHLEN) OnCoverWaehlen();
    if (wahl == ID_COVER_ENTFERNEN) OnCoverEntfernen();
  });
  button(IDC_AUSWAHL, "Auswahl", 7, 156, 34, 13);
  button(IDC_ENTFERNEN, "Entfernen", 43, 156, 38, 13);
  erzeugeExtras(wxRect(85, 56, 158, 116), wxSize(146, 82), wxPoint(192, 153));
  button(plat::IDOK, "&OK", 75, 177, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "&Abbrechen", 130, 177, 50, 14);
  // Ties a button id to a member function without parameters; f is captured by value because the
  // handler outlives this call.
  auto knopf = [this](int id, void (CDlgEditBox::*f)()) {
    client()->Bind(
        wxEVT_BUTTON, [this, f](wxCommandEvent&) { (this->*f)(); }, id);
  };
  knopf(IDC_VERP_BEARBEITEN, &CDlgEditBox::OnVerpackungBearbeiten);
  knopf(IDC_AUSWAHL, &CDlgEditBox::OnCoverWaehlen);
  knopf(IDC_ENTFERNEN, &CDlgEditBox::OnCoverEntfernen);
}

void CDlgEditBox::ladeCover() {
  CApplikation* app = dieApp();
  std::string pfad;
  // Each step needs the one before it; if one fails, the placeholder is shown.
  m_bBild = app && m_pBox && app->getCoverDatei(m_pBox->id, pfad) && m_Bild.loadFile(pfad);
  if (!m_bBild) coverwahl::ladePlatzhalter(m_Bild);
  if (m_pCover) m_pCover->Refresh();
}

bool CDlgEditBox::OnInitDialog() {
  CDlgExtrasEditor::OnInitDialog();
  // Without a box the fields stay empty, and OnOK then ends the dialog as cancelled.
  if (!m_pBox) return true;
  kopiereExtras(m_pBox->pExtras);
  zeigeExtras();
  SetDlgItemText(IDC_TITEL, m_pBox->cpText);
  // Set even if the box has no cover file: only empty or not empty counts, and empty means that
  // the cover is to be removed on OK.
  m_strCover = formatiere("%d", m_pBox->id);
  ladeCover();
  SetDlgItemText(IDC_EAN, m_pBox->cpEAN);
  // Filling comes first, as the selection looks up the box's packaging in the ids collected here.
  katalogwahl::fuelle(m_pVerpackung, m_VerpackungIds, I_VERPACKUNG);
  katalogwahl::waehle(m_pVerpackung, m_VerpackungIds, m_pBox->Verpackungs_Id);
  // Limits typing only; text set by the program may be longer, so OnOK cuts to the same 64 and 16.
  if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_TITEL))) f->SetMaxLength(64);
  if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_EAN))) f->SetMaxLength(16);
  setInitialisiert();
  // This mode goes straight to the extras and then saves. It must come last, because OnOK reads
  // the fields back and would otherwise store empty ones.
  if (m_nModus == 19) {
    OnExtras();
    OnOK();
  }
  return true;
}

void CDlgEditBox::OnVerpackungBearbeiten() {
  katalogwahl::bearbeite(m_pVerpackung, m_VerpackungIds, I_VERPACKUNG, getFrame());
}

void CDlgEditBox::OnCoverWaehlen() {
  CApplikation* app = dieApp();
  std::string gewaehlt;
  if (!app || !m_pBox || !coverwahl::waehleDatei(window(), gewaehlt)) return;
  std::string alt, altExt;
  bool hatAlt = app->getCoverDatei(m_pBox->id, alt, &altExt);
  // the box's own cover chosen again: nothing to do
  std::error_code gleich;
  // Compares the files, not the spelling of their paths. Without this, the box's own cover would
  // be moved away as the old one. With the error code, a failed comparison counts as different
  // instead of throwing.
  if (hatAlt && plat::isFile(gewaehlt) && std::filesystem::equivalent(gewaehlt, alt, gleich)) {
    m_strCover = formatiere("%d", m_pBox->id);
    ladeCover();
    return;
  }
  // The new picture keeps its own extension, so box 12 may change from 12.jpg to 12.png.
  std::string ext = plat::splitPath(gewaehlt).ext;
  std::string ziel = formatiere("%s%d%s", app->getCoverPfad().c_str(), m_pBox->id, ext.c_str());
  // the new picture is in place beside the old one before the old one goes
  std::string neu = app->getCoverPfad() + formatiere(".%d.neu", m_pBox->id);
  std::string bild;
  // The whole picture is read before any file changes, and these bytes are what gets written to
  // the temporary name.
  plat::ReadOutcome r = plat::readRegularFile(gewaehlt, plat::kLimitPicture, bild);
  if (plat::refused(r)) {
    plat::messageBox(plat::refusalMessage(gewaehlt, r), "Cover",
                     plat::MB_OK | plat::MB_ICONWARNING, window());
    return;
  }
  if (!r.ok() || !plat::replaceFile(neu, bild)) {
    plat::deleteFile(neu);
    return;
  }
  // the old cover goes only when it is safe in "Reste"; else it stays the box's cover
  if (hatAlt &&
      !sichereAltesCover(alt, altExt, "Es bleibt erhalten; das neue Cover wurde nicht übernommen.")) {
    // The new picture was not taken over, so its temporary file must not stay in the cover folder.
    plat::deleteFile(neu);
    return;
  }
  std::error_code fehler;
  // By now the old cover has left the folder. A failed rename gives an error code instead of an
  // exception, and copying is tried in its place.
  std::filesystem::rename(neu, ziel, fehler);
  if (fehler) {
    plat::copyFile(neu, ziel);
    plat::deleteFile(neu);
  }
  m_strCover = formatiere("%d", m_pBox->id);
  ladeCover();
}

void CDlgEditBox::OnCoverEntfernen() {
  // Changes just the display and the note for OnOK. The file stays until then, so Cancel keeps it,
  // and choosing a cover afterwards withdraws the removal.
  m_bBild = false;
  m_strCover.clear();
  coverwahl::ladePlatzhalter(m_Bild);
  if (m_pCover) m_pCover->Refresh();
}

void CDlgEditBox::entferneCover() {
  CApplikation* app = dieApp();
  std::string alt, ext;
  if (!app || !app->getCoverDatei(m_pBox->id, alt, &ext)) return;
  // The result is not needed: on failure the file stays, the user has been told, and OnOK goes on
  // to close.
  sichereAltesCover(alt, ext, "Es bleibt erhalten.");
}

bool CDlgEditBox::eanVergeben(const std::string& ean) {
  // compared exactly, over every box: a pattern character in the EAN is
  // just a character, and the edited box's own row may come first
  Tabelle12* tab = datenbank.getTabelleBox();
  // The list belongs to this method. The loop ends through vergeben rather than a return, so that
  // delListe is reached after a hit too.
  ListenElement* alle = tab ? tab->selectAll() : nullptr;
  bool vergeben = false;
  for (ListenElement* e = alle; e && !vergeben; e = e->pNext) {
    auto* s = static_cast<Datensatz12*>(e->pObjekt);
    // Without skipping the box's own row, saving with an unchanged EAN would be refused.
    if (!s || s->id == m_pBox->id || ean != s->cpEAN) continue;
    vergeben = true;
    plat::messageBox(
        formatiere("Eine Box mit dieser EAN [%s]\nexistiert bereits im System.\n{\"%s\"}", s->cpEAN,
                   s->cpText),
        "Import-Fehler", plat::MB_OK | plat::MB_ICONWARNING, window());
  }
  Tabelle::delListe(alle);
  return vergeben;
}

void CDlgEditBox::OnOK() {
  if (!m_pBox) {
    EndDialog(plat::IDCANCEL);
    return;
  }
  std::string titel = GetDlgItemText(IDC_TITEL).substr(0, 64);
  std::string ean = GetDlgItemText(IDC_EAN).substr(0, 16);
  // the refusal comes before anything is written
  if (!ean.empty() && eanVergeben(ean)) return;
  // The two member pointers tell the shared extras editor which delete and insert to use for a
  // box.
  schreibeExtras(m_pBox->id, &Datenbank::delBoxExtras, &Datenbank::insertBoxExtras, m_pBox->pExtras,
                 m_pBox->hItem);
  // From here on only the lent element is filled; the box's own row is not stored here, so the
  // caller acts on IDOK.
  m_pBox->Verpackungs_Id = katalogwahl::getId(m_pVerpackung, m_VerpackungIds);
  setze(m_pBox->cpText, titel);
  setze(m_pBox->cpEAN, ean);
  if (m_strCover.empty()) entferneCover();
  EndDialog(plat::IDOK);
}
