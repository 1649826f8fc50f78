// The stamp-tag picker: the user chooses stamp tags and, when it is opened
// for a box, DVD or film, the levels that receive them. The caller does the
// work with the chosen texts.
//
//   ListenElement* stempel = datenbank.getStempelTagListe();
//   CStringArray texte;
//   CDlgStempel dlg;
//   dlg.Init(frame, stempel, baumElement /* or null */, &texte);
//   if (dlg.DoModal() == IDOK) ... texte, dlg.GetFlags() ...
//   datenbank.FreeStempelTagListe(dlg.getStempelListe());  // after OK and cancel alike
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
struct BaumElement;
struct ListenElement;
using CStringArray = std::vector<std::string>;

class CDlgStempel : public CDlgMenueBasis {
 public:
  enum : int { IDC_LISTE = 1020, IDC_FUER = 1021, IDC_BOX = 1022, IDC_DVD = 1023, IDC_FILM = 1024 };
  enum : int { ID_BEARBEITEN = 32821 };

  explicit CDlgStempel(wxWindow* parent = nullptr);

  // The stamp list is lent; a list loaded after "&Bearbeiten" replaces it.
  void Init(CMainFrame* frame, ListenElement* stempel, BaumElement* ebene, CStringArray* texte);
  int32_t GetFlags() const { return m_nFlags; }
  ListenElement* getStempelListe() const { return m_pStempelListe; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnBearbeiten();
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  void fuelleListe();

  ListenElement* m_pStempelListe = nullptr;
  BaumElement* m_pEbene = nullptr;
  CStringArray* m_pTexte = nullptr;
  int32_t m_nFlags = 0;
  CBerichtsListe* m_pListe = nullptr;
};
