// The filter manager: a tree of the filters with their eight types, a list
// of the selected type's catalogue objects with their external texts.
// Filters are created, deleted, renamed and copied, external texts set and
// cleared; every change is stored at once.
#pragma once
#include <wx/treebase.h>

#include <string>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class wxImageList;
class wxTreeCtrl;
class wxTreeEvent;
class wxListEvent;
struct FilterListe;
struct FilterTyp;

class CDlgFilter : public CDlgBasis {
 public:
  enum : int {
    IDC_BAUM = 1120,
    IDC_LISTE = 1121,
    IDC_NEU = 1122,
    IDC_LOESCHEN = 1123,
    IDC_UMBENENNEN = 1124,
    IDC_BEARBEITEN = 1125,
    IDC_KOPIE = 1126,
  };
  explicit CDlgFilter(wxWindow* parent = nullptr);
  ~CDlgFilter() override;

  bool OnInitDialog() override;
  void OnNeu();
  void OnLoeschen();
  void OnUmbenennen();
  void OnBearbeiten();
  void OnFilterkopie();
  void OnListeEntf();
  // Selects a tree item and lists its objects.
  void waehleItem(const wxTreeItemId& item);

  wxTreeCtrl* getBaum() const { return m_pBaum; }
  CBerichtsListe* getListe() const { return m_pListe; }
  FilterListe* getFilterListe() const { return m_pFilter; }
  // The filter of an item (its own or its parent's); null for none.
  FilterListe* getFilter(const wxTreeItemId& item) const;
  int getTypCode(const wxTreeItemId& item) const;  // 0 for a filter item

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  void ladeFilterListe();
  void fuelleBaum();
  void fuelleListe();
  wxTreeItemId filterItem() const;  // the selected item when it is a filter item
  // Stores an entry's text and brings the loaded list in step.
  void speichereEintrag(int zeile, const std::string& text);

  FilterListe* m_pFilter = nullptr;
  wxImageList* m_pBilder = nullptr;
  wxTreeCtrl* m_pBaum = nullptr;
  CBerichtsListe* m_pListe = nullptr;
};
