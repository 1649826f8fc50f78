// A film's further titles: the original title (type 2) and a list of
// alternative titles (type 3).
//
//   CDlgTitel dlg;
//   dlg.setDaten(frame, original, liste);  // the dialog takes the list over and frees it
//   if (dlg.DoModal() == plat::IDOK) {
//     TitelElement* neu = nullptr;
//     dlg.getDaten(original, &neu);        // the caller frees neu (FreeTitelListe)
//   }
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

struct TitelElement;
class CBerichtsListe;

class CDlgTitel : public CDlgBasis {
 public:
  enum : int {
    IDC_ORIGINAL = 1001,
    IDC_ALTERNATIV = 1002,
    IDC_HINZUFUEGEN = 1003,
    IDC_ENTFERNEN = 1004,
    IDC_LISTE = 1005
  };

  explicit CDlgTitel(wxWindow* parent = nullptr);
  ~CDlgTitel() override;

  void setDaten(CMainFrame* frame, const std::string& original, TitelElement* liste);
  // After IDOK: the original title and the new list (none for no rows).
  void getDaten(std::string& original, TitelElement** liste);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnHinzufuegen();
  void OnEntfernen();
  void OnKlick();
  void OnDoppelKlick();
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;

 private:
  void readList();

  std::string m_strOriginal;
  TitelElement* m_pTitel = nullptr;  // given, then the result
  CBerichtsListe* m_pListe = nullptr;
};
