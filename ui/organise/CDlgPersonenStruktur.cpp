/*
 * Builds a tree in which films and persons alternate: even depths are films, odd depths are
 * persons holding the chosen function in the film above. baueEbene adds two levels below a film,
 * its persons and their other films, and a double click on a film without children repeats this
 * there. A right click stores a film in m_nFilmId for the menu commands. To start again from
 * another film the dialog ends with ERGEBNIS_NEU, and zeigeSchleife opens a new one.
 */
#include "ui/organise/CDlgPersonenStruktur.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"

namespace {

class StrukturDaten : public wxTreeItemData {
 public:
  explicit StrukturDaten(int32_t i) : id(i) {}
  // A film id at even depth, a person id at odd depth; the item itself does not tell which.
  int32_t id;
};

// gelesen separates a film without a main title record from one whose title is empty; both return
// an empty text.
std::string hauptTitel(int32_t film, bool& gelesen) {
  TitelElement* t = datenbank.getFilmTitel(film, TITEL_HAUPT);
  gelesen = t != nullptr;
  std::string text = t ? t->cpTitel : "";
  FreeTitelListe(t);
  return text;
}

}  // namespace

CDlgPersonenStruktur::CDlgPersonenStruktur()
    : CDlgBasis(nullptr, "Personen-Struktur", "baum", RAHMEN_GROESSE) {
  setVorlage(200, 180);
  setMindestGroesse(305, 290);
}

CDlgPersonenStruktur::~CDlgPersonenStruktur() {
  // Detached first, because the tree does not own the image list deleted below.
  if (m_pBaum) m_pBaum->SetImageList(nullptr);
  delete m_pBilder;
}

void CDlgPersonenStruktur::setDaten(CMainFrame* frame, int32_t filmId, int32_t funktion) {
  setFrame(frame);
  m_nFilmId = filmId;
  m_nFunktion = funktion;
}

// The function stays the same from round to round and only the film changes; any result other than
// ERGEBNIS_NEU leaves the loop.
void CDlgPersonenStruktur::zeigeSchleife(CMainFrame* frame, int32_t filmId, int32_t funktion) {
  for (;;) {
    CDlgPersonenStruktur dlg;
    dlg.setDaten(frame, filmId, funktion);
    if (dlg.DoModal() != ERGEBNIS_NEU) return;
    filmId = dlg.getFilmId();
  }
}

void CDlgPersonenStruktur::createControls() {
  m_pBaum =
      new wxTreeCtrl(client(), ID_BAUM, wxPoint(0, 0), wxSize(300, 250),
                     wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE);
  button(plat::IDOK, "&OK", wxPoint(0, 0), wxSize(75, 25))->SetDefault();
  m_pBaum->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& e) { OnDoppelklick(e.GetItem()); });
  m_pBaum->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK,
                [this](wxTreeEvent& e) { OnRechtsklick(e.GetItem()); });
  window()->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnFilmSelektieren(); }, ID_SELEKTIEREN);
  window()->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnStruktur(); }, ID_STRUKTUR);
  // Escape ends the dialog with IDOK, before the dialog's own handling
  window()->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      EndDialog(plat::IDOK);
    else
      e.Skip();
  });
}

bool CDlgPersonenStruktur::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  m_pBilder = new wxImageList(16, 16, true, 8);
  schreibeLog(LOG_SPEICHER, "[new] pImg = [%s] {CDlgPersonenStruktur::OnInitDialog}",
              zeigerText(m_pBilder).c_str());
  wxBitmap film = plat::resourceBitmap("BITMAP", CLeftView::BILD_IDS[I_FILM]);
  wxBitmap person = plat::resourceBitmap("BITMAP", CLeftView::BILD_IDS[I_PERSON]);
  // Both or none: image 0 must be the film and 1 the person, and one bitmap alone could take the
  // wrong number. Without them the tree shows no symbols.
  if (film.IsOk() && person.IsOk()) {
    m_pBilder->Add(film, *wxWHITE);
    m_pBilder->Add(person, *wxWHITE);
    m_pBaum->SetImageList(m_pBilder);
  }
  setInitialisiert();
  baueEbene(wxTreeItemId(), m_nFilmId);
  passeBreiteAn();
  return true;
}

void CDlgPersonenStruktur::passeBreiteAn() {
  int rechts = 0;
  std::function<void(const wxTreeItemId&)> geh = [&](const wxTreeItemId& item) {
    wxRect r;
    // GetRight is the last pixel inside the rectangle, hence the 1. Items that are not visible
    // give no rectangle and do not count.
    if (m_pBaum->GetBoundingRect(item, r, true)) rechts = std::max(rechts, r.GetRight() + 1);
    if (!m_pBaum->IsExpanded(item)) return;
    wxTreeItemIdValue c;
    for (wxTreeItemId k = m_pBaum->GetFirstChild(item, c); k.IsOk();
         k = m_pBaum->GetNextChild(item, c))
      geh(k);
  };
  if (!m_pBaum->GetRootItem().IsOk()) return;
  geh(m_pBaum->GetRootItem());
  // room for the vertical scroll bar beside the texts
  const int fehlt = rechts + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_pBaum) + du(4, 0).x -
                    m_pBaum->GetClientSize().x;
  // The window only grows here; a width the user has chosen is not reduced.
  if (fehlt <= 0) return;
  // A window that lies on no display is measured against the first one.
  wxRect schirm = wxDisplay(wxDisplay::GetFromWindow(window()) == wxNOT_FOUND
                                ? 0u
                                : unsigned(wxDisplay::GetFromWindow(window())))
                      .GetClientArea();
  wxSize s = window()->GetSize();
  window()->SetSize(std::min(s.x + fehlt, schirm.width), s.y);
}

// The root has depth 0, its persons 1, their films 2.
int CDlgPersonenStruktur::tiefe(const wxTreeItemId& item) const {
  int t = 0;
  for (wxTreeItemId p = m_pBaum->GetItemParent(item); p.IsOk(); p = m_pBaum->GetItemParent(p)) ++t;
  return t;
}

int32_t CDlgPersonenStruktur::getId(const wxTreeItemId& item) const {
  auto* d = item.IsOk() ? static_cast<StrukturDaten*>(m_pBaum->GetItemData(item)) : nullptr;
  return d ? d->id : -1;
}

// An invalid item means the first call, which creates the root; otherwise the persons are added
// below the given film item.
void CDlgPersonenStruktur::baueEbene(wxTreeItemId item, int32_t film) {
  wxBusyCursor warten;
  bool gelesen = false;
  std::string titel = hauptTitel(film, gelesen);
  bool wurzel = !item.IsOk();
  if (wurzel) item = m_pBaum->AddRoot(plat::toUi(titel), 0, 0, new StrukturDaten(film));
  CMainFrame* frame = getFrame();
  bool doppelteWeg = frame && frame->getOptionen()->flag[OPT_DOPPELTE_FILME] != 0;
  // Without a frame there are no options: duplicates are kept and the limit is 10.
  int32_t maxFilme = frame ? frame->getOptionen()->lMaxFilmeAufklappen : 10;
  PersonenElement* personen = datenbank.getPersonenListe(film);
  for (PersonenElement* p = personen; p; p = p->pNext) {
    if (p->lFunktion != m_nFunktion || !p->pPerson) continue;
    wxTreeItemId pi =
        m_pBaum->AppendItem(item, plat::toUi(CApplikation::getNameVorname(p->pPerson)), 1, 1,
                            new StrukturDaten(p->pPerson->id));
    ListenElement* links = datenbank.getFilmPerson(p->pPerson->id, m_nFunktion);
    int anzahl = 0;
    for (ListenElement* l = links; l; l = l->pNext) {
      auto* link = static_cast<Datensatz3*>(l->pObjekt);
      // The film above is among the person's films and would otherwise appear below itself.
      if (!link || link->Film_Id == film) continue;
      bool da = false;
      std::string anderer = hauptTitel(link->Film_Id, da);
      // A film without a main title record has no text to show and is left out.
      if (!da) continue;
      if (doppelteWeg) {
        // Duplicates are judged by title text, not by id, so two different films of the same title
        // count as one. Compared are the film of this level and the films already below this
        // person.
        if (anderer == titel) continue;
        bool schon = false;
        wxTreeItemIdValue c;
        for (wxTreeItemId k = m_pBaum->GetFirstChild(pi, c); k.IsOk() && !schon;
             k = m_pBaum->GetNextChild(pi, c))
          schon = plat::fromUi(m_pBaum->GetItemText(k)) == anderer;
        if (schon) continue;
      }
      m_pBaum->AppendItem(pi, plat::toUi(anderer), 0, 0, new StrukturDaten(link->Film_Id));
      ++anzahl;
    }
    // Only films really added count. With a limit of 10 a person with 10 films is opened, one with
    // 11 stays closed.
    if (anzahl <= maxFilme) m_pBaum->Expand(pi);
    Tabelle::delListe(links);
  }
  if (wurzel) m_pBaum->Expand(item);
  m_pBaum->EnsureVisible(item);
  FreePersonenListe(personen);
}

void CDlgPersonenStruktur::OnDoppelklick(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  int t = tiefe(item);
  // Only a film above the depth limit that has no children yet is extended; the last check keeps a
  // second double click from adding the same persons again.
  if (t % 2 != 0 || t >= MAX_TIEFE || m_pBaum->ItemHasChildren(item)) return;
  baueEbene(item, getId(item));
  // the double click opens what it built, as it opens any item
  if (m_pBaum->ItemHasChildren(item)) m_pBaum->Expand(item);
  // The new items may reach further right than the old ones.
  passeBreiteAn();
}

void CDlgPersonenStruktur::zeigeMenue(wxMenu& menu, const std::vector<std::string>& texte) {
  m_LetztesMenue = texte;
  // a test drives the commands itself
  if (!plat::DialogScript::installed()) window()->PopupMenu(&menu);
}

void CDlgPersonenStruktur::OnRechtsklick(const wxTreeItemId& item) {
  m_LetztesMenue.clear();
  if (!item.IsOk()) return;
  int t = tiefe(item);
  // The root's film is already the one shown, so it is stored but gets no menu.
  if (t == 0) {
    m_nFilmId = getId(item);
    return;
  }
  if (t % 2 == 1) {
    // A person's aliases depend on the film, so they are read again for the parent film; the tree
    // keeps only ids.
    int32_t film = getId(m_pBaum->GetItemParent(item));
    int32_t person = getId(item);
    std::vector<std::string> texte;
    PersonenElement* personen = datenbank.getPersonenListe(film);
    for (PersonenElement* p = personen; p; p = p->pNext) {
      if (p->lFunktion != m_nFunktion || !p->pPerson || p->pPerson->id != person) continue;
      for (ListenElement* a = p->pAlias; a; a = a->pNext)
        if (a->pObjekt) texte.push_back(static_cast<Datensatz1*>(a->pObjekt)->cpText);
      break;
    }
    FreePersonenListe(personen);
    if (texte.empty()) return;
    wxMenu menu;
    // Ids above wxID_HIGHEST do not meet the stock ids. The entries are disabled and only inform,
    // so no handler is bound to them.
    int id = wxID_HIGHEST + 1;
    for (const std::string& text : texte) menu.Append(id++, plat::toUi(text))->Enable(false);
    zeigeMenue(menu, texte);
    return;
  }
  // Stored before the menu opens, because both commands take their film from here.
  m_nFilmId = getId(item);
  wxMenu menu;
  menu.Append(ID_SELEKTIEREN, plat::toUi("Film &selektieren"));
  menu.Append(ID_STRUKTUR, plat::toUi("&Personen-Struktur"));
  zeigeMenue(menu, {"Film &selektieren", "&Personen-Struktur"});
}

void CDlgPersonenStruktur::OnFilmSelektieren() {
  CMainFrame* frame = getFrame();
  // The dialog stays open while the main window moves to the film.
  if (m_nFilmId > 0 && frame) frame->selectObjekt(ART_FILM, m_nFilmId);
}

void CDlgPersonenStruktur::OnStruktur() {
  // Ends the dialog; zeigeSchleife then reads the film by getFilmId before this object is
  // destroyed.
  if (m_nFilmId >= 0) EndDialog(ERGEBNIS_NEU);
}

void CDlgPersonenStruktur::layout(const wxSize& c) {
  // The strip of 29 pixels is the button's height of 25 plus the 4 below it, so the button starts
  // where the tree ends.
  m_pBaum->SetSize(0, 0, c.x, c.y - 29);
  if (wxWindow* ok = GetDlgItem(plat::IDOK)) {
    wxSize s = ok->GetSize();
    ok->Move(c.x / 2 - s.x / 2, c.y - 4 - s.y);
  }
}
