// Asks for a new name in place of an old one.
#pragma once
#include <string>

#include "ui/organise/CDlgTextErsetzen.h"

class CDlgUmbenennen : public CDlgTextErsetzen {
 public:
  enum : int { IDC_ALT = 1110, IDC_NEU = 1111 };
  explicit CDlgUmbenennen(wxWindow* parent = nullptr);
  void SetNamen(const std::string& alt, const std::string& neu);
  std::string GetNeuerName() const { return m_strNeu; }
};
