// The saved-search file: the bytes written, and the reader's rules for
// versions, comments, bad lines and long lines.
#include "exchange/Suchdatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/FileError.h"
#include "platform/Paths.h"
#include "tests/exchange/UnlesbareDateien.h"
#include "tests/support/TestUmgebung.h"
#include "ui_kern/Suchkriterien.h"

namespace sk = suchkriterien;

namespace {

// Search criteria live in a linked chain of C structs, which the tests build from and turn back
// into vectors of plain values, so that whole chains compare with ==. The chain goes through the
// writer to bytes or a file, and the reader makes a new chain from them. Whoever gets a chain must
// free it with freiKette(), and a null chain is an empty search.
struct K {
  int32_t art, code, op, verkn;
  std::string daten;
  bool operator==(const K&) const = default;
};

// Walks the chain without freeing it. Missing data becomes "(none)", so a null pointer and an
// empty text stay distinct. The values hold no partner, so a partner in the chain is reported as a
// failure here.
std::vector<K> liste(const SuchKriterium* k) {
  std::vector<K> v;
  for (; k; k = k->pNext) {
    EXPECT_FALSE(k->pPartner);
    v.push_back({k->lObjekt, k->lKriterium, k->lOperator, k->lVerknuepfung,
                 k->pDaten ? k->pDaten : "(none)"});
  }
  return v;
}

// The reverse of liste(): "(none)" becomes a null pointer. The caller owns the chain, and an empty
// vector gives null.
SuchKriterium* kette(const std::vector<K>& ks) {
  SuchKriterium* erstes = nullptr;
  // Points to the slot for the next element, first `erstes` and then each pNext, so the first
  // element needs no case of its own.
  SuchKriterium** weiter = &erstes;
  for (const K& k : ks) {
    *weiter =
        sk::neu(k.art, k.code, k.op, k.verkn, k.daten == "(none)" ? nullptr : k.daten.c_str());
    weiter = &(*weiter)->pNext;
  }
  return erstes;
}

// The version line and a comment line, both passed over when read back. \xFC is the u umlaut in
// Windows-1252, and the escape ends there because p is no hex digit.
const std::string KOPF =
    "@V1.1\r\n# Suchobjekt\tKriterium\tOperator\tVerkn\xFCpfung\tSuchdaten\t\r\n";

TEST(SuchdateiTest, WritesTheBytesAndReadsThemBack) {
  SuchKriterium* k = kette({{2, 2, 4, 2, "2005"}});
  EXPECT_EQ(suchdatei::schreibe(k), KOPF + "2\t2\t4\t2\t2005\t\r\n");
  sk::freiKette(k);

  std::vector<K> ks = {{3, 7, 1, 2, "Deutsch"},
                       {3, 8, 2, 1, "DD 5.1"},
                       {3, 1, 1, 3, "*Weg*"},
                       {3, 10, 1, 2, "Müller, Hans"}};
  k = kette(ks);
  testhilfe::TempOrdner tmp;
  std::string pfad = tmp.pfad() + "Suche.asc";
  ASSERT_TRUE(suchdatei::speichere(pfad, k));
  EXPECT_EQ(testhilfe::leseDatei(pfad), suchdatei::schreibe(k));
  sk::freiKette(k);
  suchdatei::Ergebnis e = suchdatei::lade(pfad);
  EXPECT_FALSE(e.versionsFehler);
  EXPECT_EQ(liste(e.kette), ks);
  sk::freiKette(e.kette);

  // a criterion without data leaves out the data and its TAB, and is not read again
  k = kette({{1, 1, 1, 2, "(none)"}, {1, 1, 1, 2, ""}});
  // Null data ends the line after the fourth tab, while empty data still writes its own tab, so
  // that line ends with two. The reader drops both, which is why the chain read next is null.
  EXPECT_EQ(suchdatei::schreibe(k), KOPF + "1\t1\t1\t2\t\r\n1\t1\t1\t2\t\t\r\n");
  e = suchdatei::lies(suchdatei::schreibe(k));
  EXPECT_EQ(e.kette, nullptr);
  sk::freiKette(k);

  EXPECT_EQ(suchdatei::lade(tmp.pfad() + "fehlt.asc").kette, nullptr);
  EXPECT_FALSE(suchdatei::lade(tmp.pfad() + "fehlt.asc").versionsFehler);
}

TEST(SuchdateiTest, ReaderRules) {
  struct Fall {
    const char* name;
    std::string bytes;
    std::vector<K> erwartet;
  };
  std::string lang(1015, 'x');  // with the numbers and its TAB the line has 1024 characters
  // A missing version line is accepted here. A line is dropped when a tab or its data is missing
  // or a number is negative, and the lines after it are still read. In " 3x", "+7" and an empty
  // field the numbers are 3, 7 and 0. 99999999999 less 23 times 4294967296 leaves 1215752191. One
  // character above 1024 splits the line, and neither piece holds a whole criterion. The zero byte
  // cuts off the tab behind its data, so that line is dropped too.
  std::vector<Fall> faelle = {
      {"no version line", "1\t2\t1\t2\t4012\t\r\n", {{1, 2, 1, 2, "4012"}}},
      {"bare LF",
       "@V1.1\n3\t6\t1\t2\tDrama\t\n3\t7\t2\t1\tDeutsch\t\n",
       {{3, 6, 1, 2, "Drama"}, {3, 7, 2, 1, "Deutsch"}}},
      {"comments and blank lines",
       "#\t1\t1\t1\tx\t\r\n\r\n# x\r\n3\t1\t1\t2\tA\t\r\n",
       {{3, 1, 1, 2, "A"}}},
      {"empty data", "3\t1\t1\t2\t\t\r\n3\t1\t1\t2\tB\t\r\n", {{3, 1, 1, 2, "B"}}},
      {"negative field",
       "3\t-1\t1\t2\tA\t\r\n-3\t1\t1\t2\tA\t\r\n3\t1\t1\t2\tB\t",
       {{3, 1, 1, 2, "B"}}},
      {"missing TAB", "3\t1\t1\t2\tA\r\n3\t1\t1\tA\t\r\n3 1 1 2 A\r\n", {}},
      {"fields read by their leading digits", " 3x\t+7\t\t2\tA\tRest\r\n", {{3, 7, 0, 2, "A"}}},
      {"outside the tables",
       "9\t99\t42\t7\tA\t\r\n2\t6\t3\t2\t4000\t\r\n",
       {{9, 99, 42, 7, "A"}, {2, 6, 3, 2, "4000"}}},
      {"wide number keeps its low 32 bits",
       "99999999999\t1\t1\t2\tA\t\r\n",
       {{1215752191, 1, 1, 2, "A"}}},
      {"line of 1024 characters", "3\t1\t1\t2\t" + lang + "\t\r\n", {{3, 1, 1, 2, lang}}},
      {"longer line is cut into pieces", "3\t1\t1\t2\t" + lang + "y\t\r\n", {}},
      {"zero byte ends the line",
       std::string("3\t1\t1\t2\tA\0\t\r\n3\t1\t1\t2\tB\t", 23),
       {{3, 1, 1, 2, "B"}}},
      {"empty file", "", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    suchdatei::Ergebnis e = suchdatei::lies(f.bytes);
    EXPECT_FALSE(e.versionsFehler);
    EXPECT_EQ(liste(e.kette), f.erwartet);
    sk::freiKette(e.kette);
  }
}

// The version counts up to its line feed, so a trailing space or a missing line feed makes it
// wrong. Wherever such a line stands, criteria read before it are thrown away and the later ones
// are not taken.
TEST(SuchdateiTest, WrongVersionDropsEverythingRead) {
  struct Fall {
    std::string bytes, gefunden;
  };
  for (const Fall& f :
       std::vector<Fall>{{"@V1.0\r\n3\t1\t1\t2\tA\t\r\n", "V1.0\n"},
                         {"3\t1\t1\t2\tA\t\r\n@V1.1 \r\n3\t1\t1\t2\tB\t\r\n", "V1.1 \n"},
                         {"3\t1\t1\t2\tA\t\r\n@V1.1", "V1.1"},  // no line feed at the end
                         {"@V%s%n\n", "V%s%n\n"}}) {
    suchdatei::Ergebnis e = suchdatei::lies(f.bytes);
    EXPECT_TRUE(e.versionsFehler);
    EXPECT_EQ(e.kette, nullptr);
    // The text found loses its @ and a carriage return, but keeps the line feed if there was one.
    EXPECT_EQ(e.gefunden, f.gefunden);
  }
  // the found text is shown as it is, never read as a format
  EXPECT_EQ(suchdatei::versionsMeldung("V%s%n\n"), "IST-Version:\tV%s%n\n\rSOLL-Version:\tV1.1");
  EXPECT_EQ(suchdatei::versionsMeldung("V1.0\n"), "IST-Version:\tV1.0\n\rSOLL-Version:\tV1.1");
}

}  // namespace

namespace {
using testhilfe::Unlesbar;
using testhilfe::UNLESBAR;
}  // namespace

TEST(SuchdateiTest, FilesThatCannotBeReadAreRefusedWithTheirCause) {
  testhilfe::TempOrdner tmp;
  for (const Unlesbar& f : UNLESBAR) {
    SCOPED_TRACE(f.name);
    std::string pfad = tmp.pfad() + f.name + ".asc";
    f.mache(pfad);
    suchdatei::Ergebnis e = suchdatei::lade(pfad);
    // With no chain there is nothing to free. The cause is in `lesefehler`, from which the message
    // is made.
    EXPECT_EQ(e.kette, nullptr);
    EXPECT_FALSE(e.versionsFehler);
    std::string meldung = plat::readErrorMessage(pfad, e.lesefehler);
    EXPECT_EQ(meldung.rfind("Die Datei \"" + pfad + "\" kann nicht gelesen werden.\n", 0), 0u)
        << meldung;
    EXPECT_NE(meldung.find(f.ursache), std::string::npos) << meldung;
  }
}
