// The info lists and the XML output of the selected box, DVD or film in the
// text window, and the validation run behind the status dialog.
#include <wx/app.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "app/ZeilenZiel.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/XmlAusgabe.h"
#include "platform/wx/MessageBox.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CDlgStatus.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/ElementLader.h"
#include "ui_kern/Infoliste.h"
#include "ui_kern/Validierung.h"

namespace {
// The text window as the target of the writers.
class InfosZiel : public ZeilenZiel {
 public:
  // The dialog is borrowed and must outlive this object. Null is allowed: the lines are then
  // dropped, which the getXml functions use to get a value without a window.
  explicit InfosZiel(CDlgInfos* dlg) : m_pDlg(dlg) {}
  void addZeile(const std::string& zeile) override {
    if (m_pDlg) m_pDlg->addZeile(zeile);
  }

 private:
  CDlgInfos* m_pDlg;
};

wxTreeItemId itemVon(BaumItem h) { return wxTreeItemId(h); }
}  // namespace

// Built on the first call and kept, so the returned reference stays valid. A new output command
// needs its row here to be found by id.
const std::vector<CMainFrame::Befehl>& CMainFrame::ausgabeBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_BOX_INFO, &CMainFrame::OnBoxInfo},
      {ID_DVD_INFO, &CMainFrame::OnDvdInfo},
      {ID_FILM_INFO, &CMainFrame::OnFilmInfo},
      {ID_BOX_XML, &CMainFrame::OnBoxXml},
      {ID_DVD_XML, &CMainFrame::OnDvdXml},
      {ID_FILM_XML, &CMainFrame::OnFilmXml},
      {ID_VALIDIEREN, &CMainFrame::OnValidieren},
  };
  return tabelle;
}

// --- loading below an item ------------------------------------------------------

void CMainFrame::ladeAlleDvdObjekte(DvdElement* dvd, const wxTreeItemId& item) {
  if (!dvd) return;
  // With no tree item there is nothing to hang children on, so the lists are loaded straight into
  // the record and the tree stays untouched.
  if (!item.IsOk()) {
    ladeDvdUnterlisten(datenbank, dvd, true);
    return;
  }
  loadDvdObjekte(dvd, item);
  // The film list is read only after loadDvdObjekte, since that call may be what fills it.
  for (FilmElement* f = datenbank.firstDvdFilmElement(dvd->pFilme); f; f = f->pNext) {
    // Decided film by film: one with a tree item is loaded through the tree, one without gets just
    // its record's lists.
    if (f->hItem)
      loadFilmObjekte(f, itemVon(f->hItem));
    else
      ladeFilmUnterlisten(datenbank, f);
  }
}

void CMainFrame::ladeAlleBoxObjekte(BoxElement* box, const wxTreeItemId& item) {
  if (!box) return;
  if (!item.IsOk()) {
    ladeBoxUnterlisten(datenbank, box, true);
    return;
  }
  loadBoxObjekte(box, item);
  // A DVD without a tree item is passed an invalid id, which sends ladeAlleDvdObjekte into its
  // direct branch. One box can thus mix both ways of loading.
  for (DvdElement* d = datenbank.firstDvdFilmElement(box->pDvds); d; d = d->pNext)
    ladeAlleDvdObjekte(d, d->hItem ? itemVon(d->hItem) : wxTreeItemId());
}

// --- info lists --------------------------------------------------------------------

void CMainFrame::zeigeInfoliste(BoxElement* box, const wxTreeItemId& item, CDlgInfos* dlg) {
  if (!box || !dlg) return;
  // Loading comes before writing, so that the writer finds the lists below the box filled.
  ladeAlleBoxObjekte(box, item);
  InfosZiel ziel(dlg);
  CApplikation* app = dieApp();
  if (app) Infoliste(datenbank, *app, ziel, zeigeIds != 0).zeigeInfoliste(box);
}

void CMainFrame::zeigeDvdInfoliste(DvdElement* dvd, const wxTreeItemId& item, CDlgInfos* dlg) {
  if (!dvd || !dlg) return;
  ladeAlleDvdObjekte(dvd, item);
  InfosZiel ziel(dlg);
  CApplikation* app = dieApp();
  if (app) Infoliste(datenbank, *app, ziel, zeigeIds != 0).zeigeDvdInfoliste(dvd);
}

void CMainFrame::zeigeFilmInfoliste(FilmElement* film, const wxTreeItemId& item, CDlgInfos* dlg) {
  if (!film || !dlg) return;
  // The same choice as for a DVD or box, made here because a film has no load-all method of its
  // own.
  if (item.IsOk())
    loadFilmObjekte(film, item);
  else
    ladeFilmUnterlisten(datenbank, film);
  InfosZiel ziel(dlg);
  CApplikation* app = dieApp();
  if (app) Infoliste(datenbank, *app, ziel, zeigeIds != 0).zeigeFilmInfoliste(film);
}

namespace {
// Common body of the three info commands. liste receives the record as void*, and the callers may
// cast it because the selection's type code was compared with typ first.
template <class F>
void infoBefehl(CMainFrame* f, int typ, const char* titel, F liste) {
  wxBusyCursor warten;
  CDlgInfos dlg;
  wxTreeItemId item;
  BaumElement* daten = nullptr;
  // getSelektion runs first and fills item and daten, so the null checks to its right see the new
  // values; keep this order.
  if (f->getSelektion(&item, nullptr, &daten) != typ || !daten || !daten->pElement) return;
  dlg.setDaten(f, titel, "");
  // The text is written completely before DoModal, which returns only when the window is closed.
  liste(daten->pElement, item, &dlg);
  dlg.DoModal();
}
}  // namespace

void CMainFrame::OnBoxInfo() {
  infoBefehl(this, I_BOX, "Box-Info", [this](void* e, const wxTreeItemId& i, CDlgInfos* d) {
    zeigeInfoliste(static_cast<BoxElement*>(e), i, d);
  });
}

void CMainFrame::OnDvdInfo() {
  infoBefehl(this, I_DVD, "Dvd-Info", [this](void* e, const wxTreeItemId& i, CDlgInfos* d) {
    zeigeDvdInfoliste(static_cast<DvdElement*>(e), i, d);
  });
}

void CMainFrame::OnFilmInfo() {
  infoBefehl(this, I_FILM, "Film-Info", [this](void* e, const wxTreeItemId& i, CDlgInfos* d) {
    zeigeFilmInfoliste(static_cast<FilmElement*>(e), i, d);
  });
}

// --- XML --------------------------------------------------------------------------

namespace {
// Builds a new writer for each call, so nothing kept inside the writer object carries over from
// one Xml call to the next, and changed options or another filter take effect at the next call.
// Without the application object schreibe is not run.
template <class F>
void mitXml(CMainFrame* f, CDlgInfos* dlg, F schreibe) {
  CApplikation* app = dieApp();
  if (!app) return;
  InfosZiel ziel(dlg);
  const Optionen2* o = f->getOptionen2();
  XmlAusgabe x(datenbank, *app, ziel, o->flag[2] != 0, o->flag[3] != 0, aktiverXmlFilter);
  schreibe(x);
}
}  // namespace

void CMainFrame::XmlKopf(CDlgInfos* dlg) {
  mitXml(this, dlg, [](XmlAusgabe& x) { x.XmlKopf(); });
}
void CMainFrame::XmlEnde(CDlgInfos* dlg) {
  mitXml(this, dlg, [](XmlAusgabe& x) { x.XmlEnde(); });
}
void CMainFrame::XmlBox(BoxElement* box, CDlgInfos* dlg, bool komplett) {
  mitXml(this, dlg, [&](XmlAusgabe& x) { x.XmlBox(box, komplett); });
}
void CMainFrame::XmlDvd(DvdElement* dvd, CDlgInfos* dlg, bool komplett) {
  mitXml(this, dlg, [&](XmlAusgabe& x) { x.XmlDvd(dvd, komplett); });
}
void CMainFrame::XmlFilm(FilmElement* film, CDlgInfos* dlg, bool komplett) {
  mitXml(this, dlg, [&](XmlAusgabe& x) { x.XmlFilm(film, komplett); });
}
std::string CMainFrame::XmlText(const std::string& text) { return XmlAusgabe::XmlText(text); }
std::string CMainFrame::getXmlVerpackung(int32_t id) {
  std::string s;
  // The null dialog discards any lines; only the captured return value matters. It stays empty
  // when mitXml finds no application object.
  mitXml(this, nullptr, [&](XmlAusgabe& x) { s = x.getXmlVerpackung(id); });
  return s;
}
std::string CMainFrame::getXmlFormat(DvdElement* dvd) {
  std::string s;
  mitXml(this, nullptr, [&](XmlAusgabe& x) { s = x.getXmlFormat(dvd); });
  return s;
}
std::string CMainFrame::getXmlFunktion(FilmElement* film, int32_t funktion) {
  std::string s;
  mitXml(this, nullptr, [&](XmlAusgabe& x) { s = x.getXmlFunktion(film, funktion); });
  return s;
}

namespace {
// The XML counterpart of infoBefehl, with the same type check guarding the callers' casts. Loading
// the levels below is left to schreibe, so that its time is measured as well.
template <class F>
void xmlBefehl(CMainFrame* f, int typ, F schreibe) {
  wxBusyCursor warten;
  wxTreeItemId item;
  BaumElement* daten = nullptr;
  if (f->getSelektion(&item, nullptr, &daten) != typ || !daten || !daten->pElement) return;
  CApplikation* app = dieApp();
  // Started after the selection check, so a command that does not apply leaves the stopwatch
  // alone.
  if (app) app->stoppuhr(true);
  CDlgInfos dlg;
  dlg.setDaten(f, "XML-Ausgabe", "");
  dlg.setExtension("xml");
  schreibe(daten->pElement, item, &dlg);
  // Stopped before the window opens; the time the user spends reading must not count. Without the
  // application object the title shows the text for 0 ms.
  uint32_t ms = app ? app->stoppuhr(false) : 0;
  dlg.setTitel(formatiere("XML-Ausgabe [%s]", CApplikation::msZuZeit(ms).c_str()));
  dlg.DoModal();
}
}  // namespace

void CMainFrame::OnBoxXml() {
  xmlBefehl(this, I_BOX, [this](void* e, const wxTreeItemId& i, CDlgInfos* d) {
    auto* box = static_cast<BoxElement*>(e);
    // XmlBox does no loading of its own, so everything below the box has to be fetched first.
    ladeAlleBoxObjekte(box, i);
    XmlBox(box, d, true);
  });
}

void CMainFrame::OnDvdXml() {
  xmlBefehl(this, I_DVD, [this](void* e, const wxTreeItemId& i, CDlgInfos* d) {
    auto* dvd = static_cast<DvdElement*>(e);
    ladeAlleDvdObjekte(dvd, i);
    XmlDvd(dvd, d, true);
  });
}

void CMainFrame::OnFilmXml() {
  xmlBefehl(this, I_FILM, [this](void* e, const wxTreeItemId& i, CDlgInfos* d) {
    auto* film = static_cast<FilmElement*>(e);
    // Needs no branch for a missing item, unlike zeigeFilmInfoliste: the item here comes from the
    // tree's selection.
    loadFilmObjekte(film, i);
    XmlFilm(film, d, true);
  });
}

// --- validation -------------------------------------------------------------------

namespace {
// The step's texts and progress go to the dialog, whose window thread shows
// them.
class DialogRueckmeldung : public StatusRueckmeldung {
 public:
  explicit DialogRueckmeldung(StatusDaten* d) : m_pDaten(d) {}
  void setStatusText(const std::string& text) override { m_pDaten->setStatusText(text); }
  void progressInit(int von, int bis, int schritt, int) override {
    // The dialog pointer is tested on each call, so a step can report progress while no dialog is
    // attached. The fourth argument is not used.
    if (CDlgStatus* dlg = m_pDaten->pDialog) dlg->ProgressInit(von, bis, schritt);
  }

 private:
  StatusDaten* m_pDaten;
};
}  // namespace

// The dialog's callback: static, so all it needs arrives in daten, with the context as an untyped
// pointer that must be the ValidierungsKontext set in OnValidieren.
void CMainFrame::validiereSchritt(StatusDaten* daten) {
  if (!daten || !daten->pKontext) return;
  DialogRueckmeldung r(daten);
  // One call does one step, and a false result clears bLaeuft to end the run. The leading :: is
  // needed, as the plain name would find this member instead of the free function.
  if (!::validiereSchritt(datenbank, *static_cast<ValidierungsKontext*>(daten->pKontext), &r))
    daten->bLaeuft = 0;
}

void CMainFrame::OnValidieren() {
  // Asked before anything is started, so any answer but Yes leaves log and database untouched.
  if (plat::messageBox("Die komplette Datenbank wird nun überprüft und ggf. korrigiert.\nDies "
                       "kann mehrere Minuten in Anspruch nehmen!\nMit der Validierung beginnen?",
                       "Hinweis...", plat::MB_YESNO | plat::MB_ICONQUESTION, this) != plat::IDYES)
    return;
  wxBusyCursor warten;
  beginneValidierungsLog();
  // Declared outside the block because it must outlive the dialog: the worker uses it through a
  // pointer, and it is released only afterwards.
  ValidierungsKontext kontext;
  {
    // The inner block sets the dialog's lifetime. Its end destroys the dialog before the context
    // is released, so that order must stay.
    CDlgStatus dlg;
    dlg.SetCallback(&CMainFrame::validiereSchritt);
    dlg.SetContext(&kontext);
    int boxen = ladeValidierungsBoxen(datenbank, kontext);
    // With no boxes the dialog is not opened, but releasing the context, ending the log and the
    // closing message still follow.
    if (boxen > 0) {
      dlg.SetCount(uint32_t(boxen));
      dlg.DoModal();
    }
  }
  // the worker is joined: the context is ours again
  gibValidierungFrei(datenbank, kontext);
  // Ended after the release, so the log is still open while the context is being freed.
  beendeValidierungsLog();
  plat::messageBox("Die Validierung ist abgeschlossen.", "Datenbank",
                   plat::MB_OK | plat::MB_ICONINFORMATION, this);
}
