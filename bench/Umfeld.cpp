/*
 * Sets up and takes down what a benchmark needs around its measured code. A run makes a folder
 * with neuerOrdner, fills it with a collection sized by groesse, and holds an Umgebung while the
 * application works in it. Umgebung changes the one shared application object, so nested ones must
 * end in reverse order to restore the right paths.
 */
#include "bench/Umfeld.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/CApplikation.h"
#include "bench/Faktor.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/SuchKriterium.h"
#include "platform/Paths.h"

namespace bench {

double sekunden(Uhr::time_point start) {
  return std::chrono::duration<double>(Uhr::now() - start).count();
}

std::string neuerOrdner(const char* art) {
  static const char* const UNTERORDNER[] = {"Daten/",     "Tags/",     "Ocl/",    "Inhalt/",
                                            "Kommentar/", "Cover/",    "Meldungen/",
                                            "Vorlagen/",  "Export/",   "Seite/"};
  std::string muster = std::string("/tmp/quillor-") + art + "-XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in
  // NUL.
  std::vector<char> m(muster.begin(), muster.end());
  m.push_back('\0');
  if (!::mkdtemp(m.data())) std::abort();
  std::string o = std::string(m.data()) + "/";
  for (const char* u : UNTERORDNER) plat::makeFolder(o + u);
  return o;
}

testhilfe::SammlungGroesse groesse() {
  testhilfe::SammlungGroesse g;
  g.boxen *= faktor();
  g.dvds *= faktor();
  g.filme *= faktor();
  g.personen *= faktor();
  return g;
}

void leseAlleDateien(benchmark::State& st, const std::string& ordner) {
  std::vector<std::string> dateien;
  // The names are collected before the timed loop, so listing the folder is not measured.
  for (const auto& e : std::filesystem::directory_iterator(ordner))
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
    // Using the sum keeps the compiler from dropping it as unused.
    benchmark::DoNotOptimize(summe);
    st.SetIterationTime(sekunden(start));
  }
}

Umgebung::Umgebung(const std::string& o, bool mitDatenbank)
    : app_(dieApp()), mitDatenbank_(mitDatenbank) {
  // The order must match the indexes in setze, which serves both the switch and the way back.
  alt_ = {app_->getDatenPfad(),   app_->getTagsPfad(),      app_->getOclPfad(),
          app_->getInhaltPfad(),  app_->getKommentarPfad(), app_->getCoverPfad(),
          app_->getMeldungenPfad(), app_->getVorlagenPfad()};
  setze({o + "Daten/", o + "Tags/", o + "Ocl/", o + "Inhalt/", o + "Kommentar/", o + "Cover/",
         o + "Meldungen/", o + "Vorlagen/"});
}

Umgebung::~Umgebung() { setze(alt_); }

void Umgebung::setze(const std::vector<std::string>& p) {
  // Must come before the paths change, while the state still belongs to the old folder.
  if (mitDatenbank_) datenbank.vergissTabellenZustand();
  app_->setDatenPfad(p[0]);
  app_->setTagsPfad(p[1]);
  app_->setOclPfad(p[2]);
  app_->setInhaltPfad(p[3]);
  app_->setKommentarPfad(p[4]);
  app_->setCoverPfad(p[5]);
  app_->setMeldungenPfad(p[6]);
  app_->setVorlagenPfad(p[7]);
  if (!mitDatenbank_) return;
  datenbank.erzeugen();
  // Frees the previous box list, so box pointers from before the switch are invalid.
  app_->ladeBoxListe();
}

Kriterien::Kriterien(const std::vector<Kriterium>& ks) {
  // Points to the link to fill next, first the head and then each pNext, which keeps the given
  // order without a special first case.
  SuchKriterium** weiter = &erstes_;
  for (const Kriterium& k : ks) {
    // Zeroed memory leaves pNext null, so the chain is ended after every step.
    auto* c = static_cast<SuchKriterium*>(std::calloc(1, sizeof(SuchKriterium)));
    c->lObjekt = k.objekt;
    c->lKriterium = k.code;
    c->lOperator = k.op;
    c->lVerknuepfung = k.link;
    // Copied because the destructor frees it.
    c->pDaten = strdup(k.daten);
    *weiter = c;
    weiter = &c->pNext;
  }
}

Kriterien::~Kriterien() {
  while (erstes_) {
    SuchKriterium* n = erstes_->pNext;
    std::free(erstes_->pDaten);
    std::free(erstes_);
    erstes_ = n;
  }
}

}  // namespace bench
