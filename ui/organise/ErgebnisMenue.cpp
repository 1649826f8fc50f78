/*
 * Builds a bar of four direct commands, their ids mapped by wxIdVon, and attaches it to the
 * window, which then owns it; callers must not delete the returned pointer.
 */
#include "ui/organise/ErgebnisMenue.h"

#include <wx/menu.h>

#include "ui/main/MenueIds.h"

namespace ergebnismenue {

wxMenuBar* erzeuge(plat::ModalFrame& fenster) {
  auto* leiste = new wxMenuBar;
  fenster.appendBarCommand(leiste, wxIdVon(ID_DRUCK), "&Druck");
  fenster.appendBarCommand(leiste, wxIdVon(ID_ZWISCHENABLAGE), "&Zwischenablage");
  fenster.appendBarCommand(leiste, wxIdVon(ID_VORMERKEN), "&Vormerken");
  fenster.appendBarCommand(leiste, wxIdVon(ID_XML), "XML...");
  fenster.SetMenuBar(leiste);
  return leiste;
}

}  // namespace ergebnismenue
