// The tree of the main window's left pane: one root item per box, under it
// the DVDs, films and their folders, loaded when first needed.
#pragma once
#include <wx/arrstr.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <string>

#include "db/datenbank/BaumSchnittstelle.h"

class CMainFrame;

class CLeftView : public wxTreeCtrl, public BaumSchnittstelle {
 public:
  CLeftView(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CLeftView() override;

  void setFrame(CMainFrame* frame) { m_pFrame = frame; }
  CMainFrame* getFrame() const { return m_pFrame; }

  // Inserts one item (collapsed, the same image for both states) with the
  // record as its data; an invalid id when the control refuses. An invalid
  // parent inserts a root item.
  wxTreeItemId insertBaumItem(const wxTreeItemId& parent, const std::string& text,
                              BaumElement* daten, int bild, bool kinder,
                              const wxTreeItemId& nach = wxTreeItemId());
  // The same as the first child of parent.
  wxTreeItemId insertBaumItemVorn(const wxTreeItemId& parent, const std::string& text,
                                  BaumElement* daten, int bild, bool kinder);
  BaumElement* getBaumElement(const wxTreeItemId& item) const;
  void setBaumElement(const wxTreeItemId& item, BaumElement* daten);

  // The files of the drop under way.
  bool getDropDatei(unsigned index, std::string& pfad) const;
  void resetDrop();
  bool istDropAnhaengig() const { return m_bDropAnhaengig; }
  // The drop handling; the drop target calls it with the dropped paths.
  void dateienAbgelegt(const wxArrayString& dateien);

  // The first show: styles, drop target, image list and the root fill.
  void ersteAnzeige();
  bool istAngezeigt() const { return m_bErsteAnzeige; }
  wxImageList* getBildListe() const { return m_pBilder; }

  // Lays out now what was inserted or deleted since the last layout. The
  // control otherwise does it at idle time and then repaints all of itself,
  // a second paint after the one the change itself asked for.
  void legeJetztAus();

  // The item under a point in client coordinates.
  wxTreeItemId trefferTest(const wxPoint& p);

  // Root items sort as the cached box list does.
  int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

  // The tree interface of the database and the application object.
  static BaumItem zuItem(const wxTreeItemId& id) { return id.GetID(); }
  static wxTreeItemId zuId(BaumItem item) { return wxTreeItemId(item); }
  BaumItem getErstesItem() override;
  BaumItem getErstesKind(BaumItem item) override;
  BaumItem getNaechstes(BaumItem item) override;
  BaumItem getVorheriges(BaumItem item) override;
  BaumItem getEltern(BaumItem item) override;
  BaumElement* getDaten(BaumItem item) override;
  void setDaten(BaumItem item, BaumElement* daten) override;
  std::string getText(BaumItem item) override;
  void setText(BaumItem item, const std::string& text) override;
  bool getKinderFlag(BaumItem item) override;
  void setKinderFlag(BaumItem item, bool flag) override;
  void loescheItem(BaumItem item) override;
  // Inserts through insertBaumItem and writes the insertion trace line.
  BaumItem einfuegen(BaumItem eltern, const std::string& text, BaumElement* daten, int bild,
                     bool kinder);

  // Resource ids of the tree pictures; image i belongs to type code i.
  static const int BILD_IDS[20];

 private:
  void OnExpanding(wxTreeEvent& e);
  void OnSelChanged(wxTreeEvent& e);
  void OnRightDown(wxMouseEvent& e);
  void OnShow(wxShowEvent& e);

  CMainFrame* m_pFrame = nullptr;
  wxImageList* m_pBilder = nullptr;
  bool m_bErsteAnzeige = false;
  wxArrayString m_DropDateien;  // the drop under way
  bool m_bDropAnhaengig = false;
  uint32_t m_nDropAnzahl = 0;
};

// Item data holding the record; the record is freed by the tree operations,
// never by the item data.
class BaumDaten : public wxTreeItemData {
 public:
  explicit BaumDaten(BaumElement* p) : pElement(p) {}
  BaumElement* pElement;
};
