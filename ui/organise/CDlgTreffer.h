// The hit list of the criteria search: one row per hit with the object's
// title, its box's title and the reason, kept in order of the first column.
// From here a hit is selected in the main tree, the list printed or copied,
// hits put on watch lists or shown as XML, and the tags of one hit opened.
// The hits are lent by the search dialog.
#pragma once
#include <string>
#include <vector>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class CDlgSuche;
class wxListEvent;
struct TrefferElement;

class CDlgTreffer : public CDlgMenueBasis {
 public:
  explicit CDlgTreffer(wxWindow* parent = nullptr);
  void setDaten(CMainFrame* frame, CDlgSuche* suche, TrefferElement* treffer);
  // The chosen hit (double click), or null.
  TrefferElement* getAuswahl() const { return m_pAuswahl; }

  bool OnInitDialog() override;
  void OnDoppelklick();
  void OnDruck();
  void OnZwischenablage();
  void OnXml();
  void OnVormerken();
  // The right-click menu; shown only when exactly one row is selected.
  void OnKontextMenue();
  enum : int { ID_TAGS = 32819, ID_STEMPELTAGS = 32820 };

  CBerichtsListe* getListe() const { return m_pListe; }
  // The text of "&Druck" and "&Zwischenablage" with the separator.
  std::string getText(const std::string& trenner) const;
  // The hit of a row.
  TrefferElement* getTreffer(int zeile) const;
  static std::string formatiereTitel(const TrefferElement* erster, int anzahl);

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  void fuelle();
  std::vector<int> zeilen() const;  // selected rows, else all, in displayed order

  CDlgSuche* m_pSuche = nullptr;
  TrefferElement* m_pTreffer = nullptr;
  TrefferElement* m_pAuswahl = nullptr;
  // The row key is the hit's place in this list plus one (no pointers in keys).
  std::vector<TrefferElement*> m_Treffer;
  CBerichtsListe* m_pListe = nullptr;
  wxWindow* m_pOk = nullptr;
};
