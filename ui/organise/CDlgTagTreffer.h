// The found tags: the objects of one tag search with their titles and boxes;
// prints and copies them, enters them into watch lists, shows them as XML
// and opens the tags of one of them.
//
//   CDlgTagTreffer dlg;
//   dlg.setDaten(frame, suchDialog, treffer);   // the hits are lent
//   if (dlg.DoModal() == IDOK) suchDialog->selektiereTreffer(dlg.getAuswahl());
#pragma once
#include <string>
#include <vector>

#include "ui/editors/CDlgRahmen.h"
#include "ui_kern/TagSuche.h"
#include "ui/organise/ErgebnisMenue.h"

class CBerichtsListe;
class CDlgSuchTags;
class wxListEvent;

class CDlgTagTreffer : public CDlgMenueBasis {
 public:
  enum : int { IDC_LISTE = 1040 };
  // the menu bar's commands are those of the result lists
  enum : int {
    ID_DRUCK = ergebnismenue::ID_DRUCK,
    ID_ZWISCHENABLAGE = ergebnismenue::ID_ZWISCHENABLAGE,
    ID_VORMERKEN = ergebnismenue::ID_VORMERKEN,
    ID_XML = ergebnismenue::ID_XML,
    ID_TAGS = 32819
  };

  explicit CDlgTagTreffer(wxWindow* parent = nullptr);

  void setDaten(CMainFrame* frame, CDlgSuchTags* suche, TagTreffer* treffer);
  // The hit whose tags were opened last, or none.
  TagTreffer* getAuswahl() const { return m_pAuswahl; }

  bool OnInitDialog() override;
  void OnDruck();
  void OnZwischenablage();
  void OnVormerken();
  void OnXml();
  void OnTags();
  // The entries of the context menu: empty unless exactly one row is selected.
  std::vector<std::pair<std::string, int>> kontextMenue() const;

  // All hits in list order as printed and copied.
  std::string getText() const;
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  void OnRechtsklick(wxListEvent& e);
  TagTreffer* trefferVonZeile(int zeile) const;

  CDlgSuchTags* m_pSuche = nullptr;
  TagTreffer* m_pTreffer = nullptr;
  TagTreffer* m_pAuswahl = nullptr;
  // the rows' keys are indices here: a pointer does not fit a 32-bit key
  std::vector<TagTreffer*> m_Treffer;
  CBerichtsListe* m_pListe = nullptr;
};
