// The two confirmation dialogs of the box import: an object (packaging,
// extra, format, genre, picture format, language or subtitle, audio format,
// function) or a person that the catalogue does not know yet. Both follow
// the same mode rules (ImportDialogModus). Results: IDOK, 5 ("Nicht"),
// IDCANCEL ("Beenden", Escape, close box).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/tabellen/Tabelle.h"
#include "db/tabellen/Tabelle8.h"
#include "exchange/ImportDialogModus.h"
#include "ui/editors/CDlgRahmen.h"

class wxComboBox;

// What both dialogs share: the six buttons and the mode machine.
class CDlgNeuBasis : public CDlgBasis {
 public:
  enum : int {
    IDC_ALLE_OK = 1221,
    IDC_EDIT = 1222,
    IDC_AUSWAHL = 1223,
    IDC_NICHT = 1224,
    IDC_BEENDEN = 1225,
    IDC_KANDIDATEN = 1226,
    IDC_NAME = 1227,
    IDC_VORNAME = 1228,
    IDC_INSTANZ = 1229,
    IDC_ART = 1230,
  };
  enum : int { IDNICHT = 5 };
  explicit CDlgNeuBasis(const std::string& caption);
  bool getAlleOk() const { return m_Modus.getAlleOk(); }
  ImportDialogModus::Modus getModus() const { return m_Modus.getModus(); }

  // The buttons, as a click runs them.
  void OnOK() override { fuehreAus(m_Modus.ok()); }
  void OnAlleOk() { fuehreAus(m_Modus.alleOkKnopf()); }
  void OnEdit();
  void OnAuswahl() { fuehreAus(m_Modus.auswahl(hatKandidaten())); }
  void OnNicht() { fuehreAus(m_Modus.nicht()); }
  void OnBeenden() { fuehreAus(m_Modus.beenden()); }
  // Escape and the close box end the dialog in every mode.
  void OnCancel() override { EndDialog(plat::IDCANCEL); }
  // The record's fields, then the candidates (the first one chosen).
  bool OnInitDialog() override;

 protected:
  // Six buttons in a row at y (dialog units) and the candidate box.
  void knoepfe(int y);
  void wendeModusAn();
  void fuehreAus(ImportDialogModus::Aktion a);
  bool hatKandidaten() const { return m_pListe != nullptr; }
  virtual void zeigeDaten() = 0;
  // The text and id a candidate shows in the box.
  virtual void kandidat(const void* objekt, std::string& text, int32_t& id) const = 0;
  virtual bool uebernimmFelder() = 0;  // false: stay as it is
  virtual void uebernimmAuswahl() = 0;

  ImportDialogModus m_Modus;
  wxComboBox* m_pKandidaten = nullptr;
  ListenElement* m_pListe = nullptr;  // the candidates, not owned
  // The fields of the name, editable in the edit mode only; the first
  // takes the focus there.
  std::vector<int> m_NamenFelder{IDC_NAME};
};

class CDlgNeuesObjekt : public CDlgNeuBasis {
 public:
  CDlgNeuesObjekt();
  void setDaten(int typ, const std::string& name, ListenElement* liste);
  // Fills buf with zeros and copies at most 128 characters of the name.
  void getName(char* buf) const;
  const std::string& getName() const { return m_strName; }
  const std::string& getArt() const { return m_strArt; }

 protected:
  void createControls() override;
  void zeigeDaten() override;
  void kandidat(const void* objekt, std::string& text, int32_t& id) const override;
  bool uebernimmFelder() override;
  void uebernimmAuswahl() override;

 private:
  int m_nTyp = 0;
  std::string m_strName;
  std::string m_strArt;
};

class CDlgNeuePerson : public CDlgNeuBasis {
 public:
  CDlgNeuePerson();
  // The record is read and written by the dialog; the list is not owned.
  void setDaten(Datensatz8* person, ListenElement* liste);
  void getPerson(Datensatz8* ziel) const;

 protected:
  void createControls() override;
  void zeigeDaten() override;
  void kandidat(const void* objekt, std::string& text, int32_t& id) const override;
  bool uebernimmFelder() override;
  void uebernimmAuswahl() override;

 private:
  Datensatz8* m_pPerson = nullptr;
};
