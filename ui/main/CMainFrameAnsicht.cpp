// The right-pane part of the main frame: which form shows a tree item.
#include <wx/menu.h>

#include "db/datenbank/Datenbank.h"
#include "ui/main/CFilmTabCtrl.h"
#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/CRightPane.h"
#include "ui/main/MenueIds.h"

namespace {
// Sends the id as a menu event through the frame's own event processing, so an edit asked for by a
// form takes the same route as a choice from the menu bar. The call is synchronous: the handler
// has finished when it returns.
void befehl(CMainFrame* f, int id) {
  wxCommandEvent e(wxEVT_MENU, wxIdVon(id));
  e.SetEventObject(f);
  f->ProcessWindowEvent(e);
}
}  // namespace

void CMainFrame::editBox() { befehl(this, ID_BOX_BEARBEITEN); }
void CMainFrame::editDvd() { befehl(this, ID_DVD_BEARBEITEN); }
void CMainFrame::editFilm() { befehl(this, ID_FILM_BEARBEITEN); }

void CMainFrame::showBox(BoxElement* box) {
  if (m_pBoxView) m_pBoxView->showBox(box);
}
// A missing form or dvd makes the call do nothing, but a null box is passed on as it is.
void CMainFrame::showDvd(DvdElement* dvd, BoxElement* box) {
  if (m_pDvdView && dvd) m_pDvdView->showDvd(dvd, box);
}
void CMainFrame::showFilm(FilmElement* film, DvdElement* dvd, BoxElement* box) {
  if (m_pFilmView && film) m_pFilmView->showFilm(film, dvd, box);
}

// Works out from the type code how many levels above h the film, DVD and box sit, fills a form for
// each one found and then switches the pane. r must be the record of h, because the code comes
// from r and the climb starts at h.
void CMainFrame::OnTreeSelChanged(BaumElement* r, const wxTreeItemId& h) {
  if (!r || !m_pLeftView) return;
  // the forms filled here are painted once, with the tree, when the event
  // loop gets back
  CFormBasis::ZeichnenNachher nachher;
  // the object of the item n parent steps above h; none once a parent is missing
  auto hoch = [this, &h](int n) -> void* {
    wxTreeItemId i = h;
    for (int k = 0; k < n && i.IsOk(); ++k) {
      i = m_pLeftView->GetItemParent(i);
      // The root counts as a missing parent. From a top-level box one step up therefore ends the
      // loop and gives null.
      if (i == m_pLeftView->GetRootItem()) i = wxTreeItemId();
    }
    BaumElement* d = i.IsOk() ? m_pLeftView->getBaumElement(i) : nullptr;
    return d ? d->pElement : nullptr;
  };
  // form 0 leaves the pane on its current view, and seite -1 leaves the film form's tab alone.
  int form = 0, seite = -1;
  FilmElement* film = nullptr;
  DvdElement* dvd = nullptr;
  BoxElement* box = nullptr;
  int t = r->nTyp;
  switch (t) {
    case I_BOX:
      form = 1;
      box = static_cast<BoxElement*>(r->pElement);
      break;
    case I_BOXEXTRA:
      form = 1;
      box = static_cast<BoxElement*>(hoch(2));
      break;
    case -I_BOXEXTRA:
      form = 1;
      box = static_cast<BoxElement*>(hoch(1));
      break;
    case I_DVD:
      form = 2;
      dvd = static_cast<DvdElement*>(r->pElement);
      box = static_cast<BoxElement*>(hoch(1));
      break;
    case I_EXTRA:
      form = 2;
      dvd = static_cast<DvdElement*>(hoch(2));
      box = static_cast<BoxElement*>(hoch(3));
      break;
    case -I_EXTRA:
      form = 2;
      dvd = static_cast<DvdElement*>(hoch(1));
      box = static_cast<BoxElement*>(hoch(2));
      break;
    case I_FILM:
      form = 3;
      film = static_cast<FilmElement*>(r->pElement);
      dvd = static_cast<DvdElement*>(hoch(1));
      box = static_cast<BoxElement*>(hoch(2));
      break;
    case I_BILDFORMAT:
    case -I_BILDFORMAT:
    case I_GENRE:
    case -I_GENRE:
    case I_SPRACHE:
    case -I_SPRACHE:
    case I_UNTERTITEL:
    case -I_UNTERTITEL:
    case I_PERSON:
    case -I_PERSON: {
      form = 3;
      int a = abs(t);
      seite = a == I_BILDFORMAT   ? 0
              : a == I_GENRE      ? 1
              : a == I_SPRACHE    ? 2
              : a == I_UNTERTITEL ? 3
                                  : 4;
      // A leaf has its folder between itself and the film, a folder does not. So I_GENRE finds
      // film, DVD and box at 2, 3 and 4 steps, -I_GENRE at 1, 2 and 3.
      int n = t > 0 ? 2 : 1;  // leaf or folder
      film = static_cast<FilmElement*>(hoch(n));
      dvd = static_cast<DvdElement*>(hoch(n + 1));
      box = static_cast<BoxElement*>(hoch(n + 2));
      break;
    }
    // One level deeper than a person leaf, hence 3, 4 and 5 steps; it shares tab 4 with the
    // persons.
    case I_ALIAS:
      form = 3;
      seite = 4;
      film = static_cast<FilmElement*>(hoch(3));
      dvd = static_cast<DvdElement*>(hoch(4));
      box = static_cast<BoxElement*>(hoch(5));
      break;
    default: break;
  }
  if (seite >= 0 && m_pFilmView) m_pFilmView->getTabCtrl()->selectTab(seite);
  // The forms of the ancestors are filled too, not just the one about to be shown: a selected film
  // also refreshes the DVD and box forms.
  if (box) showBox(box);
  if (dvd) showDvd(dvd, box);
  if (film) showFilm(film, dvd, box);
  if (form && m_pRightPane) m_pRightPane->switchView(form);
  m_pLeftView->SetFocus();
}

// Replays the selection handling for the current item, with its side effects: a selected folder or
// leaf below a film sets the tab again, and the focus moves to the tree.
void CMainFrame::updateAnsicht() {
  if (!m_pLeftView) return;
  wxTreeItemId i = m_pLeftView->GetSelection();
  if (!i.IsOk()) return;
  if (BaumElement* d = m_pLeftView->getBaumElement(i)) OnTreeSelChanged(d, i);
}
