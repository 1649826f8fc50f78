// A small dialog that shows a text read-only above a field in which the text
// that replaces it (at most 128 characters) is edited, with OK and Abbrechen.
// The dialog that derives names the title, the two labels and the two ids.
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CDlgTextErsetzen : public CDlgBasis {
 public:
  bool OnInitDialog() override;
  // Takes the edited text and closes with IDOK.
  void OnOK() override;

 protected:
  // The labels and ids of the shown text (alt) and of the edited one (neu).
  struct Felder {
    const char* labelAlt;
    int idAlt;
    const char* labelNeu;
    int idNeu;
  };
  CDlgTextErsetzen(wxWindow* parent, const std::string& caption, const Felder& felder);

  void createControls() override;
  // Puts both texts into their fields.
  void zeigeTexte();

  std::string m_strAlt, m_strNeu;

 private:
  Felder m_Felder;
};
