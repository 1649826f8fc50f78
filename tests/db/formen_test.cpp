// The fifteen shapes: every slot layout byte for byte (built here from the
// documented layout, not by the engine's encoder), the query rules of single
// shapes and the trace lines that depart from the common pattern.
#include <gmock/gmock.h>

#include "db/tabellen/Tabelle1.h"
#include "db/tabellen/Tabelle10.h"
#include "db/tabellen/Tabelle11.h"
#include "db/tabellen/Tabelle12.h"
#include "db/tabellen/Tabelle13.h"
#include "db/tabellen/Tabelle14.h"
#include "db/tabellen/Tabelle15.h"
#include "db/tabellen/Tabelle2.h"
#include "db/tabellen/Tabelle3.h"
#include "db/tabellen/Tabelle4.h"
#include "db/tabellen/Tabelle5.h"
#include "db/tabellen/Tabelle6.h"
#include "db/tabellen/Tabelle7.h"
#include "db/tabellen/Tabelle8.h"
#include "db/tabellen/Tabelle9.h"
#include "db/tabellen/TabelleVormerk.h"
#include "tests/db/TabellenTest.h"

using namespace dbtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Full-width texts that end in Windows-1252 letters.
const std::string UMLAUTE = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x80";
// The text fills its field to the last byte: voll(16, '4') is eight times '4' and then the eight
// letters. This leaves no zero on disk, so a reader that needs a terminator there would run into
// the next field. breite must be at least 8, or the subtraction wraps around.
std::string voll(size_t breite, char c) { return std::string(breite - 8, c) + UMLAUTE; }

// Every field of a record as text, for comparing records.
std::string felder(const Datensatz1& s) { return formatiere("%d|%s", s.id, s.cpText); }
// Signed fields are printed with %d and unsigned ones with %u, so a wrong sign shows: a Pos of
// 0xBEEF must read 48879. In the shapes with texts, %s stops at the first zero, so bytes behind it
// take no part in the comparison.
std::string felder(const Datensatz2& s) {
  return formatiere("%d|%d|%d|%u", s.id, s.DVD_Id, s.Objekt1_Id, s.Pos);
}
std::string felder(const Datensatz3& s) {
  return formatiere("%d|%d|%d|%d|%u", s.id, s.Film_Id, s.Person_Id, s.Funktion, s.Pos);
}
std::string felder(const Datensatz4& s) {
  return formatiere("%d|%d|%u|%s|%u", s.id, s.Fremd_Id, s.Typ, s.cpTitel, s.Pos);
}
std::string felder(const Datensatz5& s) {
  return formatiere("%d|%u|%u|%u", s.id, s.FSK, s.Laenge, s.Jahr);
}
std::string felder(const Datensatz6& s) {
  return formatiere("%d|%d|%d|%d|%u", s.id, s.Film_Id, s.Sprachen_Id, s.Tonformat_Id, s.Pos);
}
std::string felder(const Datensatz7& s) {
  return formatiere("%d|%d|%d|%d|%u", s.id, s.Box_Id, s.DVD_Id, s.Sammelbox_Id, s.Pos);
}
std::string felder(const Datensatz8& s) {
  return formatiere("%d|%u|%s|%s", s.id, s.Instanz, s.cpName, s.cpVorname);
}
std::string felder(const Datensatz9& s) {
  return formatiere("%d|%u|%u|%u|%s|%d|%u|%u|%u|%u", s.id, s.Jahr, s.RC, s.Opt, s.cpText,
                    s.Formate_Id, s.SN, s.Laenge, s.BytesLow, s.BytesHigh);
}
std::string felder(const Datensatz10& s) {
  return formatiere("%d|%d|%d|%u", s.id, s.Film_Id, s.Objekt1_Id, s.Pos);
}
std::string felder(const Datensatz11& s) { return formatiere("%d|%u|%s", s.id, s.Typ, s.cpText); }
// The numbers come before the texts here, as opposed to the slot, where the texts come first. A
// record printed this way is not a picture of its bytes.
std::string felder(const Datensatz12& s) {
  return formatiere("%d|%d|%d|%s|%s", s.id, s.Verpackungs_Id, s.Zusatz_Id, s.cpEAN, s.cpText);
}
std::string felder(const Datensatz13& s) {
  return formatiere("%d|%d|%u|%d|%s", s.id, s.lFilterId, s.Typ, s.lIntern, s.cpExtern);
}
std::string felder(const Datensatz14& s) {
  return formatiere("%d|%d|%d|%d", s.id, s.Vormerk_Id, s.Objekt_Typ, s.Objekt_Id);
}
std::string felder(const Datensatz15& s) {
  return formatiere("%d|%d|%d|%d|%u", s.id, s.Vormerk_Id, s.Objekt_Typ, s.Objekt_Id, s.Pos);
}

// golden checks both directions against bytes the test put together itself: the encoder by
// comparing the file after an insert, the decoder by reading a file the test wrote. An error made
// alike in both directions would pass a plain round trip but not this.
class FormenTest : public TabellenTest {
 protected:
  // rumpf: the slot's bytes after the id word. The engine writes the record
  // as exactly these bytes, reads them back into the same fields, and writes
  // a default record as zeros.
  template <class T, class S>
  void golden(const S& s, const std::string& rumpf) {
    // A new name for each call gives each shape its own file, so the first insert gets id 1 and
    // slots can be counted from the start of the file.
    const std::string name = "Form" + std::to_string(++formen_);
    T t;
    t.strName = name;
    ASSERT_TRUE(t.create());
    // The expected bytes plus the id word must fill one slot exactly, as for Tabelle5: 1 + 2 + 2 +
    // 4 = 9. A wrong length would shift the second slot and make the later comparisons misleading,
    // so the test stops here.
    ASSERT_EQ(rumpf.size() + 4, t.recordSize());
    const std::string slot1 = belegt(1) + rumpf;
    // A shape whose class offers no insert for this record still compiles; its encoder checks are
    // left out and only reading is tested.
    if constexpr (requires { t.insert(s); }) {
      EXPECT_EQ(t.insert(s), 1);
      EXPECT_EQ(hex(bytes(name)), hex(slot1));
    }
    // The file is replaced by two slots with equal bodies. The records read below thus come from
    // the test's bytes and not from the engine's encoder, and a shape without insert gets its rows
    // this way.
    schreibe(name, slot1 + belegt(2) + rumpf);
    ListenElement* e = t.select(2);
    ASSERT_NE(e, nullptr);
    // The id is not part of the body but comes from the slot's first word, so the expected record
    // differs from s in the id alone: 2 here, 1 for the head of the full list.
    S erwartet = s;
    erwartet.id = 2;
    EXPECT_EQ(felder(*static_cast<S*>(e->pObjekt)), felder(erwartet));
    Tabelle::delListe(e);
    e = t.selectAll();
    ASSERT_THAT(ids(e), ElementsAre(1, 2));
    erwartet.id = 1;
    EXPECT_EQ(felder(*static_cast<S*>(e->pObjekt)), felder(erwartet));
    Tabelle::delListe(e);
    if constexpr (requires { t.insert(s); }) {
      EXPECT_EQ(t.insert(S()), 3);
      // Two slots precede the new one, so the text from 2 * recordSize() on is the third slot
      // alone. Apart from its id word it must be zero, which would fail if the encoder passed on
      // bytes it never set.
      EXPECT_EQ(hex(bytes(name).substr(2 * t.recordSize())),
                hex(belegt(3) + std::string(rumpf.size(), '\0')));
    }
  }
  int formen_ = 0;
};

// The expected values elsewhere are written as escapes, while some literals contain the letters
// themselves. If the compiler stored those as UTF-8, each letter would take two or three bytes and
// this comparison would fail.
TEST_F(FormenTest, SourceTextsAreWindows1252) {
  EXPECT_EQ(std::string("Müller ßÄ€"), "M\xFCller \xDF\xC4\x80");
}

TEST_F(FormenTest, GoldenBytesOfEveryShape) {
  {
    SCOPED_TRACE("Tabelle1");
    Datensatz1 s;
    setze(s.cpText, voll(128, 'a'));
    golden<Tabelle1>(s, voll(128, 'a'));
  }
  {
    SCOPED_TRACE("Tabelle2");
    Datensatz2 s;
    // The four bytes of 0x01020304 all differ, so a swapped order cannot go unnoticed, and -2 must
    // be stored as 0xFFFFFFFE. Most blocks below pick their numbers the same way.
    s.DVD_Id = -2, s.Objekt1_Id = 0x01020304, s.Pos = 0xBEEF;
    golden<Tabelle2>(s, le32(0xFFFFFFFE) + le32(0x01020304) + le16(0xBEEF));
  }
  {
    SCOPED_TRACE("Tabelle3");
    Datensatz3 s;
    s.Film_Id = 0x11223344, s.Person_Id = -5, s.Funktion = 7, s.Pos = 65535;
    golden<Tabelle3>(s, le32(0x11223344) + le32(0xFFFFFFFB) + le32(7) + le16(0xFFFF));
  }
  {
    SCOPED_TRACE("Tabelle4");
    Datensatz4 s;
    // Typ has its top bit set, so it would turn negative if it were read as a signed byte. It also
    // puts the text at an odd offset, and Pos follows behind the text.
    s.Fremd_Id = 0x7FFFFFFF, s.Typ = 0xC3, s.Pos = 0x0102;
    setze(s.cpTitel, voll(64, 't'));
    golden<Tabelle4>(s, le32(0x7FFFFFFF) + byte(0xC3) + voll(64, 't') + le16(0x0102));
  }
  {
    SCOPED_TRACE("Tabelle5");
    Datensatz5 s;
    // Five bytes in all, with no gap after the single byte: copying the struct from memory as it
    // stands would bring in padding and fail the length check.
    s.FSK = 0xFF, s.Laenge = 0x1234, s.Jahr = 0xFFFF;
    golden<Tabelle5>(s, byte(0xFF) + le16(0x1234) + le16(0xFFFF));
  }
  {
    SCOPED_TRACE("Tabelle6");
    Datensatz6 s;
    // 0x100 has a zero low byte, so a Tonformat_Id kept in a single byte would come back as 0.
    // 0x8001 has the highest and the lowest bit of Pos set.
    s.Film_Id = 0x0A0B0C0D, s.Sprachen_Id = -1, s.Tonformat_Id = 0x100, s.Pos = 0x8001;
    golden<Tabelle6>(s, le32(0x0A0B0C0D) + le32(0xFFFFFFFF) + le32(0x100) + le16(0x8001));
  }
  {
    SCOPED_TRACE("Tabelle7");
    Datensatz7 s;
    s.Box_Id = 10, s.DVD_Id = 0x00ABCDEF, s.Sammelbox_Id = -100, s.Pos = 3;
    golden<Tabelle7>(s, le32(10) + le32(0x00ABCDEF) + le32(0xFFFFFF9C) + le16(3));
  }
  {
    SCOPED_TRACE("Tabelle8");
    Datensatz8 s;
    s.Instanz = 0xA55A;
    // The first text is full and the second short, so this covers both a text that runs right up
    // to its neighbour and one that is padded to 64 bytes.
    setze(s.cpName, voll(64, 'n'));
    setze(s.cpVorname, "J\xFCrgen");
    golden<Tabelle8>(s, le16(0xA55A) + voll(64, 'n') + text("J\xFCrgen", 64));
  }
  {
    SCOPED_TRACE("Tabelle9");
    Datensatz9 s;
    // Numbers stand on both sides of the text: 4 bytes before it, 18 after it, 86 with the text
    // and 90 with the id word. SN lies above the signed range and must come back unsigned.
    s.Jahr = 2007, s.RC = 0xFE, s.Opt = 0x81, s.Formate_Id = -7, s.SN = 0xFEDCBA98;
    s.Laenge = 0x0203, s.BytesLow = 0x89ABCDEF, s.BytesHigh = 1;
    setze(s.cpText, voll(64, 'd'));
    golden<Tabelle9>(s, le16(2007) + byte(0xFE) + byte(0x81) + voll(64, 'd') + le32(0xFFFFFFF9) +
                            le32(0xFEDCBA98) + le16(0x0203) + le32(0x89ABCDEF) + le32(1));
  }
  {
    SCOPED_TRACE("Tabelle10");
    Datensatz10 s;
    s.Film_Id = 0x10203040, s.Objekt1_Id = 0x50607080, s.Pos = 0x0A0B;
    golden<Tabelle10>(s, le32(0x10203040) + le32(0x50607080) + le16(0x0A0B));
  }
  {
    SCOPED_TRACE("Tabelle11");
    Datensatz11 s;
    s.Typ = 7;
    setze(s.cpText, voll(128, 's'));
    golden<Tabelle11>(s, byte(7) + voll(128, 's'));
  }
  {
    SCOPED_TRACE("Tabelle12");
    Datensatz12 s;
    s.Verpackungs_Id = 0x0C0D0E0F, s.Zusatz_Id = -9;
    setze(s.cpEAN, voll(16, '4'));
    setze(s.cpText, voll(64, 'b'));
    // On disk the texts come first.
    golden<Tabelle12>(s, voll(16, '4') + voll(64, 'b') + le32(0x0C0D0E0F) + le32(0xFFFFFFF7));
  }
  {
    SCOPED_TRACE("Tabelle13");
    Datensatz13 s;
    // The single byte between the two ids puts lIntern at offset 9 of the slot, so it has to be
    // read without relying on alignment. The whole slot has 141 bytes.
    s.lFilterId = 0x01000002, s.Typ = 8, s.lIntern = 0x03000004;
    setze(s.cpExtern, voll(128, 'x'));
    golden<Tabelle13>(s, le32(0x01000002) + byte(8) + le32(0x03000004) + voll(128, 'x'));
  }
  {
    SCOPED_TRACE("Tabelle14");
    Datensatz14 s;
    // The same three leading numbers as in Tabelle15, but without a position, so the body has 12
    // bytes instead of 14.
    s.Vormerk_Id = 1, s.Objekt_Typ = 3, s.Objekt_Id = 0x7FFF0001;
    golden<Tabelle14>(s, le32(1) + le32(3) + le32(0x7FFF0001));
  }
  {
    SCOPED_TRACE("Tabelle15");
    Datensatz15 s;
    s.Vormerk_Id = 0x0102, s.Objekt_Typ = 2, s.Objekt_Id = 0x0A0B0C0D, s.Pos = 0xFFFE;
    golden<Tabelle15>(s, le32(0x0102) + le32(2) + le32(0x0A0B0C0D) + le16(0xFFFE));
  }
}

TEST_F(FormenTest, ShortTextsArePaddedAndTrashAfterTheTerminatorIsNotRead) {
  Tabelle12 t;
  t.strName = "Box";
  ASSERT_TRUE(t.create());
  Datensatz12 s;
  setze(s.cpEAN, "123");
  EXPECT_EQ(t.insert(s), 1);
  EXPECT_EQ(hex(bytes("Box")), hex(belegt(1) + text("123", 16) + text("", 64) + le32(0) + le32(0)));
  // A damaged field with bytes after its zero comes back cut at the zero.
  schreibe("Box", belegt(1) + std::string("12\0xyz", 6) + std::string(10, 'q') + text("T", 64) +
                      le32(5) + le32(6));
  ListenElement* e = t.select(1);
  ASSERT_NE(e, nullptr);
  auto* k = static_cast<Datensatz12*>(e->pObjekt);
  EXPECT_STREQ(k->cpEAN, "12");
  // The array has 17 bytes, 16 for the field and one for the terminator. Comparing it whole shows
  // that neither "xyz" nor the q's were carried over, which the string comparison above cannot
  // see.
  EXPECT_EQ(std::string(k->cpEAN, 17), std::string("12", 2) + std::string(15, '\0'));
  EXPECT_EQ(felder(*k), "1|5|6|12|T");
  Tabelle::delListe(e);
}

TEST_F(FormenTest, DvdBySerialNumberAndSize) {
  Tabelle9 t;
  t.strName = "DVD";
  ASSERT_TRUE(t.create());
  auto dvd = [](uint32_t sn, uint32_t lo, uint32_t hi, int32_t format) {
    Datensatz9 s;
    s.SN = sn, s.BytesLow = lo, s.BytesHigh = hi, s.Formate_Id = format;
    return s;
  };
  // The trailing numbers are the ids the rows get in this order; the cases below refer to them.
  t.insert(dvd(0x12345678, 1000, 1, 3));  // 1
  t.insert(dvd(0x12345678, 1000, 2, 4));  // 2: differs in BytesHigh only
  t.insert(dvd(0x80000000, 5, 0, 3));     // 3
  t.insert(dvd(0x87654321, 1000, 1, 3));  // 4
  struct Fall {
    Datensatz9 beispiel;
    std::vector<int32_t> erwartet;
  };
  // Zero in SN means that it takes no part. The size is ignored only if both halves are zero: low
  // 1000 with high 1 finds rows 1 and 4 but not row 2, while low 0 with high 1 finds nothing,
  // since no row has that low half. SN 0x80000000 is a real value and not a negative one to be
  // skipped.
  const Fall faelle[] = {
      {dvd(0x12345678, 1000, 1, 0), {1}},
      {dvd(0x12345678, 0, 0, 0), {1, 2}},  // size 0/0 ignored
      {dvd(0, 1000, 1, 0), {1, 4}},
      {dvd(0, 0, 1, 0), {}},  // the size is one value: both halves compared
      {dvd(0x80000000, 0, 0, 0), {3}},
      {dvd(0x12345678, 0, 0, -1), {1, 2}},  // Formate_Id -1 ignored
      {dvd(0x12345678, 0, 0, 3), {1}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(idsVon([&] { return t.select(f.beispiel); }), f.erwartet) << felder(f.beispiel);
}

TEST_F(FormenTest, SmallNumbersTakePartWhenNotZero) {
  Tabelle5 film;
  film.strName = "Film";
  ASSERT_TRUE(film.create());
  auto f = [](uint8_t fsk, uint16_t laenge, uint16_t jahr) {
    Datensatz5 s;
    s.FSK = fsk, s.Laenge = laenge, s.Jahr = jahr;
    return s;
  };
  film.insert(f(18, 120, 1999));
  film.insert(f(0, 90, 1999));
  film.insert(f(12, 100, 2001));
  film.insert(f(6, 80, 65535));
  // Zero leaves a field out, so rows with different FSK and Laenge are found by Jahr alone. Fields
  // that are set must all match: FSK 12 belongs to row 3, whose Jahr is 2001, so together with
  // 1999 nothing is left.
  EXPECT_THAT(idsVon([&] { return film.select(f(0, 0, 1999)); }), ElementsAre(1, 2));
  EXPECT_THAT(idsVon([&] { return film.select(f(0, 0, 65535)); }), ElementsAre(4));
  EXPECT_THAT(idsVon([&] { return film.select(f(18, 0, 0)); }), ElementsAre(1));
  EXPECT_THAT(idsVon([&] { return film.select(f(12, 0, 1999)); }), IsEmpty());

  Tabelle11 tag;
  tag.strName = "TagStempel";
  ASSERT_TRUE(tag.create());
  // 5 and 6 contain the bit of 4, so a comparison by bits would return rows 1, 2 and 3 for Typ 4
  // instead of row 1 alone.
  for (uint8_t typ : {4, 5, 6, 2}) {
    Datensatz11 s;
    s.Typ = typ;
    setze(s.cpText, "Tag " + std::to_string(typ));
    tag.insert(s);
  }
  Datensatz11 b;
  b.Typ = 4;
  EXPECT_THAT(idsVon([&] { return tag.select(b); }), ElementsAre(1)) << "a whole value, not bits";
  b.Typ = 0;
  EXPECT_THAT(idsVon([&] { return tag.select(b); }), ElementsAre(1, 2, 3, 4));
  // The question mark stands for one character, so the text alone fits all four rows and Typ 6
  // narrows them down to the third.
  setze(b.cpText, "Tag ?");
  b.Typ = 6;
  EXPECT_THAT(idsVon([&] { return tag.select(b); }), ElementsAre(3));

  Tabelle13 filter;
  filter.strName = "Filter";
  ASSERT_TRUE(filter.create());
  // The four rows are (filter 1, type 1, 10), (2, 1, 11), (1, 2, 12) and (2, 2, 13), named Ext0 to
  // Ext3. Filter 1 therefore finds rows 1 and 3, and type 2 on top of it leaves row 3.
  for (int i = 0; i < 4; ++i) {
    Datensatz13 s;
    s.lFilterId = 1 + i % 2, s.Typ = static_cast<uint8_t>(1 + i / 2), s.lIntern = 10 + i;
    setze(s.cpExtern, "Ext" + std::to_string(i));
    filter.insert(s);
  }
  Datensatz13 fb;
  fb.lFilterId = 1;
  EXPECT_THAT(idsVon([&] { return filter.select(fb); }), ElementsAre(1, 3));
  fb.Typ = 2;
  EXPECT_THAT(idsVon([&] { return filter.select(fb); }), ElementsAre(3));
  // The example is reset, because filter 1 would already exclude row 2. With lIntern 11 alone that
  // row matches, so only the small "e" in the pattern can be the reason for the empty result.
  fb = Datensatz13();
  fb.lIntern = 11;
  setze(fb.cpExtern, "ext*");
  EXPECT_THAT(idsVon([&] { return filter.select(fb); }), IsEmpty()) << "case told apart";
}

TEST_F(FormenTest, TextsOfPersonsTitlesAndBoxes) {
  Tabelle8 person;
  person.strName = "Person";
  ASSERT_TRUE(person.create());
  auto p = [](const std::string& name, const std::string& vorname, uint16_t instanz) {
    Datensatz8 s;
    s.Instanz = instanz;
    setze(s.cpName, name);
    setze(s.cpVorname, vorname);
    return s;
  };
  person.insert(p("Meier", "Anna", 0));
  person.insert(p("Schmidt", "Max", 0));
  person.insert(p("M\xFCller", "Mia", 2));
  person.insert(p("Becker", "Moritz", 0));
  // The pattern is applied to the field it stands in: "M*" as a name finds Meier and Müller, as a
  // first name Max, Mia and Moritz.
  EXPECT_THAT(idsVon([&] { return person.select(p("M*", "", 0)); }), ElementsAre(1, 3));
  EXPECT_THAT(idsVon([&] { return person.select(p("", "M*", 0)); }), ElementsAre(2, 3, 4));
  EXPECT_THAT(idsVon([&] { return person.select(p("", "", 0)); }), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(idsVon([&] { return person.select(p("", "", 2)); }), ElementsAre(3));
  EXPECT_THAT(idsVon([&] { return person.select(p("m\xFCller", "", 0)); }), IsEmpty());
  // 0 makes text comparison ignore case, so the search that just failed now finds row 3. It is set
  // back to 1 below, so that the title and box queries run with case told apart again.
  app->setGrossKlein(0);
  EXPECT_THAT(idsVon([&] { return person.select(p("m\xFCller", "", 0)); }), ElementsAre(3));
  // Every Windows-1252 letter with a case pair folds, umlauts too.
  EXPECT_THAT(idsVon([&] { return person.select(p("M\xDCLLER", "", 0)); }), ElementsAre(3));
  app->setGrossKlein(1);

  Tabelle4 titel;
  titel.strName = "Titel";
  ASSERT_TRUE(titel.create());
  auto t = [](int32_t film, uint8_t typ, const std::string& s, uint16_t pos) {
    Datensatz4 r;
    r.Fremd_Id = film, r.Typ = typ, r.Pos = pos;
    setze(r.cpTitel, s);
    return r;
  };
  titel.insert(t(7, 1, "Haupt", 1));
  titel.insert(t(7, 2, "Original", 2));
  titel.insert(t(8, 1, "Anderer", 1));
  titel.insert(t(7, 3, "Alt", 3));
  EXPECT_THAT(idsVon([&] { return titel.select(t(7, 1, "", 0)); }), ElementsAre(1));
  EXPECT_THAT(idsVon([&] { return titel.select(t(7, 0, "", 0)); }), ElementsAre(1, 2, 4));
  ListenElement* e = titel.select(t(7, 0, "", 0));
  ASSERT_NE(e, nullptr);
  // The third node is row 4, whose Pos is 3: the query copies the record's position into the list
  // node, where callers can read it without knowing the record type.
  EXPECT_EQ(e->pNext->pNext->Pos, 3);
  Tabelle::delListe(e);

  Tabelle12 box;
  box.strName = "Box";
  ASSERT_TRUE(box.create());
  auto b = [](const std::string& ean, const std::string& titel) {
    Datensatz12 s;
    setze(s.cpEAN, ean);
    setze(s.cpText, titel);
    return s;
  };
  // Thirteen digits and three blanks fill the 16 bytes. The search for the digits alone must still
  // find the row, so trailing blanks do not count in the comparison.
  box.insert(b("4006680012345   ", "Titel A"));
  box.insert(b("4006680099999", "Titel B"));
  box.insert(b("", "Titel C"));
  EXPECT_THAT(idsVon([&] { return box.select(b("4006680012345", "")); }), ElementsAre(1));
  EXPECT_THAT(idsVon([&] { return box.select(b("", "Titel B")); }), ElementsAre(2));
  EXPECT_THAT(idsVon([&] { return box.select(b("40066800*", "")); }), ElementsAre(1, 2));
  EXPECT_THAT(idsVon([&] { return box.select(b("", "")); }), ElementsAre(1, 2, 3));
}

TEST_F(FormenTest, WatchListRowsAndTheOldTableWithoutFile) {
  Tabelle15 t;
  t.strName = "Vormerk2";
  ASSERT_TRUE(t.create());
  // The rows get the kinds 1, 2 and 3 and the positions 10, 11 and 12, so the last node's Pos
  // tells whether the list kept the order of the file.
  for (int i = 0; i < 3; ++i) {
    Datensatz15 s;
    s.Vormerk_Id = 1, s.Objekt_Typ = 1 + i, s.Objekt_Id = 5, s.Pos = static_cast<uint16_t>(10 + i);
    t.insert(s);
  }
  Datensatz15 b;
  b.Vormerk_Id = 1, b.Objekt_Typ = -2;
  ListenElement* e = t.select(b);
  EXPECT_THAT(ids(e), ElementsAre(1, 2, 3)) << "a negative kind is ignored";
  EXPECT_EQ(Tabelle::lastElement(e)->Pos, 12);
  Tabelle::delListe(e);
  b.Objekt_Typ = 2;
  EXPECT_THAT(idsVon([&] { return t.select(b); }), ElementsAre(2));

  // create() is not called for this table, so there is no file behind it. Queries must then give
  // null, false or 0, and the last check makes sure that none of them creates the file on the way.
  TabelleVormerk alt;
  EXPECT_EQ(alt.selectAll(), nullptr);
  EXPECT_EQ(alt.select(Datensatz14()), nullptr);
  EXPECT_EQ(alt.select(1), nullptr);
  EXPECT_FALSE(alt.del(1, false));
  EXPECT_EQ(alt.count(), 0);
  EXPECT_FALSE(plat::isFile(datei("Vormerk")));
}

TEST_F(FormenTest, TraceLinesOfTheShapes) {
  // Set before the first table is used, so that the table lines of the whole test are recorded.
  // The lines for opening and creating are dropped again further down.
  logMaske = LOG_TABELLE;
  Tabelle5 film;
  film.strName = "Film";
  ASSERT_TRUE(film.create());
  Datensatz5 f;
  f.FSK = 16, f.Laenge = 65535, f.Jahr = 1999;
  ASSERT_EQ(film.insert(f), 1);
  f.id = 1;
  ASSERT_TRUE(film.update(f));
  Tabelle::delListe(film.select(f));

  Tabelle8 person;
  person.strName = "Person";
  ASSERT_TRUE(person.create());
  Datensatz8 p;
  p.Instanz = 3;
  setze(p.cpName, "M\xFCller");
  setze(p.cpVorname, "Jo");
  ASSERT_EQ(person.insert(p), 1);
  p.id = 1;
  ASSERT_TRUE(person.update(p));

  Tabelle9 dvd;
  dvd.strName = "DVD";
  ASSERT_TRUE(dvd.create());
  Datensatz9 d;
  // The values sit at the edges of their types, so a wrong format would show: SN must be traced as
  // 2147483648 and not as a negative number. The id stays 0, so the select line begins with 0 and
  // the line for the row found with 1.
  d.Jahr = 2001, d.RC = 255, d.Opt = 1, d.Formate_Id = -1, d.SN = 0x80000000;
  d.Laenge = 90, d.BytesLow = 0xFFFFFFFF, d.BytesHigh = 2;
  setze(d.cpText, "T");
  ASSERT_EQ(dvd.insert(d), 1);
  Tabelle::delListe(dvd.select(d));

  Tabelle2 link;
  link.strName = "DVD_Film";
  ASSERT_TRUE(link.create());
  Datensatz2 l;
  l.DVD_Id = 4, l.Objekt1_Id = 5, l.Pos = 65535;
  ASSERT_EQ(link.insert(l), 1);
  l.id = 1;
  ASSERT_TRUE(link.update(l));
  Tabelle::delListe(link.select(l));

  std::vector<std::string> s;
  // rfind with position 0 matches only at the start of a line, so a line that merely contains one
  // of these words further on is kept.
  for (const std::string& z : spur())
    if (z.rfind("init()", 0) != 0 && z.rfind("created", 0) != 0) s.push_back(z);
  // The number and order of the lines are checked too. The select line of Tabelle2 names the id
  // and both keys but not Pos, while the line for the row found has it. For Person only insert and
  // update are traced, as no query is made.
  EXPECT_THAT(
      s,
      ElementsAre(
          "inserted FSK [16], Laenge [65535], Jahr [1999], into Film",
          "updated <1, FSK [16], Laenge [65535], Jahr [1999]> from Film",
          "-> select <1, 16, 65535, 1999> from Film", "<- selected <1, 16, 65535, 1999> from Film",
          "inserted Instanz[3], cpName [M\xFCller], cpVorname [Jo] into Person",
          "updated <1, Instanz [3], cpName [M\xFCller], cpVorname [Jo]> from Person",
          "inserted Jahr [2001], RC [255], Opt [1], cpText [T], Formate_Id [-1], SN [2147483648], "
          "Laenge [90], BytesLow [4294967295], BytesHigh [2] into DVD",
          "-> select <0, 2001, 255, 1, T, -1, 2147483648, 90, 4294967295, 2> from DVD",
          "<- selected <1, 2001, 255, 1, T, -1, 2147483648, 90, 4294967295, 2> from DVD",
          "inserted DVD_Id [4], Objekt1_Id [5], Pos [65535] into DVD_Film",
          "updated <1, DVD_Id [4], Objekt1_Id [5], Pos [65535]> from DVD_Film",
          "-> select <1, 4, 5> from DVD_Film", "<- selected <1, 4, 5, 65535> from DVD_Film"));
}

}  // namespace
