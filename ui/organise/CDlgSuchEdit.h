// The criterion editor: one criterion of the search dialog's list edited in
// place (criterion, operator, data, link); its object kind is shown only.
#pragma once
#include <string>

#include "db/datenbank/SuchKriterium.h"
#include "ui/organise/CDlgSuchFelder.h"

class CDlgSuche;

class CDlgSuchEdit : public CDlgSuchFelder {
 public:
  explicit CDlgSuchEdit(wxWindow* parent = nullptr);
  void setDaten(CMainFrame* frame, CDlgSuche* suche, SuchKriterium* kriterium);
  SuchKriterium* getKriterium() const { return m_pKriterium; }
  std::string getKriteriumText() const { return m_strKriterium; }
  std::string getOperatorText() const { return m_strOperator; }
  std::string getDatenText() const { return m_strDaten; }
  std::string getVerknuepfungText() const { return m_strVerknuepfung; }

  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void createControls() override;

 private:
  SuchKriterium* m_pKriterium = nullptr;
  CDlgSuche* m_pSuche = nullptr;
  std::string m_strKriterium, m_strOperator, m_strDaten, m_strVerknuepfung;
};
