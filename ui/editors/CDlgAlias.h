// The aliases of one person in one film ("Gespielte Charaktere"). On
// "&Fertig" the elements of the lent list get their states (0, 1, 2) and
// new elements are appended (state 4, negative ids, positions 1, 2, ...).
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
struct ListenElement;

class CDlgAlias : public CDlgBasis {
 public:
  enum : int { ID_ALIAS = 1001, ID_LISTE = 1002, ID_HINZU = 1003, ID_ENTFERNEN = 1004 };
  CDlgAlias();
  void setDaten(CMainFrame* frame, ListenElement* liste, const std::string& person);
  ListenElement* getListe() const { return m_pListe; }
  CBerichtsListe* getListCtrl() const { return m_pListeCtrl; }

  void OnHinzu();
  void OnEntfernen();
  void OnOK() override;

 protected:
  void createControls() override;
  bool OnInitDialog() override;

 private:
  ListenElement* m_pListe = nullptr;
  std::string m_strPerson;
  CBerichtsListe* m_pListeCtrl = nullptr;
};
