// The XML export of boxes, DVDs and films: lines without indentation, each
// ended by the target. One writer serves the three object commands and the
// result lists, which write several objects inside one document head.
#pragma once
#include <cstdint>
#include <string>

#include "db/datenbank/FilterListe.h"

class CApplikation;
class Datenbank;
class ZeilenZiel;
struct BoxElement;
struct DvdElement;
struct FilmElement;
class Datensatz1;

class XmlAusgabe {
 public:
  // mitCover and mitUnterobjekten are the two XML option bytes; filter is the
  // active XML filter or null. Nothing is owned.
  XmlAusgabe(Datenbank& db, const CApplikation& app, ZeilenZiel& ziel, bool mitCover,
             bool mitUnterobjekten, FilterListe* filter);

  void XmlKopf();
  void XmlEnde();
  // One element with everything loaded below it; komplett writes the
  // document head and end around it. A null element writes nothing.
  void XmlBox(const BoxElement* box, bool komplett);
  void XmlDvd(const DvdElement* dvd, bool komplett);
  void XmlFilm(const FilmElement* film, bool komplett);

  // The five entities, ampersand first, so no entity is escaped twice.
  static std::string XmlText(const std::string& text);
  // The letters of the single-byte set that the declared set lacks
  // (0x80..0x9F) as character references; everything else unchanged.
  static std::string zeichenReferenzen(const std::string& zeile);

  std::string getXmlVerpackung(int32_t id);
  std::string getXmlFormat(const DvdElement* dvd);
  std::string getXmlFunktion(const FilmElement* film, int32_t funktion);

 private:
  void zeile(const std::string& text);
  // The catalogue name, or the filter's spelling of it.
  std::string name(int filterTyp, const Datensatz1* objekt);
  std::string katalogName(int objektTyp, int filterTyp, int32_t id);
  std::string coverAttribut(int32_t boxId);

  Datenbank& m_Db;
  const CApplikation& m_App;
  ZeilenZiel& m_Ziel;
  bool m_bMitCover;
  bool m_bMitUnterobjekten;
  FilterListe* m_pFilter;
};
