// The program's own embedded resources (pictures, icons, animations, sounds,
// the updater), found by type and id as the program names them.
#pragma once
#include <cstddef>

struct Ressource {
  const char* typ;
  int id;
  const unsigned char* daten;
  size_t groesse;
};

// nullptr when the program has no such resource.
const Ressource* findeRessource(const char* typ, int id);
const Ressource* ressourcenTabelle();  // ended by an entry with typ nullptr
