// The names of all watch lists, in two roles: the manager of the main
// window's "&Vormerklisten" (new, rename, delete, import, export, and the
// choice of lists to show, unite, intersect or complement), and the chooser
// of every command that puts objects on watch lists.
//
// Result lists that put objects on watch lists ("&Vormerken") call
//
//   std::vector<std::pair<int, int32_t>> objekte = {{ART_BOX, boxId}, {ART_FILM, filmId}};
//   CDlgVormerkNamen::vormerken(frame, objekte);
//
// which runs the chooser and enters each object once into each chosen list
// (an object a list already holds gets no second entry; a list made with
// "Neu" in the chooser is the one chosen).
//
// The full protocol, for other roles:
//
//   CDlgVormerkNamen dlg;
//   dlg.setDaten(frame, datenbank.getVormerkNamenListe(), false);
//   dlg.setAuswahlModus(true);      // "Neu" chooses the new list and closes
//   int r = dlg.DoModal();
//   ListenElement* namen = dlg.getListen();  // always, whatever r is
//   if (r == plat::IDOK)             // chosen lists: nStatus == 1
//     for (ListenElement* p = namen; p; p = p->pNext) if (p->nStatus == 1) ...
//   datenbank.FreeVormerkNamenListe(namen);
//
// The dialog unlinks, appends and replaces elements of the names list, so
// only the list getListen returns is valid afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/editors/CDlgRahmen.h"

class CBerichtsListe;
class wxButton;
struct ListenElement;

class CDlgVormerkNamen : public CDlgMenueBasis {
 public:
  enum Modus : int { MODUS_ZEIGEN = 1, MODUS_VEREINIGUNG = 2, MODUS_SCHNITT = 3, MODUS_KOMPLEMENT = 4 };
  // Buttons, menu and context-menu items share their ids.
  enum : int {
    IDC_LISTE = 1010,
    ID_NEU = 1011,
    ID_AENDERN = 1012,
    ID_LOESCHEN = 1013,
    ID_IMPORT = 1014,
    ID_EXPORT = 1015,
    ID_VEREINIGEN = 1016,
    ID_SCHNEIDEN = 1017,
    ID_KOMPLEMENT = 1018,
  };

  CDlgVormerkNamen();
  ~CDlgVormerkNamen() override;

  void setDaten(CMainFrame* frame, ListenElement* namen, bool verwalten);
  void setAuswahlModus(bool an) { m_bAuswahlModus = an; }
  void setTitel(const std::string& titel) { m_strTitel = titel; }
  void setEinzelauswahl(bool an) { m_bEinzelauswahl = an; }
  ListenElement* getListen() const { return m_pListen; }
  int getModus() const { return m_nModus; }

  // The chooser for result lists (see above); false when nothing was stored.
  static bool vormerken(CMainFrame* frame, const std::vector<std::pair<int, int32_t>>& objekte);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnNeu();
  void OnAendern();
  void OnLoeschen();
  void OnImport();
  void OnExport();
  void OnModus(int modus);
  void OnKontextMenue();
  // The enabling of buttons and menu items by the selected rows.
  void pruefeAuswahl();
  // Runs a command by its id as a click would; false for an unknown id.
  bool befehl(int id);
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;
  void layout(const wxSize& c) override;

 private:
  void fuelleListe();
  ListenElement* elementVonZeile(int zeile) const;

  CBerichtsListe* m_pListe = nullptr;
  bool m_bEinzelauswahl = false;
  std::string m_strTitel = "Vormerklisten";
  bool m_bVerwalten = false;
  int m_nModus = MODUS_ZEIGEN;
  bool m_bAuswahlModus = false;
  ListenElement* m_pListen = nullptr;
  std::vector<std::pair<wxButton*, int>> m_Knoepfe;  // button, offset from the middle
};
