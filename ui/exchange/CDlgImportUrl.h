// "Import-URL": the start address of the web-import service. OK takes the
// text only when the address parser accepts it; otherwise it stays open.
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CDlgImportUrl : public CDlgBasis {
 public:
  enum : int { IDC_URL = 1320 };
  CDlgImportUrl();
  void setUrl(const std::string& url) { m_strUrl = url; }
  void getUrl(std::string& url) const { url = m_strUrl; }
  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void createControls() override;

 private:
  std::string m_strUrl;
};
