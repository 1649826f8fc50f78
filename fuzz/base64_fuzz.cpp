// Base64 of a file's rest, as one line and into a buffer of a given capacity:
// the text must decode to exactly the bytes read.
#include <cstdio>
#include <cstdlib>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"

using namespace std::string_literals;

namespace {
// The 6-bit value of a Base64 character, or -1 for others. That includes '=', so dekodiere tests
// for padding before it asks for a value.
int wert(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict on purpose of the test: a wrong length, an unknown character or padding before the last
// group aborts. "MTI=" has the values 12, 19 and 8, which give the bytes 49 and 50, the text "12".
std::string dekodiere(const std::string& t) {
  if (t.size() % 4) std::abort();
  std::string aus;
  for (size_t i = 0; i < t.size(); i += 4) {
    int a = wert(t[i]), b = wert(t[i + 1]);
    if (a < 0 || b < 0) std::abort();
    aus += static_cast<char>((a << 2) | (b >> 4));
    if (t[i + 2] == '=') {
      if (t[i + 3] != '=' || i + 4 != t.size()) std::abort();
      break;
    }
    int c = wert(t[i + 2]);
    if (c < 0) std::abort();
    aus += static_cast<char>(((b & 15) << 4) | (c >> 2));
    if (t[i + 3] == '=') {
      if (i + 4 != t.size()) std::abort();
      break;
    }
    int d = wert(t[i + 3]);
    if (d < 0) std::abort();
    aus += static_cast<char>(((c & 3) << 6) | d);
  }
  return aus;
}
}  // namespace

std::vector<std::string> fuzzSaat() {
  using fuzzhilfe::le16;
  // The first two bytes are the capacity and the third sets the skip: in le16(3) + "12" the '1' is
  // 49, so one byte is skipped and "2" remains. The s suffix keeps the bytes from the zero byte
  // on.
  return {le16(0) + "", le16(0) + "1", le16(3) + "12", le16(7) + "123",
          le16(64) + "Der kleine Hobbit\r\n\xE4\xF6\xFC\xDF\x00\xFF"s};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  fuzzhilfe::Eingabe ein(daten, groesse);
  size_t kapazitaet = ein.u16();
  size_t ueberspringen = ein.u8() % 4;
  std::string bytes = ein.rest();
  FILE* f = fmemopen(bytes.empty() ? nullptr : bytes.data(), bytes.size(), "rb");
  if (!f && !bytes.empty()) return 0;
  // fmemopen may refuse a size of zero; an empty temporary file then stands in, so empty input is
  // tested too.
  if (!f) f = std::tmpfile();
  // The rest of the file from where it stands.
  for (size_t i = 0; i < ueberspringen; ++i) std::fgetc(f);
  // substr throws for a start beyond the end, hence the minimum when fewer bytes exist than are
  // skipped.
  std::string rest = bytes.substr(std::min(ueberspringen, bytes.size()));
  std::string text = CApplikation::base64Datei(f);
  // Each started group of three bytes gives four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  if (text.size() != (rest.size() + 2) / 3 * 4 || dekodiere(text) != rest) std::abort();

  // The first call has read to the end, so the second must start again from the same place.
  std::rewind(f);
  for (size_t i = 0; i < ueberspringen; ++i) std::fgetc(f);
  // The extra byte behind the capacity is a guard; its 0x55 must still be there at the end.
  std::vector<char> puffer(kapazitaet + 1, '\x55');
  bool ok = CApplikation::base64Datei(f, puffer.data(), kapazitaet);
  std::fclose(f);
  // The closing zero needs room as well: a text of 4 characters fits from capacity 5 on. When it
  // does not fit, the buffer must hold an empty text.
  if (ok != (kapazitaet > text.size())) std::abort();
  if (ok && std::string(puffer.data()) != text) std::abort();
  if (!ok && kapazitaet > 0 && puffer[0] != 0) std::abort();
  // Nothing written beyond the capacity.
  if (puffer[kapazitaet] != '\x55') std::abort();
  return 0;
}
