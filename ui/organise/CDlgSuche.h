// The criteria search: a list of criteria for one object kind, run through
// the search engine, the hits shown in the hit list; the list can be saved
// to and loaded from a file in the templates folder. The rows own their
// criteria (one per row, in row order). The dialog always ends cancelled.
#pragma once
#include <string>
#include <vector>

#include "db/datenbank/SuchFortschritt.h"
#include "db/datenbank/SuchKriterium.h"
#include "ui/organise/CDlgSuchFelder.h"

class CBerichtsListe;
class wxGauge;
class wxListEvent;
struct TrefferElement;

class CDlgSuche : public CDlgSuchFelder, public SuchFortschritt {
 public:
  explicit CDlgSuche(wxWindow* parent = nullptr);
  ~CDlgSuche() override;

  // --- progress, called back by the search engine and the hit list --------
  void ProgressInit(int von, int bis, int schritt) override;
  void ProgressStep() override;
  void ProgressReset() override;
  int getFortschritt() const { return m_nPos; }  // the bar's position

  bool OnInitDialog() override;
  void OnOK() override {}  // no OK action: Return adds through the default button

  // --- commands --------------------------------------------------------------
  void OnObjektWechsel();
  void OnHinzufuegen();
  void OnAendern();
  void OnEntfernen();
  void OnNeu();
  void OnSuchen();
  void OnSpeichern();
  void OnLaden();
  // Selects the hit's box, DVD or film in the main tree; none does nothing.
  void waehleTreffer(const TrefferElement* treffer);

  // --- for the hit list and tests --------------------------------------------
  int getArt() const { return m_nArt; }
  size_t getZeilenAnzahl() const { return m_Kriterien.size(); }
  const SuchKriterium* getZeilenKriterium(size_t zeile) const { return m_Kriterien[zeile]; }
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;

 private:
  void entferneAlle();
  void fuegeZeile(SuchKriterium* k);
  void setzeZeilenTexte(size_t zeile, const SuchKriterium& k);
  void pruefeObjektFeld();
  // Copies of the rows' criteria, normalised, with the rows' texts
  // rewritten from them; the rows keep what was entered. Null when empty.
  SuchKriterium* normalisierteKette();
  void OnTaste(wxListEvent& e);

  int32_t m_nArt = -1;
  std::vector<SuchKriterium*> m_Kriterien;
  CBerichtsListe* m_pListe = nullptr;
  wxGauge* m_pFortschritt = nullptr;
  int m_nVon = 0, m_nBis = 0, m_nSchritt = 1, m_nPos = 0;
};
