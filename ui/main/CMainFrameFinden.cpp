// The film-text commands of the main window with their check marks, the
// cover-link and text dialogs the forms open, and the finders of a box by
// EAN or title.
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/RegularFile.h"
#include "platform/wx/MessageBox.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/CDlgText.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/Textsuche.h"
#include "ui/organise/CDlgFoundBoxTitel.h"
#include "ui/organise/CDlgSucheNach.h"

// Same pattern as the other command tables: built once, returned by reference, one entry for each
// command handled in this part.
const std::vector<CMainFrame::Befehl>& CMainFrame::findenBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_INHALT, &CMainFrame::OnInhalt},
      {ID_KOMMENTAR, &CMainFrame::OnKommentar},
      {ID_EAN_FINDEN, &CMainFrame::OnEanFinden},
      {ID_BOX_TITEL_FINDEN, &CMainFrame::OnBoxTitelFinden},
  };
  return tabelle;
}

// --- film texts ------------------------------------------------------------------

namespace {
// Gives a film only when the film item itself is selected. A folder or a person below it yields
// null, and the text commands then do nothing.
FilmElement* gewaehlterFilm(CMainFrame* f) {
  BaumElement* d = nullptr;
  int typ = f->getSelektion(nullptr, nullptr, &d);
  if (typ != I_FILM || !d) return nullptr;
  return static_cast<FilmElement*>(d->pElement);
}
}  // namespace

void CMainFrame::OnInhalt() {
  FilmElement* film = gewaehlterFilm(this);
  if (!film) return;
  bearbeiteFilmText(0, film, "Film-Inhalt");
  // Runs after a cancel too, which is harmless: the marks are read afresh from what exists.
  checkTexteMenu(film->id);
}

void CMainFrame::OnKommentar() {
  FilmElement* film = gewaehlterFilm(this);
  if (!film) return;
  bearbeiteFilmText(1, film, "Film-Kommentar");
  checkTexteMenu(film->id);
}

// Edits one of a film's two texts: modus 0 is the content, any other value the comment. The same
// switch picks the folder to read from and the method that saves or deletes, so these must stay in
// step.
void CMainFrame::bearbeiteFilmText(int modus, FilmElement* film, const std::string& titel) {
  CApplikation* app = dieApp();
  if (!film || !app) return;
  // a film not yet in the tree has no box to refresh
  BoxElement* box = film->hItem ? datenbank.getBoxVonFilmItem(film, m_pLeftView) : nullptr;
  const std::string ordner = modus == 0 ? app->getInhaltPfad() : app->getKommentarPfad();
  std::string text;
  // a file that is there but refused is not shown as an empty text, which
  // OK would then write over it
  plat::ReadOutcome r = app->leseText(ordner, film->id, text);
  if (plat::refused(r)) {
    plat::messageBox(plat::refusalMessage(app->getTextDatei(ordner, film->id), r), titel,
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  CDlgText dlg(this);
  dlg.setFrame(this);
  dlg.SetTexte(titel, text);
  if (dlg.DoModal() != plat::IDOK) return;
  text = dlg.GetText();
  // Clearing the text and pressing OK deletes the stored text instead of saving an empty one.
  if (text.empty()) {
    if (modus == 0)
      app->loescheInhalt(film->id);
    else
      app->loescheKommentar(film->id);
  } else if (modus == 0) {
    app->setInhalt(film->id, text);
  } else {
    app->setKommentar(film->id, text);
  }
  // Without a box the text is already saved and just the refresh is left out. Otherwise the box is
  // initialised again before the views are filled from it.
  if (!box) return;
  datenbank.initBoxElement(box);
  showBox(box);
  showFilm(film, nullptr, box);
}

// Shows a text in the same dialog that edits film texts, but read-only, so its result can be
// ignored.
void CMainFrame::zeigeText(const std::string& titel, const std::string& text) {
  CDlgText dlg(this);
  dlg.setFrame(this);
  dlg.SetTexte(titel, text);
  dlg.SetReadOnly(true);
  dlg.DoModal();
}

void CMainFrame::zeigeCoverLink(int art, int32_t id) {
  CDlgCoverLink dlg(this);
  dlg.setDaten(this, art, id);
  dlg.DoModal();
}

// --- finders ---------------------------------------------------------------------

void CMainFrame::OnEanFinden() { findeBox(1); }
void CMainFrame::OnBoxTitelFinden() { findeBox(0); }

// Searches all boxes by title (modus 0) or EAN (modus 1) and selects the hit in the tree. No hit
// changes nothing, a single hit is taken at once, and from two hits on the user picks from a list.
void CMainFrame::findeBox(int modus) {
  CApplikation* app = dieApp();
  if (!app) return;
  CDlgSucheNach prompt(this);
  prompt.SetModus(modus);
  if (prompt.DoModal() != plat::IDOK) return;
  std::string muster = textsuche::muster(prompt.GetText());
  // the title search ignores case, whatever the option says
  unsigned char grossKlein = app->getGrossKlein();
  // This changes an application-wide setting for the length of the search. The old value is put
  // back at the end, so no return may be added between here and there.
  if (modus == 0) app->setGrossKlein(0);
  ListenElement* treffer =
      textsuche::behalte(datenbank.getTabelleBox()->selectAll(), [&](const Datensatz* d) {
        auto* s = static_cast<const Datensatz12*>(d);
        return textsuche::passt(modus == 0 ? s->cpText : s->cpEAN, muster);
      });
  ListenElement* gewaehlt = nullptr;
  if (treffer && !treffer->pNext) {
    gewaehlt = treffer;
  } else if (treffer) {
    CDlgFoundBoxTitel liste(this);
    liste.setDaten(this, treffer);
    if (liste.DoModal() == plat::IDOK) gewaehlt = liste.getListe();
  }
  if (gewaehlt && gewaehlt->pObjekt) {
    // The hits are table rows without a tree item. The id leads to the loaded box, which can be
    // selected only if it has an item in the tree.
    BoxElement* box = app->findeBox(gewaehlt->pObjekt->id);
    if (box && box->hItem && m_pLeftView) m_pLeftView->SelectItem(CLeftView::zuId(box->hItem));
  }
  // Freed after the selection, because for a single hit gewaehlt is the head of this very list.
  Tabelle::delListe(treffer);
  app->setGrossKlein(grossKlein);
}
