/*
 * Fills the percent keywords of a template line in place. The setters hold the values of the
 * current box, and ersetzeSchluessel cuts the line into front, keyword and rest, then joins it
 * again around the replacement; ersetzeZeile repeats this until it gets -1. The colour position
 * stays in the parser and the running number with the caller, so both go on from line to line. Set
 * the box values before filling its lines.
 */
#include "exchange/CVorlagenParser.h"

#include <filesystem>

#include "app/CApplikation.h"
#include "platform/Charset.h"
#include "platform/Url.h"

CVorlagenParser::CVorlagenParser() = default;
CVorlagenParser::~CVorlagenParser() = default;

void CVorlagenParser::setBox(const std::string& titel, const std::string& origTitel) {
  m_strTitel = titel.substr(0, 64);
  m_strOrigTitel = origTitel.substr(0, 64);
}

void CVorlagenParser::setFarbliste(FarbElement* liste) {
  // Back to the first colour; the counter is 1-based and names the use that comes next.
  m_pFarben = m_pFarbe = liste;
  m_nFarbZaehler = 1;
}

std::string CVorlagenParser::htmlText(const std::string& text) {
  std::string t;
  t.reserve(text.size());
  // One pass over the source, so the & of an entity just written is not escaped again: "a<b" gives
  // "a&lt;b".
  for (char c : text) {
    switch (c) {
      case '&': t += "&amp;"; break;
      case '<': t += "&lt;"; break;
      case '>': t += "&gt;"; break;
      case '"': t += "&quot;"; break;
      default: t += c;
    }
  }
  return t;
}

namespace {
std::string dateiName(const std::string& pfad) {
  // the settings may come from Windows: both separators end a folder
  size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}
}  // namespace

int CVorlagenParser::ersetzeSchluessel(std::string& zeile, size_t& pos,
                                       const UebersichtDaten* daten, const std::string& seite,
                                       int& loop, int& farbDatei, int32_t& lfdNr) {
  if (pos >= zeile.size()) return -1;
  size_t a = zeile.find('%', pos);
  if (a == std::string::npos) return -1;
  size_t b = zeile.find('%', a + 1);
  // "%%" has no keyword between its signs and ends the replacement like a missing second sign.
  if (b == std::string::npos || b == a + 1) return -1;
  const std::string schluessel = zeile.substr(a + 1, b - a - 1);
  const std::string vorn = zeile.substr(0, a);
  const std::string hinten = zeile.substr(b + 1);
  auto beginnt = [&](const char* k) { return schluessel.rfind(k, 0) == 0; };
  std::string ersatz;
  if (schluessel == "LISTENTITEL") {
    ersatz = htmlText(daten && !daten->Titel.empty() ? daten->Titel : "Listentitel");
  } else if (schluessel == "HINTERGRUNDBILD") {
    // The name set by the caller wins, then the file name part of the settings' path, then
    // none.jpg.
    std::string bild = !m_HintergrundDatei.empty() ? m_HintergrundDatei
                       : daten && !daten->Hintergrund.empty()
                           ? plat::pathFromText(dateiName(daten->Hintergrund))
                           : std::string("none.jpg");
    ersatz = "_" + plat::encodeLinkName(seite) + "/" + plat::encodeLinkName(bild);
  } else if (schluessel == "LISTENUEBERSCHRIFT") {
    ersatz = htmlText(daten && !daten->Ueberschrift.empty() ? daten->Ueberschrift : "Überschrift");
  } else if (beginnt("LOOP=")) {
    loop = 1;
    // Only the name survives, the text around the keyword is dropped: "x%LOOP=a.htm%y" becomes
    // "a.htm". With pos at its end a further call finds nothing.
    zeile = schluessel.substr(5);
    pos = zeile.size();
    return -1;
  } else if (schluessel == "BOXCOVER") {
    std::string endung;
    // Without a callback and without an application the extension stays empty, and the link ends
    // in the bare box id.
    if (m_CoverEndung) {
      endung = m_CoverEndung(m_lBoxId);
    } else if (CApplikation* app = dieApp()) {
      std::string pfad;
      app->getCoverDatei(m_lBoxId, pfad, &endung);
    }
    ersatz = "_" + plat::encodeLinkName(seite) + "/" +
             plat::encodeLinkName(std::to_string(m_lBoxId) + endung);
  } else if (schluessel == "BOXTITEL") {
    ersatz = htmlText(m_strTitel);
  } else if (schluessel == "BOXORIGTITEL") {
    ersatz = htmlText(m_strOrigTitel);
  } else if (schluessel == "BOXANZAHL") {
    ersatz = std::to_string(m_nBoxAnzahl);
  } else if (schluessel == "DVDANZAHL") {
    ersatz = std::to_string(m_nDvdAnzahl);
  } else if (schluessel == "FILMANZAHL") {
    ersatz = std::to_string(m_nFilmAnzahl);
  } else if (schluessel == "BOXLFDNR") {
    // Counts on at every use, so the keyword twice in one line gives two numbers.
    ersatz = std::to_string(lfdNr++);
  } else if (beginnt("COLORFILE=")) {
    farbDatei = 1;
    zeile = schluessel.substr(10);
    pos = zeile.size();
    return -1;
  } else if (schluessel == "COLOR" && m_pFarbe) {
    // strnlen stops at the array's end, as the colour text may fill it without a terminating zero.
    ersatz = htmlText(std::string(m_pFarbe->farbe, strnlen(m_pFarbe->farbe, sizeof m_pFarbe->farbe)));
    // Each colour serves anzahl uses, at least one, then the next follows and after the last the
    // first again. With anzahl 2 the counter goes 1, 2, and the second use moves on.
    if (m_nFarbZaehler >= m_pFarbe->anzahl) {
      m_pFarbe = m_pFarbe->pNext ? m_pFarbe->pNext : m_pFarben;
      m_nFarbZaehler = 1;
    } else {
      ++m_nFarbZaehler;
    }
  } else {
    return -1;
  }
  // The line stays within its cap: a replacement too long for it is cut,
  // never in the middle of an entity.
  size_t platz = vorn.size() + hinten.size() >= ZEILE_MAX ? 0 : ZEILE_MAX - vorn.size() - hinten.size();
  if (ersatz.size() > platz) {
    // With 4 characters left "&amp;" is cut to "&amp"; its & has no semicolon behind it, so the
    // rest goes too.
    ersatz.erase(platz);
    size_t amp = ersatz.rfind('&');
    if (amp != std::string::npos && ersatz.find(';', amp) == std::string::npos) ersatz.erase(amp);
  }
  zeile = vorn + ersatz + hinten;
  // Cuts only when front and rest alone exceed the cap; pos may then lie behind the end, which the
  // next call answers with -1.
  if (zeile.size() > ZEILE_MAX) zeile.erase(ZEILE_MAX);
  pos = vorn.size() + ersatz.size();
  return 0;
}

void CVorlagenParser::ersetzeZeile(std::string& zeile, const UebersichtDaten* daten,
                                   const std::string& seite, int& loop, int& farbDatei,
                                   int32_t& lfdNr) {
  size_t pos = 0;
  while (ersetzeSchluessel(zeile, pos, daten, seite, loop, farbDatei, lfdNr) == 0) {
  }
}
