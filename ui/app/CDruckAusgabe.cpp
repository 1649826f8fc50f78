/*
 * Turns a text into printed pages. OnPreparePrinting sets up the font, measures the page and has
 * teileDruckSeiten split the text into seiten; HasPage, GetPageInfo and OnPrintPage then work from
 * that list. Preparation and drawing share bereiteDcVor and messer, so lines are placed with the
 * same kind of measuring they were broken by.
 */
#include "ui/app/CDruckAusgabe.h"

#include <wx/dc.h>

#include "platform/wx/Ui.h"

CDruckAusgabe::CDruckAusgabe(const std::string& titel, std::string t)
    : wxPrintout(plat::toUi(titel)), text(std::move(t)) {}

void CDruckAusgabe::bereiteDcVor(wxDC& dc) {
  // One logical unit is one device pixel; the DC sizes the font for its
  // resolution.
  dc.SetUserScale(1.0, 1.0);
  dc.SetDeviceOrigin(0, 0);
  dc.SetFont(schrift);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextBackground(*wxWHITE);
  dc.SetTextForeground(*wxBLACK);
}

// The returned function holds dc by reference and must not outlive it.
TextBreite CDruckAusgabe::messer(wxDC& dc) const {
  return [&dc](const char* s, size_t n) {
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(plat::toUi(std::string(s, n)), &w, &h);
    return static_cast<int>(w);
  };
}

void CDruckAusgabe::OnPreparePrinting() {
  seiten.clear();
  wxDC* dc = GetDC();
  if (!dc) return;
  schrift = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).FaceName(L"MS Sans Serif"));
  bereiteDcVor(*dc);
  int breite = 0, hoehe = 0;
  GetPageSizePixels(&breite, &hoehe);
  zeilenHoehe = dc->GetCharHeight();
  // Tab stops every eight average characters, as the system's text drawing has them.
  tabBreite = 8 * dc->GetCharWidth();
  seiten = teileDruckSeiten(text, breite, hoehe, zeilenHoehe, tabBreite, messer(*dc));
}

bool CDruckAusgabe::HasPage(int seite) {
  return seite >= 1 && static_cast<size_t>(seite) <= seiten.size();
}

void CDruckAusgabe::GetPageInfo(int* minSeite, int* maxSeite, int* vonSeite, int* bisSeite) {
  // An empty page list is reported as 0 to 0, three pages as 1 to 3.
  int n = static_cast<int>(seiten.size());
  *minSeite = n > 0 ? 1 : 0;
  *maxSeite = n;
  *vonSeite = n > 0 ? 1 : 0;
  *bisSeite = n;
}

bool CDruckAusgabe::OnPrintPage(int seite) {
  wxDC* dc = GetDC();
  if (!dc || !HasPage(seite)) return false;
  bereiteDcVor(*dc);
  TextBreite messen = messer(*dc);
  const DruckSeite& s = seiten[static_cast<size_t>(seite - 1)];
  int y = 0;
  for (const DruckZeile& z : s.zeilen) {
    // Draw the pieces between tabs at their tab stops.
    size_t stueck = z.beginn;
    // Runs one step past the last character so the final piece is drawn too: for a line of "ab", a
    // tab and "c" starting at 0, i = 2 draws "ab" and i = 4 draws "c" at the x that druckBreite
    // gives for the part before it.
    for (size_t i = z.beginn; i <= z.ende; ++i) {
      if (i < z.ende && text[i] != '\t') continue;
      if (i > stueck) {
        int x = druckBreite(text, z.beginn, stueck, tabBreite, messen);
        dc->DrawText(plat::toUi(text.substr(stueck, i - stueck)), x, y);
      }
      stueck = i + 1;
    }
    y += zeilenHoehe;
  }
  return true;
}
