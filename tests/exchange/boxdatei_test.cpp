// The box file codec without the database: writer primitives, the whole file
// with and without packing, the reader's checks and the preview.
#include "exchange/BoxDatei.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "tests/exchange/BoxDateiHex.h"

using boxtest::alsHex;
using boxtest::hex;

namespace {

// The worked example, written token by token as the exporter does.
std::string beispielBody() {
  // The order of the calls has to match BEISPIEL_BODY, since the result is compared byte by byte.
  // The width of a number follows from its code, not its value: the region code 2 takes one byte
  // (31 01 02), the DVD count 1 takes two (83 02 01 00).
  BoxDateiKoerper k;
  k.zahl(IMP_EXP_BOX, 1);
  k.text(IMP_EXP_BOX_TITEL, "Box A", 64);
  k.text(IMP_EXP_BOX_EAN, "4006680012345", 16);
  k.text(IMP_EXP_BOX_VERP, "Amaray", 128);
  k.text(IMP_EXP_BOX_EXTRAS, "Booklet", 128);
  k.zahl(IMP_EXP_DVD, 1);
  k.text(IMP_EXP_DVD_TITEL, "Disc 1", 64);
  k.zahl(IMP_EXP_DVD_RC, 2);
  k.zahl(IMP_EXP_DVD_OPT, 0);
  // Four different bytes, so a wrong byte order would show: 33 04 78 56 34 12, lowest byte first.
  k.zahl(IMP_EXP_DVD_SN, 0x12345678);
  // The top bit is set; the reader must give 2147483648 for it and not a negative number.
  k.zahl(IMP_EXP_DVD_LOW, 0x80000000u);
  k.zahl(IMP_EXP_DVD_HIGH, 1);
  k.zahl(IMP_EXP_DVD_JAHR, 2008);
  k.text(IMP_EXP_DVD_FORMAT, "DVD-9", 128);
  k.marker(IMP_EXP_FILM);
  k.text(IMP_EXP_FILM_TITEL, "Film", 64);
  k.zahl(IMP_EXP_FILM_FSK, 12);
  k.zahl(IMP_EXP_FILM_JAHR, 2007);
  k.zahl(IMP_EXP_FILM_LEN, 120);
  k.text(IMP_EXP_FILM_SPRACHE, "Deutsch", 128);
  k.text(IMP_EXP_FILM_TONFORMAT, "DD 5.1", 128);
  k.text(IMP_EXP_FILM_TONFORMAT, "DTS", 128);
  // The numbers are places, counted from 1, in the lists written just before: 1#1 is "Deutsch"
  // with "DD 5.1", 1#2 is "Deutsch" with "DTS".
  k.paar(IMP_EXP_FILM_SPRACHEN_TONFORMAT, 1, 1);
  k.paar(IMP_EXP_FILM_SPRACHEN_TONFORMAT, 1, 2);
  k.text(IMP_EXP_FILM_FUNKTION, "Regie", 128);
  // Written as one text with tabs, "Muster", "Max", "1": 6 + 1 + 3 + 1 + 1 = 12 bytes, hence the
  // length 0C.
  k.person("Muster", "Max", 1);
  k.paar(IMP_EXP_FILM_PERSON_FUNKTION, 1, 1);
  k.alias(1, "Maxi");
  k.marker(IMP_EXP_ENDE_TOKEN);
  return k.bytes();
}

// A header with fixed version, date and time, so its bytes can be compared with boxtest::kopf.
// Date and time are plain digits of fixed length without a NUL, hence memcpy and not strcpy.
BoxDateiKopf festerKopf() {
  BoxDateiKopf k;
  k.versionHoch = 0x00040000;
  k.versionNieder = 0x00010000;
  std::memcpy(k.datum, "20080324", 8);
  std::memcpy(k.zeit, "093015", 6);
  return k;
}

// Unpacks a block as it stands in the file, the 4-byte length prefix included. entpacke hands over
// a buffer that the caller has to release with free, so the bytes are copied into a string first.
std::string inflate(const std::string& block) {
  unsigned char* daten = nullptr;
  uint32_t n = 0;
  EXPECT_TRUE(CApplikation::entpacke(block.data(), static_cast<uint32_t>(block.size()), daten, n));
  std::string s(reinterpret_cast<char*>(daten), n);
  std::free(daten);
  return s;
}

}  // namespace

TEST(BoxDateiSchreiber, WorkedExampleByteForByte) {
  std::string body = beispielBody();
  // Compared as hex text so that a failure prints readable bytes.
  EXPECT_EQ(alsHex(body), alsHex(hex(boxtest::BEISPIEL_BODY)));
  // 179 bytes; the same number returns as the length prefix of the packed body further down.
  EXPECT_EQ(body.size(), 0xB3u);

  std::string datei = baueBoxDatei(festerKopf(), 0, "", body, false, false);
  // Without a cover the body begins right behind the 64-byte header, so cover start and body start
  // are both 64.
  EXPECT_EQ(alsHex(datei.substr(0, 64)), alsHex(boxtest::kopf("20080324", "093015", 0, 64)));
  EXPECT_EQ(datei.substr(64), body);
}

TEST(BoxDateiSchreiber, SmallCases) {
  struct Fall {
    const char* name;
    void (*schreibe)(BoxDateiKoerper&);
    const char* bytes;
  };
  // The pair with -1 is written as it is, "3#-1", for a function that has no place in the list.
  // The person with one name keeps both tabs, so the instance remains the third field. Instance
  // 65535 is five decimal digits, which makes 1 + 1 + 1 + 1 + 5 = 9 bytes.
  const Fall faelle[] = {
      {"empty film title", [](BoxDateiKoerper& k) { k.text(IMP_EXP_FILM_TITEL, "", 64); }, "50 00"},
      {"box without DVDs", [](BoxDateiKoerper& k) { k.zahl(IMP_EXP_BOX, 0); }, "81 02 00 00"},
      {"title cut to 64",
       [](BoxDateiKoerper& k) { k.text(IMP_EXP_DVD_TITEL, std::string(70, 'x'), 64); }, nullptr},
      {"function not in the list",
       [](BoxDateiKoerper& k) { k.paar(IMP_EXP_FILM_PERSON_FUNKTION, 3, -1); },
       "5E 04 33 23 2D 31"},
      {"person with one name", [](BoxDateiKoerper& k) { k.person("Cher", "", 1); },
       "5D 07 43 68 65 72 09 09 31"},
      {"alias of entry 2", [](BoxDateiKoerper& k) { k.alias(2, "Al"); }, "5F 04 32 09 41 6C"},
      {"instance 65535", [](BoxDateiKoerper& k) { k.person("A", "B", 65535); },
       "5D 09 41 09 42 09 36 35 35 33 35"},
  };
  for (const Fall& f : faelle) {
    BoxDateiKoerper k;
    f.schreibe(k);
    // A null stands for the cut title, whose expected bytes are built below: code 30, length 40
    // hex = 64, then 64 of the 70 characters.
    if (f.bytes)
      EXPECT_EQ(alsHex(k.bytes()), alsHex(hex(f.bytes))) << f.name;
    else
      EXPECT_EQ(k.bytes(), std::string("\x30\x40", 2) + std::string(64, 'x')) << f.name;
  }
}

TEST(BoxDateiSchreiber, LongTextsHaveATwoByteLengthAndAreCutTo65535) {
  BoxDateiKoerper k;
  // 300 is 012C hex and is written low byte first as 2C 01. Code, two length bytes and text make 1
  // + 2 + 300 = 303.
  k.text(IMP_EXP_FILM_INHALT, std::string(300, 'a'), 65535);
  EXPECT_EQ(alsHex(k.bytes().substr(0, 3)), "60 2C 01");
  EXPECT_EQ(k.bytes().size(), 303u);

  BoxDateiKoerper l;
  // FF FF is the largest length two bytes can express. Without the cut, 70000 would wrap to 4464
  // and the reader would take the rest of the text for tokens.
  l.text(IMP_EXP_FILM_KOMMENTAR, std::string(70000, 'b'), 65535);
  EXPECT_EQ(alsHex(l.bytes().substr(0, 3)), "61 FF FF");
  EXPECT_EQ(l.bytes().size(), 3u + 65535u);
}

TEST(BoxDateiSchreiber, PackedBodyAndCover) {
  std::string body = beispielBody();
  // 5000 equal bytes pack well, so the size comparison at the end of this part is certain to hold.
  std::string cover(5000, 'C');
  std::string datei = baueBoxDatei(festerKopf(), 2, cover, body, true, true);
  BoxDateiKopf k = BoxDateiKopf::lese(reinterpret_cast<const unsigned char*>(datei.data()));
  // The flags byte combines 0x80 for a packed body, 0x40 for a packed cover and the cover type in
  // the low bits, here C2 hex.
  EXPECT_EQ(k.flags, 0x80 | 0x40 | 2);
  EXPECT_EQ(k.coverStart, 64u);
  // The header has no length for the cover; it ends where the body starts.
  std::string coverBlock = datei.substr(64, k.bodyStart - 64);
  std::string bodyBlock = datei.substr(k.bodyStart);
  // The length prefix, a zlib header, and the bytes it inflates to.
  EXPECT_EQ(coverBlock.substr(0, 4), boxtest::le32(5000));
  EXPECT_EQ(alsHex(bodyBlock.substr(0, 4)), "B3 00 00 00");
  EXPECT_EQ(static_cast<unsigned char>(bodyBlock[4]), 0x78);
  // zlib's rule for its first two bytes: read as one big-endian number they are a multiple of 31.
  // 78 9C, for example, is 30876 = 31 * 996.
  EXPECT_EQ(
      ((static_cast<unsigned char>(bodyBlock[4]) << 8) | static_cast<unsigned char>(bodyBlock[5])) %
          31,
      0);
  EXPECT_EQ(inflate(coverBlock), cover);
  EXPECT_EQ(inflate(bodyBlock), body);
  EXPECT_LT(coverBlock.size(), cover.size());

  // Packing only when asked: the cover stays plain, its bit clear.
  std::string plain = baueBoxDatei(festerKopf(), 1, cover, body, false, true);
  k = BoxDateiKopf::lese(reinterpret_cast<const unsigned char*>(plain.data()));
  EXPECT_EQ(k.flags, 0x80 | 1);
  // A plain cover has no length prefix, so the body follows after exactly its 5000 bytes.
  EXPECT_EQ(k.bodyStart, 64u + 5000u);
  EXPECT_EQ(plain.substr(64, 5000), cover);
}

TEST(BoxDateiSchreiber, CoverTypes) {
  // Upper and lower case are equal and the dot is optional. The result is the type number kept in
  // the header flags; -1 means the ending is not supported, which includes ".jpeg" although ".jpg"
  // is.
  EXPECT_EQ(coverTypVonEndung(".bmp"), 0);
  EXPECT_EQ(coverTypVonEndung(".JPG"), 1);
  EXPECT_EQ(coverTypVonEndung("Gif"), 2);
  EXPECT_EQ(coverTypVonEndung(".png"), -1);
  EXPECT_EQ(coverTypVonEndung(".jpeg"), -1);
  EXPECT_EQ(coverTypVonEndung(""), -1);
}

// --- reader -------------------------------------------------------------------------------

TEST(BoxDateiLeser, ReadsTheWorkedExample) {
  // Built from the hex text and not with baueBoxDatei, so an error shared by writer and reader
  // cannot hide here.
  std::string datei = boxtest::kopf("20080324", "093015", 0, 64) + hex(boxtest::BEISPIEL_BODY);
  BoxDatei d;
  ASSERT_TRUE(d.ladeBytes(datei));
  EXPECT_TRUE(d.getCover().empty());
  BoxDateiInfo info;
  ASSERT_TRUE(d.getBoxDateiInfo(&info));
  EXPECT_STREQ(info.cpTitel, "Box A");
  EXPECT_STREQ(info.cpEAN, "4006680012345");
  EXPECT_EQ(info.anzahlDvds, 1);
  EXPECT_EQ(info.tag, 24);
  EXPECT_EQ(info.monat, 3);
  EXPECT_EQ(info.jahr, 2008);
  EXPECT_EQ(info.stunde, 9);
  EXPECT_EQ(info.minute, 30);
  EXPECT_EQ(info.sekunde, 15);

  // Token by token: values in text form, sizes, the remembered code.
  struct Erwartet {
    uint8_t code;
    const char* text;
  };
  // Numbers arrive as decimal text, so 78 56 34 12 reads as 305419896. The markers 0x85 and 0x80
  // carry a zero byte but give the empty text.
  const Erwartet folge[] = {{0x81, "1"},
                            {0x10, "Box A"},
                            {0x11, "4006680012345"},
                            {0x12, "Amaray"},
                            {0x13, "Booklet"},
                            {0x83, "1"},
                            {0x30, "Disc 1"},
                            {0x31, "2"},
                            {0x32, "0"},
                            {0x33, "305419896"},
                            {0x34, "2147483648"},
                            {0x35, "1"},
                            {0x38, "2008"},
                            {0x36, "DVD-9"},
                            {0x85, ""},
                            {0x50, "Film"},
                            {0x53, "12"},
                            {0x54, "2007"},
                            {0x55, "120"},
                            {0x59, "Deutsch"},
                            {0x5A, "DD 5.1"},
                            {0x5A, "DTS"},
                            {0x5B, "1#1"},
                            {0x5B, "1#2"},
                            {0x5C, "Regie"},
                            {0x5D, "Muster\tMax\t1"},
                            {0x5E, "1#1"},
                            {0x5F, "1\tMaxi"},
                            {0x80, ""}};
  size_t pos = 0;
  std::string text;
  for (const Erwartet& e : folge) {
    size_t vorher = pos;
    size_t n = d.readImpExpToken(pos, text);
    EXPECT_EQ(d.getLetzterCode(), e.code);
    EXPECT_EQ(text, e.text);
    // The return value counts code, length field and data. "Box A" takes 1 + 1 + 5 = 7 bytes, and
    // the position moves by just that much.
    EXPECT_EQ(pos, vorher + n);
  }
  // The tokens fill the body without a gap or a leftover byte.
  EXPECT_EQ(pos, d.getBody().size());
}

TEST(BoxDateiLeser, RefusesDamagedFiles) {
  std::string body = hex(boxtest::BEISPIEL_BODY);
  std::string gut = boxtest::kopf("20080324", "093015", 0, 64) + body;
  std::string falscheMagic = gut;
  // Position 7 is the last character of "KAVEX4.0", so a reader comparing fewer than eight would
  // miss it.
  falscheMagic[7] = '1';
  // A packed body whose zlib stream is cut, one shorter than its prefix, and
  // one that declares 4 GiB.
  std::string gepackt = baueBoxDatei(festerKopf(), 0, "", body, false, true);
  // Six bytes less take away the 4-byte checksum that ends a zlib stream and the last two bytes of
  // packed data.
  std::string abgeschnitten = gepackt.substr(0, gepackt.size() - 6);
  std::string bombe = gepackt;
  // With no cover the body block starts at 64, and its first four bytes are the declared unpacked
  // length.
  bombe.replace(64, 4, boxtest::le32(0xFFFFFFFFu));
  // The start 64 + 180 lies one byte behind the end of the file, as the body has 179 bytes. In the
  // last case the plain bytes 81 02 01 00 are taken for a length prefix of 66177.
  struct Fall {
    const char* name;
    std::string bytes;
  } faelle[] = {
      {"63 bytes", gut.substr(0, 63)},
      {"empty", ""},
      {"wrong magic", falscheMagic},
      {"cover start not 64", boxtest::kopf("20080324", "093015", 0, 64, 65) + body},
      {"body before 64", boxtest::kopf("20080324", "093015", 0, 63) + body},
      {"body after the end", boxtest::kopf("20080324", "093015", 0, 64 + 180) + body},
      {"packed body cut", abgeschnitten},
      {"packed body of 3 bytes", boxtest::kopf("20080324", "093015", 0x80, 64) + "\x01\x02\x03"},
      {"packed body of 4 GiB", bombe},
      {"plain body flagged packed", boxtest::kopf("20080324", "093015", 0x80, 64) + body},
  };
  for (const Fall& f : faelle) {
    // A new reader for each case, so nothing from an earlier load can affect the result.
    BoxDatei d;
    EXPECT_FALSE(d.ladeBytes(f.bytes)) << f.name;
    EXPECT_FALSE(d.hatBody()) << f.name;
    BoxDateiInfo info;
    EXPECT_FALSE(d.getBoxDateiInfo(&info)) << f.name;
    // A refused file also leaves the preview with an empty EAN, not with undefined characters.
    EXPECT_STREQ(info.cpEAN, "") << f.name;
  }
  BoxDatei d;
  EXPECT_TRUE(d.ladeBytes(gut));
  // The same reader loads a second file: the new body replaces the old one and is already
  // unpacked.
  EXPECT_TRUE(d.ladeBytes(gepackt));
  EXPECT_EQ(d.getBody(), body);
}

TEST(BoxDateiLeser, CoverBlocks) {
  std::string body = hex(boxtest::BEISPIEL_BODY);
  std::string cover = "GIF89a" + std::string(200, 'z');
  BoxDatei d;
  // Here just the cover is packed; the reader has to return it unpacked and leave the plain body
  // as it is.
  ASSERT_TRUE(d.ladeBytes(baueBoxDatei(festerKopf(), 2, cover, body, true, false)));
  EXPECT_EQ(d.getCover(), cover);
  EXPECT_EQ(d.getCoverTyp(), 2);
  EXPECT_EQ(d.getBody(), body);

  // A packed cover that does not unpack is dropped; the box still reads.
  std::string kaputt = boxtest::kopf("20080324", "093015", 0x42, 64 + 10) + "0123456789" + body;
  // Flags 0x42 mean packed, type 2. The ten digits are no zlib block: "0123" would declare
  // 858927408 bytes. The reader still held the GIF from the load before, so the empty cover also
  // proves that old data is gone.
  ASSERT_TRUE(d.ladeBytes(kaputt));
  EXPECT_TRUE(d.getCover().empty());
  BoxDateiInfo info;
  EXPECT_TRUE(d.getBoxDateiInfo(&info));
}

TEST(BoxDateiLeser, ExactlyAHeader) {
  BoxDatei d;
  // The body start equals the file size, which is the last value allowed; one more is refused
  // above.
  EXPECT_TRUE(d.ladeBytes(boxtest::kopf("20080324", "093015", 0, 64)));
  EXPECT_TRUE(d.getBody().empty());
  BoxDateiInfo info;
  EXPECT_FALSE(d.getBoxDateiInfo(&info));
  EXPECT_EQ(info.jahr, 2008);  // the date comes from the header in any case
}

TEST(BoxDateiLeser, Tokens) {
  std::string k = boxtest::kopf("20080324", "093015", 0, 64);
  BoxDatei d;
  std::string text;
  // The reading position belongs to the caller and is not reset by ladeBytes, so it goes back to 0
  // after each new load in this test.
  size_t pos = 0;

  // An unknown code is skipped by its length and reads as the empty text; a
  // NUL ends a text.
  ASSERT_TRUE(d.ladeBytes(k + hex("70 05 01 02 03 04 05 10 04 41 00 42 43 80 01 00")));
  EXPECT_EQ(d.readImpExpToken(pos, text), 7u);
  EXPECT_EQ(d.getLetzterCode(), 0x70);
  EXPECT_EQ(text, "");
  // The text stops at the NUL after "A", but all 6 bytes are consumed. Going by the text length
  // instead would put the next read in the middle of this token.
  EXPECT_EQ(d.readImpExpToken(pos, text), 6u);
  EXPECT_EQ(text, "A");

  // A 300-byte content text occupies 303 bytes; the next token follows.
  ASSERT_TRUE(d.ladeBytes(k + hex("60 2C 01") + std::string(300, 'i') + hex("80 01 00")));
  pos = 0;
  EXPECT_EQ(d.readImpExpToken(pos, text), 303u);
  EXPECT_EQ(text.size(), 300u);
  d.readImpExpToken(pos, text);
  EXPECT_EQ(d.getLetzterCode(), 0x80);

  // Numbers with a short length field give only the bytes present; longer
  // fields give the number's own width.
  ASSERT_TRUE(d.ladeBytes(k + hex("33 01 7F 38 00 81 03 05 00 09 54 01 FF")));
  pos = 0;
  d.readImpExpToken(pos, text);
  EXPECT_EQ(text, "127");
  d.readImpExpToken(pos, text);
  EXPECT_EQ(text, "0");
  // The field has three bytes, 05 00 09, but this number is two bytes wide: the 09 is skipped and
  // the value is 5. Taking it in would give 589829.
  d.readImpExpToken(pos, text);
  EXPECT_EQ(text, "5");
  d.readImpExpToken(pos, text);
  // The single byte FF is unsigned, 255 and not -1.
  EXPECT_EQ(text, "255");

  // A token running past the end ends the body: it reads as the end token
  // and takes what is left. So do a lone code byte and a cut 2-byte length.
  for (const char* rest : {"10 09 41 42", "10", "60 05", "60"}) {
    // A good token comes first, so the damage is met in the middle of a body. "10 09 41 42"
    // promises nine bytes and has two; the read gives the end token and returns 4.
    ASSERT_TRUE(d.ladeBytes(k + hex("11 01 31") + hex(rest)));
    pos = 0;
    d.readImpExpToken(pos, text);
    EXPECT_EQ(text, "1");
    size_t n = d.readImpExpToken(pos, text);
    EXPECT_EQ(d.getLetzterCode(), 0x80) << rest;
    EXPECT_EQ(text, "") << rest;
    EXPECT_EQ(n, hex(rest).size()) << rest;
    EXPECT_EQ(pos, d.getBody().size());
    // At the end a read returns 0 and the position stays, so a loop has to stop at the end token
    // and cannot count on moving forward.
    EXPECT_EQ(d.readImpExpToken(pos, text), 0u);
  }
}

TEST(BoxDateiLeser, PreviewNeverLooksAtTheLastToken) {
  std::string k = boxtest::kopf("20080324", "093015", 0, 64);
  // Two DVDs, title "T", EAN "12", and nothing behind them.
  const std::string drei = hex("81 02 02 00 10 01 54 11 02 31 32");
  BoxDatei d;
  BoxDateiInfo info;
  // The three without an end token: the EAN is the last token, so not seen.
  ASSERT_TRUE(d.ladeBytes(k + drei));
  EXPECT_FALSE(d.getBoxDateiInfo(&info));
  // The title has been filled in although the call gave false, so a caller has to check the result
  // before using the fields.
  EXPECT_STREQ(info.cpTitel, "T");
  // Any token after them makes it.
  ASSERT_TRUE(d.ladeBytes(k + drei + hex("70 00")));
  // The added token is unknown and empty; that something follows the EAN is enough.
  EXPECT_TRUE(d.getBoxDateiInfo(&info));
  EXPECT_STREQ(info.cpEAN, "12");
  EXPECT_EQ(info.anzahlDvds, 2);
  // Title over 64 and EAN over 16 characters are cut.
  ASSERT_TRUE(d.ladeBytes(k + hex("81 02 00 00 10 46") + std::string(70, 't') + hex("11 14") +
                          std::string(20, '9') + hex("80 01 00")));
  // The lengths 46 and 14 hex are 70 and 20 characters, both longer than the preview's fields of
  // 64 and 16.
  EXPECT_TRUE(d.getBoxDateiInfo(&info));
  EXPECT_EQ(std::string(info.cpTitel), std::string(64, 't'));
  EXPECT_EQ(std::string(info.cpEAN), std::string(16, '9'));
}

TEST(BoxDateiLeser, LoadsFromAFileAndFreesAgain) {
  BoxDatei d;
  EXPECT_FALSE(d.loadBoxDatei("/nonexistent/x.box"));
  // mkstemp writes the real name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char name[] = "/tmp/boxdatei_XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  std::string datei = boxtest::kopf("20080324", "093015", 0, 64) + hex(boxtest::BEISPIEL_BODY);
  // The header contains zero bytes, so the length comes from the string's size and not from a
  // search for the NUL.
  ASSERT_EQ(write(fd, datei.data(), datei.size()), static_cast<ssize_t>(datei.size()));
  close(fd);
  EXPECT_TRUE(d.loadBoxDatei(name));
  EXPECT_EQ(d.getBody().size(), 0xB3u);
  d.freeBoxDatei();
  // After freeing, the reader is back in the state without a body, in which the preview fails just
  // as after a refused file.
  EXPECT_FALSE(d.hatBody());
  BoxDateiInfo info;
  EXPECT_FALSE(d.getBoxDateiInfo(&info));
  d.freeBoxDatei();  // harmless twice
  unlink(name);
}
