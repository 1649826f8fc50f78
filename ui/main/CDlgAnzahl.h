// How many boxes, DVDs and films the catalogue holds.
#pragma once
#include "ui/editors/CDlgRahmen.h"

class CDlgAnzahl : public CDlgBasis {
 public:
  CDlgAnzahl();
  bool OnInitDialog() override;

 protected:
  void createControls() override;

 private:
  int m_nFilme = 0;
  int m_nDvds = 0;
  int m_nBoxen = 0;
};
