// The part the box and DVD editors share: the group "Extras" with its list
// and "Be&arbeiten" button, the working copy of the element's extras shown
// in the list, the extras picker over the copy, and at OK the element's
// extras rows written anew when the picker changed them.
//
//   class CDlgEditBox : public CDlgExtrasEditor {
//     CDlgEditBox()
//         : CDlgExtrasEditor(nullptr, "Box", "box", "CDlgEditBox", IDC_EXTRAS,
//                            IDC_EXTRAS_BEARBEITEN) {}
//     void createControls() override {
//       ...
//       erzeugeExtras(wxRect(85, 56, 158, 116), wxSize(146, 82), wxPoint(192, 153));
//       ...
//     }
//     bool OnInitDialog() override {
//       CDlgExtrasEditor::OnInitDialog();  // the frame's, the list's column
//       kopiereExtras(m_pBox->pExtras);
//       zeigeExtras();
//       ...
//     }
//     void OnOK() override {
//       schreibeExtras(m_pBox->id, &Datenbank::delBoxExtras, &Datenbank::insertBoxExtras,
//                      m_pBox->pExtras, m_pBox->hItem);
//       ...
//     }
//   };
//
// The copy is freed with the dialog.
#pragma once
#include <cstdint>
#include <string>

#include "db/datenbank/BaumSchnittstelle.h"
#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class Datenbank;
struct Datensatz2;
struct ListenElement;
struct ObjektElement;

class CDlgExtrasEditor : public CDlgBasis {
 public:
  ~CDlgExtrasEditor() override;

  // Opening: the frame's, then the list's column "Extras".
  bool OnInitDialog() override;
  // The extras picker on the copy; the list shows the copy afterwards.
  void OnExtras();

  CBerichtsListe* getExtrasListe() const { return m_pExtras; }

 protected:
  // klasse names the copier in the memory trace; idListe and idKnopf are
  // the ids of the extras list and of its "Be&arbeiten" button.
  CDlgExtrasEditor(wxWindow* parent, const std::string& caption, const std::string& name,
                   const char* klasse, int idListe, int idKnopf);

  // In dialog units: the group's rectangle, the size of the list (placed 6
  // right and 11 down inside the group) and the button's top-left corner.
  // The button runs OnExtras.
  void erzeugeExtras(const wxRect& gruppe, const wxSize& liste, const wxPoint& knopf);
  // The working copy of the element's extras (a previous copy is freed).
  void kopiereExtras(ObjektElement* liste);
  void zeigeExtras();
  // When the picker changed the copy: the element's extras rows deleted
  // and written anew from the copy (positions from 1), the loaded sub-list
  // and its tree items dropped.
  void schreibeExtras(int32_t id, void (Datenbank::*loesche)(int32_t),
                      int32_t (Datenbank::*fuege)(Datensatz2), ObjektElement*& liste,
                      BaumItem besitzer);

 private:
  const char* m_pKlasse;
  int m_nIdListe;
  int m_nIdKnopf;
  ListenElement* m_pKopie = nullptr;
  bool m_bGeaendert = false;
  CBerichtsListe* m_pExtras = nullptr;
};
