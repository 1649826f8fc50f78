// "Web-Import Auswahl": the boxes a web-import search found, to mark the ones
// to download. The hit list is lent by the caller; the dialog sets the chosen
// flags of its entries and frees nothing of it.
#pragma once
#include <vector>

#include "exchange/WebImport.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgRahmen.h"

class CDlgWebImportAuswahl : public CDlgBasis {
 public:
  enum : int { IDC_LISTE = 1310 };
  CDlgWebImportAuswahl();
  void setDaten(ImpDbEintrag* liste, int32_t anzahl) {
    m_pListe = liste;
    m_lAnzahl = anzahl;
  }
  ImpDbEintrag* getListe() const { return m_pListe; }
  bool OnInitDialog() override;
  void OnOK() override;
  CBerichtsListe* getListCtrl() const { return m_pCtrl; }

 protected:
  void createControls() override;
  void layout(const wxSize& c) override;

 private:
  ImpDbEintrag* m_pListe = nullptr;
  int32_t m_lAnzahl = 0;
  std::vector<ImpDbEintrag*> m_Zeilen;  // by row key - 1
  CBerichtsListe* m_pCtrl = nullptr;
};
