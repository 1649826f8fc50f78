/*
 * Tree items hold bare pointers into the filter list, which this dialog owns and loads from the
 * database. Selecting a type item joins that type's catalogue table with the external texts of the
 * loaded filter to fill the list pane. Creating or copying a filter frees the list, loads it again
 * and rebuilds the tree. Renaming and text editing write to the database first and then patch the
 * loaded nodes in place, so the pointers in the tree stay valid and selection and expansion
 * survive.
 */
#include "ui/organise/CDlgFilter.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"
#include "ui/organise/CDlgFilterEintrag.h"
#include "ui/organise/CDlgUmbenennen.h"

namespace {

// A filter item holds its filter; a type item its filter and its type.
struct FilterItemDaten : wxTreeItemData {
  FilterItemDaten(FilterListe* f, FilterTyp* t, int c) : filter(f), typ(t), code(c) {}
  // Borrowed from the dialog's list; the tree frees this record but not the filter.
  FilterListe* filter;
  // Null for a filter item, and for a type item whose filter has no texts of that type yet;
  // speichereEintrag then sets it.
  FilterTyp* typ;
  int code;  // 0 for a filter item
};

// The filter symbol, then one per type code.
const int BILDER[] = {IDB_INHALT, IDB_BILDFORMAT, IDB_EXTRA,     IDB_FORMAT, IDB_PERSON,
                      IDB_GENRE,  IDB_SPRACHE,    IDB_TONFORMAT, IDB_BOX};

// The limit counts bytes: a text of 130 loses its last two. speichereEintrag copies its text
// without a length check and relies on this cut.
std::string gekuerzt(const std::string& t) { return t.size() > 128 ? t.substr(0, 128) : t; }

}  // namespace

CDlgFilter::CDlgFilter(wxWindow* parent) : CDlgBasis(parent, "Filter", "filter", RAHMEN_GROESSE) {
  setVorlage(350, 240);
  setMindestGroesse(538, 416);
}

CDlgFilter::~CDlgFilter() {
  if (m_pBaum) {
    // The tree does not own an image list given by SetImageList, so it is detached here and
    // deleted below.
    m_pBaum->SetImageList(nullptr);
    // The items' data point into m_pFilter, so the items go before the list is freed.
    m_pBaum->DeleteAllItems();
  }
  delete m_pBilder;
  m_pFilter = FreeFilterListe(m_pFilter);
}

void CDlgFilter::createControls() {
  m_pBaum = new wxTreeCtrl(client(), IDC_BAUM, du(4, 7), duSize(170, 200),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                               wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE | wxBORDER_SUNKEN);
  m_pBaum->SetFont(client()->GetFont());
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(176, 7), duSize(170, 200),
                                wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxBORDER_SUNKEN);
  const struct {
    int id;
    const char* text;
  } knoepfe[] = {{IDC_NEU, "Neu"},
                 {IDC_LOESCHEN, "Löschen"},
                 {IDC_UMBENENNEN, "Umbenennen"},
                 {IDC_BEARBEITEN, "Bearbeiten"},
                 {IDC_KOPIE, "Filterkopie"},
                 {plat::IDOK, "Beenden"}};
  // In dialog units the six buttons start at 7, 64, 121 and so on to 292; the last ends at 342,
  // inside the template width of 350. layout later places them by pixels.
  int x = 7;
  for (const auto& k : knoepfe) {
    button(k.id, k.text, x, 220, 50, 14);
    x += 57;
  }
  client()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case IDC_NEU: OnNeu(); break;
      case IDC_LOESCHEN: OnLoeschen(); break;
      case IDC_UMBENENNEN: OnUmbenennen(); break;
      case IDC_BEARBEITEN: OnBearbeiten(); break;
      case IDC_KOPIE: OnFilterkopie(); break;
      // The IDOK button has no case here; skipping passes it on to the handling outside this
      // function.
      default: e.Skip(); break;
    }
  });
  m_pBaum->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { fuelleListe(); });
  // Delete means two things: in the tree it removes the whole filter, in the list it only clears
  // one external text.
  m_pBaum->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
    if (e.GetKeyCode() == WXK_DELETE)
      OnLoeschen();
    else
      e.Skip();
  });
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnBearbeiten(); });
  client()->Bind(
      wxEVT_LIST_KEY_DOWN,
      [this](wxListEvent& e) {
        if (e.GetKeyCode() == WXK_DELETE)
          OnListeEntf();
        else
          e.Skip();
      },
      IDC_LISTE);
}

bool CDlgFilter::OnInitDialog() {
  m_pFilter = datenbank.getFilterListe();
  CDlgBasis::OnInitDialog();
  int breite = m_pListe->GetClientSize().GetWidth() / 2;
  m_pListe->InsertColumn(0, "Intern", breite);
  m_pListe->InsertColumn(1, "Extern", breite);
  m_pBilder = new wxImageList(16, 16, true, 9);
  // The order of BILDER fixes the image numbers: 0 for a filter, otherwise the type code itself,
  // as fuelleBaum passes them.
  for (int id : BILDER) {
    wxBitmap b = plat::resourceBitmap("BITMAP", id);
    // An empty bitmap takes the place of one that cannot be loaded; without it all later symbols
    // would move down by one code.
    if (!b.IsOk()) b = wxBitmap(16, 16);
    m_pBilder->Add(b, *wxWHITE);
  }
  m_pBaum->SetImageList(m_pBilder);
  fuelleBaum();
  setInitialisiert();
  return true;
}

void CDlgFilter::layout(const wxSize& c) {
  // Tree and list share the width around the middle: at 600 pixels the tree covers 6 to 300 and
  // the list starts at 301 with width 293, ending 6 pixels before the right edge.
  int mitte = c.x / 2;
  m_pBaum->SetSize(6, 11, mitte - 6, c.y - 35 - 11);
  m_pListe->SetSize(mitte + 1, 11, c.x - 6 - (mitte + 1), c.y - 35 - 11);
  const struct {
    // Distance of the button's centre from the middle of the window, so the row stays centred at
    // any width.
    int id, abstand;
  } knoepfe[] = {{IDC_NEU, -213},      {IDC_LOESCHEN, -127}, {IDC_UMBENENNEN, -41},
                 {IDC_BEARBEITEN, 41}, {IDC_KOPIE, 127},     {plat::IDOK, 213}};
  for (const auto& k : knoepfe) {
    wxWindow* b = GetDlgItem(k.id);
    if (!b) continue;
    wxSize s = b->GetSize();
    b->Move(mitte + k.abstand - s.x / 2, c.y - 1 - s.y);
  }
}

// --- tree --------------------------------------------------------------------------

void CDlgFilter::ladeFilterListe() {
  // From here on the tree's item data point to freed nodes, so callers must run fuelleBaum next,
  // before anything reads an item.
  m_pFilter = FreeFilterListe(m_pFilter);
  m_pFilter = datenbank.getFilterListe();
}

void CDlgFilter::fuelleBaum() {
  m_pListe->loescheAlle();
  m_pBaum->DeleteAllItems();
  wxTreeItemId wurzel = m_pBaum->AddRoot(wxString());
  wxTreeItemId erstes;
  for (FilterListe* f = m_pFilter; f; f = f->pNext) {
    wxTreeItemId item = m_pBaum->AppendItem(wurzel, plat::toUi(f->pName ? f->pName : ""), 0, 0,
                                            new FilterItemDaten(f, nullptr, 0));
    if (!erstes.IsOk()) erstes = item;
    // Each filter gets all eight type items, even those it has no texts for, so that a first text
    // can be entered.
    for (int code = 1; code <= 8; ++code) {
      std::string name;
      datenbank.getFilterTypName(code, name);
      m_pBaum->AppendItem(item, plat::toUi(name), code, code,
                          new FilterItemDaten(f, datenbank.findFilterTyp(code, f->pTypen), code));
    }
  }
  // A rebuild drops the earlier selection, so the first filter is selected, even after a new
  // filter or a copy was added.
  if (erstes.IsOk()) {
    m_pBaum->Expand(erstes);
    waehleItem(erstes);
  }
}

void CDlgFilter::waehleItem(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  m_pBaum->SelectItem(item);
  // Called directly as well, so the list is right whether or not the selection raised an event;
  // fuelleListe clears first and may run twice.
  fuelleListe();
}

FilterListe* CDlgFilter::getFilter(const wxTreeItemId& item) const {
  // The hidden root carries no data and therefore gives null, like an invalid item.
  auto* d = item.IsOk() ? static_cast<FilterItemDaten*>(m_pBaum->GetItemData(item)) : nullptr;
  return d ? d->filter : nullptr;
}

int CDlgFilter::getTypCode(const wxTreeItemId& item) const {
  auto* d = item.IsOk() ? static_cast<FilterItemDaten*>(m_pBaum->GetItemData(item)) : nullptr;
  // 0 also comes back for no item and for the root, so 0 alone does not prove a filter item.
  return d ? d->code : 0;
}

wxTreeItemId CDlgFilter::filterItem() const {
  wxTreeItemId item = m_pBaum->GetSelection();
  // The check for a filter rules out the root, which getTypCode cannot tell from a filter item.
  if (!item.IsOk() || !getFilter(item) || getTypCode(item) != 0) return wxTreeItemId();
  return item;
}

void CDlgFilter::fuelleListe() {
  wxBusyCursor warten;
  // Cleared before the type is checked, so a selected filter item shows an empty list.
  m_pListe->loescheAlle();
  wxTreeItemId item = m_pBaum->GetSelection();
  int code = getTypCode(item);
  if (code == 0) return;
  // Not null here, because only an item with data gives a code other than 0.
  auto* d = static_cast<FilterItemDaten*>(m_pBaum->GetItemData(item));
  std::string unbenutzt;
  Tabelle1* tabelle = datenbank.getFilterTabelle(code, 0, unbenutzt);
  if (!tabelle) return;
  ListenElement* alle = tabelle->selectAll();
  for (ListenElement* p = alle; p; p = p->pNext) {
    if (!p->pObjekt) continue;
    int32_t id = p->pObjekt->id;
    if (code == 4 && (id == 1 || id == 2)) continue;  // the two fixed functions
    std::string extern_;
    // Objects without an external text are listed too, with an empty second column.
    if (d->typ)
      if (FilterObjekt* o = datenbank.findFilterObjekt(id, d->typ->pObjekte))
        extern_ = o->pExtern ? o->pExtern : "";
    // The object's id becomes the row key; speichereEintrag finds the object by it, independent of
    // the row's position.
    m_pListe->fuegeSortiert(id, {static_cast<Datensatz1*>(p->pObjekt)->cpText, extern_});
  }
  Tabelle::delListe(alle);
}

// --- commands ----------------------------------------------------------------------

void CDlgFilter::OnNeu() {
  // A result of 0 or less means that no record was made; list and tree then stay as they are.
  if (datenbank.insertFilterName("<<<Neuer Filter>>>") <= 0) return;
  ladeFilterListe();
  fuelleBaum();
}

void CDlgFilter::OnLoeschen() {
  wxTreeItemId item = filterItem();
  if (!item.IsOk()) return;
  std::string name = plat::fromUi(m_pBaum->GetItemText(item));
  if (plat::messageBox("Filter \"" + name + "\" wirklich löschen?", "Löschen",
                       plat::MB_YESNO | plat::MB_ICONWARNING, window()) != plat::IDYES)
    return;
  int32_t id = getFilter(item)->lFilterId;
  datenbank.delFilter(id);
  // An active filter that is gone is none (-1), at once and in the registry:
  // its id is free again and would name the next new filter.
  if (CMainFrame* f = getFrame()) {
    Optionen* o = f->getOptionen();
    CApplikation* app = dieApp();
    if (o->lFilter == id) {
      o->lFilter = -1;
      if (app) app->setFilter(-1);
    }
    // Checked apart from lFilter, since one filter can be active in both places.
    if (o->lXmlFilter == id) {
      o->lXmlFilter = -1;
      if (app) app->setXMLFilter(-1);
    }
  }
  m_pListe->loescheAlle();
  // Takes the type items along. The filter's node stays in m_pFilter and is freed with the list at
  // the next load or in the destructor.
  m_pBaum->Delete(item);
}

void CDlgFilter::OnUmbenennen() {
  wxTreeItemId item = filterItem();
  if (!item.IsOk()) return;
  CDlgUmbenennen dlg;
  dlg.SetNamen(plat::fromUi(m_pBaum->GetItemText(item)), "");
  if (dlg.DoModal() != plat::IDOK) return;
  std::string neu = gekuerzt(dlg.GetNeuerName());
  if (neu.empty()) return;
  FilterListe* f = getFilter(item);
  datenbank.updateFilterName(f->lFilterId, neu);
  char* kopie = strdup(neu.c_str());
  // The old name is freed only once the copy exists, so a failed strdup leaves pName valid. pName
  // must be malloc memory, as it is released with free.
  if (kopie) {
    std::free(f->pName);
    f->pName = kopie;
  }
  m_pBaum->SetItemText(item, plat::toUi(neu));
}

void CDlgFilter::OnFilterkopie() {
  wxTreeItemId item = filterItem();
  if (!item.IsOk()) return;
  FilterListe* f = getFilter(item);
  int32_t neu = datenbank.insertFilterName(f->pName ? f->pName : "");
  if (neu <= 0) return;
  // The copy is made in the database under the new id, so the list has to be read again to show
  // it. Both filters carry the same name until one is renamed; f is invalid after the reload.
  datenbank.kopiereFilter(f->lFilterId, neu);
  ladeFilterListe();
  fuelleBaum();
}

// Needs a selected type item and a valid row; both callers check this. The text must already be
// cut to length, and an empty one clears the entry.
void CDlgFilter::speichereEintrag(int zeile, const std::string& text) {
  wxTreeItemId item = m_pBaum->GetSelection();
  auto* d = static_cast<FilterItemDaten*>(m_pBaum->GetItemData(item));
  int32_t intern = m_pListe->getKey(zeile);
  m_pListe->setText(zeile, 1, text);
  Datensatz13 s;
  s.lFilterId = d->filter->lFilterId;
  s.Typ = static_cast<uint8_t>(d->code);
  s.lIntern = intern;
  std::memcpy(s.cpExtern, text.data(), text.size());
  datenbank.speichereFilterEintrag(&s);
  // The loaded list: one entry per object (a cleared entry keeps its node).
  if (!d->typ) {
    d->typ = datenbank.newFilterTyp(d->code);
    if (!d->typ) return;
    datenbank.addFilterTyp(d->typ, &d->filter->pTypen);
  }
  FilterObjekt* o = datenbank.findFilterObjekt(intern, d->typ->pObjekte);
  if (!o) {
    // Clearing a text that was never set needs no node.
    if (text.empty()) return;
    o = datenbank.newFilterObjekt(intern, text.c_str());
    if (o) datenbank.addFilterObjekt(o, &d->typ->pObjekte);
    return;
  }
  // A cleared text is kept as null, which fuelleListe shows as empty.
  char* neu = text.empty() ? nullptr : strdup(text.c_str());
  std::free(o->pExtern);
  o->pExtern = neu;
}

void CDlgFilter::OnBearbeiten() {
  wxTreeItemId item = m_pBaum->GetSelection();
  int zeile = m_pListe->getSelectionMark();
  // A filter item has no objects to edit, and the mark may be negative or lie past the last row.
  if (getTypCode(item) == 0 || zeile < 0 || zeile >= m_pListe->GetItemCount()) return;
  CDlgFilterEintrag dlg;
  dlg.setDaten(m_pListe->getText(zeile, 0), m_pListe->getText(zeile, 1),
               plat::fromUi(m_pBaum->GetItemText(item)));
  if (dlg.DoModal() != plat::IDOK) return;
  speichereEintrag(zeile, gekuerzt(dlg.getExtern()));
}

void CDlgFilter::OnListeEntf() {
  wxTreeItemId item = m_pBaum->GetSelection();
  int zeile = m_pListe->getSelectionMark();
  if (getTypCode(item) == 0 || zeile < 0 || zeile >= m_pListe->GetItemCount()) return;
  speichereEintrag(zeile, "");
}
