/*
 * Holds each row twice: as cells of the control and as a StringListe whose pointer is the item's
 * data. Inserting and editing write both copies, while text reads, key lookup and sorting prefer
 * the StringListe. Deleting frees the row data before the item goes. The mark follows selection
 * and focus events and is corrected when rows are inserted or deleted, so moving a row can rely on
 * it.
 */
#include "ui/editors/CBerichtsListe.h"

#include <wx/utils.h>

#include "platform/wx/Ui.h"

CBerichtsListe::CBerichtsListe(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                               long stil)
    : wxListCtrl(parent, id, pos, size, wxLC_REPORT | stil) {
  if (parent) SetFont(parent->GetFont());
  Bind(wxEVT_LIST_COL_CLICK, &CBerichtsListe::OnSpaltenKlick, this);
  Bind(wxEVT_LIST_KEY_DOWN, &CBerichtsListe::OnTaste, this);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CBerichtsListe::OnAuswahl, this);
  // Both events share one handler, so the mark follows a focus change as well as a selection.
  Bind(wxEVT_LIST_ITEM_FOCUSED, &CBerichtsListe::OnAuswahl, this);
}

CBerichtsListe::~CBerichtsListe() {
  // The control knows the pointers only as numbers and frees none of them; this must happen while
  // the items still exist.
  for (int i = 0; i < GetItemCount(); ++i) freeZeilenDaten(i);
}

long CBerichtsListe::InsertColumn(long spalte, const std::string& titel, int breite, int format) {
  return wxListCtrl::InsertColumn(spalte, plat::toUi(titel), format, breite);
}

int CBerichtsListe::fuegeZeile(int32_t key, const std::vector<std::string>& texte, int zeile) {
  // A position outside the list means append: with 3 rows, -1 and 7 both become 3.
  if (zeile < 0 || zeile > GetItemCount()) zeile = GetItemCount();
  StringListe* daten = CApplikation::newStringListe();
  if (daten) {
    daten->key = key;
    for (const std::string& t : texte) CApplikation::addSpalte(daten, t);
  }
  long neu = InsertItem(zeile, plat::toUi(texte.empty() ? std::string() : texte[0]));
  if (neu < 0) {
    // No item took over the pointer, so it is freed here.
    CApplikation::freeStringListe(&daten);
    return -1;
  }
  // InsertItem has already filled column 0. Texts beyond the last column stay in the row data
  // alone, where getText still finds them.
  for (size_t s = 1; s < texte.size() && static_cast<int>(s) < GetColumnCount(); ++s)
    SetItem(neu, static_cast<int>(s), plat::toUi(texte[s]));
  SetItemPtrData(neu, reinterpret_cast<wxUIntPtr>(daten));
  // Keeps the mark on its row: with the mark at 2, an insertion at 1 moves it to 3, one at 3
  // leaves it.
  if (m_nMarke >= neu) ++m_nMarke;
  return static_cast<int>(neu);
}

int CBerichtsListe::fuegeSortiert(int32_t key, const std::vector<std::string>& texte) {
  std::string neu = texte.empty() ? std::string() : texte[0];
  // binary search for the first row that sorts after the new text
  int lo = 0, hi = GetItemCount();
  // Needs rows already ascending by column 0. "brazil" into Alien, Brazil, Dune: row 1 is equal,
  // so lo = 2; row 2 is greater, so hi = 2 and the new row goes in at 2.
  while (lo < hi) {
    int mitte = (lo + hi) / 2;
    if (vergleicheOhneFall(getText(mitte, 0), neu) <= 0)
      lo = mitte + 1;
    else
      hi = mitte;
  }
  return fuegeZeile(key, texte, lo);
}

void CBerichtsListe::setText(int zeile, int spalte, const std::string& text) {
  if (zeile < 0 || zeile >= GetItemCount() || spalte < 0) return;
  SetItem(zeile, spalte, plat::toUi(text));
  // The row data may have fewer texts than the list has columns, so it is padded with empty ones
  // until the index exists. With 1 text and column 3, three are added.
  StringListe* d = getZeilenDaten(zeile);
  if (!d) return;
  while (d->anzahl <= spalte) CApplikation::addSpalte(d, "");
  CApplikation::setString(d, spalte, text);
}

std::string CBerichtsListe::getText(int zeile, int spalte) const {
  if (zeile < 0 || zeile >= GetItemCount()) return {};
  // the row data holds the bytes as they were given
  if (StringListe* d = getZeilenDaten(zeile); d && spalte >= 0 && spalte < d->anzahl)
    return CApplikation::getString(d, spalte);
  // Reached for rows without data and for columns that the row data does not cover.
  return plat::fromUi(GetItemText(zeile, spalte));
}

StringListe* CBerichtsListe::getZeilenDaten(int zeile) const {
  if (zeile < 0 || zeile >= GetItemCount()) return nullptr;
  return reinterpret_cast<StringListe*>(GetItemData(zeile));
}

int32_t CBerichtsListe::getKey(int zeile) const {
  StringListe* d = getZeilenDaten(zeile);
  return d ? d->key : 0;
}

int CBerichtsListe::findeKey(int32_t key) const {
  // getKey gives 0 for a row without data too; testing the data first keeps a search for key 0
  // from matching such a row.
  for (int i = 0; i < GetItemCount(); ++i)
    if (getZeilenDaten(i) && getKey(i) == key) return i;
  return -1;
}

void CBerichtsListe::freeZeilenDaten(int zeile) {
  StringListe* d = getZeilenDaten(zeile);
  if (!d) return;
  // Cleared before the list is freed, so the item never holds a dangling pointer and a second call
  // does nothing.
  SetItemPtrData(zeile, 0);
  CApplikation::freeStringListe(&d);
}

void CBerichtsListe::loescheZeile(int zeile) {
  if (zeile < 0 || zeile >= GetItemCount()) return;
  freeZeilenDaten(zeile);
  // the toolkit's count of selected rows would keep a row deleted while
  // selected, and "exactly one selected" would never hold again
  SetItemState(zeile, 0, wxLIST_STATE_SELECTED);
  DeleteItem(zeile);
  // Rows below move up by one: with the mark at 4, deleting row 1 makes it 3.
  if (m_nMarke == zeile)
    m_nMarke = -1;
  else if (m_nMarke > zeile)
    --m_nMarke;
}

void CBerichtsListe::loescheAlle() {
  for (int i = 0; i < GetItemCount(); ++i) freeZeilenDaten(i);
  DeleteAllItems();
  m_nMarke = -1;
}

// Both must be existing rows, as the indexes are not checked here; schiebeAuswahl does that. The
// rows stay in place and swap contents, so a key found at a is found at b afterwards.
void CBerichtsListe::tauscheZeilen(int a, int b) {
  StringListe* da = getZeilenDaten(a);
  StringListe* db = getZeilenDaten(b);
  SetItemPtrData(a, reinterpret_cast<wxUIntPtr>(db));
  SetItemPtrData(b, reinterpret_cast<wxUIntPtr>(da));
  for (int s = 0; s < GetColumnCount(); ++s) {
    SetItem(a, s, plat::toUi(CApplikation::getString(db, s)));
    SetItem(b, s, plat::toUi(CApplikation::getString(da, s)));
  }
  long maske = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  // Both states are read before either is written. Setting them can raise selection events that
  // change the mark, so the mark is set after them.
  long sa = GetItemState(a, maske), sb = GetItemState(b, maske);
  SetItemState(a, sb, maske);
  SetItemState(b, sa, maske);
  setSelectionMark(b);
  EnsureVisible(b);
  SetFocus();
}

bool CBerichtsListe::schiebeAuswahl(int schritt) {
  int m = getSelectionMark(), ziel = m + schritt;
  if (GetSelectedItemCount() != 1 || m < 0 || ziel < 0 || ziel >= GetItemCount()) return false;
  tauscheZeilen(m, ziel);
  return true;
}

int CBerichtsListe::findeExakt(const std::string& text, int start) const {
  // Passing the last hit as start continues the search: 2 begins at row 3, -1 at row 0.
  for (int i = start < 0 ? 0 : start + 1; i < GetItemCount(); ++i)
    if (vergleicheOhneFall(getText(i, 0), text) == 0) return i;
  return -1;
}

int CBerichtsListe::getErsteAuswahl() const {
  return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

std::vector<int> CBerichtsListe::getAuswahl() const {
  std::vector<int> zeilen;
  long i = -1;
  // The search begins after i, so -1 includes row 0 and the rows come out in ascending order.
  while ((i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
    zeilen.push_back(static_cast<int>(i));
  return zeilen;
}

void CBerichtsListe::waehle(int zeile) {
  if (zeile < 0 || zeile >= GetItemCount()) return;
  CApplikation::selectListItem(this, zeile);
  m_nMarke = zeile;
}

void CBerichtsListe::waehleAlle() { CApplikation::selectAll(this); }
void CBerichtsListe::waehleKeine() { CApplikation::deselectAll(this); }

void CBerichtsListe::waehleDazu(int zeile) {
  setSelectionMark(zeile);
  SetItemState(zeile, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CBerichtsListe::hebeAuswahlAuf() {
  for (int z = 0; z < GetItemCount(); ++z) SetItemState(z, 0, wxLIST_STATE_SELECTED);
}

void CBerichtsListe::setStil(bool gitter, bool ganzeZeile) {
  // Both line flags are cleared first, so that false really switches the grid off.
  long stil = GetWindowStyleFlag() & ~(wxLC_HRULES | wxLC_VRULES);
  if (gitter) stil |= wxLC_HRULES | wxLC_VRULES;
  if (stil != GetWindowStyleFlag()) SetWindowStyleFlag(stil);
  m_bGanzeZeile = ganzeZeile;
}

bool CBerichtsListe::hatGitter() const {
  return (GetWindowStyleFlag() & (wxLC_HRULES | wxLC_VRULES)) == (wxLC_HRULES | wxLC_VRULES);
}

namespace {
struct SortDaten {
  int spalte, spalten;
  bool aufsteigend;
};
// a and b are the items' data, thus StringListe pointers and not row numbers; daten points to the
// SortDaten of the running sort.
int wxCALLBACK vergleiche(wxIntPtr a, wxIntPtr b, wxIntPtr daten) {
  const auto* s = reinterpret_cast<const SortDaten*>(daten);
  return vergleicheZeilen(reinterpret_cast<const StringListe*>(a),
                          reinterpret_cast<const StringListe*>(b), s->spalte, s->spalten,
                          s->aufsteigend);
}
}  // namespace

void CBerichtsListe::sortiereNachSpalte(int spalte) {
  wxBusyCursor warten;
  // The click updates column and direction first, as d is filled from them. d may live on the
  // stack because SortItems is done with it on return. Row data moves with its item.
  m_Sort.klick(spalte);
  SortDaten d{m_Sort.nSpalte, GetColumnCount(), m_Sort.bAufsteigend};
  SortItems(vergleiche, reinterpret_cast<wxIntPtr>(&d));
}

void CBerichtsListe::OnSpaltenKlick(wxListEvent& e) {
  if (m_bSortierbar)
    sortiereNachSpalte(e.GetColumn());
  else
    e.Skip();
}

bool CBerichtsListe::bearbeiteTaste(int taste, bool strg) {
  if (!m_bStrgA || !strg || (taste != 'A' && taste != 'a')) return false;
  waehleAlle();
  return true;
}

void CBerichtsListe::OnTaste(wxListEvent& e) {
  // Unused keys are skipped on, or the list would lose its own keyboard handling.
  if (!bearbeiteTaste(e.GetKeyCode(), wxGetKeyState(WXK_CONTROL))) e.Skip();
}

void CBerichtsListe::OnAuswahl(wxListEvent& e) {
  m_nMarke = static_cast<int>(e.GetIndex());
  e.Skip();
}
