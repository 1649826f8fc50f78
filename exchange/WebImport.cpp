/*
 * Finds box files on a set of web pages and downloads the ones chosen. sucheImport fetches
 * links.ini for the list of pages, then each page's ImpDB.zor, which ladeImpDb unpacks and parses
 * into a linked list. Matching entries are copied into a hit list of their own, the interface
 * object lets the user choose, and the chosen files land in the reste_ folder with their paths in
 * dateien. The index files have fixed names there and are deleted after use. The result is the
 * number of hits or a negative code that webImportErgebnisText puts into words.
 */
#include "exchange/WebImport.h"

#include <cstdlib>
#include <cstring>

#include "platform/Charset.h"
#include "app/CApplikation.h"
#include "app/Log.h"
#include "exchange/FeldLeser.h"
#include "exchange/BoxDatei.h"
#include "exchange/HttpDownload.h"
#include "exchange/ZorContainer.h"
#include "platform/RegularFile.h"
#include "platform/Paths.h"

namespace {

// Allocates with malloc, so the copy must be released with free. An empty text becomes null, which
// makes an empty field and a missing one look alike to the callers.
char* kopie(const std::string& s) {
  if (s.empty()) return nullptr;
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

std::string klein(const std::string& s) { return plat::foldCase(s); }

bool gleichOhneGross(const char* a, const char* b) { return plat::equalNoCase(a, b); }

// The plain file name of an EAN from a database: folders and drives dropped,
// and nothing that names a folder or leaves it.
std::string boxDateiName(const char* ean) {
  std::string n = ean ? ean : "";
  size_t p = n.find_last_of("/\\:");
  if (p != std::string::npos) n.erase(0, p + 1);
  CApplikation::bereinigeDateiname(n);
  // Tested after the cleaning, because the cleaned name is the one used. "x/123" has become "123"
  // by now and gives "123.box".
  if (n.empty() || n == "." || n == ".." || n[0] == '.') return {};
  return plat::pathFromText(n + ".box");
}

}  // namespace

SeitenEintrag parseLinksZeile(const std::string& zeile) {
  SeitenEintrag s;
  size_t pos = 0;
  s.lNummer = getNextInt(zeile, pos, ';');
  // The unmoved pos tells a field that could not be read from a genuine -1. The entry then keeps
  // an empty basis, and sucheImport passes over it.
  if (s.lNummer == -1 && pos == 0) return s;
  getNextString(zeile, pos, ';', s.basis);
  return s;
}

// pos runs through all the calls, so the fields must be read in file order: EAN, three numbers,
// title. The caller owns the entry and frees it with freeImpDbListe.
ImpDbEintrag* parseImpDbZeile(const std::string& zeile) {
  auto* e = new ImpDbEintrag();
  size_t pos = 0;
  std::string t;
  if (getNextString(zeile, pos, ';', t)) e->cpEAN = kopie(t);
  // a number without its ';' stays 0 here
  int32_t* zahlen[] = {&e->lSerienNr, &e->lLow, &e->lHigh};
  for (int32_t* z : zahlen) {
    size_t vorher = pos;
    int32_t v = getNextInt(zeile, pos, ';');
    if (pos != vorher) *z = v;
  }
  if (getNextString(zeile, pos, ';', t)) {
    // the quotation marks around the title
    // (a title of fewer than two characters has nothing between them)
    t = t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string();
    // "Heat" with its quotation marks has 6 characters, of which the middle 4 remain. A bare pair
    // of marks leaves nothing, and cpTitel becomes null.
    e->cpTitel = kopie(t);
  }
  return e;
}

std::vector<SeitenEintrag> parseLinks(const std::string& bytes) {
  std::vector<SeitenEintrag> seiten;
  // Lines that do not parse stay in the vector as invalid entries, which sucheImport answers with
  // -3.
  for (const std::string& z : leseZeilen1024(bytes))
    if (z.empty() || z[0] != '#') seiten.push_back(parseLinksZeile(z));
  return seiten;
}

ImpDbEintrag* parseImpDb(const std::string& bytes) {
  ImpDbEintrag* kopf = nullptr;
  // Points at the link to fill next, so entries are appended in file order without walking the
  // list.
  ImpDbEintrag** ende = &kopf;
  for (const std::string& z : leseZeilen1024(bytes)) {
    if (!z.empty() && z[0] == '#') continue;
    *ende = parseImpDbZeile(z);
    ende = &(*ende)->pNext;
  }
  return kopf;
}

// The texts come from malloc and the entries from new, hence the two ways of release. A null list
// is fine.
void freeImpDbListe(ImpDbEintrag* liste) {
  while (liste) {
    ImpDbEintrag* n = liste->pNext;
    std::free(liste->cpEAN);
    std::free(liste->cpTitel);
    delete liste;
    liste = n;
  }
}

ImpDbEintrag* kopiereImpDbEintrag(const ImpDbEintrag& e) {
  // This copies the pointers too; both texts must then be duplicated, or the original and the copy
  // would free the same memory. The link is cut because the original's successors stay in their
  // own list.
  auto* k = new ImpDbEintrag(e);
  k->cpEAN = e.cpEAN ? kopie(e.cpEAN) : nullptr;
  k->cpTitel = e.cpTitel ? kopie(e.cpTitel) : nullptr;
  k->pNext = nullptr;
  return k;
}

// Meant for results of 0 or below; a positive number of hits would get the text for an unknown
// error.
std::string webImportErgebnisText(int code) {
  switch (code) {
    case 0: return "Es konnte kein passender Import gefunden werden.";
    case -1: return formatiere("<%s> <%s>", "Import-URL", "Fehlerhafter Link");
    case -2: return formatiere("<%s> <%s> <%s>", "Import-URL", "Delegation", "Lesefehler");
    case -3: return formatiere("<%s> <%s> <%s>", "Import-URL", "Delegation", "Fehlerhafter Link");
    case -4: return formatiere("<%s> <%s>", "Import-DB", "Lesefehler");
    case -5: return formatiere("<%s> <%s>", "Import-Datei", "Lesefehler");
    default: return "Es ist ein unbekannter Fehler aufgetreten.";
  }
}

// Frees the old list first, so *liste must be null or a valid list. The result speaks of the
// unpacking alone: an index that cannot be read gives true and an empty list.
bool WebImportSuche::ladeImpDb(ImpDbEintrag** liste, const std::string& container) {
  freeImpDbListe(*liste);
  *liste = nullptr;
  std::string ini = reste_ + "ImpDB.ini";
  plat::deleteFile(ini);
  bool ok = ZorDateiEntpacken(container, ini);
  std::string bytes;
  if (ok && plat::readRegularFile(ini, plat::kLimitIndex, bytes).ok()) *liste = parseImpDb(bytes);
  plat::deleteFile(ini);
  return ok;
}

int WebImportSuche::sucheImport(const WebImportKriterien& k, const std::string& startUrl,
                                std::vector<std::string>& dateien) {
  int ergebnis = 0, anzahl = 0;
  HttpSitzung sitzung;
  sitzung.basis.wait = ui_.warten();
  sitzung.basis.finished = ui_.fertig();
  sitzung.meldeFehler = [this](const std::string& t) { ui_.downloadFehler(t); };
  std::string fehler;

  std::string links = reste_ + "links.ini";
  if (!HttpDownload(&sitzung, startUrl + "links.ini", links, fehler, plat::kLimitList)) {
    plat::deleteFile(links);
    return -1;
  }
  std::string bytes;
  bool gelesen = plat::readRegularFile(links, plat::kLimitList, bytes).ok();
  plat::deleteFile(links);
  if (!gelesen) return -2;
  std::vector<SeitenEintrag> seiten = parseLinks(bytes);

  ImpDbEintrag* treffer = nullptr;
  ImpDbEintrag** trefferEnde = &treffer;
  bool stopp = false;
  // Disc numbers take precedence over the EAN, and the EAN over the title. One number other than 0
  // selects the disc search, and then all three must match.
  bool scheibe = k.lSerienNr || k.lLow || k.lHigh;
  // Without the exact option "Heat" becomes "*heat*" and is matched against the lower-cased title;
  // with it, pattern and title keep their case.
  std::string muster = exakt_ ? k.titel : "*" + klein(k.titel) + "*";
  for (size_t i = 0; i < seiten.size() && !stopp; ++i) {
    const SeitenEintrag& s = seiten[i];
    if (s.lNummer < 0 || s.basis.empty()) {
      // An error on one page does not end the search. The code is kept, and a later error replaces
      // it.
      ergebnis = -3;
      continue;
    }
    std::string zor = reste_ + "ImpDB.zor";
    if (!HttpDownload(&sitzung, s.basis + "ImpDB.zor", zor, fehler, plat::kLimitIndex)) {
      plat::deleteFile(zor);
      ergebnis = -3;
      continue;
    }
    ImpDbEintrag* db = nullptr;
    if (!ladeImpDb(&db, zor)) {
      ergebnis = -4;
    } else {
      auto neu = [&](const ImpDbEintrag& e) {
        ImpDbEintrag* t = kopiereImpDbEintrag(e);
        // The page's index in seiten gives the base address for the download later, so seiten must
        // not change in between.
        t->lSeite = int32_t(i);
        t->bGewaehlt = false;
        *trefferEnde = t;
        trefferEnde = &t->pNext;
        ++anzahl;
      };
      for (ImpDbEintrag* e = db; e && !stopp; e = e->pNext) {
        // The comparisons, the duplicate check and the file name all need an EAN.
        if (!e->cpEAN) continue;
        if (scheibe) {
          if (uint32_t(e->lSerienNr) == k.lSerienNr && uint32_t(e->lLow) == k.lLow &&
              uint32_t(e->lHigh) == k.lHigh) {
            neu(*e);
            // A disc or EAN hit is taken as unique and ends the search across all pages.
            stopp = true;
          }
        } else if (!k.ean.empty()) {
          if (k.ean == e->cpEAN) {
            neu(*e);
            stopp = true;
          }
        } else if (!k.titel.empty()) {
          std::string titel = e->cpTitel ? e->cpTitel : "";
          if (!ui_.passt(exakt_ ? titel : klein(titel), muster)) continue;
          // An EAN found on several pages is listed once, and the first page wins.
          bool doppelt = false;
          for (ImpDbEintrag* t = treffer; t && !doppelt; t = t->pNext)
            doppelt = gleichOhneGross(t->cpEAN, e->cpEAN);
          if (doppelt) continue;
          // Reached only by a further new match once the list is full; the hits so far are kept.
          if (anzahl >= WEBIMPORT_MAX_TREFFER) {
            stopp = true;
            break;
          }
          neu(*e);
        }
      }
      // The hits are copies, so the page's list can go at once.
      freeImpDbListe(db);
    }
    plat::deleteFile(zor);
    if (!stopp && ui_.sucheAbbrechen()) stopp = true;
  }

  if (anzahl > 0) {
    if (ui_.waehle(treffer, anzahl)) {
      for (ImpDbEintrag* t = treffer; t; t = t->pNext) {
        if (!t->bGewaehlt) continue;
        std::string name = boxDateiName(t->cpEAN);
        const SeitenEintrag& s = seiten[size_t(t->lSeite)];
        std::string pfad = reste_ + name;
        // The address uses the EAN as it stands in the index, the local file the cleaned name. An
        // empty name is tested first, so nothing is fetched for it.
        if (name.empty() || !HttpDownload(&sitzung, s.basis + t->cpEAN + ".box", pfad, fehler,
                                            BOXDATEI_MAX)) {
          // a failed download leaves no partial file behind
          if (!name.empty()) plat::deleteFile(pfad);
          ergebnis = -5;
          continue;
        }
        dateien.push_back(pfad);
      }
    } else {
      // A declined choice empties dateien, yet the number of hits is still returned.
      dateien.clear();
    }
  }
  freeImpDbListe(treffer);
  // An error code outranks the count even when some files arrived, so dateien can hold paths
  // although the result is negative.
  return ergebnis < 0 ? ergebnis : anzahl;
}
