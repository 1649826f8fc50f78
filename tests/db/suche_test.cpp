// The criteria search: normalising chains, the hits and their reasons over a
// small known collection, the progress report and the hit list.
#include <cstdlib>

#include "tests/db/KaskadenSammlung.h"

namespace {

using kaskade::SammlungTest;

// One criterion in short form for the tables below. kette copies art to lObjekt, code to
// lKriterium, op to lOperator and link to lVerknuepfung; a null daten leaves the node without a
// text.
struct K {
  int art, code, op, link;
  const char* daten;
};

// A chain as the search dialog builds it: zeroed C heap nodes.
SuchKriterium* kette(const std::vector<K>& ks) {
  SuchKriterium* erstes = nullptr;
  // Points at the link to fill next: first the head, then the pNext of the last node. The first
  // node so needs no special case, and an empty vector returns null.
  SuchKriterium** weiter = &erstes;
  for (const K& k : ks) {
    // A zeroed node has null pNext and pPartner, so the last one ends the chain and no node has a
    // partner until pruefeKriterien sets one. Memory from calloc has to go back through free, as
    // in freiKette.
    auto* s = static_cast<SuchKriterium*>(std::calloc(1, sizeof(SuchKriterium)));
    s->lObjekt = k.art;
    s->lKriterium = k.code;
    s->lOperator = k.op;
    s->lVerknuepfung = k.link;
    // The node needs a heap copy of its own, since freiKette passes pDaten to free and a string
    // literal must not go there. A pDaten left null does no harm, as free ignores null.
    if (k.daten) s->pDaten = strdup(k.daten);
    *weiter = s;
    weiter = &s->pNext;
  }
  return erstes;
}

// Reads pNext before the node is freed. pPartner is not followed: a partner is another node of the
// same chain and would be freed twice.
void freiKette(SuchKriterium* k) {
  while (k) {
    SuchKriterium* n = k->pNext;
    std::free(k->pDaten);
    std::free(k);
    k = n;
  }
}

// Writes each progress call as one line into rufe, so that a test can compare number, order and
// arguments of the calls in one step.
struct Aufzeichnung : SuchFortschritt {
  std::vector<std::string> rufe;
  void ProgressInit(int von, int bis, int schritt) override {
    rufe.push_back(formatiere("init %d %d %d", von, bis, schritt));
  }
  void ProgressStep() override { rufe.push_back("step"); }
  void ProgressReset() override { rufe.push_back("reset"); }
};

constexpr int EQ = 1, NE = 2, GT = 3, GE = 4;
// Values for lVerknuepfung. UND and ODER join a criterion to the result so far, from left to
// right; PAAR ties it to the criterion directly before it, so that both are tested on the same
// row, such as one language with its audio format.
constexpr int PAAR = 1, UND = 2, ODER = 3;

// Builds three boxes, four DVDs and four films that differ in a few points each, so that a wrong
// rule shows as an extra or absent hit. treffer runs a chain against them. A further film in SetUp
// would also change the count in NoChainOrUnknownKindGivesNoHits and the steps in
// ProgressAndLoadedHits.
class SucheTest : public SammlungTest {
 protected:
  void SetUp() override {
    SammlungTest::SetUp();
    int32_t krimi = katalog(I_GENRE, "Krimi"), drama = katalog(I_GENRE, "Drama"),
            komoedie = katalog(I_GENRE, "Komödie");
    int32_t deutsch = katalog(I_SPRACHE, "Deutsch"), englisch = katalog(I_SPRACHE, "Englisch");
    int32_t dts = katalog(I_TONFORMAT, "DTS"), stereo = katalog(I_TONFORMAT, "Stereo");
    int32_t breit = katalog(I_BILDFORMAT, "16:9");
    int32_t booklet = katalog(I_EXTRA, "Booklet"), poster = katalog(I_EXTRA, "Poster");
    int32_t amaray = katalog(I_VERPACKUNG, "Amaray");
    katalog(I_FORMAT, "DVD-9");
    int32_t ada = person("Ada", "Lind"), bo = person("Bo", "Berg");

    b1 = box("Alpha", "111");
    b2 = box("Beta", "222");
    b3 = box("Gamma", "333", amaray);
    // Alpha has both extras, Beta the poster alone and Gamma none. The negated "Book*" therefore
    // finds Beta, with its poster as the reason, and Gamma, which has nothing that could match.
    extra(ART_BOX, b1, booklet);
    extra(ART_BOX, b1, poster);
    extra(ART_BOX, b2, poster);

    // The last argument is a bit mask with bit n-1 for region n: 4 is bit 2 and so region 3, 63 is
    // bits 0 to 5. Mask 0 counts as a hit for region 3 too, so that search finds d1, d2 and d3,
    // and its negation leaves d4.
    d1 = dvd(b1, "Eins", 1, 0);
    d2 = dvd(b1, "Zwei", 2, 4);    // region 3
    d3 = dvd(b2, "Drei", 1, 63);   // regions 1 to 6
    d4 = dvd(b3, "Vier", 1, 2);    // region 2
    extra(ART_DVD, d2, booklet);

    f1 = film(d1, "Der Fall", 1, 12, 100, 1990);
    // The title mask of a search selects among these: 1 covers the title passed to film, 2 finds
    // "The Case", and 7 takes in "Le Cas" as well.
    titel_(f1, 2, "The Case");
    titel_(f1, 3, "Le Cas");
    link10(f1, I_GENRE, krimi);
    link10(f1, I_GENRE, drama);
    link10(f1, I_BILDFORMAT, breit);
    link10(f1, I_UNTERTITEL, englisch);
    link10(f1, I_FUNKTION, 1);
    // f1 and f2 hold the same languages and audio formats crosswise: Deutsch comes with DTS here
    // and with Stereo in f2. Deutsch and DTS as separate criteria find both films, as a pair f1
    // alone.
    sprache(f1, deutsch, dts);
    sprache(f1, englisch, stereo);
    mitwirkend(f1, ada, 1, {"Addy"});
    // In the reason the line break appears as ^ and the text is cut after 24 characters: 11 for
    // the first line, 1 for the break, 12 for "Zweite Zeile", then three dots.
    app->setInhalt(f1, "Erste Zeile\nZweite Zeile mit mehr");

    f2 = film(d1, "Drama Zwei mit sehr langem Titel", 2, 16, 120, 2001);
    link10(f2, I_GENRE, drama);
    link10(f2, I_FUNKTION, 2);
    sprache(f2, deutsch, stereo);
    sprache(f2, englisch, dts);
    // Bo is entered before Ada, both with function 2, Regie; Ada's row in f1 has function 1,
    // Darsteller. f3 and f4 get no people, so a negated person criterion lets them pass.
    mitwirkend(f2, bo, 2);
    mitwirkend(f2, ada, 2);

    f3 = film(d2, "Komödie", 1, 18, 80, 2005);
    link10(f3, I_GENRE, komoedie);
    f4 = film(d3, "Ohne", 1, 0, 60, 1980);
    // The pattern * matches any text, yet f4 is not expected in that case, because it has no
    // content text to compare.
    app->loescheInhalt(f4);
  }

  // The ids of the hits and the reason of one of them.
  std::vector<int32_t> treffer(const std::vector<K>& ks, int maske = 1, int32_t grundVon = 0,
                               std::string* grund = nullptr, SuchFortschritt* fs = nullptr) {
    SuchKriterium* k = kette(ks);
    // Has to run before suche: it corrects links and operators and sets pPartner, on which the
    // pair cases rely. A box EAN linked with PAAR to a title, for example, is turned into UND
    // here.
    db->pruefeKriterien(k);
    TrefferElement* t = db->suche(k, fs, maske);
    // The chain is gone before the hits are read, so no hit may point into it; pGrund in
    // particular needs its own text.
    freiKette(k);
    std::vector<int32_t> ids;
    for (TrefferElement* p = t; p; p = p->pNext) {
      int32_t id = p->lObjekt == 1 ? p->lBoxId : p->lObjekt == 2 ? p->lDvdId : p->lFilmId;
      EXPECT_EQ(p->lBoxId + p->lDvdId + p->lFilmId, id) << "only the kind's id is set";
      ids.push_back(id);
      // A hit without a reason has a null pGrund. Recording it as "(null)" tells it from an id
      // that is not among the hits, for which grund keeps its old value.
      if (grund && id == grundVon) *grund = p->pGrund ? p->pGrund : "(null)";
    }
    db->FreeTrefferListe(t);
    return ids;
  }

 public:
  // Public because the test bodies form &S::f1 in a class derived from this one, where a protected
  // member could not be named through SucheTest.
  int32_t b1 = 0, b2 = 0, b3 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0;
};

// One row of the search table. Hits are given as member pointers and resolved against the running
// fixture. A null grundVon records no reason, and a null grund skips that check.
struct Fall {
  const char* name;
  std::vector<K> kette;
  int maske;
  std::vector<int32_t SucheTest::*> erwartet;
  int32_t SucheTest::*grundVon;
  const char* grund;
};

TEST_F(SucheTest, ChainsHitsAndReasons) {
  using S = SucheTest;
  // A criterion reads kind, code, operator, link, text, with kind 1 for boxes, 2 for DVDs, 3 for
  // films. The fold case tells the groupings apart: Drama gives f1 and f2, FSK above 12 leaves f2,
  // the title Kom* adds f3. Grouped from the right it would be f2 alone, since f3 is no drama.
  // Entries of a reason need not follow the chain: year, length, genre is reported as genre,
  // length, year.
  const Fall faelle[] = {
      {"genre or genre",
       {{3, 6, EQ, UND, "Krimi"}, {3, 6, EQ, ODER, "Drama"}}, 1, {&S::f1, &S::f2}, &S::f1,
       "Genre: <Krimi> Genre: <Drama> "},
      {"left fold: (A and B) or C",
       {{3, 6, EQ, UND, "Drama"}, {3, 2, GT, UND, "12"}, {3, 1, EQ, ODER, "Kom*"}}, 1,
       {&S::f2, &S::f3}, &S::f2, "Genre: <Drama> FSK: <16> "},
      {"negated list: films without the genre pass",
       {{3, 6, NE, UND, "Krimi"}}, 1, {&S::f2, &S::f3, &S::f4}, &S::f2, "Genre: <Drama> "},
      {"fsk 0 compares for equality", {{3, 2, GT, UND, "0"}}, 1, {&S::f1, &S::f2, &S::f3},
       &S::f1, "FSK: <12> "},
      {"fsk 0 with =", {{3, 2, EQ, UND, "0"}}, 1, {&S::f4}, &S::f4, "FSK: <0> "},
      {"fsk above 12", {{3, 2, GT, UND, "12"}}, 1, {&S::f2, &S::f3}, nullptr, nullptr},
      {"fsk 99 with = finds none", {{3, 2, EQ, UND, "99"}}, 1, {}, nullptr, nullptr},
      {"length and year marked last",
       {{3, 4, GE, UND, "1990"}, {3, 3, GE, UND, "100"}, {3, 6, EQ, UND, "Drama"}}, 1,
       {&S::f1, &S::f2}, &S::f1, "Genre: <Drama> Laenge: <100> Jahr: <1990> "},
      {"main titles only", {{3, 1, EQ, UND, "The*"}}, 1, {}, nullptr, nullptr},
      {"original titles", {{3, 1, EQ, UND, "The*"}}, 2, {&S::f1}, &S::f1, "Titel: <The Case> "},
      {"all titles", {{3, 1, EQ, UND, "Le*"}}, 7, {&S::f1}, nullptr, nullptr},
      {"long title shortened", {{3, 1, EQ, UND, "Drama*"}}, 1, {&S::f2}, &S::f2,
       "Titel: <Drama Zwei mit sehr lang...> "},
      {"language with audio format pair",
       {{3, 7, EQ, UND, "Deutsch"}, {3, 8, EQ, PAAR, "DTS"}}, 1, {&S::f1}, &S::f1,
       "Sprache: <Deutsch> <=> Tonformat: <DTS> "},
      {"language and audio format unpaired",
       {{3, 7, EQ, UND, "Deutsch"}, {3, 8, EQ, UND, "DTS"}}, 1, {&S::f1, &S::f2}, nullptr,
       nullptr},
      {"pair written audio format first",
       {{3, 8, EQ, UND, "DTS"}, {3, 7, EQ, PAAR, "Deutsch"}}, 1, {&S::f1}, &S::f1,
       "Sprache: <Deutsch> <=> Tonformat: <DTS> "},
      // Both halves of a pair test the same flag: "!=" on one and "=" on the
      // other can never hold together.
      {"pair with opposite operators", {{3, 7, NE, UND, "Deutsch"}, {3, 8, EQ, PAAR, "DTS"}}, 1,
       {}, nullptr, nullptr},
      {"person with function pair",
       {{3, 10, EQ, UND, "Ada*"}, {3, 11, EQ, PAAR, "Darsteller"}}, 1, {&S::f1}, &S::f1,
       "Person: <Ada Lind> <=> Funktion: <Darsteller> "},
      {"pair written function first",
       {{3, 11, EQ, UND, "Regie"}, {3, 10, EQ, PAAR, "Ada*"}}, 1, {&S::f2}, &S::f2,
       "Person: <Ada Lind> <=> Funktion: <Regie> "},
      // The person's operator decides a person pair in either order; the
      // function's operator decides which rows give a reason.
      {"person negated in a pair",
       {{3, 10, NE, UND, "Ada*"}, {3, 11, EQ, PAAR, "Regie"}}, 1, {&S::f1, &S::f3, &S::f4},
       &S::f1, "(null)"},
      {"person negated in a pair, function first",
       {{3, 11, EQ, UND, "Regie"}, {3, 10, NE, PAAR, "Ada*"}}, 1, {&S::f1, &S::f3, &S::f4},
       &S::f1, "(null)"},
      {"function negated in a pair",
       {{3, 10, EQ, UND, "Ada*"}, {3, 11, NE, PAAR, "Regie"}}, 1, {&S::f2}, &S::f2,
       "Person: <Bo Berg> <=> Funktion: <Regie> "},
      {"function negated in a pair, function first",
       {{3, 11, NE, UND, "Regie"}, {3, 10, EQ, PAAR, "Ada*"}}, 1, {&S::f2}, &S::f2,
       "Person: <Bo Berg> <=> Funktion: <Regie> "},
      // The pair joins the criteria before it with the link of its first half.
      {"person pair joined with or",
       {{3, 6, EQ, UND, "Kom*"}, {3, 10, EQ, ODER, "Ada*"}, {3, 11, EQ, PAAR, "Regie"}}, 1,
       {&S::f2, &S::f3}, nullptr, nullptr},
      {"person pair joined with or, function first",
       {{3, 6, EQ, UND, "Kom*"}, {3, 11, EQ, ODER, "Regie"}, {3, 10, EQ, PAAR, "Ada*"}}, 1,
       {&S::f2, &S::f3}, nullptr, nullptr},
      {"a language does not pair with a person",
       {{3, 7, EQ, UND, "Deutsch"}, {3, 10, EQ, PAAR, "Bo*"}}, 1, {&S::f2}, &S::f2,
       "Sprache: <Deutsch> Person: <Bo Berg> "},
      {"function unpaired", {{3, 11, EQ, UND, "Regie"}}, 1, {&S::f2}, &S::f2, "Funktion: <Regie> "},
      {"picture format and subtitle",
       {{3, 5, EQ, UND, "16:9"}, {3, 9, EQ, UND, "Engl*"}}, 1, {&S::f1}, &S::f1,
       "Bildformat: <16:9> Untertitel: <Englisch> "},
      {"alias", {{3, 14, EQ, UND, "Addy"}}, 1, {&S::f1}, &S::f1, "Alias: <Addy> "},
      {"content text", {{3, 12, EQ, UND, "*mit mehr"}}, 1, {&S::f1}, &S::f1,
       "Inhalt: <Erste Zeile^Zweite Zeile...> "},
      {"no content text fails =", {{3, 12, EQ, UND, "*"}}, 1, {&S::f1, &S::f2, &S::f3}, nullptr,
       nullptr},
      {"comment text", {{3, 13, EQ, UND, "Kommentar 3*"}}, 1, {&S::f3}, &S::f3,
       "Kommentar: <Kommentar 3> "},
      {"box title", {{1, 1, EQ, UND, "A*"}}, 1, {&S::b1}, &S::b1, "Bezeichnung: <Alpha> "},
      {"box ean negated", {{1, 2, GT, UND, "111"}}, 1, {&S::b2, &S::b3}, &S::b3, "EAN: <333> "},
      {"packaging", {{1, 3, EQ, UND, "Ama*"}}, 1, {&S::b3}, &S::b3, "Verpackung: <Amaray> "},
      {"box extras negated with wildcard", {{1, 4, NE, UND, "Book*"}}, 1, {&S::b2, &S::b3},
       &S::b2, "Extra: <Poster> "},
      {"box pair becomes and", {{1, 1, EQ, UND, "Alpha"}, {1, 2, EQ, PAAR, "222"}}, 1, {},
       nullptr, nullptr},
      {"region 0 with =", {{2, 3, EQ, UND, "0"}}, 1, {&S::d1, &S::d3}, &S::d3, "RC: = <0> "},
      {"region 3", {{2, 3, EQ, UND, "3"}}, 1, {&S::d1, &S::d2, &S::d3}, nullptr, nullptr},
      {"region 3 negated", {{2, 3, NE, UND, "3"}}, 1, {&S::d4}, &S::d4, "RC: != <3> "},
      {"dvd year and extras",
       {{2, 2, GE, UND, "2002"}, {2, 8, EQ, UND, "Booklet"}}, 1, {&S::d2}, &S::d2,
       "Jahr: <2002> Extras: <Booklet> "},
      {"dvd title or", {{2, 1, EQ, UND, "Eins"}, {2, 1, EQ, ODER, "Vier"}}, 1, {&S::d1, &S::d4},
       nullptr, nullptr},
  };
  for (const Fall& f : faelle) {
    std::string grund;
    std::vector<int32_t> erwartet;
    for (auto m : f.erwartet) erwartet.push_back(this->*m);
    // Order counts as well as content, since whole vectors are compared. Without grundVon the id 0
    // is passed, which matches no row, so grund stays empty.
    EXPECT_EQ(treffer(f.kette, f.maske, f.grundVon ? this->*f.grundVon : 0, &grund), erwartet)
        << f.name;
    if (f.grund) {
      EXPECT_EQ(grund, f.grund) << f.name;
    }
  }
}

TEST_F(SucheTest, NormalisingChains) {
  SuchKriterium* k = kette({{3, 6, 4, PAAR, "x"},     // first: link UND, text: >= becomes =
                            {1, 7, 3, PAAR, "x"},     // kind follows the first; > becomes !=
                            {3, 8, 5, PAAR, "x"},     // pairs with the language; < becomes !=
                            {3, 8, 6, PAAR, "x"},     // its predecessor is paired already
                            {3, 2, 3, PAAR, "12"},    // numbers keep their operator
                            {3, 10, 7, ODER, "x"},    // other operators stay
                            {3, 11, 2, PAAR, "x"}});
  SuchKriterium* letztes = db->pruefeKriterien(k);
  std::vector<int> links, ops;
  // Keeps the nodes by position, so that the partner checks can name them by index.
  std::vector<SuchKriterium*> knoten;
  for (SuchKriterium* p = k; p; p = p->pNext) {
    links.push_back(p->lVerknuepfung);
    ops.push_back(p->lOperator);
    knoten.push_back(p);
    EXPECT_EQ(p->lObjekt, 3);
  }
  EXPECT_EQ(letztes, knoten.back());
  // Code 7 after 6 forms no pair, nor does FSK after an audio format, so both fall back to UND.
  // The two PAAR links that remain are 8 after 7 and 11 after 10.
  EXPECT_EQ(links, (std::vector<int>{UND, UND, PAAR, UND, UND, ODER, PAAR}));
  // For texts 3 and 5 turn into 2, and 4 and 6 into 1. The FSK criterion keeps its 3.
  EXPECT_EQ(ops, (std::vector<int>{1, 2, 2, 1, 3, 7, 2}));
  EXPECT_EQ(knoten[1]->pPartner, knoten[2]);
  EXPECT_EQ(knoten[2]->pPartner, knoten[1]);
  EXPECT_EQ(knoten[3]->pPartner, nullptr);
  EXPECT_EQ(knoten[5]->pPartner, knoten[6]);
  EXPECT_EQ(knoten[0]->pPartner, nullptr);
  // A second run gives the same chain.
  db->pruefeKriterien(k);
  std::vector<int> nochmal;
  for (SuchKriterium* p = k; p; p = p->pNext) nochmal.push_back(p->lVerknuepfung);
  // A link lowered from PAAR to UND must stay so, and a real pair must be found again; otherwise
  // checking a chain twice would change its meaning.
  EXPECT_EQ(nochmal, links);
  EXPECT_EQ(knoten[1]->pPartner, knoten[2]);
  freiKette(k);
  EXPECT_EQ(db->pruefeKriterien(nullptr), nullptr);
}

TEST_F(SucheTest, NoChainOrUnknownKindGivesNoHits) {
  EXPECT_EQ(db->suche(nullptr, nullptr, 1), nullptr);
  // Kind 4 is neither box, DVD nor film. The pattern * would match any text, so the null result is
  // due to the kind.
  SuchKriterium* k = kette({{4, 1, EQ, UND, "*"}});
  EXPECT_EQ(db->suche(k, nullptr, 1), nullptr);
  freiKette(k);
  // Unknown codes leave the result unchanged: every film passes.
  EXPECT_EQ(treffer({{3, 42, EQ, UND, "x"}}).size(), 4u);
}

TEST_F(SucheTest, ReasonIsCappedAndNotRepeated) {
  int32_t f5 = film(d4, "Viele", 1);
  // Each name has 31 characters. Even cut to 24 plus dots, as long titles are, an entry takes 37,
  // so ten need 370 against the limit of 256.
  for (int i = 0; i < 10; ++i) link10(f5, I_GENRE, katalog(I_GENRE, formatiere("Genre %02d mit einem langen Namen", i)));
  std::string grund;
  // The same criterion twice marks the same genres twice; the reason must still list each once.
  auto ids = treffer({{3, 6, EQ, UND, "Genre*"}, {3, 6, EQ, UND, "Genre*"}}, 1, f5, &grund);
  EXPECT_EQ(ids, std::vector<int32_t>{f5});
  EXPECT_LE(grund.size(), 256u);
  EXPECT_EQ(grund.find("Genre: <Genre 00"), 0u);
  EXPECT_EQ(grund.find("Genre: <Genre 00", 1), std::string::npos);
  // The lower bound shows that the reason is filled close to its limit and not dropped or cut
  // early.
  EXPECT_GT(grund.size(), 200u);
}

TEST_F(SucheTest, ProgressAndLoadedHits) {
  Aufzeichnung fs;
  SuchKriterium* k = kette({{3, 6, EQ, UND, "Drama"}});
  db->pruefeKriterien(k);
  TrefferElement* t = db->suche(k, &fs, 1);
  freiKette(k);
  // One step for each of the four films examined, although two of them are hits. Loading below
  // counts the hits instead, hence "init 1 2 1".
  std::vector<std::string> erwartet = {"init 1 4 1", "step", "step", "step", "step", "reset"};
  EXPECT_EQ(fs.rufe, erwartet);
  ASSERT_EQ(db->zaehleTrefferListe(t), 2);
  fs.rufe.clear();
  db->ladeTreffer(t, &fs);
  EXPECT_EQ(fs.rufe, (std::vector<std::string>{"init 1 2 1", "step", "step", "reset"}));
  ASSERT_NE(t->pFilm, nullptr);
  EXPECT_STREQ(t->pFilm->cpTitel, "Der Fall");
  // ladeTreffer fills the record of the hit's own kind; the box pointer of a film hit stays null.
  EXPECT_EQ(t->pBox, nullptr);
  ASSERT_NE(t->pNext->pFilm, nullptr);
  EXPECT_EQ(t->pNext->pFilm->id, f2);
  db->FreeTrefferListe(t);

  TrefferElement* liste = nullptr;
  TrefferElement* a = db->newTrefferElement();
  TrefferElement* b = db->newTrefferElement();
  b->pNext = a;  // stale link is cut on append
  // The head is passed by address because the first append has to set it. Had b kept its link to
  // a, the second append would close a ring, and counting or freeing the list would not end.
  db->addTrefferElement(a, &liste);
  db->addTrefferElement(b, &liste);
  // Appending null changes nothing: the count stays at 2.
  db->addTrefferElement(nullptr, &liste);
  EXPECT_EQ(db->zaehleTrefferListe(liste), 2);
  db->FreeTrefferListe(liste);
  db->FreeTrefferListe(nullptr);
}

}  // namespace
