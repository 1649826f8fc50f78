// The info lists of a box, DVD or film: everything the collection holds
// about the object as plain lines for the text window. They read the loaded
// elements; whoever calls them loads every level first.
#pragma once
#include <string>

class CApplikation;
class Datenbank;
class ZeilenZiel;
struct BoxElement;
struct DvdElement;
struct FilmElement;

// 101 characters, "-" and "." alternating.
extern const char* const INFO_TRENNER;

class Infoliste {
 public:
  // mitIds: the command-line option that shows the internal ids.
  Infoliste(Datenbank& db, const CApplikation& app, ZeilenZiel& ziel, bool mitIds);

  void zeigeInfoliste(const BoxElement* box);
  void zeigeDvdInfoliste(const DvdElement* dvd);
  void zeigeFilmInfoliste(const FilmElement* film);

 private:
  std::string katalogName(int typ, int32_t id, bool& gefunden);
  Datenbank& m_Db;
  const CApplikation& m_App;
  ZeilenZiel& m_Ziel;
  bool m_bIds;
};
