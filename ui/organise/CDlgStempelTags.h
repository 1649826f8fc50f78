// The stamp-tag manager: creates, changes and deletes stamp tags (every
// change is stored at once) and exchanges them through "Stempeltags.stg".
//
//   CDlgStempelTags dlg;
//   dlg.setFrame(frame);
//   dlg.DoModal();   // IDOK on "Fertig"
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
struct ListenElement;
class wxListEvent;

class CDlgStempelTags : public CDlgBasis {
 public:
  enum : int {
    IDC_LISTE = 1010,
    IDC_NEU = 1011,
    IDC_AENDERN = 1012,
    IDC_LOESCHEN = 1013,
    IDC_IMPORT = 1014,
    IDC_EXPORT = 1015
  };

  explicit CDlgStempelTags(wxWindow* parent = nullptr);
  ~CDlgStempelTags() override;

  static std::string getTypText(int flags);
  static uint8_t getTypFlags(const std::string& text);

  bool OnInitDialog() override;
  void OnNeu();
  void OnAendern();
  void OnLoeschen();
  void OnImport();
  void OnExport();

  CBerichtsListe* getListe() const { return m_pListe; }
  const ListenElement* getStempelListe() const { return m_pStempelListe; }

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;
  void OnDestroy() override;

 private:
  void fuelleListe();
  void ladeStempelListe();
  void OnTaste(wxListEvent& e);

  CBerichtsListe* m_pListe = nullptr;
  ListenElement* m_pStempelListe = nullptr;
};
