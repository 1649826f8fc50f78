// Crash safety: a writer process inserts, updates and deletes boxes, DVDs and
// films with their link rows, runs cascades and the watch-list migration
// through the library, and is killed with SIGKILL at random points. After
// every kill the table files keep their slot rules, the database opens the
// folder, the migration ends with every old row moved once, and no reference
// dangles.
//
// QUILLOR_ABSTURZ_RUNDEN sets the number of kills (default 150).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "db/tabellen/Tabellen.h"
#include "tests/db/DatenbankTest.h"

namespace {

using dbtest::DatenbankTest;

constexpr int GENRES = 4, PERSONEN = 4, ALTE_ZEILEN = 40;
constexpr int32_t FREMDE_OBJEKTE = 900000;  // watch-list objects no cascade touches

struct Form {
  std::string name;
  uint32_t groesse;
};
template <class T>
Form form() {
  T t;
  return {t.strName, t.recordSize()};
}
std::vector<Form> formen() {
  return {
      form<TabelleAlias>(),           form<TabelleBildformate>(),   form<TabelleBox>(),
      form<TabelleBox_Extras>(),      form<TabelleDVD>(),           form<TabelleDVD_Box>(),
      form<TabelleDVD_Extras>(),      form<TabelleDVD_Film>(),      form<TabelleDatenVersion>(),
      form<TabelleExtras>(),          form<TabelleFilm>(),          form<TabelleFilm_Alias>(),
      form<TabelleFilm_Bildformat>(), form<TabelleFilm_Fkt>(),      form<TabelleFilm_Genre>(),
      form<TabelleFilm_Person>(),     form<TabelleFilm_Sprachen>(), form<TabelleFilm_Untertitel>(),
      form<TabelleFilter>(),          form<TabelleFilterName>(),    form<TabelleFormate>(),
      form<TabelleFunktion>(),        form<TabelleGenre>(),         form<TabellePerson>(),
      form<TabelleSprachen>(),        form<TabelleTagStempel>(),    form<TabelleTitel>(),
      form<TabelleTonformate>(),      form<TabelleVerpackung>(),    form<TabelleVormerk2>(),
      form<TabelleVormerkName>()};
}

template <class T, class S>
std::vector<S> alleZeilen() {
  T t;
  std::vector<S> v;
  ListenElement* l = t.selectAll();
  for (ListenElement* p = l; p; p = p->pNext) v.push_back(*static_cast<S*>(p->pObjekt));
  Tabelle::delListe(l);
  return v;
}

template <class T, class S>
std::set<int32_t> ids() {
  std::set<int32_t> s;
  for (const S& z : alleZeilen<T, S>()) s.insert(z.id);
  return s;
}

int32_t zufall(std::mt19937& r, int32_t n) {
  return static_cast<int32_t>(std::uniform_int_distribution<int32_t>(0, n - 1)(r));
}

// The writer: boxes with DVDs and films made the way the editors make them
// (an empty row, then its fields, then the link to its owner), updates that
// rewrite a whole row, and cascades. Every row it writes can be checked on
// its own: the texts and numbers repeat one generation number.
[[noreturn]] void schreiber(uint32_t saat) {
  std::mt19937 r(saat);
  Datenbank db;
  db.erzeugen();        // may run the migration
  TabelleAlias aliase;  // only the writer inserts aliases
  uint32_t g = saat * 1000;
  auto box = [&](int32_t id) {
    Datensatz12 s;
    s.id = id;
    ++g;
    snprintf(s.cpEAN, sizeof s.cpEAN, "%u", g);
    snprintf(s.cpText, sizeof s.cpText, "Box %u", g);
    db.updateBox(s);
  };
  auto dvd = [&](int32_t id) {
    Datensatz9 s;
    s.id = id;
    ++g;
    s.Jahr = static_cast<uint16_t>(g % 10000);
    snprintf(s.cpText, sizeof s.cpText, "DVD %u", g % 10000);
    db.updateDvd(s);
  };
  auto film = [&](int32_t id) {
    Datensatz5 s;
    s.id = id;
    ++g;
    s.Laenge = static_cast<uint16_t>(60 + g % 100);
    s.Jahr = static_cast<uint16_t>(1900 + g % 100);
    db.updateFilm(s);
  };
  for (;;) {
    std::vector<Datensatz12> boxen = alleZeilen<TabelleBox, Datensatz12>();
    int wahl = zufall(r, 10);
    // Inserts and deletes balance at about twenty boxes.
    if (boxen.size() < 3 || (wahl < 4 && boxen.size() < 20)) {
      int32_t b = db.insertBox();
      box(b);
      for (uint16_t i = 1; i <= 2; ++i) {
        int32_t d = db.insertDvd();
        dvd(d);
        db.insertDvdBox(b, d, i);
        for (uint16_t j = 1; j <= 2; ++j) {
          int32_t f = db.insertFilm();
          film(f);
          db.insertDvdFilm(d, f, j);
          db.insertTitel(f, 1, 1, formatiere("Titel %d", f).c_str());
          Datensatz10 genre;
          genre.Film_Id = f;
          genre.Objekt1_Id = 1 + zufall(r, GENRES);
          genre.Pos = 1;
          db.insertFilmGenre(genre);
          Datensatz1 alias;
          snprintf(alias.cpText, sizeof alias.cpText, "Alias %d", f);
          aliase.init();
          int32_t a = aliase.insert(alias);
          Datensatz3 person;
          person.Film_Id = f;
          person.Person_Id = 1 + zufall(r, PERSONEN);
          person.Funktion = 1;
          person.Pos = 1;
          int32_t fp = db.insertFilmPerson(person);
          Datensatz2 fa;
          fa.DVD_Id = fp;
          fa.Objekt1_Id = a;
          fa.Pos = 1;
          db.insertFilmAlias(fa);
        }
      }
    } else if (wahl < 6) {
      box(boxen[static_cast<size_t>(zufall(r, static_cast<int32_t>(boxen.size())))].id);
      std::vector<Datensatz5> filme = alleZeilen<TabelleFilm, Datensatz5>();
      if (!filme.empty()) film(filme[static_cast<size_t>(zufall(r, int32_t(filme.size())))].id);
      std::vector<Datensatz9> dvds = alleZeilen<TabelleDVD, Datensatz9>();
      if (!dvds.empty()) dvd(dvds[static_cast<size_t>(zufall(r, int32_t(dvds.size())))].id);
    } else if (wahl < 8 || boxen.size() >= 20) {
      db.delBoxRekursiv(boxen[static_cast<size_t>(zufall(r, int32_t(boxen.size())))].id);
    } else if (wahl < 9) {
      std::vector<Datensatz9> dvds = alleZeilen<TabelleDVD, Datensatz9>();
      if (!dvds.empty())
        db.delDvdRekursiv(dvds[static_cast<size_t>(zufall(r, int32_t(dvds.size())))].id);
    } else {
      std::vector<Datensatz5> filme = alleZeilen<TabelleFilm, Datensatz5>();
      if (!filme.empty())
        db.delFilmRekursiv(filme[static_cast<size_t>(zufall(r, int32_t(filme.size())))].id);
    }
  }
}

class AbsturzTest : public DatenbankTest {
 protected:
  // Slot rules of every table file: whole slots, each id word naming its
  // slot, free slots zero but for their id (up to the page boundary).
  void pruefeSlots() {
    for (const Form& f : formen()) {
      std::string bytes = testhilfe::leseDatei(datei(f.name));
      ASSERT_EQ(bytes.size() % f.groesse, 0u) << f.name;
      for (size_t platz = 1; platz * f.groesse <= bytes.size(); ++platz) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + (platz - 1) * f.groesse;
        uint32_t wort =
            uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        ASSERT_EQ(wort & 0x7FFFFFFFu, platz) << f.name;
        if (wort & 0x80000000u) continue;
        // The kernel copies a write page by page, and a kill can end it
        // between two: a freed slot that crosses a page boundary may keep
        // its old bytes behind the boundary. No row is read from a free
        // slot, and the next insert writes it whole.
        const size_t anfang = (platz - 1) * f.groesse;
        const size_t seite = (anfang / 4096 + 1) * 4096;
        uint32_t ende = f.groesse;
        if (seite < anfang + f.groesse) ende = static_cast<uint32_t>(seite - anfang);
        for (uint32_t i = 4; i < ende; ++i) ASSERT_EQ(p[i], 0) << f.name << " " << platz;
      }
    }
  }

  // Every row is the empty row of an insert or a whole row of the writer.
  void pruefeZeilen() {
    for (const Datensatz12& b : alleZeilen<TabelleBox, Datensatz12>()) {
      std::string text = b.cpText, ean = b.cpEAN;
      EXPECT_TRUE((text.empty() && ean.empty()) || text == "Box " + ean) << text << "/" << ean;
    }
    for (const Datensatz9& d : alleZeilen<TabelleDVD, Datensatz9>()) {
      std::string text = d.cpText;
      EXPECT_TRUE((text.empty() && d.Jahr == 0) || text == formatiere("DVD %u", d.Jahr)) << text;
    }
    for (const Datensatz5& f : alleZeilen<TabelleFilm, Datensatz5>())
      EXPECT_TRUE((f.Laenge == 0 && f.Jahr == 0) || f.Laenge - 60 == f.Jahr - 1900)
          << f.Laenge << "/" << f.Jahr;
    for (const Datensatz4& t : alleZeilen<TabelleTitel, Datensatz4>())
      EXPECT_EQ(std::string(t.cpTitel), formatiere("Titel %d", t.Fremd_Id));
  }

  // Collects the rows whose reference names a missing row, by kind.
  void zaehleHaengende(std::map<std::string, std::set<int32_t>>& haengend) {
    auto boxen = ids<TabelleBox, Datensatz12>();
    auto dvds = ids<TabelleDVD, Datensatz9>();
    auto filme = ids<TabelleFilm, Datensatz5>();
    auto aliase = ids<TabelleAlias, Datensatz1>();
    auto genres = ids<TabelleGenre, Datensatz1>();
    auto personen = ids<TabellePerson, Datensatz8>();
    auto filmPersonen = ids<TabelleFilm_Person, Datensatz3>();
    int32_t zeile = 0;
    auto zaehle = [&](const char* art, const std::set<int32_t>& ziel, int32_t id) {
      if (!ziel.count(id)) haengend[art].insert(zeile);
    };
    for (const Datensatz7& z : alleZeilen<TabelleDVD_Box, Datensatz7>()) {
      zeile = z.id;
      zaehle("DVD_Box -> Box", boxen, z.Box_Id);
      zaehle("DVD_Box -> DVD", dvds, z.DVD_Id);
    }
    for (const Datensatz2& z : alleZeilen<TabelleDVD_Film, Datensatz2>()) {
      zeile = z.id;
      zaehle("DVD_Film -> DVD", dvds, z.DVD_Id);
      zaehle("DVD_Film -> Film", filme, z.Objekt1_Id);
    }
    for (const Datensatz4& z : alleZeilen<TabelleTitel, Datensatz4>()) {
      zeile = z.id;
      zaehle("Titel -> Film", filme, z.Fremd_Id);
    }
    for (const Datensatz10& z : alleZeilen<TabelleFilm_Genre, Datensatz10>()) {
      zeile = z.id;
      zaehle("Film_Genre -> Film", filme, z.Film_Id);
      zaehle("Film_Genre -> Genre", genres, z.Objekt1_Id);
    }
    for (const Datensatz3& z : alleZeilen<TabelleFilm_Person, Datensatz3>()) {
      zeile = z.id;
      zaehle("Film_Person -> Film", filme, z.Film_Id);
      zaehle("Film_Person -> Person", personen, z.Person_Id);
    }
    for (const Datensatz2& z : alleZeilen<TabelleFilm_Alias, Datensatz2>()) {
      zeile = z.id;
      zaehle("Film_Alias -> Film_Person", filmPersonen, z.DVD_Id);
      zaehle("Film_Alias -> Alias", aliase, z.Objekt1_Id);
    }
  }

  // The old watch-list table of a folder of version 4.0.0.0.
  std::vector<std::array<int32_t, 3>> bereiteMigrationVor(int runde) {
    plat::deleteFile(datei("Vormerk2"));
    TabelleDatenVersion v;
    EXPECT_TRUE(v.writeVersion(4, 0, 0, 0, "20060101"));
    std::vector<std::array<int32_t, 3>> alt;
    std::string bytes;
    for (int i = 0; i < ALTE_ZEILEN; ++i) {
      alt.push_back({1000 + runde, 1 + i % 3, FREMDE_OBJEKTE + i});
      uint32_t w[4] = {0x80000000u | uint32_t(i + 1), uint32_t(alt.back()[0]),
                       uint32_t(alt.back()[1]), uint32_t(alt.back()[2])};
      for (uint32_t x : w)
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((x >> (8 * k)) & 0xFF);
    }
    testhilfe::schreibeDatei(datei("Vormerk"), bytes);
    return alt;
  }
};

TEST_F(AbsturzTest, KilledWriterLeavesTablesThatOpenAndKeepTheirRules) {
  int runden = 150;
  if (const char* e = std::getenv("QUILLOR_ABSTURZ_RUNDEN"); e && std::atoi(e) > 0)
    runden = std::atoi(e);
  erzeuge();
  {
    TabelleGenre genre;
    for (int i = 0; i < GENRES; ++i) ASSERT_EQ(neu1(genre, formatiere("Genre %d", i)), i + 1);
    TabellePerson person;
    for (int i = 0; i < PERSONEN; ++i) {
      Datensatz8 p;
      snprintf(p.cpName, sizeof p.cpName, "Person %d", i);
      ASSERT_EQ(person.insert(p), i + 1);
    }
  }
  std::mt19937 r(20240705);
  std::map<std::string, std::set<int32_t>> haengend;  // referring rows, over all kills
  std::map<std::string, std::set<int32_t>> verwaist;
  int migrationen = 0, imMigrationsLauf = 0, maxBoxen = 0;
  for (int runde = 0; runde < runden && !HasFatalFailure(); ++runde) {
    SCOPED_TRACE(runde);
    bool migration = runde % 4 == 0;
    std::vector<std::array<int32_t, 3>> alt;
    if (migration) alt = bereiteMigrationVor(runde);
    pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) schreiber(static_cast<uint32_t>(runde + 1));
    // From the first steps of the start to well inside the edits; the
    // migration is over within a few milliseconds.
    int bis = migration ? 4000 : 25000;
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, bis)(r)));
    ASSERT_EQ(::kill(kind, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer died on its own";

    pruefeSlots();
    if (migration && plat::isFile(datei("Vormerk"))) ++imMigrationsLauf;
    // The next start opens the folder and finishes what the migration began.
    erzeuge();
    int32_t a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(db->getDatenVersion(&a, &b, &c, &d, nullptr));
    EXPECT_EQ(db->getDatenVersionText(), db->getSollVersionText());
    EXPECT_TRUE(db->getUnlesbareTabellen().empty());
    BoxElement* liste = db->getBoxListe();
    FreeBoxListe(liste);
    pruefeSlots();
    pruefeZeilen();
    if (migration) {
      ++migrationen;
      EXPECT_FALSE(plat::isFile(datei("Vormerk")));
      std::vector<Datensatz15> neu = alleZeilen<TabelleVormerk2, Datensatz15>();
      ASSERT_EQ(neu.size(), alt.size()) << "every old row moved once";
      for (size_t i = 0; i < neu.size(); ++i) {
        EXPECT_EQ((std::array<int32_t, 3>{neu[i].Vormerk_Id, neu[i].Objekt_Typ, neu[i].Objekt_Id}),
                  alt[i]);
        EXPECT_EQ(neu[i].Pos, i + 1);
      }
    }
    zaehleHaengende(haengend);
    // Rows no owner names: what a kill inside a multi-row edit leaves, and
    // harmless to the tables.
    std::set<int32_t> inBox, aufDvd;
    for (const Datensatz7& z : alleZeilen<TabelleDVD_Box, Datensatz7>()) inBox.insert(z.DVD_Id);
    for (const Datensatz2& z : alleZeilen<TabelleDVD_Film, Datensatz2>())
      aufDvd.insert(z.Objekt1_Id);
    for (int32_t id : ids<TabelleDVD, Datensatz9>())
      if (!inBox.count(id)) verwaist["DVDs without a box"].insert(id);
    for (int32_t id : ids<TabelleFilm, Datensatz5>())
      if (!aufDvd.count(id)) verwaist["films without a DVD"].insert(id);
    maxBoxen = std::max(maxBoxen, static_cast<int>(ids<TabelleBox, Datensatz12>().size()));
  }
  // A cascade writes each table's deleted rows after those of every table
  // whose rows name them, and every insert writes the referred row before
  // the row that names it, so a kill at any write leaves no reference
  // pointing nowhere.
  for (const auto& [art, zeilen] : haengend)
    ADD_FAILURE() << zeilen.size() << " rows dangle: " << art;
  std::string figuren = formatiere(
      "%d kills, %d with the migration (%d of them inside it), at most "
      "%d boxes; dangling:",
      runden, migrationen, imMigrationsLauf, maxBoxen);
  for (const auto& [art, zeilen] : haengend)
    figuren += formatiere(" %s %zu rows", art.c_str(), zeilen.size());
  figuren += "; unowned:";
  for (const auto& [art, zeilen] : verwaist)
    figuren += formatiere(" %s %zu", art.c_str(), zeilen.size());
  RecordProperty("figures", figuren);
  std::printf("%s\n", figuren.c_str());
}

}  // namespace
