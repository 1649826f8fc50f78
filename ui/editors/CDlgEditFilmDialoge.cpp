// The dialogs the film editor opens: the pickers of its sub-lists, the
// further titles, the film texts and the cover link.
#include "db/datenbank/Datenbank.h"
#include "ui/editors/CDlgEditFilm.h"

int CDlgEditFilm::bearbeiteListe() {
  switch (m_nGezeigt) {
    case I_GENRE:
    case I_BILDFORMAT:
    case I_UNTERTITEL:
    case I_SPRACHE:
    case I_PERSON: return plat::IDCANCEL;
    default: return 0;
  }
}

void CDlgEditFilm::OnWeitereTitel() {}
void CDlgEditFilm::OnInhalt() { zeigeTexte(); }
void CDlgEditFilm::OnKommentar() { zeigeTexte(); }
void CDlgEditFilm::OnCoverLink() {}
