// The editor of one catalogue list of named objects (packaging types,
// extras, disc formats, genres, picture formats, languages, audio formats,
// subtitles, person functions). It marks the elements of the list handed in
// with their states (0 unchanged, 1 changed, 2 removed) and appends the new
// ones (state 4, id -1); the caller saves the list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/editors/CDlgListenEditor.h"

class CDlgObjekte : public CDlgListenEditor {
 public:
  enum : int {
    ID_NAME = 1001,
    ID_LISTE = 1002,
    ID_LABEL = 1003,
    ID_HINZU = 1004,
    ID_BEARBEITEN = 1005,
    ID_ENTFERNEN = 1006,
    ID_UEBERNEHMEN = 1007,
    ID_ABBRECHEN = plat::IDCANCEL,  // Escape presses it
    ID_COPY = 1010,
    ID_ALLE = 1011,
  };

  CDlgObjekte();
  ~CDlgObjekte() override;

  void setObjektTyp(int typ);
  void setDaten(int typ, ListenElement* liste, CMainFrame* frame);
  const std::string& getTypName() const { return m_strTypName; }

  void OnBtnobjplus() override;

 protected:
  void createControls() override;
  bool OnInitDialog() override;
  void layout(const wxSize& client) override;

 private:
  std::string titelName() const override { return m_strTypName; }
  Datensatz* neuerDatensatz() const override;
  int zeileInFelder(int zeile) override;
  bool felderInZeile(int zeile) override;
  void leereFelder() override;
  bool schreibeZeile(int zeile, Datensatz* s) override;
  // A fixed function (ids 1 and 2) is neither renamed nor removed: the
  // database keeps them whatever the list says.
  bool istFest(int32_t id) const override;
  void meldeFest(const std::vector<std::string>& namen) override;

  int m_nTyp = 0;
  std::string m_strTypName, m_strSpalte, m_strLabel;
};
