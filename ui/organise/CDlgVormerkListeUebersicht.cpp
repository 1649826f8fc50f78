// "Ü&bersicht...": the HTML overview of the selected rows.
#include "db/datenbank/Datenbank.h"
#include "ui/exchange/CDlgUebersicht.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/organise/CDlgVormerkListe.h"

// A row without an entry is passed over, so objekte can be shorter than the selection. boxAnzahl
// is the number of rows in the whole list, not of the selected ones.
void CDlgVormerkListe::OnUebersicht() {
  std::vector<int> auswahl = m_pListe->getAuswahl();
  if (auswahl.empty()) return;
  uebersicht::Lauf lauf;
  lauf.boxAnzahl = m_pListe->GetItemCount();
  lauf.farbDateiLaden = true;
  for (int z : auswahl)
    if (Datensatz15* e = eintragVonZeile(z))
      lauf.objekte.push_back(uebersicht::objektDaten(datenbank, e->Objekt_Typ, e->Objekt_Id));
  CDlgUebersicht::erzeugeSeite(this, lauf);
}
