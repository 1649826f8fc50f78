// The own cover picture of a DVD or a film: a link to a picture file
// anywhere on disk, kept in the object's cover-link file. The file is never
// copied. On IDOK the dialog has written the link file (an empty link
// deletes it); on IDCANCEL nothing is written. A link file that is there but
// cannot be read (too large, no regular file, unreadable) is named in a
// message when the dialog opens and is never written or deleted by it.
//
//   CDlgCoverLink dlg;
//   dlg.setDaten(frame, 2, dvd->id);   // kind 2 DVD or 3 film
//   dlg.DoModal();
#pragma once
#include <cstdint>
#include <string>

#include "platform/wx/CPicture.h"
#include "ui/editors/CDlgRahmen.h"

class CCoverFeld;

class CDlgCoverLink : public CDlgBasis {
 public:
  enum : int { IDC_COVER = 1090, IDC_AUSWAHL = 1091, IDC_ENTFERNEN = 1092 };

  explicit CDlgCoverLink(wxWindow* parent = nullptr);
  ~CDlgCoverLink() override;

  void setDaten(CMainFrame* frame, int32_t art, int32_t id);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnAuswahl();
  void OnEntfernen();

  const std::string& getLink() const { return m_strLink; }
  int32_t getArt() const { return m_nArt; }
  int32_t getId() const { return m_lId; }
  bool istBildGeladen() const { return m_bBild; }

 protected:
  void createControls() override;

 private:
  void ladeBild();

  int32_t m_nArt = 0;
  int32_t m_lId = -1;
  std::string m_strLink;
  CPicture m_Bild;
  bool m_bBild = false;
  bool m_bGesperrt = false;  // the link file could not be read: left as it is
  CCoverFeld* m_pCover = nullptr;
};
