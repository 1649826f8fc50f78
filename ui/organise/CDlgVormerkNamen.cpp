/*
 * Shows a linked list of names as rows and carries each change to the database, the linked list
 * and the rows. setDaten has to come before DoModal, since OnInitDialog fills the rows from that
 * list. A row is tied to its element only by the record id it has as key. Button and menu commands
 * meet in befehl, which tests the selection again where a handler does not do so itself. OnOK
 * hands the choice to the caller as nStatus 1 in the elements, and getModus tells what is to be
 * done with them.
 */
#include "ui/organise/CDlgVormerkNamen.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <cstring>

#include "app/CApplikation.h"
#include "app/Listen.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/VormerkDatei.h"
#include "platform/FileError.h"
#include "platform/Charset.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Popup.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"
#include "ui/organise/CDlgVormerkListeName.h"

namespace {
// Clearing the whole array first and copying at most its size less one keeps the text terminated
// and leaves no rest of a longer old name: "Krimi" over "Krimi alt" does not keep " alt". A name
// that is too long is cut at a byte count.
void setzeName(Datensatz1& s, const std::string& name) {
  std::memset(s.cpText, 0, sizeof s.cpText);
  std::memcpy(s.cpText, name.data(), std::min(name.size(), sizeof s.cpText - 1));
}
std::string vorlagenOrdner() {
  CApplikation* app = dieApp();
  std::string o = app ? app->getVorlagenPfad() : std::string();
  CApplikation::addBackslash(o);
  return o;
}
}  // namespace

CDlgVormerkNamen::CDlgVormerkNamen()
    : CDlgMenueBasis(nullptr, "Vormerklisten", "vormerkname", RAHMEN_GROESSE) {
  setVorlage(400, 210);
  setMindestGroesse(600, 360);
}

CDlgVormerkNamen::~CDlgVormerkNamen() = default;

// With verwalten false the three set commands stay off in pruefeAuswahl, in the context menu and
// in befehl.
void CDlgVormerkNamen::setDaten(CMainFrame* frame, ListenElement* namen, bool verwalten) {
  setFrame(frame);
  m_pListen = namen;
  m_bVerwalten = verwalten;
}

void CDlgVormerkNamen::createControls() {
  auto* leiste = new wxMenuBar;
  auto* listen = new wxMenu;
  listen->Append(ID_NEU, plat::toUi("&Neu"));
  listen->Append(ID_AENDERN, plat::toUi("Än&dern"));
  listen->Append(ID_LOESCHEN, plat::toUi("&Löschen"));
  leiste->Append(listen, plat::toUi("&Listen"));
  auto* daten = new wxMenu;
  daten->Append(ID_IMPORT, plat::toUi("&Import"));
  daten->Append(ID_EXPORT, plat::toUi("&Export"));
  daten->AppendSeparator();
  daten->Append(ID_VEREINIGEN, plat::toUi("&Vereinigen"));
  daten->Append(ID_SCHNEIDEN, plat::toUi("&Schneiden"));
  daten->Append(ID_KOMPLEMENT, plat::toUi("&Komplement"));
  leiste->Append(daten, plat::toUi("&Daten"));
  SetMenuBar(leiste);
  // The id is captured by value because the loop variable no longer exists when the menu event
  // arrives.
  for (int id : {ID_NEU, ID_AENDERN, ID_LOESCHEN, ID_IMPORT, ID_EXPORT, ID_VEREINIGEN,
                 ID_SCHNEIDEN, ID_KOMPLEMENT})
    Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { befehl(id); }, id);

  m_pListe = new CBerichtsListe(client(), IDC_LISTE, wxPoint(0, 0), duSize(400, 188));
  m_pListe->setSortierbar(true);
  m_pListe->setStrgA(true);
  // Both events are needed: deselecting one of two rows also changes which commands are allowed.
  // Skip passes the event on to the control's own handling.
  m_pListe->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { e.Skip(); pruefeAuswahl(); });
  m_pListe->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) { e.Skip(); pruefeAuswahl(); });
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
  m_pListe->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { OnKontextMenue(); });
  // Keys other than Delete are passed on, otherwise the list would lose its keyboard navigation.
  m_pListe->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
    if (e.GetKeyCode() == WXK_DELETE)
      OnLoeschen();
    else
      e.Skip();
  });

  const struct {
    int id;
    const char* text;
    // Distance in pixels from the middle of the window to the middle of the button, negative to
    // the left.
    int versatz;
  } knoepfe[] = {{plat::IDOK, "Auswahl", -249}, {ID_NEU, "Neu", -168},
                 {ID_AENDERN, "Ändern", -83},   {ID_LOESCHEN, "Löschen", 2},
                 {ID_IMPORT, "Import", 86},     {ID_EXPORT, "Export", 170},
                 {plat::IDCANCEL, "Beenden", 254}};
  for (const auto& k : knoepfe) {
    wxButton* b = button(k.id, k.text, 0, 192, 44, 14);
    // OK and Cancel get no handler here, and befehl has no case for their ids.
    if (k.id != plat::IDOK && k.id != plat::IDCANCEL)
      b->Bind(wxEVT_BUTTON, [this, id = k.id](wxCommandEvent&) { befehl(id); });
    m_Knoepfe.emplace_back(b, k.versatz);
  }
  // Relies on "Auswahl" being the first entry of the table above.
  m_Knoepfe.front().first->SetDefault();
}

// Keeps a strip of 36 pixels below the list for the buttons, whose lower edge lies 5 pixels above
// the bottom. In a client area of 800 by 400 the list gets a height of 364, and a button 80 wide
// with offset -249 starts at 400 - 40 - 249 = 111. The null test covers a size event that comes
// before createControls has made the list.
void CDlgVormerkNamen::layout(const wxSize& c) {
  if (!m_pListe) return;
  m_pListe->SetSize(0, 0, c.x, c.y > 36 ? c.y - 36 : 0);
  for (auto& [b, versatz] : m_Knoepfe) {
    wxSize g = b->GetSize();
    b->Move(c.x / 2 - g.x / 2 + versatz, c.y - 5 - g.y);
  }
}

bool CDlgVormerkNamen::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  setCaption(m_strTitel);
  m_pListe->InsertColumn(0, "Vormerklisten", m_pListe->GetClientSize().x);
  m_pListe->SetSingleStyle(wxLC_SINGLE_SEL, m_bEinzelauswahl);
  fuelleListe();
  // Sorting comes before selecting, so that row 0 is the first name in sorted order and not the
  // first element of the linked list. With no rows nothing is selected, and pruefeAuswahl then
  // leaves only new, import and close enabled.
  m_pListe->sortiereNachSpalte(0);
  m_pListe->waehleKeine();
  if (m_pListe->GetItemCount() > 0) m_pListe->waehle(0);
  pruefeAuswahl();
  setInitialisiert();
  return true;
}

// Elements without a record get no row, so a row's element has a pObjekt that can be used. The
// record id becomes the row key that elementVonZeile looks up.
void CDlgVormerkNamen::fuelleListe() {
  m_pListe->loescheAlle();
  for (ListenElement* p = m_pListen; p; p = p->pNext)
    if (p->pObjekt)
      m_pListe->fuegeZeile(p->pObjekt->id, {static_cast<Datensatz1*>(p->pObjekt)->cpText});
}

// Searches by key because sorting moves the rows but not the linked elements, so a row index says
// nothing about the position in m_pListen. Callers test the result for null.
ListenElement* CDlgVormerkNamen::elementVonZeile(int zeile) const {
  return datenbank.findListenElement(m_pListe->getKey(zeile), m_pListen);
}

// In the manager one selected row allows renaming and the complement; a second row turns both off
// and turns uniting and intersecting on. These conditions are repeated in OnKontextMenue and
// partly in befehl, so a change has to be made in all three.
void CDlgVormerkNamen::pruefeAuswahl() {
  if (!m_pListe) return;
  size_t n = m_pListe->getAuswahl().size();
  auto setze = [this](int id, bool an) {
    EnableDlgItem(id, an);
    // OK and Cancel are not in the menu, hence the search for the item before enabling it.
    if (GetMenuBar() && GetMenuBar()->FindItem(id)) GetMenuBar()->Enable(id, an);
  };
  setze(plat::IDOK, n >= 1);
  setze(ID_NEU, true);
  setze(ID_AENDERN, n == 1);
  setze(ID_LOESCHEN, n >= 1);
  setze(ID_IMPORT, true);
  setze(ID_EXPORT, n >= 1);
  setze(plat::IDCANCEL, true);
  setze(ID_VEREINIGEN, m_bVerwalten && n >= 2);
  setze(ID_SCHNEIDEN, m_bVerwalten && n >= 2);
  setze(ID_KOMPLEMENT, m_bVerwalten && n == 1);
}

bool CDlgVormerkNamen::befehl(int id) {
  // A command reaches only what its button or item allows.
  size_t n = m_pListe ? m_pListe->getAuswahl().size() : 0;
  // The result says whether the id is known, not whether anything happened: ID_AENDERN with two
  // rows selected does nothing and still gives true. Deleting and exporting have no test here
  // because both handlers end by themselves when no row is selected.
  switch (id) {
    case ID_NEU: OnNeu(); return true;
    case ID_AENDERN: if (n == 1) OnAendern(); return true;
    case ID_LOESCHEN: OnLoeschen(); return true;
    case ID_IMPORT: OnImport(); return true;
    case ID_EXPORT: OnExport(); return true;
    case ID_VEREINIGEN: if (m_bVerwalten && n >= 2) OnModus(MODUS_VEREINIGUNG); return true;
    case ID_SCHNEIDEN: if (m_bVerwalten && n >= 2) OnModus(MODUS_SCHNITT); return true;
    case ID_KOMPLEMENT: if (m_bVerwalten && n == 1) OnModus(MODUS_KOMPLEMENT); return true;
    default: return false;
  }
}

void CDlgVormerkNamen::OnOK() {
  std::vector<int> auswahl = m_pListe->getAuswahl();
  if (auswahl.empty()) return;
  // Only the selected elements are marked; the others keep the nStatus they came with. Without a
  // selection the dialog stays open.
  for (int z : auswahl)
    if (ListenElement* e = elementVonZeile(z)) e->nStatus = 1;
  EndDialog(plat::IDOK);
}

// The mode has to be stored before OnOK ends the dialog. OnOK itself does not touch it, so
// "Auswahl" or a double click leaves the initial MODUS_ZEIGEN.
void CDlgVormerkNamen::OnModus(int modus) {
  m_nModus = modus;
  OnOK();
}

void CDlgVormerkNamen::OnNeu() {
  CDlgVormerkListeName dlg;
  dlg.setName("", false);
  if (dlg.DoModal() != plat::IDOK || dlg.getName().empty()) return;
  Datensatz1 s;
  setzeName(s, dlg.getName());
  // The record goes to the database first, because its id is needed for the element and for the
  // row key. An id below 1 means it was not stored, and then neither list nor rows change.
  int32_t id = datenbank.insertVormerkName(s);
  if (id < 1) return;
  s.id = id;
  ListenElement* e = Tabelle::newElement(new Datensatz1(s));
  if (!e) return;
  datenbank.addListenElement(e, &m_pListen);
  // The old selection is dropped so that the new row is the only one selected; in the choosing
  // mode OnOK below would otherwise mark the earlier rows as well.
  m_pListe->waehleKeine();
  int zeile = m_pListe->fuegeZeile(id, {s.cpText});
  m_pListe->waehle(zeile);
  m_pListe->setSelectionMark(zeile);
  m_pListe->SetFocus();
  pruefeAuswahl();
  if (m_bAuswahlModus) OnOK();
}

void CDlgVormerkNamen::OnAendern() {
  int zeile = m_pListe->getErsteAuswahl();
  ListenElement* e = zeile < 0 ? nullptr : elementVonZeile(zeile);
  if (!e) return;
  auto* satz = static_cast<Datensatz1*>(e->pObjekt);
  CDlgVormerkListeName dlg;
  dlg.setName(satz->cpText, true);
  if (dlg.DoModal() != plat::IDOK || dlg.getName().empty()) return;
  // The record inside the linked element is changed in place. Row and database then take cpText
  // from it, so a name cut by setzeName looks the same in all three places.
  setzeName(*satz, dlg.getName());
  m_pListe->setText(zeile, 0, satz->cpText);
  datenbank.updateVormerkName(*satz);
}

void CDlgVormerkNamen::OnLoeschen() {
  wxBusyCursor warten;
  int zeile;
  // The first selected row is asked for anew in each round, because removing a row shifts the
  // numbers of those below it. The loop ends only because loescheZeile takes the row, and with it
  // its selection, out of the list.
  while ((zeile = m_pListe->getErsteAuswahl()) >= 0) {
    int32_t id = m_pListe->getKey(zeile);
    if (ListenElement* e = elementVonZeile(zeile)) {
      // The element is unlinked before it is freed, so that m_pListen never leads to freed memory,
      // even when it was the head.
      liste::aushaengen(e, &m_pListen);
      datenbank.FreeVormerkNamenListe(e);
    }
    if (id >= 1) {
      datenbank.delVormerkName(id);
      // The entries of the list go with its name, otherwise they would refer to an id that no name
      // has. The walk runs over a list fetched beforehand, which is released as a whole
      // afterwards.
      ListenElement* alle = datenbank.getAlleVormerkEintraege();
      for (ListenElement* p = alle; p; p = p->pNext)
        if (p->pObjekt && static_cast<Datensatz15*>(p->pObjekt)->Vormerk_Id == id)
          datenbank.delVormerkEintrag(p->pObjekt->id, true);
      datenbank.FreeVormerkListe(alle);
    }
    m_pListe->loescheZeile(zeile);
  }
  pruefeAuswahl();
}

void CDlgVormerkNamen::OnExport() {
  std::vector<int> auswahl = m_pListe->getAuswahl();
  if (auswahl.empty()) return;
  std::vector<std::string> namen;
  for (int z : auswahl) namen.push_back(m_pListe->getText(z, 0));
  // the proposal is a program text; the chooser takes a path
  std::string pfad = vorlagenOrdner() + plat::pathFromText(vormerkdatei::vorschlag(namen));
  std::string name;
  // pfad goes in as the proposal and is afterwards used as the folder; name is appended to it
  // directly, with no separator added here.
  if (!CMainFrame::selectExportVerzeichnis(pfad, name, vormerkdatei::ENDUNG, this)) return;
  if (CApplikation* app = dieApp()) app->schreibeString("Export", pfad.substr(0, 259));
  std::string datei = pfad + name;
  if (CApplikation::existiertPfad(datei) &&
      plat::messageBox("Die Datei existiert bereits.\nÜberschreiben?", "Warnung", plat::MB_YESNO,
                       this) != plat::IDYES)
    return;
  wxBusyCursor warten;
  std::vector<std::pair<int32_t, std::string>> listen;
  for (int z : auswahl) {
    ListenElement* e = elementVonZeile(z);
    // Rows with a key below 1 or without an element are left out of the export.
    if (m_pListe->getKey(z) >= 1 && e)
      listen.emplace_back(e->pObjekt->id, static_cast<Datensatz1*>(e->pObjekt)->cpText);
  }
  vormerkdatei::schreibe(datenbank, datei, listen);
}

void CDlgVormerkNamen::OnImport() {
  const std::string ordner = vorlagenOrdner();
  plat::FileRequest frage;
  frage.title = "Bitte das Verzeichnis auswählen";
  frage.filter = "vml Datei (*.vml)|*.vml||";
  frage.initialPath = ordner + "*.vml";
  frage.folder = ordner;
  frage.mustExist = true;
  std::string datei;
  if (!plat::chooseFile(this, frage, datei)) return;
  // A name typed without an extension gets one: "krimis" becomes "krimis.vml".
  if (plat::splitPath(datei).ext.empty()) datei += ".vml";
  vormerkdatei::ImportErgebnis r;
  {
    // The inner block ends the busy cursor before one of the message boxes below opens.
    wxBusyCursor warten;
    CApplikation* app = dieApp();
    std::string meldungen = app ? app->getProgrammPfad() : std::string();
    CApplikation::addBackslash(meldungen);
    meldungen += "Meldungen/";
    r = vormerkdatei::importiere(datenbank, datei, meldungen);
  }
  if (!r.geoeffnet) {
    plat::messageBox(plat::readErrorMessage(datei, r.lesefehler), "Import-Fehler",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  // None of the three flags set means the file was readable but held no list. A version error or
  // another error does not return early, as lists may have been created before it and must still
  // appear in the dialog.
  if (!r.versionsFehler && !r.listeErzeugt && !r.fehler) {
    plat::messageBox("Die Datei \"" + datei + "\" enthält keine Vormerkliste.", "Import-Fehler",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  if (r.versionsFehler)
    plat::messageBox(vormerkdatei::versionsMeldung(r.version), "Versionsfehler",
                     plat::MB_OK | plat::MB_ICONERROR, this);
  if (r.listeErzeugt) {
    m_pListe->loescheAlle();
    // importiere is not given the names list, so the list is read again from the database. Element
    // pointers taken before this point are invalid afterwards.
    datenbank.FreeVormerkNamenListe(m_pListen);
    m_pListen = datenbank.getVormerkNamenListe();
    fuelleListe();
    pruefeAuswahl();
  }
  if (r.fehler)
    plat::messageBox(vormerkdatei::fehlerMeldung(), "Hinweis...",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
}

void CDlgVormerkNamen::OnKontextMenue() {
  if (m_pListe->getSelectionMark() < 0) return;
  wxMenu menue;
  menue.Append(ID_NEU, plat::toUi("&Neu"));
  menue.Append(ID_AENDERN, plat::toUi("Än&dern"));
  menue.Append(ID_LOESCHEN, plat::toUi("&Löschen"));
  menue.AppendSeparator();
  menue.Append(ID_IMPORT, plat::toUi("&Import"));
  menue.Append(ID_EXPORT, plat::toUi("&Export"));
  menue.AppendSeparator();
  menue.Append(ID_VEREINIGEN, plat::toUi("&Vereinigen"));
  menue.Append(ID_SCHNEIDEN, plat::toUi("&Schneiden"));
  menue.Append(ID_KOMPLEMENT, plat::toUi("&Komplement"));
  size_t n = m_pListe->getAuswahl().size();
  menue.Enable(ID_AENDERN, n == 1);
  menue.Enable(ID_LOESCHEN, n >= 1);
  menue.Enable(ID_EXPORT, n >= 1);
  menue.Enable(ID_VEREINIGEN, m_bVerwalten && n >= 2);
  menue.Enable(ID_SCHNEIDEN, m_bVerwalten && n >= 2);
  menue.Enable(ID_KOMPLEMENT, m_bVerwalten && n == 1);
  // A result of 0 means nothing was chosen, and no command runs.
  if (int id = plat::popupMenu(m_pListe, menue)) befehl(id);
}

// Renaming and deleting in the dialog reach the database at once, so they remain even when the
// chooser is cancelled; only the entering of objects depends on OK.
bool CDlgVormerkNamen::vormerken(CMainFrame* frame,
                                 const std::vector<std::pair<int, int32_t>>& objekte) {
  CDlgVormerkNamen dlg;
  dlg.setDaten(frame, datenbank.getVormerkNamenListe(), false);
  dlg.setAuswahlModus(true);
  int r = dlg.DoModal();
  ListenElement* namen = dlg.getListen();
  bool gespeichert = false;
  if (r == plat::IDOK && !objekte.empty()) {
    wxBusyCursor warten;
    for (ListenElement* p = namen; p; p = p->pNext) {
      if (p->nStatus != 1 || !p->pObjekt) continue;
      for (const auto& [art, id] : objekte) {
        Datensatz15 e;
        e.Vormerk_Id = p->pObjekt->id;
        e.Objekt_Typ = art;
        e.Objekt_Id = id;
        // Each pair of chosen list and object is looked up before it is stored. Two lists and
        // three objects make six lookups, and if one entry exists already, five are stored. One
        // successful store is enough for the result true.
        ListenElement* schon = datenbank.getVormerkEintraege(e);
        if (!schon && datenbank.speichereVormerkEintrag(e) > 0) gespeichert = true;
        datenbank.FreeVormerkListe(schon);
      }
    }
  }
  datenbank.FreeVormerkNamenListe(namen);
  return gespeichert;
}
