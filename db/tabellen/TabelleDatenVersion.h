// The table "DatenVersion": file DatenVersion.dat in the data folder.
#pragma once
#include "db/tabellen/TabelleVersion.h"

class TabelleDatenVersion : public TabelleVersion {
 public:
  TabelleDatenVersion() { strName = "DatenVersion"; }
  ~TabelleDatenVersion() override = default;
};
