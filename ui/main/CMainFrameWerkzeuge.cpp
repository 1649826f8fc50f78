// Information and housekeeping commands of the main window: counts, collapse
// all boxes, background picture, data version, running-time totals and the
// removal of all tags.
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include "app/CApplikation.h"
#include "ui/app/CQuillorApp.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/MessageBox.h"
#include "res/resource.h"
#include "ui/main/CDlgAnzahl.h"
#include "ui/main/CDlgHintergrund.h"
#include "ui/main/CFormBasis.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/CRightPane.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/Aufraeumen.h"
#include "ui_kern/Spieldauer.h"

// Pairs each menu id with its handler, in a table built once on the first call.
const std::vector<CMainFrame::Befehl>& CMainFrame::werkzeugBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_ANZAHL, &CMainFrame::OnAnzahl},
      {ID_BOXEN_ZUKLAPPEN, &CMainFrame::OnBoxenZuklappen},
      {ID_HINTERGRUND, &CMainFrame::OnHintergrund},
      {ID_DATENVERSION, &CMainFrame::OnDatenversion},
      {ID_BOX_SPIELDAUER, &CMainFrame::OnBoxSpieldauer},
      {ID_DVD_SPIELDAUER, &CMainFrame::OnDvdSpieldauer},
      {ID_FILM_SPIELDAUER, &CMainFrame::OnFilmSpieldauer},
      {ID_BOX_TAGS_ENTFERNEN, &CMainFrame::OnBoxTagsEntfernen},
      {ID_DVD_TAGS_ENTFERNEN, &CMainFrame::OnDvdTagsEntfernen},
      {ID_FILM_TAGS_ENTFERNEN, &CMainFrame::OnFilmTagsEntfernen},
  };
  return tabelle;
}

void CMainFrame::OnAnzahl() {
  CDlgAnzahl dlg;
  dlg.DoModal();
}

// Collapses the items directly below the root. The view update at the end runs even if there is no
// tree.
void CMainFrame::OnBoxenZuklappen() {
  wxBusyCursor warten;
  if (m_pLeftView) {
    wxTreeItemIdValue c;
    // the items stay loaded; only their expansion changes, drawn once
    wxWindowUpdateLocker eingefroren(m_pLeftView);
    // the roots by the child cookie: a next sibling is searched from the front
    const wxTreeItemId wurzel = m_pLeftView->GetRootItem();
    for (wxTreeItemId i = m_pLeftView->GetFirstChild(wurzel, c); i.IsOk();
         i = m_pLeftView->GetNextChild(wurzel, c))
      m_pLeftView->Collapse(i);
  }
  updateAnsicht();
}

// Stores or drops the user's picture first, then loads the background from what is stored. Both
// choices and a failed change therefore end in the same loading step. Cancel leaves everything as
// it was.
void CMainFrame::OnHintergrund() {
  CDlgHintergrund dlg;
  if (dlg.DoModal() != plat::IDOK) return;
  std::string pfad;
  bool standard = dlg.getErgebnis(pfad);
  CApplikation* app = dieApp();
  CPicture& bild = wxGetApp().HintergrundBild;
  if (standard) {
    if (app) loescheHintergrund(*app);
  } else if (app && !setzeHintergrund(*app, pfad)) {
    plat::messageBox("Das Hintergrundbild kann nicht übernommen werden.", "Hintergrundbild",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
  }
  // what the cover folder holds now: a picture kept after a failed change
  // stays the background
  std::string gespeichert;
  // The built-in picture is the fallback in three cases: no application, no stored file, or a
  // stored file that doesn't load.
  if (!(app && app->sucheCoverDatei("Hintergrund", gespeichert) && bild.loadFile(gespeichert)))
    bild.loadResource(IDJ_HINTERGRUND, "JPG");
  Refresh(true);
  // All three form views are redrawn, the hidden ones included.
  if (m_pRightPane)
    for (int i = 1; i <= 3; ++i)
      if (wxWindow* v = m_pRightPane->getView(i)) v->Refresh(true);
}

void CMainFrame::OnDatenversion() {
  plat::messageBox(datenbank.getDatenVersionText(), "Aktuelle Datenversion",
                   plat::MB_OK | plat::MB_ICONINFORMATION, this);
}

namespace {
void zeigeSpieldauer(wxWindow* w, int art, uint32_t t) {
  plat::messageBox(spieldauerText(art, t), "Gesamtspieldauer",
                   plat::MB_OK | plat::MB_ICONINFORMATION, w);
}
}  // namespace

// With another kind selected the total is 0, and the message still appears. getSelektion fills id
// before boxSpieldauer reads it, since the condition is evaluated first.
void CMainFrame::OnBoxSpieldauer() {
  wxBusyCursor warten;
  int32_t id = 0;
  uint32_t t = getSelektion(nullptr, &id, nullptr) == I_BOX ? boxSpieldauer(datenbank, id) : 0;
  zeigeSpieldauer(this, ART_BOX, t);
}

void CMainFrame::OnDvdSpieldauer() {
  wxBusyCursor warten;
  int32_t id = 0;
  uint32_t t = getSelektion(nullptr, &id, nullptr) == I_DVD ? dvdSpieldauer(datenbank, id) : 0;
  zeigeSpieldauer(this, ART_DVD, t);
}

// A single film needs no summing: its length is read from the record behind the selected tree
// item, and stays 0 if there is none.
void CMainFrame::OnFilmSpieldauer() {
  wxBusyCursor warten;
  BaumElement* daten = nullptr;
  uint32_t t = 0;
  if (getSelektion(nullptr, nullptr, &daten) == I_FILM && daten && daten->pElement)
    t = static_cast<FilmElement*>(daten->pElement)->Laenge;
  zeigeSpieldauer(this, ART_FILM, t);
}

namespace {
// What tells the three removal commands apart: the selection kind needed, the kind of object to
// clear, the menu item whose mark goes, and the question asked first.
struct TagsEntfernen {
  int typ;
  int art;
  int menue;
  const char* frage;
};
// The handlers at the end pick their row by position, so the order box, DVD, film must stay.
const TagsEntfernen TAGS_ENTFERNEN[3] = {
    {I_BOX, ART_BOX, ID_BOX_TAGS,
     "Sollen alle Tags dieser Box, ihrer DVDs und ihrer Filme entfernt werden?"},
    {I_DVD, ART_DVD, ID_DVD_TAGS, "Sollen alle Tags dieser DVD und ihrer Filme entfernt werden?"},
    {I_FILM, ART_FILM, ID_FILM_TAGS, "Sollen alle Tags dieses Films entfernt werden?"},
};
}  // namespace

// Shared body of the three removal commands. It leaves without asking if the selection is of the
// wrong kind, and anything but Yes leaves the tags alone. The id is read before the question, so
// the removal concerns the object that was selected when the command started.
static void entferneTags(CMainFrame* f, const TagsEntfernen& t) {
  wxBusyCursor warten;
  int32_t id = 0;
  if (f->getSelektion(nullptr, &id, nullptr) != t.typ) return;
  if (plat::messageBox(t.frage, "Alle Tags löschen...", plat::MB_YESNO, f) != plat::IDYES) return;
  if (CApplikation* app = dieApp()) entferneAlleTags(datenbank, *app, t.art, id);
  // only this menu's mark: the other objects' marks belong to their selection
  if (wxMenuBar* m = f->GetMenuBar())
    if (m->FindItem(wxIdVon(t.menue))) m->Check(wxIdVon(t.menue), false);
}

void CMainFrame::OnBoxTagsEntfernen() { entferneTags(this, TAGS_ENTFERNEN[0]); }
void CMainFrame::OnDvdTagsEntfernen() { entferneTags(this, TAGS_ENTFERNEN[1]); }
void CMainFrame::OnFilmTagsEntfernen() { entferneTags(this, TAGS_ENTFERNEN[2]); }
