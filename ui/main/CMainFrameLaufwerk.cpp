// The commands of the DVD drive: information about the disc, recognising it
// in the collection, the door and the choice of the standard drive.
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/FileError.h"
#include "platform/wx/MessageBox.h"
#include "ui/main/CDlgDvdInfo.h"
#include "ui/main/CDlgLaufwerk.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

// Reads the disc and shows its data. The three results with a message of their own end the
// command; any other result goes on to the dialog.
void CMainFrame::OnLaufwerkInfo() {
  CApplikation* app = dieApp();
  if (!app) return;
  LaufwerkInfo info{};
  int ergebnis = 0;
  {
    // the wait cursor while the disc is read; the dialog gets the normal one
    wxBusyCursor warten;
    ergebnis = app->getLaufwerkInfo(&info);
  }
  switch (ergebnis) {
    case LW_KEIN_LAUFWERK:
      plat::messageBox("Es wurde noch kein Standard DVD-Laufwerk ausgewählt.",
                       "Undefiniertes Laufwerk", plat::MB_OK | plat::MB_ICONERROR, this);
      return;
    case LW_FALSCHES_DATEISYSTEM:
      // the name comes from the disc: plain text
      plat::messageBox(info.cpDateiSystem, "Falsches Dateisystem", plat::MB_OK | plat::MB_ICONERROR,
                       this);
      return;
    case LW_FEHLER_VOLUME:
      plat::messageBox(plat::errorText(app->getLaufwerkFehler()),
                       "DVD-Info konnte nicht ermittelt werden", plat::MB_OK | plat::MB_ICONERROR,
                       this);
      return;
    default: break;
  }
  // The dialog is given a pointer to info, which is declared earlier and therefore outlives it.
  // The data has to be set before DoModal, and the inner block takes the wait cursor away before
  // the dialog opens.
  CDlgDvdInfo dlg(this);
  {
    wxBusyCursor warten;
    dlg.setDaten(&info);  // reads the region header
  }
  dlg.DoModal();
}

// Looks the inserted disc up by its serial number and size and selects its item in the tree, or
// its box if the DVD has no item.
void CMainFrame::OnDvdErkennen() {
  CApplikation* app = dieApp();
  if (!app) return;
  LaufwerkInfo info{};
  int ergebnis = 0;
  {
    wxBusyCursor warten;
    ergebnis = app->getLaufwerkInfo(&info);
  }
  // Unlike the info command, this one does not tell the failures apart: any negative result gives
  // the same message.
  if (ergebnis < 0) {
    plat::messageBox("Die DVD-Daten konnten nicht gelesen werden.", "Hinweis",
                     plat::MB_OK | plat::MB_ICONINFORMATION, this);
    return;
  }
  wxTreeItemId ziel;
  // A reading of all zeros would take no field into the query and match
  // every DVD: such a disc is unknown.
  const bool leer = info.lSeriennummer == 0 && info.lBytesLow == 0 && info.lBytesHigh == 0;
  // The record works in both directions: its three fields are the search pattern, and after a hit
  // its id names the DVD found. A single value other than zero is enough to search, so serial
  // number 0 with BytesLow 5 still runs the query. The test of leer stands first in the condition
  // and keeps the query from running on an empty pattern.
  Datensatz9 beispiel;
  beispiel.SN = info.lSeriennummer;
  beispiel.BytesLow = info.lBytesLow;
  beispiel.BytesHigh = info.lBytesHigh;
  if (!leer && m_pLeftView && datenbank.reloadDvd(&beispiel)) {
    const int32_t dvdId = beispiel.id;
    DvdElement* dvd = app->findeDvd(dvdId);
    if (dvd && dvd->hItem) {
      ziel = CLeftView::zuId(dvd->hItem);
    } else {
      const int32_t boxId = datenbank.getBoxIdVonDvd(dvdId);
      BoxElement* box = boxId > 0 ? app->findeBox(boxId) : nullptr;
      if (box && box->hItem) {
        ziel = CLeftView::zuId(box->hItem);
        // expanding loads the box's DVDs
        m_pLeftView->Expand(ziel);
        // Looked up again because expanding may have given the DVD its item. If it still has none,
        // the box stays the target.
        dvd = app->findeDvd(dvdId);
        if (dvd && dvd->hItem) ziel = CLeftView::zuId(dvd->hItem);
      }
    }
  }
  // ziel is set only inside the branch that has tested m_pLeftView, so past this return the
  // pointer is known not to be null.
  if (!ziel.IsOk()) {
    plat::messageBox("Diese DVD ist noch unbekannt.", "Hinweis",
                     plat::MB_OK | plat::MB_ICONINFORMATION, this);
    return;
  }
  m_pLeftView->SelectItem(ziel);
  m_pLeftView->EnsureVisible(ziel);
}

// The door commands differ in the flag alone: true opens the drive, false closes it. Without an
// application object they do nothing.
void CMainFrame::OnAusfahren() {
  if (CApplikation* app = dieApp()) app->LaufwerkTuer(true);
}

void CMainFrame::OnEinfahren() {
  if (CApplikation* app = dieApp()) app->LaufwerkTuer(false);
}

// Chooses the standard drive: a single drive is taken without asking, several are offered in a
// dialog, and with none the setting is left as it was.
void CMainFrame::OnDvdLaufwerk() {
  CApplikation* app = dieApp();
  if (!app) return;
  // One entry for each letter from A to Z; the index is the distance from 'A'. If the first drive
  // found is at index 3, the letter below becomes 'D'.
  int flags[26] = {};
  const int anzahl = app->sucheLaufwerke(flags);
  if (anzahl == 0) {
    plat::messageBox("Kein DVD-Laufwerk gefunden.", "Quillor", plat::MB_OK, this);
    return;
  }
  char buchstabe = 0;
  if (anzahl == 1) {
    buchstabe = static_cast<char>('A' + CApplikation::ersteLaufwerk(flags));
  } else {
    CDlgLaufwerk dlg(this);
    dlg.setLaufwerksliste(flags);
    dlg.setLaufwerk(app->getLaufwerk());
    // Cancelling returns before anything is set, so the previous drive stays in force and in the
    // settings.
    if (dlg.DoModal() != plat::IDOK) return;
    buchstabe = dlg.getLaufwerk();
  }
  // The choice is set in the running application and also written to the settings, as a string of
  // one character.
  app->setLaufwerk(buchstabe);
  app->schreibeString("DvdRom", std::string(1, buchstabe));
  // Only the automatic choice needs a message; in the dialog the user picked the drive personally.
  if (anzahl == 1)
    plat::messageBox(formatiere("Laufwerk %c:\\ wurde übernommen.", buchstabe),
                     "CD/DVD-Laufwerk gefunden", plat::MB_OK | plat::MB_ICONINFORMATION, this);
}

// Built once on the first call and shared by reference after that. The tree's context menu sends
// the same ids for the door, so its entries end up at these handlers too.
const std::vector<CMainFrame::Befehl>& CMainFrame::laufwerkBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_LAUFWERK_INFO, &CMainFrame::OnLaufwerkInfo},
      {ID_DVD_ERKENNEN, &CMainFrame::OnDvdErkennen},
      {ID_AUSFAHREN, &CMainFrame::OnAusfahren},
      {ID_EINFAHREN, &CMainFrame::OnEinfahren},
      {ID_DVD_LAUFWERK, &CMainFrame::OnDvdLaufwerk},
  };
  return tabelle;
}
