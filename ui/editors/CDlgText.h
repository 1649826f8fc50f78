// One multi-line text under a title, editable or read-only, with a menu bar
// to print it, copy it and save it. "&Druck", "&Zwischenablage" and
// "&Speichern" use the text handed in, not edits not yet confirmed.
//
//   CDlgText dlg;
//   dlg.SetTexte("Film-Inhalt", text);   // line ends CR LF or LF
//   dlg.SetReadOnly(false);
//   dlg.setFrame(frame);                 // for "&Speichern"
//   if (dlg.DoModal() == plat::IDOK) text = dlg.GetText();  // CR LF, at most 65,536 characters
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CDropEdit;
class wxButton;

class CDlgText : public CDlgMenueBasis {
 public:
  enum : int { ID_DRUCK = 40079, ID_ZWISCHENABLAGE = 40089, ID_SPEICHERN = 32835 };
  enum : int { IDC_TEXT = 1000 };
  static constexpr size_t MAX_TEXT = 65536;

  explicit CDlgText(wxWindow* parent = nullptr);
  ~CDlgText() override;

  void SetTexte(const std::string& titel, const std::string& text);
  void SetReadOnly(bool nurLesen) { m_bNurLesen = nurLesen; }
  std::string GetText() const { return m_strText; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnDruck();
  void OnZwischenablage();
  void OnSpeichern();

  // The positions of the text field and the two buttons for a client size
  // and the buttons' own sizes.
  struct Lage {
    wxRect text, ok, abbrechen;
  };
  static Lage berechneLage(const wxSize& client, const wxSize& ok, const wxSize& abbrechen);

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  std::string m_strTitel = "Film-Inhalt";
  std::string m_strText;
  bool m_bNurLesen = false;
  CDropEdit* m_pEdit = nullptr;
  wxButton* m_pOk = nullptr;
  wxButton* m_pAbbrechen = nullptr;
};
