// What the drive reports about the inserted disc.
#pragma once
#include <cstdint>
#include <string>

#include "app/LaufwerkInfo.h"
#include "ui/editors/CDlgRahmen.h"

class wxCheckBox;

class CDlgDvdInfo : public CDlgBasis {
 public:
  explicit CDlgDvdInfo(wxWindow* parent);
  // Fills the members from a reading (null: nothing); reads the region byte.
  void setDaten(const LaufwerkInfo* info);
  // Checks the region boxes 1143 .. 1150 of this dialog from bits 0 .. 7.
  void setRegionCode(int32_t flags);
  // The same on any window holding boxes with these ids (the DVD editor).
  static void setRegionCode(wxWindow* fenster, int32_t flags);
  int32_t getRegionFlags() const { return m_nRegion; }

  bool OnInitDialog() override;

  static constexpr int IDC_REGION_1 = 1143;  // .. 1150 for region 8
  static constexpr int IDC_MEHR = 1127;

 protected:
  void createControls() override;

 private:
  wxCheckBox* m_pRegion[8] = {};  // regions 8 down to 1
  std::string m_sRoot, m_sVolume, m_sDateiSystem, m_sSerien, m_sLow, m_sHigh, m_sGroesse, m_sTyp;
  int32_t m_nJahr = 0;
  int32_t m_nRegion = 0;
};
