// The menu bar, the tree's context menu, the object-menu enabling and the keys.
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "db/datenbank/Datenbank.h"
#include "platform/wx/ModalDialog.h"
#include "platform/wx/Ui.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

namespace {
// One menu entry as plain data. With id 0 the other two fields are not looked at; pruefbar makes
// the entry one that can carry a check mark.
struct Punkt {
  int id;  // 0 separator
  const char* text;
  bool pruefbar;
};

// Builds a popup from the entries in their given order. The caller owns the result until it is
// appended to a menu bar or a parent menu, which then takes it over.
wxMenu* baue(std::initializer_list<Punkt> punkte) {
  auto* m = new wxMenu();
  for (const Punkt& p : punkte) {
    if (p.id == 0)
      m->AppendSeparator();
    else if (p.pruefbar)
      m->AppendCheckItem(wxIdVon(p.id), plat::toUi(p.text));
    else
      m->Append(wxIdVon(p.id), plat::toUi(p.text));
  }
  return m;
}
}  // namespace

// The whole menu bar in one place: popups in order, their items in order.
wxMenuBar* CMainFrame::erzeugeMenueLeiste() {
  // The order of the popups is more than looks: enableObjektMenu fetches the object menu by its
  // position MENUE_OBJEKTE. A popup put in before it, or a change of order, has to be matched
  // there. The finished bar belongs to the caller until it is set on a frame.
  auto* leiste = new wxMenuBar();
  leiste->Append(baue({{ID_SUCHEN, "&Suchen...", false},
                       {ID_BOX_TITEL_FINDEN, "Box-Titel &finden...", false},
                       {ID_EAN_FINDEN, "EA&N finden...", false},
                       {0, "", false},
                       {ID_TAGS_SUCHEN, "&Tags suchen...", false},
                       {ID_STEMPELTAGS_VERWALTEN, "Stem&peltags...", false},
                       {ID_VORMERKLISTEN, "&Vormerklisten", false},
                       {0, "", false},
                       {ID_ANZAHL, "&Anzahl", false},
                       {0, "", false},
                       {ID_IMPORTIEREN, "&Importieren", false},
                       {ID_EXPORTIEREN, "&Exportieren", false},
                       {ID_ALLE_EXPORTIEREN, "Alle e&xportieren", false},
                       {ID_WEB_IMPORT, "&Web-Import...", false},
                       {0, "", false},
                       {ID_UEBERSICHT, "Ü&bersicht...", false}}),
                 plat::toUi("&Daten"));

  // The first four entries have fixed places: box, DVD and film submenus at 0 to 2 and the plain
  // edit command at 3. enableObjektMenu addresses them by these numbers, so nothing may be
  // inserted between or before them.
  auto* objekte = new wxMenu();
  objekte->AppendSubMenu(baue({{ID_BOX_NEU, "&Neu...", false},
                               {ID_BOX_BEARBEITEN, "&Bearbeiten...", false},
                               {ID_BOX_LOESCHEN, "&Löschen...", false},
                               {0, "", false},
                               {ID_BOX_NEUE_DVD, "Neue &Dvd...", false},
                               {0, "", false},
                               {ID_BOX_INFO, "&Infoliste", false},
                               {ID_BOX_XML, "XML...", false},
                               {ID_BOX_SPIELDAUER, "Gesamtspieldauer", false},
                               {0, "", false},
                               {ID_BOX_TAGS, "&Tags", true},
                               {ID_BOX_STEMPELTAGS, "&Stempeltags...", false},
                               {ID_BOX_TAGS_ENTFERNEN, "Alle Tags entfernen", false},
                               {ID_BOX_VORMERKEN, "&Vormerken...", false}}),
                         plat::toUi("&Box"));
  objekte->AppendSubMenu(baue({{ID_DVD_NEU, "&Neu...", false},
                               {ID_DVD_BEARBEITEN, "&Bearbeiten...", false},
                               {ID_DVD_LOESCHEN, "&Löschen...", false},
                               {0, "", false},
                               {ID_DVD_NEUER_FILM, "Neuer &Film...", false},
                               {0, "", false},
                               {ID_DVD_HOCH, "&Hoch", false},
                               {ID_DVD_RUNTER, "&Runter", false},
                               {ID_DVD_KOPIEREN, "&Kopieren", false},
                               {0, "", false},
                               {ID_DVD_INFO, "&Infoliste", false},
                               {ID_DVD_XML, "XML...", false},
                               {ID_DVD_SPIELDAUER, "Gesamtspieldauer", false},
                               {0, "", false},
                               {ID_DVD_TAGS, "&Tags", true},
                               {ID_DVD_STEMPELTAGS, "&Stempeltags...", false},
                               {ID_DVD_TAGS_ENTFERNEN, "Alle Tags entfernen", false},
                               {ID_DVD_VORMERKEN, "&Vormerken...", false}}),
                         plat::toUi("&DVD"));
  // Content, comment and tags are check entries here. erzeugeKontextMenue has its own list of the
  // checkable ids and copies their marks from this bar, so a new check entry that is also in the
  // context menu has to be added there as well.
  objekte->AppendSubMenu(baue({{ID_FILM_NEU, "&Neu...", false},
                               {ID_FILM_BEARBEITEN, "&Bearbeiten...", false},
                               {ID_FILM_LOESCHEN, "&Löschen...", false},
                               {0, "", false},
                               {ID_INHALT, "Inh&alt...", true},
                               {ID_KOMMENTAR, "Ko&mmentar...", true},
                               {0, "", false},
                               {ID_FILM_HOCH, "&Hoch", false},
                               {ID_FILM_RUNTER, "&Runter", false},
                               {ID_FILM_KOPIEREN, "&Kopieren", false},
                               {0, "", false},
                               {ID_FILM_INFO, "&Infoliste", false},
                               {ID_FILM_XML, "XML...", false},
                               {ID_FILM_SPIELDAUER, "Gesamtspieldauer", false},
                               {0, "", false},
                               {ID_FILM_TAGS, "&Tags", true},
                               {ID_FILM_STEMPELTAGS, "&Stempeltags...", false},
                               {ID_FILM_TAGS_ENTFERNEN, "Alle Tags entfernen", false},
                               {ID_FILM_VORMERKEN, "&Vormerken...", false},
                               {0, "", false},
                               {ID_PERSONEN_STRUKTUR, "&Personen-Struktur", false}}),
                         plat::toUi("&Film"));
  // This must remain the fourth entry, at position 3, because it is switched together with the
  // three submenus.
  objekte->Append(wxIdVon(ID_OBJEKT_BEARBEITEN), plat::toUi("Be&arbeiten..."));
  objekte->Append(wxIdVon(ID_AUFKLAPPEN), plat::toUi("Aufklappe&n"));
  objekte->Append(wxIdVon(ID_BOXEN_ZUKLAPPEN), plat::toUi("Boxen &zuklappen"));
  objekte->AppendSeparator();
  // The entries name Punkt explicitly so that the braces form a list the loop can run over. This
  // loop appends plain entries and does not look at pruefbar, so setting it to true here would
  // have no effect. Each id has its handler in katalogBefehle.
  for (const Punkt& p :
       {Punkt{ID_LISTE_BILDFORMATE, "Bi&ldformate...", false},
        Punkt{ID_LISTE_EXTRAS, "&Extras...", false}, Punkt{ID_LISTE_FORMATE, "F&ormate...", false},
        Punkt{ID_LISTE_FUNKTION, "Fun&ktion...", false}, Punkt{ID_LISTE_GENRE, "&Genre", false},
        Punkt{ID_LISTE_PERSONEN, "&Personen...", false},
        Punkt{ID_LISTE_SPRACHEN, "&Sprachen...", false},
        Punkt{ID_LISTE_TONFORMATE, "&Tonformate...", false},
        Punkt{ID_LISTE_UNTERTITEL, "&Untertitel...", false},
        Punkt{ID_LISTE_VERPACKUNG, "&Verpackung...", false}})
    objekte->Append(wxIdVon(p.id), plat::toUi(p.text));
  leiste->Append(objekte, plat::toUi("&Objekte"));

  leiste->Append(baue({{ID_LAUFWERK_INFO, "&Info...", false},
                       {ID_DVD_ERKENNEN, "Er&kennen", false},
                       {0, "", false},
                       {ID_AUSFAHREN, "&Ausfahren", false},
                       {ID_EINFAHREN, "&Einfahren", false}}),
                 plat::toUi("D&VD"));
  leiste->Append(baue({{ID_VALIDIEREN, "&Validieren", false}}), plat::toUi("Daten&bank"));
  // The choice of drive is placed among the settings, although its handler is in the table of the
  // drive commands.
  leiste->Append(baue({{ID_OPTIONEN, "&Optionen...", false},
                       {ID_FILTER, "&Filter...", false},
                       {ID_DVD_LAUFWERK, "Dvd-Lauf&werk...", false},
                       {ID_HINTERGRUND, "Hintergrundbild...", false},
                       {ID_IMPORT_URL, "&Import-URL...", false}}),
                 plat::toUi("&Einstellungen"));
  leiste->Append(baue({{ID_INFO, "&Info", false},
                       {ID_DATENVERSION, "&Datenversion", false},
                       {ID_UPDATE_SUCHEN, "&Update suchen", false}}),
                 plat::toUi("?"));
  return leiste;
}

// Enables the one of the first four object entries that fits the selected type and greys the other
// three. For I_DVD position 1 is on and 0, 2 and 3 are off; a type that is not in the table turns
// off all four. Later entries are not touched.
void CMainFrame::enableObjektMenu(int typ) {
  // While something is being copied, the entries keep the state they had when the mode began,
  // whatever is selected in the meantime.
  if (m_nKopierModus != 0) return;
  wxMenuBar* leiste = GetMenuBar();
  if (!leiste) return;
  wxMenu* objekte = leiste->GetMenu(MENUE_OBJEKTE);
  if (!objekte) return;
  // The index is the position in the object menu, so this order has to follow the one in
  // erzeugeMenueLeiste. The last place, -1, belongs to the plain edit command.
  const int typen[4] = {I_BOX, I_DVD, I_FILM, -1};
  for (int i = 0; i < 4; ++i) {
    wxMenuItem* it = objekte->FindItemByPosition(i);
    if (it) it->Enable(typ == typen[i]);
  }
}

// Describes the context menu for an element type as data, without building any window object;
// erzeugeKontextMenue turns it into a menu. Modus is the copy mode: with 1 a DVD is waiting to be
// inserted, with 2 a film.
std::vector<MenueEintrag> CMainFrame::kontextMenueEintraege(int typ, int modus) {
  using V = std::vector<MenueEintrag>;
  // Id 0 marks a separator, as in Punkt, so no real command may have that number.
  const MenueEintrag S{"", 0};
  // Group nodes have the negative type of their members. Dropping the sign gives a group the same
  // menu as its entries, so -I_PERSON is treated as I_PERSON.
  int t = typ < 0 ? -typ : typ;
  switch (t) {
    // Type 0 stands for no element, so the entries are limited to commands that do not act on a
    // selected object.
    case 0:
      return V{{"&Neu: Box", ID_BOX_NEU},
               S,
               {"&Import", ID_IMPORTIEREN},
               S,
               {"&Web-Import", ID_WEB_IMPORT}};
    case I_BOX:
      // A box can take a DVD but not a film, so with modus 2 it still shows its full menu.
      if (modus == 1)
        return V{{"&Einfuegen DVD", ID_EINFUEGEN}, {"&Abbrechen", ID_KOPIEREN_ABBRECHEN}};
      // The entry for a new DVD sends ID_DVD_NEU here, while the box submenu of the menu bar uses
      // ID_BOX_NEUE_DVD. The handler of ID_DVD_NEU is therefore also reached with a box selected.
      return V{{"&Neu: Box", ID_BOX_NEU},
               {"&Bearbeiten", ID_BOX_BEARBEITEN},
               {"&Löschen", ID_BOX_LOESCHEN},
               S,
               {"Neu: DV&D", ID_DVD_NEU},
               S,
               {"A&ufklappen", ID_AUFKLAPPEN},
               S,
               {"In&foliste", ID_BOX_INFO},
               {"XML", ID_BOX_XML},
               S,
               {"Gesamtspieldauer", ID_BOX_SPIELDAUER},
               S,
               {"&Tags", ID_BOX_TAGS},
               {"&Stempeltags...", ID_BOX_STEMPELTAGS},
               {"Alle Tags entfernen", ID_BOX_TAGS_ENTFERNEN},
               S,
               {"&Vormerken...", ID_BOX_VORMERKEN},
               S,
               {"&Import", ID_IMPORTIEREN},
               {"&Export", ID_EXPORTIEREN},
               S,
               {"&Web-Import", ID_WEB_IMPORT}};
    case I_DVD:
      // A DVD is a target in both copy modes; the label tells the user what will be inserted, and
      // the command is the same.
      if (modus == 1)
        return V{{"&Einfuegen Dvd", ID_EINFUEGEN}, {"&Abbrechen", ID_KOPIEREN_ABBRECHEN}};
      if (modus == 2)
        return V{{"&Einfuegen Film", ID_EINFUEGEN}, {"&Abbrechen", ID_KOPIEREN_ABBRECHEN}};
      // As with the box, the entry for a new child uses the child's own command: ID_FILM_NEU
      // arrives while a DVD is selected.
      return V{{"&Neu: DVD", ID_DVD_NEU},
               {"&Bearbeiten", ID_DVD_BEARBEITEN},
               {"&Löschen", ID_DVD_LOESCHEN},
               S,
               {"Neu: Fil&m", ID_FILM_NEU},
               S,
               {"&Hoch", ID_DVD_HOCH},
               {"&Runter", ID_DVD_RUNTER},
               S,
               {"&Kopieren", ID_DVD_KOPIEREN},
               S,
               {"A&ufklappen", ID_AUFKLAPPEN},
               S,
               {"In&foliste", ID_DVD_INFO},
               {"XML", ID_DVD_XML},
               S,
               {"Gesamtspieldauer", ID_DVD_SPIELDAUER},
               S,
               {"&Tags", ID_DVD_TAGS},
               {"&Stempeltags...", ID_DVD_STEMPELTAGS},
               {"Alle Tags entfernen", ID_DVD_TAGS_ENTFERNEN},
               S,
               {"&Vormerken...", ID_DVD_VORMERKEN},
               S,
               {"&Ausfahren", ID_AUSFAHREN},
               {"&Einfahren", ID_EINFAHREN},
               S,
               {"&Import", ID_IMPORTIEREN},
               S,
               {"&Web-Import", ID_WEB_IMPORT}};
    case I_FILM:
      // A film is a target for another film only. With modus 1 the full menu below is shown.
      if (modus == 2)
        return V{{"&Einfuegen Film", ID_EINFUEGEN}, {"&Abbrechen", ID_KOPIEREN_ABBRECHEN}};
      return V{{"&Neu: Film", ID_FILM_NEU},
               {"&Bearbeiten", ID_FILM_BEARBEITEN},
               {"&Löschen", ID_FILM_LOESCHEN},
               S,
               {"Inhal&t", ID_INHALT},
               {"Ko&mmentar", ID_KOMMENTAR},
               S,
               {"&Hoch", ID_FILM_HOCH},
               {"&Runter", ID_FILM_RUNTER},
               S,
               {"&Kopieren", ID_FILM_KOPIEREN},
               S,
               {"A&ufklappen", ID_AUFKLAPPEN},
               S,
               {"In&foliste", ID_FILM_INFO},
               {"XML", ID_FILM_XML},
               S,
               {"Gesamtspieldauer", ID_FILM_SPIELDAUER},
               S,
               {"&Tags", ID_FILM_TAGS},
               {"&Stempeltags...", ID_FILM_STEMPELTAGS},
               {"Alle Tags entfernen", ID_FILM_TAGS_ENTFERNEN},
               S,
               {"&Vormerken...", ID_FILM_VORMERKEN},
               S,
               {"Personen-&Struktur", ID_PERSONEN_STRUKTUR},
               S,
               {"&Import", ID_IMPORTIEREN},
               S,
               {"&Web-Import", ID_WEB_IMPORT}};
    // The detail entries have no editor command of their own. They open the editor of the object
    // they belong to: DVD extras that of the DVD, box extras that of the box, and genre, picture
    // format, language, subtitle and persons that of the film.
    case I_EXTRA: return V{{"&Bearbeiten", ID_DVD_BEARBEITEN}};
    case I_GENRE:
    case I_BILDFORMAT:
    case I_SPRACHE:
    case I_UNTERTITEL: return V{{"&Bearbeiten", ID_FILM_BEARBEITEN}};
    case I_PERSON:
    case I_ALIAS:
      return V{
          {"&Bearbeiten", ID_FILM_BEARBEITEN}, S, {"Personen-&Struktur", ID_PERSONEN_STRUKTUR}};
    case I_BOXEXTRA: return V{{"&Bearbeiten", ID_BOX_BEARBEITEN}};
    // Other types give an empty list, which erzeugeKontextMenue answers with null, so no popup
    // appears.
    default: return V{};
  }
}

// Builds the menu for the type under the current copy mode. The result is null if there are no
// entries; otherwise the caller owns the menu and has to delete it.
wxMenu* CMainFrame::erzeugeKontextMenue(int typ) {
  std::vector<MenueEintrag> eintraege = kontextMenueEintraege(typ, m_nKopierModus);
  if (eintraege.empty()) return nullptr;
  auto* m = new wxMenu();
  wxMenuBar* leiste = GetMenuBar();
  for (const MenueEintrag& e : eintraege) {
    if (e.id == 0) {
      m->AppendSeparator();
      continue;
    }
    // These ids have to match the entries marked as checkable in erzeugeMenueLeiste. Left out
    // here, an entry would appear without its mark.
    bool pruefbar = e.id == ID_BOX_TAGS || e.id == ID_DVD_TAGS || e.id == ID_FILM_TAGS ||
                    e.id == ID_INHALT || e.id == ID_KOMMENTAR;
    if (pruefbar) {
      m->AppendCheckItem(wxIdVon(e.id), plat::toUi(e.text));
      // the main menu keeps the check marks up to date
      if (leiste && leiste->FindItem(wxIdVon(e.id)))
        m->Check(wxIdVon(e.id), leiste->IsChecked(wxIdVon(e.id)));
    } else {
      m->Append(wxIdVon(e.id), plat::toUi(e.text));
    }
  }
  return m;
}

// Also serves the keyboard, in which case the menu still opens at the mouse position. PopupMenu
// waits until the menu is closed and does not take it over, so it is deleted afterwards and not
// before.
void CMainFrame::OnContextMenuBaum(int typ) {
  wxMenu* m = erzeugeKontextMenue(typ);
  if (!m) return;
  // The chosen entry arrives as a menu command at the frame.
  PopupMenu(m, ScreenToClient(wxGetMousePosition()));
  delete m;
}

// Returns true if the key is used up. Delete and Insert send their command and still return false,
// so OnCharHook passes the key on to the control with the focus as well.
bool CMainFrame::bearbeiteTaste(int taste) {
  wxTreeCtrl* baum = getTreeCtrl();
  if (!baum) return false;
  // keys typed into an editable field are that field's
  if (auto* t = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()); t && t->IsEditable())
    return false;
  // The focused item has priority; the selection is the fallback when no item has the focus.
  wxTreeItemId item = baum->GetFocusedItem();
  if (!item.IsOk()) item = baum->GetSelection();
  BaumElement* daten = item.IsOk() ? m_pLeftView->getBaumElement(item) : nullptr;
  int typ = getTyp(daten);
  auto befehl = [this](int id) {
    wxCommandEvent e(wxEVT_MENU, wxIdVon(id));
    e.SetEventObject(this);
    ProcessWindowEvent(e);
  };
  switch (taste) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      // Group nodes have negative types and details have types of their own, so Delete does
      // nothing on them. With no matching type no command is sent.
      if (typ == I_BOX) befehl(ID_BOX_LOESCHEN);
      if (typ == I_DVD) befehl(ID_DVD_LOESCHEN);
      if (typ == I_FILM) befehl(ID_FILM_LOESCHEN);
      return false;
    case WXK_WINDOWS_MENU:
    case WXK_MENU:
      // Without an element there is no menu to show, and the key goes on to the control.
      if (!daten) return false;
      OnContextMenuBaum(typ);
      return true;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
      // Any element will do here. Neither its type nor the copy mode is checked before the command
      // is sent.
      if (daten) befehl(ID_EINFUEGEN);
      return false;
    default: return false;
  }
}

// Sees the window's keys before the focused control does. Skip lets a key continue on its normal
// way; without it the control would not receive the key at all.
void CMainFrame::OnCharHook(wxKeyEvent& e) {
  // The window's keys are its own: they act only when it is the active
  // window, no modal window is open over it and the key was pressed in it.
  auto* quelle = dynamic_cast<wxWindow*>(e.GetEventObject());
  // An event whose source is not a window passes the last test and is treated as this window's
  // own.
  if (!IsActive() || plat::ModalWindow::openCount() > 0 ||
      (quelle && wxGetTopLevelParent(quelle) != this)) {
    e.Skip();
    return;
  }
  int k = e.GetKeyCode();
  // Shift+F10 is the context-menu key of keyboards without one
  if (k == WXK_F10 && e.ShiftDown()) k = WXK_MENU;
  // Help is handled ahead of bearbeiteTaste and its test for editable fields, so F1 works while
  // text is being typed too.
  if (k == WXK_F1) {
    OnCommand(ID_HILFE);
    return;
  }
  if (bearbeiteTaste(k)) return;
  e.Skip();
}
