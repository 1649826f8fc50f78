// The filter manager through the main window's command: filters created,
// renamed, copied and deleted, external texts set and cleared, the active
// filter options after a delete, and a filter made here changing the names
// of the box export and of the XML output.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgFilter.h"
#include "ui/organise/CDlgFilterEintrag.h"
#include "ui/organise/CDlgSuche.h"
#include "ui/organise/CDlgTreffer.h"
#include "ui/organise/CDlgUmbenennen.h"
#include "ui/organise/SuchFelder.h"

using plat::DialogScript;
using plat::MessageScript;

namespace {

using uitest::text;

class FilterTest : public uitest::FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    // one box, one DVD, one film with the genres "Drama" and "Krimi"
    TabelleBox tBox;
    TabelleDVD tDvd;
    TabelleDVD_Box tDvdBox;
    TabelleDVD_Film tDvdFilm;
    TabelleFilm tFilm;
    TabelleTitel tTitel;
    TabelleGenre tGenre;
    TabelleFilm_Genre tFilmGenre;
    TabelleFunktion tFunktion;
    Datensatz12 b;
    text(b.cpText, "Die Box");
    text(b.cpEAN, "4711");
    box = tBox.insert(b);
    Datensatz9 d;
    text(d.cpText, "Die Disc");
    int32_t dvd = tDvd.insert(d);
    Datensatz7 db;
    db.Box_Id = box;
    db.DVD_Id = dvd;
    db.Pos = 1;
    tDvdBox.insert(db);
    Datensatz5 f;
    int32_t film = tFilm.insert(f);
    Datensatz4 t;
    t.Fremd_Id = film;
    t.Typ = 1;
    text(t.cpTitel, "Der Film");
    tTitel.insert(t);
    Datensatz2 df;
    df.DVD_Id = dvd;
    df.Objekt1_Id = film;
    df.Pos = 1;
    tDvdFilm.insert(df);
    uint16_t pos = 0;
    for (const char* name : {"Drama", "Krimi"}) {
      Datensatz1 g;
      text(g.cpText, name);
      int32_t id = tGenre.insert(g);
      if (std::string(name) == "Drama") drama = id;
      Datensatz10 fg;
      fg.Film_Id = film;
      fg.Objekt1_Id = id;
      fg.Pos = ++pos;
      tFilmGenre.insert(fg);
    }
    // beside the two fixed functions (ids 1 and 2) one of the user's
    Datensatz1 kamera;
    text(kamera.cpText, "Kamera");
    tFunktion.insert(kamera);
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  // The filter items of the tree, and the type item of one.
  static std::vector<wxTreeItemId> filter(CDlgFilter& d) {
    std::vector<wxTreeItemId> v;
    wxTreeItemIdValue c;
    wxTreeItemId w = d.getBaum()->GetRootItem();
    for (wxTreeItemId i = d.getBaum()->GetFirstChild(w, c); i.IsOk();
         i = d.getBaum()->GetNextChild(w, c))
      v.push_back(i);
    return v;
  }
  static wxTreeItemId typ(CDlgFilter& d, const wxTreeItemId& f, int code) {
    wxTreeItemIdValue c;
    for (wxTreeItemId i = d.getBaum()->GetFirstChild(f, c); i.IsOk();
         i = d.getBaum()->GetNextChild(f, c))
      if (d.getTypCode(i) == code) return i;
    return wxTreeItemId();
  }
  static std::vector<std::string> kinder(CDlgFilter& d, const wxTreeItemId& f) {
    std::vector<std::string> v;
    wxTreeItemIdValue c;
    for (wxTreeItemId i = d.getBaum()->GetFirstChild(f, c); i.IsOk();
         i = d.getBaum()->GetNextChild(f, c))
      v.push_back(plat::fromUi(d.getBaum()->GetItemText(i)));
    return v;
  }
  static std::string name(CDlgFilter& d, const wxTreeItemId& i) {
    return plat::fromUi(d.getBaum()->GetItemText(i));
  }
  static std::vector<std::vector<std::string>> zeilen(CBerichtsListe* l) {
    std::vector<std::vector<std::string>> v;
    for (int z = 0; z < l->GetItemCount(); ++z) v.push_back({l->getText(z, 0), l->getText(z, 1)});
    return v;
  }
  // Sets the external text of the row with the internal name.
  static void setzeExtern(CDlgFilter& d, const std::string& intern, const std::string& extern_) {
    int z = d.getListe()->findeExakt(intern);
    ASSERT_GE(z, 0);
    d.getListe()->waehle(z);
    DialogScript::expect<CDlgFilterEintrag>([&](CDlgFilterEintrag& e) {
      EXPECT_EQ(e.GetDlgItemText(CDlgFilterEintrag::IDC_INTERN), intern);
      e.SetDlgItemText(CDlgFilterEintrag::IDC_EXTERN, extern_);
      e.OnOK();
    });
    d.OnBearbeiten();
  }
  // The stored entries (filter, type, internal id, text).
  std::vector<std::tuple<int32_t, int, int32_t, std::string>> eintraege() {
    TabelleFilter t;
    std::vector<std::tuple<int32_t, int, int32_t, std::string>> v;
    ListenElement* l = t.selectAll();
    for (ListenElement* p = l; p; p = p->pNext) {
      auto* s = static_cast<Datensatz13*>(p->pObjekt);
      v.emplace_back(s->lFilterId, s->Typ, s->lIntern, s->cpExtern);
    }
    Tabelle::delListe(l);
    return v;
  }
  static uint32_t registry(const char* name) {
    uint32_t w = 12345;
    plat::Registry::readDword(name, w);
    return w;
  }

  int32_t box = 0, drama = 0;
};

using Zeilen = std::vector<std::vector<std::string>>;
const std::vector<std::string> TYPEN = {"Bildformate",     "Extras",          "Dvd-Formate",
                                        "Film-Funktionen", "Genre",           "Sprachen",
                                        "Tonformate",      "Verpackungsarten"};

TEST_F(FilterTest, NewRenameEntriesAndCopy) {
  DialogScript::expect<CDlgFilter>([&](CDlgFilter& d) {
    EXPECT_EQ(d.caption(), "Filter");
    EXPECT_TRUE(filter(d).empty());
    d.OnNeu();
    ASSERT_EQ(filter(d).size(), 1u);
    wxTreeItemId f = filter(d)[0];
    EXPECT_EQ(name(d, f), "<<<Neuer Filter>>>");
    EXPECT_EQ(kinder(d, f), TYPEN);
    EXPECT_TRUE(d.getBaum()->IsExpanded(f));
    EXPECT_EQ(d.getBaum()->GetSelection(), f);
    EXPECT_EQ(d.getListe()->GetItemCount(), 0);  // a filter item lists nothing

    // the fixed functions are never listed
    d.waehleItem(typ(d, f, 4));
    EXPECT_EQ(zeilen(d.getListe()), (Zeilen{{"Kamera", ""}}));
    d.waehleItem(typ(d, f, 5));
    EXPECT_EQ(zeilen(d.getListe()), (Zeilen{{"Drama", ""}, {"Krimi", ""}}));
    setzeExtern(d, "Drama", "Schauspiel");
    setzeExtern(d, "Krimi", "Kriminalfilm");
    EXPECT_EQ(zeilen(d.getListe()), (Zeilen{{"Drama", "Schauspiel"}, {"Krimi", "Kriminalfilm"}}));
    // shown again after another type
    d.waehleItem(typ(d, f, 1));
    d.waehleItem(typ(d, f, 5));
    EXPECT_EQ(zeilen(d.getListe()), (Zeilen{{"Drama", "Schauspiel"}, {"Krimi", "Kriminalfilm"}}));
    // the Delete key clears, an empty text in the entry dialog too
    d.getListe()->waehle(1);
    d.OnListeEntf();
    EXPECT_EQ(zeilen(d.getListe())[1], (std::vector<std::string>{"Krimi", ""}));
    // and a text set again after that is one entry in memory, not two
    setzeExtern(d, "Krimi", "Krimi (ext)");
    d.waehleItem(typ(d, f, 5));
    EXPECT_EQ(zeilen(d.getListe())[1], (std::vector<std::string>{"Krimi", "Krimi (ext)"}));
    int knoten = 0;
    FilterTyp* genre = datenbank.findFilterTyp(5, d.getFilter(f)->pTypen);
    ASSERT_TRUE(genre);
    for (FilterObjekt* o = genre->pObjekte; o; o = o->pNext) knoten += o->lIntern != drama;
    EXPECT_EQ(knoten, 1);
    setzeExtern(d, "Krimi", "");
    EXPECT_EQ(zeilen(d.getListe())[1], (std::vector<std::string>{"Krimi", ""}));
    int32_t id = d.getFilter(f)->lFilterId;
    EXPECT_EQ(eintraege(), (std::vector<std::tuple<int32_t, int, int32_t, std::string>>{
                               {id, 5, drama, "Schauspiel"}}));

    // rename: commands need a filter item
    d.OnUmbenennen();  // a type item is selected: nothing
    d.waehleItem(f);
    DialogScript::expect<CDlgUmbenennen>([](CDlgUmbenennen& u) {
      EXPECT_EQ(u.GetDlgItemText(CDlgUmbenennen::IDC_ALT), "<<<Neuer Filter>>>");
      EXPECT_EQ(u.GetDlgItemText(CDlgUmbenennen::IDC_NEU), "");
      u.OnOK();  // empty: nothing changes
    });
    d.OnUmbenennen();
    EXPECT_EQ(name(d, f), "<<<Neuer Filter>>>");
    DialogScript::expect<CDlgUmbenennen>([](CDlgUmbenennen& u) {
      u.SetDlgItemText(CDlgUmbenennen::IDC_NEU, "Ausland");
      u.OnOK();
    });
    d.OnUmbenennen();
    EXPECT_EQ(name(d, f), "Ausland");
    // the copy has the new name and every entry; the first filter is selected
    d.OnFilterkopie();
    ASSERT_EQ(filter(d).size(), 2u);
    EXPECT_EQ(name(d, filter(d)[1]), "Ausland");
    EXPECT_EQ(d.getBaum()->GetSelection(), filter(d)[0]);
    int32_t kopie = d.getFilter(filter(d)[1])->lFilterId;
    d.waehleItem(typ(d, filter(d)[1], 5));
    EXPECT_EQ(zeilen(d.getListe()), (Zeilen{{"Drama", "Schauspiel"}, {"Krimi", ""}}));
    EXPECT_EQ(eintraege().size(), 2u);
    EXPECT_EQ(std::get<0>(eintraege()[1]), kopie);

    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "filter.png"));
    d.window()->Hide();
    d.OnOK();
  });
  befehl(ID_FILTER);
}

// F1: the id of a deleted filter is free again; the options must not keep it.
TEST_F(FilterTest, DeletingTheActiveFiltersResetsTheirOptions) {
  int32_t erster = datenbank.insertFilterName("Erster");
  datenbank.insertFilterName("Zweiter");
  frame->getOptionen()->lFilter = erster;
  frame->getOptionen()->lXmlFilter = erster;
  dieApp()->setFilter(erster);
  dieApp()->setXMLFilter(erster);
  frame->ladeFilter();
  frame->ladeXmlFilter();
  ASSERT_TRUE(aktiverFilter);
  DialogScript::expect<CDlgFilter>([&](CDlgFilter& d) {
    ASSERT_EQ(filter(d).size(), 2u);
    // a type item: nothing, also with the Delete key
    d.waehleItem(typ(d, filter(d)[0], 3));
    d.OnLoeschen();
    EXPECT_EQ(filter(d).size(), 2u);
    d.waehleItem(filter(d)[0]);
    MessageScript::answer(plat::IDNO);
    d.OnLoeschen();
    EXPECT_EQ(MessageScript::shown().back().text, "Filter \"Erster\" wirklich löschen?");
    EXPECT_EQ(MessageScript::shown().back().caption, "Löschen");
    EXPECT_EQ(filter(d).size(), 2u);
    MessageScript::answer(plat::IDYES);
    d.OnLoeschen();
    ASSERT_EQ(filter(d).size(), 1u);
    EXPECT_EQ(name(d, filter(d)[0]), "Zweiter");
    // none is -1, as the registry's default says, not 0
    EXPECT_EQ(frame->getOptionen()->lFilter, -1);
    EXPECT_EQ(frame->getOptionen()->lXmlFilter, -1);
    EXPECT_EQ(registry("Filter"), 0xFFFFFFFFu);
    EXPECT_EQ(registry("XMLFilter"), 0xFFFFFFFFu);
    // the next new filter takes the freed id, and is not active
    d.OnNeu();
    bool wiederVergeben = false;
    for (const wxTreeItemId& i : filter(d)) wiederVergeben |= d.getFilter(i)->lFilterId == erster;
    EXPECT_TRUE(wiederVergeben);
    d.OnOK();
  });
  befehl(ID_FILTER);
  EXPECT_FALSE(aktiverFilter);
  EXPECT_FALSE(aktiverXmlFilter);
  EXPECT_EQ(frame->getOptionen()->lFilter, -1);
  EXPECT_EQ(frame->getOptionen()->lXmlFilter, -1);
  EXPECT_EQ(registry("Filter"), 0xFFFFFFFFu);
}

// A filter made in the manager gives its names to the box export and to the
// XML output (here of the hits of a search).
TEST_F(FilterTest, AFilterChangesTheNamesOfBoxExportAndXml) {
  int32_t id = 0;
  DialogScript::expect<CDlgFilter>([&](CDlgFilter& d) {
    d.OnNeu();
    wxTreeItemId f = filter(d)[0];
    id = d.getFilter(f)->lFilterId;
    d.waehleItem(typ(d, f, 5));
    setzeExtern(d, "Drama", "Schauspiel");
    d.OnOK();
  });
  befehl(ID_FILTER);
  ASSERT_GT(id, 0);
  // the option sheet would set them
  frame->getOptionen()->lFilter = id;
  frame->getOptionen()->lXmlFilter = id;
  frame->ladeFilter();
  frame->ladeXmlFilter();

  frame->getOptionen()->flag[OPT_DATEN_KOMPRIMIEREN] = 0;
  std::string ordner = tmp() + "export/";
  plat::makeFolder(ordner);
  ASSERT_TRUE(frame->exportBox(dieApp()->findeBox(box), ordner, 0, "b.box"));
  std::string bytes = testhilfe::leseDatei(ordner + "b.box");
  EXPECT_NE(bytes.find("Schauspiel"), std::string::npos);
  EXPECT_EQ(bytes.find("Drama"), std::string::npos);
  EXPECT_NE(bytes.find("Krimi"), std::string::npos);  // no external text: its own name

  std::string xml;
  DialogScript::expect<CDlgSuche>([&](CDlgSuche& d) {
    ASSERT_TRUE(suchfelder::waehleCode(d.getObjektFeld(), SK_FILM));
    d.OnObjektWechsel();
    ASSERT_TRUE(suchfelder::waehleCode(d.getKriteriumFeld(), 6));
    d.OnKriteriumWechsel();
    d.getDatenFeld()->SetValue(plat::toUi("Drama"));
    d.OnHinzufuegen();
    DialogScript::expect<CDlgTreffer>([&](CDlgTreffer& t) {
      ASSERT_EQ(t.getListe()->GetItemCount(), 1);
      t.OnXml();  // no row selected: no window
      t.getListe()->waehleAlle();
      DialogScript::expect<CDlgInfos>([&](CDlgInfos& i) {
        EXPECT_EQ(i.getExtension(), "xml");
        EXPECT_EQ(i.caption().rfind("XML-Ausgabe [", 0), 0u);
        xml = i.getText();
        i.OnOK();
      });
      t.OnXml();
      t.OnOK();
    });
    d.OnSuchen();
    d.OnCancel();
  });
  befehl(ID_SUCHEN);
  EXPECT_NE(xml.find("Schauspiel"), std::string::npos);
  EXPECT_EQ(xml.find("Drama"), std::string::npos);
  EXPECT_NE(xml.find("Krimi"), std::string::npos);
  EXPECT_EQ(xml.find("<?xml"), xml.rfind("<?xml"));  // one head
}

}  // namespace
