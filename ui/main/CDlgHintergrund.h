// The choice of the views' background picture: the standard picture or a
// picture file of the user's, with the choice tiled behind the controls.
#pragma once
#include <string>

#include "platform/wx/CPicture.h"
#include "ui/editors/CDlgRahmen.h"

class wxPaintEvent;

class CDlgHintergrund : public CDlgBasis {
 public:
  CDlgHintergrund();
  bool OnInitDialog() override;
  // The chosen picture file into pfad; true when the standard picture was chosen.
  bool getErgebnis(std::string& pfad) const;

  void OnStandard();
  void OnAuswahl();
  void OnWahl();
  bool istVorschauGeladen() const { return m_bVorschauGeladen != 0; }
  const CPicture& getVorschau() const { return m_Vorschau; }

  // The file chooser's start folder: "LastPicPath" when it names a folder,
  // else the home folder.
  static std::string startOrdner();

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  bool ladeVorschau(bool standard);
  void setAuswahl(bool auswahl);
  void OnPaint(wxPaintEvent& e);

  CPicture m_Vorschau;
  unsigned char m_bBereit = 0;
  std::string m_strPfad;
  unsigned char m_bStandard = 1;
  unsigned char m_bVorschauGeladen = 0;
};
