// The about box: version texts, the about text, the animation, the maker's
// address and the credits link. A click on the icon or the animation puts a
// shortcut to the maker's page on the desktop and shows the credits.
#pragma once
#include "ui/app/CStaticLink.h"
#include "ui/editors/CDlgRahmen.h"

class wxAnimationCtrl;

class CDlgInfo : public CDlgBasis {
 public:
  explicit CDlgInfo(wxWindow* parent);
  bool OnInitDialog() override;
  void OnRButtonDblClk(wxMouseEvent& e);
  void OnKlickAnimation();
  void OnKlickIcon();
  void zeigeCredits();
  void erzeugeWebVerknuepfung();

  CStaticLink& getAdressLink() { return m_Adresse; }
  CStaticLink& getCreditsLink() { return m_Credits; }

  static constexpr int IDC_ICON = 1004;
  static constexpr int IDC_VERSION = 1011;
  static constexpr int IDC_COPYRIGHT = 1022;
  static constexpr int IDC_KOMMENTAR = 1009;
  static constexpr int IDC_INFOTEXT = 1023;
  static constexpr int IDC_ANIMATION = 1012;
  static constexpr int IDC_ADRESSE = 1135;
  static constexpr int IDC_CREDITS = 1134;

 protected:
  void createControls() override;

 private:
  void DoDataExchange();

  CStaticLink m_Adresse{nullptr, false};
  CStaticLink m_Credits{nullptr, false};
  wxAnimationCtrl* m_pAnimation = nullptr;
};

// The maker's web address: the about box's link and the desktop shortcut.
extern const char* const WEB_ADRESSE;
