/*
 * Turns a box into one block of bytes and back. For writing, BoxDateiKoerper appends tokens of
 * code, length and value to a string, and baueBoxDatei packs the blocks and puts a header with
 * matching flags and offsets in front. For reading, ladeBytes checks the header, splits off cover
 * and body and unpacks them; readImpExpToken then walks the body with a position the caller keeps,
 * and getBoxDateiInfo uses it for the preview. Both directions ask the same code tables for length
 * and number widths, so a change there alters writer and reader together.
 */
#include "exchange/BoxDatei.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

// Shifting instead of copying memory keeps the layout the same on any host: 1088 (0x440) becomes
// 40 04 00 00.
void le32(std::string& z, uint32_t w) {
  for (int i = 0; i < 4; ++i) z.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}

// Counterpart of le32 for fields of one to four bytes; n = 0 gives 0 and bytes beyond the fourth
// are ignored.
uint32_t liesLe(const unsigned char* p, size_t n) {
  uint32_t w = 0;
  for (size_t i = 0; i < n && i < 4; ++i) w |= static_cast<uint32_t>(p[i]) << (8 * i);
  return w;
}

// Decimal digits of a fixed field; stops at the first other byte.
int32_t ziffern(const char* p, size_t n) {
  int32_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    // The header fields have no terminator, so n alone bounds the read. "2024" gives 2024, "20x4"
    // gives 20, and a field that starts with another byte gives 0.
    if (p[i] < '0' || p[i] > '9') break;
    w = w * 10 + (p[i] - '0');
  }
  return w;
}

// Packs a block; true and the packed form when zlib managed it.
bool packeBlock(const std::string& ein, std::string& aus) {
  unsigned char* block = nullptr;
  uint32_t laenge = 0;
  // The length is handed over as 32 bits, so a larger input is refused before the cast could cut
  // it.
  if (ein.size() > UINT32_MAX ||
      !CApplikation::packe(ein.data(), static_cast<uint32_t>(ein.size()), block, laenge))
    return false;
  // The explicit length keeps zero bytes inside the packed data. The string takes a copy, after
  // which the block is ours to free.
  aus.assign(reinterpret_cast<const char*>(block), laenge);
  std::free(block);
  return true;
}

// Mirror of packeBlock: aus is only assigned on success, so on false it still holds what the
// caller put there.
bool entpackeBlock(const std::string& ein, std::string& aus) {
  unsigned char* daten = nullptr;
  uint32_t laenge = 0;
  if (ein.size() > UINT32_MAX ||
      !CApplikation::entpacke(ein.data(), static_cast<uint32_t>(ein.size()), daten, laenge))
    return false;
  aus.assign(reinterpret_cast<const char*>(daten), laenge);
  std::free(daten);
  return true;
}

}  // namespace

// --- header -------------------------------------------------------------------------------

void BoxDateiKopf::schreibe(std::string& z) const {
  z.append(magic, 8);
  le32(z, versionHoch);
  le32(z, versionNieder);
  le32(z, osPlattform);
  le32(z, osMajor);
  le32(z, osMinor);
  le32(z, osBuild);
  // Bytes 32 to 39 are written as zeros and skipped by lese; they keep the date at offset 40. The
  // single zero after the flags does the same for coverStart at offset 56.
  z.append(8, '\0');
  z.append(datum, 8);
  z.append(zeit, 6);
  z.push_back(static_cast<char>(flags));
  z.push_back('\0');
  le32(z, coverStart);
  le32(z, bodyStart);
}

// Reads at fixed offsets that must match the order of appends in schreibe. It checks nothing: p
// must point to 64 readable bytes, and the caller tests magic and offsets afterwards.
BoxDateiKopf BoxDateiKopf::lese(const unsigned char* p) {
  BoxDateiKopf k;
  std::memcpy(k.magic, p, 8);
  k.versionHoch = liesLe(p + 8, 4);
  k.versionNieder = liesLe(p + 12, 4);
  k.osPlattform = liesLe(p + 16, 4);
  k.osMajor = liesLe(p + 20, 4);
  k.osMinor = liesLe(p + 24, 4);
  k.osBuild = liesLe(p + 28, 4);
  std::memcpy(k.datum, p + 40, 8);
  std::memcpy(k.zeit, p + 48, 6);
  k.flags = p[54];
  k.coverStart = liesLe(p + 56, 4);
  k.bodyStart = liesLe(p + 60, 4);
  return k;
}

bool BoxDateiKopf::magicOk() const { return std::memcmp(magic, "KAVEX4.0", 8) == 0; }

int coverTypVonEndung(const std::string& endung) {
  std::string e = endung;
  // Only one leading dot goes, so ".JPG" gives 1 while "jpeg" gives -1. The lowering below covers
  // ASCII letters only and does not depend on the locale.
  if (!e.empty() && e[0] == '.') e.erase(0, 1);
  for (char& c : e)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (e == "bmp") return 0;
  if (e == "jpg") return 1;
  if (e == "gif") return 2;
  return -1;
}

const char* coverEndung(int typ) {
  switch (typ) {
    case 0: return "bmp";
    case 1: return "jpg";
    case 2: return "gif";
    default: return "";
  }
}

// --- tokens -----------------------------------------------------------------------------

bool istLangerCode(uint8_t code) {
  // Decides between a two-byte and a three-byte token head, in token as well as in
  // readImpExpToken. If the two disagreed on a code, the reader would lose its place for the rest
  // of the body.
  return code == IMP_EXP_BOX_TAGS || code == IMP_EXP_DVD_TAGS || code == IMP_EXP_FILM_INHALT ||
         code == IMP_EXP_FILM_KOMMENTAR || code == IMP_EXP_FILM_TAGS;
}

bool istTextCode(uint8_t code) {
  // The gaps in the ranges are the number codes, such as 0x31 to 0x35 and 0x53 to 0x55, which
  // zahlGroesse covers.
  return (code >= 0x10 && code <= 0x14) || code == 0x30 || code == 0x36 || code == 0x37 ||
         code == 0x39 || (code >= 0x50 && code <= 0x52) || (code >= 0x56 && code <= 0x62);
}

int zahlGroesse(uint8_t code) {
  // The result is also the test for a number: 0 makes the reader leave the text empty, as for
  // IMP_EXP_FILM, which is only a marker.
  switch (code) {
    case IMP_EXP_DVD_RC:
    case IMP_EXP_DVD_OPT:
    case IMP_EXP_FILM_FSK: return 1;
    case IMP_EXP_DVD_JAHR:
    case IMP_EXP_FILM_JAHR:
    case IMP_EXP_FILM_LEN:
    case IMP_EXP_BOX:
    case IMP_EXP_DVD: return 2;
    case IMP_EXP_DVD_SN:
    case IMP_EXP_DVD_LOW:
    case IMP_EXP_DVD_HIGH: return 4;
    default: return 0;
  }
}

const char* tokenName(uint8_t code) {
  switch (code) {
    case IMP_EXP_BOX_TITEL: return "IMP_EXP_BOX_TITEL";
    case IMP_EXP_BOX_EAN: return "IMP_EXP_BOX_EAN";
    case IMP_EXP_BOX_VERP: return "IMP_EXP_BOX_VERP";
    case IMP_EXP_BOX_EXTRAS: return "IMP_EXP_BOX_EXTRAS";
    case IMP_EXP_BOX_TAGS: return "IMP_EXP_BOX_TAGS";
    case IMP_EXP_DVD_TITEL: return "IMP_EXP_DVD_TITEL";
    case IMP_EXP_DVD_RC: return "IMP_EXP_DVD_RC";
    case IMP_EXP_DVD_OPT: return "IMP_EXP_DVD_OPT";
    case IMP_EXP_DVD_SN: return "IMP_EXP_DVD_SN";
    case IMP_EXP_DVD_LOW: return "IMP_EXP_DVD_LOW";
    case IMP_EXP_DVD_HIGH: return "IMP_EXP_DVD_HIGH";
    case IMP_EXP_DVD_FORMAT: return "IMP_EXP_DVD_FORMAT";
    case IMP_EXP_DVD_EXTRAS: return "IMP_EXP_DVD_EXTRAS";
    case IMP_EXP_DVD_JAHR: return "IMP_EXP_DVD_JAHR";
    case IMP_EXP_DVD_TAGS: return "IMP_EXP_DVD_TAGS";
    case IMP_EXP_FILM_TITEL: return "IMP_EXP_FILM_TITEL";
    case IMP_EXP_FILM_ORIG_TITEL: return "IMP_EXP_FILM_ORIG_TITEL";
    case IMP_EXP_FILM_ALTERNATIV_TITEL: return "IMP_EXP_FILM_ALTERNATIV_TITEL";
    case IMP_EXP_FILM_FSK: return "IMP_EXP_FILM_FSK";
    case IMP_EXP_FILM_JAHR: return "IMP_EXP_FILM_JAHR";
    case IMP_EXP_FILM_LEN: return "IMP_EXP_FILM_LEN";
    case IMP_EXP_FILM_BILDFORMAT: return "IMP_EXP_FILM_BILDFORMAT";
    case IMP_EXP_FILM_GENRE: return "IMP_EXP_FILM_GENRE";
    case IMP_EXP_FILM_UNTERTITEL: return "IMP_EXP_FILM_UNTERTITEL";
    case IMP_EXP_FILM_SPRACHE: return "IMP_EXP_FILM_SPRACHE";
    case IMP_EXP_FILM_TONFORMAT: return "IMP_EXP_FILM_TONFORMAT";
    case IMP_EXP_FILM_SPRACHEN_TONFORMAT: return "IMP_EXP_FILM_SPRACHEN_TONFORMAT";
    case IMP_EXP_FILM_FUNKTION: return "IMP_EXP_FILM_FUNKTION";
    case IMP_EXP_FILM_PERSON: return "IMP_EXP_FILM_PERSON";
    case IMP_EXP_FILM_PERSON_FUNKTION: return "IMP_EXP_FILM_PERSON_FUNKTION";
    case IMP_EXP_FILM_PERSON_ALIAS: return "IMP_EXP_FILM_PERSON_ALIAS";
    case IMP_EXP_FILM_INHALT: return "IMP_EXP_FILM_INHALT";
    case IMP_EXP_FILM_KOMMENTAR: return "IMP_EXP_FILM_KOMMENTAR";
    case IMP_EXP_FILM_TAGS: return "IMP_EXP_FILM_TAGS";
    case IMP_EXP_ENDE_TOKEN: return "IMP_EXP_ENDE_TOKEN";
    case IMP_EXP_BOX: return "IMP_EXP_BOX";
    case IMP_EXP_DVD: return "IMP_EXP_DVD";
    case IMP_EXP_FILM: return "IMP_EXP_FILM";
    default: return "?";
  }
}

void BoxDateiKoerper::token(uint8_t code, const char* wert, size_t laenge) {
  size_t max = istLangerCode(code) ? 0xFFFF : 0xFF;
  // Cut before the length is written, so that length and value agree. 300 bytes under
  // IMP_EXP_BOX_TITEL become length 255 and 255 bytes; under IMP_EXP_FILM_INHALT all 300 are kept,
  // with length bytes 2C 01.
  if (laenge > max) laenge = max;
  daten.push_back(static_cast<char>(code));
  daten.push_back(static_cast<char>(laenge & 0xFF));
  if (istLangerCode(code)) daten.push_back(static_cast<char>((laenge >> 8) & 0xFF));
  daten.append(wert, laenge);
}

void BoxDateiKoerper::text(uint8_t code, const char* wert, size_t max) {
  // Null is written as a token of length 0. The field width max applies first, then the limit of
  // the length field in token.
  size_t n = wert ? std::strlen(wert) : 0;
  if (n > max) n = max;
  token(code, wert ? wert : "", n);
}

void BoxDateiKoerper::zahl(uint8_t code, uint32_t wert) {
  char b[4];
  int n = zahlGroesse(code);
  // Only the low bytes that fit the code's width are written: the year 1999 (0x7CF) under
  // IMP_EXP_FILM_JAHR gives 54 02 CF 07. A code without a width gives a token of length 0.
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((wert >> (8 * i)) & 0xFF);
  token(code, b, static_cast<size_t>(n));
}

// The one value byte is the terminator of the empty literal, so IMP_EXP_FILM becomes 85 01 00.
void BoxDateiKoerper::marker(uint8_t code) { token(code, "", 1); }

void BoxDateiKoerper::paar(uint8_t code, int32_t a, int32_t b) {
  char t[32];
  // Two 32-bit numbers with signs take at most 11 characters each, 23 with the separator, so the
  // result fits t and n is the true length.
  int n = std::snprintf(t, sizeof t, "%ld#%ld", static_cast<long>(a), static_cast<long>(b));
  token(code, t, static_cast<size_t>(n));
}

void BoxDateiKoerper::person(const char* name, const char* vorname, uint16_t instanz) {
  char t[160];
  // The precisions bound the text: 64 + 64 for the names, two tabs and up to five digits make 135
  // at most, below the size of t. Raising them needs a larger buffer, since n would otherwise
  // exceed what was written.
  int n = std::snprintf(t, sizeof t, "%.64s\t%.64s\t%d", name, vorname, static_cast<int>(instanz));
  token(IMP_EXP_FILM_PERSON, t, static_cast<size_t>(n));
}

void BoxDateiKoerper::alias(int32_t nummer, const char* name) {
  char t[160];
  // At most 11 + 1 + 128 = 140 characters, so nothing is cut by the buffer.
  int n = std::snprintf(t, sizeof t, "%d\t%.128s", static_cast<int>(nummer), name);
  token(IMP_EXP_FILM_PERSON_ALIAS, t, static_cast<size_t>(n));
}

// --- the whole file ---------------------------------------------------------------------

std::string baueBoxDatei(BoxDateiKopf kopf, int coverTyp, const std::string& cover,
                         const std::string& body, bool packeCover, bool packeBody) {
  // Starts the flags afresh, dropping any the caller's header carried; the packed bits are added
  // only once packing has succeeded. A jpg with both blocks packed ends as 0x01 | 0x40 | 0x80 =
  // 0xC1.
  kopf.flags = static_cast<uint8_t>(coverTyp & BOXDATEI_COVER_TYP);
  std::string coverBlock = cover;
  std::string gepackt;
  if (packeCover && !cover.empty() && packeBlock(cover, gepackt)) {
    coverBlock.swap(gepackt);
    kopf.flags |= BOXDATEI_COVER_GEPACKT;
  }
  std::string bodyBlock = body;
  if (packeBody && packeBlock(body, gepackt)) {
    bodyBlock.swap(gepackt);
    kopf.flags |= BOXDATEI_BODY_GEPACKT;
  }
  kopf.coverStart = 64;
  // Counts the cover as stored, so it can only be set after packing. Without a cover it is 64, the
  // same as coverStart.
  kopf.bodyStart = static_cast<uint32_t>(64 + coverBlock.size());
  std::string datei;
  datei.reserve(64 + coverBlock.size() + bodyBlock.size());
  kopf.schreibe(datei);
  datei += coverBlock;
  datei += bodyBlock;
  return datei;
}

// --- reader -----------------------------------------------------------------------------

bool BoxDatei::loadBoxDatei(const std::string& pfad) {
  freeBoxDatei();
  std::string bytes;
  int e = 0;
  if (!plat::readRegular(pfad, bytes, e, BOXDATEI_MAX)) {
    // Set after freeBoxDatei, which clears both error fields. The error number is kept for either
    // cause.
    fehler = e == EFBIG ? BoxDateiFehler::zuGross : BoxDateiFehler::unlesbar;
    lesefehler = e;
    return false;
  }
  return ladeBytes(bytes);
}

bool BoxDatei::ladeBytes(const std::string& bytes) {
  freeBoxDatei();
  if (bytes.size() > BOXDATEI_MAX) {
    fehler = BoxDateiFehler::zuGross;
    return false;
  }
  if (bytes.size() < BoxDateiKopf::GROESSE) {
    // the start of a header that stops early was cut; anything else is no box file
    const BoxDateiKopf muster;
    // Compares only as much of the magic as is there: "KAVE" counts as a cut header, "PK" as no
    // box file. Empty input is excluded separately, because comparing zero bytes would report a
    // match.
    size_t n = bytes.size() < sizeof muster.magic ? bytes.size() : sizeof muster.magic;
    fehler = !bytes.empty() && std::memcmp(bytes.data(), muster.magic, n) == 0
                 ? BoxDateiFehler::kopfAbgeschnitten
                 : BoxDateiFehler::keineBoxDatei;
    return false;
  }
  kopf = BoxDateiKopf::lese(reinterpret_cast<const unsigned char*>(bytes.data()));
  // Set before the checks, so hatKopf can be true for a refused file, and getBoxDateiInfo then
  // still fills in date and time.
  kopfGeladen = true;
  // The cause is set ahead of each check, so that every early return below leaves the right one
  // behind; only the end resets it to keiner.
  fehler = BoxDateiFehler::keineBoxDatei;
  if (!kopf.magicOk()) return false;
  fehler = BoxDateiFehler::beschaedigt;
  // These bounds keep the subtraction below from wrapping and both substr calls in range. With
  // bodyStart 1064 in a file of 5000 bytes, the cover is 1000 bytes and the body 3936.
  if (kopf.coverStart != 64 || kopf.bodyStart < 64 || kopf.bodyStart > bytes.size()) return false;
  std::string coverBlock = bytes.substr(64, kopf.bodyStart - 64);
  std::string bodyBlock = bytes.substr(kopf.bodyStart);
  if (kopf.flags & BOXDATEI_BODY_GEPACKT) {
    // Tokens parsed from packed bytes would be garbage: refuse the file.
    std::string entpackt;
    if (!entpackeBlock(bodyBlock, entpackt)) return false;
    bodyBlock.swap(entpackt);
  }
  if ((kopf.flags & BOXDATEI_COVER_GEPACKT) && !coverBlock.empty()) {
    // A cover that does not unpack is no picture: drop it.
    std::string entpackt;
    if (!entpackeBlock(coverBlock, entpackt)) entpackt.clear();
    coverBlock.swap(entpackt);
  }
  // The members are filled only here, after the last check, so a refused file leaves cover and
  // body empty.
  cover.swap(coverBlock);
  body.swap(bodyBlock);
  bodyGeladen = true;
  fehler = BoxDateiFehler::keiner;
  return true;
}

void BoxDatei::freeBoxDatei() {
  kopf = BoxDateiKopf();
  kopfGeladen = false;
  bodyGeladen = false;
  // Swapping with a temporary gives the memory back, where clear() could keep the capacity of a
  // large cover.
  std::string().swap(cover);
  std::string().swap(body);
  letzterCode = 0;
  abgeschnitten = false;
  fehler = BoxDateiFehler::keiner;
  lesefehler = 0;
}

// Example: 81 02 03 00 sets letzterCode to IMP_EXP_BOX and text to "3", moves pos by 4 and returns
// 4. At the end of the body it returns 0.
size_t BoxDatei::readImpExpToken(size_t& pos, std::string& text) {
  text.clear();
  if (pos >= body.size()) {
    letzterCode = IMP_EXP_ENDE_TOKEN;
    return 0;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(body.data());
  size_t rest = body.size() - pos;
  uint8_t code = b[pos];
  size_t kopfLaenge = istLangerCode(code) ? 3 : 2;
  size_t laenge = 0;
  if (rest >= kopfLaenge) laenge = liesLe(b + pos + 1, kopfLaenge - 1);
  // The first test guards the second: with fewer bytes left than the head needs, the subtraction
  // would wrap.
  if (rest < kopfLaenge || laenge > rest - kopfLaenge) {
    letzterCode = IMP_EXP_ENDE_TOKEN;
    abgeschnitten = true;
    pos = body.size();
    return rest;
  }
  const unsigned char* wert = b + pos + kopfLaenge;
  if (istTextCode(code)) {
    // A text ends at its first zero byte, but pos still moves by the full length, so padding after
    // it is skipped.
    const void* nul = std::memchr(wert, 0, laenge);
    size_t n = nul ? static_cast<size_t>(static_cast<const unsigned char*>(nul) - wert) : laenge;
    text.assign(reinterpret_cast<const char*>(wert), n);
  } else if (int groesse = zahlGroesse(code)) {
    // A short length field gives only the bytes present.
    size_t n = laenge < static_cast<size_t>(groesse) ? laenge : static_cast<size_t>(groesse);
    text = std::to_string(liesLe(wert, n));
  }
  letzterCode = code;
  // Moves by the stored length, not by the bytes used, so unknown codes and overlong numbers are
  // stepped over and the next token is found.
  pos += kopfLaenge + laenge;
  return kopfLaenge + laenge;
}

bool BoxDatei::getBoxDateiInfo(BoxDateiInfo* info) {
  if (!info) return false;
  *info = BoxDateiInfo();
  bool titel = false, ean = false, box = false;
  bool ok = false;
  if (bodyGeladen && !body.empty()) {
    size_t pos = 0;
    size_t summe = 0;
    std::string text;
    for (;;) {
      // Runs in step with pos. A cut token returns the rest of the body, so summe reaches the
      // body's size and the loop ends there too.
      summe += readImpExpToken(pos, text);
      // The last token of the body is never looked at.
      if (summe >= body.size()) break;
      switch (letzterCode) {
        case IMP_EXP_BOX_TITEL:
          // strncpy writes no terminator when the text has 64 bytes or more, hence the explicit
          // one after it.
          std::strncpy(info->cpTitel, text.c_str(), 64);
          info->cpTitel[64] = '\0';
          titel = true;
          break;
        case IMP_EXP_BOX_EAN:
          std::strncpy(info->cpEAN, text.c_str(), 16);
          info->cpEAN[16] = '\0';
          ean = true;
          break;
        case IMP_EXP_BOX:
          info->anzahlDvds = std::atoi(text.c_str());
          box = true;
          break;
        default: break;
      }
      // Stops once all three are found, in whatever order they came. Until then a repeated token
      // overwrites the earlier value.
      if (titel && ean && box) {
        ok = true;
        break;
      }
    }
  }
  if (kopfGeladen) {
    info->jahr = ziffern(kopf.datum, 4);
    info->monat = ziffern(kopf.datum + 4, 2);
    info->tag = ziffern(kopf.datum + 6, 2);
    info->stunde = ziffern(kopf.zeit, 2);
    info->minute = ziffern(kopf.zeit + 2, 2);
    info->sekunde = ziffern(kopf.zeit + 4, 2);
  }
  return ok;
}
