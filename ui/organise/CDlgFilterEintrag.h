// One external text of a filter: the object's internal name is shown, the
// external text (at most 128 characters) is edited.
#pragma once
#include <string>

#include "ui/organise/CDlgTextErsetzen.h"

class CDlgFilterEintrag : public CDlgTextErsetzen {
 public:
  enum : int { IDC_INTERN = 1100, IDC_EXTERN = 1101 };
  explicit CDlgFilterEintrag(wxWindow* parent = nullptr);
  void setDaten(const std::string& intern, const std::string& extern_, const std::string& typName);
  std::string getExtern() const { return m_strNeu; }

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_strTyp = "?";
};
