// A whole data folder as a damaged disk or another program may leave it:
// any table files, references that lead nowhere, ids beyond the files. The
// database starts on it and the program's read paths walk it: boxes with
// their DVDs and films and every sub-list, the catalogue lists, filters,
// stamp tags, watch lists, a criteria search with its hits; if the input
// asks, the validation run, and a box and a film are deleted with everything
// below them.
//
// Input: blocks of [table u8][length u16][bytes] (the table's file) or
// [0xFF][object kind, criterion, operator, link, text length u8][text] (one
// criterion of the search), then nothing or a last flags byte.
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/FilterListe.h"
#include "db/datenbank/SuchKriterium.h"
#include "db/datenbank/TrefferElement.h"
#include "db/tabellen/DateiCache.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/Paths.h"
#include "tests/support/SammlungGenerator.h"
#include "ui_kern/Validierung.h"

namespace {

const char* const TABELLEN[] = {
    "DatenVersion", "Alias",       "Bildformate",     "Box",        "Box_Extras",  "DVD_Box",
    "DVD",          "DVD_Extras",  "DVD_Film",        "Extras",     "Film_Alias",  "Film",
    "Film_Bildformat", "Film_Genre", "Film_Person",   "Film_Sprachen", "Film_Untertitel",
    "Film_Fkt",     "Formate",     "Funktion",        "Genre",      "Person",      "Sprachen",
    "Titel",        "Tonformate",  "Verpackung",      "Filter",     "FilterName",  "TagStempel",
    "Vormerk2",     "VormerkName", "Vormerk"};
constexpr size_t ANZAHL = sizeof TABELLEN / sizeof TABELLEN[0];
constexpr uint8_t KRITERIUM = 0xFF;
// Enough of each list to reach every kind of row, few enough to stay fast.
constexpr int HOECHSTENS = 6;

void freiKette(SuchKriterium* k) {
  while (k) {
    SuchKriterium* n = k->pNext;
    std::free(k->pDaten);
    std::free(k);
    k = n;
  }
}

class Fortschritt : public SuchFortschritt {
 public:
  void ProgressInit(int, int, int) override {}
  void ProgressStep() override {}
  void ProgressReset() override {}
};

void walkFilm(int32_t filmId) {
  for (int typ : {I_GENRE, I_BILDFORMAT, I_SPRACHE, I_UNTERTITEL, I_FUNKTION, I_ALIAS})
    FreeObjektListe(datenbank.getObjektListe(filmId, typ));
  FreePersonenListe(datenbank.getPersonenListe(filmId));
  FreeFktListe(datenbank.getFktListe(filmId));
  for (int typ = 0; typ <= 4; ++typ) FreeTitelListe(datenbank.getFilmTitel(filmId, typ));
  datenbank.getDvdIdVonFilm(filmId);
  FreeFilmListe(datenbank.getFilm(filmId));
}

void walkDvd(int32_t dvdId) {
  datenbank.getBoxIdVonDvd(dvdId);
  FreeObjektListe(datenbank.getObjektListe(dvdId, I_EXTRA));
  FreeDvdListe(datenbank.getDvd(dvdId));
  FilmElement* filme = datenbank.getFilmListe(dvdId);
  int n = 0;
  for (FilmElement* f = filme; f && n < HOECHSTENS; f = f->pNext, ++n) walkFilm(f->id);
  FreeFilmListe(filme);
}

// What the database's start and read paths do with the folder.
void lies(SuchKriterium* kriterien, bool loeschen, bool validieren) {
  datenbank.erzeugen();
  int boxen = 0, dvds = 0, filme = 0;
  datenbank.getAnzahl(&boxen, &dvds, &filme);
  datenbank.getUnlesbareTabellen();
  // as the start does: the damage is named, then the tables are written
  datenbank.getTabellenSchaeden();
  datenbank.gibTabellenFrei();

  BoxElement* liste = datenbank.getBoxListe();
  if (CApplikation::zaehleBoxListe(liste) != boxen) std::abort();
  int n = 0;
  for (BoxElement* b = liste; b && n < HOECHSTENS; b = b->pNext, ++n) {
    BoxInfo info;
    datenbank.getBoxInfo(b->id, &info);
    FreeObjektListe(datenbank.getBoxExtrasListe(b->id));
    datenbank.getBoxEanVonObjekt(b->id, I_BOX);
    DvdElement* d = datenbank.getDvdListe(b->id);
    int m = 0;
    for (DvdElement* p = d; p && m < HOECHSTENS; p = p->pNext, ++m) walkDvd(p->id);
    FreeDvdListe(d);
  }
  FreeBoxListe(liste);

  // The application's cached list in the tree's order.
  CApplikation& app = fuzzhilfe::app();
  BoxElement* sortiert = app.ladeBoxListeSortiert();
  if (CApplikation::zaehleBoxListe(sortiert) != boxen) std::abort();
  n = 0;
  for (BoxElement* b = sortiert; b; b = b->pNext, ++n) {
    if (b->pNext) {
      BoxElement* paar[2] = {b, b->pNext};
      if (vergleicheBox(&paar[0], &paar[1]) > 0) std::abort();
    }
    if (n < HOECHSTENS) {
      datenbank.getDvdAnzahl(b);
      for (DvdElement* d = b->pDvds; d; d = d->pNext) {
        if (app.findeDvd(d->id) == nullptr) std::abort();
        datenbank.getFilmAnzahl(d);
        for (FilmElement* f = d->pFilme; f; f = f->pNext)
          FreeFktListe(CApplikation::sortFktListe(datenbank.getFktListe(f->id)));
      }
    }
  }

  for (int typ : {I_VERPACKUNG, I_EXTRA, I_FORMAT, I_GENRE, I_BILDFORMAT, I_SPRACHE, I_TONFORMAT,
                  I_PERSON, I_FUNKTION, I_ALIAS})
    CApplikation::sortUrObjektListe(datenbank.getUrObjektListe(typ));
  datenbank.getVerpackungName(1);
  datenbank.getFormatName(1);
  std::string name;
  datenbank.getFunktionName(1, name);
  datenbank.getTonformatName(1, name);
  datenbank.FreeFilterListe(datenbank.getFilterListe());
  datenbank.FreeStempelTagListe(datenbank.getStempelTagListe());
  datenbank.FreeVormerkNamenListe(datenbank.getVormerkNamenListe());
  datenbank.FreeVormerkListe(datenbank.getAlleVormerkEintraege());

  if (kriterien) {
    datenbank.pruefeKriterien(kriterien);
    Fortschritt fortschritt;
    TrefferElement* treffer = datenbank.suche(kriterien, &fortschritt, 7);
    datenbank.ladeTreffer(treffer, &fortschritt);
    datenbank.FreeTrefferListe(treffer);
  }

  if (validieren) {
    // The validation run as the status dialog steps it; it must end.
    beginneValidierungsLog();
    ValidierungsKontext k;
    int schritte = 0;
    if (ladeValidierungsBoxen(datenbank, k) > 0)
      while (validiereSchritt(datenbank, k, nullptr))
        if (++schritte > 1000000) std::abort();
    gibValidierungFrei(datenbank, k);
    beendeValidierungsLog();
  }

  if (loeschen) {
    BoxElement* erste = datenbank.getBoxListe();
    if (erste) datenbank.delBoxRekursiv(erste->id);
    FreeBoxListe(erste);
    datenbank.delFilmRekursiv(1);
    datenbank.delObjektReferenzen(I_GENRE, 1);
    datenbank.delObjektReferenzen(I_PERSON, 1);
    int nachher = 0;
    datenbank.getAnzahl(&nachher, &dvds, &filme);
    if (nachher > boxen) std::abort();
  }
  datenbank.FreeUrObjektCache();
}

}  // namespace

std::vector<std::string> fuzzSaat() {
  CApplikation& app = fuzzhilfe::app();
  std::vector<std::string> saat;
  for (uint32_t s = 1; s <= 3; ++s) {
    fuzzhilfe::leere(app.getDatenPfad());
    DateiCache::leeren();
    datenbank.erzeugen();
    testhilfe::SammlungGroesse g;
    g.boxen = 2 + s;
    g.dvds = 3 + s;
    g.filme = 4 + 2 * s;
    g.genres = 3;
    g.sprachen = 3;
    g.tonformate = 2;
    g.bildformate = 2;
    g.extras = 3;
    g.formate = 2;
    g.verpackungen = 2;
    g.personen = 5;
    g.funktionen = 1;
    g.genresJeFilm = 1;
    g.sprachenJeFilm = 1;
    g.untertitelJeFilm = 1;
    g.personenJeFilm = 2;
    g.extrasJeDvd = 1;
    g.extrasJeBox = 1;
    testhilfe::erzeugeSammlung(g, s);
    std::string ein;
    for (size_t t = 0; t < ANZAHL; ++t) {
      std::string bytes = fuzzhilfe::leseDatei(app.getDatenPfad() + TABELLEN[t] + ".dat");
      if (bytes.empty() || bytes.size() > 0xFFFF) continue;
      ein += static_cast<char>(t);
      ein += fuzzhilfe::le16(static_cast<uint16_t>(bytes.size())) + bytes;
    }
    // A film search for a genre and a person with a function.
    for (const auto& [kriterium, verknuepfung, text] :
         {std::tuple{6, SK_UND, "G*"}, std::tuple{9, SK_ODER, "*"}, std::tuple{10, SK_PAAR, "1"}}) {
      ein += static_cast<char>(KRITERIUM);
      ein += {char(SK_FILM), char(kriterium), char(1), char(verknuepfung), char(std::strlen(text))};
      ein += text;
    }
    ein += static_cast<char>(s == 1 ? 0 : s == 2 ? 2 : 3);
    saat.push_back(ein);
  }
  datenbank.FreeUrObjektCache();
  return saat;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  const std::string ordner = app.getDatenPfad();
  fuzzhilfe::leere(ordner);
  DateiCache::leeren();
  datenbank.FreeUrObjektCache();

  fuzzhilfe::Eingabe ein(daten, groesse);
  SuchKriterium* kriterien = nullptr;
  SuchKriterium** ende = &kriterien;
  int anzahlKriterien = 0;
  while (ein.uebrig() > 1) {
    uint8_t art = ein.u8();
    if (art == KRITERIUM) {
      auto* k = static_cast<SuchKriterium*>(std::calloc(1, sizeof(SuchKriterium)));
      k->lObjekt = ein.u8();
      k->lKriterium = ein.u8();
      k->lOperator = ein.u8();
      k->lVerknuepfung = ein.u8();
      std::string text = ein.bytes(ein.u8());
      if (text.find('\0') == std::string::npos) {
        k->pDaten = static_cast<char*>(std::malloc(text.size() + 1));
        std::memcpy(k->pDaten, text.c_str(), text.size() + 1);
      }
      *ende = k;
      ende = &k->pNext;
      if (++anzahlKriterien > 8) break;
      continue;
    }
    std::string bytes = ein.bytes(ein.u16());
    fuzzhilfe::schreibe(ordner + TABELLEN[art % ANZAHL] + ".dat", bytes);
  }
  uint8_t flags = ein.u8();
  lies(kriterien, flags & 1, flags & 2);
  freiKette(kriterien);
  return 0;
}
