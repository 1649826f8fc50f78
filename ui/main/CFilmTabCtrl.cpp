/*
 * Holds the seven film pages and links the chosen tab with the tree. createPages must run first;
 * setFilm then passes a film to every page. A tab click goes through OnSelchange to the frame,
 * which is asked for the matching folder, while selectTab changes the page from outside without
 * that step. m_nSichtbar remembers the page shown last, so that both ways can tell a real change.
 */
#include "ui/main/CFilmTabCtrl.h"

#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/main/CDlgTabSeiten.h"
#include "ui/main/CMainFrame.h"

namespace {
// The index is the page number and must agree with ORDNER and with the order in createPages: page
// 2 is "Sprachen", a CDlgTabSprachen, and selects -I_SPRACHE.
const char* const TAB_TEXTE[7] = {"Bildformate", "Genre",  "Sprachen", "Untertitel",
                                  "Personen",    "Inhalt", "Kommentar"};
const int ORDNER[7] = {-I_BILDFORMAT, -I_GENRE,  -I_SPRACHE,  -I_UNTERTITEL,
                       -I_PERSON,     -I_INHALT, -I_KOMMENTAR};
}  // namespace

CFilmTabCtrl::CFilmTabCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxNotebook(parent, id, pos, size) {
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    // Notebook events travel up through parent windows, so one from a nested notebook would arrive
    // here too.
    if (e.GetEventObject() == this) OnSelchange();
  });
}

// The notebook destroys its pages with itself.
CFilmTabCtrl::~CFilmTabCtrl() = default;

int CFilmTabCtrl::ordnerTyp(int seite) { return (seite >= 0 && seite < 7) ? ORDNER[seite] : 0; }

void CFilmTabCtrl::createPages(CMainFrame* frame) {
  // A second call would add the pages again.
  if (m_bErzeugt) return;
  m_bErzeugt = true;
  m_nSichtbar = 0;
  m_pFrame = frame;
  m_pSeiten[0] = new CDlgTabBildformat();
  m_pSeiten[1] = new CDlgTabGenre();
  m_pSeiten[2] = new CDlgTabSprachen();
  m_pSeiten[3] = new CDlgTabUntertitel();
  m_pSeiten[4] = new CDlgTabPersonen();
  m_pSeiten[5] = new CDlgTabInhalt();
  m_pSeiten[6] = new CDlgTabKommentar();
  for (int i = 0; i < m_nAnzahl; ++i) {
    m_pSeiten[i]->setFrame(frame);
    m_pSeiten[i]->Create(this);
    m_pSeiten[i]->SetFont(GetFont());
    AddPage(m_pSeiten[i], plat::toUi(TAB_TEXTE[i]), i == 0);
  }
  layoutPages();
  // Runs after the Create loop because the list pages insert their columns into the control made
  // there.
  for (int i = 0; i < m_nAnzahl; ++i) m_pSeiten[i]->OnInitDialog();
}

void CFilmTabCtrl::layoutPages() {
  // the notebook places its pages itself; only the first one is shown
  ChangeSelection(0);
}

void CFilmTabCtrl::setFilm(FilmElement* film) {
  // Hidden pages are filled as well, so a tab click has nothing to load.
  for (int i = 0; i < m_nAnzahl; ++i)
    if (m_pSeiten[i]) m_pSeiten[i]->setFilm(film);
}

void CFilmTabCtrl::selectTab(int index) {
  if (index < 0 || index >= m_nAnzahl || index >= int(GetPageCount())) return;
  // ChangeSelection sends no page event, so OnSelchange does not run and no folder selection goes
  // back to the frame.
  ChangeSelection(size_t(index));
  showPage();
}

void CFilmTabCtrl::showPage() {
  int s = GetSelection();
  // When the page is already the visible one, the focus stays where it is.
  if (s == wxNOT_FOUND || s == m_nSichtbar) return;
  m_nSichtbar = s;
  if (m_pSeiten[s]) m_pSeiten[s]->SetFocus();
}

void CFilmTabCtrl::OnSelchange() {
  int s = GetSelection();
  if (s != m_nSichtbar) showPage();
  // showPage has updated m_nSichtbar by now, so this is the folder of the new page.
  if (m_pFrame) m_pFrame->waehleFilmOrdner(ordnerTyp(m_nSichtbar));
}
