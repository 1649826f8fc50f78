// Watch lists and overviews of the main window: the watch-list manager with
// the content dialog, putting the selected object on watch lists, and the
// HTML overview of all boxes.
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Listen.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "ui/exchange/CDlgUebersicht.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgVormerkListe.h"
#include "ui/organise/CDlgVormerkNamen.h"

const std::vector<CMainFrame::Befehl>& CMainFrame::vormerkBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_VORMERKLISTEN, &CMainFrame::OnVormerklisten},
      {ID_BOX_VORMERKEN, &CMainFrame::OnBoxVormerken},
      {ID_DVD_VORMERKEN, &CMainFrame::OnDvdVormerken},
      {ID_FILM_VORMERKEN, &CMainFrame::OnFilmVormerken},
      {ID_UEBERSICHT, &CMainFrame::OnUebersicht},
  };
  return tabelle;
}

// The first argument is the selection kind the command needs, the second the kind stored with the
// watch-list entry.
void CMainFrame::OnBoxVormerken() { vormerken(I_BOX, ART_BOX); }
void CMainFrame::OnDvdVormerken() { vormerken(I_DVD, ART_DVD); }
void CMainFrame::OnFilmVormerken() { vormerken(I_FILM, ART_FILM); }

// Lets the user pick watch lists, joins the entries of the picked ones into one list and shows
// that in the content dialog. Both lists are fetched back from their dialogs before they are
// freed.
void CMainFrame::OnVormerklisten() {
  CDlgVormerkNamen namenDlg;
  namenDlg.setDaten(this, datenbank.getVormerkNamenListe(), true);
  int r = namenDlg.DoModal();
  ListenElement* namen = namenDlg.getListen();
  if (r == plat::IDOK) {
    ListenElement* alle = nullptr;
    for (ListenElement* n = namen; n; n = n->pNext) {
      // Only names with status 1 and a record behind them take part.
      if (n->nStatus != 1 || !n->pObjekt) continue;
      Datensatz15 b;
      b.Vormerk_Id = n->pObjekt->id;
      // A watch list without entries yields null and adds nothing. If this holds for all the
      // picked ones, alle stays null and no content dialog opens.
      if (ListenElement* l = datenbank.getVormerkEintraege(b)) datenbank.addListenElement(l, &alle);
    }
    if (alle) {
      CDlgVormerkListe inhalt;
      inhalt.setDaten(this, alle, namenDlg.getModus());
      inhalt.DoModal();
      datenbank.FreeVormerkListe(inhalt.getEintraege());
    }
  }
  // Comes last because the loop above still reads the names, and it runs after Cancel too.
  datenbank.FreeVormerkNamenListe(namen);
}

// Does nothing unless the selection is of kind typ and has an id of at least 1.
void CMainFrame::vormerken(int typ, int art) {
  int32_t id = 0;
  if (getSelektion(nullptr, &id, nullptr) != typ || id < 1) return;
  CDlgVormerkNamen::vormerken(this, {{art, id}});
}

void CMainFrame::OnUebersicht() {
  CApplikation* app = dieApp();
  BoxElement* boxen = app ? app->getBoxListeSortiert() : nullptr;
  if (!boxen) return;
  uebersicht::Lauf lauf;
  for (BoxElement* b = liste::erstes(boxen); b; b = b->pNext)
    lauf.objekte.push_back({b->id, b->cpText, b->cpText});
  // The totals come from the database and are not counted from the boxes collected above.
  int nBoxen = 0, nDvds = 0, nFilme = 0;
  datenbank.getAnzahl(&nBoxen, &nDvds, &nFilme);
  lauf.boxAnzahl = nBoxen;
  lauf.dvdAnzahl = nDvds;
  lauf.filmAnzahl = nFilme;
  CDlgUebersicht::erzeugeSeite(this, lauf);
}
