// The tag search: finds the boxes, DVDs and films whose free tags hold a text
// and shows them in the found-tags dialog. It stays open for further
// searches; "Suchen" with an empty text closes it with IDOK.
//
//   CDlgSuchTags dlg;
//   dlg.setFrame(frame);
//   dlg.DoModal();
#pragma once
#include "ui/editors/CDlgRahmen.h"
#include "ui_kern/TagSuche.h"

class wxTextCtrl;

class CDlgSuchTags : public CDlgBasis {
 public:
  enum : int {
    IDC_ALLE = 1030,
    IDC_BOXEN = 1031,
    IDC_DVDS = 1032,
    IDC_FILME = 1033,
    IDC_TEXT = 1034,
    IDC_SUCHEN = 1035,
    IDC_STEMPEL = 1036
  };

  explicit CDlgSuchTags(wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  void OnSuchen();
  void OnStempel();
  // Selects the hit's object in the main tree: its own item, or nothing.
  void selektiereTreffer(const TagTreffer* treffer);

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  wxTextCtrl* m_pText = nullptr;
};
