/*
 * Searches the resource table from the start; the first entry matching both id and type wins.
 */
#include "res/Ressourcen.h"

#include <cstring>

const Ressource* findeRessource(const char* typ, int id) {
  for (const Ressource* r = ressourcenTabelle(); r->typ; ++r)
    if (r->id == id && std::strcmp(r->typ, typ) == 0) return r;
  return nullptr;
}
