// The menu-bar windows under real input: keys pressed in them stay in them
// (no table byte changes from a key the window does not use), their menu
// commands run by click and by Alt and the mnemonic whether they were opened
// from the main window or from a dialog, and a window beneath a closed one is
// modal again.
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/treectrl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/wx/FileChooser.h"
#include "platform/wx/Printing.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "db/datenbank/Datenbank.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgSuchTags.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

using testhilfe::Ablauf;
using testhilfe::ALT;
using testhilfe::fenster;

class MenueFensterTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 3, .dvds = 4, .filme = 6, .personen = 2, .funktionen = 1});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
    sorgeFuerVormerkliste();
    // a tag on each box, a content text for each film
    for (int32_t id : {1, 2, 3}) dieApp()->schreibeTagTexte(1, id, {"Lieblingsbox"});
    for (int32_t id = 1; id <= 6; ++id) dieApp()->setInhalt(id, "Ein Inhalt.");
  }

  // A watch list with a box on it, unless there is one (the manager's
  // Delete deletes its selected list, that of the contents an entry).
  static void sorgeFuerVormerkliste() {
    int32_t liste = 0;
    if (ListenElement* l = datenbank.getVormerkNamenListe()) {
      liste = l->pObjekt->id;
      datenbank.FreeVormerkNamenListe(l);
      if (ListenElement* e = datenbank.getAlleVormerkEintraege()) {
        datenbank.FreeVormerkListe(e);
        return;
      }
    } else {
      Datensatz1 n;
      std::strcpy(n.cpText, "Liste A");
      liste = datenbank.insertVormerkName(n);
    }
    Datensatz15 e;
    e.Vormerk_Id = liste;
    e.Objekt_Typ = 1;
    e.Objekt_Id = 2;
    datenbank.speichereVormerkEintrag(e);
  }

  // Every file of the program folder but the settings, which closing a
  // window writes (its placement).
  std::map<std::string, std::string> tabellen() const {
    std::map<std::string, std::string> m;
    for (auto& e : std::filesystem::recursive_directory_iterator(ordner())) {
      if (!e.is_regular_file()) continue;
      std::string n = e.path().string();
      if (n.size() > 4 && (n.substr(n.size() - 4) == ".ini" || n.substr(n.size() - 4) == ".cfg"))
        continue;
      std::ifstream f(e.path(), std::ios::binary);
      std::ostringstream s;
      s << f.rdbuf();
      m[n] = s.str();
    }
    return m;
  }


 public:
  CMainFrame* hauptfenster() const { return frame; }
  // The main window active with a record of the type selected.
  void bereite(Ablauf& a, int typ) {
    a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
    waehle(a, typ);
  }

 protected:
  // The first item of the type below the tree's root, depth first.
  wxTreeItemId ersterVom(int typ) {
    wxTreeCtrl* b = frame->getTreeCtrl();
    std::function<wxTreeItemId(wxTreeItemId)> suche = [&](wxTreeItemId i) -> wxTreeItemId {
      if (i != b->GetRootItem() && CMainFrame::getTyp(frame->getLeftView()->getBaumElement(i)) == typ)
        return i;
      if (i != b->GetRootItem()) b->Expand(i);
      wxTreeItemIdValue c;
      for (wxTreeItemId k = b->GetFirstChild(i, c); k.IsOk(); k = b->GetNextChild(i, c))
        if (wxTreeItemId t = suche(k); t.IsOk()) return t;
      return wxTreeItemId();
    };
    return suche(b->GetRootItem());
  }

  // Clicks the item in the tree and waits until it is the selected one (a
  // click on the selected item would begin to rename it).
  void waehle(Ablauf& a, int typ) {
    a.tu("sichtbar", [this, typ] { frame->getTreeCtrl()->EnsureVisible(ersterVom(typ)); })
        .pause(50)
        .tu("Klick in den Baum",
            [this, typ] {
              wxTreeCtrl* b = frame->getTreeCtrl();
              if (b->GetSelection() != ersterVom(typ))
                testhilfe::eingabe::klickBaum(b, ersterVom(typ));
            })
        .warteBis("gewählt",
                  [this, typ] { return frame->getTreeCtrl()->GetSelection() == ersterVom(typ); });
  }
};

// How a menu-bar window is opened by real input with a record of the type
// selected in the tree, and its title.
struct Oeffner {
  const char* name;
  std::function<void(Ablauf&, int)> oeffne;
  std::function<const char*(int)> titel;
  // the kinds of record selected in the tree the way opens it with
  std::vector<int> typen = {I_BOX, I_DVD, I_FILM};
  // the files of the tables the window's own keys change (the manager's
  // Delete deletes its selected list)
  std::vector<const char*> eigeneTabellen = {};
};

// The key of the selected record's menu in "&Objekte".
const char* objektTaste(int typ) { return typ == I_BOX ? "b" : typ == I_DVD ? "d" : "f"; }

// "&Infoliste" of the selected record's menu in "&Objekte".
void oeffneInfoliste(Ablauf& a, int typ) {
  a.taste("o", ALT).taste(typ == I_BOX ? "b" : typ == I_DVD ? "d" : "f").taste("i");
}
const char* infoTitel(int typ) {
  return typ == I_BOX ? "Box-Info" : typ == I_DVD ? "Dvd-Info" : "Film-Info";
}

void oeffneSuche(Ablauf& a) {
  a.taste("d", ALT).taste("s").warteAufFenster("Suchen");
}

// The criteria search with one criterion that every box meets, searched:
// the hit list opens over the search dialog.
void oeffneTrefferliste(Ablauf& a) {
  oeffneSuche(a);
  // the first criterion and the first operator, by the keyboard
  a.klick([] { return testhilfe::kind(fenster("Suchen"), 1003); })
      .taste("Tab", testhilfe::UMSCHALT)
      .taste("Tab", testhilfe::UMSCHALT)
      .taste("Down")
      .taste("Tab")
      .taste("Down")
      .taste("Tab")
      .tippe("o")
      .taste("Return")
      .warteBis("eine Zeile in der Liste",
                [] {
                  auto* l = dynamic_cast<wxListCtrl*>(testhilfe::kind(fenster("Suchen"), 1005));
                  return l && l->GetItemCount() > 0;
                })
      .klick([] { return testhilfe::knopf(fenster("Suchen"), "Suchen"); })
      .warteAufFenster("Boxen:");
}

// The first report list among the window's children.
wxListCtrl* ersteListe(wxWindow* w) {
  if (!w) return nullptr;
  if (auto* l = dynamic_cast<wxListCtrl*>(w)) return l;
  for (wxWindow* k : w->GetChildren())
    if (wxListCtrl* l = ersteListe(k)) return l;
  return nullptr;
}

// The watch-list manager, its first list chosen and confirmed: its contents
// open when the manager has closed.
void oeffneVormerkInhalt(Ablauf& a) {
  a.taste("d", ALT)
      .taste("v")
      .warteAufFenster("Vormerklisten")
      .tu("Zeile gewählt",
          [] {
            if (wxListCtrl* l = ersteListe(fenster("Vormerklisten")))
              testhilfe::eingabe::klickZeile(l, 0);
          })
      .pause(100)
      .taste("Return");
}

// The tag search for the tag of the first two boxes.
void oeffneTagSuche(Ablauf& a) {
  a.taste("d", ALT).taste("t").warteAufFenster("Tags suchen");
}
void oeffneTagTreffer(Ablauf& a) {
  oeffneTagSuche(a);
  // the text field takes several lines: Return does not search
  a.klick([] { return testhilfe::kind(fenster("Tags suchen"), CDlgSuchTags::IDC_TEXT); })
      .tippe("Lieblings*")
      .klick([] { return testhilfe::knopf(fenster("Tags suchen"), "Suchen"); });
}

// The film editor of the selected film.
void oeffneFilmEditor(Ablauf& a) {
  a.taste("o", ALT).taste("f").taste("b").warteAufFenster("Film");
}

// A text prompt of a finder answered with a text every row holds.
void sucheNach(Ablauf& a, const char* text) {
  a.warteAufFenster("Suche nach").tippe(text).taste("Return");
}

const std::vector<Oeffner>& oeffner() {
  auto fest = [](const char* t) { return [t](int) { return t; }; };
  auto knopfIn = [](const char* fensterTitel, const char* knopf) {
    return [fensterTitel, knopf] { return testhilfe::knopf(fenster(fensterTitel), knopf); };
  };
  static const std::vector<Oeffner> v = {
      {"Vormerklisten vom Hauptfenster", [](Ablauf& a, int) { a.taste("d", ALT).taste("v"); },
       fest("Vormerklisten"), {I_BOX, I_DVD, I_FILM}, {"Vormerk"}},
      {"Vormerklisten-Inhalt vom Hauptfenster", [](Ablauf& a, int) { oeffneVormerkInhalt(a); },
       fest("Inhalt der Vormerkliste"), {I_BOX, I_DVD, I_FILM}, {"Vormerk"}},
      {"Infoliste vom Hauptfenster", oeffneInfoliste, infoTitel},
      {"Trefferliste aus \"Suchen\"", [](Ablauf& a, int) { oeffneTrefferliste(a); },
       fest("Boxen:")},
      {"Tag-Textfenster aus \"Tags\"",
       [knopfIn](Ablauf& a, int typ) {
         a.taste("o", ALT).taste(objektTaste(typ)).taste("t").warteAufFenster("Tags").klick(
             knopfIn("Tags", "Neu"));
         a.warteAufFenster("Neuen Tag erstellen").tippe("Ein Tag");
       },
       fest("Neuen Tag erstellen")},
      {"Tag-Textfenster eines Tags aus \"Tags\"",
       [knopfIn](Ablauf& a, int) {
         a.taste("o", ALT).taste("b").taste("t").warteAufFenster("Tags");
         a.tu("Zeile gewählt",
              [] { testhilfe::eingabe::klickZeile(ersteListe(fenster("Tags")), 0); })
             .pause(100)
             .klick(knopfIn("Tags", "Bearbeiten"));
       },
       fest("Tag bearbeiten"), {I_BOX}},
      {"Gefundene Tags aus \"Tags suchen\"", [](Ablauf& a, int) { oeffneTagTreffer(a); },
       fest("Gefundene Tags")},
      {"Textfenster vom Hauptfenster",
       [](Ablauf& a, int) { a.taste("o", ALT).taste("f").taste("a"); }, fest("Film-Inhalt"),
       {I_FILM}},
      {"Textfenster aus dem Film-Editor",
       [knopfIn](Ablauf& a, int) { oeffneFilmEditor(a), a.klick(knopfIn("Film", "Inhalt")); },
       fest("Film-Inhalt"), {I_FILM}},
      {"Fundliste vom Hauptfenster",
       [](Ablauf& a, int) {
         a.taste("d", ALT).taste("f");
         sucheNach(a, "Box");
       },
       fest("Gefundene Box-Titel")},
      {"Fundliste aus dem \"Suchen...\" einer Auswahl",
       [knopfIn](Ablauf& a, int) {
         oeffneFilmEditor(a);
         a.klick(knopfIn("Film", "Bearbeiten")).warteAufFenster("Bildformate").klick(knopfIn("Bildformate", "Suchen..."));
         sucheNach(a, "Bildformat");
       },
       fest("Gefundene Objekte"), {I_FILM}},
      {"Stempel-Tags vom Hauptfenster",
       [](Ablauf& a, int typ) { a.taste("o", ALT).taste(objektTaste(typ)).taste("s"); },
       fest("Stempel-Tags")},
      {"Stempel-Tags aus \"Tags suchen\"",
       [knopfIn](Ablauf& a, int) {
         oeffneTagSuche(a);
         a.klick(knopfIn("Tags suchen", "Stempel"));
       },
       fest("Stempel-Tags")},
  };
  return v;
}

// Closes with Escape every window the way left open above the main window.
void schliesseUebrige(Ablauf& a, wxWindow* haupt) {
  a.warteBis(
      "übrige zu",
      [haupt] {
        bool offen = false;
        for (wxWindow* f : wxTopLevelWindows) offen |= f != haupt && f->IsShown();
        if (!offen) return true;
        static long long zuletzt = 0;
        long long jetzt = wxGetLocalTimeMillis().GetValue();
        if (jetzt - zuletzt > 300) {
          zuletzt = jetzt;
          testhilfe::eingabe::taste("Escape");
        }
        return false;
      },
      8000);
}

// Delete, Insert and the context-menu key in each window, with a box, a DVD
// and a film selected in the tree: the main window's commands must not run,
// so no byte of the tables changes and no question of the main window shows.
TEST_F(MenueFensterTest, KeysInAMenuBarWindowStayInIt) {
  for (const Oeffner& o : oeffner()) {
    for (int typ : o.typen) {
      SCOPED_TRACE(std::string(o.name) + " Typ " + std::to_string(typ));
      sorgeFuerVormerkliste();
      auto vorher = tabellen();
      Ablauf a;
      a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
      waehle(a, typ);
      o.oeffne(a, typ);
      std::string titel = o.titel(typ);
      a.warteAufFenster(titel);
      auto menueZu = [titel] {
        // a context menu of the window itself is closed again
        if (!fenster(titel)->IsActive()) testhilfe::eingabe::taste("Escape");
      };
      for (const char* t : {"Delete", "Insert", "Menu"})
        a.taste(t).pause(150).tu("Menü zu", menueZu).warteAufFenster(titel, 3000);
      a.taste("F10", testhilfe::UMSCHALT).pause(150).tu("Menü zu", menueZu);
      a.warteAufFenster(titel, 3000).taste("Escape").warteBisZu(titel);
      schliesseUebrige(a, frame);
      ASSERT_TRUE(a.laufe()) << a.fehler();
      auto nachher = tabellen();
      for (const auto& [datei, bytes] : vorher) {
        bool eigene = false;
        for (const char* t : o.eigeneTabellen) eigene |= datei.find(t) != std::string::npos;
        if (!eigene) {
          EXPECT_TRUE(nachher[datei] == bytes) << datei << " changed";
        }
      }
      EXPECT_TRUE(frame->IsShown());
    }
  }
}

// A command directly on the bar of the text window: by Alt and its mnemonic
// and by a click on its title, opened from the main window and from the hit
// list of the search (a menu-bar window opened from a dialog).
TEST_F(MenueFensterTest, BarCommandsRunByMnemonicAndByClickAtAnyDepth) {
  std::string gedruckt;
  plat::setPrintHandler([&](wxPrintout&) {
    gedruckt = "ja";
    return false;
  });
  auto klickeDruck = [](const char* titel) {
    return [titel] {
      auto* f = dynamic_cast<wxFrame*>(fenster(titel));
      wxMenuBar* b = f ? f->GetMenuBar() : nullptr;
      if (!b) return;
      // "&Druck" is the bar's first title, at its left end
      wxRect r = b->GetScreenRect();
      testhilfe::eingabe::klickBildschirm(wxPoint(r.x + 12, r.y + r.height / 2));
    };
  };
  struct Fall {
    const char* name;
    std::function<void(Ablauf&)> oeffne;
    const char* titel;
  };
  std::vector<Fall> faelle = {
      {"Infoliste vom Hauptfenster", [](Ablauf& a) { oeffneInfoliste(a, I_BOX); }, "Box-Info"},
      {"Trefferliste aus \"Suchen\"", oeffneTrefferliste, "Boxen:"},
  };
  for (const Fall& f : faelle) {
    for (bool klick : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (klick ? " Klick" : " Alt"));
      gedruckt.clear();
      Ablauf a;
      a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
      waehle(a, I_BOX);
      f.oeffne(a);
      a.warteAufFenster(f.titel);
      if (klick)
        a.tu("Klick auf \"Druck\"", klickeDruck(f.titel));
      else
        a.taste("d", ALT);
      a.warteBis("gedruckt", [&] { return gedruckt == "ja"; }, 3000)
          .warteAufFenster(f.titel, 3000)
          .taste("Escape")
          .warteBisZu(f.titel);
      a.tu("übrige zu", [] {
        if (fenster("Suchen")) testhilfe::eingabe::taste("Escape");
      });
      a.warteBisZu("Suchen");
      EXPECT_TRUE(a.laufe()) << a.fehler();
    }
  }
  plat::setPrintHandler({});
}

// The opener of the key table by its name.
const Oeffner& oeffnerNamens(const std::string& name) {
  for (const Oeffner& o : oeffner())
    if (name == o.name) return o;
  throw std::runtime_error("no opener " + name);
}

// How many shown windows have a title that begins with the text.
int anzahlFenster(const std::string& titel) {
  int n = 0;
  for (wxWindow* w : wxTopLevelWindows)
    n += w->IsShown() && testhilfe::titel(w).rfind(titel, 0) == 0;
  return n;
}


// Escape until the window is the only one of its title and active again:
// what a command opened above it is closed.
void zurueckZu(Ablauf& a, const std::string& titel) {
  a.warteBis(
      "zurück zu " + titel,
      [titel] {
        wxTopLevelWindow* f = fenster(titel);
        if (f && f->IsActive() && testhilfe::eingabe::obenAuf(f) && anzahlFenster(titel) == 1 &&
            !testhilfe::eingabe::menueOffen())
          return true;
        static long long zuletzt = 0;
        long long jetzt = wxGetLocalTimeMillis().GetValue();
        if (jetzt - zuletzt > 400) {
          zuletzt = jetzt;
          testhilfe::eingabe::taste("Escape");
        }
        return false;
      },
      8000);
}

bool gedruckt = false;

// A command of a menu-bar window: its text on the bar (or in the context
// menu), its mnemonic (none: only by click), and what shows that it ran.
struct Befehl {
  const char* text;
  const char* taste;
  std::function<bool(const std::string& titel)> getan;
  bool oeffnetFenster = true;
};

const std::vector<Befehl>& ergebnisBefehle() {
  static const std::vector<Befehl> v = {
      {"&Druck", "d", [](const std::string&) { return gedruckt; }, false},
      {"&Zwischenablage", "z",
       [](const std::string&) { return testhilfe::eingabe::xFensterDa("Zwischenablage"); }},
      {"&Vormerken", "v", [](const std::string&) { return fenster("Vormerklisten") != nullptr; }},
  };
  return v;
}
// The found list of a picker's search holds no boxes: only its text is
// printed and copied.
const std::vector<Befehl>& fundBefehle() {
  static const std::vector<Befehl> v(ergebnisBefehle().begin(), ergebnisBefehle().begin() + 2);
  return v;
}
const std::vector<Befehl>& textBefehle() {
  static const std::vector<Befehl> v = {
      {"&Druck", "d", [](const std::string&) { return gedruckt; }, false},
      {"&Zwischenablage", "z",
       [](const std::string&) { return testhilfe::eingabe::xFensterDa("Zwischenablage"); }},
      // the toolkit's folder chooser, closed again unused
      {"&Speichern", "s",
       [](const std::string&) {
         return testhilfe::eingabe::xFensterDa("Bitte das Export-Verzeichnis ausw\xc3\xa4hlen");
       }},
  };
  return v;
}
const std::vector<Befehl>& stempelBefehle() {
  // "&Bearbeiten" opens the stamp tags' editor, of the same title
  static const std::vector<Befehl> v = {
      {"&Bearbeiten", "b", [](const std::string& t) { return anzahlFenster(t) == 2; }},
  };
  return v;
}

struct MenueFall {
  const char* oeffner;
  int typ;
  const std::vector<Befehl>& befehle;
};

// Each command of the bar run by a click on its title and by Alt and its
// mnemonic, in each window opened from the main window and from its dialog.
void laufeBarBefehle(MenueFensterTest& t, const std::vector<MenueFall>& faelle) {
  for (const MenueFall& f : faelle) {
    const Oeffner& o = oeffnerNamens(f.oeffner);
    std::string titel = o.titel(f.typ);
    for (const Befehl& b : f.befehle) {
      for (bool klick : {true, false}) {
        if (!klick && !b.taste) continue;
        SCOPED_TRACE(std::string(f.oeffner) + ": " + b.text + (klick ? " Klick" : " Alt"));
        gedruckt = false;
        Ablauf a;
        t.bereite(a, f.typ);
        o.oeffne(a, f.typ);
        a.warteAufFenster(titel);
        if (klick) {
          a.tu(std::string("Klick auf ") + b.text, [titel, &b] {
            testhilfe::eingabe::klickMenueTitel(fenster(titel), b.text);
          });
        } else {
          a.taste(b.taste, ALT);
        }
        a.warteBis(std::string(b.text) + " getan", [titel, &b] { return b.getan(titel); }, 5000);
        zurueckZu(a, titel);
        a.taste("Escape").warteBisZu(titel);
        schliesseUebrige(a, t.hauptfenster());
        EXPECT_TRUE(a.laufe()) << a.fehler();
      }
    }
  }
}

class MenueBefehlTest : public MenueFensterTest {
 protected:
  void SetUp() override {
    MenueFensterTest::SetUp();
    plat::setPrintHandler([](wxPrintout&) {
      gedruckt = true;
      return false;
    });
  }
  void TearDown() override {
    plat::setPrintHandler({});
    MenueFensterTest::TearDown();
  }
};

TEST_F(MenueBefehlTest, ResultListCommandsRunByClickAndByMnemonic) {
  laufeBarBefehle(*this, {
                             {"Trefferliste aus \"Suchen\"", I_BOX, ergebnisBefehle()},
                             {"Gefundene Tags aus \"Tags suchen\"", I_BOX, ergebnisBefehle()},
                         });
}

TEST_F(MenueBefehlTest, FoundListCommandsRunByClickAndByMnemonic) {
  laufeBarBefehle(*this, {
                             {"Fundliste vom Hauptfenster", I_BOX, ergebnisBefehle()},
                             {"Fundliste aus dem \"Suchen...\" einer Auswahl", I_FILM,
                              fundBefehle()},
                         });
}

TEST_F(MenueBefehlTest, TextWindowAndStampTagCommandsRunByClickAndByMnemonic) {
  laufeBarBefehle(*this, {
                             {"Textfenster vom Hauptfenster", I_FILM, textBefehle()},
                             {"Textfenster aus dem Film-Editor", I_FILM, textBefehle()},
                             {"Tag-Textfenster eines Tags aus \"Tags\"", I_BOX, textBefehle()},
                             {"Stempel-Tags vom Hauptfenster", I_BOX, stempelBefehle()},
                             {"Stempel-Tags aus \"Tags suchen\"", I_BOX, stempelBefehle()},
                         });
}

// One Escape on an open menu of a menu-bar window (a menu of its bar, opened
// by a click or by Alt and the mnemonic, or its context menu) closes the
// menu and leaves the window open; the next Escape closes the window.
TEST_F(MenueFensterTest, EscapeOnAnOpenMenuClosesTheMenuOnly) {
  struct Fall {
    const char* oeffner;
    int typ;
    std::function<void(Ablauf&, const std::string& titel)> menue;
  };
  auto titelKlick = [](const char* text) {
    return [text](Ablauf& a, const std::string& titel) {
      a.tu(std::string("Klick auf ") + text,
           [titel, text] { testhilfe::eingabe::klickMenueTitel(fenster(titel), text); });
    };
  };
  auto alt = [](const char* taste) {
    return [taste](Ablauf& a, const std::string&) { a.taste(taste, ALT); };
  };
  auto kontext = [](Ablauf& a, const std::string& titel) {
    a.tu("Zeile gewählt", [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0); })
        .pause(150)
        .tu("Rechtsklick",
            [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0, true); });
  };
  std::vector<Fall> faelle = {
      {"Vormerklisten vom Hauptfenster", I_BOX, titelKlick("&Listen")},
      {"Vormerklisten-Inhalt vom Hauptfenster", I_BOX, titelKlick("&Auswahl...")},
      {"Vormerklisten vom Hauptfenster", I_BOX, alt("l")},
      {"Vormerklisten vom Hauptfenster", I_BOX, kontext},
      {"Vormerklisten-Inhalt vom Hauptfenster", I_BOX, alt("a")},
      {"Vormerklisten-Inhalt vom Hauptfenster", I_BOX, kontext},
      {"Trefferliste aus \"Suchen\"", I_BOX, kontext},
      {"Gefundene Tags aus \"Tags suchen\"", I_BOX, kontext},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.oeffner) + " Fall " + std::to_string(&f - faelle.data()));
    sorgeFuerVormerkliste();
    const Oeffner& o = oeffnerNamens(f.oeffner);
    std::string titel = o.titel(f.typ);
    Ablauf a;
    bereite(a, f.typ);
    o.oeffne(a, f.typ);
    a.warteAufFenster(titel);
    f.menue(a, titel);
    a.warteBis("Menü offen", [] { return testhilfe::eingabe::menueOffen(); }, 3000)
        .taste("Escape")
        .warteBis("Menü zu", [] { return !testhilfe::eingabe::menueOffen(); }, 3000)
        .pause(300)
        .warteBis("Fenster noch offen", [titel] { return fenster(titel) != nullptr; }, 100)
        .warteAufFenster(titel, 3000)
        .taste("Escape")
        .warteBisZu(titel);
    schliesseUebrige(a, frame);
    EXPECT_TRUE(a.laufe()) << a.fehler();
  }
}

// When the hit list closes, "Suchen" beneath it is modal again: it has the
// keyboard, and a click on the main window's tree selects nothing there.
TEST_F(MenueFensterTest, TheWindowBeneathIsModalAgainWhenANestedOneCloses) {
  wxTreeItemId vorher;
  Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
  waehle(a, I_BOX);
  a.tu("Auswahl", [&] { vorher = frame->getTreeCtrl()->GetSelection(); });
  oeffneTrefferliste(a);
  a.taste("Escape")
      .warteBisZu("Boxen:")
      .warteAufFenster("Suchen", 3000)
      .tu("Klick auf einen Film im Baum",
          [this] { testhilfe::eingabe::klickBaum(frame->getTreeCtrl(), ersterVom(I_FILM)); })
      .pause(300)
      .warteBis("Auswahl unverändert",
                [&] { return frame->getTreeCtrl()->GetSelection() == vorher; }, 500)
      .warteAufFenster("Suchen", 2000)
      .taste("Escape")
      .warteBisZu("Suchen");
  EXPECT_TRUE(a.laufe()) << a.fehler();
}

// The context menus of the result lists and the hit list's "XML..." under
// real input: a right click on a row opens the menu, a click on an entry (or
// its mnemonic) runs it, and what it runs shows: the window it opens appears,
// the XML text it shows can be saved to a file.
class KontextMenueTest : public MenueFensterTest {
 protected:
  void SetUp() override {
    MenueFensterTest::SetUp();
    plat::FileChooserScript::install();
  }
  void TearDown() override {
    EXPECT_EQ(plat::FileChooserScript::unanswered(), 0u);
    EXPECT_TRUE(plat::FileChooserScript::errors().empty());
    plat::FileChooserScript::uninstall();
    MenueFensterTest::TearDown();
  }
};

// The first row chosen by a click, then the context menu by a right click
// on it.
void kontextMenue(Ablauf& a, const std::string& titel) {
  a.tu("Zeile gewählt", [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0); })
      .warteBis("eine Zeile gewählt",
                [titel] { return ersteListe(fenster(titel))->GetSelectedItemCount() == 1; })
      .pause(150)
      .tu("Rechtsklick",
          [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0, true); })
      .warteBis("Menü offen", [] { return testhilfe::eingabe::menueOffen(); }, 3000)
      .pause(100);
}

// Each entry of the context menus, chosen by a click and by its mnemonic
// where it has one: the window it opens appears over the list (the tags
// dialog for the object of the row), and once that is closed the list has
// the keyboard again.
TEST_F(KontextMenueTest, ContextMenuEntriesOpenTheirWindows) {
  struct Eintrag {
    const char* text;
    const char* taste;    // null: no mnemonic
    const char* fenster;  // the beginning of the title of the window it opens
  };
  struct Fall {
    const char* name;
    std::function<void(Ablauf&)> oeffne;
    const char* titel;
    int titelSpalte;  // the column of the row's object title
    std::vector<Eintrag> eintraege;
  };
  std::vector<Fall> faelle = {
      {"Trefferliste aus \"Suchen\"", oeffneTrefferliste, "Boxen:", 0,
       {{"Tags", nullptr, "Tags für"}, {"&Stempeltags...", "s", "Stempel-Tags"}}},
      {"Gefundene Tags aus \"Tags suchen\"", oeffneTagTreffer, "Gefundene Tags", 1,
       {{"&Tags", "t", "Tags für"}, {"&Vormerken", "v", "Vormerklisten"}}},
  };
  for (const Fall& f : faelle) {
    for (const Eintrag& e : f.eintraege) {
      for (bool klick : {true, false}) {
        if (!klick && !e.taste) continue;
        SCOPED_TRACE(std::string(f.name) + ": " + e.text + (klick ? " Klick" : " Taste"));
        std::string titel = f.titel;
        std::string ziel = e.fenster;
        Ablauf a;
        bereite(a, I_BOX);
        f.oeffne(a);
        a.warteAufFenster(titel);
        kontextMenue(a, titel);
        std::string objekt;
        a.tu("Titel der Zeile", [titel, &objekt, &f] {
          objekt = plat::fromUi(ersteListe(fenster(titel))->GetItemText(0, f.titelSpalte));
        });
        if (klick)
          a.tu(std::string("Klick auf ") + e.text,
               [&e] { testhilfe::eingabe::klickMenueEintrag(e.text); });
        else
          a.taste(e.taste);
        a.warteBis(ziel + " offen",
                   [ziel] {
                     wxTopLevelWindow* w = fenster(ziel);
                     return w && w->IsActive();
                   },
                   5000)
            .tu("für das Objekt der Zeile",
                [ziel, &objekt] {
                  if (ziel == "Tags für") {
                    EXPECT_FALSE(objekt.empty());
                    EXPECT_NE(testhilfe::titel(fenster(ziel)).find("\"" + objekt + "\""),
                              std::string::npos)
                        << testhilfe::titel(fenster(ziel)) << " / " << objekt;
                  }
                })
            .pause(100)
            .taste("Escape")
            .warteBis(ziel + " zu", [ziel] { return !fenster(ziel); }, 3000)
            .warteAufFenster(titel, 3000)
            .taste("Escape")
            .warteBisZu(titel);
        schliesseUebrige(a, frame);
        EXPECT_TRUE(a.laufe()) << a.fehler();
      }
    }
  }
}

// "XML..." on the bar of the hit list and of the found tags, clicked: the
// XML text of the selected hit opens, and its "&Speichern" writes it to the
// file chosen.
TEST_F(KontextMenueTest, XmlOfTheHitsOpensAndIsSaved) {
  struct Fall {
    const char* name;
    std::function<void(Ablauf&)> oeffne;
    const char* titel;
    int titelSpalte;  // the column of the row's object title
  };
  std::vector<Fall> faelle = {
      {"Trefferliste aus \"Suchen\"", oeffneTrefferliste, "Boxen:", 0},
      {"Gefundene Tags aus \"Tags suchen\"", oeffneTagTreffer, "Gefundene Tags", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string datei = ordner() + "/ausgabe-" + std::to_string(&f - faelle.data()) + ".xml";
    std::filesystem::remove(datei);
    plat::FileChooserScript::answer(datei);
    std::string titel = f.titel, boxTitel;
    Ablauf a;
    bereite(a, I_BOX);
    f.oeffne(a);
    a.warteAufFenster(titel);
    a.tu("Zeile gewählt", [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0); })
        .warteBis("eine Zeile gewählt",
                  [titel, &boxTitel, &f] {
                    wxListCtrl* l = ersteListe(fenster(titel));
                    if (l->GetSelectedItemCount() != 1) return false;
                    boxTitel = plat::fromUi(l->GetItemText(0, f.titelSpalte));
                    return true;
                  })
        .pause(150)
        .tu("Klick auf XML...",
            [titel] { testhilfe::eingabe::klickMenueTitel(fenster(titel), "XML..."); })
        .warteAufFenster("XML-Ausgabe", 5000)
        .taste("s", ALT)
        .warteBis("Datei geschrieben",
                  [datei] { return std::filesystem::exists(datei); }, 5000)
        .pause(100)
        .warteAufFenster("XML-Ausgabe", 3000)
        .taste("Escape")
        .warteBisZu("XML-Ausgabe");
    schliesseUebrige(a, frame);
    EXPECT_TRUE(a.laufe()) << a.fehler();
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string xml = s.str();
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml;
    EXPECT_NE(xml.find("<Box "), std::string::npos) << xml;
    EXPECT_FALSE(boxTitel.empty());
    EXPECT_NE(xml.find("Titel=\"" + boxTitel + "\""), std::string::npos) << boxTitel << "\n" << xml;
    EXPECT_NE(xml.find("</KAVEX_4>"), std::string::npos) << xml;
  }
}

}  // namespace
