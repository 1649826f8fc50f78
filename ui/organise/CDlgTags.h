// The free tags of one box, DVD or film: lists them, creates, edits and
// removes them; "OK" rewrites the object's tag file.
//
//   CDlgTags dlg;
//   dlg.setDaten(frame, art, id);   // art 1 box, 2 DVD, 3 film
//   dlg.DoModal();
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class wxListEvent;

class CDlgTags : public CDlgBasis {
 public:
  enum : int { IDC_LISTE = 1050, IDC_NEU = 1051, IDC_ENTFERNEN = 1052, IDC_BEARBEITEN = 1053 };

  explicit CDlgTags(wxWindow* parent = nullptr);

  void setDaten(CMainFrame* frame, int32_t art, int32_t id);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnNeu();
  void OnBearbeiten();
  void OnEntfernen();

  // The rows' tag texts in stored form, in list order.
  std::vector<std::string> getTags() const;
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  void OnTaste(wxListEvent& e);
  int fuegeTag(const std::string& text);
  bool bearbeiteText(const std::string& titel, std::string& text);

  int32_t m_nArt = -1;
  int32_t m_lId = -1;
  CBerichtsListe* m_pListe = nullptr;
};
