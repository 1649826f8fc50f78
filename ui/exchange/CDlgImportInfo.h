// "Import-Info": the preview of a box file before it is imported.
#pragma once
#include "exchange/BoxDatei.h"
#include "ui/editors/CDlgRahmen.h"

class CDlgImportInfo : public CDlgBasis {
 public:
  enum : int { IDC_TITEL = 1211, IDC_EAN = 1212, IDC_DVDS = 1213, IDC_DATUM = 1214 };
  CDlgImportInfo();
  void setDaten(const BoxDateiInfo* info) { m_pInfo = info; }
  bool OnInitDialog() override;
  // The export time as the dialog shows it.
  static std::string zeitText(const BoxDateiInfo& info);

 protected:
  void createControls() override;

 private:
  const BoxDateiInfo* m_pInfo = nullptr;
};
