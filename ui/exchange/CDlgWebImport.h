// "Web-Import": search the web-import service by the disc in the drive, by
// EAN or by box title; the chosen box files are downloaded into "Reste".
// "Abbrechen" carries OK, so that files already downloaded are imported;
// Escape and the close box cancel.
#pragma once
#include <string>
#include <vector>

#include "exchange/WebImport.h"
#include "ui/editors/CDlgRahmen.h"

class CDlgWebImport : public CDlgBasis {
 public:
  enum : int { IDC_AUTO = 1300, IDC_EAN = 1301, IDC_TITEL = 1302 };
  CDlgWebImport();
  void getDateien(std::vector<std::string>** dateien) { *dateien = &m_Dateien; }
  // Hits, 0 or a negative code (see WebImportSuche::sucheImport).
  int sucheImport(const WebImportKriterien& k);

  void OnAutomatisch();
  void OnManuellEan();
  void OnManuellTitel();

 protected:
  void createControls() override;

 private:
  void sucheUndMelde(const WebImportKriterien& k);
  // The search prompt in mode 0 (box title) or 1 (EAN); false when cancelled.
  bool frageText(int modus, std::string& text);

  std::vector<std::string> m_Dateien;
};
