// The catalogue-list commands of the main window, its person-structure
// command and the frame functions the editors and the organisation dialogs
// call back: names, display titles, selecting an object's item, renumbering
// after a delete, stamp tags and the film text commands.
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <thread>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/BoxImport.h"
#include "platform/RegularFile.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/ModalDialog.h"
#include "ui/editors/CDlgFktAuswahl.h"
#include "ui/editors/CDlgObjekte.h"
#include "ui/editors/CDlgPersonen.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/Namen.h"
#include "ui_kern/Rahmenfunktionen.h"
#include "ui/organise/CDlgPersonenStruktur.h"

// The table is built on the first call and then shared, so the returned reference stays valid. The
// list entries pass the object type as a template argument, which lets each handler have the
// parameterless form that a Befehl entry takes.
const std::vector<CMainFrame::Befehl>& CMainFrame::katalogBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_LISTE_BILDFORMATE, &CMainFrame::OnListe<I_BILDFORMAT>},
      {ID_LISTE_EXTRAS, &CMainFrame::OnListe<I_EXTRA>},
      {ID_LISTE_FORMATE, &CMainFrame::OnListe<I_FORMAT>},
      {ID_LISTE_FUNKTION, &CMainFrame::OnListe<I_FUNKTION>},
      {ID_LISTE_GENRE, &CMainFrame::OnListe<I_GENRE>},
      {ID_LISTE_PERSONEN, &CMainFrame::OnListe<I_PERSON>},
      {ID_LISTE_SPRACHEN, &CMainFrame::OnListe<I_SPRACHE>},
      {ID_LISTE_TONFORMATE, &CMainFrame::OnListe<I_TONFORMAT>},
      {ID_LISTE_UNTERTITEL, &CMainFrame::OnListe<I_UNTERTITEL>},
      {ID_LISTE_VERPACKUNG, &CMainFrame::OnListe<I_VERPACKUNG>},
      {ID_PERSONEN_STRUKTUR, &CMainFrame::OnPersonenStruktur},
  };
  return tabelle;
}

// Runs the editor for one catalogue list: it takes the cached list, lets the dialog edit it, and
// after OK saves it, refreshes the tree and hands the id of a new entry back through pId. pId may
// be null, and the last parameter is ignored.
void CMainFrame::OnObjektListe(int typ, int32_t* pId, int) {
  // A null list means the cache was empty. The pointer is kept to the end, because it decides
  // there who has to free the result.
  ListenElement* liste = datenbank.getUrObjektListe(typ);
  ListenElement* ergebnis = nullptr;
  int rc = plat::IDCANCEL;
  if (typ == I_PERSON) {
    CDlgPersonen dlg;
    dlg.setDaten(liste, false, 1);
    dlg.setFrame(this);
    rc = dlg.DoModal();
    // The list has to be fetched while the dialog is still alive, since dlg ends with this block.
    // The film persons are freed here too, ahead of the cancel return below, so both ways out
    // release them.
    ergebnis = dlg.getListe();
    datenbank.FreeUrListe(dlg.getFilmPersonen());
  } else {
    CDlgObjekte dlg;
    dlg.setObjektTyp(typ);
    dlg.setDaten(typ, liste, this);
    rc = dlg.DoModal();
    ergebnis = dlg.getListe();
  }
  // The loops below follow pNext and so see just what comes after their starting point; they need
  // the head of the list, whichever element the dialog returned.
  ListenElement* erstes = datenbank.firstListenElement(ergebnis);
  if (rc != plat::IDOK) {
    // Without OK nothing is saved and *pId keeps its value. The status marks go back to 0 so that
    // a later save does not take up changes that were cancelled.
    for (ListenElement* p = erstes; p; p = p->pNext) p->nStatus = 0;
    return;
  }
  wxBusyCursor warten;
  datenbank.saveObjektListe(erstes, typ);
  // Packaging is part of what is shown for a box, so the box in view is drawn again after the
  // save. It is the selected element itself or, for an element further down, the one its hBoxItem
  // leads to.
  if (typ == I_VERPACKUNG && m_pLeftView) {
    wxTreeItemId item;
    BaumElement* d = nullptr;
    int t = getSelektion(&item, nullptr, &d);
    BoxElement* box = nullptr;
    if (t == I_BOX && d) {
      box = static_cast<BoxElement*>(d->pElement);
    } else if (d && d->hBoxItem) {
      BaumElement* b = m_pLeftView->getBaumElement(CLeftView::zuId(d->hBoxItem));
      if (b) box = static_cast<BoxElement*>(b->pElement);
    }
    if (box) showBox(box);
  }
  if (m_pLeftView) {
    // Most types refresh the tree under their own key with modus 0. Sound formats are looked for
    // under the language entries, and functions under the person groups, whose type is -I_PERSON;
    // there modus tells which part has changed.
    int schluessel = typ, modus = 0;
    if (typ == I_TONFORMAT) schluessel = I_SPRACHE, modus = I_TONFORMAT;
    if (typ == I_FUNKTION) schluessel = -I_PERSON, modus = I_FUNKTION;
    datenbank.aktualisiereBaum(m_pLeftView, m_pLeftView->getErstesItem(), schluessel, modus,
                               erstes);
  }
  if (pId) {
    // an insert that failed leaves no id to hand back
    int32_t neu = 0;
    // Status 4 marks a newly inserted entry, and the last one in the list wins: with 7 (status 0),
    // 12 and 13 (both status 4) the caller gets 13. The ids exist only after saveObjektListe, and
    // the elements must not have been freed yet.
    for (ListenElement* p = erstes; p; p = p->pNext)
      if (p->nStatus == 4 && p->pObjekt) neu = p->pObjekt->id;
    if (neu > 0) *pId = neu;
  }
  // a list the editor built anew (the cache was empty) is not the cache's
  if (!liste) datenbank.FreeUrListe(erstes);
  // The reset comes after the last use of erstes, which may point into this very cache.
  datenbank.resetUrObjektListe(typ);
  updateAnsicht();
}

// Opens the person structure for a film and a function, both worked out from the selection. A
// person leads to its group, a group supplies the function and its parent the film, and for a film
// the user is asked for the function.
void CMainFrame::OnPersonenStruktur() {
  if (!m_pLeftView) return;
  wxTreeItemId item;
  BaumElement* d = nullptr;
  int typ = getSelektion(&item, nullptr, &d);
  // Gives -1 for an invalid item, for one without data and for one that is not a film, so the
  // single test at the end catches these cases.
  auto filmVon = [this](const wxTreeItemId& i) -> int32_t {
    BaumElement* e = i.IsOk() ? m_pLeftView->getBaumElement(i) : nullptr;
    if (!e || e->nTyp != I_FILM || !e->pElement) return -1;
    return static_cast<FilmElement*>(e->pElement)->id;
  };
  // -1 stands for "not determined". A film id has to be at least 1, while 0 is accepted as a
  // function.
  int32_t film = -1, fkt = -1;
  // A person is replaced by its parent, and the code below goes on as if that had been selected.
  // Without parent data typ becomes 0, no branch applies and the command ends quietly.
  if (typ == I_PERSON) {
    item = m_pLeftView->GetItemParent(item);
    d = item.IsOk() ? m_pLeftView->getBaumElement(item) : nullptr;
    typ = d ? d->nTyp : 0;
  }
  if (typ == -I_PERSON && d) {
    film = filmVon(m_pLeftView->GetItemParent(item));
    fkt = d->lFunktion;
  } else if (typ == I_FILM) {
    film = filmVon(item);
    CDlgFktAuswahl wahl;
    wahl.setDaten(datenbank.getUrFunktionListe(), this);
    if (wahl.DoModal() != plat::IDOK) return;
    fkt = wahl.getAuswahl();
  }
  if (film < 1 || fkt < 0) return;
  CDlgPersonenStruktur::zeigeSchleife(this, film, fkt);
}

// --- names --------------------------------------------------------------------------------

std::string CMainFrame::normalisiereName(const std::string& name) {
  return namen::normalisiereName(name);
}

void CMainFrame::trenneName(const std::string& name, int n, std::string& vorname,
                            std::string& nachname) {
  namen::trenneName(name, n, vorname, nachname);
}

int CMainFrame::zaehleLeerzeichen(const std::string& name) {
  return namen::zaehleLeerzeichen(name);
}

std::string CMainFrame::getObjektName(int art, int32_t id) {
  return rahmenkern::getObjektName(datenbank, art, id);
}

// --- selecting an object's item -----------------------------------------------------------

wxTreeItemId CMainFrame::selectObjekt(int art, int32_t id) {
  // The tree may hold an object's item only after its parent has been expanded. For film 40 on DVD
  // 12 in box 3 with nothing expanded, box 3 is opened, DVD 12 is looked up again and opened, and
  // then film 40 is looked up again. If a step finds no item, the nearest parent found is selected
  // and returned, so a valid result is not proof that the object itself was reached.
  CApplikation* app = dieApp();
  if (!app || !m_pLeftView || id < 1) return wxTreeItemId();
  auto item = [](BaumItem h) { return h ? CLeftView::zuId(h) : wxTreeItemId(); };
  auto aufklappen = [this](const wxTreeItemId& i) {
    baumAufklappen(i);
    m_pLeftView->Expand(i);
  };
  // The DVD's item, or its box's when the DVD has none; exakt tells which.
  auto dvdItem = [&](int32_t dvdId, bool& exakt) -> wxTreeItemId {
    exakt = false;
    DvdElement* dvd = app->findeDvd(dvdId);
    if (dvd && dvd->hItem) {
      exakt = true;
      return item(dvd->hItem);
    }
    int32_t boxId = datenbank.getBoxIdVonDvd(dvdId);
    BoxElement* box = boxId > 0 ? app->findeBox(boxId) : nullptr;
    if (!box || !box->hItem) return wxTreeItemId();
    wxTreeItemId b = item(box->hItem);
    aufklappen(b);
    // The lookup is repeated because the expansion may just have created the element or given it
    // its item; the earlier pointer must not be relied on.
    dvd = app->findeDvd(dvdId);
    if (dvd && dvd->hItem) {
      exakt = true;
      return item(dvd->hItem);
    }
    return b;
  };
  wxTreeItemId ziel;
  bool exakt = false;
  switch (art) {
    case ART_BOX: {
      BoxElement* box = app->findeBox(id);
      if (box) ziel = item(box->hItem);
      break;
    }
    case ART_DVD: ziel = dvdItem(id, exakt); break;
    case ART_FILM: {
      FilmElement* film = app->findeFilm(id);
      if (film && film->hItem) {
        ziel = item(film->hItem);
        break;
      }
      int32_t dvdId = datenbank.getDvdIdVonFilm(id);
      if (dvdId <= 0) break;
      ziel = dvdItem(dvdId, exakt);
      // With just the box found there is no DVD item to expand, so the box remains the target.
      if (!exakt) break;
      aufklappen(ziel);
      film = app->findeFilm(id);
      if (film && film->hItem) ziel = item(film->hItem);
      break;
    }
    default: break;
  }
  if (ziel.IsOk()) {
    // Selecting raises the tree's usual selection event, so the frame reacts as it does to a
    // click.
    m_pLeftView->SelectItem(ziel);
    m_pLeftView->EnsureVisible(ziel);
  }
  return ziel;
}

// --- renumbering, import hook, stamp tags, film texts --------------------------------------

void CMainFrame::normalisiereDvdPositionen(int32_t boxId) {
  rahmenkern::normalisiereDvdPositionen(datenbank, boxId);
}

void CMainFrame::normalisiereFilmPositionen(int32_t dvdId) {
  rahmenkern::normalisiereFilmPositionen(datenbank, dvdId);
}

// The progress arguments are ignored. Yielding gives other threads a turn but handles no window
// events.
void CMainFrame::importStatus(int, const std::string&) { std::this_thread::yield(); }

void CMainFrame::addStempelTags(int art, int32_t id, int n, const std::vector<std::string>& texte) {
  CApplikation* app = dieApp();
  if (!app) return;
  plat::ReadOutcome r = rahmenkern::addStempelTags(*app, art, id, n, texte);
  if (plat::refused(r))
    plat::messageBox(plat::refusalMessage(app->getTagDatei(art, id), r), "Stempel-Tags",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
  // Runs after a refusal as well, so the menu is brought into line whether or not the tags were
  // written.
  checkTagsMenu(art, id);
}

bool CMainFrame::setAutoStempelTags(int art, int32_t id, ListenElement* stempel) {
  return BoxImport::setAutoStempelTags(art, id, stempel);
}

namespace {
// Sends the command through the frame's event table, so the call takes the same path as the menu
// entry. The event is handled before this returns. The id has to go through wxIdVon, as it does
// when the menus are built.
void sendeBefehl(CMainFrame* f, int id) {
  wxCommandEvent e(wxEVT_MENU, wxIdVon(id));
  e.SetEventObject(f);
  f->ProcessWindowEvent(e);
}
}  // namespace

void CMainFrame::doInhalt() { sendeBefehl(this, ID_INHALT); }
void CMainFrame::doKommentar() { sendeBefehl(this, ID_KOMMENTAR); }
