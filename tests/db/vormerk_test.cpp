// Stamp tags, watch lists and their entries, and the lookups of the
// watch-list exchange file.
#include "tests/db/KaskadenSammlung.h"

namespace {

using kaskade::SammlungTest;

class VormerkTest : public SammlungTest {
 protected:
  // The positions are copied in the order delivered and before the list is freed, because l must
  // not be used afterwards. A list without entries gives an empty vector: a null pointer skips the
  // loop.
  std::vector<int> positionen(int32_t liste) {
    Datensatz15 b;
    b.Vormerk_Id = liste;
    ListenElement* l = db->getVormerkEintraege(b);
    std::vector<int> pos;
    for (ListenElement* p = l; p; p = p->pNext) pos.push_back(static_cast<Datensatz15*>(p->pObjekt)->Pos);
    db->FreeVormerkListe(l);
    return pos;
  }
  int32_t eintrag(int32_t liste, int art, int32_t id) {
    Datensatz15 s;
    s.Vormerk_Id = liste;
    s.Objekt_Typ = art;
    s.Objekt_Id = id;
    s.Pos = 77;  // replaced by the count
    return db->speichereVormerkEintrag(s);
  }
};

TEST_F(VormerkTest, StampTagsStoredAndFound) {
  Datensatz11 s;
  s.Typ = 5;
  kaskade::setze(s.cpText, "Neu");
  int32_t id = db->insertStempelTag(s);
  s.Typ = 2;
  kaskade::setze(s.cpText, "DVD");
  int32_t id2 = db->insertStempelTag(s);
  ListenElement* l = db->getStempelTagListe();
  ASSERT_NE(db->findListenElement(id, l), nullptr);
  auto* t = static_cast<Datensatz11*>(db->findListenElement(id, l)->pObjekt);
  // Typ 5: boxes and films, not DVDs.
  EXPECT_TRUE(t->Typ & 1);
  EXPECT_FALSE(t->Typ & 2);
  EXPECT_TRUE(t->Typ & 4);
  EXPECT_STREQ(t->cpText, "Neu");
  EXPECT_EQ(db->findListenElement(99, l), nullptr);
  db->FreeStempelTagListe(l);

  s.id = id2;
  s.Typ = 6;
  EXPECT_TRUE(db->updateStempelTag(s));
  db->delStempelTag(id);
  s.id = id;
  EXPECT_FALSE(db->updateStempelTag(s));  // a free row is not rewritten
  l = db->getStempelTagListe();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->pObjekt->id, id2);
  EXPECT_EQ(static_cast<Datensatz11*>(l->pObjekt)->Typ, 6);
  EXPECT_EQ(l->pNext, nullptr);
  db->FreeStempelTagListe(l);
  db->delStempelTag(id2);
  // An empty table gives a null pointer, not a list with an empty head.
  EXPECT_EQ(db->getStempelTagListe(), nullptr);
}

TEST_F(VormerkTest, ListsAndEntries) {
  int32_t a = vormerkListe("Ansehen");
  int32_t b = vormerkListe("Kaufen");
  Datensatz1 beispiel;
  // Here the star is a wildcard: "K*" finds "Kaufen" and passes over "Ansehen". findeObjektId,
  // tested further down, does not treat it as one.
  kaskade::setze(beispiel.cpText, "K*");
  ListenElement* gefunden = db->sucheVormerkName(beispiel);
  ASSERT_NE(gefunden, nullptr);
  EXPECT_EQ(gefunden->pObjekt->id, b);
  db->FreeVormerkNamenListe(gefunden);

  EXPECT_EQ(positionen(a), std::vector<int>{});
  eintrag(a, ART_BOX, 1);
  eintrag(b, ART_FILM, 4);
  // The entry for b comes between those for a to show that each list counts for itself: a gets 1,
  // 2, 3 while b starts at 1.
  int32_t mitte = eintrag(a, ART_DVD, 2);
  eintrag(a, ART_FILM, 3);
  EXPECT_EQ(positionen(a), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(positionen(b), (std::vector<int>{1}));
  // The count decides, not the highest position.
  db->delVormerkEintrag(mitte, true);
  // After the delete a holds positions 1 and 3. Two entries are left, so the new one gets 2 + 1 =
  // 3, where the highest position plus one would give 4. Positions can therefore repeat within a
  // list.
  eintrag(a, ART_BOX, 5);
  EXPECT_EQ(positionen(a), (std::vector<int>{1, 3, 3}));
  // Without a list nothing is stored.
  ListenElement* alle = db->getAlleVormerkEintraege();
  int vorher = db->zaehleListe(alle);
  db->FreeVormerkListe(alle);
  EXPECT_EQ(eintrag(0, ART_BOX, 1), 0);
  alle = db->getAlleVormerkEintraege();
  EXPECT_EQ(db->zaehleListe(alle), vorher);
  db->FreeVormerkListe(alle);

  Datensatz1 neu;
  neu.id = a;
  kaskade::setze(neu.cpText, "Gesehen");
  EXPECT_TRUE(db->updateVormerkName(neu));
  db->delVormerkName(b);
  ListenElement* namen = db->getVormerkNamenListe();
  ASSERT_NE(namen, nullptr);
  EXPECT_STREQ(static_cast<Datensatz1*>(namen->pObjekt)->cpText, "Gesehen");
  EXPECT_EQ(namen->pNext, nullptr);
  db->FreeVormerkNamenListe(namen);
}

// The boxes with EANs 111 and 222 repeat the names "Gleich" and "Haupt", so a title alone does not
// identify an object. box3 has no EAN, and lose is a DVD in no box that carries the film frei.
class FindeObjektTest : public SammlungTest {
 protected:
  void SetUp() override {
    SammlungTest::SetUp();
    box1 = box("Was nun?", "111");
    box2 = box("Wasp", "222");
    box3 = box("Ohne", "");
    d1 = dvd(box1, "Gleich", 1);
    d2 = dvd(box2, "Gleich", 1);
    d3 = dvd(box2, "Gleich", 2);
    f1 = film(d1, "Haupt", 1);
    titel_(f1, 2, "Nebentitel");
    f2 = film(d2, "Haupt", 1);
    f3 = film(d3, "Wasp", 1);
    lose = db->insertDvd();  // in no box
    frei = film(lose, "Einsam", 1);
  }
 public:
  // Public because the lookup table takes addresses such as &FindeObjektTest::box1. The test class
  // derives from this one, and C++ does not let it form such a pointer to a protected member of
  // its base.
  int32_t box1 = 0, box2 = 0, box3 = 0, d1 = 0, d2 = 0, d3 = 0, f1 = 0, f2 = 0, f3 = 0, lose = 0,
          frei = 0;
};

TEST_F(FindeObjektTest, Lookups) {
  struct Fall {
    int art;
    const char* ean;
    const char* titel;
    int32_t FindeObjektTest::*erwartet;  // null: -1
  };
  // The EAN separates equal titles: "Haupt" is f1 under 111 and f2 under 222. Under 222 "Gleich"
  // fits both d2 and d3, and d3 is expected. "Einsam" exists but gives -1; its DVD is in no box.
  const Fall faelle[] = {
      {ART_BOX, "111", "Was nun?", &FindeObjektTest::box1},
      {ART_BOX, "", "Wasp", &FindeObjektTest::box2},  // an empty EAN matches any box
      {ART_BOX, "222", "", &FindeObjektTest::box2},
      {ART_BOX, "", "Was?", nullptr},   // not a pattern: "Wasp" does not fit
      {ART_BOX, "", "Was nun", nullptr},
      {ART_BOX, "", "", nullptr},       // nothing to look for
      {ART_BOX, "2*", "Wasp", nullptr},
      {ART_BOX, "", "Ohne  ", &FindeObjektTest::box3},  // trailing blanks ignored
      {ART_DVD, "111", "Gleich", &FindeObjektTest::d1},
      {ART_DVD, "222", "Gleich", &FindeObjektTest::d3},  // the later one wins
      {ART_DVD, "333", "Gleich", nullptr},
      {ART_DVD, "222", "Gl*", nullptr},
      {ART_FILM, "111", "Haupt", &FindeObjektTest::f1},
      {ART_FILM, "222", "Haupt", &FindeObjektTest::f2},
      {ART_FILM, "111", "Nebentitel", nullptr},  // main titles only
      {ART_FILM, "222", "Was?", nullptr},
      {ART_FILM, "222", "Wasp", &FindeObjektTest::f3},
      {ART_FILM, "", "Einsam", nullptr},
      {4, "111", "Was nun?", nullptr},
  };
  // A null erwartet is tested before it is applied to this. EXPECT lets the remaining rows run
  // after a mismatch, and the message names the row.
  for (const Fall& f : faelle)
    EXPECT_EQ(db->findeObjektId(f.art, f.ean, f.titel), f.erwartet ? this->*f.erwartet : -1)
        << f.art << " [" << f.ean << "] [" << f.titel << "]";
}

// The EAN is that of the box above the object: f1 is on d1, which is in box1, hence 111. No box,
// an unknown type and an unknown id give the same empty string, so the result does not tell them
// apart.
TEST_F(FindeObjektTest, BoxEanOfObjects) {
  EXPECT_EQ(db->getBoxEanVonObjekt(box1, ART_BOX), "111");
  EXPECT_EQ(db->getBoxEanVonObjekt(d3, ART_DVD), "222");
  EXPECT_EQ(db->getBoxEanVonObjekt(f1, ART_FILM), "111");
  EXPECT_EQ(db->getBoxEanVonObjekt(frei, ART_FILM), "");
  EXPECT_EQ(db->getBoxEanVonObjekt(lose, ART_DVD), "");
  EXPECT_EQ(db->getBoxEanVonObjekt(box1, 4), "");
  EXPECT_EQ(db->getBoxEanVonObjekt(999, ART_BOX), "");
}

}  // namespace
