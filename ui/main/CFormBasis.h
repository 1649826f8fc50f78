// What the three forms of the right pane share: the layout in dialog units,
// the tiled background, the cover area and the box statistics.
#pragma once
#include <wx/scrolwin.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/wx/CPicture.h"
#include "platform/wx/Controls.h"

class CMainFrame;
class wxListCtrl;
class wxStaticBitmap;
class wxTextCtrl;
struct BoxInfo;

// The cover area: paints the form's cover picture, reports clicks.
class CCoverFeld : public wxWindow {
 public:
  CCoverFeld(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, CPicture* bild);
  std::function<void(bool strg)> beiKlick;
  // Paints the cover stretched over the client area.
  void zeichne(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& e);
  CPicture* m_pBild;
};

class CFormBasis : public wxScrolledWindow, public plat::Controls {
 public:
  // Controls of the statistics block and the edit button, in every form.
  enum : int {
    IDC_COVER = 1090,
    IDC_FSK_BILD = 1049,
    IDC_ANZAHL_DVDS = 1059,  // then films, contents and comments: 1060 to 1062
    IDC_BEARBEITEN = 1075,
  };

  // While one is alive, a form that shows new contents only invalidates
  // itself: the event loop paints it together with the rest of the window
  // (the tree the selection changed), once, after the handler returned.
  // Without one, a form paints at once.
  class ZeichnenNachher {
   public:
    ZeichnenNachher() { ++s_nNachher; }
    ~ZeichnenNachher() { --s_nNachher; }
    ZeichnenNachher(const ZeichnenNachher&) = delete;
    ZeichnenNachher& operator=(const ZeichnenNachher&) = delete;
  };
  static bool zeichnetNachher() { return s_nNachher > 0; }

  CFormBasis(wxWindow* parent, int id, int breiteDu, int hoeheDu);
  void setFrame(CMainFrame* frame) { m_pFrame = frame; }
  CMainFrame* getFrame() const { return m_pFrame; }
  // Background and list styles; the forms add their own work.
  virtual void OnInitialUpdate();

  bool hatHintergrund() const { return m_bHintergrund != 0; }
  bool hatCover() const { return m_bCover != 0; }
  CPicture& getCoverBild() { return m_Cover; }
  int getFskIconId() const { return m_nFskIcon; }

 protected:
  // A read-only field in dialog units; zahl lets only digits be typed.
  wxTextCtrl* edit(int id, int x, int y, int w, int h, bool zahl = false);
  // The group box with cover, rating and the four counts, as all forms have it.
  void statistikBlock(bool coverKlick);
  // Shows a statistics block (the caller set the age index before); null
  // shows zeros.
  void showBoxInfo(const BoxInfo* info);
  void zeigeStatistik(int dvds, int filme, int inhalte, int kommentare);
  // Sets or clears grid lines and full-row selection from the options.
  void setListenStil(wxListCtrl* l);
  // The placeholder when no cover could be loaded; then repaint.
  void coverFertig();
  void neuZeichnen();
  virtual void OnCover(bool strg) { (void)strg; }

  CMainFrame* m_pFrame = nullptr;
  CPicture m_Cover;
  unsigned char m_bHintergrund = 0;
  unsigned char m_bCover = 0;
  CCoverFeld* m_pCoverFeld = nullptr;
  wxStaticBitmap* m_pFskBox = nullptr;
  int m_nFskIcon = 160;

 private:
  void OnPaint(wxPaintEvent& e);
  void OnErase(wxEraseEvent& e) { (void)e; }

  static int s_nNachher;
};

// The shared background picture of the three forms.
CPicture& hintergrundBild();
// Loads "Hintergrund.*" of the cover folder, else the built-in tile.
bool ladeHintergrund();
