// The table "VormerkName": file VormerkName.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleVormerkName : public Tabelle1 {
 public:
  TabelleVormerkName() { strName = "VormerkName"; }
  ~TabelleVormerkName() override = default;
};
