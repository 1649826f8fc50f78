// The menu bar of the result lists (hits of the criteria search and the
// other found lists): four commands directly on the bar.
#pragma once
#include "platform/wx/ModalFrame.h"

class wxMenuBar;

namespace ergebnismenue {

enum : int { ID_DRUCK = 40079, ID_ZWISCHENABLAGE = 40089, ID_VORMERKEN = 32837, ID_XML = 32838 };

// "&Druck", "&Zwischenablage", "&Vormerken", "XML..." on a new bar of the window.
wxMenuBar* erzeuge(plat::ModalFrame& fenster);

}  // namespace ergebnismenue
