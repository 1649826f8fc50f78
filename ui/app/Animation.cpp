/*
 * Turns an embedded "AVI" resource holding GIF data into an animation control centred in a given
 * area, or returns nullptr when the resource is missing or does not load.
 */
#include "ui/app/Animation.h"

#include <wx/animate.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "res/Ressourcen.h"

wxAnimationCtrl* erzeugeAnimation(wxWindow* parent, int id, int ressource, const wxPoint& pos,
                                  const wxSize& bereich) {
  const Ressource* r = findeRessource("AVI", ressource);
  if (!r) return nullptr;
  wxLogNull still;
  wxMemoryInputStream strom(r->daten, r->groesse);
  wxAnimation animation;
  if (!animation.Load(strom, wxANIMATION_TYPE_GIF)) return nullptr;
  const wxSize s = animation.GetSize();
  // A picture 60 wide in an area 100 wide moves right by 20; a larger one starts at pos instead of
  // left of it.
  const wxPoint mitte(pos.x + std::max(0, (bereich.x - s.x) / 2),
                      pos.y + std::max(0, (bereich.y - s.y) / 2));
  auto* ctrl = new wxAnimationCtrl(parent, id, animation, mitte, s, wxAC_NO_AUTORESIZE);
  ctrl->SetBackgroundColour(parent->GetBackgroundColour());
  return ctrl;
}
