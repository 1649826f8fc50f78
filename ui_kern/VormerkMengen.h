// The set operations of the watch-list content: union, intersection and
// complement over the entries of the chosen lists. The entries of one list
// stand together as one run (consecutive entries with the same list id), in
// the order the caller collected them; the results keep that order.
#pragma once
#include <cstdint>
#include <vector>

#include "db/tabellen/Tabelle15.h"

namespace vormerk {

using Eintraege = std::vector<Datensatz15>;

// The run that starts at pos: the consecutive entries with the list id of
// the entry at pos; pos moves behind it. The list id, or -1 at the end.
int32_t naechsteGruppe(const Eintraege& alle, size_t& pos, Eintraege& gruppe);

// Every object once, the entry of the earliest list holding it.
Eintraege vereinigung(const Eintraege& alle);

// The entries of the first run whose object every further run (of a list
// id of 1 or more) holds too; duplicates of the first run stay.
Eintraege schnitt(const Eintraege& alle);

// The entries of the first run of erste, each entry of the first run of
// zweite cancelling at most one entry of the same object.
Eintraege komplement(const Eintraege& erste, const Eintraege& zweite);

}  // namespace vormerk
