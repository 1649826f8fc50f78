// The line readers of outside text files on 1 MiB and 32 MiB inputs: a
// watch-list file and an overview template without a line feed, the
// overview settings without one, and an update list of many short lines.
// Each reader is linear in its input, so the 32 MiB figure is about 32 times
// the 1 MiB one (the ratios are printed after the table).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "db/datenbank/Datenbank.h"
#include "exchange/Uebersicht.h"
#include "exchange/UebersichtDaten.h"
#include "exchange/Update.h"
#include "exchange/VormerkDatei.h"
#include "platform/Paths.h"

namespace {

using Uhr = std::chrono::steady_clock;

const std::string& ordner() {
  static const std::string o = [] {
    char muster[] = "/tmp/quillor-zeilen-bench-XXXXXX";
    return ::mkdtemp(muster) ? std::string(muster) + "/" : std::string("/tmp/");
  }();
  return o;
}

struct Aufraeumen {
  ~Aufraeumen() {
    std::error_code ec;
    std::filesystem::remove_all(ordner(), ec);
  }
} aufraeumen;

size_t mib(const benchmark::State& st) { return static_cast<size_t>(st.range(0)) << 20; }

template <class F>
void zeit(benchmark::State& st, size_t bytes, F&& f) {
  for (auto _ : st) {
    auto start = Uhr::now();
    f();
    st.SetIterationTime(std::chrono::duration<double>(Uhr::now() - start).count());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes));
}

// A file of n characters without a line feed; the same file for every run.
std::string ohneZeilenende(const std::string& name, size_t n) {
  std::string pfad = ordner() + name;
  if (plat::fileSize(pfad) != static_cast<int64_t>(n)) plat::replaceFile(pfad, std::string(n, 'x'));
  return pfad;
}

void vormerkliste(benchmark::State& st) {
  size_t n = mib(st);
  std::string pfad = ohneZeilenende("liste" + std::to_string(n) + ".vml", n);
  zeit(st, n, [&] {
    benchmark::DoNotOptimize(vormerkdatei::importiere(datenbank, pfad, ordner() + "Meldungen/"));
  });
}

void vorlage(benchmark::State& st) {
  size_t n = mib(st);
  uebersicht::Lauf lauf;
  lauf.vorlagenOrdner = ordner();
  lauf.coverOrdner = ordner();
  lauf.daten.Vorlage = "vorlage" + std::to_string(n) + ".htm";
  lauf.daten.Ziel = ordner() + "seite.html";
  ohneZeilenende(lauf.daten.Vorlage, n);
  zeit(st, n, [&] { benchmark::DoNotOptimize(uebersicht::erzeuge(lauf).ok); });
}

void einstellungen(benchmark::State& st) {
  size_t n = mib(st);
  std::string text(n, 'x');
  zeit(st, n, [&] {
    UebersichtDaten d;
    benchmark::DoNotOptimize(uebersicht::leseEinstellungen(text, d));
  });
}

void updateliste(benchmark::State& st) {
  size_t n = mib(st);
  // lines of 64 characters: a name and nothing else
  std::string zeile = std::string(63, 'u') + "\n";
  std::string text;
  text.reserve(n);
  while (text.size() + zeile.size() <= n) text += zeile;
  zeit(st, n, [&] {
    UpdateEintrag* l = parseUpdateListe(text);
    benchmark::DoNotOptimize(l);
    freeUpdateListe(l);
  });
}

}  // namespace

BENCHMARK(vormerkliste)->Name("Zeilen/vormerkdatei")->Arg(1)->Arg(32)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(vorlage)->Name("Zeilen/vorlage")->Arg(1)->Arg(32)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(einstellungen)->Name("Zeilen/einstellungen")->Arg(1)->Arg(32)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(updateliste)->Name("Zeilen/updateliste")->Arg(1)->Arg(32)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);
