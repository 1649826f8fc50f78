/*
 * Turns a chain of search hits into rows and leads each command from a row back to its hit.
 * setDaten has to run before the dialog opens, because OnInitDialog fills the list from the stored
 * chain. fuelle copies the hit pointers into m_Treffer and gives each row a key from that order,
 * so getTreffer finds the hit wherever sorting has put the row. Print and clipboard work on the
 * row texts alone, while selection, watch lists, XML and tags go through getTreffer. The hits are
 * not freed here, so they must outlive the dialog.
 */
#include "ui/organise/CDlgTreffer.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/treebase.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/TrefferElement.h"
#include "platform/Paths.h"
#include "platform/wx/Popup.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgSuche.h"
#include "ui/organise/CDlgVormerkNamen.h"
#include "ui/organise/ErgebnisMenue.h"

namespace {
constexpr int IDC_LISTE = 1020;

// getBox hands over an element that is released here, so the title is copied into t first. Ids of
// 0 or less give an empty title without a database query.
std::string boxTitel(int32_t boxId) {
  if (boxId <= 0) return "";
  BoxElement* box = datenbank.getBox(boxId);
  std::string t = box ? box->cpText : "";
  FreeBoxListe(box);
  return t;
}

// The title of the hit's object and of the box that holds it.
std::string trefferTitel(const TrefferElement& t) {
  switch (t.lObjekt) {
    case SK_BOX: return t.pBox ? t.pBox->cpText : "";
    case SK_DVD: return t.pDvd ? t.pDvd->cpText : "";
    case SK_FILM: return t.pFilm ? t.pFilm->cpTitel : "";
    default: return "";
  }
}

// A film knows its box only through its disc: film 7 on disc 3 in box 2 resolves 7 to 3, 3 to 2,
// then the title of box 2. A box hit returns its own title, so its first two columns are equal.
std::string trefferBox(const TrefferElement& t) {
  switch (t.lObjekt) {
    case SK_BOX: return t.pBox ? t.pBox->cpText : "";
    case SK_DVD: return boxTitel(datenbank.getBoxIdVonDvd(t.lDvdId));
    case SK_FILM: {
      int32_t dvd = datenbank.getDvdIdVonFilm(t.lFilmId);
      return dvd > 0 ? boxTitel(datenbank.getBoxIdVonDvd(dvd)) : "";
    }
    default: return "";
  }
}

wxTreeItemId baumItem(BaumItem h) { return wxTreeItemId(h); }

// Picks the id field that belongs to the hit's kind. Together with lObjekt it names the object in
// watch lists and tag calls; an unknown kind gives 0.
int32_t objektId(const TrefferElement& t) {
  switch (t.lObjekt) {
    case SK_BOX: return t.lBoxId;
    case SK_DVD: return t.lDvdId;
    case SK_FILM: return t.lFilmId;
    default: return 0;
  }
}
}  // namespace

CDlgTreffer::CDlgTreffer(wxWindow* parent)
    : CDlgMenueBasis(parent, "Objekte", "treffer", RAHMEN_GROESSE) {
  setVorlage(300, 200);
  setMindestGroesse(305, 290);
}

// Only stores the pointers. Search dialog and frame may be null, and the methods test for that
// where they use them.
void CDlgTreffer::setDaten(CMainFrame* frame, CDlgSuche* suche, TrefferElement* treffer) {
  setFrame(frame);
  m_pSuche = suche;
  m_pTreffer = treffer;
}

// Handlers are bound under ids passed through wxIdVon, the same mapping the context menu uses; a
// raw id here would not match.
void CDlgTreffer::createControls() {
  ergebnismenue::erzeuge(*this);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnDruck(); }, wxIdVon(ergebnismenue::ID_DRUCK));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnZwischenablage(); },
      wxIdVon(ergebnismenue::ID_ZWISCHENABLAGE));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnXml(); }, wxIdVon(ergebnismenue::ID_XML));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnVormerken(); }, wxIdVon(ergebnismenue::ID_VORMERKEN));
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(0, 0), duSize(300, 180), wxBORDER_SUNKEN);
  m_pListe->setSortierbar(true);
  m_pListe->setStrgA(true);
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnDoppelklick(); });
  m_pListe->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { OnKontextMenue(); });
  wxButton* ok = button(plat::IDOK, "OK", 125, 183, 50, 14);
  ok->SetDefault();
  m_pOk = ok;
}

bool CDlgTreffer::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  // Three equal columns: a client width of 900 gives 300 each. They have to exist before fuelle
  // inserts rows with three texts.
  int breite = m_pListe->GetClientSize().GetWidth() / 3;
  for (const char* s : {"Treffer", "Box", "Grund"})
    m_pListe->InsertColumn(m_pListe->GetColumnCount(), s, breite);
  fuelle();
  setCaption(formatiereTitel(m_pTreffer, datenbank.zaehleTrefferListe(m_pTreffer)));
  CMainFrame* f = getFrame();
  // Selecting all rows needs the filled list, so this follows fuelle. Without a frame the option
  // counts as off.
  if (f && f->getOptionen2()->flag[OPT2_TREFFER_MARKIEREN]) m_pListe->waehleAlle();
  setInitialisiert();
  return true;
}

// The kind of the first hit alone names the whole list: a film first with 12 hits gives "Filme: 12
// Treffer".
std::string CDlgTreffer::formatiereTitel(const TrefferElement* erster, int anzahl) {
  switch (erster ? erster->lObjekt : 0) {
    case SK_BOX: return formatiere("Boxen: %d Treffer", anzahl);
    case SK_DVD: return formatiere("Dvds: %d Treffer", anzahl);
    case SK_FILM: return formatiere("Filme: %d Treffer", anzahl);
    default: return "Objekte";
  }
}

void CDlgTreffer::fuelle() {
  m_Treffer.clear();
  // The array is rebuilt before any row is added, since the row keys are places in it.
  for (TrefferElement* t = m_pTreffer; t; t = t->pNext) m_Treffer.push_back(t);
  if (m_pSuche) m_pSuche->ProgressInit(1, static_cast<int>(m_Treffer.size()), 1);
  m_pListe->loescheAlle();
  for (size_t i = 0; i < m_Treffer.size(); ++i) {
    const TrefferElement& t = *m_Treffer[i];
    // Keys start at 1 because getTreffer reads 0 and below as no hit. The sorted insert may put
    // the row anywhere, but its key still leads to m_Treffer[i].
    m_pListe->fuegeSortiert(static_cast<int32_t>(i + 1),
                            {trefferTitel(t), trefferBox(t), t.pGrund ? t.pGrund : ""});
    if (m_pSuche) m_pSuche->ProgressStep();
  }
  if (m_pSuche) m_pSuche->ProgressReset();
}

TrefferElement* CDlgTreffer::getTreffer(int zeile) const {
  int32_t key = m_pListe->getKey(zeile);
  // With 5 hits, key 5 gives index 4, while 0 and 6 give null. The sign is tested first, so a
  // negative key never reaches the unsigned comparison.
  if (key <= 0 || static_cast<size_t>(key) > m_Treffer.size()) return nullptr;
  return m_Treffer[static_cast<size_t>(key) - 1];
}

// Keeps 29 pixels below the list for the button. In a client area of 600 by 400 an 80 by 23 button
// lands at x 259, y 374, just under the list's end at 371.
void CDlgTreffer::layout(const wxSize& c) {
  m_pListe->SetSize(0, 0, c.x, c.y - 29);
  wxSize b = m_pOk->GetSize();
  m_pOk->Move(c.x / 2 - b.x / 2 - 1, c.y - 3 - b.y);
}

void CDlgTreffer::OnDoppelklick() {
  TrefferElement* t = getTreffer(m_pListe->getSelectionMark());
  if (!t) return;
  // Stored before the search dialog is called, so getAuswahl already returns this hit during that
  // call. The dialog itself stays open.
  m_pAuswahl = t;
  if (m_pSuche) m_pSuche->waehleTreffer(t);
}

// Used for the printed and copied text only; XML and watch lists take the bare selection and do
// nothing when it is empty.
std::vector<int> CDlgTreffer::zeilen() const {
  std::vector<int> v = m_pListe->getAuswahl();
  if (v.empty())
    for (int i = 0; i < m_pListe->GetItemCount(); ++i) v.push_back(i);
  return v;
}

std::string CDlgTreffer::getText(const std::string& trenner) const {
  std::string text;
  for (int z : zeilen())
    text += m_pListe->getText(z, 0) + trenner + m_pListe->getText(z, 1) + trenner +
            m_pListe->getText(z, 2) + "\r\n";
  return text;
}

void CDlgTreffer::OnDruck() {
  std::string text = getText(" <=> ");
  if (CApplikation* app = dieApp()) app->druckeText(text.c_str(), text.size());
}

void CDlgTreffer::OnZwischenablage() {
  if (CApplikation* app = dieApp()) app->TextKopieren(window(), getText("\t"), false);
}

// Collects the XML of the selected hits in an info dialog and shows it at the end. Each hit is
// followed from its box downwards, loading one level before searching it; a hit whose box, disc or
// film is not found is skipped.
void CDlgTreffer::OnXml() {
  CMainFrame* f = getFrame();
  CApplikation* app = dieApp();
  CDlgInfos dlg;
  wxBusyCursor warten;
  dlg.setDaten(f, "XML-Ausgabe", "");
  dlg.setExtension("xml");
  std::vector<int> auswahl = m_pListe->getAuswahl();
  if (auswahl.empty() || !f || !app) return;
  f->XmlKopf(&dlg);
  app->stoppuhr(true);
  for (int z : auswahl) {
    const TrefferElement* t = getTreffer(z);
    if (!t) continue;
    // Reduces each kind to a box id, because the search through the loaded elements starts at the
    // box. Other kinds give -1 and drop out below.
    int32_t boxId = t->lObjekt == SK_BOX   ? t->lBoxId
                    : t->lObjekt == SK_DVD ? datenbank.getBoxIdVonDvd(t->lDvdId)
                    : t->lObjekt == SK_FILM
                        ? datenbank.getBoxIdVonDvd(datenbank.getDvdIdVonFilm(t->lFilmId))
                        : -1;
    BoxElement* box = boxId > 0 ? app->findeBox(boxId) : nullptr;
    if (!box) continue;
    if (t->lObjekt == SK_BOX) {
      // A box hit is written with everything under it, so all levels are loaded at once.
      f->ladeAlleBoxObjekte(box, baumItem(box->hItem));
      f->XmlBox(box, &dlg, false);
      continue;
    }
    // The box's discs are loaded before box->pDvds is walked; otherwise a disc not yet loaded
    // would not be found.
    f->loadBoxObjekte(box, baumItem(box->hItem));
    int32_t dvdId = t->lObjekt == SK_DVD ? t->lDvdId : datenbank.getDvdIdVonFilm(t->lFilmId);
    DvdElement* dvd = box->pDvds;
    while (dvd && dvd->id != dvdId) dvd = dvd->pNext;
    if (!dvd) continue;
    if (t->lObjekt == SK_DVD) {
      f->ladeAlleDvdObjekte(dvd, baumItem(dvd->hItem));
      f->XmlDvd(dvd, &dlg, false);
      continue;
    }
    f->loadDvdObjekte(dvd, baumItem(dvd->hItem));
    FilmElement* film = dvd->pFilme;
    while (film && film->id != t->lFilmId) film = film->pNext;
    if (!film) continue;
    // The film's own data is loaded last, just before it is written.
    f->loadFilmObjekte(film, baumItem(film->hItem));
    f->XmlFilm(film, &dlg, false);
  }
  f->XmlEnde(&dlg);
  uint32_t ms = app->stoppuhr(false);
  dlg.setTitel(formatiere("XML-Ausgabe [%s]", CApplikation::msZuZeit(ms).c_str()));
  dlg.DoModal();
}

// Stores one entry for each pair of selected hit and chosen name: 2 hits and 3 names give up to 6
// entries. The name list is freed after a cancel too.
void CDlgTreffer::OnVormerken() {
  CDlgVormerkNamen dlg;
  dlg.setDaten(getFrame(), datenbank.getVormerkNamenListe(), false);
  dlg.setAuswahlModus(true);
  int r = dlg.DoModal();
  // the names dialog may have replaced elements: only its list is valid
  ListenElement* namen = dlg.getListen();
  if (r == plat::IDOK) {
    wxBusyCursor warten;
    for (int z : m_pListe->getAuswahl()) {
      TrefferElement* t = getTreffer(z);
      if (!t) continue;
      m_pAuswahl = t;
      for (ListenElement* p = namen; p; p = p->pNext) {
        if (p->nStatus != 1 || !p->pObjekt) continue;
        // The same record serves first as the search pattern and then as the new entry. A pair
        // that already exists is not stored again.
        Datensatz15 e;
        e.Vormerk_Id = p->pObjekt->id;
        e.Objekt_Typ = t->lObjekt;
        e.Objekt_Id = objektId(*t);
        ListenElement* schon = datenbank.getVormerkEintraege(e);
        if (!schon) datenbank.speichereVormerkEintrag(e);
        datenbank.FreeVormerkListe(schon);
      }
    }
  }
  datenbank.FreeVormerkNamenListe(namen);
}

void CDlgTreffer::OnKontextMenue() {
  if (m_pListe->getAuswahl().size() != 1) return;
  TrefferElement* t = getTreffer(m_pListe->getSelectionMark());
  CMainFrame* f = getFrame();
  CApplikation* app = dieApp();
  if (!t || !f || !app) return;
  wxMenu menue;
  menue.AppendCheckItem(wxIdVon(ID_TAGS), plat::toUi("Tags"));
  menue.Append(wxIdVon(ID_STEMPELTAGS), plat::toUi("&Stempeltags..."));
  // The check mark shows whether a tag file exists for this object.
  menue.Check(wxIdVon(ID_TAGS), plat::isFile(app->getTagDatei(t->lObjekt, objektId(*t))));
  int wahl = plat::popupMenu(m_pListe, menue);
  if (wahl != wxIdVon(ID_TAGS) && wahl != wxIdVon(ID_STEMPELTAGS)) return;
  // The tag calls below receive the kind but no id, so the object must be selected in the main
  // tree first.
  f->selectObjekt(t->lObjekt, objektId(*t));
  if (wahl == wxIdVon(ID_TAGS)) {
    static const int BAUMTYP[] = {0, 1, 3, 6};
    // The range test keeps the index inside the four-element table; kind 3, for instance, gives
    // tree type 6.
    if (t->lObjekt >= SK_BOX && t->lObjekt <= SK_FILM) f->OnTags(BAUMTYP[t->lObjekt], t->lObjekt);
  } else {
    f->OnStempelTags(t->lObjekt);
  }
}
