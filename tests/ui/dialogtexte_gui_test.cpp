// Every dialog of the program shows its texts whole at the default font:
// each one is opened in its real modal loop over a main window on a small
// collection, its labels, buttons, check boxes and group frames are measured
// at their fonts (tests/ui/TextPruefung.h), and it is closed with Escape.
#include <wx/notebook.h>
#include <wx/toplevel.h>

#include <chrono>
#include <thread>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/LaufwerkInfo.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/SuchKriterium.h"
#include "exchange/BoxDatei.h"
#include "exchange/WebImport.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/TextPruefung.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/app/CDlgAnimText.h"
#include "ui/app/CDlgCredits.h"
#include "ui/app/CDlgInfo.h"
#include "ui/editors/CDlgAlias.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/CDlgEditBox.h"
#include "ui/editors/CDlgEditDvd.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/editors/CDlgFktAuswahl.h"
#include "ui/editors/CDlgObjekte.h"
#include "ui/editors/CDlgPersonen.h"
#include "ui/editors/CDlgSelObjPlus.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/editors/CDlgText.h"
#include "ui/editors/CDlgTitel.h"
#include "ui/exchange/CDlgExportArt.h"
#include "ui/exchange/CDlgImportInfo.h"
#include "ui/exchange/CDlgImportUrl.h"
#include "ui/exchange/CDlgNeuesObjekt.h"
#include "ui/exchange/CDlgUebersicht.h"
#include "ui/exchange/CDlgWebImport.h"
#include "ui/exchange/CDlgWebImportAuswahl.h"
#include "ui/main/CDlgAnzahl.h"
#include "ui/main/CDlgDvdInfo.h"
#include "ui/main/CDlgHintergrund.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CDlgLaufwerk.h"
#include "ui/main/CDlgStatus.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CPSOptionen.h"
#include "ui/organise/CDlgFilter.h"
#include "ui/organise/CDlgFilterEintrag.h"
#include "ui/organise/CDlgFoundBoxTitel.h"
#include "ui/organise/CDlgPersonenStruktur.h"
#include "ui/organise/CDlgStempel.h"
#include "ui/organise/CDlgStempelTagEdit.h"
#include "ui/organise/CDlgStempelTags.h"
#include "ui/organise/CDlgSuchEdit.h"
#include "ui/organise/CDlgSuchTags.h"
#include "ui/organise/CDlgSuche.h"
#include "ui/organise/CDlgSucheNach.h"
#include "ui/organise/CDlgTagTreffer.h"
#include "ui/organise/CDlgTags.h"
#include "ui/organise/CDlgTreffer.h"
#include "ui/organise/CDlgUmbenennen.h"
#include "ui/organise/CDlgVormerkListe.h"
#include "ui/organise/CDlgVormerkListeName.h"
#include "ui/organise/CDlgVormerkNamen.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

using Ablauf = testhilfe::Ablauf;

// What a dialog of the table is opened with.
struct Umgebung {
  CMainFrame* frame = nullptr;
  BoxElement* box = nullptr;
  DvdElement* dvd = nullptr;
  FilmElement* film = nullptr;
};

struct Fall {
  const char* name;
  std::function<std::unique_ptr<plat::ModalWindow>(Umgebung&)> baue;
  int seiten = 1;  // pages of its notebook, each shown by a click on its tab
};

// The notebook of a window, if it has one.
wxNotebook* buchVon(wxWindow* w) {
  if (!w) return nullptr;
  if (auto* b = dynamic_cast<wxNotebook*>(w)) return b;
  for (wxWindow* k : w->GetChildren())
    if (wxNotebook* b = buchVon(k)) return b;
  return nullptr;
}

// A point on the tab of page i, in the notebook's client coordinates.
wxPoint reiter(wxNotebook* b, int i) {
  for (int y = 2; y < 40; y += 4)
    for (int x = 2; x < b->GetClientSize().x; x += 4)
      if (b->HitTest(wxPoint(x, y)) == i) return wxPoint(x + 6, y + 4);
  return wxPoint(-1, -1);
}

// A job that runs until it is cancelled, with a text as the exports show.
void warteSchritt(StatusDaten* d) {
  d->setStatusText("Box 1 von 1: Eine Box");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

template <class D>
std::unique_ptr<D> mitFrame(Umgebung& u) {
  auto d = std::make_unique<D>();
  d->setFrame(u.frame);
  return d;
}

class DialogTexteTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::SammlungGroesse g;
    g.boxen = 1;
    g.dvds = 1;
    g.filme = 2;
    g.genres = 3;
    g.extras = 3;
    g.extrasJeBox = 1;
    g.extrasJeDvd = 1;
    g.personen = 3;
    g.funktionen = 1;
    g.personenJeFilm = 2;
    testhilfe::erzeugeSammlung(g);
    frame = uitest::starte();
    ASSERT_TRUE(frame);
    u.frame = frame;
    CLeftView* b = frame->getLeftView();
    wxTreeItemIdValue c;
    wxTreeItemId i = b->GetFirstChild(b->GetRootItem(), c);
    ASSERT_TRUE(i.IsOk());
    b->Expand(i);
    uitest::warte();
    u.box = static_cast<BoxElement*>(b->getBaumElement(i)->pElement);
    ASSERT_TRUE(u.box && u.box->pDvds);
    u.dvd = u.box->pDvds;
    u.film = datenbank.getFilmListe(u.dvd->id);
    ASSERT_TRUE(u.film);
  }

  void TearDown() override {
    FreeFilmListe(u.film);
    EchtFensterTest::TearDown();
  }

  // Opens the dialog in its modal loop, checks its texts and caption when
  // it has the keyboard, and closes it with Escape.
  void pruefe(const Fall& f) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<plat::ModalWindow> d = f.baue(u);
    ASSERT_TRUE(d);
    plat::ModalWindow* dp = d.get();
    int rc = -99;
    Ablauf a;
    a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
        .tu("öffnen", [dp, &rc] { wxTheApp->CallAfter([dp, &rc] { rc = dp->DoModal(); }); })
        .warteBis("Dialog aktiv",
                  [dp, &rc] {
                    auto* t = dynamic_cast<wxTopLevelWindow*>(dp->window());
                    return rc != -99 || (t && t->IsShown() && t->IsActive());
                  })
        .pause(150)
        .tu("Texte",
            [dp, &f, &rc] {
              if (rc != -99) {
                ADD_FAILURE() << f.name << " closed at once";
                return;
              }
              uitest::pruefeTexte(dp->window(), f.name);
              uitest::pruefeTitel(dp->window(), f.name);
            })
        .pause(0);
    for (int i = 1; i < f.seiten; ++i) {
      auto buch = [dp] { return buchVon(dp->window()); };
      a.tu("Reiter " + std::to_string(i),
           [buch, i] {
             wxNotebook* b = buch();
             ASSERT_TRUE(b);
             wxPoint p = reiter(b, i);
             ASSERT_NE(p, wxPoint(-1, -1)) << "tab " << i;
             testhilfe::eingabe::klick(b, p);
           })
          .warteBis("Seite " + std::to_string(i),
                    [buch, i] { return buch() && buch()->GetSelection() == i; })
          .pause(150)
          .tu("Texte der Seite", [dp, &f, i] {
            uitest::pruefeTexte(dp->window(), std::string(f.name) + " " + std::to_string(i));
          });
    }
    a.tu("Escape", [&rc] {
          if (rc == -99) testhilfe::eingabe::taste("Escape");
        })
        .warteBis("Dialog zu", [&rc] { return rc != -99; });
    ASSERT_TRUE(a.laufe()) << a.fehler();
  }

  Umgebung u;
};

TEST_F(DialogTexteTest, EveryDialogShowsItsTextsWhole) {
  LaufwerkInfo laufwerk{};
  std::strcpy(laufwerk.cpRoot, "/media/dvd");
  std::strcpy(laufwerk.cpVolume, "FILM_DISC");
  std::strcpy(laufwerk.cpDateiSystem, "UDF");
  BoxDateiInfo boxDatei{};
  std::strcpy(boxDatei.cpEAN, "4006680012345");
  // a title as long as its field holds
  std::strcpy(boxDatei.cpTitel, "Die wahrhaft unglaubliche Geschichte der Sammlung von Onkel Erns");
  boxDatei.anzahlDvds = 2;
  int laufwerke[26] = {};
  laufwerke[3] = 1;
  SuchKriterium kriterium{};
  CDlgSuche suche;
  CDlgSuchTags tagSuche;
  CStringArray stempelTexte;
  char ean[] = "4006680012345", titel[] = "Ein Treffer";
  ImpDbEintrag treffer;
  treffer.cpEAN = ean;
  treffer.cpTitel = titel;

  const Fall faelle[] = {
      {"Info", [&](Umgebung& u) { return std::make_unique<CDlgInfo>(u.frame); }},
      {"Credits", [&](Umgebung& u) { return std::make_unique<CDlgCredits>(u.frame); }},
      {"Gedenken",
       [&](Umgebung& u) {
         auto d = std::make_unique<CDlgAnimText>(u.frame);
         d->setTitel("In Erinnerung");
         d->setText("Heute denken wir an die, die nicht mehr bei uns sind.");
         return d;
       }},
      {"Box", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgEditBox>();
         d->setDaten(u.box, 1, u.frame);
         return d;
       }},
      {"DVD", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgEditDvd>();
         d->setDaten(u.dvd, 3, u.frame);
         return d;
       }},
      {"Film", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgEditFilm>();
         d->setDaten(u.film, 6, 1, false, u.frame);
         return d;
       }},
      {"DVD-Titel", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgTitel>();
         d->setDaten(u.frame, "Original", nullptr);
         return d;
       }},
      {"Film-Inhalt", [&](Umgebung& u) {
         auto d = mitFrame<CDlgText>(u);
         d->SetTexte("Film-Inhalt", "Ein Inhalt");
         return d;
       }},
      {"Cover-Link", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgCoverLink>();
         d->setDaten(u.frame, 1, u.box->id);
         return d;
       }},
      {"Alias", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgAlias>();
         d->setDaten(u.frame, nullptr, "Name1, Vorname1");
         return d;
       }},
      {"Funktionen", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgFktAuswahl>();
         d->setDaten(nullptr, u.frame);
         return d;
       }},
      {"Genre-Katalog", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgObjekte>();
         d->setDaten(I_GENRE, nullptr, u.frame);
         return d;
       }},
      {"Personen", [&](Umgebung& u) {
         auto d = mitFrame<CDlgPersonen>(u);
         d->setDaten(nullptr, false, 1);
         return d;
       }},
      {"Extras wählen", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgSelObjekte>();
         d->Init(I_EXTRA, nullptr, "Zugewiesene Extras", "Alle Extras", "Extras", u.frame);
         return d;
       }},
      {"Personen wählen", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgSelObjPlus>();
         d->Init(12, 1, false, false, nullptr, "Funktionen", "Personen", u.frame);
         return d;
       }},
      {"Exportart", [&](Umgebung&) { return std::make_unique<CDlgExportArt>(); }},
      {"Import-Info", [&](Umgebung&) {
         auto d = std::make_unique<CDlgImportInfo>();
         d->setDaten(&boxDatei);
         return d;
       }},
      {"Import-URL", [&](Umgebung&) {
         auto d = std::make_unique<CDlgImportUrl>();
         d->setUrl("http://example.invalid/box.qbx");
         return d;
       }},
      {"Neues Objekt", [&](Umgebung&) {
         auto d = std::make_unique<CDlgNeuesObjekt>();
         d->setDaten(I_GENRE, "Krimi", nullptr);
         return d;
       }},
      {"Neue Person", [&](Umgebung&) {
         static Datensatz8 p{};
         std::strcpy(p.cpName, "Muster");
         std::strcpy(p.cpVorname, "Max");
         auto d = std::make_unique<CDlgNeuePerson>();
         d->setDaten(&p, nullptr);
         return d;
       }},
      {"Übersicht", [&](Umgebung& u) { return mitFrame<CDlgUebersicht>(u); }},
      {"Web-Import", [&](Umgebung& u) { return mitFrame<CDlgWebImport>(u); }},
      {"Web-Import-Auswahl", [&](Umgebung&) {
         auto d = std::make_unique<CDlgWebImportAuswahl>();
         d->setDaten(&treffer, 1);
         return d;
       }},
      {"Anzahl", [&](Umgebung&) { return std::make_unique<CDlgAnzahl>(); }},
      {"DVD-Info", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgDvdInfo>(u.frame);
         d->setDaten(&laufwerk);
         return d;
       }},
      {"Hintergrund", [&](Umgebung& u) { return mitFrame<CDlgHintergrund>(u); }},
      {"Infos", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgInfos>();
         d->setDaten(u.frame, "Statistik", "Boxen: 1\r\nDVDs: 1");
         return d;
       }},
      {"Laufwerk", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgLaufwerk>(u.frame);
         d->setLaufwerksliste(laufwerke);
         d->setLaufwerk('D');
         return d;
       }},
      {"Optionen", [&](Umgebung& u) { return std::make_unique<CPSOptionen>(u.frame); }, 5},
      {"Status", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgStatus>(u.frame);
         d->SetCallback(warteSchritt);
         return d;
       }},
      {"Filter", [&](Umgebung& u) { return mitFrame<CDlgFilter>(u); }},
      {"Filtereintrag", [&](Umgebung&) {
         auto d = std::make_unique<CDlgFilterEintrag>();
         d->setDaten("Thriller", "Spannung", "Genre");
         return d;
       }},
      {"Gefundene Boxen", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgFoundBoxTitel>();
         d->setDaten(u.frame, nullptr);
         return d;
       }},
      {"Personenstruktur", [&](Umgebung& u) {
         // a film whose main title is as long as its field
         Datensatz5 s;
         s.id = datenbank.insertFilm();
         EXPECT_TRUE(datenbank.updateFilm(s));
         datenbank.insertDvdFilm(u.dvd->id, s.id, 9);
         datenbank.insertTitel(s.id, TITEL_HAUPT, 1,
                               "Die wahrhaft unglaubliche Geschichte der Sammlung von Onkel Erns");
         auto d = std::make_unique<CDlgPersonenStruktur>();
         d->setDaten(u.frame, s.id, 1);
         return d;
       }},
      {"Stempel", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgStempel>();
         d->Init(u.frame, nullptr, nullptr, &stempelTexte);
         return d;
       }},
      {"Stempel-Tag", [&](Umgebung&) {
         auto d = std::make_unique<CDlgStempelTagEdit>();
         d->setDaten(1, 0, "Gesehen");
         return d;
       }},
      {"Stempel-Tags", [&](Umgebung& u) { return mitFrame<CDlgStempelTags>(u); }},
      {"Suchkriterium", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgSuchEdit>();
         d->setDaten(u.frame, &suche, &kriterium);
         return d;
       }},
      {"Tag-Suche", [&](Umgebung& u) { return mitFrame<CDlgSuchTags>(u); }},
      {"Suche", [&](Umgebung& u) { return mitFrame<CDlgSuche>(u); }},
      {"Suche nach", [&](Umgebung&) { return std::make_unique<CDlgSucheNach>(); }},
      {"Tag-Treffer", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgTagTreffer>();
         d->setDaten(u.frame, &tagSuche, nullptr);
         return d;
       }},
      {"Tags", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgTags>();
         d->setDaten(u.frame, 1, u.box->id);
         return d;
       }},
      {"Treffer", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgTreffer>();
         d->setDaten(u.frame, &suche, nullptr);
         return d;
       }},
      {"Umbenennen", [&](Umgebung&) {
         auto d = std::make_unique<CDlgUmbenennen>();
         d->SetNamen("Alt", "Neu");
         return d;
       }},
      {"Vormerkliste", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgVormerkListe>();
         d->setDaten(u.frame, nullptr, 0);
         return d;
       }},
      {"Vormerkliste-Name", [&](Umgebung&) {
         auto d = std::make_unique<CDlgVormerkListeName>();
         d->setName("Wunschliste", false);
         return d;
       }},
      {"Vormerklisten", [&](Umgebung& u) {
         auto d = std::make_unique<CDlgVormerkNamen>();
         d->setDaten(u.frame, nullptr, true);
         return d;
       }},
  };
  for (const Fall& f : faelle) pruefe(f);
}

}  // namespace
