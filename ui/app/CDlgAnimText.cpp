#include "ui/app/CDlgAnimText.h"

#include <wx/animate.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/sound.h>
#include <wx/stattext.h>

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

void CDlgAnimText::OnDestroy() {
  if (m_pKlang) {
    wxSound::Stop();
    delete m_pKlang;
    m_pKlang = nullptr;
  }
}
