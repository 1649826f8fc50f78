// The report list of the dialogs: a wxListCtrl in report mode with what the
// dialogs expect of a list and GTK's list lacks. Each row carries a
// StringListe (key = the row's element, texts = its column texts, empty ones
// included) that the list owns: delete rows only through loescheZeile and
// loescheAlle, the row data goes with them and with the list.
//
//   auto* l = new CBerichtsListe(client(), 1030, du(7, 7), duSize(200, 90));
//   l->InsertColumn(0, "Titel");  l->InsertColumn(1, "Jahr");
//   l->setSortierbar(true);       // header clicks sort by that column
//   l->fuegeZeile(id, {"Alien", "1979"});
//   l->fuegeSortiert(id, {"Brazil", ""});   // position by column 0, ignoring case
//   int i = l->findeExakt("alien");         // -1 when none
//   int32_t key = l->getKey(l->getSelectionMark());
#pragma once
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "ui_kern/Spaltensortierung.h"

class CBerichtsListe : public wxListCtrl {
 public:
  CBerichtsListe(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long stil = 0);
  ~CBerichtsListe() override;

  // A column by its header text (Windows-1252).
  long InsertColumn(long spalte, const std::string& titel, int breite = -1,
                    int format = wxLIST_FORMAT_LEFT);
  using wxListCtrl::InsertColumn;

  // --- rows with row data -----------------------------------------------
  // Inserts at zeile (-1: at the end); the row's texts fill the columns.
  int fuegeZeile(int32_t key, const std::vector<std::string>& texte, int zeile = -1);
  // Inserts where column 0 keeps ascending order without regard to case
  // (after rows of equal text), as a list with sorted insertion does.
  int fuegeSortiert(int32_t key, const std::vector<std::string>& texte);
  // Sets one cell, in the control and in the row data (getText reads the
  // row data, so cells change only through here).
  void setText(int zeile, int spalte, const std::string& text);
  std::string getText(int zeile, int spalte) const;
  StringListe* getZeilenDaten(int zeile) const;
  int32_t getKey(int zeile) const;  // 0 for a row without data or none
  int findeKey(int32_t key) const;  // -1 when none
  void loescheZeile(int zeile);
  void loescheAlle();
  // Rows a and b exchange their row data, texts and states; the mark, the
  // view and the focus go to row b.
  void tauscheZeilen(int a, int b);
  // The one selected row, the mark, moves by schritt (-1 up, +1 down)
  // through tauscheZeilen; false when not exactly one row is selected or
  // the row cannot move that way.
  bool schiebeAuswahl(int schritt);

  // The first row from start + 1 whose column-0 text equals text without
  // regard to case; -1 when none.
  int findeExakt(const std::string& text, int start = -1) const;

  // --- selection ----------------------------------------------------------
  // The row last selected or focused (by the user or by the program); -1.
  int getSelectionMark() const { return m_nMarke; }
  void setSelectionMark(int zeile) { m_nMarke = zeile; }
  int getErsteAuswahl() const;  // the first selected row, -1
  std::vector<int> getAuswahl() const;
  void waehle(int zeile);  // selects, focuses and shows one row
  void waehleAlle();
  void waehleKeine();
  // Adds one row to the selection and makes it the mark, leaving the focus.
  void waehleDazu(int zeile);
  // Clears the selection of every row without taking the focus or moving
  // the focused row.
  void hebeAuswahlAuf();

  // --- frame behaviour ----------------------------------------------------
  // Grid lines and full-row selection from the options. Full-row selection
  // is the only kind this list has; the flag is kept for what it says.
  void setStil(bool gitter, bool ganzeZeile);
  bool hatGitter() const;
  bool hatGanzeZeile() const { return m_bGanzeZeile; }
  void setSortierbar(bool an) { m_bSortierbar = an; }
  // Ctrl+A selects every row when enabled.
  void setStrgA(bool an) { m_bStrgA = an; }
  // A column header click: sorts by it when the list is sortable.
  void sortiereNachSpalte(int spalte);
  const SortZustand& getSortZustand() const { return m_Sort; }
  // A key press with the Control key's state; true when used up.
  bool bearbeiteTaste(int taste, bool strg);

 private:
  void OnSpaltenKlick(wxListEvent& e);
  void OnTaste(wxListEvent& e);
  void OnAuswahl(wxListEvent& e);
  void freeZeilenDaten(int zeile);

  SortZustand m_Sort;
  int m_nMarke = -1;
  bool m_bSortierbar = false;
  bool m_bStrgA = false;
  bool m_bGanzeZeile = true;
};
