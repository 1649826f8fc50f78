// The catalogue cache, the saving of edited catalogue lists with the removal
// of references, renumbering, and the tree refresh over the tree in memory.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/db/DatenbankTest.h"
#include "tests/db/FremderProzess.h"
#include "tests/support/BaumAttrappe.h"

namespace {

using dbtest::DatenbankTest;
using dbtest::text;
using testhilfe::BaumAttrappe;

class KatalogTest : public DatenbankTest {
 protected:
  // After this the tables exist and Funktion already holds its two fixed rows, 1 Darsteller and 2
  // Regie. Tests count on that: the first function they add gets id 3.
  void SetUp() override {
    DatenbankTest::SetUp();
    erzeuge();
  }
  // The whole table as an edited list would start: a raw list of its rows.
  ListenElement* roh(Tabelle1& t) { return t.selectAll(); }
  // Looks a node up by the id of its record, not by its place in the list.
  static ListenElement* knoten(ListenElement* l, int32_t id) {
    return CApplikation::findeListenElement(id, l);
  }
  // Appends a node and marks it the way an edited list would be: 1 changed, 2 to be deleted, 4
  // new. The head is set only when the list was empty. The list takes over the record, so callers
  // free the list and not the record.
  static ListenElement* anhaengen(ListenElement*& l, Datensatz* satz, uint8_t status) {
    ListenElement* e = Tabelle::addElement(satz, Tabelle::lastElement(l));
    e->nStatus = status;
    if (!l) l = e;
    return e;
  }
  // Joins the raw contents of the tables, each under its name, so that comparing two results shows
  // a change in any byte of them, not just in the rows a query returns.
  std::string alleDateien() {
    std::string s;
    for (const char* n : {"Box", "DVD", "Film_Genre", "Film_Sprachen", "Film_Untertitel",
                          "Film_Person", "Film_Alias", "Alias", "Film_Fkt", "Filter", "Genre",
                          "Sprachen", "Person", "Funktion", "DVD_Extras", "Box_Extras"})
      s += std::string(n) + ":" + testhilfe::leseDatei(datei(n)) + "|";
    return s;
  }
  // Typ says which catalogue the entry refers to and lIntern is the id there. The tests use 5 for
  // genres, 6 for languages and 7 for audio formats.
  int32_t neuFilter(uint8_t typ, int32_t intern) {
    Datensatz13 s;
    s.lFilterId = 1;
    s.Typ = typ;
    s.lIntern = intern;
    text(s.cpExtern, "extern");
    return tFilter.insert(s);
  }
};

TEST_F(KatalogTest, CachedListsStayUntilReset) {
  neu1(tGenre, "Drama");
  ListenElement* l = db->getUrGenreListe();
  ASSERT_NE(l, nullptr);
  // The same pointer shows that the second call was served from the cache and did not load a new
  // list.
  EXPECT_EQ(db->getUrObjektListe(I_GENRE), l);
  // Inserted through the table directly, so the cache is not told and goes on showing one genre.
  int32_t neu = neu1(tGenre, "Krimi");
  EXPECT_EQ(db->zaehleListe(db->getUrGenreListe()), 1);  // not seen yet
  EXPECT_EQ(db->findUrObjekt(neu, I_GENRE), nullptr);
  db->resetUrObjektListe(I_GENRE);
  EXPECT_EQ(db->zaehleListe(db->getUrGenreListe()), 2);
  ASSERT_NE(db->findUrObjekt(neu, I_GENRE), nullptr);
  EXPECT_STREQ(static_cast<Datensatz1*>(db->findUrObjekt(neu, I_GENRE)->pObjekt)->cpText, "Krimi");

  // Languages and subtitles share one slot.
  neu1(tSprachen, "Deutsch");
  EXPECT_EQ(db->getUrObjektListe(I_UNTERTITEL), db->getUrSprachenListe());
  neu1(tSprachen, "Englisch");
  // Reset under the subtitle key and read under the language key: because the slot is shared, both
  // rows are seen.
  db->resetUrObjektListe(I_UNTERTITEL);
  EXPECT_EQ(db->zaehleListe(db->getUrObjektListe(I_SPRACHE)), 2);

  // No slot for these; an empty table gives no list.
  for (int typ : {I_BOX, I_DVD, I_FILM, I_BOXEXTRA, 0})
    EXPECT_EQ(db->getUrObjektListe(typ), nullptr);
  EXPECT_EQ(db->getUrAliasListe(), nullptr);
  // The two fixed functions that the new tables start with.
  EXPECT_EQ(db->zaehleListe(db->getUrFunktionListe()), 2);
  // A type without a slot must be ignored.
  db->resetUrObjektListe(99);
  db->FreeUrObjektCache();
  EXPECT_EQ(db->zaehleListe(db->getUrGenreListe()), 2);  // reloads after a release
}

// The import's lookups by name and by EAN go through the text indexes of the
// cached files: they follow this process's inserts, updates and deletes, and
// a slot another process rewrote without changing the file's size.
TEST_F(KatalogTest, LookupsByNameFollowOwnEditsAndOtherProcesses) {
  // Inserts through the table rather than through db, so the index has to notice the change in the
  // file layer by itself.
  auto genre = [&](const char* name) {
    Datensatz1 s;
    text(s.cpText, name);
    return tGenre.insert(s);
  };
  int32_t drama = genre("Drama");
  int32_t krimi = genre("Krimi");
  genre("drama");  // a later one of the same name ignoring case is not the first
  EXPECT_EQ(db->findeKatalogObjekt(I_GENRE, "DRAMA"), drama);
  // The whole name has to match; the start of "Krimi" is not enough.
  EXPECT_EQ(db->findeKatalogObjekt(I_GENRE, "Kri"), 0);
  EXPECT_EQ(db->findeKatalogObjekt(I_GENRE, "Western"), 0);
  Datensatz1 neu;
  neu.id = krimi;
  text(neu.cpText, "Western");
  // A rename in place must take the old name out of the index and put the new one in under the
  // same id.
  ASSERT_TRUE(tGenre.update(neu));
  EXPECT_EQ(db->findeKatalogObjekt(I_GENRE, "krimi"), 0);
  EXPECT_EQ(db->findeKatalogObjekt(I_GENRE, "western"), krimi);
  ASSERT_TRUE(tGenre.del(krimi, true));
  EXPECT_EQ(db->findeKatalogObjekt(I_GENRE, "Western"), 0);

  Datensatz8 p;
  text(p.cpName, "Lorn");
  text(p.cpVorname, "Ada");
  p.Instanz = 2;
  int32_t ada = tPerson.insert(p);
  // The example differs from the stored person only in the case of the first name and still finds
  // it. With Instanz 1 instead of 2 it no longer does, so the instance number is part of the key.
  Datensatz8 frage = p;
  text(frage.cpVorname, "ADA");
  EXPECT_EQ(db->findePerson(frage), ada);
  frage.Instanz = 1;
  EXPECT_EQ(db->findePerson(frage), 0);

  Datensatz12 b;
  text(b.cpEAN, "4001");
  text(b.cpText, "Alien");
  int32_t box = tBox.insert(b);
  Datensatz12 gefunden;
  ASSERT_TRUE(db->findeBoxMitEan("4001", gefunden));
  EXPECT_EQ(gefunden.id, box);
  EXPECT_STREQ(gefunden.cpText, "Alien");
  // "400" is only the beginning of the stored EAN, and a partial match does not count.
  EXPECT_FALSE(db->findeBoxMitEan("400", gefunden));

  // Another process renames the genre in place: same size, and maybe the
  // same file times.
  ASSERT_EQ(dbtest::imKind([&] {
              int fd = ::open(datei("Genre").c_str(), O_RDWR);
              // The array is filled up with zeros, so the write replaces the whole name field and
              // leaves no rest of the old name.
              char name[128] = "Komoedie";
              // A genre row takes 132 bytes, a 4-byte head and 128 bytes of name. Row 1 has its
              // name at (1 - 1) * 132 + 4 = 4, row 3 at 268.
              bool ok = fd >= 0 &&
                        ::pwrite(fd, name, sizeof name, (drama - 1) * 132 + 4) == sizeof name;
              return ok ? 0 : 1;
            }),
            0);
  EXPECT_EQ(db->findeKatalogObjekt(I_GENRE, "komoedie"), drama);
  // The later row spelled "drama" still matches the name, so the check asks for another id and not
  // for 0.
  EXPECT_NE(db->findeKatalogObjekt(I_GENRE, "Drama"), drama);
}

TEST_F(KatalogTest, NamesByIdAndTablesByType) {
  int32_t v = neu1(tVerpackung, "Amaray"), f = neu1(tFormate, "DVD-9");
  EXPECT_EQ(db->getVerpackungName(v), "Amaray");
  // An id without a row gives an empty name, and so does 0, the value for no entry.
  EXPECT_EQ(db->getVerpackungName(v + 1), "");
  EXPECT_EQ(db->getFormatName(f), "DVD-9");
  EXPECT_EQ(db->getFormatName(0), "");
  EXPECT_EQ(db->getTabelle(I_SPRACHE), db->getTabelle(I_UNTERTITEL));
  EXPECT_EQ(db->getTabelle(I_GENRE)->strName, "Genre");
  EXPECT_EQ(db->getTabelle(I_ALIAS)->strName, "Alias");
  // These two give null here; their tables are reached through the getters checked below.
  EXPECT_EQ(db->getTabelle(I_PERSON), nullptr);
  EXPECT_EQ(db->getTabelle(I_BOXEXTRA), nullptr);
  EXPECT_EQ(db->getFilmObjektTabelle(I_FUNKTION)->strName, "Film_Fkt");
  EXPECT_EQ(db->getFilmObjektTabelle(I_UNTERTITEL)->strName, "Film_Untertitel");
  // Film_Sprachen rows carry a language and an audio format, unlike the film tables with a single
  // object, and this lookup gives null for them.
  EXPECT_EQ(db->getFilmObjektTabelle(I_SPRACHE), nullptr);
  EXPECT_EQ(db->getTabellePerson()->strName, "Person");
  EXPECT_EQ(db->getTabelleBoxExtras()->strName, "Box_Extras");
  // Starting at -1 shows that the count of 0 DVDs was really written.
  int32_t boxen = -1, dvds = -1, filme = -1;
  neuBox("B");
  neuFilm(0);
  neuFilm(0);
  db->getAnzahl(&boxen, &dvds, &filme);
  EXPECT_EQ(std::vector<int>({boxen, dvds, filme}), std::vector<int>({1, 0, 2}));
  // A caller may leave out any of the counts.
  db->getAnzahl(nullptr, nullptr, nullptr);
  // Only films 1 and 2 exist here: a title is stored without a check that its film is there.
  int32_t t = db->insertTitel(5, 2, 3, "Originaltitel");
  TitelElement* titel = db->getFilmTitel(5, 2);
  ASSERT_NE(titel, nullptr);
  EXPECT_GT(t, 0);
  EXPECT_STREQ(titel->cpTitel, "Originaltitel");
  FreeTitelListe(titel);
}

TEST_F(KatalogTest, SavingStatesOfAGenreList) {
  // Drama, Krimi and Alt get slots 1, 2 and 3; the order checked at the end depends on this.
  int32_t drama = neu1(tGenre, "Drama"), krimi = neu1(tGenre, "Krimi"), alt = neu1(tGenre, "Alt");
  int32_t film = neuFilm(0);
  neu10(tFilmGenre, film, drama, 1);
  neu10(tFilmGenre, film, krimi, 2);
  // Krimi is linked twice to the same film, so the delete has to remove every matching link and
  // not just the first.
  neu10(tFilmGenre, film, krimi, 3);
  neuFilter(5, krimi);
  neuFilter(5, drama);
  neuFilter(6, krimi);  // another type, same id

  ListenElement* l = roh(tGenre);
  text(static_cast<Datensatz1*>(knoten(l, drama)->pObjekt)->cpText, "Dramen");
  knoten(l, drama)->nStatus = 1;
  knoten(l, krimi)->nStatus = 2;
  // The text changes but the status stays untouched. Saving goes by the status, so "Alt" must
  // remain in the table.
  text(static_cast<Datensatz1*>(knoten(l, alt)->pObjekt)->cpText, "nicht gespeichert");
  auto* neu = new Datensatz1();
  // -1 marks a record that has no slot yet; saving writes the real id back into it.
  neu->id = -1;
  text(neu->cpText, "Western");
  ListenElement* neuKnoten = anhaengen(l, neu, 4);
  // The list is worked through from front to back: Drama is rewritten, Krimi deleted, Alt skipped
  // and Western inserted.
  db->saveObjektListe(l, I_GENRE);

  EXPECT_EQ(neu->id, krimi);  // the deletion before it re-initialised: the freed slot is reused
  EXPECT_EQ(neuKnoten->nStatus, 4);      // states stay
  EXPECT_NE(knoten(l, krimi), nullptr);  // removed nodes stay
  Tabelle::delListe(l);

  ListenElement* jetzt = tGenre.selectAll();
  std::vector<std::string> namen;
  for (ListenElement* p = jetzt; p; p = p->pNext)
    namen.push_back(static_cast<Datensatz1*>(p->pObjekt)->cpText);
  Tabelle::delListe(jetzt);
  // Table order is slot order. Western took slot 2 from Krimi and therefore stands before Alt,
  // although it was last in the edited list.
  EXPECT_EQ(namen, std::vector<std::string>({"Dramen", "Western", "Alt"}));
  ObjektElement* genres = db->getObjektListe(film, I_GENRE);
  ASSERT_NE(genres, nullptr);
  EXPECT_EQ(genres->pNext, nullptr);  // both Krimi links gone
  FreeObjektListe(genres);
  ListenElement* filter = tFilter.selectAll();
  std::vector<std::pair<int, int>> reste;
  for (ListenElement* p = filter; p; p = p->pNext) {
    auto* s = static_cast<Datensatz13*>(p->pObjekt);
    reste.push_back({s->Typ, s->lIntern});
  }
  Tabelle::delListe(filter);
  // An entry goes only if both type and id match: {5, krimi} is removed, {6, krimi} has the same
  // number but means a language.
  EXPECT_EQ(reste, (std::vector<std::pair<int, int>>{{5, drama}, {6, krimi}}));
}

TEST_F(KatalogTest, FixedFunctionsCannotBeRenamedOrDeleted) {
  int32_t film = neuFilm(0), p = neuPerson("Berg", "Anna");
  // The film uses function 2 in both link tables, so a refused delete that still cleared
  // references would be noticed.
  neuFilmPerson(film, p, 2, 1);
  neu10(tFilmFkt, film, 2, 1);
  ListenElement* l = roh(tFunktion);
  text(static_cast<Datensatz1*>(knoten(l, 1)->pObjekt)->cpText, "Schauspieler");
  // Function 1 is marked as renamed and function 2 as deleted; both are fixed and must come
  // through unchanged.
  knoten(l, 1)->nStatus = 1;
  knoten(l, 2)->nStatus = 2;
  auto* neu = new Datensatz1();
  neu->id = -1;
  text(neu->cpText, "Kamera");
  anhaengen(l, neu, 4);
  std::string vorher =
      testhilfe::leseDatei(datei("Film_Person")) + testhilfe::leseDatei(datei("Film_Fkt"));
  db->saveObjektListe(l, I_FUNKTION);
  // A new function is accepted in the same save and gets the first slot after the fixed ones.
  EXPECT_EQ(neu->id, 3);
  Tabelle::delListe(l);
  EXPECT_EQ(testhilfe::leseDatei(datei("Film_Person")) + testhilfe::leseDatei(datei("Film_Fkt")),
            vorher);
  std::string name;
  // Dropped so that the names below come from the table and not from a list cached earlier.
  db->resetUrObjektListe(I_FUNKTION);
  ASSERT_TRUE(db->getFunktionName(1, name));
  EXPECT_EQ(name, "Darsteller");
  ASSERT_TRUE(db->getFunktionName(2, name));
  EXPECT_EQ(name, "Regie");
  ASSERT_TRUE(db->getFunktionName(3, name));
  EXPECT_EQ(name, "Kamera");
}

TEST_F(KatalogTest, DeletingALanguageOrAnAudioFormat) {
  int32_t de = neu1(tSprachen, "Deutsch"), en = neu1(tSprachen, "Englisch");
  int32_t dd = neu1(tTonformate, "DD"), dts = neu1(tTonformate, "DTS");
  int32_t film = neuFilm(0);
  // The pairs are German/DD, English/DD and English/DTS. Deleting German takes the first, deleting
  // DD afterwards the second, and English/DTS is left.
  neuFilmSprache(film, de, dd, 1);
  neuFilmSprache(film, en, dd, 2);
  neuFilmSprache(film, en, dts, 3);
  neu10(tFilmUntertitel, film, de, 1);
  neu10(tFilmUntertitel, film, en, 2);
  neuFilter(6, de);
  // German and DD are both the first row of their table and share id 1, so this type 7 entry
  // really means DD. It must survive the deletion of the language and go with the audio format.
  neuFilter(7, de);

  ListenElement* l = roh(tSprachen);
  knoten(l, de)->nStatus = 2;
  db->saveObjektListe(l, I_SPRACHE);
  Tabelle::delListe(l);
  EXPECT_EQ(zeilen(tFilmSprachen), 2);
  // Subtitles refer to the language table too, so the film loses its German subtitle together with
  // the German sound track.
  EXPECT_EQ(zeilen(tFilmUntertitel), 1);
  EXPECT_EQ(zeilen(tFilter), 1);  // only the type-6 entry went

  l = roh(tTonformate);
  knoten(l, dd)->nStatus = 2;
  db->saveObjektListe(l, I_TONFORMAT);
  Tabelle::delListe(l);
  ObjektElement* sprachen = db->getObjektListe(film, I_SPRACHE);
  ASSERT_NE(sprachen, nullptr);
  EXPECT_EQ(sprachen->pNext, nullptr);
  EXPECT_STREQ(sprachen->pObjekt2->cpText, "DTS");
  FreeObjektListe(sprachen);
  EXPECT_EQ(zeilen(tFilmUntertitel), 1);  // subtitles stay
  EXPECT_EQ(zeilen(tFilter), 0);
}

TEST_F(KatalogTest, DeletingPackagingFormatPersonAndExtras) {
  int32_t amaray = neu1(tVerpackung, "Amaray"), digi = neu1(tVerpackung, "Digipak");
  // The two boxes use different packagings, to show that only the box with the deleted one is
  // changed.
  int32_t b1 = neuBox("B1", amaray), b2 = neuBox("B2", digi);
  int32_t dvd9 = neu1(tFormate, "DVD-9");
  int32_t d = neuDvd("D", dvd9);
  ListenElement* l = roh(tVerpackung);
  knoten(l, amaray)->nStatus = 2;
  // Boxes are not deleted with their packaging: the reference is set to 0 and the rest of the row
  // stays.
  db->saveObjektListe(l, I_VERPACKUNG);
  Tabelle::delListe(l);
  Datensatz12 box;
  box.id = b1;
  ASSERT_TRUE(db->reloadBox(&box));
  EXPECT_EQ(box.Verpackungs_Id, 0);
  EXPECT_STREQ(box.cpText, "B1");
  Datensatz12 box2;
  box2.id = b2;
  ASSERT_TRUE(db->reloadBox(&box2));
  EXPECT_EQ(box2.Verpackungs_Id, digi);

  // The same rule for DVDs and their format.
  l = roh(tFormate);
  knoten(l, dvd9)->nStatus = 2;
  db->saveObjektListe(l, I_FORMAT);
  Tabelle::delListe(l);
  Datensatz9 dv;
  dv.id = d;
  ASSERT_TRUE(db->reloadDvd(&dv));
  EXPECT_EQ(dv.Formate_Id, 0);

  // A person takes the aliases of its film links with it.
  int32_t film = neuFilm(0);
  int32_t anna = neuPerson("Berg", "Anna"), karl = neuPerson("Stein", "Karl");
  // The alias rows below hang on these link ids, not on the person, so deleting a person has to go
  // from person to film link to alias link to alias.
  int32_t fp1 = neuFilmPerson(film, anna, 1, 1), fp2 = neuFilmPerson(film, karl, 1, 2);
  int32_t a1 = neu1(tAlias, "Anni"), a2 = neu1(tAlias, "Kalle");
  neu2(tFilmAlias, fp1, a1, 1);
  neu2(tFilmAlias, fp2, a2, 1);
  ListenElement* personen = tPerson.selectAll();
  knoten(personen, anna)->nStatus = 2;
  db->saveObjektListe(personen, I_PERSON);
  Tabelle::delListe(personen);
  EXPECT_EQ(zeilen(tPerson), 1);
  PersonenElement* pl = db->getPersonenListe(film);
  ASSERT_NE(pl, nullptr);
  EXPECT_EQ(pl->pNext, nullptr);
  // Only Karl's link is left, with its alias.
  EXPECT_EQ(pl->lLinkId, fp2);
  ASSERT_NE(pl->pAlias, nullptr);
  FreePersonenListe(pl);
  ListenElement* aliase = tAlias.selectAll();
  ASSERT_NE(aliase, nullptr);
  EXPECT_EQ(aliase->pObjekt->id, a2);
  EXPECT_EQ(aliase->pNext, nullptr);
  Tabelle::delListe(aliase);
  // The link between the film link and the alias must go as well, or it would point to an alias
  // that no longer exists.
  EXPECT_EQ(zeilen(tFilmAlias), 1);

  // A new person keeps its instance number; a changed one is rewritten.
  ListenElement* neuePersonen = nullptr;
  // Anna's slot 1 is free again, so the new person lands there, in front of Karl. That is why the
  // checks below find the new one first and "Steiner" second.
  auto* p = new Datensatz8();
  p->id = -1;
  p->Instanz = 2;
  text(p->cpName, "Neu");
  anhaengen(neuePersonen, p, 4);
  auto* k = new Datensatz8();
  // A record built from scratch is enough for an update, because the row to rewrite is found by
  // the id.
  k->id = karl;
  text(k->cpName, "Steiner");
  anhaengen(neuePersonen, k, 1);
  db->saveObjektListe(neuePersonen, I_PERSON);
  Tabelle::delListe(neuePersonen);
  ListenElement* r = tPerson.selectAll();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->pNext, nullptr);
  EXPECT_STREQ(static_cast<Datensatz8*>(r->pNext->pObjekt)->cpName, "Steiner");
  EXPECT_EQ(static_cast<Datensatz8*>(r->pObjekt)->Instanz, 2);
  Tabelle::delListe(r);

  // An extra leaves both box and DVD links.
  int32_t x = neu1(tExtras, "X");
  // Both link tables refer to the same catalogue of extras, so one deletion has to clear both.
  neu2(tBoxExtras, b1, x, 1);
  neu2(tDvdExtras, d, x, 1);
  l = roh(tExtras);
  knoten(l, x)->nStatus = 2;
  db->saveObjektListe(l, I_EXTRA);
  Tabelle::delListe(l);
  EXPECT_EQ(zeilen(tBoxExtras), 0);
  EXPECT_EQ(zeilen(tDvdExtras), 0);
}

TEST_F(KatalogTest, UnsavedOrMissingIdsRemoveNothing) {
  // Each kind of reference gets at least one row before the snapshot, so a delete that reached too
  // far would have something to destroy.
  int32_t g = neu1(tGenre, "G");
  int32_t s = neu1(tSprachen, "S");
  int32_t film = neuFilm(0), p = neuPerson("P", "Q");
  neu10(tFilmGenre, film, g, 1);
  neu10(tFilmUntertitel, film, s, 1);
  neu10(tFilmFkt, film, 1, 1);
  neuFilmSprache(film, s, 1, 1);
  int32_t fp = neuFilmPerson(film, p, 1, 1);
  neu2(tFilmAlias, fp, neu1(tAlias, "A"), 1);
  neuFilter(5, g);
  int32_t v = neu1(tVerpackung, "V");
  neuBox("B", v);
  neuDvd("D", 1);
  // Taken after the last insert; the calls that follow must not alter a byte.
  std::string vorher = alleDateien();

  for (int typ : {I_GENRE, I_SPRACHE, I_PERSON, I_FUNKTION, I_ALIAS, I_VERPACKUNG, I_FORMAT,
                  I_TONFORMAT, I_EXTRA}) {
    ListenElement* l = nullptr;
    // Persons have their own record type, the other kinds share Datensatz1.
    Datensatz* satz = typ == I_PERSON ? static_cast<Datensatz*>(new Datensatz8())
                                      : static_cast<Datensatz*>(new Datensatz1());
    // Status 2 with id -1 is an entry that was added and removed again before it was ever saved:
    // there is no row to delete and no reference to clear.
    satz->id = -1;
    anhaengen(l, satz, 2);
    db->saveObjektListe(l, typ);
    Tabelle::delListe(l);
    // The same ids given directly, past the list. 0 is what a row without a reference holds, so it
    // must not be treated as an object to remove.
    db->delObjektReferenzen(typ, 0);
    db->delObjektReferenzen(typ, -1);
  }
  // Having nothing to remove counts as success, whether the id or the type is 0.
  EXPECT_TRUE(db->delFilterReferenzen(5, 0));
  EXPECT_TRUE(db->delFilterReferenzen(0, g));
  EXPECT_EQ(alleDateien(), vorher);
}

TEST_F(KatalogTest, UnlinkingNodesOfAQueryResult) {
  for (const char* n : {"A", "B", "C"}) neu1(tGenre, n);
  ListenElement* l = tGenre.selectAll();
  ListenElement* zweiter = l->pNext;
  // The middle node goes first: the head stays and C must point back to A.
  delListenElement(zweiter, &l);
  EXPECT_EQ(db->zaehleListe(l), 2);
  EXPECT_EQ(l->pNext->pPrev, l);
  ListenElement* dritter = l->pNext;
  // Removing the head moves the caller's pointer to the next node, whose back pointer becomes
  // null.
  delListenElement(l, &l);
  EXPECT_EQ(l, dritter);
  EXPECT_EQ(l->pPrev, nullptr);
  // The last node leaves an empty list, with the head set to null.
  delListenElement(l, &l);
  EXPECT_EQ(l, nullptr);
  // Null is accepted here and by FreeUrListe below.
  delListenElement(nullptr, &l);
  db->FreeUrListe(nullptr);
}

TEST_F(KatalogTest, RenumberingPositions) {
  struct Fall {
    std::vector<int32_t> ein, aus;
  };
  // Values become ranks from 1 without gaps, and equal values are numbered from the back. In {5,
  // 2, 5, 9} the 2 becomes 1, the later 5 becomes 2, the earlier 5 becomes 3 and the 9 becomes 4.
  const Fall faelle[] = {
      {{5, 2, 5, 9}, {3, 1, 2, 4}}, {{1, 1, 1}, {3, 2, 1}}, {{2, 7, 4}, {1, 3, 2}}, {{8}, {1}}};
  // Taken by value because the call renumbers the array in place and the cases are const.
  for (Fall f : faelle) {
    EXPECT_TRUE(db->normalisierePositionen(static_cast<int>(f.ein.size()), f.ein.data()));
    EXPECT_EQ(f.ein, f.aus);
  }
  int32_t nichts = 5;
  // With no elements or no array the call returns false and leaves the memory alone.
  EXPECT_FALSE(db->normalisierePositionen(0, &nichts));
  EXPECT_EQ(nichts, 5);
  EXPECT_FALSE(db->normalisierePositionen(3, nullptr));
}

TEST_F(KatalogTest, CopyOfAnAliasList) {
  ListenElement* l = nullptr;
  for (int i = 1; i <= 3; ++i) {
    auto* s = new Datensatz1();
    s->id = i * 10;
    text(s->cpText, "Alias " + std::to_string(i));
    // Status, Pos and lWert get values that cannot be defaults, so the checks show which of them
    // are copied.
    ListenElement* e = anhaengen(l, s, static_cast<uint8_t>(i));
    e->Pos = static_cast<uint16_t>(i + 100);
    e->lWert = 77;
  }
  // Handed the last node, the copy still starts at the first: it goes back to the head before
  // copying.
  ListenElement* k = db->copyAliasListe(l->pNext->pNext);
  std::vector<std::string> texte;
  for (ListenElement* p = k; p; p = p->pNext) {
    texte.push_back(static_cast<Datensatz1*>(p->pObjekt)->cpText);
    // lWert is the one field set above that is not taken over; it starts at 0 in the copy.
    EXPECT_EQ(p->lWert, 0);
  }
  EXPECT_EQ(texte, std::vector<std::string>({"Alias 1", "Alias 2", "Alias 3"}));
  EXPECT_EQ(k->pNext->nStatus, 2);
  EXPECT_EQ(k->pNext->Pos, 102);
  EXPECT_EQ(k->pNext->pObjekt->id, 20);
  // The records are duplicated as well, so each list can be freed on its own.
  EXPECT_NE(k->pObjekt, l->pObjekt);
  Tabelle::delListe(l);
  Tabelle::delListe(k);
  EXPECT_EQ(db->copyAliasListe(nullptr), nullptr);

  // Film-person and film-alias rows by example; 0 matches any.
  neuFilmPerson(1, 5, 1, 1);
  neuFilmPerson(2, 5, 2, 1);
  neuFilmPerson(3, 6, 2, 1);
  // Counts the result and frees it, so each query can stand inside its check.
  auto anzahl = [](ListenElement* r) {
    int n = CApplikation::zaehleUrObjektListe(r);
    Tabelle::delListe(r);
    return n;
  };
  EXPECT_EQ(anzahl(db->getFilmPerson(5, 0)), 2);
  EXPECT_EQ(anzahl(db->getFilmPerson(0, 2)), 2);
  EXPECT_EQ(anzahl(db->getFilmPerson(5, 2)), 1);
  neu2(tFilmAlias, 4, 9, 1);
  Datensatz2 bsp;
  bsp.Objekt1_Id = 9;
  EXPECT_EQ(anzahl(db->getFilmAlias(bsp)), 1);
}

// A box with one DVD of two films, loaded and shown as the main window does.
class BaumTest : public KatalogTest {
 protected:
  // First the rows, then the elements loaded from them, then the tree items. Both films have genre
  // G and person p1 as actor, but only the first has a picture format, subtitles and an alias. The
  // second has two genres, two languages and p3 under the added function. The tests depend on
  // these differences.
  void SetUp() override {
    KatalogTest::SetUp();
    g = neu1(tGenre, "G");
    h = neu1(tGenre, "H");
    int32_t bf = neu1(tBildformate, "16:9");
    de = neu1(tSprachen, "Deutsch");
    en = neu1(tSprachen, "Englisch");
    dd = neu1(tTonformate, "DD");
    dts = neu1(tTonformate, "DTS");
    kamera = neu1(tFunktion, "Kamera");
    p1 = neuPerson("Berg", "Anna");
    p2 = neuPerson("Stein", "Karl");
    p3 = neuPerson("Lang", "Eva");
    int32_t alias = neu1(tAlias, "Anni");

    int32_t box = neuBox("Box"), dvd = neuDvd("DVD");
    neuDvdBox(box, dvd, 1);
    fa = neuFilm(0);
    fb = neuFilm(0);
    neu2(tDvdFilm, dvd, fa, 1);
    neu2(tDvdFilm, dvd, fb, 2);
    neu10(tFilmGenre, fa, g, 1);
    neu10(tFilmGenre, fb, g, 1);
    neu10(tFilmGenre, fb, h, 2);
    neu10(tFilmBildformat, fa, bf, 1);
    neuFilmSprache(fa, de, dd, 1);
    neuFilmSprache(fb, en, dts, 1);
    neuFilmSprache(fb, de, dts, 2);
    neu10(tFilmUntertitel, fa, en, 1);
    int32_t link = neuFilmPerson(fa, p1, 1, 1);
    neu2(tFilmAlias, link, alias, 1);
    neuFilmPerson(fa, p2, 2, 2);
    neuFilmPerson(fb, p1, 1, 1);
    neuFilmPerson(fb, p3, kamera, 2);
    neu10(tFilmFkt, fa, 1, 1);
    neu10(tFilmFkt, fa, 2, 2);
    neu10(tFilmFkt, fb, 1, 1);
    neu10(tFilmFkt, fb, kamera, 2);

    boxElement = db->getBox(box);
    boxItem = baum.einfuegen(nullptr, "Box", BaumAttrappe::neuesElement(I_BOX, boxElement), true);
    // Element and item point to each other: the item's data holds the element, and hItem leads
    // back, which is how the refresh can find either one.
    boxElement->hItem = boxItem;
    boxElement->pDvds = db->getDvdListe(box);
    DvdElement* d = boxElement->pDvds;
    d->hItem = baum.einfuegen(boxItem, "DVD", BaumAttrappe::neuesElement(I_DVD, d, boxItem), true);
    d->pFilme = db->getFilmListe(dvd);
    // The film's item must exist before its lists are shown, because their folders are hung below
    // it.
    for (FilmElement* f = d->pFilme; f; f = f->pNext) {
      f->hItem = baum.einfuegen(d->hItem, "Film", BaumAttrappe::neuesElement(I_FILM, f, boxItem));
      f->pGenre = db->getObjektListe(f->id, I_GENRE);
      f->pBildformate = db->getObjektListe(f->id, I_BILDFORMAT);
      f->pSprachen = db->getObjektListe(f->id, I_SPRACHE);
      f->pUntertitel = db->getObjektListe(f->id, I_UNTERTITEL);
      f->pPersonen = db->getPersonenListe(f->id);
      // Has to be loaded before zeigePersonen runs, which makes one folder per entry of this list.
      f->pFunktionen = CApplikation::sortFktListe(db->getFktListe(f->id));
      for (int typ : {I_GENRE, I_BILDFORMAT, I_SPRACHE, I_UNTERTITEL}) zeigeObjekte(f, typ);
      zeigePersonen(f);
    }
  }
  // The item data refers to the elements, so it is released before the box tree that owns them.
  void TearDown() override {
    baum.freeAlleDaten();
    FreeBoxListe(boxElement);
    KatalogTest::TearDown();
  }
  // Any type other than the first three is taken as subtitles.
  ObjektElement* listeVon(FilmElement* f, int typ) {
    switch (typ) {
      case I_GENRE: return f->pGenre;
      case I_BILDFORMAT: return f->pBildformate;
      case I_SPRACHE: return f->pSprachen;
      default: return f->pUntertitel;
    }
  }
  void zeigeObjekte(FilmElement* f, int typ) {
    ObjektElement* l = listeVon(f, typ);
    // An empty list gets no folder. The second film therefore has no folders for picture format
    // and subtitles, which shifts the positions of its children.
    if (!l) return;
    // A folder carries the negative type and no element, which sets it apart from the entries
    // below it.
    BaumItem ordner = baum.einfuegen(f->hItem, "Ordner " + std::to_string(typ),
                                     BaumAttrappe::neuesElement(-typ, nullptr, boxItem), true);
    for (ObjektElement* e = l; e; e = e->pNext) {
      std::string t = e->pObjekt1->cpText;
      // A language entry shows both halves, for example "Deutsch / DD".
      if (typ == I_SPRACHE) t += std::string(" / ") + e->pObjekt2->cpText;
      // Language entries keep their item in hItem2, the others in hItem.
      BaumItem i = baum.einfuegen(ordner, t, BaumAttrappe::neuesElement(typ, e, boxItem));
      (typ == I_SPRACHE ? e->hItem2 : e->hItem) = i;
    }
  }
  void zeigePersonen(FilmElement* f) {
    // Function folders come first because persons are placed into them. All of them have the key
    // -I_PERSON; the function id passed along tells them apart.
    for (FktElement* k = f->pFunktionen; k; k = k->pNext)
      k->hItem = baum.einfuegen(
          f->hItem, k->cpText,
          BaumAttrappe::neuesElement(-I_PERSON, nullptr, boxItem, k->lFunktion), true);
    for (PersonenElement* p = f->pPersonen; p; p = p->pNext) {
      // Picks the folder by the person's function, so a film whose function list lacks it would
      // fail here.
      BaumItem ordner = CApplikation::getFktBaumItem(f->pFunktionen, p->lFunktion);
      ASSERT_NE(ordner, nullptr);
      p->hItem = baum.einfuegen(ordner, CApplikation::getPersonenName(p->pPerson, 2),
                                BaumAttrappe::neuesElement(I_PERSON, p, boxItem), p->pAlias);
      // Alias items carry no element of their own; they are reachable only through the person's
      // item.
      for (ListenElement* a = p->pAlias; a; a = a->pNext)
        baum.einfuegen(p->hItem, static_cast<Datensatz1*>(a->pObjekt)->cpText,
                       BaumAttrappe::neuesElement(I_ALIAS, nullptr, boxItem));
    }
  }
  FilmElement* film(int32_t id) {
    for (FilmElement* f = boxElement->pDvds->pFilme; f; f = f->pNext)
      if (f->id == id) return f;
    return nullptr;
  }
  std::vector<std::string> kinderTexte(BaumItem item) {
    std::vector<std::string> v;
    for (BaumItem k : baum.kinder(item)) v.push_back(baum.getText(k));
    return v;
  }
  // An edited list of one node of the given shape.
  ListenElement* liste(Datensatz* satz, int32_t id, uint8_t status) {
    // The status tells the refresh what happened to the entry with this id: 1 renamed, 2 deleted.
    satz->id = id;
    ListenElement* l = nullptr;
    anhaengen(l, satz, status);
    return l;
  }
  // Runs the refresh from the first tree item and then frees the list, so whatever tree and
  // elements need from it must have been copied by then.
  void refresh(int schluessel, int modus, ListenElement* l) {
    db->aktualisiereBaum(&baum, baum.getErstesItem(), schluessel, modus, l);
    Tabelle::delListe(l);
  }

  BaumAttrappe baum;
  BoxElement* boxElement = nullptr;
  BaumItem boxItem = nullptr;
  int32_t g, h, de, en, dd, dts, kamera, p1, p2, p3, fa, fb;
};

TEST_F(BaumTest, RemovedOnlyGenreTakesItsFolderAndTheWalkGoesOn) {
  // Genre G is the only genre of the first film and the first of two in the second.
  refresh(I_GENRE, 0, liste(new Datensatz1(), g, 2));
  FilmElement* a = film(fa);
  FilmElement* b = film(fb);
  EXPECT_EQ(a->pGenre, nullptr);
  EXPECT_EQ(kinderTexte(a->hItem),
            std::vector<std::string>({"Ordner 8", "Ordner 9", "Ordner 11", "Darsteller", "Regie"}));
  // The second film was visited after the first one's folder went.
  ASSERT_NE(b->pGenre, nullptr);
  EXPECT_EQ(b->pGenre->pNext, nullptr);
  EXPECT_STREQ(b->pGenre->pObjekt1->cpText, "H");
  // The genre folder was created first and is still the first child, now with H alone.
  BaumItem ordner = baum.kinder(b->hItem)[0];
  EXPECT_EQ(kinderTexte(ordner), std::vector<std::string>({"H"}));
}

TEST_F(BaumTest, RenamesSetElementAndItemTexts) {
  auto* neu = new Datensatz1();
  text(neu->cpText, "Horror");
  refresh(I_GENRE, 0, liste(neu, h, 1));
  FilmElement* b = film(fb);
  // H is the second genre of the film, hence pNext.
  EXPECT_STREQ(b->pGenre->pNext->pObjekt1->cpText, "Horror");
  EXPECT_EQ(baum.getText(b->pGenre->pNext->hItem), "Horror");

  auto* sprache = new Datensatz1();
  text(sprache->cpText, "Englisch (UK)");
  // Only the language half changes. The item text has to be put together again with the audio
  // format from the element.
  refresh(I_SPRACHE, 0, liste(sprache, en, 1));
  EXPECT_EQ(baum.getText(b->pSprachen->hItem2), "Englisch (UK) / DTS");
  auto* ton = new Datensatz1();
  text(ton->cpText, "DTS-HD");
  // With mode 10 the same key I_SPRACHE means the audio format, the second half of an entry. Both
  // languages of this film use DTS, so both texts change.
  refresh(I_SPRACHE, 10, liste(ton, dts, 1));
  EXPECT_EQ(baum.getText(b->pSprachen->hItem2), "Englisch (UK) / DTS-HD");
  EXPECT_EQ(baum.getText(b->pSprachen->pNext->hItem2), "Deutsch / DTS-HD");
  EXPECT_STREQ(b->pSprachen->pObjekt2->cpText, "DTS-HD");

  auto* fkt = new Datensatz1();
  text(fkt->cpText, "Kameramann");
  // The key of the function folders, so this renames the folder and not a person.
  refresh(-I_PERSON, 0, liste(fkt, kamera, 1));
  EXPECT_EQ(kinderTexte(b->hItem).back(), "Kameramann");

  auto* person = new Datensatz8();
  text(person->cpName, "Berger");
  text(person->cpVorname, "Anna");
  person->Instanz = 3;
  // Both films hold their own element for p1, so the new name and instance number have to arrive
  // in each.
  refresh(I_PERSON, 0, liste(person, p1, 1));
  EXPECT_EQ(baum.getText(b->pPersonen->hItem),
            CApplikation::getPersonenName(b->pPersonen->pPerson, 2));
  EXPECT_NE(baum.getText(b->pPersonen->hItem).find("Berger"), std::string::npos);
  EXPECT_STREQ(film(fa)->pPersonen->pPerson->cpName, "Berger");
  EXPECT_EQ(film(fa)->pPersonen->pPerson->Instanz, 3);
}

TEST_F(BaumTest, DeletedLanguageGoesFromEveryFilm) {
  // German is the first film's only language and the second film's second one, so one film loses
  // the folder and the other just an entry.
  refresh(I_SPRACHE, 0, liste(new Datensatz1(), de, 2));
  FilmElement* a = film(fa);
  FilmElement* b = film(fb);
  EXPECT_EQ(a->pSprachen, nullptr);
  EXPECT_EQ(kinderTexte(a->hItem),
            std::vector<std::string>({"Ordner 7", "Ordner 8", "Ordner 11", "Darsteller", "Regie"}));
  ASSERT_NE(b->pSprachen, nullptr);
  EXPECT_EQ(b->pSprachen->pNext, nullptr);
  // Child 1 is the language folder because this film has no picture format folder between genres
  // and languages.
  EXPECT_EQ(kinderTexte(baum.kinder(b->hItem)[1]), std::vector<std::string>({"Englisch / DTS"}));
  // Subtitles of that language are another key: untouched here.
  EXPECT_NE(a->pUntertitel, nullptr);
}

TEST_F(BaumTest, DeletedFunctionTakesItsFolderPersonsAndAliases) {
  refresh(-I_PERSON, 0, liste(new Datensatz1(), 1, 2));  // the actors
  FilmElement* a = film(fa);
  FilmElement* b = film(fb);
  EXPECT_EQ(kinderTexte(a->hItem).back(), "Regie");
  EXPECT_EQ(kinderTexte(b->hItem).back(), "Kamera");
  // Film a keeps p2 as Regie and film b keeps p3 under Kamera; p1 was the actor in both and goes
  // with the folder.
  ASSERT_NE(a->pPersonen, nullptr);
  EXPECT_EQ(a->pPersonen->pNext, nullptr);
  EXPECT_EQ(a->pPersonen->pPerson->id, p2);
  EXPECT_EQ(b->pPersonen->pPerson->id, p3);
  EXPECT_EQ(b->pPersonen->pNext, nullptr);
  // The function entry has to leave the element's list along with its folder, or later lookups
  // would still return the removed item.
  EXPECT_EQ(a->pFunktionen->lFunktion, 2);
  EXPECT_EQ(a->pFunktionen->pNext, nullptr);
  EXPECT_EQ(b->pFunktionen->lFunktion, kamera);
  EXPECT_EQ(b->pFunktionen->pNext, nullptr);
}

TEST_F(BaumTest, DeletedPersonAloneInItsFolderTakesFolderAndFunction) {
  // p2 is the only person under Regie, and an empty function folder is not kept.
  refresh(I_PERSON, 0, liste(new Datensatz8(), p2, 2));
  FilmElement* a = film(fa);
  EXPECT_EQ(kinderTexte(a->hItem).back(), "Darsteller");
  ASSERT_NE(a->pFunktionen, nullptr);
  EXPECT_EQ(a->pFunktionen->lFunktion, 1);
  EXPECT_EQ(a->pFunktionen->pNext, nullptr);
  EXPECT_EQ(a->pPersonen->pPerson->id, p1);
  EXPECT_EQ(a->pPersonen->pNext, nullptr);

  // A person with aliases, not alone in every folder.
  refresh(I_PERSON, 0, liste(new Datensatz8(), p1, 2));
  EXPECT_EQ(a->pPersonen, nullptr);
  EXPECT_EQ(a->pFunktionen, nullptr);
  EXPECT_EQ(kinderTexte(a->hItem),
            std::vector<std::string>({"Ordner 7", "Ordner 8", "Ordner 9", "Ordner 11"}));
  FilmElement* b = film(fb);
  EXPECT_EQ(b->pPersonen->pPerson->id, p3);
  EXPECT_EQ(kinderTexte(b->hItem).back(), "Kamera");
}

TEST_F(BaumTest, NoFirstItemOtherKeysAndBoxExtrasDoNothing) {
  size_t vorher = baum.anzahl();
  // This list would delete genre G if it were applied, so an unchanged item count shows that each
  // of the four calls stopped early.
  ListenElement* l = liste(new Datensatz1(), g, 2);
  db->aktualisiereBaum(&baum, nullptr, I_GENRE, 0, l);
  db->aktualisiereBaum(&baum, baum.getErstesItem(), I_BOXEXTRA, 0, l);
  db->aktualisiereBaum(&baum, baum.getErstesItem(), I_FILM, 0, l);
  db->aktualisiereBaum(nullptr, baum.getErstesItem(), I_GENRE, 0, l);
  Tabelle::delListe(l);
  EXPECT_EQ(baum.anzahl(), vorher);

  // The box and DVD above a film, through the tree.
  FilmElement* a = film(fa);
  // The way up goes through the tree items, from the film's item to its parents, and returns the
  // elements that were attached there.
  EXPECT_EQ(db->getDvdVonFilmItem(a, &baum), boxElement->pDvds);
  EXPECT_EQ(db->getBoxVonFilmItem(a, &baum), boxElement);
  EXPECT_EQ(db->getBoxVonDvdItem(boxElement->pDvds, &baum), boxElement);
  // Without a tree, or without an element to start from, the answer is null.
  EXPECT_EQ(db->getBoxVonFilmItem(a, nullptr), nullptr);
  EXPECT_EQ(db->getBoxVonDvdItem(nullptr, &baum), nullptr);
}

}  // namespace
