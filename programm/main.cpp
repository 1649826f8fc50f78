#include <wx/app.h>

#include "ui/app/CQuillorApp.h"

int main(int argc, char** argv) {
  auto* app = new CQuillorApp();
  // The bytes of the arguments as given: a log path is a file name of this
  // system, not a text to be converted.
  app->setKommandozeile(CApplikation::kommandozeileAus(argc, argv));
  wxApp::SetInstance(app);
  int code = wxEntry(argc, argv);
  // a start that failed (no display) ends with 1, not the toolkit's -1
  return code < 0 ? 1 : code;
}
