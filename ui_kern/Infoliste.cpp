/*
 * Prints a nested text report to the line target: the box calls the DVD report for its DVDs, and
 * that calls the film report for its films. Sub-lists come from the loaded elements, while
 * catalogue names and additional titles are read from the database and the longer texts from the
 * application. Lists returned by the database belong to the caller and are freed after printing.
 * Blocks end with a separator line, and most empty values are left out.
 */
#include "ui_kern/Infoliste.h"

#include "app/CApplikation.h"
#include "app/Log.h"
#include "app/ZeilenZiel.h"
#include "db/datenbank/Datenbank.h"

const char* const INFO_TRENNER =
    "-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-."
    "-.-.-.-.-.-.-.-.-.-.-";

namespace {
const char* const EINZUG = "     ";  // five blanks; entries take two groups

// Element pointers may stand anywhere in their list, so the loops below rewind with this first.
// Null stays null and gives an empty loop.
template <class E>
const E* erstes(const E* p) {
  while (p && p->pPrev) p = p->pPrev;
  return p;
}
}  // namespace

// The three objects are kept as references and must outlive this one.
Infoliste::Infoliste(Datenbank& db, const CApplikation& app, ZeilenZiel& ziel, bool mitIds)
    : m_Db(db), m_App(app), m_Ziel(ziel), m_bIds(mitIds) {}

// gefunden is reported apart from the text because a catalogue row may exist with an empty name.
// Ids below 1 count as no entry and cause no query.
std::string Infoliste::katalogName(int typ, int32_t id, bool& gefunden) {
  gefunden = false;
  Tabelle1* tabelle = m_Db.getTabelle(typ);
  if (!tabelle || id < 1) return {};
  ListenElement* r = tabelle->select(id);
  std::string text;
  if (r && r->pObjekt) {
    gefunden = true;
    // Copied into the string before the result list is freed below.
    text = static_cast<Datensatz1*>(r->pObjekt)->cpText;
  }
  m_Db.FreeUrListe(r);
  return text;
}

void Infoliste::zeigeInfoliste(const BoxElement* box) {
  if (!box) return;
  m_Ziel.addZeile(INFO_TRENNER);
  m_Ziel.addZeile(formatiere("Information zur DVD-Box \"%s\"", box->cpText));
  if (m_bIds) m_Ziel.addZeile(formatiere("Box-ID [%ld]", long(box->id)));
  if (box->cpEAN[0]) m_Ziel.addZeile(formatiere("EAN:\t\t[%s]", box->cpEAN));
  bool gefunden = false;
  std::string verpackung = katalogName(I_VERPACKUNG, box->Verpackungs_Id, gefunden);
  // An empty name is suppressed here, unlike the DVD format, which is printed as soon as its row
  // exists.
  if (gefunden && !verpackung.empty())
    m_Ziel.addZeile(formatiere("Verpackungstyp:\t'%s'", verpackung.c_str()));
  m_Ziel.addZeile(INFO_TRENNER);
  for (const DvdElement* d = erstes(box->pDvds); d; d = d->pNext) zeigeDvdInfoliste(d);
}

// Writes no separator at the start: when called from the box, the line that closed the previous
// block already stands above.
void Infoliste::zeigeDvdInfoliste(const DvdElement* dvd) {
  if (!dvd) return;
  m_Ziel.addZeile(formatiere("Information zur DVD \"%s\"", dvd->cpText));
  if (m_bIds) m_Ziel.addZeile(formatiere("DVD-ID [%ld]", long(dvd->id)));
  if (dvd->Jahr) m_Ziel.addZeile(formatiere("Produktionsjahr:\t%d", int(dvd->Jahr)));
  if (dvd->Laenge) m_Ziel.addZeile(formatiere("Gesamtlänge:\t%d Minuten", int(dvd->Laenge)));
  // RC is a bit mask in which bit 0 means region 1, so a value of 5 prints "1 3 ". The line
  // appears even when no bit is set.
  std::string rc = "Regionalcode(s):\t";
  for (int bit = 0; bit < 8; ++bit)
    if (dvd->RC & (1u << bit)) rc += formatiere("%d ", bit + 1);
  m_Ziel.addZeile(rc);
  if (dvd->SN) m_Ziel.addZeile(formatiere("Seriennummer:\t%u", unsigned(dvd->SN)));
  // Both halves are printed as soon as one is set, so a zero half is still visible beside the
  // other.
  if (dvd->BytesLow || dvd->BytesHigh) {
    m_Ziel.addZeile(formatiere("Bytes Low:\t%u", unsigned(dvd->BytesLow)));
    m_Ziel.addZeile(formatiere("Bytes High:\t%u", unsigned(dvd->BytesHigh)));
  }
  bool gefunden = false;
  std::string format = katalogName(I_FORMAT, dvd->Formate_Id, gefunden);
  if (gefunden) m_Ziel.addZeile(formatiere("DVD-Format:\t'%s'", format.c_str()));
  if (dvd->pExtras) {
    m_Ziel.addZeile("DVD-Extras:");
    // An extra without an object still takes a line, holding just the ten blanks of indentation.
    for (const ObjektElement* e = erstes(dvd->pExtras); e; e = e->pNext)
      m_Ziel.addZeile(formatiere("%s%s%s", EINZUG, EINZUG, e->pObjekt1 ? e->pObjekt1->cpText : ""));
  }
  m_Ziel.addZeile(INFO_TRENNER);
  for (const FilmElement* f = erstes(dvd->pFilme); f; f = f->pNext) zeigeFilmInfoliste(f);
}

void Infoliste::zeigeFilmInfoliste(const FilmElement* film) {
  if (!film) return;
  m_Ziel.addZeile(formatiere("Information zum Film \"%s\"", film->cpTitel));
  if (m_bIds) m_Ziel.addZeile(formatiere("Film-ID [%ld]", long(film->id)));
  // Only the first title of kind 2 is shown, whereas those of kind 3 below are all listed.
  if (TitelElement* t = m_Db.getFilmTitel(film->id, 2)) {
    m_Ziel.addZeile(formatiere("Originaltitel:\t\"%s\"", m_Db.firstTitelElement(t)->cpTitel));
    FreeTitelListe(t);
  }
  if (TitelElement* t = m_Db.getFilmTitel(film->id, 3)) {
    m_Ziel.addZeile("Weitere Titel:");
    for (const TitelElement* p = m_Db.firstTitelElement(t); p; p = p->pNext)
      m_Ziel.addZeile(formatiere("%s%s\"%s\"", EINZUG, EINZUG, p->cpTitel));
    FreeTitelListe(t);
  }
  if (film->FSK) m_Ziel.addZeile(formatiere("Freigabealter:\t%d", int(film->FSK)));
  if (film->Jahr) m_Ziel.addZeile(formatiere("Produktionsjahr:\t%d", int(film->Jahr)));
  if (film->Laenge) m_Ziel.addZeile(formatiere("Gesamtlänge:\t%d Minuten", int(film->Laenge)));

  // A null list prints nothing, not even its heading. Elements without an object keep their line
  // with empty text, and mitTon adds the second object after a slash.
  auto unterliste = [&](const char* kopf, const ObjektElement* liste, bool mitTon) {
    if (!liste) return;
    m_Ziel.addZeile(kopf);
    for (const ObjektElement* e = erstes(liste); e; e = e->pNext) {
      const char* text = e->pObjekt1 ? e->pObjekt1->cpText : "";
      if (mitTon)
        m_Ziel.addZeile(formatiere("%s%s%s / %s", EINZUG, EINZUG, text,
                                   e->pObjekt2 ? e->pObjekt2->cpText : ""));
      else
        m_Ziel.addZeile(formatiere("%s%s%s", EINZUG, EINZUG, text));
    }
  };
  unterliste("Bildformate:", film->pBildformate, false);
  unterliste("Genre:", film->pGenre, false);
  unterliste("Sprachen:", film->pSprachen, true);
  unterliste("Untertitel:", film->pUntertitel, false);

  if (film->pFunktionen) {
    m_Ziel.addZeile("Film-Personen:");
    // Groups persons by function by walking the whole person list once per function. A function
    // heading appears even when no person matches, and a person whose function is not in
    // pFunktionen is not printed.
    for (const FktElement* f = erstes(film->pFunktionen); f; f = f->pNext) {
      m_Ziel.addZeile(formatiere("%s%s%s:", EINZUG, EINZUG, f->cpText));
      for (const PersonenElement* p = erstes(film->pPersonen); p; p = p->pNext) {
        if (p->lFunktion != f->lFunktion || !p->pPerson) continue;
        // Persons are indented by three groups, 15 blanks, and their aliases by four, so the
        // nesting under the function stays visible.
        m_Ziel.addZeile(formatiere("%s%s%s%s", EINZUG, EINZUG, EINZUG,
                                   CApplikation::getNameVorname(p->pPerson).c_str()));
        for (const ListenElement* a = Tabelle::firstElement(p->pAlias); a; a = a->pNext)
          if (a->pObjekt)
            m_Ziel.addZeile(formatiere("%s%s%s%s%s", EINZUG, EINZUG, EINZUG, EINZUG,
                                       static_cast<const Datensatz1*>(a->pObjekt)->cpText));
      }
    }
  }
  // Closes the film's data in any case; the description and the comment below each bring their own
  // closing line when present.
  m_Ziel.addZeile(INFO_TRENNER);
  std::string inhalt = m_App.getInhalt(film->id);
  if (!inhalt.empty()) {
    m_Ziel.addZeile("Inhaltsbeschreibung:");
    m_Ziel.addZeile(inhalt);
    m_Ziel.addZeile(INFO_TRENNER);
  }
  std::string kommentar = m_App.getKommentar(film->id);
  if (!kommentar.empty()) {
    m_Ziel.addZeile("Kommentar:");
    m_Ziel.addZeile(kommentar);
    m_Ziel.addZeile(INFO_TRENNER);
  }
}
