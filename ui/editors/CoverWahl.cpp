/*
 * Lets the user choose a cover file, remembering its folder for the next choice, and loads the
 * picture shown without a cover.
 */
#include "ui/editors/CoverWahl.h"

#include <cstdlib>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "platform/Paths.h"
#include "platform/wx/CPicture.h"
#include "platform/wx/FileChooser.h"
#include "res/resource.h"

namespace coverwahl {

// pfad is written only on success. Without an application object the choice still works, but no
// folder is remembered.
bool waehleDatei(wxWindow* eltern, std::string& pfad) {
  CApplikation* app = dieApp();
  plat::FileRequest r;
  r.title = "Bitte die Grafikdatei für das Cover auswählen";
  // Filled in, this reads "* Datei (*.*)|*.*||", so all files are offered.
  r.filter = formatiere("%s Datei (*.%s)|*.%s||", "*", "*", "*");
  std::string start;
  if (!app || !app->getLastPicPath(start) || !CApplikation::existiertVerzeichnis(start)) {
    // the home folder stands in for the root of drive C
    const char* home = std::getenv("HOME");
    start = home ? home : "/";
  }
  r.folder = plat::addSlash(start);
  std::string gewaehlt;
  if (!plat::chooseFile(eltern, r, gewaehlt) || gewaehlt.empty()) return false;
  if (app) app->setLastPicPath(plat::splitPath(gewaehlt).folder);
  pfad = gewaehlt;
  return true;
}

void ladePlatzhalter(CPicture& bild) { bild.loadResource(IDJ_KEIN_COVER, "JPG"); }

}  // namespace coverwahl
