/*
 * Turns watch lists into lines of text and such lines back into lists. On export, text loads each
 * entry's object to get its EAN and title. On import, importiere reads the file and converts its
 * line ends, and importiereText walks the lines: an N line makes a list, which becomes the target
 * of the entry lines after it. An entry that cannot be resolved or stored is logged and the import
 * goes on, whereas a wrong version line ends it.
 */
#include "exchange/VormerkDatei.h"

#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Clock.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace vormerkdatei {

std::string vorschlag(const std::vector<std::string>& namen) {
  if (namen.size() != 1) return std::string("Vormerklisten.") + ENDUNG;
  std::string name = namen[0];
  CApplikation::bereinigeDateiname(name);
  return name + "." + ENDUNG;
}

namespace {
// Kind, box EAN and title of an entry; false when the object does not load.
bool eintragsText(Datenbank& db, const Datensatz15& e, std::string& ean, std::string& titel) {
  // The texts are copied into ean and titel before the loaded object is freed, since its strings
  // go with it. Dvds and films take their EAN from a second query by object id and kind.
  switch (e.Objekt_Typ) {
    case ART_BOX: {
      BoxElement* b = db.getBox(e.Objekt_Id);
      if (!b) return false;
      ean = b->cpEAN;
      titel = b->cpText;
      FreeBoxListe(b);
      return true;
    }
    case ART_DVD: {
      DvdElement* d = db.getDvd(e.Objekt_Id);
      if (!d) return false;
      titel = d->cpText;
      FreeDvdListe(d);
      ean = db.getBoxEanVonObjekt(e.Objekt_Id, ART_DVD);
      return true;
    }
    case ART_FILM: {
      FilmElement* f = db.getFilm(e.Objekt_Id);
      if (!f) return false;
      titel = f->cpTitel;
      FreeFilmListe(f);
      ean = db.getBoxEanVonObjekt(e.Objekt_Id, ART_FILM);
      return true;
    }
    default:
      return false;
  }
}

// Keeps at most 128 bytes; the zeroed field supplies the terminator. A name of 200 bytes is cut to
// its first 128.
void kopiere(char (&feld)[129], const std::string& text) {
  std::memset(feld, 0, sizeof feld);
  std::memcpy(feld, text.data(), std::min(text.size(), sizeof feld - 1));
}

// Takes the kind as the character in the file, '1' to '3', not as a number.
const char* artName(char art) {
  switch (art) {
    case '1': return "Box";
    case '2': return "Dvd";
    case '3': return "Film";
    default: return "unbekannt";
  }
}
}  // namespace

std::string text(Datenbank& db, const std::vector<std::pair<int32_t, std::string>>& listen) {
  std::string t = std::string("@") + VERSION + "\n";
  t += "# N=<Bezeichner>\n";
  t += "# <Typ>\t<Box-EAN>\t<Titel>\n";
  for (const auto& [id, name] : listen) {
    if (id < 1) continue;
    t += "N=" + name + "\n";
    Datensatz15 b;
    b.Vormerk_Id = id;
    ListenElement* eintraege = db.getVormerkEintraege(b);
    // The N line is already written, so a list without entries is still exported by name.
    if (!eintraege) continue;
    // Sorting can change the head, so the returned pointer is the one to walk and to free.
    eintraege = CApplikation::sortUrObjektListe(eintraege);
    for (ListenElement* p = eintraege; p; p = p->pNext) {
      const auto* e = static_cast<const Datensatz15*>(p->pObjekt);
      std::string ean, titel;
      if (!e || !eintragsText(db, *e, ean, titel)) continue;
      // An empty EAN still gets its tab, as in "2\t\tHeat"; on import the tab at position 0 then
      // yields an empty EAN and the title "Heat".
      t += std::to_string(e->Objekt_Typ) + "\t" + ean + "\t" + titel + "\n";
    }
    db.FreeVormerkListe(eintraege);
  }
  return t;
}

bool schreibe(Datenbank& db, const std::string& pfad,
              const std::vector<std::pair<int32_t, std::string>>& listen) {
  return plat::writeText(pfad, text(db, listen));
}

ImportErgebnis importiere(Datenbank& db, const std::string& pfad,
                          const std::string& meldungsOrdner) {
  std::string bytes;
  ImportErgebnis r;
  // a list file, held to the limit of its kind (EFBIG above it)
  if (!plat::readRegular(pfad, bytes, r.lesefehler, plat::kLimitList)) return r;
  return importiereText(db, plat::fromCrLf(bytes), meldungsOrdner);
}

ImportErgebnis importiereText(Datenbank& db, const std::string& t,
                              const std::string& meldungsOrdner) {
  ImportErgebnis r;
  r.geoeffnet = true;
  // Id of the list that entries go into; 0 until an N line has made one.
  int32_t liste = 0;
  std::string listenName;
  size_t start = 0;
  while (start < t.size()) {
    // One piece as a 1024-character buffer reads it: up to the line feed,
    // at most 1023 characters.
    size_t ende = plat::pieceEnd(t, start);
    std::string zeile = t.substr(start, ende - start);
    start = ende;
    if (zeile[0] == '#') continue;
    if (zeile.size() >= 2 && zeile[0] == '@' && zeile[1] == 'V') {
      // The line feed is part of the comparison, so this test has to come before it is stripped
      // below. A version line that ends the text without one counts as wrong.
      if (zeile.compare(1, std::string::npos, std::string(VERSION) + "\n") == 0) continue;
      r.versionsFehler = true;
      r.version = zeile.substr(1);
      break;
    }
    if (!zeile.empty() && zeile.back() == '\n') zeile.pop_back();
    // The shortest useful line has three characters: kind, separator and one character of content.
    // The separator itself is not checked.
    if (zeile.size() <= 2) continue;
    char art = zeile[0];
    std::string rest = zeile.substr(2);
    if (art == 'N') {
      Datensatz1 s;
      // The database gets the name cut to the field, while listenName keeps it whole for the log.
      kopiere(s.cpText, rest);
      int32_t id = db.insertVormerkName(s);
      if (id < 1) continue;
      liste = id;
      listenName = rest;
      r.listeErzeugt = true;
    } else if (art == '1' || art == '2' || art == '3') {
      // Entries ahead of the first list have no target and are dropped without a log line.
      if (liste < 1) continue;
      size_t tab = rest.find('\t');
      // For "1\t4010\tHeat" rest is "4010\tHeat": the tab at 4 splits it into EAN "4010" and title
      // "Heat". Without a tab the whole rest is the title.
      std::string ean = tab == std::string::npos ? std::string() : rest.substr(0, tab);
      std::string titel = tab == std::string::npos ? rest : rest.substr(tab + 1);
      int32_t id = db.findeObjektId(art - '0', ean, titel);
      if (id >= 1) {
        Datensatz15 e;
        e.Vormerk_Id = liste;
        e.Objekt_Typ = art - '0';
        e.Objekt_Id = id;
        // Only a stored entry skips the logging below, so a failed save is reported like an object
        // that was not found.
        if (db.speichereVormerkEintrag(e) > 0) continue;
      }
      // The log target is set here rather than at the start, so an import without failures neither
      // creates the folder nor redirects the messages.
      meldungenPfad = meldungsOrdner;
      CApplikation::erzeugeVerzeichnis(meldungsOrdner);
      meldungsDatei = FEHLER_LOG;
      plat::LocalTime z = plat::now();
      // The texts from the file are arguments, never the format.
      schreibeMeldung(
          "<%.2d.%.2d.%.4d %.2d:%.2d:%.2d> Nicht importiert: Liste <%s>, Typ<%s>, EAN<%s>, "
          "Titel<%s>.",
          z.day, z.month, z.year, z.hour, z.minute, z.second, listenName.c_str(), artName(art),
          ean.c_str(), titel.c_str());
      r.fehler = true;
    }
  }
  return r;
}

// Expects ImportErgebnis::version, whose own line end stays in the message ahead of the '\r'.
std::string versionsMeldung(const std::string& gefunden) {
  return "IST-Version:\t" + gefunden + "\rSOLL-Version:\t" + VERSION;
}

std::string fehlerMeldung() {
  return std::string(
             "Es konnten nicht alle Elemente importiert werden!\nBitte untersuchen Sie dazu die "
             "Datei\n\"") +
         FEHLER_LOG + "\"\nim Meldungs-Verzeichnis";
}

}  // namespace vormerkdatei
