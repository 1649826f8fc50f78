/*
 * Searches the tags for a typed or stamped text and selects the hit the user picks in the main
 * tree. OnStempel can put a stamp tag's text into the field, OnSuchen turns the field into stored
 * form, runs the search and shows the hits, and selektiereTreffer finds the tree item. As the tree
 * is filled on demand, that last step may first have to load the box and the DVD above the hit.
 */
#include "ui/organise/CDlgSuchTags.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/TagText.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/organise/CDlgStempel.h"
#include "ui/organise/CDlgTagTreffer.h"

CDlgSuchTags::CDlgSuchTags(wxWindow* parent)
    : CDlgBasis(parent, "Tags suchen", "suchtags", RAHMEN_GROESSE) {
  setVorlage(240, 130);
  setMindestGroesse(368, 246);
}

void CDlgSuchTags::createControls() {
  radio(IDC_ALLE, "Alle", du(7, 5), wxDefaultSize, true);
  radio(IDC_BOXEN, "Boxen", du(50, 5));
  radio(IDC_DVDS, "DVDs", du(100, 5));
  radio(IDC_FILME, "Filme", du(150, 5));
  m_pText = field(IDC_TEXT, 0, 19, 240, 92, wxTE_MULTILINE | wxVSCROLL);
  button(IDC_SUCHEN, "Suchen", 38, 114, 50, 14)->SetDefault();
  button(IDC_STEMPEL, "Stempel", 95, 114, 50, 14);
  button(plat::IDCANCEL, "Beenden", 152, 114, 50, 14);
  client()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (e.GetId() == IDC_SUCHEN)
      OnSuchen();
    else if (e.GetId() == IDC_STEMPEL)
      OnStempel();
    else
      e.Skip();
  });
}

bool CDlgSuchTags::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  CheckDlgButton(IDC_ALLE, true);
  m_pText->ChangeValue(wxString());
  setInitialisiert();
  return true;
}

void CDlgSuchTags::OnSuchen() {
  wxBusyCursor warten;
  int art = IsDlgButtonChecked(IDC_FILME)   ? 3
            : IsDlgButtonChecked(IDC_DVDS)  ? 2
            : IsDlgButtonChecked(IDC_BOXEN) ? 1
                                            : 0;
  // Line breaks must be in stored form, or a text of several lines would not match the stored
  // tags.
  std::string text = tagGespeichert(GetDlgItemText(IDC_TEXT));
  if (text.empty()) {
    EndDialog(plat::IDOK);
    return;
  }
  CApplikation* app = dieApp();
  TagTreffer* treffer = app ? sucheTags(*app, art, text) : nullptr;
  if (!treffer) return;
  CDlgTagTreffer dlg;
  dlg.setDaten(getFrame(), this, treffer);
  // The chosen hit is used before freeTagTreffer gives back the list it comes from.
  if (dlg.DoModal() == plat::IDOK) selektiereTreffer(dlg.getAuswahl());
  freeTagTreffer(treffer);
}

void CDlgSuchTags::OnStempel() {
  ListenElement* stempel = datenbank.getStempelTagListe();
  CStringArray texte;
  CDlgStempel dlg;
  dlg.Init(getFrame(), stempel, nullptr, &texte);
  // The field takes one text; with none or several chosen it stays as it is.
  if (dlg.DoModal() == plat::IDOK && texte.size() == 1) {
    std::string t = tagBearbeitet(texte[0]);
    m_pText->ChangeValue(plat::toUi(CApplikation::ersetze(t, "\r\n", "\n")));
  }
  // Asks the dialog for the list, as editing there may have freed the one in stempel and loaded
  // another.
  datenbank.FreeStempelTagListe(dlg.getStempelListe());
}

void CDlgSuchTags::selektiereTreffer(const TagTreffer* t) {
  CMainFrame* frame = getFrame();
  CApplikation* app = dieApp();
  if (!t || !frame || !app || !frame->getLeftView()) return;
  CLeftView* baum = frame->getLeftView();
  // A null handle becomes an invalid id, which the IsOk check below turns into no selection.
  auto item = [](BaumItem h) { return h ? CLeftView::zuId(h) : wxTreeItemId(); };
  // expanding an item loads its children into the tree
  auto ladeBox = [&](int32_t boxId) {
    BoxElement* box = boxId > 0 ? app->findeBox(boxId) : nullptr;
    if (!box || !box->hItem) return;
    frame->loadBoxObjekte(box, item(box->hItem));
    baum->Expand(item(box->hItem));
  };
  auto ladeDvd = [&](DvdElement* dvd) {
    if (!dvd || !dvd->hItem) return;
    frame->loadDvdObjekte(dvd, item(dvd->hItem));
    baum->Expand(item(dvd->hItem));
  };
  wxTreeItemId ziel;
  switch (t->art) {
    case ART_BOX:
      if (BoxElement* b = app->findeBox(t->id)) ziel = item(b->hItem);
      break;
    case ART_DVD: {
      DvdElement* d = app->findeDvd(t->id);
      if (!d) {
        // The DVD may be unknown just because its box is not loaded yet, so it is looked up a
        // second time afterwards.
        ladeBox(datenbank.getBoxIdVonDvd(t->id));
        d = app->findeDvd(t->id);
      }
      if (d) ziel = item(d->hItem);
      break;
    }
    case ART_FILM: {
      FilmElement* f = app->findeFilm(t->id);
      // Works upwards, then down: for film 7 on DVD 3 in box 2, with nothing below the box loaded,
      // it loads box 2, finds DVD 3, loads that and finds film 7.
      if (!f) {
        int32_t dvdId = datenbank.getDvdIdVonFilm(t->id);
        DvdElement* d = dvdId > 0 ? app->findeDvd(dvdId) : nullptr;
        if (!d && dvdId > 0) {
          ladeBox(datenbank.getBoxIdVonDvd(dvdId));
          d = app->findeDvd(dvdId);
        }
        ladeDvd(d);
        f = app->findeFilm(t->id);
      }
      if (f) ziel = item(f->hItem);
      break;
    }
    default: break;
  }
  if (!ziel.IsOk()) return;
  baum->SelectItem(ziel);
  baum->EnsureVisible(ziel);
}

void CDlgSuchTags::layout(const wxSize& c) {
  // Leaves 31 pixels above for the radio buttons and 32 below for the buttons: c.y = 300 gives a
  // height of 237, and a window too low gives 0.
  m_pText->SetSize(0, 31, c.x, c.y - 32 - 31 > 0 ? c.y - 32 - 31 : 0);
  const int ids[] = {IDC_SUCHEN, IDC_STEMPEL, plat::IDCANCEL};
  const int versatz[] = {-101, -2, 97};
  for (int i = 0; i < 3; ++i)
    if (wxWindow* b = GetDlgItem(ids[i])) {
      wxSize s = b->GetSize();
      b->Move(c.x / 2 - s.x / 2 + versatz[i], c.y - 4 - s.y);
    }
}
