// What the benchmarks on a generated collection in a folder of their own
// share: the clock, the folder, the collection's size, the baseline read of
// its table files and the switch of the application's folders to it.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/SammlungGenerator.h"

class CApplikation;
struct SuchKriterium;

namespace bench {

using Uhr = std::chrono::steady_clock;

double sekunden(Uhr::time_point start);

// A new folder /tmp/quillor-<art>-XXXXXX/ with the program's subfolders
// (Daten/, Tags/, ... , Export/, Seite/); the path ends with '/'.
std::string neuerOrdner(const char* art);

// The generated collection's usual size times the size factor.
testhilfe::SammlungGroesse groesse();

// One sequential read of every file in the folder, timed by hand.
void leseAlleDateien(benchmark::State& st, const std::string& ordner);

// The application object's folders point into a
// collection folder while alive. With the database the program's database
// and box list follow: it forgets the free-slot lists of the folder it
// leaves and opens the tables of the new one.
class Umgebung {
 public:
  Umgebung(const std::string& ordner, bool mitDatenbank);
  ~Umgebung();
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

 private:
  void setze(const std::vector<std::string>& p);
  CApplikation* app_;
  bool mitDatenbank_;
  std::vector<std::string> alt_;
};

// One criterion of a search: object, criterion code, operator, link, value.
struct Kriterium {
  int objekt, code, op, link;
  const char* daten;
};

// The chain of criteria as the search dialog hands it over, freed with it.
class Kriterien {
 public:
  explicit Kriterien(const std::vector<Kriterium>& ks);
  ~Kriterien();
  Kriterien(const Kriterien&) = delete;
  Kriterien& operator=(const Kriterien&) = delete;
  SuchKriterium* erstes() const { return erstes_; }

 private:
  SuchKriterium* erstes_ = nullptr;
};

}  // namespace bench
