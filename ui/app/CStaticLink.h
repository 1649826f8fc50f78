// A text that works as a link: blue and underlined until it was opened, then
// purple; the hand cursor; a click opens the link.
#pragma once
#include <wx/font.h>
#include <wx/stattext.h>

#include <cstdint>
#include <functional>
#include <string>

class CStaticLink : public wxStaticText {
 public:
  // link: the address, or null to use the control's text.
  explicit CStaticLink(const char* link = nullptr, bool loeschen = false);
  // Makes the control on the parent (the template's control of that id).
  bool erzeuge(wxWindow* parent, int id, const std::string& text, const wxPoint& pos,
               const wxSize& size = wxDefaultSize);

  static constexpr uint32_t FARBE_NEU = 0x00FF0000;      // blue (0x00BBGGRR)
  static constexpr uint32_t FARBE_BESUCHT = 0x00800080;  // purple
  uint32_t getFarbe() const { return m_farbe; }
  const std::string& getLink() const { return m_link; }
  void setGesperrt(bool gesperrt);
  bool istGesperrt() const { return m_bGesperrt; }
  bool getLoeschen() const { return m_bLoeschen; }

  // The click: the link, the text, then the string of the control's id
  // (empty: the credits).
  void OnLButtonDown(wxMouseEvent& e);
  bool navigiere(const std::string& text);
  static bool oeffne(const std::string& text);
  void zeigeCredits();
  // The program's strings by control id; the link control's third try.
  static std::string ladeString(int id);
  // How the credits are shown (the about box's own when set).
  std::function<void()> credits;

 private:
  void CtlColor();

  std::string m_link;
  uint32_t m_farbe = FARBE_NEU;
  wxFont m_font;
  bool m_bLoeschen = false;
  bool m_bGesperrt = false;
};
