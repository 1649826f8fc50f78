// The tag commands of the main window: the tags of one object, the stamp
// tags given by hand, the tag search and the stamp-tag manager, and the copy
// of a tag file for a copied object.
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/wx/MessageBox.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgStempel.h"
#include "ui/organise/CDlgStempelTags.h"
#include "ui/organise/CDlgSuchTags.h"
#include "ui/organise/CDlgTags.h"

namespace {
// A null handle gives the default id, whose IsOk() is false.
wxTreeItemId alsId(BaumItem item) { return item ? wxTreeItemId(item) : wxTreeItemId(); }
}  // namespace

// Pairs each menu id with its handler. The table is built on the first call and handed out by
// reference after that.
const std::vector<CMainFrame::Befehl>& CMainFrame::tagsBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_BOX_TAGS, &CMainFrame::OnBoxTags},
      {ID_DVD_TAGS, &CMainFrame::OnDvdTags},
      {ID_FILM_TAGS, &CMainFrame::OnFilmTags},
      {ID_BOX_STEMPELTAGS, &CMainFrame::OnBoxStempelTags},
      {ID_DVD_STEMPELTAGS, &CMainFrame::OnDvdStempelTags},
      {ID_FILM_STEMPELTAGS, &CMainFrame::OnFilmStempelTags},
      {ID_TAGS_SUCHEN, &CMainFrame::OnTagsSuchen},
      {ID_STEMPELTAGS_VERWALTEN, &CMainFrame::OnStempelTagsVerwalten},
  };
  return tabelle;
}

// typ is the kind of selection the command needs, art the kind under which the tag file is looked
// up. If the selection is of another kind, nothing happens.
void CMainFrame::OnTags(int typ, int art) {
  wxTreeItemId item;
  int32_t id = 0;
  BaumElement* daten = nullptr;
  if (getSelektion(&item, &id, &daten) != typ || !item.IsOk()) return;
  // the dialog's OK writes its list over the file: a refused file is left
  // as it is
  if (CApplikation* app = dieApp()) {
    // This read only tests whether the file can be taken. The lines are freed at once, and the
    // dialog gets just the kind and the id.
    TagZeile* zeilen = nullptr;
    plat::ReadOutcome r = app->leseTagZeilen(art, id, zeilen);
    CApplikation::freeTagZeilen(zeilen);
    if (plat::refused(r)) {
      plat::messageBox(plat::refusalMessage(app->getTagDatei(art, id), r), "Tags",
                       plat::MB_OK | plat::MB_ICONWARNING, this);
      return;
    }
  }
  CDlgTags dlg;
  dlg.setDaten(this, art, id);
  dlg.DoModal();
  // Runs after Cancel as well, so the menu mark is worked out again however the dialog was closed.
  checkTagsMenu(art, id);
}

// Gives the chosen stamp tags to the selected object and, by the dialog's flags, to objects below
// it. Bit 1 means the box, bit 2 DVDs and bit 4 films. With f = 5 on a box, the box and the films
// of its DVDs get the tags, but the DVDs themselves don't.
void CMainFrame::OnStempelTags(int art) {
  wxTreeItemId item;
  int32_t id = 0;
  BaumElement* daten = nullptr;
  int typ = getSelektion(&item, &id, &daten);
  if (!item.IsOk() || !daten || (typ != 1 && typ != 3 && typ != 6)) return;
  // the id is that of the selected object: its own kind goes with it
  art = typ == 1 ? ART_BOX : typ == 3 ? ART_DVD : ART_FILM;
  ListenElement* stempel = datenbank.getStempelTagListe();
  CStringArray texte;
  CDlgStempel dlg;
  dlg.Init(this, stempel, daten, &texte);
  if (dlg.DoModal() == plat::IDOK && !texte.empty()) {
    int n = static_cast<int>(texte.size());
    int32_t f = dlg.GetFlags();
    // No flag set means the selected object alone, whatever its kind.
    if (f == 0) {
      addStempelTags(art, id, n, texte);
    } else if (typ == 1) {
      auto* box = static_cast<BoxElement*>(daten->pElement);
      if (f & 1) addStempelTags(ART_BOX, box->id, n, texte);
      // The DVDs are loaded before the loop below reads pDvds. With f = 1 they are neither loaded
      // nor visited.
      if (f & 6) loadBoxObjekte(box, item);
      for (DvdElement* d = (f & 6) ? datenbank.firstDvdFilmElement(box->pDvds) : nullptr; d;
           d = d->pNext) {
        if (f & 2) addStempelTags(ART_DVD, d->id, n, texte);
        // With f = 3 the loop stops here for each DVD, so no films are loaded.
        if (!(f & 4)) continue;
        loadDvdObjekte(d, alsId(d->hItem));
        for (FilmElement* film = datenbank.firstDvdFilmElement(d->pFilme); film; film = film->pNext)
          addStempelTags(ART_FILM, film->id, n, texte);
      }
    } else if (typ == 3) {
      auto* dvd = static_cast<DvdElement*>(daten->pElement);
      // Loaded before the loop below walks pFilme.
      loadDvdObjekte(dvd, item);
      if (f & 2) addStempelTags(ART_DVD, dvd->id, n, texte);
      for (FilmElement* film = (f & 4) ? datenbank.firstDvdFilmElement(dvd->pFilme) : nullptr; film;
           film = film->pNext)
        addStempelTags(ART_FILM, film->id, n, texte);
    } else if (f & 4) {
      addStempelTags(ART_FILM, static_cast<FilmElement*>(daten->pElement)->id, n, texte);
    }
    // the marks follow the selected object, whichever files changed
    checkTagsMenu(art, id);
  }
  // The list is taken back from the dialog and not freed through stempel. This also runs after
  // Cancel, so each path past the dialog releases it.
  datenbank.FreeStempelTagListe(dlg.getStempelListe());
}

void CMainFrame::OnTagsSuchen() {
  CDlgSuchTags dlg;
  dlg.setFrame(this);
  dlg.DoModal();
}

void CMainFrame::OnStempelTagsVerwalten() {
  CDlgStempelTags dlg;
  dlg.setFrame(this);
  dlg.DoModal();
}

// Copies the tag file byte for byte and replaces what the copy's file held. The result is false
// without an application, for a refused source or after a failed write. A source that can't be
// read but isn't refused counts as success.
bool CMainFrame::copyTagsDatei(int art, int32_t quelle, int32_t kopie) {
  CApplikation* app = dieApp();
  if (!app) return false;
  std::string von = app->getTagDatei(art, quelle);
  std::string bytes;
  plat::ReadOutcome r = plat::readRegularFile(von, plat::kLimitText, bytes);
  if (!r.ok()) return !plat::refused(r);  // no tags: nothing to copy
  return plat::replaceFile(app->getTagDatei(art, kopie), bytes);
}
