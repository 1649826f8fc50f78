/*
 * Lets the user pick entries from one kind of catalogue object: the chosen ones stand on the left
 * in list order, the whole catalogue sorted on the right. Init stores kind, starting list and
 * titles, and OnInitDialog fills both sides from them, so Init has to come first. From then on the
 * rows themselves hold the state, a row's key being the object id that links the two sides. OnOK
 * turns the left rows into a new list for the caller, while catalogue edits are saved as soon as
 * they are taken over, before any OK.
 */
#include "ui/editors/CDlgSelObjekte.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <cstring>

#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"

namespace {
// Clears the whole field first and copies at most 128 bytes, so the last byte stays zero: a text
// of 130 bytes loses its final two.
void setzeText(char (&feld)[129], const std::string& text) {
  std::memset(feld, 0, sizeof feld);
  std::strncpy(feld, text.c_str(), sizeof feld - 1);
}
}  // namespace

CDlgSelObjekte::CDlgSelObjekte(wxWindow* parent)
    : CDlgSelBasis(parent, "sel",
                   {IDC_GEWAEHLT, IDC_ALLE, IDC_HINZU, IDC_WEG, IDC_HOCH, IDC_RUNTER,
                    IDC_BEARBEITEN, IDC_SUCHEN}) {}

CDlgSelObjekte::~CDlgSelObjekte() {
  // a result never taken (the caller owns it only through GetListe)
  if (m_pErgebnis) datenbank.FreeUrListe(m_pErgebnis);
}

// Keeps only the pointer to the list; it is read in OnInitDialog and must still be alive then.
void CDlgSelObjekte::Init(int32_t art, ListenElement* liste, const std::string& titelGewaehlt,
                          const std::string& titelAlle, const std::string& caption,
                          CMainFrame* frame) {
  m_nArt = art;
  m_pListe = liste;
  m_strGewaehlt = titelGewaehlt;
  m_strAlle = titelAlle;
  setCaption(caption);
  setFrame(frame);
}

void CDlgSelObjekte::createControls() {
  erzeugeGewaehlt();
  m_pAlle = new CBerichtsListe(client(), IDC_ALLE, du(186, 7), duSize(140, 150));
  erzeugeKnoepfe(50, nullptr);
  verbinde();
  knopf(IDC_BEARBEITEN, [this] { OnBearbeiten(); });
}

bool CDlgSelObjekte::OnInitDialog() {
  CDlgSelBasis::OnInitDialog();
  setInitialisiert();
  m_pGewaehlt->InsertColumn(0, m_strGewaehlt, m_pGewaehlt->GetClientSize().x);
  m_pAlle->InsertColumn(0, m_strAlle, m_pAlle->GetClientSize().x);
  for (ListenElement* e = datenbank.firstListenElement(m_pListe); e; e = e->pNext)
    if (e->pObjekt)
      m_pGewaehlt->fuegeZeile(e->pObjekt->id, {static_cast<Datensatz1*>(e->pObjekt)->cpText});
  for (ListenElement* e = datenbank.getUrObjektListe(m_nArt); e; e = e->pNext)
    if (e->pObjekt)
      m_pAlle->fuegeSortiert(e->pObjekt->id, {static_cast<Datensatz1*>(e->pObjekt)->cpText});
  updateKnoepfe();
  return true;
}

void CDlgSelObjekte::OnHinzu() {
  for (int z : m_pAlle->getAuswahl()) {
    int32_t id = m_pAlle->getKey(z);
    // An id already on the left is passed over, so adding the same entry twice leaves one row.
    if (m_pGewaehlt->findeKey(id) >= 0) continue;
    int neu = m_pGewaehlt->fuegeZeile(id, {m_pAlle->getText(z, 0)});
    m_pGewaehlt->waehleDazu(neu);
  }
  m_pGewaehlt->SetFocus();
  OnFokus(m_pGewaehlt);
}

void CDlgSelObjekte::OnWeg() {
  // Asks for the first selection anew each round because a deletion moves later rows up: with rows
  // 2 and 3 selected, deleting 2 turns 3 into 2.
  for (int z = m_pGewaehlt->getErsteAuswahl(); z >= 0; z = m_pGewaehlt->getErsteAuswahl()) {
    int32_t id = m_pGewaehlt->getKey(z);
    m_pGewaehlt->loescheZeile(z);
    int a = m_pAlle->findeKey(id);
    if (a >= 0) m_pAlle->waehleDazu(a);
  }
  m_pGewaehlt->setSelectionMark(-1);
  m_pAlle->SetFocus();
  OnFokus(m_pAlle);
}

void CDlgSelObjekte::popup() {
  // Moving by menu needs a marked row and exactly one selected.
  if (m_pGewaehlt->getSelectionMark() < 0 || m_pGewaehlt->GetSelectedItemCount() != 1) return;
  wxMenu menue;
  menue.Append(ID_POPUP_HOCH, plat::toUi("Hoch"));
  menue.AppendSeparator();
  menue.Append(ID_POPUP_RUNTER, plat::toUi("Runter"));
  int wahl = window()->GetPopupMenuSelectionFromUser(menue);
  if (wahl == ID_POPUP_HOCH) OnHoch();
  if (wahl == ID_POPUP_RUNTER) OnRunter();
}

void CDlgSelObjekte::OnBearbeiten() {
  bearbeiteKatalog(m_nArt, [this](ListenElement* bearbeitet, ListenElement* gecacht) {
    uebernehmeKatalog(bearbeitet, gecacht);
  });
}

void CDlgSelObjekte::uebernehmeKatalog(ListenElement* bearbeitet, ListenElement* gecacht) {
  wxBusyCursor warten;
  ListenElement* erstes = datenbank.firstListenElement(bearbeitet);
  // Saving comes before the loop because new entries are entered under their id, which must exist
  // by then.
  datenbank.saveObjektListe(erstes, m_nArt);
  for (ListenElement* e = erstes; e; e = e->pNext) {
    auto* s = static_cast<Datensatz1*>(e->pObjekt);
    if (!s) continue;
    switch (e->nStatus) {
      case 1:
        for (CBerichtsListe* l : {m_pGewaehlt, m_pAlle}) {
          int z = l->findeKey(s->id);
          if (z >= 0) l->setText(z, 0, s->cpText);
        }
        break;
      case 2:
        for (CBerichtsListe* l : {m_pGewaehlt, m_pAlle}) {
          int z = l->findeKey(s->id);
          if (z >= 0) l->loescheZeile(z);
        }
        break;
      // A new catalogue entry also joins the chosen rows at once, not just the right side.
      case 4:
        // an insert that failed leaves no id: no row may point at it
        if (s->id <= 0) break;
        m_pGewaehlt->fuegeZeile(s->id, {s->cpText});
        m_pAlle->fuegeSortiert(s->id, {s->cpText});
        break;
      default: break;
    }
  }
  CMainFrame* f = getFrame();
  // The tree is updated from the edited list, so this has to happen before that list is freed.
  if (CLeftView* v = f ? f->getLeftView() : nullptr) {
    datenbank.aktualisiereBaum(v, v->getErstesItem(), m_nArt, 0, erstes);
    if (m_nArt == I_UNTERTITEL)
      datenbank.aktualisiereBaum(v, v->getErstesItem(), I_SPRACHE, 0, erstes);
  }
  // If the editor worked directly on the cached list, it must not be freed here.
  if (erstes != gecacht) datenbank.FreeUrListe(erstes);
  datenbank.resetUrObjektListe(m_nArt);
  updateKnoepfe();
}

ListenElement* CDlgSelObjekte::sucheTreffer(const std::string& muster) {
  return sucheText(m_nArt, muster);
}

// Rebuilds the result from the left rows, top to bottom, with id and text only; a result left from
// an earlier call is freed first.
void CDlgSelObjekte::OnOK() {
  if (m_pErgebnis) datenbank.FreeUrListe(m_pErgebnis);
  m_pErgebnis = nullptr;
  for (int z = 0; z < m_pGewaehlt->GetItemCount(); ++z) {
    auto* s = new Datensatz1;
    schreibeLog(LOG_SPEICHER, "[new] pObj1 = [%s] {CDlgSelObjekte::OnOK}", zeigerText(s).c_str());
    s->id = m_pGewaehlt->getKey(z);
    setzeText(s->cpText, m_pGewaehlt->getText(z, 0));
    auto* e = new ListenElement;
    schreibeLog(LOG_SPEICHER, "[malloc] pElem = [%s] {CDlgSelObjekte::OnOK}",
                zeigerText(e).c_str());
    e->pObjekt = s;
    datenbank.addListenElement(e, &m_pErgebnis);
  }
  EndDialog(plat::IDOK);
}

void CDlgSelObjekte::layout(const wxSize& c) {
  if (!bereit()) return;
  int halb = c.x / 2;
  // For a client area of 400 by 300 the right list starts at x 228, is 166 wide and 234 high,
  // leaving 6 free at the right and 55 below.
  m_pAlle->SetSize(halb + 28, 11, c.x - 6 - halb - 28, c.y - 55 - 11);
  legeAn(c);
}
