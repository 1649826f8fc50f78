// The read-only form of a DVD with the statistics of its box.
#pragma once
#include "ui/main/CFormBasis.h"

struct BoxElement;
struct DvdElement;

class CFormViewDvd : public CFormBasis {
 public:
  enum : int {
    IDC_BEZEICHNUNG = 1017,
    IDC_FORMAT = 1019,
    IDC_LAENDERCODE_TEXT = 1103,
    IDC_LAENDERCODE_1 = 1143,  // the eight region check boxes: 1143 to 1150
    IDC_JAHR_TEXT = 1102,
    IDC_JAHR = 1012,
    IDC_SERIENNUMMER = 1005,
    IDC_BYTES_LOW_TEXT = 1009,
    IDC_BYTES_LOW = 1013,
    IDC_BYTES_HIGH_TEXT = 1015,
    IDC_BYTES_HIGH = 1014,
    IDC_EXTRAS = 1018,
  };

  explicit CFormViewDvd(wxWindow* parent, int id = 2);
  void OnInitialUpdate() override;
  void showDvd(DvdElement* dvd, BoxElement* box);
  wxListCtrl* getExtrasListe() const { return m_pExtras; }
  bool istRegionAn(int i) const;  // check box IDC_LAENDERCODE_1 + i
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
