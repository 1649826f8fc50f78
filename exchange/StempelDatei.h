// The stamp-tag exchange file ("Stempeltags.stg"), CR LF on disk:
//   @V1.1
//   # Typ<TAB>Text<TAB>
//   <letters><TAB><text>        one line per stamp tag
// The letters B, D, F stand for the target flags 1, 2, 4.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Datenbank;
struct ListenElement;

// Longest stamp text a record holds.
constexpr size_t STEMPEL_TEXT_MAX = 128;

struct StempelSatz {
  uint8_t typ = 0;
  std::string text;  // stored form
  bool operator==(const StempelSatz& o) const { return typ == o.typ && text == o.text; }
};

// "B", "D", "F" for the flags' three low bits, in this order.
std::string stempelTypText(int flags);
// 1 for an upper-case "B" anywhere, 2 for "D", 4 for "F".
uint8_t stempelTypFlags(const std::string& text);

// The file's text (LF line ends; text mode adds the CR) for the records of a
// stamp list, in its order.
std::string stempelDateiText(const std::vector<StempelSatz>& saetze);
std::vector<StempelSatz> stempelSaetze(const ListenElement* liste);

struct StempelLesung {
  bool versionsFehler = false;
  std::string istVersion;  // the version text read, without its line end
  std::vector<StempelSatz> saetze;
  // a file that could not be read (missing, not a regular file, too large):
  // the message naming the file and the cause
  std::string fehler;
};
// Reads the text of a file (its CR LF already turned into LF). A version line
// other than "@V1.1" with its line feed stops the reading and drops every
// record. A line without a TAB is a text without targets; texts are cut to
// 128 characters. Lines are taken whole, however long.
StempelLesung leseStempelText(const std::string& text);

// Writes the file (temporary file and rename); false when it failed.
bool schreibeStempelDatei(const std::string& pfad, const ListenElement* liste);
// Reads a file; false when it cannot be opened.
bool leseStempelDatei(const std::string& pfad, StempelLesung& lesung);

// Replaces every stamp tag of the list in the table by the records, in their
// order. Nothing happens without records. Returns the number inserted.
int ersetzeStempelTags(Datenbank& db, const ListenElement* alte,
                       const std::vector<StempelSatz>& neue);
