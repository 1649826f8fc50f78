// The read-only form of a DVD with the statistics of its box.
#pragma once
#include "ui/main/CFormBasis.h"

struct BoxElement;
struct DvdElement;

class CFormViewDvd : public CFormBasis {
 public:
  explicit CFormViewDvd(wxWindow* parent, int id = 2);
  void OnInitialUpdate() override;
  void showDvd(DvdElement* dvd, BoxElement* box);
  wxListCtrl* getExtrasListe() const { return m_pExtras; }
  bool istRegionAn(int i) const;  // check box 1143 + i
  void OnBtnBearbeiten();
  void OnCover(bool strg) override;

 private:
  void showExtras(int32_t dvdId);
  void showRegionCode(uint8_t code);
  void ladeCover();
  wxListCtrl* m_pExtras = nullptr;
  BoxElement* m_pBox = nullptr;
  DvdElement* m_pDvd = nullptr;
};
