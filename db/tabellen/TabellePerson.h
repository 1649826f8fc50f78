// The table "Person": file Person.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle8.h"

class TabellePerson : public Tabelle8 {
 public:
  TabellePerson() { strName = "Person"; }
  ~TabellePerson() override = default;
};
