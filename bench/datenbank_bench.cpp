// Speed of the database object on a generated collection of 5,000 boxes,
// 10,000 DVDs and 25,000 films: the start-up load of all boxes, one box with
// its DVDs, one DVD with its films, one film with all its sub-lists, and the
// saving of a 500-entry genre list; each against one sequential read of
// every table file of the collection (group "Sammlung", printed as ratios by
// the reporter of this program).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "bench/Faktor.h"
#include "db/datenbank/Datenbank.h"
#include "tests/support/SammlungGenerator.h"

namespace {

using Uhr = std::chrono::steady_clock;

const char* const TABELLEN[] = {"DatenVersion",    "Alias",      "Bildformate", "Box",
                                "Box_Extras",      "DVD_Box",    "DVD",         "DVD_Extras",
                                "DVD_Film",        "Extras",     "Film_Alias",  "Film",
                                "Film_Bildformat", "Film_Genre", "Film_Person", "Film_Sprachen",
                                "Film_Untertitel", "Film_Fkt",   "Formate",     "Funktion",
                                "Genre",           "Person",     "Sprachen",    "Titel",
                                "Tonformate",      "Verpackung", "Filter",      "FilterName",
                                "TagStempel",      "Vormerk2",   "VormerkName"};

constexpr int GENRES = 500;

// The collection is built once, on first use, in the program's data folder.
Datenbank& db() {
  static std::unique_ptr<Datenbank> d;
  if (!d) {
    d = std::make_unique<Datenbank>();
    d->erzeugen();
    testhilfe::SammlungGroesse g;
    g.genres = GENRES;
    g.boxen *= bench::faktor();
    g.dvds *= bench::faktor();
    g.filme *= bench::faktor();
    g.personen *= bench::faktor();
    testhilfe::erzeugeSammlung(g);
  }
  return *d;
}

template <class F>
void zeit(benchmark::State& st, F&& f) {
  auto start = Uhr::now();
  f();
  st.SetIterationTime(std::chrono::duration<double>(Uhr::now() - start).count());
}

void baseline(benchmark::State& st) {
  db();
  std::string ordner = dieApp()->getDatenPfad();
  std::vector<char> puffer;
  for (auto _ : st) {
    zeit(st, [&] {
      size_t summe = 0;
      for (const char* name : TABELLEN) {
        int fd = ::open((ordner + name + ".dat").c_str(), O_RDONLY);
        if (fd < 0) continue;
        off_t laenge = ::lseek(fd, 0, SEEK_END);
        puffer.resize(static_cast<size_t>(laenge));
        summe += static_cast<size_t>(::pread(fd, puffer.data(), puffer.size(), 0));
        ::close(fd);
      }
      benchmark::DoNotOptimize(summe);
    });
  }
}

// What the tree does at start-up: load all boxes and sort them.
void startLaden(benchmark::State& st) {
  db();
  for (auto _ : st) zeit(st, [] { benchmark::DoNotOptimize(dieApp()->ladeBoxListeSortiert()); });
}

// One box as the tree shows it: its extras, its DVDs and theirs. Each
// figure is one command of the program, so its operations share one
// bundle of locks, as the tree's and the forms' loaders do.
void eineBox(benchmark::State& st) {
  Datenbank& d = db();
  int32_t box = 1234;
  for (auto _ : st) {
    zeit(st, [&] {
      TabellenDatei::Buendel buendel;
      ObjektElement* extras = d.getBoxExtrasListe(box);
      DvdElement* dvds = d.getDvdListe(box);
      for (DvdElement* p = dvds; p; p = p->pNext) p->pExtras = d.getObjektListe(p->id, I_EXTRA);
      benchmark::DoNotOptimize(dvds);
      FreeObjektListe(extras);
      FreeDvdListe(dvds);
    });
  }
}

void filmUnterlisten(Datenbank& d, FilmElement* f) {
  f->pGenre = d.getObjektListe(f->id, I_GENRE);
  f->pBildformate = d.getObjektListe(f->id, I_BILDFORMAT);
  f->pUntertitel = d.getObjektListe(f->id, I_UNTERTITEL);
  f->pSprachen = d.getObjektListe(f->id, I_SPRACHE);
  f->pPersonen = d.getPersonenListe(f->id);
  f->pFunktionen = CApplikation::sortFktListe(d.getFktListe(f->id));
}

// One DVD's films, each with all its sub-lists.
void eineDvd(benchmark::State& st) {
  Datenbank& d = db();
  for (auto _ : st) {
    zeit(st, [&] {
      TabellenDatei::Buendel buendel;
      FilmElement* filme = d.getFilmListe(4321);
      for (FilmElement* f = filme; f; f = f->pNext) filmUnterlisten(d, f);
      benchmark::DoNotOptimize(filme);
      FreeFilmListe(filme);
    });
  }
}

// One film with its main title and all its sub-lists.
void einFilm(benchmark::State& st) {
  Datenbank& d = db();
  for (auto _ : st) {
    zeit(st, [&] {
      TabellenDatei::Buendel buendel;
      FilmElement* f = d.getFilm(12345);
      if (f) filmUnterlisten(d, f);
      benchmark::DoNotOptimize(f);
      FreeFilmListe(f);
    });
  }
}

// The genre list as the list editor hands it back: every genre, ten renamed,
// ten new, two removed (with their film links and filter entries).
void genreListeSpeichern(benchmark::State& st) {
  Datenbank& d = db();
  int runde = 0;
  for (auto _ : st) {
    TabelleGenre genre;
    ListenElement* l = genre.selectAll();
    int i = 0;
    ListenElement* letzter = nullptr;
    for (ListenElement* p = l; p; p = p->pNext, ++i) {
      letzter = p;
      if (i % 50 == 7) p->nStatus = 1;
      if (i == 100 + runde || i == 300 + runde) p->nStatus = 2;
    }
    for (int k = 0; k < 10; ++k) {
      auto* s = new Datensatz1();
      s->id = -1;
      std::snprintf(s->cpText, sizeof s->cpText, "Neu %d/%d", runde, k);
      letzter = Tabelle::addElement(s, letzter);
      letzter->nStatus = 4;
    }
    ++runde;
    zeit(st, [&] { d.saveObjektListe(l, I_GENRE); });
    Tabelle::delListe(l);
  }
}

// Registered before the engine's own benchmarks, which main adds.
const bool registriert = [] {
  benchmark::RegisterBenchmark("Sammlung/baseline", baseline)->UseManualTime();
  benchmark::RegisterBenchmark("Sammlung/Start: alle Boxen laden und sortieren", startLaden)
      ->UseManualTime();
  benchmark::RegisterBenchmark("Sammlung/eine Box mit DVDs und Extras", eineBox)->UseManualTime();
  benchmark::RegisterBenchmark("Sammlung/eine DVD mit Filmen und Unterlisten", eineDvd)
      ->UseManualTime();
  benchmark::RegisterBenchmark("Sammlung/ein Film mit allen Unterlisten", einFilm)->UseManualTime();
  benchmark::RegisterBenchmark("Sammlung/saveObjektListe Genre 500", genreListeSpeichern)
      ->UseManualTime()
      ->Iterations(20);
  return true;
}();

}  // namespace
