// Filling the film pages from a film element; sub-lists not loaded yet are
// loaded through the frame, which inserts their tree items as well.
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/main/CDlgTabSeiten.h"
#include "ui/main/CMainFrame.h"

namespace {
ObjektElement** listeVon(FilmElement* f, int typ) {
  switch (typ) {
    case I_GENRE: return &f->pGenre;
    case I_BILDFORMAT: return &f->pBildformate;
    case I_SPRACHE: return &f->pSprachen;
    case I_UNTERTITEL: return &f->pUntertitel;
    default: return nullptr;
  }
}
wxTreeItemId itemVon(FilmElement* f) { return wxTreeItemId(f->hItem); }
}  // namespace

// Serves three pages: m_nTyp picks which list head of the film is used. A list once loaded stays
// on the film, so showing the film again needs no load; a head that is still null is asked for
// again.
void CDlgTabObjekte::setFilm(FilmElement* f) {
  wxBusyCursor warten;
  leeren();
  if (!f) return;
  ObjektElement** liste = listeVon(f, m_nTyp);
  // The address of the film's own pointer is passed, so the loop below reads whatever head the
  // call left there.
  if (!*liste && m_pFrame) m_pFrame->loadSubObjekte(f->id, liste, m_nTyp, itemVon(f));
  long zeile = 0;
  // An element without an object takes no row and does not advance zeile, so the row numbers stay
  // without gaps.
  for (ObjektElement* e = datenbank.firstObjektElement(*liste); e; e = e->pNext)
    if (e->pObjekt1) m_pListe->InsertItem(zeile++, plat::toUi(e->pObjekt1->cpText));
}

void CDlgTabSprachen::setFilm(FilmElement* f) {
  wxBusyCursor warten;
  leeren();
  if (!f) return;
  if (!f->pSprachen && m_pFrame)
    m_pFrame->loadSubObjekte(f->id, &f->pSprachen, I_SPRACHE, itemVon(f));
  long zeile = 0;
  for (ObjektElement* e = datenbank.firstObjektElement(f->pSprachen); e; e = e->pNext) {
    if (!e->pObjekt1) continue;
    // The row number InsertItem returns is used for the second column; it is -1 on failure, and
    // then no sound format is set.
    long i = m_pListe->InsertItem(zeile++, plat::toUi(e->pObjekt1->cpText));
    if (i >= 0 && e->pObjekt2) m_pListe->SetItem(i, 1, plat::toUi(e->pObjekt2->cpText));
  }
}

void CDlgTabPersonen::setFilm(FilmElement* f) {
  wxBusyCursor warten;
  leeren();
  if (!f) return;
  // The functions must be there before the persons: the person loader takes the list as an
  // argument, and the loop below looks up each person's function in it.
  if (!f->pFunktionen) {
    FktElement* fkt = datenbank.getFktListe(f->id);
    if (fkt) f->pFunktionen = CApplikation::sortFktListe(fkt);
  }
  if (!f->pPersonen && m_pFrame)
    m_pFrame->loadPersonenObjekte(f->id, &f->pPersonen, itemVon(f), f->pFunktionen);
  long zeile = 0;
  for (PersonenElement* p = datenbank.firstPersonenElement(f->pPersonen); p; p = p->pNext) {
    FktElement* fkt = datenbank.findFktElement(p->lFunktion, f->pFunktionen);
    // A person whose function is not in the film's list is left out.
    if (!fkt) continue;
    long i = m_pListe->InsertItem(zeile++, plat::toUi(fkt->cpText));
    if (i < 0) continue;
    std::string name = CApplikation::getPersonenName(p->pPerson, 1);
    // A higher instance number tells equal names apart: instance 2 of "Name" is shown as "Name
    // [2]", instance 1 as plain "Name".
    if (p->pPerson && p->pPerson->Instanz > 1)
      name = formatiere("%s [%d]", name.c_str(), int(p->pPerson->Instanz));
    m_pListe->SetItem(i, 1, plat::toUi(name));
    if (p->pAlias) {
      auto* a = static_cast<Datensatz1*>(p->pAlias->pObjekt);
      std::string alias = a ? a->cpText : "";
      // Only the first alias is shown; the star says that more follow, as in "Alias *".
      if (p->pAlias->pNext) alias += " *";
      m_pListe->SetItem(i, 2, plat::toUi(alias));
    }
  }
}

void CDlgTabText::setFilm(FilmElement* f) {
  wxBusyCursor warten;
  CApplikation* app = dieApp();
  std::string text;
  // The text is fetched on every call and not kept on the film. A null film leaves it empty, which
  // clears the control.
  if (f && app) text = m_nArt == 0 ? app->getInhalt(f->id) : app->getKommentar(f->id);
  // ChangeValue, unlike SetValue, sends no text event.
  m_pText->ChangeValue(plat::toUi(text));
  m_pText->SetSelection(0, 0);
}
