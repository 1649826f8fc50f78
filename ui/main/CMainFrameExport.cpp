// The main frame's part of the exports: where an exported file goes.
#include "app/CApplikation.h"
#include "app/Log.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "ui/main/CMainFrame.h"

bool CMainFrame::selectExportVerzeichnis(std::string& pfad, std::string& name,
                                         const std::string& ext, wxWindow* eltern) {
  plat::FileRequest frage;
  frage.save = true;
  frage.title = "Bitte das Export-Verzeichnis auswählen";
  frage.filter = formatiere("%s Datei (*.%s)|*.%s||", ext.c_str(), ext.c_str(), ext.c_str());
  frage.initialPath = pfad;
  frage.overwritePrompt = false;  // the callers ask in their own words
  std::string gewaehlt;
  if (!plat::chooseFile(eltern, frage, gewaehlt)) return false;
  plat::PathParts teile = plat::splitPath(gewaehlt);
  if (teile.name.empty() && teile.ext.empty()) return false;  // a folder, no file
  // GTK's chooser does not add the default extension: we do.
  if (teile.ext.empty() && !ext.empty()) teile.ext = "." + ext;
  std::string ordner = teile.folder;
  CApplikation::addBackslash(ordner);
  pfad = ordner;
  name = teile.name + teile.ext;
  return true;
}
