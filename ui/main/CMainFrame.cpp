/*
 * Runs the main window: a splitter with the tree on the left and the forms on the right. Starting
 * goes through erzeuge, which builds menu and status bar, then checks the data version, reads
 * options and filters and restores the window position. Menu commands pass through OnMenu into one
 * table of handlers merged from a table per topic. A timer keeps the lock-key fields and the
 * memorial menu entry current. Closing saves the position and frees the tree's records while the
 * tree still exists; the destructor then releases the loader and the filters.
 */
#include "ui/main/CMainFrame.h"

#include <cassert>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "app/Verschluesselt.h"
#include "ui/app/CDlgAnimText.h"
#include "ui/app/CDlgInfo.h"
#include "ui/app/CQuillorApp.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Clock.h"
#include "platform/ComputerName.h"
#include "platform/FileError.h"
#include "platform/Paths.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "platform/wx/WindowPlacement.h"
#include "res/resource.h"
#include "ui/main/CBaumLader.h"
#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CPSOptionen.h"
#include "ui/main/CRightPane.h"
#include "ui/main/MenueIds.h"

// Both lists are owned here: ladeAktivenFilter frees and replaces them, and the destructor frees
// the last ones.
FilterListe* aktiverFilter = nullptr;
FilterListe* aktiverXmlFilter = nullptr;

namespace {
constexpr int UMFRAGE_MS = 250;  // lock-key indicators; the memorial test every 4th tick
}  // namespace

CMainFrame::CMainFrame() {
  if (CApplikation* app = dieApp()) {
    // The folder names are appended directly, so the program path has to end with a separator.
    std::string p = app->getProgrammPfad();
    app->setDatenPfad(p + "Daten/");
    app->setCoverPfad(p + "Cover/");
    app->setKommentarPfad(p + "Kommentar/");
    app->setInhaltPfad(p + "Inhalt/");
    app->setRestePfad(p + "Reste/");
    app->setMeldungenPfad(p + "Meldungen/");
    app->setVorlagenPfad(p + "Vorlagen/");
    app->setTagsPfad(p + "Tags/");
    app->setOclPfad(p + "Ocl/");
  }
}

CMainFrame::~CMainFrame() {
  // Repeated here because a start that fails never sets m_bErzeugt, and OnCloseWindow then skips
  // its own cleanup.
  beendeUmfrage();
  delete m_pLader;
  m_pLader = nullptr;
  aktiverFilter = FreeFilterListe(aktiverFilter);
  aktiverXmlFilter = FreeFilterListe(aktiverXmlFilter);
}

bool CMainFrame::erzeuge() {
  if (!Create(nullptr, wxID_ANY, plat::toUi(APP_TITEL), wxDefaultPosition, wxSize(900, 640)))
    return false;
#ifdef __WXGTK__
  // The toolkit would map the window first at a size of 2 x 1 pixels while it
  // waits for the manager's frame: the menu bar then cannot be laid out
  // (a toolkit warning), the manager places the window where it likes and the
  // splitter is squeezed. Shown at once, the window keeps its placement;
  // the frame's size is held after the show (platform placement).
  m_deferShow = false;
#endif
  // The order matters: OnCreateClient updates the status bar and the help menu that OnCreate
  // makes. If either fails, m_bErzeugt stays false and closing neither saves a position nor frees
  // data.
  if (!OnCreate() || !OnCreateClient()) return false;
  m_bErzeugt = true;
  return true;
}

bool CMainFrame::OnCreate() {
  CQuillorApp* app = dynamic_cast<CQuillorApp*>(wxApp::GetInstance());
  if (app && app->hIcon1.IsOk()) SetIcon(app->hIcon1);
  SetMenuBar(erzeugeMenueLeiste());
  m_pStatusBar = CreateStatusBar(4, wxSTB_DEFAULT_STYLE);
  if (!m_pStatusBar) return false;
  // Field 0 takes the remaining width; the three fields for the lock keys have 40 pixels each.
  const int breiten[4] = {-1, 40, 40, 40};
  m_pStatusBar->SetStatusWidths(4, breiten);
  // Slots 1 to 6 hold the upper age limits, with the icon for each at the same position in icons.
  // Slot 0 is no limit: setFskIndex stores the chosen slot number there.
  const int grenzen[7] = {0, 0, 6, 12, 16, 18, 255};
  const int icons[7] = {0, IDI_FSK0, IDI_FSK6, IDI_FSK12, IDI_FSK16, IDI_FSK18, IDI_FSK_UNBEKANNT};
  for (int i = 0; i < 7; ++i) {
    m_nFskGrenze[i] = grenzen[i];
    m_nFskIcon[i] = icons[i];
  }
  // F1 is the framework's help command; Ctrl+N/O/S/P have no accelerators.
  wxAcceleratorEntry f1(wxACCEL_NORMAL, WXK_F1, wxIdVon(ID_HILFE));
  SetAcceleratorTable(wxAcceleratorTable(1, &f1));
  Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this);
  Bind(wxEVT_SHOW, &CMainFrame::OnShowWindow, this);
  return true;
}

bool CMainFrame::OnCreateClient() {
  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxSP_3D | wxSP_LIVE_UPDATE);
  m_pLeftView = new CLeftView(m_pSplitter);
  m_pRightPane = new CRightPane(m_pSplitter);
  if (!m_pRightPane->OnCreateClient()) {
    // Destroying the splitter takes both panes with it, so all three pointers are cleared.
    m_pSplitter->Destroy();
    m_pSplitter = nullptr;
    m_pLeftView = nullptr;
    m_pRightPane = nullptr;
    return false;
  }
  // A minimum above zero keeps the user from closing a pane by dragging the sash to the edge.
  m_pSplitter->SetMinimumPaneSize(1);

  if (CApplikation* app = dieApp()) app->setVerzeichnisse();
  // Leaves before options are read or written back and before any filter is loaded;
  // pruefeDatenVersion has told the user and set the exit code.
  if (!pruefeDatenVersion()) return false;
  meldeUnlesbareTabellen();

  m_pLeftView->setFrame(this);
  m_pRightPane->setFrame(this);
  // The casts are unchecked: views 1, 2 and 3 have to be the box, DVD and film form, matching the
  // default ids of their constructors.
  m_pBoxView = static_cast<CFormViewBox*>(m_pRightPane->getView(1));
  m_pDvdView = static_cast<CFormViewDvd*>(m_pRightPane->getView(2));
  m_pFilmView = static_cast<CFormViewFilm*>(m_pRightPane->getView(3));

  CApplikation* app = dieApp();
  if (app) {
    // These four values are read before saveOptionen runs, because it writes all of them back and
    // would otherwise store whatever m_Optionen held.
    app->getFilter(m_Optionen.lFilter);
    app->getXMLFilter(m_Optionen.lXmlFilter);
    app->getMaxFilmeAufklappen(m_Optionen.lMaxFilmeAufklappen);
    app->getFilmTitelSuche(m_Optionen.lFilmTitelSuche);
    int32_t wort = 0;
    // If no option word can be read, the default is used and stored at once by the save below. The
    // second word is handled the same way.
    if (!app->getOptions(wort)) wort = OPTIONEN_VORGABE;
    unpackOptionen(uint32_t(wort));
    saveOptionen();
    int32_t wort2 = 0;
    if (!app->getOptions2(wort2)) wort2 = OPTIONEN2_VORGABE;
    unpackOptionen2(uint32_t(wort2));
    saveOptionen2();
  }
  // The filter numbers come from the options, so this has to follow the block above.
  ladeFilter();
  ladeXmlFilter();

  int breite = 250;
  plat::TopLevelPlacement platzierung(this);
  // The width is set to 250 again on failure, in case the call changed it before giving up.
  if (!app || !app->ladeFensterPosition("WP_main", &platzierung, &breite)) breite = 250;
  m_pSplitter->SplitVertically(m_pLeftView, m_pRightPane, breite);

  if (app) {
    std::string lw;
    // Only the first character counts: "D:" sets drive D.
    if (app->leseString("DvdRom", lw) && !lw.empty()) app->setLaufwerk(lw[0]);
  }
  // No system menu on this desktop: "Inf&o..." is the "?" menu's "&Info".
  m_Umfrage.SetOwner(this);
  // Started only now that the menu bar and status bar exist, since each tick writes to them.
  m_Umfrage.Start(UMFRAGE_MS);
  updateMemoriamMenu();
  updateStatusLeiste();
  // the forms start with the options read above
  m_pRightPane->initialUpdate();
  return true;
}

void CMainFrame::meldeUnlesbareTabellen() {
  // A table that cannot be opened reads as empty; say so once, so that the
  // user does not take it for lost data.
  // A damaged one is named too, and written only once the user was told.
  std::vector<std::pair<std::string, int>> fehler = datenbank.getUnlesbareTabellen();
  std::vector<std::pair<std::string, std::string>> schaeden = datenbank.getTabellenSchaeden();
  // With nothing to report, no message appears and gibTabellenFrei is not called.
  if (fehler.empty() && schaeden.empty()) return;
  CApplikation* app = dieApp();
  const std::string ordner = app ? app->getDatenPfad() : std::string();
  std::string text;
  if (!fehler.empty()) {
    text = "Diese Dateien im Datenordner\n" + ordner + "\nkönnen nicht geöffnet werden:\n";
    for (const auto& [name, grund] : fehler)
      text += "\n" + name + ": " + Datenbank::tabellenGrund(grund);
    text += "\n\nIhr Inhalt fehlt in der Anzeige, bis die Ursache behoben ist.";
  }
  if (!schaeden.empty()) {
    if (!text.empty()) text += "\n\n";
    text += "Diese Dateien im Datenordner\n" + ordner + "\nsind beschädigt oder schreibgeschützt:\n";
    for (const auto& [name, grund] : schaeden) text += "\n" + name + ": " + grund;
    text += "\n\nSichern Sie die Dateien, bevor Sie Daten ändern.";
  }
  plat::messageBox(text, "Warnung", plat::MB_OK | plat::MB_ICONWARNING, this);
  // Comes after the message box has closed, so no damaged table is released for writing before the
  // user has read the warning.
  datenbank.gibTabellenFrei();
}

bool CMainFrame::pruefeDatenVersion() {
  CApplikation* app = dieApp();
  if (app) {
    // The log is chosen and its old file deleted first, so it holds the lines of this check alone.
    app->setMeldungsDatei("datenversion.log");
    plat::deleteFile(app->getMeldungenPfad() + "datenversion.log");
  }
  int32_t ist[4] = {}, soll[4] = {};
  std::string istDatum, sollDatum;
  bool gelesen = datenbank.getDatenVersion(&ist[0], &ist[1], &ist[2], &ist[3], &istDatum);
  datenbank.getSollVersion(&soll[0], &soll[1], &soll[2], &soll[3], &sollDatum);
  plat::LocalTime t = plat::now();
  schreibeMeldung("Daten-Version [%02d.%02d.%04d, %02d:%02d:%02d]:", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
  schreibeMeldung("Ist  : %d.%d.%d.%d - %s", ist[0], ist[1], ist[2], ist[3], istDatum.c_str());
  schreibeMeldung("Soll : %d.%d.%d.%d - %s", soll[0], soll[1], soll[2], soll[3], sollDatum.c_str());
  schreibeMeldung("%s", "");
  // A folder that cannot be written or a damaged version file is not a
  // wrong version: the user is told the cause, and the start ends the same.
  if (!gelesen) {
    std::string grund = datenbank.getDatenVersionFehler();
    // A failed read without a reason falls through to the comparison below and is reported as a
    // wrong version if the numbers differ.
    if (!grund.empty()) {
      std::string zeile = grund;
      // Line breaks become spaces to keep the log entry on one line; the message box shows the
      // text as it came.
      for (char& z : zeile)
        if (z == '\n') z = ' ';
      schreibeMeldung("%s", zeile.c_str());
      plat::messageBox(grund, "Datenordner", plat::MB_OK | plat::MB_ICONERROR, this);
      m_nEndeCode = 1;
      return false;
    }
  }
  // the date texts are not compared
  if (ist[0] == soll[0] && ist[1] == soll[1] && ist[2] == soll[2] && ist[3] == soll[3]) return true;
  schreibeMeldung("%s", "### Falsche Datenversion entdeckt ###");
  schreibeMeldung("%s",
                  "Bitte schauen Sie bzgl. dieses Problems auf den Internetseiten der KAVEX nach.");
  std::string text = formatiere(
      "Die Datenversion ist inkompatibel\rIST\t: %s\rSOLL\t: %s\rBitte schauen Sie bzgl. dieses "
      "Problems\rauf den Internetseiten der KAVEX nach.",
      datenbank.getDatenVersionText().c_str(), datenbank.getSollVersionText().c_str());
  plat::messageBox(text, "### Falsche Datenversion ###", plat::MB_OK | plat::MB_ICONWARNING, this);
  // A mismatch is a failed start: the process ends with a code that says so.
  m_nEndeCode = 1;
  return false;
}

void CMainFrame::beendeUmfrage() {
  // May be called repeatedly: a timer that is not running is left alone.
  if (m_Umfrage.IsRunning()) m_Umfrage.Stop();
}

void CMainFrame::OnCloseWindow(wxCloseEvent& e) {
  if (m_bErzeugt) {
    // Without a split window there is no sash to ask, so the start width of 250 is saved.
    int breite = m_pSplitter && m_pSplitter->IsSplit() ? m_pSplitter->GetSashPosition() : 250;
    plat::TopLevelPlacement platzierung(this);
    if (CApplikation* app = dieApp())
      app->speichereFensterPosition("WP_main", &platzierung, &breite);
    // The records hang on the tree items and must go while the tree still exists; the destructor
    // of CLeftView removes only the items.
    freeBaumDaten();
    datenbank.FreeUrObjektCache();
    beendeUmfrage();
    // A second close event then skips the saving and freeing.
    m_bErzeugt = false;
  }
  e.Skip();  // the default handling destroys the window
}

void CMainFrame::OnShowWindow(wxShowEvent& e) {
  e.Skip();
  // Reacts only when the frame itself is shown, not when it is hidden.
  if (!e.IsShown() || e.GetEventObject() != this) return;
  // the tree's first show: pictures and the root fill
  if (m_pLeftView && !m_pLeftView->istAngezeigt()) m_pLeftView->ersteAnzeige();
  // keys work from the start: arrows move in the tree, mnemonics reach the menus
  if (m_pLeftView) m_pLeftView->SetFocus();
  updateTitel();
}

void CMainFrame::OnTimer(wxTimerEvent&) {
  updateStatusLeiste();
  // Four ticks of 250 ms: the memorial entry is checked about once a second, so a change of date
  // shows up without a restart.
  if (++m_nTicks % 4 == 0) updateMemoriamMenu();
}

void CMainFrame::updateStatusLeiste() {
  // OnTimer can call this at any tick, hence the test. Field 0 is not touched.
  if (!m_pStatusBar) return;
  m_pStatusBar->SetStatusText(wxGetKeyState(WXK_CAPITAL) ? plat::toUi("UF") : wxString(), 1);
  m_pStatusBar->SetStatusText(wxGetKeyState(WXK_NUMLOCK) ? plat::toUi("NUM") : wxString(), 2);
  m_pStatusBar->SetStatusText(wxGetKeyState(WXK_SCROLL) ? plat::toUi("RF") : wxString(), 3);
}

// --- title ---------------------------------------------------------------------

int CMainFrame::getBoxAnzahl() const {
  CApplikation* app = dieApp();
  return app ? app->getBoxAnzahl() : 0;
}

std::string CMainFrame::formatiereTitel(int n) {
  // Only 1 gives "Box"; 0 and 5 give "Boxen".
  return formatiere("%s {%d Box%s}", APP_TITEL, n, n == 1 ? "" : "en");
}

std::string CMainFrame::getTitel() const { return formatiereTitel(getBoxAnzahl()); }

void CMainFrame::updateTitel() { SetTitle(plat::toUi(getTitel())); }

wxTreeCtrl* CMainFrame::getTreeCtrl() const { return m_pLeftView; }

// --- options -------------------------------------------------------------------

void CMainFrame::unpackOptionen(uint32_t wort) {
  unpackOptionenWort(m_Optionen, wort);
  // The application object keeps its own copy of the case setting, so it is passed on whenever the
  // word is unpacked.
  if (CApplikation* app = dieApp()) app->setGrossKlein(m_Optionen.flag[OPT_SUCHE_SENSITIV]);
}

void CMainFrame::unpackOptionen2(uint32_t wort) { unpackOptionen2Wort(m_Optionen2, wort); }

void CMainFrame::saveOptionen() {
  // Tooltips are switched for the whole program, not just for this window.
  wxToolTip::Enable(m_Optionen.flag[OPT_TOOLTIPS] != 0);
  if (CApplikation* app = dieApp()) {
    app->setFilmTitelSuche(m_Optionen.lFilmTitelSuche);
    app->setFilter(m_Optionen.lFilter);
    app->setXMLFilter(m_Optionen.lXmlFilter);
    app->setMaxFilmeAufklappen(m_Optionen.lMaxFilmeAufklappen);
  }
  // The flags go out as one packed word, separately from the four numbers above.
  saveOptionenWort();
}

void CMainFrame::saveOptionen2() { saveOptionen2Wort(); }

void CMainFrame::saveOptionenWort() {
  if (CApplikation* app = dieApp()) app->setOptions(int32_t(packOptionen()));
}

void CMainFrame::saveOptionen2Wort() {
  if (CApplikation* app = dieApp()) app->setOptions2(int32_t(packOptionen2()));
}

void CMainFrame::OnOptionen() {
  CPSOptionen sheet(this);
  // Any other way of leaving the sheet saves and reloads nothing.
  if (sheet.DoModal() != plat::IDOK) return;
  saveOptionen();
  saveOptionen2();
  // The chosen filter numbers may have changed; the lists are reloaded before updateAnsicht so
  // that the view is built with the new ones.
  ladeFilter();
  ladeXmlFilter();
  updateAnsicht();
}

namespace {
// Loads the filter with the given number into the list; a number that names
// no filter any more becomes 0, in the options and in the registry.
void ladeAktivenFilter(FilterListe*& liste, int32_t& nummer, BOOL (CApplikation::*setze)(int32_t)) {
  // The old list is freed before the number is looked at, so switching a filter off releases it
  // too. Numbers of 0 or less name no filter and are not looked up.
  liste = FreeFilterListe(liste);
  if (nummer <= 0) return;
  liste = datenbank.getFilter(nummer);
  if (liste) return;
  nummer = 0;
  // The setter is passed in as a member pointer, which lets both filters share this function while
  // each resets its own setting.
  if (CApplikation* app = dieApp()) (app->*setze)(0);
}
}  // namespace

void CMainFrame::ladeFilter() {
  ladeAktivenFilter(aktiverFilter, m_Optionen.lFilter, &CApplikation::setFilter);
}

void CMainFrame::ladeXmlFilter() {
  ladeAktivenFilter(aktiverXmlFilter, m_Optionen.lXmlFilter, &CApplikation::setXMLFilter);
}

// --- commands --------------------------------------------------------------------

void CMainFrame::OnMenu(wxCommandEvent& e) {
  // Converts the wx id back into the program's command number; menus and accelerators are built
  // with wxIdVon.
  int id = befehlVon(e.GetId());
  // The fixed ids come first, then the table. Only a command that neither knows is skipped, which
  // leaves it to other handlers.
  if (OnCommand(id)) return;
  if (!fuehreBefehlAus(id)) e.Skip();
}

const std::vector<CMainFrame::Befehl>& CMainFrame::allgemeineBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_INFO, &CMainFrame::OnInfo},
      {ID_SYS_INFO, &CMainFrame::zeigeInfo},
      {ID_MEMORIAM, &CMainFrame::OnMemoriam},
      {ID_OPTIONEN, &CMainFrame::OnOptionen},
  };
  return tabelle;
}

const std::unordered_map<int, void (CMainFrame::*)()>& CMainFrame::befehlsTabelle() {
  // Built once at the first command and kept. A new topic needs its function in the list below, or
  // its commands are never found.
  static const auto tabelle = [] {
    std::unordered_map<int, void (CMainFrame::*)()> t;
    for (const std::vector<Befehl>& (*thema)() :
         {&allgemeineBefehle, &werkzeugBefehle, &ausgabeBefehle, &laufwerkBefehle, &boxDateiBefehle,
          &katalogBefehle, &objektBefehle, &suchBefehle, &onlineBefehle, &vormerkBefehle, &tagsBefehle,
          &findenBefehle})
      for (const Befehl& b : thema()) {
        // emplace keeps the first entry of an id that occurs twice; debug builds stop at the
        // assert. In release builds the assert vanishes, hence maybe_unused.
        [[maybe_unused]] bool neu = t.emplace(b.id, b.ausfuehren).second;
        assert(neu && "a command id stands in two tables");
      }
    return t;
  }();
  return tabelle;
}

bool CMainFrame::fuehreBefehlAus(int id) {
  const auto& tabelle = befehlsTabelle();
  auto it = tabelle.find(id);
  // False tells OnMenu that no handler ran.
  if (it == tabelle.end()) return false;
  (this->*(it->second))();
  return true;
}

bool CMainFrame::OnCommand(int id) {
  // Only the low 16 bits are compared, so extra bits above them do not matter.
  int low = id & 0xFFFF;
  if (low == ID_HILFE) {
    zeigeInfo();
    return true;
  }
  // These ids count as handled although nothing is done: true keeps OnMenu from searching the
  // table or skipping the event.
  if ((low >= 57600 && low <= 57604) || low == 57607 || low == 57610 || low == 57611) return true;
  return false;
}

void CMainFrame::OnSysCommand(int id) {
  // The low four bits are masked off, so ID_SYS_INFO matches with any value in them. The memorial
  // id below is compared in full.
  if ((id & 0xFFF0) == ID_SYS_INFO) {
    zeigeInfo();
    return;
  }
  if (id == ID_MEMORIAM) OnMemoriam();
}

void CMainFrame::zeigeInfo() {
  // The modal dialog runs its own event loop, in which F1 or a menu command could arrive again;
  // the flag prevents a second dialog on top.
  if (m_bInfoOffen) return;
  m_bInfoOffen = 1;
  CDlgInfo dlg(this);
  dlg.DoModal();
  m_bInfoOffen = 0;
}

namespace {
constexpr Verschluesselt MEMORIAM_TITEL("In Erinnerung - %s");
constexpr Verschluesselt MEMORIAM_TEXT1("Heute denken wir an die, die nicht mehr bei uns sind.");
constexpr Verschluesselt MEMORIAM_TEXT2("Für sie brennt ein Licht.");
}  // namespace

void CMainFrame::OnMemoriam() {
  std::string rechner;
  // Without a computer name the title cannot be completed, and no dialog opens.
  if (!plat::computerName(rechner)) return;
  // the name is a value put into our own text, never a format
  const std::string titel = CApplikation::ersetze(MEMORIAM_TITEL.klartext(), "%s", rechner);
  CDlgAnimText dlg(this);
  dlg.setTitel(titel);
  dlg.setText(MEMORIAM_TEXT1.klartext() + "\r\n" + MEMORIAM_TEXT2.klartext());
  dlg.DoModal();
}

void CMainFrame::updateMemoriamMenu() {
  CApplikation* app = dieApp();
  wxMenuBar* leiste = GetMenuBar();
  if (!app || !leiste) return;
  // The day is asked again at each call, and m_bMemoriamAngezeigt records whether the entry is in
  // the menu. It is therefore appended once when the day begins and removed once when it ends,
  // however often the timer calls.
  bool heute = app->istGedenktag() != 0;
  m_bGedenktag = heute;
  wxMenu* hilfe = leiste->GetMenu(MENUE_HILFE);
  if (!hilfe) return;
  if (heute && !m_bMemoriamAngezeigt) {
    hilfe->Append(wxIdVon(ID_MEMORIAM), plat::toUi("&Memoriam"));
    m_bMemoriamAngezeigt = 1;
  } else if (!heute && m_bMemoriamAngezeigt) {
    // Destroy removes the entry and deletes it, so the next append creates a new one.
    hilfe->Destroy(wxIdVon(ID_MEMORIAM));
    m_bMemoriamAngezeigt = 0;
  }
}

// No desktop here broadcasts device changes to windows; the drive is read when
// a command asks, so nothing needs to watch it.
long CMainFrame::OnDeviceChange(unsigned ereignis, unsigned long daten) {
  CApplikation* app = dieApp();
  return app ? app->pruefeMedium(ereignis, daten) : 0;
}

// --- age rating ------------------------------------------------------------------

void CMainFrame::setFskIndex(int alter) {
  // Ages from 19 to 254 count as 18; 255 is kept because it has its own slot for an unknown
  // rating.
  if (alter > 18 && alter != 255) alter = 18;
  // The first limit that is not below the age wins and its slot goes into slot 0: 12 gives slot 3,
  // 13 gives slot 4 with limit 16, 30 is cut to 18 and gives slot 5, and 255 gives slot 6. The
  // loop starts at 1 because slot 0 holds the result.
  for (int i = 1; i < 7; ++i) {
    if (alter <= m_nFskGrenze[i]) {
      m_nFskGrenze[0] = i;
      return;
    }
  }
}
