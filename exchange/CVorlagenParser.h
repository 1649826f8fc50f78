// The template engine of the HTML overviews: keywords between percent signs
// in a template line are replaced one at a time.
//
//   CVorlagenParser p;
//   p.setBoxAnzahl(3);
//   p.setBox("Alien", "");
//   std::string zeile = "<td>%BOXTITEL%</td><td>%BOXANZAHL%</td>\n";
//   size_t pos = 0;  // per line: where the next keyword is looked for
//   while (p.ersetzeSchluessel(zeile, pos, &daten, "seite", loop, farbe, lfdNr) == 0) {}
//
// A replacement is never scanned again (the scan position moves behind it),
// so a title holding percent signs or a keyword stays as it is and the
// repetition ends. Data titles (BOXTITEL, BOXORIGTITEL) are written as HTML
// text; the user's own list title and heading as typed. A line never grows
// beyond ZEILE_MAX characters.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "exchange/UebersichtDaten.h"

struct FarbElement;

class CVorlagenParser {
 public:
  static constexpr size_t ZEILE_MAX = 16384;

  CVorlagenParser();
  virtual ~CVorlagenParser();

  void setBox(const std::string& titel, const std::string& origTitel);
  void setBoxAnzahl(int32_t n) { m_nBoxAnzahl = n; }
  void setDvdAnzahl(int32_t n) { m_nDvdAnzahl = n; }
  void setFilmAnzahl(int32_t n) { m_nFilmAnzahl = n; }
  void setBoxId(int32_t id) { m_lBoxId = id; }
  // The list stays the caller's.
  void setFarbliste(FarbElement* liste);
  // The extension (with its point) of a box's cover file, empty when it has
  // none; by default the application's cover folder is asked.
  void setCoverEndung(std::function<std::string(int32_t boxId)> f) { m_CoverEndung = std::move(f); }
  // The background picture's file name as the file system has it (so as
  // it was copied into "_<page>"); by default the name in the settings.
  void setHintergrundDatei(const std::string& name) { m_HintergrundDatei = name; }

  // seite is the page's name as the file system has it: the pictures'
  // links name "_<seite>/<file>" with "/" and every name %-encoded
  // (plat::encodeLinkName), so that a browser finds them on this system.
  // Replaces the first keyword at or behind pos. 0 when a keyword was
  // replaced (pos then stands behind the replacement), -1 when none was;
  // LOOP= and COLORFILE= set their flag, leave the name alone in the line
  // and give -1.
  int ersetzeSchluessel(std::string& zeile, size_t& pos, const UebersichtDaten* daten,
                        const std::string& seite, int& loop, int& farbDatei, int32_t& lfdNr);
  // Replaces keywords until none is left.
  void ersetzeZeile(std::string& zeile, const UebersichtDaten* daten, const std::string& seite,
                    int& loop, int& farbDatei, int32_t& lfdNr);

  // & < > " as HTML text.
  static std::string htmlText(const std::string& text);

 private:
  std::string m_HintergrundDatei;
  FarbElement* m_pFarben = nullptr;
  FarbElement* m_pFarbe = nullptr;
  int32_t m_nFarbZaehler = 1;
  int32_t m_nBoxAnzahl = 0;
  int32_t m_nDvdAnzahl = 0;
  int32_t m_nFilmAnzahl = 0;
  int32_t m_lBoxId = 0;
  std::string m_strTitel;
  std::string m_strOrigTitel;
  std::function<std::string(int32_t)> m_CoverEndung;
};
