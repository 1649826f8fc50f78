// The running-time totals of a box, DVD or film and their message text.
#pragma once
#include <cstdint>
#include <string>

class Datenbank;

// Minutes of every film of the box or DVD, read from the tables.
uint32_t boxSpieldauer(Datenbank& db, int32_t boxId);
uint32_t dvdSpieldauer(Datenbank& db, int32_t dvdId);
// art: 1 box, 2 DVD, 3 film.
std::string spieldauerText(int art, uint32_t minuten);
