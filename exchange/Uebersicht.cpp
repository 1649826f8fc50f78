#include "exchange/Uebersicht.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/CVorlagenParser.h"
#include "platform/Charset.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace uebersicht {

namespace {

// The lines of a text as a buffer of 1024 characters reads them: at most
// 1023 characters, the line feed kept.
std::vector<std::string> stuecke(const std::string& text) {
  std::vector<std::string> r;
  size_t start = 0;
  while (start < text.size()) {
    size_t ende = plat::pieceEnd(text, start);
    r.push_back(text.substr(start, ende - start));
    start = ende;
  }
  return r;
}

// A template or loop file in text mode: a regular file within its kind's limit.
plat::ReadOutcome leseVorlage(const std::string& pfad, std::string& text) {
  std::string bytes;
  plat::ReadOutcome r = plat::readRegularFile(pfad, plat::kLimitTemplate, bytes);
  text = plat::fromCrLf(bytes);
  return r;
}

bool gleicheDatei(const std::string& a, const std::string& b) {
  std::error_code f;
  return std::filesystem::equivalent(a, b, f) && !f;
}

// The names behind "%LOOP=" in the template, so the page can be refused
// before it would replace one of them.
std::vector<std::string> schleifenNamen(const std::string& text) {
  std::vector<std::string> r;
  for (size_t p = text.find("%LOOP="); p != std::string::npos; p = text.find("%LOOP=", p + 1)) {
    size_t e = text.find_first_of("%\n", p + 6);
    if (e != std::string::npos && text[e] == '%') r.push_back(text.substr(p + 6, e - p - 6));
  }
  return r;
}

class Seite {
 public:
  explicit Seite(const std::string& pfad) : aus_(pfad, std::ios::binary | std::ios::trunc) {}
  bool offen() const { return aus_.is_open(); }
  void schreibe(const std::string& zeile) { aus_ << plat::toCrLf(zeile); }

 private:
  std::ofstream aus_;
};

}  // namespace

bool istEinfacherName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos;
}

Ergebnis erzeuge(const Lauf& lauf) {
  Ergebnis r;
  UebersichtDaten d = lauf.daten;
  // An empty "Zieldatei" reaches us as ".html": a page without a name.
  if (d.Vorlage.empty() || d.Ziel.empty() || plat::splitPath(d.Ziel).name.empty()) {
    r.meldung = "Fehlende Vorlage, Zielpfad oder Zieldatei.";
    return r;
  }
  // The settings are program texts; what meets the file system is a path.
  auto pfadVon = [](const std::string& text) { return plat::pathFromText(text); };
  const std::string vorlagePfad = lauf.vorlagenOrdner + pfadVon(d.Vorlage);
  std::string ziel = lauf.zielPfad.empty() ? pfadVon(d.Ziel) : lauf.zielPfad;
  // A target typed without a folder lies in the templates folder, where the
  // target's chooser starts, never in whatever folder the program runs in.
  if (ziel[0] != '/') ziel = lauf.vorlagenOrdner + ziel;
  const std::string zielPfad = ziel;
  const std::string hintergrundPfad =
      lauf.hintergrundPfad.empty() ? pfadVon(d.Hintergrund) : lauf.hintergrundPfad;
  std::string vorlage;
  plat::ReadOutcome gelesen = leseVorlage(vorlagePfad, vorlage);
  if (!gelesen.ok()) {
    r.meldung = "Die Vorlagendatei (" + plat::textFromPath(vorlagePfad) + ") ist nicht lesbar";
    // a file that is there says why it was not taken
    if (plat::refused(gelesen)) r.meldung += "\n" + gelesen.reason;
    return r;
  }
  const std::string zielFehler =
      "Die Zieldatei (" + plat::textFromPath(zielPfad) + ") kann nicht geschrieben werden";
  // The page must not take the place of the template or of a loop file.
  bool eigeneDatei = gleicheDatei(zielPfad, vorlagePfad);
  for (const std::string& n : schleifenNamen(vorlage))
    if (istEinfacherName(n) && gleicheDatei(zielPfad, lauf.vorlagenOrdner + pfadVon(n)))
      eigeneDatei = true;
  if (eigeneDatei || plat::isFolder(zielPfad)) {
    r.meldung = zielFehler;
    return r;
  }
  plat::deleteFile(zielPfad);
  Seite seite(zielPfad);
  if (!seite.offen()) {
    r.meldung = zielFehler;
    return r;
  }
  plat::PathParts teile = plat::splitPath(zielPfad);
  const std::string seitenName = teile.name;  // as the file system has it
  std::string ordner = teile.folder;
  const std::string bilder = ordner + "_" + seitenName + "/";
  CApplikation::erzeugeVerzeichnis(bilder);
  r.ok = true;
  r.seite = zielPfad;

  std::string hintergrundDatei;
  if (!d.Hintergrund.empty()) {
    plat::PathParts h = plat::splitPath(hintergrundPfad);
    hintergrundDatei = h.name + h.ext;
    plat::copyFile(hintergrundPfad, bilder + hintergrundDatei, plat::kLimitPicture);
  }

  CVorlagenParser parser;
  parser.setBoxAnzahl(lauf.boxAnzahl);
  parser.setDvdAnzahl(lauf.dvdAnzahl);
  parser.setFilmAnzahl(lauf.filmAnzahl);
  if (!hintergrundDatei.empty()) parser.setHintergrundDatei(hintergrundDatei);
  // The cover folder is read once for the page, not once for every box.
  std::optional<plat::FolderIndex> coverIndex;
  auto cover = [&](int32_t boxId, std::string& pfad, std::string& endung) {
    if (boxId < 1) return false;
    if (!coverIndex) coverIndex.emplace(lauf.coverOrdner);
    std::vector<std::string> treffer = coverIndex->find(std::to_string(boxId));
    if (treffer.empty()) return false;
    pfad = treffer.front();
    endung = plat::splitPath(pfad).ext;
    return true;
  };
  parser.setCoverEndung([&](int32_t boxId) {
    std::string pfad, endung;
    cover(boxId, pfad, endung);
    return endung;
  });

  FarbElement* farben = nullptr;
  bool farbDateiGeladen = false;
  size_t naechstes = 0;  // the objects are used once per run
  int32_t lfdNr = 1;
  int loop = 0, farbDatei = 0;
  for (std::string zeile : stuecke(vorlage)) {
    parser.ersetzeZeile(zeile, &d, seitenName, loop, farbDatei, lfdNr);
    if (farbDatei && lauf.farbDateiLaden && !farbDateiGeladen) {
      farbDateiGeladen = true;
      if (istEinfacherName(zeile)) {
        farben = CApplikation::leseFarbliste(lauf.vorlagenOrdner + pfadVon(zeile));
        if (farben) parser.setFarbliste(farben);
      }
      farbDatei = 0;
      continue;
    }
    farbDatei = 0;
    if (!loop) {
      seite.schreibe(zeile);
      continue;
    }
    loop = 0;
    std::string schleife;
    if (!istEinfacherName(zeile) || !leseVorlage(lauf.vorlagenOrdner + pfadVon(zeile), schleife).ok())
      continue;
    std::vector<std::string> schleifenZeilen = stuecke(schleife);
    for (; naechstes < lauf.objekte.size(); ++naechstes) {
      const Objekt& o = lauf.objekte[naechstes];
      bool mitCover = false;
      for (std::string z : schleifenZeilen) {
        if (z.find("%BOXCOVER%") != std::string::npos) mitCover = true;
        parser.setBoxId(o.boxId);
        parser.setBox(o.titel, o.origTitel);
        // A loop line neither starts a loop nor names a colour file.
        int innerLoop = 0, innerFarbe = 0;
        parser.ersetzeZeile(z, &d, seitenName, innerLoop, innerFarbe, lfdNr);
        seite.schreibe(z);
      }
      std::string pfad, endung;
      if (mitCover && cover(o.boxId, pfad, endung))
        plat::copyFile(pfad, bilder + std::to_string(o.boxId) + endung, plat::kLimitPicture);
    }
  }
  CApplikation::freeFarbliste(&farben);
  return r;
}

Objekt objektDaten(Datenbank& db, int art, int32_t id) {
  Objekt o;
  switch (art) {
    case ART_BOX:
      if (BoxElement* b = db.getBox(id)) {
        o.boxId = b->id;
        o.titel = b->cpText;
        FreeBoxListe(b);
      }
      break;
    case ART_DVD:
      if (DvdElement* dvd = db.getDvd(id)) {
        o.boxId = db.getBoxIdVonDvd(id);
        o.titel = dvd->cpText;
        FreeDvdListe(dvd);
      }
      break;
    case ART_FILM:
      if (FilmElement* f = db.getFilm(id)) {
        int32_t dvdId = db.getDvdIdVonFilm(id);
        o.boxId = dvdId > 0 ? db.getBoxIdVonDvd(dvdId) : -1;
        o.titel = f->cpTitel;
        FreeFilmListe(f);
        if (TitelElement* t = db.getFilmTitel(id, TITEL_ORIGINAL)) {
          o.origTitel = t->cpTitel;
          FreeTitelListe(t);
        }
      }
      break;
    default: break;
  }
  if (o.boxId < 1) o.boxId = -1;
  return o;
}

}  // namespace uebersicht
