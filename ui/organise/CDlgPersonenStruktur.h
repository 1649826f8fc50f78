// The person structure: a tree of one film at the root, below it the persons
// with one function in the film, below each person the other films in which
// the person has that function, and so on as films are opened by a double
// click. Even depths are films, odd depths persons. DoModal gives 2 when a
// new structure is wanted for the chosen film ("&Personen-Struktur"), IDOK
// for every other way of closing.
#pragma once
#include <wx/treectrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/editors/CDlgRahmen.h"

class wxImageList;

class CDlgPersonenStruktur : public CDlgBasis {
 public:
  enum : int { ID_BAUM = 1001, ID_SELEKTIEREN = 1002, ID_STRUKTUR = 1003 };
  // The result that asks the caller for a new structure of getFilmId().
  static constexpr int ERGEBNIS_NEU = 2;
  // Deepest film level a double click still opens.
  static constexpr int MAX_TIEFE = 16;

  CDlgPersonenStruktur();
  ~CDlgPersonenStruktur() override;

  void setDaten(CMainFrame* frame, int32_t filmId, int32_t funktion);
  int32_t getFilmId() const { return m_nFilmId; }
  int32_t getPersonId() const { return m_nFilmId; }

  // Shows the structure of the film and, as long as the user asks for a new
  // one, the structure of the film chosen there, with the same function.
  static void zeigeSchleife(CMainFrame* frame, int32_t filmId, int32_t funktion);

  wxTreeCtrl* getBaum() const { return m_pBaum; }
  int tiefe(const wxTreeItemId& item) const;
  int32_t getId(const wxTreeItemId& item) const;
  // The texts of the last popup menu (none when no menu was shown).
  const std::vector<std::string>& getLetztesMenue() const { return m_LetztesMenue; }

  // What the mouse and the menus run.
  void OnDoppelklick(const wxTreeItemId& item);
  void OnRechtsklick(const wxTreeItemId& item);
  void OnFilmSelektieren();
  void OnStruktur();
  void OnCancel() override { EndDialog(plat::IDOK); }

 protected:
  void createControls() override;
  bool OnInitDialog() override;
  void layout(const wxSize& client) override;
  // Widens the window until the tree shows every open item's text whole,
  // at most to the width of the screen.
  void passeBreiteAn();

 private:
  // Builds the persons of film and their other films below item; an
  // invalid item builds a new root for the film first.
  void baueEbene(wxTreeItemId item, int32_t film);
  void zeigeMenue(wxMenu& menu, const std::vector<std::string>& texte);

  int32_t m_nFilmId = -1;
  int32_t m_nFunktion = 1;
  wxTreeCtrl* m_pBaum = nullptr;
  wxImageList* m_pBilder = nullptr;
  std::vector<std::string> m_LetztesMenue;
};
