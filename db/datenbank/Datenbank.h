// The database object: the one way to the collection's data.
#pragma once

class Datenbank {
 public:
  Datenbank();
  virtual ~Datenbank();
  // Creates missing table files, migrates old data, adds the fixed rows.
  void erzeugen();
};

// The one instance, built during static initialisation before the
// application object (app/Globale.cpp).
extern Datenbank datenbank;
