// Loading boxes, DVDs and films with their sub-lists; statistics; the guards
// against keys below 1; releasing lists from any element.
#include <functional>
#include <utility>

#include "app/Log.h"
#include "platform/TextFile.h"
#include "tests/db/DatenbankTest.h"

namespace {

using dbtest::DatenbankTest;
using dbtest::text;

// Writes rows into the tables, loads them back through the Datenbank loaders and compares the
// linked lists that come out. The insert helpers return the new row's id, which then serves as the
// key in link rows; ids such as 99 or 77 stand for rows that do not exist. Results are read by
// walking pNext, after null checks where a test follows pointers itself. A loaded list belongs to
// the test, which gives it to the Free function of its type; several tests pass a later element on
// purpose, because a release has to work from any position.
class ElementeTest : public DatenbankTest {
 protected:
  // The base fixture must be ready before erzeuge makes the table files. erzeuge also stores
  // functions 1 (Darsteller) and 2 (Regie), which later tests use without inserting them.
  void SetUp() override {
    DatenbankTest::SetUp();
    erzeuge();
  }
  // Serves any element type with pNext and id. A null list gives an empty vector, so a loader that
  // finds nothing shows up as a failed comparison and not as a crash here.
  template <class E>
  static std::vector<int32_t> idsVon(E* p) {
    std::vector<int32_t> v;
    for (; p; p = p->pNext) v.push_back(p->id);
    return v;
  }
  // Needs pObjekt1 in every element. The second object, which language entries also carry, is not
  // looked at.
  static std::vector<std::string> texte(ObjektElement* p) {
    std::vector<std::string> v;
    for (; p; p = p->pNext) v.push_back(p->pObjekt1->cpText);
    return v;
  }
  // Reads the number in the element, which for object lists is the loader's own count and can
  // differ from the Pos stored in the link row.
  static std::vector<int> positionen(ObjektElement* p) {
    std::vector<int> v;
    for (; p; p = p->pNext) v.push_back(p->Pos);
    return v;
  }
};

TEST_F(ElementeTest, DvdsComeInPositionOrderNumberedWithoutGaps) {
  int32_t box = neuBox("Box");
  int32_t d1 = neuDvd("eins"), d2 = neuDvd("zwei"), d3 = neuDvd("drei");
  // Stored positions are 4, 2, 1 and 3. Sorted, that gives d2, the missing 99, d3, d1; dropping 99
  // must close the gap, so the numbers are 1, 2, 3 and not 1, 3, 4.
  neuDvdBox(box, d1, 4);
  neuDvdBox(box, 99, 2);  // the DVD is gone
  neuDvdBox(box, d2, 1);
  neuDvdBox(box, d3, 3);
  neuDvdBox(box + 1, d1, 1);  // another box
  DvdElement* l = db->getDvdListe(box);
  EXPECT_EQ(idsVon(l), std::vector<int32_t>({d2, d3, d1}));
  std::vector<int> nummern;
  for (DvdElement* p = l; p; p = p->pNext) nummern.push_back(p->nNummer);
  EXPECT_EQ(nummern, std::vector<int>({1, 2, 3}));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->pPrev, nullptr);
  // The back links are what lets a release that starts at the second element still reach the head.
  EXPECT_EQ(l->pNext->pPrev, l);
  EXPECT_STREQ(l->cpText, "zwei");
  FreeDvdListe(l->pNext);  // from the middle
}

TEST_F(ElementeTest, FilmsCarryTheirMainTitleFromTheLowestSlot) {
  int32_t dvd = neuDvd("DVD");
  int32_t f1 = neuFilm(12), f2 = neuFilm(16);
  neu2(tDvdFilm, dvd, f1, 2);
  neu2(tDvdFilm, dvd, f2, 1);
  // The type 2 title takes the lowest slot, so picking simply the film's first title would give
  // "Original". Of the two type 1 titles the earlier row wins.
  neuTitel(f1, 2, "Original");
  neuTitel(f1, 1, "Erster");
  neuTitel(f1, 1, "Zweiter");
  FilmElement* l = db->getFilmListe(dvd);
  ASSERT_EQ(idsVon(l), std::vector<int32_t>({f2, f1}));
  EXPECT_STREQ(l->cpTitel, "");  // none of type 1
  EXPECT_EQ(l->nNummer, 1);
  EXPECT_STREQ(l->pNext->cpTitel, "Erster");
  EXPECT_EQ(l->pNext->nNummer, 2);
  EXPECT_EQ(l->pNext->FSK, 12);
  FreeFilmListe(l);

  FilmElement* einer = db->getFilm(f1);
  ASSERT_NE(einer, nullptr);
  EXPECT_STREQ(einer->cpTitel, "Erster");
  // A film loaded by itself has no place in a DVD's list, so its number stays 0.
  EXPECT_EQ(einer->nNummer, 0);
  EXPECT_EQ(einer->pNext, nullptr);
  FreeFilmListe(einer);
  EXPECT_EQ(db->getFilm(f2 + 5), nullptr);
}

TEST_F(ElementeTest, SingleLoadersAndAllBoxesInSlotOrder) {
  // The names run against the alphabet, so a list sorted by text would come out as b2, b1 and
  // fail.
  int32_t b1 = neuBox("Zebra", 3), b2 = neuBox("Affe");
  BoxElement* alle = db->getBoxListe();
  EXPECT_EQ(idsVon(alle), std::vector<int32_t>({b1, b2}));
  ASSERT_NE(alle, nullptr);
  EXPECT_EQ(alle->Verpackungs_Id, 3);
  // A loaded box comes with its statistics marked as out of date; getBoxInfo is what fills them
  // and clears the mark.
  EXPECT_EQ(alle->info.bVeraltet, 1);
  FreeBoxListe(alle);
  BoxElement* b = db->getBox(b2);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->cpText, "Affe");
  FreeBoxListe(b);
  EXPECT_EQ(db->getBox(7), nullptr);
  int32_t d = neuDvd("Scheibe");
  DvdElement* dv = db->getDvd(d);
  ASSERT_NE(dv, nullptr);
  EXPECT_STREQ(dv->cpText, "Scheibe");
  EXPECT_EQ(dv->nNummer, 0);
  FreeDvdListe(dv);
}

TEST_F(ElementeTest, BoxStatistics) {
  int32_t box = neuBox("Box");
  int32_t dvd = neuDvd("DVD");
  neuDvdBox(box, dvd, 1);
  // The ratings 12, 16 and 0 make 16 the expected maximum. All three link rows share position 1,
  // which must not reduce the film count.
  int32_t f1 = neuFilm(12), f2 = neuFilm(16), f3 = neuFilm(0);
  for (int32_t f : {f1, f2, f3}) neu2(tDvdFilm, dvd, f, 1);
  // Content and comment texts are files named after the film id. One content file and two comment
  // files lead to the counts 1 and 2 below.
  testhilfe::schreibeDatei(app->getInhaltPfad() + std::to_string(f2) + ".txt", "Inhalt");
  testhilfe::schreibeDatei(app->getKommentarPfad() + std::to_string(f1) + ".txt", "K");
  testhilfe::schreibeDatei(app->getKommentarPfad() + std::to_string(f3) + ".txt", "K");
  BoxInfo info;
  db->getBoxInfo(box, &info);
  EXPECT_EQ(info.bVeraltet, 0);
  EXPECT_EQ(info.nMaxFsk, 16);
  EXPECT_EQ(info.lDvds, 1);
  EXPECT_EQ(info.lFilme, 3);
  EXPECT_EQ(info.lMitInhalt, 1);
  EXPECT_EQ(info.lMitKommentar, 2);

  // Links to missing DVDs and films still count.
  int32_t zweite = neuBox("Zweite");
  int32_t dvd2 = neuDvd("DVD2");
  neuDvdBox(zweite, dvd2, 1);
  // DVD 77 does not exist but its link row makes the DVD count 2. Film 88 likewise counts as one
  // film, yet has no rating to offer, so the maximum stays 0.
  neuDvdBox(zweite, 77, 2);
  neu2(tDvdFilm, dvd2, 88, 1);
  db->getBoxInfo(zweite, &info);
  EXPECT_EQ(info.lDvds, 2);
  EXPECT_EQ(info.lFilme, 1);
  EXPECT_EQ(info.nMaxFsk, 0);

  // No DVDs, and keys below 1 (which would match every link row): zeros.
  for (int32_t id : {neuBox("leer"), 0, -1}) {
    // A leftover value from before the call proves that the zeros are written by getBoxInfo even
    // when there is nothing to count.
    info.lDvds = 5;
    db->getBoxInfo(id, &info);
    EXPECT_EQ(info.lDvds, 0) << id;
    EXPECT_EQ(info.lFilme, 0);
    EXPECT_EQ(info.bVeraltet, 0);
  }

  BoxElement* b = db->getBox(box);
  // Both values are set to the opposite of what initBoxElement must leave behind, so a call that
  // did nothing would be noticed.
  b->info.lFilme = 9;
  b->info.bVeraltet = 0;
  db->initBoxElement(b);
  EXPECT_EQ(b->info.bVeraltet, 1);
  EXPECT_EQ(b->info.lFilme, 0);
  db->initBoxElement(nullptr);
  FreeBoxListe(b);
}

TEST_F(ElementeTest, RecordLookupsByExample) {
  Datensatz9 d;
  text(d.cpText, "Gesucht");
  // The top bit is set, so this serial number would be negative if it were handled as a signed
  // 32-bit value.
  d.SN = 0x80001234u;
  d.BytesLow = 5;
  d.BytesHigh = 1;
  d.Jahr = 2001;
  int32_t id = tDvd.insert(d);
  d.BytesHigh = 2;
  tDvd.insert(d);  // same serial, other size

  // Only the serial number and the two size halves are filled in; fields left at their defaults do
  // not restrict the search. On a hit the example itself is overwritten with the whole row,
  // including id, text and year.
  Datensatz9 bsp;
  bsp.SN = 0x80001234u;
  bsp.BytesLow = 5;
  bsp.BytesHigh = 1;
  ASSERT_TRUE(db->reloadDvd(&bsp));
  EXPECT_EQ(bsp.id, id);
  EXPECT_STREQ(bsp.cpText, "Gesucht");
  EXPECT_EQ(bsp.Jahr, 2001);

  Datensatz9 keiner;
  keiner.SN = 42;
  EXPECT_FALSE(db->reloadDvd(&keiner));
  // A failed search must leave the caller's record as it was.
  EXPECT_EQ(keiner.id, 0);
  EXPECT_STREQ(keiner.cpText, "");
  EXPECT_FALSE(db->reloadDvd(nullptr));

  int32_t box = neuBox("B");
  Datensatz12 b;
  b.id = box;
  ASSERT_TRUE(db->reloadBox(&b));
  EXPECT_STREQ(b.cpText, "B");
}

TEST_F(ElementeTest, LinkLookups) {
  int32_t dvd = neuDvd("D"), allein = neuDvd("allein");
  // No box rows exist in this test, so the answer comes from the link table alone. With two links
  // for one DVD, box 5 is expected: it has both the lower slot and the lower position.
  neuDvdBox(5, dvd, 1);
  neuDvdBox(6, dvd, 2);
  EXPECT_EQ(db->getBoxIdVonDvd(dvd), 5);
  EXPECT_EQ(db->getBoxIdVonDvd(allein), -1);
  int32_t film = neuFilm(0);
  neu2(tDvdFilm, dvd, film, 1);
  EXPECT_EQ(db->getDvdIdVonFilm(film), dvd);
  EXPECT_EQ(db->getDvdIdVonFilm(film + 1), -1);
  // Below 1 the example would match the first row of all.
  for (int32_t id : {0, -1}) {
    EXPECT_EQ(db->getBoxIdVonDvd(id), -1);
    EXPECT_EQ(db->getDvdIdVonFilm(id), -1);
  }
}

TEST_F(ElementeTest, ObjectListsComeInSlotOrderNumberedOneToN) {
  int32_t film = neuFilm(0), andere = neuFilm(0);
  int32_t a = neu1(tGenre, "Action"), b = neu1(tGenre, "Drama"), c = neu1(tGenre, "Krimi");
  // Film_Genre slots 2, 4, 9 belong to the film, with Pos 1, 3, 2.
  neu10(tFilmGenre, andere, a, 1);
  neu10(tFilmGenre, film, a, 1);
  neu10(tFilmGenre, andere, b, 2);
  neu10(tFilmGenre, film, b, 3);
  // Four rows of the other film fill slots 5 to 8, which puts the next row into slot 9.
  for (int i = 0; i < 4; ++i) neu10(tFilmGenre, andere, c, 3);
  neu10(tFilmGenre, film, c, 2);
  neu10(tFilmGenre, film, 55, 4);  // missing genre: no element, no number
  ObjektElement* l = db->getObjektListe(film, I_GENRE);
  // Order by stored Pos would give Action, Krimi, Drama. Slot order gives Action, Drama, Krimi,
  // and the stored 1, 3, 2 are replaced by a running 1, 2, 3.
  EXPECT_EQ(texte(l), std::vector<std::string>({"Action", "Drama", "Krimi"}));
  EXPECT_EQ(positionen(l), std::vector<int>({1, 2, 3}));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->nStatus, 0);
  EXPECT_EQ(l->hItem, nullptr);
  FreeObjektListe(l->pNext->pNext);

  // These types have no list here and give null; persons, for instance, are loaded by
  // getPersonenListe.
  for (int typ : {I_PERSON, I_FORMAT, I_VERPACKUNG, I_BOX, 0})
    EXPECT_EQ(db->getObjektListe(film, typ), nullptr) << typ;
}

TEST_F(ElementeTest, BoxExtrasInPositionOrderOrSlotOrder) {
  int32_t box = neuBox("B");
  int32_t x = neu1(tExtras, "X"), y = neu1(tExtras, "Y"), z = neu1(tExtras, "Z");
  neu2(tBoxExtras, box, x, 3);
  neu2(tBoxExtras, box, y, 1);
  // The missing extra shares position 2 with Z. It takes no number, so the position order is Y 1,
  // Z 2, X 3, while the same rows in slot order give X, Y, Z.
  neu2(tBoxExtras, box, 99, 2);
  neu2(tBoxExtras, box, z, 2);
  ObjektElement* nachPos = db->getBoxExtrasListe(box);
  EXPECT_EQ(texte(nachPos), std::vector<std::string>({"Y", "Z", "X"}));
  EXPECT_EQ(positionen(nachPos), std::vector<int>({1, 2, 3}));
  FreeObjektListe(nachPos);
  ObjektElement* nachSlot = db->getObjektListe(box, I_BOXEXTRA);
  EXPECT_EQ(texte(nachSlot), std::vector<std::string>({"X", "Y", "Z"}));
  EXPECT_EQ(positionen(nachSlot), std::vector<int>({1, 2, 3}));
  FreeObjektListe(nachSlot);
  // DVD extras go through their own link table.
  int32_t dvd = neuDvd("D");
  neu2(tDvdExtras, dvd, z, 1);
  ObjektElement* dvdExtras = db->getObjektListe(dvd, I_EXTRA);
  EXPECT_EQ(texte(dvdExtras), std::vector<std::string>({"Z"}));
  FreeObjektListe(dvdExtras);
}

TEST_F(ElementeTest, TheMemoryTraceOfAnObjectListNamesItsLoader) {
  int32_t box = neuBox("B"), film = neuFilm(0);
  neu2(tBoxExtras, box, neu1(tExtras, "X"), 1);
  neu10(tFilmGenre, film, neu1(tGenre, "G"), 1);
  struct Fall {
    const char* funktion;
    std::function<ObjektElement*()> lade;
  };
  const Fall faelle[] = {
      {"Datenbank::getBoxExtrasListe", [&] { return db->getBoxExtrasListe(box); }},
      {"Datenbank::subObjekt2", [&] { return db->getObjektListe(box, I_BOXEXTRA); }},
      {"Datenbank::subObjekt10", [&] { return db->getObjektListe(film, I_GENRE); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.funktion);
    // The log is removed for each case, and the mask is on only during the load, so lines from an
    // earlier case or from the release cannot mix in.
    plat::deleteFile(logDatei);
    logMaske = LOG_SPEICHER;
    ObjektElement* l = f.lade();
    logMaske = 0;
    ASSERT_NE(l, nullptr);
    std::vector<std::string> zeilen, erwartet, gefunden;
    // Each list has exactly one element, hence two allocations: first the element, then its
    // record. The order counts, since the vectors are compared as a whole.
    const std::pair<const char*, const void*> spuren[] = {{"[malloc] pElem", l},
                                                          {"[new] pNew", l->pObjekt1}};
    for (const auto& [was, p] : spuren)
      erwartet.push_back(std::string(was) + " = [" + zeigerText(p) + "] {" + f.funktion + "}");
    plat::readLines(logDatei, zeilen);
    // Keeps only lines traced from a Datenbank method and cuts off everything up to and including
    // ">: ", because that prefix is not part of the expected text.
    for (const std::string& z : zeilen)
      if (z.find("] {Datenbank::") != std::string::npos)
        gefunden.push_back(z.substr(z.find(">: ") + 3));
    EXPECT_EQ(gefunden, erwartet);
    FreeObjektListe(l);
  }
}

TEST_F(ElementeTest, LanguageNeedsItsAudioFormat) {
  int32_t film = neuFilm(0);
  int32_t de = neu1(tSprachen, "Deutsch"), en = neu1(tSprachen, "Englisch");
  int32_t dd = neu1(tTonformate, "DD 5.1"), weg = neu1(tTonformate, "weg");
  // Deleting the format after its insert leaves an id that was once valid, so the first link row
  // below points to a freed slot.
  ASSERT_TRUE(tTonformate.del(weg, false));
  // Of four rows, the first fails on its audio format and the third on its language 77. The second
  // and fourth remain and are numbered 1 and 2.
  neuFilmSprache(film, en, weg, 1);
  neuFilmSprache(film, de, dd, 2);
  neuFilmSprache(film, 77, dd, 3);
  neuFilmSprache(film, en, dd, 4);
  ObjektElement* l = db->getObjektListe(film, I_SPRACHE);
  EXPECT_EQ(texte(l), std::vector<std::string>({"Deutsch", "Englisch"}));
  EXPECT_EQ(positionen(l), std::vector<int>({1, 2}));
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->pObjekt2, nullptr);
  EXPECT_STREQ(l->pObjekt2->cpText, "DD 5.1");
  FreeObjektListe(l);
}

TEST_F(ElementeTest, PersonsWithFunctionsAndAliases) {
  int32_t film = neuFilm(0);
  int32_t p1 = neuPerson("Berg", "Anna"), p2 = neuPerson("Stein", "Karl");
  int32_t link = neuFilmPerson(film, p1, 1, 7);
  neuFilmPerson(film, 99, 1, 1);  // missing person
  int32_t link2 = neuFilmPerson(film, p2, 2, 3);
  int32_t a1 = neu1(tAlias, "Anni"), a2 = neu1(tAlias, "weg");
  ASSERT_TRUE(tAlias.del(a2, false));
  // Aliases hang on the link row between film and person, not on either of them, so the key is the
  // id neuFilmPerson returned. The deleted alias comes first and must be skipped without ending
  // the list.
  neu2(tFilmAlias, link, a2, 1);
  neu2(tFilmAlias, link, a1, 2);
  PersonenElement* l = db->getPersonenListe(film);
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->pNext, nullptr);
  EXPECT_EQ(l->pNext->pNext, nullptr);
  EXPECT_EQ(l->lLinkId, link);
  EXPECT_EQ(l->lFunktion, 1);
  // Unlike the object lists, person entries keep the stored position.
  EXPECT_EQ(l->Pos, 7);
  EXPECT_STREQ(l->pPerson->cpName, "Berg");
  ASSERT_NE(l->pAlias, nullptr);
  EXPECT_EQ(l->pAlias->pNext, nullptr);
  EXPECT_STREQ(static_cast<Datensatz1*>(l->pAlias->pObjekt)->cpText, "Anni");
  EXPECT_EQ(l->pNext->lLinkId, link2);
  EXPECT_EQ(l->pNext->pAlias, nullptr);
  FreePersonenListe(l->pNext);

  // Functions: slot order, the rows' positions, missing ones skipped.
  int32_t kamera = neu1(tFunktion, "Kamera");
  neu10(tFilmFkt, film, 2, 5);
  neu10(tFilmFkt, film, 44, 1);
  neu10(tFilmFkt, film, kamera, 2);
  FktElement* f = db->getFktListe(film);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->pNext, nullptr);
  EXPECT_EQ(f->lFunktion, 2);
  EXPECT_STREQ(f->cpText, "Regie");
  EXPECT_EQ(f->Pos, 5);
  EXPECT_EQ(f->pNext->lFunktion, kamera);
  EXPECT_EQ(f->pNext->Pos, 2);
  EXPECT_EQ(f->pNext->pNext, nullptr);
  // The search returns the element inside the list, not a copy, so it must not be released
  // separately.
  EXPECT_EQ(db->findFktElement(kamera, f), f->pNext);
  EXPECT_EQ(db->findFktElement(77, f), nullptr);
  FreeFktListe(f->pNext);
}

TEST_F(ElementeTest, TitlesOfOneType) {
  int32_t film = neuFilm(0);
  neuTitel(film, TITEL_ALTERNATIV, "Alt A");
  neuTitel(film, TITEL_HAUPT, "Haupt");
  neuTitel(film, TITEL_ALTERNATIV, "Alt B");
  TitelElement* t = db->getFilmTitel(film, TITEL_ALTERNATIV);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->pNext, nullptr);
  EXPECT_STREQ(t->cpTitel, "Alt A");
  EXPECT_STREQ(t->pNext->cpTitel, "Alt B");
  EXPECT_EQ(t->pNext->nTyp, TITEL_ALTERNATIV);
  FreeTitelListe(t->pNext);
  // The film has titles, but none of this type, and that alone gives null.
  EXPECT_EQ(db->getFilmTitel(film, TITEL_ORIGINAL), nullptr);
}

TEST_F(ElementeTest, KeysBelowOneLoadNothing) {
  // Rows that an owner of 0 or -1 would match as a wildcard.
  int32_t box = neuBox("B"), dvd = neuDvd("D"), film = neuFilm(0);
  int32_t g = neu1(tGenre, "G"), s = neu1(tSprachen, "S"), t = neu1(tTonformate, "T");
  int32_t e = neu1(tExtras, "E"), a = neu1(tAlias, "A"), p = neuPerson("P", "Q");
  neuDvdBox(box, dvd, 1);
  neu2(tDvdFilm, dvd, film, 1);
  neu2(tBoxExtras, box, e, 1);
  neu2(tDvdExtras, dvd, e, 1);
  neu10(tFilmGenre, film, g, 1);
  neu10(tFilmUntertitel, film, s, 1);
  neu10(tFilmFkt, film, 1, 1);
  neuFilmSprache(film, s, t, 1);
  int32_t fp = neuFilmPerson(film, p, 1, 1);
  neu2(tFilmAlias, fp, a, 1);
  neuTitel(film, 1, "Titel");
  // With rows in place, an empty result comes from the guard and not from empty tables. The value
  // -1 is also what the link lookups return for "none", so passing that on must load nothing.
  for (int32_t id : {0, -1}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(db->getDvdListe(id), nullptr);
    EXPECT_EQ(db->getFilmListe(id), nullptr);
    EXPECT_EQ(db->getBoxExtrasListe(id), nullptr);
    for (int typ :
         {I_EXTRA, I_GENRE, I_BILDFORMAT, I_SPRACHE, I_UNTERTITEL, I_FUNKTION, I_ALIAS, I_BOXEXTRA})
      EXPECT_EQ(db->getObjektListe(id, typ), nullptr) << typ;
    EXPECT_EQ(db->getPersonenListe(id), nullptr);
    EXPECT_EQ(db->getFktListe(id), nullptr);
    EXPECT_EQ(db->getFilmTitel(id, 1), nullptr);
  }
}

TEST_F(ElementeTest, AppendUnlinkAndRelease) {
  // Five films with sub-lists; released from the third.
  FilmElement* filme = nullptr;
  int32_t g = neu1(tGenre, "G");
  for (int i = 0; i < 5; ++i) {
    int32_t f = neuFilm(0);
    neu10(tFilmGenre, f, g, 1);
    FilmElement* e = db->getFilm(f);
    // The sub-lists are hung onto the film by hand and belong to it from then on; releasing the
    // film list has to release them too.
    e->pGenre = db->getObjektListe(f, I_GENRE);
    e->pFunktionen = new FktElement();
    // The first call finds a null head and sets it; later calls append at the end. Four steps back
    // from the fifth film therefore reach the head.
    db->addDvdFilmElement(e, &filme);
  }
  EXPECT_EQ(db->lastDvdFilmElement(filme)->pPrev->pPrev->pPrev->pPrev, filme);
  FreeFilmListe(filme->pNext->pNext);

  // delDvdElement: the head moves on; the only element leaves null.
  DvdElement* dvds = nullptr;
  for (int i = 0; i < 2; ++i) db->addDvdFilmElement(db->Obj2DvdListe(Datensatz9()), &dvds);
  // Kept before the removal, since the first element is gone afterwards and its pNext can no
  // longer be read.
  DvdElement* zweite = dvds->pNext;
  delDvdElement(dvds, &dvds);
  EXPECT_EQ(dvds, zweite);
  EXPECT_EQ(dvds->pPrev, nullptr);
  delDvdElement(dvds, &dvds);
  EXPECT_EQ(dvds, nullptr);
  delDvdElement(nullptr, &dvds);

  int32_t f = neuFilm(0);
  neu10(tFilmGenre, f, g, 1);
  ObjektElement* objekte = db->getObjektListe(f, I_GENRE);
  ASSERT_NE(objekte, nullptr);
  delObjektListenElement(objekte, &objekte);
  EXPECT_EQ(objekte, nullptr);

  // Text lists copy their texts.
  TextElement* texte = nullptr;
  std::string quelle = "eins";
  EXPECT_TRUE(db->addTextElement(1, quelle.c_str(), &texte));
  EXPECT_TRUE(db->addTextElement(2, "zwei", &texte));
  // Changing the source after the call would show through if the list had kept only the pointer.
  quelle = "XXXX";
  EXPECT_STREQ(texte->pText, "eins");
  EXPECT_EQ(texte->pNext->lWert, 2);
  // Without a list head there is nowhere to append, which is reported as false.
  EXPECT_FALSE(db->addTextElement(3, "drei", nullptr));
  // Takes the address of the head so that it can set it to null after the release.
  db->FreeTextListe(&texte);
  EXPECT_EQ(texte, nullptr);
  db->FreeTextListe(nullptr);
}

}  // namespace
