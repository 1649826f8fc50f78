// The main window: splitter with the tree and the right pane, menus, status
// bar, option records, copy mode and the start-up checks.
#pragma once
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/Optionen.h"
#include "exchange/BoxDatei.h"

class CQuillorDoc;
class CLeftView;
class CRightPane;
class CFormViewBox;
class CFormViewDvd;
class CFormViewFilm;
class wxSplitterWindow;
class wxTreeCtrl;
class wxMenu;
struct BaumElement;
struct FilterListe;
struct BoxElement;
struct DvdElement;
struct FilmElement;
struct ObjektElement;
struct PersonenElement;
struct FktElement;
class CBaumLader;
class CDlgInfos;
struct StatusDaten;
struct ListenElement;

// One entry of a menu built at run time; id 0 is a separator.
struct MenueEintrag {
  std::string text;
  int id = 0;
  bool operator==(const MenueEintrag& o) const { return text == o.text && id == o.id; }
};

// The loaded active filters (import/export and XML); owned by the frame.
extern FilterListe* aktiverFilter;
extern FilterListe* aktiverXmlFilter;

class CMainFrame : public wxFrame {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Creates the window with its client area and runs the start-up checks;
  // false when that failed. After a data-version mismatch getEndeCode() is
  // the code the process must end with.
  bool erzeuge();
  int getEndeCode() const { return m_nEndeCode; }

  // --- title ---------------------------------------------------------------
  std::string getTitel() const;
  void updateTitel();
  int getBoxAnzahl() const;
  static std::string formatiereTitel(int boxen);

  // --- accessors -------------------------------------------------------------
  wxTreeCtrl* getTreeCtrl() const;
  CLeftView* getLeftView() const { return m_pLeftView; }
  CRightPane* getRightPane() const { return m_pRightPane; }
  wxSplitterWindow* getSplitter() const { return m_pSplitter; }
  Optionen* getOptionen() { return &m_Optionen; }
  Optionen2* getOptionen2() { return &m_Optionen2; }
  bool getLeerEingabeOk() const { return m_Optionen.flag[OPT_LEER_EINGABE_OK] != 0; }
  void setDokument(CQuillorDoc* doc) { m_pDokument = doc; }
  CQuillorDoc* getDokument() const { return m_pDokument; }
  CFormViewBox* getBoxView() const { return m_pBoxView; }
  CFormViewDvd* getDvdView() const { return m_pDvdView; }
  CFormViewFilm* getFilmView() const { return m_pFilmView; }

  // --- options ---------------------------------------------------------------
  void unpackOptionen(uint32_t wort);
  void unpackOptionen2(uint32_t wort);
  uint32_t packOptionen() const { return packOptionenWort(m_Optionen); }
  uint32_t packOptionen2() const { return packOptionen2Wort(m_Optionen2); }
  void saveOptionen();
  void saveOptionen2();
  void saveOptionenWort();
  void saveOptionen2Wort();
  void OnOptionen();
  void ladeFilter();
  void ladeXmlFilter();
  // The stored filters (name, id) for the option sheet's combo boxes.
  std::vector<std::pair<std::string, int32_t>> getFilterEintraege() const;

  // --- menus -----------------------------------------------------------------
  static wxMenuBar* erzeugeMenueLeiste();
  void updateObjektMenu(const BaumElement* daten);
  void enableObjektMenu(int typ);
  void checkTagsMenu(int art, int32_t id);
  void checkTexteMenu(int32_t filmId);
  // The entries of the tree's context menu for a type code and copy mode.
  static std::vector<MenueEintrag> kontextMenueEintraege(int typ, int kopierModus);
  // Builds the context menu with the check marks of the main menu.
  wxMenu* erzeugeKontextMenue(int typ);
  void OnContextMenuBaum(int typ);
  // The frame's key handling (Delete, Insert, context-menu key); true when
  // the key was used up.
  bool bearbeiteTaste(int taste);
  void OnSysCommand(int id);
  // The framework commands the frame swallows or answers; true when handled.
  bool OnCommand(int id);
  void zeigeInfo();
  void OnInfo() { zeigeInfo(); }
  void updateMemoriamMenu();
  void OnMemoriam();
  bool istMemoriamSichtbar() const { return m_bMemoriamAngezeigt != 0; }
  long OnDeviceChange(unsigned event, unsigned long daten);

  // --- DVD drive (CMainFrameLaufwerk.cpp) -------------------------------------
  void OnLaufwerkInfo();
  void doDvdInfo() { OnLaufwerkInfo(); }
  void OnDvdErkennen();
  void OnAusfahren();
  void OnEinfahren();
  void OnDvdLaufwerk();

  // --- box, DVD and film commands, copy mode (CMainFrameObjekte.cpp) ---------
  void OnBoxNew();
  void OnBoxEdit();
  void OnBoxDelete();
  void OnDvdNew();
  void OnDvdEdit();
  void OnDvdDelete();
  void OnDvdUp() { verschiebeDvd(true); }
  void OnDvdDown() { verschiebeDvd(false); }
  void OnFilmNew();
  void OnFilmEdit();
  void OnFilmDelete();
  void OnFilmUp() { verschiebeFilm(true); }
  void OnFilmDown() { verschiebeFilm(false); }
  void OnObjektEdit();
  void OnAufklappen();
  void klappeUnterbaumAuf(const wxTreeItemId& start);
  void OnDvdKopieren();
  void OnFilmKopieren();
  void OnEinfuegen();
  void OnKopierenAbbrechen() { beendeKopiermodus(); }
  void beendeKopiermodus();
  void copyObjekt(int quellTyp, int32_t quellId, wxTreeItemId quellItem, int zielTyp,
                  int32_t zielId, wxTreeItemId zielItem);
  int getKopierModus() const { return m_nKopierModus; }
  void setKopierModus(int modus) { m_nKopierModus = modus; }
  int32_t getKopieId() const { return m_lKopieId; }
  int getKopieTyp() const { return m_nKopieTyp; }

  // --- age rating of the forms --------------------------------------------
  void setFskIndex(int alter);
  int getFskIcon() const { return m_nFskIcon[m_nFskGrenze[0]]; }
  int getFskIndex() const { return m_nFskGrenze[0]; }

  // --- the tree --------------------------------------------------------------
  // The root fill, run by the tree on its first show.
  void OnInitDialog(CLeftView* view);
  void baumAufklappen(const wxTreeItemId& item);
  void baumAuswahl(const wxTreeItemId& item);
  // The type code of a record; 0 for none.
  static int getTyp(const BaumElement* daten);
  // The selected item with its type; loads the next level of a box, DVD or
  // film. id and daten may be null.
  int getSelektion(wxTreeItemId* item, int32_t* id, BaumElement** daten);
  int getItemTyp(const wxTreeItemId& item, int32_t* id, BaumElement** daten);
  void loadBoxObjekte(BoxElement* box, const wxTreeItemId& item);
  void loadDvdObjekte(DvdElement* dvd, const wxTreeItemId& item);
  void loadFilmObjekte(FilmElement* film, const wxTreeItemId& item);
  void loadSubObjekte(int32_t besitzer, ObjektElement** liste, int typ, const wxTreeItemId& eltern);
  void loadPersonenObjekte(int32_t filmId, PersonenElement** liste, const wxTreeItemId& filmItem,
                           FktElement* funktionen);
  wxTreeItemId getWurzelItem(int typ, const wxTreeItemId& item);
  static void getOrdnerName(int typ, char* ziel);
  CBaumLader* getLader();

  // Frees the records of all tree items.
  void freeBaumDaten();
  // A tab click on the film form: selects the film's folder of that type.
  void waehleFilmOrdner(int ordnerTyp);

  // --- right pane ------------------------------------------------------------
  void OnTreeSelChanged(BaumElement* daten, const wxTreeItemId& item);
  void showBox(BoxElement* box);
  void showDvd(DvdElement* dvd, BoxElement* box);
  void showFilm(FilmElement* film, DvdElement* dvd, BoxElement* box);
  // The cover-link dialog of a DVD (2) or a film (3); a film text shown read-only.
  void zeigeCoverLink(int art, int32_t id);
  void zeigeText(const std::string& titel, const std::string& text);
  void updateAnsicht();
  void editBox();
  void editDvd();
  void editFilm();

  // --- export ----------------------------------------------------------------
  // The save-as chooser of every export: pfad proposes the file and the
  // folder; on OK pfad becomes the chosen folder (with "/") and name the file
  // name, ext appended when the user typed none. Cancel: false, both kept.
  // eltern: the window the chooser stays over (a dialog that asks), else the
  // main window.
  static bool selectExportVerzeichnis(std::string& pfad, std::string& name, const std::string& ext,
                                      wxWindow* eltern = nullptr);

  // --- catalogue lists, person structure, frame functions (CMainFrameKatalog.cpp) ---
  // The catalogue-list command of one type.
  template <int Typ>
  void OnListe() {
    OnObjektListe(Typ, nullptr, 1);
  }
  // Runs the editor of the catalogue list of the type (persons for 12) on
  // the cached list; on OK saves it and brings the tree up to date. pId:
  // receives the id of the last object added, when one was.
  void OnObjektListe(int typ, int32_t* pId, int unbenutzt);
  void OnPersonenStruktur();
  static std::string normalisiereName(const std::string& name);
  static void trenneName(const std::string& name, int n, std::string& vorname,
                         std::string& nachname);
  static int zaehleLeerzeichen(const std::string& name);
  std::string getObjektName(int art, int32_t id);
  // Selects the tree item of a box, DVD or film (art 1, 2, 3), loading and
  // expanding what is above it; the nearest ancestor reached when the object
  // itself has no item. Invalid when nothing was found.
  wxTreeItemId selectObjekt(int art, int32_t id);
  void normalisiereDvdPositionen(int32_t boxId);
  void normalisiereFilmPositionen(int32_t dvdId);
  static void importStatus(int stufe, const std::string& text);
  void addStempelTags(int art, int32_t id, int n, const std::vector<std::string>& texte);
  bool setAutoStempelTags(int art, int32_t id, ListenElement* stempel);
  // The film menu's content and comment commands, as from the menu.
  void doInhalt();
  void doKommentar();

  // --- criteria search and filters (CMainFrameSuche.cpp) ---------------------
  void OnSuchen();
  void OnFilter();

  // --- information and housekeeping ----------------------------------------
  // --- film texts and the box finders (CMainFrameFinden.cpp) ---------------
  void OnInhalt();
  void OnKommentar();
  // Edits the content (mode 0) or comment (mode 1) text file of a film.
  void bearbeiteFilmText(int modus, FilmElement* film, const std::string& titel);
  void OnEanFinden();
  void OnBoxTitelFinden();
  // The finders' common steps: mode 1 EAN, 0 box title.
  void findeBox(int modus);

  void OnAnzahl();
  void OnBoxenZuklappen();
  void OnHintergrund();
  void OnDatenversion();
  void OnBoxSpieldauer();
  void OnDvdSpieldauer();
  void OnFilmSpieldauer();
  void OnBoxTagsEntfernen();
  void OnDvdTagsEntfernen();
  void OnFilmTagsEntfernen();

  // --- info lists and XML output -------------------------------------------
  void OnBoxInfo();
  void OnDvdInfo();
  void OnFilmInfo();
  void zeigeInfoliste(BoxElement* box, const wxTreeItemId& item, CDlgInfos* dlg);
  void zeigeDvdInfoliste(DvdElement* dvd, const wxTreeItemId& item, CDlgInfos* dlg);
  void zeigeFilmInfoliste(FilmElement* film, const wxTreeItemId& item, CDlgInfos* dlg);
  void OnBoxXml();
  void OnDvdXml();
  void OnFilmXml();
  // The XML writer over the text window, with the XML options and filter.
  void XmlKopf(CDlgInfos* dlg);
  void XmlEnde(CDlgInfos* dlg);
  void XmlBox(BoxElement* box, CDlgInfos* dlg, bool komplett);
  void XmlDvd(DvdElement* dvd, CDlgInfos* dlg, bool komplett);
  void XmlFilm(FilmElement* film, CDlgInfos* dlg, bool komplett);
  static std::string XmlText(const std::string& text);
  std::string getXmlVerpackung(int32_t id);
  std::string getXmlFormat(DvdElement* dvd);
  std::string getXmlFunktion(FilmElement* film, int32_t funktion);
  // Loads every level below the item through the tree, as its expansion would.
  void ladeAlleBoxObjekte(BoxElement* box, const wxTreeItemId& item);
  void ladeAlleDvdObjekte(DvdElement* dvd, const wxTreeItemId& item);

  // --- watch lists and overviews (CMainFrameVormerk.cpp) ----------------------
  void OnBoxVormerken();
  void OnDvdVormerken();
  void OnFilmVormerken();
  void OnVormerklisten();
  // The selected object (tree type typ, kind art) onto chosen watch lists.
  void vormerken(int typ, int art);
  void OnUebersicht();
  // --- tags and stamp tags (CMainFrameTags.cpp) -------------------------------
  // The tags of the selected object when its type code is typ.
  void OnTags(int typ, int art);
  void OnBoxTags() { OnTags(1, 1); }
  void OnDvdTags() { OnTags(3, 2); }
  void OnFilmTags() { OnTags(6, 3); }
  // The stamp-tag picker for the selected object of kind art.
  void OnStempelTags(int art);
  void OnBoxStempelTags() { OnStempelTags(1); }
  void OnDvdStempelTags() { OnStempelTags(2); }
  void OnFilmStempelTags() { OnStempelTags(3); }
  void OnTagsSuchen();
  void OnStempelTagsVerwalten();
  // True when the source has no tag file or it was copied to the copy's.
  bool copyTagsDatei(int art, int32_t quelle, int32_t kopie);

  // --- validation run ----------------------------------------------------------
  void OnValidieren();
  static void validiereSchritt(StatusDaten* daten);

  // --- box files -------------------------------------------------------------
  void OnImportieren();
  void OnExportieren();
  void OnAlleExportieren();
  // -1 when the box was refused as a duplicate or declined, else 0. A file
  // the import cannot take (or takes in part) is said at once, or, with
  // hinweise, added there as one line of a list.
  int ImportiereBox(const std::string& pfad, std::vector<std::string>* hinweise = nullptr);
  // False when nothing was written (the export commands report it).
  bool exportBox(BoxElement* box, const std::string& ordner, uint8_t privat, const char* dateiName);
  // The one loaded box file.
  void loadBoxDatei(const std::string& pfad) { m_BoxDatei.loadBoxDatei(pfad); }
  void freeBoxDatei() { m_BoxDatei.freeBoxDatei(); }
  size_t readImpExpToken(size_t& pos, std::string& text) {
    return m_BoxDatei.readImpExpToken(pos, text);
  }
  bool getBoxDateiInfo(BoxDateiInfo* info) { return m_BoxDatei.getBoxDateiInfo(info); }
  // The folder the box files go to and come from ("Export").
  std::string getExportOrdner() const;

  // --- web import and update --------------------------------------------------
  void OnWebImport();
  void OnImportUrl();
  void OnUpdateSuchen();

  // --- dropped files ---------------------------------------------------------
  // The dropped box files are imported one by one; Ctrl held asks to stop.
  void OnImportDrop(unsigned anzahl);

 private:
  bool OnCreate();
  bool OnCreateClient();
  bool pruefeDatenVersion();
  void meldeUnlesbareTabellen();
  void OnCloseWindow(wxCloseEvent& e);
  void OnMenu(wxCommandEvent& e);

 public:
  // --- command routing --------------------------------------------------------
  // One row of a command table: a menu id and the handler it runs.
  struct Befehl {
    int id;
    void (CMainFrame::*ausfuehren)();
  };
  // The command tables by topic, each defined in the file of its handlers.
  static const std::vector<Befehl>& allgemeineBefehle();
  static const std::vector<Befehl>& vormerkBefehle();
  static const std::vector<Befehl>& suchBefehle();
  static const std::vector<Befehl>& werkzeugBefehle();
  static const std::vector<Befehl>& ausgabeBefehle();
  static const std::vector<Befehl>& laufwerkBefehle();
  static const std::vector<Befehl>& boxDateiBefehle();
  static const std::vector<Befehl>& objektBefehle();
  static const std::vector<Befehl>& katalogBefehle();
  static const std::vector<Befehl>& onlineBefehle();
  static const std::vector<Befehl>& tagsBefehle();
  static const std::vector<Befehl>& findenBefehle();
  // Every topic's rows by id; an id stands in one topic only.
  static const std::unordered_map<int, void (CMainFrame::*)()>& befehlsTabelle();
  // Runs the handler of id; false when no table holds it.
  bool fuehreBefehlAus(int id);

 private:
  void OnCharHook(wxKeyEvent& e);
  void OnTimer(wxTimerEvent& e);
  void OnShowWindow(wxShowEvent& e);
  void updateStatusLeiste();
  void beendeUmfrage();
  void verschiebeDvd(bool hoch);
  void verschiebeFilm(bool hoch);
  // The copy's tree items when the target is shown (CMainFrameObjekte.cpp).
  void zeigeDvdKopie(int32_t dvdId, const wxTreeItemId& boxItem);
  void zeigeFilmKopie(int32_t filmId, const wxTreeItemId& dvdItem);
  void neueBoxDvd(BoxElement* box, const wxTreeItemId& boxItem, ListenElement* stempel);
  // What the object commands take from the catalogue and tag commands.
  void renummeriereDvds(int32_t boxId);
  void renummeriereFilme(int32_t dvdId);
  bool kopiereTags(int art, int32_t quelle, int32_t ziel);

  wxSplitterWindow* m_pSplitter = nullptr;
  wxStatusBar* m_pStatusBar = nullptr;
  int32_t m_nFskGrenze[7] = {};
  int32_t m_nFskIcon[7] = {};
  CFormViewFilm* m_pFilmView = nullptr;
  CFormViewDvd* m_pDvdView = nullptr;
  CFormViewBox* m_pBoxView = nullptr;
  CQuillorDoc* m_pDokument = nullptr;
  unsigned char m_bImport = 0;
  Optionen m_Optionen;
  Optionen2 m_Optionen2;
  int32_t m_nKopieTyp = 0;
  int32_t m_lKopieId = 0;
  wxTreeItemId m_hKopieItem;
  int32_t m_nKopierModus = 0;
  unsigned char m_bInfoOffen = 0;
  unsigned char m_bGedenktag = 0;
  unsigned char m_bMemoriamAngezeigt = 0;

  CLeftView* m_pLeftView = nullptr;
  CRightPane* m_pRightPane = nullptr;
  int m_nEndeCode = 0;
  CBaumLader* m_pLader = nullptr;
  bool m_bErzeugt = false;
  // The memorial poller runs on the UI thread, so menus change only there.
  wxTimer m_Umfrage;
  BoxDatei m_BoxDatei;
  int m_nTicks = 0;
};
