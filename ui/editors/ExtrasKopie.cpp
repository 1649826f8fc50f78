/*
 * Helpers for editors that change an object's extras or pick one catalogue entry. In extras,
 * kopiere makes a detached copy of the loaded list, zeige and waehle work on that copy, and
 * entferneAusBaum discards the loaded list with its tree items. In katalogwahl, a combo box and a
 * vector of ids run in parallel: entry i of the box has the id ids[i]. Only fuelle changes the
 * two, and the other functions rely on their match.
 */
#include "ui/editors/ExtrasKopie.h"

#include <wx/choice.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgSelObjekte.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui_kern/Spaltensortierung.h"

namespace extras {

ListenElement* kopiere(ObjektElement* liste, const char* klasse) {
  ListenElement* kopie = nullptr;
  for (ObjektElement* e = liste; e; e = e->pNext) {
    auto* p = new ListenElement;
    schreibeLog(LOG_SPEICHER, "[malloc] p = [%s] {%s::ListeKopieren}", zeigerText(p).c_str(),
                klasse);
    if (!e->pObjekt1) {
      schreibeLog(LOG_SPEICHER, "[free] p = [%s] {%s::ListeKopieren}", zeigerText(p).c_str(),
                  klasse);
      delete p;
      continue;
    }
    // The record itself is copied, so dropping or replacing elements of the copy leaves the loaded
    // list untouched.
    auto* s = new Datensatz1(*e->pObjekt1);
    schreibeLog(LOG_SPEICHER, "[new] pObj1 = [%s] {%s::ListeKopieren}", zeigerText(s).c_str(),
                klasse);
    p->pObjekt = s;
    datenbank.addListenElement(p, &kopie);
  }
  return kopie;
}

// Each row carries its record's id. Elements without a record get no row, so row numbers need not
// match list positions.
void zeige(CBerichtsListe* liste, ListenElement* kopie) {
  liste->loescheAlle();
  for (ListenElement* e = datenbank.firstListenElement(kopie); e; e = e->pNext)
    if (e->pObjekt)
      liste->fuegeZeile(e->pObjekt->id, {static_cast<Datensatz1*>(e->pObjekt)->cpText});
}

bool waehle(wxWindow* eltern, CMainFrame* frame, ListenElement*& kopie) {
  CDlgSelObjekte dlg(eltern);
  dlg.Init(I_EXTRA, kopie, "Zugewiesene Extras", "Alle Extras", "Extras", frame);
  if (dlg.DoModal() != plat::IDOK) {
    // an extra deleted in the catalogue inside the picker is gone, its link
    // rows with it, whatever the picker ended with
    nurBestehende(kopie);
    return false;
  }
  // The picker only borrowed the old copy, so it is freed here before the result takes its place.
  datenbank.FreeUrListe(kopie);
  kopie = dlg.GetListe();
  return true;
}

void nurBestehende(ListenElement*& kopie) {
  for (ListenElement* e = datenbank.firstListenElement(kopie); e;) {
    // The successor is fetched first, because e may be deleted below.
    ListenElement* n = e->pNext;
    if (!e->pObjekt || e->pObjekt->id <= 0 || !datenbank.findUrObjekt(e->pObjekt->id, I_EXTRA))
      delListenElement(e, &kopie);
    e = n;
  }
}

void entferneAusBaum(CMainFrame* frame, ObjektElement*& liste, BaumItem besitzer) {
  CLeftView* baum = frame ? frame->getLeftView() : nullptr;
  if (!liste || !baum) return;
  BaumItem ordner = nullptr;
  for (ObjektElement* e = liste; e; e = e->pNext) {
    if (!e->hItem) continue;
    // The folder must be looked up while the item still exists; the first item found in the tree
    // is enough.
    if (!ordner) ordner = baum->getEltern(e->hItem);
    // An item's data is released before the item, which is the way to reach it.
    CApplikation::freeItemDaten(baum, e->hItem);
    baum->loescheItem(e->hItem);
    e->hItem = nullptr;
  }
  // only a folder that was found, and only while it is still in the tree
  if (ordner && ordner != besitzer && CLeftView::zuId(ordner).IsOk() &&
      baum->getEltern(ordner) == besitzer) {
    CApplikation::freeItemDaten(baum, ordner);
    baum->loescheItem(ordner);
  }
  FreeObjektListe(liste);
  liste = nullptr;
  if (besitzer) baum->Collapse(CLeftView::zuId(besitzer));
}

}  // namespace extras

namespace katalogwahl {

void fuelle(wxChoice* combo, std::vector<int32_t>& ids, int typ) {
  std::vector<std::pair<std::string, int32_t>> eintraege;
  for (ListenElement* e = datenbank.getUrObjektListe(typ); e; e = e->pNext)
    if (e->pObjekt)
      eintraege.emplace_back(static_cast<Datensatz1*>(e->pObjekt)->cpText, e->pObjekt->id);
  // The stable sort keeps names that differ only in case, such as "bonus" and "Bonus", in
  // catalogue order.
  std::stable_sort(eintraege.begin(), eintraege.end(), [](const auto& a, const auto& b) {
    return vergleicheOhneFall(a.first, b.first) < 0;
  });
  combo->Clear();
  ids.clear();
  combo->Append(plat::toUi(" "));
  ids.push_back(0);
  for (const auto& [text, id] : eintraege) {
    combo->Append(plat::toUi(text));
    ids.push_back(id);
  }
}

void waehle(wxChoice* combo, const std::vector<int32_t>& ids, int32_t id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  // With ids {0, 7, 3}, id 3 selects entry 2; an unknown id selects the blank entry 0.
  combo->SetSelection(it == ids.end() ? 0 : int(it - ids.begin()));
}

int32_t getId(wxChoice* combo, const std::vector<int32_t>& ids) {
  int s = combo->GetSelection();
  // No selection is reported as -1 and counts as id 0.
  return s >= 0 && s < int(ids.size()) ? ids[s] : 0;
}

void bearbeite(wxChoice* combo, std::vector<int32_t>& ids, int typ, CMainFrame* frame) {
  // The old choice is read first, because fuelle empties ids. If that entry has since been
  // deleted, waehle falls back to the blank one.
  int32_t vorher = getId(combo, ids);
  int32_t neu = 0;
  if (frame) frame->OnObjektListe(typ, &neu, 0);
  fuelle(combo, ids, typ);
  waehle(combo, ids, neu > 0 ? neu : vorher);
}

}  // namespace katalogwahl
