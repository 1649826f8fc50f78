// The main frame's part of the box files: export of one box and of all
// boxes, import of a chosen or dropped file, and the window side of the
// import (questions, dialogs, tree items).
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/BoxExport.h"
#include "exchange/BoxImport.h"
#include "ui/exchange/CDlgExportArt.h"
#include "ui/exchange/CDlgNeuesObjekt.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/KeyState.h"
#include "platform/wx/MessageBox.h"
#include "ui/main/CBaumLader.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CDlgStatus.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

// Defined elsewhere and handed to each BoxExport built in this part, so an export follows the
// filter that is set when it starts.
extern FilterListe* aktiverFilter;

namespace {

wxTreeItemId von(BaumItem i) { return CLeftView::zuId(i); }

// The caller owns the returned element until a tree item has taken it. The methods below therefore
// test it for null and free it themselves when the insert fails.
BaumElement* neuesElement(int32_t typ, void* element, BaumItem boxItem, const char* wo) {
  return CBaumLader::neuesElement(typ, 0, element, boxItem, "pElem", wo);
}

void spurEinfuegen(const wxTreeItemId& neu, BaumElement* d, const wxTreeItemId& eltern) {
  CBaumLader::spurEinfuegen(neu.GetID(), d, eltern.GetID());
}

// The window side of the import: questions, the two dialogs and the tree.
class CImportFenster : public ImportOberflaeche {
 public:
  explicit CImportFenster(CMainFrame* f) : frame(f), baum(f->getLeftView()) {}

  // With art 1 the user gets a yes/no question, otherwise a warning with an OK button. A result
  // that is neither yes nor no is reported as IMPORT_DLG_OK.
  int meldung(const std::string& text, const std::string& titel, int art) override {
    int r = plat::messageBox(
        text, titel,
        art == 1 ? plat::MB_YESNO | plat::MB_ICONQUESTION : plat::MB_OK | plat::MB_ICONWARNING,
        frame);
    return r == plat::IDYES ? IMPORT_JA : r == plat::IDNO ? IMPORT_NEIN : IMPORT_DLG_OK;
  }

  // name goes in as the suggestion and is overwritten only on OK. alleOk is reset after the dialog
  // closes, so skipping or cancelling always hands back false.
  int neuesObjekt(int typ, std::string& name, ListenElement* liste, bool& alleOk) override {
    CDlgNeuesObjekt dlg;
    dlg.setDaten(typ, name, liste);
    int r = dlg.DoModal();
    alleOk = false;
    if (r == plat::IDOK) {
      name = dlg.getName();
      alleOk = dlg.getAlleOk();
      return IMPORT_DLG_OK;
    }
    return r == CDlgNeuBasis::IDNICHT ? IMPORT_DLG_NICHT : IMPORT_DLG_ABBRUCH;
  }

  int neuePerson(Datensatz8& person, ListenElement* liste, bool& alleOk) override {
    // The dialog gets a copy, so the caller's record stays unchanged unless the user confirms with
    // OK.
    Datensatz8 kopie = person;
    CDlgNeuePerson dlg;
    dlg.setDaten(&kopie, liste);
    int r = dlg.DoModal();
    alleOk = false;
    if (r == plat::IDOK) {
      dlg.getPerson(&person);
      alleOk = dlg.getAlleOk();
      return IMPORT_DLG_OK;
    }
    return r == CDlgNeuBasis::IDNICHT ? IMPORT_DLG_NICHT : IMPORT_DLG_ABBRUCH;
  }

  // After the box that precedes it in the sorted cached list, else first.
  void boxEingefuegt(BoxElement* box) override {
    if (!baum) return;
    BaumElement* d = neuesElement(1, box, nullptr, "NeueBox");
    if (!d) return;
    wxTreeItemId wurzel = baum->GetRootItem();
    wxTreeItemId neu;
    if (box->pPrev && box->pPrev->hItem)
      neu = baum->insertBaumItem(wurzel, box->cpText, d, 1, false, von(box->pPrev->hItem));
    else
      neu = baum->insertBaumItemVorn(wurzel, box->cpText, d, 1, false);
    if (!neu.IsOk()) {
      // No tree item took the element over, so it is released here; it comes from the C heap and
      // needs free, not delete.
      std::free(d);
      return;
    }
    spurEinfuegen(neu, d, wurzel);
    // The other import callbacks find the box in the tree through hItem. While it is null they
    // return without touching the tree.
    box->hItem = CLeftView::zuItem(neu);
    baum->SelectItem(neu);
    frame->updateTitel();
  }

  // Has the box's children loaded into the tree. dvdEingefuegt adds its item to the same parent
  // without loading anything itself.
  void vorDvd(BoxElement* box) override {
    if (baum && box->hItem) frame->loadBoxObjekte(box, von(box->hItem));
  }

  void dvdEingefuegt(BoxElement* box, DvdElement* dvd) override {
    if (!baum || !box->hItem) return;
    wxTreeItemId boxItem = von(box->hItem);
    // boxEingefuegt creates the box item marked as childless, so the mark has to be corrected once
    // a DVD goes below it.
    baum->SetItemHasChildren(boxItem, true);
    BaumElement* d = neuesElement(3, dvd, box->hItem, "NeueDvd");
    if (!d) return;
    // The DVD item is marked as having children although none are inserted here, so that it can be
    // expanded and its level loaded then.
    wxTreeItemId neu = baum->insertBaumItem(boxItem, dvd->cpText, d, 3, true);
    if (!neu.IsOk()) {
      std::free(d);
      return;
    }
    spurEinfuegen(neu, d, boxItem);
    dvd->hItem = CLeftView::zuItem(neu);
  }

  void vorFilm(DvdElement* dvd) override {
    if (baum && dvd->hItem) frame->loadDvdObjekte(dvd, von(dvd->hItem));
  }

  // After the DVD's last film, before its extras folder.
  void filmEingefuegt(DvdElement* dvd, FilmElement* film) override {
    if (!baum || !dvd->hItem) return;
    wxTreeItemId dvdItem = von(dvd->hItem);
    baum->SetItemHasChildren(dvdItem, true);
    // The third argument is the box item, which for a film is the parent of the DVD item and not
    // the DVD item itself.
    BaumElement* d =
        neuesElement(6, film, CLeftView::zuItem(baum->GetItemParent(dvdItem)), "OnFilmNew");
    if (!d) return;
    // Finds the extras folder (type -4) among the DVD's children. With film A, film B and the
    // folder, the sibling before the folder is film B, and the new film goes after it. If the
    // folder is the first child there is no such sibling and the film goes to the front; without a
    // folder a plain insert is enough.
    wxTreeItemId ordner;
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum->GetFirstChild(dvdItem, c); k.IsOk();
         k = baum->GetNextChild(dvdItem, c)) {
      BaumElement* e = baum->getBaumElement(k);
      if (e && e->nTyp == -4) {
        ordner = k;
        break;
      }
    }
    wxTreeItemId neu;
    if (!ordner.IsOk())
      neu = baum->insertBaumItem(dvdItem, film->cpTitel, d, 6, true);
    else if (wxTreeItemId vorher = baum->GetPrevSibling(ordner); vorher.IsOk())
      neu = baum->insertBaumItem(dvdItem, film->cpTitel, d, 6, true, vorher);
    else
      neu = baum->insertBaumItemVorn(dvdItem, film->cpTitel, d, 6, true);
    if (!neu.IsOk()) {
      std::free(d);
      return;
    }
    spurEinfuegen(neu, d, dvdItem);
    film->hItem = CLeftView::zuItem(neu);
  }

  // Builds the extras folder of a box whose extras were just imported. If a child of type -19
  // exists, the method leaves the tree and the list alone, so no second folder appears.
  void boxExtrasNeu(BoxElement* box) override {
    if (!baum || !box->hItem) return;
    wxTreeItemId boxItem = von(box->hItem);
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum->GetFirstChild(boxItem, c); k.IsOk();
         k = baum->GetNextChild(boxItem, c)) {
      BaumElement* e = baum->getBaumElement(k);
      if (e && e->nTyp == -19) return;  // the folder is there already
    }
    // The old list is released and the pointer cleared before the reload, because loadSubObjekte
    // fills the list through the address of this same pointer.
    FreeObjektListe(box->pExtras);
    box->pExtras = nullptr;
    frame->loadSubObjekte(box->id, &box->pExtras, 19, boxItem);
    if (box->pExtras) baum->SetItemHasChildren(boxItem, true);
  }

  void checkTagsMenu(int art, int32_t id) override { frame->checkTagsMenu(art, id); }
  void showBox(BoxElement* box) override { frame->showBox(box); }

  // With a collecting list set, the note becomes one line in it and no window opens; otherwise the
  // base class handles it.
  void dateiHinweis(const std::string& pfad, const std::string& grund, bool teilweise) override {
    if (hinweise)
      hinweise->push_back(BoxImport::hinweisZeile(pfad, grund, teilweise));
    else
      ImportOberflaeche::dateiHinweis(pfad, grund, teilweise);
  }
  // Not owned. ImportiereBox sets it for the length of one import, and it has to be null or point
  // to a vector that outlives that import.
  std::vector<std::string>* hinweise = nullptr;

 private:
  CMainFrame* frame;
  CLeftView* baum;
};

// The context of the export of all boxes.
struct AlleExport {
  // Both members must stay valid while the status dialog runs, since the callback reaches them
  // through an untyped context pointer.
  BoxExportDaten daten;
  BoxExport* exporter = nullptr;
};

// Callback of the status dialog. It casts the context back to AlleExport and passes the exporter's
// progress texts on to the dialog. A missing context or a failed export clears bLaeuft; after
// success the flag is left as it is.
void GlobalerBoxExport(StatusDaten* status) {
  auto* k = static_cast<AlleExport*>(status->pKontext);
  if (!k || !k->exporter->GlobalerBoxExport(
                k->daten, [status](const std::string& t) { status->setStatusText(t); }))
    status->bLaeuft = 0;
}

}  // namespace

// Falls back to the program path when no export folder is stored or the stored value is empty. The
// result gets its trailing separator here, so callers append a file name directly.
std::string CMainFrame::getExportOrdner() const {
  CApplikation* app = dieApp();
  std::string ordner;
  if (!app->leseString("Export", ordner) || ordner.empty()) ordner = app->getProgrammPfad();
  CApplikation::addBackslash(ordner);
  return ordner;
}

// A null hinweise means that problems with the file are reported at once; a vector collects them
// for the caller to show later. The busy cursor lasts until the method returns.
int CMainFrame::ImportiereBox(const std::string& pfad, std::vector<std::string>* hinweise) {
  wxBusyCursor warten;
  CImportFenster fenster(this);
  fenster.hinweise = hinweise;
  BoxImport import(m_Optionen, m_Optionen2, fenster);
  return import.ImportiereBox(pfad);
}

// The exporter is local, so its error code is gone when this returns. OnExportieren builds its own
// exporter because it reads getFehler afterwards.
bool CMainFrame::exportBox(BoxElement* box, const std::string& ordner, uint8_t privat,
                           const char* dateiName) {
  BoxExport ex(aktiverFilter, m_Optionen.flag[OPT_COVER_KOMPRIMIEREN] != 0,
               m_Optionen.flag[OPT_DATEN_KOMPRIMIEREN] != 0);
  return ex.exportBox(box, ordner, privat, dateiName);
}

void CMainFrame::OnImportieren() {
  std::string ordner = getExportOrdner();
  plat::FileRequest frage;
  frage.title = "Bitte das Import-Verzeichnis auswählen";
  // The format yields "box Datei (*.box)|*.box||": the label, its pattern and the closing bars.
  frage.filter = formatiere("%s Datei (*.%s)|*.%s||", "box", "box", "box");
  frage.initialPath = ordner + "*." + "box";
  frage.folder = ordner;
  std::string pfad;
  if (!plat::chooseFile(this, frage, pfad)) return;
  // The default extension, for a name typed without one.
  if (plat::splitPath(pfad).ext.empty() && !plat::isFile(pfad)) pfad += ".box";
  ImportiereBox(pfad);
}

void CMainFrame::OnImportDrop(unsigned anzahl) {
  // the files that could not be taken, said once after the last one
  std::vector<std::string> hinweise;
  for (unsigned i = 0; i < anzahl; ++i) {
    std::string pfad;
    if (!m_pLeftView || !m_pLeftView->getDropDatei(i, pfad)) continue;
    // Holding Ctrl between two files offers to stop. With five files and i at 2, the question
    // names 2 as done and 3 as left. Files already imported stay imported.
    if (plat::isCtrlDown() &&
        plat::messageBox(formatiere("Importierte Boxen: %d\nNoch weitere Boxen: %d\nImport "
                                    "wirklich abbrechen?",
                                    int(i), int(anzahl - i)),
                         "Import abbrechen", plat::MB_YESNO | plat::MB_ICONQUESTION,
                         this) == plat::IDYES)
      break;
    // A single file reports its problem directly; with several, the notes are gathered so that the
    // user gets one message instead of one per file.
    ImportiereBox(pfad, anzahl > 1 ? &hinweise : nullptr);
  }
  // Reached after a break as well, so the view's drop list is cleared even when the user stopped
  // early.
  if (m_pLeftView) m_pLeftView->resetDrop();
  if (!hinweise.empty()) {
    std::string text = "Nicht alle Dateien konnten importiert werden:\n";
    for (const std::string& z : hinweise) text += "\n" + z;
    plat::messageBox(text, "Import-Fehler", plat::MB_OK | plat::MB_ICONWARNING, this);
  }
}

namespace {

// The export form: asked, stored in the options even when the folder is
// then not chosen. False when cancelled.
bool frageExportArt(CMainFrame* f) {
  CDlgExportArt art;
  art.setArt(f->getOptionen()->flag[OPT_PRIVATER_EXPORT]);
  if (art.DoModal() != plat::IDOK) return false;
  f->getOptionen()->flag[OPT_PRIVATER_EXPORT] = art.getArt();
  f->saveOptionen();
  return true;
}

// Just these two causes have a message; any other error value passes without a window.
void meldeExportFehler(BoxExport::Fehler fehler, wxWindow* fenster) {
  if (fehler == BoxExport::COVER_TYP)
    plat::messageBox(
        "Das Cover dieser Box ist kein BMP-, JPG- oder GIF-Bild.\nDie Box wurde nicht exportiert.",
        "Warnung", plat::MB_OK | plat::MB_ICONWARNING, fenster);
  else if (fehler == BoxExport::SCHREIBFEHLER)
    plat::messageBox("Die Exportdatei konnte nicht geschrieben werden.", "Warnung",
                     plat::MB_OK | plat::MB_ICONWARNING, fenster);
}

}  // namespace

void CMainFrame::OnExportieren() {
  std::string ordner = getExportOrdner();
  if (!frageExportArt(this)) return;
  BaumElement* daten = nullptr;
  // Type 1 is a box item. Any other selection ends the command quietly, though the form's choice
  // has already been saved by then.
  if (getSelektion(nullptr, nullptr, &daten) != 1 || !daten || !daten->pElement) return;
  auto* gewaehlt = static_cast<BoxElement*>(daten->pElement);
  // The export works on a copy: the elements shown stay as they are.
  auto* kopie = new BoxElement();
  // Copies the Datensatz12 part alone. The sub-lists and the tree item of the shown box are not
  // shared, so freeing the copy leaves the displayed element intact.
  static_cast<Datensatz12&>(*kopie) = static_cast<const Datensatz12&>(*gewaehlt);
  // The suggested file name is derived from the EAN, so a box without one is turned away here.
  // From this point each early return has to free the copy.
  if (!kopie->cpEAN[0]) {
    plat::messageBox("Diese Box besitzt keine EAN.", "Quillor", plat::MB_OK, this);
    FreeBoxListe(kopie);
    return;
  }
  // pfad changes its meaning in the next call: it goes in as the full suggested path and comes
  // back as the folder alone, with a trailing separator, while name receives the file name.
  std::string pfad = ordner + BoxExport::dateiNameVonEan(kopie->cpEAN);
  std::string name;
  if (!selectExportVerzeichnis(pfad, name, "box")) {
    FreeBoxListe(kopie);
    return;
  }
  // The folder is remembered as soon as it is chosen, even if the user then declines to overwrite
  // the file.
  dieApp()->schreibeString("Export", pfad);
  if (CApplikation::existiertPfad(pfad + name) &&
      plat::messageBox("Die Exportdatei existiert bereits.\nÜberschreiben?", "Warnung",
                       plat::MB_YESNO | plat::MB_ICONWARNING, this) != plat::IDYES) {
    FreeBoxListe(kopie);
    return;
  }
  BoxExport ex(aktiverFilter, m_Optionen.flag[OPT_COVER_KOMPRIMIEREN] != 0,
               m_Optionen.flag[OPT_DATEN_KOMPRIMIEREN] != 0);
  bool ok;
  {
    // The inner block ends the busy cursor before an error message is shown.
    wxBusyCursor warten;
    ok = ex.exportBox(kopie, pfad, m_Optionen.flag[OPT_PRIVATER_EXPORT], name.c_str());
  }
  if (!ok) meldeExportFehler(ex.getFehler(), this);
  FreeBoxListe(kopie);
}

void CMainFrame::OnAlleExportieren() {
  CApplikation* app = dieApp();
  std::string pfad = getExportOrdner();
  if (!frageExportArt(this)) return;
  // Here too pfad is a full suggestion first and the chosen folder after selectExportVerzeichnis
  // returns.
  pfad += "alle exporte.box";
  std::string name;
  if (!selectExportVerzeichnis(pfad, name, "box")) return;
  app->schreibeString("Export", pfad);

  BoxExport ex(aktiverFilter, m_Optionen.flag[OPT_COVER_KOMPRIMIEREN] != 0,
               m_Optionen.flag[OPT_DATEN_KOMPRIMIEREN] != 0);
  // Lives on the stack together with the exporter, which works because DoModal returns before
  // either goes out of scope.
  AlleExport k;
  k.exporter = &ex;
  // The list is fetched for this export and belongs to this method; it is freed at the very end,
  // after the report on skipped boxes.
  k.daten.pBoxen = datenbank.getBoxListe();
  k.daten.ordner = pfad;
  k.daten.privat = m_Optionen.flag[OPT_PRIVATER_EXPORT];
  k.daten.lSchritte = app->getBoxAnzahl();
  {
    CDlgStatus status(this);
    status.SetCallback(GlobalerBoxExport);
    status.SetContext(&k);
    status.SetCount(uint32_t(k.daten.lSchritte));
    status.DoModal();
  }
  if (k.daten.pUebersprungen) {
    std::string text;
    for (TextElement* t = k.daten.pUebersprungen; t; t = t->pNext)
      text += formatiere("\"%s\"\r\n", t->pText ? t->pText : "");
    while (app->istBeschaeftigt()) plat::sleepMs(10);
    plat::sleepMs(500);
    CDlgInfos info(this);
    info.setDaten(this, "Nicht exportierte Boxen", text);
    info.DoModal();
    // The titles were copied into text above, so the list can go once the dialog has closed.
    datenbank.FreeTextListe(&k.daten.pUebersprungen);
  }
  FreeBoxListe(k.daten.pBoxen);
}

// Pairs each command id with its handler. The static table is built on the first call, so the
// returned reference stays valid; a new box file command needs an entry here.
const std::vector<CMainFrame::Befehl>& CMainFrame::boxDateiBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_IMPORTIEREN, &CMainFrame::OnImportieren},
      {ID_EXPORTIEREN, &CMainFrame::OnExportieren},
      {ID_ALLE_EXPORTIEREN, &CMainFrame::OnAlleExportieren},
  };
  return tabelle;
}
