/*
 * Gives editors of elements with extras a shared list, picker button and save step. A derived
 * class calls erzeugeExtras while building its controls, then kopiereExtras and zeigeExtras during
 * initialisation, and schreibeExtras on OK. In between, OnExtras edits only the copy m_pKopie,
 * which this class owns, and m_bGeaendert records whether there is anything to write.
 */
#include "ui/editors/CDlgExtrasEditor.h"

#include <wx/button.h>

#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/ExtrasKopie.h"

CDlgExtrasEditor::CDlgExtrasEditor(wxWindow* parent, const std::string& caption,
                                   const std::string& name, const char* klasse, int idListe,
                                   int idKnopf)
    : CDlgBasis(parent, caption, name),
      m_pKlasse(klasse),
      m_nIdListe(idListe),
      m_nIdKnopf(idKnopf) {}

CDlgExtrasEditor::~CDlgExtrasEditor() {
  if (m_pKopie) datenbank.FreeUrListe(m_pKopie);
}

void CDlgExtrasEditor::erzeugeExtras(const wxRect& gruppe, const wxSize& liste,
                                     const wxPoint& knopf) {
  group("Extras", gruppe.x, gruppe.y, gruppe.width, gruppe.height);
  m_pExtras = new CBerichtsListe(client(), m_nIdListe, du(gruppe.x + 6, gruppe.y + 11),
                                 duSize(liste.x, liste.y), wxLC_SINGLE_SEL);
  button(m_nIdKnopf, "Be&arbeiten", knopf.x, knopf.y, 45, 13);
  client()->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnExtras(); }, m_nIdKnopf);
}

bool CDlgExtrasEditor::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  // The list must exist by now, so createControls has to have called erzeugeExtras.
  m_pExtras->InsertColumn(0, "Extras", m_pExtras->GetClientSize().x);
  return true;
}

void CDlgExtrasEditor::kopiereExtras(ObjektElement* liste) {
  // A second call replaces the copy, so the earlier one is freed first.
  if (m_pKopie) datenbank.FreeUrListe(m_pKopie);
  m_pKopie = extras::kopiere(liste, m_pKlasse);
}

void CDlgExtrasEditor::zeigeExtras() { extras::zeige(m_pExtras, m_pKopie); }

void CDlgExtrasEditor::OnExtras() {
  // shown after either result: a cancelled picker may have deleted extras
  if (extras::waehle(window(), getFrame(), m_pKopie)) m_bGeaendert = true;
  zeigeExtras();
}

void CDlgExtrasEditor::schreibeExtras(int32_t id, void (Datenbank::*loesche)(int32_t),
                                      int32_t (Datenbank::*fuege)(Datensatz2),
                                      ObjektElement*& liste, BaumItem besitzer) {
  if (!m_bGeaendert) return;
  // Runs before the rows are written, since extras may have been deleted while the copy was held.
  extras::nurBestehende(m_pKopie);
  (datenbank.*loesche)(id);
  // Positions are numbered afresh from 1 in list order. DVD_Id takes the owner's id, whichever
  // delete and insert methods the caller passed in.
  uint16_t pos = 1;
  for (ListenElement* e = datenbank.firstListenElement(m_pKopie); e; e = e->pNext) {
    Datensatz2 satz;
    satz.DVD_Id = id;
    satz.Objekt1_Id = e->pObjekt->id;
    satz.Pos = pos++;
    (datenbank.*fuege)(satz);
  }
  extras::entferneAusBaum(getFrame(), liste, besitzer);
}
