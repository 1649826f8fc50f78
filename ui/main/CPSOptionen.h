// The option sheet with its five pages. Pages write into the frame's live
// records: an apply (OK or the apply button) for every page that was shown,
// combo selections at once. The registry is written by the frame after OK.
#pragma once
#include <wx/panel.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Optionen.h"
#include "platform/wx/Controls.h"
#include "platform/wx/ModalDialog.h"

class CMainFrame;
class CPSOptionen;
class wxNotebook;
class wxChoice;
class wxButton;

class COptSeite : public wxPanel, public plat::Controls {
 public:
  COptSeite(const char* titel, int vorlage)
      : plat::Controls(this), m_pTitel(titel), m_nVorlage(vorlage) {}
  void setDaten(Optionen* o, Optionen2* o2) {
    m_pOpt = o;
    m_pOpt2 = o2;
  }
  void erzeuge(wxWindow* parent, CPSOptionen* sheet);
  virtual void OnInitDialog() = 0;
  virtual void OnApply() = 0;
  void SetModified(bool an = true);
  bool istGezeigt() const { return m_bGezeigt; }
  bool istGeaendert() const { return m_bGeaendert; }
  void zeigen();  // the first show initialises the page
  void uebernehmen();
  const char* getTitel() const { return m_pTitel; }
  int getVorlage() const { return m_nVorlage; }
  // A check box of a page that shows one flag of the options.
  struct Schalter {
    int id;
    const char* text;
    int flag;
  };

 protected:
  virtual void createControls() = 0;
  // A check box in row zeile of the page; a click marks the page changed.
  void zeilenCheck(int id, const char* text, int zeile);
  // Check boxes that each show one flag of the options, one row each from row 0.
  void schalterZeilen(const std::vector<Schalter>& tabelle);
  void zeigeSchalter(const std::vector<Schalter>& tabelle, const uint8_t* flags);
  void uebernimmSchalter(const std::vector<Schalter>& tabelle, uint8_t* flags);
  Optionen* m_pOpt = nullptr;
  Optionen2* m_pOpt2 = nullptr;
  CPSOptionen* m_pSheet = nullptr;

 private:
  const char* m_pTitel;
  int m_nVorlage;
  bool m_bGezeigt = false;
  bool m_bGeaendert = false;
};

// The filters offered by the combo boxes: name and id.
using FilterEintraege = std::vector<std::pair<std::string, int32_t>>;

// A filter combo: empty entry (-1) first, then the filters by name.
void fuelleFilterAuswahl(wxChoice* c, std::vector<int32_t>& daten, const FilterEintraege& filter,
                         int32_t aktiv);

// A page with a filter combo in one of its rows; a choice sets the filter
// id of the record at once (lFilter or lXmlFilter).
class COptFilterSeite : public COptSeite {
 public:
  COptFilterSeite(const char* titel, int vorlage, int32_t Optionen::*filter)
      : COptSeite(titel, vorlage), m_pFilterFeld(filter) {}
  enum : int { IDC_FILTER = 1080 };
  void OnSelchangeFilter();
  wxChoice* getFilterAuswahl() const { return m_pFilter; }

 protected:
  void filterAuswahl(int zeile);  // label and combo in row zeile
  void fuelleFilter();            // the sheet's filters, the record's one selected
  wxChoice* m_pFilter = nullptr;
  std::vector<int32_t> m_Daten;

 private:
  int32_t Optionen::*m_pFilterFeld;
};

class CPPOptAllgemein : public COptSeite {
 public:
  CPPOptAllgemein() : COptSeite("Allgemein", 150) {}
  enum : int {
    IDC_GITTERLINIEN = 1019,
    IDC_ZEILENAUSWAHL = 1020,
    IDC_LEER_EINGABE_OK = 1021,
    IDC_KOPIERMODUS_ENDE = 1022,
    IDC_NEUE_BOX_MIT_DVD = 1023,
    IDC_VOLLER_NAME = 1029,
    IDC_DOPPELTE_FILME = 1030,
    IDC_MAX_FILME = 1160,
  };
  void OnInitDialog() override;
  void OnApply() override;

 protected:
  void createControls() override;
};

class CPPOptImpExp : public COptFilterSeite {
 public:
  CPPOptImpExp() : COptFilterSeite("Import / Export", 151, &Optionen::lFilter) {}
  enum : int {
    IDC_PRIVATER_EXPORT = 1024,
    IDC_IMPORT_OBJEKTE = 1025,
    IDC_IMPORT_BOX = 1027,
    IDC_IMPORT_PERSONEN = 1026,
    IDC_COVER_KOMPRIMIEREN = 1028,
    IDC_DATEN_KOMPRIMIEREN = 1029,
    IDC_WEBIMPORT_EXAKT = 1030,
  };
  void OnInitDialog() override;
  void OnApply() override;

 protected:
  void createControls() override;
};

class CPPOptSuchen : public COptSeite {
 public:
  CPPOptSuchen() : COptSeite("Suchen", 230) {}
  enum : int { IDC_SUCHE_SENSITIV = 1028, IDC_TREFFER_MARKIEREN = 1165, IDC_TITEL_SUCHE = 1119 };
  void OnInitDialog() override;
  void OnApply() override;
  void OnSelchangeTitelSuche();
  wxChoice* getTitelSuche() const { return m_pModus; }

 protected:
  void createControls() override;
  wxChoice* m_pModus = nullptr;
};

class CPPOptVormerk : public COptSeite {
 public:
  CPPOptVormerk() : COptSeite("Vormerklisten", 267) {}
  enum : int { IDC_OBJEKTE_MARKIEREN = 1165 };
  void OnInitDialog() override;
  void OnApply() override;

 protected:
  void createControls() override;
};

class CPPOptXML : public COptFilterSeite {
 public:
  CPPOptXML() : COptFilterSeite("XML", 265, &Optionen::lXmlFilter) {}
  enum : int { IDC_MIT_COVER = 1163, IDC_UNTEROBJEKTE = 1164 };
  void OnInitDialog() override;
  void OnApply() override;

 protected:
  void createControls() override;
};

class CPSOptionen : public plat::ModalDialog {
 public:
  explicit CPSOptionen(CMainFrame* frame);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnApply();
  // Shows page i as a click on its tab does.
  void zeigeSeite(int i);
  COptSeite* getSeite(int i) const { return (i >= 0 && i < 5) ? m_pSeiten[i] : nullptr; }
  bool istApplyAktiv() const;
  void seiteGeaendert();
  const FilterEintraege& getFilter() const { return m_Filter; }

  static const char* const TITEL_SUCHE[7];

 protected:
  void createControls() override;

 private:
  CMainFrame* m_pFrame;
  wxNotebook* m_pBuch = nullptr;
  wxButton* m_pApply = nullptr;
  COptSeite* m_pSeiten[5] = {};
  FilterEintraege m_Filter;
};
