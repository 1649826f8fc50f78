// Text conversions, text and colour lists, packing, Base64 and time texts.
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "platform/Charset.h"
#include "platform/Clock.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace {
// Goes by fixed byte values instead of the locale: the space and 9 to 13 (tab to carriage return)
// count as blank, a no-break space 0xA0 does not.
bool istLeer(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || (u >= '\t' && u <= '\r');
}

// The copy comes from malloc, so it must be released with std::free, not delete. Null when memory
// runs out.
char* kopie(const std::string& text) {
  char* p = static_cast<char*>(std::malloc(text.size() + 1));
  if (p) std::memcpy(p, text.c_str(), text.size() + 1);
  return p;
}

// Lowest byte first whatever the machine's byte order: 0x01020304 is stored as 04 03 02 01.
// leseLe32 is the inverse.
void schreibeLe32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

// Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
uint32_t leseLe32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The C library's integer conversion, without its overflow.
int32_t zahlAus(const char* text) {
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  // Where long has 64 bits, strtol can return values beyond int32_t, and these two tests clamp
  // them. Where it has 32 bits, strtol has already stopped at the same limits. Text without digits
  // gives 0.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}
}  // namespace

// --- text conversions ------------------------------------------------------------

void CApplikation::maskiereUnd(std::string& text) { text = ersetze(text, "&", "&&"); }

// The dot is replaced too, so "a.b" becomes "a_b": an extension has to be added after this call.
// strchr also finds the terminating zero of its list, hence the extra test that leaves a zero
// character alone.
void CApplikation::bereinigeDateiname(std::string& text) {
  for (char& c : text)
    if (std::strchr("\\/:*?.,'\"<>|", c) && c != 0) c = '_';
}

// Works on single Windows-1252 bytes, not on UTF-8. A capital umlaut gives a capital and a small
// letter, so 0xC4 becomes "Ae" even within a word in capitals.
std::string CApplikation::ersetzeUmlaute(const std::string& text) {
  std::string neu;
  neu.reserve(text.size() + 8);
  for (char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0xC4: neu += "Ae"; break;
      case 0xD6: neu += "Oe"; break;
      case 0xDC: neu += "Ue"; break;
      case 0xDF: neu += "ss"; break;
      case 0xE4: neu += "ae"; break;
      case 0xF6: neu += "oe"; break;
      case 0xFC: neu += "ue"; break;
      default: neu += c; break;
    }
  }
  return neu;
}

void CApplikation::trimme(std::string& text) {
  size_t a = 0;
  while (a < text.size() && istLeer(text[a])) ++a;
  // The end stops at a, so a text of blanks only, say three, leaves a = e = 3 and an empty result.
  size_t e = text.size();
  while (e > a && istLeer(text[e - 1])) --e;
  text = text.substr(a, e - a);
}

std::string CApplikation::ersetze(const std::string& text, const std::string& suche,
                                  const std::string& ersatz) {
  // An empty search text would be found at pos again and again without pos moving on, and the loop
  // would not end.
  if (suche.empty()) return text;
  std::string neu;
  size_t pos = 0;
  for (size_t f = text.find(suche); f != std::string::npos; f = text.find(suche, pos)) {
    neu.append(text, pos, f - pos);
    neu += ersatz;
    // The search goes on behind the match in the source text, and the replacement is not searched
    // again. That is why maskiereUnd can turn "&" into "&&" without running on.
    pos = f + suche.size();
  }
  neu.append(text, pos, std::string::npos);
  return neu;
}

// The separator appears only when both parts are present: modus 1 gives "name, vorname", any other
// value "vorname name". With one part empty the other stands alone; with both empty the result is
// empty.
std::string CApplikation::formatiereName(const std::string& vorname, const std::string& name,
                                         int modus) {
  if (!vorname.empty() && !name.empty())
    return modus == 1 ? name + ", " + vorname : vorname + " " + name;
  return vorname.empty() ? name : vorname;
}

void CApplikation::getObjektTypName(int typ, std::string& text) {
  switch (typ) {
    case 2: text = "Verpackungsarten"; break;
    case 4: text = "Extras"; break;
    case 5: text = "Formate"; break;
    case 7: text = "Genre"; break;
    case 8: text = "Bildformate"; break;
    case 9: text = "Sprachen"; break;
    case 10: text = "Tonformate"; break;
    case 11: text = "Untertitel"; break;
    case 12: text = "Personen"; break;
    case 17: text = "Funktion"; break;
    case 18: text = "Alias"; break;
    default: text = "???"; break;
  }
}

// --- list of texts ----------------------------------------------------------------

StringListe* CApplikation::newStringListe() {
  // The zeroed record is a valid empty list: addSpalte hands the null texte to realloc, which then
  // allocates afresh. The list is released with freeStringListe.
  auto* liste = static_cast<StringListe*>(std::calloc(1, sizeof(StringListe)));
  return liste;
}

// Drops empty texts, whereas addSpalte keeps them. Use addSpalte where an entry's position
// matters, or later entries move up.
void CApplikation::addString(StringListe* liste, const std::string& text) {
  if (text.empty()) return;
  addSpalte(liste, text);
}

void CApplikation::addSpalte(StringListe* liste, const std::string& text) {
  if (!liste) return;
  char* neu = kopie(text);
  if (!neu) return;
  // The result goes into a separate pointer because a failed realloc leaves the old array
  // allocated. The list then stays as it was, and only the new copy is released.
  auto** feld = static_cast<char**>(
      std::realloc(liste->texte, sizeof(char*) * (static_cast<size_t>(liste->anzahl) + 1)));
  if (!feld) {
    std::free(neu);
    return;
  }
  liste->texte = feld;
  liste->texte[liste->anzahl++] = neu;
}

// A bad index, a null list and a null entry all give an empty text, so the caller cannot tell them
// from an entry that is empty.
std::string CApplikation::getString(const StringListe* liste, int index) {
  if (!liste || index < 0 || index >= liste->anzahl || !liste->texte[index]) return {};
  return liste->texte[index];
}

void CApplikation::setString(StringListe* liste, int index, const std::string& text) {
  if (!liste || index < 0 || index >= liste->anzahl) return;
  std::free(liste->texte[index]);
  // When memory runs out the entry becomes null; getString reads that as empty and free accepts
  // it.
  liste->texte[index] = kopie(text);
}

void CApplikation::freeStringListe(StringListe** liste) {
  if (!liste || !*liste) return;
  // The entries go before the array that holds their addresses, and the array before the record.
  // The caller's pointer ends up null, so a second call does nothing.
  for (int32_t i = 0; i < (*liste)->anzahl; ++i) std::free((*liste)->texte[i]);
  std::free((*liste)->texte);
  std::free(*liste);
  *liste = nullptr;
}

// --- colour list ---------------------------------------------------------------------

FarbElement* CApplikation::leseFarbliste(const std::string& pfad) {
  std::string bytes;
  // a list file: a regular file within the limit of its kind
  if (!plat::readRegularFile(pfad, plat::kLimitList, bytes).ok()) return nullptr;
  const std::string text = plat::fromCrLf(bytes);
  FarbElement* erstes = nullptr;
  // Points to the link the next element goes into, first the head and later the last pNext.
  // Elements are thus appended in file order with no special case for the first.
  FarbElement** ende = &erstes;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    // The line with its line feed, as the reader has always seen it.
    std::string zeile =
        text.substr(start, lf == std::string::npos ? std::string::npos : lf + 1 - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    if (zeile.empty() || zeile[0] == '\n' || zeile[0] == '#') continue;
    size_t inhalt = zeile.back() == '\n' ? zeile.size() - 1 : zeile.size();
    // Six characters of the code before the line feed.
    if (inhalt < 6) continue;
    auto* e = new FarbElement();
    std::memcpy(e->farbe, zeile.data(), 6);
    e->anzahl = 1;
    // Six characters and the line feed make 7, so only a longer line can carry a count.
    // "FF8000\t3\n" has 9 characters, its tab is at 6, and anzahl becomes 3. Without a tab it
    // stays 1.
    if (zeile.size() > 7) {
      size_t tab = zeile.find('\t', 6);
      if (tab != std::string::npos) e->anzahl = zahlAus(zeile.c_str() + tab + 1);
    }
    *ende = e;
    ende = &e->pNext;
  }
  return erstes;
}

void CApplikation::freeFarbliste(FarbElement** liste) {
  if (!liste) return;
  while (*liste) {
    // The link must be read before delete releases the element that holds it. At the end the
    // caller's head is null.
    FarbElement* naechstes = (*liste)->pNext;
    delete *liste;
    *liste = naechstes;
  }
}

// --- packing ---------------------------------------------------------------------------

bool CApplikation::packe(const void* daten, uint32_t laenge, unsigned char*& block,
                         uint32_t& blockLaenge) {
  // The block is the unpacked length in four bytes, lowest first, followed by the zlib stream. On
  // failure the caller sees null and 0; on success it owns the block and releases it with
  // std::free.
  block = nullptr;
  blockLaenge = 0;
  if (!daten && laenge > 0) return false;
  uLong raum = compressBound(laenge);
  // Keeps the stream plus its four-byte head within the 32-bit blockLaenge.
  if (raum > UINT32_MAX - 4) return false;
  auto* neu = static_cast<unsigned char*>(std::calloc(raum + 4, 1));
  if (!neu) return false;
  uLongf gepackt = raum;
  static const unsigned char leer = 0;
  // Empty input may come with a null pointer, so zlib gets the address of a real byte and still
  // writes a complete stream for length 0.
  const Bytef* quelle = laenge ? static_cast<const Bytef*>(daten) : &leer;
  if (compress(neu + 4, &gepackt, quelle, laenge) != Z_OK) {
    std::free(neu);
    return false;
  }
  schreibeLe32(neu, laenge);
  block = neu;
  // The length actually used, not the larger worst-case size that was allocated.
  blockLaenge = static_cast<uint32_t>(gepackt + 4);
  return true;
}

bool CApplikation::entpacke(const void* block, uint32_t laenge, unsigned char*& daten,
                            uint32_t& datenLaenge) {
  daten = nullptr;
  datenLaenge = 0;
  // The block comes from files, drops and downloads: trust nothing in it.
  if (!block || laenge < 4) return false;
  const auto* b = static_cast<const unsigned char*>(block);
  // Only a claim by the block, so it is bounded before it sets the size of the allocation. A block
  // of 14 bytes has a stream of 10 and may claim at most 10 * 1032 + 1024 = 11344 bytes.
  uint32_t soll = leseLe32(b);
  // Held in 64 bits so that the multiplication by 1032 cannot wrap.
  uint64_t strom = laenge - 4;
  // zlib's deflate never shrinks data by more than about 1:1032.
  if (soll > ENTPACKT_MAX || soll > strom * 1032 + 1024) return false;
  // calloc(0) may return null, which would look like a lack of memory; one byte gives empty data a
  // real address.
  auto* neu = static_cast<unsigned char*>(std::calloc(soll ? soll : 1, 1));
  if (!neu) return false;
  uLongf erzeugt = soll;
  // erzeugt goes in as the room available and comes out as the bytes written. A stream that yields
  // more than soll fails here.
  if (uncompress(neu, &erzeugt, b + 4, static_cast<uLong>(strom)) != Z_OK) {
    std::free(neu);
    return false;
  }
  daten = neu;
  datenLaenge = static_cast<uint32_t>(erzeugt);
  return true;
}

// --- Base64 ------------------------------------------------------------------------------

void CApplikation::base64Gruppe(const unsigned char* ein, char* aus, int anzahl) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  unsigned char b0 = ein[0];
  unsigned char b1 = anzahl > 1 ? ein[1] : 0;
  unsigned char b2 = anzahl > 2 ? ein[2] : 0;
  // Three bytes are cut into four groups of six bits, missing bytes counting as 0. "Man" (4D 61
  // 6E) gives 19, 22, 5, 46, so "TWFu"; "M" alone gives "TQ==".
  aus[0] = alphabet[b0 >> 2];
  aus[1] = alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
  aus[2] = anzahl > 1 ? alphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=';
  aus[3] = anzahl > 2 ? alphabet[b2 & 0x3F] : '=';
}

std::string CApplikation::base64Datei(FILE* datei) {
  std::string text;
  if (!datei) return text;
  for (;;) {
    unsigned char gruppe[3] = {};
    int n = 0;
    int c;
    while (n < 3 && (c = std::fgetc(datei)) != EOF) gruppe[n++] = static_cast<unsigned char>(c);
    if (n == 0) break;
    char aus[4];
    base64Gruppe(gruppe, aus, n);
    text.append(aus, 4);
    // A short group means the end of the file or a read error. It was padded with "=", so nothing
    // may follow it.
    if (n < 3) break;
  }
  return text;
}

bool CApplikation::base64Datei(FILE* datei, char* puffer, size_t kapazitaet) {
  if (!puffer || kapazitaet == 0) return false;
  std::string text = base64Datei(datei);
  // The terminating zero needs room too: four characters need a capacity of 5. When it does not
  // fit, the buffer holds an empty text, not a cut one.
  if (text.size() + 1 > kapazitaet) {
    puffer[0] = 0;
    return false;
  }
  std::memcpy(puffer, text.c_str(), text.size() + 1);
  return true;
}

// --- time -----------------------------------------------------------------------------------

uint32_t CApplikation::stoppuhr(bool neuStarten) {
  uint32_t jetzt = plat::ticks();
  if (neuStarten) {
    stoppuhrStart = jetzt;
    return jetzt;
  }
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32. A restart returns the tick count itself, not a span.
  return jetzt - stoppuhrStart;
}

std::string CApplikation::msZuZeit(uint32_t ms) {
  // Hours, minutes and seconds with the rest cut off: 3725000 ms gives "01.02.05". Hours are not
  // reduced to days and may take more than two digits.
  return formatiere("%02u.%02u.%02u", ms / 3600000u, (ms / 60000u) % 60u, (ms / 1000u) % 60u);
}

// --- the order of titles ---------------------------------------------------------

unsigned char klein1252(unsigned char c) { return plat::foldCase(c); }

namespace {

// Has to list the same bytes as ersetzeUmlaute; one missing here would leave its title unexpanded
// in the comparison.
bool hatUmlaut(std::string_view s) {
  for (char c : s) {
    switch (static_cast<unsigned char>(c)) {
      case 0xE4:
      case 0xF6:
      case 0xFC:
      case 0xC4:
      case 0xD6:
      case 0xDC:
      case 0xDF: return true;
      default: break;
    }
  }
  return false;
}

}  // namespace

int vergleicheTitel(std::string_view a, std::string_view b) {
  // Copies only for titles whose umlauts are expanded.
  std::string ea, eb;
  // The string is assigned first and the view then points into it, so ea and eb must live as long
  // as the loop below. "Ärger" is compared as "Aerger" and comes before "Affe".
  if (hatUmlaut(a)) a = ea = CApplikation::ersetzeUmlaute(std::string(a));
  if (hatUmlaut(b)) b = eb = CApplikation::ersetzeUmlaute(std::string(b));
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int x = klein1252(static_cast<unsigned char>(a[i]));
    int y = klein1252(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  // One title is the beginning of the other, and the shorter comes first. 0 also results for
  // titles that differ only in case or in the spelling of an umlaut.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}
