/*
 * Fills a whole collection from a set of counts: it creates the table files, then writes the
 * catalogues and persons, then boxes, DVDs and films with their link rows. Links name their
 * targets by computed or drawn numbers from 1 to n and are not looked up, which is why the
 * catalogues come first and the tables should start empty. All random choices come from one
 * generator in a fixed order, so the same seed and counts repeat the same data, and a draw added
 * or moved changes every later one.
 */
#include "tests/support/SammlungGenerator.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "db/tabellen/Tabellen.h"

namespace testhilfe {

namespace {

struct Zufall {
  uint32_t x;
  // The multiplication wraps at 32 bits, which is well defined for unsigned values. The low 8 bits
  // are dropped because they repeat after short periods in a generator of this kind. From x = 1
  // the new state is 1015568748 and the result 3967065.
  uint32_t naechste() {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  }
  // Gives 0 to n - 1, so callers add 1 to get an id. For n of 0 or less it returns 0 and does not
  // advance the generator.
  int32_t bis(int n) {
    return n > 0 ? static_cast<int32_t>(naechste() % static_cast<uint32_t>(n)) : 0;
  }
};

template <size_t N>
void setze(char (&feld)[N], const char* text) {
  // strncpy writes at most N - 1 bytes; the zero set here in the last byte ends even a text that
  // was cut.
  std::memset(feld, 0, N);
  std::strncpy(feld, text, N - 1);
}

// muster must hold exactly one %d, which takes the running number; a count of 0 writes nothing.
void katalog(Tabelle1& t, int n, const char* muster) {
  for (int i = 1; i <= n; ++i) {
    Datensatz1 s;
    std::snprintf(s.cpText, sizeof s.cpText, muster, i);
    t.insert(s);
  }
}

}  // namespace

void erzeugeSammlung(const SammlungGroesse& g, uint32_t saat) {
  Zufall z{saat};
  TabelleGenre genre;
  TabelleSprachen sprachen;
  TabelleTonformate tonformate;
  TabelleBildformate bildformate;
  TabelleExtras extras;
  TabelleFormate formate;
  TabelleVerpackung verpackung;
  TabellePerson person;
  TabelleFunktion funktion;
  TabelleBox box;
  TabelleBox_Extras boxExtras;
  TabelleDVD dvd;
  TabelleDVD_Box dvdBox;
  TabelleDVD_Extras dvdExtras;
  TabelleFilm film;
  TabelleDVD_Film dvdFilm;
  TabelleTitel titel;
  TabelleFilm_Genre filmGenre;
  TabelleFilm_Bildformat filmBildformat;
  TabelleFilm_Sprachen filmSprachen;
  TabelleFilm_Untertitel filmUntertitel;
  TabelleFilm_Person filmPerson;
  TabelleFilm_Fkt filmFkt;
  Tabelle* alle[] = {&genre,          &sprachen,   &tonformate, &bildformate,    &extras,
                     &formate,        &verpackung, &person,     &funktion,       &box,
                     &boxExtras,      &dvd,        &dvdBox,     &dvdExtras,      &film,
                     &dvdFilm,        &titel,      &filmGenre,  &filmBildformat, &filmSprachen,
                     &filmUntertitel, &filmPerson, &filmFkt};
  for (Tabelle* t : alle) t->create();

  katalog(genre, g.genres, "Genre %d");
  katalog(sprachen, g.sprachen, "Sprache %d");
  katalog(tonformate, g.tonformate, "Tonformat %d");
  katalog(bildformate, g.bildformate, "Bildformat %d");
  katalog(extras, g.extras, "Extra %d");
  katalog(formate, g.formate, "Format %d");
  katalog(verpackung, g.verpackungen, "Verpackung %d");
  // Looks whether the function with id 1 is already there. If not, the two fixed ones are inserted
  // in this order, so that an empty table gives them the ids 1 and 2, which the film links below
  // use as constants.
  ListenElement* fest1 = funktion.select(1);
  if (!fest1) {
    Datensatz1 d;
    setze(d.cpText, "Darsteller");
    funktion.insert(d);
    setze(d.cpText, "Regie");
    funktion.insert(d);
  }
  Tabelle::delListe(fest1);
  katalog(funktion, g.funktionen, "Funktion %d");
  for (int i = 1; i <= g.personen; ++i) {
    Datensatz8 p;
    std::snprintf(p.cpName, sizeof p.cpName, "Name%d", i);
    // First names repeat after 97 persons and Instanz runs through 1 to 3, while the number in the
    // name stays unique: person 98 is "Name98", "Vorname1", Instanz 3.
    std::snprintf(p.cpVorname, sizeof p.cpVorname, "Vorname%d", i % 97);
    p.Instanz = static_cast<uint16_t>(1 + i % 3);
    person.insert(p);
  }

  for (int i = 1; i <= g.boxen; ++i) {
    Datensatz12 b;
    // 7919 shares no factor with 100000, so up to 100000 boxes get different numbers, in an order
    // unlike that of their ids: box 1 is "Box 07919 B", box 13 is "Box 02947 N".
    std::snprintf(b.cpText, sizeof b.cpText, "Box %05d %c", (i * 7919) % 100000, 'A' + i % 26);
    std::snprintf(b.cpEAN, sizeof b.cpEAN, "40%011d", i);
    // An empty catalogue leaves 0, no packaging. With the default counts and seed 1 the first draw
    // is 3967065 % 6 = 3, so box 1 gets packaging 4.
    b.Verpackungs_Id = g.verpackungen ? 1 + z.bis(g.verpackungen) : 0;
    int32_t id = box.insert(b);
    for (int e = 0; e < g.extrasJeBox && g.extras; ++e) {
      Datensatz2 l;
      // The record type is shared by several link tables, so DVD_Id carries the box id here, and
      // in dvdFilm Objekt1_Id carries the film id.
      l.DVD_Id = id;
      l.Objekt1_Id = 1 + z.bis(g.extras);
      l.Pos = static_cast<uint16_t>(e + 1);
      boxExtras.insert(l);
    }
  }

  // DVDs round the boxes, films round the DVDs; positions count per owner.
  std::vector<uint16_t> dvdPos(static_cast<size_t>(g.boxen) + 1, 0);
  for (int i = 1; i <= g.dvds; ++i) {
    Datensatz9 d;
    std::snprintf(d.cpText, sizeof d.cpText, "DVD %d", i);
    d.Jahr = static_cast<uint16_t>(1990 + i % 30);
    d.RC = 2;
    d.Formate_Id = g.formate ? 1 + z.bis(g.formate) : 0;
    d.SN = 0x10000000u + static_cast<uint32_t>(i);
    d.Laenge = static_cast<uint16_t>(90 + i % 60);
    // The value is above the range of a signed 32-bit number and differs for each DVD.
    d.BytesLow = 4000000000u - static_cast<uint32_t>(i);
    int32_t id = dvd.insert(d);
    if (g.boxen > 0) {
      // With 5000 boxes DVD 5000 goes into box 5000 and DVD 5001 into box 1 again, at position 2.
      // The check above also keeps the modulo from dividing by zero.
      int32_t b = 1 + (i - 1) % g.boxen;
      Datensatz7 l;
      l.Box_Id = b;
      l.DVD_Id = id;
      // dvdPos has one entry more than there are boxes, so the id is the index and entry 0 stays
      // unused.
      l.Pos = ++dvdPos[static_cast<size_t>(b)];
      dvdBox.insert(l);
    }
    for (int e = 0; e < g.extrasJeDvd && g.extras; ++e) {
      Datensatz2 l;
      l.DVD_Id = id;
      l.Objekt1_Id = 1 + z.bis(g.extras);
      l.Pos = static_cast<uint16_t>(e + 1);
      dvdExtras.insert(l);
    }
  }

  std::vector<uint16_t> filmPos(static_cast<size_t>(g.dvds) + 1, 0);
  for (int i = 1; i <= g.filme; ++i) {
    Datensatz5 f;
    static const uint8_t fsk[] = {0, 6, 12, 16, 18};
    f.FSK = fsk[i % 5];
    f.Laenge = static_cast<uint16_t>(80 + i % 90);
    f.Jahr = static_cast<uint16_t>(1950 + i % 70);
    int32_t id = film.insert(f);
    if (g.dvds > 0) {
      // With the default counts the films go round the DVDs two and a half times: DVDs 1 to 5000
      // hold three films, the others two.
      int32_t d = 1 + (i - 1) % g.dvds;
      Datensatz2 l;
      l.DVD_Id = d;
      l.Objekt1_Id = id;
      l.Pos = ++filmPos[static_cast<size_t>(d)];
      dvdFilm.insert(l);
    }
    Datensatz4 t;
    t.Fremd_Id = id;
    t.Typ = 1;
    t.Pos = 1;
    std::snprintf(t.cpTitel, sizeof t.cpTitel, "Film %d", i);
    titel.insert(t);
    // Every third film gets a second title of type 2. The record is used again, so Fremd_Id still
    // names the film.
    if (i % 3 == 0) {
      t.Typ = 2;
      t.Pos = 2;
      std::snprintf(t.cpTitel, sizeof t.cpTitel, "Original %d", i);
      titel.insert(t);
    }
    // Draws are independent, so a film may get the same object twice. An empty catalogue gives no
    // links, since the id 1 would point to nothing.
    auto link10 = [&](Tabelle10& tab, int anzahl, int katalog) {
      for (int k = 0; k < anzahl && katalog; ++k) {
        Datensatz10 l;
        l.Film_Id = id;
        l.Objekt1_Id = 1 + z.bis(katalog);
        l.Pos = static_cast<uint16_t>(k + 1);
        tab.insert(l);
      }
    };
    link10(filmGenre, g.genresJeFilm, g.genres);
    link10(filmBildformat, 1, g.bildformate);
    link10(filmUntertitel, g.untertitelJeFilm, g.sprachen);
    // A row needs a language and a sound format, so both catalogues must have entries.
    for (int k = 0; k < g.sprachenJeFilm && g.sprachen && g.tonformate; ++k) {
      Datensatz6 l;
      l.Film_Id = id;
      l.Sprachen_Id = 1 + z.bis(g.sprachen);
      l.Tonformat_Id = 1 + z.bis(g.tonformate);
      l.Pos = static_cast<uint16_t>(k + 1);
      filmSprachen.insert(l);
    }
    // The first person directs, the others act.
    bool regie = false, darsteller = false;
    for (int k = 0; k < g.personenJeFilm && g.personen; ++k) {
      Datensatz3 l;
      l.Film_Id = id;
      l.Person_Id = 1 + z.bis(g.personen);
      l.Funktion = k == 0 ? 2 : 1;
      (k == 0 ? regie : darsteller) = true;
      l.Pos = static_cast<uint16_t>(k + 1);
      filmPerson.insert(l);
    }
    uint16_t fp = 1;
    // Writes one row for each function that really occurs in the film. fp moves on only when a row
    // is written, so positions have no gap: a film with a single person gets only function 2, at
    // position 1.
    for (int32_t fkt : {1, 2}) {
      if ((fkt == 1 && !darsteller) || (fkt == 2 && !regie)) continue;
      Datensatz10 l;
      l.Film_Id = id;
      l.Objekt1_Id = fkt;
      l.Pos = fp++;
      filmFkt.insert(l);
    }
  }
}

}  // namespace testhilfe
