/*
 * Shows a lent chain of tag hits as rows of kind, title and box, and passes the same hits on to
 * printing, the clipboard, watch lists, XML output and the tag editor. setDaten must run before
 * the dialog opens, since OnInitDialog walks the chain once to fill both the rows and m_Treffer.
 * Row commands go from the row through its key to the hit, so they still work after sorting, while
 * text and XML walk the chain and keep its order. The hits must outlive the dialog, which never
 * frees them.
 */
#include "ui/organise/CDlgTagTreffer.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgSuchTags.h"
#include "ui/organise/CDlgVormerkNamen.h"
#include "ui/organise/ErgebnisMenue.h"

namespace {
// An object without a tree handle yields an invalid item id instead of a conversion of null.
wxTreeItemId itemVon(BaumItem h) { return h ? CLeftView::zuId(h) : wxTreeItemId(); }

// The name and the box title of a hit's object; empty when a link is missing.
void titel(CMainFrame* frame, const TagTreffer* t, std::string& name, std::string& box) {
  name.clear();
  box.clear();
  if (!frame) return;
  name = frame->getObjektName(t->art, t->id);
  switch (t->art) {
    case ART_BOX: box = name; break;
    case ART_DVD: box = frame->getObjektName(ART_BOX, datenbank.getBoxIdVonDvd(t->id)); break;
    case ART_FILM: {
      // A film reaches its box in two steps, over its DVD. Without a positive DVD id the box text
      // stays empty and the hit is still listed by name.
      int32_t dvd = datenbank.getDvdIdVonFilm(t->id);
      if (dvd > 0) box = frame->getObjektName(ART_BOX, datenbank.getBoxIdVonDvd(dvd));
      break;
    }
    default: break;
  }
}
}  // namespace

CDlgTagTreffer::CDlgTagTreffer(wxWindow* parent)
    : CDlgMenueBasis(parent, "Gefundene Tags", "tagtreffer", RAHMEN_GROESSE) {
  setVorlage(220, 190);
  setMindestGroesse(310, 300);
}

void CDlgTagTreffer::setDaten(CMainFrame* frame, CDlgSuchTags* suche, TagTreffer* treffer) {
  setFrame(frame);
  m_pSuche = suche;
  m_pTreffer = treffer;
}

void CDlgTagTreffer::createControls() {
  ergebnismenue::erzeuge(*this);
  // Commands from the menu bar and from the context menu both arrive here; befehlVon undoes the id
  // mapping that wxIdVon applies in OnRechtsklick. Unknown ids are skipped so that other handlers
  // get them.
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    switch (befehlVon(e.GetId())) {
      case ID_DRUCK: OnDruck(); break;
      case ID_ZWISCHENABLAGE: OnZwischenablage(); break;
      case ID_VORMERKEN: OnVormerken(); break;
      case ID_XML: OnXml(); break;
      case ID_TAGS: OnTags(); break;
      default: e.Skip(); break;
    }
  });
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(0, 0), duSize(220, 171), wxLC_SINGLE_SEL);
  m_pListe->setSortierbar(true);
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnTags(); });
  m_pListe->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CDlgTagTreffer::OnRechtsklick, this);
  button(plat::IDOK, "OK", 85, 174, 50, 14)->SetDefault();
}

bool CDlgTagTreffer::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  // The three widths share the client width as 1/5, 2/5 and 2/5: 500 pixels give 100, 200 and 200.
  int w = m_pListe->GetClientSize().x;
  m_pListe->InsertColumn(0, "Objekt", w / 5);
  m_pListe->InsertColumn(1, "Titel", 2 * w / 5);
  m_pListe->InsertColumn(2, "Box", 2 * w / 5);
  m_Treffer.clear();
  for (TagTreffer* t = m_pTreffer; t; t = t->pNext) {
    std::string name, box;
    titel(getFrame(), t, name, box);
    // The key is the vector's size before the push_back below, which is the index this hit is
    // about to get: 0 for the first row. Swapping the two steps would shift each row to the wrong
    // hit.
    m_pListe->fuegeZeile(static_cast<int32_t>(m_Treffer.size()),
                         {tagObjektText(t->art), name, box});
    m_Treffer.push_back(t);
  }
  setCaption(formatiere("Gefundene Tags: %d", static_cast<int>(m_Treffer.size())));
  setInitialisiert();
  return true;
}

TagTreffer* CDlgTagTreffer::trefferVonZeile(int zeile) const {
  // Sorting moves rows but not m_Treffer, so a row number must never index the vector directly. A
  // row or key out of range gives null, which the callers treat as nothing to do.
  if (zeile < 0 || zeile >= m_pListe->GetItemCount()) return nullptr;
  int32_t i = m_pListe->getKey(zeile);
  return i >= 0 && i < static_cast<int32_t>(m_Treffer.size()) ? m_Treffer[i] : nullptr;
}

std::string CDlgTagTreffer::getText() const {
  std::string text;
  for (TagTreffer* t = m_pTreffer; t; t = t->pNext) {
    std::string name, box;
    titel(getFrame(), t, name, box);
    text += tagTrefferZeile(t->art, name, box);
  }
  return text;
}

void CDlgTagTreffer::OnDruck() {
  std::string t = getText();
  if (CApplikation* app = dieApp()) app->druckeText(t.c_str(), t.size());
}

void CDlgTagTreffer::OnZwischenablage() {
  if (CApplikation* app = dieApp()) app->TextKopieren(this, getText(), false);
}

void CDlgTagTreffer::OnVormerken() {
  std::vector<std::pair<int, int32_t>> objekte;
  // The list is single-selection, so this collects one pair at most; with no selection the empty
  // list is passed on.
  for (int z : m_pListe->getAuswahl())
    if (TagTreffer* t = trefferVonZeile(z)) objekte.emplace_back(t->art, t->id);
  CDlgVormerkNamen::vormerken(getFrame(), objekte);
}

void CDlgTagTreffer::OnXml() {
  CMainFrame* frame = getFrame();
  CApplikation* app = dieApp();
  if (!frame || !app) return;
  CDlgInfos dlg;
  {
    // The inner block ends the busy cursor before DoModal, so the user doesn't see it over the
    // finished output.
    wxBusyCursor warten;
    dlg.setDaten(frame, "XML-Ausgabe", "");
    dlg.setExtension("xml");
    frame->XmlKopf(&dlg);
    app->stoppuhr(true);
    // Each hit is resolved from the top down, first the box, then the DVD within it, then the film
    // within that. A hit that can't be found at one of these levels is left out and the output
    // goes on with the next.
    for (TagTreffer* t = m_pTreffer; t; t = t->pNext) {
      BoxElement* box = nullptr;
      int32_t dvdId = 0;
      switch (t->art) {
        case ART_BOX: box = app->findeBox(t->id); break;
        case ART_DVD:
          dvdId = t->id;
          box = app->findeBox(datenbank.getBoxIdVonDvd(dvdId));
          break;
        case ART_FILM:
          dvdId = datenbank.getDvdIdVonFilm(t->id);
          if (dvdId > 0) box = app->findeBox(datenbank.getBoxIdVonDvd(dvdId));
          break;
        default: break;
      }
      if (!box) continue;
      if (t->art == ART_BOX) {
        // A box hit is written with its contents, so everything below it is loaded first.
        frame->ladeAlleBoxObjekte(box, itemVon(box->hItem));
        frame->XmlBox(box, &dlg, false);
        continue;
      }
      // The load has to precede the search, because the loop below walks box->pDvds; the same
      // holds for the DVD's films further down.
      frame->loadBoxObjekte(box, itemVon(box->hItem));
      DvdElement* dvd = datenbank.firstDvdFilmElement(box->pDvds);
      while (dvd && dvd->id != dvdId) dvd = dvd->pNext;
      if (!dvd) continue;
      if (t->art == ART_DVD) {
        frame->ladeAlleDvdObjekte(dvd, itemVon(dvd->hItem));
        frame->XmlDvd(dvd, &dlg, false);
        continue;
      }
      frame->loadDvdObjekte(dvd, itemVon(dvd->hItem));
      FilmElement* film = datenbank.firstDvdFilmElement(dvd->pFilme);
      while (film && film->id != t->id) film = film->pNext;
      if (!film) continue;
      frame->loadFilmObjekte(film, itemVon(film->hItem));
      frame->XmlFilm(film, &dlg, false);
    }
    frame->XmlEnde(&dlg);
    // Read after XmlEnde, the stopwatch covers the loop and the closing part, but not XmlKopf,
    // which ran before it was started.
    dlg.setTitel(
        formatiere("XML-Ausgabe [%s]", CApplikation::msZuZeit(app->stoppuhr(false)).c_str()));
  }
  dlg.DoModal();
}

void CDlgTagTreffer::OnTags() {
  TagTreffer* t = trefferVonZeile(m_pListe->getSelectionMark());
  if (!t) return;
  // Remembered before anything is opened, so getAuswahl reports the hit even if there is no frame
  // to show its tags.
  m_pAuswahl = t;
  // This has to come before the frame's OnTags, which is passed a kind but no object id.
  if (m_pSuche) m_pSuche->selektiereTreffer(t);
  CMainFrame* frame = getFrame();
  if (!frame) return;
  switch (t->art) {
    case ART_BOX: frame->OnTags(1, ART_BOX); break;
    case ART_DVD: frame->OnTags(3, ART_DVD); break;
    case ART_FILM: frame->OnTags(6, ART_FILM); break;
    default: break;
  }
}

std::vector<std::pair<std::string, int>> CDlgTagTreffer::kontextMenue() const {
  if (m_pListe->GetSelectedItemCount() != 1) return {};
  return {{"&Tags", ID_TAGS}, {"", 0}, {"&Vormerken", ID_VORMERKEN}};
}

void CDlgTagTreffer::OnRechtsklick(wxListEvent&) {
  std::vector<std::pair<std::string, int>> eintraege = kontextMenue();
  if (eintraege.empty()) return;
  wxMenu menue;
  for (const auto& [text, id] : eintraege) {
    // An id of 0 marks a separator.
    if (id)
      menue.Append(wxIdVon(id), plat::toUi(text));
    else
      menue.AppendSeparator();
  }
  // the chosen entry arrives as a menu command at this window
  PopupMenu(&menue);
}

void CDlgTagTreffer::layout(const wxSize& c) {
  // The lower 31 pixels stay free for the button. A height of 400 gives the list 369, and a height
  // under 31 gives 0 rather than a negative size.
  m_pListe->SetSize(0, 0, c.x, c.y - 31 > 0 ? c.y - 31 : 0);
  if (wxWindow* ok = GetDlgItem(plat::IDOK)) {
    wxSize s = ok->GetSize();
    ok->Move(c.x / 2 - s.x / 2, c.y - 3 - s.y);
  }
}
