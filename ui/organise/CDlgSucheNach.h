// The search prompt: one line of text to look for, a box title (mode 0),
// an EAN (1, digits only) or the name of a catalogue object (2). Every mode
// other than 0 and 2 acts as 1. OK only with at least two characters other
// than '?' and '*'; otherwise the dialog stays open.
//
//   CDlgSucheNach dlg;
//   dlg.SetModus(1);
//   if (dlg.DoModal() == plat::IDOK) muster = "*" + dlg.GetText() + "*";
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CDlgSucheNach : public CDlgBasis {
 public:
  enum : int { IDC_TEXT = 1001, IDC_WORT = 1002 };

  explicit CDlgSucheNach(wxWindow* parent = nullptr);

  void SetModus(int32_t modus) { m_nModus = modus; }
  std::string GetText() const { return m_strText; }

  bool OnInitDialog() override;
  void OnOK() override;

  // The mode's word and the entry's limit.
  static const char* getWort(int32_t modus);
  static int getMaxLaenge(int32_t modus);
  // Whether a text is enough to search for.
  static bool istAusreichend(const std::string& text);

 protected:
  void createControls() override;

 private:
  int32_t m_nModus = 0;
  std::string m_strText;
};
