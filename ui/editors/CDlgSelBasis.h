// What the object picker (CDlgSelObjekte) and the pair picker
// (CDlgSelObjPlus) have in common: in a frame the chosen rows on the left,
// all objects of the kind on the right, "<==" and "==>" between them, the
// move buttons under the chosen list, the catalogue and search buttons under
// the other, and "Über&nehmen" / "Ab&brechen" at the foot. Each picker keeps
// its own control ids; it hands them in, builds its own controls around the
// common ones and lays them out with them.
//
//   void createControls() override {
//     erzeugeGewaehlt();
//     m_pAlle = new CBerichtsListe(client(), IDC_ALLE, du(186, 7), duSize(140, 150));
//     erzeugeKnoepfe(50, nullptr);  // "<==" 50 du from the top
//     verbinde();
//     knopf(IDC_BEARBEITEN, [this] { OnBearbeiten(); });
//   }
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/editors/CDlgRahmen.h"

struct ListenElement;
class CBerichtsListe;
class wxStaticBox;

class CDlgSelBasis : public CDlgBasis {
 public:
  // The ids of the controls both pickers have.
  struct Kennungen {
    int gewaehlt, alle, hinzu, weg, hoch, runter, bearbeiten, suchen;
  };

  virtual void OnHinzu() = 0;
  virtual void OnWeg() = 0;
  // A double click on a chosen row; it removes the row.
  virtual void OnDoppelKlick() { OnWeg(); }
  void OnHoch();
  void OnRunter();
  // "Suchen...": the hit (chosen from a list when there are several) is
  // selected in the all list.
  void OnSuchen();
  // A list received the focus: the other is deselected.
  void OnFokus(CBerichtsListe* liste);
  // Up and down only for a single chosen row.
  virtual void updateKnoepfe();

  CBerichtsListe* getGewaehlt() const { return m_pGewaehlt; }
  CBerichtsListe* getAlle() const { return m_pAlle; }

 protected:
  // name: the placement's name.
  CDlgSelBasis(wxWindow* parent, const std::string& name, const Kennungen& ids);

  // The frame and the chosen list.
  void erzeugeGewaehlt();
  // The buttons from "<==" (hinzuOben du from the top) on; zwischen makes
  // the picker's own ones that follow "<==" in the tab order.
  void erzeugeKnoepfe(int hinzuOben, const std::function<void()>& zwischen);
  // What both pickers handle alike: add, remove, up, down, search, the
  // double clicks, the focus, the selection of the chosen list, its menu.
  void verbinde();
  void knopf(int id, std::function<void()> f);

  // The frame, the chosen list and the common buttons for the client size;
  // the picker has placed its all list before.
  bool bereit() const { return m_pGewaehlt && m_pAlle && m_pRahmen; }
  void legeAn(const wxSize& c);
  // The centre of the all list's column of buttons.
  int mitteAlle(const wxSize& c) const;
  wxSize groesse(int id);
  void setzeOben(int id, int links, int oben);
  void setzeUnten(int id, int links, int unten);

  // The search's hits among the objects of the kind; the caller frees them.
  virtual ListenElement* sucheTreffer(const std::string& muster) = 0;
  // The hit list's mode when there are several hits.
  virtual int trefferModus() const { return 1; }
  // The hits by the text of the kind's table.
  static ListenElement* sucheText(int32_t art, const std::string& muster);

  // The catalogue list editor of kind art on its cached list: on IDOK the
  // edited and the cached list go to uebernimm, else the marks of the
  // edit are cleared.
  void bearbeiteKatalog(int32_t art,
                        const std::function<void(ListenElement*, ListenElement*)>& uebernimm);
  static void verwirfMarken(ListenElement* bearbeitet);

  // The chosen rows' menu.
  virtual void popup() = 0;

  CBerichtsListe* m_pGewaehlt = nullptr;
  CBerichtsListe* m_pAlle = nullptr;
  wxStaticBox* m_pRahmen = nullptr;

 private:
  const Kennungen m_Ids;
};
