// The editor of the person catalogue: last name, first name and instance.
// Like the catalogue list editor it marks the elements of the list handed in
// with their states and appends the new ones (state 4, id -1). In film mode
// every person added, new or known, is also collected in the film-person
// list with the chosen function (the caller owns that list).
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgListenEditor.h"

class CDlgPersonen : public CDlgListenEditor {
 public:
  enum : int {
    ID_KOMPLETT = 1001,
    ID_GETRENNT = 1002,
    ID_NAME = 1003,
    ID_ANZAHL = 1004,
    ID_NACHNAME = 1005,
    ID_VORNAME = 1006,
    ID_INSTANZ = 1007,
    ID_FUNKTION = 1008,
    ID_FUNKTION_LABEL = 1009,
    ID_LISTE = 1010,
    ID_HINZU = 1011,
    ID_BEARBEITEN = 1012,
    ID_ENTFERNEN = 1013,
    ID_UEBERNEHMEN = 1014,
    ID_ABBRECHEN = plat::IDCANCEL,  // Escape presses it
    ID_COPY = 1020,
    ID_ALLE = 1021,
    ID_STRUKTUR = 1022,
    ID_NAME_LABEL = 1023,
  };

  CDlgPersonen();
  ~CDlgPersonen() override;

  void setDaten(ListenElement* liste, bool filmModus, int32_t funktion);
  ListenElement* getFilmPersonen() const { return m_pFilmPersonen; }
  int32_t getFunktion() const { return m_nFunktion; }
  // The first row holding the same person (last name exact, first name
  // trimmed, both without regard to case; the instance as a number), not
  // the row skip (-1: none); -1 when none. id: the row's person id.
  int findePerson(const std::string& nachname, const std::string& vorname,
                  const std::string& instanz, int skip, int32_t* id) const;

  // The commands, as the controls run them.
  void OnKomplett();
  void OnGetrennt();
  void baueVollName();   // separate mode: "Name" from first and last name
  void teileVollName();  // full-name mode: first and last name from "Name"
  void OnBtnobjplus() override;
  void OnStruktur();

 protected:
  void createControls() override;
  bool OnInitDialog() override;
  void layout(const wxSize& client) override;

 private:
  void setzeModus();
  bool komplett() const;
  int32_t gewaehlteFunktion() const;
  void neuePerson(int32_t id, const std::string& nachname, const std::string& vorname,
                  int32_t instanz);
  void ruecksetzeFelder();
  // A typed instance that is no number or too big: a message, false.
  bool pruefeInstanz(const std::string& text, int32_t& wert);
  // Film persons whose row was removed do not go to the film.
  void entferneVerwaisteFilmPersonen();

  std::string titelName() const override { return "Personen"; }
  Datensatz* neuerDatensatz() const override;
  void ergaenzeMenue(wxMenu& menu) override;
  bool schreibeZeile(int zeile, Datensatz* s) override;
  int zeileInFelder(int zeile) override;
  void leereFelder() override;
  bool felderInZeile(int zeile) override;
  void nachUebernahme() override;

  ListenElement* m_pFilmPersonen = nullptr;
  bool m_bFilmModus = false;
  int32_t m_nFunktion = 1;
};
