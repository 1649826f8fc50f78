// A short message with an animation and a looping sound.
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

class wxAnimationCtrl;
class wxSound;

class CDlgAnimText : public CDlgBasis {
 public:
  explicit CDlgAnimText(wxWindow* parent);
  ~CDlgAnimText() override;
  void setTitel(const std::string& titel) { m_strTitel = titel; }
  void setText(const std::string& text) { m_strText = text; }
  const std::string& getText() const { return m_strText; }
  bool OnInitDialog() override;

  static constexpr int IDC_TEXT = 1082;
  static constexpr int IDC_ANIMATION = 1012;

 protected:
  void createControls() override;

 private:
  void OnDestroy() override;
  void passeAn();

  // OnInitDialog puts both on screen, so they have to be set before the dialog opens.
  std::string m_strTitel, m_strText;
  wxAnimationCtrl* m_pAnimation = nullptr;
  // Owned here, null while silent. OnDestroy stops playback before deleting it and clears the
  // pointer, so a second call from the destructor does nothing.
  wxSound* m_pKlang = nullptr;
};
