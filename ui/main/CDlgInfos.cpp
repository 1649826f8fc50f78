/*
 * Displays a collected text and offers to print, copy or save it. Callers fill m_strText through
 * setDaten and addZeile; OnInitDialog converts it once for the read-only control. The three menu
 * commands work on m_strText and not on the control, so the line ends changed for display do not
 * reach their output.
 */
#include "ui/main/CDlgInfos.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

CDlgInfos::CDlgInfos(wxWindow* parent)
    : CDlgMenueBasis(parent, "Film-Inhalt", "infos", RAHMEN_GROESSE | RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(320, 220);
  setMindestGroesse(305, 290);
}

CDlgInfos::~CDlgInfos() = default;

void CDlgInfos::setDaten(CMainFrame* frame, const std::string& titel, const std::string& text) {
  setFrame(frame);
  m_strTitel = titel;
  m_strText = text;
}

void CDlgInfos::setTitel(const std::string& titel) {
  m_strTitel = titel;
  // Before the window exists the title is just stored; OnInitDialog puts it in the caption.
  if (created()) setCaption(titel);
}

void CDlgInfos::addZeile(const std::string& text) {
  // This changes the stored text alone. Lines must be added before the dialog opens to appear in
  // the control.
  m_strText += text;
  m_strText += "\r\n";
}

// A null pointer adds an empty line.
void CDlgInfos::addZeileSz(const char* text) { addZeile(text ? std::string(text) : std::string()); }

void CDlgInfos::createControls() {
  auto* leiste = new wxMenuBar;
  appendBarCommand(leiste, wxIdVon(ID_DRUCK), "&Druck");
  appendBarCommand(leiste, wxIdVon(ID_ZWISCHENABLAGE), "&Zwischenablage");
  appendBarCommand(leiste, wxIdVon(ID_SPEICHERN), "&Speichern");
  SetMenuBar(leiste);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnDruck(); }, wxIdVon(ID_DRUCK));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnZwischenablage(); }, wxIdVon(ID_ZWISCHENABLAGE));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnSpeichern(); }, wxIdVon(ID_SPEICHERN));

  m_pRichEdit =
      field(IDC_RICHEDIT, 0, 0, 320, 200,
            wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxVSCROLL | wxTE_RICH2 | wxBORDER_SUNKEN);
  m_pOk = button(plat::IDOK, "OK", 135, 203, 50, 14);
  m_pOk->SetDefault();
}

bool CDlgInfos::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  // The caption and text come from the members, so setDaten has to run before the dialog is
  // opened.
  setCaption(m_strTitel);
  // the control shows line ends as LF; the text keeps its CR LF
  m_pRichEdit->ChangeValue(plat::toUi(plat::toLf(m_strText)));
  // Puts the cursor at the start and scrolls there, so that a long text opens at its first line.
  m_pRichEdit->SetSelection(0, 0);
  m_pRichEdit->ShowPosition(0);
  setInitialisiert();
  return true;
}

void CDlgInfos::layout(const wxSize& c) {
  // A size change may arrive before createControls has made both controls.
  if (!m_pRichEdit || !m_pOk) return;
  // The bottom 29 pixels are kept for the button: a client height of 300 leaves 271 for the text.
  // Below 29 the height is held at 0 instead of going negative.
  m_pRichEdit->SetSize(0, 0, c.x, c.y - 29 > 0 ? c.y - 29 : 0);
  wxSize b = m_pOk->GetSize();
  m_pOk->Move(c.x / 2 - b.x / 2, c.y - 3 - b.y);
}

std::string CDlgInfos::getAnzeige() const {
  return m_pRichEdit ? plat::fromUi(m_pRichEdit->GetValue()) : std::string();
}

void CDlgInfos::OnDruck() {
  if (CApplikation* app = dieApp()) app->druckeText(m_strText.c_str(), m_strText.size());
}

void CDlgInfos::OnZwischenablage() {
  if (CApplikation* app = dieApp()) app->TextKopieren(this, m_strText, false);
}

void CDlgInfos::OnSpeichern() {
  CApplikation* app = dieApp();
  std::string pfad = app ? app->getProgrammPfad() : std::string();
  CApplikation::addBackslash(pfad);
  // With the default extension the path handed to the file selection ends in "*.txt".
  pfad += "*." + m_strExtension;
  std::string name;
  // Path and name are joined only after this call succeeds; a refusal ends the command with
  // nothing written.
  if (!CMainFrame::selectExportVerzeichnis(pfad, name, m_strExtension, this)) return;
  std::string datei = pfad + name;
  if (CApplikation::existiertPfad(datei) &&
      plat::messageBox("Die Datei existiert bereits.\nÜberschreiben?", "Warnung", plat::MB_YESNO,
                       this) != plat::IDYES)
    return;
  // The text's bytes up to a terminator, as they were added: no conversion.
  // A file that could not be written is said so, not passed over.
  if (!plat::replaceFile(datei, std::string(m_strText.c_str())))
    plat::messageBox("Die Datei konnte nicht geschrieben werden.", "Warnung",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
}
