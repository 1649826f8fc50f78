/*
 * Turns one box with its DVDs and films into a token body, adds a header and an optional cover,
 * and replaces the target file with the result. exportBox collects header, cover and body;
 * baueBody walks down from box to DVD to film and passes the same token writer along, so the order
 * of calls is the order of tokens in the file. Catalogue names go through name(), where the filter
 * may substitute another text. GlobalerBoxExport takes one box per call from the front of a list
 * and keeps its progress in the BoxExportDaten handed in.
 */
#include "exchange/BoxExport.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/CApplikation.h"
#include "platform/Charset.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

// Reads "major.minor.build" of the kernel release; informative only.
void osVersion(uint32_t& major, uint32_t& minor, uint32_t& build) {
  // Zeroed first, so a failed uname or a release text without a leading number reports 0.0.0.
  major = minor = build = 0;
  struct utsname u;
  if (uname(&u) != 0) return;
  unsigned a = 0, b = 0, c = 0;
  // One number is enough: "5.15.0-91" gives 5, 15, 0, while "6.1" gives 6, 1 and keeps the preset
  // 0 as build.
  if (std::sscanf(u.release, "%u.%u.%u", &a, &b, &c) >= 1) {
    major = a;
    minor = b;
    build = c;
  }
}

// Walks back to the head of a linked list, so callers may hold a pointer to a middle element. Null
// stays null, which makes the loops over empty lists end at once.
template <class T>
T* erstes(T* p) {
  while (p && p->pPrev) p = p->pPrev;
  return p;
}

}  // namespace

// The kernel release is read once per exporter. exportBox copies the public fields into the header
// later, so values set in between take effect.
BoxExport::BoxExport(FilterListe* f, bool cover, bool body)
    : filter(f), packeCover(cover), packeBody(body) {
  osVersion(osMajor, osMinor, osBuild);
}

// The cleaning works on a copy, and ".box" is added after it, so the extension is not subject to
// the cleaning.
std::string BoxExport::dateiNameVonEan(const std::string& ean) {
  std::string n = ean;
  CApplikation::bereinigeDateiname(n);
  return plat::pathFromText(n + ".box");
}

std::string BoxExport::kurzTitel(const std::string& titel) {
  if (titel.size() <= 25) return titel;
  return titel.substr(0, 22) + "...";
}

// The filter's text wins only if a filter is set, it reports a hit and the text is not empty.
// Otherwise the catalogue name is used, with null turned into an empty string.
std::string BoxExport::name(int filterTyp, int32_t id, const char* katalogName) {
  std::string extern_;
  if (filter && datenbank.pruefeFilter(filter, filterTyp, id, extern_) && !extern_.empty())
    return extern_;
  return katalogName ? katalogName : "";
}

// Writes one token per non-empty tag row, all with the same code. The rows are fetched for this
// call and released here.
void BoxExport::schreibeTags(BoxDateiKoerper& k, uint8_t code, int art, int32_t id) {
  TagZeile* zeilen = dieApp()->leseTagZeilen(art, id);
  for (TagZeile* z = zeilen; z; z = z->pNext)
    if (z->text && z->text[0]) k.text(code, z->text, 0xFFFF);
  CApplikation::freeTagZeilen(zeilen);
}

bool BoxExport::exportBox(BoxElement* box, const std::string& ordner, uint8_t privat,
                          const char* dateiName) {
  // Reset per call, so getFehler speaks of the latest export. A null box returns false with
  // KEIN_FEHLER still set.
  fehler = KEIN_FEHLER;
  if (!box) return false;
  // One lock per table for the box's many reads.
  TabellenDatei::Buendel buendel;
  CApplikation* app = dieApp();
  std::string pfad = ordner + (dateiName ? std::string(dateiName) : dateiNameVonEan(box->cpEAN));

  std::string coverDatei, endung, cover;
  int coverTyp = 0;
  if (app->getCoverDatei(box->id, coverDatei, &endung)) {
    // The type comes from the extension alone, before the picture is read. An unknown one ends the
    // export before anything is written.
    coverTyp = coverTypVonEndung(endung);
    if (coverTyp < 0) {
      fehler = COVER_TYP;
      return false;
    }
    // An unreadable cover leaves the file without one.
    if (!plat::readRegularFile(coverDatei, plat::kLimitPicture, cover).ok()) cover.clear();
  }

  BoxDateiKopf kopf;
  uint32_t least = 0, most = 0;
  if (app->getVersion(least, most)) {
    kopf.versionHoch = most;
    kopf.versionNieder = least;
  }
  kopf.osPlattform = osPlattform;
  kopf.osMajor = osMajor;
  kopf.osMinor = osMinor;
  kopf.osBuild = osBuild;
  // Date and time come from one reading of the clock, so they cannot fall on different sides of
  // midnight.
  plat::LocalTime t = plat::now();
  char puffer[16];
  // The remainders keep the fields at their fixed width: 7 March 2024 becomes "20240307". Exactly
  // 8 bytes are copied then, without the terminator.
  std::snprintf(puffer, sizeof puffer, "%04d%02d%02d", t.year % 10000, t.month % 100, t.day % 100);
  std::memcpy(kopf.datum, puffer, 8);
  std::snprintf(puffer, sizeof puffer, "%02d%02d%02d", t.hour % 100, t.minute % 100,
                t.second % 100);
  std::memcpy(kopf.zeit, puffer, 6);

  std::string body = baueBody(box, privat);
  // A cover that could not be read is passed as type 0, so the type never announces a picture that
  // is not there.
  std::string datei =
      baueBoxDatei(kopf, cover.empty() ? 0 : coverTyp, cover, body, packeCover, packeBody);
  // Through a temporary file: a failed write leaves no half file behind.
  if (!plat::replaceFile(pfad, datei)) {
    fehler = SCHREIBFEHLER;
    return false;
  }
  return true;
}

std::string BoxExport::baueBody(BoxElement* box, uint8_t privat) {
  CApplikation* app = dieApp();
  BoxDateiKoerper k;
  // The loaded extras stay with the box, so a further export of the same box finds them in place.
  if (!box->pExtras) box->pExtras = app->getBoxExtrasListe(box->id);
  // Nothing else in this method would fill pDvds, so keep this call ahead of the loop over the
  // DVDs.
  int dvds = datenbank.getDvdAnzahl(box);
  schreibeLog(LOG_IMP_EXP, "IMP_EXP_BOX");
  k.zahl(IMP_EXP_BOX, static_cast<uint32_t>(dvds));
  k.text(IMP_EXP_BOX_TITEL, box->cpText, 64);
  k.text(IMP_EXP_BOX_EAN, box->cpEAN, 16);
  // The temporary behind c_str() lives until the end of this full statement, so the pointer stays
  // valid inside name().
  std::string verp = name(FILTER_VERPACKUNG, box->Verpackungs_Id,
                          datenbank.getVerpackungName(box->Verpackungs_Id).c_str());
  if (!verp.empty()) k.text(IMP_EXP_BOX_VERP, verp, 128);
  for (ObjektElement* e = erstes(box->pExtras); e; e = e->pNext)
    if (e->pObjekt1)
      k.text(IMP_EXP_BOX_EXTRAS, name(FILTER_EXTRA, e->pObjekt1->id, e->pObjekt1->cpText), 128);
  if (privat) schreibeTags(k, IMP_EXP_BOX_TAGS, ART_BOX, box->id);
  // Nesting is expressed by order alone: a DVD's films follow it directly, before the next DVD.
  // The import attaches film tokens to the DVD read last.
  for (DvdElement* d = erstes(box->pDvds); d; d = d->pNext) schreibeDvd(k, d, privat);
  k.marker(IMP_EXP_ENDE_TOKEN);
  return k.bytes();
}

void BoxExport::schreibeDvd(BoxDateiKoerper& k, DvdElement* dvd, uint8_t privat) {
  CApplikation* app = dieApp();
  int filme = datenbank.getFilmAnzahl(dvd);
  if (!dvd->pExtras) dvd->pExtras = app->getObjektListe(dvd->id, I_EXTRA);
  // Has to precede the DVD's other tokens, because the import drops DVD fields that arrive before
  // a DVD token.
  k.zahl(IMP_EXP_DVD, static_cast<uint32_t>(filme));
  k.text(IMP_EXP_DVD_TITEL, dvd->cpText, 64);
  k.zahl(IMP_EXP_DVD_RC, dvd->RC);
  k.zahl(IMP_EXP_DVD_OPT, dvd->Opt);
  k.zahl(IMP_EXP_DVD_SN, dvd->SN);
  k.zahl(IMP_EXP_DVD_LOW, dvd->BytesLow);
  k.zahl(IMP_EXP_DVD_HIGH, dvd->BytesHigh);
  k.zahl(IMP_EXP_DVD_JAHR, dvd->Jahr);
  k.text(IMP_EXP_DVD_FORMAT,
         name(FILTER_FORMAT, dvd->Formate_Id, datenbank.getFormatName(dvd->Formate_Id).c_str()),
         128);
  for (ObjektElement* e = erstes(dvd->pExtras); e; e = e->pNext)
    if (e->pObjekt1)
      k.text(IMP_EXP_DVD_EXTRAS, name(FILTER_EXTRA, e->pObjekt1->id, e->pObjekt1->cpText), 128);
  if (privat) schreibeTags(k, IMP_EXP_DVD_TAGS, ART_DVD, dvd->id);
  for (FilmElement* f = erstes(dvd->pFilme); f; f = f->pNext) schreibeFilm(k, f, privat);
}

// Names are written first as lists, and relations follow as pairs of positions in those lists.
// Lists already on the film are borrowed, others are fetched and freed here.
void BoxExport::schreibeFilm(BoxDateiKoerper& k, FilmElement* film, uint8_t privat) {
  CApplikation* app = dieApp();
  k.marker(IMP_EXP_FILM);
  k.text(IMP_EXP_FILM_TITEL, film->cpTitel, 64);
  // Kind 2 is the original title, of which the first is written; kind 3, below, covers the
  // alternative titles, which are written one by one.
  TitelElement* orig = datenbank.getFilmTitel(film->id, 2);
  TitelElement* erster = erstes(orig);
  if (erster && erster->cpTitel[0]) k.text(IMP_EXP_FILM_ORIG_TITEL, erster->cpTitel, 64);
  FreeTitelListe(orig);
  TitelElement* alt = datenbank.getFilmTitel(film->id, 3);
  for (TitelElement* t = erstes(alt); t; t = t->pNext)
    if (t->cpTitel[0]) k.text(IMP_EXP_FILM_ALTERNATIV_TITEL, t->cpTitel, 64);
  FreeTitelListe(alt);
  k.zahl(IMP_EXP_FILM_FSK, film->FSK);
  k.zahl(IMP_EXP_FILM_JAHR, film->Jahr);
  k.zahl(IMP_EXP_FILM_LEN, film->Laenge);

  // Sub-lists fetched only for the export are freed again.
  struct Liste {
    ObjektElement* geladen;
    int typ;
    int filterTyp;
    uint8_t code;
  };
  // A null first field means that the list is not loaded yet. Subtitles share the language filter
  // because their names are languages too.
  Liste einfach[] = {{film->pBildformate, I_BILDFORMAT, FILTER_BILDFORMAT, IMP_EXP_FILM_BILDFORMAT},
                     {film->pGenre, I_GENRE, FILTER_GENRE, IMP_EXP_FILM_GENRE},
                     {film->pUntertitel, I_UNTERTITEL, FILTER_SPRACHE, IMP_EXP_FILM_UNTERTITEL}};
  for (Liste& l : einfach) {
    ObjektElement* liste = l.geladen ? l.geladen : app->getObjektListe(film->id, l.typ);
    for (ObjektElement* e = erstes(liste); e; e = e->pNext)
      if (e->pObjekt1) k.text(l.code, name(l.filterTyp, e->pObjekt1->id, e->pObjekt1->cpText), 128);
    if (!l.geladen) FreeObjektListe(liste);
  }

  // Languages and audio formats as numbered lists, each object once, by
  // first appearance; then one pair per language entry.
  ObjektElement* sprachen =
      film->pSprachen ? film->pSprachen : app->getObjektListe(film->id, I_SPRACHE);
  std::vector<const Datensatz1*> spracheListe, tonListe;
  std::vector<std::pair<int32_t, int32_t>> paare;
  // Gives an object's position counted from 1 and appends it when its id is new: ids 7, 9, 7 yield
  // 1, 2, 1. A missing object or an id of 0 or less yields 0.
  auto nummer = [](std::vector<const Datensatz1*>& liste, const Datensatz1* o) -> int32_t {
    if (!o || o->id <= 0) return 0;
    for (size_t i = 0; i < liste.size(); ++i)
      if (liste[i]->id == o->id) return static_cast<int32_t>(i + 1);
    liste.push_back(o);
    return static_cast<int32_t>(liste.size());
  };
  // Entries (7,3), (9,3), (7,4) give languages 7, 9, audio formats 3, 4 and the pairs (1,1),
  // (2,1), (1,2). A missing audio format leaves 0 in its pair.
  for (ObjektElement* e = erstes(sprachen); e; e = e->pNext) {
    if (!e->pObjekt1) continue;
    int32_t s = nummer(spracheListe, e->pObjekt1);
    int32_t t = nummer(tonListe, e->pObjekt2);
    if (s > 0) paare.emplace_back(s, t);
  }
  for (const Datensatz1* o : spracheListe)
    k.text(IMP_EXP_FILM_SPRACHE, name(FILTER_SPRACHE, o->id, o->cpText), 128);
  for (const Datensatz1* o : tonListe)
    k.text(IMP_EXP_FILM_TONFORMAT, name(FILTER_TONFORMAT, o->id, o->cpText), 128);
  for (auto& p : paare) k.paar(IMP_EXP_FILM_SPRACHEN_TONFORMAT, p.first, p.second);
  // Freed only here, since both vectors hold pointers to objects reached through this list.
  if (!film->pSprachen) FreeObjektListe(sprachen);

  // Functions by position; persons by first appearance; one pair per
  // person entry; aliases by the entry's position.
  FktElement* fkt = film->pFunktionen;
  // Ownership is noted before fkt is replaced by a fetched list; it decides about the freeing
  // further down.
  bool fktGeladen = fkt != nullptr;
  if (!fkt) fkt = CApplikation::sortFktListe(datenbank.getFktListe(film->id));
  std::vector<const FktElement*> fktListe;
  for (FktElement* f = erstes(fkt); f; f = f->pNext) {
    bool da = false;
    for (const FktElement* g : fktListe) da = da || g->lFunktion == f->lFunktion;
    if (!da) fktListe.push_back(f);
  }
  for (const FktElement* f : fktListe) {
    std::string fname;
    if (!datenbank.getFunktionName(f->lFunktion, fname)) fname = f->cpText;
    k.text(IMP_EXP_FILM_FUNKTION, name(FILTER_FUNKTION, f->lFunktion, fname.c_str()), 128);
  }
  PersonenElement* personen =
      film->pPersonen ? film->pPersonen : datenbank.getPersonenListe(film->id);
  std::vector<const Datensatz8*> personListe;
  for (PersonenElement* p = erstes(personen); p; p = p->pNext) {
    if (!p->pPerson) continue;
    bool da = false;
    for (const Datensatz8* q : personListe) da = da || q->id == p->pPerson->id;
    if (!da) personListe.push_back(p->pPerson);
  }
  for (const Datensatz8* p : personListe) k.person(p->cpName, p->cpVorname, p->Instanz);
  for (PersonenElement* p = erstes(personen); p; p = p->pNext) {
    if (!p->pPerson) continue;
    // Each person here was put into personListe above, so pn gets a number from 1 up. A function
    // absent from fktListe leaves -1.
    int32_t pn = 0, fn = -1;
    for (size_t i = 0; i < personListe.size(); ++i)
      if (personListe[i]->id == p->pPerson->id) pn = static_cast<int32_t>(i + 1);
    for (size_t i = 0; i < fktListe.size(); ++i)
      if (fktListe[i]->lFunktion == p->lFunktion) fn = static_cast<int32_t>(i + 1);
    k.paar(IMP_EXP_FILM_PERSON_FUNKTION, pn, fn);
  }
  // Counts the same entries as the pair loop, so number n means the n-th pair. If the second entry
  // has no person, the third one gets number 2.
  int32_t eintrag = 0;
  for (PersonenElement* p = erstes(personen); p; p = p->pNext) {
    if (!p->pPerson) continue;
    ++eintrag;
    for (ListenElement* a = p->pAlias; a; a = a->pNext)
      if (a->pObjekt) k.alias(eintrag, static_cast<Datensatz1*>(a->pObjekt)->cpText);
  }
  if (!film->pPersonen) FreePersonenListe(personen);
  if (!fktGeladen) FreeFktListe(fkt);

  std::string inhalt = app->getInhalt(film->id);
  if (!inhalt.empty()) k.text(IMP_EXP_FILM_INHALT, inhalt, 0xFFFF);
  // Comments and tags leave the database only in a private export; the summary above is written in
  // either case.
  if (privat) {
    std::string kommentar = app->getKommentar(film->id);
    if (!kommentar.empty()) k.text(IMP_EXP_FILM_KOMMENTAR, kommentar, 0xFFFF);
    schreibeTags(k, IMP_EXP_FILM_TAGS, ART_FILM, film->id);
  }
}

bool BoxExport::GlobalerBoxExport(BoxExportDaten& d,
                                  const std::function<void(const std::string&)>& statusText) {
  BoxElement* box = erstes(d.pBoxen);
  if (!box) return false;
  bool geschrieben = false;
  // The file name is derived from the EAN, so without one no export is tried and the box goes
  // straight to the skipped list.
  if (box->cpEAN[0]) {
    if (statusText) {
      std::string titel = kurzTitel(box->cpText);
      statusText(formatiere(
          "Exportiere Box %d von %d\r\n%s.box\r\n{%s}\r\nNicht exportierte Boxen: %d",
          d.lExportiert + 1, d.lSchritte, box->cpEAN, titel.c_str(), d.lNichtExportiert));
    }
    geschrieben = exportBox(box, d.ordner, d.privat, nullptr);
    if (geschrieben) d.lExportiert++;
  }
  // Boxes without EAN and boxes that could not be written are listed.
  if (!geschrieben) {
    d.lNichtExportiert++;
    datenbank.addTextElement(box->id, box->cpText, &d.pUebersprungen);
  }
  // The box is cut out before it is freed: its null pNext keeps FreeBoxListe from taking the rest
  // along, and the new head's null pPrev stops erstes at that head.
  d.pBoxen = box->pNext;
  if (d.pBoxen) d.pBoxen->pPrev = nullptr;
  box->pNext = nullptr;
  FreeBoxListe(box);
  schreibeLog(LOG_SPEICHER, "[delete] pBox = [%s] {GlobalerBoxExport}", zeigerText(box).c_str());
  return d.pBoxen != nullptr;
}
