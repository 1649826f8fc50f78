// The name prompt of a watch list: one field of at most 128 characters,
// captioned "Name der Vormerkliste", or "Neuer Name der Vormerkliste" when
// renaming. The text comes back as typed, not trimmed.
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

class wxTextCtrl;

class CDlgVormerkListeName : public CDlgBasis {
 public:
  enum : int { IDC_NAME = 1001 };

  CDlgVormerkListeName();
  void setName(const std::string& name, bool umbenennen);
  std::string getName() const { return m_strName; }

  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void createControls() override;

 private:
  std::string m_strName;
  bool m_bUmbenennen = false;
  wxTextCtrl* m_pName = nullptr;
};
