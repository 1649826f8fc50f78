// The dialogs the film editor opens: the pickers of its sub-lists, the
// further titles, the film texts and the cover link.
#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/editors/CDlgSelObjPlus.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/editors/CDlgTitel.h"
#include "ui/main/CMainFrame.h"

namespace {
// Supplies the name of a kind for the picker captions, as in "Alle %s".
std::string mehrzahl(int typ) {
  std::string n;
  datenbank.getObjektTypName(typ, false, n);
  return n;
}
}  // namespace

// Opens the picker for the kind in m_nGezeigt and returns its result, which OnInitDialog uses to
// choose between storing and cancelling. On IDOK the picker's list replaces the working copy and
// the view is rebuilt; the database links wait for OnOK.
int CDlgEditFilm::bearbeiteListe() {
  int k = m_nGezeigt;
  std::string name = mehrzahl(k);
  std::string titel1 = formatiere("Zugewiesene %s", name.c_str());
  std::string titel2 = formatiere("Alle %s", name.c_str());
  switch (k) {
    case I_GENRE:
    case I_BILDFORMAT:
    case I_UNTERTITEL: {
      ListenElement** kopie = m_Kopien.liste(k);
      CDlgSelObjekte dlg;
      dlg.Init(k, *kopie, titel1, titel2, name, getFrame());
      int r = dlg.DoModal();
      if (r == plat::IDOK) {
        m_Kopien.ersetze(k, dlg.GetListe());
        zeigeListe();
      }
      return r;
    }
    case I_SPRACHE:
    case I_PERSON: {
      bool sprachen = k == I_SPRACHE;
      CDlgSelObjPlus dlg;
      // The preselection and the alias switch concern persons only: languages get 1 and false. The
      // alias switch is on when the editor was opened with mode I_ALIAS.
      dlg.Init(k, sprachen ? 1 : m_lVorwahl, !sprachen && m_nModus == I_ALIAS, m_bMerken,
               sprachen ? m_Kopien.pSprachen : m_Kopien.pPersonen,
               mehrzahl(sprachen ? I_SPRACHE : I_FUNKTION),
               mehrzahl(sprachen ? I_TONFORMAT : I_PERSON), getFrame());
      int r = dlg.DoModal();
      if (r == plat::IDOK) {
        m_Kopien.ersetze2(k, dlg.GetListe());
        zeigeListe();
      }
      return r;
    }
    default: return 0;
  }
}

// Replaces the film's original and alternative titles in the database as soon as the title dialog
// ends with IDOK. This does not wait for the film editor's OnOK, so cancelling the editor later
// does not take it back.
void CDlgEditFilm::OnWeitereTitel() {
  if (!m_pFilm) return;
  std::string original;
  TitelElement* t2 = datenbank.getFilmTitel(m_pFilm->id, TITEL_ORIGINAL);
  // The text is copied into a string before the list it comes from is freed.
  if (t2) original = datenbank.firstTitelElement(t2)->cpTitel;
  FreeTitelListe(t2);
  TitelElement* t3 = datenbank.getFilmTitel(m_pFilm->id, TITEL_ALTERNATIV);
  CDlgTitel dlg;
  dlg.setDaten(getFrame(), original, t3);  // the dialog frees the list
  if (dlg.DoModal() != plat::IDOK) return;
  TitelElement* neu = nullptr;
  dlg.getDaten(original, &neu);
  datenbank.delFilmTitel(m_pFilm->id, TITEL_ORIGINAL);
  // An emptied original title leaves the film without such a row, because the old one is already
  // deleted.
  if (!original.empty()) datenbank.insertTitel(m_pFilm->id, TITEL_ORIGINAL, 1, original.c_str());
  datenbank.delFilmTitel(m_pFilm->id, TITEL_ALTERNATIV);
  uint16_t pos = 1;
  for (TitelElement* e = datenbank.firstTitelElement(neu); e; e = e->pNext)
    if (e->cpTitel[0]) datenbank.insertTitel(m_pFilm->id, TITEL_ALTERNATIV, pos++, e->cpTitel);
  // The list from getDaten belongs to this method, unlike t3, which the dialog frees.
  FreeTitelListe(neu);
}

// The edited film's own texts, also for a new film not yet in the tree.
void CDlgEditFilm::OnInhalt() {
  if (CMainFrame* f = getFrame(); f && m_pFilm) f->bearbeiteFilmText(0, m_pFilm, "Film-Inhalt");
  zeigeTexte();
}

void CDlgEditFilm::OnKommentar() {
  if (CMainFrame* f = getFrame(); f && m_pFilm) f->bearbeiteFilmText(1, m_pFilm, "Film-Kommentar");
  zeigeTexte();
}

void CDlgEditFilm::OnCoverLink() {
  if (!m_pFilm) return;
  CDlgCoverLink dlg;
  dlg.setDaten(getFrame(), ART_FILM, m_pFilm->id);
  dlg.DoModal();
}
