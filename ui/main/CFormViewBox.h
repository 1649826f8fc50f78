// The read-only form of a box.
#pragma once
#include "ui/main/CFormBasis.h"

struct BoxElement;

class CFormViewBox : public CFormBasis {
 public:
  // Ids need to be unique only inside this form; CFormViewDvd uses 1017 and 1018 too.
  enum : int { IDC_TITEL = 1017, IDC_EAN = 1000, IDC_VERPACKUNG = 1016, IDC_EXTRAS = 1018 };

  explicit CFormViewBox(wxWindow* parent, int id = 1);
  void OnInitialUpdate() override;
  void showBox(BoxElement* box);
  wxListCtrl* getExtrasListe() const { return m_pExtras; }
  void OnBtnBearbeiten();

 private:
  void showExtras(int32_t boxId);
  // Set in the constructor, but without a column until OnInitialUpdate.
  wxListCtrl* m_pExtras = nullptr;
};
