// "Art des Exports": private or public form of a box file. Only an OK
// button; Escape and the close box cancel.
#pragma once
#include <cstdint>

#include "ui/editors/CDlgRahmen.h"

class CDlgExportArt : public CDlgBasis {
 public:
  enum : int { IDC_PRIVAT = 1201, IDC_OEFFENTLICH = 1202 };
  CDlgExportArt();
  void setArt(uint8_t art) { m_bArt = art; }
  uint8_t getArt() const { return m_bArt; }
  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void createControls() override;

 private:
  uint8_t m_bArt = 0;
};
