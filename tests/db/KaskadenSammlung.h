// Fixture of the edit, filter, search and watch-list tests: an application
// object with every folder in a temporary program folder, a database with its
// tables created, and a small collection whose rows are recorded per owner,
// so that a test knows which rows a cascade must remove and which not.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

namespace kaskade {

// The strict comparison leaves room for a terminating zero, so a char[8] takes at most seven
// characters. A longer text fails the test and leaves the field as it was. The assertion returns
// from setze only, so the caller goes on with its insert or update.
template <size_t N>
void setze(char (&feld)[N], const std::string& wert) {
  ASSERT_LT(wert.size(), N);
  std::memset(feld, 0, N);
  std::memcpy(feld, wert.data(), wert.size());
}

// The table files and their slot sizes.
inline const std::map<std::string, size_t>& tabellen() {
  // Each size is that of a whole slot, its four-byte id word included: a 14-byte slot has 10 bytes
  // of payload. erwarteNurGeloescht cuts the files by these numbers, so a changed record layout
  // must be entered here too.
  static const std::map<std::string, size_t> t = {
      {"Alias", 132},          {"Bildformate", 132},     {"Box", 92},
      {"Box_Extras", 14},      {"DVD", 90},              {"DVD_Box", 18},
      {"DVD_Extras", 14},      {"DVD_Film", 14},         {"Extras", 132},
      {"Film", 9},             {"Film_Alias", 14},       {"Film_Bildformat", 14},
      {"Film_Fkt", 14},        {"Film_Genre", 14},       {"Film_Person", 18},
      {"Film_Sprachen", 18},   {"Film_Untertitel", 14},  {"Filter", 141},
      {"FilterName", 132},     {"Formate", 132},         {"Funktion", 132},
      {"Genre", 132},          {"Person", 134},          {"Sprachen", 132},
      {"TagStempel", 133},     {"Titel", 75},            {"Tonformate", 132},
      {"Verpackung", 132},     {"Vormerk2", 18},         {"VormerkName", 132},
      {"DatenVersion", 28}};
  return t;
}

using Zeile = std::pair<std::string, int32_t>;  // table, row id

class SammlungTest : public testhilfe::AppOrdnerTest {
 protected:
  // The base goes first because the database works in the folders of the application object.
  // erzeugen then makes the table files that the builders below insert into.
  void SetUp() override {
    AppOrdnerTest::SetUp();
    db = std::make_unique<Datenbank>();
    db->erzeugen();
  }
  // Reverse order of SetUp: the database goes while the application object and its folder are
  // still there.
  void TearDown() override {
    db.reset();
    AppOrdnerTest::TearDown();
  }

  // --- building, with every row recorded under the object that owns it --------
  int32_t katalog(int typ, const std::string& name) {
    // Catalogue rows are not recorded, since several films may share them and no cascade is
    // expected to take them. Aliases are the exception: mitwirkend records the ones it makes.
    Datensatz1 s;
    setze(s.cpText, name);
    return db->getTabelle(typ)->insert(s);
  }
  // Like a catalogue row, a person has no owner and is not recorded, so removing one counts as
  // damage in erwarteNurGeloescht.
  int32_t person(const std::string& vorname, const std::string& name) {
    Datensatz8 s;
    s.Instanz = 1;
    setze(s.cpVorname, vorname);
    setze(s.cpName, name);
    return db->getTabellePerson()->insert(s);
  }
  // Made in two steps: insertBox gives an empty row and its id, then updateBox writes the whole
  // row under that id. The box is recorded as its own owner, so the first one gives the key "B1"
  // with the row {"Box", 1}.
  int32_t box(const std::string& titel, const std::string& ean, int32_t verpackung = 0) {
    int32_t id = db->insertBox();
    Datensatz12 s;
    s.id = id;
    s.Verpackungs_Id = verpackung;
    setze(s.cpText, titel);
    setze(s.cpEAN, ean);
    EXPECT_TRUE(db->updateBox(s));
    merke("B", id, "Box", id);
    dateien(ART_BOX, id);
    return id;
  }
  int32_t dvd(int32_t boxId, const std::string& titel, uint16_t pos, uint8_t rc = 0) {
    int32_t id = db->insertDvd();
    Datensatz9 s;
    s.id = id;
    s.RC = rc;
    // The year follows from the id, so that DVDs differ in more than their title: DVD 3 gets 2003.
    s.Jahr = static_cast<uint16_t>(2000 + id);
    setze(s.cpText, titel);
    EXPECT_TRUE(db->updateDvd(s));
    merke("D", id, "DVD", id);
    inDvdBox(boxId, id, pos);
    dateien(ART_DVD, id);
    return id;
  }
  // The link row is recorded under the DVD, not the box. A test that deletes a box with its DVDs
  // must therefore name the DVDs as owners as well. Calling this again for another box puts one
  // DVD into two boxes, with both link rows under the same key.
  void inDvdBox(int32_t boxId, int32_t dvdId, uint16_t pos) {
    merke("D", dvdId, "DVD_Box", db->insertDvdBox(boxId, dvdId, pos));
  }
  // Builds a complete film: its row, the link to the DVD, one title, and the tag, cover, content
  // and comment files. The last two carry the id in their text, so the files of two films cannot
  // be mistaken for each other.
  int32_t film(int32_t dvdId, const std::string& titel, uint16_t pos, uint8_t fsk = 0,
               uint16_t laenge = 90, uint16_t jahr = 1999) {
    int32_t id = db->insertFilm();
    Datensatz5 s;
    s.id = id;
    s.FSK = fsk;
    s.Laenge = laenge;
    s.Jahr = jahr;
    EXPECT_TRUE(db->updateFilm(s));
    merke("F", id, "Film", id);
    aufDvd(dvdId, id, pos);
    titel_(id, 1, titel);
    dateien(ART_FILM, id);
    app->setInhalt(id, "Inhalt " + std::to_string(id));
    app->setKommentar(id, "Kommentar " + std::to_string(id));
    return id;
  }
  // Recorded under the film. A second call with another DVD gives a film that is on two DVDs, the
  // case in which deleting one DVD need not remove the film.
  void aufDvd(int32_t dvdId, int32_t filmId, uint16_t pos) {
    merke("F", filmId, "DVD_Film", db->insertDvdFilm(dvdId, filmId, pos));
  }
  void titel_(int32_t filmId, uint8_t typ, const std::string& text) {
    merke("F", filmId, "Titel", db->insertTitel(filmId, typ, 1, text.c_str()));
  }
  void link10(int32_t filmId, int typ, int32_t objekt) {
    Datensatz10 s;
    s.Film_Id = filmId;
    s.Objekt1_Id = objekt;
    s.Pos = 1;
    // A typ without a case below inserts nothing and leaves id at 0, which merke reports as a
    // failure.
    int32_t id = 0;
    const char* name = "";
    switch (typ) {
      case I_GENRE:
        id = db->insertFilmGenre(s), name = "Film_Genre";
        break;
      case I_BILDFORMAT:
        id = db->insertFilmBildformat(s), name = "Film_Bildformat";
        break;
      case I_UNTERTITEL:
        id = db->insertFilmUntertitel(s), name = "Film_Untertitel";
        break;
      case I_FUNKTION:
        id = db->insertFilmFkt(s), name = "Film_Fkt";
        break;
    }
    merke("F", filmId, name, id);
  }
  void sprache(int32_t filmId, int32_t spracheId, int32_t tonId) {
    Datensatz6 s;
    s.Film_Id = filmId;
    s.Sprachen_Id = spracheId;
    s.Tonformat_Id = tonId;
    merke("F", filmId, "Film_Sprachen", db->insertFilmSprachen(s));
  }
  // A person in a function, with aliases made for this film.
  int32_t mitwirkend(int32_t filmId, int32_t personId, int32_t fkt,
                     const std::vector<std::string>& aliase = {}) {
    Datensatz3 s;
    s.Film_Id = filmId;
    s.Person_Id = personId;
    s.Funktion = fkt;
    int32_t fp = db->insertFilmPerson(s);
    merke("F", filmId, "Film_Person", fp);
    for (const std::string& a : aliase) {
      // Every name gets a fresh alias row, even if an equal text exists already. That makes the
      // film its sole owner, so the alias is expected to go with the film.
      int32_t aliasId = katalog(I_ALIAS, a);
      merke("F", filmId, "Alias", aliasId);
      Datensatz2 fa;
      // Datensatz2 serves several link tables. In Film_Alias its DVD_Id field holds the id of the
      // Film_Person row, not that of a DVD.
      fa.DVD_Id = fp;
      fa.Objekt1_Id = aliasId;
      merke("F", filmId, "Film_Alias", db->insertFilmAlias(fa));
    }
    return fp;
  }
  // Any art other than ART_BOX is taken as a DVD. The link row belongs to the box or DVD, while
  // the extra itself stays an unrecorded catalogue row.
  void extra(int art, int32_t besitzer, int32_t extraId) {
    Datensatz2 s;
    s.DVD_Id = besitzer;
    s.Objekt1_Id = extraId;
    if (art == ART_BOX)
      merke("B", besitzer, "Box_Extras", db->insertBoxExtras(s));
    else
      merke("D", besitzer, "DVD_Extras", db->insertDvdExtras(s));
  }
  // The entry is recorded under the marked object, not under the list: deleting the object must
  // remove it, while the list's own row from vormerkListe stays.
  void vormerken(int32_t liste, int art, int32_t id) {
    Datensatz15 s;
    s.Vormerk_Id = liste;
    s.Objekt_Typ = art;
    s.Objekt_Id = id;
    merke(art == ART_BOX ? "B" : art == ART_DVD ? "D" : "F", id, "Vormerk2",
          db->speichereVormerkEintrag(s));
  }
  int32_t vormerkListe(const std::string& name) {
    Datensatz1 s;
    setze(s.cpText, name);
    return db->insertVormerkName(s);
  }

  // --- the state of the data folder and the per-object files ----------------------
  std::map<std::string, std::string> stand() const {
    // Raw bytes of each table file, keyed by table name. Take one before the cascade and hand it
    // to erwarteNurGeloescht afterwards.
    std::map<std::string, std::string> s;
    for (const auto& t : tabellen()) s[t.first] = testhilfe::leseDatei(app->datenPfad + t.first + ".dat");
    return s;
  }
  // The program folder is cut off the front, which leaves names such as "Tags/" plus the file
  // name, the form dateienVon builds, so the two sets can be compared directly.
  std::set<std::string> objektDateien() const {
    std::set<std::string> d;
    for (const std::string& o : {app->tagsPfad, app->oclPfad, app->inhaltPfad, app->kommentarPfad})
      for (const auto& f : std::filesystem::directory_iterator(o))
        d.insert(o.substr(ordner().size()) + f.path().filename().string());
    return d;
  }
  // Every slot of every table is as before, except the rows named, which are
  // free now; no file changed its length.
  void erwarteNurGeloescht(const std::map<std::string, std::string>& vorher,
                           const std::set<Zeile>& geloescht) {
    auto nachher = stand();
    for (const auto& t : tabellen()) {
      const std::string& a = vorher.at(t.first);
      const std::string& b = nachher.at(t.first);
      // Deleting must free slots in place, never shorten the file. The check also guards the loop
      // below, which cuts both texts at the same offsets.
      ASSERT_EQ(a.size(), b.size()) << t.first;
      size_t g = t.second;
      for (size_t i = 0; i * g < a.size(); ++i) {
        // Row ids count from 1 in slot order: with 14-byte slots, the bytes from offset 28 on
        // belong to row 3.
        int32_t id = static_cast<int32_t>(i + 1);
        std::string alt = a.substr(i * g, g), neu = b.substr(i * g, g);
        if (geloescht.count({t.first, id})) {
          // A free slot keeps its id in the first four bytes, low byte first and without the
          // in-use bit, and is zero behind it. Row 258 gives 02 01 00 00 and then zeros.
          std::string frei(g, '\0');
          for (int k = 0; k < 4; ++k) frei[k] = static_cast<char>((id >> (8 * k)) & 0xFF);
          EXPECT_EQ(neu, frei) << t.first << " row " << id << " must be free";
        } else {
          EXPECT_EQ(neu, alt) << t.first << " row " << id << " must be untouched";
        }
      }
    }
  }
  // Union of the rows of several owners, given as keys like "B1" or "F12". A key that was never
  // recorded adds nothing and raises no error, so a mistyped one surfaces later as rows that
  // should have been untouched.
  std::set<Zeile> zeilenVon(const std::vector<std::string>& besitzer) const {
    std::set<Zeile> z;
    for (const std::string& b : besitzer) {
      auto it = zeilen.find(b);
      if (it != zeilen.end()) z.insert(it->second.begin(), it->second.end());
    }
    return z;
  }
  static std::string schluessel(const char* art, int32_t id) { return art + std::to_string(id); }
  // The per-object files of one object.
  std::set<std::string> dateienVon(int art, int32_t id) const {
    std::set<std::string> d;
    // Tag and cover files share the name art_id, while content and comment files use the id alone
    // because only films have them. Must stay in step with dateien and film, which write these
    // files.
    std::string k = std::to_string(art) + "_" + std::to_string(id);
    d.insert("Tags/" + k + ".txt");
    if (art != ART_BOX) d.insert("Ocl/" + k + ".dat");
    if (art == ART_FILM) {
      d.insert("Inhalt/" + std::to_string(id) + ".txt");
      d.insert("Kommentar/" + std::to_string(id) + ".txt");
    }
    return d;
  }

  std::unique_ptr<Datenbank> db;
  // Filled by merke while the collection is built. Deleting does not take rows out, so it keeps
  // telling what an object owned after the cascade has run.
  std::map<std::string, std::set<Zeile>> zeilen;

 private:
  void merke(const char* art, int32_t besitzer, const std::string& tabelle, int32_t id) {
    // Catches a failed insert at the point where it happens. The assertion leaves only merke:
    // nothing is recorded, the test is marked failed and the builder carries on.
    ASSERT_GT(id, 0) << tabelle;
    zeilen[schluessel(art, besitzer)].insert({tabelle, id});
  }
  void dateien(int art, int32_t id) {
    app->schreibeTagTexte(art, id, {"tag " + std::to_string(id)});
    if (art != ART_BOX) app->schreibeOcl(art, id, "cover.jpg");
  }
};

}  // namespace kaskade
