// Speed of the commands that walk the whole collection, on the generated
// collection (5,000 boxes, 10,000 DVDs, 25,000 films; times the size factor)
// with a tag file for every box and DVD: the import of box files (every box
// of an export of all boxes, one by one into an empty collection: the mean
// per box of the first and of the last tenth of the run), the import refused
// because the EAN exists, the export of all boxes, the HTML overview of all
// boxes, the XML of one box and of a hit list of 1,000 films, the validation
// run, the criteria and tag searches, and the watch-list set operations on
// lists of 10,000 entries; and the export of all boxes and the XML of one
// box again with a cover for every box (a folder of 5,000 small pictures,
// looked up once per box). Each against one sequential read of every table
// file of the collection (group "Befehle", printed as ratios by the reporter
// of this program). The collection lives in a folder of its own; the
// application object's folders and the database are switched to it while
// one of these benchmarks runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "app/Optionen.h"
#include "app/ZeilenZiel.h"
#include "bench/Umfeld.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/BoxExport.h"
#include "exchange/BoxImport.h"
#include "exchange/Uebersicht.h"
#include "exchange/XmlAusgabe.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "tests/support/SammlungGenerator.h"
#include "ui_kern/ElementLader.h"
#include "ui_kern/TagSuche.h"
#include "ui_kern/Validierung.h"
#include "ui_kern/VormerkMengen.h"

namespace {

using bench::neuerOrdner;
using bench::sekunden;
using bench::Uhr;

// The program's database follows the folders.
struct Umgebung : bench::Umgebung {
  explicit Umgebung(const std::string& o) : bench::Umgebung(o, true) {}
};

struct Sammlung {
  std::string ordner;  // the generated collection
  std::string importOrdner;  // the collection the import run fills
  int boxen = 0;
  // the import run: seconds per box of its first and last tenth
  double importErste = -1, importLetzte = -1;
};

Sammlung& sammlung();

// Removes the folders when the program ends.
struct Aufraeumen {
  ~Aufraeumen() {
    Sammlung& s = sammlung();
    std::error_code ec;
    if (!s.ordner.empty()) std::filesystem::remove_all(s.ordner, ec);
    if (!s.importOrdner.empty()) std::filesystem::remove_all(s.importOrdner, ec);
  }
};

Sammlung& sammlung() {
  static Sammlung s = [] {
    Sammlung n;
    n.ordner = neuerOrdner("befehle");
    CApplikation* app = dieApp();
    std::string daten = app->getDatenPfad();
    // generated in the folder's tables, before the database opens them
    app->setDatenPfad(n.ordner + "Daten/");
    testhilfe::SammlungGroesse g = bench::groesse();
    testhilfe::erzeugeSammlung(g);
    app->setDatenPfad(daten);
    n.boxen = g.boxen;
    // a tag file for every box and DVD
    for (int i = 1; i <= g.boxen; ++i)
      plat::writeText(n.ordner + "Tags/1_" + std::to_string(i) + ".txt",
                      "Regal " + std::to_string(i % 40) + "\nverliehen an Name" +
                          std::to_string(i % 300) + "\n");
    for (int i = 1; i <= g.dvds; ++i)
      plat::writeText(n.ordner + "Tags/2_" + std::to_string(i) + ".txt",
                      "Seite " + std::to_string(i % 2 + 1) + "\n");
    // a small cover for every box, in a cover folder of its own
    plat::makeFolder(n.ordner + "CoverAlle/");
    plat::makeFolder(n.ordner + "ExportCover/");
    for (int i = 1; i <= g.boxen; ++i)
      plat::writeText(n.ordner + "CoverAlle/" + std::to_string(i) + ".jpg",
                      "Bild " + std::to_string(i));
    // the overview's template: one loop over all boxes
    plat::writeText(n.ordner + "Vorlagen/liste.html",
                    "<html><head><title>%LISTENTITEL%</title></head><body>\n"
                    "<p>%BOXANZAHL% Boxen, %DVDANZAHL% DVDs, %FILMANZAHL% Filme</p>\n<table>\n"
                    "%LOOP=zeile.html%\n</table></body></html>\n");
    plat::writeText(n.ordner + "Vorlagen/zeile.html",
                    "<tr><td>%BOXLFDNR%</td><td>%BOXTITEL%</td><td>%BOXORIGTITEL%</td>"
                    "<td><img src=\"%BOXCOVER%\" alt=\"\"></td></tr>\n");
    return n;
  }();
  static Aufraeumen aufraeumen;
  return s;
}

void baseline(benchmark::State& st) { bench::leseAlleDateien(st, sammlung().ordner + "Daten/"); }

// "Alle exportieren": every box with its EAN into its box file, private
// (tags and comments too), one step per box as the status dialog runs it;
// with a cover for every box into a folder of its own.
void alleExportieren(benchmark::State& st, bool mitCover) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  if (mitCover) dieApp()->setCoverPfad(s.ordner + "CoverAlle/");
  int exportiert = 0;
  for (auto _ : st) {
    auto start = Uhr::now();
    BoxExport ex(nullptr, false, false);
    BoxExportDaten d;
    d.pBoxen = datenbank.getBoxListe();
    d.ordner = s.ordner + (mitCover ? "ExportCover/" : "Export/");
    d.privat = 1;
    d.lSchritte = dieApp()->getBoxAnzahl();
    while (ex.GlobalerBoxExport(d, [](const std::string& t) { benchmark::DoNotOptimize(t); })) {
    }
    st.SetIterationTime(sekunden(start));
    exportiert = d.lExportiert;
    datenbank.FreeTextListe(&d.pUebersprungen);
  }
  st.counters["Boxen"] = exportiert;
}

// The export's files, made by the export above when it ran.
std::vector<std::string> exportDateien() {
  Sammlung& s = sammlung();
  std::vector<std::string> dateien;
  for (const auto& e : std::filesystem::directory_iterator(s.ordner + "Export/"))
    if (e.path().extension() == ".box") dateien.push_back(e.path().string());
  std::sort(dateien.begin(), dateien.end());
  return dateien;
}

// Every exported box into an empty collection, one import per file as the
// drop of many files runs it.
void importLauf() {
  Sammlung& s = sammlung();
  if (s.importErste >= 0) return;
  std::vector<std::string> dateien = exportDateien();
  if (dateien.empty()) {
    // the export has not run: make its files
    Umgebung u(s.ordner);
    BoxExport ex(nullptr, false, false);
    BoxExportDaten d;
    d.pBoxen = datenbank.getBoxListe();
    d.ordner = s.ordner + "Export/";
    d.privat = 1;
    while (ex.GlobalerBoxExport(d, nullptr)) {
    }
    datenbank.FreeTextListe(&d.pUebersprungen);
    dateien = exportDateien();
  }
  s.importOrdner = neuerOrdner("import");
  Umgebung u(s.importOrdner);
  Optionen o;
  o.flag[OPT_PRIVATER_EXPORT] = 1;
  o.flag[OPT_IMPORT_OBJEKTE] = 0;
  o.flag[OPT_IMPORT_BOX] = 0;
  o.flag[OPT_IMPORT_PERSONEN] = 0;
  Optionen2 o2;
  o2.flag[OPT2_EAN_MELDUNG_AUS] = 1;
  ImportOberflaeche ui;
  size_t zehntel = dateien.size() / 10 ? dateien.size() / 10 : 1;
  double erste = 0, letzte = 0;
  for (size_t i = 0; i < dateien.size(); ++i) {
    auto start = Uhr::now();
    BoxImport imp(o, o2, ui);
    imp.ImportiereBox(dateien[i]);
    double t = sekunden(start);
    if (i < zehntel) erste += t;
    if (i >= dateien.size() - zehntel) letzte += t;
  }
  s.importErste = erste / static_cast<double>(zehntel);
  s.importLetzte = letzte / static_cast<double>(zehntel);
}

void importAnfang(benchmark::State& st) {
  importLauf();
  for (auto _ : st) st.SetIterationTime(sammlung().importErste);
}

void importEnde(benchmark::State& st) {
  importLauf();
  for (auto _ : st) st.SetIterationTime(sammlung().importLetzte);
}

// A box file whose EAN the collection holds: refused before its body is
// read.
void importDoppelt(benchmark::State& st) {
  Sammlung& s = sammlung();
  std::vector<std::string> dateien = exportDateien();
  if (dateien.empty()) {
    st.SkipWithError("no export files");
    return;
  }
  Umgebung u(s.ordner);
  Optionen o;
  Optionen2 o2;
  o2.flag[OPT2_EAN_MELDUNG_AUS] = 1;
  ImportOberflaeche ui;
  std::string datei = dateien[dateien.size() * 3 / 4];
  for (auto _ : st) {
    auto start = Uhr::now();
    BoxImport imp(o, o2, ui);
    int r = imp.ImportiereBox(datei);
    st.SetIterationTime(sekunden(start));
    if (r != -1) st.SkipWithError("not refused");
  }
}

// The HTML overview of all boxes, as the main window runs it.
void uebersichtAlle(benchmark::State& st) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  for (auto _ : st) {
    auto start = Uhr::now();
    CApplikation* app = dieApp();
    uebersicht::Lauf lauf;
    for (BoxElement* b = datenbank.firstBoxElement(app->getBoxListeSortiert()); b; b = b->pNext)
      lauf.objekte.push_back({b->id, b->cpText, b->cpText});
    int nBoxen = 0, nDvds = 0, nFilme = 0;
    datenbank.getAnzahl(&nBoxen, &nDvds, &nFilme);
    lauf.boxAnzahl = nBoxen;
    lauf.dvdAnzahl = nDvds;
    lauf.filmAnzahl = nFilme;
    lauf.daten.Vorlage = "liste.html";
    lauf.daten.Ziel = s.ordner + "Seite/alle.html";
    lauf.vorlagenOrdner = app->getVorlagenPfad();
    lauf.coverOrdner = app->getCoverPfad();
    bool ok = uebersicht::erzeuge(lauf).ok;
    st.SetIterationTime(sekunden(start));
    if (!ok) st.SkipWithError("no page");
  }
}

// The XML of one box with everything below it, loaded for it; with a cover
// for every box, its cover among them.
void xmlBox(benchmark::State& st, bool mitCover) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  if (mitCover) dieApp()->setCoverPfad(s.ordner + "CoverAlle/");
  int32_t id = s.boxen / 3;
  for (auto _ : st) {
    auto start = Uhr::now();
    BoxElement* box = datenbank.getBox(id);
    ladeBoxUnterlisten(datenbank, box, true);
    TextZiel ziel;
    XmlAusgabe x(datenbank, *dieApp(), ziel, mitCover, true, nullptr);
    x.XmlBox(box, true);
    st.SetIterationTime(sekunden(start));
    benchmark::DoNotOptimize(ziel.text);
    FreeBoxListe(box);
  }
}

// The XML of a hit list of 1,000 films, as the hit list writes it: each
// film's box, DVD and film found and loaded, the film written.
void xmlTreffer(benchmark::State& st) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  int filme = 0;
  datenbank.getAnzahl(nullptr, nullptr, &filme);
  std::vector<int32_t> ids;
  for (int i = 0; i < 1000; ++i) ids.push_back(1 + static_cast<int32_t>((i * 7919L) % filme));
  for (auto _ : st) {
    auto start = Uhr::now();
    TextZiel ziel;
    XmlAusgabe x(datenbank, *dieApp(), ziel, false, false, nullptr);
    x.XmlKopf();
    std::vector<BoxElement*> geladen;
    for (int32_t filmId : ids) {
      int32_t dvdId = datenbank.getDvdIdVonFilm(filmId);
      int32_t boxId = datenbank.getBoxIdVonDvd(dvdId);
      BoxElement* box = boxId > 0 ? datenbank.getBox(boxId) : nullptr;
      if (!box) continue;
      geladen.push_back(box);
      ladeBoxUnterlisten(datenbank, box, false);
      DvdElement* dvd = datenbank.firstDvdFilmElement(box->pDvds);
      while (dvd && dvd->id != dvdId) dvd = dvd->pNext;
      if (!dvd) continue;
      ladeDvdUnterlisten(datenbank, dvd, false);
      FilmElement* film = datenbank.firstDvdFilmElement(dvd->pFilme);
      while (film && film->id != filmId) film = film->pNext;
      if (!film) continue;
      ladeFilmUnterlisten(datenbank, film);
      x.XmlFilm(film, false);
    }
    x.XmlEnde();
    st.SetIterationTime(sekunden(start));
    benchmark::DoNotOptimize(ziel.text);
    for (BoxElement* b : geladen) FreeBoxListe(b);
  }
}

// The validation run over all boxes and aliases (nothing to mend after the
// first run).
void validierung(benchmark::State& st) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  for (auto _ : st) {
    auto start = Uhr::now();
    beginneValidierungsLog();
    ValidierungsKontext k;
    if (ladeValidierungsBoxen(datenbank, k) > 0)
      while (validiereSchritt(datenbank, k, nullptr)) {
      }
    gibValidierungFrei(datenbank, k);
    beendeValidierungsLog();
    st.SetIterationTime(sekunden(start));
  }
}

using K = bench::Kriterium;

// The criteria search with its hits loaded, as the hit list shows them.
void suche(benchmark::State& st, std::vector<K> ks) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  bench::Kriterien kriterien(ks);
  SuchKriterium* k = kriterien.erstes();
  datenbank.pruefeKriterien(k);
  int treffer = 0;
  for (auto _ : st) {
    auto start = Uhr::now();
    TrefferElement* t = datenbank.suche(k, nullptr, 7);
    datenbank.ladeTreffer(t, nullptr);
    st.SetIterationTime(sekunden(start));
    treffer = datenbank.zaehleTrefferListe(t);
    datenbank.FreeTrefferListe(t);
  }
  st.counters["Treffer"] = treffer;
}

// The tag search over every tag file.
void tagSuche(benchmark::State& st, std::string text) {
  Sammlung& s = sammlung();
  Umgebung u(s.ordner);
  int treffer = 0;
  for (auto _ : st) {
    auto start = Uhr::now();
    TagTreffer* t = sucheTags(*dieApp(), 0, text);
    st.SetIterationTime(sekunden(start));
    treffer = zaehleTagTreffer(t);
    freeTagTreffer(t);
  }
  st.counters["Treffer"] = treffer;
}

// Two lists of 10,000 entries, half of their objects in both.
vormerk::Eintraege vormerkListe(int32_t liste, int32_t versatz) {
  vormerk::Eintraege e;
  for (int32_t i = 0; i < 10000; ++i) {
    Datensatz15 s;
    s.id = liste * 10000 + i;
    s.Vormerk_Id = liste;
    s.Objekt_Typ = 1 + (i + versatz) % 3;
    s.Objekt_Id = 1 + (i + versatz) * 3;
    s.Pos = static_cast<uint16_t>(i + 1);
    e.push_back(s);
  }
  return e;
}

void vormerkMengen(benchmark::State& st, int art) {
  vormerk::Eintraege a = vormerkListe(1, 0), b = vormerkListe(2, 5000);
  vormerk::Eintraege beide = a;
  beide.insert(beide.end(), b.begin(), b.end());
  size_t n = 0;
  for (auto _ : st) {
    auto start = Uhr::now();
    vormerk::Eintraege r = art == 0   ? vormerk::vereinigung(beide)
                           : art == 1 ? vormerk::schnitt(beide)
                                      : vormerk::komplement(a, b);
    st.SetIterationTime(sekunden(start));
    n = r.size();
  }
  st.counters["Eintraege"] = static_cast<double>(n);
}

template <class F, class... A>
benchmark::internal::Benchmark* befehl(const char* name, F f, int iterationen, A... a) {
  return benchmark::RegisterBenchmark(name, f, a...)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(iterationen);
}

const bool registriert = [] {
  benchmark::RegisterBenchmark("Befehle/baseline", baseline)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  befehl("Befehle/Alle exportieren", alleExportieren, 1, false);
  befehl("Befehle/Alle exportieren, Cover fuer jede Box", alleExportieren, 1, true);
  befehl("Befehle/Import je Box, erstes Zehntel", importAnfang, 1);
  befehl("Befehle/Import je Box, letztes Zehntel", importEnde, 1);
  befehl("Befehle/Import abgelehnt (EAN vorhanden)", importDoppelt, 50);
  befehl("Befehle/HTML-Uebersicht aller Boxen", uebersichtAlle, 2);
  befehl("Befehle/XML einer Box", xmlBox, 50, false);
  befehl("Befehle/XML einer Box, Cover fuer jede Box", xmlBox, 50, true);
  befehl("Befehle/XML von 1000 Film-Treffern", xmlTreffer, 2);
  befehl("Befehle/Validierung", validierung, 1);
  benchmark::RegisterBenchmark("Befehle/Suche Filmtitel", suche,
                               std::vector<K>{{3, 1, 1, 2, "Film 12*"}})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("Befehle/Suche Person", suche,
                               std::vector<K>{{3, 10, 1, 2, "Vorname1 Name1*"}})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("Befehle/Tag-Suche", tagSuche, std::string("verliehen an Name1?"))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  for (auto [name, art] : {std::pair{"Befehle/Vormerk Vereinigung 2x10000", 0},
                           std::pair{"Befehle/Vormerk Schnitt 2x10000", 1},
                           std::pair{"Befehle/Vormerk Komplement 2x10000", 2}})
    benchmark::RegisterBenchmark(name, vormerkMengen, art)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  return true;
}();

}  // namespace
