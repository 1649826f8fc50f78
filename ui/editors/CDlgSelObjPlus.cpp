/*
 * Edits an ordered list of pairs, either person and function (kind 12) or object and attribute
 * (kind 9). OnInitDialog copies the caller's pairs into PaarZeile records, which m_Zeilen owns
 * under the keys carried by the rows of the chosen list. Row and record are added and removed
 * together through fuegePaar and loeschePaar. Catalogue edits are saved as soon as their editor is
 * confirmed, even if this dialog is cancelled later. The pairs themselves leave only through OnOK,
 * which reads the rows from top to bottom into m_pErgebnis.
 */
#include "ui/editors/CDlgSelObjPlus.h"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

#include "platform/Charset.h"
#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgAlias.h"
#include "ui/editors/CDlgPersonen.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui_kern/Textsuche.h"

namespace {
// Zeroes the whole field and copies at most N - 1 bytes, so the text always ends in a null byte.
// With N = 4, "abcde" becomes "abc"; a null text leaves the field empty.
template <size_t N>
void setze(char (&feld)[N], const char* text) {
  std::memset(feld, 0, N);
  if (text) std::memcpy(feld, text, strnlen(text, N - 1));
}

std::string getrimmt(const char* t) {
  std::string s = t ? t : "";
  CApplikation::trimme(s);
  return s;
}

bool gleichOhneFall(const std::string& a, const std::string& b) { return plat::equalNoCase(a, b); }
}  // namespace

CDlgSelObjPlus::CDlgSelObjPlus(wxWindow* parent)
    : CDlgSelBasis(parent, "selp",
                   {IDC_GEWAEHLT, IDC_ALLE, IDC_HINZU, IDC_WEG, IDC_HOCH, IDC_RUNTER,
                    IDC_BEARBEITEN, IDC_SUCHEN}) {}

// After OnOK or OnCancel the map is already empty; the loop frees the pairs when the dialog goes
// away without either. It works on the map alone and does not touch the list control.
CDlgSelObjPlus::~CDlgSelObjPlus() {
  for (auto& [k, p] : m_Zeilen) {
    aliasFrei(p->pAlias);
    delete p;
  }
  m_Zeilen.clear();
  FreeObjektListe(m_pErgebnis);
}

void CDlgSelObjPlus::Init(int32_t art, int32_t vorwahl, bool aliasModus, bool merken,
                          ObjektElement* paare, const std::string& name1, const std::string& name2,
                          CMainFrame* frame) {
  // Every kind other than 12 is handled as 9. Init only stores values, since no controls exist
  // yet; paare is kept as a bare pointer and read in OnInitDialog, so the caller's list must live
  // until then.
  m_nArt = art == 12 ? 12 : 9;
  m_lVorwahl = vorwahl;
  m_bAliasModus = aliasModus;
  m_bMerken = merken;
  m_pPaare = paare;
  m_strName1 = name1;
  m_strName2 = name2;
  setFrame(frame);
}

// The instance is part of the identity: two entries with the same names but instances 1 and 2 are
// different persons. Names are compared trimmed and without regard to case, so " Berg" equals
// "berg".
bool CDlgSelObjPlus::gleichePerson(const Datensatz8& a, const Datensatz8& b) {
  return a.Instanz == b.Instanz && gleichOhneFall(getrimmt(a.cpName), getrimmt(b.cpName)) &&
         gleichOhneFall(getrimmt(a.cpVorname), getrimmt(b.cpVorname));
}

std::string CDlgSelObjPlus::personenText(const Datensatz8& p, bool mitInstanz) {
  std::string t = CApplikation::getPersonenName(&p, 2);
  // Instances 0 and 1 get no suffix; instance 2 gives " [2]".
  if (mitInstanz && p.Instanz > 1) t += formatiere(" [%d]", int(p.Instanz));
  return t;
}

// Only the first alias is shown; with mitMarke, " [*]" tells that more follow. An empty list gives
// an empty text.
std::string CDlgSelObjPlus::aliasText(ListenElement* liste, bool mitMarke) {
  ListenElement* erstes = Tabelle::firstElement(liste);
  if (!erstes || !erstes->pObjekt) return std::string();
  std::string t = static_cast<Datensatz1*>(erstes->pObjekt)->cpText;
  if (mitMarke && erstes->pNext) t += " [*]";
  return t;
}

void CDlgSelObjPlus::aliasFrei(ListenElement* liste) {
  if (liste) Tabelle::delListe(liste);
}

void CDlgSelObjPlus::createControls() {
  erzeugeGewaehlt();
  m_pAttribut = choice(IDC_ATTRIBUT, du(186, 7), duSize(140, 12));
  m_pAlle = new CBerichtsListe(client(), IDC_ALLE, du(186, 36), duSize(140, 120));
  button(IDC_ATTR_BEARBEITEN, "B&earbeiten", 200, 21, 42, 14);
  button(IDC_SETZEN, "&Setzen", 250, 21, 42, 14);
  erzeugeKnoepfe(40, [this] { button(IDC_ALIAS, "A&lias", 150, 60, 30, 14); });
  verbinde();
  knopf(IDC_SETZEN, [this] { OnSetzen(); });
  knopf(IDC_BEARBEITEN, [this] { OnBtnedit1(); });
  knopf(IDC_ATTR_BEARBEITEN, [this] { OnAttrBearbeiten(); });
  knopf(IDC_ALIAS, [this] { bearbeiteAlias(); });
  // a moved focus row decides on the alias button
  m_pGewaehlt->Bind(wxEVT_LIST_ITEM_FOCUSED, [this](wxListEvent& e) {
    e.Skip();
    updateKnoepfe();
  });
}

// The key, not the row number, ties a row to its record, because row numbers shift when rows are
// moved or deleted. A row out of range, such as -1 for "none", gives null, so callers can pass a
// search result straight in.
PaarZeile* CDlgSelObjPlus::getPaar(int zeile) const {
  if (zeile < 0 || zeile >= m_pGewaehlt->GetItemCount()) return nullptr;
  auto i = m_Zeilen.find(m_pGewaehlt->getKey(zeile));
  return i == m_Zeilen.end() ? nullptr : i->second;
}

// m_AttributIds runs parallel to the entries of the choice: entry i has the id at index i. A
// change to one must be made to the other at the same index. 0 means that nothing is selected.
int32_t CDlgSelObjPlus::getAttributId() const {
  int s = m_pAttribut->GetSelection();
  return s >= 0 && s < int(m_AttributIds.size()) ? m_AttributIds[s] : 0;
}

int CDlgSelObjPlus::findeAttribut(int32_t id) const {
  for (size_t i = 0; i < m_AttributIds.size(); ++i)
    if (m_AttributIds[i] == id) return int(i);
  return -1;
}

std::string CDlgSelObjPlus::objektText(int32_t id) {
  ListenElement* e = datenbank.findUrObjekt(id, m_nArt);
  if (!e || !e->pObjekt) return std::string();
  if (m_nArt == 12) return personenText(*static_cast<Datensatz8*>(e->pObjekt), true);
  return static_cast<Datensatz1*>(e->pObjekt)->cpText;
}

// Takes ownership of p. The counter gives each row a key not used before in this dialog, so the
// key of a deleted row cannot lead to a later pair. The column order differs by kind, which is why
// later text changes go through objektSpalte and attributSpalte.
int CDlgSelObjPlus::fuegePaar(PaarZeile* p, const std::string& objekt,
                              const std::string& attribut) {
  int32_t k = m_nNaechsterSchluessel++;
  m_Zeilen[k] = p;
  std::vector<std::string> texte;
  if (m_nArt == 12)
    texte = {attribut, objekt, aliasText(p->pAlias, true)};
  else
    texte = {objekt, attribut};
  return m_pGewaehlt->fuegeZeile(k, texte);
}

void CDlgSelObjPlus::fuelleAttribute(int32_t waehle) {
  m_pAttribut->Clear();
  m_AttributIds.clear();
  for (ListenElement* e = datenbank.getUrObjektListe(attributArt()); e; e = e->pNext) {
    // Elements without a record are left out of both the choice and the id list, which keeps the
    // two parallel.
    if (!e->pObjekt) continue;
    m_pAttribut->Append(plat::toUi(static_cast<Datensatz1*>(e->pObjekt)->cpText));
    m_AttributIds.push_back(e->pObjekt->id);
  }
  int i = findeAttribut(waehle);
  // An id that is not in the list falls back to the first entry; an empty catalogue leaves no
  // selection.
  if (i < 0 && !m_AttributIds.empty()) i = 0;
  if (i >= 0) m_pAttribut->SetSelection(i);
}

bool CDlgSelObjPlus::OnInitDialog() {
  CDlgSelBasis::OnInitDialog();
  // Lays the controls out now, because the column widths below are taken from the lists' client
  // widths.
  setInitialisiert();
  EnableDlgItem(IDC_ALIAS, false);
  std::string objektName = m_nArt == 12 ? m_strName2 : m_strName1;
  setCaption(objektName);
  int w = m_pGewaehlt->GetClientSize().x;
  if (m_nArt == 12) {
    m_pGewaehlt->InsertColumn(0, m_strName1, w / 3);
    m_pGewaehlt->InsertColumn(1, m_strName2, w / 3);
    m_pGewaehlt->InsertColumn(2, "Alias", w / 3);
  } else {
    m_pGewaehlt->InsertColumn(0, m_strName1, w / 2);
    m_pGewaehlt->InsertColumn(1, m_strName2, w / 2);
  }
  m_pAlle->InsertColumn(0, objektName, m_pAlle->GetClientSize().x);
  loescheAllePaare(true);
  for (ObjektElement* e = m_pPaare; e; e = e->pNext) {
    auto* p = new PaarZeile;
    std::string objekt, attribut;
    if (m_nArt == 12) {
      p->lObjekt = e->pPerson ? e->pPerson->id : 0;
      p->lAttribut = e->pObjekt1 ? e->pObjekt1->id : 0;
      p->lLinkId = e->lLinkId;
      // The pair gets its own alias list, so editing or freeing it here leaves the caller's
      // elements alone.
      p->pAlias = datenbank.copyAliasListe(e->pAlias);
      objekt = e->pPerson ? personenText(*e->pPerson, true) : std::string();
      attribut = e->pObjekt1 ? e->pObjekt1->cpText : "";
    } else {
      p->lObjekt = e->pObjekt1 ? e->pObjekt1->id : 0;
      p->lAttribut = e->pObjekt2 ? e->pObjekt2->id : 0;
      objekt = e->pObjekt1 ? e->pObjekt1->cpText : "";
      attribut = e->pObjekt2 ? e->pObjekt2->cpText : "";
    }
    int z = fuegePaar(p, objekt, attribut);
    // In alias mode m_lVorwahl is compared with the link id. If several pairs carry it, the last
    // one wins.
    if (m_bAliasModus && m_nArt == 12 && p->lLinkId == m_lVorwahl) m_nVorwahlZeile = z;
  }
  m_pAlle->loescheAlle();
  ListenElement* alle = m_nArt == 12 ? datenbank.getUrPersonListe() : datenbank.getUrObjektListe(9);
  for (ListenElement* e = alle; e; e = e->pNext)
    if (e->pObjekt) m_pAlle->fuegeSortiert(e->pObjekt->id, {objektText(e->pObjekt->id)});
  fuelleAttribute(m_nArt == 12 ? m_lVorwahl : 0);
  if (CApplikation* app = dieApp()) {
    // The stored value is a position in the choice, not an id. It replaces the preselection only
    // when m_bMerken is set, and a position past the end selects nothing: with 12 entries, 11 is
    // the last valid value.
    int32_t index = 0;
    app->leseDword(schluessel(), index);
    if (m_bMerken)
      m_pAttribut->SetSelection(index >= 0 && index < int(m_AttributIds.size()) ? index
                                                                                : wxNOT_FOUND);
  }
  // Here the dialog is only a shell around the alias editor, whose result ends it at once. The row
  // must be selected first, since bearbeiteAlias works on the first selected row. OnOK and
  // OnCancel remove all the rows, so the code after this block has to cope with an empty list.
  if (m_bAliasModus && m_nVorwahlZeile >= 0) {
    CApplikation::selectListItem(m_pGewaehlt, m_nVorwahlZeile);
    m_pGewaehlt->setSelectionMark(m_nVorwahlZeile);
    if (bearbeiteAlias() == plat::IDOK)
      OnOK();
    else
      OnCancel();
  }
  updateKnoepfe();
  return true;
}

void CDlgSelObjPlus::updateKnoepfe() {
  if (!m_pGewaehlt) return;
  CDlgSelBasis::updateKnoepfe();
  int n = m_pGewaehlt->GetSelectedItemCount();
  int z = m_pGewaehlt->getSelectionMark();
  long s = z >= 0 && z < m_pGewaehlt->GetItemCount()
               ? m_pGewaehlt->GetItemState(z, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED)
               : 0;
  // One selected row is not enough: the marked row itself must be both selected and focused, since
  // mark, focus and selection can lie on different rows.
  bool alias = m_nArt == 12 && n == 1 && getPaar(z) && (s & wxLIST_STATE_SELECTED) &&
               (s & wxLIST_STATE_FOCUSED);
  EnableDlgItem(IDC_ALIAS, alias);
}

// An id of 0 matches anything: istDoppelt(5, 0) asks whether object 5 occurs in any pair,
// istDoppelt(5, 3) whether exactly that pair exists.
bool CDlgSelObjPlus::istDoppelt(int32_t o, int32_t a) const {
  for (const auto& [k, p] : m_Zeilen)
    if ((o == 0 || o == p->lObjekt) && (a == 0 || a == p->lAttribut)) return true;
  return false;
}

void CDlgSelObjPlus::OnHinzu() {
  int32_t attribut = getAttributId();
  if (m_pAttribut->GetSelection() < 0) return;
  std::string attrText = plat::fromUi(m_pAttribut->GetStringSelection());
  for (int z : m_pAlle->getAuswahl()) {
    int32_t objekt = m_pAlle->getKey(z);
    // Only the exact pair is refused; the same object may be added again with another attribute.
    if (istDoppelt(objekt, attribut)) continue;
    auto* p = new PaarZeile;
    p->lObjekt = objekt;
    p->lAttribut = attribut;
    int neu = fuegePaar(p, m_pAlle->getText(z, 0), attrText);
    m_pGewaehlt->waehleDazu(neu);
  }
  m_pGewaehlt->SetFocus();
  // Called directly as well as through the focus event, so the all list is deselected even if the
  // chosen list already had the focus. Running it twice changes nothing.
  OnFokus(m_pGewaehlt);
}

// The key has to be read before the row goes, as it is the only way to the record. mitAlias is
// false when the alias list has been handed over or freed already.
void CDlgSelObjPlus::loeschePaar(int zeile, bool mitAlias) {
  int32_t k = m_pGewaehlt->getKey(zeile);
  auto i = m_Zeilen.find(k);
  if (i != m_Zeilen.end()) {
    if (mitAlias) aliasFrei(i->second->pAlias);
    delete i->second;
    m_Zeilen.erase(i);
  }
  m_pGewaehlt->loescheZeile(zeile);
}

// loeschePaar removes the row even when its key has no record, so the loop always ends.
void CDlgSelObjPlus::loescheAllePaare(bool mitAlias) {
  while (m_pGewaehlt->GetItemCount() > 0) loeschePaar(0, mitAlias);
  // Records left without a row are freed here.
  for (auto& [k, p] : m_Zeilen) {
    if (mitAlias) aliasFrei(p->pAlias);
    delete p;
  }
  m_Zeilen.clear();
}

void CDlgSelObjPlus::OnWeg() {
  // Selects the objects of the leaving rows in the all list, so that they can be added back
  // directly. This has to come before the deletion, which frees the records.
  for (int z : m_pGewaehlt->getAuswahl()) {
    PaarZeile* p = getPaar(z);
    if (!p) continue;
    int a = m_pAlle->findeKey(p->lObjekt);
    if (a >= 0) m_pAlle->waehleDazu(a);
  }
  std::vector<int> weg = m_pGewaehlt->getAuswahl();
  // Sorted from the highest row down, because each deletion moves the rows below it up. For rows 2
  // and 5, deleting 2 first would turn 5 into 4.
  std::sort(weg.rbegin(), weg.rend());
  for (int z : weg) loeschePaar(z, true);
  // The old mark could now point at a different row.
  m_pGewaehlt->setSelectionMark(-1);
  m_pAlle->SetFocus();
  OnFokus(m_pAlle);
}

// Only persons have aliases, so a double click edits those instead of removing the row.
void CDlgSelObjPlus::OnDoppelKlick() {
  if (m_nArt == 12)
    bearbeiteAlias();
  else
    OnWeg();
}

void CDlgSelObjPlus::popup() {
  int m = m_pGewaehlt->getSelectionMark();
  if (m < 0 || m_pGewaehlt->GetSelectedItemCount() != 1) return;
  wxMenu menue;
  if (m_nArt == 12 && getPaar(m)) {
    menue.Append(ID_POPUP_ALIAS, plat::toUi("Alias"));
    menue.AppendSeparator();
  }
  menue.Append(ID_POPUP_HOCH, plat::toUi("Hoch"));
  menue.Append(ID_POPUP_RUNTER, plat::toUi("Runter"));
  // A menu closed without a choice returns an id that matches none of the entries, so nothing
  // happens.
  int wahl = window()->GetPopupMenuSelectionFromUser(menue);
  if (wahl == ID_POPUP_ALIAS) bearbeiteAlias();
  if (wahl == ID_POPUP_HOCH) OnHoch();
  if (wahl == ID_POPUP_RUNTER) OnRunter();
}

void CDlgSelObjPlus::OnSetzen() {
  int s = m_pAttribut->GetSelection();
  if (s < 0) return;
  // Stores the position that OnInitDialog reads back under the same key.
  if (CApplikation* app = dieApp()) app->schreibeDword(schluessel(), uint32_t(s));
}

ListenElement* CDlgSelObjPlus::sucheTreffer(const std::string& muster) {
  if (m_nArt != 12) return sucheText(9, muster);
  // by name, then by first name, one behind the other
  ListenElement* treffer = nullptr;
  Tabelle8* t = datenbank.getTabellePerson();
  for (int feld = 0; feld < 2 && t; ++feld) {
    ListenElement* teil = textsuche::behalte(t->selectAll(), [&](const Datensatz* d) {
      auto* p = static_cast<const Datensatz8*>(d);
      return textsuche::passt(feld == 0 ? p->cpName : p->cpVorname, muster);
    });
    if (!treffer) {
      treffer = teil;
    } else if (teil) {
      // The lists are linked in both directions so that they form one chain, which OnSuchen then
      // frees with a single delListe.
      ListenElement* letztes = Tabelle::lastElement(treffer);
      letztes->pNext = teil;
      teil->pPrev = letztes;
    }
  }
  return treffer;
}

void CDlgSelObjPlus::OnBtnedit1() {
  if (m_nArt != 12) {
    bearbeiteKatalog(I_SPRACHE, [this](ListenElement* bearbeitet, ListenElement* gecacht) {
      uebernehmeObjekte(bearbeitet, gecacht, nullptr, 0);
    });
    return;
  }
  ListenElement* liste = datenbank.getUrObjektListe(m_nArt);
  // Without a chosen function the person editor starts with function 1.
  int32_t attribut = m_pAttribut->GetSelection() >= 0 ? getAttributId() : 1;
  ListenElement* ergebnis = nullptr;
  ListenElement* filmPersonen = nullptr;
  int32_t funktion = 0;
  int rc = plat::IDCANCEL;
  {
    // The block destroys the dialog before its result is taken over, so the lists and the function
    // are fetched first. The film-person list belongs to this method from then on and is passed on
    // or freed below.
    CDlgPersonen dlg;
    dlg.setDaten(liste, true, attribut);
    dlg.setFrame(getFrame());
    rc = dlg.DoModal();
    ergebnis = dlg.getListe();
    filmPersonen = dlg.getFilmPersonen();
    funktion = dlg.getFunktion();
  }
  if (rc == plat::IDOK) {
    uebernehmeObjekte(ergebnis, liste, filmPersonen, funktion);
    return;
  }
  verwirfMarken(ergebnis);
  if (filmPersonen) datenbank.FreeUrListe(filmPersonen);
}

void CDlgSelObjPlus::OnAttrBearbeiten() {
  bearbeiteKatalog(attributArt(), [this](ListenElement* bearbeitet, ListenElement* gecacht) {
    uebernehmeAttribute(bearbeitet, gecacht);
  });
}

// Carries a confirmed catalogue edit into the picker: it saves the list, replays the marks on both
// lists, turns film persons into pairs, and refreshes the tree and the cache. The marks are 1 for
// changed, 2 for removed and 4 for new.
void CDlgSelObjPlus::uebernehmeObjekte(ListenElement* bearbeitet, ListenElement* gecacht,
                                       ListenElement* filmPersonen, int32_t funktion) {
  wxBusyCursor warten;
  ListenElement* erstes = datenbank.firstListenElement(bearbeitet);
  int32_t attribut = getAttributId();
  // Has to come first: new entries start with id -1, and the code below accepts them only once
  // they have a positive id.
  datenbank.saveObjektListe(erstes, m_nArt);
  // The removed rows go first: a person new in this edit may take the id
  // that a removed one freed, and its pair and all-list row must stay.
  for (ListenElement* e = erstes; e; e = e->pNext) {
    if (!e->pObjekt) continue;
    int32_t id = e->pObjekt->id;
    std::string text = m_nArt == 12 ? personenText(*static_cast<Datensatz8*>(e->pObjekt), false)
                                    : std::string(static_cast<Datensatz1*>(e->pObjekt)->cpText);
    if (e->nStatus == 1) {
      int a = m_pAlle->findeKey(id);
      if (a >= 0) m_pAlle->setText(a, 0, text);
      for (int z = 0; z < m_pGewaehlt->GetItemCount(); ++z)
        if (PaarZeile* p = getPaar(z); p && p->lObjekt == id)
          m_pGewaehlt->setText(z, objektSpalte(), text);
    } else if (e->nStatus == 2) {
      // Runs backwards because loeschePaar moves the following rows up.
      for (int z = m_pGewaehlt->GetItemCount() - 1; z >= 0; --z)
        if (PaarZeile* p = getPaar(z); p && p->lObjekt == id) {
          for (ListenElement* a = Tabelle::firstElement(p->pAlias); a;) {
            ListenElement* n = a->pNext;
            schreibeLog(LOG_SPEICHER,
                        "[free] pdil1->pListe->pObjekt = [%s] {CDlgSelObjPlus::OnBtnedit1()}",
                        zeigerText(a->pObjekt).c_str());
            schreibeLog(LOG_SPEICHER, "[free] pdil1->pListe = [%s] {CDlgSelObjPlus::OnBtnedit1()}",
                        zeigerText(a).c_str());
            // Cut out of the chain, so that delListe frees this element alone; its successor was
            // saved above.
            a->pPrev = a->pNext = nullptr;
            Tabelle::delListe(a);
            a = n;
          }
          // The aliases are gone already, so the pointer is cleared and loeschePaar is told not to
          // free them again.
          p->pAlias = nullptr;
          loeschePaar(z, false);
        }
      int a = m_pAlle->findeKey(id);
      // Only kind 9 turns a new entry into a pair here. New persons arrive through the film-person
      // list below, which also carries their function.
      if (a >= 0) m_pAlle->loescheZeile(a);
    } else if (e->nStatus == 4 && m_nArt == 9 && id > 0 && m_pAttribut->GetSelection() >= 0) {
      auto* p = new PaarZeile;
      p->lObjekt = id;
      p->lAttribut = attribut;
      fuegePaar(p, text, plat::fromUi(m_pAttribut->GetStringSelection()));
      m_pAlle->fuegeSortiert(id, {text});
    }
  }
  if (m_nArt == 12) {
    ListenElement* fp = datenbank.firstListenElement(filmPersonen);
    // duplicates out
    for (ListenElement* e = fp; e; e = e->pNext)
      for (ListenElement* d = e->pNext; d;) {
        // Saved before d may be deleted. The first of several equal persons stays, whatever
        // function the later ones carry.
        ListenElement* n = d->pNext;
        if (d->pObjekt && e->pObjekt &&
            gleichePerson(*static_cast<Datensatz8*>(e->pObjekt),
                          *static_cast<Datensatz8*>(d->pObjekt)))
          delListenElement(d, &fp);
        d = n;
      }
    // Each film person takes its id from the equal entry in the saved catalogue list. Without such
    // an entry, or with one that got no positive id, it is dropped.
    for (ListenElement* e = fp; e;) {
      ListenElement* n = e->pNext;
      auto* person = static_cast<Datensatz8*>(e->pObjekt);
      ListenElement* gleich = nullptr;
      // a person removed in this very edit is no match
      for (ListenElement* b = erstes; b && person; b = b->pNext)
        if (b->pObjekt && b->nStatus != 2 &&
            gleichePerson(*person, *static_cast<Datensatz8*>(b->pObjekt))) {
          gleich = b;
          break;
        }
      if (!gleich || gleich->pObjekt->id <= 0) {
        delListenElement(e, &fp);
        e = n;
        continue;
      }
      person->id = gleich->pObjekt->id;
      // The person's own function counts when it is at least 1, otherwise the one selected in the
      // choice: lWert 3 gives 3, lWert 0 gives attribut.
      int32_t fkt = e->lWert >= 1 ? e->lWert : attribut;
      int fi = findeAttribut(fkt);
      // The function must be an entry of the choice, whose position also supplies the row's text,
      // and the pair must be new.
      if (fi >= 0 && !istDoppelt(person->id, fkt)) {
        auto* p = new PaarZeile;
        p->lObjekt = person->id;
        p->lAttribut = fkt;
        fuegePaar(p, personenText(*person, false), plat::fromUi(m_pAttribut->GetString(fi)));
        // the all list holds each person once
        if (m_pAlle->findeKey(person->id) < 0)
          m_pAlle->fuegeSortiert(person->id, {personenText(*person, true)});
      }
      e = n;
    }
    // Deleting the first element moves fp, so the parameter is brought up to date before the list
    // is freed through it.
    filmPersonen = fp;
  }
  CMainFrame* f = getFrame();
  if (CLeftView* v = f ? f->getLeftView() : nullptr)
    datenbank.aktualisiereBaum(v, v->getErstesItem(), m_nArt, m_nArt == 9 ? 10 : 0, erstes);
  // Freed only after the tree update, which still reads it. The cached list is not freed here but
  // left to resetUrObjektListe.
  if (erstes != gecacht) datenbank.FreeUrListe(erstes);
  // For persons the function last used in the editor becomes the selected one, ready for the next
  // addition.
  int w = findeAttribut(m_nArt == 12 ? funktion : attribut);
  if (w >= 0) m_pAttribut->SetSelection(w);
  datenbank.resetUrObjektListe(m_nArt);
  if (filmPersonen) datenbank.FreeUrListe(filmPersonen);
  updateKnoepfe();
}

// The counterpart of uebernehmeObjekte for the attribute side: after saving, the marks are
// replayed on the attribute column, the choice and m_AttributIds.
void CDlgSelObjPlus::uebernehmeAttribute(ListenElement* bearbeitet, ListenElement* gecacht) {
  wxBusyCursor warten;
  ListenElement* erstes = datenbank.firstListenElement(bearbeitet);
  int art = attributArt();
  datenbank.saveObjektListe(erstes, art);
  for (ListenElement* e = erstes; e; e = e->pNext) {
    if (!e->pObjekt) continue;
    int32_t id = e->pObjekt->id;
    // the fixed functions stay as the database keeps them
    if (art == 17 && (id == 1 || id == 2) && (e->nStatus == 1 || e->nStatus == 2)) continue;
    std::string text = static_cast<Datensatz1*>(e->pObjekt)->cpText;
    int i = findeAttribut(id);
    if (e->nStatus == 1) {
      for (int z = 0; z < m_pGewaehlt->GetItemCount(); ++z)
        if (PaarZeile* p = getPaar(z); p && p->lAttribut == id)
          m_pGewaehlt->setText(z, attributSpalte(), text);
      if (i >= 0) {
        // The selection is noted before the text changes and set again afterwards, in case
        // replacing the entry drops it.
        bool gewaehlt = m_pAttribut->GetSelection() == i;
        m_pAttribut->SetString(i, plat::toUi(text));
        if (gewaehlt) m_pAttribut->SetSelection(i);
      }
    } else if (e->nStatus == 2) {
      // Removing an attribute takes along each pair that uses it, aliases included; backwards,
      // since rows move up.
      for (int z = m_pGewaehlt->GetItemCount() - 1; z >= 0; --z)
        if (PaarZeile* p = getPaar(z); p && p->lAttribut == id) loeschePaar(z, true);
      if (i >= 0) {
        bool gewaehlt = m_pAttribut->GetSelection() == i;
        m_pAttribut->Delete(i);
        // Entry and id go together, or every later position would name the wrong attribute. If the
        // deleted entry was selected, the first remaining one takes over.
        m_AttributIds.erase(m_AttributIds.begin() + i);
        if (gewaehlt) m_pAttribut->SetSelection(m_AttributIds.empty() ? wxNOT_FOUND : 0);
      }
    } else if (e->nStatus == 4 && id > 0) {
      // Appended at the end of both lists and selected; after several new attributes the last one
      // stays selected.
      m_pAttribut->Append(plat::toUi(text));
      m_AttributIds.push_back(id);
      m_pAttribut->SetSelection(int(m_AttributIds.size()) - 1);
    }
  }
  CMainFrame* f = getFrame();
  if (CLeftView* v = f ? f->getLeftView() : nullptr) {
    if (m_nArt == 9)
      datenbank.aktualisiereBaum(v, v->getErstesItem(), 9, 10, erstes);
    else
      datenbank.aktualisiereBaum(v, v->getErstesItem(), -12, 17, erstes);
  }
  if (erstes != gecacht) datenbank.FreeUrListe(erstes);
  datenbank.resetUrObjektListe(art);
  updateKnoepfe();
}

// Edits the aliases of the first selected row and returns the dialog's result, or 0 when there is
// no pair. Column 1 holds the person's name, as aliases exist for kind 12.
int CDlgSelObjPlus::bearbeiteAlias() {
  int z = m_pGewaehlt->getErsteAuswahl();
  PaarZeile* p = getPaar(z);
  if (!p) return 0;
  CDlgAlias dlg;
  dlg.setDaten(getFrame(), p->pAlias, m_pGewaehlt->getText(z, 1));
  int rc = dlg.DoModal();
  if (rc == plat::IDOK) uebernehmeAliase(z, dlg.getListe());
  return rc;
}

// Replays the marks of the alias editor on the pair's list. If the pair has a link id, new aliases
// are written to the database at once; without one they only stay in the list, which OnOK hands
// over.
void CDlgSelObjPlus::uebernehmeAliase(int zeile, ListenElement* liste) {
  PaarZeile* p = getPaar(zeile);
  if (!p) return;
  // the alias dialog works on the pair's own list; an empty one may come back new
  p->pAlias = Tabelle::firstElement(liste ? liste : p->pAlias);
  datenbank.resetUrObjektListe(I_ALIAS);
  Tabelle1* alias = datenbank.getTabelle(I_ALIAS);
  // new aliases follow the link's existing ones
  int pos = 1;
  if (p->lLinkId > 0) {
    Datensatz2 b;
    b.DVD_Id = p->lLinkId;
    ListenElement* da = datenbank.getFilmAlias(b);
    // Finds the first free position after the existing links: with positions 1, 2 and 4, pos
    // becomes 5 and two new aliases get 5 and 6. Without links it stays 1.
    for (ListenElement* r = da; r; r = r->pNext)
      if (r->pObjekt) pos = std::max(pos, static_cast<Datensatz2*>(r->pObjekt)->Pos + 1);
    Tabelle::delListe(da);
  }
  for (ListenElement* e = p->pAlias; e;) {
    ListenElement* n = e->pNext;
    auto* s = static_cast<Datensatz1*>(e->pObjekt);
    if (!s) {
      e = n;
      continue;
    }
    if (e->nStatus == 4) {
      if (p->lLinkId > 0 && alias) {
        // The insert works on a copy with id 0. If it yields no id, the list's record stays as it
        // was and no link is written.
        Datensatz1 neu = *s;
        neu.id = 0;
        int32_t id = alias->insert(neu);
        if (id > 0) {
          s->id = id;
          Datensatz2 link;
          link.DVD_Id = p->lLinkId;
          link.Objekt1_Id = id;
          link.Pos = uint16_t(pos++);
          datenbank.insertFilmAlias(link);
        }
      }
    } else if (e->nStatus == 2) {
      // An alias that never got an id has nothing in the database and is only taken out of the
      // list.
      if (s->id > 0 && alias) {
        alias->del(s->id, true);
        Datensatz2 b;
        b.DVD_Id = p->lLinkId;
        b.Objekt1_Id = s->id;
        ListenElement* links = datenbank.getFilmAlias(b);
        for (ListenElement* r = links; r; r = r->pNext)
          if (r->pObjekt) datenbank.getTabelleFilmAlias()->del(r->pObjekt->id, false);
        Tabelle::delListe(links);
      }
      // Gets the address of the pair's pointer, so that p->pAlias stays valid when the first
      // element is removed.
      delListenElement(e, &p->pAlias);
      e = n;
      continue;
    } else if (e->nStatus == 1 && alias) {
      alias->update(*s);
    }
    // Clears the mark, so that opening the aliases again does not insert or update the same entry
    // a second time.
    e->nStatus = 0;
    e = n;
  }
  m_pGewaehlt->setText(zeile, 2, aliasText(p->pAlias, false));
}

// Builds the result from the rows in their present order, the first row getting position 1. Every
// record is newly allocated, with texts looked up in the catalogue by id; an id not found there
// keeps its id but gets no text from it.
void CDlgSelObjPlus::OnOK() {
  FreeObjektListe(m_pErgebnis);
  m_pErgebnis = nullptr;
  for (int z = 0; z < m_pGewaehlt->GetItemCount(); ++z) {
    PaarZeile* p = getPaar(z);
    if (!p) continue;
    auto* e = new ObjektElement;
    e->Pos = uint16_t(z + 1);
    auto name1 = [](int32_t id, int art) {
      auto* s = new Datensatz1;
      s->id = id;
      ListenElement* u = datenbank.findUrObjekt(id, art);
      if (u && u->pObjekt) setze(s->cpText, static_cast<Datensatz1*>(u->pObjekt)->cpText);
      return s;
    };
    // Persons fill pObjekt1 with the function and pPerson with the person; kind 9 puts the object
    // in pObjekt1 and the attribute in pObjekt2. OnInitDialog reads the same arrangement.
    if (m_nArt == 12) {
      e->pObjekt1 = name1(p->lAttribut, 17);
      auto* person = new Datensatz8;
      person->id = p->lObjekt;
      ListenElement* u = datenbank.findUrObjekt(p->lObjekt, 12);
      if (u && u->pObjekt) {
        auto* q = static_cast<Datensatz8*>(u->pObjekt);
        person->Instanz = q->Instanz;
        setze(person->cpName, q->cpName);
        setze(person->cpVorname, q->cpVorname);
      }
      e->pPerson = person;
      e->pAlias = p->pAlias;  // handed over
      p->pAlias = nullptr;
    } else {
      e->pObjekt1 = name1(p->lObjekt, 9);
      e->pObjekt2 = name1(p->lAttribut, 10);
    }
    datenbank.addObjektElement(e, &m_pErgebnis);
  }
  // The alias lists now belong to the result, so only the pair records are freed.
  loescheAllePaare(false);
  EndDialog(plat::IDOK);
}

// Frees the pairs with their alias copies. What the catalogue and alias editors have already
// written to the database stays.
void CDlgSelObjPlus::OnCancel() {
  loescheAllePaare(true);
  EndDialog(plat::IDCANCEL);
}

void CDlgSelObjPlus::layout(const wxSize& c) {
  if (!bereit() || !m_pAttribut) return;
  int halb = c.x / 2, m = c.y / 2;
  m_pAttribut->SetSize(halb + 28, 11, c.x - 6 - halb - 28, -1);
  // GTK's drop-down list is taller than the template's: the buttons under it
  // and the all list move down by what it takes more
  int mehr = std::max(0, m_pAttribut->GetSize().y - 21);
  m_pAlle->SetSize(halb + 28, 57 + mehr, c.x - 6 - halb - 28, c.y - 55 - 57 - mehr);
  // Follows the all list's SetSize, because mitteAlle centres the buttons by that list's width.
  legeAn(c);
  // Sits between "<==" and "==>": at a height of 400 and buttons 23 high it spans 148 to 171, with
  // hinzu ending at 142 and weg starting at 176.
  setzeUnten(IDC_ALIAS, halb - groesse(IDC_ALIAS).x / 2, m - groesse(IDC_ALIAS).y / 2 - 18);
  int cc = mitteAlle(c);
  setzeOben(IDC_ATTR_BEARBEITEN, cc - groesse(IDC_ATTR_BEARBEITEN).x / 2 - 4, 34 + mehr);
  setzeOben(IDC_SETZEN, cc - groesse(IDC_SETZEN).x / 2 + 76, 34 + mehr);
}
