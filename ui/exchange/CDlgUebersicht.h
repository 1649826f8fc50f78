// The settings of an HTML overview: template, page, list title, heading and
// background picture, with "&Laden" and "&Speichern" of a settings file.
// A plain modal dialog of fixed size ("Gesamtübersicht generieren...").
//
//   UebersichtDaten d;
//   CDlgUebersicht dlg;
//   dlg.setDaten(&d);
//   if (dlg.DoModal() == plat::IDOK) dlg.getDaten(&d);  // Ziel ends in ".html"
#pragma once
#include <string>

#include "exchange/Uebersicht.h"
#include "exchange/UebersichtDaten.h"
#include "ui/editors/CDlgRahmen.h"

class CDlgUebersicht : public CDlgBasis {
 public:
  enum : int {
    IDC_VORLAGE = 1101,
    IDC_ZIEL = 1102,
    IDC_TITEL = 1103,
    IDC_UEBERSCHRIFT = 1104,
    IDC_HINTERGRUND = 1105,
    IDC_VORLAGE_WAHL = 1106,
    IDC_ZIEL_WAHL = 1107,
    IDC_HINTERGRUND_WAHL = 1108,
    IDC_LADEN = 1109,
    IDC_SPEICHERN = 1110,
  };

  explicit CDlgUebersicht(wxWindow* parent = nullptr);

  void setDaten(const UebersichtDaten* d);
  void getDaten(UebersichtDaten* d) const;
  static void setString(const std::string& text, std::string* member) { *member = text; }
  static bool leseWert(const std::string& zeile, const std::string& key, std::string& wert) {
    return uebersicht::leseWert(zeile, key, wert);
  }
  const UebersichtDaten& getFelder() const { return m_Felder; }
  // The page and background paths of the run: the paths the chooser gave
  // while the fields still show them, else none (the texts' own paths).
  void getPfade(uebersicht::Lauf& lauf) const;

  // The command of both overviews: the settings asked with empty fields,
  // the page generated for the objects of the run and opened; the failures
  // shown over eltern. False when nothing was written.
  static bool erzeugeSeite(wxWindow* eltern, uebersicht::Lauf lauf);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnVorlageWahl();
  void OnZielWahl();
  void OnHintergrundWahl();
  void OnLaden();
  void OnSpeichern();

 protected:
  void createControls() override;

 private:
  void zeigeFelder();
  void leseFelder();

  UebersichtDaten m_Felder;
  // A path chosen with "..." and the text its field was given for it.
  struct Wahl {
    std::string text, pfad;
  };
  Wahl m_ZielWahl, m_HintergrundWahl;
};
