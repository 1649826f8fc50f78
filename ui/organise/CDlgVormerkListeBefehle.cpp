// The content dialog's commands that act through other dialogs and the main
// tree: the search prompt, the object's free tags and stamp tags, and the
// selection of a row's object in the main tree. Each is its own function, so
// the dialogs they open plug in here.
#include "db/datenbank/Datenbank.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"
#include "ui/organise/CDlgVormerkListe.h"

// "&Suchen...": asks with the search prompt (mode 2, "Objekt"), matches
// "*text*" against each row's "Titel", then its "Box", without regard to
// case; several hits go to the found box titles (mode 1); the row found is
// selected. Without the search prompt the command does nothing.
void CDlgVormerkListe::OnSuchen() {}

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
