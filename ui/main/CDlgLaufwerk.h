// Choice of the standard DVD drive among several.
#pragma once
#include "ui/editors/CDlgRahmen.h"

class wxListCtrl;
class wxListEvent;

class CDlgLaufwerk : public CDlgBasis {
 public:
  explicit CDlgLaufwerk(wxWindow* parent);
  // The caller's 26 drive flags; without them the dialog ends at once.
  void setLaufwerksliste(int* flags) { m_pFlags = flags; }
  void setLaufwerk(char buchstabe) { m_cLaufwerk = buchstabe; }
  char getLaufwerk() const { return m_cLaufwerk; }
  wxListCtrl* getListe() const { return m_pListe; }

  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void createControls() override;

 private:
  void OnDoppelklick(wxListEvent& e);

  wxListCtrl* m_pListe = nullptr;
  int* m_pFlags = nullptr;
  char m_cLaufwerk = 0;
};
