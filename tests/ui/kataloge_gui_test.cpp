// The catalogue list editors (named objects and persons), the alias dialog,
// the function choice, the person structure and the main window's
// catalogue-list and person-structure commands, driven through the dialog
// seam on a real main window over a small collection.
#include <wx/choice.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/Tabellen.h"
#include "platform/Registry.h"
#include "platform/wx/Clipboard.h"
#include "platform/wx/Ui.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgAlias.h"
#include "ui/editors/CDlgFktAuswahl.h"
#include "ui/editors/CDlgObjekte.h"
#include "ui/editors/CDlgPersonen.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgPersonenStruktur.h"

namespace {

// Runs the catalogue editors and the person structure against a small database that
// CatalogueEditorTest fills before it opens the main window. A script queued with
// DialogScript::expect plays the user once the dialog is reached, so it has to be queued before
// the command or DoModal(). A dialog opened by befehl() has its result stored, and the tests then
// read tables, cache and tree. A dialog opened directly leaves its changes as statuses in the
// list, which the test must free or reset. setze() fills a text field, cut so that a closing zero
// remains.
template <size_t N>
void setze(char (&feld)[N], const std::string& text) {
  std::memset(feld, 0, N);
  std::memcpy(feld, text.data(), std::min(text.size(), N - 1));
}

std::vector<std::string> spalte(CBerichtsListe* l, int s = 0) {
  std::vector<std::string> t;
  for (int i = 0; i < l->GetItemCount(); ++i) t.push_back(l->getText(i, s));
  return t;
}

// A list of named objects as the cache hands it out.
ListenElement* liste1(const std::vector<std::pair<int32_t, std::string>>& namen) {
  ListenElement* kopf = nullptr;
  for (const auto& [id, name] : namen) {
    auto* s = new Datensatz1();
    s->id = id;
    setze(s->cpText, name);
    // The head is passed by address because the first element added becomes the head. The tests
    // release the finished list with one Tabelle::delListe().
    datenbank.addListenElement(Tabelle::newElement(s), &kopf);
  }
  return kopf;
}

// What an editor leaves behind in a list element. In these tests status 0 is unchanged, 1 renamed,
// 2 removed and 4 added, and an added element has a negative id until it is stored.
struct Zustand {
  int32_t id;
  std::string text;
  int status;
  bool operator==(const Zustand& o) const {
    return id == o.id && text == o.text && status == o.status;
  }
};
// Lets a failed comparison print the three values instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Zustand& z) {
  return o << "{" << z.id << ", " << z.text << ", " << z.status << "}";
}
std::vector<Zustand> zustaende(ListenElement* l) {
  std::vector<Zustand> z;
  for (ListenElement* p = Tabelle::firstElement(l); p; p = p->pNext)
    z.push_back({p->pObjekt->id, static_cast<Datensatz1*>(p->pObjekt)->cpText, p->nStatus});
  return z;
}

// The collection: genres Action, Drama, Krimi; function 3 "Kamera"; box
// "Erste Box" with one DVD of the films Alien (Action, Drama), Brazil
// (Drama, Krimi), Cobra and Dune; box "Zweite Box" with the film Eiger.
// Meier plays in Alien, Brazil, Cobra and Eiger (alias "Ripley" in Alien),
// Schulz only in Alien; Krause is the camera of Alien.
class CatalogueEditorTest : public uitest::FensterTest {
 protected:
  // The tables are filled before starte(), so that the window builds its tree and catalogues from
  // a full database. The options are set after it, because the start reads them from the registry
  // and would replace earlier values.
  void SetUp() override {
    FensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    datenbank.erzeugen();  // the tables and the fixed functions 1 and 2
    action = neu(genre, "Action");
    drama = neu(genre, "Drama");
    krimi = neu(genre, "Krimi");
    kamera = neu(funktion, "Kamera");
    meier = neuPerson("Meier", "Hans", 1);
    schulz = neuPerson("Schulz", "Eva", 1);
    krause = neuPerson("Krause", "Tom", 1);
    int32_t box1 = neuBox("Erste Box");
    int32_t dvd1 = neuDvd(box1, "Scheibe 1");
    alien = neuFilm(dvd1, "Alien", 1);
    brazil = neuFilm(dvd1, "Brazil", 2);
    cobra = neuFilm(dvd1, "Cobra", 3);
    dune = neuFilm(dvd1, "Dune", 4);
    int32_t box2 = neuBox("Zweite Box");
    eiger = neuFilm(neuDvd(box2, "Scheibe 2"), "Eiger", 1);
    neuGenre(alien, action);
    neuGenre(alien, drama);
    neuGenre(brazil, drama);
    neuGenre(brazil, krimi);
    // The id of the link between Alien and Meier is kept because the alias below hangs on this one
    // role and not on the person.
    int32_t rolle = neuFilmPerson(alien, meier, 1);
    neuFilmPerson(alien, schulz, 1);
    neuFilmPerson(alien, krause, kamera);
    for (int32_t f : {brazil, cobra, eiger}) neuFilmPerson(f, meier, 1);
    Datensatz1 a;
    setze(a.cpText, "Ripley");
    Datensatz2 fa;
    // The link record is a general one: its field DVD_Id holds the id of the film-person link
    // here. The alias has to be inserted first, as its id goes into Objekt1_Id.
    fa.DVD_Id = rolle;
    fa.Objekt1_Id = alias.insert(a);
    fa.Pos = 1;
    filmAlias.insert(fa);
    frame = uitest::starte();
    ASSERT_TRUE(frame);
    // the tests set the options they depend on
    frame->getOptionen()->flag[OPT_LEER_EINGABE_OK] = 0;
    frame->getOptionen()->flag[OPT_VOLLER_NAME] = 0;
    frame->getOptionen()->flag[OPT_DOPPELTE_FILME] = 0;
  }

  int32_t neu(Tabelle1& t, const std::string& name) {
    Datensatz1 s;
    setze(s.cpText, name);
    return t.insert(s);
  }
  int32_t neuPerson(const std::string& name, const std::string& vorname, uint16_t instanz) {
    Datensatz8 p;
    setze(p.cpName, name);
    setze(p.cpVorname, vorname);
    p.Instanz = instanz;
    return person.insert(p);
  }
  int32_t neuBox(const std::string& titel) {
    Datensatz12 b;
    setze(b.cpText, titel);
    return box.insert(b);
  }
  // A DVD takes two rows, the record and its link to the box. The position is fixed at 1, since
  // the fixture puts one DVD into each box.
  int32_t neuDvd(int32_t b, const std::string& titel) {
    Datensatz9 d;
    setze(d.cpText, titel);
    int32_t id = dvd.insert(d);
    Datensatz7 l;
    l.Box_Id = b;
    l.DVD_Id = id;
    l.Pos = 1;
    dvdBox.insert(l);
    return id;
  }
  // A film takes three rows: an empty film record, the link to its DVD with the position, and the
  // main title. The name stands in the title table alone, so without the third row the film would
  // have no name.
  int32_t neuFilm(int32_t d, const std::string& titel, uint16_t pos) {
    int32_t id = film.insert(Datensatz5());
    Datensatz2 l;
    l.DVD_Id = d;
    l.Objekt1_Id = id;
    l.Pos = pos;
    dvdFilm.insert(l);
    Datensatz4 t;
    t.Fremd_Id = id;
    t.Typ = TITEL_HAUPT;
    t.Pos = 1;
    setze(t.cpTitel, titel);
    // The parameter titel hides the table of the same name, hence this->.
    this->titel.insert(t);
    return id;
  }
  void neuGenre(int32_t f, int32_t g) {
    Datensatz10 l;
    l.Film_Id = f;
    l.Objekt1_Id = g;
    l.Pos = 1;
    filmGenre.insert(l);
  }
  // Returns the id of the link between film and person, to which an alias can be attached.
  int32_t neuFilmPerson(int32_t f, int32_t p, int32_t fkt) {
    // the film's function folder
    Datensatz10 bsp;
    bsp.Film_Id = f;
    bsp.Objekt1_Id = fkt;
    // Looks for an existing folder by example, with film and function filled in. Meier and Schulz
    // both act in Alien, so the second call finds the folder of the first and adds none.
    ListenElement* da = filmFkt.select(bsp);
    if (!da) {
      bsp.Pos = 1;
      filmFkt.insert(bsp);
    }
    Tabelle::delListe(da);
    Datensatz3 l;
    l.Film_Id = f;
    l.Person_Id = p;
    l.Funktion = fkt;
    l.Pos = 1;
    return filmPerson.insert(l);
  }

  CLeftView* baum() { return frame->getLeftView(); }
  std::vector<wxTreeItemId> kinder(const wxTreeItemId& e) {
    std::vector<wxTreeItemId> k;
    wxTreeItemIdValue c;
    for (wxTreeItemId i = baum()->GetFirstChild(e, c); i.IsOk(); i = baum()->GetNextChild(e, c))
      k.push_back(i);
    return k;
  }
  std::string text(const wxTreeItemId& i) { return baum()->getText(CLeftView::zuItem(i)); }
  // Returns the first child with this text, or an invalid item if there is none.
  wxTreeItemId kind(const wxTreeItemId& e, const std::string& t) {
    for (const wxTreeItemId& i : kinder(e))
      if (text(i) == t) return i;
    return wxTreeItemId();
  }
  // Opens the path of item texts from the root, loading each level.
  wxTreeItemId oeffne(const std::vector<std::string>& pfad) {
    wxTreeItemId i = baum()->GetRootItem();
    for (const std::string& t : pfad) {
      i = kind(i, t);
      // The first text that is not found ends the walk with an invalid item, which is why the
      // callers check IsOk().
      if (!i.IsOk()) return i;
      // The children are loaded before the item is expanded, and the next round searches among
      // them.
      frame->baumAufklappen(i);
      baum()->Expand(i);
    }
    return i;
  }
  std::vector<std::string> texte(const wxTreeItemId& e) {
    std::vector<std::string> t;
    for (const wxTreeItemId& i : kinder(e)) t.push_back(text(i));
    return t;
  }
  // Reads one field of a film's link rows from the table. The pointer to member picks the field,
  // so Objekt1_Id gives the linked ids in the order in which the table returns them.
  template <class T>
  std::vector<int32_t> spalteVon(T& t, int32_t Datensatz10::*feld, int32_t film) {
    Datensatz10 bsp;
    bsp.Film_Id = film;
    ListenElement* l = t.select(bsp);
    std::vector<int32_t> w;
    for (ListenElement* p = l; p; p = p->pNext)
      w.push_back(static_cast<Datensatz10*>(p->pObjekt)->*feld);
    Tabelle::delListe(l);
    return w;
  }
  // Reads from the table and not from the cache, so it shows what was really stored.
  std::vector<std::string> namenIn(Tabelle1& t) {
    ListenElement* l = t.selectAll();
    std::vector<std::string> n;
    for (ListenElement* p = l; p; p = p->pNext)
      n.push_back(static_cast<Datensatz1*>(p->pObjekt)->cpText);
    Tabelle::delListe(l);
    return n;
  }

  TabelleGenre genre;
  TabelleFunktion funktion;
  TabellePerson person;
  TabelleBox box;
  TabelleDVD dvd;
  TabelleDVD_Box dvdBox;
  TabelleFilm film;
  TabelleDVD_Film dvdFilm;
  TabelleTitel titel;
  TabelleFilm_Genre filmGenre;
  TabelleFilm_Person filmPerson;
  TabelleFilm_Fkt filmFkt;
  TabelleAlias alias;
  TabelleFilm_Alias filmAlias;
  TabelleVerpackung verpackung;
  int32_t action = 0, drama = 0, krimi = 0, kamera = 0, meier = 0, schulz = 0, krause = 0;
  int32_t alien = 0, brazil = 0, cobra = 0, dune = 0, eiger = 0;
};

}  // namespace

// --- the catalogue list editor ----------------------------------------------------------

TEST_F(CatalogueEditorTest, GenreRenamedAddedAndRemovedReachTablesFilmsCacheAndTree) {
  // Both genre folders are opened before the command. Their items are then already loaded, and the
  // editor's result has to be carried into them rather than read afresh on opening.
  wxTreeItemId alienGenre = oeffne({"Erste Box", "Scheibe 1", "Alien", "Genre"});
  wxTreeItemId brazilGenre = oeffne({"Erste Box", "Scheibe 1", "Brazil", "Genre"});
  ASSERT_TRUE(alienGenre.IsOk());
  ASSERT_TRUE(brazilGenre.IsOk());
  EXPECT_EQ(texte(alienGenre), (std::vector<std::string>{"Action", "Drama"}));
  EXPECT_EQ(texte(brazilGenre), (std::vector<std::string>{"Drama", "Krimi"}));
  plat::DialogScript::expect<CDlgObjekte>([&](CDlgObjekte& d) {
    EXPECT_EQ(d.caption(), "Genre (3)");
    EXPECT_EQ(d.GetDlgItemText(CDlgObjekte::ID_LABEL), "Neue Genre");
    CBerichtsListe* l = d.getListCtrl();
    EXPECT_EQ(spalte(l), (std::vector<std::string>{"Action", "Drama", "Krimi"}));
    // rename Drama
    l->setSelectionMark(l->findeExakt("Drama"));
    d.OnBearbeiten();
    EXPECT_TRUE(d.istZeilenEdit());
    // Adding is blocked during a row edit, because both use the same name field.
    EXPECT_FALSE(d.GetDlgItem(CDlgObjekte::ID_HINZU)->IsEnabled());
    d.SetDlgItemText(CDlgObjekte::ID_NAME, "Dramen");
    // OnBtnNewOk() has two roles: during a row edit it applies the edit and leaves the dialog
    // open, otherwise it closes the dialog with OK, as at the end of this script.
    d.OnBtnNewOk();
    EXPECT_FALSE(d.istZeilenEdit());
    // add Western, remove Krimi
    d.SetDlgItemText(CDlgObjekte::ID_NAME, "  Western ");
    d.OnBtnobjplus();
    // Removal acts on the selected rows, so a selection left over from the rename has to be
    // cleared before Krimi is marked.
    l->waehleKeine();
    l->SetItemState(l->findeExakt("Krimi"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    d.OnEntfernen();
    EXPECT_EQ(spalte(l), (std::vector<std::string>{"Action", "Dramen", "Western"}));
    // Three genres, one added and one removed, make three again.
    EXPECT_EQ(d.caption(), "Genre (3)");
    // The window is shown for the length of the screenshot and hidden again before the script goes
    // on.
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "listeneditor.png"));
    d.window()->Hide();
    d.OnBtnNewOk();
  });
  befehl(ID_LISTE_GENRE);
  EXPECT_EQ(namenIn(genre), (std::vector<std::string>{"Action", "Dramen", "Western"}));
  // Renaming keeps the id, so Alien's links are the same as before. Brazil had Drama and Krimi and
  // loses the link to the removed genre.
  EXPECT_EQ(spalteVon(filmGenre, &Datensatz10::Objekt1_Id, alien),
            (std::vector<int32_t>{action, drama}));
  EXPECT_EQ(spalteVon(filmGenre, &Datensatz10::Objekt1_Id, brazil), (std::vector<int32_t>{drama}));
  std::vector<std::string> cache;
  // After saving, the cache must hold the new names with status 0. A status left over would mark
  // the entry as still changed.
  for (ListenElement* p = datenbank.getUrObjektListe(I_GENRE); p; p = p->pNext) {
    cache.push_back(static_cast<Datensatz1*>(p->pObjekt)->cpText);
    EXPECT_EQ(p->nStatus, 0);
  }
  EXPECT_EQ(cache, (std::vector<std::string>{"Action", "Dramen", "Western"}));
  EXPECT_EQ(texte(alienGenre), (std::vector<std::string>{"Action", "Dramen"}));
  EXPECT_EQ(texte(brazilGenre), (std::vector<std::string>{"Dramen"}));
  // a film opened later shows the new name too
  wxTreeItemId spaet = oeffne({"Erste Box", "Scheibe 1", "Alien"});
  EXPECT_TRUE(spaet.IsOk());
}

TEST_F(CatalogueEditorTest, CancelledListEditChangesNothing) {
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    // Takes out all rows before cancelling, so that any effect on table or cache would be plain to
    // see.
    d.getListCtrl()->waehleAlle();
    d.OnEntfernen();
    EXPECT_EQ(d.caption(), "Genre");  // no rows: the name alone
    d.OnCancel();
  });
  befehl(ID_LISTE_GENRE);
  EXPECT_EQ(namenIn(genre), (std::vector<std::string>{"Action", "Drama", "Krimi"}));
  // The dialog got its names from this cache, so the discarded removal must have left no status in
  // it.
  for (ListenElement* p = datenbank.getUrObjektListe(I_GENRE); p; p = p->pNext)
    EXPECT_EQ(p->nStatus, 0);
}

TEST_F(CatalogueEditorTest, ListEditorRulesForNamesRowEditsAndStates) {
  ListenElement* l = liste1({{1, "Action"}, {2, "Drama"}, {3, "Krimi"}});
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    CBerichtsListe* l = d.getListCtrl();
    const int name = CDlgObjekte::ID_NAME;
    // a name present without regard to case stays in the field
    d.SetDlgItemText(name, "drama");
    d.OnBtnobjplus();
    EXPECT_EQ(l->GetItemCount(), 3);
    EXPECT_EQ(d.GetDlgItemText(name), "drama");
    d.SetDlgItemText(name, "   ");
    d.OnBtnobjplus();  // blanks only: empty, nothing happens without the Return option
    EXPECT_FALSE(d.ended());
    d.SetDlgItemText(name, "  Komödie ");
    d.OnBtnobjplus();
    // The new row is sorted in, Komödie before Krimi, with the blanks around it cut off. A name
    // that is taken empties the field, whereas the refused "drama" stayed in it.
    EXPECT_EQ(spalte(l), (std::vector<std::string>{"Action", "Drama", "Komödie", "Krimi"}));
    EXPECT_EQ(d.GetDlgItemText(name), "");
    // a change of letter case alone is not taken
    l->setSelectionMark(1);
    d.OnBearbeiten();
    EXPECT_EQ(d.GetDlgItemText(name), "Drama");
    d.SetDlgItemText(name, "DRAMA");
    d.OnBtnNewOk();
    EXPECT_EQ(l->getText(1, 0), "Drama");
    EXPECT_EQ(d.GetDlgItemText(name), "DRAMA");
    // Escape in row edit ends the edit only
    l->setSelectionMark(3);
    d.OnBearbeiten();
    d.OnCancel();
    EXPECT_FALSE(d.ended());
    EXPECT_FALSE(d.istZeilenEdit());
    EXPECT_EQ(d.GetDlgItemText(name), "");
    l->setSelectionMark(3);
    d.OnBearbeiten();
    d.SetDlgItemText(name, std::string(128, 'K'));
    // The first call applies the row edit, the second closes the dialog.
    d.OnBtnNewOk();
    d.OnBtnNewOk();
    EXPECT_TRUE(d.ended());
  });
  CDlgObjekte d;
  d.setDaten(I_GENRE, l, frame);
  EXPECT_EQ(d.DoModal(), plat::IDOK);
  EXPECT_EQ(d.getListe(), l);
  // The list keeps its own order: the new name is at the end although the dialog showed it in
  // third place. Drama still has status 0 because the change to "DRAMA" was refused.
  EXPECT_EQ(
      zustaende(l),
      (std::vector<Zustand>{
          {1, "Action", 0}, {2, "Drama", 0}, {3, std::string(128, 'K'), 1}, {-1, "Komödie", 4}}));
  Tabelle::delListe(l);
}

TEST_F(CatalogueEditorTest, ListEditorCancelAndAnEmptyListGivingANewOne) {
  ListenElement* l = liste1({{1, "Action"}, {2, "Drama"}});
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    d.getListCtrl()->setSelectionMark(0);
    d.OnBearbeiten();
    // The first cancel ends the row edit, the second the dialog. The list must come back with no
    // status changed.
    d.OnCancel();
    d.OnCancel();
  });
  CDlgObjekte d;
  d.setDaten(I_GENRE, l, frame);
  EXPECT_EQ(d.DoModal(), plat::IDCANCEL);
  EXPECT_EQ(zustaende(l), (std::vector<Zustand>{{1, "Action", 0}, {2, "Drama", 0}}));
  // the close box in row edit closes the dialog
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    d.getListCtrl()->setSelectionMark(0);
    d.OnBearbeiten();
    // A close event sent by hand stands for the close box. Unlike OnCancel(), it does not stop at
    // ending the row edit.
    wxCloseEvent zu(wxEVT_CLOSE_WINDOW, d.GetId());
    zu.SetEventObject(&d);
    d.ProcessWindowEvent(zu);
    EXPECT_TRUE(d.ended());
  });
  CDlgObjekte z;
  z.setDaten(I_GENRE, l, frame);
  EXPECT_EQ(z.DoModal(), plat::IDCANCEL);
  EXPECT_EQ(zustaende(l), (std::vector<Zustand>{{1, "Action", 0}, {2, "Drama", 0}}));
  Tabelle::delListe(l);

  // With this option set, adding from an empty field counts as OK. The earlier steps needed it
  // off.
  frame->getOptionen()->flag[OPT_LEER_EINGABE_OK] = 1;
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    EXPECT_EQ(d.caption(), "Bildformate");
    for (const char* n : {"16:9", "4:3"}) {
      d.SetDlgItemText(CDlgObjekte::ID_NAME, n);
      d.OnBtnobjplus();
    }
    d.OnBtnobjplus();  // Return on the empty field closes
    EXPECT_TRUE(d.ended());
  });
  CDlgObjekte neu;
  // With no list given, the editor builds one of its own. getListe() then hands out the new head,
  // and the caller has to free it.
  neu.setDaten(I_BILDFORMAT, nullptr, frame);
  EXPECT_EQ(neu.DoModal(), plat::IDOK);
  EXPECT_EQ(zustaende(neu.getListe()), (std::vector<Zustand>{{-1, "16:9", 4}, {-1, "4:3", 4}}));
  Tabelle::delListe(neu.getListe());
}

// The fixed functions "Darsteller" and "Regie" are kept by the database
// whatever the list says, so the editor neither removes nor renames them.
TEST_F(CatalogueEditorTest, FixedFunctionsCannotBeRemovedOrRenamed) {
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    CBerichtsListe* l = d.getListCtrl();
    EXPECT_EQ(spalte(l), (std::vector<std::string>{"Darsteller", "Kamera", "Regie"}));
    l->setSelectionMark(l->findeExakt("Regie"));
    d.OnBearbeiten();
    d.SetDlgItemText(CDlgObjekte::ID_NAME, "Direktor");
    // the refusal is said
    plat::MessageScript::answer(plat::IDOK);
    d.OnBtnNewOk();
    EXPECT_EQ(plat::MessageScript::shown().back().text,
              "Die Funktion \"Regie\" ist fest vorgegeben und kann nicht umbenannt werden.");
    EXPECT_EQ(plat::MessageScript::shown().back().caption, "Hinweis");
    // The row is found by its id 2, since its place depends on the sorting.
    EXPECT_EQ(l->getText(l->findeKey(2), 0), "Regie");
    // The refused rename ends the row edit, unlike the duplicate in the person editor, which keeps
    // its edit open for correction.
    EXPECT_FALSE(d.istZeilenEdit());
    // All three rows are selected. Kamera is removed while the two fixed functions stay, so the
    // refusal covers a part of the selection and not the whole removal.
    l->waehleAlle();
    plat::MessageScript::answer(plat::IDOK);
    d.OnEntfernen();
    EXPECT_EQ(plat::MessageScript::shown().back().text,
              "Die Funktionen \"Darsteller\" und \"Regie\" sind fest vorgegeben und können "
              "nicht entfernt werden.");
    EXPECT_EQ(spalte(l), (std::vector<std::string>{"Darsteller", "Regie"}));
    d.OnBtnNewOk();
  });
  // The film is opened before the command, so that its function folders are loaded and have to be
  // updated in place.
  wxTreeItemId ordner = oeffne({"Erste Box", "Scheibe 1", "Alien"});
  ASSERT_TRUE(ordner.IsOk());
  befehl(ID_LISTE_FUNKTION);
  EXPECT_EQ(namenIn(funktion), (std::vector<std::string>{"Darsteller", "Regie"}));
  // the camera's folder is gone from the loaded film, the actors' stays
  std::vector<std::string> t = texte(ordner);
  EXPECT_NE(std::find(t.begin(), t.end(), "Darsteller"), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), "Kamera"), t.end());
  Datensatz3 bsp;
  bsp.Person_Id = krause;
  // Krause was linked to Alien as camera alone. With the function gone, a search for his links
  // must find nothing.
  ListenElement* rest = filmPerson.select(bsp);
  EXPECT_EQ(rest, nullptr);
  Tabelle::delListe(rest);
}

TEST_F(CatalogueEditorTest, TwoPackagingTypesAddedHandTheSecondIdBack) {
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    EXPECT_EQ(d.caption(), "Verpackungsarten");
    for (const char* n : {"Amaray", "Steelbook"}) {
      d.SetDlgItemText(CDlgObjekte::ID_NAME, n);
      d.OnBtnobjplus();
    }
    d.OnBtnNewOk();
  });
  // 77 is a marker. It has to be replaced when something is added and must survive when nothing
  // is.
  int32_t id = 77;
  frame->OnObjektListe(I_VERPACKUNG, &id, 0);
  EXPECT_EQ(namenIn(verpackung), (std::vector<std::string>{"Amaray", "Steelbook"}));
  ListenElement* r = verpackung.selectAll();
  ASSERT_TRUE(r && r->pNext);
  // One variable takes the result of two additions, and the id of the last one wins. The table
  // returns the types in the order of entry, so that is the second element.
  EXPECT_EQ(id, r->pNext->pObjekt->id);
  Tabelle::delListe(r);
  // nothing added: the value stays
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) { d.OnBtnNewOk(); });
  id = 77;
  frame->OnObjektListe(I_VERPACKUNG, &id, 0);
  EXPECT_EQ(id, 77);
}

// --- the person list editor ---------------------------------------------------------------

TEST_F(CatalogueEditorTest, PersonsWithInstancesAndARemovedPersonThatFilmsReference) {
  // The actors' folder is loaded beforehand, so that the removal of Schulz has to reach items
  // already in the tree.
  wxTreeItemId darsteller = oeffne({"Erste Box", "Scheibe 1", "Alien", "Darsteller"});
  ASSERT_TRUE(darsteller.IsOk());
  EXPECT_EQ(texte(darsteller), (std::vector<std::string>{"Hans Meier", "Eva Schulz"}));
  // Two messages will come: one for the duplicate Hans Meier and one for the instance that is too
  // large.
  plat::MessageScript::answer(plat::IDOK);
  plat::MessageScript::answer(plat::IDOK);
  plat::DialogScript::expect<CDlgPersonen>([&](CDlgPersonen& d) {
    EXPECT_EQ(d.caption(), "Personen (3)");
    // The command opens the list without a film, so there is no function to choose.
    EXPECT_FALSE(d.GetDlgItem(CDlgPersonen::ID_FUNKTION)->IsEnabled());
    CBerichtsListe* l = d.getListCtrl();
    EXPECT_EQ(spalte(l), (std::vector<std::string>{"Krause", "Meier", "Schulz"}));
    auto hinzu = [&](const char* name, const char* vorname, const char* instanz) {
      d.SetDlgItemText(CDlgPersonen::ID_NACHNAME, name);
      d.SetDlgItemText(CDlgPersonen::ID_VORNAME, vorname);
      d.SetDlgItemText(CDlgPersonen::ID_INSTANZ, instanz);
      d.OnBtnobjplus();
    };
    hinzu("meier", "HANS", "01");  // the same person: the instance is a number
    hinzu("Meier", "Hans", "2");
    hinzu("Adam", "", "0");           // instance 0 becomes 1; only a last name is enough
    // The instance is a 16-bit number without sign, at most 65535. 70000 would wrap to 4464 if it
    // were simply cut down.
    hinzu("Zander", "Ida", "70000");  // too big for the record
    EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NACHNAME), "Zander");  // stays for correction
    EXPECT_EQ(spalte(l), (std::vector<std::string>{"Adam", "Krause", "Meier", "Meier", "Schulz"}));
    EXPECT_EQ(spalte(l, 2), (std::vector<std::string>{"1", "1", "1", "2", "1"}));
    EXPECT_EQ(l->getText(0, 1), "");  // an empty first name keeps the columns in place
    // rename Krause, remove Schulz
    l->setSelectionMark(1);
    d.OnBearbeiten();
    EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NAME), "Tom Krause");
    d.SetDlgItemText(CDlgPersonen::ID_VORNAME, "Thomas");
    d.OnBtnNewOk();
    l->waehleKeine();
    // Row 4 is Schulz, behind two rows named Meier.
    l->SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    d.OnEntfernen();
    // Three persons, Adam and the second Hans Meier added, Schulz removed: 3 + 2 - 1 = 4. The two
    // refused entries do not count.
    EXPECT_EQ(d.caption(), "Personen (4)");
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "personeneditor.png"));
    d.window()->Hide();
    d.OnBtnNewOk();
  });
  befehl(ID_LISTE_PERSONEN);
  ASSERT_EQ(plat::MessageScript::shown().size(), 2u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text, "Diese Person existiert bereits");
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Warnung");
  EXPECT_EQ(plat::MessageScript::shown()[0].style, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_EQ(plat::MessageScript::shown()[1].caption, "Warnung");

  std::vector<std::string> tabelle;
  ListenElement* alle = person.selectAll();
  for (ListenElement* p = alle; p; p = p->pNext) {
    auto* s = static_cast<Datensatz8*>(p->pObjekt);
    tabelle.push_back(std::string(s->cpName) + "," + s->cpVorname + "," +
                      std::to_string(s->Instanz));
  }
  Tabelle::delListe(alle);
  // Sorting makes the comparison independent of the order in which the table returns its rows.
  std::sort(tabelle.begin(), tabelle.end());
  EXPECT_EQ(tabelle, (std::vector<std::string>{"Adam,,1", "Krause,Thomas,1", "Meier,Hans,1",
                                               "Meier,Hans,2"}));
  Datensatz3 bsp;
  bsp.Person_Id = schulz;
  ListenElement* links = filmPerson.select(bsp);
  EXPECT_EQ(links, nullptr);  // the removed person's film links are gone
  Tabelle::delListe(links);
  EXPECT_EQ(texte(darsteller), (std::vector<std::string>{"Hans Meier"}));
  wxTreeItemId kameraOrdner = oeffne({"Erste Box", "Scheibe 1", "Alien", "Kamera"});
  ASSERT_TRUE(kameraOrdner.IsOk());
  // The folder was not opened before the command, so its leaf is built from the stored data and
  // carries the new first name.
  EXPECT_EQ(texte(kameraOrdner), (std::vector<std::string>{"Thomas Krause"}));
  int n = 0;
  for (ListenElement* p = datenbank.getUrPersonListe(); p; p = p->pNext) ++n;
  EXPECT_EQ(n, 4);
}

TEST_F(CatalogueEditorTest, PersonEditorNameModesAndTheFullNameSplit) {
  frame->getOptionen()->flag[OPT_VOLLER_NAME] = 0;
  plat::DialogScript::expect<CDlgPersonen>([&](CDlgPersonen& d) {
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgPersonen::ID_GETRENNT));
    EXPECT_FALSE(d.GetDlgItem(CDlgPersonen::ID_NAME)->IsEnabled());
    d.SetDlgItemText(CDlgPersonen::ID_VORNAME, "Hans");
    d.baueVollName();
    // The full name is the first name, a blank and the last name. With no last name the blank
    // stays at the end.
    EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NAME), "Hans ");
    d.CheckDlgButton(CDlgPersonen::ID_KOMPLETT, true);
    // The handler is called by hand after the button is set, and it is what swaps the enabled
    // fields: the full name opens, first and last name close.
    d.OnKomplett();
    EXPECT_TRUE(d.GetDlgItem(CDlgPersonen::ID_NAME)->IsEnabled());
    EXPECT_FALSE(d.GetDlgItem(CDlgPersonen::ID_NACHNAME)->IsEnabled());
    // The count says how many leading words form the first name; the rest is the last name. For
    // "Hans Peter Meier", 2 gives "Hans Peter" and "Meier". A count above the three words leaves
    // the last name empty, and 0 leaves the first name empty.
    const struct {
      const char* anzahl;
      const char* vor;
      const char* nach;
    } faelle[] = {{"2", "Hans Peter", "Meier"},
                  {"5", "Hans Peter Meier", ""},
                  {"0", "", "Hans Peter Meier"},
                  {"1", "Hans", "Peter Meier"}};
    for (const auto& f : faelle) {
      d.SetDlgItemText(CDlgPersonen::ID_NAME, "  Hans   Peter  Meier ");
      d.SetDlgItemText(CDlgPersonen::ID_ANZAHL, f.anzahl);
      d.teileVollName();
      // Splitting also tidies the full name: blanks at both ends go, and several between two words
      // become one.
      EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NAME), "Hans Peter Meier");
      EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_VORNAME), f.vor) << f.anzahl;
      EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NACHNAME), f.nach) << f.anzahl;
    }
    // the add splits first; the fields are reset after it
    d.SetDlgItemText(CDlgPersonen::ID_NAME, "Ida  von Zander");
    d.SetDlgItemText(CDlgPersonen::ID_ANZAHL, "1");
    d.OnBtnobjplus();
    CBerichtsListe* l = d.getListCtrl();
    // With a count of 1 just "Ida" becomes the first name, so the row is listed under "von
    // Zander".
    int z = l->findeExakt("von Zander");
    ASSERT_GE(z, 0);
    EXPECT_EQ(l->getText(z, 1), "Ida");
    EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NAME), "");
    EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_INSTANZ), "1");
    // a row edit that would duplicate another row is refused
    plat::MessageScript::answer(plat::IDOK);
    l->setSelectionMark(l->findeExakt("Krause"));
    d.OnBearbeiten();
    d.SetDlgItemText(CDlgPersonen::ID_NACHNAME, "SCHULZ");
    d.SetDlgItemText(CDlgPersonen::ID_VORNAME, "eva");
    d.OnBtnNewOk();
    // Schulz, Eva exists in another row, and the comparison ignores letter case. The edit stays
    // open with its input, so the next lines can correct it without starting again.
    EXPECT_TRUE(d.istZeilenEdit());
    EXPECT_EQ(l->findeExakt("Krause") >= 0, true);
    // a case change of the row itself is taken; cancelling an edit empties "Instanz"
    d.SetDlgItemText(CDlgPersonen::ID_NACHNAME, "KRAUSE");
    d.SetDlgItemText(CDlgPersonen::ID_VORNAME, "Tom");
    d.OnBtnNewOk();
    EXPECT_FALSE(d.istZeilenEdit());
    l->setSelectionMark(0);
    d.OnBearbeiten();
    d.OnCancel();
    EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_INSTANZ), "");
    EXPECT_FALSE(d.ended());
    d.OnBtnNewOk();
  });
  CDlgPersonen d;
  // The false stands for the list without a film, so no film persons are collected and
  // getFilmPersonen() stays null. The function passed in comes back unchanged.
  d.setDaten(datenbank.getUrPersonListe(), false, 1);
  d.setFrame(frame);
  EXPECT_EQ(d.DoModal(), plat::IDOK);
  EXPECT_EQ(d.getFunktion(), 1);
  EXPECT_EQ(d.getFilmPersonen(), nullptr);
  // the mode went to the registry at once
  uint32_t wort = 0;
  EXPECT_TRUE(plat::Registry::readDword("Options", wort));
  Optionen o;
  unpackOptionenWort(o, wort);
  EXPECT_EQ(o.flag[OPT_VOLLER_NAME], 1);
  std::vector<int> states;
  for (ListenElement* p = datenbank.firstListenElement(d.getListe()); p; p = p->pNext) {
    auto* s = static_cast<Datensatz8*>(p->pObjekt);
    // Krause differs from his old entry in letter case alone and still has status 1. The entry
    // with id -1 is the new von Zander.
    if (s->id == krause) {
      EXPECT_EQ(p->nStatus, 1);
      EXPECT_STREQ(s->cpName, "KRAUSE");
    } else if (s->id == -1) {
      EXPECT_EQ(p->nStatus, 4);
    } else {
      EXPECT_EQ(p->nStatus, 0);
    }
  }
  // The dialog was opened directly on the database's own person list, and nothing has stored its
  // changes. Clearing the statuses and resetting the list keeps them from staying behind in shared
  // data.
  for (ListenElement* p = datenbank.firstListenElement(d.getListe()); p; p = p->pNext)
    p->nStatus = 0;
  datenbank.resetUrObjektListe(I_PERSON);
}

TEST_F(CatalogueEditorTest, FilmModeCollectsKnownAndNewPersonsWithTheFunction) {
  // The answers are used in this order, one for each known person added below: Meier, Schulz,
  // Krause.
  plat::MessageScript::answer(plat::IDYES);
  plat::MessageScript::answer(plat::IDYES);
  plat::MessageScript::answer(plat::IDNO);
  plat::DialogScript::expect<CDlgPersonen>([&](CDlgPersonen& d) {
    auto* box = dynamic_cast<wxChoice*>(d.GetDlgItem(CDlgPersonen::ID_FUNKTION));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_EQ(plat::fromUi(box->GetStringSelection()), "Kamera");  // the preset
    auto hinzu = [&](const char* name, const char* vorname) {
      d.SetDlgItemText(CDlgPersonen::ID_NACHNAME, name);
      d.SetDlgItemText(CDlgPersonen::ID_VORNAME, vorname);
      d.OnBtnobjplus();
      // The fields are emptied after every entry, whether the person was new, taken or declined.
      EXPECT_EQ(d.GetDlgItemText(CDlgPersonen::ID_NACHNAME), "");
    };
    hinzu("Meier", "Hans");  // Yes
    hinzu("Schulz", "Eva");  // Yes
    hinzu("Krause", "Tom");  // No
    hinzu("Neu", "Nina");
    hinzu("Weg", "Willi");
    // Three persons from the database plus Neu and Weg. Known persons are offered for the film and
    // get no second row.
    EXPECT_EQ(d.getListCtrl()->GetItemCount(), 5);
    // persons added for the film whose rows are removed again do not go to the film
    CBerichtsListe* l = d.getListCtrl();
    l->waehleKeine();
    l->SetItemState(l->findeExakt("Weg"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    l->SetItemState(l->findeExakt("Schulz"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    d.OnEntfernen();
    d.OnBtnNewOk();
  });
  CDlgPersonen d;
  // The true turns on collecting for a film, and the last argument presets the function.
  d.setDaten(datenbank.getUrPersonListe(), true, kamera);
  d.setFrame(frame);
  EXPECT_EQ(d.DoModal(), plat::IDOK);
  ASSERT_EQ(plat::MessageScript::shown().size(), 3u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text, "Person existiert bereits. Zum Film hinzufügen?");
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Hinweis");
  std::vector<std::string> film;
  for (ListenElement* p = d.getFilmPersonen(); p; p = p->pNext) {
    auto* s = static_cast<Datensatz8*>(p->pObjekt);
    film.push_back(std::to_string(s->id) + " " + s->cpName + " " + std::to_string(p->lWert));
  }
  // Meier was confirmed and Neu is new, so both go to the film. Krause was declined, and Schulz
  // and Weg dropped out with their rows. The new person has id -1, and lWert carries the function.
  EXPECT_EQ(film,
            (std::vector<std::string>{std::to_string(meier) + " Meier " + std::to_string(kamera),
                                      "-1 Neu " + std::to_string(kamera)}));
  EXPECT_EQ(d.getFunktion(), kamera);
  // The film persons form a list of their own, to be freed here. The person list belongs to the
  // database and is just reset.
  datenbank.FreeUrListe(d.getFilmPersonen());
  for (ListenElement* p = datenbank.firstListenElement(d.getListe()); p; p = p->pNext)
    p->nStatus = 0;
  datenbank.resetUrObjektListe(I_PERSON);
}

// --- alias dialog and function choice ---------------------------------------------------

TEST_F(CatalogueEditorTest, AliasDialogStatesAndNegativeIds) {
  // The list already holds unsaved aliases with the ids -1 and -2. New ones must go on below the
  // smallest id, or two entries would share one.
  ListenElement* l = liste1({{7, "Ripley"}, {-1, "Neu1"}, {-2, "Neu2"}, {9, "Bleibt"}});
  plat::DialogScript::expect<CDlgAlias>([](CDlgAlias& d) {
    EXPECT_EQ(d.caption(), "Alias für Hans Meier");
    CBerichtsListe* l = d.getListCtrl();
    d.SetDlgItemText(CDlgAlias::ID_ALIAS, "   ");
    d.OnHinzu();
    EXPECT_EQ(l->GetItemCount(), 4);
    l->setSelectionMark(0);
    d.OnEntfernen();  // takes Ripley out into the field
    EXPECT_EQ(d.GetDlgItemText(CDlgAlias::ID_ALIAS), "Ripley");
    d.OnHinzu();  // and back as a new alias
    d.SetDlgItemText(CDlgAlias::ID_ALIAS, std::string(128, 'a'));
    d.OnHinzu();
    d.OnOK();
  });
  CDlgAlias d;
  d.setDaten(frame, l, "Hans Meier");
  EXPECT_EQ(d.DoModal(), plat::IDOK);
  // Ripley appears twice: the stored entry is marked as removed, and the name put back is a new
  // alias with id -3. Taking a name out and entering it again therefore does not restore the old
  // id.
  EXPECT_EQ(zustaende(d.getListe()), (std::vector<Zustand>{{7, "Ripley", 2},
                                                           {-1, "Neu1", 0},
                                                           {-2, "Neu2", 0},
                                                           {9, "Bleibt", 0},
                                                           {-3, "Ripley", 4},
                                                           {-4, std::string(128, 'a'), 4}}));
  std::vector<int> pos;
  for (ListenElement* p = l; p; p = p->pNext) pos.push_back(p->Pos);
  // The four entries passed in keep position 0, the removed one included, and the two added
  // aliases are numbered 1 and 2.
  EXPECT_EQ(pos, (std::vector<int>{0, 0, 0, 0, 1, 2}));
  Tabelle::delListe(l);

  // cancel after a take-out leaves the list as it was; an empty list gets a new head
  ListenElement* zwei = liste1({{5, "Bishop"}});
  plat::DialogScript::expect<CDlgAlias>([](CDlgAlias& d) {
    d.getListCtrl()->setSelectionMark(0);
    d.OnEntfernen();
    // The row has left the dialog, but the list still has status 0, because the statuses are
    // worked out when the dialog ends with OK.
    d.OnCancel();
  });
  CDlgAlias c;
  c.setDaten(frame, zwei, "X");
  EXPECT_EQ(c.DoModal(), plat::IDCANCEL);
  EXPECT_EQ(zustaende(zwei), (std::vector<Zustand>{{5, "Bishop", 0}}));
  Tabelle::delListe(zwei);
  frame->getOptionen()->flag[OPT_LEER_EINGABE_OK] = 1;
  plat::DialogScript::expect<CDlgAlias>([](CDlgAlias& d) {
    d.SetDlgItemText(CDlgAlias::ID_ALIAS, "Kane");
    d.OnHinzu();
    d.OnHinzu();  // Return on the empty field closes with the states built
  });
  CDlgAlias leer;
  // Without a list to start from, the first alias gets id -1 and becomes the head of a new list,
  // which the test frees.
  leer.setDaten(frame, nullptr, "Y");
  EXPECT_EQ(leer.DoModal(), plat::IDOK);
  EXPECT_EQ(zustaende(leer.getListe()), (std::vector<Zustand>{{-1, "Kane", 4}}));
  Tabelle::delListe(leer.getListe());
}

TEST_F(CatalogueEditorTest, FunctionChoicePreselectsTheActorsAndNeedsARow) {
  plat::DialogScript::expect<CDlgFktAuswahl>([](CDlgFktAuswahl& d) {
    CBerichtsListe* l = d.getListCtrl();
    EXPECT_EQ(d.caption(), "Funktionsauswahl");
    EXPECT_EQ(l->getText(l->getSelectionMark(), 0), "Darsteller");
    // The row is picked by the function's id, which is also what getAuswahl() returns.
    l->setSelectionMark(l->findeKey(2));
    d.OnOK();
  });
  CDlgFktAuswahl d;
  d.setDaten(datenbank.getUrFunktionListe(), frame);
  EXPECT_EQ(d.DoModal(), plat::IDOK);
  EXPECT_EQ(d.getAuswahl(), 2);

  // Function 1 is missing from this list, so no row is preselected. OK then has no effect, and the
  // choice stays at -1 after the cancel.
  ListenElement* ohne = liste1({{3, "Kamera"}, {4, "Schnitt"}});
  plat::DialogScript::expect<CDlgFktAuswahl>([](CDlgFktAuswahl& d) {
    EXPECT_EQ(d.getListCtrl()->getSelectionMark(), -1);
    d.OnOK();
    EXPECT_FALSE(d.ended());
    d.OnCancel();
  });
  CDlgFktAuswahl c;
  c.setDaten(ohne, frame);
  EXPECT_EQ(c.DoModal(), plat::IDCANCEL);
  EXPECT_EQ(c.getAuswahl(), -1);
  Tabelle::delListe(ohne);
}

// --- the person structure ----------------------------------------------------------------

namespace {
// Does for the dialog's plain tree control what texte() in the fixture does for the main window's
// tree.
std::vector<std::string> baumTexte(wxTreeCtrl* t, const wxTreeItemId& e) {
  std::vector<std::string> r;
  wxTreeItemIdValue c;
  for (wxTreeItemId i = t->GetFirstChild(e, c); i.IsOk(); i = t->GetNextChild(e, c))
    r.push_back(plat::fromUi(t->GetItemText(i)));
  return r;
}
wxTreeItemId baumKind(wxTreeCtrl* t, const wxTreeItemId& e, const std::string& text) {
  wxTreeItemIdValue c;
  for (wxTreeItemId i = t->GetFirstChild(e, c); i.IsOk(); i = t->GetNextChild(e, c))
    if (plat::fromUi(t->GetItemText(i)) == text) return i;
  return wxTreeItemId();
}
}  // namespace

TEST_F(CatalogueEditorTest, PersonStructureOfAFilmGrowsAndReopensOnANewRoot) {
  wxTreeItemId alienItem = oeffne({"Erste Box", "Scheibe 1", "Alien"});
  ASSERT_TRUE(alienItem.IsOk());
  // The command works on the selected item, so the selection has to be made and its events
  // processed first.
  baum()->SelectItem(alienItem);
  uitest::warte();
  // Meier has exactly three other films, so a limit of 3 still lets his item open. The next test
  // sets 2, and it stays closed.
  frame->getOptionen()->lMaxFilmeAufklappen = 3;
  // The two kinds of dialog come in this order: on a film, the function is asked for before the
  // structure opens. OK takes the preselected actors.
  plat::DialogScript::expect<CDlgFktAuswahl>([](CDlgFktAuswahl& d) { d.OnOK(); });
  plat::DialogScript::expect<CDlgPersonenStruktur>([&](CDlgPersonenStruktur& d) {
    wxTreeCtrl* t = d.getBaum();
    wxTreeItemId wurzel = t->GetRootItem();
    EXPECT_EQ(plat::fromUi(t->GetItemText(wurzel)), "Alien");
    EXPECT_EQ(baumTexte(t, wurzel), (std::vector<std::string>{"Meier, Hans", "Schulz, Eva"}));
    wxTreeItemId m = baumKind(t, wurzel, "Meier, Hans");
    // Alien is the root and is not repeated among the films of its own actor.
    EXPECT_EQ(baumTexte(t, m), (std::vector<std::string>{"Brazil", "Cobra", "Eiger"}));
    EXPECT_TRUE(t->IsExpanded(m));
    EXPECT_EQ(t->GetItemImage(m), 1);
    EXPECT_EQ(t->GetItemImage(wurzel), 0);
    // a person with aliases in the film shows them, one without shows nothing
    d.OnRechtsklick(m);
    // A right click records the entries of the menu it builds, so the test can read them without a
    // menu on the screen.
    EXPECT_EQ(d.getLetztesMenue(), (std::vector<std::string>{"Ripley"}));
    d.OnRechtsklick(baumKind(t, wurzel, "Schulz, Eva"));
    EXPECT_TRUE(d.getLetztesMenue().empty());
    // a double click opens a film once
    wxTreeItemId brazilItem = baumKind(t, m, "Brazil");
    d.OnDoppelklick(brazilItem);
    EXPECT_EQ(baumTexte(t, brazilItem), (std::vector<std::string>{"Meier, Hans"}));
    d.OnDoppelklick(brazilItem);
    // The second double click must not load the persons again, which would double the single
    // child.
    EXPECT_EQ(baumTexte(t, brazilItem).size(), 1u);
    // The root has depth 0, Meier 1 and Brazil 2.
    EXPECT_EQ(d.tiefe(brazilItem), 2);
    d.window()->Show();
    EXPECT_TRUE(uitest::bildschirmfoto(d.window(), uitest::buildOrdner() + "personenstruktur.png"));
    d.window()->Hide();
    d.OnRechtsklick(baumKind(t, m, "Cobra"));
    EXPECT_EQ(d.getLetztesMenue(),
              (std::vector<std::string>{"Film &selektieren", "&Personen-Struktur"}));
    EXPECT_EQ(d.getFilmId(), cobra);
    // Ends the dialog with a result that makes the command open it again, this time with the film
    // of the last right click as root. That is why a second script for the same dialog follows.
    d.OnStruktur();
    EXPECT_EQ(d.result(), CDlgPersonenStruktur::ERGEBNIS_NEU);
  });
  plat::DialogScript::expect<CDlgPersonenStruktur>([&](CDlgPersonenStruktur& d) {
    wxTreeCtrl* t = d.getBaum();
    EXPECT_EQ(plat::fromUi(t->GetItemText(t->GetRootItem())), "Cobra");
    d.OnCancel();  // Escape ends with OK and the loop
    EXPECT_EQ(d.result(), plat::IDOK);
  });
  befehl(ID_PERSONEN_STRUKTUR);
  // on a person of the film: that person's function folder, without a choice
  wxTreeItemId kameramann =
      kind(oeffne({"Erste Box", "Scheibe 1", "Alien", "Kamera"}), "Tom Krause");
  ASSERT_TRUE(kameramann.IsOk());
  baum()->SelectItem(kameramann);
  uitest::warte();
  plat::DialogScript::expect<CDlgPersonenStruktur>([&](CDlgPersonenStruktur& d) {
    wxTreeCtrl* t = d.getBaum();
    EXPECT_EQ(plat::fromUi(t->GetItemText(t->GetRootItem())), "Alien");
    // Krause's item lies in the camera folder, so the function is known, and the actors of Alien
    // do not appear.
    EXPECT_EQ(baumTexte(t, t->GetRootItem()), (std::vector<std::string>{"Krause, Tom"}));
    d.OnOK();
  });
  befehl(ID_PERSONEN_STRUKTUR);
}

TEST_F(CatalogueEditorTest, PersonStructureExpansionLimitAndDoubleFilms) {
  // another edition of Alien with Meier, and a second link of Meier to Cobra
  neuFilmPerson(neuFilm(1, "Alien", 5), meier, 1);
  neuFilmPerson(cobra, meier, 1);
  frame->getOptionen()->lMaxFilmeAufklappen = 2;
  // With the flag at 0, all five links are listed, the other Alien and the second Cobra included.
  // With 1, both disappear: one has the root's title, the other a title already in the list.
  for (int doppelt : {0, 1}) {
    frame->getOptionen()->flag[OPT_DOPPELTE_FILME] = static_cast<uint8_t>(doppelt);
    plat::DialogScript::expect<CDlgPersonenStruktur>([&](CDlgPersonenStruktur& d) {
      wxTreeCtrl* t = d.getBaum();
      wxTreeItemId m = baumKind(t, t->GetRootItem(), "Meier, Hans");
      if (doppelt) {
        EXPECT_EQ(baumTexte(t, m), (std::vector<std::string>{"Brazil", "Cobra", "Eiger"}));
      } else {
        EXPECT_EQ(baumTexte(t, m),
                  (std::vector<std::string>{"Brazil", "Cobra", "Eiger", "Alien", "Cobra"}));
      }
      // Holds in both rounds, as three and five films are each above the limit of 2.
      EXPECT_FALSE(t->IsExpanded(m));  // more films than the limit
      // (a person without films has nothing to expand: the toolkit keeps it closed)
      EXPECT_TRUE(baumTexte(t, baumKind(t, t->GetRootItem(), "Schulz, Eva")).empty());
      d.OnOK();
    });
    CDlgPersonenStruktur d;
    d.setDaten(frame, alien, 1);
    EXPECT_EQ(d.DoModal(), plat::IDOK);
  }
}

TEST_F(CatalogueEditorTest, SelectingAFilmOfANeverOpenedBoxOpensBoxAndDvd) {
  plat::DialogScript::expect<CDlgPersonenStruktur>([&](CDlgPersonenStruktur& d) {
    wxTreeCtrl* t = d.getBaum();
    wxTreeItemId m = baumKind(t, t->GetRootItem(), "Meier, Hans");
    // The right click notes Eiger as the current film, and the next call uses it. The film is then
    // selected in the main tree while the dialog stays open.
    d.OnRechtsklick(baumKind(t, m, "Eiger"));
    d.OnFilmSelektieren();
    EXPECT_FALSE(d.ended());
    d.OnOK();
  });
  CDlgPersonenStruktur d;
  d.setDaten(frame, alien, 1);
  d.DoModal();
  // The box of Eiger was not opened in this test, so its DVD and film items did not exist yet.
  // Finding the film selected shows that both levels were loaded on the way.
  wxTreeItemId sel = baum()->GetSelection();
  ASSERT_TRUE(sel.IsOk());
  EXPECT_EQ(text(sel), "Eiger");
  EXPECT_EQ(text(baum()->GetItemParent(sel)), "Scheibe 2");
  EXPECT_EQ(frame->getObjektName(ART_FILM, eiger), "Eiger");
  // an object that does not exist selects nothing
  EXPECT_FALSE(frame->selectObjekt(ART_FILM, 999).IsOk());
  // 4 is not accepted as a kind of object, even with the id of an existing film.
  EXPECT_FALSE(frame->selectObjekt(4, eiger).IsOk());
  wxTreeItemId b = frame->selectObjekt(ART_BOX, 1);
  ASSERT_TRUE(b.IsOk());
  EXPECT_EQ(text(b), "Erste Box");
}

TEST_F(CatalogueEditorTest, AudioFormatRenameReachesTheLanguageLeaves) {
  TabelleSprachen sprachen;
  TabelleTonformate tonformate;
  TabelleFilm_Sprachen filmSprachen;
  Datensatz6 l;
  l.Film_Id = alien;
  // One row holds both the language and its audio format, and the tree joins the two names with "
  // / ". A leaf thus depends on two catalogues.
  l.Sprachen_Id = neu(sprachen, "Deutsch");
  l.Tonformat_Id = neu(tonformate, "DD 5.1");
  l.Pos = 1;
  filmSprachen.insert(l);
  wxTreeItemId ordner = oeffne({"Erste Box", "Scheibe 1", "Alien", "Sprachen inkl. Tonformat"});
  ASSERT_TRUE(ordner.IsOk());
  EXPECT_EQ(texte(ordner), (std::vector<std::string>{"Deutsch / DD 5.1"}));
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    EXPECT_EQ(d.caption(), "Tonformate (1)");
    d.getListCtrl()->setSelectionMark(0);
    d.OnBearbeiten();
    d.SetDlgItemText(CDlgObjekte::ID_NAME, "DTS");
    // Applies the row edit; the call after it closes the dialog.
    d.OnBtnNewOk();
    d.OnBtnNewOk();
  });
  befehl(ID_LISTE_TONFORMATE);
  // The folder was loaded before the command. A change in the format catalogue has to be carried
  // into leaves that belong to the languages.
  EXPECT_EQ(texte(ordner), (std::vector<std::string>{"Deutsch / DTS"}));
  EXPECT_EQ(namenIn(tonformate), (std::vector<std::string>{"DTS"}));
}

TEST_F(CatalogueEditorTest, CopyPutsTheSelectedRowsOnTheClipboard) {
  plat::MessageScript::answer(plat::IDOK);
  plat::MessageScript::answer(plat::IDOK);
  plat::DialogScript::expect<CDlgPersonen>([](CDlgPersonen& d) {
    CBerichtsListe* l = d.getListCtrl();
    // If this copy showed a message, three would be counted at the end instead of two.
    d.OnCopy();  // nothing selected: nothing happens
    l->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    l->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    d.OnCopy();
    std::string text;
    EXPECT_TRUE(plat::getClipboardText(text));
    // Rows end with CR LF and columns are parted by tabs, in the order last name, first name,
    // instance. The unselected row 1, Meier, is left out.
    EXPECT_EQ(text, "Krause\tTom\t1\r\nSchulz\tEva\t1\r\n");
    d.OnCancel();
  });
  CDlgPersonen p;
  p.setDaten(datenbank.getUrPersonListe(), false, 1);
  p.setFrame(frame);
  p.DoModal();
  plat::DialogScript::expect<CDlgObjekte>([](CDlgObjekte& d) {
    d.OnAlleMarkieren();
    d.OnCopy();
    std::string text;
    EXPECT_TRUE(plat::getClipboardText(text));
    EXPECT_EQ(text, "Action\r\nDrama\r\nKrimi\r\n");
    d.OnCancel();
  });
  CDlgObjekte o;
  o.setDaten(I_GENRE, datenbank.getUrObjektListe(I_GENRE), frame);
  o.DoModal();
  // One message for each copy that had rows, one from either dialog.
  ASSERT_EQ(plat::MessageScript::shown().size(), 2u);
  EXPECT_EQ(plat::MessageScript::shown()[0].text, "Der Text wurde kopiert.");
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Zwischenablage");
}
