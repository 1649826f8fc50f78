// The printout of a long text: the whole printable area, no margins, a 10-point
// Swiss font, word-wrapped lines with expanded tabs, whole lines per page.
#pragma once
#include <wx/font.h>
#include <wx/print.h>

#include <string>
#include <vector>

#include "app/DruckSeiten.h"

class CDruckAusgabe : public wxPrintout {
 public:
  CDruckAusgabe(const std::string& titel, std::string text);

  void OnPreparePrinting() override;
  bool HasPage(int seite) override;
  void GetPageInfo(int* minSeite, int* maxSeite, int* vonSeite, int* bisSeite) override;
  bool OnPrintPage(int seite) override;

  const std::vector<DruckSeite>& getSeiten() const { return seiten; }

 private:
  void bereiteDcVor(wxDC& dc);
  TextBreite messer(wxDC& dc) const;

  std::string text;
  wxFont schrift;
  std::vector<DruckSeite> seiten;
  int tabBreite = 0;
  int zeilenHoehe = 0;
};
