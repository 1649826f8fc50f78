// The criteria search: normalising a criteria chain, testing every box, DVD
// or film against it with the reasons of each hit, and the hit list.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Rohlesen.h"

namespace {

constexpr size_t GRUND_MAX = 256;

// T: operators 1, 4, 6 keep the match, 2, 3, 5 invert it, others hold.
bool textTest(int32_t op, bool m) {
  switch (op) {
    case 1:
    case 4:
    case 6:
      return m;
    case 2:
    case 3:
    case 5:
      return !m;
    default:
      return true;
  }
}

// N: the object's value against the data's number.
bool zahlTest(int32_t op, bool gleich, bool groesser) {
  switch (op) {
    case 1:
      return gleich;
    case 2:
      return !gleich;
    case 3:
      return groesser;
    case 4:
      return gleich || groesser;
    case 5:
      return !gleich && !groesser;
    case 6:
      return gleich || !groesser;
    default:
      return true;
  }
}

const char* operatorText(int32_t op) {
  static const char* const texte[] = {"=", "!=", ">", ">=", "<", "<="};
  return (op >= 1 && op <= 6) ? texte[op - 1] : "?";
}

// The decimal number at the start of the data, as the C library reads it.
int32_t datenZahl(const char* daten) {
  if (!daten) return 0;
  return static_cast<int32_t>(std::strtol(daten, nullptr, 10));
}

bool hatDaten(const SuchKriterium* k) { return k && k->pDaten && *k->pDaten; }

bool istTextKriterium(int32_t art, int32_t code) {
  switch (art) {
    case SK_BOX:
      return code >= 1 && code <= 4;
    case SK_DVD:
      return code == 1 || code == 4 || code == 8;
    case SK_FILM:
      return code == 1 || (code >= 5 && code <= 13);
    default:
      return false;
  }
}

bool istPaar(int32_t a, int32_t b) {
  return (a == 7 && b == 8) || (a == 8 && b == 7) || (a == 10 && b == 11) || (a == 11 && b == 10);
}

std::string gekuerzt(const std::string& text) {
  return text.size() > 24 ? text.substr(0, 24) + "..." : text;
}

// Rows of one table by owner, in slot order: owners up to a bound (film,
// DVD and box ids are small and dense) in one flat array, the others (none
// but damaged rows) in a map.
template <class S>
struct Index {
  std::vector<uint32_t> anfang;  // owner k's rows: zeiger[anfang[k] .. anfang[k + 1])
  std::vector<const S*> zeiger;
  std::unordered_map<int32_t, std::vector<const S*>> sonst;
};

template <class S>
struct Bereich {
  const S* const* b = nullptr;
  const S* const* e = nullptr;
  const S* const* begin() const { return b; }
  const S* const* end() const { return e; }
};

template <class S, class F>
Index<S> indexiere(const std::vector<S>& zeilen, F besitzer) {
  Index<S> idx;
  int64_t groesster = -1;
  for (const S& s : zeilen) groesster = std::max<int64_t>(groesster, besitzer(s));
  int64_t grenze = std::min<int64_t>(groesster + 1, 4 * static_cast<int64_t>(zeilen.size()) + 1024);
  if (grenze < 0) grenze = 0;
  auto dicht = [&](int32_t k) { return k >= 0 && k < grenze; };
  idx.anfang.assign(static_cast<size_t>(grenze) + 1, 0);
  for (const S& s : zeilen) {
    int32_t k = besitzer(s);
    if (dicht(k)) ++idx.anfang[static_cast<size_t>(k) + 1];
  }
  for (size_t k = 1; k < idx.anfang.size(); ++k) idx.anfang[k] += idx.anfang[k - 1];
  idx.zeiger.resize(idx.anfang.back());
  std::vector<uint32_t> naechster(idx.anfang.begin(), idx.anfang.end() - 1);
  for (const S& s : zeilen) {
    int32_t k = besitzer(s);
    if (dicht(k))
      idx.zeiger[naechster[static_cast<size_t>(k)]++] = &s;
    else
      idx.sonst[k].push_back(&s);
  }
  return idx;
}

template <class S>
Bereich<S> zeilenVon(const Index<S>& idx, int32_t id) {
  if (id >= 0 && static_cast<size_t>(id) + 1 < idx.anfang.size()) {
    const S* const* basis = idx.zeiger.data();
    return {basis + idx.anfang[static_cast<size_t>(id)],
            basis + idx.anfang[static_cast<size_t>(id) + 1]};
  }
  auto it = idx.sonst.find(id);
  if (it == idx.sonst.end()) return {};
  return {it->second.data(), it->second.data() + it->second.size()};
}

// A cached catalogue list by id; the first node of an id counts. Ids up to
// a bound in a flat array, others in a map.
template <class S>
struct Katalog {
  std::vector<const S*> dicht;
  std::unordered_map<int32_t, const S*> sonst;
};

template <class S>
Katalog<S> katalog(ListenElement* liste) {
  Katalog<S> k;
  size_t anzahl = 0;
  int64_t groesster = -1;
  for (ListenElement* p = liste; p; p = p->pNext)
    if (p->pObjekt) {
      ++anzahl;
      groesster = std::max<int64_t>(groesster, p->pObjekt->id);
    }
  int64_t grenze = std::min<int64_t>(groesster + 1, 4 * static_cast<int64_t>(anzahl) + 1024);
  if (grenze > 0) k.dicht.assign(static_cast<size_t>(grenze), nullptr);
  for (ListenElement* p = liste; p; p = p->pNext) {
    if (!p->pObjekt) continue;
    int32_t id = p->pObjekt->id;
    auto* s = static_cast<const S*>(p->pObjekt);
    if (id >= 0 && id < grenze) {
      if (!k.dicht[static_cast<size_t>(id)]) k.dicht[static_cast<size_t>(id)] = s;
    } else {
      k.sonst.emplace(id, s);
    }
  }
  return k;
}

template <class S>
const S* finde(const Katalog<S>& k, int32_t id) {
  if (id >= 0 && static_cast<size_t>(id) < k.dicht.size()) return k.dicht[static_cast<size_t>(id)];
  auto it = k.sonst.find(id);
  return it == k.sonst.end() ? nullptr : it->second;
}

// The reason text of one object.
struct Grund {
  std::string text;
  void add(const std::string& stueck) {
    if (text.find(stueck) != std::string::npos) return;
    if (text.size() + stueck.size() + 1 > GRUND_MAX) return;
    text += stueck;
    text += ' ';
  }
};

}  // namespace

// Everything one search reads, once, and the indexes over it.
struct Datenbank::SuchDaten {
  std::vector<Datensatz2> zFilmAlias, zExtras;
  std::vector<Datensatz10> zBildformat, zFkt, zGenre, zUntertitel;
  std::vector<Datensatz3> zPerson;
  std::vector<Datensatz6> zSprachen;
  std::vector<Datensatz4> zTitel;
  Index<Datensatz2> filmAlias;
  Index<Datensatz10> filmBildformat, filmFkt, filmGenre, filmUntertitel;
  Index<Datensatz3> filmPerson;
  Index<Datensatz6> filmSprachen;
  Index<Datensatz4> titel;
  Index<Datensatz2> extras;  // of boxes or of DVDs
  Katalog<Datensatz1> katExtras, katBildformat, katGenre, katSprachen, katTonformat, katFunktion,
      katAlias;
  Katalog<Datensatz8> katPerson;
  // A person's name as the search shows it, made once per search, and
  // whether it matched the data it was last tested against.
  struct PersonName {
    bool da = false;
    std::string text;
    const char* daten = nullptr;
    bool passt = false;
  };
  mutable std::vector<PersonName> personNamen;  // by id, for the ids of katPerson.dicht
  mutable std::unordered_map<const Datensatz8*, PersonName> weitereNamen;
};

// State of testing one object against the chain.
struct Datenbank::SuchLauf {
  SuchLauf(const SuchDaten& daten, CApplikation* a, int32_t maske)
      : d(daten), app(a), titelMaske(maske) {}
  const SuchDaten& d;
  CApplikation* app;
  int32_t titelMaske;
  bool ergebnis = true;
  bool mAny = false;  // the match flag the last list criterion left
  bool fsk = false, laenge = false, jahr = false;
  Grund grund;

  bool passt(const std::string& text, const char* daten) const {
    return app && app->passtMuster(text, daten ? daten : "", true);
  }
  void verknuepfe(const SuchKriterium* k, bool r) {
    if (k->lVerknuepfung == SK_PAAR || k->lVerknuepfung == SK_UND)
      ergebnis = ergebnis && r;
    else if (k->lVerknuepfung == SK_ODER)
      ergebnis = ergebnis || r;
  }
  // A list criterion: one name per linked object; titles are shown shortened.
  template <class Namen>
  bool liste(const SuchKriterium* k, const char* art, Namen namen, bool kurz = false) {
    bool any = false;
    namen([&](const std::string& name, SuchDaten::PersonName* merk = nullptr) {
      bool m;
      if (merk) {
        if (merk->daten != k->pDaten) {
          merk->passt = passt(name, k->pDaten);
          merk->daten = k->pDaten;
        }
        m = merk->passt;
      } else {
        m = passt(name, k->pDaten);
      }
      any = any || m;
      if (textTest(k->lOperator, m))
        grund.add(formatiere("%s: <%s>", art, (kurz ? gekuerzt(name) : name).c_str()));
    });
    mAny = any;
    return textTest(k->lOperator, any);
  }
  bool text(const SuchKriterium* k, const char* art, const std::string& wert) {
    bool r = textTest(k->lOperator, passt(wert, k->pDaten));
    if (r) grund.add(formatiere("%s: <%s>", art, wert.c_str()));
    return r;
  }
};

SuchKriterium* Datenbank::pruefeKriterien(SuchKriterium* erstes) {
  if (!erstes) return nullptr;
  int32_t art = erstes->lObjekt;
  for (SuchKriterium* k = erstes; k; k = k->pNext) k->pPartner = nullptr;
  SuchKriterium* vorher = nullptr;
  SuchKriterium* letztes = nullptr;
  for (SuchKriterium* k = erstes; k; vorher = k, k = k->pNext) {
    letztes = k;
    if (k == erstes) k->lVerknuepfung = SK_UND;
    if (k->lVerknuepfung == SK_PAAR) {
      // Only a language with an audio format and a person with a function
      // make a pair, and a criterion takes part in one pair only.
      if (art == SK_FILM && vorher && !vorher->pPartner && istPaar(vorher->lKriterium, k->lKriterium)) {
        k->pPartner = vorher;
        vorher->pPartner = k;
      } else {
        k->lVerknuepfung = SK_UND;
      }
    }
    if (istTextKriterium(art, k->lKriterium)) {
      if (k->lOperator == 2 || k->lOperator == 3 || k->lOperator == 5)
        k->lOperator = 2;
      else if (k->lOperator == 1 || k->lOperator == 4 || k->lOperator == 6)
        k->lOperator = 1;
    }
    k->lObjekt = art;
  }
  return letztes;
}

// --- the hit list ----------------------------------------------------------------------

TrefferElement* Datenbank::newTrefferElement() {
  return static_cast<TrefferElement*>(std::calloc(1, sizeof(TrefferElement)));
}

void Datenbank::addTrefferElement(TrefferElement* p, TrefferElement** ppListe) {
  if (!p || !ppListe) return;
  p->pNext = nullptr;
  while (*ppListe) ppListe = &(*ppListe)->pNext;
  *ppListe = p;
}

void Datenbank::FreeTrefferListe(TrefferElement* p) {
  while (p) {
    TrefferElement* pDel = p;
    p = p->pNext;
    FreeBoxListe(pDel->pBox);
    FreeDvdListe(pDel->pDvd);
    FreeFilmListe(pDel->pFilm);
    std::free(pDel->pGrund);
    std::free(pDel);
  }
}

int Datenbank::zaehleTrefferListe(TrefferElement* p) {
  int n = 0;
  for (; p; p = p->pNext) ++n;
  return n;
}

void Datenbank::ladeTreffer(TrefferElement* liste, SuchFortschritt* fortschritt) {
  if (fortschritt) fortschritt->ProgressInit(1, zaehleTrefferListe(liste), 1);
  for (TrefferElement* p = liste; p; p = p->pNext) {
    switch (p->lObjekt) {
      case SK_BOX:
        p->pBox = getBox(p->lBoxId);
        break;
      case SK_DVD:
        p->pDvd = getDvd(p->lDvdId);
        break;
      case SK_FILM:
        p->pFilm = getFilm(p->lFilmId);
        break;
      default:
        break;
    }
    if (fortschritt) fortschritt->ProgressStep();
  }
  if (fortschritt) fortschritt->ProgressReset();
}

// --- the search ----------------------------------------------------------------------------

TrefferElement* Datenbank::suche(SuchKriterium* kriterien, SuchFortschritt* fortschritt,
                                 int32_t filmTitelSuche) {
  if (!kriterien) return nullptr;
  int32_t art = kriterien->lObjekt;
  if (art < SK_BOX || art > SK_FILM) return nullptr;

  // Every film link table is opened once, whatever the kind (a file that
  // cannot be opened says so in the trace); only those the chain reads are
  // decoded: boxes and DVDs read none of them.
  bool titel = false, bildformat = false, genre = false, untertitel = false, fkt = false,
       sprachen = false, person = false, alias = false;
  if (art == SK_FILM)
    for (const SuchKriterium* k = kriterien; k; k = k->pNext) switch (k->lKriterium) {
        case 1: titel = true; break;
        case 5: bildformat = true; break;
        case 6: genre = true; break;
        case 9: untertitel = true; break;
        case 11: (k->pPartner ? person : fkt) = true; break;
        case 7:
        case 8: sprachen = true; break;
        case 10: person = true; break;
        case 14: person = alias = true; break;
        default: break;
      }
  SuchDaten d;
  auto lies = [](auto& tab, bool noetig, auto& zeilen) {
    using S = typename std::decay_t<decltype(zeilen)>::value_type;
    if (noetig)
      zeilen = rohlesen::alle<S>(tab);
    else
      rohlesen::oeffne(tab);
  };
  lies(tFilmAlias, alias, d.zFilmAlias);
  lies(tFilmBildformat, bildformat, d.zBildformat);
  lies(tFilmFkt, fkt, d.zFkt);
  lies(tFilmGenre, genre, d.zGenre);
  lies(tFilmPerson, person, d.zPerson);
  lies(tFilmSprachen, sprachen, d.zSprachen);
  lies(tFilmUntertitel, untertitel, d.zUntertitel);
  lies(tTitel, titel, d.zTitel);
  auto nachFilm10 = [](const Datensatz10& s) { return s.Film_Id; };
  d.filmAlias = indexiere(d.zFilmAlias, [](const Datensatz2& s) { return s.DVD_Id; });
  d.filmBildformat = indexiere(d.zBildformat, nachFilm10);
  d.filmFkt = indexiere(d.zFkt, nachFilm10);
  d.filmGenre = indexiere(d.zGenre, nachFilm10);
  d.filmPerson = indexiere(d.zPerson, [](const Datensatz3& s) { return s.Film_Id; });
  d.filmSprachen = indexiere(d.zSprachen, [](const Datensatz6& s) { return s.Film_Id; });
  d.filmUntertitel = indexiere(d.zUntertitel, nachFilm10);
  d.titel = indexiere(d.zTitel, [](const Datensatz4& s) { return s.Fremd_Id; });

  std::vector<Datensatz12> boxen;
  std::vector<Datensatz9> dvds;
  std::vector<Datensatz5> filme;
  if (art == SK_BOX) {
    d.zExtras = rohlesen::alle<Datensatz2>(tBoxExtras);
    boxen = rohlesen::alle<Datensatz12>(tBox);
  } else if (art == SK_DVD) {
    d.zExtras = rohlesen::alle<Datensatz2>(tDvdExtras);
    dvds = rohlesen::alle<Datensatz9>(tDvd);
  } else {
    filme = rohlesen::alle<Datensatz5>(tFilm);
  }
  d.extras = indexiere(d.zExtras, [](const Datensatz2& s) { return s.DVD_Id; });

  d.katExtras = katalog<Datensatz1>(getUrObjektListe(I_EXTRA));
  d.katBildformat = katalog<Datensatz1>(getUrObjektListe(I_BILDFORMAT));
  d.katGenre = katalog<Datensatz1>(getUrObjektListe(I_GENRE));
  d.katSprachen = katalog<Datensatz1>(getUrObjektListe(I_SPRACHE));
  d.katTonformat = katalog<Datensatz1>(getUrObjektListe(I_TONFORMAT));
  d.katFunktion = katalog<Datensatz1>(getUrObjektListe(I_FUNKTION));
  d.katAlias = katalog<Datensatz1>(getUrObjektListe(I_ALIAS));
  d.katPerson = katalog<Datensatz8>(getUrObjektListe(I_PERSON));
  d.personNamen.resize(d.katPerson.dicht.size());

  size_t anzahl = boxen.size() + dvds.size() + filme.size();
  if (fortschritt) fortschritt->ProgressInit(1, static_cast<int>(anzahl), 1);
  TrefferElement* treffer = nullptr;
  TrefferElement* letzter = nullptr;
  for (size_t i = 0; i < anzahl; ++i) {
    SuchLauf lauf(d, dieApp(), filmTitelSuche);
    int32_t id;
    if (art == SK_BOX) {
      id = boxen[i].id;
      pruefeBox(lauf, kriterien, boxen[i]);
    } else if (art == SK_DVD) {
      id = dvds[i].id;
      pruefeDvd(lauf, kriterien, dvds[i]);
    } else {
      id = filme[i].id;
      pruefeFilm(lauf, kriterien, filme[i]);
    }
    if (lauf.ergebnis) {
      TrefferElement* t = newTrefferElement();
      if (t) {
        t->lObjekt = art;
        if (art == SK_BOX)
          t->lBoxId = id;
        else if (art == SK_DVD)
          t->lDvdId = id;
        else
          t->lFilmId = id;
        if (!lauf.grund.text.empty()) {
          t->pGrund = static_cast<char*>(std::malloc(lauf.grund.text.size() + 1));
          if (t->pGrund) std::memcpy(t->pGrund, lauf.grund.text.c_str(), lauf.grund.text.size() + 1);
        }
        if (letzter)
          letzter->pNext = t;
        else
          treffer = t;
        letzter = t;
      }
    }
    if (fortschritt) fortschritt->ProgressStep();
  }
  if (fortschritt) fortschritt->ProgressReset();
  return treffer;
}

void Datenbank::pruefeBox(SuchLauf& l, const SuchKriterium* kriterien, const Datensatz12& box) {
  for (const SuchKriterium* k = kriterien; k; k = k->pNext) {
    bool r;
    switch (k->lKriterium) {
      case 1:
        r = l.text(k, "Bezeichnung", box.cpText);
        break;
      case 2:
        r = l.text(k, "EAN", box.cpEAN);
        break;
      case 3:
        r = l.text(k, "Verpackung", getVerpackungName(box.Verpackungs_Id));
        break;
      case 4:
        r = l.liste(k, "Extra", [&](auto gib) {
          for (const Datensatz2* z : zeilenVon(l.d.extras, box.id))
            if (const Datensatz1* o = finde(l.d.katExtras, z->Objekt1_Id)) gib(o->cpText);
        });
        break;
      default:
        continue;
    }
    l.verknuepfe(k, r);
  }
}

void Datenbank::pruefeDvd(SuchLauf& l, const SuchKriterium* kriterien, const Datensatz9& dvd) {
  for (const SuchKriterium* k = kriterien; k; k = k->pNext) {
    int32_t n = datenZahl(k->pDaten);
    auto vorzeichenlos = [&](const char* art, uint32_t wert) {
      uint32_t zahl = static_cast<uint32_t>(n);
      bool r = zahlTest(k->lOperator, wert == zahl, wert > zahl);
      if (r) l.grund.add(formatiere("%s: <%u>", art, wert));
      return r;
    };
    bool r;
    switch (k->lKriterium) {
      case 1:
        r = l.text(k, "Bezeichnung", dvd.cpText);
        break;
      case 2: {
        int32_t jahr = dvd.Jahr;
        r = zahlTest(k->lOperator, jahr == n, jahr > n);
        if (r) l.grund.add(formatiere("Jahr: <%d>", jahr));
        break;
      }
      case 3: {
        uint32_t maske = 0;
        if (n == 0)
          maske = 63;
        else if (n >= 1 && n <= 8)
          maske = 1u << (n - 1);
        bool m = dvd.RC == 0 || (dvd.RC & maske) == maske;
        r = textTest(k->lOperator, m);
        if (r) l.grund.add(formatiere("RC: %s <%d>", operatorText(k->lOperator), n));
        break;
      }
      case 4:
        r = l.text(k, "Format", getFormatName(dvd.Formate_Id));
        break;
      case 5:
        r = vorzeichenlos("SN", dvd.SN);
        break;
      case 6:
        r = vorzeichenlos("Low", dvd.BytesLow);
        break;
      case 7:
        r = vorzeichenlos("High", dvd.BytesHigh);
        break;
      case 8:
        r = l.liste(k, "Extras", [&](auto gib) {
          for (const Datensatz2* z : zeilenVon(l.d.extras, dvd.id))
            if (const Datensatz1* o = finde(l.d.katExtras, z->Objekt1_Id)) gib(o->cpText);
        });
        break;
      default:
        continue;
    }
    l.verknuepfe(k, r);
  }
}

// One film against the chain: a step for each kind of criterion. A step
// gives the criterion's result for its link, or nothing where the criterion
// adds nothing (a pair's second half, a number linked by the step itself).
struct Datenbank::FilmPruefung {
  Datenbank& db;
  SuchLauf& l;
  const SuchDaten& d;
  const Datensatz5& film;

  std::string katalogName(const Katalog<Datensatz1>& kat, int32_t id) const {
    const Datensatz1* o = finde(kat, id);
    return std::string(o ? o->cpText : "");
  }

  // A person's name, made once per search.
  SuchDaten::PersonName& personEintrag(const Datensatz8* p) {
    SuchDaten::PersonName* e;
    if (p->id >= 0 && static_cast<size_t>(p->id) < d.personNamen.size())
      e = &d.personNamen[static_cast<size_t>(p->id)];
    else
      e = &d.weitereNamen[p];
    if (!e->da) {
      e->da = true;
      if (l.app) e->text = l.app->getPersonenName(p, 2);
    }
    return *e;
  }

  // A film link list over one cached catalogue.
  bool objektListe(const SuchKriterium* k, int typ, const Index<Datensatz10>& idx,
                   const Katalog<Datensatz1>& kat) {
    std::string art;
    db.getObjektTypName(typ, true, art);
    return l.liste(k, art.c_str(), [&](auto gib) {
      for (const Datensatz10* z : zeilenVon(idx, film.id))
        if (const Datensatz1* o = finde(kat, z->Objekt1_Id)) gib(o->cpText);
    });
  }

  // The titles whose kinds the title mask selects.
  bool titel(const SuchKriterium* k) {
    return l.liste(k, "Titel", [&](auto gib) {
      for (const Datensatz4* t : zeilenVon(d.titel, film.id)) {
        int bit = t->Typ == 1 ? 1 : t->Typ == 2 ? 2 : t->Typ == 3 ? 4 : 0;
        if (l.titelMaske & bit) gib(t->cpTitel);
      }
    }, true);
  }

  // FSK, length and year are linked at once; a match is named after the
  // chain, once per film.
  void zahl(const SuchKriterium* k) {
    int32_t n = datenZahl(k->pDaten);
    bool r;
    bool* gefunden;
    if (k->lKriterium == 2) {
      int32_t fsk = film.FSK;
      r = (n == 0 || n == 99) ? textTest(k->lOperator, fsk == n) : zahlTest(k->lOperator, fsk == n, fsk > n);
      gefunden = &l.fsk;
    } else {
      int32_t wert = k->lKriterium == 3 ? film.Laenge : film.Jahr;
      r = zahlTest(k->lOperator, wert == n, wert > n);
      gefunden = k->lKriterium == 3 ? &l.laenge : &l.jahr;
    }
    l.verknuepfe(k, r);
    if (l.ergebnis) *gefunden = true;
  }

  // A language with its audio format, or a person with a function, as one
  // test per link row; evaluated where the pair starts.
  bool paar(const SuchKriterium* k) {
    const SuchKriterium* partner = k->pPartner;
    bool sprache = k->lKriterium == 7 || k->lKriterium == 8;
    const SuchKriterium* links = (k->lKriterium == 7 || k->lKriterium == 10) ? k : partner;
    const SuchKriterium* rechts = links == k ? partner : k;
    bool any = false;
    auto zeile = [&](const std::string& a, const std::string& b, const char* format) {
      bool m = l.passt(a, links->pDaten) && l.passt(b, rechts->pDaten);
      any = any || m;
      if (textTest(rechts->lOperator, m)) l.grund.add(formatiere(format, a.c_str(), b.c_str()));
    };
    if (hatDaten(partner)) {
      if (sprache) {
        for (const Datensatz6* z : zeilenVon(d.filmSprachen, film.id))
          if (const Datensatz1* o = finde(d.katSprachen, z->Sprachen_Id))
            zeile(o->cpText, katalogName(d.katTonformat, z->Tonformat_Id),
                  "Sprache: <%s> <=> Tonformat: <%s>");
      } else {
        for (const Datensatz3* z : zeilenVon(d.filmPerson, film.id))
          if (const Datensatz8* p = finde(d.katPerson, z->Person_Id))
            zeile(personEintrag(p).text, katalogName(d.katFunktion, z->Funktion),
                  "Person: <%s> <=> Funktion: <%s>");
      }
    }
    l.mAny = any;
    // A function half is skipped, so the person's operator decides a person
    // pair in either order; both halves of a language pair test the flag.
    return textTest(sprache ? k->lOperator : links->lOperator, any);
  }

  // The second of a language pair takes the flag the first one left.
  static bool istZweiter(const SuchKriterium* k) { return k->pPartner && k->pPartner->pNext == k; }

  // A language or an audio format alone, or the half of a language pair.
  std::optional<bool> spracheOderTonformat(const SuchKriterium* k) {
    if (k->pPartner) return istZweiter(k) ? textTest(k->lOperator, l.mAny) : paar(k);
    bool sprache = k->lKriterium == 7;
    return l.liste(k, sprache ? "Sprache" : "Tonformat", [&](auto gib) {
      for (const Datensatz6* z : zeilenVon(d.filmSprachen, film.id))
        if (const Datensatz1* o = finde(sprache ? d.katSprachen : d.katTonformat,
                                        sprache ? z->Sprachen_Id : z->Tonformat_Id))
          gib(o->cpText);
    });
  }

  // A person alone, or a person pair, tested once where it starts under
  // that criterion's link; its second half adds nothing.
  std::optional<bool> person(const SuchKriterium* k) {
    if (k->pPartner) {
      if (istZweiter(k)) return std::nullopt;
      return paar(k);
    }
    return l.liste(k, "Person", [&](auto gib) {
      for (const Datensatz3* z : zeilenVon(d.filmPerson, film.id))
        if (const Datensatz8* p = finde(d.katPerson, z->Person_Id)) {
          SuchDaten::PersonName& e = personEintrag(p);
          gib(e.text, &e);
        }
    });
  }

  // A function alone, or the function half of a person pair.
  std::optional<bool> funktion(const SuchKriterium* k) {
    if (k->pPartner) {
      if (istZweiter(k)) return std::nullopt;
      return paar(k);
    }
    return objektListe(k, I_FUNKTION, d.filmFkt, d.katFunktion);
  }

  // The film's content or comment text: its first 256 characters are tested
  // and shown, line ends as '^'.
  bool text(const SuchKriterium* k) {
    bool inhalt = k->lKriterium == 12;
    std::string text;
    if (l.app) text = inhalt ? l.app->getInhalt(film.id) : l.app->getKommentar(film.id);
    bool m = !text.empty() && l.passt(text.substr(0, 256), k->pDaten);
    bool r = textTest(k->lOperator, m);
    if (r) {
      std::string zeige;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
          zeige += '^';
          ++i;
        } else {
          zeige += text[i];
        }
      }
      if (zeige.size() > 256) zeige.resize(256);
      l.grund.add(formatiere("%s: <%s>", inhalt ? "Inhalt" : "Kommentar", gekuerzt(zeige).c_str()));
    }
    return r;
  }

  // The aliases of the film's persons.
  bool alias(const SuchKriterium* k) {
    return l.liste(k, "Alias", [&](auto gib) {
      for (const Datensatz3* fp : zeilenVon(d.filmPerson, film.id))
        for (const Datensatz2* fa : zeilenVon(d.filmAlias, fp->id))
          if (const Datensatz1* o = finde(d.katAlias, fa->Objekt1_Id)) gib(o->cpText);
    });
  }

  std::optional<bool> kriterium(const SuchKriterium* k) {
    switch (k->lKriterium) {
      case 1:
        return titel(k);
      case 2:
      case 3:
      case 4:
        zahl(k);
        return std::nullopt;
      case 5:
        return objektListe(k, I_BILDFORMAT, d.filmBildformat, d.katBildformat);
      case 6:
        return objektListe(k, I_GENRE, d.filmGenre, d.katGenre);
      case 7:
      case 8:
        return spracheOderTonformat(k);
      case 9:
        return objektListe(k, I_UNTERTITEL, d.filmUntertitel, d.katSprachen);
      case 10:
        return person(k);
      case 11:
        return funktion(k);
      case 12:
      case 13:
        return text(k);
      case 14:
        return alias(k);
      default:
        return std::nullopt;
    }
  }

  // The numbers that matched, after the chain.
  void zahlenGruende() {
    if (!l.ergebnis) return;
    if (l.fsk) l.grund.add(formatiere("FSK: <%d>", film.FSK));
    if (l.laenge) l.grund.add(formatiere("Laenge: <%d>", film.Laenge));
    if (l.jahr) l.grund.add(formatiere("Jahr: <%d>", film.Jahr));
  }
};

void Datenbank::pruefeFilm(SuchLauf& l, const SuchKriterium* kriterien, const Datensatz5& film) {
  FilmPruefung p{*this, l, l.d, film};
  for (const SuchKriterium* k = kriterien; k; k = k->pNext)
    if (std::optional<bool> r = p.kriterium(k)) l.verknuepfe(k, *r);
  p.zahlenGruende();
}
