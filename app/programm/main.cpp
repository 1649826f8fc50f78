/*
 * Registers the application object first, because wxEntry then runs it.
 */
#include <wx/app.h>

#include "app/fenster/CQuillorApp.h"

int main(int argc, char** argv) {
  wxApp::SetInstance(new CQuillorApp());
  return wxEntry(argc, argv);
}
