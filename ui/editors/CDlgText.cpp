/*
 * Shows one text in a multi-line field and gives the edited version back. SetTexte has to run
 * before the dialog opens, because OnInitDialog copies title and text into the window once. Within
 * this class only OnOK carries the field's content back into m_strText, which is also what the
 * print, copy and save commands read. Positions come from the static berechneLage, which needs no
 * window, and layout applies them.
 */
#include "ui/editors/CDlgText.h"

#include <wx/button.h>
#include <wx/menu.h>

#include "app/CApplikation.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "ui/main/CDropEdit.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

CDlgText::CDlgText(wxWindow* parent)
    : CDlgMenueBasis(parent, "Film-Inhalt", "text", RAHMEN_GROESSE) {
  setVorlage(300, 169);
  setMindestGroesse(305, 290);
}

CDlgText::~CDlgText() = default;

void CDlgText::SetTexte(const std::string& titel, const std::string& text) {
  m_strTitel = titel;
  m_strText = text;
}

void CDlgText::createControls() {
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

  m_pEdit = new CDropEdit(client(), IDC_TEXT, wxTE_MULTILINE | wxVSCROLL | wxBORDER_SUNKEN);
  m_pEdit->SetSize(wxRect(du(0, 0), duSize(300, 150)));
  m_pOk = button(plat::IDOK, "Über&nehmen", 90, 152, 50, 14);
  m_pAbbrechen = button(plat::IDCANCEL, "Ab&brechen", 160, 152, 50, 14);
}

bool CDlgText::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  setCaption(m_strTitel);
  // the drop notification reaches the dialog, which ignores it
  m_pEdit->setOwner(window());
  // the control holds LF line ends, the text CR LF as the program stores it
  m_pEdit->ChangeValue(plat::toUi(plat::toLf(m_strText)));
  // Cursor and view go to the start, so a long text opens at its first line.
  m_pEdit->SetSelection(0, 0);
  m_pEdit->ShowPosition(0);
  if (m_bNurLesen) m_pEdit->Enable(false);
  setInitialisiert();
  return true;
}

void CDlgText::OnOK() {
  // Line ends become CR LF before the cut, so the limit counts both characters of each line end. A
  // text of 65,530 with 10 line breaks grows to 65,540 and loses its last 4.
  std::string t = plat::toCrLf(plat::fromUi(m_pEdit->GetValue()));
  if (t.size() > MAX_TEXT) t.resize(MAX_TEXT);
  m_strText = t;
  EndDialog(plat::IDOK);
}

// For a client of 400 x 300 and buttons of 75 x 23 the text gets 400 x 271, OK starts at x 113 and
// the other button at x 212, both at y 274.
CDlgText::Lage CDlgText::berechneLage(const wxSize& c, const wxSize& ok, const wxSize& ab) {
  Lage l;
  int h = c.y - 29;
  // A window lower than the 29 pixels of the button strip gives the text height 0, not a negative
  // one.
  l.text = wxRect(0, 0, c.x, h > 0 ? h : 0);
  l.ok = wxRect(c.x / 2 - ok.x / 2 - 50, c.y - 3 - ok.y, ok.x, ok.y);
  l.abbrechen = wxRect(c.x / 2 - ab.x / 2 + 49, c.y - 3 - ab.y, ab.x, ab.y);
  return l;
}

void CDlgText::layout(const wxSize& c) {
  // There is nothing to place until createControls has set all three pointers.
  if (!m_pEdit || !m_pOk || !m_pAbbrechen) return;
  Lage l = berechneLage(c, m_pOk->GetSize(), m_pAbbrechen->GetSize());
  m_pEdit->SetSize(l.text);
  m_pOk->SetSize(l.ok);
  m_pAbbrechen->SetSize(l.abbrechen);
}

void CDlgText::OnDruck() {
  if (CApplikation* app = dieApp()) app->druckeText(m_strText.c_str(), m_strText.size());
}

void CDlgText::OnZwischenablage() {
  if (CApplikation* app = dieApp()) app->TextKopieren(window(), m_strText, false);
}

void CDlgText::OnSpeichern() {
  CApplikation* app = dieApp();
  std::string pfad = app ? app->getProgrammPfad() : std::string();
  CApplikation::addBackslash(pfad);
  // The path goes in as a suggested file name; after the choice, pfad and name together form the
  // target.
  pfad += "Text.";
  pfad += "txt";
  std::string name;
  if (!CMainFrame::selectExportVerzeichnis(pfad, name, "txt", window())) return;
  std::string datei = pfad + name;
  // Any answer but yes, closing the box included, leaves the existing file as it is.
  if (CApplikation::existiertPfad(datei) &&
      plat::messageBox("Die Datei existiert bereits.\nÜberschreiben?", "Warnung", plat::MB_YESNO,
                       window()) != plat::IDYES)
    return;
  // the text unchanged; a file that cannot be written is passed over
  plat::replaceFile(datei, m_strText);
}
