// The DVD editor: title, production year, region codes, disc format,
// serial number, size in bytes and the DVD extras; "Aus&lesen" fills
// serial, size, year and regions from the disc in the standard drive.
//
//   CDlgEditDvd dlg;
//   dlg.setDaten(dvd, 3, frame);   // mode 4: the extras picker at once, then OK
//   if (dlg.DoModal() == plat::IDOK) datenbank.updateDvd(dvd);  // the row is the caller's
//
// On IDOK the element holds the fields and the DVD's extras rows are
// rewritten when the picker changed them; nothing is refused. A number
// field that is empty, no number or above 4294967295 keeps the stored
// value. The element is never freed; its extras sub-list must be loaded.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/editors/CDlgExtrasEditor.h"

struct DvdElement;
class wxChoice;

class CDlgEditDvd : public CDlgExtrasEditor {
 public:
  enum : int {
    IDC_TITEL = 1001,
    IDC_JAHR = 1002,
    IDC_FORMAT = 1003,
    IDC_FORMAT_BEARBEITEN = 1004,
    IDC_SERIENNUMMER = 1005,
    IDC_BYTES_LOW = 1006,
    IDC_BYTES_HIGH = 1007,
    IDC_AUSLESEN = 1008,
    IDC_AUSFAHREN = 1009,
    IDC_EINFAHREN = 1010,
    IDC_DVD_INFO = 1011,
    IDC_EXTRAS = 1012,
    IDC_EXTRAS_BEARBEITEN = 1013,
    // the region boxes: the ids of the DVD information's (1143 .. 1150)
  };

  explicit CDlgEditDvd(wxWindow* parent = nullptr);

  void setDaten(DvdElement* dvd, int32_t modus, CMainFrame* frame);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnFormatBearbeiten();
  void OnAuslesen();
  void OnAusfahren();
  void OnEinfahren();
  void OnDvdInfo();
  void OnCoverLink();  // the right double-click

  // The region byte from the boxes (bit i: region i + 1).
  uint8_t getRegionCode() const;
  // A field as an unsigned 32-bit number: digits only, no sign, no rest.
  static std::optional<uint32_t> leseZahl(const std::string& text);

  wxChoice* getFormat() const { return m_pFormat; }

 protected:
  void createControls() override;

 private:
  DvdElement* m_pDvd = nullptr;
  int32_t m_nModus = 3;
  std::vector<int32_t> m_FormatIds;
  wxChoice* m_pFormat = nullptr;
};
