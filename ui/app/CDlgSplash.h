// The splash window shown during start-up.
#pragma once
#include <wx/frame.h>

#include <cstdint>

class CDlgSplash {
 public:
  CDlgSplash() = default;
  ~CDlgSplash();
  // Creates the window and shows it; the caller waits and destroys it.
  void zeige(int32_t ms, wxWindow* parent = nullptr);
  void zerstoere();
  int32_t getZeit() const { return zeit; }
  void setZeit(int32_t ms) { zeit = ms; }
  wxFrame* fenster() const { return pFenster; }

 private:
  int32_t zeit = 0;
  wxFrame* pFenster = nullptr;
};
