// The program's static objects, defined in one place so that they are built in
// this order and destroyed in the reverse one: the database, the trace-log
// paths, then (built by the toolkit's entry) the application object.
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"

Datenbank datenbank;
namespace {
// Torn down after the trace paths and before the database: the database's
// teardown may still trace, and must not write to paths that are gone.
struct SpurEnde {
  ~SpurEnde() { logMaske = 0; }
} spurEnde;
}  // namespace
std::string logDatei = "C:\\Log.log";
std::string logBakDatei = "C:\\Log.bak";
std::string meldungenPfad = "C:\\Meldungen\\";
std::string meldungsDatei = "meldung.log";
int32_t logMaske = 0;
unsigned char zeigeIds = 0;
