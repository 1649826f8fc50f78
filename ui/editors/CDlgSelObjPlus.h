// The pair picker: a film's spoken languages with their audio formats
// (kind 9) or its persons with their functions and aliases (kind 12). Left
// the chosen pairs in their order, right all objects of the kind sorted by
// name, above them the attribute paired with every object added.
//
//   CDlgSelObjPlus dlg;
//   dlg.Init(12, funktionId, aliasModus, merken, film->pPersonenPaare, "Funktionen", "Personen",
//            frame);                          // the pair list is lent
//   if (dlg.DoModal() == plat::IDOK) {
//     FreeObjektListe(paare);
//     paare = dlg.GetListe();                  // the caller's now
//   }
//
// Catalogue and alias edits made inside reach the database at once.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/editors/CDlgSelBasis.h"

struct ListenElement;
struct ObjektElement;
class Datensatz8;
class wxChoice;

// The record of one chosen row; it owns its alias list.
struct PaarZeile {
  int32_t lObjekt = 0;    // the language or the person
  int32_t lAttribut = 0;  // the audio format or the function
  int32_t lLinkId = 0;    // the film's person link row, 0 for new pairs and languages
  ListenElement* pAlias = nullptr;
};

class CDlgSelObjPlus : public CDlgSelBasis {
 public:
  enum : int {
    IDC_GEWAEHLT = 1020,
    IDC_ALLE = 1021,
    IDC_ATTRIBUT = 1022,
    IDC_ATTR_BEARBEITEN = 1023,
    IDC_SETZEN = 1024,
    IDC_BEARBEITEN = 1025,
    IDC_SUCHEN = 1026,
    IDC_HINZU = 1027,
    IDC_ALIAS = 1028,
    IDC_WEG = 1029,
    IDC_HOCH = 1030,
    IDC_RUNTER = 1031,
    ID_POPUP_ALIAS = 1032,
    ID_POPUP_HOCH = 1033,
    ID_POPUP_RUNTER = 1034,
  };

  explicit CDlgSelObjPlus(wxWindow* parent = nullptr);
  ~CDlgSelObjPlus() override;

  void Init(int32_t art, int32_t vorwahl, bool aliasModus, bool merken, ObjektElement* paare,
            const std::string& name1, const std::string& name2, CMainFrame* frame);
  // After IDOK: the pairs in their order; free with FreeObjektListe.
  ObjektElement* GetListe() {
    ObjektElement* l = m_pErgebnis;
    m_pErgebnis = nullptr;
    return l;
  }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnHinzu() override;
  void OnWeg() override;
  void OnSetzen();
  void OnBtnedit1();        // "Be&arbeiten": the object catalogue
  void OnAttrBearbeiten();  // "B&earbeiten": the attribute catalogue
  void OnDoppelKlick() override;
  void updateKnoepfe() override;
  // The alias editing of the first selected pair: the alias dialog's
  // result, 0 without a pair.
  int bearbeiteAlias();

  // What the editors hand back on IDOK, patched into the lists and written.
  // Object catalogue (languages or persons) with the persons chosen for
  // the film (kind 12; freed here) and the function last chosen there.
  void uebernehmeObjekte(ListenElement* bearbeitet, ListenElement* gecacht,
                         ListenElement* filmPersonen, int32_t funktion);
  void uebernehmeAttribute(ListenElement* bearbeitet, ListenElement* gecacht);
  // The alias list of a row's pair after the alias dialog's IDOK.
  void uebernehmeAliase(int zeile, ListenElement* liste);

  wxChoice* getAttribut() const { return m_pAttribut; }
  PaarZeile* getPaar(int zeile) const;
  int32_t getAttributId() const;  // of the selected entry, 0 for none

  // Two persons are the same when their trimmed names and first names are
  // equal ignoring case and their instances are equal.
  static bool gleichePerson(const Datensatz8& a, const Datensatz8& b);
  static std::string personenText(const Datensatz8& p, bool mitInstanz);
  static std::string aliasText(ListenElement* liste, bool mitMarke);

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;
  ListenElement* sucheTreffer(const std::string& muster) override;
  int trefferModus() const override { return m_nArt == 12 ? 2 : 1; }
  void popup() override;

 private:
  int objektSpalte() const { return m_nArt == 12 ? 1 : 0; }
  int attributSpalte() const { return m_nArt == 12 ? 0 : 1; }
  int attributArt() const { return m_nArt == 12 ? 17 : 10; }
  const char* schluessel() const { return m_nArt == 12 ? "Funktion_Id" : "TonFormat_Id"; }
  bool istDoppelt(int32_t objekt, int32_t attribut) const;
  int fuegePaar(PaarZeile* p, const std::string& objekt, const std::string& attribut);
  void loeschePaar(int zeile, bool mitAlias);
  void loescheAllePaare(bool mitAlias);
  void fuelleAttribute(int32_t waehle);
  int findeAttribut(int32_t id) const;
  std::string objektText(int32_t id);
  void aliasFrei(ListenElement* liste);

  int32_t m_nArt = 9;
  int32_t m_lVorwahl = 1;
  bool m_bAliasModus = false;
  bool m_bMerken = true;
  ObjektElement* m_pPaare = nullptr;
  ObjektElement* m_pErgebnis = nullptr;
  std::string m_strName1, m_strName2;
  int m_nVorwahlZeile = -1;
  int32_t m_nNaechsterSchluessel = 1;
  std::map<int32_t, PaarZeile*> m_Zeilen;  // by row key
  std::vector<int32_t> m_AttributIds;      // by attribute entry
  wxChoice* m_pAttribut = nullptr;
};
