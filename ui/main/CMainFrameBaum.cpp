// The tree part of the main frame: root fill, loaders, selection queries.
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <unistd.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/TabellenDatei.h"
#include "platform/RegularFile.h"
#include "ui/main/CBaumLader.h"
#include "ui/main/CFilmTabCtrl.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

namespace {
// The loader works with a plain BaumItem pointer instead of wx ids. These two helpers convert at
// the border: an invalid id becomes null, and null comes back as an id whose IsOk() is false, so
// "no item" survives both ways.
BaumItem zu(const wxTreeItemId& id) { return id.IsOk() ? id.GetID() : nullptr; }
wxTreeItemId von(BaumItem item) { return wxTreeItemId(item); }
}  // namespace

// Creates the loader on first use, once the left view exists, and returns null before that. The
// load methods below call this first and then use m_pLader directly. The insert callback holds a
// plain copy of the view pointer, so the view has to stay alive as long as the loader can still
// call it.
CBaumLader* CMainFrame::getLader() {
  if (!m_pLader && m_pLeftView) {
    CLeftView* v = m_pLeftView;
    m_pLader =
        new CBaumLader(v, [v](BaumItem eltern, const std::string& text, BaumElement* d, int bild,
                              bool kinder) { return v->einfuegen(eltern, text, d, bild, kinder); });
  }
  return m_pLader;
}

// Missing data counts as type 0, which matches no object type, so updateObjektMenu falls through
// to its default case.
int CMainFrame::getTyp(const BaumElement* daten) { return daten ? daten->nTyp : 0; }

void CMainFrame::OnInitDialog(CLeftView*) {
  if (getLader()) {
    // all boxes go in before the tree is drawn
    wxWindowUpdateLocker eingefroren;
    // The locker is built empty because the view may be missing. Its destructor thaws the tree at
    // the end of this block, before the title is updated.
    if (m_pLeftView) eingefroren.Lock(m_pLeftView);
    getLader()->fuelleWurzeln();
  }
  updateTitel();
}

// Each of the three out pointers may be null when the caller has no use for it. With no view the
// item is invalid but is still passed on, so that the data pointer gets set by getItemTyp as well.
int CMainFrame::getSelektion(wxTreeItemId* item, int32_t* id, BaumElement** daten) {
  wxTreeItemId sel = m_pLeftView ? m_pLeftView->GetSelection() : wxTreeItemId();
  if (item) *item = sel;
  return getItemTyp(sel, id, daten);
}

int CMainFrame::getItemTyp(const wxTreeItemId& item, int32_t* id, BaumElement** daten) {
  if (!getLader()) {
    // Without a loader the data pointer is cleared but the id is left as the caller had it, so
    // check the returned type before reading the id.
    if (daten) *daten = nullptr;
    return 0;
  }
  return m_pLader->getItemTyp(zu(item), id, daten);
}

void CMainFrame::loadBoxObjekte(BoxElement* box, const wxTreeItemId& item) {
  if (getLader()) m_pLader->loadBoxObjekte(box, zu(item));
}
void CMainFrame::loadDvdObjekte(DvdElement* dvd, const wxTreeItemId& item) {
  if (getLader()) m_pLader->loadDvdObjekte(dvd, zu(item));
}
void CMainFrame::loadFilmObjekte(FilmElement* film, const wxTreeItemId& item) {
  if (getLader()) m_pLader->loadFilmObjekte(film, zu(item));
}
void CMainFrame::loadSubObjekte(int32_t besitzer, ObjektElement** liste, int typ,
                                const wxTreeItemId& eltern) {
  if (getLader()) m_pLader->loadSubObjekte(besitzer, liste, typ, zu(eltern));
}
void CMainFrame::loadPersonenObjekte(int32_t filmId, PersonenElement** liste,
                                     const wxTreeItemId& filmItem, FktElement* funktionen) {
  if (getLader()) m_pLader->loadPersonenObjekte(filmId, liste, zu(filmItem), funktionen);
}
wxTreeItemId CMainFrame::getWurzelItem(int, const wxTreeItemId& item) {
  return getLader() ? von(m_pLader->getWurzelItem(zu(item))) : wxTreeItemId();
}
void CMainFrame::getOrdnerName(int typ, char* ziel) { CBaumLader::getOrdnerName(typ, ziel); }

// Loads the next level of an expanded item. Box, DVD and film items have a loader here; for other
// types, and for items without data, nothing happens.
void CMainFrame::baumAufklappen(const wxTreeItemId& item) {
  BaumElement* d = m_pLeftView ? m_pLeftView->getBaumElement(item) : nullptr;
  if (!d) return;
  switch (d->nTyp) {
    case I_BOX: loadBoxObjekte(static_cast<BoxElement*>(d->pElement), item); break;
    case I_DVD: loadDvdObjekte(static_cast<DvdElement*>(d->pElement), item); break;
    case I_FILM: loadFilmObjekte(static_cast<FilmElement*>(d->pElement), item); break;
    default: break;
  }
}

void CMainFrame::baumAuswahl(const wxTreeItemId& item) {
  // the level's load and the forms' lists take each table's lock once
  TabellenDatei::Buendel buendel;
  BaumElement* d = nullptr;
  // asking for the type loads the item's next level, laid out at once so
  // that the tree paints once for this change
  getItemTyp(item, nullptr, &d);
  if (m_pLeftView) m_pLeftView->legeJetztAus();
  // The data pointer stays null when the item carries none. The detail views and the menu then
  // keep their state, while the title is still refreshed.
  if (d) {
    OnTreeSelChanged(d, item);
    updateObjektMenu(d);
  }
  updateTitel();
}

void CMainFrame::freeBaumDaten() {
  if (m_pLeftView) CApplikation::freeBaumDaten(nullptr, m_pLeftView);
}

// Moves the selection to another folder of the same film. It first finds some direct child of the
// film (start), steps up to the film and then searches the film's children for ordnerTyp. Folders
// carry the negated type of their entries: from a genre entry, start is the -I_GENRE folder, its
// parent is the film, and a call with -I_PERSON then selects the person folder. The selection
// stays put when no such folder is found.
void CMainFrame::waehleFilmOrdner(int ordnerTyp) {
  if (!m_pLeftView) return;
  wxTreeItemId i = m_pLeftView->GetSelection();
  BaumElement* d = i.IsOk() ? m_pLeftView->getBaumElement(i) : nullptr;
  if (!d) return;
  wxTreeItemId start;
  switch (d->nTyp) {
    // For the film itself the first child serves merely as a way back up to the film. A film item
    // with no children leaves start invalid, and the method ends without a change.
    case I_FILM: {
      wxTreeItemIdValue c;
      start = m_pLeftView->GetFirstChild(i, c);
      break;
    }
    case I_BILDFORMAT:
    case I_GENRE:
    case I_SPRACHE:
    case I_UNTERTITEL:
    case I_PERSON: start = m_pLeftView->GetItemParent(i); break;
    // An alias hangs below a person, so it takes two steps up to reach the folder, where the other
    // entries need one.
    case I_ALIAS: {
      wxTreeItemId p = m_pLeftView->GetItemParent(i);
      if (p.IsOk()) start = m_pLeftView->GetItemParent(p);
      break;
    }
    case -I_BILDFORMAT:
    case -I_GENRE:
    case -I_SPRACHE:
    case -I_UNTERTITEL:
    case -I_PERSON: start = i; break;
    default: return;
  }
  if (!start.IsOk()) return;
  wxTreeItemId film = m_pLeftView->GetItemParent(start);
  if (!film.IsOk()) return;
  wxTreeItemIdValue c;
  for (wxTreeItemId k = m_pLeftView->GetFirstChild(film, c); k.IsOk();
       k = m_pLeftView->GetNextChild(film, c)) {
    BaumElement* kd = m_pLeftView->getBaumElement(k);
    if (kd && kd->nTyp == ordnerTyp) {
      m_pLeftView->SelectItem(k);
      return;
    }
  }
}

// The type alone decides which object menu is enabled; the element supplies the id for the check
// marks. If the element is missing, the menu is switched but the marks keep their last state.
void CMainFrame::updateObjektMenu(const BaumElement* daten) {
  int typ = getTyp(daten);
  void* e = daten ? daten->pElement : nullptr;
  switch (typ) {
    case I_BOX:
      enableObjektMenu(I_BOX);
      if (e) checkTagsMenu(ART_BOX, static_cast<BoxElement*>(e)->id);
      break;
    case I_DVD:
      enableObjektMenu(I_DVD);
      if (e) checkTagsMenu(ART_DVD, static_cast<DvdElement*>(e)->id);
      break;
    case I_FILM:
      enableObjektMenu(I_FILM);
      if (e) {
        checkTexteMenu(static_cast<FilmElement*>(e)->id);
        checkTagsMenu(ART_FILM, static_cast<FilmElement*>(e)->id);
      }
      break;
    default: enableObjektMenu(-1); break;
  }
}

// Sets the check mark of the tags command by whether the object's tag file can be opened. An art
// other than box, DVD or film gives command 0 and changes nothing.
void CMainFrame::checkTagsMenu(int art, int32_t id) {
  int befehl = art == ART_BOX    ? ID_BOX_TAGS
               : art == ART_DVD  ? ID_DVD_TAGS
               : art == ART_FILM ? ID_FILM_TAGS
                                 : 0;
  CApplikation* app = dieApp();
  wxMenuBar* leiste = GetMenuBar();
  if (!befehl || !app || !leiste) return;
  std::string datei = app->getTagDatei(art, id);
  int fehler = 0;
  int fd = plat::openRegular(datei, fehler);  // a FIFO in its place never blocks
  // The descriptor is needed just for this test. Its number stays in fd after the close and
  // decides the check mark in the next line.
  if (fd >= 0) ::close(fd);
  leiste->Check(wxIdVon(befehl), fd >= 0);
}

// Also called after a text has been edited, since saving or deleting changes which texts exist.
void CMainFrame::checkTexteMenu(int32_t filmId) {
  CApplikation* app = dieApp();
  wxMenuBar* leiste = GetMenuBar();
  if (!app || !leiste) return;
  leiste->Check(wxIdVon(ID_INHALT), app->existiertInhalt(filmId) != 0);
  leiste->Check(wxIdVon(ID_KOMMENTAR), app->existiertKommentar(filmId) != 0);
}

std::vector<std::pair<std::string, int32_t>> CMainFrame::getFilterEintraege() const {
  std::vector<std::pair<std::string, int32_t>> eintraege;
  // The list belongs to this method: names and ids are copied out in list order before it is
  // freed. A null name becomes an empty string, because std::string cannot be built from a null
  // pointer.
  FilterListe* liste = datenbank.getFilterListe();
  for (FilterListe* f = liste; f; f = f->pNext)
    eintraege.emplace_back(f->pName ? f->pName : "", f->lFilterId);
  FreeFilterListe(liste);
  return eintraege;
}
