// Speed of the table engine on a large table of the largest shape and on a
// long link table, each against a baseline that reads the same file with one
// sequential read and decodes every slot. Prints each operation's time as a
// ratio to its table's baseline.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "bench/Faktor.h"
#include "db/tabellen/Tabelle13.h"
#include "db/tabellen/Tabelle2.h"
#include "db/tabellen/Tabelle8.h"
#include "platform/Paths.h"

namespace {

using Uhr = std::chrono::steady_clock;

// Set once by main, with a closing slash that pfad relies on when it joins folder and table name.
// It must be set before any table is filled or read.
std::string ordner;

std::string pfad(const std::string& name) { return ordner + name + ".dat"; }

// One read of the whole file, then every slot decoded field by field.
template <class S, class D>
void basis(benchmark::State& state, const std::string& name, uint32_t groesse, D dekodiere) {
  for (auto _ : state) {
    auto start = Uhr::now();
    int fd = ::open(pfad(name).c_str(), O_RDONLY);
    // The seek only measures the file. It leaves the position at the end, which does not matter
    // because pread takes its own offset, 0.
    off_t laenge = ::lseek(fd, 0, SEEK_END);
    std::vector<uint8_t> daten(static_cast<size_t>(laenge));
    ::pread(fd, daten.data(), daten.size(), 0);
    ::close(fd);
    S s;
    uint64_t summe = 0;
    // A remainder shorter than one slot at the end of the file is left out, so the decoder stays
    // inside the buffer.
    for (size_t p = 0; p + groesse <= daten.size(); p += groesse) {
      // The first four bytes hold the id together with the BELEGT flag. A slot without the flag is
      // free and is not decoded; the decoders mask the flag out again to get the plain id.
      if (!(feld::hole32(&daten[p]) & feld::BELEGT)) continue;
      dekodiere(&daten[p], s);
      summe += static_cast<uint32_t>(s.id);
    }
    benchmark::DoNotOptimize(summe);
    state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - start).count());
  }
}

// The fields lie packed, without alignment: id at 0, lFilterId at 4, Typ at 8, lIntern at 9 and
// 128 bytes of text from 13. 13 + 128 = 141, the slot size that main passes for this table;
// offsets and size have to change together.
void dekodiere13(const uint8_t* p, Datensatz13& s) {
  s.id = static_cast<int32_t>(feld::hole32(p) & ~feld::BELEGT);
  s.lFilterId = feld::holeI32(p + 4);
  s.Typ = p[8];
  s.lIntern = feld::holeI32(p + 9);
  feld::holeText(p + 13, s.cpExtern, 128);
}

// Three 4-byte fields and a 2-byte one: 12 + 2 = 14 bytes per slot.
void dekodiere2(const uint8_t* p, Datensatz2& s) {
  s.id = static_cast<int32_t>(feld::hole32(p) & ~feld::BELEGT);
  s.DVD_Id = feld::holeI32(p + 4);
  s.Objekt1_Id = feld::holeI32(p + 8);
  s.Pos = feld::hole16(p + 12);
}

Datensatz13 filterSatz(int i) {
  Datensatz13 s;
  // Runs through 1 to 100, so each value falls on every hundredth row. With 100,000 rows,
  // lFilterId 1 belongs to i = 0, 100, 200 and so on, 1,000 rows: the 1% that the select benchmark
  // asks for. personSatz and linkSatz spread Instanz and DVD_Id the same way.
  s.lFilterId = 1 + i % 100;
  s.Typ = static_cast<uint8_t>(1 + i % 8);
  s.lIntern = i;
  std::snprintf(s.cpExtern, sizeof s.cpExtern, "Externer Name des Objekts %d", i);
  return s;
}

Datensatz8 personSatz(int i) {
  Datensatz8 s;
  s.Instanz = static_cast<uint16_t>(1 + i % 100);
  std::snprintf(s.cpName, sizeof s.cpName, "Nachname %d", i);
  std::snprintf(s.cpVorname, sizeof s.cpVorname, "Vorname %d", i);
  return s;
}

// Two texts of 64 bytes follow the 6 bytes of id and Instanz: 6 + 64 = 70 and 70 + 64 = 134, the
// slot size.
void dekodiere8(const uint8_t* p, Datensatz8& s) {
  s.id = static_cast<int32_t>(feld::hole32(p) & ~feld::BELEGT);
  s.Instanz = feld::hole16(p + 4);
  feld::holeText(p + 6, s.cpName, 64);
  feld::holeText(p + 70, s.cpVorname, 64);
}

Datensatz2 linkSatz(int i) {
  Datensatz2 s;
  s.DVD_Id = 1 + i % 100;
  s.Objekt1_Id = i;
  s.Pos = static_cast<uint16_t>(i % 7);
  return s;
}

template <class T, class S>
void fuelle(const std::string& name, int n, S (*satz)(int)) {
  T t;
  t.strName = name;
  t.create();
  // The update and del benchmarks address the rows as ids 1 to n, so they count on this gapless
  // filling.
  for (int i = 0; i < n; ++i) t.insert(satz(i));
}

// A working copy of a table, so that changes do not reach the scans.
template <class T>
void kopie(T& t, const std::string& quelle, const std::string& name) {
  plat::copyFile(pfad(quelle), pfad(name));
  t.strName = name;
  t.init();
  t.bInitialisiert = true;
}

template <class T>
void zeit(benchmark::State& state, T&& f) {
  // Only f lies between the two clock readings. Setup and the freeing of results stay outside the
  // figure as long as callers keep them out of f.
  auto start = Uhr::now();
  f();
  state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - start).count());
}

template <class T, class S>
void registriere(const std::string& gruppe, const std::string& name, int n, uint32_t groesse,
                 S (*satz)(int), void (*dekodiere)(const uint8_t*, S&), S beispiel) {
  // The benchmarks only run when main starts them, long after registriere has returned. The
  // lambdas handed to reg therefore capture by value; a reference to name or beispiel would dangle
  // by then.
  auto reg = [&](const std::string& op, auto f) {
    benchmark::RegisterBenchmark((gruppe + "/" + op).c_str(), f)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  };
  reg("baseline", [=](benchmark::State& st) { basis<S>(st, name, groesse, dekodiere); });
  reg("selectAll", [=](benchmark::State& st) {
    T t;
    t.strName = name;
    for (auto _ : st) {
      ListenElement* l = nullptr;
      zeit(st, [&] { l = t.selectAll(); });
      // The list belongs to the caller and is freed on each pass, outside the timed part.
      Tabelle::delListe(l);
    }
  });
  reg("select(obj) 1%", [=](benchmark::State& st) {
    T t;
    t.strName = name;
    for (auto _ : st) {
      ListenElement* l = nullptr;
      zeit(st, [&] { l = t.select(beispiel); });
      Tabelle::delListe(l);
    }
  });
  reg("insert, free slots", [=](benchmark::State& st) {
    T t;
    kopie(t, name, name + "_frei");
    // Frees every second row, n / 2 slots in all, before the timing starts. The init that follows
    // sets the table up afresh from this state.
    for (int i = 2; i <= n; i += 2) t.del(i, false);
    t.init();
    t.bInitialisiert = true;
    S s = satz(0);
    for (auto _ : st) {
      int32_t id = 0;
      zeit(st, [&] { id = t.insert(s); });
      // Free the slot again and offer it first, as init would.
      t.del(id, false);
      t.arrFreieIds.push_front(static_cast<uint32_t>(id));
    }
  });
  reg("insert, no free slot", [=](benchmark::State& st) {
    T t;
    // The library may call this function several times while it settles the number of iterations.
    // Each call starts from a fresh copy, so rows added by an earlier call do not count.
    kopie(t, name, name + "_voll");
    S s = satz(0);
    for (auto _ : st) zeit(st, [&] { benchmark::DoNotOptimize(t.insert(s)); });
  });
  // Tables without a matching update are registered without this benchmark; the call in the body
  // is then not compiled for them.
  if constexpr (requires(T t, S s) { t.update(s); })
    reg("update", [=](benchmark::State& st) {
      T t;
      kopie(t, name, name + "_upd");
      S s = satz(1);
      int32_t id = 0;
      for (auto _ : st) {
        // Steps through the ids in turn and wraps: with n = 1000, id 999 gives row 1000 and id
        // 1000 gives row 1 again.
        s.id = 1 + (id++ % n);
        zeit(st, [&] { benchmark::DoNotOptimize(t.update(s)); });
      }
    });
  reg("del", [=](benchmark::State& st) {
    T t;
    kopie(t, name, name + "_del");
    int32_t id = 0;
    for (auto _ : st) {
      int32_t x = 1 + (id++ % n);
      zeit(st, [&] { benchmark::DoNotOptimize(t.del(x, false)); });
    }
  });
}

// Prints the usual table, keeps every time, then the ratios.
class Verhaeltnisse : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // With repetitions the median stands for the figure; it comes after
      // the repetitions themselves.
      bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      // The run name carries no aggregate suffix, so a median lands on the same key as its
      // repetitions and replaces their last value.
      std::string name = r.run_name.str();
      if (!zeiten.count(name)) reihenfolge.push_back(name);
      // In microseconds, whatever unit the benchmark prints in.
      zeiten[name] = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
  }
  void drucke() const {
    std::printf("\nTime as a ratio to the baseline of the same table:\n");
    for (const std::string& name : reihenfolge) {
      std::string gruppe = name.substr(0, name.find('/'));
      // The library appends "/manual_time" to names of benchmarks with manual time. A fixed
      // iteration count would add a further part to the name, so a baseline registered with one
      // would not be found here and its group would print no ratios.
      auto b = zeiten.find(gruppe + "/baseline/manual_time");
      if (b == zeiten.end()) continue;
      std::printf("  %-44s %12.2f us  %8.4f x baseline\n", name.c_str(), zeiten.at(name),
                  zeiten.at(name) / b->second);
    }
    // the line readers: a linear reader takes about 32 times as long on 32 MiB
    bool kopf = false;
    for (const std::string& name : reihenfolge) {
      size_t p = name.find("/32/");
      if (p == std::string::npos) continue;
      // Swaps the four characters "/32/" for "/1/": "X/32/manual_time" looks up "X/1/manual_time".
      auto klein = zeiten.find(name.substr(0, p) + "/1/" + name.substr(p + 4));
      if (klein == zeiten.end() || klein->second <= 0) continue;
      if (!kopf) std::printf("\nTime on 32 MiB as a ratio to 1 MiB (linear: about 32):\n");
      kopf = true;
      std::printf("  %-44s %12.2f us  %8.2f x 1 MiB\n", name.substr(0, p).c_str(), zeiten.at(name),
                  zeiten.at(name) / klein->second);
    }
  }
  // Microseconds by run name. The map sorts by name, so reihenfolge keeps the order in which the
  // benchmarks ran for printing.
  std::map<std::string, double> zeiten;
  std::vector<std::string> reihenfolge;
};

}  // namespace

int main(int argc, char** argv) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char muster[] = "/tmp/quillor-bench-XXXXXX";
  if (!::mkdtemp(muster)) return 1;
  ordner = std::string(muster) + "/";
  CApplikation app;
  // Must come before the first fuelle: the tables are given only a name, while basis and kopie
  // look for their files in ordner.
  app.datenPfad = ordner;
  logMaske = 0;

  const int k = bench::faktor();
  std::printf("Size factor %d (QUILLOR_BENCH_FAKTOR)\n", k);
  // Named after their number of rows.
  auto name = [](const char* art, int n) {
    // Whole thousands: 200000 rows become "Link200k". The result serves both as the table's file
    // name and as the benchmark group.
    return std::string(art) + std::to_string(n / 1000) + "k";
  };
  const std::string filterGross = name("Filter", 100000 * k), filterKlein = name("Filter", 1000 * k),
                    person = name("Person", 100000 * k), linkGross = name("Link", 200000 * k),
                    linkKlein = name("Link", 1000 * k);
  fuelle<Tabelle13>(filterGross, 100000 * k, filterSatz);
  fuelle<Tabelle13>(filterKlein, 1000 * k, filterSatz);
  fuelle<Tabelle8>(person, 100000 * k, personSatz);
  fuelle<Tabelle2>(linkGross, 200000 * k, linkSatz);
  fuelle<Tabelle2>(linkKlein, 1000 * k, linkSatz);

  // The sample rows for select: each sets just the field that is spread over 1 to 100.
  Datensatz13 f;
  f.lFilterId = 1;
  Datensatz8 p;
  p.Instanz = 1;
  Datensatz2 l;
  l.DVD_Id = 1;
  registriere<Tabelle13>(filterGross, filterGross, 100000 * k, 141, filterSatz, dekodiere13, f);
  registriere<Tabelle13>(filterKlein, filterKlein, 1000 * k, 141, filterSatz, dekodiere13, f);
  registriere<Tabelle8>(person, person, 100000 * k, 134, personSatz, dekodiere8, p);
  registriere<Tabelle2>(linkGross, linkGross, 200000 * k, 14, linkSatz, dekodiere2, l);
  registriere<Tabelle2>(linkKlein, linkKlein, 1000 * k, 14, linkSatz, dekodiere2, l);

  benchmark::Initialize(&argc, argv);
  Verhaeltnisse bericht;
  // Benchmarks registered by static initialisers in other sources were added before main began, so
  // they run ahead of the table benchmarks.
  benchmark::RunSpecifiedBenchmarks(&bericht);
  bericht.drucke();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(ordner, ec);
  return 0;
}
