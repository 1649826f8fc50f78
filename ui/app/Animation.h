// Animations of the program's resources (type "AVI", our GIFs), centred in
// the area that the dialog keeps for them.
#pragma once
#include <wx/gdicmn.h>

class wxAnimationCtrl;
class wxWindow;

// Null when the resource is missing or cannot be read.
wxAnimationCtrl* erzeugeAnimation(wxWindow* parent, int id, int ressource, const wxPoint& pos,
                                  const wxSize& bereich);
