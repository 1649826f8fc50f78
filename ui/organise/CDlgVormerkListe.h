// The entries of the watch lists chosen in the manager: the plain content
// (mode 1) or the union (2), intersection (3) or complement (4) of lists.
// Rows are deleted, moved, copied or moved to other lists, printed, copied as
// text, searched, written as XML or as an HTML overview; OK in mode 1 stores
// the row order as the lists' new order.
//
//   CDlgVormerkListe dlg;
//   dlg.setDaten(frame, eintraege, modus);  // the entries of the chosen lists, run by run
//   dlg.DoModal();
//   datenbank.FreeVormerkListe(dlg.getEintraege());  // the list as the dialog leaves it
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class wxButton;
struct ListenElement;
class Datensatz15;

class CDlgVormerkListe : public CDlgMenueBasis {
 public:
  enum : int {
    IDC_LISTE = 1030,
    ID_LOESCHEN = 1031,
    ID_HOCH = 1032,
    ID_RUNTER = 1033,
    ID_DRUCK = 1034,
    ID_ZWISCHENABLAGE = 1035,
    ID_SUCHEN = 1036,
    ID_UEBERSICHT = 1037,
    ID_XML = 1038,
    ID_KOPIEREN = 1039,
    ID_VERSCHIEBEN = 1040,
    // the object's free tags and stamp tags, as in the hit list
    ID_TAGS = 32819 - 30000,
    ID_STEMPELTAGS = 32820 - 30000,
  };
  enum Spalte : int { SPALTE_LISTE = 0, SPALTE_TYP = 1, SPALTE_BOX = 2, SPALTE_TITEL = 3 };

  CDlgVormerkListe();
  ~CDlgVormerkListe() override;

  void setDaten(CMainFrame* frame, ListenElement* eintraege, int modus);
  ListenElement* getEintraege() const { return m_pEintraege; }
  int getModus() const { return m_nModus; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnLoeschen();
  void OnHoch();
  void OnRunter();
  void kopiereEintraege(bool verschieben);
  void OnDruck();
  void OnZwischenablage();
  void OnSuchen();
  void OnUebersicht();
  void OnXml();
  void OnTags();
  void OnStempeltags();
  void OnDoppelklick();
  void OnKontextMenue();
  bool befehl(int id);

  // "[Typ]:\tTitel\t{Vormerkliste}\r\n" for every selected row.
  std::string getAuswahlText() const;
  // "Inhalt der Vormerkliste(n) [%d Element%s]"
  static std::string titelText(int anzahl);
  // The entry behind a row; null when it is no longer in the entry list.
  Datensatz15* eintragVonZeile(int zeile) const;
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;
  void layout(const wxSize& c) override;

 private:
  void fuelleListe();
  void fuegeZeileEin(const Datensatz15& e, const std::string& liste);
  void setTitelAnzahl();
  void tauscheZeilen(int a, int b);
  void entferneZeile(int zeile);
  // The object of the row holding the selection mark, selected in the main
  // tree; false when there is none.
  bool waehleImBaum(int& art, int32_t& id);

  CBerichtsListe* m_pListe = nullptr;
  int m_nModus = 0;
  ListenElement* m_pEintraege = nullptr;
  std::vector<std::pair<wxButton*, int>> m_Knoepfe;
};
