#include "ui/app/CDlgAnimText.h"

#include <wx/animate.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/sound.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app/CApplikation.h"
#include "ui/app/Animation.h"
#include "platform/wx/Ui.h"
#include "res/Ressourcen.h"

namespace {
constexpr int IDW_KLANG = 167;
constexpr int IDA_KERZE = 166;
}  // namespace

CDlgAnimText::CDlgAnimText(wxWindow* parent) : CDlgBasis(parent, "", "") { setVorlage(201, 75); }

CDlgAnimText::~CDlgAnimText() { OnDestroy(); }

void CDlgAnimText::createControls() {
  m_pAnimation = erzeugeAnimation(this, IDC_ANIMATION, IDA_KERZE, du(7, 7), duSize(30, 40));
  new wxStaticText(this, IDC_TEXT, wxString(), du(44, 7), duSize(150, 40));
  auto* ok = new wxButton(this, plat::IDOK, plat::toUi("OK"), du(77, 54), duSize(50, 14));
  ok->SetDefault();
  CentreOnParent();
}

bool CDlgAnimText::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  // the toolkit breaks lines at a line feed alone
  SetDlgItemText(IDC_TEXT, CApplikation::ersetze(m_strText, "\r\n", "\n"));
  setCaption(m_strTitel);
  passeAn();
  if (m_pAnimation) m_pAnimation->Play();
  // without a sound device the message stays silent
  if (const Ressource* r = findeRessource("WAVE", IDW_KLANG)) {
    wxLogNull still;
    m_pKlang = new wxSound(r->groesse, r->daten);
    if (!m_pKlang->IsOk() || !m_pKlang->Play(wxSOUND_ASYNC | wxSOUND_LOOP)) {
      delete m_pKlang;
      m_pKlang = nullptr;
    }
  }
  return true;
}

// The text breaks at the width of its field and the field grows to all of
// its lines; the button and the window follow below it, and the window is
// wide enough for its caption. Everything in dialog units of the font.
void CDlgAnimText::passeAn() {
  auto* text = dynamic_cast<wxStaticText*>(GetDlgItem(IDC_TEXT));
  wxWindow* ok = GetDlgItem(plat::IDOK);
  if (!text || !ok) return;
  const int breite = duSize(150, 0).GetWidth();
  text->Wrap(breite);
  wxClientDC dc(text);
  dc.SetFont(text->GetFont());
  wxSize noetig = dc.GetMultiLineTextExtent(text->GetLabel());
  text->SetSize(wxSize(std::max(breite, noetig.GetWidth()),
                       std::max(duSize(0, 40).GetHeight(), noetig.GetHeight())));
  int unten = text->GetRect().GetBottom();
  if (m_pAnimation) unten = std::max(unten, m_pAnimation->GetRect().GetBottom());
  const int rand = duSize(7, 7).GetHeight();
  int b = std::max(duSize(201, 0).GetWidth(), text->GetRect().GetRight() + 1 + duSize(7, 0).GetWidth());
  wxClientDC titel(this);
  titel.SetFont(GetFont().Bold());
  // the title bar also holds the close box
  b = std::max(b, titel.GetTextExtent(plat::toUi(m_strTitel)).GetWidth() + duSize(60, 0).GetWidth());
  ok->SetPosition(wxPoint((b - ok->GetSize().GetWidth()) / 2, unten + 1 + rand));
  SetClientSize(wxSize(b, ok->GetRect().GetBottom() + 1 + rand));
  CentreOnParent();
}

void CDlgAnimText::OnDestroy() {
  if (m_pKlang) {
    wxSound::Stop();
    delete m_pKlang;
    m_pKlang = nullptr;
  }
}
