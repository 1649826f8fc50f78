// The choice of one person function before the person structure is shown.
#pragma once
#include <cstdint>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
struct ListenElement;

class CDlgFktAuswahl : public CDlgBasis {
 public:
  enum : int { ID_LISTE = 1001 };
  CDlgFktAuswahl();
  // The function list is lent: never changed or freed.
  void setDaten(ListenElement* funktionen, CMainFrame* frame);
  // The chosen function id; -1 when none was chosen.
  int32_t getAuswahl() const { return m_nAuswahl; }
  CBerichtsListe* getListCtrl() const { return m_pListeCtrl; }
  void OnOK() override;

 protected:
  void createControls() override;
  bool OnInitDialog() override;

 private:
  ListenElement* m_pFunktionen = nullptr;
  int32_t m_nAuswahl = -1;
  CBerichtsListe* m_pListeCtrl = nullptr;
};
