// The web import without its windows: the site list "links.ini", the import
// databases "ImpDB.zor", the matching and the download of the chosen box
// files into the "Reste" folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ImpDbEintrag {
  int32_t lSeite = 0;
  bool bGewaehlt = false;
  char* cpEAN = nullptr;
  char* cpTitel = nullptr;
  int32_t lSerienNr = 0;
  int32_t lLow = 0;
  int32_t lHigh = 0;
  ImpDbEintrag* pNext = nullptr;
};

struct SeitenEintrag {
  int32_t lNummer = -1;
  std::string basis;  // empty: none
};

struct WebImportKriterien {
  uint32_t lSerienNr = 0, lLow = 0, lHigh = 0;
  std::string ean, titel;
};

constexpr int WEBIMPORT_MAX_TREFFER = 500;

// One line of "links.ini" / of an import database.
SeitenEintrag parseLinksZeile(const std::string& zeile);
ImpDbEintrag* parseImpDbZeile(const std::string& zeile);
// The non-comment lines of the bytes of a file, in file order.
std::vector<SeitenEintrag> parseLinks(const std::string& bytes);
ImpDbEintrag* parseImpDb(const std::string& bytes);
void freeImpDbListe(ImpDbEintrag* liste);
ImpDbEintrag* kopiereImpDbEintrag(const ImpDbEintrag& e);

// The text of a search result for "Suche beendet".
std::string webImportErgebnisText(int code);

class WebImportOberflaeche {
 public:
  virtual ~WebImportOberflaeche() = default;
  // Between two sites: true when Control is held and the user confirms the stop.
  virtual bool sucheAbbrechen() { return false; }
  // The choice dialog; true on OK, with the chosen flags set.
  virtual bool waehle(ImpDbEintrag* treffer, int anzahl) = 0;
  // The wait function of the downloads.
  virtual std::function<bool()> warten() { return {}; }
  // Called when a download has ended.
  virtual std::function<void()> fertig() { return {}; }
  virtual void downloadFehler(const std::string& text) { (void)text; }
  // The wildcard match of the application (its letter-case setting).
  virtual bool passt(const std::string& text, const std::string& muster) = 0;
};

class WebImportSuche {
 public:
  WebImportSuche(WebImportOberflaeche& ui, std::string restePfad, bool exakt)
      : ui_(ui), reste_(std::move(restePfad)), exakt_(exakt) {}
  // Hits (1 or more), 0 for none, or -1 to -5. The local paths of the
  // downloaded box files are appended to dateien (emptied when the choice is
  // not confirmed).
  int sucheImport(const WebImportKriterien& k, const std::string& startUrl,
                  std::vector<std::string>& dateien);
  // Unpacks the downloaded container into "ImpDB.ini" and reads it; the
  // container and the unpacked file are deleted.
  bool ladeImpDb(ImpDbEintrag** liste, const std::string& container);

 private:
  WebImportOberflaeche& ui_;
  std::string reste_;
  bool exakt_;
};
