/*
 * Reads a box file, turns its token body into plain structures and creates the box with its DVDs
 * and films from them. ImportiereBox drives the steps: check the file's short info, refuse a known
 * EAN, fill an ImportBox with parseBoxKoerper, resolve names to catalogue ids in
 * importiereObjekte, then insert the rows in erzeugeBox and erzeugeFilm. The order counts, because
 * the creating step links only names that have received a positive id. The members datei, neueBox
 * and stempel carry state between the methods, and questions and messages go through the
 * ImportOberflaeche.
 */
#include "exchange/BoxImport.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <thread>

#include "platform/Charset.h"
#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Clock.h"
#include "platform/FileError.h"
#include "platform/Paths.h"

namespace {

// Most entries one file may bring: far above any real box, far below what
// would exhaust memory.
constexpr size_t MAX_EINTRAEGE = 1000000;

// Copies at most max bytes, never more than the field less one, and clears the whole field first,
// so the text is terminated and no old bytes remain. With a 65-byte field and max 64, an 80-byte
// text loses its last 16 bytes.
template <size_t N>
void kopiere(char (&ziel)[N], const std::string& text, size_t max) {
  if (max > N - 1) max = N - 1;
  std::memset(ziel, 0, N);
  std::memcpy(ziel, text.data(), text.size() < max ? text.size() : max);
}

// Holds the name only; importObj1 finds or creates the id that belongs to it.
Datensatz1 objekt(const std::string& text) {
  Datensatz1 s;
  kopiere(s.cpText, text, 128);
  return s;
}

// Reads leading digits and ignores what follows: "12abc" gives 12. Text without a number gives 0,
// which names no list entry, since numbering starts at 1.
int32_t zahl(const std::string& text) {
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// The hook the import calls before it stores a name: it only yields.
void importStatus(int filterTyp, const std::string& name) {
  (void)filterTyp, (void)name;
  std::this_thread::yield();
}

// Translates a number from the file into a database id. An unknown number gives 0, and callers
// take 0 or less as not linkable.
int32_t idVonNummer(const std::vector<ImportName>& liste, int32_t nummer) {
  for (const ImportName& n : liste)
    if (n.nummer == nummer) return n.id;
  return 0;
}

// The number is the place in the file, counted from 1 as the export does. Repeated names are not
// merged, because that would shift the numbers the pairs refer to.
void numeriere(std::vector<ImportName>& liste, const std::string& text) {
  ImportName n;
  n.nummer = static_cast<int32_t>(liste.size() + 1);
  n.text = text;
  liste.push_back(std::move(n));
}

// Splits "2#-1" into 2 and -1. The search starts at index 1, so a leading '#' is not taken as the
// separator, and an empty text finds none. Text without a separator adds no pair.
bool paar(const std::string& text, std::vector<std::pair<int32_t, int32_t>>& liste) {
  size_t h = text.find('#', 1);
  if (h == std::string::npos) return false;
  liste.emplace_back(zahl(text.substr(0, h)), zahl(text.substr(h + 1)));
  return true;
}

std::string zeile(const std::string& text) { return text.substr(0, 128); }

}  // namespace

// --- parsing ------------------------------------------------------------------------------

bool parsePerson(const std::string& text, Datensatz8& person) {
  // Expects name, first name and instance, separated by tabs: "Name\tVorname\t2". Both tabs are
  // looked for before person is reset, so a false result leaves it untouched.
  size_t t1 = text.find('\t');
  if (t1 == std::string::npos) return false;
  size_t t2 = text.find('\t', t1 + 1);
  if (t2 == std::string::npos) return false;
  person = Datensatz8();
  kopiere(person.cpName, text.substr(0, t1), 64);
  kopiere(person.cpVorname, text.substr(t1 + 1, t2 - t1 - 1), 64);
  long instanz = std::strtol(text.c_str() + t2 + 1, nullptr, 10);
  // The instance is 16-bit: out-of-range numbers are clamped, not wrapped.
  if (instanz < 0) instanz = 0;
  // For example, -3 becomes 0 and 70000 becomes 65535.
  if (instanz > 65535) instanz = 65535;
  person.Instanz = static_cast<uint16_t>(instanz);
  return true;
}

// Reads the body in one pass and attaches each token to the DVD or film opened last. False means
// too many entries; a missing end token is accepted.
bool parseBoxKoerper(BoxDatei& datei, ImportBox& box) {
  box = ImportBox();
  // Both pointers lead into vectors that may move when they grow. Each new DVD therefore sets dvd
  // again and clears film, and each new film sets film again.
  ImportDvd* dvd = nullptr;
  ImportFilm* film = nullptr;
  size_t pos = 0;
  size_t eintraege = 0;
  bool ende = false;
  std::string text;
  while (pos < datei.getBody().size()) {
    // Moves pos past the token. The code belongs to the token read last, so it must be asked for
    // after this call.
    datei.readImpExpToken(pos, text);
    uint8_t code = datei.getLetzterCode();
    schreibeLog(LOG_IMP_EXP, "%s", tokenName(code));
    if (code == IMP_EXP_ENDE_TOKEN) {
      ende = true;
      break;
    }
    // Counts skipped and unknown tokens too, so the limit bounds the work as well as the memory.
    if (++eintraege > MAX_EINTRAEGE) return false;
    // The cases below use dvd and film without a check; these two ranges drop their tokens while
    // no DVD or film is open. A new token that uses either pointer needs a code inside the range
    // or its own check.
    if (code >= 0x30 && code <= 0x39 && !dvd) continue;
    if (code >= 0x50 && code <= 0x62 && !film) continue;
    switch (code) {
      case IMP_EXP_BOX: box.anzahlDvds = zahl(text); break;
      case IMP_EXP_BOX_TITEL: kopiere(box.satz.cpText, text, 64); break;
      case IMP_EXP_BOX_EAN: kopiere(box.satz.cpEAN, text, 16); break;
      case IMP_EXP_BOX_VERP:
        importStatus(8, text);
        box.verpackung = objekt(text);
        break;
      case IMP_EXP_BOX_EXTRAS:
        importStatus(2, text);
        box.extras.push_back(objekt(text));
        break;
      case IMP_EXP_BOX_TAGS:
        if (!text.empty()) box.tags.push_back(zeile(text));
        break;
      case IMP_EXP_DVD:
        box.dvds.emplace_back();
        dvd = &box.dvds.back();
        dvd->anzahlFilme = zahl(text);
        film = nullptr;  // film tokens wait for this DVD's first film
        break;
      case IMP_EXP_DVD_TITEL: kopiere(dvd->satz.cpText, text, 64); break;
      case IMP_EXP_DVD_FORMAT:
        importStatus(3, text);
        dvd->format = objekt(text);
        break;
      case IMP_EXP_DVD_RC:
        dvd->satz.RC = static_cast<uint8_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_DVD_OPT:
        dvd->satz.Opt = static_cast<uint8_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_DVD_JAHR:
        dvd->satz.Jahr = static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_DVD_SN:
        dvd->satz.SN = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_DVD_LOW:
        dvd->satz.BytesLow = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_DVD_HIGH:
        dvd->satz.BytesHigh = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_DVD_EXTRAS:
        importStatus(2, text);
        dvd->extras.push_back(objekt(text));
        break;
      case IMP_EXP_DVD_TAGS:
        if (!text.empty()) dvd->tags.push_back(zeile(text));
        break;
      case IMP_EXP_FILM:
        // A film ahead of the first DVD is ignored. film then stays null, so that film's own
        // fields are dropped as well.
        if (dvd) {
          dvd->filme.emplace_back();
          film = &dvd->filme.back();
        }
        break;
      // The first value is the kind of title: 1 main, 2 original, 3 alternative. erzeugeFilm takes
      // the film's main title from kind 1 and stores the kind with each title row.
      case IMP_EXP_FILM_TITEL: film->titel.emplace_back(1, text.substr(0, 64)); break;
      case IMP_EXP_FILM_ORIG_TITEL: film->titel.emplace_back(2, text.substr(0, 64)); break;
      case IMP_EXP_FILM_ALTERNATIV_TITEL: film->titel.emplace_back(3, text.substr(0, 64)); break;
      case IMP_EXP_FILM_FSK:
        film->satz.FSK = static_cast<uint8_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_FILM_JAHR:
        film->satz.Jahr = static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_FILM_LEN:
        film->satz.Laenge = static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
        break;
      case IMP_EXP_FILM_BILDFORMAT:
        importStatus(1, text);
        film->bildformate.push_back(objekt(text));
        break;
      case IMP_EXP_FILM_GENRE:
        importStatus(5, text);
        film->genres.push_back(objekt(text));
        break;
      case IMP_EXP_FILM_UNTERTITEL:
        importStatus(6, text);
        film->untertitel.push_back(objekt(text));
        break;
      case IMP_EXP_FILM_SPRACHE:
        importStatus(6, text);
        numeriere(film->sprachen, text.substr(0, 128));
        break;
      case IMP_EXP_FILM_TONFORMAT:
        importStatus(7, text);
        numeriere(film->tonformate, text.substr(0, 128));
        break;
      case IMP_EXP_FILM_FUNKTION:
        importStatus(4, text);
        numeriere(film->funktionen, text.substr(0, 128));
        break;
      // Kept as raw text and split later by parsePerson, so that a malformed person still holds
      // its number and those after it keep theirs.
      case IMP_EXP_FILM_PERSON: numeriere(film->personen, text); break;
      case IMP_EXP_FILM_PERSON_ALIAS: numeriere(film->alias, text); break;
      case IMP_EXP_FILM_SPRACHEN_TONFORMAT: paar(text, film->sprachPaare); break;
      case IMP_EXP_FILM_PERSON_FUNKTION: paar(text, film->personPaare); break;
      case IMP_EXP_FILM_INHALT:
        // An empty token does not wipe an earlier text; of several filled ones the last stays.
        if (!text.empty()) film->inhalt = text;
        break;
      case IMP_EXP_FILM_KOMMENTAR:
        if (!text.empty()) film->kommentar = text;
        break;
      case IMP_EXP_FILM_TAGS:
        if (!text.empty()) film->tags.push_back(zeile(text));
        break;
      // Codes not listed are passed over, so a body with additional tokens can still be read.
      default: break;
    }
  }
  // Without its end token the body's end ends it; a cut body gives what
  // stood before the cut, and the caller says that it was cut.
  (void)ende;
  return true;
}

// --- the import -------------------------------------------------------------------------

BoxImport::BoxImport(Optionen& o, Optionen2& o2, ImportOberflaeche& u)
    : optionen(o), optionen2(o2), ui(u) {}

void ImportOberflaeche::dateiHinweis(const std::string& pfad, const std::string& grund,
                                     bool teilweise) {
  meldung(BoxImport::hinweisText(pfad, grund, teilweise), "Import-Fehler", 0);
}

namespace {
constexpr const char* BESCHAEDIGT = "ist beschädigt";
constexpr const char* ABGESCHNITTEN = "ist abgeschnitten (ein Eintrag reicht über ihr Ende hinaus)";
}  // namespace

// Returns the middle of a sentence, without file name and closing full stop, because hinweisText
// and hinweisZeile add both. The load error is looked at first, then a cut body, and what remains
// is an incomplete box.
std::string BoxImport::ablehnungsGrund(const BoxDatei& d) {
  switch (d.getFehler()) {
    case BoxDateiFehler::unlesbar: {
      std::string ursache = plat::errorText(d.getLesefehler());
      // The cause is put in brackets inside the sentence, so its own full stop is removed.
      if (!ursache.empty() && ursache.back() == '.') ursache.pop_back();
      return "kann nicht gelesen werden (" + ursache + ")";
    }
    case BoxDateiFehler::zuGross: return "ist zu groß für eine Box-Datei";
    case BoxDateiFehler::keineBoxDatei: return "ist keine Box-Datei";
    case BoxDateiFehler::kopfAbgeschnitten:
      return "ist abgeschnitten (ihr Dateikopf ist unvollständig)";
    case BoxDateiFehler::beschaedigt: return BESCHAEDIGT;
    case BoxDateiFehler::keiner: break;
  }
  if (d.istAbgeschnitten()) return ABGESCHNITTEN;
  return "enthält keine vollständige Box (Titel, EAN und Anzahl der DVDs)";
}

std::string BoxImport::hinweisText(const std::string& pfad, const std::string& grund,
                                   bool teilweise) {
  // the path is data, never a format; it is shown as a program text
  std::string name = plat::textFromPath(pfad);
  // With teilweise set, the text says that the part before the damage was imported; otherwise it
  // says that the box was not.
  if (teilweise)
    return "Die Datei \"" + name + "\" " + grund +
           ".\nImportiert wurde nur, was vor dieser Stelle steht.";
  return "Die Datei \"" + name + "\" " + grund + ".\nDie Box wird nicht importiert.";
}

// The same message on a single line, for places that list several files below each other.
std::string BoxImport::hinweisZeile(const std::string& pfad, const std::string& grund,
                                    bool teilweise) {
  return "\"" + plat::textFromPath(pfad) + "\" " + grund +
         (teilweise ? "; nur der Teil davor wurde importiert." : ".");
}

// Gives the bare file name; ImportiereBox adds the folder itself when it deletes the old file.
std::string BoxImport::meldungsDateiName(const std::string& ean) {
  std::string n = ean;
  CApplikation::bereinigeDateiname(n);
  return plat::pathFromText("import_" + n + ".log");
}

bool BoxImport::findeBoxMitEan(const std::string& ean, Datensatz12& gefunden) {
  // Only an equal EAN counts, as far as the field holds it.
  Datensatz12 bsp;
  // The search text is cut to 16 characters just as parseBoxKoerper cuts the stored EAN, so an
  // overlong EAN still meets its stored form.
  kopiere(bsp.cpEAN, ean, 16);
  return datenbank.findeBoxMitEan(bsp.cpEAN, gefunden);
}

// Typ is a bit mask over the kinds of element: art 1 tests value 1, art 2 value 2, art 3 value 4.
// art must therefore be at least 1 and at most 8. The matching texts are collected and handed over
// in one call; a null list writes nothing.
bool BoxImport::setAutoStempelTags(int art, int32_t id, ListenElement* liste) {
  uint8_t bit = static_cast<uint8_t>(1u << (art - 1));
  std::vector<std::string> texte;
  for (ListenElement* p = liste; p; p = p->pNext) {
    auto* s = static_cast<Datensatz11*>(p->pObjekt);
    if (s && (s->Typ & bit)) texte.push_back(s->cpText);
  }
  if (!texte.empty()) dieApp()->schreibeTagTexte(art, id, texte);
  return true;
}

// Returns -1 when the EAN exists already or the user declines. Otherwise it returns 0, even if the
// file was refused or no box came about; neueBox tells whether one was created.
int BoxImport::ImportiereBox(const std::string& pfad) {
  // Cleared first, so that a failed import does not show the box of the previous one.
  neueBox = nullptr;
  CApplikation* app = dieApp();
  // A load error is not handled here: getBoxDateiInfo then decides whether the file is usable, and
  // ablehnungsGrund puts the reason into words.
  datei.loadBoxDatei(pfad);
  BoxDateiInfo info;
  bool ok = datei.getBoxDateiInfo(&info);
  ImportBox box;
  if (ok && info.cpEAN[0]) {
    Datensatz12 vorhanden;
    if (findeBoxMitEan(info.cpEAN, vorhanden)) {
      // The flag silences the message, not the refusal: a box with a known EAN is not imported
      // either way.
      if (!optionen2.flag[1])
        ui.meldung(
            formatiere("Eine Box mit dieser EAN [%s]\nexistiert bereits im System.\n{\"%s\"}",
                       vorhanden.cpEAN, vorhanden.cpText),
            "Import-Fehler", 0);
      datei.freeBoxDatei();
      return -1;
    }
    // Asked only if the option is on, and any answer but IMPORT_JA counts as a refusal.
    if (optionen.flag[OPT_IMPORT_BOX] &&
        ui.meldung(formatiere("Soll die folgende Box importiert werden:\n{\"%s\"}\nAnzahl DVDs: "
                              "%d\nEAN: %s\n",
                              info.cpTitel, info.anzahlDvds, info.cpEAN),
                   "Box importieren ?", 1) != IMPORT_JA) {
      datei.freeBoxDatei();
      return -1;
    }
    // The body is parsed after the EAN check and the question, so a refused box costs no parsing
    // and creates nothing.
    if (!parseBoxKoerper(datei, box)) {
      ok = false;
      ui.dateiHinweis(pfad, BESCHAEDIGT, false);
    }
  } else {
    // every file the import cannot take says why
    ui.dateiHinweis(pfad, ok ? "enthält keine EAN" : ablehnungsGrund(datei), false);
    ok = false;
  }
  // An empty EAN would name no file and match every box: nothing is created.
  if (ok && info.cpEAN[0]) {
    std::string name = meldungsDateiName(info.cpEAN);
    // The old file of the same EAN goes first, so the messages written from here on describe this
    // import alone.
    plat::deleteFile(app->getMeldungenPfad() + name);
    app->setMeldungsDatei(name);
    plat::LocalTime t = plat::now();
    BoxDateiInfo exp = info;
    schreibeMeldung("Import-Infos:");
    schreibeMeldung("Import-Datum: %02d.%02d.%04d", t.day, t.month, t.year);
    schreibeMeldung("Import-Zeit : %02d:%02d:%02d", t.hour, t.minute, t.second);
    schreibeMeldung("Titel       : %s", info.cpTitel);
    schreibeMeldung("EAN         : %s", info.cpEAN);
    schreibeMeldung("Export-Datum: %02d.%02d.%04d", exp.tag, exp.monat, exp.jahr);
    schreibeMeldung("Export-Zeit : %02d:%02d:%02d", exp.stunde, exp.minute, exp.sekunde);
    schreibeMeldung("%s", "");
    // The new box takes its EAN from the body's token, not from info, so the body must bring one
    // as well.
    if (box.satz.cpEAN[0]) {
      schreibeLog(LOG_IMP_EXP, "ImportiereBox()");
      // The lookups and the creation take each table's lock once, unless a
      // question of the lookups would wait for the user meanwhile.
      std::optional<TabellenDatei::Buendel> buendel;
      if (!optionen.flag[OPT_IMPORT_OBJEKTE] && !optionen.flag[OPT_IMPORT_PERSONEN])
        buendel.emplace();
      // False means that the user cancelled a question. No box is created then, but catalogue
      // names added before the cancel stay.
      if (importiereObjekte(box)) {
        // With questions switched on, the bundle begins only here, after the last answer, and
        // lasts until the end of this block.
        if (!buendel) buendel.emplace();
        erzeugeBox(box);
      }
    }
  }
  if (neueBox) {
    datenbank.initBoxElement(neueBox);
    ui.checkTagsMenu(ART_BOX, neueBox->id);
  }
  // Called with null too, when no box was created.
  ui.showBox(neueBox);
  // no silent partial success: a cut body was taken up to the cut
  if (ok && datei.istAbgeschnitten()) ui.dateiHinweis(pfad, ABGESCHNITTEN, neueBox != nullptr);
  datei.freeBoxDatei();
  return 0;
}

// --- catalogue names --------------------------------------------------------------------

bool BoxImport::importiereObjekte(ImportBox& box) {
  // An "all OK" answer clears these flags to stop further questions. That should hold for this box
  // only, so the values are remembered.
  uint8_t frageObjekte = optionen.flag[OPT_IMPORT_OBJEKTE];
  uint8_t fragePersonen = optionen.flag[OPT_IMPORT_PERSONEN];
  // Restores both flags in its destructor, so every return below, cancelled or not, puts the
  // user's settings back.
  struct Zurueck {
    Optionen& o;
    uint8_t a, b;
    ~Zurueck() {
      o.flag[OPT_IMPORT_OBJEKTE] = a;
      o.flag[OPT_IMPORT_PERSONEN] = b;
    }
  } zurueck{optionen, frageObjekte, fragePersonen};

  // Passes on importObj1's result; false means cancel, and each caller below returns at once.
  auto eins = [&](int typ, const char* spur, Datensatz1& s) {
    schreibeLog(LOG_IMP_EXP, "%s", spur);
    return importObj1(typ, s);
  };
  // For names the pairs refer to by number: the id found is written back into the entry, where
  // idVonNummer looks it up later.
  auto liste = [&](int typ, const char* spur, std::vector<ImportName>& l) {
    for (ImportName& n : l) {
      Datensatz1 s = objekt(n.text);
      if (!eins(typ, spur, s)) return false;
      n.id = s.id;
    }
    return true;
  };
  if (!eins(I_VERPACKUNG, "importObj1(I_VERPACKUNG)", box.verpackung)) return false;
  // The id has to be in the record before erzeugeBox inserts it; the same goes for each DVD's
  // format below.
  box.satz.Verpackungs_Id = box.verpackung.id;
  for (Datensatz1& e : box.extras)
    if (!eins(I_EXTRA, "importObj1(I_EXTRA)", e)) return false;
  for (ImportDvd& d : box.dvds) {
    if (!eins(I_FORMAT, "importObj1(I_FORMAT)", d.format)) return false;
    d.satz.Formate_Id = d.format.id;
    for (Datensatz1& e : d.extras)
      if (!eins(I_EXTRA, "importObj1(I_EXTRA)", e)) return false;
    for (ImportFilm& f : d.filme) {
      for (Datensatz1& e : f.bildformate)
        if (!eins(I_BILDFORMAT, "importObj1(I_BILDFORMAT)", e)) return false;
      for (Datensatz1& e : f.genres)
        if (!eins(I_GENRE, "importObj1(I_GENRE)", e)) return false;
      for (Datensatz1& e : f.untertitel)
        if (!eins(I_UNTERTITEL, "importObj1(I_UNTERTITEL)", e)) return false;
      if (!liste(I_SPRACHE, "importObj1(I_SPRACHE)", f.sprachen)) return false;
      if (!liste(I_TONFORMAT, "importObj1(I_TONFORMAT)", f.tonformate)) return false;
      if (!liste(I_FUNKTION, "importObj1(I_FUNKTION)", f.funktionen)) return false;
      for (ImportName& p : f.personen) {
        Datensatz8 person;
        // Set before parsing, so a person whose text is malformed stays unlinked without stopping
        // the import.
        p.id = 0;
        if (!parsePerson(p.text, person)) continue;
        schreibeLog(LOG_IMP_EXP, "importObj8()");
        if (!importObj8(person)) return false;
        p.id = person.id > 0 ? person.id : 0;
      }
    }
  }
  return true;
}

// Finds the name in the catalogue or adds it, after a question if the option is on, and leaves the
// id in satz. True means go on, even without an id; false means that the user cancelled. An empty
// name is passed over.
bool BoxImport::importObj1(int typ, Datensatz1& satz) {
  if (!satz.cpText[0]) return true;
  satz.id = 0;
  std::string typName;
  datenbank.getObjektTypName(typ, true, typName);
  auto finde = [&](const char* name) { return datenbank.findeKatalogObjekt(typ, name); };
  // Looked up before any question, so the user is asked about unknown names only.
  if (int32_t id = finde(satz.cpText)) {
    satz.id = id;
    schreibeMeldung("Alt / %s <%s>", typName.c_str(), satz.cpText);
    return true;
  }
  if (optionen.flag[OPT_IMPORT_OBJEKTE]) {
    std::string name = satz.cpText;
    bool alleOk = false;
    int r = ui.neuesObjekt(typ, name, datenbank.getUrObjektListe(typ), alleOk);
    if (r == IMPORT_DLG_ABBRUCH) {
      schreibeMeldung("Abbruch / %s <%s>", typName.c_str(), satz.cpText);
      return false;
    }
    // An ignored name keeps id 0, so the creating step leaves out its link.
    if (r != IMPORT_DLG_OK) {
      schreibeMeldung("Ignorieren / %s <%s>", typName.c_str(), satz.cpText);
      return true;
    }
    // The user may have changed the name. It is looked up again below, because the new wording may
    // exist already and would otherwise be inserted twice.
    kopiere(satz.cpText, name, 128);
    if (alleOk) optionen.flag[OPT_IMPORT_OBJEKTE] = 0;
    if (int32_t id = finde(satz.cpText)) {
      satz.id = id;
      schreibeMeldung("Alt / %s <%s>", typName.c_str(), satz.cpText);
      return true;
    }
  }
  Tabelle1* t = datenbank.getTabelle(typ);
  Datensatz1 neu;
  kopiere(neu.cpText, satz.cpText, 128);
  // Without a table, or when the insert fails, the id stays 0 and the import continues without
  // this link.
  int32_t id = t ? t->insert(neu) : 0;
  if (id > 0) {
    satz.id = id;
    // The list shown in the question no longer matches the table, so it is dropped for the next
    // request.
    datenbank.resetUrObjektListe(typ);
    schreibeMeldung("Neu / %s <%s>", typName.c_str(), satz.cpText);
  }
  return true;
}

// The counterpart of importObj1 for persons, with the same meaning of true and false.
bool BoxImport::importObj8(Datensatz8& person) {
  // Single-name persons (an empty first name) are kept; only a person
  // without any name is skipped.
  if (!person.cpName[0] && !person.cpVorname[0]) return true;
  person.id = 0;
  std::string typName;
  datenbank.getObjektTypName(I_PERSON, true, typName);
  // Captures person by reference, so the second call searches with the name as edited in the
  // dialog.
  auto finde = [&]() { return datenbank.findePerson(person); };
  auto zeile = [&](const char* art) {
    schreibeMeldung("%s / %s <%s (%d)>", art, typName.c_str(),
                    CApplikation::getNameVorname(&person).c_str(),
                    static_cast<int>(person.Instanz));
  };
  if (int32_t id = finde()) {
    person.id = id;
    zeile("Alt");
    return true;
  }
  if (optionen.flag[OPT_IMPORT_PERSONEN]) {
    bool alleOk = false;
    // The dialog works on a copy; on cancel or ignore the person and the message line keep the
    // file's values.
    Datensatz8 kopie = person;
    int r = ui.neuePerson(kopie, datenbank.getUrPersonListe(), alleOk);
    if (r == IMPORT_DLG_ABBRUCH) {
      zeile("Abbruch");
      return false;
    }
    if (r != IMPORT_DLG_OK) {
      zeile("Ignorieren");
      return true;
    }
    person.Instanz = kopie.Instanz;
    std::memcpy(person.cpName, kopie.cpName, sizeof person.cpName);
    std::memcpy(person.cpVorname, kopie.cpVorname, sizeof person.cpVorname);
    // The fields were copied as raw bytes, so the terminator is set here and limits both names to
    // 64 characters.
    person.cpName[64] = person.cpVorname[64] = '\0';
    if (alleOk) optionen.flag[OPT_IMPORT_PERSONEN] = 0;
    if (int32_t id = finde()) {
      person.id = id;
      zeile("Alt");
      return true;
    }
  }
  Datensatz8 neu;
  neu.Instanz = person.Instanz;
  std::memcpy(neu.cpName, person.cpName, sizeof neu.cpName);
  std::memcpy(neu.cpVorname, person.cpVorname, sizeof neu.cpVorname);
  int32_t id = datenbank.getTabellePerson()->insert(neu);
  if (id > 0) {
    person.id = id;
    datenbank.resetUrObjektListe(I_PERSON);
    zeile("Neu");
  }
  return true;
}

// --- creating the box ---------------------------------------------------------------------

BoxElement* BoxImport::NeueBox(const Datensatz12& satz) {
  // erzeugeBox has loaded the stamp tags already and uses them for DVDs and films too. Called
  // without them, this method loads its own list and frees it again.
  bool eigeneListe = stempel == nullptr;
  if (eigeneListe) stempel = datenbank.getStempelTagListe();
  BoxElement* box = nullptr;
  int32_t id = datenbank.insertBox();
  if (id > 0) {
    box = new (std::nothrow) BoxElement();
    if (!box) {
      // Without the object the row just inserted would stay behind empty, so it is removed.
      datenbank.delBox(id);
    } else {
      // Copies the whole record, including its id, so the new id must be set after this line.
      // NeueDvd and NeuerFilm follow the same order.
      static_cast<Datensatz12&>(*box) = satz;
      box->id = id;
      box->Zusatz_Id = 0;
      schreibeLog(LOG_SPEICHER, "[new] pBox = [%s] {CQuillorDlg::NeueBox()}",
                  zeigerText(box).c_str());
      datenbank.updateBox(*box);
      dieApp()->addBox(box);
      ui.boxEingefuegt(box);
      setAutoStempelTags(ART_BOX, id, stempel);
    }
  }
  if (eigeneListe) {
    datenbank.FreeStempelTagListe(stempel);
    stempel = nullptr;
  }
  return box;
}

// Inserts the DVD, links it to the box by a row of its own and appends it to the box's list. Null
// comes back without a box, or when the insert or the allocation fails.
DvdElement* BoxImport::NeueDvd(const Datensatz9& satz, BoxElement* box) {
  if (!box) return nullptr;
  ui.vorDvd(box);
  int32_t id = datenbank.insertDvd();
  if (id <= 0) return nullptr;
  auto* dvd = new (std::nothrow) DvdElement();
  if (!dvd) return nullptr;
  static_cast<Datensatz9&>(*dvd) = satz;
  dvd->id = id;
  dvd->Laenge = 0;
  schreibeLog(LOG_SPEICHER, "[new] pDvd = [%s] {CQuillorDlg::NeueDvd()}", zeigerText(dvd).c_str());
  datenbank.updateDvd(*dvd);
  // Counted while the new DVD is not linked yet: a box with two DVDs gives the new one number 3.
  // The element and the link row get the same number.
  int nummer = datenbank.getDvdAnzahl(box) + 1;
  dvd->nNummer = static_cast<uint16_t>(nummer);
  Datensatz7 link;
  link.id = datenbank.insertDvdBox(box->id, id, static_cast<uint16_t>(nummer));
  link.Box_Id = box->id;
  link.DVD_Id = id;
  link.Pos = static_cast<uint16_t>(nummer);
  datenbank.updateDvdBox(link);
  datenbank.addDvdFilmElement(dvd, &box->pDvds);
  ui.dvdEingefuegt(box, dvd);
  // Uses the stamp list the caller has loaded; while stempel is null, no tags are added.
  setAutoStempelTags(ART_DVD, id, stempel);
  box->info.lDvds++;
  return dvd;
}

// Works like NeueDvd one level lower. The main title goes into the element here; the title rows
// are written by erzeugeFilm.
FilmElement* BoxImport::NeuerFilm(const Datensatz5& satz, DvdElement* dvd,
                                  const std::string& titel) {
  if (!dvd) return nullptr;
  ui.vorFilm(dvd);
  int32_t id = datenbank.insertFilm();
  if (id <= 0) return nullptr;
  auto* film = new (std::nothrow) FilmElement();
  if (!film) return nullptr;
  static_cast<Datensatz5&>(*film) = satz;
  film->id = id;
  kopiere(film->cpTitel, titel, 64);
  schreibeLog(LOG_SPEICHER, "[new] pFilm = [%s] {CQuillorDlg::OnFilmNew}",
              zeigerText(film).c_str());
  datenbank.updateFilm(*film);
  int nummer = datenbank.getFilmAnzahl(dvd) + 1;
  film->nNummer = static_cast<uint16_t>(nummer);
  Datensatz2 link;
  link.id = datenbank.insertDvdFilm(dvd->id, id, static_cast<uint16_t>(nummer));
  link.DVD_Id = dvd->id;
  link.Objekt1_Id = id;
  link.Pos = static_cast<uint16_t>(nummer);
  datenbank.updateDvdFilm(link);
  datenbank.addDvdFilmElement(film, &dvd->pFilme);
  ui.filmEingefuegt(dvd, film);
  setAutoStempelTags(ART_FILM, id, stempel);
  // The box's film count belongs to the box being imported, so it is raised only while there is
  // one.
  if (neueBox) neueBox->info.lFilme++;
  return film;
}

// Creates from the top down, because each link row needs the id of its parent. Tags are taken over
// only if the private option is on.
void BoxImport::erzeugeBox(ImportBox& box) {
  CApplikation* app = dieApp();
  bool privat = optionen.flag[OPT_PRIVATER_EXPORT] != 0;
  // Loaded once for the whole box and shared by NeueBox, NeueDvd and NeuerFilm; freed and set to
  // null at the end.
  stempel = datenbank.getStempelTagListe();
  schreibeLog(LOG_IMP_EXP, "NeueBox()");
  neueBox = NeueBox(box.satz);
  if (neueBox) {
    BoxElement* b = neueBox;
    uint16_t pos = 1;
    for (const Datensatz1& e : box.extras) {
      if (e.id <= 0) continue;
      Datensatz2 bsp;
      bsp.DVD_Id = b->id;
      bsp.Objekt1_Id = e.id;
      // Finds out whether this link exists already. Pos is set and counted on only for a new row,
      // so extras 5, 5, 8 become two rows with positions 1 and 2.
      ListenElement* da = datenbank.getTabelleBoxExtras()->select(bsp);
      if (!da) {
        bsp.Pos = pos++;
        datenbank.insertBoxExtras(bsp);
      }
      Tabelle::delListe(da);
    }
    // Read again from the table, so that the element shows the rows just inserted.
    FreeObjektListe(b->pExtras);
    b->pExtras = app->getBoxExtrasListe(b->id);
    if (!box.tags.empty() && privat) app->schreibeTagTexte(ART_BOX, b->id, box.tags);

    const char* endung = coverEndung(datei.getCoverTyp());
    // An empty extension means that there is no cover type to store. The picture is named after
    // the new id: box 12 with "jpg" gives 12.jpg in the cover folder.
    if (*endung && !datei.getCover().empty()) {
      schreibeLog(LOG_IMP_EXP, "Bild speichern.");
      // A cover that cannot be written is left out.
      plat::replaceFile(formatiere("%s%d.%s", app->getCoverPfad().c_str(), b->id, endung),
                        datei.getCover());
    }

    for (ImportDvd& d : box.dvds) {
      DvdElement* dvd = NeueDvd(d.satz, b);
      // A DVD that could not be created is left out together with its films; the next one is still
      // tried.
      if (!dvd) continue;
      schreibeLog(LOG_IMP_EXP, "NeueDvd()");
      pos = 1;
      for (const Datensatz1& e : d.extras) {
        if (e.id <= 0) continue;
        Datensatz2 bsp;
        bsp.DVD_Id = dvd->id;
        bsp.Objekt1_Id = e.id;
        ListenElement* da = datenbank.getTabelleDvdExtras()->select(bsp);
        if (!da) {
          bsp.Pos = pos++;
          datenbank.insertDvdExtras(bsp);
        }
        Tabelle::delListe(da);
      }
      if (!d.tags.empty() && privat) app->schreibeTagTexte(ART_DVD, dvd->id, d.tags);
      for (ImportFilm& f : d.filme) erzeugeFilm(f, dvd);
    }
    ui.boxExtrasNeu(b);
  }
  datenbank.FreeStempelTagListe(stempel);
  stempel = nullptr;
}

void BoxImport::erzeugeFilm(ImportFilm& f, DvdElement* dvd) {
  CApplikation* app = dieApp();
  bool privat = optionen.flag[OPT_PRIVATER_EXPORT] != 0;
  std::string haupttitel;
  // The first title of kind 1 becomes the main title; without one the film is created with an
  // empty title.
  for (auto& t : f.titel)
    if (t.first == 1) {
      haupttitel = t.second;
      break;
    }
  FilmElement* film = NeuerFilm(f.satz, dvd, haupttitel);
  if (!film) return;
  schreibeLog(LOG_IMP_EXP, "NeuerFilm()");
  uint16_t pos = 1;
  // The main title gets a row as well, and the positions run on across the three kinds.
  for (auto& t : f.titel)
    datenbank.insertTitel(film->id, static_cast<uint8_t>(t.first), pos++, t.second.c_str());

  // These three lists differ only in their table, so one loop serves them. Positions start at 1
  // again for each list, and repeated ids are inserted once.
  struct Link {
    int typ;
    const std::vector<Datensatz1>* liste;
  } links[] = {{I_BILDFORMAT, &f.bildformate}, {I_GENRE, &f.genres}, {I_UNTERTITEL, &f.untertitel}};
  for (const Link& l : links) {
    Tabelle10* t = datenbank.getFilmObjektTabelle(l.typ);
    if (!t) continue;
    uint16_t p = 1;
    for (const Datensatz1& e : *l.liste) {
      if (e.id <= 0) continue;
      Datensatz10 bsp;
      bsp.Film_Id = film->id;
      bsp.Objekt1_Id = e.id;
      ListenElement* da = t->select(bsp);
      if (!da) {
        bsp.Pos = p++;
        t->insert(bsp);
      }
      Tabelle::delListe(da);
    }
  }

  pos = 1;
  // The pair (1,2) links the first language with the second audio format of the file. A row needs
  // both ids, so a pair with an ignored name or the number 0 gives none.
  for (auto& pr : f.sprachPaare) {
    int32_t s = idVonNummer(f.sprachen, pr.first);
    int32_t t = idVonNummer(f.tonformate, pr.second);
    if (s <= 0 || t <= 0) continue;
    Datensatz6 bsp;
    bsp.Film_Id = film->id;
    bsp.Sprachen_Id = s;
    bsp.Tonformat_Id = t;
    ListenElement* da = datenbank.getTabelleFilmSprachen()->select(bsp);
    if (!da) {
      bsp.Pos = pos++;
      datenbank.getTabelleFilmSprachen()->insert(bsp);
    }
    Tabelle::delListe(da);
  }

  pos = 1;
  if (Tabelle10* t = datenbank.getFilmObjektTabelle(I_FUNKTION)) {
    // Functions are linked to the film in their own right, whether or not a person holds them.
    for (const ImportName& n : f.funktionen) {
      if (n.id <= 0) continue;
      Datensatz10 bsp;
      bsp.Film_Id = film->id;
      bsp.Objekt1_Id = n.id;
      ListenElement* da = t->select(bsp);
      if (!da) {
        bsp.Pos = pos++;
        t->insert(bsp);
      }
      Tabelle::delListe(da);
    }
  }

  pos = 1;
  // Position, duplicate check and skipping work as for the languages. The export's -1 for a
  // missing function matches no number, so such a pair gives no row.
  for (auto& pr : f.personPaare) {
    int32_t p = idVonNummer(f.personen, pr.first);
    int32_t fk = idVonNummer(f.funktionen, pr.second);
    if (p <= 0 || fk <= 0) continue;
    Datensatz3 bsp;
    bsp.Film_Id = film->id;
    bsp.Person_Id = p;
    bsp.Funktion = fk;
    ListenElement* da = datenbank.getTabelleFilmPerson()->select(bsp);
    if (!da) {
      bsp.Pos = pos++;
      datenbank.getTabelleFilmPerson()->insert(bsp);
    }
    Tabelle::delListe(da);
  }

  // Aliases: always new rows, and only where the person's row of this film
  // exists, so that no alias is left unlinked.
  pos = 1;
  bool neueAlias = false;
  for (const ImportName& a : f.alias) {
    // The text is an entry number, a tab and the alias: "2\tName" belongs to the second person
    // pair, index 1. The range is checked before the index is formed.
    size_t tab = a.text.find('\t', 1);
    if (tab == std::string::npos) continue;
    int32_t eintrag = zahl(a.text.substr(0, tab));
    if (eintrag < 1 || static_cast<size_t>(eintrag) > f.personPaare.size()) continue;
    const auto& pr = f.personPaare[static_cast<size_t>(eintrag - 1)];
    int32_t p = idVonNummer(f.personen, pr.first);
    if (p <= 0) continue;
    int32_t fk = pr.second > 0 ? idVonNummer(f.funktionen, pr.second) : 0;
    Datensatz3 bsp;
    bsp.Film_Id = film->id;
    bsp.Person_Id = p;
    bsp.Funktion = fk;
    ListenElement* zeilen = datenbank.getTabelleFilmPerson()->select(bsp);
    if (!zeilen) continue;
    // The id is taken out before the next line frees the rows; the alias is linked to the first
    // one found.
    int32_t zeileId = zeilen->pObjekt->id;
    Tabelle::delListe(zeilen);
    Datensatz1 alias = objekt(a.text.substr(tab + 1));
    int32_t aliasId = datenbank.getTabelle(I_ALIAS)->insert(alias);
    if (aliasId <= 0) continue;
    neueAlias = true;
    Datensatz2 link;
    // In this table DVD_Id carries the id of the film's person row, not that of a DVD.
    link.DVD_Id = zeileId;
    link.Objekt1_Id = aliasId;
    ListenElement* da = datenbank.getTabelleFilmAlias()->select(link);
    if (!da) {
      link.Pos = pos++;
      datenbank.insertFilmAlias(link);
    }
    Tabelle::delListe(da);
  }
  // Done once after the loop, and only if an alias was added.
  if (neueAlias) datenbank.resetUrObjektListe(I_ALIAS);

  // The summary is taken over in any case; comment and tags need the private option.
  if (!f.inhalt.empty()) app->setInhalt(film->id, f.inhalt);
  if (privat && !f.kommentar.empty()) app->setKommentar(film->id, f.kommentar);
  if (privat && !f.tags.empty()) app->schreibeTagTexte(ART_FILM, film->id, f.tags);
}
