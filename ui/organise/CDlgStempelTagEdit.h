// One stamp tag: its text and the kinds of new objects that receive it.
//
//   CDlgStempelTagEdit dlg;
//   dlg.setDaten(id, flags, gespeicherterText);   // optional
//   if (dlg.DoModal() == IDOK) flags = dlg.getDaten(text);
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgRahmen.h"

class wxTextCtrl;

class CDlgStempelTagEdit : public CDlgBasis {
 public:
  enum : int { IDC_TEXT = 1001, IDC_BOX = 1002, IDC_DVD = 1003, IDC_FILM = 1004 };

  explicit CDlgStempelTagEdit(wxWindow* parent = nullptr);

  // The text in stored form (line breaks as TAB).
  void setDaten(int32_t id, uint8_t flags, const std::string& text);
  // The text in stored form; the flags as chosen.
  uint8_t getDaten(std::string& text) const;
  int32_t getId() const { return m_nId; }

  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void createControls() override;

 private:
  int32_t m_nId = -1;
  uint8_t m_nFlags = 0;
  std::string m_strText;  // edit form
  wxTextCtrl* m_pText = nullptr;
};
