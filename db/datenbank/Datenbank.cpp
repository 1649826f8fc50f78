#include "db/datenbank/Datenbank.h"

#include "app/Log.h"

Datenbank::Datenbank() = default;
Datenbank::~Datenbank() = default;

void Datenbank::erzeugen() { schreibeLog(LOG_TABELLE, "Datenbank erzeugen"); }
