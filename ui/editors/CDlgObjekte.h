// The editor of one catalogue list of named objects (packaging types,
// extras, disc formats, genres, picture formats, languages, audio formats,
// subtitles, person functions). It marks the elements of the list handed in
// with their states (0 unchanged, 1 changed, 2 removed) and appends the new
// ones (state 4, id -1); the caller saves the list.
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class wxButton;
class wxListEvent;
struct ListenElement;

class CDlgObjekte : public CDlgBasis {
 public:
  enum : int {
    ID_NAME = 1001,
    ID_LISTE = 1002,
    ID_LABEL = 1003,
    ID_HINZU = 1004,
    ID_BEARBEITEN = 1005,
    ID_ENTFERNEN = 1006,
    ID_UEBERNEHMEN = 1007,
    ID_ABBRECHEN = plat::IDCANCEL,  // Escape presses it
    ID_COPY = 1010,
    ID_ALLE = 1011,
  };

  CDlgObjekte();
  ~CDlgObjekte() override;

  void setObjektTyp(int typ);
  void setDaten(int typ, ListenElement* liste, CMainFrame* frame);
  ListenElement* getListe() const { return m_pListe; }

  const std::string& getTypName() const { return m_strTypName; }
  CBerichtsListe* getListCtrl() const { return m_pListeCtrl; }
  bool istZeilenEdit() const { return m_bEdit; }

  // The commands, as the buttons, keys and the popup menu run them.
  void OnBtnobjplus();
  void OnBearbeiten();
  void OnBtnNewOk();
  void OnEntfernen();
  void OnCopy();
  void OnAlleMarkieren();
  void OnOK() override { OnBtnNewOk(); }
  void OnCancel() override;

 protected:
  void createControls() override;
  bool OnInitDialog() override;
  void layout(const wxSize& client) override;

 private:
  void setzeTitel();
  void setzeKnoepfe();
  void OnDoppelklick(wxListEvent& e);
  void OnRechtsklick(wxListEvent& e);
  // A fixed function (ids 1 and 2) is neither renamed nor removed: the
  // database keeps them whatever the list says.
  bool istFest(int32_t id) const;

  int m_nTyp = 0;
  ListenElement* m_pListe = nullptr;
  std::string m_strTypName, m_strSpalte, m_strLabel;
  bool m_bEdit = false;
  int m_nEditZeile = 0;
  CBerichtsListe* m_pListeCtrl = nullptr;
};
