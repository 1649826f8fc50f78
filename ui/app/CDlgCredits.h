// The scrolling credits: the lines rise one pixel a tick over a blue that
// fades and returns; four passes, a click on the animation, Escape or Enter
// close it. Music from "Credits.mp3" in the templates folder when it is there.
#pragma once
#include <wx/bitmap.h>
#include <wx/timer.h>

#include <memory>

#include "app/CreditsAblauf.h"
#include "platform/wx/ModalDialog.h"

class wxAnimationCtrl;
class wxMediaCtrl;

class CDlgCredits : public plat::ModalDialog {
 public:
  explicit CDlgCredits(wxWindow* parent);
  ~CDlgCredits() override;

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { OnOK(); }
  // One timer tick: the timer step, the scroll and the paint step.
  void OnTimer();
  void OnKlick();

  static constexpr int TIMER_ID = 150;
  static constexpr int TIMER_MS = 45;
  static constexpr int IDC_TEXT = 1128;
  static constexpr int IDC_ANIMATION = 1130;
  const CreditsAblauf& getAblauf() const { return *m_pAblauf; }
  bool timerLaeuft() const { return m_Timer.IsRunning(); }
  bool hatMusik() const { return m_pMusik != nullptr; }
  wxWindow* getTextFlaeche() const { return m_pText; }

 protected:
  void createControls() override;

 private:
  void OnDestroy() override;
  void zeichne(const CreditsAblauf::Zeichnung& z);
  void OnCharHook(wxKeyEvent& e);

  wxWindow* m_pText = nullptr;
  wxAnimationCtrl* m_pAnimation = nullptr;
  wxMediaCtrl* m_pMusik = nullptr;
  wxTimer m_Timer;
  wxBitmap m_Puffer;  // the text area's contents
  wxBitmap m_Bild;    // the picture that scrolls in
  std::unique_ptr<CreditsAblauf> m_pAblauf;
  bool m_bZerstoert = false;
};
