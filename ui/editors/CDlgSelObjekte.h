// The object picker: which catalogue objects of one kind an object refers
// to, in which order (box and DVD extras 4, genres 7, picture formats 8,
// subtitles 11). Left the chosen objects in their order, right all objects
// of the kind sorted by name. The picker writes no link rows.
//
//   CDlgSelObjekte dlg;
//   dlg.Init(4, kopie, "Zugewiesene Extras", "Alle Extras", "Extras", frame);  // kopie is lent
//   if (dlg.DoModal() == plat::IDOK) {
//     datenbank.FreeUrListe(kopie);
//     kopie = dlg.GetListe();   // the caller's now: Datensatz1 records, state 0
//   }
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgSelBasis.h"

struct ListenElement;

class CDlgSelObjekte : public CDlgSelBasis {
 public:
  enum : int {
    IDC_GEWAEHLT = 1010,
    IDC_ALLE = 1011,
    IDC_HINZU = 1012,
    IDC_WEG = 1013,
    IDC_HOCH = 1014,
    IDC_RUNTER = 1015,
    IDC_BEARBEITEN = 1016,
    IDC_SUCHEN = 1017,
    ID_POPUP_HOCH = 1018,
    ID_POPUP_RUNTER = 1019,
  };

  explicit CDlgSelObjekte(wxWindow* parent = nullptr);
  ~CDlgSelObjekte() override;

  void Init(int32_t art, ListenElement* liste, const std::string& titelGewaehlt,
            const std::string& titelAlle, const std::string& caption, CMainFrame* frame);
  // After IDOK: the chosen objects in their order; the caller owns the list.
  ListenElement* GetListe() {
    ListenElement* l = m_pErgebnis;
    m_pErgebnis = nullptr;
    return l;
  }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnHinzu() override;
  void OnWeg() override;
  void OnBearbeiten();
  // The catalogue list editor's result on IDOK: saved, patched into both
  // lists, the tree refreshed, the cache marked stale.
  void uebernehmeKatalog(ListenElement* bearbeitet, ListenElement* gecacht);

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;
  ListenElement* sucheTreffer(const std::string& muster) override;
  void popup() override;

 private:
  int32_t m_nArt = 0;
  ListenElement* m_pListe = nullptr;
  ListenElement* m_pErgebnis = nullptr;
  std::string m_strGewaehlt, m_strAlle;
};
