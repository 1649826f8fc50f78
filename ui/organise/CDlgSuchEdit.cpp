#include "ui/organise/CDlgSuchEdit.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include "platform/wx/Ui.h"
#include "ui_kern/Suchkriterien.h"
#include "ui/organise/SuchFelder.h"

namespace {
using suchfelder::IDC_DATEN;
using suchfelder::IDC_KRITERIUM;
using suchfelder::IDC_OBJEKT;
using suchfelder::IDC_OPERATOR;
using suchfelder::IDC_VERKNUEPFUNG;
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
  suchfelder::Felder f = suchfelder::erzeugeFelder(*this, client());
  m_pObjekt = f.objekt;
  m_pKriteriumFeld = f.kriterium;
  m_pOperator = f.operator_;
  m_pDaten = f.daten;
  m_pVerknuepfung = f.verknuepfung;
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
