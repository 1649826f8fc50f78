// The box, DVD and film commands of the main window: new, edit, delete,
// move up and down, expand a subtree, the person structure, and the copy
// mode with its paste. Rows and files through ui_kern; this file keeps
// the tree items and the elements in step with them.
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/TabellenDatei.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CDlgEditBox.h"
#include "ui/editors/CDlgEditDvd.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/main/CBaumLader.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/ObjektBefehle.h"
#include "ui_kern/ObjektKopie.h"

namespace {

// Makes the entry that ties a tree item to its box, DVD or film. boxItem is the item of the box
// above it; a new box has none and passes nullptr. The result can be null, so callers test it
// before they insert, and an entry for which no tree item came about goes back through std::free.
BaumElement* neuerEintrag(int32_t typ, void* element, BaumItem boxItem, const char* wo) {
  return CBaumLader::neuesElement(typ, 0, element, boxItem, "pElem", wo);
}

// Callers run this only after the insert gave a valid item, since both handles go on to the loader
// untested.
void spurEinfuegen(const wxTreeItemId& neu, BaumElement* d, const wxTreeItemId& eltern) {
  CBaumLader::spurEinfuegen(neu.GetID(), d, eltern.GetID());
}

// The cast from the untyped pointer checks nothing: the caller must know from the item's type, or
// from its place in the tree, that the entry holds an E. A null entry gives null, so the result of
// getBaumElement can be passed straight in, and one test covers a missing entry and a missing
// element.
template <class E>
E* element(BaumElement* d) {
  return d ? static_cast<E*>(d->pElement) : nullptr;
}

// Callers go on only for plat::IDYES, so any other answer leaves rows, elements and tree as they
// were.
int frage(wxWindow* w, const std::string& text) {
  return plat::messageBox(text, "Löschen", plat::MB_YESNO | plat::MB_ICONWARNING, w);
}

}  // namespace

// The table is built on the first call and lives as long as the program, so a reference to it can
// be handed out. Some handlers stand under two ids: the box menu and the DVD menu both lead to
// OnDvdNew, which works out the box from the selection instead of from the id.
const std::vector<CMainFrame::Befehl>& CMainFrame::objektBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_BOX_NEU, &CMainFrame::OnBoxNew},
      {ID_BOX_BEARBEITEN, &CMainFrame::OnBoxEdit},
      {ID_BOX_LOESCHEN, &CMainFrame::OnBoxDelete},
      {ID_BOX_NEUE_DVD, &CMainFrame::OnDvdNew},
      {ID_DVD_NEU, &CMainFrame::OnDvdNew},
      {ID_DVD_BEARBEITEN, &CMainFrame::OnDvdEdit},
      {ID_DVD_LOESCHEN, &CMainFrame::OnDvdDelete},
      {ID_DVD_NEUER_FILM, &CMainFrame::OnFilmNew},
      {ID_FILM_NEU, &CMainFrame::OnFilmNew},
      {ID_FILM_BEARBEITEN, &CMainFrame::OnFilmEdit},
      {ID_FILM_LOESCHEN, &CMainFrame::OnFilmDelete},
      {ID_DVD_HOCH, &CMainFrame::OnDvdUp},
      {ID_DVD_RUNTER, &CMainFrame::OnDvdDown},
      {ID_FILM_HOCH, &CMainFrame::OnFilmUp},
      {ID_FILM_RUNTER, &CMainFrame::OnFilmDown},
      {ID_OBJEKT_BEARBEITEN, &CMainFrame::OnObjektEdit},
      {ID_AUFKLAPPEN, &CMainFrame::OnAufklappen},
      {ID_DVD_KOPIEREN, &CMainFrame::OnDvdKopieren},
      {ID_FILM_KOPIEREN, &CMainFrame::OnFilmKopieren},
      {ID_EINFUEGEN, &CMainFrame::OnEinfuegen},
      {ID_KOPIEREN_ABBRECHEN, &CMainFrame::OnKopierenAbbrechen},
  };
  return tabelle;
}

// --- delete ------------------------------------------------------------------------

void CMainFrame::OnBoxDelete() {
  wxBusyCursor warten;
  wxTreeItemId item;
  BaumElement* d = nullptr;
  if (getSelektion(&item, nullptr, &d) != I_BOX) return;
  auto* box = element<BoxElement>(d);
  CApplikation* app = dieApp();
  if (!box || !app || !m_pLeftView) return;
  // the title is a value in the text, never a format
  if (frage(this, formatiere("Box \"%s\" löschen?", box->cpText)) != plat::IDYES) return;
  // Kept in a local because the cover move below runs after app->delBox(box), when box must no
  // longer be read.
  int32_t id = box->id;
  // A copy source inside this box would be gone, and its id given to the
  // next new object: the copy mode ends with the box.
  if (m_nKopierModus != 0) {
    // A film leads to its box in two steps, film to DVD and DVD to box. With the source in box 3
    // and box 5 being deleted the mode stays on; a result of 0 or less means that no box was found
    // for the source, and the mode ends too. This has to come before delBoxRekursiv, which takes
    // away the rows the lookup needs.
    int32_t quelleBox = 0;
    if (m_nKopieTyp == I_DVD) quelleBox = datenbank.getBoxIdVonDvd(m_lKopieId);
    if (m_nKopieTyp == I_FILM)
      quelleBox = datenbank.getBoxIdVonDvd(datenbank.getDvdIdVonFilm(m_lKopieId));
    if (quelleBox == id || quelleBox <= 0) beendeKopiermodus();
  }
  datenbank.delBoxRekursiv(id);
  // The entries are freed while their tree items still exist, because they are reached through the
  // items. The element goes last, after the entry that points to it.
  CApplikation::freeBaumDaten(CLeftView::zuItem(item), m_pLeftView);
  m_pLeftView->Delete(item);
  app->delBox(box);
  verschiebeCoverNachReste(*app, id);
  updateTitel();
  // With the last box gone there is no other box whose form could take the place of the deleted
  // one.
  if (app->getBoxAnzahl() == 0) showBox(nullptr);
}

void CMainFrame::OnDvdDelete() {
  wxBusyCursor warten;
  wxTreeItemId item;
  BaumElement* d = nullptr;
  if (getSelektion(&item, nullptr, &d) != I_DVD) return;
  auto* dvd = element<DvdElement>(d);
  CApplikation* app = dieApp();
  if (!dvd || !app || !m_pLeftView) return;
  // The mode is compared as well as the id, because films and DVDs are numbered separately: with
  // film 7 as the copy source, deleting DVD 7 asks the plain question.
  std::string text = m_nKopierModus == 1 && m_lKopieId == dvd->id
                         ? formatiere(
                               "Hinweis zu \"%s\":\nDiese Dvd ist zur Zeit Quelle beim aktiven "
                               "Kopiermodus.\nTrotzdem löschen? (Kopiermodus wird beendet).",
                               dvd->cpText)
                         : formatiere("Dvd \"%s\" löschen?", dvd->cpText);
  if (frage(this, text) != plat::IDYES) return;
  // The mode ends on every confirmed delete, not only when this DVD is the source: the source may
  // be one of its films, whose row goes with the DVD.
  beendeKopiermodus();
  int32_t id = dvd->id;
  // d belongs to the item and is freed with it just below, so the box must be found through
  // hBoxItem now.
  BoxElement* box = element<BoxElement>(m_pLeftView->getBaumElement(CLeftView::zuId(d->hBoxItem)));
  datenbank.delDvdRekursiv(id);
  CApplikation::freeBaumDaten(CLeftView::zuItem(item), m_pLeftView);
  m_pLeftView->Delete(item);
  if (box) {
    app->delDvd(box, dvd);
    box->pDvds = datenbank.firstDvdFilmElement(box->pDvds);
    // Renumbering waits until the DVD is gone from both the rows and the list, so that it works on
    // what remains. initBoxElement follows it and reads the final state.
    renummeriereDvds(box->id);
    datenbank.initBoxElement(box);
  }
  updateAnsicht();
}

void CMainFrame::OnFilmDelete() {
  wxBusyCursor warten;
  wxTreeItemId item;
  BaumElement* d = nullptr;
  if (getSelektion(&item, nullptr, &d) != I_FILM) return;
  auto* film = element<FilmElement>(d);
  CApplikation* app = dieApp();
  if (!film || !app || !m_pLeftView) return;
  std::string text = m_nKopierModus == 2 && m_lKopieId == film->id
                         ? formatiere(
                               "Hinweis zu \"%s\":\nDieser Film ist zur Zeit Quelle beim aktiven "
                               "Kopiermodus.\nTrotzdem löschen? (Kopiermodus wird beendet).",
                               film->cpTitel)
                         : formatiere("Film \"%s\" löschen?", film->cpTitel);
  if (frage(this, text) != plat::IDYES) return;
  beendeKopiermodus();
  int32_t id = film->id;
  // The DVD and the box are looked up while the item and its entry exist; after the delete there
  // is neither a parent to ask for nor an hBoxItem to read.
  wxTreeItemId dvdItem = m_pLeftView->GetItemParent(item);
  DvdElement* dvd = element<DvdElement>(m_pLeftView->getBaumElement(dvdItem));
  BoxElement* box = element<BoxElement>(m_pLeftView->getBaumElement(CLeftView::zuId(d->hBoxItem)));
  datenbank.delFilmRekursiv(id);
  CApplikation::freeBaumDaten(CLeftView::zuItem(item), m_pLeftView);
  m_pLeftView->Delete(item);
  if (dvd) {
    app->delFilm(dvd, film);
    renummeriereFilme(dvd->id);
  }
  // The box's info counts films too, so it is refreshed although the film hung one level lower,
  // and also when no DVD element was found.
  if (box) datenbank.initBoxElement(box);
  updateAnsicht();
}

// --- move up and down -----------------------------------------------------------------

namespace {
// Both items lose their children; they are loaded again when needed.
void leereItem(CLeftView* baum, const wxTreeItemId& item) {
  // The entries below the item are freed before DeleteChildren, as they are reached through the
  // child items. The item and its own entry stay, unlike in the delete commands, which use
  // freeBaumDaten because the item goes as well.
  baum->Collapse(item);
  CApplikation::freeUnterBaumDaten(CLeftView::zuItem(item), baum);
  baum->DeleteChildren(item);
}
}  // namespace

void CMainFrame::verschiebeDvd(bool hoch) {
  wxTreeItemId item;
  BaumElement* d = nullptr;
  if (getSelektion(&item, nullptr, &d) != I_DVD || !m_pLeftView) return;
  wxTreeItemId nachbar =
      hoch ? m_pLeftView->GetPrevSibling(item) : m_pLeftView->GetNextSibling(item);
  // The first DVD has no previous sibling and the last item no next one; the command then ends
  // with nothing changed. A sibling of another type, such as a folder, ends it in the same way
  // just below.
  if (!nachbar.IsOk()) return;
  BaumElement* nd = nullptr;
  if (getItemTyp(nachbar, nullptr, &nd) != I_DVD) return;
  auto* a = element<DvdElement>(d);
  auto* b = element<DvdElement>(nd);
  if (!a || !b) return;
  // only what is stored may show in the tree
  if (!tauscheDvdPositionen(datenbank, a->id, b->id)) return;
  leereItem(m_pLeftView, item);
  leereItem(m_pLeftView, nachbar);
  // The tree items stay in place and exchange what they show. Say DVD a sits at item X with number
  // 1 and b at item Y with number 2: afterwards a has Y and 2, b has X and 1. tauscheBaumItems
  // then does the same for the items, and the selection moves to nachbar because the moved DVD is
  // now found there.
  std::swap(a->hItem, b->hItem);
  std::swap(a->nNummer, b->nNummer);
  datenbank.FreeDvdUnterListen(a);
  datenbank.FreeDvdUnterListen(b);
  CApplikation::tauscheBaumItems(m_pLeftView, CLeftView::zuItem(item), CLeftView::zuItem(nachbar));
  // Both items were emptied above, so without this mark they would show no button to open them,
  // and their children could not be loaded again by expanding.
  m_pLeftView->SetItemHasChildren(item, true);
  m_pLeftView->SetItemHasChildren(nachbar, true);
  m_pLeftView->SelectItem(nachbar);
}

void CMainFrame::verschiebeFilm(bool hoch) {
  wxTreeItemId item;
  BaumElement* d = nullptr;
  if (getSelektion(&item, nullptr, &d) != I_FILM || !m_pLeftView) return;
  wxTreeItemId nachbar =
      hoch ? m_pLeftView->GetPrevSibling(item) : m_pLeftView->GetNextSibling(item);
  if (!nachbar.IsOk()) return;
  BaumElement* nd = nullptr;
  if (getItemTyp(nachbar, nullptr, &nd) != I_FILM) return;
  auto* a = element<FilmElement>(d);
  auto* b = element<FilmElement>(nd);
  if (!a || !b) return;
  // Siblings share one parent item, so a film moves only within its own DVD. When the swap can't
  // be stored, the return comes before any item or element was touched.
  if (!tauscheFilmPositionen(datenbank, a->id, b->id)) return;
  leereItem(m_pLeftView, item);
  leereItem(m_pLeftView, nachbar);
  std::swap(a->hItem, b->hItem);
  std::swap(a->nNummer, b->nNummer);
  // The lists below both films are dropped together with the child items that leereItem removed; a
  // list kept here would belong to items that no longer exist.
  datenbank.FreeFilmUnterListen(a);
  datenbank.FreeFilmUnterListen(b);
  // Runs on two items without children, so just the items themselves have to be exchanged and no
  // subtree has to be moved.
  CApplikation::tauscheBaumItems(m_pLeftView, CLeftView::zuItem(item), CLeftView::zuItem(nachbar));
  m_pLeftView->SetItemHasChildren(item, true);
  m_pLeftView->SetItemHasChildren(nachbar, true);
  m_pLeftView->SelectItem(nachbar);
}

// --- expand a subtree --------------------------------------------------------------------

void CMainFrame::OnAufklappen() {
  if (!m_pLeftView) return;
  wxTreeItemId start = m_pLeftView->GetSelection();
  if (!start.IsOk()) return;
  // every level is loaded and expanded first; the tree is drawn once at the
  // end, also when a file error ends the command
  wxWindowUpdateLocker eingefroren(m_pLeftView);
  // the loads of all levels take each table's lock once
  TabellenDatei::Buendel buendel;
  // On return the locals go in reverse order: the table locks are released first, then the tree is
  // drawn again.
  klappeUnterbaumAuf(start);
}

// Walks the subtree depth first without recursion and expands a parent once all its children are
// done. For start S with children A (holding A1 and A2) and B, the path is S, A, A1, then A2, up
// to A, which is expanded, across to B, and up to S, which is expanded and ends the walk. item
// always stands on the node that was reached last.
void CMainFrame::klappeUnterbaumAuf(const wxTreeItemId& start) {
  wxTreeItemId item = start;
  for (;;) {
    // down through the first children, each asked for its type (which loads it)
    getItemTyp(item, nullptr, nullptr);
    wxTreeItemIdValue c;
    // Asks for the first child anew at each level, so the cookie is not carried from one item to
    // the next. The loop stops at an item without children, even after its type was asked for.
    for (wxTreeItemId k = m_pLeftView->GetFirstChild(item, c); k.IsOk();
         k = m_pLeftView->GetFirstChild(item, c)) {
      item = k;
      getItemTyp(item, nullptr, nullptr);
    }
    if (m_pLeftView->ItemHasChildren(item)) m_pLeftView->Expand(item);
    // Holds only when start itself has no children. Without this return the walk would go on to
    // the siblings of start and expand parts outside the chosen subtree.
    if (item == start) return;
    // up until a next sibling
    wxTreeItemId naechstes;
    for (;;) {
      naechstes = m_pLeftView->GetNextSibling(item);
      if (naechstes.IsOk()) break;
      wxTreeItemId eltern = m_pLeftView->GetItemParent(item);
      // Reaching the root, or an item without a parent, ends the walk before the Expand, so the
      // root itself is not expanded here.
      if (!eltern.IsOk() || eltern == m_pLeftView->GetRootItem()) return;
      m_pLeftView->Expand(eltern);
      if (eltern == start) return;
      item = eltern;
    }
    item = naechstes;
  }
}

// --- copy mode and paste -------------------------------------------------------------------

void CMainFrame::beendeKopiermodus() {
  // Mode 0 means off, 1 a DVD and 2 a film as the source. The four fields are cleared together, so
  // that no old id or item handle outlives the mode.
  m_nKopierModus = 0;
  m_nKopieTyp = 0;
  m_lKopieId = 0;
  m_hKopieItem = wxTreeItemId();
}

void CMainFrame::OnDvdKopieren() {
  // Cleared before the call, so an id from an earlier copy can't remain if the selection yields
  // none. The type is stored as found; whether it can be copied is decided in copyObjekt when
  // pasting.
  m_lKopieId = 0;
  m_nKopieTyp = getSelektion(&m_hKopieItem, &m_lKopieId, nullptr);
  m_nKopierModus = 1;
}

void CMainFrame::OnFilmKopieren() {
  m_lKopieId = 0;
  m_nKopieTyp = getSelektion(&m_hKopieItem, &m_lKopieId, nullptr);
  m_nKopierModus = 2;
}

void CMainFrame::OnEinfuegen() {
  wxBusyCursor warten;
  wxTreeItemId item;
  int32_t id = 0;
  int typ = getSelektion(&item, &id, nullptr);
  // The source is the one remembered when copying, the target is whatever is selected now. Unless
  // the option ends the mode, it stays on and the same source can be pasted again elsewhere.
  copyObjekt(m_nKopieTyp, m_lKopieId, m_hKopieItem, typ, id, item);
  if (m_Optionen.flag[OPT_KOPIERMODUS_ENDE]) beendeKopiermodus();
  updateAnsicht();  // the target's form counts the copy
}

// The target may be the container or a sibling of the copy: a DVD pasted on a box goes into that
// box, pasted on a DVD it goes into the box of that DVD. Films work the same way one level lower.
// Other pairs, such as a film on a box, return with nothing written. The rows are copied first,
// and the tree is touched only when a new id above 0 came back.
void CMainFrame::copyObjekt(int quellTyp, int32_t quellId, wxTreeItemId, int zielTyp,
                            int32_t zielId, wxTreeItemId zielItem) {
  CApplikation* app = dieApp();
  if (!app || !m_pLeftView) return;
  // The row copy in ui_kern does not know the main frame; it copies the tags through this
  // callback.
  auto tags = [this](int art, int32_t q, int32_t z) { return kopiereTags(art, q, z); };
  if (quellTyp == I_DVD) {
    int32_t boxId = 0;
    wxTreeItemId boxItem;
    if (zielTyp == I_BOX) {
      boxId = zielId;
      boxItem = zielItem;
    } else if (zielTyp == I_DVD) {
      boxId = datenbank.getBoxIdVonDvd(zielId);
      boxItem = m_pLeftView->GetItemParent(zielItem);
    } else {
      return;
    }
    if (boxId <= 0) return;
    int32_t neu = kopiereDvdZeilen(datenbank, *app, quellId, boxId, tags);
    if (neu > 0) zeigeDvdKopie(neu, boxItem);
  } else if (quellTyp == I_FILM) {
    int32_t dvdId = 0;
    wxTreeItemId dvdItem;
    if (zielTyp == I_DVD) {
      dvdId = zielId;
      dvdItem = zielItem;
    } else if (zielTyp == I_FILM) {
      dvdId = datenbank.getDvdIdVonFilm(zielId);
      dvdItem = m_pLeftView->GetItemParent(zielItem);
    } else {
      return;
    }
    if (dvdId <= 0) return;
    int32_t neu = kopiereFilmZeilen(datenbank, *app, quellId, dvdId, tags);
    if (neu > 0) zeigeFilmKopie(neu, dvdItem);
  }
}

void CMainFrame::zeigeDvdKopie(int32_t dvdId, const wxTreeItemId& boxItem) {
  auto* box = element<BoxElement>(m_pLeftView->getBaumElement(boxItem));
  if (!box) return;
  // An empty list means that the DVDs of this box are not loaded yet. Since the rows of the copy
  // are already stored, adding it by hand as well as loading would show it twice, hence the two
  // separate ways.
  if (!box->pDvds) {
    // the load brings in every DVD of the box, the copy's too
    loadBoxObjekte(box, boxItem);
  } else {
    DvdElement* dvd = datenbank.getDvd(dvdId);
    if (dvd) {
      schreibeLog(LOG_SPEICHER, "[malloc] pDvd = [%s] {CQuillorDlg::copyObjekt}",
                  zeigerText(dvd).c_str());
      dvd->nNummer = uint16_t(datenbank.getDvdAnzahl(box) + 1);
      datenbank.addDvdFilmElement(dvd, &box->pDvds);
      BaumElement* d =
          neuerEintrag(I_DVD, dvd, CLeftView::zuItem(boxItem), "CQuillorDlg::copyObjekt");
      wxTreeItemId neu =
          d ? m_pLeftView->insertBaumItem(boxItem, dvd->cpText, d, I_DVD, true) : wxTreeItemId();
      if (neu.IsOk()) {
        spurEinfuegen(neu, d, boxItem);
        dvd->hItem = CLeftView::zuItem(neu);
      } else {
        // Covers both failures, as std::free accepts null: no entry was made, or the tree took no
        // item. Only the entry is freed; the DVD element is already in the list of the box and
        // stays there without an item.
        std::free(d);
      }
    }
  }
  m_pLeftView->Expand(boxItem);
  datenbank.initBoxElement(box);
  m_pLeftView->SetItemHasChildren(boxItem, true);
}

void CMainFrame::zeigeFilmKopie(int32_t filmId, const wxTreeItemId& dvdItem) {
  auto* dvd = element<DvdElement>(m_pLeftView->getBaumElement(dvdItem));
  if (!dvd) return;
  // The entry of a film names the item of its box, not that of the DVD it hangs below.
  // OnFilmDelete and OnFilmEdit rely on this when they look for the box through hBoxItem.
  wxTreeItemId boxItem = m_pLeftView->GetItemParent(dvdItem);
  if (!dvd->pFilme) {
    loadDvdObjekte(dvd, dvdItem);
  } else {
    FilmElement* film = datenbank.getFilm(filmId);
    if (film) {
      schreibeLog(LOG_SPEICHER, "[malloc] pFilm = [%s] {CQuillorDlg::copyObjekt}",
                  zeigerText(film).c_str());
      film->nNummer = uint16_t(datenbank.getFilmAnzahl(dvd) + 1);
      datenbank.addDvdFilmElement(film, &dvd->pFilme);
      BaumElement* d =
          neuerEintrag(I_FILM, film, CLeftView::zuItem(boxItem), "CQuillorDlg::copyObjekt");
      wxTreeItemId neu =
          d ? m_pLeftView->insertBaumItem(dvdItem, film->cpTitel, d, I_FILM, true) : wxTreeItemId();
      if (neu.IsOk()) {
        spurEinfuegen(neu, d, dvdItem);
        film->hItem = CLeftView::zuItem(neu);
      } else {
        std::free(d);
      }
    }
  }
  m_pLeftView->Expand(dvdItem);
  // Looked up only after the copy is in place, so that the refreshed info of the box includes it.
  if (BoxElement* box = element<BoxElement>(m_pLeftView->getBaumElement(boxItem)))
    datenbank.initBoxElement(box);
  m_pLeftView->SetItemHasChildren(dvdItem, true);
}

// --- what other command groups provide ----------------------------------------------------

void CMainFrame::renummeriereDvds(int32_t boxId) { normalisiereDvdPositionen(boxId); }
// The delete commands call this and its DVD counterpart once the row and the element are gone.
void CMainFrame::renummeriereFilme(int32_t dvdId) { normalisiereFilmPositionen(dvdId); }
bool CMainFrame::kopiereTags(int art, int32_t quelle, int32_t ziel) {
  return copyTagsDatei(art, quelle, ziel);
}

// --- commands that need the editors ------------------------------------------------------

// OnBoxEdit and OnDvdEdit: CMainFrameEditoren.cpp
void CMainFrame::OnObjektEdit() {
  int typ = getSelektion(nullptr, nullptr, nullptr);
  // A negative type is the folder of that kind. Extras and their folders are edited in the dialog
  // of the box or DVD that holds them. Everything else goes to OnFilmEdit, which finds the film
  // above the selected item itself.
  switch (typ) {
    case I_BOX:
    case I_BOXEXTRA:
    case -I_BOXEXTRA: OnBoxEdit(); break;
    case I_DVD:
    case I_EXTRA:
    case -I_EXTRA: OnDvdEdit(); break;
    default: OnFilmEdit(); break;
  }
}

// --- films through the film editor ----------------------------------------------------------

namespace {
// The stamp-tag list of a creating command, freed at its end.
struct StempelListe {
  // Read when the object is made, before the command inserts its new row, and freed on every way
  // out, a cancelled editor included.
  ListenElement* liste = datenbank.getStempelTagListe();
  ~StempelListe() { datenbank.FreeStempelTagListe(liste); }
};
}  // namespace

void CMainFrame::OnFilmNew() {
  if (!m_pLeftView) return;
  StempelListe stempel;
  wxTreeItemId item;
  BaumElement* d = nullptr;
  int typ = getSelektion(&item, nullptr, &d);
  wxTreeItemId dvdItem;
  if (typ == I_DVD)
    dvdItem = item;
  else if (typ == I_FILM)
    dvdItem = m_pLeftView->GetItemParent(item);
  else
    return;
  auto* dvd = element<DvdElement>(m_pLeftView->getBaumElement(dvdItem));
  if (!dvd) return;
  // The films must be loaded before the new one is linked to the DVD. A later load would bring it
  // in from the rows, and addDvdFilmElement would add it a second time.
  loadDvdObjekte(dvd, dvdItem);
  m_pLeftView->Expand(dvdItem);
  int32_t id = datenbank.insertFilm();
  if (id <= 0) return;
  auto* film = new (std::nothrow) FilmElement();
  if (!film) {
    datenbank.delFilm(id);
    return;
  }
  schreibeLog(LOG_SPEICHER, "[new] pFilm = [%s] {CQuillorDlg::OnFilmNew}",
              zeigerText(film).c_str());
  // The row comes before the editor, because the editor stores some parts at once and needs a
  // valid id for them. The main title gets its own row for the same reason. If the element can't
  // be made, the bare row is removed again above.
  film->id = id;
  film->nNummer = 1;
  std::strcpy(film->cpTitel, "<<<Neuer Film>>>");
  datenbank.insertTitel(id, TITEL_HAUPT, 1, film->cpTitel);
  CDlgEditFilm dlg;
  dlg.setDaten(film, 6, 1, true, this);
  if (dlg.DoModal() != plat::IDOK) {
    // everything the editor stored at once goes with the row
    entferneNeuenFilm(datenbank, id);
    schreibeLog(LOG_SPEICHER, "[free] pFilm = [%s] {CQuillorDlg::OnFilmNew}",
                zeigerText(film).c_str());
    // Until the editor ends with OK the film is in no DVD's list, so this frees a list of one and
    // touches nothing else.
    FreeFilmListe(film);
    return;
  }
  datenbank.updateFilm(*film);
  // Replaces the 1 that was set for the editor. The count is taken before the film is linked and
  // added, so with three films present the new one gets 4.
  film->nNummer = uint16_t(datenbank.getFilmAnzahl(dvd) + 1);
  datenbank.insertDvdFilm(dvd->id, id, film->nNummer);
  datenbank.addDvdFilmElement(film, &dvd->pFilme);
  m_pLeftView->SetItemHasChildren(dvdItem, true);
  wxTreeItemId boxItem = m_pLeftView->GetItemParent(dvdItem);
  BaumElement* fd = neuerEintrag(I_FILM, film, CLeftView::zuItem(boxItem), "OnFilmNew");
  if (fd) {
    // after the last film, above the DVD's extras folder
    wxTreeItemId ordner;
    wxTreeItemIdValue c;
    for (wxTreeItemId k = m_pLeftView->GetFirstChild(dvdItem, c); k.IsOk();
         k = m_pLeftView->GetNextChild(dvdItem, c))
      if (getTyp(m_pLeftView->getBaumElement(k)) == -I_EXTRA) {
        ordner = k;
        break;
      }
    wxTreeItemId neu;
    // Three cases: with no folder the film goes to the end; with films F1 and F2 before the folder
    // it goes after F2; with the folder as first child there is no item to insert after, so it
    // goes to the front.
    if (!ordner.IsOk())
      neu = m_pLeftView->insertBaumItem(dvdItem, film->cpTitel, fd, I_FILM, true);
    else if (wxTreeItemId vorher = m_pLeftView->GetPrevSibling(ordner); vorher.IsOk())
      neu = m_pLeftView->insertBaumItem(dvdItem, film->cpTitel, fd, I_FILM, true, vorher);
    else
      neu = m_pLeftView->insertBaumItemVorn(dvdItem, film->cpTitel, fd, I_FILM, true);
    if (neu.IsOk()) {
      spurEinfuegen(neu, fd, dvdItem);
      film->hItem = CLeftView::zuItem(neu);
    } else {
      std::free(fd);
    }
  }
  setAutoStempelTags(ART_FILM, id, stempel.liste);
  m_pLeftView->Expand(dvdItem);
  if (auto* box = element<BoxElement>(m_pLeftView->getBaumElement(boxItem))) {
    box->info.lFilme++;
    datenbank.initBoxElement(box);
  }
  updateAnsicht();  // the selected DVD's or film's form counts the new film
}

void CMainFrame::OnFilmEdit() {
  if (!m_pLeftView) {
    updateAnsicht();
    return;
  }
  wxTreeItemId item;
  BaumElement* d = nullptr;
  int typ = getSelektion(&item, nullptr, &d);
  // Climbs n levels and stops early at an invalid item. A genre lies below its folder and the
  // folder below the film, so it needs 2 steps; an alias lies below a person and needs 3.
  auto hoch = [this](wxTreeItemId i, int n) {
    for (int k = 0; k < n && i.IsOk(); ++k) i = m_pLeftView->GetItemParent(i);
    return i;
  };
  wxTreeItemId filmItem;
  int modus = 6;
  int32_t vorwahl = -1;
  bool merken = true;
  switch (typ) {
    case I_FILM: filmItem = item; break;
    case I_BILDFORMAT:
    case I_GENRE:
    case I_SPRACHE:
    case I_UNTERTITEL:
      filmItem = hoch(item, 2);
      modus = typ;
      vorwahl = 0;
      break;
    case I_PERSON: {
      filmItem = hoch(item, 2);
      modus = I_PERSON;
      // The function is kept in the folder's entry and not read from the person, so a selected
      // person and its selected folder give the editor the same preselection.
      BaumElement* ordner = m_pLeftView->getBaumElement(m_pLeftView->GetItemParent(item));
      vorwahl = ordner ? ordner->lFunktion : 0;
      merken = false;
      break;
    }
    case I_ALIAS: {
      filmItem = hoch(item, 3);
      modus = I_ALIAS;
      auto* p =
          element<PersonenElement>(m_pLeftView->getBaumElement(m_pLeftView->GetItemParent(item)));
      vorwahl = p ? p->lLinkId : 0;
      break;
    }
    case -I_BILDFORMAT:
    case -I_GENRE:
    case -I_SPRACHE:
    case -I_UNTERTITEL:
      filmItem = m_pLeftView->GetItemParent(item);
      // Turns the folder type back into the type of its entries, so the editor gets the same mode
      // for a folder as for an entry in it.
      modus = -typ;
      vorwahl = 0;
      break;
    case -I_PERSON:
      filmItem = m_pLeftView->GetItemParent(item);
      modus = I_PERSON;
      vorwahl = d ? d->lFunktion : 0;
      merken = false;
      break;
    default: break;
  }
  BaumElement* fd = filmItem.IsOk() ? m_pLeftView->getBaumElement(filmItem) : nullptr;
  // The climb counts levels without looking at types, so the item it reached is checked before the
  // cast. Types without a case above leave filmItem invalid; then no editor opens and only the
  // view is refreshed.
  auto* film = getTyp(fd) == I_FILM ? element<FilmElement>(fd) : nullptr;
  if (film) {
    loadFilmObjekte(film, filmItem);
    CDlgEditFilm dlg;
    dlg.setDaten(film, modus, vorwahl, merken, this);
    if (dlg.DoModal() == plat::IDOK) {
      datenbank.updateFilm(*film);
      if (auto* box =
              element<BoxElement>(m_pLeftView->getBaumElement(CLeftView::zuId(fd->hBoxItem)))) {
        datenbank.initBoxElement(box);
        showBox(box);
      }
      // The title may have been changed in the editor, and the tree keeps its own copy of the
      // text.
      m_pLeftView->SetItemText(filmItem, plat::toUi(film->cpTitel));
    }
  }
  updateAnsicht();
}

// --- boxes and DVDs through their editors ----------------------------------------------------

void CMainFrame::OnBoxNew() {
  CApplikation* app = dieApp();
  if (!app || !m_pLeftView) return;
  StempelListe stempel;
  int32_t id = datenbank.insertBox();
  if (id <= 0) return;
  auto* box = new (std::nothrow) BoxElement();
  if (!box) {
    // Without an element the row would remain as a box that nobody filled in.
    datenbank.delBox(id);
    return;
  }
  schreibeLog(LOG_SPEICHER, "[new] pBox = [%s] {CQuillorDlg::OnBoxNew()}", zeigerText(box).c_str());
  box->id = id;
  std::strcpy(box->cpText, "<<<Neue Box>>>");
  CDlgEditBox dlg;
  dlg.setDaten(box, 1, this);
  if (dlg.DoModal() != plat::IDOK) {
    // the cover and extras the editor stored at once go with the row
    entferneNeueBox(datenbank, *app, id);
    schreibeLog(LOG_SPEICHER, "[free] pBox = [%s] {CQuillorDlg::OnBoxNew}",
                zeigerText(box).c_str());
    FreeBoxListe(box);
    return;
  }
  datenbank.updateBox(*box);
  app->addBox(box);
  BaumElement* d = neuerEintrag(I_BOX, box, nullptr, "OnBoxNew");
  wxTreeItemId wurzel = m_pLeftView->GetRootItem();
  wxTreeItemId boxItem;
  if (d) {
    // addBox has put the box in its place in the list, so its predecessor tells where the tree
    // item belongs: after that box's item, or at the front when there is no predecessor or it has
    // no item.
    if (box->pPrev && box->pPrev->hItem)
      boxItem = m_pLeftView->insertBaumItem(wurzel, box->cpText, d, I_BOX, true,
                                            CLeftView::zuId(box->pPrev->hItem));
    else
      boxItem = m_pLeftView->insertBaumItemVorn(wurzel, box->cpText, d, I_BOX, true);
    if (boxItem.IsOk()) {
      spurEinfuegen(boxItem, d, wurzel);
      box->hItem = CLeftView::zuItem(boxItem);
    } else {
      std::free(d);
    }
  }
  setAutoStempelTags(ART_BOX, id, stempel.liste);
  // boxItem may be invalid here when no tree item could be made; neueBoxDvd then still creates the
  // rows and elements.
  if (m_Optionen.flag[OPT_NEUE_BOX_MIT_DVD]) neueBoxDvd(box, boxItem, stempel.liste);
  // Selected last, so that the DVD and the film are already there when the box is shown.
  if (boxItem.IsOk()) m_pLeftView->SelectItem(boxItem);
  updateTitel();
}

// The DVD with one film that a new box gets when the options say so, both
// titled like the box.
void CMainFrame::neueBoxDvd(BoxElement* box, const wxTreeItemId& boxItem, ListenElement* stempel) {
  int32_t dvdId = datenbank.insertDvd();
  if (dvdId <= 0) return;
  auto* dvd = new (std::nothrow) DvdElement();
  if (!dvd) {
    datenbank.delDvdRekursiv(dvdId);
    return;
  }
  schreibeLog(LOG_SPEICHER, "[new] pDvd = [%s] {CQuillorDlg::OnBoxNew()}", zeigerText(dvd).c_str());
  dvd->id = dvdId;
  std::memcpy(dvd->cpText, box->cpText, sizeof dvd->cpText);
  datenbank.updateDvd(*dvd);
  dvd->nNummer = uint16_t(datenbank.getDvdAnzahl(box) + 1);
  datenbank.insertDvdBox(box->id, dvdId, dvd->nNummer);
  datenbank.addDvdFilmElement(dvd, &box->pDvds);
  wxTreeItemId dvdItem;
  if (boxItem.IsOk()) {
    m_pLeftView->SetItemHasChildren(boxItem, true);
    BaumElement* d = neuerEintrag(I_DVD, dvd, CLeftView::zuItem(boxItem), "OnBoxNew");
    dvdItem =
        d ? m_pLeftView->insertBaumItem(boxItem, dvd->cpText, d, I_DVD, true) : wxTreeItemId();
    if (dvdItem.IsOk()) {
      spurEinfuegen(dvdItem, d, boxItem);
      dvd->hItem = CLeftView::zuItem(dvdItem);
    } else {
      std::free(d);
    }
  }
  setAutoStempelTags(ART_DVD, dvdId, stempel);
  // A failure from here on leaves the box with a DVD that has no film. A film row whose element
  // can't be made is removed again.
  int32_t filmId = datenbank.insertFilm();
  auto* film = filmId > 0 ? new (std::nothrow) FilmElement() : nullptr;
  if (filmId > 0 && !film) datenbank.delFilm(filmId);
  if (film) {
    schreibeLog(LOG_SPEICHER, "[new] pFilm = [%s] {CQuillorDlg::OnBoxNew()}",
                zeigerText(film).c_str());
    film->id = filmId;
    std::memcpy(film->cpTitel, box->cpText, sizeof film->cpTitel - 1);
    datenbank.updateFilm(*film);
    film->nNummer = uint16_t(datenbank.getFilmAnzahl(dvd) + 1);
    datenbank.insertDvdFilm(dvdId, filmId, film->nNummer);
    datenbank.addDvdFilmElement(film, &dvd->pFilme);
    datenbank.insertTitel(filmId, TITEL_HAUPT, 1, film->cpTitel);
    if (dvdItem.IsOk()) {
      m_pLeftView->SetItemHasChildren(dvdItem, true);
      BaumElement* d = neuerEintrag(I_FILM, film, CLeftView::zuItem(boxItem), "OnBoxNew");
      wxTreeItemId filmItem =
          d ? m_pLeftView->insertBaumItem(dvdItem, film->cpTitel, d, I_FILM, true) : wxTreeItemId();
      if (filmItem.IsOk()) {
        spurEinfuegen(filmItem, d, dvdItem);
        film->hItem = CLeftView::zuItem(filmItem);
      } else {
        std::free(d);
      }
    }
    setAutoStempelTags(ART_FILM, filmId, stempel);
    if (dvdItem.IsOk()) m_pLeftView->Expand(dvdItem);
    box->info.lFilme++;
  }
  if (boxItem.IsOk()) m_pLeftView->Expand(boxItem);
  // The counts are raised by hand: the DVD counts even when its film failed, while lFilme rises
  // only with a film that was made.
  box->info.lDvds++;
}

void CMainFrame::OnDvdNew() {
  CApplikation* app = dieApp();
  if (!app || !m_pLeftView) return;
  StempelListe stempel;
  wxTreeItemId item;
  BaumElement* d = nullptr;
  int typ = getSelektion(&item, nullptr, &d);
  if (!d) return;
  // Entries of boxes are made without a box item, so for a selected box the item itself is taken;
  // any other entry names its box in hBoxItem.
  wxTreeItemId boxItem = typ == I_BOX ? item : CLeftView::zuId(d->hBoxItem);
  auto* box = element<BoxElement>(m_pLeftView->getBaumElement(boxItem));
  if (!box || !boxItem.IsOk()) return;
  // Loaded before the new DVD is linked, so that the load can't bring it in a second time besides
  // addDvdFilmElement.
  loadBoxObjekte(box, boxItem);
  m_pLeftView->Expand(boxItem);
  int32_t id = datenbank.insertDvd();
  if (id <= 0) return;
  auto* dvd = new (std::nothrow) DvdElement();
  if (!dvd) {
    datenbank.delDvd(id);
    return;
  }
  schreibeLog(LOG_SPEICHER, "[new] pDvd = [%s] {CQuillorDlg::OnDvdNew()}", zeigerText(dvd).c_str());
  dvd->id = id;
  dvd->nNummer = 1;
  std::strcpy(dvd->cpText, "<<<Neue Dvd>>>");
  CDlgEditDvd dlg;
  dlg.setDaten(dvd, 3, this);
  if (dlg.DoModal() != plat::IDOK) {
    // Removes the row with what the editor stored under its id. The element was not yet in the
    // box's list and is freed on its own below.
    entferneNeueDvd(datenbank, id);
    schreibeLog(LOG_SPEICHER, "[free] pDvd = [%s] {CQuillorDlg::OnDvdNew}",
                zeigerText(dvd).c_str());
    FreeDvdListe(dvd);
    return;
  }
  datenbank.updateDvd(*dvd);
  dvd->nNummer = uint16_t(datenbank.getDvdAnzahl(box) + 1);
  datenbank.insertDvdBox(box->id, id, dvd->nNummer);
  datenbank.addDvdFilmElement(dvd, &box->pDvds);
  m_pLeftView->SetItemHasChildren(boxItem, true);
  BaumElement* nd = neuerEintrag(I_DVD, dvd, CLeftView::zuItem(boxItem), "OnDvdNew");
  wxTreeItemId neu =
      nd ? m_pLeftView->insertBaumItem(boxItem, dvd->cpText, nd, I_DVD, true) : wxTreeItemId();
  if (neu.IsOk()) {
    spurEinfuegen(neu, nd, boxItem);
    dvd->hItem = CLeftView::zuItem(neu);
  } else {
    std::free(nd);
  }
  setAutoStempelTags(ART_DVD, id, stempel.liste);
  m_pLeftView->Expand(boxItem);
  box->info.lDvds++;
  datenbank.initBoxElement(box);
  updateAnsicht();  // the selected box's form counts the new DVD
}
