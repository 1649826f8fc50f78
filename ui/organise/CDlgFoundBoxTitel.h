// The found list of a search by text: box titles with their EANs (mode 0,
// records Datensatz12), catalogue objects (1, Datensatz1) or persons (2,
// Datensatz8). The list is lent: the caller keeps owning and frees it;
// getListe hands back the chosen node of it. A menu bar prints and copies
// the whole list in its own order; "&Vormerken" and "XML..." act in mode 0
// only.
//
//   CDlgFoundBoxTitel dlg;
//   dlg.setDaten(frame, treffer);
//   dlg.setModus(1);
//   ListenElement* gewaehlt = dlg.DoModal() == plat::IDOK ? dlg.getListe() : nullptr;
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgRahmen.h"

struct ListenElement;
class CBerichtsListe;
class wxButton;

class CDlgFoundBoxTitel : public CDlgMenueBasis {
 public:
  enum : int { ID_DRUCK = 40079, ID_ZWISCHENABLAGE = 40089, ID_VORMERKEN = 32815, ID_XML = 32836 };
  enum : int { IDC_LISTE = 1030 };

  explicit CDlgFoundBoxTitel(wxWindow* parent = nullptr);
  ~CDlgFoundBoxTitel() override;

  void setDaten(CMainFrame* frame, ListenElement* liste);
  void setModus(int32_t modus) { m_nModus = modus; }
  ListenElement* getListe() const { return m_pGewaehlt; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnDruck();
  void OnZwischenablage();
  void OnVormerken();
  void OnXml();

  // One line per element of the list, in the list's order.
  static std::string getText(int32_t modus, ListenElement* liste);
  CBerichtsListe* getListCtrl() const { return m_pListe; }

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  ListenElement* element(int zeile) const;

  int32_t m_nModus = 0;
  ListenElement* m_pTreffer = nullptr;
  ListenElement* m_pGewaehlt = nullptr;
  CBerichtsListe* m_pListe = nullptr;
  wxButton* m_pOk = nullptr;
  wxButton* m_pAbbrechen = nullptr;
};
