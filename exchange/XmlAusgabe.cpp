/*
 * Turns loaded boxes, DVDs and films into XML lines and hands each line to the ZeilenZiel. The
 * writers nest: XmlBox calls XmlDvd and XmlDvd calls XmlFilm, with komplett false, so only the
 * outermost call can write the document head and end. A caller with several objects can instead
 * write XmlKopf, the objects with komplett false, and XmlEnde. Text is treated in two steps:
 * XmlText escapes the values while a line is built, then zeile() replaces the bytes 0x80..0x9F of
 * the finished line. Where a filter is set, its spelling of a catalogue name goes before the
 * stored one.
 */
#include "exchange/XmlAusgabe.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "app/ZeilenZiel.h"
#include "db/datenbank/Datenbank.h"
#include "platform/RegularFile.h"

namespace {
// Unicode of the bytes 0x80..0x9F of the single-byte set; an unassigned
// byte keeps its own number.
constexpr uint16_t ZEICHEN_80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Goes back over pPrev to the head of a linked list, since a pointer into the list may stand at
// any element. A loop that started at the pointer itself would leave out the elements before it.
// Null stays null, so an empty list simply ends the caller's loop.
template <class E>
const E* erstes(const E* p) {
  while (p && p->pPrev) p = p->pPrev;
  return p;
}
}  // namespace

XmlAusgabe::XmlAusgabe(Datenbank& db, const CApplikation& app, ZeilenZiel& ziel, bool mitCover,
                       bool mitUnterobjekten, FilterListe* filter)
    : m_Db(db),
      m_App(app),
      m_Ziel(ziel),
      m_bMitCover(mitCover),
      m_bMitUnterobjekten(mitUnterobjekten),
      m_pFilter(filter) {}

// The references must be made after XmlText has run on the values: in the other order the
// ampersand of "&#8364;" would become "&amp;#8364;".
void XmlAusgabe::zeile(const std::string& text) { m_Ziel.addZeile(zeichenReferenzen(text)); }

// Opens two nested elements that stay open until XmlEnde. The declared ISO-8859-1 has only control
// characters at 0x80..0x9F, which is why zeile() replaces these bytes.
void XmlAusgabe::XmlKopf() {
  zeile("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
  zeile("<KAVEX_4>");
  zeile(formatiere("<KAVEX_XML version=\"%d.%d\">", 1, 0));
}

// Closes the two elements of XmlKopf in reverse order; a head without this call leaves the
// document not well-formed.
void XmlAusgabe::XmlEnde() {
  zeile("</KAVEX_XML>");
  zeile("</KAVEX_4>");
}

std::string XmlAusgabe::XmlText(const std::string& text) {
  // Most of the work is spared for a text without special characters, which goes back as it is.
  if (text.find_first_of("&<>'\"") == std::string::npos) return text;
  static const struct {
    char zeichen;
    const char* entitaet;
  } passes[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}};
  std::string t = text;
  for (const auto& p : passes) {
    std::string entitaet = p.entitaet;
    // The search goes on behind the inserted entity. "&amp;" itself contains the searched
    // character, so a search from the same place would never end. For "A&B" the hit is at 1, the
    // text becomes "A&amp;B" and the next search starts at 6, on the B.
    for (size_t pos = t.find(p.zeichen); pos != std::string::npos;
         pos = t.find(p.zeichen, pos + entitaet.size()))
      t.replace(pos, 1, entitaet);
  }
  return t;
}

std::string XmlAusgabe::zeichenReferenzen(const std::string& zeile) {
  std::string aus;
  aus.reserve(zeile.size());
  for (char c : zeile) {
    // Where char is signed, bytes from 0x80 up are negative and would miss the range test below.
    // With the cast, 0x80 gives index 0 of the table, 0x20AC, and is written as "&#8364;".
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F)
      aus += formatiere("&#%u;", unsigned(ZEICHEN_80[b - 0x80]));
    else
      aus += c;
  }
  return aus;
}

// The filter is asked by the object's id and fills extern_ when it has an entry; otherwise the
// object's own text is used. A null object gives an empty text, which XmlFilm relies on for a
// language without an audio format.
std::string XmlAusgabe::name(int filterTyp, const Datensatz1* objekt) {
  if (!objekt) return {};
  std::string extern_;
  if (m_pFilter && m_Db.pruefeFilter(m_pFilter, filterTyp, objekt->id, extern_)) return extern_;
  return objekt->cpText;
}

// Like name(), but for callers that hold only an id: without a filter entry the record is read
// from the table of objektTyp. An unknown table, an id below 1 or a missing record gives an empty
// text.
std::string XmlAusgabe::katalogName(int objektTyp, int filterTyp, int32_t id) {
  std::string text;
  if (m_pFilter && m_Db.pruefeFilter(m_pFilter, filterTyp, id, text)) return text;
  Tabelle1* tabelle = m_Db.getTabelle(objektTyp);
  if (!tabelle || id < 1) return {};
  ListenElement* r = tabelle->select(id);
  if (r && r->pObjekt) text = static_cast<Datensatz1*>(r->pObjekt)->cpText;
  // The name has been copied into the string by now, so the selected list can be freed before the
  // return.
  m_Db.FreeUrListe(r);
  return text;
}

std::string XmlAusgabe::getXmlVerpackung(int32_t id) {
  return katalogName(I_VERPACKUNG, FILTER_VERPACKUNG, id);
}

std::string XmlAusgabe::getXmlFormat(const DvdElement* dvd) {
  return dvd ? katalogName(I_FORMAT, FILTER_FORMAT, dvd->Formate_Id) : std::string();
}

// Looks the number up in the film's own function list. The filter is asked only once the function
// is found there, so a number the film does not list gives an empty text even if the filter knows
// it.
std::string XmlAusgabe::getXmlFunktion(const FilmElement* film, int32_t funktion) {
  if (!film) return {};
  for (const FktElement* f = erstes(film->pFunktionen); f; f = f->pNext) {
    if (f->lFunktion != funktion) continue;
    std::string text;
    if (m_pFilter && m_Db.pruefeFilter(m_pFilter, FILTER_FUNKTION, f->lFunktion, text)) return text;
    return f->cpText;
  }
  return {};
}

// Returns the whole attribute with its leading space, or nothing at all. XmlBox can therefore put
// the result straight behind the title, and a missing, unreadable or unsupported picture just
// leaves the attribute out.
std::string XmlAusgabe::coverAttribut(int32_t boxId) {
  std::string pfad, ext;
  if (!m_App.getCoverDatei(boxId, pfad, &ext)) return {};
  std::string typ;
  std::string e = ext;
  // The comparison below is exact, so ".JPG" has to become ".jpg" first.
  for (char& c : e) c = CApplikation::kleinbuchstabe(c);
  if (e == ".bmp")
    typ = "bmp";
  else if (e == ".jpg")
    typ = "jpeg";
  else if (e == ".gif")
    typ = "gif";
  else
    return {};
  int offen = 0;
  FILE* f = plat::fopenRegular(pfad, offen);  // a FIFO in the cover folder never blocks
  if (!f) return {};
  // a picture above its kind's limit is left out, as an unreadable one
  struct stat st {};
  // The size is taken from the open file and checked before reading, because the whole picture is
  // held in memory as Base64, four characters for every three bytes.
  if (::fstat(::fileno(f), &st) != 0 || uint64_t(st.st_size) > plat::kLimitPicture) {
    std::fclose(f);
    return {};
  }
  std::string daten = CApplikation::base64Datei(f);
  // The error flag must be read before fclose ends the stream. After a read error the text would
  // hold only part of the picture, so it is dropped.
  bool fehler = std::ferror(f) != 0;
  std::fclose(f);
  if (fehler) return {};
  return formatiere(" Cover=\"data:image/%s;base64,%s\"", typ.c_str(), daten.c_str());
}

void XmlAusgabe::XmlBox(const BoxElement* box, bool komplett) {
  if (!box) return;
  if (komplett) XmlKopf();
  // With covers switched off the picture file is not even looked for.
  std::string cover = m_bMitCover ? coverAttribut(box->id) : std::string();
  // The EAN is escaped as well: imported boxes may carry any text there.
  zeile(formatiere("<Box EAN=\"%s\" Verpackungstyp=\"%s\" Titel=\"%s\"%s>",
                   XmlText(box->cpEAN).c_str(),
                   XmlText(getXmlVerpackung(box->Verpackungs_Id)).c_str(),
                   XmlText(box->cpText).c_str(), cover.c_str()));
  for (const ObjektElement* e = erstes(box->pExtras); e; e = e->pNext)
    zeile(formatiere("<Extra>%s</Extra>", XmlText(name(FILTER_EXTRA, e->pObjekt1)).c_str()));
  // The DVDs are written between the opening and closing lines of the box, without a head of their
  // own.
  if (m_bMitUnterobjekten)
    for (const DvdElement* d = erstes(box->pDvds); d; d = d->pNext) XmlDvd(d, false);
  zeile("</Box>");
  if (komplett) XmlEnde();
}

void XmlAusgabe::XmlDvd(const DvdElement* dvd, bool komplett) {
  if (!dvd) return;
  if (komplett) XmlKopf();
  zeile(formatiere(
      "<Dvd Titel=\"%s\" Jahr=\"%d\" SN=\"%u\" BytesLow=\"%u\" BytesHigh=\"%u\" Format=\"%s\">",
      XmlText(dvd->cpText).c_str(), int(dvd->Jahr), unsigned(dvd->SN), unsigned(dvd->BytesLow),
      unsigned(dvd->BytesHigh), XmlText(getXmlFormat(dvd)).c_str()));
  for (int bit = 0; bit < 8; ++bit)
    if (dvd->RC & (1u << bit)) zeile(formatiere("<RC>%d</RC>", bit + 1));
  for (const ObjektElement* e = erstes(dvd->pExtras); e; e = e->pNext)
    zeile(formatiere("<Extra>%s</Extra>", XmlText(name(FILTER_EXTRA, e->pObjekt1)).c_str()));
  if (m_bMitUnterobjekten)
    for (const FilmElement* f = erstes(dvd->pFilme); f; f = f->pNext) XmlFilm(f, false);
  zeile("</Dvd>");
  if (komplett) XmlEnde();
}

void XmlAusgabe::XmlFilm(const FilmElement* film, bool komplett) {
  if (!film) return;
  if (komplett) XmlKopf();
  zeile(formatiere("<Film Titel=\"%s\" FSK=\"%d\" Jahr=\"%d\" Dauer=\"%d\">",
                   XmlText(film->cpTitel).c_str(), int(film->FSK), int(film->Jahr),
                   int(film->Laenge)));
  // The titles are not taken from the film but fetched by its id, and each fetched list must be
  // freed here. Of kind 2 only the first title is written, of kind 3 below every one.
  if (TitelElement* t = m_Db.getFilmTitel(film->id, 2)) {
    zeile(formatiere("<Original-Titel>%s</Original-Titel>",
                     XmlText(m_Db.firstTitelElement(t)->cpTitel).c_str()));
    FreeTitelListe(t);
  }
  if (TitelElement* t = m_Db.getFilmTitel(film->id, 3)) {
    for (const TitelElement* p = m_Db.firstTitelElement(t); p; p = p->pNext)
      zeile(formatiere("<Alternativ-Titel>%s</Alternativ-Titel>", XmlText(p->cpTitel).c_str()));
    FreeTitelListe(t);
  }
  for (const ObjektElement* e = erstes(film->pBildformate); e; e = e->pNext)
    zeile(formatiere("<Bildformat>%s</Bildformat>",
                     XmlText(name(FILTER_BILDFORMAT, e->pObjekt1)).c_str()));
  for (const ObjektElement* e = erstes(film->pGenre); e; e = e->pNext)
    zeile(formatiere("<Genre>%s</Genre>", XmlText(name(FILTER_GENRE, e->pObjekt1)).c_str()));
  // A language without its audio format writes an empty attribute.
  for (const ObjektElement* e = erstes(film->pSprachen); e; e = e->pNext)
    zeile(formatiere("<Sprache Tonformat=\"%s\">%s</Sprache>",
                     XmlText(name(FILTER_TONFORMAT, e->pObjekt2)).c_str(),
                     XmlText(name(FILTER_SPRACHE, e->pObjekt1)).c_str()));
  for (const ObjektElement* e = erstes(film->pUntertitel); e; e = e->pNext)
    zeile(formatiere("<Untertitel>%s</Untertitel>",
                     XmlText(name(FILTER_SPRACHE, e->pObjekt1)).c_str()));
  for (const PersonenElement* p = erstes(film->pPersonen); p; p = p->pNext) {
    // The lines below read the person's fields, so an entry without a person is skipped whole,
    // with its function and aliases.
    if (!p->pPerson) continue;
    zeile(formatiere("<Person Instanz=\"%d\" Name=\"%s\" Vorname=\"%s\">", int(p->pPerson->Instanz),
                     XmlText(p->pPerson->cpName).c_str(), XmlText(p->pPerson->cpVorname).c_str()));
    // The entry holds only a function number; its text comes from the film's function list. A
    // number missing there writes an empty element.
    zeile(
        formatiere("<Funktion>%s</Funktion>", XmlText(getXmlFunktion(film, p->lFunktion)).c_str()));
    for (const ListenElement* a = Tabelle::firstElement(p->pAlias); a; a = a->pNext)
      if (a->pObjekt)
        zeile(formatiere("<Alias>%s</Alias>",
                         XmlText(static_cast<const Datensatz1*>(a->pObjekt)->cpText).c_str()));
    zeile("</Person>");
  }
  // Content and comment are asked for first, so a film without them gets no element instead of an
  // empty one. Line breaks inside these texts pass through unchanged.
  if (m_App.existiertInhalt(film->id))
    zeile("<Inhalt>" + XmlText(m_App.getInhalt(film->id)) + "</Inhalt>");
  if (m_App.existiertKommentar(film->id))
    zeile("<Kommentar>" + XmlText(m_App.getKommentar(film->id)) + "</Kommentar>");
  zeile("</Film>");
  if (komplett) XmlEnde();
}
