// The box exchange file: a 64-byte header, the cover block and the token body,
// each block optionally packed. Written and read field by field, little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Token codes of the body.
constexpr uint8_t IMP_EXP_BOX_TITEL = 0x10;
constexpr uint8_t IMP_EXP_BOX_EAN = 0x11;
constexpr uint8_t IMP_EXP_BOX_VERP = 0x12;
constexpr uint8_t IMP_EXP_BOX_EXTRAS = 0x13;
constexpr uint8_t IMP_EXP_BOX_TAGS = 0x14;
constexpr uint8_t IMP_EXP_DVD_TITEL = 0x30;
constexpr uint8_t IMP_EXP_DVD_RC = 0x31;
constexpr uint8_t IMP_EXP_DVD_OPT = 0x32;
constexpr uint8_t IMP_EXP_DVD_SN = 0x33;
constexpr uint8_t IMP_EXP_DVD_LOW = 0x34;
constexpr uint8_t IMP_EXP_DVD_HIGH = 0x35;
constexpr uint8_t IMP_EXP_DVD_FORMAT = 0x36;
constexpr uint8_t IMP_EXP_DVD_EXTRAS = 0x37;
constexpr uint8_t IMP_EXP_DVD_JAHR = 0x38;
constexpr uint8_t IMP_EXP_DVD_TAGS = 0x39;
constexpr uint8_t IMP_EXP_FILM_TITEL = 0x50;
constexpr uint8_t IMP_EXP_FILM_ORIG_TITEL = 0x51;
constexpr uint8_t IMP_EXP_FILM_ALTERNATIV_TITEL = 0x52;
constexpr uint8_t IMP_EXP_FILM_FSK = 0x53;
constexpr uint8_t IMP_EXP_FILM_JAHR = 0x54;
constexpr uint8_t IMP_EXP_FILM_LEN = 0x55;
constexpr uint8_t IMP_EXP_FILM_BILDFORMAT = 0x56;
constexpr uint8_t IMP_EXP_FILM_GENRE = 0x57;
constexpr uint8_t IMP_EXP_FILM_UNTERTITEL = 0x58;
constexpr uint8_t IMP_EXP_FILM_SPRACHE = 0x59;
constexpr uint8_t IMP_EXP_FILM_TONFORMAT = 0x5A;
constexpr uint8_t IMP_EXP_FILM_SPRACHEN_TONFORMAT = 0x5B;
constexpr uint8_t IMP_EXP_FILM_FUNKTION = 0x5C;
constexpr uint8_t IMP_EXP_FILM_PERSON = 0x5D;
constexpr uint8_t IMP_EXP_FILM_PERSON_FUNKTION = 0x5E;
constexpr uint8_t IMP_EXP_FILM_PERSON_ALIAS = 0x5F;
constexpr uint8_t IMP_EXP_FILM_INHALT = 0x60;
constexpr uint8_t IMP_EXP_FILM_KOMMENTAR = 0x61;
constexpr uint8_t IMP_EXP_FILM_TAGS = 0x62;
constexpr uint8_t IMP_EXP_ENDE_TOKEN = 0x80;
constexpr uint8_t IMP_EXP_BOX = 0x81;
constexpr uint8_t IMP_EXP_DVD = 0x83;
constexpr uint8_t IMP_EXP_FILM = 0x85;

// Flag bits of the header.
constexpr uint8_t BOXDATEI_COVER_TYP = 0x07;
constexpr uint8_t BOXDATEI_COVER_GEPACKT = 0x40;
constexpr uint8_t BOXDATEI_BODY_GEPACKT = 0x80;

// Largest file the reader takes; covers are pictures of a few megabytes.
constexpr size_t BOXDATEI_MAX = 256u * 1024u * 1024u;

struct BoxDateiKopf {
  static constexpr size_t GROESSE = 64;
  char magic[8] = {'K', 'A', 'V', 'E', 'X', '4', '.', '0'};
  uint32_t versionHoch = 0;    // major << 16 | minor
  uint32_t versionNieder = 0;  // build << 16 | revision
  uint32_t osPlattform = 0;
  uint32_t osMajor = 0;
  uint32_t osMinor = 0;
  uint32_t osBuild = 0;
  char datum[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};  // "YYYYMMDD"
  char zeit[6] = {'0', '0', '0', '0', '0', '0'};             // "HHMMSS"
  uint8_t flags = 0;
  uint32_t coverStart = 64;
  uint32_t bodyStart = 64;

  // Appends the 64 bytes.
  void schreibe(std::string& ziel) const;
  // From 64 bytes.
  static BoxDateiKopf lese(const unsigned char* p);
  bool magicOk() const;
};

// Cover type of a file extension (with or without the dot, any case): 0 bmp,
// 1 jpg, 2 gif; -1 for any other.
int coverTypVonEndung(const std::string& endung);
// File extension (without dot) of a cover type; empty for an unknown type.
const char* coverEndung(int typ);

// Codes whose length field is two bytes.
bool istLangerCode(uint8_t code);
// Codes whose value is a text; the numbers' size in bytes (0 for others).
bool istTextCode(uint8_t code);
int zahlGroesse(uint8_t code);
// The code's name for the trace ("IMP_EXP_BOX_TITEL"); "?" for unknown codes.
const char* tokenName(uint8_t code);

// Builds a token body. Texts are cut to the field's width, and always so
// that the length field matches the value.
class BoxDateiKoerper {
 public:
  void text(uint8_t code, const char* wert, size_t max);
  void text(uint8_t code, const std::string& wert, size_t max) { text(code, wert.c_str(), max); }
  void zahl(uint8_t code, uint32_t wert);  // width from the code
  void marker(uint8_t code);
  void paar(uint8_t code, int32_t a, int32_t b);
  void person(const char* name, const char* vorname, uint16_t instanz);
  void alias(int32_t nummer, const char* name);
  const std::string& bytes() const { return daten; }

 private:
  void token(uint8_t code, const char* wert, size_t laenge);
  std::string daten;
};

// The whole file from its parts; packs the cover and the body where asked and
// packing succeeds, and sets the flag bits and offsets. coverTyp 0..2.
std::string baueBoxDatei(BoxDateiKopf kopf, int coverTyp, const std::string& cover,
                         const std::string& body, bool packeCover, bool packeBody);

// The preview of a loaded file.
struct BoxDateiInfo {
  char cpEAN[17] = {};
  char cpTitel[65] = {};
  int32_t tag = 0, monat = 0, jahr = 0;
  int32_t stunde = 0, minute = 0, sekunde = 0;
  int32_t anzahlDvds = 0;
};

// Why a file was not loaded.
enum class BoxDateiFehler {
  keiner,
  unlesbar,           // missing, no regular file, a read error (getLesefehler)
  zuGross,            // larger than BOXDATEI_MAX
  keineBoxDatei,      // the magic is not there
  kopfAbgeschnitten,  // shorter than the header, and what there is begins like one
  beschaedigt,        // the blocks do not fit together, or the body does not unpack
};

// One loaded box file: header, cover and body, unpacked. Nothing of the file
// is trusted: a damaged file is refused whole (no body), never guessed at.
class BoxDatei {
 public:
  // Loads and checks the file; true when it was accepted. A file loaded
  // before is freed first.
  bool loadBoxDatei(const std::string& pfad);
  bool ladeBytes(const std::string& bytes);
  void freeBoxDatei();

  // Reads the token at pos, moves pos past it and returns the bytes it
  // occupies. A token running past the body's end ends the body: it reads as
  // the end token and takes the rest of the body.
  size_t readImpExpToken(size_t& pos, std::string& text);
  uint8_t getLetzterCode() const { return letzterCode; }
  // A token ran past the body's end (the file was cut).
  bool istAbgeschnitten() const { return abgeschnitten; }

  // True when the body holds a box title, an EAN and the box token; fills the
  // record as far as it can in any case.
  bool getBoxDateiInfo(BoxDateiInfo* info);

  // Why the last load failed; keiner after a load that succeeded.
  BoxDateiFehler getFehler() const { return fehler; }
  int getLesefehler() const { return lesefehler; }  // the error number for unlesbar

  bool hatKopf() const { return kopfGeladen; }
  bool hatBody() const { return bodyGeladen; }
  const BoxDateiKopf& getKopf() const { return kopf; }
  const std::string& getCover() const { return cover; }
  const std::string& getBody() const { return body; }
  int getCoverTyp() const { return kopf.flags & BOXDATEI_COVER_TYP; }

 private:
  BoxDateiKopf kopf;
  bool kopfGeladen = false;
  bool bodyGeladen = false;
  std::string cover;
  std::string body;
  uint8_t letzterCode = 0;
  bool abgeschnitten = false;
  BoxDateiFehler fehler = BoxDateiFehler::keiner;
  int lesefehler = 0;
};
