// Whether a window shows every text whole: each label, button, check box,
// radio button and group frame is wide (and a label high) enough for its
// text at its own font, and lies inside its parent's client area and the
// window's; the caption fits the window's width beside the title bar's box.
#pragma once
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>

#include "platform/wx/Ui.h"

namespace uitest {

// The client area of w in screen coordinates.
inline wxRect innenAufSchirm(wxWindow* w) {
  return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
}

// Every item of the tree that is open to view shows its text whole inside
// the tree's width, without scrolling sideways.
inline void pruefeBaum(wxTreeCtrl* baum, const std::string& wo) {
  const int breite = baum->GetClientSize().GetWidth();
  std::function<void(const wxTreeItemId&)> geh = [&](const wxTreeItemId& item) {
    if (!(baum->HasFlag(wxTR_HIDE_ROOT) && item == baum->GetRootItem())) {
      wxRect r;
      if (baum->GetBoundingRect(item, r, true)) {
        EXPECT_LE(r.GetRight(), breite) << wo << " tree item \""
                                        << plat::fromUi(baum->GetItemText(item)) << "\"";
      }
      if (!baum->IsExpanded(item)) return;
    }
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum->GetFirstChild(item, c); k.IsOk(); k = baum->GetNextChild(item, c))
      geh(k);
  };
  if (baum->GetRootItem().IsOk()) geh(baum->GetRootItem());
}

inline void pruefeTexte(wxWindow* dlg, const std::string& wo = std::string()) {
  ASSERT_TRUE(dlg);
  const wxRect fenster = innenAufSchirm(dlg);
  std::function<void(wxWindow*)> geh = [&](wxWindow* eltern) {
    const wxRect innen = innenAufSchirm(eltern);
    for (wxWindow* k : eltern->GetChildren()) {
      if (!k->IsShown() || k->IsTopLevel()) continue;
      geh(k);
      if (auto* baum = dynamic_cast<wxTreeCtrl*>(k)) {
        pruefeBaum(baum, wo);
        continue;
      }
      auto* box = dynamic_cast<wxStaticBox*>(k);
      bool text = dynamic_cast<wxStaticText*>(k) != nullptr;
      bool knopf = dynamic_cast<wxButton*>(k) != nullptr;
      bool wahl = dynamic_cast<wxCheckBox*>(k) || dynamic_cast<wxRadioButton*>(k);
      if (!text && !knopf && !wahl && !box) continue;
      const wxString beschriftung = wxControl::RemoveMnemonics(k->GetLabel());
      if (beschriftung.empty()) continue;
      const std::string was = wo + " \"" + plat::fromUi(beschriftung) + "\"";
      wxClientDC dc(k);
      dc.SetFont(k->GetFont());
      const wxSize noetig = dc.GetMultiLineTextExtent(beschriftung);
      const wxSize hat = k->GetSize();
      if (wahl) {
        // the box or circle and its gap come before the text
        EXPECT_LE(k->GetBestSize().GetWidth(), hat.GetWidth()) << was;
      } else if (knopf) {
        // the button's frame and padding come around the text: a button of
        // the same label, font and style sized to fit it exactly tells how wide
        auto* probe = new wxButton(eltern, wxID_ANY, k->GetLabel(), wxPoint(-500, -500),
                                   wxDefaultSize, wxBU_EXACTFIT);
        probe->SetFont(k->GetFont());
        const int breite = probe->GetBestSize().GetWidth();
        probe->Destroy();
        EXPECT_LE(breite, hat.GetWidth()) << was;
      } else if (box) {
        // the frame's caption starts a little in from its left edge
        EXPECT_LE(noetig.GetWidth() + 2 * dc.GetCharWidth(), hat.GetWidth()) << was;
      } else {
        EXPECT_LE(noetig.GetWidth(), hat.GetWidth()) << was;
      }
      if (text) {
        EXPECT_LE(noetig.GetHeight(), hat.GetHeight()) << was;
      }
      const wxRect r = k->GetScreenRect();
      // no other control lies over the text itself (a group frame holds its
      // controls; a neighbour may touch the control's margin)
      if (!box) {
        wxRect schrift(r.GetPosition(), noetig);
        if (knopf) {
          schrift.Offset((r.width - noetig.x) / 2, (r.height - noetig.y) / 2);
        } else if (wahl) {
          schrift.Offset(k->GetBestSize().GetWidth() - noetig.x, (r.height - noetig.y) / 2);
        }
        for (wxWindow* s : eltern->GetChildren()) {
          if (s == k || !s->IsShown() || s->IsTopLevel() || dynamic_cast<wxStaticBox*>(s)) continue;
          const wxRect ueber = schrift.Intersect(s->GetScreenRect());
          EXPECT_TRUE(ueber.IsEmpty())
              << was << " under " << s->GetClassInfo()->GetClassName() << " \""
              << plat::fromUi(s->GetLabel()) << "\" by " << ueber.width << "x" << ueber.height;
        }
      }
      EXPECT_TRUE(innen.Contains(r)) << was << " outside its parent";
      EXPECT_TRUE(fenster.Contains(r)) << was << " outside the window";
    }
  };
  geh(dlg);
}

// The caption of a top-level window is not cut: its text at the bold
// title font fits the window's width beside the close box.
inline void pruefeTitel(wxTopLevelWindow* f, const std::string& wo = std::string()) {
  ASSERT_TRUE(f);
  wxClientDC dc(f);
  dc.SetFont(f->GetFont().Bold());
  EXPECT_LT(dc.GetTextExtent(f->GetTitle()).GetWidth(), f->GetSize().GetWidth())
      << wo << " caption \"" << plat::fromUi(f->GetTitle()) << "\"";
}

}  // namespace uitest
