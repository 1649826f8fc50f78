/*
 * Creates and fills the five criterion fields for derived dialogs. erzeugeSuchFelder must run
 * first, since the other methods use the pointers it stores.
 */
#include "ui/organise/CDlgSuchFelder.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include "ui/organise/SuchFelder.h"

void CDlgSuchFelder::erzeugeSuchFelder() {
  suchfelder::Felder f = suchfelder::erzeugeFelder(*this, client());
  m_pObjekt = f.objekt;
  m_pKriteriumFeld = f.kriterium;
  m_pOperator = f.operator_;
  m_pDaten = f.daten;
  m_pVerknuepfung = f.verknuepfung;
}

void CDlgSuchFelder::fuelleSuchFelder() {
  suchfelder::fuelleObjekte(m_pObjekt);
  suchfelder::fuelleAlleOperatoren(m_pOperator);
  suchfelder::fuelleVerknuepfungen(m_pVerknuepfung);
  m_pDaten->SetMaxLength(128);
  // The criterion field is not filled here; its entries depend on the kind, so the derived dialog
  // fills it next.
  m_pObjekt->SetSelection(0);
  m_pVerknuepfung->SetSelection(0);
}

void CDlgSuchFelder::OnKriteriumWechsel() {
  suchfelder::richteKriteriumEin(m_pOperator, m_pDaten, suchfelder::getCode(m_pObjekt),
                                 suchfelder::getCode(m_pKriteriumFeld));
}
