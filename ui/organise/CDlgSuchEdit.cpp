/*
 * Edits one criterion that belongs to the caller, writing into it directly. setDaten must run
 * before the dialog opens; OnInitDialog loads the criterion's codes into the fields, and OnOK
 * writes the chosen codes back and keeps the shown texts for the caller's row. A cancel leaves the
 * criterion as it was.
 */
#include "ui/organise/CDlgSuchEdit.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include "platform/wx/Ui.h"
#include "ui_kern/Suchkriterien.h"
#include "ui/organise/SuchFelder.h"

CDlgSuchEdit::CDlgSuchEdit(wxWindow* parent)
    : CDlgSuchFelder(parent, "Suchkriterien editieren...", "suchedit") {
  setVorlage(330, 55);
}

void CDlgSuchEdit::setDaten(CMainFrame* frame, CDlgSuche* suche, SuchKriterium* kriterium) {
  setFrame(frame);
  m_pSuche = suche;
  m_pKriterium = kriterium;
}

void CDlgSuchEdit::createControls() {
  erzeugeSuchFelder();
  button(plat::IDOK, "Übernehmen", 218, 36, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 273, 36, 50, 14);
  m_pKriteriumFeld->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnKriteriumWechsel(); });
}

bool CDlgSuchEdit::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  fuelleSuchFelder();
  // The criteria in the search list share one kind, so it cannot be changed for a single one.
  m_pObjekt->Enable(false);
  if (!m_pKriterium) return true;
  // each field by code; a code no entry has keeps the previous selection
  suchfelder::waehleCode(m_pObjekt, m_pKriterium->lObjekt);
  int32_t art = suchfelder::getCode(m_pObjekt);
  suchfelder::fuelleKriterien(m_pKriteriumFeld, art);
  suchfelder::richteKriteriumEin(m_pOperator, m_pDaten, art, suchfelder::getCode(m_pKriteriumFeld));
  suchfelder::waehleCode(m_pKriteriumFeld, m_pKriterium->lKriterium);
  // Runs again because setting a selection in code sends no event, and the operators must fit the
  // criterion just chosen before one of them is selected.
  suchfelder::richteKriteriumEin(m_pOperator, m_pDaten, art, suchfelder::getCode(m_pKriteriumFeld));
  suchfelder::waehleCode(m_pOperator, m_pKriterium->lOperator);
  suchfelder::waehleCode(m_pVerknuepfung, m_pKriterium->lVerknuepfung);
  m_pDaten->SetValue(plat::toUi(m_pKriterium->pDaten ? m_pKriterium->pDaten : ""));
  return true;
}

void CDlgSuchEdit::OnOK() {
  // no input is refused
  if (m_pKriterium) {
    m_pKriterium->lObjekt = suchfelder::getCode(m_pObjekt);
    m_pKriterium->lKriterium = suchfelder::getCode(m_pKriteriumFeld);
    m_pKriterium->lOperator = suchfelder::getCode(m_pOperator);
    m_pKriterium->lVerknuepfung = suchfelder::getCode(m_pVerknuepfung);
    // The criterion stands alone in the list; the search links copies of it into a chain.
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
