// Speed of the criteria search and of a cascading box delete on the generated
// collection of 5,000 boxes, 10,000 DVDs and 25,000 films, against a baseline
// of one sequential read of every table file. The group "Suche" is set up
// on first use in a folder of its own; the application object's folders are
// switched to it while one of these benchmarks runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "bench/Faktor.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "tests/support/SammlungGenerator.h"

namespace {

using Uhr = std::chrono::steady_clock;

struct Sammlung {
  std::string ordner;
  Datenbank* db = nullptr;
};

// The application object's folders point into the collection while alive.
class Umgebung {
 public:
  explicit Umgebung(const std::string& o) : app_(dieApp()) {
    alt_ = {app_->datenPfad, app_->tagsPfad, app_->oclPfad, app_->inhaltPfad, app_->kommentarPfad};
    app_->datenPfad = o + "Daten/";
    app_->tagsPfad = o + "Tags/";
    app_->oclPfad = o + "Ocl/";
    app_->inhaltPfad = o + "Inhalt/";
    app_->kommentarPfad = o + "Kommentar/";
  }
  ~Umgebung() {
    app_->datenPfad = alt_[0];
    app_->tagsPfad = alt_[1];
    app_->oclPfad = alt_[2];
    app_->inhaltPfad = alt_[3];
    app_->kommentarPfad = alt_[4];
  }

 private:
  CApplikation* app_;
  std::vector<std::string> alt_;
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
    char muster[] = "/tmp/quillor-suche-XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    n.ordner = std::string(muster) + "/";
    for (const char* u : {"Daten/", "Tags/", "Ocl/", "Inhalt/", "Kommentar/"})
      plat::makeFolder(n.ordner + u);
    Umgebung u(n.ordner);
    testhilfe::SammlungGroesse g;
    g.boxen *= bench::faktor();
    g.dvds *= bench::faktor();
    g.filme *= bench::faktor();
    g.personen *= bench::faktor();
    testhilfe::erzeugeSammlung(g);
    n.db = new Datenbank();
    n.db->erzeugen();
    return n;
  }();
  static Aufraeumen aufraeumen;
  return s;
}

void baseline(benchmark::State& st) {
  Sammlung& s = sammlung();
  std::vector<std::string> dateien;
  for (const auto& e : std::filesystem::directory_iterator(s.ordner + "Daten/"))
    dateien.push_back(e.path().string());
  std::vector<char> puffer;
  for (auto _ : st) {
    auto start = Uhr::now();
    uint64_t summe = 0;
    for (const std::string& d : dateien) {
      int fd = ::open(d.c_str(), O_RDONLY);
      off_t laenge = ::lseek(fd, 0, SEEK_END);
      puffer.resize(static_cast<size_t>(laenge));
      summe += static_cast<uint64_t>(::pread(fd, puffer.data(), puffer.size(), 0));
      ::close(fd);
    }
    benchmark::DoNotOptimize(summe);
    st.SetIterationTime(std::chrono::duration<double>(Uhr::now() - start).count());
  }
}

struct K {
  int code, op, link;
  const char* daten;
};

SuchKriterium* kette(const std::vector<K>& ks) {
  SuchKriterium* erstes = nullptr;
  SuchKriterium** weiter = &erstes;
  for (const K& k : ks) {
    auto* c = static_cast<SuchKriterium*>(std::calloc(1, sizeof(SuchKriterium)));
    c->lObjekt = 3;
    c->lKriterium = k.code;
    c->lOperator = k.op;
    c->lVerknuepfung = k.link;
    c->pDaten = strdup(k.daten);
    *weiter = c;
    weiter = &c->pNext;
  }
  return erstes;
}

void suche(benchmark::State& st, std::vector<K> ks) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  SuchKriterium* k = kette(ks);
  s.db->pruefeKriterien(k);
  int treffer = 0;
  for (auto _ : st) {
    auto start = Uhr::now();
    TrefferElement* t = s.db->suche(k, nullptr, 7);
    st.SetIterationTime(std::chrono::duration<double>(Uhr::now() - start).count());
    treffer = s.db->zaehleTrefferListe(t);
    s.db->FreeTrefferListe(t);
  }
  st.counters["Treffer"] = treffer;
  while (k) {
    SuchKriterium* n = k->pNext;
    std::free(k->pDaten);
    std::free(k);
    k = n;
  }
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
    st.SetIterationTime(std::chrono::duration<double>(Uhr::now() - start).count());
  }
}

BENCHMARK(baseline)->Name("Suche/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(suche, titel, std::vector<K>{{1, 1, 2, "Film 12*"}})
    ->Name("Suche/suche Titel")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(suche, person, std::vector<K>{{10, 1, 2, "Vorname1 Name1*"}})
    ->Name("Suche/suche Person")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(suche, sprache, std::vector<K>{{7, 1, 2, "Sprache 3"}, {8, 1, 1, "Tonformat 2"}})
    ->Name("Suche/suche Sprache <=> Tonformat")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(kaskade)
    ->Name("Suche/delBoxRekursiv 5 DVDs 20 Filme")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
