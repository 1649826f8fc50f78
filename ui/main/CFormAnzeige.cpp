// Filling the forms from the element lists.
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "ui/main/CFilmTabCtrl.h"
#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"

namespace {
// The box statistics, recomputed when stale; then the age index of the box.
const BoxInfo* statistik(CMainFrame* f, BoxElement* box) {
  // Without a box the age index goes back to 0, and the null result makes showBoxInfo show zeros.
  if (!box) {
    if (f) f->setFskIndex(0);
    return nullptr;
  }
  // The counts are cached in the box element. Whoever changes the box's contents has to set
  // bVeraltet, or the old numbers stay on show.
  if (box->info.bVeraltet) {
    box->info.bVeraltet = 0;
    datenbank.getBoxInfo(box->id, &box->info);
  }
  // Set on every call, even with cached counts: zeigeStatistik takes its icon from the frame,
  // which may still hold the index of another box or film.
  if (f) f->setFskIndex(box->info.nMaxFsk);
  return &box->info;
}

// Fills a form's extras list from a fresh database list. The rows are cleared first, so without an
// application the list ends up empty.
void fuelleExtras(wxListCtrl* l, int32_t id, int typ) {
  l->DeleteAllItems();
  CApplikation* app = dieApp();
  if (!app) return;
  ObjektElement* liste = app->getObjektListe(id, typ);
  long zeile = 0;
  for (ObjektElement* e = datenbank.firstObjektElement(liste); e; e = e->pNext) {
    if (!e->pObjekt1) continue;
    long i = l->InsertItem(zeile++, plat::toUi(e->pObjekt1->cpText));
    // The object's id goes into the row because the elements are freed below and cannot be reached
    // from the list later.
    if (i >= 0) l->SetItemData(i, e->pObjekt1->id);
  }
  // This list belongs to the call and is freed here, unlike the film pages' lists, which stay on
  // the film.
  FreeObjektListe(liste);
}

// The cover of a DVD or film: its cover link, else the box cover; a link to
// a missing file falls back to the box cover.
bool ladeObjektCover(CPicture& bild, int art, int32_t id, BoxElement* box) {
  CApplikation* app = dieApp();
  if (!app) return false;
  std::string boxCover;
  if (box) app->getCoverDatei(box->id, boxCover);
  std::string pfad;
  // Two checks lead to the box cover: no link or an empty one here, and a link to a missing file
  // in the next line. If the box has no cover either, the path is empty, the old picture is freed
  // and false makes the caller show the placeholder.
  if (!app->leseOcl(art, id, pfad) || pfad.empty()) pfad = boxCover;
  if (!plat::isFile(pfad)) pfad = boxCover;
  if (pfad.empty()) {
    bild.freePicture();
    return false;
  }
  return bild.loadFile(pfad);
}
}  // namespace

void CFormBasis::showBoxInfo(const BoxInfo* info) {
  if (info)
    zeigeStatistik(info->lDvds, info->lFilme, info->lMitInhalt, info->lMitKommentar);
  else
    zeigeStatistik(0, 0, 0, 0);
}

// --- box ------------------------------------------------------------------------

void CFormViewBox::showExtras(int32_t boxId) { fuelleExtras(m_pExtras, boxId, 19); }

void CFormViewBox::showBox(BoxElement* box) {
  // Cleared first because the search below writes the field only on a match; a packaging id that
  // is not in the list leaves it empty.
  SetDlgItemText(IDC_VERPACKUNG, "");
  setListenStil(m_pExtras);
  // Stays 0 unless a cover really loads, and coverFertig then puts the placeholder in.
  m_bCover = 0;
  if (box) {
    showExtras(box->id);
    SetDlgItemText(IDC_TITEL, box->cpText);
    SetDlgItemText(IDC_EAN, box->cpEAN);
    // the packaging text from the cached catalogue list
    for (ListenElement* v = Tabelle::firstElement(datenbank.getUrVerpackungListe()); v;
         v = v->pNext) {
      auto* z = static_cast<Datensatz1*>(v->pObjekt);
      if (z && z->id == box->Verpackungs_Id) {
        SetDlgItemText(IDC_VERPACKUNG, z->cpText);
        break;
      }
    }
    // statistik runs as the argument, so the frame has the box's age index before showBoxInfo
    // reads the icon.
    showBoxInfo(statistik(m_pFrame, box));
    std::string pfad;
    if (dieApp() && dieApp()->getCoverDatei(box->id, pfad)) m_bCover = m_Cover.loadFile(pfad);
  } else {
    showBoxInfo(statistik(m_pFrame, nullptr));
    SetDlgItemText(IDC_TITEL, "");
    SetDlgItemText(IDC_EAN, "");
    m_pExtras->DeleteAllItems();
  }
  // Reached with and without a box, so the picture of the previous box never stays on show.
  coverFertig();
}

// --- DVD ----------------------------------------------------------------------------

void CFormViewDvd::showExtras(int32_t dvdId) { fuelleExtras(m_pExtras, dvdId, 4); }

void CFormViewDvd::ladeCover() {
  m_bCover = m_pDvd ? ladeObjektCover(m_Cover, 2, m_pDvd->id, m_pBox) : 0;
  coverFertig();
}

void CFormViewDvd::showDvd(DvdElement* dvd, BoxElement* box) {
  for (int id :
       {IDC_BEZEICHNUNG, IDC_FORMAT, IDC_JAHR, IDC_SERIENNUMMER, IDC_BYTES_LOW, IDC_BYTES_HIGH})
    SetDlgItemText(id, "");
  // Both pointers are kept after the call, for ladeCover and OnCover, so the elements must stay
  // valid until the next showDvd. They are set before the null check so that a call without a DVD
  // forgets the old one.
  m_pDvd = dvd;
  m_pBox = box;
  setListenStil(m_pExtras);
  // The counts belong to the box and are shown even when no DVD is given.
  showBoxInfo(statistik(m_pFrame, box));
  if (!dvd) return;
  showExtras(dvd->id);
  SetDlgItemText(IDC_BEZEICHNUNG, dvd->cpText);
  SetDlgItemText(IDC_JAHR, formatiere("%u", unsigned(dvd->Jahr)));
  SetDlgItemText(IDC_BYTES_LOW, formatiere("%u", unsigned(dvd->BytesLow)));
  SetDlgItemText(IDC_BYTES_HIGH, formatiere("%u", unsigned(dvd->BytesHigh)));
  SetDlgItemText(IDC_SERIENNUMMER, formatiere("%u", unsigned(dvd->SN)));
  showRegionCode(dvd->RC);
  SetDlgItemText(IDC_FORMAT, datenbank.getFormatName(dvd->Formate_Id));
  ladeCover();
}

void CFormViewDvd::OnCover(bool strg) {
  // Only a click with Ctrl held, on a DVD inside a box, opens the cover link. The cover is loaded
  // again afterwards because the link may have changed.
  if (!strg || !m_pDvd || !m_pBox) return;
  if (m_pFrame) m_pFrame->zeigeCoverLink(2, m_pDvd->id);
  ladeCover();
}

// --- film -----------------------------------------------------------------------------

void CFormViewFilm::showTitel(int32_t filmId) {
  m_pTitel->DeleteAllItems();
  long zeile = 0;
  // The types below TITEL_ALTERNATIV give one row each at most, the first title found, even an
  // empty one; alternative titles give a row each unless empty. A main title, an original title
  // and two alternatives, one of them empty, make three rows.
  for (int typ = TITEL_HAUPT; typ <= TITEL_ALTERNATIV; ++typ) {
    TitelElement* liste = datenbank.getFilmTitel(filmId, typ);
    for (TitelElement* t = datenbank.firstTitelElement(liste); t; t = t->pNext) {
      if (typ == TITEL_ALTERNATIV && t->cpTitel[0] == 0) continue;
      m_pTitel->InsertItem(zeile++, plat::toUi(t->cpTitel));
      if (typ < TITEL_ALTERNATIV) break;  // only the first main and original title
    }
    // The break above leaves only the inner loop, so the list is freed in that case too.
    FreeTitelListe(liste);
  }
}

void CFormViewFilm::enableTextButtons(int32_t filmId) {
  CApplikation* app = dieApp();
  // A button is usable only when the film has such a text; without an application both are
  // disabled.
  if (wxWindow* w = FindWindow(IDC_INHALT)) w->Enable(app && app->existiertInhalt(filmId));
  if (wxWindow* w = FindWindow(IDC_KOMMENTAR)) w->Enable(app && app->existiertKommentar(filmId));
}

void CFormViewFilm::ladeCover() {
  m_bCover = m_pFilm ? ladeObjektCover(m_Cover, 3, m_pFilm->id, m_pBox) : 0;
  coverFertig();
}

void CFormViewFilm::showFilm(FilmElement* film, DvdElement* dvd, BoxElement* box) {
  for (int id : {IDC_DAUER, IDC_JAHR, IDC_FSK}) SetDlgItemText(id, "");
  m_pFilm = film;
  m_pDvd = dvd;
  m_pBox = box;
  setListenStil(m_pTitel);
  // Must come before the film's own rating is set below, since both go through the frame's single
  // age index. With 4 for the box and 2 for the film, the statistics block takes the icon for 4,
  // then the index becomes 2 and the film's icon follows it.
  showBoxInfo(statistik(m_pFrame, box));
  if (!film) return;
  m_pTabs->setFilm(film);
  SetDlgItemText(IDC_DAUER, formatiere("%u", unsigned(film->Laenge)));
  SetDlgItemText(IDC_JAHR, formatiere("%u", unsigned(film->Jahr)));
  SetDlgItemText(IDC_FSK, fskText(film->FSK));
  showTitel(film->id);
  enableTextButtons(film->id);
  if (m_pFrame) {
    m_pFrame->setFskIndex(film->FSK);
    m_nFilmFskIcon = m_pFrame->getFskIcon();
  }
  m_pFilmFsk->SetBitmap(plat::resourceBitmap("ICON", m_nFilmFskIcon));
  ladeCover();
}

void CFormViewFilm::OnCover(bool strg) {
  if (!strg || !m_pFilm || !m_pBox) return;
  if (m_pFrame) m_pFrame->zeigeCoverLink(3, m_pFilm->id);
  ladeCover();
}

// Shows the content (0) or comment text of the film that the tree selection belongs to. It starts
// from the selected item, not from m_pFilm, and climbs to the film item above it.
void CFormViewFilm::showText(int art) {
  if (!m_pFrame) return;
  CLeftView* v = m_pFrame->getLeftView();
  wxTreeItemId i = v ? v->GetSelection() : wxTreeItemId();
  BaumElement* d = i.IsOk() ? v->getBaumElement(i) : nullptr;
  if (!d) return;
  int schritte;
  // The number of parents up to the film item: a folder (negative type) lies directly below the
  // film, an entry one level deeper, an alias below its person. For a selected genre that is
  // genre, genre folder, film: two steps. Other types have no film to show.
  switch (d->nTyp) {
    case I_FILM: schritte = 0; break;
    case I_GENRE:
    case I_BILDFORMAT:
    case I_SPRACHE:
    case I_UNTERTITEL:
    case I_PERSON: schritte = 2; break;
    case -I_GENRE:
    case -I_BILDFORMAT:
    case -I_SPRACHE:
    case -I_UNTERTITEL:
    case -I_PERSON: schritte = 1; break;
    case I_ALIAS: schritte = 3; break;
    default: return;
  }
  for (int k = 0; k < schritte && i.IsOk(); ++k) i = v->GetItemParent(i);
  BaumElement* fd = i.IsOk() ? v->getBaumElement(i) : nullptr;
  // The type is checked before the cast, because pElement is a film only on an I_FILM item.
  auto* film = fd && fd->nTyp == I_FILM ? static_cast<FilmElement*>(fd->pElement) : nullptr;
  CApplikation* app = dieApp();
  if (!film || !app) return;
  const std::string ordner = art == 0 ? app->getInhaltPfad() : app->getKommentarPfad();
  const char* titel = art == 0 ? "Film-Inhalt" : "Film-Kommentar";
  std::string text;
  plat::ReadOutcome r = app->leseText(ordner, film->id, text);
  // A refused file gives a warning and no text window; any other outcome opens the window with
  // whatever text was read.
  if (plat::refused(r)) {
    plat::messageBox(plat::refusalMessage(app->getTextDatei(ordner, film->id), r), titel,
                     plat::MB_OK | plat::MB_ICONWARNING, m_pFrame);
    return;
  }
  m_pFrame->zeigeText(titel, text);
}
