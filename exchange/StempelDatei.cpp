/*
 * Turns the stamp tags of a list into a tab-separated text file and back, and puts the records
 * read into the table. Writing goes from the list to records to text to disk; reading goes from
 * disk to text to a StempelLesung. Reading alone changes no tag: the caller looks at
 * versionsFehler and then hands the records to ersetzeStempelTags.
 */
#include "exchange/StempelDatei.h"

#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace {
// Written into each file and compared on reading, so a new value makes files with the old one
// unreadable.
constexpr const char* VERSION = "V1.1";
}

std::string stempelTypText(int flags) {
  std::string t;
  if (flags & 1) t += 'B';
  if (flags & 2) t += 'D';
  if (flags & 4) t += 'F';
  return t;
}

// Order, repeats and other letters do not matter: "FB" gives 4 | 1 = 5, which stempelTypText
// writes back as "BF".
uint8_t stempelTypFlags(const std::string& text) {
  uint8_t f = 0;
  if (text.find('B') != std::string::npos) f |= 1;
  if (text.find('D') != std::string::npos) f |= 2;
  if (text.find('F') != std::string::npos) f |= 4;
  return f;
}

std::vector<StempelSatz> stempelSaetze(const ListenElement* liste) {
  std::vector<StempelSatz> saetze;
  for (const ListenElement* p = liste; p; p = p->pNext) {
    // The cast is unchecked, so the list must hold Datensatz11 objects; elements without an object
    // are skipped.
    const auto* s = static_cast<const Datensatz11*>(p->pObjekt);
    if (s) saetze.push_back({s->Typ, s->cpText});
  }
  return saetze;
}

std::string stempelDateiText(const std::vector<StempelSatz>& saetze) {
  std::string t = formatiere("@%s\n", VERSION);
  t += formatiere("# Typ%sText%s\n", "\t", "\t");
  for (const StempelSatz& s : saetze)
    t += formatiere("%s%s", stempelTypText(s.typ).c_str(), "\t") + s.text + "\n";
  return t;
}

namespace {

// The first line as a version message shows it: without its line feed, at
// most 64 characters, a control character as "?".
std::string ersteZeile(const std::string& text) {
  // Without a line feed, find gives npos and substr takes the whole text.
  std::string z = text.substr(0, text.find('\n'));
  if (z.size() > 64) z.resize(64);
  for (char& c : z)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return z;
}

}  // namespace

StempelLesung leseStempelText(const std::string& text) {
  StempelLesung l;
  // Only a stamp-tag file begins with its version line: anything else (a
  // picture, some other list) is refused before it could replace the tags.
  if (!text.empty() && text.compare(0, 2, "@V") != 0) {
    // An empty text does not come here: it gives no records and no version error.
    l.versionsFehler = true;
    l.istVersion = ersteZeile(text);
    return l;
  }
  for (size_t p = 0; p < text.size();) {
    size_t lf = text.find('\n', p);
    // Counts the line feed too, so p lands on the start of the next line; with "ab\nc" the first
    // line has n = 3.
    size_t n = lf == std::string::npos ? text.size() - p : lf - p + 1;
    std::string zeile = text.substr(p, n);  // with its line feed, when it has one
    p += n;
    if (zeile[0] == '#') continue;
    if (zeile.size() >= 2 && zeile[0] == '@' && zeile[1] == 'V') {
      std::string version = zeile.substr(1);
      // The line feed belongs to the comparison, so "@V1.1" as an unterminated last line is a
      // version error too.
      if (version != std::string(VERSION) + "\n") {
        l.versionsFehler = true;
        if (!version.empty() && version.back() == '\n') version.pop_back();
        l.istVersion = version;
        // A wrong version line may come after records, and a partial list must not reach the
        // table.
        l.saetze.clear();
        return l;
      }
      continue;
    }
    if (!zeile.empty() && zeile.back() == '\n') zeile.pop_back();
    StempelSatz s;
    size_t tab = zeile.find('\t');
    if (tab == std::string::npos) {
      s.text = zeile;
    } else {
      s.typ = stempelTypFlags(zeile.substr(0, tab));
      s.text = zeile.substr(tab + 1);
    }
    if (s.text.size() > STEMPEL_TEXT_MAX) s.text.resize(STEMPEL_TEXT_MAX);
    l.saetze.push_back(std::move(s));
  }
  return l;
}

bool schreibeStempelDatei(const std::string& pfad, const ListenElement* liste) {
  return plat::writeText(pfad, stempelDateiText(stempelSaetze(liste)));
}

bool leseStempelDatei(const std::string& pfad, StempelLesung& lesung, int& fehler) {
  std::string bytes;
  if (!plat::readRegular(pfad, bytes, fehler, plat::kLimitList)) return false;
  // The line ends must be LF before parsing, because the version line is compared with a bare line
  // feed.
  lesung = leseStempelText(plat::fromCrLf(bytes));
  return true;
}

int ersetzeStempelTags(Datenbank& db, const ListenElement* alte,
                       const std::vector<StempelSatz>& neue) {
  // Must come before the deletion, or an empty reading would wipe all the tags of the list.
  if (neue.empty()) return 0;
  for (const ListenElement* p = alte; p; p = p->pNext)
    if (p->pObjekt) db.delStempelTag(p->pObjekt->id);
  int n = 0;
  for (const StempelSatz& s : neue) {
    Datensatz11 d;
    d.id = -1;
    d.Typ = s.typ;
    // Cuts again because records may come from elsewhere than leseStempelText; cpText needs room
    // for these characters and the closing zero.
    std::string t = s.text.substr(0, STEMPEL_TEXT_MAX);
    t.copy(d.cpText, t.size());
    d.cpText[t.size()] = 0;
    if (db.insertStempelTag(d) > 0) ++n;
  }
  return n;
}
