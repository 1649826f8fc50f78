// Asks for a new name in place of an old one.
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CDlgUmbenennen : public CDlgBasis {
 public:
  enum : int { IDC_ALT = 1110, IDC_NEU = 1111 };
  explicit CDlgUmbenennen(wxWindow* parent = nullptr);
  void SetNamen(const std::string& alt, const std::string& neu);
  std::string GetNeuerName() const { return m_strNeu; }

  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void createControls() override;

 private:
  std::string m_strAlt, m_strNeu;
};
