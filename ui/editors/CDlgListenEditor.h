// What the catalogue list editors (CDlgObjekte, CDlgPersonen) share: the
// report list under the entry fields with the buttons Hinzufügen,
// Bearbeiten, Entfernen, Übernehmen and Abbrechen, the row edit (Bearbeiten
// puts the selected row into the fields, Übernehmen writes them back,
// Abbrechen leaves it), the popup menu with Copy and Alle markieren, and the
// saving of the rows into the list handed in: every element is marked
// removed (2), those whose id has a row unchanged (0) or changed (1), and the
// rows without an id (-1) are appended as new elements (state 4, id -1).
// An editor adds its fields, the adding of a row and what a row holds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class Datensatz;
class wxListEvent;
class wxMenu;
struct ListenElement;

class CDlgListenEditor : public CDlgBasis {
 public:
  // The ids of the shared controls and menu commands.
  struct Ids {
    int liste, hinzu, bearbeiten, entfernen, uebernehmen, copy, alle;
  };
  // Those of an editor's own enum (ID_LISTE, ID_HINZU, ...).
  template <class Editor>
  static constexpr Ids idsVon() {
    return {Editor::ID_LISTE,       Editor::ID_HINZU, Editor::ID_BEARBEITEN, Editor::ID_ENTFERNEN,
            Editor::ID_UEBERNEHMEN, Editor::ID_COPY,  Editor::ID_ALLE};
  }
  // How an editor differs in the shared parts.
  struct Aufbau {
    const char* klasse;  // the class name in the memory trace's lines
    Ids ids;
    const char* copyText;       // the popup menu's copy entry
    bool sanduhrBeimEntfernen;  // Entfernen shows the busy cursor
    bool neueNummeriert;        // new elements carry their order in Pos
  };

  ~CDlgListenEditor() override;

  ListenElement* getListe() const { return m_pListe; }
  CBerichtsListe* getListCtrl() const { return m_pListeCtrl; }
  bool istZeilenEdit() const { return m_bEdit; }

  // The commands, as the buttons, keys and the popup menu run them.
  virtual void OnBtnobjplus() = 0;
  void OnBearbeiten();
  void OnBtnNewOk();
  void OnEntfernen();
  void OnCopy();
  void OnAlleMarkieren();
  void OnOK() override { OnBtnNewOk(); }
  void OnCancel() override;

 protected:
  CDlgListenEditor(const std::string& caption, const std::string& name, const Aufbau& aufbau);

  // createControls' shared part, after the editor's fields: the list, the
  // five buttons (Hinzufügen the default one) and the bindings of the list,
  // the close box and the popup menu's commands.
  void erzeugeListe(const wxPoint& pos, const wxSize& groesse);
  // layout's shared part: the list from oben to the button rows, its columns
  // of equal width; the field width is returned.
  int ordneListe(const wxSize& c, int oben);
  // The two button rows: Hinzufügen left, mitte and rechts the ids beside.
  void ordneKnoepfe(const wxSize& c, int mitte, int rechts, int unten, int zeile);

  // The caption: the name, with the number of rows when there are any.
  void setzeTitel();
  // Row edit blocks adding, editing and removing; its default button is
  // Übernehmen, else Hinzufügen.
  void setzeKnoepfe();
  // A new node holding a new record of the editor's kind, the trace naming
  // befehl; nullptr when memory runs out.
  ListenElement* neuesElement(const char* befehl);

  // What the editor puts in.
  virtual std::string titelName() const = 0;
  virtual Datensatz* neuerDatensatz() const = 0;
  // The row into the fields; the field to focus is returned.
  virtual int zeileInFelder(int zeile) = 0;
  // Row edit's Übernehmen: the fields back into the row (when they make a
  // valid one); false keeps the row edit.
  virtual bool felderInZeile(int zeile) = 0;
  // Abbrechen in row edit.
  virtual void leereFelder() = 0;
  // The row into its record when they differ; true when it wrote.
  virtual bool schreibeZeile(int zeile, Datensatz* s) = 0;
  // The saving's end, before the dialog closes.
  virtual void nachUebernahme() {}
  // A row Entfernen leaves in its place.
  virtual bool istFest(int32_t id) const {
    (void)id;
    return false;
  }
  virtual void ergaenzeMenue(wxMenu& menu) { (void)menu; }
  // Says why the fixed rows (their texts, in display order) stay.
  virtual void meldeFest(const std::vector<std::string>& namen) { (void)namen; }

  ListenElement* m_pListe = nullptr;
  bool m_bEdit = false;
  int m_nEditZeile = 0;
  CBerichtsListe* m_pListeCtrl = nullptr;

 private:
  void beendeZeilenEdit();
  void OnDoppelklick(wxListEvent& e);
  void OnRechtsklick(wxListEvent& e);

  Aufbau m_Aufbau;
};
