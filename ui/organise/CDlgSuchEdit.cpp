#include "ui/organise/CDlgSuchEdit.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include "platform/wx/Ui.h"
#include "ui/main/kern/Suchkriterien.h"
#include "ui/organise/SuchFelder.h"

namespace {
constexpr int IDC_OBJEKT = 1000;
constexpr int IDC_KRITERIUM = 1001;
constexpr int IDC_OPERATOR = 1002;
constexpr int IDC_DATEN = 1003;
constexpr int IDC_VERKNUEPFUNG = 1004;
}  // namespace

CDlgSuchEdit::CDlgSuchEdit(wxWindow* parent)
    : CDlgBasis(parent, "Suchkriterien editieren...", "suchedit") {
  setVorlage(330, 55);
}

void CDlgSuchEdit::setDaten(CMainFrame* frame, CDlgSuche* suche, SuchKriterium* kriterium) {
  setFrame(frame);
  m_pSuche = suche;
  m_pKriterium = kriterium;
}

void CDlgSuchEdit::createControls() {
  label("Objekt", 7, 7);
  label("Kriterium", 62, 7);
  label("Operator", 152, 7);
  label("Daten", 197, 7);
  label("Verknüpfung", 277, 7);
  m_pObjekt = choice(IDC_OBJEKT, du(7, 17), duSize(50, 14));
  m_pKriteriumFeld = choice(IDC_KRITERIUM, du(62, 17), duSize(85, 14));
  m_pOperator = choice(IDC_OPERATOR, du(152, 17), duSize(40, 14));
  m_pDaten = new wxComboBox(client(), IDC_DATEN, wxString(), du(197, 17), duSize(75, 14), 0,
                            nullptr, wxCB_DROPDOWN);
  m_pDaten->SetFont(client()->GetFont());
  m_pVerknuepfung = choice(IDC_VERKNUEPFUNG, du(277, 17), duSize(46, 14));
  button(plat::IDOK, "Übernehmen", 218, 36, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 273, 36, 50, 14);
  m_pKriteriumFeld->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnKriteriumWechsel(); });
}

bool CDlgSuchEdit::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  suchfelder::fuelleObjekte(m_pObjekt);
  suchfelder::fuelleAlleOperatoren(m_pOperator);
  suchfelder::fuelleVerknuepfungen(m_pVerknuepfung);
  m_pDaten->SetMaxLength(128);
  m_pObjekt->SetSelection(0);
  m_pVerknuepfung->SetSelection(0);
  m_pObjekt->Enable(false);
  if (!m_pKriterium) return true;
  // each field by code; a code no entry has keeps the previous selection
  suchfelder::waehleCode(m_pObjekt, m_pKriterium->lObjekt);
  int32_t art = suchfelder::getCode(m_pObjekt);
  suchfelder::fuelleKriterien(m_pKriteriumFeld, art);
  suchfelder::richteKriteriumEin(m_pOperator, m_pDaten, art, suchfelder::getCode(m_pKriteriumFeld));
  suchfelder::waehleCode(m_pKriteriumFeld, m_pKriterium->lKriterium);
  suchfelder::richteKriteriumEin(m_pOperator, m_pDaten, art, suchfelder::getCode(m_pKriteriumFeld));
  suchfelder::waehleCode(m_pOperator, m_pKriterium->lOperator);
  suchfelder::waehleCode(m_pVerknuepfung, m_pKriterium->lVerknuepfung);
  m_pDaten->SetValue(plat::toUi(m_pKriterium->pDaten ? m_pKriterium->pDaten : ""));
  return true;
}

void CDlgSuchEdit::OnKriteriumWechsel() {
  suchfelder::richteKriteriumEin(m_pOperator, m_pDaten, suchfelder::getCode(m_pObjekt),
                                 suchfelder::getCode(m_pKriteriumFeld));
}

void CDlgSuchEdit::OnOK() {
  // no input is refused
  if (m_pKriterium) {
    m_pKriterium->lObjekt = suchfelder::getCode(m_pObjekt);
    m_pKriterium->lKriterium = suchfelder::getCode(m_pKriteriumFeld);
    m_pKriterium->lOperator = suchfelder::getCode(m_pOperator);
    m_pKriterium->lVerknuepfung = suchfelder::getCode(m_pVerknuepfung);
    m_pKriterium->pNext = nullptr;
  }
  m_strKriterium = suchfelder::getText(m_pKriteriumFeld);
  m_strOperator = suchfelder::getText(m_pOperator);
  m_strDaten = plat::fromUi(m_pDaten->GetValue());
  m_strVerknuepfung = suchfelder::getText(m_pVerknuepfung);
  if (m_pKriterium && m_pKriterium->pDaten)
    suchkriterien::setzeDaten(*m_pKriterium, m_strDaten.c_str());
  EndDialog(plat::IDOK);
}
