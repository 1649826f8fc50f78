// No item of the main window's menus does nothing: every id of the menu bar
// and of the tree's context menus runs a handler of the command tables (the
// ids that CMainFrame::OnCommand answers itself, help and the toolkit's
// standard ids, are items of none of these menus).
#include <wx/menu.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "db/datenbank/Datenbank.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/MenueIds.h"

using uitest::FensterTest;

namespace {

void sammle(wxMenu* menue, std::set<int>& ids) {
  for (wxMenuItem* item : menue->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (wxMenu* unter = item->GetSubMenu()) {
      sammle(unter, ids);
      continue;
    }
    ids.insert(befehlVon(item->GetId()));
  }
}

// Every command id that a user can reach through a menu of the main window.
std::set<int> erreichbareIds(CMainFrame* frame) {
  std::set<int> ids;
  wxMenuBar* leiste = frame->GetMenuBar();
  for (size_t i = 0; i < leiste->GetMenuCount(); ++i) sammle(leiste->GetMenu(i), ids);
  // every kind of tree item (0: the empty tree), each copy mode
  for (int typ = 0; typ <= I_BOXEXTRA; ++typ)
    for (int modus : {0, 1, 2})
      for (const MenueEintrag& e : CMainFrame::kontextMenueEintraege(typ, modus))
        if (e.id != 0) ids.insert(e.id);
  return ids;
}

}  // namespace

// Every id of the menu bar and of the context menus is routed by a command
// table; a failure lists the ids that would do nothing.
TEST_F(FensterTest, EveryMenuItemRunsACommand) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  const auto& tabelle = CMainFrame::befehlsTabelle();
  std::vector<int> offen;
  for (int id : erreichbareIds(frame))
    if (!tabelle.count(id)) offen.push_back(id);
  std::ostringstream liste;
  for (int id : offen) liste << ' ' << id;
  EXPECT_TRUE(offen.empty()) << "menu ids without a command:" << liste.str();
}

// The collection reaches into the submenus of the bar and into the context
// menus of every copy mode.
TEST_F(FensterTest, MenuIdsAreCollectedFromTheBarAndTheContextMenus) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  std::set<int> ids = erreichbareIds(frame);
  for (int id : {ID_SUCHEN, ID_BOX_NEU, ID_FILM_TAGS, ID_LISTE_VERPACKUNG, ID_LAUFWERK_INFO,
                 ID_VALIDIEREN, ID_OPTIONEN, ID_UPDATE_SUCHEN, ID_EINFUEGEN, ID_KOPIEREN_ABBRECHEN})
    EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_FALSE(ids.count(0));
  EXPECT_FALSE(ids.count(ID_HILFE));
}
