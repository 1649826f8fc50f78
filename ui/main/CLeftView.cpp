/*
 * Wraps a tree control with a hidden root and offers it both to the frame, by wxTreeItemId, and
 * through the plain BaumItem interface. An item carries a BaumDaten that only points to its
 * record. Expanding, selecting and right clicks are passed to the frame, which does the work. The
 * first show runs ersteAnzeige once: it loads the pictures and then calls the frame's
 * OnInitDialog, so setFrame has to come earlier.
 */
#include "ui/main/CLeftView.h"

#include <wx/dnd.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Shell.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"
#include "ui/main/CMainFrame.h"

// The order counts: ersteAnzeige adds the pictures in this sequence, so 191 becomes image 3. An id
// may occur several times, as 154 does, to give several indexes the same picture.
const int CLeftView::BILD_IDS[20] = {154, 130, 154, 191, 134, 135, 131, 137, 136, 138,
                                     140, 139, 141, 154, 203, 196, 154, 154, 162, 134};

namespace {
// The control owns its drop target after SetDropTarget, so the pointer to the view stays valid as
// long as the target lives.
class BaumDropZiel : public wxFileDropTarget {
 public:
  explicit BaumDropZiel(CLeftView* v) : view(v) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& dateien) override {
    view->dateienAbgelegt(dateien);
    return true;
  }

 private:
  CLeftView* view;
};
}  // namespace

CLeftView::CLeftView(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxSize(200, 200),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT |
                     wxTR_SINGLE | wxBORDER_SUNKEN | wxTAB_TRAVERSAL) {
  // The root has to exist before the first insert, because items without a valid parent are hung
  // under it.
  AddRoot(wxString());
  Bind(wxEVT_TREE_ITEM_EXPANDING, &CLeftView::OnExpanding, this);
  Bind(wxEVT_TREE_SEL_CHANGED, &CLeftView::OnSelChanged, this);
  Bind(wxEVT_RIGHT_DOWN, &CLeftView::OnRightDown, this);
  Bind(wxEVT_SHOW, &CLeftView::OnShow, this);
}

CLeftView::~CLeftView() {
  // The records were freed by the frame before; only the items go.
  m_pFrame = nullptr;
  // Selection events raised while deleting find no frame any more and end in the handlers.
  DeleteAllItems();
  // SetImageList does not take ownership, so the list is detached first and then deleted here.
  if (m_pBilder) {
    SetImageList(nullptr);
    delete m_pBilder;
    m_pBilder = nullptr;
  }
}

void CLeftView::OnShow(wxShowEvent& e) {
  e.Skip();
  if (e.IsShown() && !m_bErsteAnzeige) ersteAnzeige();
}

void CLeftView::ersteAnzeige() {
  // Both OnShow and the frame's OnShowWindow can get here; only the first call does the work.
  if (m_bErsteAnzeige) return;
  SetDropTarget(new BaumDropZiel(this));
  m_pBilder = new wxImageList(16, 16, true, 8);
  schreibeLog(LOG_SPEICHER, "[new] pImg = [%s] {CQuillorDlg::OnInitDialog}",
              zeigerText(m_pBilder).c_str());
  bool ok = true;
  for (int id : BILD_IDS) {
    wxBitmap bmp = plat::resourceBitmap("BITMAP", id);
    // One picture that fails to load discards the whole list: skipping it would shift the image
    // index of those after it. The tree then runs without pictures.
    if (!bmp.IsOk()) {
      ok = false;
      break;
    }
    // White is the mask colour, so white pixels become transparent.
    m_pBilder->Add(bmp, *wxWHITE);
  }
  if (ok) {
    SetImageList(m_pBilder);
  } else {
    schreibeLog(LOG_SPEICHER, "[delete] pImg = [%s] {CQuillorDlg::OnInitDialog}",
                zeigerText(m_pBilder).c_str());
    delete m_pBilder;
    m_pBilder = nullptr;
  }
  wxImage cur = plat::resourceImage("CURSOR", IDC_BAUM_CURSOR);
  if (cur.IsOk()) {
    // Puts the hot spot into the top left corner of the cursor picture.
    cur.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
    cur.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
    SetCursor(wxCursor(cur));
  }
  // Set before the frame is called, so that a show event during the fill cannot start all this
  // again.
  m_bErsteAnzeige = true;
  if (m_pFrame) m_pFrame->OnInitDialog(this);
}

wxTreeItemId CLeftView::insertBaumItem(const wxTreeItemId& parent, const std::string& text,
                                       BaumElement* daten, int bild, bool kinder,
                                       const wxTreeItemId& nach) {
  wxTreeItemId p = parent.IsOk() ? parent : GetRootItem();
  wxTreeItemId neu;
  if (nach.IsOk())
    neu = InsertItem(p, nach, plat::toUi(text), bild, bild, new BaumDaten(daten));
  else
    neu = AppendItem(p, plat::toUi(text), bild, bild, new BaumDaten(daten));
  // The flag gives the item an expand button even while it has no children; OnExpanding lets the
  // frame load them.
  if (neu.IsOk()) SetItemHasChildren(neu, kinder);
  return neu;
}

wxTreeItemId CLeftView::insertBaumItemVorn(const wxTreeItemId& parent, const std::string& text,
                                           BaumElement* daten, int bild, bool kinder) {
  wxTreeItemId p = parent.IsOk() ? parent : GetRootItem();
  // The size_t cast selects the overload that takes a position; a plain 0 could also be read as a
  // null item pointer.
  wxTreeItemId neu = InsertItem(p, size_t(0), plat::toUi(text), bild, bild, new BaumDaten(daten));
  if (neu.IsOk()) SetItemHasChildren(neu, kinder);
  return neu;
}

BaumElement* CLeftView::getBaumElement(const wxTreeItemId& item) const {
  if (!item.IsOk()) return nullptr;
  // The cast relies on every item's data being a BaumDaten. The hidden root has none and yields
  // null.
  auto* d = static_cast<BaumDaten*>(GetItemData(item));
  return d ? d->pElement : nullptr;
}

void CLeftView::setBaumElement(const wxTreeItemId& item, BaumElement* daten) {
  if (!item.IsOk()) return;
  // An existing BaumDaten is reused and only its pointer replaced; the record it pointed to before
  // is not freed here.
  auto* d = static_cast<BaumDaten*>(GetItemData(item));
  if (d)
    d->pElement = daten;
  else
    SetItemData(item, new BaumDaten(daten));
}

bool CLeftView::getDropDatei(unsigned index, std::string& pfad) const {
  // Needs a drop under way and an index inside both the count and the stored list. On failure pfad
  // keeps its old value.
  if (!m_bDropAnhaengig || index >= m_nDropAnzahl || index >= m_DropDateien.size()) return false;
  std::string p = plat::fileSystemPath(m_DropDateien[index]);
  if (p.empty()) return false;
  pfad = p;
  return true;
}

void CLeftView::resetDrop() {
  // Until this has run, dateienAbgelegt turns away further drops.
  m_DropDateien.clear();
  m_bDropAnhaengig = false;
  m_nDropAnzahl = 0;
}

void CLeftView::dateienAbgelegt(const wxArrayString& dateien) {
  // a second drop while the first one is still imported is ignored
  if (m_bDropAnhaengig || dateien.empty()) return;
  m_DropDateien = dateien;
  m_nDropAnzahl = uint32_t(dateien.size());
  m_bDropAnhaengig = true;
  // The import shows dialogs: start it after the drop callback returned.
  CallAfter([this] {
    // Without a frame nobody would import the files, so the drop is cleared to let the next one
    // in.
    if (m_pFrame)
      m_pFrame->OnImportDrop(m_nDropAnzahl);
    else
      resetDrop();
  });
}

void CLeftView::legeJetztAus() {
#ifdef wxHAS_GENERIC_TREECTRL
  // Only the generic tree control has this flag; with a native one the method does nothing.
  if (m_dirty) DoDirtyProcessing();
#endif
}

wxTreeItemId CLeftView::trefferTest(const wxPoint& p) {
  int flags = 0;
  wxTreeItemId item = HitTest(p, flags);
  // A hit counts only on the label, the button, the indent or the area to the right; other
  // positions give an invalid id.
  if (!item.IsOk()) return item;
  // the expand button belongs to its item
  if (!(flags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMRIGHT |
                 wxTREE_HITTEST_ONITEMINDENT)))
    return wxTreeItemId();
  return item;
}

int CLeftView::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) {
  return vergleicheTitel(plat::fromUi(GetItemText(a)), plat::fromUi(GetItemText(b)));
}

void CLeftView::OnExpanding(wxTreeEvent& e) {
  if (m_pFrame) {
    wxBusyCursor warten;
    // The event comes before the item opens, so children inserted here are there when it does.
    m_pFrame->baumAufklappen(e.GetItem());
  }
  e.Skip();
}

void CLeftView::OnSelChanged(wxTreeEvent& e) {
  if (m_pFrame) {
    wxBusyCursor warten;
    m_pFrame->baumAuswahl(e.GetItem());
  }
  e.Skip();
}

void CLeftView::OnRightDown(wxMouseEvent& e) {
  if (!m_pFrame) return;
  SetFocus();
  wxTreeItemId item = trefferTest(e.GetPosition());
  // Type 0 goes to the menu when the click hit no item.
  int typ = 0;
  if (item.IsOk()) {
    // selecting raises the selection change before the menu opens
    SelectItem(item);
    typ = CMainFrame::getTyp(getBaumElement(item));
  }
  m_pFrame->OnContextMenuBaum(typ);
}

// --- tree interface ---------------------------------------------------------------

BaumItem CLeftView::getErstesItem() {
  // The API demands the cookie, but it is not kept: getNaechstes walks on by sibling.
  wxTreeItemIdValue c;
  return zuItem(GetFirstChild(GetRootItem(), c));
}

BaumItem CLeftView::getErstesKind(BaumItem item) {
  if (!item) return nullptr;
  wxTreeItemIdValue c;
  return zuItem(GetFirstChild(zuId(item), c));
}

BaumItem CLeftView::getNaechstes(BaumItem item) {
  return item ? zuItem(GetNextSibling(zuId(item))) : nullptr;
}

BaumItem CLeftView::getVorheriges(BaumItem item) {
  return item ? zuItem(GetPrevSibling(zuId(item))) : nullptr;
}

BaumItem CLeftView::getEltern(BaumItem item) {
  if (!item) return nullptr;
  wxTreeItemId p = GetItemParent(zuId(item));
  // the hidden root is nobody's parent
  if (!p.IsOk() || p == GetRootItem()) return nullptr;
  return zuItem(p);
}

// A null item becomes an invalid id, which getBaumElement answers with null and setBaumElement
// ignores.
BaumElement* CLeftView::getDaten(BaumItem item) { return getBaumElement(zuId(item)); }
void CLeftView::setDaten(BaumItem item, BaumElement* daten) { setBaumElement(zuId(item), daten); }

std::string CLeftView::getText(BaumItem item) {
  return item ? plat::fromUi(GetItemText(zuId(item))) : std::string();
}

void CLeftView::setText(BaumItem item, const std::string& text) {
  if (item) SetItemText(zuId(item), plat::toUi(text));
}

bool CLeftView::getKinderFlag(BaumItem item) { return item && ItemHasChildren(zuId(item)); }

void CLeftView::setKinderFlag(BaumItem item, bool flag) {
  if (item) SetItemHasChildren(zuId(item), flag);
}

void CLeftView::loescheItem(BaumItem item) {
  // Takes the whole subtree and its BaumDaten objects along, but frees no records.
  if (item) Delete(zuId(item));
}

BaumItem CLeftView::einfuegen(BaumItem eltern, const std::string& text, BaumElement* daten,
                              int bild, bool kinder) {
  // A null parent means the hidden root, which makes the new item a top-level one.
  wxTreeItemId p = eltern ? zuId(eltern) : GetRootItem();
  wxTreeItemId neu = insertBaumItem(p, text, daten, bild, kinder);
  if (!neu.IsOk()) return nullptr;
  schreibeLog(LOG_BAUM, "InsertItem [%s{%s}] parent[%s]", zeigerText(neu.GetID()).c_str(),
              zeigerText(daten).c_str(), zeigerText(p.GetID()).c_str());
  return zuItem(neu);
}
