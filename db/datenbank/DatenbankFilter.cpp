// Filters: the entries that follow a deleted catalogue object.
#include "db/datenbank/Datenbank.h"

bool Datenbank::delFilterReferenzen(int filterTyp, int32_t intern) {
  // Without a type or an object the example would match far too much.
  if (filterTyp < 1 || intern < 1) return true;
  Datensatz13 bsp;
  bsp.Typ = static_cast<uint8_t>(filterTyp);
  bsp.lIntern = intern;
  ListenElement* r = tFilter.select(bsp);
  bool geloescht = false;
  for (ListenElement* p = r; p; p = p->pNext)
    if (tFilter.del(p->pObjekt->id, false)) geloescht = true;
  Tabelle::delListe(r);
  if (geloescht) tFilter.init();
  return true;
}
