// The table "TagStempel": file TagStempel.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle11.h"

class TabelleTagStempel : public Tabelle11 {
 public:
  TabelleTagStempel() { strName = "TagStempel"; }
  ~TabelleTagStempel() override = default;
};
