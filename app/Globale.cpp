// The trace log's static objects, defined in one place so that tracing ends
// when they are torn down. The database, in its own library, ends tracing
// before its own teardown as well.
#include "app/Log.h"

namespace {
// Built before the trace paths, so torn down after them: whatever is torn
// down later traces nothing and writes to no path that is gone.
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
