// The box editor: title, EAN, packaging, cover picture and box extras.
//
//   CDlgEditBox dlg;
//   dlg.setDaten(box, 1, frame);   // mode 19: the extras picker at once, then OK
//   if (dlg.DoModal() == plat::IDOK) datenbank.updateBox(box);  // the row is the caller's
//
// On IDOK the element holds the edited title, EAN and packaging, the box's
// extras rows are rewritten (when the picker changed them) and the cover
// files are in place. An EAN that another box has is refused before
// anything is written. A chosen cover is copied into the cover folder at
// once (the previous one goes to the remainder folder) and stays so when
// the dialog is cancelled; a removed cover goes only on OK. An old cover
// that cannot be moved to the remainder folder is never deleted: it stays
// the box's cover (a newly chosen one is not taken) and a message says so. The element is
// never freed; its extras sub-list must be loaded (or none).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/wx/CPicture.h"
#include "ui/editors/CDlgExtrasEditor.h"

struct BoxElement;
class CCoverFeld;
class wxChoice;

class CDlgEditBox : public CDlgExtrasEditor {
 public:
  enum : int {
    IDC_TITEL = 1001,
    IDC_EAN = 1002,
    IDC_VERPACKUNG = 1003,
    IDC_VERP_BEARBEITEN = 1004,
    IDC_COVER = 1005,
    IDC_AUSWAHL = 1006,
    IDC_ENTFERNEN = 1007,
    IDC_EXTRAS = 1008,
    IDC_EXTRAS_BEARBEITEN = 1009,
    ID_COVER_WAEHLEN = 1010,
    ID_COVER_ENTFERNEN = 1011,
  };

  explicit CDlgEditBox(wxWindow* parent = nullptr);

  void setDaten(BoxElement* box, int32_t modus, CMainFrame* frame);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnVerpackungBearbeiten();
  void OnCoverWaehlen();
  void OnCoverEntfernen();

  wxChoice* getVerpackung() const { return m_pVerpackung; }
  bool istBildGeladen() const { return m_bBild; }
  const std::string& getCoverMarke() const { return m_strCover; }

 protected:
  void createControls() override;

 private:
  // True when another box holds the EAN (its EAN and title in the message).
  bool eanVergeben(const std::string& ean);
  void ladeCover();
  void entferneCover();
  // Moves the box's present cover alt (extension ext) into "Reste"; when it
  // cannot be made safe there it stays in place, a message names it, the
  // cause and folge (what happens instead), and the result is false.
  bool sichereAltesCover(const std::string& alt, const std::string& ext, const char* folge);

  BoxElement* m_pBox = nullptr;
  int32_t m_nModus = 1;
  CPicture m_Bild;
  bool m_bBild = false;
  std::string m_strCover;
  std::vector<int32_t> m_VerpackungIds;
  wxChoice* m_pVerpackung = nullptr;
  CCoverFeld* m_pCover = nullptr;
};
