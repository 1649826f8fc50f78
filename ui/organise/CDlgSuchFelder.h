// The frame of a dialog whose top row holds the five fields of a criterion
// (ui/organise/SuchFelder.h): the search dialog and the criterion editor.
#pragma once

#include "ui/editors/CDlgRahmen.h"

class wxChoice;
class wxComboBox;

class CDlgSuchFelder : public CDlgBasis {
 public:
  // The criterion field changed: the operators and the data field follow it.
  void OnKriteriumWechsel();

  wxChoice* getObjektFeld() const { return m_pObjekt; }
  wxChoice* getKriteriumFeld() const { return m_pKriteriumFeld; }
  wxChoice* getOperatorFeld() const { return m_pOperator; }
  wxComboBox* getDatenFeld() const { return m_pDaten; }
  wxChoice* getVerknuepfungFeld() const { return m_pVerknuepfung; }

 protected:
  using CDlgBasis::CDlgBasis;

  // The five fields with their labels; call in createControls.
  void erzeugeSuchFelder();
  // Kinds, all operators and links filled, the data field limited to 128
  // characters, the first kind and the first link selected; call at opening.
  void fuelleSuchFelder();

  wxChoice* m_pObjekt = nullptr;
  wxChoice* m_pKriteriumFeld = nullptr;
  wxChoice* m_pOperator = nullptr;
  wxComboBox* m_pDaten = nullptr;
  wxChoice* m_pVerknuepfung = nullptr;
};
