// Speed of the criteria search and of a cascading box delete on the generated
// collection of 5,000 boxes, 10,000 DVDs and 25,000 films, against a baseline
// of one sequential read of every table file. The group "Suche" is set up
// on first use in a folder of its own; the application object's folders are
// switched to it while one of these benchmarks runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "bench/Umfeld.h"
#include "db/datenbank/Datenbank.h"
#include "tests/support/SammlungGenerator.h"

namespace {

using bench::Uhr;

struct Sammlung {
  std::string ordner;
  Datenbank* db = nullptr;
};

// The benchmarks' own database reads the folders; the program's stays.
struct Umgebung : bench::Umgebung {
  explicit Umgebung(const std::string& o) : bench::Umgebung(o, false) {}
};

Sammlung& sammlung();

// Removes the collection when the program ends.
struct Aufraeumen {
  ~Aufraeumen() {
    Sammlung& s = sammlung();
    if (s.ordner.empty()) return;
    delete s.db;
    std::error_code ec;
    std::filesystem::remove_all(s.ordner, ec);
  }
};

Sammlung& sammlung() {
  static Sammlung s = [] {
    Sammlung n;
    n.ordner = bench::neuerOrdner("suche");
    Umgebung u(n.ordner);
    testhilfe::SammlungGroesse g = bench::groesse();
    testhilfe::erzeugeSammlung(g);
    n.db = new Datenbank();
    n.db->erzeugen();
    return n;
  }();
  static Aufraeumen aufraeumen;
  return s;
}

void baseline(benchmark::State& st) { bench::leseAlleDateien(st, sammlung().ordner + "Daten/"); }

using K = bench::Kriterium;

void suche(benchmark::State& st, std::vector<K> ks) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  bench::Kriterien kriterien(ks);
  SuchKriterium* k = kriterien.erstes();
  s.db->pruefeKriterien(k);
  int treffer = 0;
  for (auto _ : st) {
    auto start = Uhr::now();
    TrefferElement* t = s.db->suche(k, nullptr, 7);
    st.SetIterationTime(bench::sekunden(start));
    treffer = s.db->zaehleTrefferListe(t);
    s.db->FreeTrefferListe(t);
  }
  st.counters["Treffer"] = treffer;
}

// A box with 5 DVDs and 20 films with their titles, links and persons.
int32_t neueBox(Datenbank& db) {
  int32_t box = db.insertBox();
  Datensatz2 extra;
  extra.DVD_Id = box;
  extra.Objekt1_Id = 1;
  db.insertBoxExtras(extra);
  for (int d = 1; d <= 5; ++d) {
    int32_t dvd = db.insertDvd();
    db.insertDvdBox(box, dvd, static_cast<uint16_t>(d));
    for (int f = 1; f <= 4; ++f) {
      int32_t film = db.insertFilm();
      db.insertDvdFilm(dvd, film, static_cast<uint16_t>(f));
      db.insertTitel(film, 1, 1, "Kaskade");
      Datensatz10 l;
      l.Film_Id = film;
      l.Objekt1_Id = 1;
      db.insertFilmGenre(l);
      db.insertFilmBildformat(l);
      db.insertFilmUntertitel(l);
      Datensatz6 sp;
      sp.Film_Id = film;
      sp.Sprachen_Id = 1;
      sp.Tonformat_Id = 1;
      db.insertFilmSprachen(sp);
      for (int p = 1; p <= 4; ++p) {
        Datensatz3 fp;
        fp.Film_Id = film;
        fp.Person_Id = p;
        fp.Funktion = p == 1 ? 2 : 1;
        db.insertFilmPerson(fp);
      }
    }
  }
  return box;
}

void kaskade(benchmark::State& st) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  for (auto _ : st) {
    int32_t box = neueBox(*s.db);
    auto start = Uhr::now();
    s.db->delBoxRekursiv(box);
    st.SetIterationTime(bench::sekunden(start));
  }
}

BENCHMARK(baseline)->Name("Suche/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(suche, titel, std::vector<K>{{3, 1, 1, 2, "Film 12*"}})
    ->Name("Suche/suche Titel")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(suche, person, std::vector<K>{{3, 10, 1, 2, "Vorname1 Name1*"}})
    ->Name("Suche/suche Person")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(suche, sprache, std::vector<K>{{3, 7, 1, 2, "Sprache 3"}, {3, 8, 1, 1, "Tonformat 2"}})
    ->Name("Suche/suche Sprache <=> Tonformat")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(kaskade)
    ->Name("Suche/delBoxRekursiv 5 DVDs 20 Filme")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
