/*
 * Shows watch list entries as rows whose keys are the entry ids, with m_pEintraege as the working
 * list behind them. setDaten must come before the dialog opens; fuelleListe then builds the rows
 * for the chosen mode, and eintragVonZeile leads from a row back to its entry. Menu, button and
 * context commands meet in befehl. Deleting and moving to other lists change the database at once,
 * whereas reordering touches only the rows until OnOK stores it in mode 1. Sorting and deleting
 * can change the list's head, so the caller takes it back through getEintraege.
 */
#include "ui/organise/CDlgVormerkListe.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Listen.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Popup.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CMainFrame.h"
#include "ui_kern/VormerkMengen.h"
#include "ui/organise/CDlgVormerkNamen.h"

namespace {

// Copies the records by value, so the array stays valid after the source list is freed; mode 4
// relies on this. Elements without an object are left out, and a null list gives an empty array.
vormerk::Eintraege alsFeld(ListenElement* p) {
  vormerk::Eintraege r;
  for (; p; p = p->pNext)
    if (p->pObjekt) r.push_back(*static_cast<Datensatz15*>(p->pObjekt));
  return r;
}

// "@@@" marks a box that could not be determined, which keeps it apart from a box with an empty
// title. The text is copied before the element is released.
std::string boxTitel(int32_t boxId) {
  if (boxId < 1) return "@@@";
  BoxElement* b = datenbank.getBox(boxId);
  if (!b) return "@@@";
  std::string t = b->cpText;
  FreeBoxListe(b);
  return t;
}

}  // namespace

CDlgVormerkListe::CDlgVormerkListe()
    : CDlgMenueBasis(nullptr, "Inhalt der Vormerkliste(n)", "vormerkliste", RAHMEN_GROESSE) {
  setVorlage(360, 210);
  setMindestGroesse(538, 360);
}

CDlgVormerkListe::~CDlgVormerkListe() = default;

// The mode decides what fuelleListe shows; a value outside 1 to 4 leaves the list empty.
void CDlgVormerkListe::setDaten(CMainFrame* frame, ListenElement* eintraege, int modus) {
  setFrame(frame);
  m_pEintraege = eintraege;
  m_nModus = modus;
}

// The plural ending depends on the count: 1 gives "[1 Element]", 0 and 3 give "[0 Elemente]" and
// "[3 Elemente]".
std::string CDlgVormerkListe::titelText(int anzahl) {
  return formatiere("Inhalt der Vormerkliste(n) [%d Element%s]", anzahl, anzahl == 1 ? "" : "e");
}

void CDlgVormerkListe::createControls() {
  auto* leiste = new wxMenuBar;
  appendBarCommand(leiste, ID_DRUCK, "&Druck");
  appendBarCommand(leiste, ID_ZWISCHENABLAGE, "&Zwischenablage");
  appendBarCommand(leiste, ID_SUCHEN, "&Suchen...");
  appendBarCommand(leiste, ID_UEBERSICHT, "Ü&bersicht...");
  appendBarCommand(leiste, ID_XML, "XML...");
  auto* auswahl = new wxMenu;
  auswahl->Append(ID_KOPIEREN, plat::toUi("&Kopieren..."));
  auswahl->Append(ID_VERSCHIEBEN, plat::toUi("&Verschieben..."));
  leiste->Append(auswahl, plat::toUi("&Auswahl..."));
  auto* zeile = new wxMenu;
  zeile->Append(ID_HOCH, plat::toUi("&Hoch"));
  zeile->Append(ID_RUNTER, plat::toUi("&Runter"));
  leiste->Append(zeile, plat::toUi("&Zeile..."));
  SetMenuBar(leiste);
  // The tag ids have no entry in the menu bar but are bound here as well. The lambda copies id, as
  // the loop variable is gone when the command arrives.
  for (int id : {ID_DRUCK, ID_ZWISCHENABLAGE, ID_SUCHEN, ID_UEBERSICHT, ID_XML, ID_KOPIEREN,
                 ID_VERSCHIEBEN, ID_HOCH, ID_RUNTER, ID_TAGS, ID_STEMPELTAGS})
    Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { befehl(id); }, id);

  m_pListe = new CBerichtsListe(client(), IDC_LISTE, wxPoint(0, 0), duSize(360, 188));
  m_pListe->setSortierbar(true);
  m_pListe->setStrgA(true);
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnDoppelklick(); });
  m_pListe->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { OnKontextMenue(); });
  // Keys other than Delete are skipped, so that the list's normal key handling still sees them.
  m_pListe->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
    if (e.GetKeyCode() == WXK_DELETE)
      OnLoeschen();
    else
      e.Skip();
  });
  // versatz is the distance in pixels of the button's centre from the middle of the window, used
  // by layout.
  const struct {
    int id;
    const char* text;
    int versatz;
  } knoepfe[] = {{plat::IDOK, "OK", -146},
                 {ID_LOESCHEN, "Löschen", -50},
                 {ID_HOCH, "Hoch", 49},
                 {ID_RUNTER, "Runter", 145}};
  for (const auto& k : knoepfe) {
    wxButton* b = button(k.id, k.text, 0, 192, 50, 14);
    // OK is given no command handler here; befehl does not know its id.
    if (k.id != plat::IDOK) b->Bind(wxEVT_BUTTON, [this, id = k.id](wxCommandEvent&) { befehl(id); });
    m_Knoepfe.emplace_back(b, k.versatz);
  }
  m_Knoepfe.front().first->SetDefault();
}

void CDlgVormerkListe::layout(const wxSize& c) {
  // Sizing can be asked for before the list has been created.
  if (!m_pListe) return;
  // Leaves 36 pixels for the buttons and stops at height 0 in a very low window, so the height
  // never turns negative.
  m_pListe->SetSize(0, 0, c.x, c.y > 36 ? c.y - 36 : 0);
  for (auto& [b, versatz] : m_Knoepfe) {
    wxSize g = b->GetSize();
    // With a width of 600 and buttons 80 wide, OK starts at 300 - 40 - 146 = 114 and "Runter" at
    // 405.
    b->Move(c.x / 2 - g.x / 2 + versatz, c.y - 3 - g.y);
  }
}

bool CDlgVormerkListe::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  int w = m_pListe->GetClientSize().x;
  // The columns share the width in eighths, 2 + 1 + 2 + 3: at 800 pixels they get 200, 100, 200
  // and 300.
  m_pListe->InsertColumn(SPALTE_LISTE, "Vormerkliste", 2 * w / 8);
  m_pListe->InsertColumn(SPALTE_TYP, "Typ", w / 8);
  m_pListe->InsertColumn(SPALTE_BOX, "Box", 2 * w / 8);
  m_pListe->InsertColumn(SPALTE_TITEL, "Titel", 3 * w / 8);
  {
    wxBusyCursor warten;
    fuelleListe();
  }
  if (m_pEintraege && m_pListe->GetItemCount() > 0) m_pListe->waehle(0);
  setTitelAnzahl();
  CMainFrame* f = getFrame();
  // Runs after the first row was selected and widens that selection to all rows.
  if (f && f->getOptionen2()->flag[5]) m_pListe->waehleAlle();
  setInitialisiert();
  return true;
}

void CDlgVormerkListe::setTitelAnzahl() { setCaption(titelText(m_pListe->GetItemCount())); }

void CDlgVormerkListe::fuegeZeileEin(const Datensatz15& e, const std::string& liste) {
  std::string typ = "???", box = "???", titel = "???";
  switch (e.Objekt_Typ) {
    case ART_BOX:
      typ = "Box";
      box = titel = "";
      if (BoxElement* b = datenbank.getBox(e.Objekt_Id)) {
        box = titel = b->cpText;
        FreeBoxListe(b);
      }
      break;
    case ART_DVD:
      typ = "Dvd";
      box = titel = "";
      if (DvdElement* d = datenbank.getDvd(e.Objekt_Id)) {
        titel = d->cpText;
        FreeDvdListe(d);
        box = boxTitel(datenbank.getBoxIdVonDvd(e.Objekt_Id));
      }
      break;
    case ART_FILM:
      typ = "Film";
      box = titel = "";
      if (FilmElement* f = datenbank.getFilm(e.Objekt_Id)) {
        titel = f->cpTitel;
        FreeFilmListe(f);
        // The film's box is reached through its disc. Without a disc the id becomes -1, which
        // boxTitel turns into "@@@".
        int32_t dvd = datenbank.getDvdIdVonFilm(e.Objekt_Id);
        box = boxTitel(dvd > 0 ? datenbank.getBoxIdVonDvd(dvd) : -1);
      }
      break;
    default:
      break;
  }
  // The entry id becomes the row key, the only link from the row back to m_pEintraege.
  m_pListe->fuegeZeile(e.id, {liste, typ, box, titel});
}

// Mode 1 names each row after the entry's own watch list. Modes 2 to 4 compute a result set first,
// then give its rows one common name, since such a row stands for a combination of lists.
void CDlgVormerkListe::fuelleListe() {
  m_pListe->loescheAlle();
  vormerk::Eintraege zeilen;
  const char* name = "";
  switch (m_nModus) {
    case 1: {
      // Sorting can put another element at the head, so the result is stored back before the walk.
      m_pEintraege = CApplikation::sortUrObjektListe(m_pEintraege);
      for (ListenElement* p = m_pEintraege; p; p = p->pNext) {
        const auto* e = static_cast<const Datensatz15*>(p->pObjekt);
        if (!e) continue;
        Datensatz1 b;
        // b is a search pattern carrying only the id. An entry whose list name is not found gets
        // no row.
        b.id = e->Vormerk_Id;
        ListenElement* l = e->Vormerk_Id >= 1 ? datenbank.sucheVormerkName(b) : nullptr;
        if (!l) continue;
        fuegeZeileEin(*e, static_cast<Datensatz1*>(l->pObjekt)->cpText);
        datenbank.FreeVormerkNamenListe(l);
      }
      return;
    }
    case 2:
      name = "Vereinigung";
      zeilen = vormerk::vereinigung(alsFeld(m_pEintraege));
      break;
    case 3:
      name = "Schnitt";
      zeilen = vormerk::schnitt(alsFeld(m_pEintraege));
      break;
    case 4: {
      name = "Komplement";
      CDlgVormerkNamen dlg;
      dlg.setDaten(getFrame(), datenbank.getVormerkNamenListe(), false);
      dlg.setEinzelauswahl(true);
      dlg.setTitel("Bitte die zweite Liste auswählen...");
      int r = dlg.DoModal();
      ListenElement* namen = dlg.getListen();
      // The entries handed to setDaten are the first set, the list chosen here the second. After a
      // cancel zeilen stays empty, so no rows appear.
      if (r == plat::IDOK) {
        vormerk::Eintraege zweite;
        for (ListenElement* n = namen; n; n = n->pNext) {
          if (n->nStatus != 1 || !n->pObjekt) continue;
          Datensatz15 b;
          b.Vormerk_Id = n->pObjekt->id;
          ListenElement* l = datenbank.getVormerkEintraege(b);
          // The records are copied out before l is freed two lines further on.
          vormerk::Eintraege teil = alsFeld(l);
          zweite.insert(zweite.end(), teil.begin(), teil.end());
          datenbank.FreeVormerkListe(l);
        }
        zeilen = vormerk::komplement(alsFeld(m_pEintraege), zweite);
      }
      datenbank.FreeVormerkNamenListe(namen);
      break;
    }
    default:
      return;
  }
  for (const Datensatz15& e : zeilen) fuegeZeileEin(e, name);
}

// Accepts row numbers out of range, so callers can pass a selection mark of -1 and get null. The
// pointer belongs to m_pEintraege and must not be used once entferneZeile has removed the element.
Datensatz15* CDlgVormerkListe::eintragVonZeile(int zeile) const {
  if (zeile < 0 || zeile >= m_pListe->GetItemCount()) return nullptr;
  ListenElement* e = datenbank.findListenElement(m_pListe->getKey(zeile), m_pEintraege);
  return e ? static_cast<Datensatz15*>(e->pObjekt) : nullptr;
}

// Common entry point for menu bar, buttons and context menu, so a command behaves alike wherever
// it is chosen. Unknown ids change nothing and give false.
bool CDlgVormerkListe::befehl(int id) {
  switch (id) {
    case ID_LOESCHEN: OnLoeschen(); return true;
    case ID_HOCH: OnHoch(); return true;
    case ID_RUNTER: OnRunter(); return true;
    case ID_DRUCK: OnDruck(); return true;
    case ID_ZWISCHENABLAGE: OnZwischenablage(); return true;
    case ID_SUCHEN: OnSuchen(); return true;
    case ID_UEBERSICHT: OnUebersicht(); return true;
    case ID_XML: OnXml(); return true;
    case ID_KOPIEREN: kopiereEintraege(false); return true;
    case ID_VERSCHIEBEN: kopiereEintraege(true); return true;
    case ID_TAGS: OnTags(); return true;
    case ID_STEMPELTAGS: OnStempeltags(); return true;
    default: return false;
  }
}

// Takes the entry out of memory and view but not out of the database; callers delete it there
// first, while its id can still be read. The element goes before the row, because the row holds
// the key needed to find it.
void CDlgVormerkListe::entferneZeile(int zeile) {
  if (ListenElement* e = datenbank.findListenElement(m_pListe->getKey(zeile), m_pEintraege))
    delListenElement(e, &m_pEintraege);
  m_pListe->loescheZeile(zeile);
}

void CDlgVormerkListe::OnLoeschen() {
  wxBusyCursor warten;
  int zeile;
  // The selection is asked for anew after each removal because later rows move up: with rows 2 and
  // 4 selected, the second pass finds the old row 4 at 3.
  while ((zeile = m_pListe->getErsteAuswahl()) >= 0) {
    if (Datensatz15* e = eintragVonZeile(zeile)) datenbank.delVormerkEintrag(e->id, true);
    entferneZeile(zeile);
  }
  setTitelAnzahl();
}

void CDlgVormerkListe::tauscheZeilen(int a, int b) {
  // Texts and keys move through the row data; the states follow.
  std::vector<std::string> ta, tb;
  // Both rows' texts are read completely before either is written, otherwise the second copy would
  // read texts already overwritten.
  for (int s = 0; s < 4; ++s) {
    ta.push_back(m_pListe->getText(a, s));
    tb.push_back(m_pListe->getText(b, s));
  }
  int32_t ka = m_pListe->getKey(a), kb = m_pListe->getKey(b);
  for (int s = 0; s < 4; ++s) {
    m_pListe->setText(a, s, tb[s]);
    m_pListe->setText(b, s, ta[s]);
  }
  // The keys must move with the texts. If they stayed, a row would lead to its neighbour's entry
  // and OnOK would store the old order.
  if (StringListe* d = m_pListe->getZeilenDaten(a)) d->key = kb;
  if (StringListe* d = m_pListe->getZeilenDaten(b)) d->key = ka;
  long maske = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  // Both states are read before the first is set, since changing one row can affect the other.
  long sa = m_pListe->GetItemState(a, maske), sb = m_pListe->GetItemState(b, maske);
  m_pListe->SetItemState(a, sb, maske);
  m_pListe->SetItemState(b, sa, maske);
}

void CDlgVormerkListe::OnHoch() {
  int marke = m_pListe->getSelectionMark();
  // Moves only a single selected row; row 0 has nothing above it.
  if (m_pListe->getAuswahl().size() != 1 || marke < 1 || marke >= m_pListe->GetItemCount()) return;
  tauscheZeilen(marke, marke - 1);
  // The mark follows the entry, so pressing again moves the same one further: from row 3 to 2,
  // then to 1.
  m_pListe->setSelectionMark(marke - 1);
  m_pListe->EnsureVisible(marke - 1);
  m_pListe->SetFocus();
}

void CDlgVormerkListe::OnRunter() {
  int marke = m_pListe->getSelectionMark();
  // The last row stays put: with 5 rows, mark 4 fails because 4 + 1 reaches the count.
  if (m_pListe->getAuswahl().size() != 1 || marke < 0 || marke + 1 >= m_pListe->GetItemCount())
    return;
  tauscheZeilen(marke, marke + 1);
  m_pListe->setSelectionMark(marke + 1);
  m_pListe->EnsureVisible(marke + 1);
  m_pListe->SetFocus();
}

// Stores the displayed order by deleting the entries and saving them again from top to bottom. The
// other modes show computed sets, so OK only closes the dialog there.
void CDlgVormerkListe::OnOK() {
  if (m_nModus == 1) {
    wxBusyCursor warten;
    // The rows' entries in row order, before the old rows go.
    std::vector<Datensatz15> neu;
    for (int z = 0; z < m_pListe->GetItemCount(); ++z)
      if (Datensatz15* e = eintragVonZeile(z)) neu.push_back(*e);
    for (ListenElement* p = m_pEintraege; p; p = p->pNext)
      if (p->pObjekt) datenbank.delVormerkEintrag(p->pObjekt->id, true);
    for (Datensatz15 e : neu) {
      // The old record has just been deleted, so the entry is saved without its former id.
      e.id = 0;
      datenbank.speichereVormerkEintrag(e);
    }
  }
  EndDialog(plat::IDOK);
}

// Copies each selected entry into each chosen list; moving then removes the originals.
void CDlgVormerkListe::kopiereEintraege(bool verschieben) {
  wxBusyCursor warten;
  CDlgVormerkNamen dlg;
  dlg.setDaten(getFrame(), datenbank.getVormerkNamenListe(), false);
  int r = dlg.DoModal();
  ListenElement* namen = dlg.getListen();
  if (r == plat::IDOK) {
    std::vector<int> auswahl = m_pListe->getAuswahl();
    // Remembers per selected row whether at least one copy was stored, so a move does not lose an
    // entry whose copies all failed.
    std::vector<bool> kopiert(auswahl.size(), false);
    for (ListenElement* n = namen; n; n = n->pNext) {
      if (n->nStatus != 1 || !n->pObjekt) continue;
      for (size_t i = 0; i < auswahl.size(); ++i) {
        Datensatz15* e = eintragVonZeile(auswahl[i]);
        if (!e) continue;
        // Takes over only the object's kind and id; the list id comes from the target name.
        Datensatz15 kopie;
        kopie.Vormerk_Id = n->pObjekt->id;
        kopie.Objekt_Typ = e->Objekt_Typ;
        kopie.Objekt_Id = e->Objekt_Id;
        if (datenbank.speichereVormerkEintrag(kopie) > 0) kopiert[i] = true;
      }
    }
    if (verschieben) {
      // Only rows whose entry went somewhere leave their list and the view.
      for (size_t i = auswahl.size(); i-- > 0;) {
        if (!kopiert[i]) continue;
        if (Datensatz15* e = eintragVonZeile(auswahl[i])) datenbank.delVormerkEintrag(e->id, true);
        entferneZeile(auswahl[i]);
      }
      setTitelAnzahl();
    }
  }
  datenbank.FreeVormerkNamenListe(namen);
}

// Takes selected rows only; with none selected the text is empty.
std::string CDlgVormerkListe::getAuswahlText() const {
  std::string t;
  for (int z : m_pListe->getAuswahl())
    t += formatiere("[%s]:\t%s\t{%s}\r\n", m_pListe->getText(z, SPALTE_TYP).c_str(),
                    m_pListe->getText(z, SPALTE_TITEL).c_str(),
                    m_pListe->getText(z, SPALTE_LISTE).c_str());
  return t;
}

void CDlgVormerkListe::OnDruck() {
  wxBusyCursor warten;
  std::string t = getAuswahlText();
  if (CApplikation* app = dieApp()) app->druckeText(t.c_str(), t.size());
}

void CDlgVormerkListe::OnZwischenablage() {
  wxBusyCursor warten;
  if (CApplikation* app = dieApp()) app->TextKopieren(this, getAuswahlText(), false);
}

// Writes the selected entries as XML into an info dialog. Each object is searched from its box
// downwards, and each level is loaded before its list is walked.
void CDlgVormerkListe::OnXml() {
  CMainFrame* f = getFrame();
  CApplikation* app = dieApp();
  std::vector<int> auswahl = m_pListe->getAuswahl();
  if (!f || !app || auswahl.empty()) return;
  CDlgInfos dlg;
  {
    wxBusyCursor warten;
    dlg.setDaten(f, "XML-Ausgabe", "");
    dlg.setExtension("xml");
    f->XmlKopf(&dlg);
    app->stoppuhr(true);
    for (int z : auswahl) {
      Datensatz15* e = eintragVonZeile(z);
      if (!e) continue;
      // Works up to the box: film 9 on disc 4 in box 2 sets dvdId to 4 and boxId to 2. A box entry
      // leaves dvdId at -1 and keeps its own id.
      int32_t boxId = -1, dvdId = -1;
      if (e->Objekt_Typ == ART_BOX) boxId = e->Objekt_Id;
      if (e->Objekt_Typ == ART_DVD) dvdId = e->Objekt_Id;
      if (e->Objekt_Typ == ART_FILM) dvdId = datenbank.getDvdIdVonFilm(e->Objekt_Id);
      if (dvdId > 0) boxId = datenbank.getBoxIdVonDvd(dvdId);
      BoxElement* box = boxId > 0 ? app->findeBox(boxId) : nullptr;
      if (!box) continue;
      if (e->Objekt_Typ == ART_BOX) {
        // A box is written with all it contains, so every level is loaded; the disc branch below
        // does the same for a disc.
        f->ladeAlleBoxObjekte(box, wxTreeItemId(box->hItem));
        f->XmlBox(box, &dlg, false);
        continue;
      }
      f->loadBoxObjekte(box, wxTreeItemId(box->hItem));
      // The walk only goes forward through pNext, so it has to begin at the first disc.
      DvdElement* dvd = box->pDvds ? liste::erstes(box->pDvds) : nullptr;
      while (dvd && dvd->id != dvdId) dvd = dvd->pNext;
      if (!dvd) continue;
      if (e->Objekt_Typ == ART_DVD) {
        f->ladeAlleDvdObjekte(dvd, wxTreeItemId(dvd->hItem));
        f->XmlDvd(dvd, &dlg, false);
        continue;
      }
      f->loadDvdObjekte(dvd, wxTreeItemId(dvd->hItem));
      FilmElement* film = dvd->pFilme ? liste::erstes(dvd->pFilme) : nullptr;
      while (film && film->id != e->Objekt_Id) film = film->pNext;
      if (!film) continue;
      f->loadFilmObjekte(film, wxTreeItemId(film->hItem));
      f->XmlFilm(film, &dlg, false);
    }
    f->XmlEnde(&dlg);
    // The stopwatch is read before the dialog opens, so the time in the title covers the export
    // and not the reading.
    dlg.setTitel(formatiere("XML-Ausgabe [%s]", CApplikation::msZuZeit(app->stoppuhr(false)).c_str()));
  }
  dlg.DoModal();
}

void CDlgVormerkListe::OnDoppelklick() {
  // waehleImBaum needs both output variables, but here only the selection it makes in the main
  // tree matters.
  int art = 0;
  int32_t id = 0;
  waehleImBaum(art, id);
}

void CDlgVormerkListe::OnKontextMenue() {
  std::vector<int> auswahl = m_pListe->getAuswahl();
  int marke = m_pListe->getSelectionMark();
  if (marke < 0 || auswahl.empty()) return;
  wxMenu menue;
  menue.Append(ID_KOPIEREN, plat::toUi("Kopieren"));
  menue.Append(ID_VERSCHIEBEN, plat::toUi("Verschieben"));
  // Tags and row moves apply to one object, so a multiple selection is offered only copying and
  // moving.
  if (auswahl.size() == 1) {
    menue.AppendSeparator();
    menue.AppendCheckItem(ID_TAGS, plat::toUi("Tags"));
    menue.Append(ID_STEMPELTAGS, plat::toUi("&Stempeltags..."));
    menue.AppendSeparator();
    menue.Append(ID_HOCH, plat::toUi("Hoch"));
    menue.Append(ID_RUNTER, plat::toUi("Runter"));
    Datensatz15* e = eintragVonZeile(marke);
    CApplikation* app = dieApp();
    // The mark shows that the object has a tag file; it stays off when the row's entry is no
    // longer in the list.
    if (e && app) menue.Check(ID_TAGS, CApplikation::existiertDatei(app->getTagDatei(e->Objekt_Typ, e->Objekt_Id)));
  }
  // A result of 0 means nothing was chosen; other ids run through befehl.
  if (int id = plat::popupMenu(m_pListe, menue)) befehl(id);
}
