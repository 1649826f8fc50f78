// The content dialog's commands that act through other dialogs and the main
// tree: the search prompt, the object's free tags and stamp tags, and the
// selection of a row's object in the main tree. Each is its own function, so
// the dialogs they open plug in here.
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"
#include "ui/organise/CDlgFoundBoxTitel.h"
#include "ui/organise/CDlgSucheNach.h"
#include "ui/organise/CDlgVormerkListe.h"

// "&Suchen...": asks with the search prompt (mode 2, "Objekt"), matches
// "*text*" against each row's "Titel", then its "Box", without regard to
// case; several hits go to the found box titles (mode 1); the row found is
// selected.
void CDlgVormerkListe::OnSuchen() {
  CApplikation* app = dieApp();
  CDlgSucheNach prompt(window());
  prompt.SetModus(2);
  if (prompt.DoModal() != plat::IDOK || !app) return;
  ListenElement* gefunden = nullptr;
  {
    wxBusyCursor warten;
    std::string muster = "*" + prompt.GetText() + "*";
    unsigned char grossKlein = app->getGrossKlein();
    app->setGrossKlein(0);
    CApplikation::deselectAll(m_pListe);
    for (int z = 0; z < m_pListe->GetItemCount(); ++z) {
      std::string titel = m_pListe->getText(z, SPALTE_TITEL);
      if (!app->passtMuster(titel, muster, true) &&
          !app->passtMuster(m_pListe->getText(z, SPALTE_BOX), muster, true))
        continue;
      auto* e = new ListenElement;
      schreibeLog(LOG_SPEICHER, "[malloc] pElem = [%s] {CDlgVormerkListe::OnSuchen}",
                  zeigerText(e).c_str());
      auto* s = new Datensatz1;
      schreibeLog(LOG_SPEICHER, "[new] pElem->pObjekt = [%s] {CDlgVormerkListe::OnSuchen}",
                  zeigerText(s).c_str());
      s->id = z + 1;  // the row, from 1
      std::memcpy(s->cpText, titel.data(), std::min(titel.size(), sizeof s->cpText - 1));
      e->pObjekt = s;
      e->nStatus = 4;
      datenbank.addListenElement(e, &gefunden);
    }
    app->setGrossKlein(grossKlein);
  }
  ListenElement* ziel = gefunden;
  if (gefunden && gefunden->pNext) {
    CDlgFoundBoxTitel liste(window());
    liste.setDaten(getFrame(), gefunden);
    liste.setModus(1);
    ziel = liste.DoModal() == plat::IDOK ? liste.getListe() : nullptr;
  }
  int zeile = ziel && ziel->pObjekt ? ziel->pObjekt->id - 1 : -1;
  datenbank.FreeUrListe(gefunden);
  if (zeile >= 0) m_pListe->waehle(zeile);
}

// "Tags": the object of the row holding the selection mark is selected in
// the main tree, then its free tags open (tree type 1, 3 or 6 with the kind).
void CDlgVormerkListe::OnTags() {
  int art = 0;
  int32_t id = 0;
  if (!waehleImBaum(art, id)) return;
  const int typ[] = {0, 1, 3, 6};
  if (art >= ART_BOX && art <= ART_FILM) getFrame()->OnTags(typ[art], art);
}

// "&Stempeltags...": the same selection, then the stamp-tag picker with the
// object's kind.
void CDlgVormerkListe::OnStempeltags() {
  int art = 0;
  int32_t id = 0;
  if (!waehleImBaum(art, id)) return;
  if (art >= ART_BOX && art <= ART_FILM) getFrame()->OnStempelTags(art);
}

bool CDlgVormerkListe::waehleImBaum(int& art, int32_t& id) {
  Datensatz15* e = eintragVonZeile(m_pListe->getSelectionMark());
  if (!e) return false;
  art = e->Objekt_Typ;
  id = e->Objekt_Id;
  CMainFrame* f = getFrame();
  return f && f->selectObjekt(art, id).IsOk();
}
